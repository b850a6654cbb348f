// The calculator window: controls, load step, Init and the input handlers.
#include "Strombelastbarkeit/frmStromBelastNeu.h"

#include "Strombelastbarkeit/StrBelAuswahl.h"
#include "Strombelastbarkeit/frmInfoFenster.h"
#include "Strombelastbarkeit/modACC.h"
#include "Strombelastbarkeit/modStrBel.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "interfaces/IQuenraStrBel.h"
#include "platform/controls/Grid.h"
#include "platform/controls/ListFill.h"
#include "platform/controls/ListSelect.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/Befehl.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"
#include "shared/modVmGlobal.h"

#include <QCheckBox>
#include <QResizeEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using kp::Formular;

// Creates a W under parent, gives it the object name the handlers and tests look it up by, and
// places it with Formular::platziere in the design units that resizeEvent converts with kp::tw.
template <class W>
W* neu(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    auto* c = new W(parent);
    c->setObjectName(QString::fromLatin1(name));
    Formular::platziere(c, l, t, w, h);
    return c;
}

// Unnamed caption label, regular weight at pt points; it returns the label so a caller can set a
// larger or bold font afterwards, as the result frames do.
QLabel* beschriftung(QWidget* parent, const QString& text, int l, int t, int w, int h, double pt = 11.25)
{
    auto* lbl = new QLabel(text, parent);
    Formular::platziere(lbl, l, t, w, h);
    setzeSchrift(lbl, pt, false);
    return lbl;
}

// Titled group box; only its title is set bold at 12 pt, and the controls inside it are placed
// relative to it.
QGroupBox* rahmen(QWidget* parent, const char* name, const QString& titel, int l, int t, int w, int h)
{
    auto* g = neu<QGroupBox>(parent, name, l, t, w, h);
    g->setTitle(titel);
    setzeSchrift(g, 12, true);
    return g;
}

QComboBox* liste(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    auto* c = neu<QComboBox>(parent, name, l, t, w, h);
    setzeSchrift(c, 11.25, false);
    return c;
}

// Square 420 by 420 button labelled "i" in bold Courier New. Each one opens the info for the list
// beside it.
QPushButton* infoKnopf(QWidget* parent, const char* name, int l, int t)
{
    auto* b = neu<QPushButton>(parent, name, l, t, 420, 420);
    b->setText(QStringLiteral("i"));
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    b->setFont(f);
    return b;
}

// Boxed, centred label that stands in for a read-only field. lblCboBetriebsart lies over its list
// and sets its own alignment to left.
QLabel* rahmenLabel(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h)
{
    auto* lbl = neu<QLabel>(parent, name, l, t, w, h);
    lbl->setText(text);
    lbl->setFrameShape(QFrame::Box);
    lbl->setAlignment(Qt::AlignCenter);
    setzeSchrift(lbl, 11.25, false);
    return lbl;
}

} // namespace

// Controls must exist before Form_Load, because the load step places and hides the two result
// frames.
frmStromBelastNeu::frmStromBelastNeu(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmStromBelastNeu"));
    // No key of its own closes the calculator; "&Zurück" and the close box do.
    setStandardTasten(false);
    // Fixed-size hint and no maximise button; resizeEvent still lays out the tables whenever the
    // window is resized.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint);
    baueSteuerelemente();
    Form_Load();
}

frmStromBelastNeu::~frmStromBelastNeu() = default;

