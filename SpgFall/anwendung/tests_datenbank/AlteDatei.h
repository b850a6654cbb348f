// Project files for the upgrade tests: a file of the oldest schema written from SQL (the current tables
// without what the upgrade adds, with what it removes and the old device tables), with one plan whose
// devices and consumers sit in the old rows.
#pragma once

#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace alt {

inline const char* const kSchema = R"SQL(
CREATE TABLE Programm (Eintrag TEXT COLLATE NOCASE, Wert TEXT COLLATE NOCASE);
CREATE TABLE Modul (ModulID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Bezeichnung TEXT COLLATE NOCASE,
                    Aktiv SMALLINT NOT NULL DEFAULT 0);
CREATE TABLE Projekt (ProjektID INTEGER PRIMARY KEY AUTOINCREMENT, ModulID TEXT COLLATE NOCASE,
                      Bezeichnung TEXT COLLATE NOCASE, Kommentar TEXT COLLATE NOCASE, Anwender TEXT COLLATE NOCASE,
                      Erstellt TEXT, ZuletztGespeichert TEXT);
CREATE TABLE Schutz (SchutzID INTEGER PRIMARY KEY AUTOINCREMENT, ProjektID INTEGER);
CREATE TABLE StrBel (StrBelID INTEGER PRIMARY KEY AUTOINCREMENT, ProjektID INTEGER);
CREATE TABLE BerSpg (BerSpgID INTEGER PRIMARY KEY AUTOINCREMENT, ProjektID INTEGER);
CREATE TABLE SpgFall (SpgFallID INTEGER PRIMARY KEY AUTOINCREMENT, ProjektID INTEGER, RootObjectID INTEGER,
                      Unenn REAL, Uref REAL);
CREATE TABLE Objekt (SpgFallID INTEGER, ObjektID INTEGER, ClassID SMALLINT, Name TEXT COLLATE NOCASE, Nr INTEGER);
CREATE TABLE Verbindung (SpgFallID INTEGER, InpObjektID INTEGER, InpKlemme SMALLINT, OutObjektID INTEGER,
                         OutKlemme INTEGER);
CREATE TABLE Verschaltung (SpgFallID INTEGER, ObjektID INTEGER, InOut TEXT COLLATE NOCASE, Klemme INTEGER,
                           L1 SMALLINT NOT NULL DEFAULT 0, L2 SMALLINT NOT NULL DEFAULT 0,
                           L3 SMALLINT NOT NULL DEFAULT 0, PEN SMALLINT);
CREATE TABLE ZweigObjekt (SpgFallID INTEGER, ZweigID INTEGER, ObjektID INTEGER, Position INTEGER);
CREATE TABLE Verbraucher (SpgFallID INTEGER, objektid INTEGER, PNenn REAL, QNenn REAL, Anzahl INTEGER, Typ INTEGER);
CREATE TABLE Leitung (SpgFallID INTEGER, objektid INTEGER, r REAL, X REAL, r0 REAL, X0 REAL, l REAL,
                      Bauart TEXT COLLATE NOCASE, Querschnitt REAL, Phasen INTEGER, VerlegeArtID TEXT COLLATE NOCASE,
                      AnordnungID INTEGER, AnzahlStromkreise INTEGER, TempUmgID INTEGER, Strom_zul REAL);
CREATE TABLE Zaehler (ZaehlerID INTEGER PRIMARY KEY AUTOINCREMENT, ProjektID INTEGER, SpgFallID INTEGER,
                      objektid INTEGER, Typ INTEGER);
CREATE TABLE Motorschutz (SpgFallID INTEGER, objektid INTEGER, Klasse TEXT COLLATE NOCASE,
                          EinstellBereich_min REAL, EinstellBereich_max REAL, EinstellWert REAL);
CREATE TABLE Schalter (SpgFallID INTEGER, objektid INTEGER);
CREATE TABLE HAK (SPGFALLID INTEGER, OBJEKTID INTEGER, SICHERUNGID INTEGER, IBEMESSUNG REAL);
CREATE TABLE SICHERUNGNH (SPGFALLID INTEGER, OBJEKTID INTEGER, SICHERUNGID INTEGER, IBEMESSUNG REAL);
CREATE TABLE SICHERUNGLS (SPGFALLID INTEGER, OBJEKTID INTEGER, SICHERUNGID INTEGER, IBEMESSUNG REAL);
CREATE TABLE FI (SPGFALLID INTEGER, OBJEKTID INTEGER, STROM REAL);
CREATE TABLE Deckblatt (Kunde1 TEXT COLLATE NOCASE, Kunde2 TEXT COLLATE NOCASE, Anlagenbez TEXT COLLATE NOCASE,
                        Hersteller1 TEXT COLLATE NOCASE, Hersteller2 TEXT COLLATE NOCASE,
                        Hersteller3 TEXT COLLATE NOCASE, ProjektName TEXT COLLATE NOCASE,
                        Projektnr TEXT COLLATE NOCASE, InstallationsOrt TEXT COLLATE NOCASE,
                        Verantwortlich TEXT COLLATE NOCASE, DatumErstellung TEXT COLLATE NOCASE,
                        DatumBearbeitung TEXT COLLATE NOCASE);
