// What one calculation or check run leaves for its caller: the findings of its conductor assignment check,
// the transformer impedance of its short-circuit calculation and the sweeps of its load flow. A run fills
// in its own (ZkCalcLauf::ergebnis) and the engine's entries hand it out when the run ends; the plan keeps
// the one of its last calculation or check (clsNetz::LetzterLauf), its calculation store the conductor
// findings it may use again.
#pragma once

#include "shared/modKomplex.h"

#include <cstdint>

namespace modZkCalc {

// Flags of the conductor assignment check, cleared at its start.
struct Leiterbefund {
    // a branch or a device in a branch uses a conductor its node lacks
    bool FehlerKnoten = false;
    // a consumer uses a conductor its node lacks
    bool FehlerVerbraucher = false;
    // protective/neutral conductor kind not permitted after the one above
    bool FehlerSchutzleiter = false;
    // an element with status -1 was met
    bool ParameterUndefiniert = false;

    // A conductor error: the calculation is refused and the check run performs no further check.
    bool Leiterfehler() const { return FehlerKnoten || FehlerVerbraucher || FehlerSchutzleiter; }
    bool operator==(const Leiterbefund&) const = default;
};

struct Laufergebnis {
    Leiterbefund leiter;
    // Transformer impedance RT + jXT of the run's short-circuit calculation (0 when none got past its
    // parameter test).
    udtKomplex udtZTrafo{};
    // Sweeps of the run's load flow (0 when none ran).
    int32_t lngDurchlaeufe = 0;
};

} // namespace modZkCalc
