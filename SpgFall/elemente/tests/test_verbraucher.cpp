// The consumer element: creation values, limits and texts, connection and assignment, stored results,
// the check status text, and its current models against currents worked out by hand (independently of
// the code: conj(S / U) for constant power, U / Z with Z = Uref² / conj(S) for constant impedance).
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "platform/core/MsgBox.h"
#include "tests/TestSupport.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>

namespace {

using C = std::complex<double>;
using Spannungen = std::array<C, 4>;

const double pi = std::acos(-1.0);

C polar(double r, double grad)
{
    return std::polar(r, grad * pi / 180.0);
}

// Balanced phase voltages of magnitude u: L1 at 0, L2 at -120, L3 at +120 degrees, neutral 0.
Spannungen symmetrisch(double u)
{
    return {C(0, 0), polar(u, 0), polar(u, -120), polar(u, 120)};
}

// Restores the library-wide flags a test changes.
struct Globale {
    Globale() : gewerbe(blnGewerbebau), dialog(blnVerbraucherDialogGeladen) {}
    ~Globale()
    {
        blnGewerbebau = gewerbe;
        blnVerbraucherDialogGeladen = dialog;
    }
    bool gewerbe;
    bool dialog;
};

// A plan with one node (ID 2, one outlet) and consumers made by the factory.
class VerbraucherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(netz.Create());
        netz.GetObjectByID(2)->AddAbgang();
    }

    ObjRef<clsVerbraucher> neu()
    {
        const int32_t id = netz.AddObject(klasse::Verbraucher);
        EXPECT_GT(id, 0);
        return objektAls<clsVerbraucher>(netz.GetObjectByID(id));
    }

    Globale globale;
    ErrPtnrScope err;
    clsNetz netz;
};

void setzeLeiter(clsVerbraucher& v, bool l1, bool l2, bool l3)
{
    v.Set_Verschaltung(pen::PEN, LeiterFlags{false, l1, l2, l3}, 1);
}

void setzeU(clsVerbraucher& v, const Spannungen& u)
{
    for (int16_t i = 0; i <= 3; ++i)
        v.Set_U(i, u[static_cast<size_t>(i)].real(), u[static_cast<size_t>(i)].imag());
}

Spannungen leseI(clsVerbraucher& v)
{
    Spannungen r;
    for (int16_t i = 0; i <= 3; ++i) {
        double re = 0, im = 0;
        v.Get_I(i, re, im);
        r[static_cast<size_t>(i)] = C(re, im);
    }
    return r;
}

std::string text(const Spannungen& s)
{
    std::string t;
    for (const C& c : s)
        t += "(" + std::to_string(c.real()) + ", " + std::to_string(c.imag()) + ") ";
    return t;
}

} // namespace

TEST_F(VerbraucherTest, CreationValues)
{
    auto v = neu();
    EXPECT_EQ(v->ClassID(), klasse::Verbraucher);
    EXPECT_FALSE(v->Get_Last());
    EXPECT_TRUE(v->Get_An());
    EXPECT_EQ(v->Get_Anzahl(), 1);
    EXPECT_EQ(v->Get_SymbolID(), -1);
    EXPECT_EQ(v->Get_VerbraucherID(), 0);
    int32_t in = 0, klemme = 0;
    EXPECT_TRUE(v->Get_ConnectionIN(in, klemme));
    EXPECT_EQ(in, -1);
    EXPECT_EQ(klemme, -1);
    // The name is given as stored: a consumer has no default name.
    v->setName(QStringLiteral("  "));
    EXPECT_EQ(v->Name(), QStringLiteral("  "));
}

TEST(Verbraucher, StartingPowerFactorIsKeptWithinMinusOneAndOne)
{
    const std::vector<std::pair<double, double>> faelle = {
        {1.5, 1.0}, {-3.0, -1.0}, {0.8, 0.8}, {-0.4, -0.4}, {1.0, 1.0}, {std::nan(""), -1.0}};
    for (const auto& [ein, aus] : faelle) {
        clsVerbraucher v;
        v.Set_AnlaufCos(ein);
        EXPECT_EQ(v.Get_AnlaufCos(), aus) << ein;
    }
}

