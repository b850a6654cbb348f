// Name dialog of nodes and terminals, meter type dialog and plan check dialog.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/dialoge/frmPruefung.h"
#include "SpgFall/dialoge/frmVerteilung.h"
#include "SpgFall/dialoge/frmZaehler.h"
#include "SpgFall/dialoge/tests/DialogTestHilfe.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "platform/core/RuntimeError.h"
#include "tests/FakeErrPtnr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// --- name dialog

TEST(frmVerteilung, NameShownTrimmedAndStoredAsTyped)
{
    // Each row gives the stored name, the text typed over it (nullptr keeps what Init put in the
    // field) and the name expected on the object after Ok.
    struct Fall {
        const char* name;
        bool knoten;
        const char* gespeichert;
        const char* getippt; // nullptr: take it over unedited
        const char* ergebnis;
    };
    // Init trims the stored name, so "  UV Keller " comes back as "UV Keller". Ok stores typed
    // text as it is, so " UV 1 " keeps its blanks and an empty field gives an empty name.
    const Fall faelle[] = {
        {"stored blanks go", true, "  UV Keller ", nullptr, "UV Keller"},
        {"typed blanks stay", true, "UV", " UV 1 ", " UV 1 "},
        {"empty name", false, "K1", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto netz = dialogtest::neuerPlan();
        // The class must match the flag later passed to Init: Verteilung goes with true, Klemme
        // with false. The last test shows that a mismatch throws.
        const int32_t id = netz->AddObject(f.knoten ? klasse::Verteilung : klasse::Klemme);
        NetzObjekt o = netz->FindObject(id);
        o->setName(QString::fromUtf8(f.gespeichert));
        frmVerteilung d;
        // The flag alone chooses the window title and the label text checked below.
        d.Init(netz, o, f.knoten);
        EXPECT_EQ(d.windowTitle(), f.knoten ? "Knoten" : "Klemme");
        EXPECT_EQ(d.findChild<QLabel*>("lblBez")->text(),
                  f.knoten ? "Bezeichnung des Knotens:" : "Bezeichnung der Klemme:");
        if (f.getippt)
            d.findChild<QLineEdit*>("txtBez")->setText(QString::fromUtf8(f.getippt));
        d.findChild<QPushButton*>("cmdOk")->click();
        // Ok sets blnChanged in every row, even when the typed text is empty.
        EXPECT_TRUE(d.blnChanged);
        EXPECT_EQ(o->Name(), QString::fromUtf8(f.ergebnis));
        // Only the first row takes a picture, and only after show().
        if (f.knoten && !f.getippt) {
            d.show();
            dialogtest::bild(d, "Knoten");
        }
    }
}

// Cancel, a released Escape and the close box each hide the dialog without writing the typed
// "anders" and without setting blnChanged.
TEST(frmVerteilung, ThreeWaysOutLeaveTheName)
{
    for (int weg = 0; weg < 3; ++weg) {
        SCOPED_TRACE(weg);
        auto netz = dialogtest::neuerPlan();
        const int32_t id = netz->AddObject(klasse::Klemme);
        NetzObjekt o = netz->FindObject(id);
        o->setName("X1");
        frmVerteilung d;
        d.Init(netz, o, false);
        d.show();
        auto* txt = d.findChild<QLineEdit*>("txtBez");
        txt->setText("anders");
        if (weg == 0)
            d.findChild<QPushButton*>("cmdCancel")->click();
        else if (weg == 1)
            QTest::keyRelease(txt, Qt::Key_Escape);
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.blnChanged);
        EXPECT_EQ(o->Name(), "X1");
    }
}

