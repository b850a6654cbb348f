// Saving and loading through the plan tables' functions (stand-ins here): the editor's steps around them,
// the zoom events of a load, and what a failed load leaves in the editor.
#include "EditorTest.h"

namespace {

// A stand-in reader that builds a node with n consumers and reports the plan type.
PlanLadenFn laderMit(int n, bool gewerbe, std::vector<QString>* protokoll = nullptr)
{
    return [=](const kp::ado::ConnectionPtr&, clsNetz& netz, int32_t, const PlanLadeHooks& hooks) {
        if (protokoll)
            protokoll->push_back(QStringLiteral("Zeile"));
        hooks.ZeileGefunden();
        netz.DeleteAll();
        hooks.SetGewerbeVersion(gewerbe);
        if (protokoll)
            protokoll->push_back(QStringLiteral("Gewerbe %1").arg(netz.Gewerbebau()));
        PlanBau plan(netz);
        for (int i = 0; i < n; ++i)
            plan.verbraucher(2, i % 10);
        return true;
    };
}

} // namespace

TEST_F(EditorTest, LadenFitsAndRaisesTheZoomEvents)
{
    struct Fall {
        int verbraucher;
        std::vector<int32_t> events;
    };
    // A node with n consumers is (n + 2) x 60 pixels tall at 100 %. 55 consumers in 678 visible pixels fit
    // at 0.198: one ZoomChange(50). 6 consumers (480 pixels) in 624 visible pixels fit at 1.3: ZoomChange(0).
    for (const Fall& f : {Fall{55, {50}}, Fall{6, {0}}}) {
        setPlanTabellen({{}, laderMit(f.verbraucher, false)});
        if (f.verbraucher == 6) {
            // Canvas of this plan at 1.0: 8 rows of 60 pixels; a visible height of 1.3 x 480.
            ctl->resize(1000, 624 + kptest::statBar(*ctl)->height());
            ctl->PositionierungControls();
        }
        zoomEvents.clear();
        ASSERT_TRUE(ctl->Laden(7));
        EXPECT_EQ(zoomEvents, f.events) << f.verbraucher;
        EXPECT_NEAR(zeichner().ZoomFaktor(), f.verbraucher == 6 ? 1.3 : 0.5, 1e-6);
    }
}

TEST_F(EditorTest, LadenEndsEditableWithThePlanTypeAndNoSelection)
{
    std::vector<QString> protokoll;
    setPlanTabellen({{}, laderMit(3, false, &protokoll)});
    blnGewerbebau = true;
    ctl->SelectObject(2, 1);
    ctlNetzTestZugang::setMarkiert(*ctl, 2);
    ctl->setChanged(true);
    netz().setErgebnisStatus(1);
    ctl->setStatusAktuell(true);
    zeichner().setLabeltyp(1);
    parvion.clear();
    ASSERT_TRUE(ctl->Laden(7));
    EXPECT_EQ(protokoll, (std::vector<QString>{QStringLiteral("Zeile"), QStringLiteral("Gewerbe 0")}));
    EXPECT_FALSE(blnGewerbebau);
    EXPECT_EQ(partner->anzahl(QStringLiteral("SetGewerbeVersion 0")), 1);
    EXPECT_EQ(netz().colObjects.Count(), 5);
    EXPECT_EQ(oNetzGlobal.get(), ctl->Plan());
    EXPECT_EQ(ctl->Zustand().lngEditorModus, 0);
    EXPECT_EQ(ctl->Zustand().lngSelectID, -1);
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, -1);
    EXPECT_FALSE(ctl->Changed());
    EXPECT_FALSE(ctl->StatusAktuell());
    EXPECT_EQ(netz().ErgebnisStatus(), 0);
    EXPECT_TRUE(ctl->PBVisible());
    EXPECT_EQ(kptest::label(*ctl, "statBarPanel1")->text(), QStringLiteral("Netz bearbeiten"));
    EXPECT_EQ(parvion, std::vector<bool>{false});
    // Clicks work after the load.
    klick(mitte(3));
    EXPECT_EQ(ctl->Zustand().lngSelectID, 3);
    blnGewerbebau = true;
}

