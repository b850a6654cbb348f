// Connections, recordsets and commands against real SQLite files in a temporary folder.
#include "platform/ado/Ado.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace kp::ado;

namespace {

// Names compare without regard to case, and row 2 is NULL in all but key, name and Aktiv, for the
// null tests. Land has DE twice (Faktor 1.0 and 3.0) and AT once, so qryLand gives two rows for DE
// and one with Faktor 2.0 for AT. ParamLand() and Param() are no SQLite built-ins: the views are
// stored here unread and are read through a Connection, which supplies them.
const char* kSchema = R"sql(
CREATE TABLE Projekt (ProjektID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE,
                      Wert REAL, Anzahl INTEGER, Aktiv INTEGER NOT NULL DEFAULT 0, Daten BLOB);
INSERT INTO Projekt VALUES (1, 'Alpha', 1.5, 3, -1, x'0102');
INSERT INTO Projekt VALUES (2, 'beta', NULL, NULL, 0, NULL);
INSERT INTO Projekt VALUES (3, 'Gamma', 2.25, 7, 0, NULL);
CREATE TABLE Netz (NetzID INTEGER PRIMARY KEY, ProjektID INTEGER, Name TEXT COLLATE NOCASE);
INSERT INTO Netz VALUES (10, 1, 'Netz A');
CREATE TABLE Land (LandID INTEGER PRIMARY KEY, Land TEXT COLLATE NOCASE, Faktor REAL);
INSERT INTO Land VALUES (1, 'DE', 1.0), (2, 'AT', 2.0), (3, 'DE', 3.0);
CREATE VIEW qryLand AS SELECT LandID, Faktor FROM Land WHERE Land = ParamLand();
CREATE VIEW qryParam AS SELECT Param('Faktor') AS F;
)sql";

// Builds a database with the raw SQLite interface, independent of the code under test.
QString makeDb(const kptest::TempDir& dir, const QString& name = QStringLiteral("Projekt.mdb"))
{
    const QString path = dir.file(name);
    sqlite3* db = nullptr;
    // EXPECT rather than ASSERT: gtest's ASSERT macros return from the enclosing function and so
    // only compile in one returning void; a failure here is recorded and the path is still
    // returned.
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, kSchema, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(db);
    return path;
}

// Mode=Read yields a read-only connection and the ReadWrite text a writable one, as
// ModeAndFileNameWithoutRegardToCase checks through readOnly().
ConnectionPtr openDb(const QString& path, bool readOnly = false)
{
    auto c = std::make_shared<Connection>();
    c->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path + QStringLiteral(";")
            + (readOnly ? QStringLiteral("Mode=Read;") : QStringLiteral("Mode=ReadWrite|Share Deny None;")));
    return c;
}

long countRows(const ConnectionPtr& c, const QString& table)
{
    auto rs = c->Execute(QStringLiteral("SELECT count(*) FROM ") + table);
    return static_cast<long>(rs->value(0).toLongLong());
}

// Static cursor; the pessimistic lock is the default so the recordset can write where its query
// allows, while adLockReadOnly refuses AddNew and Delete outright, as
// WritesAreRefusedWhereTheyCannotReachOneTable shows.
RecordsetPtr openRs(const ConnectionPtr& c, const QString& sql, LockType lock = adLockPessimistic)
{
    auto rs = std::make_shared<Recordset>();
    rs->Open(sql, c, adOpenStatic, lock);
    return rs;
}

template <class F>
kp::RuntimeError raised(F&& f)
{
    // Only kp::RuntimeError is caught and handed back so callers can check Number or Description;
    // any other exception leaves the test body, which gtest reports as a failure.
    try {
        f();
    } catch (const kp::RuntimeError& e) {
        return e;
    }
    // Nothing raised: the failure is recorded and a default-constructed error is returned, so the
    // caller's own checks still run.
    ADD_FAILURE() << "no run-time error raised";
    return {};
}

} // namespace

