// The disconnection check on a node whose path holds no device that answers: a motor protection switch
// (the device database does not describe its tripping) or no protective device at all. A node that feeds
// consumers of its own cannot be judged there and fails, named in the one message of the check; a node
// without consumers of its own is not judged; a motor protection switch beside a device that answers
// changes nothing. Real curves of the delivered device database.
//
// The plan: 400 V, 500 MVA, 630 kVA, uk 6 %, Pk 6.3 kW; one branch on the first node with a utility meter,
// the devices of the case and 20 m Cu 2.5 mm2 on L1: R = 20 m x 7.41 mOhm/m = 0.1482 ohm (IEC 60228 at
// 20 degC), X = 20 m x 0.08 mOhm/m = 0.0016 ohm, R0 = R, X0 = X; a 2 kW socket outlet at its end.
// By hand:
//  - supply network RQ = 0.035 mOhm, XQ = 0.350 mOhm; transformer RT = 2.540 mOhm, XT = 15.025 mOhm;
//  - loop with the short-circuit factors: R = 1.24 x 0.1482 + RQ + RT = 0.186343, X = 0.0016 + XQ + XT =
//    0.016975, R0 = 4.96 x 0.1482 + RT = 0.737612, X0 = 4 x 0.0016 + 0.95 XT = 0.020674 ohm;
//    Ik1min = 0.95 x sqrt(3) x 400 / |(2R + R0) + j(2X + X0)| = 592.08 A (single-phase: no Ik2min);
//  - TN: a B16 trips within 0.1 s from 5 x 16 = 80 A (IEC 60898-1), 592 A is 37 In: within the 0.4 s of a
//    socket circuit; a 30 mA device breaks within 0.04 s from 0.25 A (IEC 61008-1);
//  - TT, RA 30 ohm: the B16 trips within 5 s from 80 A: (30 + 0.1482) ohm x 80 A = 2411.9 V, far above
//    50 V; the 30 mA device: 30.1482 ohm x 0.03 A = 0.90 V. A motor protection switch set to 16 A trips
//    within 5 s only above 16 A: 30 ohm x 16 A = 480 V at the least, yet no figure for it is known.
// The other checks pass in every case: behind the utility meter 3 %; the 16 A limit of the switch or
// breaker gives 16 x 2 x 0.1482 x 100 / 230.94 V = 2.05 %, the load flow about 8.66 A x 0.2964 ohm = 1.1 %;
// Iz 27 A above 16 A; 8.66 A of the socket outlet within 16 A. Without any device the limit is 0.
#include "GeraeteTest.h"

#include "platform/core/MsgBox.h"

#include <cmath>

