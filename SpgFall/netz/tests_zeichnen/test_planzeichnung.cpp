// Tests of the screen drawing of a plan: zoom steps and limits, the layout on the grid, the plan's extent,
// labels by kind and zoom, a picture larger than the default drawing area, failures while drawing, and the
// visibility test.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/modZkNetz.h"
#include "SpgFall/testsupport/ZeichenTest.h"

#include <cmath>

TEST(Zoom, StepsStopAtTheLimits)
{
    Planzeichner maler;
    int schritte = 0;
    for (int i = 0; i < 40; ++i) {
        const float alt = maler.ZoomFaktor();
        maler.Zoom(1);
        schritte += maler.ZoomFaktor() != alt;
    }
    EXPECT_EQ(schritte, 8);
    EXPECT_NEAR(maler.ZoomFaktor(), std::pow(1.1, 8), 1e-4);

    maler.setZoomFaktor(1.0f);
    schritte = 0;
    for (int i = 0; i < 60; ++i) {
        const float alt = maler.ZoomFaktor();
        maler.Zoom(-1);
        schritte += maler.ZoomFaktor() != alt;
    }
    EXPECT_EQ(schritte, 25);
    EXPECT_NEAR(maler.ZoomFaktor(), 0.0923, 1e-4);
    EXPECT_EQ(maler.RectL(), 6); // 0.0923 * 60 = 5.54
}

TEST_F(ZeichenTest, NewPlanSitsOneCellFromTheCorner)
{
    zeichne();
    EXPECT_EQ(pos(1), QPointF(60, 60));
    EXPECT_EQ(pos(2, 1), QPointF(120, 60));
    int32_t x, y, w, h;
    netz.GetDrawParam(x, y, w, h);
    // supply, node and its free outlet, plus the margins
    EXPECT_EQ(w, 4 * 60);
    EXPECT_EQ(h, 3 * 60);
    // The supply's line joins the node's first outlet.
    const QImage img = pb.Image();
    EXPECT_GT(dunkle(img, QRect(112, 89, 16, 3)), 0);
}

TEST_F(ZeichenTest, LongBranchPushesTheNextOutletDownWithConnectorPieces)
{
    int32_t z = 0;
    const int32_t n = plan.zweig(2,
                                 {klasse::Leitung, klasse::Zaehler, klasse::Sicherung,
                                  klasse::Fehlerstromschutzschalter, klasse::Leitungsschutzschalter, klasse::Klemme},
                                 true, &z);
    const int32_t a = plan.verbraucher(n);
    netz.GetObjectByID(n)->AddAbgang(); // outlet 2 stays free
    netz.GetObjectByID(n)->AddAbgang();
    const int32_t c = netz.AddObject(klasse::Verbraucher);
    ASSERT_TRUE(netz.Connect(n, c, 3));
    netz.GetObjectByID(2)->AddAbgang(); // outlet 2 of the main node stays free
    const QImage img = zeichne();

    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(pos(z, i), QPointF(180 + 60 * (i - 1), 60)) << "slot " << i;
    EXPECT_EQ(pos(n, 1), QPointF(540, 60));
    EXPECT_EQ(pos(n, 3), QPointF(540, 180));
    EXPECT_EQ(pos(a), QPointF(600, 60));
    EXPECT_EQ(pos(c), QPointF(600, 180));
    EXPECT_EQ(pos(2, 2), QPointF(120, 240)); // three rows below outlet 1
    // The bus runs through the two rows between (connector pieces), and the branch's devices join.
    EXPECT_GT(dunkle(img, QRect(148, 130, 4, 40)), 20);
    EXPECT_GT(dunkle(img, QRect(148, 190, 4, 40)), 20);
    for (int x = 175; x < 540; x += 60)
        EXPECT_GT(dunkle(img, QRect(x, 89, 10, 3)), 0) << "line at x " << x;

    int32_t x0, y0, w, h;
    netz.GetDrawParam(x0, y0, w, h);
    EXPECT_EQ(w, 12 * 60);
    EXPECT_EQ(h, 6 * 60);
}

