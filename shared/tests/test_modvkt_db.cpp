// Shared database procedures: opening files, the exact SELECT texts, and Null-safe field reading.
#include "shared/modVkt.h"
#include "tests/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

using kp::ado::ConnectionPtr;

namespace {

QString makeDb(const kptest::TempDir& dir)
{
    const QString path = dir.file("Projekt.mdb");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE Projekt (ProjektID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE,"
                           " Erstellt TEXT);"
                           "INSERT INTO Projekt VALUES (1, 'Eins', '2024-02-01'), (2, 'Zwei', '2024-01-01');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    return path;
}

} // namespace

TEST(AdoOpenAccessDatabase, OpensReadOnlyOrReadWrite)
{
    kptest::TempDir dir;
    const QString path = makeDb(dir);
    ConnectionPtr cnn;
    ASSERT_TRUE(ADO_Open_AccessDatabase(path, cnn, Dateiart::Katalog, "", "", "", true));
    ASSERT_TRUE(cnn);
    EXPECT_TRUE(cnn->isOpen());
    EXPECT_TRUE(cnn->readOnly());
    EXPECT_EQ(cnn->ConnectionString, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + path + "\";Mode=Read;");
    EXPECT_THROW(cnn->Execute("DELETE FROM Projekt"), kp::RuntimeError);
    // Opened for writing on a read-only connection, a recordset still reads; only its writes fail.
    auto rs = ADO_Open_Recordset(cnn, "Projekt", "*", "", "", false);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_THROW(rs->AddNew(), kp::RuntimeError);

    ConnectionPtr rw;
    ASSERT_TRUE(ADO_Open_AccessDatabase(path, rw, Dateiart::Katalog, "", "", "", false));
    EXPECT_FALSE(rw->readOnly());
    EXPECT_EQ(rw->ConnectionString,
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + path + "\";Mode=ReadWrite|Share Deny None;");
}

TEST(AdoOpenAccessDatabase, FailureLeavesNoConnectionAndNoFile)
{
    kptest::TempDir dir;
    const QString missing = dir.file("Fehlt.mdb");
    const QString damaged = dir.write("Kaputt.mdb", "kein Datenbankinhalt");
    for (const QString& path : {missing, damaged}) {
        for (bool ro : {true, false}) {
            ConnectionPtr cnn = std::make_shared<kp::ado::Connection>(); // an old object is replaced
            EXPECT_FALSE(ADO_Open_AccessDatabase(path, cnn, Dateiart::Katalog, "", "", "", ro)) << path.toStdString();
            EXPECT_FALSE(cnn);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(AdoSelectText, ExactTexts)
{
    struct Case {
        const char *table, *fields, *where, *order, *sql;
    } cases[] = {
        {"Projekt", "*", "", "", "SELECT * From Projekt "},
        {"Projekt", "*", "ProjektID = 1", "Erstellt", "SELECT * From Projekt Where ProjektID = 1 Order By Erstellt "},
        {"Projekt", "Name", "", "Erstellt", "SELECT Name From Projekt Order By Erstellt "},
        {"PARVION2ZKKABEL ", "BauartID", "ID = 3", "", "SELECT BauartID From PARVION2ZKKABEL  Where ID = 3 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ADO_SelectText(c.table, c.fields, c.where, c.order), QString(c.sql));
}

TEST(AdoOpenRecordset, RunsTheTextAndSwallowsErrors)
{
    kptest::TempDir dir;
    ConnectionPtr cnn;
    ASSERT_TRUE(ADO_Open_AccessDatabase(makeDb(dir), cnn, Dateiart::Katalog, "", "", "", false));

    auto rs = ADO_Open_Recordset(cnn, "Projekt", "*", "", "Erstellt", true);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->Source(), QString("SELECT * From Projekt Order By Erstellt "));
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->value("Name").toString(), QString("Zwei"));
    EXPECT_THROW(rs->AddNew(), kp::RuntimeError); // read-only flag

    auto rw = ADO_Open_Recordset(cnn, "Projekt", "*", "ProjektID = 1", "", false);
    ASSERT_TRUE(rw);
    rw->setValue("Name", "Eins neu");
    rw->Update();
    EXPECT_EQ(cnn->Execute("SELECT Name FROM Projekt WHERE ProjektID = 1")->value(0).toString(), QString("Eins neu"));

    EXPECT_FALSE(ADO_Open_Recordset(cnn, "Gibtsnicht", "*", "", "", true));
    EXPECT_FALSE(ADO_Open_Recordset(cnn, "Projekt", "*", "ProjektID =", "", true));
    EXPECT_FALSE(ADO_Open_Recordset(nullptr, "Projekt", "*", "", "", true));
}

TEST(Auslesen, NullAndValuesAsText)
{
    struct Case {
        QVariant value;
        QString text;
    } cases[] = {
        {QVariant(), ""},
        {QVariant(QString("Text")), "Text"},
        {QVariant(QString()), ""},
        {QVariant(qlonglong(-1)), "-1"},
        {QVariant(2.5), "2,5"}, // the user's decimal separator, as the run time converts
        {QVariant(0.1f), "0,1"}, // a single keeps its own 7 digits, not those of its double value
        {QVariant(std::numeric_limits<double>::infinity()), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Auslesen(c.value), c.text) << c.value.toString().toStdString();
}

TEST(ZahlAuslesen, NullAndNonNumbersGiveTheDefault)
{
    struct Case {
        QVariant value;
        double expected;
    } cases[] = {
        {QVariant(), 3.0},
        {QVariant(QString("abc")), 3.0},
        {QVariant(QString("")), 3.0},
        {QVariant(QByteArray("\x01")), 3.0},
        {QVariant(qlonglong(7)), 7.0},
        {QVariant(0.25), 0.25},
        {QVariant(QString("1,5")), 1.5},
        {QVariant(QString("2,5E-05")), 2.5e-5}, // as CStr writes it: a database text keeps its reading
        {QVariant(true), -1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZahlAuslesen(c.value, 3.0), c.expected) << c.value.toString().toStdString();
}
