// The project list "Verwaltung".
#include "Projekt/frmLaden.h"

#include "Projekt/frmSpeichern.h"
#include "Projekt/modProjekt.h"
#include "platform/controls/Formular.h"
#include "platform/core/Befehl.h"
#include "platform/controls/Grid.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QResizeEvent>

frmLaden::frmLaden(QWidget* parent) : kp::Formular(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setFont(projekt::Schrift(9.75));
    setMinimumSize(450, 300);

    grid = new kp::Grid(this);
    cmdOpen = new QPushButton(GibResourceString(50, QStringLiteral("&Öffnen")), this);
    cmdCancel = new QPushButton(GibResourceString(51, QStringLiteral("&Abbrechen")), this);
    cmdDel = new QPushButton(GibResourceString(52, QStringLiteral("&Löschen")), this);
    cmdEdit = new QPushButton(GibResourceString(53, QStringLiteral("Berabeiten")), this);
    for (QPushButton* b : {cmdOpen, cmdCancel, cmdDel, cmdEdit}) {
        b->resize(125, 35);
        b->setAutoDefault(false);
    }
    connect(cmdOpen, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmLaden"), QStringLiteral("cmdOpen_Click"), [this] { cmdOpen_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmLaden"), QStringLiteral("cmdCancel_Click"), [this] { cmdCancel_Click(); }); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmLaden"), QStringLiteral("cmdDel_Click"), [this] { cmdDel_Click(); }); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmLaden"), QStringLiteral("cmdEdit_Click"), [this] { cmdEdit_Click(); }); });
    connect(grid, &kp::Grid::DblClick, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmLaden"), QStringLiteral("grid_DblClick"), [this] { grid_DblClick(); }); });
    for (auto [w, name] : {std::pair<QWidget*, const char*>{grid, "grid"},
                           {cmdOpen, "cmdOpen"},
                           {cmdCancel, "cmdCancel"},
                           {cmdDel, "cmdDel"},
                           {cmdEdit, "cmdEdit"}})
        w->setObjectName(QLatin1String(name));
    setTabOrder(grid, cmdOpen);
    setTabOrder(cmdOpen, cmdCancel);
    setTabOrder(cmdCancel, cmdDel);
    setTabOrder(cmdDel, cmdEdit);

    setWindowIcon(ProgrammIcon());
    setWindowTitle(QStringLiteral("Verwaltung"));
    resize(596, 307);
    CenterForm(this);
    grid->setFocus();
}

frmLaden::~frmLaden() = default;

void frmLaden::Init(const QString& strModul, const kp::ado::ConnectionPtr& cnn)
{
    m_strModul = strModul;
    m_cnn = cnn;
    m_strProjektID = QStringLiteral("-1");
    FuelleProjektListe();
}

int32_t frmLaden::ProjektID() const { return static_cast<int32_t>(m_strProjektID.toLongLong()); }

void frmLaden::Get_Param(QString& strBezeichnung, QString& strKommentar) const
{
    strBezeichnung.clear();
    strKommentar.clear();
    if (grid->Row() >= 0) {
        strBezeichnung = grid->TextMatrix(grid->Row(), 0);
        strKommentar = grid->TextMatrix(grid->Row(), 5);
    }
}

void frmLaden::FuelleProjektListe()
{
    const int n = projekt::FuelleProjektListe(
        *grid, m_cnn, m_strModul,
        {QStringLiteral("Anlagenbez."), QStringLiteral("Typ"), QStringLiteral("Bearbeitet von"),
         QStringLiteral("erstellt"), QStringLiteral("geändert"), QStringLiteral("Kommentar")},
        true, true);
    cmdOpen->setEnabled(n > 0);
    cmdDel->setEnabled(n > 0);
}

bool frmLaden::DatenZeile() const { return grid->Row() >= grid->FixedRows() && grid->Row() >= 0; }

void frmLaden::cmdOpen_Click()
{
    if (!DatenZeile())
        return;
    m_strProjektID = QString::number(grid->RowData(grid->Row()).toLongLong());
    blnAktGewerbebau = grid->TextMatrix(grid->Row(), 1) != QLatin1String("W");
    hide();
}

void frmLaden::grid_DblClick()
{
    // The heading row never becomes current here, so a double click on it is told by the mouse row.
    if (grid->MouseRow() >= 0 && grid->MouseRow() < grid->FixedRows())
        return;
    if (grid->Row() >= grid->FixedRows() && grid->Row() > 0)
        cmdOpen_Click();
}

void frmLaden::cmdCancel_Click()
{
    m_strProjektID = QStringLiteral("-1");
    hide();
}

void frmLaden::reject() { cmdCancel_Click(); }

void frmLaden::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        event->ignore();
        cmdCancel_Click();
        return;
    }
    kp::Formular::closeEvent(event);
}

void frmLaden::cmdDel_Click()
{
    if (!DatenZeile())
        return;
    const int32_t n = static_cast<int32_t>(grid->RowData(grid->Row()).toLongLong());
    if (m_strModul == QLatin1String("SPGFALL")) {
        const int antwort = kp::MsgBox(QStringLiteral("Soll der Anlagenplan ") + grid->TextMatrix(grid->Row(), 0)
                                           + QStringLiteral(" gelöscht werden?"),
                                       kp::mb::Question | kp::mb::YesNo, QStringLiteral("KorvalPro"));
        if (antwort == kp::mb::No)
            return;
    }
    if (projekt::ProjektLoeschen(m_cnn, m_strModul, n, projekt::LoeschArt::Liste))
        FuelleProjektListe();
}

frmSpeichern& frmLaden::SpeichernDialog()
{
    if (!m_frmSpeichern)
        m_frmSpeichern = std::make_unique<frmSpeichern>(this);
    return *m_frmSpeichern;
}

void frmLaden::cmdEdit_Click()
{
    if (!DatenZeile())
        return;
    const int r = grid->Row();
    const QString typ = grid->TextMatrix(r, 1);
    const int32_t id = static_cast<int32_t>(grid->RowData(r).toLongLong());
    const QString modul = grid->TextMatrix(r, 6);
    if (id <= 0)
        return;
    blnAktGewerbebau = typ != QLatin1String("W");
    frmSpeichern& dlg = SpeichernDialog();
    dlg.Init2(modul, id, m_cnn);
    kp::ShowModal(dlg);
    FuelleProjektListe();
}

void frmLaden::resizeEvent(QResizeEvent* event)
{
    kp::Formular::resizeEvent(event);
    if (isMinimized())
        return;
    const int w = width();
    const int h = height();
    const int top = h - 10 - cmdOpen->height();
    cmdCancel->move(w - 10 - cmdCancel->width(), top);
    cmdOpen->move(cmdCancel->x() - 10 - cmdOpen->width(), top);
    cmdDel->move(9, top);
    cmdEdit->move(141, top);
    grid->setGeometry(5, 0, w - 10, std::max(0, top - 10));
}
