// A check run on a realistic single-family house (TN-C-S, 400 V) with real devices of the delivered device
// database: house connection box with a 63 A gL fuse and 15 m NAYY 4x50, utility meter with a 35 A
// selective main breaker and 8 m NYM-J 5x10 to the distribution board, two 30 mA residual-current devices
// and twelve final circuits with B-type breakers. Two circuits are planned wrongly on purpose: a 45 m garden
// circuit (4.84 % voltage drop at 16 A against the 3 % behind the meter) and an attic lighting circuit in
// 1.5 mm2 run through thermal insulation (14.5 A permitted, IEC 60364-5-52 method A1) on a 16 A breaker.
//
// Cable data: resistances of IEC 60228 at 20 degC (Cu 1.5: 12.1, 2.5: 7.41, 10: 1.83 ohm/km; Al 50: 0.641
// ohm/km), 0.08 ohm/km reactance; permitted currents of IEC 60364-5-52 (method C: 1.5 mm2 19.5 A, 2.5 mm2
// 27 A, 3 loaded 2.5 mm2 24 A, 10 mm2 57 A). Expected drops and currents by hand and an independent script.
#include "GeraeteTest.h"

#include <cmath>

namespace {

// Device keys of the delivered database.
constexpr int32_t kNH00_63 = 27;
constexpr int32_t kSLS_E35 = 89;
constexpr int32_t kFI_A30mA = 79;
constexpr int32_t kLS_B10 = 49;
constexpr int32_t kLS_B16 = 51;

// A cable of `laenge` m with R' ohm/km, 0.08 ohm/km.
Kabel kabel(double Rkm, double laenge, double Iz)
{
    const double R = Rkm * laenge / 1000.0, X = 0.08 * laenge / 1000.0;
    return Kabel{R, X, R, X, laenge, Iz};
}

class Hausplan : public GeraeteTest {
protected:
    struct Kreis {
        const char* name;
        int32_t lsKey;
        double In;
        double Rkm;
        double laenge;
        double Iz;
        LeiterFlags L;
        double P;
        bool steckdose;
    };

    void baue()
    {
        hak = strang(knoten0, {HAK(63, kNH00_63)}, kabel(0.641, 15, 130), L123, pen::PEN);
        zaehler = strang(hak.ende, {Zaehler(0), {13, 35, kSLS_E35, "E", 0}}, kabel(1.83, 8, 57));
        fi1 = strang(zaehler.ende, {FI(0.03, kFI_A30mA)});
        fi2 = strang(zaehler.ende, {FI(0.03, kFI_A30mA)});
        const Kreis kreise[] = {
            {"Küche Steckdosen", kLS_B16, 16, 7.41, 18, 27, L1, 2000, true},
            {"Herd", kLS_B16, 16, 7.41, 12, 24, L123, 10000, false},
            {"Geschirrspüler", kLS_B16, 16, 7.41, 15, 27, L2, 2300, false},
            {"Waschmaschine", kLS_B16, 16, 7.41, 20, 27, L3, 2300, false},
            {"Trockner", kLS_B16, 16, 7.41, 22, 27, L1, 2500, false},
            {"Bad Steckdosen", kLS_B16, 16, 7.41, 14, 27, L2, 2000, true},
            {"Wohnzimmer Steckdosen", kLS_B16, 16, 7.41, 25, 27, L3, 2000, true},
            {"Schlafzimmer Steckdosen", kLS_B16, 16, 7.41, 20, 27, L1, 2000, true},
            {"Kinderzimmer Steckdosen", kLS_B16, 16, 7.41, 22, 27, L2, 2000, true},
            {"Licht EG", kLS_B10, 10, 12.1, 20, 19.5, L3, 400, false},
            {"Licht Dachboden", kLS_B16, 16, 12.1, 15, 14.5, L1, 300, false},
            {"Garten", kLS_B16, 16, 7.41, 45, 27, L2, 2000, true},
        };
        int n = 0;
        for (const Kreis& k : kreise) {
            const StrangIds& fi = n++ < 6 ? fi1 : fi2;
            const StrangIds s = strang(fi.ende, {LS(k.In, k.lsKey)}, kabel(k.Rkm, k.laenge, k.Iz), k.L);
            obj(s.ende)->setName(QString::fromUtf8(k.name));
            last(s.ende, k.P, k.L, k.steckdose);
            kreis[QString::fromUtf8(k.name)] = s;
        }
    }

