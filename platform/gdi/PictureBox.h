// A picture box: a widget that keeps what is drawn into it in a persistent picture (the drawing survives
// repaints) and offers a drawing context on that picture, with the scale (pixels or twips) its callers
// measure in.
#pragma once

#include "platform/gdi/Gdi.h"

#include <QWidget>
#include <memory>

class QPainter;

namespace kp::gdi {

namespace detail {
class Surface;
}

class PictureBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int ScaleTwips = 1;
    static constexpr int ScalePixels = 3;

    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Kept for the callers' protocol; the drawing is always persistent here.
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }

    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);
    // Inner size in the scale unit.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // Setting the back colour clears the picture to it.
    Color BackColor() const { return m_backColor; }
    void setBackColor(Color c);

    // Device pixels per pixel of the persistent picture: 1 for the screen, more for a page drawn for print.
    // Everything drawn keeps its pixel coordinates and lands on the finer raster; Image() gives its pixels.
    // Changing it clears the picture.
    double PixelRatio() const { return m_pixelRatio; }
    void setPixelRatio(double r);

    // The context of the persistent picture; it belongs to the box.
    DcHandle hDC();
    void Refresh() { update(); }
    // Clears the picture to the back colour.
    void Cls();
    // A copy of the persistent picture over the box's size (at the pixel ratio's finer raster).
    QImage Image() const;
    // A painter on the persistent picture, in pixels, for drawing code that paints itself (printed pages).
    // It stays valid until the picture is next read or cleared; restore any state you change.
    QPainter* Painter();

    std::shared_ptr<detail::Surface> surface() const { return m_surface; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Grows the persistent picture to the box's size (it never shrinks).
    void passeBildAn();

    std::shared_ptr<detail::Surface> m_surface;
    DcHandle m_dc;
    bool m_autoRedraw = false;
    int m_scaleMode = ScaleTwips;
    Color m_backColor = 0xFFFFFF;
    double m_pixelRatio = 1.0;
};

} // namespace kp::gdi