TEST_F(ZeichenTest, AtFractionalCellSizesAnOpenBranchStillTakesItsOwnRow)
{
    int32_t z = 0;
    plan.verbraucher(2);
    plan.zweig(2, {klasse::Leitung}, false, &z);
    const int32_t v = plan.verbraucher(2);
    maler.setZoomFaktor(1.21f); // cell 72.6 pixels
    zeichne();
    const double c = 72.6;
    EXPECT_NEAR(pos(z, 1).y(), 73 + c, 0.5);
    EXPECT_GE(pos(v).y(), pos(z, 1).y() + c - 1.0);
}

struct LabelFall {
    const char* name;
    int16_t labeltyp;
    float zoom;
    bool ergebnis; // node results set
    int blau;      // 1 label expected, 0 none
};

class Labels : public ZeichenTest, public ::testing::WithParamInterface<LabelFall> {};

TEST_P(Labels, ByKindAndZoom)
{
    const LabelFall f = GetParam();
    netz.GetObjectByID(2)->setName(QStringLiteral("HV"));
    plan.verbraucher(2);
    auto k = objektAls<clsVerteilung>(netz.GetObjectByID(2));
    k->ResetErgebnisse(); // results unknown: -1
    if (f.ergebnis) {
        k->Set_U(1, 230, 0);
        k->Set_I(1, 10, 0);
        k->Set_Spannungsfall(3, 1.25, true);
        k->Set_Strombegrenzung(35);
        k->Set_Kurzschlussstrom(850, 900);
        k->Set_Abschaltzeit(0.04);
        k->setAusloesestrom_min(175);
    }
    maler.setLabeltyp(f.labeltyp);
    maler.setZoomFaktor(f.zoom);
    const QImage img = zeichne();
    EXPECT_EQ(blaue(img) > 0, f.blau == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Zeichnung, Labels,
    ::testing::Values(LabelFall{"NameAt07", Planzeichner::LabelKeine, 0.7f, false, 1},
                      LabelFall{"NoneAt06", Planzeichner::LabelKeine, 0.6f, false, 0},
                      LabelFall{"Voltages", Planzeichner::LabelSpannung, 1.0f, true, 1},
                      LabelFall{"VoltagesNoneAt06", Planzeichner::LabelSpannung, 0.6f, true, 0},
                      LabelFall{"Currents", Planzeichner::LabelStrom, 1.0f, true, 1},
                      LabelFall{"ActivePower", Planzeichner::LabelLeistungP, 1.0f, true, 1},
                      LabelFall{"ReactivePower", Planzeichner::LabelLeistungQ, 1.0f, true, 1},
                      LabelFall{"VoltageDrop", Planzeichner::LabelSpannungsfall, 1.0f, true, 1},
                      LabelFall{"VoltageDropUnknown", Planzeichner::LabelSpannungsfall, 1.0f, false, 0},
                      LabelFall{"CurrentLimit", Planzeichner::LabelStrombegrenzung, 1.0f, true, 1},
                      LabelFall{"CurrentLimitUnknown", Planzeichner::LabelStrombegrenzung, 1.0f, false, 0},
                      LabelFall{"ShortCircuit", Planzeichner::LabelKurzschlussstrom, 1.0f, true, 1},
                      LabelFall{"ShortCircuitUnknown", Planzeichner::LabelKurzschlussstrom, 1.0f, false, 0},
                      LabelFall{"DisconnectionTime", Planzeichner::LabelAbschaltzeit, 1.0f, true, 1},
                      LabelFall{"DisconnectionTimeUnknown", Planzeichner::LabelAbschaltzeit, 1.0f, false, 0},
                      LabelFall{"TrippingCurrent", Planzeichner::LabelAusloesestrom, 1.0f, true, 1},
                      LabelFall{"UnknownKind", 10, 1.0f, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZeichenTest, PowerLabelStandsRightOfTheConsumer)
{
    const int32_t v = plan.verbraucher(2);
    auto o = netz.GetObjectByID(v);
    o->Set_U(1, 230, 0);
    o->Set_I(1, 10, 0);
    maler.setLabeltyp(Planzeichner::LabelLeistungP);
    const QImage img = zeichne();
    EXPECT_EQ(LeistungPText(*o), QStringLiteral("2,3 kW"));
    // consumer cell (180, 60); its label is centred on the cell to its right, a third down
    EXPECT_GT(blaue(img, QRect(240, 75, 60, 30)), 0);
    EXPECT_EQ(blaue(img, QRect(180, 0, 60, 60)), 0);
}

TEST_F(ZeichenTest, NodeLabelsClearTheCountsAndSymbolsAroundThem)
{
    // Node 2 (120, 60): consumer A on outlet 1; outlet 2 a branch (one cable) to node K (240, 120) with
    // consumer B on its outlet 1. K's label stands over the row of A and over B's unit count "x 1".
    const int32_t a = plan.verbraucher(2, 0);
    const int32_t k = plan.zweig(2, {klasse::Leitung}, true);
    const int32_t b = plan.verbraucher(k, 0);
    for (const int32_t id : {int32_t(2), k}) {
        auto o = netz.GetObjectByID(id);
        o->Set_U(1, 229.1, 0);
        o->Set_U(2, -114.1, -197.6);
        o->Set_U(3, -114.1, 197.6);
    }
    for (const float zoom : {0.7f, 1.0f, 1.5f}) {
        maler.setZoomFaktor(zoom);
        maler.setLabeltyp(Planzeichner::LabelSpannung);
        pb.resize(int(600 * zoom), int(300 * zoom));
        const QImage img = zeichne();
        const int L = netz.RectL();
        ASSERT_EQ(pos(k, 1), QPointF(4 * L, 2 * L)) << zoom;
        ASSERT_EQ(pos(a), QPointF(3 * L, L));
        ASSERT_EQ(pos(b), QPointF(5 * L, 2 * L));
        // K's label: in the strip between A's row (its symbol ends at 70 %) and B's row.
        EXPECT_GT(blaue(img, QRect(3 * L, 2 * L - L * 3 / 10, 3 * L, L * 3 / 10)), 0) << zoom;
        // Nothing of it on A's symbol (rows 30 % to 70 % of A's cell) or on B's count (top 40 % of B's cell).
        EXPECT_EQ(blaue(img, QRect(3 * L, L + L * 3 / 10, L, L * 4 / 10)), 0) << zoom;
        EXPECT_EQ(blaue(img, QRect(5 * L, 2 * L, L, L * 4 / 10)), 0) << zoom;
        EXPECT_GT(dunkle(img, QRect(5 * L, 2 * L, L, L * 4 / 10)), 0) << "the count is drawn";
        // The same for node 2 over A's count.
        EXPECT_EQ(blaue(img, QRect(3 * L, L, L, L * 4 / 10)), 0) << zoom;
        if (const QString o = kptest::AusgabeOrdner("KP_ZEICHNEN_AUSGABE", {}); zoom == 1.0f && !o.isEmpty())
            img.save(o + QStringLiteral("/labels_ueber.png"));
    }
}

TEST_F(ZeichenTest, PlanLargerThanTheDrawingAreaIsDrawnWhole)
{
    std::vector<int32_t> v;
    for (int i = 0; i < 30; ++i)
        v.push_back(plan.verbraucher(2, 3));
    maler.DrawMargin(netz, 0, 0);
    int32_t x0, y0, w, h;
    netz.GetDrawParam(x0, y0, w, h);
    ASSERT_GT(h, 1200);
    pb.resize(w, h);
    const QImage img = zeichne();
    // The last consumer lies 1800 pixels down, below the editor's 1600 x 1200 context.
    ASSERT_EQ(pos(v.back()), QPointF(180, 1800));
    EXPECT_GT(dunkle(img, QRect(180, 1800, 60, 60)), 20);
    EXPECT_EQ(dunkle(img, QRect(180, 1800, 60, 60)), dunkle(img, QRect(180, 60, 60, 60)));

    // A scrolled view of the default size shows the lower part.
    pb.resize(800, 600);
    const QImage unten = zeichne(0, 1500);
    EXPECT_EQ(dunkle(unten, QRect(180, 300, 60, 60)), dunkle(img, QRect(180, 1800, 60, 60)));
}

TEST_F(ZeichenTest, WithoutDrawingContextNothingIsDrawn)
{
    kp::MsgBoxRecorder rec;
    maler.setTempDrawDc({});
    EXPECT_FALSE(maler.DrawNet(netz, &pb));
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"));
    EXPECT_EQ(rec.calls()[0].title, QStringLiteral("velmora [Kritischer Fehler]"));
    EXPECT_EQ(rec.calls()[0].style & 0x70, kp::mb::Critical);
}

namespace {
// A consumer whose symbol cannot be drawn.
class KaputterVerbraucher : public clsVerbraucher {
public:
    void DrawMetafile(int32_t, kp::gdi::DcHandle, float, float, int32_t, int32_t) override
    {
        kp::raise(kp::err::MemberNotSupported, {}, QStringLiteral("Symbol defekt"));
    }
};
} // namespace

TEST_F(ZeichenTest, FailingElementIsReportedAndTheRestStaysInItsRows)
{
    auto kaputt = std::make_shared<KaputterVerbraucher>();
    kaputt->setID(50);
    kaputt->setNet(&netz);
    ASSERT_EQ(netz.InsertObject(kaputt), 50);
    ASSERT_TRUE(netz.Connect(2, 50, 1));
    const int32_t v = plan.verbraucher(2);

    kp::MsgBoxRecorder rec;
    zeichne();
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Symbol defekt"));
    EXPECT_EQ(pos(50), QPointF(180, 60));
    EXPECT_EQ(pos(v), QPointF(180, 120)); // its own row, not over the failed one
}

TEST(IstSichtbar, TouchingTheEdgeCounts)
{
    Planzeichner maler;
    clsNetz netz, anderer;
    netz.setZeichner(&maler);
    EXPECT_TRUE(netz.IstSichtbar(-60, 0, 60, 60));
    EXPECT_FALSE(netz.IstSichtbar(-61, 0, 60, 60));
    EXPECT_TRUE(netz.IstSichtbar(1600, 1200, 60, 60));
    EXPECT_FALSE(netz.IstSichtbar(1601, 0, 60, 60));
    EXPECT_FALSE(netz.IstSichtbar(0, 1201, 60, 60));
    EXPECT_FALSE(netz.IstSichtbar(-2147483600, 0, 60, 60));
    {
        Zeichenflaeche gross(maler.Flaeche(), 3000, 2000);
        EXPECT_TRUE(netz.IstSichtbar(2500, 1500, 60, 60));
        // The larger area is that painter's drawing only.
        EXPECT_FALSE(anderer.IstSichtbar(2500, 1500, 60, 60));
    }
    EXPECT_FALSE(netz.IstSichtbar(2500, 1500, 60, 60));
}

TEST_F(ZeichenTest, BusStaysJoinedAtFractionalCellSizes)
{
    // Every row of a deep outlet loses up to half a pixel to rounding; the bus must still be one line.
    const int32_t k = plan.zweig(2, {klasse::Leitung}, true);
    for (int i = 0; i < 12; ++i)
        plan.verbraucher(k);
    const int32_t v = plan.verbraucher(2);
    for (const float zoom : {1.21f, 1.33f, 0.77f}) {
        maler.setZoomFaktor(zoom);
        pb.resize(1000, 1300);
        const QImage img = zeichne();
        const QPointF oben = pos(2, 1);
        const QPointF unten = pos(2, 2);
        ASSERT_GT(unten.y(), oben.y() + 11 * netz.RectL()) << zoom;
        ASSERT_NEAR(pos(v).y(), unten.y(), 0.5);
        const int xm = int(oben.x()) + netz.RectL() / 2;
        for (int y = int(oben.y()) + netz.RectL() / 2; y < int(unten.y()) + netz.RectL() / 2; ++y)
            // thin lines at small zoom factors are grey
            ASSERT_GT(dunkle(img, QRect(xm - 2, y, 5, 1), 200), 0) << "zoom " << zoom << ", gap at y " << y;
    }
}
