// Short-circuit currents and the disconnection condition: the minimum single- and two-pole short-circuit
// currents of every node (IEC 60909 method: voltage factor 1.1 for the supply network, 0.95 for the minimum
// currents, conductor resistance raised for the end-of-fault temperature), the marking of nodes that feed
// socket outlets, and the checks that a fault is disconnected in time (TN) or that the touch voltage stays
// at 50 V or below (TT).
//
// The trip times and currents come from the protective-device component through the branches; its device
// database is opened for each disconnection check and closed again on every way out. A time or current the
// component could not compute fails the node: it never counts as "disconnects in time". A device without a
// curve (no device key) gives neither: a node that no other device on its path can judge fails as not
// computable. So does a node with consumers of its own whose path holds no device that answers at all
// (only a motor protection switch, whose tripping the database does not describe, or nothing).
// A node is judged by the devices a fault at the end of its feeding cable passes through: of its own branch
// those before the cable, of the branches above all; a residual-current device that a PEN passes through
// sees no difference current and does not count.
//
// What the checks gather on the way up is read once per check: the impedance sums and the TT values of
// every node from the node above, and for the TN walk, which asks for times at each node's own current,
// the levels between protective devices are passed over.
#include "SpgFall/berechnung/modZkCalc.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "interfaces/ISchutzDatenbank.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modKomplex.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace modZkCalc {

namespace st = fehlerstatus;

using namespace intern;

namespace {

constexpr double dblBeruehrungsspannung = 50.0;   // V, permitted touch voltage

const QString& titel()
{
    static const QString t = QStringLiteral("KorvalPro");
    return t;
}

// Marks node n as failing the disconnection condition.
void markiereAbschaltfehler(ZkCalcLauf& L, clsVerteilung& n)
{
    L.pruefliste[5].blnOk = false;
    n.setStatus(n.Status() == st::Spannungsfall ? st::AbschaltungUndSpannung : st::Abschaltung);
}

// The device database for one disconnection check: opened by the constructor, closed by the destructor,
// so that no way out of the check leaves it open.
class Geraetedatenbank {
public:
    Geraetedatenbank()
    {
        m_db = kp::query<ISchutzDatenbank>(oSchutz);
        if (!m_db)
            kp::raise(kp::err::NoObject, modulName(),
                      QStringLiteral("Die Gerätedatenbank der Schutzorgane steht nicht zur Verfügung."));
        m_offen = m_db->OpenKennlinienDatabase(strApplPfad);
    }
    ~Geraetedatenbank()
    {
        if (m_db)
            m_db->CloseKennlinienDatabase();
    }
    Geraetedatenbank(const Geraetedatenbank&) = delete;
    Geraetedatenbank& operator=(const Geraetedatenbank&) = delete;
    bool offen() const { return m_offen; }

private:
    std::shared_ptr<ISchutzDatenbank> m_db;
    bool m_offen = false;
};

// Nodes whose disconnection cannot be judged, each failed: no device on the path gave a time or current,
// and one has no curve (no device key); or the node feeds consumers of its own and its path holds no
// device that answers, only a motor protection switch or no protective device at all. One message after
// the check names the devices and the nodes.
class NichtBerechenbar {
public:
    explicit NichtBerechenbar(ZkCalcLauf& L) : m_L(L) {}
    void ohneKennlinie(clsVerteilung& n, int32_t lngGeraet) { merke(n, m_ohneKennlinie, lngGeraet); }
    void nurMotorschutz(clsVerteilung& n, int32_t lngMotorschutz) { merke(n, m_motorschutz, lngMotorschutz); }
    void ohneSchutz(clsVerteilung& n) { merke(n, m_ohneSchutz, n.ID()); }

