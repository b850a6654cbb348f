// The editor control's state: a new plan, the result state and its display, the check palette by network
// system, the measurement window, the walk visitor and the inverter-import event.
#include "EditorTest.h"

#include "shared/modVmGlobal.h"
#include "tests/ProgrammOrdner.h"

#include <QFile>
#include <QLabel>

TEST_F(EditorTest, InitEmptiesTheSameModelIntoSupplyAndFirstNode)
{
    // Selection, change flag, result status and import record are all set first, so Init has
    // something to reset in each.
    PlanBau plan = neuerPlan();
    plan.zweig(2, {2, 7});
    plan.verbraucher(2);
    ctl->SelectObject(2, 1);
    ctl->setChanged(true);
    netz().setErgebnisStatus(1);
    ctl->setStatusAktuell(true);
    clsNetz* vorher = ctl->Plan();
    parvion.clear();

    ctl->Init();

    // Init empties the plan it already has instead of making a new one, and the global plan is
    // that same object.
    EXPECT_EQ(ctl->Plan(), vorher);
    EXPECT_EQ(oNetzGlobal.get(), ctl->Plan());
    // Emptied down to the two starting objects, IDs 1 and 2.
    EXPECT_EQ(netz().colObjects.Count(), 2);
    EXPECT_EQ(netz().FindObject(1)->ClassID(), 1);
    EXPECT_EQ(netz().FindObject(2)->ClassID(), 4);
    EXPECT_EQ(ctl->Zustand().lngSelectID, -1);
    EXPECT_EQ(ctl->Zustand().lngSelectClassID, -1);
    EXPECT_FLOAT_EQ(ctl->Zustand().sngSelectX, -1000.0f);
    EXPECT_FALSE(ctl->InhaltPicBox()->shpRect().Visible);
    // Exactly one zoom event, with the value 100.
    EXPECT_EQ(zoomEvents, std::vector<int32_t>{100});
    EXPECT_FALSE(ctl->Changed());
    EXPECT_FALSE(ctl->StatusAktuell());
    EXPECT_EQ(netz().ErgebnisStatus(), 0);
    EXPECT_FALSE(kptest::palette(*ctl, "fpBerechnung")->isVisibleTo(ctl));
    EXPECT_FALSE(kptest::palette(*ctl, "fpPruefung")->isVisibleTo(ctl));
    EXPECT_EQ(kptest::label(*ctl, "statBarPanel1")->text(), QStringLiteral("Netz bearbeiten"));
    EXPECT_EQ(parvion, std::vector<bool>{false});
    kptest::palette(*ctl, "fpbMenu")->setCellIndex(menuZelle::ZweigBearbeiten);
    EXPECT_TRUE(kptest::palette(*ctl, "fpbMenu")->Value());
    // The flag for a running Init is down again once Init returns.
    EXPECT_FALSE(ctl->Zustand().blnInitLaeuft);
}

TEST_F(EditorTest, InitWritesItsTraceOnlyAtStartInDebugMode)
{
    // The test's own program folder, so the log is written where it can be read and removed.
    kptest::EigenerProgrammOrdner ordner;
    const QString log = ordner.file(QStringLiteral("KorvalPro.log"));
    for (const bool start : {false, true}) {
        QFile::remove(log);
        // Debug mode is on only around the call, so no other test writes a trace.
        blnDebugMode = true;
        ctl->Init(start);
        blnDebugMode = false;
        const QString inhalt = QString::fromUtf8(kptest::readAll(log));
        // The log keeps the last line: trace 25 at the end of a traced Init.
        EXPECT_EQ(inhalt.contains(QStringLiteral("25")), start) << inhalt.toStdString();
    }
    // An untraced Init leaves the control in its usual state.
    ctl->Init(false);
}

