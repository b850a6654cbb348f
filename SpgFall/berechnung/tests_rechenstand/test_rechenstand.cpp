// A calculation after an edit must give exactly what a calculation of the same plan from scratch gives: the
// plan keeps its calculation records, conductor-check findings and sweep arrays between runs, and every
// setter and structural command has to tell it what became stale. Each case edits a calculated plan, takes a
// fresh copy of the edited plan (the editor's model copy: same IDs, parameters, statuses) and calculates
// both; the edited plan, whose calculation reuses what it kept, must agree with the copy in every node and
// consumer voltage and current (1e-9), every status, the flags of the conductor check, the messages and the
// sweep count.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/editor/PlanAbbild.h"
#include "SpgFall/editor/PlanTabellen.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FreierAbgang.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "platform/core/MsgBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr LeiterFlags L123{false, true, true, true};
constexpr LeiterFlags L1{false, true, false, false};
constexpr LeiterFlags L2{false, false, true, false};
constexpr LeiterFlags L3{false, false, false, true};

// The IDs of the test plan; the copy has the same.
struct Ids {
    int32_t k0 = 2;
    int32_t v0 = 0;
    int32_t zA = 0, kabelA = 0, fA = 0, zaehlerA = 0, nA = 0, vA1 = 0, vA2 = 0;
    int32_t zB = 0, kabelB = 0, msB = 0, schB = 0, klB = 0, nB = 0, vB1 = 0;
    int32_t zC = 0, kabelC = 0, nC = 0, vC1 = 0;
    int32_t zD = 0, kabelD = 0, lsD = 0, nD = 0, vD1 = 0;
};

NetzObjekt obj(clsNetz& n, int32_t id)
{
    return n.GetObjectByID(id);
}

int32_t zweig(clsNetz& n, int32_t von, std::vector<int32_t> glieder, double R, LeiterFlags L, int32_t& kabel,
              int32_t& ende)
{
    const int32_t z = n.AddObject(klasse::Zweig);
    kabel = n.AddObject(klasse::Leitung);
    auto k = objektAls<clsLeitung>(obj(n, kabel));
    k->Set_Leitungtyp(QStringLiteral("NYM-J"), 10.0, 30.0, 1);
    k->Set_Parameter(R, 0.4 * R, 4 * R, 1.6 * R);
    glieder.insert(glieder.begin() + 1, kabel);
    glieder.resize(6, -1);
    obj(n, z)->Set_ZweigObjects(glieder);
    EXPECT_TRUE(n.Connect(von, z, kptest::freierAbgang(n, von)));
    obj(n, z)->Set_Verschaltung(pen::N_PE, L, 1);
    ende = n.AddObject(klasse::Verteilung);
    EXPECT_TRUE(n.Connect(z, ende, 1));
    obj(n, ende)->AddAbgang();
    return z;
}

int32_t verbraucher(clsNetz& n, int32_t knoten, double P, double cos, bool konst, LeiterFlags L)
{
    const int32_t id = n.AddObject(klasse::Verbraucher);
    EXPECT_TRUE(n.Connect(knoten, id, kptest::freierAbgang(n, knoten)));
    auto v = objektAls<clsVerbraucher>(obj(n, id));
    v->Set_Last(true);
    v->Set_PNenn(P);
    v->Set_Cos(cos);
    v->Set_KonstLeistung(konst);
    v->Set_Sternpunkt(true);
    v->Set_Verschaltung(pen::N_PE, L, 1);
    return id;
}

