// Tests of the value field with unit: typing in the user's notation with the field's unit or without, the
// limits, stepping, a text without a value that stays as typed, and which notifications the value and
// the user's edits raise.
#include "platform/controls/UnitInput.h"
#include "platform/core/RuntimeError.h"
#include "tests/Einfuegen.h"
#include "tests/TestSupport.h"
#include "tests/Zahleingaben.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void tippe(kp::UnitInput& u, const QString& text)
{
    u.lineEdit()->clear();
    QTest::keyClicks(u.lineEdit(), text);
}

void enter(kp::UnitInput& u)
{
    QTest::keyClick(u.lineEdit(), Qt::Key_Return);
}

} // namespace

TEST(UnitInput, TypingInGermanNotationSetsTheValueAtOnce)
{
    kp::UnitInput u;
    u.setUnit("A");
    u.setMinValue(0);
    QSignalSpy changed(&u, &kp::UnitInput::valueChanged);
    QSignalSpy edited(&u, &kp::UnitInput::userEdited);
    tippe(u, "0,63");
    EXPECT_DOUBLE_EQ(u.Value(), 0.63);
    EXPECT_EQ(u.Unit(), "A");
    ASSERT_GE(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.last().at(0).toDouble(), 0.63);
    EXPECT_GE(edited.count(), 4);

    // The point separates the decimals too: kept while typing, shown as the comma once the field is left.
    tippe(u, "1.5");
    EXPECT_EQ(u.Text(), "1.5");
    EXPECT_DOUBLE_EQ(u.Value(), 1.5);
    enter(u);
    EXPECT_EQ(u.Text(), "1,5");
}

TEST(UnitInput, ValuesFromCodeAreShownInTheUsersNotationAndAreNoUserEdit)
{
    kp::UnitInput u;
    QSignalSpy changed(&u, &kp::UnitInput::valueChanged);
    QSignalSpy edited(&u, &kp::UnitInput::userEdited);
    u.setValue(0.5);
    EXPECT_EQ(u.Text(), "0,5");
    EXPECT_EQ(changed.count(), 1);
    u.setValue(0.5);
    EXPECT_EQ(changed.count(), 1); // no change, no notification
    EXPECT_EQ(edited.count(), 0);
    EXPECT_THROW(u.setValue(std::numeric_limits<double>::quiet_NaN()), kp::RuntimeError);
    EXPECT_DOUBLE_EQ(u.Value(), 0.5);
}

TEST(UnitInput, LimitsHoldForCodeAndATypedNumberBeyondThemStaysAsTyped)
{
    kp::UnitInput u;
    u.setMinValue(1);
    u.setMaxValue(1000);
    EXPECT_DOUBLE_EQ(u.Value(), 1); // 0 was below the new minimum
    u.setValue(5000);
    EXPECT_DOUBLE_EQ(u.Value(), 1000);
    EXPECT_TRUE(u.ImBereich());

    u.setValue(16);
    QSignalSpy finished(&u, &kp::UnitInput::editingFinished);
    // A number beyond the limit is not the value, while typing and after Enter, nor is the 250 on its way:
    // it stays shown as typed, not replaced by the limit, and the field has no value for the dialog to
    // refuse it.
    tippe(u, "2500");
    EXPECT_DOUBLE_EQ(u.Value(), 16);
    EXPECT_FALSE(u.HatWert());
    enter(u);
    EXPECT_DOUBLE_EQ(u.Value(), 16);
    EXPECT_EQ(u.Text(), "2500");
    EXPECT_FALSE(u.ImBereich());
    EXPECT_EQ(finished.count(), 1);
    tippe(u, "0");
    enter(u);
    EXPECT_EQ(u.Text(), "0");
    EXPECT_FALSE(u.ImBereich());
    tippe(u, "1000");
    enter(u);
    EXPECT_DOUBLE_EQ(u.Value(), 1000);
    EXPECT_TRUE(u.ImBereich());

    // A minimum above the maximum takes the maximum along.
    u.setMinValue(2000);
    EXPECT_DOUBLE_EQ(u.MaxValue(), 2000);
    EXPECT_DOUBLE_EQ(u.Value(), 2000);
}

