// The calculator window on the delivered catalogue: state after opening, the arrangement lock, the mode
// switch, the information window, and errors that reach a handler.
#include "StrBelTestSupport.h"

#include "Strombelastbarkeit/StrBelAuswahl.h"
#include "Strombelastbarkeit/frmInfoFenster.h"
#include "Strombelastbarkeit/frmVariation.h"
#include "platform/controls/UnitInput.h"
#include "platform/core/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace strbeltest;

TEST(StrBelFenster, OpensWithItsDefaults)
{
    Umgebung u;
    auto f = u.fenster();
    const StrBelAuswahl& a = Auswahl();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("KorvalPro - Strombelastbarkeit"));
    EXPECT_TRUE(f->blnInitFertig());
    EXPECT_EQ(liste(*f, "cboBauart")->currentText(), QStringLiteral("NYM-J 3x"));
    EXPECT_TRUE(liste(*f, "cboBetriebsart")->isHidden());
    EXPECT_FALSE(label(*f, "lblCboBetriebsart")->isHidden());
    EXPECT_EQ(label(*f, "lblCboBetriebsart")->text(), QStringLiteral(" Wechselstrom"));
    EXPECT_EQ(a.lngBetriebsartID, 2);
    EXPECT_EQ(label(*f, "lblLeiterart")->text(), QStringLiteral("mehradriges Kabel"));
    EXPECT_EQ(label(*f, "lblMaxLeiterTemp")->text(), QStringLiteral("70 °C"));
    EXPECT_EQ(liste(*f, "cboTempUmg")->currentText(), QStringLiteral(" 30 °C"));
    EXPECT_EQ(a.intTempUmg, 30);
    EXPECT_EQ(kptest::Kind<kp::UnitInput>(*f, "ucStrom")->Value(), 16);
    EXPECT_EQ(kptest::Kind<kp::UnitInput>(*f, "ucStrom")->Unit(), QStringLiteral("A"));
    EXPECT_EQ(liste(*f, "cboRefVA")->itemText(0), QStringLiteral("[keine]"));
    EXPECT_EQ(liste(*f, "cboRefVA")->currentText(), QStringLiteral("A1"));
    EXPECT_EQ(a.strRefVAID, QStringLiteral("A1"));
    EXPECT_TRUE(kptest::Kind<QCheckBox>(*f, "chkGleichzeitigkeit")->isHidden());
    EXPECT_FALSE(kptest::Kind<QCheckBox>(*f, "chkGleichzeitigkeit")->isChecked());
    EXPECT_TRUE(kptest::Kind<QRadioButton>(*f, "optBerechnen0")->isChecked());
    EXPECT_TRUE(bereich(*f, "fraStrom")->isHidden());
    EXPECT_FALSE(bereich(*f, "fraQuerschnitt")->isHidden());
    EXPECT_EQ(liste(*f, "cboQuerschnitt")->currentText(), QStringLiteral("1,5 mm²"));
    EXPECT_EQ(liste(*f, "cboAnzKreise")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(a.lngAnzStromkreise, 1);
    EXPECT_TRUE(f->AnordnungGesperrt());
    EXPECT_EQ(kptest::Kind<QTabWidget>(*f, "tabTabellen")->currentIndex(), 0);
    EXPECT_EQ(kptest::Kind<QTabWidget>(*f, "tabTabellen")->tabText(1), QStringLiteral("Temperatur"));
    EXPECT_TRUE(u.err->reports.empty());
}

// On a large screen the tables take the room right of the inputs and the back button stays below them.
TEST(StrBelFenster, TablesGrowWithTheWindow)
{
    Umgebung u;
    auto f = u.fenster();
    f->setAttribute(Qt::WA_DontShowOnScreen);
    f->show();
    f->resize(1600, 1000);
    QApplication::processEvents();
    bild(*f, QStringLiteral("Strombelastbarkeit_1600"));
    const QRect rahmen = gruppe(*f, "fraTabellen")->geometry();
    EXPECT_EQ(rahmen.right(), 1600 - 1 - kp::tw(135));
    EXPECT_GT(grid(*f, "grdRefVA")->width(), 1600 - rahmen.x() - 100);
    EXPECT_GT(grid(*f, "grdRefVA")->height(), 1000 - rahmen.y() - 150);
    const QRect zurueck = knopf(*f, "cmdZurueck")->geometry();
    EXPECT_GT(zurueck.top(), rahmen.bottom());
    EXPECT_LE(zurueck.bottom(), 1000 - 1);
    // Smaller than the design: the design's sizes stay.
    f->resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(gruppe(*f, "fraTabellen")->width(), kp::tw(9570));
}