    StrangIds hak, zaehler, fi1, fi2;
    std::map<QString, StrangIds> kreis;
};

TEST_F(Hausplan, ErgebnisseWieSieEinElektrikerErwartet)
{
    baue();
    ASSERT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_FALSE(komponente->oSchutzkennlinien()->cnnKennlinien()); // closed again

    // Entries: conductors, grading, consumers and disconnection pass; voltage drop and cable protection fail.
    EXPECT_TRUE(ok(0));
    EXPECT_FALSE(ok(1));
    EXPECT_TRUE(ok(2));
    EXPECT_FALSE(ok(3));
    EXPECT_TRUE(ok(4));
    EXPECT_TRUE(ok(5));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(geprueft(i)) << i;

    // House connection: 63 A fuse -> 0.5 % permitted; 63 x 100 x 9.69 mOhm / 400 x sqrt(3) = 0.26 %.
    EXPECT_EQ(grenzwert(hak.ende), 0.5);
    EXPECT_DOUBLE_EQ(spannungsfall(hak.ende), 0.26);
    // Behind the utility meter 3 %; the 35 A main breaker over 14.65 mOhm: 0.22 %. The loads as planned put
    // more on L2: 8.3 kW single-phase and a third of the 10 kW cooker, 50.4 A at 230.94 V (L1 43.9 A, L3
    // 34.8 A), and the neutral carries the unbalance back: the drop of L2 to N over the 8 m is
    // |Z x (I1 + 2 I2 + I3)| projected on L2 = 0.39 % by hand at 230.94 V; the load flow, whose loads draw a
    // little less at the lower voltage, gives 0.38 %, the larger figure.
    EXPECT_EQ(grenzwert(zaehler.ende), 3.0);
    EXPECT_DOUBLE_EQ(spannungsfall(zaehler.ende), 0.38);
    EXPECT_EQ(strombegrenzung(fi1.ende), 35.0);

    // Final circuits: single-phase 16 A x 2|Z| x 100 / 230.94 V, plus the 0.22 % above (their own loads
    // stay below 16 A, so these figures are the larger ones).
    const StrangIds& garten = kreis.at(QStringLiteral("Garten"));
    EXPECT_DOUBLE_EQ(spannungsfall(garten.ende), 4.84);
    EXPECT_EQ(status(garten.ende), 4);
    EXPECT_DOUBLE_EQ(spannungsfall(kreis.at(QStringLiteral("Wohnzimmer Steckdosen")).ende), 2.79);
    // The cooker: 16 A balanced over 12 m of 2.5 mm2 is 0.62 %, with the 0.22 % above 0.84 %; in the load
    // flow its 14.4 A per phase over 88.9 mOhm lose 0.55 % on top of L2's 0.38 %: 0.93 %.
    EXPECT_DOUBLE_EQ(spannungsfall(kreis.at(QStringLiteral("Herd")).ende), 0.93);
    EXPECT_DOUBLE_EQ(spannungsfall(kreis.at(QStringLiteral("Licht EG")).ende), 2.32);
    const StrangIds& dach = kreis.at(QStringLiteral("Licht Dachboden"));
    EXPECT_EQ(status(dach.kabel), 6);
    EXPECT_EQ(status(dach.ende), -2); // its voltage drop is fine: 16 x 0.363 x 100 / 230.94 + 0.22 = 2.73 %

    for (const auto& [name, s] : kreis) {
        SCOPED_TRACE(name.toStdString());
        if (name != "Garten") {
            EXPECT_EQ(status(s.ende), -2);
        }
        if (name != "Licht Dachboden") {
            EXPECT_EQ(status(s.kabel), 0);
        }
        EXPECT_EQ(status(s.geraete[0]), 0);
        // Every final circuit is behind a 30 mA device, which breaks within 40 ms at 5 x 30 mA and more
        // (IEC 61008-1): far inside the 0.4 s of a socket circuit.
        EXPECT_GT(abschaltzeit(s.ende), 0.0);
        EXPECT_LE(abschaltzeit(s.ende), 0.04);
    }
    for (const StrangIds* s : {&hak, &zaehler, &fi1, &fi2})
        for (int32_t g : s->geraete)
            EXPECT_EQ(status(g), 0);

    // Garden circuit, by hand: sum of R x 1.24, X, R0 x 4.96, X0 x 4 of its three cables, network and
    // transformer added: Ik1min = 0.95 x sqrt(3) x 400 / |(2R + R0) + j(2X + X0)| = 246.50 A.
    double Ik1 = 0, Ik2 = 0;
    knoten(garten.ende)->Get_Kurzschlussstrom(Ik1, Ik2);
    EXPECT_NEAR(Ik1, 246.50, 0.01);
    EXPECT_EQ(Ik2, -1.0);
}

// The same house without its residual-current devices: now the breakers must disconnect alone. A B16 trips
// instantaneously above 5 x 16 A = 80 A within 0.1 s (IEC 60898-1); every final circuit has more than
// that, so the disconnection check still passes.
TEST_F(Hausplan, OhneFehlerstromschutzSchaltenDieLeitungsschutzschalterAb)
{
    baue();
    for (const StrangIds* fi : {&fi1, &fi2}) {
        auto f = objektAls<clsSicherung>(obj(fi->geraete[0]));
        f->setSicherungID(0); // no characteristic: not asked
        f->setNennstrom(0.0);
    }
    ASSERT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_TRUE(ok(5));
    for (const auto& [name, s] : kreis) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_GT(knoten(s.ende)->Kurzschlussstrom_min(), 80.0);
        EXPECT_GT(abschaltzeit(s.ende), 0.0);
        EXPECT_LE(abschaltzeit(s.ende), 0.1);
    }
}

} // namespace
