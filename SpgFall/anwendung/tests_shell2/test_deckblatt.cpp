// The cover-sheet dialog: its three modes, the cover-sheet row, the address file, the date forms and
// the keyboard.
#include "Shell2Test.h"

#include "SpgFall/anwendung/frmDeckblatt.h"
#include "platform/controls/Formular.h"
#include "platform/core/MsgBox.h"
#include "platform/profile/Profile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

using shell2::ProjektTest;
using shell2::lblKopf;
using shell2::txtDaten;
using shell2::txtKopf;

namespace {

// Adds two things to the project fixture: a writer for the address section of the user ini file,
// and a reader of the Deckblatt table with its columns in a fixed order. This lets tests compare
// whole rows as pipe-joined strings.
class Deckblatt : public ProjektTest {
protected:
    // Each call sets all five keys of UserDaten. Values missing from the list are written as empty
    // strings, because QStringList::value returns an empty string past the end. For example, a
    // one-element list sets Strasse and clears Ort, Telefon, Fax and eMail.
    void adresse(const QStringList& werte)
    {
        // This key order matches head fields 1 to 5 of the dialog: txtKopf 1 shows Strasse and
        // txtKopf 5 shows eMail, as the edit test reads them back.
        const char* keys[] = {"Strasse", "Ort", "Telefon", "Fax", "eMail"};
        // The bound 5 is the size of the keys array.
        for (int i = 0; i < 5; ++i)
            kp::profile::writeString(BenutzerIniDatei(), QStringLiteral("UserDaten"), QString::fromLatin1(keys[i]),
                                     werte.value(i));
    }
    // The first ten columns are the data fields txtDaten 0 to 9, in this order. The two dates are
    // fields 10 and 11. So position 6 of a row string is ProjektName, which is what txtDaten 6
    // edits.
    QStringList deckblatt(const QString& datei)
    {
        // zeilen prints a null as "<null>". An expected row with empty segments therefore proves
        // that empty strings were stored, not nulls.
        return zeilen(datei, QStringLiteral("Select Kunde1, Kunde2, Anlagenbez, Hersteller1, Hersteller2, Hersteller3, "
                                            "ProjektName, Projektnr, InstallationsOrt, Verantwortlich, "
                                            "DatumErstellung, DatumBearbeitung From Deckblatt"));
    }
};

} // namespace

// A project file deep in the folders: the field keeps the path's start and the file name in its width,
// the whole path is its tip.
TEST_F(Deckblatt, ALongProjectPathFitsItsField)
{
    // The nested path is too long for the label to show whole, so the dialog has to shorten it.
    const QString ordner = dir.file(QStringLiteral("Kunden/Familie Meier/Neubau Einfamilienhaus Gartenstraße 12/"
                                                   "Elektroplanung/Stand Dezember"));
    // mkpath also creates every missing intermediate folder.
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString lang = ordner + QStringLiteral("/Hausinstallation Meier.mdb");
    // The already prepared fixture project is copied, so the deep file has the same schema and
    // contents.
    ASSERT_TRUE(QFile::copy(strProjekt, lang));
    // oeffne closes the fixture's connection and makes the deep copy the current project file,
    // which is the file the dialog shows.
    oeffne(lang);
    frmDeckblatt dlg(kontext);
    // A nonzero argument, as in the empty-sheet test, makes the dialog take its dates from the
    // Projekt table.
    ASSERT_TRUE(dlg.InitDeckblatt(2));
    const QLabel& feld = *dlg.findChild<QLabel*>(QStringLiteral("lblProjektDatei"));
    // The text's pixel width in the label's own font must fit its contents rectangle. The label
    // therefore holds a shortened path instead of growing or being cut.
    EXPECT_LE(feld.fontMetrics().horizontalAdvance(feld.text()), feld.contentsRect().width());
    // Only the first five characters of the temporary folder are checked: the shortened text keeps
    // the start of the path.
    EXPECT_TRUE(feld.text().startsWith(dir.path().left(5))) << feld.text().toStdString();
    EXPECT_TRUE(feld.text().endsWith(QStringLiteral("Hausinstallation Meier.mdb"))) << feld.text().toStdString();
    // The tooltip carries the unshortened path.
    EXPECT_EQ(feld.toolTip(), lang);
    // This writes a picture only when KP_PNG_DIR is set.
    shell2::bild(dlg, QStringLiteral("deckblatt_langer_pfad"));
}

