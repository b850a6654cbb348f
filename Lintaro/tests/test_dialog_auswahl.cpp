// Tests of the cable component's pickers, driven without exec(): the cable type chooser (presets, filters,
// take-over, cancel against close box), the temperature and cross-section pickers and the empty grouping
// window. Pictures go to KP_PNG_DIR when it is set.
#include "LintaroTestSupport.h"

#include "Lintaro/frmBauart.h"
#include "Lintaro/frmQuerschnitte.h"
#include "Lintaro/frmTempUmg.h"
#include "platform/controls/Formular.h"
#include "platform/controls/Grid.h"
#include "platform/controls/ListSelect.h"
#include "tests/BildAblage.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace lintarotest;

namespace {

void speichere(QWidget& w, const QString& name)
{
    kptest::BildAblegen(w, name);
}

QString aktuelleBauart(const frmBauart& f)
{
    return grid(f, "grdBauart")->RowData(grid(f, "grdBauart")->Row()).toString();
}

} // namespace

TEST(DialogBauart, TakingOverARowReturnsItsType)
{
    Komponente k;
    kp::ModalTreiber t([](QDialog& d) {
        auto& f = dynamic_cast<frmBauart&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("KorvalPro - Auswahl der Bauart des Kabels/der Leitung"));
        EXPECT_EQ(f.size(), QSize(1000, 710));
        EXPECT_EQ(grid(f, "grdBauart")->TextMatrix(0, 5), QStringLiteral("Leitermaterial"));
        EXPECT_EQ(grid(f, "grdBauart")->ColAlignment(1), kp::Grid::AlignCenterCenter);
        EXPECT_EQ(grid(f, "grdBauart")->Row(), 1) << "without a type the first row";
        grid(f, "grdBauart")->setRow(4);
        speichere(f, QStringLiteral("frmBauart.png"));
        knopf(f, "cmdUebernahme")->click();
    });
    QString id;
    EXPECT_TRUE(k->FormularKabelwahl(id, QStringLiteral("C")));
    EXPECT_EQ(id, QStringLiteral("NYY-J 4x"));
}

TEST(DialogBauart, PresetsMatchTheBeginningAndTheLastMatchWins)
{
    kptest::TempDir dir;
    // A second conductor type whose name begins like "mehradriges Kabel", listed before it.
    Komponente k(geaenderterKatalog(
        dir, QStringLiteral("UPDATE LeitungsartText SET Bezeichnung = 'mehradriges Kabel, Sonderform' "
                            "WHERE LeitungsartID = 2")));
    struct Fall {
        const char* iso;
        const char* art;
        const char* mat;
        const char* isoText;
        const char* artText;
        const char* matText;
    };
    const Fall faelle[] = {
        {"PVC", "mehradriges Kabel", "Kupfer", "PVC: Polyvinylchlorid, zulässige Leitertemperatur 70 °C",
         "mehradriges Kabel", "Kupfer"},
        {"", "Ader", "Alu", "[alle]", "Aderleitung", "Aluminium"},
        {"gibt es nicht", "mehr", "", "[alle]", "mehradriges Kabel", "[alle]"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        frmBauart dlg(*k.l);
        dlg.Init(QString(), QString(), QString::fromUtf8(f.iso), QString::fromUtf8(f.art), QString::fromUtf8(f.mat));
        EXPECT_EQ(liste(dlg, "cmbIsoMaterial")->currentText(), QString::fromUtf8(f.isoText));
        EXPECT_EQ(liste(dlg, "cmbLeitungsart")->currentText(), QString::fromUtf8(f.artText));
        EXPECT_EQ(liste(dlg, "cmbLeitermaterial")->currentText(), QString::fromUtf8(f.matText));
        EXPECT_EQ(liste(dlg, "cmbIsoMaterial")->itemData(0).toInt(), 0) << "[alle] carries 0";
    }
    // The filters narrow the grid.
    frmBauart dlg(*k.l);
    dlg.Init(QString(), QString(), QStringLiteral("VPE"), QString(), QStringLiteral("Aluminium"));
    ASSERT_EQ(grid(dlg, "grdBauart")->Rows(), 2);
    EXPECT_EQ(grid(dlg, "grdBauart")->TextMatrix(1, 0), QStringLiteral("NA2XY-J 4x"));
}

TEST(DialogBauart, AFilterChangeKeepsTheTypeOnlyWhenOpenedWithOne)
{
    Komponente k;
    {
        frmBauart dlg(*k.l);
        dlg.Init(QString(), QStringLiteral("N2XY-J 4x"), QString(), QString(), QString());
        EXPECT_EQ(aktuelleBauart(dlg), QStringLiteral("N2XY-J 4x"));
        wahl(dlg, "lsLeitungsart")
            ->setListIndex(liste(dlg, "cmbLeitungsart")->findText(QStringLiteral("mehradriges Kabel")));
        EXPECT_EQ(aktuelleBauart(dlg), QStringLiteral("N2XY-J 4x"));
        wahl(dlg, "lsLeitermaterial")
            ->setListIndex(liste(dlg, "cmbLeitermaterial")->findText(QStringLiteral("Aluminium")));
        EXPECT_EQ(aktuelleBauart(dlg), QStringLiteral("NAYY-J 4x")) << "filtered out: the first row";
    }
    {
        frmBauart dlg(*k.l);
        dlg.Init(QString(), QString(), QString(), QString(), QString());
        grid(dlg, "grdBauart")->setRow(7);
        ASSERT_EQ(aktuelleBauart(dlg), QStringLiteral("N2XY-J 4x"));
        wahl(dlg, "lsLeitungsart")
            ->setListIndex(liste(dlg, "cmbLeitungsart")->findText(QStringLiteral("mehradriges Kabel")));
        EXPECT_EQ(aktuelleBauart(dlg), QStringLiteral("NYM-J 3x"));
    }
}

TEST(DialogBauart, TheCloseBoxKeepsTheTypeEscapeAndTheButtonEmptyIt)
{
    Komponente k;
    enum Weg { Knopf, Escape, Schliessfeld };
    struct Fall {
        Weg weg;
        bool ergebnis;
        const char* id;
    };
    for (const Fall& f : {Fall{Knopf, false, ""}, Fall{Escape, false, ""}, Fall{Schliessfeld, true, "NYY-J 4x"}}) {
        SCOPED_TRACE(f.weg);
        kp::ModalTreiber t([&](QDialog& d) {
            auto& dlg = dynamic_cast<frmBauart&>(d);
            grid(dlg, "grdBauart")->setRow(1);
            if (f.weg == Knopf) {
                knopf(dlg, "cmdAbbruch")->click();
            } else if (f.weg == Escape) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(liste(dlg, "cmbLeitungsart"), &esc);
            } else {
                dlg.close();
            }
            EXPECT_FALSE(dlg.isVisible());
        });
        QString id = QStringLiteral("NYY-J 4x");
        EXPECT_EQ(k->FormularKabelVorausWahl(id, QString(), QStringLiteral("PVC"), QString(), QString()), f.ergebnis);
        EXPECT_EQ(id, QString::fromUtf8(f.id));
    }
}