TEST(ConnectionString, KeysWithoutRegardToCaseAndQuotedValues)
{
    // Each case is a connection text, the key asked for and the value expected: keys match without
    // regard to case, blanks around key and value are dropped (" data source = /a/b.mdb " gives
    // "/a/b.mdb"), a quoted value keeps its ';', and a missing key or an empty text gives an empty
    // value.
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/a/b.mdb;Mode=Read;", "Data Source", "/a/b.mdb"},
        {"provider=x; data source = /a/b.mdb ;MODE=Read", "Data Source", "/a/b.mdb"},
        {"Data Source=\"/a;b/c.mdb\";Mode=Read;", "data source", "/a;b/c.mdb"},
        {"Data Source=/a.mdb;Mode=ReadWrite|Share Deny None;", "mode", "ReadWrite|Share Deny None"},
        {"Data Source=/a.mdb;", "Mode", ""},
        {"", "Data Source", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(connectionStringValue(QString::fromUtf8(c.text), QString::fromUtf8(c.key)), QString::fromUtf8(c.value))
            << c.text;
}

TEST(ConnectionOpen, MissingDamagedEmptyOrFolderFailsAndCreatesNothing)
{
    kptest::TempDir dir;
    const QString missing = dir.file("Fehlt.mdb");
    // The explicit size keeps the embedded NUL and what follows it, which the constructor taking a
    // plain char* would cut off.
    const QString damaged = dir.write("Kaputt.mdb", QByteArray("Standard Jet DB\0 this is no SQLite file", 40));
    const QString empty = dir.write("Leer.mdb", QByteArray());
    // A file with the right header but a broken body.
    QByteArray brokenBody("SQLite format 3\0", 16);
    // The first 16 bytes are SQLite's header text, so the file passes a first look; the 200 0xff
    // bytes after it make no valid database.
    brokenBody.append(QByteArray(200, '\xff'));
    const QString broken = dir.write("Defekt.mdb", brokenBody);
    // Five paths, a missing file, a foreign file, an empty file, a broken SQLite file and the
    // folder itself, each opened read-only and writable: all ten opens must raise DbError with a
    // text and leave the connection closed.
    for (const QString& path : {missing, damaged, empty, broken, dir.path()}) {
        for (bool ro : {true, false}) {
            auto c = std::make_shared<Connection>();
            const kp::RuntimeError e = raised([&] { c->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";" + (ro ? "Mode=Read;" : "")); });
            EXPECT_EQ(e.Number, kp::err::DbError) << path.toStdString();
            EXPECT_FALSE(e.Description.isEmpty());
            EXPECT_FALSE(c->isOpen());
        }
    }
    // A failed open writes nothing: the missing file is not created, the empty one stays empty and
    // the foreign one keeps its bytes.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_EQ(kptest::readAll(damaged), QByteArray("Standard Jet DB\0 this is no SQLite file", 40));
}

TEST(ConnectionOpen, ModeAndFileNameWithoutRegardToCase)
{
    kptest::TempDir dir;
    makeDb(dir, "projekt.mdb");
    auto c = std::make_shared<Connection>();
    // The file exists only as projekt.mdb; it is asked for in capitals with lower-case keys and
    // mode, and dataSource() reports the name as it lies on disk.
    c->Open("provider=x;DATA SOURCE=" + dir.file("PROJEKT.MDB") + ";mode=read;");
    EXPECT_TRUE(c->isOpen());
    EXPECT_TRUE(c->readOnly());
    EXPECT_EQ(QFileInfo(c->dataSource()).fileName(), QString("projekt.mdb"));
    c->Close();
    EXPECT_FALSE(c->isOpen());
    EXPECT_FALSE(openDb(dir.file("projekt.mdb"))->readOnly());
}

