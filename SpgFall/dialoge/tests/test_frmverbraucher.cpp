// Consumer dialog on the delivered catalogue: type lists for new and edited consumers, defaults against
// stored values, field states and layout, the commit, the limits of its number fields, the three ways out
// and a refused connection.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/frmVerbraucher.h"
#include "SpgFall/dialoge/tests/DialogTestHilfe.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "platform/controls/FpZahlFeld.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/MsgBox.h"
#include "shared/modVmGlobal.h"
#include "tests/Einfuegen.h"
#include "tests/FakeErrPtnr.h"
#include "tests/Zahleingaben.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets the globals the dialog reads: the program directory in strApplPfad, a fake error partner in
// oErrPtnr, and the plan in oNetzGlobal. TearDown clears them and puts the default locale back to
// German, which one test changes.
class VerbraucherDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobal(true);
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        oErrPtnr = err;
        netz = dialogtest::neuerPlan();
        netz->setGewerbebau(false);
        // The dialog edits the editor's plan, drawn by the editor's painter.
        netz->setZeichner(&maler);
        oNetzGlobal = netz;
        speise(0, {false, true, false, false}); // L1 with "N - PE"
    }
    void TearDown() override
    {
        oErrPtnr.reset();
        oNetzGlobal.reset();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // The supply feeds the first node with this assignment.
    void speise(int16_t pen, LeiterFlags l) { netz->FindObject(1)->Set_Verschaltung(pen, l, 1); }
    // Object 2 is the node whose outlet 1 the dialog connects to.
    NetzObjekt knoten() { return netz->FindObject(2); }

    QComboBox* typen(frmVerbraucher& d) { return d.findChild<QComboBox*>("cmbVerbraucher"); }
    int eintrag(frmVerbraucher& d, const QString& name) { return typen(d)->findText(name); }
    // The user picks the type by name.
    void waehle(frmVerbraucher& d, const QString& name)
    {
        const int i = eintrag(d, name);
        ASSERT_GE(i, 0) << name.toStdString();
        typen(d)->setCurrentIndex(i);
        emit typen(d)->activated(i);
    }
    template <class W>
    W* kind(frmVerbraucher& d, const char* name)
    {
        return d.findChild<W*>(name);
    }
    // The dialog shown and active, the text typed into the value field with unit `name` by keys; its line.
    QLineEdit* tippeIn(frmVerbraucher& d, const char* name, const char* text)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        if (!QTest::qWaitForWindowActive(&d))
            return nullptr;
        QLineEdit* feld = kind<kp::UnitInput>(d, name)->lineEdit();
        feld->setFocus();
        feld->clear();
        QTest::keyClicks(feld, QString::fromUtf8(text));
        return feld;
    }
    // A consumer of type id connected to outlet 1 of node 2, with its own stored values.
    std::shared_ptr<clsVerbraucher> verbraucher(int32_t typ, int32_t symbol, int16_t pen, LeiterFlags l)
    {
        const int32_t id = netz->AddObject(klasse::Verbraucher);
        EXPECT_TRUE(netz->Connect(2, id, 1));
        auto v = std::dynamic_pointer_cast<clsVerbraucher>(netz->FindObject(id).shared());
        v->setName("Flurlicht");
        v->Set_VerbraucherID(typ);
        v->Set_SymbolID(symbol);
        v->Set_Verschaltung(pen, l, 1);
        v->Set_PNenn(123);
        v->Set_Cos(0.5);
        v->Set_Anzahl(3);
        return v;
    }

    // Stands in for the error partner through oErrPtnr in SetUp.
    std::shared_ptr<kptest::FakeErrPtnr> err = std::make_shared<kptest::FakeErrPtnr>();
    Planzeichner maler;
    std::shared_ptr<clsNetz> netz;
};

// A residential single-phase supply with N - PE fits several types, so none is preselected. Motors
// and compensation are left out, and the name is empty with a count of 1.
TEST_F(VerbraucherDialog, ANewConsumerWithSeveralFittingTypesStartsWithNone)
{
    frmVerbraucher d;
    // The flag is set while a dialog exists; the three-ways test shows it cleared once the dialog
    // is destroyed.
    EXPECT_TRUE(blnVerbraucherDialogGeladen);
    EXPECT_TRUE(d.Init(netz, knoten(), 1));
    EXPECT_GT(typen(d)->count(), 1);
    EXPECT_EQ(typen(d)->currentIndex(), -1);
    EXPECT_LT(eintrag(d, "Motor"), 0) << "motors only in commercial buildings";
    EXPECT_LT(eintrag(d, "Kompensationsanlage"), 0);
    EXPECT_GE(eintrag(d, "Leuchte"), 0);
    EXPECT_EQ(kind<QLineEdit>(d, "txtBez")->text(), "");
    EXPECT_EQ(kind<kp::FpLongInteger>(d, "fpAnzahl")->text(), "1");
    d.show();
    EXPECT_FALSE(kind<QWidget>(d, "fraPQ")->isVisible());
    EXPECT_FALSE(kind<QWidget>(d, "fraSchalter")->isVisible());
    // OK without a type does nothing.
    const int32_t vorher = netz->colObjects.Count();
    kind<QPushButton>(d, "cmdOk")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(netz->colObjects.Count(), vorher);
}

