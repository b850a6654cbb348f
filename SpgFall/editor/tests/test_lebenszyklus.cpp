// The control's life: its drawing surface, the reset, the drawing box's visibility, the mouse on the plan
// (selection, context menu, hover information) and the marked-subtree test.
#include "EditorTest.h"

#include "platform/gdi/Gdi.h"

TEST_F(EditorTest, SurfaceFailureShowsBothMessagesAndTheControlStaysUsable)
{
    // A zero size makes the next control's temporary drawing surface fail, so the constructor
    // below runs its error path.
    ctlNetz::setTempDcGroesse(0, 0);
    meldungen.clear();
    auto* zweites = new TestNetz(&host);
    // Restored right after construction and before any ASSERT can end the test early, so later
    // controls get a normal surface again.
    ctlNetz::setTempDcGroesse(1600, 1200);
    // Exactly two boxes, in this order: first the exclamation under the editor's title, then the
    // critical one about the temporary surface.
    ASSERT_EQ(meldungen.calls().size(), 2u);
    EXPECT_EQ(meldungen.calls()[0].prompt, QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds kann nicht erstellt werden!"));
    EXPECT_EQ(meldungen.calls()[0].title, QStringLiteral("Netzeditor"));
    EXPECT_EQ(meldungen.calls()[0].style, kp::mb::Exclamation);
    EXPECT_EQ(meldungen.calls()[1].prompt,
              QStringLiteral("Der temporäre Device-Kontext zum Zeichnen des Netzbilds kann nicht angelegt werden!"));
    EXPECT_EQ(meldungen.calls()[1].title, QStringLiteral("Grafik-Fehler"));
    EXPECT_EQ(meldungen.calls()[1].style, kp::mb::Critical);
    EXPECT_FALSE(zweites->hdcTemp());
    // Still usable: a new plan exists; the model reports that it cannot draw.
    zweites->setGeometry(0, 0, 800, 600);
    zweites->PositionierungControls();
    zweites->Init();
    // Even without a surface, Init leaves the two starting objects that a normal Init leaves.
    EXPECT_EQ(zweites->Plan()->colObjects.Count(), 2);
    zweites->SelectObject(2, 1);
    EXPECT_EQ(zweites->Zustand().lngSelectID, 2);
    delete zweites;
    // Init points oNetzGlobal at the calling control's plan; after the second control ran Init and
    // was deleted, the fixture's control takes the global plan back this way.
    ctl->Init();
}

TEST_F(EditorTest, ResetControlReleasesPlanAndSurfaceAndCanRunTwice)
{
    // Live device contexts before the reset; releasing the surface must bring this count down.
    const int dcs = kp::gdi::liveDcCount();
    ctl->SelectObject(2, 1);
    ctl->Messen();
    ASSERT_TRUE(ctl->Zustand().oMessen);
    ctl->ResetControl();
    EXPECT_FALSE(ctl->Plan());
    EXPECT_FALSE(oNetzGlobal);
    EXPECT_FALSE(ctl->Zustand().oMessen);
    EXPECT_FALSE(ctl->hdcTemp());
    EXPECT_LT(kp::gdi::liveDcCount(), dcs);
    // A second reset finds no plan and no surface and must still pass without an error report.
    ctl->ResetControl();
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(EditorTest, ResetControlWithoutAPlanOnlyReleasesTheSurface)
{
    // A control that never ran Init: it has a surface but no plan of its own.
    auto* neu = new TestNetz(&host);
    ASSERT_TRUE(neu->hdcTemp());
    neu->ResetControl();
    EXPECT_FALSE(neu->hdcTemp());
    EXPECT_EQ(oNetzGlobal.get(), ctl->Plan()); // the other control's plan stays the library's
    delete neu;
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(EditorTest, DestructorReleasesEverythingPlanFirst)
{
    const int dcs = kp::gdi::liveDcCount();
    delete ctl;
    ctl = nullptr;
    // The destructor also clears the global plan, which pointed at this control's plan.
    EXPECT_FALSE(oNetzGlobal);
    EXPECT_LT(kp::gdi::liveDcCount(), dcs);
    // A fresh control in the fixture's pointer, so the rest of the fixture still finds one.
    ctl = new TestNetz(&host);
}

TEST_F(EditorTest, PBVisibleIsTheDrawingBoxsVisibility)
{
    ctl->setPBVisible(false);
    EXPECT_FALSE(ctl->PBVisible());
    ctl->setPBVisible(true);
    EXPECT_TRUE(ctl->PBVisible());
}

TEST_F(EditorTest, MouseDownSelectsOnlyInEditingModeAndRightOpensTheMenu)
{
    PlanBau plan = neuerPlan();
    const int32_t v = plan.verbraucher(2);
    ctl->NetzZeichnen();
    ctl->SelectObject(2, 1);
    parvion.clear();

    // In mode 4 a right click neither changes the selection, nor opens a menu, nor sends an import
    // event.
    ctlNetzTestZugang::setEditorModus(*ctl, 4);
    klick(mitte(v), Qt::RightButton);
    EXPECT_EQ(ctl->Zustand().lngSelectID, 2);
    EXPECT_EQ(ctl->kontextMenues, 0);
    EXPECT_TRUE(parvion.empty());

    ctlNetzTestZugang::setEditorModus(*ctl, 0);
    // Right click on empty space: the menu for the node still selected.
    int32_t imMenu = -1;
    // The hook records the selection at the moment the menu opens, because the later left click
    // changes it.
    ctl->beiKontextMenue = [&] { imMenu = ctl->Zustand().lngSelectID; };
    // 5 pixels inside the right edge and 25 above the bottom of the view.
    klick(QPoint(ctl->Zustand().lngSichtBreite - 5, ctl->Zustand().lngSichtHoehe - 25), Qt::RightButton);
    EXPECT_EQ(imMenu, 2);
    klick(mitte(v));
    EXPECT_EQ(ctl->Zustand().lngSelectID, v);
    EXPECT_EQ(ctl->kontextMenues, 1);
    // The two clicks in mode 0 left two import events; the mode 4 click left none.
    EXPECT_EQ(parvion.size(), 2u);
}

TEST_F(EditorTest, MouseHandlerErrorsAreReportedAsCtlNetz)
{
    // The menu hook throws, so the error comes up inside the mouse handler that opened the menu.
    ctl->beiKontextMenue = [] { kp::raise(kp::err::NoObject); };
    klick(mitte(2), Qt::RightButton);
    ASSERT_EQ(err.fake->reports.size(), 1u);
    // The report names the control's mouse-down handler as the place, not the hook that raised.
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("ctlNetz.pbNetz_MouseDown"));
    EXPECT_EQ(err.fake->reports[0].number, kp::err::NoObject);
}

TEST_F(EditorTest, HoverFillsTheGridWithTheElementUnderTheMouse)
{
    PlanBau plan = neuerPlan();
    int32_t z = -1;
    const int32_t k = plan.zweig(2, {7, 2}, true, &z);
    const int32_t v = plan.verbraucher(k);
    ctl->NetzZeichnen();
    ctl->SelectObject(2, 1);

    // Switched off: nothing happens.
    bewege(mitte(v));
    // Hover information is off after Init, so none of the partner's fill methods is called.
    EXPECT_TRUE(partner->aufrufe.filter(QStringLiteral("Fuelle")).isEmpty());

    // Clicking the Infofenster cell of the tooltip palette switches hover information on.
    QTest::mouseClick(kptest::palette(*ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    partner->aufrufe.clear();
    bewege(mitte(v));
    // Cleared first, then filled: object and class of the consumer, ID and position still the selection's.
    ASSERT_EQ(partner->aufrufe.size(), 4);
    EXPECT_EQ(partner->aufrufe[0], QStringLiteral("FuelleNameStatus '' -99"));
    EXPECT_EQ(partner->aufrufe[3], QStringLiteral("FuelleToolTip 2 3 1 %1").arg(v));
    EXPECT_EQ(ctl->Zustand().udtHover.lngID, 2);
    EXPECT_FLOAT_EQ(ctl->Zustand().udtHover.sngX, ctl->Zustand().sngSelectX);

    // A device in a branch: the device, not the branch.
    std::vector<int32_t> geraete;
    // The branch's devices in the order given; with classes 7 and 2, the first one is the class-7
    // device that the tooltip names.
    netz().GetObjectByID(z)->Get_ZweigObjects(geraete);
    partner->aufrufe.clear();
    bewege(mitte(geraete[0]));
    EXPECT_EQ(partner->aufrufe.last(), QStringLiteral("FuelleToolTip 2 7 1 %1").arg(geraete[0]));

    // Empty place: cleared and left empty.
    partner->aufrufe.clear();
    bewege(QPoint(ctl->Zustand().lngSichtBreite - 5, 10));
    // Three calls and no tooltip: the grid is cleared and stays empty.
    EXPECT_EQ(partner->aufrufe.size(), 3);
    EXPECT_EQ(partner->anzahl(QStringLiteral("FuelleToolTip")), 0);
}

TEST_F(EditorTest, FailingHoverOnlyClearsTheGrid)
{
    QTest::mouseClick(kptest::palette(*ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    ctl->ResetControl(); // no plan: the hit test fails
    partner->aufrufe.clear();
    bewege(QPoint(30, 30));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_TRUE(meldungen.calls().empty());
    // Two name/status calls, with no report and no message box: the failure only leaves the grid
    // cleared.
    EXPECT_EQ(partner->anzahl(QStringLiteral("FuelleNameStatus")), 2);
}

TEST_F(EditorTest, SelectionInTheMarkedSubtree)
{
    PlanBau plan = neuerPlan();
    int32_t z = -1;
    const int32_t k = plan.zweig(2, {7, 2}, true, &z);
    const int32_t v = plan.verbraucher(k);
    const int32_t draussen = plan.verbraucher(2);
    ctl->NetzZeichnen();
    struct Fall {
        int32_t markiert;
        int32_t auswahl;
        bool erwartet;
    };
    // Cases as (marked, selected, expected). -1 marks nothing. Node k counts for itself and for
    // the consumer below it. Marking the branch z also covers that consumer. A consumer on node 2
    // and the supply 1 lie outside k's subtree.
    for (const Fall& f : {Fall{-1, v, false}, Fall{k, draussen, false}, Fall{k, k, true}, Fall{k, v, true},
                          Fall{z, v, true}, Fall{k, 1, false}}) {
        ctlNetzTestZugang::setMarkiert(*ctl, f.markiert);
        ctl->SelectObject(f.auswahl, 1);
        EXPECT_EQ(ctl->IstImMarkiertenTeilnetz(), f.erwartet) << f.markiert << " " << f.auswahl;
    }
}
