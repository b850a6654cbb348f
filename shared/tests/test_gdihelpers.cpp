// Tests of the drawing-context helpers and of the grid layout of multi-cell buttons.
#include "platform/controls/FpBtn.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modFPButton.h"
#include "shared/modGDI.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

using namespace kp::gdi;

TEST(gdiDeleteObject, ZeroOrStaleHandleShowsTheMessage)
{
    kp::MsgBoxRecorder rec;
    EXPECT_FALSE(gdiDeleteObject(ObjHandle{}));
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("gdiDelteObject"));
    EXPECT_EQ(rec.calls()[0].style, kp::mb::OKOnly);
    EXPECT_TRUE(rec.calls()[0].title.isEmpty());

    const BrushHandle b = createSolidBrush(0x123456);
    EXPECT_TRUE(gdiDeleteObject(b));
    EXPECT_EQ(rec.calls().size(), 1u);
    EXPECT_FALSE(gdiDeleteObject(b));
    EXPECT_EQ(rec.calls().size(), 2u);
}

TEST(gdiCreateMemDC, MakesAndReleasesAMemoryContextWithItsBitmap)
{
    const int dcs = liveDcCount(), objects = liveObjectCount();
    DcHandle screen = screenDc();
    BitmapHandle bmp, prev;
    DcHandle mem = gdiCreateMemDC(1600, 1200, screen, bmp, prev);
    ASSERT_TRUE(mem);
    EXPECT_TRUE(bmp);
    EXPECT_TRUE(prev);
    EXPECT_EQ(deviceCaps(mem, DeviceCap::WidthPixels), 1600);
    gdiReleaseMemDC(prev, mem, screen);
    EXPECT_FALSE(mem);
    EXPECT_FALSE(prev);
    EXPECT_FALSE(isValidObject(bmp));
    EXPECT_EQ(liveDcCount(), dcs);
    EXPECT_EQ(liveObjectCount(), objects);
}

TEST(gdiCreateMemDC, BitmapThatCannotBeMadeLeavesNothingBehind)
{
    const int dcs = liveDcCount(), objects = liveObjectCount();
    for (QSize s : {QSize(0, 100), QSize(100000, 100000)}) {
        BitmapHandle bmp{{77}}, prev;
        EXPECT_FALSE(gdiCreateMemDC(s.width(), s.height(), DcHandle{}, bmp, prev));
        EXPECT_FALSE(bmp);
        EXPECT_EQ(liveDcCount(), dcs);
        EXPECT_EQ(liveObjectCount(), objects);
    }
}

TEST(gdiReleaseMemDC, FailuresShowTheirMessages)
{
    kp::MsgBoxRecorder rec;
    BitmapHandle bmp, prev;
    DcHandle mem = gdiCreateMemDC(10, 10, DcHandle{}, bmp, prev);
    ASSERT_TRUE(mem);
    gdiReleaseMemDC(prev, mem, DcHandle{}); // no window context to release
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("ReleaseDc ist fehlgeschlagen!"));
    EXPECT_EQ(rec.calls()[0].title, QStringLiteral("KorvalPro - GDI-Fehler"));
    EXPECT_EQ(rec.calls()[0].style, kp::mb::Critical);
    EXPECT_FALSE(mem);
    EXPECT_FALSE(isValidObject(bmp));

    rec.clear();
    DcHandle stale = createMemoryDc({});
    deleteDc(stale);
    BitmapHandle none;
    DcHandle screen = screenDc();
    gdiReleaseMemDC(none, stale, screen);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("DeleteDc ist fehlgeschlagen!"));
    EXPECT_FALSE(isValidDc(screen)) << "the window context is released anyway";
}

TEST(gdiSelectFont, SelectsAnArialFontAndReturnsThePreviousOne)
{
    const DcHandle dc = createMemoryDc({});
    FontHandle font;
    const FontHandle prev = gdiSelectFont(dc, 15.6, true, font);
    EXPECT_EQ(prev, stockFont(StockObject::DefaultFont));
    ASSERT_TRUE(font);
    EXPECT_EQ(textExtent(dc, QStringLiteral("Hg")).height(), 16) << "cell height rounded";
    EXPECT_FALSE(deleteObject(font)) << "still selected";
    selectFont(dc, prev);
    EXPECT_TRUE(deleteObject(font));
    deleteDc(dc);
}

