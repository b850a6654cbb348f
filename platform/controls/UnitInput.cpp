// The value field with unit: reading its text (with the unit after the number or without), limits,
// stepping and its notifications.
#include "platform/controls/UnitInput.h"

#include "platform/core/EingabeZahl.h"
#include "platform/core/RuntimeError.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kp {

UnitInput::UnitInput(QWidget* parent)
    : QWidget(parent), m_min(-std::numeric_limits<double>::max()), m_max(std::numeric_limits<double>::max())
{
    // One sunken box that holds the number and, at its right, the unit, so that both read as one field.
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 4, 0);
    box->setSpacing(2);
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_unit = new QLabel(this);
    m_unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->addWidget(m_edit, 1);
    box->addWidget(m_unit, 0);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusProxy(m_edit);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("kp--UnitInput { border: 1px solid palette(mid); background: palette(base); }"));

    m_edit->installEventFilter(this);
    // Every text counts, also one set on the line edit by code; only the user's edits are user edits.
    connect(m_edit, &QLineEdit::textChanged, this, &UnitInput::readText);
    connect(m_edit, &QLineEdit::textEdited, this, &UnitInput::onTextEdited);
    show(m_value);
}

UnitInput::~UnitInput() = default;

QString UnitInput::numberPart(const QString& text) const
{
    // Only the unit the field shows: "3 kW" in a field of "W" leaves "3 k", which is no number.
    const QString unit = m_unit->text();
    const QString t = text.trimmed();
    return !unit.isEmpty() && t.endsWith(unit) ? t.chopped(unit.size()) : text;
}

std::optional<double> UnitInput::parse(const QString& text) const
{
    return EingabeZahl(numberPart(text));
}

double UnitInput::bounded(double v) const
{
    return std::clamp(v, m_min, m_max);
}

void UnitInput::show(double v)
{
    const QScopedValueRollback<bool> written(m_showing, true);
    m_edit->setText(EingabeText(v));
}

void UnitInput::take(double v, bool hatWert)
{
    const bool changed = v != m_value;
    const bool gained = hatWert != m_hatWert;
    m_value = v;
    m_hatWert = hatWert;
    if (changed)
        emit valueChanged(m_value);
    if (gained)
        emit hatWertChanged(m_hatWert);
}

void UnitInput::setValue(double value)
{
    if (!std::isfinite(value))
        kp::raise(err::InvalidCall, QStringLiteral("UnitInput"), QStringLiteral("Der Wert ist keine Zahl."));
    const double v = bounded(value);
    show(v);
    take(v, true);
    m_settled = v;
}

void UnitInput::limitsChanged()
{
    // A value beyond the new limits is held to them; a text without a value may have one now.
    m_settled = bounded(m_settled);
    if (bounded(m_value) != m_value)
        setValue(m_value);
    else if (!m_hatWert)
        readText();
}

void UnitInput::setMinValue(double min)
{
    if (!std::isfinite(min))
        kp::raise(err::InvalidCall, QStringLiteral("UnitInput"));
    m_min = min;
    m_max = std::max(m_max, min);
    limitsChanged();
}

void UnitInput::setMaxValue(double max)
{
    if (!std::isfinite(max))
        kp::raise(err::InvalidCall, QStringLiteral("UnitInput"));
    m_max = max;
    m_min = std::min(m_min, max);
    limitsChanged();
}

QString UnitInput::Unit() const
{
    return m_unit->text();
}

void UnitInput::setUnit(const QString& unit)
{
    if (unit == m_unit->text())
        return;
    m_unit->setText(unit);
    // A unit typed after the number counts only while the field shows it.
    readText();
}

void UnitInput::setIncrement(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        kp::raise(err::InvalidCall, QStringLiteral("UnitInput"));
    m_increment = step;
}

QString UnitInput::Text() const
{
    return m_edit->text();
}

QSize UnitInput::sizeHint() const
{
    return QSize(120, m_edit->sizeHint().height() + 2);
}

void UnitInput::readText()
{
    if (m_showing)
        return;
    // No digits of a text without a value count: "1500" beyond 1000 is not the 150 on its way.
    const std::optional<double> v = parse(m_edit->text());
    if (v && *v >= m_min && *v <= m_max)
        take(*v, true);
    else
        take(m_settled, false);
}

void UnitInput::onTextEdited()
{
    readText();
    emit userEdited();
}

void UnitInput::commit()
{
    // A text without a value stays as it is, for the dialog to refuse; a number shows in the locale's form.
    const QString text = m_edit->text();
    if (!m_hatWert)
        return;
    m_settled = m_value;
    if (parse(text) && EingabeAnzeige(numberPart(text)) != text)
        m_edit->setText(EingabeAnzeige(numberPart(text)));
}

void UnitInput::step(int steps)
{
    // From the number shown, also one beyond the limits; from the last value when the text is none.
    const double v = parse(m_edit->text()).value_or(m_value);
    // Round away the binary remainder of the step (0.1 + 0.2) to the digits the step itself has.
    const double raw = v + steps * m_increment;
    const double stepped = QString::number(raw, 'g', 12).toDouble();
    const double b = bounded(stepped);
    show(b);
    take(b, true);
    m_settled = b;
    emit userEdited();
}

bool UnitInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::FocusOut:
            commit();
            emit editingFinished();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                commit();
                emit editingFinished();
            } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                step(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
            break;
        }
        case QEvent::Wheel: {
            if (!m_edit->hasFocus())
                break;
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta != 0)
                step(delta > 0 ? 1 : -1);
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kp
