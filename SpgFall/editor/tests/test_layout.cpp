// Layout of the control, the palettes' cells, the result palettes' labels and the information panel.
#include "EditorTest.h"

#include "SpgFall/editor/EditorBilder.h"
#include "SpgFall/editor/PressButton.h"

TEST_F(EditorTest, LayoutOnlyFrom300By300Pixels)
{
    for (const QSize& s : {QSize(299, 600), QSize(600, 299)}) {
        const QRect vorher = ctl->pbNetz->geometry();
        ctl->resize(s);
        ctl->PositionierungControls();
        EXPECT_EQ(ctl->pbNetz->geometry(), vorher);
    }
    ctl->resize(300, 300);
    ctl->PositionierungControls();
    EXPECT_EQ(ctl->pbNetz->geometry(), QRect(136, 0, 300 - 136, 300 - ctl->statBar->height()));
}

TEST_F(EditorTest, LayoutPlacesPalettesAndBars)
{
    const int sb = ctl->statBar->height();
    EXPECT_EQ(ctl->pbMenu->geometry(), QRect(1, 0, 134, 700 - sb));
    EXPECT_EQ(ctl->fpbMenu->geometry(), QRect(0, 0, 130, 135));
    EXPECT_EQ(ctl->fpbZoom->geometry(), QRect(0, 155, 130, 90));
    EXPECT_EQ(ctl->fpPruefung->geometry(), QRect(0, 265, 130, 90));
    EXPECT_EQ(ctl->fpBerechnung->geometry(), QRect(0, 375, 130, 90));
    EXPECT_EQ(ctl->fpbToolTip->geometry(), QRect(0, 700 - sb - 45, 130, 45));
    EXPECT_EQ(ctl->pbMove->geometry(), QRect(0, 700 - sb - 45 - 90 - 40, 130, 90));
    EXPECT_FALSE(ctl->pbMove->isVisibleTo(ctl));
    EXPECT_EQ(ctl->lngSichtBreite, 1000 - 136);
    EXPECT_EQ(ctl->lngSichtHoehe, 700 - sb);
    EXPECT_EQ(ctl->VScroll->singleStep(), 5);
    EXPECT_EQ(ctl->VScroll->pageStep(), 20);
    EXPECT_EQ(ctl->VScroll->x(), 136 + ctl->pbNetz->width() - ctl->VScroll->width());
    EXPECT_EQ(ctl->HScroll->y(), ctl->lngSichtHoehe - ctl->HScroll->height());
    EXPECT_EQ(ctl->statBar->geometry(), QRect(0, 700 - sb, 1000, sb));
}

TEST_F(EditorTest, PaletteCellsCarryTheirPicturesAndTips)
{
    struct Zelle {
        fpBtn* b;
        int i;
        int bild;
        QString tip;
    };
    const std::vector<Zelle> zellen{
        {ctl->fpbMenu, 0, 164, QStringLiteral("Zweig bearbeiten")},
        {ctl->fpbMenu, 1, 141, QStringLiteral("Netzelement bearbeiten")},
        {ctl->fpbMenu, 2, 111, QStringLiteral("Abgang hinzufügen")},
        {ctl->fpbMenu, 3, 127, QStringLiteral("Teilnetz löschen")},
        {ctl->fpbMenu, 4, 128, QStringLiteral("Verbraucher anschliessen")},
        {ctl->fpbMenu, 5, 130, QStringLiteral("Zweig anschliessen")},
        {ctl->fpbZoom, 0, 122, QStringLiteral("Spannungseinstellung")},
        {ctl->fpbZoom, 1, 137, QStringLiteral("Speichern")},
        {ctl->fpbZoom, 2, 159, QStringLiteral("Prüfung")},
        {ctl->fpbZoom, 3, 112, QStringLiteral("Berechnung")},
        {ctl->fpBerechnung, 0, 125, QStringLiteral("Spannungen anzeigen")},
        {ctl->fpBerechnung, 1, 126, QStringLiteral("Ströme anzeigen")},
        {ctl->fpBerechnung, 2, 132, QStringLiteral("Wirkleistungen anzeigen")},
        {ctl->fpBerechnung, 3, 115, QStringLiteral("Blindleistungen anzeigen")},
    };
    for (const Zelle& z : zellen) {
        SCOPED_TRACE(z.tip.toStdString());
        z.b->setCellIndex(z.i);
        EXPECT_EQ(z.b->ToolTipText(), z.tip);
        EXPECT_EQ(z.b->Picture().toImage(QSize(40, 40)).convertToFormat(QImage::Format_RGB32),
                  EditorBilder::BitmapImage(z.bild).convertToFormat(QImage::Format_RGB32));
    }
    ctl->fpbToolTip->setCellIndex(0);
    EXPECT_EQ(ctl->fpbToolTip->ToolTipText(), QStringLiteral("Infofenster ein-/ausblenden"));
    EXPECT_FALSE(ctl->fpbToolTip->Picture().isNull());
    EXPECT_EQ(ctl->pbMove->button()->CellCount(), 4);
}

