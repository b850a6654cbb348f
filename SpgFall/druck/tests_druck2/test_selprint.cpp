// The page selection window with a recording print binding: preselection and its button, the print
// command's result lines, the bitmap export's folder rules and messages, the Word export through a
// scratch folder, and closing during a run.
#include "SpgFall/druck/DruckAnbindung.h"
#include "SpgFall/druck/frmSelPrint.h"
#include "SpgFall/druck/tests_druck2/Plan.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/MsgBox.h"
#include "shared/modVmGlobal.h"
#include "tests/FakeErrPtnr.h"
#include "tests/TestSupport.h"
#include "tests/BildAblage.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// A print binding that saves a small bitmap for every page routine call in bitmap mode.
struct Bindung : DruckAnbindung, ISeitenDrucker {
    // Holds the mode given to InitDruckziel; seite saves a file only in mode 2, and the print runs
    // pass 1.
    int modus = 0;
    // InitDruckziel returns this as is, and true makes the window report missing graphics support.
    bool initFehler = false;
    bool drucker = true;
    // Set by setExportPfad and joined to the page name with no separator in between, so it has to
    // end in one.
    QString pfad;
    std::vector<WordBild> bilder;
    // Logs each Init and page call in order; the tests compare this log with the sequence they
    // expect.
    QStringList calls;
    // Runs inside each page call before any bitmap is written, so a test can act while a run is in
    // progress.
    std::function<void()> waehrendSeite;

    // Returns 0 for each page. In mode 2 it also writes a 200 by 130 white bitmap named after the
    // page and keeps its path and caption for ExportBilder.
    int seite(const QString& name, const QString& unterschrift)
    {
        calls << name;
        if (waehrendSeite)
            waehrendSeite();
        if (modus == 2) {
            QImage bild(200, 130, QImage::Format_RGB32);
            bild.fill(Qt::white);
            const QString datei = pfad + name + QStringLiteral(".BMP");
            bild.save(datei, "BMP");
            bilder.push_back({QString(), datei, unterschrift});
        }
        return 0;
    }
    bool InitDruckziel(kp::gdi::PictureBox*, kp::gdi::PictureBox*, int m, const Druckprojekt&) override
    {
        modus = m;
        calls << QStringLiteral("Init %1").arg(m);
        return initFehler;
    }
    ISeitenDrucker& SeitenDrucker(clsNetz&) override { return *this; }
    void setExportPfad(const QString& p, const QString&) override { pfad = p; }
    std::vector<WordBild> ExportBilder() const override { return bilder; }
    // The bitmap and Word tests expect bilder to be empty after an export, so the window has to
    // call this once it is done.
    void LeereExportBilder() override { bilder.clear(); }
    bool DruckerVorhanden() const override { return drucker; }
    // The Word export names its document after this, which gives Halle.docx.
    QString PlanName() const override { return QStringLiteral("Halle"); }

    int DruckeDeckblatt() override { return seite(QStringLiteral("Deckblatt"), QStringLiteral("Deckblatt")); }
    int DruckeStueckliste(const QString& t, int) override
    {
        // The text passed in completes the file name; the export test finds "Bild 1_Stuecklisten
        // 1.BMP" for the ticked parts-list page.
        return seite(QStringLiteral("Bild 1_Stuecklisten ") + t, QStringLiteral("Stückliste"));
    }
    // Every branch is reported with the same fixed pair of values.
    void ZweigAnschluss(int32_t, int32_t& s, int32_t& k) override { s = 2, k = 1; }
    void setPrintRun(bool) override {}
    void setPrintModus(int32_t) override {}
    bool PrintNetzTeil(int32_t, int32_t, int32_t, int32_t) override { return true; }
    int DruckeTeilbaum(const QString& n, const QString& t, int) override { return seite(QStringLiteral("Bild 1_Teilbaum") + n, t); }
    void TabellenVorbereiten() override {}
    void TabellenAbschliessen() override {}
    int DruckeTabellen(const QString& t, int) override { return seite(QStringLiteral("NetzTabelle_1_1"), t); }
};

class SelPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window works through these globals, so each test installs its own error partner,
        // program folder and binding before any window exists.
        oErrPtnr = fehler;
        strApplPfad = prog.path();
        // The export and template folders have to exist under the program folder for the bitmap
        // and Word exports to find them.
        QDir().mkpath(prog.file(QStringLiteral("Export")));
        QDir().mkpath(prog.file(QStringLiteral("WordVorl")));
        QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/WordVorl/Korval.dotx"), prog.file(QStringLiteral("WordVorl/Korval.dotx")));
        setDruckAnbindung(b);
        // Branch 2, titled "UV 1" with a consumer at its end, gives the page tree a branch heading
        // and a branch page.
        z = p.zweig(2, QStringLiteral("UV 1"));
        p.verbraucher(z.ende, QStringLiteral("Dose"));
    }
    void TearDown() override
    {
        // Resetting the globals keeps windows in later tests from reaching this test's binding,
        // opener or error partner.
        setDruckAnbindung(nullptr);
        setWordOeffner({});
        oErrPtnr.reset();
    }
    QLabel* meldung(frmSelPrint& f) const { return f.findChild<QLabel*>(QStringLiteral("lblMeldung")); }
    QPushButton* knopf(frmSelPrint& f, const char* n) const { return f.findChild<QPushButton*>(QLatin1String(n)); }
    static void png(QWidget& w, const QString& name) { kptest::BildAblegen(w, name); }

    std::shared_ptr<kptest::FakeErrPtnr> fehler = std::make_shared<kptest::FakeErrPtnr>();
    std::shared_ptr<Bindung> b = std::make_shared<Bindung>();
    kptest::TempDir prog;
    Plan p;
    Plan::Zweig z;
};

} // namespace

TEST_F(SelPrint, PreselectionAndItsButton)
{
    // A branch's page ID is "G" followed by the branch number.
    const QString G = QStringLiteral("G%1").arg(z.zweig);
    {
        frmSelPrint f;
        f.Init(p.netz, {});
        f.setsPageID(G);
        EXPECT_TRUE(f.Geladen());
        EXPECT_EQ(knopf(f, "cmdOpt2")->text(), QStringLiteral("Markierter Zweig"));
        EXPECT_FALSE(knopf(f, "cmdOpt2")->isHidden());
        int getickt = 0;
        for (const SeitenKnoten& s : f.Seiten())
            getickt += s.blnChecked;
        // The branch ID ticks exactly one page, and that page is index 4.
        EXPECT_EQ(getickt, 1);
        EXPECT_TRUE(f.Seiten()[4].blnChecked);
        auto* tree = f.findChild<QTreeWidget*>(QStringLiteral("TreePrint"));
        // There are four top-level entries, and the last one is the branch heading.
        ASSERT_EQ(tree->topLevelItemCount(), 4);
        EXPECT_EQ(tree->topLevelItem(3)->text(0), QStringLiteral("UV 1"));
        EXPECT_TRUE(tree->topLevelItem(3)->icon(0).isNull()); // headings carry no tick
        f.show();
        png(f, QStringLiteral("frmSelPrint"));
        f.hide();
    }
    {
        // The parts-list window: its page first, then the branch key is only stored.
        frmSelPrint f;
        f.Init(p.netz, {});
        // A parts-list ID ticks page 2 and leaves the branch button hidden.
        f.setsPageID(QStringLiteral("Stk1"));
        EXPECT_TRUE(knopf(f, "cmdOpt2")->isHidden());
        // Coming second, the branch ID only shows the button; the tick stays on page 2 until the
        // button moves it.
        f.setsPageID(G);
        EXPECT_FALSE(knopf(f, "cmdOpt2")->isHidden());
        EXPECT_TRUE(f.Seiten()[2].blnChecked);
        EXPECT_FALSE(f.Seiten()[4].blnChecked);
        knopf(f, "cmdOpt2")->click();
        EXPECT_FALSE(f.Seiten()[2].blnChecked);
        EXPECT_TRUE(f.Seiten()[4].blnChecked);
        f.setsPageID(QString());
        EXPECT_TRUE(knopf(f, "cmdOpt2")->isHidden());
    }
}

