// The parts-list builder on small real plans: groups, installations, merging, quantities, keys, the
// placeholder, "Sonstiges" with free lines, and when a list is worth printing.
#include "SpgFall/druck/tests/DruckTest.h"

#include "SpgFall/druck/FreieZeilen.h"
#include "SpgFall/druck/StuecklistenBau.h"
#include "platform/controls/Grid.h"

namespace {

// Reader stub that records the row it was handed and, unless `lesbar` is false, returns two fixed
// free lines. The last field of each line is that row plus 1 or 2, so the test can see that the
// builder copies it into column 6.
class FesteFreieZeilen : public FreieZeilenLeser {
public:
    bool lesbar = true;
    int32_t erhalteneSonstigesZeile = -1;
    bool LeseSonstiges(int32_t lngSonstigesZeile, std::vector<FreieZeile>& zeilen) override
    {
        // Saved before the `lesbar` check, so the row is recorded even when reading fails.
        erhalteneSonstigesZeile = lngSonstigesZeile;
        if (!lesbar)
            return false;
        // The first five fields land in grid columns 0 to 4 of a free line: "Keller" in 0, the
        // empty field in 1, "Kabelkanal" in 2, "60x40" in 3, "12 m" in 4.
        zeilen = {{QStringLiteral("Keller"), {}, QStringLiteral("Kabelkanal"), QStringLiteral("60x40"),
                   QStringLiteral("12 m"), lngSonstigesZeile + 1},
                  {QStringLiteral("Dach"), {}, QStringLiteral("Erder"), {}, QStringLiteral("1"), lngSonstigesZeile + 2}};
        return true;
    }
};

} // namespace

// Each test gets one grid and one builder that writes into it; `netz` and the helpers `zweig`,
// `geraet`, `kabel` and `obj` come from `DruckTest`.
class Stueckliste : public DruckTest {
protected:
    kp::Grid grd;
    // Members are constructed in declaration order, so `grd` exists before `bau` receives it;
    // declaring `bau` first would bind it to an unconstructed grid.
    clsStuecklistenBau bau{grd};

    // Always builds from the fixture's current `netz`, so tests that replace `netz` list the new
    // plan on the same grid.
    bool baue(const QString& typ, FreieZeilenLeser* leser = nullptr) { return bau.Baue(*netz, typ, leser); }

    // Columns 0 to 7 as these tests use them: group, installation, kind, data, quantity, group
    // key, installation key, kind key.
    QStringList zeile(int r) const
    {
        QStringList z;
        for (int c = 0; c < 8; ++c)
            z << grd.TextMatrix(r, c);
        return z;
    }
    // Rows (from 1) whose kind and data texts are these.
    std::vector<int> zeilenMit(const QString& bez, const QString& daten = QString()) const
    {
        std::vector<int> r;
        // Row 0 is the heading and is skipped; only a null `daten` matches any data text, while an
        // empty but non-null string matches only empty cells.
        for (int i = 1; i < grd.Rows(); ++i)
            if (grd.TextMatrix(i, 2) == bez && (daten.isNull() || grd.TextMatrix(i, 3) == daten))
                r.push_back(i);
        return r;
    }
    std::string alles() const
    {
        std::string s;
        // Includes row 0 and marks hidden rows, so failure messages show the whole grid as built.
        for (int i = 0; i < grd.Rows(); ++i)
            s += zeile(i).join(QLatin1Char('|')).toStdString() + (grd.RowHidden(i) ? " (versteckt)" : "") + "\n";
        return s;
    }
    // In these tests type 1 is the meter listed as "Zwischenzähler", and type 0 is the meter that
    // opens an installation.
    void zaehler(int32_t id, int16_t typ) { objektAls<clsZaehler>(obj(id))->Set_Parameter(typ); }
};

