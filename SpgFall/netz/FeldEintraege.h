// Taking up the records of the last build again, shared by the two ways of building them (the tree walk
// and the build from the elements read in memory order): a record is cleared by its field list, keeping
// only the capacity of its index lists and its element reference, which the builder sets when it names
// another.
#pragma once

#include "SpgFall/netz/BerechnungsFelder.h"

#include <type_traits>
#include <vector>

namespace feldeintraege {

// The element the record stands for: the field of kind Element in its list.
template <class T>
NetzObjekt& element(T& r)
{
    NetzObjekt* p = nullptr;
    jedesFeld<T>([&](const auto& feld) {
        if constexpr (std::decay_t<decltype(feld)>::art == Art::Element)
            p = &(r.*feld.p);
    });
    return *p;
}

template <class T>
void leeren(T& r)
{
    static const T leer{};
    jedesFeld<T>([&](const auto& feld) {
        using Feld = std::decay_t<decltype(feld)>;
        auto& x = r.*feld.p;
        if constexpr (Feld::art == Art::Element) {
            // kept
        } else if constexpr (std::is_same_v<std::decay_t<decltype(x)>, IndexListe>) {
            x.clear();
        } else {
            x = leer.*feld.p;
        }
    });
}

// The record at index n, cleared; the array grows by one new record when n is at its end.
template <class T>
T& neuerEintrag(std::vector<T>& a, int32_t n)
{
    if (a.size() <= static_cast<size_t>(n)) {
        a.resize(static_cast<size_t>(n) + 1);
        return a[static_cast<size_t>(n)];
    }
    T& r = a[static_cast<size_t>(n)];
    leeren(r);
    return r;
}

} // namespace feldeintraege