TEST(ConnectionOpen, ReadOnlyConnectionRefusesEveryWrite)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    auto c = openDb(path, true);
    // Both forms of Execute, plain and with bound values, are refused on a read-only connection.
    EXPECT_EQ(raised([&] { c->Execute("UPDATE Projekt SET Name = 'x'"); }).Number, kp::err::DbError);
    EXPECT_EQ(raised([&] { c->Execute("INSERT INTO Netz VALUES (?, ?, ?)", {11, 1, "n"}); }).Number, kp::err::DbError);
    // A recordset opened for writing on a read-only connection reads, but refuses changes.
    auto rs = openRs(c, "SELECT * FROM Projekt");
    EXPECT_EQ(rs->RecordCount(), 3);
    raised([&] { rs->AddNew(); });
    raised([&] { rs->setValue("Name", "x"); });
    raised([&] { rs->Delete(); });
    // A fresh writable connection still sees three rows and the old name, so no refused write
    // reached the file.
    EXPECT_EQ(countRows(openDb(path), "Projekt"), 3);
    EXPECT_EQ(openDb(path)->Execute("SELECT Name FROM Projekt WHERE ProjektID = 1")->value(0).toString(), "Alpha");
}

TEST(ConnectionOpen, WriteProtectedFileIsRefusedForWriting)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // A process that may write any file (such as one run as root) still sees the file as writable;
    // the test is then skipped.
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    // The refusal comes at the open, not at the first write; the same file still opens read-only.
    EXPECT_EQ(raised([&] { openDb(path); }).Number, kp::err::DbError);
    EXPECT_TRUE(openDb(path, true)->isOpen());
}

TEST(Recordset, WalksBothWaysAndReportsPosition)
{
    kptest::TempDir dir;
    auto c = openDb(makeDb(dir), true);
    auto rs = openRs(c, "SELECT ProjektID FROM Projekt ORDER BY ProjektID", adLockReadOnly);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_FALSE(rs->Bof());
    // On the first row after opening: Bof is false and AbsolutePosition counts from 1.
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    std::vector<long long> seen;
    while (!rs->Eof()) {
        seen.push_back(rs->value("ProjektID").toLongLong());
        rs->MoveNext();
    }
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3}));
    // Past the last row AbsolutePosition is -1, and moving on or reading a value raises.
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_EQ(raised([&] { rs->MoveNext(); }).Number, kp::err::DbError);
    EXPECT_EQ(raised([&] { rs->value(0); }).Number, kp::err::DbError);
    rs->MovePrevious();
    EXPECT_EQ(rs->value(0).toLongLong(), 3);
    rs->MoveFirst();
    // Before the first row only Bof is true; a further step back raises.
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    raised([&] { rs->MovePrevious(); });
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    rs->Close();
    EXPECT_EQ(rs->State(), adStateClosed);
    raised([&] { rs->Eof(); });

    // An empty result is at Bof and Eof at once; MoveFirst there raises nothing and stays at Eof.
    auto none = openRs(c, "SELECT * FROM Projekt WHERE ProjektID = 99", adLockReadOnly);
    EXPECT_TRUE(none->Eof());
    EXPECT_TRUE(none->Bof());
    EXPECT_EQ(none->RecordCount(), 0);
    none->MoveFirst();
    EXPECT_TRUE(none->Eof());
}

