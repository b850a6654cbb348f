// The page selection on the real page routines: a print run to PDF (one file for the whole run) whose parts
// list shows the user's free lines, printing to a file chosen in the print dialog, a bitmap export, a Word export of
// the cover sheet and the overall parts list, and the parts-list window on the real builder; printed plan pages against
// the check state, Word pictures at print resolution; a print file, a Word export and a bitmap export that fail write
// nothing or keep the old file. KP_PNG_DIR keeps the files in <KP_PNG_DIR>/druck2.
#include "SpgFall/druck/DruckAnbindung.h"
#include "SpgFall/druck/DruckBefehle.h"
#include "SpgFall/druck/frmSelPrint.h"
#include "SpgFall/druck/frmStueck.h"
#include "SpgFall/druck/tests/DruckTest.h"
#include "platform/controls/Grid.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/DateiSchreiben.h"
#include "platform/core/MsgBox.h"
#include "tests/BildAblage.h"
#include "tests/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cerrno>
#include <utility>

namespace {

class EchterLauf : public DruckTest {
protected:
    EchterLauf()
    {
        ordner = export_.path() + QStringLiteral("/pdf");
        if (const QString bilder = kptest::BildOrdner(QStringLiteral("druck2")); !bilder.isEmpty()) {
            ordner = bilder;
            QDir(ordner).removeRecursively();
        }
        QDir().mkpath(ordner);
        auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdf->setOutputFormat(QPrinter::PdfFormat);
        pdf->setOutputFileName(ordner + QStringLiteral("/Lauf.pdf"));
        setAktuellerDrucker(std::move(pdf));
        QDir().mkpath(programm.file(QStringLiteral("Export")));
        QDir().mkpath(programm.file(QStringLiteral("WordVorl")));
        QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/WordVorl/Korval.dotx"), programm.file(QStringLiteral("WordVorl/Korval.dotx")));
        sql(QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) VALUES (7, 'SPGFALL', 'Wohnhaus Süd')"));
        lngAktProjektID = 7;
        sql(QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Ort_Anlage1, Bezeichnung, Daten, Menge, PositionNr) "
                           "VALUES (7, 'Keller', 'Kabelkanal', '60x40', '12 m', 40)"));
        hv = zweig(2, {6, 5, 2}, QStringLiteral("HV Keller"));
        geraet(hv.glieder[0], 10, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
        objektAls<clsZaehler>(obj(hv.glieder[1]))->Set_Parameter(0);
        kabel(hv.glieder[2], QStringLiteral("NYY-J 5x"), 16, 12);
        for (int i = 0; i < 3; ++i) {
            const auto z = zweig(hv.ende, {10, 2}, QStringLiteral("Stromkreis %1").arg(i + 1));
            geraet(z.glieder[0], 5, 16, QStringLiteral("B"), QStringLiteral("LS"));
            kabel(z.glieder[1], QStringLiteral("NYM-J 3x"), 1.5, 10 + i);
            verbraucher(z.ende, QStringLiteral("Dose %1").arg(i + 1));
        }
        setDruckAnbindung(nullptr);
    }
    ~EchterLauf() override
    {
        objDruckziel.reset(); // the printer target refers to the printer
        setAktuellerDrucker(nullptr);
        setWordOeffner({});
        lngAktProjektID = 0;
    }
    // The page count pdfinfo reports; -1 when it cannot read the file.
    static int pdfSeiten(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(20000);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    static QString text(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    void tick(frmSelPrint& f, const QString& tag)
    {
        for (size_t i = 0; i < f.Seiten().size(); ++i)
            if (f.Seiten()[i].strTag == tag)
                f.KlickeSeite(int(i));
    }
    // The window on the plan with these pages ticked.
    void oeffne(frmSelPrint& f, const QStringList& seiten)
    {
        f.Init(netz, projekt);
        f.Laden();
        for (const QString& s : seiten)
            tick(f, s);
    }
    // The Word export of the ticked pages on the delivered template; the document it would open (empty
    // when it opened none).
    QString wordExport(frmSelPrint& f)
    {
        kp::DateiDialogRecorder dd;
        dd.queue(programm.file(QStringLiteral("WordVorl/Korval.dotx")));
        QString dok;
        setWordOeffner([&](const QString& d) {
            dok = d;
            return true;
        });
        f.findChild<QPushButton*>(QStringLiteral("cmdExportWord"))->click();
        return dok;
    }

    PlanFixture::Zweig hv;
    QString ordner;
};

} // namespace

TEST_F(EchterLauf, PrintRunToPdfShowsTheFreeLines)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    frmSelPrint f;
    f.Init(netz, projekt);
    f.Laden();
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->isEnabled());
    for (const QString& t : {QStringLiteral("Deck"), QStringLiteral("Stk1"), QStringLiteral("G%1").arg(hv.zweig),
                             QStringLiteral("T%1").arg(hv.zweig)})
        tick(f, t);
    for (int lauf = 0; lauf < 2; ++lauf) {
        f.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblMeldung"))->text(), QStringLiteral("Drucken erfolgreich"));
        // One run, one file under the chosen name (a second run writes it anew), with every page:
        // cover sheet, the overall parts list (10 rows, one page), the plan of "HV Keller" on one sheet and
        // its tables page (4 cable rows, 3 consumer rows).
        const QStringList pdfs = QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        EXPECT_EQ(pdfs, QStringList{QStringLiteral("Lauf.pdf")});
        EXPECT_EQ(pdfSeiten(ordner + QStringLiteral("/Lauf.pdf")), 4);
    }
    const QString alles = text(ordner + QStringLiteral("/Lauf.pdf"));
    EXPECT_TRUE(alles.contains(QStringLiteral("Kabelkanal"))) << alles.toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("Plan 1 HV Keller")));
    // pdftotext gives the caption's two blanks as one.
    EXPECT_TRUE(alles.contains(QRegularExpression(QStringLiteral("Tabelle +1\\.1 HV Keller"))));
    if (!kptest::BildOrdner().isEmpty())
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                       ordner + QStringLiteral("/Lauf.pdf"), ordner + QStringLiteral("/Lauf")});
}

