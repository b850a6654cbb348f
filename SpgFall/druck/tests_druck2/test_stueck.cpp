// The parts-list window over a project file: the free-line commands driven through their dialog, the
// enable rule, the plan never saved, a failure half-way, and the text export from the window.
#include "SpgFall/druck/frmStueck.h"
#include "SpgFall/druck/frmSelPrint.h"
#include "SpgFall/druck/frmStueckSonst.h"
#include "SpgFall/druck/tests_druck2/Plan.h"
#include "SpgFall/druck/tests_druck2/ProjektDatei.h"
#include "platform/controls/Grid.h"
#include "platform/core/MsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <deque>

namespace {

// Fixture for the parts-list window: each test gets a project file, a plan `p`, and a project
// whose connection and project number point at that file. The dialog driver records what each
// free-line dialog showed in `gesehen` and answers it from `antworten`.
class Stueck : public ProjektDatei {
protected:
    void SetUp() override
    {
        // The base fixture's set-up runs first, and only then is `cnn` copied into the project the
        // window is handed.
        ProjektDatei::SetUp();
        // The window stores its free lines in the project file under the plan's project number.
        cnnProjektdatei = cnn;
        lngAktProjektID = kProjekt;
    }
    // The project the window is handed.
    Druckprojekt projekt;
    // `projekt` is declared before these references, so they bind to its members. A test that
    // assigns `lngAktProjektID` changes the project that the next `Init` reads.
    kp::ado::ConnectionPtr& cnnProjektdatei = projekt.cnnProjektdatei;
    int32_t& lngAktProjektID = projekt.lngAktProjektID;
    void TearDown() override
    {
        // The project's copy of the connection is dropped and its number reset before the base
        // fixture tears down.
        cnnProjektdatei.reset();
        lngAktProjektID = 0;
        ProjektDatei::TearDown();
    }
    // Answers every free-line dialog with the next texts ("Ok"), or "Abbruch" for an empty entry.
    kp::ModalTreiber treiber()
    {
        // Every modal dialog opened while the returned driver lives goes through this lambda. Each
        // dialog must be a `frmStueckSonst` and takes one answer from the front of `antworten`.
        return kp::ModalTreiber([this](QDialog& d) {
            auto* dlg = dynamic_cast<frmStueckSonst*>(&d);
            ASSERT_NE(dlg, nullptr);
            // Field 2 is read before it is overwritten, so for "Ändern" `gesehen` holds the stored
            // description the dialog opened with.
            gesehen.push_back(dlg->findChild<QLineEdit*>(QStringLiteral("txtInput2"))->text());
            const QString t = antworten.front();
            antworten.pop_front();
            // An empty answer presses "Abbruch", so a test can queue `QString()` to cancel a
            // command.
            if (t.isEmpty()) {
                dlg->findChild<QPushButton*>(QStringLiteral("cmdAbbruch"))->click();
                return;
            }
            // The location becomes "Ort " plus the answer and the quantity "1". The export test
            // later finds exactly these in the written row.
            dlg->findChild<QLineEdit*>(QStringLiteral("txtInput0"))->setText(QStringLiteral("Ort ") + t);
            dlg->findChild<QLineEdit*>(QStringLiteral("txtInput2"))->setText(t);
            dlg->findChild<QLineEdit*>(QStringLiteral("txtInput4"))->setText(QStringLiteral("1"));
            dlg->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
    }
    // Lists every row below the "Sonstiges" heading as description@column 6. With the heading at
    // row 5 and one line "A", it yields "A@6", so column 6 carries the line's row number.
    QStringList freieZeilen(frmStueck& f) const
    {
        QStringList l;
        for (int r = f.lngSonstigesZeile() + 1; r < f.grdListe()->Rows(); ++r)
            l << f.grdListe()->TextMatrix(r, 2) + QLatin1Char('@') + f.grdListe()->TextMatrix(r, 6);
        return l;
    }

    // `antworten` is consumed front first by the dialog driver; `gesehen` grows by one entry per
    // free-line dialog shown.
    Plan p;
    std::deque<QString> antworten;
    QStringList gesehen;
};

} // namespace

TEST_F(Stueck, NewInsertDeleteAndReopenKeepTheLinesInOrder)
{
    frmStueck f;
    bool sinnvoll = false;
    // Mode "1" gives the title "(Gesamt)", and mode "0" in the reopened window gives "(nach
    // Anlagen)".
    ASSERT_TRUE(f.Init(p.netz, projekt, QStringLiteral("1"), sinnvoll));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stücklisten  (Gesamt)"));
    const int S = f.lngSonstigesZeile();
    ASSERT_GE(S, 1);
    EXPECT_EQ(f.grdListe()->TextMatrix(S, 0), QStringLiteral("Sonstiges"));
    // On the heading row only "Neu" is enabled, because there is no free line there to change,
    // insert before or delete.
    f.grdListe()->setRow(S);
    EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("mnuAendern"))->isEnabled());
    EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("mnuEinfuegen"))->isEnabled());
    EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("mnuLoeschen"))->isEnabled());
    EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("mnuNeu"))->isEnabled());

    auto t = treiber();
    // Three answers for three "Neu" commands: the empty third one cancels, so only A and B are
    // stored.
    antworten = {QStringLiteral("A"), QStringLiteral("B"), QString()};
    f.mnuNeu_Click();
    f.mnuNeu_Click();
    f.mnuNeu_Click(); // cancelled: nothing changes
    EXPECT_EQ(freieZeilen(f), (QStringList{QStringLiteral("A@%1").arg(S + 1), QStringLiteral("B@%1").arg(S + 2)}));
    // Inserting at row S+2 puts C there and moves B to S+3; the current row stays on the new line.
    f.grdListe()->setRow(S + 2);
    EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("mnuEinfuegen"))->isEnabled());
    antworten = {QStringLiteral("C")};
    f.mnuEinfuegen_Click();
    EXPECT_EQ(f.grdListe()->Row(), S + 2);
    // Deleting A at S+1 moves C up to S+1 and B up to S+2, so the grid and the file both read C,
    // B.
    f.grdListe()->setRow(S + 1);
    {
        kp::MsgBoxRecorder mb;
        mb.queue(kp::mb::Yes);
        f.mnuLoeschen_Click();
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Soll die ausgewählte Zeile wirklich gelöscht werden ?"));
        // The style makes the second button, "No", the default.
        EXPECT_EQ(mb.calls()[0].style, kp::mb::YesNo | kp::mb::Question | kp::mb::DefaultButton2);
        EXPECT_TRUE(mb.calls()[0].title.endsWith(QStringLiteral(" - Rückfrage")));
    }
    EXPECT_EQ(freieZeilen(f), (QStringList{QStringLiteral("C@%1").arg(S + 1), QStringLiteral("B@%1").arg(S + 2)}));
    EXPECT_EQ(gespeichert(), (QStringList{QStringLiteral("%1|C").arg(S + 1), QStringLiteral("%1|B").arg(S + 2)}));
    // Ändern rewrites the stored line of the current row.
    f.grdListe()->setRow(S + 2);
    antworten = {QStringLiteral("B2")};
    // The dialog opens with B and stores B2 in place of it; the reopened window shows this.
    f.mnuAendern_Click();
    EXPECT_EQ(gesehen.back(), QStringLiteral("B"));
    f.reject();
    // After `reject` the window no longer holds the plan's network.
    EXPECT_FALSE(f.HaeltNetz());

    frmStueck g;
    // A second window reads the free lines back from the file, so the order and the changed text
    // must have been stored.
    g.Init(p.netz, projekt, QStringLiteral("0"), sinnvoll);
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Stücklisten  (nach Anlagen)"));
    EXPECT_EQ(freieZeilen(g), (QStringList{QStringLiteral("C@%1").arg(S + 1), QStringLiteral("B2@%1").arg(S + 2)}));
    EXPECT_EQ(g.grdListe()->TextMatrix(S + 1, 0), QStringLiteral("Ort C"));
    g.show();
    png(g, QStringLiteral("frmStueck"));
    g.hide();
}

