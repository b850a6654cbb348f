// The characteristic object over a small device database: connection, list queries, catalogue look-up,
// loading of curves with its cache, failed loads, and the range getters.
#include "Schutz/Schutzkennlinie.h"
#include "Schutz/tests/SchutzTestSupport.h"
#include "platform/core/MsgBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace schutz;

namespace {

// Devices: 1 and 2 good; 3 without minimum points; 4 with two points only; 0 good (key 0 is a device);
// 5 has rows whose tMin is Null (its curves differ in length).
const char* kFixture = R"SQL(
CREATE TABLE SCHALTGERAETE_BAUFORM (GERAETEKENNUNG TEXT COLLATE NOCASE, BAUFORM TEXT COLLATE NOCASE);
CREATE TABLE SCHALTGERAETEBAUFORM (BAUFORMKENNUNG TEXT COLLATE NOCASE, GERATEKENNUNG TEXT COLLATE NOCASE);
CREATE TABLE SICHERUNG (ID INTEGER PRIMARY KEY, BAUFORMKENNUNG TEXT COLLATE NOCASE, CHARAKTERISTIK TEXT COLLATE NOCASE, IBEMESSUNG REAL);
CREATE TABLE KATALOG (ID INTEGER PRIMARY KEY, BAUFORMKENNUNG TEXT COLLATE NOCASE, CHARAKTERISTIK TEXT COLLATE NOCASE, IBEMESSUNG REAL);
CREATE TABLE Stuetzpunkt (ID INTEGER PRIMARY KEY, SicherungID INTEGER, I REAL, tMin REAL, tMax REAL);
INSERT INTO SCHALTGERAETE_BAUFORM VALUES ('F', 'NH00'), ('F', 'D0'), ('LS', 'LS');
INSERT INTO SCHALTGERAETEBAUFORM VALUES ('NH00', 'F'), ('D0', 'F'), ('LS', 'LS');
INSERT INTO SICHERUNG VALUES (1, 'NH00', 'gL', 63), (2, 'NH00', 'gL', 16), (3, 'NH00', 'gL', 35),
  (4, 'D0', 'gL', 10), (0, 'D0', 'gL', 2), (5, 'D0', 'gL', 20), (6, 'NH00', 'gG', 25);
INSERT INTO KATALOG (BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG) VALUES
  ('NH00', 'gL', 100), ('NH00', 'gL', 50), ('D0', 'gL', 63), ('D0', 'gL', 12.5), ('D0', 'gL', 16), ('LS', 'B', 16);
INSERT INTO Stuetzpunkt (SicherungID, I, tMin, tMax) VALUES
  (1, 80, 3600, NULL), (1, 160, 10, NULL), (1, 450, 0.1, NULL), (1, 1000, 0.02, NULL), (1, 10000, 0.0002, NULL),
  (1, 100, NULL, 3600), (1, 320, NULL, 5), (1, 820, NULL, 0.1), (1, 2000, NULL, 0.017), (1, 10000, NULL, 0.00067),
  (2, 20, 3600, NULL), (2, 33, 10, NULL), (2, 85, 0.1, NULL), (2, 1000, 0.001, NULL),
  (2, 25.6, NULL, 3600), (2, 65, NULL, 5), (2, 150, NULL, 0.1), (2, 1000, NULL, 0.00225),
  (3, 50, NULL, 3600), (3, 100, NULL, 5), (3, 300, NULL, 0.1), (3, 1000, NULL, 0.01),
  (4, 15, 3600, 3600), (4, 100, 0.01, 0.1),
  (0, 3, 3600, NULL), (0, 3.7, 10, NULL), (0, 6, 0.1, NULL), (0, 60, 0.001, NULL),
  (0, 4.2, NULL, 3600), (0, 9.2, NULL, 5), (0, 23, NULL, 0.1), (0, 230, NULL, 0.001),
  (5, 25, 3600, 9000), (5, 40, NULL, 3600), (5, 42, 10, NULL), (5, 85, 1, 5), (5, 110, 0.1, NULL),
  (5, 200, 0.03, 0.1), (5, 1000, 0.001, 0.004);
)SQL";

class KennlinienDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("Datenbank");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QDir(dir.path()).filePath("Datenbank/Schutzmodul.mdb").toUtf8().constData(), &db), SQLITE_OK);
        char* fehler = nullptr;
        ASSERT_EQ(sqlite3_exec(db, kFixture, nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
        sqlite3_close(db);
        ASSERT_TRUE(kl.OpenKennlinienDatabase(dir.path()));
    }

    std::vector<QString> spalte(const kp::ado::RecordsetPtr& rs, const QString& feld)
    {
        std::vector<QString> werte;
        for (; !rs->Eof(); rs->MoveNext())
            werte.push_back(rs->value(feld).toString());
        return werte;
    }

    kptest::TempDir dir;
    ErrPtnrFixture e;
    Schutzkennlinie kl;
};

} // namespace

TEST_F(KennlinienDb, OpeningTwiceKeepsTheConnectionAndClosingIsQuiet)
{
    const auto erste = kl.cnnKennlinien();
    ASSERT_TRUE(erste);
    EXPECT_TRUE(kl.OpenKennlinienDatabase(dir.path()));
    EXPECT_EQ(kl.cnnKennlinien(), erste);
    kl.CloseKennlinienDatabase();
    kl.CloseKennlinienDatabase();
    EXPECT_FALSE(kl.cnnKennlinien());
    EXPECT_TRUE(kl.OpenKennlinienDatabase(dir.path()));
    EXPECT_NE(kl.cnnKennlinien(), erste);
    EXPECT_TRUE(kl.cnnKennlinien()->readOnly());
    EXPECT_TRUE(e.fake->reports.empty());
}

TEST_F(KennlinienDb, AMissingDatabaseIsNamedInTheMessage)
{
    kp::MsgBoxRecorder mb;
    Schutzkennlinie andere;
    kptest::TempDir leer;
    EXPECT_FALSE(andere.OpenKennlinienDatabase(leer.path()));
    EXPECT_FALSE(andere.cnnKennlinien());
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, "Die Datenbank '" + leer.path() + "/Datenbank/Schutzmodul.mdb'\r\nkann nicht geöffnet werden!");
    EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation);
}

TEST_F(KennlinienDb, ListQueriesBindTheirTexts)
{
    EXPECT_EQ(spalte(kl.rsBauformen("F"), "BAUFORM"), (std::vector<QString>{"NH00", "D0"}));
    EXPECT_TRUE(kl.rsBauformen("XYZ")->Eof());
    EXPECT_TRUE(kl.rsBauformen("F' OR '1'='1")->Eof());
    auto chars = spalte(kl.rsCharakteristiken("NH00"), "CHARAKTERISTIK");
    std::sort(chars.begin(), chars.end());
    EXPECT_EQ(chars, (std::vector<QString>{"gG", "gL"}));
    EXPECT_EQ(spalte(kl.rsSicherungen("NH00", "gL"), "IBEMESSUNG"), (std::vector<QString>{"16", "35", "63"}));
    EXPECT_TRUE(kl.rsSicherungen("NH00", "x' OR 'a'='a")->Eof());
    EXPECT_TRUE(e.fake->reports.empty());
}

TEST_F(KennlinienDb, ListQueryWithoutConnectionIsReported)
{
    kl.CloseKennlinienDatabase();
    auto rs = kl.rsBauformen("F");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->State(), kp::ado::adStateClosed);
    ASSERT_EQ(e.fake->reports.size(), 1u);
    EXPECT_EQ(e.fake->reports[0].ort(), "clsKPSchutzkennlinie.rsBauformen");
}