TEST_F(EchterLauf, PrintingToAFileChosenInThePrintDialog)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    // No printer and no file yet: nothing to print on.
    auto ohne = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ohne->setOutputFileName(QString());
    setAktuellerDrucker(std::move(ohne));
    frmSelPrint f;
    f.Init(netz, projekt);
    f.Laden();
    auto* drucken = f.findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    ASSERT_FALSE(drucken->isEnabled());
    tick(f, QStringLiteral("Deck"));
    tick(f, QStringLiteral("Stk1"));
    {
        kp::ModalTreiber abbrechen([](QDialog& d) { d.reject(); });
        f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }
    EXPECT_FALSE(drucken->isEnabled());
    // The user picks the dialog's file printer and types the file name.
    const QString plan = ordner + QStringLiteral("/plan.pdf");
    kp::ModalTreiber waehlen([&](QDialog& d) {
        auto* pd = dynamic_cast<QPrintDialog*>(&d);
        ASSERT_NE(pd, nullptr);
        auto* drucker = d.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* datei = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(drucker, nullptr);
        ASSERT_NE(datei, nullptr);
        drucker->setCurrentIndex(drucker->count() - 1);
        datei->setText(plan);
        d.accept();
    });
    f.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(waehlen.anzahl(), 1);
    EXPECT_TRUE(drucken->isEnabled());
    // The pages ticked before the choice are still ticked and go into that one file.
    drucken->click();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblMeldung"))->text(), QStringLiteral("Drucken erfolgreich"));
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList{QStringLiteral("plan.pdf")});
    EXPECT_EQ(pdfSeiten(plan), 2);
}

