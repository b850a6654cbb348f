// A fixed plan with every consumer model (constant power and constant impedance; star, delta, two phases,
// one phase; several units; stated reactive power; a starting motor; a consumer switched off) on
// three-phase and two-wire branches: its node and consumer voltages and currents and its sweep count are
// held to the figures of the engine as it stood before the sweeps moved onto flat arrays, so that no
// change of the engine's inner workings changes a result.
#include "SpgFall/testsupport/RechenPlan.h"

#include <cstdio>
#include <cstdlib>

namespace {

// One expected row of the table: a label and the complex values of one quantity on conductors N,
// L1, L2 and L3, at indices 0 to 3.
struct Soll {
    // Only used in failure messages; the comparison takes rows by position, not by this label.
    const char* was; // element and quantity
    // The real parts; the imaginary parts of the same conductor sit at the same index in im.
    double re[4];
    double im[4];
};

// Builds the fixed plan once per test: two branches hang off node a.ende, the two-wire branch d
// hangs off c.ende, and thirteen consumers sit on them.
class Festwerte : public PlanTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, so knoten0, netz and the helpers zweig and verbraucher exist
        // before anything is added.
        PlanTest::SetUp();
        // The expected figures hold for the plan with this flag set; clearing it changes the plan
        // the table was taken from.
        netz->setGewerbebau(true);
        const ZweigIds a = zweig(knoten0, 0.05, 0.02);
        // Carries only L2 and N, so at K2 the conductors it lacks lie on the neutral potential: K2
        // U shows N, L1 and L3 all at -1.728 - j3.369.
        const ZweigIds b = zweig(a.ende, 0.2, 0.05, L2);
        const ZweigIds c = zweig(a.ende, 0.08, 0.03);
        // Carries only L3 and N; K4 U accordingly has N, L1 and L2 equal at -2.912 + j2.752.
        const ZweigIds d = zweig(c.ende, 0.15, 0.04, LeiterFlags{false, false, false, true});
        // Order fixes the labels K0..K4 in the table; reordering shifts every node row.
        knoten = {knoten0, a.ende, b.ende, c.ende, d.ende};

        // Push order fixes V0..V12, so each new consumer goes at the end of the table or every row
        // after it moves.
        verbraucher_.push_back(verbraucher(a.ende, 20e3, L123, true, 0.9));
        const int32_t dreieck = verbraucher(a.ende, 15e3, L123, false, 0.85);
        objektAls<clsVerbraucher>(obj(dreieck))->Set_Sternpunkt(false);
        verbraucher_.push_back(dreieck);
        verbraucher_.push_back(verbraucher(a.ende, 3e3, L1, true, 0.95));
        verbraucher_.push_back(verbraucher(b.ende, 2e3, L2, false, 0.95));
        verbraucher_.push_back(verbraucher(b.ende, 1.5e3, L2, true, 1.0));
        verbraucher_.push_back(verbraucher(c.ende, 4e3, LeiterFlags{false, true, false, true}, true, 0.9));
        verbraucher_.push_back(verbraucher(c.ende, 3e3, L12, false, 0.8));
        const int32_t mehrere = verbraucher(c.ende, 1e3, L2, true, 0.9);
        objektAls<clsVerbraucher>(obj(mehrere))->Set_Anzahl(3);
        verbraucher_.push_back(mehrere);
        const int32_t blind = verbraucher(c.ende, 2e3, L123, false, 0.0);
        objektAls<clsVerbraucher>(obj(blind))->Set_QNenn(1.2e3);
        verbraucher_.push_back(blind);
        const int32_t motor = verbraucher(c.ende, 5.5e3, L123, true, 0.86);
        auto m = objektAls<clsVerbraucher>(obj(motor));
        m->Set_Anlauf(true);
        m->Set_AnlaufStrom(6.0);
        m->Set_AnlaufCos(0.4);
        // Set again by the loop at the end, which sets every consumer but aus on.
        m->Set_An(true);
        verbraucher_.push_back(motor);
        const int32_t aus = verbraucher(c.ende, 2e3, L123, true, 0.9);
        objektAls<clsVerbraucher>(obj(aus))->Set_An(false);
        verbraucher_.push_back(aus);
        verbraucher_.push_back(verbraucher(d.ende, 2.5e3, LeiterFlags{false, false, false, true}, false, 0.9));
        verbraucher_.push_back(verbraucher(d.ende, 1.8e3, LeiterFlags{false, false, false, true}, true, 0.92));
        // Switches every consumer on except aus, so V10's row holds zero current on all four
        // conductors.
        for (const int32_t v : verbraucher_)
            objektAls<clsVerbraucher>(obj(v))->Set_An(v != aus);
    }

    // Node ids in table order K0..K4.
    std::vector<int32_t> knoten;
    // Consumer ids in table order V0..V12; the trailing underscore keeps it apart from the helper
    // verbraucher().
    std::vector<int32_t> verbraucher_;
};

