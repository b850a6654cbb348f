// The reading of typed numbers: the shared table under German, C, French, Swedish, Swiss German and
// Arabic rules, which groups count as groups, what the program writes into a field (which reads back)
// and the texts the program writes itself elsewhere, which keep their own reading.
#include "platform/core/EingabeZahl.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"
#include "tests/Zahleingaben.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

TEST(EingabeZahl, TheTableUnderEachLocale)
{
    for (const kptest::Zahleingabe& z : kptest::Zahleingaben()) {
        SCOPED_TRACE(z.name());
        kptest::Gebietsschema gs(z.gebiet);
        const std::optional<double> v = kp::EingabeZahl(z.eingabe());
        ASSERT_EQ(v.has_value(), z.wert.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *z.wert);
        }
        EXPECT_EQ(kp::EingabeAnzeige(z.eingabe()), z.wert ? QString::fromUtf8(z.gezeigt) : z.eingabe());
    }
}

TEST(EingabeZahl, GroupMarksOnlyInWellFormedGroups)
{
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale ar(QLocale::Arabic, QLocale::Egypt);
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale sv(QLocale::Swedish, QLocale::Sweden);
    const QLocale ch(QLocale::German, QLocale::Switzerland);
    const struct {
        QLocale gebiet;
        const char* text;
        std::optional<double> wert;
        bool landesform;
    } faelle[] = {
        {de, "12.345.678,25", 12345678.25, true},
        {de, "-1.000", -1000, true},
        {de, "+1,5", 1.5, true},
        {de, ",5", 0.5, true},
        {de, "10.00", 10, false}, // a group of two is no group
        {de, "1.0000", 1, false}, // nor one of four
        {de, "1234.567", 1234.567, false},
        {de, "0.000", 0, false}, // a first group may not start with 0
        {de, "-0.5", -0.5, false},
        {de, "1.0.0", std::nullopt, false},
        {de, "0.000,5", std::nullopt, false},
        {de, "1 000", std::nullopt, false},
        {de, "", std::nullopt, false},
        {de, "-", std::nullopt, false},
        {de, ",", std::nullopt, false},
        {de, "1,5 A", std::nullopt, false},
        {QLocale::c(), "1,000,000.5", 1000000.5, true},
        {QLocale::c(), "1,00,000", std::nullopt, false},
        {ar, "٢٫٥", 2.5, true},
        {ar, "2٬000", 2000, true},
        {ar, "2٬000.5", std::nullopt, false},
        {ar, "2 000", std::nullopt, false},
        {de, "1'000", std::nullopt, false},
        {QLocale::c(), "1 000", std::nullopt, false},
        // A space typed for a no-break group mark, and either no-break space for the other.
        {fr, "1 000 000", 1000000, true},
        {fr, "1\u00A0000,5", 1000.5, true},
        {fr, "-1 000", -1000, true},
        {fr, "1  000", std::nullopt, false},
        {fr, "10 00", std::nullopt, false},
        {fr, "0 500", std::nullopt, false},
        {fr, "1 000.5", std::nullopt, false}, // the other decimal sign takes no group marks
        {fr, "1,000 5", std::nullopt, false},
        {sv, "1\u202F000", 1000, true},
        {sv, "\u22121 000", -1000, true}, // the Swedish minus sign
        {sv, "1 000 000,25", 1000000.25, true},
        // The apostrophe typed for the Swiss "’".
        {ch, "1'000'000.25", 1000000.25, true},
        {ch, "1’000'000", 1000000, true},
        {ch, "1'000,5", std::nullopt, false},
        {ch, "1 000", std::nullopt, false},
        {ch, "0,5", 0.5, false},
        {ch, "12'34", std::nullopt, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gebiet.name().toStdString() + " \"" + f.text + '"');
        kptest::Gebietsschema gs(f.gebiet);
        bool landesform = !f.landesform;
        const std::optional<double> v = kp::EingabeZahl(QString::fromUtf8(f.text), &landesform);
        ASSERT_EQ(v.has_value(), f.wert.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *f.wert);
            EXPECT_EQ(landesform, f.landesform);
        }
    }
}

