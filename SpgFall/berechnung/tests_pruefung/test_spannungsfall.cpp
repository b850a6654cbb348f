// Voltage drop, cable protection and consumer supply: the limits by house connection box rating at the band
// edges, the drop sum of a two-level plan behind a utility meter, a sum equal to the limit, the supply point
// rules (meters, boxes without rating, residential plans), a path search that fails, the rounding of the
// cable and consumer checks, and the commercial-plan relief of a cable.
// Expected drops: I x 100 x Zs / 400 V x sqrt(3), worked out by hand (python), rounded to 2 decimals.
#include "SpgFall/testsupport/PruefPlan.h"

#include "platform/core/MsgBox.h"

#include <cmath>

namespace {

// The disconnection check is not these tests' subject: their devices have no curves, which would leave
// every node not computable there.
class OhneAbschaltpruefung : public PruefTest {
protected:
    void SetUp() override
    {
        PruefTest::SetUp();
        nurPruefung({0, 1, 2, 3, 4});
    }
};
using Spannungsfall = OhneAbschaltpruefung;

// Permitted drop behind a house connection box, by S = sqrt(3) x In x 400 V: 144 A is 99.77 kVA, 145 A
// 100.46 kVA, 360 A 249.42 kVA, 361 A 250.11 kVA, 577 A 399.76 kVA, 578 A 400.45 kVA.
TEST_F(Spannungsfall, GrenzwertNachHausanschluss)
{
    blnGewerbebau = false;
    const std::pair<double, double> faelle[] = {{144, 0.5}, {145, 1.0}, {360, 1.0}, {361, 1.25}, {577, 1.25}, {578, 1.5}};
    for (const auto& [In, grenze] : faelle) {
        SCOPED_TRACE(In);
        const StrangIds s = strang(knoten0, {HAK(In)});
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_EQ(grenzwert(s.ende), grenze);
        EXPECT_EQ(status(s.ende), -2);
        netz->DelObject(s.zweig);
    }
}

// HAK (no cable) -> utility meter with 0.02 + j0.01 ohm at the box's 63 A: 0.61 %; below it a 16 A L1
// circuit with R = R0 = 0.1 ohm (|Z + Z0| = 0.2): 1.39 %, together 2.00 % of the 3 % a residential plan
// allows behind a utility meter; and one with R = R0 = 0.3 ohm: 4.16 %, together 4.77 %.
TEST_F(Spannungsfall, SummeZweierEbenenHinterDemZaehler)
{
    blnGewerbebau = false;
    const StrangIds hak = strang(knoten0, {HAK(63)});
    const StrangIds zaehler = strang(hak.ende, {Zaehler(0)}, Kabel{0.02, 0.01, 0.02, 0.01});
    const StrangIds kurz = strang(zaehler.ende, {LS(16)}, Kabel{0.1, 0, 0.1, 0}, L1);
    const StrangIds lang = strang(zaehler.ende, {LS(16)}, Kabel{0.3, 0, 0.3, 0}, L1);
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(grenzwert(hak.ende), 0.5);
    EXPECT_EQ(spannungsfall(hak.ende), 0.0);
    EXPECT_EQ(grenzwert(zaehler.ende), 3.0);
    EXPECT_DOUBLE_EQ(spannungsfall(zaehler.ende), 0.61);
    EXPECT_EQ(status(zaehler.ende), -2);
    EXPECT_DOUBLE_EQ(spannungsfall(kurz.ende), 2.0);
    EXPECT_EQ(status(kurz.ende), -2);
    EXPECT_DOUBLE_EQ(spannungsfall(lang.ende), 4.77);
    EXPECT_EQ(status(lang.ende), 4);
    EXPECT_FALSE(ok(1));
    EXPECT_EQ(status(knoten0), 0); // the first node gets nothing from this check
}

// Drops of 0.17, 0.28 and 0.05 % below a 63 A box sum to its limit of 0.5 %, which passes; added in
// binary they come to 0.5000000000000001.
TEST_F(Spannungsfall, SummeGleichGrenzwertBesteht)
{
    const auto R = [](double d) { return d * 400.0 / (63.0 * 100.0 * std::sqrt(3.0)); };
    const StrangIds hak = strang(knoten0, {HAK(63)});
    const StrangIds c = strang(hak.ende, {}, Kabel{R(0.05), 0, R(0.05), 0});
    const StrangIds b = strang(c.ende, {}, Kabel{R(0.28), 0, R(0.28), 0});
    const StrangIds a = strang(b.ende, {}, Kabel{R(0.17), 0, R(0.17), 0});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(spannungsfall(a.ende), 0.5);
    EXPECT_EQ(status(a.ende), -2);
    EXPECT_TRUE(ok(1));
}

// The drop of a branch counted as balanced is half the real one where a three-phase branch carries a
// single-phase load: the load flow's own drop at the node (phase to the node's neutral, in % of Un0) is
// judged as well, and the larger one is the node's figure.
// A B16 three-phase circuit behind a utility meter (3 %), 40 m Cu 2.5 mm2: R = 40 m x 7.41 mOhm/m =
// 0.2964 ohm per conductor (IEC 60228 at 20 degC, X left out). One 3.68 kW single-phase load (constant
// power, cos 1) on L1, 400 V (Un0 = 230.94 V):
//  - balanced at the 16 A limit: 16 x 100 x 0.2964 / 400 x sqrt(3) = 2.05 %;
//  - the load flow: out on L1, back on N, U = 230.94 - 2 x 0.2964 x 3680 / U gives U = 221.07 V, a drop of
//    9.87 V = 4.27 % of 230.94 V, above the 3 %.
// Three such loads on L1, L2 and L3 behind 20 m (0.1482 ohm) carry no neutral current:
// U = 230.94 - 0.1482 x 3680 / U = 228.55 V, 2.39 V = 1.03 %, the balanced 16 x 100 x 0.1482 / 400 x sqrt(3)
// = 1.03 % as well; but each of them may draw the 16 A on its own, out and back:
// 16 x 100 x 2 x 0.1482 / 400 x sqrt(3) = 2.05 %, which passes.
TEST_F(Spannungsfall, UnsymmetrischeLastZaehltMitIhremLastflussfall)
{
    blnGewerbebau = false;
    const StrangIds einphasig = strang(knoten0, {Zaehler(0), LS(16)}, Kabel{0.2964, 0, 0.2964, 0, 40, 27}, L123);
    verbraucher(einphasig.ende, 3680.0, L1, true);
    const StrangIds symmetrisch = strang(knoten0, {Zaehler(0), LS(16)}, Kabel{0.1482, 0, 0.1482, 0, 20, 27}, L123);
    for (const LeiterFlags& L : {L1, L2, L3})
        verbraucher(symmetrisch.ende, 3680.0, L, true);

    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_DOUBLE_EQ(spannungsfall(einphasig.ende), 4.27);
    EXPECT_EQ(grenzwert(einphasig.ende), 3.0);
    EXPECT_EQ(status(einphasig.ende), 4);
    EXPECT_DOUBLE_EQ(spannungsfall(symmetrisch.ende), 2.05);
    EXPECT_EQ(status(symmetrisch.ende), -2);
    EXPECT_FALSE(ok(1));
    // The check computed the load flow it judged by: the node holds its voltages.
    EXPECT_NEAR(KomplexBetrag(KomplexSub(U(einphasig.ende, 1), U(einphasig.ende, 0))), 221.07, 0.01);
}

// The load flow's drop counts from the supply point down, as the branches' drops do: what the network
// above the utility meter loses is not the installation's. 0.5 ohm per conductor from the first node to the
// meter's branch (no device), then the meter with a B16 and 0.05 ohm, 3.68 kW at constant power on L1:
//  - balanced: 16 x 100 x 0.05 / 400 x sqrt(3) = 0.35 %;
//  - load flow: U = 230.94 - 2 x 0.55 x 3680 / U = 211.83 V at the node, I = 17.372 A; above the meter
//    U = 230.94 - 2 x 0.5 x 17.372 = 213.57 V: 1.74 V = 0.75 % from the meter, 8.27 % from the first node.
TEST_F(Spannungsfall, LastflussfallAbDemVersorgungspunkt)
{
    blnGewerbebau = false;
    nurPruefung({0, 1});
    const StrangIds netzseite = strang(knoten0, {}, Kabel{0.5, 0, 0.5, 0});
    const StrangIds kreis = strang(netzseite.ende, {Zaehler(0), LS(16)}, Kabel{0.05, 0, 0.05, 0});
    verbraucher(kreis.ende, 3680.0, L1, true);
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_DOUBLE_EQ(spannungsfall(kreis.ende), 0.75);
    EXPECT_EQ(status(kreis.ende), -2);
}

// A load flow that does not converge judges no drop: the branches' drops alone (at the current limits) say
// nothing of an unbalanced load, so a node within its limit by them is not checked (-4, "Keine Prüfung")
// and keeps no figure that a label, list or table could show. Both circuits behind a utility meter (3 %):
//  - B16 and 0.05 ohm per conductor, three-phase: 16 x 100 x 0.05 / 230.94 V = 0.35 %, was -2 with 0.35 %;
//  - no device (current limit 0, drop 0.00 %) and 10 ohm per conductor on L1 feeding 2.3 kW at constant
//    power: at most 230.94^2 / (4 x 20 ohm) = 667 W fit through the loop, the sweeps never settle; was -2
//    with 0.00 %.
// A node above its limit by the branches' drops alone fails whatever the load flow: 16 A x 0.3 ohm
// single-phase, 16 x 100 x 0.6 / 230.94 V = 4.16 %, keeps 4 and its figure.
TEST_F(Spannungsfall, OhneKonvergenzKeinGepruefterSpannungsfall)
{
    blnGewerbebau = false;
    const StrangIds kurz = strang(knoten0, {Zaehler(0), LS(16)}, Kabel{0.05, 0, 0.05, 0}, L123);
    verbraucher(kurz.ende, 100.0, L1, true);
    const StrangIds schwer = strang(knoten0, {Zaehler(0)}, Kabel{10.0, 0, 10.0, 0}, L1);
    verbraucher(schwer.ende, 2300.0, L1, true);
    const StrangIds lang = strang(knoten0, {Zaehler(0), LS(16)}, Kabel{0.3, 0, 0.3, 0}, L1);

    kp::MsgBoxRecorder mb;
    EXPECT_FALSE(netz->Pruefung(&anzeige));
    // The second message: nothing on the meter's circuit protects it against overcurrent.
    ASSERT_EQ(mb.calls().size(), 2u);
    EXPECT_TRUE(mb.calls()[0].prompt.startsWith(QStringLiteral("Keine Konvergenz der Lastflussrechnung!")));
    EXPECT_TRUE(mb.calls()[1].prompt.startsWith(QStringLiteral("Der Überstromschutz der Kabel und Leitungen")));
    EXPECT_FALSE(ok(1));
    for (int32_t k : {kurz.ende, schwer.ende}) {
        EXPECT_EQ(status(k), k == schwer.ende ? 3 : -4) << k;
        double g = 0, sf = 0;
        bool valid = true;
        knoten(k)->Get_Spannungsfall(g, sf, valid);
        EXPECT_FALSE(valid) << k;
    }
    EXPECT_EQ(status(lang.ende), 4);
    EXPECT_DOUBLE_EQ(spannungsfall(lang.ende), 4.16);
    // The other checks stand on their own figures: the cable protection fails on the unprotected circuit
    // alone.
    EXPECT_FALSE(ok(3));
    EXPECT_TRUE(ok(4));
}

TEST_F(Spannungsfall, Versorgungspunkte)
{
    blnGewerbebau = false;
    nurPruefung({0, 1}); // a box without rating would fail the grading, which would hide the drop
    // An intermediate meter lets the path pass on to the box above it.
    const StrangIds hak = strang(knoten0, {HAK(63)});
    const StrangIds zwischen = strang(hak.ende, {Zaehler(1)});
    // A utility meter and a box in one branch: the meter decides.
    const StrangIds beide = strang(knoten0, {HAK(63), Zaehler(0)});
    // A box without rating: no limit.
    const StrangIds ohneNenn = strang(knoten0, {HAK(0)});
    const StrangIds darunter = strang(ohneNenn.ende, {}, Kabel{0.1, 0, 0.1, 0});
    // Behind a utility meter with no protective device at all: limit 0, drop 0, passes.
    const StrangIds ungeschuetzt = strang(knoten0, {Zaehler(0)}, Kabel{0.1, 0, 0.1, 0});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(grenzwert(zwischen.ende), 0.5);
    EXPECT_EQ(grenzwert(beide.ende), 3.0);
    EXPECT_EQ(status(ohneNenn.ende), 13);
    EXPECT_EQ(status(darunter.ende), 13);
    EXPECT_EQ(grenzwert(darunter.ende), -1.0);
    EXPECT_EQ(status(ungeschuetzt.ende), -2);
    EXPECT_EQ(spannungsfall(ungeschuetzt.ende), 0.0);
    EXPECT_TRUE(ok(1));
}

TEST_F(Spannungsfall, FehlgeschlagenePfadsucheWirdGemeldet)
{
    nurPruefung({0, 1, 2, 3});
    kaputterKnoten(knoten0, 500);
    // Checked after the broken node: would fail with 4.16 % against the 3 % behind a utility meter.
    const StrangIds danach = strang(knoten0, {Zaehler(0), LS(16)}, Kabel{0.3, 0, 0.3, 0}, L1);
    kaputt(500);

    kp::MsgBoxRecorder mb;
    EXPECT_FALSE(netz->Pruefung(&anzeige));
    ASSERT_FALSE(err.fake->reports.empty());
    EXPECT_EQ(err.fake->reports[0].proc, "HAK_or_Zaehler");
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, "Der Spannungsfall und der Überstromschutz der Leitungen konnten nicht für alle "
                                    "Knoten geprüft werden:\r\nder Weg von Knoten ohne Namen (ID 500) zur Einspeisung "
                                    "ist nicht bestimmbar.");
    EXPECT_EQ(mb.calls()[0].title, "KorvalPro");
    EXPECT_EQ(mb.calls()[0].style, kp::mb::Information);
    EXPECT_FALSE(ok(1));
    EXPECT_FALSE(ok(3));
    EXPECT_EQ(status(danach.ende), 0); // not reached
}