// DatumAnzeige and DatumSpeichertext are checked directly, with no project open. Every readable
// form gives display dd.MM.yyyy and storage yyyy-MM-dd for the same day. A time after a space or a
// T is dropped, one-digit day and month are padded, and the year 26 reads as 2026. Empty input
// stays empty, and text that is no date passes through both functions unchanged.
TEST(DatumForm, EveryStoredFormReadsAsTheSameDate)
{
    // One input text and the two results expected for it.
    struct Fall {
        const char* text;
        const char* anzeige;
        const char* gespeichert;
    };
    const Fall faelle[] = {
        {"2026-03-01", "01.03.2026", "2026-03-01"},
        {"2026-03-01 17:45:10", "01.03.2026", "2026-03-01"},
        {"2026-03-01T17:45:10", "01.03.2026", "2026-03-01"},
        {"01.03.2026", "01.03.2026", "2026-03-01"},
        {"1.3.2026", "01.03.2026", "2026-03-01"},
        {"01.03.26", "01.03.2026", "2026-03-01"},
        {"", "", ""},
        {"kein Datum", "kein Datum", "kein Datum"},
    };
    // Each failed expectation prints its input text, so the failing case is named.
    for (const Fall& f : faelle) {
        EXPECT_EQ(DatumAnzeige(QString::fromUtf8(f.text)), QString::fromUtf8(f.anzeige)) << f.text;
        EXPECT_EQ(DatumSpeichertext(QString::fromUtf8(f.text)), QString::fromUtf8(f.gespeichert)) << f.text;
    }
}

// An empty Deckblatt table: address from the address file, dates of the newest plan from Projekt; OK adds
// the first row and writes the address back unchanged.
TEST_F(Deckblatt, EditModeOnAnEmptyCoverSheet)
{
    // These address values are in the ini file before the dialog opens. The dialog reads them into
    // head fields 1 to 5.
    adresse({QStringLiteral("Hauptstraße 1"), QStringLiteral("80331 München"), QStringLiteral("089 1234"),
             QStringLiteral("089 1235"), QStringLiteral("info@huber.de")});
    // Both expected dates belong to plan 'Neu', whose values are the latest in both columns.
    // 'Mitte' is inserted last, so the last row inserted does not give them.
    sql(strProjekt, QStringLiteral("Insert Into Projekt (ModulID, Bezeichnung, Erstellt, ZuletztGespeichert) Values "
                                   "('SPGFALL', 'Alt', '2026-01-05 10:00:00', '2026-02-01 08:00:00'), "
                                   "('SPGFALL', 'Neu', '2026-03-01 09:00:00', '2026-03-02 11:00:00'), "
                                   "('SPGFALL', 'Mitte', '2026-02-10 09:00:00', '2026-01-20 11:00:00')"));
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitDeckblatt(2));
    // An empty Deckblatt table still opens in mode Bearbeiten.
    EXPECT_EQ(dlg.modus(), frmDeckblatt::Modus::Bearbeiten);
    EXPECT_EQ(txtDaten(dlg, 10)->text(), QStringLiteral("01.03.2026"));
    EXPECT_EQ(txtDaten(dlg, 11)->text(), QStringLiteral("02.03.2026"));
    // The label reads "Firma:" because the fixture's company and user name differ.
    EXPECT_EQ(lblKopf(dlg, 0)->text(), QStringLiteral("Firma:"));
    EXPECT_EQ(txtKopf(dlg, 0)->text(), strFirma);
    EXPECT_EQ(txtKopf(dlg, 1)->text(), QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(txtKopf(dlg, 5)->text(), QStringLiteral("info@huber.de"));
    // Data fields 0 to 9 start empty because there is no cover-sheet row to read.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(txtDaten(dlg, i)->text().isEmpty()) << i;
    // A short path is shown unshortened.
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("lblProjektDatei"))->text(), strProjekt);
    shell2::bild(dlg, QStringLiteral("deckblatt_bearbeiten"));

    // The blanks around the text show that the row keeps them, unlike the address lines, which are
    // stored trimmed.
    txtDaten(dlg, 0)->setText(QStringLiteral("  Familie Meier  "));
    txtDaten(dlg, 6)->setText(QStringLiteral("Einfamilienhaus"));
    // The project is reopened between filling the fields and pressing OK. The save still succeeds,
    // so it does not rely on the connection that was open at InitDeckblatt.
    schliesse();
    oeffne(strProjekt);
    // The driver clicks OK once the dialog is shown modally. ShowModal returns after the dialog
    // hides.
    kp::ModalTreiber t([&](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("pbOk"))->click(); });
    kp::ShowModal(dlg);
    // blnDeckblattOk is static and shared by all dialogs, so it is read through the class.
    EXPECT_TRUE(frmDeckblatt::blnDeckblattOk);
    EXPECT_FALSE(dlg.isVisible());
    // Counted by the DeckblattGeaendert connection made in SetUp: a successful OK gives exactly
    // one signal.
    EXPECT_EQ(anzahlTooltip, 1);
    EXPECT_TRUE(err.fake->reports.empty());
    // The row keeps the blanks as typed; the dates are stored as ISO dates.
    EXPECT_EQ(deckblatt(strProjekt),
              QStringList{QStringLiteral("  Familie Meier  ||||||Einfamilienhaus||||2026-03-01|2026-03-02")});
    // The save writes the address lines back, and Ort keeps the value it had before.
    EXPECT_EQ(kp::profile::readString(BenutzerIniDatei(), QStringLiteral("UserDaten"), QStringLiteral("Ort")),
              QStringLiteral("80331 München"));
}

