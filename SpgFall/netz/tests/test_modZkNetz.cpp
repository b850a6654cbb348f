// Tables of the connection rules, the status texts and the result formats (German number format).
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/core/MsgBox.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include <utility>

TEST(Verbindungsmatrix, OnlyTheFiveTreePairsAreAllowed)
{
    // Fills the rule table before any pair is checked; every check below reads that table.
    InitVerbindungsmatrix();
    // These are the only pairs allowed. A supply never feeds a consumer directly, and a branch
    // never feeds a consumer.
    const std::set<std::pair<int, int>> erlaubt = {{klasse::Netzeinspeisung, klasse::Verteilung},
                                                   {klasse::Netzeinspeisung, klasse::Zweig},
                                                   {klasse::Verteilung, klasse::Zweig},
                                                   {klasse::Verteilung, klasse::Verbraucher},
                                                   {klasse::Zweig, klasse::Verteilung}};
    // Both ends run over class ids 0 to 11, so 144 pairs are checked. Ids from 12 on lie outside
    // the table and are covered by the next test.
    for (int16_t von = 0; von <= 11; ++von) {
        for (int16_t nach = 0; nach <= 11; ++nach) {
            // A fresh recorder for each pair keeps each message count to that one pair.
            kp::MsgBoxRecorder rec;
            const bool ok = erlaubt.count({von, nach}) != 0;
            EXPECT_EQ(PruefeVerbindung(von, nach), ok) << von << " -> " << nach;
            if (ok) {
                EXPECT_TRUE(rec.calls().empty());
            } else {
                ASSERT_EQ(rec.calls().size(), 1u);
                EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Invalid Connection!"));
                EXPECT_EQ(rec.calls()[0].style, kp::mb::OKOnly);
            }
        }
    }
}

// An id outside the table on either end (12, -1, 15) raises a runtime error with the subscript
// number instead of giving an answer or a message.
TEST(Verbindungsmatrix, ClassIdOutsideTheTableIsSubscriptError)
{
    for (auto [von, nach] : {std::pair<int16_t, int16_t>{12, 4}, {4, 12}, {-1, 4}, {15, 15}}) {
        try {
            PruefeVerbindung(von, nach);
            // Reaching this line means the check returned instead of raising an error.
            FAIL() << von << " -> " << nach;
        } catch (const kp::RuntimeError& e) {
            EXPECT_EQ(e.Number, kp::err::Subscript);
        }
    }
}

// The codes 0 to 13 and -1, -2, -4 and -5 each have their own text. -99 gives an empty text, and
// any other code, such as -3, 14 or 32767, gives "unbekannt".
TEST(Statustexte, EveryCode)
{
    const std::vector<std::pair<int16_t, QString>> tabelle = {
        {0, "Ok"},
        {1, "Leiterzuordnung"},
        {2, "Keine Spannungsfall-Prüf."},
        {3, "Keine Sicherung gefunden"},
        {4, "Spannungsfall"},
        {5, "Staffelung der Schutzorg."},
        {6, "Überstromschutz"},
        {7, "Strombelastung undef."},
        {8, "Verbraucherstromversorg."},
        {9, "Kurzschlussschutz"},
        {10, "Spgfall, Kurzschlussschutz"},
        {11, "Null-, Schutzleiter"},
        {12, "Leiter, Null-, Schutzl."},
        {13, "Kein HAK/Zähler gefunden"},
        {-1, "undefiniert"},
        {-2, "geprüft"},
        {-4, "Keine Prüfung"},
        {-5, "ok (Verbraucher-Prüfung)"},
        {-99, ""},
        {-3, "unbekannt"},
        {14, "unbekannt"},
        {-100, "unbekannt"},
        {32767, "unbekannt"},
    };
    for (const auto& [code, text] : tabelle) {
        EXPECT_EQ(FehlerstatusText(code), text) << code;
        // Only code 10 has a two-line text that differs: its two parts are put on separate lines
        // joined by CRLF.
        if (code != 10) {
            EXPECT_EQ(FehlerstatusTextZweizeilig(code), text) << code;
        }
    }
    EXPECT_EQ(FehlerstatusTextZweizeilig(10), QStringLiteral("Spannungsfall\r\nKurzschlussschutz"));
}

TEST(Ergebnisformate, ZeitText)
{
    const std::vector<std::pair<double, QString>> tabelle = {
        {0.0, ""},          {-1.0, ""},        {std::nan(""), ""}, {3600.0, "> 1h"},  {3599.5, "> 1h"},
        {3599.0, "3599s"},  {0.009, "< 0.01s"}, {0.01, "0,01s"},   {0.04, "0,04s"},   {0.045, "0,04s"},
        {0.0951, "0,1s"},   {0.4, "0,4s"},      {0.96, "1s"},      {5.0, "5s"},
        {2.5, "2s"},        {12.6, "13s"},
    };
    for (const auto& [t, text] : tabelle)
        EXPECT_EQ(ZeitText(t), text) << t;
}

