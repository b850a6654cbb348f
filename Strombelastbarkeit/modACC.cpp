// Failure-free conversions of the calculator window.
#include "Strombelastbarkeit/modACC.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"

int32_t SicherCLng(const QString& text)
{
    try {
        return kp::CLng(kp::CDblProgrammtext(text));
    } catch (const kp::RuntimeError&) {
        return 0;
    }
}
