// The value field with unit: parsing in the user's notation, limits, stepping and its notifications.
#include "platform/controls/UnitInput.h"

#include "platform/core/EingabeZahl.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
    connect(m_edit, &QLineEdit::textEdited, this, &UnitInput::onTextEdited);
    show(m_value);
}

UnitInput::~UnitInput() = default;

bool UnitInput::parse(const QString& text, double& value) const
{
    const std::optional<double> v = EingabeZahl(text);
    if (!v)
        return false;
    value = *v;
    return true;
}

double UnitInput::bounded(double v) const
{
    return std::clamp(v, m_min, m_max);
}

void UnitInput::show(double v)
{
    m_edit->setText(EingabeText(v));
}

void UnitInput::assign(double v, bool byUser)
{
    const bool changed = v != m_value;
    m_value = v;
    if (changed)
        emit valueChanged(m_value);
    if (byUser)
        emit userEdited();
}

void UnitInput::setValue(double value)
{
    if (!std::isfinite(value))
        kp::raise(err::InvalidCall, QStringLiteral("UnitInput"), QStringLiteral("Der Wert ist keine Zahl."));
    const double v = bounded(value);
    show(v);
    assign(v, false);
    settle();
}

void UnitInput::setMinValue(double min)
{
    if (!std::isfinite(min))
        kp::raise(err::InvalidCall, QStringLiteral("UnitInput"));
    m_min = min;
    m_max = std::max(m_max, min);
    if (bounded(m_value) != m_value)
        setValue(m_value);
}

void UnitInput::setMaxValue(double max)
{
    if (!std::isfinite(max))
        kp::raise(err::InvalidCall, QStringLiteral("UnitInput"));
    m_max = max;
    m_min = std::min(m_min, max);
    if (bounded(m_value) != m_value)
        setValue(m_value);
}

QString UnitInput::Unit() const
{
    return m_unit->text();
}

void UnitInput::setUnit(const QString& unit)
{
    m_unit->setText(unit);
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

bool UnitInput::ImBereich() const
{
    double v = 0;
    return parse(m_edit->text(), v) && v >= m_min && v <= m_max;
}

QSize UnitInput::sizeHint() const
{
    return QSize(120, m_edit->sizeHint().height() + 2);
}

void UnitInput::onTextEdited(const QString& text)
{
    // Only what already reads as an allowed number becomes the value; the rest waits for commit(). A text
    // that is no number takes none of its digits: "2,5e2" is not 2,5 on its way.
    double v = 0;
    if (!parse(text, v))
        assign(m_settled, true);
    else if (v >= m_min && v <= m_max)
        assign(v, true);
    else
        emit userEdited();
}

void UnitInput::commit()
{
    double v = 0;
    if (!parse(m_edit->text(), v)) {
        show(m_settled);
        assign(m_settled, false);
        return;
    }
    // Not the limit in its place: the user would not see that another number was taken.
    if (v < m_min || v > m_max)
        return;
    if (EingabeAnzeige(m_edit->text()) != m_edit->text())
        m_edit->setText(EingabeAnzeige(m_edit->text()));
    if (v != m_value)
        assign(v, true);
    settle();
}

void UnitInput::step(int steps)
{
    double v = m_value;
    parse(m_edit->text(), v);
    // Round away the binary remainder of the step (0.1 + 0.2) to the digits the step itself has.
    const double raw = v + steps * m_increment;
    const double stepped = QString::number(raw, 'g', 12).toDouble();
    const double b = bounded(stepped);
    show(b);
    assign(b, true);
    settle();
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
