// The cable parameter dialog (see frmKabelparamauswahl.h).
#include "Lintaro/frmKabelparamauswahl.h"

#include "Lintaro/modDialoge.h"
#include "Lintaro/modLintaro.h"
#include "interfaces/ILintaro.h"
#include "platform/controls/Grid.h"
#include "platform/controls/ListFill.h"
#include "platform/controls/ListSelect.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVktLintaro.h"
#include "shared/modVmGlobal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>

using lintarodlg::ItemData;

namespace {

const QString kTitelBox = QStringLiteral("Strombelastbarkeitsberechnung");
const QString kAlle = QStringLiteral("[alle]");
const QString kKeine = QStringLiteral("[keine]");
const QString kStriche = QStringLiteral(" ------- ");

constexpr int kBreite = 970;
constexpr int kHoehe = 710;
constexpr int kZeile = 24;  // height of a list or label row

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QComboBox* liste(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    return c;
}

QGroupBox* rahmen(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* f = new QGroupBox(text, parent);
    f->setObjectName(name);
    return f;
}

// The per-km value a cross-section row keeps for column `col`.
double zellwert(const kp::Grid& g, int row, int col)
{
    return g.CellData(row, col).toDouble();
}

QString zahlText(double x)
{
    return kp::CStr(x);
}

} // namespace

