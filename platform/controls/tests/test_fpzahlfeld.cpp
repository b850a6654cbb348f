// Numeric edit fields: the change event, the decimal-point character, limits and what typing keeps.
#include "platform/controls/FpZahlFeld.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(FpZahlFeld, ChangeFiresExactlyWhenTheShownTextChanges)
{
    kp::FpLongInteger f;
    QSignalSpy change(&f, &kp::FpLongInteger::Change);
    f.setText("1");
    f.setText("1"); // the same text again: no event
    f.setZahl(1);
    f.setZahl(2);
    EXPECT_EQ(change.count(), 2);
    f.show();
    f.setFocus();
    QTest::keyClick(&f, Qt::Key_3);
    EXPECT_EQ(f.text(), "23");
    EXPECT_EQ(change.count(), 3);
}

TEST(FpZahlFeld, DecimalPointAtRunTime)
{
    struct Fall {
        QChar punkt;
        double wert;
        const char* text;
    };
    const Fall faelle[] = {{',', 0.85, "0,85"}, {'.', 0.85, "0.85"}, {',', 1000000.5, "1000000,5"}, {',', 0, "0"}};
    for (const Fall& c : faelle) {
        kp::FpDoubleSingle f;
        f.setDecimalPoint(c.punkt);
        f.setZahl(c.wert);
        EXPECT_EQ(f.text(), c.text);
        bool ok = false;
        EXPECT_DOUBLE_EQ(f.Zahl(&ok), c.wert);
        EXPECT_TRUE(ok);
    }
    kp::FpDoubleSingle f;
    f.setDecimalPoint(',');
    f.setText("0.85"); // the other decimal sign reads as well
    bool ok = false;
    EXPECT_DOUBLE_EQ(f.Zahl(&ok), 0.85);
    EXPECT_TRUE(ok);
}

TEST(FpZahlFeld, TypingKeepsEveryCharacterAndLeavingKeepsANumberBeyondTheLimits)
{
    kp::FpDoubleSingle cosphi;
    cosphi.setDecimalPoint(',');
    cosphi.setMinMax(0, 1);
    cosphi.show();
    QApplication::setActiveWindow(&cosphi);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cosphi));
    cosphi.setFocus();
    QTest::keyClicks(&cosphi, "-1a,8,5");
    EXPECT_EQ(cosphi.text(), "-1a,8,5");
    cosphi.clearFocus();
    EXPECT_EQ(cosphi.text(), "-1a,8,5"); // no number: left as it is
    cosphi.setText("1,85");
    cosphi.setFocus();
    // Not the limit in its place: the dialog refuses what the user typed.
    cosphi.clearFocus();
    EXPECT_EQ(cosphi.text(), "1,85");
    EXPECT_FALSE(cosphi.ImBereich());
    for (const char* text : {"0", "1", "0,5"}) {
        cosphi.setText(text);
        EXPECT_TRUE(cosphi.ImBereich()) << text;
    }
    for (const char* text : {"-0,01", "1,01", "", "abc"}) {
        cosphi.setText(text);
        EXPECT_FALSE(cosphi.ImBereich()) << text;
    }

    kp::FpLongInteger anzahl;
    anzahl.setMinMax(1, 100);
    anzahl.setText("0");
    anzahl.show();
    QApplication::setActiveWindow(&anzahl);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anzahl));
    anzahl.setFocus();
    QTest::keyClicks(&anzahl, "5,");
    EXPECT_EQ(anzahl.text(), "05,");
    anzahl.setText("250");
    anzahl.setFocus();
    anzahl.clearFocus();
    EXPECT_EQ(anzahl.text(), "250");
    EXPECT_FALSE(anzahl.ImBereich());
    anzahl.setText("100");
    EXPECT_TRUE(anzahl.ImBereich());
    anzahl.setText("2,5"); // a count is whole
    EXPECT_FALSE(anzahl.ImBereich());
}

} // namespace
