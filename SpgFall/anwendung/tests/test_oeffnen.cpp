// The open road: file dialog, identity and version tests, the upgrade, the plan choice.
#include "ShellTest.h"

#include "shared/modVmGlobal.h"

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
            QStringLiteral("Die Datei „%1“ enthält den Trigger „Sicherungen“ und die Sicht „Ansicht“. Trigger und "
                           "Sichten enthält keine Projektdatei dieses Programms: sie liefen bei jedem Lesen und "
                           "Speichern mit. Die Datei wird nicht geöffnet.")
                .arg(QDir::toNativeSeparators(datei)));
        EXPECT_TRUE(boxen.calls().empty());
        EXPECT_EQ(kptest::readAll(datei), bytes);
        EXPECT_EQ(strProjektdatei, a);
        EXPECT_EQ(cnnProjektdatei->dataSource(), a);
        EXPECT_EQ(lngAktProjektID, planA);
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
    EXPECT_EQ(strProjektdatei, a);
    EXPECT_EQ(lngAktProjektID, planA);
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung [Plan A]"));
    EXPECT_EQ(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->text(), QStringLiteral("Plan A"));
    EXPECT_EQ(kptest::readAll(a), bytes);
}
