// Load flow: flat start, single-phase load with neutral shift under both consumer models, a branch that
// lacks conductors, the convergence rule and its limits, divergence and failures inside a sweep.
// Expected figures come from an analytic solution (Python, cmath) of the same circuits, not from the
// sweep algorithm.
#include "SpgFall/testsupport/RechenPlan.h"

#include "platform/core/RuntimeError.h"

#include <cmath>

namespace {

const QString keineKonvergenz = QStringLiteral(
    "Keine Konvergenz der Lastflussrechnung!\r\nÜberprüfen Sie die Leitungen/Kabel und die Belastung des Netztes.");

void erwarteNahe(const udtKomplex& ist, double re, double im, double tol, const char* was)
{
    EXPECT_NEAR(ist.Re, re, tol) << was;
    EXPECT_NEAR(ist.Im, im, tol) << was;
}

using Lastfluss = PlanTest;

TEST_F(Lastfluss, NeuerPlanStehtNachEinemDurchlaufAufDerEinspeisespannung)
{
    ASSERT_TRUE(netz->Berechnung());
    EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, 1);
    // Angles with pi = 3.141592654: L2 at 240, L3 at 120 degrees. With the full pi the figures would
    // differ by about 1e-7 V.
    erwarteNahe(U(knoten0, 0), 0.0, 0.0, 0.0, "N");
    erwarteNahe(U(knoten0, 1), 230.94010767585033, 0.0, 1e-11, "L1");
    erwarteNahe(U(knoten0, 2), -115.47005372853667, -200.00000006315548, 1e-11, "L2");
    erwarteNahe(U(knoten0, 3), -115.4700538926194, 199.99999996842226, 1e-11, "L3");
    for (int16_t l = 0; l < 4; ++l)
        erwarteNahe(I(knoten0, l), 0.0, 0.0, 0.0, "I");
    EXPECT_TRUE(err.fake->reports.empty());
}

struct EinphasigFall {
    const char* name;
    bool konstLeistung;
    double I1Re, I1Im;
    double U0Re, U0Im, U1Re, U1Im;
};

class EinphasigHinterDrehstromzweig : public PlanTest, public ::testing::WithParamInterface<EinphasigFall> {};

// 2300 W on L1 behind a three-phase branch of 0.2 + j0.1 ohm per conductor: the neutral carries the
// return current, so the node's neutral potential shifts and L2, L3 keep the supply voltages.
TEST_P(EinphasigHinterDrehstromzweig, NullleiterVerschiebungUndStroeme)
{
    const EinphasigFall& f = GetParam();
    const ZweigIds z = zweig(knoten0, 0.2, 0.1);
    const int32_t v = verbraucher(z.ende, 2300.0, L1, f.konstLeistung);

    ASSERT_TRUE(netz->Berechnung());
    EXPECT_TRUE(err.fake->reports.empty());

    // Voltages are within a small part of the 0.001 V convergence bound. Node and branch currents are those
    // of the last sweep, computed from the voltages at its start, so they lag by up to 0.001 V over the
    // load impedance; the consumer's current is recomputed from the written voltages.
    const double tolU = 1e-4, tolI = 2e-4, tolIV = 1e-5;
    erwarteNahe(U(z.ende, 0), f.U0Re, f.U0Im, tolU, "U_N am Knoten");
    erwarteNahe(U(z.ende, 1), f.U1Re, f.U1Im, tolU, "U_L1 am Knoten");
    erwarteNahe(U(z.ende, 2), -115.470053728537, -200.000000063155, tolU, "U_L2 am Knoten");
    erwarteNahe(U(z.ende, 3), -115.470053892619, 199.999999968422, tolU, "U_L3 am Knoten");
    // The node's current is that of its branch, the supply node's the supply current.
    erwarteNahe(I(z.ende, 1), f.I1Re, f.I1Im, tolI, "I_L1 Knoten");
    erwarteNahe(I(z.ende, 0), -f.I1Re, -f.I1Im, tolI, "I_N Knoten");
    erwarteNahe(I(z.ende, 2), 0.0, 0.0, tolI, "I_L2 Knoten");
    erwarteNahe(I(knoten0, 1), f.I1Re, f.I1Im, tolI, "I_L1 Einspeisung");
    erwarteNahe(I(knoten0, 0), -f.I1Re, -f.I1Im, tolI, "I_N Einspeisung");
    // The consumer gets 0 V on the conductors it does not use, and its current from the written voltages.
    erwarteNahe(U(v, 1), f.U1Re, f.U1Im, tolU, "U_L1 Verbraucher");
    erwarteNahe(U(v, 0), f.U0Re, f.U0Im, tolU, "U_N Verbraucher");
    erwarteNahe(U(v, 2), 0.0, 0.0, 0.0, "U_L2 Verbraucher");
    erwarteNahe(U(v, 3), 0.0, 0.0, 0.0, "U_L3 Verbraucher");
    erwarteNahe(I(v, 1), f.I1Re, f.I1Im, tolIV, "I_L1 Verbraucher");
}

