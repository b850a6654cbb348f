// Copying and moving the marked subtree, and deleting a branch with the splice of its end node.
#include "BefehlTest.h"

#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"

namespace {

// Node 2: outlet 1 branch "Küche" (fuse, cable, meter) to node "UV Küche" with two consumers on three
// outlets (the middle one free); outlet 2 free.
struct KuechenPlan {
    int32_t zweig = -1, knoten = -1, herd = -1, spuele = -1;
};

} // namespace

class TeilnetzTest : public BefehlTest {
protected:
    KuechenPlan baue()
    {
        KuechenPlan p;
        PlanBau b = neuerPlan();
        ctlNetzTestZugang::setMarkiert(*ctl, -1);
        p.knoten = b.zweig(2, {7, 2, 5}, true, &p.zweig, QStringLiteral("UV Küche"));
        obj(p.zweig)->setName(QStringLiteral("Küche"));
        obj(p.knoten)->AddAbgang();
        p.herd = b.verbraucher(p.knoten, 0, QStringLiteral("Herd"));
        obj(p.knoten)->AddAbgang();
        obj(p.knoten)->AddAbgang();
        p.spuele = netz().AddObject(klasse::Verbraucher, QStringLiteral("Spüle"));
        netz().Connect(p.knoten, p.spuele, 3);
        LeiterFlags l2{false, false, true, false};
        obj(p.spuele)->Set_Verschaltung(pen::N_PE, l2, 1);
        objektAls<clsVerbraucher>(obj(p.spuele))->Set_SymbolID(0);
        objektAls<clsLeitung>(obj(aufSlot(p.zweig, 2)))->Set_Parameter(1.15, 0.08, 4.6, 0.3);
        objektAls<clsZaehler>(obj(aufSlot(p.zweig, 3)))->Set_Parameter(1);
        obj(2)->AddAbgang();
        ctl->NetzZeichnen();
        return p;
    }
    int32_t aufSlot(int32_t zweig, int s)
    {
        std::vector<int32_t> ids;
        obj(zweig)->Get_ZweigObjects(ids);
        return ids[size_t(s - 1)];
    }
    void markiere(int32_t knoten, int32_t abgang)
    {
        waehle(knoten, abgang);
        ctl->TeilnetzMarkieren(true);
    }
};

TEST_F(TeilnetzTest, KopieEinesZweigsMitGeraeten)
{
    const KuechenPlan p = baue();
    markiere(2, 1);
    ASSERT_EQ(ctl->Zustand().lngMarkiertID, p.zweig);
    int32_t maxID = 0;
    for (const NetzObjekt& o : netz().colObjects.Elemente())
        maxID = std::max(maxID, o->ID());
    png(ctl, QStringLiteral("vor_kopie.png"));
    waehle(2, 2);
    ctl->TeilnetzKopieren(false);
    png(ctl, QStringLiteral("nach_kopie.png"));

    const int32_t z = aufAbgang(2, 2);
    ASSERT_GT(z, maxID);
    EXPECT_EQ(obj(z)->Name(), QStringLiteral("Küche"));
    // three new devices with their sources' parameters
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const NetzObjekt alt = obj(aufSlot(p.zweig, s)), neu = obj(aufSlot(z, s));
        EXPECT_GT(neu->ID(), maxID);
        EXPECT_EQ(neu->ClassID(), alt->ClassID());
        EXPECT_EQ(neu->ZweigID(), z);
    }
    EXPECT_DOUBLE_EQ(objektAls<clsSicherung>(obj(aufSlot(z, 1)))->Nennstrom(), 35.0);
    QString bauart;
    double q = 0, l = 0, r = 0, x = 0, r0 = 0, x0 = 0;
    int32_t n = 0;
    objektAls<clsLeitung>(obj(aufSlot(z, 2)))->Get_Leitungtyp(bauart, q, l, n);
    objektAls<clsLeitung>(obj(aufSlot(z, 2)))->Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(bauart, QStringLiteral("NYY-J"));
    EXPECT_DOUBLE_EQ(q, 16.0);
    EXPECT_DOUBLE_EQ(l, 25.0);
    EXPECT_DOUBLE_EQ(r, 1.15);
    EXPECT_DOUBLE_EQ(r0, 4.6);
    int16_t typ = -5;
    objektAls<clsZaehler>(obj(aufSlot(z, 3)))->Get_Parameter(typ);
    EXPECT_EQ(typ, 1);
    // the end node with the same outlets, the consumers with their names and assignments
    const int32_t e = ende(z);
    EXPECT_GT(e, maxID);
    EXPECT_EQ(obj(e)->Name(), QStringLiteral("UV Küche"));
    EXPECT_EQ(obj(e)->AnzahlAbgaenge(), 3);
    EXPECT_EQ(aufAbgang(e, 2), -1);
    EXPECT_EQ(obj(aufAbgang(e, 1))->Name(), QStringLiteral("Herd"));
    const int32_t spuele = aufAbgang(e, 3);
    ASSERT_GT(spuele, maxID);
    EXPECT_EQ(obj(spuele)->Name(), QStringLiteral("Spüle"));
    int16_t pen = -1;
    LeiterFlags lf{};
    obj(spuele)->Get_Verschaltung(pen, lf, 1);
    EXPECT_EQ(lf, (LeiterFlags{false, false, true, false}));
    // the source stays, and so does the mark
    EXPECT_EQ(aufAbgang(2, 1), p.zweig);
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, p.zweig);
    EXPECT_TRUE(ctl->Changed());
    // The copy's walks were its own: a later walk of the plan leaves every element as it is.
    netz().ResetSelection();
    netz().CollectSubtree(netz().ObjectRoot());
    for (const NetzObjekt& o : netz().colObjects.Elemente())
        EXPECT_FALSE(o->blnSelected) << o->ID();
}

