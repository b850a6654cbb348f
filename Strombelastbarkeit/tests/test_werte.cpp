// Figures of the calculator on the delivered catalogue, worked out by hand from IEC 60364-5-52:
// Tables B.52.2 / B.52.4 / B.52.10 (capacities at 30 °C), B.52.14 (ambient temperature, PVC) and B.52.17
// item 1 (bunched circuits). Only methods A2, B1, B2, C and E are read here.
#include "StrBelTestSupport.h"

#include "Strombelastbarkeit/StrBelAuswahl.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/MsgBox.h"
#include "tests/Einfuegen.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace strbeltest;

namespace {

const QColor kGruen(0, 255, 0);

// NYM-J 5x (PVC, copper, three loaded conductors), method C, 2.5 mm², 35 °C, bunched, 2 circuits.
void nymJ5(frmStromBelastNeu& f)
{
    waehle(wahl(f, "selBauart"), QStringLiteral("NYM-J 5x"));
    waehle(wahl(f, "selRefVA"), QStringLiteral("C"));
    waehle(wahl(f, "selQuerschnitt"), QStringLiteral("2,5 mm²"));
    waehle(wahl(f, "selTempUmg"), QStringLiteral(" 35 °C"));
    ASSERT_EQ(liste(f, "cboAnordnung")->currentText(),
              QStringLiteral("Gebündelt auf oder in der Wand, im Rohr oder Kanal"));
    waehle(wahl(f, "selAnzKreise"), QStringLiteral("2"));
}

struct Zelle {
    const char* kopf;
    double querschnitt;
    const char* text;
};

void pruefeZellen(const kp::Grid& g, std::initializer_list<Zelle> zellen)
{
    for (const Zelle& z : zellen) {
        SCOPED_TRACE(std::string(z.kopf) + " / " + std::to_string(z.querschnitt));
        const int c = spalte(g, QString::fromUtf8(z.kopf));
        const int r = zeile(g, z.querschnitt);
        ASSERT_GE(c, 0);
        ASSERT_GE(r, 0);
        EXPECT_EQ(g.TextMatrix(r, c), QString::fromUtf8(z.text));
    }
}

void pruefeGruen(const kp::Grid& g, const char* kopf, double querschnitt)
{
    const int c = spalte(g, QString::fromUtf8(kopf));
    const int r = zeile(g, querschnitt);
    ASSERT_GE(c, 0);
    ASSERT_GE(r, 0);
    EXPECT_EQ(g.CellBackColor(r, c), kGruen);
    int gruen = 0;
    for (int rr = g.FixedRows(); rr < g.Rows(); ++rr)
        for (int cc = 1; cc < g.Cols(); ++cc)
            gruen += g.CellBackColor(rr, cc) == kGruen;
    EXPECT_EQ(gruen, 1);
}

} // namespace

