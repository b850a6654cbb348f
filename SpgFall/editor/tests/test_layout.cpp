// Layout of the control, the palettes' cells, the result palettes' labels and the information panel.
#include "EditorTest.h"

#include "SpgFall/editor/EditorBilder.h"
#include "SpgFall/editor/PressButton.h"

// Below 300 pixels in either direction, PositionierungControls leaves the content box where it
// was; at exactly 300 × 300 it lays it out, right of the 136-pixel palette column and above the
// status bar.
TEST_F(EditorTest, LayoutOnlyFrom300By300Pixels)
{
    for (const QSize& s : {QSize(299, 600), QSize(600, 299)}) {
        const QRect vorher = ctl->InhaltPicBox()->geometry();
        ctl->resize(s);
        ctl->PositionierungControls();
        EXPECT_EQ(ctl->InhaltPicBox()->geometry(), vorher);
    }
    ctl->resize(300, 300);
    ctl->PositionierungControls();
    EXPECT_EQ(ctl->InhaltPicBox()->geometry(), QRect(136, 0, 300 - 136, 300 - kptest::statBar(*ctl)->height()));
}

TEST_F(EditorTest, LayoutPlacesPalettesAndBars)
{
    // The control has its default size of 1000 × 700 here, as the expected widths show.
    const int sb = kptest::statBar(*ctl)->height();
    EXPECT_EQ(kptest::teil(*ctl, "pbMenu")->geometry(), QRect(1, 0, 134, 700 - sb));
    // The upper palettes are stacked with 20-pixel gaps: 0 to 135, 155 to 245, 265 to 355 and 375
    // to 465.
    EXPECT_EQ(kptest::palette(*ctl, "fpbMenu")->geometry(), QRect(0, 0, 130, 135));
    EXPECT_EQ(kptest::palette(*ctl, "fpbZoom")->geometry(), QRect(0, 155, 130, 90));
    EXPECT_EQ(kptest::palette(*ctl, "fpPruefung")->geometry(), QRect(0, 265, 130, 90));
    EXPECT_EQ(kptest::palette(*ctl, "fpBerechnung")->geometry(), QRect(0, 375, 130, 90));
    // The info palette sits at the bottom of the column, and the hidden move palette sits 40
    // pixels above it.
    EXPECT_EQ(kptest::palette(*ctl, "fpbToolTip")->geometry(), QRect(0, 700 - sb - 45, 130, 45));
    EXPECT_EQ(kptest::pbMove(*ctl)->geometry(), QRect(0, 700 - sb - 45 - 90 - 40, 130, 90));
    EXPECT_FALSE(kptest::pbMove(*ctl)->isVisibleTo(ctl));
    EXPECT_EQ(ctl->Zustand().lngSichtBreite, 1000 - 136);
    EXPECT_EQ(ctl->Zustand().lngSichtHoehe, 700 - sb);
    EXPECT_EQ(kptest::leiste(*ctl, "VScroll")->singleStep(), 5);
    EXPECT_EQ(kptest::leiste(*ctl, "VScroll")->pageStep(), 20);
    // The vertical bar sits inside the right edge of the content box, and the horizontal bar sits
    // at the bottom of the visible height.
    EXPECT_EQ(kptest::leiste(*ctl, "VScroll")->x(),
              136 + ctl->InhaltPicBox()->width() - kptest::leiste(*ctl, "VScroll")->width());
    EXPECT_EQ(kptest::leiste(*ctl, "HScroll")->y(),
              ctl->Zustand().lngSichtHoehe - kptest::leiste(*ctl, "HScroll")->height());
    EXPECT_EQ(kptest::statBar(*ctl)->geometry(), QRect(0, 700 - sb, 1000, sb));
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
        {kptest::palette(*ctl, "fpbMenu"), menuZelle::ZweigBearbeiten, 164, QStringLiteral("Zweig bearbeiten")},
        {kptest::palette(*ctl, "fpbMenu"), menuZelle::NetzelementBearbeiten, 141,
         QStringLiteral("Netzelement bearbeiten")},
        {kptest::palette(*ctl, "fpbMenu"), menuZelle::AbgangHinzufuegen, 111, QStringLiteral("Abgang hinzufügen")},
        {kptest::palette(*ctl, "fpbMenu"), menuZelle::TeilnetzLoeschen, 127, QStringLiteral("Teilnetz löschen")},
        {kptest::palette(*ctl, "fpbMenu"), menuZelle::VerbraucherAnschliessen, 128,
         QStringLiteral("Verbraucher anschliessen")},
        {kptest::palette(*ctl, "fpbMenu"), menuZelle::ZweigAnschliessen, 130, QStringLiteral("Zweig anschliessen")},
        {kptest::palette(*ctl, "fpbZoom"), aktionZelle::Spannungseinstellung, 122,
         QStringLiteral("Spannungseinstellung")},
        {kptest::palette(*ctl, "fpbZoom"), aktionZelle::Speichern, 137, QStringLiteral("Speichern")},
        {kptest::palette(*ctl, "fpbZoom"), aktionZelle::Pruefung, 159, QStringLiteral("Prüfung")},
        {kptest::palette(*ctl, "fpbZoom"), aktionZelle::Berechnung, 112, QStringLiteral("Berechnung")},
        {kptest::palette(*ctl, "fpBerechnung"), berechnungZelle::Spannungen, 125,
         QStringLiteral("Spannungen anzeigen")},
        {kptest::palette(*ctl, "fpBerechnung"), berechnungZelle::Stroeme, 126, QStringLiteral("Ströme anzeigen")},
        {kptest::palette(*ctl, "fpBerechnung"), berechnungZelle::Wirkleistungen, 132,
         QStringLiteral("Wirkleistungen anzeigen")},
        {kptest::palette(*ctl, "fpBerechnung"), berechnungZelle::Blindleistungen, 115,
         QStringLiteral("Blindleistungen anzeigen")},
    };
    // Each cell is selected with setCellIndex before its tip and picture are read. The picture is
    // rendered at 40 × 40, and both images are converted to RGB32 so that only pixels are
    // compared; picture 159 has no colour table while the others do.
    for (const Zelle& z : zellen) {
        SCOPED_TRACE(z.tip.toStdString());
        z.b->setCellIndex(z.i);
        EXPECT_EQ(z.b->ToolTipText(), z.tip);
        EXPECT_EQ(z.b->Picture().toImage(QSize(40, 40)).convertToFormat(QImage::Format_RGB32),
                  EditorBilder::BitmapImage(z.bild).convertToFormat(QImage::Format_RGB32));
    }
    // For the info cell only a non-null picture is checked, and the move palette must have four
    // cells.
    kptest::palette(*ctl, "fpbToolTip")->setCellIndex(infoZelle::Infofenster);
    EXPECT_EQ(kptest::palette(*ctl, "fpbToolTip")->ToolTipText(), QStringLiteral("Infofenster ein-/ausblenden"));
    EXPECT_FALSE(kptest::palette(*ctl, "fpbToolTip")->Picture().isNull());
    EXPECT_EQ(kptest::pbMove(*ctl)->button()->CellCount(), 4);
}

