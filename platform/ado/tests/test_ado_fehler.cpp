// Failures of the database layer as the user meets them: paths that look like connection-text syntax,
// German texts for SQLite's failures, a second writer, a save cut short by a crash, WAL files.
#include "platform/ado/Ado.h"
#include "platform/ado/Transaktion.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <limits>

using namespace kp::ado;

namespace {

void rawSql(const QString& path, const char* sql)
{
    // A void helper, so ASSERT may end it; sqlite3_open creates the file when it is missing, which
    // makeDb relies on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    // The message is copied before sqlite3_free so it can still be printed once the handle is
    // closed.
    const std::string err = msg ? msg : "";
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << err;
}

QString makeDb(const kptest::TempDir& dir, const QString& name, const char* wert = "alt")
{
    const QString path = dir.file(name);
    // The table is made in one open and the row, with ID 1, in a second; wert goes into the SQL
    // text between quotes, so it must hold no quote of its own.
    rawSql(path, "CREATE TABLE T (ID INTEGER PRIMARY KEY, Wert TEXT);");
    rawSql(path, QStringLiteral("INSERT INTO T (Wert) VALUES ('%1');").arg(QLatin1String(wert)).toUtf8().constData());
    return path;
}

ConnectionPtr open(const QString& path, bool readOnly)
{
    auto c = std::make_shared<Connection>();
    // connectionStringQuote wraps the path so that ';', '=' and quotes in a file name cannot end
    // the value or add keys.
    c->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + connectionStringQuote(path)
            + (readOnly ? QStringLiteral(";Mode=Read;") : QStringLiteral(";Mode=ReadWrite|Share Deny None;")));
    return c;
}

QString description(const std::function<void()>& f)
{
    try {
        f();
    } catch (const kp::RuntimeError& e) {
        return e.Description;
    }
    // Nothing raised gives an empty text, which callers compare against an expected one or test
    // with isEmpty().
    return {};
}

QString wert(const QString& path)
{
    // Each call opens its own read-only connection, so it reads what is in the file; group_concat
    // joins the values of all rows with commas.
    return open(path, true)->Execute(QStringLiteral("SELECT group_concat(Wert) FROM T"))->value(0).toString();
}