// Key presses of Return and Escape in the field must not trigger Ok or Cancel.
TEST(frmVerteilung, EnterAndEscapePressDoNothing)
{
    auto netz = dialogtest::neuerPlan();
    // Object 2 of a new plan is accepted as a node here. The next test shows it is rejected as a
    // terminal.
    NetzObjekt o = netz->FindObject(2);
    frmVerteilung d;
    d.Init(netz, o, true);
    d.show();
    auto* txt = d.findChild<QLineEdit*>("txtBez");
    QTest::keyPress(txt, Qt::Key_Return);
    QTest::keyPress(txt, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
}

TEST(frmVerteilung, AnElementOfAnotherClassIsARunTimeError)
{
    auto netz = dialogtest::neuerPlan();
    NetzObjekt knoten = netz->FindObject(2);
    frmVerteilung d;
    EXPECT_THROW(d.Init(netz, knoten, false), kp::RuntimeError);
}

// --- meter type dialog

class ZaehlerTest : public ::testing::Test {
protected:
    // The fake replaces the global error partner so that reports can be counted. TearDown resets
    // it so no fake outlives the test.
    void SetUp() override { oErrPtnr = err; }
    void TearDown() override { oErrPtnr.reset(); }
    std::shared_ptr<kptest::FakeErrPtnr> err = std::make_shared<kptest::FakeErrPtnr>();
};

TEST_F(ZaehlerTest, TypeInAndOut)
{
    struct Fall {
        const char* name;
        int16_t anfang;
        int weg; // 0 "&Ok", 1 "&Abbrechen", 2 close box
        int16_t gezeigt;
        int16_t ergebnis;
    };
    // Worked cases: Ok with 1 gives 1, Cancel gives -1, and the close box gives back the initial
    // type. An initial -1 shows index 0, which Ok turns into 0 while the close box keeps -1.
    const Fall faelle[] = {
        {"sub-meter, Ok", 1, 0, 1, 1},
        {"cancel", 1, 1, 1, -1},
        {"close box keeps the initial type", 1, 2, 1, 1},
        {"-1 opens on the utility meter", -1, 0, 0, 0},
        {"close box after -1", -1, 2, 0, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int16_t typ = f.anfang;
        {
            frmZaehler d;
            ASSERT_TRUE(d.Init(typ));
            EXPECT_EQ(d.windowTitle(), "Zähler-Typ Auswahl");
            auto* cmb = d.findChild<QComboBox*>("cmbTyp");
            EXPECT_EQ(cmb->currentIndex(), f.gezeigt);
            EXPECT_EQ(cmb->itemText(1), "Zwischenzähler");
            d.show();
            if (f.anfang == 1 && f.weg == 0)
                dialogtest::bild(d, "ZaehlerTyp");
            if (f.weg == 0)
                d.findChild<QPushButton*>("cmdOk")->click();
            else if (f.weg == 1)
                d.findChild<QPushButton*>("cmdCancel")->click();
            else
                d.close();
            EXPECT_FALSE(d.isVisible());
        }
        // 99 is none of the expected values, so the check fails if FetchData leaves its argument
        // untouched.
        int16_t aus = 99;
        frmZaehler::FetchData(aus); // the dialog is gone
        EXPECT_EQ(aus, f.ergebnis);
    }
    // None of the five runs may reach the error partner.
    EXPECT_TRUE(err->reports.empty());
}

TEST_F(ZaehlerTest, NoKeyClosesIt)
{
    int16_t typ = 0;
    frmZaehler d;
    d.Init(typ);
    d.show();
    // Neither Escape on the combo box or the dialog nor Return on the dialog may close it.
    QTest::keyClick(d.findChild<QComboBox*>("cmbTyp"), Qt::Key_Escape);
    QTest::keyClick(&d, Qt::Key_Escape);
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(ZaehlerTest, ATypeWithoutEntryIsReported)
{
    // Type 2 has no combo entry. Init returns false and files exactly one report that names its
    // place.
    int16_t typ = 2;
    frmZaehler d;
    EXPECT_FALSE(d.Init(typ));
    ASSERT_EQ(err->reports.size(), 1u);
    EXPECT_EQ(err->reports[0].ort(), "frmZaehler.Init");
}

// --- plan check dialog

class PruefungTest : public ::testing::Test {
protected:
    // Every test starts with all entries unchecked and not passed, whatever a previous test left
    // behind.
    void SetUp() override
    {
        for (auto& p : liste) {
            p.blnGeprueft = false;
            p.blnOk = false;
        }
    }
    modZkCalc::Pruefliste liste;
};

TEST_F(PruefungTest, ParameterModeWritesOnlyTheSelection)
{
    {
        // The dialog works on liste directly, so its effects are read from liste after the dialog
        // is gone.
        frmPruefung d(liste);
        ASSERT_TRUE(d.Init(false));
        EXPECT_EQ(d.windowTitle(), "Prüfungsparameter");
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("cbPruefen_%1").arg(i))->isChecked());
        // Entry 2 stands above entry 1.
        EXPECT_LT(d.findChild<QLabel*>("lblBez_2")->y(), d.findChild<QLabel*>("lblBez_1")->y());
        EXPECT_EQ(d.findChild<QLabel*>("lblBez_1")->text(), "Zulässiger Spannungsfall");
        d.findChild<QCheckBox*>("cbPruefen_1")->setChecked(false);
        d.show();
        dialogtest::bild(d, "Pruefungsparameter");
        d.findChild<QPushButton*>("cmdOk")->click();
    }
    // Ok wrote back only blnGewaehlt: entry 1 is off and the other five are on.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(liste[i].blnGewaehlt, i != 1) << i;

    for (int weg = 0; weg < 2; ++weg) {
        // The selection is reset first because the block above left entry 1 unselected. Without
        // the reset the later check could not tell a cancelled write from a stale one.
        liste.InitPruefpunkte();
        frmPruefung d(liste);
        d.Init(false);
        d.findChild<QCheckBox*>("cbPruefen_1")->setChecked(false);
        d.show();
        if (weg == 0)
            d.findChild<QPushButton*>("cmdCancel")->click();
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(liste[i].blnGewaehlt);
    }
}

TEST_F(PruefungTest, ResultMarksByFlags)
{
    auto& p = liste;
    // The fields are name, blnGewaehlt, blnOk and blnGeprueft. Selected, performed and ok marks
    // passed; selected, performed and not ok marks failed; selected and not performed marks not
    // checked. Unselected gets no mark even with both other flags set.
    p[0] = {p[0].strBezeichnung, true, true, true};   // passed
    p[1] = {p[1].strBezeichnung, true, false, true};  // failed
    p[2] = {p[2].strBezeichnung, true, false, false}; // selected, not performed
    p[3] = {p[3].strBezeichnung, false, true, true};  // not selected
    frmPruefung d(liste);
    ASSERT_TRUE(d.Init(true));
    EXPECT_EQ(d.windowTitle(), "Prüfungsergebnisse");
    // Result mode hides Cancel and the checkboxes, so Ok is the only way out.
    EXPECT_FALSE(d.findChild<QPushButton*>("cmdCancel")->isVisibleTo(&d));
    EXPECT_EQ(d.findChild<QPushButton*>("cmdOk")->text(), "&Ok");
    auto marke = [&](int i) { return d.findChild<QLabel*>(QStringLiteral("lblErgebnis_%1").arg(i)); };
    EXPECT_EQ(marke(0)->text(), frmPruefung::kBestanden);
    EXPECT_EQ(marke(1)->text(), frmPruefung::kDurchgefallen);
    EXPECT_EQ(marke(2)->text(), frmPruefung::kNichtGeprueft);
    EXPECT_EQ(marke(3)->text(), "");
    EXPECT_EQ(marke(1)->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(marke(0)->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(marke(2)->palette().color(QPalette::WindowText), QColor(Qt::black));
    d.show();
    dialogtest::bild(d, "Pruefungsergebnisse");
    EXPECT_FALSE(d.findChild<QCheckBox*>("cbPruefen_0")->isVisible());
    d.findChild<QPushButton*>("cmdOk")->click();
    // Ok in result mode leaves the selection flags as they were set.
    EXPECT_TRUE(p[0].blnGewaehlt && p[1].blnGewaehlt && !p[3].blnGewaehlt);
}

TEST_F(PruefungTest, TheMenuOpensParameterModeModally)
{
    QStringList titel;
    // The driver runs this callback for the modal dialog opened by the call below. It records the
    // title, clears the last checkbox and confirms.
    kp::ModalTreiber treiber([&](QDialog& d) {
        titel << d.windowTitle();
        d.findChild<QCheckBox*>("cbPruefen_5")->setChecked(false);
        d.findChild<QPushButton*>("cmdOk")->click();
    });
    ZeigePruefungsparameter(liste);
    // Exactly one modal dialog opened, in parameter mode, and its Ok wrote the cleared selection
    // back into liste.
    EXPECT_EQ(titel, QStringList{"Prüfungsparameter"});
    EXPECT_FALSE(liste[5].blnGewaehlt);
}

} // namespace