INSTANTIATE_TEST_SUITE_P(
    Modelle, EinphasigHinterDrehstromzweig,
    ::testing::Values(
        EinphasigFall{"KonstanteImpedanz", false, 9.789703839595, -0.083004370230, 1.966241204942, 0.962369509913,
                      228.973866470908, -0.962369509913},
        EinphasigFall{"KonstanteLeistung", true, 10.137299800953, -0.089003828716, 2.036360343062, 0.995929214352,
                      228.903747332788, -0.995929214352}),
    [](const auto& info) { return std::string(info.param.name); });

// 9 kW at cos 0.8, three-phase star, constant power, behind 0.3 + j0.1 ohm: every phase drops alike and
// the neutral stays at the star point.
TEST_F(Lastfluss, SymmetrischeDrehstromlast)
{
    const ZweigIds z = zweig(knoten0, 0.3, 0.1);
    verbraucher(z.ende, 9000.0, L123, true, 0.8);
    ASSERT_TRUE(netz->Berechnung());
    erwarteNahe(U(z.ende, 1), 225.949448362802, 1.623797632096, 1e-4, "L1");
    erwarteNahe(U(z.ende, 2), -111.568474073932, -196.489861130336, 1e-4, "L2");
    erwarteNahe(I(z.ende, 1), 13.348180307050, -9.862052209336, 2e-4, "I_L1");
    // Not exactly 0: with pi at ten digits the three supply phases do not quite add up to zero.
    erwarteNahe(U(z.ende, 0), 0.0, 0.0, 1e-6, "N");
    erwarteNahe(I(z.ende, 0), 0.0, 0.0, 1e-6, "I_N");
}

TEST_F(Lastfluss, ZweigOhneAussenleiterLegtSieAufNullleiterpotenzial)
{
    const ZweigIds z = zweig(knoten0, 0.5, 0.0, L1);
    // Without load, L2 and L3 fall to the neutral potential in the first sweep; the second finds no change.
    ASSERT_TRUE(netz->Berechnung());
    EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, 2);
    erwarteNahe(U(z.ende, 2), 0.0, 0.0, 0.0, "L2 ohne Last");
    erwarteNahe(U(z.ende, 3), 0.0, 0.0, 0.0, "L3 ohne Last");
    erwarteNahe(U(z.ende, 1), 230.94010767585033, 0.0, 1e-11, "L1 ohne Last");

    // 1000 W on L1: the neutral shifts by Z x I, and L2, L3 follow it.
    const int32_t v = verbraucher(z.ende, 1000.0, L1, false);
    ASSERT_TRUE(netz->Berechnung());
    erwarteNahe(U(z.ende, 0), 2.125215714808, 0.0, 1e-4, "N");
    erwarteNahe(U(z.ende, 1), 228.814891961042, 0.0, 1e-4, "L1");
    erwarteNahe(U(z.ende, 2), 2.125215714808, 0.0, 1e-4, "L2");
    erwarteNahe(U(z.ende, 3), 2.125215714808, 0.0, 1e-4, "L3");
    erwarteNahe(I(z.ende, 1), 4.250431429617, 0.0, 2e-4, "I_L1 Knoten");
    erwarteNahe(I(v, 1), 4.250431429617, 0.0, 1e-5, "I_L1 Verbraucher");
    erwarteNahe(U(v, 2), 0.0, 0.0, 0.0, "U_L2 Verbraucher");
}