// The file and its side file (`seite`: "-journal", "-wal") as they lie on disk while a connection that ran
// `sql` still holds them, copied to `kopie`; then the connection runs `ende` and closes.
void copyWhileWriting(const QString& path, const QString& kopie, const char* sql, const char* seite, const char* ende)
{
    // The raw handle still has the file open, mid-write, while both files are copied, so the copy
    // holds what a crash at that moment would leave; ende then finishes the original.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(QFile::copy(path, kopie));
    // The side file must exist at this point, or the copy fails the test.
    ASSERT_TRUE(QFile::copy(path + QLatin1String(seite), kopie + QLatin1String(seite)));
    sqlite3_exec(db, ende, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

QStringList sideFiles(const QString& path)
{
    QStringList out;
    // An empty list means none of SQLite's side files lies beside the file.
    for (const char* s : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(path + QLatin1String(s)))
            out << path + QLatin1String(s);
    return out;
}

} // namespace

TEST(ConnectionTextQuoting, EveryOddValueComesBackWhole)
{
    // Each value contains what could break a connection text: ';', '=', both quote kinds, blanks
    // at either end, non-ASCII letters, or nothing at all.
    for (const QString& v : {QStringLiteral("Plan;alt.mdb"), QStringLiteral("a=b;Mode=Read;c.mdb"),
                            QStringLiteral("Plan \"neu\".mdb"), QStringLiteral("Plan 'neu'.mdb"),
                            QStringLiteral("x\"y'z;.mdb"), QStringLiteral("  Leer zeichen  .mdb "),
                            QStringLiteral("/tmp/Grüße Ölmühle/Plan.mdb"), QStringLiteral("")}) {
        // The same value is quoted twice in one text with Mode between, so a value that carries
        // its own "Mode=Read" must neither change Mode nor spill into User ID.
        const QString text = QStringLiteral("Provider=x;Data Source=") + connectionStringQuote(v)
                             + QStringLiteral(";Mode=Read;User ID=") + connectionStringQuote(v) + QStringLiteral(";");
        EXPECT_EQ(connectionStringValue(text, QStringLiteral("Data Source")), v) << text.toStdString();
        EXPECT_EQ(connectionStringValue(text, QStringLiteral("Mode")), QStringLiteral("Read")) << text.toStdString();
        EXPECT_EQ(connectionStringValue(text, QStringLiteral("User ID")), v) << text.toStdString();
    }
    // Inside quotes two quote characters stand for one, so the quoted a""b gives a"b.
    EXPECT_EQ(connectionStringValue(QStringLiteral("Data Source=\"a\"\"b\";Mode=Read"), QStringLiteral("Data Source")),
              QStringLiteral("a\"b"));
}

TEST(ConnectionOdd, PathOpensExactlyThatFileInTheAskedMode)
{
    kptest::TempDir dir;
    // Decoys named like the pieces a split path would give.
    makeDb(dir, QStringLiteral("Plan"), "falsch");
    makeDb(dir, QStringLiteral("a"), "falsch");
    for (const QString& name : {QStringLiteral("Plan;alt.mdb"), QStringLiteral("a=b.mdb"), QStringLiteral("a;Mode=Read;b.mdb"),
                               QStringLiteral("Plan \"2\".mdb"), QStringLiteral("Plan '2'.mdb"), QStringLiteral("x\"y';z.mdb"),
                               QStringLiteral(" Plan mit Leerzeichen .mdb"), QStringLiteral("Grünfläche Süd.mdb")}) {
        // Each name is opened read-only first, where the update must be refused, then writable,
        // where it sets 'neu'.
        const QString path = makeDb(dir, name);
        for (bool ro : {true, false}) {
            auto c = open(path, ro);
            // canonicalFilePath resolves both sides to the same spelling, so any other file opened
            // would show here.
            EXPECT_EQ(QFileInfo(c->dataSource()).canonicalFilePath(), QFileInfo(path).canonicalFilePath()) << name.toStdString();
            EXPECT_EQ(c->readOnly(), ro) << name.toStdString();
            if (ro) {
                EXPECT_FALSE(description([&] { c->Execute(QStringLiteral("UPDATE T SET Wert = 'x'")); }).isEmpty());
            } else {
                c->Execute(QStringLiteral("UPDATE T SET Wert = 'neu'"));
            }
        }
        EXPECT_EQ(wert(path), QStringLiteral("neu")) << name.toStdString();
    }
    // Had a path been cut at ';' or '=', the decoys would have been written; they still hold
    // 'falsch'.
    EXPECT_EQ(wert(dir.file(QStringLiteral("Plan"))), QStringLiteral("falsch"));
    EXPECT_EQ(wert(dir.file(QStringLiteral("a"))), QStringLiteral("falsch"));
}

TEST(DatabaseTexts, GermanTextsNameTheFile)
{
    struct Case {
        int code;
        const char* teil;
    } cases[] = {
        {SQLITE_BUSY, "anderen Programm benutzt"},  {SQLITE_LOCKED, "anderen Programm benutzt"},
        {SQLITE_READONLY, "schreibgeschützt"},      {SQLITE_NOTADB, "keine Datenbank"},
        {SQLITE_FULL, "Datenträger ist voll"},      {SQLITE_IOERR, "Ein-/Ausgabefehler"},
        {SQLITE_IOERR_WRITE, "Ein-/Ausgabefehler"}, {SQLITE_CORRUPT, "beschädigt"},
    };
    for (const Case& c : cases) {
        // Every code maps to its German text with the file between „ and “, and the database's
        // English text is dropped; SQLITE_IOERR_WRITE, an extended code, gets the text of IOERR.
        const QString t = datenbankFehlertext(c.code, QStringLiteral("/p/Plan.mdb"), QStringLiteral("english text"));
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.teil))) << c.code << " " << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("„/p/Plan.mdb“"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("english"))) << t.toStdString();
    }
    // Any other failure: a German first line, then the database's own text.
    const QString t = datenbankFehlertext(SQLITE_CONSTRAINT, QStringLiteral("/p/Plan.mdb"), QStringLiteral("UNIQUE failed"));
    EXPECT_EQ(t, QStringLiteral("Datenbankfehler in der Datei „/p/Plan.mdb“:\nUNIQUE failed"));
}

