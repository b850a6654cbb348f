// The page selection window: layout, tree and check rules, and the print, bitmap and Word commands.
#include "SpgFall/druck/frmSelPrint.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/druck/DruckAnbindung.h"
#include "SpgFall/druck/Druckziel.h"
#include "SpgFall/druck/ExportOrdner.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/druck/WordExport.h"
#include "SpgFall/druck/modNetzPrint.h"
#include "platform/core/Befehl.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/MousePointer.h"
#include "platform/core/MsgBox.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Page pictures for a document are drawn at print resolution: 300 dpi over 17 cm of text width.
constexpr double kDokumentPixelRatio = 170.0 / 25.4 * 300.0 / DruckzielSeitenbox::BreitePixel;

// The tick marks of the page nodes.
QIcon haken(bool an)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (an) {
        p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF z[3] = {{4, 8}, {6.8, 11}, {12, 4}};
        p.drawPolyline(z, 3);
    }
    return QIcon(pm);
}

QPushButton* knopf(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    kp::Formular::platziere(b, l, t, w, h);
    return b;
}

} // namespace

frmSelPrint::frmSelPrint(QWidget* parent) : kp::Formular(parent)
{
    setObjectName(QStringLiteral("frmSelPrint"));
    setWindowTitle(QStringLiteral("Druckseitenauswahl"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 10));
    // Tall enough for the result lines below the buttons (the progress and the Word export's messages).
    setTwipsGroesse(9000 - 90, 7950 - 405 + 270 + 450);
    setWindowIcon(ProgrammIcon());

    fraSeiten = new QGroupBox(QStringLiteral("Seitenauswahl"), this);
    platziere(fraSeiten, 120, 120, 5895, 7365);
    TreePrint = new QTreeWidget(fraSeiten);
    TreePrint->setObjectName(QStringLiteral("TreePrint"));
    TreePrint->setHeaderHidden(true);
    TreePrint->setRootIsDecorated(true);
    // Below the frame's caption, which this style draws inside the frame.
    platziere(TreePrint, 60, 300, 5535, 6945 - 120);
    connect(TreePrint, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) {
        kp::Befehl(oErrPtnr.get(), QStringLiteral("frmSelPrint"), QStringLiteral("TreePrint_NodeClick"),
                   [&] { KlickeSeite(it->data(0, Qt::UserRole).toInt()); });
    });

    fraMark = new QGroupBox(QStringLiteral("Auswahl"), this);
    platziere(fraMark, 6120, 120, 2745, 1695);
    const QString opt[3] = {QStringLiteral("Alles auswählen"), QStringLiteral("Auswahl aufheben"), QStringLiteral("Aktuelle Seite")};
    for (int i = 0; i < 3; ++i) {
        cmdOpt[i] = knopf(fraMark, "cmdOpt", opt[i], 450, 390 + 390 * i, 1725, 345);
        cmdOpt[i]->setObjectName(QStringLiteral("cmdOpt%1").arg(i));
        connect(cmdOpt[i], &QPushButton::clicked, this, [this, i] {
            kp::Befehl(oErrPtnr.get(), QStringLiteral("frmSelPrint"), QStringLiteral("cmdOpt_Click"), [&] { cmdOpt_Click(i); });
        });
    }
    cmdPrint = knopf(this, "cmdPrint", QStringLiteral("Drucken"), 6540, 3690, 2025, 465);
    Command1 = knopf(this, "Command1", QStringLiteral("Druckerauswahl"), 6540, 4320, 2025, 465);
    cmdExportWord = knopf(this, "cmdExportWord", QStringLiteral("Export zu Word"), 6540, 5190, 2025, 465);
    cmdExportBMP = knopf(this, "cmdExportBMP", QStringLiteral("Export als BMP"), 6540, 5880, 2025, 465);
    cmdBack = knopf(this, "cmdBack", QStringLiteral("Zurück"), 6540, 7050, 2025, 465);
    lblMeldung = new QLabel(this);
    lblMeldung->setObjectName(QStringLiteral("lblMeldung"));
    // Three lines: a message naming a document's path wraps there instead of running off the window.
    platziere(lblMeldung, 150, 7590 - 120, 8655, 285 + 450);
    lblMeldung->setWordWrap(true);
    lblMeldung->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    fraExpPath = new QGroupBox(QStringLiteral("Unterverzeichnis für Export"), this);
    fraExpPath->setObjectName(QStringLiteral("fraExpPath"));
    platziere(fraExpPath, 240, 3960, 7395, 2235);
    fraExpPath->setAutoFillBackground(true);
    lblExport = new QLabel(fraExpPath);
    lblExport->setObjectName(QStringLiteral("lblExport"));
    platziere(lblExport, 360, 360, 7035 - 360, 345);
    Label1 = new QLabel(QStringLiteral("Unterverzeichnis:"), fraExpPath);
    platziere(Label1, 360, 900, 2200, 345);
    ComboDir = new QComboBox(fraExpPath);
    ComboDir->setObjectName(QStringLiteral("ComboDir"));
    ComboDir->setEditable(true);
    ComboDir->setInsertPolicy(QComboBox::NoInsert);
    platziere(ComboDir, 2640, 870, 4515, 360);
    pbOK = knopf(fraExpPath, "pbOK", QStringLiteral("OK"), 240, 1560, 1335, 495);
    pbAbbrechen = knopf(fraExpPath, "pbAbbrechen", QStringLiteral("Abbrechen"), 5760, 1560, 1335, 495);
    fraExpPath->hide();
    picBuffer = new kp::gdi::PictureBox(this);
    picBuffer->setObjectName(QStringLiteral("picBuffer"));
    picBuffer->hide();
    picPrint = new kp::gdi::PictureBox(this);
    picPrint->setObjectName(QStringLiteral("picPrint"));
    picPrint->hide();

    auto befehl = [this](QPushButton* b, const char* proc, void (frmSelPrint::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, proc, f] {
            kp::Befehl(oErrPtnr.get(), QStringLiteral("frmSelPrint"), QLatin1String(proc), [&] { (this->*f)(); });
        });
    };
    befehl(cmdPrint, "cmdPrint_Click", &frmSelPrint::cmdPrint_Click);
    befehl(Command1, "Command1_Click", &frmSelPrint::Command1_Click);
    befehl(cmdExportWord, "cmdExportWord_Click", &frmSelPrint::cmdExportWord_Click);
    befehl(cmdExportBMP, "cmdExportBMP_Click", &frmSelPrint::cmdExportBMP_Click);
    befehl(pbOK, "pbOK_Click", &frmSelPrint::pbOK_Click);
    befehl(pbAbbrechen, "pbAbbrechen_Click", &frmSelPrint::pbAbbrechen_Click);
    befehl(cmdBack, "cmdBack_Click", &frmSelPrint::cmdBack_Click);
    setStandardTasten(false);
}