// The lamp's defaults (name "Leuchte", 100 W) fill the fields. OK adds a consumer, connects it to
// outlet 1 of node 2 and writes type 12, symbol 3 and the edited name, count and cos.
TEST_F(VerbraucherDialog, ALampIsAddedConnectedAndWritten)
{
    frmVerbraucher d;
    d.Init(netz, knoten(), 1);
    waehle(d, "Leuchte");
    EXPECT_EQ(kind<QLineEdit>(d, "txtBez")->text(), "Leuchte");
    EXPECT_DOUBLE_EQ(kind<kp::UnitInput>(d, "ucvP")->Value(), 100);
    d.show();
    EXPECT_TRUE(kind<QWidget>(d, "fraPQ")->isVisible());
    EXPECT_FALSE(kind<QWidget>(d, "fraSchalter")->isVisible()) << "no switch in residential plans";
    // One column: no starting values.
    EXPECT_EQ(kind<QLabel>(d, "lblP")->x(), kp::tw(2820));
    EXPECT_EQ(kind<kp::UnitInput>(d, "ucvP")->x(), kp::tw(4500));
    dialogtest::bild(d, "Verbraucher_Leuchte");
    kind<QLineEdit>(d, "txtBez")->setText("Flur");
    kind<kp::FpLongInteger>(d, "fpAnzahl")->setText("4");
    kind<kp::FpDoubleSingle>(d, "fpCos")->setText("0,85");
    kind<QPushButton>(d, "cmdOk")->click();
    ASSERT_TRUE(d.blnChanged);
    EXPECT_FALSE(d.isVisible());
    // VerbraucherID gives the id of the consumer the dialog added.
    auto v = std::dynamic_pointer_cast<clsVerbraucher>(netz->FindObject(d.VerbraucherID()).shared());
    ASSERT_TRUE(v);
    int32_t angeschlossen = 0;
    std::dynamic_pointer_cast<clsVerteilung>(knoten().shared())->Get_ConnectionAbgang(1, angeschlossen);
    EXPECT_EQ(angeschlossen, v->ID());
    EXPECT_EQ(v->Name(), "Flur");
    EXPECT_EQ(v->Get_VerbraucherID(), 12);
    EXPECT_EQ(v->Get_SymbolID(), 3);
    EXPECT_EQ(v->Get_Anzahl(), 4);
    EXPECT_DOUBLE_EQ(v->Get_PNenn(), 100);
    EXPECT_DOUBLE_EQ(v->Get_Cos(), 0.85);
    // The title stays the type's name "Leuchte", whatever name the user gives.
    EXPECT_EQ(v->Get_Titel(), "Leuchte");
    EXPECT_TRUE(v->Get_Last());
    EXPECT_FALSE(v->Get_Uess());
    EXPECT_TRUE(v->Get_Sternpunkt());
    EXPECT_TRUE(v->Get_An());
    int16_t pen = -1;
    LeiterFlags l{};
    v->Get_Verschaltung(pen, l, 1);
    EXPECT_EQ(pen, 0);
    // Written with the supply's assignment at the outlet: PEN 0 and only the first phase flag set.
    EXPECT_TRUE(l[1] && !l[2] && !l[3]);
}

// Clicking two more phase boxes changes how many conductors the consumer has. The list is refilled
// with types for that count: the cooker appears and the single-phase lamp goes.
TEST_F(VerbraucherDialog, TickingPhasesRefillsTheListForThatManyConductors)
{
    frmVerbraucher d;
    d.Init(netz, knoten(), 1);
    waehle(d, "Leuchte");
    EXPECT_LT(eintrag(d, "Elektroherd"), 0);
    d.findChild<QCheckBox*>("chkL_1")->click();
    d.findChild<QCheckBox*>("chkL_2")->click();
    EXPECT_GE(eintrag(d, "Elektroherd"), 0);
    EXPECT_LT(eintrag(d, "Leuchte"), 0);
    // The lamp no longer fits and several types do: nothing is chosen, the fields go.
    EXPECT_EQ(typen(d)->currentIndex(), -1);
    d.show();
    EXPECT_FALSE(kind<QWidget>(d, "fraPQ")->isVisible());
}

