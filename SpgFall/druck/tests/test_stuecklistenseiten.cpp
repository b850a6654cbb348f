// The parts-list pages: ruled 7 mm rows, column lines and right-aligned numbers, rows per page on each
// target, the heading row once, captions and bitmap file names.
#include "SpgFall/druck/tests/DruckTest.h"

#include "SpgFall/druck/StuecklistenBau.h"
#include "platform/controls/Grid.h"

class StuecklistenSeiten : public DruckTest {
protected:
    // An overall list of 40 grid rows: heading, "Gesamtstückliste", 37 cables, "Sonstiges".
    void vierzigZeilen()
    {
        for (int i = 0; i < 37; ++i) {
            const auto z = zweig(2, {2});
            kabel(z.glieder[0], QStringLiteral("NYM-J"), 1.5 + i, 10 + i);
        }
    }
    // Row positions of the ruled boxes of a page.
    static std::vector<double> zeilen(const AufzeichnungsZiel::Seite& s)
    {
        std::vector<double> y;
        for (const auto& l : s.linien)
            if (l.box)
                y.push_back(l.y1);
        return y;
    }
    static int anzahl(const AufzeichnungsZiel::Seite& s, const QString& text)
    {
        int n = 0;
        for (const auto& t : s.texte)
            n += t.text == text;
        return n;
    }
};

// On paper the rows run down to the caption's line: a row at y ends at y + 7, which may reach
// 153.33 - 12 = 141.33 mm, so rows start at 20, 27, ... 132: seventeen a page, 40 rows on 17 + 17 + 6.
TEST_F(StuecklistenSeiten, PrintedSeventeenRowsAPage)
{
    vierzigZeilen();
    int16_t seite = 1;
    EXPECT_EQ(DruckeStueckliste(netz.get(), QStringLiteral("1"), seite), 0);
    EXPECT_EQ(seite, 3);
    const auto seiten = ziel->fertig();
    ASSERT_EQ(seiten.size(), 3u);
    EXPECT_EQ(seiten[0].ende, QStringLiteral("NeueSeite"));
    EXPECT_EQ(seiten[1].ende, QStringLiteral("NeueSeite"));
    EXPECT_EQ(seiten[2].ende, QStringLiteral("Ende"));
    EXPECT_EQ(ziel->auftraege, 1);
    std::vector<double> erwartet;
    for (int i = 0; i < 17; ++i)
        erwartet.push_back(20 + 7 * i);
    EXPECT_EQ(zeilen(seiten[0]), erwartet);
    EXPECT_EQ(zeilen(seiten[1]), erwartet);
    EXPECT_EQ(zeilen(seiten[2]).size(), 6u);
    for (int p = 0; p < 3; ++p) {
        const QString caption = QStringLiteral("Stückliste (Gesamt) ") + QString::number(p + 1);
        const auto* c = AufzeichnungsZiel::finde(seiten[size_t(p)], caption);
        ASSERT_TRUE(c) << p;
        EXPECT_DOUBLE_EQ(c->x, 1);
        EXPECT_NEAR(c->y, 9200.0 / 60 - 10, 1e-4);
        EXPECT_TRUE(c->fett);
        EXPECT_EQ(c->groesse, 12);
        // Header on every page.
        EXPECT_EQ(anzahl(seiten[size_t(p)], QStringLiteral("Projekt: ")), 1);
    }
    // The heading row only on the first page.
    EXPECT_EQ(anzahl(seiten[0], QStringLiteral("Bezeichnung")), 1);
    EXPECT_EQ(anzahl(seiten[1], QStringLiteral("Bezeichnung")), 0);
}

TEST_F(StuecklistenSeiten, ColumnLinesAndAlignments)
{
    vierzigZeilen();
    int16_t seite = 1;
    DruckeStueckliste(netz.get(), QStringLiteral("1"), seite);
    const auto seiten = ziel->fertig();
    const auto& s = seiten[0];
    std::vector<double> senkrecht;
    for (const auto& l : s.linien)
        if (!l.box && l.y1 == 27 && l.x1 == l.x2) {
            senkrecht.push_back(l.x1);
            EXPECT_DOUBLE_EQ(l.y2, 34);
        }
    EXPECT_EQ(senkrecht, (std::vector<double>{89, 144, 219}));
    // Row 2 (y 34): the first cable line; kind, data and quantity end 3 mm inside their cells.
    int rechts = 0;
    for (const auto& t : s.texte) {
        if (t.y != 36 || t.text.isEmpty())
            continue;
        EXPECT_EQ(t.groesse, 9);
        EXPECT_FALSE(t.fett);
        if (t.text == QStringLiteral("Leitung")) {
            EXPECT_NEAR(t.ende, 142, 1e-4);
            ++rechts;
        } else if (t.text.endsWith(QStringLiteral("mm²"))) {
            EXPECT_NEAR(t.ende, 217, 1e-4);
            ++rechts;
        } else if (t.text.endsWith(QStringLiteral(" m"))) {
            EXPECT_NEAR(t.ende, 242, 1e-4);
            ++rechts;
        }
    }
    EXPECT_EQ(rechts, 3);
    const auto* kopf = AufzeichnungsZiel::finde(s, QStringLiteral("Gesamtstückliste"));
    ASSERT_TRUE(kopf);
    EXPECT_DOUBLE_EQ(kopf->x, 1);
}

