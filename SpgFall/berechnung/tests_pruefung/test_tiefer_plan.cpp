// Pins a whole check run on a plan 19 branches deep (TieferPlan.h) to the figures and marks it gave before
// the upward walks of the checks were made to share what the nodes above them already gathered: current
// limits, voltage-drop limits and sums, short-circuit currents, disconnection times and trip currents of
// every node, and the status of every element. Figures from unrounded impedance sums may differ in their
// last bits with the order of the additions; all others must be equal. Since then two figures were made
// stricter and re-pinned: where the load flow's own drop at a node is larger than the branches' balanced
// sum (the deep single-phase laterals, nodes 16, 17, 22 to 27 and 41 to 44) that drop is the node's figure,
// and the TT marks count the installation's protective conductor below the house connection (nodes 38, 39
// and 43 to 48 now fail the touch voltage). And a node that feeds consumers of its own with no protective
// device on its path is not computable in the disconnection check: the socket outlet at the end of the
// chain without meter or box (node 52) fails it in either system, and its cable protection cannot be judged
// (its own message). The branch feeding a node with a single-phase consumer of its own counts its drop out
// on one outer conductor and back on the neutral (nodes 22 to 24: the consumer on L3 of a three-phase
// branch, e.g. node 22 at 63 A: 63 x 100 x |0.11 + j0.0293| x sqrt(3) / 400 = 3.11 % where the balanced
// 0.63 % counted before), and the cable of zero length is checked for its protection (element 47).
#include "TieferPlan.h"

#include <cmath>
#include <iterator>

