// Builds plans for the drawing tests and the drawing benchmark: outlets, consumers and branches with their
// devices and end nodes, each element getting the conductor assignment of the outlet that feeds it.
#pragma once

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"

#include <vector>

class PlanBau {
public:
    // A new plan in netz: supply (ID 1, three phases and PEN) feeding node 2.
    explicit PlanBau(clsNetz& n) : netz(n)
    {
        netz.Create();
        LeiterFlags l{false, true, true, true};
        netz.GetObjectByID(1)->Set_Verschaltung(pen::PEN, l, 1);
    }

    // The first free outlet of the node, a new one when all are taken.
    int32_t freierAbgang(int32_t lngKnoten)
    {
        auto k = objektAls<clsVerteilung>(netz.GetObjectByID(lngKnoten));
        for (int32_t i = 1; i <= k->AnzahlAbgaenge(); ++i) {
            int32_t lngOut = -1;
            k->Get_ConnectionAbgang(i, lngOut);
            if (lngOut < 0)
                return i;
        }
        return k->AddAbgang();
    }

    // A consumer on the next free outlet.
    int32_t verbraucher(int32_t lngKnoten, int32_t lngSymbol = 0, const QString& strName = {})
    {
        const int32_t lngAbgang = freierAbgang(lngKnoten);
        const int32_t id = netz.AddObject(klasse::Verbraucher, strName);
        auto v = objektAls<clsVerbraucher>(netz.GetObjectByID(id));
        v->Set_SymbolID(lngSymbol);
        v->Set_PNenn(2000.0);
        v->Set_Cos(0.9);
        netz.Connect(lngKnoten, id, lngAbgang);
        v->Set_Verschaltung(pen::N_PE, dreiphasig, 1);
        return id;
    }

    // A branch with the devices of the class ids given (0 leaves a slot empty) on the next free outlet,
    // ending in a new node unless blnEndKnoten is false. Returns the end node's ID (-1 without one); the
    // branch's ID goes to lngZweig.
    int32_t zweig(int32_t lngKnoten, const std::vector<int16_t>& klassen, bool blnEndKnoten = true,
                  int32_t* lngZweig = nullptr, const QString& strKnotenName = {})
    {
        const int32_t lngAbgang = freierAbgang(lngKnoten);
        const int32_t z = netz.AddObject(klasse::Zweig);
        std::vector<int32_t> ids;
        for (const int16_t k : klassen)
            ids.push_back(k > 0 ? geraet(k) : -1);
        netz.GetObjectByID(z)->Set_ZweigObjects(ids);
        netz.Connect(lngKnoten, z, lngAbgang);
        netz.GetObjectByID(z)->Set_Verschaltung(pen::N_PE, dreiphasig, 1);
        if (lngZweig)
            *lngZweig = z;
        if (!blnEndKnoten)
            return -1;
        const int32_t k = netz.AddObject(klasse::Verteilung, strKnotenName);
        netz.Connect(z, k, 1);
        return k;
    }

    // A device of the class, with data so that it counts as defined.
    int32_t geraet(int16_t intClassID)
    {
        const int32_t id = netz.AddObject(intClassID);
        NetzObjekt o = netz.GetObjectByID(id);
        switch (intClassID) {
        case klasse::Leitung:
            objektAls<clsLeitung>(o)->Set_Leitungtyp(QStringLiteral("NYY-J"), 16.0, 25.0, 1);
            break;
        case klasse::Hausanschlusskasten:
        case klasse::Sicherung:
        case klasse::Fehlerstromschutzschalter:
        case klasse::Leitungsschutzschalter:
        case klasse::Sicherungslasttrenner:
        case klasse::SelektiverHauptschalter:
            objektAls<clsSicherung>(o)->Set_Parameter(1, 35.0, QStringLiteral("gG"), QStringLiteral("NH"));
            break;
        case klasse::Motorschutzschalter:
            objektAls<clsMotorschutz>(o)->Set_Parameter(QStringLiteral("10A"), 6.0f, 10.0f, 8.0f);
            break;
        case klasse::Klemme: o->setName(QStringLiteral("X%1").arg(id)); break;
        default: break;
        }
        return id;
    }

    clsNetz& netz;
    LeiterFlags dreiphasig{false, true, true, true};
};
