// A value field with its unit: a number in the user's notation followed by a unit text such as "A" or
// "m", kept between a minimum and a maximum. The text stays as typed and is read by the one reading of
// typed numbers (platform/core/EingabeZahl.h): "0.16" and "0,16" are the same value, "2.000" under German
// rules is 2000.
//
// The value follows the typing: every edit that reads as a number inside the limits becomes the value at
// once, and while the text is no number the value is the one the field had before the edit. A number
// outside the limits never becomes the value and stays shown as the user typed or pasted it, also when
// the user leaves the field: ImBereich() tells the dialog, which refuses it when the user accepts. When
// the user leaves the field (or presses Enter) a number read with the other decimal sign shows in the
// locale's form, and a text that is no number gives way to the value shown before. Values set from code
// are held to the limits. The Up and Down keys and the mouse wheel step the value by Increment() within
// the limits.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace kp {

class UnitInput : public QWidget {
    Q_OBJECT
public:
    explicit UnitInput(QWidget* parent = nullptr);
    ~UnitInput() override;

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
    // True when the shown text is a number within the limits.
    bool ImBereich() const;
    QLineEdit* lineEdit() const { return m_edit; }

    QSize sizeHint() const override;

signals:
    // The value changed, set from code or by the user.
    void valueChanged(double value);
    // The user typed into the field or stepped the value (after valueChanged, when the value changed).
    void userEdited();
    // The user left the field or pressed Enter.
    void editingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void commit();
    void step(int steps);
    bool parse(const QString& text, double& value) const;
    double bounded(double v) const;
    void show(double v);
    void assign(double v, bool byUser);
    // The value is settled: set from code, stepped or taken when the user left the field.
    void settle() { m_settled = m_value; }

    QLineEdit* m_edit = nullptr;
    QLabel* m_unit = nullptr;
    double m_value = 0.0;
    double m_settled = 0.0; // the value before the edit under way
    double m_min;
    double m_max;
    double m_increment = 1.0;
};

} // namespace kp
