// Small plans for the page tree: the new plan (supply 1, node 2) and branches with end nodes and consumers.
#pragma once

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FreierAbgang.h"

#include <gtest/gtest.h>
#include <memory>

struct Plan {
    std::shared_ptr<clsNetz> netz = std::make_shared<clsNetz>();

    Plan() { EXPECT_TRUE(netz->Create()); }

    NetzObjekt obj(int32_t id) const { return netz->GetObjectByID(id); }
    int32_t freierAbgang(int32_t knoten) const { return kptest::freierAbgang(*netz, knoten); }
    struct Zweig {
        int32_t zweig = -1;
        int32_t ende = -1;
    };
    // A branch from `von` with one cable and an end node named `endName`.
    Zweig zweig(int32_t von, const QString& endName)
    {
        Zweig z;
        const int32_t a = freierAbgang(von);
        z.zweig = netz->AddObject(klasse::Zweig);
        obj(z.zweig)->Set_ZweigObjects({netz->AddObject(klasse::Leitung)});
        EXPECT_TRUE(netz->Connect(von, z.zweig, a));
        z.ende = netz->AddObject(klasse::Verteilung, endName);
        EXPECT_TRUE(netz->Connect(z.zweig, z.ende, 1));
        obj(z.ende)->AddAbgang();
        return z;
    }
    int32_t verbraucher(int32_t knoten, const QString& name)
    {
        const int32_t a = freierAbgang(knoten);
        const int32_t id = netz->AddObject(klasse::Verbraucher, name);
        EXPECT_TRUE(netz->Connect(knoten, id, a));
        return id;
    }
};