// Too much constant power for the cable (at most 667 W fit through 2 x 10 ohm): the sweeps oscillate
// until the limit. The nodes keep the results of the last successful run.
TEST_F(Lastfluss, OhneKonvergenzBleibenDieKnotenergebnisseStehen)
{
    const ZweigIds z = zweig(knoten0, 10.0, 0.0);
    const int32_t v = verbraucher(z.ende, 100.0, L1, true);
    ASSERT_TRUE(netz->Berechnung());
    const udtKomplex vorher = U(z.ende, 1);

    objektAls<clsVerbraucher>(obj(v))->Set_PNenn(2300.0);
    kp::MsgBoxRecorder boxen;
    EXPECT_FALSE(netz->Berechnung());
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt, keineKonvergenz);
    EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("KorvalPro"));
    EXPECT_EQ(boxen.calls()[0].style, kp::mb::Information);
    EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, 1001);
    EXPECT_EQ(U(z.ende, 1).Re, vorher.Re);
    EXPECT_EQ(U(z.ende, 1).Im, vorher.Im);
}

class Konvergenzgrenze : public PlanTest, public ::testing::WithParamInterface<int> {};

// The current alternates between 0 and 1 A until sweep N - 1 and then stays: the change first falls below
// 0.001 V in sweep N. Sweep 999 still counts as converged, sweep 1000 no longer.
TEST_P(Konvergenzgrenze, RuheImDurchlaufN)
{
    const int N = GetParam();
    const ZweigIds z = zweig(knoten0, 1.0, 0.0);
    auto v = skriptVerbraucher(*netz, 100, z.ende, 1);
    v->strom = [N](int call, const KomplexLeiter&) {
        KomplexLeiter i{};
        const int s = call < N ? call : N - 1;
        i[1] = {static_cast<double>(s % 2), 0.0};
        return i;
    };
    kp::MsgBoxRecorder boxen;
    const bool ok = netz->Berechnung();
    EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, N);
    if (N < 1000) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(boxen.calls().empty());
        EXPECT_NE(U(z.ende, 1).Re, 0.0);
    } else {
        EXPECT_FALSE(ok);
        ASSERT_EQ(boxen.calls().size(), 1u);
        EXPECT_EQ(boxen.calls()[0].prompt, keineKonvergenz);
        EXPECT_EQ(U(z.ende, 1).Re, 0.0); // never written
    }
}

INSTANTIATE_TEST_SUITE_P(Durchlaeufe, Konvergenzgrenze, ::testing::Values(3, 999, 1000));

// A change of exactly 0.001 V (the neutral of the end node goes from 0 to 0.001 V through 1 ohm at
// -1 mA) does not end the iteration; the next sweep, without change, does.
TEST_F(Lastfluss, AenderungVonGenauEinemTausendstelVoltIstNichtKonvergiert)
{
    const ZweigIds z = zweig(knoten0, 1.0, 0.0);
    auto v = skriptVerbraucher(*netz, 100, z.ende, 1);
    v->strom = [](int, const KomplexLeiter&) {
        KomplexLeiter i{};
        i[0] = {-0.001, 0.0};
        return i;
    };
    ASSERT_TRUE(netz->Berechnung());
    EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, 2);
    EXPECT_EQ(U(z.ende, 0).Re, 0.001);
}

// A current so large that the voltage drop overflows: the run ends in the no-convergence message and no
// infinity reaches a node.
TEST_F(Lastfluss, UeberlaufEndetInKeineKonvergenz)
{
    const ZweigIds z = zweig(knoten0, 10.0, 0.0);
    auto v = skriptVerbraucher(*netz, 100, z.ende, 1);
    v->strom = [](int, const KomplexLeiter&) {
        KomplexLeiter i{};
        i[1] = {1e308, 0.0};
        i[0] = {-1e308, 0.0};
        return i;
    };
    obj(z.ende)->Set_U(1, 1.0, 2.0);
    kp::MsgBoxRecorder boxen;
    EXPECT_FALSE(netz->Berechnung());
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt, keineKonvergenz);
    EXPECT_TRUE(err.fake->reports.empty());
    for (int16_t l = 0; l < 4; ++l) {
        EXPECT_TRUE(std::isfinite(U(z.ende, l).Re) && std::isfinite(U(z.ende, l).Im));
        EXPECT_TRUE(std::isfinite(I(z.ende, l).Re) && std::isfinite(I(knoten0, l).Re));
    }
    EXPECT_EQ(U(z.ende, 1).Re, 1.0);
}

