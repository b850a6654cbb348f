// The editor control's life: its constituents and drawing surface made at creation, the reset that gives
// the plan and the surface back, the drawing box's visibility, the vertical bar's handler, the hover
// information and the test whether the selection lies in the marked subtree.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/editor/PressButton.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/FpBtn.h"
#include "platform/controls/Grid.h"
#include "platform/core/Befehl.h"
#include "platform/core/MsgBox.h"
#include "shared/modGDI.h"
#include "shared/modVmGlobal.h"

#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>

namespace {

// This is the pixel size of the off-screen drawing surface made by ErzeugeTempDC. It is shared by
// every ctlNetz, so a change through setTempDcGroesse affects only controls that create their
// surface afterwards.
long s_lngTempBreite = 1600;
long s_lngTempHoehe = 1200;
// The fixed pixel thickness of both scroll bars.
constexpr int kScrollBarDicke = 17;

} // namespace

void ctlNetz::setTempDcGroesse(long lngBreite, long lngHoehe)
{
    s_lngTempBreite = lngBreite;
    s_lngTempHoehe = lngHoehe;
}

// The result palettes, the pan button, the scroll bars and the information panel start hidden.
// Handlers are wired through befehl, so an error is reported under the handler's name. The mouse
// move is the exception: pbNetz_MouseMove catches its own errors. The menus are built before the
// drawing surface; if the surface cannot be made, the control still exists, only without it.
ctlNetz::ctlNetz(QWidget* parent) : QWidget(parent), m_zeichner(std::make_unique<Planzeichner>())
{
    setObjectName(QStringLiteral("ctlNetz"));
    const QColor knopfFarbe = VbColorToQColor(ButtonBackcolor());

    pbMenu = new QWidget(this);
    pbMenu->setObjectName(QStringLiteral("pbMenu"));
    pbMenu->setAutoFillBackground(true);
    QPalette pal = pbMenu->palette();
    pal.setColor(QPalette::Window, knopfFarbe);
    pbMenu->setPalette(pal);
    auto palette = [this](const char* name) {
        auto* b = new fpBtn(pbMenu);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    fpbMenu = palette("fpbMenu");
    fpbZoom = palette("fpbZoom");
    fpPruefung = palette("fpPruefung");
    fpBerechnung = palette("fpBerechnung");
    fpbToolTip = palette("fpbToolTip");
    fpPruefung->hide();
    fpBerechnung->hide();
    pbMove = new PressButton(pbMenu);
    pbMove->setObjectName(QStringLiteral("pbMove"));
    pbMove->hide();

    // Drawing box: no persistent picture of its own, pixel coordinates.
    pbNetz = new NetzBildBox(this);
    pbNetz->setObjectName(QStringLiteral("pbNetz"));
    pbNetz->setAutoRedraw(false);
    pbNetz->setScaleMode(kp::gdi::PictureBox::ScalePixels);
    pbNetz->setBackColor(0xFFFFFF);
    pbNetz->setMouseTracking(true);

    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setFixedWidth(kScrollBarDicke);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    HScroll->setFixedHeight(kScrollBarDicke);
    VScroll->hide();
    HScroll->hide();

    statBar = new QStatusBar(this);
    statBar->setObjectName(QStringLiteral("statBar"));
    statBar->setSizeGripEnabled(false);
    statBarPanel1 = new QLabel(statBar);
    statBarPanel1->setObjectName(QStringLiteral("statBarPanel1"));
    statBar->addWidget(statBarPanel1, 1);
    statBar->setFixedHeight(22);

    picToolTip = new QWidget(this);
    picToolTip->setObjectName(QStringLiteral("picToolTip"));
    picToolTip->setAutoFillBackground(true);
    QPalette palTip = picToolTip->palette();
    // The panel's background takes the palette's text colour.
    palTip.setColor(QPalette::Window, palTip.color(QPalette::WindowText));
    picToolTip->setPalette(palTip);
    grdDeckblatt = new kp::Grid(picToolTip);
    grdDeckblatt->setObjectName(QStringLiteral("grdDeckblatt"));
    grdInfo = new kp::Grid(picToolTip);
    grdInfo->setObjectName(QStringLiteral("grdInfo"));
    picToolTip->hide();

    connect(VScroll, &QScrollBar::valueChanged, this, [this] { befehl("VScroll_Change", [&] { VScroll_Change(); }); });
    connect(HScroll, &QScrollBar::valueChanged, this, [this] { befehl("HScroll_Change", [&] { HScroll_Change(); }); });
    connect(fpBerechnung, &fpBtn::Click, this, [this] { befehl("fpBerechnung_Click", [&] { fpBerechnung_Click(); }); });
    connect(fpPruefung, &fpBtn::Click, this, [this] { befehl("fpPruefung_Click", [&] { fpPruefung_Click(); }); });
    connect(fpbToolTip, &fpBtn::Click, this, [this] { befehl("fpbToolTip_Click", [&] { fpbToolTip_Click(); }); });
    connect(fpbMenu, &fpBtn::Click, this, [this] { befehl("fpbMenu_Click", [&] { fpbMenu_Click(); }); });
    // While m_blnPaletteStill is set, a click on the action palette is dropped without running any
    // command.
    connect(fpbZoom, &fpBtn::Click, this, [this] {
        if (!m_blnPaletteStill)
            befehl("fpbZoom_Click", [&] { fpbZoom_Click(); });
    });
    connect(pbNetz, &NetzBildBox::MausGedrueckt, this, [this](int b, int s, float x, float y) {
        befehl("pbNetz_MouseDown", [&] { pbNetz_MouseDown(b, s, x, y); });
    });
    connect(pbNetz, &NetzBildBox::MausBewegt, this, [this](int b, int s, float x, float y) { pbNetz_MouseMove(b, s, x, y); });
    connect(pbNetz, &NetzBildBox::DoppelKlick, this, [this] { befehl("pbNetz_DblClick", [&] { pbNetz_DblClick(); }); });
    connect(pbMove, &PressButton::Proceed, this, [this](int16_t& intCellIndex, double& dblStepfactor) {
        befehl("pbMove_Proceed", [&] { pbMove_Proceed(intCellIndex, dblStepfactor); });
    });

    ErzeugeMenues();

    if (!ErzeugeTempDC())
        kp::MsgBox(
            QStringLiteral("Der temporäre Device-Kontext zum Zeichnen des Netzbilds kann nicht angelegt werden!"),
            kp::mb::Critical, QStringLiteral("Grafik-Fehler"));
}

// Tears down through ResetControl, which swallows its own failures.
ctlNetz::~ctlNetz()
{
    ResetControl();
}

// Runs f under kp::Begehl with the error partner, the control's name and the handler's name, so a
// raised error becomes a report tied to that handler.
void ctlNetz::befehl(const char* proc, const std::function<void()>& f)
{
    kp::Befehl(oErrPtnr.get(), QStringLiteral("ctlNetz"), QString::fromLatin1(proc), f);
}

// Raises NoObject when no plan is loaded; callers use it as a guard as well as an accessor.
clsNetz& ctlNetz::Netz() const
{
    if (!oNetz)
        kp::raise(kp::err::NoObject, QStringLiteral("ctlNetz"));
    return *oNetz;
}

// Calls Netz() only for its check, so any use of the view without a plan raises the same error.
Planzeichner& ctlNetz::Ansicht() const
{
    Netz();
    return *m_zeichner;
}

// Makes a memory surface compatible with the screen at the shared size. The bitmap it replaces is
// kept in m_hbmAlt so the release can put it back.
bool ctlNetz::ErzeugeTempDC()
{
    m_hdcBildschirm = kp::gdi::screenDc();
    m_hdcTemp = gdiCreateMemDC(s_lngTempBreite, s_lngTempHoehe, m_hdcBildschirm, m_hbmTemp, m_hbmAlt);
    if (!m_hdcTemp) {
        kp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds kann nicht erstellt werden!"),
                   kp::mb::Exclamation, QStringLiteral("Netzeditor"));
        return false;
    }
    return true;
}

