// A consumer whose current cannot be computed fails the calculation with a message that names it; the
// fault is reported once per run, whatever the user answers.
#include "SpgFall/testsupport/RechenPlan.h"
#include "platform/core/ErrTrap.h"

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct Fehlwert {
    const char* name;
    double p, q, cos, un;
};

class Verbraucherfehler : public PlanTest, public ::testing::WithParamInterface<Fehlwert> {
protected:
    int32_t baue(bool konstLeistung)
    {
        const Fehlwert& f = GetParam();
        netz->setUn(f.un);
        const ZweigIds z = zweig(knoten0, 0.05, 0.0, L123);
        verbraucher(z.ende, 1000.0, L123, true, 0.9); // a sound one before it
        const int32_t id = verbraucher(z.ende, f.p, L123, konstLeistung, f.cos);
        obj(id)->setName(QStringLiteral("Pumpe"));
        objektAls<clsVerbraucher>(obj(id))->Set_QNenn(f.q);
        return id;
    }
};

TEST_P(Verbraucherfehler, BerechnungScheitertMitDemNamen)
{
    // Un only matters to the impedance model; the figures matter to both.
    const bool konst = std::isfinite(GetParam().un) && GetParam().un > 0.0;
    baue(konst);
    kp::MsgBoxRecorder meldungen;
    EXPECT_FALSE(netz->Berechnung());
    ASSERT_EQ(meldungen.calls().size(), 1u);
    EXPECT_TRUE(meldungen.calls()[0].prompt.contains(QStringLiteral("„Pumpe“")))
        << meldungen.calls()[0].prompt.toStdString();
    // The consumer's own trap reported the fault once; the run ended at the first sweep.
    EXPECT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, 0);
}

INSTANTIATE_TEST_SUITE_P(
    NichtBerechenbar, Verbraucherfehler,
    // The consumer's setters refuse values that are not finite, so what still reaches the model is a nominal
    // voltage of the plan that is 0 or not a finite number.
    ::testing::Values(Fehlwert{"UnNull", 1000.0, 0.0, 0.9, 0.0},
                      Fehlwert{"UnNaN", 1000.0, 0.0, 0.9, NaN}, Fehlwert{"UnUnendlich", 1000.0, 0.0, 0.9, Inf}),
    [](const auto& info) { return std::string(info.param.name); });

// However the user answers the fault, it is reported once and the calculation ends.
TEST_F(PlanTest, VerbraucherfehlerMitJederAntwortEinmalGemeldet)
{
    for (const short antwort : {short(1), short(2)}) {
        SCOPED_TRACE(antwort);
        err.fake->reports.clear();
        err.fake->fallback = antwort;
        const ZweigIds z = zweig(knoten0, 0.05, 0.0, L123);
        netz->setUn(0.0);
        verbraucher(z.ende, 1000.0, L123, false, 0.9);
        kp::MsgBoxRecorder meldungen;
        EXPECT_FALSE(netz->Berechnung());
        EXPECT_EQ(err.fake->reports.size(), 1u);
        EXPECT_EQ(meldungen.calls().size(), 1u);
        netz->DelObject(z.zweig);
    }
}

} // namespace

namespace {

// A consumer whose current model overflows from its second computation on, reported through its own trap
// as the real model does.
class UeberlaufVerbraucher : public SkriptVerbraucher {
public:
    bool Berechne_Strom() override
    {
        kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("clsVerbraucher"), QStringLiteral("Berechne_Stom"));
        bool blnFertig = false;
        trap.step([&] {
            ++aufrufe;
            if (aufrufe >= 2)
                kp::raise(kp::err::Overflow, QStringLiteral("clsVerbraucher"));
            I = KomplexLeiter{};
            I[1] = {10.0, 0.0};
            blnFertig = true;
        });
        return blnFertig;
    }
};

// Whatever the answer to the overflow, the run ends at it with the fault reported once (the sweeps used to
// go on and report it again in every sweep).
TEST_F(PlanTest, UeberlaufImStrommodellEndetDieBerechnung)
{
    for (const short antwort : {short(1), short(2)}) {
        SCOPED_TRACE(antwort);
        err.fake->reports.clear();
        err.fake->fallback = antwort;
        const ZweigIds z = zweig(knoten0, 0.1, 0.0, L123);
        const int32_t id = 90 + antwort;
        ASSERT_EQ(fuegeEin<UeberlaufVerbraucher>(*netz, id), id);
        ASSERT_TRUE(netz->Connect(z.ende, id, freierAbgang(z.ende)));
        obj(id)->Set_Verschaltung(pen::N_PE, L1, 1);
        kp::MsgBoxRecorder meldungen;
        EXPECT_FALSE(netz->Berechnung());
        EXPECT_EQ(err.fake->reports.size(), 1u);
        ASSERT_EQ(meldungen.calls().size(), 1u);
        EXPECT_TRUE(meldungen.calls()[0].prompt.contains(QStringLiteral("(ID %1)").arg(id)));
        EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, 1);
        netz->DelObject(z.zweig);
    }
}

// A plan that cannot carry its load ends in the one no-convergence message.
TEST_F(PlanTest, DivergierenderPlanEineMeldung)
{
    const ZweigIds z = zweig(knoten0, 5.0, 0.0, L123);
    for (int i = 0; i < 4; ++i)
        verbraucher(z.ende, 5e6, L123, true, 0.9);
    kp::MsgBoxRecorder meldungen;
    EXPECT_FALSE(netz->Berechnung());
    ASSERT_EQ(meldungen.calls().size(), 1u);
    EXPECT_TRUE(meldungen.calls()[0].prompt.startsWith(QStringLiteral("Keine Konvergenz")));
    EXPECT_TRUE(err.fake->reports.empty());
}

// A constant-power load the network cannot carry, whose own values are sound: 1e100 W on L1 behind a
// 0.1 ohm cable. First sweep at 230.94 V: I = S / U = 4.33e97 A, so L1 falls to 230.94 - 0.1 x 4.33e97 =
// -4.33e96 V (and N rises by as much with the return current): the load's voltage is 4.33e96 to 8.66e96 V,
// its square (at most 7.5e193) still a finite number, so no voltage overflows. Second sweep: the current
// conj(S) / conj(U)^2 x conj(U) needs |U|^4 >= (4.33e96)^4 = 3.5e386, beyond the double range (1.8e308):
// the load's current overflows while every voltage is finite. That is the load flow diverging: the one
// no-convergence message, no error report and no message that blames the consumer.
TEST_F(PlanTest, UeberlaufDesLaststromsInDenDurchlaeufenIstKeineKonvergenz)
{
    const ZweigIds z = zweig(knoten0, 0.1, 0.0, L123);
    const int32_t id = verbraucher(z.ende, 1e100, L1, true);
    obj(id)->setName(QStringLiteral("Pumpe"));
    kp::MsgBoxRecorder meldungen;
    EXPECT_FALSE(netz->Berechnung());
    ASSERT_EQ(meldungen.calls().size(), 1u);
    EXPECT_TRUE(meldungen.calls()[0].prompt.startsWith(QStringLiteral("Keine Konvergenz der Lastflussrechnung!")))
        << meldungen.calls()[0].prompt.toStdString();
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, 1);
}

} // namespace
