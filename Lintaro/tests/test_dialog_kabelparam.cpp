// Tests of the cable parameter dialog on the delivered catalogue, driven without exec(): preselection,
// cross-section targets, the permissible current and impedances of the run (figures by hand from
// IEC 60228 and IEC 60364-5-52), the list rules, the length's limits, cancelling, and the faults the
// dialog guards against.
// A picture of the dialog goes to KP_PNG_DIR when it is set.
#include "LintaroTestSupport.h"

#include "Lintaro/frmKabelparamauswahl.h"
#include "platform/controls/Formular.h"
#include "platform/controls/Grid.h"
#include "platform/controls/ListSelect.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/MsgBox.h"
#include "tests/BildAblage.h"
#include "tests/Einfuegen.h"
#include "tests/Zahleingaben.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace lintarotest;

namespace {

// The caller's arguments of FormularKabelparamauswahl.
struct Argumente {
    QString bauart;
    double q = 0;
    double l = 100;
    double r = -7, x = -7, r0 = -7, x0 = -7;
    QString va = QStringLiteral("C");
    int32_t temp = 30;
    int32_t kreise = 1;
    int32_t anordnung = -1;
    double strom = -7;
    int32_t anzahl = 1;
    int16_t betriebsart = 3;

    bool rufe(ILintaro& l, bool calcOnly = false)
    {
        return l.FormularKabelparamauswahl(bauart, q, this->l, r, x, r0, x0, va, temp, kreise, anordnung, strom, anzahl,
                                           betriebsart, -1, calcOnly);
    }
    bool operator==(const Argumente& o) const
    {
        return bauart == o.bauart && q == o.q && l == o.l && r == o.r && x == o.x && r0 == o.r0 && x0 == o.x0
               && va == o.va && temp == o.temp && kreise == o.kreise && anordnung == o.anordnung && strom == o.strom
               && anzahl == o.anzahl;
    }
};

// A dialog opened on the catalogue with the arguments, without showing it.
struct Offen {
    explicit Offen(const Argumente& a, ILintaro& l) : dlg(l)
    {
        dlg.Init(a.bauart, a.q, a.l, a.va, a.temp, a.kreise, a.anordnung, a.anzahl, a.betriebsart, -1);
    }
    frmKabelparamauswahl dlg;

    QString zeile(int col = 0) const { return grid(dlg, "grdBauart")->TextMatrix(grid(dlg, "grdBauart")->Row(), col); }
    double querschnitt() const { return grid(dlg, "grdQ")->RowData(grid(dlg, "grdQ")->Row()).toDouble(); }
    QString ergebnis() const
    {
        return kptest::Kind<QWidget>(dlg, "fraErgStrom")->isVisibleTo(&dlg) ? label(dlg, "lblErgStrom")->text()
                                                                            : QString();
    }
    QString meldung() const
    {
        return label(dlg, "lblMeldung")->isVisibleTo(&dlg) ? label(dlg, "lblMeldung")->text() : QString();
    }

    // Takes the selection over and reads back what the member would hand its caller.
    struct Uebernommen {
        double l = 0, q = 0, r = 0, x = 0, r0 = 0, x0 = 0, strom = 0;
        QString va;
        int32_t temp = 0, kreise = 0, anordnung = 0, anzahl = 0;
    };
    Uebernommen uebernehmen()
    {
        Uebernommen u;
        EXPECT_TRUE(dlg.DatenUebernahme());
        dlg.GetParameter(u.l, u.q, u.r, u.x, u.r0, u.x0, u.va, u.temp, u.kreise, u.anordnung, u.strom, u.anzahl);
        return u;
    }
};

int eintrag(const QComboBox* c, const QString& text)
{
    return c->findText(text);
}

void speichere(QWidget& w, const QString& name)
{
    if (kptest::BildOrdner().isEmpty())
        return;
    w.show();
    QApplication::processEvents();
    kptest::BildAblegen(w, name);
}

Argumente nym5(double q, int32_t anzahl = 1, int32_t kreise = 1)
{
    Argumente a;
    a.bauart = QStringLiteral("NYM-J 5x");
    a.q = q;
    a.anzahl = anzahl;
    a.kreise = kreise;
    return a;
}

} // namespace

