// What the benchmark programs share: messages are printed and counted instead of waiting for a person, and
// plan elements are inserted without AddObject's search for a free running number.
#pragma once

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unordered_map>

namespace bench {

// Messages shown so far; a benchmark whose plan or database is sound shows none.
inline int meldungen = 0;

inline void meldungenZaehlen()
{
    kp::setMsgBoxAnswerer([](const kp::MsgBoxCall& c) {
        ++meldungen;
        fprintf(stderr, "Meldung: %s\n", c.prompt.toStdString().c_str());
        return kp::mb::OK;
    });
}

// A new element of class cls with the running number no, added to the plan's collection.
inline int32_t neuesElement(clsNetz& netz, int16_t cls, int32_t no)
{
    NetzObjekt o = netz.CreateObject(cls);
    o->setNO(no);
    netz.colObjects.Add(o, o->ID());
    return o->ID();
}

// The next free outlet of a node, added when all are taken: one counter per node of the plan being built.
struct Abgaenge {
    clsNetz& netz;
    std::unordered_map<int32_t, int32_t> belegt;
    int32_t operator()(int32_t knoten)
    {
        INetzObjekt& o = *netz.GetObjectByID(knoten);
        int32_t& n = belegt[knoten];
        if (n >= o.AnzahlAbgaenge())
            o.AddAbgang();
        return ++n;
    }
};

// A new 400 V plan, the program-wide open one, with every check selected.
inline std::shared_ptr<clsNetz> neuerPlan(bool blnGewerbe)
{
    auto netz = std::make_shared<clsNetz>();
    oNetzGlobal = netz;
    netz->Create();
    netz->setUb(400.0);
    netz->setGewerbebau(blnGewerbe);
    return netz;
}

// A counter giving the time per one of n things of each iteration.
inline benchmark::Counter proStueck(double n)
{
    return benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace bench
