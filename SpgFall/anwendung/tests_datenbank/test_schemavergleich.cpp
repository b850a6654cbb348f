// The schema check of the open on files the program itself wrote: the template, files of every older
// version the upgrade accepts and the files the upgrade made of them pass; what an older file may hold
// beyond the current schema is only what the upgrade removes.
#include "AlteDatei.h"

#include "SpgFall/anwendung/Schemavergleich.h"
#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "shared/modVmGlobal.h"

namespace {

QStringList fremd(const QString& datei)
{
    kp::ado::ConnectionPtr cnn;
    EXPECT_TRUE(ADO_Open_AccessDatabase(datei, cnn, QString(), QString(), QString(), true));
    QStringList out = FremdeSchemaObjekte(cnn, [](const QString& v) { return VersionKleiner(v, kAktuelleDBVersion); });
    cnn->Close();
    return out;
}

// An old file as a program of version `version` left it: the oldest schema and the upgrade's steps up to
// that version, stamped with it.
QString dateiDerVersion(const kptest::TempDir& dir, const char* version, const QString& name)
{
    const QString datei = alt::alteDatei(dir, "1.0.0", {}, name);
    DateiLeser l(datei);
    // The devices' rows do not shape the schema: their conversion is left out.
    for (const Angleichung& a : AngleichungsAnweisungen())
        if (a.teil != Angleichung::Sicherungen && !VersionKleiner(QLatin1String(version), a.strSchritt))
            FuehreSQLAus(l.cnn, a.strSQL);
    l.cnn->Execute(QStringLiteral("UPDATE Programm SET Wert = ? WHERE Eintrag = 'Version'"),
                   {QString::fromLatin1(version)});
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

// How the template's tables are written does not count (spelling, quotes, blanks, comments); what they
// are does, and every item the file has beyond them is named once.
TEST(SchemaTabellen, WhatATableIsCountsNotHowItIsWritten)
{
    auto ersetze = [](const char* alt, const char* neu) {
        return [=](QString create) { return create.replace(QLatin1String(alt), QLatin1String(neu)); };
    };
    struct Fall {
        const char* name;
        const char* tabelle; // made anew with the change; null: `sql` runs as it is
        std::function<QString(QString)> aendern;
        const char* sql;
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
        {"statistics", nullptr, {}, "ANALYZE", {QStringLiteral("die Tabelle „sqlite_stat1“")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kptest::TempDir dir;
        QString datei;
        kp::ado::ConnectionPtr cnn;
        kptest::VorlageOeffnen(dir, datei, cnn);
        if (f.tabelle)
            kptest::TabelleNeuAufbauen(cnn, QLatin1String(f.tabelle), f.aendern);
        else
            cnn->Execute(QLatin1String(f.sql));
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
