// Identity of automation objects that cross a component boundary.
//
// Every object a deliverable hands out derives from kp::IObject and answers QueryInterface with the
// interface identifiers it implements. A component's Init receives plain IObject references and tests
// them with kp::query<I>() before it keeps them, so that a wrong object is refused with a message instead
// of being used. Objects are shared: whoever keeps a reference holds a std::shared_ptr.
#pragma once

#include "interfaces/InterfaceExport.h"

#include <memory>
#include <string_view>

namespace kp {

class KP_INTERFACE IObject {
public:
    static constexpr std::string_view IID = "{6F1C2B4E-0000-4000-8000-4B5000000000}";
    virtual ~IObject() = default;
    // The object itself, cast to the interface named by iid; nullptr when it does not implement it.
    virtual void* QueryInterface(std::string_view iid) = 0;
};

// The interface I of o (each interface class declares `static constexpr std::string_view IID`).
template <class I>
I* query(IObject* o)
{
    return o ? static_cast<I*>(o->QueryInterface(I::IID)) : nullptr;
}

template <class I>
std::shared_ptr<I> query(const std::shared_ptr<IObject>& o)
{
    I* p = query<I>(o.get());
    return p ? std::shared_ptr<I>(o, p) : nullptr;
}

template <class I>
bool implements(IObject* o)
{
    return query<I>(o) != nullptr;
}

} // namespace kp

// Helper for QueryInterface implementations: answers for each listed interface the object cast to it.
#define KP_QUERY_INTERFACE_BEGIN(iid)                                                                     \
    if (iid == kp::IObject::IID)                                                                           \
        return static_cast<kp::IObject*>(this);
#define KP_QUERY_INTERFACE_ENTRY(iid, I)                                                                   \
    if (iid == I::IID)                                                                                     \
        return static_cast<I*>(this);

