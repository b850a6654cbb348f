// The parts-list window: size rule, menus, free-line commands over the storage, print and text export.
#include "SpgFall/druck/frmStueck.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/druck/ExportOrdner.h"
#include "SpgFall/druck/StuecklisteSpeicher.h"
#include "SpgFall/druck/StuecklisteText.h"
#include "SpgFall/druck/StuecklistenBau.h"
#include "SpgFall/druck/frmSelPrint.h"
#include "SpgFall/druck/frmStueckSonst.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/Grid.h"
#include "platform/core/Befehl.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

namespace {

// The parts-list builder of the printed pages, filling the window's grid.
void baueMitBuilder(kp::Grid& g, clsNetz& netz, const QString& strTyp, FreieZeilenLeser* leser, int32_t& lngSonstigesZeile,
                    bool& blnSinnvoll)
{
    clsStuecklistenBau bau(g);
    blnSinnvoll = bau.Baue(netz, strTyp, leser);
    lngSonstigesZeile = bau.lngSonstigesZeile;
}

StuecklistenBauer& bauer()
{
    static StuecklistenBauer b = baueMitBuilder;
    return b;
}

StuecklisteSpeicher speicher(const Druckprojekt& projekt)
{
    return StuecklisteSpeicher(projekt.cnnProjektdatei, projekt.lngAktProjektID);
}

} // namespace

std::unique_ptr<StuecklisteSpeicher> StuecklistenSpeicher(const Druckprojekt& projekt)
{
    return std::make_unique<StuecklisteSpeicher>(speicher(projekt));
}

void setStuecklistenBauer(StuecklistenBauer b)
{
    bauer() = b ? std::move(b) : StuecklistenBauer(baueMitBuilder);
}

frmStueck::frmStueck(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmStueck"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    auto guard = [this](const char* proc, void (frmStueck::*f)()) {
        return [this, proc, f] { kp::Befehl(oErrPtnr.get(), QStringLiteral("frmStueck"), QLatin1String(proc), [&] { (this->*f)(); }); };
    };
    m_menu = new QMenuBar(this);
    QMenu* liste = m_menu->addMenu(QStringLiteral("&Stückliste"));
    liste->addAction(QStringLiteral("&Drucken"), this, guard("mnuDrucken_Click", &frmStueck::mnuDrucken_Click));
    liste->addSeparator();
    liste->addAction(QStringLiteral("&In Textdatei exportieren"), this, guard("mnuExport_Click", &frmStueck::mnuExport_Click));
    liste->addSeparator();
    liste->addAction(QStringLiteral("&Schließen"), this, guard("mnuSchliessen_Click", &frmStueck::mnuSchliessen_Click));
    mnuBearbeiten = m_menu->addMenu(QStringLiteral("&Bearbeiten"));
    mnuAendern = mnuBearbeiten->addAction(QStringLiteral("&Ändern..."), this, guard("mnuAendern_Click", &frmStueck::mnuAendern_Click));
    mnuEinfuegen =
        mnuBearbeiten->addAction(QStringLiteral("&Einfügen..."), this, guard("mnuEinfuegen_Click", &frmStueck::mnuEinfuegen_Click));
    mnuNeu = mnuBearbeiten->addAction(QStringLiteral("&Neu..."), this, guard("mnuNeu_Click", &frmStueck::mnuNeu_Click));
    mnuLoeschen =
        mnuBearbeiten->addAction(QStringLiteral("&Löschen..."), this, guard("mnuLoeschen_Click", &frmStueck::mnuLoeschen_Click));
    mnuBearbeiten->setObjectName(QStringLiteral("mnuBearbeiten"));
    mnuAendern->setObjectName(QStringLiteral("mnuAendern"));
    mnuEinfuegen->setObjectName(QStringLiteral("mnuEinfuegen"));
    mnuNeu->setObjectName(QStringLiteral("mnuNeu"));
    mnuLoeschen->setObjectName(QStringLiteral("mnuLoeschen"));
    mnuAendern->setEnabled(false);
    mnuEinfuegen->setEnabled(false);
    mnuLoeschen->setEnabled(false);

    m_grd = new kp::Grid(this);
    m_grd->setObjectName(QStringLiteral("grdListe"));
    m_grd->setSelectionMode(kp::Grid::SelectionByRow);
    connect(m_grd, &kp::Grid::AfterRowColChange, this, [this](int, int, int, int) { Freigabe(); });
    connect(m_grd, &kp::Grid::DblClick, this, [this] {
        kp::Befehl(oErrPtnr.get(), QStringLiteral("frmStueck"), QStringLiteral("grdListe_DblClick"), [&] {
            if (m_grd->Row() > m_lngSonstigesZeile && m_lngSonstigesZeile >= 0)
                mnuAendern_Click();
        });
    });
    connect(m_grd, &kp::Grid::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint) {
        if (b == Qt::RightButton && (m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0)
            mnuBearbeiten->popup(QCursor::pos());
    });

    fraExport = new QGroupBox(QStringLiteral("Unterverzeichnis für Export"), this);
    fraExport->setObjectName(QStringLiteral("fraExport"));
    fraExport->setAutoFillBackground(true);
    fraExport->resize(kp::tw(7395), kp::tw(2235));
    lblExport = new QLabel(fraExport);
    lblExport->setObjectName(QStringLiteral("lblExport"));
    platziere(lblExport, 360, 360, 6675, 345);
    auto* l1 = new QLabel(QStringLiteral("Unterverzeichnis:"), fraExport);
    platziere(l1, 360, 900, 2200, 345);
    ComboDir = new QComboBox(fraExport);
    ComboDir->setObjectName(QStringLiteral("ComboDir"));
    ComboDir->setEditable(true);
    ComboDir->setInsertPolicy(QComboBox::NoInsert);
    platziere(ComboDir, 2640, 870, 4515, 360);
    auto* ok = new QPushButton(QStringLiteral("OK"), fraExport);
    ok->setObjectName(QStringLiteral("cmdExportOK"));
    platziere(ok, 240, 1560, 1335, 495);
    auto* ab = new QPushButton(QStringLiteral("Abbrechen"), fraExport);
    ab->setObjectName(QStringLiteral("cmdExportAbbrechen"));
    platziere(ab, 5760, 1560, 1335, 495);
    connect(ok, &QPushButton::clicked, this, guard("cmdExportOK_Click", &frmStueck::cmdExportOK_Click));
    connect(ab, &QPushButton::clicked, this, guard("cmdExportAbbrechen_Click", &frmStueck::cmdExportAbbrechen_Click));
    fraExport->hide();
    setStandardTasten(false);
}

