// The element commands: outlets, consumers, connecting a branch (also on an occupied outlet), and the
// undo of a command that fails half way.
#include "BefehlTest.h"

#include "platform/core/ErrTrap.h"

#include <QAction>

TEST_F(BefehlTest, LoeschenAufEinzigemFreienAbgangMeldetUndLaesstIhn)
{
    // A new plan leaves node 2 with one free outlet, which deletion must not remove.
    neuerPlan();
    waehle(2, 1);
    ctl->TeilnetzLoeschen();
    EXPECT_EQ(meldungen(QStringLiteral("Mindestens eine Anschlussklemme muss erhalten bleiben!")), 1);
    EXPECT_EQ(obj(2)->AnzahlAbgaenge(), 1);
    EXPECT_FALSE(ctl->Changed());
}

TEST_F(BefehlTest, LoeschenDesMittlerenFreienAbgangs)
{
    PlanBau b = neuerPlan();
    const int32_t v1 = b.verbraucher(2);
    // Outlets 2 and 3 are added; outlet 3 gets consumer v3 and outlet 2 stays free.
    obj(2)->AddAbgang();
    obj(2)->AddAbgang();
    const int32_t v3 = netz().AddObject(klasse::Verbraucher, QStringLiteral("Herd"));
    ASSERT_TRUE(netz().Connect(2, v3, 3));
    ctl->setStatusAktuell(true);
    // The free middle outlet is selected, so the deletion asks no question.
    waehle(2, 2);
    ctl->TeilnetzLoeschen();
    EXPECT_TRUE(box.calls().empty());
    // The outlets close up: v3 moves from outlet 3 to outlet 2 and the count drops to 2.
    EXPECT_EQ(obj(2)->AnzahlAbgaenge(), 2);
    EXPECT_EQ(aufAbgang(2, 1), v1);
    EXPECT_EQ(aufAbgang(2, 2), v3);
    EXPECT_TRUE(ctl->Changed());
    // Like any edit, this sets the change flag and drops the current result status.
    EXPECT_FALSE(ctl->StatusAktuell());
}

TEST_F(BefehlTest, LoeschenNeinZeigtDieMarkierungWieder)
{
    PlanBau b = neuerPlan();
    const int32_t v = b.verbraucher(2);
    int32_t z = -1;
    b.zweig(2, {7, 2}, true, &z);
    waehle(2, 1);
    ctl->TeilnetzMarkieren(true);
    // Marking with outlet 1 selected marks the element on it, the consumer v.
    ASSERT_EQ(ctl->Zustand().lngMarkiertID, v);
    const QStringList vorher = bild();
    box.queue(kp::mb::No);
    // The branch's outlet is now selected, so the question is about a different subtree than the
    // mark.
    waehle(2, 2);
    ctl->TeilnetzLoeschen();
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.calls()[0].prompt, QStringLiteral("Löschen des markierten Teilnetzes?"));
    EXPECT_EQ(box.calls()[0].title, QStringLiteral("Löschen"));
    EXPECT_EQ(box.calls()[0].style, kp::mb::YesNo | kp::mb::Question);
    // Answering No changes nothing in the plan and shows the earlier mark again: v's marking is
    // back, the branch's is not.
    EXPECT_EQ(bild(), vorher);
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, v);
    EXPECT_TRUE(obj(v)->blnSelected);
    EXPECT_FALSE(obj(z)->blnSelected);

    // Yes deletes the branch's subtree, unmarks and selects the freed outlet.
    box.queue(kp::mb::Yes);
    ctl->TeilnetzLoeschen();
    EXPECT_FALSE(netz().FindObject(z));
    EXPECT_EQ(aufAbgang(2, 2), -1);
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, -1);
    EXPECT_EQ(ctl->Zustand().lngSelectID, 2);
    // The selection moves to node 2 at outlet 2, which is now free.
    EXPECT_EQ(ctl->Zustand().lngZusatz, 2);
}

TEST_F(BefehlTest, MarkierenUndAufheben)
{
    PlanBau b = neuerPlan();
    const int32_t k = b.zweig(2, {7, 2});
    const int32_t z = aufAbgang(2, 1);
    const int32_t v = b.verbraucher(k);
    waehle(2, 1);
    ctl->TeilnetzMarkieren(true);
    // The mark goes to the branch on outlet 1, and the consumer below its end node is marked with
    // it.
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, z);
    EXPECT_TRUE(obj(v)->blnSelected);
    // Marking again with the same selection lifts the mark and unmarks the subtree.
    ctl->TeilnetzMarkieren(true);
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, -1);
    EXPECT_FALSE(obj(v)->blnSelected);
}

