// Layout of the editor control: the palette column with its palettes, the drawing box and its scroll
// bars, the information-panel button and the hidden pan button; the result palettes' label choice and
// the information-panel button.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/editor/EditorBilder.h"
#include "SpgFall/editor/PalettenZellen.h"
#include "SpgFall/editor/PressButton.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/FpBtn.h"
#include "platform/controls/Grid.h"
#include "platform/core/VbNum.h"
#include "shared/modFPButton.h"
#include "shared/modVmGlobal.h"

#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>
#include <array>

using kp::gdi::kTwipsPerPixel;

namespace {

// One cell of a palette: bild is the number handed to EditorBilder::Bitmap for the cell's picture,
// and tip is the UTF-8 tooltip text.
struct Zelle {
    int bild;
    const char* tip;
};

// Pictures and tips, cells row by row from the top left.
constexpr std::array<Zelle, 6> kMenu{{{164, "Zweig bearbeiten"},
                                     {141, "Netzelement bearbeiten"},
                                     {111, "Abgang hinzufügen"},
                                     {127, "Teilnetz löschen"},
                                     {128, "Verbraucher anschliessen"},
                                     {130, "Zweig anschliessen"}}};
// Entry i is written to cell i of fpbZoom by belege.
constexpr std::array<Zelle, 4> kZoom{{{122, "Spannungseinstellung"}, {137, "Speichern"}, {159, "Prüfung"}, {112, "Berechnung"}}};
// These cells are in the same order as kLabelBerechnung, so the picture on cell i matches the
// label kind that ResultPaletteClick picks for cell i.
constexpr std::array<Zelle, 4> kBerechnung{{{125, "Spannungen anzeigen"},
                                           {126, "Ströme anzeigen"},
                                           {132, "Wirkleistungen anzeigen"},
                                           {115, "Blindleistungen anzeigen"}}};

// Label kinds of the result palettes' cells; cell 2 of the check palette is LabelAusloesestrom on a TT network.
constexpr std::array<int16_t, 4> kLabelBerechnung{Planzeichner::LabelSpannung, Planzeichner::LabelStrom,
                                                  Planzeichner::LabelLeistungP, Planzeichner::LabelLeistungQ};
// ResultPaletteClick indexes this array by the clicked cell of fpPruefung, for cells 0 to 3.
constexpr std::array<int16_t, 4> kLabelPruefung{Planzeichner::LabelSpannungsfall, Planzeichner::LabelStrombegrenzung,
                                                Planzeichner::LabelKurzschlussstrom, Planzeichner::LabelAbschaltzeit};

// The picture and tooltip setters act on the cell chosen by setCellIndex, so each pass selects
// cell i first. The palette is left with cell N-1 as its current cell.
template <size_t N>
void belege(fpBtn* b, const std::array<Zelle, N>& zellen)
{
    for (size_t i = 0; i < N; ++i) {
        b->setCellIndex(int(i));
        b->setPicture(EditorBilder::Bitmap(zellen[i].bild));
        b->setToolTipText(QString::fromUtf8(zellen[i].tip));
    }
}

// Divides by kTwipsPerPixel and rounds with kp::Round. A value worth 10.6 pixels gives 11. Whole
// multiples of kTwipsPerPixel come back exactly, so width() - L taken to twips and back is
// unchanged.
int32_t rundePixel(double twips)
{
    return int32_t(kp::Round(twips / kTwipsPerPixel));
}

} // namespace