TEST(StrBelWerte, PermissibleCurrentOfBunchedNymJ5AndItsThreeTables)
{
    Umgebung u;
    auto f = u.fenster();
    // Shown at the layout's full size, as the pictures show it.
    f->show();
    f->resize(1010, 700);
    nymJ5(*f);
    EXPECT_EQ(label(*f, "lblCboBetriebsart")->text(), QStringLiteral(" Drehstrom"));
    // 24 A × 0.94 × 0.80 = 18.048 A
    EXPECT_NEAR(f->dblFaktor(), 0.94 * 0.80, 1e-12);
    EXPECT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("18,0"));
    EXPECT_FALSE(gruppe(*f, "fraErgStrom")->isHidden());
    EXPECT_TRUE(label(*f, "lblMeldung")->isHidden());

    // Tab 0 scales every method with the chosen method's factor 0.752.
    pruefeZellen(*grid(*f, "grdRefVA"), {{"C", 2.5, "18,0"},
                                         {"C", 4, "24,1"},     // 32 × 0.752 = 24.064
                                         {"B2", 2.5, "15,0"},  // 20 × 0.752
                                         {"B1", 2.5, "-"},     // B1 is for single conductors only
                                         {"A2", 2.5, "13,2"},  // 17.5 × 0.752 = 13.16
                                         {"E", 2.5, "18,8"}}); // 25 × 0.752 (B.52.10)
    pruefeGruen(*grid(*f, "grdRefVA"), "C", 2.5);
    EXPECT_EQ(grid(*f, "grdRefVA")->FixedRows(), 3);
    EXPECT_EQ(grid(*f, "grdRefVA")->mergedColSpan(2, 1),
              grid(*f, "grdRefVA")->Cols() - 1);             // "Belastbarkeit [A]" across
    EXPECT_EQ(grid(*f, "grdRefVA")->mergedRowSpan(0, 0), 2); // "Referenz- Verlegeart"
    EXPECT_FALSE(grid(*f, "grdRefVA")->CellPicture(1, spalte(*grid(*f, "grdRefVA"), QStringLiteral("C"))).isNull());
    // The table fills its tab.
    EXPECT_EQ(grid(*f, "grdRefVA")->width(), grid(*f, "grdRefVA")->parentWidget()->width());
    bild(*f, QStringLiteral("strbel_tab0"));

    f->setTab(1);
    const kp::Grid& t = *grid(*f, "grdTemp");
    EXPECT_EQ(t.TextMatrix(1, spalte(t, QStringLiteral("35"))), QStringLiteral("0,94"));
    EXPECT_EQ(t.TextMatrix(1, spalte(t, QStringLiteral("10"))), QStringLiteral("1,22"));
    pruefeZellen(t, {{"35", 2.5, "18,0"},
                     {"25", 2.5, "20,4"},  // 24 × 0.8 × 1.06 = 20.352
                     {"50", 4, "18,2"}});  // 32 × 0.8 × 0.71 = 18.176
    pruefeGruen(t, "35", 2.5);
    EXPECT_EQ(spalte(t, QStringLiteral("10")), 1); // the lowest temperature has its column too
    bild(*f, QStringLiteral("strbel_tab1"));

    f->setTab(2);
    const kp::Grid& k = *grid(*f, "grdKreise");
    EXPECT_EQ(k.FixedRows(), 4);
    EXPECT_EQ(k.TextMatrix(1, spalte(k, QStringLiteral("2"))), QStringLiteral("0,8"));
    EXPECT_TRUE(k.RowHidden(2));
    EXPECT_EQ(k.TextMatrix(2, spalte(k, QStringLiteral("2"))), QStringLiteral("1"));
    pruefeZellen(k, {{"2", 2.5, "18,0"},
                     {"3", 2.5, "15,8"},   // 24 × 0.94 × 0.70 = 15.792
                     {"1", 4, "30,1"}});   // 32 × 0.94 = 30.08
    pruefeGruen(k, "2", 2.5);
    bild(*f, QStringLiteral("strbel_tab2"));

    // With simultaneity (IEC 61439-1 Table 101, 2 circuits: 0.9): 24 × 0.94 × 0.8 / 0.9 = 20.05 A.
    f->setChkGleichzeitigkeit(true);
    EXPECT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("20,1"));
    EXPECT_FALSE(k.RowHidden(2));
    EXPECT_EQ(k.TextMatrix(2, spalte(k, QStringLiteral("2"))), QStringLiteral("0,9"));
    pruefeZellen(k, {{"2", 2.5, "20,1"}});
    f->hide();
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelWerte, RequiredCrossSectionForALoadCurrent)
{
    Umgebung u;
    auto f = u.fenster();
    nymJ5(*f);
    f->setOptBerechnen(1);
    EXPECT_EQ(gruppe(*f, "fraBestimmung")->title(), QStringLiteral("benötigter Querschnitt für"));

    struct Fall {
        const char* name;
        const char* temp;
        const char* kreise;
        double strom;
        const char* ergebnis; // nullptr: no cable
    };
    const Fall faelle[] = {
        {"20 A, 35 °C, 2 Kreise: Iref 26,6 > 24", " 35 °C", "2", 20, "4,0"},
        {"16 A, 40 °C, 3 Kreise: Iref 26,27", " 40 °C", "3", 16, "4,0"},
        {"24 A, 30 °C, 1 Kreis: Gleichheit zählt", " 30 °C", "1", 24, "2,5"},
        {"1000 A", " 30 °C", "1", 1000, nullptr},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        waehle(wahl(*f, "selTempUmg"), QString::fromUtf8(c.temp));
        waehle(wahl(*f, "selAnzKreise"), QString::fromUtf8(c.kreise));
        kptest::Kind<kp::UnitInput>(*f, "ucStrom")->setValue(c.strom);
        if (c.ergebnis) {
            EXPECT_EQ(label(*f, "lblErgQuerschnitt")->text(), QString::fromUtf8(c.ergebnis));
            EXPECT_FALSE(gruppe(*f, "fraErgQuer")->isHidden());
            EXPECT_TRUE(label(*f, "lblMeldung")->isHidden());
        } else {
            EXPECT_EQ(label(*f, "lblMeldung")->text(),
                      QStringLiteral("Für diese Spezifikation ist kein Kabel hinterlegt."));
            EXPECT_FALSE(label(*f, "lblMeldung")->isHidden());
            EXPECT_TRUE(label(*f, "lblErgQuerschnitt")->text().isEmpty());
            EXPECT_TRUE(gruppe(*f, "fraErgQuer")->isHidden());
            EXPECT_EQ(f->dblQuerschnitt(), 0);
        }
    }
    // In this mode the found cross-section marks the row: 24 A at 30 °C found 2.5 mm², then none.
    waehle(wahl(*f, "selTempUmg"), QStringLiteral(" 30 °C"));
    kptest::Kind<kp::UnitInput>(*f, "ucStrom")->setValue(24);
    pruefeGruen(*grid(*f, "grdRefVA"), "C", 2.5);
    EXPECT_TRUE(u.err->reports.empty());
}