TEST_F(SelPrint, PrintCommandResultLines)
{
    frmSelPrint f;
    f.Init(p.netz, {});
    f.Laden();
    EXPECT_TRUE(knopf(f, "cmdPrint")->isEnabled());
    // With nothing ticked, the print still initialises the target and reports zero pages.
    knopf(f, "cmdPrint")->click();
    EXPECT_EQ(meldung(f)->text(), QStringLiteral("0 Seiten gedruckt"));
    f.KlickeSeite(0);
    knopf(f, "cmdPrint")->click();
    EXPECT_EQ(meldung(f)->text(), QStringLiteral("Drucken erfolgreich"));
    // Both runs initialise in mode 1, but only the second, with page 0 ticked, prints the cover
    // page.
    EXPECT_EQ(b->calls, (QStringList{"Init 1", "Init 1", "Deckblatt"}));
    b->initFehler = true;
    kp::MsgBoxRecorder mb;
    // A failed initialisation shows exactly one error box and leaves the back button usable.
    knopf(f, "cmdPrint")->click();
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt,
              QStringLiteral("Der Drucker hat nicht die notwendige Grafikunterstützung.\r\nWählen Sie einen anderen Drucker."));
    EXPECT_EQ(mb.calls()[0].title, QStringLiteral("Fehler"));
    EXPECT_TRUE(knopf(f, "cmdBack")->isEnabled());
    // Without a printer the button starts disabled.
    b->drucker = false;
    frmSelPrint g;
    g.Init(p.netz, {});
    // DruckerVorhanden is read while loading, so it has to be false before Laden runs.
    g.Laden();
    EXPECT_FALSE(knopf(g, "cmdPrint")->isEnabled());
}

TEST_F(SelPrint, BitmapExportFolderRulesAndMessages)
{
    frmSelPrint f;
    f.Init(p.netz, {});
    f.Laden();
    QDir().mkpath(prog.file(QStringLiteral("Export/Alt")));
    const QString alt = prog.file(QStringLiteral("Export/Alt/"));
    kptest::TempDir dummy;
    // Two of these names are page bitmaps and two are not, so the later delete is checked on both
    // kinds.
    for (const char* n : {"Deckblatt.BMP", "NetzTabelle_3_1.BMP", "Urlaub.BMP", "Notizen.txt"})
        QFile(alt + QLatin1String(n)).open(QIODevice::WriteOnly);
    auto* combo = f.findChild<QComboBox*>(QStringLiteral("ComboDir"));
    knopf(f, "cmdExportBMP")->click();
    // Back stays disabled while the folder choice is open.
    EXPECT_FALSE(knopf(f, "cmdBack")->isEnabled());
    // The combo offers the existing subfolders of the export folder and preselects nothing.
    ASSERT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Alt"));
    EXPECT_TRUE(combo->currentText().isEmpty());
    f.show();
    png(f, QStringLiteral("frmSelPrint_bmp"));
    kp::MsgBoxRecorder mb;
    // An empty name, an upward escape and ".." each get the same error, before any folder is made
    // or the binding is called.
    for (const char* name : {"", "../x", ".."}) {
        combo->setEditText(QLatin1String(name));
        knopf(f, "pbOK")->click();
        EXPECT_EQ(mb.calls().back().prompt, QStringLiteral("Der angegebene Verzeichnisname ist ungültig.")) << name;
        EXPECT_EQ(mb.calls().back().title, QStringLiteral("Fehler"));
    }
    EXPECT_FALSE(QFile::exists(prog.file(QStringLiteral("x"))));
    EXPECT_TRUE(b->calls.isEmpty());
    // A link that leads out of the export folder: refused before anything is deleted or written.
    {
        kptest::TempDir aussen;
        aussen.write(QStringLiteral("Deckblatt.BMP"), "fremd");
        ASSERT_TRUE(QFile::link(aussen.path(), prog.file(QStringLiteral("Export/raus"))));
        mb.clear();
        // A queued Yes would answer an overwrite question. Since only one box appears, the link is
        // refused before that question is asked.
        mb.queue(kp::mb::Yes);
        combo->setEditText(QStringLiteral("raus"));
        knopf(f, "pbOK")->click();
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("„%1“ liegt außerhalb des Verzeichnisses „%2“: es wurde nichts "
                                                        "geschrieben.")
                                            .arg(prog.file(QStringLiteral("Export/raus")), prog.file(QStringLiteral("Export"))));
        EXPECT_EQ(kptest::readAll(aussen.file(QStringLiteral("Deckblatt.BMP"))), QByteArray("fremd"));
        EXPECT_EQ(QDir(aussen.path()).entryList(QDir::Files), QStringList{"Deckblatt.BMP"});
        EXPECT_TRUE(b->calls.isEmpty());
        // The link is removed so later steps neither list nor use it.
        QFile::remove(prog.file(QStringLiteral("Export/raus")));
    }
    // An existing folder: Cancel stops, Yes deletes our page bitmaps only.
    combo->setEditText(QStringLiteral("Alt"));
    mb.clear();
    mb.queue(kp::mb::Cancel);
    knopf(f, "pbOK")->click();
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt,
              QStringLiteral("Das angegebene Unterverzeichnis existiert schon.\r\nSollen die vorhandenen Dateien gelöscht werden?"));
    EXPECT_EQ(mb.calls()[0].style, kp::mb::YesNoCancel | kp::mb::Question);
    EXPECT_EQ(mb.calls()[0].title, QStringLiteral("Warnung"));
    // Cancel leaves all four files in place.
    EXPECT_EQ(QDir(alt).entryList(QDir::Files).size(), 4);
    mb.queue(kp::mb::Yes);
    knopf(f, "pbOK")->click();
    // Yes deletes only the page bitmaps, and with no page ticked nothing new is written.
    EXPECT_EQ(QDir(alt).entryList(QDir::Files, QDir::Name), (QStringList{"Notizen.txt", "Urlaub.BMP"}));
    EXPECT_EQ(meldung(f)->text(), QStringLiteral("0 Seiten exportiert"));
    EXPECT_TRUE(knopf(f, "cmdBack")->isEnabled());
    // A new folder with two pages.
    f.KlickeSeite(0);
    // Page 0 is the cover and page 2 the parts list, which gives the two files checked below.
    f.KlickeSeite(2);
    knopf(f, "cmdExportBMP")->click();
    combo->setEditText(QStringLiteral("Neu"));
    knopf(f, "pbOK")->click();
    EXPECT_EQ(meldung(f)->text(), QStringLiteral("Export erfolgreich"));
    EXPECT_EQ(QDir(prog.file(QStringLiteral("Export/Neu"))).entryList(QDir::Files, QDir::Name),
              (QStringList{"Bild 1_Stuecklisten 1.BMP", "Deckblatt.BMP"}));
    EXPECT_TRUE(b->bilder.empty());
    f.hide();
}

