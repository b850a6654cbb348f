// Tests of the network model: new plan, ID numbering, factory, look-ups, connections and their rules,
// subtree walk and deletion, parameters.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/TestElemente.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

int32_t feederOf(clsNetz& netz, int32_t id)
{
    int32_t in = 0, klemme = 0;
    netz.GetObjectByID(id)->Get_ConnectionIN(in, klemme);
    return in;
}

} // namespace

TEST(clsNetz, NewPlanHoldsSupplyFeedingFirstNode)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    ASSERT_EQ(netz.colObjects.Count(), 2);

    NetzObjekt supply = netz.GetObjectByID(1);
    EXPECT_EQ(supply->ClassID(), klasse::Netzeinspeisung);
    EXPECT_EQ(supply->NO(), 1);
    EXPECT_EQ(supply->Name(), QStringLiteral("Netzeinspeisung"));
    EXPECT_EQ(netz.ObjectRoot(), supply);

    NetzObjekt node = netz.GetObjectByID(2);
    EXPECT_EQ(node->ClassID(), klasse::Verteilung);
    EXPECT_EQ(node->NO(), 1);
    EXPECT_EQ(node->Name(), QStringLiteral(" "));
    EXPECT_EQ(node->AnzahlAbgaenge(), 1);

    std::vector<int32_t> out, flags;
    supply->Get_ConnectionsOUT(out, flags);
    EXPECT_EQ(out, std::vector<int32_t>{2});
    int32_t in = 0, klemme = 0;
    node->Get_ConnectionIN(in, klemme);
    EXPECT_EQ(in, 1);
    EXPECT_EQ(klemme, 1);

    EXPECT_EQ(netz.AddObject(klasse::Leitung), 3);
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST(clsNetz, IdNumberingFollowsPresetIds)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    NetzObjekt a = netz.CreateObject(klasse::Verteilung, QString(), 17);
    NetzObjekt b = netz.CreateObject(klasse::Leitung);
    NetzObjekt c = netz.CreateObject(klasse::Leitung, QString(), 5);
    NetzObjekt d = netz.CreateObject(klasse::Leitung);
    EXPECT_EQ(a->ID(), 17);
    EXPECT_EQ(b->ID(), 18);
    EXPECT_EQ(c->ID(), 5);
    EXPECT_EQ(d->ID(), 20); // the preset 5 moved the counter from 19 to 20
    // Created, not yet inserted: no running number, name one blank.
    EXPECT_EQ(a->NO(), -1);
    EXPECT_EQ(a->Name(), QStringLiteral(" "));
    EXPECT_EQ(netz.colObjects.Count(), 2);
}

TEST(clsNetz, UnknownClassIdGivesMessageAndNoObject)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    for (int16_t classId : {int16_t(0), int16_t(-1), int16_t(16)}) {
        kp::MsgBoxRecorder rec;
        EXPECT_FALSE(netz.CreateObject(classId)) << classId;
        ASSERT_EQ(rec.calls().size(), 1u);
        EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Unbekannter Objekt-Typ [%1]!").arg(classId));
        EXPECT_EQ(rec.calls()[0].style & 0x70, kp::mb::Exclamation);
    }
    // No counter moved.
    EXPECT_EQ(netz.AddObject(klasse::Leitung), 3);
}

TEST(clsNetz, UnknownClassIdIsRefusedWithoutCountingIt)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    for (int16_t id : {int16_t(0), int16_t(-1), int16_t(16)}) {
        kp::MsgBoxRecorder box;
        EXPECT_EQ(netz.AddObject(id), -1) << id;
        ASSERT_EQ(box.calls().size(), 1u) << id;
        EXPECT_EQ(box.calls()[0].prompt, QStringLiteral("Unbekannter Objekt-Typ [%1]!").arg(id));
    }
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(netz.colObjects.Count(), 2);
    // The next element still gets the next free ID.
    EXPECT_EQ(netz.AddObject(klasse::Verteilung), 3);
}

