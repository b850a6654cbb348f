// Plans that a check once passed although nothing on their path makes them safe, or whose own figures were
// wrong, each beside its control: a socket outlet anywhere on a node, a path without an overcurrent device,
// a residual-current device that a PEN passes through, a cable of length 0 (and one never filled in), a
// device after the cable (also one whose curve cannot be evaluated), a single-phase consumer on a
// three-phase branch, and a consumer on one outer conductor without a neutral.
// Real curves of the delivered device database.
//
// Figures used throughout (IEC 60228 at 20 degC, reactance 0.08 mOhm/m): Cu 2.5 mm2 has 7.41 mOhm/m, so
// 10 m: R = 0.0741, X = 0.0008; 20 m: 0.1482, 0.0016; 25 m: 0.18525, 0.002; 40 m: 0.2964, 0.0032 ohm; the
// neutral and the protective conductor as the outer conductor (R0 = R, X0 = X). Un = 400 V,
// Un0 = 230.94 V; the minimum single-pole current Ik1 = 0.95 x sqrt(3) x 400 / |(2R + R0) + j(2X + X0)|
// = 658.18 V / |...| with R = 1.24 Rc + RQ + RT, X = Xc + XQ + XT, R0 = 4.96 Rc + RT, X0 = 4 Xc + 0.95 XT.
#include "GeraeteTest.h"

#include "Schutz/modSchutzGlobal.h"
#include "platform/core/MsgBox.h"

#include <cmath>

namespace {

class Schutzwirkung : public GeraeteTest {
protected:
    // 500 MVA, 630 kVA, uk 6 %, Pk 6.3 kW: RQ = 0.035, XQ = 0.350, RT = 2.540, XT = 15.025 mOhm.
    void starkesNetz(const char* system = "TN", double RA = 30.0)
    {
        netz->Set_Kurzschluss(QString::fromUtf8(system), 500, 400, 630, 6, 6.3, RA);
    }
    // 500 MVA, 4 kVA, uk 6 %, Pk 0.04 kW: ZT = 0.06 x 400^2 / 4000 = 2.4, RT = 40 x 400^2 / 4000^2 = 0.4,
    // XT = sqrt(2.4^2 - 0.4^2) = 2.3664 ohm.
    void schwachesNetz() { netz->Set_Kurzschluss(QStringLiteral("TN"), 500, 400, 4, 6, 0.04, 30.0); }

    void setzePEN(int32_t id, int16_t intPEN)
    {
        int16_t alt = 0;
        LeiterFlags L{};
        obj(id)->Get_Verschaltung(alt, L, 1);
        obj(id)->Set_Verschaltung(intPEN, L, 1);
    }

