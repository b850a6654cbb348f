// The branch calculations with hand-computed figures: impedances and short-circuit factors, voltage drop
// of three-, two- and single-phase branches, disconnection time and trip current through a stand-in
// protective-device component (a failed evaluation must never become a figure), grading, error text.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/elemente/tests/test_zweig_fakes.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// supply 1 -> node 2 -> branch -> node "unten"; devices are added to the branch's slots.
class Berechnung : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(netz.Create());
        z = objektAls<clsZweig>(netz.GetObjectByID(netz.AddObject(klasse::Zweig)));
        unten = objektAls<clsVerteilung>(netz.GetObjectByID(netz.AddObject(klasse::Verteilung)));
        ASSERT_TRUE(netz.Connect(2, z->ID(), 1));
        ASSERT_TRUE(netz.Connect(z->ID(), unten->ID(), 1));
    }

    int32_t kabel(double r, double x, double r0, double x0)
    {
        auto k = objektAls<clsLeitung>(netz.GetObjectByID(netz.AddObject(klasse::Leitung)));
        k->Set_Leitungtyp(QStringLiteral("NYY-J"), 16, 20, 1);
        k->Set_Parameter(r, x, r0, x0);
        return k->ID();
    }
    int32_t geraet(int16_t classId, double nennstrom, int32_t sicherungId = 0)
    {
        auto s = objektAls<clsSicherung>(netz.GetObjectByID(netz.AddObject(classId)));
        s->Set_Parameter(sicherungId, nennstrom, QStringLiteral("gL"), QStringLiteral("NH00"));
        return s->ID();
    }
    int32_t motorschutz(float wert)
    {
        auto m = objektAls<clsMotorschutz>(netz.GetObjectByID(netz.AddObject(klasse::Motorschutzschalter)));
        m->Set_Parameter(QStringLiteral("10"), wert / 2, wert * 2, wert);
        return m->ID();
    }
    void leiter(bool l1, bool l2, bool l3) { z->Set_Verschaltung(pen::N_PE, LeiterFlags{false, l1, l2, l3}, 1); }

    ErrPtnrScope err;
    clsNetz netz;
    ObjRef<clsZweig> z;
    ObjRef<clsVerteilung> unten;
};


} // namespace

TEST_F(Berechnung, BranchWithoutCableHasNoImpedance)
{
    z->Set_ZweigObjects({geraet(klasse::Sicherung, 16), -1});
    std::vector<double> r{9}, x;
    EXPECT_TRUE(z->Get_Impedanzen(netz, r, x));
    EXPECT_EQ(r, std::vector<double>(4, 0.0));
    EXPECT_EQ(x, std::vector<double>(4, 0.0));
    double R = 9, X = 9, R0 = 9, X0 = 9;
    EXPECT_TRUE(z->GetKurzschlussImpedanzen(netz, R, X, R0, X0));
    EXPECT_EQ(R + X + R0 + X0, 0.0);
    unten->Set_Strombegrenzung(63);
    EXPECT_EQ(z->GetSpannungsfall(netz), 0.0);
}

TEST_F(Berechnung, ImpedancesOfTheFirstCableOnly)
{
    z->Set_ZweigObjects({geraet(klasse::Sicherung, 16), kabel(0.1, 0.08, 0.4, 0.3), kabel(5, 5, 5, 5)});
    std::vector<double> r, x;
    z->Get_Impedanzen(netz, r, x);
    EXPECT_EQ(r, std::vector<double>(4, 0.1)); // the neutral too
    EXPECT_EQ(x, std::vector<double>(4, 0.08));
    double R = 0, X = 0, R0 = 0, X0 = 0;
    z->GetImpedanzen(netz, R, X, R0, X0);
    EXPECT_DOUBLE_EQ(R0, 0.4);
    EXPECT_DOUBLE_EQ(X0, 0.3);
    // Minimum short-circuit current: R x 1.24, R0 x 4.96, X0 x 4, X unchanged.
    z->GetKurzschlussImpedanzen(netz, R, X, R0, X0);
    EXPECT_DOUBLE_EQ(R, 0.124);
    EXPECT_DOUBLE_EQ(X, 0.08);
    EXPECT_DOUBLE_EQ(R0, 1.984);
    EXPECT_DOUBLE_EQ(X0, 1.2);
}

