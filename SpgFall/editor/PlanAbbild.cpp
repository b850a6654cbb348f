// Copy of a plan's model for the editor's undo of a failed command (see PlanAbbild.h).
#include "SpgFall/editor/PlanAbbild.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/clsNetz.h"

#include <vector>

std::shared_ptr<clsNetz> KopiereNetz(clsNetz& q)
{
    auto n = std::make_shared<clsNetz>();
    n->setUn(q.Un());
    n->setUb(q.Ub());
    n->setU_zul(q.U_zul());
    QString strSystem;
    double dblSkQ = 0, dblUr = 0, dblSr = 0, dblUk = 0, dblPk = 0, dblRA = 0;
    q.Get_Kurzschluss(strSystem, dblSkQ, dblUr, dblSr, dblUk, dblPk, dblRA);
    n->Set_Kurzschluss(strSystem, dblSkQ, dblUr, dblSr, dblUk, dblPk, dblRA);
    n->setGewerbebau(q.Gewerbebau());
    n->Pruefpunkte() = q.Pruefpunkte();

    const std::vector<NetzObjekt> elemente = q.colObjects.Elemente();
    // the elements with their IDs, names, running numbers, every value they store and their results
    for (const NetzObjekt& o : elemente) {
        const int16_t intClassID = o->ClassID();
        // Straight into the collection: the running number is the source's, no search for the next one.
        NetzObjekt k = n->CreateObject(intClassID, o->Name(), o->ID());
        if (!k)
            kp::raise(kp::err::NoObject, QStringLiteral("ctlNetz"));
        k->setName(o->Name());
        k->setNO(o->NO());
        n->colObjects.Add(k, o->ID());
        // Not the editor's copy rule (CopyParam), which leaves some stored values out.
        if (intClassID != klasse::Netzeinspeisung)
            k->KopiereAlles(o);
        k->blnSelected = o->blnSelected;
        k->intStatus = o->intStatus;
        if (intClassID == klasse::Verteilung)
            for (int32_t i = 0; i < o->AnzahlAbgaenge(); ++i)
                k->AddAbgang();
    }
    if (q.ObjectRoot())
        n->setObjectRoot(n->GetObjectByID(q.ObjectRoot()->ID()));
    // slots, connections, conductor assignments
    for (const NetzObjekt& o : elemente) {
        const int16_t intClassID = o->ClassID();
        if (intClassID == klasse::Zweig) {
            std::vector<int32_t> alngID;
            o->Get_ZweigObjects(alngID);
            n->GetObjectByID(o->ID())->Set_ZweigObjects(alngID);
        }
        if (intClassID == klasse::Netzeinspeisung || intClassID == klasse::Verteilung || intClassID == klasse::Zweig) {
            std::vector<int32_t> alngOut, alngKlemme;
            o->Get_ConnectionsOUT(alngOut, alngKlemme);
            for (size_t k = 0; k < alngOut.size(); ++k)
                if (alngOut[k] > 0 && !n->Connect(o->ID(), alngOut[k], int32_t(k + 1)))
                    kp::raise(kp::err::NoObject, QStringLiteral("ctlNetz"));
        }
    }
    for (const NetzObjekt& o : elemente) {
        const int16_t intClassID = o->ClassID();
        if (intClassID == klasse::Netzeinspeisung || intClassID == klasse::Verbraucher || intClassID == klasse::Zweig) {
            int16_t intPEN = 0;
            LeiterFlags ablnL{};
            o->Get_Verschaltung(intPEN, ablnL, 1);
            n->GetObjectByID(o->ID())->Set_Verschaltung(intPEN, ablnL, 1);
        }
    }
    // The results stay as current as they were: the elements hold them, and the next check may take the
    // load flow they come from.
    n->setErgebnisStatus(q.ErgebnisStatus());
    n->setLetzterLauf(q.LetzterLauf());
    n->setLastflussGueltig(q.LastflussGueltig());
    return n;
}
