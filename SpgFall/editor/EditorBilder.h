// The plan editor's palette pictures, built into the library as resources and found by kind and number:
// bitmaps (40 x 40) and icons (32 x 32 and 16 x 16). Bitmap 103 and icon 103 are different pictures.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/gdi/Picture.h"

#include <QImage>

namespace EditorBilder {

// The bitmap resource with that number; a null image or picture when there is none.
KP_SPGFALL_TEST_EXPORT QImage BitmapImage(int lngID);
kp::gdi::Picture Bitmap(int lngID);
// The icon resource in the size given (32 or 16); null when there is none.
KP_SPGFALL_TEST_EXPORT QImage IconImage(int lngID, int lngGroesse = 32);
kp::gdi::Picture Icon(int lngID, int lngGroesse = 32);

} // namespace EditorBilder
