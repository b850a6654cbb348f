// The main window's commands that open the printing windows: "&Drucken" of the plan menu and the two
// parts-list items, installed as the main window's print partner by DruckAnbinden.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>
#include <memory>

class clsNetz;
class QWidget;

// Opens the page selection for the plan with the preselected page key sPageID ("G" and a branch's ID,
// or empty).
void ZeigeDruckseitenauswahl(const std::shared_ptr<clsNetz>& netz, const QString& sPageID, QWidget* parent = nullptr);

// Opens the parts-list window of kind strTyp ("0" by installation, "1" overall); false, and no window, for
// a plan with nothing to list (the caller says "Kein HAK bzw. Zähler gefunden!").
bool ZeigeStueckliste(const std::shared_ptr<clsNetz>& netz, const QString& strTyp, QWidget* parent = nullptr);

// Installs the print partner of the main window and the editor's selection for the parts-list window.
// The library calls it once at start-up.
KP_SPGFALL_TEST_EXPORT void DruckAnbinden();
