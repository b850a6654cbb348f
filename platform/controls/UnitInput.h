// A value field with its unit: a number in the user's notation, which the field's own unit may follow
// ("2000 W", "2000W", "12,5 m"), kept between a minimum and a maximum. The text stays as typed and its
// number is the one reading of typed numbers (platform/core/EingabeZahl.h): "0.16" and "0,16" are the same
// value, "2.000" under German rules is 2000. Only the unit the field shows counts: "3 kW" in a field of
// "W" is no number.
//
// The field has a value (HatWert) when its text is a number within the limits, and Value() is then that
// number, at every keystroke. Any other text (no number, another unit or prefix, two decimal signs, an
// emptied field, a number beyond the limits) stays as the user typed or pasted it, also when the user
// leaves the field: the field has no value, Value() is the one it had before the edit, the dialog refuses
// the text when the user accepts and shows nothing computed from it meanwhile. When the user leaves the
// field (or presses Enter) a number shows in the locale's form, without the unit. Values set from code
// are held to the limits. The Up and Down keys and the mouse wheel step the value by Increment() within
// the limits, from the number shown or, when the text is none, from the last value.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace kp {

class UnitInput : public QWidget {
    Q_OBJECT
public:
    explicit UnitInput(QWidget* parent = nullptr);
    ~UnitInput() override;

    // The value of the text shown while HatWert(); otherwise the value the field had before the user's
    // edit (set from code, stepped, or shown when the user last left the field).
    double Value() const { return m_value; }
    // Sets the value, held to the limits; run-time error 5 for a value that is no finite number.
    void setValue(double value);

    // Limits (none until set). A minimum above the maximum moves the maximum along, and the other way
    // round; the value is held to the new limits.
    double MinValue() const { return m_min; }
    double MaxValue() const { return m_max; }
    void setMinValue(double min);
    void setMaxValue(double max);

    QString Unit() const;
    void setUnit(const QString& unit);

    // Step of the Up/Down keys and the mouse wheel (1 until set; must be above 0).
    double Increment() const { return m_increment; }
    void setIncrement(double step);

    // The text of the number field as shown.
    QString Text() const;
    // True when the shown text (with the field's unit or without) is a number within the limits, or the
    // text of a value set from code.
    bool HatWert() const { return m_hatWert; }
    // The same test under the name the plain number fields give it, so that a dialog checks all alike.
    bool ImBereich() const { return m_hatWert; }
    QLineEdit* lineEdit() const { return m_edit; }

    QSize sizeHint() const override;

signals:
    // The value changed, set from code or by the user.
    void valueChanged(double value);
    // The field gained or lost its value (after valueChanged, when the value changed too).
    void hatWertChanged(bool hatWert);
    // The user typed into the field or stepped the value (after the two above).
    void userEdited();
    // The user left the field or pressed Enter.
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited();
    // Reads the text shown: its number within the limits becomes the value, or the field has none.
    void readText();
    void commit();
    void step(int steps);
    // The text without the field's unit after the number.
    QString numberPart(const QString& text) const;
    std::optional<double> parse(const QString& text) const;
    double bounded(double v) const;
    void show(double v);
    void take(double v, bool hatWert);
    void limitsChanged();

    QLineEdit* m_edit = nullptr;
    QLabel* m_unit = nullptr;
    double m_value = 0.0;
    double m_settled = 0.0; // the value before the edit under way
    bool m_hatWert = true;
    bool m_showing = false; // the text is being written from the value
    double m_min;
    double m_max;
    double m_increment = 1.0;
};

} // namespace kp
