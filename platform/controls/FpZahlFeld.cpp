// Numeric edit fields.
#include "platform/controls/FpZahlFeld.h"

#include "platform/controls/Dezimaltaste.h"
#include "platform/core/VbNum.h"

#include <QKeyEvent>
#include <QLocale>
#include <cmath>

namespace kp {

FpZahlFeld::FpZahlFeld(bool ganzzahl, QWidget* parent) : QLineEdit(parent), m_ganzzahl(ganzzahl)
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
    QString t = text().trimmed();
    bool gut = false;
    // Only this field's decimal-point character separates the decimals.
    if (!m_ganzzahl && m_dezimal != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.'))) {
            if (ok)
                *ok = false;
            return 0.0;
        }
        t.replace(m_dezimal, QLatin1Char('.'));
    }
    const double x = t.isEmpty() ? 0.0 : QLocale::c().toDouble(t, &gut);
    gut = gut && std::isfinite(x) && (!m_ganzzahl || x == std::floor(x));
    if (ok)
        *ok = gut;
    return gut ? x : 0.0;
}

bool FpZahlFeld::ImBereich() const
{
    bool ok = false;
    const double x = Zahl(&ok);
    return ok && x >= m_min && x <= m_max;
}

void FpZahlFeld::keyPressEvent(QKeyEvent* event)
{
    if (!m_ganzzahl) {
        if (const auto taste = Dezimaltaste(*event, m_dezimal)) {
            // One separator a number: the one the typing replaces does not count.
            QString bleibt = text();
            if (hasSelectedText())
                bleibt.remove(selectionStart(), selectionLength());
            if (!bleibt.contains(m_dezimal))
                QLineEdit::keyPressEvent(taste.get());
            event->accept();
            return;
        }
    }
    const QString t = event->text();
    if (t.size() == 1 && t[0].isPrint()) {
        const QChar c = t[0];
        const bool erlaubt = c.isDigit() || (c == QLatin1Char('-') && m_min < 0.0);
        if (!erlaubt) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

QString FpZahlFeld::zahlText(double x) const
{
    if (m_ganzzahl)
        return QString::number(std::llround(x));
    QString t = QLocale::c().toString(x, 'g', 15);
    t.replace(QLatin1Char('.'), m_dezimal);
    return t;
}

FpDoubleSingle::FpDoubleSingle(QWidget* parent) : FpZahlFeld(false, parent) {}

void FpDoubleSingle::setZahl(double x)
{
    setText(zahlText(x));
}

FpLongInteger::FpLongInteger(QWidget* parent) : FpZahlFeld(true, parent) {}

} // namespace kp
