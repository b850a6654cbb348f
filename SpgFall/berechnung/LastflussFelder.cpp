// Building the load flow's working arrays of a run from the run's arrays and walk order.
#include "SpgFall/berechnung/LastflussFelder.h"

#include "SpgFall/berechnung/Rechenspeicher.h"
#include "SpgFall/berechnung/ZkCalcLauf.h"
#include "SpgFall/elemente/clsVerbraucher.h"

namespace modZkCalc {

Rechenspeicher::Rechenspeicher() = default;
Rechenspeicher::~Rechenspeicher() = default;

LastflussFelder::LastflussFelder(const ZkCalcLauf& L)
{
    const auto n = [](int32_t i) { return static_cast<size_t>(i); };
    nPos = static_cast<int32_t>(L.reihenfolge.size());
    knoten.reserve(n(L.nKnoten));
    pos.assign(n(L.nKnoten), -1);
    for (const int32_t k : L.reihenfolge) {
        pos[n(k)] = static_cast<int32_t>(knoten.size());
        knoten.push_back(k);
    }
    for (int32_t k = 0; k < L.nKnoten; ++k)
        if (pos[n(k)] < 0) {
            pos[n(k)] = static_cast<int32_t>(knoten.size());
            knoten.push_back(k);
        }

    eltern.assign(n(nPos), -1);
    zweig.assign(n(nPos), -1);
    leiter.assign(n(nPos), 0);
    // One impedance per branch where all four conductors have the same (the usual case).
    for (int32_t p = 0; p < nPos && !blnZJeLeiter; ++p) {
        const int32_t zin = L.aKnoten[n(knoten[n(p)])].lngZweigIN;
        if (zin >= 0) {
            const KomplexLeiter& z = L.aZweige[n(zin)].Z;
            for (size_t l = 1; l < 4; ++l)
                if (z[l].Re != z[0].Re || z[l].Im != z[0].Im)
                    blnZJeLeiter = true;
        }
    }
    if (blnZJeLeiter)
        Z.assign(n(nPos), KomplexLeiter{});
    else
        Z1.assign(n(nPos), udtKomplex{});
    kindAnfang.assign(n(nPos) + 1, 0);
    kinder.reserve(n(nPos));
    for (int32_t p = 0; p < nPos; ++p) {
        const udtKnoten& rk = L.aKnoten[n(knoten[n(p)])];
        // Node 0 has a feeding branch only when one lies between it and the supply.
        const int32_t zin = rk.lngZweigIN;
        if (zin >= 0) {
            const udtZweig& rz = L.aZweige[n(zin)];
            zweig[n(p)] = zin;
            if (blnZJeLeiter)
                Z[n(p)] = rz.Z;
            else
                Z1[n(p)] = rz.Z[0];
            uint8_t m = 0;
            for (size_t l = 0; l < 4; ++l)
                m |= static_cast<uint8_t>(rz.Leiter[l] ? 1u << l : 0u);
            leiter[n(p)] = m;
        }
        kindAnfang[n(p)] = static_cast<int32_t>(kinder.size());
        for (int32_t i = 0; i < rk.nZweige; ++i) {
            const int32_t z = rk.alngZweige[n(i)];
            if (!L.zweigHatEnde(z))
                continue;
            const int32_t c = pos[n(L.aZweige[n(z)].lngKnotenNach)];
            // A node met twice is walked once, below the node that reached it first.
            if (c > p && eltern[n(c)] < 0) {
                eltern[n(c)] = p;
                kinder.push_back(c);
            }
        }
    }
    kindAnfang[n(nPos)] = static_cast<int32_t>(kinder.size());

    U.assign(knoten.size(), KomplexLeiter{});
    Ib.assign(n(nPos), KomplexLeiter{});

    verbraucher.resize(n(L.nVerbraucher));
    elemente.assign(n(L.nVerbraucher), nullptr);
    Iv.assign(n(L.nVerbraucher), KomplexLeiter{});
    lastAnfang.assign(knoten.size() + 1, 0);
    // The models the build took from the elements, where they are still the elements'; otherwise each
    // element is asked, the consumer objects (scattered on the heap) a few records ahead.
    const bool blnModelle = L.modelleDerElemente();
    constexpr int32_t nVorlauf = 8;
    for (int32_t v = 0; v < L.nVerbraucher; ++v) {
        const udtVerbraucher& rv = L.aVerbraucher[n(v)];
        Verbraucher& fv = verbraucher[n(v)];
        fv.pos = pos[n(rv.lngKnoten)];
        if (blnModelle && rv.blnModellGelesen) {
            elemente[n(v)] = rv.pElement;
            fv.blnModell = rv.blnModell;
            fv.modell = rv.modell;
        } else {
            if (v + nVorlauf < L.nVerbraucher)
                VorabAbrufen(L.aVerbraucher[n(v + nVorlauf)].oVerbraucher.get());
            elemente[n(v)] = alsKlasse<clsVerbraucher>(rv.oVerbraucher.get());
            fv.blnModell = elemente[n(v)] && elemente[n(v)]->StromModell(fv.modell);
        }
        ++lastAnfang[n(fv.pos) + 1];
    }
    // The consumers per position, each position's in the order of the consumer array.
    for (size_t p = 0; p < knoten.size(); ++p)
        lastAnfang[p + 1] += lastAnfang[p];
    lasten.assign(n(L.nVerbraucher), 0);
    std::vector<int32_t> frei(lastAnfang.begin(), lastAnfang.end() - 1);
    for (int32_t v = 0; v < L.nVerbraucher; ++v)
        lasten[n(frei[n(verbraucher[n(v)].pos)]++)] = v;
}

void LastflussFelder::NeuesModell(const ZkCalcLauf& L, int32_t v)
{
    const size_t i = static_cast<size_t>(v);
    elemente[i] = alsKlasse<clsVerbraucher>(L.aVerbraucher[i].oVerbraucher.get());
    verbraucher[i].blnModell = elemente[i] && elemente[i]->StromModell(verbraucher[i].modell);
}

} // namespace modZkCalc