// Texts the program writes in the locale's form (CStr, Format) or finds in a database read back as they
// were written, the exponent forms of CStr included, which a user's entry may not hold.
TEST(EingabeZahl, TheProgramsOwnTextsKeepTheirReading)
{
    for (const QLocale& l :
         {QLocale(QLocale::German, QLocale::Germany), QLocale::c(), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        kptest::Gebietsschema gs(l);
        for (double x : {2.5e-5, 1.5e20, 0.95, -1234.5, 1500.0}) {
            const QString t = kp::CStr(x);
            SCOPED_TRACE(l.name().toStdString() + " " + t.toStdString());
            EXPECT_DOUBLE_EQ(kp::CDblProgrammtext(t), x);
            bool ok = false;
            EXPECT_DOUBLE_EQ(kp::SicherCDblProgrammtext(t, &ok), x);
            EXPECT_TRUE(ok);
        }
        const QString grosseZahl = kp::Format(1234567.5, QStringLiteral("#,##0.0"));
        EXPECT_DOUBLE_EQ(kp::CDblProgrammtext(grosseZahl), 1234567.5) << grosseZahl.toStdString();
    }
    EXPECT_FALSE(kp::IsNumeric(kp::CStr(2.5e-5))) << "a typed exponent is no number";
    bool ok = true;
    EXPECT_EQ(kp::SicherCDblProgrammtext(QStringLiteral("abc"), &ok), 0.0);
    EXPECT_FALSE(ok);
    try {
        kp::CDblProgrammtext(QStringLiteral("abc"));
        ADD_FAILURE() << "no error";
    } catch (const kp::RuntimeError& e) {
        EXPECT_EQ(e.Number, kp::err::TypeMismatch);
    }
}

// What the program writes into a field reads back to the same double under each locale, without an
// exponent and in the locale's form, and stays as it is when the user leaves the field.
TEST(EingabeZahl, WhatTheProgramWritesIntoAFieldReadsBack)
{
    const double werte[] = {0.00005,   -0.00005,
                            1e15,      123456789012345678.0,
                            0.1 + 0.2, 0.95,
                            2000,      -1234.5,
                            1.0 / 3.0, 1e-300,
                            1e300,     DBL_MAX,
                            DBL_MIN,   std::numeric_limits<double>::denorm_min()};
    const float einfach[] = {0.1f, 0.63f, 16.7f, 1e-10f, FLT_MAX, -2.5e-5f};
    for (const QLocale& l :
         {QLocale(QLocale::German, QLocale::Germany), QLocale::c(), QLocale(QLocale::French, QLocale::France),
          QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::German, QLocale::Switzerland),
          QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        kptest::Gebietsschema gs(l);
        // The value read back from the text, which is checked for its form on the way.
        const auto gelesen = [&](const QString& t, bool ganz) -> std::optional<double> {
            SCOPED_TRACE(l.name().toStdString() + " " + t.left(40).toStdString());
            EXPECT_FALSE(t.contains(u'e') || t.contains(u'E'));
            EXPECT_LE(t.size(), 400);
            EXPECT_EQ(t.contains(l.decimalPoint()), !ganz);
            EXPECT_EQ(kp::EingabeAnzeige(t), t) << "the field keeps what was written";
            return kp::EingabeZahl(t);
        };
        for (double x : werte) {
            const QString t = kp::EingabeText(x);
            EXPECT_EQ(gelesen(t, x == std::trunc(x)), x) << t.toStdString();
        }
        for (float x : einfach) {
            const QString t = kp::EingabeText(x);
            const std::optional<double> v = gelesen(t, x == std::trunc(x));
            ASSERT_TRUE(v.has_value()) << t.toStdString();
            EXPECT_EQ(static_cast<float>(*v), x) << t.toStdString();
        }
    }
}

// The texts themselves under German rules: the shortest digits that read back, the float's own digits.
TEST(EingabeZahl, TheTextsOfNumbersInAField)
{
    const struct {
        double x;
        const char* text;
    } faelle[] = {
        {0.00005, "0,00005"},
        {-0.00005, "-0,00005"},
        {1e15, "1000000000000000"},
        {123456789012345678.0, "123456789012345680"},
        {0.1 + 0.2, "0,30000000000000004"},
        {0.95, "0,95"},
        {2000, "2000"},
        {-0.0, "0"},
        {0, "0"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(kp::EingabeText(f.x), QString::fromUtf8(f.text)) << f.text;
    EXPECT_EQ(kp::EingabeText(0.1f), QStringLiteral("0,1"));
    EXPECT_EQ(kp::EingabeText(0.63f), QStringLiteral("0,63"));
    EXPECT_EQ(kp::EingabeText(1e300), QStringLiteral("1") + QString(300, u'0'));
    {
        kptest::Gebietsschema gs(QLocale(QLocale::Arabic, QLocale::Egypt));
        EXPECT_EQ(kp::EingabeText(0.00005), QStringLiteral("0٫00005"));
    }
    for (double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        try {
            kp::EingabeText(x);
            ADD_FAILURE() << "no error for " << x;
        } catch (const kp::RuntimeError& e) {
            EXPECT_EQ(e.Number, kp::err::Overflow);
        }
    }
}