TEST_F(EchterLauf, BitmapAndWordExport)
{
    frmSelPrint f;
    f.Init(netz, projekt);
    f.Laden();
    tick(f, QStringLiteral("Deck"));
    tick(f, QStringLiteral("Stk1"));
    f.findChild<QPushButton*>(QStringLiteral("cmdExportBMP"))->click();
    f.findChild<QComboBox*>(QStringLiteral("ComboDir"))->setEditText(QStringLiteral("Bilder 1"));
    f.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblMeldung"))->text(), QStringLiteral("Export erfolgreich"));
    EXPECT_EQ(QDir(programm.file(QStringLiteral("Export/Bilder 1"))).entryList(QDir::Files, QDir::Name),
              (QStringList{"Bild 1_Stuecklisten 1.BMP", "Deckblatt.BMP"}));
    // The window's run has ended with its pages: the test's own run is the current one again.
    EXPECT_EQ(DruckLauf::aktuell(), &lauf);

    const QString dok = wordExport(f);
    ASSERT_FALSE(dok.isEmpty());
    EXPECT_EQ(QFileInfo(dok).fileName(), QStringLiteral("Wohnhaus Süd.docx"));
    QuaZip zip(dok);
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    EXPECT_EQ(zip.getFileNameList().filter(QStringLiteral("word/media/")).size(), 2);
    if (!kptest::BildOrdner().isEmpty())
        QFile::copy(dok, ordner + QStringLiteral("/Wohnhaus.docx"));
}

TEST_F(EchterLauf, PartsListWindowOnTheRealBuilder)
{
    frmStueck s;
    bool sinnvoll = false;
    s.Init(netz, projekt, QStringLiteral("0"), sinnvoll);
    EXPECT_TRUE(sinnvoll);
    const int S = s.lngSonstigesZeile();
    ASSERT_EQ(s.grdListe()->Rows(), S + 2);
    EXPECT_EQ(s.grdListe()->TextMatrix(S, 0), QStringLiteral("Sonstiges"));
    EXPECT_EQ(s.grdListe()->TextMatrix(S + 1, 2), QStringLiteral("Kabelkanal"));
    // The stored number was renumbered to the line's row.
    auto rs = cnnProjektdatei->Execute(QStringLiteral("SELECT PositionNr FROM STUECKLISTE WHERE ProjektID = 7"));
    EXPECT_EQ(rs->value(0).toInt(), S + 1);
    s.show();
    png(s, QStringLiteral("frmStueck_echt"));
    s.hide();
}

TEST_F(EchterLauf, MainWindowCommands)
{
    // The main window's print commands on the plan in the editor.
    for (const QString& tag : {QStringLiteral("G%1").arg(hv.zweig), QString()}) {
        QStringList getickt;
        kp::ModalTreiber t([&](QDialog& d) {
            auto* sel = dynamic_cast<frmSelPrint*>(&d);
            ASSERT_NE(sel, nullptr);
            for (const SeitenKnoten& s : sel->Seiten())
                if (s.blnChecked)
                    getickt << s.strTag;
        });
        ZeigeDruckseitenauswahl(netz, projekt, tag);
        EXPECT_EQ(t.anzahl(), 1);
        EXPECT_EQ(getickt, tag.isEmpty() ? QStringList{} : QStringList{tag});
    }
    {
        kp::ModalTreiber t([](QDialog& d) { EXPECT_NE(dynamic_cast<frmStueck*>(&d), nullptr); });
        EXPECT_TRUE(ZeigeStueckliste(netz, projekt, QStringLiteral("0")));
        EXPECT_EQ(t.anzahl(), 1);
    }
    // A plan without box or meter: no list by installation.
    auto leer = std::make_shared<clsNetz>();
    leer->Create();
    kp::ModalTreiber t([](QDialog&) { ADD_FAILURE() << "no window expected"; });
    EXPECT_FALSE(ZeigeStueckliste(leer, projekt, QStringLiteral("0")));
}

