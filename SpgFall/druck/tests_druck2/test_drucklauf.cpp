// The page tree of a plan, the check rules and the print run's order, numbers, captions and sheet names,
// recorded through a page-routine stand-in.
#include "SpgFall/druck/DruckLauf.h"
#include "SpgFall/druck/tests_druck2/Plan.h"
#include "platform/core/RuntimeError.h"

#include <QStringList>

namespace {

// Builds one text per page node as text|key|tag|parent so a test can compare the whole tree in one
// list; parent is the index of the node's heading, and -1 marks a top-level node.
QStringList zeilen(const SeitenListe& s)
{
    QStringList l;
    for (const SeitenKnoten& k : s)
        l << QStringLiteral("%1|%2|%3|%4").arg(k.strText, k.strKey, k.strTag).arg(k.parent);
    return l;
}

// Returns the position of the first node with this tag, or -1 when there is none; callers cast the
// result to size_t without checking, so the tag must exist.
int index(const SeitenListe& s, const QString& tag)
{
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].strTag == tag)
            return int(i);
    return -1;
}

// Records every call; PrintNetzTeil answers "not complete" for the first `blaetter - 1` calls of a plan page.
struct Recorder : ISeitenDrucker {
    QStringList calls;
    int blaetter = 1;
    int gezeichnet = 0;
    int32_t modus = -1;
    bool printRun = false;
    // When non-empty, any call routed through pruefe whose text starts with this prefix raises;
    // PrintNetzTeil, Vorbereiten and Abschliessen skip pruefe and never raise.
    QString wirftBei;

    void pruefe(const QString& c)
    {
        calls << c;
        if (!wirftBei.isEmpty() && c.startsWith(wirftBei))
            kp::raise(5, QStringLiteral("Test"), QStringLiteral("Drucker weg"));
    }
    int DruckeDeckblatt() override { pruefe(QStringLiteral("Deckblatt")); return 0; }
    int DruckeStueckliste(const QString& t, int n) override
    {
        pruefe(QStringLiteral("Stueckliste %1 %2").arg(t).arg(n));
        return 0;
    }
    // Derives a sheet and connector from the branch id so the tests can recompute them: for
    // example, branch 7 gives s = 107 and k = 1, and branch 8 gives s = 108 and k = 2.
    void ZweigAnschluss(int32_t z, int32_t& s, int32_t& k) override
    {
        s = 100 + z;
        k = z % 2 ? 1 : 2;
    }
    void setPrintRun(bool b) override { printRun = b; }
    // Resetting the sheet counter here makes each plan page count its sheets from zero again.
    void setPrintModus(int32_t m) override
    {
        modus = m;
        gezeichnet = 0;
    }
    // In mode 1 every call reports complete; otherwise the n-th call returns true only once n
    // reaches blaetter, so blaetter = 3 answers false, false, true and yields three sheets.
    bool PrintNetzTeil(int32_t s, int32_t k, int32_t x, int32_t y) override
    {
        calls << QStringLiteral("PrintNetzTeil %1 %2 %3 %4 m%5 run%6").arg(s).arg(k).arg(x).arg(y).arg(modus).arg(printRun);
        if (modus == 1)
            return true;
        return ++gezeichnet >= blaetter;
    }
    int DruckeTeilbaum(const QString& name, const QString& text, int nr) override
    {
        pruefe(QStringLiteral("Teilbaum %1|%2|%3").arg(name, text).arg(nr));
        return 0;
    }
    void TabellenVorbereiten() override { calls << QStringLiteral("Vorbereiten"); }
    void TabellenAbschliessen() override { calls << QStringLiteral("Abschliessen"); }
    int DruckeTabellen(const QString& titel, int n) override
    {
        pruefe(QStringLiteral("Tabellen %1|%2").arg(titel).arg(n));
        return 0;
    }
};

class Seitenbaum : public ::testing::Test {
protected:
    void SetUp() override
    {
        // node 2 → A → X → B → Y → C → Z (consumers only), and a second branch from node 2 to consumers.
        a = p.zweig(2, QStringLiteral("X"));
        b = p.zweig(a.ende, QStringLiteral("Y"));
        c = p.zweig(b.ende, QStringLiteral("Z"));
        p.verbraucher(c.ende, QStringLiteral("Herd"));
        d = p.zweig(2, QStringLiteral("W"));
        p.verbraucher(d.ende, QStringLiteral("Licht"));
        // The tree is built only after every branch exists, so headings follow insertion order:
        // A's X, then D's W, then B's Y.
        seiten = BaueSeitenbaum(*p.netz);
    }
    QString id(const Plan::Zweig& z) const { return QString::number(z.zweig); }