INSERT INTO Programm VALUES ('Name', 'KorvalPro');
INSERT INTO Modul VALUES ('SPGFALL', 'Spannungsfall', -1);
)SQL";

// Plan 1: supply 1 -> node 2 -> branch 3 (house connection box 4, residual-current device 5, circuit
// breaker 11) -> node 6 -> consumers 7 (Typ 40), 8 (Typ 0), 9 (Typ 41), 10 (Typ 46).
// Device rows of plan 2 show which rated currents convert.
inline const char* const kPlan = R"SQL(
INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) VALUES (1, 'SPGFALL', 'Altbau');
INSERT INTO SpgFall (SpgFallID, ProjektID, RootObjectID, Unenn, Uref) VALUES (1, 1, 1, 400, 420);
INSERT INTO Objekt VALUES (1, 1, 1, 'Netzeinspeisung', 1), (1, 2, 4, ' ', 1), (1, 3, 9, ' ', 1),
    (1, 4, 6, 'HAK', 1), (1, 5, 8, 'FI', 1), (1, 11, 10, 'LS', 1), (1, 6, 4, 'UV', 2),
    (1, 7, 3, 'Sauna', 1), (1, 8, 3, 'Licht', 2), (1, 9, 3, 'Pumpe', 3), (1, 10, 3, 'Lüfter', 4);
INSERT INTO Verbindung VALUES (1, 2, 1, 1, 1), (1, 3, 1, 2, 1), (1, 6, 1, 3, 1), (1, 7, 1, 6, 1), (1, 8, 1, 6, 2),
    (1, 9, 1, 6, 3), (1, 10, 1, 6, 4);
INSERT INTO Verschaltung VALUES (1, 1, 'x', 1, -1, -1, -1, 0), (1, 2, 'x', 1, -1, -1, -1, 0),
    (1, 3, 'x', 1, -1, -1, -1, 0), (1, 6, 'x', 1, -1, -1, -1, 0), (1, 7, 'x', 1, -1, -1, -1, 0),
    (1, 8, 'x', 1, -1, 0, 0, 0), (1, 9, 'x', 1, -1, -1, -1, 0), (1, 10, 'x', 1, 0, -1, 0, 0);
INSERT INTO ZweigObjekt VALUES (1, 3, 4, 1), (1, 3, 5, 2), (1, 3, 11, 3);
INSERT INTO Verbraucher VALUES (1, 7, 9000, 0, 1, 40), (1, 8, 100, 0, 1, 0), (1, 9, 750, 0, 1, 41),
    (1, 10, 60, 0, 1, 46);
INSERT INTO HAK VALUES (1, 4, 33, 224), (2, 20, 31, 6), (2, 21, 32, 300);
INSERT INTO SICHERUNGLS VALUES (1, 11, 80, 16);
INSERT INTO FI VALUES (1, 5, 30), (2, 22, 10), (2, 23, 300), (2, 24, 100);
)SQL";

