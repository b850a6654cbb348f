// The hidden pan button's steps: 5 pixels times the factor (at most 20), clamped to the canvas.
#include "EditorTest.h"

#include "SpgFall/editor/PressButton.h"

TEST_F(EditorTest, PanStepsAndClamps)
{
    PlanBau plan = neuerPlan();
    for (int i = 0; i < 40; ++i)
        plan.verbraucher(2, i % 10);
    ctl->lngSichtBreite = 100;
    ctl->NetzZeichnen();
    const QSize c = canvas();
    netz().DrawMargin(50, 50);
    struct Fall {
        int zelle;
        double faktor;
        QPoint danach;
    };
    const std::vector<Fall> faelle{
        {0, 1.0, {45, 50}},   {0, 2.4, {35, 50}},  {0, 88.0, {0, 50}},    {2, 6.0, {0, 20}},
        {2, 20.0, {0, 0}},    {3, 2.5, {0, 10}},    {1, 19.6, {100, 10}}, {3, 1e9, {100, 110}},
        {1, 1e9, {c.width() - 100, 110}}, {5, 1.0, {c.width() - 100, 110}},
    };
    for (const Fall& f : faelle) {
        ctl->pbMove_Proceed(int16_t(f.zelle), f.faktor);
        EXPECT_EQ(origin(), f.danach) << f.zelle << " " << f.faktor;
    }
    // Down to the end of the canvas, then no further.
    for (QPoint vorher(-1, -1); origin() != vorher;) {
        vorher = origin();
        ctl->pbMove_Proceed(3, 20);
    }
    EXPECT_EQ(origin().y(), canvas().height() - ctl->lngSichtHoehe);
}

TEST_F(EditorTest, PanWithTheCanvasSmallerThanTheViewDrawsNothing)
{
    const auto n0 = kp::gdi::createdObjectCount();
    ctl->pbMove_Proceed(1, 1);
    ctl->pbMove_Proceed(3, 1);
    EXPECT_EQ(kp::gdi::createdObjectCount(), n0);
    EXPECT_EQ(origin(), QPoint(0, 0));
}

TEST_F(EditorTest, PanButtonDrivesTheView)
{
    PlanBau plan = neuerPlan();
    for (int i = 0; i < 40; ++i)
        plan.verbraucher(2, i % 10);
    ctl->NetzZeichnen();
    ctl->pbMove->setTimerInterval(1);
    ctl->pbMove->show();
    QTest::mousePress(ctl->pbMove->button(), Qt::LeftButton, {}, ctl->pbMove->button()->cellRectPixels(3).center());
    // Conditions with a time limit, not fixed waits: a loaded machine may run the steps late.
    (void)QTest::qWaitFor([&] { return origin().y() > 0; }, 3000);
    QTest::mouseRelease(ctl->pbMove->button(), Qt::LeftButton, {}, ctl->pbMove->button()->cellRectPixels(3).center());
    (void)QTest::qWaitFor([&] { return !ctl->pbMove->laeuft(); }, 3000);
    EXPECT_GT(origin().y(), 0);
    EXPECT_FALSE(ctl->pbMove->laeuft());
}