frmSelPrint::~frmSelPrint() = default;

bool frmSelPrint::Init(std::shared_ptr<clsNetz> oNetzInit, const Druckprojekt& projekt)
{
    m_oNetz = std::move(oNetzInit);
    m_projekt = projekt;
    return true;
}

void frmSelPrint::Laden()
{
    if (m_geladen)
        return;
    m_geladen = true;
    m_startVerzeichnis = QDir::currentPath();
    CenterForm(this);
    cmdPrint->setEnabled(druckAnbindung().DruckerVorhanden());
    m_seiten = m_oNetz ? BaueSeitenbaum(*m_oNetz) : BaueSeitenbaum(*std::make_shared<clsNetz>());
    baueBaum();
    WaehleSeiten(m_seiten, 2, m_strPageID);
    zeigeHaken();
}

void frmSelPrint::baueBaum()
{
    TreePrint->clear();
    m_items.clear();
    for (size_t i = 0; i < m_seiten.size(); ++i) {
        const SeitenKnoten& s = m_seiten[i];
        QTreeWidgetItem* it = s.parent < 0 ? new QTreeWidgetItem(TreePrint) : new QTreeWidgetItem(m_items[size_t(s.parent)]);
        it->setText(0, s.strText);
        it->setData(0, Qt::UserRole, int(i));
        m_items.push_back(it);
    }
    TreePrint->expandAll();
}