// Writes a database file from SQL, in one transaction (statement by statement a file takes long).
inline void schreibe(const QString& datei, const QString& sql)
{
    // A failed ASSERT here returns only from schreibe. The calling test goes on and is recorded as
    // failed, so callers that must stop need their own check.
    sqlite3* db = nullptr;
    // SQLITE_OPEN_CREATE makes the file when it is missing. An existing file, such as a copied
    // template, is written into rather than replaced, so a script of only an Update changes its
    // version row.
    ASSERT_EQ(sqlite3_open_v2(datei.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* fehler = nullptr;
    // The "\n;" before COMMIT closes a last statement the caller left without a semicolon. An
    // empty statement after a trailing ';' is accepted. sqlite3_exec runs the statements in order
    // and stops at the first error, with the transaction still open.
    const int rc =
        sqlite3_exec(db, (QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\n;COMMIT;")).toUtf8().constData(),
                     nullptr, nullptr, &fehler);
    // The message is copied before sqlite3_free releases SQLite's buffer. With no error the
    // pointer is null and the text stays empty.
    const QString text = fehler ? QString::fromUtf8(fehler) : QString();
    sqlite3_free(fehler);
    // The connection is closed before the check, so the handle is released even on failure.
    // Closing with a transaction still open rolls it back, so a failing script leaves none of its
    // statements in the file.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text.toStdString();
}

// An old file with its version row (none when `version` is null).
inline QString alteDatei(const kptest::TempDir& dir, const char* version, const QString& zusatz = {},
                         const QString& name = QStringLiteral("Alt"))
{
    // Each case passes its own name, which gives it a separate file in the same temporary folder.
    const QString datei = dir.file(name + QStringLiteral(".mdb"));
    // The order is schema, plan rows, version row, then zusatz. Because zusatz comes last, it can
    // rebuild or drop tables the plan already filled, as the Verbraucher and SICHERUNG cases do.
    QString sql = QString::fromUtf8(kSchema) + QString::fromUtf8(kPlan);
    // A null version writes no 'Version' row, which the "no version row" cases rely on.
    if (version)
        sql += QStringLiteral("INSERT INTO Programm VALUES ('Version', '%1');").arg(QLatin1String(version));
    // Everything goes in one transaction, so the file holds either all of it or nothing of it.
    schreibe(datei, sql + zusatz);
    return datei;
}

// A test on files in its own temporary folder, with the delivered databases of the program folder (the
// upgrade reads the device database) and the recording error component.
class DateiTest : public ::testing::Test {
protected:
    // strApplPfad and strDatenbankPfad are globals. Setting them in every SetUp undoes a folder
    // that an earlier test pointed elsewhere, such as one without a device database.
    void SetUp() override
    {
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        strDatenbankPfad = QStringLiteral("\\Datenbank");
    }
    // Tests read err.fake->reports to prove nothing was reported, and set err.fake->fallback as
    // the answer to a report.
    ErrPtnrScope err;
    // Each test gets a fresh folder for the files it writes.
    kptest::TempDir dir;
};

} // namespace alt

// Reading a database file for the checks.
class DateiLeser {
public:
    explicit DateiLeser(const QString& datei)
    {
        // EXPECT rather than ASSERT: a failed open is recorded with the path, and the reader is
        // still built.
        EXPECT_TRUE(ADO_Open_AccessDatabase(datei, cnn, Dateiart::Katalog, QString(), QString(), QString(), false))
            << datei.toStdString();
    }
    ~DateiLeser()
    {
        // Tests keep readers in short scopes, such as a temporary in a block, so the file is
        // closed before PruefeDB runs or its bytes are compared.
        if (cnn)
            cnn->Close();
    }
    // Each row becomes its fields joined by '|', with SQL NULL written as "NULL" so it differs
    // from empty text. For example, a device row with no key gives "1|4|NH1|gL|NULL|224". No
    // result set gives an empty list.
    QStringList zeilen(const QString& sql)
    {
        QStringList out;
        auto rs = cnn->Execute(sql);
        while (rs && !rs->Eof()) {
            QStringList f;
            for (int i = 0; i < rs->fieldCount(); ++i)
                f << (rs->value(i).isNull() ? QStringLiteral("NULL") : rs->value(i).toString());
            out << f.join(QLatin1Char('|'));
            rs->MoveNext();
        }
        return out;
    }
    // This is the first row's text, or an empty string when the query returns no rows.
    QString wert(const QString& sql) { return zeilen(sql).value(0); }
    // Every table, its columns and rows, and every index with its columns.
    QStringList inhalt()
    {
        // This is a snapshot for before/after comparison. Schema rows come first, then every
        // table's rows prefixed with "table:". sqlite_sequence counts as a table, so its counters
        // are compared too. Rows are read without ordering, so two snapshots match only when
        // storage order is unchanged as well.
        QStringList out = zeilen(QStringLiteral("Select type, name, tbl_name, sql From sqlite_master Order By name"));
        // The quoted name also reads tables whose names need quoting.
        for (const QString& t : zeilen(QStringLiteral("Select name From sqlite_master Where type = 'table' Order By name")))
            for (const QString& z : zeilen(QStringLiteral("Select * From \"%1\"").arg(t)))
                out << t + QLatin1Char(':') + z;
        return out;
    }
    // Index names with their tables and columns.
    QStringList indizes()
    {
        QStringList out;
        // Indexes named sqlite_ are left out; SQLite makes these for keys itself. Only indexes the
        // schema declares are compared with the template.
        for (const QString& z : zeilen(QStringLiteral("Select name, tbl_name From sqlite_master Where type = 'index' "
                                                      "And name Not Like 'sqlite_%' Order By name"))) {
            const QString name = z.section(QLatin1Char('|'), 0, 0);
            // Lowercasing lets two files match when names differ only in case. Each line reads
            // "name|table:col1,col2" in the index's column order.
            out << z.toLower() + QLatin1Char(':')
                       + zeilen(QStringLiteral("Select name From pragma_index_info('%1')").arg(name)).join(QLatin1Char(',')).toLower();
        }
        return out;
    }
    // The connection is public so tests can run statements on it directly, such as attaching the
    // device or consumer database.
    kp::ado::ConnectionPtr cnn;
};