TEST_F(BefehlTest, VerbraucherLoeschenFragtNichtsUndWaehltDenKnoten)
{
    PlanBau b = neuerPlan();
    b.verbraucher(2);
    const int32_t v = b.verbraucher(2);
    ASSERT_EQ(aufAbgang(2, 2), v);
    waehle(v);
    ctl->VerbraucherLoeschen();
    EXPECT_TRUE(box.calls().empty());
    EXPECT_FALSE(netz().FindObject(v));
    EXPECT_EQ(ctl->Zustand().lngSelectID, 2);
    // Afterwards node 2 is selected at outlet 1, not at outlet 2 where the consumer was.
    EXPECT_EQ(ctl->Zustand().lngZusatz, 1);
    EXPECT_TRUE(ctl->Changed());
}

TEST_F(BefehlTest, VoraussetzungenMelden)
{
    PlanBau b = neuerPlan();
    const int32_t v = b.verbraucher(2);
    struct Fall {
        int32_t auswahl;
        std::function<void()> befehl;
        QString text;
    };
    // Each command gets a selection it cannot use. Node commands get a consumer. Consumer and
    // branch commands get node 2, whose outlet 1 holds v. The deletion gets no selection at all.
    const Fall faelle[] = {
        {v, [&] { ctl->AbgangHinzufuegen(); }, "Wählen Sie zunächst eine Verteilung aus!"},
        {v, [&] { ctl->VerteilungBearbeiten(); }, "Wählen Sie zunächst eine Verteilung aus!"},
        {v, [&] { ctl->ZweigAnschliessen(); }, "Wählen Sie zunächst eine Verteilung aus!"},
        {2, [&] { ctl->VerbraucherAnschliessen(); }, "Die Abgangsklemme ist bereits belegt!"},
        {2, [&] { ctl->VerbraucherBearbeiten(); }, "Wählen Sie zunächst einen Verbraucher aus!"},
        {2, [&] { ctl->VerbraucherLoeschen(); }, "Wählen Sie zunächst einen Verbraucher aus!"},
        {2, [&] { ctl->ZweigBearbeiten(); }, "Wählen Sie zunächst einen Netzzweig aus!"},
        {-1, [&] { ctl->TeilnetzLoeschen(); }, "Wählen Sie zunächst ein Netzelement aus!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        if (f.auswahl > 0)
            waehle(f.auswahl);
        else
            ctlNetzTestZugang::setSelectID(*ctl, -1);
        box.clear();
        const QStringList vorher = bild();
        f.befehl();
        ASSERT_EQ(box.calls().size(), 1u);
        EXPECT_EQ(box.calls()[0].prompt, f.text);
        EXPECT_EQ(box.calls()[0].title, QStringLiteral("Hinweis"));
        EXPECT_EQ(box.calls()[0].style, kp::mb::Information);
        // A refused command changes no element and opens no dialog.
        EXPECT_EQ(bild(), vorher);
        EXPECT_TRUE(partner->aufrufe.isEmpty());
    }
    EXPECT_FALSE(ctl->Changed());
}

TEST_F(BefehlTest, AbgangHinzufuegenWaehltDenNeuen)
{
    neuerPlan();
    waehle(2, 1);
    ctl->AbgangHinzufuegen();
    EXPECT_EQ(obj(2)->AnzahlAbgaenge(), 2);
    EXPECT_EQ(ctl->Zustand().lngSelectID, 2);
    EXPECT_EQ(ctl->Zustand().lngZusatz, 2);
    EXPECT_TRUE(ctl->Changed());
}

TEST_F(BefehlTest, VerbraucherAnschliessenWaehltDenNeuen)
{
    neuerPlan();
    // The scripted dialog adds a consumer, connects it on the given outlet and returns its ID.
    partner->verbraucher = [this](const NetzObjekt& k, int32_t a, int32_t& id) {
        id = netz().AddObject(klasse::Verbraucher, QStringLiteral("Licht"));
        netz().Connect(k->ID(), id, a);
        return true;
    };
    waehle(2, 1);
    ctl->VerbraucherAnschliessen();
    const int32_t v = aufAbgang(2, 1);
    ASSERT_GT(v, 0);
    EXPECT_EQ(ctl->Zustand().lngSelectID, v);
    // The selection's class follows the new element: 3 for the consumer.
    EXPECT_EQ(ctl->Zustand().lngSelectClassID, 3);
    EXPECT_TRUE(ctl->Changed());
}

TEST_F(BefehlTest, ZweigAufBelegtemAbgangAbbrechenHaengtDasAlteZurueck)
{
    PlanBau b = neuerPlan();
    const int32_t v = b.verbraucher(2);
    const QStringList vorher = bild();
    partner->zweig = [this](const NetzObjekt& k, int32_t a) {
        // The old consumer is already detached when the dialog runs.
        EXPECT_EQ(aufAbgang(k->ID(), a), -1); // the dialog sees a free outlet
        return false;
    };
    waehle(2, 1);
    // Cancelling hangs the consumer back on outlet 1, fed from node 2, and leaves the change flag
    // down.
    ctl->ZweigAnschliessen();
    EXPECT_EQ(bild(), vorher);
    EXPECT_EQ(aufAbgang(2, 1), v);
    EXPECT_EQ(einspeisung(v), 2);
    EXPECT_FALSE(ctl->Changed());
}

TEST_F(BefehlTest, ZweigAufBelegtemAbgangWirdDazwischenGesetzt)
{
    PlanBau b = neuerPlan();
    const int32_t v = b.verbraucher(2);
    // The script builds a branch of classes 7 and 2, with an end node of one outlet, on the
    // selected outlet.
    zweigDialogBaut({7, 2});
    ctl->setStatusAktuell(true);
    waehle(2, 1);
    ctl->ZweigAnschliessen();
    const int32_t z = aufAbgang(2, 1);
    ASSERT_GT(z, 0);
    EXPECT_EQ(obj(z)->ClassID(), 9);
    const int32_t e = ende(z);
    // The consumer moved to outlet 1 of the branch's end node, which now feeds it.
    EXPECT_EQ(aufAbgang(e, 1), v);
    EXPECT_EQ(einspeisung(v), e);
    // The new end node becomes the selection.
    EXPECT_EQ(ctl->Zustand().lngSelectID, e);
    EXPECT_TRUE(ctl->Changed());
    EXPECT_FALSE(ctl->StatusAktuell());
}

TEST_F(BefehlTest, NetzeinspeisungBearbeiten)
{
    neuerPlan();
    ctl->setStatusAktuell(true);
    // A cancelled dialog keeps the result status and the change flag as they were; a confirmed one
    // clears the status and sets the flag.
    partner->einstellungen = [] { return false; };
    ctl->NetzeinspeisungBearbeiten();
    EXPECT_TRUE(ctl->StatusAktuell());
    EXPECT_FALSE(ctl->Changed());
    partner->einstellungen = [] { return true; };
    ctl->NetzeinspeisungBearbeiten();
    EXPECT_FALSE(ctl->StatusAktuell());
    EXPECT_TRUE(ctl->Changed());
}

// A run-time error half way through a command puts the plan back and goes to the error component.
TEST_F(BefehlTest, LaufzeitfehlerNimmtDenBefehlZurueck)
{
    PlanBau b = neuerPlan();
    b.verbraucher(2);
    obj(2)->AddAbgang();
    ctl->setStatusAktuell(true);
    ctl->NetzZeichnen();
    const QStringList vorher = bild();
    // The script leaves a consumer half added and connected, then raises a run-time error.
    partner->verbraucher = [this](const NetzObjekt& k, int32_t a, int32_t&) -> bool {
        const int32_t id = netz().AddObject(klasse::Verbraucher, QStringLiteral("halb"));
        netz().Connect(k->ID(), id, a);
        kp::raise(kp::err::Subscript, QStringLiteral("Test"));
    };
    // The answer the error component gives to the report, set in advance.
    err.fake->answers.push_back(2);
    waehle(2, 2);
    // Triggered through the menu action, so the error passes through that action's click handler,
    // whose name the report carries.
    ctl->findChild<QAction*>(QStringLiteral("mnuVerteilungVerbraucher"))->trigger();
    // The half-added consumer is gone, and the plan text matches the state before the command.
    EXPECT_EQ(bild(), vorher);
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("ctlNetz.mnuVerteilungVerbraucher_Click"));
    EXPECT_FALSE(ctl->Changed());
    // Change flag, result status and selection are back as they were too.
    EXPECT_TRUE(ctl->StatusAktuell());
    EXPECT_EQ(ctl->Zustand().lngSelectID, 2);
    EXPECT_EQ(ctl->Zustand().lngZusatz, 2);
    EXPECT_EQ(oNetzGlobal.get(), ctl->Plan());
    // The plan still works: a consumer can go on the outlet.
    partner->verbraucher = [this](const NetzObjekt& k, int32_t a, int32_t& id) {
        id = netz().AddObject(klasse::Verbraucher);
        return netz().Connect(k->ID(), id, a);
    };
    // Outlet 2 is free again, so the normal command can fill it.
    ctl->VerbraucherAnschliessen();
    EXPECT_GT(aufAbgang(2, 2), 0);
}

