// The six plan checks of a plan: their titles, the user's selection, and the outcome of the plan's last
// check run. The plan holds one (clsNetz::Pruefpunkte); the check dialog shows it and sets the selection,
// a check run marks what it performed and what passed.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"

#include <QString>
#include <array>
#include <cstddef>

namespace modZkCalc {

struct udtPruefpunkt {
    QString strBezeichnung;
    bool blnGewaehlt = false; // selected by the user
    bool blnOk = false;       // passed in the last run
    bool blnGeprueft = false; // performed in the last run
};
inline constexpr int nPruefpunkte = 6;

class KP_SPGFALL_KERN_EXPORT Pruefliste {
public:
    // Every check selected and titled, no outcome yet.
    Pruefliste() { InitPruefpunkte(); }
    // Selects all six checks and sets their titles; outcomes stay as they are.
    void InitPruefpunkte();

    udtPruefpunkt& operator[](size_t i) { return m_punkte[i]; }
    const udtPruefpunkt& operator[](size_t i) const { return m_punkte[i]; }
    auto begin() { return m_punkte.begin(); }
    auto end() { return m_punkte.end(); }
    auto begin() const { return m_punkte.begin(); }
    auto end() const { return m_punkte.end(); }

private:
    std::array<udtPruefpunkt, nPruefpunkte> m_punkte{};
};

} // namespace modZkCalc