// Creates every control in design coordinates. Each signal goes through ereignis under the
// procedure name given here, and each list gets a kp::ListSelect so code can select an entry and
// run that list's handler.
void frmStromBelastNeu::baueSteuerelemente()
{
    // --- mode
    fraBerechnen = rahmen(this, "fraBerechnen", QStringLiteral("Bestimmung"), 135, 180, 4965, 1500);
    optBerechnen[0] = neu<QRadioButton>(fraBerechnen, "optBerechnen0", 360, 450, 4400, 390);
    optBerechnen[0]->setText(QStringLiteral("der zulässigen Belastbarkeit"));
    optBerechnen[1] = neu<QRadioButton>(fraBerechnen, "optBerechnen1", 360, 930, 4400, 390);
    optBerechnen[1]->setText(QStringLiteral("des benötigten Querschnittes"));
    // i is captured by value, so each button calls optBerechnen_Click with its own index.
    for (int i = 0; i < 2; ++i) {
        setzeSchrift(optBerechnen[i], 11.25, false);
        connect(optBerechnen[i], &QRadioButton::clicked, this, [this, i] {
            ereignis("optBerechnen_Click", [this, i] { optBerechnen_Click(i); });
        });
    }
    // setChecked emits no clicked signal, so no handler runs here. The mode's frames are first
    // shown when optBerechnen_Click runs.
    optBerechnen[0]->setChecked(true);

    // --- input of the mode
    fraBestimmung = rahmen(this, "fraBestimmung", QStringLiteral("zulässige Belastbarkeit für"), 135, 1755, 4965, 915);
    // fraQuerschnitt and fraStrom share one rectangle. optBerechnen_Click shows one of them and
    // centres it.
    fraQuerschnitt = neu<QFrame>(fraBestimmung, "fraQuerschnitt", 1080, 330, 2805, 480);
    beschriftung(fraQuerschnitt, QStringLiteral("S ="), 0, 45, 600, 390);
    cboQuerschnitt = liste(fraQuerschnitt, "cboQuerschnitt", 660, 0, 2145, 450);
    fraStrom = neu<QFrame>(fraBestimmung, "fraStrom", 1080, 330, 2805, 480);
    beschriftung(fraStrom, QStringLiteral("I ="), 0, 45, 600, 390);
    ucStrom = neu<kp::UnitInput>(fraStrom, "ucStrom", 660, 0, 2145, 450);
    setzeSchrift(ucStrom, 11.25, false);
    ucStrom->setUnit(QStringLiteral("A"));
    fraStrom->hide();
    // Every change of the current value recomputes, so the result follows the field while the user
    // types.
    connect(ucStrom, &kp::UnitInput::valueChanged, this,
            [this](double) { ereignis("ucStrom_Change", [this] { RechenWeg(); }); });
    // A text that is no value of the field leaves no result of the last current standing.
    connect(ucStrom, &kp::UnitInput::hatWertChanged, this,
            [this](bool) { ereignis("ucStrom_Change", [this] { RechenWeg(); }); });
    connect(ucStrom, &kp::UnitInput::editingFinished, this,
            [this] { ereignis("ucStrom_LostFocus", [this] { RechenWeg(); }); });

    // --- results and message
    fraErgStrom = rahmen(this, "fraErgStrom", QStringLiteral("Ergebnis"), 135, 2745, 4965, 870);
    // Result line of the first mode, with the "Z" set lower and smaller than the "I" beside it.
    setzeSchrift(beschriftung(fraErgStrom, QStringLiteral("I"), 1050, 300, 180, 480), 14.25, true);
    setzeSchrift(beschriftung(fraErgStrom, QStringLiteral("Z"), 1230, 480, 240, 330), 9.75, true);
    setzeSchrift(beschriftung(fraErgStrom, QStringLiteral("="), 1530, 300, 300, 480), 14.25, true);
    // Right-aligned so the number ends next to its unit label "A".
    lblErgStrom = neu<QLabel>(fraErgStrom, "lblErgStrom", 1890, 300, 1500, 480);
    lblErgStrom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setzeSchrift(lblErgStrom, 14.25, true);
    setzeSchrift(beschriftung(fraErgStrom, QStringLiteral("A"), 3480, 300, 450, 480), 14.25, true);

    // Same rectangle as fraErgStrom. Form_Load hides both, and optBerechnen_Click shows exactly
    // one of them.
    fraErgQuer = rahmen(this, "fraErgQuer", QStringLiteral("Ergebnis"), 135, 2745, 4965, 870);
    setzeSchrift(beschriftung(fraErgQuer, QStringLiteral("S ="), 1050, 300, 780, 480), 14.25, true);
    lblErgQuerschnitt = neu<QLabel>(fraErgQuer, "lblErgQuerschnitt", 1890, 300, 1500, 480);
    lblErgQuerschnitt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setzeSchrift(lblErgQuerschnitt, 14.25, true);
    setzeSchrift(beschriftung(fraErgQuer, QStringLiteral("mm²"), 3480, 300, 900, 480), 14.25, true);

    // Red, wrapped message across the result area. It starts with the text "Meldung".
    lblMeldung = neu<QLabel>(this, "lblMeldung", 135, 2945, 4965, 735);
    lblMeldung->setText(QStringLiteral("Meldung"));
    lblMeldung->setAlignment(Qt::AlignCenter);
    lblMeldung->setWordWrap(true);
    lblMeldung->setStyleSheet(QStringLiteral("color: #FF0000;"));
    setzeSchrift(lblMeldung, 12, true);

    // --- cable type
    fraBauart = rahmen(this, "fraBauart", QStringLiteral("Spezifikation"), 135, 3795, 4965, 2850);
    beschriftung(fraBauart, QStringLiteral("Typkennzeichen:"), 240, 480, 2130, 360);
    cboBauart = liste(fraBauart, "cboBauart", 2400, 420, 1860, 450);
    cmdInfoBauart = infoKnopf(fraBauart, "cmdInfoBauart", 4335, 435);
    beschriftung(fraBauart, QStringLiteral("Betriebsart:"), 240, 1080, 2130, 360);
    cboBetriebsart = liste(fraBauart, "cboBetriebsart", 2400, 1020, 2355, 450);
    // Lies exactly over cboBetriebsart. SetzeBetriebsart shows this label instead of the list when
    // the cable type fixes the operating mode.
    lblCboBetriebsart = rahmenLabel(fraBauart, "lblCboBetriebsart", QStringLiteral("Label1"), 2400, 1020, 2355, 450);
    lblCboBetriebsart->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    beschriftung(fraBauart, QStringLiteral("Leiterart: "), 240, 1680, 2130, 360);
    lblLeiterart = rahmenLabel(fraBauart, "lblLeiterart", QStringLiteral("mehradriges Kabel"), 2400, 1620, 2355, 450);
    beschriftung(fraBauart, QStringLiteral("zul. Leitertemperatur:"), 240, 2280, 2130, 360);
    // Default text until HoleBauartParameter writes the cable type's conductor temperature.
    lblMaxLeiterTemp = rahmenLabel(fraBauart, "lblMaxLeiterTemp", QStringLiteral("70 °C"), 2400, 2220, 2355, 450);

    // --- reference method, temperature, arrangement
    fraRefVA = rahmen(this, "fraRefVA", QStringLiteral("Referenz-Verlegeart"), 135, 6765, 5010, 915);
    cboRefVA = liste(fraRefVA, "cboRefVA", 240, 345, 4020, 450);
    cmdInfoRefVA = infoKnopf(fraRefVA, "cmdInfoRefVA", 4350, 360);
    fraUmgebTemp = rahmen(this, "fraUmgebTemp", QStringLiteral("Umgebungstemperatur"), 135, 7800, 5010, 870);
    cboTempUmg = liste(fraUmgebTemp, "cboTempUmg", 240, 330, 4020, 450);
    fraAnordnung = rahmen(this, "fraAnordnung", QStringLiteral("Kabelanordnung"), 135, 8790, 5010, 1545);
    cboAnordnung = liste(fraAnordnung, "cboAnordnung", 240, 345, 4020, 450);
    cmdInfoAnordnung = infoKnopf(fraAnordnung, "cmdInfoAnordnung", 4350, 360);
    beschriftung(fraAnordnung, QStringLiteral("Anzahl Stromkreise:"), 240, 990, 2400, 360);
    cboAnzKreise = liste(fraAnordnung, "cboAnzKreise", 2700, 930, 1560, 450);
    // Created hidden.
    chkGleichzeitigkeit = neu<QCheckBox>(fraAnordnung, "chkGleichzeitigkeit", 240, 1380, 4500, 330);
    chkGleichzeitigkeit->setText(QStringLiteral("Gleichzeitigkeit berücksichtigen"));
    setzeSchrift(chkGleichzeitigkeit, 11.25, false);
    chkGleichzeitigkeit->hide();
    connect(chkGleichzeitigkeit, &QCheckBox::clicked, this,
            [this] { ereignis("chkGleichzeitigkeit_Click", [this] { RechenWeg(); }); });
    // The circuit count is taken again when the list loses the focus.
    cboAnzKreise->installEventFilter(this);

    // --- tables
    fraTabellen = rahmen(this, "fraTabellen", QStringLiteral("Tabellenansichten bezogen auf den Querschnitt"), 5520, 180,
                         9570, 9330);
    tabTabellen = neu<QTabWidget>(fraTabellen, "tabTabellen", 360, 405, 8790, 8655);
    setzeSchrift(tabTabellen, 11.25, false);
    const char* namen[3] = {"grdRefVA", "grdTemp", "grdKreise"};
    const QString titel[3] = {QStringLiteral("Referenz-Verlegeart"), QStringLiteral("Temperatur"),
                              QStringLiteral("Anzahl Stromkreise")};
    kp::Grid* grids[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The page has no parent yet; addTab gives tabTabellen ownership of it.
        auto* seite = new QWidget;
        grids[i] = new kp::Grid(seite);
        grids[i]->setObjectName(QString::fromLatin1(namen[i]));
        // The grid fills its tab, which grows with the window.
        auto* fuellen = new QVBoxLayout(seite);
        fuellen->setContentsMargins(0, 0, 0, 0);
        fuellen->addWidget(grids[i]);
        grids[i]->setHighLight(false);
        grids[i]->setFontName(QStringLiteral("Arial"));
        tabTabellen->addTab(seite, titel[i]);
    }
    // The tab order fixes these three: index 0, 1 and 2 are the cases in tabTabellen_Click.
    grdRefVA = grids[0];
    grdTemp = grids[1];
    grdKreise = grids[2];
    // Init and setTab block this signal while they switch tabs, so a table is built only when they
    // want one.
    connect(tabTabellen, &QTabWidget::currentChanged, this,
            [this](int) { ereignis("tabTabellen_Click", [this] { tabTabellen_Click(); }); });

    // Design position only; resizeEvent moves the button below the tables' bottom right corner.
    cmdZurueck = neu<QPushButton>(this, "cmdZurueck", 12060, 9810, 2625, 600);
    cmdZurueck->setText(QStringLiteral("&Zurück"));
    setzeSchrift(cmdZurueck, 11.25, false);
    connect(cmdZurueck, &QPushButton::clicked, this,
            [this] { ereignis("cmdZurueck_Click", [this] { cmdZurueck_Click(); }); });
    connect(cmdInfoBauart, &QPushButton::clicked, this,
            [this] { ereignis("cmdInfoBauart_Click", [this] { cmdInfoBauart_Click(); }); });
    connect(cmdInfoRefVA, &QPushButton::clicked, this,
            [this] { ereignis("cmdInfoRefVA_Click", [this] { cmdInfoRefVA_Click(); }); });
    connect(cmdInfoAnordnung, &QPushButton::clicked, this,
            [this] { ereignis("cmdInfoAnordnung_Click", [this] { cmdInfoAnordnung_Click(); }); });

    // --- the lists' handlers
    auto mit = [this](QComboBox* cbo, const char* proc, void (frmStromBelastNeu::*h)()) {
        // The member pointer lets one lambda serve all seven lists. Each ListSelect wraps its
        // combo box and runs the named handler through ereignis.
        return new kp::ListSelect(cbo, [this, proc, h] { ereignis(proc, [this, h] { (this->*h)(); }); });
    };
    selBauart = mit(cboBauart, "cboBauart_Click", &frmStromBelastNeu::cboBauart_Click);
    selBetriebsart = mit(cboBetriebsart, "cboBetriebsart_Click", &frmStromBelastNeu::cboBetriebsart_Click);
    selRefVA = mit(cboRefVA, "cboRefVA_Click", &frmStromBelastNeu::cboRefVA_Click);
    selTempUmg = mit(cboTempUmg, "cboTempUmg_Click", &frmStromBelastNeu::cboTempUmg_Click);
    selAnordnung = mit(cboAnordnung, "cboAnordnung_Click", &frmStromBelastNeu::cboAnordnung_Click);
    selAnzKreise = mit(cboAnzKreise, "cboAnzKreise_Click", &frmStromBelastNeu::cboAnzKreise_Click);
    selQuerschnitt = mit(cboQuerschnitt, "cboQuerschnitt_Click", &frmStromBelastNeu::cboQuerschnitt_Click);
    // Object names of the selectors, taken from their member names.
    for (auto [sel, name] : {std::pair<kp::ListSelect*, const char*>{selBauart, "selBauart"},
                             {selBetriebsart, "selBetriebsart"},
                             {selRefVA, "selRefVA"},
                             {selTempUmg, "selTempUmg"},
                             {selAnordnung, "selAnordnung"},
                             {selAnzKreise, "selAnzKreise"},
                             {selQuerschnitt, "selQuerschnitt"}})
        sel->setObjectName(QLatin1String(name));
}

