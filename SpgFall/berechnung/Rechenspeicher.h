// What a calculation of a plan keeps for the next one, held by the plan next to its calculation records:
// the walk order of the nodes, the load flow's working arrays, and the findings of the conductor check with
// what they depend on. The plan drops it whenever it builds its records anew; the setters of the elements
// and of the plan tell the plan what became stale (clsNetz::StrukturGeaendert, VerbraucherGeaendert,
// StatusGeaendert).
#pragma once

#include "SpgFall/berechnung/Laufergebnis.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace modZkCalc {

struct LastflussFelder;

struct Rechenspeicher {
    Rechenspeicher();
    ~Rechenspeicher();
    Rechenspeicher(const Rechenspeicher&) = delete;
    Rechenspeicher& operator=(const Rechenspeicher&) = delete;

    // Set once a run has checked the records' indexes and worked out the walk order.
    bool blnGeprueft = false;
    std::vector<int32_t> reihenfolge;

    // The load flow's working arrays, built by the first run on these records.
    std::unique_ptr<LastflussFelder> felder;
    // Consumer records whose values changed since: their current models are taken anew before the sweeps.
    std::vector<int32_t> geaenderteVerbraucher;

    // The branches holding more than one cable, once a run has looked for them.
    bool blnLeitungenGezaehlt = false;
    std::vector<int32_t> mehrereLeitungen;

    // The conductor check of the last run, valid while no status changed since (the plan's status count),
    // the check selection and the network system are the same.
    bool blnLeiter = false;
    uint64_t lngStatusStand = 0;
    bool blnGewaehlt = false;
    QString strNetzSystem;
    Leiterbefund leiter;
};

} // namespace modZkCalc
