// The plan editor's watch over the schema of its open project file (see Schemastand.h).
#include "SpgFall/anwendung/Schemastand.h"

#include "SpgFall/anwendung/modZkNetzDatenbank.h"
#include "platform/core/ErrTrap.h"

namespace {

bool richter(const QString& strDatei, QString& strGrund)
{
    return PruefeProjektdatei(strDatei, strGrund);
}

} // namespace

void MerkeSchema(const kp::ado::ConnectionPtr& cnn, qint64 lngStand)
{
    if (!cnn)
        kp::raise(kp::err::NoObject, QStringLiteral("Schemastand"));
    cnn->beobachteSchema(&richter, lngStand);
}

void MerkeSchema(const kp::ado::ConnectionPtr& cnn)
{
    if (!cnn)
        kp::raise(kp::err::NoObject, QStringLiteral("Schemastand"));
    MerkeSchema(cnn, cnn->schemaZaehler());
}

bool SchemaAngenommen(const kp::ado::ConnectionPtr& cnn, QString& strGrund)
{
    if (!cnn)
        kp::raise(kp::err::NoObject, QStringLiteral("Schemastand"));
    if (!cnn->schemaBeobachtet())
        MerkeSchema(cnn, -1);
    return cnn->schemaAngenommen(strGrund);
}

bool SchemaAngenommen(kp::ErrTrap& trap, const kp::ado::ConnectionPtr& cnn, const QString& strFolge, bool blnUngemerkt)
{
    if (!cnn)
        kp::raise(kp::err::NoObject, QStringLiteral("Schemastand"));
    QString strGrund;
    if (blnUngemerkt ? SchemaAngenommen(cnn, strGrund) : cnn->schemaAngenommen(strGrund))
        return true;
    trap.report(kp::RuntimeError(errSchemaAbgelehnt, QStringLiteral("modZkNetz"),
                                 kp::ado::schemaGeaendertText(cnn->dataSource(), strFolge, strGrund)));
    return false;
}