frmStueck::~frmStueck() = default;

bool frmStueck::Init(std::shared_ptr<clsNetz> oNetzInit, const Druckprojekt& projekt, const QString& strTypInit,
                     bool& blnSinnvoll)
{
    m_blnSinnvoll = false;
    m_strTyp = strTypInit;
    m_oNetz = std::move(oNetzInit);
    m_projekt = projekt;
    setWindowTitle(QStringLiteral("Stücklisten ") +
                   (m_strTyp == QLatin1String("1") ? QStringLiteral(" (Gesamt)") : QStringLiteral(" (nach Anlagen)")));
    BaueListe();
    legeGroesseFest();
    blnSinnvoll = m_blnSinnvoll;
    return true;
}

void frmStueck::BaueListe()
{
    StuecklisteSpeicher s = speicher(m_projekt);
    m_lngSonstigesZeile = -1;
    if (m_oNetz)
        bauer()(*m_grd, *m_oNetz, m_strTyp, &s, m_lngSonstigesZeile, m_blnSinnvoll);
    Freigabe();
}

void frmStueck::legeGroesseFest()
{
    // Window size from the visible columns and rows, in pixels, capped at 850 x 700.
    int w = 2, zugabe = 3;
    for (int c = 0; c < m_grd->Cols(); ++c) {
        if (m_grd->ColHidden(c))
            continue;
        w += kp::tw(m_grd->ColWidth(c)) + 2;
        if (w > 850) {
            w = 850;
            zugabe = 17;
            break;
        }
    }
    w += 2;
    int h = zugabe;
    for (int r = 0; r < m_grd->Rows(); ++r) {
        if (m_grd->RowHidden(r))
            continue;
        h += kp::tw(m_grd->RowHeight(r)) + 2;
        if (h > 700) {
            h = 700;
            w += 17;
            break;
        }
    }
    h += 3;
    w = std::max(w, 200);
    h = std::max(h, 400);
    resize(w, h + 5 + m_menu->sizeHint().height());
    CenterForm(this);
    fraExport->move((width() - fraExport->width()) / 2, (height() - fraExport->height()) / 2);
}

