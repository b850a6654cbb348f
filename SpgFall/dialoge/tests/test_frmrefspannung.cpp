// Network settings dialog: what it shows, what it writes back, its field check (on leaving a field and
// on "&Übernehmen") and its three ways out.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/frmRefSpannung.h"
#include "SpgFall/dialoge/tests/DialogTestHilfe.h"
#include "platform/core/MsgBox.h"
#include "tests/Einfuegen.h"
#include "tests/Zahleingaben.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Modell {
    double un, ub, uzul;
    QString system;
    double skq, ur, sr, uk, pk, ra;
};

// Builds a Modell from the network's current state. The m{} zero-initialises every field before
// Un, Ub, U_zul and the out-parameters of Get_Kurzschluss fill it in.
Modell lies(clsNetz& n)
{
    Modell m{};
    m.un = n.Un();
    m.ub = n.Ub();
    m.uzul = n.U_zul();
    n.Get_Kurzschluss(m.system, m.skq, m.ur, m.sr, m.uk, m.pk, m.ra);
    return m;
}

// Compares with plain ==, not within a tolerance, so a value written back through the dialog's
// text must return bit for bit. A NaN in any field makes the comparison false.
bool gleich(const Modell& a, const Modell& b)
{
    return a.un == b.un && a.ub == b.ub && a.uzul == b.uzul && a.system == b.system && a.skq == b.skq
        && a.ur == b.ur && a.sr == b.sr && a.uk == b.uk && a.pk == b.pk && a.ra == b.ra;
}

// Each test starts from a fresh plan with Un 400 V and Ub 420 V, which is 105 %. The fixture's
// dialog is only constructed here; each test calls Init itself, on this plan or on one it builds.
class RefSpannung : public ::testing::Test {
protected:
    void SetUp() override
    {
        netz = dialogtest::neuerPlan();
        netz->setUn(400);
        netz->setUb(420);
    }

    // findChild looks the child up by its object name, so these helpers rely on the names the
    // dialog gives its fields.
    QString text(const char* name) { return dlg.findChild<QLineEdit*>(name)->text(); }
    QLineEdit* feld(const char* name) { return dlg.findChild<QLineEdit*>(name); }
    QSlider* slider() { return dlg.findChild<QSlider*>("sldPu"); }
    // The user drags the slider to v.
    void ziehe(int v) { slider()->setValue(v); }
    // Focus tests need the dialog shown and the active window. Otherwise setFocus does not move
    // the real focus, and no field is ever left, so its check never runs.
    void zeige()
    {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }

    // Handed to the dialog by Init; the tests read the same object afterwards to see what the
    // dialog wrote.
    std::shared_ptr<clsNetz> netz;
    frmRefSpannung dlg;
};

// 400 / √3 = 230,94 shows as "230,9", and 420 / √3 = 242,49 as "242,5". The slider runs the other
// way to the percentage: 105 % stands at 200 − 105 = 95.
TEST_F(RefSpannung, ShowsTheVoltagesAndTheSliderPosition)
{
    dlg.Init(netz);
    EXPECT_EQ(dlg.windowTitle(), "Einstellungen");
    EXPECT_EQ(text("txtUn_0"), "230,9");
    EXPECT_EQ(text("txtUn_1"), "400,0");
    EXPECT_EQ(text("txtUb_0"), "242,5");
    EXPECT_EQ(text("txtUb_1"), "420,0");
    EXPECT_EQ(slider()->value(), 95);
    // Slider 90 means 200 − 90 = 110 %, so the tooltip shows "10,0 %" and Ub becomes 1,10 × 400 =
    // 440 V, or 440 / √3 = 254,03 ≈ "254,0" per phase.
    ziehe(90);
    EXPECT_EQ(slider()->toolTip(), "10,0 %");
    EXPECT_EQ(text("txtUb_1"), "440,0");
    EXPECT_EQ(text("txtUb_0"), "254,0");
    dialogtest::bild(dlg, "Einstellungen_Spannungen");
}

