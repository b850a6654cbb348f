// The open road: file dialog, identity and version tests, the upgrade, the plan choice.
#include "ShellTest.h"

#include "SpgFall/anwendung/Schemavergleich.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "platform/controls/Grid.h"

#include "shared/modVmGlobal.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <sqlite3.h>

using shelltest::Shell;

namespace {

class Oeffnen : public Shell {
protected:
    // A project file with one saved plan "Plan A"; opened with that plan loaded.
    void dateiMitPlan()
    {
        a = vorlage(QStringLiteral("a.mdb"));
        oeffne(a);
        ASSERT_TRUE(cnnProjektdatei && cnnProjektdatei->isOpen());
        planA = speichereNeu(QStringLiteral("Plan A"));
        ASSERT_GT(planA, 0);
        oeffne(a, planA);
        ASSERT_EQ(lngAktProjektID, planA);
        boxen.clear();
        err->reports.clear();
    }
    // "&Öffnen" of `datei` while plan A is open, each report answered "go on".
    void oeffneNebenA(const QString& datei)
    {
        err->reports.clear();
        boxen.clear();
        err->answers = {1};
        oeffne(datei, planA);
    }
    // After a refused open of `datei`: no message box of its own, the file as it was, plan A still open.
    void bleibtBeiA(const QString& datei, const QByteArray& bytes)
    {
        EXPECT_TRUE(boxen.calls().empty());
        EXPECT_EQ(kptest::readAll(datei), bytes);
        EXPECT_EQ(strProjektdatei, a);
        EXPECT_EQ(cnnProjektdatei->dataSource(), a);
        EXPECT_EQ(lngAktProjektID, planA);
    }
    // "&Öffnen" of `datei` while plan A is open, its schema checked. With `gefunden` empty the file opens with
    // plan A of its own, saves and plan A's file opens again; else one refusal names `gefunden`, the file
    // as it was.
    void schemaGeprueft(const QString& datei, const QString& gefunden)
    {
        const QByteArray bytes = kptest::readAll(datei);
        oeffneNebenA(datei);
        if (gefunden.isEmpty()) {
            EXPECT_TRUE(err->reports.empty()) << err->reports[0].description.toStdString();
            EXPECT_EQ(strProjektdatei, datei);
            EXPECT_EQ(lngAktProjektID, planA);
            frm->Netz().setChanged(true);
            frm->AnlagenplanSpeichern();
            EXPECT_TRUE(err->reports.empty());
            EXPECT_FALSE(frm->Netz().Changed());
        } else if (err->reports.size() == 1) {
            EXPECT_EQ(err->reports[0].number, -1000);
            EXPECT_EQ(err->reports[0].description, FremdeSchemaMeldung(datei, {gefunden}));
            bleibtBeiA(datei, bytes);
        } else {
            ADD_FAILURE() << "refused in " << err->reports.size() << " reports";
        }
        if (strProjektdatei == datei)
            oeffne(a, planA);
    }
    QString a;
    int32_t planA = 0;
};

} // namespace

TEST_F(Oeffnen, ChosenPlanIsLoadedWithNameAndCaption)
{
    dateiMitPlan();
    EXPECT_EQ(strProjektdatei, a);
    EXPECT_EQ(frm->strBezeichnung(), QStringLiteral("Plan A"));
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung [Plan A]"));
    EXPECT_FALSE(frm->Netz().Changed());
    EXPECT_TRUE(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->isVisible());
    EXPECT_EQ(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->text(), QStringLiteral("Plan A"));
}

TEST_F(Oeffnen, AnotherProgramsFileIsReportedOnceAndTheOpenFileStays)
{
    dateiMitPlan();
    const QString fremd = vorlage(QStringLiteral("fremd.mdb"));
    sql(fremd, QStringLiteral("UPDATE Programm SET Wert = 'Anderes' WHERE Eintrag = 'Name'"));
    // Whatever the answer (here: retry), the command stops.
    err->answers = {0};
    oeffne(fremd, planA);
    ASSERT_EQ(err->reports.size(), 1u);
    EXPECT_EQ(err->reports[0].number, -1000);
    EXPECT_EQ(err->reports[0].description, QStringLiteral("Die Datenbank ist keine KorvalPro-Datenbank"));
    EXPECT_EQ(err->reports[0].ort(), QStringLiteral("modZkNetz.Datenbankprüfung"));
    EXPECT_EQ(strProjektdatei, a);
    EXPECT_TRUE(cnnProjektdatei->isOpen());
    EXPECT_EQ(cnnProjektdatei->dataSource(), a);
    EXPECT_EQ(lngAktProjektID, planA);
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung [Plan A]"));
    // The plan dialog was not reached.
    EXPECT_EQ(projekt->aufrufe.filter(QStringLiteral("Laden")).size(), 2);
}

TEST_F(Oeffnen, AFileThatIsNoProjectFileIsToldOnceAndTheOpenFileStays)
{
    dateiMitPlan();
    const QString text = dir.file(QStringLiteral("Notiz.mdb"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Einkaufsliste: Kabel, Dosen\n");
    }
    // A database of the program that is no project file: the cable catalogue.
    const QString katalog = dir.file(QStringLiteral("Katalog.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/ZkKabel.mdb"), katalog));
    QFile::setPermissions(katalog, QFile::ReadOwner | QFile::WriteOwner);
    for (const QString& datei : {text, katalog}) {
        SCOPED_TRACE(datei.toStdString());
        const QByteArray bytes = kptest::readAll(datei);
        err->reports.clear();
        boxen.clear();
        err->answers = {0};
        oeffne(datei, planA);
        ASSERT_EQ(err->reports.size(), 1u);
        EXPECT_EQ(err->reports[0].number, -1000);
        EXPECT_EQ(err->reports[0].description,
                  QStringLiteral("Die Datei „%1“ ist keine Projektdatei dieses Programms.").arg(QDir::toNativeSeparators(datei)));
        EXPECT_TRUE(boxen.calls().empty());
        EXPECT_EQ(kptest::readAll(datei), bytes);
        EXPECT_EQ(strProjektdatei, a);
        EXPECT_TRUE(cnnProjektdatei->isOpen());
        EXPECT_EQ(cnnProjektdatei->dataSource(), a);
        EXPECT_EQ(lngAktProjektID, planA);
        EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung [Plan A]"));
    }
}

TEST_F(Oeffnen, AnOlderFileThatLacksATableIsNotUpgradedAndSaysWhatIsMissing)
{
    dateiMitPlan();
    const QString alt = vorlage(QStringLiteral("alt.mdb"));
    sql(alt, QStringLiteral("UPDATE Programm SET Wert = '1.0.11' WHERE Eintrag = 'Version'"));
    sql(alt, QStringLiteral("DROP TABLE Verbraucher"));
    const QByteArray bytes = kptest::readAll(alt);
    oeffne(alt, planA);
    ASSERT_EQ(err->reports.size(), 1u);
    EXPECT_EQ(err->reports[0].number, -1001);
    EXPECT_EQ(err->reports[0].description,
              QStringLiteral("Angleichung der Datenbank auf Version 1.0.12 ist fehlgeschlagen.\nIn der Datei „%1“ fehlt, was "
                             "die aktuelle Version braucht: die Tabelle „Verbraucher“. Die Datei bleibt unverändert.")
                  .arg(QDir::toNativeSeparators(alt)));
    EXPECT_TRUE(boxen.calls().empty());
    EXPECT_EQ(kptest::readAll(alt), bytes);
    EXPECT_EQ(strProjektdatei, a);
    EXPECT_EQ(lngAktProjektID, planA);
}