    void melde() const
    {
        ZkCalcLauf& L = m_L;
        if (m_nKnoten == 0)
            return;
        QStringList teile;
        if (!m_ohneKennlinie.empty())
            teile << QStringLiteral("die Kennlinie dieser Schutzeinrichtungen ist nicht bekannt (kein Gerät der "
                                    "Gerätedatenbank zugeordnet):\r\n")
                         + Elementliste(L, m_ohneKennlinie, true);
        if (!m_motorschutz.empty())
            teile << QStringLiteral("auf dem Weg zur Einspeisung liegt nur ein Motorschutzschalter, dessen "
                                    "Auslösung die Gerätedatenbank nicht beschreibt:\r\n")
                         + Elementliste(L, m_motorschutz, true);
        if (!m_ohneSchutz.empty())
            teile << QStringLiteral("auf dem Weg dieser Knoten zur Einspeisung liegt keine Schutzeinrichtung:\r\n")
                         + Elementliste(L, m_ohneSchutz, false);
        kp::MsgBox(QStringLiteral("Die Abschaltbedingung ist an %1 Knoten nicht berechenbar:%2%3")
                       .arg(m_nKnoten)
                       .arg(teile.size() == 1 ? QStringLiteral(" ") : QStringLiteral("\r\n"))
                       .arg(teile.join(QStringLiteral("\r\n"))),
                   kp::mb::Information, titel());
    }

private:
    void merke(clsVerteilung& n, std::vector<int32_t>& ids, int32_t lngID)
    {
        markiereAbschaltfehler(m_L, n);
        ++m_nKnoten;
        if (std::find(ids.begin(), ids.end(), lngID) == ids.end())
            ids.push_back(lngID);
    }

    ZkCalcLauf& m_L;
    int32_t m_nKnoten = 0;
    std::vector<int32_t> m_ohneKennlinie;
    std::vector<int32_t> m_motorschutz;
    std::vector<int32_t> m_ohneSchutz;
};

// Permitted disconnection time (s) where socket outlets are fed, by the nominal voltage.
double TzulSteckdose(double dblUn)
{
    if (dblUn <= 400.0)
        return 0.4;
    if (dblUn <= 690.0)
        return 0.2;
    return 0.1;
}

// Runs one disconnection check: opens the database, runs `knoten` for every node record in its own step
// (a node whose step failed and was passed over by the user fails the condition), closes the database.
template <class F>
bool Abschaltpruefung(ZkCalcLauf& L, const QString& strProc, F knoten)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), strProc);
    bool blnUebergangen = false;
    std::unique_ptr<Geraetedatenbank> db;
    if (!schritt(trap, blnUebergangen, [&] { db = std::make_unique<Geraetedatenbank>(); }) || !db) {
        L.pruefliste[5].blnOk = false;
        return false;
    }
    // Without the curves nothing is known about disconnection: not passed (the component has said why).
    if (!db->offen()) {
        L.pruefliste[5].blnOk = false;
        return false;
    }
    MousePointerBusy();
    for (int32_t i = 0; i < L.nKnoten; ++i) {
        ObjRef<clsVerteilung> n;
        bool blnKnotenFehler = false;
        const bool weiter = schritt(trap, blnKnotenFehler, [&] {
            n = objektAls<clsVerteilung>(L.aKnoten[static_cast<size_t>(i)].oVerteilung);
            knoten(*n);
        });
        if (!weiter) {
            L.pruefliste[5].blnOk = false;
            return false; // the database closes with db
        }
        if (blnKnotenFehler) {
            blnUebergangen = true;
            L.pruefliste[5].blnOk = false;
            if (n)
                schritt(trap, blnUebergangen, [&] { markiereAbschaltfehler(L, *n); });
        }
    }
    db.reset();
    MousePointerDefault();
    return !blnUebergangen;
}

} // namespace

namespace {

// The impedance sums of the nodes' paths up to the first node, each gathered once per check: a node's sums
// are those of its feeding branch added to the sums of the node above. The walk up from a node stops at
// the first node whose sums are known, making the same calls as a walk to the top up to there (and so
// raising the same errors); a walk that failed leaves nothing behind. The additions run from the top down
// rather than from the node up, which moves a sum by its rounding only.
class Kurzschlusswege {
public:
    explicit Kurzschlusswege(ZkCalcLauf& L) : m_L(L) {}

