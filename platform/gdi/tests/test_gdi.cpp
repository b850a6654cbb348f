// Tests of the drawing layer: handle safety, text placement by the top-left corner, mapping, arcs,
// copying pixels, the picture box and recorded pictures played at different sizes.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/PictureBox.h"
#include "tests/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace kp::gdi;

namespace {

// A memory context with a white bitmap of w x h pixels; cleans up after itself.
struct MemSurface {
    DcHandle dc;
    BitmapHandle bmp;
    BitmapHandle prev;
    MemSurface(int w, int h)
    {
        dc = createMemoryDc({});
        bmp = createCompatibleBitmap(dc, w, h);
        prev = selectBitmap(dc, bmp);
        fillRect(dc, QRect(0, 0, w, h), stockBrush(StockObject::WhiteBrush));
    }
    ~MemSurface()
    {
        selectBitmap(dc, prev);
        deleteObject(bmp);
        deleteDc(dc);
    }
    QImage image() const { return bitmapImage(bmp); }
};

bool isInk(QRgb c)
{
    return qGray(c) < 128;
}

// Bounding box of the dark pixels of an image.
QRect inkBox(const QImage& img)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (isInk(img.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace

TEST(GdiHandles, StaleAndSelectedObjectsAreRefused)
{
    const PenHandle pen = createPen(PenSpec{PenStyle::Solid, 3, rgb(255, 0, 0)});
    ASSERT_TRUE(pen);
    const DcHandle dc = createMemoryDc({});
    const PenHandle old = selectPen(dc, pen);
    EXPECT_TRUE(old);
    EXPECT_FALSE(deleteObject(pen)) << "a selected pen must not be deleted";
    selectPen(dc, old);
    EXPECT_TRUE(deleteObject(pen));
    EXPECT_FALSE(deleteObject(pen)) << "a deleted handle must not be deleted twice";
    EXPECT_FALSE(selectPen(dc, pen)) << "a stale handle must not be selected";

    // A new object reusing the slot does not answer to the old handle.
    const PenHandle pen2 = createPen(PenSpec{});
    EXPECT_NE(pen2.id, pen.id);
    EXPECT_FALSE(isValidObject(pen));
    EXPECT_TRUE(deleteObject(pen2));

    EXPECT_TRUE(deleteObject(stockObject(StockObject::WhiteBrush)));
    EXPECT_TRUE(isValidObject(stockObject(StockObject::WhiteBrush))) << "stock objects are never deleted";
    EXPECT_FALSE(deleteObject(ObjHandle{}));
    EXPECT_TRUE(deleteDc(dc));
    EXPECT_FALSE(deleteDc(dc));
}

TEST(GdiHandles, BitmapLivesInOneMemoryContextAtATime)
{
    const DcHandle a = createMemoryDc({});
    const DcHandle b = createMemoryDc({});
    const BitmapHandle bmp = createCompatibleBitmap(a, 10, 10);
    const BitmapHandle prevA = selectBitmap(a, bmp);
    ASSERT_TRUE(prevA);
    EXPECT_FALSE(selectBitmap(b, bmp));
    selectBitmap(a, prevA);
    EXPECT_TRUE(selectBitmap(b, bmp));
    EXPECT_TRUE(deleteDc(b)) << "deleting the context frees its bitmap";
    EXPECT_TRUE(deleteObject(bmp));
    EXPECT_TRUE(deleteDc(a));

    const DcHandle screen = screenDc();
    EXPECT_FALSE(selectBitmap(screen, createCompatibleBitmap(screen, 1, 1))) << "only memory contexts hold bitmaps";
    EXPECT_FALSE(deleteDc(screen)) << "a fetched context is released, not deleted";
    EXPECT_TRUE(releaseDc(screen));
}

TEST(GdiBitmaps, ImpossibleSizesAreRefused)
{
    for (QSize s : {QSize(0, 10), QSize(10, -1), QSize(40000, 10), QSize(30000, 30000)})
        EXPECT_FALSE(createCompatibleBitmap({}, s.width(), s.height())) << s.width() << "x" << s.height();
}

TEST(GdiDrawing, RectangleWithThinPenCoversLeftTopToRightBottomExclusive)
{
    MemSurface s(20, 20);
    const BrushHandle red = createSolidBrush(rgb(255, 0, 0));
    const BrushHandle old = selectBrush(s.dc, red);
    rectangle(s.dc, 2, 2, 8, 8);
    selectBrush(s.dc, old);
    deleteObject(red);
    const QImage img = s.image();
    EXPECT_EQ(img.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(7, 7), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(8, 8), qRgb(255, 255, 255)) << "right and bottom are excluded";
}

TEST(GdiText, TextOutPlacesTheTopOfTheCellAtY)
{
    MemSurface s(200, 100);
    FontSpec spec;
    spec.height = 40; // cell height in pixels
    const FontHandle f = createFont(spec);
    const FontHandle old = selectFont(s.dc, f);
    setBkMode(s.dc, BkMode::Transparent);
    textOut(s.dc, 10, 30, QStringLiteral("H"));
    const QSize ext = textExtent(s.dc, QStringLiteral("H"));
    selectFont(s.dc, old);
    deleteObject(f);

    const QRect ink = inkBox(s.image());
    ASSERT_FALSE(ink.isEmpty());
    // The capital stands below the cell's top (internal leading) and its foot sits on the baseline, well
    // inside the 40-pixel cell; drawn at the baseline instead, it would end above y = 30.
    EXPECT_GT(ink.top(), 30);
    EXPECT_LT(ink.top(), 30 + 12);
    EXPECT_GT(ink.bottom(), 30 + 25);
    EXPECT_LT(ink.bottom(), 30 + 40);
    EXPECT_EQ(ext.height(), 40);
}

TEST(GdiText, DrawTextAlignsHorizontallyAndClipsToTheBox)
{
    MemSurface s(300, 60);
    FontSpec spec;
    spec.height = 30;
    const FontHandle f = createFont(spec);
    selectFont(s.dc, f);
    setBkMode(s.dc, BkMode::Transparent);
    const QRect box(0, 0, 300, 60);
    drawText(s.dc, QStringLiteral("II"), box, dt::Right);
    QRect ink = inkBox(s.image());
    EXPECT_GT(ink.left(), 260);
    EXPECT_LE(ink.right(), 299);

    MemSurface c(300, 60);
    selectFont(c.dc, f);
    setBkMode(c.dc, BkMode::Transparent);
    drawText(c.dc, QStringLiteral("II"), box, dt::Center);
    ink = inkBox(c.image());
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 150.0, 4.0);

    // A line break starts a second line one cell lower; the box clips what does not fit.
    MemSurface m(100, 100);
    selectFont(m.dc, f);
    setBkMode(m.dc, BkMode::Transparent);
    drawText(m.dc, QStringLiteral("I\nI\nI\nI"), QRect(0, 0, 100, 45), dt::Left);
    ink = inkBox(m.image());
    EXPECT_GT(ink.bottom(), 35);
    EXPECT_LT(ink.bottom(), 45);
    selectFont(s.dc, stockFont(StockObject::DefaultFont));
    selectFont(c.dc, stockFont(StockObject::DefaultFont));
    selectFont(m.dc, stockFont(StockObject::DefaultFont));
    EXPECT_TRUE(deleteObject(f));
}

TEST(GdiMapping, AnisotropicMappingScalesAndExtentsIgnoredInTextMode)
{
    MemSurface s(100, 100);
    setWindowExt(s.dc, 1000, 1000); // text mode: ignored
    EXPECT_EQ(toDevice(s.dc, QPointF(50, 50)), QPointF(50, 50));
    setMapMode(s.dc, MapMode::Anisotropic);
    setWindowExt(s.dc, 1000, 500);
    setViewportExt(s.dc, 100, 100);
    EXPECT_EQ(toDevice(s.dc, QPointF(500, 250)), QPointF(50, 50));
    setViewportOrg(s.dc, 10, 0);
    EXPECT_EQ(toDevice(s.dc, QPointF(0, 0)), QPointF(10, 0));
    fillRect(s.dc, QRect(0, 0, 100, 100), stockBrush(StockObject::BlackBrush));
    const QImage img = s.image();
    EXPECT_TRUE(isInk(img.pixel(15, 15)));
    EXPECT_FALSE(isInk(img.pixel(25, 25))) << "100 x 100 logical units are 10 x 20 pixels";
}

TEST(GdiArc, RunsCounterClockwiseOnTheScreen)
{
    MemSurface s(100, 100);
    const PenHandle pen = createPen(PenSpec{PenStyle::Solid, 3, 0});
    selectPen(s.dc, pen);
    // From the ray to 3 o'clock to the ray to 12 o'clock: the upper right quarter.
    arc(s.dc, 10, 10, 90, 90, 100, 50, 50, 0);
    selectPen(s.dc, stockPen(StockObject::BlackPen));
    deleteObject(pen);
    const QImage img = s.image();
    const int d = int(50 + 40 * 0.7071);
    const int u = int(50 - 40 * 0.7071);
    EXPECT_TRUE(isInk(img.pixel(d, u))) << "upper right";
    EXPECT_FALSE(isInk(img.pixel(u, u))) << "upper left";
    EXPECT_FALSE(isInk(img.pixel(d, d))) << "lower right";
    EXPECT_FALSE(isInk(img.pixel(u, d))) << "lower left";
}

TEST(GdiCopy, CopyBitsMovesPixelsBetweenContexts)
{
    MemSurface src(20, 20), dst(20, 20);
    fillRect(src.dc, QRect(5, 5, 5, 5), stockBrush(StockObject::BlackBrush));
    EXPECT_TRUE(copyBits(dst.dc, 0, 0, 10, 10, src.dc, 5, 5));
    const QImage img = dst.image();
    EXPECT_TRUE(isInk(img.pixel(0, 0)));
    EXPECT_TRUE(isInk(img.pixel(4, 4)));
    EXPECT_FALSE(isInk(img.pixel(5, 5)));
    const DcHandle screen = screenDc();
    EXPECT_FALSE(copyBits(dst.dc, 0, 0, 1, 1, screen, 0, 0)) << "the screen has no pixels to copy";
    releaseDc(screen);
}

TEST(GdiPictureBox, DrawingIsPersistentAndSurvivesGrowing)
{
    PictureBox pb;
    pb.resize(50, 40);
    pb.setScaleMode(PictureBox::ScalePixels);
    EXPECT_EQ(pb.ScaleWidth(), 50);
    pb.setScaleMode(PictureBox::ScaleTwips);
    EXPECT_EQ(pb.ScaleWidth(), 750);
    fillRect(pb.hDC(), QRect(0, 0, 10, 10), stockBrush(StockObject::BlackBrush));
    pb.resize(80, 80);
    const QImage img = pb.Image();
    EXPECT_GE(img.width(), 80);
    EXPECT_TRUE(isInk(img.pixel(5, 5)));
    EXPECT_FALSE(isInk(img.pixel(70, 70)));
    pb.Cls();
    EXPECT_FALSE(isInk(pb.Image().pixel(5, 5)));
    EXPECT_FALSE(windowDc(new QWidget(&pb))) << "only picture boxes have drawing contexts";
}

TEST(GdiPictureBox, AFinerRasterKeepsThePixelCoordinates)
{
    // A box of 50 x 40 pixels at 2.5 device pixels a pixel: 125 x 100 device pixels.
    PictureBox pb;
    pb.resize(50, 40);
    pb.setScaleMode(PictureBox::ScalePixels);
    pb.setPixelRatio(2.5);
    EXPECT_EQ(pb.ScaleWidth(), 50);
    EXPECT_EQ(deviceCaps(pb.hDC(), DeviceCap::WidthPixels), 50);
    // A memory context compatible with the box is as fine; the copy keeps its fine pixels.
    BitmapHandle bmp = createCompatibleBitmap(pb.hDC(), 60, 60);
    ASSERT_TRUE(bmp);
    const DcHandle mem = createMemoryDc(pb.hDC());
    const BitmapHandle alt = selectBitmap(mem, bmp);
    fillRect(mem, QRect(0, 0, 60, 60), stockBrush(StockObject::WhiteBrush));
    fillRect(mem, QRect(10, 10, 4, 4), stockBrush(StockObject::BlackBrush));
    EXPECT_EQ(deviceCaps(mem, DeviceCap::WidthPixels), 60);
    EXPECT_TRUE(copyBits(pb.hDC(), 0, 0, 50, 40, mem, 0, 0));
    selectBitmap(mem, alt);
    deleteDc(mem);
    deleteObject(bmp);
    const QImage img = pb.Image();
    ASSERT_EQ(img.size(), QSize(125, 100));
    // The square (10..14) covers device pixels 25..35, sharp at both edges.
    EXPECT_FALSE(isInk(img.pixel(24, 30)));
    EXPECT_TRUE(isInk(img.pixel(25, 30)));
    EXPECT_TRUE(isInk(img.pixel(34, 34)));
    EXPECT_FALSE(isInk(img.pixel(35, 30)));
    // Cleared and grown at the same raster.
    pb.Cls();
    pb.resize(60, 40);
    EXPECT_EQ(pb.Image().size(), QSize(150, 100));
    EXPECT_FALSE(isInk(pb.Image().pixel(30, 30)));
    pb.setPixelRatio(1.0);
    EXPECT_EQ(pb.Image().size(), QSize(60, 40));
}

namespace {

// A recording of a 100 x 100 mm frame in 0.01 mm: a filled square and a thick line.
MetafileHandle recordSample()
{
    const DcHandle rec = createRecording({}, QRect(0, 0, 10000, 10000));
    setMapMode(rec, MapMode::Anisotropic);
    setWindowExt(rec, 10000, 10000);
    setViewportExt(rec, 400, 400);
    const BrushHandle black = stockBrush(StockObject::BlackBrush);
    selectBrush(rec, black);
    const PenHandle none = stockPen(StockObject::NullPen);
    selectPen(rec, none);
    rectangle(rec, 2500, 2500, 5000, 5000);
    const PenHandle thick = createPen(PenSpec{PenStyle::Solid, 1000, 0, PenCap::Flat, PenJoin::Miter});
    selectPen(rec, thick);
    moveTo(rec, 6000, 0);
    lineTo(rec, 6000, 10000);
    selectPen(rec, none);
    deleteObject(thick);
    return closeRecording(rec);
}

} // namespace

TEST(GdiRecording, PlaysTheSameDrawingAtAnySize)
{
    const MetafileHandle mf = recordSample();
    ASSERT_TRUE(mf);
    for (int size : {60, 600}) {
        MemSurface s(size + 20, size + 20);
        ASSERT_TRUE(playMetafile(s.dc, mf, QRect(10, 10, size, size)));
        const QImage img = s.image();
        auto at = [&](double fx, double fy) { return img.pixel(10 + int(fx * size), 10 + int(fy * size)); };
        EXPECT_TRUE(isInk(at(0.375, 0.375))) << size;
        EXPECT_FALSE(isInk(at(0.20, 0.375))) << size;
        EXPECT_FALSE(isInk(at(0.52, 0.375))) << size;
        EXPECT_TRUE(isInk(at(0.60, 0.9))) << size << ": the line's width scales with the picture";
        EXPECT_FALSE(isInk(at(0.67, 0.9))) << size;
        EXPECT_FALSE(isInk(img.pixel(5, 5))) << "nothing outside the destination";
    }
    EXPECT_TRUE(deleteMetafile(mf));
    EXPECT_FALSE(deleteMetafile(mf));
}

TEST(GdiRecording, PictureKeepsTheDrawingAfterTheHandleIsDeleted)
{
    const MetafileHandle mf = recordSample();
    const Picture pic = Picture::fromMetafile(mf);
    deleteMetafile(mf);
    ASSERT_EQ(pic.type(), Picture::Metafile);
    EXPECT_EQ(pic.sizeHiMetric(), QSize(10000, 10000));
    const QImage img = pic.toImage(QSize(100, 100));
    EXPECT_TRUE(isInk(img.pixel(37, 37)));
    EXPECT_FALSE(isInk(img.pixel(10, 10)));
    EXPECT_TRUE(Picture::fromMetafile(mf).isNull());
}

TEST(GdiRecording, RecordsNothingAfterClosingAndRefusesEmptyFrames)
{
    EXPECT_FALSE(createRecording({}, QRect(0, 0, 0, 100)));
    const int dcs = liveDcCount();
    const DcHandle rec = createRecording({}, QRect(0, 0, 100, 100));
    const MetafileHandle mf = closeRecording(rec);
    EXPECT_TRUE(mf);
    EXPECT_FALSE(lineTo(rec, 1, 1));
    EXPECT_FALSE(closeRecording(rec));
    EXPECT_EQ(liveDcCount(), dcs);
    deleteMetafile(mf);
}

TEST(GdiRecording, ThickOutlinesAreCentredOnTheFigureAndHollowFiguresStayOpen)
{
    const DcHandle rec = createRecording({}, QRect(0, 0, 10000, 10000));
    setMapMode(rec, MapMode::Anisotropic);
    setWindowExt(rec, 10000, 10000);
    setViewportExt(rec, 400, 400);
    const PenHandle pen = createPen(PenSpec{PenStyle::Solid, 400, 0, PenCap::Flat, PenJoin::Miter});
    selectPen(rec, pen);
    selectBrush(rec, stockBrush(StockObject::HollowBrush));
    ellipse(rec, 1000, 1000, 5000, 5000);
    const BrushHandle red = createSolidBrush(rgb(255, 0, 0));
    selectBrush(rec, red);
    rectangle(rec, 6000, 6000, 9000, 9000);
    selectPen(rec, stockPen(StockObject::BlackPen));
    selectBrush(rec, stockBrush(StockObject::WhiteBrush));
    deleteObject(pen);
    deleteObject(red);
    const MetafileHandle mf = closeRecording(rec);
    MemSurface s(100, 100);
    const BrushHandle green = createSolidBrush(rgb(0, 255, 0));
    fillRect(s.dc, QRect(0, 0, 100, 100), green);
    deleteObject(green);
    playMetafile(s.dc, mf, QRect(0, 0, 100, 100));
    const QImage img = s.image();
    EXPECT_EQ(img.pixel(30, 30), qRgb(0, 255, 0)) << "hollow: the background shows";
    EXPECT_EQ(img.pixel(10, 30), qRgb(0, 0, 0)) << "the 4-unit outline lies on the ellipse's edge";
    EXPECT_EQ(img.pixel(9, 30), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(5, 30), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(75, 75), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(60, 75), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(61, 75), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(58, 75), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(57, 75), qRgb(0, 255, 0));
    deleteMetafile(mf);
}

// A box sized while hidden draws at its new size at once, before any resize event was delivered.
TEST(PictureBox, AHiddenBoxDrawsAtTheSizeItWasGiven)
{
    kp::gdi::PictureBox box;
    box.setScaleMode(kp::gdi::PictureBox::ScalePixels);
    box.resize(800, 500);
    QPainter* p = box.Painter();
    ASSERT_NE(p, nullptr);
    p->fillRect(QRect(700, 400, 50, 50), Qt::red);
    EXPECT_EQ(box.Image().pixelColor(720, 420), QColor(Qt::red));
}
