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
#include <functional>

// Whether a file at version strVersion (empty text: none) may still hold column `spalte` of table
// `tabelle`, both named in lower case (A-Z folded).
using AlteSpalteErlaubt = std::function<bool(const QString& strVersion, const QString& tabelle, const QString& spalte)>;

// One German phrase per foreign item ("den Trigger „x“", "die Bedingung „UNIQUE (ObjektID) ON CONFLICT
// REPLACE“ der Tabelle „Objekt“", ...), triggers and views first; empty when the schema is the program's.
// Names compare as SQLite compares them (A-Z folded, nothing else), and a row of the schema table is of the
// kind its type names, A-Z folded, as SQLite loads it; a row whose type is no kind, or not the kind its
// CREATE text makes, is an item. SQLite's own statistics tables in the
// form ANALYZE makes them are no item. Reads only the schema and, when the table Programm is the
// program's, its version row: a column the program lacks passes, without a constraint, where `alteSpalte`
// allows it at that version.
KP_SPGFALL_TEST_EXPORT QStringList FremdeSchemaObjekte(const kp::ado::ConnectionPtr& cnn,
                                                       const AlteSpalteErlaubt& alteSpalte);

// The German refusal of a file holding `fremd` (not empty): names the first few and how many more.
KP_SPGFALL_TEST_EXPORT QString FremdeSchemaMeldung(const QString& strDatei, const QStringList& fremd);
