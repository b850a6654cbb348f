// Tests of the element classes supply, node, cable, meter, switch and terminal: creation values, names,
// connections, conductor assignment, outlets, hit tests, designations and parameter copies.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsNetzeinspeisung.h"
#include "SpgFall/elemente/clsSchalter.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/TestElemente.h"
#include "platform/core/MsgBox.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Adds an element of classId to the net and returns it through objektAls as T.
template <class T>
ObjRef<T> neu(clsNetz& netz, int16_t classId)
{
    return objektAls<T>(netz.GetObjectByID(netz.AddObject(classId)));
}


} // namespace

TEST(Elemente, NamesWithBlanksGiveTheClassDefault)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    // Classes 1, 2, 5 and 14 answer a blank name with their class default; classes 4 and 15 keep
    // the blanks as given.
    const std::vector<std::pair<int16_t, QString>> faelle = {
        {1, "Netzeinspeisung"}, {2, "Leitung"}, {5, "Zähler"}, {14, "Schalter"}, {4, "   "}, {15, "   "}};
    for (const auto& [classId, name] : faelle) {
        NetzObjekt o = netz.GetObjectByID(netz.AddObject(classId));
        o->setName(QStringLiteral("   "));
        EXPECT_EQ(o->Name(), name) << classId;
        o->setName(QStringLiteral("X1"));
        EXPECT_EQ(o->Name(), QStringLiteral("X1")) << classId;
    }
}

// With these cases the cable's single cell at (120, 60) is open on all four sides, 120 to 180 in X
// and 60 to 120 in Y: every edge misses while 120.5 and 179.9 hit.
TEST(Elemente, SingleCellHitTestIsStrict)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    NetzObjekt k = netz.GetObjectByID(netz.AddObject(klasse::Leitung));
    k->Set_Position(120, 60, 1);
    float x = 0, y = 0;
    k->Get_Position(x, y, 1);
    EXPECT_EQ(x, 120.0f);
    EXPECT_EQ(y, 60.0f);
    struct Fall {
        float x, y;
        bool hit;
    };
    for (const Fall& f : {Fall{150, 90, true}, Fall{120, 90, false}, Fall{180, 90, false}, Fall{150, 60, false},
                          Fall{150, 120, false}, Fall{120.5f, 60.5f, true}, Fall{179.9f, 119.9f, true}}) {
        // 77 must survive every case: a single-cell element never writes the slot number, hit or
        // miss.
        int32_t zusatz = 77;
        EXPECT_EQ(k->IsGridPosition(f.x, f.y, &zusatz), f.hit) << f.x << "," << f.y;
        EXPECT_EQ(zusatz, 77);
    }
    // Without a model there is no cell size to test against.
    clsSchalter ohneNetz;
    EXPECT_EQ(kptest::errorNumber([&] { ohneNetz.IsGridPosition(1, 1); }), kp::err::NoObject);
}

TEST(Elemente, SymbolColourRule)
{
    struct Fall {
        bool selected;
        int16_t status;
        long farbe;
    };
    // Selected gives 0xFF0000 whatever the status; unselected, status 0 and -2 give 0, -1 gives
    // 0xABABAB and positive statuses give 0xFF.
    const std::vector<Fall> faelle = {
        {false, 0, 0},          {false, -2, 0},         {false, -1, 0xABABAB}, {false, 1, 0xFF},
        {false, 5, 0xFF},       {true, 5, 0xFF0000},    {true, -1, 0xFF0000},  {true, 0, 0xFF0000},
    };
    for (const auto& f : faelle) {
        clsKlemme k;
        k.blnSelected = f.selected;
        k.intStatus = f.status;
        EXPECT_EQ(k.SymbolFarbe(), f.farbe) << f.selected << " " << f.status;
    }
}

// --- supply