// A text reads with the field's own unit after the number or without it, whether typed, pasted or set on
// the line by code, and when the user leaves the field (focus out or Enter) its number shows in the
// locale's form without the unit. Any other text stays as it came in, also after the user left: the field
// has no value, and Value() is the one from before the edit, not a number the user did not enter.
TEST(UnitInput, TheShownTextIsTheValueOrTheFieldHasNone)
{
    const struct {
        const char* text;
        std::optional<double> wert; // none: the field has no value
        const char* gezeigt;        // once left, for a value
    } faelle[] = {
        {"2000", 2000, "2000"},
        {"2.000", 2000, "2.000"},
        {"0,95", 0.95, "0,95"},
        {"0.950", 0.95, "0,95"},
        {"2000 W", 2000, "2000"},
        {"2000W", 2000, "2000"},
        {" 12,5 W ", 12.5, "12,5"},
        {"1.000.000 W", 1e6, "1.000.000"},
        {"0 W", 0, "0"},
        {"3 kW", std::nullopt, nullptr},
        {"3kW", std::nullopt, nullptr},
        {"40 mW", std::nullopt, nullptr},
        {"2000 w", std::nullopt, nullptr},
        {"2000 W W", std::nullopt, nullptr},
        {"W 2000", std::nullopt, nullptr},
        {"W", std::nullopt, nullptr},
        {"abc", std::nullopt, nullptr},
        {"1,2,3", std::nullopt, nullptr},
        {"12,5.3", std::nullopt, nullptr},
        {"2 000", std::nullopt, nullptr},
        {"1e3", std::nullopt, nullptr},
        {"", std::nullopt, nullptr},
        {"-1 W", std::nullopt, nullptr},
        {"1000001", std::nullopt, nullptr},
    };
    enum class Weg { Getippt, Eingefuegt, Gesetzt };
    for (const auto& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        for (Weg weg : {Weg::Getippt, Weg::Eingefuegt, Weg::Gesetzt}) {
            for (bool mitEnter : {false, true}) {
                SCOPED_TRACE(std::string(f.text)
                             + (weg == Weg::Getippt      ? " getippt"
                                : weg == Weg::Eingefuegt ? " eingefügt"
                                                         : " gesetzt")
                             + (mitEnter ? ", Enter" : ", verlassen"));
                kp::UnitInput u;
                u.setUnit("W");
                u.setMinValue(0);
                u.setMaxValue(1e6);
                u.setValue(1000);
                QSignalSpy hat(&u, &kp::UnitInput::hatWertChanged);
                if (weg == Weg::Getippt)
                    tippe(u, text);
                else if (weg == Weg::Eingefuegt)
                    kptest::Einfuegen(u.lineEdit(), text);
                else
                    u.lineEdit()->setText(text);
                EXPECT_EQ(u.HatWert(), f.wert.has_value());
                EXPECT_DOUBLE_EQ(u.Value(), f.wert.value_or(1000));
                if (mitEnter)
                    enter(u);
                else
                    kptest::verlasse(u.lineEdit());
                EXPECT_EQ(u.Text(), f.wert ? QString::fromUtf8(f.gezeigt) : text);
                EXPECT_EQ(u.HatWert(), f.wert.has_value());
                EXPECT_EQ(u.ImBereich(), f.wert.has_value());
                EXPECT_DOUBLE_EQ(u.Value(), f.wert.value_or(1000));
                if (!f.wert) {
                    ASSERT_FALSE(hat.isEmpty());
                    EXPECT_FALSE(hat.last().at(0).toBool());
                }
            }
        }
    }
}

// Only the unit the field shows counts, also a unit with a prefix of its own, and a unit set later.
TEST(UnitInput, OnlyTheFieldsOwnUnitMayFollowTheNumber)
{
    const struct {
        const char* einheit;
        const char* text;
        std::optional<double> wert;
    } faelle[] = {
        {"kVA", "3 kVA", 3},          {"kVA", "3 VA", std::nullopt},  {"kVA", "3 MVA", std::nullopt},
        {"m", "12,5 m", 12.5},        {"m", "12,5 mm", std::nullopt}, {"A", "40 A", 40},
        {"A", "40 mA", std::nullopt}, {"var", "-100 var", -100},      {"var", "100 kvar", std::nullopt},
        {"", "100 W", std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.einheit) + ": " + f.text);
        kp::UnitInput u;
        u.setUnit(QString::fromUtf8(f.einheit));
        u.setValue(7);
        tippe(u, QString::fromUtf8(f.text));
        EXPECT_EQ(u.HatWert(), f.wert.has_value());
        EXPECT_DOUBLE_EQ(u.Value(), f.wert.value_or(7));
    }
    kp::UnitInput u;
    tippe(u, "40 A");
    EXPECT_FALSE(u.HatWert());
    u.setUnit("A");
    EXPECT_TRUE(u.HatWert());
    EXPECT_DOUBLE_EQ(u.Value(), 40);
}

