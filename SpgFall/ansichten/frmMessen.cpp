// Measurement window: loading and layout, Init with the RMS table, the phasor diagrams, the
// oscilloscope, the view buttons and the hide-only closing.
#include "SpgFall/ansichten/frmMessen.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/ansichten/AnsichtenBilder.h"
#include "platform/controls/CurvePlot.h"
#include "platform/controls/FpBtn.h"
#include "platform/controls/PhasorView.h"
#include "platform/controls/UnitLabel.h"
#include "platform/core/Befehl.h"
#include "platform/core/ErrTrap.h"
#include "shared/UnitConvert.h"
#include "shared/modFPButton.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <vector>

namespace {

// Builds the measurement window in Form_Load and keeps one view of four voltage and current
// phasors on screen. The left menu strip holds a three-cell view button, two exclusive U/I buttons
// and a close button; the client area holds the RMS table frame, two phasor views with captions
// and a curve plot. Init copies the values, refers U1..U3 to U0, fills the table and power sums,
// then calls ZeigeAnsicht. ZeigeAnsicht shows the widgets of m_intAnsicht and draws the phasors or
// the oscilloscope. View clicks and quantity clicks change m_intAnsicht or m_intGroesse and then
// call ZeigeAnsicht again; MonitorZellenAbgleichen keeps the cells' pressed states in line under
// the m_abgleich guard.
constexpr double kPi = 3.141592654;
// Width of the menu strip; Anordnen also uses it as the left edge of everything in the client
// area.
constexpr int kMenuBreite = 69;

QFont arial(double punkte, bool fett = false, bool kursiv = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

// Translucent background so the frame or window colour shows behind the text.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QFont& font, QRect r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setGeometry(r);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// QLabel draws its text in WindowText, so this sets a label's text colour.
void farbe(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

// Orientation follows the rectangle: QRect(16, 80, 345, 1) is wider than tall and gives a
// horizontal line, QRect(64, 48, 1, 177) a vertical one.
QFrame* linie(QWidget* parent, const QString& name, QRect r)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(r.width() > r.height() ? QFrame::HLine : QFrame::VLine);
    f->setFrameShadow(QFrame::Plain);
    f->setLineWidth(1);
    f->setGeometry(r);
    return f;
}

} // namespace

frmMessen::frmMessen(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmMessen"));
    setStandardTasten(false);
    // The whole widget tree is built here, so Init and the events always find the members set.
    Form_Load();
}

frmMessen::~frmMessen() = default;

void frmMessen::Form_Load()
{
    // Each trap.step runs one block; a step that returns false ends the method, so later steps
    // never see a half-built state.
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("frmMessen"), QStringLiteral("Form_Load"));
    if (!trap.step([&] {
            setWindowTitle(QStringLiteral("Messen"));
            setWindowIcon(ProgrammIcon());
            resize(MinBreite, MinHoehe);
            CenterForm(this);
            // Index 0 is the neutral; these four colours are reused by the table, the phasors and
            // the curves.
            for (int16_t i = 0; i <= 3; ++i)
                m_farbe[size_t(i)] = VbColorToQColor(PhasenFarbe(i));
            // Factor from RMS to peak value for the oscilloscope.
            m_Sqr2 = std::sqrt(2.0);
            const QColor knopf = VbColorToQColor(ButtonBackcolor());

            // Menu strip with the view buttons, the quantity buttons and the close button.
            pbMenu = new QWidget(this);
            pbMenu->setObjectName(QStringLiteral("pbMenu"));
            // height() is already MinHoehe here because of the resize above; Anordnen fits the
            // strip again on later resizes.
            pbMenu->setGeometry(1, 0, kMenuBreite, height());
            fpbMonitor = new fpBtn(pbMenu);
            fpbMonitor->setObjectName(QStringLiteral("fpbMonitor"));
            fpbMonitor->setGeometry(0, 0, 65, 135);
            InitFPButton(fpbMonitor, 1, 3, false, ButtonBackcolor());
            const struct { int bitmap; const char* tip; } zellen[] = {
                {103, "Zeigerdiagramm"}, {121, "Oszilloskop"}, {140, "Effektivwerte"}};
            // Each cell is chosen with setCellIndex before its text, tip and picture are set; a
            // missing bitmap leaves the cell without a picture. The cell order matches the switch
            // in fpbMonitor_Click.
            for (int i = 0; i < 3; ++i) {
                fpbMonitor->setCellIndex(i);
                fpbMonitor->setText(QString());
                fpbMonitor->setToolTipText(QString::fromUtf8(zellen[i].tip));
                const QImage bild = BitmapRessource(zellen[i].bitmap);
                if (!bild.isNull())
                    fpbMonitor->setPicture(kp::gdi::Picture::fromImage(bild));
            }
            fpbMonitor->setCellIndex(-1);

            auto* gruppe = new QButtonGroup(this);
            const struct { const char* text; const char* tip; } opt[] = {{"U [V]", "Spannungen"}, {"I [A]", "Ströme"}};
            // Starts 15 px below the view button: bottom() 134 + 1 + 15 = 150. The second button
            // then follows at 194 + 1 + 1 = 196, a 1 px gap.
            int y = fpbMonitor->geometry().bottom() + 1 + 15;
            for (int i = 0; i < 2; ++i) {
                auto* b = new QPushButton(QString::fromUtf8(opt[i].text), pbMenu);
                b->setObjectName(QStringLiteral("optAnzeige_%1").arg(i));
                b->setCheckable(true);
                b->setToolTip(QString::fromUtf8(opt[i].tip));
                b->setFont(arial(9.75, true));
                b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px outset #808080;}"
                                                "QPushButton:checked{border:2px inset #808080;background:#e8e6e0;}")
                                     .arg(knopf.name()));
                b->setGeometry(0, y, 65, 45);
                b->setFocusPolicy(Qt::NoFocus);
                gruppe->addButton(b, i);
                optAnzeige[size_t(i)] = b;
                y = b->geometry().bottom() + 1 + 1;
            }
            // Matches the initial m_intGroesse of voltages; setChecked does not emit idClicked, so
            // no handler runs here.
            optAnzeige[0]->setChecked(true);
            connect(gruppe, &QButtonGroup::idClicked, this, [this](int id) {
                // Every handler goes through kp::Befehl under its own name, so errors are reported
                // per handler.
                kp::Befehl(oErrPtnr.get(), QStringLiteral("frmMessen"), QStringLiteral("optAnzeige_Click"),
                           [&] { optAnzeige_Click(id); });
            });

            fpbBeenden = new fpBtn(pbMenu);
            fpbBeenden->setObjectName(QStringLiteral("fpbBeenden"));
            // Bottom of the strip at load time; Anordnen moves it down again after each resize.
            fpbBeenden->setGeometry(0, pbMenu->height() - 45, 65, 45);
            InitFPButton(fpbBeenden, 1, 1, false, ButtonBackcolor());
            fpbBeenden->setCellIndex(0);
            fpbBeenden->setToolTipText(QString());
            const QImage zu = BitmapRessource(131);
            if (!zu.isNull())
                fpbBeenden->setPicture(kp::gdi::Picture::fromImage(zu));
            connect(fpbMonitor, &fpBtn::Click, this, [this] {
                kp::Befehl(oErrPtnr.get(), QStringLiteral("frmMessen"), QStringLiteral("fpbMonitor_Click"),
                           [&] { fpbMonitor_Click(); });
            });
            connect(fpbBeenden, &fpBtn::Click, this, [this] {
                // A click releases the one-cell button again; it only hides the window.
                kp::Befehl(oErrPtnr.get(), QStringLiteral("frmMessen"), QStringLiteral("fpbBeenden_Click"),
                           [&] { Verbergen(); });
            });

            // RMS table.
            fraWerte = new QFrame(this);
            fraWerte->setObjectName(QStringLiteral("fraWerte"));
            // Fixed size; Anordnen only centres the frame and never resizes it.
            fraWerte->resize(625, 465);
            label(fraWerte, QStringLiteral("lblEffektiv"), QStringLiteral("Effektivwerte"), arial(14.25, true),
                  QRect(96, 16, 423, 19))
                ->setAlignment(Qt::AlignCenter);
            auto* shape = new QFrame(fraWerte);
            shape->setObjectName(QStringLiteral("Shape1"));
            shape->setFrameShape(QFrame::Box);
            shape->setFrameShadow(QFrame::Plain);
            shape->setGeometry(16, 48, 593, 177);
            // The horizontal rule runs under the Spannung/Strom heads from x 16 to 360. The two
            // verticals, at 64 and 360, span the box from y 48 to 224 and separate the row titles
            // and the power column.
            linie(fraWerte, QStringLiteral("linHori"), QRect(16, 80, 360 - 16 + 1, 1));
            linie(fraWerte, QStringLiteral("linVert1"), QRect(64, 48, 1, 224 - 48 + 1));
            linie(fraWerte, QStringLiteral("linVert2"), QRect(360, 48, 1, 224 - 48 + 1));
            label(fraWerte, QStringLiteral("lblSpannung"), QStringLiteral("Spannung"), arial(12, true),
                  QRect(96, 56, 120, 22));
            label(fraWerte, QStringLiteral("lblStrom"), QStringLiteral("Strom"), arial(12, true), QRect(240, 56, 100, 22));
            // Row 0, the neutral, sits last at y 192, below L1 to L3. The titles of L1 to L3 sit
            // up to 2 px lower than their values.
            const int zeileTitel[4] = {192, 98, 129, 162};
            const int zeileWert[4] = {192, 96, 128, 160};
            for (int i = 0; i <= 3; ++i) {
                auto* t = label(fraWerte, QStringLiteral("lblTitelL_%1").arg(i), QStringLiteral("L%1").arg(i),
                                arial(11.25, true), QRect(33, zeileTitel[i], 28, 22));
                farbe(t, m_farbe[size_t(i)]);
                lblTitelL[size_t(i)] = t;
                // One decimal and right-aligned, so the V and A columns line up on the unit.
                auto wert = [&](const QString& name, const QString& einheit, QRect r) {
                    auto* u = new kp::UnitLabel(fraWerte);
                    u->setObjectName(name);
                    u->setFont(arial(11.25, true));
                    u->setUnit(einheit);
                    u->setDecimals(1);
                    u->setGeometry(r);
                    u->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    return u;
                };
                lblucU[size_t(i)] = wert(QStringLiteral("lblucU_%1").arg(i), QStringLiteral("V"),
                                         QRect(72, zeileWert[i], 137, 25));
                lblucI[size_t(i)] = wert(QStringLiteral("lblucI_%1").arg(i), QStringLiteral("A"),
                                         QRect(200, zeileWert[i], 145, 25));
            }
            label(fraWerte, QStringLiteral("lblWirk"), QStringLiteral("Wirkleistung"), arial(12, true),
                  QRect(392, 80, 180, 22));
            label(fraWerte, QStringLiteral("lblBlind"), QStringLiteral("Blindleistung"), arial(12, true),
                  QRect(392, 152, 180, 22));
            // The power values pick their prefix through GetPrefix instead of a fixed unit scale.
            auto leistung = [&](const QString& name, const QString& einheit, QRect r) {
                auto* u = new kp::UnitLabel(fraWerte);
                u->setObjectName(name);
                u->setFont(arial(12, true));
                u->setUnit(einheit);
                u->setDecimals(1);
                u->setAutoPrefix(true);
                u->setPrefixFunction(GetPrefix);
                u->setGeometry(r);
                u->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                return u;
            };
            lblucP = leistung(QStringLiteral("lblucP"), QStringLiteral("W"), QRect(400, 112, 177, 25));
            lblucQ = leistung(QStringLiteral("lblucQ"), QStringLiteral("var"), QRect(400, 184, 185, 25));
            pbSkizze = new QLabel(fraWerte);
            pbSkizze->setObjectName(QStringLiteral("pbSkizze"));
            pbSkizze->setGeometry(160, 248, 321, 201);
            pbSkizze->setAlignment(Qt::AlignLeft | Qt::AlignTop);

            // Phasor diagrams and oscilloscope, hidden until their view is chosen.
            auto zeiger = [&](const QString& name) {
                auto* z = new kp::PhasorView(this);
                z->setObjectName(name);
                z->setFont(arial(9.75));
                z->hide();
                return z;
            };
            ctlZeigerU = zeiger(QStringLiteral("ctlZeigerU"));
            ctlZeigerI = zeiger(QStringLiteral("ctlZeigerI"));
            // Only the height of 25 matters here; Anordnen sets the position and the width.
            lblZeigerU = label(this, QStringLiteral("lblZeigerU"), QStringLiteral("Spannung"), arial(12, true),
                               QRect(0, 0, 100, 25));
            lblZeigerI = label(this, QStringLiteral("lblZeigerI"), QStringLiteral("Strom"), arial(12, true),
                               QRect(0, 0, 100, 25));
            for (QLabel* l : {lblZeigerU, lblZeigerI}) {
                l->setAlignment(Qt::AlignCenter);
                l->hide();
            }
            ctlKurve = new kp::CurvePlot(this);
            ctlKurve->setObjectName(QStringLiteral("ctlKurve"));
            ctlKurve->setFont(arial(9.75, false, true));
            ctlKurve->hide();

            // The window sees keys before its controls.
            for (QWidget* w : findChildren<QWidget*>())
                w->installEventFilter(this);
        }))
        return;
    // The sketch is optional: a missing or unreadable file leaves the box empty.
    const QImage skizze = BilderDatei(QStringLiteral("SpgFall_Bezug.bmp"));
    // pbSkizze is null if the first step failed before creating it.
    if (!skizze.isNull() && pbSkizze)
        pbSkizze->setPixmap(QPixmap::fromImage(skizze));
    trap.step([&] {
        // Start state: voltages, RMS table, no values yet. The cells are then synchronised and the
        // layout is done once for the load size.
        m_intGroesse = GroesseSpannung;
        m_intAnsicht = AnsichtWerte;
        m_blnInit = false;
        MonitorZellenAbgleichen();
        Anordnen();
    });
}