TEST_F(Stueckliste, TwoEqualFusesOnAThreePhaseBranchGiveSix)
{
    // Member classes 6, 7, 7 and 2 are listed as box, two fuses and a cable; the branch is
    // three-phase by default.
    const auto z = zweig(2, {6, 7, 7, 2}, QStringLiteral("HV"));
    geraet(z.glieder[0], 10, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
    geraet(z.glieder[1], 11, 35, QStringLiteral("gG"), QStringLiteral("D02"));
    geraet(z.glieder[2], 11, 35, QStringLiteral("gG"), QStringLiteral("D02"));
    kabel(z.glieder[3], QStringLiteral("NYY-J 5x"), 16, 25);

    EXPECT_TRUE(baue(QStringLiteral("1")));
    SCOPED_TRACE(alles());
    EXPECT_EQ(zeile(1).mid(0, 1), QStringList{QStringLiteral("Gesamtstückliste")});
    const auto f = zeilenMit(QStringLiteral("Sicherung"), QStringLiteral("D02 gG 35 A"));
    ASSERT_EQ(f.size(), 1u);
    // Two equal fuses merge into one line, counted per phase: 2 devices x 3 phases = 6.
    EXPECT_EQ(grd.TextMatrix(f[0], 4), QStringLiteral("6"));
    // The house connection box is one box, also on three phases.
    const auto hak = zeilenMit(QStringLiteral("Hausanschlusskasten"), QStringLiteral("NH00 gG 63 A"));
    ASSERT_EQ(hak.size(), 1u);
    EXPECT_EQ(grd.TextMatrix(hak[0], 4), QStringLiteral("1"));
    const auto l = zeilenMit(QStringLiteral("Leitung"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(grd.TextMatrix(l[0], 3), QStringLiteral("NYY-J 5x16 mm²"));
    EXPECT_EQ(grd.TextMatrix(l[0], 4), QStringLiteral("25,0 m"));
    // Keys: overall lines in group 0, installation 0, the class id as kind.
    EXPECT_EQ(zeile(f[0]).mid(5), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("7")}));
    // "Sonstiges" ends the list with the next group key.
    EXPECT_EQ(grd.TextMatrix(grd.Rows() - 1, 0), QStringLiteral("Sonstiges"));
    // "Sonstiges" takes group key 1, one past the only group key 0 used by the overall lines.
    EXPECT_EQ(grd.TextMatrix(grd.Rows() - 1, 5), QStringLiteral("1"));
    EXPECT_EQ(bau.lngSonstigesZeile, grd.Rows() - 1);
    EXPECT_EQ(bau.intModus, -1);
}

TEST_F(Stueckliste, SinglePhaseDevicesCountOne)
{
    const auto z = zweig(2, {10, 10}, QStringLiteral("UV"));
    // Only one conductor flag is set, so each breaker counts once: two breakers give "2".
    obj(z.zweig)->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, false, false}, 1);
    geraet(z.glieder[0], 5, 16, QStringLiteral("B"), QStringLiteral("LS"));
    geraet(z.glieder[1], 5, 16, QStringLiteral("B"), QStringLiteral("LS"));
    EXPECT_TRUE(baue(QStringLiteral("1")));
    // Circuit breakers are listed by their characteristic alone.
    const auto ls = zeilenMit(QStringLiteral("Leitungsschutzschalter"), QStringLiteral("B 16 A"));
    ASSERT_EQ(ls.size(), 1u) << alles();
    EXPECT_EQ(grd.TextMatrix(ls[0], 4), QStringLiteral("2"));
}

TEST_F(Stueckliste, CableQuantitiesWithPrefix)
{
    struct Fall {
        std::vector<double> laengen;
        QString menge;
    };
    // Lengths of equal cables are summed and then given a prefix. 1500 + 250 = 1750 m gives "1,75
    // km", 0.5 m gives "500,0 mm", and 25 m stays "25,0 m".
    const Fall faelle[] = {
        {{1500, 250}, QStringLiteral("1,75 km")},
        {{25}, QStringLiteral("25,0 m")},
        {{0.5}, QStringLiteral("500,0 mm")},
        {{1500}, QStringLiteral("1,5 km")},
    };
    for (const Fall& f : faelle) {
        // Each case starts a fresh plan but reuses the grid and builder. The one-row assertion
        // holds only if each build replaces the rows of the one before.
        netz = std::make_shared<clsNetz>();
        oNetzGlobal = netz;
        ASSERT_TRUE(netz->Create());
        for (double l : f.laengen) {
            // One branch per length from node 2; same type and cross-section merge into a single
            // line.
            const auto z = zweig(2, {2});
            kabel(z.glieder[0], QStringLiteral("NYM-J 3x"), 2.5, l);
        }
        baue(QStringLiteral("1"));
        const auto r = zeilenMit(QStringLiteral("Leitung"), QStringLiteral("NYM-J 3x2,5 mm²"));
        ASSERT_EQ(r.size(), 1u) << alles();
        EXPECT_EQ(grd.TextMatrix(r[0], 4), f.menge);
    }
}

