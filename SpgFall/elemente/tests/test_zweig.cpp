// The branch element: its slots and the devices' ZweigID, slot positions and hit test, connections
// under the connection rules, conductor assignment, copy and symbol.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "platform/core/MsgBox.h"
#include "shared/clsMFPic.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The error scope is declared before the network, so it is built first and stays in place for
// everything the network does.
class Zweig : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(netz.Create());
        // Each test starts from a new network with one empty branch, z.
        z = objektAls<clsZweig>(netz.GetObjectByID(netz.AddObject(klasse::Zweig)));
    }

    ErrPtnrScope err;
    clsNetz netz;
    ObjRef<clsZweig> z;
};

} // namespace

TEST_F(Zweig, NewBranch)
{
    EXPECT_EQ(z->ClassID(), klasse::Zweig);
    // A new branch has six slots, all empty. It counts 0 devices, has no cable (-1) and
    // FindClassID gives 0.
    EXPECT_EQ(z->AnzahlObjekte(), 6);
    std::vector<int32_t> ids;
    EXPECT_EQ(z->Get_ZweigObjects(ids), 0);
    EXPECT_EQ(ids, std::vector<int32_t>(6, -1));
    EXPECT_EQ(z->Get_LeitungID(), -1);
    EXPECT_EQ(z->FindClassID(netz, klasse::Leitung), 0);
    std::vector<int32_t> out, flag;
    EXPECT_TRUE(z->Get_ConnectionsOUT(out, flag));
    // It has one output, which is free (-1), and that output's flag is 0.
    EXPECT_EQ(out, std::vector<int32_t>{-1});
    EXPECT_EQ(flag, std::vector<int32_t>{0});
    // No default name: a blank name stays blank.
    z->setName(QStringLiteral("  "));
    EXPECT_EQ(z->Name(), QStringLiteral("  "));
}

TEST_F(Zweig, SetZweigObjectsSkipsEmptyEntriesAndTellsTheDevicesTheirBranch)
{
    const int32_t k = netz.AddObject(klasse::Leitung);
    const int32_t f = netz.AddObject(klasse::Sicherung);
    const int32_t s = netz.AddObject(klasse::Schalter);
    const int32_t k2 = netz.AddObject(klasse::Leitung);
    // The 0 and -3 entries are stored as -1 and not counted, so three devices are set and each
    // gets the branch's ID.
    EXPECT_EQ(z->Set_ZweigObjects({s, 0, k, -3, f, 0}), 3);
    std::vector<int32_t> ids;
    EXPECT_EQ(z->Get_ZweigObjects(ids), 3);
    EXPECT_EQ(ids, (std::vector<int32_t>{s, -1, k, -1, f, -1}));
    for (int32_t id : {k, f, s})
        EXPECT_EQ(netz.GetObjectByID(id)->ZweigID(), z->ID()) << id;
    EXPECT_EQ(netz.GetObjectByID(k2)->ZweigID(), -1);
    EXPECT_EQ(z->Get_LeitungID(), k);
    EXPECT_EQ(z->FindClassID(netz, klasse::Sicherung), f);
    EXPECT_EQ(z->FindClassID(netz, klasse::Hausanschlusskasten), 0);

    // A device left out keeps its ZweigID; the first cable is the one in the lower slot.
    EXPECT_EQ(z->Set_ZweigObjects({k2, k}), 2);
    EXPECT_EQ(z->AnzahlObjekte(), 2);
    EXPECT_EQ(z->Get_LeitungID(), k2);
    EXPECT_EQ(netz.GetObjectByID(f)->ZweigID(), z->ID());
}

TEST_F(Zweig, UnknownDeviceIdIsAnErrorAndKeepsWhatWasStoredBefore)
{
    const int32_t k = netz.AddObject(klasse::Leitung);
    kp::MsgBoxRecorder boxen;
    // The unknown ID 999 raises NoObject, yet the list is stored as given and k, placed before it,
    // already has its ZweigID.
    EXPECT_EQ(kptest::errorNumber([&] { z->Set_ZweigObjects({k, 999, -1}); }), kp::err::NoObject);
    std::vector<int32_t> ids;
    z->Get_ZweigObjects(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{k, 999, -1}));
    EXPECT_EQ(netz.GetObjectByID(k)->ZweigID(), z->ID());
}