namespace {

struct KnotenWerte {
    double In;     // current limit
    double grenze; // voltage-drop limit, -1 without a record
    double fall;   // voltage-drop sum, -1 without a record
    double Ik1, Ik2, t;
};

// clang-format off
const KnotenWerte tnKnoten[] = {
    {250, 1, 0.48, 5208.589440343401, 10032.435032949175, 0.0014398583935125258},
    {250, 1, 0.82, 3436.67361018128, 8817.521230122287, 0.0033073751473060875},
    {160, 1, 1.11, 2357.174230372214, 7444.725141426484, 0.002879629497021873},
    {160, 1, 1.55, 1591.2041045523692, 5917.866763824165, 0.006319288773995038},
    {160, 1, 2.13, 1107.0017223273824, 4579.428146067168, 0.013056398277590326},
    {125, 1, 2.7, 801.0487125561859, 3539.5582054918536, 0.015218862379711956},
    {125, 1, 3.38, 601.2598993458022, 2768.8654979027406, 0.027013170748214545},
    {63, 3, 0.28, 497.024646182372, 2343.905119367848, 0.010041654313759751},
    {40, 3, 0.55, 394.97430689151656, 1906.1440626580918, 0.01590096292378699},
    {40, 3, 0.82, 327.6746768397433, 1604.4035043122105, 0.023103371238800366},
    {40, 3, 1.09, 279.9634845967421, 1384.3629969985338, 0.031648879258799896},
    {20, 3, 1.22, 244.3770675092341, 1217.0172037445836, 0.016744766735716014},
    {20, 3, 1.35, 216.81549981113403, 1085.5609610726913, 0.021272539950116357},
    {20, 3, 1.48, 194.83980890098522, 979.6163161203667, 0.02634174917559703},
    {125, 1, 4.18, 465.64158076772753, 2202.6567558907523, 0.045039808314894285},
    {100, 1, 4.91, 370.1713444430426, 1783.088465314227, 0.045611507340668295},
    {100, 1, 5.89, 300.77539502508444, 1467.359774031884, 0.06908685223869672},
    {100, 1, 7, 248.91721719235505, 1225.6187770333045, 0.10087188653085305},
    {100, -1, -1, 229.02726989429206, 1133.0075352891752, 0.1191531766079411},
    {100, -1, -1, 184.52470871089204, 921.8891519998244, 0.18355700396802743},
    {100, -1, -1, 154.49967554357264, 776.9730623439468, 0.26183329670207495},
    {100, -1, -1, 132.87686884463375, 671.3762098897619, 0.3539820548100838},
    {63, 1, 9.75, 209.23101013507016, 1037.3291875336197, 0.056664232756400625},
    {63, 1, 10.66, 178.2295152060073, 888.2960480705261, 0.07809115830779462},
    {63, 1, 11.63, 153.5768232134393, 768.5842525784976, 0.10517433061174007},
    {50, 1, 12.99, 133.66540438127416, 671.1317272990607, 0.08745446609840118},
    {50, 1, 14.91, 117.36204281705648, -1, 0.1134396049582676},
    {35, 1, 16.48, 103.8505670701356, -1, 0.14487794640673987},
    {35, 1, 17.89, 92.531773410059, -1, 0.18248965689503377},
    {32, 1, 20.47, 82.9581210315486, -1, 0.227039913277566},
    {100, 3, 0.47, 2542.6846227552646, 7759.043081378424, 0.000966707357915556},
    {100, 3, 1.36, 929.339361194062, 4072.9249308439535, 0.007236546449751355},
    {63, 3, 1.92, 566.281717271741, 2678.2367487862844, 0.01949013900419103},
    {63, 3, 2.48, 407.01562428549505, 1984.179428797799, 0.03772748502123458},
    {63, 3, 3.04, 317.6320481253999, 1573.1910667964173, 0.061948584500882024},
    {63, 3, 3.6, 260.4259390758498, 1302.374469576012, 0.09215343744313337},
    {63, 3, 4.16, 220.67621839897228, 1110.7490622676685, 0.1283420438479885},
    {63, 3, 4.72, 191.451808583191, 968.1149066821318, 0.17051440371544765},
    {63, 3, 5.28, 169.06156805147114, 857.8583630096535, 0.21867051704551055},
    {63, 3, 5.84, 151.35945676521365, 770.0999697774001, 0.2728103838381773},
    {32, 3, 6.13, 137.01273375691326, 698.6020514817694, 0.13636976807667636},
    {32, 3, 6.53, 125.15005448132638, 639.2345962642862, 0.1634473483515177},
    {32, 3, 7.04, 115.17771923729916, 589.1554431819176, 0.19297587404464167},
    {32, 3, 7.53, 106.67725309437668, 546.3451105686972, 0.2249553451560482},
    {32, 3, 8.02, 99.34520635392711, 509.3294836580258, 0.2593857616857371},
    {32, 3, 8.72, 92.95617654897825, -1, 0.296267123633709},
    {32, 3, 10.15, 87.33923321145255, -1, 0.3355994309999631},
    {32, 3, 11.58, 82.36240095989565, -1, 0.3773826837844997},
    {32, 3, 13.01, 77.92216070080411, -1, 0.4216168819873189},
    {0, -1, -1, 2689.8162260601052, 8283.294815709723, -1},
    {0, -1, -1, 1403.5889840554032, 5665.276861711751, -1},
    {0, -1, -1, 947.8923919167485, 4207.777818316278, -1},
    {0, -1, -1, 715.3232473052018, 3323.324124640119, -1},
};
const int16_t tnKnotenStatus[] = {
    -2, -2, 4, 4, 4, 4, 4, -2, -2, -2, -2, -2, -2, -2, 4, 4, 4, 4, 13, 13, 13, 13, 4, 4, 4, 4, 4, 4, 4, 4, -2,
    -2, -2, -2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 10, 2, 2, 2, 9
};
const int16_t tnSonstigeStatus[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, -2, 0, 0, 0, -2, 0,
    0, 0, -2, 0, 0, 6, -2, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 6, 0, 6, 0, 6, 0, 6, -2, 0, 0, 0, -2,
    0, 0, 0, -2, 0, 0, -2, 0, 0, 7, -2, 0, 0, -2, 0, 0, 0, -2, 0, 0, 0, -2, 0, 0, 0, -2, 0, 0, 0, 0, 0, 6, 0, 0,
    0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0,
    -2, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0
};
const double falschStrombegrenzung[] = {
    250, 250, 160, 160, 160, 125, 125, 63, 40, 40, 40, 20, 20, 20, 125, 100, 100, 100, 100, 100, 100, 100, 63,
    63, 63, 50, 50, 35, 50, 32, 100, 100, 63, 63, 63, 63, 63, 63, 63, 63, 32, 32, 32, 32, 32, 32, 32, 32, 32, 0,
    0, 0, 0
};
const int16_t falschKnotenStatus[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 2, 2, 2, 9
};
const int16_t falschSonstigeStatus[] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, -2, 0, 0, 0, -2, 0,
    0, 0, -2, 0, 0, 6, -2, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 6, 0, 6, 0, 6, 0, 6, -2, 0, 0, 0, -2,
    0, 0, 0, -2, 0, 0, -2, 0, 0, 7, -2, 0, 0, -2, 0, 0, 0, -2, 0, 5, 0, -2, 0, 5, 0, -2, 0, 0, 0, 0, 0, 6, 0, 0,
    0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0,
    -2, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0
};
const double ttAusloesestrom[] = {
    625, 625, 400, 400, 400, 312.5, 312.5, 157.5, 157.5, 157.5, 157.5, 100, 100, 100, 312.5, 250, 250, 250, 250,
    250, 250, 250, 157.5, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03, 250, 250, 250, 250, 250, 250, 250, 250, 250,
    250, 160, 160, 160, 160, 160, 160, 160, 160, 160, -1, -1, -1, -1
};
const int16_t ttKnotenStatus[] = {
    -2, -2, 4, 4, 4, 4, 4, -2, -2, -2, -2, -2, -2, -2, 4, 4, 4, 4, 9, 9, 9, 9, 4, 4, 4, 4, 4, 4, 4, 4, -2, -2,
    -2, -2, 4, 4, 4, 4, 10, 10, 4, 4, 4, 10, 10, 10, 10, 10, 10, 2, 2, 2, 9
};
// clang-format on