frmKabelparamauswahl::frmKabelparamauswahl(ILintaro& lintaro, QWidget* parent)
    : kp::Formular(parent), m_lintaro(lintaro)
{
    setObjectName(QStringLiteral("frmKabelparamauswahl"));
    setStandardTasten(false);

    cmbIsoMaterial = liste(this, QStringLiteral("cmbIsoMaterial"));
    cmbLeitungsart = liste(this, QStringLiteral("cmbLeitungsart"));
    cmbLeitermaterial = liste(this, QStringLiteral("cmbLeitermaterial"));

    grdBauart = new kp::Grid(this);
    grdBauart->setObjectName(QStringLiteral("grdBauart"));
    grdQ = new kp::Grid(this);
    grdQ->setObjectName(QStringLiteral("grdQ"));
    for (kp::Grid* g : {grdBauart, grdQ}) {
        g->setFixedCols(0);
        g->setSelectionMode(kp::Grid::SelectionByRow);
    }

    fraParam = rahmen(this, QStringLiteral("fraParam"));
    lblTitelL = label(fraParam, QStringLiteral("lblTitelL"), QStringLiteral("Länge des Kabels / der Leitung:"));
    ucLaenge = new kp::UnitInput(fraParam);
    ucLaenge->setObjectName(QStringLiteral("ucLaenge"));
    lblTitel5 = label(fraParam, QStringLiteral("lblTitel(5)"), QStringLiteral("Anzahl:"));
    cmbAnzahl = liste(fraParam, QStringLiteral("cmbAnzahl"));
    lblKommentar = label(fraParam, QStringLiteral("lblKommentar"), QStringLiteral("Impedanzwerte bei 20°C:"));
    lblTitelR = label(fraParam, QStringLiteral("lblTitelR"), QStringLiteral("R ="));
    lblR = label(fraParam, QStringLiteral("lblR"), kStriche);
    lblTitelX = label(fraParam, QStringLiteral("lblTitelX"), QStringLiteral("X ="));
    lblX = label(fraParam, QStringLiteral("lblX"), kStriche);
    lblTitelR0 = label(fraParam, QStringLiteral("lblTitelR0"), QStringLiteral("R0 ="));
    lblR0 = label(fraParam, QStringLiteral("lblR0"), kStriche);
    lblTitelX0 = label(fraParam, QStringLiteral("lblTitelX0"), QStringLiteral("X0 ="));
    lblX0 = label(fraParam, QStringLiteral("lblX0"), kStriche);
    for (QLabel* l : {lblTitelR0, lblR0, lblTitelX0, lblX0})
        l->hide();

    fraParam2 = rahmen(this, QStringLiteral("fraParam2"));
    lblTitel3 = label(fraParam2, QStringLiteral("lblTitel(3)"), QStringLiteral("Referenz-Verlegeart:"));
    cboRefVA = liste(fraParam2, QStringLiteral("cboRefVA"));
    lblTitel2 = label(fraParam2, QStringLiteral("lblTitel(2)"), QStringLiteral("Anzahl Stromkreise:"));
    cboAnzKreise = liste(fraParam2, QStringLiteral("cboAnzKreise"));
    lblTitel0 = label(fraParam2, QStringLiteral("lblTitel(0)"), QStringLiteral("Umgebungstemperatur:"));
    cboTempUmg = liste(fraParam2, QStringLiteral("cboTempUmg"));
    lblTitel6 = label(fraParam2, QStringLiteral("lblTitel(6)"), QStringLiteral("Betriebsart:"));
    lblBetriebsart = label(fraParam2, QStringLiteral("lblBetriebsart"), QString());

    fraKabelAnordn = rahmen(this, QStringLiteral("fraKabelAnordn"));
    lblTitel1 = label(fraKabelAnordn, QStringLiteral("lblTitel(1)"), QStringLiteral("Kabelanordnung:"));
    cboAnordnung = liste(fraKabelAnordn, QStringLiteral("cboAnordnung"));

    fraErg = rahmen(this, QStringLiteral("fraErg"));
    lblTitel4 = label(fraErg, QStringLiteral("lblTitel(4)"), QStringLiteral("Strombelastbarkeit:"));
    lblMeldung = label(fraErg, QStringLiteral("lblMeldung"), QString());
    lblMeldung->setAlignment(Qt::AlignCenter);
    lblMeldung->setStyleSheet(QStringLiteral("color: #ff0000; font-weight: bold;"));
    lblMeldung->hide();
    fraErgStrom = new QWidget(fraErg);
    fraErgStrom->setObjectName(QStringLiteral("fraErgStrom"));
    fraErgStrom->setWindowTitle(QStringLiteral("Ergebnis"));
    auto* lblI = label(fraErgStrom, QStringLiteral("lblIz"), QStringLiteral("I<sub>Z</sub>"));
    lblI->setTextFormat(Qt::RichText);
    auto* lblGleich = label(fraErgStrom, QStringLiteral("lblGleich"), QStringLiteral("="));
    lblErgStrom = label(fraErgStrom, QStringLiteral("lblErgStrom"), QString());
    QFont fett = lblErgStrom->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    for (QLabel* l : {lblI, lblGleich, lblErgStrom})
        l->setFont(fett);
    lblI->setGeometry(0, 0, 30, 30);
    lblGleich->setGeometry(34, 0, 16, 30);
    lblErgStrom->setGeometry(56, 0, 400, 30);
    fraErgStrom->hide();

    cmdUebernahme = new QPushButton(this);
    cmdUebernahme->setObjectName(QStringLiteral("cmdUebernahme"));
    cmdAbbruch = new QPushButton(this);
    cmdAbbruch->setObjectName(QStringLiteral("cmdAbbruch"));

    lsIsoMaterial = new kp::ListSelect(cmbIsoMaterial, [this] { handler("cmbIsoMaterial_Click", [this] { BauartenFuellen(); }); });
    lsLeitungsart = new kp::ListSelect(cmbLeitungsart, [this] { handler("cmbLeitungsart_Click", [this] { BauartenFuellen(); }); });
    lsLeitermaterial = new kp::ListSelect(cmbLeitermaterial,
                                          [this] { handler("cmbLeitermaterial_Click", [this] { BauartenFuellen(); }); });
    lsAnzahl = new kp::ListSelect(cmbAnzahl, [this] { handler("cmbAnzahl_Click", [this] { cmbAnzahl_Click(); }); });
    lsRefVA = new kp::ListSelect(cboRefVA, [this] { handler("cboRefVA_Click", [this] { cboRefVA_Click(); }); });
    lsAnzKreise = new kp::ListSelect(cboAnzKreise, [this] { handler("cboAnzKreise_Click", [this] { cboAnzKreise_Click(); }); });
    lsTempUmg = new kp::ListSelect(cboTempUmg, [this] { handler("cboTempUmg_Click", [this] { cboTempUmg_Click(); }); });
    lsAnordnung = new kp::ListSelect(cboAnordnung, [this] { handler("cboAnordnung_Click", [this] { cboAnordnung_Click(); }); });
    for (auto [ls, name] : {std::pair<kp::ListSelect*, const char*>{lsIsoMaterial, "lsIsoMaterial"},
                            {lsLeitungsart, "lsLeitungsart"},
                            {lsLeitermaterial, "lsLeitermaterial"},
                            {lsAnzahl, "lsAnzahl"},
                            {lsRefVA, "lsRefVA"},
                            {lsAnzKreise, "lsAnzKreise"},
                            {lsTempUmg, "lsTempUmg"},
                            {lsAnordnung, "lsAnordnung"}})
        ls->setObjectName(QLatin1String(name));

    connect(grdBauart, &kp::Grid::AfterRowColChange, this, [this](int a, int b, int c, int d) {
        handler("grdBauart_AfterRowColChange", [&] { grdBauart_AfterRowColChange(a, b, c, d); });
    });
    connect(grdQ, &kp::Grid::AfterRowColChange, this, [this](int a, int b, int c, int d) {
        handler("grdQ_AfterRowColChange", [&] { grdQ_AfterRowColChange(a, b, c, d); });
    });
    connect(ucLaenge, &kp::UnitInput::valueChanged, this,
            [this](double) { handler("ucLaenge_ValueChanged", [this] { ImpedanzenAnzeigen(); }); });
    // A length that is no value of the field gives no impedances, rather than those of the last one.
    connect(ucLaenge, &kp::UnitInput::hatWertChanged, this,
            [this](bool) { handler("ucLaenge_ValueChanged", [this] { ImpedanzenAnzeigen(); }); });
    connect(cmdUebernahme, &QPushButton::clicked, this,
            [this] { handler("cmdUebernahme_Click", [this] { cmdUebernahme_Click(); }); });
    connect(cmdAbbruch, &QPushButton::clicked, this, [this] { handler("cmdAbbruch_Click", [this] { cmdAbbruch_Click(); }); });

    Form_Load();
    lintarodlg::TastenVorschau(this, this);
}

frmKabelparamauswahl::~frmKabelparamauswahl() = default;

void frmKabelparamauswahl::handler(const char* proc, const std::function<void()>& f)
{
    lintarodlg::Handler(m_tiefe, objectName(), proc, f);
}

// ---------------------------------------------------------------------------------------------------------
// Loading and layout

void frmKabelparamauswahl::Form_Load()
{
    setWindowTitle(QStringLiteral("Auswahl des Kabels/der Leitung"));
    setWindowIcon(ProgrammIcon());
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(kBreite, kHoehe);
    Layout();
    CenterForm(this);
    m_strBauartID.clear();
    m_dblQuerschnitt = -1;
    cmdUebernahme->setText(QStringLiteral("&Übernehmen"));
    cmdAbbruch->setText(QStringLiteral("&Abbrechen"));
    ucLaenge->setMinValue(0);
    ucLaenge->setMaxValue(1000);
    ucLaenge->setUnit(QStringLiteral("m"));
    ucLaenge->setIncrement(1);
    ucLaenge->setValue(1);

    grdBauart->setCols(9);
    grdBauart->setRows(1);
    QKopfSetzen();
}

