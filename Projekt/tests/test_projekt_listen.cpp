// Tests of the project list "Verwaltung", the organisation dialog and the deletion of a plan with its rows.
#include "Projekt/frmLaden.h"
#include "platform/controls/Formular.h"
#include "Projekt/frmOrganisation.h"
#include "Projekt/frmSpeichern.h"
#include "ProjektFixture.h"
#include "platform/controls/Grid.h"

#include <QComboBox>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kptest;

namespace {

// Tables with a SpgFallID (s) or ProjektID (n) that a plan's deletion may touch, and which command clears
// them: L the project list, O the organisation dialog.
struct PlanTabelle {
    // Table name, used both in the INSERT of the fixture and in the row counts of pruefe.
    const char* name;
    // Column that holds the key: SpgFallID for rows tied to a plan, ProjektID for rows tied to the
    // project.
    const char* spalte;
    // True when spalte holds the ProjektID, so the fixture writes and pruefe checks the project
    // number (p1 or p2) instead of the plan number (11 or 12).
    bool proProjekt;
    // True when deleting through the project list (frmLaden) is expected to remove the first
    // plan's row from this table.
    bool liste;
    // True when deleting through the organisation dialog is expected to remove the first plan's
    // row from this table.
    bool organisation;
};
// Seventeen tables. The seven from FI to STUECKLISTE are cleared only by the organisation dialog.
// Sicherung is false in both columns, so its rows must survive either deletion.
const PlanTabelle planTabellen[] = {
    {"Objekt", "SpgFallID", false, true, true},       {"Verschaltung", "SpgFallID", false, true, true},
    {"Verbindung", "SpgFallID", false, true, true},   {"ZweigObjekt", "SpgFallID", false, true, true},
    {"Verbraucher", "SpgFallID", false, true, true},  {"Leitung", "SpgFallID", false, true, true},
    {"Schalter", "SpgFallID", false, true, true},     {"FI", "SpgFallID", false, false, true},
    {"HAK", "SpgFallID", false, false, true},         {"SicherungLS", "SpgFallID", false, false, true},
    {"SicherungNH", "SpgFallID", false, false, true}, {"Motorschutz", "SpgFallID", false, false, true},
    {"Zaehler", "SpgFallID", false, false, true},     {"STUECKLISTE", "ProjektID", true, false, true},
    {"BerSpg", "ProjektID", true, true, true},        {"Sicherung", "SpgFallID", false, false, false},
    {"SpgFall", "ProjektID", true, true, true},
};

} // namespace

// Fixture for the plan deletion tests: two SPGFALL projects, each with one row in every table of
// planTabellen, checked afterwards by pruefe.
class PlanLoeschen : public ProjektTest {
protected:
    // Two plans with one row in every plan table each; returns the first plan's ProjektID.
    void SetUp() override
    {
        // The base SetUp runs first, so file exists before any row is added to it.
        ProjektTest::SetUp();
        // The first plan gets the later timestamp, so it is the newest and becomes data row 1 of
        // the list.
        p1 = addProjekt("SPGFALL", "Halle", "2025-03-01 10:00:00");
        p2 = addProjekt("SPGFALL", "Büro", "2025-02-01 10:00:00");
        // Plan 1 gets SpgFallID 11 and plan 2 gets 12; these are the values pruefe looks for in
        // the SpgFallID columns.
        for (auto [p, s] : {std::pair{p1, 11LL}, std::pair{p2, 12LL}}) {
            for (const PlanTabelle& t : planTabellen) {
                // The SpgFall row is the one that links the plan number to its project, so it is
                // written with both keys.
                if (QLatin1String(t.name) == QLatin1String("SpgFall"))
                    sql(file, QStringLiteral("INSERT INTO SpgFall (SpgFallID, ProjektID) VALUES (%1, %2)").arg(s).arg(p));
                else if (QLatin1String(t.name) == QLatin1String("Sicherung"))
                    sql(file, QStringLiteral("INSERT INTO Sicherung (SpgFallID, ObjektID) VALUES (%1, 1)").arg(s));
                else
                    sql(file, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(t.name, t.spalte)
                                  .arg(t.proProjekt ? p : s));
            }
        }
        // The connection is opened only after all rows are in place.
        open();
    }

