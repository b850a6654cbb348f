// What the main window's menus hand to windows that are built elsewhere: the cover-sheet dialog with the
// project copies and the inverter import (application shell II) and the print and parts-list windows
// (printing). Each side installs its partner at library start-up; until then a silent stand-in answers
// (no cover sheet: blnDeckblattOk False; printing does nothing). Tests install recording ones.
//
// The other way round, those windows reach the main window through hauptfenster() (null while none is
// loaded) and the library-wide values of SpgFall/anwendung/AnwendungGlobals.h.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>
#include <cstdint>
#include <memory>

class ctlNetz;

// The cover-sheet dialog's three uses and the inverter import.
class ShellPartner {
public:
    virtual ~ShellPartner() = default;

    // "&Projekt" / "&Neu": the dialog in its new-project form, shown modally; its blnDeckblattOk (True
    // when a new project file was created and opened as cnnProjektdatei).
    virtual bool NeuesProjekt() { return false; }
    // "&Projekt" / "Speichern &unter...": the dialog in its save-as form; its blnDeckblattOk (True when
    // the copy was made and opened as cnnProjektdatei).
    virtual bool ProjektSpeichernUnter() { return false; }
    // "Projekt&daten": the cover sheet of the open project (only called with a project file open).
    virtual void Projektdaten(int32_t /*lngAktProjektID*/) {}
    // "&Extras" / "Parvion-Import".
    virtual void ParvionImport() {}
};

// The page selection and the parts lists.
class DruckPartner {
public:
    virtual ~DruckPartner() = default;

    // "&Drucken": the page selection dialog on oNetzGlobal with the preselected page key sPageID ("G"
    // followed by a branch's ID, or empty), shown modally.
    virtual void Drucken(const QString& /*sPageID*/) {}
    // "Stücklisten (Gesamt)" with strTyp "1", "Stücklisten (nach Anlagen)" with "0". False when the plan
    // has no house connection box or meter (the main window then says "Kein HAK bzw. Zähler gefunden!").
    virtual bool Stueckliste(const QString& /*strTyp*/) { return true; }
};

// The partners in use (never null). Setting null restores the stand-in.
ShellPartner& shellPartner();
KP_SPGFALL_TEST_EXPORT void setShellPartner(std::shared_ptr<ShellPartner> partner);
KP_SPGFALL_TEST_EXPORT DruckPartner& druckPartner();
KP_SPGFALL_TEST_EXPORT void setDruckPartner(std::shared_ptr<DruckPartner> partner);

// The main window as the cover-sheet dialog and printing use it.
class IHauptfenster {
public:
    virtual ~IHauptfenster() = default;
    // The plan name printed in page headers and on the cover sheet.
    virtual QString strBezeichnung() const = 0;
    virtual ctlNetz& Netz() = 0;
    // Rebuilds the recent-plans menu from the open project file.
    virtual void InitAnlagenplanMenu() = 0;
    // The "&Speichern" command.
    virtual void AnlagenplanSpeichern() = 0;
};

// The loaded main window; null while none is loaded.
KP_SPGFALL_TEST_EXPORT IHauptfenster* hauptfenster();
// The main window registers itself when it loads and leaves with null when it ends.
void setHauptfenster(IHauptfenster* fenster);
