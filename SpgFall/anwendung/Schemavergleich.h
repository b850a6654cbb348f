// The schema of a project file against the program's own: what the file holds that no project file of
// this program holds (triggers, views, tables, virtual tables, indexes, table constraints and options,
// columns added or defined otherwise), found from its schema alone, before any statement of the program
// runs on its tables. The program's schema is the template's, built from its SQL sources compiled in; an
// older file may lack what the upgrade adds and keep the columns the upgrade removes.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <QStringList>
#include <functional>

// One German phrase per foreign item ("den Trigger „x“", "die Bedingung „UNIQUE (ObjektID) ON CONFLICT
// REPLACE“ der Tabelle „Objekt“", ...), triggers and views first; empty when the schema is the program's.
// Reads only the schema and, when the table Programm is the program's, its version row: a file whose
// version `aelter` finds older (empty text: no version) is measured by what the upgrade accepts.
KP_SPGFALL_TEST_EXPORT QStringList FremdeSchemaObjekte(const kp::ado::ConnectionPtr& cnn,
                                                       const std::function<bool(const QString&)>& aelter);

// The German refusal of a file holding `fremd` (not empty): names the first few and how many more.
KP_SPGFALL_TEST_EXPORT QString FremdeSchemaMeldung(const QString& strDatei, const QStringList& fremd);