// Below 300 pixels in either direction it returns and keeps the previous layout.
// PlatziereInfofenster runs before the view height is computed, because SichtBisInfofenster caps
// that height at picToolTip's top. pbNetz is sized from lngSichtBreite and lngSichtHoehe, and the
// scroll bars are placed last from pbNetz's width and lngSichtHoehe.
void ctlNetz::PositionierungControls()
{
    if (width() < 300 || height() < 300)
        return;
    const int innenH = height();
    // The palette column runs from the top edge down to the top of the status bar.
    pbMenu->setGeometry(1, 0, 134, innenH - statBar->height());

    // The lambda clears the cell selection and the text before placing the palette at the column's
    // left edge, so no earlier cell stays selected.
    auto palette = [](fpBtn* b, int top, int w, int h) {
        b->setCellIndex(-1);
        b->setText(QString());
        b->setGeometry(0, top, w, h);
    };
    palette(fpbMenu, 0, 130, 135);
    InitFPButton(fpbMenu, 2, 3, false, ButtonBackcolor());
    belege(fpbMenu, kMenu);
    // Each palette starts 20 pixels below the one above it. QRect::bottom() is top + height - 1,
    // so fpbMenu (0, 135 high) ends at 134 and fpbZoom starts at 134 + 1 + 20 = 155. fpPruefung
    // then starts at 265 and fpBerechnung at 375.
    palette(fpbZoom, fpbMenu->geometry().bottom() + 1 + 20, 130, 90);
    InitFPButton(fpbZoom, 2, 2, false, ButtonBackcolor());
    belege(fpbZoom, kZoom);
    palette(fpPruefung, fpbZoom->geometry().bottom() + 1 + 20, 130, 90);
    palette(fpBerechnung, fpPruefung->geometry().bottom() + 1 + 20, 130, 90);
    InitFPButton(fpBerechnung, 2, 2, false, ButtonBackcolor());
    belege(fpBerechnung, kBerechnung);

    // L is the first pixel right of the column: pbMenu at x 1, 134 wide, gives 136.
    const int L = pbMenu->x() + pbMenu->width() + 1;
    // The height is worked out in twips and turned back into pixels with rundePixel.
    const int sb = statBar->height() * kTwipsPerPixel;
    const int hTw = innenH * kTwipsPerPixel;
    // The view width is all of the control right of the column. For example, 800 pixels wide gives
    // 800 - 136 = 664.
    lngSichtBreite = rundePixel(double((width() - L) * kTwipsPerPixel));
    // The information panel follows the control's size: nothing of the plan shows beside or below it.
    PlatziereInfofenster(lngSichtBreite, false);
    // With the panel shown, the view is the height above the status bar less the panel's height,
    // capped at the panel's top. Without the panel it is the full height above the status bar.
    if (picToolTip->isVisibleTo(this))
        lngSichtHoehe = SichtBisInfofenster(rundePixel(kp::Round(double(hTw - sb - picToolTip->height() * kTwipsPerPixel))));
    else
        lngSichtHoehe = rundePixel(double(hTw - sb));
    pbNetz->setGeometry(L, 0, lngSichtBreite, lngSichtHoehe);

    // fpbToolTip takes the bottom 45 pixels of the column. pbMove's 90 pixels start at menuH - 175
    // and so end 40 pixels above fpbToolTip.
    const int menuH = pbMenu->height();
    palette(fpbToolTip, menuH - 45, 130, 45);
    InitFPButton(fpbToolTip, 1, 1, false, ButtonBackcolor());
    // The Infofenster cell is selected before its picture and tip are set, so they land on that
    // cell.
    fpbToolTip->setCellIndex(infoZelle::Infofenster);
    fpbToolTip->setPicture(EditorBilder::Icon(103, 32));
    fpbToolTip->setToolTipText(QStringLiteral("Infofenster ein-/ausblenden"));

    pbMove->setBackcolor(ButtonBackcolor());
    pbMove->setCellIndex(-1);
    pbMove->setCellTag(QStringLiteral("Netzbildansicht verschieben"));
    pbMove->setGeometry(0, menuH - 45 - 90 - 40, 130, 90);
    pbMove->CellConfig(2, 2);

    // The redraw happens only with a plan loaded; the layout above needs none.
    if (oNetz)
        NetzZeichnen();

    // Both bars start at 0 and move 5 per arrow step and 20 per page; their maximum is not set
    // here.
    for (QScrollBar* b : {VScroll, HScroll}) {
        b->setMinimum(0);
        b->setSingleStep(5);
        b->setPageStep(20);
    }
    // The bars lie inside pbNetz's area: the vertical one along its right edge, the horizontal one
    // along the foot of the view.
    VScroll->move(L + pbNetz->width() - VScroll->width(), 0);
    HScroll->move(L, lngSichtHoehe - HScroll->height());
}

