// Tests of the list fillers on the delivered catalogue: entry texts and item values in the formats the
// dialogs read back, order, enabling, and the failures of rows the catalogue should not hold.
#include "LintaroTestSupport.h"

#include <QComboBox>
#include <QListWidget>

using namespace lintarotest;

namespace {

// Collects the item texts of a combo box in list order.
QStringList texte(const QComboBox& c)
{
    QStringList t;
    for (int i = 0; i < c.count(); ++i)
        t << c.itemText(i);
    return t;
}

// Collects each item's data as int; an entry with no data gives 0 through toInt.
QList<int> daten(const QComboBox& c)
{
    QList<int> d;
    for (int i = 0; i < c.count(); ++i)
        d << c.itemData(i).toInt();
    return d;
}

} // namespace

TEST(Listen, TemperaturesAreBlankNumberBlankDegreesWithTheTemperatureAsValue)
{
    Komponente k;
    QComboBox cbo;
    // The old entry and the disabled state show that filling clears the previous items and enables
    // the box again.
    cbo.addItem(QStringLiteral("alt"));
    cbo.setEnabled(false);
    // The temperature filler is expected to return false here.
    EXPECT_FALSE(k->ComboTempUmg(&cbo));
    EXPECT_EQ(cbo.count(), 11);
    // Texts carry a leading blank and a blank before "°C", and the item data is the bare
    // temperature, for example " 30 °C" with the value 30.
    EXPECT_EQ(cbo.itemText(0), QStringLiteral(" 10 °C"));
    EXPECT_EQ(cbo.itemText(4), QStringLiteral(" 30 °C"));
    EXPECT_EQ(cbo.itemData(4).toInt(), 30);
    EXPECT_EQ(cbo.currentIndex(), -1) << "filling selects nothing";
    EXPECT_TRUE(cbo.isEnabled());
}

TEST(Listen, CrossSectionsInGermanNotationWithWholeNumberValues)
{
    Komponente k;
    QComboBox cbo;
    // The padded type name must still find the rows of "NYM-J 3x".
    k->ComboQuerschnitte(&cbo, QStringLiteral("  NYM-J 3x  ")); // the type is trimmed
    EXPECT_EQ(texte(cbo), (QStringList{QStringLiteral("1,5 mm²"), QStringLiteral("2,5 mm²"), QStringLiteral("4 mm²"),
                                       QStringLiteral("6 mm²"), QStringLiteral("10 mm²"), QStringLiteral("16 mm²")}));
    // Because of this rounding, the item data cannot tell 1.5 mm² from 2.5 mm²; only the text can.
    EXPECT_EQ(daten(cbo), (QList<int>{2, 2, 4, 6, 10, 16})) << "1.5 and 2.5 both round half to even to 2";

    // Without a type, the list covers every cross-section from 1,5 to 300 mm² in ascending order.
    k->ComboQuerschnitte(&cbo);
    EXPECT_EQ(cbo.itemText(0), QStringLiteral("1,5 mm²"));
    EXPECT_EQ(cbo.itemText(cbo.count() - 1), QStringLiteral("300 mm²"));

    // An unknown type leaves the list empty and disabled.
    k->ComboQuerschnitte(&cbo, QStringLiteral("gibt es nicht"));
    EXPECT_EQ(cbo.count(), 0);
    EXPECT_FALSE(cbo.isEnabled());
}

