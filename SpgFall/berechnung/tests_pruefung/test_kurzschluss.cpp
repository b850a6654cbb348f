// Short-circuit currents with the default network data (500 MVA, 630 kVA, uk 6 %, Pk 6.3 kW), contradictory
// transformer data, the permitted disconnection times of the TN check with its loop impedance, and the
// touch voltage of the TT check. Expected currents and impedance comparisons were worked out with a short
// independent script (IEC 60909 formulas as written in the plan-check notes), not read off the code.
#include "SpgFall/testsupport/PruefPlan.h"

#include "platform/core/MsgBox.h"

#include <cmath>

namespace {

using Kurzschluss = PruefTest;

struct IkFall {
    const char* name;
    LeiterFlags L;
    std::optional<Kabel> kabel;
    int ebenen; // the cable split over this many branches in series
    double Ik1, Ik2, Ikmin;
};

class Kurzschlussstroeme : public PruefTest, public ::testing::WithParamInterface<IkFall> {};

TEST_P(Kurzschlussstroeme, MinimaleStroeme)
{
    const IkFall& f = GetParam();
    int32_t von = knoten0;
    for (int e = 0; e < f.ebenen; ++e) {
        std::optional<Kabel> k = f.kabel;
        if (k) {
            k->R /= f.ebenen;
            k->X /= f.ebenen;
            k->R0 /= f.ebenen;
            k->X0 /= f.ebenen;
        }
        von = strang(von, {}, k, f.L).ende;
    }
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    double Ik1 = 0, Ik2 = 0;
    knoten(von)->Get_Kurzschlussstrom(Ik1, Ik2);
    EXPECT_NEAR(Ik1, f.Ik1, 1e-6 * f.Ik1);
    EXPECT_NEAR(Ik2, f.Ik2, 1e-6 * std::fabs(f.Ik2));
    EXPECT_NEAR(knoten(von)->Kurzschlussstrom_min(), f.Ikmin, 1e-6 * f.Ikmin);
    // The first node gets none.
    EXPECT_EQ(knoten(knoten0)->Kurzschlussstrom_min(), -1.0);
    EXPECT_EQ(abschaltzeit(knoten0), -1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Standardnetz, Kurzschlussstroeme,
    ::testing::Values(IkFall{"DrehstromOhneKabel", L123, std::nullopt, 1, 14409.7505803169, 12187.852971655688,
                             12187.852971655688},
                      IkFall{"EinphasigOhneKabel", L1, std::nullopt, 1, 14409.7505803169, -1.0, 14409.7505803169},
                      IkFall{"MitKabel", L123, Kabel{0.1, 0.08, 0.4, 0.3}, 1, 248.94093449329662, 1198.8494606184515,
                             248.94093449329662},
                      IkFall{"KabelAufZweiEbenen", L123, Kabel{0.1, 0.08, 0.4, 0.3}, 2, 248.94093449329662,
                             1198.8494606184515, 248.94093449329662}),
    [](const auto& info) { return std::string(info.param.name); });

// Pk = 50 kW at 630 kVA gives RT = 20.2 mOhm above ZT = 15.2 mOhm: no reactance can come of it.
TEST_F(Kurzschluss, WiderspruechlicheTransformatordaten)
{
    netz->Set_Kurzschluss(QStringLiteral("TN"), 500, 400, 630, 6, 50, 4);
    const StrangIds s = strang(knoten0, {LS(16, 51)}, Kabel{0.1, 0, 0.1, 0});
    schutz->zeit[51] = [](double) { return 0.01; };
    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_TRUE(mb.calls()[0].prompt.startsWith("Die Transformatordaten passen nicht zusammen"));
    EXPECT_EQ(mb.calls()[0].title, "KorvalPro");
    EXPECT_EQ(mb.calls()[0].style, kp::mb::Information);
    EXPECT_EQ(knoten(s.ende)->Kurzschlussstrom_min(), -1.0);
    EXPECT_FALSE(imDialog[5].blnGeprueft);
    EXPECT_EQ(schutz->oeffnen, 0);
}

struct TNFall {
    double Un;
    bool verbraucher;
    bool steckdose;
    double t;
    bool faellt;
};

class TNAbschaltzeit : public PruefTest, public ::testing::WithParamInterface<TNFall> {};

TEST_P(TNAbschaltzeit, ZulaessigeZeit)
{
    const TNFall& f = GetParam();
    netz->setUn(f.Un);
    netz->setUb(f.Un);
    const StrangIds s = strang(knoten0, {LS(16, 51)}, Kabel{0.01, 0, 0.01, 0});
    if (f.verbraucher)
        last(s.ende, 100.0, L1, f.steckdose);
    schutz->zeit[51] = [&f](double) { return f.t; };
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(abschaltzeit(s.ende), f.t);
    EXPECT_EQ(status(s.ende) == 9, f.faellt);
    EXPECT_EQ(ok(5), !f.faellt);
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, TNAbschaltzeit,
    ::testing::Values(TNFall{400, true, true, 0.4, false}, TNFall{400, true, true, 0.41, true},
                      TNFall{500, true, true, 0.2, false}, TNFall{500, true, true, 0.21, true},
                      TNFall{1000, true, true, 0.1, false}, TNFall{1000, true, true, 0.11, true},
                      TNFall{400, true, false, 5.0, false}, TNFall{400, true, false, 5.01, true},
                      TNFall{400, false, false, 5.0, false}, TNFall{400, false, false, 5.01, true}));

struct Fall4 {
    double R1; // cable of the house connection branch, ohm
    bool faellt;
};

class TNNebenSteckdosen : public PruefTest, public ::testing::WithParamInterface<Fall4> {};

// A node with other consumers beside a node that feeds socket outlets may take 5 s while
// 50 V / Un0 x |Zs| >= |Zpe|, else 0.4 s. Zs = ZT + 2 x the path's impedance (every branch once), Zpe = the
// box branch's. With 1.24 x 4.032 mOhm = 5.0 mOhm in the box branch the correct Zs gives 0.4 s (4.24 < 5.0
// mOhm); counting the box branch twice more, as a per-level sum would, gave 5 s (5.86 mOhm).
TEST_P(TNNebenSteckdosen, SchleifenimpedanzZaehltJedenZweigEinmal)
{
    const Fall4& f = GetParam();
    const StrangIds hak = strang(knoten0, {HAK(63, 27)}, Kabel{f.R1, 0, f.R1, 0});
    last(hak.ende, 100.0, L1, true);
    const StrangIds s = strang(hak.ende, {LS(16, 51)}, std::nullopt, L1);
    last(s.ende, 100.0, L1, false);
    schutz->zeit[27] = [](double) { return 5.0; };
    schutz->zeit[51] = [](double) { return 1.0; };
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_TRUE(knoten(hak.ende)->Steckdose());
    EXPECT_FALSE(knoten(s.ende)->Steckdose());
    EXPECT_EQ(status(s.ende) == 9, f.faellt);
}

INSTANTIATE_TEST_SUITE_P(Zpe, TNNebenSteckdosen,
                         ::testing::Values(Fall4{0.002, false}, Fall4{0.004032, true}, Fall4{0.01, true}));

// The node above is the one right above, also when its branch holds no device: beside it a lateral feeds
// socket outlets, so the node two levels up does. With Zpe = 1.24 x 0.1 ohm and |Zs| = |ZT + 2 Zpe| =
// 0.251 ohm only 0.4 s would do (50 V / 230.9 V x 0.251 ohm = 0.054 ohm < 0.124 ohm): 1 s passes because
// the node right above feeds none.
TEST_F(Kurzschluss, TNObererKnotenOhneSchutzorganImZweig)
{
    nurPruefung({5});
    const StrangIds hak = strang(knoten0, {HAK(63, 27)}, Kabel{0.1, 0, 0.1, 0});
    schutz->zeit[27] = [](double) { return 5.0; };
    const StrangIds steckdosen = strang(hak.ende, {LS(16, 51)}, std::nullopt, L1);
    last(steckdosen.ende, 100.0, L1, true);
    const StrangIds oben = strang(hak.ende, {}, std::nullopt, L1);
    const StrangIds s = strang(oben.ende, {LS(16, 51)}, std::nullopt, L1);
    last(s.ende, 100.0, L1, false);
    schutz->zeit[51] = [](double) { return 1.0; };
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_TRUE(knoten(hak.ende)->Steckdose());
    EXPECT_FALSE(knoten(oben.ende)->Steckdose());
    EXPECT_EQ(abschaltzeit(s.ende), 1.0);
    EXPECT_NE(status(s.ende), 9);
    EXPECT_EQ(status(steckdosen.ende), 9); // 1 s where the socket outlet asks for 0.4 s
    EXPECT_FALSE(ok(5));
}

// A socket outlet with no protective device on its path has no disconnection time: not computable, it fails
// (9, its drop passed); a node without consumers of its own is not judged. Its cable protection cannot be
// judged either, which the check of entry 3 says in its own message first.
TEST_F(Kurzschluss, TNOhneSchutzorganUndMitSpannungsfallfehler)
{
    const StrangIds ohne = strang(knoten0, {}, Kabel{0.01, 0, 0.01, 0});
    last(ohne.ende, 100.0, L1, true);
    const StrangIds frei = strang(knoten0, {}, Kabel{0.01, 0, 0.01, 0});
    // 4.16 % against the commercial 3 %, and 1 s where a socket outlet asks for 0.4 s.
    const StrangIds beides = strang(knoten0, {LS(16, 51)}, Kabel{0.3, 0, 0.3, 0}, L1);
    last(beides.ende, 100.0, L1, true);
    schutz->zeit[51] = [](double) { return 1.0; };
    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(abschaltzeit(ohne.ende), -1.0);
    EXPECT_EQ(status(ohne.ende), 9);
    EXPECT_EQ(abschaltzeit(frei.ende), -1.0);
    EXPECT_EQ(status(frei.ende), -2);
    EXPECT_EQ(status(beides.ende), 10);
    EXPECT_FALSE(ok(3));
    ASSERT_EQ(mb.calls().size(), 2u);
    EXPECT_TRUE(mb.calls()[0].prompt.startsWith(QStringLiteral("Der Überstromschutz der Kabel und Leitungen")));
    EXPECT_TRUE(
        mb.calls()[1].prompt.endsWith(QStringLiteral("keine Schutzeinrichtung:\r\nohne Namen (ID %1)").arg(ohne.ende)));
}

struct TTFall {
    std::vector<Geraet> geraete;
    double Ia;
    bool faellt;
};

class TTBeruehrungsspannung : public PruefTest, public ::testing::WithParamInterface<TTFall> {};

// RA 4 ohm, Rpe = 1.24 x 0.5 ohm from the house connection branch up, and the final circuit's own
// protective conductor of 0.01 ohm: (0.62 + 0.01 + 4) x Ia must stay at 50 V. A fuse tripping within 5 s
// at 10 A gives 46.3 V; at 10.81 A 50.05 V fails, where 49.94 V without the circuit's conductor passed.
// The box's fuse trips within 5 s only at 300 A. A breaker without a device key has no curve and no
// rating stands in for it: its node is judged by the box's 300 A. The box's own node also fails the voltage drop (13.6 % at 63 A), so it and
// every node that fails here get 10.
TEST_P(TTBeruehrungsspannung, Fehlerstromschutz)
{
    const TTFall& f = GetParam();
    netz->Set_Kurzschluss(QStringLiteral("TT"), 500, 400, 630, 6, 6.3, 4);
    const StrangIds hak = strang(knoten0, {HAK(63, 27)}, Kabel{0.5, 0, 0.5, 0});
    const StrangIds s = strang(hak.ende, f.geraete, Kabel{0.01, 0, 0.01, 0});
    schutz->strom[27] = 300.0;
    schutz->strom[60] = 10.0;
    schutz->strom[61] = 10.81;
    // Breakers with a device key: the instantaneous trip of B10 and B16 (5 x In, IEC 60898-1), the same of
    // a selective main switch of 16 A.
    schutz->strom[48] = 50.0;
    schutz->strom[51] = 80.0;
    schutz->strom[90] = 80.0;
    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(mb.calls().size(), f.Ia < 0 ? 1u : 0u);
    EXPECT_DOUBLE_EQ(knoten(s.ende)->Ausloesestrom_min(), f.Ia);
    EXPECT_EQ(status(s.ende), f.faellt ? 10 : 4); // behind the box's 13.6 % the drop fails everywhere
    EXPECT_EQ(knoten(hak.ende)->Ausloesestrom_min(), 300.0);
    EXPECT_EQ(status(hak.ende), 10);
    EXPECT_EQ(schutz->oeffnen, 1);
    EXPECT_EQ(schutz->schliessen, 1);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, TTBeruehrungsspannung,
                         ::testing::Values(TTFall{{FI(0.03), LS(16)}, 0.03, false}, TTFall{{LS(10)}, 300.0, true},
                                           TTFall{{Sich(10, 60)}, 10.0, false}, TTFall{{Sich(16, 61)}, 10.81, true},
                                           // A breaker trips within 5 s only at k x In: B10 fails with
                                           // 50 A; the residual-current device rules.
                                           TTFall{{LS(10, 48)}, 50.0, true}, TTFall{{LS(16, 51)}, 80.0, true},
                                           TTFall{{Geraet{13, 16, 90, "E", 0}}, 80.0, true},
                                           TTFall{{FI(0.03), LS(16, 51)}, 0.03, false}));

} // namespace