TEST(Verbraucher, Texts)
{
    clsVerbraucher v;
    EXPECT_EQ(v.Get_PNennAsText(), QString());
    EXPECT_EQ(v.Get_CosAsText(), QString());
    v.Set_PNenn(1500);
    EXPECT_EQ(v.Get_PNennAsText(), QStringLiteral("1,5 kW"));
    v.Set_PNenn(230);
    EXPECT_EQ(v.Get_PNennAsText(), QStringLiteral("230,0 W"));
    // A reactive power derived from the power factor is not shown as stored.
    v.Set_Cos(0.85);
    EXPECT_EQ(v.Get_QNennAsText(), QString());
    EXPECT_EQ(v.Get_CosAsText(), QStringLiteral("0,85"));
    v.Set_QNenn(2200);
    EXPECT_EQ(v.Get_QNennAsText(), QStringLiteral("2,2 kvar"));
    EXPECT_EQ(v.Get_AnAsText(), QStringLiteral("ja"));
    v.Set_An(false);
    EXPECT_EQ(v.Get_AnAsText(), QStringLiteral("nein"));
    // Requirement class only with a protection level.
    v.Set_Anforderung(QStringLiteral("B"));
    EXPECT_EQ(v.Get_AnforderungsklasseAsText(), QString());
    EXPECT_EQ(v.Get_SchutzpegelAsText(), QString());
    v.Set_Schutzpegel(2.5);
    EXPECT_EQ(v.Get_AnforderungsklasseAsText(), QStringLiteral("B"));
    EXPECT_EQ(v.Get_SchutzpegelAsText(), QStringLiteral("2,5 kV"));
}

TEST_F(VerbraucherTest, ConnectionAndAssignment)
{
    auto v = neu();
    // Only a node may feed a consumer; the rule shows its own message.
    {
        kp::MsgBoxRecorder rec;
        EXPECT_FALSE(v->ConnectIN(1, 1));
        EXPECT_EQ(rec.calls().size(), 1u);
    }
    EXPECT_TRUE(netz.Connect(2, v->ID(), 1));
    int32_t in = 0, klemme = 0;
    v->Get_ConnectionIN(in, klemme);
    EXPECT_EQ(in, 2);
    EXPECT_EQ(klemme, 1);
    EXPECT_FALSE(v->ConnectOUT(2, 1));
    EXPECT_FALSE(v->DisconnectOUT(2));
    EXPECT_FALSE(v->DisconnectIN(7));
    EXPECT_TRUE(v->DisconnectIN(2));
    v->Get_ConnectionIN(in, klemme);
    EXPECT_EQ(in, -1);
    EXPECT_EQ(klemme, 1); // the outlet number stays

    EXPECT_TRUE(v->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, false, true}, 1));
    EXPECT_EQ(v->LeiterAnz(), 2);
    EXPECT_FALSE(v->Set_Verschaltung(pen::PEN, LeiterFlags{false, true, true, true}, 2));
    int16_t intPEN = -1;
    LeiterFlags l{};
    EXPECT_FALSE(v->Get_Verschaltung(intPEN, l, 2));
    EXPECT_EQ(intPEN, -1);
    EXPECT_TRUE(v->Get_Verschaltung(intPEN, l, 1));
    EXPECT_EQ(intPEN, pen::N_PE);
    EXPECT_EQ(l, (LeiterFlags{false, true, false, true}));
}

