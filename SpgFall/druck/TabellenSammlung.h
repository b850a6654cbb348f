// The two tables of a branch's tables page: the cable table (13 columns) and the consumer table
// (9 columns), collected from the model's PrintObjectFound events of a print-mode-1 pass over the plan
// part, then finished (devices of cables without length, hidden key columns, the sort by level and
// outlet). The tables are plain data the caller owns; the tables page prints them.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

class clsNetz;
class Druckgang;

// A table of text cells; row 0 is the heading, whose cells may hold two or three lines (CR LF).
struct KP_SPGFALL_TEST_EXPORT DruckTabelle {
    int Spalten = 0;
    std::vector<std::vector<QString>> Zellen;
    // Row key per row: the element ID of the branch a heading row belongs to, -1 for none.
    std::vector<int32_t> Schluessel;
    std::vector<bool> Versteckt;

    int Rows() const { return int(Zellen.size()); }
    const QString& Text(int r, int c) const { return Zellen.at(size_t(r)).at(size_t(c)); }
    QString& Text(int r, int c) { return Zellen.at(size_t(r)).at(size_t(c)); }
    bool ColHidden(int c) const { return Versteckt.at(size_t(c)); }
    // Appends a row of TAB-separated cells; its index.
    int AddItem(const QString& text, int32_t key = -1);
    void Leeren(int spalten);
};

class KP_SPGFALL_TEST_EXPORT clsTabellenSammlung {
public:
    static constexpr int LtgSpalten = 13;
    static constexpr int VerbrSpalten = 9;

    // Listens to the print walk's PrintObjectFound while the object lives; collects only between
    // TabellenVorbereiten and TabellenAbschliessen.
    clsTabellenSammlung(Druckgang& oDruck, DruckTabelle& grdTabLtg, DruckTabelle& grdTabVerbr);
    ~clsTabellenSammlung();
    clsTabellenSammlung(const clsTabellenSammlung&) = delete;
    clsTabellenSammlung& operator=(const clsTabellenSammlung&) = delete;

    void TabellenVorbereiten();
    void oNetz_PrintObjectFound(int32_t lngID, int16_t intClassID, int32_t& lngEbene);
    void TabellenAbschliessen();

    // Joins strNeu to strAlt: with ", " while the last word of strAlt, ", " and strNeu stay within 20
    // characters, else on a new line.
    static QString VerbindeText(const QString& strAlt, const QString& strNeu);

private:
    void Zweig(int32_t lngID, int32_t lngEbene);
    void Leitung(int32_t lngID);
    void Geraet(int32_t lngID);
    void Verbraucher(int32_t lngID);
    // The cable row of the branch, -1 when the branch has none.
    int ZeileLtg(int32_t lngZweigID) const;
    int ZeileVerbr(int32_t lngZweigID) const;

    Druckgang& m_druck;
    clsNetz& m_netz;
    DruckTabelle& m_ltg;
    DruckTabelle& m_verbr;
    std::unordered_map<int32_t, int> m_zeileLtg;
    std::unordered_map<int32_t, int> m_zeileVerbr;
    // Consumer table: for each further consumer row, the heading row of its node.
    std::unordered_map<int, int> m_weitereVon;
    int m_handler = 0;
    bool m_sammeln = false;
};