TEST_F(KennlinienDb, CatalogueLookUp)
{
    // The device key is that of the device table's row of the same design, characteristic and rating; 0
    // where the table has no such row.
    struct Fall { QString art; double i; QString charakteristik; bool gefunden; QString bauform; double nenn; long id; } faelle[] = {
        {"F", 16, "gL", true, "D0", 16, 0},        // equal to a rating
        {"F", 12.5, "gL", true, "D0", 12.5, 0},    // fractional current, whatever the locale
        {"F", 12.6, "gL", true, "D0", 16, 0},
        {"F", 60, "gL", true, "D0", 63, 0},        // D0 sorts first although NH00 has nothing smaller
        {"F", 64, "gL", true, "NH00", 100, 0},     // NH00: 50 is too small, 100 it is
        {"F", 101, "gL", false, "", -1, 0},
        {"F", 10, "gG", false, "", -1, 0},
        {"F' OR '1'='1", 10, "gL", false, "", -1, 0},
    };
    for (const Fall& f : faelle) {
        QString bauform = "alt";
        double nenn = 7;
        long id = 99;
        EXPECT_EQ(kl.PARVIONFindParamByImin(f.art, f.i, f.charakteristik, bauform, nenn, id), f.gefunden) << f.i;
        EXPECT_EQ(bauform, f.bauform) << f.i;
        EXPECT_EQ(nenn, f.nenn) << f.i;
        EXPECT_EQ(id, f.id) << f.i;
    }
    EXPECT_TRUE(e.fake->reports.empty());
}

TEST_F(KennlinienDb, RepeatedQuestionsLoadADeviceOnceWhileTheDatabaseIsOpen)
{
    double tMin = 0, tMax = 0;
    ASSERT_EQ(kl.GetAusschaltzeit(320, tMin, tMax, 1), 0);
    EXPECT_NEAR(tMax, 5.0, 1e-12);
    double iMin = 0, iMax = 0;
    ASSERT_EQ(kl.GetAusloesestrom(5.0, iMin, iMax, 1), 0);
    EXPECT_NEAR(iMax, 320, 1e-9);
    ASSERT_EQ(kl.GetAusschaltzeit(33, tMin, tMax, 2), 0);
    EXPECT_NEAR(tMin, 10.0, 1e-12);
    ASSERT_EQ(kl.GetAusschaltzeit(320, tMin, tMax, 1), 0);
    EXPECT_NEAR(tMax, 5.0, 1e-12);
    EXPECT_EQ(kl.anzahlLadevorgaenge(), 2);
    // The last keyed question decides which device the getters and the key -1 refer to.
    EXPECT_EQ(kl.Ip_max_von(), 100);
    ASSERT_EQ(kl.GetAusschaltzeit(820, tMin, tMax), 0);
    EXPECT_NEAR(tMax, 0.1, 1e-12);
    // A closed database forgets the prepared curves; a keyed question then fails and is reports.
    kl.CloseKennlinienDatabase();
    EXPECT_EQ(kl.GetAusschaltzeit(320, tMin, tMax, 1), clsKPSchutzkennlinie::kAuswertungFehlgeschlagen);
    EXPECT_EQ(tMin, -1.0);
    EXPECT_EQ(tMax, -1.0);
    ASSERT_EQ(e.fake->reports.size(), 1u);
    EXPECT_EQ(e.fake->reports[0].ort(), "clsKPSchutzkennlinie.PunkteLaden");
}