// Load step: standard size, icon and caption, then both result frames placed and hidden.
// m_blnInitFertig stays false so the handlers that test it do nothing until Init has finished.
void frmStromBelastNeu::Form_Load()
{
    Form_StandardSize(this, 0, 0);
    setWindowIcon(ProgrammIcon());
    setWindowTitle(QStringLiteral("KorvalPro - Strombelastbarkeit"));
    platziere(fraErgStrom, 135, 2745, 4965, 870);
    platziere(fraErgQuer, 135, 2745, 4965, 870);
    fraErgStrom->hide();
    fraErgQuer->hide();
    m_blnInitFertig = false;
}

// A window wider than fraTabellen's left edge plus tw(9570) plus the margin gives the tables all
// of the extra width. A narrower window keeps the design width and does not shrink them.
void frmStromBelastNeu::resizeEvent(QResizeEvent* e)
{
    kp::Formular::resizeEvent(e);
    // The tables take the room right of the inputs, down to the back button below them, with the design's
    // margins; never less than the design size.
    const int rand = kp::tw(135);
    const int breite = std::max(kp::tw(9570), width() - fraTabellen->x() - rand);
    const int hoehe = std::max(kp::tw(9330), height() - fraTabellen->y() - kp::tw(300) - cmdZurueck->height() - rand);
    fraTabellen->resize(breite, hoehe);
    // Keeps the tab widget's left and top offset inside the frame and leaves tw(420) on the right
    // and tw(270) at the bottom.
    tabTabellen->resize(breite - tabTabellen->x() - kp::tw(420), hoehe - tabTabellen->y() - kp::tw(270));
    // QRect::right() and bottom() are one pixel short of the edge, hence the +1. The button ends
    // tw(405) inside the frame's right edge and sits tw(300) below its bottom.
    cmdZurueck->move(fraTabellen->geometry().right() + 1 - kp::tw(405) - cmdZurueck->width(),
                     fraTabellen->geometry().bottom() + 1 + kp::tw(300));
}

