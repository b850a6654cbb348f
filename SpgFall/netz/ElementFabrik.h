// Makes a new element object from its class id, with the class's creation values.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/INetzObjekt.h"

#include <cstdint>

// True for the class ids 1..15 of the element classes.
KP_SPGFALL_KERN_EXPORT bool IstElementKlasse(int16_t intClassID);
// The new element; raises a run-time error for a class id whose class this build does not have.
KP_SPGFALL_KERN_EXPORT NetzObjekt NeuesElement(int16_t intClassID);
// True when the element is of one of the classes the factory makes (not a class derived from one): only
// those report every change a calculation depends on to their plan.
KP_SPGFALL_KERN_EXPORT bool IstFabrikElement(const INetzObjekt& o);
