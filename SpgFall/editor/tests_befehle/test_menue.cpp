// Context menus: their items in order, the enable rules as tables, and which menu a right click opens.
#include "BefehlTest.h"

#include <QAction>

namespace {

QStringList eintraege(QMenu* m)
{
    QStringList l;
    for (QAction* a : m->actions())
        l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

} // namespace

TEST_F(BefehlTest, MenuesHabenIhreEintraegeInDieserFolge)
{
    EXPECT_EQ(eintraege(kptest::menue(*ctl, "mnuVerteilung")),
              QStringList({"&Bearbeiten", "&Löschen", "&Messen", "-", "&Markieren", "&Verschieben", "&Kopieren", "-",
                           "Abgang hinzufügen", "Zweig anschliessen", "Verbraucher anschliessen"}));
    EXPECT_EQ(eintraege(kptest::menue(*ctl, "mnuVerbraucher")), QStringList({"&Bearbeiten", "&Löschen", "&Messen"}));
    EXPECT_EQ(eintraege(kptest::menue(*ctl, "mnuZweig")),
              QStringList({"&Eigenschaften", "-", "Zweig &bearbeiten", "Zweig &löschen"}));
    EXPECT_EQ(eintraege(kptest::menue(*ctl, "mnuNetzeinspeisung")), QStringList({"&Bearbeiten"}));
    EXPECT_FALSE(kptest::menue(*ctl, "mnuVerteilung")->isVisible());
}

// Node 2: outlet 1 a consumer, outlet 2 a branch to node k (two outlets, the first a consumer), outlet 3 free.
TEST_F(BefehlTest, KnotenmenueRegeln)
{
    PlanBau b = neuerPlan();
    const int32_t v = b.verbraucher(2);
    int32_t z = -1;
    const int32_t k = b.zweig(2, {7, 2});
    z = aufAbgang(2, 2);
    obj(k)->AddAbgang();
    b.verbraucher(k);
    obj(2)->AddAbgang();
    ctl->NetzZeichnen();

    struct Fall {
        const char* name;
        int32_t knoten, abgang, mark;
        QString markText;
        bool markAn, kopierenAn;
    };
    const Fall faelle[] = {
        {"belegt, nicht markiert", 2, 1, -1, "Markieren", true, false},
        {"belegt, anderer markiert", 2, 1, z, "Markieren", true, false},
        {"belegt und markiert", 2, 2, z, "Markierung aufheben", true, false},
        {"frei, nichts markiert", 2, 3, -1, "&Markieren", false, false},
        {"frei, Markierung ausserhalb", 2, 3, v, "&Markieren", false, true},
        {"frei im markierten Teilnetz", k, 2, z, "&Markieren", false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kptest::eintrag(*ctl, "mnuVerteilungMarkieren")->setText(QStringLiteral("&Markieren"));
        ctlNetzTestZugang::setMarkiert(*ctl, f.mark);
        waehle(f.knoten, f.abgang);
        gezeigt.clear();
        ctl->KontextMenue();
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0], kptest::menue(*ctl, "mnuVerteilung"));
        EXPECT_EQ(kptest::eintrag(*ctl, "mnuVerteilungMarkieren")->text(), f.markText);
        EXPECT_EQ(kptest::eintrag(*ctl, "mnuVerteilungMarkieren")->isEnabled(), f.markAn);
        EXPECT_EQ(kptest::eintrag(*ctl, "mnuVerteilungKopieren")->isEnabled(), f.kopierenAn);
        EXPECT_EQ(kptest::eintrag(*ctl, "mnuVerteilungVerschieben")->isEnabled(), f.kopierenAn);
        EXPECT_TRUE(kptest::eintrag(*ctl, "mnuVerteilungLoeschen")->isEnabled());
    }
}

TEST_F(BefehlTest, ZweigLoeschenRegeln)
{
    struct Fall {
        const char* name;
        bool letzterAbgang;
        int endAbgaenge; // 0: no end node
        bool an;
    };
    const Fall faelle[] = {
        {"letzter Abgang, Endknoten mit drei", true, 3, true},
        {"nicht letzter, Endknoten mit einem", false, 1, true},
        {"nicht letzter, Endknoten mit drei", false, 3, false},
        {"ohne Endknoten", false, 0, false},
        {"ohne Endknoten am letzten Abgang", true, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        PlanBau b = neuerPlan();
        int32_t z = -1;
        const int32_t k = b.zweig(2, {7}, f.endAbgaenge > 0, &z);
        for (int i = 0; i < f.endAbgaenge; ++i)
            obj(k)->AddAbgang();
        if (!f.letzterAbgang)
            obj(2)->AddAbgang();
        ctl->NetzZeichnen();
        waehle(z, 1);
        gezeigt.clear();
        ctl->KontextMenue();
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0], kptest::menue(*ctl, "mnuZweig"));
        EXPECT_EQ(kptest::eintrag(*ctl, "mnuZweigLoeschen")->isEnabled(), f.an);
    }
}

