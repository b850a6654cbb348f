// Editing one element: the cable through the cable component (conductor count, write-back), devices
// through the device component, meters and terminals in their dialogs; the edit palette and the double
// click reaching it; the information panel after the edit.
#include "BefehlTest.h"

#include "SpgFall/dialoge/tests_zweig/FakeKomponenten.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "platform/controls/Grid.h"

#include <QMouseEvent>

using zweigtest::FakeLintaro;

// Fixture for editing single elements: every test starts from a plan built by zweig() or
// neuerPlan(), and the scripted cable component in lintaro records each call in aufrufe and
// answers with ergebnis.
class ElementTest : public BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        // The fixture's fake becomes the global cable component, so code that edits a cable
        // reaches it instead of a real dialog.
        oLintaro = lintaro;
    }
    void TearDown() override
    {
        // Clears the global before the base teardown so it no longer holds this fixture's fake
        // once the test ends.
        oLintaro.reset();
        BefehlTest::TearDown();
    }
    // Branch with fuse, cable and meter on node 2; returns the branch.
    int32_t zweig(std::vector<int16_t> klassen = {7, 2, 5})
    {
        // Each call starts a fresh plan, so tests that call zweig() in a loop get a new branch
        // every time.
        PlanBau b = neuerPlan();
        int32_t z = -1;
        b.zweig(2, klassen, true, &z);
        // Draws the plan so the new branch is on screen before the test selects or double-clicks
        // it.
        ctl->NetzZeichnen();
        return z;
    }
    int32_t slot(int32_t z, int s)
    {
        // s counts from 1: slot(z, 2) reads ids[1], which with the default classes {7, 2, 5} is
        // the class-2 device, the cable.
        std::vector<int32_t> ids;
        obj(z)->Get_ZweigObjects(ids);
        return ids[size_t(s - 1)];
    }
    // What the scripted cable dialog answers: one cable of that type, cross-section, length and impedance.
    void kabelAntwort(const QString& bauart, double q, double l, double r, double x)
    {
        lintaro->ergebnis.strBauartID = bauart;
        lintaro->ergebnis.dblQuerschnitt = q;
        lintaro->ergebnis.dblL = l;
        lintaro->ergebnis.dblR = r;
        lintaro->ergebnis.dblX = x;
        // The count is set explicitly so that the write-back gets exactly one cable and does not
        // depend on an earlier answer.
        lintaro->ergebnis.lngAnzahl = 1;
    }
    void klickeMenuZelle(int zelle)
    {
        // Setting the cell index before DoClick runs that cell's command without needing a mouse
        // position.
        kptest::palette(*ctl, "fpbMenu")->setCellIndex(zelle);
        kptest::palette(*ctl, "fpbMenu")->DoClick();
    }
    // A new fake is created for each test, so both the recorded calls and the scripted answer
    // start empty.
    std::shared_ptr<FakeLintaro> lintaro = std::make_shared<FakeLintaro>();
};

TEST_F(ElementTest, BetriebsartAusDenAussenleitern)
{
    struct Fall {
        LeiterFlags l;
        int16_t n;
    };
    // Expected operating modes per conductor flags, as the code gives them: one or two set flags
    // give 2, three give 3, and none give 0.
    const Fall faelle[] = {{{false, false, true, false}, 2}, {{false, true, true, true}, 3}, {{false, false, false, false}, 0},
                           {{false, true, false, true}, 2}};
    for (const Fall& f : faelle) {
        const int32_t z = zweig();
        obj(z)->Set_Verschaltung(pen::N_PE, f.l, 1);
        // Both steps reset what the previous case left behind, so that size() == 1 counts only
        // this case's call.
        lintaro->aufrufe.clear();
        lintaro->antwort = false;
        NetzObjekt o = obj(z);
        bool calc = false;
        // The dialog is declined, so the edit returns false; the call it received still carries
        // the mode taken from the conductors.
        EXPECT_FALSE(ctl->ElementBearbeiten(o, calc));
        ASSERT_EQ(lintaro->aufrufe.size(), 1u);
        EXPECT_EQ(lintaro->aufrufe[0].intBetriebsart, f.n);
        EXPECT_EQ(lintaro->aufrufe[0].intAdernBelastet, 0);
        // NYY-J and 25 m are the cable that a newly built branch starts with.
        EXPECT_EQ(lintaro->aufrufe[0].strBauartID, QStringLiteral("NYY-J"));
        EXPECT_DOUBLE_EQ(lintaro->aufrufe[0].dblL, 25.0);
    }
}