// Supply, node 0 with a three-phase consumer, and three branches with every device class: A (fuse, cable,
// meter) feeding two single-phase consumers and branch B (cable, motor protection, switch, terminal) with a
// starting three-phase motor in delta and the single-phase branch C; D (cable, breaker) with a consumer on L3
// and a free outlet.
Ids baue(clsNetz& n)
{
    Ids i;
    EXPECT_TRUE(n.Create());
    n.setUb(400.0);
    n.setGewerbebau(true);
    i.v0 = verbraucher(n, i.k0, 6000, 0.9, true, L123);

    i.fA = n.AddObject(klasse::Sicherung);
    objektAls<clsSicherung>(obj(n, i.fA))->Set_Parameter(7, 63, QStringLiteral("gL"), QStringLiteral("NH"));
    i.zaehlerA = n.AddObject(klasse::Zaehler);
    objektAls<clsZaehler>(obj(n, i.zaehlerA))->Set_Parameter(1);
    i.zA = zweig(n, i.k0, {i.fA, i.zaehlerA}, 0.05, L123, i.kabelA, i.nA);
    i.vA1 = verbraucher(n, i.nA, 2500, 1.0, false, L1);
    i.vA2 = verbraucher(n, i.nA, 1800, 0.85, true, L2);

    i.msB = n.AddObject(klasse::Motorschutzschalter);
    objektAls<clsMotorschutz>(obj(n, i.msB))->Set_Parameter(QStringLiteral("MSS(10A)"), 6.3f, 10.0f, 8.0f);
    i.schB = n.AddObject(klasse::Schalter);
    i.klB = n.AddObject(klasse::Klemme);
    i.zB = zweig(n, i.nA, {i.msB, i.schB, i.klB}, 0.08, L123, i.kabelB, i.nB);
    i.vB1 = verbraucher(n, i.nB, 4000, 0.8, false, L123);
    auto motor = objektAls<clsVerbraucher>(obj(n, i.vB1));
    motor->Set_Sternpunkt(false);
    motor->Set_Anlauf(true);
    motor->Set_AnlaufStrom(35.0);
    motor->Set_AnlaufCos(0.4);

    i.zC = zweig(n, i.nB, {-1}, 0.2, L1, i.kabelC, i.nC);
    i.vC1 = verbraucher(n, i.nC, 900, 0.95, true, L1);

    i.lsD = n.AddObject(klasse::Leitungsschutzschalter);
    objektAls<clsSicherung>(obj(n, i.lsD))->Set_Parameter(51, 16, QStringLiteral("B"), QStringLiteral("LS"));
    i.zD = zweig(n, i.k0, {i.lsD}, 0.12, L123, i.kabelD, i.nD);
    i.vD1 = verbraucher(n, i.nD, 1500, 0.9, false, L3);
    obj(n, i.nD)->AddAbgang();
    return i;
}

// Everything a calculation leaves: its result, the messages it showed, the sweeps, the conductor flags, and per
// element its status and, on nodes and consumers, the four voltages and currents.
struct Ergebnis {
    bool blnOk = false;
    std::vector<std::string> meldungen;
    int32_t durchlaeufe = 0;
    bool flags[4] = {};
    struct Element {
        int32_t id;
        int16_t status;
        udtKomplex U[4];
        udtKomplex I[4];
    };
    std::vector<Element> elemente;
};

Ergebnis rechne(const std::shared_ptr<clsNetz>& netz)
{
    Ergebnis e;
    oNetzGlobal = netz;
    {
        kp::MsgBoxRecorder meldungen;
        e.blnOk = netz->Berechnung();
        for (const kp::MsgBoxCall& c : meldungen.calls())
            e.meldungen.push_back(c.prompt.toStdString());
    }
    e.durchlaeufe = netz->LetzterLauf().lngDurchlaeufe;
    e.flags[0] = netz->LetzterLauf().leiter.FehlerKnoten;
    e.flags[1] = netz->LetzterLauf().leiter.FehlerVerbraucher;
    e.flags[2] = netz->LetzterLauf().leiter.FehlerSchutzleiter;
    e.flags[3] = netz->LetzterLauf().leiter.ParameterUndefiniert;
    for (const NetzObjekt& o : netz->colObjects.Elemente()) {
        Ergebnis::Element r{o->ID(), o->Status(), {}, {}};
        const int16_t c = o->ClassID();
        if (c == klasse::Verteilung || c == klasse::Verbraucher)
            for (int16_t l = 0; l < 4; ++l) {
                o->Get_U(l, r.U[l].Re, r.U[l].Im);
                o->Get_I(l, r.I[l].Re, r.I[l].Im);
            }
        e.elemente.push_back(r);
    }
    return e;
}

