// The first free outlet of a node for the test plans, a new one when all are taken.
#pragma once

#include "SpgFall/netz/clsNetz.h"

#include <vector>

namespace kptest {

inline int32_t freierAbgang(clsNetz& netz, int32_t knoten)
{
    std::vector<int32_t> out, flags;
    NetzObjekt k = netz.GetObjectByID(knoten);
    k->Get_ConnectionsOUT(out, flags);
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] < 1)
            return static_cast<int32_t>(i) + 1;
    return k->AddAbgang();
}

} // namespace kptest
