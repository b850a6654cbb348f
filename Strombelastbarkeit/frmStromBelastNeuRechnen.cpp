// The calculator's input check, derating factor and the two calculations.
#include "Strombelastbarkeit/StrBelAuswahl.h"
#include "Strombelastbarkeit/frmStromBelastNeu.h"
#include "Strombelastbarkeit/modACC.h"
#include "Strombelastbarkeit/modStrBel.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "platform/controls/ListFill.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MousePointer.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

namespace {

// Caption of the message boxes that both calculations show.
const QString kTitel = QStringLiteral("Strombelastbarkeitsberechnung");
// Text that FaktorEinlesen hands back through its message argument.
const QString kNichtZulaessig = MeldungNichtZulaessig();

// A combo box counts as unset when its current text is empty or is the "[keine]" entry.
// PruefeEingaben uses this for every required choice.
bool unbelegt(const QComboBox* cbo)
{
    const QString t = cbo->currentText();
    return t.isEmpty() || t == QLatin1String("[keine]");
}

} // namespace

// A recalculation runs in this order: check the inputs, read the factors, run the calculation the
// option buttons choose, then rebuild or blank the table on the visible tab.
void frmStromBelastNeu::RechenWeg()
{
    // Until m_blnInitFertig is set, nothing is checked, computed or drawn.
    if (!m_blnInitFertig)
        return;
    // tabelle tells whether the visible tab has enough input to be built. rechnen tells whether
    // every check passed. The two are decided apart, so a table can be built while the calculation
    // is refused.
    const auto [tabelle, rechnen] = PruefeEingaben();
    if (rechnen) {
        QString meldung;
        bool ok = false;
        // FaktorEinlesen also stores m_dblFaktor, which both calculations and the method table
        // read, so it has to run before them.
        FaktorenEinlesen(meldung, ok);
        if (!ok) {
            lblMeldung->setText(meldung);
            lblMeldung->show();
            fraErgStrom->hide();
            fraErgQuer->hide();
        } else if (optBerechnen[1]->isChecked()) {
            BerechnenQuer();
        } else if (optBerechnen[0]->isChecked()) {
            BerechnenStrom();
        }
    }
    // Only the visible tab is rebuilt. The other tabs keep what they show until they are visible
    // and RechenWeg runs again.
    const int tab = tabTabellen->currentIndex();
    if (tabelle) {
        if (tab == 0)
            Init_grdRefVA();
        else if (tab == 1)
            Init_grdTemp();
        else if (tab == 2)
            Init_grdKreise();
    } else {
        // Without enough input, the visible table keeps its shape, but every capacity cell goes
        // back to a dash.
        kp::Grid* grids[3] = {grdRefVA, grdTemp, grdKreise};
        if (tab >= 0 && tab < 3)
            TabelleZuruecksetzen(*grids[tab]);
    }
}

