// The organisation dialog "Projektorganisation".
#include "Projekt/frmOrganisation.h"
#include "platform/core/Befehl.h"

#include "Projekt/modProjekt.h"
#include "platform/controls/Grid.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QResizeEvent>

frmOrganisation::frmOrganisation(QWidget* parent) : kp::Formular(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setFont(projekt::Schrift(8.25));
    setMinimumSize(470, 300);

    cmbModul = new QComboBox(this);
    cmbModul->setEditable(false);
    cmbModul->setFont(projekt::Schrift(9.75));
    grid = new kp::Grid(this);
    grid->setFont(projekt::Schrift(9.75));
    cmdDel = new QPushButton(QStringLiteral("&Löschen"), this);
    cmdOpen = new QPushButton(QStringLiteral("&Öffnen"), this);
    cmdClose = new QPushButton(QStringLiteral("Schlie&ssen"), this);
    for (QPushButton* b : {cmdDel, cmdOpen, cmdClose}) {
        b->resize(137, 41);
        b->setFont(projekt::Schrift(12));
        b->setAutoDefault(false);
    }
    connect(cmbModul, &QComboBox::currentIndexChanged, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmOrganisation"), QStringLiteral("cmbModul_Click"), [this] { cmbModul_Click(); }); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmOrganisation"), QStringLiteral("cmdDel_Click"), [this] { cmdDel_Click(); }); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmOrganisation"), QStringLiteral("cmdOpen_Click"), [this] { cmdOpen_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { kp::Befehl(nullptr, QStringLiteral("frmOrganisation"), QStringLiteral("cmdClose_Click"), [this] { cmdClose_Click(); }); });
    for (auto [w, name] : {std::pair<QWidget*, const char*>{cmbModul, "cmbModul"},
                           {grid, "grid"},
                           {cmdDel, "cmdDel"},
                           {cmdOpen, "cmdOpen"},
                           {cmdClose, "cmdClose"}})
        w->setObjectName(QLatin1String(name));
    setTabOrder(grid, cmdDel);
    setTabOrder(cmdDel, cmdOpen);
    setTabOrder(cmdOpen, cmdClose);
    setTabOrder(cmdClose, cmbModul);

    setWindowIcon(ProgrammIcon());
    setWindowTitle(QStringLiteral("Projektorganisation"));
    resize(800, 600);
    CenterForm(this);
    grid->setFocus();
}

int32_t frmOrganisation::ProjektID() const { return static_cast<int32_t>(m_strProjektID.toLongLong()); }

void frmOrganisation::Init(const QString& strModul, const kp::ado::ConnectionPtr& cnn)
{
    m_strModulID = strModul;
    m_strProjektID = QStringLiteral("-1");
    m_cnn = cnn;
    FuelleModulCombo();
    if (strModul.isEmpty()) {
        FuelleProjektListe();
        return;
    }
    // A start text names the module by its key or by its name; a text that names none keeps the first.
    for (int i = 0; i < m_astrModulID.size(); ++i) {
        if (m_astrModulID[i] == strModul || cmbModul->itemText(i) == strModul) {
            // Selected without the signal, so that a failure reaches the caller of Init.
            {
                QSignalBlocker block(cmbModul);
                cmbModul->setCurrentIndex(i);
            }
            cmbModul_Click();
            return;
        }
    }
    m_strModulID = cmbModul->currentIndex() >= 0 ? m_astrModulID[cmbModul->currentIndex()] : QString();
    FuelleProjektListe();
}

void frmOrganisation::FuelleModulCombo()
{
    if (!m_cnn)
        kp::raise(kp::err::NoObject, QStringLiteral("frmOrganisation"));
    kp::ado::Recordset rs;
    rs.Open(QStringLiteral("Select * From Modul"), m_cnn, kp::ado::adOpenStatic, kp::ado::adLockReadOnly);
    m_astrModulID.clear();
    {
        QSignalBlocker block(cmbModul);
        cmbModul->clear();
        while (!rs.Eof()) {
            cmbModul->addItem(Auslesen(rs.value(QStringLiteral("Bezeichnung"))));
            m_astrModulID << Auslesen(rs.value(QStringLiteral("ModulID")));
            rs.MoveNext();
        }
    }
    rs.Close();
    if (m_astrModulID.isEmpty()) {
        cmbModul->setEnabled(false);
        return;
    }
    cmbModul->setEnabled(true);
    // Selecting in code runs the selection step, as the user's choice does.
    cmbModul->setCurrentIndex(0);
    cmbModul_Click();
}

void frmOrganisation::cmbModul_Click()
{
    const int i = cmbModul->currentIndex();
    if (i < 0 || i >= m_astrModulID.size()) {
        m_strModulID.clear();
        return;
    }
    m_strModulID = m_astrModulID[i];
    FuelleProjektListe();
}

void frmOrganisation::FuelleProjektListe()
{
    const int n = projekt::FuelleProjektListe(
        *grid, m_cnn, m_strModulID,
        {QStringLiteral("Anlagenbezeichnung"), QStringLiteral("Typ"), QStringLiteral("Name Anwender"),
         QStringLiteral("erstellt"), QStringLiteral("geändert"), QStringLiteral("Kommentar")},
        false, false);
    cmdOpen->setEnabled(n > 0);
}

void frmOrganisation::cmdOpen_Click()
{
    if (grid->Row() < grid->FixedRows() || grid->Row() < 0)
        return;
    m_strProjektID = QString::number(grid->RowData(grid->Row()).toLongLong());
    hide();
}

void frmOrganisation::cmdClose_Click()
{
    m_strProjektID = QStringLiteral("-1");
    hide();
}

void frmOrganisation::reject() { cmdClose_Click(); }

void frmOrganisation::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        event->ignore();
        cmdClose_Click();
        return;
    }
    kp::Formular::closeEvent(event);
}

void frmOrganisation::cmdDel_Click()
{
    if (grid->Row() < grid->FixedRows() || grid->Row() < 0)
        return;
    const int32_t n = static_cast<int32_t>(grid->RowData(grid->Row()).toLongLong());
    if (projekt::ProjektLoeschen(m_cnn, m_strModulID, n, projekt::LoeschArt::Organisation))
        FuelleProjektListe();
}

void frmOrganisation::resizeEvent(QResizeEvent* event)
{
    kp::Formular::resizeEvent(event);
    if (isMinimized())
        return;
    const int w = width();
    const int h = height();
    const int top = h - 10 - cmdOpen->height();
    cmdDel->move(10, top);
    cmdOpen->move(cmdDel->x() + cmdDel->width() + 10, top);
    cmdClose->move(w - 10 - cmdClose->width(), top);
    cmbModul->setGeometry(24, 5, 441, cmbModul->sizeHint().height());
    grid->setGeometry(5, 60, w - 10, std::max(0, top - 10 - 60));
}
