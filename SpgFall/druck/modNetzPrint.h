// The page routines' module: the print run (the target chosen once per run, printer or page box), the page
// primitives (positioned text cut to a width, the page header, saving a bitmap page into the run's export
// list), and the pages themselves: cover sheet, parts-list pages, tables pages and plan pages.
//
// Every page routine call is one printed document: on the printer one print job, in bitmap mode one or
// more saved page files, each listed in the run's ExportBilder. Geometry in millimetres; the page depth is
// 9200 / 60 = 153.33 mm on both targets.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/druck/Druckprojekt.h"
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

// Targets of InitDruckziel and SetzeDruckziel: the printer or bitmap pages in the page box.
enum Druckmodus : int32_t { DruckmodusKeiner = 0, DruckmodusDrucker = 1, DruckmodusSeitenbox = 2 };
// Alignment of DruckeText.
enum Ausrichtung : int32_t { AusrichtungLinks = 0, AusrichtungRechts = 1, AusrichtungMitte = 2 };

// The saved page bitmaps in the order they were saved (entries 1..Anzahl of the three lists). Setting
// Anzahl to 0 does not clear the lists: the next page appended cuts them to the new length.
struct udtExportBilder {
    int16_t Anzahl = 0;
    std::vector<QString> Titel;
    std::vector<QString> Datei;
    std::vector<QString> Beschriftung;
};

// One print run: the target chosen for it and its mode, the boxes it draws through, the folder of its page
// bitmaps and the bitmaps saved so far, and the project whose pages it prints. The page routines below work on the
// current run: a run is current from its construction to its end, and the run that was current before it is current
// again after it. Without a run there is no target (error 91).
class KP_SPGFALL_TEST_EXPORT DruckLauf {
public:
    DruckLauf();
    ~DruckLauf();
    DruckLauf(const DruckLauf&) = delete;
    DruckLauf& operator=(const DruckLauf&) = delete;

    // The current run; null while there is none.
    static DruckLauf* aktuell();

    std::shared_ptr<Druckziel> objDruckziel;
    // A Druckmodus.
    int32_t lngDruckmodus = DruckmodusKeiner;
    kp::gdi::PictureBox* picPuffer = nullptr;
    // Printer mode: the box the plan picture of a branch is drawn into before it goes onto the paper.
    kp::gdi::PictureBox* picSeite = nullptr;
    // Folder of the page bitmaps, and the folder they must stay in (empty: strExportPfad itself).
    QString strExportPfad;
    QString strExportBasis;
    udtExportBilder ExportBilder;
    // What the page header and the cover sheet show.
    Druckprojekt projekt;

private:
    DruckLauf* m_vorher;
};

// The current run, which must have a target (else error 91, as a page routine without one).
KP_SPGFALL_TEST_EXPORT DruckLauf& LaufMitZiel();

inline constexpr double kSeitenTiefe = 9200.0 / 60.0;

// --- target and primitives (of the current run)
// DruckmodusDrucker the application's printer, DruckmodusSeitenbox the page box picSeitenBox. True when the
// target could not be set up (no printer, any other mode, no current run); the target is then cleared.
KP_SPGFALL_TEST_EXPORT bool InitDruckziel(kp::gdi::PictureBox* picPufferBox, kp::gdi::PictureBox* picSeitenBox, int32_t lngModus);
// Sets a ready-made target (tests, and callers that bring their own).
KP_SPGFALL_TEST_EXPORT void SetzeDruckziel(std::shared_ptr<Druckziel> ziel, int32_t lngModus);
// Text at (sngX, sngY), cut from its end to sngBreite when that is above 0; AusrichtungRechts ends it at
// sngX + sngBreite, AusrichtungMitte centres it on sngX.
KP_SPGFALL_TEST_EXPORT void DruckeText(QString strText, float sngX, float sngY, int16_t intGroesse, bool blnFett, float sngBreite,
                int32_t lngAusrichtung);
// The page header: icon, program and version, date, project and plan name, company, rule at y = 10. It
// leaves the font at Arial 8 point bold.
KP_SPGFALL_TEST_EXPORT void DruckeKopfzeile();
// Saves the page box as <strExportPfad>/<strName>.BMP, lists it and clears the page. A file that cannot
// be written, or would land outside strExportBasis, raises a run-time error (the page stays on the target,
// nothing is listed). Returns False.
KP_SPGFALL_TEST_EXPORT bool SpeichereSeiteBMP(const QString& strName, const QString& strTitel,
                                              const QString& strBeschriftung);
// The path with a closing "/" (an empty path gives "/").
KP_SPGFALL_TEST_EXPORT QString AddBackslash(const QString& strPfad);
KP_SPGFALL_TEST_EXPORT void ExportBildAnfuegen(const QString& strDatei, const QString& strTitel,
                                               const QString& strBeschriftung);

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