void frmKabelparamauswahl::Layout()
{
    const int innenB = width();
    const int innenH = height();
    const int rand = 5;

    // Filters: conductor type and material side by side, the insulation (long texts) across the width.
    cmbLeitungsart->setGeometry(rand, 12, 300, kZeile);
    cmbLeitermaterial->setGeometry(rand + 310, 12, 200, kZeile);
    cmbIsoMaterial->setGeometry(rand, 46, innenB - 2 * rand, kZeile);

    grdBauart->setGeometry(5, 80, innenB - 5, 240);
    const int qTop = grdBauart->geometry().bottom() + 1 + 10;
    // Room for the vertical scroll bar of a long cross-section list: the last column (X0') stays whole.
    grdQ->setGeometry(5, qTop, 385 + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdQ), innenH - 160 - qTop);

    const int pLinks = grdQ->geometry().right() + 1 + 5;
    const int pBreite = innenB - rand - pLinks;
    fraParam->setGeometry(pLinks, qTop - 8, pBreite, 112);
    lblTitelL->setGeometry(10, 20, 200, kZeile);
    ucLaenge->setGeometry(215, 20, 120, kZeile);
    lblTitel5->setGeometry(350, 20, 60, kZeile);
    cmbAnzahl->setGeometry(410, 20, 60, kZeile);
    lblKommentar->setGeometry(10, 52, 200, kZeile);
    lblTitelR->setGeometry(215, 52, 30, kZeile);
    lblR->setGeometry(245, 52, 100, kZeile);
    lblTitelX->setGeometry(350, 52, 30, kZeile);
    lblX->setGeometry(380, 52, 100, kZeile);
    lblTitelR0->setGeometry(215, 80, 30, kZeile);
    lblR0->setGeometry(245, 80, 100, kZeile);
    lblTitelX0->setGeometry(350, 80, 30, kZeile);
    lblX0->setGeometry(380, 80, 100, kZeile);

    fraParam2->setGeometry(pLinks, fraParam->geometry().bottom() + 1 + 8, pBreite,
                           grdQ->geometry().bottom() - fraParam->geometry().bottom() - 8);
    lblTitel3->setGeometry(10, 20, 140, kZeile);
    cboRefVA->setGeometry(150, 20, 110, kZeile);
    lblTitel2->setGeometry(10, 52, 140, kZeile);
    cboAnzKreise->setGeometry(150, 52, 110, kZeile);
    lblTitel0->setGeometry(280, 20, 150, kZeile);
    cboTempUmg->setGeometry(430, 20, 110, kZeile);
    lblTitel6->setGeometry(280, 52, 150, kZeile);
    lblBetriebsart->setGeometry(430, 52, 120, kZeile);

    const int aTop = grdQ->geometry().bottom() + 1 + 10;
    fraKabelAnordn->setGeometry(5, aTop, grdQ->width() + fraParam2->width() + 5, 52);
    lblTitel1->setGeometry(10, 18, 120, kZeile);
    cboAnordnung->setGeometry(130, 18, fraKabelAnordn->width() - 140, kZeile);

    const int eTop = fraKabelAnordn->geometry().bottom() + 1 + 10;
    const int knopfB = 110;
    const int knopfH = 30;
    const int abbruchLinks = innenB - 10 - knopfB;
    const int uebernahmeLinks = abbruchLinks - 50 - knopfB;
    fraErg->setGeometry(5, eTop, uebernahmeLinks - 20 - 5, innenH - 8 - eTop);
    lblTitel4->setGeometry(10, 10, 150, kZeile);
    lblMeldung->setGeometry(160, 10, fraErg->width() - 170, fraErg->height() - 16);
    fraErgStrom->setGeometry(160, 12, fraErg->width() - 170, 34);
    const int knopfTop = fraErg->geometry().bottom() + 1 - knopfH;
    cmdAbbruch->setGeometry(abbruchLinks, knopfTop, knopfB, knopfH);
    cmdUebernahme->setGeometry(uebernahmeLinks, knopfTop, knopfB, knopfH);
}

void frmKabelparamauswahl::QKopfSetzen()
{
    grdQ->setCols(5);
    grdQ->setFixedCols(0);
    grdQ->setFixedRows(1);
    if (grdQ->Rows() < 1)
        grdQ->setRows(1);
    grdQ->setTextMatrix(0, 0, QStringLiteral("Querschnitt\r\n[mm²]"));
    grdQ->setTextMatrix(0, 1, QStringLiteral("R'\r\n[Ohm/km]"));
    grdQ->setTextMatrix(0, 2, QStringLiteral("X'\r\n[Ohm/km]"));
    grdQ->setTextMatrix(0, 3, QStringLiteral("R0'\r\n[Ohm/km]"));
    grdQ->setTextMatrix(0, 4, QStringLiteral("X0'\r\n[Ohm/km]"));
    grdQ->setRowHeight(0, 50 * kp::Grid::TwipsPerPixel);
    grdQ->setCellAlignment(0, 0, 0, 4, kp::Grid::AlignCenterCenter);
}

void frmKabelparamauswahl::AnordnungSperren(bool gesperrt)
{
    m_blnAnordnungGesperrt = gesperrt;
    const QColor farbe = gesperrt ? palette().color(QPalette::Button) : QColor(Qt::white);
    cboAnordnung->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; padding-left: 3px; "
                                               "border: 1px solid #a0a0a0; }")
                                    .arg(farbe.name()));
    // Locked: shown, but neither the mouse nor the keyboard can change it.
    cboAnordnung->setAttribute(Qt::WA_TransparentForMouseEvents, gesperrt);
    cboAnordnung->setFocusPolicy(gesperrt ? Qt::NoFocus : Qt::StrongFocus);
}

