// The plan view: drawing with the scroll bars' reach and visibility, the selection by a caller or by a
// click, the element under the mouse, zooming and fitting the plan into the window, and the drawing box
// with its selection frame.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/VbNum.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

using kp::gdi::toQColor;

// --- drawing box

void NetzBildBox::setRahmenSichtbar(bool on)
{
    // Repaints only when the visibility really changes, so repeated hides or shows cost no redraw.
    if (m_shpRect.Visible != on) {
        m_shpRect.Visible = on;
        update();
    }
}

// Moving the frame always shows it, even if it was hidden before.
void NetzBildBox::setRahmen(const QRect& r)
{
    m_shpRect.geometrie = r;
    m_shpRect.Visible = true;
    update();
}

void NetzBildBox::paintEvent(QPaintEvent* e)
{
    // The picture is painted first, so the frame lies on top of the drawn plan.
    PictureBox::paintEvent(e);
    if (!m_shpRect.Visible)
        return;
    QPainter p(this);
    // Each pixel becomes not(screen XOR pen): white turns into the fill colour, black lines stay dark.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const QRect& r = m_shpRect.geometrie;
    // The fill is inset by the 2-pixel border, so no pixel is painted twice. Under the XOR mode a
    // second pass over a pixel would turn it back.
    p.fillRect(r.adjusted(2, 2, -2, -2), toQColor(kRahmenFuellung));
    const QColor rand = toQColor(kRahmenFarbe);
    // QRect::bottom() is top + height - 1, so bottom() - 1 covers the last two rows. With r =
    // (97,37,66,66), bottom() is 102 and the strip covers rows 101 and 102.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 2), rand);
    p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), rand);
    // The side strips start 2 below the top and are 4 shorter, so the corners that the top and
    // bottom strips already cover are not inverted again.
    p.fillRect(QRect(r.left(), r.top() + 2, 2, r.height() - 4), rand);
    p.fillRect(QRect(r.right() - 1, r.top() + 2, 2, r.height() - 4), rand);
}