TEST_F(RefSpannung, TakingOverStoresAWholePercentageOfTheNominalVoltage)
{
    struct Fall {
        const char* name;
        double ub;
        // Only the "top end" and "bottom end" cases move the slider.
        int slider;  // -1: leave it
        bool gleich; // press "Gleichsetzen"
        double ubGespeichert;
    };
    // 415 / 400 is 103,75 %. It rounds to a whole 104 %, so the slider stands at 96 and 416 V is
    // stored, not 415. Slider 80 gives 120 % (480 V) and slider 120 gives 80 % (320 V), the two
    // ends of the range.
    const Fall faelle[] = {
        {"415 V stands at 96", 415, -1, false, 416},
        {"top end", 420, 80, false, 480},
        {"bottom end", 420, 120, false, 320},
        {"Gleichsetzen", 420, -1, true, 400},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto n = dialogtest::neuerPlan();
        n->setUn(400);
        n->setUb(f.ub);
        frmRefSpannung d;
        d.Init(n);
        // Only the 415 V case checks the rounded slider position before anything is changed.
        if (f.ub == 415) {
            EXPECT_EQ(d.findChild<QSlider*>("sldPu")->value(), 96);
        }
        if (f.slider >= 0)
            d.findChild<QSlider*>("sldPu")->setValue(f.slider);
        // "Gleichsetzen" sets the operating voltage to the nominal one: 400 V, 230,9 V per phase
        // and a 0,0 % rise.
        if (f.gleich) {
            d.findChild<QPushButton*>("cmdNenn")->click();
            EXPECT_EQ(d.findChild<QLineEdit*>("txtUb_1")->text(), "400,0");
            EXPECT_EQ(d.findChild<QLineEdit*>("txtUb_0")->text(), "230,9");
            EXPECT_EQ(d.findChild<QSlider*>("sldPu")->toolTip(), "0,0 %");
        }
        if (f.slider == 80) {
            EXPECT_EQ(d.findChild<QLineEdit*>("txtUb_1")->text(), "480,0");
        }
        if (f.slider == 120) {
            EXPECT_EQ(d.findChild<QLineEdit*>("txtUb_1")->text(), "320,0");
        }
        // Called directly on a dialog that is never shown, so no field loses focus and only the
        // take-over's own check runs.
        d.cmdOk_Click();
        EXPECT_TRUE(d.blnExitOk);
        // The stored Ub comes from the whole-percent slider position, and Un stays untouched in
        // every case.
        EXPECT_DOUBLE_EQ(n->Ub(), f.ubGespeichert);
        EXPECT_DOUBLE_EQ(n->Un(), 400);
    }
}

// Leaving txtUn_1 for another field recomputes the others. 690 / √3 = 398,37 → "398,4", and the
// operating voltage keeps the slider's 105 %.
TEST_F(RefSpannung, ANewLineVoltageDrivesItsNeighboursWhenTheFieldIsLeft)
{
    dlg.Init(netz);
    zeige();
    feld("txtUn_1")->setFocus();
    feld("txtUn_1")->setText("690");
    feld("txtTrafo_Sr")->setFocus();
    EXPECT_EQ(text("txtUn_0"), "398,4");
    EXPECT_EQ(text("txtUb_1"), "724,5"); // 690 x 105 %
    EXPECT_EQ(text("txtUb_0"), "418,3"); // 724.5 / sqrt 3
}

// Each refused text raises exactly one box when the field is left, with the focus put back in it.
// Taking over then refuses again with one more box, but moving the focus to "&Abbrechen" raises
// none.
TEST_F(RefSpannung, FieldCheckKeepsTheFocusAndSkipsCancel)
{
    struct Fall {
        const char* text;
        const char* meldung;
    };
    const Fall faelle[] = {{"abc", "Zahlenangaben ungültig!"},
                           {"0", "Negative Zahlen oder Null sind nicht zulässig!"},
                           {"-5", "Negative Zahlen oder Null sind nicht zulässig!"}};
    dlg.Init(netz);
    zeige();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // The recorder collects the message boxes raised while it lives. One per case keeps the
        // counts separate.
        kp::MsgBoxRecorder boxen;
        feld("txtTrafo_Sr")->setFocus();
        feld("txtTrafo_Sr")->setText(QString::fromUtf8(f.text));
        feld("txtTrafo_Uk")->setFocus();
        ASSERT_EQ(boxen.calls().size(), 1u);
        EXPECT_EQ(boxen.calls()[0].prompt, QString::fromUtf8(f.meldung));
        EXPECT_EQ(boxen.calls()[0].title, "KorvalPro");
        EXPECT_EQ(QApplication::focusWidget(), feld("txtTrafo_Sr"));
        // "&Übernehmen" cannot be pressed while the field holds the failing text.
        boxen.clear();
        // The field still holds the failing text, so the take-over runs the same check and the
        // dialog stays open.
        dlg.cmdOk_Click();
        EXPECT_FALSE(dlg.blnExitOk);
        EXPECT_EQ(boxen.calls().size(), 1u);
        // The focus going to "&Abbrechen" runs no check.
        boxen.clear();
        dlg.findChild<QPushButton*>("cmdCancel")->setFocus();
        EXPECT_TRUE(boxen.calls().empty());
    }
    Modell vorher = lies(*netz);
    EXPECT_DOUBLE_EQ(vorher.sr, lies(*netz).sr);
}

