// Identity, version comparison, safe conversions and the new project from the template.
#include "AlteDatei.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "SpgFall/anwendung/tests/KontextTest.h"
#include "shared/modVmGlobal.h"

#include <QFileInfo>

namespace {

// Fixture that mixes gtest with kptest::Kontext: SetUp points the template search at the program's
// Datenbank folder, and TearDown closes and drops any project connection a test opened, so the
// next test starts with no project.
class Vorlage : public ::testing::Test, protected kptest::Kontext {
protected:
    void SetUp() override
    {
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        // The template folder is joined to strApplPfad in this backslash form; the last test swaps
        // in a folder that does not exist to make the template lookup fail.
        strDatenbankPfad = QStringLiteral("\\Datenbank");
    }
    void TearDown() override
    {
        // Close before reset, so the file is released even if another copy of the pointer is still
        // held.
        if (cnnProjektdatei)
            cnnProjektdatei->Close();
        cnnProjektdatei.reset();
        strProjektdatei.clear();
    }
    QString kopie(const QString& name)
    {
        // Each copy of the shipped KorvalPro.mdb gets owner read and write, so the SQL a test
        // applies can change it; the write-protection test then removes the write bit.
        const QString datei = dir.file(name);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        return datei;
    }
    // Collects error reports in err.fake->reports so tests can count them and check their module
    // and location.
    ErrPtnrScope err;
    kptest::TempDir dir;
};

} // namespace

