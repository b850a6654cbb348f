// What the error trap, the command guard and the last barrier report to. The error component implements
// it (its interface derives from this one), so the run time knows no component interface.
#pragma once

#include "platform/core/RuntimeError.h"

#include <QString>

namespace kp {

class Fehlermelder {
public:
    virtual ~Fehlermelder() = default;

    // Shows the error to the user and returns the continuation: 0 retry, 1 continue with the next
    // statement, 2 leave without error handling, 3 quit (ExitProgram already raised), other: leave.
    // The caller's current error is passed explicitly.
    virtual short OnError(const RuntimeError& err, QString& AktModul, QString& AktProc, short ContBits = 255) = 0;
};

} // namespace kp
