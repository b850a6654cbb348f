// The hidden pan button's steps: 5 pixels times the factor (at most 20), clamped to the canvas.
#include "EditorTest.h"

#include "SpgFall/editor/PressButton.h"

TEST_F(EditorTest, PanStepsAndClamps)
{
    PlanBau plan = neuerPlan();
    // Forty consumers make the canvas wider and taller than the view, so every direction has room
    // to move.
    for (int i = 0; i < 40; ++i)
        plan.verbraucher(2, i % 10);
    // A view only 100 pixels wide leaves room for horizontal panning.
    ctlNetzTestZugang::setSichtBreite(*ctl, 100);
    ctl->NetzZeichnen();
    const QSize c = canvas();
    // Sets the origin to (50, 50), the point the first case steps from.
    zeichner().DrawMargin(netz(), 50, 50);
    struct Fall {
        int zelle;
        double faktor;
        QPoint danach;
    };
    // Each step is 5 pixels times the factor rounded to a whole number and capped at 20. So 2.4
    // gives 10 pixels, 2.5 gives 10, 19.6 gives 100, and 88 and 1e9 give 100. The origin then
    // clamps to 0 and to the canvas size minus the view, and cell 5 moves nothing.
    const std::vector<Fall> faelle{
        {verschieben::Links, 1.0, {45, 50}},
        {verschieben::Links, 2.4, {35, 50}},
        {verschieben::Links, 88.0, {0, 50}},
        {verschieben::Hoch, 6.0, {0, 20}},
        {verschieben::Hoch, 20.0, {0, 0}},
        {verschieben::Runter, 2.5, {0, 10}},
        {verschieben::Rechts, 19.6, {100, 10}},
        {verschieben::Runter, 1e9, {100, 110}},
        {verschieben::Rechts, 1e9, {c.width() - 100, 110}},
        {5, 1.0, {c.width() - 100, 110}},
    };
    for (const Fall& f : faelle) {
        ctl->pbMove_Proceed(int16_t(f.zelle), f.faktor);
        EXPECT_EQ(origin(), f.danach) << f.zelle << " " << f.faktor;
    }
    // Down to the end of the canvas, then no further.
    for (QPoint vorher(-1, -1); origin() != vorher;) {
        vorher = origin();
        ctl->pbMove_Proceed(verschieben::Runter, 20);
    }
    EXPECT_EQ(origin().y(), canvas().height() - ctl->Zustand().lngSichtHoehe);
}

TEST_F(EditorTest, PanWithTheCanvasSmallerThanTheViewDrawsNothing)
{
    const auto n0 = kp::gdi::createdObjectCount();
    ctl->pbMove_Proceed(verschieben::Rechts, 1);
    ctl->pbMove_Proceed(verschieben::Runter, 1);
    // No new GDI objects: with nothing to scroll, the step draws nothing.
    EXPECT_EQ(kp::gdi::createdObjectCount(), n0);
    EXPECT_EQ(origin(), QPoint(0, 0));
}

TEST_F(EditorTest, PanButtonDrivesTheView)
{
    PlanBau plan = neuerPlan();
    for (int i = 0; i < 40; ++i)
        plan.verbraucher(2, i % 10);
    ctl->NetzZeichnen();
    // A 1 ms repeat, so holding the button steps without long waits.
    kptest::pbMove(*ctl)->setTimerInterval(1);
    kptest::pbMove(*ctl)->show();
    QTest::mousePress(kptest::pbMove(*ctl)->button(), Qt::LeftButton, {},
                      kptest::pbMove(*ctl)->button()->cellRectPixels(verschieben::Runter).center());
    // Conditions with a time limit, not fixed waits: a loaded machine may run the steps late.
    (void)QTest::qWaitFor([&] { return origin().y() > 0; }, 3000);
    QTest::mouseRelease(kptest::pbMove(*ctl)->button(), Qt::LeftButton, {},
                        kptest::pbMove(*ctl)->button()->cellRectPixels(verschieben::Runter).center());
    (void)QTest::qWaitFor([&] { return !kptest::pbMove(*ctl)->laeuft(); }, 3000);
    EXPECT_GT(origin().y(), 0);
    EXPECT_FALSE(kptest::pbMove(*ctl)->laeuft());
}