void frmSelPrint::zeigeHaken()
{
    if (m_haken[0].isNull()) {
        m_haken[0] = haken(false);
        m_haken[1] = haken(true);
    }
    const QIcon& an = m_haken[1];
    const QIcon& aus = m_haken[0];
    for (size_t i = 0; i < m_seiten.size() && i < m_items.size(); ++i)
        if (m_seiten[i].IstSeite())
            m_items[i]->setIcon(0, m_seiten[i].blnChecked ? an : aus);
}

void frmSelPrint::KlickeSeite(int i)
{
    KlickeKnoten(m_seiten, i);
    zeigeHaken();
}

void frmSelPrint::setsPageID(const QString& strPageID)
{
    if (strPageID.isEmpty() || !strPageID.contains(QLatin1Char('G'))) {
        cmdOpt[2]->hide();
    } else {
        cmdOpt[2]->setText(QStringLiteral("Markierter Zweig"));
        cmdOpt[2]->show();
    }
    Laden();
    if (m_strPageID.isEmpty()) {
        m_strPageID = strPageID;
        cmdOpt_Click(2);
    } else {
        m_strPageID = strPageID;
    }
}

void frmSelPrint::cmdOpt_Click(int index)
{
    WaehleSeiten(m_seiten, index, m_strPageID);
    zeigeHaken();
}

void frmSelPrint::FreigabeSetzen(bool blnWert)
{
    for (QWidget* w : {static_cast<QWidget*>(TreePrint), static_cast<QWidget*>(cmdOpt[0]), static_cast<QWidget*>(cmdOpt[1]),
                       static_cast<QWidget*>(cmdOpt[2]), static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(Command1),
                       static_cast<QWidget*>(cmdExportWord), static_cast<QWidget*>(cmdExportBMP), static_cast<QWidget*>(cmdBack)})
        w->setEnabled(blnWert);
}