TEST_F(ElementTest, KabeldialogSchreibtZurueck)
{
    const int32_t z = zweig();
    kabelAntwort(QStringLiteral("NYM-J"), 2.5, 18.0, 7.41, 0.08);
    lintaro->ergebnis.strVerlegeArtID = QStringLiteral("C");
    lintaro->ergebnis.dblStrom_zul = 27.0;
    ctl->setStatusAktuell(true);
    // the cable slot through the edit palette's cell 1
    waehle(z, 2);
    klickeMenuZelle(menuZelle::NetzelementBearbeiten);
    ASSERT_EQ(lintaro->aufrufe.size(), 1u);
    // False means the dialog was really shown rather than the cable being only recalculated.
    EXPECT_FALSE(lintaro->aufrufe[0].blnCalcOnly);
    const auto l = objektAls<clsLeitung>(obj(slot(z, 2)));
    QString bauart, va;
    double q = 0, len = 0, r = 0, x = 0, r0 = 0, x0 = 0, iz = 0;
    int32_t n = 0, t = 0, k = 0, a = 0;
    // All three getters are read so the check covers type, impedance, laying method and permitted
    // current, the whole write-back.
    l->Get_Leitungtyp(bauart, q, len, n);
    l->Get_Parameter(r, x, r0, x0);
    l->Get_Parameter2(va, t, k, a, iz);
    EXPECT_EQ(bauart, QStringLiteral("NYM-J"));
    EXPECT_DOUBLE_EQ(q, 2.5);
    EXPECT_DOUBLE_EQ(len, 18.0);
    EXPECT_DOUBLE_EQ(r, 7.41);
    EXPECT_EQ(va, QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(iz, 27.0);
    EXPECT_TRUE(ctl->Changed());
    EXPECT_FALSE(ctl->StatusAktuell());
}

TEST_F(ElementTest, AbsageDesKabeldialogsAendertNichts)
{
    const int32_t z = zweig();
    lintaro->antwort = false;
    ctl->setStatusAktuell(true);
    waehle(z, 4); // an empty slot: the branch's cable
    ctl->ZweigEigenschaften();
    // Declining still counts as one dialog call, but status, the changed flag and the stored cable
    // type all stay as they were.
    EXPECT_EQ(lintaro->aufrufe.size(), 1u);
    EXPECT_TRUE(ctl->StatusAktuell());
    EXPECT_FALSE(ctl->Changed());
    QString bauart;
    double q = 0, len = 0;
    int32_t n = 0;
    objektAls<clsLeitung>(obj(slot(z, 2)))->Get_Leitungtyp(bauart, q, len, n);
    EXPECT_EQ(bauart, QStringLiteral("NYY-J"));
}

TEST_F(ElementTest, ZweigOhneKabelOeffnetKeinenDialog)
{
    const int32_t z = zweig({7, 5});
    waehle(z, 3);
    ctl->setStatusAktuell(true);
    klickeMenuZelle(menuZelle::NetzelementBearbeiten);
    // With classes {7, 5} the branch has no class-2 device, so the edit cell opens no cable dialog
    // at all.
    EXPECT_TRUE(lintaro->aufrufe.empty());
    EXPECT_FALSE(ctl->Changed());
    EXPECT_TRUE(ctl->StatusAktuell());
}

TEST_F(ElementTest, ZaehlerMitEscGiltAlsAenderung)
{
    const int32_t z = zweig();
    // Returning true without touching the type, which is passed in as 0 (see "Zaehler 0"), is
    // still treated as an edit.
    partner->zaehler = [](int16_t&) { return true; }; // Esc: the type stays as it was
    ctl->setStatusAktuell(true);
    waehle(z, 3);
    ctl->ZweigEigenschaften();
    EXPECT_EQ(partner->aufrufe, QStringList({"Zaehler 0"}));
    EXPECT_FALSE(ctl->StatusAktuell());
    EXPECT_TRUE(ctl->Changed());

    // Cancel (-1) and a dialog that could not be filled change nothing.
    ctl->setChanged(false);
    // Both flags are reset so that each of the two answers below is checked on its own.
    ctl->setStatusAktuell(true);
    // The lambdas are wrapped in std::function because two different lambda types cannot share one
    // initializer list.
    for (auto antwort : {std::function<bool(int16_t&)>([](int16_t& t) {
                             t = -1;
                             return true;
                         }),
                         std::function<bool(int16_t&)>([](int16_t&) { return false; })}) {
        partner->zaehler = antwort;
        ctl->ZweigEigenschaften();
        EXPECT_TRUE(ctl->StatusAktuell());
        EXPECT_FALSE(ctl->Changed());
    }
}

TEST_F(ElementTest, ElementFehlerGehtAnDieFehlerkomponente)
{
    const int32_t z = zweig();
    oLintaro.reset();
    // Queues the error dialog's reply before the failure asks for it.
    err.fake->answers.push_back(2);
    waehle(z, 2);
    ctl->ZweigEigenschaften();
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("ctlNetz.ElementBearbeiten"));
    EXPECT_FALSE(ctl->Changed());
}