void frmMessen::Init(const std::array<double, 4>& adblUre, const std::array<double, 4>& adblUim,
                     const std::array<double, 4>& adblIre, const std::array<double, 4>& adblIim)
{
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("frmMessen"), QStringLiteral("Init"));
    if (!trap.step([&] {
            for (size_t i = 0; i < 4; ++i) {
                m_U[i] = {adblUre[i], adblUim[i]};
                m_I[i] = {adblIre[i], adblIim[i]};
            }
            // Only the voltages are re-referenced, and U0 itself stays as given. Example: U1 = 230
            // + 0j and U0 = 2 + 0j store U1 as 228 + 0j.
            for (size_t i = 1; i <= 3; ++i)
                m_U[i] = KomplexSub(m_U[i], m_U[0]);
        }))
        return;
    // Complex power S = U·conj(I), with P the real part and Q the imaginary part. Example: U =
    // 230∠0° and I = 10∠−30° give S = 2300∠30°, so P ≈ 1991.9 W and Q = 1150 var.
    double P = 0.0;
    double Q = 0.0;
    for (size_t i = 0; i <= 3; ++i) {
        if (!trap.step([&] {
                lblucU[i]->setValue(KomplexBetrag(m_U[i]));
                lblucI[i]->setValue(KomplexBetrag(m_I[i]));
                // The neutral is part of the sums: the power of the whole connection.
                const udtKomplex S = KomplexMul(m_U[i], KomplexKonj(m_I[i]));
                P += S.Re;
                Q += S.Im;
                // Colours are applied again on each Init, together with the values.
                lblucU[i]->setForeColor(m_farbe[i]);
                lblucI[i]->setForeColor(m_farbe[i]);
                farbe(lblTitelL[i], m_farbe[i]);
            }))
            return;
    }
    if (!trap.step([&] {
            lblucP->setValue(P);
            lblucQ->setValue(Q);
            lblucP->setForeColor(Qt::black);
            lblucQ->setForeColor(Qt::black);
        }))
        return;
    // Set only after every step succeeded; AnzeigeOszilloskop refuses to draw while it is false.
    m_blnInit = true;
    // The view chosen before stays; only its content is redrawn with the new values.
    trap.step([&] { ZeigeAnsicht(); });
}

