// Texts of list rows shared by the list window and the parts list.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>

class clsZaehler;

// Meter type text: 0 "EVU-Zähler" (blnEVU true), 1 "Zwischenzähler", any other "undefiniert".
KP_SPGFALL_TEST_EXPORT void ZaehlerTypText(const clsZaehler& oZaehler, QString& strText, bool& blnEVU);
