// Tests of the print drawing of a plan section page by page with its continuation between the calls, of the
// report mode that fills the page tables, and of the list walk.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/NetzElement.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/testsupport/ZeichenTest.h"
#include "shared/modVmGlobal.h"

#include <tuple>

namespace {

struct Meldung {
    int32_t id;
    int16_t cls;
    int32_t ebene;
    bool operator==(const Meldung& o) const { return id == o.id && cls == o.cls && ebene == o.ebene; }
};

std::ostream& operator<<(std::ostream& os, const Meldung& m)
{
    return os << "(" << m.id << ", " << m.cls << ", " << m.ebene << ")";
}

} // namespace

class Druck : public ZeichenTest {
protected:
    void SetUp() override
    {
        ZeichenTest::SetUp();
        pb.resize(1000, 600);
    }
    // Node 2, outlet 1: a branch (cable, fuse) to the first-level node with n consumers.
    int32_t ersteEbene(int n, std::vector<int32_t>& verbraucher, int32_t* zweig = nullptr)
    {
        const int32_t k1 = plan.zweig(2, {klasse::Leitung, klasse::Sicherung}, true, zweig);
        for (int i = 0; i < n; ++i) {
            verbraucher.push_back(plan.verbraucher(k1, 3));
            netz.GetObjectByID(verbraucher.back())->Set_Position(-1, -1, 1);
        }
        return k1;
    }
    bool seite() { return druck.PrintNetzTeil(&pb, 2, 1, 0, -20); }

    Druckgang druck{netz};
};

TEST_F(Druck, TwelveOutletsContinueOnASecondPageWithAnArrow)
{
    std::vector<int32_t> v;
    const int32_t k1 = ersteEbene(12, v);
    druck.setPrintRun(true);
    druck.setPrintModus(Druckgang::PrintZeichnen);
    // The print page has positions of its own: what the page does not place stays marked.
    for (const int32_t id : v)
        netz.GetObjectByID(id)->Set_Position(-1, -1, 1);

    ASSERT_FALSE(seite());
    EXPECT_EQ(netz.RectL(), 52);
    const QImage seite1 = pb.Image();
    // rows 1 to 9, the tenth outlet would start below the ninth row
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pos(v[size_t(i)]).y(), 52.0f + 52 * i) << "consumer " << i + 1;
    EXPECT_EQ(pos(v[9]), QPointF(-1, -1));
    const int32_t xk1 = int32_t(pos(k1, 1).x());
    EXPECT_EQ(xk1, 208); // start node 52, branch 104 and 156

    ASSERT_TRUE(seite());
    const QImage seite2 = pb.Image();
    EXPECT_EQ(pos(v[9]).y(), 52.0f);
    EXPECT_EQ(pos(v[11]).y(), 156.0f);
    EXPECT_EQ(pos(k1, 10).y(), 52.0f);

    // The page is drawn 20 pixels down. The arrow above outlet 10 marks the continuation; page 1 has none.
    const QRect pfeil(xk1 + 24, 72 + 9, 5, 5);
    EXPECT_EQ(dunkle(seite1, pfeil), 0);
    EXPECT_GT(dunkle(seite2, pfeil), 0);
    // The start outlet and the chain on it were on page 1 only.
    const QRect zweig(104, 72 + 24, 100, 5);
    EXPECT_GT(dunkle(seite1, zweig), 0);
    EXPECT_EQ(dunkle(seite2, zweig), 0);
    // Page 2 holds three rows.
    EXPECT_GT(dunkle(seite2, QRect(260, 72 + 2 * 52, 52, 52)), 0);
    EXPECT_EQ(dunkle(seite2, QRect(0, 72 + 3 * 52 + 5, 1000, 300)), 0);
}

TEST_F(Druck, SecondLevelNodeContinuesOnTheNextPage)
{
    // node 2 -> branch -> first-level node; its outlet 1 -> branch -> second-level node with 12 consumers
    const int32_t k1 = plan.zweig(2, {klasse::Leitung}, true);
    const int32_t k2 = plan.zweig(k1, {klasse::Leitungsschutzschalter, klasse::Leitung}, true);
    std::vector<int32_t> v;
    for (int i = 0; i < 12; ++i)
        v.push_back(plan.verbraucher(k2, 3));
    const int32_t weiterer = plan.verbraucher(k1, 3);
    druck.setPrintRun(true);
    druck.setPrintModus(Druckgang::PrintZeichnen);

    ASSERT_FALSE(seite());
    EXPECT_EQ(pos(v[8]).y(), 468.0f);
    ASSERT_TRUE(seite());
    EXPECT_EQ(pos(v[9]).y(), 52.0f);
    EXPECT_EQ(pos(v[11]).y(), 156.0f);
    // The first-level node's next outlet follows the continued node.
    EXPECT_EQ(pos(weiterer).y(), 208.0f);
    const QImage img = pb.Image();
    const int32_t xk2 = int32_t(pos(k2, 10).x());
    EXPECT_GT(dunkle(img, QRect(xk2 + 24, 72 + 9, 5, 5)), 0); // arrow
}

