// The plan view: the scroll bars' reach and visibility, zooming and fitting, the selection by a caller and
// by a click, and the selection frame over the picture.
#include "EditorTest.h"

#include <QImage>

namespace {

// A node with n consumers below the supply: one row per consumer.
void langerPlan(PlanBau& plan, int n)
{
    for (int i = 0; i < n; ++i)
        plan.verbraucher(2, i % 10);
}

} // namespace

TEST_F(EditorTest, VerticalBarOnlyWhenMoreThan15PixelsAreHidden)
{
    PlanBau plan = neuerPlan();
    langerPlan(plan, 12);
    ctl->NetzZeichnen();
    const int H = canvas().height();
    // The visible height is set so that the canvas is 15 or 16 pixels taller.
    for (const int mehr : {15, 16}) {
        SCOPED_TRACE(mehr);
        ctlNetzTestZugang::setSichtHoehe(*ctl, H - mehr);
        ctl->NetzZeichnen();
        EXPECT_EQ(kptest::leiste(*ctl, "VScroll")->isVisibleTo(ctl), mehr == 16);
        if (mehr == 16) {
            EXPECT_EQ(kptest::leiste(*ctl, "VScroll")->maximum(), kptest::leiste(*ctl, "HScroll")->height() + 16);
        }
    }
}

TEST_F(EditorTest, PlanTallerThan32767PixelsScrollsToItsEnd)
{
    PlanBau plan = neuerPlan();
    langerPlan(plan, 600);
    ctl->NetzZeichnen();
    const int H = canvas().height();
    ASSERT_GT(H - ctl->Zustand().lngSichtHoehe, 32767);
    EXPECT_EQ(kptest::leiste(*ctl, "VScroll")->maximum(),
              kptest::leiste(*ctl, "HScroll")->height() + H - ctl->Zustand().lngSichtHoehe);
    kptest::leiste(*ctl, "VScroll")->setValue(kptest::leiste(*ctl, "VScroll")->maximum());
    EXPECT_EQ(origin().y(), kptest::leiste(*ctl, "VScroll")->maximum());
    // The last consumer is on screen now.
    const int32_t letzter = netz().colObjects.Count();
    const QPoint p = mitte(letzter);
    EXPECT_GE(p.y(), 0);
    EXPECT_LT(p.y(), ctl->Zustand().lngSichtHoehe);
}

TEST_F(EditorTest, BarDisappearingSetsTheOriginForTheNextDrawing)
{
    PlanBau plan = neuerPlan();
    langerPlan(plan, 30);
    ctl->NetzZeichnen();
    ASSERT_TRUE(kptest::leiste(*ctl, "VScroll")->isVisibleTo(ctl));
    kptest::leiste(*ctl, "VScroll")->setValue(200);
    ASSERT_EQ(origin(), QPoint(0, 200));
    // Everything fits: both bars go, the origin returns to 0, 0.
    ctlNetzTestZugang::setSichtHoehe(*ctl, 100000);
    ctl->NetzZeichnen();
    EXPECT_FALSE(kptest::leiste(*ctl, "VScroll")->isVisibleTo(ctl));
    EXPECT_EQ(origin(), QPoint(0, 0));
}

TEST_F(EditorTest, HorizontalBarDisappearingWhileTheVerticalStays)
{
    PlanBau plan = neuerPlan();
    langerPlan(plan, 30);
    ctlNetzTestZugang::setSichtBreite(*ctl, 200); // the plan is 300 pixels wide
    ctl->NetzZeichnen();
    ASSERT_TRUE(kptest::leiste(*ctl, "HScroll")->isVisibleTo(ctl));
    ASSERT_TRUE(kptest::leiste(*ctl, "VScroll")->isVisibleTo(ctl));
    kptest::leiste(*ctl, "VScroll")->setValue(120);
    kptest::leiste(*ctl, "HScroll")->setValue(50);
    ASSERT_EQ(origin(), QPoint(50, 120));
    ctlNetzTestZugang::setSichtBreite(*ctl, 864);
    ctl->NetzZeichnen();
    EXPECT_FALSE(kptest::leiste(*ctl, "HScroll")->isVisibleTo(ctl));
    EXPECT_TRUE(kptest::leiste(*ctl, "VScroll")->isVisibleTo(ctl));
    EXPECT_EQ(origin(), QPoint(0, 120));
}