    // Rows left of plan 1 per table, and the check that plan 2 kept all of its rows.
    void pruefe(bool organisation)
    {
        // For each table the first plan must be gone exactly when the chosen command clears that
        // table, and the second plan must keep its single row in every case.
        for (const PlanTabelle& t : planTabellen) {
            SCOPED_TRACE(t.name);
            // Selects the flag of the command under test: true for the organisation dialog, false
            // for the project list.
            const bool weg = organisation ? t.organisation : t.liste;
            // Example: for Zaehler with organisation false, weg is false, so the row with
            // SpgFallID 11 must still be there once.
            EXPECT_EQ(count(file, t.name, QStringLiteral("%1 = %2").arg(t.spalte).arg(t.proProjekt ? p1 : 11)), weg ? 0 : 1);
            EXPECT_EQ(count(file, t.name, QStringLiteral("%1 = %2").arg(t.spalte).arg(t.proProjekt ? p2 : 12)), 1);
        }
        // Both commands remove the project row itself, whatever happens to the tables.
        EXPECT_EQ(count(file, "Projekt", QStringLiteral("ProjektID = %1").arg(p1)), 0);
        EXPECT_EQ(count(file, "Projekt", QStringLiteral("ProjektID = %1").arg(p2)), 1);
    }

    long long p1 = 0;
    long long p2 = 0;
};

TEST_F(PlanLoeschen, TheProjectListDeletesExactlyItsTablesAfterTheQuestion)
{
    // The list shows only the records of the module key it is given.
    frmLaden f;
    f.Init("SPGFALL", cnn);
    // A heading row plus the two plans.
    ASSERT_EQ(liste(f)->Rows(), 3);
    // The newest plan comes first and is the current row, so it is the one that cmdDel deletes.
    EXPECT_EQ(liste(f)->TextMatrix(1, 0), "Halle");
    // Collects every message box shown while it lives and answers each one with the next queued
    // button.
    kp::MsgBoxRecorder boxes;
    // The first answer is No, so the first click must leave every row in place.
    boxes.queue(kp::mb::No);
    knopf(f, "cmdDel")->click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].prompt, "Soll der Anlagenplan Halle gelöscht werden?");
    // The question is shown with a question icon and Yes and No buttons.
    EXPECT_EQ(boxes.calls()[0].style, kp::mb::Question | kp::mb::YesNo);
    EXPECT_EQ(boxes.calls()[0].title, "KorvalPro");
    // After the No there are still two projects and two Objekt rows.
    EXPECT_EQ(count(file, "Projekt"), 2);
    EXPECT_EQ(count(file, "Objekt"), 2);

    // The second click is answered Yes and goes ahead with the deletion.
    boxes.queue(kp::mb::Yes);
    knopf(f, "cmdDel")->click();
    // Only the new question is recorded; a deletion that succeeds shows no further box.
    EXPECT_EQ(boxes.calls().size(), 2u);
    pruefe(false);
    // The deleted plan's row leaves the grid; the remaining plan moves up to row 1 and becomes
    // current.
    ASSERT_EQ(liste(f)->Rows(), 2);
    EXPECT_EQ(liste(f)->TextMatrix(1, 0), "Büro");
    EXPECT_EQ(liste(f)->Row(), 1);
}

TEST_F(PlanLoeschen, TheOrganisationDialogAlsoClearsTheOlderTables)
{
    frmOrganisation f;
    // An empty module name starts the dialog without a given module; index 4 of the module box
    // then selects SPGFALL.
    f.Init("", cnn);
    module(f)->setCurrentIndex(4);
    ASSERT_EQ(f.ModulID(), "SPGFALL");
    ASSERT_EQ(liste(f)->Rows(), 3);
    // FindRow looks up the row by its ProjektID, so the first plan is selected whatever its
    // position.
    liste(f)->setRow(liste(f)->FindRow(p1));
    knopf(f, "cmdDel")->click(); // no question
    // pruefe(true) expects the seven tables that the list leaves alone to be cleared as well.
    pruefe(true);
    EXPECT_EQ(liste(f)->Rows(), 2);
}