TEST_F(Berechnung, VoltageDropByNumberOfPhases)
{
    struct Fall {
        double r, x, r0, x0, strom;
        bool l1, l2, l3;
        double prozent; // computed independently: I * 100 * Zs / Un * sqrt(3), rounded half-even
    };
    const Fall faelle[] = {
        {0.1, 0, 0, 0, 63, true, true, true, 2.73},         // 2.72798
        {0.1, 0, 0.1, 0, 63, true, false, false, 5.46},     // single phase: |Z + Z0| = 0.2
        {0.1, 0, 0, 0, 63, false, true, true, 5.46},        // two phases: |2 Z|
        {0.2, 0.1, 0.8, 0.4, 16, false, false, true, 7.75}, // |1.0 + j0.5| -> 7.74597
        {0.2, 0.1, 0.8, 0.4, 16, true, true, false, 3.10},  // 3.09839
        {0.2, 0.1, 0.8, 0.4, 16, true, true, true, 1.55},   // 1.54919
        {0.2, 0.1, 0.8, 0.4, 16, false, false, false, 0.0}, // nothing assigned
        {0, 0.1, 0, 0, 16, true, true, true, 0.69},         // X alone counts with a limit: 0.69282
    };
    for (const Fall& f : faelle) {
        z->Set_ZweigObjects({kabel(f.r, f.x, f.r0, f.x0)});
        leiter(f.l1, f.l2, f.l3);
        unten->Set_Strombegrenzung(f.strom);
        EXPECT_DOUBLE_EQ(z->GetSpannungsfall(netz), f.prozent) << f.r << " " << f.l1 << f.l2 << f.l3;
        EXPECT_EQ(z->Strombegrenzung(), f.strom);
    }
    // Other rounding: 2.7279800 to 4 decimals.
    z->Set_ZweigObjects({kabel(0.1, 0, 0, 0)});
    leiter(true, true, true);
    unten->Set_Strombegrenzung(63);
    EXPECT_DOUBLE_EQ(z->GetSpannungsfall(netz, 4), 2.728);
}

TEST_F(Berechnung, VoltageDropWithoutDownstreamNodeOrVoltage)
{
    z->Set_ZweigObjects({kabel(0, 0.1, 0, 0)});
    leiter(true, true, true);
    unten->Set_Strombegrenzung(16);
    EXPECT_GT(z->GetSpannungsfall(netz), 0.0);
    // Without a downstream node a pure reactance gives 0; the current limit field keeps its last value.
    ASSERT_TRUE(z->DisconnectOUT(unten->ID()));
    double I = 0;
    EXPECT_FALSE(z->GetStrombegrenzung(I));
    EXPECT_EQ(z->GetSpannungsfall(netz), 0.0);
    EXPECT_EQ(z->Strombegrenzung(), 16.0);
    EXPECT_FALSE(z->StrombegrenzungSetzen(25));

    ASSERT_TRUE(netz.Connect(z->ID(), unten->ID(), 1));
    netz.setUn(0);
    EXPECT_EQ(kptest::errorNumber([&] { z->GetSpannungsfall(netz); }), kp::err::DivisionByZero);
}

TEST_F(Berechnung, CurrentLimitGoesToTheDownstreamNode)
{
    EXPECT_TRUE(z->StrombegrenzungSetzen(35));
    double I = 0;
    EXPECT_TRUE(unten->Get_Strombegrenzung(I));
    EXPECT_EQ(I, 35.0);
    I = 0;
    EXPECT_TRUE(z->GetStrombegrenzung(I));
    EXPECT_EQ(I, 35.0);
}

TEST_F(Berechnung, DisconnectionTimeIsTheShortestMaximumTime)
{
    SchutzScope schutz;
    schutz.fake->zeit[101] = {0, 0.1, 0.2};
    schutz.fake->zeit[102] = {0, 0.02, 0.05};
    // Motor protection switches, devices without a characteristic key and cables are not asked.
    z->Set_ZweigObjects({geraet(klasse::Sicherung, 63, 101), motorschutz(10), kabel(0.1, 0, 0, 0),
                         geraet(klasse::Leitungsschutzschalter, 16, 0),
                         geraet(klasse::Sicherungslasttrenner, 25, 102)});
    double t = 0;
    EXPECT_TRUE(z->Get_Abschaltzeit(420.0, t));
    EXPECT_EQ(t, 0.05);
    ASSERT_EQ(schutz.fake->fragen.size(), 2u);
    EXPECT_EQ(schutz.fake->fragen[0].id, 101);
    EXPECT_EQ(schutz.fake->fragen[0].wert, 420.0);
    EXPECT_EQ(schutz.fake->fragen[1].id, 102);

    // The later, longer answer does not replace the shorter one.
    schutz.fake->zeit[101] = {0, 0.01, 0.03};
    EXPECT_TRUE(z->Get_Abschaltzeit(420.0, t));
    EXPECT_EQ(t, 0.03);
}

