// The schema of a project file against the program's own: what the file holds that no project file of
// this program holds (triggers, views, tables, virtual tables, indexes, table constraints and options,
// columns added or defined otherwise), found from its schema alone, before any statement of the program
// runs on its tables. The program's schema is the template's, built from its SQL sources compiled in; an
// older file may lack what the upgrade adds and keep a column that a step still to run removes.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <QStringList>

// One German phrase per foreign item ("den Trigger „x“", "die Bedingung „UNIQUE (ObjektID) ON CONFLICT
// REPLACE“ der Tabelle „Objekt“", ...), triggers and views first; empty when the schema is the program's.
// Names compare as SQLite compares them (A-Z folded, nothing else). SQLite's own statistics tables in the
// form ANALYZE makes them are no item. Reads only the schema and, when the table Programm is the
// program's, its version row: a file older than the current version (empty text: no version) may still
// hold a column the upgrade removes, but only below the step that removes it.
KP_SPGFALL_TEST_EXPORT QStringList FremdeSchemaObjekte(const kp::ado::ConnectionPtr& cnn);

// The open's answer on the file's schema: empty when it is the program's; else the German refusal naming
// strDatei, with what it holds beyond the program's schema or why its schema cannot be read or compared.
// Whatever fails while the schema is read refuses the file. Never raises.
KP_SPGFALL_TEST_EXPORT QString SchemaAblehnung(const kp::ado::ConnectionPtr& cnn, const QString& strDatei);

// The German refusal of a file holding `fremd` (not empty): names the first few and how many more.
KP_SPGFALL_TEST_EXPORT QString FremdeSchemaMeldung(const QString& strDatei, const QStringList& fremd);