// A load current pasted beyond the field's limits (1 to 1000 A) and confirmed is shown but is not the
// field's value: the message says so, and no cross-section stands that was found for another current.
TEST(StrBelWerte, ALoadCurrentBeyondTheFieldsLimitsIsNoInput)
{
    Umgebung u;
    auto f = u.fenster();
    nymJ5(*f);
    f->setOptBerechnen(1);
    QLineEdit* strom = kptest::Kind<kp::UnitInput>(*f, "ucStrom")->lineEdit();
    const struct {
        const char* text;
        const char* ergebnis; // nullptr: refused
    } faelle[] = {{"0", nullptr}, {"1", "1,5"}, {"20", "4,0"}, {"1001", nullptr}};
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.text);
        kptest::Einfuegen(strom, QString::fromUtf8(c.text));
        QTest::keyClick(strom, Qt::Key_Return);
        if (c.ergebnis) {
            EXPECT_EQ(label(*f, "lblErgQuerschnitt")->text(), QString::fromUtf8(c.ergebnis));
            EXPECT_FALSE(gruppe(*f, "fraErgQuer")->isHidden());
            EXPECT_TRUE(label(*f, "lblMeldung")->isHidden());
            continue;
        }
        EXPECT_EQ(label(*f, "lblMeldung")->text(),
                  QStringLiteral("Bitte geben Sie einen Belastungsstrom von 1 bis 1000 A ein!"));
        EXPECT_FALSE(label(*f, "lblMeldung")->isHidden());
        EXPECT_TRUE(gruppe(*f, "fraErgQuer")->isHidden());
    }
    EXPECT_TRUE(u.err->reports.empty());
}