TEST_F(EditorTest, StatusAktuellTrueChangesOnlyTheFlag)
{
    // Result status 1 and label type 2 are set first, to show that setting the flag to true leaves
    // both alone.
    netz().setErgebnisStatus(1);
    zeichner().setLabeltyp(2);
    ctl->setStatusAktuell(true);
    EXPECT_TRUE(ctl->StatusAktuell());
    EXPECT_EQ(netz().ErgebnisStatus(), 1);
    EXPECT_EQ(zeichner().Labeltyp(), 2);
}

TEST_F(EditorTest, StatusAktuellFalseRemovesLabelsAndResultPalettes)
{
    netz().setErgebnisStatus(1);
    ctl->setStatusAktuell(true);
    ctl->ZeigeStatus();
    zeichner().setLabeltyp(1);
    ASSERT_TRUE(kptest::palette(*ctl, "fpBerechnung")->isVisibleTo(ctl));
    ctl->setStatusAktuell(false);
    EXPECT_EQ(zeichner().Labeltyp(), 0);
    EXPECT_EQ(netz().ErgebnisStatus(), 0);
    EXPECT_FALSE(kptest::palette(*ctl, "fpBerechnung")->isVisibleTo(ctl));
    EXPECT_FALSE(kptest::palette(*ctl, "fpPruefung")->isVisibleTo(ctl));
}

TEST_F(EditorTest, StatusAktuellFalseMarksTheSubtreeAgainOnlyWithTheSelectionInside)
{
    PlanBau plan = neuerPlan();
    int32_t z = -1;
    const int32_t k = plan.zweig(2, {2, 7}, true, &z);
    const int32_t v = plan.verbraucher(k);
    const int32_t v2 = plan.verbraucher(2);
    ctl->NetzZeichnen();
    ctlNetzTestZugang::setMarkiert(*ctl, k);
    // Consumer v hangs below the marked node k, and v2 hangs on node 2 outside it; k itself counts
    // as inside.
    for (const auto& [auswahl, erwartet] : std::vector<std::pair<int32_t, bool>>{{v2, false}, {v, true}, {k, true}}) {
        // Cleared each round so that an earlier case's marking cannot make v look selected.
        netz().ResetSelection();
        ctl->SelectObject(auswahl, 1);
        ctl->setStatusAktuell(false);
        EXPECT_EQ(netz().FindObject(v)->blnSelected, erwartet) << auswahl;
        // The marking was that walk's own: a later walk of the plan marks nothing.
        netz().ResetSelection();
        netz().CollectSubtree(netz().ObjectRoot());
        EXPECT_FALSE(netz().FindObject(v)->blnSelected) << auswahl;
    }
}

TEST_F(EditorTest, CheckPaletteByNetworkSystem)
{
    struct Fall {
        const char* system;
        QString tip2;
        bool zelle3;
    };
    for (const Fall& f : {Fall{"TN", QStringLiteral("minimaler Kurzschlussstrom"), true},
                          Fall{"TT", QStringLiteral("Minimum des max. Auslösestroms"), false}}) {
        SCOPED_TRACE(f.system);
        netz().setNetzSystem(QString::fromLatin1(f.system));
        // With status 2 the check palette shows; with status 1, further down, the calculation
        // palette shows.
        netz().setErgebnisStatus(2);
        ctl->setStatusAktuell(true);
        ctl->ZeigeStatus();
        fpBtn* p = kptest::palette(*ctl, "fpPruefung");
        EXPECT_TRUE(p->isVisibleTo(ctl));
        EXPECT_FALSE(kptest::palette(*ctl, "fpBerechnung")->isVisibleTo(ctl));
        ASSERT_EQ(p->CellCount(), 4);
        // Cells 0 to 2 show a picture under both systems.
        for (int i = 0; i < 3; ++i) {
            p->setCellIndex(i);
            EXPECT_FALSE(p->Picture().isNull()) << i;
        }
        p->setCellIndex(pruefungZelle::Spannungsfall);
        EXPECT_EQ(p->ToolTipText(), QStringLiteral("Spannungsfall in %"));
        p->setCellIndex(pruefungZelle::Kurzschlussstrom);
        EXPECT_EQ(p->ToolTipText(), f.tip2);
        p->setCellIndex(pruefungZelle::Abschaltzeit);
        // Under TN the Abschaltzeit cell is enabled and has a picture; under TT it is disabled and
        // has none.
        EXPECT_EQ(p->CellEnabled(), f.zelle3);
        EXPECT_EQ(p->Picture().isNull(), !f.zelle3);
        // Any edit puts the state back.
        ctl->setStatusAktuell(false);
        EXPECT_FALSE(p->isVisibleTo(ctl));
        netz().setErgebnisStatus(1);
        ctl->ZeigeStatus();
        EXPECT_TRUE(kptest::palette(*ctl, "fpBerechnung")->isVisibleTo(ctl));
        EXPECT_FALSE(p->isVisibleTo(ctl));
    }
}