TEST_F(EditorTest, ResultPalettesChooseTheLabels)
{
    struct Fall {
        bool pruefung;
        const char* system;
        int zelle;
        int16_t art;
    };
    // The calculation palette gives label types 1 to 4 under status 1, and the check palette gives
    // 5 to 8 under status 2; only the short-circuit cell is also tried in a TT network, where it
    // gives 9.
    for (const Fall& f :
         {Fall{false, "TN", berechnungZelle::Spannungen, 1}, Fall{false, "TN", berechnungZelle::Stroeme, 2},
          Fall{false, "TN", berechnungZelle::Wirkleistungen, 3}, Fall{false, "TN", berechnungZelle::Blindleistungen, 4},
          Fall{true, "TN", pruefungZelle::Spannungsfall, 5}, Fall{true, "TN", pruefungZelle::Strombegrenzung, 6},
          Fall{true, "TN", pruefungZelle::Kurzschlussstrom, 7}, Fall{true, "TT", pruefungZelle::Kurzschlussstrom, 9},
          Fall{true, "TN", pruefungZelle::Abschaltzeit, 8}}) {
        SCOPED_TRACE(::testing::Message() << f.pruefung << f.system << f.zelle);
        netz().setNetzSystem(QString::fromLatin1(f.system));
        netz().setErgebnisStatus(f.pruefung ? 2 : 1);
        ctl->setStatusAktuell(true);
        ctl->ZeigeStatus();
        fpBtn* p = f.pruefung ? kptest::palette(*ctl, "fpPruefung") : kptest::palette(*ctl, "fpBerechnung");
        QTest::mouseClick(p, Qt::LeftButton, {}, p->cellRectPixels(f.zelle).center());
        EXPECT_EQ(zeichner().Labeltyp(), f.art);
        // A second click releases the cell: labels off.
        QTest::mouseClick(p, Qt::LeftButton, {}, p->cellRectPixels(f.zelle).center());
        EXPECT_EQ(zeichner().Labeltyp(), 0);
    }
}