TEST(DatabaseTexts, RealFailuresReachTheCallerInGerman)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Plan.mdb"));
    // The texts name the file by its absolute path in the platform's separators.
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());

    // read-only
    auto ro = open(path, true);
    QString d = description([&] { ro->Execute(QStringLiteral("UPDATE T SET Wert = 'x'")); });
    EXPECT_TRUE(d.contains(QStringLiteral("schreibgeschützt")) && d.contains(native)) << d.toStdString();
    ro->Close();

    // disk full: the file may not grow beyond its pages
    auto rw = open(path, false);
    // With the file limited to three pages, rows of 2000 characters soon find no room and the
    // insert fails as on a full disk; description stops at the first raise.
    rw->Execute(QStringLiteral("PRAGMA max_page_count = 3"));
    d = description([&] {
        for (int i = 0; i < 100; ++i)
            rw->Execute(QStringLiteral("INSERT INTO T (Wert) VALUES (?)"), {QString(2000, QLatin1Char('x'))});
    });
    EXPECT_TRUE(d.contains(QStringLiteral("Datenträger ist voll")) && d.contains(native)) << d.toStdString();
    rw->Close();

    // not a database behind a valid header
    QByteArray bytes("SQLite format 3\0", 16);
    // 16 header bytes plus 4080 filler bytes make a 4096-byte file; either "keine Datenbank" or
    // "beschädigt" is accepted, whichever SQLite reports.
    bytes += QByteArray(4080, '\x5a');
    const QString kaputt = dir.write(QStringLiteral("Kaputt.mdb"), bytes);
    d = description([&] { open(kaputt, true); });
    EXPECT_TRUE(d.contains(QStringLiteral("keine Datenbank")) || d.contains(QStringLiteral("beschädigt"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Kaputt.mdb"))) << d.toStdString();
    // A plain text file opened for writing is no database either.
    d = description([&] { open(dir.write(QStringLiteral("Text.mdb"), "kein Inhalt"), false); });
    EXPECT_TRUE(d.contains(QStringLiteral("keine Datenbank")) && d.contains(QStringLiteral("Text.mdb"))) << d.toStdString();
}

// A file that may grow no further (a limit on the file's size: the write fails with EFBIG) is a full disk
// as much as a disk without room: in a save's statement, at its commit, and at the open that writes a WAL
// file back into the file or grows its index beside it. The limit holds in a child process.
TEST(DatabaseTexts, AFileThatMayGrowNoFurtherIsAFullDisk)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Plan.mdb"));
    // Fifty rows of 1000 hex characters each, so the file spans many pages before the copy.
    rawSql(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                 "INSERT INTO T (Wert) SELECT hex(randomblob(500)) FROM n;");
    // A WAL file whose pages would make the file grow, as a program killed while writing leaves it.
    const QString wal = dir.file(QStringLiteral("Wal.mdb"));
    // With wal_autocheckpoint at 0 the 300 new rows stay in the WAL and never reach Wal.mdb; the
    // original ends in DELETE mode, which takes them into its own file.
    copyWhileWriting(path, wal,
                     "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                     "INSERT INTO T (Wert) SELECT hex(randomblob(500)) FROM n;",
                     "-wal", "PRAGMA journal_mode = DELETE");
    // Guards that the setup did what the cases need: a copy of some size and a WAL holding roughly
    // 300 rows of 1000 bytes.
    ASSERT_GT(QFileInfo(wal).size(), 40000);
    ASSERT_GT(QFileInfo(wal + "-wal").size(), 200000);
    // The exact text every case must give, with the file's native absolute path.
    const auto voll = [](const QString& datei) {
        return QStringLiteral("Der Datenträger ist voll: die Datei „%1“ kann nicht geschrieben werden.")
            .arg(QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath()));
    };
    const QString rows = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                        "300) INSERT INTO T (Wert) SELECT hex(randomblob(500)) FROM n");
    struct Fall {
        const char* name;
        long grenze; // 0: one page more than the file holds
        std::function<void()> schreibe;
        QString datei;
    };
    // commit leaves the cache as the connection set it, so the two save cases differ in where the
    // write is expected to fail; statement shrinks the cache to two pages, which makes SQLite
    // spill pages into the file during the INSERT.
    const Fall faelle[] = {
        {"commit", 0,
         [&] {
             auto c = open(path, false);
             Transaktion t(c);
             c->Execute(rows);
             t.commit();
         },
         path},
        {"statement", 0,
         [&] {
             auto c = open(path, false);
             c->Execute(QStringLiteral("PRAGMA cache_size = 2"));
             Transaktion t(c);
             c->Execute(rows);
             t.commit();
         },
         path},
        // Its index beside the file (32 KiB) cannot grow, or the file cannot take the pages.
        {"WAL index", 16384, [&] { open(wal, false); }, wal},
        {"WAL pages", 0, [&] { open(wal, false); }, wal},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A limit of 0 becomes the file's size now plus 4096, one page: a 57344-byte file gets
        // 61440.
        const long grenze = f.grenze > 0 ? f.grenze : long(QFileInfo(f.datei).size()) + 4096;
        // The write runs under the limit in a child process; the lambda hands back the text it
        // caught, and beendet must show the child finished.
        const kptest::KindErgebnis e = kptest::MitDateiGrenze(grenze, [&](QString& text) {
            text = description(f.schreibe);
            return true;
        });
        ASSERT_TRUE(e.beendet);
        // Each case, statement, commit or WAL, must name the file that could not grow.
        EXPECT_EQ(e.text, voll(f.datei));
    }
}