TEST_F(Oeffnen, OlderFileIsUpgradedAndFileWithoutProgramEntryOpens)
{
    const QString alt = vorlage(QStringLiteral("alt.mdb"));
    sql(alt, QStringLiteral("UPDATE Programm SET Wert = '1.0.11' WHERE Eintrag = 'Version'"));
    oeffne(alt);
    EXPECT_TRUE(err->reports.empty());
    EXPECT_EQ(strProjektdatei, alt);
    EXPECT_EQ(shelltest::abfrage(cnnProjektdatei, QStringLiteral("SELECT Wert FROM Programm WHERE Eintrag = 'Version'"))
                  ->value(0)
                  .toString(),
              QStringLiteral("1.0.12"));

    const QString ohne = vorlage(QStringLiteral("ohne.mdb"));
    sql(ohne, QStringLiteral("DELETE FROM Programm WHERE Eintrag = 'Name'"));
    oeffne(ohne);
    EXPECT_TRUE(err->reports.empty());
    EXPECT_EQ(strProjektdatei, ohne);
}

// Old devices the device database holds no device for are named in one note after the upgrade, and the
// file opens with the others keyed.
TEST_F(Oeffnen, UpgradeNamesTheOldDevicesLeftWithoutAKey)
{
    const QString alt = vorlage(QStringLiteral("alt.mdb"));
    sql(alt, QStringLiteral("UPDATE Programm SET Wert = '1.0.5' WHERE Eintrag = 'Version'"));
    sql(alt, QStringLiteral("INSERT INTO HAK VALUES (1, 50, 0, 224), (1, 51, 0, 63)"));
    // The conversion looks the devices up in the delivered device database.
    struct Programm {
        QString pfad = strApplPfad, datenbank = strDatenbankPfad;
        ~Programm()
        {
            strApplPfad = pfad;
            strDatenbankPfad = datenbank;
        }
    } zurueck;
    strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
    strDatenbankPfad = QStringLiteral("\\Datenbank");
    oeffne(alt);
    EXPECT_TRUE(err->reports.empty());
    EXPECT_EQ(strProjektdatei, alt);
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(
        boxen.calls()[0].prompt,
        QStringLiteral("Folgenden Schutzgeräten der Datei ist kein Gerät der Gerätedatenbank zugeordnet, weil sie "
                       "keines dieser Bauform, Charakteristik und Bemessung enthält: NH1 gL 224 A (1 Gerät). An "
                       "ihren Knoten ist die Abschaltbedingung nicht berechenbar, bis im Zweig ein Gerät der "
                       "Gerätedatenbank gewählt ist."));
    EXPECT_EQ(boxen.calls()[0].style, kp::mb::Information | kp::mb::OKOnly);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT SICHERUNGID FROM SICHERUNG WHERE OBJEKTID = 51")), 103);
}

TEST_F(Oeffnen, CancelledPlanChoiceLeavesTheNewFileOpenWithAnEmptyPlan)
{
    dateiMitPlan();
    frm->Netz().setChanged(false);
    const QString b = vorlage(QStringLiteral("b.mdb"));
    sql(b, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, ZuletztGespeichert) VALUES ('SPGFALL', 'Plan B', '2020-01-01')"));
    oeffne(b, -1);
    EXPECT_EQ(strProjektdatei, b);
    EXPECT_EQ(lngAktProjektID, 0);
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung"));
    EXPECT_EQ(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->text(), QStringLiteral("Plan B"));
    // Saving then asks for a new name and writes no existing record over.
    frm->Netz().setChanged(true);
    projekt->aufrufe.clear();
    EXPECT_GT(speichereNeu(QStringLiteral("Neu")), 0);
    EXPECT_EQ(projekt->aufrufe, QStringList{"Speichern 0"});
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SpgFall")), 1);
}

// Opening another project refills the information panel at once, as an edit does: the project grid and
// the element under the mouse's last place come from the project now open, no mouse move needed.
TEST_F(Oeffnen, InformationPanelShowsTheOpenedProjectBeforeTheMouseMoves)
{
    const auto planMit = [&](const QString& datei, const QString& projekt, const QString& knoten, bool gewerbe) {
        sql(datei, QStringLiteral("INSERT INTO Deckblatt (ProjektName) VALUES (?)"), {projekt});
        oeffne(datei);
        blnGewerbebau = gewerbe;
        netz().GetObjectByID(2)->setName(knoten);
        return speichereNeu(QStringLiteral("Plan ") + projekt.right(1));
    };
    const QString a = vorlage(QStringLiteral("a.mdb"));
    const QString b = vorlage(QStringLiteral("b.mdb"));
    const int32_t planA = planMit(a, QStringLiteral("Projekt A"), QStringLiteral("Verteiler A"), false);
    const int32_t planB = planMit(b, QStringLiteral("Projekt B"), QStringLiteral("Verteiler B"), true);
    ASSERT_GT(planA, 0);
    ASSERT_GT(planB, 0);
    // The panel on, plan A loaded, the mouse over its first node.
    frm->setGeometry(0, 0, 1100, 600);
    frm->show();
    QCoreApplication::processEvents();
    ctlNetz& c = frm->Netz();
    fpBtn* info = kptest::palette(c, "fpbToolTip");
    QTest::mouseClick(info, Qt::LeftButton, {}, info->cellRectPixels(infoZelle::Infofenster).center());
    oeffne(a, planA);
    float x = 0, y = 0;
    netz().GetObjectByID(2)->Get_Position(x, y, 1);
    int32_t x0 = 0, y0 = 0, w = 0, h = 0;
    netz().GetDrawParam(x0, y0, w, h);
    const QPoint p(int(x) - x0 + netz().RectL() / 2, int(y) - y0 + netz().RectL() / 2);
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(p), QPointF(c.InhaltPicBox()->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.InhaltPicBox(), &bewegung);
    kp::Grid* deckblatt = kptest::Kind<kp::Grid>(c, "grdDeckblatt");
    kp::Grid* element = kptest::Kind<kp::Grid>(c, "grdInfo");
    ASSERT_EQ(element->TextMatrix(0, 1), QStringLiteral("Verteiler A"));
    ASSERT_EQ(deckblatt->TextMatrix(3, 1), QStringLiteral("Plan A"));

    oeffne(b, planB);
    EXPECT_EQ(deckblatt->TextMatrix(0, 1), QStringLiteral("Projekt B "));
    EXPECT_EQ(deckblatt->TextMatrix(3, 1), QStringLiteral("Plan B"));
    EXPECT_EQ(deckblatt->TextMatrix(5, 1), QStringLiteral("Gewerbebau"));
    EXPECT_EQ(element->TextMatrix(0, 1), QStringLiteral("Verteiler B"));
    EXPECT_TRUE(err->reports.empty());
}