TEST_F(SelPrint, WordExportThroughAScratchFolder)
{
    frmSelPrint f;
    f.Init(p.netz, {});
    f.Laden();
    // Cancelled template choice: silent.
    kp::DateiDialogRecorder dd;
    // With nothing queued, the recorder cancels the template choice and no run starts.
    knopf(f, "cmdExportWord")->click();
    EXPECT_TRUE(b->calls.isEmpty());
    dd.queue(prog.file(QStringLiteral("WordVorl/Korval.dotx")));
    QStringList geoeffnet;
    // The opener stands in for opening the finished document and reports success.
    setWordOeffner([&](const QString& d) {
        geoeffnet << d;
        return true;
    });
    f.KlickeSeite(0);
    f.KlickeSeite(2);
    knopf(f, "cmdExportWord")->click();
    // The first recorded dialog is the cancelled one, so the second holds this export's choice.
    ASSERT_EQ(dd.calls().size(), 2u);
    EXPECT_FALSE(dd.calls()[1].blnSpeichern);
    EXPECT_EQ(dd.calls()[1].strTitel, QStringLiteral("Wahl der Dokumentvorlage"));
    EXPECT_EQ(dd.calls()[1].strFilter, QStringLiteral("Word-Vorlage (*.dotx *.docx)|*.dotx;*.docx"));
    EXPECT_EQ(dd.calls()[1].strDateiname, QStringLiteral("Korval.dotx"));
    EXPECT_EQ(QFileInfo(dd.calls()[1].strStartordner).fileName(), QStringLiteral("WordVorl"));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(QFileInfo(geoeffnet[0]).fileName(), QStringLiteral("Halle.docx"));
    EXPECT_EQ(meldung(f)->text(), QStringLiteral("Dokument gespeichert: ") + geoeffnet[0]);
    // The line stands inside the window, below the buttons.
    EXPECT_TRUE(f.rect().contains(meldung(f)->geometry())) << meldung(f)->geometry().bottom() << " " << f.height();
    // The bitmaps went to a scratch folder that is gone; nothing beside the template.
    EXPECT_FALSE(b->pfad.isEmpty());
    // The scratch folder the binding wrote into must be removed once the document is built.
    EXPECT_FALSE(QDir(b->pfad).exists());
    EXPECT_EQ(QDir(prog.file(QStringLiteral("WordVorl"))).entryList(QDir::Files), QStringList{"Korval.dotx"});
    EXPECT_TRUE(b->bilder.empty());
}