struct KabelFall {
    double Iz;
    double In;
    double laenge;
    int16_t status;
    bool ok;
};

class Leitungsschutz : public OhneAbschaltpruefung, public ::testing::WithParamInterface<KabelFall> {};

// Compared after rounding to whole amperes, halves to even: 24.5 A is 24 A.
TEST_P(Leitungsschutz, Wohnungsbau)
{
    const KabelFall& f = GetParam();
    blnGewerbebau = false;
    const StrangIds s = strang(knoten0, {Zaehler(0), LS(f.In)}, Kabel{0.01, 0, 0.01, 0, f.laenge, f.Iz});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(s.kabel), f.status);
    EXPECT_EQ(ok(3), f.ok);
}

INSTANTIATE_TEST_SUITE_P(Rundung, Leitungsschutz,
                         ::testing::Values(KabelFall{24.5, 25, 10, 6, false}, KabelFall{25.5, 26, 10, 0, true},
                                           KabelFall{16, 16, 10, 0, true}, KabelFall{0, 16, 10, 7, false},
                                           KabelFall{10, 16, 0, 6, false}));

// Commercial plan: a 20 A cable behind a 25 A breaker is enough for two 8 A consumers, not with a socket
// outlet below.
TEST_F(Spannungsfall, GewerbebauLeitungReichtFuerDieVerbraucher)
{
    const double P8 = 8.0 * 400.0 / std::sqrt(3.0);
    const StrangIds ohne = strang(knoten0, {LS(25)}, Kabel{0.01, 0, 0.01, 0, 10, 20});
    last(ohne.ende, P8);
    last(ohne.ende, P8);
    const StrangIds mit = strang(knoten0, {LS(25)}, Kabel{0.01, 0, 0.01, 0, 10, 20});
    last(mit.ende, P8);
    const StrangIds unten = strang(mit.ende, {}, Kabel{0.01, 0, 0.01, 0});
    last(unten.ende, 100.0, L1, true);
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(ohne.kabel), -5);
    EXPECT_EQ(status(mit.kabel), 6);
    EXPECT_FALSE(ok(3));
}

