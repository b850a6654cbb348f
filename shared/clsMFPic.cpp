// The symbol drawing class: a recording in 0.01 mm on the drawing layer with an attribute cache, its
// playback, and its drawing-failure log.
#include "shared/clsMFPic.h"

#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modGDI.h"
#include "shared/modVmGlobal.h"

#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <limits>

using namespace kp::gdi;

namespace {

QString g_errorLogFile;

const QString& title()
{
    static const QString t = QString::fromLatin1(kGdiFehlerTitel);
    return t;
}

[[noreturn]] void overflow()
{
    kp::raise(kp::err::Overflow, QStringLiteral("clsMFPic"));
}

// Millimetres (single precision, as the callers pass them) to 0.01 mm, halves to even.
int toLogical(float mm)
{
    const float v = mm * 100.0f;
    if (!std::isfinite(v) || v >= 2147483648.0f || v < -2147483648.0f)
        overflow();
    return int(std::nearbyint(double(v)));
}

int times100(long mm)
{
    const long long v = static_cast<long long>(mm) * 100;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        overflow();
    return int(v);
}

Color rgbOf(long c)
{
    return Color(c) & 0xFFFFFF;
}

} // namespace

clsMFPic::~clsMFPic()
{
    if (m_hdcMeta) {
        // An unfinished recording is thrown away with everything it made.
        deleteDc(m_hdcMeta);
        for (ObjHandle h : {ObjHandle(m_createdPen), ObjHandle(m_createdBrush), ObjHandle(m_createdFont)})
            if (h)
                deleteObject(h);
    }
    Reset();
}

void clsMFPic::resetApplied()
{
    m_appliedFillColor = 0;
    m_appliedFillMode = -1;
    m_createdBrush = {};
    m_initialBrush = {};
    m_appliedLineColor = 0;
    m_appliedLineStyle = -1;
    m_appliedLineWidth = -1;
    m_createdPen = {};
    m_initialPen = {};
    m_appliedFontSize = 0;
    m_appliedFontBold = false;
    m_createdFont = {};
    m_initialFont = {};
}

bool clsMFPic::mfOpen(long /*lngID*/, long lngWidth, long lngHeight)
{
    if (m_mfHandle)
        Reset();
    if (m_hdcMeta) {
        // A second open without close abandons the first recording; nothing of it is kept.
        deleteDc(m_hdcMeta);
        for (ObjHandle h : {ObjHandle(m_createdPen), ObjHandle(m_createdBrush), ObjHandle(m_createdFont)})
            if (h)
                deleteObject(h);
        m_hdcMeta = {};
    }
    // A new recording starts from the context's defaults, so nothing counts as applied.
    resetApplied();

    const int frameW = times100(lngWidth);
    const int frameH = times100(lngHeight);
    m_width = lngWidth;
    m_height = lngHeight;

    const DcHandle screen = screenDc();
    const float hsize = float(deviceCaps(screen, DeviceCap::WidthMm));
    const float vsize = float(deviceCaps(screen, DeviceCap::HeightMm));
    const float hres = float(deviceCaps(screen, DeviceCap::WidthPixels));
    const float vres = float(deviceCaps(screen, DeviceCap::HeightPixels));

    m_hdcMeta = createRecording(screen, QRect(0, 0, frameW, frameH));
    if (!m_hdcMeta)
        kp::MsgBox(QStringLiteral("Schwerwiegender Fehler:\r\nMetafile-Open ist fehlgeschlagen!\r\n[%1,%2]")
                       .arg(frameW)
                       .arg(frameH),
                   kp::mb::Critical, title());
    if (!releaseDc(screen))
        kp::MsgBox(QStringLiteral("ReleaseDC ist fehlgeschlagen!"), kp::mb::Critical, title());
    if (!m_hdcMeta)
        return false;

    setMapMode(m_hdcMeta, MapMode::Anisotropic);
    setWindowExt(m_hdcMeta, frameW, frameH);
    setViewportExt(m_hdcMeta, int(std::nearbyint(double(float(lngWidth) / hsize * hres))),
                   int(std::nearbyint(double(float(lngHeight) / vsize * vres))));
    setBkMode(m_hdcMeta, BkMode::Transparent);
    return true;
}

void clsMFPic::mfClose()
{
    if (!m_hdcMeta)
        return;
    if (m_createdPen) {
        selectPen(m_hdcMeta, m_initialPen);
        gdiDeleteObject(m_createdPen);
    }
    if (m_createdBrush) {
        selectBrush(m_hdcMeta, m_initialBrush);
        gdiDeleteObject(m_createdBrush);
    }
    if (m_createdFont) {
        selectFont(m_hdcMeta, m_initialFont);
        gdiDeleteObject(m_createdFont);
    }
    m_mfHandle = closeRecording(m_hdcMeta);
    if (!m_mfHandle) {
        deleteDc(m_hdcMeta);
        kp::MsgBox(QStringLiteral("CloseEnhMetaFile ist fehlgeschlagen!"), kp::mb::Critical, title());
    }
    m_hdcMeta = {};
    resetApplied();
}