TEST(Verbraucher, ResultsAndPower)
{
    clsVerbraucher v;
    v.Set_U(0, 2, 1);
    v.Set_U(2, -113, -196);
    v.Set_I(2, -5, -8);
    // (U2 - U0) conj(I2) = (-115 - 197j)(-5 + 8j) = 575 + 1576 + j(-920 + 985)
    double p = 0, q = 0;
    EXPECT_TRUE(v.Get_PQ(2, p, q));
    EXPECT_DOUBLE_EQ(p, 2151);
    EXPECT_DOUBLE_EQ(q, 65);
    EXPECT_TRUE(v.Get_PQ(0, p, q));
    EXPECT_EQ(p, 0);
    EXPECT_EQ(q, 0);
    p = q = 42;
    EXPECT_FALSE(v.Get_PQ(4, p, q));
    EXPECT_EQ(p, 42);
    EXPECT_EQ(q, 42);
    for (int16_t bad : {int16_t(-1), int16_t(4)}) {
        try {
            v.Set_U(bad, 1, 1);
            ADD_FAILURE() << bad;
        } catch (const kp::RuntimeError& e) {
            EXPECT_EQ(e.Number, kp::err::Subscript);
        }
    }
    EXPECT_THROW(v.Get_PQ(-1, p, q), kp::RuntimeError);
}

TEST_F(VerbraucherTest, CopyTakesTypeParametersOnly)
{
    auto a = neu();
    auto b = neu();
    a->Set_Titel(QStringLiteral("Durchlauferhitzer"));
    a->Set_PNenn(21000);
    a->Set_QNenn(10);
    a->Set_Cos(0.95);
    a->Set_Anzahl(4);
    a->Set_SymbolID(23);
    a->Set_VerbraucherID(5);
    a->Set_Last(true);
    a->Set_An(false);
    a->Set_Sternpunkt(true);
    a->Set_AnlaufStrom(3);
    a->Set_AnlaufCos(0.5);
    a->Set_Anforderung(QStringLiteral("C"));
    a->Set_Schutzpegel(1.5);
    a->setName(QStringLiteral("DLE"));
    a->intStatus = 8;
    setzeLeiter(*a, true, true, true);
    EXPECT_FALSE(b->CopyParam(NetzObjekt(a)));
    EXPECT_EQ(b->Get_Titel(), QStringLiteral("Durchlauferhitzer"));
    EXPECT_EQ(b->Get_PNenn(), 21000);
    EXPECT_EQ(b->Get_QNenn(), 10);
    EXPECT_EQ(b->Get_Cos(), 0.95);
    EXPECT_EQ(b->Get_Anzahl(), 4);
    EXPECT_EQ(b->Get_SymbolID(), 23);
    EXPECT_EQ(b->Get_VerbraucherID(), 5);
    EXPECT_TRUE(b->Get_Last());
    EXPECT_FALSE(b->Get_An());
    EXPECT_TRUE(b->Get_Sternpunkt());
    EXPECT_EQ(b->Get_AnlaufStrom(), 3);
    EXPECT_EQ(b->Get_AnlaufCos(), 0.5);
    EXPECT_EQ(b->Get_Anforderung(), QStringLiteral("C"));
    EXPECT_EQ(b->Get_Schutzpegel(), 1.5);
    // Not copied: name, status, assignment.
    EXPECT_NE(b->Name(), QStringLiteral("DLE"));
    EXPECT_EQ(b->intStatus, 0);
    EXPECT_EQ(b->LeiterAnz(), 0);
    // Another class is refused.
    EXPECT_THROW(b->CopyParam(netz.GetObjectByID(2)), kp::RuntimeError);
}

TEST_F(VerbraucherTest, Fehlerstatus)
{
    auto v = neu();
    ASSERT_TRUE(netz.Connect(2, v->ID(), 1));
    auto knoten = netz.GetObjectByID(2);
    struct Fall {
        int16_t ergebnis, verbraucher, knoten;
        QString erwartet;
    };
    const QString t8 = QStringLiteral("Verbraucherstromversorg.");
    const QString t9 = FehlerstatusTextZweizeilig(9);
    const QString t10 = QStringLiteral("Spannungsfall\r\nKurzschlussschutz");
    const std::vector<Fall> faelle = {
        {0, 8, 9, QStringLiteral("nicht geprüft")},
        {1, 8, 9, QStringLiteral("nicht geprüft")},
        {2, 8, 9, t8 + QStringLiteral("\r\n") + t9},
        {2, 0, 0, QStringLiteral("Ok")},
        {2, -2, -1, QStringLiteral("Ok")},
        {2, 0, 10, t10},
        {2, 9, 9, t9},
        {2, 8, 0, t8},
    };
    for (const Fall& f : faelle) {
        netz.setErgebnisStatus(f.ergebnis);
        v->intStatus = f.verbraucher;
        knoten->intStatus = f.knoten;
        EXPECT_EQ(v->Fehlerstatus(), f.erwartet) << f.ergebnis << " " << f.verbraucher << " " << f.knoten;
    }
}