// What a damaged or foreign file gives most often: the statement errors, raised by real statements.
TEST(DatabaseTexts, StatementErrorsOfADamagedFileAreGerman)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Plan.mdb"));
    // A view, and a table with UNIQUE, NOT NULL and CHECK, so each kind of failure has a real
    // statement to raise it.
    rawSql(path, "CREATE VIEW Sicht AS SELECT * FROM T; CREATE TABLE P (ID INTEGER UNIQUE, N TEXT NOT NULL, "
                 "Z INTEGER CHECK (Z > 0));");
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    auto c = open(path, false);
    struct Fall {
        const char* sql;
        QString text;
    } faelle[] = {
        {"SELECT * FROM Programm", QStringLiteral("In der Datei „%1“ fehlt die Tabelle „Programm“.")},
        {"SELECT Gibtsnicht FROM T", QStringLiteral("In der Datei „%1“ fehlt die Spalte „Gibtsnicht“.")},
        {"INSERT INTO T (Name) VALUES (1)", QStringLiteral("In der Datei „%1“ fehlt der Tabelle „T“ die Spalte „Name“.")},
        {"UPDATE Sicht SET Wert = 1",
         QStringLiteral("„Sicht“ ist in der Datei „%1“ eine Sicht und keine Tabelle: sie kann nicht geändert werden.")},
        {"ALTER TABLE T ADD COLUMN Wert TEXT", QStringLiteral("Die Spalte „Wert“ gibt es in der Datei „%1“ schon.")},
        {"CREATE TABLE T (A)", QStringLiteral("„T“ gibt es in der Datei „%1“ schon.")},
        {"INSERT INTO P VALUES (1, 'a', 1), (1, 'b', 1)", QStringLiteral("Der Wert von „P.ID“ kommt in der Datei „%1“ schon vor.")},
        {"INSERT INTO P VALUES (2, NULL, 1)", QStringLiteral("„P.N“ darf in der Datei „%1“ nicht leer sein.")},
        {"INSERT INTO P VALUES (3, 'c', 0)",
         QStringLiteral("Die Datei „%1“ lässt einen Wert nicht zu: er verletzt eine ihrer Bedingungen.")},
    };
    // Each text is compared whole with the native path put in; the CHECK text names no column, the
    // others name table or column.
    for (const Fall& f : faelle)
        EXPECT_EQ(description([&] { c->Execute(QString::fromLatin1(f.sql)); }), f.text.arg(native)) << f.sql;
    // A mistake in a statement of the program keeps the database's text behind the German line.
    EXPECT_EQ(description([&] { c->Execute(QStringLiteral("SELEC 1")); }),
              QStringLiteral("Datenbankfehler in der Datei „%1“:\nnear \"SELEC\": syntax error").arg(native));
}

