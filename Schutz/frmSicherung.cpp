// The device selection dialog: the cascade design -> characteristic -> rated current over the device
// database and the drawing of the chosen device's time-current band.
#include "Schutz/frmSicherung.h"


#include "Schutz/clsKPSchutz.h"
#include "Schutz/clsKPSchutzkennlinie.h"
#include "Schutz/modSchutzGlobal.h"
#include "platform/controls/CurvePlot.h"
#include "platform/controls/ListSelect.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <limits>

namespace schutz {

namespace {

const QString kModul = QStringLiteral("frmSicherung");

// Places of the design, in twips.
const int kClientW = TwipsZuPixel(7710);
// Lower end of the time axis, s.
constexpr double kKuerzesteZeit = 0.001;
const int kClientH = TwipsZuPixel(8730);

bool offen(const kp::ado::RecordsetPtr& rs)
{
    return rs && rs->State() == kp::ado::adStateOpen;
}

} // namespace

frmSicherung::frmSicherung(QWidget* parent) : kp::Formular(parent)
{
    // Esc and Ctrl+C close the window like its close box, but only when the key reaches the window itself.
    setSchliessTasten(true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 12));
    resize(kClientW, kClientH);
    setMinimumSize(kClientW, kClientH);

    fraFrame = new QGroupBox(this);
    fraFrame->setGeometry(kp::twRect(270, 210, 7095, 1875));
    lblBauform = new QLabel(QStringLiteral("Bauform:"), fraFrame);
    lblBauform->setGeometry(kp::twRect(480, 615, 1335, 345));
    cmbBauform = new QComboBox(fraFrame);
    cmbBauform->setGeometry(kp::twRect(2190, 570, 1275, 390));
    Label2 = new QLabel(QStringLiteral("Charakteristik:"), fraFrame);
    Label2->setGeometry(kp::twRect(480, 1200, 1575, 345));
    cmbCharakteristik = new QComboBox(fraFrame);
    cmbCharakteristik->setGeometry(kp::twRect(2190, 1155, 1275, 390));
    Label3 = new QLabel(QStringLiteral("Nennstrom:"), fraFrame);
    Label3->setGeometry(kp::twRect(3610, 1200, 1425, 345));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbNennstrom = new QComboBox(fraFrame);
    cmbNennstrom->setGeometry(kp::twRect(5190, 1155, 1275, 390));

    ctlKennlinien = new kp::CurvePlot(this);
    ctlKennlinien->setGeometry(kp::twRect(270, 2280, 7095, 5235));
    QFont klein(QStringLiteral("Arial"));
    klein.setPointSizeF(8.25);
    ctlKennlinien->setFont(klein);
    ctlKennlinien->setLogX(true);
    ctlKennlinien->setLogY(true);
    // An empty chart shows the decades a fuse or breaker chart usually spans.
    ctlKennlinien->setXRange(1, 10000);
    ctlKennlinien->setYRange(0.001, 10000);
    ctlKennlinien->setXCaption(QStringLiteral("I [A]"));
    ctlKennlinien->setYCaption(QStringLiteral("t [s]"));
    // Times below a millisecond say nothing to the user and would squeeze the decades that do.
    ctlKennlinien->setYFitLimits(kKuerzesteZeit, std::numeric_limits<double>::infinity());

