// Builds small plans for the calculation tests: a new plan (supply, node 0) as the editor makes it, then
// branches with one cable and an end node, and consumers with their rated data, all real elements of the
// library. Also a scripted consumer whose currents a test sets sweep by sweep.
#pragma once

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/ZkCalcLauf.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FreierAbgang.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/TestElemente.h"
#include "platform/core/MsgBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

inline constexpr LeiterFlags L123{false, true, true, true};
inline constexpr LeiterFlags L1{false, true, false, false};
inline constexpr LeiterFlags L2{false, false, true, false};
inline constexpr LeiterFlags L12{false, true, true, false};

struct ZweigIds {
    int32_t zweig = -1;
    int32_t kabel = -1;
    int32_t ende = -1; // end node, -1 when the branch ends in nothing
};

class PlanTest : public ::testing::Test {
protected:
    static constexpr int32_t knoten0 = 2; // the node on the supply's outlet

    void SetUp() override
    {
        netz = std::make_shared<clsNetz>();
        oNetzGlobal = netz;
        ASSERT_TRUE(netz->Create());
        netz->setUb(400.0); // Ub0 = 230.94 V, the same as Un0
        blnGewerbebau = true;
    }
    void TearDown() override { oNetzGlobal.reset(); }

    NetzObjekt obj(int32_t id) const { return netz->GetObjectByID(id); }

    // The first free outlet of a node, a new one when all are taken.
    int32_t freierAbgang(int32_t knoten) const { return kptest::freierAbgang(*netz, knoten); }

    // A branch on the next free outlet of `von` holding one cable R + jX, with its own end node.
    ZweigIds zweig(int32_t von, double R, double X, LeiterFlags L = L123, int16_t intPEN = pen::N_PE,
                   bool mitEnde = true)
    {
        ZweigIds ids;
        const int32_t a = freierAbgang(von);
        ids.zweig = netz->AddObject(klasse::Zweig);
        ids.kabel = netz->AddObject(klasse::Leitung);
        objektAls<clsLeitung>(obj(ids.kabel))->Set_Parameter(R, X, R, X);
        obj(ids.zweig)->Set_ZweigObjects({ids.kabel});
        EXPECT_TRUE(netz->Connect(von, ids.zweig, a));
        obj(ids.zweig)->Set_Verschaltung(intPEN, L, 1);
        if (mitEnde) {
            ids.ende = netz->AddObject(klasse::Verteilung);
            EXPECT_TRUE(netz->Connect(ids.zweig, ids.ende, 1));
            obj(ids.ende)->AddAbgang();
        }
        return ids;
    }

    // A load on the next free outlet of `knoten`.
    int32_t verbraucher(int32_t knoten, double P, LeiterFlags L, bool konstLeistung, double cos = 1.0,
                        int16_t intPEN = pen::N_PE)
    {
        const int32_t a = freierAbgang(knoten);
        const int32_t id = netz->AddObject(klasse::Verbraucher);
        EXPECT_TRUE(netz->Connect(knoten, id, a));
        auto v = objektAls<clsVerbraucher>(obj(id));
        v->Set_Last(true);
        v->Set_PNenn(P);
        v->Set_Cos(cos);
        v->Set_KonstLeistung(konstLeistung);
        v->Set_Sternpunkt(true);
        v->Set_Verschaltung(intPEN, L, 1);
        return id;
    }

    udtKomplex U(int32_t id, int16_t l) const
    {
        udtKomplex z;
        obj(id)->Get_U(l, z.Re, z.Im);
        return z;
    }
    udtKomplex I(int32_t id, int16_t l) const
    {
        udtKomplex z;
        obj(id)->Get_I(l, z.Re, z.Im);
        return z;
    }
    int16_t status(int32_t id) const { return obj(id)->Status(); }

    std::shared_ptr<clsNetz> netz;
    ErrPtnrScope err;
};

// A consumer whose currents come from a script: Berechne_Strom asks `strom` with the number of the call
// (1, 2, ...) and the voltages last given.
class SkriptVerbraucher : public TestVerbraucher {
public:
    using Skript = std::function<KomplexLeiter(int call, const KomplexLeiter& U)>;
    Skript strom;
    int aufrufe = 0;
    KomplexLeiter U{};
    KomplexLeiter I{};

    void Set_U(int16_t i, double re, double im) override { U.at(static_cast<size_t>(i)) = {re, im}; }
    void Get_U(int16_t i, double& re, double& im) override
    {
        re = U.at(static_cast<size_t>(i)).Re;
        im = U.at(static_cast<size_t>(i)).Im;
    }
    void Get_I(int16_t i, double& re, double& im) override
    {
        re = I.at(static_cast<size_t>(i)).Re;
        im = I.at(static_cast<size_t>(i)).Im;
    }
    bool Berechne_Strom() override
    {
        ++aufrufe;
        I = strom ? strom(aufrufe, U) : KomplexLeiter{};
        return true;
    }
    double Get_PNenn() const override { return 0.0; }
    double Get_QNenn() const override { return 0.0; }
};

// A scripted consumer with ID `id` on outlet `abgang` of `knoten`.
inline std::shared_ptr<SkriptVerbraucher> skriptVerbraucher(clsNetz& netz, int32_t id, int32_t knoten, int32_t abgang,
                                                            LeiterFlags L = L123)
{
    EXPECT_EQ(fuegeEin<SkriptVerbraucher>(netz, id), id);
    auto v = std::dynamic_pointer_cast<SkriptVerbraucher>(netz.GetObjectByID(id).shared());
    EXPECT_TRUE(netz.Connect(knoten, id, abgang));
    v->Set_Verschaltung(pen::N_PE, L, 1);
    return v;
}
