// Tests of the project store's class: opening project files with the module rows, the plan record
// lookup, saving a plan's record through the save dialog and the user data file.
#include "Projekt/Projekt.h"
#include "platform/controls/Formular.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "Projekt/frmSpeichern.h"
#include "ProjektFixture.h"

#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kptest;

TEST_F(ProjektTest, FactoryObjectAnswersTheInterface)
{
    // The factory returns an object that answers the project interface but not the error
    // interface.
    auto o = CreateProjekt();
    EXPECT_NE(kp::query<IQuenraProjekt>(o), nullptr);
    EXPECT_EQ(kp::query<IQuenraErrPtnr>(o.get()), nullptr);
}

TEST_F(ProjektTest, TheUserDataFileLiesBesideTheLibrary)
{
    clsQuenraProjekt standard;
    // Without an argument the store uses KORVAL.INI in the program folder.
    EXPECT_EQ(QFileInfo(standard.iniPfad()).fileName(), "KORVAL.INI");
    EXPECT_EQ(QFileInfo(QFileInfo(standard.iniPfad()).absolutePath()).canonicalFilePath(),
              QFileInfo(KP_PROGRAM_DIR).canonicalFilePath());
}

TEST_F(ProjektTest, OpeningAddsMissingModuleRowsAndKeepsExistingOnes)
{
    // Two module rows are removed, and the STRBEL row gets a name of its own and Aktiv 0.
    sql(file, "DELETE FROM Modul WHERE ModulID IN ('KBS', 'SCHUTZ'); "
              "UPDATE Modul SET Bezeichnung = 'Eigener Name', Aktiv = 0 WHERE ModulID = 'STRBEL';");
    open();
    // Opening adds the two missing rows back, so there are five again.
    EXPECT_EQ(count(file, "Modul"), 5);
    EXPECT_EQ(scalar(file, "SELECT Bezeichnung FROM Modul WHERE ModulID = 'KBS'").toString(),
              "Köpergefährdende Berührungsspannungen");
    // An added row is active, stored as -1.
    EXPECT_EQ(scalar(file, "SELECT Aktiv FROM Modul WHERE ModulID = 'SCHUTZ'").toInt(), -1);
    // The changed STRBEL row keeps its own name and its Aktiv value.
    EXPECT_EQ(scalar(file, "SELECT Bezeichnung FROM Modul WHERE ModulID = 'STRBEL'").toString(), "Eigener Name");
    EXPECT_EQ(scalar(file, "SELECT Aktiv FROM Modul WHERE ModulID = 'STRBEL'").toInt(), 0);

    // An open connection is kept as it is: nothing is seeded.
    sql(file, "DELETE FROM Modul WHERE ModulID = 'KBS'");
    EXPECT_TRUE(store.OpenDatabase(dir.file("anders.mdb"), cnn, true, false));
    EXPECT_EQ(count(file, "Modul"), 4);

    // A second opening of the same file adds exactly the missing row.
    kp::ado::ConnectionPtr zweite;
    // A second connection variable forces a new opening of the same file.
    ASSERT_TRUE(store.OpenDatabase(file, zweite, true, false));
    EXPECT_EQ(count(file, "Modul"), 5);
    store.CloseDatabase(zweite);
}

TEST_F(ProjektTest, OpeningFindsTheTemplateBelowTheProgramFolder)
{
    // The template is placed in a Datenbank folder below the path passed to OpenDatabase.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Datenbank"));
    const QString vorlage = dir.file("Datenbank/KorvalPro.mdb");
    sql(vorlage, templateSql());
    // With the folder as path and the third argument false, the store opens the template file in
    // that folder, here read-only.
    ASSERT_TRUE(store.OpenDatabase(dir.path(), cnn, false, true));
    EXPECT_TRUE(cnn->readOnly());
    EXPECT_EQ(QFileInfo(cnn->dataSource()).canonicalFilePath(), QFileInfo(vorlage).canonicalFilePath());

    kp::ado::ConnectionPtr fehlt;
    // A missing project file fails and leaves the connection variable empty.
    EXPECT_FALSE(store.OpenDatabase(dir.file("gibtsnicht.mdb"), fehlt, true, false));
    EXPECT_EQ(fehlt, nullptr);
}

