// Tests of the element collection: look-up by key for running, scattered, negative and very large IDs,
// through removals, re-adding and the compaction after many removals, checked against a plain map.
#include "SpgFall/netz/ObjektCollection.h"
#include "SpgFall/testsupport/TestElemente.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace {

// The collection next to what it must hold: elements by key and the keys in insertion order.
struct Abgleich {
    ObjektCollection col;
    std::map<int32_t, NetzObjekt> soll;
    std::vector<int32_t> reihenfolge;

    void add(int32_t id)
    {
        NetzObjekt o = std::make_shared<TestVerbraucher>();
        col.Add(o, id);
        soll[id] = o;
        reihenfolge.push_back(id);
    }
    void remove(int32_t id)
    {
        col.Remove(id);
        soll.erase(id);
        std::erase(reihenfolge, id);
    }
    // Every key held gives its own element, every probe that is not held gives none, and the walk and
    // the positions follow insertion order.
    void pruefe(const std::vector<int32_t>& proben, const char* wo) const
    {
        SCOPED_TRACE(wo);
        ASSERT_EQ(col.Count(), static_cast<int32_t>(soll.size()));
        for (const auto& [id, o] : soll) {
            EXPECT_TRUE(col.Contains(id)) << id;
            EXPECT_EQ(col.Item(id).get(), o.get()) << id;
            EXPECT_EQ(col.Zeiger(id), o.get()) << id;
        }
        for (const int32_t id : proben) {
            if (soll.count(id))
                continue;
            EXPECT_FALSE(col.Contains(id)) << id;
            EXPECT_FALSE(col.Item(id)) << id;
            EXPECT_EQ(col.Zeiger(id), nullptr) << id;
        }
        std::vector<INetzObjekt*> gelaufen;
        col.forEach([&](const NetzObjekt& o) {
            gelaufen.push_back(o.get());
            return true;
        });
        ASSERT_EQ(gelaufen.size(), reihenfolge.size());
        for (size_t i = 0; i < reihenfolge.size(); ++i) {
            EXPECT_EQ(gelaufen[i], soll.at(reihenfolge[i]).get()) << i;
            EXPECT_EQ(col.ItemAt(static_cast<int32_t>(i + 1)).get(), soll.at(reihenfolge[i]).get()) << i;
        }
    }
};

} // namespace

TEST(ObjektCollection, KeysOfEveryRangeThroughRemovalAndReAdding)
{
    Abgleich a;
    // Running numbers, a gap, zero, negative keys and keys far beyond any plan's size.
    const std::vector<int32_t> schluessel{1, 2, 3, 7, 0, -1, -70000, 5000, 1000000000, INT32_MAX, INT32_MIN, 4, 6};
    std::vector<int32_t> proben = schluessel;
    for (const int32_t id : {5, 8, 4999, 5001, 999999999, INT32_MAX - 1, INT32_MIN + 1, -2})
        proben.push_back(id);

    for (const int32_t id : schluessel)
        a.add(id);
    a.pruefe(proben, "added");

    for (const int32_t id : {2, -1, 5000, INT32_MAX, 0})
        a.remove(id);
    a.pruefe(proben, "removed");

    // A removed key takes a new element; its old element is not found again.
    for (const int32_t id : {5000, 2, INT32_MAX, -1})
        a.add(id);
    a.pruefe(proben, "added again");
}

TEST(ObjektCollection, FarKeyStaysFoundWhenTheRunningNumbersReachIt)
{
    Abgleich a;
    a.add(1);
    a.add(9000); // far beyond a plan of one element
    a.add(-3);
    std::vector<int32_t> proben{0, 8999, 9000, 9001, 20000, -3};
    // The plan grows past the far key with running numbers.
    for (int32_t id = 2; id <= 12000; ++id)
        if (id != 9000)
            a.add(id);
    a.pruefe(proben, "grown");
    EXPECT_EQ(kptest::errorNumber([&] { a.col.Add(std::make_shared<TestVerbraucher>(), 9000); }), 457);
    EXPECT_EQ(kptest::errorNumber([&] { a.col.Add(std::make_shared<TestVerbraucher>(), -3); }), 457);
    a.remove(9000);
    a.pruefe(proben, "far key removed");
    a.add(9000);
    a.pruefe(proben, "far key again");
}

TEST(ObjektCollection, ManyRemovalsKeepKeysAndOrder)
{
    Abgleich a;
    for (int32_t id = 1; id <= 300; ++id)
        a.add(id % 7 == 0 ? id * 100000 : id);
    std::vector<int32_t> proben;
    for (int32_t id = -2; id <= 310; ++id)
        proben.push_back(id);
    // Every removal past the half compacts the walk; keys from both ends and the far keys go.
    for (int32_t id = 1; id <= 300; ++id)
        if (id % 3 != 0)
            a.remove(id % 7 == 0 ? id * 100000 : id);
    a.pruefe(proben, "after removals");
    for (int32_t id = 301; id <= 320; ++id)
        a.add(id);
    a.add(1);
    a.pruefe(proben, "added after compaction");

    a.col.Clear();
    a.soll.clear();
    a.reihenfolge.clear();
    a.pruefe(proben, "cleared");
    a.add(3);
    a.pruefe(proben, "after clear");
}

TEST(ObjektCollection, RefusedKeysChangeNothing)
{
    Abgleich a;
    a.add(1);
    a.add(2);
    EXPECT_EQ(kptest::errorNumber([&] { a.col.Add(std::make_shared<TestVerbraucher>(), 2); }), 457);
    EXPECT_EQ(kptest::errorNumber([&] { a.col.Add(NetzObjekt(), 3); }), 91);
    EXPECT_EQ(kptest::errorNumber([&] { a.col.Remove(3); }), 5);
    EXPECT_EQ(kptest::errorNumber([&] { a.col.Remove(-1); }), 5);
    EXPECT_EQ(kptest::errorNumber([] { ObjektCollection().ItemAt(1); }), 9);
    a.pruefe({0, 1, 2, 3, -1}, "after refusals");
}
