// The calculation arrays: the plan as flat records of nodes, branches and consumers with index links,
// built by the network model's tree walk for every run and worked on by the calculation engine, and the
// one list of each record's fields that the builds and their tests go by.
// Conductor index in every per-conductor array: 0 = N/PEN, 1..3 = L1..L3.
#pragma once

#include "SpgFall/elemente/INetzObjekt.h"
#include "SpgFall/elemente/VerbraucherModell.h"
#include "SpgFall/netz/IndexListe.h"
#include "shared/modKomplex.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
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

// --- The one list of every record's fields, in declaration order, with what each field is to a build.
// Clearing a record taken up again, both builds and their comparison in the tests go by it. The count of
// each list is checked against the record: a field added to a record and not to its list does not compile.
namespace feldeintraege {

enum class Art {
    Verweis,  // an index link or count the build sets as it places the record in the tree
    Element,  // the element the record stands for: a record taken up again keeps its share of it
    Wert,     // what the build takes of the element (or of the outlet feeding it)
    Ergebnis, // what the engine writes; a build leaves it as a new record has it
};

template <auto P, Art A>
struct Feld {
    static constexpr auto p = P;
    static constexpr Art art = A;
    const char* name;
};

template <class T>
struct Felder;

template <>
struct Felder<udtKnoten> {
    using T = udtKnoten;
    static constexpr std::tuple liste{
        Feld<&T::lngZweigIN, Art::Verweis>{"lngZweigIN"},
        Feld<&T::nVerbraucher, Art::Verweis>{"nVerbraucher"},
        Feld<&T::nZweige, Art::Verweis>{"nZweige"},
        Feld<&T::alngZweige, Art::Verweis>{"alngZweige"},
        Feld<&T::alngVerbraucher, Art::Verweis>{"alngVerbraucher"},
        Feld<&T::U, Art::Ergebnis>{"U"},
        Feld<&T::IL, Art::Ergebnis>{"IL"},
        Feld<&T::Leiter, Art::Ergebnis>{"Leiter"},
        Feld<&T::oVerteilung, Art::Element>{"oVerteilung"},
        Feld<&T::blnGelesen, Art::Wert>{"blnGelesen"},
        Feld<&T::intStatus, Art::Wert>{"intStatus"},
        Feld<&T::lngEingang, Art::Wert>{"lngEingang"},
    };
};

template <>
struct Felder<udtZweig> {
    using T = udtZweig;
    static constexpr std::tuple liste{
        Feld<&T::lngKnotenVon, Art::Verweis>{"lngKnotenVon"},
        Feld<&T::lngKnotenNach, Art::Verweis>{"lngKnotenNach"},
        Feld<&T::dU, Art::Ergebnis>{"dU"},
        Feld<&T::I, Art::Ergebnis>{"I"},
        Feld<&T::Z, Art::Wert>{"Z"},
        Feld<&T::Leiter, Art::Wert>{"Leiter"},
        Feld<&T::oZweig, Art::Element>{"oZweig"},
        Feld<&T::blnGelesen, Art::Wert>{"blnGelesen"},
        Feld<&T::lngID, Art::Wert>{"lngID"},
        Feld<&T::intStatus, Art::Wert>{"intStatus"},
        Feld<&T::intPEN, Art::Wert>{"intPEN"},
        Feld<&T::Verschaltung, Art::Wert>{"Verschaltung"},
        Feld<&T::lngGlied, Art::Verweis>{"lngGlied"},
        Feld<&T::nGlieder, Art::Verweis>{"nGlieder"},
    };
};

template <>
struct Felder<udtGlied> {
    using T = udtGlied;
    static constexpr std::tuple liste{
        Feld<&T::lngID, Art::Wert>{"lngID"},
        Feld<&T::intStatus, Art::Wert>{"intStatus"},
    };
};

template <>
struct Felder<udtVerbraucher> {
    using T = udtVerbraucher;
    static constexpr std::tuple liste{
        Feld<&T::lngKnoten, Art::Verweis>{"lngKnoten"},
        Feld<&T::dblP, Art::Wert>{"dblP"},
        Feld<&T::dblQ, Art::Wert>{"dblQ"},
        Feld<&T::I, Art::Ergebnis>{"I"},
        Feld<&T::Leiter, Art::Wert>{"Leiter"},
        Feld<&T::oVerbraucher, Art::Element>{"oVerbraucher"},
        Feld<&T::blnGelesen, Art::Wert>{"blnGelesen"},
        Feld<&T::intStatus, Art::Wert>{"intStatus"},
        Feld<&T::intPEN, Art::Wert>{"intPEN"},
        Feld<&T::Verschaltung, Art::Wert>{"Verschaltung"},
        Feld<&T::blnModellGelesen, Art::Wert>{"blnModellGelesen"},
        Feld<&T::blnModell, Art::Wert>{"blnModell"},
        Feld<&T::modell, Art::Wert>{"modell"},
        Feld<&T::pElement, Art::Wert>{"pElement"},
    };
};

// f(feld) for every field of a T record in declaration order; feld.p is the member, feld.art its kind.
template <class T, class F>
constexpr void jedesFeld(F&& f)
{
    std::apply([&](const auto&... feld) { (f(feld), ...); }, Felder<T>::liste);
}

namespace intern {
// Stands for a value of any type in a brace list: counts how many fields an aggregate initialises.
struct Beliebig {
    template <class U>
    operator U() const;
};
template <class T, class... A>
constexpr size_t anzahlFelder()
{
    if constexpr (requires { T{A{}..., Beliebig{}}; })
        return anzahlFelder<T, A..., Beliebig>();
    else
        return sizeof...(A);
}
template <class T>
constexpr bool vollstaendig()
{
    return std::tuple_size_v<decltype(Felder<T>::liste)> == anzahlFelder<T>();
}
} // namespace intern

static_assert(intern::vollstaendig<udtKnoten>(), "udtKnoten: every field in the list");
static_assert(intern::vollstaendig<udtZweig>(), "udtZweig: every field in the list");
static_assert(intern::vollstaendig<udtGlied>(), "udtGlied: every field in the list");
static_assert(intern::vollstaendig<udtVerbraucher>(), "udtVerbraucher: every field in the list");

} // namespace feldeintraege