TEST(Netzeinspeisung, CreationAndOutput)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    // After Create the supply has ID 1; the node is ID 2.
    auto s = objektAls<clsNetzeinspeisung>(netz.GetObjectByID(1));
    int16_t pen = -1;
    LeiterFlags l{};
    // A new supply's terminal 1 carries N_PE with flags {false, true, true, true}.
    EXPECT_TRUE(s->Get_Verschaltung(pen, l, 1));
    EXPECT_EQ(pen, pen::N_PE);
    EXPECT_EQ(l, (LeiterFlags{false, true, true, true}));

    // Another terminal: false, the caller's values untouched.
    pen = 9;
    LeiterFlags unberuehrt{true, false, false, false};
    EXPECT_FALSE(s->Get_Verschaltung(pen, unberuehrt, 2));
    EXPECT_EQ(pen, 9);
    EXPECT_EQ(unberuehrt, (LeiterFlags{true, false, false, false}));
    EXPECT_FALSE(s->Set_Verschaltung(pen::PE, unberuehrt, 2));

    // Terminal 2 is refused before the rule is asked (no message, no look-up of the unknown ID).
    EXPECT_FALSE(s->ConnectOUT(12345, 2));
    // ConnectIN and DisconnectIN are refused: the supply has no input.
    EXPECT_FALSE(s->ConnectIN(2, 1));
    EXPECT_FALSE(s->DisconnectIN(2));

    // Create has connected the supply's output to object 2; disconnecting sets the ID to -1 while
    // the flag keeps 1, so a second call no longer matches and fails.
    EXPECT_TRUE(s->DisconnectOUT(2));
    std::vector<int32_t> out, flags;
    s->Get_ConnectionsOUT(out, flags);
    EXPECT_EQ(out, std::vector<int32_t>{-1});
    EXPECT_EQ(flags, std::vector<int32_t>{1});
    EXPECT_FALSE(s->DisconnectOUT(2));
}

// --- node

class Knoten : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every fixture case works on node 2, which Create builds.
        ASSERT_TRUE(netz.Create());
        k = objektAls<clsVerteilung>(netz.GetObjectByID(2));
    }
    ErrPtnrScope err;
    clsNetz netz;
    ObjRef<clsVerteilung> k;
};

// A new node has no outlet, yet Get_ConnectionsOUT gives one entry of -1 with flag -1 and position
// 1 answers -1000; position 0 is a subscript error.
TEST(Verteilung, NewNodeHasNoOutletYet)
{
    clsVerteilung k;
    EXPECT_EQ(k.AnzahlAbgaenge(), 0);
    std::vector<int32_t> out, flags;
    EXPECT_TRUE(k.Get_ConnectionsOUT(out, flags));
    EXPECT_EQ(out, std::vector<int32_t>{-1});
    EXPECT_EQ(flags, std::vector<int32_t>{-1});
    float x = 0, y = 0;
    k.Get_Position(x, y, 1);
    EXPECT_EQ(x, -1000.0f);
    EXPECT_EQ(y, -1000.0f);
    EXPECT_EQ(kptest::errorNumber([&] { k.Get_Position(x, y, 0); }), kp::err::Subscript);
    EXPECT_FALSE(k.DelAbgang(1));
}

// Three outlets with consumer 10 on outlet 3; deleting the free outlet 2 moves 10 up to outlet 2,
// and the consumer's input terminal follows to 2.
TEST_F(Knoten, DelAbgangMovesLaterElementsUp)
{
    k->AddAbgang();
    k->AddAbgang();
    ASSERT_EQ(k->AnzahlAbgaenge(), 3);
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 10), 10);
    ASSERT_TRUE(netz.Connect(2, 10, 3));
    k->Set_Position(120, 60, 1);
    k->Set_Position(120, 120, 2);
    k->Set_Position(120, 180, 3);

    // An occupied outlet and numbers outside 1..3 are refused.
    EXPECT_FALSE(k->DelAbgang(3)); // occupied
    EXPECT_FALSE(k->DelAbgang(4));
    EXPECT_FALSE(k->DelAbgang(0));
    EXPECT_TRUE(k->DelAbgang(2));
    EXPECT_EQ(k->AnzahlAbgaenge(), 2);
    int32_t lngOut = 0, lngAbgang = 0;
    k->Get_ConnectionAbgang(2, lngOut);
    EXPECT_EQ(lngOut, 10);
    k->Get_AbgangNachID(10, lngAbgang);
    EXPECT_EQ(lngAbgang, 2);
    int32_t in = 0, klemme = 0;
    netz.GetObjectByID(10)->Get_ConnectionIN(in, klemme);
    EXPECT_EQ(in, 2);
    EXPECT_EQ(klemme, 2);
    // The rows stay with the list positions.
    float x = 0, y = 0;
    // Positions stay with list positions: outlet 2 keeps Y 120, not the 180 of the consumer's old
    // outlet.
    k->Get_Position(x, y, 2);
    EXPECT_EQ(y, 120.0f);
    EXPECT_FALSE(k->Get_ConnectionAbgang(3, lngOut));
    EXPECT_EQ(lngOut, -1);
}

