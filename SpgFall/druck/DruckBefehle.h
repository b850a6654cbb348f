// The print windows as the main window opens them: the page selection of "&Drucken" and the parts-list
// window of the two "Stücklisten" items.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/druck/Druckprojekt.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsNetz;
class QWidget;

// Opens the page selection for the plan of the project with the preselected page key sPageID ("G" and a
// branch's ID, or empty).
KP_SPGFALL_TEST_EXPORT void ZeigeDruckseitenauswahl(const std::shared_ptr<clsNetz>& netz, const Druckprojekt& projekt,
                                                    const QString& sPageID, QWidget* parent = nullptr);

// Opens the parts-list window of kind strTyp ("0" by installation, "1" overall); false, and no window, for
// a plan with nothing to list (the caller says "Kein HAK bzw. Zähler gefunden!"). lngAuswahlID is the
// element selected in the editor (-1: none); a selected branch preselects its page when the list prints.
KP_SPGFALL_TEST_EXPORT bool ZeigeStueckliste(const std::shared_ptr<clsNetz>& netz, const Druckprojekt& projekt,
                                             const QString& strTyp, int32_t lngAuswahlID = -1,
                                             QWidget* parent = nullptr);
