// Saving through the main window with the real project store: a failed "Speichern" or "Speichern unter"
// leaves the file byte for byte, the caption, the open plan and the recent plans as they were; a schema
// another program changed since the open is checked again before a save or a load.
#include "ShellTest.h"

#include "Projekt/Projekt.h"
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "platform/ado/Schemastand.h"
#include "platform/controls/Grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <limits>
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

    // The message boxes that tell a save kept from the file (full disk, file in use).
    std::vector<kp::MsgBoxCall> nurHindernis() const
    {
        std::vector<kp::MsgBoxCall> out;
        for (const kp::MsgBoxCall& c : boxen.calls())
            if (c.style == (kp::mb::RetryCancel | kp::mb::Exclamation))
                out.push_back(c);
        return out;
    }
    QString voll() const
    {
        return QStringLiteral("Der Datenträger ist voll: die Datei „%1“ kann nicht geschrieben werden.")
            .arg(QDir::toNativeSeparators(a));
    }
    QString benutzt() const
    {
        return QStringLiteral("Die Datei „%1“ wird gerade von einem anderen Programm benutzt. Bitte später noch "
                              "einmal versuchen.")
            .arg(QDir::toNativeSeparators(a));
    }
    // While it lives, a box offering "Wiederholen" is answered by `antwort` (which may first make room or end
    // the other program's lock) and its first line recorded; any other box as before.
    struct Antworten {
        explicit Antworten(std::function<int()> antwort) : m_vorher(kp::msgBoxAnswerer())
        {
            kp::setMsgBoxAnswerer([this, antwort = std::move(antwort)](const kp::MsgBoxCall& c) {
                if (c.style != (kp::mb::RetryCancel | kp::mb::Exclamation))
                    return m_vorher(c);
                fragen << c.prompt.section(QLatin1Char('\n'), 0, 0);
                return antwort();
            });
        }
        ~Antworten() { kp::setMsgBoxAnswerer(m_vorher); }
        Antworten(const Antworten&) = delete;
        Antworten& operator=(const Antworten&) = delete;
        QStringList fragen;

    private:
        kp::MsgBoxAnswerer m_vorher;
    };

    // The paths besides the plan save that write the open file, each through the main window's command and
    // the real dialogs: the cover sheet's "Projektdaten" (customer `text`), the plan list's rename and delete
    // of the row whose name starts with `zeile` (new name `text`), and the project copy to `ziel`. A dialog
    // that stays open after its OK is cancelled.
    enum class Weg { Projektdaten, Umbenennen, Loeschen, Kopie };
    void gehe(Weg weg, const QString& zeile, const QString& text, const QString& ziel = {})
    {
        auto knopf = [](QDialog& d, const char* name) { d.findChild<QPushButton*>(QLatin1String(name))->click(); };
        kp::ModalTreiber treiber([&](QDialog& d) {
            const QByteArray art = d.metaObject()->className();
            if (art == "frmDeckblatt") {
                d.findChild<QLineEdit*>(QStringLiteral("txtDaten_0"))->setText(text);
                knopf(d, "pbOk");
                if (d.isVisible())
                    knopf(d, "pbAbbrechen");
            } else if (art == "frmLaden") {
                auto* grid = d.findChild<kp::Grid*>(QStringLiteral("grid"));
                for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
                    if (grid->TextMatrix(r, 0).startsWith(zeile))
                        grid->setRow(r);
                if (weg == Weg::Loeschen)
                    boxen.queue(kp::mb::Yes);
                knopf(d, weg == Weg::Loeschen ? "cmdDel" : "cmdEdit");
                knopf(d, "cmdCancel");
            } else if (art == "frmSpeichern") {
                d.findChild<QLineEdit*>(QStringLiteral("txtBezeichnung"))->setText(text);
                knopf(d, "cmdOk");
                if (d.isVisible())
                    knopf(d, "cmdCancel");
            } else {
                d.reject();
            }
        });
        kp::DateiDialogRecorder dateiDialog;
        dateiDialog.queue(ziel);
        switch (weg) {
        case Weg::Projektdaten: befehl("mnuAnlagenplanDeckblatt"); break;
        case Weg::Umbenennen:
        case Weg::Loeschen: befehl("mnuAnlagenplanVerwaltung"); break;
        case Weg::Kopie: befehl("mnuDateiSaveAs"); break;
        }
    }

    std::shared_ptr<kp::IObject> echterSpeicher = CreateProjekt();
};

} // namespace