// Copies the selections into the shared StrBelAuswahl and shows or hides the message label. It
// returns the pair {table may be built, calculation may run}.
std::pair<bool, bool> frmStromBelastNeu::PruefeEingaben()
{
    StrBelAuswahl& a = Auswahl();
    platziere(lblMeldung, 135, 2945, 4965, 735);
    bool tabelle = true;
    bool fehler = false;
    QString meldung;
    // Only the first failed check's text is kept. Every later check still runs, so the selection
    // is fully updated and all checks take part in deciding tabelle.
    auto melde = [&](const QString& text) {
        if (!fehler)
            meldung = text;
        fehler = true;
    };

    if (unbelegt(cboBauart)) {
        melde(QStringLiteral("Bitte wählen Sie einen Kabel-/Leitungstyp aus!"));
        tabelle = false;
    }
    HoleBauartParameter(GibBauartID(cboBauart->currentIndex()));
    a.lngBetriebsartID = itemData(cboBetriebsart, cboBetriebsart->currentIndex());
    const int tab = tabTabellen->currentIndex();
    if (!unbelegt(cboRefVA)) {
        a.strRefVAID = cboRefVA->currentText().trimmed();
    } else {
        a.strRefVAID.clear();
        melde(QStringLiteral("Bitte wählen Sie eine Referenz-Verlegeart aus."));
        // Tab 0 lists every method, so it needs none chosen.
        if (tab != 0)
            tabelle = false;
    }
    if (!unbelegt(cboTempUmg)) {
        a.intTempUmg = kp::CInt(itemData(cboTempUmg, cboTempUmg->currentIndex()));
    } else {
        // -1 marks the temperature as unset in the selection.
        a.intTempUmg = -1;
        melde(QStringLiteral("Bitte wählen Sie die Umgebungstemperatur aus!"));
        // Tab 1 lists every temperature, so it needs none chosen.
        if (tab != 1)
            tabelle = false;
    }
    // A load current that is no value of the field (beyond its limits, another unit, no number) is shown
    // but is not the field's value: nothing is computed.
    if (optBerechnen[1]->isChecked() && !ucStrom->ImBereich())
        melde(QStringLiteral("Bitte geben Sie einen Belastungsstrom von 1 bis 1000 A ein!"));
    if (fehler) {
        lblMeldung->setText(meldung);
        lblMeldung->show();
        fraErgStrom->hide();
        fraErgQuer->hide();
        // Nor does a result found for other input stand in the tables.
        m_dblStrom = 0;
        m_dblQuerschnitt = 0;
        lblErgStrom->clear();
        lblErgQuerschnitt->clear();
    } else {
        lblMeldung->clear();
        lblMeldung->hide();
    }
    return {tabelle, !fehler};
}

// Combines the temperature factor, the grouping factor and, when the checkbox is set, the
// simultaneity factor into m_dblFaktor = fT * fH / fG. For example, fT 0.94, fH 0.80 and fG 1 give
// 0.752. blnOk is true only when all three are above 0; otherwise m_dblFaktor becomes -1.
void frmStromBelastNeu::FaktorenEinlesen(QString& strMeldung, bool& blnOk)
{
    const StrBelAuswahl& a = Auswahl();
    blnOk = false;
    kp::ErrTrap trap(melder(), kModulStrBel, QStringLiteral("FaktorenEinlesen"));
    double fT = 0, fH = 0, fG = 1;
    // A failing step is reported through the ErrTrap and returns with blnOk false and m_dblFaktor
    // unchanged.
    if (!trap.step([&] { fT = kabel().FaktorUmgebungsTemp(a.intTempUmg, a.lngIsoMaterialID); }))
        return;
    if (!trap.step([&] { fH = kabel().FaktorHaeufigkeit(a.strRefVAID, a.lngAnordnungID, a.lngAnzStromkreise); }))
        return;
    // A negative factor sets the message, and the check at the end then leaves blnOk false.
    if (fT < 0)
        strMeldung = kNichtZulaessig;
    if (fH < 0)
        strMeldung = kNichtZulaessig;
    if (chkGleichzeitigkeit->isChecked()) {
        if (!trap.step([&] { fG = kabel().FaktorGleichzeitigkeit(a.lngAnzStromkreise); }))
            return;
        strMeldung = kNichtZulaessig;
    } else {
        // Without simultaneity the divisor is 1, which leaves fT * fH.
        fG = 1;
    }
    blnOk = fT > 0 && fH > 0 && fG > 0;
    m_dblFaktor = blnOk ? fT * fH / fG : -1;
}