// A cable whose check fails with an error does not count as protected.
class KaputteLeitung : public clsLeitung {
public:
    void setStatus(int16_t s) override
    {
        if (s != 0)
            kp::raise(kp::err::InvalidCall, QStringLiteral("Test"));
        clsLeitung::setStatus(s);
    }
};

TEST_F(Spannungsfall, FehlerImLeitungsschutzIstNichtBestanden)
{
    blnGewerbebau = false;
    const StrangIds s = strang(knoten0, {Zaehler(0), LS(16)});
    ASSERT_EQ(fuegeEin<KaputteLeitung>(*netz, 600), 600);
    auto k = objektAls<clsLeitung>(obj(600));
    k->Set_Leitungtyp(QStringLiteral("NYM-J"), 2.5, 10.0, 1); // no permitted current: status 7, which fails here
    std::vector<int32_t> alngSlots;
    obj(s.zweig)->Get_ZweigObjects(alngSlots);
    alngSlots.push_back(600);
    obj(s.zweig)->Set_ZweigObjects(alngSlots);

    EXPECT_TRUE(netz->Pruefung(&anzeige)); // the run went through; the cable check did not pass
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].proc, "PruefeUeberstromschutzLeitung");
    EXPECT_FALSE(ok(3));
}

// 3 units of 5.8 A on a 16 A node need 17.4 A: too much; 3 x 5.3 A = 15.9 A is enough.
TEST_F(Spannungsfall, VersorgungDerVerbraucher)
{
    const double Un0 = 400.0 / std::sqrt(3.0);
    const int32_t amErsten = last(knoten0, 1000.0);
    const StrangIds s = strang(knoten0, {LS(16)});
    const int32_t zuviel = last(s.ende, 5.8 * Un0, L1, false, 3);
    const int32_t genug = last(s.ende, 5.3 * Un0, L1, false, 3);
    const int32_t aus = last(s.ende, 50.0 * Un0, L1);
    objektAls<clsVerbraucher>(obj(aus))->Set_An(false);
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(amErsten), 0);
    EXPECT_EQ(status(zuviel), 8);
    EXPECT_EQ(status(genug), -2);
    EXPECT_EQ(status(aus), 0); // switched off in a commercial plan: not judged
    EXPECT_FALSE(ok(4));

    blnGewerbebau = false;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(aus), 8);
}

// Compared after rounding to one decimal: 16.04 A is 16.0 A and fits a 16 A node; 16.06 A is 16.1 A.
TEST_F(Spannungsfall, VersorgungGerundetAufEineNachkommastelle)
{
    const double Un0 = 400.0 / std::sqrt(3.0);
    const StrangIds s = strang(knoten0, {LS(16)});
    const int32_t knapp = last(s.ende, 16.04 * Un0);
    const int32_t zuviel = last(s.ende, 16.06 * Un0);
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(knapp), -2);
    EXPECT_EQ(status(zuviel), 8);
}

TEST_F(Spannungsfall, NichtBestimmbarerBemessungsstromIstNichtBestanden)
{
    const StrangIds s = strang(knoten0, {LS(16)});
    const int32_t v = last(s.ende, 1000.0);
    objektAls<clsVerbraucher>(obj(v))->Set_Cos(1.5);
    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].title, "clsVerbraucher Bemessungsstrom");
    EXPECT_EQ(status(v), -4);
    EXPECT_FALSE(ok(4));
}

} // namespace
