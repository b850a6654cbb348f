// The shape of generated feeder plans for the benchmarks: laterals of 3 to 12 nodes hung on random earlier
// nodes, so that the deepest node lies 13 (1,000 nodes) to 25 (100,000) branches below the root, and a
// lateral that starts three-phase turns two-wire (one phase and N) somewhere along its way. What each
// branch, node and consumer holds is the caller's.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A small deterministic generator, the same plan on every machine.
struct Zufall {
    uint64_t x = 0x9E3779B97F4A7C15ull;
    uint32_t next()
    {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<uint32_t>(x >> 11);
    }
    int32_t bis(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint32_t>(n)); } // 0..n-1
    double gleich(double a, double b) { return a + (b - a) * (next() % 1000000u) / 1e6; }
};

struct StrangKnoten {
    int32_t id;
    int32_t tiefe;
    int32_t phase;    // 0: three-phase, 1..3 the one phase of a two-wire lateral
    int32_t abgaenge; // outlets used
};

// Lays out nKnoten nodes below the node `wurzel`. neu(oben, phase, astAnfang) builds the branch from `oben`
// (counting the outlet it takes there) and its end node, drawing from z as it likes, and returns the new
// node with its depth oben.tiefe + 1 and phase. Answers the depth of the deepest node.
template <class F>
int32_t baueStrangBaum(int32_t nKnoten, int32_t wurzel, Zufall& z, F&& neu)
{
    const int32_t maxTiefe = 13 + static_cast<int32_t>(std::lround(6.0 * std::log10(nKnoten / 1000.0)));
    std::vector<StrangKnoten> knoten{{wurzel, 0, 0, 0}};
    knoten.reserve(static_cast<size_t>(nKnoten) + 1);
    int32_t tiefe = 0;
    int32_t gebaut = 0;
    while (gebaut < nKnoten) {
        // A lateral of 3 to 12 nodes from an earlier node that leaves room for it.
        const int32_t laenge = std::min(3 + z.bis(10), nKnoten - gebaut);
        size_t von = 0;
        for (int versuch = 0; versuch < 50; ++versuch) {
            von = static_cast<size_t>(z.bis(static_cast<int32_t>(knoten.size())));
            // Two-wire laterals branch off less often than three-phase ones.
            if (knoten[von].tiefe + laenge <= maxTiefe && (knoten[von].phase == 0 || z.bis(3) == 0))
                break;
            von = 0;
        }
        // Where it turns two-wire: a three-phase start keeps three phases for a random part of its way.
        int32_t phase = knoten[von].phase;
        const int32_t wende = phase != 0 ? 0 : (laenge + 2 * z.bis(laenge + 1)) / 3;
        const int32_t wendePhase = 1 + z.bis(3);
        size_t oben = von;
        for (int32_t i = 0; i < laenge; ++i) {
            if (i == wende && phase == 0 && i < laenge)
                phase = wendePhase;
            if (i < wende)
                phase = knoten[von].phase;
            knoten.push_back(neu(knoten[oben], phase, i == 0));
            oben = knoten.size() - 1;
            tiefe = std::max(tiefe, knoten[oben].tiefe);
            ++gebaut;
        }
    }
    return tiefe;
}