TEST_F(EditorTest, ResultLabelsOnlyWhileResultsAreCurrent)
{
    netz().setErgebnisStatus(1);
    ctl->setStatusAktuell(true);
    ctl->ZeigeStatus();
    QTest::mouseClick(kptest::palette(*ctl, "fpBerechnung"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpBerechnung")->cellRectPixels(berechnungZelle::Stroeme).center());
    ASSERT_EQ(zeichner().Labeltyp(), 2);
    // Another cell while one is pressed: the new kind.
    QTest::mouseClick(kptest::palette(*ctl, "fpBerechnung"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpBerechnung")->cellRectPixels(berechnungZelle::Blindleistungen).center());
    // Clicking another cell while one is pressed switches straight to the new type without a
    // release in between.
    EXPECT_EQ(zeichner().Labeltyp(), 4);
    // Marking the results as not current clears the labels at once.
    ctl->setStatusAktuell(false);
    EXPECT_EQ(zeichner().Labeltyp(), 0);
    // The palette is shown by hand so that the click reaches it; with results not current the
    // click still leaves the labels at 0.
    kptest::palette(*ctl, "fpBerechnung")->show();
    QTest::mouseClick(kptest::palette(*ctl, "fpBerechnung"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpBerechnung")->cellRectPixels(berechnungZelle::Spannungen).center());
    EXPECT_EQ(zeichner().Labeltyp(), 0);
}

TEST_F(EditorTest, InfoPanelButtonShrinksTheVisibleHeightOnly)
{
    const int voll = ctl->Zustand().lngSichtHoehe;
    const QRect box = ctl->InhaltPicBox()->geometry();
    // At 15 twips per pixel, 1770 twips is 118 pixels.
    const int tip = kptest::teil(*ctl, "picToolTip")->height();
    EXPECT_EQ(tip, 118); // 1770 twips
    QTest::mouseClick(kptest::palette(*ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    EXPECT_TRUE(kptest::teil(*ctl, "picToolTip")->isVisibleTo(ctl));
    EXPECT_TRUE(kptest::grid(*ctl, "grdInfo")->isVisibleTo(ctl));
    // Less the panel's height, plus 50 twips (3.33 pixels), rounded; never below the panel's top.
    EXPECT_EQ(ctl->Zustand().lngSichtHoehe, std::min(voll - tip + 3, kptest::teil(*ctl, "picToolTip")->y()));
    // The content box keeps its geometry, because only the visible height used for scrolling
    // shrinks.
    EXPECT_EQ(ctl->InhaltPicBox()->geometry(), box);
    // Opening the panel asks the partner once to fill the cover-sheet data.
    EXPECT_EQ(partner->anzahl(QStringLiteral("FuelleDeckblattDaten")), 1);
    QTest::mouseClick(kptest::palette(*ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    EXPECT_FALSE(kptest::teil(*ctl, "picToolTip")->isVisibleTo(ctl));
    EXPECT_EQ(ctl->Zustand().lngSichtHoehe, voll);
    // The panel was placed by Init, below the palettes' column width.
    EXPECT_EQ(kptest::teil(*ctl, "picToolTip")->x(), kp::tw(134 * 15 + 50));
}

// Zoomed in with the panel shown: the horizontal scroll bar stands above the panel, not under it.
TEST_F(EditorTest, InfoPanelLeavesTheScrollBarVisibleWhenZoomedIn)
{
    // Two branches in a row ending in a consumer: wider than the view at 300 %.
    PlanBau plan = neuerPlan();
    plan.verbraucher(plan.zweig(plan.zweig(2, {2}), {7, 2}));
    QTest::mouseClick(kptest::palette(*ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    ASSERT_TRUE(kptest::teil(*ctl, "picToolTip")->isVisibleTo(ctl));
    ctl->Zoom(300);
    ASSERT_TRUE(kptest::leiste(*ctl, "HScroll")->isVisibleTo(ctl));
    // The bar's bottom must be strictly above the panel's first row, so the two do not overlap.
    EXPECT_LE(kptest::leiste(*ctl, "HScroll")->geometry().bottom(),
              kptest::teil(*ctl, "picToolTip")->geometry().top() - 1);
}

// The panel stands on the status bar: no strip of the plan below it, also zoomed in, after the window grew
// and after a new plan.
TEST_F(EditorTest, InfoPanelStandsOnTheStatusBar)
{
    PlanBau plan = neuerPlan();
    plan.verbraucher(plan.zweig(plan.zweig(2, {2}), {7, 2}));
    QTest::mouseClick(kptest::palette(*ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    ctl->Zoom(300);
    png(&host, QStringLiteral("editor_infofenster_300.png"));
    // The panel's last row must touch the status bar with no gap, and the visible height must end
    // exactly at the panel's top.
    EXPECT_EQ(kptest::teil(*ctl, "picToolTip")->geometry().bottom() + 1, kptest::statBar(*ctl)->y());
    EXPECT_EQ(ctl->Zustand().lngSichtHoehe, kptest::teil(*ctl, "picToolTip")->y());
    // The same two conditions must hold again after the control grows to 800 high and is laid out
    // anew, and again after Init.
    host.resize(1000, 800);
    ctl->resize(1000, 800);
    ctl->PositionierungControls();
    EXPECT_EQ(kptest::teil(*ctl, "picToolTip")->geometry().bottom() + 1, kptest::statBar(*ctl)->y());
    EXPECT_EQ(ctl->Zustand().lngSichtHoehe, kptest::teil(*ctl, "picToolTip")->y());
    ctl->Init();
    EXPECT_EQ(kptest::teil(*ctl, "picToolTip")->geometry().bottom() + 1, kptest::statBar(*ctl)->y());
}

TEST_F(EditorTest, PaletteHandlerErrorsGoToTheErrorComponent)
{
    // A result palette click without a plan is a "no object" error inside a Qt slot.
    netz().setErgebnisStatus(1);
    // ResetControl leaves the control without a plan, so the click's handler fails inside the
    // slot.
    ctl->ResetControl();
    kptest::palette(*ctl, "fpBerechnung")->show();
    QTest::mouseClick(kptest::palette(*ctl, "fpBerechnung"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpBerechnung")->cellRectPixels(berechnungZelle::Spannungen).center());
    ASSERT_EQ(err.fake->reports.size(), 1u);
    // The error is reported under the name of the slot that raised it.
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("ctlNetz.fpBerechnung_Click"));
}