TEST(gdiFillBackground, FillsTheBoxSizeAndLeavesTextMode)
{
    PictureBox pb;
    pb.resize(30, 20);
    pb.setScaleMode(PictureBox::ScalePixels);
    const int objects = liveObjectCount();
    BitmapHandle bmp, prev;
    DcHandle mem = gdiCreateMemDC(40, 40, DcHandle{}, bmp, prev);
    setMapMode(mem, MapMode::Anisotropic);
    setWindowExt(mem, 1, 1);
    setViewportExt(mem, 5, 5);
    gdiFillBackground(&pb, mem, 0x0000FF); // red
    EXPECT_EQ(mapMode(mem), MapMode::Text);
    const QImage img = bitmapImage(bmp);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(29, 19), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(30, 20), qRgb(0, 0, 0)) << "only the box's size";
    EXPECT_EQ(liveObjectCount(), objects + 1) << "its brush is deleted";
    DcHandle screen = screenDc();
    gdiReleaseMemDC(prev, mem, screen);
}

TEST(FPButtonZellen, GridOfEqualCellsRowByRow)
{
    struct Case {
        long w, h;
        int16_t cols, rows;
        int index;
        QRect cell;
    };
    const Case cases[] = {
        {1000, 500, 3, 2, 0, QRect(0, 0, 333, 250)},
        {1000, 500, 3, 2, 4, QRect(333, 250, 333, 250)},
        {1000, 500, 3, 2, 5, QRect(666, 250, 333, 250)},
        {1950, 2025, 2, 3, 5, QRect(975, 1350, 975, 675)}, // edit palette, 130 x 135 pixels
        {1950, 1350, 2, 2, 3, QRect(975, 675, 975, 675)},  // action palette
        {1950, 675, 1, 1, 0, QRect(0, 0, 1950, 675)},      // information button
    };
    for (const Case& c : cases) {
        const auto cells = FPButtonZellen(c.w, c.h, c.cols, c.rows);
        ASSERT_EQ(int(cells.size()), c.cols * c.rows);
        EXPECT_EQ(cells[size_t(c.index)], c.cell) << c.w << "x" << c.h << " cell " << c.index;
    }
    EXPECT_EQ(kptest::errorNumber([&] { FPButtonZellen(100, 100, 0, 2); }), kp::err::DivisionByZero);
    EXPECT_THROW(FPButtonZellen(100, 100, 200, 200), kp::RuntimeError);
}

TEST(InitFPButton, LaysOutTheButtonAnew)
{
    fpBtn b;
    b.resize(130, 135);
    b.setCellCount(8);
    b.setCellIndex(7);
    b.setPicture(Picture::fromImage(QImage(4, 4, QImage::Format_RGB32)));
    b.setCellIndex(2);
    b.setText(QStringLiteral("alt"));
    InitFPButton(&b, 2, 3, false, 0x00C8D0D4);
    EXPECT_EQ(b.CellCount(), 6);
    EXPECT_EQ(b.CellIndex(), 5);
    EXPECT_EQ(b.CellLeft(), 975);
    EXPECT_EQ(b.CellTop(), 1350);
    EXPECT_EQ(b.CellWidth(), 975);
    EXPECT_EQ(b.CellHeight(), 675);
    b.setCellIndex(2);
    EXPECT_TRUE(b.Text().isEmpty()) << "cells of the old layout are gone";
    b.setCellIndex(-1);
    EXPECT_EQ(b.BackColor(), 0x00C8D0D4u);
    EXPECT_EQ(b.BorderWidth(), 0);
    EXPECT_EQ(b.groupMode(), fpBtn::ExclusiveGroup);
    EXPECT_EQ(b.cellRectPixels(5), QRect(65, 90, 65, 45));

    InitFPButton(&b, 1, 1, true, -1);
    EXPECT_EQ(b.BackColor(), 0x00C8D0D4u) << "a negative colour leaves the back colour";
    EXPECT_EQ(b.groupMode(), fpBtn::IndependentToggles);
    EXPECT_THROW(InitFPButton(&b, 2, 0, false, 0), kp::RuntimeError);
}