namespace {

class OhneAusloesung : public GeraeteTest {
protected:
    void netzsystem(const char* system)
    {
        netz->Set_Kurzschluss(QString::fromUtf8(system), 500, 400, 630, 6, 6.3, 30.0);
    }
    StrangIds kreis(const std::vector<Geraet>& geraete)
    {
        const StrangIds s = strang(knoten0, geraete, Kabel{0.1482, 0.0016, 0.1482, 0.0016, 20, 27}, L1);
        obj(s.ende)->setName(QStringLiteral("UV Werkstatt"));
        last(s.ende, 2000.0, L1, true);
        return s;
    }
    int32_t mit(const StrangIds& s, int16_t cls) const
    {
        for (int32_t id : s.geraete)
            if (obj(id)->ClassID() == cls)
                return id;
        return -1;
    }
};

TEST_F(OhneAusloesung, KnotenMitVerbrauchernOhneAntwortendesGeraetIstNichtBerechenbar)
{
    const int32_t B16 = schluessel("LS", "B", 16), FI30 = schluessel("FI", "A", 0.03);
    struct Fall {
        const char* system;
        const char* name;
        std::vector<Geraet> geraete;
        int16_t status;      // of the end node
        double Tmin, Ia;     // its disconnection time (TN) and smallest trip current (TT); 0: above 0
        const char* meldung; // the check's message, empty for none
    };
    const char* nurMotorschutz =
        "Die Abschaltbedingung ist an 1 Knoten nicht berechenbar: auf dem Weg zur Einspeisung liegt nur ein "
        "Motorschutzschalter, dessen Auslösung die Gerätedatenbank nicht beschreibt:\r\n„Q1“ (MSS(10) 16 A)";
    const char* ohneSchutz = "Die Abschaltbedingung ist an 1 Knoten nicht berechenbar: auf dem Weg dieser Knoten "
                             "zur Einspeisung liegt keine Schutzeinrichtung:\r\n„UV Werkstatt“";
    const Fall faelle[] = {
        {"TT", "Motorschutzschalter", {Zaehler(0), MSS(16)}, 9, -1.0, -1.0, nurMotorschutz},
        {"TN", "Motorschutzschalter", {Zaehler(0), MSS(16)}, 9, -1.0, -1.0, nurMotorschutz},
        {"TT", "ohne Schutzeinrichtung", {Zaehler(0)}, 9, -1.0, -1.0, ohneSchutz},
        {"TN", "ohne Schutzeinrichtung", {Zaehler(0)}, 9, -1.0, -1.0, ohneSchutz},
        // Controls: a device that answers beside the switch decides, on its own figure.
        {"TN", "B16 daneben", {Zaehler(0), MSS(16), LS(16, B16)}, -2, 0.0, -1.0, ""},
        {"TT", "B16 daneben", {Zaehler(0), MSS(16), LS(16, B16)}, 9, -1.0, 0.0, ""},
        {"TN", "FI daneben", {Zaehler(0), MSS(16), FI(0.03, FI30)}, -2, 0.0, -1.0, ""},
        {"TT", "FI daneben", {Zaehler(0), MSS(16), FI(0.03, FI30)}, -2, -1.0, 0.03, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.system) + " " + f.name);
        netzsystem(f.system);
        const StrangIds s = kreis(f.geraete);
        if (const int32_t q = mit(s, klasse::Motorschutzschalter); q > 0)
            obj(q)->setName(QStringLiteral("Q1"));

        // Without an overcurrent device the cable protection fails as well, with its own message (tested
        // with the cable check): here the disconnection check alone speaks.
        nurPruefung({0, 1, 2, 4, 5});
        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(ok(i)) << i;
        EXPECT_TRUE(geprueft(5));
        EXPECT_EQ(ok(5), f.status != 9);
        EXPECT_EQ(status(s.ende), f.status);
        EXPECT_NEAR(knoten(s.ende)->Kurzschlussstrom_min(), 592.08, 0.01);
        if (f.Tmin == 0.0) {
            EXPECT_GT(abschaltzeit(s.ende), 0.0);
            EXPECT_LE(abschaltzeit(s.ende), f.geraete.back().cls == 8 ? 0.04 : 0.1);
        } else {
            EXPECT_EQ(abschaltzeit(s.ende), f.Tmin);
        }
        const double Ia = knoten(s.ende)->Ausloesestrom_min();
        if (f.Ia == 0.0) {
            // The breaker's 5 s current lies within 0.005 % above 5 In.
            EXPECT_GE(Ia, 80.0);
            EXPECT_LE(Ia, 80.0 * (1 + 5e-5));
            EXPECT_GT((30.0 + 0.1482) * Ia, 2411.8);
        } else {
            EXPECT_EQ(Ia, f.Ia);
        }
        EXPECT_EQ(mb.calls().size(), *f.meldung ? 1u : 0u);
        if (*f.meldung && mb.calls().size() == 1) {
            EXPECT_EQ(mb.calls()[0].prompt, QString::fromUtf8(f.meldung));
            EXPECT_EQ(mb.calls()[0].title, QStringLiteral("KorvalPro"));
        }
        netz->DelObject(s.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A connection point above the house connection box, fed by a cable alone and feeding no consumer of its
// own, is protected upstream of the plan: not judged, as before. Below it the keyed 63 A fuse of the box
// answers for the node with the consumers. Each node that feeds consumers and that nothing answers for is
// counted and named once in the one message; several motor protection switches each once.
TEST_F(OhneAusloesung, NurKnotenMitEigenenVerbrauchernWerdenBeanstandet)
{
    netzsystem("TN");
    const StrangIds anschluss = strang(knoten0, {}, Kabel{0.01, 0.001, 0.01, 0.001, 10, 200});
    const StrangIds hak =
        strang(anschluss.ende, {HAK(63, schluessel("NH00", "gL", 63))}, Kabel{0.01, 0, 0.01, 0, 10, 200});
    last(hak.ende, 1000.0, L1);
    const StrangIds m1 = strang(hak.ende, {}, std::nullopt, L1);
    const StrangIds m2 = strang(anschluss.ende, {MSS(10)}, std::nullopt, L1);
    const StrangIds m3 = strang(m2.ende, {}, std::nullopt, L1);
    const StrangIds m4 = strang(anschluss.ende, {MSS(12)}, std::nullopt, L1);
    obj(m2.geraete[0])->setName(QStringLiteral("Q2"));
    obj(m4.geraete[0])->setName(QStringLiteral("Q4"));
    const StrangIds frei1 = strang(anschluss.ende, {}, std::nullopt, L1);
    const StrangIds frei2 = strang(anschluss.ende, {}, std::nullopt, L1);
    obj(frei1.ende)->setName(QStringLiteral("K1"));
    // A node without a name is named by the branch that feeds it; with neither named, by its ID.
    obj(frei2.zweig)->setName(QStringLiteral("Garage"));
    const StrangIds frei3 = strang(anschluss.ende, {}, std::nullopt, L1);
    last(frei3.ende, 500.0, L1);
    last(m1.ende, 500.0, L1);
    last(m3.ende, 500.0, L1);
    last(m4.ende, 500.0, L1);
    last(frei1.ende, 500.0, L1);
    last(frei2.ende, 500.0, L1);
    // A consumer on the first node: nothing in the plan protects it either.
    last(knoten0, 100.0, L1);
    obj(knoten0)->setName(QStringLiteral("Trafo"));
    nurPruefung({0, 5});

    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_FALSE(ok(5));
    EXPECT_EQ(status(anschluss.ende), 0); // no consumer of its own
    EXPECT_EQ(status(m2.ende), 0);        // nor here: its node below counts
    EXPECT_EQ(status(hak.ende), 0);       // the fuse answers, within 5 s
    EXPECT_EQ(status(m1.ende), 0);        // the fuse above answers for it too
    EXPECT_GT(abschaltzeit(hak.ende), 0.0);
    for (int32_t k : {m3.ende, m4.ende, frei1.ende, frei2.ende, frei3.ende, knoten0}) {
        EXPECT_EQ(status(k), 9) << k;
        EXPECT_EQ(abschaltzeit(k), -1.0) << k;
    }
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt,
              QStringLiteral("Die Abschaltbedingung ist an 6 Knoten nicht berechenbar:\r\n"
                             "auf dem Weg zur Einspeisung liegt nur ein Motorschutzschalter, dessen Auslösung die "
                             "Gerätedatenbank nicht beschreibt:\r\n„Q2“ (MSS(10) 10 A)\r\n„Q4“ (MSS(10) 12 A)\r\n"
                             "auf dem Weg dieser Knoten zur Einspeisung liegt keine Schutzeinrichtung:\r\n"
                             "„Trafo“\r\n„K1“\r\nEndknoten des Zweigs „Garage“\r\nohne Namen (ID %1)")
                  .arg(frei3.ende))
        << mb.calls()[0].prompt.toStdString();
    EXPECT_TRUE(err.fake->reports.empty());
}

} // namespace