TEST_F(Berechnung, DisconnectionTimeWithoutCurrentOrDevice)
{
    SchutzScope schutz;
    z->Set_ZweigObjects({geraet(klasse::Sicherung, 63, 101)});
    double t = 5;
    EXPECT_FALSE(z->Get_Abschaltzeit(0.0, t));
    EXPECT_EQ(t, -1.0);
    EXPECT_TRUE(schutz.fake->fragen.empty());

    z->Set_ZweigObjects({geraet(klasse::Sicherung, 63, 0), motorschutz(4)});
    t = 5;
    EXPECT_FALSE(z->Get_Abschaltzeit(300.0, t));
    EXPECT_EQ(t, -1.0);
}

// A failed evaluation of the device component is an error for the caller's trap, never a time: a
// check must not judge the branch as disconnecting in time, nor skip it.
TEST_F(Berechnung, FailedTripTimeIsAnErrorNeverATime)
{
    SchutzScope schutz;
    schutz.fake->zeit[101] = {0, 0.1, 0.2};
    struct Fall {
        FakeSchutzKennlinie::Antwort antwort;
        const char* was;
    };
    for (const Fall& f : {Fall{{FakeSchutzKennlinie::kAuswertungFehlgeschlagen, -1, -1}, "reported failure"},
                          Fall{{0, 0, 0}, "a time of 0"},
                          Fall{{0, 0.1, std::numeric_limits<double>::quiet_NaN()}, "NaN"}}) {
        schutz.fake->zeit[102] = f.antwort;
        for (const auto& belegung :
             {std::vector<int32_t>{geraet(klasse::Sicherung, 63, 101), geraet(klasse::Sicherung, 63, 102)},
              std::vector<int32_t>{geraet(klasse::Sicherung, 63, 102), geraet(klasse::Sicherung, 63, 101)}}) {
            z->Set_ZweigObjects(belegung);
            double t = 99;
            try {
                z->Get_Abschaltzeit(420.0, t);
                ADD_FAILURE() << f.was << ": no error, time " << t;
            } catch (const kp::RuntimeError& e) {
                EXPECT_TRUE(e.Description.contains(QStringLiteral("Sicherung"))) << e.Description.toStdString();
                EXPECT_TRUE(e.Description.contains(QStringLiteral("102"))) << e.Description.toStdString();
            }
            // Only the good device's time, or nothing yet; never the failed answer.
            EXPECT_TRUE(t == -1.0 || t == 0.2) << f.was << ": " << t;
        }
    }
    // Without the device component: "no object".
    oSchutz.reset();
    double t = 0;
    EXPECT_EQ(kptest::errorNumber([&] { z->Get_Abschaltzeit(420.0, t); }), kp::err::NoObject);
}

TEST_F(Berechnung, TripCurrentIsTheSmallest)
{
    SchutzScope schutz;
    schutz.fake->strom[101] = {0, 60, 80};
    schutz.fake->strom[103] = {0, 40, 50};
    // Fuses tripping within 5 s at 80 A and 50 A on their maximum curves.
    z->Set_ZweigObjects({geraet(klasse::Sicherung, 63, 101), geraet(klasse::Sicherung, 10, 103)});
    double ia = 0;
    EXPECT_TRUE(z->Get_Ausloesestrom(ia));
    EXPECT_EQ(ia, 50.0);
    ASSERT_EQ(schutz.fake->fragen.size(), 2u);
    EXPECT_EQ(schutz.fake->fragen[0].art, 'I');
    EXPECT_EQ(schutz.fake->fragen[0].wert, 5.0);

    // The residual-current device counts with its rated residual current; its key is not used.
    z->Set_ZweigObjects({geraet(klasse::Fehlerstromschutzschalter, 0.03, 555),
                         geraet(klasse::Leitungsschutzschalter, 16), geraet(klasse::Sicherungslasttrenner, 25, 101)});
    EXPECT_TRUE(z->Get_Ausloesestrom(ia));
    EXPECT_EQ(ia, 0.03);

    // A keyed breaker (B16 and a selective main switch) trips within 5 s only at its instantaneous trip,
    // 5 x 16 A on the maximum curve, not at its rated current.
    schutz.fake->strom[51] = {0, 48, 80};
    for (const int16_t cls : {int16_t{10}, int16_t{13}}) {
        schutz.fake->fragen.clear();
        z->Set_ZweigObjects({geraet(cls, 16, 51)});
        EXPECT_TRUE(z->Get_Ausloesestrom(ia));
        EXPECT_EQ(ia, 80.0) << cls;
        ASSERT_EQ(schutz.fake->fragen.size(), 1u);
        EXPECT_EQ(schutz.fake->fragen[0].wert, 5.0);
        EXPECT_EQ(schutz.fake->fragen[0].id, 51);
    }

    // Only a motor protection switch, or devices without a rating or key: nothing.
    for (const auto& belegung :
         {std::vector<int32_t>{motorschutz(10)},
          std::vector<int32_t>{geraet(klasse::Leitungsschutzschalter, 0), geraet(klasse::Sicherung, 0, 0)}}) {
        z->Set_ZweigObjects(belegung);
        ia = 7;
        EXPECT_FALSE(z->Get_Ausloesestrom(ia));
        EXPECT_EQ(ia, -1.0);
    }
}