// Figures of the engine before the flat sweep arrays: nodes K0..K4, then consumers V0..V12, each with its
// voltages and currents of N, L1, L2, L3 (real parts, imaginary parts).
constexpr int32_t sollDurchlaeufe = 6;
constexpr Soll soll[] = {
    {"K0 U", {0, 230.940107676, -115.470053729, -115.470053893}, {0, 0, -200.000000063, 199.999999968}},
    {"K0 I", {10.0330602412, 105.462823508, -134.549906452, 19.0540227028}, {6.49112552354, -90.8538949776, -48.4906232515, 132.853392706}},
    {"K1 U", {-0.371830501587, 223.849888601, -109.712370871, -113.765687174}, {-0.525217481, 2.43343827871, -194.884470772, 192.976249879}},
    {"K1 I", {10.0330602412, 105.462823508, -134.549906452, 19.0540227028}, {6.49112552354, -90.8538949776, -48.4906232515, 132.853392706}},
    {"K2 U", {-1.72839215586, -1.72839215586, -108.355809217, -1.72839215586}, {-3.36902530515, -3.36902530515, -192.040662947, -3.36902530515}},
    {"K2 I", {9.72947581323, 0, -9.72947581323, 0}, {11.7866701675, 0, -11.7866701675, 0}},
    {"K3 U", {-1.76014401087, 218.774276779, -103.814575695, -113.199557019}, {-0.174170203413, 5.99059379012, -192.13962861, 186.323204929}},
    {"K3 I", {13.7717345774, 41.004695944, -75.913545062, 21.1371145406}, {-9.55249143635, -59.8412048716, -5.84294762036, 75.2366439283}},
    {"K4 U", {-2.91235840088, -2.91235840088, -2.91235840088, -112.047342629}, {2.75183535529, 2.75183535529, 2.75183535529, 183.39719937}},
    {"K4 I", {2.31501809764, 0, 0, -2.31501809764}, {-20.1240418841, 0, 0, 20.1240418841}},
    {"V0 U", {-0.371830501587, 223.849888601, -109.712370871, -113.765687174}, {-0.525217481, 2.43343827871, -194.884470772, 192.976249879}},
    {"V0 I", {-0.0328478055695, 29.9172784997, -27.2765534837, -2.60787721048}, {0.0365681732457, -14.0053297088, -18.9557919521, 32.9245534877}},
    {"V1 U", {-0.371830501587, 223.849888601, -109.712370871, -113.765687174}, {-0.525217481, 2.43343827871, -194.884470772, 192.976249879}},
    {"V1 I", {8.881784197e-16, 21.1055207354, -21.6303151838, 0.524794448365}, {0, -12.7869864377, -11.9052289912, 24.6922154289}},
    {"V2 U", {-0.371830501587, 223.849888601, 0, 0}, {-0.525217481, 2.43343827871, 0, 0}},
    {"V2 I", {-13.4353026867, 13.4353026867, 0, 0}, {4.2203845535, -4.2203845535, 0, 0}},
    {"V3 U", {-1.72839215586, 0, -108.355809217, 0}, {-3.36902530515, 0, -192.040662947, 0}},
    {"V3 I", {6.32402945445, 0, -6.32402945445, 0}, {5.76093376793, 0, -5.76093376793, 0}},
    {"V4 U", {-1.72839215586, 0, -108.355809217, 0}, {-3.36902530515, 0, -192.040662947, 0}},
    {"V4 I", {3.40543771085, 0, -3.40543771085, 0}, {6.02574391752, 0, -6.02574391752, 0}},
    {"V5 U", {-1.76014401087, 218.774276779, 0, -113.199557019}, {-0.174170203413, 5.99059379012, 0, 186.323204929}},
    {"V5 I", {0, 6.85604435, 0, -6.85604435}, {0, -9.55996068352, 0, 9.55996068352}},
    {"V6 U", {-1.76014401087, 218.774276779, -103.814575695, 0}, {-0.174170203413, 5.99059379012, -192.13962861, 0}},
    {"V6 I", {0, 8.83474723639, -8.83474723639, 0}, {0, -0.82146406791, 0.82146406791, 0}},
    {"V7 U", {-1.76014401087, 0, -103.814575695, 0}, {-0.174170203413, 0, -192.13962861, 0}},
    {"V7 I", {12.3785504941, 0, -12.3785504941, 0}, {9.0470133464, 0, -9.0470133464, 0}},
    {"V8 U", {-1.76014401087, 218.774276779, -103.814575695, -113.199557019}, {-0.174170203413, 5.99059379012, -192.13962861, 186.323204929}},
    {"V8 I", {-0.0932323066189, 2.80291598983, -2.7154213341, 0.00573765088785}, {0.0440958117498, -1.57694860601, -1.63415999245, 3.16701278671}},
    {"V9 U", {-1.76014401087, 218.774276779, -103.814575695, -113.199557019}, {-0.174170203413, 5.99059379012, -192.13962861, 186.323204929}},
    {"V9 I", {-0.828537155171, 22.5109566778, -51.9848379971, 30.3024184744}, {1.48071246867, -47.8829111987, 4.01665838029, 42.3855403497}},
    {"V10 U", {-1.76014401087, 218.774276779, -103.814575695, -113.199557019}, {-0.174170203413, 5.99059379012, -192.13962861, 186.323204929}},
    {"V10 I", {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"V11 U", {-2.91235840088, 0, 0, -112.047342629}, {2.75183535529, 0, 0, 183.39719937}},
    {"V11 I", {1.01458318591, 0, 0, -1.01458318591}, {-10.9453991853, 0, 0, 10.9453991853}},
    {"V12 U", {-2.91235840088, 0, 0, -112.047342629}, {2.75183535529, 0, 0, 183.39719937}},
    {"V12 I", {1.30041614685, 0, 0, -1.30041614685}, {-9.17864188416, 0, 0, 9.17864188416}},
};

// Compares every entry to 1e-6 absolute. With KP_FESTWERTE_DRUCKEN set, it prints the current
// figures in table form instead.
TEST_F(Festwerte, SpannungenStroemeUndDurchlaeufeBleiben)
{
    // A refused calculation stops the test here, before any result is read.
    ASSERT_TRUE(netz->Berechnung());
    std::vector<std::pair<std::string, int32_t>> reihe;
    // Labels are built in the same order as the table, so label and row line up by position.
    for (size_t i = 0; i < knoten.size(); ++i)
        reihe.emplace_back("K" + std::to_string(i), knoten[i]);
    for (size_t i = 0; i < verbraucher_.size(); ++i)
        reihe.emplace_back("V" + std::to_string(i), verbraucher_[i]);

    // KP_FESTWERTE_DRUCKEN prints the figures in the form of the table below.
    if (std::getenv("KP_FESTWERTE_DRUCKEN")) {
        // The sweep count is printed as a comment line, ready to copy into sollDurchlaeufe.
        std::printf("// sweeps %d\n", netz->LetzterLauf().lngDurchlaeufe);
        for (const auto& [name, id] : reihe)
            for (const char g : {'U', 'I'}) {
                std::printf("    {\"%s %c\", {", name.c_str(), g);
                for (int16_t l = 0; l < 4; ++l)
                    std::printf("%.12g%s", (g == 'U' ? U(id, l) : I(id, l)).Re, l < 3 ? ", " : "}, {");
                for (int16_t l = 0; l < 4; ++l)
                    std::printf("%.12g%s", (g == 'U' ? U(id, l) : I(id, l)).Im, l < 3 ? ", " : "}},\n");
            }
        // A printing run returns before any check, so it passes whatever the figures are.
        return;
    }

    // The engine must still need exactly six sweeps; a change in convergence fails here even if
    // the values stay within tolerance.
    EXPECT_EQ(netz->LetzterLauf().lngDurchlaeufe, sollDurchlaeufe);
    // Catches a plan that gains or loses an element without the table following. Otherwise s would
    // run past the table or leave rows unchecked.
    ASSERT_EQ(std::size(soll), reihe.size() * 2);
    size_t s = 0;
    for (const auto& [name, id] : reihe)
        for (const char g : {'U', 'I'}) {
            // s advances in the same nesting order as the printing loop, so a printed table pasted
            // in lines up row for row.
            const Soll& f = soll[s++];
            for (int16_t l = 0; l < 4; ++l) {
                const udtKomplex z = g == 'U' ? U(id, l) : I(id, l);
                // The tolerance applies to real and imaginary parts separately, not to the
                // magnitude.
                EXPECT_NEAR(z.Re, f.re[l], 1e-6) << f.was << " conductor " << l;
                EXPECT_NEAR(z.Im, f.im[l], 1e-6) << f.was << " conductor " << l;
            }
        }
}

} // namespace
