// The parts list as a tab-separated text file ("gesamt.txt", "einzel.txt"): one line per grid row, hidden
// rows included, in Windows-1252 with CR LF.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>

namespace kp {
class Grid;
}

// The file's bytes: row 0 writes headers 0, (empty), 2, 3, 4; every other row cells 0 to 4.
KP_SPGFALL_TEST_EXPORT QByteArray StuecklisteAlsText(const kp::Grid& grd);

// Writes the list into `basis`/`ordner`/`datei`, creating the folder, and never outside `basis`; the old
// file is replaced only by a complete new one. False with a German reason in `fehler`.
KP_SPGFALL_TEST_EXPORT bool SchreibeStuecklisteText(const kp::Grid& grd, const QString& basis, const QString& ordner,
                                                    const QString& datei, QString& fehler);