void frmMessen::ZeigeAnsicht()
{
    // Each view's widgets get their visibility from the same comparison, so exactly one view's
    // widgets are shown. The U/I buttons only appear with the oscilloscope, because m_intGroesse
    // is used only there.
    ctlKurve->setVisible(m_intAnsicht == AnsichtKurve);
    for (QWidget* w : {static_cast<QWidget*>(ctlZeigerU), static_cast<QWidget*>(ctlZeigerI),
                       static_cast<QWidget*>(lblZeigerU), static_cast<QWidget*>(lblZeigerI)})
        w->setVisible(m_intAnsicht == AnsichtZeiger);
    optAnzeige[0]->setVisible(m_intAnsicht == AnsichtKurve);
    optAnzeige[1]->setVisible(m_intAnsicht == AnsichtKurve);
    fraWerte->setVisible(m_intAnsicht == AnsichtWerte);
    // The view may have changed from the code rather than from a click, so the pressed cells are
    // made to match it.
    MonitorZellenAbgleichen();
    if (m_intAnsicht == AnsichtKurve)
        AnzeigeOszilloskop();
    else if (m_intAnsicht == AnsichtZeiger)
        AnzeigeZeigerdiagramm();
}

void frmMessen::AnzeigeZeigerdiagramm()
{
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("frmMessen"), QStringLiteral("AnzeigeZeigerdiagramm"));
    // The window colour as background lets the diagrams blend into the form.
    const QColor hinten = palette().color(QPalette::Window);
    for (size_t i = 0; i <= 3; ++i) {
        for (int art = 0; art < 2; ++art) {
            kp::PhasorView* z = art == 0 ? ctlZeigerU : ctlZeigerI;
            const udtKomplex& x = art == 0 ? m_U[i] : m_I[i];
            // Phasor names "U0".."U3" and "I0".."I3"; the same names are defined again on each
            // redraw.
            const QString name = QString(art == 0 ? QLatin1Char('U') : QLatin1Char('I')) + QString::number(i);
            if (!trap.step([&] {
                    z->setBackColor(hinten);
                    z->setShowCircle(true);
                    z->setShowAxes(true);
                    z->setRings(0);
                    z->DefinePhasor(name, KomplexBetrag(x), KomplexWinkel(x));
                    z->SetPhasorColor(name, m_farbe[i]);
                    z->SetPhasorAttributes(name, art == 0 ? kp::PhasorView::VoltageArrow : kp::PhasorView::CurrentArrow, 1);
                    z->ShowPhasor(name);
                }))
                return;
        }
    }
    // Rescale runs after all four phasors of a view are defined, so the scale fits the largest
    // one.
    for (kp::PhasorView* z : {ctlZeigerU, ctlZeigerI})
        if (!trap.step([&] {
                z->Rescale();
                z->Redraw();
            }))
            return;
}

