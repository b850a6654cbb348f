// The load flow's working arrays of one run: the nodes in walk order (every node before the nodes below
// it), each with the index of the node above, the impedance and conductors of its feeding branch, and its
// voltages and currents; the positions of the nodes below each node in outlet order; and the consumers in
// array order with their current model. Built once per run from the run's arrays, so that the sweeps read
// nothing but these arrays: no look-up by ID, no call through the element protocol, no reference counting.
#pragma once

#include "SpgFall/elemente/VerbraucherModell.h"
#include "SpgFall/netz/BerechnungsFelder.h"

#include <cstdint>
#include <vector>

class clsVerbraucher;

namespace modZkCalc {

struct ZkCalcLauf;

struct LastflussFelder {
    // Position 0..nPos-1: the nodes the walk reaches, in walk order; then the other nodes.
    int32_t nPos = 0;
    std::vector<int32_t> knoten; // position -> node index
    std::vector<int32_t> pos;    // node index -> position

    // Per walked position.
    std::vector<int32_t> eltern;     // position of the node above (-1 for position 0)
    std::vector<int32_t> zweig;      // index of the feeding branch, -1 none
    std::vector<uint8_t> leiter;     // conductors of the feeding branch, bit l for conductor l
    // Impedance of the feeding branch: one value for all four conductors (Z1) when every branch has that,
    // else four per branch (Z).
    bool blnZJeLeiter = false;
    std::vector<udtKomplex> Z1;
    std::vector<KomplexLeiter> Z;
    std::vector<int32_t> kindAnfang; // nPos + 1 entries: the range of the position's children in kinder
    std::vector<int32_t> kinder;     // positions of the nodes below, in outlet order

    // Per position (all nodes).
    std::vector<KomplexLeiter> U;    // node voltage
    std::vector<KomplexLeiter> Ib;   // current of the feeding branch (position 0: the supply current)
    std::vector<double> betrag;      // per walked position four voltage magnitudes of the last sweep
    std::vector<int32_t> lastAnfang; // the range of the position's consumers in lasten
    std::vector<int32_t> lasten;     // consumer indexes per position, in the order of the consumer array

    struct Verbraucher {
        int32_t pos = 0;
        bool blnModell = false; // the model stands for the element; otherwise the element computes
        VerbraucherModell modell;
    };
    std::vector<Verbraucher> verbraucher; // in the order of the run's consumer array
    std::vector<clsVerbraucher*> elemente; // the consumer elements the models stand for (write-back)
    std::vector<KomplexLeiter> Iv;        // consumer currents

    // Sum of the consumer currents at position p, in consumer order.
    KomplexLeiter Last(size_t p) const
    {
        KomplexLeiter IL{};
        for (int32_t i = lastAnfang[p]; i < lastAnfang[p + 1]; ++i) {
            const KomplexLeiter& I = Iv[static_cast<size_t>(lasten[static_cast<size_t>(i)])];
            for (size_t l = 0; l < 4; ++l)
                IL[l] = KomplexAdd(IL[l], I[l]);
        }
        return IL;
    }

    // Built from the run's arrays and walk order (the voltages are loaded by each start).
    explicit LastflussFelder(const ZkCalcLauf& L);
    // The current model of consumer v taken anew from its element, after a change of its values.
    void NeuesModell(const ZkCalcLauf& L, int32_t v);
};

} // namespace modZkCalc