class FehlerImVerbraucher : public PlanTest, public ::testing::WithParamInterface<short> {};

// A consumer that fails is reported once under KnotenLaststroeme; whatever the answer, the run stops
// without results: a sweep without that consumer's current would give wrong figures.
TEST_P(FehlerImVerbraucher, WirdGemeldetUndNichtsWirdGeschrieben)
{
    const ZweigIds z = zweig(knoten0, 0.1, 0.0);
    auto v = skriptVerbraucher(*netz, 100, z.ende, 1);
    v->strom = [](int, const KomplexLeiter&) -> KomplexLeiter { kp::raise(kp::err::InvalidCall); };
    err.fake->answers.push_back(GetParam());
    EXPECT_FALSE(netz->Berechnung());
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].modul, QStringLiteral("modZkCalc"));
    EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("KnotenLaststroeme"));
    EXPECT_EQ(err.fake->reports[0].number, kp::err::InvalidCall);
    EXPECT_EQ(U(z.ende, 1).Re, 0.0);
    EXPECT_EQ(U(knoten0, 1).Re, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Antworten, FehlerImVerbraucher, ::testing::Values(short(1), short(2)));

// Two branches on one node are summed in outlet order with the node's own consumers; a branch whose
// output is free carries nothing and does not lead back into node 0.
TEST_F(Lastfluss, ZweigeUndVerbraucherEinesKnotensWerdenSummiert)
{
    const ZweigIds a = zweig(knoten0, 0.1, 0.0);
    const ZweigIds b = zweig(knoten0, 0.1, 0.0);
    zweig(knoten0, 0.1, 0.0, L123, pen::N_PE, false); // output free
    auto va = skriptVerbraucher(*netz, 100, a.ende, 1);
    auto vb = skriptVerbraucher(*netz, 101, b.ende, 1);
    auto v0 = skriptVerbraucher(*netz, 102, knoten0, freierAbgang(knoten0));
    va->strom = [](int, const KomplexLeiter&) { return KomplexLeiter{{{-1, 0}, {1, 0}, {0, 0}, {0, 0}}}; };
    vb->strom = [](int, const KomplexLeiter&) { return KomplexLeiter{{{-2, 0}, {0, 0}, {2, 0}, {0, 0}}}; };
    v0->strom = [](int, const KomplexLeiter&) { return KomplexLeiter{{{-4, 0}, {0, 0}, {0, 0}, {4, 0}}}; };
    ASSERT_TRUE(netz->Berechnung());
    erwarteNahe(I(knoten0, 0), -7.0, 0.0, 0.0, "N");
    erwarteNahe(I(knoten0, 1), 1.0, 0.0, 0.0, "L1");
    erwarteNahe(I(knoten0, 2), 2.0, 0.0, 0.0, "L2");
    erwarteNahe(I(knoten0, 3), 4.0, 0.0, 0.0, "L3");
    erwarteNahe(I(b.ende, 2), 2.0, 0.0, 0.0, "Zweig b L2");
    erwarteNahe(U(b.ende, 2), -115.47005372853667 - 0.2, -200.00000006315548, 1e-9, "U L2 hinter b");
}

TEST_F(Lastfluss, PlanOhneKnotenMeldetDassNichtsZuBerechnenIst)
{
    netz->DeleteAll();
    kp::MsgBoxRecorder boxen;
    EXPECT_FALSE(netz->Berechnung());
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_TRUE(boxen.calls()[0].prompt.startsWith(QStringLiteral("Der Anlagenplan hat keinen Verteiler")));
}

} // namespace