TEST_F(EditorTest, ZoomResetsTheOriginOnlyThroughAMovedBar)
{
    PlanBau plan = neuerPlan();
    langerPlan(plan, 30);
    ctl->NetzZeichnen();
    zeichner().DrawMargin(netz(), 7, 9);
    ctl->Zoom(100);
    EXPECT_EQ(origin(), QPoint(7, 9)); // both bars at 0: no change handler
    kptest::leiste(*ctl, "VScroll")->setValue(40);
    ctl->Zoom(100);
    EXPECT_EQ(origin(), QPoint(0, 0));
    EXPECT_EQ(kptest::leiste(*ctl, "VScroll")->value(), 0);
}

TEST_F(EditorTest, ZoomVollbildClampsAndKeepsAnAlmostFittingFactor)
{
    // Small plan in a large box: fits at about 5 -> 300 %.
    zoomEvents.clear();
    EXPECT_FLOAT_EQ(ctl->ZoomVollbild(), 3.0f);
    EXPECT_EQ(zoomEvents, std::vector<int32_t>{300});
    EXPECT_FLOAT_EQ(zeichner().ZoomFaktor(), 3.0f);

    // A plan of 60 rows fits at about 0.3 -> 50 %.
    PlanBau plan = neuerPlan();
    langerPlan(plan, 60);
    ctl->Zoom(100);
    zoomEvents.clear();
    EXPECT_FLOAT_EQ(ctl->ZoomVollbild(), 0.5f);
    EXPECT_EQ(zoomEvents, std::vector<int32_t>{50});
    EXPECT_FLOAT_EQ(zeichner().ZoomFaktor(), 0.5f);

    // A plan that almost fits at 1.0 stays at exactly 1.0, centred, no event.
    ctl->Zoom(100);
    ctlNetzTestZugang::setSichtHoehe(*ctl, canvas().height() + 5);
    ctlNetzTestZugang::setSichtBreite(*ctl, 5000);
    zoomEvents.clear();
    EXPECT_FLOAT_EQ(ctl->ZoomVollbild(), 1.0f);
    EXPECT_EQ(zeichner().ZoomFaktor(), 1.0f);
    EXPECT_TRUE(zoomEvents.empty());
}

TEST_F(EditorTest, ClickSelectsNodeOutletAndDeviceSelectsItsBranch)
{
    PlanBau plan = neuerPlan();
    int32_t z = -1;
    const int32_t k = plan.zweig(2, {7, 2, 10}, true, &z);
    const int32_t v = plan.verbraucher(k);
    ctl->NetzZeichnen();
    std::vector<int32_t> geraete;
    netz().GetObjectByID(z)->Get_ZweigObjects(geraete);

    struct Fall {
        int32_t element;
        int32_t zusatz;
        int32_t id;
        int32_t klasse;
        int32_t zusatzDanach;
    };
    for (const Fall& f : {Fall{v, 1, v, 3, -99}, Fall{geraete[1], 1, z, 9, 2}, Fall{geraete[2], 1, z, 9, 3},
                          Fall{2, 1, 2, 4, 1}}) {
        SCOPED_TRACE(f.element);
        const QPoint p = mitte(f.element, f.zusatz);
        klick(p);
        EXPECT_EQ(ctl->Zustand().lngSelectID, f.id);
        EXPECT_EQ(ctl->Zustand().lngSelectClassID, f.klasse);
        if (f.zusatzDanach != -99) {
            EXPECT_EQ(ctl->Zustand().lngZusatz, f.zusatzDanach);
        }
        // The frame lies on the clicked cell, 3 pixels over each side.
        const QRect r = ctl->InhaltPicBox()->shpRect().geometrie;
        EXPECT_TRUE(ctl->InhaltPicBox()->shpRect().Visible);
        EXPECT_TRUE(r.contains(p));
        EXPECT_EQ(r.width(), netz().RectL() + 6);
    }
}