TEST_F(Knoten, OutletConnectionRules)
{
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 10), 10);
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 11), 11);
    EXPECT_FALSE(k->ConnectOUT(10, 2)); // no outlet 2 yet
    EXPECT_TRUE(k->ConnectOUT(10, 1));
    EXPECT_FALSE(k->ConnectOUT(11, 1)); // occupied
    EXPECT_TRUE(k->DisconnectOUT(10));
    std::vector<int32_t> out, flags;
    k->Get_ConnectionsOUT(out, flags);
    EXPECT_EQ(out, std::vector<int32_t>{-1});
    EXPECT_EQ(flags, std::vector<int32_t>{1}); // the state flag keeps 1
    // The refused call with ID -1 still sets the flag to -1, unlike DisconnectOUT, which left it
    // at 1.
    EXPECT_FALSE(k->ConnectOUT(-1, 1));
    k->Get_ConnectionsOUT(out, flags);
    EXPECT_EQ(flags, std::vector<int32_t>{-1});
    {
        // The recorder catches message boxes; exactly one appears when the rule refuses the supply
        // as target.
        kp::MsgBoxRecorder rec;
        EXPECT_FALSE(k->ConnectOUT(1, 1)); // a node never feeds the supply
        EXPECT_EQ(rec.calls().size(), 1u);
    }
    k->AddAbgang();
    EXPECT_TRUE(k->ConnectOUT(11, 2));
    // Outlet 2 now holds a consumer marked as socket; both flags come back true.
    bool verbraucher = false, steckdose = true;
    objektAls<TestVerbraucher>(netz.GetObjectByID(11))->steckdose = true;
    k->CheckVerbraucher(verbraucher, steckdose);
    EXPECT_TRUE(verbraucher);
    EXPECT_TRUE(steckdose);
}

TEST_F(Knoten, AssignmentPerOutlet)
{
    k->AddAbgang();
    ASSERT_EQ(fuegeEin<TestVerbraucher>(netz, 10), 10);
    // Consumer 10 sits on outlet 2 while outlet 1 stays free; the supply is set to PEN so the two
    // answers differ.
    ASSERT_TRUE(netz.Connect(2, 10, 2));
    netz.GetObjectByID(10)->Set_Verschaltung(pen::PE, LeiterFlags{false, false, true, false}, 1);
    netz.GetObjectByID(1)->Set_Verschaltung(pen::PEN, LeiterFlags{false, true, true, false}, 1);
    int16_t pen = -1;
    LeiterFlags l{};
    k->Get_Verschaltung(pen, l, 2); // the element on the outlet answers
    EXPECT_EQ(pen, pen::PE);
    EXPECT_EQ(l, (LeiterFlags{false, false, true, false}));
    k->Get_Verschaltung(pen, l, 1); // free outlet: the feeder answers
    EXPECT_EQ(pen, pen::PEN);
    EXPECT_EQ(l, (LeiterFlags{false, true, true, false}));
    // Outlet 3 does not exist: subscript error.
    EXPECT_EQ(kptest::errorNumber([&] { k->Get_Verschaltung(pen, l, 3); }), kp::err::Subscript);

    // Without a feeder the node's own assignment, which Set_Verschaltung sets for any terminal.
    clsVerteilung frei;
    EXPECT_TRUE(frei.Set_Verschaltung(pen::PE, LeiterFlags{false, true, false, false}, 7));
    frei.Get_Verschaltung(pen, l, 1);
    EXPECT_EQ(pen, pen::PE);
    EXPECT_EQ(l, (LeiterFlags{false, true, false, false}));
}

TEST_F(Knoten, HitTestPerOutlet)
{
    // Two outlets at Y 60 and 120; the third Set_Position is beyond the count and ignored.
    k->AddAbgang();
    k->Set_Position(120, 60, 1);
    k->Set_Position(120, 120, 2);
    k->Set_Position(999, 999, 3); // beyond the count: ignored
    struct Fall {
        float x, y;
        bool hit;
        int32_t outlet;
    };
    // X is closed from 120 to 180, each row half-open in Y: 120 belongs to outlet 2 and 180 to
    // none; a miss leaves zusatz at -5.
    for (const Fall& f : {Fall{120, 60, true, 1}, Fall{180, 100, true, 1}, Fall{150, 120, true, 2},
                          Fall{150, 179.9f, true, 2}, Fall{150, 180, false, -5}, Fall{119.9f, 70, false, -5},
                          Fall{180.1f, 70, false, -5}}) {
        int32_t zusatz = -5;
        EXPECT_EQ(k->IsGridPosition(f.x, f.y, &zusatz), f.hit) << f.x << "," << f.y;
        EXPECT_EQ(zusatz, f.outlet) << f.x << "," << f.y;
    }
}