// ---------------------------------------------------------------------------------------------------------
// Opening

void frmKabelparamauswahl::Init(const QString& strInitBauartID, double dblInitQuerschnitt, double dblInitL,
                                const QString& strVerlegeArtID, int32_t lngTempUmgID, int32_t lngAnzahlStromkreise,
                                int32_t lngAnordnungId, int32_t lngInitAnzahl, int16_t intInitBetriebsart,
                                int16_t intInitAdernBelastet)
{
    const lintarodlg::Tiefe tiefe(m_tiefe);

    // 1
    m_strBauartID = strInitBauartID;
    m_dblQuerschnitt = dblInitQuerschnitt;
    m_lngBetriebsart = intInitBetriebsart;
    m_intAdernBelastet = intInitAdernBelastet;
    ucLaenge->setValue(std::isfinite(dblInitL) ? dblInitL : 0.0);
    m_lngAnzahl = lngInitAnzahl;
    m_blnListenBereit = false;
    m_blnInitialisiert = false;

    // 2 to 4: the filters, each with "[alle]" in front
    m_lintaro.ComboLeitermaterial(cmbLeitermaterial);
    kp::ListFill(cmbLeitermaterial).AddItem(kAlle, 0);
    lsLeitermaterial->setListIndex(0);

    m_lintaro.ComboLeitungsarten(cmbLeitungsart);
    kp::ListFill(cmbLeitungsart).AddItem(kAlle, 0);
    if (strInitBauartID.isEmpty()) {
        for (int i = 1; i < cmbLeitungsart->count(); ++i) {
            if (ItemData(cmbLeitungsart, i) == 3) {
                lsLeitungsart->setListIndex(i);
                break;
            }
        }
    }
    if (lsLeitungsart->ListIndex() < 0)
        lsLeitungsart->setListIndex(0);

    m_lintaro.ComboIsoMaterial(cmbIsoMaterial, false);
    kp::ListFill(cmbIsoMaterial).AddItem(kAlle, 0);
    lsIsoMaterial->setListIndex(0);

    // 5
    BauartenFuellen();
    ImpedanzenAnzeigen();

    // 6: reference method
    m_lintaro.ComboRefVA(cboRefVA);
    kp::ListFill(cboRefVA).AddItem(kKeine, 0);
    if (cboRefVA->count() > 0) {
        int pos = 0;
        if (!strVerlegeArtID.isEmpty()) {
            for (int i = 0; i < cboRefVA->count(); ++i) {
                if (cboRefVA->itemText(i).trimmed() == strVerlegeArtID) {
                    pos = i;
                    break;
                }
            }
        }
        // Selecting runs the method's handler, which does nothing but refill the arrangements while the
        // dialog opens; step 12 runs it again.
        lsRefVA->setListIndex(pos);
    }
    m_strRefVA = lsRefVA->Text();

    // 7: arrangement (its handler fills the circuit and parallel counts)
    m_lintaro.ComboAnordnung(cboAnordnung);
    if (cboAnordnung->count() > 0) {
        int pos = -1;
        if (lngAnordnungId == -1) {
            pos = 0;
        } else {
            for (int i = 0; i < cboAnordnung->count(); ++i) {
                if (ItemData(cboAnordnung, i) == lngAnordnungId) {
                    pos = i;
                    break;
                }
            }
        }
        if (pos < 0)
            pos = 0;
        lsAnordnung->setListIndex(pos);
    }
    m_lngAnordnungID = ItemData(cboAnordnung, cboAnordnung->currentIndex());
    AnordnungSperren(true);

    // 8: circuit count
    if (cboAnzKreise->count() > 0) {
        int pos = -1;
        if (lngAnzahlStromkreise == -1) {
            pos = 0;
        } else {
            for (int i = 0; i < cboAnzKreise->count(); ++i) {
                if (ItemData(cboAnzKreise, i) == lngAnzahlStromkreise) {
                    pos = i;
                    break;
                }
            }
        }
        if (pos >= 0)
            lsAnzKreise->setListIndex(pos);
        else if (lngAnzahlStromkreise >= 1)
            KreiseOhneEintrag(lngAnzahlStromkreise);
    }
    if (cboAnzKreise->currentIndex() >= 0)
        m_lngAnzKreise = ItemData(cboAnzKreise, cboAnzKreise->currentIndex());

    // 9: ambient temperature
    m_lintaro.ComboTempUmg(cboTempUmg);
    const int32_t tempWunsch = lngTempUmgID == -1 ? 30 : lngTempUmgID;
    for (int i = 0; i < cboTempUmg->count(); ++i) {
        if (ItemData(cboTempUmg, i) == tempWunsch) {
            lsTempUmg->setListIndex(i);
            break;
        }
    }
    m_intTempUmg = cboTempUmg->currentIndex() >= 0 ? kp::CInt(ItemData(cboTempUmg, cboTempUmg->currentIndex())) : -1;

    // 10
    if (m_lngBetriebsart <= 2)
        lblBetriebsart->setText(QStringLiteral("Wechselstrom"));
    else if (m_lngBetriebsart == 3)
        lblBetriebsart->setText(QStringLiteral("Drehstrom"));
    else
        lblBetriebsart->clear();

    // 11: parallel count; a position the list does not have is not selected (one cable is assumed)
    if (lngInitAnzahl >= 1 && lngInitAnzahl <= cmbAnzahl->count())
        lsAnzahl->setListIndex(lngInitAnzahl - 1);
    else if (cmbAnzahl->count() > 0)
        lsAnzahl->setListIndex(0);

    // 12
    m_blnListenBereit = true;
    m_blnInitialisiert = true;
    if (cboRefVA->count() > 0)
        cboRefVA_Click();
    else
        RechenWeg();
}

