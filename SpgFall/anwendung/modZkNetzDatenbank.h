// The project database as a file: the identity test and version of a project file, the new project from
// the empty template, and the schema upgrade of older files to the current version. Reports as module
// "modZkNetz"; shows no message of its own.
//
// The upgrade runs in one transaction on a connection of its own: it commits only once the file carries
// the new version, so a file is either upgraded whole or left exactly as it was.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"
#include "platform/core/VbNum.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class Anwendung;

// The schema version this program writes.
inline const QString kAktuelleDBVersion = QStringLiteral("1.0.12");

// 0 a project database of this program, 1 no 'Name' row, 2 another program's name, 3 a reported read
// error, 5 the file cannot be opened. Reads the file read-only, as does GibMirDBVersion: a write-protected
// file is tested like any other.
KP_SPGFALL_TEST_EXPORT int16_t PruefeProgrammNameInDB(const QString& strDatei);
// The 'Version' row's value; empty when the file cannot be opened, has no such row or reading failed.
KP_SPGFALL_TEST_EXPORT QString GibMirDBVersion(const QString& strDatei);
// True when version A ("x.y.z") is older than version B; a malformed version counts as 0.0.0.
KP_SPGFALL_TEST_EXPORT bool VersionKleiner(const QString& strVersionA, const QString& strVersionB);
// Copies the empty template to strZiel (".mdb" appended unless it ends so) and opens the copy as the
// context's project (cnnProjektdatei, strProjektdatei). The previous project connection is closed always.
KP_SPGFALL_TEST_EXPORT bool KopiereLeereDatenbank(Anwendung& anwendung, const QString& strZiel);
// Copies strQuelle over strZiel through a temporary file beside the target that replaces it only when
// complete: a failed copy leaves the target as it was and no half file. False with a German reason.
KP_SPGFALL_TEST_EXPORT bool KopiereDateiErsetzend(const QString& strQuelle, const QString& strZiel,
                                                  QString* strFehler = nullptr);
// Runs one statement; False on any error, which is swallowed.
KP_SPGFALL_TEST_EXPORT bool FuehreSQLAus(const kp::ado::ConnectionPtr& cnn, const QString& strSQL);
// A number text of the file (the parts of a version) in the locale's form; 0 when it is none or beyond
// 16 bits.
KP_SPGFALL_TEST_EXPORT int16_t SicherCInt(const QString& strWert);
// A number the user entered; 0 when it is none (platform).
using kp::SicherCDbl;

// What the schema of the file open on cnn holds beyond the program's (FremdeSchemaObjekte). A file older
// than the current version may still hold a column a step of the upgrade removes, but only below that
// step: at or past it no step removes it.
KP_SPGFALL_TEST_EXPORT QStringList FremdesProjektSchema(const kp::ado::ConnectionPtr& cnn);

// Whether a file the user chose can be a project file of this program: an undamaged database that holds
// the table Programm and nothing the program's schema lacks (FremdesProjektSchema). False with a German
// reason naming the file (not a project file, what its schema holds beyond the program's, its damage, or
// why it cannot be read). Runs no statement on the file's own tables but, where its table Programm is the
// program's, the read of its version and, once its schema passed, SQLite's integrity check (PruefeIntegritaet).
// Whatever fails while the schema is read or compared refuses the file.
KP_SPGFALL_TEST_EXPORT bool PruefeProjektdatei(const QString& strDatei, QString& strGrund);

// The schema upgrade of a file at version strDBVersion. strSchritt names the step in progress (empty when
// the file could not be opened or is damaged). True only when every applicable step ran and the version
// was written. A damaged file (integrity check), a step whose data conversion changed fewer rows than it had
// to, a file that still lacks tables or columns of the current schema after the steps or holds what the
// open refuses at the current version (FremdesProjektSchema), and a file whose old
// devices need the device database when it cannot be read are left as they were; strGrund (when given) then
// says in German why, as it does when the file cannot be opened. Every upgrade keys again the devices whose
// key names another device of the delivered device database (SchutzGeraeteSchluessel.h). After an upgrade
// strHinweis (when given) holds the German note on the old devices left without a device key (converted
// ones and keys that named another device), empty when there are none.
KP_SPGFALL_TEST_EXPORT bool PruefeDB(const QString& strDatei, const QString& strDBVersion, QString& strSchritt,
                                     QString* strGrund = nullptr, QString* strHinweis = nullptr);
// Tables and columns of the current schema that the program reads and writes (the old device tables,
// which only the upgrade reads, are not among them).
struct SchemaTabelle {
    QString strTabelle;
    QStringList spalten;
};
KP_SPGFALL_TEST_EXPORT const std::vector<SchemaTabelle>& AktuellesSchema();
// What of AktuellesSchema the database lacks, one German phrase per missing table, view in place of a
// table or missing column; empty when nothing is missing.
KP_SPGFALL_TEST_EXPORT QStringList FehlendesSchema(const kp::ado::ConnectionPtr& cnn);
// The converters of the upgrade's steps 1.0.6 and 1.0.7, on the upgrade's connection. The device converter
// converts nothing when the device database cannot be read: False, with the reason in strGrund.
bool SicherungenUmrechnen(const kp::ado::ConnectionPtr& cnn, QString* strGrund = nullptr);
bool VerbraucherUmrechnen(const kp::ado::ConnectionPtr& cnn);

// One statement of the upgrade, in SQLite's dialect.
struct Angleichung {
    enum Teil { Schema, Sicherungen, Verbraucher, TypEntfernen };
    QString strSchritt; // "1.0.1" ... "1.0.12"
    Teil teil;          // who runs it: the step itself, one of the converters, or the step after its converter
    QString strSQL;
};
// Every statement of the upgrade in its order.
KP_SPGFALL_TEST_EXPORT const std::vector<Angleichung>& AngleichungsAnweisungen();
// The indexes of the template, added after the steps (a file of any age gets them).
KP_SPGFALL_TEST_EXPORT const std::vector<QString>& AngleichungsIndizes();
