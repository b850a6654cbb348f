// Network settings dialog.
#include "SpgFall/dialoge/frmRefSpannung.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/Befehl.h"
#include "platform/core/EingabeZahl.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace {

// Line voltage divided by this gives the phase voltage shown in the left column, e.g. 400 V /
// 1.732 gives 230.9 V.
const double kWurzel3 = std::sqrt(3.0);

// The line voltage as its field shows it: one decimal where that reads back to the stored value, else all
// the digits that do, so that taking the dialog over untouched keeps the voltage ("400,05" stays 400.05).
QString SpannungsText(double x)
{
    const QString t = kp::Format(x, QStringLiteral("0.0"));
    return kp::EingabeZahl(t) == x ? t : kp::EingabeText(x);
}

QFont arial(double pt, bool fett = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(fett);
    return f;
}

// Places a 12 pt label at a position given in twips, converted by kp::tw, and sizes it to its
// text.
QLabel* label(QWidget* parent, const QString& text, int links, int oben)
{
    auto* l = new QLabel(text, parent);
    l->setFont(arial(12));
    l->move(kp::tw(links), kp::tw(oben));
    l->adjustSize();
    return l;
}

// Creates a bold, right-aligned number field; its default size is 1455 × 405 twips.
QLineEdit* feld(QWidget* parent, const char* name, int links, int oben, int breite = 1455)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFont(arial(12, true));
    e->setAlignment(Qt::AlignRight);
    e->setGeometry(kp::twRect(links, oben, breite, 405));
    return e;
}

void setzeNurLesen(QLineEdit* e, bool nurLesen)
{
    e->setReadOnly(nurLesen);
    QPalette p = e->palette();
    // Read-only boxes carry the grey of inactive window borders, editable ones white.
    p.setColor(QPalette::Base, nurLesen ? QColor(0xD4, 0xD0, 0xC8) : QColor(Qt::white));
    e->setPalette(p);
}

} // namespace