// Equal but for the rounding of a sum of several additions.
void erwarteNahe(double ist, double soll, const char* was, size_t i)
{
    EXPECT_NEAR(ist, soll, 1e-9 * std::fabs(soll)) << was << " of node " << i;
}

class TieferPlan : public TieferPlanTest {
protected:
    template <size_t N>
    void erwarte(const std::vector<int32_t>& ids, const int16_t (&soll)[N], const char* was)
    {
        ASSERT_EQ(ids.size(), N) << was;
        for (size_t i = 0; i < N; ++i)
            EXPECT_EQ(status(ids[i]), soll[i]) << was << " " << i << " (ID " << ids[i] << ")";
    }
    void bestanden(std::initializer_list<bool> soll)
    {
        int i = 0;
        for (bool b : soll) {
            EXPECT_TRUE(geprueft(i)) << i;
            EXPECT_EQ(ok(i), b) << i;
            ++i;
        }
    }
};

TEST_F(TieferPlan, TN)
{
    baue();
    // The node without a name is named by the branch that feeds it (the TT twin names it by its ID).
    int32_t lngZweig = -1, lngKlemme = -1;
    obj(knotenIds.back())->Get_ConnectionIN(lngZweig, lngKlemme);
    obj(lngZweig)->setName(QStringLiteral("Keller"));
    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    ASSERT_EQ(mb.calls().size(), 2u);
    EXPECT_EQ(mb.calls()[0].prompt,
              QStringLiteral("Der Überstromschutz der Kabel und Leitungen ist an 1 Knoten nicht beurteilbar: auf dem "
                             "Weg dieser Knoten zur Einspeisung liegt keine Überstrom-Schutzeinrichtung:\r\n"
                             "Endknoten des Zweigs „Keller“"));
    EXPECT_EQ(mb.calls()[1].prompt,
              QStringLiteral("Die Abschaltbedingung ist an 1 Knoten nicht berechenbar: auf dem Weg dieser Knoten "
                             "zur Einspeisung liegt keine Schutzeinrichtung:\r\nEndknoten des Zweigs „Keller“"));
    EXPECT_TRUE(err.fake->reports.empty());
    bestanden({true, false, true, false, true, false});
    ASSERT_EQ(knotenIds.size(), std::size(tnKnoten));
    for (size_t i = 0; i < knotenIds.size(); ++i) {
        const KnotenWerte& w = tnKnoten[i];
        const int32_t k = knotenIds[i];
        EXPECT_EQ(strombegrenzung(k), w.In) << i;
        EXPECT_EQ(grenzwert(k), w.grenze) << i;
        EXPECT_EQ(spannungsfall(k), w.fall) << i;
        double Ik1 = 0, Ik2 = 0;
        knoten(k)->Get_Kurzschlussstrom(Ik1, Ik2);
        erwarteNahe(Ik1, w.Ik1, "Ik1", i);
        erwarteNahe(Ik2, w.Ik2, "Ik2", i);
        erwarteNahe(abschaltzeit(k), w.t, "t", i);
    }
    erwarte(knotenIds, tnKnotenStatus, "node");
    erwarte(sonstige, tnSonstigeStatus, "element");
}

// Every walk through the 50 A fuse below the 35 A one marks its own first device; the drops are not judged.
TEST_F(TieferPlan, FalscheStaffelung)
{
    baue(true);
    kp::MsgBoxRecorder mb; // the node without protective device, as in TN
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_FALSE(ok(2));
    EXPECT_FALSE(imDialog[1].blnGewaehlt);
    ASSERT_EQ(knotenIds.size(), std::size(falschStrombegrenzung));
    for (size_t i = 0; i < knotenIds.size(); ++i)
        EXPECT_EQ(strombegrenzung(knotenIds[i]), falschStrombegrenzung[i]) << i;
    erwarte(knotenIds, falschKnotenStatus, "node");
    erwarte(sonstige, falschSonstigeStatus, "element");
}

TEST_F(TieferPlan, TT)
{
    netz->Set_Kurzschluss(QStringLiteral("TT"), 500, 400, 630, 6, 6.3, 0.05);
    baue();
    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    ASSERT_EQ(mb.calls().size(), 2u);
    EXPECT_TRUE(mb.calls()[0].prompt.endsWith(
        QStringLiteral("keine Überstrom-Schutzeinrichtung:\r\nohne Namen (ID %1)").arg(knotenIds.back())));
    EXPECT_TRUE(mb.calls()[1].prompt.endsWith(
        QStringLiteral("liegt keine Schutzeinrichtung:\r\nohne Namen (ID %1)").arg(knotenIds.back())));
    EXPECT_TRUE(err.fake->reports.empty());
    bestanden({true, false, true, false, true, false});
    ASSERT_EQ(knotenIds.size(), std::size(ttAusloesestrom));
    for (size_t i = 0; i < knotenIds.size(); ++i)
        EXPECT_EQ(knoten(knotenIds[i])->Ausloesestrom_min(), ttAusloesestrom[i]) << i;
    erwarte(knotenIds, ttKnotenStatus, "node");
}

} // namespace