// The load current as the user types it, NYM-J 3x (two loaded conductors), method C, 30 °C, one circuit
// (B.52.4: 1.5 mm² 19.5 A, 4 mm² 36 A, 6 mm² 46 A). "40 A" with the field's unit is 40 A: 6 mm², also once
// the field is left, not the 1.5 mm² of the 16 A before. A text that is no current in A stays as typed,
// puts the message on the message line and leaves no result of the last current, neither as the figure
// nor as the marked row of the table, while typing, after Enter and once the field is left.
TEST(StrBelWerte, ALoadCurrentTypedWithItsUnitIsTakenAndOtherTextLeavesNoResult)
{
    Umgebung u;
    auto f = u.fenster();
    f->show();
    QApplication::setActiveWindow(f.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    f->setOptBerechnen(1);
    ASSERT_EQ(label(*f, "lblErgQuerschnitt")->text(), QStringLiteral("1,5")) << "16 A";
    kp::UnitInput* feld = kptest::Kind<kp::UnitInput>(*f, "ucStrom");
    QLineEdit* strom = feld->lineEdit();
    const struct {
        const char* text;
        const char* ergebnis; // nullptr: the message and no result
    } faelle[] = {{"40 A", "6,0"},  {"40A", "6,0"},     {"40", "6,0"}, {"3 kW", nullptr}, {"40 mA", nullptr},
                  {"abc", nullptr}, {"1,2,3", nullptr}, {"", nullptr}, {"36,0 A", "4,0"}};
    for (const auto& c : faelle) {
        for (int ende = 0; ende < 2; ++ende) {
            SCOPED_TRACE(std::string(c.text) + (ende == 0 ? ", Enter" : ", verlassen"));
            feld->setValue(16);
            strom->setFocus();
            strom->clear();
            QTest::keyClicks(strom, QString::fromUtf8(c.text));
            for (int schritt = 0; schritt < 2; ++schritt) {
                if (c.ergebnis) {
                    EXPECT_EQ(label(*f, "lblErgQuerschnitt")->text(), QString::fromUtf8(c.ergebnis));
                    EXPECT_FALSE(gruppe(*f, "fraErgQuer")->isHidden());
                    EXPECT_TRUE(label(*f, "lblMeldung")->isHidden());
                    pruefeGruen(*grid(*f, "grdRefVA"), "C", QString::fromUtf8(c.ergebnis) == "6,0" ? 6 : 4);
                } else {
                    EXPECT_EQ(label(*f, "lblMeldung")->text(),
                              QStringLiteral("Bitte geben Sie einen Belastungsstrom von 1 bis 1000 A ein!"));
                    EXPECT_FALSE(label(*f, "lblMeldung")->isHidden());
                    EXPECT_TRUE(gruppe(*f, "fraErgQuer")->isHidden());
                    EXPECT_EQ(f->dblQuerschnitt(), 0);
                    EXPECT_TRUE(label(*f, "lblErgQuerschnitt")->text().isEmpty());
                    const kp::Grid& g = *grid(*f, "grdRefVA");
                    for (int r = g.FixedRows(); r < g.Rows(); ++r)
                        for (int col = 1; col < g.Cols(); ++col)
                            EXPECT_NE(g.CellBackColor(r, col), kGruen) << r << " " << col;
                    EXPECT_EQ(strom->text(), QString::fromUtf8(c.text));
                }
                if (schritt == 0) {
                    if (ende == 0)
                        QTest::keyClick(strom, Qt::Key_Return);
                    else
                        kptest::Kind<QTabWidget>(*f, "tabTabellen")->setFocus();
                    ASSERT_EQ(strom->hasFocus(), ende == 0);
                }
            }
        }
    }
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelWerte, SinglePhaseNymJ3InConduitWithItsTemperatureTable)
{
    Umgebung u;
    auto f = u.fenster();
    EXPECT_EQ(liste(*f, "cboBauart")->currentText(), QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(label(*f, "lblCboBetriebsart")->text(), QStringLiteral(" Wechselstrom"));
    waehle(wahl(*f, "selRefVA"), QStringLiteral("B2"));
    waehle(wahl(*f, "selQuerschnitt"), QStringLiteral("1,5 mm²"));
    // B.52.2, B2, two loaded conductors, 1.5 mm²: 16.5 A.
    EXPECT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("16,5"));
    f->setTab(1);
    // 16.5 × 1.06 = 17.49 A at 25 °C.
    pruefeZellen(*grid(*f, "grdTemp"), {{"25", 1.5, "17,5"}, {"30", 1.5, "16,5"}});
    EXPECT_TRUE(u.err->reports.empty());
}

// NYY-J 4 x 50 mm² (PVC, three loaded conductors). Method C, 8 circuits bunched: 144 A × 0.52 (Table
// B.52.17 item 1) = 74.88 A. Method D lists at most 6 ducts (Table B.52.19): 8 circuits have no factor
// there and are refused, not cut to the 6 ducts; 6 touching ducts: D1 116 A at 20 °C ground, referred to
// 30 °C air by 0.77 / 0.87 (Tables B.52.14 / B.52.15) = 102.67 A, × 0.60 = 61.6 A.
TEST(StrBelWerte, MoreCircuitsThanTheArrangementListsAreRefusedNotCutToTheLastListed)
{
    Umgebung u;
    auto f = u.fenster();
    waehle(wahl(*f, "selBauart"), QStringLiteral("NYY-J 4x"));
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    waehle(wahl(*f, "selQuerschnitt"), QStringLiteral("50 mm²"));
    waehle(wahl(*f, "selTempUmg"), QStringLiteral(" 30 °C"));
    waehle(wahl(*f, "selAnzKreise"), QStringLiteral("8"));
    ASSERT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("74,9"));

    waehle(wahl(*f, "selRefVA"), QStringLiteral("D"));
    EXPECT_EQ(liste(*f, "cboAnzKreise")->count(), 6);
    EXPECT_EQ(Auswahl().lngAnzStromkreise, 8);
    EXPECT_EQ(label(*f, "lblMeldung")->text(), MeldungNichtZulaessig());
    EXPECT_FALSE(label(*f, "lblMeldung")->isHidden());
    EXPECT_TRUE(gruppe(*f, "fraErgStrom")->isHidden());

    waehle(wahl(*f, "selAnzKreise"), QStringLiteral("6"));
    EXPECT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("61,6"));
    EXPECT_FALSE(gruppe(*f, "fraErgStrom")->isHidden());
    EXPECT_TRUE(u.err->reports.empty());
}