TEST_F(PlanLoeschen, AFailureHalfWayLeavesEveryRowAndReportsIt)
{
    // The third statement fails: the file must look as before and the list stays as it was shown.
    sql(file, "DROP TABLE Verbindung");
    frmLaden f;
    f.Init("SPGFALL", cnn);
    kp::MsgBoxRecorder boxes;
    boxes.queue(kp::mb::Yes);
    knopf(f, "cmdDel")->click();
    // The question is followed by exactly one error box.
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_TRUE(boxes.calls()[1].prompt.startsWith("Fehler beim Löschen des Projekts!\r\n"));
    // The box carries more than the fixed heading, so the text of the failing statement is
    // appended to it.
    EXPECT_GT(boxes.calls()[1].prompt.size(), QString("Fehler beim Löschen des Projekts!\r\n").size());
    EXPECT_EQ(boxes.calls()[1].style, kp::mb::Exclamation | kp::mb::OKOnly);
    // Objekt and Verschaltung come before the dropped table, and they still hold both rows, so the
    // steps already done were undone as well.
    EXPECT_EQ(count(file, "Projekt"), 2);
    EXPECT_EQ(count(file, "Objekt"), 2);
    EXPECT_EQ(count(file, "Verschaltung"), 2);
    EXPECT_EQ(count(file, "SpgFall"), 2);
    // After the failure the grid still shows the heading and both plans.
    EXPECT_EQ(liste(f)->Rows(), 3);
    // No transaction is left open after the failure.
    EXPECT_FALSE(cnn->inTransaction());
}

TEST_F(PlanLoeschen, APlanRowWithoutKeyStopsBeforeAnythingIsDeleted)
{
    // SQLite turns a NULL INTEGER PRIMARY KEY into a new number; a plain column keeps the Null.
    sql(file, "CREATE TABLE SpgFallNeu AS SELECT * FROM SpgFall; DROP TABLE SpgFall; ALTER TABLE SpgFallNeu RENAME TO SpgFall;");
    // Only the copy, which has no key constraint, can hold the NULL; the first plan's row is left
    // with no SpgFallID.
    sql(file, QStringLiteral("UPDATE SpgFall SET SpgFallID = NULL WHERE ProjektID = %1").arg(p1));
    // The connection is closed and opened again after the schema change.
    store.CloseDatabase(cnn);
    open();
    frmOrganisation f;
    f.Init("SPGFALL", cnn);
    liste(f)->setRow(liste(f)->FindRow(p1));
    // Nothing is queued: the organisation dialog asks no question, so the only box can be the
    // error.
    kp::MsgBoxRecorder boxes;
    knopf(f, "cmdDel")->click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].prompt.startsWith("Fehler beim Löschen des Projekts!"));
    // Both project rows remain, so nothing was deleted before the error was found.
    EXPECT_EQ(count(file, "Projekt"), 2);
}

TEST_F(PlanLoeschen, APlanWithoutPlanRowLosesOnlyItsProjectRow)
{
    // A third project with no SpgFall row and no rows in the other plan tables.
    const long long p3 = addProjekt("SPGFALL", "Leer", "2025-04-01 10:00:00");
    frmOrganisation f;
    f.Init("SPGFALL", cnn);
    liste(f)->setRow(liste(f)->FindRow(p3));
    knopf(f, "cmdDel")->click();
    // Only the empty project's own row goes, leaving the two plans of the fixture.
    EXPECT_EQ(count(file, "Projekt"), 2);
    // The Objekt rows of the other two plans are untouched.
    EXPECT_EQ(count(file, "Objekt"), 2);
}

TEST_F(ProjektTest, OtherModulesLoseTheirOwnRecord)
{
    struct Case {
        const char* modul;
        const char* tabelle;
        // Whether deleting the project is expected to remove the row in tabelle as well.
        bool geloescht;
    };
    const Case cases[] = {
        {"SCHUTZ", "Schutz", true}, {"ZAEHLER", "Zaehler", true}, {"KBS", "BerSpg", true}, {"STRBEL", "StrBel", false}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modul);
        // Each module gets its own project, and the list of that module shows only that record, so
        // it is the current row.
        const long long p = addProjekt(c.modul, "X", "2025-01-01 00:00:00");
        sql(file, QStringLiteral("INSERT INTO %1 (ProjektID) VALUES (%2)").arg(c.tabelle).arg(p));
        frmLaden f;
        f.Init(c.modul, cnn);
        knopf(f, "cmdDel")->click(); // no question outside "SPGFALL"
        EXPECT_EQ(count(file, "Projekt", QStringLiteral("ProjektID = %1").arg(p)), 0);
        // Example: for STRBEL geloescht is false, so one StrBel row with the deleted ProjektID is
        // still expected.
        EXPECT_EQ(count(file, c.tabelle, QStringLiteral("ProjektID = %1").arg(p)), c.geloescht ? 0 : 1);
    }
}

