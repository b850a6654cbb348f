// Numeric edit fields.
#include "platform/controls/FpZahlFeld.h"

#include "platform/core/EingabeZahl.h"

#include <QLocale>
#include <cmath>

namespace kp {

FpZahlFeld::FpZahlFeld(bool ganzzahl, QWidget* parent)
    : QLineEdit(parent),
      m_ganzzahl(ganzzahl),
      m_dezimal(QLocale().decimalPoint().at(0))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // QLineEdit reports a text written from code only when it differs from the shown one.
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void FpZahlFeld::setMinMax(double min, double max)
{
    m_min = min;
    m_max = max;
}

double FpZahlFeld::Zahl(bool* ok) const
{
    const std::optional<double> x = EingabeZahl(text());
    const bool gut = x && (!m_ganzzahl || *x == std::floor(*x));
    if (ok)
        *ok = gut;
    return gut ? *x : 0.0;
}

bool FpZahlFeld::ImBereich() const
{
    bool ok = false;
    const double x = Zahl(&ok);
    return ok && x >= m_min && x <= m_max;
}

QString FpZahlFeld::zahlText(double x) const
{
    if (m_ganzzahl)
        return QString::number(std::llround(x));
    // The locale's form that reads back, with the field's own decimal-point character.
    QString t = EingabeText(x);
    const QString dezimal = QLocale().decimalPoint();
    if (const qsizetype i = t.indexOf(dezimal); i >= 0)
        t.replace(i, dezimal.size(), m_dezimal);
    return t;
}

void FpZahlFeld::focusOutEvent(QFocusEvent* event)
{
    // A number beyond a limit stays as it is, for the dialog to refuse; only its form changes.
    bool ok = false;
    Zahl(&ok);
    if (ok && EingabeAnzeige(text()) != text())
        setText(EingabeAnzeige(text()));
    QLineEdit::focusOutEvent(event);
}

FpDoubleSingle::FpDoubleSingle(QWidget* parent) : FpZahlFeld(false, parent) {}

void FpDoubleSingle::setZahl(double x)
{
    setText(zahlText(x));
}

FpLongInteger::FpLongInteger(QWidget* parent) : FpZahlFeld(true, parent) {}

} // namespace kp