// Regression: continuing after a failed insertion must not hand out the ID as if the element were in.
TEST(clsNetz, DuplicateIdFailsEvenWhenTheUserContinues)
{
    for (short answer : {short(1), short(2)}) {
        ErrPtnrScope err;
        err.fake->fallback = answer;
        clsNetz netz;
        ASSERT_TRUE(netz.Create());
        NetzObjekt before = netz.GetObjectByID(2);
        EXPECT_EQ(netz.AddObject(klasse::Verteilung, QString(), 2), -1) << "answer " << answer;
        ASSERT_FALSE(err.fake->reports.empty());
        EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("InsertObject"));
        EXPECT_EQ(err.fake->reports[0].number, 457);
        EXPECT_EQ(netz.colObjects.Count(), 2);
        EXPECT_EQ(netz.GetObjectByID(2), before);
    }
}

// The largest preset ID must not wrap the counter to negative IDs: it is an overflow for the error
// component; going on keeps the element and the counter, leaving drops the element.
TEST(clsNetz, PresetIdAtTheTopOfTheRangeIsAnOverflow)
{
    for (short answer : {short(1), short(2)}) {
        ErrPtnrScope err;
        err.fake->fallback = answer;
        clsNetz netz;
        ASSERT_TRUE(netz.Create());
        const int32_t lngID = netz.AddObject(klasse::Leitung, QString(), INT32_MAX);
        ASSERT_EQ(err.fake->reports.size(), 1u) << "answer " << answer;
        EXPECT_EQ(err.fake->reports[0].number, kp::err::Overflow);
        EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("CreateObject"));
        EXPECT_EQ(lngID, answer == 1 ? INT32_MAX : -1);
        EXPECT_EQ(netz.colObjects.Count(), answer == 1 ? 3 : 2);
        EXPECT_EQ(netz.AddObject(klasse::Leitung), 3) << "answer " << answer;
    }
}

TEST(clsNetz, RunningNumbersCountPerClass)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    const int32_t k1 = netz.AddObject(klasse::Leitung);
    const int32_t z1 = netz.AddObject(klasse::Zaehler);
    const int32_t k2 = netz.AddObject(klasse::Leitung);
    EXPECT_EQ(netz.GetObjectByID(k1)->NO(), 1);
    EXPECT_EQ(netz.GetObjectByID(z1)->NO(), 1);
    EXPECT_EQ(netz.GetObjectByID(k2)->NO(), 2);
    EXPECT_EQ(netz.NextNoOfClass(klasse::Leitung), 3);
    EXPECT_EQ(netz.NextNoOfClass(klasse::Schalter), 1);
    // Deleting does not renumber; the next number follows the largest left.
    netz.DelObject(k2);
    EXPECT_EQ(netz.NextNoOfClass(klasse::Leitung), 2);
}

// The largest number per class is kept between insertions; every way the plan changes behind it (a deletion
// below or at the largest number, an element put into the collection directly) still gives max + 1.
TEST(clsNetz, RunningNumbersFollowEveryChangeOfThePlan)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    std::vector<int32_t> k;
    for (int i = 0; i < 5; ++i)
        k.push_back(netz.AddObject(klasse::Leitung));
    EXPECT_EQ(netz.GetObjectByID(k[4])->NO(), 5);
    netz.DelObject(k[1]); // below the largest: the next is still 6
    EXPECT_EQ(netz.GetObjectByID(netz.AddObject(klasse::Leitung))->NO(), 6);
    netz.DelObject(netz.colObjects.ItemAt(netz.colObjects.Count())->ID()); // the 6 itself
    EXPECT_EQ(netz.GetObjectByID(netz.AddObject(klasse::Leitung))->NO(), 6);
    NetzObjekt o = netz.CreateObject(klasse::Leitung);
    o->setNO(40);
    netz.colObjects.Add(o, o->ID());
    EXPECT_EQ(netz.GetObjectByID(netz.AddObject(klasse::Leitung))->NO(), 41);
    EXPECT_EQ(netz.GetObjectByID(netz.AddObject(klasse::Zaehler))->NO(), 1);
    netz.DeleteAll();
    ASSERT_TRUE(netz.Create());
    EXPECT_EQ(netz.GetObjectByID(netz.AddObject(klasse::Leitung))->NO(), 1);
}

