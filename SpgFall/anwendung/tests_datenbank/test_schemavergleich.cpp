// The schema check of the open on files the program itself wrote: the template, files of every older
// version the upgrade accepts and the files the upgrade made of them pass; what an older file may hold
// beyond the current schema is only what the upgrade removes.
#include "AlteDatei.h"

#include "SpgFall/anwendung/Schemavergleich.h"
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "shared/modVmGlobal.h"

#include <QDir>

namespace {

QStringList fremd(const QString& datei)
{
    kp::ado::ConnectionPtr cnn;
    EXPECT_TRUE(ADO_Open_AccessDatabase(datei, cnn, Dateiart::Projektdatei, QString(), QString(), QString(), true));
    QStringList out = FremdesProjektSchema(cnn);
    cnn->Close();
    return out;
}

// An old file as a program of version `version` left it: the oldest schema and the upgrade's steps up to
// that version, stamped with it.
QString dateiDerVersion(const kptest::TempDir& dir, const char* version, const QString& name)
{
    const QString datei = alt::alteDatei(dir, "1.0.0", {}, name);
    DateiLeser l(datei);
    // One transaction: written statement by statement the files take long.
    l.cnn->Execute(QStringLiteral("BEGIN"));
    // The devices' rows do not shape the schema: their conversion is left out.
    for (const Angleichung& a : AngleichungsAnweisungen())
        if (a.teil != Angleichung::Sicherungen && !VersionKleiner(QLatin1String(version), a.strSchritt))
            FuehreSQLAus(l.cnn, a.strSQL);
    l.cnn->Execute(QStringLiteral("UPDATE Programm SET Wert = ? WHERE Eintrag = 'Version'"),
                   {QString::fromLatin1(version)});
    l.cnn->Execute(QStringLiteral("COMMIT"));
    return datei;
}

class Schemavergleich : public alt::DateiTest {};

} // namespace

