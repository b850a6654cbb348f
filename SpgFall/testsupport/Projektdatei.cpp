// The project-file fixture of the SpgFall tests.
#include "SpgFall/testsupport/Projektdatei.h"

#include "shared/modVkt.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace kptest {

void VorlageOeffnen(TempDir& dir, QString& datei, kp::ado::ConnectionPtr& cnn)
{
    const QString vorlage = QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb");
    ASSERT_TRUE(QFile::exists(vorlage)) << vorlage.toStdString();
    datei = dir.file(QStringLiteral("Projekt.mdb"));
    ASSERT_TRUE(QFile::copy(vorlage, datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(ADO_Open_AccessDatabase(datei, cnn, Dateiart::Katalog, QString(), QString(), QString(), false));
}

OhneSQLiteSchemaPruefung::OhneSQLiteSchemaPruefung(bool aus) : m_aus(aus)
{
    if (m_aus)
        sqlite3_test_control(SQLITE_TESTCTRL_EXTRA_SCHEMA_CHECKS, 0);
}

OhneSQLiteSchemaPruefung::~OhneSQLiteSchemaPruefung()
{
    if (m_aus)
        sqlite3_test_control(SQLITE_TESTCTRL_EXTRA_SCHEMA_CHECKS, 1);
}

QString SchemaZeileSQL(const char* art, const char* name, const char* tabelle, const char* sql)
{
    return QStringLiteral(
               "PRAGMA writable_schema = ON; INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) "
               "VALUES ('%1', '%2', '%3', 0, '%4'); PRAGMA writable_schema = OFF;")
        .arg(QLatin1String(art), QLatin1String(name), QLatin1String(tabelle), QLatin1String(sql));
}

QString SchemaTypSQL(const char* name, const char* art)
{
    return QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET type = '%1' WHERE name = '%2'; "
                          "PRAGMA writable_schema = OFF;")
        .arg(QLatin1String(art), QLatin1String(name));
}

namespace {

// Runs SQL on a file through SQLite alone, as another tool does.
void roh(const QString& datei, const QByteArray& sql, const std::vector<QByteArray>& werte = {})
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(datei).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    int rc = sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < werte.size(); ++i)
        rc = sqlite3_bind_text(st, int(i + 1), werte[i].constData(), int(werte[i].size()), SQLITE_STATIC);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    const std::string meldung = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << meldung << ": " << sql.constData();
}

} // namespace

void IndexVerfaelschen(const QString& datei, const char* index, const QString& aendern)
{
    QString tabelle, create;
    QStringList spalten;
    {
        auto cnn = std::make_shared<kp::ado::Connection>();
        cnn->Open(QStringLiteral("Data Source=") + datei + QStringLiteral(";Mode=Read;"));
        auto rs =
            cnn->Execute(QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                         {QString::fromLatin1(index)});
        ASSERT_FALSE(rs->Eof()) << index;
        tabelle = rs->value(0).toString();
        create = rs->value(1).toString();
        for (rs = cnn->Execute(
                 QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"),
                 {QString::fromLatin1(index)});
             !rs->Eof(); rs->MoveNext())
            spalten << QStringLiteral("\"%1\" COLLATE %2").arg(rs->value(0).toString(), rs->value(1).toString());
        cnn->Close();
    }
    // An index's entries are its columns and the row's number, in the order of a WITHOUT ROWID table keyed
    // on all of them: the same pages read either way.
    QStringList schluessel;
    for (const QString& s : spalten)
        schluessel << s.section(QLatin1Char(' '), 0, 0);
    const QString alsTabelle =
        QStringLiteral("CREATE TABLE \"%1\" (%2, zeile, PRIMARY KEY (%3, zeile)) WITHOUT ROWID")
            .arg(QLatin1String(index), spalten.join(QStringLiteral(", ")), schluessel.join(QStringLiteral(", ")));
    const QByteArray name(index);
    roh(datei, "UPDATE sqlite_master SET type = 'table', tbl_name = name, sql = ?1 WHERE name = ?2",
        {alsTabelle.toUtf8(), name});
    roh(datei, aendern.toUtf8());
    roh(datei, "UPDATE sqlite_master SET type = 'index', tbl_name = ?1, sql = ?2 WHERE name = ?3",
        {tabelle.toUtf8(), create.toUtf8(), name});
}

QStringList ZeilenTexte(const kp::ado::ConnectionPtr& cnn, const QString& sql)
{
    QStringList out;
    auto rs = cnn->Execute(sql);
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        QStringList f;
        for (int i = 0; i < rs->fieldCount(); ++i)
            f << (rs->value(i).isNull() ? QStringLiteral("NULL") : rs->value(i).toString());
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

void TabelleNeuAufbauen(const kp::ado::ConnectionPtr& cnn, const QString& tabelle,
                        const std::function<QString(QString)>& aendern)
{
    auto texte = [&](const char* art) {
        QStringList out;
        for (auto rs =
                 cnn->Execute(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND tbl_name = ? AND sql "
                                             "IS NOT NULL"),
                              {QString::fromLatin1(art), tabelle});
             rs && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    };
    const QStringList create = texte("table");
    ASSERT_EQ(create.size(), 1) << tabelle.toStdString();
    const QStringList indizes = texte("index");
    cnn->Execute(QStringLiteral("ALTER TABLE %1 RENAME TO Alt_%1").arg(tabelle));
    cnn->Execute(aendern(create[0]));
    cnn->Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM Alt_%1; DROP TABLE Alt_%1").arg(tabelle));
    for (const QString& i : indizes)
        cnn->Execute(i);
}

void Projektdatei::SetUp()
{
    VorlageOeffnen(dir, datei, cnn);
}

long Projektdatei::zeilen(const QString& sql)
{
    auto rs = cnn->Execute(sql);
    return rs->value(0).toLongLong();
}

} // namespace kptest