    Plan p;
    Plan::Zweig a, b, c, d;
    SeitenListe seiten;
    Recorder r;
};

} // namespace

// Parents 3, 6 and 9 are the rows of headings X, W and Y. Y sits under row 3 because B hangs from
// A's end node. C gets no heading because its end feeds only a consumer, while D stays because it
// starts at node 2.
TEST_F(Seitenbaum, HeadingsInInsertionOrderAndOnlyBranchesThatFeedBranchesBelowLevelZero)
{
    const QString A = id(a), B = id(b), D = id(d);
    EXPECT_EQ(zeilen(seiten), (QStringList{
                                  "Deckblatt||Deck|-1",
                                  "Stücklisten (nach Anlagen)||Stk0|-1",
                                  "Stücklisten (Gesamt)||Stk1|-1",
                                  "X|Z" + A + "|X|-1",
                                  "P|G" + A + "|G" + A + "|3",
                                  "T|T" + A + "|T" + A + "|3",
                                  "W|Z" + D + "|X|-1",
                                  "P|G" + D + "|G" + D + "|6",
                                  "T|T" + D + "|T" + D + "|6",
                                  "Y|Z" + B + "|X|3",
                                  "P|G" + B + "|G" + B + "|9",
                                  "T|T" + B + "|T" + B + "|9",
                              }));
    // A freshly built tree has no node ticked.
    for (const SeitenKnoten& k : seiten)
        EXPECT_FALSE(k.blnChecked);
}

// With node 2 removed, the branch hangs directly on supply 1, and only the three fixed pages
// (cover sheet and two parts lists) remain.
TEST(SeitenbaumFaelle, SupplyFeedingABranchDirectlyGivesOnlyTheFixedPages)
{
    Plan p;
    p.netz->DelObject(2);
    const int32_t zw = p.netz->AddObject(klasse::Zweig);
    const int32_t ende = p.netz->AddObject(klasse::Verteilung, QStringLiteral("HV"));
    p.obj(ende)->AddAbgang();
    ASSERT_TRUE(p.netz->Connect(1, zw, 1));
    ASSERT_TRUE(p.netz->Connect(zw, ende, 1));
    EXPECT_EQ(BaueSeitenbaum(*p.netz).size(), 3u);
    // A new plan with one branch from node 2 to consumers: one heading with its two pages.
    Plan q;
    auto z = q.zweig(2, QStringLiteral("UV"));
    q.verbraucher(z.ende, QStringLiteral("Dose"));
    const SeitenListe s = BaueSeitenbaum(*q.netz);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[3].strText, QStringLiteral("UV"));
    // Walks other windows start add nothing.
    q.netz->CollectSubtree(q.netz->ObjectRoot());
    EXPECT_EQ(BaueSeitenbaum(*q.netz).size(), 6u);
}

// Clicking a heading never ticks it, while clicking a page toggles it. WaehleSeiten mode 0 ticks
// exactly the pages. Mode 2 ticks only the page with the given tag, and none when the tag is
// unknown. Mode 1 clears every node.
TEST_F(Seitenbaum, CheckRules)
{
    const int kopf = index(seiten, QStringLiteral("X"));
    KlickeKnoten(seiten, kopf);
    EXPECT_FALSE(seiten[size_t(kopf)].blnChecked);
    KlickeKnoten(seiten, 0);
    EXPECT_TRUE(seiten[0].blnChecked);
    KlickeKnoten(seiten, 0);
    EXPECT_FALSE(seiten[0].blnChecked);
    WaehleSeiten(seiten, 0, {});
    for (const SeitenKnoten& k : seiten)
        EXPECT_EQ(k.blnChecked, k.IstSeite());
    WaehleSeiten(seiten, 2, QStringLiteral("G") + id(b));
    int getickt = 0;
    for (const SeitenKnoten& k : seiten)
        getickt += k.blnChecked;
    EXPECT_EQ(getickt, 1);
    EXPECT_TRUE(seiten[size_t(index(seiten, QStringLiteral("G") + id(b)))].blnChecked);
    WaehleSeiten(seiten, 2, QStringLiteral("G999"));
    for (const SeitenKnoten& k : seiten)
        EXPECT_FALSE(k.blnChecked);
    WaehleSeiten(seiten, 2, QStringLiteral("Stk1"));
    EXPECT_TRUE(seiten[2].blnChecked);
    WaehleSeiten(seiten, 1, {});
    for (const SeitenKnoten& k : seiten)
        EXPECT_FALSE(k.blnChecked);
}

