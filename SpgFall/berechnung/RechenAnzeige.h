// What a calculation or check run of a plan shows through the windows: the plan redrawn with the status
// colours the run set, and the check dialog in result mode. The plan's calculation calls take one from
// the editor; this base shows nothing (a run without an editor).
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"

namespace modZkCalc {

class Pruefliste;

class KP_SPGFALL_KERN_EXPORT RechenAnzeige {
public:
    virtual ~RechenAnzeige();
    // Redraws the plan with the current status colours.
    virtual void NetzZeichnen() {}
    // Shows the check dialog in result mode for the run's check list, modally.
    virtual void PruefungsErgebnisse(Pruefliste& /*liste*/) {}
};

} // namespace modZkCalc