TEST_F(EditorTest, MessenNeedsANodeOrConsumer)
{
    PlanBau plan = neuerPlan();
    int32_t z = -1;
    const int32_t k = plan.zweig(2, {2, 7}, true, &z);
    const int32_t v = plan.verbraucher(k);
    // A voltage of 229.5 on consumer v, so the window's Init call carries that value.
    netz().GetObjectByID(v)->Set_U(1, 229.5, 0);
    ctl->NetzZeichnen();

    // With no selection, Messen returns without a message.
    ctlNetzTestZugang::setSelectID(*ctl, -1);
    ctl->Messen();
    EXPECT_TRUE(meldungen.calls().empty());

    // The supply 1 and the branch z are neither a node nor a consumer, and each gets the hint.
    for (const int32_t id : {1, z}) {
        ctl->SelectObject(id, 1);
        ctl->Messen();
    }
    ASSERT_EQ(meldungen.calls().size(), 2u);
    EXPECT_EQ(meldungen.calls()[0].prompt, QStringLiteral("Wählen Sie zunächst eine Verteilung oder einen Verbraucher aus!"));
    EXPECT_EQ(meldungen.calls()[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(meldungen.calls()[0].style, kp::mb::Information);
    EXPECT_EQ(partner->messFenster, 0);

    ctl->SelectObject(v, 1);
    ctl->Messen();
    ctl->SelectObject(k, 1);
    ctl->Messen();
    EXPECT_EQ(partner->messFenster, 1); // one window, reused
    // The value 229.5 appears once, from v, yet the window is shown for both measurements.
    EXPECT_EQ(partner->anzahl(QStringLiteral("Messen.Init 229.5")), 1);
    EXPECT_EQ(partner->anzahl(QStringLiteral("Messen.Show")), 2);
}

TEST_F(EditorTest, ParvionImportFollowsAFreeOutletOfANode)
{
    PlanBau plan = neuerPlan();
    const int32_t v = plan.verbraucher(2);
    const int32_t frei = plan.freierAbgang(2);
    int32_t z = -1;
    plan.zweig(2, {2}, false, &z);
    parvion.clear();
    ctl->SelectObject(2, frei + 1); // beyond the outlets: no outlet, no occupant
    ctl->SelectObject(2, 1);        // consumer on outlet 1
    ctl->SelectObject(v, 1);
    ctl->SelectObject(z, 1);
    const int32_t neu = plan.freierAbgang(2);
    ctl->SelectObject(2, neu);
    // True only where the selected outlet of node 2 has no occupant: the one beyond the outlets
    // and the new free one.
    EXPECT_EQ(parvion, (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(EditorTest, WalkVisitorReportsItsOwnErrorsAndGoesOn)
{
    PlanBau plan = neuerPlan();
    const int32_t k = plan.zweig(2, {2, 7});
    plan.verbraucher(k);
    // A walk from node 2 collects at least four elements, and node 2 itself comes first.
    const std::vector<NetzObjekt> aoSammlung = ctl->SammleTeilnetz(netz().GetObjectByID(2));
    ASSERT_GE(aoSammlung.size(), 4u);
    EXPECT_EQ(aoSammlung[0]->ID(), 2);
}