    const Kabel cu10{0.0741, 0.0008, 0.0741, 0.0008, 10, 27};
    const Kabel cu20{0.1482, 0.0016, 0.1482, 0.0016, 20, 20};
    const Kabel cu25{0.18525, 0.002, 0.18525, 0.002, 25, 27};
    const Kabel cu40{0.2964, 0.0032, 0.2964, 0.0032, 40, 27};
};

// A node with a socket outlet among its consumers must disconnect within 0.4 s, whichever outlet the socket
// stands on. The weak supply: R = 1.24 x 0.0741 + 0.4 = 0.49192, X = 0.0008 + 2.3667 = 2.3675,
// R0 = 4.96 x 0.0741 + 0.4 = 0.76754, X0 = 0.0032 + 0.95 x 2.3664 = 2.2513 ohm;
// Ik1 = 658.18 / |1.75138 + j6.9863| = 658.18 / 7.2025 = 91.4 A. A gG 16 A fuse needs up to 5 s at
// 5.7 In (IEC 60269-2): about 2.6 s at 91 A, within 5 s but not 0.4 s.
TEST_F(Schutzwirkung, SteckdoseAnIrgendeinemAbgangVerlangtDieKurzeAbschaltzeit)
{
    const int32_t gG16 = schluessel("D", "gL", 16);
    struct Fall {
        const char* name;
        bool ersteSteckdose, zweiteSteckdose;
        int16_t status;
    };
    const Fall faelle[] = {
        {"Steckdose zuerst", true, false, 9},
        {"Steckdose zuletzt", false, true, 9},
        {"zwei feste Verbraucher", false, false, -2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        netz = std::make_shared<clsNetz>();
        oNetzGlobal = netz;
        ASSERT_TRUE(netz->Create());
        netz->setUb(400.0);
        schwachesNetz();
        const StrangIds zaehler = strang(knoten0, {Zaehler(0)});
        const StrangIds kreis = strang(zaehler.ende, {Sich(16, gG16)}, cu10, L1);
        last(kreis.ende, 300.0, L1, f.ersteSteckdose);
        last(kreis.ende, 300.0, L1, f.zweiteSteckdose);

        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_NEAR(knoten(kreis.ende)->Kurzschlussstrom_min(), 91.4, 0.1);
        EXPECT_GT(abschaltzeit(kreis.ende), 0.4);
        EXPECT_LT(abschaltzeit(kreis.ende), 5.0);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(ok(i)) << i;
        EXPECT_EQ(ok(5), f.status != 9);
        EXPECT_EQ(status(kreis.ende), f.status);
        EXPECT_TRUE(mb.calls().empty());
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A node that feeds consumers of its own with only a residual-current device on its path: nothing
// disconnects on overload or on a short circuit between outer conductor and neutral. The grading gives
// its branch the current limit 0, so Iz 20 A >= 0 would pass; the consumer supply is not judged. Beside a
// B16 the limit is 16 A: Iz 20 A carries it; the drop 16 x 100 x 2 x 0.1482 x sqrt(3) / 400 = 2.05 % is
// within the meter's 3 %; Ik1 = 592 A trips the B16 within 0.1 s (5 In = 80 A); TT with RA 30 ohm:
// 30.15 ohm x 0.03 A = 0.9 V. A 3.68 kW socket outlet draws 3680 / 230.94 = 15.9 A.
TEST_F(Schutzwirkung, OhneUeberstromSchutzeinrichtungIstDerKnotenNichtBestanden)
{
    const int32_t B16 = schluessel("LS", "B", 16), FI30 = schluessel("FI", "A", 0.03);
    struct Fall {
        const char* system;
        const char* name;
        std::vector<Geraet> geraete;
        bool bestanden;
    };
    const Fall faelle[] = {
        {"TN", "nur FI", {FI(0.03, FI30)}, false},
        {"TT", "nur FI", {FI(0.03, FI30)}, false},
        {"TN", "FI und B16", {FI(0.03, FI30), LS(16, B16)}, true},
        {"TT", "FI und B16", {FI(0.03, FI30), LS(16, B16)}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.system) + " " + f.name);
        starkesNetz(f.system);
        const StrangIds zaehler = strang(knoten0, {Zaehler(0)});
        const StrangIds kreis = strang(zaehler.ende, f.geraete, cu20, L1);
        obj(kreis.ende)->setName(QStringLiteral("UV Keller"));
        last(kreis.ende, 3680.0, L1, true);

        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_TRUE(geprueft(3));
        EXPECT_EQ(ok(3), f.bestanden);
        for (int i : {0, 1, 2, 4, 5})
            EXPECT_TRUE(ok(i)) << i;
        EXPECT_EQ(status(kreis.kabel), 0);
        if (f.bestanden) {
            EXPECT_EQ(status(kreis.ende), -2);
            EXPECT_EQ(strombegrenzung(kreis.ende), 16.0);
            EXPECT_TRUE(mb.calls().empty());
        } else {
            EXPECT_EQ(status(kreis.ende), 3);
            EXPECT_EQ(strombegrenzung(kreis.ende), 0.0);
            ASSERT_EQ(mb.calls().size(), 1u);
            EXPECT_EQ(mb.calls()[0].prompt,
                      QStringLiteral("Der Überstromschutz der Kabel und Leitungen ist an 1 Knoten nicht beurteilbar: "
                                     "auf dem Weg dieser Knoten zur Einspeisung liegt keine "
                                     "Überstrom-Schutzeinrichtung:\r\n„UV Keller“"));
            EXPECT_EQ(mb.calls()[0].title, QStringLiteral("KorvalPro"));
        }
        netz->DelObject(zaehler.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// Only nodes with consumers of their own are judged by their path; a device anywhere above counts. A node
// whose path holds no device at all is failed too, and every such node is named once in the one message.
// The first node has no cable of the plan above it: not judged here.
TEST_F(Schutzwirkung, UeberstromschutzZaehltAufDemGanzenWeg)
{
    const int32_t B16 = schluessel("LS", "B", 16);
    starkesNetz();
    const StrangIds zaehler = strang(knoten0, {Zaehler(0)});
    const StrangIds oben = strang(zaehler.ende, {LS(16, B16)}, cu10, L1);
    const StrangIds unten = strang(oben.ende, {}, cu10, L1);
    last(unten.ende, 500.0, L1);
    const StrangIds leer = strang(zaehler.ende, {}, cu10, L1); // no consumer: not judged
    const StrangIds frei = strang(zaehler.ende, {}, cu10, L1);
    obj(frei.ende)->setName(QStringLiteral("K2"));
    last(frei.ende, 500.0, L1);
    last(knoten0, 100.0, L1);
    nurPruefung({0, 3});

    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_FALSE(ok(3));
    EXPECT_EQ(status(unten.ende), 0);
    EXPECT_EQ(status(leer.ende), 0);
    EXPECT_EQ(status(frei.ende), 3);
    EXPECT_EQ(status(knoten0), 0);
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_TRUE(mb.calls()[0].prompt.endsWith(QStringLiteral(":\r\n„K2“"))) << mb.calls()[0].prompt.toStdString();
    EXPECT_TRUE(err.fake->reports.empty());
}

// In TN-C the fault current returns through the residual-current device on the PEN: it sees no difference
// and does not trip. The weak supply with gG 16 + 30 mA device + 10 m Cu 2.5 mm2: Ik1 = 91.4 A as above;
// the fuse alone answers about 2.6 s, above the 0.4 s of the 500 W socket outlet. With N and PE separate in
// the branch (below the split) the device's 0.04 s hold. With the device alone in a PEN branch no device
// answers and the node is not computable.
TEST_F(Schutzwirkung, FehlerstromschutzschalterAmPenLoestNichtAus)
{
    const int32_t gG16 = schluessel("D", "gL", 16), FI30 = schluessel("FI", "A", 0.03);
    struct Fall {
        const char* name;
        std::vector<Geraet> geraete;
        int16_t kreisPEN;
        int16_t status;
        double tMin, tMax; // the node's disconnection time lies in this range (-1: none)
    };
    const Fall faelle[] = {
        {"PEN im Kreis", {Sich(16, gG16), FI(0.03, FI30)}, pen::PEN, 9, 0.4, 5.0},
        {"N und PE im Kreis", {Sich(16, gG16), FI(0.03, FI30)}, pen::N_PE, 0, 0.0, 0.04},
        {"nur FI am PEN", {FI(0.03, FI30)}, pen::PEN, 9, -1.0, -1.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schwachesNetz();
        setzePEN(1, pen::PEN);
        const StrangIds zaehler = strang(knoten0, {Zaehler(0)}, std::nullopt, L123, pen::PEN);
        const StrangIds kreis = strang(zaehler.ende, f.geraete, cu10, L1, f.kreisPEN);
        obj(kreis.ende)->setName(QStringLiteral("Bad"));
        const int32_t steckdose = last(kreis.ende, 500.0, L1, true);
        setzePEN(steckdose, f.kreisPEN);
        nurPruefung({0, 5});

        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_TRUE(ok(0));
        EXPECT_NEAR(knoten(kreis.ende)->Kurzschlussstrom_min(), 91.4, 0.1);
        EXPECT_EQ(ok(5), f.status != 9);
        EXPECT_EQ(status(kreis.ende), f.status);
        if (f.tMin < 0.0) {
            EXPECT_EQ(abschaltzeit(kreis.ende), -1.0);
            ASSERT_EQ(mb.calls().size(), 1u);
            EXPECT_EQ(mb.calls()[0].prompt,
                      QStringLiteral("Die Abschaltbedingung ist an 1 Knoten nicht berechenbar: auf dem Weg dieser "
                                     "Knoten zur Einspeisung liegt keine Schutzeinrichtung:\r\n„Bad“"));
        } else {
            EXPECT_GT(abschaltzeit(kreis.ende), f.tMin);
            EXPECT_LE(abschaltzeit(kreis.ende), f.tMax);
            EXPECT_TRUE(mb.calls().empty());
        }
        netz->DelObject(zaehler.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// What a cable carries against what its device lets through does not depend on its length: a cable of
// Iz 10 A behind a B16 fails at 0 m as at 10 m; Iz 27 A passes at 0 m. A cable that was never filled in
// (0 m and no permitted current, as a new branch carries it) is no cable: it is not checked (-4) and a
// device after it is no device after a cable.
// The house connection gG 63 + meter (a utility meter: 3 %), then B16 + 10 m Cu 2.5 mm2 on L1 to a 2 kW
// socket outlet (8.66 A):
//  - drop: the house connection branch has no impedance (0 %); the circuit out and back at its 16 A:
//    16 x 100 x |0.1482 + j0.0016| x sqrt(3) / 400 = 1.03 %, within 3 %;
//  - cable: Iz 20 A carries 16 A; a 0 m cable of Iz 20 A in the house connection branch does not carry
//    its 63 A (status 6);
//  - short circuit: at the house connection's node Ik2 = 12 188 A (the gG 63 within 0.1 s); at the
//    circuit's end R = 0.09446, X = 0.01618, R0 = 0.37008, X0 = 0.01747 ohm, Ik1 = 658.18 / 0.56121
//    = 1172.8 A: the B16 trips within 0.1 s (5 In = 80 A), inside the socket outlet's 0.4 s.
// With the never filled in cable before the house connection box and a socket outlet in the meter cabinet,
// the gG 63 still protects the box's node (0.4 s).
TEST_F(Schutzwirkung, LeitungDerLaengeNullWirdAufUeberstromGeprueft)
{
    const int32_t B16 = schluessel("LS", "B", 16), gG63 = schluessel("NH00", "gL", 63);
    enum class Anschluss { ohneLeitung, unberuehrt, unberuehrtVorn, nullMeter20A };
    struct Fall {
        const char* name;
        Anschluss anschluss; // the house connection branch's cable
        double laenge, Iz;   // the circuit's cable
        bool steckdoseAmHAK;
        int16_t anschlussStatus, kreisStatus;
        bool ok3;
    };
    const Fall faelle[] = {
        {"0 m, Iz 10 A", Anschluss::ohneLeitung, 0.0, 10.0, false, 0, 6, false},
        {"10 m, Iz 10 A", Anschluss::ohneLeitung, 10.0, 10.0, false, 0, 6, false},
        {"0 m, Iz 27 A", Anschluss::ohneLeitung, 0.0, 27.0, false, 0, 0, true},
        {"unberührte Leitung nach HAK und Zähler", Anschluss::unberuehrt, 10.0, 20.0, false, -4, 0, true},
        {"unberührte Leitung vor HAK und Zähler", Anschluss::unberuehrtVorn, 10.0, 20.0, true, -4, 0, true},
        {"0 m, Iz 20 A nach HAK und Zähler", Anschluss::nullMeter20A, 10.0, 20.0, false, 6, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        starkesNetz();
        const std::optional<Kabel> nullMeter =
            f.anschluss == Anschluss::nullMeter20A ? std::optional(Kabel{0, 0, 0, 0, 0.0, 20.0}) : std::nullopt;
        const StrangIds hak = strang(knoten0, {HAK(63, gG63), Zaehler(0)}, nullMeter);
        int32_t anschlusskabel = hak.kabel;
        if (f.anschluss == Anschluss::unberuehrt || f.anschluss == Anschluss::unberuehrtVorn) {
            anschlusskabel = netz->AddObject(klasse::Leitung); // as created: 0 m, no permitted current
            std::vector<int32_t> glieder = hak.geraete;
            glieder.insert(f.anschluss == Anschluss::unberuehrt ? glieder.end() : glieder.begin(), anschlusskabel);
            obj(hak.zweig)->Set_ZweigObjects(glieder);
        }
        if (f.steckdoseAmHAK)
            last(hak.ende, 2000.0, L1, true);
        const double R = 0.00741 * f.laenge, X = 0.00008 * f.laenge;
        const StrangIds kreis = strang(hak.ende, {LS(16, B16)}, Kabel{R, X, R, X, f.laenge, f.Iz}, L1);
        last(kreis.ende, 2000.0, L1, true);

        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_EQ(ok(3), f.ok3);
        for (int i : {0, 1, 2, 4, 5})
            EXPECT_TRUE(ok(i)) << i;
        if (anschlusskabel > 0) {
            EXPECT_EQ(status(anschlusskabel), f.anschlussStatus);
        }
        EXPECT_EQ(status(kreis.kabel), f.kreisStatus);
        if (f.laenge == 10.0) {
            EXPECT_NEAR(knoten(kreis.ende)->Kurzschlussstrom_min(), 1172.8, 0.1);
            EXPECT_NEAR(spannungsfall(kreis.ende), 1.03, 1e-9);
        }
        EXPECT_NEAR(knoten(hak.ende)->Kurzschlussstrom_min(), 12187.9, 0.1);
        EXPECT_GT(abschaltzeit(hak.ende), 0.0);
        EXPECT_LE(abschaltzeit(hak.ende), 0.1);
        EXPECT_LE(abschaltzeit(kreis.ende), 0.1);
        EXPECT_TRUE(mb.calls().empty());
        netz->DelObject(hak.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A fault at the cable's end, just before a device in the slot after the cable, carries the node's
// current but passes only the devices before the cable. House connection gG 63 A + meter, then 25 m
// Cu 2.5 mm2 on L1: R = 1.24 x 0.18525 + 0.000035 + 0.00254 = 0.23229, X = 0.002 + 0.00035 + 0.015025 =
// 0.017375, R0 = 4.96 x 0.18525 + 0.00254 = 0.92138, X0 = 0.008 + 0.014274 = 0.022274 ohm;
// Ik1 = 658.18 / |1.38596 + j0.057024| = 474.5 A. The B16 trips within 0.1 s (5 In = 80 A); the gG 63
// needs 5 s up to about 320 A and more than 0.4 s at 474 A (IEC 60269-2: 0.1 s only from about 1000 A).
// TT with RA 30 ohm: the 30 mA device keeps 30.19 ohm x 0.03 A = 0.9 V; without it the gG 63's 5 s
// current of about 320 A gives far above 50 V.
TEST_F(Schutzwirkung, GeraetNachDerLeitungSchuetztSieNicht)
{
    const int32_t B16 = schluessel("LS", "B", 16), gG63 = schluessel("NH00", "gL", 63),
                  FI30 = schluessel("FI", "A", 0.03);
    struct Fall {
        const char* system;
        const char* name;
        Geraet geraet;
        bool nachDerLeitung;
        int16_t status;
    };
    const Fall faelle[] = {
        {"TN", "B16 nach der Leitung", LS(16, B16), true, 9},
        {"TN", "B16 vor der Leitung", LS(16, B16), false, 0},
        {"TT", "FI nach der Leitung", FI(0.03, FI30), true, 9},
        {"TT", "FI vor der Leitung", FI(0.03, FI30), false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.system) + " " + f.name);
        starkesNetz(f.system);
        const StrangIds hak = strang(knoten0, {HAK(63, gG63), Zaehler(0)});
        const StrangIds kreis = strang(hak.ende, {f.geraet}, cu25, L1);
        if (f.nachDerLeitung)
            obj(kreis.zweig)->Set_ZweigObjects({kreis.kabel, kreis.geraete[0]});
        last(kreis.ende, 2000.0, L1, true);
        nurPruefung({0, 5});

        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_NEAR(knoten(kreis.ende)->Kurzschlussstrom_min(), 474.5, 0.1);
        EXPECT_EQ(status(kreis.ende), f.status);
        if (f.system == std::string("TN")) {
            // (In TT the house connection's own node fails the touch voltage by its 63 A fuse in any case.)
            EXPECT_EQ(ok(5), f.status != 9);
            if (f.nachDerLeitung)
                EXPECT_GT(abschaltzeit(kreis.ende), 0.4); // the gG 63 of the house connection
            else
                EXPECT_LE(abschaltzeit(kreis.ende), 0.1);
        } else {
            const double Ia = knoten(kreis.ende)->Ausloesestrom_min();
            if (f.nachDerLeitung)
                EXPECT_GT(Ia, 250.0);
            else
                EXPECT_EQ(Ia, 0.03);
        }
        EXPECT_TRUE(mb.calls().empty());
        // The nodes below the device see it whole.
        netz->DelObject(hak.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A node below the device after the cable is reached through the device: it counts there (0.1 s at about
// 470 A), while the node at the cable's end, which also feeds a socket outlet, still fails.
TEST_F(Schutzwirkung, GeraetNachDerLeitungSchuetztWasDahinterLiegt)
{
    const int32_t B16 = schluessel("LS", "B", 16), gG63 = schluessel("NH00", "gL", 63);
    starkesNetz();
    const StrangIds hak = strang(knoten0, {HAK(63, gG63), Zaehler(0)});
    const StrangIds kreis = strang(hak.ende, {LS(16, B16)}, cu25, L1);
    obj(kreis.zweig)->Set_ZweigObjects({kreis.kabel, kreis.geraete[0]});
    last(kreis.ende, 500.0, L1, true);
    const StrangIds weiter = strang(kreis.ende, {}, Kabel{0.00741, 0.00008, 0.00741, 0.00008, 1, 27}, L1);
    last(weiter.ende, 2000.0, L1, true);
    nurPruefung({0, 5});

    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_GT(abschaltzeit(kreis.ende), 0.4);
    EXPECT_LE(abschaltzeit(weiter.ende), 0.1);
    EXPECT_EQ(status(weiter.ende), 0);
    EXPECT_EQ(status(kreis.ende), 9);
    EXPECT_TRUE(err.fake->reports.empty());
}

// A device after the cable whose curve cannot be evaluated (a key without support points) stays out of the
// verdict on the node it does not protect, in TT as in TN; the node below, which it does protect, fails as
// not computable. House connection gG 63 + meter, then on L1 the device before the cable, 2 m Cu 2.5 mm2
// (R = 0.01482, X = 0.00016 ohm), the gG 10; a 2 kW socket outlet there; below, a branch without devices
// or cable to a 100 W socket outlet.
//  - TT, RA 1 ohm: the 30 mA device alone judges the circuit's node, (0.01482 + 1) x 0.03 A = 0.03 V; the
//    house connection's node fails by its gG 63's 5 s current of about 320 A in any case.
//  - TN: R = 0.02095, X = 0.01554, R0 = 0.07605, X0 = 0.01491 ohm, Ik1 = 658.18 / 0.12660 = 5199 A; the
//    B16 trips within 0.1 s.
TEST_F(Schutzwirkung, NichtAuswertbaresGeraetNachDerLeitungBleibtAusDemUrteil)
{
    const int32_t B16 = schluessel("LS", "B", 16), gG63 = schluessel("NH00", "gL", 63),
                  FI30 = schluessel("FI", "A", 0.03);
    constexpr int32_t ohneStuetzpunkte = 999999; // no device of the database carries it
    // The device component's own reports of the missing curve, for this test only.
    struct Komponentenfehler {
        std::shared_ptr<FakeErrPtnr> fake = std::make_shared<FakeErrPtnr>();
        Komponentenfehler() { schutz::setErrPtnr(fake); }
        ~Komponentenfehler() { schutz::setErrPtnr(nullptr); }
    } kennlinienFehler;
    struct Fall {
        const char* system;
        Geraet vorDerLeitung;
    };
    for (const Fall& f : {Fall{"TT", FI(0.03, FI30)}, Fall{"TN", LS(16, B16)}}) {
        SCOPED_TRACE(f.system);
        const bool tt = f.system == std::string("TT");
        err.fake->reports.clear();
        err.fake->answers = {1}; // go on after the node below
        starkesNetz(f.system, 1.0);
        const StrangIds hak = strang(knoten0, {HAK(63, gG63), Zaehler(0)});
        const StrangIds kreis = strang(hak.ende, {f.vorDerLeitung, Sich(10, ohneStuetzpunkte)},
                                       Kabel{0.01482, 0.00016, 0.01482, 0.00016, 2, 27}, L1);
        obj(kreis.zweig)->Set_ZweigObjects({kreis.geraete[0], kreis.kabel, kreis.geraete[1]});
        last(kreis.ende, 2000.0, L1, true);
        const StrangIds unten = strang(kreis.ende, {}, std::nullopt, L1);
        last(unten.ende, 100.0, L1, true);
        nurPruefung({0, 5});

        kp::MsgBoxRecorder mb;
        EXPECT_FALSE(netz->Pruefung(&anzeige)); // the user went on past the node below
        EXPECT_FALSE(ok(5));
        EXPECT_EQ(status(kreis.ende), 0);
        EXPECT_EQ(status(unten.ende), 9);
        ASSERT_EQ(err.fake->reports.size(), 1u);
        EXPECT_EQ(err.fake->reports[0].proc, tt ? "TT_Kurzschlussschutz" : "TN_Kurzschlussschutz");
        if (tt) {
            EXPECT_EQ(knoten(kreis.ende)->Ausloesestrom_min(), 0.03);
            EXPECT_EQ(status(hak.ende), 9);
        } else {
            EXPECT_NEAR(knoten(kreis.ende)->Kurzschlussstrom_min(), 5199.0, 0.1);
            EXPECT_LE(abschaltzeit(kreis.ende), 0.1);
            EXPECT_EQ(status(hak.ende), 0);
        }
        EXPECT_TRUE(mb.calls().empty());
        netz->DelObject(hak.zweig);
    }
    EXPECT_FALSE(kennlinienFehler.fake->reports.empty());
}

// The branch that feeds a single-phase consumer counts with one outer conductor and the neutral at its
// current limit. B16 + 40 m Cu 2.5 mm2 behind a utility meter (3 %): balanced on three outer conductors
// 16 x 100 x |0.2964 + j0.0032| x sqrt(3) / 400 = 2.05 %; out and back 16 x 100 x 0.59284 x sqrt(3) / 400
// = 4.11 %. A 100 W socket outlet on L1 of the three-phase branch draws 0.43 A in the load flow, so only
// the limit shows what the circuit may carry.
TEST_F(Schutzwirkung, EinphasigerVerbraucherAmDrehstromzweigTraegtDenGanzenFall)
{
    const int32_t B16 = schluessel("LS", "B", 16);
    struct Fall {
        const char* name;
        LeiterFlags zweig, verbraucher;
        double fall;
        int16_t status;
    };
    const Fall faelle[] = {
        {"einphasig am Drehstromzweig", L123, L1, 4.11, 4},
        {"einphasig am einphasigen Zweig", L1, L1, 4.11, 4},
        {"dreiphasig am Drehstromzweig", L123, L123, 2.05, -2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        starkesNetz();
        const StrangIds zaehler = strang(knoten0, {Zaehler(0)});
        const StrangIds kreis = strang(zaehler.ende, {LS(16, B16)}, cu40, f.zweig);
        last(kreis.ende, 100.0, f.verbraucher, true);
        nurPruefung({0, 1, 2, 3});

        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_EQ(ok(1), f.status != 4);
        EXPECT_EQ(status(kreis.ende), f.status);
        EXPECT_NEAR(spannungsfall(kreis.ende), f.fall, 1e-6);
        netz->DelObject(zaehler.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A consumer on one outer conductor returns its current on the neutral: where its branch has none ("PE"),
// it cannot be supplied, and the load flow must not send 9 A through a conductor the plan lacks. A
// three-phase consumer needs no neutral; with "N - PE" the single-phase one passes.
TEST_F(Schutzwirkung, VerbraucherOhneNeutralleiterIstFalschAngeschlossen)
{
    const int32_t B16 = schluessel("LS", "B", 16);
    struct Fall {
        const char* name;
        int16_t intPEN;
        LeiterFlags L;
        int16_t status;
    };
    const Fall faelle[] = {
        {"einphasig ohne N", pen::PE, L1, 1},
        {"einphasig mit N", pen::N_PE, L1, -2},
        {"dreiphasig ohne N", pen::PE, L123, -2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        starkesNetz();
        const StrangIds zaehler = strang(knoten0, {Zaehler(0)});
        const StrangIds kreis = strang(zaehler.ende, {LS(16, B16)}, cu10, f.L, f.intPEN);
        const int32_t v = last(kreis.ende, 2000.0, f.L);
        setzePEN(v, f.intPEN);

        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_EQ(ok(0), f.status != 1);
        EXPECT_EQ(status(v), f.status);
        if (f.status == 1) {
            ASSERT_EQ(mb.calls().size(), 1u);
            EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Fehler beim Anschluss der Leiter an die markierten "
                                                           "Verbraucher.\r\nPrüfen Sie den Anschluss der Leiter!"));
            // Nor does the calculation run on it.
            kp::MsgBoxRecorder mb2;
            EXPECT_FALSE(netz->Berechnung(nullptr));
            EXPECT_EQ(I(v, 0).Re, 0.0);
        } else {
            EXPECT_TRUE(mb.calls().empty());
        }
        netz->DelObject(zaehler.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

} // namespace