// The error text follows the result state of the consumer's own plan: a check run on another plan (the
// one open in the editor, say) leaves it "nicht geprüft", and a consumer outside any plan is never checked.
TEST_F(VerbraucherTest, FehlerstatusFollowsItsOwnPlan)
{
    auto v = neu();
    ASSERT_TRUE(netz.Connect(2, v->ID(), 1));
    v->intStatus = 8;
    auto offen = std::make_shared<clsNetz>();
    oNetzGlobal = offen;
    offen->setErgebnisStatus(ergebnis::Geprueft);
    EXPECT_EQ(v->Fehlerstatus(), QStringLiteral("nicht geprüft"));
    netz.setErgebnisStatus(ergebnis::Geprueft);
    offen->setErgebnisStatus(ergebnis::Keine);
    EXPECT_EQ(v->Fehlerstatus(), QStringLiteral("Verbraucherstromversorg."));
    oNetzGlobal.reset();
    clsVerbraucher frei;
    frei.intStatus = 8;
    EXPECT_EQ(frei.Fehlerstatus(), QStringLiteral("nicht geprüft"));
}

// --- current models

namespace {

struct StromFall {
    const char* name;
    bool gewerbe;
    bool l1, l2, l3;
    bool stern;
    bool konst;
    double p, q, cos;
    int16_t anzahl;
    double un; // line voltage of the plan
    Spannungen u;
    bool ergebnis;
    Spannungen strom; // expected I(0..3)
    bool last = true;
    bool an = true;
    bool anlauf = false;
    double anlaufStrom = 0, anlaufCos = 0;
};

const double un230 = 230.0 * std::sqrt(3.0); // Un0 = 230 V exactly

} // namespace