// With only one type in the list it is chosen straight away, with its name and no message.
TEST_F(VerbraucherDialog, ExactlyOneFittingTypeIsChosenAtOnce)
{
    speise(1, {false, true, true, false}); // 400 V between L1 and L2, no neutral
    frmVerbraucher d;
    kp::MsgBoxRecorder boxen;
    d.Init(netz, knoten(), 1);
    ASSERT_EQ(typen(d)->count(), 1);
    EXPECT_EQ(typen(d)->currentIndex(), 0);
    EXPECT_EQ(kind<QLineEdit>(d, "txtBez")->text(), "Gerät allgemein");
    EXPECT_TRUE(boxen.calls().empty());
}

// Opening an existing lamp shows its stored values. Picking the refrigerator loads that type's
// defaults (150 W, socket ticked). Picking the consumer's own type again brings back the stored
// 123 W, but the name becomes the type's name.
TEST_F(VerbraucherDialog, EditingKeepsTheConsumersValuesUntilAnotherTypeIsChosen)
{
    auto v = verbraucher(12, 3, 0, {false, true, false, false});
    frmVerbraucher d;
    d.Init(netz, knoten(), 1);
    EXPECT_EQ(typen(d)->currentText(), "Leuchte");
    EXPECT_EQ(kind<QLineEdit>(d, "txtBez")->text(), "Flurlicht");
    EXPECT_DOUBLE_EQ(kind<kp::UnitInput>(d, "ucvP")->Value(), 123);
    EXPECT_EQ(kind<kp::FpLongInteger>(d, "fpAnzahl")->text(), "3");
    waehle(d, "Kühlschrank");
    EXPECT_DOUBLE_EQ(kind<kp::UnitInput>(d, "ucvP")->Value(), 150);
    EXPECT_TRUE(kind<QCheckBox>(d, "chkSteckdose")->isChecked());
    waehle(d, "Leuchte");
    EXPECT_DOUBLE_EQ(kind<kp::UnitInput>(d, "ucvP")->Value(), 123);
    EXPECT_EQ(kind<QLineEdit>(d, "txtBez")->text(), "Leuchte");
}

// Type 20 needs more conductors than the single phase it is wired to. Init says so in one box and
// leaves no type chosen.
TEST_F(VerbraucherDialog, AnEditedConsumerWhoseTypeNoLongerFitsIsSaid)
{
    verbraucher(20, 9, 0, {false, true, false, false}); // a cooker wired single-phase
    frmVerbraucher d;
    kp::MsgBoxRecorder boxen;
    d.Init(netz, knoten(), 1);
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt, "Verbraucher passt nicht zu der Verschaltung!");
    EXPECT_EQ(typen(d)->currentIndex(), -1);
    d.show();
    EXPECT_FALSE(kind<QWidget>(d, "fraPQ")->isVisible());
}

// The surge arrester (type and symbol 47) on three phases with N - PE has no power fields. Its
// frame sits where the power frame would be, and the stored 123 W is neither shown nor written.
TEST_F(VerbraucherDialog, AHiddenPowerIsNotWrittenAndTheSurgeArresterTakesThePowerPlace)
{
    speise(0, {false, true, true, true});
    netz->setGewerbebau(true);
    auto v = verbraucher(47, 47, 0, {false, true, true, true});
    v->Set_Anforderung("B");
    v->Set_Schutzpegel(4);
    frmVerbraucher d;
    d.Init(netz, knoten(), 1);
    EXPECT_EQ(typen(d)->currentText(), "Überspannungsschutzgerät");
    d.show();
    EXPECT_FALSE(kind<QWidget>(d, "fraPQ")->isVisible());
    EXPECT_TRUE(kind<QWidget>(d, "fraSonst")->isVisible());
    EXPECT_EQ(kind<QWidget>(d, "fraSonst")->pos(), kind<QWidget>(d, "fraPQ")->pos());
    // The stored class and level come back with the consumer's own type; another type brings its defaults.
    EXPECT_EQ(kind<QComboBox>(d, "cmbAnforderung")->currentText(), "B");
    waehle(d, "Elektroherd");
    EXPECT_TRUE(kind<QWidget>(d, "fraPQ")->isVisible());
    EXPECT_FALSE(kind<QWidget>(d, "fraSonst")->isVisible());
    waehle(d, "Überspannungsschutzgerät");
    dialogtest::bild(d, "Verbraucher_Ueberspannungsschutz");
    // Back on the consumer's own type after the cooker, the stored class "B" returns rather than a
    // default.
    EXPECT_EQ(kind<QComboBox>(d, "cmbAnforderung")->currentText(), "B");
    kind<QPushButton>(d, "cmdOk")->click();
    EXPECT_DOUBLE_EQ(v->Get_PNenn(), 123);
    EXPECT_TRUE(v->Get_Uess());
    EXPECT_FALSE(v->Get_Last());
    EXPECT_EQ(v->Get_Anforderung(), "B");
    EXPECT_DOUBLE_EQ(v->Get_Schutzpegel(), 4);
}

