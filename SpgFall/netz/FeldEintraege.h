// Taking up the records of the last build again, shared by the two ways of building them (the tree walk
// and the build from the elements read in memory order): a record is cleared field by field, keeping only
// the capacity of its index lists and its element reference, which the builder sets when it names another.
#pragma once

#include "SpgFall/netz/BerechnungsFelder.h"

#include <utility>
#include <vector>

namespace feldeintraege {

inline NetzObjekt& element(udtKnoten& r) { return r.oVerteilung; }
inline NetzObjekt& element(udtZweig& r) { return r.oZweig; }
inline NetzObjekt& element(udtVerbraucher& r) { return r.oVerbraucher; }

inline void leeren(udtKnoten& r)
{
    IndexListe z = std::move(r.alngZweige), v = std::move(r.alngVerbraucher);
    z.clear();
    v.clear();
    NetzObjekt o = std::move(r.oVerteilung);
    r = udtKnoten{};
    r.alngZweige = std::move(z);
    r.alngVerbraucher = std::move(v);
    r.oVerteilung = std::move(o);
}

template <class T>
void leeren(T& r)
{
    NetzObjekt o = std::move(element(r));
    r = T{};
    element(r) = std::move(o);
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