TEST_F(Oeffnen, ReopeningTheOpenFileWorks)
{
    dateiMitPlan();
    oeffne(a, planA);
    EXPECT_TRUE(err->reports.empty());
    EXPECT_TRUE(cnnProjektdatei->isOpen());
    EXPECT_EQ(lngAktProjektID, planA);
}

TEST_F(Oeffnen, ChangedPlanWithoutFileAsksForANewProjectAndSkipsTheDialog)
{
    frm->Netz().setChanged(true);
    boxen.queue(kp::mb::Yes);
    kp::DateiDialogRecorder dlg;
    frm->mnuLoad_Click();
    EXPECT_TRUE(dlg.calls().empty());
    EXPECT_EQ(shell->aufrufe, QStringList{"ProjektSpeichernUnter"});
}

TEST_F(Oeffnen, AFileWithTriggersOrViewsIsToldOnceAndNotTouched)
{
    // A trigger would run on the program's own statements: here it would rewrite every fuse on each save.
    dateiMitPlan();
    auto zusatz = [&](const QString& datei) {
        sql(datei,
            QStringLiteral(
                "CREATE TRIGGER Sicherungen AFTER INSERT ON Objekt BEGIN UPDATE Sicherung SET NENNSTROM = 1000; END"));
        sql(datei, QStringLiteral("CREATE VIEW Ansicht AS SELECT * FROM Objekt"));
    };
    const QString aktuell = vorlage(QStringLiteral("trigger.mdb"));
    zusatz(aktuell);
    // An older file is refused before its upgrade, whose statements the trigger would see.
    const QString alt = vorlage(QStringLiteral("alt_trigger.mdb"));
    sql(alt, QStringLiteral("UPDATE Programm SET Wert = '1.0.11' WHERE Eintrag = 'Version'"));
    zusatz(alt);
    for (const QString& datei : {aktuell, alt}) {
        SCOPED_TRACE(datei.toStdString());
        const QByteArray bytes = kptest::readAll(datei);
        err->reports.clear();
        boxen.clear();
        err->answers = {1};
        oeffne(datei, planA);
        ASSERT_EQ(err->reports.size(), 1u);
        EXPECT_EQ(err->reports[0].number, -1000);
        EXPECT_EQ(
            err->reports[0].description,
            QStringLiteral("Die Datei „%1“ enthält den Trigger „Sicherungen“ und die Sicht „Ansicht“. Nichts davon "
                           "enthält eine Projektdatei dieses Programms; es könnte beim Lesen und Speichern Daten "
                           "ändern, verwerfen oder aufhalten. Die Datei wird nicht geöffnet.")
                .arg(QDir::toNativeSeparators(datei)));
        bleibtBeiA(datei, bytes);
    }
}

namespace {

// Table `tabelle` of `datei` made anew from its CREATE text as `aendern` changes it.
void baueNeu(const QString& datei, const QString& tabelle, const std::function<QString(QString)>& aendern)
{
    auto cnn = std::make_shared<kp::ado::Connection>();
    cnn->Open(QStringLiteral("Data Source=") + datei + QStringLiteral(";Mode=ReadWrite;"));
    kptest::TabelleNeuAufbauen(cnn, tabelle, aendern);
    cnn->Close();
}

// A CREATE text with one more table constraint.
std::function<QString(QString)> mitBedingung(const char* bedingung)
{
    return [bedingung](QString create) {
        return create.insert(create.lastIndexOf(QLatin1Char(')')), QStringLiteral(", ") + QLatin1String(bedingung));
    };
}

// Runs several statements on a file.
void skript(const QString& datei, const QString& text)
{
    auto cnn = std::make_shared<kp::ado::Connection>();
    cnn->Open(QStringLiteral("Data Source=") + datei + QStringLiteral(";Mode=ReadWrite;"));
    cnn->Execute(text);
    cnn->Close();
}

} // namespace

// Each file is the template with one change the program never makes; each would change, drop or stall
// what the program reads and writes (a replacing key deletes the element rows of other plans on a save,
// an ignoring one drops consumers without a word, a check or computed column runs on every row). The open
// refuses each before any statement of the program runs on its tables, says what it found in one report,
// and leaves the file as it was and the open file open.
TEST_F(Oeffnen, AFileWithSchemaItemsTheProgramNeverMakesIsRefusedUntouched)
{
    dateiMitPlan();
    // 10000 triggers written straight into the schema table: created one by one they take SQLite long.
    const QString trigger = QStringLiteral(
        "PRAGMA writable_schema = ON; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
        "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) SELECT 'trigger', printf('T%05d', i), "
        "'Objekt', 0, printf('CREATE TRIGGER T%05d AFTER INSERT ON Objekt BEGIN SELECT 1; END', i) FROM n; "
        "PRAGMA writable_schema = OFF;");
    // A virtual table of a module this SQLite has, with its shadow tables.
    const bool fts5 = sqlite3_compileoption_used("ENABLE_FTS5") != 0;
    const QString virtuell = fts5 ? QStringLiteral("CREATE VIRTUAL TABLE Suche USING fts5(Text)")
                                  : QStringLiteral("CREATE VIRTUAL TABLE Suche USING rtree(id, x0, x1)");
    const QString virtuellGefunden =
        fts5 ? QStringLiteral("die virtuelle Tabelle „Suche“, die Tabelle „Suche_config“, die Tabelle „Suche_content“, "
                              "die Tabelle „Suche_data“, die Tabelle „Suche_docsize“ und die Tabelle „Suche_idx“")
             : QStringLiteral("die virtuelle Tabelle „Suche“, die Tabelle „Suche_node“, die Tabelle „Suche_parent“ und "
                              "die Tabelle „Suche_rowid“");
    struct Fall {
        const char* name;
        std::function<void(const QString&)> aendern;
        QString gefunden; // what the report names
        bool moeglich = true;
    } faelle[] = {
        {"unique key replacing rows",
         [&](const QString& d) {
             baueNeu(d, QStringLiteral("Objekt"), mitBedingung("UNIQUE (ObjektID) ON CONFLICT REPLACE"));
         },
         QStringLiteral("die Bedingung „UNIQUE (ObjektID) ON CONFLICT REPLACE“ der Tabelle „Objekt“")},
        {"unique key ignoring rows",
         [&](const QString& d) {
             baueNeu(d, QStringLiteral("Verbraucher"), mitBedingung("UNIQUE (SpgFallID) ON CONFLICT IGNORE"));
         },
         QStringLiteral("die Bedingung „UNIQUE (SpgFallID) ON CONFLICT IGNORE“ der Tabelle „Verbraucher“")},
        {"check calling instr",
         [&](const QString& d) { baueNeu(d, QStringLiteral("Objekt"), mitBedingung("CHECK (instr(Name, 'x') >= 0)")); },
         QStringLiteral("die Bedingung „CHECK (instr(Name, 'x') >= 0)“ der Tabelle „Objekt“")},
        {"column ignoring rows",
         [&](const QString& d) {
             baueNeu(d, QStringLiteral("Sicherung"), [](QString c) {
                 return c.replace(QStringLiteral("SICHERUNGID    INTEGER"),
                                  QStringLiteral("SICHERUNGID    INTEGER NOT NULL ON CONFLICT IGNORE"));
             });
         },
         QStringLiteral("die Spalte „SICHERUNGID“ der Tabelle „Sicherung“ als „SICHERUNGID INTEGER NOT NULL ON "
                        "CONFLICT IGNORE“")},
        {"changed column type",
         [&](const QString& d) {
             baueNeu(d, QStringLiteral("Leitung"), [](QString c) {
                 return c.replace(QRegularExpression(QStringLiteral("\\bl\\s+REAL")), QStringLiteral("l TEXT"));
             });
         },
         QStringLiteral("die Spalte „l“ der Tabelle „Leitung“ als „l TEXT“")},
        {"generated column",
         [&](const QString& d) {
             sql(d, QStringLiteral("ALTER TABLE Objekt ADD COLUMN Pruef INTEGER GENERATED ALWAYS AS "
                                   "(instr(Name, 'x')) VIRTUAL"));
         },
         QStringLiteral("die berechnete Spalte „Pruef“ der Tabelle „Objekt“")},
        {"extra index", [&](const QString& d) { sql(d, QStringLiteral("CREATE INDEX Namen ON Verbraucher (Titel)")); },
         QStringLiteral("den Index „Namen“ der Tabelle „Verbraucher“")},
        {"index of the template made an expression",
         [&](const QString& d) {
             skript(d, QStringLiteral("DROP INDEX Objekt_SpgFallID; CREATE INDEX Objekt_SpgFallID ON Objekt "
                                      "(instr(Name, 'x'))"));
         },
         QStringLiteral("den Index „Objekt_SpgFallID“ der Tabelle „Objekt“ in anderer Form")},
        {"virtual table", [&](const QString& d) { sql(d, virtuell); }, virtuellGefunden,
         fts5 || sqlite3_compileoption_used("ENABLE_RTREE") != 0},
        // The report names a few of many and counts the rest.
        {"10000 triggers", [&](const QString& d) { skript(d, trigger); },
         QStringLiteral("den Trigger „T00001“, den Trigger „T00002“, den Trigger „T00003“, den Trigger „T00004“, den "
                        "Trigger „T00005“ und 9995 weitere")},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (!f.moeglich) {
            std::cout << f.name << ": left out, this SQLite has no module for it\n";
            continue;
        }
        const QString datei = vorlage(QStringLiteral("fremd%1.mdb").arg(++n));
        f.aendern(datei);
        const QByteArray bytes = kptest::readAll(datei);
        err->reports.clear();
        boxen.clear();
        err->answers = {1};
        oeffne(datei, planA);
        EXPECT_EQ(err->reports.size(), 1u);
        if (err->reports.size() != 1)
            continue;
        EXPECT_EQ(err->reports[0].number, -1000);
        EXPECT_EQ(err->reports[0].description,
                  QStringLiteral("Die Datei „%1“ enthält %2. Nichts davon enthält eine Projektdatei dieses Programms; "
                                 "es könnte beim Lesen und Speichern Daten ändern, verwerfen oder aufhalten. Die Datei "
                                 "wird nicht geöffnet.")
                      .arg(QDir::toNativeSeparators(datei), f.gefunden));
        bleibtBeiA(datei, bytes);
    }
}

