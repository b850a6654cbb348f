// The date rule of the cover sheet.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>

// A stored date (ISO text of the project table, or the text of the cover-sheet data) as "dd.MM.yyyy"; a
// text that is no date is given back as stored.
KP_SPGFALL_TEST_EXPORT QString DeckblattDatum(const QString& strWert);