TEST_F(VerbraucherTest, CurrentModels)
{
    const Spannungen b230 = symmetrisch(230);
    const Spannungen b400 = symmetrisch(400 / std::sqrt(3.0));
    Spannungen b90;
    for (size_t i = 0; i < 4; ++i)
        b90[i] = 0.9 * b400[i];
    const Spannungen l1_230 = {C(0, 0), C(230, 0), C(0, 0), C(0, 0)};
    const Spannungen l1_207 = {C(0, 0), C(207, 0), C(0, 0), C(0, 0)};
    Spannungen verschoben = b230;
    verschoben[0] = C(5, 5);
    const Spannungen null4{};

    const std::vector<StromFall> faelle = {
        // 2300 W at 230 V on L1: 10 A out, 10 A back in the neutral; both models agree at rated voltage.
        {"1ph P", false, true, false, false, false, true, 2300, 0, 1, 1, 400, l1_230, true,
         {C(-10, 0), C(10, 0), C(0, 0), C(0, 0)}},
        {"1ph Z", false, true, false, false, false, false, 2300, 0, 1, 1, un230, l1_230, true,
         {C(-10, 0), C(10, 0), C(0, 0), C(0, 0)}},
        {"1ph P x3", false, true, false, false, false, true, 2300, 0, 1, 3, 400, l1_230, true,
         {C(-30, 0), C(30, 0), C(0, 0), C(0, 0)}},
        {"1ph Z x3", false, true, false, false, false, false, 2300, 0, 1, 3, un230, l1_230, true,
         {C(-30, 0), C(30, 0), C(0, 0), C(0, 0)}},
        // At 207 V: constant power draws 2300/207 A, constant impedance (Z = 23 ohm) 9 A.
        {"1ph P 207", false, true, false, false, false, true, 2300, 0, 1, 1, un230, l1_207, true,
         {C(-11.111111111111111, 0), C(11.111111111111111, 0), C(0, 0), C(0, 0)}},
        {"1ph Z 207", false, true, false, false, false, false, 2300, 0, 1, 1, un230, l1_207, true,
         {C(-9, 0), C(9, 0), C(0, 0), C(0, 0)}},
        // L2 against a shifted neutral point, 2300 + j500 VA.
        {"1ph P L2 shifted N", false, false, true, false, false, true, 2300, 500, 0, 1, 400, verschoben, true,
         {C(6.740602505, 7.3027967), C(0, 0), C(-6.740602505, -7.3027967), C(0, 0)}},
        // Star, 6900 W at cos 0.8 (Q = 5175 var derived), balanced: the neutral carries nothing.
        {"3ph star P", false, true, true, true, true, true, 6900, 0, 0.8, 1, 400, b230, true,
         {C(0, 0), C(10, -7.5), C(-11.49519053, -4.910254038), C(1.495190528, 12.41025404)}},
        // Star at 90 % voltage with a stored Q of 3000 var, constant impedance at Un0 = 400/sqrt(3).
        {"3ph star Z 90%", false, true, true, true, true, false, 6900, 3000, 0.8, 1, 400, b90, true,
         {C(0, 0), C(8.963362929, -3.897114317), C(-7.856681465, -5.813942841), C(-1.106681465, 9.711057159)}},
        // Delta: the same line currents as star at rated voltage, never a neutral current.
        {"3ph delta P", false, true, true, true, false, true, 6900, 0, 1, 1, 400, b230, true,
         {C(0, 0), C(10, 0), C(-5, -8.660254038), C(-5, 8.660254038)}},
        {"3ph delta Z", false, true, true, true, false, false, 6900, 0, 1, 1, 400, b400, true,
         {C(0, 0), C(9.959292144, 0), C(-4.979646072, -8.625), C(-4.979646072, 8.625)}},
        {"3ph delta Z 90%", false, true, true, true, false, false, 6900, 0, 1, 1, 400, b90, true,
         {C(0, 0), C(8.963362929, 0), C(-4.481681465, -7.7625), C(-4.481681465, 7.7625)}},
        // Two phases: equal and opposite currents.
        {"2ph P L1 L3", false, true, false, true, false, true, 4000, 0, 1, 1, 400, b230, true,
         {C(0, 0), C(8.695652174, -5.020437123), C(0, 0), C(-8.695652174, 5.020437123)}},
        {"2ph Z L2 L3", false, false, true, true, true, false, 4000, 1000, 0, 1, 400, b90, true,
         {C(0, 0), C(0, 0), C(-2.25, -9), C(2.25, 9)}},
        // Nothing flows: not a load, switched off in a commercial plan, no phase, no power.
        {"no load", false, true, false, false, false, true, 2300, 0, 1, 1, 400, l1_230, false, null4, false},
        {"off commercial", true, true, false, false, false, true, 2300, 0, 1, 1, 400, l1_230, false, null4, true,
         false},
        {"no phase", false, false, false, false, false, true, 2300, 0, 1, 1, 400, l1_230, false, null4},
        {"no power", false, true, false, false, false, true, 0, 0, 0, 1, 400, l1_230, false, null4},
        // Switched off counts only in a commercial plan.
        {"off residential", false, true, false, false, false, true, 2300, 0, 1, 1, 400, l1_230, true,
         {C(-10, 0), C(10, 0), C(0, 0), C(0, 0)}, true, false},
        // Starting, commercial plan: S = 1000 * 6 * (0.6 + j0.8) / 0.8 = 4500 + j6000, always as an
        // impedance (at 207 V: 207 * conj(S) / 230²), although constant power is asked for.
        {"start Z 207", true, true, false, false, false, true, 1000, 0, 0.8, 1, un230, l1_207, true,
         {C(-17.608695652173914, 23.47826086956522), C(17.608695652173914, -23.47826086956522), C(0, 0), C(0, 0)},
         true, true, true, 6, 0.6},
        // A starting power factor given as 1.2 is stored as 1: no reactive part, S = 7500 W.
        {"start cos 1", true, true, false, false, false, true, 1000, 0, 0.8, 1, un230, l1_230, true,
         {C(-32.608695652173914, 0), C(32.608695652173914, 0), C(0, 0), C(0, 0)}, true, true, true, 6, 1.2},
        {"start without cos", true, true, false, false, false, true, 1000, 0, 0, 1, un230, l1_230, false, null4,
         true, true, true, 6, 0.6},
        // In a residential plan the starting current does not count.
        {"start residential", false, true, false, false, false, true, 2300, 0, 1, 1, 400, l1_230, true,
         {C(-10, 0), C(10, 0), C(0, 0), C(0, 0)}, true, true, true, 6, 0.6},
    };
    for (const StromFall& f : faelle) {
        SCOPED_TRACE(f.name);
        netz.setGewerbebau(f.gewerbe);
        netz.setUn(f.un);
        auto v = neu();
        setzeLeiter(*v, f.l1, f.l2, f.l3);
        v->Set_Sternpunkt(f.stern);
        v->Set_KonstLeistung(f.konst);
        v->Set_PNenn(f.p);
        v->Set_QNenn(f.q);
        v->Set_Cos(f.cos);
        v->Set_Anzahl(f.anzahl);
        v->Set_Last(f.last);
        v->Set_An(f.an);
        v->Set_Anlauf(f.anlauf);
        v->Set_AnlaufStrom(f.anlaufStrom);
        v->Set_AnlaufCos(f.anlaufCos);
        // Currents of an earlier run must not survive.
        for (int16_t i = 0; i <= 3; ++i)
            v->Set_I(i, 99, 99);
        setzeU(*v, f.u);
        EXPECT_EQ(v->Berechne_Strom(), f.ergebnis);
        const Spannungen got = leseI(*v);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i].real(), f.strom[i].real(), 1e-8) << "I(" << i << ") " << text(got);
            EXPECT_NEAR(got[i].imag(), f.strom[i].imag(), 1e-8) << "I(" << i << ") " << text(got);
        }
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(VerbraucherTest, ImpedanceModelWithoutReferenceVoltageIsAReportedError)
{
    netz.setGewerbebau(false);
    netz.setUn(0);
    auto v = neu();
    setzeLeiter(*v, true, false, false);
    v->Set_Last(true);
    v->Set_PNenn(2300);
    v->Set_Cos(1);
    setzeU(*v, {C(0, 0), C(230, 0), C(0, 0), C(0, 0)});
    EXPECT_FALSE(v->Berechne_Strom());
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].modul, QStringLiteral("clsVerbraucher"));
    EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("Berechne_Strom_Konst_Impedanz"));
    EXPECT_EQ(leseI(*v), Spannungen{});
}

