// The branch dialog's element dialogs (double click) and its drop and double-click events.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/ctlAnschluss.h"
#include "SpgFall/dialoge/frmZweig.h"
#include "SpgFall/dialoge/tests/DialogTestHilfe.h"
#include "SpgFall/dialoge/tests_zweig/FakeKomponenten.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"
#include "tests/FakeErrPtnr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A branch on outlet 1 of node 2 with devices of the classes given (0 empty); the ids of the plan's devices.
std::vector<int32_t> zweigAnlegen(clsNetz& netz, const std::vector<int16_t>& klassen)
{
    // The new branch is wired to node 2 at outlet 1, the place each test later opens with
    // Init(netz, FindObject(2), 1). A failed connect is only recorded as a test failure, so the
    // helper still goes on building the row.
    const int32_t zweig = netz.AddObject(klasse::Zweig);
    EXPECT_TRUE(netz.Connect(2, zweig, 1));
    std::vector<int32_t> ids;
    for (int16_t k : klassen)
        ids.push_back(k == 0 ? -1 : netz.AddObject(k));
    // The list becomes the branch's device order, which the dialog reads as its row when Init is
    // called.
    netz.FindObject(zweig)->Set_ZweigObjects(ids);
    return ids;
}

// Each test gets fresh fakes. The error partner and the protection service are reached through the
// globals oErrPtnr and oSchutz, while the cable fake is handed to each dialog by setLintaro.
class Bearbeiten : public ::testing::Test {
protected:
    void SetUp() override
    {
        oErrPtnr = err;
        oSchutz = schutz;
    }
    void TearDown() override
    {
        // Both globals are cleared so no later test reports into, or gets answers from, this
        // fixture's fakes.
        oErrPtnr.reset();
        oSchutz.reset();
    }
    std::shared_ptr<kptest::FakeErrPtnr> err = std::make_shared<kptest::FakeErrPtnr>();
    std::shared_ptr<zweigtest::FakeLintaro> lintaro = std::make_shared<zweigtest::FakeLintaro>();
    std::shared_ptr<zweigtest::FakeSchutz> schutz = std::make_shared<zweigtest::FakeSchutz>();
    // Records message boxes instead of showing them; TypedCountChangesTheRow checks that none was
    // raised.
    kp::MsgBoxRecorder box;
    // A prepared plan; every dialog here is opened on its node 2.
    std::shared_ptr<clsNetz> netz = dialogtest::neuerPlan();
};