// Commercial plan with three phases and PE: the motor shows starting values in a second column,
// its switch frame, and a starting-current ratio of 7 by default.
TEST_F(VerbraucherDialog, AMotorShowsTwoColumnsAndTheSwitchInCommercialPlans)
{
    speise(1, {false, true, true, true});
    netz->setGewerbebau(true);
    frmVerbraucher d;
    d.Init(netz, knoten(), 1);
    waehle(d, "Motor");
    d.show();
    EXPECT_TRUE(kind<QWidget>(d, "fpAnlaufstrom")->isVisible());
    EXPECT_EQ(kind<kp::UnitInput>(d, "ucvP")->x(), kp::tw(2010));
    EXPECT_EQ(kind<QLabel>(d, "lblP")->x(), kp::tw(330));
    EXPECT_TRUE(kind<QWidget>(d, "fraSchalter")->isVisible());
    EXPECT_EQ(kind<kp::FpDoubleSingle>(d, "fpAnlaufstrom")->text(), "7");
    // The start is the user's to tick: left unticked, the motor is calculated at its rated current.
    EXPECT_FALSE(kind<QCheckBox>(d, "chkAnlauf")->isChecked());
    EXPECT_TRUE(kind<QCheckBox>(d, "chkAnlauf")->isVisible());
    EXPECT_TRUE(kind<QCheckBox>(d, "chkAnlauf")->isEnabled());
    dialogtest::bild(d, "Verbraucher_Motor");
    kind<QPushButton>(d, "cmdOk")->click();
    ASSERT_TRUE(d.blnChanged);
    auto v = std::dynamic_pointer_cast<clsVerbraucher>(netz->FindObject(d.VerbraucherID()).shared());
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->Get_Anlauf());
    // 4515 W at cos phi 0.82 and 400 V: 7.95 A, drawn as an impedance at the supply's 420 V: 8.35 A per
    // phase, not the 58 A of a start at 7 times that.
    ASSERT_TRUE(netz->Berechnung());
    // Get_I returns the current of phase 1 as real and imaginary parts, and hypot gives its
    // magnitude.
    double re = 0, im = 0;
    v->Get_I(1, re, im);
    EXPECT_NEAR(std::hypot(re, im), 4515.0 / (0.82 * std::sqrt(3.0) * 400.0) * 420.0 / 400.0, 0.01);
}

// The inverter's default power is −4600 W, so its field opens at −1 000 000 W. Back on the lamp,
// the lower limit returns to 0.
TEST_F(VerbraucherDialog, ANegativeDefaultPowerOpensThePowerFieldBelowZero)
{
    frmVerbraucher d;
    d.Init(netz, knoten(), 1);
    waehle(d, "PV-Wechselrichter einphasig");
    EXPECT_DOUBLE_EQ(kind<kp::UnitInput>(d, "ucvP")->MinValue(), -1000000);
    EXPECT_DOUBLE_EQ(kind<kp::UnitInput>(d, "ucvP")->Value(), -4600);
    waehle(d, "Leuchte");
    EXPECT_DOUBLE_EQ(kind<kp::UnitInput>(d, "ucvP")->MinValue(), 0);
}

// The default locale decides the decimal sign the field shows and reads. Each run builds its own
// plan so the two do not share consumers.
TEST_F(VerbraucherDialog, DecimalCommaAndPointGiveTheSameValues)
{
    for (bool komma : {true, false}) {
        SCOPED_TRACE(komma);
        QLocale::setDefault(komma ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates));
        auto n = dialogtest::neuerPlan();
        n->FindObject(1)->Set_Verschaltung(0, {false, true, false, false}, 1);
        frmVerbraucher d;
        d.Init(n, n->FindObject(2), 1);
        waehle(d, "Kühlschrank");
        EXPECT_EQ(kind<kp::FpDoubleSingle>(d, "fpCos")->text(), komma ? "0,8" : "0.8");
        kind<kp::FpDoubleSingle>(d, "fpCos")->setText(komma ? "0,85" : "0.85");
        kind<QPushButton>(d, "cmdOk")->click();
        auto v = std::dynamic_pointer_cast<clsVerbraucher>(n->FindObject(d.VerbraucherID()).shared());
        EXPECT_DOUBLE_EQ(v->Get_Cos(), 0.85);
    }
}