TEST_F(EditorTest, FailedLadenKeepsThePreviousPlanAndEditing)
{
    PlanBau plan = neuerPlan();
    const int32_t v = plan.verbraucher(2);
    ctl->NetzZeichnen();
    blnGewerbebau = true;
    clsNetz* vorher = ctl->Plan();
    struct Fall {
        const char* name;
        PlanLadenFn laden;
    };
    const std::vector<Fall> faelle{
        {"keine Zeile", [](const kp::ado::ConnectionPtr&, clsNetz&, int32_t, const PlanLadeHooks&) { return false; }},
        {"kein Projekt",
         [](const kp::ado::ConnectionPtr&, clsNetz& n, int32_t, const PlanLadeHooks& h) {
             h.ZeileGefunden();
             n.DeleteAll();
             return false;
         }},
        {"Fehler halbwegs",
         [](const kp::ado::ConnectionPtr&, clsNetz& n, int32_t, const PlanLadeHooks& h) -> bool {
             h.ZeileGefunden();
             n.DeleteAll();
             h.SetGewerbeVersion(false);
             PlanBau p(n);
             p.verbraucher(2);
             kp::raise(kp::err::TypeMismatch);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setPlanTabellen({{}, f.laden});
        EXPECT_FALSE(ctl->Laden(99));
        EXPECT_EQ(ctl->Plan(), vorher);
        EXPECT_EQ(oNetzGlobal.get(), vorher);
        EXPECT_EQ(netz().colObjects.Count(), 3);
        EXPECT_TRUE(netz().FindObject(v));
        EXPECT_TRUE(blnGewerbebau);
        EXPECT_EQ(ctl->Zustand().lngEditorModus, 0);
        EXPECT_EQ(kptest::label(*ctl, "statBarPanel1")->text(), QStringLiteral("Netz bearbeiten"));
        klick(mitte(v));
        EXPECT_EQ(ctl->Zustand().lngSelectID, v);
        ctl->SelectObject(2, 1);
    }
    // The error went to the error component as the load's.
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("ctlNetz.Laden"));
}

TEST_F(EditorTest, ReleasingTheActionPaletteWhileLoadingRunsNoAction)
{
    // A pressed cell of the action palette, as after a check run.
    kptest::palette(*ctl, "fpbZoom")->setCellIndex(aktionZelle::Pruefung);
    kptest::palette(*ctl, "fpbZoom")->setValue(true);
    ASSERT_EQ(ctl->zoomKlicks, 1);
    setPlanTabellen({{}, laderMit(2, true)});
    ASSERT_TRUE(ctl->Laden(1));
    EXPECT_EQ(ctl->zoomKlicks, 1);
    kptest::palette(*ctl, "fpbZoom")->setCellIndex(aktionZelle::Pruefung);
    EXPECT_FALSE(kptest::palette(*ctl, "fpbZoom")->Value());
    // The user's click still runs it.
    QTest::mouseClick(kptest::palette(*ctl, "fpbZoom"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbZoom")->cellRectPixels(aktionZelle::Speichern).center());
    EXPECT_EQ(ctl->zoomKlicks, 2);
}

TEST_F(EditorTest, SpeichernClearsChangedOnlyOnSuccess)
{
    int32_t gespeichert = 0;
    bool gelingt = false;
    setPlanTabellen({[&](const kp::ado::ConnectionPtr&, clsNetz& n, int32_t id) {
                         EXPECT_EQ(&n, ctl->Plan());
                         gespeichert = id;
                         return gelingt;
                     },
                     {}});
    ctl->setChanged(true);
    EXPECT_FALSE(ctl->Speichern(42));
    EXPECT_EQ(gespeichert, 42);
    EXPECT_TRUE(ctl->Changed());
    gelingt = true;
    EXPECT_TRUE(ctl->Speichern(43));
    EXPECT_FALSE(ctl->Changed());
    setPlanTabellen({});
    EXPECT_FALSE(ctl->Speichern(44));
}