TEST(Recordset, TypesNullAndFieldNames)
{
    kptest::TempDir dir;
    auto c = openDb(makeDb(dir), true);
    auto rs = openRs(c, "SELECT * FROM Projekt ORDER BY ProjektID", adLockReadOnly);
    // Six columns, indexed from 0: fieldName(1) is the second, and index 6 below is one past the
    // last.
    EXPECT_EQ(rs->fieldCount(), 6);
    EXPECT_EQ(rs->fieldName(1), QString("Name"));
    // Column names match without regard to case; INTEGER comes back as qlonglong, REAL as double,
    // TEXT as QString and BLOB as bytes.
    EXPECT_EQ(rs->value("projektid").typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs->value("WERT").typeId(), QMetaType::Double);
    EXPECT_EQ(rs->value("Wert").toDouble(), 1.5);
    EXPECT_EQ(rs->value("name").typeId(), QMetaType::QString);
    EXPECT_EQ(rs->value("Aktiv").toLongLong(), -1);
    EXPECT_EQ(rs->value("Daten").toByteArray(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(rs->value("Projekt.Name").toString(), QString("Alpha"));
    rs->MoveNext();
    // Row 2 holds NULL in Wert and Anzahl: NULL reads as an invalid QVariant and isNull reports
    // it.
    EXPECT_FALSE(rs->value("Wert").isValid());
    EXPECT_TRUE(rs->isNull("Anzahl"));
    EXPECT_FALSE(rs->isNull("Name"));
    // A missing name and an index out of range both raise ItemNotFound; hasField asks without
    // raising.
    EXPECT_EQ(raised([&] { rs->value("Fehlt"); }).Number, kp::err::ItemNotFound);
    EXPECT_EQ(raised([&] { rs->value(6); }).Number, kp::err::ItemNotFound);
    EXPECT_FALSE(rs->hasField("Fehlt"));

    // Two fields of one name from two tables are told apart by their table.
    auto j = openRs(c, "SELECT a.Name, b.Name, a.ProjektID as  PID FROM Projekt a, Netz b WHERE a.ProjektID = b.ProjektID",
                    adLockReadOnly);
    // The table part is the table's own name, not the alias a or b in the query, and "pid" finds
    // the column renamed PID.
    EXPECT_EQ(j->value("Projekt.Name").toString(), QString("Alpha"));
    EXPECT_EQ(j->value("netz.name").toString(), QString("Netz A"));
    EXPECT_EQ(j->value("pid").toLongLong(), 1);
}

TEST(Recordset, AddNewUpdateDeleteReachTheTable)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    auto c = openDb(path);
    auto rs = openRs(c, "SELECT * FROM Projekt ORDER BY ProjektID");

    rs->AddNew();
    EXPECT_TRUE(rs->editPending());
    rs->setValue("name", "Delta");
    rs->setValue("Wert", 0.1);
    rs->setValue("Daten", QByteArray("\0z", 2));
    rs->Update();
    EXPECT_FALSE(rs->editPending());
    // After Update the new row is the fourth and current; AUTOINCREMENT gives it ID 4 after the
    // rows 1 to 3.
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    EXPECT_EQ(rs->value("ProjektID").toLongLong(), 4); // the key given by the table is read back
    EXPECT_EQ(rs->value("Aktiv").toLongLong(), 0);     // so is the column default

    rs->MoveFirst();
    rs->MoveNext();
    // setValue without AddNew starts an edit of the current row, here ID 2, and value() shows the
    // pending value before Update.
    rs->setValue("Name", "Beta neu");
    // true is stored as -1, as the read-back "2:Beta neu:-1" below shows.
    rs->setValue("Aktiv", true);
    EXPECT_EQ(rs->value("Name").toString(), QString("Beta neu"));
    rs->Update();

    rs->MoveFirst();
    // After deleting row 1 the cursor stays on the deleted row, where reading raises; MoveNext
    // reaches ID 2, now at position 1 of 3.
    rs->Delete();
    EXPECT_EQ(rs->RecordCount(), 3);
    raised([&] { rs->value("Name"); });
    rs->MoveNext();
    EXPECT_EQ(rs->value("ProjektID").toLongLong(), 2);
    EXPECT_EQ(rs->AbsolutePosition(), 1);

    // Cancelled changes reach nothing.
    rs->setValue("Name", "verworfen");
    // CancelUpdate drops the change to ID 2, and after AddNew puts the cursor back on ID 2.
    rs->CancelUpdate();
    EXPECT_EQ(rs->value("Name").toString(), QString("Beta neu"));
    rs->AddNew();
    rs->setValue("Name", "verworfen");
    rs->CancelUpdate();
    EXPECT_EQ(rs->value("ProjektID").toLongLong(), 2);
    rs->Close();

    // A separate read-only connection reads what reached the file: row 1 gone, row 2 changed, row
    // 4 added.
    auto check = openDb(path, true);
    auto back = openRs(check, "SELECT ProjektID, Name, Aktiv, Wert, Daten FROM Projekt ORDER BY ProjektID", adLockReadOnly);
    std::vector<QString> names;
    for (; !back->Eof(); back->MoveNext())
        names.push_back(back->value("ProjektID").toString() + ":" + back->value("Name").toString() + ":"
                        + back->value("Aktiv").toString());
    EXPECT_EQ(names, (std::vector<QString>{"2:Beta neu:-1", "3:Gamma:0", "4:Delta:0"}));
    back->MoveLast();
    // 0.1 and the blob with a leading NUL come back exactly.
    EXPECT_EQ(back->value("Wert").toDouble(), 0.1);
    EXPECT_EQ(back->value("Daten").toByteArray(), QByteArray("\0z", 2));
}

TEST(Recordset, FractionsForIntegerColumnsAreRoundedHalfToEven)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    auto c = openDb(path);
    c->Execute("CREATE TABLE Zahl (ID INTEGER PRIMARY KEY, Lang INTEGER, Kurz SMALLINT, Wert REAL)");
    auto rs = openRs(c, "SELECT * FROM Zahl");
    // Fractions for INTEGER and SMALLINT columns round half to even: 2.5 gives 2, 3.5 gives 4,
    // -2.5 gives -2, -0.5 gives 0, and 1.4999 rounds down to 1; the REAL column keeps the value as
    // given.
    struct Case { double lang, kurz; qlonglong langStored, kurzStored; } cases[] = {
        {2.5, 3.5, 2, 4}, {-2.5, -0.5, -2, 0}, {7.0, 1.4999, 7, 1},
    };
    for (const Case& k : cases) {
        rs->AddNew();
        rs->setValue("Lang", k.lang);
        rs->setValue("Kurz", k.kurz);
        rs->setValue("Wert", k.lang);
        rs->Update();
        EXPECT_EQ(rs->value("Lang").typeId(), QMetaType::LongLong) << k.lang;
        EXPECT_EQ(rs->value("Lang").toLongLong(), k.langStored) << k.lang;
        EXPECT_EQ(rs->value("Kurz").toLongLong(), k.kurzStored) << k.kurz;
        EXPECT_EQ(rs->value("Wert").toDouble(), k.lang); // a real column keeps the fraction
    }
    // Beyond the column's range: overflow, and nothing is written.
    rs->AddNew();
    // 32767.5 rounds to the even 32768, one past the SMALLINT limit 32767; 2147483648 is one past
    // 2147483647, the limit the INTEGER column is held to here. Both raise Overflow at setValue.
    EXPECT_EQ(raised([&] { rs->setValue("Kurz", 32767.5); }).Number, kp::err::Overflow);
    EXPECT_EQ(raised([&] { rs->setValue("Lang", 2147483648.0); }).Number, kp::err::Overflow);
    rs->CancelUpdate();
    // Only the three rows of the cases exist, so the cancelled AddNew wrote nothing, and the
    // rounded values are stored as integers, not reals.
    EXPECT_EQ(countRows(c, "Zahl"), 3);
    EXPECT_EQ(c->Execute("SELECT typeof(Lang) || typeof(Kurz) FROM Zahl WHERE ID = 1")->value(0).toString(),
              QString("integerinteger"));
}

