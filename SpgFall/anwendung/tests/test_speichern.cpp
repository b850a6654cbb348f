// Saving through the main window with the real project store: a failed "Speichern" or "Speichern unter"
// leaves the file byte for byte, the caption, the open plan and the recent plans as they were; a schema
// another program changed since the open is checked again before a save or a load.
#include "ShellTest.h"

#include "Projekt/Projekt.h"
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "SpgFall/elemente/KlassenIds.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

namespace {

class Speichern : public shelltest::ShellMitPlanA {
protected:
    void SetUp() override
    {
        ShellMitPlanA::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        oeffne(a, planA);
        ASSERT_EQ(lngAktProjektID, planA);
        // From here the real store: its record writes and its save dialog.
        anwendung().oProjekt = kp::query<IQuenraProjekt>(echterSpeicher);
        boxen.clear();
        err->reports.clear();
    }
    // The plan grown by `anzahl` branches with a cable each, on new outlets of the first node; marked changed.
    void wachse(int anzahl)
    {
        for (int i = 0; i < anzahl; ++i) {
            const int32_t zweig = netz().AddObject(klasse::Zweig);
            const int32_t kabel = netz().AddObject(klasse::Leitung);
            netz().GetObjectByID(zweig)->Set_ZweigObjects({kabel});
            netz().GetObjectByID(2)->AddAbgang();
            ASSERT_TRUE(netz().Connect(2, zweig, netz().GetObjectByID(2)->AnzahlAbgaenge()));
        }
        frm->Netz().setChanged(true);
    }
    // Statements of another program on the open file.
    void fremd(const char* sqlText)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(a).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sqlText, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void befehl(const char* name) { kptest::Kind<QAction>(*frm, name)->trigger(); }
    QStringList plaene() const
    {
        QStringList out;
        for (QAction* p : planEintraege())
            out << p->text() + QLatin1Char('=') + p->data().toString();
        return out;
    }

    std::shared_ptr<kp::IObject> echterSpeicher = CreateProjekt();
};

} // namespace

