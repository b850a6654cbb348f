// Executes the drawing operations on a QPainter (for live contexts and for playing recorded pictures),
// maps the program's font faces to installed fonts, and plays and describes recorded display lists.
#include "platform/gdi/GdiInternal.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainterPath>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

namespace kp::gdi::detail {

// --- surfaces

QPainter* Surface::painter()
{
    if (!m_painter) {
        if (m_image.isNull())
            return nullptr;
        m_painter = std::make_unique<QPainter>(&m_image);
    }
    return m_painter.get();
}

void Surface::endPainting()
{
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
}

QSize Surface::logicalSize() const
{
    const double r = m_image.devicePixelRatio();
    return QSize(int(std::floor(m_image.width() / r + 1e-6)), int(std::floor(m_image.height() / r + 1e-6)));
}

QImage Surface::snapshot()
{
    endPainting();
    return m_image;
}

void Surface::replace(QImage img)
{
    endPainting();
    m_image = std::move(img);
}

// --- mapping

QTransform Mapping::transform() const
{
    if (mode == MapMode::Text)
        return QTransform::fromTranslate(vpOrg.x() - winOrg.x(), vpOrg.y() - winOrg.y());
    const double sx = winExt.width() ? double(vpExt.width()) / winExt.width() : 1.0;
    const double sy = winExt.height() ? double(vpExt.height()) / winExt.height() : 1.0;
    // device = (logical - winOrg) * s + vpOrg
    return QTransform(sx, 0, 0, sy, vpOrg.x() - winOrg.x() * sx, vpOrg.y() - winOrg.y() * sy);
}

namespace {

double scaleOf(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

bool isPureTranslation(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate;
}

// Where a drawing call is computed: in device pixels when the mapping only scales and moves, so that
// curves are flattened and strokes built at the size they are seen (logical 0.01 mm coordinates would
// make the stroker work a hundred times harder); through the painter's transform otherwise.
struct Space {
    QTransform xf; // logical -> drawing coordinates
    double scale = 1.0;
    QPointF map(QPointF p) const { return xf.map(p); }
    QRectF map(const QRectF& r) const { return xf.mapRect(r); }
};

Space prepare(QPainter& p, const RenderState& st)
{
    p.setRenderHint(QPainter::Antialiasing, st.antialias);
    if (st.xf.type() <= QTransform::TxScale) {
        p.setWorldTransform(QTransform());
        return Space{st.xf, scaleOf(st.xf)};
    }
    p.setWorldTransform(st.xf);
    return Space{QTransform(), 1.0};
}

QPen makePen(const RenderState& st, const Space& sp)
{
    const PenData& pd = st.pen;
    if (pd.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    QPen pen(toQColor(pd.color));
    const double device = pd.width * scaleOf(st.xf);
    if (pd.width <= 0 || device < 1.0) {
        pen.setWidth(1);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(pd.width * sp.scale);
    }
    switch (pd.cap) {
    case PenCap::Round: pen.setCapStyle(Qt::RoundCap); break;
    case PenCap::Square: pen.setCapStyle(Qt::SquareCap); break;
    case PenCap::Flat: pen.setCapStyle(Qt::FlatCap); break;
    }
    switch (pd.join) {
    case PenJoin::Round: pen.setJoinStyle(Qt::RoundJoin); break;
    case PenJoin::Bevel: pen.setJoinStyle(Qt::BevelJoin); break;
    case PenJoin::Miter: pen.setJoinStyle(Qt::MiterJoin); break;
    }
    return pen;
}

// Closed figures: a one-pixel outline on an unscaled, aliased context covers right/bottom - 1, as the
// callers' pixel arithmetic expects; everything else is exact geometry.
QRectF figureRect(const RenderState& st, const Space& sp, const QRect& r, const QPen& pen)
{
    const QRect n = r.normalized();
    if (!st.antialias && isPureTranslation(st.xf) && pen.style() != Qt::NoPen && pen.isCosmetic())
        return sp.map(QRectF(n.left(), n.top(), std::max(0, n.width() - 1), std::max(0, n.height() - 1)));
    return sp.map(QRectF(n.left(), n.top(), n.width(), n.height()));
}

} // namespace

// --- fonts

QString fontFamilyFor(const QString& face)
{
    const QString f = face.trimmed();
    if (f.isEmpty() || f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("Microsoft Sans Serif"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return f;
}

namespace {

QFont baseFont(const FontData& fd)
{
    QFont f(fd.family);
    f.setWeight(fd.weight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(fd.italic);
    f.setUnderline(fd.underline);
    f.setStrikeOut(fd.strikeOut);
    // Unhinted outlines keep text the same shape and width at every size a picture is played at.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Cell height (ascent + descent) per em of a face, measured once.
double cellPerEm(const FontData& fd)
{
    static QHash<QString, double> cache;
    const QString key = fd.family + QLatin1Char('|') + QString::number(fd.weight >= 600) + QString::number(fd.italic);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QFont f = baseFont(fd);
    f.setPixelSize(1000);
    const QFontMetricsF fm(f);
    double r = (fm.ascent() + fm.descent()) / 1000.0;
    if (!(r > 0.1))
        r = 1.0;
    cache.insert(key, r);
    return r;
}

struct DeviceFont {
    QFont font;
    double ascent = 0;     // device pixels
    double lineHeight = 0; // ascent + descent, device pixels
    double k = 1.0;        // metrics -> device pixels
    QFontMetricsF metrics{QFont()};
};

// A font of the logical height scaled by `scaleY`, for the given device resolution; cached because the
// plan plays the same few sizes thousands of times.
const DeviceFont& deviceFont(const FontData& fd, double scaleY, int dpi)
{
    static QHash<QString, DeviceFont> cache;
    double em = fd.height > 0 ? fd.height / cellPerEm(fd) : std::abs(fd.height);
    em *= std::abs(scaleY);
    if (em < 0.5)
        em = 0.5;
    const qint64 em64 = qRound64(em * 64.0);
    const QString key = fd.family + QLatin1Char('|') + QString::number(fd.weight) + QString::number(fd.italic)
        + QString::number(fd.underline) + QString::number(fd.strikeOut) + QLatin1Char('|') + QString::number(em64)
        + QLatin1Char('|') + QString::number(dpi);
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    if (cache.size() > 512)
        cache.clear();
    DeviceFont df;
    df.font = baseFont(fd);
    // Points, so that the size in pixels is exact (pixel sizes are whole numbers) on the target's dpi.
    df.font.setPointSizeF(em64 / 64.0 * 72.0 / dpi);
    df.metrics = QFontMetricsF(df.font);
    df.k = dpi / (df.metrics.fontDpi() > 0 ? df.metrics.fontDpi() : 96.0);
    df.ascent = df.metrics.ascent() * df.k;
    df.lineHeight = (df.metrics.ascent() + df.metrics.descent()) * df.k;
    return *cache.insert(key, df);
}

int dpiOf(QPaintDevice* d)
{
    if (!d)
        return 96;
    const int dpi = d->logicalDpiY();
    return dpi > 0 ? dpi : 96;
}

double advanceOf(const DeviceFont& df, const QString& s)
{
    return df.metrics.horizontalAdvance(s) * df.k;
}

QStringList splitLines(const QString& text, bool singleLine)
{
    if (singleLine) {
        QString s = text;
        s.remove(QLatin1Char('\r'));
        s.remove(QLatin1Char('\n'));
        return {s};
    }
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

} // namespace

// --- operations

void renderLineTo(QPainter& p, RenderState& st, QPoint to)
{
    if (st.pen.style != PenStyle::Null) {
        const Space sp = prepare(p, st);
        p.setPen(makePen(st, sp));
        p.drawLine(sp.map(QPointF(st.pos)), sp.map(QPointF(to)));
    }
    st.pos = to;
}

namespace {

// A wide solid outline of a figure in device space, drawn as the difference of two filled figures: the
// same picture as stroking, at a fraction of the stroker's cost.
bool fillOutline(QPainter& p, const RenderState& st, const Space& sp, const QPen& pen, const QRectF& dr, bool ellipse)
{
    if (pen.style() == Qt::NoPen || pen.isCosmetic() || sp.xf.type() > QTransform::TxScale)
        return false;
    const double h = pen.widthF() / 2;
    const QRectF outer = dr.adjusted(-h, -h, h, h);
    const QRectF inner = dr.adjusted(h, h, -h, -h);
    const QColor penColour = toQColor(st.pen.color);
    p.setPen(Qt::NoPen);
    if (!st.brush.hollow || inner.isEmpty()) {
        p.setBrush(penColour);
        ellipse ? p.drawEllipse(outer) : p.drawRect(outer);
        if (!inner.isEmpty()) {
            p.setBrush(toQColor(st.brush.color));
            ellipse ? p.drawEllipse(inner) : p.drawRect(inner);
        }
        return true;
    }
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    if (ellipse) {
        ring.addEllipse(outer);
        ring.addEllipse(inner);
    } else {
        ring.addRect(outer);
        ring.addRect(inner);
    }
    p.fillPath(ring, penColour);
    return true;
}

} // namespace

void renderRectangle(QPainter& p, const RenderState& st, const QRect& r)
{
    const Space sp = prepare(p, st);
    const QPen pen = makePen(st, sp);
    const QRectF dr = figureRect(st, sp, r, pen);
    if (fillOutline(p, st, sp, pen, dr, false))
        return;
    p.setPen(pen);
    p.setBrush(st.brush.hollow ? QBrush(Qt::NoBrush) : QBrush(toQColor(st.brush.color)));
    p.drawRect(dr);
}

void renderEllipse(QPainter& p, const RenderState& st, const QRect& r)
{
    const Space sp = prepare(p, st);
    const QPen pen = makePen(st, sp);
    const QRectF dr = figureRect(st, sp, r, pen);
    if (fillOutline(p, st, sp, pen, dr, true))
        return;
    p.setPen(pen);
    p.setBrush(st.brush.hollow ? QBrush(Qt::NoBrush) : QBrush(toQColor(st.brush.color)));
    p.drawEllipse(dr);
}

void renderArc(QPainter& p, const RenderState& st, const QRect& box, QPoint start, QPoint end)
{
    if (st.pen.style == PenStyle::Null)
        return;
    const QRectF r = QRectF(box).normalized();
    const QPointF c = r.center();
    const double w = std::max(r.width(), 1e-9), h = std::max(r.height(), 1e-9);
    // Parametric angle (y upwards, counter-clockwise) of the point where the ray meets the ellipse; a
    // mapping that only scales keeps it.
    auto angleOf = [&](QPoint q) {
        const double dx = q.x() - c.x(), dy = q.y() - c.y();
        if (dx == 0 && dy == 0)
            return 0.0;
        return std::atan2(-dy * w, dx * h) * 180.0 / std::numbers::pi;
    };
    const double a0 = angleOf(start);
    double span = angleOf(end) - a0;
    while (span <= 0)
        span += 360.0;
    if (span > 360.0)
        span = 360.0;
    const Space sp = prepare(p, st);
    p.setPen(makePen(st, sp));
    p.setBrush(Qt::NoBrush);
    const QRectF dr = sp.map(r);
    QPainterPath path;
    path.arcMoveTo(dr, a0);
    path.arcTo(dr, a0, span);
    p.drawPath(path);
}

void renderPixel(QPainter& p, const RenderState& st, QPoint at, Color c)
{
    const QPointF d = st.xf.map(QPointF(at));
    p.setWorldTransform(QTransform());
    p.setRenderHint(QPainter::Antialiasing, false);
    const double w = std::max(1.0, st.dot.width()), h = std::max(1.0, st.dot.height());
    if (w <= 1.0 && h <= 1.0) {
        p.fillRect(QRect(int(std::floor(d.x())), int(std::floor(d.y())), 1, 1), toQColor(c));
    } else {
        p.setRenderHint(QPainter::Antialiasing, st.antialias);
        p.fillRect(QRectF(d.x() - w / 2, d.y() - h / 2, w, h), toQColor(c));
    }
}

void renderFillRect(QPainter& p, const RenderState& st, const QRect& r, const BrushData& b)
{
    if (b.hollow)
        return;
    const Space sp = prepare(p, st);
    const QRect n = r.normalized();
    if (isPureTranslation(st.xf))
        p.fillRect(sp.map(QRectF(n)).toRect(), toQColor(b.color));
    else
        p.fillRect(sp.map(QRectF(n)), toQColor(b.color));
}

QSizeF measureText(const RenderState& st, const QString& text, QPaintDevice* device)
{
    const int dpi = dpiOf(device);
    const DeviceFont& df = deviceFont(st.font, st.xf.m22() != 0 ? st.xf.m22() : 1.0, dpi);
    return {advanceOf(df, text), df.lineHeight};
}

double renderText(QPainter& p, const RenderState& st, const QString& text, const QRect& box, int format)
{
    const int dpi = dpiOf(p.device());
    const double sy = st.xf.m22() != 0 ? st.xf.m22() : 1.0;
    const DeviceFont& df = deviceFont(st.font, sy, dpi);
    const QRectF dev = st.xf.mapRect(QRectF(box.normalized()));
    const QStringList lines = splitLines(text, format & dt::SingleLine);
    const double lineH = df.lineHeight;
    double y = dev.top();
    if (format & dt::SingleLine) {
        if (format & dt::VCenter)
            y = dev.top() + (dev.height() - lineH) / 2;
        else if (format & dt::Bottom)
            y = dev.bottom() - lineH;
    }
    std::vector<double> widths;
    widths.reserve(lines.size());
    bool overflow = y < dev.top() || y + lineH * lines.size() > dev.bottom() + 0.01;
    for (const QString& l : lines) {
        widths.push_back(advanceOf(df, l));
        if (widths.back() > dev.width() + 0.01)
            overflow = true;
    }
    const bool clip = overflow && !(format & dt::NoClip);
    p.save();
    p.setWorldTransform(QTransform());
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (clip)
        p.setClipRect(dev, Qt::IntersectClip);
    p.setFont(df.font);
    for (int i = 0; i < lines.size(); ++i) {
        double x = dev.left();
        if (format & dt::Right)
            x = dev.right() - widths[i];
        else if (format & dt::Center)
            x = dev.left() + (dev.width() - widths[i]) / 2;
        const double top = y + i * lineH;
        if (st.bkMode == BkMode::Opaque && !lines[i].isEmpty())
            p.fillRect(QRectF(x, top, widths[i], lineH), toQColor(st.bkColor));
        p.setPen(toQColor(st.textColor));
        p.drawText(QPointF(x, top + df.ascent), lines[i]);
    }
    p.restore();
    return lineH * lines.size();
}

void renderTextOut(QPainter& p, const RenderState& st, QPoint at, const QString& text)
{
    const int dpi = dpiOf(p.device());
    const double sy = st.xf.m22() != 0 ? st.xf.m22() : 1.0;
    const DeviceFont& df = deviceFont(st.font, sy, dpi);
    const QPointF d = st.xf.map(QPointF(at));
    p.save();
    p.setWorldTransform(QTransform());
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(df.font);
    if (st.bkMode == BkMode::Opaque && !text.isEmpty())
        p.fillRect(QRectF(d.x(), d.y(), advanceOf(df, text), df.lineHeight), toQColor(st.bkColor));
    p.setPen(toQColor(st.textColor));
    p.drawText(QPointF(d.x(), d.y() + df.ascent), text);
    p.restore();
}

// --- playing

namespace {
QRect ltrb(const std::int32_t* v)
{
    return QRect(v[0], v[1], v[2] - v[0], v[3] - v[1]);
}
} // namespace

void playRecording(QPainter& p, const RecordingData& rec, const QRectF& dest, const QTransform& outer)
{
    if (rec.frame.width() <= 0 || rec.frame.height() <= 0)
        return;
    // reference device pixels -> frame units (0.01 mm) -> dest -> painter
    const double fx = dest.width() / rec.frame.width(), fy = dest.height() / rec.frame.height();
    const QTransform toDest = QTransform::fromScale(rec.unitsPerPixel, rec.unitsPerPixel)
        * QTransform(fx, 0, 0, fy, dest.left() - rec.frame.left() * fx, dest.top() - rec.frame.top() * fy) * outer;

    p.save();
    RenderState st;
    st.antialias = true;
    st.font = FontData{};
    Mapping mapping;
    st.xf = mapping.transform() * toDest;
    // A recorded pixel is a dot of 1/100 of the frame width, so that it scales with the picture.
    const double dotUnits = rec.frame.width() / 100.0;
    st.dot = QSizeF(std::abs(dotUnits * fx * outer.m11()), std::abs(dotUnits * fy * outer.m22()));

    for (const Op& op : rec.ops) {
        const auto* v = op.v;
        switch (op.code) {
        case OpCode::Pen: st.pen = rec.pens[op.index]; break;
        case OpCode::Brush: st.brush = rec.brushes[op.index]; break;
        case OpCode::Font: st.font = rec.fonts[op.index]; break;
        case OpCode::TextColor: st.textColor = op.index; break;
        case OpCode::BkColor: st.bkColor = op.index; break;
        case OpCode::BkMode: st.bkMode = BkMode(op.index); break;
        case OpCode::Mapping:
            mapping.mode = MapMode(op.index);
            mapping.winOrg = {v[0], v[1]};
            mapping.winExt = {v[2], v[3]};
            mapping.vpOrg = {v[4], v[5]};
            mapping.vpExt = {v[6], v[7]};
            st.xf = mapping.transform() * toDest;
            break;
        case OpCode::MoveTo: st.pos = {v[0], v[1]}; break;
        case OpCode::LineTo: renderLineTo(p, st, {v[0], v[1]}); break;
        case OpCode::Rectangle: renderRectangle(p, st, ltrb(v)); break;
        case OpCode::Ellipse: renderEllipse(p, st, ltrb(v)); break;
        case OpCode::Arc:
            renderArc(p, st, ltrb(v), {v[4], v[5]}, {v[6], v[7]});
            break;
        case OpCode::Pixel: renderPixel(p, st, {v[0], v[1]}, op.index); break;
        case OpCode::Text:
            renderText(p, st, rec.texts[v[4]], ltrb(v), int(op.index));
            break;
        case OpCode::TextOut: renderTextOut(p, st, {v[0], v[1]}, rec.texts[op.index]); break;
        case OpCode::FillRect:
            renderFillRect(p, st, ltrb(v), rec.brushes[op.index]);
            break;
        }
    }
    p.restore();
}

QStringList describeRecording(const RecordingData& rec)
{
    auto colour = [](Color c) { return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0')); };
    auto four = [](const std::int32_t* v) {
        return QStringLiteral("%1 %2 %3 %4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
    };
    QStringList out;
    for (const Op& op : rec.ops) {
        const auto* v = op.v;
        switch (op.code) {
        case OpCode::Pen: {
            const PenData& pd = rec.pens[op.index];
            static const char* caps[] = {"round", "square", "flat"};
            static const char* joins[] = {"round", "bevel", "miter"};
            out << QStringLiteral("Pen %1 %2 %3 %4 %5")
                       .arg(pd.style == PenStyle::Null ? "null" : "solid")
                       .arg(pd.width)
                       .arg(colour(pd.color), caps[int(pd.cap)], joins[int(pd.join)]);
            break;
        }
        case OpCode::Brush: {
            const BrushData& bd = rec.brushes[op.index];
            out << (bd.hollow ? QStringLiteral("Brush hollow") : QStringLiteral("Brush solid ") + colour(bd.color));
            break;
        }
        case OpCode::Font: {
            const FontData& fd = rec.fonts[op.index];
            out << QStringLiteral("Font %1 %2 %3").arg(fd.family).arg(fd.height).arg(fd.weight);
            break;
        }
        case OpCode::TextColor: out << QStringLiteral("TextColor ") + colour(op.index); break;
        case OpCode::BkColor: out << QStringLiteral("BkColor ") + colour(op.index); break;
        case OpCode::BkMode:
            out << (BkMode(op.index) == BkMode::Transparent ? QStringLiteral("BkMode transparent")
                                                             : QStringLiteral("BkMode opaque"));
            break;
        case OpCode::Mapping:
            out << QStringLiteral("Mapping %1 window %2 %3 ext %4 %5 viewport %6 %7 ext %8 %9")
                       .arg(op.index == 8 ? "anisotropic" : "text")
                       .arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]).arg(v[4]).arg(v[5]).arg(v[6]).arg(v[7]);
            break;
        case OpCode::MoveTo: out << QStringLiteral("MoveTo %1 %2").arg(v[0]).arg(v[1]); break;
        case OpCode::LineTo: out << QStringLiteral("LineTo %1 %2").arg(v[0]).arg(v[1]); break;
        case OpCode::Rectangle: out << QStringLiteral("Rectangle ") + four(v); break;
        case OpCode::Ellipse: out << QStringLiteral("Ellipse ") + four(v); break;
        case OpCode::Arc:
            out << QStringLiteral("Arc %1 %2").arg(four(v), four(v + 4));
            break;
        case OpCode::Pixel: out << QStringLiteral("Pixel %1 %2 %3").arg(v[0]).arg(v[1]).arg(colour(op.index)); break;
        case OpCode::Text:
            out << QStringLiteral("Text %1 %2 \"%3\"").arg(four(v)).arg(op.index).arg(rec.texts[v[4]]);
            break;
        case OpCode::TextOut:
            out << QStringLiteral("TextOut %1 %2 \"%3\"").arg(v[0]).arg(v[1]).arg(rec.texts[op.index]);
            break;
        case OpCode::FillRect: {
            const BrushData& bd = rec.brushes[op.index];
            out << QStringLiteral("FillRect %1 %2").arg(four(v), bd.hollow ? QStringLiteral("hollow") : colour(bd.color));
            break;
        }
        }
    }
    return out;
}

} // namespace kp::gdi::detail