TEST_F(VerbraucherTest, ReactivePowerAndModelInEffect)
{
    auto v = neu();
    v->Set_PNenn(1000);
    struct Fall {
        bool gewerbe, anlauf;
        double q, cos, anlaufCos, erwartet;
    };
    const std::vector<Fall> faelle = {
        {false, false, 300, 0.8, 0, 300},                     // stored value first
        {false, false, 0, 0.8, 0, 750},                       // 0.6 / 0.8 * 1000
        {false, false, 0, 0, 0, 0},                           // no factor
        {false, false, 0, -0.5, 0, 0},
        {false, false, 0, 1.2, 0, 0},
        {true, true, 300, 0.8, 0.5, 1732.0508075688772},      // sqrt(0.75) / 0.5 * 1000
        {true, true, 300, 0.8, 0, 0},
        {true, true, 300, 0.8, -0.5, 0},
        {false, true, 0, 0.8, 0.5, 750},                      // residential: no starting
    };
    for (const Fall& f : faelle) {
        netz.setGewerbebau(f.gewerbe);
        v->Set_Anlauf(f.anlauf);
        v->Set_QNenn(f.q);
        v->Set_Cos(f.cos);
        v->Set_AnlaufCos(f.anlaufCos);
        EXPECT_NEAR(v->Get_QNenn_ist(), f.erwartet, 1e-9) << f.q << " " << f.cos << " " << f.anlaufCos;
    }
    v->Set_KonstLeistung(true);
    v->Set_Anlauf(true);
    netz.setGewerbebau(true);
    EXPECT_FALSE(v->Get_KonstLeistung_ist());
    netz.setGewerbebau(false);
    EXPECT_TRUE(v->Get_KonstLeistung_ist());
}