TEST_F(StuecklistenSeiten, BitmapPagesTwentyRowsWithNumberedFiles)
{
    vierzigZeilen();
    SetzeDruckziel(ziel, 2);
    int16_t seite = 1;
    DruckeStueckliste(netz.get(), QStringLiteral("1"), seite);
    EXPECT_EQ(seite, 2);
    const auto seiten = ziel->fertig();
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_EQ(zeilen(seiten[0]).size(), 20u);
    EXPECT_EQ(zeilen(seiten[0]).back(), 153);
    EXPECT_EQ(zeilen(seiten[1]).size(), 20u);
    ASSERT_EQ(ExportBilder.Anzahl, 2);
    EXPECT_TRUE(ExportBilder.Datei[0].endsWith(QStringLiteral("/Bild 1_Stuecklisten 1.BMP")));
    EXPECT_TRUE(ExportBilder.Datei[1].endsWith(QStringLiteral("/Bild 2_Stuecklisten 1.BMP")));
    EXPECT_EQ(ExportBilder.Beschriftung[0], QStringLiteral("Stückliste (Gesamt) 1"));
    EXPECT_EQ(ExportBilder.Beschriftung[1], QStringLiteral("Stückliste (Gesamt) 2"));
    // No caption is drawn on a bitmap page.
    EXPECT_FALSE(AufzeichnungsZiel::finde(seiten[1], QStringLiteral("Stückliste (Gesamt) 2")));
}

TEST_F(StuecklistenSeiten, OnePageCaptionsAndTheInstallationBlock)
{
    const auto z1 = zweig(2, {6}, QStringLiteral("Haus"));
    geraet(z1.glieder[0], 10, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
    const auto z2 = zweig(z1.ende, {5, 10}, QStringLiteral("Wohnung"));
    objektAls<clsZaehler>(obj(z2.glieder[0]))->Set_Parameter(0);
    obj(z2.zweig)->setName(QStringLiteral("Wohnung oben links")); // 18 characters: 28.8 mm at 8 point
    geraet(z2.glieder[1], 5, 16, QStringLiteral("B"), QStringLiteral("LS"));

    SetzeDruckziel(ziel, 2);
    int16_t seite = 4;
    DruckeStueckliste(netz.get(), QStringLiteral("0"), seite);
    EXPECT_EQ(seite, 4);
    ASSERT_EQ(ExportBilder.Anzahl, 1);
    EXPECT_EQ(ExportBilder.Beschriftung[0], QStringLiteral("Stückliste (nach Anlagen)"));
    EXPECT_TRUE(ExportBilder.Datei[0].endsWith(QStringLiteral("/Bild 4_Stuecklisten 0.BMP")));
    // Column 1 as a block ending 7 mm before x = 90: b = 29 mm (28.8 rounded).
    const auto* inst = AufzeichnungsZiel::finde(ziel->seiten[0], QStringLiteral("Wohnung oben links"));
    ASSERT_TRUE(inst);
    EXPECT_DOUBLE_EQ(inst->x, 90 - 29 - 7);

    // Printed, a one-page list carries its number.
    SetzeDruckziel(ziel, 1);
    DruckeStueckliste(netz.get(), QStringLiteral("0"), seite);
    EXPECT_TRUE(AufzeichnungsZiel::finde(ziel->seiten[ziel->seiten.size() - 2], QStringLiteral("Stückliste (nach Anlagen) 4")));
}

TEST_F(StuecklistenSeiten, NoBoxOrMeterGivesTheMessage)
{
    const auto z = zweig(2, {7});
    geraet(z.glieder[0], 11, 35, QStringLiteral("gG"), QStringLiteral("D02"));
    int16_t seite = 2;
    DruckeStueckliste(netz.get(), QStringLiteral("0"), seite);
    const auto seiten = ziel->fertig();
    ASSERT_EQ(seiten.size(), 1u);
    const auto* m = AufzeichnungsZiel::finde(seiten[0], QStringLiteral("Kein HAK bzw. Zähler gefunden!"));
    ASSERT_TRUE(m);
    EXPECT_DOUBLE_EQ(m->x, 1);
    EXPECT_DOUBLE_EQ(m->y, 20);
    EXPECT_TRUE(seiten[0].linien.size() == 1u); // the header's rule only
    EXPECT_TRUE(AufzeichnungsZiel::finde(seiten[0], QStringLiteral("Stückliste (nach Anlagen) 2")));
}

TEST_F(StuecklistenSeiten, AnOpenListIsNotTouchedByPrinting)
{
    // The window's own builder and grid stay as they are while the pages build a list of their own.
    vierzigZeilen();
    kp::Grid fenster;
    clsStuecklistenBau bau(fenster);
    bau.Baue(*netz, QStringLiteral("0"));
    const int vorher = fenster.Rows();
    int16_t seite = 1;
    DruckeStueckliste(netz.get(), QStringLiteral("1"), seite);
    EXPECT_EQ(fenster.Rows(), vorher);
    EXPECT_EQ(bau.strTyp, QStringLiteral("0"));
}