// --- the project list

TEST_F(ProjektTest, TheListShowsTheModulesRecordsNewestFirstUnderTheirHeadings)
{
    // The arguments after the timestamp are the building type flag, the comment and the name of
    // the user.
    addProjekt("SPGFALL", "Alt", "2024-01-01 09:00:00", false, "k1", "Anna");
    // The newest record of all belongs to another module and must not appear in the list.
    addProjekt("ZAEHLER", "Fremd", "2026-01-01 09:00:00");
    const long long neu = addProjekt("SPGFALL", "Neu", "2025-06-30 17:45:00", true, "k2", "Bert");
    addProjekt("SPGFALL", "Mitte", "2025-06-30 08:00:00");
    open();
    frmLaden f;
    f.Init("SPGFALL", cnn);
    const kp::Grid& g = *liste(f);
    // A heading row plus the three SPGFALL records.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.FixedRows(), 1);
    // Seven columns, the last of them hidden; in a data row it holds the module key.
    EXPECT_EQ(g.Cols(), 7);
    EXPECT_TRUE(g.ColHidden(6));
    const QStringList heads = {"Anlagenbez.", "Typ", "Bearbeitet von", "erstellt", "geändert", "Kommentar"};
    for (int c = 0; c < heads.size(); ++c)
        EXPECT_EQ(g.TextMatrix(0, c), heads[c]);
    EXPECT_EQ(g.TextMatrix(1, 0), "Neu");
    // Neu and Mitte share a day and differ only in the hour, so the order also takes the time of
    // day into account.
    EXPECT_EQ(g.TextMatrix(2, 0), "Mitte");
    EXPECT_EQ(g.TextMatrix(3, 0), "Alt");
    // The building type true is shown as G, false as W; the timestamp given to addProjekt appears
    // in the changed column, and both dates are written as day.month.year.
    const QStringList row1 = {"Neu", "G", "Bert", "02.01.2025", "30.06.2025", "k2", "SPGFALL"};
    for (int c = 0; c < row1.size(); ++c)
        EXPECT_EQ(g.TextMatrix(1, c), row1[c]) << c;
    // The row data holds the ProjektID of the record.
    EXPECT_EQ(g.RowData(1).toLongLong(), neu);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_TRUE(knopf(f, "cmdOpen")->isEnabled());
    EXPECT_TRUE(knopf(f, "cmdDel")->isEnabled());
}

TEST_F(ProjektTest, LadenOpensTheChosenRecord)
{
    addProjekt("SPGFALL", "Alt", "2024-01-01 09:00:00", false, "Kommentar alt", "Anna");
    const long long neu = addProjekt("SPGFALL", "Neu", "2025-01-01 09:00:00", true, "Kommentar neu", "Bert");
    open();
    struct Case {
        int zeile;
        bool doppelklick;
        const char* name;
        const char* kommentar;
        bool gewerbe;
    };
    // Row 1 is opened with the open button and row 2 by a double-click on its first cell.
    const Case cases[] = {{1, false, "Neu", "Kommentar neu", true}, {2, true, "Alt", "Kommentar alt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The driver runs when the modal list is shown and chooses the row there.
        kp::setModalDriver([&](QDialog& d) {
            auto* f = qobject_cast<frmLaden*>(&d);
            ASSERT_NE(f, nullptr);
            liste(*f)->setRow(c.zeile);
            if (c.doppelklick) {
                // The double-click is sent to the centre of the cell in the chosen row.
                const QRect r = liste(*f)->table()->visualRect(liste(*f)->table()->model()->index(c.zeile, 0));
                QTest::mouseDClick(liste(*f)->table()->viewport(), Qt::LeftButton, {}, r.center());
            } else {
                knopf(*f, "cmdOpen")->click();
            }
        });
        QString name, kommentar;
        // The flag starts as the opposite of the expected value, so the check below proves that
        // Laden writes it.
        bool gewerbe = !c.gewerbe;
        const int32_t id = store.Laden("SPGFALL", name, kommentar, cnn, gewerbe);
        // Exactly the first row yields the newest record.
        EXPECT_EQ(id == neu, c.zeile == 1);
        EXPECT_GT(id, 0);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(kommentar, c.kommentar);
        EXPECT_EQ(gewerbe, c.gewerbe);
    }
}

TEST_F(ProjektTest, DoubleClickingTheHeadingRowOpensNothing)
{
    addProjekt("SPGFALL", "Plan", "2025-01-01 09:00:00");
    open();
    frmLaden f;
    f.Init("SPGFALL", cnn);
    // The dialog is shown so that its cells have a position for the mouse clicks.
    f.show();
    ASSERT_EQ(liste(f)->Row(), 1); // a data row is current
    // On the table itself and on the heading strip that lies over it.
    QTableWidget* t = liste(f)->table();
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 0)).center());
    // Every visible child table view of the grid receives the same double-click on the heading
    // cell.
    for (QTableView* strip : t->findChildren<QTableView*>())
        if (strip->isVisible())
            QTest::mouseDClick(strip->viewport(), Qt::LeftButton, {}, strip->visualRect(t->model()->index(0, 0)).center());
    EXPECT_TRUE(f.isVisible());
    // A ProjektID of -1 means that no record was chosen.
    EXPECT_EQ(f.ProjektID(), -1);
}