void frmMessen::AnzeigeOszilloskop()
{
    // Nothing is drawn before Init or after the close box cleared the flag; the plot keeps what it
    // showed last.
    if (!m_blnInit)
        return;
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("frmMessen"), QStringLiteral("AnzeigeOszilloskop"));
    if (!trap.step([&] { ctlKurve->setBackColor(palette().color(QPalette::Window)); }))
        return;
    // 61 samples, t = 0 to 30 ms in steps of 0.5 ms; t from the sample number so that no rounding
    // accumulates and the count never depends on it.
    constexpr int kPunkte = 61;
    for (size_t i = 0; i <= 3; ++i) {
        if (!trap.step([&] {
                // m_intGroesse picks voltages or currents for all four curves.
                const udtKomplex& X = m_intGroesse == GroesseSpannung ? m_U[i] : m_I[i];
                const double betrag = KomplexBetrag(X);
                const double phi = KomplexWinkel(X);
                std::vector<double> x(kPunkte);
                std::vector<double> y(kPunkte);
                for (int k = 0; k < kPunkte; ++k) {
                    const double t = k * 0.0005;
                    x[size_t(k)] = t * 1000.0;
                    // Peak of a 50 Hz sine: RMS·√2·sin(2π·50·t + φ). Example: 230 V at φ = 0 and k
                    // = 10 gives t = 5 ms, an angle of π/2 and y ≈ 325.3 V. The 30 ms span covers
                    // 1.5 periods.
                    y[size_t(k)] = betrag * std::sin(2.0 * kPi * 50.0 * t + phi) * m_Sqr2;
                }
                const QString name = QString::number(i);
                // Curves are named "0".."3"; removing first makes each redraw replace a curve
                // instead of adding one.
                ctlKurve->RemoveCurve(name);
                ctlKurve->AddCurve(name, x, y);
                ctlKurve->SetCurveColor(name, m_farbe[i], kp::CurvePlot::Solid, 1);
            }))
            return;
    }
    trap.step([&] {
        ctlKurve->setYCaption(m_intGroesse == GroesseSpannung ? QStringLiteral("U[V]") : QStringLiteral("I[A]"));
        // The axes are fitted after all four curves are in, so every curve fits the plot.
        ctlKurve->FitX();
        ctlKurve->FitY();
        ctlKurve->setShowLegend(false);
        ctlKurve->setXCaption(QStringLiteral("t[ms]"));
        ctlKurve->Redraw();
    });
}