TEST(Ergebnisformate, StromAText)
{
    const std::vector<std::pair<double, QString>> tabelle = {
        {0.0, ""},       {-3.0, ""},      {250.0, "250 A"},   {1.0, "1 A"},        {12.5, "13 A"},
        {0.5, "0,5 A"},  {0.1, "0,1 A"},  {0.099, "0,10 A"},  {0.05, "0,05 A"},    {0.004, "0,004 A"},
        {0.0005, "0,001 A"},
    };
    for (const auto& [i, text] : tabelle)
        EXPECT_EQ(StromAText(i), text) << i;
}

namespace {
// A node whose three phases carry the same voltage u (against a neutral at 0) and the same current.
void setzeErgebnis(clsVerteilung& k, double u, double iRe, double iIm)
{
    // Only phases 1 to 3 are set, and index 0, the neutral, stays at zero.
    for (int16_t i = 1; i <= 3; ++i) {
        k.Set_U(i, u, 0.0);
        k.Set_I(i, iRe, iIm);
    }
}

// Phase voltages of a symmetric three-phase system.
void setzeDrehstrom(clsVerteilung& k, double u)
{
    for (int16_t i = 1; i <= 3; ++i) {
        // Each phase is turned by a further -120 degrees: L1 at 0, L2 at -120 and L3 at -240
        // degrees.
        const double w = -2.0 * M_PI / 3.0 * (i - 1);
        k.Set_U(i, u * std::cos(w), u * std::sin(w));
    }
}
} // namespace

// A new node has no results, yet each value is still shown with one decimal.
TEST(Ergebnisformate, NodeWithoutResults)
{
    clsVerteilung k;
    EXPECT_EQ(SpannungText(k), QStringLiteral("[0,0 ; 0,0 ; 0,0] V"));
    EXPECT_EQ(StromText(k), QStringLiteral("[0,0 ; 0,0 ; 0,0] A"));
    EXPECT_EQ(LeistungPText(k), QStringLiteral("0,0 W"));
    EXPECT_EQ(LeistungQText(k), QStringLiteral("0,0 var"));
}

TEST(Ergebnisformate, VoltagesAreMeasuredAgainstTheNeutral)
{
    clsVerteilung k;
    setzeDrehstrom(k, 230.0);
    // For L1, 230 - 0.95 = 229.05, shown as "229,1". For L2, the value is |230∠-120° - 0.95| ≈
    // 230.48, shown as "230,5".
    k.Set_U(0, 0.95, 0.0); // a shifted star point lowers L1 and raises L2, L3
    EXPECT_EQ(SpannungText(k), QStringLiteral("[229,1 ; 230,5 ; 230,5] V"));
}

// At 100 V per phase, P = 3·100·iRe, so 10 A gives 3000 W, shown as "3,0 kW". Q = -3·100·iIm, so
// iIm = -10 gives "3,0 kvar".
TEST(Ergebnisformate, Powers)
{
    struct Fall {
        double iRe, iIm; // per phase, relative to the phase voltage of 100 V
        QString p, q;
    };
    const std::vector<Fall> faelle = {
        {10.0, 0.0, "3,0 kW", "0,0 var"},            // 3 x 1 kW
        {1.0 / 300.0, 0.0, "1,0 W", "0,0 var"},      // 1 W in all
        {0.4 / 300.0, 0.0, "400,0 mW", "0,0 var"},   // P = 0.4 W shows mW
        {0.0, -0.4 / 300.0, "0,0 W", "0,0 var"},     // Q = 0.4 var is never shown as mvar
        {0.0, -10.0, "0,0 W", "3,0 kvar"},           // inductive
        {0.0, 5.0, "0,0 W", "-1,5 kvar"},            // capacitive
        {41.6667, -0.0, "12,5 kW", "0,0 var"},
    };
    for (const auto& f : faelle) {
        clsVerteilung k;
        setzeErgebnis(k, 100.0, f.iRe, f.iIm);
        EXPECT_EQ(LeistungPText(k), f.p) << f.iRe << " " << f.iIm;
        EXPECT_EQ(LeistungQText(k), f.q) << f.iRe << " " << f.iIm;
    }
}

// The text shows magnitudes: |3+4j| = 5 and |-16| = 16, and 0.04 rounds to "0,0".
TEST(Ergebnisformate, CurrentsShowMagnitudes)
{
    clsVerteilung k;
    k.Set_I(1, 3.0, 4.0);
    k.Set_I(2, -16.0, 0.0);
    k.Set_I(3, 0.0, 0.04);
    k.Set_I(0, 100.0, 0.0); // the neutral is not shown
    EXPECT_EQ(StromText(k), QStringLiteral("[5,0 ; 16,0 ; 0,0] A"));
}

// The cut-off lies between 9e-21 and 1e-20 in magnitude, and it applies the same way to both
// signs.
TEST(IstNull, Threshold)
{
    EXPECT_TRUE(IstNull(0.0));
    EXPECT_TRUE(IstNull(-9e-21));
    EXPECT_FALSE(IstNull(1e-20));
    EXPECT_FALSE(IstNull(-1e-19));
}
