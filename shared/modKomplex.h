// Complex arithmetic of the calculation: voltages, currents and impedances per conductor. The plain
// operations are inline: the load flow's sweeps use them per conductor and element.
#pragma once

#include <cmath>

struct udtKomplex {
    double Re = 0.0;
    double Im = 0.0;
};

inline udtKomplex KomplexZahl(double re, double im)
{
    return {re, im};
}
// Raises the overflow (6) of KomplexBetrag and KomplexDiv.
[[noreturn]] void KomplexUeberlauf();
// Overflow (6) when the squares of finite parts exceed the double range.
inline double KomplexBetrag(const udtKomplex& z)
{
    const double r = std::sqrt(z.Re * z.Re + z.Im * z.Im);
    if (!std::isfinite(r) && std::isfinite(z.Re) && std::isfinite(z.Im)) [[unlikely]]
        KomplexUeberlauf();
    return r;
}
inline udtKomplex KomplexMul(const udtKomplex& a, const udtKomplex& b)
{
    return {a.Re * b.Re - b.Im * a.Im, b.Re * a.Im + a.Re * b.Im};
}
// a / b; a zero divisor gives 0 + 0j without an error. Finite parts whose products or squares overflow (or
// underflow to a zero divisor) would give 0 or an infinity: the run time's overflow (6), raised to the
// caller as KomplexBetrag does.
inline udtKomplex KomplexDiv(const udtKomplex& a, const udtKomplex& b)
{
    if (b.Re == 0.0 && b.Im == 0.0)
        return {0.0, 0.0};
    const udtKomplex t = KomplexMul(a, {b.Re, -b.Im});
    const double d = std::pow(b.Im, 2.0) + std::pow(b.Re, 2.0);
    const udtKomplex q{t.Re / d, t.Im / d};
    if ((!std::isfinite(t.Re) || !std::isfinite(t.Im) || !std::isfinite(d) || d == 0.0 || !std::isfinite(q.Re) ||
         !std::isfinite(q.Im)) &&
        std::isfinite(a.Re) && std::isfinite(a.Im) && std::isfinite(b.Re) && std::isfinite(b.Im)) [[unlikely]]
        KomplexUeberlauf();
    return q;
}
inline udtKomplex KomplexAdd(const udtKomplex& a, const udtKomplex& b)
{
    return {a.Re + b.Re, a.Im + b.Im};
}
inline udtKomplex KomplexSub(const udtKomplex& a, const udtKomplex& b)
{
    return {a.Re - b.Re, a.Im - b.Im};
}
// Argument in (-PI, PI] with PI taken as 3.141592654.
double KomplexWinkel(const udtKomplex& z);
inline udtKomplex KomplexKonj(const udtKomplex& z)
{
    return {z.Re, -z.Im};
}
