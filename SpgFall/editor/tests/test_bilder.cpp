// Pictures to look at (written only when KP_PNG_DIR names a folder): a house plan at 100 % with a device
// selected and both bars, the check palettes of a TN and a TT plan with labels, the information panel
// with hover, and every palette picture at its size and enlarged. Without the folder the same states are
// checked for what they must show.
#include "EditorTest.h"

#include "SpgFall/editor/EditorBilder.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "tests/BildAblage.h"

#include <QPainter>
#include <QtMath>

namespace {

// Writes a three-phase result into object o: index 0 is zeroed, and indices 1 to 3 get voltage
// phasors at 0, -120 and -240 degrees with a current of magnitude strom that lags each voltage by
// 0.4 rad.
void ergebnisse(INetzObjekt& o, double f, double strom)
{
    o.Set_U(0, 0, 0);
    o.Set_I(0, 0, 0);
    for (int16_t i = 1; i <= 3; ++i) {
        const double w = qDegreesToRadians(-120.0 * (i - 1));
        // The voltage magnitude drops 0.4 % per phase index, so with f = 0.99 phase 2 gets 230 ×
        // 0.99 × 0.992 ≈ 225.9 V.
        const double u = 230.0 * f * (1.0 - 0.004 * i);
        o.Set_U(i, u * std::cos(w), u * std::sin(w));
        o.Set_I(i, strom * std::cos(w - 0.4), strom * std::sin(w - 0.4));
    }
}

// A house: main board, two sub-boards with lighting, sockets, cooker, heat pump; returns a device of the
// first branch (and the cooker's ID in herd).
int32_t hausplan(PlanBau& plan, clsNetz& netz, int32_t* herd = nullptr)
{
    // Object 2 is the node that the sub-boards and the cooker are attached to below.
    netz.GetObjectByID(2)->setName(QStringLiteral("HV"));
    ergebnisse(*netz.GetObjectByID(2), 1.0, 40);
    int32_t z = -1;
    // Only this call gets an out pointer, so z ends up as the ID of the lower sub-board's branch,
    // which the return value is taken from.
    const int32_t eg = plan.zweig(2, {6, 5, 13, 2}, true, &z, QStringLiteral("UV EG"));
    ergebnisse(*netz.GetObjectByID(eg), 0.99, 25);
    // The consumer indexes run on from 0 to 10 across both sub-boards, and the heat pump and
    // cooker use 30 and 45, so no two of them repeat.
    for (int i = 0; i < 6; ++i)
        ergebnisse(*netz.GetObjectByID(plan.verbraucher(eg, i, QStringLiteral("EG %1").arg(i + 1))), 0.985, 4);
    const int32_t og = plan.zweig(2, {12, 2, 8, 10}, true, nullptr, QStringLiteral("UV OG"));
    ergebnisse(*netz.GetObjectByID(og), 0.99, 18);
    for (int i = 6; i < 11; ++i)
        ergebnisse(*netz.GetObjectByID(plan.verbraucher(og, i, QStringLiteral("OG %1").arg(i - 5))), 0.98, 3);
    // The heat-pump branch hangs from the upper sub-board, not from object 2, which gives the plan
    // a third level.
    const int32_t wp = plan.zweig(og, {7, 2, 11}, true, nullptr, QStringLiteral("WP"));
    ergebnisse(*netz.GetObjectByID(wp), 0.975, 9);
    ergebnisse(*netz.GetObjectByID(plan.verbraucher(wp, 30, QStringLiteral("Wärmepumpe"))), 0.97, 9);
    const int32_t h = plan.verbraucher(2, 45, QStringLiteral("Herd"));
    ergebnisse(*netz.GetObjectByID(h), 0.995, 16);
    if (herd)
        *herd = h;
    // The returned device is the second entry that Get_ZweigObjects lists for branch z.
    std::vector<int32_t> g;
    netz.GetObjectByID(z)->Get_ZweigObjects(g);
    return g[1];
}

// Check results on the plan's nodes, as a check run leaves them: voltage drop, current limit, minimum
// short-circuit current, disconnection time and minimum tripping current.
void pruefwerte(clsNetz& netz)
{
    struct Wert {
        QString name;
        double du, in, ik, t, ia;
    };
    const std::vector<Wert> werte{{QStringLiteral("HV"), 0.42, 35, 1850, 0.01, 175},
                                  {QStringLiteral("UV EG"), 1.35, 16, 920, 0.1, 80},
                                  {QStringLiteral("UV OG"), 1.12, 25, 780, 0.1, 125},
                                  {QStringLiteral("WP"), 2.48, 16, 410, 0.4, 80}};
    // The scan runs 40 IDs past the object count without assuming the IDs are dense, and it skips
    // any ID that FindObject does not resolve or that is not a distribution.
    for (int32_t id = 1; id <= netz.colObjects.Count() + 40; ++id) {
        NetzObjekt o = netz.FindObject(id);
        if (!o || o->ClassID() != klasse::Verteilung)
            continue;
        // Every distribution whose name matches a row gets that row's values, and a distribution
        // with a name not in the table keeps its values unchanged.
        for (const Wert& w : werte)
            if (o->Name() == w.name) {
                auto k = objektAls<clsVerteilung>(o);
                k->Set_Spannungsfall(3.0, w.du, true);
                k->Set_Strombegrenzung(w.in);
                // The second short-circuit current is 1.3 times the first, for example 1850 gives
                // 2405 for HV.
                k->Set_Kurzschlussstrom(w.ik, w.ik * 1.3);
                k->Set_Abschaltzeit(w.t);
                k->setAusloesestrom_min(w.ia);
            }
    }
}

} // namespace