frmRefSpannung::frmRefSpannung(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmRefSpannung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStandardTasten(false);
    setFont(arial(9.75));
    setFixedSize(kp::tw(8730), kp::tw(5310));

    tabSpannung = new QTabWidget(this);
    tabSpannung->setObjectName(QStringLiteral("tabSpannung"));
    tabSpannung->setGeometry(kp::twRect(120, 120, 8490, 4260));

    // Tab 1: voltages.
    auto* seite1 = new QWidget;
    label(seite1, QStringLiteral("Nennspannung:"), 1200, 780);
    label(seite1, QStringLiteral("Betriebsspannung:"), 1200, 1740);
    // Index 0 of txtUn and txtUb is the phase value and index 1 the line value, in two columns
    // 2160 twips apart. Both operating-voltage fields are always read-only, because they are
    // computed from the nominal voltage and the slider.
    const char* namenUn[2] = {"txtUn_0", "txtUn_1"};
    const char* namenUb[2] = {"txtUb_0", "txtUb_1"};
    for (int i = 0; i < 2; ++i) {
        txtUn[i] = feld(seite1, namenUn[i], 3720 + 2160 * i, 720);
        label(seite1, QStringLiteral("V"), 5235 + 2160 * i, 780);
        txtUb[i] = feld(seite1, namenUb[i], 3720 + 2160 * i, 1680);
        label(seite1, QStringLiteral("V"), 5235 + 2160 * i, 1740);
        setzeNurLesen(txtUb[i], true);
    }
    // The phase nominal voltage is only ever derived from txtUn[1] by Init and UnGeaendert, so it
    // stays read-only.
    setzeNurLesen(txtUn[0], true);
    sldPu = new QSlider(Qt::Vertical, seite1);
    sldPu->setObjectName(QStringLiteral("sldPu"));
    sldPu->setGeometry(kp::twRect(360, 480, 450, 2760));
    // 80 at the top end: the top means +20 %.
    sldPu->setInvertedAppearance(true);
    sldPu->setInvertedControls(true);
    label(seite1, QStringLiteral("+ 20%"), 840, 420);
    label(seite1, QStringLiteral("-20 %"), 840, 3000);
    cmdNenn = new QPushButton(QStringLiteral("Gleichsetzen"), seite1);
    cmdNenn->setObjectName(QStringLiteral("cmdNenn"));
    cmdNenn->setFont(arial(12));
    cmdNenn->setGeometry(kp::twRect(3720, 2640, 1800, 495));
    tabSpannung->addTab(seite1, QStringLiteral("Spannungen"));

    // Tab 2: network system and short-circuit data.
    auto* seite2 = new QWidget;
    optNetz_System[0] = new QRadioButton(QStringLiteral("TN - System"), seite2);
    optNetz_System[1] = new QRadioButton(QStringLiteral("TT - System"), seite2);
    for (int i = 0; i < 2; ++i) {
        optNetz_System[i]->setObjectName(QStringLiteral("optNetz_System_%1").arg(i));
        optNetz_System[i]->setFont(arial(12));
        optNetz_System[i]->setGeometry(kp::twRect(240 + 2400 * i, 180, 2160, 375));
    }
    // TN is checked before Init runs, so Init has to call NetzSystemGewaehlt itself when the plan
    // is TN, because no toggled signal fires then.
    optNetz_System[0]->setChecked(true);
    lblNetz_SKQ = label(seite2, QStringLiteral("Netzkurzschlussleistung:"), 240, 780);
    txtNetz_SKQ = feld(seite2, "txtNetz_SKQ", 5400, 720);
    lblNetz_SKQEinheit = label(seite2, QStringLiteral("MVA"), 6960, 780);
    fraOrtsnetztrafo = new QGroupBox(QStringLiteral("Ortsnetztrafo"), seite2);
    fraOrtsnetztrafo->setObjectName(QStringLiteral("fraOrtsnetztrafo"));
    fraOrtsnetztrafo->setFont(arial(12));
    fraOrtsnetztrafo->setGeometry(kp::twRect(120, 1200, 8160, 2460));
    const char* zeilen[4] = {"Nennspannung (niederspannungsseitig):", "Nennleistung:", "relative Kurzschlussspannung:",
                             "Leerlaufverluste:"};
    const char* einheiten[4] = {"V", "kVA", "%", "kW"};
    const char* namen[4] = {"txtTrafo_Ur", "txtTrafo_Sr", "txtTrafo_Uk", "txtTrafo_Pk"};
    QLineEdit* trafo[4];
    for (int i = 0; i < 4; ++i) {
        label(fraOrtsnetztrafo, QString::fromUtf8(zeilen[i]), 120, 420 + 480 * i);
        trafo[i] = feld(fraOrtsnetztrafo, namen[i], 5280, 360 + 480 * i);
        label(fraOrtsnetztrafo, QString::fromUtf8(einheiten[i]), 6840, 420 + 480 * i);
    }
    txtTrafo_Ur = trafo[0];
    txtTrafo_Sr = trafo[1];
    txtTrafo_Uk = trafo[2];
    txtTrafo_Pk = trafo[3];
    // The earth electrode row takes the same place as the network short-circuit power row, so the
    // two must never be visible together. It starts hidden, and NetzSystemGewaehlt swaps the two
    // rows.
    lblTT_RA = label(seite2, QStringLiteral("Ohmscher Widerstand des Erders:"), 240, 780);
    txtTT_RA = feld(seite2, "txtTT_RA", 5400, 720);
    lblTT_RAEinheit = label(seite2, QStringLiteral("Ω"), 6960, 780);
    for (QWidget* w : {static_cast<QWidget*>(lblTT_RA), static_cast<QWidget*>(txtTT_RA), static_cast<QWidget*>(lblTT_RAEinheit)})
        w->hide();
    tabSpannung->addTab(seite2, QStringLiteral("Kurzschluss"));

    // Tab 3: permitted voltage drop.
    auto* seite3 = new QWidget;
    label(seite3, QStringLiteral("zulässiger Spannungsfall"), 240, 780);
    txtSpannungsfall_max = feld(seite3, "txtSpannungsfall_max", 4200, 720);
    label(seite3, QStringLiteral("%"), 5760, 780);
    tabSpannung->addTab(seite3, QStringLiteral("Sonstiges"));

    cmdOk = new QPushButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    // Loading the dialog.
    CenterForm(this);
    setWindowIcon(ProgrammIcon());
    setWindowTitle(QStringLiteral("Einstellungen"));
    cmdOk->setText(QStringLiteral("&Übernehmen"));
    cmdCancel->setText(QStringLiteral("&Abbrechen"));
    const QSize knopf(kp::tw(1695), kp::tw(495));
    cmdOk->resize(knopf);
    cmdCancel->resize(knopf);
    // The buttons sit 15 pixels, not twips, from the lower left and lower right corners of the
    // fixed-size window.
    cmdOk->move(15, height() - knopf.height() - 15);
    cmdCancel->move(width() - knopf.width() - 15, height() - knopf.height() - 15);
    // This range matches the clamp in Init, so every stored ratio maps onto a slider stop.
    sldPu->setRange(80, 120);
    sldPu->setSingleStep(1);
    sldPu->setPageStep(5);
    tabSpannung->setCurrentIndex(0);
    blnExitOk = false;

    // Each of these fields is checked when it loses the focus, through eventFilter. txtUn[1] is
    // among them but is skipped while it is read-only.
    m_geprueft = {txtNetz_SKQ, txtTrafo_Ur, txtTrafo_Sr, txtTrafo_Uk, txtTrafo_Pk, txtTT_RA, txtSpannungsfall_max, txtUn[1]};
    for (QLineEdit* e : m_geprueft)
        e->installEventFilter(this);

    // While m_blnInit is set (Init, cmdNenn_Click), moving the slider from code leaves the
    // operating-voltage texts alone.
    connect(sldPu, &QSlider::valueChanged, this, [this] {
        if (!m_blnInit)
            kp::Befehl(oErrPtnr.get(), QStringLiteral("frmRefSpannung"), QStringLiteral("sldPu_Scroll"),
                       [this] { SliderGeaendert(); });
    });
    connect(cmdNenn, &QPushButton::clicked, this, [this] { cmdNenn_Click(); });
    // toggled fires for the button that turns off as well as for the one that turns on. Acting
    // only on the second makes each change run once.
    for (QRadioButton* o : optNetz_System)
        connect(o, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                NetzSystemGewaehlt();
        });
    // The flag is recorded on press. If leaving a field just failed its check, m_fehlerFeld is set
    // and the clicked signal that follows does nothing. That clicked signal then resets the flag.
    connect(cmdOk, &QPushButton::pressed, this, [this] { m_klickVerworfen = m_fehlerFeld != nullptr; });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (m_klickVerworfen) {
            m_klickVerworfen = false;
            return;
        }
        kp::Befehl(oErrPtnr.get(), QStringLiteral("frmRefSpannung"), QStringLiteral("cmdOk_Click"), [this] { cmdOk_Click(); });
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Escape is seen by the window before any of its controls.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { cmdCancel_Click(); });
}