TEST(SecondWriter, IsToldAtTheStartOfItsSaveAndNothingIsHalfWritten)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Plan.mdb"));
    auto erster = open(path, false);
    auto zweiter = open(path, false);
    // t1 begins on the first connection and holds the file's write lock until its commit.
    Transaktion t1(erster);
    erster->Execute(QStringLiteral("UPDATE T SET Wert = 'erster'"));

    QElapsedTimer uhr;
    uhr.start();
    // If the constructor raises, no destructor runs for t2, so the guard's constructor clears its
    // commit hook itself; the lines after it run only if the begin succeeds, which ADD_FAILURE
    // then reports.
    const QString d = description([&] {
        Transaktion t2(zweiter); // the write lock is taken here, not at the first write
        ADD_FAILURE() << "the second save began while the first was writing";
        zweiter->Execute(QStringLiteral("UPDATE T SET Wert = 'zweiter'"));
        t2.commit();
    });
    // The refusal must come within four seconds rather than after a long wait for the lock.
    EXPECT_LT(uhr.elapsed(), 4000);
    EXPECT_TRUE(d.contains(QStringLiteral("anderen Programm benutzt"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("Plan.mdb"))) << d.toStdString();
    // The failed begin leaves no transaction open on the second connection.
    EXPECT_FALSE(zweiter->inTransaction());
    t1.commit();
    // The first save is in the file whole; the second changed nothing.
    EXPECT_EQ(wert(path), QStringLiteral("erster"));

    // Once the first is done the second saves; the last one wins as it always has.
    Transaktion t2(zweiter);
    zweiter->Execute(QStringLiteral("UPDATE T SET Wert = 'zweiter'"));
    t2.commit();
    EXPECT_EQ(wert(path), QStringLiteral("zweiter"));
}

// A program that only reads the file (an open read transaction holds its shared lock) blocks the commit:
// the file is in use, nobody else writes it. The save's transaction stays open and commits once the reader
// is done.
TEST(Reader, BlockingTheCommitIsToldAsTheFileInUse)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Plan.mdb"));
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    sqlite3* leser = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &leser, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // BEGIN alone takes no lock in SQLite; the SELECT inside it takes the shared lock that the
    // reader then holds.
    ASSERT_EQ(sqlite3_exec(leser, "BEGIN; SELECT count(*) FROM T;", nullptr, nullptr, nullptr), SQLITE_OK);

    auto schreiber = open(path, false);
    Transaktion t(schreiber); // a reader does not stop the start
    schreiber->Execute(QStringLiteral("UPDATE T SET Wert = 'neu'"));
    // The commit needs the file to itself and the reader's shared lock stops it, so commit()
    // raises the "in use" text.
    EXPECT_EQ(description([&] { t.commit(); }),
              QStringLiteral("Die Datei „%1“ wird gerade von einem anderen Programm benutzt. Bitte später noch einmal "
                             "versuchen.")
                  .arg(native));
    // The transaction stays open, so the same guard can commit again.
    EXPECT_TRUE(schreiber->inTransaction());

    // Ending the read transaction and closing releases the lock; the second commit then writes.
    sqlite3_exec(leser, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(leser);
    t.commit();
    EXPECT_EQ(wert(path), QStringLiteral("neu"));
}