// The file may grow no further while the plan is written (SQLITE_FULL): the plan record's date and type,
// a new record of "Speichern unter" and the cover sheet's date stay out of the file with the plan, the
// window keeps its caption, plan and recent plans, and the one report names the full disk. A save query
// whose save failed keeps the plan in the editor. The full disk is told once in a message box that offers
// to try again, not in the error window. "Wiederholen" once there is room saves the plan.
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
        EXPECT_TRUE(err->reports.empty());
        const std::vector<kp::MsgBoxCall> b = nurHindernis();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_TRUE(b[0].prompt.startsWith(voll())) << b[0].prompt.toStdString();
    }

    // "Wiederholen" once the disk has room again saves the same plan.
    err->reports.clear();
    boxen.clear();
    {
        Antworten wiederholen([this] {
            cnnProjektdatei->Execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
            return kp::mb::Retry;
        });
        befehl("mnuAnlagenplanSpeichern");
        EXPECT_EQ(wiederholen.fragen, QStringList{voll()});
    }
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

// Another program holds the file: one that only reads it blocks the commit, one that writes it blocks the
// start of the save. Each is told once as the file in use in a message box, not in the error window; on
// "Abbrechen" the file and the window stay as they were and the plan stays marked as changed; on
// "Wiederholen", once the other program is done, the same save goes through.
TEST_F(Speichern, AFileAnotherProgramHoldsIsToldAndTheSaveCanBeRepeated)
{
    struct Fall {
        const char* name;
        const char* sperre; // the other program's statements, ended with COMMIT
    };
    for (const Fall& f :
         {Fall{"Leser", "BEGIN; SELECT count(*) FROM Objekt;"}, Fall{"Schreiber", "BEGIN IMMEDIATE;"}}) {
        SCOPED_TRACE(f.name);
        wachse(3);
        const QByteArray bytes = kptest::readAll(a);
        const QString titel = caption();
        sqlite3* anderes = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(a).constData(), &anderes, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(anderes, f.sperre, nullptr, nullptr, nullptr), SQLITE_OK);
        err->reports.clear();
        boxen.clear();
        befehl("mnuAnlagenplanSpeichern");
        EXPECT_TRUE(err->reports.empty());
        const std::vector<kp::MsgBoxCall> b = nurHindernis();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_TRUE(b[0].prompt.startsWith(benutzt())) << b[0].prompt.toStdString();
        EXPECT_TRUE(frm->Netz().Changed());
        EXPECT_FALSE(cnnProjektdatei->inTransaction());
        EXPECT_EQ(caption(), titel);
        EXPECT_EQ(kptest::readAll(a), bytes);

        {
            Antworten wiederholen([&] {
                sqlite3_exec(anderes, "COMMIT", nullptr, nullptr, nullptr);
                return kp::mb::Retry;
            });
            befehl("mnuAnlagenplanSpeichern");
            EXPECT_EQ(wiederholen.fragen, QStringList{benutzt()});
        }
        sqlite3_close(anderes);
        EXPECT_TRUE(err->reports.empty());
        EXPECT_FALSE(frm->Netz().Changed());
        EXPECT_NE(kptest::readAll(a), bytes);
        EXPECT_EQ(netz().colObjects.Count(), anzahl(QStringLiteral("Select Count(*) From Objekt")));
    }
}