    void summe(int32_t v, double& dblR, double& dblX, double& dblR0, double& dblX0)
    {
        clsNetz& n = m_L.netz;
        Summen oben{};
        m_weg.clear();
        while (v > 2) {
            if (const auto it = m_summen.find(v); it != m_summen.end()) {
                oben = it->second;
                break;
            }
            const int32_t z = speisung(*n.GetObjectByID(v));
            Summen eigen{};
            if (z > 1) {
                ObjRef<clsZweig> oZweig = zweigObjekt(m_L, z);
                if (!oZweig->GetKurzschlussImpedanzen(n, eigen.R, eigen.X, eigen.R0, eigen.X0))
                    eigen = {};
            }
            m_weg.push_back({v, eigen});
            if (z <= 1)
                break;
            v = startKnoten(m_L, z);
        }
        for (auto it = m_weg.rbegin(); it != m_weg.rend(); ++it) {
            const Summen& e = it->eigen;
            oben = {e.R + oben.R, e.X + oben.X, e.R0 + oben.R0, e.X0 + oben.X0};
            m_summen.emplace(it->v, oben);
        }
        dblR = oben.R;
        dblX = oben.X;
        dblR0 = oben.R0;
        dblX0 = oben.X0;
    }

private:
    struct Summen {
        double R = 0.0, X = 0.0, R0 = 0.0, X0 = 0.0;
    };
    struct Stufe {
        int32_t v;
        Summen eigen;
    };
    ZkCalcLauf& m_L;
    std::unordered_map<int32_t, Summen> m_summen;
    std::vector<Stufe> m_weg;
};

// The first node at or above a node whose level (the node and its feeding branch) the disconnection walk
// has to ask, read once per check. A level can be passed over when asking it could neither give a time,
// find a house connection box, warn nor fail: the node and its branch are in the plan, the branch is one
// of this plan whose elements are all there and none is a protective device, and the walk goes on above
// it. What cannot be read quietly is asked.
class Schutzstufen {
public:
    explicit Schutzstufen(ZkCalcLauf& L) : m_L(L) {}

    int32_t naechste(int32_t v)
    {
        m_kette.clear();
        int32_t ziel = v;
        bool blnSchleife = false;
        for (;;) {
            if (const auto it = m_ziel.find(ziel); it != m_ziel.end()) {
                blnSchleife = it->second == kUnterwegs;
                if (!blnSchleife)
                    ziel = it->second;
                break;
            }
            const int32_t oben = ueber(ziel);
            if (oben == 0)
                break;
            m_ziel.emplace(ziel, kUnterwegs);
            m_kette.push_back(ziel);
            ziel = oben;
        }
        // A plan that loops is walked level by level, as it is.
        if (blnSchleife)
            ziel = v;
        m_ziel.insert_or_assign(ziel, ziel);
        for (int32_t k : m_kette)
            m_ziel.insert_or_assign(k, blnSchleife ? k : ziel);
        return ziel;
    }

private:
    // The node above level v when the level can be passed over, else 0.
    int32_t ueber(int32_t v)
    {
        if (v <= 2)
            return 0;
        try {
            clsNetz& n = m_L.netz;
            const NetzObjekt k = n.colObjects.Item(v);
            if (!k)
                return 0;
            const int32_t z = speisung(*k);
            if (z <= 1)
                return 0;
            const auto oZweig = std::dynamic_pointer_cast<clsZweig>(n.colObjects.Item(z).shared());
            if (!oZweig || !oZweig->HatNet() || &oZweig->Net() != &n)
                return 0;
            oZweig->Get_ZweigObjects(m_slots);
            for (int32_t id : m_slots) {
                if (id <= 0)
                    continue;
                const NetzObjekt o = n.colObjects.Item(id);
                if (!o || klasse::istSchutzgeraet(o->ClassID()))
                    return 0;
            }
            const int32_t oben = speisung(*oZweig);
            return oben > 0 ? oben : 0;
        } catch (const kp::RuntimeError&) {
            return 0;
        }
    }

    static constexpr int32_t kUnterwegs = std::numeric_limits<int32_t>::min(); // in the chain being read