TEST_F(BefehlTest, MenueNachKlasse)
{
    PlanBau b = neuerPlan();
    const int32_t v = b.verbraucher(2);
    ctl->NetzZeichnen();
    const std::pair<int32_t, QMenu*> faelle[] = {{1, kptest::menue(*ctl, "mnuNetzeinspeisung")},
                                                 {v, kptest::menue(*ctl, "mnuVerbraucher")}};
    for (const auto& [id, menu] : faelle) {
        waehle(id);
        gezeigt.clear();
        ctl->KontextMenue();
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0], menu);
    }
    ctlNetzTestZugang::setSelectID(*ctl, -1);
    gezeigt.clear();
    ctl->KontextMenue();
    EXPECT_TRUE(gezeigt.empty());
}

TEST_F(BefehlTest, RechtsklickAufZaehlerImZweigOeffnetZweigmenue)
{
    PlanBau b = neuerPlan();
    int32_t z = -1;
    b.zweig(2, {7, 5, 2}, true, &z);
    ctl->NetzZeichnen();
    float x = 0, y = 0;
    obj(z)->Get_Position(x, y, 2);
    int32_t x0, y0, w, h;
    netz().GetDrawParam(x0, y0, w, h);
    const int l = netz().RectL();
    QTest::mouseClick(ctl->InhaltPicBox(), Qt::RightButton, {}, QPoint(int(x) - x0 + l / 2, int(y) - y0 + l / 2));
    EXPECT_EQ(ctl->Zustand().lngSelectID, z);
    EXPECT_EQ(ctl->Zustand().lngZusatz, 2);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], kptest::menue(*ctl, "mnuZweig"));

    // While a plan loads, a click selects nothing and opens no menu.
    gezeigt.clear();
    ctlNetzTestZugang::setEditorModus(*ctl, 4);
    obj(2)->Get_Position(x, y, 1);
    QTest::mouseClick(ctl->InhaltPicBox(), Qt::RightButton, {}, QPoint(int(x) - x0 + l / 2, int(y) - y0 + l / 2));
    EXPECT_TRUE(gezeigt.empty());
    EXPECT_EQ(ctl->Zustand().lngSelectID, z);
}

TEST_F(BefehlTest, RechtsklickInsLeereOeffnetDasMenueDerAuswahl)
{
    neuerPlan();
    ctl->NetzZeichnen();
    waehle(2, 1);
    QTest::mouseClick(ctl->InhaltPicBox(), Qt::RightButton, {},
                      QPoint(ctl->InhaltPicBox()->width() - 20, ctl->InhaltPicBox()->height() - 20));
    EXPECT_EQ(ctl->Zustand().lngSelectID, 2);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], kptest::menue(*ctl, "mnuVerteilung"));
}

// The menus as shown: each is drawn with one line per visible entry (written to KP_PNG_DIR for a look).
TEST_F(BefehlTest, MenueBilder)
{
    PlanBau b = neuerPlan();
    int32_t z = -1;
    b.zweig(2, {7, 2}, true, &z);
    b.verbraucher(2);
    ctl->NetzZeichnen();
    waehle(2, 2);
    ctl->KontextMenue();
    for (QMenu* m : {kptest::menue(*ctl, "mnuVerteilung"), kptest::menue(*ctl, "mnuVerbraucher"),
                     kptest::menue(*ctl, "mnuZweig"), kptest::menue(*ctl, "mnuNetzeinspeisung")}) {
        m->adjustSize();
        const QImage bild = m->grab().toImage();
        EXPECT_TRUE(kptest::ZeigtEtwas(bild, m->size())) << m->objectName().toStdString();
        // Each visible entry's line carries its text (dark pixels against the menu's background).
        const QColor grund = bild.pixelColor(2, m->actionGeometry(m->actions().value(0)).center().y());
        for (QAction* a : m->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            EXPECT_GT(kptest::Tinte(bild, m->actionGeometry(a), grund), 20)
                << m->objectName().toStdString() << ": " << a->text().toStdString();
        }
        png(m, m->objectName() + QStringLiteral(".png"));
    }
}
