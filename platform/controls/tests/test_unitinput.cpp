// Tests of the value field with unit: typing in the user's notation, the limits, stepping, restoring a
// text that is no number, and which notifications the value and the user's edits raise.
#include "platform/controls/UnitInput.h"
#include "platform/core/RuntimeError.h"
#include "tests/TestSupport.h"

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
    // A number beyond the limit is not the value, while typing and after Enter; it stays shown as typed,
    // not replaced by the limit, and the field says so for the dialog to refuse it.
    tippe(u, "2500");
    EXPECT_DOUBLE_EQ(u.Value(), 250);
    enter(u);
    EXPECT_DOUBLE_EQ(u.Value(), 250);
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

TEST(UnitInput, TextThatIsNoNumberGivesWayToTheLastValue)
{
    for (const QString& text : {QString(), QStringLiteral("-"), QStringLiteral(","), QStringLiteral("e5"), QStringLiteral("-,")}) {
        kp::UnitInput u;
        u.setValue(16);
        QSignalSpy changed(&u, &kp::UnitInput::valueChanged);
        tippe(u, text);
        enter(u);
        EXPECT_DOUBLE_EQ(u.Value(), 16) << text.toStdString();
        EXPECT_EQ(u.Text(), "16") << text.toStdString();
        EXPECT_EQ(changed.count(), 0) << text.toStdString();
    }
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