// A command taken back leaves the plan shown as before: the result labels its edit took off come back.
TEST_F(BefehlTest, RuecknahmeZeigtDieLabelsWieVorher)
{
    neuerPlan();
    obj(2)->AddAbgang();
    ctl->setStatusAktuell(true);
    // Zoom 120 and current labels give the undo a view to restore.
    ctl->Zoom(120);
    zeichner().setLabeltyp(Planzeichner::LabelStrom);
    // The script clears the status, which drops the labels, before it raises.
    partner->verbraucher = [this](const NetzObjekt&, int32_t, int32_t&) -> bool {
        ctl->setStatusAktuell(false);
        EXPECT_EQ(zeichner().Labeltyp(), Planzeichner::LabelKeine);
        kp::raise(kp::err::Subscript, QStringLiteral("Test"));
    };
    err.fake->answers.push_back(2);
    waehle(2, 2);
    ctl->findChild<QAction*>(QStringLiteral("mnuVerteilungVerbraucher"))->trigger();
    EXPECT_TRUE(ctl->StatusAktuell());
    EXPECT_EQ(zeichner().Labeltyp(), Planzeichner::LabelStrom);
    // The zoom is still 1.2, and the plan's painter is still the control's own.
    EXPECT_FLOAT_EQ(zeichner().ZoomFaktor(), 1.2f);
    EXPECT_EQ(netz().Zeichner(), &ctl->Zeichner());
}