TEST(clsNetz, UnknownIdShowsMessageAndGivesNoObject)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    kp::MsgBoxRecorder rec;
    NetzObjekt o = netz.GetObjectByID(999);
    EXPECT_FALSE(o);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_TRUE(rec.calls()[0].prompt.endsWith(QStringLiteral("\r\nObjekt-ID = 999")));
    EXPECT_EQ(rec.calls()[0].title, QStringLiteral("clsNetz GetObjectByID"));
    // A member call on it is error 91, not a crash.
    EXPECT_EQ(kptest::errorNumber([&] { o->ClassID(); }), kp::err::NoObject);
}

TEST(clsNetz, ElementOutlivingItsModelRaisesNoObject)
{
    ErrPtnrScope err;
    NetzObjekt node;
    {
        clsNetz netz;
        ASSERT_TRUE(netz.Create());
        node = netz.GetObjectByID(2);
    }
    LeiterFlags l{};
    int16_t pen = 0;
    // Asks the (gone) model for the feeder.
    EXPECT_EQ(kptest::errorNumber([&] { node->Get_Verschaltung(pen, l, 1); }), kp::err::NoObject);
}

TEST(clsNetz, MissingMemberIsError438)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    NetzObjekt cable = netz.GetObjectByID(netz.AddObject(klasse::Leitung));
    int32_t in = 0, klemme = 0;
    EXPECT_EQ(kptest::errorNumber([&] { cable->Get_ConnectionIN(in, klemme); }), kp::err::MemberNotSupported);
    // Through the model the same failure is reported, never a crash.
    EXPECT_FALSE(netz.Connect(2, cable->ID(), 1));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].number, kp::err::MemberNotSupported);
    EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("Connect"));
}

TEST(clsNetz, ClassIdNames)
{
    clsNetz netz;
    const std::vector<std::pair<int16_t, QString>> names = {
        {1, "Netzeinspeisung"}, {2, "Leitung"}, {3, "Verbraucher"}, {4, " "}, {5, "Zähler"},
        {6, "Hausanschlusskasten"}, {7, "Sicherung"}, {8, "Fehlerstromschutzschalter"}, {9, "Zweig"},
        {10, "Leitungsschutzschalter"}, {11, "Motorschutzschalter"}, {12, "Sicherungslasttrenner"},
        {13, "Selektiver Hauptleitungsschutzschalter"}};
    for (const auto& [id, name] : names)
        EXPECT_EQ(netz.ClassIDName(id), name) << id;
    for (int16_t id : {int16_t(0), int16_t(14), int16_t(15), int16_t(16), int16_t(-2)}) {
        kp::MsgBoxRecorder rec;
        EXPECT_EQ(netz.ClassIDName(id), QStringLiteral("????"));
        ASSERT_EQ(rec.calls().size(), 1u);
        EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Unbekannter Objekt-Typ [%1] in Netzdaten!").arg(id));
    }
}

TEST(clsNetz, PermittedVoltageDropDependsOnPlanType)
{
    clsNetz netz;
    netz.setU_zul(4.5);
    netz.setGewerbebau(false);
    EXPECT_DOUBLE_EQ(netz.U_zul(), 3.0);
    netz.setGewerbebau(true);
    EXPECT_DOUBLE_EQ(netz.U_zul(), 4.5);
}

