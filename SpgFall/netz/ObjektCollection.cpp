// Keyed element collection with insertion order.
#include "SpgFall/netz/ObjektCollection.h"

#include <algorithm>

namespace {
constexpr long errKeyExists = 457;
}

NetzObjekt ObjektCollection::ItemAt(int32_t lngPos) const
{
    if (lngPos < 1 || lngPos > m_count)
        kp::raise(kp::err::Subscript, QStringLiteral("colObjects"));
    verdichten();
    return m_items[static_cast<size_t>(lngPos - 1)].obj;
}

void ObjektCollection::setzePosition(int32_t lngID, int32_t lngPos)
{
    if (static_cast<uint32_t>(lngID) < m_nachID.size()) {
        m_nachID[static_cast<uint32_t>(lngID)] = lngPos;
        return;
    }
    // The flat index grows in steps while the IDs stay within a few times the element count, so that its
    // size stays bounded by the plan's size whatever IDs a stored plan brings.
    const int64_t grenze = 4 * (static_cast<int64_t>(m_count) + 1) + 1024;
    if (lngID >= 0 && lngID < grenze) {
        const size_t neu = static_cast<size_t>(
            std::max<int64_t>(lngID + 1, std::min<int64_t>(2 * static_cast<int64_t>(m_nachID.size()), grenze)));
        m_nachID.resize(neu, -1);
        // IDs of the hash that the flat index covers now move there.
        for (auto it = m_weit.begin(); it != m_weit.end();) {
            if (it->first >= 0 && static_cast<size_t>(it->first) < neu) {
                m_nachID[static_cast<size_t>(it->first)] = it->second;
                it = m_weit.erase(it);
            } else {
                ++it;
            }
        }
        m_nachID[static_cast<size_t>(lngID)] = lngPos;
        return;
    }
    m_weit[lngID] = lngPos;
}

void ObjektCollection::Add(const NetzObjekt& o, int32_t lngID)
{
    if (!o)
        kp::raise(kp::err::NoObject, QStringLiteral("colObjects"));
    if (Contains(lngID))
        kp::raise(errKeyExists, QStringLiteral("colObjects"),
                  QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet"));
    if (m_items.size() >= static_cast<size_t>(INT32_MAX))
        kp::raise(kp::err::OutOfMemory, QStringLiteral("colObjects"));
    m_items.push_back({lngID, o});
    setzePosition(lngID, static_cast<int32_t>(m_items.size() - 1));
    ++m_count;
    ++m_stand;
}

void ObjektCollection::Remove(int32_t lngID)
{
    const int32_t p = position(lngID);
    if (p < 0)
        kp::raise(kp::err::InvalidCall, QStringLiteral("colObjects"));
    m_items[static_cast<size_t>(p)].obj = NetzObjekt();
    if (static_cast<uint32_t>(lngID) < m_nachID.size())
        m_nachID[static_cast<uint32_t>(lngID)] = -1;
    else
        m_weit.erase(lngID);
    --m_count;
    ++m_stand;
    // Compact once the holes outnumber the elements, so walks do not slow down after many deletions.
    if (m_items.size() > 64 && static_cast<size_t>(m_count) * 2 < m_items.size())
        verdichten();
}

void ObjektCollection::Clear()
{
    m_items.clear();
    m_nachID.clear();
    m_weit.clear();
    m_count = 0;
    ++m_stand;
}

std::vector<NetzObjekt> ObjektCollection::Elemente() const
{
    std::vector<NetzObjekt> v;
    v.reserve(static_cast<size_t>(m_count));
    forEach([&](const NetzObjekt& o) {
        v.push_back(o);
        return true;
    });
    return v;
}

void ObjektCollection::verdichten() const
{
    if (m_items.size() == static_cast<size_t>(m_count))
        return;
    std::vector<Eintrag> items;
    items.reserve(static_cast<size_t>(m_count));
    for (auto& e : m_items) {
        if (e.obj) {
            const int32_t p = static_cast<int32_t>(items.size());
            if (static_cast<uint32_t>(e.key) < m_nachID.size())
                m_nachID[static_cast<uint32_t>(e.key)] = p;
            else
                m_weit[e.key] = p;
            items.push_back(std::move(e));
        }
    }
    m_items.swap(items);
}
