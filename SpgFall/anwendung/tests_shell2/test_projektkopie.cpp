// Save-as and new project from the cover-sheet dialog: the file dialog and the overwrite question, the
// copy (never onto the template, never a half file), the dates in the copy, and the new project file.
#include "Shell2Test.h"

#include "SpgFall/anwendung/frmDeckblatt.h"
#include "platform/core/MsgBox.h"

#include <QDir>
#include <QLineEdit>

using shell2::ProjektTest;
using shell2::lblKopf;
using shell2::txtDaten;
using shell2::txtKopf;

namespace {

QString heuteIso()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

class Kopie : public ProjektTest {
protected:
    void SetUp() override
    {
        ProjektTest::SetUp();
        sql(strProjekt, QStringLiteral("Insert Into Projekt (ModulID, Bezeichnung, Erstellt, ZuletztGespeichert) Values "
                                       "('SPGFALL', 'EG', '2025-01-05 10:00:00', '2025-02-01 08:00:00'), "
                                       "('SPGFALL', 'OG', '2025-03-01 09:00:00', '2025-03-02 11:00:00'), "
                                       "('SPGFALL', 'KG', '2025-02-10 09:00:00', '2025-01-20 11:00:00')"));
        sql(strProjekt, QStringLiteral("Insert Into Deckblatt (Kunde1, ProjektName) Values ('Alt', 'Altprojekt')"));
    }
    // Answers the file dialog with the paths in turn (an empty path cancels) and records the requests.
    kp::DateiDialogAnswerer antworten(QStringList pfade)
    {
        return [this, pfade](const kp::DateiDialogAufruf& a) mutable -> std::optional<QString> {
            anfragen.push_back(a);
            if (pfade.isEmpty() || pfade.front().isEmpty())
                return std::nullopt;
            return pfade.takeFirst();
        };
    }
    std::vector<kp::DateiDialogAufruf> anfragen;
};

} // namespace

// The copy carries today's dates in every plan record and the typed cover sheet; the source keeps its
// own. The name typed without extension is used as it is.
TEST_F(Kopie, SaveAsCopiesAndStampsTheCopy)
{
    const QString ziel = dir.file(QStringLiteral("kopie"));
    kp::DateiDialogTreiber t(antworten({ziel}));
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitSpeichernUnter());
    txtDaten(dlg, 0)->setText(QStringLiteral("Neukunde"));
    txtDaten(dlg, 6)->setText(QStringLiteral("  Neubau  "));
    dlg.show();
    dlg.pbOk_Click();
    EXPECT_TRUE(frmDeckblatt::blnDeckblattOk);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(err.fake->reports.empty());
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_TRUE(anfragen[0].blnSpeichern);
    EXPECT_EQ(anfragen[0].strDateiname, QStringLiteral("Neubau"));
    EXPECT_EQ(anfragen[0].strFilter, QStringLiteral("KorvalPro (*.mdb)|*.mdb"));
    EXPECT_EQ(QDir(anfragen[0].strStartordner).dirName(), QStringLiteral("Daten"));

    EXPECT_EQ(strProjektdatei, ziel);
    ASSERT_TRUE(cnnProjektdatei && cnnProjektdatei->isOpen());
    EXPECT_EQ(QFileInfo(cnnProjektdatei->dataSource()).fileName(), QStringLiteral("kopie"));
    EXPECT_FALSE(QFile::exists(ziel + QStringLiteral(".mdb")));
    EXPECT_EQ(anzahlMenue, 2); // the dialog's set-up and the copy
    const QString h = heuteIso();
    EXPECT_EQ(zeilen(ziel, QStringLiteral("Select Bezeichnung, Erstellt, ZuletztGespeichert From Projekt Order By ProjektID")),
              (QStringList{QStringLiteral("EG|%1|%1").arg(h), QStringLiteral("OG|%1|%1").arg(h),
                           QStringLiteral("KG|%1|%1").arg(h)}));
    EXPECT_EQ(zeilen(ziel, QStringLiteral("Select Kunde1, ProjektName, DatumErstellung, DatumBearbeitung From Deckblatt")),
              QStringList{QStringLiteral("Neukunde|  Neubau  |%1|%1").arg(h)});
    schliesse();
    EXPECT_EQ(zeilen(strProjekt, QStringLiteral("Select Erstellt From Projekt Order By ProjektID")),
              (QStringList{QStringLiteral("2025-01-05 10:00:00"), QStringLiteral("2025-03-01 09:00:00"),
                           QStringLiteral("2025-02-10 09:00:00")}));
    EXPECT_EQ(zeilen(strProjekt, QStringLiteral("Select Kunde1 From Deckblatt")), QStringList{QStringLiteral("Alt")});
}

