// The run time's number rules in one place: rounding, conversion with overflow, truncation and
// formatting with patterns. Rounding to digits and whole numbers (Round, CInt, CLng) rounds halves to
// even; Format rounds halves away from zero and uses the user's decimal separator (QLocale(), which the
// tests set to German). Numbers written into SQL text use SqlNumber, always with ".".
#pragma once

#include <QString>
#include <cstdint>

namespace kp {

// Half-even rounding to `digits` decimals (digits >= 0), as the run time's Round: Round(2.5) = 2,
// Round(0.125, 2) = 0.12. Decides on the exact stored binary value, so Round(1.005, 2) = 1 (1.005 is
// stored below the half).
double Round(double x, int digits = 0);

// Conversions with half-even rounding; overflow (run-time error 6) outside the target's range or for
// a non-finite value.
int16_t CInt(double x);
int32_t CLng(double x);
// Single precision; overflow (6) when the value is beyond the range of float.
float CSng(double x);
// Truncation toward zero (Fix) and toward minus infinity (Int).
double Fix(double x);
double Int(double x);

// Formats x with a pattern of the run time's kind: "0", "0.0", "0.00", "#,##0.00", "0.000", "#0.0",
// "0%"... '0' is a digit always shown, '#' a digit shown when significant, '.' the decimal separator,
// ',' between digit places the thousands separator, '%' multiplies by 100; other characters are copied.
// Halves are rounded away from zero. Empty pattern: the same as Str without the leading blank, with the
// locale's separator.
QString Format(double x, const QString& pattern);

// The run time's text of a number with the locale's decimal separator (CStr): up to 15 significant
// digits, no exponent for 1e-4 <= |x| < 1e15, no trailing zeros, "0" for zero. For reports, labels and
// messages; a number put into an editable field is written with EingabeText (EingabeZahl.h), which
// reads back.
QString CStr(double x);
// The same for a single-precision value: 7 significant digits, no exponent for 1e-4 <= |x| < 1e7
// (CStr(0.1f) = "0,1", not the double text of the float).
QString CStr(float x);

// Reads a number as the run time's Val: leading blanks skipped, "." is the only decimal separator,
// reading stops at the first character that does not fit; "" and "abc" give 0.
double Val(const QString& text);

// Reads a number the user entered, by the one reading of typed numbers (EingabeZahl.h); type mismatch
// (13) when it is none.
double CDbl(const QString& text);
// CDbl that never fails: 0 when the text is no number.
double SicherCDbl(const QString& text);
// True when CDbl would succeed (IsNumeric).
bool IsNumeric(const QString& text);

// Reads a number text the program wrote itself in the locale's form (CStr, Format) and never offered
// for editing, or found as text in a database: the locale's own reading only, exponent included, no
// second decimal sign; type mismatch (13) when it is none. Such texts keep the meaning they were written
// with. Never for the text of a field the user can edit: under German rules it reads a typed "0.500" as
// 500; that text goes through CDbl (EingabeZahl.h says which reader a new read calls).
double CDblProgrammtext(const QString& text);
// CDblProgrammtext that never fails: 0 (and ok false) when the text is no number.
double SicherCDblProgrammtext(const QString& text, bool* ok = nullptr);

// A number for SQL text: "." as decimal separator, no grouping, shortest text that reads back exactly.
QString SqlNumber(double x);

} // namespace kp
