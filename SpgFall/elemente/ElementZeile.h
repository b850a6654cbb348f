// The saved row of an element (cable, consumer, meter, protective device, motor protection switch): one
// row per element in its class table, keyed by the plan's SpgFallID and the element's ID. The row is
// written by one statement; every column read is one trapped statement, so that the user's answer to an
// error (retry, go on, leave) applies to it alone.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using ZeilenSpalten = std::vector<std::pair<QString, QVariant>>;
using ZeilenLeser = std::vector<std::function<void(kp::ado::Recordset&)>>;

// Appends the row: "SpgFallID" = lngNetzID, "objektid" = lngID, then the columns in their order.
// False when the row was not written (an error was reported).
bool SpeichereElementZeile(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID, int32_t lngID,
                           const QString& strTabelle, const QString& strKlasse, const ZeilenSpalten& spalten);

// Reads the element's row with the readers in their order. False when there is no row or an error
// ended the load; the readers change the element only for the columns they could read.
bool LadeElementZeile(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID, int32_t lngID, const QString& strTabelle,
                      const QString& strKlasse, const ZeilenLeser& leser);

// wert itself when it is a finite number; otherwise raises "invalid procedure call" (5) naming the value,
// so that no element holds, and no project file receives, a value that is not a number.
KP_SPGFALL_KERN_EXPORT double EndlicherWert(double wert, const QString& strKlasse, const QString& strWert);

// A column read without a default: Null is the run time's "invalid use of Null" (94).
KP_SPGFALL_KERN_EXPORT double ZahlOhneNull(const kp::ado::Recordset& rs, const QString& strSpalte);
QString TextOhneNull(const kp::ado::Recordset& rs, const QString& strSpalte);
