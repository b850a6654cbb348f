// The build of the calculation records that does not follow the tree through the elements. The elements lie
// scattered on the heap, and a walk in tree order waits for each one in turn. Here one pass reads what the
// records need of every element in the collection's order, which is close to their order in memory, so
// that the elements ahead are fetched while one is read; a walk in tree order over what was read then
// fills the records as the tree walk does; a last pass in the collection's order hands the records their
// elements. Whatever the tree walk would have to report or hand on (a read that fails, a reference to
// nothing, an element met twice, a handler) makes this build give up before anything is kept, and the
// tree walk builds instead.
#include "SpgFall/netz/clsNetz.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/ElementFabrik.h"
#include "SpgFall/netz/FeldEintraege.h"

struct clsNetz::Vorgelesen {
    // What was read of the element with an ID (index = ID).
    struct Element {
        INetzObjekt* p = nullptr; // none with this ID
        int16_t intKlasse = -1;
        int16_t intStatus = 0;
        int32_t lngIN = -1;
        int32_t lngKlemme = -1;
        // Terminal 1's assignment and Get_Verschaltung's answer (branches, consumers, the supply).
        bool blnVerschaltung = false;
        int16_t intPEN = 0;
        LeiterFlags L{};
        bool blnAusgaenge = false; // Get_ConnectionsOUT answered true
        bool blnBesucht = false;
        int32_t lngAus = 0; // its outputs in `ausgaenge`
        int32_t nAus = 0;
        int32_t lngDaten = -1; // index in the list of its class
        int32_t lngSatz = -1;  // index of its record in this build
    };
    struct Knoten {
        int32_t lngQuelle = 0; // per outlet in `quellen`: whose assignment the outlet answers with
        int32_t nQuellen = 0;
        bool blnEigene = false; // the node's own assignment, read when an outlet answers with it
        int16_t intPEN = 0;
        LeiterFlags L{};
    };
    struct Zweig {
        int32_t lngSlot = 0; // its device slots in `geraete`
        int32_t nSlots = 0;
        KomplexLeiter Z{};
    };
    struct Verbraucher {
        double dblP = 0.0;
        double dblQ = 0.0;
        clsVerbraucher* pElement = nullptr;
        bool blnModell = false;
        VerbraucherModell modell;
    };
    std::vector<Element> elemente;
    std::vector<int32_t> ausgaenge, geraete, quellen;
    std::vector<Knoten> knoten;
    std::vector<Zweig> zweige;
    std::vector<Verbraucher> verbraucher;
    std::vector<int32_t> stapel, alngOut, alngKlemme, alngSlots;
    std::vector<double> dblR, dblX;

    Element* finde(int32_t lngID)
    {
        if (lngID < 0 || static_cast<size_t>(lngID) >= elemente.size() || !elemente[static_cast<size_t>(lngID)].p)
            return nullptr;
        return &elemente[static_cast<size_t>(lngID)];
    }
    void ausgaengeLesen(INetzObjekt& o, Element& e)
    {
        e.blnAusgaenge = o.Get_ConnectionsOUT(alngOut, alngKlemme);
        e.lngAus = static_cast<int32_t>(ausgaenge.size());
        e.nAus = static_cast<int32_t>(alngOut.size());
        ausgaenge.insert(ausgaenge.end(), alngOut.begin(), alngOut.end());
    }
    bool lesen(clsNetz& netz, size_t nIDs);
    bool leseElement(clsNetz& netz, INetzObjekt& o, Element& e);
};

namespace {

// Elements asked for this many places ahead of the one read; their own lists half as far ahead, once the
// element has arrived.
constexpr size_t nVorlaufElement = 16;
constexpr size_t nVorlaufListen = 8;

} // namespace

