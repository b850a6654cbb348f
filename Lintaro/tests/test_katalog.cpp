// Tests of the delivered catalogue's figures: a spot check of capacities, factors and resistances
// against the standards' printed values, and the rules the component's callers rely on (ground-laid
// capacities never above the printed ones, circuit counts without gaps, every named sketch present).
#include "LintaroTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

using namespace lintarotest;
using kp::ado::Connection;
using kp::ado::RecordsetPtr;

namespace {

// Opens the delivered catalogue file ZkKabel.mdb from katalogOrdner() with Mode=Read, and sets the
// connection parameter Land to "D" before handing it out. Each test opens its own connection
// through this helper.
std::shared_ptr<Connection> katalog()
{
    auto cnn = std::make_shared<Connection>();
    cnn->Open(QStringLiteral("Data Source=") + katalogOrdner() + QStringLiteral("/ZkKabel.mdb;Mode=Read;"));
    cnn->setParameter(QStringLiteral("Land"), QStringLiteral("D"));
    return cnn;
}

// Runs one parameterised query and returns the first column of its first row as a double. The
// query is expected to give exactly one row. With no recordset or no row it records a failure and
// returns NaN; EXPECT_DOUBLE_EQ never matches NaN, so a missing row cannot pass as 0.
double einWert(const std::shared_ptr<Connection>& cnn, const QString& sql, const std::vector<QVariant>& params)
{
    RecordsetPtr rs = cnn->Execute(sql, params);
    EXPECT_TRUE(rs && !rs->Eof()) << sql.toStdString();
    // EXPECT_TRUE does not stop the test, so this return keeps value(0) from being read on a
    // missing or empty recordset.
    if (!rs || rs->Eof())
        return NAN;
    // More than one row means the WHERE clause does not pick a unique row; the value of the first
    // row is still returned and compared.
    EXPECT_EQ(rs->RecordCount(), 1) << sql.toStdString();
    return rs->value(0).toDouble();
}

} // namespace

// Each case selects one row of VIEW_Strombelastbarkeit by reference method, insulation, conductor
// type, conductor material, operating mode and cross-section, and compares its Imax30 with the
// printed figure.
TEST(Katalog, CapacitiesMatchThePrintedTables)
{
    // quelle only labels the failure message. betrieb uses the IDs that ComboBetriebsarten lists:
    // 2 Wechselstrom, 3 Drehstrom.
    struct Fall {
        const char* quelle;
        const char* refva;
        int iso, leitungsart, material, betrieb;
        double q, imax;
    };
    // iso 1 PVC, 2 XLPE; Leitungsart 1 Aderleitung, 2 einadriges, 3 mehradriges Kabel; material 1 Cu.
    const Fall faelle[] = {
        {"B.52.2 C", "C", 1, 3, 1, 2, 1.5, 19.5},
        {"B.52.4 C", "C", 1, 3, 1, 3, 2.5, 24},
        {"B.52.4 B2", "B2", 1, 3, 1, 3, 16, 62},
        {"B.52.4 B2", "B2", 1, 3, 1, 3, 120, 206},
        {"B.52.4 A1", "A1", 1, 1, 1, 3, 1.5, 13.5},
        {"B.52.4 A1, multi-core direct in the insulated wall", "A1", 1, 3, 1, 3, 2.5, 18},
        {"B.52.5 A1, multi-core direct in the insulated wall", "A1", 2, 3, 1, 3, 16, 73},
        {"B.52.5 C", "C", 2, 3, 1, 3, 16, 96},
        {"B.52.3 B1", "B1", 2, 2, 1, 2, 2.5, 31},
        {"B.52.12 E", "E", 2, 3, 1, 3, 95, 298},
        {"B.52.10 G", "G", 1, 2, 1, 3, 240, 615},
    };
    auto cnn = katalog();
    for (const Fall& f : faelle) {
        // The cross-section is bound as a double, for example 1.5, and must equal Querschnitt
        // exactly; a row stored as 1.50001 would give no row and fail in einWert.
        const double got = einWert(cnn,
                                   QStringLiteral("SELECT Imax30 FROM VIEW_Strombelastbarkeit WHERE RefVAID = ? AND "
                                                  "IsoMaterialID = ? AND LeitungsartID = ? AND LeiterMaterialID = ? "
                                                  "AND BetriebsartID = ? AND Querschnitt = ?"),
                                   {QString::fromLatin1(f.refva), f.iso, f.leitungsart, f.material, f.betrieb, f.q});
        // The source and the cross-section in the message identify the failing row among the
        // eleven cases.
        EXPECT_DOUBLE_EQ(got, f.imax) << f.quelle << " " << f.q << " mm²";
    }
}

