// Fixture of the drawing tests: a plan model with a painter on the editor's 1600 x 1200 drawing context and
// a picture box, and helpers that look at the drawn pixels.
#pragma once

#include "SpgFall/netz/modNetdraw.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/ZeichenPlan.h"
#include "platform/core/MsgBox.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modGDI.h"
#include "tests/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

class ZeichenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = kp::gdi::screenDc();
        m_dc = gdiCreateMemDC(1600, 1200, m_screen, m_bmp, m_prev);
        ASSERT_TRUE(m_dc);
        maler.setTempDrawDc(m_dc);
        netz.setZeichner(&maler);
        // A shown box gets its resize at once (a hidden one only when shown); it never reaches a screen.
        pb.setAttribute(Qt::WA_DontShowOnScreen);
        pb.show();
        pb.resize(800, 600);
    }
    void TearDown() override { gdiReleaseMemDC(m_prev, m_dc, m_screen); }

    // Draws the plan as the editor does, origin (x0, y0), and gives the box's picture.
    QImage zeichne(int32_t x0 = 0, int32_t y0 = 0)
    {
        maler.DrawMargin(netz, x0, y0);
        EXPECT_TRUE(maler.DrawNet(netz, &pb));
        return pb.Image();
    }

    QPointF pos(int32_t id, int32_t zusatz = 1)
    {
        float x = 0, y = 0;
        netz.GetObjectByID(id)->Get_Position(x, y, zusatz);
        return {x, y};
    }

    ErrPtnrScope err;
    Planzeichner maler;
    clsNetz netz;
    PlanBau plan{netz};
    kp::gdi::PictureBox pb;

private:
    kp::gdi::DcHandle m_screen, m_dc;
    kp::gdi::BitmapHandle m_bmp, m_prev;
};

// Dark (line) pixels in the rectangle.
inline int dunkle(const QImage& img, const QRect& r, int grenze = 110)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if (qGray(img.pixel(x, y)) < grenze)
                ++n;
    return n;
}

// Label pixels (blue text) in the rectangle; the whole picture when r is empty.
inline int blaue(const QImage& img, QRect r = {})
{
    if (r.isNull())
        r = img.rect();
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qBlue(p) > 160 && qRed(p) < 110 && qGreen(p) < 110)
                ++n;
        }
    return n;
}