// The edited plan against its copy; a text naming every difference, empty when there is none.
std::string vergleiche(const Ergebnis& a, const Ergebnis& b)
{
    std::ostringstream s;
    if (a.blnOk != b.blnOk)
        s << " Ergebnis " << a.blnOk << "/" << b.blnOk;
    if (a.meldungen != b.meldungen)
        s << " Meldungen " << a.meldungen.size() << "/" << b.meldungen.size();
    if (a.durchlaeufe != b.durchlaeufe)
        s << " Durchläufe " << a.durchlaeufe << "/" << b.durchlaeufe;
    for (int f = 0; f < 4; ++f)
        if (a.flags[f] != b.flags[f])
            s << " Flag" << f;
    if (a.elemente.size() != b.elemente.size()) {
        s << " Elemente " << a.elemente.size() << "/" << b.elemente.size();
        return s.str();
    }
    for (size_t i = 0; i < a.elemente.size(); ++i) {
        const Ergebnis::Element& x = a.elemente[i];
        const Ergebnis::Element& y = b.elemente[i];
        if (x.id != y.id) {
            s << " ID " << x.id << "/" << y.id;
            continue;
        }
        if (x.status != y.status)
            s << " Status(" << x.id << ") " << x.status << "/" << y.status;
        for (int l = 0; l < 4; ++l) {
            const auto ab = [](const udtKomplex& p, const udtKomplex& q) {
                return std::hypot(p.Re - q.Re, p.Im - q.Im);
            };
            if (!(ab(x.U[l], y.U[l]) <= 1e-9))
                s << " U" << l << "(" << x.id << ") " << x.U[l].Re << "/" << y.U[l].Re;
            if (!(ab(x.I[l], y.I[l]) <= 1e-9))
                s << " I" << l << "(" << x.id << ") " << x.I[l].Re << "/" << y.I[l].Re;
        }
    }
    return s.str();
}

// One edit of the plan.
struct Aenderung {
    const char* name;
    std::function<void(clsNetz&, const Ids&)> f;
};

template <class T>
ObjRef<T> als(clsNetz& n, int32_t id)
{
    return objektAls<T>(n.GetObjectByID(id));
}

// Where the load finds its plan: set by the fixture.
struct Ladequelle {
    kp::ado::ConnectionPtr cnn;
    int32_t lngSpgFallID = 0;
};
Ladequelle g_quelle;