    ZkCalcLauf& m_L;
    std::unordered_map<int32_t, int32_t> m_ziel; // level -> first level at or above it to ask
    std::vector<int32_t> m_kette;
    std::vector<int32_t> m_slots;
};

// The smallest trip current and the protective-conductor resistance of the TT check for each node, gathered
// once per check. Neither depends on the node: a node's values are those of its feeding branch joined to
// the values of the node above. The walk up from a node stops at the first node whose values are known,
// making the same calls as a walk to the top up to there; a walk that failed leaves nothing behind. A walk
// asks the branches for a box only until it meets one, so it keeps the values of the nodes up to that
// branch only. Asked for a fault at the end of the node's own cable, the walk asks the node's own branch
// for the devices before the cable alone, never for one after it, and keeps those values for no other walk.
class Ausloesewege {
public:
    struct Werte {
        double Ia = -1.0;  // smallest trip current, -1 none
        double Rpe = 0.0;  // from the first house connection box up
        bool blnHAK = false;
        double RpeAnlage = 0.0;      // protective conductor of the installation: up to the box's node
        int32_t lngOhneKennlinie = 0; // a device on the path without a curve, 0 none
    };

    Ausloesewege(ZkCalcLauf& L, Kurzschlusswege& wege) : m_L(L), m_wege(wege) {}

    Werte werte(int32_t v, clsZweig::Fehlerort ort = clsZweig::Fehlerort::UnterDemKnoten)
    {
        clsNetz& n = m_L.netz;
        Werte oben;
        m_weg.clear();
        size_t nBekannt = 0; // levels whose nodes learn all from this walk
        bool blnHAK = false;
        bool blnEigeneStufeTeil = false; // the node's own level saw only part of its branch
        while (v > 2) {
            const bool blnEigeneStufe = m_weg.empty();
            if (const auto it = m_werte.find(v);
                it != m_werte.end() && !(blnEigeneStufe && ort == clsZweig::Fehlerort::AmLeitungsende)) {
                oben = it->second;
                break;
            }
            const int32_t z = speisung(*n.GetObjectByID(v));
            if (z <= 1)
                break;
            ObjRef<clsZweig> oZweig = zweigObjekt(m_L, z);
            const clsZweig::Fehlerort o = blnEigeneStufe ? ort : clsZweig::Fehlerort::UnterDemKnoten;
            if (o == clsZweig::Fehlerort::AmLeitungsende && oZweig->HatSchutzNachLeitung())
                blnEigeneStufeTeil = true;
            Stufe s{v, false, -1.0, false, 0.0, 0.0, 0};
            if (!blnHAK && oZweig->FindClassID(n, klasse::Hausanschlusskasten) > 0) {
                double R = 0.0, X = 0.0, R0 = 0.0, X0 = 0.0;
                m_wege.summe(v, R, X, R0, X0);
                s.blnHAK = true;
                s.Rpe = 0.0 + R;
                blnHAK = true;
            } else if (!blnHAK) {
                // Below the box the cable's protective conductor, taken as of the phase conductor's size.
                double R = 0.0, X = 0.0, R0 = 0.0, X0 = 0.0;
                oZweig->GetImpedanzen(n, R, X, R0, X0);
                s.Rz = R;
            }
            s.blnI = oZweig->Get_Ausloesestrom(s.I, &s.lngOhneKennlinie, o);
            m_weg.push_back(s);
            if (!blnHAK || s.blnHAK)
                nBekannt = m_weg.size();
            v = startKnoten(m_L, z);
        }
        Werte w = oben;
        for (size_t i = m_weg.size(); i-- > 0;) {
            const Stufe& s = m_weg[i];
            // Every current a branch answers is above 0: the smallest wins, in any order.
            if (s.blnI && (w.Ia == -1.0 || s.I < w.Ia))
                w.Ia = s.I;
            if (s.blnHAK) {
                w.Rpe = s.Rpe;
                w.blnHAK = true;
                w.RpeAnlage = 0.0;
            } else {
                w.RpeAnlage += s.Rz;
            }
            if (s.lngOhneKennlinie > 0)
                w.lngOhneKennlinie = s.lngOhneKennlinie;
            if (i < nBekannt && !(i == 0 && blnEigeneStufeTeil))
                m_werte.emplace(s.v, w);
        }
        return w;
    }

private:
    struct Stufe {
        int32_t v;
        bool blnI;
        double I;
        bool blnHAK;
        double Rpe;
        double Rz;                // the branch's protective conductor below the box
        int32_t lngOhneKennlinie; // a device of the branch without a curve
    };
    ZkCalcLauf& m_L;
    Kurzschlusswege& m_wege;
    std::unordered_map<int32_t, Werte> m_werte;
    std::vector<Stufe> m_weg;
};

// The nearest motor protection switch on a node's path is asked only for nodes that no device could judge.
bool istMotorschutz(int16_t c)
{
    return c == klasse::Motorschutzschalter;
}

// Node n, which no device on its path judged. With a device without a curve on the path it is not
// computable; so it is when it feeds consumers of its own, whose protection then rests on nothing the check
// can show. A node without consumers of its own (a connection point protected upstream of the plan) is not
// judged.
void OhneAntwort(NichtBerechenbar& nicht, Geraetewege& motorschutz, clsVerteilung& n, int32_t lngOhneKennlinie)
{
    if (lngOhneKennlinie > 0) {
        nicht.ohneKennlinie(n, lngOhneKennlinie);
        return;
    }
    bool blnVerbraucher = false, blnSteckdose = false;
    n.CheckVerbraucher(blnVerbraucher, blnSteckdose);
    if (!blnVerbraucher)
        return;
    if (const int32_t lngMotorschutz = motorschutz.naechster(n.ID()); lngMotorschutz > 0)
        nicht.nurMotorschutz(n, lngMotorschutz);
    else
        nicht.ohneSchutz(n);
}

} // namespace