TEST_F(EditorTest, HousePlanWithADeviceSelectedAndBothBars)
{
    // Both the host and the control are made small before the plan is built, so that at 100 % the
    // plan overflows in both directions and both scroll bars are expected.
    host.resize(800, 560);
    ctl->resize(800, 560);
    ctl->PositionierungControls();
    PlanBau plan = neuerPlan();
    const int32_t geraet = hausplan(plan, netz());
    ctl->Zoom(100);
    EXPECT_TRUE(kptest::leiste(*ctl, "VScroll")->isVisibleTo(ctl));
    EXPECT_TRUE(kptest::leiste(*ctl, "HScroll")->isVisibleTo(ctl));
    klick(mitte(geraet));
    EXPECT_EQ(ctl->Zustand().lngSelectClassID, 9);
    EXPECT_EQ(ctl->Zustand().lngZusatz, 2);
    png(&host, QStringLiteral("editor_hausplan_100.png"));
}

TEST_F(EditorTest, CheckPalettesWithLabels)
{
    for (const char* system : {"TN", "TT"}) {
        PlanBau plan = neuerPlan();
        hausplan(plan, netz());
        pruefwerte(netz());
        netz().setNetzSystem(QString::fromLatin1(system));
        // The same setup as in ResultPalettesChooseTheLabels: status 2 with results current,
        // applied by ZeigeStatus before the check palette is clicked.
        netz().setErgebnisStatus(2);
        ctl->setStatusAktuell(true);
        ctl->ZeigeStatus();
        QTest::mouseClick(
            kptest::palette(*ctl, "fpPruefung"), Qt::LeftButton, {},
            kptest::palette(*ctl, "fpPruefung")->cellRectPixels(pruefungZelle::Kurzschlussstrom).center());
        // The same short-circuit cell gives label type 9 in a TT network and 7 in a TN network.
        EXPECT_EQ(zeichner().Labeltyp(), QByteArray(system) == "TT" ? 9 : 7);
        png(&host, QStringLiteral("editor_pruefung_%1.png").arg(QString::fromLatin1(system)));
    }
}

TEST_F(EditorTest, InfoPanelWithHover)
{
    PlanBau plan = neuerPlan();
    int32_t herd = -1;
    hausplan(plan, netz(), &herd);
    ctl->Zoom(100);
    ctl->SelectObject(2, 1);
    QTest::mouseClick(kptest::palette(*ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    // Hovering over the cooker puts its name into row 0, column 1 of the info grid.
    bewege(mitte(herd));
    EXPECT_EQ(kptest::grid(*ctl, "grdInfo")->TextMatrix(0, 1), QStringLiteral("Herd"));
    png(&host, QStringLiteral("editor_infofenster.png"));
}

TEST_F(EditorTest, EveryPalettePictureExists)
{
    const std::vector<int> nummern{111, 112, 115, 122, 125, 126, 127, 128, 130, 132, 137, 141, 157, 158, 159, 161, 162, 163, 164};
    // Board for 19 pictures: 19 × 48 + 8 = 920 wide; the originals go in a row at y = 4, and the
    // twice-size copies go in rows of ten at y = 52 and 136, each 80 pixels high, plus a 4-pixel
    // margin.
    QImage tafel(int(nummern.size()) * 48 + 8, 52 + 2 * 84 + 4, QImage::Format_RGB32);
    tafel.fill(Qt::white);
    QPainter p(&tafel);
    for (size_t i = 0; i < nummern.size(); ++i) {
        const QImage b = EditorBilder::BitmapImage(nummern[i]);
        ASSERT_EQ(b.size(), QSize(40, 40)) << nummern[i];
        // Picture 159 is the only one that reports no colour table; every other picture must have
        // one with at most 16 entries.
        EXPECT_EQ(b.colorCount() == 0, nummern[i] == 159) << nummern[i];
        if (nummern[i] != 159) {
            EXPECT_LE(b.colorCount(), 16) << nummern[i];
        }
        p.drawImage(QPoint(4 + int(i) * 48, 4), b);
    }
    // Enlarged twice, in rows of ten.
    for (size_t i = 0; i < nummern.size(); ++i)
        p.drawImage(QRect(4 + int(i % 10) * 84, 52 + int(i / 10) * 84, 80, 80), EditorBilder::BitmapImage(nummern[i]));
    p.end();
    // Number 103 exists only as an icon, in both sizes, while 111 exists only as a bitmap.
    const QImage i32 = EditorBilder::IconImage(103, 32), i16 = EditorBilder::IconImage(103, 16);
    EXPECT_EQ(i32.size(), QSize(32, 32));
    EXPECT_EQ(i16.size(), QSize(16, 16));
    EXPECT_TRUE(EditorBilder::BitmapImage(103).isNull()); // icon 103 is no bitmap
    EXPECT_TRUE(EditorBilder::IconImage(111).isNull());
    if (!kptest::BildOrdner().isEmpty()) {
        kptest::BildAblegen(tafel, QStringLiteral("editor_paletten_bilder.png"));
        // Width 208: the 32 icon at x 0, the 16 icon at x 36, and the 32 icon scaled to 128 at x
        // 60.
        QImage ic(32 + 16 + 128 + 32, 128, QImage::Format_ARGB32);
        ic.fill(Qt::white);
        QPainter q(&ic);
        q.drawImage(QPoint(0, 0), i32);
        q.drawImage(QPoint(36, 0), i16);
        q.drawImage(QRect(60, 0, 128, 128), i32);
        q.end();
        kptest::BildAblegen(ic, QStringLiteral("editor_icon103.png"));
        png(kptest::teil(*ctl, "pbMenu"), QStringLiteral("editor_palettenspalte.png"));
    }
}