bool clsNetz::Vorgelesen::leseElement(clsNetz& netz, INetzObjekt& o, Element& e)
{
    e.intKlasse = o.ClassID();
    e.intStatus = o.Status();
    switch (e.intKlasse) {
    case klasse::Verteilung: {
        const auto* k = alsKlasse<clsVerteilung>(&o);
        if (!k)
            return false;
        o.Get_ConnectionIN(e.lngIN, e.lngKlemme);
        ausgaengeLesen(o, e);
        Knoten d;
        d.lngQuelle = static_cast<int32_t>(quellen.size());
        d.nQuellen = k->Klemmen();
        for (int32_t lngKlemme = 1; lngKlemme <= d.nQuellen; ++lngKlemme) {
            const int32_t lngQuelle = k->VerschaltungsQuelle(lngKlemme);
            quellen.push_back(lngQuelle);
            if (lngQuelle < 0 && !d.blnEigene) {
                o.Get_Verschaltung(d.intPEN, d.L, lngKlemme);
                d.blnEigene = true;
            }
        }
        e.lngDaten = static_cast<int32_t>(knoten.size());
        knoten.push_back(d);
        break;
    }
    case klasse::Zweig: {
        o.Get_ConnectionIN(e.lngIN, e.lngKlemme);
        ausgaengeLesen(o, e);
        e.blnVerschaltung = o.Get_Verschaltung(e.intPEN, e.L, 1);
        Zweig d;
        o.Get_ZweigObjects(alngSlots);
        d.lngSlot = static_cast<int32_t>(geraete.size());
        d.nSlots = static_cast<int32_t>(alngSlots.size());
        geraete.insert(geraete.end(), alngSlots.begin(), alngSlots.end());
        // The impedance look-up would name a missing device in a message of its own: the walk reports it.
        for (const int32_t lngSlot : alngSlots)
            if (lngSlot > 0 && !netz.colObjects.Zeiger(lngSlot))
                return false;
        o.Get_Impedanzen(netz, dblR, dblX);
        if (dblR.size() < 4 || dblX.size() < 4)
            return false;
        for (size_t l = 0; l < 4; ++l)
            d.Z[l] = KomplexZahl(dblR[l], dblX[l]);
        e.lngDaten = static_cast<int32_t>(zweige.size());
        zweige.push_back(d);
        break;
    }
    case klasse::Verbraucher: {
        Verbraucher d;
        d.dblP = o.Get_PNenn();
        d.dblQ = o.Get_QNenn();
        e.blnVerschaltung = o.Get_Verschaltung(e.intPEN, e.L, 1);
        o.Get_ConnectionIN(e.lngIN, e.lngKlemme);
        d.pElement = alsKlasse<clsVerbraucher>(&o);
        if (d.pElement)
            d.blnModell = d.pElement->StromModell(d.modell);
        e.lngDaten = static_cast<int32_t>(verbraucher.size());
        verbraucher.push_back(d);
        break;
    }
    case klasse::Netzeinspeisung:
        ausgaengeLesen(o, e);
        e.blnVerschaltung = o.Get_Verschaltung(e.intPEN, e.L, 1);
        break;
    default:
        break;
    }
    return true;
}

bool clsNetz::Vorgelesen::lesen(clsNetz& netz, size_t nIDs)
{
    elemente.assign(nIDs, Element{});
    ausgaenge.clear();
    geraete.clear();
    quellen.clear();
    knoten.clear();
    zweige.clear();
    verbraucher.clear();
    const ObjektCollection& col = netz.colObjects;
    const size_t nPlaetze = col.Plaetze();
    for (size_t i = 0; i < nPlaetze; ++i) {
        if (i + nVorlaufElement < nPlaetze)
            if (const INetzObjekt* q = col.ZeigerAn(i + nVorlaufElement))
                VorabAbrufen(q);
        if (i + nVorlaufListen < nPlaetze)
            if (const INetzObjekt* q = col.ZeigerAn(i + nVorlaufListen))
                q->Vorabruf(false);
        INetzObjekt* o = col.ZeigerAn(i);
        if (!o)
            continue;
        const int32_t lngID = col.SchluesselAn(i);
        if (lngID < 0 || static_cast<size_t>(lngID) >= nIDs || !IstFabrikElement(*o) || o->ID() != lngID)
            return false;
        Element& e = elemente[static_cast<size_t>(lngID)];
        e.p = o;
        if (!leseElement(netz, *o, e))
            return false;
    }
    return true;
}

