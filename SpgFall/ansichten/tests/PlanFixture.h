// A small plan of real elements for the result-view tests: the new plan (supply 1, node 2), branches with
// their devices and end nodes, consumers, and results set directly as a calculation or check run leaves
// them.
#pragma once

#include "SpgFall/ansichten/tests/AnsichtenTest.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FreierAbgang.h"

#include <initializer_list>
#include <vector>

inline constexpr LeiterFlags kL123{false, true, true, true};

class PlanFixture : public AnsichtenTest {
protected:
    PlanFixture() : netz(std::make_shared<clsNetz>())
    {
        oNetzGlobal = netz;
        EXPECT_TRUE(netz->Create());
        blnGewerbebau = false;
    }

    NetzObjekt obj(int32_t id) const { return netz->GetObjectByID(id); }

    int32_t freierAbgang(int32_t knoten) const { return kptest::freierAbgang(*netz, knoten); }

    struct Zweig {
        int32_t zweig = -1;
        int32_t ende = -1;
        std::vector<int32_t> glieder;
    };
    // A branch from `von` holding elements of the given class ids in that slot order, with an end node.
    Zweig zweig(int32_t von, std::initializer_list<int16_t> klassen, const QString& endName = {})
    {
        Zweig z;
        const int32_t a = freierAbgang(von);
        z.zweig = netz->AddObject(klasse::Zweig);
        for (int16_t k : klassen)
            z.glieder.push_back(netz->AddObject(k));
        obj(z.zweig)->Set_ZweigObjects(z.glieder);
        EXPECT_TRUE(netz->Connect(von, z.zweig, a));
        obj(z.zweig)->Set_Verschaltung(pen::N_PE, kL123, 1);
        z.ende = netz->AddObject(klasse::Verteilung, endName);
        EXPECT_TRUE(netz->Connect(z.zweig, z.ende, 1));
        obj(z.ende)->AddAbgang();
        return z;
    }
    int32_t verbraucher(int32_t knoten, const QString& name, int16_t anzahl = 1)
    {
        const int32_t a = freierAbgang(knoten);
        const int32_t id = netz->AddObject(klasse::Verbraucher, name);
        EXPECT_TRUE(netz->Connect(knoten, id, a));
        auto v = objektAls<clsVerbraucher>(obj(id));
        v->Set_Anzahl(anzahl);
        v->Set_Verschaltung(pen::N_PE, kL123, 1);
        return id;
    }
    void kabel(int32_t id, const QString& typ, double q, double laenge)
    {
        objektAls<clsLeitung>(obj(id))->Set_Leitungtyp(typ, q, laenge, 1);
    }
    void geraet(int32_t id, int32_t schluessel, double nenn, const QString& charakteristik, const QString& bauform)
    {
        objektAls<clsSicherung>(obj(id))->Set_Parameter(schluessel, nenn, charakteristik, bauform);
    }
    // Voltages and currents of a node or consumer: balanced 230 V star, currents on L1..L3, P on each line.
    void ergebnis(int32_t id, double ia)
    {
        const double w = 2.0 * M_PI / 3.0;
        auto o = obj(id);
        o->Set_U(0, 0.0, 0.0);
        o->Set_I(0, 0.0, 0.0);
        for (int16_t i = 1; i <= 3; ++i) {
            o->Set_U(i, 230.0 * std::cos(-w * (i - 1)), 230.0 * std::sin(-w * (i - 1)));
            o->Set_I(i, ia * std::cos(-w * (i - 1)), ia * std::sin(-w * (i - 1)));
        }
    }
    auto knoten(int32_t id) const { return objektAls<clsVerteilung>(obj(id)); }

    std::shared_ptr<clsNetz> netz;
};