TEST_F(EditorTest, ResultPalettesChooseTheLabels)
{
    struct Fall {
        bool pruefung;
        const char* system;
        int zelle;
        int16_t art;
    };
    for (const Fall& f : {Fall{false, "TN", 0, 1}, Fall{false, "TN", 1, 2}, Fall{false, "TN", 2, 3},
                          Fall{false, "TN", 3, 4}, Fall{true, "TN", 0, 5}, Fall{true, "TN", 1, 6},
                          Fall{true, "TN", 2, 7}, Fall{true, "TT", 2, 9}, Fall{true, "TN", 3, 8}}) {
        SCOPED_TRACE(::testing::Message() << f.pruefung << f.system << f.zelle);
        netz().setNetzSystem(QString::fromLatin1(f.system));
        netz().setErgebnisStatus(f.pruefung ? 2 : 1);
        ctl->setStatusAktuell(true);
        ctl->ZeigeStatus();
        fpBtn* p = f.pruefung ? ctl->fpPruefung : ctl->fpBerechnung;
        QTest::mouseClick(p, Qt::LeftButton, {}, p->cellRectPixels(f.zelle).center());
        EXPECT_EQ(netz().Labeltyp(), f.art);
        // A second click releases the cell: labels off.
        QTest::mouseClick(p, Qt::LeftButton, {}, p->cellRectPixels(f.zelle).center());
        EXPECT_EQ(netz().Labeltyp(), 0);
    }
}

TEST_F(EditorTest, ResultLabelsOnlyWhileResultsAreCurrent)
{
    netz().setErgebnisStatus(1);
    ctl->setStatusAktuell(true);
    ctl->ZeigeStatus();
    QTest::mouseClick(ctl->fpBerechnung, Qt::LeftButton, {}, ctl->fpBerechnung->cellRectPixels(1).center());
    ASSERT_EQ(netz().Labeltyp(), 2);
    // Another cell while one is pressed: the new kind.
    QTest::mouseClick(ctl->fpBerechnung, Qt::LeftButton, {}, ctl->fpBerechnung->cellRectPixels(3).center());
    EXPECT_EQ(netz().Labeltyp(), 4);
    ctl->setStatusAktuell(false);
    EXPECT_EQ(netz().Labeltyp(), 0);
    ctl->fpBerechnung->show();
    QTest::mouseClick(ctl->fpBerechnung, Qt::LeftButton, {}, ctl->fpBerechnung->cellRectPixels(0).center());
    EXPECT_EQ(netz().Labeltyp(), 0);
}

