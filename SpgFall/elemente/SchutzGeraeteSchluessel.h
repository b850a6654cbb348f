// The device key of a protective-device row names the device of the delivered device database
// ("Schutzmodul.mdb") that has the row's design, characteristic and rating. Files of earlier program
// versions carry keys of another device database; the schema upgrade and the plan load key such rows
// again by these three through one matcher, on a temporary copy of the devices on their own connection.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <QStringList>

// Copies the devices of the delivered device database into the temporary table SchutzGeraete of the
// connection (the file itself is not written); False (the table empty, and the German reason naming that
// database in strFehler when given) when it cannot be read or holds no device.
KP_SPGFALL_KERN_EXPORT bool SchutzGeraeteBereitstellen(const kp::ado::ConnectionPtr& cnn, QString* strFehler = nullptr);

// SQL, for the statements of the connection the copy is on; the arguments are SQL expressions of a row's
// design, characteristic (in the device database's terms) and rating.
// The key of the copy's device with that design, characteristic and rating; Null when it holds none.
KP_SPGFALL_KERN_EXPORT QString SchutzGeraetSQL(const QString& strBauform, const QString& strCharakteristik,
                                               const QString& strNennstrom);
// Whether strSchluessel names a device of the copy with that design, characteristic and rating.
KP_SPGFALL_KERN_EXPORT QString SchluesselPasstSQL(const QString& strSchluessel, const QString& strBauform,
                                                  const QString& strCharakteristik, const QString& strNennstrom);
// A row's stored characteristic in the device database's terms: the old residual-current devices'
// "FI" is the general type "A".
KP_SPGFALL_KERN_EXPORT QString GeraeteCharakteristikSQL(const QString& strCharakteristik);

// One device of the note: "NH1 gL 224 A (2 Geräte)".
KP_SPGFALL_KERN_EXPORT QString SchutzGeraetEintrag(const QString& strBauform, const QString& strCharakteristik,
                                                   double dblNennstrom, qint64 lngAnzahl);
// The German note that names the devices (entries of SchutzGeraetEintrag) left without a key.
KP_SPGFALL_KERN_EXPORT QString SchutzGeraeteOhneSchluesselHinweis(const QStringList& geraete);
