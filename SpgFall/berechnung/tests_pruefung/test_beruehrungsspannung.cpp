// The TT touch-voltage check with the curves of the delivered device database: a breaker counts with the
// current at which it trips within 5 s, never with its rating; a device without a curve leaves its node
// not computable, with a message that names it; and the protective conductor of the installation, from the
// node up to the house connection, adds its resistance to the earth electrode's.
#include "GeraeteTest.h"

#include "platform/core/MsgBox.h"

namespace {

class Beruehrungsspannung : public GeraeteTest {
protected:
    void SetUp() override
    {
        GeraeteTest::SetUp();
        nurPruefung({0, 5});
    }
    void tt(double RA) { netz->Set_Kurzschluss(QStringLiteral("TT"), 500, 400, 630, 6, 6.3, RA); }
    double Ia(int32_t k) const { return knoten(k)->Ausloesestrom_min(); }
};

// A B6 breaker at RA 4 ohm, no cable. It trips within 5 s only at its instantaneous release, 5 x 6 A = 30 A
// (IEC 60898-1): 4 ohm x 30 A = 120 V fails. Counted with its rating, 4 x 6 A = 24 V would pass. Without a
// device key its curve is unknown: the node cannot be judged, fails, and the message names the breaker.
TEST_F(Beruehrungsspannung, LeitungsschutzschalterZaehltMitSeinemAusloesestrom)
{
    tt(4.0);
    const StrangIds mit = strang(knoten0, {LS(6, schluessel("LS", "B", 6))}, std::nullopt, L1);
    last(mit.ende, 100.0);
    const StrangIds ohne = strang(knoten0, {LS(6)}, std::nullopt, L1);
    obj(ohne.geraete[0])->setName(QStringLiteral("F7"));
    last(ohne.ende, 100.0);

    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_NEAR(Ia(mit.ende), 30.0, 0.1);
    EXPECT_GT(4.0 * Ia(mit.ende), 50.0);
    EXPECT_EQ(status(mit.ende), 9);

    EXPECT_EQ(Ia(ohne.ende), -1.0);
    EXPECT_EQ(status(ohne.ende), 9);
    EXPECT_FALSE(ok(5));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_TRUE(mb.calls()[0].prompt.contains(QStringLiteral("„F7“ (B 6 A)"))) << mb.calls()[0].prompt.toStdString();
    EXPECT_TRUE(err.fake->reports.empty());
}

// RA 1 ohm, a gL 10 A fuse, a 20 m Cu 2.5 mm2 final circuit: R = 20 m x 7.41 mOhm/m = 0.1482 ohm per
// conductor (IEC 60228 at 20 degC). The fuse's 5 s current from the database is 46.5 A: 46.5 A x 1 ohm =
// 46.5 V passed; with the circuit's own protective conductor 46.5 x (1 + 0.1482) = 53.4 V fails. 8 m
// (0.0593 ohm) gives 46.5 x 1.0593 = 49.3 V and passes.
TEST_F(Beruehrungsspannung, SchutzleiterDesStromkreisesZaehlt)
{
    tt(1.0);
    const int32_t gL10 = schluessel("D", "gL", 10);
    const StrangIds lang = strang(knoten0, {Sich(10, gL10)}, Kabel{0.1482, 0, 0.1482, 0, 20, 20}, L1);
    last(lang.ende, 100.0);
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_NEAR(Ia(lang.ende), 46.5, 0.05);
    EXPECT_EQ(status(lang.ende), 9);
    EXPECT_FALSE(ok(5));

    netz->DelObject(lang.zweig);
    const StrangIds kurz = strang(knoten0, {Sich(10, gL10)}, Kabel{0.0593, 0, 0.0593, 0, 8, 20}, L1);
    last(kurz.ende, 100.0);
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_NE(status(kurz.ende), 9);
    EXPECT_TRUE(ok(5));
}

} // namespace
