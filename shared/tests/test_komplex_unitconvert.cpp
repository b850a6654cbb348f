// Complex arithmetic and unit prefixes against hand-computed values.
#include "shared/UnitConvert.h"
#include "shared/modKomplex.h"
#include "tests/TestSupport.h"

#include "platform/core/RuntimeError.h"

#include <gtest/gtest.h>

TEST(KomplexDiv, ZeroDivisorGivesZeroForAnyDividend)
{
    for (udtKomplex a : {udtKomplex{0, 0}, udtKomplex{1, 0}, udtKomplex{-3.5, 7}}) {
        const udtKomplex r = KomplexDiv(a, {0.0, 0.0});
        EXPECT_EQ(r.Re, 0.0);
        EXPECT_EQ(r.Im, 0.0);
    }
}

TEST(KomplexDiv, Quotients)
{
    udtKomplex r = KomplexDiv({1, 0}, {0, 1});
    EXPECT_DOUBLE_EQ(r.Re, 0.0);
    EXPECT_DOUBLE_EQ(r.Im, -1.0);
    // (230 + 0j) / (3 + 4j) = 230 (3 - 4j) / 25
    r = KomplexDiv({230, 0}, {3, 4});
    EXPECT_DOUBLE_EQ(r.Re, 27.6);
    EXPECT_DOUBLE_EQ(r.Im, -36.8);
}

TEST(Komplex, MulAddSubKonjBetrag)
{
    const udtKomplex p = KomplexMul({1, 2}, {3, -4}); // 3 - 4j + 6j + 8 = 11 + 2j
    EXPECT_DOUBLE_EQ(p.Re, 11);
    EXPECT_DOUBLE_EQ(p.Im, 2);
    EXPECT_DOUBLE_EQ(KomplexAdd({1, 2}, {3, -4}).Im, -2);
    EXPECT_DOUBLE_EQ(KomplexSub({1, 2}, {3, -4}).Re, -2);
    EXPECT_DOUBLE_EQ(KomplexKonj({1, 2}).Im, -2);
    EXPECT_DOUBLE_EQ(KomplexBetrag({3, -4}), 5);
}

TEST(KomplexBetrag, SquaresBeyondTheDoubleRangeOverflow)
{
    // The squares overflow even where the modulus itself would fit: the run time's error, not infinity.
    for (udtKomplex z : {udtKomplex{1e200, 0}, udtKomplex{0, -1e155}, udtKomplex{1e160, 1e160}}) {
        try {
            KomplexBetrag(z);
            ADD_FAILURE() << "no overflow for " << z.Re << " " << z.Im;
        } catch (const kp::RuntimeError& e) {
            EXPECT_EQ(e.Number, kp::err::Overflow);
        }
    }
    EXPECT_DOUBLE_EQ(KomplexBetrag({3e150, 4e150}), 5e150);
}

TEST(KomplexDiv, IntermediatesBeyondTheDoubleRangeOverflow)
{
    // A divisor whose square overflows gave 0, a tiny one an infinity: the run time's error instead.
    struct Fall {
        udtKomplex a, b;
    };
    for (const Fall& f : {Fall{{1, 0}, {1e200, 0}}, Fall{{1, 1}, {1e160, 1e160}}, Fall{{1, 0}, {1e-170, 0}},
                          Fall{{1e300, 0}, {1e-10, 0}}, Fall{{1e200, 1e200}, {1e200, 0}}}) {
        EXPECT_EQ(kptest::errorNumber([&] { KomplexDiv(f.a, f.b); }), kp::err::Overflow)
            << f.a.Re << " " << f.a.Im << " / " << f.b.Re << " " << f.b.Im;
    }
    // Large parts that stay in range divide as before.
    const udtKomplex r = KomplexDiv({6e150, 8e150}, {2e150, 0});
    EXPECT_DOUBLE_EQ(r.Re, 3.0);
    EXPECT_DOUBLE_EQ(r.Im, 4.0);
}

TEST(KomplexWinkel, QuadrantsAndAxes)
{
    struct Case { double re, im, expected; } cases[] = {
        {0, 0, 0.0},
        {0, 1, 1.570796327},
        {0, -1, -1.570796327},
        {-1, 0, 3.141592654},           // +PI, never -PI
        {-1, -1, -2.3561944906},
        {-1, 1, 2.3561944906},
        {1, 1, 0.7853981634},
        {1, -1, -0.7853981634},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KomplexWinkel({c.re, c.im}), c.expected, 1e-9) << c.re << " " << c.im;
    // The ten-digit pi is used, not the exact one.
    EXPECT_EQ(KomplexWinkel({-1, 0}), 3.141592654);
}

TEST(GetPrefix, Table)
{
    struct Case { double value; const char* prefix; double factor; } cases[] = {
        {0, "", 1},
        {-2500, "k", 1000},
        {5e12, "G", 1e9},
        {1e-13, "", 1},
        {999.9995, "k", 1000},
        {999.998, "", 1},
        {0.999999, "", 1},        // x rounds to 1.0 in single precision
        {0.000999999, "m", 0.001},
        {0.5, "m", 0.001},
        {230, "", 1},
        {1.5e6, "M", 1e6},
        {0.03, "m", 0.001},
        {2.5e-5, "\u00B5", 1e-6},
        {4.7e-9, "n", 1e-9},
        {3e-12, "p", 1e-12},
    };
    for (const Case& c : cases) {
        QString prefix = "x";
        double factor = -1;
        GetPrefix(c.value, prefix, factor);
        EXPECT_EQ(prefix, QString::fromUtf8(c.prefix)) << c.value;
        EXPECT_EQ(factor, c.factor) << c.value;
    }
}

TEST(GetPrefix, BeyondSinglePrecisionIsOverflow)
{
    QString prefix;
    double factor = 0;
    EXPECT_EQ(kptest::errorNumber([&] { GetPrefix(1e39, prefix, factor); }), kp::err::Overflow);
}

TEST(PrefixText, ValueOverFactorBlankPrefixUnit)
{
    struct Case { double value; const char* unit; const char* pattern; const char* text; } cases[] = {
        {2500, "A", "0.0", "2,5 kA"},
        {1250, "A", "0.0", "1,3 kA"}, // halves away from zero
        {0.35, "s", "0.0", "350,0 ms"},
        {0, "W", "0.0", "0,0 W"},
        {12.5, "m", "0.0#", "12,5 m"},
        {1234.5, "m", "0.0#", "1,23 km"},
        {-2300, "var", "0.0", "-2,3 kvar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrefixText(c.value, QString::fromUtf8(c.unit), QString::fromUtf8(c.pattern)),
                  QString::fromUtf8(c.text)) << c.value;
}
