// Very deep plans: a chain of branches and nodes 20,000 levels deep is drawn whole, and a deeper one (only a
// ring in a damaged file gets there) stops with one message instead of exhausting the stack.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/testsupport/ZeichenTest.h"

TEST_F(ZeichenTest, AChainUpToTheDepthLimitIsDrawnWholeADeeperOneStopsWithOneMessage)
{
    // Supply (level 0), node 2 (1), then per branch two levels: branch j on level 2j, its end node on 2j + 1.
    // Branches with one empty slot each in cells of 60 px: node 2 in x = 120, branch j in x = 60 + 120 j.
    std::vector<int32_t> zweige, knoten;
    const auto verlaengere = [&](int bis) {
        while (int(zweige.size()) < bis) {
            int32_t z = 0;
            knoten.push_back(plan.zweig(knoten.empty() ? 2 : knoten.back(), {0}, true, &z));
            zweige.push_back(z);
        }
    };
    verlaengere(9990);
    {
        kp::MsgBoxRecorder mb;
        zeichne();
        EXPECT_TRUE(mb.calls().empty());
        EXPECT_EQ(pos(zweige.front()), QPointF(180, 60));
        EXPECT_EQ(pos(zweige.back()), QPointF(60 + 120.0 * 9990, 60));
    }
    // Level 20,001 is the end node of branch 10,000.
    verlaengere(10010);
    kp::MsgBoxRecorder mb;
    zeichne();
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt,
              QStringLiteral("Der Anlagenplan ist zu tief verschachtelt (Element-ID %1).").arg(knoten[9999]));
    EXPECT_EQ(pos(zweige[9999]), QPointF(60 + 120.0 * 10000, 60));
}

TEST_F(ZeichenTest, ARingInADamagedPlanGivesOneMessage)
{
    // Node 2 -> branch -> node -> branch -> node 2 again.
    const int32_t k1 = plan.zweig(2, {klasse::Leitung});
    int32_t z2 = 0;
    plan.zweig(k1, {klasse::Leitung}, false, &z2);
    ASSERT_TRUE(netz.Connect(z2, 2, 1));
    kp::MsgBoxRecorder mb;
    zeichne();
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_TRUE(mb.calls()[0].prompt.startsWith(QStringLiteral("Der Anlagenplan ist zu tief verschachtelt")))
        << mb.calls()[0].prompt.toStdString();
}