// A protective device without a device key has no curve: a breaker trips within 5 s far above its rating,
// so the rating is no trip current (a B6 counted with 6 A at RA 4 ohm gave 24 V where its 30 A give 120 V).
// It gives neither time nor current, and the first one is named for the caller's message.
TEST_F(Berechnung, DeviceWithoutKeyGivesNothingAndIsNamed)
{
    SchutzScope schutz;
    schutz.fake->zeit[101] = {0, 0.1, 0.2};
    schutz.fake->strom[101] = {0, 60, 80};
    for (const int16_t cls : {int16_t{6}, int16_t{7}, int16_t{10}, int16_t{12}, int16_t{13}}) {
        SCOPED_TRACE(cls);
        const int32_t ohne = geraet(cls, 6, 0);
        z->Set_ZweigObjects({ohne});
        double ia = 7, t = 7;
        int32_t lngOhne = 0;
        EXPECT_FALSE(z->Get_Ausloesestrom(ia, &lngOhne));
        EXPECT_EQ(ia, -1.0);
        EXPECT_EQ(lngOhne, ohne);
        lngOhne = 0;
        EXPECT_FALSE(z->Get_Abschaltzeit(420.0, t, &lngOhne));
        EXPECT_EQ(t, -1.0);
        EXPECT_EQ(lngOhne, ohne);

        // Beside a device with a curve only that one counts; the name already given stays.
        z->Set_ZweigObjects({ohne, geraet(klasse::Sicherung, 63, 101), geraet(cls, 6, 0)});
        EXPECT_TRUE(z->Get_Ausloesestrom(ia, &lngOhne));
        EXPECT_EQ(ia, 80.0);
        EXPECT_TRUE(z->Get_Abschaltzeit(420.0, t, &lngOhne));
        EXPECT_EQ(t, 0.2);
        EXPECT_EQ(lngOhne, ohne);
    }
}

TEST_F(Berechnung, FailedTripCurrentIsAnErrorNeverACurrent)
{
    SchutzScope schutz;
    // Device 102 has no answer: the stand-in fails as the component does.
    schutz.fake->strom[101] = {0, 60, 80};
    z->Set_ZweigObjects({geraet(klasse::Sicherung, 63, 101), geraet(klasse::Hausanschlusskasten, 63, 102)});
    double ia = 0;
    EXPECT_EQ(kptest::errorNumber([&] { z->Get_Ausloesestrom(ia); }), kp::err::InvalidCall);
    EXPECT_EQ(ia, 80.0); // the fuse's current, taken before the failure
}

TEST_F(Berechnung, GradingWithinOneBranch)
{
    // Slots run from the feeding end; the walk starts at the far end.
    {
        const int32_t f10 = geraet(klasse::Sicherung, 10), f16 = geraet(klasse::Sicherung, 16);
        z->Set_ZweigObjects({f10, f16});
        double strom = 0, minStrom = 0;
        int32_t start = 0;
        EXPECT_FALSE(z->SelektivitaetPruefung(netz, strom, minStrom, start));
        EXPECT_EQ(start, f16);
        EXPECT_EQ(netz.GetObjectByID(f16)->Status(), 5); // the device the walk started with
        EXPECT_EQ(netz.GetObjectByID(f10)->Status(), 0);
    }
    {
        const int32_t f16 = geraet(klasse::Sicherung, 16), f10 = geraet(klasse::Leitungsschutzschalter, 10);
        z->Set_ZweigObjects({f16, kabel(0.1, 0, 0, 0), f10});
        double strom = 0, minStrom = 0;
        int32_t start = 0;
        EXPECT_TRUE(z->SelektivitaetPruefung(netz, strom, minStrom, start));
        EXPECT_EQ(strom, 16.0);
        EXPECT_EQ(minStrom, 10.0);
        EXPECT_EQ(start, f10);
        EXPECT_EQ(netz.GetObjectByID(f16)->Status(), 0);
        EXPECT_EQ(netz.GetObjectByID(f10)->Status(), 0);
    }
}