// The editor owns the open plan; the library-wide reference keeps nothing alive: once the owner lets the
// plan go it is gone, and the reference reads as no plan ("no object" on a call).
TEST(clsNetz, OpenPlanReferenceOwnsNothing)
{
    auto offen = std::make_shared<clsNetz>();
    const std::weak_ptr<clsNetz> beobachter = offen;
    oNetzGlobal = offen;
    EXPECT_EQ(oNetzGlobal.get(), offen.get());
    EXPECT_DOUBLE_EQ(oNetzGlobal->Un(), 400.0);
    offen.reset();
    EXPECT_TRUE(beobachter.expired());
    EXPECT_FALSE(oNetzGlobal);
    EXPECT_EQ(oNetzGlobal.get(), nullptr);
    try {
        oNetzGlobal->Un();
        ADD_FAILURE() << "no error";
    } catch (const kp::RuntimeError& e) {
        EXPECT_EQ(e.Number, kp::err::NoObject);
    }
}

// The library-wide name of the plan type is the open plan's type; the plans themselves never read it.
TEST(clsNetz, PlanTypeBelongsToThePlan)
{
    auto offen = std::make_shared<clsNetz>();
    clsNetz anderer;
    oNetzGlobal = offen;
    blnGewerbebau = false;
    EXPECT_FALSE(offen->Gewerbebau());
    EXPECT_TRUE(anderer.Gewerbebau());
    anderer.setU_zul(4.5);
    EXPECT_DOUBLE_EQ(anderer.U_zul(), 4.5);
    offen->setGewerbebau(true);
    EXPECT_TRUE(blnGewerbebau);
    oNetzGlobal.reset();
    // Without an open plan the name reads as a new plan and a write goes nowhere.
    blnGewerbebau = false;
    EXPECT_TRUE(blnGewerbebau);
}

TEST(clsNetz, NetworkSystemDefaults)
{
    clsNetz netz;
    netz.setNetzSystem(QStringLiteral("   "));
    netz.setU_zul(5.0);
    netz.Set_Kurzschluss(QStringLiteral("   "), 1, 2, 3, 4, 5, 6);
    QString sys;
    double skq, ur, sr, uk, pk, ra;
    // Blanks are not empty: no defaults.
    netz.Get_Kurzschluss(sys, skq, ur, sr, uk, pk, ra);
    EXPECT_EQ(sys, QStringLiteral("   "));
    EXPECT_DOUBLE_EQ(skq, 1.0);
    // Reading the system turns blanks into "TN" and stores it.
    EXPECT_EQ(netz.NetzSystem(), QStringLiteral("TN"));

    netz.Set_Kurzschluss(QString(), 1, 2, 3, 4, 5, 6);
    netz.Get_Kurzschluss(sys, skq, ur, sr, uk, pk, ra);
    EXPECT_EQ(sys, QStringLiteral("TN"));
    EXPECT_DOUBLE_EQ(skq, 500.0);
    EXPECT_DOUBLE_EQ(ur, 400.0);
    EXPECT_DOUBLE_EQ(sr, 630.0);
    EXPECT_DOUBLE_EQ(uk, 6.0);
    EXPECT_DOUBLE_EQ(pk, 6.3);
    EXPECT_DOUBLE_EQ(ra, 4.0);
    netz.setGewerbebau(true);
    EXPECT_DOUBLE_EQ(netz.U_zul(), 3.0);
    EXPECT_DOUBLE_EQ(netz.Un0(), 400.0 / std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(netz.Ub0(), 420.0 / std::sqrt(3.0));
}

// --- connections

class NetzMitBaum : public ::testing::Test {
protected:
    // supply 1 -> node 2; node 2 outlet 1: consumer 10, outlet 2: branch 20 -> node 30 (two outlets)
    void SetUp() override
    {
        ASSERT_TRUE(netz.Create());
        knoten = objektAls<clsVerteilung>(netz.GetObjectByID(2));
        knoten->AddAbgang();
        ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 10), 10);
        ASSERT_EQ(fuegeEin<TestZweig>(netz, 20), 20);
        ASSERT_EQ(netz.AddObject(klasse::Verteilung, QString(), 30), 30);
        netz.GetObjectByID(30)->AddAbgang();
        netz.GetObjectByID(30)->AddAbgang();
        ASSERT_TRUE(netz.Connect(2, 10, 1));
        ASSERT_TRUE(netz.Connect(2, 20, 2));
        ASSERT_TRUE(netz.Connect(20, 30, 1));
    }

    ErrPtnrScope err;
    clsNetz netz;
    ObjRef<clsVerteilung> knoten;
};

