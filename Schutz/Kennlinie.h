// Time-current curves of protective devices as numbers: support points, the two log-log cubic splines
// over the chord length of each curve, the root search, and trip time at a current / trip current at a
// time on one prepared curve. Works on memory only; failures are reported to the component's error
// reporter (modSchutzGlobal.h) under the module name "clsKPSchutzkennlinie".
#pragma once

#include "Schutz/QuenraSchutzExport.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace schutz {

// One support point as loaded: current in A, time in s.
struct udtStuetzpunkt {
    double dblI = 0;
    double dblT = 0;
};

// One prepared curve; all arrays run 0..n for the n + 1 support points. On interval i a spline is
// y(i) + b(i)u + c(i)u^2 + d(i)u^3 with u = s - adblS(i); I spline over adblLogI, T spline over adblLogT.
struct udtKennlinie {
    std::vector<double> adblS;
    std::vector<double> adblLogI;
    std::vector<double> adblLogT;
    std::vector<double> adblBI, adblCI, adblDI;
    std::vector<double> adblBT, adblCT, adblDT;
    // Set by SplinesBerechnen: +1 where the logarithms never fall along the points, -1 where they never
    // rise, 0 otherwise. Only a monotone axis lets the interval search bisect; 0 keeps the linear search.
    int8_t intRichtungI = 0;
    int8_t intRichtungT = 0;
};

// Decimal logarithm, snapped to the integer when within 1e-8 of it (1000 gives exactly 3).
// x <= 0 raises run-time error 5, as the logarithm of the run time does.
double Log10Gerundet(double x);

// Natural cubic spline through (T(i), y(i)), i = 0..n. n = 0 takes n from T and writes it back.
// Writes bs, cs, dS at 0..n-1 (the caller sizes them). Needs n >= 3; fewer points, equal knots or a
// zero pivot are reported and answer false, leaving the coefficient arrays as they were.
KP_SCHUTZ_TEST_EXPORT bool SplineInterpolation(const std::vector<double>& T, const std::vector<double>& y,
                                               std::vector<double>& bs, std::vector<double>& cs,
                                               std::vector<double>& dS, int16_t& n);

// Thomas algorithm for a(k)x(k-1) + d(k)x(k) + c(k)x(k+1) = r(k), k = 0..m (m = 0: from d, written
// back). False without a report when a pivot is exactly zero; x is then untouched.
bool TridiagonalMatrix(const std::vector<double>& r, const std::vector<double>& a, const std::vector<double>& c,
                       const std::vector<double>& d, std::vector<double>& x, int16_t& m);

// Both splines of a curve whose adblS, adblLogI and adblLogT are filled; the six coefficient arrays are
// made anew, the axes' directions set. False when a spline could not be built (reported by SplineInterpolation).
KP_SCHUTZ_TEST_EXPORT bool SplinesBerechnen(udtKennlinie& K);

// Chord-length parameters and logarithms of the points (ordered by current, then falling time) into a
// fresh curve. Raises on a non-positive current or time.
KP_SCHUTZ_TEST_EXPORT udtKennlinie KennlinieAusPunkten(const std::vector<udtStuetzpunkt>& punkte);

// Pegasus regula falsi: the x in [0, x_max] with a + bx + cx^2 + dx^3 = y.
// False (x = 0, reported with error number 0) for x_max = 0 or no sign change at the ends; false with x
// the better end when the search does not close within kPegasusMaxIterationen steps (reported).
// An arithmetic fault is reported, leaves x as it came in and answers true.
inline constexpr int kPegasusMaxIterationen = 200;
KP_SCHUTZ_TEST_EXPORT bool PegasusMethode(double a, double b, double c, double d, double y, double x_max, double& x);

// Time in s on curve K at current dblI (Get_t), current in A on K at time dblT (Get_Ip).
// True with the value in `ergebnis`; false when the evaluation failed (reported to the error reporter,
// except a failed root search, which PegasusMethode reports itself). `ergebnis` is then -1.
// Inputs beyond the curve's ends answer the end point's value.
KP_SCHUTZ_TEST_EXPORT bool Get_t(const udtKennlinie& K, double dblI, double& ergebnis);
KP_SCHUTZ_TEST_EXPORT bool Get_Ip(const udtKennlinie& K, double dblT, double& ergebnis);

// Samples the curve for drawing: 20 currents per interval, linear in current, plus the last point;
// x in A, y in s (the time lookup of Get_t; -1 where it failed).
KP_SCHUTZ_TEST_EXPORT void CreatePktArray(std::vector<double>& x, std::vector<double>& y, const udtKennlinie& K,
                                          const std::vector<udtStuetzpunkt>& punkte);

} // namespace schutz
