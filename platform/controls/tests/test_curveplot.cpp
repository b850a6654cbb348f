// Tests of the curve plot: decade fitting of logarithmic axes, the mapping of values to pixels, curve
// bookkeeping, points that a logarithmic axis cannot show, and that curves really land where they belong
// in the rendered picture.
#include "platform/controls/CurvePlot.h"
#include "platform/core/RuntimeError.h"
#include "tests/TestSupport.h"
#include "tests/BildAblage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

long plotError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const kp::RuntimeError& e) {
        return e.Number;
    }
    return 0;
}

// Whether any pixel within `r` of p has (about) colour c.
bool colourNear(const QImage& img, QPointF p, const QColor& c, int r = 2)
{
    for (int dx = -r; dx <= r; ++dx) {
        for (int dy = -r; dy <= r; ++dy) {
            const QPoint q(static_cast<int>(std::lround(p.x())) + dx, static_cast<int>(std::lround(p.y())) + dy);
            if (!img.rect().contains(q))
                continue;
            const QColor got = img.pixelColor(q);
            if (std::abs(got.red() - c.red()) < 60 && std::abs(got.green() - c.green()) < 60
                && std::abs(got.blue() - c.blue()) < 60)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(CurvePlot, LogarithmicFitTakesWholeDecadesAroundTheData)
{
    struct Case {
        std::vector<double> v;
        double min, max;
    } cases[] = {
        {{16, 2000}, 10, 10000},
        {{0.005, 3600}, 0.001, 10000},
        {{10, 1000}, 10, 1000},      // data on decades: no extra decade
        {{5}, 1, 10},                // a single value still gets one decade
        {{100}, 100, 1000},
        {{-3, 0, 0.2, 40}, 0.1, 100}, // what a log axis cannot show is left out
    };
    for (const Case& c : cases) {
        kp::CurvePlot plot;
        plot.setLogX(true);
        plot.setLogY(true);
        std::vector<double> ones(c.v.size(), 1.0);
        plot.AddCurve("k", c.v, ones);
        plot.FitX();
        EXPECT_DOUBLE_EQ(plot.XMin(), c.min) << c.v.front();
        EXPECT_DOUBLE_EQ(plot.XMax(), c.max) << c.v.front();
    }
}

TEST(CurvePlot, LinearFitUsesRoundStepsAndOnlyDrawablePointsCount)
{
    kp::CurvePlot plot;
    plot.AddCurve("u", {0, 10, 20, 30}, {-325.3, 0, 325.3, std::numeric_limits<double>::quiet_NaN()});
    plot.FitX();
    plot.FitY();
    EXPECT_DOUBLE_EQ(plot.XMin(), 0);
    // x = 30 belongs to a point that cannot be drawn (y NaN), so it does not stretch the axis.
    EXPECT_DOUBLE_EQ(plot.XMax(), 20);
    EXPECT_DOUBLE_EQ(plot.YMin(), -400);
    EXPECT_DOUBLE_EQ(plot.YMax(), 400);
    const std::vector<double> labels = plot.yLabelValues();
    ASSERT_FALSE(labels.empty());
    EXPECT_DOUBLE_EQ(labels.front(), -400);
    EXPECT_DOUBLE_EQ(labels.back(), 400);
    EXPECT_NE(std::find(labels.begin(), labels.end(), 0.0), labels.end());

    // A flat curve still gets a range, and an empty plot keeps its range.
    kp::CurvePlot flat;
    flat.AddCurve("0", {0, 1}, {0, 0});
    flat.FitY();
    EXPECT_LT(flat.YMin(), 0);
    EXPECT_GT(flat.YMax(), 0);
    kp::CurvePlot empty;
    empty.setYRange(2, 3);
    empty.FitY();
    EXPECT_DOUBLE_EQ(empty.YMin(), 2);
    EXPECT_DOUBLE_EQ(empty.YMax(), 3);
}

TEST(CurvePlot, DecadesAreEquallyWideAndLongerTimesLieHigher)
{
    kp::CurvePlot plot;
    plot.resize(600, 400);
    plot.setLogX(true);
    plot.setLogY(true);
    plot.setXRange(1, 10000);
    plot.setYRange(0.01, 10000);
    const QRectF a = plot.plotArea();
    EXPECT_NEAR(plot.toPixel(1, 0.01).x(), a.left(), 1e-9);
    EXPECT_NEAR(plot.toPixel(10000, 0.01).x(), a.right(), 1e-9);
    EXPECT_NEAR(plot.toPixel(1, 0.01).y(), a.bottom(), 1e-9);
    EXPECT_NEAR(plot.toPixel(1, 10000).y(), a.top(), 1e-9);
    const double d1 = plot.toPixel(100, 1).x() - plot.toPixel(10, 1).x();
    const double d2 = plot.toPixel(1000, 1).x() - plot.toPixel(100, 1).x();
    EXPECT_NEAR(d1, d2, 1e-9);
    EXPECT_NEAR(d1, a.width() / 4, 1e-9);
    // 2 lies at log10(2) of a decade, not at a ninth of it.
    EXPECT_NEAR(plot.toPixel(20, 1).x() - plot.toPixel(10, 1).x(), d1 * std::log10(2.0), 1e-9);
    EXPECT_LT(plot.toPixel(16, 100).y(), plot.toPixel(16, 0.1).y());

    const std::vector<double> expected{0.01, 0.1, 1, 10, 100, 1000, 10000};
    ASSERT_EQ(plot.yLabelValues().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(plot.yLabelValues()[i], expected[i], expected[i] * 1e-12);
}

TEST(CurvePlot, AxisLabelsUseTheUsersSeparatorAndPowersForFarDecades)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {{0.01, "0,01"}, {0.1, "0,1"}, {1, "1"}, {1000, "1000"}, {10000, "10000"},
                 {100000, "10^5"}, {1e-4, "10^-4"}, {0.001, "0,001"}, {0.1 + 0.2, "0,3"}, {-50, "-50"}, {2.5, "2,5"}};
    for (const auto& c : cases)
        EXPECT_EQ(kp::CurvePlot::axisLabel(c.v), QString::fromUtf8(c.text)) << c.v;
}

TEST(CurvePlot, CurvesAreKeptByNameAndMisuseIsRefused)
{
    kp::CurvePlot plot;
    plot.AddCurve("gL 16 Amin", {1, 2}, {3, 4});
    plot.SetCurveColor("gL 16 Amin", Qt::blue, kp::CurvePlot::Solid, 2);
    plot.AddCurve("gL 16 Amax", {1, 2}, {5, 6});
    // Replacing the points keeps the curve's place and colour.
    plot.AddCurve("gL 16 Amin", {1, 2, 3}, {3, 4, 5});
    EXPECT_EQ(plot.CurveNames(), (QStringList{"gL 16 Amin", "gL 16 Amax"}));
    EXPECT_EQ(plot.CurveColor("gL 16 Amin"), QColor(Qt::blue));

    EXPECT_EQ(plotError([&] { plot.AddCurve("x", {1, 2}, {1}); }), kp::err::InvalidCall);
    EXPECT_FALSE(plot.HasCurve("x"));
    EXPECT_EQ(plotError([&] { plot.SetCurveColor("nicht da", Qt::red); }), kp::err::InvalidCall);
    EXPECT_EQ(plotError([&] { plot.setLogX(true); plot.setXRange(0, 10); }), kp::err::InvalidCall);
    EXPECT_EQ(plotError([&] { plot.setYRange(5, 5); }), kp::err::InvalidCall);

    EXPECT_TRUE(plot.RemoveCurve("gL 16 Amin"));
    EXPECT_FALSE(plot.RemoveCurve("gL 16 Amin"));
    plot.Clear();
    EXPECT_EQ(plot.CurveCount(), 0);
}

TEST(CurvePlot, RenderedCurvesLieWhereTheirValuesSayAndGapsStayEmpty)
{
    kp::CurvePlot plot;
    plot.resize(500, 400);
    plot.setShowLegend(false);
    plot.setLogX(true);
    plot.setLogY(true);
    // A falling curve with a point a log axis cannot show in the middle: the line breaks there.
    plot.AddCurve("a", {10, 20, 0, 400, 1000}, {1000, 100, 5, 1, 0.1});
    plot.SetCurveColor("a", QColor(0, 0, 255), kp::CurvePlot::Solid, 2);
    plot.AddCurve("b", {10, 1000}, {5000, 0.5});
    plot.SetCurveColor("b", QColor(0, 255, 0), kp::CurvePlot::Solid, 2);
    plot.FitX();
    plot.FitY();
    const QImage img = plot.grab().toImage();
    kptest::BildAblegen(img, "curveplot.png");

    EXPECT_TRUE(colourNear(img, plot.toPixel(10, 1000), QColor(0, 0, 255)));
    EXPECT_TRUE(colourNear(img, plot.toPixel(400, 1), QColor(0, 0, 255)));
    EXPECT_TRUE(colourNear(img, plot.toPixel(std::sqrt(400.0 * 1000), std::sqrt(0.1)), QColor(0, 0, 255)));
    // Between 20 A and 400 A the blue curve is broken off.
    EXPECT_FALSE(colourNear(img, plot.toPixel(std::sqrt(20.0 * 400), std::sqrt(100.0)), QColor(0, 0, 255), 1));
    EXPECT_TRUE(colourNear(img, plot.toPixel(100, 50), QColor(0, 255, 0)));
    // Far from every curve: background.
    EXPECT_EQ(img.pixelColor(plot.toPixel(650, 2500).toPoint()), QColor(Qt::white));
}

TEST(CurvePlot, HugeAndEmptyCurvesDrawWithoutTrouble)
{
    kp::CurvePlot plot;
    plot.resize(300, 200);
    plot.setLogX(true);
    plot.setLogY(true);
    plot.AddCurve("leer", {}, {});
    plot.AddCurve("weit", {1e-300, 1e300}, {1e300, 1e-300});
    std::vector<double> x(20001), y(20001);
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = 1 + static_cast<double>(i);
        y[i] = 1e4 / x[i];
    }
    plot.AddCurve("dicht", x, y);
    plot.FitX();
    plot.FitY();
    const QImage img = plot.grab().toImage();
    EXPECT_EQ(img.size(), QSize(300, 200));
}

TEST(CurvePlot, FitLimitsKeepPointsOutsideThemFromStretchingEitherAxis)
{
    kp::CurvePlot plot;
    plot.setLogX(true);
    plot.setLogY(true);
    plot.setYFitLimits(0.001, std::numeric_limits<double>::infinity());
    // Below 1 ms the curve runs on to 50 kA; those points must stretch neither axis.
    plot.AddCurve("k", {20, 100, 900, 50000}, {3600, 0.1, 0.002, 1e-7});
    plot.FitX();
    plot.FitY();
    EXPECT_DOUBLE_EQ(plot.XMin(), 10);
    EXPECT_DOUBLE_EQ(plot.XMax(), 1000);
    EXPECT_DOUBLE_EQ(plot.YMin(), 0.001);
    EXPECT_DOUBLE_EQ(plot.YMax(), 10000);
    // A limit inside a decade cuts the fitted range there.
    plot.setYFitLimits(0.002, 5000);
    plot.FitY();
    EXPECT_DOUBLE_EQ(plot.YMin(), 0.002);
    EXPECT_DOUBLE_EQ(plot.YMax(), 5000);
}