// The plan and tables of A both carry number 1, and B's tables take number 2. The plan call uses y
// = -20 for connector 1 and -90 for connector 2, while table calls always use -20. The run flag is
// cleared again at the end.
TEST_F(Seitenbaum, PlanAndTablesPageOfOneBranchShareANumber)
{
    const QString A = id(a), B = id(b);
    seiten[size_t(index(seiten, "G" + A))].blnChecked = true;
    seiten[size_t(index(seiten, "T" + A))].blnChecked = true;
    seiten[size_t(index(seiten, "T" + B))].blnChecked = true;
    EXPECT_EQ(DruckeSeiten(seiten, r), 1);
    const int32_t sA = 100 + a.zweig, kA = a.zweig % 2 ? 1 : 2;
    const int32_t sB = 100 + b.zweig, kB = b.zweig % 2 ? 1 : 2;
    EXPECT_EQ(r.calls, (QStringList{
                           QStringLiteral("PrintNetzTeil %1 %2 0 %3 m0 run1").arg(sA).arg(kA).arg(kA == 1 ? -20 : -90),
                           "Teilbaum G" + A + "_0|Plan 1 X|1",
                           "Vorbereiten",
                           QStringLiteral("PrintNetzTeil %1 %2 0 -20 m1 run1").arg(sA).arg(kA),
                           "Abschliessen",
                           "Tabellen X|1",
                           "Vorbereiten",
                           QStringLiteral("PrintNetzTeil %1 %2 0 -20 m1 run1").arg(sB).arg(kB),
                           "Abschliessen",
                           "Tabellen X / Y|2",
                       }));
    EXPECT_FALSE(r.printRun);
}

// One plan spread over three sheets keeps the number 1, gets sub-numbers .1 to .3 and name
// suffixes _0 to _2, and the fixed pages come first.
TEST_F(Seitenbaum, FixedPagesAndAPlanOfThreeSheets)
{
    const QString B = id(b);
    seiten[0].blnChecked = true;
    seiten[2].blnChecked = true;
    seiten[size_t(index(seiten, "G" + B))].blnChecked = true;
    r.blaetter = 3;
    EXPECT_EQ(DruckeSeiten(seiten, r), 1);
    EXPECT_EQ(r.calls.filter(QStringLiteral("Teilbaum")),
              (QStringList{"Teilbaum G" + B + "_0|Plan 1.1 X / Y|1", "Teilbaum G" + B + "_1|Plan 1.2 X / Y|1",
                           "Teilbaum G" + B + "_2|Plan 1.3 X / Y|1"}));
    EXPECT_EQ(r.calls.first(), QStringLiteral("Deckblatt"));
    EXPECT_EQ(r.calls[1], QStringLiteral("Stueckliste 1 1"));
}

// With nothing ticked the run returns 0 without any page call. Once every page is ticked, the
// first tables page raises, so the run returns -1, passes the message out, clears the run flag and
// attempts no further tables page.
TEST_F(Seitenbaum, NothingTickedAndAFailingPage)
{
    EXPECT_EQ(DruckeSeiten(seiten, r), 0);
    EXPECT_TRUE(r.calls.isEmpty());
    WaehleSeiten(seiten, 0, {});
    r.wirftBei = QStringLiteral("Tabellen");
    QString fehler;
    EXPECT_EQ(DruckeSeiten(seiten, r, &fehler), -1);
    EXPECT_EQ(fehler, QStringLiteral("Drucker weg"));
    EXPECT_FALSE(r.printRun);
    EXPECT_EQ(r.calls.filter(QStringLiteral("Tabellen")).size(), 1);
}