// No project file open: the template is copied and Projekt gets one row holding only the dates.
TEST_F(Kopie, SaveAsWithoutOpenFileCopiesTheTemplate)
{
    schliesse();
    strProjektdatei.clear();
    const QByteArray vorher = shell2::pruefsumme(shell2::vorlage());
    const QString ziel = dir.file(QStringLiteral("aus_vorlage.mdb"));
    kp::DateiDialogTreiber t(antworten({ziel}));
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitSpeichernUnter());
    ASSERT_TRUE(dlg.ProjektSpeichernUnter());
    const QString h = heuteIso();
    EXPECT_EQ(zeilen(ziel, QStringLiteral("Select ModulID, Bezeichnung, Erstellt, ZuletztGespeichert From Projekt")),
              QStringList{QStringLiteral("<null>|<null>|%1|%1").arg(h)});
    EXPECT_EQ(zeilen(ziel, QStringLiteral("Select Count(*) From Deckblatt")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(shell2::pruefsumme(shell2::vorlage()), vorher);
}

// An existing file: No opens the dialog again with the name proposed again; a cancel then ends with
// False, the dialog open with the input and the project still open.
TEST_F(Kopie, NoAndCancelChangeNothing)
{
    const QString vorhanden = dir.write(QStringLiteral("da.mdb"), "alt");
    kp::DateiDialogTreiber t(antworten({vorhanden, QString()}));
    kp::MsgBoxRecorder mb;
    mb.queue(kp::mb::No);
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitSpeichernUnter());
    txtDaten(dlg, 6)->setText(QStringLiteral("Halle"));
    dlg.show();
    dlg.pbOk_Click();
    EXPECT_FALSE(frmDeckblatt::blnDeckblattOk);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(txtDaten(dlg, 6)->text(), QStringLiteral("Halle"));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Wollen Sie die Datei ") + vorhanden + QStringLiteral(" überschreiben!"));
    EXPECT_EQ(mb.calls()[0].style, kp::mb::YesNo | kp::mb::Question);
    EXPECT_EQ(mb.calls()[0].title, QStringLiteral("KorvalPro"));
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_EQ(anfragen[1].strDateiname, QStringLiteral("Halle"));
    EXPECT_EQ(kptest::readAll(vorhanden), QByteArray("alt"));
    EXPECT_EQ(strProjektdatei, strProjekt);
    EXPECT_TRUE(cnnProjektdatei && cnnProjektdatei->isOpen());
}

// Save-as onto the open file: nothing is copied, the file is opened again and keeps its plans.
TEST_F(Kopie, SaveAsOntoTheOpenFileKeepsIt)
{
    kp::DateiDialogTreiber t(antworten({strProjekt}));
    kp::MsgBoxRecorder mb(kp::mb::Yes);
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitSpeichernUnter());
    ASSERT_TRUE(dlg.ProjektSpeichernUnter());
    EXPECT_EQ(mb.calls().size(), 1u);
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(strProjektdatei, strProjekt);
    ASSERT_TRUE(cnnProjektdatei && cnnProjektdatei->isOpen());
    schliesse();
    EXPECT_EQ(zeilen(strProjekt, QStringLiteral("Select Bezeichnung From Projekt Order By ProjektID")),
              (QStringList{QStringLiteral("EG"), QStringLiteral("OG"), QStringLiteral("KG")}));
}

// Neither command writes onto the delivered template: a message, then the file dialog again.
TEST_F(Kopie, NeverOntoTheTemplate)
{
    const QByteArray vorher = shell2::pruefsumme(shell2::vorlage());
    for (bool neu : {false, true}) {
        anfragen.clear();
        // The new project appends ".mdb" itself.
        const QString v = neu ? shell2::vorlage().chopped(4) : shell2::vorlage();
        kp::DateiDialogTreiber t(antworten({v, QString()}));
        kp::MsgBoxRecorder mb(kp::mb::Yes);
        frmDeckblatt dlg(kontext);
        ASSERT_TRUE(neu ? dlg.InitNeuesProjekt() : dlg.InitSpeichernUnter());
        EXPECT_FALSE(neu ? dlg.ProjektSpeichernNeues() : dlg.ProjektSpeichernUnter());
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_TRUE(mb.calls()[0].prompt.startsWith(QStringLiteral("Die leere Projektvorlage")));
        EXPECT_EQ(anfragen.size(), 2u);
        EXPECT_EQ(shell2::pruefsumme(shell2::vorlage()), vorher);
        EXPECT_EQ(strProjektdatei, strProjekt);
    }
}

// A copy that fails leaves the target as it was and no half file beside it.
TEST_F(Kopie, FailedCopyLeavesTheTargetWhole)
{
    const QString ziel = dir.write(QStringLiteral("ziel.mdb"), "bisheriger Inhalt");
    // A folder as the source cannot be copied.
    QDir(dir.path()).mkdir(QStringLiteral("ordner.mdb"));
    schliesse();
    strProjektdatei = dir.file(QStringLiteral("ordner.mdb"));
    kp::DateiDialogTreiber t(antworten({ziel}));
    kp::MsgBoxRecorder mb(kp::mb::Yes);
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitSpeichernUnter());
    EXPECT_FALSE(dlg.ProjektSpeichernUnter());
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("frmDeckblatt.ProjektSpeichernUnter"));
    EXPECT_EQ(kptest::readAll(ziel), QByteArray("bisheriger Inhalt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("projekt.mdb"), QStringLiteral("ziel.mdb")}));
    EXPECT_FALSE(cnnProjektdatei);
}

// The copy cannot be opened: the message, no project open, the old path kept.
TEST_F(Kopie, CopyThatCannotBeOpened)
{
    schliesse();
    const QString keineDb = dir.write(QStringLiteral("keine.mdb"), QByteArray(4096, 'x'));
    strProjektdatei = keineDb;
    kp::DateiDialogTreiber t(antworten({dir.file(QStringLiteral("neu.mdb"))}));
    kp::MsgBoxRecorder mb;
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitSpeichernUnter());
    EXPECT_FALSE(dlg.ProjektSpeichernUnter());
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Datenbank konnte nicht geöffnet werden."));
    EXPECT_FALSE(cnnProjektdatei);
    EXPECT_EQ(strProjektdatei, keineDb);
}