TEST_F(ProjektTest, CloseDatabaseAndCnnVelmoraLeaveNoConnection)
{
    open();
    // Returns null after the project file has been opened.
    EXPECT_EQ(store.cnnVelmora(), nullptr);
    // Closing resets the caller's variable to null.
    store.CloseDatabase(cnn);
    EXPECT_EQ(cnn, nullptr);
    store.CloseDatabase(cnn); // an empty variable is accepted silently
    EXPECT_EQ(cnn, nullptr);
}

TEST_F(ProjektTest, ModulRecordIdFindsTheModulesOwnRecord)
{
    const long long p = addProjekt("SPGFALL", "Halle", "2025-01-02 08:00:00");
    // The plan has SpgFallID 41 and the meter record ZaehlerID 7, both under the same project.
    sql(file, QStringLiteral("INSERT INTO SpgFall (SpgFallID, ProjektID) VALUES (41, %1);"
                             "INSERT INTO Zaehler (ZaehlerID, ProjektID) VALUES (7, %1);")
                  .arg(p));
    open();
    struct Case {
        const char* modul;
        long long projekt;
        int32_t expected;
    };
    const Case cases[] = {
        {"SPGFALL", p, 41}, {"SPGFALL", p + 1, -1}, {"ZAEHLER", p, 7}, {"KBS", p, -1}, {"spgfall", p, -1}, {"", p, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modul);
        EXPECT_EQ(store.ModulRecordId(c.modul, static_cast<int32_t>(c.projekt), cnn), c.expected);
    }
    // A key that is not a module key never touches the database.
    EXPECT_EQ(store.ModulRecordId("spgfall", static_cast<int32_t>(p), nullptr), -1);
    // A valid module key with a null connection raises a RuntimeError.
    EXPECT_THROW(store.ModulRecordId("SPGFALL", static_cast<int32_t>(p), nullptr), kp::RuntimeError);
}

namespace {

// A driver that fills the save dialog and presses OK.
kp::ModalDriver speichernMit(const QString& name, const QString& kommentar, const QString& anwender, bool gewerbe)
{
    // The texts are captured by value, so the driver still holds them after this function has
    // returned.
    return [=](QDialog& d) {
        auto* f = qobject_cast<frmSpeichern*>(&d);
        ASSERT_NE(f, nullptr);
        textFeld(*f, "txtBezeichnung")->setText(name);
        kommentarFeld(*f)->setPlainText(kommentar);
        textFeld(*f, "txtAnwender")->setText(anwender);
        // Index 1 is the building type true, index 0 false.
        anlagenTyp(*f, gewerbe ? 1 : 0)->setChecked(true);
        knopf(*f, "cmdOk")->click();
    };
}

} // namespace

