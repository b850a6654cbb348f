// One calculation or check run on one plan: the plan that started it, the error component its traps
// report to, the plan's calculation arrays (referenced, not copied) with their counts, the plan's check
// list, the walk order of the nodes, and the run's result (conductor flags, transformer impedance, sweeps).
//
// A run lives only as long as the call that made it (clsNetz::Berechnung, clsNetz::Pruefung or a test);
// it never outlives its plan and keeps no element alive after it. Its result is a plain value: the
// engine's entries hand it to their caller when the run ends. The load flow's working arrays are built
// once per run and hold no element alive beyond it.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/berechnung/Laufergebnis.h"
#include "SpgFall/netz/BerechnungsFelder.h"
#include "interfaces/IQuenraErrPtnr.h"

#include <cstdint>
#include <memory>
#include <vector>

class clsNetz;

namespace modZkCalc {

struct LastflussFelder;
struct Rechenspeicher;
class Pruefliste;

struct KP_SPGFALL_KERN_TEST_EXPORT ZkCalcLauf {
    // Checks that every index the engine follows lies inside the arrays (subscript error 9 otherwise) and
    // works out the walk order of the nodes. The arrays stay the caller's. With the plan's store of a
    // previous run on the same arrays, the checks and the walk order are those of that run, and the load
    // flow's working arrays are kept there.
    ZkCalcLauf(clsNetz& netz, std::shared_ptr<IQuenraErrPtnr> errPtnr, int32_t lngKnoten, int32_t lngZweige,
               int32_t lngVerbraucher, std::vector<udtKnoten>& alKnoten, std::vector<udtZweig>& alZweige,
               std::vector<udtVerbraucher>& alVerbraucher, Rechenspeicher* speicher = nullptr);
    // A run on the arrays of the plan's last build, reporting to the library's error component; the plan's
    // next calculation builds its arrays anew, whatever this run does to them.
    explicit ZkCalcLauf(clsNetz& netz);
    ~ZkCalcLauf();
    ZkCalcLauf(const ZkCalcLauf&) = delete;
    ZkCalcLauf& operator=(const ZkCalcLauf&) = delete;

    clsNetz& netz;
    std::shared_ptr<IQuenraErrPtnr> oErrPtnr;
    // The plan's checks: the selection the run follows, the outcome it marks.
    Pruefliste& pruefliste;

    int32_t nKnoten = 0;
    int32_t nZweige = 0;
    int32_t nVerbraucher = 0;
    std::vector<udtKnoten>& aKnoten;
    std::vector<udtZweig>& aZweige;
    std::vector<udtVerbraucher>& aVerbraucher;

    // What the run found: the conductor flags, the transformer impedance, the sweeps.
    Laufergebnis ergebnis;

    // The plan's elements hold the voltages of a load flow of the plan as it is (the voltage-drop check
    // judges by them too).
    bool blnLastfluss = false;

    // Nodes reachable from node 0, every node before the nodes below it.
    std::vector<int32_t> reihenfolge;

    // The load flow's working arrays, built on first use from the arrays and the walk order (kept in the
    // plan's store when the run has one, with the models of its changed consumers taken anew).
    LastflussFelder& lastflussFelder();

    // The plan's store of what its calculations keep, or none.
    Rechenspeicher* speicher = nullptr;

    // The plan's device records, when the run works on the plan's own records and what these hold of their
    // elements for the conductor check is as the elements are (a complete build, no status changed since);
    // none otherwise.
    std::vector<udtGlied>* werteDerElemente() const;
    // True when the run works on the plan's own records and their consumers' current models are the
    // elements' (each still as its record says: blnModellGelesen).
    bool modelleDerElemente() const;

    // True when branch z really ends in a node: its end node names it as feeding branch. A branch whose
    // output is free keeps lngKnotenNach 0 and must not lead back into node 0.
    bool zweigHatEnde(int32_t z) const
    {
        const int32_t n = aZweige[static_cast<size_t>(z)].lngKnotenNach;
        return n >= 0 && n < nKnoten && aKnoten[static_cast<size_t>(n)].lngZweigIN == z;
    }

private:
    std::unique_ptr<LastflussFelder> m_lastfluss;
};

} // namespace modZkCalc
