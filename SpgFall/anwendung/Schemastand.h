// The plan editor's watch over the schema of its open project file (platform/ado/Schemastand.h): the
// count is noted when the file is opened, with the open's check (PruefeProjektdatei) as the judge of any
// later change, and compared before each plan save and plan load, the cover sheet's save and the project
// copy; the project store compares it on the same connection before it writes. The program itself
// changes no schema once a file is open (the upgrade runs before).
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Schemastand.h"

#include <QString>

namespace kp {
class ErrTrap;
}

inline constexpr long errSchemaAbgelehnt = kp::ado::errSchemaAbgelehnt;

// Watches the file open on cnn from its count now (a file whose schema the open has just checked), or from
// lngStand (a copy of a file checked at that count; -1: judged at the next look).
KP_SPGFALL_TEST_EXPORT void MerkeSchema(const kp::ado::ConnectionPtr& cnn);
void MerkeSchema(const kp::ado::ConnectionPtr& cnn, qint64 lngStand);
// True when the schema of the file open on cnn is the one noted, or, changed or never noted on this
// connection (a file the program made), passes the open's check; it is noted then. False with the open's
// reason in strGrund. A count that cannot be read raises.
KP_SPGFALL_TEST_EXPORT bool SchemaAngenommen(const kp::ado::ConnectionPtr& cnn, QString& strGrund);
// The same for the plan save and load (blnUngemerkt true) and for the other paths that write (false),
// which pass a connection nobody watches as the project store does: every project file the program opens,
// copies or makes is watched from then on. A refusal is reported through trap under errSchemaAbgelehnt
// with the open's message, strFolge saying what is not done ("die Projektdaten werden nicht gespeichert.").
bool SchemaAngenommen(kp::ErrTrap& trap, const kp::ado::ConnectionPtr& cnn, const QString& strFolge, bool blnUngemerkt);
