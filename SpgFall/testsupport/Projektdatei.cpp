// The project-file fixture of the SpgFall tests.
#include "SpgFall/testsupport/Projektdatei.h"

#include "shared/modVkt.h"

#include <QFile>
#include <sqlite3.h>

namespace kptest {

void VorlageOeffnen(TempDir& dir, QString& datei, kp::ado::ConnectionPtr& cnn)
{
    const QString vorlage = QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb");
    ASSERT_TRUE(QFile::exists(vorlage)) << vorlage.toStdString();
    datei = dir.file(QStringLiteral("Projekt.mdb"));
    ASSERT_TRUE(QFile::copy(vorlage, datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(ADO_Open_AccessDatabase(datei, cnn, QString(), QString(), QString(), false));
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
