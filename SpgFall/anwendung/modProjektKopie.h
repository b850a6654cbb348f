// Helpers of the cover sheet and the project copies: the user address file beside the library, and the
// project dates, which are stored as ISO dates ("yyyy-MM-dd", so that Max() and ORDER BY compare dates)
// and shown as "dd.MM.yyyy".
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QDate>
#include <QString>

// "korvalpro.ini" in the folder the plan editor library was loaded from (tests may point it elsewhere).
KP_SPGFALL_TEST_EXPORT QString BenutzerIniDatei();
// An empty path brings the library folder back.
KP_SPGFALL_TEST_EXPORT void setBenutzerIniDatei(const QString& strDatei);

// A stored or shown date in any of the forms the program wrote ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss",
// "dd.MM.yyyy", "dd.MM.yy", the locale's short date); invalid when it is none.
QDate DatumAusText(const QString& strText);
// The date as shown ("dd.MM.yyyy"); empty stays empty, a text that is no date is shown as it is.
KP_SPGFALL_TEST_EXPORT QString DatumAnzeige(const QString& strGespeichert);
// The shown date as stored (ISO); empty stays empty, a text that is no date is stored as it is.
KP_SPGFALL_TEST_EXPORT QString DatumSpeichertext(const QString& strAnzeige);
// Today as shown.
QString HeuteAnzeige();
