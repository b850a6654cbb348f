// What the page selection window needs of the print target and the page routines: preparing the target
// for the printer (1) or for page bitmaps (2), the page routines of a run, the export folder and the list
// of saved page bitmaps and the program's printer. The real binding
// sits over the print target; tests install a recording one.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/druck/DruckLauf.h"
#include "SpgFall/druck/Druckprojekt.h"
#include "SpgFall/druck/WordExport.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;
namespace kp::gdi {
class PictureBox;
}

class DruckAnbindung {
public:
    virtual ~DruckAnbindung() = default;
    // Starts a print run of the project's pages and prepares its target on the window's hidden boxes; true
    // when it could not be prepared.
    virtual bool InitDruckziel(kp::gdi::PictureBox* picBuffer, kp::gdi::PictureBox* picPrint, int lngModus,
                               const Druckprojekt& projekt) = 0;
    // The page routines of a run on the prepared target, for the plan `netz`.
    virtual ISeitenDrucker& SeitenDrucker(clsNetz& netz) = 0;
    // The folder of the page bitmaps, and the folder they must not leave (`strBasis`; empty: the folder
    // itself).
    virtual void setExportPfad(const QString& strPfad, const QString& strBasis = {}) = 0;
    virtual std::vector<WordBild> ExportBilder() const = 0;
    // Count back to 0 (the files stay).
    virtual void LeereExportBilder() = 0;
    // Clears the drawing surfaces after a run and ends it.
    virtual void LeereSeiten() {}
    // After a print run: finishes what the printer still holds open (the run's file), or drops it after a
    // failed run (`blnLaufOk` false; a file printed to keeps its old content). False, with the cause in
    // `strFehler`, when the file could not be written.
    virtual bool DruckBeenden(bool /*blnLaufOk*/, QString& /*strFehler*/) { return true; }
    // The printer later runs print on; null when there is none.
    virtual QPrinter* Drucker() { return nullptr; }
    // True when a printer is installed (or the program's printer writes to a file).
    virtual bool DruckerVorhanden() const = 0;
    // The name of the run's plan (the Word document's file name).
    virtual QString PlanName() const { return {}; }
};

// The binding in use: the page routines of modNetzPrint unless another one is set.
KP_SPGFALL_TEST_EXPORT DruckAnbindung& druckAnbindung();
KP_SPGFALL_TEST_EXPORT void setDruckAnbindung(std::shared_ptr<DruckAnbindung> a);

// Opens the finished Word document; empty: the desktop's application. Tests replace it.
using DokumentOeffner = std::function<bool(const QString& datei)>;
KP_SPGFALL_TEST_EXPORT void setWordOeffner(DokumentOeffner f);
DokumentOeffner wordOeffner();