// A save cut short: the file and its journal as they lie on disk half-way through a transaction whose
// pages have already gone into the file, copied to `kopie` (which no process has open).
void crashedCopy(const QString& path, const QString& kopie)
{
    // Two cache pages force the changed pages into the file before commit, so the copy holds
    // half-written pages and a journal with the old ones; ROLLBACK afterwards leaves the original
    // as it was.
    copyWhileWriting(path, kopie,
                     "PRAGMA cache_size = 2; BEGIN; UPDATE T SET Wert = 'halb';"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                     "INSERT INTO T (Wert) SELECT hex(randomblob(500)) FROM n;",
                     "-journal", "ROLLBACK");
    // A non-empty journal shows the copy was taken mid-transaction.
    ASSERT_GT(QFileInfo(kopie + "-journal").size(), 0);
}

TEST(CrashedSave, ReadOnlyOpeningRecoversTheJournal)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Original.mdb"));
    const QString kopie = dir.file(QStringLiteral("Absturz.mdb"));
    crashedCopy(path, kopie);
    // A read-only open still plays the journal back: the value is 'alt' again and no side file
    // stays after Close.
    auto c = open(kopie, true);
    EXPECT_TRUE(c->readOnly());
    EXPECT_EQ(c->Execute(QStringLiteral("SELECT group_concat(Wert) FROM T"))->value(0).toString(), QStringLiteral("alt"));
    c->Close();
    EXPECT_EQ(sideFiles(kopie), QStringList());
}