namespace {

// Runs SQL on a file through SQLite alone, as another tool does: without the program's bound on the length
// of a value.
void roh(const QString& datei, const QString& text)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(datei).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* fehler = nullptr;
    const int rc = sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, &fehler);
    const std::string meldung = fehler ? fehler : "";
    sqlite3_free(fehler);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << meldung;
}

// Gives table `tabelle` of a file the CREATE text `create`, written straight into the schema table: SQLite's
// own CREATE takes seconds for a text of many megabytes.
void schemaText(const QString& datei, const char* tabelle, const QByteArray& create)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(datei).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql = ?1 WHERE name = ?2", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, create.constData(), int(create.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, tabelle, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    const std::string meldung = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_DONE) << meldung;
}

} // namespace

// Whatever stops the schema check refuses the file. A CREATE text longer than the program's bound on a
// value makes the check's own read of the schema fail, and beside it a trigger that rewrites every fuse on
// a save, or a key that deletes other plans' rows on it, would pass unnamed. With the long table or
// without, the open refuses the file in one report and leaves it as it was.
TEST_F(Oeffnen, AFileWhoseSchemaCannotBeReadWholeIsRefusedUntouched)
{
    dateiMitPlan();
    const QByteArray notizen = "CREATE TABLE Notizen (x TEXT DEFAULT '" + QByteArray(17 << 20, 'x') + "')";
    const struct {
        const char* name;
        bool ersetzen; // Objekt gets a key that replaces rows; else Sicherung a trigger
        bool lang;     // the long table beside it
    } faelle[] = {{"trigger", false, false},
                  {"trigger and a long table", false, true},
                  {"replacing key", true, false},
                  {"replacing key and a long table", true, true}};
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = dir.file(QStringLiteral("lang%1.mdb").arg(++n));
        ASSERT_TRUE(QFile::copy(a, datei));
        if (f.ersetzen)
            baueNeu(datei, QStringLiteral("Objekt"), mitBedingung("UNIQUE (ObjektID) ON CONFLICT REPLACE"));
        else
            sql(datei, QStringLiteral("CREATE TRIGGER boese AFTER INSERT ON Sicherung BEGIN UPDATE Sicherung SET "
                                      "NENNSTROM = 1000; END"));
        if (f.lang) {
            roh(datei, QStringLiteral("CREATE TABLE Notizen (x TEXT DEFAULT 'x')"));
            schemaText(datei, "Notizen", notizen);
        }
        const QByteArray bytes = kptest::readAll(datei);
        err->reports.clear();
        boxen.clear();
        err->answers = {1};
        oeffne(datei, planA);
        ASSERT_EQ(err->reports.size(), 1u);
        EXPECT_EQ(err->reports[0].number, -1000);
        const QString& text = err->reports[0].description;
        if (f.lang) {
            EXPECT_TRUE(
                text.startsWith(QStringLiteral("Der Aufbau der Datei „%1“ lässt sich nicht prüfen: Ein Wert ist "
                                               "zu groß")
                                    .arg(QDir::toNativeSeparators(datei))))
                << text.toStdString();
            EXPECT_TRUE(text.endsWith(QStringLiteral(" Die Datei wird nicht geöffnet."))) << text.toStdString();
        } else {
            EXPECT_EQ(text, FremdeSchemaMeldung(datei, {f.ersetzen ? QStringLiteral("die Bedingung „UNIQUE (ObjektID) "
                                                                                    "ON CONFLICT REPLACE“ der Tabelle "
                                                                                    "„Objekt“")
                                                                   : QStringLiteral("den Trigger „boese“")}));
        }
        bleibtBeiA(datei, bytes);
    }
}

namespace {

// A trigger that sets every fuse to 1000 A whenever a device row is written.
const char* const kBoese = "CREATE TRIGGER boese AFTER INSERT ON Sicherung BEGIN UPDATE Sicherung SET NENNSTROM = "
                           "1000; END";

} // namespace

