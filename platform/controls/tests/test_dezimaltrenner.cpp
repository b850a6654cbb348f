// The number fields under German, C and Arabic rules: a text gives the same value in the decimal field,
// the whole-number field, the value field with unit and the dialogs' reads, whether it was typed, pasted
// or set from code; it stays as it came in until the user leaves the field.
#include "platform/controls/FpZahlFeld.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"
#include "tests/Zahleingaben.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

enum class Weg { Getippt, Eingefuegt, Gesetzt };

const char* name(Weg w)
{
    return w == Weg::Getippt ? "getippt" : w == Weg::Eingefuegt ? "eingefügt" : "gesetzt";
}

void bringe(QLineEdit* e, const QString& text, Weg weg)
{
    if (weg == Weg::Getippt) {
        e->clear();
        kptest::tippe(e, text);
    } else if (weg == Weg::Eingefuegt) {
        e->selectAll();
        e->insert(text);
    } else {
        e->setText(text);
    }
}

// The dialogs' read of a field's text: the value, or none when it raises the type mismatch.
std::optional<double> dialogLiest(const QString& text)
{
    try {
        const double v = kp::CDbl(text);
        EXPECT_TRUE(kp::IsNumeric(text));
        EXPECT_EQ(kp::SicherCDbl(text), v);
        return v;
    } catch (const kp::RuntimeError& e) {
        EXPECT_EQ(e.Number, kp::err::TypeMismatch);
        EXPECT_FALSE(kp::IsNumeric(text));
        EXPECT_EQ(kp::SicherCDbl(text), 0.0);
        return std::nullopt;
    }
}

} // namespace

TEST(Zahlenfelder, EveryFieldAndEveryReadTakesTheSameValue)
{
    for (const kptest::Zahleingabe& z : kptest::Zahleingaben()) {
        kptest::Gebietsschema gs(z.gebiet);
        const QString text = z.eingabe();
        for (Weg weg : {Weg::Getippt, Weg::Eingefuegt, Weg::Gesetzt}) {
            SCOPED_TRACE(z.name() + " " + name(weg));

            // The decimal field, with the decimal-point character its dialog takes from the locale.
            kp::FpDoubleSingle d;
            d.setDecimalPoint(QLocale().decimalPoint().at(0));
            bringe(&d, text, weg);
            EXPECT_EQ(d.text(), text) << "the text stays as it came in";
            bool ok = false;
            const double x = d.Zahl(&ok);
            EXPECT_EQ(ok, z.wert.has_value());
            if (z.wert) {
                EXPECT_DOUBLE_EQ(x, *z.wert);
            }
            const std::optional<double> gelesen = dialogLiest(d.text());
            EXPECT_EQ(gelesen.has_value(), z.wert.has_value());
            if (gelesen && z.wert) {
                EXPECT_DOUBLE_EQ(*gelesen, *z.wert);
            }
            kptest::verlasse(&d);
            EXPECT_EQ(d.text(), z.wert ? QString::fromUtf8(z.gezeigt) : text);

            // The whole-number field takes the whole values alone.
            kp::FpLongInteger n;
            bringe(&n, text, weg);
            const double y = n.Zahl(&ok);
            const bool ganz = z.wert && *z.wert == std::floor(*z.wert);
            EXPECT_EQ(ok, ganz);
            if (ganz) {
                EXPECT_EQ(y, *z.wert);
            }

            // The value field with unit: a text that is no number stays, the field has no value and keeps
            // the one it had.
            kp::UnitInput u;
            u.setValue(7);
            bringe(u.lineEdit(), text, weg);
            EXPECT_EQ(u.Text(), text) << "the text stays as it came in";
            EXPECT_DOUBLE_EQ(u.Value(), z.wert.value_or(7)) << "the value follows the text";
            EXPECT_EQ(u.HatWert(), z.wert.has_value());
            kptest::verlasse(u.lineEdit());
            EXPECT_DOUBLE_EQ(u.Value(), z.wert.value_or(7));
            EXPECT_EQ(u.HatWert(), z.wert.has_value());
            EXPECT_EQ(u.Text(), z.wert ? QString::fromUtf8(z.gezeigt) : text);
        }
    }
}

// No keystroke is dropped: a sign, a letter or a second separator stays in the text, which is then no
// number, rather than a number the user did not type.
TEST(Zahlenfelder, TypingKeepsEveryCharacter)
{
    const struct {
        const char* getippt;
        std::optional<double> wert;
    } faelle[] = {{"2,5e2", std::nullopt}, {"12,5.3", std::nullopt}, {"1a", std::nullopt}, {"-0,5", -0.5}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.getippt);
        kp::FpDoubleSingle cosphi;
        cosphi.setMinMax(0, 1);
        QTest::keyClicks(&cosphi, f.getippt);
        EXPECT_EQ(cosphi.text(), f.getippt);
        bool ok = false;
        const double x = cosphi.Zahl(&ok);
        EXPECT_EQ(ok, f.wert.has_value());
        if (f.wert) {
            EXPECT_DOUBLE_EQ(x, *f.wert);
        }

        kp::UnitInput strom;
        strom.setMinValue(-10);
        strom.setValue(16);
        strom.lineEdit()->clear();
        QTest::keyClicks(strom.lineEdit(), f.getippt);
        EXPECT_EQ(strom.Text(), f.getippt);
        EXPECT_DOUBLE_EQ(strom.Value(), f.wert.value_or(16));
    }
}