// Releases only when a handle is set, then clears all four, so a second call does nothing.
void ctlNetz::LoescheTempDC()
{
    if (m_hdcTemp || m_hdcBildschirm)
        gdiReleaseMemDC(m_hbmAlt, m_hdcTemp, m_hdcBildschirm);
    m_hdcBildschirm = {};
    m_hdcTemp = {};
    m_hbmTemp = {};
    m_hbmAlt = {};
}

void ctlNetz::ResetControl()
{
    // Every step runs whatever the one before did.
    try {
        oMessen.reset();
    } catch (...) {
    }
    try {
        // The plan's objects are deleted before it is dropped. The global pointer is cleared only
        // when it refers to this control's plan.
        if (oNetz) {
            Netz().DeleteAll();
            // The plan goes before the drawing layer: nothing may draw into the surface after it is gone.
            if (oNetzGlobal == oNetz)
                oNetzGlobal.reset();
            oNetz->setZeichner(nullptr);
            oNetz.reset();
        }
    } catch (...) {
        // If deleting fails, the plan is still detached from the drawing layer and dropped, so
        // Freigeben below never runs with a plan still drawing into it.
        if (oNetz)
            oNetz->setZeichner(nullptr);
        oNetz.reset();
    }
    m_zeichner->Freigeben();
    oSelectObject = {};
    // The hover record is cleared together with the selection, so neither keeps an object of the
    // discarded plan.
    udtHover = {};
    try {
        LoescheTempDC();
    } catch (...) {
    }
}