// A pasted number reads as every number field reads it: under German rules "0.950" is cos φ 0,95, not
// 950. A text that is no number leaves the consumer's value as it was.
TEST_F(VerbraucherDialog, PastedNumbersReadAsEveryNumberFieldReadsThem)
{
    for (const kptest::Zahleingabe& z : kptest::Zahleingaben()) {
        SCOPED_TRACE(z.name());
        kptest::Gebietsschema gs(z.gebiet);
        auto v = verbraucher(12, 3, 0, {false, true, false, false});
        v->Set_Cos(0.3);
        v->Set_AnlaufStrom(4);
        // The power factor takes the values up to 1, the starting-current ratio the larger ones.
        const bool cos = !z.wert || *z.wert <= 1;
        {
            frmVerbraucher d;
            d.Init(netz, knoten(), 1);
            auto* feld = kind<kp::FpDoubleSingle>(d, cos ? "fpCos" : "fpAnlaufstrom");
            feld->selectAll();
            feld->insert(z.eingabe());
            kp::MsgBoxRecorder boxen;
            kind<QPushButton>(d, "cmdOk")->click();
        }
        // A refused text leaves 0,3, which value_or supplies; the field that was not used keeps
        // its stored value.
        EXPECT_DOUBLE_EQ(v->Get_Cos(), cos ? z.wert.value_or(0.3) : 0.3);
        EXPECT_DOUBLE_EQ(v->Get_AnlaufStrom(), cos ? 4.0 : *z.wert);
        netz->DelObject(v->ID());
    }
}