void frmMessen::fpbMonitor_Click()
{
    // Clicks raised by MonitorZellenAbgleichen while it sets the pressed states are ignored.
    if (m_abgleich)
        return;
    // The clicked cell's pressed state is read by selecting it for a moment; the earlier cell
    // index is then restored.
    const int zelle = fpbMonitor->CellClicked();
    const int vorher = fpbMonitor->CellIndex();
    fpbMonitor->setCellIndex(zelle);
    const bool gedrueckt = fpbMonitor->Value();
    fpbMonitor->setCellIndex(vorher);
    switch (zelle) {
    // Pressing cell 0 or 1 selects its view, and releasing it falls back to the table; cell 2
    // always gives the table. ZeigeAnsicht then releases the other cells. A click outside the
    // three cells changes nothing.
    case 0: m_intAnsicht = gedrueckt ? AnsichtZeiger : AnsichtWerte; break;
    case 1: m_intAnsicht = gedrueckt ? AnsichtKurve : AnsichtWerte; break;
    case 2: m_intAnsicht = AnsichtWerte; break;
    default: return;
    }
    ZeigeAnsicht();
}

void frmMessen::MonitorZellenAbgleichen()
{
    // Setting a pressed state raises Click; the guard keeps that from choosing a view.
    m_abgleich = true;
    const int vorher = fpbMonitor->CellIndex();
    // Exactly one entry is true, because m_intAnsicht holds one of the three views.
    const bool soll[3] = {m_intAnsicht == AnsichtZeiger, m_intAnsicht == AnsichtKurve, m_intAnsicht == AnsichtWerte};
    for (int i = 0; i < 3; ++i) {
        fpbMonitor->setCellIndex(i);
        // Only cells that differ are set, since each change raises Click.
        if (fpbMonitor->Value() != soll[i])
            fpbMonitor->setValue(soll[i]);
    }
    fpbMonitor->setCellIndex(vorher);
    m_abgleich = false;
}