TEST_F(VerbraucherTest, RatedCurrent)
{
    struct Fall {
        bool l1, l2, l3;
        double p, q, cos, un, erwartet;
    };
    const std::vector<Fall> faelle = {
        {true, true, true, 10000, 0, 0.8, 400, 18.042195912175806},   // 12500 / 400 / sqrt 3
        {true, false, true, 10000, 0, 0.8, 400, 31.25},               // 12500 / 400
        {false, true, false, 10000, 0, 0.8, 400, 54.12658773652741},  // 12500 / (400 / sqrt 3)
        {false, false, false, 10000, 0, 0.8, 400, 54.12658773652741}, // no phase: as one
        {true, true, true, 0, 0, 0, 400, 0},
        // With a power factor the stored reactive power is not used: Q = 4000, S = 5000.
        {false, false, true, 3000, 5000, 0.6, 400, 21.650635094610966},
        // Without one it is: S = 5000.
        {false, false, true, 3000, 4000, 0, 400, 21.650635094610966},
        // A negative factor gives a negative Q; S is the same.
        {true, true, false, 1000, 0, -0.8, 400, 3.125},
    };
    for (const Fall& f : faelle) {
        netz.setUn(f.un);
        auto v = neu();
        setzeLeiter(*v, f.l1, f.l2, f.l3);
        v->Set_PNenn(f.p);
        v->Set_QNenn(f.q);
        v->Set_Cos(f.cos);
        // Neither the count nor the on/off state nor the load flag change it.
        v->Set_Anzahl(5);
        v->Set_An(false);
        double i = -7;
        EXPECT_TRUE(v->Bemessungsstrom(i));
        EXPECT_NEAR(i, f.erwartet, 1e-9) << f.p << " " << f.cos;
    }
}

TEST_F(VerbraucherTest, RatedCurrentThatCannotBeComputedIsShownAndKeepsTheOutput)
{
    struct Fall {
        double cos, un;
        const char* text;
    };
    for (const Fall& f : {Fall{1.2, 400, "Ungültiger Prozeduraufruf"}, Fall{0.8, 0, "Division durch Null"}}) {
        netz.setUn(f.un);
        auto v = neu();
        setzeLeiter(*v, true, true, true);
        v->Set_PNenn(1000);
        v->Set_Cos(f.cos);
        kp::MsgBoxRecorder rec;
        double i = 123;
        EXPECT_FALSE(v->Bemessungsstrom(i));
        EXPECT_EQ(i, 123);
        ASSERT_EQ(rec.calls().size(), 1u);
        EXPECT_EQ(rec.calls()[0].title, QStringLiteral("clsVerbraucher Bemessungsstrom"));
        EXPECT_EQ(rec.calls()[0].style & 0x70, kp::mb::Critical);
        EXPECT_TRUE(rec.calls()[0].prompt.contains(QString::fromUtf8(f.text))) << rec.calls()[0].prompt.toStdString();
    }
}