namespace {

// Maps the button that caused the event to a code: left 1, right 2, middle 4, any other button 0.
int vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int vbShift(Qt::KeyboardModifiers m)
{
    // Bit mask of the held modifier keys. Shift with Ctrl gives 1 | 2 = 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

void NetzBildBox::mousePressEvent(QMouseEvent* e)
{
    emit MausGedrueckt(vbButton(e->button()), vbShift(e->modifiers()), float(e->position().x()),
                       float(e->position().y()));
}

void NetzBildBox::mouseMoveEvent(QMouseEvent* e)
{
    const Qt::MouseButtons b = e->buttons();
    // A move has no single causing button, so every button held down is combined into the same
    // 1/2/4 mask. Left and right held together gives 3.
    const int button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    emit MausBewegt(button, vbShift(e->modifiers()), float(e->position().x()), float(e->position().y()));
}

void NetzBildBox::mouseDoubleClickEvent(QMouseEvent*)
{
    emit DoppelKlick();
}

// --- the view

void ctlNetz::NetzZeichnen()
{
    // Guards against re-entry while drawing. Nothing is drawn without a plan.
    if (m_blnZeichnetGerade || !oNetz)
        return;
    m_blnZeichnetGerade = true;
    // The destructor clears the flag on every way out, including an exception thrown by the
    // drawing calls.
    struct Zurueck {
        bool& f;
        ~Zurueck() { f = false; }
    } zurueck{m_blnZeichnetGerade};

    int32_t x0 = 0, y0 = 0, W = 0, H = 0;
    // The current origin is applied again before drawing, so the plan is drawn from where the view
    // stands.
    Ansicht().GetDrawParam(x0, y0, W, H);
    Ansicht().DrawMargin(Netz(), x0, y0);
    Ansicht().DrawNet(Netz(), pbNetz);

    // An ID below 1 means no selection and hides the frame. If the ID finds no object, the frame
    // stays as it was.
    if (lngSelectID < 1) {
        pbNetz->setRahmenSichtbar(false);
    } else if (NetzObjekt o = Netz().GetObjectByID(lngSelectID)) {
        float x = 0, y = 0;
        o->Get_Position(x, y, lngZusatz);
        // The element's plan position minus the view origin gives window coordinates.
        SetSelectRect(x - float(x0), y - float(y0));
    }

    // The canvas size is read again after drawing, because the scroll ranges below depend on it.
    Ansicht().GetDrawParam(x0, y0, W, H);
    // The visibility before this pass is kept, to tell which bar has just disappeared.
    const bool Hv = HScroll->isVisibleTo(this);
    const bool Vv = VScroll->isVisibleTo(this);
    // Maxima as int: a canvas may hide more than the 16 bits a bar's range once had.
    if (H - lngSichtHoehe > 3 * VScroll->singleStep() && H > lngSichtHoehe) {
        VScroll->setMaximum(HScroll->height() + (H - lngSichtHoehe));
        VScroll->setVisible(true);
    } else {
        VScroll->setVisible(false);
    }
    if (W - lngSichtBreite > 3 * HScroll->singleStep() && W > lngSichtBreite) {
        // The horizontal bar is kept on the bottom edge of the view.
        HScroll->move(HScroll->x(), lngSichtHoehe - HScroll->height());
        HScroll->setMaximum(VScroll->width() + (W - lngSichtBreite));
        HScroll->setVisible(true);
    } else {
        HScroll->setVisible(false);
    }
    const bool h = HScroll->isVisibleTo(this), v = VScroll->isVisibleTo(this);
    // With a single bar, that bar spans its whole side. If the other bar has just vanished, its
    // axis of the origin goes back to 0.
    if (h && !v) {
        HScroll->resize(lngSichtBreite, HScroll->height());
        if (Vv)
            Ansicht().DrawMargin(Netz(), HScroll->value(), 0);
    } else if (v && !h) {
        VScroll->resize(VScroll->width(), lngSichtHoehe);
        if (Hv)
            Ansicht().DrawMargin(Netz(), 0, VScroll->value());
    } else if (h && v) {
        // With both bars, the horizontal one is shortened by the vertical one's width so they do
        // not overlap in the corner.
        HScroll->resize(lngSichtBreite - VScroll->width(), HScroll->height());
        VScroll->resize(VScroll->width(), lngSichtHoehe);
    } else if (Hv || Vv) {
        Ansicht().DrawMargin(Netz(), 0, 0);
    }
}

void ctlNetz::HScroll_Change()
{
    // Without a plan a scroll does nothing.
    if (!oNetz)
        return;
    // The origin is taken from both bars before redrawing, so the view follows the scrolled
    // position.
    Ansicht().DrawMargin(Netz(), HScroll->value(), VScroll->value());
    NetzZeichnen();
}

void ctlNetz::SetSelectRect(float X, float Y)
{
    // The frame is 3 pixels larger on each side than an element's square of side RectL, or 60
    // without a plan. X = 100, Y = 40 and l = 60 give QRect(97, 37, 66, 66).
    const int32_t l = oNetz ? Ansicht().RectL() : 60;
    pbNetz->setRahmen(QRect(int(std::lround(X - 3.0f)), int(std::lround(Y - 3.0f)), l + 6, l + 6));
}

void ctlNetz::SelectObject(int32_t lngID, int32_t lngZusatzNeu)
{
    // A negative ID only hides the frame. The stored selection is kept, and the import check below
    // still runs.
    if (lngID < 0) {
        pbNetz->setRahmenSichtbar(false);
    } else {
        lngSelectID = lngID;
        oSelectObject = Netz().GetObjectByID(lngID);
        lngSelectClassID = oSelectObject->ClassID();
        lngZusatz = lngZusatzNeu;
        // lngZusatzNeu chooses the slot or outlet whose position is fetched, so the frame sits on
        // that slot rather than on the element as a whole.
        oSelectObject->Get_Position(sngSelectX, sngSelectY, lngZusatz);
        int32_t x0 = 0, y0 = 0, W = 0, H = 0;
        Ansicht().GetDrawParam(x0, y0, W, H);
        // The plan is refreshed before the frame is placed.
        pbNetz->Refresh();
        SetSelectRect(sngSelectX - float(x0), sngSelectY - float(y0));
    }
    CheckParvionImportEnabled();
}

void ctlNetz::GetSelectObject(int32_t& lngID, int32_t& lngZusatzAus) const
{
    // Returns the stored selection even while the frame is hidden.
    lngID = lngSelectID;
    lngZusatzAus = lngZusatz;
}

void ctlNetz::SelectObjectByPos(float X, float Y)
{
    int32_t x0 = 0, y0 = 0, W = 0, H = 0;
    Ansicht().GetDrawParam(x0, y0, W, H);
    // The current slot is passed in, and GetObjectIDByPos may overwrite it with the slot that was
    // hit.
    int32_t lngTreffer = lngZusatz;
    // The window point plus the origin gives plan coordinates.
    const int32_t id = Netz().GetObjectIDByPos(X + float(x0), Y + float(y0), &lngTreffer);
    // A miss leaves the selection untouched.
    if (id < 0)
        return;
    lngZusatz = lngTreffer;
    lngSelectID = id;
    oSelectObject = Netz().GetObjectByID(id);
    lngSelectClassID = oSelectObject->ClassID();
    oSelectObject->Get_Position(sngSelectX, sngSelectY, lngZusatz);
    // Only these four classes are selected as themselves.
    switch (lngSelectClassID) {
    case klasse::Netzeinspeisung:
    case klasse::Verbraucher:
    case klasse::Verteilung:
    case klasse::Zweig: break;
    default: {
        // An element inside a branch selects the branch, at the slot clicked.
        lngSelectID = oSelectObject->ZweigID();
        // An element outside any branch returns here. The selection fields then already hold the
        // clicked element, but the plan is not refreshed and the frame is not moved.
        if (lngSelectID == -1)
            return;
        oSelectObject = Netz().GetObjectByID(lngSelectID);
        // Turns the element's position into the matching slot of the branch, stored in lngZusatz.
        oSelectObject->IsGridPosition(sngSelectX, sngSelectY, &lngZusatz);
        lngSelectClassID = oSelectObject->ClassID();
        break;
    }
    }
    pbNetz->Refresh();
    SetSelectRect(sngSelectX - float(x0), sngSelectY - float(y0));
}

bool ctlNetz::HoverObjectByPos(float X, float Y)
{
    int32_t x0 = 0, y0 = 0, W = 0, H = 0;
    Ansicht().GetDrawParam(x0, y0, W, H);
    // On a miss oObjekt is empty, and lngClassID keeps the value of the last hit.
    udtHover.oObjekt = Netz().GetObjectByPos(X + float(x0), Y + float(y0), &udtHover.lngZusatz);
    if (!udtHover.oObjekt)
        return false;
    udtHover.lngClassID = udtHover.oObjekt->ClassID();
    return true;
}

void ctlNetz::Zoom(int32_t lngZoom)
{
    // lngZoom is a percentage: 150 becomes the factor 1.5.
    Ansicht().setZoomFaktor(float(lngZoom) / 100.0f);
    NetzZeichnen();
    // Both bars go back to 0 after the redraw at the new factor.
    VScroll->setValue(0);
    HScroll->setValue(0);
}

float ctlNetz::ZoomVollbild()
{
    // Keeps track of whether the box had its own cursor. The destructor then either restores it or
    // unsets it, on any exit including the raise below.
    const QCursor zeigerVorher = pbNetz->cursor();
    const bool hatteZeiger = pbNetz->testAttribute(Qt::WA_SetCursor);
    pbNetz->setCursor(Qt::WaitCursor);
    struct Zurueck {
        QWidget* w;
        QCursor c;
        bool hatte;
        ~Zurueck()
        {
            if (hatte)
                w->setCursor(c);
            else
                w->unsetCursor();
        }
    } zurueck{pbNetz, zeigerVorher, hatteZeiger};

    const float f0 = Ansicht().ZoomFaktor();
    int32_t x0 = 0, y0 = 0, W = 0, H = 0;
    Ansicht().GetDrawParam(x0, y0, W, H);
    // An empty canvas raises an error instead of dividing by zero.
    if (W <= 0 || H <= 0)
        kp::raise(kp::err::DivisionByZero, QStringLiteral("ctlNetz"));
    // W is measured at the current factor f0, so the view size divided by W, times f0, is the
    // factor at which the width just fits. A view of 800×600 on a 1600×900 canvas at f0 = 1 gives
    // 0.5 and about 0.667, and the smaller, 0.5, is taken.
    const float fx = float(lngSichtBreite) / float(W) * f0;
    const float fy = float(lngSichtHoehe) / float(H) * f0;
    Ansicht().setZoomFaktor(fy > fx ? fx : fy);
    // A change below 0.01 keeps exactly the previous factor.
    if (std::fabs(Ansicht().ZoomFaktor() - f0) < 0.01f)
        Ansicht().setZoomFaktor(f0);
    const float f = Ansicht().ZoomFaktor();
    // The factor is clamped to 0.5…3. The clamped value is applied through Zoom, reported in
    // percent, and returned.
    if (f < 0.5f) {
        Zoom(50);
        emit ZoomChange(50);
        return 0.5f;
    }
    if (f > 3.0f) {
        Zoom(300);
        emit ZoomChange(300);
        return 3.0f;
    }
    // W1 and H1 are the canvas size at the new factor f. The origin centres the canvas in the
    // view.
    const double W1 = kp::Round(double(f) * W / f0), H1 = kp::Round(double(f) * H / f0);
    double x = kp::Round(W1 / 2.0 - lngSichtBreite / 2.0 * f);
    double y = kp::Round(H1 / 2.0 - lngSichtHoehe / 2.0 * f);
    const double xMax = kp::Round(W1 - lngSichtBreite / f + Ansicht().RectL());
    const double yMax = kp::Round(H1 - lngSichtHoehe / f + Ansicht().RectL());
    // The upper limits are applied before 0, so a negative limit still ends at 0. With W1 = 800, a
    // view 800 wide, f = 0.5 and RectL = 60: x = 400 - 200 = 200, which exceeds xMax = -740, is
    // capped to -740, and is then set to 0.
    if (x > xMax)
        x = xMax;
    if (y > yMax)
        y = yMax;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    Ansicht().DrawMargin(Netz(), int32_t(x), int32_t(y));
    NetzZeichnen();
    // The bars are reset only after the origin has been drawn.
    VScroll->setValue(0);
    HScroll->setValue(0);
    return Ansicht().ZoomFaktor();
}
