// Plan commands: the save query, the recent-plans menu, loads that must not move the plan record,
// plan management, the plan type, information, printing and the extras.
#include "ShellTest.h"

#include "SpgFall/anwendung/frmNetzInfo.h"
#include "tests/BildAblage.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Each test starts from the base fixture's state with the message-box record and the fake store's
// call log emptied, so its assertions see only the boxes and store calls it causes itself.
class Plan : public shelltest::ShellMitPlanA {
protected:
    void SetUp() override
    {
        ShellMitPlanA::SetUp();
        // A fatal failure in the base SetUp stops here, before the clearing touches a shell that
        // was never built.
        ASSERT_FALSE(HasFatalFailure());
        boxen.clear();
        projekt->aufrufe.clear();
    }
};

} // namespace

// Drives SpeichernAbfrage through one row per case: whether the plan is changed, the project file
// is open and a plan record exists, how the question is answered, and whether the store's save
// dialog and the project save-as succeed.
TEST_F(Plan, SaveQueryMatrix)
{
    struct Fall {
        const char* name;
        bool changed;
        bool datei;
        bool mitRecord;
        int antwort;
        bool storeSpeichert;  // the store's save dialog (new record) is confirmed
        bool kopieGelingt;    // the project save-as succeeds
        const char* frage;    // empty: no question
        bool abbruch;
        const char* store;    // calls of the store
    };
    const Fall faelle[] = {
        {"unverändert", false, true, true, kp::mb::Yes, true, false, "", false, ""},
        {"Record, Nein", true, true, true, kp::mb::No, true, false, "Wollen Sie den Anlagenplan 'Plan A' speichern?", false, ""},
        {"Record, Ja", true, true, true, kp::mb::Yes, false, false, "Wollen Sie den Anlagenplan 'Plan A' speichern?", false,
         "Speichern %1"},
        {"neu, Ja, abgebrochen", true, true, false, kp::mb::Yes, false, false,
         "Wollen Sie den aktuellen Anlagenplan speichern?", true, "Speichern 0"},
        {"neu, Ja, gespeichert", true, true, false, kp::mb::Yes, true, false,
         "Wollen Sie den aktuellen Anlagenplan speichern?", false, "Speichern 0"},
        {"ohne Datei, Nein", true, false, false, kp::mb::No, true, false,
         "Wollen Sie die Änderungen als neues Projekt speichern?", false, ""},
        {"ohne Datei, Ja, Kopie scheitert", true, false, false, kp::mb::Yes, true, false,
         "Wollen Sie die Änderungen als neues Projekt speichern?", true, ""},
        {"ohne Datei, Ja, gespeichert", true, false, false, kp::mb::Yes, true, true,
         "Wollen Sie die Änderungen als neues Projekt speichern?", true, "Speichern 0"},
    };
    // The cases share one window, so each row first restores the state the previous row may have
    // changed.
    for (const Fall& f : faelle) {
        // A row without a file closes it; the next row reopens file a before setting its own
        // state.
        if (!cnnProjektdatei || !cnnProjektdatei->isOpen()) {
            shell->antwort = false;
            oeffne(a);
        }
        // mitRecord picks between plan A's record and 0, the id of a plan never saved.
        lngAktProjektID = f.mitRecord ? planA : 0;
        frm->setStrBezeichnung(QStringLiteral("Plan A"));
        if (!f.datei)
            cnnProjektdatei->Close();
        shell->antwort = f.kopieGelingt;
        // A failed save-as is modelled by an empty target path alongside shell->antwort false.
        shell->kopieDatei = f.kopieGelingt ? vorlage(QStringLiteral("kopie.mdb")) : QString();
        frm->Netz().setChanged(f.changed);
        projekt->aufrufe.clear();
        projekt->speichernNamen.clear();
        // A name in speichernNamen lets the store's save dialog be confirmed; with none queued
        // that dialog counts as cancelled, as in "neu, Ja, abgebrochen".
        if (f.storeSpeichert)
            projekt->speichernNamen.push_back(QStringLiteral("Neu"));
        boxen.clear();
        // An answer is queued only for rows that expect a question, so a row such as "unverändert"
        // queues nothing.
        if (*f.frage)
            boxen.queue(f.antwort);
        // abbruch starts at the opposite of the expected result, so the check proves
        // SpeichernAbfrage set it rather than left it alone.
        bool abbruch = !f.abbruch;
        frm->SpeichernAbfrage(abbruch);
        EXPECT_EQ(abbruch, f.abbruch) << f.name;
        if (*f.frage) {
            ASSERT_EQ(boxen.calls().size(), 1u) << f.name;
            EXPECT_EQ(boxen.calls()[0].prompt, QString::fromUtf8(f.frage)) << f.name;
            EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("KorvalPro - Anlagenplanung")) << f.name;
            EXPECT_EQ(boxen.calls()[0].style, kp::mb::YesNo) << f.name;
        } else {
            EXPECT_TRUE(boxen.calls().empty()) << f.name;
        }
        QString store = QString::fromUtf8(f.store);
        // %1 stands for plan A's record id: "Record, Ja" expects "Speichern " followed by planA,
        // while new plans are saved as record 0.
        store.replace(QStringLiteral("%1"), QString::number(planA));
        EXPECT_EQ(projekt->aufrufe, store.isEmpty() ? QStringList{} : QStringList{store}) << f.name;
    }
}