void frmSelPrint::meldung(const QString& text, bool rot)
{
    lblMeldung->setText(text);
    QPalette pal = lblMeldung->palette();
    pal.setColor(QPalette::WindowText, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    lblMeldung->setPalette(pal);
}

int frmSelPrint::DruckeSeiten()
{
    kp::setMousePointer(kp::MousePointer::Hourglass);
    int ergebnis = -1;
    QString fehler;
    if (!m_oNetz) {
        // The model was released by a close request during the run.
        fehler = kp::standardDescription(kp::err::NoObject);
    } else {
        struct Drucker : ISeitenDrucker {
            ISeitenDrucker& d;
            explicit Drucker(ISeitenDrucker& x) : d(x) {}
            int DruckeDeckblatt() override { return d.DruckeDeckblatt(); }
            int DruckeStueckliste(const QString& t, int n) override { return d.DruckeStueckliste(t, n); }
            void ZweigAnschluss(int32_t z, int32_t& s, int32_t& k) override { d.ZweigAnschluss(z, s, k); }
            void setPrintRun(bool b) override { d.setPrintRun(b); }
            void setPrintModus(int32_t m) override { d.setPrintModus(m); }
            bool PrintNetzTeil(int32_t s, int32_t k, int32_t x, int32_t y) override { return d.PrintNetzTeil(s, k, x, y); }
            int DruckeTeilbaum(const QString& n, const QString& t, int i) override { return d.DruckeTeilbaum(n, t, i); }
            void TabellenVorbereiten() override { d.TabellenVorbereiten(); }
            void TabellenAbschliessen() override { d.TabellenAbschliessen(); }
            int DruckeTabellen(const QString& t, int n) override { return d.DruckeTabellen(t, n); }
            void Nachrichten() override { QCoreApplication::processEvents(); }
        } drucker(druckAnbindung().SeitenDrucker(*m_oNetz));
        // The model stays alive for the run even when a close request drops the window's reference.
        const std::shared_ptr<clsNetz> halten = m_oNetz;
        ergebnis = ::DruckeSeiten(m_seiten, drucker, &fehler);
    }
    kp::setMousePointer(kp::MousePointer::Default);
    if (ergebnis == -1)
        kp::MsgBox(fehler, kp::mb::OKOnly);
    return ergebnis;
}

void frmSelPrint::cmdPrint_Click()
{
    FreigabeSetzen(false);
    if (druckAnbindung().InitDruckziel(picBuffer, picPrint, DruckmodusDrucker, m_projekt)) {
        kp::MsgBox(QStringLiteral("Der Drucker hat nicht die notwendige Grafikunterstützung.\r\nWählen Sie einen anderen Drucker."),
                   kp::mb::Information, QStringLiteral("Fehler"));
    } else {
        int ergebnis = DruckeSeiten();
        // A file printed to is written only now: its failure fails the run, and the old file stays.
        QString fehler;
        if (!druckAnbindung().DruckBeenden(ergebnis != -1, fehler)) {
            kp::MsgBox(fehler, kp::mb::OKOnly);
            ergebnis = -1;
        }
        switch (ergebnis) {
        case -1: meldung(QStringLiteral("Drucken fehlgeschlagen")); break;
        case 0: meldung(QStringLiteral("0 Seiten gedruckt")); break;
        default: meldung(QStringLiteral("Drucken erfolgreich")); break;
        }
    }
    druckAnbindung().LeereSeiten();
    FreigabeSetzen(true);
}

void frmSelPrint::Command1_Click()
{
    QPrinter* drucker = druckAnbindung().Drucker();
    if (!drucker)
        return;
    QPrintDialog dlg(drucker, this);
    dlg.setWindowTitle(QStringLiteral("Druckerauswahl"));
    kp::ShowModal(dlg);
    // A printer or a file chosen here can be printed on at once.
    cmdPrint->setEnabled(druckAnbindung().DruckerVorhanden());
}

void frmSelPrint::cmdExportBMP_Click()
{
    ComboDir->clear();
    FreigabeSetzen(false);
    fraExpPath->show();
    fraExpPath->raise();
    lblExport->setText(QDir::toNativeSeparators(ExportBasisPfad()));
    const QDir basis(ExportBasisPfad());
    for (const QString& d : basis.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ComboDir->addItem(d);
    ComboDir->setCurrentIndex(-1);
    ComboDir->setEditText(QString());
}

void frmSelPrint::pbAbbrechen_Click()
{
    fraExpPath->hide();
    FreigabeSetzen(true);
}

void frmSelPrint::pbOK_Click()
{
    const QString name = ComboDir->currentText();
    auto zurueck = [this] {
        ComboDir->setFocus();
        if (ComboDir->lineEdit())
            ComboDir->lineEdit()->setSelection(0, 20);
    };
    const QString ordner = ExportBasisPfad() + name;
    if (!IstGueltigerOrdnername(name, false)) {
        kp::MsgBox(QString::fromUtf8(kOrdnernameUngueltig), 6 | kp::mb::Question, QStringLiteral("Fehler"));
        zurueck();
        return;
    }
    if (!LiegtIn(ordner, ExportBasisPfad())) {
        kp::MsgBox(AusserhalbText(ordner, ExportBasisPfad()), kp::mb::Exclamation, QStringLiteral("Fehler"));
        zurueck();
        return;
    }
    if (QDir(ordner).exists()) {
        const int a = kp::MsgBox(QStringLiteral("Das angegebene Unterverzeichnis existiert schon.\r\n"
                                                "Sollen die vorhandenen Dateien gelöscht werden?"),
                                 kp::mb::YesNoCancel | kp::mb::Question, QStringLiteral("Warnung"));
        if (a == kp::mb::Cancel) {
            zurueck();
            return;
        }
        if (a == kp::mb::Yes)
            LoescheSeitenbilder(ordner);
    } else if (!QDir().mkpath(ordner)) {
        kp::MsgBox(QString::fromUtf8(kOrdnernameUngueltig), 6 | kp::mb::Question, QStringLiteral("Fehler"));
        zurueck();
        return;
    }
    fraExpPath->hide();
    druckAnbindung().setExportPfad(ordner + QLatin1Char('/'), ExportBasisPfad());
    int ergebnis = -1;
    if (!druckAnbindung().InitDruckziel(picBuffer, picPrint, DruckmodusSeitenbox, m_projekt))
        ergebnis = DruckeSeiten();
    const int seiten = int(druckAnbindung().ExportBilder().size());
    if (ergebnis == -1)
        meldung(QStringLiteral("Export fehlgeschlagen"), true);
    else if (ergebnis == 0 || seiten == 0)
        meldung(QStringLiteral("0 Seiten exportiert"));
    else
        meldung(QStringLiteral("Export erfolgreich"));
    druckAnbindung().LeereExportBilder();
    druckAnbindung().LeereSeiten();
    FreigabeSetzen(true);
}

void frmSelPrint::cmdExportWord_Click()
{
    m_blnExportAbbruch = false;
    kp::DateiDialogAufruf aufruf;
    aufruf.strTitel = QStringLiteral("Wahl der Dokumentvorlage");
    aufruf.strFilter = QStringLiteral("Word-Vorlage (*.dotx *.docx)|*.dotx;*.docx");
    aufruf.strStartordner = ProgrammPfad(QStringLiteral("\\WordVorl"));
    aufruf.strDateiname = QStringLiteral("Korval.dotx");
    const std::optional<QString> gewaehlt = kp::DateiDialog(aufruf, this);
    const QString vorlage = gewaehlt.value_or(QString());
    if (vorlage.isEmpty()) {
        meldung(QString());
        return;
    }
    FreigabeSetzen(false);
    // The page bitmaps go to a folder of their own, never beside the template.
    QTemporaryDir bilder;
    if (!bilder.isValid() || druckAnbindung().InitDruckziel(picBuffer, picPrint, DruckmodusSeitenbox, m_projekt)) {
        kp::MsgBox(QStringLiteral("Fehler"), kp::mb::OKOnly);
    } else {
        druckAnbindung().setExportPfad(bilder.path() + QLatin1Char('/'));
        picPrint->setPixelRatio(kDokumentPixelRatio);
        const int ergebnis = DruckeSeiten();
        picPrint->setPixelRatio(1.0);
        WordExportAuftrag a;
        a.strVorlage = vorlage;
        a.strLeereVorlage = ProgrammPfad(QStringLiteral("\\WordVorl\\Korval.dotx"));
        a.strZielOrdner = ProgrammPfad(QStringLiteral("\\Export"));
        a.strPlanName = druckAnbindung().PlanName();
        a.bilder = druckAnbindung().ExportBilder();
        a.meldung = [this](const QString& t, bool rot) { meldung(t, rot); };
        a.abbruch = [this] { return m_blnExportAbbruch; };
        a.oeffnen = wordOeffner();
        WordExport w(std::move(a));
        // A run that stopped (a page picture that could not be written) gives no document without its pages.
        if (ergebnis == -1)
            meldung(QStringLiteral("Export fehlgeschlagen"), true);
        else
            w.StartWinWord();
        for (const WordBild& b : druckAnbindung().ExportBilder())
            QFile::remove(b.strDatei);
    }
    druckAnbindung().LeereSeiten();
    druckAnbindung().LeereExportBilder();
    FreigabeSetzen(true);
}

bool frmSelPrint::schliessen()
{
    m_blnExportAbbruch = true;
    // During a run the controls are disabled: the close only asks the run to stop, the model stays.
    if (!cmdBack->isEnabled())
        return false;
    m_oNetz.reset();
    m_strPageID.clear();
    if (!m_startVerzeichnis.isEmpty())
        QDir::setCurrent(m_startVerzeichnis);
    return true;
}

void frmSelPrint::cmdBack_Click()
{
    if (schliessen())
        reject();
}

bool frmSelPrint::SchliessFeld()
{
    return schliessen();
}