TEST_F(Bearbeiten, CableDialogGetsThePhaseCountAndWritesBack)
{
    struct Fall {
        const char* name;
        bool l1, l2, l3;
        int16_t betriebsart;
        bool antwort;
    };
    // Phase pattern to operating mode as the cases expect: one phase gives 2, three give 3 and
    // none gives 0. The cancelled case uses only L2 and so still expects 2.
    const Fall faelle[] = {
        {"one phase is passed as two", true, false, false, 2, true},
        {"three phases", true, true, true, 3, true},
        {"no phase", false, false, false, 0, true},
        {"cancelled leaves the cable", false, true, false, 2, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The fake is shared by all cases, so its recorded calls are cleared and its answer is set
        // anew on each pass.
        lintaro->aufrufe.clear();
        lintaro->antwort = f.antwort;
        // What the fake dialog hands back on OK. The checks below find its type, cross-section 16,
        // length 35, R 0.04, X0 0.012, laying type C and allowed current 91 on the cable
        // afterwards.
        lintaro->ergebnis = {QStringLiteral("NYY-J"), 16, 35, 0.04, 0.003, 0.16, 0.012, QStringLiteral("C"), 30, 2, 1,
                             91, 1};
        frmZweig d;
        d.setLintaro(lintaro);
        d.Init(netz, netz->FindObject(2), 1);
        // Sets the connected phases that the operating mode passed to the cable dialog is derived
        // from.
        d.findChild<ctlAnschluss*>("ctlAnschluss")->InitVerschaltung(0, f.l1, f.l2, f.l3);
        // A new branch holds only the cable, at position 1 of the row.
        auto kabel = objektAls<clsLeitung>(d.Zeile().Element(1));
        kabel->Set_Leitungtyp(QStringLiteral("NYM-J"), 2.5, 20, 1);
        kabel->Set_Parameter(0.3, 0.01, 1.2, 0.04);
        kabel->Set_Parameter2(QStringLiteral("B2"), 25, 1, 1, 18.5);
        // Refreshes udtKabel from the cable, so the dialog call below carries the values just set.
        d.Zeile().LeitungAnzeigen();
        // Picture 0 is position 1, the cable.
        d.pb_DblClick(0);
        ASSERT_EQ(lintaro->aufrufe.size(), 1u);
        const zweigtest::KabelAufruf& a = lintaro->aufrufe[0];
        // The operating mode follows the phase count from the table, loaded cores are passed as 0,
        // and the call is a full edit rather than a calculation only.
        EXPECT_EQ(a.intBetriebsart, f.betriebsart);
        EXPECT_EQ(a.intAdernBelastet, 0);
        EXPECT_FALSE(a.blnCalcOnly);
        // Each passed value comes from the set calls above: type and cross-section from
        // Set_Leitungtyp, R and X0 from Set_Parameter, and laying type, ambient temperature ID and
        // allowed current from Set_Parameter2.
        EXPECT_EQ(a.strBauartID, "NYM-J");
        EXPECT_DOUBLE_EQ(a.dblQuerschnitt, 2.5);
        EXPECT_DOUBLE_EQ(a.dblL, 20);
        EXPECT_DOUBLE_EQ(a.dblR, 0.3);
        EXPECT_DOUBLE_EQ(a.dblX0, 0.04);
        EXPECT_EQ(a.strVerlegeArtID, "B2");
        EXPECT_EQ(a.lngTempUmgID, 25);
        EXPECT_DOUBLE_EQ(a.dblStrom_zul, 18.5);
        EXPECT_EQ(a.lngAnzahl, 1);
        QString bauart;
        double q = 0, laenge = 0, r = 0, x = 0, r0 = 0, x0 = 0, iz = 0;
        int32_t anzahl = 0, temp = 0, kreise = 0, anordnung = 0;
        QString va;
        kabel->Get_Leitungtyp(bauart, q, laenge, anzahl);
        kabel->Get_Parameter(r, x, r0, x0);
        kabel->Get_Parameter2(va, temp, kreise, anordnung, iz);
        // With OK the fake's result replaces the cable's values; with cancel the values set above
        // stay.
        EXPECT_EQ(bauart, f.antwort ? "NYY-J" : "NYM-J");
        EXPECT_DOUBLE_EQ(q, f.antwort ? 16 : 2.5);
        EXPECT_DOUBLE_EQ(laenge, f.antwort ? 35 : 20);
        EXPECT_DOUBLE_EQ(r, f.antwort ? 0.04 : 0.3);
        EXPECT_DOUBLE_EQ(x0, f.antwort ? 0.012 : 0.04);
        EXPECT_EQ(va, f.antwort ? "C" : "B2");
        EXPECT_DOUBLE_EQ(iz, f.antwort ? 91 : 18.5);
        // The cached udtKabel follows the cable, whichever answer was given.
        EXPECT_EQ(d.Zeile().udtKabel.strBauartID, bauart);
        EXPECT_TRUE(err->reports.empty());
    }
}

TEST_F(Bearbeiten, EmptyPositionEditsTheCableAtTheEndOrNothing)
{
    {
        frmZweig d;
        d.setLintaro(lintaro);
        d.Init(netz, netz->FindObject(2), 1);
        ASSERT_TRUE(d.Zeile().Ablegen(QStringLiteral("pbE"), 5, 0)); // placeholder: empty, cable
        // After the placeholder the row is an empty position followed by the cable.
        // Double-clicking the empty picture 0 therefore opens the cable dialog for the cable at
        // the end.
        d.pb_DblClick(0);
        EXPECT_EQ(lintaro->aufrufe.size(), 1u);
    }
    // A second plan whose branch is a meter followed by an empty position, with no cable at the
    // end.
    auto netz2 = dialogtest::neuerPlan();
    zweigAnlegen(*netz2, {klasse::Zaehler, 0});
    frmZweig d;
    d.setLintaro(lintaro);
    d.Init(netz2, netz2->FindObject(2), 1);
    // Handles any modal dialog that would open, so a dialog for the empty position would show up
    // in anzahl().
    kp::ModalTreiber treiber([](QDialog&) {});
    d.pb_DblClick(1);
    // This is still the single call from the first block: the recorded calls were not cleared, and
    // an empty position without a cable at the end opens nothing.
    EXPECT_EQ(lintaro->aufrufe.size(), 1u);
    EXPECT_EQ(treiber.anzahl(), 0);
    EXPECT_TRUE(err->reports.empty());
}

TEST_F(Bearbeiten, ProtectiveDeviceDialog)
{
    for (bool antwort : {true, false}) {
        SCOPED_TRACE(antwort);
        auto plan = dialogtest::neuerPlan();
        const auto ids = zweigAnlegen(*plan, {klasse::Sicherung, klasse::Leitung});
        // The stored fuse has ID 17, rated current 16, characteristic gL and design NH00. The
        // checks below expect these values passed into the dialog.
        objektAls<clsSicherung>(plan->FindObject(ids[0]))->Set_Parameter(17, 16, QStringLiteral("gL"),
                                                                           QStringLiteral("NH00"));
        schutz->sicherungen.clear();
        schutz->antwort = antwort;
        // Result on OK: design D02, characteristic gG, ID 42 and rated current 35.
        schutz->ergebnis = {{}, QStringLiteral("D02"), QStringLiteral("gG"), 42, 35};
        frmZweig d;
        d.setLintaro(lintaro);
        d.Init(plan, plan->FindObject(2), 1);
        d.pb_DblClick(0);
        ASSERT_EQ(schutz->sicherungen.size(), 1u);
        const auto& a = schutz->sicherungen[0];
        // The dialog passes the kind letter F along with the fuse's stored values.
        EXPECT_EQ(a.kennung, "F");
        EXPECT_EQ(a.bauform, "NH00");
        EXPECT_EQ(a.charakteristik, "gL");
        EXPECT_EQ(a.id, 17);
        EXPECT_DOUBLE_EQ(a.nennstrom, 16);
        // Element 1 of the row is the dialog's copy; it takes the result only when the fake
        // answers yes.
        auto kopie = objektAls<clsSicherung>(d.Zeile().Element(1));
        EXPECT_EQ(kopie->Bauform(), antwort ? "D02" : "NH00");
        EXPECT_EQ(kopie->Charakteristik(), antwort ? "gG" : "gL");
        EXPECT_EQ(kopie->SicherungID(), antwort ? 42 : 17);
        EXPECT_DOUBLE_EQ(kopie->Nennstrom(), antwort ? 35 : 16);
        // The plan's own device is not touched before the commit.
        EXPECT_EQ(objektAls<clsSicherung>(plan->FindObject(ids[0]))->Bauform(), "NH00");
    }
}

TEST_F(Bearbeiten, MotorProtectionDialog)
{
    zweigAnlegen(*netz, {klasse::Motorschutzschalter, klasse::Leitung});
    // The fake's motor result, expected in the row's motor protection device after the double
    // click.
    schutz->motorErgebnis = {QStringLiteral("10A"), 6.3f, 10.0f, 8.0f};
    frmZweig d;
    d.setLintaro(lintaro);
    d.Init(netz, netz->FindObject(2), 1);
    d.pb_DblClick(0);
    ASSERT_EQ(schutz->motoren.size(), 1u);
    QString klasse;
    float mn = 0, mx = 0, wert = 0;
    objektAls<clsMotorschutz>(d.Zeile().Element(1))->Get_Parameter(klasse, mn, mx, wert);
    EXPECT_EQ(klasse, "10A");
    EXPECT_FLOAT_EQ(mn, 6.3f);
    EXPECT_FLOAT_EQ(mx, 10.0f);
    EXPECT_FLOAT_EQ(wert, 8.0f);
}

TEST_F(Bearbeiten, MeterTerminalAndSwitch)
{
    zweigAnlegen(*netz, {klasse::Zaehler, klasse::Klemme, klasse::Schalter, klasse::Leitung});
    frmZweig d;
    d.setLintaro(lintaro);
    d.Init(netz, netz->FindObject(2), 1);
    bool abbrechen = false;
    // Drives each modal dialog. The meter dialog gets type index 1 and is closed with OK or
    // cancel, depending on abbrechen at the moment the dialog shows. The terminal's distribution
    // dialog gets the name X9.
    kp::ModalTreiber treiber([&](QDialog& dlg) {
        if (dlg.objectName() == "frmZaehler") {
            dlg.findChild<QComboBox*>("cmbTyp")->setCurrentIndex(1);
            dlg.findChild<QPushButton*>(abbrechen ? "cmdCancel" : "cmdOk")->click();
        } else if (dlg.objectName() == "frmVerteilung") {
            dlg.findChild<QLineEdit*>("txtBez")->setText("X9");
            dlg.findChild<QPushButton*>("cmdOk")->click();
        }
    });
    // The pointer is taken once, before any dialog, so the checks below see the same device being
    // edited in place.
    auto zaehler = objektAls<clsZaehler>(d.Zeile().Element(1));
    abbrechen = true;
    d.pb_DblClick(0);
    // Starts at -5 so a Get_Parameter that writes nothing cannot pass as 0.
    int16_t typ = -5;
    zaehler->Get_Parameter(typ);
    // Cancel leaves the meter's type at 0 even though index 1 was selected.
    EXPECT_EQ(typ, 0);
    abbrechen = false;
    d.pb_DblClick(0);
    zaehler->Get_Parameter(typ);
    EXPECT_EQ(typ, 1);
    // Both meter dialogs were opened, the cancelled one included.
    EXPECT_EQ(treiber.anzahl(), 2);

    d.pb_DblClick(1);
    // The name typed into the terminal's dialog lands on the row's device at position 2.
    EXPECT_EQ(d.Zeile().Element(2)->Name(), "X9");
    EXPECT_EQ(treiber.anzahl(), 3);

    d.pb_DblClick(2); // the switch has no dialog
    EXPECT_EQ(treiber.anzahl(), 3);
    EXPECT_TRUE(err->reports.empty());
}

TEST_F(Bearbeiten, AFailureIsReportedAsPbDblClick)
{
    zweigAnlegen(*netz, {klasse::Sicherung, klasse::Leitung});
    // Without the protection service the fuse dialog cannot run. The failure reaches the error
    // partner once, with the dialog's method as its place.
    oSchutz.reset();
    frmZweig d;
    d.setLintaro(lintaro);
    d.Init(netz, netz->FindObject(2), 1);
    d.pb_DblClick(0);
    ASSERT_EQ(err->reports.size(), 1u);
    EXPECT_EQ(err->reports[0].ort(), "frmZweig.pb_DblClick");
}

// The drop handler and the double-click event reach the same rules the engine tests drive.
TEST_F(Bearbeiten, DropAndDoubleClickEvents)
{
    frmZweig d;
    d.setLintaro(lintaro);
    d.Init(netz, netz->FindObject(2), 1);
    d.show();
    // Builds drag data in the form source:index and hands it to the named widget. The pbE source
    // stands for a palette cell and pb for a row picture.
    const auto ablegen = [&](const char* ziel, const char* daten) {
        QMimeData mime;
        mime.setData(QStringLiteral("application/x-korvalpro-zweigelement"), QByteArray(daten));
        QWidget* w = d.findChild<QWidget*>(QLatin1String(ziel));
        EXPECT_NE(w, nullptr) << ziel;
        // Qt delivers drop events only during a real drag; the drop handler is called as the event would.
        d.Ablage(w, &mime);
    };
    ablegen("pb_0", "pbE:0"); // meter onto the cable
    ASSERT_EQ(d.Zeile().Anzahl(), 2);
    EXPECT_EQ(d.Zeile().Klasse(1), klasse::Zaehler);
    // The count field, the second picture and the right end pbR follow the row. With two positions
    // pbR sits at x 246; the next test finds 328 with three, so each position adds 82 pixels.
    EXPECT_EQ(d.findChild<QLineEdit*>("fpAnzahl")->text(), "2");
    EXPECT_FALSE(d.findChild<QWidget*>("pb_1")->isHidden());
    EXPECT_EQ(d.findChild<QWidget*>("pbR")->x(), 246);
    // The meter's palette cell is hidden while a meter is in the row.
    EXPECT_TRUE(d.findChild<QWidget*>("pbE_0")->isHidden());
    dialogtest::bild(d, "Netzzweig_zaehler");
    ablegen("lblTitel_3", "pb:0"); // the meter onto a title of the palette
    ASSERT_EQ(d.Zeile().Anzahl(), 1);
    EXPECT_EQ(d.Zeile().Klasse(1), klasse::Leitung);
    EXPECT_EQ(d.findChild<QLineEdit*>("fpAnzahl")->text(), "1");
    // With the meter gone, its palette cell is offered again.
    EXPECT_FALSE(d.findChild<QWidget*>("pbE_0")->isHidden());

    // A real double-click event on the cable's picture takes the same path as pb_DblClick(0), so
    // the cable dialog is called once.
    QTest::mouseDClick(d.findChild<QWidget*>("pb_0"), Qt::LeftButton);
    EXPECT_EQ(lintaro->aufrufe.size(), 1u);
}

TEST_F(Bearbeiten, TypedCountChangesTheRow)
{
    frmZweig d;
    d.setLintaro(lintaro);
    d.Init(netz, netz->FindObject(2), 1);
    auto* feld = d.findChild<QLineEdit*>("fpAnzahl");
    // setText emits the text change the dialog reacts to, so the row follows at once without a key
    // press.
    feld->setText("3");
    // Grown by more than one, the cable stays where it was.
    EXPECT_EQ(d.Zeile().Anzahl(), 3);
    EXPECT_EQ(d.Zeile().Klasse(1), klasse::Leitung);
    EXPECT_EQ(d.findChild<QWidget*>("pbR")->x(), 328);
    // Not a count yet: nothing happens.
    feld->setText("");
    EXPECT_EQ(d.Zeile().Anzahl(), 3);
    // From 3 back to 1 the two empty positions are dropped, so no device is lost and no message
    // box appears.
    feld->setText("1");
    EXPECT_EQ(d.Zeile().Anzahl(), 1);
    EXPECT_TRUE(box.calls().empty());
}

} // namespace