// Seven records are dated 1 to 7 January, and record 6 has a NULL name. Newest first, the five
// shown are 7, 6, 5, 4, 3, giving "P7", "", "P5", "P4", "P3".
TEST_F(Plan, RecentPlansShowTheFiveNewestOfThisModuleOnly)
{
    sql(a, QStringLiteral("DELETE FROM Projekt"));
    for (int i = 1; i <= 7; ++i)
        sql(a, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, ZuletztGespeichert) VALUES ('SPGFALL', ?, ?)"),
            {i == 6 ? QVariant() : QVariant(QStringLiteral("P%1").arg(i)), QStringLiteral("2020-01-0%1T10:00:00").arg(i)});
    // Another module's newer record is not listed.
    sql(a, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, ZuletztGespeichert) VALUES ('SCHUTZ', 'S', '2021-01-01')"));
    frm->InitAnlagenplanMenu();
    QStringList texte;
    for (QAction* x : planEintraege())
        texte << x->text();
    // A record without a name shows an empty item.
    EXPECT_EQ(texte, (QStringList{"P7", "", "P5", "P4", "P3"}));
    // The Dummy02 item is shown while at least one plan is listed.
    EXPECT_TRUE(kptest::Kind<QAction>(*frm, "mnuAnlagenplanDummy02")->isVisible());
    // Rebuilt: still five, none doubled.
    frm->InitAnlagenplanMenu();
    EXPECT_EQ(planEintraege().size(), 5u);
    // After the second build the menu holds 9 + 1 + 5 texts, so rebuilding replaced the entries
    // instead of appending five more.
    EXPECT_EQ(shelltest::menuTexte(kptest::Kind<QMenu>(*frm, "mnuAnlagenplan")).size(), 9 + 1 + 5);

    sql(a, QStringLiteral("DELETE FROM Projekt WHERE ModulID = 'SPGFALL'"));
    frm->InitAnlagenplanMenu();
    // With no record of this module, the single Plan0 entry remains but is hidden, and its data
    // reads "0".
    EXPECT_EQ(planEintraege().size(), 1u);
    EXPECT_FALSE(kptest::Kind<QAction>(*frm, "mnuAnlagenplanDummy02")->isVisible());
    EXPECT_FALSE(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->isVisible());
    EXPECT_EQ(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->data().toString(), QStringLiteral("0"));
}

// Plan A is the only record, so Plan0 loads it: the record id and the caption change to plan A.
TEST_F(Plan, RecentPlanItemLoadsThePlan)
{
    frm->Netz().Init();
    lngAktProjektID = 0;
    frm->InitAnlagenplanMenu();
    kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->trigger();
    EXPECT_EQ(lngAktProjektID, planA);
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung [Plan A]"));
}

