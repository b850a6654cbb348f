// Opening project files through the store when something is odd: paths with connection-text syntax,
// foreign and newer files, read-only opening of files the store would otherwise complete.
#include "ProjektFixture.h"

#include <QFile>
#include <QFileInfo>

using namespace kptest;

TEST_F(ProjektTest, AnOddPathOpensExactlyThatFileInTheAskedMode)
{
    // A file named with the prefix that all the odd names share; if one of them opened this file
    // instead, its counts below would change.
    const QString decoy = dir.file(QStringLiteral("Plan"));
    sql(decoy, templateSql());
    for (const QString& name : {QStringLiteral("Plan;alt.mdb"), QStringLiteral("Plan=1;Mode=Read.mdb"),
                                QStringLiteral("Plan \"B\".mdb"), QStringLiteral("Plan 'B'.mdb"),
                                QStringLiteral(" Plan B .mdb"), QStringLiteral("Pläne Größe.mdb")}) {
        const QString pfad = dir.file(name);
        sql(pfad, templateSql());
        // Each odd file lacks the KBS module row, so only a read-write opening can bring it back.
        sql(pfad, QStringLiteral("DELETE FROM Modul WHERE ModulID = 'KBS'"));
        // Each file is opened first read-only, then read-write.
        for (bool ro : {true, false}) {
            kp::ado::ConnectionPtr c;
            ASSERT_TRUE(store.OpenDatabase(pfad, c, true, ro)) << name.toStdString() << " " << store.OpenDatabaseFehler().toStdString();
            EXPECT_EQ(c->readOnly(), ro) << name.toStdString();
            EXPECT_TRUE(c->schemaDistrusted()) << name.toStdString();
            // The connection points at the odd file itself, compared by canonical path.
            EXPECT_EQ(QFileInfo(c->dataSource()).canonicalFilePath(), QFileInfo(pfad).canonicalFilePath());
            store.CloseDatabase(c);
            // Only the read-write opening adds the missing module row, and only to this file.
            EXPECT_EQ(count(pfad, QStringLiteral("Modul")), ro ? 4 : 5) << name.toStdString();
        }
    }
    // The decoy keeps all five module rows and has no project, so it was never opened.
    EXPECT_EQ(count(decoy, QStringLiteral("Modul")), 5);
    EXPECT_EQ(scalar(decoy, QStringLiteral("SELECT COUNT(*) FROM Projekt")).toLongLong(), 0);
}

TEST_F(ProjektTest, ReadOnlyOpeningNeverWrites)
{
    // An older file that lacks module rows.
    sql(file, QStringLiteral("DELETE FROM Modul WHERE ModulID IN ('KBS', 'SPGFALL')"));
    // The raw bytes are read before opening so that any write at all would show up.
    const QByteArray vorher = readAll(file);
    ASSERT_TRUE(store.OpenDatabase(file, cnn, true, true)) << store.OpenDatabaseFehler().toStdString();
    EXPECT_TRUE(cnn->readOnly());
    store.CloseDatabase(cnn);
    // The file is byte for byte the same, although two module rows were missing.
    EXPECT_EQ(readAll(file), vorher);
}

TEST_F(ProjektTest, AFailedOpeningClosesWhatItOpened)
{
    // A SQLite file of another program: no table Modul.
    const QString fremd = dir.file(QStringLiteral("Fremd.mdb"));
    // The file is a valid SQLite database but has only a table of its own.
    sql(fremd, QStringLiteral("CREATE TABLE Anderes (x INTEGER);"));
    for (bool ro : {true, false}) {
        // errorNumber runs the call and returns the error number it raises; a nonzero value means
        // that the opening failed with an error.
        EXPECT_NE(errorNumber([&] { store.OpenDatabase(fremd, cnn, true, ro); }), 0) << ro;
        // The failed call leaves the caller's connection empty.
        EXPECT_EQ(cnn, nullptr) << ro;
        EXPECT_FALSE(store.OpenDatabaseFehler().isEmpty());
        // A second call opens again rather than answering True on a half-opened connection.
        EXPECT_NE(errorNumber([&] { store.OpenDatabase(fremd, cnn, true, ro); }), 0) << ro;
        EXPECT_EQ(cnn, nullptr);
    }
}

TEST_F(ProjektTest, ANewerSchemaIsRefusedOnOpening)
{
    struct Fall {
        const char* version;
        bool oeffnet;
    } faelle[] = {{"2.0.0", false}, {"1.0.13", false}, {"1.1", false}, {"1.0.12", true}, {"1.0.9", true}};
    for (const Fall& f : faelle) {
        // The version is written into the file before each pair of openings.
        sql(file, QStringLiteral("UPDATE Programm SET Wert = '%1' WHERE Eintrag = 'Version'").arg(QLatin1String(f.version)));
        for (bool ro : {true, false}) {
            EXPECT_EQ(store.OpenDatabase(file, cnn, true, ro), f.oeffnet) << f.version;
            EXPECT_EQ(cnn != nullptr, f.oeffnet) << f.version;
            const QString fehler = store.OpenDatabaseFehler();
            if (f.oeffnet) {
                EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
            } else {
                // The refusal names the version found, the word for a newer version, and a file
                // name.
                EXPECT_TRUE(fehler.contains(QLatin1String(f.version)) && fehler.contains(QStringLiteral("neueren"))
                            && fehler.contains(QStringLiteral("Anlage.mdb")))
                    << fehler.toStdString();
            }
            // This also runs after a refusal, when the connection is empty.
            store.CloseDatabase(cnn);
        }
    }
    // A file without the table opens (it goes to the upgrade of old files).
    sql(file, QStringLiteral("DROP TABLE Programm"));
    EXPECT_TRUE(store.OpenDatabase(file, cnn, true, false));
}

TEST_F(ProjektTest, AFileThatCannotBeOpenedKeepsItsDescription)
{
    // A plain text file given the extension of a project file.
    const QString text = dir.write(QStringLiteral("Notiz.mdb"), "kein Projekt");
    EXPECT_FALSE(store.OpenDatabase(text, cnn, true, true));
    EXPECT_TRUE(store.OpenDatabaseFehler().contains(QStringLiteral("keine Datenbank")));
    EXPECT_TRUE(store.OpenDatabaseFehler().contains(QStringLiteral("Notiz.mdb")));
    // A path that does not exist also fails, and its message names the file.
    EXPECT_FALSE(store.OpenDatabase(dir.file(QStringLiteral("Fehlt.mdb")), cnn, true, false));
    EXPECT_TRUE(store.OpenDatabaseFehler().contains(QStringLiteral("Fehlt.mdb"))) << store.OpenDatabaseFehler().toStdString();
    open();
    // A successful opening clears the message of the earlier failure.
    EXPECT_TRUE(store.OpenDatabaseFehler().isEmpty());
}