void clsMFPic::mfDelete()
{
    if (!m_mfHandle)
        return;
    if (!deleteMetafile(m_mfHandle))
        kp::MsgBox(QStringLiteral("DeleteEnhMetaFile ist fehlgeschlagen!"), kp::mb::Critical, title());
    m_mfHandle = {};
}

void clsMFPic::Reset()
{
    mfDelete();
}

bool clsMFPic::mfPlay(DcHandle lngDestDC, long lngWidthPixel, long lngHeightPixel, long lngX0Pixel, long lngY0Pixel)
{
    if (!m_mfHandle)
        return false;
    return playMetafile(lngDestDC, m_mfHandle,
                        QRect(int(lngX0Pixel), int(lngY0Pixel), int(lngWidthPixel), int(lngHeightPixel)));
}

Picture clsMFPic::mfCreatePicture(long, long) const
{
    return Picture::fromMetafile(m_mfHandle);
}

bool clsMFPic::mfToPictureBox(PictureBox* pb, long lngBColor)
{
    if (!pb)
        return false;
    const long back = lngBColor == -1 ? 0xFFFFFF : lngBColor;
    pb->setAutoRedraw(true);
    pb->Refresh();
    const int oldScale = pb->ScaleMode();
    pb->setScaleMode(PictureBox::ScalePixels);
    const int w = int(std::nearbyint(pb->ScaleWidth()));
    const int h = int(std::nearbyint(pb->ScaleHeight()));

    DcHandle windowDc = kp::gdi::windowDc(pb);
    BitmapHandle bitmap, previous;
    DcHandle memDc = gdiCreateMemDC(w, h, windowDc, bitmap, previous);
    if (memDc) {
        gdiFillBackground(pb, memDc, back);
        mfPlay(memDc, w, h, 0, 0);
        setViewportExt(memDc, w, h);
        setViewportOrg(memDc, 0, 0);
        setMapMode(memDc, MapMode::Text);
        setWindowExt(memDc, w, h);
        copyBits(pb->hDC(), 0, 0, w, h, memDc, 0, 0);
        pb->Refresh();
        pb->setAutoRedraw(false);
        gdiReleaseMemDC(previous, memDc, windowDc);
    } else {
        pb->setAutoRedraw(false);
        releaseDc(windowDc);
    }
    pb->setScaleMode(oldScale);
    return false;
}

// --- property lets

void clsMFPic::setMfBkColor(long lngColor)
{
    if (!m_hdcMeta)
        return;
    m_bkColor = lngColor;
    setBkColor(m_hdcMeta, rgbOf(lngColor));
}

void clsMFPic::setMfTextColor(long lngColor)
{
    if (!m_hdcMeta)
        return;
    m_textColor = lngColor;
    setTextColor(m_hdcMeta, rgbOf(lngColor));
}

void clsMFPic::setMfFillColor(long lngColor)
{
    if (!m_hdcMeta)
        return;
    m_fillColor = lngColor;
    applyBrush();
}

void clsMFPic::setMfFillMode(long lngMode)
{
    if (!m_hdcMeta)
        return;
    m_fillMode = lngMode;
    applyBrush();
}

void clsMFPic::setMfLineColor(long lngColor)
{
    if (!m_hdcMeta)
        return;
    m_lineColor = lngColor;
    applyPen();
}

void clsMFPic::setMfLineWidth(long lngWidth)
{
    if (!m_hdcMeta)
        return;
    m_lineWidth = lngWidth;
    applyPen();
}

void clsMFPic::setMfLineStyle(long lngStyle)
{
    if (!m_hdcMeta)
        return;
    m_lineStyle = lngStyle;
    applyPen();
}

// --- attribute cache

void clsMFPic::applyPen()
{
    if (m_lineColor == m_appliedLineColor && m_lineStyle == m_appliedLineStyle && m_lineWidth == m_appliedLineWidth)
        return;
    PenSpec spec;
    spec.style = m_lineStyle == 5 ? PenStyle::Null : PenStyle::Solid;
    spec.width = m_lineWidth >= 1 ? times100(m_lineWidth) : 0;
    spec.color = rgbOf(m_lineColor);
    spec.cap = PenCap::Flat;
    spec.join = PenJoin::Miter;
    const PenHandle pen = createPen(spec);
    if (!pen) {
        logError(QStringLiteral("mfCreatePen "), 0);
        return;
    }
    const PenHandle replaced = selectPen(m_hdcMeta, pen);
    if (m_createdPen)
        gdiDeleteObject(m_createdPen);
    if (!m_initialPen)
        m_initialPen = replaced;
    m_appliedLineColor = m_lineColor;
    m_appliedLineStyle = m_lineStyle;
    m_appliedLineWidth = m_lineWidth;
    m_createdPen = pen;
}