TEST_F(Druck, SectionThatFitsIsDoneWithTheFirstPage)
{
    std::vector<int32_t> v;
    ersteEbene(3, v);
    druck.setPrintRun(true);
    druck.setPrintModus(Druckgang::PrintZeichnen);
    EXPECT_TRUE(seite());
    // The next print run starts afresh.
    druck.setPrintRun(true);
    EXPECT_TRUE(seite());
    EXPECT_EQ(pos(v[0]).y(), 52.0f);
}

TEST_F(Druck, NextSectionOfTheSameRunStartsAfresh)
{
    // The print selection starts one run for all sections: drawing pages, then report mode, per section.
    std::vector<int32_t> v;
    ersteEbene(12, v);
    const int32_t k2 = plan.zweig(2, {klasse::Leitung}, true);
    std::vector<int32_t> w;
    for (int i = 0; i < 3; ++i) {
        w.push_back(plan.verbraucher(k2, 3));
        netz.GetObjectByID(w.back())->Set_Position(-1, -1, 1);
    }
    druck.setPrintRun(true);
    druck.setPrintModus(Druckgang::PrintZeichnen);
    ASSERT_FALSE(seite());
    ASSERT_TRUE(seite());
    druck.setPrintModus(Druckgang::PrintMelden);
    ASSERT_TRUE(seite());

    druck.setPrintModus(Druckgang::PrintZeichnen);
    ASSERT_TRUE(druck.PrintNetzTeil(&pb, 2, 2, 0, -90));
    for (size_t i = 0; i < w.size(); ++i)
        EXPECT_EQ(pos(w[i]), QPointF(208, 52.0f + 52 * i)) << "consumer " << i + 1;
    // Its first outlet is not a continuation: no arrow above it.
    const QImage img = pb.Image();
    EXPECT_EQ(dunkle(img, QRect(156 + 24, 142 + 9, 5, 5)), 0);
    EXPECT_GT(dunkle(img, QRect(208, 142 + 2 * 52, 52, 52)), 0);
}

TEST_F(Druck, HiddenStartOutletLeavesNoPrintSymbolForTheScreen)
{
    plan.verbraucher(2, 3);
    const int32_t k = plan.zweig(2, {klasse::Leitung}, true);
    for (int i = 0; i < 12; ++i)
        plan.verbraucher(k, 3);
    druck.setPrintRun(true);
    druck.setPrintModus(Druckgang::PrintZeichnen);
    ASSERT_FALSE(druck.PrintNetzTeil(&pb, 2, 2, 0, -90));
    ASSERT_TRUE(druck.PrintNetzTeil(&pb, 2, 2, 0, -90)); // the start outlet is hidden on this page
    druck.setPrintRun(false);

    // The main node's first outlet is drawn as the top of its bus again: the bus reaches down to outlet 2.
    pb.resize(800, 600);
    const QImage img = zeichne();
    ASSERT_EQ(pos(2, 1), QPointF(120, 60));
    EXPECT_GT(dunkle(img, QRect(148, 60 + 44, 5, 14)), 0);
}