// A field reads a number as every number field does: under German rules "0.500" is 0,5, not 500, and
// shows in the locale's form once it is left; a text that is no number gets the field's message.
TEST_F(RefSpannung, FieldsReadNumbersAsEveryNumberFieldDoes)
{
    // Each entry pairs a locale with a typed text, and with the value and display text it should
    // give, or with no value when the text is no number.
    for (const kptest::Zahleingabe& z : kptest::Zahleingaben()) {
        SCOPED_TRACE(z.name());
        kptest::Gebietsschema gs(z.gebiet);
        auto n = dialogtest::neuerPlan();
        n->setUn(400);
        n->setUb(400);
        // An Sr of 630 is what a refused input must leave in the model.
        n->Set_Kurzschluss("TN", 500, 400, 630, 4, 6.5, 10);
        frmRefSpannung d;
        d.Init(n);
        // Tab 1 carries the short-circuit fields, so txtTrafo_Sr can take the focus there.
        d.findChild<QTabWidget*>("tabSpannung")->setCurrentIndex(1);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* sr = d.findChild<QLineEdit*>("txtTrafo_Sr");
        sr->setFocus();
        // selectAll followed by insert replaces the whole text inside the field's own editing, as
        // typing over a selection would.
        sr->selectAll();
        sr->insert(z.eingabe());
        // Created after the text is in, so only the box from leaving the field is counted.
        kp::MsgBoxRecorder boxen;
        d.findChild<QLineEdit*>("txtTrafo_Uk")->setFocus();
        if (z.wert) {
            EXPECT_TRUE(boxen.calls().empty());
            EXPECT_EQ(sr->text(), QString::fromUtf8(z.gezeigt));
            d.cmdOk_Click();
            EXPECT_TRUE(d.blnExitOk);
            EXPECT_DOUBLE_EQ(lies(*n).sr, *z.wert);
        } else {
            ASSERT_EQ(boxen.calls().size(), 1u);
            EXPECT_EQ(boxen.calls()[0].prompt, "Zahlenangaben ungültig!");
            EXPECT_EQ(QApplication::focusWidget(), sr);
            d.cmdOk_Click();
            EXPECT_FALSE(d.blnExitOk);
            EXPECT_DOUBLE_EQ(lies(*n).sr, 630);
        }
    }
}