// Every setter of every element class and of the plan that a calculation could depend on, the check
// selection, and every structural command; each on its own. Setters without any bearing on the calculation
// (names, positions) are here too: they must not disturb it either.
const std::vector<Aenderung>& aenderungen()
{
    static const std::vector<Aenderung> a = {
        // consumer
        {"Verbraucher.Set_PNenn", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA2)->Set_PNenn(3700); }},
        {"Verbraucher.Set_QNenn", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA2)->Set_QNenn(900); }},
        {"Verbraucher.Set_Cos", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_Cos(0.7); }},
        {"Verbraucher.Set_KonstLeistung",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_KonstLeistung(true); }},
        {"Verbraucher.Set_Last", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA2)->Set_Last(false); }},
        {"Verbraucher.Set_Sternpunkt",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vB1)->Set_Sternpunkt(true); }},
        {"Verbraucher.Set_An", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vD1)->Set_An(false); }},
        {"Verbraucher.Set_Anlauf", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vB1)->Set_Anlauf(false); }},
        {"Verbraucher.Set_AnlaufStrom",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vB1)->Set_AnlaufStrom(20.0); }},
        {"Verbraucher.Set_AnlaufCos",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vB1)->Set_AnlaufCos(0.6); }},
        {"Verbraucher.Set_Anzahl", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vC1)->Set_Anzahl(3); }},
        {"Verbraucher.Set_Steckdose",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_Steckdose(true); }},
        {"Verbraucher.Set_Uess", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_Uess(true); }},
        {"Verbraucher.Set_SymbolID", [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_SymbolID(7); }},
        {"Verbraucher.Set_VerbraucherID",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_VerbraucherID(12); }},
        {"Verbraucher.Set_Anforderung",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_Anforderung(QStringLiteral("II")); }},
        {"Verbraucher.Set_Titel",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_Titel(QStringLiteral("Herd")); }},
        {"Verbraucher.Set_Schutzpegel",
         [](clsNetz& n, const Ids& i) { als<clsVerbraucher>(n, i.vA1)->Set_Schutzpegel(2.5); }},
        {"Verbraucher.Set_Verschaltung",
         [](clsNetz& n, const Ids& i) { obj(n, i.vA1)->Set_Verschaltung(pen::N_PE, L3, 1); }},
        {"Verbraucher.Set_Verschaltung (Fehler)",
         [](clsNetz& n, const Ids& i) { obj(n, i.vC1)->Set_Verschaltung(pen::N_PE, L2, 1); }},
        {"Verbraucher.CopyParam", [](clsNetz& n, const Ids& i) { obj(n, i.vA2)->CopyParam(obj(n, i.vB1)); }},
        {"Verbraucher.setStatus", [](clsNetz& n, const Ids& i) { obj(n, i.vA1)->setStatus(-1); }},
        {"Verbraucher.setName", [](clsNetz& n, const Ids& i) { obj(n, i.vA1)->setName(QStringLiteral("Licht")); }},
        {"Verbraucher.Set_Position", [](clsNetz& n, const Ids& i) { obj(n, i.vA1)->Set_Position(120, 300, 0); }},
        // node
        {"Verteilung.AddAbgang", [](clsNetz& n, const Ids& i) { obj(n, i.nA)->AddAbgang(); }},
        {"Verteilung.DelAbgang", [](clsNetz& n, const Ids& i) { als<clsVerteilung>(n, i.nD)->DelAbgang(2); }},
        {"Verteilung.Set_Verschaltung",
         [](clsNetz& n, const Ids& i) { obj(n, i.nD)->Set_Verschaltung(pen::PEN, L1, 2); }},
        {"Verteilung.CopyParam", [](clsNetz& n, const Ids& i) { obj(n, i.nB)->CopyParam(obj(n, i.nA)); }},
        {"Verteilung.setStatus", [](clsNetz& n, const Ids& i) { obj(n, i.nB)->setStatus(3); }},
        // branch
        {"Zweig.Set_Verschaltung", [](clsNetz& n, const Ids& i) { obj(n, i.zD)->Set_Verschaltung(pen::PEN, L123, 1); }},
        {"Zweig.Set_Verschaltung (Fehler)",
         [](clsNetz& n, const Ids& i) { obj(n, i.zC)->Set_Verschaltung(pen::N_PE, L2, 1); }},
        {"Zweig.Set_ZweigObjects (ohne Kabel)",
         [](clsNetz& n, const Ids& i) { obj(n, i.zB)->Set_ZweigObjects({i.msB, -1, i.schB, i.klB, -1, -1}); }},
        {"Zweig.Set_ZweigObjects (anderes Kabel vorn)",
         [](clsNetz& n, const Ids& i) {
             const int32_t k = n.AddObject(klasse::Leitung);
             als<clsLeitung>(n, k)->Set_Parameter(0.01, 0.004, 0.04, 0.016);
             obj(n, i.zA)->Set_ZweigObjects({k, i.fA, i.kabelA, i.zaehlerA, -1, -1});
         }},
        {"Zweig.CopyParam", [](clsNetz& n, const Ids& i) { obj(n, i.zB)->CopyParam(obj(n, i.zA)); }},
        {"Zweig.setStatus", [](clsNetz& n, const Ids& i) { obj(n, i.zA)->setStatus(-1); }},
        {"Zweig.StrombegrenzungSetzen",
         [](clsNetz& n, const Ids& i) { als<clsZweig>(n, i.zA)->StrombegrenzungSetzen(40.0); }},
        // cable
        {"Leitung.Set_Parameter",
         [](clsNetz& n, const Ids& i) { als<clsLeitung>(n, i.kabelB)->Set_Parameter(0.3, 0.1, 1.2, 0.4); }},
        {"Leitung.Set_Leitungtyp",
         [](clsNetz& n, const Ids& i) { als<clsLeitung>(n, i.kabelB)->Set_Leitungtyp(QString(), 4.0, 10.0, 2); }},
        {"Leitung.Set_Parameter2",
         [](clsNetz& n, const Ids& i) {
             als<clsLeitung>(n, i.kabelB)->Set_Parameter2(QStringLiteral("C"), 30, 2, 1, 40.0);
         }},
        {"Leitung.CopyParam", [](clsNetz& n, const Ids& i) { obj(n, i.kabelA)->CopyParam(obj(n, i.kabelC)); }},
        {"Leitung.setStatus", [](clsNetz& n, const Ids& i) { obj(n, i.kabelB)->setStatus(-1); }},
        {"Leitung.CheckDefined",
         [](clsNetz& n, const Ids& i) {
             auto k = als<clsLeitung>(n, i.kabelD);
             k->Set_Leitungtyp(QString(), 10.0, 30.0, 1);
             k->CheckDefined();
         }},
        // protective devices
        {"Sicherung.Set_Parameter",
         [](clsNetz& n, const Ids& i) {
             als<clsSicherung>(n, i.fA)->Set_Parameter(8, 80, QString(), QStringLiteral("NH"));
         }},
        {"Sicherung.setCharakteristik",
         [](clsNetz& n, const Ids& i) { als<clsSicherung>(n, i.lsD)->setCharakteristik(QStringLiteral(" ")); }},
        {"Sicherung.setBauform", [](clsNetz& n, const Ids& i) { als<clsSicherung>(n, i.lsD)->setBauform(QString()); }},
        {"Sicherung.setNennstrom", [](clsNetz& n, const Ids& i) { als<clsSicherung>(n, i.lsD)->setNennstrom(20); }},
        {"Sicherung.setSicherungID", [](clsNetz& n, const Ids& i) { als<clsSicherung>(n, i.lsD)->setSicherungID(52); }},
        {"Sicherung.setClassID", [](clsNetz& n, const Ids& i) { obj(n, i.lsD)->setClassID(klasse::Sicherung); }},
        {"Sicherung.CopyParam", [](clsNetz& n, const Ids& i) { obj(n, i.lsD)->CopyParam(obj(n, i.fA)); }},
        {"Sicherung.setStatus", [](clsNetz& n, const Ids& i) { obj(n, i.fA)->setStatus(11); }},
        {"Motorschutz.Set_Parameter",
         [](clsNetz& n, const Ids& i) { als<clsMotorschutz>(n, i.msB)->Set_Parameter(QString(), 1, 2, 1.5f); }},
        {"Motorschutz.setNennstrom", [](clsNetz& n, const Ids& i) { als<clsMotorschutz>(n, i.msB)->setNennstrom(9); }},
        {"Motorschutz.CopyParam",
         [](clsNetz& n, const Ids& i) {
             const int32_t m = n.AddObject(klasse::Motorschutzschalter);
             obj(n, i.msB)->CopyParam(obj(n, m));
         }},
        {"Zaehler.Set_Parameter", [](clsNetz& n, const Ids& i) { als<clsZaehler>(n, i.zaehlerA)->Set_Parameter(2); }},
        {"Zaehler.CopyParam",
         [](clsNetz& n, const Ids& i) {
             obj(n, i.zaehlerA)->setStatus(-1);
             const int32_t z = n.AddObject(klasse::Zaehler);
             obj(n, z)->CopyParam(obj(n, i.zaehlerA));
             obj(n, i.zA)->Set_ZweigObjects({i.fA, i.kabelA, z, -1, -1, -1});
         }},
        {"Schalter.CopyParam",
         [](clsNetz& n, const Ids& i) {
             obj(n, i.klB)->setStatus(-1);
             obj(n, i.schB)->CopyParam(obj(n, i.klB));
         }},
        {"Klemme.CopyParam",
         [](clsNetz& n, const Ids& i) {
             obj(n, i.schB)->setStatus(-1);
             obj(n, i.klB)->CopyParam(obj(n, i.schB));
         }},
        {"Glied.setZweigID", [](clsNetz& n, const Ids& i) { obj(n, i.kabelA)->setZweigID(i.zB); }},
        // supply
        {"Netzeinspeisung.Set_Verschaltung (PE)",
         [](clsNetz& n, const Ids&) { obj(n, 1)->Set_Verschaltung(pen::PE, L123, 1); }},
        {"Netzeinspeisung.Set_Verschaltung (PEN)",
         [](clsNetz& n, const Ids&) { obj(n, 1)->Set_Verschaltung(pen::PEN, L123, 1); }},
        // plan
        {"Netz.setUn", [](clsNetz& n, const Ids&) { n.setUn(380.0); }},
        {"Netz.setUb", [](clsNetz& n, const Ids&) { n.setUb(415.0); }},
        {"Netz.setGewerbebau", [](clsNetz& n, const Ids&) { n.setGewerbebau(false); }},
        {"Netz.setNetzSystem", [](clsNetz& n, const Ids&) { n.setNetzSystem(QStringLiteral("TT")); }},
        {"Netz.Set_Kurzschluss",
         [](clsNetz& n, const Ids&) { n.Set_Kurzschluss(QStringLiteral("TT"), 300, 400, 400, 4, 4.6, 10); }},
        {"Prüfauswahl Leiterzuordnung",
         [](clsNetz& n, const Ids& i) {
             // A plan with a conductor error calculates once the conductor check is deselected.
             obj(n, i.zC)->Set_Verschaltung(pen::N_PE, L2, 1);
             n.Pruefpunkte()[0].blnGewaehlt = false;
         }},
        // structure
        {"Verbinden (neuer Verbraucher)",
         [](clsNetz& n, const Ids& i) { verbraucher(n, i.nD, 2200, 0.9, true, L2); }},
        {"Einfügen (Zweig mit Knoten und Verbraucher)",
         [](clsNetz& n, const Ids& i) {
             int32_t kabel = 0, ende = 0;
             zweig(n, i.nC, {-1}, 0.05, L1, kabel, ende);
             verbraucher(n, ende, 700, 1.0, true, L1);
         }},
        {"Löschen (Teilbaum)", [](clsNetz& n, const Ids& i) { n.DelObject(i.zB); }},
        {"Löschen (Verbraucher)", [](clsNetz& n, const Ids& i) { n.DelObject(i.vA1); }},
        {"Trennen", [](clsNetz& n, const Ids& i) { n.Disconnect(i.vD1); }},
        {"Versetzen (Zweig)",
         [](clsNetz& n, const Ids& i) {
             n.Disconnect(i.zC);
             n.Connect(i.nD, i.zC, 2);
         }},
        {"Versetzen (Verbraucher)",
         [](clsNetz& n, const Ids& i) {
             n.Disconnect(i.vA2);
             n.Connect(i.nD, i.vA2, 2);
         }},
        {"Laden", [](clsNetz& n, const Ids&) { ASSERT_TRUE(PlanLaden(g_quelle.cnn, n, g_quelle.lngSpgFallID)); }},
    };
    return a;
}