TEST_F(Schemavergleich, TheTemplateOlderFilesAndTheirUpgradesAreThePrograms)
{
    const QString vorlage = dir.file(QStringLiteral("Vorlage.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), vorlage));
    EXPECT_EQ(fremd(vorlage), QStringList());

    // Every version's file passes; the upgrade's result passes from the oldest and from a later start
    // (the columns then come in another order).
    const struct {
        const char* version;
        bool angleichen;
    } versionen[] = {{"1.0.0", true}, {"1.0.1", false},  {"1.0.5", false}, {"1.0.6", false},
                     {"1.0.7", true}, {"1.0.10", false}, {"1.0.11", false}};
    int n = 0;
    for (const auto& v : versionen) {
        SCOPED_TRACE(v.version);
        const QString datei = dateiDerVersion(dir, v.version, QStringLiteral("V%1").arg(++n));
        EXPECT_EQ(fremd(datei), QStringList());
        if (!v.angleichen)
            continue;
        QString strSchritt, strGrund;
        ASSERT_TRUE(PruefeDB(datei, QString::fromLatin1(v.version), strSchritt, &strGrund)) << strGrund.toStdString();
        EXPECT_EQ(fremd(datei), QStringList());
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(Schemavergleich, AnOlderFileMayKeepOnlyTheColumnsTheUpgradeRemoves)
{
    // The old columns as they were are the upgrade's to remove; in a current file they are foreign.
    const QString alt = dateiDerVersion(dir, "1.0.0", QStringLiteral("Alt"));
    EXPECT_EQ(fremd(alt), QStringList());
    const QString aktuell = dateiDerVersion(dir, "1.0.0", QStringLiteral("Aktuell"));
    DateiLeser(aktuell).cnn->Execute(QStringLiteral("UPDATE Programm SET Wert = '1.0.12' WHERE Eintrag = 'Version'"));
    const QStringList alteSpalten = fremd(aktuell);
    EXPECT_TRUE(alteSpalten.contains(QStringLiteral("die Spalte „Typ“ der Tabelle „Verbraucher“")))
        << alteSpalten.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(alteSpalten.contains(QStringLiteral("die Spalte „Unenn“ der Tabelle „SpgFall“")));

    // Any other column, or an old one with a constraint, is foreign at any version.
    const QString andere = dateiDerVersion(dir, "1.0.0", QStringLiteral("Andere"));
    {
        DateiLeser l(andere);
        l.cnn->Execute(QStringLiteral("ALTER TABLE Verbraucher DROP COLUMN Typ"));
        l.cnn->Execute(QStringLiteral("ALTER TABLE Verbraucher ADD COLUMN Typ INTEGER CHECK (Typ < 47)"));
        l.cnn->Execute(QStringLiteral("ALTER TABLE Leitung ADD COLUMN Farbe TEXT"));
    }
    EXPECT_EQ(fremd(andere), (QStringList{QStringLiteral("die Spalte „Farbe“ der Tabelle „Leitung“"),
                                          QStringLiteral("die Spalte „Typ“ der Tabelle „Verbraucher“")}));
}

// A column a step of the upgrade removes is the upgrade's to remove only below that step: at or past it no
// step removes it, so the upgrade would stamp the file with it and every later open would refuse it. Such
// a file is refused at the first open already, and the upgrade stamps none; either way it stays as it
// was. A file of an older version opens, is upgraded and opens again.
TEST_F(Schemavergleich, TheFirstOpenAndEveryLaterOneGiveTheSameAnswer)
{
    const struct {
        const char* version;
        const char* zusatz; // makes the file hold an old column again
        const char* fremd;  // what the open names; null: the file opens
    } faelle[] = {
        {"1.0.1", nullptr, nullptr}, // Unenn, Uref and Typ, each below its step
        {"1.0.6", nullptr, nullptr}, // Typ, which 1.0.7 converts and removes
        {"1.0.6", "ALTER TABLE SpgFall ADD COLUMN Unenn REAL", "die Spalte „Unenn“ der Tabelle „SpgFall“"},
        {"1.0.7", "ALTER TABLE Verbraucher ADD COLUMN Typ INTEGER", "die Spalte „Typ“ der Tabelle „Verbraucher“"},
        {"1.0.10", "ALTER TABLE Verbraucher ADD COLUMN Typ INTEGER", "die Spalte „Typ“ der Tabelle „Verbraucher“"},
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.version) + (f.zusatz ? f.zusatz : ""));
        const QString datei = dateiDerVersion(dir, f.version, QStringLiteral("F%1").arg(++n));
        if (f.zusatz)
            DateiLeser(datei).cnn->Execute(QString::fromUtf8(f.zusatz));
        const QByteArray bytes = kptest::readAll(datei);
        for (int lauf = 0; lauf < 2; ++lauf) {
            QString strGrund, strSchritt;
            const bool blnOffen = PruefeProjektdatei(datei, strGrund);
            if (!f.fremd) {
                ASSERT_TRUE(blnOffen) << strGrund.toStdString() << " open " << lauf;
                if (lauf == 0) {
                    ASSERT_TRUE(PruefeDB(datei, QLatin1String(f.version), strSchritt, &strGrund))
                        << strGrund.toStdString();
                }
                continue;
            }
            const QString strMeldung = FremdeSchemaMeldung(datei, {QString::fromUtf8(f.fremd)});
            EXPECT_FALSE(blnOffen) << "open " << lauf;
            EXPECT_EQ(strGrund, strMeldung);
            // The upgrade, run on such a file all the same, does not stamp it.
            EXPECT_FALSE(PruefeDB(datei, QLatin1String(f.version), strSchritt, &strGrund));
            EXPECT_EQ(strGrund, strMeldung);
            EXPECT_EQ(kptest::readAll(datei), bytes);
        }
        EXPECT_EQ(GibMirDBVersion(datei), f.fremd ? QLatin1String(f.version) : kAktuelleDBVersion);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// The schema of each released version is kept beside these tests and never changed: files of that version
// that an earlier build wrote must stay openable. So the template's schema changes only with a new version
// and an upgrade step to it, and that version's schema is then kept here too.
TEST_F(Schemavergleich, TheTemplateKeepsItsVersionsSchemaAndFilesOfEachReleasedVersionOpen)
{
    ASSERT_EQ(AngleichungsAnweisungen().back().strSchritt, kAktuelleDBVersion);
    auto schema = [](const QString& datei) {
        QStringList out;
        for (const QString& z : DateiLeser(datei).zeilen(
                 QStringLiteral("Select type, name, tbl_name, sql From sqlite_master Order By type, name")))
            out << z.simplified();
        return out;
    };
    const QDir stand(QStringLiteral(KP_TEST_DATA_DIR "/schemata"));
    QStringList versionen;
    for (const QString& f : stand.entryList({QStringLiteral("*.sql")}, QDir::Files))
        versionen << f.chopped(4);
    ASSERT_TRUE(versionen.contains(kAktuelleDBVersion)) << "no schema kept for the current version";
    for (const QString& v : versionen) {
        SCOPED_TRACE(v.toStdString());
        const QString datei = dir.file(QStringLiteral("Stand %1.mdb").arg(v));
        alt::schreibe(
            datei,
            QString::fromUtf8(kptest::readAll(stand.filePath(v + QStringLiteral(".sql"))))
                + QStringLiteral("INSERT INTO Programm VALUES ('Name', 'KorvalPro'), ('Version', '%1');").arg(v));
        if (v == kAktuelleDBVersion) {
            const QString vorlage = dir.file(QStringLiteral("Vorlage.mdb"));
            ASSERT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), vorlage));
            EXPECT_EQ(schema(datei), schema(vorlage))
                << "the template's schema changed without a new version and an upgrade step";
        }
        QString strGrund, strSchritt;
        EXPECT_TRUE(PruefeProjektdatei(datei, strGrund)) << strGrund.toStdString();
        if (!VersionKleiner(v, kAktuelleDBVersion))
            continue;
        ASSERT_TRUE(PruefeDB(datei, v, strSchritt, &strGrund)) << strGrund.toStdString();
        EXPECT_TRUE(PruefeProjektdatei(datei, strGrund)) << strGrund.toStdString();
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// How the template's tables are written does not count (spelling, quotes, blanks, comments); what they
// are does, and every item the file has beyond them is named once.
TEST(SchemaTabellen, WhatATableIsCountsNotHowItIsWritten)
{
    auto ersetze = [](const char* alt, const char* neu) {
        return [=](QString create) { return create.replace(QString::fromUtf8(alt), QString::fromUtf8(neu)); };
    };
    struct Fall {
        const char* name;
        const char* tabelle; // made anew with the change
        std::function<QString(QString)> aendern;
        const char* sql; // runs after it
        QStringList gefunden;
    } faelle[] = {
        {"written otherwise",
         "Objekt",
         [](QString) {
             return QStringLiteral("CREATE TABLE \"Objekt\" ( /* UNIQUE (ObjektID) */ [SpgFallID] integer, `ObjektID` "
                                   "INTEGER, ClassID smallint, -- CHECK (0)\n name text collate nocase, 'Nr' INT)");
         },
         nullptr,
         {}},
        {"strict",
         "Schalter",
         [](QString c) { return c + QStringLiteral(" STRICT"); },
         nullptr,
         {QStringLiteral("die Angabe „STRICT“ der Tabelle „Schalter“")}},
        {"without rowid",
         "Schalter",
         [](QString) {
             return QStringLiteral("CREATE TABLE Schalter (SpgFallID INTEGER, objektid INTEGER, PRIMARY KEY "
                                   "(SpgFallID, objektid)) WITHOUT ROWID");
         },
         nullptr,
         {QStringLiteral("die Bedingung „PRIMARY KEY (SpgFallID, objektid)“ der Tabelle „Schalter“"),
          QStringLiteral("die Angabe „WITHOUT ROWID“ der Tabelle „Schalter“")}},
        {"default",
         "Verschaltung",
         ersetze("L1        SMALLINT NOT NULL DEFAULT 0", "L1 SMALLINT NOT NULL DEFAULT -1"),
         nullptr,
         {QStringLiteral("die Spalte „L1“ der Tabelle „Verschaltung“ als „L1 SMALLINT NOT NULL DEFAULT -1“")}},
        {"collation",
         "Objekt",
         ersetze("Name      TEXT COLLATE NOCASE", "Name TEXT COLLATE BINARY"),
         nullptr,
         {QStringLiteral("die Spalte „Name“ der Tabelle „Objekt“ als „Name TEXT COLLATE BINARY“")}},
        {"unique column",
         "Objekt",
         ersetze("ObjektID  INTEGER", "ObjektID INTEGER UNIQUE"),
         nullptr,
         {QStringLiteral("die Spalte „ObjektID“ der Tabelle „Objekt“ als „ObjektID INTEGER UNIQUE“")}},
        // A long definition is cut in the report.
        {"foreign key",
         "Objekt",
         ersetze("SpgFallID INTEGER", "SpgFallID INTEGER REFERENCES SpgFall (SpgFallID) ON DELETE CASCADE"),
         nullptr,
         {QStringLiteral("die Spalte „SpgFallID“ der Tabelle „Objekt“ als „SpgFallID INTEGER REFERENCES SpgFall "
                         "(SpgFallID) ON DELETE…“")}},
        {"key of another kind",
         "Projekt",
         ersetze("INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER PRIMARY KEY"),
         nullptr,
         {QStringLiteral("die Spalte „ProjektID“ der Tabelle „Projekt“ als „ProjektID INTEGER PRIMARY KEY“")}},
        {"table and its index",
         nullptr,
         {},
         "CREATE TABLE Notizen (Text TEXT); CREATE INDEX Notizen_Text ON Notizen (Text)",
         {QStringLiteral("die Tabelle „Notizen“"), QStringLiteral("den Index „Notizen_Text“")}},
        // A clause SQLite takes as a column constraint, not as words of the column's type.
        {"deferrable column",
         "Objekt",
         ersetze("ObjektID  INTEGER", "ObjektID INTEGER DEFERRABLE INITIALLY DEFERRED"),
         nullptr,
         {QStringLiteral("die Spalte „ObjektID“ der Tabelle „Objekt“ als „ObjektID INTEGER DEFERRABLE INITIALLY "
                         "DEFERRED“")}},
        // SQLite folds A-Z only: a Kelvin sign is no k, a dotless i no i. A decoy carrying the template's
        // definition under such a name hides nothing of the real table or column beside it.
        {"decoy table with a Kelvin sign",
         "Objekt",
         [](QString c) {
             return c.insert(c.lastIndexOf(QLatin1Char(')')),
                             QStringLiteral(", UNIQUE (ObjektID) ON CONFLICT REPLACE"));
         },
         "CREATE TABLE \"Obje\u212At\" (SpgFallID INTEGER, ObjektID INTEGER, ClassID SMALLINT, Name TEXT COLLATE "
         "NOCASE, Nr INTEGER)",
         {QStringLiteral("die Bedingung „UNIQUE (ObjektID) ON CONFLICT REPLACE“ der Tabelle „Objekt“"),
          QStringLiteral("die Tabelle „Obje\u212At“")}},
        {"decoy column with a Kelvin sign",
         nullptr,
         {},
         "DROP TABLE Objekt; CREATE TABLE Objekt (SpgFallID INTEGER, ObjektID INTEGER NOT NULL ON CONFLICT IGNORE, "
         "ClassID SMALLINT, Name TEXT COLLATE NOCASE, Nr INTEGER, \"Obje\u212AtID\" INTEGER); CREATE INDEX "
         "Objekt_SpgFallID ON Objekt (SpgFallID, ObjektID)",
         {QStringLiteral("die Spalte „ObjektID“ der Tabelle „Objekt“ als „ObjektID INTEGER NOT NULL ON CONFLICT "
                         "IGNORE“"),
          QStringLiteral("die Spalte „Obje\u212AtID“ der Tabelle „Objekt“")}},
        {"type with a dotless i",
         "Objekt",
         ersetze("Nr        INTEGER", "Nr \u0131nteger"),
         nullptr,
         {QStringLiteral("die Spalte „Nr“ der Tabelle „Objekt“ als „Nr \u0131nteger“")}},
        // SQLite's own statistics, as ANALYZE makes them (sqlite_stat4 where it is built with it), steer
        // only its choice of index; in any other form they are foreign.
        {"statistics", nullptr, {}, "ANALYZE", {}},
        {"statistics with samples",
         nullptr,
         {},
         "PRAGMA writable_schema = ON; CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample); "
         "PRAGMA writable_schema = OFF",
         {}},
        {"statistics with a further column",
         nullptr,
         {},
         "PRAGMA writable_schema = ON; CREATE TABLE sqlite_stat1(tbl,idx,stat,Nr); PRAGMA writable_schema = OFF",
         {QStringLiteral("die Tabelle „sqlite_stat1“")}},
        {"samples with a check",
         nullptr,
         {},
         "PRAGMA writable_schema = ON; CREATE TABLE sqlite_stat4(tbl,idx,neq,nlt,ndlt,sample CHECK (instr(sample, "
         "'x') >= 0)); PRAGMA writable_schema = OFF",
         {QStringLiteral("die Tabelle „sqlite_stat4“")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kptest::TempDir dir;
        QString datei;
        kp::ado::ConnectionPtr cnn;
        kptest::VorlageOeffnen(dir, datei, cnn);
        if (f.tabelle)
            kptest::TabelleNeuAufbauen(cnn, QLatin1String(f.tabelle), f.aendern);
        if (f.sql)
            cnn->Execute(QString::fromUtf8(f.sql));
        cnn->Close();
        EXPECT_EQ(fremd(datei), f.gefunden);
    }
}

TEST(SchemaMeldung, NamesAFewAndCountsTheRest)
{
    const QString datei = QStringLiteral("/tmp/x.mdb");
    auto liste = [&](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("den Trigger „%1“").arg(i);
        return FremdeSchemaMeldung(datei, l).section(QStringLiteral(". Nichts"), 0, 0);
    };
    EXPECT_EQ(liste(1), QStringLiteral("Die Datei „/tmp/x.mdb“ enthält den Trigger „1“"));
    EXPECT_EQ(liste(2), QStringLiteral("Die Datei „/tmp/x.mdb“ enthält den Trigger „1“ und den Trigger „2“"));
    EXPECT_EQ(liste(6), QStringLiteral("Die Datei „/tmp/x.mdb“ enthält den Trigger „1“, den Trigger „2“, den Trigger "
                                       "„3“, den Trigger „4“, den Trigger „5“ und den Trigger „6“"));
    EXPECT_EQ(liste(7), QStringLiteral("Die Datei „/tmp/x.mdb“ enthält den Trigger „1“, den Trigger „2“, den Trigger "
                                       "„3“, den Trigger „4“, den Trigger „5“ und 2 weitere"));
}