// Plan 0: the dates come from the cover sheet (in any stored form); only the first row changes and
// Anlagenbez is emptied.
TEST_F(Deckblatt, EditModeWithoutSavedPlanTakesTheCoverSheetDates)
{
    // A plan exists, but plan 0 is requested, so this plan's dates must not appear.
    sql(strProjekt, QStringLiteral("Insert Into Projekt (ModulID, Bezeichnung, Erstellt, ZuletztGespeichert) Values "
                                   "('SPGFALL', 'A', '2026-03-01', '2026-03-01')"));
    // The first row holds its dates in two stored forms. The second row is there to show that only
    // the first one is written.
    sql(strProjekt, QStringLiteral("Insert Into Deckblatt Values ('K1', 'K2', 'Altbez', 'H1', 'H2', 'H3', 'Projekt', "
                                   "'P-7', 'Ort', 'Verantw', '03.02.2025', '2025-05-04 12:00:00'), "
                                   "('zweite', '', '', '', '', '', '', '', '', '', '', '')"));
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitDeckblatt(0));
    // Both stored forms are shown as dd.MM.yyyy.
    EXPECT_EQ(txtDaten(dlg, 10)->text(), QStringLiteral("03.02.2025"));
    EXPECT_EQ(txtDaten(dlg, 11)->text(), QStringLiteral("04.05.2025"));
    EXPECT_EQ(txtDaten(dlg, 0)->text(), QStringLiteral("K1"));
    EXPECT_EQ(txtDaten(dlg, 5)->text(), QStringLiteral("H3"));
    EXPECT_EQ(txtDaten(dlg, 9)->text(), QStringLiteral("Verantw"));
    // Anlagenbez is cleared and hidden for plan 0. The save then writes it empty, as the expected
    // first row shows.
    EXPECT_TRUE(txtDaten(dlg, 2)->text().isEmpty());
    EXPECT_FALSE(txtDaten(dlg, 2)->isVisibleTo(&dlg));
    // The save is called directly, without showing the dialog.
    EXPECT_TRUE(dlg.DeckblattSpeichern());
    // The first row gets ISO dates and an empty third column. The second row is unchanged.
    EXPECT_EQ(deckblatt(strProjekt),
              (QStringList{QStringLiteral("K1|K2||H1|H2|H3|Projekt|P-7|Ort|Verantw|2025-02-03|2025-05-04"),
                           QStringLiteral("zweite|||||||||||")}));
}

