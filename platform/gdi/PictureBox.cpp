// The picture box: persistent picture, its drawing context and its scale.
#include "platform/gdi/PictureBox.h"

#include "platform/gdi/GdiInternal.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace kp::gdi {

namespace {
QImage blankImage(QSize size, Color back, double ratio = 1.0)
{
    const QSize s = size.expandedTo(QSize(1, 1));
    QImage img(int(std::ceil(s.width() * ratio - 1e-6)), int(std::ceil(s.height() * ratio - 1e-6)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(toQColor(back));
    return img;
}
} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    m_surface = std::make_shared<detail::Surface>(blankImage(size(), m_backColor));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox()
{
    if (m_dc)
        releaseDc(m_dc);
    m_surface->endPainting();
}

void PictureBox::setScaleMode(int mode)
{
    m_scaleMode = mode == ScalePixels ? ScalePixels : ScaleTwips;
}

double PictureBox::ScaleWidth() const
{
    return m_scaleMode == ScalePixels ? width() : double(width()) * kTwipsPerPixel;
}

double PictureBox::ScaleHeight() const
{
    return m_scaleMode == ScalePixels ? height() : double(height()) * kTwipsPerPixel;
}

void PictureBox::setBackColor(Color c)
{
    m_backColor = c & 0xFFFFFF;
    Cls();
}

void PictureBox::setPixelRatio(double r)
{
    if (!(r >= 1.0) || r > 16.0)
        r = 1.0;
    m_pixelRatio = r;
    m_surface->replace(blankImage(size(), m_backColor, r));
    update();
}

DcHandle PictureBox::hDC()
{
    passeBildAn();
    if (!isValidDc(m_dc))
        m_dc = windowDc(this);
    return m_dc;
}

void PictureBox::Cls()
{
    passeBildAn();
    m_surface->replace(blankImage(m_surface->logicalSize(), m_backColor, m_pixelRatio));
    update();
}

QImage PictureBox::Image() const
{
    const QImage bild = m_surface->snapshot();
    const double r = bild.devicePixelRatio();
    QImage teil = bild.copy(QRect(0, 0, int(std::ceil(width() * r - 1e-6)), int(std::ceil(height() * r - 1e-6))));
    teil.setDevicePixelRatio(r);
    return teil;
}

QPainter* PictureBox::Painter()
{
    passeBildAn();
    return m_surface->painter();
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), toQColor(m_backColor));
    p.drawImage(QPoint(0, 0), m_surface->snapshot());
}

void PictureBox::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    passeBildAn();
}

void PictureBox::passeBildAn()
{
    // A hidden box hears of a new size only when it is shown; whoever draws into it before that must
    // already find a picture of the box's size.
    const QImage old = m_surface->snapshot();
    const QSize alt = m_surface->logicalSize();
    if (alt.width() >= width() && alt.height() >= height())
        return;
    // The picture only grows, so that shrinking and growing again loses nothing.
    QImage img = blankImage(alt.expandedTo(size()), m_backColor, m_pixelRatio);
    {
        QPainter p(&img);
        p.drawImage(QPoint(0, 0), old);
    }
    m_surface->replace(std::move(img));
}

} // namespace kp::gdi