TEST_F(EditorTest, ClickOnEmptyCanvasKeepsSelectionAndFrame)
{
    PlanBau plan = neuerPlan();
    plan.verbraucher(2);
    ctl->NetzZeichnen();
    ctl->SelectObject(2, 1);
    const QRect vorher = ctl->InhaltPicBox()->shpRect().geometrie;
    klick(QPoint(ctl->Zustand().lngSichtBreite - 5, ctl->Zustand().lngSichtHoehe - 25));
    EXPECT_EQ(ctl->Zustand().lngSelectID, 2);
    EXPECT_EQ(ctl->InhaltPicBox()->shpRect().geometrie, vorher);
    EXPECT_TRUE(ctl->InhaltPicBox()->shpRect().Visible);
}

TEST_F(EditorTest, SelectObjectMinusOneHidesTheFrameButKeepsTheSelection)
{
    ctl->SelectObject(2, 1);
    ctl->SelectObject(-1, 5);
    int32_t id = 0, zusatz = 0;
    ctl->GetSelectObject(id, zusatz);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(zusatz, 1);
    EXPECT_FALSE(ctl->InhaltPicBox()->shpRect().Visible);
}

TEST_F(EditorTest, SelectionFrameInvertsThePictureWithoutRedrawingThePlan)
{
    PlanBau plan = neuerPlan();
    plan.verbraucher(2);
    ctl->NetzZeichnen();
    const QImage ohne = ctl->InhaltPicBox()->grab().toImage();
    const auto gezeichnet = kp::gdi::createdObjectCount();
    ctl->SelectObject(2, 1);
    EXPECT_EQ(kp::gdi::createdObjectCount(), gezeichnet); // no plan drawing for a selection
    const QImage mit = ctl->InhaltPicBox()->grab().toImage();
    const QRect r = ctl->InhaltPicBox()->shpRect().geometrie;
    // A white pixel inside becomes the fill colour, the frame's edge becomes the border colour.
    const QPoint innen = r.topLeft() + QPoint(4, 4);
    ASSERT_EQ(ohne.pixelColor(innen), QColor(Qt::white));
    EXPECT_EQ(mit.pixelColor(innen), QColor(255, 255, 192));
    EXPECT_EQ(mit.pixelColor(r.topLeft()), QColor(192, 192, 0));
    // A black line pixel stays dark (not white): the symbol stays readable.
    int dunkel = 0;
    for (int y = r.top() + 3; y < r.bottom() - 2; ++y)
        for (int x = r.left() + 3; x < r.right() - 2; ++x)
            if (qGray(ohne.pixel(x, y)) < 60)
                dunkel += qGray(mit.pixel(x, y)) < 100 ? 1 : -1000;
    EXPECT_GT(dunkel, 0);
    // Outside the frame nothing changed.
    EXPECT_EQ(ohne.copy(0, r.bottom() + 5, ohne.width(), 40), mit.copy(0, r.bottom() + 5, mit.width(), 40));
}

TEST_F(EditorTest, NetzZeichnenIsNotReentrant)
{
    PlanBau plan = neuerPlan();
    std::vector<int32_t> ids;
    for (int i = 0; i < 30; ++i)
        ids.push_back(plan.verbraucher(2, i % 10));
    ctl->NetzZeichnen();
    kptest::leiste(*ctl, "VScroll")->setValue(kptest::leiste(*ctl, "VScroll")->maximum());
    // The plan shrinks: the drawing lowers the bar's maximum, which moves its value and runs the bar's
    // handler inside the drawing; that nested drawing does nothing.
    for (size_t i = 10; i < ids.size(); ++i)
        netz().DelObject(ids[i]);
    auto n0 = kp::gdi::createdObjectCount();
    ctl->NetzZeichnen();
    const auto mitBalken = kp::gdi::createdObjectCount() - n0;
    EXPECT_EQ(origin().y(), kptest::leiste(*ctl, "VScroll")->value());
    n0 = kp::gdi::createdObjectCount();
    ctl->NetzZeichnen();
    EXPECT_EQ(kp::gdi::createdObjectCount() - n0, mitBalken);
}
