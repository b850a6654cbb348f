// Load flow against an independent solution: unbalanced radial plans with single-, two- and three-phase
// consumers (star and delta, constant power and constant impedance, several units), a branch that carries
// only one outer conductor and a cable between the supply and the first node, whose node voltages and
// currents were computed by Newton-Raphson on the nodal equations (lastfluss_newton.py in this folder), not by
// sweeping. Also the conductor check's walk after a faulty branch whose output is free.
#include "SpgFall/testsupport/RechenPlan.h"

#include <array>
#include <string>

namespace {

struct C {
    double re, im;
};
using Vier = std::array<C, 4>;

struct KnotenSoll {
    const char* name;
    Vier U;
    Vier I; // current flowing into the node (the supply current for node 0)
};

// The sweeps stop once no magnitude changes by 1 mV; the currents lag one sweep behind the voltages.
constexpr double tolU = 2e-3;
constexpr double tolI = 2e-3;

void erwarte(const udtKomplex& ist, const C& soll, double tol, const std::string& was)
{
    EXPECT_NEAR(ist.Re, soll.re, tol) << was;
    EXPECT_NEAR(ist.Im, soll.im, tol) << was;
}

class Vergleich : public PlanTest {
protected:
    void pruefeKnoten(int32_t id, const KnotenSoll& s)
    {
        for (int16_t l = 0; l < 4; ++l) {
            erwarte(U(id, l), s.U[static_cast<size_t>(l)], tolU, std::string(s.name) + " U" + std::to_string(l));
            erwarte(I(id, l), s.I[static_cast<size_t>(l)], tolI, std::string(s.name) + " I" + std::to_string(l));
        }
    }
    void pruefeVerbraucher(int32_t id, const Vier& soll, const char* name)
    {
        for (int16_t l = 0; l < 4; ++l)
            erwarte(I(id, l), soll[static_cast<size_t>(l)], tolI, std::string(name) + " I" + std::to_string(l));
    }
    void setzeStern(int32_t id, bool blnStern) { objektAls<clsVerbraucher>(obj(id))->Set_Sternpunkt(blnStern); }
};

// Node 0 -> A (0.12 + j0.06) -> B (0.35 + j0.04); node 0 -> C (0.25 + j0.10). A: 15 kW cos 0.9 three-phase
// star constant power, 2 x 3 kW L1 constant impedance; B: 2.5 kW cos 0.95 L2 constant power, 4 kW cos 0.9
// between L1 and L3 constant impedance; C: 3.5 kW cos 0.85 L3 constant power, 6 kW cos 0.8 delta constant
// impedance; on node 0 itself 1 kW L2 constant impedance.
TEST_F(Vergleich, UnsymmetrischesNetzMitZweiAbzweigen)
{
    const ZweigIds a = zweig(knoten0, 0.12, 0.06);
    const ZweigIds b = zweig(a.ende, 0.35, 0.04);
    const ZweigIds c = zweig(knoten0, 0.25, 0.10);
    verbraucher(a.ende, 15000.0, L123, true, 0.9);
    const int32_t v1 = verbraucher(a.ende, 3000.0, L1, false, 1.0);
    objektAls<clsVerbraucher>(obj(v1))->Set_Anzahl(2);
    const int32_t v2 = verbraucher(b.ende, 2500.0, L2, true, 0.95);
    const int32_t v3 = verbraucher(b.ende, 4000.0, LeiterFlags{false, true, false, true}, false, 0.9);
    verbraucher(c.ende, 3500.0, LeiterFlags{false, false, false, true}, true, 0.85);
    const int32_t v5 = verbraucher(c.ende, 6000.0, L123, false, 0.8);
    setzeStern(v5, false);
    verbraucher(knoten0, 1000.0, L2, false, 1.0);

    ASSERT_TRUE(netz->Berechnung());
    EXPECT_TRUE(err.fake->reports.empty());

    const KnotenSoll soll[] = {
        {"K0",
         {{{0.0, 0.0}, {230.940108, 0.0}, {-115.470054, -200.0}, {-115.470054, 200.0}}},
         {{{-14.405371, -6.813148}, {61.999750, -26.244011}, {-41.314924, -29.406631}, {-6.279454, 62.463790}}}},
        {"A",
         {{{2.440765, -0.025458}, {223.336130, -0.812456}, {-113.237991, -195.659122}, {-112.538903, 196.497037}}},
         {{{-16.186908, 8.305605}, {53.401375, -19.930218}, {-29.350007, -21.498977}, {-7.864460, 33.123589}}}},
        {"B",
         {{{-0.383178, -3.179536}, {220.899997, 2.028815}, {-110.414048, -192.505044}, {-110.102770, 193.655765}}},
         {{{8.981010, 7.985251}, {5.954840, -8.798473}, {-8.981010, -7.985251}, {-5.954840, 8.798473}}}},
        {"C",
         {{{-1.790994, 4.755541}, {228.159135, 0.718611}, {-113.435856, -197.980601}, {-112.932285, 192.506449}}},
         {{{-0.383527, -18.868754}, {8.598374, -6.313793}, {-9.799853, -4.157654}, {1.585006, 29.340201}}}},
    };
    pruefeKnoten(knoten0, soll[0]);
    pruefeKnoten(a.ende, soll[1]);
    pruefeKnoten(b.ende, soll[2]);
    pruefeKnoten(c.ende, soll[3]);

    pruefeVerbraucher(v1, {{{-24.850728, 0.088537}, {24.850728, -0.088537}, {0.0, 0.0}, {0.0, 0.0}}}, "2 x L1");
    pruefeVerbraucher(v2, {{{8.981010, 7.985251}, {0.0, 0.0}, {-8.981010, -7.985251}, {0.0, 0.0}}}, "L2 P");
    pruefeVerbraucher(v3, {{{0.0, 0.0}, {5.954840, -8.798473}, {0.0, 0.0}, {-5.954840, 8.798473}}}, "L1-L3");
    pruefeVerbraucher(v5, {{{0.0, 0.0}, {8.598374, -6.313793}, {-9.799853, -4.157654}, {1.201479, 10.471447}}},
                      "Dreieck");
}

// Node 0 -> D (0.2 + j0.05) -> F (0.6 + j0.02) over a branch that carries only L2 and N. D: 5 kW cos 0.9 L1
// and 8 kW cos 0.85 delta, both constant power; F: 1.5 kW cos 0.9 L2 constant power. L1 and L3 of F lie on
// F's neutral potential.
TEST_F(Vergleich, EinphasigerAbzweigHinterDrehstromknoten)
{
    const ZweigIds d = zweig(knoten0, 0.2, 0.05);
    const ZweigIds f = zweig(d.ende, 0.6, 0.02, L2);
    verbraucher(d.ende, 5000.0, L1, true, 0.9);
    const int32_t vd = verbraucher(d.ende, 8000.0, L123, true, 0.85);
    setzeStern(vd, false);
    const int32_t vf = verbraucher(f.ende, 1500.0, L2, true, 0.9);

    ASSERT_TRUE(netz->Berechnung());
    EXPECT_TRUE(err.fake->reports.empty());

    const Vier IEin{
        {{-16.719087, 14.930528}, {34.867590, -17.884723}, {-18.503201, -10.923899}, {0.354698, 13.878094}}};
    const Vier UEin{{{0.0, 0.0}, {230.940108, 0.0}, {-115.470054, -200.0}, {-115.470054, 200.0}}};
    const Vier UD{
        {{4.090344, -2.150151}, {223.072354, 1.833565}, {-112.315609, -196.890060}, {-114.847089, 197.206646}}};
    const Vier UF{{{0.391726, -4.850860}, {0.391726, -4.850860}, {-108.616991, -194.189352}, {0.391726, -4.850860}}};
    pruefeKnoten(knoten0, {"K0", UEin, IEin});
    pruefeKnoten(d.ende, {"D", UD, IEin});
    pruefeKnoten(f.ende, {"F", UF, {{{6.307394, 4.290935}, {0.0, 0.0}, {-6.307394, -4.290935}, {0.0, 0.0}}}});
    pruefeVerbraucher(vd, {{{0.0, 0.0}, {11.841108, -7.245129}, {-12.195807, -6.632964}, {0.354698, 13.878094}}},
                      "Dreieck");
    pruefeVerbraucher(vf, {{{6.307394, 4.290935}, {0.0, 0.0}, {-6.307394, -4.290935}, {0.0, 0.0}}}, "L2 an F");
}

// Supply -> cable 0.3 + j0.1 -> K -> M (0.2 + j0.05). K: 2 kW cos 0.9 L1 constant power, 6 kW three-phase
// star constant impedance; M: 1.5 kW L3 constant impedance. The cable in front of the first node drops
// voltage like any other: K does not stay at the supply voltage.
TEST_F(Vergleich, KabelZwischenEinspeisungUndErstemKnoten)
{
    ASSERT_EQ(netz->DelObject(knoten0), 0);
    const int32_t zs = netz->AddObject(klasse::Zweig);
    const int32_t ks = netz->AddObject(klasse::Leitung);
    objektAls<clsLeitung>(obj(ks))->Set_Parameter(0.3, 0.1, 0.3, 0.1);
    obj(zs)->Set_ZweigObjects({ks});
    ASSERT_TRUE(netz->Connect(1, zs, 1));
    obj(zs)->Set_Verschaltung(pen::N_PE, L123, 1);
    const int32_t k = netz->AddObject(klasse::Verteilung);
    ASSERT_TRUE(netz->Connect(zs, k, 1));
    obj(k)->AddAbgang();
    const ZweigIds m = zweig(k, 0.2, 0.05);
    const int32_t v0 = verbraucher(k, 2000.0, L1, true, 0.9);
    verbraucher(k, 6000.0, L123, false, 1.0);
    verbraucher(m.ende, 1500.0, LeiterFlags{false, false, false, true}, false, 1.0);

    ASSERT_TRUE(netz->Berechnung());
    EXPECT_TRUE(err.fake->reports.empty());
    const Vier IEin{{{-5.537318, -0.956485}, {17.304859, -4.425497}, {-4.367568, -7.431542}, {-7.399973, 12.813523}}};
    const Vier UK{
        {{1.565547, 0.840677}, {225.306100, -0.402837}, {-114.902937, -197.333781}, {-111.968710, 196.895940}}};
    const Vier UM{
        {{0.663987, 1.775845}, {225.306100, -0.402837}, {-114.902937, -197.333781}, {-111.067150, 195.960772}}};
    pruefeKnoten(k, {"K", UK, IEin});
    pruefeKnoten(m.ende, {"M", UM, {{{3.142438, -5.461451}, {0.0, 0.0}, {0.0, 0.0}, {-3.142438, 5.461451}}}});
    pruefeVerbraucher(v0, {{{-8.914588, 4.378865}, {8.914588, -4.378865}, {0.0, 0.0}, {0.0, 0.0}}}, "L1 an K");
}

using Leiterweg = PlanTest;

// Node 0 -> z1 (L1) -> B; on B a faulty branch z2 (L1-L3) whose output is free, then z3 (L1) -> E -> z4 (L1).
// Leaving z2 returns the walk to B as finishing an end node would: z3 is judged by its own assignment and
// passes, and so does everything below it.
TEST_F(Leiterweg, FehlerhafterZweigOhneEndknotenMarkiertSeineNachbarnNicht)
{
    const ZweigIds z1 = zweig(knoten0, 0.1, 0.0, L1);
    const ZweigIds z2 = zweig(z1.ende, 0.1, 0.0, L123, pen::N_PE, false);
    const ZweigIds z3 = zweig(z1.ende, 0.1, 0.0, L1);
    const ZweigIds z4 = zweig(z3.ende, 0.1, 0.0, L1);
    const int32_t v = verbraucher(z3.ende, 100.0, L1, false);

    kp::MsgBoxRecorder boxen;
    EXPECT_FALSE(netz->Berechnung());
    EXPECT_EQ(status(z2.zweig), 1);
    EXPECT_EQ(status(z2.kabel), 1);
    EXPECT_TRUE(netz->LetzterLauf().leiter.FehlerKnoten);
    for (const int32_t id : {z1.zweig, z1.ende, z3.zweig, z3.kabel, z3.ende, z4.zweig, z4.kabel, z4.ende, v})
        EXPECT_EQ(status(id), 0) << id;
    EXPECT_FALSE(netz->LetzterLauf().leiter.FehlerVerbraucher);
    EXPECT_FALSE(netz->LetzterLauf().leiter.FehlerSchutzleiter);
}

} // namespace
