// The watched schema count of a connection (see Schemastand.h).
#include "platform/ado/Schemastand.h"

#include <QDir>

namespace kp::ado {

// Replacing the judge also replaces the noted count; a count of -1 can never match, so the next
// schemaAngenommen call always puts the file to the judge.
void Connection::beobachteSchema(SchemaRichter richter, qint64 lngStand)
{
    m_schemaRichter = std::move(richter);
    m_lngSchemaStand = lngStand;
}

qint64 Connection::schemaZaehler()
{
    const RecordsetPtr rs = Execute(QStringLiteral("PRAGMA schema_version"));
    return rs && !rs->Eof() ? rs->value(0).toLongLong() : -1;
}

bool Connection::schemaAngenommen(QString& strGrund)
{
    strGrund.clear();
    if (!m_schemaRichter)
        return true;
    const qint64 lngJetzt = schemaZaehler();
    // The lngJetzt >= 0 test keeps an unreadable count (-1) from matching a noted -1.
    if (lngJetzt == m_lngSchemaStand && lngJetzt >= 0)
        return true;
    // A copy: the judge may end the watch (close the connection) while it runs.
    const SchemaRichter richter = m_schemaRichter;
    if (!richter(dataSource(), strGrund))
        return false;
    // Noting the accepted count lets later checks pass without asking the judge again until the
    // schema changes once more.
    m_lngSchemaStand = lngJetzt;
    return true;
}

QString schemaGeaendertText(const QString& strDatei, const QString& strFolge, const QString& strGrund)
{
    return QStringLiteral("Der Aufbau der Datei „%1“ wurde verändert, seit sie geöffnet wurde; %2\n%3")
        .arg(QDir::toNativeSeparators(strDatei), strFolge, strGrund);
}

void pruefeSchemastand(const ConnectionPtr& cnn, const QString& strFolge)
{
    if (!cnn)
        raise(err::NoObject, QStringLiteral("Schemastand"));
    QString strGrund;
    if (!cnn->schemaAngenommen(strGrund))
        raise(errSchemaAbgelehnt, QStringLiteral("Schemastand"),
              schemaGeaendertText(cnn->dataSource(), strFolge, strGrund));
}

} // namespace kp::ado