class Rechenstand : public kptest::Projektdatei {
protected:
    void SetUp() override
    {
        kptest::Projektdatei::SetUp();
        // The plan the load brings: the test plan with one more consumer and another cable.
        cnn->Execute(QStringLiteral("Insert Into Projekt (ProjektID, ModulID, Gewerbebau) Values (1, 'SPGFALL', -1)"));
        auto quelle = std::make_shared<clsNetz>();
        oNetzGlobal = quelle;
        const Ids q = baue(*quelle);
        verbraucher(*quelle, q.nD, 3100, 0.9, true, L1);
        objektAls<clsLeitung>(quelle->GetObjectByID(q.kabelA))->Set_Parameter(0.09, 0.03, 0.3, 0.1);
        ASSERT_TRUE(PlanSpeichern(cnn, *quelle, 1));
        g_quelle.cnn = cnn;
        g_quelle.lngSpgFallID = static_cast<int32_t>(zeilen(QStringLiteral("Select SpgFallID From SpgFall")));
        neuerPlan();
    }
    void TearDown() override
    {
        g_quelle = {};
        oNetzGlobal.reset();
    }

    // The test plan anew, with every check selected.
    void neuerPlan()
    {
        netz = std::make_shared<clsNetz>();
        oNetzGlobal = netz;
        ids = baue(*netz);
    }

