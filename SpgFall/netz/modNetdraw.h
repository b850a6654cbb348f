// Drawing helpers of the network model shared with the elements: the off-screen drawing area and its
// visibility test (clsNetz::IstSichtbar asks the drawing in progress), and the symbol prototypes (one element
// per class, outside any plan) with which dialogs and palettes draw a class's symbol before an element of the
// plan exists.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Picture.h"

#include <cstdint>

// The default size of the plan's off-screen drawing area in pixels.
inline constexpr int32_t lngZeichenBreite = 1600;
inline constexpr int32_t lngZeichenHoehe = 1200;

// The area a drawing draws into: the default off-screen area unless a drawing of a larger picture has set
// its own size for the time it draws (Zeichenflaeche).
struct Zeichenbereich {
    int32_t lngBreite = lngZeichenBreite;
    int32_t lngHoehe = lngZeichenHoehe;
    // True when the cell (x, y, w, h) touches the area (also only at its edge).
    bool IstSichtbar(int32_t x, int32_t y, int32_t w, int32_t h) const
    {
        // 64-bit sums: a cell far outside must not wrap round into view.
        return int64_t(x) + w >= 0 && x <= lngBreite && int64_t(y) + h >= 0 && y <= lngHoehe;
    }
};

// Sets a drawing area for its lifetime and puts the previous one back afterwards.
class Zeichenflaeche {
public:
    Zeichenflaeche(Zeichenbereich& bereich, int32_t lngBreite, int32_t lngHoehe) : m_bereich(bereich), m_alt(bereich)
    {
        m_bereich = {lngBreite, lngHoehe};
    }
    ~Zeichenflaeche() { m_bereich = m_alt; }
    Zeichenflaeche(const Zeichenflaeche&) = delete;
    Zeichenflaeche& operator=(const Zeichenflaeche&) = delete;

private:
    Zeichenbereich& m_bereich;
    Zeichenbereich m_alt;
};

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