TEST_F(EditorTest, InfoPanelButtonShrinksTheVisibleHeightOnly)
{
    const int voll = ctl->lngSichtHoehe;
    const QRect box = ctl->pbNetz->geometry();
    const int tip = ctl->picToolTip->height();
    EXPECT_EQ(tip, 118); // 1770 twips
    QTest::mouseClick(ctl->fpbToolTip, Qt::LeftButton, {}, ctl->fpbToolTip->cellRectPixels(0).center());
    EXPECT_TRUE(ctl->picToolTip->isVisibleTo(ctl));
    EXPECT_TRUE(ctl->grdInfo->isVisibleTo(ctl));
    // Less the panel's height, plus 50 twips (3.33 pixels), rounded; never below the panel's top.
    EXPECT_EQ(ctl->lngSichtHoehe, std::min(voll - tip + 3, ctl->picToolTip->y()));
    EXPECT_EQ(ctl->pbNetz->geometry(), box);
    EXPECT_EQ(partner->anzahl(QStringLiteral("FuelleDeckblattDaten")), 1);
    QTest::mouseClick(ctl->fpbToolTip, Qt::LeftButton, {}, ctl->fpbToolTip->cellRectPixels(0).center());
    EXPECT_FALSE(ctl->picToolTip->isVisibleTo(ctl));
    EXPECT_EQ(ctl->lngSichtHoehe, voll);
    // The panel was placed by Init, below the palettes' column width.
    EXPECT_EQ(ctl->picToolTip->x(), kp::tw(134 * 15 + 50));
}

// Zoomed in with the panel shown: the horizontal scroll bar stands above the panel, not under it.
TEST_F(EditorTest, InfoPanelLeavesTheScrollBarVisibleWhenZoomedIn)
{
    // Two branches in a row ending in a consumer: wider than the view at 300 %.
    PlanBau plan = neuerPlan();
    plan.verbraucher(plan.zweig(plan.zweig(2, {2}), {7, 2}));
    QTest::mouseClick(ctl->fpbToolTip, Qt::LeftButton, {}, ctl->fpbToolTip->cellRectPixels(0).center());
    ASSERT_TRUE(ctl->picToolTip->isVisibleTo(ctl));
    ctl->Zoom(300);
    ASSERT_TRUE(ctl->HScroll->isVisibleTo(ctl));
    EXPECT_LE(ctl->HScroll->geometry().bottom(), ctl->picToolTip->geometry().top() - 1);
}

// The panel stands on the status bar: no strip of the plan below it, also zoomed in, after the window grew
// and after a new plan.
TEST_F(EditorTest, InfoPanelStandsOnTheStatusBar)
{
    PlanBau plan = neuerPlan();
    plan.verbraucher(plan.zweig(plan.zweig(2, {2}), {7, 2}));
    QTest::mouseClick(ctl->fpbToolTip, Qt::LeftButton, {}, ctl->fpbToolTip->cellRectPixels(0).center());
    ctl->Zoom(300);
    png(&host, QStringLiteral("editor_infofenster_300.png"));
    EXPECT_EQ(ctl->picToolTip->geometry().bottom() + 1, ctl->statBar->y());
    EXPECT_EQ(ctl->lngSichtHoehe, ctl->picToolTip->y());
    host.resize(1000, 800);
    ctl->resize(1000, 800);
    ctl->PositionierungControls();
    EXPECT_EQ(ctl->picToolTip->geometry().bottom() + 1, ctl->statBar->y());
    EXPECT_EQ(ctl->lngSichtHoehe, ctl->picToolTip->y());
    ctl->Init();
    EXPECT_EQ(ctl->picToolTip->geometry().bottom() + 1, ctl->statBar->y());
}

TEST_F(EditorTest, PaletteHandlerErrorsGoToTheErrorComponent)
{
    // A result palette click without a plan is a "no object" error inside a Qt slot.
    netz().setErgebnisStatus(1);
    ctl->ResetControl();
    ctl->fpBerechnung->show();
    QTest::mouseClick(ctl->fpBerechnung, Qt::LeftButton, {}, ctl->fpBerechnung->cellRectPixels(0).center());
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("ctlNetz.fpBerechnung_Click"));
}