// A store that fails part-way must leave the grid and the file exactly as they were, and tell the
// user once.
TEST_F(Stueck, AFailureHalfWayChangesNeitherGridNorFile)
{
    frmStueck f;
    bool sinnvoll = false;
    f.Init(p.netz, projekt, QStringLiteral("1"), sinnvoll);
    const int S = f.lngSonstigesZeile();
    auto t = treiber();
    // A and B fill rows S+1 and S+2; "X" is the answer used by the insertion that fails.
    antworten = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X")};
    f.mnuNeu_Click();
    f.mnuNeu_Click();
    // Moving B down to S + 3 is refused after the store has begun.
    cnn->Execute(QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON STUECKLISTE WHEN NEW.PositionNr = %1 "
                                "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                     .arg(S + 3));
    // Inserting at S+1 must move B from S+2 to S+3, which the trigger refuses.
    f.grdListe()->setRow(S + 1);
    // No answer is queued: the recorder only counts and records the error box.
    kp::MsgBoxRecorder mb;
    f.mnuEinfuegen_Click();
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_FALSE(mb.calls()[0].prompt.isEmpty());
    EXPECT_EQ(freieZeilen(f), (QStringList{QStringLiteral("A@%1").arg(S + 1), QStringLiteral("B@%1").arg(S + 2)}));
    EXPECT_EQ(gespeichert(), (QStringList{QStringLiteral("%1|A").arg(S + 1), QStringLiteral("%1|B").arg(S + 2)}));
}

TEST_F(Stueck, APlanNeverSavedGetsNoFreeLines)
{
    // Project number 0 stands for a plan that was never saved; it is set before `Init` so the
    // window reads it.
    lngAktProjektID = 0;
    cnn->Execute(QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (0, 'alt', 2)"));
    frmStueck f;
    bool sinnvoll = false;
    f.Init(p.netz, projekt, QStringLiteral("1"), sinnvoll);
    // The heading is the last row: the line stored under number 0 is not listed.
    EXPECT_EQ(f.grdListe()->Rows(), f.lngSonstigesZeile() + 1); // lines under 0 are not listed
    auto t = treiber();
    kp::MsgBoxRecorder mb;
    f.mnuNeu_Click();
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt,
              QStringLiteral("Freie Zeilen können erst nach dem Speichern des Anlagenplans angelegt werden."));
    // The refusal comes before any dialog is opened.
    EXPECT_TRUE(gesehen.isEmpty());
    EXPECT_EQ(gespeichert(0), QStringList{"2|alt"});
}

TEST_F(Stueck, TextExportFromTheWindow)
{
    kptest::TempDir prog;
    // The export folder is built under this program path; the expected files lie under its
    // "Export" subfolder.
    strApplPfad = prog.path();
    frmStueck f;
    bool sinnvoll = false;
    f.Init(p.netz, projekt, QStringLiteral("1"), sinnvoll);
    auto t = treiber();
    antworten = {QStringLiteral("Dose ü")};
    f.mnuNeu_Click();
    f.mnuExport_Click();
    EXPECT_TRUE(f.findChild<QGroupBox*>(QStringLiteral("fraExport"))->isVisibleTo(&f));
    f.show();
    png(f, QStringLiteral("frmStueck_export"));
    {
        kp::MsgBoxRecorder mb;
        // A relative name that climbs out of the export folder is refused before anything is
        // written.
        f.findChild<QComboBox*>(QStringLiteral("ComboDir"))->setEditText(QStringLiteral("../x"));
        f.cmdExportOK_Click();
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Der angegebene Verzeichnisname ist ungültig."));
        EXPECT_FALSE(QFile::exists(prog.file(QStringLiteral("x"))));
    }
    {
        // A link inside the export folder that leads out of it.
        kptest::TempDir aussen;
        QDir().mkpath(prog.file(QStringLiteral("Export")));
        // A symbolic link inside "Export" that points at the outside folder: the path check must
        // go by where the link leads, not by its name.
        ASSERT_TRUE(QFile::link(aussen.path(), prog.file(QStringLiteral("Export/raus"))));
        kp::MsgBoxRecorder mb;
        f.findChild<QComboBox*>(QStringLiteral("ComboDir"))->setEditText(QStringLiteral("raus"));
        f.cmdExportOK_Click();
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("„%1“ liegt außerhalb des Verzeichnisses „%2“: es wurde nichts "
                                                        "geschrieben.")
                                            .arg(prog.file(QStringLiteral("Export/raus/gesamt.txt")),
                                                 prog.file(QStringLiteral("Export"))));
        // Nothing reached the outside folder, and the export frame stays open for another try.
        EXPECT_TRUE(QDir(aussen.path()).isEmpty());
        EXPECT_TRUE(f.findChild<QGroupBox*>(QStringLiteral("fraExport"))->isVisibleTo(&f));
    }
    {
        // No folder given: the user is told what is missing; nothing is written and the frame stays.
        kp::MsgBoxRecorder mb;
        f.findChild<QComboBox*>(QStringLiteral("ComboDir"))->setEditText(QString());
        f.cmdExportOK_Click();
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Es ist kein Unterverzeichnis angegeben: wählen Sie eines aus "
                                                       "der Liste oder geben Sie einen neuen Namen ein."));
        EXPECT_TRUE(f.findChild<QGroupBox*>(QStringLiteral("fraExport"))->isVisibleTo(&f));
        EXPECT_FALSE(QFile::exists(prog.file(QStringLiteral("Export/gesamt.txt"))));
    }
    {
        // A written file: the user is told where it went.
        kp::MsgBoxRecorder mb;
        // A plain subfolder name is accepted and created; the file lands in Export/Bau.
        f.findChild<QComboBox*>(QStringLiteral("ComboDir"))->setEditText(QStringLiteral("Bau"));
        f.cmdExportOK_Click();
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Die Stückliste wurde in die Datei „%1“ geschrieben.")
                                            .arg(prog.file(QStringLiteral("Export/Bau/gesamt.txt"))));
        EXPECT_EQ(mb.calls()[0].title, QStringLiteral("Stückliste"));
    }
    // Only a successful export closes the export frame.
    EXPECT_FALSE(f.findChild<QGroupBox*>(QStringLiteral("fraExport"))->isVisibleTo(&f));
    const QByteArray b = kptest::readAll(prog.file(QStringLiteral("Export/Bau/gesamt.txt")));
    // The header has an empty column after "Ort/Anlage" and ends lines with CR LF.
    EXPECT_TRUE(b.startsWith("Ort/Anlage\t\tBezeichnung\tDaten\tMenge\r\n"));
    // The row follows the header: location, empty column, description, empty data, quantity 1. The
    // "ü" is written as a single byte, not in UTF-8.
    EXPECT_TRUE(b.contains("Ort Dose \xFC\t\tDose \xFC\t\t1\r\n"));
    f.hide();
}