TEST(DialogBauart, AClosedCatalogueChoosesNothing)
{
    Komponente k;
    k->CloseDatabase();
    kp::ModalTreiber t([](QDialog&) { ADD_FAILURE() << "no window without a catalogue"; });
    QString id = QStringLiteral("NYY-J 4x");
    EXPECT_FALSE(k->FormularKabelwahl(id, QString()));
    EXPECT_EQ(id, QString());
    EXPECT_EQ(k->FormularTempUmg(), -1);
    EXPECT_EQ(k->FormularQuerschnitte(), -1);
}

TEST(DialogTempUmg, TheTenLowestTemperaturesAndTheChosenOne)
{
    Komponente k;
    kp::ModalTreiber t([](QDialog& d) {
        auto& f = dynamic_cast<frmTempUmg&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ändern der Umgebungstemperatur"));
        EXPECT_EQ(option(f, "optT", 0)->text(), QStringLiteral(" 10 °C"));
        EXPECT_EQ(option(f, "optT", 9)->text(), QStringLiteral(" 55 °C")) << "11 temperatures: 60 °C is not offered";
        for (int i = 0; i < frmTempUmg::kOptionen; ++i)
            EXPECT_TRUE(option(f, "optT", i)->isEnabled()) << i;
        option(f, "optT", 4)->setChecked(true);
        speichere(f, QStringLiteral("frmTempUmg.png"));
        knopf(f, "cmdDefault(0)")->click();
    });
    EXPECT_EQ(k->FormularTempUmg(), 30);
}

TEST(DialogTempUmg, OnlyTemperaturesWithAFactorForTheInsulationAndNoneBelowZero)
{
    kptest::TempDir dir;
    Komponente k(geaenderterKatalog(dir, QStringLiteral("INSERT INTO TempUmg (TempUmgID) VALUES (-5); "
                                                        "DELETE FROM TempFaktor WHERE IsoMaterialID = 1 AND TempUmg = 35")));
    {
        frmTempUmg f;
        f.Init(-1);
        EXPECT_EQ(option(f, "optT", 0)->text(), QStringLiteral(" -5 °C"));
        EXPECT_FALSE(option(f, "optT", 0)->isEnabled());
        EXPECT_TRUE(option(f, "optT", 5)->isEnabled());
    }
    frmTempUmg f;
    f.Init(1);
    EXPECT_EQ(option(f, "optT", 6)->text(), QStringLiteral(" 35 °C"));
    EXPECT_FALSE(option(f, "optT", 6)->isEnabled());
    EXPECT_TRUE(option(f, "optT", 5)->isEnabled());
    EXPECT_FALSE(option(f, "optT", 0)->isEnabled());
}