// Each number field at each of its limits: the value just inside is written, the one just outside is
// refused with the field's message and the focus in the field, and the plan gets no consumer.
TEST_F(VerbraucherDialog, APastedValueBeyondAFieldsLimitsIsRefusedOnOk)
{
    struct Fall {
        const char* typ;
        const char* feld;
        const char* text;
        const char* meldung; // nullptr: written
        double wert;
    };
    const char* anzahl = "Die Anzahl muss zwischen 1 und 100 liegen!";
    const char* cos = "Der Leistungsfaktor muss zwischen 0 und 1 liegen!";
    const char* p = "Die Leistung muss zwischen 0 und 1.000.000 W liegen!";
    const char* pv = "Die Leistung muss zwischen -1.000.000 und 1.000.000 W liegen!";
    const char* q = "Die Blindleistung muss zwischen -1.000.000 und 1.000.000 var liegen!";
    const char* anlauf = "Das Anlaufstromverhältnis muss zwischen 1 und 9.000.000.000 liegen!";
    const char* anlaufcos = "Der Leistungsfaktor Anlauf muss zwischen 0 und 1 liegen!";
    const char* pegel = "Der Schutzpegel muss zwischen 0 und 9.000.000.000 kV liegen!";
    const Fall faelle[] = {
        {"Leuchte", "fpAnzahl", "0", anzahl, 0},
        {"Leuchte", "fpAnzahl", "1", nullptr, 1},
        {"Leuchte", "fpAnzahl", "100", nullptr, 100},
        {"Leuchte", "fpAnzahl", "101", anzahl, 0},
        {"Leuchte", "fpCos", "-0,01", cos, 0},
        {"Leuchte", "fpCos", "0", nullptr, 0},
        {"Leuchte", "fpCos", "1", nullptr, 1},
        {"Leuchte", "fpCos", "1,01", cos, 0},
        {"Leuchte", "fpCos", "950", cos, 0},
        {"Leuchte", "ucvP", "-1", p, 0},
        {"Leuchte", "ucvP", "0", nullptr, 0},
        {"Leuchte", "ucvP", "1000000", nullptr, 1e6},
        {"Leuchte", "ucvP", "1000001", p, 0},
        {"PV-Wechselrichter einphasig", "ucvP", "-1000001", pv, 0},
        {"PV-Wechselrichter einphasig", "ucvP", "-1000000", nullptr, -1e6},
        {"Kompensationsanlage", "ucvQ", "-1000001", q, 0},
        {"Kompensationsanlage", "ucvQ", "-1000000", nullptr, -1e6},
        {"Kompensationsanlage", "ucvQ", "1000000", nullptr, 1e6},
        {"Kompensationsanlage", "ucvQ", "1000001", q, 0},
        {"Motor", "fpAnlaufstrom", "0,99", anlauf, 0},
        {"Motor", "fpAnlaufstrom", "1", nullptr, 1},
        {"Motor", "fpAnlaufstrom", "9000000000", nullptr, 9e9},
        {"Motor", "fpAnlaufstrom", "9000000001", anlauf, 0},
        {"Motor", "fpAnlaufcos", "-0,01", anlaufcos, 0},
        {"Motor", "fpAnlaufcos", "0", nullptr, 0},
        {"Motor", "fpAnlaufcos", "1", nullptr, 1},
        {"Motor", "fpAnlaufcos", "1,01", anlaufcos, 0},
        {"Überspannungsschutzgerät", "fpSchutzP", "-0,01", pegel, 0},
        {"Überspannungsschutzgerät", "fpSchutzP", "0", nullptr, 0},
        {"Überspannungsschutzgerät", "fpSchutzP", "9000000000", nullptr, 9e9},
        {"Überspannungsschutzgerät", "fpSchutzP", "9000000001", pegel, 0},
    };
    for (const Fall& f : faelle) {
        const QString typ = QString::fromUtf8(f.typ);
        SCOPED_TRACE(typ.toStdString() + " " + f.feld + " " + f.text);
        // Motors and compensation: three conductors with PE; the surge arrester: three with N - PE.
        const bool gewerbe = typ == "Motor" || typ == "Kompensationsanlage" || typ == "Überspannungsschutzgerät";
        netz->setGewerbebau(gewerbe);
        if (gewerbe)
            speise(typ == "Überspannungsschutzgerät" ? 0 : 1, {false, true, true, true});
        else
            speise(0, {false, true, false, false});
        frmVerbraucher d;
        d.Init(netz, knoten(), 1);
        waehle(d, typ);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* feld = kind<QWidget>(d, f.feld);
        // A UnitInput takes its focus through its line edit. The other number fields are line
        // edits themselves.
        auto* text = qobject_cast<QLineEdit*>(feld->focusProxy() ? feld->focusProxy() : feld);
        ASSERT_TRUE(feld->isVisible() && text);
        text->setFocus();
        kptest::Einfuegen(text, QString::fromUtf8(f.text));
        // Counted after the paste and before OK, so a refused case must add nothing.
        const int32_t vorher = netz->colObjects.Count();
        kp::MsgBoxRecorder boxen;
        // Clicked as the user does: the focus leaves the field first.
        QTest::mouseClick(kind<QPushButton>(d, "cmdOk"), Qt::LeftButton);
        if (f.meldung) {
            ASSERT_EQ(boxen.calls().size(), 1u);
            EXPECT_EQ(boxen.calls()[0].prompt, QString::fromUtf8(f.meldung));
            EXPECT_EQ(QApplication::focusWidget(), text);
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(d.blnChanged);
            EXPECT_EQ(netz->colObjects.Count(), vorher);
            continue;
        }
        EXPECT_TRUE(boxen.calls().empty());
        ASSERT_TRUE(d.blnChanged);
        auto v = std::dynamic_pointer_cast<clsVerbraucher>(netz->FindObject(d.VerbraucherID()).shared());
        ASSERT_TRUE(v);
        const std::string name = f.feld;
        // Reads the stored value through the getter that belongs to the field. Any other name
        // falls through to the protection level.
        const double gespeichert = name == "fpAnzahl"        ? v->Get_Anzahl()
                                   : name == "fpCos"         ? v->Get_Cos()
                                   : name == "ucvP"          ? v->Get_PNenn()
                                   : name == "ucvQ"          ? v->Get_QNenn()
                                   : name == "fpAnlaufstrom" ? v->Get_AnlaufStrom()
                                   : name == "fpAnlaufcos"   ? v->Get_AnlaufCos()
                                                             : v->Get_Schutzpegel();
        // Relative tolerance of 1e-7 of the expected value, so the 0 cases must match exactly.
        EXPECT_NEAR(gespeichert, f.wert, std::abs(f.wert) * 1e-7);
        // Deleted so the next case finds outlet 1 free.
        netz->DelObject(v->ID());
    }
}

