// Tests of the measurement window: the RMS table of a balanced node and of a node with a neutral
// voltage, the oscilloscope samples, the phasor diagrams, the view buttons, the view kept over a second
// Init, the size rule and the hide-only closing.
#include "SpgFall/ansichten/frmMessen.h"
#include "SpgFall/ansichten/tests/AnsichtenTest.h"
#include "platform/controls/CurvePlot.h"
#include "platform/controls/FpBtn.h"
#include "platform/controls/PhasorView.h"
#include "platform/controls/UnitLabel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include <algorithm>
#include <limits>
#include <cmath>
#include <vector>

namespace {

using Vier = std::array<double, 4>;

// U = (230, -115 - 199.186j, -115 + 199.186j), U0 = 0, I = (10, 0, 0, 0) on L1 (index 1).
const Vier kUre{0.0, 230.0, -115.0, -115.0};
const Vier kUim{0.0, 0.0, -199.186, 199.186};
const Vier kIre{0.0, 10.0, 0.0, 0.0};
const Vier kIim{0.0, 0.0, 0.0, 0.0};

class Messen : public AnsichtenTest {
protected:
    QString text(const char* name) { return f.findChild<kp::UnitLabel*>(name)->valueText(); }
    // Clicks the centre of cell i of the fpbMonitor strip, so the window reacts as it would to a
    // user's click; in these tests cell 0 is the phasor diagrams, cell 1 the oscilloscope and cell
    // 2 the RMS table.
    void monitorZelle(int i)
    {
        auto* m = f.findChild<fpBtn*>("fpbMonitor");
        const QRect r = m->cellRectPixels(i);
        QTest::mouseClick(m, Qt::LeftButton, {}, r.center());
    }
    // fpBtn's Value belongs to the current cell index, so this switches the index to i, reads the
    // pressed state and sets the old index back; a query must not move the cell that later clicks
    // and checks see.
    bool gedrueckt(int i)
    {
        auto* m = f.findChild<fpBtn*>("fpbMonitor");
        const int vorher = m->CellIndex();
        m->setCellIndex(i);
        const bool v = m->Value();
        m->setCellIndex(vorher);
        return v;
    }
    // A new window is built for each test, so no view or size carries over from an earlier test.
    frmMessen f;
};

} // namespace

TEST_F(Messen, BalancedNodeShowsLineToNeutralValuesAndPower)
{
    // Index 0 of each array is the neutral and indices 1 to 3 are L1 to L3, as real and imaginary
    // parts of voltages and currents.
    f.Init(kUre, kUim, kIre, kIim);
    EXPECT_EQ(text("lblucU_1"), QStringLiteral("230,0 V"));
    EXPECT_EQ(text("lblucU_2"), QStringLiteral("230,0 V"));
    EXPECT_EQ(text("lblucU_3"), QStringLiteral("230,0 V"));
    EXPECT_EQ(text("lblucU_0"), QStringLiteral("0,0 V"));
    EXPECT_EQ(text("lblucI_1"), QStringLiteral("10,0 A"));
    EXPECT_EQ(text("lblucI_2"), QStringLiteral("0,0 A"));
    // 230 V times 10 A in phase on L1 gives 2300 W, which is shown in kW with one decimal.
    EXPECT_EQ(text("lblucP"), QStringLiteral("2,3 kW"));
    EXPECT_EQ(text("lblucQ"), QStringLiteral("0,0 var"));
    // Conductor colours: L1 yellow, N blue (0x00BBGGRR &HFFFF and &HFF0000).
    EXPECT_EQ(f.findChild<kp::UnitLabel*>("lblucU_1")->ForeColor(), QColor(255, 255, 0));
    EXPECT_EQ(f.findChild<kp::UnitLabel*>("lblucI_0")->ForeColor(), QColor(0, 0, 255));
    // Init sets this flag; only closing the window clears it, as the escape test below shows.
    EXPECT_TRUE(f.Initialisiert());
    EXPECT_TRUE(fehler->reports.empty());
    png(f, "messen_effektivwerte");
}

