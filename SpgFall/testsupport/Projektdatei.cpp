// The project-file fixture of the SpgFall tests.
#include "SpgFall/testsupport/Projektdatei.h"

#include "shared/modVkt.h"

#include <QFile>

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
