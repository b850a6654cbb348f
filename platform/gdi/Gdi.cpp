// The handle table of the drawing layer and its public calls: drawing objects, contexts, mapping,
// attributes, drawing, copying pixels and recording pictures.
#include "platform/gdi/Gdi.h"

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/PictureBox.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cmath>
#include <variant>

namespace kp::gdi {

QColor toQColor(Color c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Color fromQColor(const QColor& c)
{
    return rgb(c.red(), c.green(), c.blue());
}

namespace {

using namespace detail;

// The screen every context is compatible with: fixed figures, so that drawings do not depend on the
// machine (4 pixels per millimetre, 96 pixels per inch for text and twips).
constexpr int kScreenWidthPx = 1920, kScreenHeightPx = 1080;
constexpr int kScreenWidthMm = 480, kScreenHeightMm = 270;
constexpr int kScreenDpi = 96;
constexpr int kMaxBitmapSide = 32767;
constexpr qint64 kMaxBitmapPixels = qint64(1) << 28;

enum class Kind : std::uint8_t { Free, Pen, Brush, Font, Bitmap, Dc, Metafile };

struct BitmapData {
    std::shared_ptr<Surface> surface;
    std::uint32_t selectedIn = 0; // the memory context holding it
};

enum class DcType { Screen, Window, Memory, Painter, Recording };

struct DcData {
    DcType type = DcType::Memory;
    PenHandle pen;
    BrushHandle brush;
    FontHandle font;
    BitmapHandle bitmap;
    RenderState st;
    Mapping mapping;
    std::shared_ptr<Surface> surface; // window and memory contexts
    QPainter* external = nullptr;     // painter contexts
    QTransform base;                  // painter's own transform under our device coordinates
    QPointer<QWidget> window;
    std::shared_ptr<RecordingData> rec;
};

using Payload = std::variant<std::monostate, PenData, BrushData, FontData, BitmapData, DcData,
                             std::shared_ptr<const RecordingData>>;

struct Slot {
    std::uint16_t gen = 0;
    Kind kind = Kind::Free;
    bool stock = false;
    int selectCount = 0;
    Payload data;
};

// Handle = slot index + 1 in the low 20 bits, generation in the high 12 bits, so that a handle of a
// deleted object never reaches the object that reuses its slot.
class Table {
public:
    std::uint32_t add(Kind k, Payload data, bool stock = false)
    {
        std::uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = std::uint32_t(m_slots.size());
            m_slots.emplace_back();
        }
        Slot& s = m_slots[index];
        s.gen = std::uint16_t((s.gen + 1) & 0xFFF);
        if (s.gen == 0)
            s.gen = 1;
        s.kind = k;
        s.stock = stock;
        s.selectCount = 0;
        s.data = std::move(data);
        return (index + 1) | (std::uint32_t(s.gen) << 20);
    }

    Slot* get(std::uint32_t id)
    {
        if (id == 0)
            return nullptr;
        const std::uint32_t index = (id & 0xFFFFF) - 1;
        if (index >= m_slots.size())
            return nullptr;
        Slot& s = m_slots[index];
        if (s.kind == Kind::Free || s.gen != (id >> 20))
            return nullptr;
        return &s;
    }

    void remove(std::uint32_t id)
    {
        Slot* s = get(id);
        if (!s)
            return;
        s->kind = Kind::Free;
        s->data = std::monostate{};
        m_free.push_back((id & 0xFFFFF) - 1);
    }

    int count(Kind k) const
    {
        int n = 0;
        for (const Slot& s : m_slots)
            n += (s.kind == k && !s.stock);
        return n;
    }

private:
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

Table& table()
{
    static Table t;
    return t;
}

std::uint64_t g_created = 0;

// Stock objects, made on first use.
std::array<std::uint32_t, 8>& stocks()
{
    static std::array<std::uint32_t, 8> ids = [] {
        std::array<std::uint32_t, 8> a{};
        Table& t = table();
        a[int(StockObject::WhiteBrush)] = t.add(Kind::Brush, BrushData{false, 0xFFFFFF}, true);
        a[int(StockObject::BlackBrush)] = t.add(Kind::Brush, BrushData{false, 0x000000}, true);
        a[int(StockObject::HollowBrush)] = t.add(Kind::Brush, BrushData{true, 0}, true);
        a[int(StockObject::BlackPen)] = t.add(Kind::Pen, PenData{PenStyle::Solid, 0, 0x000000}, true);
        a[int(StockObject::WhitePen)] = t.add(Kind::Pen, PenData{PenStyle::Solid, 0, 0xFFFFFF}, true);
        a[int(StockObject::NullPen)] = t.add(Kind::Pen, PenData{PenStyle::Null, 0, 0}, true);
        a[int(StockObject::DefaultFont)] = t.add(Kind::Font, FontData{}, true);
        BitmapData bd;
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(Qt::black);
        bd.surface = std::make_shared<Surface>(one);
        a[int(StockObject::DefaultBitmap)] = t.add(Kind::Bitmap, bd, true);
        return a;
    }();
    return ids;
}

template <class T>
T* payload(std::uint32_t id, Kind k)
{
    Slot* s = table().get(id);
    if (!s || s->kind != k)
        return nullptr;
    return std::get_if<T>(&s->data);
}

DcData* dcData(DcHandle dc)
{
    return payload<DcData>(dc.id, Kind::Dc);
}

QPainter* painterOf(DcData& d)
{
    if (d.type == DcType::Painter)
        return d.external;
    if (d.surface && (d.type == DcType::Window || d.type == DcType::Memory))
        return d.surface->painter();
    return nullptr;
}

void updateTransform(DcData& d)
{
    d.st.xf = d.mapping.transform() * d.base;
}

void record(DcData& d, Op op)
{
    d.rec->ops.push_back(op);
}

void recordMapping(DcData& d)
{
    if (!d.rec)
        return;
    const Mapping& m = d.mapping;
    record(d, Op{OpCode::Mapping,
                 {m.winOrg.x(), m.winOrg.y(), m.winExt.width(), m.winExt.height(), m.vpOrg.x(), m.vpOrg.y(),
                  m.vpExt.width(), m.vpExt.height()},
                 std::uint32_t(m.mode)});
}

DcHandle newDc(DcData d)
{
    auto& s = stocks();
    d.pen = PenHandle{{s[int(StockObject::BlackPen)]}};
    d.brush = BrushHandle{{s[int(StockObject::WhiteBrush)]}};
    d.font = FontHandle{{s[int(StockObject::DefaultFont)]}};
    for (std::uint32_t id : {d.pen.id, d.brush.id, d.font.id})
        table().get(id)->selectCount++;
    if (d.type == DcType::Memory) {
        d.bitmap = BitmapHandle{{s[int(StockObject::DefaultBitmap)]}};
        Slot* b = table().get(d.bitmap.id);
        b->selectCount++;
        d.surface = std::get<BitmapData>(b->data).surface;
    }
    d.st.pen = PenData{PenStyle::Solid, 0, 0};
    d.st.brush = BrushData{false, 0xFFFFFF};
    d.st.font = FontData{};
    updateTransform(d);
    return DcHandle{table().add(Kind::Dc, std::move(d))};
}

// Frees a context: its objects are no longer selected, its pixels are no longer painted.
void dropDc(DcHandle dc)
{
    DcData* d = dcData(dc);
    if (!d)
        return;
    for (std::uint32_t id : {d->pen.id, d->brush.id, d->font.id}) {
        if (Slot* s = table().get(id))
            s->selectCount = std::max(0, s->selectCount - 1);
    }
    if (Slot* s = table().get(d->bitmap.id)) {
        s->selectCount = std::max(0, s->selectCount - 1);
        if (auto* bd = std::get_if<BitmapData>(&s->data)) {
            if (!s->stock)
                bd->selectedIn = 0;
        }
    }
    if (d->type == DcType::Memory && d->surface)
        d->surface->endPainting();
    table().remove(dc.id);
}

int screenCap(DeviceCap cap)
{
    switch (cap) {
    case DeviceCap::WidthMm: return kScreenWidthMm;
    case DeviceCap::HeightMm: return kScreenHeightMm;
    case DeviceCap::WidthPixels: return kScreenWidthPx;
    case DeviceCap::HeightPixels: return kScreenHeightPx;
    case DeviceCap::PixelsPerInchX:
    case DeviceCap::PixelsPerInchY: return kScreenDpi;
    }
    return 0;
}

} // namespace

// --- objects

PenHandle createPen(const PenSpec& spec)
{
    stocks();
    ++g_created;
    return PenHandle{{table().add(Kind::Pen, PenData{spec.style, std::max(0, spec.width), spec.color & 0xFFFFFF,
                                                     spec.cap, spec.join})}};
}

BrushHandle createSolidBrush(Color color)
{
    stocks();
    ++g_created;
    return BrushHandle{{table().add(Kind::Brush, BrushData{false, color & 0xFFFFFF})}};
}

FontHandle createFont(const FontSpec& spec)
{
    stocks();
    FontData fd;
    fd.family = fontFamilyFor(spec.face);
    fd.height = spec.height == 0 ? 16 : spec.height;
    fd.weight = spec.weight;
    fd.italic = spec.italic;
    fd.underline = spec.underline;
    fd.strikeOut = spec.strikeOut;
    ++g_created;
    return FontHandle{{table().add(Kind::Font, fd)}};
}

BitmapHandle createCompatibleBitmap(DcHandle dc, int width, int height)
{
    stocks();
    DcData* d = dc ? dcData(dc) : nullptr;
    if (dc && !d)
        return {};
    // The pixel density of dc's pixels: drawn into, the bitmap is as fine as the device it is copied to.
    const double r = d && d->surface ? d->surface->image().devicePixelRatio() : 1.0;
    const qint64 w = qint64(std::ceil(width * r - 1e-6)), h = qint64(std::ceil(height * r - 1e-6));
    if (width <= 0 || height <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide || w * h > kMaxBitmapPixels)
        return {};
    QImage img(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return {};
    img.setDevicePixelRatio(r);
    img.fill(Qt::black);
    BitmapData bd;
    bd.surface = std::make_shared<Surface>(std::move(img));
    return BitmapHandle{{table().add(Kind::Bitmap, std::move(bd))}};
}

ObjHandle stockObject(StockObject which)
{
    return ObjHandle{stocks()[int(which)]};
}

bool deleteObject(ObjHandle h)
{
    stocks();
    Slot* s = table().get(h.id);
    if (!s || s->kind == Kind::Dc || s->kind == Kind::Metafile)
        return false;
    if (s->stock)
        return true;
    if (s->selectCount > 0)
        return false;
    table().remove(h.id);
    return true;
}

bool isValidObject(ObjHandle h)
{
    Slot* s = table().get(h.id);
    return s && s->kind != Kind::Dc && s->kind != Kind::Metafile;
}

ObjHandle selectObject(DcHandle dc, ObjHandle h)
{
    DcData* d = dcData(dc);
    Slot* s = table().get(h.id);
    if (!d || !s)
        return {};
    const std::uint32_t id = h.id;
    auto swap = [&](ObjHandle& current) {
        ObjHandle prev = current;
        if (prev.id != id) {
            if (Slot* ps = table().get(prev.id))
                ps->selectCount = std::max(0, ps->selectCount - 1);
            table().get(id)->selectCount++;
            current = h;
        }
        return prev;
    };
    switch (s->kind) {
    case Kind::Pen: {
        d->st.pen = std::get<PenData>(s->data);
        ObjHandle prev = swap(d->pen);
        if (d->rec) {
            d->rec->pens.push_back(d->st.pen);
            record(*d, Op{OpCode::Pen, {}, std::uint32_t(d->rec->pens.size() - 1)});
        }
        return prev;
    }
    case Kind::Brush: {
        d->st.brush = std::get<BrushData>(s->data);
        ObjHandle prev = swap(d->brush);
        if (d->rec) {
            d->rec->brushes.push_back(d->st.brush);
            record(*d, Op{OpCode::Brush, {}, std::uint32_t(d->rec->brushes.size() - 1)});
        }
        return prev;
    }
    case Kind::Font: {
        d->st.font = std::get<FontData>(s->data);
        ObjHandle prev = swap(d->font);
        if (d->rec) {
            d->rec->fonts.push_back(d->st.font);
            record(*d, Op{OpCode::Font, {}, std::uint32_t(d->rec->fonts.size() - 1)});
        }
        return prev;
    }
    case Kind::Bitmap: {
        if (d->type != DcType::Memory)
            return {};
        auto& bd = std::get<BitmapData>(s->data);
        if (d->bitmap.id == id)
            return d->bitmap;
        if (!s->stock && bd.selectedIn != 0 && bd.selectedIn != dc.id)
            return {};
        if (d->surface)
            d->surface->endPainting();
        ObjHandle prev = d->bitmap;
        if (Slot* ps = table().get(prev.id)) {
            ps->selectCount = std::max(0, ps->selectCount - 1);
            if (auto* pb = std::get_if<BitmapData>(&ps->data); pb && !ps->stock)
                pb->selectedIn = 0;
        }
        s = table().get(id);
        s->selectCount++;
        if (!s->stock)
            bd.selectedIn = dc.id;
        d->bitmap = BitmapHandle{h};
        d->surface = bd.surface;
        return prev;
    }
    default: return {};
    }
}

QImage bitmapImage(BitmapHandle h)
{
    auto* bd = payload<BitmapData>(h.id, Kind::Bitmap);
    if (!bd || !bd->surface)
        return {};
    return bd->surface->snapshot();
}

// --- contexts

DcHandle screenDc()
{
    DcData d;
    d.type = DcType::Screen;
    return newDc(std::move(d));
}

DcHandle windowDc(QWidget* window)
{
    if (!window)
        return screenDc();
    auto* box = qobject_cast<PictureBox*>(window);
    if (!box)
        return {};
    DcData d;
    d.type = DcType::Window;
    d.window = window;
    d.surface = box->surface();
    return newDc(std::move(d));
}

bool releaseDc(DcHandle dc)
{
    DcData* d = dcData(dc);
    if (!d || (d->type != DcType::Screen && d->type != DcType::Window))
        return false;
    dropDc(dc);
    return true;
}

DcHandle createMemoryDc(DcHandle compatibleWith)
{
    if (compatibleWith && !dcData(compatibleWith))
        return {};
    DcData d;
    d.type = DcType::Memory;
    return newDc(std::move(d));
}

DcHandle createPainterDc(QPainter* painter)
{
    if (!painter || !painter->isActive())
        return {};
    DcData d;
    d.type = DcType::Painter;
    d.external = painter;
    d.base = painter->worldTransform();
    return newDc(std::move(d));
}

bool deleteDc(DcHandle dc)
{
    DcData* d = dcData(dc);
    if (!d || d->type == DcType::Screen || d->type == DcType::Window)
        return false;
    dropDc(dc);
    return true;
}

bool isValidDc(DcHandle dc)
{
    return dcData(dc) != nullptr;
}

int deviceCaps(DcHandle dc, DeviceCap cap)
{
    DcData* d = dcData(dc);
    if (!d)
        return 0;
    QSize px;
    int dpi = kScreenDpi;
    switch (d->type) {
    case DcType::Screen:
    case DcType::Recording: return screenCap(cap);
    case DcType::Window:
    case DcType::Memory:
        if (d->surface)
            px = d->surface->logicalSize();
        break;
    case DcType::Painter:
        if (d->external && d->external->device()) {
            px = QSize(d->external->device()->width(), d->external->device()->height());
            dpi = d->external->device()->logicalDpiY();
        }
        break;
    }
    switch (cap) {
    case DeviceCap::WidthMm: return int(std::lround(px.width() * 25.4 / dpi));
    case DeviceCap::HeightMm: return int(std::lround(px.height() * 25.4 / dpi));
    case DeviceCap::WidthPixels: return px.width();
    case DeviceCap::HeightPixels: return px.height();
    case DeviceCap::PixelsPerInchX:
    case DeviceCap::PixelsPerInchY: return dpi;
    }
    return 0;
}

// --- mapping

bool setMapMode(DcHandle dc, MapMode mode)
{
    DcData* d = dcData(dc);
    if (!d)
        return false;
    d->mapping.mode = mode;
    updateTransform(*d);
    recordMapping(*d);
    return true;
}

MapMode mapMode(DcHandle dc)
{
    DcData* d = dcData(dc);
    return d ? d->mapping.mode : MapMode::Text;
}

// Extents count only in the anisotropic mode, as the callers' order of calls expects (an extent set
// before switching to text mode must not stretch text-mode drawing).
bool setWindowExt(DcHandle dc, int cx, int cy)
{
    DcData* d = dcData(dc);
    if (!d || cx == 0 || cy == 0)
        return false;
    if (d->mapping.mode == MapMode::Text)
        return true;
    d->mapping.winExt = {cx, cy};
    updateTransform(*d);
    recordMapping(*d);
    return true;
}

bool setViewportExt(DcHandle dc, int cx, int cy)
{
    DcData* d = dcData(dc);
    if (!d || cx == 0 || cy == 0)
        return false;
    if (d->mapping.mode == MapMode::Text)
        return true;
    d->mapping.vpExt = {cx, cy};
    updateTransform(*d);
    recordMapping(*d);
    return true;
}

bool setWindowOrg(DcHandle dc, int x, int y)
{
    DcData* d = dcData(dc);
    if (!d)
        return false;
    d->mapping.winOrg = {x, y};
    updateTransform(*d);
    recordMapping(*d);
    return true;
}

bool setViewportOrg(DcHandle dc, int x, int y)
{
    DcData* d = dcData(dc);
    if (!d)
        return false;
    d->mapping.vpOrg = {x, y};
    updateTransform(*d);
    recordMapping(*d);
    return true;
}

QSize windowExt(DcHandle dc)
{
    DcData* d = dcData(dc);
    return d ? d->mapping.winExt : QSize();
}

QSize viewportExt(DcHandle dc)
{
    DcData* d = dcData(dc);
    return d ? d->mapping.vpExt : QSize();
}

QPointF toDevice(DcHandle dc, QPointF logical)
{
    DcData* d = dcData(dc);
    return d ? d->mapping.transform().map(logical) : logical;
}

// --- attributes

Color setTextColor(DcHandle dc, Color c)
{
    DcData* d = dcData(dc);
    if (!d)
        return 0;
    const Color prev = d->st.textColor;
    d->st.textColor = c & 0xFFFFFF;
    if (d->rec)
        record(*d, Op{OpCode::TextColor, {}, d->st.textColor});
    return prev;
}

Color setBkColor(DcHandle dc, Color c)
{
    DcData* d = dcData(dc);
    if (!d)
        return 0;
    const Color prev = d->st.bkColor;
    d->st.bkColor = c & 0xFFFFFF;
    if (d->rec)
        record(*d, Op{OpCode::BkColor, {}, d->st.bkColor});
    return prev;
}

BkMode setBkMode(DcHandle dc, BkMode mode)
{
    DcData* d = dcData(dc);
    if (!d)
        return BkMode::Opaque;
    const BkMode prev = d->st.bkMode;
    d->st.bkMode = mode;
    if (d->rec)
        record(*d, Op{OpCode::BkMode, {}, std::uint32_t(mode)});
    return prev;
}

void setAntialiasing(DcHandle dc, bool on)
{
    if (DcData* d = dcData(dc))
        d->st.antialias = on;
}

// --- drawing

namespace {

// Runs a drawing call: appended to a recording, or painted at once; a context without pixels (the
// screen) accepts it and draws nothing.
template <class Paint>
bool draw(DcHandle dc, const Op& op, Paint&& paint)
{
    DcData* d = dcData(dc);
    if (!d)
        return false;
    if (d->rec) {
        record(*d, op);
        return true;
    }
    if (QPainter* p = painterOf(*d))
        paint(*p, *d);
    return true;
}

} // namespace

bool moveTo(DcHandle dc, int x, int y)
{
    DcData* d = dcData(dc);
    if (!d)
        return false;
    d->st.pos = {x, y};
    if (d->rec)
        record(*d, Op{OpCode::MoveTo, {x, y}});
    return true;
}

QPoint currentPosition(DcHandle dc)
{
    DcData* d = dcData(dc);
    return d ? d->st.pos : QPoint();
}

bool lineTo(DcHandle dc, int x, int y)
{
    DcData* d = dcData(dc);
    if (!d)
        return false;
    if (d->rec) {
        record(*d, Op{OpCode::LineTo, {x, y}});
        d->st.pos = {x, y};
        return true;
    }
    if (QPainter* p = painterOf(*d))
        renderLineTo(*p, d->st, {x, y});
    d->st.pos = {x, y};
    return true;
}

bool rectangle(DcHandle dc, int l, int t, int r, int b)
{
    return draw(dc, Op{OpCode::Rectangle, {l, t, r, b}},
                [&](QPainter& p, DcData& d) { renderRectangle(p, d.st, QRect(l, t, r - l, b - t)); });
}

bool ellipse(DcHandle dc, int l, int t, int r, int b)
{
    return draw(dc, Op{OpCode::Ellipse, {l, t, r, b}},
                [&](QPainter& p, DcData& d) { renderEllipse(p, d.st, QRect(l, t, r - l, b - t)); });
}

bool arc(DcHandle dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return draw(dc, Op{OpCode::Arc, {l, t, r, b, xs, ys, xe, ye}}, [&](QPainter& p, DcData& d) {
        renderArc(p, d.st, QRect(l, t, r - l, b - t), {xs, ys}, {xe, ye});
    });
}

bool setPixel(DcHandle dc, int x, int y, Color color)
{
    return draw(dc, Op{OpCode::Pixel, {x, y}, color & 0xFFFFFF},
                [&](QPainter& p, DcData& d) { renderPixel(p, d.st, {x, y}, color & 0xFFFFFF); });
}

bool fillRect(DcHandle dc, const QRect& r, BrushHandle brush)
{
    DcData* d = dcData(dc);
    auto* bd = payload<BrushData>(brush.id, Kind::Brush);
    if (!d || !bd)
        return false;
    const BrushData b = *bd;
    if (d->rec) {
        d->rec->brushes.push_back(b);
        record(*d, Op{OpCode::FillRect, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                      std::uint32_t(d->rec->brushes.size() - 1)});
        return true;
    }
    if (QPainter* p = painterOf(*d))
        renderFillRect(*p, d->st, r, b);
    return true;
}

int drawText(DcHandle dc, const QString& text, const QRect& box, int format)
{
    DcData* d = dcData(dc);
    if (!d)
        return 0;
    const double sy = std::abs(d->st.xf.m22()) > 0 ? std::abs(d->st.xf.m22()) : 1.0;
    if (d->rec) {
        d->rec->texts.push_back(text);
        record(*d, Op{OpCode::Text,
                      {box.left(), box.top(), box.left() + box.width(), box.top() + box.height(),
                       std::int32_t(d->rec->texts.size() - 1)},
                      std::uint32_t(format)});
        const int lines = int(text.count(QLatin1Char('\n')) + 1);
        return int(std::lround(measureText(d->st, QString(), nullptr).height() * lines / sy));
    }
    if (QPainter* p = painterOf(*d))
        return std::max(1, int(std::lround(renderText(*p, d->st, text, box, format) / sy)));
    return int(std::lround(measureText(d->st, text, nullptr).height() / sy));
}

bool textOut(DcHandle dc, int x, int y, const QString& text)
{
    DcData* d = dcData(dc);
    if (!d)
        return false;
    if (d->rec) {
        d->rec->texts.push_back(text);
        record(*d, Op{OpCode::TextOut, {x, y}, std::uint32_t(d->rec->texts.size() - 1)});
        return true;
    }
    if (QPainter* p = painterOf(*d))
        renderTextOut(*p, d->st, {x, y}, text);
    return true;
}

QSize textExtent(DcHandle dc, const QString& text)
{
    DcData* d = dcData(dc);
    if (!d)
        return {};
    QPaintDevice* dev = d->type == DcType::Painter && d->external ? d->external->device() : nullptr;
    const QSizeF s = measureText(d->st, text, dev);
    const double sx = std::abs(d->st.xf.m11()) > 0 ? std::abs(d->st.xf.m11()) : 1.0;
    const double sy = std::abs(d->st.xf.m22()) > 0 ? std::abs(d->st.xf.m22()) : 1.0;
    return QSize(int(std::lround(s.width() / sx)), int(std::lround(s.height() / sy)));
}

bool copyBits(DcHandle dst, int x, int y, int w, int h, DcHandle src, int xSrc, int ySrc)
{
    DcData* s = dcData(src);
    DcData* d = dcData(dst);
    if (!s || !d || !s->surface || d->rec || w < 0 || h < 0)
        return false;
    const QPointF from = s->mapping.transform().map(QPointF(xSrc, ySrc));
    const QPointF to = d->mapping.transform().map(QPointF(x, y));
    QPainter* p = painterOf(*d);
    if (!p)
        return d->type == DcType::Screen;
    // The source's own pixels: a finer bitmap gives its finer pixels to a device as fine.
    const double r = s->surface->image().devicePixelRatio();
    const QRectF srcRect(std::lround(from.x()) * r, std::lround(from.y()) * r, w * r, h * r);
    const QRect dstRect(int(std::lround(to.x())), int(std::lround(to.y())), w, h);
    p->save();
    p->setWorldTransform(d->base);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    p->setCompositionMode(QPainter::CompositionMode_Source);
    if (s->surface == d->surface)
        p->drawImage(dstRect, s->surface->image().copy(srcRect.toRect()));
    else
        p->drawImage(dstRect, s->surface->image(), srcRect);
    p->restore();
    return true;
}

// --- recorded pictures

DcHandle createRecording(DcHandle ref, const QRect& frame)
{
    stocks();
    if (ref && !dcData(ref))
        return {};
    if (frame.width() <= 0 || frame.height() <= 0)
        return {};
    DcData d;
    d.type = DcType::Recording;
    d.rec = std::make_shared<RecordingData>();
    d.rec->frame = frame;
    d.rec->unitsPerPixel = 100.0 * kScreenWidthMm / kScreenWidthPx;
    return newDc(std::move(d));
}

MetafileHandle closeRecording(DcHandle dc)
{
    DcData* d = dcData(dc);
    if (!d || d->type != DcType::Recording || !d->rec)
        return {};
    std::shared_ptr<const RecordingData> rec = std::move(d->rec);
    dropDc(dc);
    return MetafileHandle{table().add(Kind::Metafile, std::move(rec))};
}

bool deleteMetafile(MetafileHandle h)
{
    if (!payload<std::shared_ptr<const RecordingData>>(h.id, Kind::Metafile))
        return false;
    table().remove(h.id);
    return true;
}

bool isValidMetafile(MetafileHandle h)
{
    return payload<std::shared_ptr<const RecordingData>>(h.id, Kind::Metafile) != nullptr;
}

bool playMetafile(DcHandle dc, MetafileHandle h, const QRect& dest)
{
    DcData* d = dcData(dc);
    auto* rec = payload<std::shared_ptr<const RecordingData>>(h.id, Kind::Metafile);
    if (!d || !rec || d->rec)
        return false;
    if (QPainter* p = painterOf(*d))
        playRecording(*p, **rec, QRectF(dest), d->st.xf);
    return true;
}

namespace detail {
std::shared_ptr<const RecordingData> recordingOf(MetafileHandle h)
{
    auto* rec = payload<std::shared_ptr<const RecordingData>>(h.id, Kind::Metafile);
    return rec ? *rec : nullptr;
}
} // namespace detail

// --- diagnostics

int liveObjectCount()
{
    const Table& t = table();
    return t.count(Kind::Pen) + t.count(Kind::Brush) + t.count(Kind::Font) + t.count(Kind::Bitmap);
}

int liveDcCount()
{
    return table().count(Kind::Dc);
}

int liveMetafileCount()
{
    return table().count(Kind::Metafile);
}

std::uint64_t createdObjectCount()
{
    return g_created;
}

QStringList describeMetafile(MetafileHandle h)
{
    auto rec = detail::recordingOf(h);
    return rec ? describeRecording(*rec) : QStringList();
}

} // namespace kp::gdi