TEST_F(NetzMitBaum, OutletMinusOneMeansOutletOne)
{
    netz.GetObjectByID(1)->DisconnectOUT(2);
    EXPECT_TRUE(netz.Connect(1, 2, -1));
    std::vector<int32_t> out, flags;
    netz.GetObjectByID(1)->Get_ConnectionsOUT(out, flags);
    EXPECT_EQ(out[0], 2);
}

TEST_F(NetzMitBaum, RefusedPairShowsMessageOnceAndChangesNothing)
{
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 40), 40);
    kp::MsgBoxRecorder rec;
    EXPECT_FALSE(netz.Connect(20, 40, 1)); // a branch never feeds a consumer
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Invalid Connection!"));
    EXPECT_EQ(rec.calls()[0].style, kp::mb::OKOnly);
    EXPECT_EQ(feederOf(netz, 40), -1);
    std::vector<int32_t> out, flags;
    netz.GetObjectByID(20)->Get_ConnectionsOUT(out, flags);
    EXPECT_EQ(out[0], 30);
}

// Regression: a Connect that fails at the source must leave the target's existing connection as it was.
TEST_F(NetzMitBaum, FailedConnectKeepsTargetsFeeder)
{
    // Consumer 10 hangs on outlet 1 of node 2. Node 30 outlet 1 is taken by a second consumer.
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 41), 41);
    ASSERT_TRUE(netz.Connect(30, 41, 1));
    EXPECT_FALSE(netz.Connect(30, 10, 1));
    int32_t in = 0, klemme = 0;
    netz.GetObjectByID(10)->Get_ConnectionIN(in, klemme);
    EXPECT_EQ(in, 2);
    EXPECT_EQ(klemme, 1);
    int32_t lngOut = 0;
    knoten->Get_ConnectionAbgang(1, lngOut);
    EXPECT_EQ(lngOut, 10);
    // A target without a feeder stays without one.
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 42), 42);
    EXPECT_FALSE(netz.Connect(30, 42, 1));
    EXPECT_EQ(feederOf(netz, 42), -1);
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(NetzMitBaum, ConnectToMissingOutletLeavesBothUnchanged)
{
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 43), 43);
    EXPECT_FALSE(netz.Connect(30, 43, 7));
    EXPECT_EQ(feederOf(netz, 43), -1);
}

TEST_F(NetzMitBaum, DisconnectFreesFeedersOutlet)
{
    EXPECT_TRUE(netz.Disconnect(10));
    EXPECT_EQ(feederOf(netz, 10), -1);
    int32_t lngOut = 0;
    knoten->Get_ConnectionAbgang(1, lngOut);
    EXPECT_EQ(lngOut, -1);
    // The supply has no input.
    EXPECT_FALSE(netz.Disconnect(1));
    std::vector<int32_t> out, flags;
    netz.GetObjectByID(1)->Get_ConnectionsOUT(out, flags);
    EXPECT_EQ(out[0], 2);
}