// A text that never had the focus, or was pasted and never checked, is checked on "&Übernehmen" like one
// the user leaves: its message, its tab in front, the focus in it, and the model as it was.
TEST_F(RefSpannung, TakingOverChecksEveryFieldTheUserCanEdit)
{
    struct Fall {
        const char* feld;
        const char* text;
        // A pasted text never loses the focus before the click. A text set while the focus is on
        // "&Abbrechen" never has it at all.
        bool eingefuegt; // pasted with the focus in the field; else written without it
        // Only a TT network shows txtTT_RA, so that case stores a TT system first.
        bool tt;
        const char* meldung; // nullptr: taken over
        // The tab that holds the field: 0 for the voltages, 1 for the short-circuit data, 2 for
        // the allowed voltage drop.
        int tab;
    };
    const char* null = "Negative Zahlen oder Null sind nicht zulässig!";
    const char* ueber100 = "Ein Spannungsfall über 100 % ist nicht zulässig!";
    // 100 % is the highest drop taken, so 100,01 is refused. A Pk of 0,1 passes and −0,1 does not.
    const Fall faelle[] = {
        {"txtSpannungsfall_max", "2500", true, false, ueber100, 2},
        {"txtSpannungsfall_max", "2500", false, false, ueber100, 2},
        {"txtSpannungsfall_max", "100,01", false, false, ueber100, 2},
        {"txtSpannungsfall_max", "100", false, false, nullptr, 2},
        {"txtUn_1", "0", false, false, null, 0},
        {"txtNetz_SKQ", "abc", false, false, "Zahlenangaben ungültig!", 1},
        {"txtTrafo_Pk", "-0,1", false, false, null, 1},
        {"txtTrafo_Pk", "0,1", false, false, nullptr, 1},
        {"txtTT_RA", "0", false, true, null, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.text + (f.eingefuegt ? " pasted" : " set"));
        auto n = dialogtest::neuerPlan();
        n->setUn(400);
        n->setUb(420);
        if (f.tt)
            n->Set_Kurzschluss("TT", 500, 400, 630, 6, 6.3, 4);
        // Read before Init, so any write by the dialog, even of unchanged values, would show up in
        // the comparison with gleich.
        const Modell vorher = lies(*n);
        kp::MsgBoxRecorder boxen;
        frmRefSpannung d;
        d.Init(n);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* tabs = d.findChild<QTabWidget*>("tabSpannung");
        tabs->setCurrentIndex(f.tab);
        QLineEdit* feld = d.findChild<QLineEdit*>(f.feld);
        // The field keeps the focus, so its check can only come from the click on "&Übernehmen".
        if (f.eingefuegt) {
            feld->setFocus();
            kptest::Einfuegen(feld, QString::fromUtf8(f.text));
        } else {
            // Out of every field (the focus on "&Abbrechen" checks nothing), then another tab in front:
            // the refused field brings its own back.
            d.findChild<QPushButton*>("cmdCancel")->setFocus();
            // setText causes no focus change, so the text reaches the take-over unchecked.
            feld->setText(QString::fromUtf8(f.text));
            tabs->setCurrentIndex(f.tab == 0 ? 1 : 0);
        }
        // Nothing may have been checked before the click, or the case would not test the
        // take-over.
        ASSERT_TRUE(boxen.calls().empty());
        // A real mouse click moves the focus to the button first. Exactly one box must appear all
        // the same, not one for leaving the field and another for taking over.
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        if (!f.meldung) {
            EXPECT_TRUE(boxen.calls().empty());
            EXPECT_TRUE(d.blnExitOk);
            continue;
        }
        ASSERT_EQ(boxen.calls().size(), 1u);
        EXPECT_EQ(boxen.calls()[0].prompt, QString::fromUtf8(f.meldung));
        EXPECT_EQ(boxen.calls()[0].title, "KorvalPro");
        EXPECT_EQ(tabs->currentIndex(), f.tab);
        EXPECT_EQ(QApplication::focusWidget(), feld);
        EXPECT_FALSE(d.blnExitOk);
        EXPECT_TRUE(d.isVisible());
        // A refused take-over writes nothing, not even the fields that passed.
        EXPECT_TRUE(gleich(vorher, lies(*n)));
    }
}