bool clsNetz::BaueAusVorgelesenem()
{
    // Only IDs dense enough to index by, as the node index of the build is.
    Rechenstand& stand = m_rechenstand;
    if (!m_handlers.empty() || stand.knotenNachID.empty() || !m_ObjectRoot)
        return false;
    // One build runs at a time: the buffers serve the builds of every plan in turn, with their capacity.
    static thread_local Vorgelesen puffer;
    Vorgelesen& v = puffer; // one look-up of the thread's buffers, not one per use
    using Element = Vorgelesen::Element;
    // The outlet's conductors as GetAbgangPhasen finds them from the node: from the element whose
    // assignment the outlet answers with.
    const auto abgangPhasen = [&](int32_t k, const Element& e, LeiterVorhanden& abln) {
        if (k < 0) {
            abln = {true, true, true, true};
            return true;
        }
        const Element* pk = v.finde(e.lngIN);
        if (!pk || pk->intKlasse != klasse::Verteilung)
            return false;
        const Vorgelesen::Knoten& d = v.knoten[static_cast<size_t>(pk->lngDaten)];
        if (e.lngKlemme < 1 || e.lngKlemme > d.nQuellen)
            return false;
        const int32_t lngQuelle = v.quellen[static_cast<size_t>(d.lngQuelle + e.lngKlemme - 1)];
        const LeiterFlags* L = &d.L;
        if (lngQuelle >= 0) {
            const Element* q = v.finde(lngQuelle);
            if (!q || (q->intKlasse != klasse::Zweig && q->intKlasse != klasse::Verbraucher &&
                       q->intKlasse != klasse::Netzeinspeisung))
                return false;
            L = &q->L;
        } else if (!d.blnEigene) {
            return false;
        }
        abln[0] = true;
        for (size_t l = 1; l < 4; ++l)
            abln[l] = (*L)[l];
        return true;
    };
    // The end of a branch's or consumer's record n: on its node's list, with the feeding outlet's
    // conductors, and known to its element's entry.
    const auto einhaengen = [&](Element& e, bool blnZweig, int32_t n, int32_t& lngKnoten, LeiterVorhanden& L) {
        lngKnoten = stand.AnKnotenHaengen(e.lngIN, blnZweig, n);
        if (!abgangPhasen(lngKnoten, e, L))
            return false;
        e.lngSatz = n;
        return true;
    };
    const auto knotenSatz = [&](int32_t lngID, Element& e) {
        const int32_t n = stand.nKnoten;
        udtKnoten& r = feldeintraege::neuerEintrag(stand.aKnoten, n);
        stand.KnotenEinordnen(r, n, lngID);
        r.blnGelesen = true;
        r.intStatus = e.intStatus;
        r.lngEingang = e.lngIN;
        e.lngSatz = n;
        stand.nKnoten = n + 1;
    };
    const auto zweigSatz = [&](int32_t lngID, Element& e) {
        const int32_t n = stand.nZweige;
        const Vorgelesen::Zweig& d = v.zweige[static_cast<size_t>(e.lngDaten)];
        udtZweig& r = feldeintraege::neuerEintrag(stand.aZweige, n);
        r.lngID = lngID;
        r.lngGlied = static_cast<int32_t>(stand.aGlieder.size());
        r.intStatus = e.intStatus;
        r.intPEN = e.intPEN;
        r.Verschaltung = e.L;
        // The walk meets every device of the branch: each must be there, and none may be of a class
        // that makes a record of its own.
        for (int32_t s = 0; s < d.nSlots; ++s) {
            const int32_t lngSlot = v.geraete[static_cast<size_t>(d.lngSlot + s)];
            if (lngSlot <= 0)
                continue;
            const Element* g = v.finde(lngSlot);
            if (!g || g->intKlasse == klasse::Verteilung || g->intKlasse == klasse::Zweig ||
                g->intKlasse == klasse::Verbraucher)
                return false;
            if (e.blnVerschaltung)
                stand.aGlieder.push_back({lngSlot, g->intStatus});
        }
        r.blnGelesen = e.blnVerschaltung;
        r.nGlieder = static_cast<int32_t>(stand.aGlieder.size()) - r.lngGlied;
        r.Z = d.Z;
        if (!einhaengen(e, true, n, r.lngKnotenVon, r.Leiter))
            return false;
        stand.nZweige = n + 1;
        return true;
    };
    const auto verbraucherSatz = [&](Element& e) {
        const int32_t n = stand.nVerbraucher;
        const Vorgelesen::Verbraucher& d = v.verbraucher[static_cast<size_t>(e.lngDaten)];
        udtVerbraucher& r = feldeintraege::neuerEintrag(stand.aVerbraucher, n);
        r.dblP = d.dblP;
        r.dblQ = d.dblQ;
        r.blnGelesen = e.blnVerschaltung;
        r.intStatus = e.intStatus;
        r.intPEN = e.intPEN;
        r.Verschaltung = e.L;
        if (d.pElement) {
            r.pElement = d.pElement;
            r.blnModellGelesen = true;
            r.blnModell = d.blnModell;
            r.modell = d.modell;
        }
        if (!einhaengen(e, false, n, r.lngKnoten, r.Leiter))
            return false;
        stand.nVerbraucher = n + 1;
        return true;
    };
    // The next element on the output, put on the stack as the walk does (it must be there when it is
    // visited) and asked for meanwhile.
    const auto vormerken = [&](int32_t lngID) {
        if (lngID < 0 || static_cast<size_t>(lngID) >= v.elemente.size())
            return false;
        __builtin_prefetch(&v.elemente[static_cast<size_t>(lngID)]);
        v.stapel.push_back(lngID);
        return true;
    };
    // Depth-first in tree order as the tree walk goes: a node's outlets from 1 on, each with its subtree.
    const auto besuchen = [&](int32_t lngID) {
        Element& e = v.elemente[static_cast<size_t>(lngID)];
        if (!e.p || e.blnBesucht)
            return false;
        e.blnBesucht = true;
        const int32_t* aus = v.ausgaenge.data() + e.lngAus;
        switch (e.intKlasse) {
        case klasse::Netzeinspeisung:
            return !(e.blnAusgaenge && e.nAus > 0 && aus[0] >= 1) || vormerken(aus[0]);
        case klasse::Zweig:
            if (!zweigSatz(lngID, e))
                return false;
            return !(e.blnAusgaenge && e.nAus > 0 && aus[0] >= 1) || vormerken(aus[0]);
        case klasse::Verteilung:
            knotenSatz(lngID, e);
            if (e.blnAusgaenge)
                for (int32_t j = e.nAus - 1; j >= 0; --j)
                    if (aus[j] >= 1 && !vormerken(aus[j]))
                        return false;
            return true;
        case klasse::Verbraucher:
            return verbraucherSatz(e);
        default:
            return true;
        }
    };

    bool blnFertig = false;
    try {
        if (v.lesen(*this, stand.knotenNachID.size())) {
            const int32_t lngWurzel = m_ObjectRoot->ID();
            const Element* w = v.finde(lngWurzel);
            blnFertig = w && w->p == m_ObjectRoot.get();
            stand.aKnoten.reserve(v.knoten.size());
            stand.aZweige.reserve(v.zweige.size());
            stand.aVerbraucher.reserve(v.verbraucher.size());
            v.stapel.assign(1, lngWurzel);
            while (blnFertig && !v.stapel.empty()) {
                const int32_t lngID = v.stapel.back();
                v.stapel.pop_back();
                blnFertig = besuchen(lngID);
            }
        }
        if (blnFertig) {
            // The records take their elements in the collection's order; a record that names its element
            // from the last build keeps its share of it. A consumer learns its record. The records lie in
            // tree order: each is asked for a few elements ahead, as the element is.
            const auto satzElement = [&](const Element& e) -> NetzObjekt* {
                const size_t n = static_cast<size_t>(e.lngSatz);
                switch (e.lngSatz < 0 ? -1 : e.intKlasse) {
                case klasse::Verteilung: return &feldeintraege::element(stand.aKnoten[n]);
                case klasse::Zweig: return &feldeintraege::element(stand.aZweige[n]);
                case klasse::Verbraucher: return &feldeintraege::element(stand.aVerbraucher[n]);
                default:
                    return nullptr;
                }
            };
            const size_t nIDs = v.elemente.size();
            for (size_t lngID = 0; lngID < nIDs; ++lngID) {
                if (lngID + nVorlaufElement < nIDs) {
                    const Element& f = v.elemente[lngID + nVorlaufElement];
                    __builtin_prefetch(f.p);
                    if (const NetzObjekt* ref = satzElement(f))
                        __builtin_prefetch(ref);
                    if (f.lngSatz >= 0 && f.intKlasse == klasse::Verbraucher)
                        __builtin_prefetch(&stand.aVerbraucher[static_cast<size_t>(f.lngSatz)].pElement);
                }
                const Element& e = v.elemente[lngID];
                NetzObjekt* ref = satzElement(e);
                if (!ref)
                    continue;
                if (ref->get() != e.p)
                    *ref = colObjects.Item(static_cast<int32_t>(lngID));
                if (e.intKlasse == klasse::Verbraucher) {
                    const udtVerbraucher& r = stand.aVerbraucher[static_cast<size_t>(e.lngSatz)];
                    if (r.pElement)
                        r.pElement->setRechenIndex(e.lngSatz);
                }
            }
        }
    } catch (...) {
        blnFertig = false;
    }
    // No pointer into the plan stays behind.
    v.elemente.clear();
    v.verbraucher.clear();
    return blnFertig;
}