TEST(VersionKleiner, ComparesThreeWholeNumbers)
{
    struct Fall {
        const char* a;
        const char* b;
        bool kleiner;
    };
    // The cases show the rule: a first argument that is not exactly three whole numbers (empty,
    // two or four parts, a letter, or a part too large such as 40000) always counts as smaller.
    // Otherwise the parts compare as numbers, so 1.0.9 is smaller than 1.0.10, and equal versions
    // are not smaller.
    const Fall faelle[] = {
        {"1.0.12", "1.0.12", false}, {"1.0.11", "1.0.12", true}, {"1.0.9", "1.0.10", true},
        {"1.1.0", "1.0.12", false},  {"2.0", "1.0.1", true},     {"", "1.0.1", true},
        {"1.0.x", "1.0.1", true},    {"1.0.40000", "1.0.12", true},
        {"1.0.12", "1.0.11", false}, {"1.0.1.0", "0.0.1", true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(VersionKleiner(QString::fromLatin1(f.a), QString::fromLatin1(f.b)), f.kleiner) << f.a << " " << f.b;
}

TEST(SichereUmwandlung, ZeroWhenNoNumber)
{
    // The tests run with the German locale: the comma is the decimal separator.
    struct Fall {
        const char* text;
        int16_t i;
        double d;
    };
    // SicherCInt gives 0 for text that is not a number and for 40000, which does not fit int16_t,
    // while -32768 still does. Halves round to even: 0,5 gives 0, 2,5 gives 2 and 3,5 gives 4.
    // Surrounding spaces are ignored, and SicherCDbl reads 40000 unchanged.
    const Fall faelle[] = {
        {"40000", 0, 40000}, {"", 0, 0},       {"0,5", 0, 0.5},  {" 12 ", 12, 12},
        {"2,5", 2, 2.5},     {"3,5", 4, 3.5},  {"abc", 0, 0},    {"-32768", -32768, -32768},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(SicherCInt(QString::fromUtf8(f.text)), f.i) << f.text;
        EXPECT_DOUBLE_EQ(SicherCDbl(QString::fromUtf8(f.text)), f.d) << f.text;
    }
}

TEST_F(Vorlage, IdentityCodes)
{
    const QString vorlage = kopie(QStringLiteral("Vorlage.mdb"));
    struct Fall {
        const char* name;
        const char* sql;
        int16_t code;
        const char* version;
        size_t berichte;
    };
    // Codes from PruefeProgrammNameInDB: 0 for the template and also for a Null name, 1 without
    // the Name row, 2 for the name in other letter case, 3 without the Programm table. Only a Null
    // version (one report) and the missing table (two reports) are reported.
    const Fall faelle[] = {
        {"template", "", 0, "1.0.12", 0},
        {"no name row", "Delete From Programm Where Eintrag = 'Name'", 1, "1.0.12", 0},
        {"other case", "Update Programm Set Wert = 'KORVALPRO' Where Eintrag = 'Name'", 2, "1.0.12", 0},
        {"null name", "Update Programm Set Wert = Null Where Eintrag = 'Name'", 0, "1.0.12", 0},
        {"no version row", "Delete From Programm Where Eintrag = 'Version'", 0, "", 0},
        {"null version", "Update Programm Set Wert = Null Where Eintrag = 'Version'", 0, "", 1},
        {"no table", "Drop Table Programm", 3, "", 2},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        // A fresh copy per case (f0.mdb, f1.mdb, …), so one case's change never carries into the
        // next.
        const QString datei = dir.file(QStringLiteral("f%1.mdb").arg(i++));
        ASSERT_TRUE(QFile::copy(vorlage, datei));
        if (*f.sql)
            alt::schreibe(datei, QString::fromLatin1(f.sql));
        // Cleared per case, so the expected count covers only this case's two calls.
        err.fake->reports.clear();
        EXPECT_EQ(PruefeProgrammNameInDB(datei), f.code) << f.name;
        EXPECT_EQ(GibMirDBVersion(datei), QString::fromLatin1(f.version)) << f.name;
        EXPECT_EQ(err.fake->reports.size(), f.berichte) << f.name;
        for (const ErrReport& r : err.fake->reports)
            EXPECT_EQ(r.modul, QStringLiteral("modZkNetz"));
    }
    // Files that cannot be opened: code 5 and no version, nothing reported.
    err.fake->reports.clear();
    const QString keine = kptest::TempDir().write(QStringLiteral("x.mdb"), "kein SQLite");
    // Both a missing file and a file that holds plain text must give code 5.
    for (const QString& d : {dir.file(QStringLiteral("fehlt.mdb")), keine}) {
        EXPECT_EQ(PruefeProgrammNameInDB(d), 5) << d.toStdString();
        EXPECT_EQ(GibMirDBVersion(d), QString()) << d.toStdString();
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// As root every file is writable, so the test skips there; scripts/ohne_rechte.sh runs it as an
// unprivileged user.
TEST_F(Vorlage, AWriteProtectedFileIsTestedLikeAnyOther)
{
    const QString datei = kopie(QStringLiteral("ro.mdb"));
    QFile::setPermissions(datei, QFile::ReadOwner);
    // Without the write bit the file must still be read normally, so the current version gives
    // code 0 and 1.0.12.
    if (QFileInfo(datei).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    // A current file is not taken for one that needs the upgrade.
    EXPECT_EQ(PruefeProgrammNameInDB(datei), 0);
    EXPECT_EQ(GibMirDBVersion(datei), QStringLiteral("1.0.12"));
    EXPECT_TRUE(err.fake->reports.empty());
    // The upgrade of an older one says why it cannot run.
    QString strSchritt, strGrund;
    // Against an older expected version the upgrade refuses, leaves strSchritt empty and puts the
    // read-only reason, with the path, in strGrund.
    EXPECT_FALSE(PruefeDB(datei, QStringLiteral("1.0.11"), strSchritt, &strGrund));
    EXPECT_TRUE(strSchritt.isEmpty());
    EXPECT_EQ(
        strGrund,
        QStringLiteral("Die Datei „%1“ ist schreibgeschützt: Änderungen können nicht gespeichert werden.").arg(datei));
}

TEST_F(Vorlage, NewProjectFromTheTemplate)
{
    struct Fall {
        const char* ziel;
        const char* datei;
    };
    // ".mdb" is added unless the name already ends in lowercase ".mdb", so "Neu.MDB" becomes
    // "Neu.MDB.mdb".
    const Fall faelle[] = {
        {"Neu", "Neu.mdb"},
        {"Neu.mdb", "Neu.mdb"},
        {"Neu.MDB", "Neu.MDB.mdb"},
    };
    for (const Fall& f : faelle) {
        const QString erwartet = dir.file(QString::fromLatin1(f.datei));
        // An existing file is replaced.
        QFile alt(erwartet);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alter Inhalt");
        alt.close();
        // Kept so the test can check that the previous connection was closed when the new one
        // replaced it; it is empty on the first pass.
        auto vorher = cnnProjektdatei;
        ASSERT_TRUE(KopiereLeereDatenbank(kontext, dir.file(QString::fromLatin1(f.ziel)))) << f.ziel;
        if (vorher) {
            EXPECT_FALSE(vorher->isOpen());
        }
        EXPECT_EQ(strProjektdatei, erwartet);
        ASSERT_TRUE(cnnProjektdatei && cnnProjektdatei->isOpen());
        EXPECT_EQ(cnnProjektdatei->dataSource(), erwartet);
        // The new project is open on the expected file, flagged with a distrusted schema, and
        // holds an empty SpgFall table with current identity and version.
        EXPECT_TRUE(cnnProjektdatei->schemaDistrusted());
        EXPECT_EQ(cnnProjektdatei->Execute(QStringLiteral("Select Count(*) From SpgFall"))->value(0).toInt(), 0);
        EXPECT_EQ(PruefeProgrammNameInDB(erwartet), 0);
        EXPECT_EQ(GibMirDBVersion(erwartet), kAktuelleDBVersion);
    }
    EXPECT_TRUE(err.fake->reports.empty());

    // Without the template: reported, no project open, the previous one closed.
    auto vorher = cnnProjektdatei;
    strDatenbankPfad = QStringLiteral("\\Gibtsnicht");
    EXPECT_FALSE(KopiereLeereDatenbank(kontext, dir.file(QStringLiteral("Zwei"))));
    EXPECT_FALSE(vorher->isOpen());
    // After a failure no project is open, but strProjektdatei still names the last file that
    // succeeded.
    EXPECT_FALSE(cnnProjektdatei);
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("modZkNetz.KopiereLeereDatenbank"));
    EXPECT_EQ(strProjektdatei, dir.file(QStringLiteral("Neu.MDB.mdb")));
}

TEST(FuehreSQLAus, SwallowsEveryError)
{
    kptest::TempDir dir;
    const QString datei = dir.file(QStringLiteral("a.mdb"));
    alt::schreibe(datei, QStringLiteral("Create Table T (A INTEGER NOT NULL)"));
    DateiLeser l(datei);
    // FuehreSQLAus returns true only when the statement runs. A NOT NULL violation, a failing
    // update and a null connection all give false, and the failed statements add no rows, so the
    // count stays 1.
    EXPECT_TRUE(FuehreSQLAus(l.cnn, QStringLiteral("Insert Into T Values (1)")));
    EXPECT_FALSE(FuehreSQLAus(l.cnn, QStringLiteral("Insert Into T Values (Null)")));
    EXPECT_FALSE(FuehreSQLAus(l.cnn, QStringLiteral("Update T Set A = Yes")));
    EXPECT_FALSE(FuehreSQLAus(nullptr, QStringLiteral("Select 1")));
    EXPECT_EQ(l.wert(QStringLiteral("Select Count(*) From T")), QStringLiteral("1"));
}