// A change of an input rebuilds the shown table; the table keeps filling its tab, as at the first opening.
TEST(StrBelFenster, TablesKeepFillingTheWindowAfterAChange)
{
    Umgebung u;
    auto f = u.fenster();
    f->setAttribute(Qt::WA_DontShowOnScreen);
    f->show();
    f->resize(1400, 850);
    QApplication::processEvents();
    auto* tabs = kptest::Kind<QTabWidget>(*f, "tabTabellen");
    const int breite = grid(*f, "grdRefVA")->parentWidget()->width();
    EXPECT_GT(breite, 900); // the room right of the inputs
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        tabs->setCurrentIndex(tab);
        waehle(wahl(*f, "selBauart"), QStringLiteral("NYM-J 5x"));
        QApplication::processEvents();
        const kp::Grid* g = grid(*f, tab == 0 ? "grdRefVA" : tab == 1 ? "grdTemp" : "grdKreise");
        EXPECT_EQ(g->width(), breite);
        EXPECT_EQ(g->width(), g->parentWidget()->width());
        waehle(wahl(*f, "selBauart"), QStringLiteral("NYM-J 3x"));
    }
    tabs->setCurrentIndex(0);
    waehle(wahl(*f, "selBauart"), QStringLiteral("NYM-J 5x"));
    QApplication::processEvents();
    bild(*f, QStringLiteral("Strombelastbarkeit_NYM-J_5x"));
}

