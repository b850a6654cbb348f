// The reading of typed numbers: the shared table under German, C and Arabic rules, which groups count
// as groups, and the texts the program writes itself, which keep their own reading.
#include "platform/core/EingabeZahl.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"
#include "tests/Zahleingaben.h"

#include <gtest/gtest.h>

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
            EXPECT_DOUBLE_EQ(kp::CDblLokal(t), x);
            bool ok = false;
            EXPECT_DOUBLE_EQ(kp::SicherCDblLokal(t, &ok), x);
            EXPECT_TRUE(ok);
        }
        const QString grosseZahl = kp::Format(1234567.5, QStringLiteral("#,##0.0"));
        EXPECT_DOUBLE_EQ(kp::CDblLokal(grosseZahl), 1234567.5) << grosseZahl.toStdString();
    }
    EXPECT_FALSE(kp::IsNumeric(kp::CStr(2.5e-5))) << "a typed exponent is no number";
    bool ok = true;
    EXPECT_EQ(kp::SicherCDblLokal(QStringLiteral("abc"), &ok), 0.0);
    EXPECT_FALSE(ok);
    try {
        kp::CDblLokal(QStringLiteral("abc"));
        ADD_FAILURE() << "no error";
    } catch (const kp::RuntimeError& e) {
        EXPECT_EQ(e.Number, kp::err::TypeMismatch);
    }
}
