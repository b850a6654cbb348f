// The drawing layer: drawing contexts over QPainter, pens, brushes, fonts and bitmaps as handle objects,
// memory surfaces, and recorded vector pictures that play stretched into any rectangle.
//
// Everything is addressed by small handles (0 = none) that stay detectable after deletion: a stale or
// wrong handle makes a call fail (false / 0) instead of touching freed memory. Coordinates are whole
// logical units; a context maps them to device pixels through its mapping mode (text mode: 1 unit = 1
// pixel; anisotropic: window extent onto viewport extent). Colours are 0x00BBGGRR. Text is placed by the
// top-left corner of its cell, as the callers expect; the ascent is added here.
//
// One user-interface thread; nothing here is locked.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QString>
#include <cstdint>

class QColor;
class QPainter;
class QWidget;

namespace kp::gdi {

using Color = std::uint32_t; // 0x00BBGGRR

constexpr Color rgb(int r, int g, int b)
{
    return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}
QColor toQColor(Color c);
Color fromQColor(const QColor& c);

// Handles. Pen, brush, font and bitmap handles convert to the general object handle.
struct ObjHandle {
    std::uint32_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(ObjHandle a, ObjHandle b) { return a.id == b.id; }
};
struct PenHandle : ObjHandle {};
struct BrushHandle : ObjHandle {};
struct FontHandle : ObjHandle {};
struct BitmapHandle : ObjHandle {};

struct DcHandle {
    std::uint32_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(DcHandle a, DcHandle b) { return a.id == b.id; }
};
struct MetafileHandle {
    std::uint32_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(MetafileHandle a, MetafileHandle b) { return a.id == b.id; }
};

// --- drawing objects

enum class PenStyle { Solid, Null };
enum class PenCap { Round, Square, Flat };
enum class PenJoin { Round, Bevel, Miter };

struct PenSpec {
    PenStyle style = PenStyle::Solid;
    int width = 0; // logical units; 0 draws one device pixel whatever the mapping
    Color color = 0;
    PenCap cap = PenCap::Round;
    PenJoin join = PenJoin::Round;
};

struct FontSpec {
    QString face = QStringLiteral("Arial"); // "Arial" and "MS Sans Serif" are drawn with Liberation Sans
    int height = 0;   // logical units: > 0 cell height (ascent + descent), < 0 character (em) height, 0 default
    int weight = 400; // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

enum class StockObject { WhiteBrush, BlackBrush, HollowBrush, BlackPen, WhitePen, NullPen, DefaultFont, DefaultBitmap };

PenHandle createPen(const PenSpec& spec);
BrushHandle createSolidBrush(Color color);
FontHandle createFont(const FontSpec& spec);
// A bitmap of the pixel format and pixel ratio of dc's device (colour for every device here; a picture box
// with a finer raster gives a finer bitmap of the same size in pixels); 0 when the size is not positive or
// too large (more than 32767 device pixels a side or 2^28 device pixels).
BitmapHandle createCompatibleBitmap(DcHandle dc, int width, int height);
// Stock objects exist always; deleting one does nothing and succeeds.
ObjHandle stockObject(StockObject which);
inline PenHandle stockPen(StockObject w) { return PenHandle{stockObject(w)}; }
inline BrushHandle stockBrush(StockObject w) { return BrushHandle{stockObject(w)}; }
inline FontHandle stockFont(StockObject w) { return FontHandle{stockObject(w)}; }

// False for 0, a stale handle, or an object that is still selected into a context.
bool deleteObject(ObjHandle h);
bool isValidObject(ObjHandle h);

// Selects the object into dc and returns the object of the same kind it replaces, or 0 on failure
// (invalid handles, a bitmap into a context that is not a memory context, a bitmap already selected
// elsewhere).
ObjHandle selectObject(DcHandle dc, ObjHandle h);
inline PenHandle selectPen(DcHandle dc, PenHandle h) { return PenHandle{selectObject(dc, h)}; }
inline BrushHandle selectBrush(DcHandle dc, BrushHandle h) { return BrushHandle{selectObject(dc, h)}; }
inline FontHandle selectFont(DcHandle dc, FontHandle h) { return FontHandle{selectObject(dc, h)}; }
inline BitmapHandle selectBitmap(DcHandle dc, BitmapHandle h) { return BitmapHandle{selectObject(dc, h)}; }

// The pixels of a bitmap (a null image for an invalid handle).
QImage bitmapImage(BitmapHandle h);

// --- contexts

// The screen's context: answers the device capabilities, draws nothing. Release with releaseDc.
DcHandle screenDc();
// The context of a window. For a kp::gdi::PictureBox it draws into the box's persistent picture;
// nullptr is the screen. Release with releaseDc.
DcHandle windowDc(QWidget* window);
// True when dc came from screenDc/windowDc (it is gone afterwards).
bool releaseDc(DcHandle dc);
// A memory context with a 1 x 1 stock bitmap selected; select a bitmap into it to draw. 0 = screen.
DcHandle createMemoryDc(DcHandle compatibleWith);
// A context over a painter that is already active (a paint event, a printer page). The painter stays
// the caller's; the context must be deleted before the painter ends.
DcHandle createPainterDc(QPainter* painter);
// Deletes a memory, painter or recording context; false for others and stale handles.
bool deleteDc(DcHandle dc);
bool isValidDc(DcHandle dc);

enum class DeviceCap { WidthMm, HeightMm, WidthPixels, HeightPixels, PixelsPerInchX, PixelsPerInchY };
int deviceCaps(DcHandle dc, DeviceCap cap);
// Twips per pixel of the screen (1440 / 96).
constexpr int kTwipsPerPixel = 15;

// --- mapping

enum class MapMode { Text = 1, Anisotropic = 8 };
bool setMapMode(DcHandle dc, MapMode mode);
MapMode mapMode(DcHandle dc);
bool setWindowExt(DcHandle dc, int cx, int cy);
bool setViewportExt(DcHandle dc, int cx, int cy);
bool setWindowOrg(DcHandle dc, int x, int y);
bool setViewportOrg(DcHandle dc, int x, int y);
QSize windowExt(DcHandle dc);
QSize viewportExt(DcHandle dc);
// Logical point to device pixels with dc's mapping.
QPointF toDevice(DcHandle dc, QPointF logical);

// --- attributes

enum class BkMode { Transparent = 1, Opaque = 2 };
// Each returns the previous value (0 / Opaque for an invalid context).
Color setTextColor(DcHandle dc, Color c);
Color setBkColor(DcHandle dc, Color c);
BkMode setBkMode(DcHandle dc, BkMode mode);
// Enables anti-aliased drawing on a context (recorded pictures always play anti-aliased).
void setAntialiasing(DcHandle dc, bool on);

// --- drawing (logical coordinates). False for an invalid context.

bool moveTo(DcHandle dc, int x, int y);
QPoint currentPosition(DcHandle dc);
// Line from the current position to (x, y), which becomes the current position; the end point itself is
// not drawn.
bool lineTo(DcHandle dc, int x, int y);
// Outlined with the pen and filled with the brush.
bool rectangle(DcHandle dc, int left, int top, int right, int bottom);
bool ellipse(DcHandle dc, int left, int top, int right, int bottom);
// Arc of the ellipse in the box, counter-clockwise as seen on the device (y downwards), from where the ray
// from the centre towards (xStart, yStart) meets it to where the ray towards (xEnd, yEnd) meets it; equal
// rays give the whole ellipse.
bool arc(DcHandle dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
// One pixel. In a recorded picture the pixel is a dot of 1/100 of the picture's frame width (1 mm of a
// 100 mm drawing), at least one device pixel, so that a drawing looks the same at every size.
bool setPixel(DcHandle dc, int x, int y, Color color);
// Fills the rectangle (right and bottom excluded) with the brush, without outline.
bool fillRect(DcHandle dc, const QRect& r, BrushHandle brush);

// Text in a box: horizontal alignment, top-aligned unless SingleLine with VCenter/Bottom; lines break only
// at the line breaks of the text; clipped to the box unless NoClip. Returns the height of the text in
// logical units (0 on failure).
namespace dt {
inline constexpr int Left = 0x0;
inline constexpr int Center = 0x1;
inline constexpr int Right = 0x2;
inline constexpr int Top = 0x0;
inline constexpr int VCenter = 0x4;
inline constexpr int Bottom = 0x8;
inline constexpr int SingleLine = 0x20;
inline constexpr int NoClip = 0x100;
} // namespace dt
int drawText(DcHandle dc, const QString& text, const QRect& box, int format);
// Text with the top-left corner of its first cell at (x, y).
bool textOut(DcHandle dc, int x, int y, const QString& text);
// Width and height of one line of text with the selected font, in logical units.
QSize textExtent(DcHandle dc, const QString& text);

// Copies w x h pixels from (xSrc, ySrc) of src to (x, y) of dst (positions through each context's
// mapping, size in pixels before any pixel ratio: a finer source gives its fine pixels). False when either
// context has no pixels.
bool copyBits(DcHandle dst, int x, int y, int w, int h, DcHandle src, int xSrc, int ySrc);

// --- recorded pictures

// A recording context whose frame is given in 0.01 mm; ref is the reference device (0 = screen). Draw into
// it like into any context; closing yields the picture. 0 when the frame is empty or ref is invalid.
DcHandle createRecording(DcHandle ref, const QRect& frame001mm);
// Ends the recording (the context is gone) and returns the picture; 0 when dc is not a recording.
MetafileHandle closeRecording(DcHandle dc);
bool deleteMetafile(MetafileHandle h);
bool isValidMetafile(MetafileHandle h);
// Plays the picture stretched so that its frame fills dest (logical coordinates of dc).
bool playMetafile(DcHandle dc, MetafileHandle h, const QRect& dest);

// --- for tests and diagnostics

// Live objects and contexts (stock objects excluded).
int liveObjectCount();
int liveDcCount();
int liveMetafileCount();
// Number of pens, brushes and fonts created so far (stock objects excluded).
std::uint64_t createdObjectCount();
// The records of a picture, one readable line each ("Ellipse 2500 2500 7500 7500", "Pen solid 100
// #000000 flat miter", ...), so that tests can check what a drawing recorded.
QStringList describeMetafile(MetafileHandle h);

} // namespace kp::gdi