TEST_F(ProjektTest, SpeichernWithoutNumberCreatesOneRecordThroughTheDialog)
{
    // A cover sheet row, whose DatumBearbeitung the save must set to today.
    sql(file, "INSERT INTO Deckblatt (ProjektName, DatumBearbeitung) VALUES ('P', '2020-01-01')");
    open();
    // Texts with quotes go into the row as typed.
    kp::setModalDriver(speichernMit("Halle 'Nord'", "Zeile 1\nZeile 2", "O'Brien", false));
    QString name = "alt";
    bool gewerbe = true;
    // One second earlier, because the stored time has whole seconds only.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    // Number 0 asks for a new record, so the dialog is shown; -1 is the record the dialog takes
    // its prefill from.
    const int32_t id = store.Speichern("SPGFALL", 0, name, cnn, gewerbe, -1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(name, "Halle 'Nord'");
    EXPECT_FALSE(gewerbe);
    EXPECT_EQ(count(file, "Projekt"), 1);
    const QString w = QStringLiteral("ProjektID = %1").arg(id);
    EXPECT_EQ(scalar(file, "SELECT ModulID FROM Projekt WHERE " + w).toString(), "SPGFALL");
    EXPECT_EQ(scalar(file, "SELECT Bezeichnung FROM Projekt WHERE " + w).toString(), "Halle 'Nord'");
    EXPECT_EQ(scalar(file, "SELECT Kommentar FROM Projekt WHERE " + w).toString(), "Zeile 1\nZeile 2");
    EXPECT_EQ(scalar(file, "SELECT Anwender FROM Projekt WHERE " + w).toString(), "O'Brien");
    // The building type false is stored as 0, true as -1.
    EXPECT_EQ(scalar(file, "SELECT Gewerbebau FROM Projekt WHERE " + w).toInt(), 0);
    const QString erstellt = scalar(file, "SELECT Erstellt FROM Projekt WHERE " + w).toString();
    // A new record gets the same creation and last-saved time.
    EXPECT_EQ(scalar(file, "SELECT ZuletztGespeichert FROM Projekt WHERE " + w).toString(), erstellt);
    const QDateTime t = QDateTime::fromString(erstellt, "yyyy-MM-dd HH:mm:ss");
    EXPECT_TRUE(t.isValid()) << erstellt.toStdString();
    EXPECT_GE(t, vorher);
    EXPECT_EQ(scalar(file, "SELECT DatumBearbeitung FROM Deckblatt").toString(),
              QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST_F(ProjektTest, SpeichernWithAnExistingNumberRefreshesTheRowWithoutDialog)
{
    const long long p = addProjekt("SPGFALL", "Halle", "2020-05-06 07:08:09", false, "K", "Anna");
    open();
    // Any dialog shown here fails the test.
    kp::setModalDriver([](QDialog&) { ADD_FAILURE() << "no dialog expected"; });
    QString name;
    bool gewerbe = true;
    // The existing number is returned, and the name is read back from its row.
    EXPECT_EQ(store.Speichern("SPGFALL", static_cast<int32_t>(p), name, cnn, gewerbe, -1), p);
    EXPECT_EQ(name, "Halle");
    EXPECT_TRUE(gewerbe);
    const QString w = QStringLiteral(" FROM Projekt WHERE ProjektID = %1").arg(p);
    // The caller's type true is written into the row as -1.
    EXPECT_EQ(scalar(file, "SELECT Gewerbebau" + w).toInt(), -1);
    EXPECT_NE(scalar(file, "SELECT ZuletztGespeichert" + w).toString(), "2020-05-06 07:08:09");
    // The creation time is the fixture's, while the last-saved time is refreshed.
    EXPECT_EQ(scalar(file, "SELECT Erstellt" + w).toString(), "2025-01-02 08:00:00");
    EXPECT_EQ(scalar(file, "SELECT Kommentar" + w).toString(), "K");
    EXPECT_EQ(scalar(file, "SELECT Anwender" + w).toString(), "Anna");
}

TEST_F(ProjektTest, SpeichernWithADeletedNumberCreatesANewRecord)
{
    open();
    kp::setModalDriver(speichernMit("Neu", "", "", true));
    QString name;
    bool gewerbe = false;
    // Number 99 has no row, so the dialog is shown and a new number is returned.
    const int32_t id = store.Speichern("SPGFALL", 99, name, cnn, gewerbe, -1);
    EXPECT_GT(id, 0);
    EXPECT_NE(id, 99);
    EXPECT_TRUE(gewerbe);
    EXPECT_EQ(count(file, "Projekt"), 1);
}

TEST_F(ProjektTest, CancellingTheSaveDialogKeepsNameAndBuildingType)
{
    const long long vorlage = addProjekt("SPGFALL", "Vorlage", "2020-01-01 00:00:00", false, "Kommentar", "Bert");
    open();
    // Three ways of leaving the dialog: the cancel button, Escape in the comment field and closing
    // the window.
    for (int weg = 0; weg < 3; ++weg) {
        SCOPED_TRACE(weg);
        kp::setModalDriver([weg](QDialog& d) {
            auto* f = qobject_cast<frmSpeichern*>(&d);
            ASSERT_NE(f, nullptr);
            // The prefill comes from the record handed as default.
            EXPECT_EQ(textFeld(*f, "txtBezeichnung")->text(), "Vorlage");
            EXPECT_EQ(textFeld(*f, "txtAnwender")->text(), "Bert");
            EXPECT_TRUE(anlagenTyp(*f, 1)->isChecked());
            // The type is changed before leaving, but the caller's flag must stay unchanged.
            anlagenTyp(*f, 0)->setChecked(true);
            if (weg == 0)
                knopf(*f, "cmdCancel")->click();
            else if (weg == 1)
                QTest::keyClick(kommentarFeld(*f), Qt::Key_Escape);
            else
                f->close(); // the program's own closing goes ahead
        });
        QString name = "unverändert";
        bool gewerbe = true;
        // Each way returns -1 and keeps the name and the type the caller passed in.
        EXPECT_EQ(store.Speichern("SPGFALL", 0, name, cnn, gewerbe, static_cast<int32_t>(vorlage)), -1);
        EXPECT_EQ(name, "unverändert");
        EXPECT_TRUE(gewerbe);
        // Only the template record is in the file.
        EXPECT_EQ(count(file, "Projekt"), 1);
    }
}

TEST_F(ProjektTest, EnterDoesNotPressOkAndLongTextsAreCut)
{
    open();
    frmSpeichern f;
    f.Init("SPGFALL", -1, cnn);
    f.show();
    // Of 51 typed characters the name field keeps 50.
    QTest::keyClicks(textFeld(f, "txtBezeichnung"), QString(51, 'x'));
    EXPECT_EQ(textFeld(f, "txtBezeichnung")->text().size(), 50);
    // Neither Return in the name field nor Enter in the comment field confirms the dialog.
    QTest::keyClick(textFeld(f, "txtBezeichnung"), Qt::Key_Return);
    kommentarFeld(f)->setFocus();
    QTest::keyClick(kommentarFeld(f), Qt::Key_Enter);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(count(file, "Projekt"), 0);
    kommentarFeld(f)->setPlainText(QString(300, 'k'));
    // A longer comment is cut to MaxKommentar characters.
    EXPECT_EQ(kommentarFeld(f)->toPlainText().size(), frmSpeichern::MaxKommentar);
}

TEST_F(ProjektTest, AFailedOkLeavesTheFileAsItWasAndASecondOkAddsOneRow)
{
    // Without a cover sheet table the OK step fails after it has appended and filled the new row.
    sql(file, "DROP TABLE Deckblatt");
    open();
    frmSpeichern f;
    // The global building type starts as true; index 0 is then chosen in the dialog.
    blnAktGewerbebau = true;
    f.Init("SPGFALL", -1, cnn);
    f.show();
    textFeld(f, "txtBezeichnung")->setText("Halle");
    anlagenTyp(f, 0)->setChecked(true);
    {
        kp::MsgBoxRecorder boxes;
        // The failing OK shows one box with an exclamation icon and an OK button.
        knopf(f, "cmdOk")->click();
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].title, "KorvalPro");
        EXPECT_EQ(boxes.calls()[0].style, kp::mb::Exclamation | kp::mb::OKOnly);
    }
    EXPECT_TRUE(f.isVisible());
    // The dialog stays open, has no number, keeps the global type, and the appended row is gone
    // again.
    EXPECT_EQ(f.ProjektID(), -1);
    EXPECT_TRUE(blnAktGewerbebau);
    EXPECT_EQ(count(file, "Projekt"), 0);

    // With a minimal cover sheet table back in place, the same dialog can save.
    sql(file, "CREATE TABLE Deckblatt (DatumBearbeitung TEXT)");
    knopf(f, "cmdOk")->click();
    EXPECT_FALSE(f.isVisible());
    // The second OK closes the dialog, saves one row and sets the global type to false, the type
    // chosen in the dialog.
    EXPECT_GT(f.ProjektID(), 0);
    EXPECT_EQ(count(file, "Projekt"), 1);
    EXPECT_FALSE(blnAktGewerbebau);
}

// A cover-sheet value above the program's length bound (written by another program) is named as such,
// and nothing is written; with a short value the same OK saves.
TEST_F(ProjektTest, ACoverSheetValueBeyondTheBoundIsNamed)
{
    // A blob one byte longer than kWertGrenze, put into a cover sheet field.
    sql(file, QStringLiteral("INSERT INTO Deckblatt (Kunde1) VALUES (zeroblob(%1))").arg(kp::ado::kWertGrenze + 1));
    open();
    frmSpeichern f;
    f.Init("SPGFALL", -1, cnn);
    f.show();
    textFeld(f, "txtBezeichnung")->setText("Halle");
    {
        kp::MsgBoxRecorder boxes;
        knopf(f, "cmdOk")->click();
        ASSERT_EQ(boxes.calls().size(), 1u);
        // The message names the file by its absolute path with native separators.
        EXPECT_EQ(boxes.calls()[0].prompt, QStringLiteral("Ein Wert ist zu groß für die Datei „%1“.")
                                               .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())));
    }
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(count(file, "Projekt"), 0);

    // With a short value the same dialog saves on the next OK.
    sql(file, "UPDATE Deckblatt SET Kunde1 = 'kurz'");
    knopf(f, "cmdOk")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(count(file, "Projekt"), 1);
}