// While the user types, the value is that of the text shown at each keystroke, or the field has none:
// a display that follows the field never shows a figure of an earlier text.
TEST(UnitInput, WhatFollowsTheFieldSeesNoFigureOfAnEarlierText)
{
    kp::UnitInput laenge;
    laenge.setUnit("m");
    laenge.setMinValue(0);
    laenge.setMaxValue(1000);
    laenge.setValue(1);
    QStringList gesehen;
    // What a display beside the field shows after each notification; a repeat changes nothing there.
    const auto sieh = [&] {
        const QString zahl = laenge.HatWert() ? QString::number(laenge.Value()) : QStringLiteral("-");
        if (gesehen.isEmpty() || gesehen.last() != zahl)
            gesehen << zahl;
    };
    QObject::connect(&laenge, &kp::UnitInput::valueChanged, sieh);
    QObject::connect(&laenge, &kp::UnitInput::hatWertChanged, sieh);
    tippe(laenge, "1500");
    EXPECT_EQ(gesehen.join(' '), "- 1 15 150 -") << "cleared, then one figure per keystroke";
    EXPECT_DOUBLE_EQ(laenge.Value(), 1);
    gesehen.clear();
    QTest::keyClick(laenge.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(gesehen.join(' '), "150");
    gesehen.clear();
    tippe(laenge, "3 km");
    EXPECT_EQ(gesehen.join(' '), "- 3 -");
    EXPECT_FALSE(laenge.HatWert());
}

// Stepping from a text without a value starts at the value the field had, and shows the result.
TEST(UnitInput, StepsFromATextWithoutAValueStartAtTheLastValue)
{
    kp::UnitInput u;
    u.setUnit("A");
    u.setMinValue(1);
    u.setMaxValue(1000);
    u.setValue(16);
    tippe(u, "40 mA");
    ASSERT_FALSE(u.HatWert());
    QTest::keyClick(u.lineEdit(), Qt::Key_Up);
    EXPECT_TRUE(u.HatWert());
    EXPECT_DOUBLE_EQ(u.Value(), 17);
    EXPECT_EQ(u.Text(), "17");
    // A number beyond a limit is stepped from and held to the limit.
    tippe(u, "2500");
    QTest::keyClick(u.lineEdit(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(u.Value(), 1000);
    EXPECT_TRUE(u.HatWert());
}

TEST(UnitInput, ArrowKeysStepByTheIncrementWithinTheLimits)
{
    kp::UnitInput u;
    u.setMinValue(0);
    u.setMaxValue(0.5);
    u.setIncrement(0.1);
    u.setValue(0.2);
    QSignalSpy edited(&u, &kp::UnitInput::userEdited);
    QTest::keyClick(u.lineEdit(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(u.Value(), 0.3);
    EXPECT_EQ(u.Text(), "0,3"); // not 0,30000000000000004
    QTest::keyClick(u.lineEdit(), Qt::Key_Up);
    QTest::keyClick(u.lineEdit(), Qt::Key_Up);
    QTest::keyClick(u.lineEdit(), Qt::Key_Up);
    EXPECT_DOUBLE_EQ(u.Value(), 0.5);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(u.lineEdit(), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(u.Value(), 0);
    EXPECT_EQ(edited.count(), 12);
    EXPECT_THROW(u.setIncrement(0), kp::RuntimeError);
}

TEST(UnitInput, RendersNumberAndUnitInOneField)
{
    kp::UnitInput u;
    u.setUnit("A");
    u.setValue(0.63);
    u.resize(145, 26);
    const QImage img = u.grab().toImage();
    EXPECT_EQ(img.size(), QSize(145, 26));
    auto* unit = u.findChild<QLabel*>();
    ASSERT_NE(unit, nullptr);
    // The unit stands right of the number.
    EXPECT_GT(unit->geometry().left(), u.lineEdit()->geometry().left());
    EXPECT_LE(unit->geometry().right(), u.width());
}