TEST_F(EchterLauf, PrintedPlanMarksFaultsOnlyWhileTheCheckIsCurrent)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    // The fuse and the cable of "HV Keller" failed the last check.
    obj(hv.glieder[0])->setStatus(5);
    obj(hv.glieder[2])->setStatus(3);
    frmSelPrint f;
    f.Init(netz, projekt);
    f.Laden();
    tick(f, QStringLiteral("G%1").arg(hv.zweig));
    tick(f, QStringLiteral("T%1").arg(hv.zweig));
    // Red pixels on the plan page (page 1 of the run's file).
    const auto rote = [&](const QString& name) {
        f.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblMeldung"))->text(), QStringLiteral("Drucken erfolgreich"));
        const QString pdf = ordner + QLatin1Char('/') + name + QStringLiteral(".pdf");
        QFile::remove(pdf);
        EXPECT_TRUE(QFile::copy(ordner + QStringLiteral("/Lauf.pdf"), pdf));
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                       pdf, ordner + QLatin1Char('/') + name});
        const QImage seite(ordner + QLatin1Char('/') + name + QStringLiteral("-1.png"));
        EXPECT_FALSE(seite.isNull());
        int n = 0;
        for (int y = 0; y < seite.height(); ++y)
            for (int x = 0; x < seite.width(); ++x) {
                const QRgb p = seite.pixel(x, y);
                n += qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110;
            }
        return n;
    };
    netz->setErgebnisStatus(2);
    EXPECT_GT(rote(QStringLiteral("Geprueft")), 10);
    // After an edit the tables page says "nicht geprüft"; the plan page marks nothing either.
    netz->setErgebnisStatus(0);
    EXPECT_EQ(rote(QStringLiteral("Geaendert")), 0);
    EXPECT_TRUE(text(ordner + QStringLiteral("/Geaendert.pdf")).contains(QStringLiteral("nicht geprüft")));
}

TEST_F(EchterLauf, WordExportDrawsPagesAtPrintResolution)
{
    frmSelPrint f;
    f.Init(netz, projekt);
    f.Laden();
    tick(f, QStringLiteral("Deck"));
    tick(f, QStringLiteral("G%1").arg(hv.zweig));
    const QString dok = wordExport(f);
    ASSERT_FALSE(dok.isEmpty());
    QuaZip zip(dok);
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    const QStringList medien = zip.getFileNameList().filter(QStringLiteral("word/media/"));
    ASSERT_EQ(medien.size(), 2);
    for (const QString& m : medien) {
        ASSERT_TRUE(zip.setCurrentFile(m));
        QuaZipFile datei(&zip);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        const QImage bild = QImage::fromData(datei.readAll());
        datei.close();
        // 17 cm at 300 dpi: 2008 x 1300 pixels for the page box's 947 x 613.
        EXPECT_EQ(bild.size(), QSize(2008, 1300)) << m.toStdString();
        if (!kptest::BildOrdner().isEmpty())
            bild.save(ordner + QLatin1Char('/') + QFileInfo(m).fileName());
    }
    // The bitmap export keeps the page box's pixels.
    tick(f, QStringLiteral("Deck"));
    f.findChild<QPushButton*>(QStringLiteral("cmdExportBMP"))->click();
    f.findChild<QComboBox*>(QStringLiteral("ComboDir"))->setEditText(QStringLiteral("Bilder 2"));
    f.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
    const QDir bmp(programm.file(QStringLiteral("Export/Bilder 2")));
    const QStringList dateien = bmp.entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    EXPECT_EQ(QImage(bmp.filePath(dateien[0])).size(), QSize(947, 613));
}