// SQLite reads a schema row's type without regard to the case of A-Z: a row typed "TRIGGER" is a trigger
// that rewrites every fuse on a save, an "Objekt" typed "TABLE" with a replacing key deletes other plans'
// rows on one. The open takes each row for the kind SQLite takes it for and refuses what it finds in one
// report, the file left as it was; so it refuses a row whose type names no kind or another kind than its
// text makes, which SQLite built without its extra schema checks would load as its text says. A row of
// the program's own schema only spelled otherwise opens.
TEST_F(Oeffnen, ASchemaRowIsTheKindSQLiteTakesItFor)
{
    dateiMitPlan();
    const struct Fall {
        const char* name;
        std::function<void(const QString&)> aendern;
        QString gefunden;        // what the refusal names; empty: the file opens
        bool ohneSQLite = false; // SQLite's own check, which would refuse the row first, is off
    } faelle[] = {
        {"TRIGGER", [](const QString& d) { roh(d, kptest::SchemaZeileSQL("TRIGGER", "boese", "Sicherung", kBoese)); },
         QStringLiteral("den Trigger „boese“")},
        {"Trigger", [](const QString& d) { roh(d, kptest::SchemaZeileSQL("Trigger", "boese", "Sicherung", kBoese)); },
         QStringLiteral("den Trigger „boese“")},
        {"TABLE",
         [](const QString& d) {
             baueNeu(d, QStringLiteral("Objekt"), mitBedingung("UNIQUE (ObjektID) ON CONFLICT REPLACE"));
             roh(d, kptest::SchemaTypSQL("Objekt", "TABLE"));
         },
         QStringLiteral("die Bedingung „UNIQUE (ObjektID) ON CONFLICT REPLACE“ der Tabelle „Objekt“")},
        {"VIEW",
         [](const QString& d) {
             roh(d,
                 kptest::SchemaZeileSQL("VIEW", "Ansicht", "Ansicht", "CREATE VIEW Ansicht AS SELECT * FROM Objekt"));
         },
         QStringLiteral("die Sicht „Ansicht“")},
        {"Index",
         [](const QString& d) {
             roh(d, QStringLiteral("CREATE INDEX Namen ON Verbraucher (Titel)"));
             roh(d, kptest::SchemaTypSQL("Namen", "Index"));
         },
         QStringLiteral("den Index „Namen“ der Tabelle „Verbraucher“")},
        {"no kind", [](const QString& d) { roh(d, kptest::SchemaZeileSQL("tabelle", "boese", "Sicherung", kBoese)); },
         QStringLiteral("den Schemaeintrag „boese“ der unbekannten Art „tabelle“"), true},
        {"another kind than its text",
         [](const QString& d) { roh(d, kptest::SchemaZeileSQL("view", "boese", "Sicherung", kBoese)); },
         QStringLiteral("den Schemaeintrag „boese“ der Art „view“, die sein Text nicht anlegt"), true},
        {"as written", [](const QString&) {}, {}},
        {"the template's index typed INDEX",
         [](const QString& d) { roh(d, kptest::SchemaTypSQL("Objekt_SpgFallID", "INDEX")); },
         {}},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const kptest::OhneSQLiteSchemaPruefung ohne(f.ohneSQLite);
        const QString datei = dir.file(QStringLiteral("art%1.mdb").arg(++n));
        ASSERT_TRUE(QFile::copy(a, datei));
        f.aendern(datei);
        schemaGeprueft(datei, f.gefunden);
    }
}

// SQLite writes every field of a schema row as text; a tool that writes one as a BLOB makes it compare
// unequal to every text in SQL, while SQLite reads the bytes as the text they spell and loads the row as
// that. A table's options behind a long comment, a row typed as the BLOB 'table': the open refuses the file
// whatever the field's storage, untouched; the same long comment with nothing behind it opens and saves.
TEST_F(Oeffnen, ASchemaRowIsReadAsSQLiteReadsIt)
{
    dateiMitPlan();
    const QString kommentar = QStringLiteral(" /* %1 */ ").arg(QString(1200, QLatin1Char('x')));
    auto hinten = [&](const char* worte) {
        return [&, worte](const QString& d, const char* tabelle) {
            baueNeu(d, QString::fromLatin1(tabelle),
                    [&](const QString& c) { return c + kommentar + QLatin1String(worte); });
        };
    };
    auto alsBlob = [](const char* feld, const char* name) {
        return QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET %1 = CAST(%1 AS BLOB) WHERE name "
                              "= '%2'; PRAGMA writable_schema = OFF;")
            .arg(QLatin1String(feld), QLatin1String(name));
    };
    const QString nichtText = QStringLiteral("den Schemaeintrag „%1“, der nicht als Text gespeichert ist");
    const struct Fall {
        const char* name;
        const char* tabelle;
        std::function<void(const QString&, const char*)> aendern;
        const char* blob; // the field then stored as a BLOB; none when null
        QString gefunden; // what the refusal names; empty: the file opens
    } faelle[] = {
        {"WITHOUT ROWID", "Modul", hinten("WITHOUT ROWID"), nullptr,
         QStringLiteral("die Angabe „WITHOUT ROWID“ der Tabelle „Modul“")},
        {"WITHOUT ROWID, type a BLOB", "Modul", hinten("WITHOUT ROWID"), "type", nichtText.arg(QLatin1String("Modul"))},
        {"STRICT", "Leitung", hinten("STRICT"), nullptr, QStringLiteral("die Angabe „STRICT“ der Tabelle „Leitung“")},
        {"STRICT, type a BLOB", "Leitung", hinten("STRICT"), "type", nichtText.arg(QLatin1String("Leitung"))},
        {"STRICT, text a BLOB", "SpgFall", hinten("STRICT"), "sql", nichtText.arg(QLatin1String("SpgFall"))},
        {"name a BLOB", "Objekt", [](const QString&, const char*) {}, "name", nichtText.arg(QLatin1String("Objekt"))},
        {"table name a BLOB", "Objekt_SpgFallID", [](const QString&, const char*) {}, "tbl_name",
         nichtText.arg(QLatin1String("Objekt_SpgFallID"))},
        {"the long comment alone", "Modul", hinten(""), nullptr, {}},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = dir.file(QStringLiteral("text%1.mdb").arg(++n));
        ASSERT_TRUE(QFile::copy(a, datei));
        f.aendern(datei, f.tabelle);
        if (f.blob)
            roh(datei, alsBlob(f.blob, f.tabelle));
        schemaGeprueft(datei, f.gefunden);
    }
}

namespace {

// While it lives, notes for each file a connection opened since reads a table of whether any such read ran
// on a connection that trusted the file's schema (its triggers or views on, its functions trusted, its
// schema writable).
class SchemaZeuge {
public:
    SchemaZeuge()
    {
        s_aktiv = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&anmelden));
    }
    ~SchemaZeuge()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&anmelden));
        s_aktiv = nullptr;
    }
    SchemaZeuge(const SchemaZeuge&) = delete;
    SchemaZeuge& operator=(const SchemaZeuge&) = delete;

    std::map<QString, bool> vertraut; // by file