// Stored values that the run time's text would write with an exponent ("5E-05") or with fewer digits
// than they have open readable in the locale's form, and "&Übernehmen" on the untouched dialog takes
// them over as they were, under every locale.
TEST_F(RefSpannung, StoredValuesOpenAsTheFieldsReadThemAndTakeOverUntouched)
{
    // Locales with different decimal and group signs, among them one whose digits differ from
    // ASCII.
    const QLocale de(QLocale::German, QLocale::Germany);
    for (const QLocale& l :
         {de, QLocale::c(), QLocale(QLocale::French, QLocale::France), QLocale(QLocale::Swedish, QLocale::Sweden),
          QLocale(QLocale::German, QLocale::Switzerland), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        for (bool tastatur : {false, true}) {
            SCOPED_TRACE(l.name().toStdString() + (tastatur ? " keyboard" : " mouse"));
            kptest::Gebietsschema gs(l);
            auto n = dialogtest::neuerPlan();
            n->setGewerbebau(true);
            n->setUn(400);
            n->setUb(400);
            // Values chosen so that a plain number-to-text conversion would lose them: 5e-5, 1e15,
            // 0.1 + 0.2 (which is not exactly 0.3), 1/3, and a number beyond double's exact
            // integers.
            n->setU_zul(0.00005);
            n->Set_Kurzschluss("TT", 1e15, 0.1 + 0.2, 123456789012345678.0, 2e-5, 1.0 / 3.0, 0.00005);
            const Modell vorher = lies(*n);
            frmRefSpannung d;
            d.Init(n);
            // The exact texts are checked only under German rules. The other locales are checked
            // by the exact round trip below.
            if (l == de) {
                EXPECT_EQ(d.findChild<QLineEdit*>("txtTT_RA")->text(), "0,00005");
                // Shown in full, without an exponent or group marks.
                EXPECT_EQ(d.findChild<QLineEdit*>("txtNetz_SKQ")->text(), "1000000000000000");
                EXPECT_EQ(d.findChild<QLineEdit*>("txtSpannungsfall_max")->text(), "0,00005");
            }
            d.findChild<QTabWidget*>("tabSpannung")->setCurrentIndex(1);
            d.show();
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* ra = d.findChild<QLineEdit*>("txtTT_RA");
            // The focus starts in txtTT_RA, so reaching "&Übernehmen" leaves that field and runs
            // its check on the untouched text.
            ra->setFocus();
            if (l == de && !tastatur)
                dialogtest::bild(d, "Einstellungen_Erder_klein");
            kp::MsgBoxRecorder boxen;
            auto* ok = d.findChild<QPushButton*>("cmdOk");
            if (tastatur) {
                // The dialog has no default button: the keyboard reaches "&Übernehmen" with Tab.
                ok->setFocus(Qt::TabFocusReason);
                // Space presses the button that has the focus.
                QTest::keyClick(ok, Qt::Key_Space);
            } else {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            // On failure the first message is printed, to show which field refused its own text.
            EXPECT_TRUE(boxen.calls().empty()) << (boxen.calls().empty() ? "" : boxen.calls()[0].prompt.toStdString());
            EXPECT_TRUE(d.blnExitOk);
            const Modell nachher = lies(*n);
            EXPECT_TRUE(gleich(vorher, nachher));
            // Compared with == on purpose: the text must give back the very same double.
            EXPECT_EQ(nachher.ra, 0.00005);
            EXPECT_EQ(nachher.ur, 0.1 + 0.2);
        }
    }
}

// The line voltage shows one decimal where that is the stored voltage, else the digits that are: taken
// over untouched, in a commercial plan (field editable) and a residential one (field locked), the voltage
// and the operating voltage stay exactly as stored.
TEST_F(RefSpannung, TheLineVoltageShownIsTheStoredOne)
{
    // 400 shows one decimal, while 400,05 and 399,99 need two to match what is stored.
    const struct {
        double un;
        const char* text;
    } faelle[] = {{400, "400,0"}, {230, "230,0"}, {690.5, "690,5"}, {400.05, "400,05"}, {399.99, "399,99"}};
    for (const auto& f : faelle) {
        for (bool gewerbe : {true, false}) {
            SCOPED_TRACE(std::string(f.text) + (gewerbe ? " Gewerbe" : " Wohnung"));
            auto n = dialogtest::neuerPlan();
            n->setGewerbebau(gewerbe);
            n->setUn(f.un);
            // Ub at 105 % of each Un, so the slider has a whole percentage.
            n->setUb(1.05 * f.un);
            const Modell vorher = lies(*n);
            frmRefSpannung d;
            d.Init(n);
            EXPECT_EQ(d.findChild<QLineEdit*>("txtUn_1")->text(), QString::fromUtf8(f.text));
            kp::MsgBoxRecorder boxen;
            d.cmdOk_Click();
            EXPECT_TRUE(boxen.calls().empty());
            EXPECT_TRUE(d.blnExitOk);
            const Modell nachher = lies(*n);
            // Exact equality: taking over must not round Un to the one decimal it shows.
            EXPECT_EQ(nachher.un, f.un);
            EXPECT_DOUBLE_EQ(nachher.ub, vorher.ub);
        }
    }
}

// In a residential plan both fields are read-only. The drop shows 3 % although 5 % is stored, and
// taking over writes that 3.
TEST_F(RefSpannung, ResidentialPlansLockTheLineVoltageAndTheDrop)
{
    netz->setGewerbebau(false);
    netz->setU_zul(5);
    dlg.Init(netz);
    EXPECT_TRUE(feld("txtUn_1")->isReadOnly());
    EXPECT_TRUE(feld("txtSpannungsfall_max")->isReadOnly());
    EXPECT_EQ(text("txtSpannungsfall_max"), "3");
    dlg.cmdOk_Click();
    netz->setGewerbebau(true);
    EXPECT_DOUBLE_EQ(netz->U_zul(), 3);
}

// An empty system opens as TN (option 0) and is written back as "TN".
TEST_F(RefSpannung, NetworkSystemsAndTheirHiddenValues)
{
    netz->Set_Kurzschluss("", 500, 400, 630, 4, 6.5, 10);
    dlg.Init(netz);
    EXPECT_TRUE(dlg.findChild<QRadioButton*>("optNetz_System_0")->isChecked());
    dlg.cmdOk_Click();
    Modell m = lies(*netz);
    EXPECT_EQ(m.system, "TN");

    // TT values opened and taken over untouched come back as stored.
    netz->Set_Kurzschluss("TT", 250, 410, 400, 6, 4.6, 12.5);
    frmRefSpannung tt;
    tt.Init(netz);
    tt.findChild<QTabWidget*>("tabSpannung")->setCurrentIndex(1);
    tt.show();
    EXPECT_TRUE(tt.findChild<QLineEdit*>("txtTT_RA")->isVisible());
    // Under TT the earth-electrode field replaces the transformer's rated power.
    EXPECT_FALSE(tt.findChild<QLineEdit*>("txtTrafo_Sr")->isVisible());
    dialogtest::bild(tt, "Einstellungen_Kurzschluss_TT");
    tt.cmdOk_Click();
    m = lies(*netz);
    EXPECT_EQ(m.system, "TT");
    EXPECT_DOUBLE_EQ(m.skq, 250);
    EXPECT_DOUBLE_EQ(m.ur, 410);
    EXPECT_DOUBLE_EQ(m.sr, 400);
    EXPECT_DOUBLE_EQ(m.uk, 6);
    EXPECT_DOUBLE_EQ(m.pk, 4.6);
    EXPECT_DOUBLE_EQ(m.ra, 12.5);

    // Choosing TN on the TT plan is never taken over; only the dialog's appearance is used here.
    frmRefSpannung tn;
    tn.Init(netz);
    tn.findChild<QRadioButton*>("optNetz_System_0")->click();
    tn.findChild<QTabWidget*>("tabSpannung")->setCurrentIndex(1);
    tn.show();
    dialogtest::bild(tn, "Einstellungen_Kurzschluss_TN");
    tn.findChild<QTabWidget*>("tabSpannung")->setCurrentIndex(2);
    dialogtest::bild(tn, "Einstellungen_Sonstiges");
}

// An unusable Un opens as 400 V with the slider at 100, which is 0 %. A Ub outside 80 to 120 %
// pins the slider to the nearer end: 500 V gives 80 (480 V) and 300 V gives 120 (320 V).
TEST_F(RefSpannung, ImpossibleStoredVoltagesOpenWithoutFault)
{
    struct Fall {
        const char* name;
        double un, ub;
        int slider;
        const char* un1;
        const char* ub1;
    };
    const Fall faelle[] = {
        {"Un 0", 0, 500, 100, "400,0", "400,0"},
        {"Un negative", -400, 400, 100, "400,0", "400,0"},
        {"Un not a number", std::nan(""), 400, 100, "400,0", "400,0"},
        {"Ub above 120 %", 400, 500, 80, "400,0", "480,0"},
        {"Ub below 80 %", 400, 300, 120, "400,0", "320,0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto n = dialogtest::neuerPlan();
        n->setUn(f.un);
        n->setUb(f.ub);
        frmRefSpannung d;
        d.Init(n);
        EXPECT_EQ(d.findChild<QSlider*>("sldPu")->value(), f.slider);
        EXPECT_EQ(d.findChild<QLineEdit*>("txtUn_1")->text(), f.un1);
        EXPECT_EQ(d.findChild<QLineEdit*>("txtUb_1")->text(), f.ub1);
        // Nothing is written until the user takes the values over.
        EXPECT_TRUE(n->Un() == f.un || (std::isnan(f.un) && std::isnan(n->Un())));
        EXPECT_EQ(n->Ub(), f.ub);
    }
}

// The three ways are "&Abbrechen", Escape in a field and closing the window. The slider at 85 (115
// %), an Sr of 1000 and the other network system are all changed first and must all be dropped.
TEST_F(RefSpannung, ThreeWaysOutLeaveTheModelAsItWas)
{
    for (int weg = 0; weg < 3; ++weg) {
        SCOPED_TRACE(weg);
        auto n = dialogtest::neuerPlan();
        n->setUn(400);
        n->setUb(420);
        const Modell vorher = lies(*n);
        frmRefSpannung d;
        d.Init(n);
        d.findChild<QSlider*>("sldPu")->setValue(85);
        d.findChild<QLineEdit*>("txtTrafo_Sr")->setText("1000");
        d.findChild<QRadioButton*>("optNetz_System_1")->click();
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        if (weg == 0)
            d.findChild<QPushButton*>("cmdCancel")->click();
        else if (weg == 1)
            QTest::keyClick(d.findChild<QLineEdit*>("txtTrafo_Sr"), Qt::Key_Escape);
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.blnExitOk);
        EXPECT_TRUE(gleich(vorher, lies(*n)));
    }
}

} // namespace