void frmMessen::optAnzeige_Click(int index)
{
    m_intGroesse = index == 1 ? GroesseStrom : GroesseSpannung;
    ZeigeAnsicht();
}

void frmMessen::Verbergen()
{
    // Keeps the values and m_blnInit, so showing the window again shows the last measurement.
    hide();
}

bool frmMessen::SchliessFeld()
{
    // Unlike Escape and the close button, the close box also drops the initialised state.
    m_blnInit = false;
    hide();
    return false;
}

void frmMessen::keyPressEvent(QKeyEvent* event)
{
    // Escape hides the window; other keys go to the base class.
    if (event->key() == Qt::Key_Escape) {
        Verbergen();
        event->accept();
        return;
    }
    kp::Formular::keyPressEvent(event);
}

bool frmMessen::eventFilter(QObject* watched, QEvent* event)
{
    // Escape on any filtered child hides the window, and returning true keeps the child from
    // handling the key too.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Verbergen();
        return true;
    }
    return kp::Formular::eventFilter(watched, event);
}

void frmMessen::resizeEvent(QResizeEvent* event)
{
    kp::Formular::resizeEvent(event);
    // Skips the layout while minimised and before Form_Load has built the menu.
    if (isMinimized() || !pbMenu)
        return;
    // Example: 600×400 becomes 730×500; the resize event for the enlarged size then runs Anordnen.
    if (width() < MinBreite || height() < MinHoehe) {
        resize(std::max(width(), MinBreite), std::max(height(), MinHoehe));
        return;
    }
    Anordnen();
}

