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
