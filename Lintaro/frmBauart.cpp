// The cable type chooser (see frmBauart.h).
#include "Lintaro/frmBauart.h"

#include "Lintaro/modDialoge.h"
#include "Lintaro/modLintaro.h"
#include "interfaces/ILintaro.h"
#include "platform/controls/Grid.h"
#include "platform/controls/ListFill.h"
#include "platform/controls/ListSelect.h"
#include "shared/modVkt.h"
#include "shared/modVktLintaro.h"
#include "shared/modVmGlobal.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kBreite = 1000;
constexpr int kHoehe = 710;
constexpr int kZeile = 24;
const QString kAlle = QStringLiteral("[alle]");
const QString kFormat = QStringLiteral("<Typkennzeichen|^U [V]|<Erläuterung|<Isolation|<Leiterart|<Leitermaterial");

} // namespace

frmBauart::frmBauart(ILintaro& lintaro, QWidget* parent) : kp::Formular(parent), m_lintaro(lintaro)
{
    setObjectName(QStringLiteral("frmBauart"));
    setStandardTasten(false);

    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    auto liste = [this](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        return c;
    };
    lblTITIsoMaterial = label(QStringLiteral("lblTITIsoMaterial"), QStringLiteral("Isolation:"));
    cmbIsoMaterial = liste(QStringLiteral("cmbIsoMaterial"));
    lblTITLeitungsart = label(QStringLiteral("lblTITLeitungsart"), QStringLiteral("Leiterart:"));
    cmbLeitungsart = liste(QStringLiteral("cmbLeitungsart"));
    lblTITLeiterart = label(QStringLiteral("lblTITLeiterart"), QStringLiteral("Leitermaterial:"));
    cmbLeitermaterial = liste(QStringLiteral("cmbLeitermaterial"));
    grdBauart = new kp::Grid(this);
    grdBauart->setObjectName(QStringLiteral("grdBauart"));
    grdBauart->setSelectionMode(kp::Grid::SelectionByRow);
    cmdUebernahme = new QPushButton(this);
    cmdUebernahme->setObjectName(QStringLiteral("cmdUebernahme"));
    cmdAbbruch = new QPushButton(this);
    cmdAbbruch->setObjectName(QStringLiteral("cmdAbbruch"));

    auto filterHandler = [this](const char* proc) {
        return [this, proc] { befehl(proc, [this] { GridFuellen(QString()); }); };
    };
    lsIsoMaterial = new kp::ListSelect(cmbIsoMaterial, filterHandler("cmbIsoMaterial_Click"));
    lsLeitungsart = new kp::ListSelect(cmbLeitungsart, filterHandler("cmbLeitungsart_Click"));
    lsLeitermaterial = new kp::ListSelect(cmbLeitermaterial, filterHandler("cmbLeitermaterial_Click"));
    lsIsoMaterial->setObjectName(QStringLiteral("lsIsoMaterial"));
    lsLeitungsart->setObjectName(QStringLiteral("lsLeitungsart"));
    lsLeitermaterial->setObjectName(QStringLiteral("lsLeitermaterial"));
    connect(cmdUebernahme, &QPushButton::clicked, this, [this] { befehl("cmdUebernahme_Click", [this] { cmdUebernahme_Click(); }); });
    connect(cmdAbbruch, &QPushButton::clicked, this, [this] { befehl("cmdAbbruch_Click", [this] { cmdAbbruch_Click(); }); });

    // Loading
    setWindowTitle(QStringLiteral("KorvalPro - Auswahl der Bauart des Kabels/der Leitung"));
    setWindowIcon(ProgrammIcon());
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(kBreite, kHoehe);
    CenterForm(this);
    cmdUebernahme->setText(QStringLiteral("&Übernehmen"));
    cmdAbbruch->setText(QStringLiteral("&Abbrechen"));

    const int innenB = width();
    const int innenH = height();
    lblTITIsoMaterial->setGeometry(5, 14, 60, kZeile);
    cmbIsoMaterial->setGeometry(65, 14, 420, kZeile);
    lblTITLeitungsart->setGeometry(500, 14, 65, kZeile);
    cmbLeitungsart->setGeometry(565, 14, 175, kZeile);
    lblTITLeiterart->setGeometry(755, 14, 95, kZeile);
    cmbLeitermaterial->setGeometry(850, 14, innenB - 5 - 850, kZeile);
    grdBauart->setGeometry(5, 50, innenB - 5, innenH - 100 - 50);
    const int knopfB = 110;
    const int knopfH = 30;
    cmdAbbruch->setGeometry(innenB - 10 - knopfB, innenH - 10 - knopfH, knopfB, knopfH);
    cmdUebernahme->setGeometry(cmdAbbruch->x() - 10 - knopfB, innenH - 10 - knopfH, knopfB, knopfH);

    grdBauart->setFixedCols(0);
    grdBauart->setCols(6);
    grdBauart->setRows(1);
    grdBauart->setFormatString(kFormat);

    lintarodlg::TastenVorschau(this, this);
}

frmBauart::~frmBauart() = default;

void frmBauart::befehl(const char* proc, const std::function<void()>& f)
{
    lintarodlg::Handler(m_tiefe, objectName(), proc, f);
}