TEST_F(ProjektTest, CancellingTheListLeavesTheTextsAndHandsBackTheType)
{
    open();
    kp::setModalDriver([](QDialog& d) {
        auto* f = qobject_cast<frmLaden*>(&d);
        ASSERT_NE(f, nullptr);
        // An empty module: nothing to open, delete or edit.
        EXPECT_EQ(liste(*f)->Rows(), 1);
        EXPECT_FALSE(knopf(*f, "cmdOpen")->isEnabled());
        EXPECT_FALSE(knopf(*f, "cmdDel")->isEnabled());
        // Neither click has anything to act on, so the list stays open.
        knopf(*f, "cmdEdit")->click();
        knopf(*f, "cmdOpen")->click();
        EXPECT_TRUE(f->isVisible());
        // Escape closes the list without a choice; Laden then returns -1 and leaves the texts and
        // the type as they were.
        QTest::keyClick(liste(*f)->table(), Qt::Key_Escape);
    });
    QString name = "n", kommentar = "k";
    bool gewerbe = true;
    EXPECT_EQ(store.Laden("SPGFALL", name, kommentar, cnn, gewerbe), -1);
    EXPECT_EQ(name, "n");
    EXPECT_EQ(kommentar, "k");
    EXPECT_TRUE(gewerbe);
}

TEST_F(ProjektTest, EditingARecordRefillsTheListAndHandsBackItsType)
{
    addProjekt("SPGFALL", "Erst", "2025-01-01 09:00:00");
    // The older record is created with the building type true and is therefore shown in row 2.
    const long long zweit = addProjekt("SPGFALL", "Zweit", "2024-01-01 09:00:00", true);
    open();
    kp::setModalDriver([&](QDialog& d) {
        // The save dialog opened by cmdEdit runs through the same driver; it changes the name,
        // switches the type to index 0 and confirms.
        if (auto* s = qobject_cast<frmSpeichern*>(&d)) {
            EXPECT_EQ(textFeld(*s, "txtBezeichnung")->text(), "Zweit");
            // Index 1 is checked because the record was saved with building type true.
            EXPECT_TRUE(anlagenTyp(*s, 1)->isChecked());
            textFeld(*s, "txtBezeichnung")->setText("Zweit geändert");
            anlagenTyp(*s, 0)->setChecked(true);
            knopf(*s, "cmdOk")->click();
            return;
        }
        auto* f = qobject_cast<frmLaden*>(&d);
        ASSERT_NE(f, nullptr);
        liste(*f)->setRow(2);
        knopf(*f, "cmdEdit")->click();
        // Saved just now, the edited record leads the list.
        EXPECT_EQ(liste(*f)->TextMatrix(1, 0), "Zweit geändert");
        // After the switch to index 0 the type column reads W.
        EXPECT_EQ(liste(*f)->TextMatrix(1, 1), "W");
        EXPECT_EQ(liste(*f)->RowData(1).toLongLong(), zweit);
        // The list is left with cancel; Laden returns -1 but still hands back the type of the
        // edited record.
        knopf(*f, "cmdCancel")->click();
    });
    QString name, kommentar;
    bool gewerbe = true;
    EXPECT_EQ(store.Laden("SPGFALL", name, kommentar, cnn, gewerbe), -1);
    EXPECT_FALSE(gewerbe);
    // The edit changed the existing row and added none.
    EXPECT_EQ(count(file, "Projekt"), 2);
}

