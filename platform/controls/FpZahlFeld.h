// The numeric edit fields: a decimal field (FpDoubleSingle) and a whole-number field (FpLongInteger).
// Their text is a number in the user's notation; code writes and reads it as text or as a number.
//
// - Change fires exactly when the shown text changes, by typing or from code, and never when code writes
//   the text that is shown already (a count field relies on that).
// - Limits are kept with the field: typing accepts only what can become a number (digits, one decimal
//   separator in a decimal field, a minus sign when the minimum is below 0). A number beyond a limit stays
//   as the user typed, pasted or code wrote it, never replaced by the limit: ImBereich() tells the dialog,
//   which refuses it when the user accepts.
// - A typed "," or "." is the decimal separator in any locale and shows as the field's own character.
// - The decimal-point character is set at run time (the dialog takes it from the user's number format).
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
    void keyPressEvent(QKeyEvent* event) override;
    // The number as this field writes it.
    QString zahlText(double x) const;

    bool m_ganzzahl;
    QChar m_dezimal = QLatin1Char(',');
    double m_min = -1e300;
    double m_max = 1e300;
};

class FpDoubleSingle : public FpZahlFeld {
    Q_OBJECT
public:
    explicit FpDoubleSingle(QWidget* parent = nullptr);
    void setDecimalPoint(QChar c) { m_dezimal = c; }
    QChar DecimalPoint() const { return m_dezimal; }
    // Writes the number with the decimal-point character, as many digits as it needs.
    void setZahl(double x);
};

class FpLongInteger : public FpZahlFeld {
    Q_OBJECT
public:
    explicit FpLongInteger(QWidget* parent = nullptr);
    void setZahl(long x) { setText(QString::number(x)); }
};

} // namespace kp
