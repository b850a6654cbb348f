// Small helpers the painter and the print walk share: pixel rounding and the text of a failure that a
// drawing shows in a message box.
#pragma once

#include "platform/core/RuntimeError.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <exception>

namespace zeichenhilfen {

// Whole pixels, halves to the even number.
inline int32_t runde(double v)
{
    return static_cast<int32_t>(std::nearbyint(v));
}

// The description of a run-time error, else the exception's own text.
inline QString fehlerText(const std::exception& e)
{
    if (const auto* re = dynamic_cast<const kp::RuntimeError*>(&e))
        return re->Description;
    return QString::fromLocal8Bit(e.what());
}

} // namespace zeichenhilfen