TEST_F(ProjektTest, Init2EditsTheRecordAndKeepsItsCreationTime)
{
    const long long p = addProjekt("SPGFALL", "Halle", "2020-01-01 00:00:00", true, "K", "Anna");
    open();
    frmSpeichern f;
    blnAktGewerbebau = true;
    // Init2 fills the dialog from the existing record: its type and its comment.
    f.Init2("SPGFALL", static_cast<int32_t>(p), cnn);
    EXPECT_TRUE(anlagenTyp(f, 1)->isChecked());
    EXPECT_EQ(kommentarFeld(f)->toPlainText(), "K");
    f.show();
    textFeld(f, "txtBezeichnung")->setText("Halle 2");
    knopf(f, "cmdOk")->click();
    // Confirming keeps the record's number and adds no row.
    EXPECT_EQ(f.ProjektID(), p);
    EXPECT_EQ(count(file, "Projekt"), 1);
    const QString w = QStringLiteral(" FROM Projekt WHERE ProjektID = %1").arg(p);
    EXPECT_EQ(scalar(file, "SELECT Bezeichnung" + w).toString(), "Halle 2");
    // The creation time is kept while the last-saved time changes.
    EXPECT_EQ(scalar(file, "SELECT Erstellt" + w).toString(), "2025-01-02 08:00:00");
    EXPECT_NE(scalar(file, "SELECT ZuletztGespeichert" + w).toString(), "2020-01-01 00:00:00");
}

