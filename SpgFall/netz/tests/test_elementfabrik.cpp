// Tests of the element factory's class test: what it makes counts as its own, a class derived from one of
// its classes or a stand-in with the same class id does not (the calculation keeps its records only for
// the factory's classes, which report every change).
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/ElementFabrik.h"
#include "SpgFall/testsupport/TestElemente.h"

#include <gtest/gtest.h>

namespace {

class AbgeleiteteVerteilung : public clsVerteilung {};

} // namespace

TEST(ElementFabrik, NurWasSieMachtIstIhrElement)
{
    int32_t nKlassen = 0;
    for (int16_t id = klasse::Netz; id <= klasse::Klemme + 1; ++id) {
        SCOPED_TRACE(id);
        if (!IstElementKlasse(id))
            continue;
        const NetzObjekt o = NeuesElement(id);
        EXPECT_EQ(o->ClassID(), id);
        EXPECT_TRUE(IstFabrikElement(*o));
        ++nKlassen;
    }
    EXPECT_EQ(nKlassen, 15);

    AbgeleiteteVerteilung abgeleitet;
    EXPECT_FALSE(IstFabrikElement(abgeleitet));
    TestVerbraucher stellvertreter;
    EXPECT_EQ(stellvertreter.ClassID(), klasse::Verbraucher);
    EXPECT_FALSE(IstFabrikElement(stellvertreter));
    TestZweig zweig;
    EXPECT_FALSE(IstFabrikElement(zweig));
}
