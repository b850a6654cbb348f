// The inverter import: a configuration file of the photovoltaic planning program becomes a new branch
// (fuse, meter, cable) at the selected free outlet of a distribution node, with an end node "Solarnalage"
// and a photovoltaic consumer on it. Import_Parvion builds it in oNetzGlobal and reports as "modZkNetz";
// ParvionImportBefehl is the main window's menu command around it (gate, file dialog, preview).
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include "interfaces/IObject.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class ctlNetz;
class QAction;

// Builds the elements, the cable type from the cable component oLintaro (ILintaro); True when every element
// was built. A failure shows its warning (or is reported to the error component) and removes what was
// added, so the plan is as before. A file that cannot be read and values the plan cannot hold are refused
// before anything is built; missing keys and a cable the catalogue has no type for are named in one note.
KP_SPGFALL_TEST_EXPORT bool Import_Parvion(const std::shared_ptr<kp::IObject>& oLintaro, int32_t lngID,
                                           int32_t lngAbgang, const QString& strDatei);

// A number of the import file, whatever the user's locale: a comma or a point as the decimal separator,
// no digit grouping; nothing when the text is no such number.
KP_SPGFALL_TEST_EXPORT std::optional<double> ParvionZahl(const QString& strWert);

// The rated power of one unit for the inverter connection intTyp (2: 230 V, 3: three-phase 400 V);
// dblKatalog for any other connection.
KP_SPGFALL_TEST_EXPORT double ParvionLeistung(int16_t intTyp, double dblImax, double dblKatalog);

// "&Extras" / "Parvion-Import" of the main window: voltage gate, file dialog, preview, import, and the
// editor marked changed; mnuParvionImport (may be null) is disabled after a successful import.
KP_SPGFALL_TEST_EXPORT void ParvionImportBefehl(ctlNetz& ctl, QAction* mnuParvionImport);
