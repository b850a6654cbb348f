// Making a run: the index checks on the plan's arrays and the walk order of the nodes.
#include "SpgFall/berechnung/ZkCalcLauf.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/LastflussFelder.h"
#include "SpgFall/berechnung/Rechenspeicher.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/netz/clsNetz.h"

namespace modZkCalc {

using intern::modulName;

// Either takes the checks and walk order from a store that a previous run on these records filled,
// or checks every index the engine follows, raising a subscript error at the first one out of
// range, and then works out the walk order. The store is only filled when every check has passed.
ZkCalcLauf::ZkCalcLauf(clsNetz& netz_, std::shared_ptr<IQuenraErrPtnr> errPtnr, int32_t lngKnoten, int32_t lngZweige,
                       int32_t lngVerbraucher, std::vector<udtKnoten>& alKnoten, std::vector<udtZweig>& alZweige,
                       std::vector<udtVerbraucher>& alVerbraucher, Rechenspeicher* speicher_)
    : netz(netz_),
      oErrPtnr(std::move(errPtnr)),
      pruefliste(netz_.Pruefpunkte()),
      aKnoten(alKnoten),
      aZweige(alZweige),
      aVerbraucher(alVerbraucher),
      speicher(speicher_)
{
    // The same records as the store's last run: their indexes were checked then.
    if (speicher && speicher->blnGeprueft) {
        // The counts are taken as given here; only a full check run before sets blnGeprueft.
        nKnoten = lngKnoten;
        nZweige = lngZweige;
        nVerbraucher = lngVerbraucher;
        reihenfolge = speicher->reihenfolge;
        return;
    }
    const auto ausserhalb = [](int64_t i, int64_t n) { return i < 0 || i >= n; };
    // Each count must be non-negative and no larger than its array. For example, lngKnoten 5 with
    // four node records raises.
    if (lngKnoten < 0 || lngZweige < 0 || lngVerbraucher < 0 || static_cast<size_t>(lngKnoten) > alKnoten.size() ||
        static_cast<size_t>(lngZweige) > alZweige.size() || static_cast<size_t>(lngVerbraucher) > alVerbraucher.size())
        kp::raise(kp::err::Subscript, modulName());
    for (int32_t k = 0; k < lngKnoten; ++k) {
        const udtKnoten& r = alKnoten[static_cast<size_t>(k)];
        // A node with many branches keeps their list apart from its record: asked for a few nodes ahead.
        if (k + 16 < lngKnoten)
            __builtin_prefetch(alKnoten[static_cast<size_t>(k) + 16].alngZweige.data());
        // lngZweigIN may be negative (no feeding branch) but must lie below lngZweige; nZweige
        // must not exceed the node's branch list.
        if (r.lngZweigIN >= lngZweige || r.nZweige < 0 || static_cast<size_t>(r.nZweige) > r.alngZweige.size())
            kp::raise(kp::err::Subscript, modulName());
        for (int32_t i = 0; i < r.nZweige; ++i)
            if (ausserhalb(r.alngZweige[static_cast<size_t>(i)], lngZweige))
                kp::raise(kp::err::Subscript, modulName());
    }
    // Branches with a free output are checked too, since they keep lngKnotenNach 0.
    for (int32_t z = 0; z < lngZweige; ++z)
        if (ausserhalb(alZweige[static_cast<size_t>(z)].lngKnotenNach, lngKnoten))
            kp::raise(kp::err::Subscript, modulName());
    for (int32_t v = 0; v < lngVerbraucher; ++v)
        if (ausserhalb(alVerbraucher[static_cast<size_t>(v)].lngKnoten, lngKnoten))
            kp::raise(kp::err::Subscript, modulName());

    nKnoten = lngKnoten;
    nZweige = lngZweige;
    nVerbraucher = lngVerbraucher;

    // Depth-first from node 0; children pushed in reverse so that the first outlet comes first.
    if (nKnoten < 1)
        return;
    // Only nodes reachable from node 0 enter reihenfolge, so it may hold fewer than nKnoten
    // entries.
    reihenfolge.reserve(static_cast<size_t>(nKnoten));
    std::vector<char> besucht(static_cast<size_t>(nKnoten), 0);
    std::vector<int32_t> stapel{0};
    while (!stapel.empty()) {
        const int32_t k = stapel.back();
        stapel.pop_back();
        // A node pushed more than once is walked at its first pop; later pops are skipped. With
        // outlets A, B, C pushed as C, B, A, A is popped and walked first.
        if (besucht[static_cast<size_t>(k)])
            continue;
        besucht[static_cast<size_t>(k)] = 1;
        reihenfolge.push_back(k);
        const udtKnoten& r = aKnoten[static_cast<size_t>(k)];
        for (int32_t i = r.nZweige - 1; i >= 0; --i) {
            const int32_t z = r.alngZweige[static_cast<size_t>(i)];
            // Only branches whose end node names them as its feeding branch lead on, so a free
            // output never leads back into node 0.
            if (zweigHatEnde(z))
                stapel.push_back(aZweige[static_cast<size_t>(z)].lngKnotenNach);
        }
    }
    // This is reached only when no check raised, so a failed run leaves the store unchecked.
    if (speicher) {
        speicher->reihenfolge = reihenfolge;
        speicher->blnGeprueft = true;
    }
}

// Uses no store, so every index is checked again.
ZkCalcLauf::ZkCalcLauf(clsNetz& netz_)
    : ZkCalcLauf(netz_, ::oErrPtnr, netz_.m_rechenstand.nKnoten, netz_.m_rechenstand.nZweige,
                 netz_.m_rechenstand.nVerbraucher, netz_.m_rechenstand.aKnoten, netz_.m_rechenstand.aZweige,
                 netz_.m_rechenstand.aVerbraucher)
{
    // Marks the plan's structure as changed, so the next calculation rebuilds the arrays this run
    // may alter.
    netz_.StrukturGeaendert();
}

ZkCalcLauf::~ZkCalcLauf() = default;

namespace {
// Compares addresses, so only the plan's own vectors count, never equal copies.
bool eigeneFelder(const ZkCalcLauf& L)
{
    return &L.aKnoten == &L.netz.aKnoten() && &L.aZweige == &L.netz.aZweige() &&
           &L.aVerbraucher == &L.netz.aVerbraucher();
}
} // namespace

std::vector<udtGlied>* ZkCalcLauf::werteDerElemente() const
{
    if (!netz.m_rechenstand.WerteAktuell() || !eigeneFelder(*this))
        return nullptr;
    return &netz.m_rechenstand.aGlieder;
}

bool ZkCalcLauf::modelleDerElemente() const
{
    return netz.m_rechenstand.blnModelleAktuell && eigeneFelder(*this);
}

// Without a store, the arrays are built once and live in this run. With a store, the first run
// builds them and later runs take anew only the models of changed consumers.
LastflussFelder& ZkCalcLauf::lastflussFelder()
{
    if (!speicher) {
        if (!m_lastfluss)
            m_lastfluss = std::make_unique<LastflussFelder>(*this);
        return *m_lastfluss;
    }
    if (!speicher->felder) {
        // A fresh build reads every consumer's model, so pending changes are dropped first.
        speicher->geaenderteVerbraucher.clear();
        speicher->felder = std::make_unique<LastflussFelder>(*this);
    } else {
        for (const int32_t v : speicher->geaenderteVerbraucher)
            speicher->felder->NeuesModell(*this, v);
        speicher->geaenderteVerbraucher.clear();
    }
    return *speicher->felder;
}

} // namespace modZkCalc