// A check run opens and closes the database each time: the same unchanged file keeps its prepared
// curves, a changed file loads them again.
TEST_F(KennlinienDb, ReopeningTheUnchangedDatabaseKeepsItsCurvesAChangedOneLoadsThemAgain)
{
    double tMin = 0, tMax = 0;
    ASSERT_EQ(kl.GetAusschaltzeit(320, tMin, tMax, 1), 0);
    EXPECT_EQ(kl.anzahlLadevorgaenge(), 1);
    kl.CloseKennlinienDatabase();
    ASSERT_TRUE(kl.OpenKennlinienDatabase(dir.path()));
    ASSERT_EQ(kl.GetAusschaltzeit(320, tMin, tMax, 1), 0);
    EXPECT_NEAR(tMax, 5.0, 1e-12);
    EXPECT_EQ(kl.anzahlLadevorgaenge(), 1);

    // The file changes while closed: its curves are read anew and answer with the new points.
    kl.CloseKennlinienDatabase();
    const QString datei = QDir(dir.path()).filePath("Datenbank/Schutzmodul.mdb");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(datei.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE Stuetzpunkt SET tMax = tMax * 2 WHERE SicherungID = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    f.close();
    ASSERT_TRUE(kl.OpenKennlinienDatabase(dir.path()));
    ASSERT_EQ(kl.GetAusschaltzeit(320, tMin, tMax, 1), 0);
    EXPECT_NEAR(tMax, 10.0, 1e-9);
    EXPECT_EQ(kl.anzahlLadevorgaenge(), 2);
    EXPECT_TRUE(e.fake->reports.empty());
}

TEST_F(KennlinienDb, AFailedLoadKeepsThePreviousDeviceAndAnswersTheFailure)
{
    double tMin = 0, tMax = 0;
    ASSERT_EQ(kl.GetAusschaltzeit(150, tMin, tMax, 2), 0);
    const double t2 = tMax;
    for (long kaputt : {3L, 4L, 99L}) {
        e.fake->reports.clear();
        EXPECT_EQ(kl.GetAusschaltzeit(150, tMin, tMax, kaputt), clsKPSchutzkennlinie::kAuswertungFehlgeschlagen) << kaputt;
        EXPECT_EQ(tMin, -1.0);
        EXPECT_EQ(tMax, -1.0);
        EXPECT_FALSE(e.fake->reports.empty()) << kaputt;
        double iMin = 0, iMax = 0;
        EXPECT_EQ(kl.GetAusloesestrom(5, iMin, iMax, kaputt), clsKPSchutzkennlinie::kAuswertungFehlgeschlagen);
        EXPECT_EQ(iMax, -1.0);
        // Still device 2, whole.
        EXPECT_EQ(kl.Ip_min_von(), 20);
        EXPECT_EQ(kl.Ip_max_bis(), 1000);
        ASSERT_EQ(kl.GetAusschaltzeit(150, tMin, tMax), 0);
        EXPECT_EQ(tMax, t2);
    }
    std::vector<double> x = {1}, y = {1};
    EXPECT_EQ(kl.InitKennlinieMin(3, x, y), clsKPSchutzkennlinie::kAuswertungFehlgeschlagen);
    EXPECT_TRUE(x.empty());
    EXPECT_TRUE(y.empty());
}

TEST_F(KennlinienDb, NothingLoadedYet)
{
    double tMin = 0, tMax = 0;
    EXPECT_EQ(kl.GetAusschaltzeit(100, tMin, tMax), clsKPSchutzkennlinie::kAuswertungFehlgeschlagen);
    EXPECT_EQ(tMax, -1.0);
    EXPECT_FALSE(e.fake->reports.empty());
    try {
        kl.Ip_min_von();
        ADD_FAILURE() << "no error";
    } catch (const kp::RuntimeError& err) {
        EXPECT_EQ(err.Number, kp::err::Subscript);
    }
}

TEST_F(KennlinienDb, RangeGettersSamplesAndCurvesOfDifferentLength)
{
    std::vector<double> x, y;
    ASSERT_EQ(kl.InitKennlinieMax(5, x, y), 0);
    // tMax rows: 25, 40, 85, 200, 1000 -> 4 intervals; tMin rows: 25, 42, 85, 110, 200, 1000.
    ASSERT_EQ(x.size(), 81u);
    EXPECT_EQ(x.front(), 25);
    EXPECT_EQ(x[20], 40);
    EXPECT_EQ(x.back(), 1000);
    EXPECT_NEAR(y[20], 3600, 1e-9);
    ASSERT_EQ(kl.InitKennlinieMin(5, x, y), 0);
    EXPECT_EQ(x.size(), 101u);
    EXPECT_EQ(kl.Ip_min_von(), 25);
    EXPECT_EQ(kl.Ip_min_bis(), 1000);
    EXPECT_EQ(kl.t_min_von(), 3600);
    EXPECT_EQ(kl.t_max_von(), 9000);
    EXPECT_EQ(kl.t_max_bis(), 0.004);
    EXPECT_EQ(kl.Ip_max_von(), 25);
    // Key 0 is a device like any other.
    double tMin = 0, tMax = 0;
    ASSERT_EQ(kl.GetAusschaltzeit(23, tMin, tMax, 0), 0);
    EXPECT_NEAR(tMax, 0.1, 1e-12);
    EXPECT_EQ(kl.t_min_bis(), 0.001);
    EXPECT_TRUE(e.fake->reports.empty());
}
