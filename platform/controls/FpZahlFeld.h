// The numeric edit fields: a decimal field (FpDoubleSingle) and a whole-number field (FpLongInteger).
// Their text is a number in the user's notation; code writes and reads it as text or as a number.
//
// - Change fires exactly when the shown text changes, by typing or from code, and never when code writes
//   the text that is shown already (a count field relies on that).
// - The text stays as it was typed, pasted or written from code, every character of it; its number is the
//   one reading of typed numbers (platform/core/EingabeZahl.h), so "0.16" and "0,16" are the same value
//   and a text that is no number gives none.
// - A number beyond a limit stays as the user typed, pasted or code wrote it, never replaced by the limit:
//   ImBereich() tells the dialog, which refuses it when the user accepts. When the user leaves the field,
//   a number read with the other decimal sign shows in the locale's form.
// - The decimal-point character, set at run time (the dialog takes it from the user's number format; the
//   locale's until then), is the one the field writes numbers with: as EingabeText writes them, never
//   with an exponent, with the digits that read back.
#pragma once

#include <QLineEdit>

namespace kp {

class FpZahlFeld : public QLineEdit {
    Q_OBJECT
public:
    void setMinMax(double min, double max);
    double MinValue() const { return m_min; }
    double MaxValue() const { return m_max; }

    // The number of the text; ok false (and 0) when the text is none.
    double Zahl(bool* ok = nullptr) const;
    // True when the text is a number within the limits.
    bool ImBereich() const;

signals:
    void Change();

protected:
    FpZahlFeld(bool ganzzahl, QWidget* parent);
    void focusOutEvent(QFocusEvent* event) override;
    // The number as this field writes it.
    QString zahlText(double x) const;

    bool m_ganzzahl;
    QChar m_dezimal; // the locale's until the dialog sets it
    double m_min = -1e300;
    double m_max = 1e300;
};

class FpDoubleSingle : public FpZahlFeld {
    Q_OBJECT
public:
    explicit FpDoubleSingle(QWidget* parent = nullptr);
    void setDecimalPoint(QChar c) { m_dezimal = c; }
    QChar DecimalPoint() const { return m_dezimal; }
    // Writes the number with the decimal-point character and the digits that read back (EingabeText).
    void setZahl(double x);
};

class FpLongInteger : public FpZahlFeld {
    Q_OBJECT
public:
    explicit FpLongInteger(QWidget* parent = nullptr);
    void setZahl(long x) { setText(QString::number(x)); }
};

} // namespace kp