TEST(CrashedSave, WithoutTheRightToWriteTheUserIsToldWhy)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Original.mdb"));
    const QString geschuetzt = dir.file(QStringLiteral("Geschuetzt.mdb"));
    crashedCopy(path, geschuetzt);
    // Without the right to write, the test expects even a read-only open to fail, with a text
    // saying the file was not finished.
    QFile::setPermissions(geschuetzt, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (QFileInfo(geschuetzt).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    const QString d = description([&] { open(geschuetzt, true); });
    EXPECT_TRUE(d.contains(QStringLiteral("nicht fertig geschrieben")) && d.contains(QStringLiteral("Geschuetzt.mdb")))
        << d.toStdString();
}

TEST(WalFile, OpensInRollbackModeAndLeavesNoSideFiles)
{
    kptest::TempDir dir;
    for (bool ro : {true, false}) {
        const QString path = makeDb(dir, ro ? QStringLiteral("WalLesen.mdb") : QStringLiteral("WalSchreiben.mdb"));
        rawSql(path, "PRAGMA journal_mode = WAL;");
        // In SQLite's file header the byte at offset 18 is 2 for WAL and 1 for rollback mode; it
        // is read before and after the connection.
        ASSERT_EQ(kptest::readAll(path).at(18), 2);
        {
            auto c = open(path, ro);
            EXPECT_EQ(c->Execute(QStringLiteral("SELECT Wert FROM T"))->value(0).toString(), QStringLiteral("alt"));
            // The writable round also commits through a Transaktion, and even then no -wal, -shm
            // or -journal file exists while the connection is open.
            if (!ro) {
                Transaktion t(c);
                c->Execute(QStringLiteral("UPDATE T SET Wert = 'neu'"));
                t.commit();
            }
            EXPECT_EQ(sideFiles(path), QStringList()) << ro;
        }
        EXPECT_EQ(sideFiles(path), QStringList()) << ro;
        // Both rounds, the read-only one too, leave the file in rollback mode.
        EXPECT_EQ(kptest::readAll(path).at(18), 1) << ro;
    }
}

TEST(NonFinite, NoNumberThatIsNotFiniteIsWritten)
{
    kptest::TempDir dir;
    const QString path = dir.file(QStringLiteral("Werte.mdb"));
    rawSql(path, "CREATE TABLE W (ID INTEGER PRIMARY KEY, Wert REAL, Einfach REAL); INSERT INTO W VALUES (1, 2.5, 1.5);");
    auto c = open(path, false);
    // Double NaN, both infinities, and float NaN and infinity are tried in turn.
    for (const QVariant& bad : {QVariant(std::numeric_limits<double>::quiet_NaN()), QVariant(std::numeric_limits<double>::infinity()),
                               QVariant(-std::numeric_limits<double>::infinity()),
                               QVariant(std::numeric_limits<float>::quiet_NaN()), QVariant(std::numeric_limits<float>::infinity())}) {
        // Bound values that are not finite raise InvalidCall in UPDATE and INSERT alike.
        EXPECT_EQ(kptest::errorNumber([&] { c->Execute(QStringLiteral("UPDATE W SET Wert = ?"), {bad}); }), kp::err::InvalidCall);
        EXPECT_EQ(kptest::errorNumber([&] { c->Execute(QStringLiteral("INSERT INTO W (Wert) VALUES (?)"), {bad}); }),
                  kp::err::InvalidCall);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM W"), c, adOpenStatic, adLockPessimistic);
        // On a recordset the refusal names the column, and no edit is left pending.
        const QString d = description([&] { rs.setValue(QStringLiteral("Einfach"), bad); });
        EXPECT_TRUE(d.contains(QStringLiteral("„Einfach“")) && d.contains(QStringLiteral("keine endliche Zahl"))) << d.toStdString();
        EXPECT_FALSE(rs.editPending());
        rs.Close();
    }
    // Still one row with 2.5 and 1.5: no round wrote anything.
    auto rs = c->Execute(QStringLiteral("SELECT count(*), sum(Wert), sum(Einfach) FROM W"));
    EXPECT_EQ(rs->value(0).toLongLong(), 1);
    EXPECT_EQ(rs->value(1).toDouble(), 2.5);
    EXPECT_EQ(rs->value(2).toDouble(), 1.5);
    // The largest finite values still go in and come back.
    c->Execute(QStringLiteral("UPDATE W SET Wert = ?, Einfach = ?"), {QVariant(DBL_MAX), QVariant(-FLT_MAX)});
    rs = c->Execute(QStringLiteral("SELECT Wert, Einfach FROM W"));
    EXPECT_EQ(rs->value(0).toDouble(), DBL_MAX);
    // -FLT_MAX comes back equal to the same value widened to double.
    EXPECT_EQ(rs->value(1).toDouble(), static_cast<double>(-FLT_MAX));
}

TEST(WalFile, WriteProtectedIsRefusedWithReasonAndWithoutSideFiles)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("WalGeschuetzt.mdb"));
    rawSql(path, "PRAGMA journal_mode = WAL;");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    // A WAL file that may not be written cannot be opened even read-only; the text names the write
    // protection and the file, and no side file is made.
    const QString d = description([&] { open(path, true); });
    EXPECT_TRUE(d.contains(QStringLiteral("schreibgeschützt")) && d.contains(QStringLiteral("WalGeschuetzt.mdb")))
        << d.toStdString();
    EXPECT_EQ(sideFiles(path), QStringList());
}

