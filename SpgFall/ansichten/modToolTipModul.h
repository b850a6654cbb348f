// The information panel of the plan editor: layout of the project grid and the info grid, the project
// grid's fill from the open project database, the cell writers of the info grid, and the fill of the info
// grid with the element under the mouse (FuelleToolTip).
//
// Info grid: 6 rows x 4 columns; columns 0 and 2 labels, 1 and 3 values. Row 0 holds kind label, name,
// "Status:" and the status text; the ten value cells are rows 1..5 of column 1 (cells 1..5) and of
// column 3 (cells 6..10). Colours are run-time values 0x00BBGGRR: 0 black, &HFF0000 blue, 255 red.
//
// The module keeps no state: what it needs of the editor (model, result state, plan type, project
// connection and plan number) is handed in.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class clsNetz;
namespace kp {
class Grid;
}

inline constexpr long kInfoSchwarz = 0;
inline constexpr long kInfoBlau = 0xFF0000;
inline constexpr long kInfoRot = 255;

// --- layout (all numbers in twips)
// Lays out the info grid right of the project grid: width W - L - 75, left L + 25, top T.
KP_SPGFALL_TEST_EXPORT void InitToolTipGrid(kp::Grid& grd, long lngBreite, long lngHoehe, long lngLinks, long lngOben);
// Lays out the project grid at 10, 10 and writes its labels.
KP_SPGFALL_TEST_EXPORT void InitProjektGrid(kp::Grid& grd, long, long, long, long);

// Column widths and place of the info grid as computed, in twips (the widgets stand at the nearest pixel).
struct InfoGridMasse {
    long links = 0;
    long oben = 0;
    long breite = 0;
    std::array<long, 4> spalten{};
};
KP_SPGFALL_TEST_EXPORT InfoGridMasse InfoGridGeometrie(long lngBreite, long lngLinks, long lngOben);

// --- project grid
// The failure the project grid's fill last reported. The panel is filled again on many occasions (an open
// alone fills it several times): a failure that stays is reported once, not at every fill. A fill that
// meets the same failure on the same connection again leaves the grid without a report; a fill without a
// failure, or another connection, ends that.
struct DeckblattMeldung {
    std::weak_ptr<kp::ado::Connection> cnn;
    long nummer = 0;
    QString text;
    bool aktiv = false;
};
struct DeckblattQuelle {
    // Connection of the open project file; none or closed while no project file is open.
    kp::ado::ConnectionPtr cnn;
    // ProjektID of the plan in the editor, 0 while never saved.
    int32_t lngAktProjektID = 0;
    bool blnGewerbebau = false;
    // Kept by the panel's owner across fills; none: every failure is reported.
    DeckblattMeldung* gemeldet = nullptr;
};
KP_SPGFALL_TEST_EXPORT void FuelleDeckblattDaten(kp::Grid& grd, const DeckblattQuelle& quelle);

// --- info grid cell writers
struct InfoWert {
    QString text;
    long farbe = kInfoSchwarz;
};
using InfoWerte = std::array<InfoWert, 10>;
KP_SPGFALL_TEST_EXPORT void FuelleNameStatus(kp::Grid& grd, const QString& strName, int16_t intStatus);
KP_SPGFALL_TEST_EXPORT void FuelleGridInfo(kp::Grid& grd, const InfoWerte& werte);
void LoescheBeschriftung(kp::Grid& grd);
// intHaelfte 1: columns 0/1, 2: columns 2/3, any other: nothing.
KP_SPGFALL_TEST_EXPORT void SchreibeWertepaar(kp::Grid& grd, int intZeile, int intHaelfte, const QString& strLabel,
                                              const QString& strWert, long lngFarbe);
// The element's name; empty for an ID of 0 or below (not looked up).
KP_SPGFALL_TEST_EXPORT QString GibObjektName(clsNetz& netz, int32_t lngID);
// The editor's clearing before every fill: empty row 0, empty labels, ten empty black values.
void LoescheInfoGrid(kp::Grid& grd);

// --- element under the mouse
// Hover record of the editor: position and selected ID, the element hit, its class id and outlet/slot.
struct udtToolTip {
    float sngX = 0.0f;
    float sngY = 0.0f;
    int32_t lngID = -1;
    NetzObjekt oObjekt;
    int32_t lngClassID = 0;
    int32_t lngZusatz = 0;
};
struct ToolTipKontext {
    clsNetz* netz = nullptr;
    int16_t intErgebnisStatus = 0;
    bool blnGewerbebau = false;
};
// Fills the info grid for the element of the record; nothing while the grid is hidden. A failing member
// call raises its run-time error to the caller.
void FuelleToolTip(kp::Grid& grd, const udtToolTip& rec, const ToolTipKontext& k);
// The editor's mouse-move fill: clears the grid, fills it, and on a run-time error leaves it cleared
// (no dialog on every mouse move). False after an error.
KP_SPGFALL_TEST_EXPORT bool AktualisiereInfoGrid(kp::Grid& grd, const udtToolTip& rec, const ToolTipKontext& k);

// Conductor text of an assignment: "L1 / L2 / L3 / N / PE", "L2 / PEN".
KP_SPGFALL_TEST_EXPORT QString LeiterText(int16_t intPEN, const LeiterFlags& ablnL);