// Null dates and no plan dates: both fields stay empty and are saved empty.
TEST_F(Deckblatt, NullDatesStayEmpty)
{
    // Only Kunde1 is given, so every other column, both dates included, is null.
    sql(strProjekt, QStringLiteral("Insert Into Deckblatt (Kunde1) Values ('K')"));
    frmDeckblatt dlg(kontext);
    // There is no Projekt row, so plan 4 has no dates to fall back on.
    ASSERT_TRUE(dlg.InitDeckblatt(4));
    EXPECT_TRUE(txtDaten(dlg, 10)->text().isEmpty());
    EXPECT_TRUE(txtDaten(dlg, 11)->text().isEmpty());
    EXPECT_TRUE(dlg.DeckblattSpeichern());
    // After the save the nulls have become empty strings; zeilen would have printed "<null>"
    // otherwise.
    EXPECT_EQ(deckblatt(strProjekt), QStringList{QStringLiteral("K|||||||||||")});
}

// For each company/name pair and each of the three set-up modes, head label 0 reads "Name:" only
// when the two strings match exactly, case included. Two empty strings count as a match. The field
// itself always shows the company and is read-only.
TEST_F(Deckblatt, NameLabelOnlyOnAnExactMatch)
{
    struct Fall {
        const char* firma;
        const char* name;
        const char* label;
    };
    const Fall faelle[] = {{"Hans Huber", "Hans Huber", "Name:"},
                           {"Hans Huber", "hans huber", "Firma:"},
                           {"Huber GmbH", "Hans Huber", "Firma:"},
                           {"", "", "Name:"}};
    for (const Fall& f : faelle) {
        // These are references into the program's user data, so assigning them changes what the
        // dialog reads. TearDown clears them.
        strFirma = QString::fromUtf8(f.firma);
        strName = QString::fromUtf8(f.name);
        // Modes 0, 1 and 2 stand for InitDeckblatt(0), InitNeuesProjekt and InitSpeichernUnter.
        for (int modus = 0; modus < 3; ++modus) {
            frmDeckblatt dlg(kontext);
            ASSERT_TRUE(modus == 0 ? dlg.InitDeckblatt(0) : modus == 1 ? dlg.InitNeuesProjekt() : dlg.InitSpeichernUnter());
            EXPECT_EQ(lblKopf(dlg, 0)->text(), QString::fromUtf8(f.label)) << f.firma << "/" << f.name << " " << modus;
            EXPECT_EQ(txtKopf(dlg, 0)->text(), strFirma);
            EXPECT_TRUE(txtKopf(dlg, 0)->isReadOnly());
        }
    }
}

// New-project and save-as: nothing of the open project is shown; the recent-plans menu is rebuilt.
TEST_F(Deckblatt, NewModesStartEmpty)
{
    // A row with a customer and a date, so anything taken from the open project would show up.
    sql(strProjekt, QStringLiteral("Insert Into Deckblatt (Kunde1, DatumErstellung) Values ('K', '2025-01-01')"));
    // Sets Strasse; adresse clears the other four keys.
    adresse({QStringLiteral("Weg 2")});
    for (bool neu : {true, false}) {
        frmDeckblatt dlg(kontext);
        // An edit dialog first proves the row is readable. Empty fields in the new dialog then
        // come from its mode, not from missing data.
        ASSERT_TRUE(dlg.InitDeckblatt(0));
        ASSERT_EQ(txtDaten(dlg, 0)->text(), QStringLiteral("K"));
        // The flag is set beforehand, so the check below shows that both new modes reset it.
        frmDeckblatt::blnDeckblattOk = true;
        frmDeckblatt neuDlg(kontext);
        ASSERT_TRUE(neu ? neuDlg.InitNeuesProjekt() : neuDlg.InitSpeichernUnter());
        EXPECT_FALSE(frmDeckblatt::blnDeckblattOk);
        // All twelve data fields, both dates included, start empty.
        for (int i = 0; i < 12; ++i)
            EXPECT_TRUE(txtDaten(neuDlg, i)->text().isEmpty()) << i;
        EXPECT_TRUE(neuDlg.findChild<QLabel*>(QStringLiteral("lblProjektDatei"))->text().isEmpty());
        // The address lines are still shown in the new modes.
        EXPECT_EQ(txtKopf(neuDlg, 1)->text(), QStringLiteral("Weg 2"));
        shell2::bild(neuDlg, neu ? QStringLiteral("deckblatt_neu") : QStringLiteral("deckblatt_speichern_unter"));
    }
    // Two PlaeneGeaendert signals over both passes, counted by the connection made in SetUp.
    EXPECT_EQ(anzahlMenue, 2);
}