// A consumer whose values the run time's text would write with an exponent ("5E-05") opens with texts
// its fields read, and OK on the untouched dialog, clicked or pressed from the keyboard, keeps them.
TEST_F(VerbraucherDialog, StoredValuesOpenAsTheFieldsReadThemAndOkKeepsThem)
{
    // Power and cos of 5e-5 would come out as "5E-05" from a plain conversion; the fields must
    // show "0,00005" and give back the exact double.
    for (bool tastatur : {false, true}) {
        SCOPED_TRACE(tastatur ? "keyboard" : "mouse");
        auto v = verbraucher(12, 3, 0, {false, true, false, false});
        v->Set_PNenn(0.00005);
        v->Set_Cos(0.00005);
        {
            frmVerbraucher d;
            d.Init(netz, knoten(), 1);
            EXPECT_EQ(kind<kp::UnitInput>(d, "ucvP")->Text(), "0,00005");
            EXPECT_EQ(kind<kp::FpDoubleSingle>(d, "fpCos")->text(), "0,00005");
            d.show();
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            kind<kp::FpDoubleSingle>(d, "fpCos")->setFocus();
            if (!tastatur)
                dialogtest::bild(d, "Verbraucher_kleine_Werte");
            kp::MsgBoxRecorder boxen;
            auto* ok = kind<QPushButton>(d, "cmdOk");
            if (tastatur) {
                // The keyboard path tabs through the power field to OK, so both fields are left
                // and checked on their untouched texts.
                kind<kp::UnitInput>(d, "ucvP")->setFocus(Qt::TabFocusReason);
                ok->setFocus(Qt::TabFocusReason);
                QTest::keyClick(ok, Qt::Key_Space);
            } else {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            EXPECT_TRUE(boxen.calls().empty()) << (boxen.calls().empty() ? "" : boxen.calls()[0].prompt.toStdString());
            EXPECT_TRUE(d.blnChanged);
            EXPECT_FALSE(d.isVisible());
        }
        EXPECT_EQ(v->Get_PNenn(), 0.00005);
        EXPECT_EQ(v->Get_Cos(), 0.00005);
        netz->DelObject(v->ID());
    }
}

// A lamp of 1000 W edited: a power typed with the field's unit after it or without is written; any other
// text (another unit or prefix, letters, two decimal signs, a blank group mark, emptied) is refused with
// the field's message whether "Übernehmen" is clicked with the mouse (the focus leaves the field first)
// or after Enter in the field: the lamp keeps its 1000 W, the dialog stays open with the focus and the
// text in the field.
TEST_F(VerbraucherDialog, APowerThatIsNoPowerInWattIsRefusedOnOk)
{
    // Under the German default, "2.000" is 2000 with a group mark and "0,95" or "0.950" is 0,95. A
    // blank as group mark, two commas, another unit and an empty field are refused.
    const struct {
        const char* text;
        double wert; // below 0: refused
    } faelle[] = {{"3 kW", -1},     {"3kW", -1},     {"1,2,3", -1},  {"2 000", -1},   {"abc", -1},    {"", -1},
                  {"2000 W", 2000}, {"2000W", 2000}, {"2000", 2000}, {"2.000", 2000}, {"0,95", 0.95}, {"0.950", 0.95}};
    for (const auto& f : faelle) {
        for (bool mitEnter : {false, true}) {
            SCOPED_TRACE(std::string(f.text) + (mitEnter ? ", Enter" : ", Maus"));
            auto v = verbraucher(12, 3, 0, {false, true, false, false});
            v->Set_PNenn(1000);
            frmVerbraucher d;
            d.Init(netz, knoten(), 1);
            ASSERT_EQ(typen(d)->currentText(), "Leuchte");
            QLineEdit* feld = tippeIn(d, "ucvP", f.text);
            ASSERT_TRUE(feld);
            kp::MsgBoxRecorder boxen;
            auto* ok = kind<QPushButton>(d, "cmdOk");
            // Enter in the field comes first, then OK is clicked, so the refusal must hold on both
            // paths.
            if (mitEnter) {
                QTest::keyClick(feld, Qt::Key_Return);
                ok->click();
            } else {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            if (f.wert < 0) {
                ASSERT_EQ(boxen.calls().size(), 1u);
                EXPECT_EQ(boxen.calls()[0].prompt,
                          QStringLiteral("Die Leistung muss zwischen 0 und 1.000.000 W liegen!"));
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), feld);
                EXPECT_EQ(feld->text(), QString::fromUtf8(f.text));
                EXPECT_FALSE(d.blnChanged);
                EXPECT_DOUBLE_EQ(v->Get_PNenn(), 1000);
            } else {
                EXPECT_TRUE(boxen.calls().empty());
                EXPECT_TRUE(d.blnChanged);
                EXPECT_DOUBLE_EQ(v->Get_PNenn(), f.wert);
            }
            // Hidden before the consumer is deleted; the dialog itself ends with the iteration.
            d.hide();
            netz->DelObject(v->ID());
        }
    }
}

