// The one reading of a number the user enters, whichever field holds it and however the text came in
// (typed, pasted, dropped, set by code). Every number field and every dialog that reads a field's text
// reads it here, so a text gives the same value everywhere.
//
// Blanks around the number are dropped. First the locale's own form (QLocale()): its decimal sign, and
// its group mark only in well-formed groups (a first group of one to three digits that does not start
// with 0, then groups of exactly three): under German rules "2.000" is 2000 and "1.000,5" is 1000.5.
// Where that refuses the text, "," or "." (whichever is not the locale's decimal sign) is taken as the
// decimal sign, with no group marks: under German rules "0.16" is 0.16 and "0.950" is 0.95. Anything
// else is no number: two decimal signs, "1,2,3", an exponent, letters, "1,000.5" under German rules.
#pragma once

#include <QString>
#include <optional>

namespace kp {

// The value of a typed number; none when the text is no number. `landesform` tells whether the
// locale's own form read it (otherwise the other decimal sign did).
std::optional<double> EingabeZahl(const QString& text, bool* landesform = nullptr);

// The text a number field shows once the user has left it: a number in the locale's own form stays as
// typed, without the blanks around it; one read with the other decimal sign shows its value in the
// locale's form (CStr). A text that is no number stays as it is.
QString EingabeAnzeige(const QString& text);

} // namespace kp