TEST_F(Berechnung, GradingIgnoresResidualCurrentDevicesAndCountsMotorProtection)
{
    // From the far end: motor protection 12.5 A, RCD 40 A (not compared), circuit breaker 25 A.
    const int32_t mss = motorschutz(12.5f);
    z->Set_ZweigObjects(
        {geraet(klasse::Leitungsschutzschalter, 25), geraet(klasse::Fehlerstromschutzschalter, 40), mss});
    double strom = 0, minStrom = 0;
    int32_t start = 0;
    EXPECT_TRUE(z->SelektivitaetPruefung(netz, strom, minStrom, start));
    EXPECT_EQ(start, mss);
    EXPECT_EQ(strom, 25.0);
    EXPECT_EQ(minStrom, 12.5);

    // Carried on into the branch above: a 20 A fuse there is below 25 A; the start device is marked.
    auto oben = objektAls<clsZweig>(netz.GetObjectByID(netz.AddObject(klasse::Zweig)));
    oben->Set_ZweigObjects({geraet(klasse::Sicherung, 20)});
    EXPECT_FALSE(oben->SelektivitaetPruefung(netz, strom, minStrom, start));
    EXPECT_EQ(netz.GetObjectByID(mss)->Status(), 5);
    EXPECT_EQ(minStrom, 12.5);
}

TEST_F(Berechnung, GradingStartsAtTheFirstRatedDevice)
{
    // A device rated 0 in the far slot: the next one becomes the start device.
    const int32_t d25 = geraet(klasse::Sicherung, 25);
    z->Set_ZweigObjects({geraet(klasse::Sicherung, 35), d25, geraet(klasse::Leitungsschutzschalter, 0)});
    double strom = 0, minStrom = 0;
    int32_t start = 0;
    EXPECT_TRUE(z->SelektivitaetPruefung(netz, strom, minStrom, start));
    EXPECT_EQ(start, d25);
    EXPECT_EQ(minStrom, 25.0);
    EXPECT_EQ(strom, 35.0);
}

TEST_F(Berechnung, ErrorTextCollectsBranchDevicesAndNode)
{
    const int32_t f = geraet(klasse::Sicherung, 16), k = kabel(0.1, 0, 0, 0),
                  s = geraet(klasse::Leitungsschutzschalter, 10);
    z->Set_ZweigObjects({f, k, s});
    netz.setErgebnisStatus(ergebnis::Berechnet);
    EXPECT_EQ(z->Fehlerstatus(), QStringLiteral("nicht geprüft"));
    netz.setErgebnisStatus(ergebnis::Geprueft);
    EXPECT_EQ(z->Fehlerstatus(), QStringLiteral("Ok"));

    netz.GetObjectByID(f)->setStatus(5);
    unten->setStatus(10);
    EXPECT_EQ(z->Fehlerstatus(), QStringLiteral("Staffelung der Schutzorg.\r\nSpannungsfall\r\nKurzschlussschutz"));

    // The same text twice in a row appears once; A, B, A gives three lines.
    unten->setStatus(0);
    netz.GetObjectByID(s)->setStatus(5);
    EXPECT_EQ(z->Fehlerstatus(), QStringLiteral("Staffelung der Schutzorg."));
    netz.GetObjectByID(k)->setStatus(6);
    unten->setStatus(5);
    EXPECT_EQ(z->Fehlerstatus(), QStringLiteral("Staffelung der Schutzorg.\r\nÜberstromschutz\r\n"
                                                "Staffelung der Schutzorg.\r\nStaffelung der Schutzorg."));
    // The branch's own status comes first; an undefined device (-1) adds nothing.
    z->intStatus = 4;
    netz.GetObjectByID(k)->setStatus(0);
    objektAls<clsSicherung>(netz.GetObjectByID(f))->setCharakteristik(QString());
    netz.GetObjectByID(f)->setStatus(0);
    unten->setStatus(0);
    EXPECT_EQ(z->Fehlerstatus(), QStringLiteral("Spannungsfall\r\nStaffelung der Schutzorg."));
}