// The address lines are stored trimmed; blanks give an empty value; a removed file comes back whole.
TEST_F(Deckblatt, AddressFileRoundTrip)
{
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitDeckblatt(0));
    // A street with blanks around it, a phone number of blanks only, and a plain address.
    txtKopf(dlg, 1)->setText(QStringLiteral("  Am Bach 3 "));
    txtKopf(dlg, 2)->setText(QStringLiteral("   "));
    txtKopf(dlg, 5)->setText(QStringLiteral("a@b.de"));
    // A stale in-memory Ort shows that the save replaces the user data from the fields, here with
    // an empty value.
    anwendung().strBenutzerOrt = QStringLiteral("vorher");
    ASSERT_TRUE(dlg.DeckblattSpeichern());
    // The raw file is read, so the trimmed value and its line end are checked as written.
    const QString ini = QString::fromUtf8(kptest::readAll(BenutzerIniDatei()));
    EXPECT_TRUE(ini.contains(QStringLiteral("Strasse=Am Bach 3\n"))) << ini.toStdString();
    // The user's data in use follows the file.
    EXPECT_EQ(anwendung().strBenutzerStrasse, QStringLiteral("Am Bach 3"));
    EXPECT_EQ(anwendung().strBenutzerOrt, QString());

    // A fresh dialog reads the trimmed values back; the blank phone number comes back empty.
    frmDeckblatt wieder(kontext);
    ASSERT_TRUE(wieder.InitDeckblatt(0));
    EXPECT_EQ(txtKopf(wieder, 1)->text(), QStringLiteral("Am Bach 3"));
    EXPECT_EQ(txtKopf(wieder, 2)->text(), QString());
    EXPECT_EQ(txtKopf(wieder, 5)->text(), QStringLiteral("a@b.de"));

    // With the ini file removed, a new dialog shows empty address fields. Its save recreates all
    // five keys in the fixed order.
    ASSERT_TRUE(QFile::remove(BenutzerIniDatei()));
    frmDeckblatt leer(kontext);
    ASSERT_TRUE(leer.InitDeckblatt(0));
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(txtKopf(leer, i)->text().isEmpty()) << i;
    ASSERT_TRUE(leer.DeckblattSpeichern());
    EXPECT_EQ(kp::profile::keys(BenutzerIniDatei(), QStringLiteral("UserDaten")),
              (QStringList{QStringLiteral("Strasse"), QStringLiteral("Ort"), QStringLiteral("Telefon"),
                           QStringLiteral("Fax"), QStringLiteral("eMail")}));
}

// A read error reports as frmDeckblatt and keeps the dialog from showing; a failed write keeps it open.
TEST_F(Deckblatt, FailuresReportAsTheDialog)
{
    // The trigger aborts every insert into Deckblatt, so saving the first row of the empty table
    // fails.
    sql(strProjekt, QStringLiteral("Create Trigger nein Before Insert On Deckblatt Begin Select Raise(Abort, 'nein'); End"));
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitDeckblatt(0));
    dlg.show();
    txtKopf(dlg, 1)->setText(QStringLiteral("Weg 9"));
    // The OK handler is called directly, without a modal loop.
    dlg.pbOk_Click();
    EXPECT_FALSE(frmDeckblatt::blnDeckblattOk);
    EXPECT_TRUE(dlg.isVisible());
    // One report for the failed row write.
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("frmDeckblatt.DeckblattSpeichern"));
    // The address lines were written before the row failed.
    EXPECT_EQ(kp::profile::readString(BenutzerIniDatei(), QStringLiteral("UserDaten"), QStringLiteral("Strasse")),
              QStringLiteral("Weg 9"));
    // The table stays empty after the failed insert.
    EXPECT_TRUE(deckblatt(strProjekt).isEmpty());
    // Cancel hides the dialog after the failure.
    dlg.pbAbbrechen_Click();
    EXPECT_FALSE(dlg.isVisible());

    // Without the table, InitDeckblatt returns false. Reports are not cleared between steps, so
    // this one is the second.
    sql(strProjekt, QStringLiteral("Drop Table Deckblatt"));
    frmDeckblatt kaputt(kontext);
    EXPECT_FALSE(kaputt.InitDeckblatt(0));
    ASSERT_EQ(err.fake->reports.size(), 2u);
    EXPECT_EQ(err.fake->reports[1].ort(), QStringLiteral("frmDeckblatt.InitDeckblatt"));
}