// Method D is column D1 of the 2009 edition (multi-core cable in a duct in the ground, 20 °C), printed
// as the table has it; each figure names the table it comes from.
TEST(Katalog, GroundAndFreeAirFiguresComeFromTheTablesTheyName)
{
    // Unlike the view test above, there is no conductor type here; the key is reference method,
    // insulation, material, mode and cross-section, read from the table Strombelastbarkeit itself.
    struct Fall {
        const char* refva;
        int iso, material, betrieb;
        double q, imax;
        const char* quelle;
    };
    // iso 1 PVC, 2 XLPE; material 1 Cu, 2 Al.
    const Fall faelle[] = {
        {"D", 1, 1, 2, 2.5, 29, "IEC 60364-5-52:2009 Tabelle B.52.2 D1"},
        {"D", 1, 1, 2, 4, 37, "IEC 60364-5-52:2009 Tabelle B.52.2 D1"},
        {"D", 2, 1, 3, 300, 365, "IEC 60364-5-52:2009 Tabelle B.52.5 D1"},
        {"D", 1, 2, 3, 16, 50, "IEC 60364-5-52:2009 Tabelle B.52.4 D1"},
        {"D", 2, 2, 2, 240, 307, "IEC 60364-5-52:2009 Tabelle B.52.3 D1"},
        {"E", 1, 2, 3, 50, 117, "IEC 60364-5-52:2009 Tabelle B.52.11 E, 3 belastete Leiter"},
        {"E", 2, 1, 2, 10, 86, "IEC 60364-5-52:2009 Tabelle B.52.12 E, 2 belastete Leiter"},
        {"E", 2, 2, 3, 95, 227, "IEC 60364-5-52:2009 Tabelle B.52.13 E, 3 belastete Leiter"},
        {"F", 1, 1, 3, 70, 216, "IEC 60364-5-52:2009 Tabelle B.52.10 F, 3 belastete Leiter im Dreieck"},
        {"G", 2, 1, 3, 120, 500, "IEC 60364-5-52:2009 Tabelle B.52.12 G, waagerecht mit Abstand"},
    };
    auto cnn = katalog();
    for (const Fall& f : faelle) {
        RecordsetPtr rs = cnn->Execute(QStringLiteral("SELECT Imax, Quelle FROM Strombelastbarkeit WHERE RefVAID = ? AND "
                                                      "IsoMaterialID = ? AND LeitermaterialID = ? AND BetriebsartID = ? "
                                                      "AND Querschnitt = ?"),
                                       {QString::fromLatin1(f.refva), f.iso, f.material, f.betrieb, f.q});
        // ASSERT ends the test at the first missing row, because the two value() calls below would
        // otherwise read an empty recordset.
        ASSERT_TRUE(rs && !rs->Eof()) << f.quelle << " " << f.q;
        EXPECT_DOUBLE_EQ(rs->value(0).toDouble(), f.imax) << f.quelle << " " << f.q << " mm²";
        // The Quelle column must match the case's quelle string character for character, including
        // the table name and the note on loaded conductors.
        EXPECT_EQ(rs->value(1).toString().toStdString(), f.quelle) << f.q << " mm²";
    }
    // The text of the spaced single-core example says how the capacity was taken: spaced horizontally.
    EXPECT_EQ(einWert(cnn, QStringLiteral("SELECT COUNT(*) FROM VerlegeartText v JOIN Verlegeart a ON a.VerlegeartID = "
                                          "v.VerlegeartID WHERE a.RefVAID = 'G' AND v.VerlegeartErl2 LIKE '%waagerecht%'"),
                      {}),
              1.0);
}

