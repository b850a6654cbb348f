// A calculation works on the plan that starts it: another plan set as the editor's plan, or none at all,
// changes nothing; and the engine keeps no element of the plan alive after its run.
#include "SpgFall/testsupport/RechenPlan.h"

#include <cmath>

namespace {

// Plan B (Ub 500 V) calculated while the editor's plan is A (Ub 400 V, TN) or there is none.
class EigenerPlan : public PlanTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        netz->setUb(500.0);
        andererPlan = std::make_shared<clsNetz>();
        ASSERT_TRUE(andererPlan->Create());
        andererPlan->setUb(400.0);
        oNetzGlobal = GetParam() ? andererPlan : nullptr;
    }
    std::shared_ptr<clsNetz> andererPlan;
};

TEST_P(EigenerPlan, SpannungAusDemEigenenPlan)
{
    kp::MsgBoxRecorder meldungen;
    ASSERT_TRUE(netz->Berechnung());
    // Phase voltage 500 V / sqrt(3) = 288.675 V at the first node, unloaded.
    const udtKomplex u = U(knoten0, 1);
    EXPECT_NEAR(std::hypot(u.Re, u.Im), 288.675, 0.005);
    EXPECT_TRUE(meldungen.calls().empty());
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_P(EigenerPlan, BelasteterZweigMitDerEigenenSpannung)
{
    // A 10 Ohm resistor between L1 and N (rated at B's Un0 = 288.675 V) behind a cable of 1 Ohm per
    // conductor, out and back: I = 288.675 V / 12 Ohm = 24.056 A.
    netz->setUn(500.0);
    const ZweigIds z = zweig(knoten0, 1.0, 0.0, L1);
    const int32_t v = verbraucher(z.ende, 288.675 * 288.675 / 10.0, L1, false);
    kp::MsgBoxRecorder meldungen;
    ASSERT_TRUE(netz->Berechnung());
    const udtKomplex i = I(v, 1);
    EXPECT_NEAR(std::hypot(i.Re, i.Im), 288.675 / 12.0, 0.01);
}

// The conductor rule follows B's own network system: a PEN branch is wrong in TT even when A is TN.
TEST_P(EigenerPlan, NetzsystemAusDemEigenenPlan)
{
    netz->Set_Kurzschluss(QStringLiteral("TT"), 500, 400, 630, 6, 6.3, 4);
    zweig(knoten0, 0.1, 0.0, L123, pen::PEN);
    kp::MsgBoxRecorder meldungen;
    EXPECT_FALSE(netz->Berechnung());
    EXPECT_TRUE(netz->LetzterLauf().leiter.FehlerSchutzleiter);
    EXPECT_TRUE(err.fake->reports.empty());
}

// The check run reads the limits of its own plan too: without the editor's plan it goes through.
TEST_P(EigenerPlan, PruefungOhneFremdenPlan)
{
    const ZweigIds z = zweig(knoten0, 0.01, 0.0, L123);
    verbraucher(z.ende, 1000.0, L123, true);
    netz->Pruefpunkte()[5].blnGewaehlt = false; // needs the device component
    kp::MsgBoxRecorder meldungen;
    netz->Pruefung();
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_TRUE(netz->Pruefpunkte()[0].blnGeprueft);
    EXPECT_TRUE(netz->Pruefpunkte()[0].blnOk);
}

INSTANTIATE_TEST_SUITE_P(ZweiPlaene, EigenerPlan, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "AnderePlanGesetzt" : "KeinPlanGesetzt"; });

using Freigabe = PlanTest;

// A consumer deleted after a calculation is freed: neither the engine nor the plan's arrays hold it.
TEST_F(Freigabe, GeloeschterVerbraucherNachBerechnung)
{
    const ZweigIds z = zweig(knoten0, 0.1, 0.0, L123);
    const int32_t v = verbraucher(z.ende, 1000.0, L123, true);
    kp::MsgBoxRecorder meldungen;
    ASSERT_TRUE(netz->Berechnung());
    std::weak_ptr<INetzObjekt> weg = obj(v).shared();
    ASSERT_EQ(netz->DelObject(v), 0);
    EXPECT_TRUE(weg.expired());
}

TEST_F(Freigabe, GeloeschterZweigNachPruefung)
{
    const ZweigIds z = zweig(knoten0, 0.1, 0.0, L123);
    verbraucher(z.ende, 1000.0, L123, true);
    netz->Pruefpunkte()[5].blnGewaehlt = false;
    kp::MsgBoxRecorder meldungen;
    netz->Pruefung();
    std::weak_ptr<INetzObjekt> zweigWeg = obj(z.zweig).shared();
    std::weak_ptr<INetzObjekt> knotenWeg = obj(z.ende).shared();
    ASSERT_EQ(netz->DelObject(z.zweig), 0);
    EXPECT_TRUE(zweigWeg.expired());
    EXPECT_TRUE(knotenWeg.expired());
}

} // namespace