TEST(DialogTempUmg, CancelCloseBoxAndNoChoiceGiveMinusOne)
{
    Komponente k;
    for (int weg = 0; weg < 3; ++weg) {
        SCOPED_TRACE(weg);
        kp::ModalTreiber t([weg](QDialog& d) {
            auto& f = dynamic_cast<frmTempUmg&>(d);
            option(f, "optT", 2)->setChecked(true);
            if (weg == 0)
                knopf(f, "cmdDefault(1)")->click();
            else if (weg == 1)
                f.close();
            else {
                option(f, "optT", 2)->setAutoExclusive(false);
                option(f, "optT", 2)->setChecked(false);
                knopf(f, "cmdDefault(0)")->click();
            }
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(k->FormularTempUmg(), -1);
    }
}

TEST(DialogQuerschnitte, OneAndAHalfSquareMillimetresReturnOnePointFive)
{
    Komponente k;
    kp::ModalTreiber t([](QDialog& d) {
        auto& f = dynamic_cast<frmQuerschnitte&>(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ändern des Nennquerschnitts"));
        EXPECT_EQ(option(f, "optQ", 0)->text(), QStringLiteral(" 1,5 mm²"));
        EXPECT_EQ(option(f, "optQ", 15)->text(), QStringLiteral(" 300 mm²"));
        EXPECT_FALSE(option(f, "optQ", 16)->isVisibleTo(&f));
        option(f, "optQ", 0)->setChecked(true);
        speichere(f, QStringLiteral("frmQuerschnitte.png"));
        knopf(f, "cmdDefault(0)")->click();
    });
    EXPECT_EQ(k->FormularQuerschnitte(), 1.5);
}

TEST(DialogQuerschnitte, MoreThanTwentyShowTheTwentySmallestAndATypeNarrowsTheChoice)
{
    kptest::TempDir dir;
    Komponente k(geaenderterKatalog(
        dir, QStringLiteral("INSERT INTO LtgParameter (BauartID, Querschnitt, RStrich, XStrich) VALUES "
                            "('H07V-K 1x', 0.5, 39, 0.13), ('H07V-K 1x', 0.75, 26, 0.13), ('H07V-K 1x', 1, 19.5, 0.13), "
                            "('NYY-O 1x', 400, 0.047, 0.08), ('NYY-O 1x', 500, 0.0366, 0.08)")));
    frmQuerschnitte f;
    f.Init(QString());
    EXPECT_EQ(option(f, "optQ", 0)->text(), QStringLiteral(" 0,5 mm²"));
    EXPECT_EQ(option(f, "optQ", 19)->text(), QStringLiteral(" 400 mm²")) << "21 cross-sections: 500 mm² is not offered";
    for (int i = 0; i < frmQuerschnitte::kOptionen; ++i)
        EXPECT_TRUE(option(f, "optQ", i)->isEnabled()) << i;

    frmQuerschnitte typ;
    typ.Init(QStringLiteral("NYM-J 3x"));
    EXPECT_FALSE(option(typ, "optQ", 0)->isEnabled());
    EXPECT_TRUE(option(typ, "optQ", 3)->isEnabled()) << "1.5 mm²";
    EXPECT_TRUE(option(typ, "optQ", 8)->isEnabled()) << "16 mm²";
    EXPECT_FALSE(option(typ, "optQ", 9)->isEnabled()) << "25 mm²";
}

TEST(DialogQuerschnitte, CancelAndCloseBoxGiveMinusOne)
{
    Komponente k;
    for (bool schliessfeld : {false, true}) {
        kp::ModalTreiber t([schliessfeld](QDialog& d) {
            auto& f = dynamic_cast<frmQuerschnitte&>(d);
            option(f, "optQ", 3)->setChecked(true);
            if (schliessfeld)
                f.close();
            else
                knopf(f, "cmdDefault(1)")->click();
        });
        EXPECT_EQ(k->FormularQuerschnitte(), -1);
    }
}

TEST(DialogHaeufung, TheEmptyWindowAlwaysAnswersFalse)
{
    Komponente k;
    int gezeigt = 0;
    kp::ModalTreiber t([&](QDialog& d) {
        ++gezeigt;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Häufung"));
        speichere(d, QStringLiteral("frmHaeufung.png"));
        d.close();
    });
    EXPECT_FALSE(k->FormularHaeufung());
    EXPECT_EQ(gezeigt, 1);
}
