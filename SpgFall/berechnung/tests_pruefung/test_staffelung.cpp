// Grading of the protective devices: passing chains, a device rated below the one after it, the walk of
// every branch that marks its own first device, branches without devices, devices without a rating,
// residual-current devices that take no part, and a deselected grading that still marks and stores limits.
#include "SpgFall/testsupport/PruefPlan.h"

namespace {

// The disconnection check is not these tests' subject: their devices have no curves, which would leave
// every node not computable there.
class Staffelung : public PruefTest {
protected:
    void SetUp() override
    {
        PruefTest::SetUp();
        nurPruefung({0, 1, 2, 3, 4});
    }
};

TEST_F(Staffelung, RichtigGestaffeltUndStrombegrenzungen)
{
    const StrangIds hak = strang(knoten0, {HAK(63)});
    const StrangIds sich = strang(hak.ende, {Sich(35)});
    const StrangIds ls = strang(sich.ende, {LS(16)});
    const StrangIds doppelt = strang(sich.ende, {LS(16), LS(16)});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_TRUE(ok(2));
    EXPECT_EQ(strombegrenzung(hak.ende), 63.0);
    EXPECT_EQ(strombegrenzung(sich.ende), 35.0);
    EXPECT_EQ(strombegrenzung(ls.ende), 16.0);
    EXPECT_EQ(strombegrenzung(doppelt.ende), 16.0);
    for (const StrangIds* s : {&hak, &sich, &ls, &doppelt})
        for (int32_t g : s->geraete)
            EXPECT_EQ(status(g), 0);
}

TEST_F(Staffelung, SicherungUnterKleineremLeitungsschutzschalter)
{
    const StrangIds oben = strang(knoten0, {LS(25)});
    const StrangIds unten = strang(oben.ende, {Sich(35)});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(unten.geraete[0]), 5);
    EXPECT_EQ(status(oben.geraete[0]), 0);
    EXPECT_FALSE(ok(2));
    EXPECT_EQ(strombegrenzung(unten.ende), 35.0);
    EXPECT_EQ(strombegrenzung(oben.ende), 25.0);
}

// A 63 A fuse below a 50 A fuse with three final branches: every walk through the wrong pair marks its own
// first device.
TEST_F(Staffelung, JederWegMarkiertSeinErstesGeraet)
{
    const StrangIds oben = strang(knoten0, {Sich(50)});
    const StrangIds mitte = strang(oben.ende, {Sich(63)});
    std::vector<StrangIds> ende;
    for (int i = 0; i < 3; ++i)
        ende.push_back(strang(mitte.ende, {LS(16)}));
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_FALSE(ok(2));
    EXPECT_EQ(status(mitte.geraete[0]), 5);
    EXPECT_EQ(status(oben.geraete[0]), 0);
    for (const StrangIds& e : ende) {
        EXPECT_EQ(status(e.geraete[0]), 5);
        EXPECT_EQ(strombegrenzung(e.ende), 16.0);
    }
}

TEST_F(Staffelung, SonderfaelleDerBemessungsstroeme)
{
    // Nothing protects this branch: limit 0, nothing marked.
    const StrangIds ohne = strang(knoten0, {}, Kabel{0.1, 0, 0.1, 0});
    // A device without rating does not start the walk: the 25 A device above it does.
    const StrangIds oben = strang(knoten0, {Sich(25)});
    const StrangIds null = strang(oben.ende, {LS(0)});
    // A residual-current device is not compared: 40 A below 25 A passes.
    const StrangIds fi = strang(oben.ende, {FI(40)});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_TRUE(ok(2));
    EXPECT_EQ(strombegrenzung(ohne.ende), 0.0);
    EXPECT_EQ(strombegrenzung(null.ende), 25.0);
    EXPECT_EQ(strombegrenzung(fi.ende), 25.0);
    EXPECT_EQ(status(null.geraete[0]), 0);
    EXPECT_EQ(status(fi.geraete[0]), 0);
}

TEST_F(Staffelung, AbgewaehltWirdTrotzdemGeprueft)
{
    nurPruefung({0, 1});
    const StrangIds oben = strang(knoten0, {HAK(63), LS(25)});
    const StrangIds unten = strang(oben.ende, {Sich(35)}, Kabel{0.01, 0, 0.01, 0});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(unten.geraete[0]), 5);
    EXPECT_EQ(strombegrenzung(unten.ende), 35.0);
    EXPECT_TRUE(imDialog[2].blnGeprueft);
    EXPECT_FALSE(imDialog[2].blnOk);
    // Not selected, so the voltage drop is judged all the same.
    EXPECT_TRUE(imDialog[1].blnGewaehlt);
    EXPECT_NE(grenzwert(unten.ende), -1.0);
}

// A walk that fails with an error: the grading does not pass, and the checks that rest on its current
// limits are not performed.
TEST_F(Staffelung, FehlerImWegLaesstDieAbhaengigenPruefungenAus)
{
    nurPruefung({0, 1, 3, 4});
    kaputterKnoten(knoten0, 500);
    const StrangIds unten = strang(500, {LS(16)}, Kabel{0.1, 0, 0.1, 0});
    last(unten.ende, 100.0);
    kaputt(500);
    EXPECT_FALSE(netz->Pruefung(&anzeige));
    ASSERT_FALSE(err.fake->reports.empty());
    EXPECT_EQ(err.fake->reports[0].proc, "Selektivitaet_Rekursion");
    EXPECT_FALSE(imDialog[2].blnOk);
    for (int i : {1, 3, 4}) {
        EXPECT_TRUE(imDialog[static_cast<size_t>(i)].blnGewaehlt) << i;
        EXPECT_FALSE(imDialog[static_cast<size_t>(i)].blnGeprueft) << i;
    }
    EXPECT_EQ(strombegrenzung(unten.ende), 0.0);
}

} // namespace
