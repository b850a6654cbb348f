// The schema count of the open project file (see Schemastand.h).
#include "SpgFall/anwendung/Schemastand.h"

#include "SpgFall/anwendung/modZkNetzDatenbank.h"

namespace {

qint64 zaehler(const kp::ado::ConnectionPtr& cnn)
{
    if (!cnn)
        kp::raise(kp::err::NoObject, QStringLiteral("Schemastand"));
    const kp::ado::RecordsetPtr rs = cnn->Execute(QStringLiteral("PRAGMA schema_version"));
    return rs && !rs->Eof() ? rs->value(0).toLongLong() : -1;
}

} // namespace

void Schemastand::merke(const kp::ado::ConnectionPtr& cnn)
{
    m_lngZaehler = zaehler(cnn);
    m_cnn = cnn;
}

bool Schemastand::pruefe(const kp::ado::ConnectionPtr& cnn, QString& strGrund)
{
    strGrund.clear();
    const qint64 lngJetzt = zaehler(cnn);
    if (m_cnn.lock() == cnn && lngJetzt == m_lngZaehler)
        return true;
    if (!PruefeProjektdatei(cnn->dataSource(), strGrund))
        return false;
    m_lngZaehler = lngJetzt;
    m_cnn = cnn;
    return true;
}