TEST_F(NetzMitBaum, ConductorAssignmentComesFromTheFeedingOutlet)
{
    // Supply: PEN kind 2, L1 and L3. A free outlet of node 2 reports the supply's assignment.
    LeiterFlags l{false, true, false, true};
    netz.GetObjectByID(1)->Set_Verschaltung(pen::PEN, l, 1);
    knoten->AddAbgang(); // outlet 3, free
    int16_t pen = -1;
    LeiterFlags got{};
    knoten->Get_Verschaltung(pen, got, 3);
    EXPECT_EQ(pen, pen::PEN);
    EXPECT_EQ(got, l);

    // A branch on the supply's outlet takes the supply's assignment.
    ASSERT_EQ(fuegeEin<TestZweig>(netz, 47), 47);
    ASSERT_TRUE(netz.Connect(1, 47, 1));
    EXPECT_TRUE(netz.InitObjectVerschaltung(47));
    pen = -1;
    got = {};
    netz.GetObjectByID(47)->Get_Verschaltung(pen, got, 1);
    EXPECT_EQ(pen, pen::PEN);
    EXPECT_EQ(got, l);

    // A node keeps its own outlets' assignment; the supply has no feeder.
    EXPECT_TRUE(netz.InitObjectVerschaltung(30));
    EXPECT_FALSE(netz.InitObjectVerschaltung(1));
    // An ID of 0 or less is looked up (and named to the user) before it is refused.
    for (int32_t lngID : {0, -1}) {
        kp::MsgBoxRecorder rec;
        EXPECT_FALSE(netz.InitObjectVerschaltung(lngID));
        ASSERT_EQ(rec.calls().size(), 1u) << lngID;
        EXPECT_TRUE(rec.calls()[0].prompt.endsWith(QStringLiteral("\r\nObjekt-ID = %1").arg(lngID)));
        EXPECT_EQ(rec.calls()[0].title, QStringLiteral("clsNetz GetObjectByID"));
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(NetzMitBaum, WalkVisitsInTreeOrderWithLevels)
{
    auto kabel = netz.AddObject(klasse::Leitung);
    auto zaehler = netz.AddObject(klasse::Zaehler);
    netz.GetObjectByID(20)->Set_ZweigObjects({kabel, -1, zaehler, -1, -1, -1});
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 45), 45);
    ASSERT_TRUE(netz.Connect(30, 45, 2));

    std::vector<std::tuple<int32_t, int16_t, int32_t>> seen;
    const int h = netz.addObjectFoundHandler([&](int32_t id, int16_t c, int32_t e) { seen.emplace_back(id, c, e); });
    EXPECT_EQ(netz.CollectSubtree(netz.GetObjectByID(2)), 0);
    netz.removeObjectFoundHandler(h);
    const std::vector<std::tuple<int32_t, int16_t, int32_t>> expected = {
        {2, 4, 0}, {10, 3, 1}, {20, 9, 2}, {kabel, 2, 2}, {zaehler, 5, 2}, {30, 4, 2}, {45, 3, 3}};
    EXPECT_EQ(seen, expected);
}

// A walk's visitor sees that walk's elements, in the same order and on the same levels as the handlers,
// ahead of them; the next walk without it reaches only the handlers.
TEST_F(NetzMitBaum, WalkVisitorActsOnItsOwnWalkOnly)
{
    std::vector<std::tuple<int32_t, int16_t, int32_t>> besucht, gemeldet;
    std::vector<char> reihenfolge;
    const int h = netz.addObjectFoundHandler([&](int32_t id, int16_t c, int32_t e) {
        gemeldet.emplace_back(id, c, e);
        reihenfolge.push_back('h');
    });
    EXPECT_EQ(netz.CollectSubtree(netz.GetObjectByID(2),
                                  [&](int32_t id, int16_t c, int32_t e) {
                                      besucht.emplace_back(id, c, e);
                                      reihenfolge.push_back('v');
                                  }),
              0);
    const std::vector<std::tuple<int32_t, int16_t, int32_t>> expected = {{2, 4, 0}, {10, 3, 1}, {20, 9, 2}, {30, 4, 2}};
    EXPECT_EQ(besucht, expected);
    EXPECT_EQ(gemeldet, expected);
    EXPECT_EQ(reihenfolge, (std::vector<char>{'v', 'h', 'v', 'h', 'v', 'h', 'v', 'h'}));
    besucht.clear();
    gemeldet.clear();
    netz.CollectSubtree(netz.GetObjectByID(2));
    netz.removeObjectFoundHandler(h);
    EXPECT_TRUE(besucht.empty());
    EXPECT_EQ(gemeldet, expected);
}