TEST(Recordset, MovingAwaySavesThePendingEdit)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    auto c = openDb(path);
    auto rs = openRs(c, "SELECT Name FROM Projekt WHERE ProjektID >= 2 ORDER BY ProjektID");
    rs->setValue("Name", "geändert");
    // Leaving the row saves its pending edit, as the direct read through the connection shows.
    rs->MoveNext();
    EXPECT_EQ(c->Execute("SELECT Name FROM Projekt WHERE ProjektID = 2")->value(0).toString(), QString("geändert"));
    // Closing with an unsaved change is refused rather than silently dropping it.
    rs->setValue("Name", "offen");
    raised([&] { rs->Close(); });
    rs->CancelUpdate();
    rs->Close();
}

TEST(Recordset, WritesAreRefusedWhereTheyCannotReachOneTable)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    auto c = openDb(path);
    // Four results that do not map to rows of a single table: a join, a computed column, DISTINCT
    // and a view.
    const char* sqls[] = {
        "SELECT a.Name, b.Name AS NetzName FROM Projekt a, Netz b WHERE a.ProjektID = b.ProjektID",
        "SELECT Name, Wert * 2 AS Doppelt FROM Projekt",
        "SELECT DISTINCT Name FROM Projekt",
        "SELECT * FROM qryLand",
    };
    for (const char* sql : sqls) {
        auto rs = openRs(c, sql);
        EXPECT_EQ(raised([&] { rs->AddNew(); }).Number, kp::err::DbError) << sql;
        // setValue and Delete need a current row, so they are tried only where the result has one.
        if (!rs->Eof()) {
            raised([&] { rs->setValue(rs->fieldName(0), "x"); });
            raised([&] { rs->Delete(); });
        }
    }
    // A writable query is still refused under a read-only lock, and a recordset from Execute
    // refuses setValue.
    auto ro = openRs(c, "SELECT * FROM Projekt", adLockReadOnly);
    raised([&] { ro->AddNew(); });
    raised([&] { ro->Delete(); });
    auto ex = c->Execute("SELECT * FROM Projekt");
    raised([&] { ex->setValue("Name", "x"); });
    // Neither the row count nor a Name of 'x' may show any refused write afterwards.
    EXPECT_EQ(countRows(c, "Projekt"), 3);
    EXPECT_EQ(c->Execute("SELECT count(*) FROM Projekt WHERE Name = 'x'")->value(0).toLongLong(), 0);
}