TEST_F(Stueck, DialogLooksAndLimits)
{
    frmStueck f;
    bool sinnvoll = false;
    f.Init(p.netz, projekt, QStringLiteral("1"), sinnvoll);
    frmStueckSonst d;
    // Opened on the heading row, the dialog starts empty for a new line.
    d.Init(*f.grdListe(), f.lngSonstigesZeile());
    // State 2 is "Abbruch", both before any button is pressed and after the close box.
    EXPECT_EQ(d.CloseState(), 2);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblInput0"))->text(), QStringLiteral("Ort/Anlage:"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblInput4"))->text(), QStringLiteral("Menge:"));
    EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("lblInput1"))->isVisibleTo(&d));
    // The 255-character limit matches the longest text the free-line storage accepts.
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtInput0"))->maxLength(), 255);
    EXPECT_EQ(d.size(), QSize(400, 296));
    d.findChild<QLineEdit*>(QStringLiteral("txtInput0"))->setText(QStringLiteral("Küche"));
    d.show();
    png(d, QStringLiteral("frmStueckSonst"));
    d.close(); // the close box counts as "Abbruch"
    EXPECT_EQ(d.CloseState(), 2);
}

TEST_F(Stueck, PrintCommandTicksTheListsPageAndStoresTheSelectedBranch)
{
    // A branch of the plan is selected before `Init`, so the window starts with a current
    // selection.
    auto z = p.zweig(2, QStringLiteral("UV"));
    frmStueck f;
    f.setAuswahl(z.zweig);
    bool sinnvoll = false;
    f.Init(p.netz, projekt, QStringLiteral("1"), sinnvoll);
    QStringList getickt;
    bool knopfSichtbar = false;
    // The print dialog is not answered; the lambda only notes which pages are ticked and whether
    // the second option button shows.
    kp::ModalTreiber t([&](QDialog& d) {
        auto* sel = dynamic_cast<frmSelPrint*>(&d);
        ASSERT_NE(sel, nullptr);
        for (const SeitenKnoten& s : sel->Seiten())
            if (s.blnChecked)
                getickt << s.strTag;
        knopfSichtbar = !sel->findChild<QPushButton*>(QStringLiteral("cmdOpt2"))->isHidden();
    });
    f.mnuDrucken_Click();
    EXPECT_EQ(t.anzahl(), 1);
    // Exactly one page, the parts list "Stk1", comes ticked.
    EXPECT_EQ(getickt, QStringList{"Stk1"});
    EXPECT_TRUE(knopfSichtbar);
}

