// The library's shutdown step: what it holds for the whole run goes before the host's application object,
// the open plan while the error component can still take its reports.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "interfaces/IObject.h"

#include <gtest/gtest.h>

namespace {

struct Geraetekomponente : kp::IObject {
    void* QueryInterface(std::string_view) override { return nullptr; }
};

TEST(SpgFallFreigeben, GibtPlanUndKomponentenFrei)
{
    auto fehler = std::make_shared<FakeErrPtnr>();
    auto schutz = std::make_shared<Geraetekomponente>();
    auto netz = std::make_shared<clsNetz>();
    ASSERT_TRUE(netz->Create());
    oErrPtnr = fehler;
    oSchutz = schutz;
    oNetzGlobal = netz;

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
}

} // namespace
