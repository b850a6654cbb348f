// Complex arithmetic, written out so that every figure matches the established formulas bit for bit
// (the angle uses the ten-digit value of pi on purpose: stored results and labels rely on it).
#include "shared/modKomplex.h"

#include "platform/core/RuntimeError.h"

#include <cmath>

// Squares or quotients of finite parts overflow: the run time's overflow (6), raised to the caller.
void KomplexUeberlauf()
{
    kp::raise(kp::err::Overflow, QStringLiteral("modKomplex"));
}

double KomplexWinkel(const udtKomplex& z)
{
    constexpr double PI = 3.141592654;
    constexpr double PI2 = 6.283185308;
    if (KomplexBetrag(z) == 0.0)
        return 0.0;
    double w;
    if (z.Re != 0.0)
        w = std::atan(z.Im / z.Re);
    else
        w = z.Im > 0.0 ? PI / 2.0 : -PI / 2.0;
    if (z.Re < 0.0)
        w += PI;
    if (w > PI)
        w -= PI2;
    return w;
}