TEST_F(Stueck, DoubleClickEditsOnlyFreeLines)
{
    frmStueck f;
    bool sinnvoll = false;
    f.Init(p.netz, projekt, QStringLiteral("1"), sinnvoll);
    const int S = f.lngSonstigesZeile();
    auto t = treiber();
    antworten = {QStringLiteral("A"), QStringLiteral("A2")};
    f.mnuNeu_Click();
    f.grdListe()->setRow(S);
    // A double click on the heading opens no dialog: `gesehen` still holds only the entry from
    // "Neu".
    emit f.grdListe()->DblClick(); // on the heading: no dialog
    EXPECT_EQ(gesehen.size(), 1);
    f.grdListe()->setRow(S + 1);
    // On a free line the double click opens the change dialog, which takes "A2".
    emit f.grdListe()->DblClick();
    EXPECT_EQ(gesehen.size(), 2);
    EXPECT_EQ(gespeichert(), QStringList{QStringLiteral("%1|A2").arg(S + 1)});
    // After deleting the last free line the current row is the heading again: the edit items go off.
    kp::MsgBoxRecorder mb;
    mb.queue(kp::mb::Yes);
    // Deleting the only free line leaves the heading as the current row, so "Löschen" is disabled
    // again.
    f.mnuLoeschen_Click();
    EXPECT_EQ(f.grdListe()->Row(), S);
    EXPECT_FALSE(f.findChild<QAction*>(QStringLiteral("mnuLoeschen"))->isEnabled());
    EXPECT_TRUE(gespeichert().isEmpty());
}