frmRefSpannung::~frmRefSpannung() = default;

// Because the slider is inverted, value 95 means 105 % and value 80, its top, means 120 %.
int frmRefSpannung::ProzentBetriebsspannung() const
{
    return 200 - sldPu->value();
}

void frmRefSpannung::Init(const std::shared_ptr<clsNetz>& oInitNetz)
{
    m_netz = oInitNetz;
    m_blnInit = true;
    double dblUn = m_netz->Un();
    const double dblUb = m_netz->Ub();
    // A stored nominal voltage of 0, below 0 or not a number has no slider position: such a plan opens at
    // 400 V and 100 %; an operating voltage beyond 80..120 % puts the slider at the nearer end. The model
    // changes only when the user takes the values over.
    const bool unOk = std::isfinite(dblUn) && dblUn > 0.0;
    double dblStellung = 100.0;
    if (unOk && std::isfinite(dblUb))
        dblStellung = kp::Round((2.0 - dblUb / dblUn) * 100.0);
    else if (!unOk)
        dblUn = 400.0;
    // When the position had to be invented or clamped, the operating voltages come from the slider
    // and not from the model. Example: Ub 500 V and Un 400 V give 75, which is clamped to 80, so
    // the field shows 120 % and 480.0.
    const bool ausserhalb = !unOk || !std::isfinite(dblUb) || dblStellung < 80.0 || dblStellung > 120.0;
    dblStellung = std::clamp(dblStellung, 80.0, 120.0);

    txtUn[0]->setText(kp::Format(dblUn / kWurzel3, QStringLiteral("0.0")));
    txtUn[1]->setText(SpannungsText(dblUn));
    sldPu->setValue(static_cast<int>(dblStellung));
    if (ausserhalb) {
        txtUb[1]->setText(kp::Format(dblUn * ProzentBetriebsspannung() / 100.0, QStringLiteral("0.0")));
        txtUb[0]->setText(kp::Format(dblUn * ProzentBetriebsspannung() / 100.0 / kWurzel3, QStringLiteral("0.0")));
    } else {
        // Inside the range, the stored phase and line operating voltages are shown as they are and
        // are not recomputed.
        txtUb[0]->setText(kp::Format(m_netz->Ub0(), QStringLiteral("0.0")));
        txtUb[1]->setText(kp::Format(dblUb, QStringLiteral("0.0")));
    }

    QString strSystem;
    double skq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0;
    m_netz->Get_Kurzschluss(strSystem, skq, ur, sr, uk, pk, ra);
    // Any system text other than "TT" selects TN.
    optNetz_System[strSystem == QLatin1String("TT") ? 1 : 0]->setChecked(true);
    NetzSystemGewaehlt();
    // Both systems' values are filled in, so the hidden ones go back to the model unchanged on
    // "&Übernehmen".
    txtTT_RA->setText(kp::EingabeText(ra));
    txtNetz_SKQ->setText(kp::EingabeText(skq));
    txtTrafo_Ur->setText(kp::EingabeText(ur));
    txtTrafo_Sr->setText(kp::EingabeText(sr));
    txtTrafo_Uk->setText(kp::EingabeText(uk));
    txtTrafo_Pk->setText(kp::EingabeText(pk));
    txtSpannungsfall_max->setText(kp::EingabeText(m_netz->U_zul()));

    // The nominal voltage and the permitted voltage drop can be edited only for a Gewerbebau plan.
    setzeNurLesen(txtUn[1], !m_netz->Gewerbebau());
    setzeNurLesen(txtSpannungsfall_max, !m_netz->Gewerbebau());
    m_blnInit = false;
}

