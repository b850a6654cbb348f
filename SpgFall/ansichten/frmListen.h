// The list window "Liste": the open plan as one table, chosen by the result state when the window opens:
// 0 the element list (each node fed by a branch with that branch's cable, protective devices, motor
// protection switches and utility meter), 1 the calculation results of every node and consumer, 2 the
// check results of every node. The rows are collected during the model's list walk into a plain table,
// sorted by their three keys (group, level, order) and written into the grid in one go.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "platform/controls/Formular.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class clsNetz;
class Druckgang;
namespace kp {
class Grid;
}

class KP_SPGFALL_TEST_EXPORT frmListen : public kp::Formular {
    Q_OBJECT
public:
    static constexpr int Spalten = 17;
    static constexpr int SpalteGruppe = 14;
    static constexpr int SpalteEbene = 15;
    static constexpr int SpalteFolge = 16;

    explicit frmListen(QWidget* parent = nullptr);
    ~frmListen() override;

    // Builds the table of the plan for the result state (0, 1, 2) and plan type, sizes and centres the
    // window. Always true.
    bool Init(std::shared_ptr<clsNetz> oNetzInit, int16_t intStatus, bool blnGewerbe);

    // Handler of the model's ListObjectFound.
    void oNetz_ListObjectFound(int32_t lngID, int16_t intClassID, int32_t lngEbene);

    kp::Grid* grdListe() const { return m_grid; }
    // Column of "Fehlerstatus" in the check list.
    int StatusSpalte() const { return m_statusSpalte; }
    bool HaeltNetz() const { return static_cast<bool>(m_oNetz); }
    // Rows collected by the last walk (the data rows of the grid).
    size_t GesammelteZeilen() const { return m_zeilen.size(); }

public slots:
    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Zeile {
        std::array<QString, 14> text;
        int32_t gruppe = 0;
        int32_t ebene = 0;
        int32_t folge = 0;
        int32_t knotenID = 0;  // row data of node rows, 0 for others
        bool knoten = false;   // grey node row
        bool fettName = false; // bold cell 0 (element list)
        int zeilen = 1;        // height in lines (status text)
    };

    void Freigeben();
    void Kopf();
    Zeile& NeueZeile(int32_t gruppe, int32_t ebene, int32_t folge);
    void Knotenzeile(const NetzObjekt& oKnoten, int32_t lngEbene);
    void Ergebniszeile(Zeile& z, INetzObjekt& o, bool blnKnoten, int32_t lngEbene);
    void Pruefzeile(Zeile& z, const NetzObjekt& oKnoten, int32_t lngEbene);
    void Elementzeile(const Zeile& knoten, const NetzObjekt& o, int16_t intClassID);
    void FuelleGrid();
    void Spaltenbreiten();
    void Fenstergroesse();

    std::shared_ptr<clsNetz> m_oNetz;
    // The list walk over m_oNetz and this window's handler on it.
    std::unique_ptr<Druckgang> m_druck;
    int m_handler = 0;
    bool m_sammeln = false; // during our own list walk
    int16_t m_status = 0;
    bool m_gewerbe = false;
    QString m_system;
    int m_statusSpalte = 6;
    kp::Grid* m_grid = nullptr;
    std::vector<Zeile> m_zeilen;
    // Node ID -> index of its row in m_zeilen.
    std::unordered_map<int32_t, size_t> m_knotenZeile;
};