void frmMessen::Anordnen()
{
    const int cw = width();
    const int ch = height();
    pbMenu->setGeometry(pbMenu->x(), 0, kMenuBreite, ch - 0);
    fpbBeenden->move(0, pbMenu->height() - fpbBeenden->height());
    // Centres the table right of the menu. Example: 730×500 gives x = 69 + (730 − 69 − 625) / 2 =
    // 87 and y = (500 − 465) / 2 = 17.
    fraWerte->move(kMenuBreite + (cw - kMenuBreite - fraWerte->width()) / 2, (ch - fraWerte->height()) / 2);
    const int links = kMenuBreite + 5;
    const int W = cw - links - 10;
    const int H = ch - 15;
    ctlKurve->setGeometry(links, 5, W, H);
    // s is the square size of each diagram: half the plot width, or the height if that is smaller.
    // Example: 730×500 gives W = 646 and H = 485, so s = 323.
    const int s = H > W / 2 ? W / 2 : H;
    const double g = (cw - 2.0 * s - kMenuBreite) / 3.0;
    const int linksU = int(std::lround(kMenuBreite + g));
    const int linksI = int(std::lround(kMenuBreite + g + s + g));
    // The diagrams sit below their captions, 5 px under the 25 px label, at y = 35 for the plot
    // top of 5.
    ctlZeigerU->setGeometry(linksU, ctlKurve->y() + lblZeigerU->height() + 5, s, s);
    ctlZeigerI->setGeometry(linksI, ctlKurve->y() + lblZeigerI->height() + 5, s, s);
    lblZeigerU->setGeometry(linksU, ctlKurve->y(), s, lblZeigerU->height());
    lblZeigerI->setGeometry(linksI, ctlKurve->y(), s, lblZeigerI->height());
}