// "Projektdaten" meets another program writing the file like the plan save does: one box that offers to
// try again, no report in the error window (whose "Beenden" would end the program), the file as it was and
// the dialog still open; "Wiederholen" once the other program is done writes the customer.
TEST_F(Speichern, ProjektdatenHeldByAnotherProgramAreToldAndCanBeRepeated)
{
    auto kunde = [&] {
        return anzahl(QStringLiteral("Select Count(*) From Deckblatt Where Kunde1 = 'Bauherr Müller'"));
    };
    ASSERT_EQ(kunde(), 0);
    sqlite3* anderes = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(a).constData(), &anderes, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(anderes, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray bytes = kptest::readAll(a);
    {
        Antworten abbrechen([] { return kp::mb::Cancel; });
        // The dialog stays open after its OK, with the text as typed.
        kp::ModalTreiber treiber([](QDialog& d) {
            auto* feld = d.findChild<QLineEdit*>(QStringLiteral("txtDaten_0"));
            feld->setText(QStringLiteral("Bauherr Müller"));
            d.findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(feld->text(), QStringLiteral("Bauherr Müller"));
            d.findChild<QPushButton*>(QStringLiteral("pbAbbrechen"))->click();
        });
        befehl("mnuAnlagenplanDeckblatt");
        EXPECT_EQ(treiber.anzahl(), 1);
        EXPECT_EQ(abbrechen.fragen, QStringList{benutzt()});
    }
    EXPECT_TRUE(err->reports.empty());
    EXPECT_EQ(kptest::readAll(a), bytes);
    EXPECT_FALSE(cnnProjektdatei->inTransaction());
    {
        Antworten wiederholen([&] {
            sqlite3_exec(anderes, "COMMIT", nullptr, nullptr, nullptr);
            return kp::mb::Retry;
        });
        gehe(Weg::Projektdaten, {}, QStringLiteral("Bauherr Müller"));
        EXPECT_EQ(wiederholen.fragen, QStringList{benutzt()});
    }
    sqlite3_close(anderes);
    EXPECT_TRUE(err->reports.empty());
    EXPECT_EQ(kunde(), 1);
}

// A fault that is neither a full disk nor another program (a value the file cannot take) is still reported
// in the error window, and no message box offers to try again.
TEST_F(Speichern, AFaultOfTheSaveStillGoesToTheErrorWindow)
{
    wachse(1);
    netz().setU_zul(std::numeric_limits<double>::quiet_NaN());
    const QByteArray bytes = kptest::readAll(a);
    befehl("mnuAnlagenplanSpeichern");
    EXPECT_EQ(err->reports.size(), 1u);
    EXPECT_TRUE(nurHindernis().empty());
    EXPECT_TRUE(frm->Netz().Changed());
    EXPECT_EQ(kptest::readAll(a), bytes);
}

// Another program rebuilds the plan records' table with a constraint that deletes rows on a conflict (a
// rename to a name another record has would delete that record). Every path that writes compares the
// file's schema with the open's first: refused with the open's message and reason, the file byte for byte
// as it was.
TEST_F(Speichern, EveryWritePathRefusesATableRebuiltSinceTheOpen)
{
    fremd("INSERT INTO Projekt (ModulID, Bezeichnung) VALUES ('SPGFALL', 'Plan B')");
    {
        auto cnn = std::make_shared<kp::ado::Connection>();
        cnn->Open(QStringLiteral("Data Source=") + a + QStringLiteral(";Mode=ReadWrite;"));
        kptest::TabelleNeuAufbauen(cnn, QStringLiteral("Projekt"), [](QString create) {
            return create.insert(create.lastIndexOf(QLatin1Char(')')),
                                 QStringLiteral(", UNIQUE (Bezeichnung) ON CONFLICT REPLACE"));
        });
        cnn->Close();
    }
    QString strGrund;
    ASSERT_FALSE(PruefeProjektdatei(a, strGrund));
    const QByteArray bytes = kptest::readAll(a);
    const QString ziel = dir.file(QStringLiteral("kopie.mdb"));
    auto text = [&](const char* folge) { return kp::ado::schemaGeaendertText(a, QString::fromUtf8(folge), strGrund); };

    struct Fall {
        Weg weg;
        const char* name;
        QString bericht; // the error window's report, or empty
        QString box;     // the message box, or empty
    };
    const Fall faelle[] = {
        {Weg::Projektdaten, "Projektdaten", text("die Projektdaten werden nicht gespeichert."), {}},
        {Weg::Umbenennen, "Umbenennen", {}, text("die Angaben zum Anlagenplan werden nicht gespeichert.")},
        {Weg::Loeschen,
         "Löschen",
         {},
         QStringLiteral("Fehler beim Löschen des Projekts!\r\n") + text("das Projekt wird nicht gelöscht.")},
        {Weg::Kopie, "Kopie", text("die Kopie wird nicht angelegt."), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        err->reports.clear();
        boxen.clear();
        gehe(f.weg, QStringLiteral("Plan B"), QStringLiteral("Plan A"), ziel);
        QStringList berichte, texte;
        for (const auto& r : err->reports)
            berichte << r.description;
        for (const kp::MsgBoxCall& c : boxen.calls())
            if (!c.prompt.startsWith(QLatin1String("Soll der Anlagenplan")))
                texte << c.prompt;
        EXPECT_EQ(berichte, f.bericht.isEmpty() ? QStringList{} : QStringList{f.bericht});
        EXPECT_EQ(texte, f.box.isEmpty() ? QStringList{} : QStringList{f.box});
        for (const auto& r : err->reports)
            EXPECT_EQ(r.number, -1000);
        EXPECT_EQ(kptest::readAll(a), bytes);
        EXPECT_FALSE(QFile::exists(ziel));
        ASSERT_TRUE(cnnProjektdatei && cnnProjektdatei->isOpen());
        EXPECT_EQ(cnnProjektdatei->dataSource(), a);
        EXPECT_FALSE(cnnProjektdatei->inTransaction());
    }
}

// ANALYZE and VACUUM by another program change the file's schema count but nothing the open refuses: each
// path writes as before.
TEST_F(Speichern, EveryWritePathGoesOnAfterAnalyzeAndVacuum)
{
    fremd("INSERT INTO Projekt (ModulID, Bezeichnung) VALUES ('SPGFALL', 'X ANALYZE'), ('SPGFALL', 'X VACUUM')");
    for (const char* aenderung : {"ANALYZE", "VACUUM"}) {
        SCOPED_TRACE(aenderung);
        const int stand = anzahl(QStringLiteral("PRAGMA schema_version"));
        fremd(aenderung);
        EXPECT_NE(anzahl(QStringLiteral("PRAGMA schema_version")), stand);
        const QString wort = QString::fromLatin1(aenderung);
        err->reports.clear();
        boxen.clear();
        gehe(Weg::Projektdaten, {}, QStringLiteral("Kunde ") + wort);
        gehe(Weg::Umbenennen, QStringLiteral("Plan A"), QStringLiteral("Plan A ") + wort);
        gehe(Weg::Loeschen, QStringLiteral("X ") + wort, {});
        EXPECT_TRUE(err->reports.empty());
        ASSERT_EQ(boxen.calls().size(), 1u); // the delete's question
        EXPECT_EQ(
            shelltest::abfrage(cnnProjektdatei, QStringLiteral("Select Kunde1 From Deckblatt"))->value(0).toString(),
            QStringLiteral("Kunde ") + wort);
        EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Projekt Where Bezeichnung = 'Plan A %1'").arg(wort)), 1);
        EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Projekt Where Bezeichnung = 'X %1'").arg(wort)), 0);
    }
    const QString ziel = dir.file(QStringLiteral("kopie.mdb"));
    gehe(Weg::Kopie, {}, QStringLiteral("Kopie"), ziel);
    EXPECT_TRUE(err->reports.empty());
    EXPECT_EQ(cnnProjektdatei->dataSource(), ziel);
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Projekt Where Bezeichnung = 'Plan A VACUUM'")), 1);
    // The copy opens, saves and opens again.
    wachse(1);
    befehl("mnuAnlagenplanSpeichern");
    EXPECT_FALSE(frm->Netz().Changed());
    EXPECT_TRUE(err->reports.empty());
    const int elemente = netz().colObjects.Count();
    {
        // "Öffnen" with the copy and its newest plan chosen in the store's list.
        kp::ModalTreiber liste([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click(); });
        kp::DateiDialogRecorder dateiDialog;
        dateiDialog.queue(ziel);
        befehl("mnuLoad");
    }
    EXPECT_EQ(strPlanBezeichnung, QStringLiteral("Plan A VACUUM"));
    EXPECT_EQ(netz().colObjects.Count(), elemente);
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Objekt")), elemente);
    EXPECT_TRUE(err->reports.empty());
}
