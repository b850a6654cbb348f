// Drawing helpers of the network model shared with the elements: the size of the off-screen drawing area
// (the plan's visibility test, clsNetz::IstSichtbar, tests against it), and the symbol prototypes (one element per class, outside any plan) with
// which dialogs and palettes draw a class's symbol before an element of the plan exists.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Picture.h"

#include <cstdint>

// The default size of the plan's off-screen drawing area in pixels.
inline constexpr int32_t lngZeichenBreite = 1600;
inline constexpr int32_t lngZeichenHoehe = 1200;

// --- symbol prototypes

// Releases the prototypes and makes the ten anew.
KP_SPGFALL_KERN_TEST_EXPORT void InitSymbolObjekte();
void FreigebenSymbolObjekte();
// Draws symbol variant intTyp of the class at (0, 0) in lngWidth x lngHeight into hDC, with the class
// parameters of oQuelle copied into the prototype first where the class has any. False (nothing drawn)
// for a class id outside 1..15. The fourth argument is not used.
KP_SPGFALL_KERN_EXPORT bool ZeichneSymbol(int16_t intClassID, kp::gdi::DcHandle hDC, int16_t intTyp,
                                          int16_t intUnbenutzt, int32_t lngWidth, int32_t lngHeight,
                                          const NetzObjekt& oQuelle = nullptr);
// The class's symbol of variant intTyp as a picture; for a consumer showing intAnzahl units. A null picture
// and blnOk False for a class id outside 1..15.
KP_SPGFALL_KERN_EXPORT kp::gdi::Picture GibSymbolBild(int16_t intClassID, bool& blnOk, int16_t intTyp,
                                                      int16_t intAnzahl);
