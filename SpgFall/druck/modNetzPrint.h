// The page routines' module: the print target chosen once per run (printer or page box), the page
// primitives (positioned text cut to a width, the page header, saving a bitmap page into the export list),
// and the pages themselves: cover sheet, parts-list pages, tables pages and plan pages.
//
// Every page routine call is one printed document: on the printer one print job, in bitmap mode one or
// more saved page files, each listed in ExportBilder. Geometry in millimetres; the page depth is
// 9200 / 60 = 153.33 mm on both targets.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/druck/Druckziel.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class clsNetz;
class FreieZeilenLeser;
struct DruckTabelle;
namespace kp::gdi {
class PictureBox;
}

// --- module state
extern KP_SPGFALL_TEST_EXPORT std::shared_ptr<Druckziel> objDruckziel;
// 1 printer, 2 bitmap pages.
extern KP_SPGFALL_TEST_EXPORT int32_t lngDruckmodus;
extern KP_SPGFALL_TEST_EXPORT kp::gdi::PictureBox* picPuffer;
// Printer mode: the box the plan picture of a branch is drawn into before it goes onto the paper.
extern KP_SPGFALL_TEST_EXPORT kp::gdi::PictureBox* picSeite;
// Folder of the page bitmaps.
extern KP_SPGFALL_TEST_EXPORT QString strExportPfad;

// The saved page bitmaps in the order they were saved (entries 1..Anzahl of the three lists). Setting
// Anzahl to 0 does not clear the lists: the next page appended cuts them to the new length.
struct udtExportBilder {
    int16_t Anzahl = 0;
    std::vector<QString> Titel;
    std::vector<QString> Datei;
    std::vector<QString> Beschriftung;
};
extern KP_SPGFALL_TEST_EXPORT udtExportBilder ExportBilder;

inline constexpr double kSeitenTiefe = 9200.0 / 60.0;

// --- target and primitives
// Mode 1 printer (the application's printer), 2 the page box picSeitenBox. True when the target could not
// be set up (no printer, any other mode); the target is then cleared.
KP_SPGFALL_TEST_EXPORT bool InitDruckziel(kp::gdi::PictureBox* picPufferBox, kp::gdi::PictureBox* picSeitenBox,
                                          int32_t lngModus);
// Sets a ready-made target (tests, and callers that bring their own).
KP_SPGFALL_TEST_EXPORT void SetzeDruckziel(std::shared_ptr<Druckziel> ziel, int32_t lngModus);
// Text at (sngX, sngY), cut from its end to sngBreite when that is above 0; alignment 0 left, 1 right
// (ends at sngX + sngBreite), 2 centred on sngX.
KP_SPGFALL_TEST_EXPORT void DruckeText(QString strText, float sngX, float sngY, int16_t intGroesse, bool blnFett,
                                       float sngBreite, int32_t lngAusrichtung);
// The page header: icon, program and version, date, project and plan name, company, rule at y = 10. It
// leaves the font at Arial 8 point bold.
KP_SPGFALL_TEST_EXPORT void DruckeKopfzeile();
// Saves the page box as <strExportPfad>/<strName>.BMP, lists it and clears the page. A file that cannot
// be written raises a run-time error (the page stays on the target, nothing is listed). Returns False.
KP_SPGFALL_TEST_EXPORT bool SpeichereSeiteBMP(const QString& strName, const QString& strTitel,
                                              const QString& strBeschriftung);
// The path with a closing "/" (an empty path gives "/").
KP_SPGFALL_TEST_EXPORT QString AddBackslash(const QString& strPfad);
void ExportBildAnfuegen(const QString& strDatei, const QString& strTitel, const QString& strBeschriftung);

// --- pages; each returns 0
KP_SPGFALL_TEST_EXPORT int16_t DruckeDeckblatt();
// Builds the parts list of the kind ("0" by installation, "1" overall) with a builder of its own and prints
// it from page number intSeite on; intSeite ends at the number of the last page.
KP_SPGFALL_TEST_EXPORT int16_t DruckeStueckliste(clsNetz* oNetz, const QString& strListenTyp, int16_t& intSeite,
                                                 FreieZeilenLeser* pLeser = nullptr);
// Prints the two collected tables of a branch's tables page.
KP_SPGFALL_TEST_EXPORT int16_t DruckeTabellen(const DruckTabelle& grdTabLtg, const DruckTabelle& grdTabVerbr,
                                              const QString& strTitel, int16_t intSeite);
// Finishes a plan page whose picture PrintNetzTeil drew (into picSeite on the printer, into the target
// in bitmap mode).
KP_SPGFALL_TEST_EXPORT int16_t DruckeTeilbaum(const QString& strName, const QString& strBeschriftung, int16_t intBild);

// The x position of boundary k of the parts-list and tables pages.
float SpaltenPosStk(int k);
float SpaltenPosLtg(int k);
float SpaltenPosVerbr(int k);