TEST(Transactions, FailureHalfWayIsRolledBackWhole)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    auto c = openDb(path);
    // BeginTrans returns 1, and a second one on the same connection raises: the connection itself
    // does not nest; Transaktion nests through savepoints instead.
    EXPECT_EQ(c->BeginTrans(), 1);
    EXPECT_TRUE(c->inTransaction());
    EXPECT_EQ(raised([&] { c->BeginTrans(); }).Number, kp::err::DbError);
    bool failed = false;
    try {
        c->Execute("DELETE FROM Netz");
        c->Execute("INSERT INTO Netz VALUES (?, ?, ?)", {20, 1, "neu"});
        // The second insert of key 20 fails and key 21 is never tried; the German text names the
        // column as table and column.
        c->Execute("INSERT INTO Netz VALUES (?, ?, ?)", {20, 1, "doppelt"}); // duplicate key
        c->Execute("INSERT INTO Netz VALUES (?, ?, ?)", {21, 1, "nie"});
    } catch (const kp::RuntimeError& e) {
        failed = true;
        EXPECT_TRUE(e.Description.contains(QStringLiteral("„Netz.NetzID“ kommt in der Datei"))) << e.Description.toStdString();
        // Rolling back undoes the DELETE and the first insert as well, so another connection sees
        // only row 10.
        c->RollbackTrans();
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(c->inTransaction());
    auto other = openDb(path, true);
    EXPECT_EQ(other->Execute("SELECT NetzID FROM Netz")->value(0).toLongLong(), 10);
    EXPECT_EQ(countRows(other, "Netz"), 1);

    c->BeginTrans();
    c->Execute("INSERT INTO Netz VALUES (?, ?, ?)", {30, 1, "bleibt"});
    c->CommitTrans();
    EXPECT_EQ(countRows(other, "Netz"), 2);
    // Committing without a transaction is an error, never a silent success.
    raised([&] { c->CommitTrans(); });
    c->RollbackTrans(); // harmless when nothing is open

    // Closing with an open transaction drops its work.
    c->BeginTrans();
    c->Execute("DELETE FROM Netz");
    c->Close();
    EXPECT_EQ(countRows(other, "Netz"), 2);
}