bool SummeKurzschlussImpedanzen(ZkCalcLauf& L, int32_t lngID, double& dblR, double& dblX, double& dblR0,
                                double& dblX0)
{
    Kurzschlusswege(L).summe(lngID, dblR, dblX, dblR0, dblX0);
    return true;
}

bool KurzschlussstromBerechnen(ZkCalcLauf& L)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("KurzschlussstromBerechnen"));
    bool blnFehler = false;

    QString strSystem;
    double SkQ = 0.0, Ur = 0.0, Sr = 0.0, uk = 0.0, Pk = 0.0, RA = 0.0, Un = 0.0;
    bool blnParameter = false;
    if (!schritt(trap, blnFehler, [&] {
            clsNetz& n = L.netz;
            blnParameter = n.Get_Kurzschluss(strSystem, SkQ, Ur, Sr, uk, Pk, RA);
            Un = n.Un();
        }))
        return false;
    const auto unvollstaendig = [] {
        kp::MsgBox(QStringLiteral("Die Kurzschlussparameter des Netzes sind noch nicht vollständig definiert!"),
                   kp::mb::OKOnly, titel());
        return false;
    };
    // Zero or negative ratings describe no network: the same as missing ones.
    const auto positiv = [](double d) { return std::isfinite(d) && d > 0.0; };
    if (blnFehler || !blnParameter || !positiv(SkQ) || !positiv(Sr) || !positiv(Ur) || !positiv(Un) ||
        !std::isfinite(uk) || uk < 0.0 || !std::isfinite(Pk) || Pk < 0.0)
        return unvollstaendig();

    const double ZQ = 1.1 * Un * Un / (SkQ * 1.0e6);
    const double XQ = 0.995 * ZQ;
    const double RQ = 0.1 * XQ;
    const double ZT = uk / 100.0 * Ur * Ur / (Sr * 1000.0);
    const double RT = Pk * 1000.0 * Ur * Ur / ((Sr * 1000.0) * (Sr * 1000.0));
    if (RT > ZT) {
        kp::MsgBox(QStringLiteral("Die Transformatordaten passen nicht zusammen: die Kurzschlussverluste "
                                  "Pk = %1 kW ergeben einen größeren Wirkwiderstand als die "
                                  "Kurzschlussspannung uk = %2 % zulässt.\r\n"
                                  "Prüfen Sie die Kurzschlussparameter des Netzes. Die Kurzschlussströme werden "
                                  "nicht berechnet.")
                       .arg(kp::CStr(Pk), kp::CStr(uk)),
                   kp::mb::Information, titel());
        return false;
    }
    const double XT = std::sqrt(ZT * ZT - RT * RT);
    L.ergebnis.udtZTrafo = KomplexZahl(RT, XT);
    if (!(RQ + RT > 0.0))
        return unvollstaendig();

    MousePointerBusy();
    Kurzschlusswege wege(L);
    for (int32_t i = 0; i < L.nKnoten; ++i) {
        if (!schritt(trap, blnFehler, [&] {
                ObjRef<clsVerteilung> oKnoten = objektAls<clsVerteilung>(L.aKnoten[static_cast<size_t>(i)].oVerteilung);
                const int32_t v = oKnoten->ID();
                if (v <= 2)
                    return;
                const int32_t z = speisung(*oKnoten);
                if (z <= 1)
                    return;
                ObjRef<clsZweig> oZweig = zweigObjekt(L, z);
                double R = 0.0, X = 0.0, R0 = 0.0, X0 = 0.0;
                wege.summe(v, R, X, R0, X0);
                R += RQ + RT;
                X += XQ + XT;
                R0 += RT;
                X0 += 0.95 * XT; // no zero-sequence part of the supply network
                const double Ik1 =
                    kp::checkFinite(0.95 * std::sqrt(3.0) * Un / std::hypot(2.0 * R + R0, 2.0 * X + X0), modulName());
                double Ik2 = -1.0;
                if (oZweig->Get_Drehstrom())
                    Ik2 = kp::checkFinite(0.5 * 0.95 * Un / std::hypot(R, X), modulName());
                oKnoten->Set_Kurzschlussstrom(Ik1, Ik2);
            }))
            return false;
    }
    MousePointerDefault();
    // A node the user passed over after an error has no currents: the disconnection check must not run on it.
    return !blnFehler;
}