void frmStueck::resizeEvent(QResizeEvent* event)
{
    kp::Formular::resizeEvent(event);
    const int oben = m_menu->sizeHint().height();
    m_menu->setGeometry(0, 0, width(), oben);
    m_grd->setGeometry(0, oben, width(), height() - oben);
}

void frmStueck::Freigabe()
{
    const bool frei = m_lngSonstigesZeile >= 0 && m_grd->Row() > m_lngSonstigesZeile;
    mnuAendern->setEnabled(frei);
    mnuEinfuegen->setEnabled(frei);
    mnuLoeschen->setEnabled(frei);
}

void frmStueck::schreibeZeile(int r, const FreieZeile& z)
{
    const QString t[5] = {z.strOrt1, z.strOrt2, z.strBezeichnung, z.strDaten, z.strMenge};
    for (int c = 0; c < 5; ++c)
        if (!m_grd->ColHidden(c))
            m_grd->setTextMatrix(r, c, t[c]);
}

bool frmStueck::dialog(int r, FreieZeile& z)
{
    frmStueckSonst dlg(this);
    dlg.Init(*m_grd, r);
    kp::ShowModal(dlg);
    if (dlg.CloseState() != 1)
        return false;
    z.strOrt1 = dlg.Text(0);
    z.strOrt2 = dlg.Text(1);
    z.strBezeichnung = dlg.Text(2);
    z.strDaten = dlg.Text(3);
    z.strMenge = dlg.Text(4);
    return true;
}

void frmStueck::meldeFehler(const QString& text)
{
    kp::MsgBox(text, kp::mb::Exclamation, QStringLiteral("Stückliste"));
}

void frmStueck::mnuNeu_Click()
{
    StuecklisteSpeicher s = speicher(m_projekt);
    if (!s.KannSpeichern() || m_lngSonstigesZeile < 0) {
        meldeFehler(QStringLiteral("Freie Zeilen können erst nach dem Speichern des Anlagenplans angelegt werden."));
        return;
    }
    const int vorher = m_grd->Row();
    m_grd->AddItem(QString());
    const int r = m_grd->Rows() - 1;
    m_grd->setRow(r);
    FreieZeile z;
    const bool ok = dialog(r, z);
    m_grd->RemoveItem(r);
    if (ok) {
        z.lngPositionNr = r;
        if (s.SpeichereNeueZeile(z))
            m_grd->AddItem(QStringList{z.strOrt1, z.strOrt2, z.strBezeichnung, z.strDaten, z.strMenge,
                                       m_grd->TextMatrix(m_lngSonstigesZeile, 5), QString::number(r), QString()}
                               .join(QLatin1Char('\t')));
        else
            meldeFehler(s.fehlerText());
    }
    if (vorher >= 0)
        m_grd->setRow(std::min(vorher, m_grd->Rows() - 1));
    m_grd->AutoSize(0, 4);
}

void frmStueck::mnuEinfuegen_Click()
{
    const int r = m_grd->Row();
    if (m_lngSonstigesZeile < 0 || r <= m_lngSonstigesZeile)
        return;
    StuecklisteSpeicher s = speicher(m_projekt);
    if (!s.KannSpeichern()) {
        meldeFehler(QStringLiteral("Freie Zeilen können erst nach dem Speichern des Anlagenplans angelegt werden."));
        return;
    }
    m_grd->AddItem(QString(), r);
    FreieZeile z;
    const bool ok = dialog(r, z);
    m_grd->RemoveItem(r);
    if (ok) {
        // The lines from row r down move one row further.
        z.lngPositionNr = r;
        if (s.FuegeZeileEin(z)) {
            m_grd->AddItem(QStringList{z.strOrt1, z.strOrt2, z.strBezeichnung, z.strDaten, z.strMenge,
                                       m_grd->TextMatrix(m_lngSonstigesZeile, 5), QString::number(r), QString()}
                               .join(QLatin1Char('\t')),
                           r);
            for (int k = r + 1; k < m_grd->Rows(); ++k)
                m_grd->setTextMatrix(k, 6, QString::number(k));
        } else {
            meldeFehler(s.fehlerText());
        }
    }
    m_grd->setRow(r);
    m_grd->AutoSize(0, 4);
}

