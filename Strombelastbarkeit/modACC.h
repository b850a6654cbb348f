// Text-to-number conversions of the calculator that never fail: a text that is no number gives 0.
#pragma once

#include "Strombelastbarkeit/StrombelastbarkeitExport.h"
#include "platform/core/VbNum.h"

#include <QString>
#include <cstdint>

// A list or label text of the window as a 32-bit whole number (locale's form, halves to the even
// neighbour); 0 when it is no number or out of range.
KP_STRBEL_TEST_EXPORT int32_t SicherCLng(const QString& text);
using kp::SicherCDbl;
