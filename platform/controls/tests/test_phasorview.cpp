// Tests of the phasor view: phasor bookkeeping, scaling of the longest phasor to 90 % of the radius, the
// all-zero case, and that arrows land in their colours where their angles point.
#include "platform/controls/PhasorView.h"
#include "tests/TestSupport.h"
#include "tests/BildAblage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

bool farbeNahe(const QImage& img, QPointF p, const QColor& c, int r = 3)
{
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) {
            const QPoint q(int(std::lround(p.x())) + dx, int(std::lround(p.y())) + dy);
            if (!img.rect().contains(q))
                continue;
            const QColor g = img.pixelColor(q);
            if (std::abs(g.red() - c.red()) < 50 && std::abs(g.green() - c.green()) < 50
                && std::abs(g.blue() - c.blue()) < 50)
                return true;
        }
    return false;
}

void drei(kp::PhasorView& v, double a, double b, double c)
{
    const double w = 2.0 * M_PI / 3.0;
    const double m[] = {a, b, c};
    const QColor f[] = {Qt::red, Qt::yellow, Qt::green};
    for (int i = 0; i < 3; ++i) {
        const QString n = QStringLiteral("U%1").arg(i + 1);
        v.DefinePhasor(n, m[i], -w * i);
        v.SetPhasorColor(n, f[i]);
        v.SetPhasorAttributes(n, 0, 1);
        v.ShowPhasor(n);
    }
}

} // namespace

TEST(PhasorView, LongestPhasorReachesNinetyPercentOfTheRadius)
{
    kp::PhasorView v;
    v.resize(300, 300);
    drei(v, 230.0, 115.0, 57.5);
    v.Rescale();
    const QPointF c = v.centre();
    auto laenge = [&](const QString& n) { return std::hypot(v.tip(n).x() - c.x(), v.tip(n).y() - c.y()); };
    EXPECT_NEAR(laenge("U1"), 0.9 * v.radius(), 1e-9);
    EXPECT_NEAR(laenge("U2"), 0.45 * v.radius(), 1e-9);
    EXPECT_NEAR(laenge("U3"), 0.225 * v.radius(), 1e-9);
    // Angle 0 points right, -120 degrees down-left (screen y grows downwards).
    EXPECT_NEAR(v.tip("U1").y(), c.y(), 1e-9);
    EXPECT_GT(v.tip("U1").x(), c.x());
    EXPECT_LT(v.tip("U2").x(), c.x());
    EXPECT_GT(v.tip("U2").y(), c.y());
}

TEST(PhasorView, HiddenPhasorsDoNotCountForTheScale)
{
    kp::PhasorView v;
    v.resize(300, 300);
    drei(v, 100.0, 400.0, 50.0);
    v.ShowPhasor("U2", false);
    v.Rescale();
    EXPECT_NEAR(v.Scale() * 100.0, 0.9 * v.radius(), 1e-9);
}

TEST(PhasorView, AllZeroDrawsNoArrowAndDividesByNothing)
{
    kp::PhasorView v;
    v.resize(200, 200);
    drei(v, 0.0, 0.0, 0.0);
    v.Rescale();
    EXPECT_EQ(v.Scale(), 0.0);
    EXPECT_EQ(v.tip("U1"), v.centre());
    const QImage img = v.grab().toImage();
    // Beside the circle and axes nothing coloured is painted.
    int farbig = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor g = img.pixelColor(x, y);
            if (std::abs(g.red() - g.green()) > 40 || std::abs(g.green() - g.blue()) > 40)
                ++farbig;
        }
    EXPECT_EQ(farbig, 0);
}

TEST(PhasorView, RedefiningKeepsColourAndStyle)
{
    kp::PhasorView v;
    v.DefinePhasor("I1", 10.0, 0.5);
    v.SetPhasorColor("I1", Qt::blue);
    v.SetPhasorAttributes("I1", 2, 1);
    v.ShowPhasor("I1");
    v.DefinePhasor("I1", 5.0, -0.5);
    EXPECT_EQ(v.PhasorCount(), 1);
    EXPECT_EQ(v.PhasorColor("I1"), QColor(Qt::blue));
    EXPECT_TRUE(v.PhasorVisible("I1"));
    EXPECT_DOUBLE_EQ(v.Magnitude("I1"), 5.0);
    EXPECT_DOUBLE_EQ(v.Angle("I1"), -0.5);
}

TEST(PhasorView, BadInputIsARunTimeError)
{
    kp::PhasorView v;
    EXPECT_EQ(kptest::errorNumber([&] { v.SetPhasorColor("X", Qt::red); }), 5);
    EXPECT_EQ(kptest::errorNumber([&] { v.DefinePhasor("X", std::numeric_limits<double>::quiet_NaN(), 0.0); }), 5);
    EXPECT_EQ(v.PhasorCount(), 0);
}

TEST(PhasorView, ArrowsShowInTheirColours)
{
    kp::PhasorView v;
    v.resize(260, 260);
    v.setBackColor(QColor(212, 208, 200));
    drei(v, 230.0, 230.0, 230.0);
    v.Rescale();
    const QImage img = v.grab().toImage();
    const QPointF c = v.centre();
    for (const auto& [n, f] : {std::pair{"U1", QColor(Qt::red)}, {"U2", QColor(Qt::yellow)}, {"U3", QColor(Qt::green)}}) {
        const QPointF t = v.tip(n);
        const QPointF mitte((t.x() + c.x()) / 2.0, (t.y() + c.y()) / 2.0);
        EXPECT_TRUE(farbeNahe(img, mitte, f)) << n;
    }
    kptest::BildAblegen(img, "phasorview.png");
}