// The clicked cell becomes the current one, and a negative index means no cell was hit, so nothing
// changes. The label kind is cleared first. It is set again only for a pressed cell (Value true)
// while m_blnStatusAktuell holds, which then draws once inside. Any other case ends with labels
// off and is drawn by the final check. For example, pressing cell 1 of fpBerechnung with current
// results shows LabelStrom; releasing it redraws without labels.
void ctlNetz::ResultPaletteClick(fpBtn* palette, bool blnPruefung)
{
    palette->setCellIndex(palette->CellClicked());
    const int i = palette->CellIndex();
    if (i < 0)
        return;
    Ansicht().setLabeltyp(Planzeichner::LabelKeine);
    // Cells from index 4 up have no label kind; they only clear the labels.
    if (i < 4) {
        int16_t art = blnPruefung ? kLabelPruefung[size_t(i)] : kLabelBerechnung[size_t(i)];
        if (blnPruefung && i == pruefungZelle::Kurzschlussstrom && Netz().NetzSystem() == QStringLiteral("TT"))
            art = Planzeichner::LabelAusloesestrom;
        if (palette->Value() && m_blnStatusAktuell) {
            Ansicht().setLabeltyp(art);
            NetzZeichnen();
        }
    }
    if (Ansicht().Labeltyp() == Planzeichner::LabelKeine)
        NetzZeichnen();
}

void ctlNetz::fpBerechnung_Click()
{
    ResultPaletteClick(fpBerechnung, false);
}

void ctlNetz::fpPruefung_Click()
{
    ResultPaletteClick(fpPruefung, true);
}

// The panel follows the button's state. Showing it shortens the view to end above the panel,
// raises the panel over the drawing box and fills the cover-sheet grid. Hiding it gives the view
// the full height above the status bar. The plan is redrawn either way.
void ctlNetz::fpbToolTip_Click()
{
    fpbToolTip->setCellIndex(infoZelle::Infofenster);
    const int sb = statBar->height() * kTwipsPerPixel;
    const int hTw = height() * kTwipsPerPixel;
    if (fpbToolTip->Value()) {
        const double rest = kp::Round(double(hTw - sb - picToolTip->height() * kTwipsPerPixel));
        // The pixel value is (rest + 50) / kTwipsPerPixel, rounded, and SichtBisInfofenster then
        // caps it.
        lngSichtHoehe = SichtBisInfofenster(int32_t(kp::Round(rest / kTwipsPerPixel + 50.0 / kTwipsPerPixel)));
        picToolTip->setVisible(true);
        grdInfo->setVisible(true);
        grdDeckblatt->setVisible(true);
        picToolTip->raise();
        editorPartner().FuelleDeckblattDaten(grdDeckblatt, Umgebung());
    } else {
        lngSichtHoehe = rundePixel(double(hTw - sb));
        picToolTip->setVisible(false);
        grdDeckblatt->setVisible(false);
        grdInfo->setVisible(false);
    }
    NetzZeichnen();
}

// picToolTip->y() is read in pixels as it stands, so the panel must already be placed when this
// runs.
int32_t ctlNetz::SichtBisInfofenster(int32_t lngHoehe) const
{
    // The plan's view, and the horizontal scroll bar at its foot, end above the panel, so that the panel
    // never covers the bar (the shown panel's height less 50 twips would reach under it).
    return std::min(lngHoehe, picToolTip->y());
}

// Only the status bar is placed here; the rest of the layout is done by PositionierungControls.
void ctlNetz::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The status bar is docked to the bottom edge over the full width.
    statBar->setGeometry(0, height() - statBar->height(), width(), statBar->height());
}
