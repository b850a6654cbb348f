// How the editor reaches the writer and reader of a plan's tables in the project database (the editor hands
// them its host's project file). The plan tables are the default; tests bind stand-ins.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"

#include <cstdint>
#include <functional>

class clsNetz;

// Calls the table reader makes back into the editor while it loads.
struct PlanLadeHooks {
    // The plan's row was found; the model is about to be emptied.
    std::function<void()> ZeileGefunden;
    // The plan type of the plan's project record, before any element exists.
    std::function<void(bool blnGewerbe)> SetGewerbeVersion;
};

using PlanSpeichernFn = std::function<bool(const kp::ado::ConnectionPtr& cnn, clsNetz& netz, int32_t lngProjektID)>;
using PlanLadenFn = std::function<bool(const kp::ado::ConnectionPtr& cnn, clsNetz& netz, int32_t lngSpgFallID,
                                       const PlanLadeHooks& hooks)>;

struct PlanTabellen {
    PlanSpeichernFn Speichern;
    PlanLadenFn Laden;
};

// The functions in use: the plan tables unless a caller set others; setting empty ones brings those back.
const PlanTabellen& planTabellen();
KP_SPGFALL_TEST_EXPORT void setPlanTabellen(PlanTabellen fns);
