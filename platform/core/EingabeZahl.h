// The one reading of a number the user enters, whichever field holds it and however the text came in
// (typed, pasted, dropped, set by code), and the one writing of a number into a field. Every number
// field and every dialog that reads a field's text reads it here, so a text gives the same value
// everywhere; every number the program puts into an editable field is written here, so it reads back.
//
// Which reader: text from a field the user can edit (typed, pasted, or written there by the program and
// perhaps edited since) goes through EingabeZahl, or CDbl/SicherCDbl/IsNumeric (VbNum.h), which call it.
// Text the program wrote itself in the locale's form and never showed for editing (a grid cell, a list
// entry, a database text) goes through CDblProgrammtext/SicherCDblProgrammtext (VbNum.h), which keep
// the meaning it was written with, exponent included.
//
// Blanks around the number are dropped. First the locale's own form (QLocale()): its decimal sign, and
// its group mark only in well-formed groups (a first group of one to three digits that does not start
// with 0, then groups of exactly three): under German rules "2.000" is 2000 and "1.000,5" is 1000.5.
// Group marks as keyboards type them count as the locale's: where it is a no-break space (French,
// Swedish rules) a plain space or either no-break space, where it is "’" (Swiss German) the apostrophe
// "'". Where the locale's form refuses the text, "," or "." (whichever is not the locale's decimal sign)
// is taken as the decimal sign, with no group marks: under German rules "0.16" is 0.16 and "0.950" is
// 0.95. Anything else is no number: two decimal signs, "1,2,3", an exponent, letters, "1,000.5" or
// "1 000" under German rules.
#pragma once

#include <QString>
#include <optional>

namespace kp {

// The value of a typed number; none when the text is no number. `landesform` tells whether the
// locale's own form read it (otherwise the other decimal sign did).
std::optional<double> EingabeZahl(const QString& text, bool* landesform = nullptr);

// The text a number field shows once the user has left it: a number in the locale's own form stays as
// typed, without the blanks around it and with the locale's own group mark where a keyboard's stands
// ("1 000" shows "1\u202F000" under French rules); one read with the other decimal sign shows its value
// as EingabeText writes it. A text that is no number stays as it is.
QString EingabeAnzeige(const QString& text);

// A number as the program writes it into an editable field: the locale's decimal sign, ASCII digits, a
// leading "-", no group marks and never an exponent, with the shortest digits that read back by
// EingabeZahl to the same value under the same locale (0.00005 is "0,00005" under German rules, 0.1 +
// 0.2 is "0,30000000000000004"). A float writes its own shortest digits (0.1f is "0,1"). A value far
// beyond any field's limits writes all its digits (1e300: 301 of them, within a line edit's length) and
// is refused by the field's limit like a typed one; run-time error 6 (overflow) for one that is not
// finite.
QString EingabeText(double x);
QString EingabeText(float x);

} // namespace kp
