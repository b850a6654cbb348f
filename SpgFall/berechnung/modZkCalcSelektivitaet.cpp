// Grading of the protective devices: from every branch up to the supply, no device may be rated below the
// device met before it. The same walk gives every branch end node its current limit (the rating of the
// nearest device at or above it), which the voltage-drop, cable and consumer checks use as design current.
//
// Every branch walks the whole way up, so a wrongly graded pair is found by the walk of every branch
// below it. The upward walk is a loop rather than a recursion, so deep plans cannot exhaust the stack.
// What a walk would meet above a branch is read once per check (Wegstuecke), so that a walk ends where it
// reaches a branch whose way up is known, with the result and the mark the rest of the walk would give.
#include "SpgFall/berechnung/modZkCalc.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "shared/modVkt.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace modZkCalc {

using namespace intern;

namespace {

// State of one branch's walk, carried from branch to branch.
struct Staffelung {
    double dblStrom = 0.0;    // rating of the device met last
    double dblMinStrom = 0.0; // becomes the branch's current limit
    int32_t lngIDStart = 0;   // first device of the walk, marked on a failure
};

// The grading devices from a branch up to the supply, as a walk meets them, read once per check without
// the walk's warnings, marks or errors. A walk that holds no rating yet ends at the branch: the first
// device with a positive rating becomes its start device and minimum, and the walk fails where a device
// after it is rated below the one met before it. Branches whose way up cannot be read quietly (a missing
// element, an error, a rating that is no number) get no summary and are walked step by step.
class Wegstuecke {
public:
    struct Stueck {
        bool blnGeraet = false;   // a device from here up
        double dblErster = 0.0;   // rating of the first one met
        bool blnSteigend = true;  // none rated below the one before it
        bool blnPositiv = false;  // a positive rating from here up; the first such device:
        int32_t lngPosID = 0;
        double dblPos = 0.0;
        bool blnPosSteigend = true; // none after it rated below the one before it
        int32_t lngLetzteID = 0;    // the last device met (for a way without positive rating)
        double dblLetzte = 0.0;
    };

    explicit Wegstuecke(ZkCalcLauf& L) : m_L(L) {}

    // The summary of the way up from branch z, nullptr when it cannot be read.
    const Stueck* stueck(int32_t z)
    {
        m_kette.clear();
        const Stueck* oben = nullptr;
        bool blnOben = false; // the way ends at the supply above the chain
        while (!blnOben) {
            if (const auto it = m_stuecke.find(z); it != m_stuecke.end()) {
                oben = it->second.blnLesbar ? &it->second.s : nullptr;
                if (!oben)
                    return verwerfe();
                break;
            }
            Glied g{z, {}, -1};
            if (!lies(z, g)) {
                m_stuecke[z] = {};
                return verwerfe();
            }
            m_kette.push_back(std::move(g));
            z = m_kette.back().lngWeiter;
            blnOben = z <= 1;
        }
        if (m_kette.empty())
            return oben;
        Stueck s = oben ? *oben : Stueck{};
        bool blnDarueber = oben != nullptr;
        for (auto it = m_kette.rbegin(); it != m_kette.rend(); ++it) {
            s = verbinde(it->geraete, blnDarueber ? &s : nullptr);
            blnDarueber = true;
            m_stuecke[it->z] = {true, s};
        }
        return &m_stuecke[m_kette.front().z].s;
    }

private:
    struct Geraet {
        int32_t id;
        double N;
    };
    struct Glied {
        int32_t z;
        std::vector<Geraet> geraete; // in walk order
        int32_t lngWeiter;
    };
    struct Eintrag {
        bool blnLesbar = false;
        Stueck s;
    };

    // Marks the chain read so far as unreadable: no walk may end on it.
    const Stueck* verwerfe()
    {
        for (const Glied& g : m_kette)
            m_stuecke[g.z] = {};
        return nullptr;
    }

    // The devices of branch z in walk order and the branch above it; false where a walk would warn or fail.
    bool lies(int32_t z, Glied& g)
    {
        try {
            clsNetz& n = m_L.netz;
            NetzObjekt o = n.colObjects.Item(z);
            auto oZweig = std::dynamic_pointer_cast<clsZweig>(o.shared());
            if (!oZweig)
                return false;
            std::vector<int32_t> alngSlots;
            oZweig->Get_ZweigObjects(alngSlots);
            for (auto it = alngSlots.rbegin(); it != alngSlots.rend(); ++it) {
                if (*it <= 0)
                    continue;
                NetzObjekt d = n.colObjects.Item(*it);
                if (!d)
                    return false;
                if (!klasse::istUeberstromschutz(d->ClassID()))
                    continue;
                const double N = d->Nennstrom();
                if (std::isnan(N))
                    return false;
                g.geraete.push_back({d->ID(), N});
            }
            NetzObjekt start = n.colObjects.Item(speisung(*o));
            if (!start)
                return false;
            g.lngWeiter = speisung(*start);
            return true;
        } catch (const kp::RuntimeError&) {
            return false;
        }
    }

