// Drawing-context helpers over the drawing layer.
#include "shared/modGDI.h"

#include "platform/core/MsgBox.h"
#include "platform/gdi/PictureBox.h"

#include <algorithm>
#include <cmath>

using namespace kp::gdi;

void gdiFillBackground(PictureBox* pb, DcHandle dc, long lngColor)
{
    if (!pb)
        return;
    const Color c = Color(lngColor) & 0xFFFFFF;
    const BrushHandle brush = createSolidBrush(c);
    const int w = int(std::nearbyint(pb->ScaleWidth()));
    const int h = int(std::nearbyint(pb->ScaleHeight()));
    setViewportExt(dc, w, h);
    setViewportOrg(dc, 0, 0);
    setMapMode(dc, MapMode::Text);
    // Filled without an outline: the area is exact also on a context finer than the screen.
    fillRect(dc, QRect(0, 0, w, h), brush);
    deleteObject(brush);
}

bool gdiDeleteObject(ObjHandle h)
{
    if (h && deleteObject(h))
        return true;
    kp::MsgBox(QStringLiteral("gdiDelteObject"), kp::mb::OKOnly);
    return false;
}

FontHandle gdiSelectFont(DcHandle dc, double dblHeight, bool blnBold, FontHandle& hFont)
{
    FontSpec spec;
    spec.face = QStringLiteral("Arial");
    spec.height = std::isfinite(dblHeight) ? int(std::nearbyint(dblHeight)) : 0;
    spec.weight = blnBold ? 700 : 400;
    hFont = createFont(spec);
    if (!hFont)
        return {};
    return selectFont(dc, hFont);
}

DcHandle gdiCreateMemDC(long lngWidth, long lngHeight, DcHandle dc, BitmapHandle& hBitmap, BitmapHandle& hPrevBitmap)
{
    DcHandle mem = createMemoryDc(dc);
    if (!mem)
        return {};
    const auto clampInt = [](long v) { return int(std::clamp<long>(v, -1, 1L << 30)); };
    hBitmap = createCompatibleBitmap(dc, clampInt(lngWidth), clampInt(lngHeight));
    if (hBitmap) {
        hPrevBitmap = selectBitmap(mem, hBitmap);
        if (hPrevBitmap)
            return mem;
        gdiDeleteObject(hBitmap);
    }
    hBitmap = {};
    deleteDc(mem);
    return {};
}

void gdiReleaseMemDC(BitmapHandle& hPrevBitmap, DcHandle& hMemDc, DcHandle hWindowDc)
{
    if (hPrevBitmap) {
        const BitmapHandle made = selectBitmap(hMemDc, hPrevBitmap);
        gdiDeleteObject(made);
    }
    if (hMemDc) {
        const QString title = QString::fromLatin1(kGdiFehlerTitel);
        if (!deleteDc(hMemDc))
            kp::MsgBox(QStringLiteral("DeleteDc ist fehlgeschlagen!"), kp::mb::Critical, title);
        if (!releaseDc(hWindowDc))
            kp::MsgBox(QStringLiteral("ReleaseDc ist fehlgeschlagen!"), kp::mb::Critical, title);
        hPrevBitmap = {};
        hMemDc = {};
    }
}
