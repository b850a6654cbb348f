// The number fields of the dialogs under a point and a comma locale: what the user types is the value
// the field gives, whichever decimal separator the keystrokes use.
#include "platform/controls/FpZahlFeld.h"
#include "platform/controls/UnitInput.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The locale of the other tests comes back however a test ends.
struct Gebietsschema {
    explicit Gebietsschema(const QLocale& l) { QLocale::setDefault(l); }
    ~Gebietsschema() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

} // namespace

TEST(Zahlenfelder, TypedCommaOrPointIsTheDecimalSeparatorInEveryLocale)
{
    struct Fall {
        const char* getippt;
        double wert;
        const char* punktText; // shown where the locale writes a point
        const char* kommaText; // shown where it writes a comma
    };
    const Fall faelle[] = {
        {"0,16", 0.16, "0.16", "0,16"},
        {"0.16", 0.16, "0.16", "0,16"},
        {"1,5", 1.5, "1.5", "1,5"},
        {"16", 16, "16", "16"},
    };
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        Gebietsschema gs(locale);
        const bool komma = locale.decimalPoint() == QLatin1String(",");
        for (const Fall& f : faelle) {
            const QString was = locale.name() + QStringLiteral(" ") + QLatin1String(f.getippt);
            const QString text = QLatin1String(komma ? f.kommaText : f.punktText);

            // The value field with unit, as the motor protection switch's range: the value after Enter.
            kp::UnitInput u;
            u.setMinValue(0);
            u.setMaxValue(100);
            QTest::keyClicks(u.lineEdit(), QString::fromLatin1(f.getippt));
            QTest::keyClick(u.lineEdit(), Qt::Key_Return);
            EXPECT_DOUBLE_EQ(u.Value(), f.wert) << was.toStdString();
            EXPECT_EQ(u.Text(), text) << was.toStdString();

            // The decimal field with the separator its dialog takes from the locale.
            kp::FpDoubleSingle d;
            d.setDecimalPoint(locale.decimalPoint().at(0));
            d.setMinMax(0, 100);
            QTest::keyClicks(&d, QString::fromLatin1(f.getippt));
            bool ok = false;
            EXPECT_DOUBLE_EQ(d.Zahl(&ok), f.wert) << was.toStdString();
            EXPECT_TRUE(ok) << was.toStdString();
            EXPECT_EQ(d.text(), text) << was.toStdString();
        }
    }
}

// One separator a number; the one a keystroke replaces makes room for the next.
TEST(Zahlenfelder, OneSeparatorWhereTheSelectionMakesRoom)
{
    kp::FpDoubleSingle d;
    d.setDecimalPoint(',');
    QTest::keyClicks(&d, "12,5.3");
    EXPECT_EQ(d.text(), "12,53");
    d.setText("0,0");
    d.selectAll();
    QTest::keyClicks(&d, ".85");
    EXPECT_EQ(d.text(), ",85");
    bool ok = false;
    EXPECT_DOUBLE_EQ(d.Zahl(&ok), 0.85);
    EXPECT_TRUE(ok);
}