// --- the organisation dialog

TEST_F(ProjektTest, OrganisationOpensARecordOfTheChosenModule)
{
    addProjekt("SPGFALL", "Plan", "2025-01-01 09:00:00");
    const long long z = addProjekt("ZAEHLER", "Messung", "2025-01-01 09:00:00", false, "", "Carl");
    open();
    kp::setModalDriver([&](QDialog& d) {
        auto* f = qobject_cast<frmOrganisation*>(&d);
        ASSERT_NE(f, nullptr);
        // Five modules are offered, and the first one is selected when the dialog opens.
        ASSERT_EQ(module(*f)->count(), 5);
        EXPECT_EQ(module(*f)->itemText(0), "Schutz");
        EXPECT_EQ(liste(*f)->Rows(), 1); // "SCHUTZ" has no records
        EXPECT_FALSE(knopf(*f, "cmdOpen")->isEnabled());
        knopf(*f, "cmdDel")->click();   // does nothing
        // Index 2 holds the ZAEHLER record.
        module(*f)->setCurrentIndex(2); // "Energiemessung"
        ASSERT_EQ(liste(*f)->Rows(), 2);
        // The headings differ from those of the project list dialog.
        const QStringList heads = {"Anlagenbezeichnung", "Typ", "Name Anwender", "erstellt", "geändert", "Kommentar"};
        for (int c = 0; c < heads.size(); ++c)
            EXPECT_EQ(liste(*f)->TextMatrix(0, c), heads[c]);
        EXPECT_EQ(liste(*f)->TextMatrix(1, 2), "Carl");
        knopf(*f, "cmdOpen")->click();
    });
    QString modul;
    int32_t id = 0;
    // Opening a record returns true and hands back its module key and ProjektID.
    EXPECT_TRUE(store.Organisation(modul, id, cnn));
    EXPECT_EQ(id, z);
    EXPECT_EQ(modul, "ZAEHLER");
    EXPECT_EQ(count(file, "Projekt"), 2);
}

TEST_F(ProjektTest, OrganisationStartsWithTheNamedModuleAndClosingReturnsNothing)
{
    addProjekt("SPGFALL", "Plan", "2025-01-01 09:00:00");
    open();
    // The start module can be given as its key or as its display text; both select the same entry.
    for (const char* start : {"SPGFALL", "Spannungsfall"}) {
        SCOPED_TRACE(start);
        kp::setModalDriver([](QDialog& d) {
            auto* f = qobject_cast<frmOrganisation*>(&d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(module(*f)->currentText(), "Spannungsfall");
            EXPECT_EQ(liste(*f)->Rows(), 2);
            knopf(*f, "cmdClose")->click();
        });
        QString modul = start;
        int32_t id = 5;
        // Closing returns false, sets the id to -1 and leaves the module text as it was given.
        EXPECT_FALSE(store.Organisation(modul, id, cnn));
        EXPECT_EQ(id, -1);
        EXPECT_EQ(modul, start);
    }
}

TEST_F(ProjektTest, OrganisationWithoutModulesHasNothingToChoose)
{
    open();
    // The module rows are removed while the connection is open.
    sql(file, "DELETE FROM Modul");
    frmOrganisation f;
    f.Init("", cnn);
    // With no module rows the module box is disabled and the list shows only its heading.
    EXPECT_FALSE(module(f)->isEnabled());
    EXPECT_EQ(liste(f)->Rows(), 1);
}

TEST_F(ProjektTest, ADatabaseFailureInAnOpenDialogIsShownNotThrown)
{
    addProjekt("SPGFALL", "Plan", "2025-01-01 09:00:00");
    open();
    frmLaden f;
    f.Init("SPGFALL", cnn);
    f.show();
    // The connection is closed while the dialog is still open.
    cnn->Close();
    kp::MsgBoxRecorder boxes;
    knopf(f, "cmdEdit")->click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    // The failure is reported in one box with an exclamation icon and an OK button, and the dialog
    // stays open.
    EXPECT_EQ(boxes.calls()[0].style, kp::mb::Exclamation | kp::mb::OKOnly);
    EXPECT_TRUE(f.isVisible());
}