// Outlets and slots that name elements the plan no longer holds: each gives the look-up's message where the
// walk meets it (the outlets of a node when the node is reached), still counts for the level, and the walk
// goes on with what follows. Message positions are recorded as the number of events before them.
TEST_F(NetzMitBaum, WalkPassesOverMissingElementsWithOneMessageEach)
{
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 40), 40);
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 41), 41);
    ASSERT_TRUE(netz.Connect(30, 40, 1));
    ASSERT_TRUE(netz.Connect(30, 41, 2));
    const int32_t kabel = netz.AddObject(klasse::Leitung);
    const int32_t zaehler = netz.AddObject(klasse::Zaehler);
    netz.GetObjectByID(20)->Set_ZweigObjects({zaehler, kabel});
    netz.colObjects.Remove(40);
    netz.colObjects.Remove(zaehler);

    std::vector<std::tuple<int32_t, int16_t, int32_t>> seen;
    std::vector<std::pair<size_t, QString>> meldungen;
    const kp::MsgBoxAnswerer vorher = kp::msgBoxAnswerer();
    kp::setMsgBoxAnswerer([&](const kp::MsgBoxCall& c) {
        meldungen.emplace_back(seen.size(), c.prompt.section(QStringLiteral("\r\n"), -1));
        return kp::mb::OK;
    });
    const int h = netz.addObjectFoundHandler([&](int32_t id, int16_t c, int32_t e) { seen.emplace_back(id, c, e); });
    EXPECT_EQ(netz.CollectSubtree(netz.ObjectRoot()), 0);
    netz.removeObjectFoundHandler(h);
    kp::setMsgBoxAnswerer(vorher);
    const std::vector<std::tuple<int32_t, int16_t, int32_t>> expected = {
        {1, 1, 0}, {2, 4, 0}, {10, 3, 1}, {20, 9, 2}, {kabel, 2, 2}, {30, 4, 2}, {41, 3, 4}};
    EXPECT_EQ(seen, expected);
    const std::vector<std::pair<size_t, QString>> erwartet = {{4u, QStringLiteral("Objekt-ID = %1").arg(zaehler)},
                                                              {6u, QStringLiteral("Objekt-ID = 40")}};
    EXPECT_EQ(meldungen, erwartet);
}

TEST_F(NetzMitBaum, DeletingANodeRemovesItsSubtreeAndFreesTheOutlet)
{
    auto kabel = netz.AddObject(klasse::Leitung);
    netz.GetObjectByID(20)->Set_ZweigObjects({kabel, -1, -1, -1, -1, -1});
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 46), 46);
    ASSERT_TRUE(netz.Connect(30, 46, 1));
    const int32_t count = netz.colObjects.Count();

    // Deleting the branch takes its device, the node below and that node's consumer.
    EXPECT_EQ(netz.DelObject(20), 0);
    EXPECT_EQ(netz.colObjects.Count(), count - 4);
    for (int32_t id : {20, kabel, 30, 46})
        EXPECT_FALSE(netz.colObjects.Contains(id)) << id;
    int32_t lngOut = 0;
    knoten->Get_ConnectionAbgang(2, lngOut);
    EXPECT_EQ(lngOut, -1);
    // Deleting does not lower the ID counter.
    EXPECT_EQ(netz.AddObject(klasse::Leitung), kabel + 1);

    kp::MsgBoxRecorder rec;
    EXPECT_EQ(netz.DelObject(999), -1);
    EXPECT_EQ(rec.calls().size(), 1u);
}