// The reactive power likewise: its own unit "var" may follow the number, "kvar" is no reactive power.
TEST_F(VerbraucherDialog, AReactivePowerTakesItsOwnUnitOnly)
{
    // Compensation needs a commercial plan and three phases with PE.
    netz->setGewerbebau(true);
    speise(1, {false, true, true, true});
    for (const auto& [text, wert] :
         {std::pair{"-500 var", -500.0}, {"-500var", -500.0}, {"3 kvar", 0.0}, {"3 VAr", 0.0}}) {
        SCOPED_TRACE(text);
        frmVerbraucher d;
        d.Init(netz, knoten(), 1);
        waehle(d, "Kompensationsanlage");
        QLineEdit* feld = tippeIn(d, "ucvQ", text);
        ASSERT_TRUE(feld);
        const int32_t vorher = netz->colObjects.Count();
        kp::MsgBoxRecorder boxen;
        QTest::mouseClick(kind<QPushButton>(d, "cmdOk"), Qt::LeftButton);
        // A value of 0 marks the refused texts: "kvar" has a prefix and "VAr" is written
        // differently from the field's unit.
        if (wert == 0) {
            ASSERT_EQ(boxen.calls().size(), 1u);
            EXPECT_EQ(boxen.calls()[0].prompt,
                      QStringLiteral("Die Blindleistung muss zwischen -1.000.000 und 1.000.000 var liegen!"));
            EXPECT_EQ(QApplication::focusWidget(), feld);
            EXPECT_EQ(netz->colObjects.Count(), vorher);
            continue;
        }
        ASSERT_TRUE(d.blnChanged);
        auto v = std::dynamic_pointer_cast<clsVerbraucher>(netz->FindObject(d.VerbraucherID()).shared());
        ASSERT_TRUE(v);
        EXPECT_DOUBLE_EQ(v->Get_QNenn(), wert);
        netz->DelObject(v->ID());
    }
}

// The three ways out are Cancel, Escape released in the name field, and closing the window. Each
// must drop the refrigerator picked in the dialog and keep the stored 123 W and type 12.
TEST_F(VerbraucherDialog, ThreeWaysOutLeaveTheConsumerAndCloseTheCatalogue)
{
    for (int weg = 0; weg < 3; ++weg) {
        SCOPED_TRACE(weg);
        auto v = verbraucher(12, 3, 0, {false, true, false, false});
        {
            frmVerbraucher d;
            d.Init(netz, knoten(), 1);
            waehle(d, "Kühlschrank");
            d.show();
            if (weg == 0)
                kind<QPushButton>(d, "cmdCancel")->click();
            else if (weg == 1)
                QTest::keyRelease(kind<QLineEdit>(d, "txtBez"), Qt::Key_Escape);
            else
                d.close();
            EXPECT_FALSE(d.isVisible());
            EXPECT_FALSE(d.blnChanged);
            EXPECT_TRUE(blnVerbraucherDialogGeladen);
        }
        // Once the dialog is destroyed the loaded flag is cleared.
        EXPECT_FALSE(blnVerbraucherDialogGeladen);
        EXPECT_DOUBLE_EQ(v->Get_PNenn(), 123);
        EXPECT_EQ(v->Get_VerbraucherID(), 12);
        netz->DelObject(v->ID());
    }
}

// A second consumer takes outlet 1 after Init, so the node refuses the dialog's consumer. The
// object count is taken after that second one is added.
TEST_F(VerbraucherDialog, ARefusedConnectionLeavesThePlanAsItWas)
{
    frmVerbraucher d;
    d.Init(netz, knoten(), 1);
    waehle(d, "Leuchte");
    // Meanwhile the outlet was taken: the node refuses the new consumer.
    const int32_t anderer = netz->AddObject(klasse::Verbraucher);
    ASSERT_TRUE(netz->Connect(2, anderer, 1));
    const int32_t vorher = netz->colObjects.Count();
    kp::MsgBoxRecorder boxen;
    d.show();
    kind<QPushButton>(d, "cmdOk")->click();
    // A second OK must not add anything either, and the dialog stays open.
    kind<QPushButton>(d, "cmdOk")->click();
    EXPECT_EQ(netz->colObjects.Count(), vorher);
    EXPECT_FALSE(d.blnChanged);
    EXPECT_TRUE(d.isVisible());
}

} // namespace