    // The summary of a branch's devices followed by the way above it (none: the supply).
    static Stueck verbinde(const std::vector<Geraet>& eigen, const Stueck* oben)
    {
        Stueck s;
        const bool blnOben = oben && oben->blnGeraet;
        if (eigen.empty()) {
            if (oben)
                s = *oben;
            return s;
        }
        // None rated below the one before it from own device i on, into the way above.
        const size_t k = eigen.size();
        std::vector<bool> steigendAb(k, true);
        steigendAb[k - 1] = !blnOben || (!(oben->dblErster < eigen[k - 1].N) && oben->blnSteigend);
        for (size_t i = k - 1; i-- > 0;)
            steigendAb[i] = !(eigen[i + 1].N < eigen[i].N) && steigendAb[i + 1];
        s.blnGeraet = true;
        s.dblErster = eigen.front().N;
        s.blnSteigend = steigendAb[0];
        for (size_t i = 0; i < eigen.size(); ++i) {
            if (eigen[i].N > 0.0) {
                s.blnPositiv = true;
                s.lngPosID = eigen[i].id;
                s.dblPos = eigen[i].N;
                s.blnPosSteigend = steigendAb[i];
                break;
            }
        }
        if (!s.blnPositiv && oben && oben->blnPositiv) {
            s.blnPositiv = true;
            s.lngPosID = oben->lngPosID;
            s.dblPos = oben->dblPos;
            s.blnPosSteigend = oben->blnPosSteigend;
        }
        if (blnOben) {
            s.lngLetzteID = oben->lngLetzteID;
            s.dblLetzte = oben->dblLetzte;
        } else {
            s.lngLetzteID = eigen.back().id;
            s.dblLetzte = eigen.back().N;
        }
        return s;
    }

    ZkCalcLauf& m_L;
    std::unordered_map<int32_t, Eintrag> m_stuecke;
    std::vector<Glied> m_kette;
};

// Walks from branch lngID up to the supply; blnOk False at the first wrongly graded device, which ends the
// walk. False for a negative branch ID, or after an error (also one the user went on after: the walk cannot
// go further up from there).
// Ends a walk that holds no rating yet (as every walk starts) at a branch whose way up is w, as the rest of
// the walk would: blnOk, the minimum and the mark of the start device on a failure. False for a walk that
// already holds a rating; it goes on step by step.
bool beende(clsNetz& n, const Wegstuecke::Stueck& w, Staffelung& s, bool& blnOk)
{
    if (!(s.dblStrom <= 0.0))
        return false;
    // The first device met takes over the state.
    blnOk = true;
    if (!w.blnGeraet)
        return true;
    if (!w.blnPositiv) {
        s.dblStrom = s.dblMinStrom = w.dblLetzte;
        s.lngIDStart = w.lngLetzteID;
        return true;
    }
    s.dblStrom = s.dblMinStrom = w.dblPos;
    s.lngIDStart = w.lngPosID;
    blnOk = w.blnPosSteigend;
    if (!blnOk)
        n.GetObjectByID(s.lngIDStart)->setStatus(fehlerstatus::Staffelung);
    return true;
}

bool Selektivitaet_Rekursion(ZkCalcLauf& L, Wegstuecke& wege, int32_t lngID, Staffelung& s, bool& blnOk)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("Selektivitaet_Rekursion"));
    bool blnUebergangen = false;
    bool blnFertig = false;
    while (!blnFertig) {
        if (lngID < 0)
            return false;
        const bool weiter = schritt(trap, blnUebergangen, [&] {
            clsNetz& n = L.netz;
            if (const Wegstuecke::Stueck* w = wege.stueck(lngID); w && beende(n, *w, s, blnOk)) {
                blnFertig = true;
                return;
            }
            blnOk = zweigObjekt(L, lngID)->SelektivitaetPruefung(n, s.dblStrom, s.dblMinStrom, s.lngIDStart);
            if (!blnOk) {
                blnFertig = true;
                return;
            }
            lngID = speisung(*n.GetObjectByID(startKnoten(L, lngID)));
            if (lngID <= 1)
                blnFertig = true;
        });
        if (!weiter || blnUebergangen)
            return false;
    }
    return true;
}

// Grading of one branch; stores its current limit (0 after a failed walk).
bool Selektivitaet(ZkCalcLauf& L, Wegstuecke& wege, int32_t lngID, bool& blnOk)
{
    blnOk = true;
    if (lngID <= 1)
        return true;
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("Selektivitaet"));
    bool blnUebergangen = false;
    ObjRef<clsZweig> oZweig;
    if (!schritt(trap, blnUebergangen, [&] { oZweig = zweigObjekt(L, lngID); }))
        return false;
    Staffelung s;
    const bool blnWalk = !blnUebergangen && Selektivitaet_Rekursion(L, wege, lngID, s, blnOk);
    if (!schritt(trap, blnUebergangen, [&] { oZweig->StrombegrenzungSetzen(blnWalk ? s.dblMinStrom : 0.0); }))
        return false;
    return blnWalk && !blnUebergangen;
}

} // namespace

bool SelektivitaetPruefen(ZkCalcLauf& L)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("SelektivitaetPruefen"));
    MousePointerBusy();
    Wegstuecke wege(L);
    for (int32_t j = 0; j < L.nZweige; ++j) {
        bool blnUebergangen = false;
        int32_t lngID = 0;
        const bool weiter =
            schritt(trap, blnUebergangen, [&] { lngID = L.aZweige[static_cast<size_t>(j)].oZweig->ID(); });
        bool blnOk = true;
        // A branch that could not be walked leaves the grading unproven, and ends it as the walk's failure does:
        // the remaining branches keep the limit of the reset.
        if (!weiter || blnUebergangen || !Selektivitaet(L, wege, lngID, blnOk)) {
            L.pruefliste[2].blnOk = false;
            MousePointerDefault();
            return false;
        }
        if (!blnOk)
            L.pruefliste[2].blnOk = false;
    }
    MousePointerDefault();
    return true;
}

} // namespace modZkCalc