// A document nothing opens, saved under a long program folder: the whole message stands in the window.
TEST_F(SelPrint, TheWordExportsMessageIsReadableWhole)
{
    const QString tief =
        prog.file(QStringLiteral("Planungsbüro Müller und Partner/Projekte 2024/Elektroplanung/KorvalPro"));
    QDir().mkpath(tief + QStringLiteral("/Export"));
    QDir().mkpath(tief + QStringLiteral("/WordVorl"));
    QFile::copy(prog.file(QStringLiteral("WordVorl/Korval.dotx")), tief + QStringLiteral("/WordVorl/Korval.dotx"));
    // This is set before the window exists, so the export and template folders resolve under the
    // deep path.
    strApplPfad = tief;
    frmSelPrint f;
    f.Init(p.netz, {});
    f.Laden();
    // The window is laid out without appearing on screen, so its geometry and the label's
    // height-for-width are real values.
    f.setAttribute(Qt::WA_DontShowOnScreen);
    f.show();
    kp::DateiDialogRecorder dd;
    dd.queue(tief + QStringLiteral("/WordVorl/Korval.dotx"));
    // An opener that fails makes the window append the bracketed note to the message.
    setWordOeffner([](const QString&) { return false; });
    f.KlickeSeite(0);
    knopf(f, "cmdExportWord")->click();
    const QString text = QStringLiteral("Dokument gespeichert: ") + tief + QStringLiteral("/Export/Halle.docx")
                         + QStringLiteral(" (kann nicht geöffnet werden)");
    QLabel* l = meldung(f);
    ASSERT_EQ(l->text(), text);
    // Wider than the window in one line; wrapped, it fits the label's height, and the label the window.
    EXPECT_GT(l->fontMetrics().horizontalAdvance(text), f.width());
    EXPECT_TRUE(l->wordWrap());
    // heightForWidth gives the wrapped text's height at the label's current width, and that must
    // not exceed the label's own height.
    EXPECT_LE(l->heightForWidth(l->width()), l->height());
    EXPECT_TRUE(f.rect().contains(l->geometry()));
    png(f, QStringLiteral("frmSelPrint_word_meldung"));
    f.hide();
}

TEST_F(SelPrint, ClosingDuringARunOnlySetsTheAbortFlag)
{
    frmSelPrint f;
    f.Init(p.netz, {});
    f.Laden();
    f.KlickeSeite(0);
    f.KlickeSeite(1);
    bool gehalten = false;
    f.show();
    b->waehrendSeite = [&] {
        // Two log entries, Init and the cover, mean the hook is firing inside the first page of
        // the run.
        if (b->calls.size() == 2) {
            // A close during a run is refused, and the window still holds the model at that point.
            EXPECT_FALSE(f.close());
            gehalten = f.HaeltNetz();
        }
    };
    knopf(f, "cmdPrint")->click();
    EXPECT_TRUE(gehalten);
    // The refused close leaves the abort flag set, yet this print still completes both pages and
    // reports success.
    EXPECT_TRUE(f.ExportAbbruch());
    EXPECT_EQ(meldung(f)->text(), QStringLiteral("Drucken erfolgreich"));
    EXPECT_EQ(b->calls.size(), 3); // Init, both pages
    // Idle: the close releases the model and restores the current directory.
    const QString vorher = QDir::currentPath();
    // The close has to undo this change and restore the directory that was current before.
    QDir::setCurrent(prog.path());
    b->waehrendSeite = {};
    f.show();
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.HaeltNetz());
    EXPECT_EQ(QDir::currentPath(), vorher);
}

TEST_F(SelPrint, PrinterChoiceShowsThePrintDialogOnTheProgramsPrinter)
{
    // Overrides Drucker so the test knows exactly which printer object the dialog should receive.
    struct MitDrucker : Bindung {
        QPrinter drucker;
        QPrinter* Drucker() override { return &drucker; }
    };
    auto m = std::make_shared<MitDrucker>();
    setDruckAnbindung(m);
    frmSelPrint f;
    f.Init(p.netz, {});
    f.Laden();
    QPrinter* gezeigt = nullptr;
    // The callback receives the dialog the click opens, records its printer and rejects it so the
    // click returns.
    kp::ModalTreiber t([&](QDialog& d) {
        auto* pd = dynamic_cast<QPrintDialog*>(&d);
        ASSERT_NE(pd, nullptr);
        gezeigt = pd->printer();
        d.reject();
    });
    knopf(f, "Command1")->click();
    // The dialog works on the binding's own printer object, not on a copy of it.
    EXPECT_EQ(gezeigt, &m->drucker);
}