TEST(Verteilung, ShortCircuitMinimum)
{
    struct Fall {
        double ik1, ik2, erwartet;
    };
    // The smaller current, where a second current of 0 or below is skipped: {500, 400} gives 400,
    // {500, 0} and {500, 600} give 500, two -1 give -1.
    for (const Fall& f : {Fall{500, 400, 400}, Fall{500, 0, 500}, Fall{500, -1, 500}, Fall{500, 600, 500},
                          Fall{500, 500, 500}, Fall{-1, -1, -1}}) {
        clsVerteilung k;
        k.Set_Kurzschlussstrom(f.ik1, f.ik2);
        EXPECT_DOUBLE_EQ(k.Kurzschlussstrom_min(), f.erwartet) << f.ik1 << " " << f.ik2;
    }
}

// A node no check has reached has no short-circuit current: -1, which the plan label and the lists show as
// nothing (0 would read as "0 A").
TEST(Verteilung, NeverCheckedHasNoShortCircuitCurrent)
{
    const clsVerteilung k;
    EXPECT_EQ(k.Kurzschlussstrom_min(), -1.0);
    double ik1 = 0, ik2 = 0;
    k.Get_Kurzschlussstrom(ik1, ik2);
    EXPECT_EQ(ik1, -1.0);
    EXPECT_EQ(ik2, -1.0);
}

TEST(Verteilung, ResetResults)
{
    clsVerteilung k;
    // ResetErgebnisse clears voltage drop, its flag and the short-circuit current, sets the socket
    // flag, and keeps U and I.
    k.Set_Spannungsfall(3, 1.2, true);
    k.Set_U(1, 230, 0);
    k.ResetErgebnisse();
    double g = 0, s = 0;
    bool v = true;
    EXPECT_EQ(k.Get_Spannungsfall(g, s, v), -1.0);
    EXPECT_EQ(g, -1.0);
    EXPECT_EQ(s, -1.0);
    EXPECT_FALSE(v);
    EXPECT_TRUE(k.Steckdose());
    EXPECT_EQ(k.Kurzschlussstrom_min(), -1.0);
    double re = 0, im = 0;
    k.Get_U(1, re, im);
    EXPECT_EQ(re, 230.0); // U and I stay
}

TEST(Verteilung, PowerPerConductor)
{
    clsVerteilung k;
    // Power is the voltage against conductor 0 times the conjugate current: (232 - 2) × (10 + 5j)
    // = 2300 + 1150j; conductor 0 itself gives 0.
    k.Set_U(0, 2, 0);
    k.Set_U(1, 232, 0);
    k.Set_I(1, 10, -5);
    double p = 7, q = 7;
    EXPECT_TRUE(k.Get_PQ(1, p, q));
    EXPECT_DOUBLE_EQ(p, 2300.0);
    EXPECT_DOUBLE_EQ(q, 1150.0);
    EXPECT_TRUE(k.Get_PQ(0, p, q));
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(q, 0.0);
    p = q = 7;
    // Conductor 4 returns false with p and q untouched, yet Set_U(4) and Get_PQ(-1) are subscript
    // errors.
    EXPECT_FALSE(k.Get_PQ(4, p, q));
    EXPECT_EQ(p, 7.0);
    EXPECT_EQ(kptest::errorNumber([&] { k.Get_PQ(-1, p, q); }), kp::err::Subscript);
    EXPECT_EQ(kptest::errorNumber([&] { k.Set_U(4, 0, 0); }), kp::err::Subscript);
}

TEST(Verteilung, SymbolTypeByOutlet)
{
    // One outlet is drawn alone; with three, first, middle and last differ, and 0 or below asks
    // for the connector.
    clsVerteilung k;
    k.AddAbgang();
    EXPECT_EQ(k.SymbolTyp(1), clsVerteilung::AbgangEinzeln);
    k.AddAbgang();
    k.AddAbgang();
    struct Fall {
        int32_t outlet;
        int16_t typ;
    };
    for (const Fall& f : {Fall{1, clsVerteilung::AbgangErster}, Fall{2, clsVerteilung::AbgangMitte},
                          Fall{3, clsVerteilung::AbgangLetzter}, Fall{0, clsVerteilung::AbgangVerbinder},
                          Fall{-1, clsVerteilung::AbgangVerbinder}})
        EXPECT_EQ(k.SymbolTyp(f.outlet), f.typ) << f.outlet;
}

