// What the benchmark programs share: messages are printed and counted instead of waiting for a person, and
// plan elements are inserted without AddObject's search for a free running number.
#pragma once

#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"

#include <cstdio>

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

} // namespace bench
