// Free procedures of the network model: the connection rules, the status texts of the plan checks and
// the text formats of the calculation results (voltages, currents, powers, disconnection time, tripping
// current) shown in plan labels, tool tips and result lists.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "shared/modKomplex.h"

#include <QString>
#include <cstdint>

class ObjektCollection;

// Voltage and current of conductor i (0 N, 1..3 L1..L3) of an element as one complex number.
KP_SPGFALL_KERN_EXPORT udtKomplex SpannungVon(INetzObjekt& o, int16_t i);
KP_SPGFALL_KERN_EXPORT udtKomplex StromVon(INetzObjekt& o, int16_t i);

// --- connection rules (feeding ClassID, fed ClassID), both 0..11
KP_SPGFALL_KERN_TEST_EXPORT void InitVerbindungsmatrix();
// True when an element of class intClassVon may feed one of class intClassNach; otherwise shows
// "Invalid Connection!" and returns false. A ClassID outside 0..11 is a subscript error (9).
KP_SPGFALL_KERN_TEST_EXPORT bool PruefeVerbindung(int16_t intClassVon, int16_t intClassNach);
// The same rule without the message; false also for a ClassID outside 0..11.
KP_SPGFALL_KERN_EXPORT bool VerbindungErlaubt(int16_t intClassVon, int16_t intClassNach);

// --- status texts, by the codes of fehlerstatus (SpgFall/elemente/Fehlerstatus.h)
KP_SPGFALL_KERN_EXPORT QString FehlerstatusText(int16_t intStatus);
// As FehlerstatusText, but AbschaltungUndSpannung (10) on two lines.
KP_SPGFALL_KERN_TEST_EXPORT QString FehlerstatusTextZweizeilig(int16_t intStatus);

// --- result formats of a node or consumer
KP_SPGFALL_KERN_EXPORT QString SpannungText(INetzObjekt& oObjekt);
KP_SPGFALL_KERN_EXPORT QString StromText(INetzObjekt& oObjekt);
KP_SPGFALL_KERN_EXPORT QString LeistungPText(INetzObjekt& oObjekt);
KP_SPGFALL_KERN_EXPORT QString LeistungQText(INetzObjekt& oObjekt);
// Disconnection time in s.
KP_SPGFALL_KERN_EXPORT QString ZeitText(double dblZeit);
// Current in A.
KP_SPGFALL_KERN_EXPORT QString StromAText(double dblStrom);

// --- helpers
void LeereCollection(ObjektCollection& col);
// The zero test of the consumer current models: |value| < 1e-20.
KP_SPGFALL_KERN_TEST_EXPORT bool IstNull(double dblWert);