    // Calculates the plan and a fresh copy of it; the differences, empty when there are none.
    std::string rechneUndVergleiche()
    {
        const std::shared_ptr<clsNetz> kopie = KopiereNetz(*netz);
        const Ergebnis a = rechne(netz);
        const Ergebnis b = rechne(kopie);
        oNetzGlobal = netz;
        return vergleiche(a, b);
    }

    std::shared_ptr<clsNetz> netz;
    Ids ids;
};

TEST_F(Rechenstand, TestplanRechnetOhneMeldung)
{
    // The plan itself must calculate, or the cases below would compare failures only.
    const Ergebnis e = rechne(netz);
    EXPECT_TRUE(e.blnOk);
    EXPECT_TRUE(e.meldungen.empty());
    EXPECT_GT(e.durchlaeufe, 1);
}

TEST_F(Rechenstand, JedeAenderungEinzeln)
{
    for (const Aenderung& a : aenderungen()) {
        SCOPED_TRACE(a.name);
        neuerPlan();
        // Twice calculated first: the second run is the one that reuses what the first built.
        rechne(netz);
        ASSERT_EQ(rechneUndVergleiche(), "");
        a.f(*netz, ids);
        EXPECT_EQ(rechneUndVergleiche(), "") << a.name;
        // And once more without any edit in between.
        EXPECT_EQ(rechneUndVergleiche(), "") << a.name << " (wiederholt)";
    }
}