// --- cable

TEST(Leitung, CreationValues)
{
    clsLeitung l;
    QString bauart, verlegeart;
    double q = 0, laenge = -1, strom = 0;
    int32_t anzahl = 0, temp = 0, kreise = 0, anordnung = 0;
    // New cable: section 2.5, length 0, count 1, temperature 20, one circuit, arrangement 1,
    // current -1; CheckDefined then sets status -1.
    l.Get_Leitungtyp(bauart, q, laenge, anzahl);
    l.Get_Parameter2(verlegeart, temp, kreise, anordnung, strom);
    EXPECT_EQ(q, 2.5);
    EXPECT_EQ(laenge, 0.0);
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(temp, 20);
    EXPECT_EQ(kreise, 1);
    EXPECT_EQ(anordnung, 1);
    EXPECT_EQ(strom, -1.0);
    EXPECT_EQ(l.Get_LenAsText(), QStringLiteral("0 m"));
    EXPECT_EQ(l.ZweigID(), -1);
    l.CheckDefined();
    EXPECT_EQ(l.Status(), -1);
}

TEST(Leitung, ZeroSequenceFallsBackToPositiveSequence)
{
    clsLeitung l;
    // With R0 given as 0 both zero-sequence values fall back: R0 takes R and X0 takes X, though X0
    // 0.5 was given.
    l.Set_Parameter(0.2, 0.08, 0, 0.5);
    double r = 0, x = 0, r0 = 0, x0 = 0;
    l.Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r0, 0.2);
    EXPECT_EQ(x0, 0.08);
    l.Set_Parameter(0.2, 0.08, 0.8, 0.3);
    l.Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r0, 0.8);
    EXPECT_EQ(x0, 0.3);
}

TEST(Leitung, Designation)
{
    struct Fall {
        QString bauart;
        double querschnitt;
        QString bez, q;
    };
    // Types ending in ".." or "..x" lose that suffix and give a second section, 95 giving "95/50";
    // other types give one section with a decimal comma, 1.55 giving "1,6" and 1.45 giving "1,4".
    const std::vector<Fall> faelle = {
        {"NYCWY..", 95, "NYCWY", "95/50"},   {"NYCWY..", 16, "NYCWY", "16/16"},
        {"NYCWY..x", 400, "NYCWY", "400/185"}, {"NYCWY..", 25, "NYCWY", "25/16"},
        {"NYCWY..", 2.5, "NYCWY", "2,5/2,5"}, {"NYY-J", 2.5, "NYY-J", "2,5"},
        {"NYY-J", 1.55, "NYY-J", "1,6"},     {"NYY-J", 1.45, "NYY-J", "1,4"},
        {"", 10, "", "10"},
    };
    for (const auto& f : faelle) {
        clsLeitung l;
        l.Set_Leitungtyp(f.bauart, f.querschnitt, 12, 3);
        QString bez, q;
        double laenge = 0;
        int32_t anzahl = 0;
        l.Get_LeitungBez(bez, q, laenge, anzahl);
        EXPECT_EQ(bez, f.bez) << f.bauart.toStdString() << " " << f.querschnitt;
        EXPECT_EQ(q, f.q) << f.bauart.toStdString() << " " << f.querschnitt;
        EXPECT_EQ(laenge, 12.0);
        EXPECT_EQ(anzahl, 3);
    }
}

TEST(Leitung, LengthText)
{
    // Metres with up to one decimal, kilometres from 1000, millimetres below 1; 999.95 stays in
    // metres as "1000,0 m".
    const std::vector<std::pair<double, QString>> faelle = {
        {12.5, "12,5 m"}, {1500, "1,5 km"}, {1000, "1 km"}, {20.005, "20 m"}, {20, "20 m"},
        {0, "0 m"},       {0.5, "500 mm"},  {999.95, "1000,0 m"}, {2.3, "2,3 m"},
    };
    for (const auto& [laenge, text] : faelle) {
        clsLeitung l;
        l.Set_Leitungtyp(QString(), 2.5, laenge, 1);
        EXPECT_EQ(l.Get_LenAsText(), text) << laenge;
    }
    // Trunc gives x minus its floor: 2.75 gives 0.75, -2.75 gives 0.25.
    EXPECT_DOUBLE_EQ(clsLeitung::Trunc(2.75), 0.75);
    EXPECT_DOUBLE_EQ(clsLeitung::Trunc(-2.75), 0.25);
}