TEST_F(Druck, ReportModeReportsTheSectionInOneCall)
{
    std::vector<int32_t> v;
    int32_t z = 0;
    const int32_t k1 = ersteEbene(12, v, &z);
    const int32_t fremd = plan.verbraucher(2, 3); // on another outlet of the start node
    std::vector<int32_t> alngSlots;
    netz.GetObjectByID(z)->Get_ZweigObjects(alngSlots);

    std::vector<Meldung> m;
    druck.addPrintObjectFoundHandler([&](int32_t id, int16_t cls, int32_t& ebene) {
        m.push_back({id, cls, ebene});
        ebene = 99; // the handler only reads it; the walk keeps its own
    });
    druck.setPrintRun(true);
    druck.setPrintModus(Druckgang::PrintMelden);
    kp::MsgBoxRecorder rec;
    EXPECT_TRUE(druck.PrintNetzTeil(&pb, 2, 1, 0, -20));

    std::vector<Meldung> erwartet{{2, 4, 0}, {z, 9, 1}, {alngSlots[0], 2, 1}, {alngSlots[1], 7, 1}};
    for (size_t i = 0; i < v.size(); ++i) {
        erwartet.push_back({k1, 4, 1});
        erwartet.push_back({v[i], 3, 2});
    }
    EXPECT_EQ(m, erwartet);
    for (const Meldung& x : m)
        EXPECT_NE(x.id, fremd);
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(Druck, ListWalkReportsEveryElementOnceInTreeOrder)
{
    int32_t z = 0;
    const int32_t k1 = plan.zweig(2, {klasse::Leitung, 0, klasse::Sicherung}, true, &z);
    const int32_t a = plan.verbraucher(k1);
    const int32_t b = plan.verbraucher(k1);
    const int32_t c2 = plan.verbraucher(2);
    std::vector<int32_t> alngSlots;
    netz.GetObjectByID(z)->Get_ZweigObjects(alngSlots);
    druck.setPrintModus(Druckgang::PrintZeichnen);

    std::vector<Meldung> m;
    druck.addListObjectFoundHandler([&](int32_t id, int16_t cls, int32_t ebene) { m.push_back({id, cls, ebene}); });
    druck.GetListen();
    const std::vector<Meldung> erwartet{{1, 1, 0},  {2, 4, 0}, {z, 9, 1}, {alngSlots[0], 2, 1}, {alngSlots[2], 7, 1},
                                        {k1, 4, 1}, {a, 3, 2}, {b, 3, 2}, {c2, 3, 1}};
    EXPECT_EQ(m, erwartet);
    EXPECT_EQ(druck.PrintModus(), Druckgang::PrintZeichnen);
    EXPECT_EQ(int(m.size()), netz.colObjects.Count());
}

TEST_F(Druck, ListWalkFailureGoesToTheErrorComponent)
{
    const int32_t a = plan.verbraucher(2);
    const int32_t b = plan.verbraucher(2);
    std::vector<int32_t> ids;
    druck.addListObjectFoundHandler([&](int32_t id, int16_t, int32_t) {
        if (id == a)
            kp::raise(kp::err::TypeMismatch);
        ids.push_back(id);
    });
    err.fake->answers = {1}; // continue after the failed step
    druck.GetListen();
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].modul, QStringLiteral("clsNetz"));
    EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("GetListeObject_Next"));
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, b}));

    // Any other answer leaves the walk.
    ids.clear();
    err.fake->answers = {2};
    druck.GetListen();
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2}));
}

// A print run ends at the latest with its walk; clicks on the screen plan in the middle of it still find
// the element drawn there, although the print drawing has placed every element on its page.
TEST_F(Druck, HitTestDuringAPrintRunAnswersForTheScreen)
{
    std::vector<int32_t> v;
    ersteEbene(3, v);
    zeichne();
    const QPointF bildschirm = pos(v[1]);
    const float halb = float(netz.RectL()) / 2.0f;
    const auto klick = [&] {
        return netz.GetObjectIDByPos(float(bildschirm.x()) + halb, float(bildschirm.y()) + halb);
    };
    ASSERT_EQ(klick(), v[1]);
    {
        Druckgang lauf(netz);
        lauf.setPrintRun(true);
        ASSERT_TRUE(netz.PrintRun());
        ASSERT_TRUE(lauf.PrintNetzTeil(&pb, 2, 1, 0, -20));
        ASSERT_NE(pos(v[1]), bildschirm); // placed on the print page
        EXPECT_EQ(klick(), v[1]);
        EXPECT_TRUE(netz.PrintRun()); // the hit test left the print state as it was
        EXPECT_EQ(netz.RectL(), 52);
    }
    EXPECT_FALSE(netz.PrintRun());
    EXPECT_EQ(pos(v[1]), bildschirm);
    EXPECT_EQ(klick(), v[1]);
}

TEST_F(Druck, FaultColoursOnlyWhileTheCheckIsCurrent)
{
    // A consumer and a cable that failed the last check (status 4 and 3).
    std::vector<int32_t> v;
    int32_t z = 0;
    ersteEbene(1, v, &z);
    std::vector<int32_t> glieder;
    netz.GetObjectByID(z)->Get_ZweigObjects(glieder);
    netz.GetObjectByID(v[0])->setStatus(4);
    netz.GetObjectByID(glieder[0])->setStatus(3);
    const auto rote = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                n += qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110;
            }
        return n;
    };
    druck.setPrintRun(true);
    druck.setPrintModus(Druckgang::PrintZeichnen);
    // As after the check: both in the error colour.
    netz.setErgebnisStatus(ergebnis::Geprueft);
    ASSERT_TRUE(seite());
    EXPECT_GT(rote(pb.Image()), 10);
    // An edit (and a calculation) leaves the tables "nicht geprüft": the page shows no faults either.
    for (const int16_t status : {int16_t(0), int16_t(1)}) {
        netz.setErgebnisStatus(status);
        druck.setPrintRun(true);
        ASSERT_TRUE(seite());
        EXPECT_EQ(rote(pb.Image()), 0) << "result state " << status;
        EXPECT_GT(dunkle(pb.Image(), QRect(0, 0, 600, 200)), 50);
    }
    // The screen keeps marking the faults until the next check.
    druck.setPrintRun(false);
    EXPECT_EQ(objektAls<NetzElement>(netz.GetObjectByID(v[0]))->SymbolFarbe(), lngErrorSymbolColor());
}