TEST_F(TeilnetzTest, VerschiebenLoeschtDieQuelleUndDieMarkierung)
{
    const KuechenPlan p = baue();
    const size_t anzahl = netz().colObjects.Elemente().size();
    markiere(2, 1);
    waehle(2, 2);
    ctl->TeilnetzKopieren(true);
    EXPECT_EQ(aufAbgang(2, 1), -1);
    EXPECT_FALSE(netz().FindObject(p.zweig));
    EXPECT_FALSE(netz().FindObject(p.herd));
    EXPECT_GT(aufAbgang(2, 2), 0);
    EXPECT_EQ(netz().colObjects.Elemente().size(), anzahl);
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, -1);
}

// A refused connection: the message, then the plan's elements and connections as they were.
TEST_F(TeilnetzTest, VerweigerteVerbindungNimmtDieKopieZurueck)
{
    for (const bool verschieben : {false, true})
        for (const int verweigert : {1, 3, 4}) {
            SCOPED_TRACE(verweigert);
            const KuechenPlan p = baue();
            markiere(2, 1);
            const QStringList vorher = bild();
            ctl->verbindungen = 0;
            ctl->verweigere = verweigert;
            box.clear();
            waehle(2, 2);
            ctl->TeilnetzKopieren(verschieben);
            ctl->verweigere = 0;
            ASSERT_EQ(box.calls().size(), 1u);
            EXPECT_TRUE(box.calls()[0].prompt.startsWith(QStringLiteral("IDvon=")));
            EXPECT_TRUE(box.calls()[0].prompt.contains(QStringLiteral("  IDnach=")));
            EXPECT_EQ(bild(), vorher);
            EXPECT_EQ(ctl->Zustand().lngMarkiertID, p.zweig);
            EXPECT_FALSE(ctl->Changed());
        }
}