    cmdOk = new QPushButton(this);
    cmdOk->setGeometry(kp::twRect(330, 7800, 1995, 585));
    cmdCancel = new QPushButton(this);
    cmdCancel->setGeometry(kp::twRect(5370, 7830, 1995, 585));
    // Neither button is the default or the cancel button.
    for (QPushButton* b : {cmdOk, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    m_bauform = new kp::ListSelect(cmbBauform, [this] { cmbBauform_Click(); });
    m_charakteristik = new kp::ListSelect(cmbCharakteristik, [this] { cmbCharakteristik_Click(); });
    m_nennstrom = new kp::ListSelect(cmbNennstrom, [this] { cmbNennstrom_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, &frmSicherung::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSicherung::cmdCancel_Click);

    for (auto [w, name] : {std::pair<QWidget*, const char*>{fraFrame, "fraFrame"}, {lblBauform, "lblBauform"},
                           {cmbBauform, "cmbBauform"}, {Label2, "Label2"}, {cmbCharakteristik, "cmbCharakteristik"},
                           {Label3, "Label3"}, {cmbNennstrom, "cmbNennstrom"}, {ctlKennlinien, "ctlKennlinien"},
                           {cmdOk, "cmdOk"}, {cmdCancel, "cmdCancel"}})
        w->setObjectName(QLatin1String(name));
    Form_Load();
}

frmSicherung::~frmSicherung() = default;

void frmSicherung::Form_Load()
{
    kp::ErrTrap trap(errPtnr(), kModul, QStringLiteral("Form_Load"));
    if (!trap.step([&] { setWindowIcon(ProgrammIcon()); }))
        return;
    if (!trap.step([&] { CenterForm(this); }))
        return;
    trap.step([&] {
        cmdOk->setText(QStringLiteral("&Ok"));
        cmdCancel->setText(QStringLiteral("&Abbrechen"));
    });
}

void frmSicherung::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The chart takes what the window gains; the buttons stay at the bottom corners.
    const QRect plot = kp::twRect(270, 2280, 7095, 5235);
    const int unten = kClientH - kp::twRect(0, 7800, 0, 0).top();
    ctlKennlinien->setGeometry(plot.left(), plot.top(), width() - (kClientW - plot.width()),
                               height() - (kClientH - plot.height()));
    cmdOk->move(cmdOk->x(), height() - unten);
    cmdCancel->move(width() - (kClientW - TwipsZuPixel(5370)), height() - unten + TwipsZuPixel(30));
}

QString frmSicherung::FormatNennstrom(double dblI)
{
    if (dblI < 1)
        return kp::CStr(kp::Round(dblI * 1000)) + QStringLiteral(" mA");
    return kp::CStr(dblI) + QStringLiteral(" A");
}

bool frmSicherung::Init(clsKPSchutz& objSchutz, clsKPSchutzkennlinie& kennlinien, const QString& strGeraetekennung,
                        const QString& strBauform, const QString& strCharakteristik, long /*lngSicherungID*/,
                        double dblNennstrom)
{
    kp::ErrTrap trap(errPtnr(), kModul, QStringLiteral("Init"));
    if (!trap.step([&] {
            ObjSchutz = &objSchutz;
            objKennlinien = &kennlinien;
        }))
        return false;
    if (!trap.step([&] {
            QString titel;
            if (strGeraetekennung == QLatin1String("FI")) {
                titel = QStringLiteral("Fehlerstromsschutzschalter");
                Label3->setText(QStringLiteral("Fehlerstrom:"));
            } else if (strGeraetekennung == QLatin1String("HAK")) {
                titel = QStringLiteral("Hausanschlusskasten");
            } else if (strGeraetekennung == QLatin1String("LS")) {
                titel = QStringLiteral("Leitungsschutzschalter");
            } else if (strGeraetekennung == QLatin1String("F")) {
                titel = QStringLiteral("Sicherung");
            } else if (strGeraetekennung == QLatin1String("FLT")) {
                titel = QStringLiteral("Sicherungslasttrenner");
            } else if (strGeraetekennung == QLatin1String("SHLS")) {
                titel = QStringLiteral("Selektiver Haupt-Leitungsschutzschalter");
            } else {
                titel = QStringLiteral("unbekannt");
            }
            fraFrame->setTitle(titel);
        }))
        return false;
    if (!trap.step([&] {
            m_charakteristik->Clear();
            m_nennstrom->Clear();
        }))
        return false;
    if (!trap.step([&] { strAuswahlBauform = strBauform; }))
        return false;
    if (!trap.step([&] { Fill_ComboBauform(strGeraetekennung); }))
        return false;
    if (!trap.step([&] { intAuswahlSicherung = -1; }))
        return false;
    if (!trap.step([&] {
            if (strAuswahlBauform.isEmpty())
                return;
            if (Fill_ComboCharakteristik(strCharakteristik) && !strAuswahlCharakteristik.isEmpty()) {
                if (Fill_ComboNennstrom(dblNennstrom))
                    ZeichneKennlinie();
            }
        }))
        return false;
    if (!trap.step([&] { setWindowTitle(fraFrame->title()); }))
        return false;
    return true;
}

bool frmSicherung::Fill_ComboBauform(const QString& strGeraetekennung)
{
    kp::ErrTrap trap(errPtnr(), kModul, QStringLiteral("Fill_ComboBauform"));
    kp::ado::RecordsetPtr rs;
    if (!trap.step([&] {
            m_bauform->Clear();
            rs = objKennlinien->rsBauformen(strGeraetekennung);
        }))
        return false;
    // A query that failed has been reported by the characteristic object already.
    if (!offen(rs))
        return false;
    int gefunden = -1;
    int anzahl = 0;
    while (!rs->Eof()) {
        if (!trap.step([&] {
                const QString bauform = Auslesen(rs->value(QStringLiteral("BAUFORM")));
                m_bauform->AddItem(bauform);
                if (bauform == strAuswahlBauform)
                    gefunden = anzahl;
            }))
            return false;
        ++anzahl;
        rs->MoveNext();
    }
    rs->Close();
    if (!trap.step([&] {
            if (m_bauform->ListCount() < 2) {
                if (m_bauform->ListCount() == 1)
                    m_bauform->setListIndex(0);
                lblBauform->setVisible(false);
                cmbBauform->setVisible(false);
            } else {
                lblBauform->setVisible(true);
                cmbBauform->setVisible(true);
                if (gefunden >= 0)
                    m_bauform->setListIndex(gefunden);
                else
                    strAuswahlBauform.clear();
            }
        }))
        return false;
    return true;
}

bool frmSicherung::Fill_ComboCharakteristik(const QString& strWunsch)
{
    kp::ErrTrap trap(errPtnr(), kModul, QStringLiteral("Fill_ComboCharakteristik"));
    kp::ado::RecordsetPtr rs;
    if (!trap.step([&] {
            m_charakteristik->Clear();
            rs = objKennlinien->rsCharakteristiken(strAuswahlBauform);
        }))
        return false;
    if (!offen(rs))
        return false;
    intAuswahlSicherung = -1;
    int gefunden = -1;
    int anzahl = 0;
    while (!rs->Eof()) {
        if (!trap.step([&] {
                const QString c = Auslesen(rs->value(QStringLiteral("Charakteristik")));
                m_charakteristik->AddItem(c);
                if (c == strWunsch)
                    gefunden = anzahl;
            }))
            return false;
        ++anzahl;
        rs->MoveNext();
    }
    rs->Close();
    intAnzahlCharakteristik = anzahl;
    if (!trap.step([&] {
            if (anzahl <= 1) {
                if (anzahl == 1)
                    m_charakteristik->setListIndex(0);
                cmbCharakteristik->setEnabled(false);
            } else {
                cmbCharakteristik->setEnabled(true);
                if (gefunden >= 0)
                    m_charakteristik->setListIndex(gefunden);
                else
                    strAuswahlCharakteristik.clear();
            }
        }))
        return false;
    return true;
}

bool frmSicherung::Fill_ComboNennstrom(double dblWunsch)
{
    kp::ErrTrap trap(errPtnr(), kModul, QStringLiteral("Fill_ComboNennstrom"));
    kp::ado::RecordsetPtr rs;
    if (!trap.step([&] {
            m_nennstrom->Clear();
            audtSicherung.assign(1, udtSicherung{});
            rs = objKennlinien->rsSicherungen(strAuswahlBauform, strAuswahlCharakteristik);
        }))
        return false;
    if (!offen(rs))
        return false;
    intAuswahlSicherung = -1;
    int i = 0;
    while (!rs->Eof()) {
        if (!trap.step([&] {
                if (static_cast<size_t>(i) >= audtSicherung.size())
                    audtSicherung.resize(static_cast<size_t>(i) + 1);
                udtSicherung& s = audtSicherung[static_cast<size_t>(i)];
                s.lngSicherungID = kp::CLng(ZahlAuslesen(rs->value(QStringLiteral("ID")), 0));
                s.dblNennstrom = ZahlAuslesen(rs->value(QStringLiteral("IBEMESSUNG")), 0);
                m_nennstrom->AddItem(FormatNennstrom(s.dblNennstrom));
                if (s.dblNennstrom == dblWunsch)
                    intAuswahlSicherung = i;
            }))
            return false;
        ++i;
        rs->MoveNext();
    }
    rs->Close();
    if (!trap.step([&] {
            if (intAuswahlSicherung >= 0)
                m_nennstrom->setListIndex(intAuswahlSicherung);
        }))
        return false;
    return true;
}

bool frmSicherung::ZeichneKennlinie()
{
    kp::ErrTrap trap(errPtnr(), kModul, QStringLiteral("ZeichneKennlinie"));
    if (!trap.step([&] { ctlKennlinien->Clear(); }))
        return false;
    const bool gewaehlt = intAuswahlSicherung >= 0 && static_cast<size_t>(intAuswahlSicherung) < audtSicherung.size()
                          && audtSicherung[static_cast<size_t>(intAuswahlSicherung)].lngSicherungID >= 1;
    if (gewaehlt) {
        const udtSicherung& s = audtSicherung[static_cast<size_t>(intAuswahlSicherung)];
        // "gL 16 A min", "A 30 mA min": the unit and the curve's name stay apart in the legend.
        const QString label = strAuswahlCharakteristik + QStringLiteral(" ") + FormatNennstrom(s.dblNennstrom) +
                              QStringLiteral(" ");
        std::vector<double> x, y;
        if (!trap.step([&] {
                // A curve that could not be loaded has been reported; the other one is still drawn.
                if (objKennlinien->InitKennlinieMin(s.lngSicherungID, x, y) == 0) {
                    ctlKennlinien->AddCurve(label + QStringLiteral("min"), x, y);
                    ctlKennlinien->SetCurveColor(label + QStringLiteral("min"), VbColorToQColor(0xFF0000), 0, 2);
                }
            }))
            return false;
        if (!trap.step([&] {
                if (objKennlinien->InitKennlinieMax(s.lngSicherungID, x, y) == 0) {
                    ctlKennlinien->AddCurve(label + QStringLiteral("max"), x, y);
                    ctlKennlinien->SetCurveColor(label + QStringLiteral("max"), VbColorToQColor(0xFF00), 0, 2);
                }
            }))
            return false;
        if (!trap.step([&] {
                ctlKennlinien->FitX();
                ctlKennlinien->FitY();
            }))
            return false;
    }
    if (!trap.step([&] { ctlKennlinien->Redraw(); }))
        return false;
    return true;
}

void frmSicherung::cmbBauform_Click()
{
    strAuswahlBauform = m_bauform->Text();
    if (Fill_ComboCharakteristik(QString())) {
        if (intAnzahlCharakteristik > 1)
            m_nennstrom->Clear();
        ZeichneKennlinie();
    }
}

void frmSicherung::cmbCharakteristik_Click()
{
    strAuswahlCharakteristik = m_charakteristik->Text();
    Fill_ComboNennstrom(0);
}

void frmSicherung::cmbNennstrom_Click()
{
    intAuswahlSicherung = m_nennstrom->ListIndex();
    ZeichneKennlinie();
}

void frmSicherung::cmdOk_Click()
{
    if (intAuswahlSicherung >= 0) {
        accept();
        return;
    }
    kp::MsgBox(QStringLiteral("Die Angaben sind nicht vollständig!"), kp::mb::Exclamation, QStringLiteral("KorvalPro"));
}

void frmSicherung::cmdCancel_Click()
{
    intAuswahlSicherung = -1;
    reject();
}

void frmSicherung::ShowModal()
{
    kp::ShowModal(*this);
}

bool frmSicherung::FetchData(QString& strBauform, QString& strCharakteristik, long& lngSicherungID, double& dblNennstrom)
{
    strBauform = strAuswahlBauform;
    strCharakteristik = strAuswahlCharakteristik;
    if (intAuswahlSicherung < 0 || static_cast<size_t>(intAuswahlSicherung) >= audtSicherung.size())
        return false;
    lngSicherungID = audtSicherung[static_cast<size_t>(intAuswahlSicherung)].lngSicherungID;
    dblNennstrom = audtSicherung[static_cast<size_t>(intAuswahlSicherung)].dblNennstrom;
    return true;
}

} // namespace schutz