// An error a step reported and the user went on past: the command is taken back, with a word why.
TEST_F(BefehlTest, GemeldeterFehlerNimmtDenBefehlZurueck)
{
    neuerPlan();
    obj(2)->AddAbgang();
    const QStringList vorher = bild();
    partner->verbraucher = [this](const NetzObjekt& k, int32_t a, int32_t& id) {
        id = netz().AddObject(klasse::Verbraucher, QStringLiteral("halb"));
        netz().Connect(k->ID(), id, a);
        // The trap reports the raised error, and with answer 1 set below the dialog goes on and
        // returns true.
        kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("frmVerbraucher"), QStringLiteral("GetDaten"));
        trap.step([] { kp::raise(kp::err::InvalidCall); });
        return true;
    };
    err.fake->answers.push_back(1);
    waehle(2, 2);
    ctl->findChild<QAction*>(QStringLiteral("mnuVerteilungVerbraucher"))->trigger();
    // Although the dialog returned true, the command is taken back and one message says so.
    EXPECT_EQ(bild(), vorher);
    EXPECT_FALSE(ctl->Changed());
    EXPECT_EQ(meldungen(QStringLiteral("Wegen des gemeldeten Fehlers wurde der Befehl zurückgenommen. Der "
                                       "Anlagenplan ist unverändert.")),
              1);
}

TEST_F(BefehlTest, InSichtScrollenUeber16Bit)
{
    neuerPlan();
    // 700 added outlets stretch node 2's outlets far down the canvas.
    for (int i = 0; i < 700; ++i)
        obj(2)->AddAbgang();
    ctl->NetzZeichnen();
    waehle(2, 680);
    // Outlet 680 lies beyond 40000 pixels, above the range of a 16-bit value.
    ASSERT_GT(ctl->Zustand().sngSelectY, 40000.0f);
    ctl->InSichtScrollen();
    const int c = netz().RectL();
    // Scrolling puts the selection near the bottom of the view: its y minus the view height plus
    // twice RectL, capped at the scrollbar's maximum.
    const int erwartet = std::min(int(ctl->Zustand().sngSelectY) - ctl->Zustand().lngSichtHoehe + 2 * c,
                                  kptest::leiste(*ctl, "VScroll")->maximum());
    // Above 32767, so a value cut to 16 bits would not match.
    EXPECT_GT(erwartet, 32767);
    EXPECT_EQ(kptest::leiste(*ctl, "VScroll")->value(), erwartet);
}