// ---------------------------------------------------------------------------------------------------------
// Cable types and cross-sections

void frmKabelparamauswahl::BauartenFuellen()
{
    // 1
    auto filterID = [](const QComboBox* c) {
        const int i = c->currentIndex();
        return i <= 0 ? -1 : ItemData(c, i);
    };
    m_lngIsoMaterialID = filterID(cmbIsoMaterial);
    m_lngLeitungsartID = filterID(cmbLeitungsart);
    m_lngLeitermaterialID = filterID(cmbLeitermaterial);

    // 2
    grdBauart->setRedraw(false);
    grdBauart->setRows(1);
    grdBauart->setCols(9);
    grdBauart->setFixedRows(1);
    grdBauart->setFixedCols(0);
    const QStringList kopf{QStringLiteral("Typkennzeichen"), QStringLiteral("U [V]"), QStringLiteral("Erläuterung"),
                           QStringLiteral("Isolation"), QStringLiteral("Leiterart"), QStringLiteral("Material")};
    for (int c = 0; c < kopf.size(); ++c)
        grdBauart->setTextMatrix(0, c, kopf[c]);
    for (int c = 6; c < 9; ++c)
        grdBauart->setColHidden(c, true);

    // 3, 4
    int ziel = -1;
    kp::ado::RecordsetPtr rs = modLintaro::dyBauarten();
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            const int iso = kp::CLng(ZahlAuslesen(rs->value(QStringLiteral("IsoMaterialID")), -1));
            const int art = kp::CLng(ZahlAuslesen(rs->value(QStringLiteral("LeitungsartID")), -1));
            const int mat = kp::CLng(ZahlAuslesen(rs->value(QStringLiteral("LeitermaterialID")), -1));
            if ((m_lngIsoMaterialID >= 0 && iso != m_lngIsoMaterialID)
                || (m_lngLeitungsartID >= 0 && art != m_lngLeitungsartID)
                || (m_lngLeitermaterialID >= 0 && mat != m_lngLeitermaterialID))
                continue;
            const QString id = rs->value(QStringLiteral("BauartID")).toString();
            QStringList zellen{rs->value(QStringLiteral("BauartBez")).toString(),
                               FieldValueString(rs->value(QStringLiteral("BauartU"))),
                               FieldValueString(rs->value(QStringLiteral("BauartErl"))),
                               FieldValueString(rs->value(QStringLiteral("IsoMaterialBez"))),
                               FieldValueString(rs->value(QStringLiteral("LeitungsartBez"))),
                               FieldValueString(rs->value(QStringLiteral("LeitermaterialBez"))),
                               QString::number(iso), QString::number(art), QString::number(mat)};
            grdBauart->AddItem(zellen.join(QLatin1Char('\t')));
            const int row = grdBauart->Rows() - 1;
            grdBauart->setRowData(row, id);
            if (!m_strBauartID.isEmpty() && id == m_strBauartID)
                ziel = row;
        }
        rs->Close();
    }

    // 5
    grdBauart->AutoSize(0, 5);
    grdBauart->setRedraw(true);
    if (grdBauart->Rows() > 1) {
        if (ziel < 0)
            ziel = 1;
        grdBauart->setRow(ziel);
        // The row handler may have refilled the grid (material filter while opening).
        const int r = grdBauart->Row();
        if (r >= 1 && r < grdBauart->Rows())
            grdBauart->ShowCell(r, 0);
    }
}

void frmKabelparamauswahl::grdBauart_AfterRowColChange(int oldRow, int, int newRow, int)
{
    if (oldRow == newRow)
        return;
    if (newRow >= 1 && newRow < grdBauart->Rows()) {
        m_strBauartID = grdBauart->RowData(newRow).toString();
        m_lngIsoMaterialID = lintarodlg::TextZuZahl(grdBauart->TextMatrix(newRow, 6));
        m_lngLeitungsartID = lintarodlg::TextZuZahl(grdBauart->TextMatrix(newRow, 7));
        m_lngLeitermaterialID = lintarodlg::TextZuZahl(grdBauart->TextMatrix(newRow, 8));
        if (!m_blnInitialisiert) {
            // Only the cable types of the chosen type's material; the refill selects the row again, and
            // then the filter stands already (a second selection would refill without end).
            const int pos = m_lngLeitermaterialID == 1 ? 1 : 2;
            if (pos < cmbLeitermaterial->count() && cmbLeitermaterial->currentIndex() != pos) {
                lsLeitermaterial->setListIndex(pos);
                return;
            }
        }
    }
    QuerschnitteFuellen();
}

void frmKabelparamauswahl::QuerschnitteFuellen()
{
    // 1
    grdQ->setRedraw(false);
    grdQ->setRows(1);
    QKopfSetzen();
    int ziel = -1;

    // 2
    const int bRow = grdBauart->Row();
    if (bRow >= 1 && bRow < grdBauart->Rows()) {
        m_strBauartID = grdBauart->RowData(bRow).toString();
        kp::ado::RecordsetPtr rs = modLintaro::dyLtgParameterFuerBauart(m_strBauartID);
        if (rs) {
            for (; !rs->Eof(); rs->MoveNext()) {
                const double q = ZahlAuslesen(rs->value(QStringLiteral("Querschnitt")), 0);
                const double r = ZahlAuslesen(rs->value(QStringLiteral("RStrich")), 0);
                const double x = ZahlAuslesen(rs->value(QStringLiteral("XStrich")), 0);
                grdQ->AddItem(zahlText(q) + QLatin1Char('\t') + zahlText(r) + QLatin1Char('\t') + zahlText(x)
                              + QLatin1Char('\t') + zahlText(r) + QLatin1Char('\t') + zahlText(x));
                const int row = grdQ->Rows() - 1;
                grdQ->setRowData(row, q);
                grdQ->setCellData(row, 1, r);
                grdQ->setCellData(row, 2, x);
                grdQ->setCellData(row, 3, r);
                grdQ->setCellData(row, 4, x);
                if (std::abs(q - m_dblQuerschnitt) < 0.00001)
                    ziel = row;
                else if (ziel < 0 && q > m_dblQuerschnitt)
                    ziel = row;
            }
            rs->Close();
        }
    }

    // 3
    grdQ->AutoSize(0, 4);
    grdQ->setRedraw(true);
    if (grdQ->Rows() > 1) {
        if (ziel < 0)
            ziel = 1;
        grdQ->setRow(ziel);
        grdQ->ShowCell(ziel, 0);
    } else {
        // No rows: the labels and the result no longer belong to a cross-section.
        ImpedanzenAnzeigen();
        ErgebnisLoeschen();
    }
}