// New project: ".mdb" is appended, an existing file of that name is asked for, the cover sheet goes
// into the new file with today's dates, and its plan records stay empty.
TEST_F(Kopie, NewProjectAppendsTheExtension)
{
    const QString vorhanden = dir.write(QStringLiteral("haus.mdb"), "alt");
    kp::DateiDialogTreiber t(antworten({dir.file(QStringLiteral("haus"))}));
    kp::MsgBoxRecorder mb(kp::mb::Yes);
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitNeuesProjekt());
    txtDaten(dlg, 0)->setText(QStringLiteral("Kunde"));
    dlg.show();
    dlg.pbOk_Click();
    EXPECT_TRUE(frmDeckblatt::blnDeckblattOk);
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Wollen Sie die Datei ") + vorhanden + QStringLiteral(" überschreiben!"));
    EXPECT_EQ(strProjektdatei, vorhanden);
    EXPECT_EQ(anzahlMenue, 1); // only the dialog's set-up
    schliesse();
    const QString h = heuteIso();
    EXPECT_EQ(zeilen(vorhanden, QStringLiteral("Select Kunde1, DatumErstellung, DatumBearbeitung From Deckblatt")),
              QStringList{QStringLiteral("Kunde|%1|%1").arg(h)});
    EXPECT_EQ(zeilen(vorhanden, QStringLiteral("Select Count(*) From Projekt")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("haus"))));
}

// The dates of every plan record change together or not at all.
TEST_F(Kopie, DateStampIsOneTransaction)
{
    sql(strProjekt, QStringLiteral("Create Trigger nein Before Update On Projekt When New.Bezeichnung = 'KG' "
                                   "Begin Select Raise(Abort, 'nein'); End"));
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitSpeichernUnter());
    txtDaten(dlg, 10)->setText(QStringLiteral("01.06.2026"));
    txtDaten(dlg, 11)->setText(QStringLiteral("02.06.2026"));
    EXPECT_FALSE(dlg.ProjektErstelldatumSpeichern());
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("frmDeckblatt.ProjektErstelldatumSpeichern"));
    EXPECT_EQ(zeilen(strProjekt, QStringLiteral("Select Erstellt From Projekt Order By ProjektID")),
              (QStringList{QStringLiteral("2025-01-05 10:00:00"), QStringLiteral("2025-03-01 09:00:00"),
                           QStringLiteral("2025-02-10 09:00:00")}));
    sql(strProjekt, QStringLiteral("Drop Trigger nein"));
    EXPECT_TRUE(dlg.ProjektErstelldatumSpeichern());
    // ISO dates, so the newest plan sorts last also beside the project store's date-and-time values.
    EXPECT_EQ(zeilen(strProjekt, QStringLiteral("Select Max(Erstellt), Min(ZuletztGespeichert) From Projekt")),
              QStringList{QStringLiteral("2026-06-01|2026-06-02")});
}

// A write-protected source gives a copy the user can write to.
TEST_F(Kopie, CopyOfAWriteProtectedFileIsWritable)
{
    schliesse();
    QFile::setPermissions(strProjekt, QFile::ReadOwner | QFile::ReadGroup);
    const QString ziel = dir.file(QStringLiteral("frei.mdb"));
    kp::DateiDialogTreiber t(antworten({ziel}));
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitSpeichernUnter());
    EXPECT_TRUE(dlg.ProjektSpeichernUnter());
    EXPECT_TRUE(QFile::permissions(ziel) & QFile::WriteOwner);
}

// A new project whose template cannot be copied: False, nothing written, no project open.
TEST_F(Kopie, NewProjectWithoutTemplate)
{
    strDatenbankPfad = QStringLiteral("\\Fehlt");
    kp::DateiDialogTreiber t(antworten({dir.file(QStringLiteral("neu"))}));
    frmDeckblatt dlg(kontext);
    ASSERT_TRUE(dlg.InitNeuesProjekt());
    dlg.show();
    dlg.pbOk_Click();
    EXPECT_FALSE(frmDeckblatt::blnDeckblattOk);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("modZkNetz.KopiereLeereDatenbank"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("neu.mdb"))));
    EXPECT_FALSE(cnnProjektdatei);
}