void frmRefSpannung::SliderGeaendert()
{
    // The tooltip shows the deviation from nominal: value 95 shows "5.0 %".
    sldPu->setToolTip(kp::Format(100.0 - sldPu->value(), QStringLiteral("0.0")) + QStringLiteral(" %"));
    const double p = ProzentBetriebsspannung();
    // Each operating voltage is computed from the nominal text in its own column, so the phase
    // value starts from the already rounded phase text.
    txtUb[0]->setText(kp::Format(kp::SicherCDbl(txtUn[0]->text()) * p / 100.0, QStringLiteral("0.0")));
    txtUb[1]->setText(kp::Format(kp::SicherCDbl(txtUn[1]->text()) * p / 100.0, QStringLiteral("0.0")));
}

// The slider is set with the handler muted, and the texts are then recomputed once. This also
// refreshes them when the slider already stood at 100 and no valueChanged would fire.
void frmRefSpannung::cmdNenn_Click()
{
    m_blnInit = true;
    sldPu->setValue(100);
    m_blnInit = false;
    SliderGeaendert();
}

void frmRefSpannung::NetzSystemGewaehlt()
{
    const bool tt = optNetz_System[1]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(fraOrtsnetztrafo), static_cast<QWidget*>(lblNetz_SKQ),
                       static_cast<QWidget*>(txtNetz_SKQ), static_cast<QWidget*>(lblNetz_SKQEinheit)})
        w->setVisible(!tt);
    for (QWidget* w : {static_cast<QWidget*>(lblTT_RA), static_cast<QWidget*>(txtTT_RA), static_cast<QWidget*>(lblTT_RAEinheit)})
        w->setVisible(tt);
}

// The checks run in order: not numeric, then ≤ 0, then above 100 for the voltage drop only. Only
// the first failure shows a message, and exactly 100 % passes.
bool frmRefSpannung::ZahlPruefen(QLineEdit* feld)
{
    const QString text = feld->text();
    if (!kp::IsNumeric(text)) {
        kp::MsgBox(QStringLiteral("Zahlenangaben ungültig!"), kp::mb::OKOnly, QStringLiteral("KorvalPro"));
        return false;
    }
    if (kp::CDbl(text) <= 0.0) {
        kp::MsgBox(QStringLiteral("Negative Zahlen oder Null sind nicht zulässig!"), kp::mb::OKOnly,
                   QStringLiteral("KorvalPro"));
        return false;
    }
    if (feld == txtSpannungsfall_max && kp::CDbl(text) > 100.0) {
        kp::MsgBox(QStringLiteral("Ein Spannungsfall über 100 % ist nicht zulässig!"), kp::mb::OKOnly,
                   QStringLiteral("KorvalPro"));
        return false;
    }
    return true;
}

void frmRefSpannung::UnGeaendert()
{
    const double un = kp::SicherCDbl(txtUn[1]->text());
    txtUn[0]->setText(kp::Format(un / kWurzel3, QStringLiteral("0.0")));
    txtUb[1]->setText(kp::Format(un * ProzentBetriebsspannung() / 100.0, QStringLiteral("0.0")));
    // The phase value is derived from the rounded line text. Example: 400 V at 105 % gives
    // "420.0", and 420.0 / 1.732 gives 242.5.
    txtUb[0]->setText(kp::Format(kp::SicherCDbl(txtUb[1]->text()) / kWurzel3, QStringLiteral("0.0")));
}