// Never consumes an event; focus-out of cboAnzKreise only adds the handler run, and only once Init
// has finished.
bool frmStromBelastNeu::eventFilter(QObject* watched, QEvent* event)
{
    // Opening the list's own popup is no leaving.
    if (watched == cboAnzKreise && event->type() == QEvent::FocusOut && m_blnInitFertig
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        ereignis("cboAnzKreise_LostFocus", [this] { cboAnzKreise_Click(); });
    return kp::Formular::eventFilter(watched, event);
}

// Cable catalogue object of the component. It raises kp::err::NoObject when oStrBel is unset or
// holds no cable object.
ILintaro& frmStromBelastNeu::kabel() const
{
    ILintaro* k = oStrBel ? oStrBel->oKabel().get() : nullptr;
    if (!k)
        kp::raise(kp::err::NoObject, QStringLiteral("frmStrombelastbarkeit"));
    return *k;
}

// May be null; it is passed unchanged to kp::Befehl and kp::ErrTrap.
IQuenraErrPtnr* frmStromBelastNeu::melder() const
{
    return oStrBel ? oStrBel->oErrPtnr().get() : nullptr;
}

// m_tiefe counts handlers in progress. The outermost runs under kp::Befehl, which reports its
// errors; a nested one runs directly so its errors reach the outer handler. Example: the user
// picks a cable type, so cboBauart_Click runs at depth 1. FuelleQuerschnitte's selection then
// fires cboQuerschnitt_Click, which sees depth 1 and is called directly.
void frmStromBelastNeu::ereignis(const char* proc, const std::function<void()>& handler)
{
    if (m_tiefe > 0) {
        handler();
        return;
    }
    ++m_tiefe;
    // The guard's destructor lowers the depth again, also when the handler throws.
    struct Zurueck {
        int& t;
        ~Zurueck() { --t; }
    } zurueck{m_tiefe};
    kp::Befehl(melder(), kModulStrBel, QString::fromLatin1(proc), handler);
}

// A negative index (nothing selected) gives 0 without touching the list.
int32_t frmStromBelastNeu::itemData(QComboBox* cbo, int index)
{
    if (index < 0)
        return 0;
    return kp::ListFill(cbo).ItemData(index);
}

// ---------------------------------------------------------------------------------------------------------
// Init and the cable type

void frmStromBelastNeu::Init()
{
    // Selection state shared with the calculation. The handlers that Init's selections run write
    // into it as well.
    StrBelAuswahl& a = Auswahl();
    // Handlers that Init's selections run report to Init's trap.
    ++m_tiefe;
    // Restores m_tiefe on every early return below, too.
    struct Zurueck {
        int& t;
        ~Zurueck() { --t; }
    } zurueck{m_tiefe};
    kp::ErrTrap trap(melder(), kModulStrBel, QStringLiteral("Init"));
    // Each step runs under the trap, and a false result ends Init at once. Later steps rely on the
    // lists filled by earlier ones.
    auto schritt = [&trap](const std::function<void()>& f) { return trap.step(f); };

    // With the flag false, cboBauart_Click and the focus-out rerun stay idle while the lists are
    // being filled.
    if (!schritt([&] { m_blnInitFertig = false; }))
        return;
    if (!schritt([&] {
            // Current input accepts 1 to 1000 A and starts at 16 A.
            ucStrom->setMinValue(1);
            ucStrom->setMaxValue(1000);
            ucStrom->setValue(16);
            ucStrom->setUnit(QStringLiteral("A"));
        }))
        return;
    if (!schritt([&] { kabel().ComboRefVA(cboRefVA); }))
        return;
    // Selecting index 0 runs cboRefVA_Click directly, since m_tiefe is already raised.
    if (!schritt([&] {
            if (selRefVA->ListCount() > 0)
                selRefVA->setListIndex(0);
        }))
        return;
    // "[keine]" is appended after the first entry has been selected, so it ends up last, with item
    // value 0.
    if (!schritt([&] { kp::ListFill(cboRefVA).AddItem(QStringLiteral("[keine]"), 0); }))
        return;
    // Item values 0, 2 and 3 match the operating modes that SetzeBetriebsart maps to indexes 1 and
    // 2. Index 2 (Drehstrom, 3) is preselected, and cboBetriebsart_Click stores 3.
    if (!schritt([&] {
            kp::ListFill b(cboBetriebsart);
            b.Clear();
            const QString texte[3] = {QStringLiteral("[keine]"), QStringLiteral("Wechselstrom"), QStringLiteral("Drehstrom")};
            const int werte[3] = {0, 2, 3};
            for (int i = 0; i < 3; ++i) {
                b.AddItem(texte[i]);
                b.setItemData(b.NewIndex(), werte[i]);
            }
            selBetriebsart->setListIndex(2);
        }))
        return;
    // Fills cboBauart and m_astrBauartIDs position by position, which GibBauartID relies on.
    if (!schritt([&] { kabel().ComboBauarten(cboBauart, m_astrBauartIDs); }))
        return;
    QString id;
    // With no cable type at the current position, the key "x-x-x-x" is used.
    if (!schritt([&] {
            id = GibBauartID(cboBauart->currentIndex());
            if (id.isEmpty())
                id = QStringLiteral("x-x-x-x");
        }))
        return;
    // The parameters come first, so SetzeBetriebsart sees the cable's own operating mode. Only the
    // parameter lookup gets the trimmed key.
    if (!schritt([&] {
            HoleBauartParameter(id.trimmed());
            SetzeBetriebsart();
            FuelleQuerschnitte(id);
        }))
        return;
    // Selecting the first arrangement runs cboAnordnung_Click, which fills the circuit list. The
    // arrangement is then locked because one circuit is the start count.
    if (!schritt([&] {
            kabel().ComboAnordnung(cboAnordnung);
            if (selAnordnung->ListCount() > 0)
                selAnordnung->setListIndex(0);
            sperreAnordnung(true);
        }))
        return;
    if (!schritt([&] {
            if (selAnzKreise->ListCount() > 0)
                selAnzKreise->setListIndex(0);
        }))
        return;
    // Looks for the entry whose item value is 30 and records 30. If nothing is selected
    // afterwards, -1 is recorded.
    if (!schritt([&] {
            kabel().ComboTempUmg(cboTempUmg);
            kp::ListFill t(cboTempUmg);
            for (int i = 0; i < t.ListCount(); ++i) {
                if (t.ItemData(i) == 30) {
                    selTempUmg->setListIndex(i);
                    a.intTempUmg = 30;
                    break;
                }
            }
            if (cboTempUmg->currentIndex() < 0)
                a.intTempUmg = -1;
        }))
        return;
    // Resets values the earlier handler runs wrote. The closing cboRefVA_Click sets strRefVAID
    // again from the list's text.
    if (!schritt([&] {
            a.strRefVAID = QStringLiteral("[keine]");
            a.lngAnordnungID = 0;
            a.lngAnzStromkreise = 1;
        }))
        return;
    if (!schritt([&] {
            // Blocked so that no table is built yet; the flag turns true only after every list is
            // filled.
            const QSignalBlocker still(tabTabellen);
            tabTabellen->setCurrentIndex(0);
            m_blnInitFertig = true;
        }))
        return;
    // Refreshes the arrangements for the selected reference method, and may compute the first
    // result.
    schritt([&] { cboRefVA_Click(); });
}

// -1 or a position past m_astrBauartIDs gives an empty string.
QString frmStromBelastNeu::GibBauartID(int position) const
{
    if (position >= 0 && position < m_astrBauartIDs.size())
        return m_astrBauartIDs.at(position);
    return {};
}

// Fills the cable type's material, conductor type, operating mode and maximum conductor
// temperature into Auswahl and the labels.
void frmStromBelastNeu::HoleBauartParameter(const QString& strBauartID)
{
    StrBelAuswahl& a = Auswahl();
    kp::ErrTrap trap(melder(), kModulStrBel, QStringLiteral("HoleBauartParameter"));
    double tMax = 0;
    kp::ado::RecordsetPtr rs;
    if (!trap.step([&] {
            // The IDs are reset to -1 first, so a cable type without a record keeps -1, and
            // SetzeBetriebsart then leaves the list open.
            a.lngIsoMaterialID = -1;
            a.lngLeitungsartID = -1;
            a.lngLeitermaterialID = -1;
            a.lngBetriebsartKabel = -1;
            tMax = 0;
        }))
        return;
    if (!trap.step([&] { rs = kabel().dyBauartParameter(QStringLiteral("BauartID = ") + sqlText(strBauartID)); }))
        return;
    // No record clears the conductor type label only. tMax stays 0, and the temperature label then
    // shows "<keine Angabe>".
    const bool ok = trap.step([&] {
        if (!rs || rs->Eof()) {
            lblLeiterart->clear();
            return;
        }
        a.lngIsoMaterialID = ganzzahl(rs->value(QStringLiteral("IsoMaterialID")));
        a.strIsoMaterial = feldText(rs->value(QStringLiteral("IsomaterialBez")));
        a.lngLeitungsartID = ganzzahl(rs->value(QStringLiteral("LeitungsartID")));
        a.strLeitungsart = feldText(rs->value(QStringLiteral("LeitungsartBez")));
        a.lngLeitermaterialID = ganzzahl(rs->value(QStringLiteral("LeitermaterialID")));
        a.strLeitermaterial = feldText(rs->value(QStringLiteral("LeitermaterialBez")));
        const QVariant betr = rs->value(QStringLiteral("BetriebsartID"));
        if (!betr.isNull())
            a.lngBetriebsartKabel = ganzzahl(betr);
        const QVariant temp = rs->value(QStringLiteral("TempLeiter"));
        if (!temp.isNull())
            tMax = temp.toDouble();
        lblLeiterart->setText(a.strLeitungsart);
    });
    // Closed whether or not the reading step failed, before that result is checked.
    schliesse(rs);
    if (!ok)
        return;
    trap.step([&] {
        // A positive TempLeiter is shown as CStr's text plus " °C"; a zero, null or negative value
        // shows "<keine Angabe>".
        lblMaxLeiterTemp->setText(tMax > 0 ? kp::CStr(tMax) + QStringLiteral(" °C") : QStringLiteral("<keine Angabe>"));
    });
}

// Cable mode 2 selects index 1 (Wechselstrom), mode 3 selects index 2 (Drehstrom). The selection
// runs cboBetriebsart_Click. The list is then replaced by its label with a leading space. Any
// other mode (-1, 0) leaves the choice to the user.
void frmStromBelastNeu::SetzeBetriebsart()
{
    const int32_t vorgabe = Auswahl().lngBetriebsartKabel;
    if (vorgabe == 2 || vorgabe == 3) {
        selBetriebsart->setListIndex(vorgabe == 2 ? 1 : 2);
        cboBetriebsart->hide();
        lblCboBetriebsart->setText(QStringLiteral(" ") + cboBetriebsart->currentText());
        lblCboBetriebsart->show();
    } else {
        cboBetriebsart->show();
        lblCboBetriebsart->hide();
    }
}

// Refills the cross-sections and keeps the previous choice by its text. Example: a previous entry
// found at position 4 of the new list is selected again; an absent one gives the first entry.
void frmStromBelastNeu::FuelleQuerschnitte(const QString& strBauartID)
{
    const QString vorher = cboQuerschnitt->currentText();
    kabel().ComboQuerschnitte(cboQuerschnitt, strBauartID);
    // A disabled list after filling gets no selection at all.
    if (!cboQuerschnitt->isEnabled())
        return;
    // A failing reselection takes the first entry.
    const int i = cboQuerschnitt->findText(vorher);
    try {
        if (i >= 0) {
            selQuerschnitt->setListIndex(i);
            // The selection may leave nothing selected; in that case the first entry is taken as
            // well.
            if (cboQuerschnitt->currentIndex() >= 0)
                return;
        }
    } catch (const kp::RuntimeError&) {
    }
    if (selQuerschnitt->ListCount() > 0)
        selQuerschnitt->setListIndex(0);
}

// Cross-sections are filled with the fallback key, while the parameters are read with the raw ID
// of the position. The label is then set again from Auswahl before the calculation.
void frmStromBelastNeu::cboBauart_Click()
{
    if (!m_blnInitFertig)
        return;
    const int pos = cboBauart->currentIndex();
    QString id = GibBauartID(pos);
    if (id.isEmpty())
        id = QStringLiteral("x-x-x-x");
    FuelleQuerschnitte(id);
    HoleBauartParameter(GibBauartID(pos));
    SetzeBetriebsart();
    lblLeiterart->setText(Auswahl().strLeitungsart);
    RechenWeg();
}

// Stores 0, 2 or 3 (the item value of the chosen mode), or 0 when nothing is selected.
void frmStromBelastNeu::cboBetriebsart_Click()
{
    Auswahl().lngBetriebsartID = itemData(cboBetriebsart, cboBetriebsart->currentIndex());
    RechenWeg();
}

void frmStromBelastNeu::cboTempUmg_Click()
{
    Auswahl().intTempUmg = kp::CInt(itemData(cboTempUmg, cboTempUmg->currentIndex()));
    RechenWeg();
}

// Calculates only when PruefeEingaben's second value allows it.
void frmStromBelastNeu::cboQuerschnitt_Click()
{
    if (PruefeEingaben().second)
        RechenWeg();
}

// ---------------------------------------------------------------------------------------------------------
// Reference method, arrangement, circuits

void frmStromBelastNeu::cboRefVA_Click()
{
    // The reference method is keyed by its trimmed text, not by an item value.
    StrBelAuswahl& a = Auswahl();
    a.strRefVAID = cboRefVA->currentText().trimmed();
    // ID of the arrangement selected before the refill, or -1 when there is none.
    const int32_t alt = cboAnordnung->currentIndex() >= 0 ? itemData(cboAnordnung, cboAnordnung->currentIndex()) : -1;

    kp::ado::ConnectionPtr cnn = kabel().KabelConn();
    if (!cnn)
        kp::raise(kp::err::NoObject, kModulStrBel, QStringLiteral("Der Kabelkatalog ist nicht geöffnet."));
    auto rs = std::make_shared<kp::ado::Recordset>();
    // Parameterised query: the arrangements of the chosen reference method.
    rs->Open(QStringLiteral("select * from Anordnungen2_D where RefVAID = ?"), {a.strRefVAID}, cnn,
             kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly);

    kp::ListFill liste(cboAnordnung);
    liste.Clear();
    int position = -1;
    bool gefunden = false;
    // m_blnAnordnungBehalten makes cboAnordnung_Click return at once during this method's
    // selection. Example: old ID 5 found at position 2, so index 2 is selected without refilling
    // the circuits, and one RechenWeg runs here. ID 5 is absent, so the first row is selected, and
    // cboAnordnung_Click computes instead. No rows: nothing is selected, but RechenWeg still runs.
    if (rs->Eof())
        m_blnAnordnungBehalten = true;
    for (; !rs->Eof(); rs->MoveNext()) {
        liste.AddItem(feldText(rs->value(QStringLiteral("Erlaeuterung"))));
        liste.setItemData(liste.NewIndex(), rs->value(QStringLiteral("AnordnungId")));
        // If several rows carry the old ID, the last of them is selected.
        if (liste.ItemData(liste.NewIndex()) == alt) {
            m_blnAnordnungBehalten = true;
            gefunden = true;
            position = liste.NewIndex();
        }
    }
    rs->Close();
    if (liste.ListCount() > 0 && !gefunden) {
        m_blnAnordnungBehalten = false;
        position = 0;
    }
    if (position >= 0)
        selAnordnung->setListIndex(position);
    if (m_blnAnordnungBehalten)
        RechenWeg();
    // Reset so that later user selections run cboAnordnung_Click fully.
    m_blnAnordnungBehalten = false;
}

void frmStromBelastNeu::cboAnordnung_Click()
{
    // Set only while cboRefVA_Click reselects the arrangement it already had.
    if (m_blnAnordnungBehalten)
        return;
    StrBelAuswahl& a = Auswahl();
    a.lngAnordnungID = itemData(cboAnordnung, cboAnordnung->currentIndex());
    // The circuit count text is remembered only when there is one, so an empty list keeps the
    // earlier count.
    if (!cboAnzKreise->currentText().isEmpty())
        m_anordnungTag = cboAnzKreise->currentText();
    // Refills the circuit counts of this arrangement and reselects the same count by exact text.
    kabel().ComboStromkreise(cboAnzKreise, QStringLiteral("AnordnungID = '%1'").arg(a.lngAnordnungID));
    const int i = cboAnzKreise->findText(m_anordnungTag, Qt::MatchExactly);
    if (i >= 0)
        selAnzKreise->setListIndex(i);
    if (cboAnzKreise->currentIndex() < 0 && selAnzKreise->ListCount() > 0) {
        // A count the arrangement does not list has no grouping factor: the count stays and the
        // calculation refuses it, rather than taking the factor of another count.
        const int32_t kreise = SicherCLng(m_anordnungTag.trimmed());
        // Example: remembered "4", and the new list holds 1, 2, 3. Nothing is selected, and the
        // calculation gets 4. A remembered count below 1 selects the last entry instead.
        if (kreise >= 1)
            a.lngAnzStromkreise = kreise;
        else
            selAnzKreise->setListIndex(selAnzKreise->ListCount() - 1);
    }
    RechenWeg();
}

// Reads the count, puts the selection back on the entry carrying that count, locks the arrangement
// for fewer than two circuits, and recomputes.
void frmStromBelastNeu::cboAnzKreise_Click()
{
    StrBelAuswahl& a = Auswahl();
    // Nothing selected (leaving the list while a count it does not list stands): the count stays.
    if (cboAnzKreise->currentIndex() >= 0)
        a.lngAnzStromkreise = std::max<int32_t>(1, SicherCLng(cboAnzKreise->currentText().trimmed()));
    // The entry whose count it is, not the position count - 1: a list may have gaps (9, then 12).
    const int pos = cboAnzKreise->findData(a.lngAnzStromkreise);
    // Example with counts 1 to 9 and then 12: count 12 is found at index 9, whereas index 11 does
    // not exist.
    if (pos >= 0 && pos != cboAnzKreise->currentIndex()) {
        // The correction must not run this handler a second time.
        const QSignalBlocker still(cboAnzKreise);
        cboAnzKreise->setCurrentIndex(pos);
    }
    sperreAnordnung(a.lngAnzStromkreise < 2);
    RechenWeg();
}

// Locks without disabling the list. It ignores the mouse and takes no focus, and its background
// takes the window's button colour. Unlocked, it is white.
void frmStromBelastNeu::sperreAnordnung(bool gesperrt)
{
    m_anordnungGesperrt = gesperrt;
    QPalette p = cboAnordnung->palette();
    p.setColor(QPalette::Button, gesperrt ? palette().color(QPalette::Button) : QColor(Qt::white));
    p.setColor(QPalette::Base, gesperrt ? palette().color(QPalette::Button) : QColor(Qt::white));
    cboAnordnung->setPalette(p);
    cboAnordnung->setAttribute(Qt::WA_TransparentForMouseEvents, gesperrt);
    cboAnordnung->setFocusPolicy(gesperrt ? Qt::NoFocus : Qt::StrongFocus);
}

// ---------------------------------------------------------------------------------------------------------
// Mode, tabs, buttons

void frmStromBelastNeu::setOptBerechnen(int index)
{
    // setChecked emits no clicked signal, so the handler is run here explicitly; index must be 0
    // or 1.
    optBerechnen[index]->setChecked(true);
    ereignis("optBerechnen_Click", [this, index] { optBerechnen_Click(index); });
}

void frmStromBelastNeu::setChkGleichzeitigkeit(bool ticked)
{
    // As with the option buttons, the click handler runs even when the state did not change.
    chkGleichzeitigkeit->setChecked(ticked);
    ereignis("chkGleichzeitigkeit_Click", [this] { RechenWeg(); });
}

void frmStromBelastNeu::setTab(int index)
{
    {
        // Blocked because currentChanged does not fire for the tab already shown, and would build
        // twice otherwise.
        const QSignalBlocker still(tabTabellen);
        tabTabellen->setCurrentIndex(index);
    }
    ereignis("tabTabellen_Click", [this] { tabTabellen_Click(); });
}

// Index 0: permissible current for a chosen cross-section. Otherwise: cross-section needed for an
// entered current.
void frmStromBelastNeu::optBerechnen_Click(int index)
{
    auto mittig = [this](QFrame* f) {
        // Centres the frame horizontally. In design units, (4965 - 2805) / 2 gives 1080, its
        // design left edge.
        f->move((fraBestimmung->width() - f->width()) / 2, f->y());
        f->show();
    };
    if (index == 0) {
        fraStrom->hide();
        mittig(fraQuerschnitt);
        fraErgStrom->show();
        fraErgQuer->hide();
        fraBestimmung->setTitle(QStringLiteral("zulässige Belastbarkeit für"));
    } else {
        mittig(fraStrom);
        fraQuerschnitt->hide();
        fraErgStrom->hide();
        fraErgQuer->show();
        fraBestimmung->setTitle(QStringLiteral("benötigter Querschnitt für"));
    }
    RechenWeg();
}

void frmStromBelastNeu::tabTabellen_Click()
{
    // No current tab (-1) builds nothing.
    switch (tabTabellen->currentIndex()) {
    case 0:
        Init_grdRefVA();
        break;
    case 1:
        Init_grdTemp();
        break;
    case 2:
        Init_grdKreise();
        break;
    default:
        break;
    }
}

// Opens the cable catalogue's type selection with the current ID and materials; a false result
// changes nothing.
void frmStromBelastNeu::cmdInfoBauart_Click()
{
    StrBelAuswahl& a = Auswahl();
    QString id = GibBauartID(cboBauart->currentIndex());
    if (!kabel().FormularKabelVorausWahl(id, QString(), a.strIsoMaterial, a.strLeitungsart, a.strLeitermaterial))
        return;
    // The ID's position in m_astrBauartIDs is selected, which runs cboBauart_Click. An empty,
    // unknown or out-of-range ID selects the first entry.
    int p = id.isEmpty() ? -1 : static_cast<int>(m_astrBauartIDs.indexOf(id));
    if (p < 0 || p >= selBauart->ListCount())
        p = 0;
    if (selBauart->ListCount() > 0)
        selBauart->setListIndex(p);
}

void frmStromBelastNeu::cmdInfoRefVA_Click()
{
    // Opens the info only when an entry after the first is selected.
    if (cboRefVA->currentIndex() > 0)
        zeigeInfo(QStringLiteral("RefVA"), cboRefVA->currentText());
}

void frmStromBelastNeu::cmdInfoAnordnung_Click()
{
    zeigeInfo(QStringLiteral("Anordnung"), cboAnordnung->currentText());
}

// The info window starts from this window's size and shares oStrBel. Init receives a copy of
// strArt and may change it. Only when that copy is not "[keine]" does the window show modally.
void frmStromBelastNeu::zeigeInfo(const QString& strArt, const QString& strID)
{
    frmInfoFenster frm(size());
    frm.oStrBel = oStrBel;
    QString art = strArt;
    frm.Init(art, strID);
    if (art != QLatin1String("[keine]"))
        kp::ShowModal(frm);
}

void frmStromBelastNeu::cmdZurueck_Click()
{
    // Closes the window with the Rejected result.
    done(QDialog::Rejected);
}
