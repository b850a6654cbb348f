// The calculator's selection state: one set for the whole library, shared by the calculator window, its
// table builders and the information and variation windows. The calculator's Init sets it afresh on
// every opening.
#pragma once

#include "Strombelastbarkeit/StrombelastbarkeitExport.h"

#include <QString>
#include <cstdint>

struct StrBelAuswahl {
    QString strRefVAID;               // reference installation method ("[keine]" or empty: none)
    int32_t lngBetriebsartID = 0;     // 0 "[keine]", 2 "Wechselstrom", 3 "Drehstrom"
    QString strIsoMaterial;           // texts of the cable type
    QString strLeitungsart;
    QString strLeitermaterial;
    int32_t lngIsoMaterialID = -1;    // ids of the cable type (-1: type not found)
    int32_t lngLeitungsartID = -1;
    int32_t lngLeitermaterialID = -1;
    int32_t lngBetriebsartKabel = -1; // mode the cable type prescribes (-1: none)
    int32_t lngAnordnungID = 0;
    int32_t lngAnzStromkreise = 1;    // at least 1
    int16_t intTempUmg = -1;          // ambient temperature in °C, -1 when none
};

// The one state of the library.
KP_STRBEL_TEST_EXPORT StrBelAuswahl& Auswahl();
