// The transaction guard: a failure half-way leaves the file as it was, every way out but commit() rolls
// back, and a guard inside an open transaction joins it without ending it.
#include "platform/ado/Transaktion.h"
#include "tests/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace kp::ado;

namespace {

// A table with a trigger that fails the insert of the name "Fehler", half-way through a write.
QString makeDb(const kptest::TempDir& dir)
{
    const QString path = dir.file(QStringLiteral("Plan.mdb"));
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE Objekt (ID INTEGER PRIMARY KEY, Name TEXT);"
                           "INSERT INTO Objekt VALUES (1, 'alt'), (2, 'alt2');"
                           "CREATE TRIGGER Sperre BEFORE INSERT ON Objekt WHEN NEW.Name = 'Fehler' "
                           "BEGIN SELECT RAISE(ABORT, 'eingeschleuster Fehler'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return path;
}

ConnectionPtr open(const QString& path)
{
    auto c = std::make_shared<Connection>();
    c->Open(QStringLiteral("Data Source=\"%1\";Mode=ReadWrite;").arg(path));
    return c;
}

QStringList names(const QString& path)
{
    auto c = std::make_shared<Connection>();
    c->Open(QStringLiteral("Data Source=\"%1\";Mode=Read;").arg(path));
    QStringList out;
    for (auto rs = c->Execute(QStringLiteral("SELECT Name FROM Objekt ORDER BY ID")); !rs->Eof(); rs->MoveNext())
        out << rs->value(0).toString();
    return out;
}

// Rewrites the plan as a save does: delete all rows, then insert the new ones one by one.
void save(const ConnectionPtr& c, const QStringList& rows)
{
    Transaktion t(c);
    c->Execute(QStringLiteral("DELETE FROM Objekt"));
    for (const QString& n : rows)
        c->Execute(QStringLiteral("INSERT INTO Objekt (Name) VALUES (?)"), {n});
    t.commit();
}

} // namespace

TEST(Transaktion, FailureHalfWayLeavesTheFileUnchanged)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    const QByteArray before = kptest::readAll(path);
    auto c = open(path);
    EXPECT_EQ(kptest::errorNumber([&] { save(c, {"neu1", "neu2", "Fehler", "neu3"}); }), kp::ado::errWert); // the trigger refuses a value
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(names(path), QStringList({"alt", "alt2"}));
    c->Close();
    EXPECT_EQ(kptest::readAll(path), before);
    EXPECT_FALSE(QFileInfo::exists(path + "-journal"));

    auto c2 = open(path);
    save(c2, {"neu1", "neu2"});
    EXPECT_EQ(names(path), QStringList({"neu1", "neu2"}));
}

TEST(Transaktion, EveryWayOutButCommitRollsBack)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    auto c = open(path);
    {
        Transaktion t(c); // left by an early return
        c->Execute(QStringLiteral("DELETE FROM Objekt"));
    }
    EXPECT_THROW(
        {
            Transaktion t(c); // left by an exception that is no run-time error
            c->Execute(QStringLiteral("DELETE FROM Objekt"));
            throw std::logic_error("x");
        },
        std::logic_error);
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(names(path), QStringList({"alt", "alt2"}));

    Transaktion t(c);
    c->Execute(QStringLiteral("DELETE FROM Objekt WHERE ID = 1"));
    t.commit();
    EXPECT_EQ(kptest::errorNumber([&] { t.commit(); }), kp::err::DbError);
    EXPECT_EQ(names(path), QStringList({"alt2"}));
}

TEST(Transaktion, JoinsAnOuterTransaction)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    auto c = open(path);
    {
        Transaktion aussen(c);
        EXPECT_FALSE(aussen.joined());
        c->Execute(QStringLiteral("INSERT INTO Objekt (Name) VALUES ('aussen')"));
        {
            Transaktion innen(c);
            EXPECT_TRUE(innen.joined());
            c->Execute(QStringLiteral("INSERT INTO Objekt (Name) VALUES ('innen')"));
            innen.commit();
        }
        // The joined commit ends nothing: the outer transaction still decides.
        EXPECT_TRUE(c->inTransaction());
        EXPECT_EQ(names(path), QStringList({"alt", "alt2"}));
        // A failing joined write undoes its own statements only; the outer one goes on.
        EXPECT_EQ(kptest::errorNumber([&] { save(c, {"x", "Fehler"}); }), kp::ado::errWert);
        EXPECT_TRUE(c->inTransaction());
        aussen.commit();
    }
    EXPECT_EQ(names(path), QStringList({"alt", "alt2", "aussen", "innen"}));

    // An outer transaction begun by hand that is rolled back takes the joined guard's work with it.
    c->BeginTrans();
    save(c, {"weg"});
    c->RollbackTrans();
    EXPECT_EQ(names(path), QStringList({"alt", "alt2", "aussen", "innen"}));
}

namespace {

// A trigger that rolls the whole transaction back ends it from inside the database; a statement retried
// after that must not be written on its own.
TEST(Transaktion, AfterTheDatabaseEndedItNothingIsWrittenOutsideIt)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    {
        auto c = open(path);
        c->Execute(QStringLiteral("CREATE TRIGGER Abbruch BEFORE INSERT ON Objekt WHEN NEW.Name = 'Ende' "
                                  "BEGIN SELECT RAISE(ROLLBACK, 'beendet'); END;"));
        c->Close();
    }
    const QByteArray before = kptest::readAll(path);
    auto c = open(path);
    {
        Transaktion t(c);
        c->Execute(QStringLiteral("DELETE FROM Objekt"));
        EXPECT_NE(kptest::errorNumber([&] { c->Execute(QStringLiteral("INSERT INTO Objekt (Name) VALUES ('Ende')")); }), 0);
        EXPECT_TRUE(t.verloren());
        // The retried step would autocommit; the guard refuses that commit.
        EXPECT_NE(kptest::errorNumber([&] { c->Execute(QStringLiteral("DELETE FROM Objekt")); }), 0);
        // A guard of the retried step cannot begin a transaction of its own and commit it.
        EXPECT_EQ(kptest::errorNumber([&] {
                      Transaktion innen(c);
                      c->Execute(QStringLiteral("DELETE FROM Objekt"));
                      innen.commit();
                  }),
                  kp::err::DbError);
        EXPECT_NE(kptest::errorNumber([&] { c->Execute(QStringLiteral("DELETE FROM Objekt")); }), 0);
    }
    // Once the lost guard is gone, guards work again.
    {
        Transaktion t(c);
        t.commit();
    }
    c->Close();
    EXPECT_EQ(names(path), QStringList({"alt", "alt2"}));
    EXPECT_EQ(kptest::readAll(path), before);
}

} // namespace