TEST_F(Zweig, SlotPositionsAndHitTest)
{
    const float L = static_cast<float>(netz.RectL());
    // Slots are 60 wide, which matches the spacing used just below.
    ASSERT_EQ(L, 60.0f);
    for (int32_t i = 1; i <= 6; ++i)
        z->Set_Position(100.0f + 60.0f * static_cast<float>(i - 1), 200.0f, i);
    float x = -5, y = -5;
    z->Get_Position(x, y, 3);
    EXPECT_EQ(x, 220.0f);
    EXPECT_EQ(y, 200.0f);
    // Out of range: outputs unchanged.
    x = y = -5;
    z->Get_Position(x, y, 7);
    z->Get_Position(x, y, 0);
    EXPECT_EQ(x, -5.0f);

    struct Fall {
        float X, Y;
        bool treffer;
        int32_t slot;
    };
    // A cell spans x from its slot's position up to 60 further, with the end excluded, and y from
    // 200 to 260. For example, 159.9 is in slot 1 and 160 starts slot 2. At 460 the slot would be
    // 7, which does not exist, so there is no hit and the slot stays 0.
    for (const Fall& f : {Fall{100, 200, true, 1}, Fall{100, 260, true, 1}, Fall{100, 260.5f, false, 0},
                          Fall{99.9f, 230, false, 0}, Fall{159.9f, 230, true, 1}, Fall{160, 230, true, 2},
                          Fall{459.9f, 230, true, 6}, Fall{460, 230, false, 0}, Fall{130, 199.5f, false, 0}}) {
        int32_t slot = 0;
        EXPECT_EQ(z->IsGridPosition(f.X, f.Y, &slot), f.treffer) << f.X << "," << f.Y;
        EXPECT_EQ(slot, f.slot) << f.X << "," << f.Y;
    }

    // With three slots, slot 4 is neither stored nor hit.
    z->Set_ZweigObjects({-1, -1, -1});
    z->Set_Position(900, 900, 4);
    x = y = -5;
    z->Get_Position(x, y, 4);
    EXPECT_EQ(x, -5.0f);
    int32_t slot = 0;
    EXPECT_FALSE(z->IsGridPosition(300, 230, &slot)); // was slot 4's cell
    // x = 250 gives (250 − 100) / 60 = 2.5, which is slot 3, the last one left.
    EXPECT_TRUE(z->IsGridPosition(250, 230, &slot));
    EXPECT_EQ(slot, 3);
}

TEST_F(Zweig, ConnectionsFollowTheRules)
{
    const int32_t unten = netz.AddObject(klasse::Verteilung);
    EXPECT_TRUE(netz.Connect(2, z->ID(), 1));
    EXPECT_TRUE(netz.Connect(z->ID(), unten, 1));
    int32_t in = 0, klemme = 0;
    EXPECT_TRUE(z->Get_ConnectionIN(in, klemme));
    EXPECT_EQ(in, 2);
    EXPECT_EQ(klemme, 1);
    std::vector<int32_t> out, flag;
    z->Get_ConnectionsOUT(out, flag);
    EXPECT_EQ(out, std::vector<int32_t>{unten});
    // After the connect the output flag reads 1.
    EXPECT_EQ(flag, std::vector<int32_t>{1});

    // Only terminal 1, and without asking the model (an unknown ID would show a message).
    EXPECT_FALSE(z->ConnectOUT(999, 2));
    // Only a node below a branch.
    const int32_t zweig2 = netz.AddObject(klasse::Zweig);
    {
        kp::MsgBoxRecorder boxen;
        // A branch below a branch is refused with one message. The refusals leave the existing
        // output as it was.
        EXPECT_FALSE(z->ConnectOUT(zweig2, 1));
        ASSERT_EQ(boxen.calls().size(), 1u);
        EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Invalid Connection!"));
        EXPECT_FALSE(z->ConnectIN(zweig2, 1));
    }
    z->Get_ConnectionsOUT(out, flag);
    EXPECT_EQ(out, std::vector<int32_t>{unten});

    // Disconnecting an element that is not connected is refused.
    EXPECT_FALSE(z->DisconnectOUT(zweig2));
    EXPECT_TRUE(z->DisconnectOUT(unten));
    z->Get_ConnectionsOUT(out, flag);
    EXPECT_EQ(out, std::vector<int32_t>{-1});
    EXPECT_EQ(flag, std::vector<int32_t>{1}); // the flag is never reset
    EXPECT_TRUE(z->DisconnectIN(2));
    z->Get_ConnectionIN(in, klemme);
    EXPECT_EQ(in, -1);
    // DisconnectIN clears the input element but keeps terminal 1.
    EXPECT_EQ(klemme, 1);
}

