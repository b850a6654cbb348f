// The action palette: network settings, saving through the main window, the plan check and the
// calculation with their result state, result palettes and mark.
#include "BefehlTest.h"

#include "SpgFall/editor/PlanTabellenZugang.h"

#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsVerbraucher.h"

class AktionTest : public BefehlTest {
protected:
    // Node 2 - branch (fuse 35 A, 20 m cable 10 mm2) - node "UV" with a 3-phase consumer of 2 kW.
    void baue(bool mitKabelwerten = true)
    {
        PlanBau b = neuerPlan();
        b.zweig(2, {7, 2}, true, &zweig);
        uv = ende(zweig);
        obj(uv)->AddAbgang();
        verbraucher = b.verbraucher(uv, 0, QStringLiteral("Pumpe"));
        std::vector<int32_t> ids;
        obj(zweig)->Get_ZweigObjects(ids);
        if (mitKabelwerten)
            objektAls<clsLeitung>(obj(ids[1]))->Set_Parameter(0.0366, 0.0016, 0.0366, 0.0016);
        ctl->NetzZeichnen();
    }
    void klickeAktion(int zelle)
    {
        kptest::palette(*ctl, "fpbZoom")->setCellIndex(zelle);
        kptest::palette(*ctl, "fpbZoom")->DoClick();
    }
    int32_t zweig = -1, uv = -1, verbraucher = -1;
};

TEST_F(AktionTest, BerechnungSetztErgebnisstatusUndHebtDieMarkierungAuf)
{
    baue();
    waehle(2, 1);
    ctl->TeilnetzMarkieren(true);
    ASSERT_EQ(ctl->Zustand().lngMarkiertID, zweig);
    klickeAktion(aktionZelle::Berechnung);
    for (const auto& c : box.calls())
        ADD_FAILURE() << c.prompt.toStdString();
    EXPECT_TRUE(ctl->StatusAktuell());
    EXPECT_EQ(netz().ErgebnisStatus(), 1);
    EXPECT_TRUE(kptest::palette(*ctl, "fpBerechnung")->isVisibleTo(ctl));
    EXPECT_FALSE(kptest::palette(*ctl, "fpPruefung")->isVisibleTo(ctl));
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, -1);
    EXPECT_FALSE(obj(verbraucher)->blnSelected);
    double re = 0, im = 0;
    obj(uv)->Get_U(1, re, im);
    EXPECT_GT(std::hypot(re, im), 200.0);
    EXPECT_LT(std::hypot(re, im), 245.0);
}

TEST_F(AktionTest, PruefungSetztErgebnisstatus)
{
    baue();
    netz().Pruefpunkte()[5].blnGewaehlt = false; // needs the device component, which is not here
    kptest::palette(*ctl, "fpBerechnung")->setCellIndex(berechnungZelle::Spannungen);
    kptest::palette(*ctl, "fpBerechnung")->setValue(true);
    klickeAktion(aktionZelle::Pruefung);
    for (const auto& c : box.calls())
        ADD_FAILURE() << c.prompt.toStdString();
    EXPECT_TRUE(ctl->StatusAktuell());
    EXPECT_EQ(netz().ErgebnisStatus(), 2);
    EXPECT_TRUE(kptest::palette(*ctl, "fpPruefung")->isVisibleTo(ctl));
    EXPECT_FALSE(kptest::palette(*ctl, "fpBerechnung")->isVisibleTo(ctl));
    kptest::palette(*ctl, "fpBerechnung")->setCellIndex(berechnungZelle::Spannungen);
    EXPECT_FALSE(kptest::palette(*ctl, "fpBerechnung")->Value());
    // The result dialog, on the plan's check list.
    EXPECT_EQ(partner->aufrufe, QStringList({"Pruefungsergebnisse 0"}));
}

// A failed check still removes the mark and the selection marks; a failed calculation keeps them.
TEST_F(AktionTest, FehlgeschlagenePruefungHebtMarkierungAufBerechnungNicht)
{
    for (const int zelle : {3, 2}) {
        SCOPED_TRACE(zelle);
        baue();
        // No node at the supply: the check and the calculation refuse.
        netz().Disconnect(2);
        waehle(2, 1);
        ctlNetzTestZugang::setMarkiert(*ctl, -1);
        ctl->TeilnetzMarkieren(true);
        ASSERT_TRUE(obj(verbraucher)->blnSelected);
        box.clear();
        klickeAktion(zelle);
        EXPECT_FALSE(ctl->StatusAktuell());
        EXPECT_EQ(netz().ErgebnisStatus(), 0);
        EXPECT_EQ(ctl->Zustand().lngMarkiertID, zelle == 3 ? zweig : -1);
        EXPECT_EQ(obj(verbraucher)->blnSelected, zelle == 3);
    }
}

TEST_F(AktionTest, EinstellungenUndSpeichern)
{
    baue();
    ctlNetzTestZugang::setEditorModus(*ctl, 3);
    partner->einstellungen = [] { return true; };
    klickeAktion(aktionZelle::Spannungseinstellung);
    EXPECT_EQ(partner->aufrufe, QStringList({"Einstellungen"}));
    EXPECT_TRUE(ctl->Changed());
    EXPECT_EQ(ctl->Zustand().lngEditorModus, 0);
    ctlNetzTestZugang::setEditorModus(*ctl, 3);
    klickeAktion(aktionZelle::Speichern);
    EXPECT_EQ(partner->speichern, 1);
    EXPECT_EQ(ctl->Zustand().lngEditorModus, 3);
}

// Code that only releases a cell of the action palette starts nothing.
TEST_F(AktionTest, LoslassenAusCodeIstKeinKlick)
{
    baue();
    kptest::palette(*ctl, "fpbZoom")->setCellIndex(aktionZelle::Speichern);
    kptest::palette(*ctl, "fpbZoom")->setValue(true);
    ASSERT_EQ(partner->speichern, 1);
    PlanTabellen t;
    t.Laden = [](const kp::ado::ConnectionPtr&, clsNetz& n, int32_t, const PlanLadeHooks&) { return n.Create(); };
    setPlanTabellen(t);
    EXPECT_TRUE(ctl->Laden(5));
    setPlanTabellen({});
    kptest::palette(*ctl, "fpbZoom")->setCellIndex(aktionZelle::Speichern);
    EXPECT_FALSE(kptest::palette(*ctl, "fpbZoom")->Value());
    EXPECT_EQ(partner->speichern, 1);
    EXPECT_TRUE(partner->aufrufe.isEmpty());
}