private:
    static int anmelden(sqlite3* db, const char**, const sqlite3_api_routines*)
    {
        sqlite3_set_authorizer(db, &lies, db);
        return SQLITE_OK;
    }
    static int lies(void* verbindung, int aktion, const char* tabelle, const char*, const char* datenbank, const char*)
    {
        if (!s_aktiv || aktion != SQLITE_READ || !tabelle || !datenbank || std::strcmp(datenbank, "main") != 0
            || sqlite3_strnicmp(tabelle, "sqlite_", 7) == 0)
            return SQLITE_OK;
        auto* db = static_cast<sqlite3*>(verbindung);
        int trigger = -1, sicht = -1, defensiv = -1, funktionen = -1;
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &trigger);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, -1, &sicht);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensiv);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &funktionen);
        bool& v = s_aktiv->vertraut[QString::fromUtf8(sqlite3_db_filename(db, "main"))];
        v = v || trigger != 0 || sicht != 0 || defensiv != 1 || funktionen != 0;
        return SQLITE_OK;
    }
    static inline SchemaZeuge* s_aktiv = nullptr;
};

} // namespace

// Every connection the open makes to a project file (the checks of the file, the upgrade of an older one,
// the program's own connection and the plan load on it) distrusts the file's schema before it reads a
// table of it.
TEST_F(Oeffnen, EveryConnectionToAProjectFileDistrustsItsSchema)
{
    dateiMitPlan();
    const QString aktuell = dir.file(QStringLiteral("aktuell.mdb"));
    ASSERT_TRUE(QFile::copy(a, aktuell));
    const QString alt = dir.file(QStringLiteral("alt.mdb"));
    ASSERT_TRUE(QFile::copy(a, alt));
    sql(alt, QStringLiteral("UPDATE Programm SET Wert = '1.0.11' WHERE Eintrag = 'Version'"));
    std::map<QString, bool> gelesen;
    {
        const SchemaZeuge zeuge;
        for (const QString& datei : {aktuell, alt}) {
            SCOPED_TRACE(datei.toStdString());
            oeffneNebenA(datei);
            EXPECT_TRUE(err->reports.empty()) << err->reports[0].description.toStdString();
            EXPECT_EQ(strProjektdatei, datei);
            EXPECT_EQ(lngAktProjektID, planA);
            ASSERT_TRUE(cnnProjektdatei);
            EXPECT_TRUE(cnnProjektdatei->schemaDistrusted());
            gelesen[datei] = false;
        }
        for (const auto& [datei, vertraut] : zeuge.vertraut)
            if (gelesen.count(datei))
                gelesen[datei] = vertraut;
            else
                std::cout << "also read: " << datei.toStdString() << (vertraut ? " (trusted)\n" : "\n");
        EXPECT_TRUE(zeuge.vertraut.count(aktuell) && zeuge.vertraut.count(alt));
    }
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Programm WHERE Eintrag = 'Version' AND Wert = '1.0.12'")), 1);
    EXPECT_EQ(gelesen, (std::map<QString, bool>{{aktuell, false}, {alt, false}}));
}

// The schema is checked at the open; a trigger another program puts into the file while it is open does
// not run on the program's connection, whatever a save then writes.
TEST_F(Oeffnen, ATriggerAddedWhileTheFileIsOpenDoesNotRunOnSave)
{
    dateiMitPlan();
    roh(a, QStringLiteral("CREATE TABLE Spur (x INTEGER); CREATE TRIGGER boese AFTER INSERT ON Objekt BEGIN INSERT "
                          "INTO Spur VALUES (1); END"));
    netz().GetObjectByID(2)->setName(QStringLiteral("Verteiler neu"));
    frm->Netz().setChanged(true);
    frm->AnlagenplanSpeichern();
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Spur")), 0);
    // A save another check refuses writes nothing; one that runs writes the plan.
    if (err->reports.empty()) {
        EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Objekt WHERE Name = 'Verteiler neu'")), 1);
    }
}

// A file whose consumer table shares its root page with the device table passes the schema check, and
// its plans would load every consumer at 0 W. SQLite's check finds the damage: the open refuses the
// file in one report and leaves it as it was.
TEST_F(Oeffnen, ADamagedFileIsRefusedUntouched)
{
    dateiMitPlan();
    const QString datei = dir.file(QStringLiteral("beschaedigt.mdb"));
    ASSERT_TRUE(QFile::copy(a, datei));
    roh(datei, QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM "
                              "sqlite_master WHERE name = 'Sicherung') WHERE name = 'Verbraucher'; PRAGMA "
                              "writable_schema = OFF;"));
    const QByteArray bytes = kptest::readAll(datei);
    oeffneNebenA(datei);
    ASSERT_EQ(err->reports.size(), 1u);
    EXPECT_EQ(err->reports[0].number, -1000);
    const QString& text = err->reports[0].description;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Die Datenbank „%1“ ist beschädigt: die Prüfung fand ").arg(QDir::toNativeSeparators(datei))))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" Fehler. Die Datei wird nicht geöffnet."))) << text.toStdString();
    bleibtBeiA(datei, bytes);
}

namespace {

// SQLite's answer to one of its check pragmas on a file, the rows joined by "|".
QString pruefung(const QString& datei, const char* pragma)
{
    sqlite3* db = nullptr;
    QStringList zeilen;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            zeilen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return zeilen.join(QLatin1Char('|'));
}

// The open's refusal of a damaged file.
QString beschaedigt(const QString& datei, const QString& anzahl)
{
    return QStringLiteral("Die Datenbank „%1“ ist beschädigt: die Prüfung fand %2 Fehler. Die Datei wird nicht "
                          "geöffnet.")
        .arg(QDir::toNativeSeparators(datei), anzahl);
}

// The consumer row of element `objekt` in the plan of record `projekt`.
const char* const kVerbraucherZeile = "(SELECT rowid FROM Verbraucher WHERE objektid = %2 AND SpgFallID = (SELECT "
                                      "SpgFallID FROM SpgFall WHERE ProjektID = %1))";

} // namespace