void clsMFPic::applyBrush()
{
    if (m_fillColor == m_appliedFillColor && m_fillMode == m_appliedFillMode)
        return;
    BrushHandle brush;
    bool created = false;
    if (m_fillMode == 0) {
        brush = createSolidBrush(rgbOf(m_fillColor));
        created = bool(brush);
    } else if (m_fillMode == 5) {
        brush = stockBrush(StockObject::HollowBrush);
    }
    if (!brush) {
        logError(QStringLiteral("mfCreateBrush "), 0);
        return;
    }
    const BrushHandle replaced = selectBrush(m_hdcMeta, brush);
    if (m_createdBrush)
        gdiDeleteObject(m_createdBrush);
    if (!m_initialBrush)
        m_initialBrush = replaced;
    m_appliedFillColor = m_fillColor;
    m_appliedFillMode = m_fillMode;
    m_createdBrush = created ? brush : BrushHandle{};
}

void clsMFPic::applyFont(long lngFontSize, bool blnBold)
{
    if (lngFontSize == m_appliedFontSize && blnBold == m_appliedFontBold)
        return;
    const double height = double(lngFontSize) * 0.35 * 56.7 * kTwipsPerPixel;
    if (!std::isfinite(height) || std::abs(height) > std::numeric_limits<int>::max())
        overflow();
    FontSpec spec;
    spec.face = QStringLiteral("Arial");
    spec.height = int(std::nearbyint(height));
    spec.weight = blnBold ? 700 : 400;
    const FontHandle font = createFont(spec);
    if (!font) {
        logError(QStringLiteral("mfCreateFont "), 0);
        return;
    }
    const FontHandle replaced = selectFont(m_hdcMeta, font);
    if (m_createdFont)
        gdiDeleteObject(m_createdFont);
    if (!m_initialFont)
        m_initialFont = replaced;
    m_appliedFontSize = lngFontSize;
    m_appliedFontBold = blnBold;
    m_createdFont = font;
}

// --- drawing

void clsMFPic::mfMoveTo(float X, float Y)
{
    if (!m_hdcMeta)
        return;
    moveTo(m_hdcMeta, toLogical(X), toLogical(Y));
}

void clsMFPic::mfSetPixel(float X, float Y, long lngColor)
{
    if (!m_hdcMeta)
        return;
    setPixel(m_hdcMeta, toLogical(X), toLogical(Y), rgbOf(lngColor));
}

void clsMFPic::mfLineTo(float X, float Y)
{
    if (!m_hdcMeta)
        return;
    lineTo(m_hdcMeta, toLogical(X), toLogical(Y));
}

void clsMFPic::mfRectangle(float x1, float y1, float x2, float y2)
{
    if (!m_hdcMeta)
        return;
    rectangle(m_hdcMeta, toLogical(x1), toLogical(y1), toLogical(x2), toLogical(y2));
}

void clsMFPic::mfCircle(float X, float Y, float radius)
{
    if (!m_hdcMeta)
        return;
    ellipse(m_hdcMeta, toLogical(X - radius), toLogical(Y - radius), toLogical(X + radius), toLogical(Y + radius));
}

void clsMFPic::mfEllipse(float x1, float y1, float x2, float y2)
{
    if (!m_hdcMeta)
        return;
    ellipse(m_hdcMeta, toLogical(x1), toLogical(y1), toLogical(x2), toLogical(y2));
}

void clsMFPic::mfTextOut(float X0, float Y0, float x1, float y1, const QString& strText, const QString& strAlign,
                         long lngFontSize, bool blnFontBold, long lngColor)
{
    if (!m_hdcMeta)
        return;
    if (lngColor >= 0)
        setMfTextColor(lngColor);
    int align = dt::Left;
    const QString a = strAlign.toUpper();
    if (a == QLatin1String("C"))
        align = dt::Center;
    else if (a == QLatin1String("R"))
        align = dt::Right;
    applyFont(lngFontSize, blnFontBold);
    const int l = toLogical(X0), t = toLogical(Y0), r = toLogical(x1), b = toLogical(y1);
    drawText(m_hdcMeta, strText, QRect(l, t, r - l, b - t), align | dt::Top);
}

void clsMFPic::mfHalbkreis(long x1, long y1, long x2, long y2, long x3, long y3, long x4, long y4)
{
    if (!m_hdcMeta)
        return;
    arc(m_hdcMeta, times100(x1), times100(y1), times100(x2), times100(y2), times100(x3), times100(y3), times100(x4),
        times100(y4));
}

// --- drawing-failure log

void clsMFPic::setErrorLogFile(const QString& path)
{
    g_errorLogFile = path;
}

QString clsMFPic::errorLogFile()
{
    if (!g_errorLogFile.isEmpty())
        return g_errorLogFile;
    if (!strApplPfad.isEmpty())
        return ProgrammPfad(QStringLiteral("\\Error_mf.txt"));
    return ProgrammOrdner() + QStringLiteral("/Error_mf.txt");
}

// A log that cannot be written is skipped: it must not break the drawing that reports to it.
void clsMFPic::logError(const QString& text, long number)
{
    QFile f(errorLogFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    f.write((text + QLatin1Char('\t') + QString::number(number) + QLatin1Char('\n')).toUtf8());
}