TEST_F(Messen, NeutralVoltageIsSubtractedAndCountsInThePower)
{
    // U0 = 10 V, I0 = -2 A: L1 shows 230 - 10 = 220 V; P = 220 * 10 + 10 * (-2) = 2180 W.
    const Vier ure{10.0, 230.0, -115.0, -115.0};
    const Vier ire{-2.0, 10.0, 0.0, 0.0};
    f.Init(ure, kUim, ire, kIim);
    EXPECT_EQ(text("lblucU_1"), QStringLiteral("220,0 V"));
    EXPECT_EQ(text("lblucU_0"), QStringLiteral("10,0 V"));
    // The stored phasor is also taken relative to the neutral, not only the label: -115 - 10 =
    // -125.
    EXPECT_NEAR(f.U(2).Re, -125.0, 1e-12);
    EXPECT_EQ(text("lblucP"), QStringLiteral("2,2 kW"));
    // The label shows the magnitude, so -2 A reads as 2,0 A.
    EXPECT_EQ(text("lblucI_0"), QStringLiteral("2,0 A"));
}

TEST_F(Messen, OscilloscopeHasFourCurvesOf61Samples)
{
    f.Init(kUre, kUim, kIre, kIim);
    monitorZelle(1);
    ASSERT_EQ(f.Ansicht(), frmMessen::AnsichtKurve);
    auto* k = f.findChild<kp::CurvePlot*>("ctlKurve");
    EXPECT_TRUE(k->isVisibleTo(&f));
    // The curves are named by conductor index 0 to 3, and none has a legend.
    EXPECT_EQ(k->CurveNames(), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(k->YCaption(), QStringLiteral("U[V]"));
    EXPECT_EQ(k->XCaption(), QStringLiteral("t[ms]"));
    EXPECT_FALSE(k->ShowLegend());
    EXPECT_EQ(k->CurveColor("1"), QColor(255, 255, 0));
    std::vector<double> x, y;
    ASSERT_TRUE(k->CurvePoints("1", x, y));
    // 0.5 ms steps from 0 to 30 ms give 30 / 0.5 + 1 = 61 samples, one and a half periods with the
    // 20 ms period implied by peaks at 5 and 25 ms.
    ASSERT_EQ(x.size(), 61u);
    ASSERT_EQ(y.size(), 61u);
    EXPECT_DOUBLE_EQ(x.front(), 0.0);
    EXPECT_DOUBLE_EQ(x.back(), 30.0);
    EXPECT_DOUBLE_EQ(x[1], 0.5);
    // Amplitude = RMS value * sqrt 2 = 325.27 V, reached at 5 ms and 25 ms.
    EXPECT_NEAR(*std::max_element(y.begin(), y.end()), 325.27, 0.005);
    EXPECT_NEAR(y[10], 325.27, 0.005);
    // L1 has angle 0, so its sample at t = 0 is zero and sample 10 (t = 5 ms) is the crest.
    EXPECT_NEAR(y[0], 0.0, 1e-6);
    // L2 lags by 120 degrees: -sin(120 degrees) * 325.27 at t = 0.
    ASSERT_TRUE(k->CurvePoints("2", x, y));
    // 325.27 times -0.866 gives about -281.69.
    EXPECT_NEAR(y[0], -281.69, 0.01);
    ASSERT_TRUE(k->CurvePoints("0", x, y));
    EXPECT_EQ(x.size(), 61u);
    // The neutral carries no voltage, so its curve stays flat at exactly 0.
    EXPECT_EQ(*std::max_element(y.begin(), y.end()), 0.0);
    png(f, "messen_oszilloskop");

    // Currents: the caption follows the quantity.
    f.findChild<QPushButton*>("optAnzeige_1")->click();
    EXPECT_EQ(f.Groesse(), frmMessen::GroesseStrom);
    EXPECT_EQ(k->YCaption(), QStringLiteral("I[A]"));
    // The y range changes with the quantity and does not stay at the voltage crest of about 325.
    EXPECT_LE(k->YMax(), 100.0);
    ASSERT_TRUE(k->CurvePoints("1", x, y));
    // 10 A times sqrt 2 gives 14.142 A at 5 ms.
    EXPECT_NEAR(y[10], 14.142, 0.001);
}

TEST_F(Messen, PhasorDiagramsHoldEightPhasorsInConductorColours)
{
    f.Init(kUre, kUim, kIre, kIim);
    monitorZelle(0);
    ASSERT_EQ(f.Ansicht(), frmMessen::AnsichtZeiger);
    auto* zu = f.findChild<kp::PhasorView*>("ctlZeigerU");
    auto* zi = f.findChild<kp::PhasorView*>("ctlZeigerI");
    EXPECT_TRUE(zu->isVisibleTo(&f));
    // The RMS frame is hidden while the phasor diagrams show.
    EXPECT_FALSE(f.findChild<QWidget*>("fraWerte")->isVisibleTo(&f));
    EXPECT_EQ(zu->PhasorNames(), (QStringList{"U0", "U1", "U2", "U3"}));
    EXPECT_EQ(zi->PhasorNames(), (QStringList{"I0", "I1", "I2", "I3"}));
    EXPECT_NEAR(zu->Magnitude("U2"), 230.0, 0.01);
    // The phasor -115 - 199.186j lies at -120 degrees, which is -2.0944 rad.
    EXPECT_NEAR(zu->Angle("U2"), -2.0944, 1e-4);
    EXPECT_EQ(zu->PhasorColor("U3"), QColor(200, 0, 200));
    // The scale makes the longest phasor, 230 V, reach 0.9 of the diagram radius.
    EXPECT_NEAR(zu->Scale() * 230.0, 0.9 * zu->radius(), 0.01);
    png(f, "messen_zeiger");
    // The view stays for the next element; the diagram shows the new values.
    const Vier halb{0.0, 115.0, -57.5, -57.5};
    const Vier halbIm{0.0, 0.0, -99.593, 99.593};
    // A second Init with halved voltages keeps the phasor view and redraws it with the new values.
    f.Init(halb, halbIm, kIre, kIim);
    EXPECT_EQ(f.Ansicht(), frmMessen::AnsichtZeiger);
    EXPECT_TRUE(zu->isVisibleTo(&f));
    EXPECT_NEAR(zu->Magnitude("U1"), 115.0, 1e-9);
    EXPECT_TRUE(gedrueckt(0));
    EXPECT_FALSE(gedrueckt(2));
}

TEST_F(Messen, AllZeroGivesZeroPhasorsAndFlatCurves)
{
    const Vier n{};
    f.Init(n, n, n, n);
    monitorZelle(0);
    auto* zu = f.findChild<kp::PhasorView*>("ctlZeigerU");
    EXPECT_EQ(zu->PhasorCount(), 4);
    // When every magnitude is zero the scale is 0, and no error is reported.
    EXPECT_EQ(zu->Scale(), 0.0);
    monitorZelle(1);
    auto* k = f.findChild<kp::CurvePlot*>("ctlKurve");
    EXPECT_EQ(k->CurveCount(), 4);
    EXPECT_TRUE(fehler->reports.empty());
    // The power unit follows the size of the value: 2300 W is shown in kW, and 0 W stays in W.
    EXPECT_EQ(f.findChild<kp::UnitLabel*>("lblucP")->valueText(), QStringLiteral("0,0 W"));
}

TEST_F(Messen, PressedCellAlwaysMatchesTheView)
{
    f.Init(kUre, kUim, kIre, kIim);
    // After Init the RMS cell is the pressed one.
    EXPECT_TRUE(gedrueckt(2)); // RMS values after loading
    monitorZelle(0);
    EXPECT_EQ(f.Ansicht(), frmMessen::AnsichtZeiger);
    EXPECT_TRUE(gedrueckt(0));
    EXPECT_FALSE(gedrueckt(2));
    // A click on the pressed phasor cell releases it and brings back the RMS table.
    monitorZelle(0); // released again: back to the RMS table
    EXPECT_EQ(f.Ansicht(), frmMessen::AnsichtWerte);
    EXPECT_TRUE(gedrueckt(2));
    EXPECT_FALSE(gedrueckt(0));
    monitorZelle(1);
    EXPECT_EQ(f.Ansicht(), frmMessen::AnsichtKurve);
    EXPECT_TRUE(gedrueckt(1));
    // The quantity buttons show only in the oscilloscope view.
    EXPECT_TRUE(f.findChild<QPushButton*>("optAnzeige_0")->isVisibleTo(&f));
    monitorZelle(2);
    EXPECT_EQ(f.Ansicht(), frmMessen::AnsichtWerte);
    EXPECT_TRUE(gedrueckt(2));
    EXPECT_FALSE(gedrueckt(1));
    EXPECT_FALSE(f.findChild<QPushButton*>("optAnzeige_0")->isVisibleTo(&f));
    monitorZelle(2); // a click on the pressed RMS cell keeps the table
    EXPECT_EQ(f.Ansicht(), frmMessen::AnsichtWerte);
    EXPECT_TRUE(gedrueckt(2));
}

TEST_F(Messen, SmallerWindowSpringsBack)
{
    f.show();
    f.resize(600, 400);
    // A size below 730 x 500 is set back to that minimum, while a larger size is kept.
    EXPECT_EQ(f.size(), QSize(730, 500));
    f.resize(900, 700);
    EXPECT_EQ(f.size(), QSize(900, 700));
    // Layout: the RMS frame centred right of the menu strip, the phasors s = W / 2 side by side.
    auto* fra = f.findChild<QWidget*>("fraWerte");
    // 69 is the width of the menu strip and 625 the width of the frame: 69 + (900 - 69 - 625) / 2
    // = 172.
    EXPECT_EQ(fra->x(), 69 + (900 - 69 - 625) / 2);
    // Integer division gives (700 - 465) / 2 = 117.
    EXPECT_EQ(fra->y(), (700 - 465) / 2);
    auto* k = f.findChild<QWidget*>("ctlKurve");
    // The plot has a 5 px top margin and a 10 px right margin, so its height is 700 - 15 = 685.
    EXPECT_EQ(k->geometry(), QRect(74, 5, 900 - 74 - 10, 685));
    auto* zu = f.findChild<QWidget*>("ctlZeigerU");
    // The two diagrams share the width left after 84 px of strip and margins: (900 - 84) / 2 = 408
    // each.
    EXPECT_EQ(zu->width(), (900 - 84) / 2);
    auto* beenden = f.findChild<QWidget*>("fpbBeenden");
    // The close strip sits on the last pixel row of the 700 px high window.
    EXPECT_EQ(beenden->geometry().bottom(), 699);
    f.hide();
}

TEST_F(Messen, EscapeCloseButtonAndCloseBoxHide)
{
    f.Init(kUre, kUim, kIre, kIim);
    f.show();
    QTest::keyClick(f.findChild<QWidget*>("fpbMonitor"), Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // Escape only hides the window and keeps its values, so a later show needs no new Init.
    EXPECT_TRUE(f.Initialisiert());

    f.show();
    auto* b = f.findChild<fpBtn*>("fpbBeenden");
    QTest::mouseClick(b, Qt::LeftButton, {}, b->cellRectPixels(0).center());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.Initialisiert());

    f.show();
    f.close();
    EXPECT_FALSE(f.isVisible());
    // Closing through close() clears the initialised state, unlike Escape and the close button.
    EXPECT_FALSE(f.Initialisiert());
    // Not initialised: the oscilloscope draws nothing.
    monitorZelle(1);
    // With no values loaded, the oscilloscope draws no curves.
    EXPECT_EQ(f.findChild<kp::CurvePlot*>("ctlKurve")->CurveCount(), 0);
}

TEST_F(Messen, ModalShowEndsWhenHidden)
{
    int gezeigt = 0;
    // The driver runs once the modal window is shown, and its Escape hides the window; ShowModal
    // returning with gezeigt at 1 shows that hiding ends the modal show.
    kp::ModalTreiber t([&](QDialog& d) {
        ++gezeigt;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    f.Init(kUre, kUim, kIre, kIim);
    kp::ShowModal(f);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Messen, DrawingErrorGoesToTheErrorComponent)
{
    // A value that is no number cannot be drawn as a phasor: the diagram's trap reports it and leaves.
    Vier ure = kUre;
    // NaN as L2's real part can be drawn as neither magnitude nor angle.
    ure[2] = std::numeric_limits<double>::quiet_NaN();
    // A valid first Init and a switch to the phasor view make the second Init redraw the diagram,
    // which is where the NaN is met.
    f.Init(kUre, kUim, kIre, kIim);
    monitorZelle(0);
    ASSERT_TRUE(fehler->reports.empty());
    f.Init(ure, kUim, kIre, kIim);
    ASSERT_EQ(fehler->reports.size(), 1u);
    // The report names the window and its drawing method as the place of the error.
    EXPECT_EQ(fehler->reports[0].ort(), QStringLiteral("frmMessen.AnzeigeZeigerdiagramm"));
    EXPECT_EQ(fehler->reports[0].contBits, 255);
}