bool SetzeSteckdosen(ZkCalcLauf& L)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("SetzeSteckdosen"));
    bool blnFehler = false;
    for (int32_t i = 0; i < L.nKnoten; ++i)
        if (!schritt(trap, blnFehler, [&] {
                objektAls<clsVerteilung>(L.aKnoten[static_cast<size_t>(i)].oVerteilung)->setSteckdose(false);
            }))
            return false;
    for (int32_t j = 0; j < L.nVerbraucher; ++j) {
        if (!schritt(trap, blnFehler, [&] {
                INetzObjekt& c = *L.aVerbraucher[static_cast<size_t>(j)].oVerbraucher;
                if (!c.Get_Steckdose())
                    return;
                int32_t v = speisung(c);
                for (;;) {
                    ObjRef<clsVerteilung> oKnoten = knotenObjekt(L, v);
                    if (oKnoten->Steckdose())
                        break;
                    oKnoten->setSteckdose(true);
                    if (v <= 2)
                        break;
                    const int32_t z = speisung(*oKnoten);
                    if (z <= 1)
                        break;
                    v = startKnoten(L, z);
                }
            }))
            return false;
    }
    return !blnFehler;
}

bool TN_Kurzschlussschutz(ZkCalcLauf& L)
{
    Kurzschlusswege wege(L);
    Schutzstufen stufen(L);
    Geraetewege motorschutz(L, istMotorschutz);
    NichtBerechenbar nicht(L);
    const auto knoten = [&L, &wege, &stufen, &motorschutz, &nicht](clsVerteilung& n) {
        clsNetz& netzRef = L.netz;
        const int32_t lngID = n.ID();
        double Tmin = -1.0;
        int32_t lngParent = 0;
        int32_t lngOhneKennlinie = 0;
        const double Ik = n.Kurzschlussstrom_min();
        udtKomplex Zs = L.ergebnis.udtZTrafo;
        udtKomplex Zpe{};
        bool blnHAK = false;

        // Loop impedance: out and back over every branch of the path, each branch once.
        if (lngID > 2) {
            double R = 0.0, X = 0.0, R0 = 0.0, X0 = 0.0;
            wege.summe(lngID, R, X, R0, X0);
            Zs = KomplexAdd(Zs, KomplexZahl(2.0 * R, 2.0 * X));
        }
        int32_t v = lngID;
        // The node's own branch is judged for a fault at its cable's end, which carries the node's current
        // but passes only the devices before the cable; the branches above see it whole.
        auto ort = clsZweig::Fehlerort::AmLeitungsende;
        while (v > 2) {
            const int32_t z = speisung(*netzRef.GetObjectByID(v));
            if (z <= 1)
                break;
            ObjRef<clsZweig> oZweig = zweigObjekt(L, z);
            // The protective conductor of the building: from the house connection box up to the first node.
            if (!blnHAK && oZweig->FindClassID(netzRef, klasse::Hausanschlusskasten) > 0) {
                double R = 0.0, X = 0.0, R0 = 0.0, X0 = 0.0;
                wege.summe(v, R, X, R0, X0);
                Zpe = KomplexAdd(Zpe, KomplexZahl(R, X));
                blnHAK = true;
            }
            double t = -1.0;
            if (oZweig->Get_Abschaltzeit(Ik, t, &lngOhneKennlinie, ort)) {
                if (Tmin == -1.0)
                    Tmin = t;
                if (t < Tmin)
                    Tmin = t;
            }
            ort = clsZweig::Fehlerort::UnterDemKnoten;
            v = startKnoten(L, z);
            if (lngParent == 0)
                lngParent = v;
            // The levels in between hold nothing the walk could take. The node's own level is always asked,
            // so a component without curves still fails every node that has a current.
            v = stufen.naechste(v);
        }
        n.Set_Abschaltzeit(Tmin);
        if (!(Tmin > 0.0)) {
            OhneAntwort(nicht, motorschutz, n, lngOhneKennlinie);
            return;
        }

        bool blnVerbraucher = false, blnSteckdose = false;
        n.CheckVerbraucher(blnVerbraucher, blnSteckdose);
        const double Un = netzRef.Un();
        double Tzul = 5.0;
        if (!blnVerbraucher) {
            Tzul = 5.0;
        } else if (blnSteckdose) {
            Tzul = TzulSteckdose(Un);
        } else if (lngParent > 0 && knotenObjekt(L, lngParent)->Steckdose()) {
            // Beside socket circuits a longer time is allowed while the protective conductor keeps the
            // touch voltage at 50 V.
            if (50.0 / netzRef.Un0() * KomplexBetrag(Zs) >= KomplexBetrag(Zpe))
                Tzul = 5.0;
            else
                Tzul = TzulSteckdose(Un);
        } else {
            Tzul = 5.0;
        }
        if (Tmin > Tzul)
            markiereAbschaltfehler(L, n);
    };
    const bool r = Abschaltpruefung(L, QStringLiteral("TN_Kurzschlussschutz"), knoten);
    nicht.melde();
    return r;
}

