// The calculation arrays: the plan as flat records of nodes, branches and consumers with index links,
// built by the network model's tree walk for every run and worked on by the calculation engine.
// Conductor index in every per-conductor array: 0 = N/PEN, 1..3 = L1..L3.
#pragma once

#include "SpgFall/elemente/INetzObjekt.h"
#include "SpgFall/elemente/VerbraucherModell.h"
#include "SpgFall/netz/IndexListe.h"
#include "shared/modKomplex.h"

#include <array>
#include <cstdint>
#include <vector>

class clsVerbraucher;

using KomplexLeiter = std::array<udtKomplex, 4>;
using LeiterVorhanden = std::array<bool, 4>;

struct udtKnoten {
    int32_t lngZweigIN = 0;             // index in aZweige of the feeding branch, -1 for the node on the supply
    int32_t nVerbraucher = 0;           // consumers on the node's outlets
    int32_t nZweige = 0;                // branches on the node's outlets
    IndexListe alngZweige;              // indexes in aZweige, in outlet order
    IndexListe alngVerbraucher;         // indexes in aVerbraucher, in outlet order
    KomplexLeiter U{};                  // node voltage
    KomplexLeiter IL{};                 // sum of the node's consumer currents
    LeiterVorhanden Leiter{};           // conductor available at the node (1..3, written by the engine)
    NetzObjekt oVerteilung;
    // What the conductor check reads of the element, as the build found it (blnGelesen), so that the check
    // need not reach the element again unless its status changes.
    bool blnGelesen = false;
    int16_t intStatus = 0;
    int32_t lngEingang = -1; // ID of the element feeding the node
};

struct udtZweig {
    int32_t lngKnotenVon = 0;  // index of the feeding node
    int32_t lngKnotenNach = 0; // index of the end node; stays 0 when the branch ends in nothing
    KomplexLeiter dU{};        // voltage drop Z x I
    KomplexLeiter I{};         // branch current
    KomplexLeiter Z{};         // R + jX of the first cable, the same for all four conductors
    LeiterVorhanden Leiter{};  // [0] always, [1..3] L1..L3 of the feeding outlet
    NetzObjekt oZweig;
    // What the conductor check reads of the element and its devices, as the build found it (blnGelesen):
    // ID, status, the assignment of terminal 1, and the range of its devices in the plan's device records.
    bool blnGelesen = false;
    int32_t lngID = 0;
    int16_t intStatus = 0;
    int16_t intPEN = 0;
    LeiterFlags Verschaltung{};
    int32_t lngGlied = 0;
    int32_t nGlieder = 0;
};

// A device of a branch as the build found it, for the conductor check.
struct udtGlied {
    int32_t lngID = 0;
    int16_t intStatus = 0;
};

struct udtVerbraucher {
    int32_t lngKnoten = 0; // index of the node the consumer hangs on
    double dblP = 0.0;     // rated active power at build time, W
    double dblQ = 0.0;     // rated reactive power at build time, var
    KomplexLeiter I{};     // consumer current
    LeiterVorhanden Leiter{};
    NetzObjekt oVerbraucher;
    // What the conductor check reads of the element, as the build found it (blnGelesen).
    bool blnGelesen = false;
    int16_t intStatus = 0;
    int16_t intPEN = 0;
    LeiterFlags Verschaltung{};
    // The current model the build took from the element (blnModellGelesen), and the element it stands for.
    bool blnModellGelesen = false;
    bool blnModell = false;
    VerbraucherModell modell;
    clsVerbraucher* pElement = nullptr;
};