TEST_F(TeilnetzTest, SpleissenAmLetztenAbgang)
{
    PlanBau b = neuerPlan();
    const int32_t v0 = b.verbraucher(2);
    int32_t z = -1;
    const int32_t e = b.zweig(2, {7, 2}, true, &z);
    for (int i = 0; i < 3; ++i)
        obj(e)->AddAbgang();
    const int32_t a = netz().AddObject(klasse::Verbraucher, QStringLiteral("A"));
    const int32_t c = netz().AddObject(klasse::Verbraucher, QStringLiteral("C"));
    netz().Connect(e, a, 1);
    netz().Connect(e, c, 3);
    for (int32_t v : {a, c}) {
        objektAls<clsVerbraucher>(obj(v))->Set_SymbolID(0);
        obj(v)->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, true, true}, 1);
    }
    ctl->NetzZeichnen();
    waehle(z, 1);
    box.queue(kp::mb::Yes);
    ctl->ZweigLoeschen();
    png(ctl, QStringLiteral("nach_spleiss.png"));
    EXPECT_FALSE(netz().FindObject(z));
    EXPECT_FALSE(netz().FindObject(e));
    EXPECT_EQ(obj(2)->AnzahlAbgaenge(), 3);
    EXPECT_EQ(aufAbgang(2, 1), v0);
    EXPECT_EQ(aufAbgang(2, 2), a);
    EXPECT_EQ(aufAbgang(2, 3), c);
    EXPECT_EQ(einspeisung(c), 2);
    EXPECT_EQ(ctl->Zustand().lngSelectID, 2);
    EXPECT_EQ(ctl->Zustand().lngZusatz, 2);
    EXPECT_TRUE(ctl->Changed());
}

TEST_F(TeilnetzTest, SpleissenZwischenBelegtenAbgaengen)
{
    PlanBau b = neuerPlan();
    int32_t z = -1;
    const int32_t e = b.zweig(2, {7}, true, &z);
    obj(e)->AddAbgang();
    const int32_t v = b.verbraucher(e);
    const int32_t v2 = b.verbraucher(2);
    waehle(z, 1);
    box.queue(kp::mb::Yes);
    ctl->ZweigLoeschen();
    EXPECT_EQ(obj(2)->AnzahlAbgaenge(), 2);
    EXPECT_EQ(aufAbgang(2, 1), v);
    EXPECT_EQ(aufAbgang(2, 2), v2);
    EXPECT_FALSE(netz().FindObject(e));
}

TEST_F(TeilnetzTest, SpleissenMitFreiemEndknotenLaesstDenAbgangFrei)
{
    PlanBau b = neuerPlan();
    int32_t z = -1;
    const int32_t e = b.zweig(2, {7, 2}, true, &z);
    obj(e)->AddAbgang();
    const std::vector<int32_t> geraete = {aufSlot(z, 1), aufSlot(z, 2)};
    waehle(z, 1);
    box.queue(kp::mb::Yes);
    ctl->ZweigLoeschen();
    EXPECT_EQ(obj(2)->AnzahlAbgaenge(), 1);
    EXPECT_EQ(aufAbgang(2, 1), -1);
    for (int32_t g : geraete)
        EXPECT_FALSE(netz().FindObject(g));
}

TEST_F(TeilnetzTest, ZweigLoeschenNeinAendertNichts)
{
    PlanBau b = neuerPlan();
    int32_t z = -1;
    const int32_t e = b.zweig(2, {7, 2}, true, &z);
    b.verbraucher(e);
    b.verbraucher(e);
    const QStringList vorher = bild();
    waehle(z, 1);
    box.queue(kp::mb::No);
    ctl->ZweigLoeschen();
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.calls()[0].prompt, QStringLiteral("Löschen des markierten Zweiges?"));
    EXPECT_EQ(bild(), vorher);
}

// Between two occupied outlets (the menu's disabled case) the end node's other outlets would be lost:
// nothing is asked or changed.
TEST_F(TeilnetzTest, ZweigLoeschenZwischenBelegtenMitMehrerenAbgaengenAendertNichts)
{
    const KuechenPlan p = baue();
    const QStringList vorher = bild();
    waehle(p.zweig, 1);
    ctl->ZweigLoeschen();
    EXPECT_TRUE(box.calls().empty());
    EXPECT_EQ(bild(), vorher);
}

// A branch without end node (or without feeder) has nothing to splice: no question, no change.
TEST_F(TeilnetzTest, ZweigOhneEndknotenBleibt)
{
    PlanBau b = neuerPlan();
    int32_t z = -1;
    b.zweig(2, {7, 2}, false, &z);
    const int32_t frei = netz().AddObject(klasse::Zweig);
    const QStringList vorher = bild();
    for (int32_t id : {z, frei}) {
        waehle(id, 1);
        ctl->ZweigLoeschen();
    }
    EXPECT_TRUE(box.calls().empty());
    EXPECT_EQ(bild(), vorher);
    EXPECT_FALSE(ctl->Changed());
}
