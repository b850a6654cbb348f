// The calculator on a small fixture catalogue: rows stored in descending order, a cross-section without
// a capacity, a method without a grouping factor, circuit counts with gaps, no cable types, no 30 °C.
#include "StrBelTestSupport.h"

#include "Strombelastbarkeit/StrBelAuswahl.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/MsgBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace strbeltest;

namespace {

bool alleStriche(const kp::Grid& g)
{
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c)
            if (g.TextMatrix(r, c) != QLatin1String("-"))
                return false;
    return g.Rows() > g.FixedRows();
}

} // namespace

TEST(StrBelFixture, TheSmallestQualifyingRowCountsWhateverOrderTheCatalogueKeeps)
{
    kptest::TempDir dir;
    Umgebung u(fixtureKatalog(dir));
    auto f = u.fenster();
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    waehle(wahl(*f, "selQuerschnitt"), QStringLiteral("2,5 mm²"));
    EXPECT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("24,0"));
    f->setOptBerechnen(1);
    kptest::Kind<kp::UnitInput>(*f, "ucStrom")->setValue(20);
    EXPECT_EQ(label(*f, "lblErgQuerschnitt")->text(), QStringLiteral("2,5"));
    EXPECT_EQ(f->dblQuerschnitt(), 2.5);
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelFixture, ACrossSectionWithoutItsOwnCapacityIsRefused)
{
    kptest::TempDir dir;
    Umgebung u(fixtureKatalog(dir));
    auto f = u.fenster();
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    // 6 mm² has no capacity for C; the 10 mm² row must not stand in for it.
    waehle(wahl(*f, "selQuerschnitt"), QStringLiteral("6 mm²"));
    EXPECT_EQ(label(*f, "lblMeldung")->text(), QStringLiteral("Auswahl nicht zulässig!"));
    EXPECT_FALSE(label(*f, "lblMeldung")->isHidden());
    EXPECT_TRUE(gruppe(*f, "fraErgStrom")->isHidden());
    EXPECT_EQ(f->dblStrom(), 0);
    const kp::Grid& g = *grid(*f, "grdRefVA");
    EXPECT_EQ(g.TextMatrix(zeile(g, 6), spalte(g, QStringLiteral("C"))), QStringLiteral("-"));
    EXPECT_EQ(g.TextMatrix(zeile(g, 4), spalte(g, QStringLiteral("C"))), QStringLiteral("32,0"));
    EXPECT_EQ(g.TextMatrix(zeile(g, 6), spalte(g, QStringLiteral("B2"))), QStringLiteral("-"));
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelFixture, AMethodWithoutGroupingFactorIsNotPermitted)
{
    kptest::TempDir dir;
    Umgebung u(fixtureKatalog(dir));
    auto f = u.fenster();
    ASSERT_EQ(liste(*f, "cboRefVA")->currentText(), QStringLiteral("B2"));
    EXPECT_EQ(liste(*f, "cboAnordnung")->count(), 0);
    EXPECT_EQ(label(*f, "lblMeldung")->text(), QStringLiteral("Gemäß VDE0298-4 nicht zulässig!"));
    EXPECT_FALSE(label(*f, "lblMeldung")->isHidden());
    EXPECT_TRUE(gruppe(*f, "fraErgStrom")->isHidden());
    EXPECT_TRUE(gruppe(*f, "fraErgQuer")->isHidden());
    EXPECT_EQ(f->dblFaktor(), -1);
    EXPECT_TRUE(alleStriche(*grid(*f, "grdRefVA")));
    f->setTab(1);
    EXPECT_TRUE(alleStriche(*grid(*f, "grdTemp")));
    EXPECT_EQ(grid(*f, "grdTemp")->TextMatrix(1, 1), QStringLiteral("1,06")); // the factor rows stand
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelFixture, CircuitCountsWithGapsSelectTheCountChosen)
{
    kptest::TempDir dir;
    Umgebung u(fixtureKatalog(dir));
    auto f = u.fenster();
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    waehle(wahl(*f, "selQuerschnitt"), QStringLiteral("2,5 mm²"));
    ASSERT_EQ(liste(*f, "cboAnzKreise")->count(), 4);
    waehle(wahl(*f, "selAnzKreise"), QStringLiteral("12"));
    EXPECT_EQ(liste(*f, "cboAnzKreise")->currentText(), QStringLiteral("12"));
    EXPECT_EQ(Auswahl().lngAnzStromkreise, 12);
    EXPECT_FALSE(f->AnordnungGesperrt());
    EXPECT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("10,8")); // 24 × 0.45
    waehle(wahl(*f, "selAnzKreise"), QStringLiteral("3"));
    EXPECT_EQ(liste(*f, "cboAnzKreise")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("16,8")); // 24 × 0.7
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelFixture, ACatalogueWithoutCableTypes)
{
    kptest::TempDir dir;
    Umgebung u(fixtureKatalog(dir, QStringLiteral("DELETE FROM LtgParameter; DELETE FROM Bauart;")));
    auto f = u.fenster();
    EXPECT_EQ(liste(*f, "cboBauart")->count(), 0);
    EXPECT_FALSE(liste(*f, "cboBauart")->isEnabled());
    EXPECT_EQ(liste(*f, "cboQuerschnitt")->count(), 0);
    EXPECT_FALSE(liste(*f, "cboQuerschnitt")->isEnabled());
    EXPECT_EQ(label(*f, "lblMeldung")->text(), QStringLiteral("Bitte wählen Sie einen Kabel-/Leitungstyp aus!"));
    EXPECT_FALSE(label(*f, "lblMeldung")->isHidden());
    EXPECT_EQ(Auswahl().lngIsoMaterialID, -1);
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelFixture, NoThirtyDegreesLeavesTheTemperatureUnchosen)
{
    kptest::TempDir dir;
    Umgebung u(fixtureKatalog(dir, QStringLiteral("DELETE FROM TempUmg WHERE TempUmgID = 30;")));
    auto f = u.fenster();
    EXPECT_EQ(liste(*f, "cboTempUmg")->currentIndex(), -1);
    EXPECT_EQ(Auswahl().intTempUmg, -1);
    EXPECT_EQ(label(*f, "lblMeldung")->text(), QStringLiteral("Bitte wählen Sie die Umgebungstemperatur aus!"));
    // Tab 1 lists every temperature, so it is built; nothing is marked.
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    f->setTab(1);
    const kp::Grid& t = *grid(*f, "grdTemp");
    EXPECT_EQ(t.TextMatrix(zeile(t, 2.5), spalte(t, QStringLiteral("25"))), QStringLiteral("25,4")); // 24 × 1.06
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelFixture, ACableTypeWithoutPrescribedModeShowsTheModeList)
{
    kptest::TempDir dir;
    Umgebung u(fixtureKatalog(dir));
    auto f = u.fenster();
    EXPECT_EQ(label(*f, "lblCboBetriebsart")->text(), QStringLiteral(" Drehstrom"));
    waehle(wahl(*f, "selBauart"), QStringLiteral("Test 1x"));
    EXPECT_FALSE(liste(*f, "cboBetriebsart")->isHidden());
    EXPECT_TRUE(label(*f, "lblCboBetriebsart")->isHidden());
    EXPECT_EQ(liste(*f, "cboBetriebsart")->currentText(), QStringLiteral("Drehstrom"));
    EXPECT_EQ(liste(*f, "cboQuerschnitt")->count(), 2);
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelFixture, KeysWithAQuoteAreBoundNotPasted)
{
    kptest::TempDir dir;
    Umgebung u(fixtureKatalog(dir, QStringLiteral(R"SQL(
INSERT INTO RefVA (RefVAID, RefVABild, RefVABild2, InErde) VALUES ('B''2', NULL, NULL, 0);
INSERT INTO RefVALeitungsart (RefVAID, LeitungsartID) VALUES ('B''2', 3);
INSERT INTO RefVAText (RefVAID, Land, RefVAErl, RefVAErl2) VALUES ('B''2', 'D', 'Mit Hochkomma', NULL);
INSERT INTO Strombelastbarkeit (RefVAID, IsoMaterialID, LeitermaterialID, BetriebsartID, Querschnitt, Imax,
                                TempBezug, Quelle) VALUES ('B''2', 1, 1, 3, 2.5, 21, 30, 'Test');
INSERT INTO Anordnungen2_D (RefVAID, AnordnungId, Erlaeuterung) VALUES ('B''2', 0, 'Gebündelt');
INSERT INTO Bauart (BauartID, BauartBez, BauartU, IsoMaterialID, LeitungsartID, LeitermaterialID,
                    BetriebsartID, Adern, Leiterklasse, Reaktanzgruppe, QMin, QMax, Sortierung)
  VALUES ('T''Q', 'Test Q', '300/500', 1, 3, 1, 3, 5, 1, 'mehradrig', 2.5, 2.5, 30);
INSERT INTO LtgParameter (BauartID, Querschnitt, RStrich, XStrich) VALUES ('T''Q', 2.5, 7.41, 0.1);
)SQL")));
    auto f = u.fenster();
    waehle(wahl(*f, "selBauart"), QStringLiteral("Test Q"));
    EXPECT_EQ(label(*f, "lblLeiterart")->text(), QStringLiteral("mehradriges Kabel"));
    waehle(wahl(*f, "selRefVA"), QStringLiteral("B'2"));
    EXPECT_EQ(liste(*f, "cboAnordnung")->currentText(), QStringLiteral("Gebündelt"));
    EXPECT_EQ(label(*f, "lblErgStrom")->text(), QStringLiteral("21,0"));
    const kp::Grid& g = *grid(*f, "grdRefVA");
    EXPECT_EQ(g.TextMatrix(zeile(g, 2.5), spalte(g, QStringLiteral("B'2"))), QStringLiteral("21,0"));
    EXPECT_TRUE(u.err->reports.empty());
}