TEST_F(ElementTest, ZweigBearbeitenRechnetDasKabelOhneDialog)
{
    const int32_t z = zweig();
    partner->zweig = [](const NetzObjekt&, int32_t) { return true; };
    waehle(z, 1);
    ctl->ZweigBearbeiten();
    // "Zweig 2 1" is node 2 and outlet 1 handed to the branch dialog; after it commits, the cable
    // is only recalculated (blnCalcOnly) and never shown.
    EXPECT_EQ(partner->aufrufe, QStringList({"Zweig 2 1"}));
    ASSERT_EQ(lintaro->aufrufe.size(), 1u);
    EXPECT_TRUE(lintaro->aufrufe[0].blnCalcOnly);
    // After the edit, the selection moves to the branch's end node.
    EXPECT_EQ(ctl->Zustand().lngSelectID, ende(z));
    EXPECT_TRUE(ctl->Changed());
}

TEST_F(ElementTest, EditierpaletteOhneAuswahl)
{
    neuerPlan();
    ctlNetzTestZugang::setSelectID(*ctl, -1);
    ctlNetzTestZugang::setInitLaeuft(*ctl, true);
    // While init runs, no cell complains about the missing selection; afterwards the first cell
    // clicked shows the hint.
    for (int i = 0; i < 6; ++i)
        klickeMenuZelle(i);
    EXPECT_TRUE(box.calls().empty());
    ctlNetzTestZugang::setInitLaeuft(*ctl, false);
    klickeMenuZelle(menuZelle::AbgangHinzufuegen);
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.calls()[0].prompt,
              QStringLiteral("Es ist kein Netzelement ausgewählt.\nWählen Sie zunächst ein Netzelement aus."));
    EXPECT_EQ(box.calls()[0].title, QStringLiteral("Hinweis"));
}

TEST_F(ElementTest, EditierpaletteZelle1MitVerbraucherOderEinspeisungTutNichts)
{
    PlanBau b = neuerPlan();
    const int32_t v = b.verbraucher(2);
    // Neither the consumer nor the object with ID 1 has a cell-1 edit, so no component, dialog or
    // message box is called.
    for (int32_t id : {v, int32_t(1)}) {
        waehle(id);
        klickeMenuZelle(menuZelle::NetzelementBearbeiten);
    }
    EXPECT_TRUE(partner->aufrufe.isEmpty());
    EXPECT_TRUE(lintaro->aufrufe.empty());
    EXPECT_TRUE(box.calls().empty());
}

TEST_F(ElementTest, EditierpaletteZellen)
{
    PlanBau b = neuerPlan();
    const int32_t v = b.verbraucher(2);
    waehle(2, 1);
    klickeMenuZelle(menuZelle::NetzelementBearbeiten);
    klickeMenuZelle(menuZelle::VerbraucherAnschliessen);
    // Outlet 1 already holds v, so connecting a consumer there is refused with exactly one
    // message.
    EXPECT_EQ(meldungen(QStringLiteral("Die Abgangsklemme ist bereits belegt!")), 1);
    klickeMenuZelle(menuZelle::AbgangHinzufuegen);
    EXPECT_EQ(obj(2)->AnzahlAbgaenge(), 2);
    // Adding an outlet selects it, so the following commands act on outlet 2.
    EXPECT_EQ(ctl->Zustand().lngZusatz, 2);
    partner->zweig = [](const NetzObjekt&, int32_t) { return false; };
    klickeMenuZelle(menuZelle::ZweigAnschliessen);
    klickeMenuZelle(menuZelle::VerbraucherAnschliessen);
    EXPECT_EQ(partner->aufrufe, QStringList({"Verteilung 2 1", "Zweig 2 2", "Verbraucher 2 2"}));
    // Confirms the deletion question that TeilnetzLoeschen asks.
    box.queue(kp::mb::Yes);
    waehle(v);
    klickeMenuZelle(menuZelle::TeilnetzLoeschen);
    EXPECT_FALSE(netz().FindObject(v));
}