TEST_F(EchterLauf, APrintToAFileThatFailsKeepsTheOldFile)
{
    frmSelPrint f;
    oeffne(f, {QStringLiteral("Deck"), QStringLiteral("Stk1")});
    const QString pdf = ordner + QStringLiteral("/Lauf.pdf");
    kptest::TempDir alt;
    const QString alterDruck = alt.write(QStringLiteral("alt.pdf"), "alter Druck");
    // The label and the messages of one click on "Drucken".
    const auto drucke = [&] {
        kp::MsgBoxRecorder rec;
        f.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QString text = f.findChild<QLabel*>(QStringLiteral("lblMeldung"))->text();
        for (const auto& c : rec.calls())
            text += QLatin1Char('|') + c.prompt;
        return text;
    };

    // Room for a few kilobytes only: the two pages do not fit.
    ASSERT_TRUE(QFile::copy(alterDruck, pdf));
    const auto e = kptest::MitDateiGrenze(4000, [&](QString& text) {
        text = drucke();
        return true;
    });
    ASSERT_TRUE(e.beendet);
    EXPECT_EQ(e.text, QStringLiteral("Drucken fehlgeschlagen|") + kp::SchreibfehlerText(pdf, EFBIG));
    EXPECT_EQ(kptest::readAll(pdf), QByteArray("alter Druck"));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Lauf.pdf")});

    // The cover sheet's header is begun, then the closed project file stops the run.
    const auto offen = std::exchange(cnnProjektdatei, nullptr);
    f.Init(netz, projekt);
    const QString text = drucke();
    cnnProjektdatei = offen;
    f.Init(netz, projekt);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Drucken fehlgeschlagen|"))) << text.toStdString();
    EXPECT_EQ(kptest::readAll(pdf), QByteArray("alter Druck"));

    // With room the same run writes the file.
    EXPECT_EQ(drucke(), QStringLiteral("Drucken erfolgreich"));
    EXPECT_TRUE(kptest::readAll(pdf).startsWith("%PDF"));
}

TEST_F(EchterLauf, AWordExportWhosePagesCannotBeWrittenSavesNoDocument)
{
    frmSelPrint f;
    oeffne(f, {QStringLiteral("Deck"), QStringLiteral("Stk1")});
    // A page at print resolution takes megabytes: the first one does not fit.
    const auto e = kptest::MitDateiGrenzeHier(200000, [&](QString& text) {
        kp::MsgBoxRecorder rec;
        text = wordExport(f);
        text += QLatin1Char('|') + f.findChild<QLabel*>(QStringLiteral("lblMeldung"))->text();
        for (const auto& c : rec.calls())
            text += QLatin1Char('|') + c.prompt;
        return true;
    });
    ASSERT_TRUE(e.beendet);
    const QStringList teile = e.text.split(QLatin1Char('|'));
    ASSERT_EQ(teile.size(), 3) << e.text.toStdString();
    EXPECT_EQ(teile[0], QString()); // nothing opened
    EXPECT_EQ(teile[1], QStringLiteral("Export fehlgeschlagen"));
    EXPECT_TRUE(teile[2].endsWith(QStringLiteral("die Datei wird größer, als das System erlaubt.")))
        << e.text.toStdString();
    EXPECT_TRUE(QDir(programm.file(QStringLiteral("Export"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(EchterLauf, ABitmapExportFolderSwappedForALinkAfterItsCheckGetsNoPage)
{
    kptest::TempDir aussen;
    const QString bau = programm.file(QStringLiteral("Export/Bau"));
    QDir().mkpath(bau);
    frmSelPrint f;
    oeffne(f, {QStringLiteral("Deck")});
    f.findChild<QPushButton*>(QStringLiteral("cmdExportBMP"))->click();
    f.findChild<QComboBox*>(QStringLiteral("ComboDir"))->setEditText(QStringLiteral("Bau"));
    // The folder passes its check; while the user answers the question about its files, it becomes a link
    // out of the export folder.
    QStringList meldungen;
    kp::setMsgBoxAnswerer([&](const kp::MsgBoxCall& c) {
        meldungen << c.prompt;
        if (c.prompt.startsWith(QStringLiteral("Das angegebene Unterverzeichnis existiert schon"))) {
            EXPECT_TRUE(QDir(bau).removeRecursively());
            EXPECT_TRUE(QFile::link(aussen.path(), bau));
            return int(kp::mb::No);
        }
        return int(kp::mb::OK);
    });
    f.findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
    kp::setMsgBoxAnswerer({});
    EXPECT_TRUE(QDir(aussen.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblMeldung"))->text(), QStringLiteral("Export fehlgeschlagen"));
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[1].contains(QStringLiteral("Deckblatt.BMP“ liegt außerhalb des Verzeichnisses")))
        << meldungen[1].toStdString();
}