void frmKabelparamauswahl::grdQ_AfterRowColChange(int oldRow, int, int newRow, int)
{
    if (oldRow == newRow)
        return;
    if (newRow >= 1 && newRow < grdQ->Rows())
        m_dblQuerschnitt = grdQ->RowData(newRow).toDouble();
    ImpedanzenAnzeigen();
    RechenWeg();
}

void frmKabelparamauswahl::ImpedanzenAnzeigen()
{
    const int pos = cmbAnzahl->currentIndex();
    if (pos < 0)
        return;
    const int n = pos + 1;
    const double l = ucLaenge->Value();
    const int row = grdQ->Row();
    QLabel* const ziele[4] = {lblR, lblX, lblR0, lblX0};
    if (row < 1 || row >= grdQ->Rows() || !ucLaenge->HatWert()) {
        for (QLabel* z : ziele)
            z->setText(kStriche);
        return;
    }
    for (int c = 1; c <= 4; ++c)
        ziele[c - 1]->setText(kp::Format(l * (zellwert(*grdQ, row, c) / n) / 1000.0, QStringLiteral("0.000"))
                              + QStringLiteral(" ") + QStringLiteral("Ohm "));
}

// ---------------------------------------------------------------------------------------------------------
// Installation conditions

void frmKabelparamauswahl::cboRefVA_Click()
{
    // 1
    m_blnListenBereit = false;
    m_strRefVA = cboRefVA->currentText().trimmed();
    const int32_t alteAnordnung = cboAnordnung->currentIndex() >= 0 ? ItemData(cboAnordnung, cboAnordnung->currentIndex()) : -1;

    // 2
    int pos = -1;
    {
        kp::ListFill anordnung(cboAnordnung);
        anordnung.Clear();
        const kp::ado::ConnectionPtr cnn = m_lintaro.KabelConn();
        kp::ado::RecordsetPtr rs;
        if (cnn && cnn->isOpen())
            rs = cnn->Execute(QStringLiteral("select * from Anordnungen2_D where RefVAID = ?"), {m_strRefVA});
        if (rs) {
            for (; !rs->Eof(); rs->MoveNext()) {
                const QVariant id = rs->value(QStringLiteral("AnordnungId"));
                anordnung.AddItem(FieldValueString(rs->value(QStringLiteral("Erlaeuterung"))));
                anordnung.setItemData(anordnung.NewIndex(), id);
                if (pos < 0 && anordnung.ItemData(anordnung.NewIndex()) == alteAnordnung) {
                    m_blnAnordnungUnterdrueckt = true;
                    pos = anordnung.NewIndex();
                }
            }
            rs->Close();
        }
    }

    // 3
    if (cboAnordnung->count() == 0) {
        m_blnAnordnungUnterdrueckt = true;
    } else if (pos < 0) {
        m_blnAnordnungUnterdrueckt = false;
        pos = 0;
    }

    // 4
    m_blnListenBereit = true;
    if (pos >= 0 && pos < cboAnordnung->count())
        lsAnordnung->setListIndex(pos);
    if (cboAnordnung->count() == 0)
        m_lngAnordnungID = -1;
    if (m_blnAnordnungUnterdrueckt)
        RechenWeg();
    m_blnAnordnungUnterdrueckt = false;
}

void frmKabelparamauswahl::cboAnordnung_Click()
{
    // 1
    if (m_blnAnordnungUnterdrueckt)
        return;
    m_blnListenBereit = false;

    // 2
    m_lngAnordnungID = ItemData(cboAnordnung, cboAnordnung->currentIndex());
    if (!cboAnzKreise->currentText().isEmpty())
        m_strKreiseText = cboAnzKreise->currentText();

    // 3
    m_lintaro.ComboStromkreise(cboAnzKreise, QStringLiteral("AnordnungID = '") + QString::number(m_lngAnordnungID)
                                                 + QStringLiteral("'"));

    // 4: as many parallel counts as circuit counts
    kp::ListFill anzahl(cmbAnzahl);
    const int soll = cboAnzKreise->count();
    if (cmbAnzahl->count() > soll) {
        const int gewaehlt = cmbAnzahl->currentIndex();
        while (cmbAnzahl->count() > soll)
            cmbAnzahl->removeItem(cmbAnzahl->count() - 1);
        if (gewaehlt >= soll && soll > 0)
            lsAnzahl->setListIndex(soll - 1);
    } else {
        for (int i = cmbAnzahl->count(); i < soll; ++i) {
            anzahl.AddItem(cboAnzKreise->itemText(i));
            anzahl.setItemData(anzahl.NewIndex(), i + 1);
        }
    }

    // 5
    for (int i = 0; i < cboAnzKreise->count(); ++i) {
        if (cboAnzKreise->itemText(i) == m_strKreiseText) {
            lsAnzKreise->setListIndex(i);
            break;
        }
    }
    if (cboAnzKreise->currentIndex() < 0 && cboAnzKreise->count() > 0) {
        const int32_t kreise = lintarodlg::TextZuZahl(m_strKreiseText);
        if (kreise >= 1)
            KreiseOhneEintrag(kreise);
        else
            lsAnzKreise->setListIndex(cboAnzKreise->count() - 1);
    }

    // 6
    cboAnordnung->setToolTip(cboAnordnung->currentText());
    m_blnListenBereit = true;
    RechenWeg();
}

