// The element collection of a plan: elements keyed by their ID, walked in insertion order.
// IDs are running numbers, so the index from ID to element is a flat array; only IDs far beyond the number
// of elements (a plan of scattered IDs) go to a hash. Look-up, insertion and removal take constant time.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/INetzObjekt.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class KP_SPGFALL_KERN_EXPORT ObjektCollection {
public:
    // Number of elements.
    int32_t Count() const { return m_count; }
    // The element with that ID; an empty reference when there is none.
    NetzObjekt Item(int32_t lngID) const
    {
        const int32_t p = position(lngID);
        return p < 0 ? NetzObjekt() : m_items[static_cast<size_t>(p)].obj;
    }
    // The same without taking a share of the element: valid until the collection next changes.
    INetzObjekt* Zeiger(int32_t lngID) const
    {
        const int32_t p = position(lngID);
        return p < 0 ? nullptr : m_items[static_cast<size_t>(p)].obj.get();
    }
    bool Contains(int32_t lngID) const { return position(lngID) >= 0; }
    // The element at position 1..Count in insertion order; subscript error (9) outside.
    NetzObjekt ItemAt(int32_t lngPos) const;
    // Adds under the key lngID; error 457 when the key is present already (nothing is added).
    void Add(const NetzObjekt& o, int32_t lngID);
    // Removes the element with that key; error 5 when there is none.
    void Remove(int32_t lngID);
    void Clear();
    // Counts every change of the collection (Add, Remove, Clear), so that a value derived from its
    // elements can tell whether it is still current.
    uint64_t Stand() const { return m_stand; }

    // Walks the elements in insertion order. f returns false to stop.
    template <class F>
    void forEach(F&& f) const
    {
        for (const auto& e : m_items)
            if (e.obj && !f(e.obj))
                return;
    }
    // The places 0..Plaetze()-1 in insertion order, for a pass that asks for the elements ahead of the one
    // in hand: a place left by a removed element holds none (null, key -1). Valid until the collection
    // next changes.
    size_t Plaetze() const { return m_items.size(); }
    INetzObjekt* ZeigerAn(size_t platz) const { return m_items[platz].obj.get(); }
    int32_t SchluesselAn(size_t platz) const { return m_items[platz].obj ? m_items[platz].key : -1; }
    // A snapshot of the elements in insertion order (safe to keep while the collection changes).
    std::vector<NetzObjekt> Elemente() const;

private:
    // Index of the key in m_items, -1 when there is none.
    int32_t position(int32_t lngID) const
    {
        // A negative ID turns into a huge unsigned one and falls through to the hash.
        if (static_cast<uint32_t>(lngID) < m_nachID.size())
            return m_nachID[static_cast<uint32_t>(lngID)];
        if (m_weit.empty())
            return -1;
        const auto it = m_weit.find(lngID);
        return it == m_weit.end() ? -1 : it->second;
    }
    void setzePosition(int32_t lngID, int32_t lngPos);
    void verdichten() const;

    // Removed entries leave a hole until the next compaction, so that removal stays O(1).
    struct Eintrag {
        int32_t key;
        NetzObjekt obj;
    };
    mutable std::vector<Eintrag> m_items;
    // Position in m_items by ID for the IDs below its size (-1: none), the other IDs in the hash; an ID is
    // never in both.
    mutable std::vector<int32_t> m_nachID;
    mutable std::unordered_map<int32_t, int32_t> m_weit;
    int32_t m_count = 0;
    uint64_t m_stand = 0;
};