TEST_F(VerbraucherTest, CountsAsConsumer)
{
    struct Fall {
        bool gewerbe, an, last, steckdose;
        double p;
        bool erwartet;
    };
    const std::vector<Fall> faelle = {
        {false, true, true, false, 0, true},     {false, true, true, false, 100, true},
        {false, true, true, false, -1, false},   {false, true, true, true, 100, false},
        {false, true, false, false, 100, false}, {true, false, true, false, 100, false},
        {false, false, true, false, 100, true},
    };
    auto v = neu();
    for (const Fall& f : faelle) {
        netz.setGewerbebau(f.gewerbe);
        v->Set_An(f.an);
        v->Set_Last(f.last);
        v->Set_Steckdose(f.steckdose);
        v->Set_PNenn(f.p);
        EXPECT_EQ(v->IstVerbraucher(), f.erwartet) << f.gewerbe << f.an << f.last << f.steckdose << " " << f.p;
    }
}

// The calculation reaches the consumer through the element protocol only.
TEST_F(VerbraucherTest, CalculationMembersByName)
{
    netz.setGewerbebau(false);
    netz.setUn(un230);
    auto v = neu();
    setzeLeiter(*v, true, false, false);
    v->Set_Last(true);
    v->Set_PNenn(2300);
    v->Set_Cos(1);
    v->Set_Anzahl(2);
    NetzObjekt o = netz.GetObjectByID(v->ID());
    o->Set_U(1, 230, 0);
    EXPECT_TRUE(o->Berechne_Strom());
    double re = 0, im = 0;
    o->Get_I(1, re, im);
    EXPECT_NEAR(re, 20, 1e-9);
    double ib = 0;
    EXPECT_TRUE(o->Bemessungsstrom(ib));
    EXPECT_NEAR(ib, 10, 1e-9);
    EXPECT_TRUE(o->IstVerbraucher());
    EXPECT_TRUE(o->Get_An());
    EXPECT_EQ(o->Get_Anzahl(), 2);
    // A class without these members says so.
    try {
        netz.GetObjectByID(2)->Berechne_Strom();
        ADD_FAILURE();
    } catch (const kp::RuntimeError& e) {
        EXPECT_EQ(e.Number, kp::err::MemberNotSupported);
    }
}

// The real consumer in the model's paths: it takes the free outlet's assignment as the editor gives it,
// the node's outlet then answers with its consumer's assignment, and the node finds socket-outlet consumers.
TEST_F(VerbraucherTest, InAPlan)
{
    netz.GetObjectByID(1)->Set_Verschaltung(pen::PEN, LeiterFlags{false, true, true, true}, 1);
    auto knoten = objektAls<clsVerteilung>(netz.GetObjectByID(2));
    knoten->AddAbgang();
    auto a = neu();
    auto b = neu();
    int16_t intPEN = -1;
    LeiterFlags l{};
    knoten->Get_Verschaltung(intPEN, l, 1);
    ASSERT_TRUE(netz.Connect(2, a->ID(), 1));
    EXPECT_TRUE(a->Set_Verschaltung(intPEN, l, 1));
    ASSERT_TRUE(netz.Connect(2, b->ID(), 2));
    intPEN = -1;
    l = {};
    EXPECT_TRUE(knoten->Get_Verschaltung(intPEN, l, 1));
    EXPECT_EQ(intPEN, pen::PEN);
    EXPECT_EQ(l, (LeiterFlags{false, true, true, true}));

    setzeLeiter(*b, false, true, false);
    l = {};
    knoten->Get_Verschaltung(intPEN, l, 2);
    EXPECT_EQ(l, (LeiterFlags{false, false, true, false}));

    bool verbraucher = false, steckdose = true;
    b->Set_Steckdose(true);
    knoten->CheckVerbraucher(verbraucher, steckdose);
    EXPECT_TRUE(verbraucher);
    EXPECT_TRUE(steckdose);
    // A socket outlet before a fixed consumer still makes the node a socket node.
    b->Set_Steckdose(false);
    a->Set_Steckdose(true);
    knoten->CheckVerbraucher(verbraucher, steckdose);
    EXPECT_TRUE(steckdose);
    a->Set_Steckdose(false);
    knoten->CheckVerbraucher(verbraucher, steckdose);
    EXPECT_FALSE(steckdose);
    EXPECT_TRUE(err.fake->reports.empty());
}