TEST(Leitung, CopyTakesParametersButNotPhasen)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    auto a = neu<clsLeitung>(netz, klasse::Leitung);
    auto b = neu<clsLeitung>(netz, klasse::Leitung);
    a->Set_Leitungtyp(QStringLiteral("NYM-J"), 4, 33, 2);
    a->Set_Parameter(0.3, 0.02, 0, 0.9);
    a->Set_Parameter2(QStringLiteral("C"), 25, 3, 2, 32);
    a->intStatus = 6;
    // CopyParam returns false though it copies type, parameters, laying values and status.
    EXPECT_FALSE(b->CopyParam(a));
    QString bauart, verlegeart;
    double q = 0, laenge = 0, strom = 0, r = 0, x = 0, r0 = 0, x0 = 0;
    int32_t anzahl = 0, temp = 0, kreise = 0, anordnung = 0;
    b->Get_Leitungtyp(bauart, q, laenge, anzahl);
    b->Get_Parameter(r, x, r0, x0);
    b->Get_Parameter2(verlegeart, temp, kreise, anordnung, strom);
    EXPECT_EQ(bauart, QStringLiteral("NYM-J"));
    EXPECT_EQ(q, 4.0);
    EXPECT_EQ(laenge, 33.0);
    EXPECT_EQ(anzahl, 2);
    EXPECT_EQ(r0, 0.3); // copied through Get_Parameter: R0 = R
    EXPECT_EQ(x0, 0.02);
    EXPECT_EQ(verlegeart, QStringLiteral("C"));
    EXPECT_EQ(strom, 32.0);
    EXPECT_EQ(b->intStatus, 6);
    // A cable copies only from a cable.
    EXPECT_EQ(kptest::errorNumber([&] { b->CopyParam(netz.GetObjectByID(2)); }), kp::err::TypeMismatch);
}

// --- meter, switch, terminal

TEST(Zaehler, CreationAndCopy)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    // A new meter has type 0 and fill 0xFFFFFF.
    auto a = neu<clsZaehler>(netz, klasse::Zaehler);
    EXPECT_EQ(a->intTyp, 0);
    EXPECT_EQ(a->FillColor(), 0xFFFFFF);
    auto b = neu<clsZaehler>(netz, klasse::Zaehler);
    b->Set_Parameter(1);
    b->setFillColor(0xC0C0C0);
    b->intStatus = 3;
    // CopyParam carries type, fill colour and status from b to a.
    a->CopyParam(b);
    int16_t typ = -1;
    a->Get_Parameter(typ);
    EXPECT_EQ(typ, 1);
    EXPECT_EQ(a->FillColor(), 0xC0C0C0);
    EXPECT_EQ(a->Status(), 3);
}

TEST(SchalterKlemme, CopyParam)
{
    auto quelleK = std::make_shared<clsKlemme>();
    quelleK->setName(QStringLiteral("X7"));
    quelleK->intStatus = 2;
    clsKlemme k;
    // A terminal copies name and status.
    k.CopyParam(NetzObjekt(quelleK));
    EXPECT_EQ(k.Name(), QStringLiteral("X7"));
    EXPECT_EQ(k.Status(), 2);

    auto quelleS = std::make_shared<clsSchalter>();
    quelleS->setName(QStringLiteral("Q1"));
    quelleS->intStatus = -1;
    clsSchalter s;
    s.CopyParam(NetzObjekt(quelleS));
    // A switch copies the status but not the name; it keeps its class default.
    EXPECT_EQ(s.Name(), QStringLiteral("Schalter"));
    EXPECT_EQ(s.Status(), -1);
    // Members a switch does not have.
    int16_t pen = 0;
    LeiterFlags l{};
    // A switch raises MemberNotSupported for conductor assignment, outlets and saving.
    EXPECT_EQ(kptest::errorNumber([&] { s.Get_Verschaltung(pen, l, 1); }), kp::err::MemberNotSupported);
    EXPECT_EQ(kptest::errorNumber([&] { s.AddAbgang(); }), kp::err::MemberNotSupported);
    EXPECT_EQ(kptest::errorNumber([&] { s.Save(nullptr, 1); }), kp::err::MemberNotSupported);
}