TEST_F(Stueckliste, ACableOfLengthZeroAndNonDevicesAreNotListed)
{
    const auto z = zweig(2, {2, 14, 15}, QStringLiteral("UV"));
    // Length 0 keeps the cable out of the list entirely.
    kabel(z.glieder[0], QStringLiteral("NYM-J"), 2.5, 0);
    verbraucher(z.ende, QStringLiteral("Herd"));
    baue(QStringLiteral("1"));
    EXPECT_TRUE(zeilenMit(QStringLiteral("Leitung")).empty()) << alles();
    // Gesamtstückliste, the terminal, Sonstiges: no switch, consumer, node, branch or supply.
    EXPECT_EQ(grd.Rows(), 4) << alles();
    ASSERT_EQ(zeilenMit(QStringLiteral("Klemme")).size(), 1u);
    EXPECT_EQ(grd.TextMatrix(zeilenMit(QStringLiteral("Klemme"))[0], 4), QStringLiteral("3"));
}

TEST_F(Stueckliste, BoxGroupsOnlyFromNodeTwo)
{
    const auto z1 = zweig(2, {6, 7}, QStringLiteral("Haus A"));
    geraet(z1.glieder[0], 10, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
    geraet(z1.glieder[1], 11, 35, QStringLiteral("gG"), QStringLiteral("D02"));
    // The second branch starts at the first branch's end node, not at node 2.
    const auto z2 = zweig(z1.ende, {6}, QStringLiteral("Haus B"));
    geraet(z2.glieder[0], 10, 50, QStringLiteral("gG"), QStringLiteral("NH00"));
    obj(z1.zweig)->setName(QStringLiteral("Zuleitung A"));
    obj(z2.zweig)->setName(QStringLiteral("Zuleitung B"));

    // Type "0" is the list by installations; it returns true here because a box hangs at node 2.
    EXPECT_TRUE(baue(QStringLiteral("0")));
    SCOPED_TRACE(alles());
    // One group, headed by the branch of the box, with the box as "Sicherung".
    ASSERT_GE(grd.Rows(), 4);
    EXPECT_EQ(grd.TextMatrix(1, 0), obj(z1.zweig)->Name());
    EXPECT_EQ(grd.RowData(1).toString(), QString::number(z1.zweig));
    EXPECT_TRUE(grd.CellFontBold(1, 0));
    // The box line under its group: quantity 1, group key 1 (row 1 is the group heading here),
    // installation key 0, kind key 0.
    EXPECT_EQ(zeile(2).mid(2), (QStringList{QStringLiteral("Sicherung"), QStringLiteral("NH00 gG 63 A"),
                                            QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                                            QStringLiteral("0")}));
    EXPECT_EQ(zeilenMit(QStringLiteral("Sicherung"), QStringLiteral("D02 gG 35 A")).size(), 1u);
    // The box further down makes no group of its own.
    EXPECT_TRUE(zeilenMit(QStringLiteral("Sicherung"), QStringLiteral("NH00 gG 50 A")).empty());
    for (int r = 1; r < grd.Rows(); ++r)
        EXPECT_NE(grd.TextMatrix(r, 0), obj(z2.zweig)->Name());
}

TEST_F(Stueckliste, ABoxAwayFromNodeTwoStillMakesTheListWorthIt)
{
    const auto z1 = zweig(2, {2}, QStringLiteral("UV"));
    kabel(z1.glieder[0], QStringLiteral("NYY-J"), 10, 20);
    const auto z2 = zweig(z1.ende, {6}, QStringLiteral("Haus B"));
    geraet(z2.glieder[0], 10, 50, QStringLiteral("gG"), QStringLiteral("NH00"));
    // Still worth it, although the box below node 2 forms no group.
    EXPECT_TRUE(baue(QStringLiteral("0")));
    SCOPED_TRACE(alles());
    // No group: the hidden placeholder and "Sonstiges" only.
    ASSERT_EQ(grd.Rows(), 3);
    EXPECT_TRUE(grd.RowHidden(1));
    // The hidden placeholder carries the plan root's ID as row data.
    EXPECT_EQ(grd.RowData(1).toString(), QString::number(netz->ObjectRoot()->ID()));
    EXPECT_EQ(grd.TextMatrix(2, 0), QStringLiteral("Sonstiges"));
}

TEST_F(Stueckliste, WorthListingOrNot)
{
    const auto z = zweig(2, {7, 2}, QStringLiteral("UV"));
    kabel(z.glieder[1], QStringLiteral("NYY-J"), 10, 20);
    // Fuse and cable but no box or meter: the list by installations is not worth printing, yet its
    // rows are still built.
    EXPECT_FALSE(baue(QStringLiteral("0")));
    // The placeholder and "Sonstiges" are there all the same.
    EXPECT_EQ(grd.Rows(), 3) << alles();
    EXPECT_TRUE(grd.RowHidden(1));
    // The overall list of any plan is worth it (the walk reaches the supply at least).
    EXPECT_TRUE(baue(QStringLiteral("1")));
    netz = std::make_shared<clsNetz>();
    ASSERT_TRUE(netz->Create());
    // Even an empty new plan yields an overall list worth printing.
    EXPECT_TRUE(baue(QStringLiteral("1")));
}

TEST_F(Stueckliste, IntermediateMetersMakeNoInstallation)
{
    const auto z1 = zweig(2, {6}, QStringLiteral("Haus"));
    geraet(z1.glieder[0], 10, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
    const auto z2 = zweig(z1.ende, {5, 10}, QStringLiteral("Werkstatt"));
    // Type 1 meter below the box.
    zaehler(z2.glieder[0], 1);
    geraet(z2.glieder[1], 5, 16, QStringLiteral("B"), QStringLiteral("LS"));
    EXPECT_TRUE(baue(QStringLiteral("0")));
    SCOPED_TRACE(alles());
    // No row has installation text, so the meter opened no installation.
    for (int r = 1; r < grd.Rows(); ++r)
        EXPECT_TRUE(grd.TextMatrix(r, 1).isEmpty());
    // Without a utility meter above it, the device below the intermediate meter is in no group.
    EXPECT_TRUE(zeilenMit(QStringLiteral("Leitungsschutzschalter")).empty());
    // An intermediate meter alone makes the list worth it.
    netz = std::make_shared<clsNetz>();
    ASSERT_TRUE(netz->Create());
    const auto z3 = zweig(2, {5}, QStringLiteral("X"));
    zaehler(z3.glieder[0], 1);
    // A plan with only this meter still counts as worth listing.
    EXPECT_TRUE(baue(QStringLiteral("0")));
    // In the overall list a meter is listed with its type text.
    baue(QStringLiteral("1"));
    // In the overall list the meter's data column shows its type text.
    EXPECT_EQ(zeilenMit(QStringLiteral("Zähler"), QStringLiteral("Zwischenzähler")).size(), 1u) << alles();
}

TEST_F(Stueckliste, AMeterBelowAMeterIsCountedInBothInstallations)
{
    const auto z1 = zweig(2, {6}, QStringLiteral("Haus"));
    geraet(z1.glieder[0], 10, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
    const auto z2 = zweig(z1.ende, {5, 7}, QStringLiteral("Wohnung 1"));
    // Type 0 meter: opens installation "Wohnung 1".
    zaehler(z2.glieder[0], 0);
    geraet(z2.glieder[1], 11, 35, QStringLiteral("gG"), QStringLiteral("D02"));
    const auto z3 = zweig(z2.ende, {5, 10}, QStringLiteral("Garage"));
    // Second type 0 meter inside the first installation's subtree. Its breaker therefore appears
    // under both installations.
    zaehler(z3.glieder[0], 0);
    obj(z2.zweig)->setName(QStringLiteral("Wohnung 1"));
    obj(z3.zweig)->setName(QStringLiteral("Garage"));
    geraet(z3.glieder[1], 5, 16, QStringLiteral("B"), QStringLiteral("LS"));

    EXPECT_TRUE(baue(QStringLiteral("0")));
    SCOPED_TRACE(alles());
    // Group heading, box line, installation Wohnung 1 with fuse and breaker, installation Garage with breaker.
    std::vector<int> inst;
    for (int r = 1; r < grd.Rows(); ++r)
        if (!grd.TextMatrix(r, 1).isEmpty())
            inst.push_back(r);
    ASSERT_EQ(inst.size(), 2u);
    EXPECT_EQ(grd.TextMatrix(inst[0], 1), obj(z2.zweig)->Name());
    EXPECT_EQ(grd.TextMatrix(inst[1], 1), obj(z3.zweig)->Name());
    EXPECT_TRUE(grd.CellFontBold(inst[0], 1));
    // One breaker line per installation: the first lies between the two installation rows, the
    // second after "Garage".
    const auto ls = zeilenMit(QStringLiteral("Leitungsschutzschalter"), QStringLiteral("B 16 A"));
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_GT(ls[0], inst[0]);
    EXPECT_LT(ls[0], inst[1]);
    EXPECT_GT(ls[1], inst[1]);
    // Each line carries the keys of its installation.
    EXPECT_EQ(grd.TextMatrix(ls[0], 6), grd.TextMatrix(inst[0], 6));
    EXPECT_EQ(grd.TextMatrix(ls[1], 6), grd.TextMatrix(inst[1], 6));
    EXPECT_EQ(zeilenMit(QStringLiteral("Sicherung"), QStringLiteral("D02 gG 35 A")).size(), 1u);
}

// Two meters hang at node 2 without a box, so their installations sit under the hidden placeholder
// with group key 0.
TEST_F(Stueckliste, UtilityMetersWithoutABoxGroupGoBelowTheHiddenPlaceholder)
{
    const auto z1 = zweig(2, {5, 7}, QStringLiteral("Laden"));
    zaehler(z1.glieder[0], 0);
    geraet(z1.glieder[1], 11, 25, QStringLiteral("gG"), QStringLiteral("D02"));
    const auto z2 = zweig(2, {5}, QStringLiteral("Büro"));
    zaehler(z2.glieder[0], 0);
    obj(z1.zweig)->setName(QStringLiteral("Laden"));
    obj(z2.zweig)->setName(QStringLiteral("Büro"));
    EXPECT_TRUE(baue(QStringLiteral("0")));
    SCOPED_TRACE(alles());
    EXPECT_TRUE(grd.RowHidden(1));
    EXPECT_EQ(grd.TextMatrix(1, 5), QStringLiteral("0"));
    EXPECT_EQ(grd.TextMatrix(2, 1), obj(z1.zweig)->Name());
    EXPECT_EQ(grd.TextMatrix(2, 5), QStringLiteral("0"));
    // The D02 fuse of "Laden" directly follows its installation row, before "Büro".
    EXPECT_EQ(grd.TextMatrix(3, 2), QStringLiteral("Sicherung"));
    EXPECT_EQ(grd.TextMatrix(4, 1), obj(z2.zweig)->Name());
    EXPECT_EQ(grd.TextMatrix(grd.Rows() - 1, 0), QStringLiteral("Sonstiges"));
}

TEST_F(Stueckliste, FreeLinesFollowSonstigesAndWalksOfOthersAreIgnored)
{
    const auto z = zweig(2, {7}, QStringLiteral("UV"));
    geraet(z.glieder[0], 11, 35, QStringLiteral("gG"), QStringLiteral("D02"));
    FesteFreieZeilen leser;
    baue(QStringLiteral("1"), &leser);
    SCOPED_TRACE(alles());
    // The reader receives the builder's own "Sonstiges" row.
    EXPECT_EQ(leser.erhalteneSonstigesZeile, bau.lngSonstigesZeile);
    // "Sonstiges" plus two free lines: rows end at `lngSonstigesZeile` + 2.
    ASSERT_EQ(grd.Rows(), bau.lngSonstigesZeile + 3);
    // Column 5 of a free line repeats the group key of "Sonstiges"; column 6 is the row number the
    // reader supplied.
    EXPECT_EQ(zeile(bau.lngSonstigesZeile + 1).mid(0, 7),
              (QStringList{QStringLiteral("Keller"), {}, QStringLiteral("Kabelkanal"), QStringLiteral("60x40"),
                           QStringLiteral("12 m"), grd.TextMatrix(bau.lngSonstigesZeile, 5),
                           QString::number(bau.lngSonstigesZeile + 1)}));
    EXPECT_EQ(grd.TextMatrix(bau.lngSonstigesZeile + 2, 0), QStringLiteral("Dach"));
    // A walk the builder did not start changes nothing.
    const int vorher = grd.Rows();
    // A walk started outside the builder adds no rows.
    netz->CollectSubtree(netz->ObjectRoot());
    EXPECT_EQ(grd.Rows(), vorher);
    // Unreadable free lines leave the block empty.
    leser.lesbar = false;
    baue(QStringLiteral("1"), &leser);
    EXPECT_EQ(grd.Rows(), bau.lngSonstigesZeile + 1);
}

TEST_F(Stueckliste, MotorSwitchAndUndefinedTexts)
{
    const auto z = zweig(2, {11, 11}, QStringLiteral("Motor"));
    // Only the first member gets parameters; the second is listed as "undefiniert".
    objektAls<clsMotorschutz>(obj(z.glieder[0]))->Set_Parameter(QStringLiteral("10A"), 6.3f, 10.0f, 8.5f);
    baue(QStringLiteral("1"));
    // Numbers use a decimal comma, and 10.0 prints as "10" without decimals.
    EXPECT_EQ(zeilenMit(QStringLiteral("Motorschutz"), QStringLiteral("Klasse 10A, Min 6,3, Max 10, Wert 8,5")).size(),
              1u)
        << alles();
    EXPECT_EQ(zeilenMit(QStringLiteral("Motorschutz"), QStringLiteral("undefiniert")).size(), 1u) << alles();
}
