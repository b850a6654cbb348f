// Library-wide values of the application shell: the partner components kept by the entry object, the
// plan record of the plan in the editor and the user's data given by the host.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/SpgFallGlobals.h"

#include <QString>
#include <cstdint>
#include <memory>

class IQuenraProjekt;
class IQuenraStrBel;

// The project store and the ampacity calculator (set by clsQuenraSpgFall::Init).
extern KP_SPGFALL_TEST_EXPORT std::shared_ptr<IQuenraProjekt> oProjekt;
extern KP_SPGFALL_TEST_EXPORT std::shared_ptr<IQuenraStrBel> oStrBel;
// The user's data (BenutzerDaten): name, street, town, telephone, fax, e-mail; the plan record
// `lngAktProjektID` and the company `strBenutzerFirma` are library globals (SpgFallGlobals.h).
extern KP_SPGFALL_TEST_EXPORT QString strBenutzerName;
extern KP_SPGFALL_TEST_EXPORT QString strBenutzerStrasse;
extern KP_SPGFALL_TEST_EXPORT QString strBenutzerOrt;
extern KP_SPGFALL_TEST_EXPORT QString strBenutzerTelefon;
extern KP_SPGFALL_TEST_EXPORT QString strBenutzerFax;
extern KP_SPGFALL_TEST_EXPORT QString strBenutzerEmail;

// Releases the library-wide values (the partner components, the project connection, the plan, user data)
// and sets the start values again; the main window's end and the entry object's end run it.
KP_SPGFALL_TEST_EXPORT void AnwendungFreigeben();