TEST_F(NetzMitBaum, PositionLookupPrefersDeviceOverBranch)
{
    // Node 2 stands in the column at x 120, outlet 1 at y 60.
    knoten->Set_Position(120, 60, 1);
    knoten->Set_Position(120, 120, 2);
    int32_t zusatz = -1;
    EXPECT_EQ(netz.GetObjectIDByPos(150, 130, &zusatz), 2);
    EXPECT_EQ(zusatz, 2);
    EXPECT_EQ(netz.GetObjectIDByPos(5000, 5000), -1);
    EXPECT_FALSE(netz.GetObjectByPos(5000, 5000));
    auto kabel = netz.AddObject(klasse::Leitung);
    netz.GetObjectByID(kabel)->Set_Position(300, 300, 1);
    EXPECT_EQ(netz.GetObjectByPos(330, 330)->ID(), kabel);
}

TEST_F(NetzMitBaum, ResetSelectionClearsEveryMark)
{
    netz.colObjects.forEach([](const NetzObjekt& o) {
        o->blnSelected = true;
        return true;
    });
    netz.ResetSelection();
    int marked = 0;
    netz.colObjects.forEach([&](const NetzObjekt& o) {
        marked += o->blnSelected ? 1 : 0;
        return true;
    });
    EXPECT_EQ(marked, 0);
}

TEST(clsNetz, ZoomStepsAndLimits)
{
    // The plan's cell is that of the painter attached to it.
    Planzeichner maler;
    clsNetz netz;
    netz.setZeichner(&maler);
    int steps = 0;
    for (int i = 0; i < 20; ++i) {
        const float before = maler.ZoomFaktor();
        maler.Zoom(1);
        steps += maler.ZoomFaktor() != before ? 1 : 0;
    }
    EXPECT_EQ(steps, 8);
    EXPECT_NEAR(maler.ZoomFaktor(), 2.1436, 1e-3);
    maler.setZoomFaktor(1.0f);
    steps = 0;
    for (int i = 0; i < 40; ++i) {
        const float before = maler.ZoomFaktor();
        maler.Zoom(-1);
        steps += maler.ZoomFaktor() != before ? 1 : 0;
    }
    EXPECT_EQ(steps, 25);
    EXPECT_NEAR(maler.ZoomFaktor(), 0.0923, 1e-3);
    maler.setZoomFaktor(0.6f);
    EXPECT_EQ(netz.RectL(), 36);
    maler.setZoomFaktor(0.7f);
    EXPECT_EQ(netz.RectL(), 42);
}

TEST(clsNetz, LargePlanStaysFast)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    // A long chain node - branch - node ...: the walk must neither recurse nor slow down.
    int32_t oben = 2;
    for (int i = 0; i < 2000; ++i) {
        const int32_t zweig = 10 + 2 * i;
        ASSERT_EQ(fuegeEin<TestZweig>(netz, zweig), zweig);
        const int32_t unten = netz.AddObject(klasse::Verteilung, QString(), zweig + 1);
        netz.GetObjectByID(unten)->AddAbgang();
        ASSERT_TRUE(netz.Connect(oben, zweig, 1));
        ASSERT_TRUE(netz.Connect(zweig, unten, 1));
        oben = unten;
    }
    int visited = 0;
    netz.addObjectFoundHandler([&](int32_t, int16_t, int32_t) { ++visited; });
    netz.CollectSubtree(netz.ObjectRoot());
    EXPECT_EQ(visited, 4002);
    EXPECT_EQ(netz.DelObject(10), 0);
    EXPECT_EQ(netz.colObjects.Count(), 2);
}

TEST(clsNetz, DeletingTheSupplyEmptiesThePlanAndItsRoot)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    EXPECT_EQ(netz.DelObject(1), 0);
    EXPECT_EQ(netz.colObjects.Count(), 0);
    EXPECT_FALSE(netz.ObjectRoot());
    EXPECT_TRUE(err.fake->reports.empty());
}