TEST_F(Zweig, ConductorAssignmentOnTerminalOneOnly)
{
    struct Fall {
        LeiterFlags l;
        bool drehstrom;
    };
    // Three-phase is reported only when the flags at indexes 1, 2 and 3 are all set. Each case
    // turns off a different one, or all of them.
    for (const Fall& f : {Fall{{false, true, true, true}, true}, Fall{{false, true, true, false}, false},
                          Fall{{false, false, true, true}, false}, Fall{{false, true, false, true}, false},
                          Fall{{false, false, false, false}, false}}) {
        EXPECT_TRUE(z->Set_Verschaltung(pen::PEN, f.l, 1));
        EXPECT_EQ(z->Get_Drehstrom(), f.drehstrom);
        int16_t p = -1;
        // The output flags start opposite to the expected ones, with index 0 set, so the read must
        // overwrite indexes 1 to 3 and leave index 0.
        LeiterFlags l{true, !f.l[1], !f.l[2], !f.l[3]};
        EXPECT_TRUE(z->Get_Verschaltung(p, l, 1));
        EXPECT_EQ(p, pen::PEN);
        EXPECT_EQ(l, (LeiterFlags{true, f.l[1], f.l[2], f.l[3]})); // index 0 untouched
    }
    // Terminal 2 is refused for both set and get. The get leaves p at 7.
    EXPECT_FALSE(z->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, true, true}, 2));
    int16_t p = 7;
    LeiterFlags l{};
    EXPECT_FALSE(z->Get_Verschaltung(p, l, 2));
    EXPECT_EQ(p, 7);
    z->Get_Verschaltung(p, l, 1);
    EXPECT_EQ(p, pen::PEN); // the refused set left it alone
}

TEST_F(Zweig, CopyParamTakesStatusAndCountOnly)
{
    auto quelle = objektAls<clsZweig>(netz.GetObjectByID(netz.AddObject(klasse::Zweig)));
    const int32_t k = netz.AddObject(klasse::Leitung);
    quelle->Set_ZweigObjects({k, -1, -1});
    quelle->intStatus = 5;
    quelle->Set_Verschaltung(pen::PE, LeiterFlags{false, true, false, false}, 1);
    // CopyParam returns false here, but it still copies status 5 and the source's slot count of 1.
    EXPECT_FALSE(z->CopyParam(NetzObjekt(quelle)));
    EXPECT_EQ(z->Status(), 5);
    EXPECT_EQ(z->nObjects, 1);
    std::vector<int32_t> ids;
    z->Get_ZweigObjects(ids);
    // No devices are copied, and neither are the assignment or the three-phase setting, so the
    // assignment stays N_PE.
    EXPECT_EQ(ids, std::vector<int32_t>(6, -1));
    EXPECT_FALSE(z->Get_Drehstrom());
    int16_t p = -1;
    LeiterFlags l{};
    z->Get_Verschaltung(p, l, 1);
    EXPECT_EQ(p, pen::N_PE);
    // Another class is refused.
    EXPECT_THROW(z->CopyParam(netz.GetObjectByID(k)), kp::RuntimeError);
}

TEST_F(Zweig, SymbolIsOneLineInTheStatusColour)
{
    z->Pic(0);
    // The branch symbol drawn for status 0 must use a solid pen 200 wide in #000000.
    QStringList rec = kp::gdi::describeMetafile(z->Metafile()->mfHandle());
    EXPECT_TRUE(rec.join(QStringLiteral("\n")).contains(QStringLiteral("Pen solid 200 #000000")))
        << rec.join(QStringLiteral("\n")).toStdString();
    z->intStatus = 4;
    z->Pic(0);
    rec = kp::gdi::describeMetafile(z->Metafile()->mfHandle());
    // With status 4 the same pen is drawn in #0000ff.
    EXPECT_TRUE(rec.join(QStringLiteral("\n")).contains(QStringLiteral("Pen solid 200 #0000ff")));
}