// The capacity of the chosen cross-section is its catalogue reference capacity times m_dblFaktor,
// for example 100 A × 0.752 = 75.2 A.
void frmStromBelastNeu::BerechnenStrom()
{
    const StrBelAuswahl& a = Auswahl();
    kp::ErrTrap trap(melder(), kModulStrBel, QStringLiteral("BerechnenStrom"));
    // Restores the normal pointer when a step fails, because the hourglass is set before the
    // lookup.
    trap.onError = [] { kp::setMousePointer(kp::MousePointer::Default); };
    fraErgQuer->hide();
    fraErgStrom->hide();
    m_dblStrom = 0;
    // The number is the first space-separated word of the list entry. An entry without a space is
    // treated as no cross-section.
    const QStringList teile = cboQuerschnitt->currentText().split(QLatin1Char(' '));
    if (teile.size() < 2) {
        kp::MsgBox(QStringLiteral("Bitte geben Sie den Querschnit an!"), kp::mb::Information, kTitel);
        return;
    }
    const double q = kp::SicherCDblProgrammtext(teile.at(0));
    if (q <= 0) {
        kp::MsgBox(QStringLiteral("Bitte geben Sie den Querschnitt an!"), kp::mb::Information, kTitel);
        return;
    }
    kp::setMousePointer(kp::MousePointer::Hourglass);
    double imax = -1;
    double quer = q;
    // LinkRefID gets imax and quer by reference. imax starts at -1, so a value left unchanged
    // means no row was found.
    if (!trap.step([&] {
            kabel().LinkRefID(a.strRefVAID, a.lngBetriebsartID, a.lngIsoMaterialID, a.lngLeitungsartID,
                              a.lngLeitermaterialID, imax, quer);
        }))
        return;
    // Only the chosen cross-section's own row counts: the next larger cable's capacity would overstate
    // what the chosen one may carry.
    if (imax == -1 || std::fabs(quer - q) > 1e-9)
        imax = 0;
    m_dblStrom = imax * m_dblFaktor;
    // A result not above 0 (no matching row, or m_dblFaktor at -1) is reported as not allowed
    // instead of being shown.
    if (m_dblStrom > 0) {
        fraErgStrom->show();
        lblErgStrom->setText(kp::Format(m_dblStrom, QStringLiteral("0.0")));
    } else {
        lblMeldung->setText(QStringLiteral("Auswahl nicht zulässig!"));
        lblMeldung->show();
    }
    kp::setMousePointer(kp::MousePointer::Default);
    update();
}

void frmStromBelastNeu::BerechnenQuer()
{
    const StrBelAuswahl& a = Auswahl();
    kp::ErrTrap trap(melder(), kModulStrBel, QStringLiteral("BerechnenQuer"));
    trap.onError = [] { kp::setMousePointer(kp::MousePointer::Default); };
    fraErgQuer->hide();
    fraErgStrom->hide();
    m_dblQuerschnitt = 0;
    const double ib = ucStrom->Value();
    if (ib <= 0) {
        kp::MsgBox(QStringLiteral("Bitte geben Sie einen Belastungsstrom ein!"), kp::mb::Information, kTitel);
        return;
    }
    kp::setMousePointer(kp::MousePointer::Hourglass);
    double iref = 0;
    // q starts at -1. A result counts only when LinkRefID leaves both iref and q above 0.
    double q = -1;
    if (!trap.step([&] {
            // A zero factor is raised as an error that the ErrTrap reports, before any division
            // takes place.
            if (m_dblFaktor == 0)
                kp::raise(kp::err::DivisionByZero, kModulStrBel, QStringLiteral("Division durch Null"));
            iref = ib / m_dblFaktor;
            kabel().LinkRefID(a.strRefVAID, a.lngBetriebsartID, a.lngIsoMaterialID, a.lngLeitungsartID,
                              a.lngLeitermaterialID, iref, q);
        }))
        return;
    if (iref > 0 && q > 0) {
        fraErgQuer->show();
        m_dblQuerschnitt = q;
        lblErgQuerschnitt->setText(kp::Format(q, QStringLiteral("0.0")));
    } else {
        lblMeldung->setText(QStringLiteral("Für diese Spezifikation ist kein Kabel hinterlegt."));
        lblMeldung->show();
        lblErgQuerschnitt->clear();
        m_dblQuerschnitt = 0;
    }
    kp::setMousePointer(kp::MousePointer::Default);
    update();
}