// A row write that fails once and is retried ("Wiederholen") writes the row as a save without the fault
// does: into an empty table and over the row there is.
TEST_F(Deckblatt, ARetriedRowWriteWritesTheRow)
{
    // The test's own connection, on which triggers fire whatever the program's connections allow.
    sqlite3_db_config(cnnProjektdatei->handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    // The name is given to SCOPED_TRACE, the optional row fills the table beforehand, and the
    // trigger clause selects which statement fails.
    struct Fall {
        const char* name;
        const char* zeile; // the row there is before the save
        const char* trigger;
    };
    // An insert trigger for the empty table and an update trigger for the existing row, so each
    // case fails the statement the save uses there.
    const Fall faelle[] = {
        {"empty table", nullptr, "Before Insert On Deckblatt"},
        {"existing row", "Insert Into Deckblatt (Kunde1, ProjektName) Values ('alt', 'alt')",
         "Before Update On Deckblatt"},
    };
    // The fake runs this hook when it handles the report. The trigger is gone before the queued
    // answer leads to the retry, so the second write succeeds.
    err.fake->vorher = [&] { cnnProjektdatei->Execute(QStringLiteral("Drop Trigger If Exists einmal")); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from known table contents, written on the test's own connection.
        cnnProjektdatei->Execute(QStringLiteral("Delete From Deckblatt"));
        if (f.zeile)
            cnnProjektdatei->Execute(QString::fromLatin1(f.zeile));
        cnnProjektdatei->Execute(QStringLiteral("Create Trigger einmal %1 Begin Select Raise(Abort, 'einmal'); End")
                                     .arg(QLatin1String(f.trigger)));
        err.fake->reports.clear();
        // One queued answer for the one report each case expects.
        err.fake->answers = {0};
        frmDeckblatt dlg(kontext);
        ASSERT_TRUE(dlg.InitDeckblatt(0));
        txtDaten(dlg, 0)->setText(QStringLiteral("Meier"));
        txtDaten(dlg, 6)->setText(QStringLiteral("Neubau"));
        // The save reports success although its first write failed.
        EXPECT_TRUE(dlg.DeckblattSpeichern());
        EXPECT_EQ(err.fake->reports.size(), 1u);
        // Exactly one row is left: the retry adds no second row, and in the existing-row case the
        // old values are overwritten.
        EXPECT_EQ(deckblatt(strProjekt), QStringList{QStringLiteral("Meier||||||Neubau|||||")});
    }
}

// Enter moves on (from data field 1 to 3, from 11 to OK, from head 5 to data 0); neither Enter nor Esc
// closes the dialog; the focus selects the whole text.
TEST_F(Deckblatt, KeyboardMovesOnAndClosesNothing)
{
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitDeckblatt(0));
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == txtDaten(dlg, 0); }, 3000);
    EXPECT_EQ(QApplication::focusWidget(), txtDaten(dlg, 0));
    struct Fall {
        QWidget* von;
        QWidget* nach;
    };
    // Enter moves to the next field. From data 1 it skips data 2, which is hidden for plan 0. From
    // data 11 it goes to OK, from read-only head 0 to head 1, and from head 5 to data 0.
    const Fall faelle[] = {{txtDaten(dlg, 0), txtDaten(dlg, 1)}, {txtDaten(dlg, 1), txtDaten(dlg, 3)},
                           {txtDaten(dlg, 9), txtDaten(dlg, 10)}, {txtDaten(dlg, 11), dlg.findChild<QPushButton*>(QStringLiteral("pbOk"))},
                           {txtKopf(dlg, 0), txtKopf(dlg, 1)},  {txtKopf(dlg, 5), txtDaten(dlg, 0)}};
    for (const Fall& f : faelle) {
        // Focus is set before each key press, so the cases do not depend on one another.
        f.von->setFocus();
        QTest::keyClick(f.von, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.nach) << f.von->objectName().toStdString();
    }
    txtDaten(dlg, 6)->setText(QStringLiteral("Projekt X"));
    txtDaten(dlg, 6)->setFocus();
    // Taking the focus selects the field's whole text.
    EXPECT_EQ(txtDaten(dlg, 6)->selectedText(), QStringLiteral("Projekt X"));
    QTest::keyClick(txtDaten(dlg, 6), Qt::Key_Escape);
    // Escape is sent to the field and to the dialog; neither closes it.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    dlg.findChild<QPushButton*>(QStringLiteral("pbOk"))->setFocus();
    // The keypad Enter sent to a data field while OK holds the focus also leaves the dialog open.
    QTest::keyClick(txtDaten(dlg, 3), Qt::Key_Enter);
    EXPECT_TRUE(dlg.isVisible());
    // No button is auto-default or default, so there is no button for Enter to press.
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("pbOk"))->autoDefault() || dlg.findChild<QPushButton*>(QStringLiteral("pbOk"))->isDefault() || dlg.findChild<QPushButton*>(QStringLiteral("pbAbbrechen"))->isDefault());
    // Head fields hold at most 50 characters and data fields 40, so the 60 characters are cut.
    txtKopf(dlg, 1)->setText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(txtKopf(dlg, 1)->text().size(), 50);
    txtDaten(dlg, 0)->setText(QString(60, QLatin1Char('x')));
    EXPECT_EQ(txtDaten(dlg, 0)->text().size(), 40);
}