TEST(Execute, StatementsParametersAndMessages)
{
    kptest::TempDir dir;
    auto c = openDb(makeDb(dir));
    long affected = -1;
    // Several statements in one call run in order; the result is the SELECT's, whose column n is
    // found as N.
    auto rs = c->Execute("UPDATE Projekt SET Anzahl = 0; SELECT count(*) AS n FROM Projekt WHERE Anzahl = 0;", &affected);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->value("N").toLongLong(), 3);
    // A statement without rows returns no recordset; affected counts the rows changed, IDs 1 and
    // 2.
    EXPECT_FALSE(c->Execute("UPDATE Projekt SET Anzahl = 1 WHERE ProjektID < 3", &affected));
    EXPECT_EQ(affected, 2);

    // Values travel bound, never as SQL text.
    const QString nasty = "O'Brien'); DROP TABLE Projekt; --";
    // 2.0 goes into the INTEGER column ProjektID; the text is stored exactly as given and no
    // statement inside it runs, so Projekt keeps its three rows.
    c->Execute("INSERT INTO Netz (NetzID, ProjektID, Name) VALUES (?, ?, ?)", {QVariant(11), QVariant(2.0), nasty}, &affected);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(c->Execute("SELECT Name FROM Netz WHERE NetzID = ?", {11})->value(0).toString(), nasty);
    EXPECT_EQ(countRows(c, "Projekt"), 3);

    const kp::RuntimeError e = raised([&] { c->Execute("SELECT * FROM Gibtsnicht"); });
    EXPECT_EQ(e.Number, kp::err::DbError);
    EXPECT_TRUE(e.Description.contains(QStringLiteral("fehlt die Tabelle „Gibtsnicht“"))) << e.Description.toStdString();
    // Two placeholders with one value raise, as do two statements once a parameter list, even an
    // empty one, is given, and a recordset opened on a DELETE.
    raised([&] { c->Execute("SELECT ? + ?", {1}); });
    raised([&] { c->Execute("SELECT 1; SELECT 2", std::vector<QVariant>{}); });
    raised([&] { openRs(c, "DELETE FROM Projekt"); });
    EXPECT_EQ(countRows(c, "Projekt"), 3);

    Command cmd;
    // A Command without ActiveConnection raises; with one it binds Parameters into CommandText as
    // Execute does.
    raised([&] { cmd.Execute(); });
    cmd.ActiveConnection = c;
    cmd.CommandText = "SELECT Name FROM Projekt WHERE Name = ?";
    cmd.Parameters = {QVariant("ALPHA")};
    auto found = cmd.Execute();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->value(0).toString(), QString("Alpha")); // text compares without regard to case
}

TEST(Execute, ParametersOfStoredQueries)
{
    kptest::TempDir dir;
    auto c = openDb(makeDb(dir), true);
    // Parameter names match without regard to case: "land" is set, "LAND" read, and the views'
    // ParamLand() and Param('Faktor') see the values.
    c->setParameter("land", "DE");
    c->setParameter("Faktor", 2.5);
    auto rs = openRs(c, "SELECT * FROM qryLand ORDER BY LandID", adLockReadOnly);
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(c->parameter("LAND").toString(), QString("DE"));
    EXPECT_EQ(c->Execute("SELECT F FROM qryParam")->value(0).toDouble(), 2.5);
    // A changed value reaches the next read of the view: AT gives the single row with Faktor 2.0.
    c->setParameter("Land", "AT");
    EXPECT_EQ(openRs(c, "SELECT * FROM qryLand", adLockReadOnly)->value("Faktor").toDouble(), 2.0);
    EXPECT_FALSE(c->Execute("SELECT Param('unbekannt')")->value(0).isValid());
}