// The file may grow no further while the plan is written (SQLITE_FULL): the plan record's date and type,
// a new record of "Speichern unter" and the cover sheet's date stay out of the file with the plan, the
// window keeps its caption, plan and recent plans, and the one report names the full disk. A save query
// whose save failed keeps the plan in the editor. With room again the same save goes through.
TEST_F(Speichern, AFailedSaveLeavesTheFileAndTheWindowAsTheyWere)
{
    wachse(300);
    const int elemente = netz().colObjects.Count();
    const QByteArray bytes = kptest::readAll(a);
    const QStringList menue = plaene();
    const QString titel = caption();
    QAction* gewerbe = kptest::Kind<QAction>(*frm, "mnuAnlagenplanGewerbebau");
    const bool typ = gewerbe->isChecked();
    cnnProjektdatei->Execute(
        QStringLiteral("PRAGMA max_page_count = %1").arg(anzahl(QStringLiteral("PRAGMA page_count"))));

    struct Fall {
        const char* name;
        const char* befehl;
        bool frage;  // the save query of "&Neu", answered Yes
        bool dialog; // the store's save dialog, answered with a name and OK
    };
    const Fall faelle[] = {
        {"Speichern", "mnuAnlagenplanSpeichern", false, false},
        {"Speichern unter", "mnuAnlagenplanSpeichernUnter", false, true},
        {"Neu, Ja", "mnuAnlagenplanNeu", true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        err->reports.clear();
        boxen.clear();
        if (f.frage)
            boxen.queue(kp::mb::Yes);
        // A new name and the other plan type.
        kp::ModalTreiber dialog([typ](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("txtBezeichnung"))->setText(QStringLiteral("Plan B"));
            d.findChild<QRadioButton*>(QLatin1String(typ ? "optAnlagenTyp_0" : "optAnlagenTyp_1"))->setChecked(true);
            d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        befehl(f.befehl);
        EXPECT_EQ(dialog.anzahl(), f.dialog ? 1 : 0);
        EXPECT_EQ(kptest::readAll(a), bytes);
        EXPECT_EQ(caption(), titel);
        EXPECT_EQ(lngAktProjektID, planA);
        EXPECT_EQ(strPlanBezeichnung, QStringLiteral("Plan A"));
        EXPECT_EQ(gewerbe->isChecked(), typ);
        EXPECT_EQ(plaene(), menue);
        EXPECT_EQ(netz().colObjects.Count(), elemente);
        EXPECT_TRUE(frm->Netz().Changed());
        EXPECT_FALSE(cnnProjektdatei->inTransaction());
        ASSERT_EQ(err->reports.size(), 1u);
        EXPECT_EQ(err->reports[0].ort(), QStringLiteral("ctlNetz.Speichern"));
        EXPECT_EQ(err->reports[0].description,
                  QStringLiteral("Der Datenträger ist voll: die Datei „%1“ kann nicht geschrieben werden.")
                      .arg(QDir::toNativeSeparators(a)));
    }

    cnnProjektdatei->Execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    err->reports.clear();
    befehl("mnuAnlagenplanSpeichern");
    EXPECT_TRUE(err->reports.empty());
    EXPECT_FALSE(frm->Netz().Changed());
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Objekt")), elemente);
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Projekt")), 1);
}

// Another program adds a trigger to the open file: the save and the plan load are refused with the open's
// reason, nothing is written and the editor keeps its plan. Once the trigger is gone, or after a change
// the open accepts (ANALYZE and its statistics table), both go on.
TEST_F(Speichern, ASchemaChangedSinceTheOpenIsCheckedAgainBeforeASaveAndALoad)
{
    wachse(3);
    const int elemente = netz().colObjects.Count();
    fremd("CREATE TRIGGER boese AFTER INSERT ON Sicherung BEGIN UPDATE Sicherung SET NENNSTROM = 1000; END");
    QString strGrund;
    ASSERT_FALSE(PruefeProjektdatei(a, strGrund));
    const QByteArray bytes = kptest::readAll(a);
    const QString titel = caption();
    const QString kopf = QStringLiteral("Der Aufbau der Datei „%1“ wurde verändert, seit sie geöffnet wurde; der "
                                        "Anlagenplan wird nicht %2.\n")
                             .arg(QDir::toNativeSeparators(a));
    struct Fall {
        const char* befehl;
        const char* vorhaben;
    };
    // The recent plan asks to save the changed plan first; the answer is No.
    for (const Fall& f : {Fall{"mnuAnlagenplanSpeichern", "gespeichert"}, Fall{"mnuAnlagenplanPlan0", "geladen"}}) {
        SCOPED_TRACE(f.befehl);
        err->reports.clear();
        befehl(f.befehl);
        ASSERT_EQ(err->reports.size(), 1u);
        EXPECT_EQ(err->reports[0].number, -1000);
        EXPECT_EQ(err->reports[0].ort(), QStringLiteral("modZkNetz.Datenbankprüfung"));
        EXPECT_EQ(err->reports[0].description, kopf.arg(QLatin1String(f.vorhaben)) + strGrund);
        EXPECT_EQ(kptest::readAll(a), bytes);
        EXPECT_EQ(netz().colObjects.Count(), elemente);
        EXPECT_TRUE(frm->Netz().Changed());
        EXPECT_EQ(caption(), titel);
        EXPECT_FALSE(cnnProjektdatei->inTransaction());
    }

    err->reports.clear();
    for (const char* aenderung : {"DROP TRIGGER boese", "ANALYZE"}) {
        SCOPED_TRACE(aenderung);
        fremd(aenderung);
        wachse(1);
        befehl("mnuAnlagenplanSpeichern");
        EXPECT_FALSE(frm->Netz().Changed());
        befehl("mnuAnlagenplanPlan0");
        EXPECT_EQ(netz().colObjects.Count(), anzahl(QStringLiteral("Select Count(*) From Objekt")));
        EXPECT_TRUE(err->reports.empty());
    }
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From sqlite_master Where name = 'sqlite_stat1'")), 1);
}

// A program that only reads the file holds its lock through the commit: the save is told as the file in
// use, the file and the window stay as they were and the plan stays marked as changed. Once the reader is
// done the same save goes through.
TEST_F(Speichern, AReaderBlockingTheCommitLeavesThePlanChanged)
{
    wachse(3);
    const QByteArray bytes = kptest::readAll(a);
    sqlite3* leser = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(a).constData(), &leser, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(leser, "BEGIN; SELECT count(*) FROM Objekt;", nullptr, nullptr, nullptr), SQLITE_OK);
    befehl("mnuAnlagenplanSpeichern");
    sqlite3_exec(leser, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(leser);
    ASSERT_EQ(err->reports.size(), 1u);
    EXPECT_EQ(err->reports[0].description,
              QStringLiteral("Die Datei „%1“ wird gerade von einem anderen Programm benutzt. Bitte später noch einmal "
                             "versuchen.")
                  .arg(QDir::toNativeSeparators(a)));
    EXPECT_TRUE(frm->Netz().Changed());
    EXPECT_FALSE(cnnProjektdatei->inTransaction());
    EXPECT_EQ(kptest::readAll(a), bytes);

    err->reports.clear();
    befehl("mnuAnlagenplanSpeichern");
    EXPECT_TRUE(err->reports.empty());
    EXPECT_FALSE(frm->Netz().Changed());
    EXPECT_NE(kptest::readAll(a), bytes);
}