bool frmRefSpannung::eventFilter(QObject* watched, QEvent* event)
{
    // m_fokusZurueck is set while the failing field takes the focus back. The field losing the
    // focus at that moment is then not checked, so no second message appears.
    if (event->type() != QEvent::FocusOut || m_fokusZurueck)
        return kp::Formular::eventFilter(watched, event);
    auto* feld = qobject_cast<QLineEdit*>(watched);
    if (!feld || feld->isReadOnly())
        return kp::Formular::eventFilter(watched, event);
    // Checked only when the focus moves to another control of this window, and not to "&Abbrechen"; the
    // message box taking the focus is no reason to check again.
    QWidget* neu = QApplication::focusWidget();
    if (!neu || neu == cmdCancel || neu->window() != this)
        return kp::Formular::eventFilter(watched, event);
    // The failing field gets the focus again, but the focus-out event itself is still passed on
    // and not consumed.
    if (!ZahlPruefen(feld)) {
        m_fehlerFeld = feld;
        m_fokusZurueck = true;
        feld->setFocus();
        m_fokusZurueck = false;
        return kp::Formular::eventFilter(watched, event);
    }
    m_fehlerFeld = nullptr;
    // The number the field took, in the locale's form: "0.5" shows as "0,5".
    if (const QString t = kp::EingabeAnzeige(feld->text()); t != feld->text())
        feld->setText(t);
    // A changed line nominal voltage updates the phase value and both operating voltages.
    if (feld == txtUn[1])
        UnGeaendert();
    return kp::Formular::eventFilter(watched, event);
}

void frmRefSpannung::cmdOk_Click()
{
    // A field that holds the focus with a failing text keeps the dialog open, as leaving it would.
    if (auto* feld = qobject_cast<QLineEdit*>(focusWidget()); feld && !feld->isReadOnly()
        && std::find(m_geprueft.begin(), m_geprueft.end(), feld) != m_geprueft.end()) {
        // A focused field has not yet gone through a focus-out check, for example when
        // "&Übernehmen" is triggered by its shortcut, so it is checked here first.
        if (!ZahlPruefen(feld))
            return;
        m_fehlerFeld = nullptr;
        if (feld == txtUn[1])
            UnGeaendert();
    }
    // So does any other field the user can edit, however its text came in (pasted, set, never left).
    // The values of the other network system stay hidden: they are written back as they were shown.
    const bool tt = optNetz_System[1]->isChecked();
    // Fields are checked in the order of m_geprueft, and the first one that fails gets the focus
    // and the message.
    for (QLineEdit* feld : m_geprueft) {
        const bool anderesSystem =
            tt ? (feld == txtNetz_SKQ || fraOrtsnetztrafo->isAncestorOf(feld)) : feld == txtTT_RA;
        if (feld->isReadOnly() || anderesSystem)
            continue;
        if (!ZahlPruefen(feld)) {
            // After the move: leaving a field whose check passes clears the failing one.
            FeldAktivieren(feld);
            m_fehlerFeld = feld;
            return;
        }
    }
    const double dblUn = kp::SicherCDbl(txtUn[1]->text());
    m_netz->setUn(dblUn);
    // Example: Un 400 V with the slider at 95 stores 105 / 100 × 400 = 420 V.
    m_netz->setUb(ProzentBetriebsspannung() / 100.0 * dblUn);
    blnExitOk = true;
    m_netz->Set_Kurzschluss(optNetz_System[0]->isChecked() ? QStringLiteral("TN") : QStringLiteral("TT"),
                            kp::SicherCDbl(txtNetz_SKQ->text()), kp::SicherCDbl(txtTrafo_Ur->text()),
                            kp::SicherCDbl(txtTrafo_Sr->text()), kp::SicherCDbl(txtTrafo_Uk->text()),
                            kp::SicherCDbl(txtTrafo_Pk->text()), kp::SicherCDbl(txtTT_RA->text()));
    m_netz->setU_zul(kp::SicherCDbl(txtSpannungsfall_max->text()));
    // The dialog is only hidden. The caller reads blnExitOk afterwards.
    hide();
}

void frmRefSpannung::cmdCancel_Click()
{
    blnExitOk = false;
    // Clearing the failed field means that after the dialog is shown again, the first press on
    // "&Übernehmen" is not thrown away.
    m_fehlerFeld = nullptr;
    hide();
}

bool frmRefSpannung::SchliessFeld()
{
    // Closing the window is handled like "&Abbrechen", so the model stays untouched.
    cmdCancel_Click();
    return false;
}