// The later date 2999-01-01 makes R the newest record, so it becomes the Plan0 entry.
TEST_F(Plan, RecordWithoutPlanRowOrFailingLoadLeavesEditorAndRecordAsTheyWere)
{
    // Plan A in the editor with a consumer-free plan of its own; the record R has no plan row.
    sql(a, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, ZuletztGespeichert) VALUES ('SPGFALL', 'R', '2999-01-01')"));
    // R was inserted last, so its id is the largest in Projekt.
    const int32_t r = anzahl(QStringLiteral("SELECT MAX(ProjektID) FROM Projekt"));
    frm->InitAnlagenplanMenu();
    ASSERT_EQ(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->text(), QStringLiteral("R"));
    // The element count is kept so the failed load can be shown to leave the editor's plan
    // untouched.
    const int elemente = static_cast<int>(netz().colObjects.Count());
    kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->trigger();
    EXPECT_EQ(lngAktProjektID, planA);
    EXPECT_EQ(frm->strBezeichnung(), QStringLiteral("Plan A"));
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung [Plan A]"));

    // The same through the plan management.
    projekt->ladenAntworten = {r};
    // The fake management dialog answers with R; the record id must stay plan A because R has no
    // plan row.
    frm->mnuAnlagenplanVerwaltung_Click();
    EXPECT_EQ(lngAktProjektID, planA);

    // A plan row whose tables cannot be read: the editor's load fails.
    const int32_t kaputt = speichereNeu(QStringLiteral("Kaputt"));
    sql(a, QStringLiteral("UPDATE Projekt SET ZuletztGespeichert = '2999-12-31' WHERE ProjektID = ?"), {kaputt});
    lngAktProjektID = planA;
    frm->setStrBezeichnung(QStringLiteral("Plan A"));
    // With the Objekt table renamed, the editor's load of Kaputt cannot read its tables. The table
    // is renamed back right after the trigger so the following save works.
    sql(a, QStringLiteral("ALTER TABLE Objekt RENAME TO ObjektWeg"));
    frm->InitAnlagenplanMenu();
    ASSERT_EQ(kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->text(), QStringLiteral("Kaputt"));
    kptest::Kind<QAction>(*frm, "mnuAnlagenplanPlan0")->trigger();
    sql(a, QStringLiteral("ALTER TABLE ObjektWeg RENAME TO Objekt"));
    EXPECT_EQ(lngAktProjektID, planA);
    EXPECT_EQ(frm->strBezeichnung(), QStringLiteral("Plan A"));
    EXPECT_EQ(static_cast<int>(netz().colObjects.Count()), elemente);

    // The next save goes to plan A's record; R still has no plan row.
    frm->Netz().setChanged(true);
    projekt->aufrufe.clear();
    frm->mnuAnlagenplanSpeichern_Click();
    EXPECT_EQ(projekt->aufrufe, QStringList{QStringLiteral("Speichern %1").arg(planA)});
    // The save went to plan A's record and wrote no SpgFall row for R.
    EXPECT_EQ(anzahl(QStringLiteral("SELECT COUNT(*) FROM SpgFall WHERE ProjektID = %1").arg(r)), 0);
}

TEST_F(Plan, PlanRemovedInManagementGivesUndefiniertAndANewPlan)
{
    QString name;
    // An id with no record yields false and the name "undefiniert".
    EXPECT_FALSE(frm->LeseAnlagenplanBezeichnung(9999, name));
    EXPECT_EQ(name, QStringLiteral("undefiniert"));

    // imDialog runs while the management dialog is open and deletes plan A's record underneath the
    // editor.
    projekt->imDialog = [&](const kp::ado::ConnectionPtr& cnn) {
        cnn->Execute(QStringLiteral("DELETE FROM Projekt WHERE ProjektID = ?"), {planA});
    };
    projekt->ladenAntworten = {-1};
    frm->Netz().setChanged(true);
    boxen.queue(kp::mb::No); // the management's own save query
    boxen.queue(kp::mb::No); // the new plan's save query
    frm->mnuAnlagenplanVerwaltung_Click();
    projekt->imDialog = nullptr;
    // With its record gone the editor holds a new plan: id 0, name "undefiniert" and a caption
    // without a bracketed name.
    EXPECT_EQ(lngAktProjektID, 0);
    EXPECT_EQ(frm->strBezeichnung(), QStringLiteral("undefiniert"));
    EXPECT_EQ(caption(), QStringLiteral("KorvalPro - Anlagenplanung"));
}

TEST_F(Plan, PlanTypeDoesNotMarkThePlanChanged)
{
    frm->Netz().setChanged(false);
    const bool vorher = blnGewerbebau;
    // Toggling the plan type flips blnGewerbebau and the menu check together.
    kptest::Kind<QAction>(*frm, "mnuAnlagenplanGewerbebau")->trigger();
    EXPECT_EQ(blnGewerbebau, !vorher);
    EXPECT_EQ(kptest::Kind<QAction>(*frm, "mnuAnlagenplanGewerbebau")->isChecked(), !vorher);
    EXPECT_FALSE(frm->Netz().Changed());
    // A new plan keeps the type in use.
    frm->mnuAnlagenplanNeu_Click();
    EXPECT_EQ(blnGewerbebau, !vorher);
    EXPECT_EQ(lngAktProjektID, 0);
    // SetGewerbeVersion(true) leaves the type item checked.
    frm->SetGewerbeVersion(true);
    EXPECT_TRUE(kptest::Kind<QAction>(*frm, "mnuAnlagenplanGewerbebau")->isChecked());
}

