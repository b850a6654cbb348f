// Internals of the drawing layer shared by its sources: object data, pixel surfaces, the recorded
// display list and the renderer that executes drawing operations on a QPainter.
#pragma once

#include "platform/gdi/Gdi.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <memory>
#include <vector>

namespace kp::gdi::detail {

struct PenData {
    PenStyle style = PenStyle::Solid;
    int width = 0;
    Color color = 0;
    PenCap cap = PenCap::Round;
    PenJoin join = PenJoin::Round;
};

struct BrushData {
    bool hollow = false;
    Color color = 0xFFFFFF;
};

struct FontData {
    QString family = QStringLiteral("Liberation Sans");
    int height = 16;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The installed family for a face name ("Arial" and "MS Sans Serif" are Liberation Sans).
QString fontFamilyFor(const QString& face);

// Pixels a context draws into, with one painter that is begun on demand and ended before the pixels are
// handed out or resized (a painter writes straight into the image's buffer).
class Surface {
public:
    explicit Surface(QImage img) : m_image(std::move(img)) {}
    ~Surface() { endPainting(); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    QPainter* painter();
    void endPainting();
    const QImage& image() const { return m_image; }
    // The size in pixels of the drawing's scale: device pixels over the image's pixel ratio.
    QSize logicalSize() const;
    // The pixels for reading; painting goes on in a fresh buffer afterwards.
    QImage snapshot();
    void replace(QImage img);

private:
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};

// The drawing state a context (or a playing picture) applies to each operation.
struct RenderState {
    PenData pen{PenStyle::Solid, 0, 0, PenCap::Round, PenJoin::Round};
    BrushData brush{false, 0xFFFFFF};
    FontData font;
    Color textColor = 0;
    Color bkColor = 0xFFFFFF;
    BkMode bkMode = BkMode::Opaque;
    QPoint pos;
    QTransform xf; // logical -> painter coordinates
    bool antialias = false;
    QSizeF dot{1.0, 1.0}; // device size of one pixel
};

// The operations, executed on a painter in the state given.
void renderLineTo(QPainter& p, RenderState& st, QPoint to);
void renderRectangle(QPainter& p, const RenderState& st, const QRect& r);
void renderEllipse(QPainter& p, const RenderState& st, const QRect& r);
void renderArc(QPainter& p, const RenderState& st, const QRect& box, QPoint start, QPoint end);
void renderPixel(QPainter& p, const RenderState& st, QPoint at, Color c);
void renderFillRect(QPainter& p, const RenderState& st, const QRect& r, const BrushData& b);
// Returns the height of the text in device pixels.
double renderText(QPainter& p, const RenderState& st, const QString& text, const QRect& box, int format);
void renderTextOut(QPainter& p, const RenderState& st, QPoint at, const QString& text);
// Width and height of one line in device pixels (paintDevice may be null: screen resolution).
QSizeF measureText(const RenderState& st, const QString& text, QPaintDevice* device);

// --- recorded display list

enum class OpCode : std::uint8_t {
    Pen, Brush, Font, TextColor, BkColor, BkMode, Mapping,
    MoveTo, LineTo, Rectangle, Ellipse, Arc, Pixel, Text, TextOut, FillRect
};

struct Op {
    OpCode code;
    std::int32_t v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::uint32_t index = 0; // table index, colour or format
};

struct Mapping {
    MapMode mode = MapMode::Text;
    QPoint winOrg{0, 0};
    QPoint vpOrg{0, 0};
    QSize winExt{1, 1};
    QSize vpExt{1, 1};
    QTransform transform() const; // logical -> device
};

struct RecordingData {
    QRect frame;              // 0.01 mm
    double unitsPerPixel = 25; // 0.01 mm per pixel of the reference device
    std::vector<Op> ops;
    std::vector<PenData> pens;
    std::vector<BrushData> brushes;
    std::vector<FontData> fonts;
    std::vector<QString> texts;
};

// Plays a picture so that its frame fills dest (painter coordinates after `outer`).
void playRecording(QPainter& p, const RecordingData& rec, const QRectF& dest, const QTransform& outer = {});
QStringList describeRecording(const RecordingData& rec);

// The recorded data behind a picture handle (null when invalid); the data are immutable once closed.
std::shared_ptr<const RecordingData> recordingOf(MetafileHandle h);

} // namespace kp::gdi::detail
