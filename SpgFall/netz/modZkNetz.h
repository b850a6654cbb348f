// Free procedures of the network model: the connection rules, the status texts of the plan checks and
// the text formats of the calculation results (voltages, currents, powers, disconnection time, tripping
// current) shown in plan labels, tool tips and result lists.
#pragma once

#include "SpgFall/elemente/INetzObjekt.h"
#include "shared/modKomplex.h"

#include <QString>
#include <cstdint>

class ObjektCollection;

// Voltage and current of conductor i (0 N, 1..3 L1..L3) of an element as one complex number.
udtKomplex SpannungVon(INetzObjekt& o, int16_t i);
udtKomplex StromVon(INetzObjekt& o, int16_t i);

// --- connection rules (feeding ClassID, fed ClassID), both 0..11
void InitVerbindungsmatrix();
// True when an element of class intClassVon may feed one of class intClassNach; otherwise shows
// "Invalid Connection!" and returns false. A ClassID outside 0..11 is a subscript error (9).
bool PruefeVerbindung(int16_t intClassVon, int16_t intClassNach);
// The same rule without the message; false also for a ClassID outside 0..11.
bool VerbindungErlaubt(int16_t intClassVon, int16_t intClassNach);

// --- status texts
QString FehlerstatusText(int16_t intStatus);
// As FehlerstatusText, but code 10 on two lines.
QString FehlerstatusTextZweizeilig(int16_t intStatus);

// --- result formats of a node or consumer
QString SpannungText(INetzObjekt& oObjekt);
QString StromText(INetzObjekt& oObjekt);
QString LeistungPText(INetzObjekt& oObjekt);
QString LeistungQText(INetzObjekt& oObjekt);
// Disconnection time in s.
QString ZeitText(double dblZeit);
// Current in A.
QString StromAText(double dblStrom);

// --- helpers
void LeereCollection(ObjektCollection& col);
// The zero test of the consumer current models: |value| < 1e-20.
bool IstNull(double dblWert);