// A connection that distrusts its file's schema (a project file's) runs none of the file's own code: its
// triggers do not fire, its views cannot be read, SQL cannot write its schema. A connection that trusts it
// (a catalogue's) fires the trigger and reads the view.
TEST(ConnectionOpen, ADistrustedSchemaRunsNoneOfTheFilesCode)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    // A writable connection stores a trigger that writes to Spur on every insert into Netz.
    openDb(path)->Execute("CREATE TABLE Spur (x INTEGER); CREATE TRIGGER Mit AFTER INSERT ON Netz BEGIN INSERT INTO "
                          "Spur VALUES (1); END");
    for (const bool misstraut : {false, true}) {
        SCOPED_TRACE(misstraut);
        auto c = openDb(path);
        if (misstraut)
            c->distrustSchema();
        EXPECT_EQ(c->schemaDistrusted(), misstraut);
        c->Execute("INSERT INTO Netz VALUES (NULL, 1, 'Netz B')");
        EXPECT_EQ(countRows(c, "Spur"), misstraut ? 0 : 1);
        c->Execute("DELETE FROM Spur");
        if (!misstraut) {
            // qryLand has no rows here because no land parameter is set, but reading it succeeds.
            EXPECT_EQ(countRows(c, "qryLand"), 0);
            continue;
        }
        // Reading the view and changing sqlite_master through writable_schema both raise on the
        // distrusting connection.
        EXPECT_THROW(countRows(c, "qryLand"), kp::RuntimeError);
        EXPECT_THROW(c->Execute("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || ' ' WHERE name = "
                                "'Netz'"),
                     kp::RuntimeError);
    }
}

// Callers pass over statement errors and value errors by their OLE DB numbers; a missing table is neither.
TEST(DatabaseErrors, NumberedByKind)
{
    kptest::TempDir dir;
    auto c = openDb(makeDb(dir));
    c->Execute("CREATE TABLE Pflicht (A INTEGER NOT NULL, B INTEGER UNIQUE)");
    c->Execute("INSERT INTO Pflicht VALUES (1, 1)");
    struct Fall {
        const char* sql;
        long number;
    };
    // Syntax errors and unknown or doubled columns give errAnweisung; NOT NULL and UNIQUE
    // violations give errWert; a missing table, even in ALTER TABLE, keeps the general DbError.
    const Fall faelle[] = {
        {"SELEKT * FROM Projekt", kp::ado::errAnweisung},
        {"SELECT Gibtsnicht FROM Projekt", kp::ado::errAnweisung},
        {"ALTER TABLE Pflicht ADD COLUMN A INTEGER", kp::ado::errAnweisung},
        {"ALTER TABLE Pflicht DROP COLUMN Gibtsnicht", kp::ado::errAnweisung},
        {"UPDATE Projekt SET Jes = -1", kp::ado::errAnweisung},
        {"INSERT INTO Pflicht (B) VALUES (2)", kp::ado::errWert},
        {"INSERT INTO Pflicht VALUES (2, 1)", kp::ado::errWert},
        {"SELECT * FROM Gibtsnicht", kp::err::DbError},
        {"ALTER TABLE Gibtsnicht ADD COLUMN A INTEGER", kp::err::DbError},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(raised([&] { c->Execute(f.sql); }).Number, f.number) << f.sql;
    // 0x80040E14 minus 2^32 is the negative value the same 32 bits have as a signed number, which
    // is what errAnweisung holds.
    EXPECT_EQ(kp::ado::errAnweisung, static_cast<long>(0x80040E14L - 0x100000000LL));
}