// --- user data file

TEST_F(ProjektTest, CheckBenutzerDatenTakesTheCallersValuesWhenTheFileLacksThem)
{
    dir.write("KORVAL.INI", "[Benutzer]\r\nFirma=Aus der Datei\r\nName=  Erika  \r\nOrt=\r\nTelefon=0711\r\n");
    // The values are company, name, town, street, phone, fax and email; a value from the caller is
    // used only when the file has none, and is trimmed unless it is blank.
    store.CheckBenutzerDaten(" Firma AG ", " Max ", "  Ulm ", "   ", "", "fax", " mail ");
    EXPECT_EQ(store.BenutzerFirma(), " Firma AG "); // never read from the file
    // The name read from the file is trimmed.
    EXPECT_EQ(store.BenutzerName(), "Erika");
    EXPECT_EQ(store.BenutzerOrt(), "Ulm");          // empty value counts as missing
    EXPECT_EQ(store.BenutzerStrasse(), "   ");       // blanks only are held unchanged
    EXPECT_EQ(store.BenutzerTelefon(), "0711");
    EXPECT_EQ(store.BenutzerFax(), "fax");
    EXPECT_EQ(store.BenutzerEmail(), "mail");
}

TEST_F(ProjektTest, SaveBenutzerDatenWritesTheKeysInOrderAndReplacesThemInPlace)
{
    store.CheckBenutzerDaten("Firma", "Name", "", "", "", "", "");
    // The values are town, street, phone, fax and email; the town is held exactly as given, blanks
    // included.
    EXPECT_TRUE(store.SaveBenutzerDaten(" Ort ", "Str. 1", "1", "2", "a@b"));
    EXPECT_EQ(store.BenutzerOrt(), " Ort ");
    const QString neu = QString::fromUtf8(readAll(dir.file("KORVAL.INI")));
    QStringList keys;
    for (const QString& line : neu.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts))
        if (line.contains('='))
            keys << line.section('=', 0, 0);
    // A new file gets the seven keys in this order.
    EXPECT_EQ(keys, QStringList({"Firma", "Name", "Ort", "Strasse", "Telefon", "Fax", "Email"}));

    // A file whose keys stand in another order, followed by a second section with a key of the
    // same name.
    dir.write("KORVAL.INI", "[Benutzer]\r\nEmail=alt\r\nOrt=alt\r\n[Andere]\r\nOrt=bleibt\r\n");
    EXPECT_TRUE(store.SaveBenutzerDaten("O", "S", "T", "F", "E"));
    const QString alt = QString::fromUtf8(readAll(dir.file("KORVAL.INI")));
    // Existing keys are replaced where they stand, so Email still comes before Ort.
    EXPECT_LT(alt.indexOf("Email=E"), alt.indexOf("Ort=O"));
    // The key of the same name in the other section is not touched.
    EXPECT_TRUE(alt.contains("Ort=bleibt"));

    // The company written is never read back.
    clsQuenraProjekt zweite(dir.file("KORVAL.INI"));
    zweite.CheckBenutzerDaten("Neue Firma", "", "", "", "", "", "");
    EXPECT_EQ(zweite.BenutzerFirma(), "Neue Firma");
    // The name and the town are read back from the file, while the company is the one passed in.
    EXPECT_EQ(zweite.BenutzerName(), "Name");
    EXPECT_EQ(zweite.BenutzerOrt(), "O");
}