TEST(DialogKabelparam, WithoutATypeTheMultiCoreFilterAndTheFirstTypeAreChosen)
{
    Komponente k;
    Argumente a;
    a.va.clear();
    Offen o(a, *k.l);
    const QComboBox* art = liste(o.dlg, "cmbLeitungsart");
    EXPECT_EQ(art->itemText(0), QStringLiteral("[alle]"));
    EXPECT_EQ(art->itemData(art->currentIndex()).toInt(), 3);
    EXPECT_EQ(liste(o.dlg, "cmbLeitermaterial")->currentIndex(), 1) << "the first type is copper";
    EXPECT_EQ(liste(o.dlg, "cmbIsoMaterial")->currentIndex(), 0);
    EXPECT_EQ(grid(o.dlg, "grdBauart")->Row(), 1);
    EXPECT_EQ(o.dlg.BauartID(), QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(o.zeile(), QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(o.dlg.windowTitle(), QStringLiteral("Auswahl des Kabels/der Leitung"));
    EXPECT_EQ(o.dlg.size(), QSize(970, 710));
    // Headings and hidden columns of both grids.
    EXPECT_EQ(grid(o.dlg, "grdBauart")->TextMatrix(0, 5), QStringLiteral("Material"));
    EXPECT_TRUE(grid(o.dlg, "grdBauart")->ColHidden(6) && grid(o.dlg, "grdBauart")->ColHidden(8));
    EXPECT_EQ(grid(o.dlg, "grdQ")->TextMatrix(0, 0), QStringLiteral("Querschnitt\r\n[mm²]"));
    EXPECT_EQ(grid(o.dlg, "grdQ")->RowHeight(0), 750);
    // No method: the missing-method message stands and no current.
    EXPECT_EQ(liste(o.dlg, "cboRefVA")->currentText(), QStringLiteral("[keine]"));
    EXPECT_EQ(o.meldung(), QStringLiteral("Bitte wählen Sie eine Referenz-Verlegeart aus."));
}

// A type with more cross-sections than rows in view: beside the vertical scroll bar the last column
// (X0') is still whole.
TEST(DialogKabelparam, ALongCrossSectionListKeepsItsLastColumnInView)
{
    Komponente k;
    Argumente a;
    a.bauart = QStringLiteral("NYY-J 5x");
    a.q = 16;
    Offen o(a, *k.l);
    o.dlg.setAttribute(Qt::WA_DontShowOnScreen);
    o.dlg.show();
    QApplication::processEvents();
    QTableWidget* t = grid(o.dlg, "grdQ")->table();
    ASSERT_GT(grid(o.dlg, "grdQ")->Rows(), 10);
    ASSERT_TRUE(t->verticalScrollBar()->isVisible());
    EXPECT_LE(t->columnViewportPosition(4) + t->columnWidth(4), t->viewport()->width());
    EXPECT_FALSE(t->horizontalScrollBar()->isVisible());
    speichere(o.dlg, QStringLiteral("frmKabelparamauswahl_lang.png"));
}

TEST(DialogKabelparam, WithATypeItsRowAndItsMaterialAreChosen)
{
    struct Fall {
        const char* bauart;
        int material;
        const char* materialText;
    };
    for (const Fall& f : {Fall{"NYY-J 4x", 1, "Kupfer"}, Fall{"NAYY-J 4x", 2, "Aluminium"}}) {
        SCOPED_TRACE(f.bauart);
        Komponente k;
        Argumente a;
        a.bauart = QString::fromUtf8(f.bauart);
        a.q = 50;
        Offen o(a, *k.l);
        EXPECT_EQ(liste(o.dlg, "cmbLeitermaterial")->currentIndex(), f.material);
        EXPECT_EQ(liste(o.dlg, "cmbLeitungsart")->currentIndex(), 0) << "[alle] with a type";
        EXPECT_EQ(grid(o.dlg, "grdBauart")->RowData(grid(o.dlg, "grdBauart")->Row()).toString(), a.bauart);
        for (int r = 1; r < grid(o.dlg, "grdBauart")->Rows(); ++r)
            EXPECT_EQ(grid(o.dlg, "grdBauart")->TextMatrix(r, 5), QString::fromUtf8(f.materialText));
        EXPECT_DOUBLE_EQ(o.querschnitt(), 50);
    }
}

TEST(DialogKabelparam, TemperatureAndFirstEntriesForMinusOne)
{
    Komponente k;
    Argumente a = nym5(2.5);
    a.temp = -1;
    a.kreise = -1;
    a.anordnung = -1;
    Offen o(a, *k.l);
    EXPECT_EQ(liste(o.dlg, "cboTempUmg")->currentText(), QStringLiteral(" 30 °C"));
    EXPECT_EQ(liste(o.dlg, "cboAnordnung")->currentIndex(), 0);
    EXPECT_EQ(liste(o.dlg, "cboAnzKreise")->currentText(), QStringLiteral("1"));
}

TEST(DialogKabelparam, AMissingCrossSectionTakesTheNextLargerOneBeyondAllTheSmallest)
{
    struct Fall {
        double wunsch, erwartet;
    };
    Komponente k;
    for (const Fall& f : {Fall{10, 10}, Fall{3, 4}, Fall{0.5, 1.5}, Fall{500, 1.5}}) {
        SCOPED_TRACE(f.wunsch);
        Offen o(nym5(f.wunsch), *k.l);
        EXPECT_DOUBLE_EQ(o.querschnitt(), f.erwartet);
    }
}

// NYM-J 5 x 10 mm², class 1 copper: 1.83 ohm/km (IEC 60228 Table 1); typical 0.09 ohm/km reactance.
TEST(DialogKabelparam, TheRunOfOneHundredMetresHasTheOhmsOfTheWholeLength)
{
    Komponente k;
    {
        Offen o(nym5(10), *k.l);
        EXPECT_EQ(label(o.dlg, "lblR")->text(), QStringLiteral("0,183 Ohm "));
        EXPECT_EQ(label(o.dlg, "lblX")->text(), QStringLiteral("0,009 Ohm "));
        EXPECT_EQ(label(o.dlg, "lblR0")->text(), label(o.dlg, "lblR")->text());
        EXPECT_EQ(grid(o.dlg, "grdQ")->TextMatrix(grid(o.dlg, "grdQ")->Row(), 4), QStringLiteral("0,09"))
            << "X0' shows X'";
    }
    kp::ModalTreiber t([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdUebernahme"))->click(); });
    Argumente a = nym5(10);
    ASSERT_TRUE(a.rufe(*k.l));
    EXPECT_EQ(a.bauart, QStringLiteral("NYM-J 5x"));
    EXPECT_NEAR(a.r, 0.183, 1e-12);
    EXPECT_NEAR(a.x, 0.009, 1e-12);
    EXPECT_EQ(a.r0, a.r);
    EXPECT_EQ(a.x0, a.x);
    EXPECT_EQ(a.l, 100);
    EXPECT_EQ(a.q, 10);
    EXPECT_EQ(a.anzahl, 1);
}

// NYM-J 5 x 2.5 mm², PVC, three loaded conductors, method C: 24 A (IEC 60364-5-52 Table B.52.4); two
// circuits bunched: factor 0.80 (Table B.52.17 item 1); 30 °C: factor 1.
TEST(DialogKabelparam, PermissibleCurrentOfOneAndOfTwoParallelCables)
{
    Komponente k;
    {
        Offen o(nym5(2.5), *k.l);
        EXPECT_EQ(o.ergebnis(), QStringLiteral("24,0 A"));
        EXPECT_EQ(o.meldung(), QString());
        EXPECT_EQ(label(o.dlg, "lblBetriebsart")->text(), QStringLiteral("Drehstrom"));
        speichere(o.dlg, QStringLiteral("frmKabelparamauswahl_1.png"));
    }
    {
        Offen o(nym5(2.5, 2, 2), *k.l);
        EXPECT_EQ(liste(o.dlg, "cboAnordnung")->currentIndex(), 0);
        EXPECT_EQ(o.ergebnis(), QStringLiteral("19,2 A   x   2   =   38,4 A"));
        speichere(o.dlg, QStringLiteral("frmKabelparamauswahl_2.png"));
    }
    kp::ModalTreiber t([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdUebernahme"))->click(); });
    Argumente eins = nym5(2.5);
    ASSERT_TRUE(eins.rufe(*k.l));
    EXPECT_NEAR(eins.strom, 24.0, 1e-9);
    Argumente zwei = nym5(2.5, 2, 2);
    ASSERT_TRUE(zwei.rufe(*k.l));
    EXPECT_NEAR(zwei.strom, 38.4, 1e-9);
    EXPECT_EQ(zwei.anzahl, 2);
    EXPECT_EQ(zwei.kreise, 2);
    EXPECT_EQ(zwei.anordnung, 0);
    EXPECT_EQ(zwei.va, QStringLiteral("C"));
    EXPECT_EQ(zwei.temp, 30);
    // 7.41 ohm/km (IEC 60228 Table 1), 100 m, two cables.
    EXPECT_NEAR(zwei.r, 0.741 / 2, 1e-12);
    EXPECT_NEAR(eins.r, 0.741, 1e-12);
    EXPECT_NEAR(zwei.x0, eins.x / 2, 1e-12);
}

TEST(DialogKabelparam, NoMethodEmptiesTheArrangementsAndClearsTheCurrent)
{
    Komponente k;
    Offen o(nym5(2.5), *k.l);
    ASSERT_EQ(o.ergebnis(), QStringLiteral("24,0 A"));
    wahl(o.dlg, "lsRefVA")->setListIndex(eintrag(liste(o.dlg, "cboRefVA"), QStringLiteral("[keine]")));
    EXPECT_EQ(liste(o.dlg, "cboAnordnung")->count(), 0);
    EXPECT_EQ(o.meldung(), QStringLiteral("Bitte wählen Sie eine Referenz-Verlegeart aus."));
    EXPECT_EQ(o.ergebnis(), QString());
    // The current of before must not be handed back.
    EXPECT_EQ(o.dlg.Iz(), 0);
    speichere(o.dlg, QStringLiteral("frmKabelparamauswahl_meldung.png"));
    const auto u = o.uebernehmen();
    EXPECT_EQ(u.strom, 0);
    EXPECT_EQ(u.va, QString());
}

TEST(DialogKabelparam, AFactorThatIsNotPermittedOrNoCapacityClearsTheCurrent)
{
    kptest::TempDir dir;
    Komponente k(geaenderterKatalog(
        dir, QStringLiteral("DELETE FROM TempFaktor WHERE Medium = 'Luft' AND IsoMaterialID = 1 AND TempUmg = 45")));
    Offen o(nym5(2.5), *k.l);
    ASSERT_EQ(o.ergebnis(), QStringLiteral("24,0 A"));
    wahl(o.dlg, "lsTempUmg")->setListIndex(eintrag(liste(o.dlg, "cboTempUmg"), QStringLiteral(" 45 °C")));
    EXPECT_EQ(o.meldung(), QStringLiteral("Gemäß VDE0298-4 nicht zulässig!"));
    EXPECT_EQ(o.ergebnis(), QString());
    EXPECT_EQ(o.dlg.Iz(), 0) << "the current of 30 °C must not stay";

    wahl(o.dlg, "lsTempUmg")->setListIndex(eintrag(liste(o.dlg, "cboTempUmg"), QStringLiteral(" 40 °C")));
    // PVC at 40 °C: factor 0.87 (IEC 60364-5-52 Table B.52.14): 24 x 0.87 = 20.88.
    EXPECT_EQ(o.ergebnis(), QStringLiteral("20,9 A"));
    EXPECT_EQ(o.meldung(), QString());

    // Method G is not defined for multi-core cables: no capacity.
    wahl(o.dlg, "lsRefVA")->setListIndex(eintrag(liste(o.dlg, "cboRefVA"), QStringLiteral("G")));
    EXPECT_EQ(o.meldung(), QStringLiteral("Auswahl nicht zulässig!"));
    EXPECT_EQ(o.dlg.Iz(), 0);
    EXPECT_EQ(o.ergebnis(), QString());
}

TEST(DialogKabelparam, OneCircuitLocksTheArrangementTwoUnlockAndParallelCablesRaiseTheCircuits)
{
    Komponente k;
    Offen o(nym5(2.5), *k.l);
    EXPECT_TRUE(o.dlg.AnordnungGesperrt());
    wahl(o.dlg, "lsAnzKreise")->setListIndex(1);
    EXPECT_FALSE(o.dlg.AnordnungGesperrt());
    EXPECT_EQ(o.ergebnis(), QStringLiteral("19,2 A")) << "two bunched circuits, one cable";
    wahl(o.dlg, "lsAnzKreise")->setListIndex(0);
    EXPECT_TRUE(o.dlg.AnordnungGesperrt());

    wahl(o.dlg, "lsAnzahl")->setListIndex(2);
    EXPECT_EQ(liste(o.dlg, "cboAnzKreise")->currentIndex(), 2);
    EXPECT_FALSE(o.dlg.AnordnungGesperrt());
    // Three bunched circuits: factor 0.70 (Table B.52.17 item 1).
    EXPECT_EQ(o.ergebnis(), QStringLiteral("16,8 A   x   3   =   50,4 A"));
    // Fewer parallel cables leave the circuits as they are.
    wahl(o.dlg, "lsAnzahl")->setListIndex(0);
    EXPECT_EQ(liste(o.dlg, "cboAnzKreise")->currentIndex(), 2);
    EXPECT_EQ(o.ergebnis(), QStringLiteral("16,8 A"));
}

TEST(DialogKabelparam, OperatingModeLabelAndLookup)
{
    struct Fall {
        int16_t modus;
        const char* text;
        const char* ergebnis;
        const char* meldung;
    };
    // Two loaded conductors, method C, 2.5 mm² PVC copper: 27 A (Table B.52.2).
    const Fall faelle[] = {{1, "Wechselstrom", "", "Auswahl nicht zulässig!"},
                           {2, "Wechselstrom", "27,0 A", ""},
                           {3, "Drehstrom", "24,0 A", ""},
                           {4, "", "", "Auswahl nicht zulässig!"}};
    Komponente k;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.modus);
        Argumente a = nym5(2.5);
        a.betriebsart = f.modus;
        Offen o(a, *k.l);
        EXPECT_EQ(label(o.dlg, "lblBetriebsart")->text(), QString::fromUtf8(f.text));
        EXPECT_EQ(o.ergebnis(), QString::fromUtf8(f.ergebnis));
        EXPECT_EQ(o.meldung(), QString::fromUtf8(f.meldung));
    }
}

TEST(DialogKabelparam, CancellingThreeWaysLeavesEveryArgument)
{
    Komponente k;
    enum Weg { Knopf, Escape, Schliessfeld };
    for (Weg w : {Knopf, Escape, Schliessfeld}) {
        SCOPED_TRACE(w);
        kp::ModalTreiber t([w](QDialog& d) {
            switch (w) {
            case Knopf:
                d.findChild<QPushButton*>(QStringLiteral("cmdAbbruch"))->click();
                break;
            case Escape: {
                // The dialog sees the key before the control with the focus.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(d.findChild<QComboBox*>(QStringLiteral("cboTempUmg")), &esc);
                break;
            }
            case Schliessfeld:
                d.close();
                break;
            }
            EXPECT_FALSE(d.isVisible());
        });
        Argumente a = nym5(2.5, 2, 2);
        const Argumente vorher = a;
        EXPECT_FALSE(a.rufe(*k.l));
        EXPECT_TRUE(a == vorher);
    }
}

// A length as the user enters it, pasted or typed, taken over with the mouse (the focus leaves the field
// first) or after Enter in the field: with the field's unit after it or without, it is taken; any other
// text (beyond the limits, another unit or prefix, letters, two decimal signs, emptied) is shown but is not
// the field's value: taking over refuses it with its message, the dialog stays open with the focus and the
// text in the field, and the caller's arguments stay. The limits are taken.
TEST(DialogKabelparam, ALengthThatIsNoLengthInMetresIsRefusedOnTakeOver)
{
    Komponente k;
    const struct {
        const char* text;
        double laenge; // below 0: refused
    } faelle[] = {{"-1", -1},   {"0", 0},         {"1000", 1000}, {"1000,5", -1},  {"1500", -1},
                  {"3 km", -1}, {"12 mm", -1},    {"abc", -1},    {"1,2,3", -1},   {"12,5.3", -1},
                  {"", -1},     {"12,5 m", 12.5}, {"250m", 250},  {"0.950", 0.95}, {"1.000 m", 1000}};
    enum class Weg { EingefuegtMaus, GetipptMaus, GetipptEnter };
    for (const auto& f : faelle) {
        for (Weg weg : {Weg::EingefuegtMaus, Weg::GetipptMaus, Weg::GetipptEnter}) {
            SCOPED_TRACE(std::string(f.text)
                         + (weg == Weg::EingefuegtMaus ? ", eingefügt, Maus"
                            : weg == Weg::GetipptMaus  ? ", getippt, Maus"
                                                       : ", getippt, Enter"));
            kp::MsgBoxRecorder boxen;
            kp::ModalTreiber t([&](QDialog& d) {
                QApplication::setActiveWindow(&d);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                QLineEdit* feld = kptest::Kind<kp::UnitInput>(d, "ucLaenge")->lineEdit();
                feld->setFocus();
                if (weg == Weg::EingefuegtMaus) {
                    kptest::Einfuegen(feld, QString::fromUtf8(f.text));
                } else {
                    feld->clear();
                    QTest::keyClicks(feld, QString::fromUtf8(f.text));
                }
                auto* ok = kptest::Kind<QPushButton>(d, "cmdUebernahme");
                if (weg == Weg::GetipptEnter) {
                    QTest::keyClick(feld, Qt::Key_Return);
                    ok->click();
                } else {
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
                if (f.laenge >= 0)
                    return;
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), feld);
                EXPECT_EQ(feld->text(), QString::fromUtf8(f.text));
                kptest::Kind<QPushButton>(d, "cmdAbbruch")->click();
            });
            Argumente a = nym5(2.5);
            const Argumente vorher = a;
            const bool ok = a.rufe(*k.l);
            if (f.laenge >= 0) {
                EXPECT_TRUE(ok);
                EXPECT_EQ(a.l, f.laenge);
                EXPECT_TRUE(boxen.calls().empty());
                continue;
            }
            EXPECT_FALSE(ok);
            EXPECT_TRUE(a == vorher);
            ASSERT_EQ(boxen.calls().size(), 1u);
            EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Bitte geben Sie eine Länge von 0 bis 1000 m an!"));
            EXPECT_EQ(boxen.calls()[0].style, kp::mb::Information);
            EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("Strombelastbarkeitsberechnung"));
        }
    }
}

// The impedances beside the length are those of the text shown, or none: "1500" typed into the 0 to
// 1000 m field shows no figure, not that of the 150 on its way, nor does "3 km".
TEST(DialogKabelparam, TheImpedancesAreThoseOfTheLengthShownOrNone)
{
    Komponente k;
    Offen o(nym5(2.5, 2, 2), *k.l);
    QLineEdit* feld = kptest::Kind<kp::UnitInput>(o.dlg, "ucLaenge")->lineEdit();
    const QString striche = QStringLiteral(" ------- ");
    const struct {
        const char* text;
        const char* r; // R of two cables of 7.41 ohm/km
    } faelle[] = {{"200", "0,741 Ohm "},   {"1500", " ------- "}, {"150", "0,556 Ohm "}, {"3 km", " ------- "},
                  {"200 m", "0,741 Ohm "}, {"abc", " ------- "},  {"", " ------- "},     {"0.950", "0,004 Ohm "}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        feld->clear();
        QTest::keyClicks(feld, QString::fromUtf8(f.text));
        EXPECT_EQ(label(o.dlg, "lblR")->text(), QString::fromUtf8(f.r));
        EXPECT_EQ(label(o.dlg, "lblX")->text() == striche, QByteArray(f.r) == " ------- ");
        kptest::verlasse(feld);
        EXPECT_EQ(label(o.dlg, "lblR")->text(), QString::fromUtf8(f.r));
    }
}

TEST(DialogKabelparam, ANewLengthChangesTheImpedancesOnly)
{
    Komponente k;
    Offen o(nym5(2.5, 2, 2), *k.l);
    const QString strom = o.ergebnis();
    kptest::Kind<kp::UnitInput>(o.dlg, "ucLaenge")->setValue(200);
    EXPECT_EQ(label(o.dlg, "lblR")->text(), QStringLiteral("0,741 Ohm ")) << "200 m of 7.41 ohm/km, two cables";
    EXPECT_EQ(o.ergebnis(), strom);
    EXPECT_NEAR(o.dlg.Iz(), 19.2, 1e-9);
}

// Positions the lists do not have: no selection outside a list, n at least 1, no division by 0.
TEST(DialogKabelparam, ParallelCountsTheListDoesNotHaveCountAsOneCable)
{
    Komponente k;
    kp::ModalTreiber t([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdUebernahme"))->click(); });
    for (int32_t n : {0, -3, 99}) {
        SCOPED_TRACE(n);
        Argumente a = nym5(10, n);
        ASSERT_TRUE(a.rufe(*k.l));
        EXPECT_EQ(a.anzahl, 1);
        EXPECT_NEAR(a.r, 0.183, 1e-12);
        EXPECT_NEAR(a.strom, 57.0, 1e-9) << "10 mm², method C, three loaded: 57 A";
    }
}

TEST(DialogKabelparam, AnArrangementWithoutCircuitCountsNeitherCrashesNorDividesByZero)
{
    kptest::TempDir dir;
    Komponente k(geaenderterKatalog(dir, QStringLiteral("DELETE FROM Haeufungsfaktor WHERE AnordnungID = 0")));
    kp::ModalTreiber t([](QDialog& d) {
        auto& dlg = dynamic_cast<frmKabelparamauswahl&>(d);
        EXPECT_EQ(liste(dlg, "cboAnzKreise")->count(), 0);
        EXPECT_EQ(liste(dlg, "cmbAnzahl")->count(), 0);
        EXPECT_EQ(label(dlg, "lblMeldung")->text(), QStringLiteral("Gemäß VDE0298-4 nicht zulässig!"));
        knopf(dlg, "cmdUebernahme")->click();
    });
    Argumente a = nym5(10, 2, 2);
    ASSERT_TRUE(a.rufe(*k.l));
    EXPECT_EQ(a.anzahl, 1);
    EXPECT_NEAR(a.r, 0.183, 1e-12);
    EXPECT_EQ(a.strom, 0);
}

TEST(DialogKabelparam, CalculationOnlyWithoutACrossSectionRowFailsAndWritesNothing)
{
    kptest::TempDir dir;
    Komponente k(geaenderterKatalog(dir, QStringLiteral("UPDATE LtgParameter SET Inaktiv = -1 WHERE BauartID = 'NYM-J 5x'")));
    kp::MsgBoxRecorder boxen;
    Argumente a = nym5(10);
    const Argumente vorher = a;
    EXPECT_FALSE(a.rufe(*k.l, true));
    EXPECT_TRUE(a == vorher);
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Bitte geben Sie den Querschnitt an!"));
    EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("Strombelastbarkeitsberechnung"));
    EXPECT_EQ(boxen.calls()[0].style, kp::mb::Information);

    // With a row, the calculation hands the values back without a window.
    Komponente gut;
    kp::ModalTreiber t([](QDialog&) { ADD_FAILURE() << "no window for a calculation only"; });
    Argumente b = nym5(2.5);
    ASSERT_TRUE(b.rufe(*gut.l, true));
    EXPECT_NEAR(b.strom, 24.0, 1e-9);
    EXPECT_NEAR(b.r, 0.741, 1e-12);
}

// A type the catalogue does not hold (or none) is not swapped for the first listed one.
TEST(DialogKabelparam, CalculationOnlyWithATypeTheCatalogueLacksFailsAndWritesNothing)
{
    Komponente k;
    kp::ModalTreiber t([](QDialog&) { ADD_FAILURE() << "no window for a calculation only"; });
    for (const char* typ : {"KEIN-TYP", ""}) {
        SCOPED_TRACE(typ);
        Argumente a = nym5(10);
        a.bauart = QString::fromUtf8(typ);
        const Argumente vorher = a;
        EXPECT_FALSE(a.rufe(*k.l, true));
        EXPECT_TRUE(a == vorher);
    }
}

TEST(DialogKabelparam, ATypeWithoutCrossSectionsShowsNoImpedanceAndNoCurrent)
{
    kptest::TempDir dir;
    Komponente k(geaenderterKatalog(dir, QStringLiteral("UPDATE LtgParameter SET Inaktiv = -1 WHERE BauartID = 'NYY-J 4x'")));
    Offen o(nym5(2.5), *k.l);
    ASSERT_EQ(o.ergebnis(), QStringLiteral("24,0 A"));
    grid(o.dlg, "grdBauart")->setRow(grid(o.dlg, "grdBauart")->FindRow(QStringLiteral("NYY-J 4x")));
    EXPECT_EQ(grid(o.dlg, "grdQ")->Rows(), 1);
    EXPECT_EQ(label(o.dlg, "lblR")->text(), QStringLiteral(" ------- "));
    EXPECT_EQ(o.ergebnis(), QString());
    EXPECT_EQ(o.dlg.Iz(), 0);
    EXPECT_FALSE(o.dlg.DatenUebernahme()) << "nothing to take over";
}

TEST(DialogKabelparam, AFailureInTheUsersChoiceIsShownNotLeftToTheEventLoop)
{
    Komponente k;
    Offen o(nym5(2.5), *k.l);
    k->CloseDatabase();
    kp::MsgBoxRecorder boxen;
    const int i = eintrag(liste(o.dlg, "cboTempUmg"), QStringLiteral(" 40 °C"));
    liste(o.dlg, "cboTempUmg")->setCurrentIndex(i);
    emit liste(o.dlg, "cboTempUmg")->activated(i); // the user's choice
    EXPECT_EQ(boxen.calls().size(), 1u);
    // Inside the dialog's own code the failure reaches the caller.
    EXPECT_NE(fehlerVon([&] { o.dlg.RechenWeg(); }), 0);
}

TEST(DialogKabelparam, AClosedCatalogueOrAnEmptyQueryAnswersFalse)
{
    Komponente k;
    k->CloseDatabase();
    kp::ModalTreiber t([](QDialog& d) {
        auto& dlg = dynamic_cast<frmKabelparamauswahl&>(d);
        EXPECT_EQ(grid(dlg, "grdBauart")->Rows(), 1);
        knopf(dlg, "cmdUebernahme")->click(); // nothing to take over: stays open
        EXPECT_TRUE(dlg.isVisible());
        knopf(dlg, "cmdAbbruch")->click();
    });
    Argumente a = nym5(10);
    EXPECT_FALSE(a.rufe(*k.l));
    EXPECT_EQ(t.anzahl(), 0);

    Komponente leer;
    leer->setLand(QStringLiteral("XX"));
    EXPECT_FALSE(a.rufe(*leer.l));
    EXPECT_EQ(t.anzahl(), 1);
    EXPECT_FALSE(a.rufe(*leer.l, true));
    EXPECT_TRUE(a == nym5(10));
}

// NYY-J 4 x 50 mm², method D (multi-core cables in single-way ducts in the ground, the ducts touching):
// D1 116 A at 20 °C ground (IEC 60364-5-52 Table B.52.4), referred to 30 °C air by the smallest ratio of
// the ground and air factors (0.77 / 0.87 at 40 °C, Tables B.52.14 / B.52.15): 102.67 A. Table B.52.19
// prints 2 to 6 ducts (6 touching: 0.60, so 61.6 A); for 8 ducts the catalogue has no factor, and the
// count must be refused, not cut to the 6 ducts the arrangement lists.
TEST(DialogKabelparam, MoreCircuitsThanTheArrangementListsAreRefusedNotCutToTheLastListed)
{
    Komponente k;
    Argumente a;
    a.bauart = QStringLiteral("NYY-J 4x");
    a.q = 50;
    a.va = QStringLiteral("D");
    a.anordnung = 5;
    {
        a.kreise = 6;
        Offen o(a, *k.l);
        ASSERT_EQ(liste(o.dlg, "cboAnzKreise")->count(), 6);
        EXPECT_EQ(o.ergebnis(), QStringLiteral("61,6 A"));
    }
    a.kreise = 8;
    {
        Offen o(a, *k.l);
        EXPECT_EQ(o.meldung(), MeldungNichtZulaessig());
        EXPECT_EQ(o.ergebnis(), QString());
        EXPECT_EQ(o.dlg.Iz(), 0);
        EXPECT_EQ(liste(o.dlg, "cboAnzKreise")->currentIndex(), -1) << "no listed count stands for 8";
        EXPECT_FALSE(o.dlg.AnordnungGesperrt()) << "grouped circuits: the arrangement can be changed";
        // Leaving the list or choosing one parallel cable keeps the count.
        o.dlg.show();
        QFocusEvent weg(QEvent::FocusOut);
        QApplication::sendEvent(liste(o.dlg, "cboAnzKreise"), &weg);
        o.dlg.hide();
        wahl(o.dlg, "lsAnzahl")->setListIndex(0);
        EXPECT_EQ(o.meldung(), MeldungNichtZulaessig());
        EXPECT_EQ(o.dlg.Iz(), 0);
        const auto u = o.uebernehmen();
        EXPECT_EQ(u.kreise, 8);
        EXPECT_EQ(u.strom, 0);
        // A listed count chosen by the user calculates again.
        wahl(o.dlg, "lsAnzKreise")->setListIndex(5);
        EXPECT_EQ(o.ergebnis(), QStringLiteral("61,6 A"));
    }
    // The same through the component's member, shown and taken over as it stands.
    kp::ModalTreiber t([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("cmdUebernahme"))->click(); });
    ASSERT_TRUE(a.rufe(*k.l));
    EXPECT_EQ(a.kreise, 8);
    EXPECT_EQ(a.strom, 0);
}

// Eight bunched circuits in the wall (Table B.52.17 item 1: 0.52; C, 144 A: 74.9 A), then method D: its
// arrangements list at most 6 ducts, so the 8 circuits are refused there too.
TEST(DialogKabelparam, ChangingToAMethodThatListsFewerCircuitsRefusesTheCount)
{
    Komponente k;
    Argumente a;
    a.bauart = QStringLiteral("NYY-J 4x");
    a.q = 50;
    a.anordnung = 0;
    a.kreise = 8;
    Offen o(a, *k.l);
    ASSERT_EQ(o.ergebnis(), QStringLiteral("74,9 A"));
    wahl(o.dlg, "lsRefVA")->setListIndex(eintrag(liste(o.dlg, "cboRefVA"), QStringLiteral("D")));
    EXPECT_EQ(liste(o.dlg, "cboAnzKreise")->count(), 6);
    EXPECT_EQ(o.meldung(), MeldungNichtZulaessig());
    EXPECT_EQ(o.dlg.Iz(), 0);
    // Back in the wall the 8 circuits stand again.
    wahl(o.dlg, "lsRefVA")->setListIndex(eintrag(liste(o.dlg, "cboRefVA"), QStringLiteral("C")));
    EXPECT_EQ(liste(o.dlg, "cboAnzKreise")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(o.ergebnis(), QStringLiteral("74,9 A"));
}