void frmBauart::Vorbelegen(QComboBox* cmb, kp::ListSelect* ls, const QString& strVorgabe)
{
    int pos = 0;
    if (!strVorgabe.isEmpty()) {
        for (int i = 1; i < cmb->count(); ++i) {
            if (cmb->itemText(i).startsWith(strVorgabe))
                pos = i;
        }
    }
    ls->setListIndex(pos);
}

void frmBauart::Init(const QString& strInitRefVA, const QString& strInitBauartID, const QString& strIsoMat,
                     const QString& strLeitungsArt, const QString& strLeitermat)
{
    const lintarodlg::Tiefe tiefe(m_tiefe);

    m_strRefVA = strInitRefVA;
    m_strBauartID = strInitBauartID;

    m_lintaro.ComboLeitermaterial(cmbLeitermaterial);
    kp::ListFill(cmbLeitermaterial).AddItem(kAlle, 0);
    Vorbelegen(cmbLeitermaterial, lsLeitermaterial, strLeitermat);

    m_lintaro.ComboLeitungsarten(cmbLeitungsart);
    kp::ListFill(cmbLeitungsart).AddItem(kAlle, 0);
    Vorbelegen(cmbLeitungsart, lsLeitungsart, strLeitungsArt);

    m_lintaro.ComboIsoMaterial(cmbIsoMaterial, false);
    kp::ListFill(cmbIsoMaterial).AddItem(kAlle, 0);
    Vorbelegen(cmbIsoMaterial, lsIsoMaterial, strIsoMat);

    GridFuellen(m_strBauartID);
}

void frmBauart::GridFuellen(const QString& strBauartID)
{
    // 1
    QString id = strBauartID;
    if (id.isEmpty()) {
        const int r = grdBauart->Row();
        if (r >= 1 && r < grdBauart->Rows())
            id = grdBauart->RowData(r).toString();
    }

    // 2
    auto filterID = [](const QComboBox* c) {
        const int i = c->currentIndex();
        return i < 0 ? -1 : lintarodlg::ItemData(c, i);
    };
    const int iso = filterID(cmbIsoMaterial);
    const int art = filterID(cmbLeitungsart);
    const int mat = filterID(cmbLeitermaterial);

    // 3
    grdBauart->setRedraw(false);
    grdBauart->setRows(1);
    grdBauart->setCols(6);
    grdBauart->setFixedCols(0);
    grdBauart->setFormatString(kFormat);

    // 4, 5
    int ziel = -1;
    kp::ado::RecordsetPtr rs = modLintaro::dyBauarten();
    if (rs) {
        for (; !rs->Eof(); rs->MoveNext()) {
            auto zahl = [&](const char* feld) {
                return static_cast<int>(ZahlAuslesen(rs->value(QString::fromLatin1(feld)), -1));
            };
            if ((iso > 0 && zahl("IsoMaterialID") != iso) || (art > 0 && zahl("LeitungsartID") != art)
                || (mat > 0 && zahl("LeitermaterialID") != mat))
                continue;
            const QString rowId = rs->value(QStringLiteral("BauartID")).toString();
            const QStringList zellen{rs->value(QStringLiteral("BauartBez")).toString(),
                                     FieldValueString(rs->value(QStringLiteral("BauartU"))),
                                     FieldValueString(rs->value(QStringLiteral("BauartErl"))),
                                     FieldValueString(rs->value(QStringLiteral("IsoMaterialBez"))),
                                     FieldValueString(rs->value(QStringLiteral("LeitungsartBez"))),
                                     FieldValueString(rs->value(QStringLiteral("LeitermaterialBez")))};
            grdBauart->AddItem(zellen.join(QLatin1Char('\t')));
            const int row = grdBauart->Rows() - 1;
            grdBauart->setRowData(row, rowId);
            if (!m_strBauartID.isEmpty() && rowId == id)
                ziel = row;
        }
        rs->Close();
    }

    // 6
    if (ziel < 0 && grdBauart->Rows() > 1)
        ziel = 1;
    if (ziel >= 1) {
        grdBauart->setRow(ziel);
        grdBauart->ShowCell(ziel, 0);
    }
    grdBauart->AutoSize(0, 5);
    grdBauart->setRedraw(true);
}

void frmBauart::cmdUebernahme_Click()
{
    const int r = grdBauart->Row();
    if (r < 1 || r >= grdBauart->Rows())
        return;
    m_strBauartID = grdBauart->RowData(r).toString();
    hide();
}

void frmBauart::cmdAbbruch_Click()
{
    m_strBauartID.clear();
    hide();
}

bool frmBauart::SchliessFeld()
{
    // The close box keeps the cable type given to Init.
    hide();
    return false;
}

bool frmBauart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        befehl("Form_KeyDown", [this] { cmdAbbruch_Click(); });
        return true;
    }
    return kp::Formular::eventFilter(watched, event);
}

void frmBauart::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        befehl("Form_KeyDown", [this] { cmdAbbruch_Click(); });
        return;
    }
    kp::Formular::keyPressEvent(event);
}

void frmBauart::showEvent(QShowEvent* event)
{
    kp::Formular::showEvent(event);
    lintarodlg::ZeileZeigen(grdBauart);
}