// Checks three kinds of factor in turn: ambient temperature factors per insulation, grouping
// factors per method, arrangement and circuit count, and one simultaneity factor.
TEST(Katalog, CorrectionFactorsMatchThePrintedTables)
{
    auto cnn = katalog();
    // The fields are the insulation ID, the ambient temperature in °C and the expected factor; at
    // the 30 °C reference the factor is 1.00.
    struct Temp {
        int iso, t;
        double f;
    };
    // IEC 60364-5-52 Table B.52.14 (air, 30 °C reference).
    for (const Temp& c : {Temp{1, 40, 0.87}, Temp{1, 25, 1.06}, Temp{1, 30, 1.00}, Temp{2, 40, 0.91}, Temp{2, 55, 0.76}})
        EXPECT_DOUBLE_EQ(einWert(cnn, QStringLiteral("SELECT TempFaktor FROM VIEW_Tempfaktoren WHERE IsoMaterialID = ? "
                                                     "AND TempUmg = ?"),
                                 {c.iso, c.t}),
                         c.f)
            << "iso " << c.iso << " at " << c.t << " °C";

    // anordnung is bound as text ("0" to "3") against AnordnungID, and kreise is the number of
    // circuits in the group.
    struct Gruppe {
        const char* refva;
        const char* anordnung;
        int kreise;
        double f;
    };
    // Table B.52.17: bunched (item 1), single layer on a wall (item 2), on perforated tray (item 4).
    for (const Gruppe& c : {Gruppe{"A1", "0", 3, 0.70}, Gruppe{"B2", "0", 9, 0.50}, Gruppe{"C", "0", 20, 0.38},
                            Gruppe{"C", "1", 2, 0.85}, Gruppe{"E", "3", 4, 0.77}, Gruppe{"C", "2", 1, 0.95}})
        EXPECT_DOUBLE_EQ(einWert(cnn, QStringLiteral("SELECT Faktor FROM VIEW_Haeufungsfaktoren WHERE RefVAID = ? AND "
                                                     "AnordnungID = ? AND Stromkreise = ?"),
                                 {QString::fromLatin1(c.refva), QString::fromLatin1(c.anordnung), c.kreise}),
                         c.f)
            << c.refva << " arrangement " << c.anordnung << ", " << c.kreise << " circuits";

    // IEC 61439-2 Table 101.
    EXPECT_DOUBLE_EQ(einWert(cnn, QStringLiteral("SELECT Faktor FROM VIEW_Gleichzeitigkeitsfaktoren WHERE Stromkreise = ?"), {4}), 0.8);
}

TEST(Katalog, ResistancesAreThoseOfIec60228)
{
    auto cnn = katalog();
    // bauart is the full BauartID including the core count, for example "NYM-J 3x"; r is compared
    // exactly with RStrich.
    struct Fall {
        const char* bauart;
        double q, r;
    };
    for (const Fall& f : {Fall{"NYM-J 3x", 10, 1.83}, Fall{"NYY-J 4x", 1.5, 12.1}, Fall{"H07V-K 1x", 2.5, 7.98},
                          Fall{"NAYY-J 4x", 150, 0.206}, Fall{"NYY-O 1x", 240, 0.0754}})
        EXPECT_DOUBLE_EQ(einWert(cnn, QStringLiteral("SELECT RStrich FROM VIEW_LtgParameter WHERE BauartID = ? AND Querschnitt = ?"),
                                 {QString::fromLatin1(f.bauart), f.q}),
                         f.r)
            << f.bauart << " " << f.q;
}

// The component applies the air factor to every method. For cables in the ground that must never give
// more than the printed capacity times the ground factor.
TEST(Katalog, GroundLaidCapacitiesNeverExceedThePrintedOnes)
{
    auto cnn = katalog();
    // For method D, each row of the view is joined with the printed table row of the same key and
    // with the air and ground temperature factors of its insulation. Factors are paired only at
    // ambient temperatures present for both media, so a capacity can appear once for each such
    // temperature.
    RecordsetPtr rs = cnn->Execute(QStringLiteral(
        "SELECT v.Imax30, s.Imax, l.TempFaktor AS fL, e.TempFaktor AS fE "
        "FROM VIEW_Strombelastbarkeit v "
        "JOIN Strombelastbarkeit s ON s.RefVAID = v.RefVAID AND s.IsoMaterialID = v.IsoMaterialID "
        " AND s.LeitermaterialID = v.LeiterMaterialID AND s.BetriebsartID = v.BetriebsartID AND s.Querschnitt = v.Querschnitt "
        "JOIN TempFaktor l ON l.Medium = 'Luft' AND l.IsoMaterialID = v.IsoMaterialID "
        "JOIN TempFaktor e ON e.Medium = 'Erde' AND e.IsoMaterialID = v.IsoMaterialID AND e.TempUmg = l.TempUmg "
        "WHERE v.RefVAID = 'D'"));
    ASSERT_TRUE(rs);
    // Requiring more than 100 rows keeps a join that silently matches nothing from passing the
    // loop below with no checks.
    ASSERT_GT(rs->RecordCount(), 100);
    for (; !rs->Eof(); rs->MoveNext()) {
        // This is what the component computes: the view's capacity times the air factor at this
        // temperature.
        const double mitLuft = rs->value(QStringLiteral("Imax30")).toDouble() * rs->value(QStringLiteral("fL")).toDouble();
        // This is the printed capacity times the ground factor at the same temperature.
        const double gedruckt = rs->value(QStringLiteral("Imax")).toDouble() * rs->value(QStringLiteral("fE")).toDouble();
        // 1e-3 A absorbs rounding only. For example, a printed 29 A with a ground factor of 1.0
        // allows at most 29.001 A.
        EXPECT_LE(mitLuft, gedruckt + 1e-3);
        // The component may fall at most 2.3 % below the printed value. For a printed 29 A at
        // factor 1.0, the lower bound is 0.977 × 29 = 28.333 A.
        EXPECT_GE(mitLuft, 0.977 * gedruckt);
    }
}