void frmKabelparamauswahl::KreiseOhneEintrag(int32_t lngKreise)
{
    // More circuits than the arrangement lists have no grouping factor: the count stays as it is and the
    // calculation refuses it, rather than taking the factor of fewer circuits.
    lsAnzKreise->setListIndex(-1);
    m_lngAnzKreise = lngKreise;
    m_strKreiseText = QString::number(lngKreise);
    AnordnungSperren(lngKreise < 2);
}

void frmKabelparamauswahl::cboAnzKreise_Click()
{
    // 1
    m_blnListenBereit = false;
    // Nothing selected (leaving the list while a count it does not list stands): the count stays.
    if (cboAnzKreise->currentIndex() >= 0)
        m_lngAnzKreise = std::max<int32_t>(1, lintarodlg::TextZuZahl(cboAnzKreise->currentText()));

    // 2: the count's own position; selecting it runs this handler once more with the list in place
    const int pos = m_lngAnzKreise - 1;
    if (pos < cboAnzKreise->count() && pos != cboAnzKreise->currentIndex())
        lsAnzKreise->setListIndex(pos);

    // 3: the arrangement matters only for grouped circuits
    AnordnungSperren(m_lngAnzKreise < 2);

    // 4
    m_blnListenBereit = true;
    RechenWeg();
}

void frmKabelparamauswahl::cmbAnzahl_Click()
{
    const int pos = cmbAnzahl->currentIndex();
    // A count the list does not have stands at its own position, beyond the list.
    const int kreisPos = cboAnzKreise->currentIndex() >= 0 ? cboAnzKreise->currentIndex() : m_lngAnzKreise - 1;
    if (kreisPos < pos && pos < cboAnzKreise->count())
        lsAnzKreise->setListIndex(pos);
    else
        RechenWeg();
    ImpedanzenAnzeigen();
}

void frmKabelparamauswahl::cboTempUmg_Click()
{
    m_intTempUmg = kp::CInt(ItemData(cboTempUmg, cboTempUmg->currentIndex()));
    RechenWeg();
}

// ---------------------------------------------------------------------------------------------------------
// Calculation

void frmKabelparamauswahl::ErgebnisLoeschen()
{
    // A result that no longer belongs to the inputs must not be taken over.
    m_dblIz = 0;
    fraErgStrom->hide();
}

void frmKabelparamauswahl::RechenWeg()
{
    const lintarodlg::Tiefe tiefe(m_tiefe);

    if (!m_blnListenBereit || !m_blnInitialisiert)
        return;
    if (!EingabenPruefen()) {
        ErgebnisLoeschen();
        return;
    }
    QString meldung;
    if (!FaktorBerechnen(meldung)) {
        lblMeldung->setText(meldung);
        lblMeldung->show();
        ErgebnisLoeschen();
        return;
    }
    BerechnenStrom();
}

bool frmKabelparamauswahl::EingabenPruefen()
{
    bool ok = true;
    bool gemeldet = false;
    const QString va = cboRefVA->currentText();
    if (!va.isEmpty() && va != kKeine) {
        m_strRefVA = va.trimmed();
    } else {
        m_strRefVA.clear();
        lblMeldung->setText(QStringLiteral("Bitte wählen Sie eine Referenz-Verlegeart aus."));
        ok = false;
        gemeldet = true;
    }
    const QString t = cboTempUmg->currentText();
    if (!t.isEmpty() && t != kKeine) {
        m_intTempUmg = kp::CInt(ItemData(cboTempUmg, cboTempUmg->currentIndex()));
    } else {
        m_intTempUmg = -1;
        if (!gemeldet)
            lblMeldung->setText(QStringLiteral("Bitte wählen Sie die Umgebungstemperatur aus!"));
        ok = false;
    }
    if (!ok) {
        lblMeldung->show();
        fraErgStrom->hide();
        return false;
    }
    lblMeldung->clear();
    lblMeldung->hide();
    return true;
}

bool frmKabelparamauswahl::FaktorBerechnen(QString& strMeldung)
{
    if (grdBauart->Rows() <= 1) {
        lblMeldung->hide();
        fraErgStrom->hide();
        return false;
    }
    const double fT = m_lintaro.FaktorUmgebungsTemp(m_intTempUmg, m_lngIsoMaterialID);
    const double fH = m_lintaro.FaktorHaeufigkeit(m_strRefVA, m_lngAnordnungID, m_lngAnzKreise);
    if (fT < 0 || fH < 0)
        strMeldung = MeldungNichtZulaessig();
    if (fT > 0 && fH > 0) {
        m_dblFaktor = fT * fH;
        return true;
    }
    m_dblFaktor = -1;
    return false;
}