TEST_F(Plan, InfoShowsTheRecordOrSavesAPlanWithoutOne)
{
    sql(a, QStringLiteral("UPDATE Projekt SET Erstellt = '2007-03-03T09:05:00', ZuletztGespeichert = '2008-12-24T18:30:00', "
                          "Kommentar = NULL, Anwender = 'Meier' WHERE ProjektID = ?"),
        {planA});
    QString erstellt;
    QString kommentar;
    // The driver runs for each modal dialog shown: it reads the info fields, stores a screenshot
    // and rejects.
    kp::ModalTreiber t([&](QDialog& d) {
        auto& info = dynamic_cast<frmNetzInfo&>(d);
        erstellt = info.findChild<QPlainTextEdit*>(QStringLiteral("txtErstellt"))->toPlainText();
        kommentar = info.findChild<QPlainTextEdit*>(QStringLiteral("txtKommentar"))->toPlainText();
        EXPECT_EQ(info.findChild<QLineEdit*>(QStringLiteral("txtBezeichnung"))->text(), QStringLiteral("Plan A"));
        EXPECT_EQ(info.findChild<QLineEdit*>(QStringLiteral("txtAnwender"))->text(), QStringLiteral("Meier"));
        EXPECT_EQ(info.windowTitle(), QStringLiteral("Anlagenplan - Information"));
        kptest::BildAblegen(info, QStringLiteral("frmNetzInfo.png"));
        d.reject();
    });
    frm->mnuAnlagenplanInfo_Click();
    EXPECT_EQ(t.anzahl(), 1);
    // The expected date is written with CRLF as NetzInfoDatum returns it; the plain-text edit
    // shows LF, so the pairs are replaced before comparing.
    EXPECT_EQ(erstellt, QStringLiteral("am: 03.03.2007\r\num: 09:05 Uhr").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A NULL Kommentar shows as empty text.
    EXPECT_EQ(kommentar, QString());

    // A plan not saved yet: the store's save dialog instead.
    lngAktProjektID = 0;
    projekt->aufrufe.clear();
    frm->mnuAnlagenplanInfo_Click();
    EXPECT_EQ(projekt->aufrufe, QStringList{"Speichern 0"});
    EXPECT_EQ(t.anzahl(), 1);
}

TEST_F(Plan, NetzInfoInitCases)
{
    sql(a, QStringLiteral("UPDATE Projekt SET Erstellt = NULL WHERE ProjektID = ?"), {planA});
    frmNetzInfo ohneDatum;
    // A record whose Erstellt is NULL makes Init return false.
    EXPECT_FALSE(ohneDatum.Init(cnnProjektdatei, planA));
    frmNetzInfo keinRecord;
    // An unknown record id still initialises, with empty fields.
    EXPECT_TRUE(keinRecord.Init(cnnProjektdatei, 9999));
    EXPECT_TRUE(keinRecord.findChild<QLineEdit*>(QStringLiteral("txtBezeichnung"))->text().isEmpty());
    EXPECT_TRUE(keinRecord.findChild<QPlainTextEdit*>(QStringLiteral("txtErstellt"))->toPlainText().isEmpty());
    // NetzInfoDatum turns an ISO timestamp into "am: dd.MM.yyyy", CRLF, "um: hh:mm Uhr"; a null
    // variant gives an empty string.
    EXPECT_EQ(NetzInfoDatum(QStringLiteral("2007-03-03T09:05:00")), QStringLiteral("am: 03.03.2007\r\num: 09:05 Uhr"));
    EXPECT_EQ(NetzInfoDatum(QVariant()), QString());
}

TEST_F(Plan, PrintAndPartsListsOpenTheirWindows)
{
    // Each window shown, with the pages the page selection has ticked.
    QStringList aufrufe;
    // Each modal dialog adds its class name and the concatenated tags of the pages ticked in
    // frmSelPrint; other dialogs add empty tags.
    kp::ModalTreiber t([&](QDialog& d) {
        QString seiten;
        if (auto* sel = dynamic_cast<frmSelPrint*>(&d))
            for (const SeitenKnoten& k : sel->Seiten())
                if (k.blnChecked)
                    seiten += k.strTag;
        aufrufe << QStringLiteral("%1 '%2'").arg(QString::fromLatin1(d.metaObject()->className()), seiten);
    });
    frm->Netz().SelectObject(2, 1);
    frm->mnuAnlagenplanDrucken_Click();
    // A plan with nothing worth listing opens no parts-list window.
    setStuecklistenBauer([&](kp::Grid&, clsNetz&, const QString& strTyp, FreieZeilenLeser*, int32_t&, bool& blnSinnvoll) {
        aufrufe << QStringLiteral("Stueckliste %1").arg(strTyp);
        blnSinnvoll = false;
    });
    frm->findChild<QAction*>(QStringLiteral("mnuExtrasStuecklisteGesamt"))->trigger();
    // Restoring the default builder keeps the replacement from reaching later tests.
    setStuecklistenBauer({});
    // The print selection opened with no page ticked, and the parts list was asked for type "1"
    // only.
    EXPECT_EQ(aufrufe, (QStringList{"frmSelPrint ''", "Stueckliste 1"}));
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Kein HAK bzw. Zähler gefunden!"));
}