TEST(Katalog, CircuitCountsRunWithoutGapsForEveryArrangement)
{
    auto cnn = katalog();
    // Groups the grouping factors by method and arrangement. n counts the rows, a is the smallest
    // circuit count and b the largest.
    RecordsetPtr rs = cnn->Execute(QStringLiteral(
        "SELECT RefVAID, AnordnungID, COUNT(*) AS n, MIN(Stromkreise) AS a, MAX(Stromkreise) AS b "
        "FROM VIEW_Haeufungsfaktoren GROUP BY RefVAID, AnordnungID"));
    ASSERT_TRUE(rs);
    ASSERT_GT(rs->RecordCount(), 10);
    for (; !rs->Eof(); rs->MoveNext()) {
        // Each group must start at one circuit.
        EXPECT_EQ(rs->value(QStringLiteral("a")).toInt(), 1);
        // With a minimum of 1, n rows and a maximum of n, for example six rows with counts 1 to 6,
        // the counts can only be 1..n when no count occurs twice in a group.
        EXPECT_EQ(rs->value(QStringLiteral("n")).toInt(), rs->value(QStringLiteral("b")).toInt())
            << rs->value(0).toString().toStdString() << " " << rs->value(1).toString().toStdString();
    }
}

TEST(Katalog, EveryNamedSketchIsDelivered)
{
    auto cnn = katalog();
    // UNION merges the first sketch and second sketch columns of RefVA with the sketches of
    // Anordnung and drops repeated names; NULL names are skipped below.
    RecordsetPtr rs = cnn->Execute(QStringLiteral(
        "SELECT RefVABild FROM RefVA UNION SELECT RefVABild2 FROM RefVA UNION SELECT Bild FROM Anordnung"));
    ASSERT_TRUE(rs);
    // The placeholder is checked even though it is not named in these tables, because the sketch
    // helpers fall back to it.
    QStringList namen{QStringLiteral("keinBild.bmp")};
    for (; !rs->Eof(); rs->MoveNext())
        if (!rs->value(0).isNull())
            namen << rs->value(0).toString();
    // At least 20 names, the placeholder included, guards against a query that returns almost
    // nothing.
    EXPECT_GE(namen.size(), 20);
    // Each name is looked up as a file directly in skizzenOrdner(); the comparison with the names
    // is exact text, so the file system decides case.
    for (const QString& n : namen)
        EXPECT_TRUE(QFileInfo::exists(skizzenOrdner() + QLatin1Char('/') + n)) << n.toStdString();
}

// Every cable type but the rubber ones can be looked up under at least one method; a type that
// prescribes an operating mode has rows for that mode.
TEST(Katalog, EveryCableTypeHasCapacities)
{
    auto cnn = katalog();
    // For each cable type except insulation 3 (Gummi in ComboIsoMaterial), counts the view rows
    // with the same insulation, conductor type and material. IFNULL makes a type without a
    // prescribed mode match rows of every mode.
    RecordsetPtr rs = cnn->Execute(QStringLiteral(
        "SELECT b.BauartID, (SELECT COUNT(*) FROM VIEW_Strombelastbarkeit v WHERE v.IsoMaterialID = b.IsoMaterialID "
        "  AND v.LeitungsartID = b.LeitungsartID AND v.LeiterMaterialID = b.LeitermaterialID "
        "  AND v.BetriebsartID = IFNULL(b.BetriebsartID, v.BetriebsartID)) AS n "
        "FROM VIEW_Bauarten b WHERE b.IsoMaterialID <> 3"));
    ASSERT_TRUE(rs);
    // 14 or more cable types must be checked, so an empty VIEW_Bauarten cannot pass.
    EXPECT_GE(rs->RecordCount(), 14);
    for (; !rs->Eof(); rs->MoveNext())
        EXPECT_GT(rs->value(QStringLiteral("n")).toInt(), 0) << rs->value(0).toString().toStdString();
}
