// The parts-list builder: counts the devices and cables of a plan into a grid, either as one overall block
// ("1", "Gesamtstückliste") or by installation ("0": one group per house connection box fed by node 2,
// with one installation per utility meter below it), ending with the user's free lines ("Sonstiges").
//
// It walks the plan through the model's ObjectFound event in four walk modes (1 box groups,
// 2 installations, 3 installation lines, 4 overall lines); its handler is registered only while a build
// runs, so walks that others start never reach it. Equal lines of a group are merged and their quantities
// added; at the end the rows are sorted by the three hidden keys (group, installation, kind).
//
// Grid columns: 0, 1 "Ort/Anlage", 2 "Bezeichnung", 3 "Daten", 4 "Menge", 5..7 hidden keys. The row data
// of a heading row that starts a walk is the ID the walk starts from; line rows carry the empty text.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/elemente/INetzObjekt.h"

#include <QString>
#include <cstdint>

class clsNetz;
class FreieZeilenLeser;
namespace kp {
class Grid;
}

class KP_SPGFALL_TEST_EXPORT clsStuecklistenBau {
public:
    // The builder fills `grdListe`, which stays the caller's.
    explicit clsStuecklistenBau(kp::Grid& grdListe);

    // Builds the list of kind strTypInit ("0" by installation, "1" overall) for the plan, with the free
    // lines of the reader (none without one). Returns blnSinnvoll: the plan yields such a list.
    bool Baue(clsNetz& oNetz, const QString& strTypInit, FreieZeilenLeser* pLeser = nullptr);

    // Handler of the model's ObjectFound; acts only in walk modes 1 to 4.
    void oNetz_ObjectFound(int32_t lngID, int16_t intClassID, int32_t lngEbene);
    // A row of the eight cell texts; lngZeile -1 appends it, any other value inserts it there.
    void ZeileEinfuegen(const QString& c0, const QString& c1, const QString& c2, const QString& c3,
                        const QString& c4, const QString& c5, const QString& c6, const QString& c7,
                        int32_t lngZeile);
    // lngZeile in: the heading row of a group; out: the first line of that group with the same kind and
    // data texts, or -1.
    void SucheGleicheZeile(const QString& strBezeichnung, const QString& strDaten, int32_t& lngZeile) const;
    // Kind text, data text and quantity of one element; an element of a kind that is not listed gives an
    // empty kind text.
    bool ZweigElementText(const NetzObjekt& oElement, QString& strBezeichnung, QString& strDaten, QString& strMenge);
    bool SicherungText(const NetzObjekt& oElement, QString& strDaten);
    bool MotorschutzText(const NetzObjekt& oElement, QString& strDaten);
    bool LeitungText(const NetzObjekt& oElement, QString& strDaten, QString& strMenge);

    kp::Grid& grdListe() const { return m_grd; }

    // What the current walk books: house connection boxes as groups, the utility meters below them as
    // subgroups, the elements of each subgroup, or every element into one total list.
    enum Modus : int16_t {
        ModusAus = -1,
        ModusHausanschluss = 1,
        ModusZaehler = 2,
        ModusElemente = 3,
        ModusGesamt = 4
    };

    // Builder state, reset by every build.
    QString strTyp;
    int16_t intModus = ModusAus;
    bool blnSinnvoll = false;
    int32_t lngGruppenZeile = 0;
    int32_t lngGruppenAnzahl = 0;
    int32_t lngSonstigesZeile = 0;

private:
    void BaueListe();
    void GridEinrichten();
    // Walks from the element of that ID.
    void Wanderung(int32_t lngStartID);
    // Merges the element's line into the current group or inserts it with the keys.
    void ZeileVerbuchen(const QString& strBezeichnung, const QString& strDaten, const QString& strMenge,
                        const QString& strKey5, const QString& strKey6, const QString& strKey7, bool& blnNeu);
    // Group size: 1 + the rows directly below r with empty row data.
    int32_t GruppenGroesse(int32_t r) const;
    bool RowDataLeer(int32_t r) const;
    void KabelMengen();

    kp::Grid& m_grd;
    clsNetz* m_netz = nullptr;
    FreieZeilenLeser* m_leser = nullptr;
};
