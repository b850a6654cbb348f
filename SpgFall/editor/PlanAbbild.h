// A full copy of a plan's model, taken before an editing command so that a command that fails half way
// can put the plan back as it was: the same IDs, names, parameters, outlets, slots, conductor
// assignments, connections, results, status codes and check list.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <memory>

class clsNetz;

KP_SPGFALL_TEST_EXPORT std::shared_ptr<clsNetz> KopiereNetz(clsNetz& quelle);