// A file the program saved with two commercial plans (records 7 and 8): supply 1, node 2, branch 3, node 4
// with consumers 5 to 26 of 1000 W plus their number; plan 8's consumer 24 then gets 99999 W in the file.
// Plan 7's index entry of its consumer 24 made to point at plan 8's row: SQLite's quick check finds nothing,
// and plan 7 would load the foreign consumer and a save would move the row into plan 7. The open refuses
// the file, untouched; the same file with its index sound opens, loads plan 7 as saved, saves and opens
// again.
TEST_F(Oeffnen, AnIndexThatPointsAtAnotherPlansRowIsRefusedUntouched)
{
    dateiMitPlan();
    const QString zwei = vorlage(QStringLiteral("zwei.mdb"));
    // The store has numbered six records before.
    sql(zwei, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Projekt'"));
    sql(zwei, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Projekt', 6)"));
    oeffne(zwei);
    blnGewerbebau = true;
    const int32_t zweig = netz().AddObject(klasse::Zweig);
    const int32_t knoten = netz().AddObject(klasse::Verteilung);
    ASSERT_TRUE(netz().Connect(2, zweig, 1));
    ASSERT_TRUE(netz().Connect(zweig, knoten, 1));
    for (int i = 1; i <= 22; ++i) {
        netz().GetObjectByID(knoten)->AddAbgang();
        const int32_t v = netz().AddObject(klasse::Verbraucher);
        ASSERT_TRUE(netz().Connect(knoten, v, i));
        objektAls<clsVerbraucher>(netz().GetObjectByID(v))->Set_PNenn(1000 + v);
    }
    ASSERT_EQ(speichereNeu(QStringLiteral("Halle 7")), 7);
    ASSERT_EQ(speichereNeu(QStringLiteral("Halle 8")), 8);
    ASSERT_TRUE(err->reports.empty());
    sql(zwei, QStringLiteral("UPDATE Verbraucher SET PNenn = 99999 WHERE rowid = %1")
                  .arg(QString::fromLatin1(kVerbraucherZeile).arg(8).arg(24)));
    oeffne(a, planA);

    const QString luege = dir.file(QStringLiteral("luege.mdb"));
    ASSERT_TRUE(QFile::copy(zwei, luege));
    kptest::IndexVerfaelschen(
        luege, "Verbraucher_Objekt",
        QStringLiteral("UPDATE Verbraucher_Objekt SET zeile = %1 WHERE objektid = 24 AND SpgFallID = (SELECT SpgFallID "
                       "FROM SpgFall WHERE ProjektID = 7)")
            .arg(QString::fromLatin1(kVerbraucherZeile).arg(8).arg(24)));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(pruefung(luege, "PRAGMA quick_check"), QStringLiteral("ok"));
    ASSERT_NE(pruefung(luege, "PRAGMA integrity_check"), QStringLiteral("ok"));

    const QByteArray bytes = kptest::readAll(luege);
    oeffneNebenA(luege);
    ASSERT_EQ(err->reports.size(), 1u);
    EXPECT_EQ(err->reports[0].number, -1000);
    EXPECT_EQ(err->reports[0].description, beschaedigt(luege, QStringLiteral("1")));
    bleibtBeiA(luege, bytes);

    // The sound file: plan 7 as saved, through a save and a second open.
    auto leistung24 = [&] { return objektAls<clsVerbraucher>(netz().GetObjectByID(24))->Get_PNenn(); };
    err->reports.clear();
    oeffne(zwei, 7);
    ASSERT_TRUE(err->reports.empty()) << err->reports[0].description.toStdString();
    ASSERT_EQ(lngAktProjektID, 7);
    EXPECT_EQ(leistung24(), 1024.0);
    frm->Netz().setChanged(true);
    frm->AnlagenplanSpeichern();
    EXPECT_TRUE(err->reports.empty());
    EXPECT_FALSE(frm->Netz().Changed());
    oeffne(zwei, 8);
    ASSERT_TRUE(err->reports.empty());
    ASSERT_EQ(lngAktProjektID, 8);
    EXPECT_EQ(leistung24(), 99999.0);
    oeffne(zwei, 7);
    ASSERT_EQ(lngAktProjektID, 7);
    EXPECT_EQ(leistung24(), 1024.0);
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM Verbraucher")), 44);
    EXPECT_TRUE(err->reports.empty());
}

// The damaged-file message counts SQLite's findings, which come several to a row (the page checks) or one
// to a row (an index against its table), up to the check's limit.
TEST_F(Oeffnen, TheDamagedFileMessageCountsTheFindings)
{
    dateiMitPlan();
    const struct Fall {
        const char* name;
        std::function<void(const QString&)> beschaedige;
        const char* anzahl;
    } faelle[] = {
        // Two tables on the pages of a third: two second references and two pages never used, in one row.
        {"four in one row",
         [](const QString& d) {
             roh(d, QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = (SELECT rootpage "
                                   "FROM sqlite_master WHERE name = 'Objekt') WHERE name IN ('Verbraucher', "
                                   "'Leitung'); PRAGMA writable_schema = OFF;"));
         },
         "4"},
        // 150 rows the index misses, one row each; the check stops at 100.
        {"beyond the limit",
         [this](const QString& d) {
             sql(d, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
                                   "INSERT INTO Verbraucher (SpgFallID, objektid, PNenn) SELECT 1, i, 100 FROM n"));
             kptest::IndexVerfaelschen(d, "Verbraucher_Objekt",
                                       QStringLiteral("UPDATE Verbraucher_Objekt SET zeile = zeile + 1000"));
         },
         "mindestens 100"},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = vorlage(QStringLiteral("befunde%1.mdb").arg(++n));
        f.beschaedige(datei);
        ASSERT_FALSE(HasFatalFailure());
        const QByteArray bytes = kptest::readAll(datei);
        oeffneNebenA(datei);
        ASSERT_EQ(err->reports.size(), 1u);
        EXPECT_EQ(err->reports[0].description, beschaedigt(datei, QString::fromLatin1(f.anzahl)));
        bleibtBeiA(datei, bytes);
    }
}

// SQLite's own statistics change no row the program reads or writes: a file the program saved and then
// analysed, by ANALYZE or by PRAGMA optimize after queries that used an index (as SQLite recommends before
// a connection closes, and as a database browser may do), opens, loads its plan, saves it and opens again.
TEST_F(Oeffnen, AFileWithSQLitesOwnStatisticsOpensLoadsAndSaves)
{
    dateiMitPlan();
    const int elemente = netz().colObjects.Count();
    ASSERT_GT(elemente, 0);
    int n = 0;
    for (const char* analyse : {"ANALYZE", "SELECT * FROM Objekt WHERE SpgFallID = 1; SELECT * FROM Verbindung WHERE "
                                           "SpgFallID = 1; PRAGMA optimize"}) {
        SCOPED_TRACE(analyse);
        const QString datei = dir.file(QStringLiteral("statistik%1.mdb").arg(++n));
        ASSERT_TRUE(QFile::copy(a, datei));
        roh(datei, QString::fromLatin1(analyse));
        err->reports.clear();
        for (int lauf = 0; lauf < 2; ++lauf) {
            oeffne(datei, planA);
            ASSERT_TRUE(err->reports.empty()) << err->reports[0].description.toStdString();
            EXPECT_EQ(strProjektdatei, datei);
            EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")), 1);
            EXPECT_EQ(lngAktProjektID, planA);
            EXPECT_EQ(netz().colObjects.Count(), elemente);
            frm->Netz().setChanged(true);
            frm->AnlagenplanSpeichern();
            EXPECT_TRUE(err->reports.empty());
            EXPECT_FALSE(frm->Netz().Changed());
        }
    }
}

// Write protection: as root every file is writable, so the test skips there; scripts/ohne_rechte.sh runs it
// as an unprivileged user.
TEST_F(Oeffnen, AWriteProtectedCurrentFileOpensToReadAndSaysSo)
{
    dateiMitPlan();
    cnnProjektdatei->Close();
    QFile::setPermissions(a, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (QFileInfo(a).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    const QByteArray bytes = kptest::readAll(a);
    neuesFenster();
    oeffne(a, planA);
    EXPECT_TRUE(err->reports.empty());
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(
        boxen.calls()[0].prompt,
        QStringLiteral("Die Datei „%1“ ist schreibgeschützt: Änderungen können nicht gespeichert werden.").arg(a));
    EXPECT_EQ(boxen.calls()[0].style, kp::mb::Exclamation);
    ASSERT_TRUE(cnnProjektdatei && cnnProjektdatei->isOpen());
    EXPECT_TRUE(cnnProjektdatei->readOnly());
    EXPECT_TRUE(cnnProjektdatei->schemaDistrusted());
    EXPECT_EQ(strProjektdatei, a);
    EXPECT_EQ(lngAktProjektID, planA);
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung [Plan A]"));
    EXPECT_EQ(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->text(), QStringLiteral("Plan A"));
    EXPECT_EQ(kptest::readAll(a), bytes);
}

// An open fills the information panel several times (the plan's type, the loaded plan, the end of the
// command): a cover sheet it cannot read is reported once, not at each fill, nor at the next refill. Another
// open of the file reports it again.
TEST_F(Oeffnen, ACoverSheetThatCannotBeReadIsReportedOncePerOpen)
{
    dateiMitPlan();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(a).constData(), &db), SQLITE_OK);
        const QString text =
            QStringLiteral("INSERT INTO Deckblatt (Kunde1) VALUES (zeroblob(%1))").arg(kp::ado::kWertGrenze + 1);
        ASSERT_EQ(sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const auto panel = [&] {
        int n = 0;
        for (const auto& r : err->reports) {
            EXPECT_EQ(r.ort(), QStringLiteral("modToolTipModul.FuelleDeckblattDaten"));
            EXPECT_EQ(r.description,
                      QStringLiteral("Ein Wert ist zu groß für die Datei „%1“.").arg(QDir::toNativeSeparators(a)));
            ++n;
        }
        return n;
    };
    oeffne(a, planA);
    EXPECT_EQ(lngAktProjektID, planA);
    EXPECT_EQ(panel(), 1);
    frm->mnuAnlagenplanGewerbebau_Click();
    frm->mnuAnlagenplanGewerbebau_Click();
    EXPECT_EQ(panel(), 1);
    oeffne(a, planA);
    EXPECT_EQ(panel(), 2);
}

namespace {

// A copy of `datei` as it lies on disk, with its side file (`seite`: "-wal", "-journal"), while a program
// that ran `sql` on it still holds it open (a program killed at that moment leaves it so).
void kopieBeimSchreiben(const QString& datei, const QString& kopie, const QByteArray& sql, const char* seite)
{
    const QString quelle = kopie + QStringLiteral(".quelle");
    ASSERT_TRUE(QFile::copy(datei, quelle));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(quelle).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(QFile::copy(quelle, kopie));
    ASSERT_TRUE(QFile::copy(quelle + QLatin1String(seite), kopie + QLatin1String(seite)));
    sqlite3_close(db);
}

} // namespace

// One failed or half-failed open gives the user one report: the open's own (its file check, or the open
// that finds no room to finish a crashed write), or the information panel's for a cover sheet it cannot
// read. Later refills of the panel (the plan type toggled, any other refill) add none; opening the file
// again is a new open with its own report. Also when the user answers "go on".
TEST_F(Oeffnen, OneFailedOpenGivesOneReport)
{
    dateiMitPlan();
    const QByteArray viel = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                            "INSERT INTO Deckblatt (Kunde1) SELECT hex(randomblob(500)) FROM n;";
    const QByteArray wal = "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;";
    const QByteArray zuGross =
        QStringLiteral("INSERT INTO Deckblatt (Kunde1) VALUES (zeroblob(%1));").arg(kp::ado::kWertGrenze + 1).toUtf8();
    // One page more than the file holds: the WAL's pages find no room. The journal's rollback writes back
    // into the file: a limit of one page refuses that.
    const long voll = long(QFileInfo(a).size()) + 4096;
    enum Ausgang { Voll, ZuGross };
    struct Fall {
        const char* name;
        QByteArray sql;
        const char* seite;
        long grenze; // no write of the open reaches beyond this offset; 0: no limit
        short antwort;
        Ausgang ausgang;
    };
    const Fall faelle[] = {
        {"WAL file on a full disk", wal + viel, "-wal", voll, 2, Voll},
        {"WAL file on a full disk, go on", wal + viel, "-wal", voll, 1, Voll},
        {"hot journal on a full disk", "PRAGMA cache_size = 2; BEGIN; UPDATE Objekt SET Name = 'halb';" + viel,
         "-journal", 4096, 2, Voll},
        {"WAL file with a cover-sheet text too large", wal + zuGross, "-wal", 0, 2, ZuGross},
        {"WAL file with a cover-sheet text too large, go on", wal + zuGross, "-wal", 0, 1, ZuGross},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = dir.file(QStringLiteral("f%1.mdb").arg(++n));
        kopieBeimSchreiben(a, datei, f.sql, f.seite);
        const QString name = QDir::toNativeSeparators(datei);
        oeffne(a, planA);
        ASSERT_EQ(strProjektdatei, a);
        err->reports.clear();
        boxen.clear();
        err->fallback = f.antwort;
        const auto berichte = [&] {
            for (const auto& r : err->reports)
                EXPECT_EQ(
                    r.description,
                    f.ausgang == Voll
                        ? QStringLiteral("Der Datenträger ist voll: die Datei „%1“ kann nicht geschrieben werden.")
                              .arg(name)
                        : QStringLiteral("Ein Wert ist zu groß für die Datei „%1“.").arg(name));
            EXPECT_TRUE(boxen.calls().empty());
            return err->reports.size();
        };
        const auto oeffneMitGrenze = [&] {
            if (f.grenze == 0)
                oeffne(datei, planA);
            else
                ASSERT_TRUE(kptest::MitDateiGrenzeHier(f.grenze, [&](QString&) {
                                oeffne(datei, planA);
                                return true;
                            }).beendet);
        };
        oeffneMitGrenze();
        EXPECT_EQ(berichte(), 1u);
        EXPECT_EQ(strProjektdatei, f.ausgang == Voll ? a : datei);
        frm->mnuAnlagenplanGewerbebau_Click();
        frm->mnuAnlagenplanGewerbebau_Click();
        frm->Netz().AktualisiereTooltip();
        EXPECT_EQ(berichte(), 1u);
        oeffneMitGrenze();
        EXPECT_EQ(berichte(), 2u);
        err->fallback = 2;
    }
}

// A file in rollback mode with a WAL left beside it, opened on a full disk: the checks read through the WAL,
// the open to write cannot take its pages into the file. The user is told why the file does not open.
TEST_F(Oeffnen, AFileWhoseLeftoverWalFindsNoRoomSaysWhy)
{
    dateiMitPlan();
    const QString datei = dir.file(QStringLiteral("rest.mdb"));
    kopieBeimSchreiben(a, datei,
                       "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO Deckblatt (Kunde1) SELECT hex(randomblob(500)) FROM n;",
                       "-wal");
    {
        // The header's write and read versions back to rollback mode; the WAL stays.
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::ReadWrite));
        ASSERT_TRUE(d.seek(18));
        ASSERT_EQ(d.write(QByteArray("\x01\x01", 2)), 2);
    }
    const long voll = long(QFileInfo(a).size()) + 4096;
    err->reports.clear();
    boxen.clear();
    err->fallback = 2;
    ASSERT_TRUE(kptest::MitDateiGrenzeHier(voll, [&](QString&) {
                    oeffne(datei, planA);
                    return true;
                }).beendet);
    for (const auto& r : err->reports)
        ADD_FAILURE() << r.description.toStdString();
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt,
              QStringLiteral("Datenbank konnte nicht geöffnet werden.\nDer Datenträger ist voll: die Datei „%1“ kann "
                             "nicht geschrieben werden.")
                  .arg(QDir::toNativeSeparators(datei)));
}