TEST_F(ElementTest, DoppelklickNachKlasse)
{
    const int32_t z = zweig();
    const int32_t v = netz().AddObject(klasse::Verbraucher);
    ASSERT_TRUE(netz().Connect(2, v, obj(2)->AddAbgang()));
    lintaro->antwort = false;
    for (int32_t id : {int32_t(1), v, int32_t(2), z}) {
        // The branch is opened on slot 2, its cable; the other objects are opened on slot 1.
        waehle(id, id == z ? 2 : 1);
        ctl->pbNetz_DblClick();
    }
    // The three non-cable objects go to the editor partner, and the branch's cable goes to the
    // cable component once.
    EXPECT_EQ(partner->aufrufe, QStringList({"Einstellungen", "Verbraucher 2 2", "Verteilung 2 1"}));
    EXPECT_EQ(lintaro->aufrufe.size(), 1u);
    // Not while a plan loads.
    ctlNetzTestZugang::setEditorModus(*ctl, 4);
    // With the editor mode set to 4 the double click does nothing, so the count stays at 1.
    ctl->pbNetz_DblClick();
    EXPECT_EQ(lintaro->aufrufe.size(), 1u);
}

// The information panel shows the element under the mouse as the double click's edit left it, without the
// mouse moving again.
TEST_F(ElementTest, InfofensterZeigtDasKabelNachDemDoppelklick)
{
    // The library's own information grids.
    setEditorPartner(nullptr);
    ctl->Init(true);
    const int32_t z = zweig();
    const int32_t kabel = slot(z, 2);
    QTest::mouseClick(kptest::palette(*ctl, "fpbToolTip"), Qt::LeftButton, {},
                      kptest::palette(*ctl, "fpbToolTip")->cellRectPixels(infoZelle::Infofenster).center());
    ASSERT_TRUE(kptest::grid(*ctl, "grdInfo")->isVisibleTo(ctl));
    float x = 0, y = 0;
    obj(kabel)->Get_Position(x, y, 1);
    int32_t x0 = 0, y0 = 0, w = 0, h = 0;
    netz().GetDrawParam(x0, y0, w, h);
    // Element position minus the drawing origin plus half of RectL is the centre of its square in
    // picture-box pixels.
    const QPoint p(int(x) - x0 + netz().RectL() / 2, int(y) - y0 + netz().RectL() / 2);
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(ctl->InhaltPicBox()->mapToGlobal(p)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    // Sending the move event directly puts the cable under the mouse without moving the real
    // cursor.
    QCoreApplication::sendEvent(ctl->InhaltPicBox(), &e);
    // Row 5, column 1 shows the length with a decimal comma; 25,0 m is the new branch's default
    // cable.
    ASSERT_EQ(kptest::grid(*ctl, "grdInfo")->TextMatrix(5, 1), QStringLiteral("25,0 m"));

    kabelAntwort(QStringLiteral("NYY-J"), 16.0, 80.0, 0.092, 0.006);
    waehle(z, 2);
    ctl->pbNetz_DblClick();
    ASSERT_EQ(lintaro->aufrufe.size(), 1u);
    // Without another mouse move, the panel shows the 80 m and the R of 0.092 from the dialog's
    // answer.
    EXPECT_EQ(kptest::grid(*ctl, "grdInfo")->TextMatrix(5, 1), QStringLiteral("80,0 m"));
    EXPECT_EQ(kptest::grid(*ctl, "grdInfo")->TextMatrix(2, 3), QStringLiteral("0,092 Ohm"));
    png(&host, QStringLiteral("editor_info_nach_doppelklick.png"));
}
