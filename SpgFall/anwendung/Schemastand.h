// The schema of the open project file may not change under the program. SQLite counts every change of a
// file's schema (PRAGMA schema_version); the count is noted when the file is opened and compared before
// each plan save and plan load. A changed schema (another program added a trigger, ran ANALYZE, ...) is
// checked again as the open checks it (PruefeProjektdatei): what the open refuses, the save and the load
// refuse too; what it accepts is noted and work goes on. The program itself changes no schema once a file
// is open (the upgrade runs before).
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <memory>

// The number the open reports a file under that it refuses as no project file of this program; a save or a
// load refused for a schema changed since the open is reported under it too.
inline constexpr long errSchemaAbgelehnt = -1000;

class KP_SPGFALL_TEST_EXPORT Schemastand {
public:
    // Notes the count of the file open on cnn, whose schema the open has just checked.
    void merke(const kp::ado::ConnectionPtr& cnn);
    // True when the schema of the file open on cnn is the one noted, or, changed or never noted on this
    // connection (a file the program made or copied), passes the open's check; it is noted then. False
    // with the open's reason in strGrund. A count that cannot be read raises.
    bool pruefe(const kp::ado::ConnectionPtr& cnn, QString& strGrund);

private:
    std::weak_ptr<kp::ado::Connection> m_cnn;
    qint64 m_lngZaehler = -1;
};
