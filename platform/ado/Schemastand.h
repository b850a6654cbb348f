// The schema of an open project file may not change under the program. SQLite counts every change of a
// file's schema (PRAGMA schema_version); the plan editor notes the count when it opens a file
// (Connection::beobachteSchema, with its open's check as the judge) and every path that writes compares
// it first, under the write lock: the plan save, the cover sheet, the project store's record writes and
// deletions, the project copy. A changed count is judged as the open judges a file: what the open refuses
// (a table another program rebuilt with ON CONFLICT REPLACE, a trigger) is refused, nothing written;
// what it accepts (ANALYZE, VACUUM) is noted and work goes on. A connection nobody watches (the
// catalogues, a file the store was handed by another caller) is not compared.
#pragma once

#include "platform/ado/Ado.h"

namespace kp::ado {

// The number the open reports a file under that it refuses as no project file of this program; a write
// refused for a schema changed since the open is reported under it too.
inline constexpr long errSchemaAbgelehnt = -1000;

// "Der Aufbau der Datei „…“ wurde verändert, seit sie geöffnet wurde; " strFolge, and the judge's reason on
// the next line.
QString schemaGeaendertText(const QString& strDatei, const QString& strFolge, const QString& strGrund);

// Raises errSchemaAbgelehnt with schemaGeaendertText when cnn->schemaAngenommen refuses (strFolge says
// what is not done, e.g. "das Projekt wird nicht gelöscht.").
void pruefeSchemastand(const ConnectionPtr& cnn, const QString& strFolge);

} // namespace kp::ado