TEST(StrBelFenster, OneCircuitLocksTheArrangementTwoFreeIt)
{
    Umgebung u;
    auto f = u.fenster();
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    waehle(wahl(*f, "selAnzKreise"), QStringLiteral("2"));
    EXPECT_FALSE(f->AnordnungGesperrt());
    EXPECT_EQ(Auswahl().lngAnzStromkreise, 2);
    EXPECT_FALSE(liste(*f, "cboAnordnung")->testAttribute(Qt::WA_TransparentForMouseEvents));
    waehle(wahl(*f, "selAnzKreise"), QStringLiteral("1"));
    EXPECT_TRUE(f->AnordnungGesperrt());
    EXPECT_TRUE(liste(*f, "cboAnordnung")->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Another method that offers the chosen arrangement keeps it and the chosen count.
    waehle(wahl(*f, "selAnzKreise"), QStringLiteral("5"));
    waehle(wahl(*f, "selRefVA"), QStringLiteral("B2"));
    EXPECT_EQ(liste(*f, "cboAnordnung")->currentText(),
              QStringLiteral("Gebündelt auf oder in der Wand, im Rohr oder Kanal"));
    EXPECT_EQ(liste(*f, "cboAnzKreise")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(Auswahl().lngAnzStromkreise, 5);
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelFenster, ModeSwitchCentresTheInputOfTheMode)
{
    Umgebung u;
    auto f = u.fenster();
    f->resize(1010, 700);
    f->setOptBerechnen(1);
    EXPECT_TRUE(bereich(*f, "fraQuerschnitt")->isHidden());
    EXPECT_FALSE(bereich(*f, "fraStrom")->isHidden());
    EXPECT_EQ(bereich(*f, "fraStrom")->x(),
              (gruppe(*f, "fraBestimmung")->width() - bereich(*f, "fraStrom")->width()) / 2);
    EXPECT_EQ(gruppe(*f, "fraBestimmung")->title(), QStringLiteral("benötigter Querschnitt für"));
    bild(*f, QStringLiteral("strbel_querschnitt"));
    f->setOptBerechnen(0);
    EXPECT_TRUE(bereich(*f, "fraStrom")->isHidden());
    EXPECT_EQ(bereich(*f, "fraQuerschnitt")->x(),
              (gruppe(*f, "fraBestimmung")->width() - bereich(*f, "fraQuerschnitt")->width()) / 2);
    EXPECT_EQ(gruppe(*f, "fraBestimmung")->title(), QStringLiteral("zulässige Belastbarkeit für"));
}

TEST(StrBelFenster, MethodNoneStillBuildsTabZeroWithoutMark)
{
    Umgebung u;
    auto f = u.fenster();
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    const double faktor = f->dblFaktor();
    wahl(*f, "selRefVA")->setListIndex(0);
    EXPECT_EQ(label(*f, "lblMeldung")->text(), QStringLiteral("Bitte wählen Sie eine Referenz-Verlegeart aus."));
    EXPECT_TRUE(gruppe(*f, "fraErgStrom")->isHidden());
    const kp::Grid& g = *grid(*f, "grdRefVA");
    // Built with the factor last worked out, nothing marked.
    EXPECT_EQ(f->dblFaktor(), faktor);
    EXPECT_EQ(g.TextMatrix(zeile(g, 1.5), spalte(g, QStringLiteral("C"))), QStringLiteral("19,5")); // B.52.2
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c)
            EXPECT_NE(g.CellBackColor(r, c), QColor(0, 255, 0));
    // Tab 2 without a method is reset: every capacity cell a dash.
    f->setTab(2);
    wahl(*f, "selRefVA")->setListIndex(0);
    const kp::Grid& k = *grid(*f, "grdKreise");
    for (int r = k.FixedRows(); r < k.Rows(); ++r)
        for (int c = 1; c < k.Cols(); ++c)
            EXPECT_EQ(k.TextMatrix(r, c), QStringLiteral("-"));
}

TEST(StrBelInfo, ReferenceMethodPageArrangementPageAndEscape)
{
    Umgebung u;
    auto f = u.fenster();
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    QStringList titel;
    kp::ModalTreiber treiber([&](QDialog& d) {
        auto* info = dynamic_cast<frmInfoFenster*>(&d);
        ASSERT_NE(info, nullptr);
        titel << info->windowTitle();
        EXPECT_EQ(knopf(*info, "cmdZurueck")->text(), QStringLiteral("Schlie&ssen"));
        if (titel.size() == 1) {
            EXPECT_EQ(label(*info, "lblRefVA")->text(), QStringLiteral("C"));
            EXPECT_FALSE(kptest::Kind<QPlainTextEdit>(*info, "txtErl1")->toPlainText().isEmpty());
            EXPECT_FALSE(label(*info, "picBild1")->pixmap().isNull());
            EXPECT_FALSE(label(*info, "picBild2")->isHidden()); // C has a second sketch
            EXPECT_TRUE(gruppe(*info, "fraAnordnung")->isHidden());
            bild(*info, QStringLiteral("strbel_info_refva"));
            knopf(*info, "cmdZurueck")->click();
        } else {
            EXPECT_EQ(label(*info, "lblAnordnung")->text(),
                      QStringLiteral("Gebündelt auf oder in der Wand, im Rohr oder Kanal"));
            EXPECT_TRUE(kptest::Kind<QPlainTextEdit>(*info, "txtAnordErl")
                            ->toPlainText()
                            .startsWith(QStringLiteral("Gebündelt")));
            EXPECT_FALSE(label(*info, "picAnordnung")->pixmap().isNull());
            EXPECT_TRUE(gruppe(*info, "fraRefVA")->isHidden());
            bild(*info, QStringLiteral("strbel_info_anordnung"));
            // Escape, released on a control inside the window, closes it.
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(kptest::Kind<QPlainTextEdit>(*info, "txtAnordErl"), &los);
        }
        EXPECT_FALSE(info->isVisible());
    });
    knopf(*f, "cmdInfoRefVA")->click();
    knopf(*f, "cmdInfoAnordnung")->click();
    EXPECT_EQ(titel, (QStringList{QStringLiteral("KorvalPro - Referenz-Verlegeart"), QStringLiteral("KorvalPro - Anordnung")}));

    // "[keine]" as method: its button opens nothing.
    wahl(*f, "selRefVA")->setListIndex(0);
    knopf(*f, "cmdInfoRefVA")->click();
    EXPECT_EQ(treiber.anzahl(), 2);
    EXPECT_TRUE(u.err->reports.empty());
}

TEST(StrBelInfo, NoEntryShowsNothingAndAMethodWithoutSecondSketchHidesIt)
{
    Umgebung u;
    frmInfoFenster info(QSize(1000, 700));
    info.oStrBel = u.strBel;
    QString art = QStringLiteral("Anordnung");
    info.Init(art, QStringLiteral("<keine>"));
    EXPECT_EQ(art, QStringLiteral("[keine]"));
    EXPECT_EQ(info.windowTitle(), QStringLiteral("KorvalPro - Information"));

    art = QStringLiteral("RefVA");
    info.Init(art, QStringLiteral("B2"));
    EXPECT_EQ(art, QStringLiteral("RefVA"));
    EXPECT_TRUE(label(info, "picBild2")->isHidden());
    EXPECT_FALSE(label(info, "picBild1")->pixmap().isNull());
}

TEST(StrBelFehler, AnErrorInAHandlerGoesToTheErrorComponent)
{
    Umgebung u;
    auto f = u.fenster();
    // Without the catalogue every lookup fails; no error may leave a handler.
    u.kabel->CloseDatabase();
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    ASSERT_FALSE(u.err->reports.empty());
    EXPECT_EQ(u.err->reports.front().ort(), QStringLiteral("frmStrombelastbarkeit.cboRefVA_Click"));
    u.err->reports.clear();
    waehle(wahl(*f, "selTempUmg"), QStringLiteral(" 35 °C"));
    ASSERT_FALSE(u.err->reports.empty());
    EXPECT_EQ(u.err->reports.front().ort(), QStringLiteral("frmStrombelastbarkeit.FaktorenEinlesen"));
}

TEST(StrBelVariation, BuildsBothTablesFromTheSelection)
{
    Umgebung u;
    auto f = u.fenster();
    waehle(wahl(*f, "selRefVA"), QStringLiteral("C"));
    frmVariation v;
    v.oStrBel = u.strBel;
    EXPECT_EQ(knopf(v, "cmdZurueck")->text(), QStringLiteral("&zurück"));
    label(v, "lblQuerschnitt")->setText(QStringLiteral("2,5 mm²"));
    v.InitTemp();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("KorvalPro - Variationen Temperatur"));
    EXPECT_EQ(grid(v, "grdVariation")->Cols(), 5);
    EXPECT_GT(grid(v, "grdVariation")->Rows(), 1);
    v.InitQuer();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("KorvalPro - Variationen Querschnitt"));
    EXPECT_EQ(grid(v, "grdVariation")->Cols(), 4);
    EXPECT_TRUE(u.err->reports.empty());
}