void ctlNetz::setPBVisible(bool v)
{
    pbNetz->setVisible(v);
}

// isVisibleTo(this) answers for the box itself, whether or not the control is on screen.
bool ctlNetz::PBVisible() const
{
    return pbNetz->isVisibleTo(this);
}

// Both bars' values together set the drawing origin; without a plan nothing happens.
void ctlNetz::VScroll_Change()
{
    if (!oNetz)
        return;
    Ansicht().DrawMargin(Netz(), HScroll->value(), VScroll->value());
    NetzZeichnen();
}

// The current selection is copied into the hover record as its starting values; HoverObjectByPos
// overwrites it when something lies under the pointer.
void ctlNetz::KopiereAuswahl()
{
    udtHover.sngX = sngSelectX;
    udtHover.sngY = sngSelectY;
    udtHover.lngID = lngSelectID;
    udtHover.oObjekt = oSelectObject;
    udtHover.lngClassID = lngSelectClassID;
    udtHover.lngZusatz = lngZusatz;
}

// The position is stored even while the grid is hidden, so InfoErneuern can replay it once the
// panel shows.
void ctlNetz::pbNetz_MouseMove(int, int, float X, float Y)
{
    m_mausZuletzt = QPointF(X, Y);
    if (!grdInfo->isVisibleTo(this))
        return;
    EditorPartner& p = editorPartner();
    auto leere = [&] {
        p.FuelleNameStatus(grdInfo, QString(), fehlerstatus::Keiner);
        p.LoescheBeschriftung(grdInfo);
        p.LoescheGridInfo(grdInfo);
    };
    // No message per mouse move: a failing hover leaves the grid empty.
    try {
        leere();
        KopiereAuswahl();
        if (HoverObjectByPos(X, Y))
            p.FuelleToolTip(grdInfo, udtHover);
    } catch (...) {
        try {
            leere();
        } catch (...) {
        }
    }
}

// Replays the last mouse position to refill the panel; before the first mouse move there is
// nothing to replay.
void ctlNetz::InfoErneuern()
{
    if (m_mausZuletzt)
        pbNetz_MouseMove(0, 0, float(m_mausZuletzt->x()), float(m_mausZuletzt->y()));
}

// Walks from the selection up through each element's feeding connection and returns true on
// meeting lngMarkiertID. For example, with 7 fed by 4, fed by 1, and 4 marked: 7 differs, the walk
// moves to 4, and 4 matches. The walk ends once the ID falls to 1 or below.
bool ctlNetz::IstImMarkiertenTeilnetz()
{
    if (lngMarkiertID <= 0)
        return false;
    int32_t lngID = lngSelectID;
    NetzObjekt o = oSelectObject;
    while (lngID > 1) {
        if (lngID == lngMarkiertID)
            return true;
        // If Get_ConnectionIN leaves the -1 presets, the ID becomes -1 and the loop stops.
        int32_t lngIN = -1, lngKlemme = -1;
        o->Get_ConnectionIN(lngIN, lngKlemme);
        lngID = lngIN;
        if (lngID > 0)
            o = Netz().GetObjectByID(lngID);
    }
    return false;
}