// The menu's three uses: set up, shown modally, the result read after the dialog is gone.
TEST_F(Deckblatt, MenuUsesShowTheDialogModally)
{
    // The driver reads taste by reference each time a dialog is shown, so each use below can press
    // another button.
    QString taste = QStringLiteral("pbOk");
    // The driver's count tells how many dialogs were actually shown.
    kp::ModalTreiber t([&](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("txtDaten_0"))->setText(QStringLiteral("Kunde"));
        d.findChild<QPushButton*>(taste)->click();
    });
    // The edit mode for plan 0 is shown modally; OK writes the typed customer into the first row.
    DeckblattProjektdaten(kontext, 0);
    EXPECT_EQ(t.anzahl(), 1);
    EXPECT_EQ(deckblatt(strProjekt).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("Kunde"));

    taste = QStringLiteral("pbAbbrechen");
    // Cancel in the new-project mode returns false and keeps the current project file.
    EXPECT_FALSE(DeckblattNeuesProjekt(kontext));
    EXPECT_EQ(strProjektdatei, strProjekt);

    const QString ziel = dir.file(QStringLiteral("kopie.mdb"));
    // The file dialog driver answers the save-as choice with this file.
    kp::DateiDialogTreiber dd([&](const kp::DateiDialogAufruf&) { return std::optional<QString>(ziel); });
    taste = QStringLiteral("pbOk");
    // Save-as with OK makes the chosen copy the current project and opens a connection on it.
    EXPECT_TRUE(DeckblattSpeichernUnter(kontext));
    EXPECT_EQ(strProjektdatei, ziel);
    ASSERT_TRUE(cnnProjektdatei);
    EXPECT_TRUE(cnnProjektdatei->schemaDistrusted());

    // A set-up that fails shows nothing.
    sql(ziel, QStringLiteral("Drop Table Deckblatt"));
    // The table is dropped in what is now the current file, so set-up fails. The driver count
    // stays at 3 from the three earlier dialogs, and the failure adds the test's only report.
    DeckblattProjektdaten(kontext, 0);
    EXPECT_EQ(t.anzahl(), 3);
    EXPECT_EQ(err.fake->reports.size(), 1u);
}
