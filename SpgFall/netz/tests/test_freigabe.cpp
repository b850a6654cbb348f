// The library's shutdown step: what it holds for the whole run goes before the host's application object,
// the open plan while the error component can still take its reports.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "interfaces/IObject.h"

#include <gtest/gtest.h>

namespace {

struct Geraetekomponente : kp::IObject {
    void* QueryInterface(std::string_view) override { return nullptr; }
};

// Watches the release of the editor's drawing hook: was the error component still there?
struct Hookende {
    bool blnMitFehlerkomponente = false;
    bool blnErlebt = false;
};

TEST(SpgFallFreigeben, GibtPlanHooksUndKomponentenFrei)
{
    auto fehler = std::make_shared<FakeErrPtnr>();
    auto schutz = std::make_shared<Geraetekomponente>();
    auto netz = std::make_shared<clsNetz>();
    ASSERT_TRUE(netz->Create());
    oErrPtnr = fehler;
    oSchutz = schutz;
    oNetzGlobal = netz;
    auto ende = std::make_shared<Hookende>();
    std::shared_ptr<void> waechter(nullptr, [ende](void*) {
        ende->blnErlebt = true;
        ende->blnMitFehlerkomponente = static_cast<bool>(oErrPtnr);
    });
    int gezeichnet = 0;
    modZkCalc::setNetzZeichnen([&gezeichnet, waechter] { ++gezeichnet; });
    waechter.reset();

    std::weak_ptr<FakeErrPtnr> wFehler = fehler;
    std::weak_ptr<Geraetekomponente> wSchutz = schutz;
    std::weak_ptr<clsNetz> wNetz = netz;
    fehler.reset();
    schutz.reset();
    netz.reset();

    SpgFallFreigeben();
    EXPECT_TRUE(wNetz.expired());
    EXPECT_FALSE(oNetzGlobal);
    EXPECT_TRUE(wSchutz.expired());
    EXPECT_TRUE(wFehler.expired());
    EXPECT_TRUE(ende->blnErlebt);
    EXPECT_TRUE(ende->blnMitFehlerkomponente);
    EXPECT_EQ(gezeichnet, 0);
}

} // namespace
