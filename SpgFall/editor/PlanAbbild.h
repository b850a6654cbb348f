// A full copy of a plan's model, taken before an editing command so that a command that fails half way
// can put the plan back as it was: the same IDs, names, parameters, outlets, slots, conductor
// assignments, connections, every value the elements store, their results, the result state, the last
// run's findings, status codes and check list. The calculation records are not copied: the copy's next
// calculation builds its own.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <memory>

class clsNetz;

KP_SPGFALL_TEST_EXPORT std::shared_ptr<clsNetz> KopiereNetz(clsNetz& quelle);
