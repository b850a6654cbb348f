// The disconnection check at the edge of what a device guarantees, with the real curves of the delivered
// device database. One socket circuit on the supply, its loop impedance set so that the check run computes
// a chosen Ik,min. A B/C/D 16 A breaker disconnects within 0.1 s only from 5/10/20 x 16 A on
// (IEC 60898-1 Table 7): one ampere less and the 0.4 s of a 230 V socket circuit (IEC 60364-4-41 Table
// 41.1) are not met. A 30 mA residual-current device breaks within 0.3 s from 30 mA, 0.15 s from 60 mA
// (IEC 61008-1 Table 1): within the 0.2 s of a TT final circuit only from 60 mA, and not at all below 30 mA.
// The curves step down in the 0.005 % above each of these currents (kStufe): there the times hold.
#include "GeraeteTest.h"

#include <cmath>

namespace {

constexpr double kStufe = 1 + 5e-5;

class Abschaltgrenzen : public GeraeteTest {
protected:
    // A socket circuit with the device on the supply; the check run with the cable resistance set until
    // its Ik,min is `ik` (the loop is almost all cable: a few rounds of scaling settle it).
    void pruefeBei(const Geraet& g, double ik)
    {
        if (kreis.zweig < 0) {
            kreis = strang(knoten0, {g}, Kabel{}, L1);
            last(kreis.ende, 1.0, L1, true);
        }
        nurPruefung({5});
        const double C = 0.95 * std::sqrt(3.0) * 400.0;
        double R = C / (3.0 * ik);
        for (int runde = 0; runde < 6; ++runde) {
            objektAls<clsLeitung>(obj(kreis.kabel))->Set_Parameter(R, 0.0, R, 0.0);
            netz->Pruefung(&anzeige);
            const double jetzt = knoten(kreis.ende)->Kurzschlussstrom_min();
            if (std::fabs(jetzt / ik - 1.0) < 1e-9)
                break;
            R *= jetzt / ik;
        }
        ASSERT_NEAR(knoten(kreis.ende)->Kurzschlussstrom_min() / ik, 1.0, 1e-9);
        ASSERT_TRUE(geprueft(5));
    }

    StrangIds kreis;
};

TEST_F(Abschaltgrenzen, LeitungsschutzschalterErstAbDemSofortausloesestrom)
{
    struct Fall {
        const char* ch;
        double unter, ab; // A: one ampere below k x In, and k x In
    };
    for (const Fall& f : {Fall{"B", 76, 80}, Fall{"C", 159, 160}, Fall{"D", 319, 320}}) {
        SCOPED_TRACE(f.ch);
        kreis = {};
        netz = std::make_shared<clsNetz>();
        oNetzGlobal = netz;
        ASSERT_TRUE(netz->Create());
        netz->setUb(400.0);
        Geraet ls = LS(16, schluessel("LS", f.ch, 16));
        ls.ch = f.ch;

        pruefeBei(ls, f.unter);
        EXPECT_FALSE(ok(5)) << f.unter << " A";
        EXPECT_GT(abschaltzeit(kreis.ende), 5.0) << f.unter << " A: only the thermal release is guaranteed";

        pruefeBei(ls, f.ab * kStufe);
        EXPECT_TRUE(ok(5)) << f.ab << " A";
        EXPECT_GT(abschaltzeit(kreis.ende), 0.0);
        EXPECT_LE(abschaltzeit(kreis.ende), 0.1) << f.ab << " A";
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(Abschaltgrenzen, FehlerstromschutzschalterNachSeinerTreppe)
{
    const Geraet fi = FI(0.03, schluessel("FI", "A", 0.03));
    // Below the rated residual current nothing is guaranteed: the device does not count as disconnecting.
    pruefeBei(fi, 0.029);
    EXPECT_FALSE(ok(5));
    EXPECT_GT(abschaltzeit(kreis.ende), 5.0);
    // From 30 mA 0.3 s, which meets the socket circuit's 0.4 s, but not the 0.2 s of TT, up to 60 mA.
    pruefeBei(fi, 0.030 * kStufe);
    EXPECT_TRUE(ok(5));
    EXPECT_LE(abschaltzeit(kreis.ende), 0.3);
    pruefeBei(fi, 0.059);
    EXPECT_TRUE(ok(5));
    EXPECT_GT(abschaltzeit(kreis.ende), 0.2);
    EXPECT_LE(abschaltzeit(kreis.ende), 0.3);
    pruefeBei(fi, 0.060 * kStufe);
    EXPECT_TRUE(ok(5));
    EXPECT_LE(abschaltzeit(kreis.ende), 0.15);
    EXPECT_TRUE(err.fake->reports.empty());
}

} // namespace