void frmKabelparamauswahl::BerechnenStrom()
{
    const lintarodlg::Tiefe tiefe(m_tiefe);

    // 1
    fraErgStrom->hide();
    m_dblIz = 0;
    const int qRow = grdQ->Row();
    double quer = (qRow >= 1 && qRow < grdQ->Rows()) ? grdQ->RowData(qRow).toDouble() : 0.0;
    m_dblQuerschnitt = quer;

    // 2
    const int stil = kp::mb::Information;
    if (!(quer > 0)) {
        kp::MsgBox(QStringLiteral("Bitte geben Sie den Querschnitt an!"), stil, kTitelBox);
        return;
    }
    if (m_strRefVA.isEmpty()) {
        kp::MsgBox(QStringLiteral("Bitte geben Sie die Referenz-Verlegeart an!"), stil, kTitelBox);
        return;
    }
    if (cboTempUmg->currentIndex() < 0) {
        kp::MsgBox(QStringLiteral("Bitte geben Sie die Umgebungstemperatur an!"), stil, kTitelBox);
        return;
    }

    // 3
    MousePointerBusy();
    struct Zeiger {
        ~Zeiger() { MousePointerDefault(); }
    } zeiger;
    double imax = -1;
    m_lintaro.LinkRefID(m_strRefVA, m_lngBetriebsart, m_lngIsoMaterialID, m_lngLeitungsartID, m_lngLeitermaterialID,
                        imax, quer);
    m_dblQuerschnitt = quer;
    if (imax == -1)
        imax = 0;

    // 4
    m_dblIz = imax * m_dblFaktor;
    lblErgStrom->show();

    // 5
    if (m_dblIz > 0) {
        fraErgStrom->show();
        const int pos = cmbAnzahl->currentIndex();
        if (pos <= 0) {
            lblErgStrom->setText(kp::Format(m_dblIz, QStringLiteral("0.0")) + QStringLiteral(" A"));
        } else {
            const int n = pos + 1;
            lblErgStrom->setText(kp::Format(m_dblIz, QStringLiteral("0.0")) + QStringLiteral(" A   x   ")
                                 + QString::number(n) + QStringLiteral("   =   ")
                                 + kp::Format(n * m_dblIz, QStringLiteral("0.0")) + QStringLiteral(" A"));
        }
    } else {
        m_dblIz = 0;
        lblMeldung->setText(QStringLiteral("Auswahl nicht zulässig!"));
        lblMeldung->show();
    }

    // 6
    update();
}

// ---------------------------------------------------------------------------------------------------------
// Take-over, cancel, results

bool frmKabelparamauswahl::DatenUebernahme()
{
    const int bRow = grdBauart->Row();
    const int qRow = grdQ->Row();
    if (bRow < 1 || bRow >= grdBauart->Rows() || qRow < 1 || qRow >= grdQ->Rows())
        return false;
    // A length beyond the field's limits is shown but is not the length the run would get.
    if (!ucLaenge->ImBereich())
        return FeldAblehnen(ucLaenge, QStringLiteral("Bitte geben Sie eine Länge von 0 bis 1000 m an!"),
                            kp::mb::Information, kTitelBox);
    m_strBauartID = grdBauart->RowData(bRow).toString();
    m_dblQuerschnitt = grdQ->RowData(qRow).toDouble();
    m_lngAnzahl = std::max(0, cmbAnzahl->currentIndex()) + 1;
    m_blnUebernommen = true;
    hide();
    return true;
}

void frmKabelparamauswahl::cmdUebernahme_Click()
{
    DatenUebernahme();
}

void frmKabelparamauswahl::cmdAbbruch_Click()
{
    m_strBauartID.clear();
    m_blnUebernommen = false;
    hide();
}

bool frmKabelparamauswahl::SchliessFeld()
{
    cmdAbbruch_Click();
    return false;
}

bool frmKabelparamauswahl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        handler("Form_KeyDown", [this] { cmdAbbruch_Click(); });
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched == cboAnzKreise && isVisible()
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        handler("cboAnzKreise_LostFocus", [this] { cboAnzKreise_Click(); });
    return kp::Formular::eventFilter(watched, event);
}

void frmKabelparamauswahl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        handler("Form_KeyDown", [this] { cmdAbbruch_Click(); });
        return;
    }
    kp::Formular::keyPressEvent(event);
}

void frmKabelparamauswahl::GetParameter(double& dblL, double& dblQuerschnitt, double& dblR, double& dblX,
                                        double& dblR0, double& dblX0, QString& strVerlegeArtID, int32_t& lngTempUmgID,
                                        int32_t& lngAnzahlStromkreise, int32_t& lngAnordnungId, double& dblStrom_zul,
                                        int32_t& lngAnz) const
{
    dblL = ucLaenge->Value();
    const int row = grdQ->Row();
    if (row < 1 || row >= grdQ->Rows()) {
        dblL = 0;
        dblR = dblX = dblR0 = dblX0 = 0;
        dblQuerschnitt = 1;
        strVerlegeArtID.clear();
        lngTempUmgID = 0;
        lngAnzahlStromkreise = 0;
        lngAnordnungId = 0;
        dblStrom_zul = 0;
        lngAnz = 1;
        return;
    }
    const int n = std::max(0, cmbAnzahl->currentIndex()) + 1;
    dblR = dblL * zellwert(*grdQ, row, 1) / 1000.0 / n;
    dblX = dblL * zellwert(*grdQ, row, 2) / 1000.0 / n;
    dblR0 = dblL * zellwert(*grdQ, row, 3) / 1000.0 / n;
    dblX0 = dblL * zellwert(*grdQ, row, 4) / 1000.0 / n;
    dblQuerschnitt = grdQ->RowData(row).toDouble();
    strVerlegeArtID = m_strRefVA;
    lngTempUmgID = m_intTempUmg;
    lngAnzahlStromkreise = m_lngAnzKreise;
    lngAnordnungId = m_lngAnordnungID;
    dblStrom_zul = n * m_dblIz;
    lngAnz = std::max<int32_t>(1, m_lngAnzahl);
}

void frmKabelparamauswahl::showEvent(QShowEvent* event)
{
    kp::Formular::showEvent(event);
    lintarodlg::ZeileZeigen(grdBauart);
    lintarodlg::ZeileZeigen(grdQ);
}