void frmStueck::mnuAendern_Click()
{
    const int r = m_grd->Row();
    if (m_lngSonstigesZeile < 0 || r <= m_lngSonstigesZeile)
        return;
    FreieZeile z;
    if (dialog(r, z)) {
        StuecklisteSpeicher s = speicher(m_projekt);
        z.lngPositionNr = m_grd->TextMatrix(r, 6).toInt();
        if (s.AktualisiereZeile(z.lngPositionNr, z))
            schreibeZeile(r, z);
        else
            meldeFehler(s.fehlerText());
    }
    m_grd->AutoSize(0, 4);
}

void frmStueck::mnuLoeschen_Click()
{
    const int r = m_grd->Row();
    if (m_lngSonstigesZeile < 0 || r <= m_lngSonstigesZeile)
        return;
    const int a = kp::MsgBox(QStringLiteral("Soll die ausgewählte Zeile wirklich gelöscht werden ?"),
                             kp::mb::YesNo | kp::mb::Question | kp::mb::DefaultButton2,
                             QApplication::applicationName() + QStringLiteral(" - Rückfrage"));
    if (a == kp::mb::Yes) {
        StuecklisteSpeicher s = speicher(m_projekt);
        if (s.LoescheZeile(m_grd->TextMatrix(r, 6).toInt())) {
            m_grd->RemoveItem(r);
            for (int k = r; k < m_grd->Rows(); ++k)
                m_grd->setTextMatrix(k, 6, QString::number(k));
            m_grd->setRow(std::min(r, m_grd->Rows() - 1));
        } else {
            meldeFehler(s.fehlerText());
        }
    }
    Freigabe();
    m_grd->AutoSize(0, 4);
}

void frmStueck::mnuDrucken_Click()
{
    frmSelPrint sel(this);
    if (!sel.Init(m_oNetz, m_projekt))
        return;
    sel.setsPageID(QStringLiteral("Stk") + m_strTyp);
    sel.Laden();
    const NetzObjekt o = m_lngAuswahlID != -1 && m_oNetz ? m_oNetz->FindObject(m_lngAuswahlID) : NetzObjekt();
    sel.setsPageID(o && o->ClassID() == klasse::Zweig ? QStringLiteral("G") + QString::number(o->ID()) : QString());
    kp::ShowModal(sel);
}

void frmStueck::mnuExport_Click()
{
    ComboDir->clear();
    // A narrow list would cut the frame off.
    if (width() < fraExport->width() + 20)
        resize(fraExport->width() + 20, height());
    fraExport->move((width() - fraExport->width()) / 2, (height() - fraExport->height()) / 2);
    fraExport->show();
    fraExport->raise();
    lblExport->setText(QDir::toNativeSeparators(ExportBasisPfad()));
    for (const QString& d : QDir(ExportBasisPfad()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ComboDir->addItem(d);
    ComboDir->setCurrentIndex(-1);
    ComboDir->setEditText(QString());
}

void frmStueck::cmdExportOK_Click()
{
    const QString name = ComboDir->currentText();
    if (name.isEmpty()) {
        meldeFehler(QStringLiteral("Es ist kein Unterverzeichnis angegeben: wählen Sie eines aus der Liste oder geben "
                                   "Sie einen neuen Namen ein."));
        return;
    }
    if (!IstGueltigerOrdnername(name, false)) {
        meldeFehler(QString::fromUtf8(kOrdnernameUngueltig));
        return;
    }
    const QString datei = m_strTyp == QLatin1String("1") ? QStringLiteral("gesamt.txt") : QStringLiteral("einzel.txt");
    const QString pfad = ExportBasisPfad() + name + QLatin1Char('/') + datei;
    if (!LiegtIn(pfad, ExportBasisPfad())) {
        meldeFehler(AusserhalbText(pfad, ExportBasisPfad()));
        return;
    }
    QString fehler;
    if (!SchreibeStuecklisteText(*m_grd, ExportBasisPfad(), name, datei, fehler)) {
        meldeFehler(fehler);
        return;
    }
    fraExport->hide();
    kp::MsgBox(
        QStringLiteral("Die Stückliste wurde in die Datei „%1“ geschrieben.").arg(QDir::toNativeSeparators(pfad)),
        kp::mb::Information, QStringLiteral("Stückliste"));
}

void frmStueck::cmdExportAbbrechen_Click()
{
    fraExport->hide();
}

void frmStueck::mnuSchliessen_Click()
{
    reject();
}

void frmStueck::done(int r)
{
    // The window receives no more events of the plan once it goes.
    m_oNetz.reset();
    kp::Formular::done(r);
}