bool TT_Kurzschlussschutz(ZkCalcLauf& L)
{
    Kurzschlusswege wege(L);
    Ausloesewege ausloesung(L, wege);
    Geraetewege motorschutz(L, istMotorschutz);
    NichtBerechenbar nicht(L);
    const auto knoten = [&L, &ausloesung, &motorschutz, &nicht](clsVerteilung& n) {
        clsNetz& netzRef = L.netz;
        // A fault at the end of the node's own cable: a device after the cable neither protects nor fails it.
        const Ausloesewege::Werte w = ausloesung.werte(n.ID(), clsZweig::Fehlerort::AmLeitungsende);
        n.setAusloesestrom_min(w.Ia);
        // Touch voltage: the trip current through the earth electrode and the protective conductor from the
        // node up to the main earthing terminal at the house connection, plus the supply side's resistance
        // the check has always counted.
        if (w.Ia > 0.0) {
            if ((w.Rpe + w.RpeAnlage + netzRef.TT_RA()) * w.Ia > dblBeruehrungsspannung)
                markiereAbschaltfehler(L, n);
        } else {
            OhneAntwort(nicht, motorschutz, n, w.lngOhneKennlinie);
        }
    };
    const bool r = Abschaltpruefung(L, QStringLiteral("TT_Kurzschlussschutz"), knoten);
    nicht.melde();
    return r;
}

} // namespace modZkCalc