TEST(Anweisungsgrenze, AStatementThatDoesNotEndIsStoppedWithAGermanReason)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Plan.mdb"));
    // A view that would count for many seconds, and a trigger that runs it on every change of T.
    rawSql(path, "CREATE VIEW Endlos AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                 "WHERE i < 20000000) SELECT max(i) AS m FROM n;"
                 "CREATE TABLE Spur (m INTEGER);"
                 "CREATE TRIGGER Schleife AFTER UPDATE ON T BEGIN INSERT INTO Spur SELECT m FROM Endlos; END;");
    // The limit is set without a connection, so it outlives this test unless restored; Zurueck's
    // destructor puts back kAnweisungsgrenzeMs when the test ends, so later tests keep the usual
    // limit.
    setAnweisungsgrenze(std::chrono::milliseconds(200));
    struct Zurueck {
        ~Zurueck() { setAnweisungsgrenze(std::chrono::milliseconds(kAnweisungsgrenzeMs)); }
    } zurueck;
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // 200 ms appears as "0,2 Sekunden", with a decimal comma.
    const QString grund =
        QStringLiteral("Eine Anweisung auf der Datei „%1“ lief länger als 0,2 Sekunden und wurde "
                       "abgebrochen. So lange braucht das Programm nur für eine Datei, deren Trigger, "
                       "Sichten oder Daten nicht enden.")
            .arg(native);
    auto c = open(path, false);
    // Execute and Recordset::Open are both stopped with the same text.
    EXPECT_EQ(description([&] { c->Execute(QStringLiteral("SELECT m FROM Endlos")); }), grund);
    auto rs = std::make_shared<Recordset>();
    EXPECT_EQ(description([&] { rs->Open(QStringLiteral("SELECT m FROM Endlos"), c); }), grund);
    // A write inside a transaction: the interrupted statement takes the transaction with it, nothing stays.
    c->BeginTrans();
    // The empty parameter list chooses the Execute form with bound values; the UPDATE fires
    // Schleife, which reads Endlos and is stopped.
    EXPECT_EQ(description([&] { c->Execute(QStringLiteral("UPDATE T SET Wert = 'neu'"), std::vector<QVariant>{}); }),
              grund);
    c->RollbackTrans();
    // Every statement has its own time: the connection goes on working.
    EXPECT_EQ(c->Execute(QStringLiteral("SELECT Wert FROM T"))->value(0).toString(), QStringLiteral("alt"));
    // Spur holds no row: the trigger's insert went with the rolled-back transaction.
    EXPECT_EQ(c->Execute(QStringLiteral("SELECT count(*) FROM Spur"))->value(0).toInt(), 0);
}

TEST(Wertgrenze, NoValueBeyondTheBoundIsReadOrMade)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir, QStringLiteral("Gross.mdb"));
    // Written by another program, which knows no such bound.
    rawSql(path,
           QStringLiteral("INSERT INTO T (Wert) VALUES (zeroblob(%1));").arg(kWertGrenze + 1).toUtf8().constData());
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString zuGross = QStringLiteral("Ein Wert ist zu groß für die Datei „%1“.").arg(native);
    auto c = open(path, false);
    // Row 2 holds one byte more than kWertGrenze, so reading it raises.
    EXPECT_EQ(description([&] { c->Execute(QStringLiteral("SELECT Wert FROM T WHERE ID = 2")); }), zuGross);
    // An expression may not make one either: the memory is never asked for.
    c->Execute(QStringLiteral("UPDATE T SET Wert = zeroblob(%1) WHERE ID = 1").arg(kWertGrenze / 2 + 1));
    // Row 1 now holds kWertGrenze/2 + 1 bytes, so Wert || Wert gives kWertGrenze + 2: with a bound
    // of 1000 that is 501 doubled to 1002. The hex case ends in a small number, yet the text it
    // makes on the way is twice nine million characters.
    for (const char* sql : {"SELECT zeroblob(100000000)", "SELECT length(hex(zeroblob(9000000)))",
                            "UPDATE T SET Wert = Wert || Wert WHERE ID = 1"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(description([&] { c->Execute(QString::fromLatin1(sql)); }), zuGross);
    }
    // Values far beyond anything the program writes still pass.
    const QString lang(100000, QLatin1Char('x'));
    // A 100000-character value is written and read back unchanged.
    c->Execute(QStringLiteral("UPDATE T SET Wert = ? WHERE ID = 1"), {lang});
    EXPECT_EQ(c->Execute(QStringLiteral("SELECT Wert FROM T WHERE ID = 1"))->value(0).toString(), lang);
}