// A calculation the conductor check refuses keeps its records but builds no sweep arrays. A consumer's power
// changed after it, and the check deselected, the next calculation builds the sweep arrays from the kept
// records: it must take the new power, not the one the records were built with.
TEST_F(Rechenstand, LeistungNachAbgewiesenerBerechnung)
{
    obj(*netz, ids.vC1)->Set_Verschaltung(pen::N_PE, L2, 1); // branch C carries L1 only
    ASSERT_FALSE(rechne(netz).blnOk);
    als<clsVerbraucher>(*netz, ids.vA2)->Set_PNenn(3700);
    netz->Pruefpunkte()[0].blnGewaehlt = false;
    EXPECT_EQ(rechneUndVergleiche(), "");
}

TEST_F(Rechenstand, ZufaelligeFolgen)
{
    const std::vector<Aenderung>& alle = aenderungen();
    std::mt19937 zufall(4711);
    for (int folge = 0; folge < 10; ++folge) {
        neuerPlan();
        rechne(netz);
        std::string weg;
        for (int schritt = 0; schritt < 15; ++schritt) {
            // One to three edits between two calculations.
            const int n = 1 + static_cast<int>(zufall() % 3);
            for (int k = 0; k < n; ++k) {
                const Aenderung& a = alle[zufall() % alle.size()];
                weg += std::string(a.name) + "; ";
                // An edit of an element a previous edit removed has nothing to do.
                kp::MsgBoxRecorder stumm;
                try {
                    a.f(*netz, ids);
                } catch (const kp::RuntimeError&) {
                }
            }
            const std::string d = rechneUndVergleiche();
            ASSERT_EQ(d, "") << "Folge " << folge << ": " << weg;
        }
    }
}

} // namespace