TEST(Listen, CableTypesFillTheListAndTheKeyArrayAtTheSamePositions)
{
    Komponente k;
    QComboBox cbo;
    // The key list starts with a stale entry, so equal sizes afterwards show it was replaced and
    // not appended to.
    QStringList ids{QStringLiteral("alt")};
    k->ComboBauarten(&cbo, ids);
    ASSERT_EQ(ids.size(), cbo.count());
    EXPECT_EQ(cbo.itemText(0), QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(ids[0], QStringLiteral("NYM-J 3x"));
    const int nayy = cbo.findText(QStringLiteral("NAYY-J 4x"));
    ASSERT_GE(nayy, 0);
    EXPECT_EQ(ids[nayy], QStringLiteral("NAYY-J 4x"));
    // Unlike the temperature list, the cable type list selects its first entry.
    EXPECT_EQ(cbo.currentIndex(), 0);

    // Without rows: one empty key, nothing selected, list disabled.
    k->setLand(QStringLiteral("XX"));
    // With no rows for country "XX", the key list still holds one empty string while the box has
    // no entries, so sizes differ only in this case.
    k->ComboBauarten(&cbo, ids);
    EXPECT_EQ(ids, QStringList{QString()});
    EXPECT_EQ(cbo.count(), 0);
    EXPECT_EQ(cbo.currentIndex(), -1);
    EXPECT_FALSE(cbo.isEnabled());
}

TEST(Listen, ReferenceMethodsAllInOrderOrOne)
{
    Komponente k;
    QComboBox cbo;
    k->ComboRefVA(&cbo);
    EXPECT_EQ(texte(cbo), (QStringList{"A1", "A2", "B1", "B2", "C", "D", "E", "F", "G"}));
    // A given method limits the list to that single entry; an unknown method such as "X9" empties
    // and disables it.
    k->ComboRefVA(&cbo, QStringLiteral("B2"));
    EXPECT_EQ(texte(cbo), QStringList{"B2"});
    k->ComboRefVA(&cbo, QStringLiteral("X9"));
    EXPECT_EQ(cbo.count(), 0);
    EXPECT_FALSE(cbo.isEnabled());
}

TEST(Listen, InsulationWithAndWithoutExplanation)
{
    Komponente k;
    QComboBox cbo;
    k->ComboIsoMaterial(&cbo);
    EXPECT_EQ(cbo.itemText(0), QStringLiteral("PVC: Polyvinylchlorid, zulässige Leitertemperatur 70 °C"));
    EXPECT_EQ(daten(cbo), (QList<int>{1, 2, 3}));
    // Passing true gives only the short names, while the values stay 1, 2, 3 as checked above.
    k->ComboIsoMaterial(&cbo, true);
    EXPECT_EQ(texte(cbo), (QStringList{"PVC", "VPE", "Gummi"}));
}

TEST(Listen, ConductorTypesMaterialsModesAndArrangements)
{
    Komponente k;
    QComboBox cbo;
    k->ComboLeitungsarten(&cbo);
    EXPECT_EQ(texte(cbo), (QStringList{"Aderleitung", "einadriges Kabel", "mehradriges Kabel"}));
    EXPECT_EQ(cbo.itemData(2).toInt(), 3) << "the cable dialog presets the conductor type 3";

    // The cable dialog selects copper at position 1 and aluminium at position 2 after inserting "[alle]".
    k->ComboLeitermaterial(&cbo);
    // There is no "[alle]" entry here, so the dialog's positions 1 and 2 refer to the list after
    // its own insertion.
    EXPECT_EQ(texte(cbo), (QStringList{"Kupfer", "Aluminium"}));
    EXPECT_EQ(daten(cbo), (QList<int>{1, 2}));

    k->ComboBetriebsarten(&cbo);
    EXPECT_EQ(texte(cbo), (QStringList{"Wechselstrom", "Drehstrom"}));
    // The mode values start at 2, not 1.
    EXPECT_EQ(daten(cbo), (QList<int>{2, 3}));

    k->ComboAnordnung(&cbo);
    EXPECT_EQ(cbo.count(), 9);
    EXPECT_EQ(cbo.itemText(1), QStringLiteral("Einlagig auf der Wand oder dem Fußboden"));
    // Arrangement IDs start at 0, so the item data matches the position in the list.
    EXPECT_EQ(daten(cbo), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Listen, InstallationMethodsShowNumberAndText)
{
    Komponente k;
    // For list widgets, the value is read from each item at Qt::UserRole.
    QListWidget list; // the fillers take list boxes as well
    k->ComboVerlegearten(&list);
    ASSERT_GT(list.count(), 10);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("1: Aderleitungen im Rohr in wärmegedämmter Wand"));
    // The last method in the list has the number 70.
    EXPECT_EQ(list.item(list.count() - 1)->data(Qt::UserRole).toInt(), 70);

    QComboBox cbo;
    // Filtered by reference method C, only the methods that belong to C are listed, each as
    // "number: text".
    k->ComboVAEinzel(&cbo, QStringLiteral("C"));
    EXPECT_EQ(texte(cbo), (QStringList{"20: Kabel auf der Wand", "21: Kabel unter der Decke",
                                       "30: Kabel auf ungelochter Kabelwanne", "52: Mantelleitung im Mauerwerk"}));
}

TEST(Listen, CircuitCountsOfAnArrangementAndEntriesThatAreNoNumber)
{
    Komponente k;
    QComboBox cbo;
    // The condition is a SQL fragment passed through as it stands, so the arrangement ID is quoted
    // as text.
    k->ComboStromkreise(&cbo, QStringLiteral("AnordnungID = '5'"));
    EXPECT_EQ(texte(cbo), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(daten(cbo), (QList<int>{1, 2, 3, 4, 5, 6}));
    // An empty condition applies no filter and gives 20 entries.
    k->ComboStromkreise(&cbo, QString());
    EXPECT_EQ(cbo.count(), 20);

    // A catalogue row whose count is no number keeps its entry with the value -1.
    kptest::TempDir dir;
    // The catalogue is changed by the given statement and kept in dir; here it adds a row for
    // arrangement 5 whose circuit count is the text 'x'.
    Komponente kaputt(geaenderterKatalog(
        dir, QStringLiteral("INSERT INTO Haeufungsfaktor (AnordnungID, Stromkreise, Faktor) VALUES (5, 'x', 0.5);")));
    kaputt->ComboStromkreise(&cbo, QStringLiteral("AnordnungID = '5'"));
    // The broken row comes after the six numeric counts as the seventh entry.
    ASSERT_EQ(cbo.count(), 7);
    EXPECT_EQ(cbo.itemText(6), QStringLiteral("x"));
    EXPECT_EQ(cbo.itemData(6).toInt(), -1);
}

TEST(Listen, ACallersConditionCanOnlyRead)
{
    Komponente k;
    QComboBox cbo;
    // A second statement is refused: the query gives no rows object and the member fails.
    EXPECT_EQ(fehlerVon([&] { k->ComboStromkreise(&cbo, QStringLiteral("1=1; DELETE FROM Haeufungsfaktor")); }),
              kp::err::NoObject);
    // After the refused statement, the component still answers and the table still gives its 20
    // entries.
    k->ComboStromkreise(&cbo, QString());
    EXPECT_EQ(cbo.count(), 20);
}

TEST(Listen, AnEmptyValueThatIsNotNullSafeMakesTheFillerFail)
{
    kptest::TempDir dir;
    // Only the name of mode 3 is set to NULL; mode 2 keeps its text.
    Komponente k(geaenderterKatalog(dir, QStringLiteral("UPDATE BetriebsartText SET BetriebsartBez = NULL WHERE BetriebsartID = 3;")));
    QComboBox cbo;
    // fehlerVon is expected to report the error code 94 from the filler.
    EXPECT_EQ(fehlerVon([&] { k->ComboBetriebsarten(&cbo); }), 94);
    // Wechselstrom (ID 2) was added before the NULL row was reached, so one entry stays in the
    // box.
    EXPECT_EQ(cbo.count(), 1) << "the list stays filled as far as it got";
}
