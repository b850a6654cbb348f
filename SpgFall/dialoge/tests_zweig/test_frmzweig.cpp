// The branch dialog on a plan: layout, Init for a new and a stored branch, the ways out, the cable warning
// and the commit, including commits that fail half-way and a count the commit refuses.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/ctlAnschluss.h"
#include "SpgFall/dialoge/frmZweig.h"
#include "SpgFall/dialoge/tests/DialogTestHilfe.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/FpZahlFeld.h"
#include "platform/core/MsgBox.h"
#include "platform/gdi/PictureBox.h"
#include "tests/Einfuegen.h"
#include "tests/FakeErrPtnr.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Everything of the plan a commit may touch, as text: elements with class, name and number, connections,
// branch slots and branch membership.
std::string abbild(clsNetz& netz)
{
    std::ostringstream s;
    netz.colObjects.forEach([&](const NetzObjekt& o) {
        s << o->ID() << ':' << o->ClassID() << ':' << o->Name().toStdString() << ':' << o->NO();
        const int16_t k = o->ClassID();
        if (k == 1 || k == 4 || k == 9) {
            std::vector<int32_t> out, kl;
            o->Get_ConnectionsOUT(out, kl);
            s << " out";
            for (int32_t x : out)
                s << ',' << x;
        }
        if (k == 3 || k == 4 || k == 9) {
            int32_t in = -1, kl = -1;
            o->Get_ConnectionIN(in, kl);
            s << " in " << in << '/' << kl;
        }
        if (k == 9) {
            std::vector<int32_t> ids;
            o->Get_ZweigObjects(ids);
            s << " slots";
            for (int32_t x : ids)
                s << ',' << x;
        }
        if (k == 2 || k == 5 || (k >= 6 && k <= 8) || (k >= 10 && k <= 15))
            s << " zweig " << o->ZweigID();
        s << '\n';
        return true;
    });
    return s.str();
}

// A stored branch on outlet 1 of node 2, its slots given as class ids (0 empty); the end node gets one
// outlet.
struct Gespeichert {
    int32_t zweig = -1;
    int32_t ende = -1;
    std::vector<int32_t> ids;
};

Gespeichert zweigAnlegen(clsNetz& netz, const std::vector<int16_t>& klassen)
{
    Gespeichert g;
    g.zweig = netz.AddObject(klasse::Zweig);
    EXPECT_TRUE(netz.Connect(2, g.zweig, 1));
    g.ende = netz.AddObject(klasse::Verteilung);
    netz.FindObject(g.ende)->AddAbgang();
    EXPECT_TRUE(netz.Connect(g.zweig, g.ende, 1));
    for (int16_t k : klassen) {
        if (k == 0) {
            g.ids.push_back(-1);
            continue;
        }
        const int32_t id = netz.AddObject(k);
        netz.FindObject(id)->setName(QStringLiteral("Gerät %1").arg(id));
        g.ids.push_back(id);
    }
    netz.FindObject(g.zweig)->Set_ZweigObjects(g.ids);
    netz.FindObject(g.zweig)->setName(QStringLiteral("Zweig 1"));
    return g;
}

class FrmZweigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oErrPtnr = err;
        // The dialog edits the editor's plan, whose type it takes when it is loaded.
        oNetzGlobal = netz;
        blnGewerbebau = true;
    }
    void TearDown() override
    {
        oErrPtnr.reset();
        oNetzGlobal.reset();
    }
    std::shared_ptr<kptest::FakeErrPtnr> err = std::make_shared<kptest::FakeErrPtnr>();
    kp::MsgBoxRecorder box;
    std::shared_ptr<clsNetz> netz = dialogtest::neuerPlan();
};

QRect geo(QWidget& d, const char* name)
{
    QWidget* w = d.findChild<QWidget*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w ? w->geometry() : QRect();
}

TEST_F(FrmZweigTest, LayoutForBothPlanTypes)
{
    for (bool gewerbe : {true, false}) {
        SCOPED_TRACE(gewerbe);
        blnGewerbebau = gewerbe;
        frmZweig d;
        EXPECT_EQ(d.windowTitle(), "Netzzweig");
        EXPECT_EQ(d.size(), QSize(685, 640));
        EXPECT_EQ(geo(d, "ctlAnschluss"), QRect(10, 20, 665, 57));
        EXPECT_EQ(geo(d, "txtBez"), QRect(10, 112, 665, 24));
        const QRect lbl = geo(d, "lblBez");
        EXPECT_EQ(lbl.x(), 10);
        EXPECT_EQ(lbl.y() + lbl.height(), 112 - 5);
        EXPECT_EQ(geo(d, "fraElemente"), QRect(10, 156, gewerbe ? 660 : 550, 250));
        EXPECT_EQ(geo(d, "fraPb"), QRect(10, 421, 665, 100));
        EXPECT_EQ(geo(d, "pbL"), QRect(0, 15, 80, 80));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(geo(d, QStringLiteral("pb_%1").arg(i).toLatin1().constData()), QRect(82 + 82 * i, 15, 80, 80));
        EXPECT_EQ(geo(d, "pbR"), QRect(574, 15, 80, 80));
        const int zeile1[] = {20, 130, 240, 350, 460, gewerbe ? 570 : 460};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(geo(d, QStringLiteral("pbE_%1").arg(i).toLatin1().constData()), QRect(zeile1[i], 25, 70, 70)) << i;
        for (int i = 6; i <= 10; ++i)
            EXPECT_EQ(geo(d, QStringLiteral("pbE_%1").arg(i).toLatin1().constData()),
                      QRect(20 + 110 * (i - 6), 130, 70, 70));
        for (int i = 0; i <= 10; ++i) {
            const QString n = QStringLiteral("%1").arg(i);
            EXPECT_EQ(geo(d, ("pbDummy_" + n).toLatin1().constData()),
                      geo(d, ("pbE_" + n).toLatin1().constData()));
        }
        EXPECT_EQ(d.findChild<QWidget*>("pbDummy_4")->isHidden(), !gewerbe);
        const auto titel = d.findChildren<QLabel*>(QRegularExpression("^lblTitel_"));
        EXPECT_EQ(titel.size(), gewerbe ? 17 : 15);
        // The three lines of the selective main breaker under cell 10.
        const QString letzte = QStringLiteral("lblTitel_%1").arg(titel.size() - 1);
        auto* l = d.findChild<QLabel*>(letzte);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), "schalter");
        EXPECT_EQ(l->geometry(), QRect(440, 230, 110, 15));
        EXPECT_EQ(d.findChild<QLabel*>("lblTitel_0")->geometry(), QRect(0, 95, 110, 15));
        EXPECT_EQ(d.findChild<QLabel*>("lblTitel_1")->text(), "Fehlerstromschutz-");
        EXPECT_EQ(geo(d, "fraFrame"), QRect(258, 569, 169, 49));
        EXPECT_EQ(geo(d, "cmdOk"), QRect(10, 579, 129, 41));
        EXPECT_EQ(geo(d, "cmdCancel"), QRect(546, 579, 129, 41));
        EXPECT_EQ(d.findChild<QPushButton*>("cmdOk")->text(), "&Übernehmen");
        EXPECT_EQ(d.findChild<QPushButton*>("cmdCancel")->text(), "&Abbrechen");
        EXPECT_EQ(d.findChild<QLabel*>("lblAnz")->text(), "Anzahl:");
    }
}

TEST_F(FrmZweigTest, NewBranch)
{
    const std::string vorher = abbild(*netz);
    NetzObjekt knoten = netz->FindObject(2);
    int16_t pen = -1;
    LeiterFlags l{};
    knoten->Get_Verschaltung(pen, l, 1);
    frmZweig d;
    d.Init(netz, knoten, 1);
    ZweigZeile& z = d.Zeile();
    EXPECT_EQ(z.Anzahl(), 1);
    EXPECT_EQ(z.Klasse(1), klasse::Leitung);
    EXPECT_EQ(d.findChild<kp::FpLongInteger*>("fpAnzahl")->text(), "1");
    EXPECT_EQ(d.findChild<QLineEdit*>("txtBez")->text(), "");
    EXPECT_FALSE(d.Zweig());
    // The working cable is not in the plan, and nothing of the plan changed.
    EXPECT_FALSE(netz->FindObject(z.ElementID(1)));
    EXPECT_EQ(abbild(*netz), vorher);
    int16_t pen2 = -1;
    bool l1, l2, l3;
    d.findChild<ctlAnschluss*>("ctlAnschluss")->GetVerschaltung(pen2, l1, l2, l3);
    EXPECT_EQ(pen2, pen);
    EXPECT_EQ(l1, l[1]);
    EXPECT_EQ(l2, l[2]);
    EXPECT_EQ(l3, l[3]);
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("pb_%1").arg(i))->isHidden()) << i;
    EXPECT_EQ(geo(d, "pbR").x(), 164);
    EXPECT_TRUE(box.calls().empty());
    d.show();
    dialogtest::bild(d, "Netzzweig_neu");
}

TEST_F(FrmZweigTest, StoredBranchOpensWithCopies)
{
    const Gespeichert g = zweigAnlegen(*netz, {klasse::Zaehler, 0, klasse::Sicherung, klasse::Leitung});
    const std::string vorher = abbild(*netz);
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    ZweigZeile& z = d.Zeile();
    EXPECT_EQ(z.Anzahl(), 4);
    EXPECT_EQ(d.findChild<kp::FpLongInteger*>("fpAnzahl")->text(), "4");
    EXPECT_EQ(d.findChild<QLineEdit*>("txtBez")->text(), "Zweig 1");
    EXPECT_TRUE(z.IstLeer(2));
    for (int k : {1, 3, 4}) {
        SCOPED_TRACE(k);
        const NetzObjekt original = netz->FindObject(g.ids[static_cast<size_t>(k - 1)]);
        EXPECT_NE(z.ElementID(k), original->ID());
        EXPECT_EQ(z.Klasse(k), original->ClassID());
        EXPECT_EQ(z.Element(k)->Name(), original->Name());
        EXPECT_FALSE(netz->FindObject(z.ElementID(k)));
    }
    EXPECT_EQ(abbild(*netz), vorher);
    EXPECT_EQ(geo(d, "pbR").x(), 82 * 5);
}

TEST_F(FrmZweigTest, APositionThePlanDoesNotKnowStaysEmpty)
{
    const Gespeichert g = zweigAnlegen(*netz, {klasse::Zaehler, klasse::Klemme, klasse::Leitung});
    // The plan lost the terminal but the branch still names it (as a damaged file could).
    netz->colObjects.Remove(g.ids[1]);
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    EXPECT_EQ(d.Zeile().Anzahl(), 3);
    EXPECT_EQ(d.Zeile().Klasse(1), klasse::Zaehler);
    EXPECT_TRUE(d.Zeile().IstLeer(2));
    EXPECT_EQ(d.Zeile().Klasse(3), klasse::Leitung);
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_TRUE(box.calls()[0].prompt.contains(QString::number(g.ids[1])));
}

TEST_F(FrmZweigTest, PreviewsFollowThePhaseBoxes)
{
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    auto* links = d.findChild<kp::gdi::PictureBox*>("pbL");
    auto* rechts = d.findChild<kp::gdi::PictureBox*>("pbR");
    const QImage vorherL = links->Image();
    const QImage vorherR = rechts->Image();
    // Something is drawn on the grey background.
    bool gezeichnet = false;
    for (int x = 0; x < vorherL.width() && !gezeichnet; ++x)
        for (int y = 0; y < vorherL.height() && !gezeichnet; ++y)
            gezeichnet = vorherL.pixelColor(x, y) != QColor(0xE0, 0xE0, 0xE0);
    EXPECT_TRUE(gezeichnet);
    // L2 and L3 off: the three-phase marks of the outlet go at once, on both previews.
    d.findChild<QCheckBox*>("chkL_1")->click();
    d.findChild<QCheckBox*>("chkL_2")->click();
    const QImage einphasigL = links->Image();
    EXPECT_NE(einphasigL, vorherL);
    EXPECT_NE(rechts->Image(), vorherR);
    // Both on again: the pictures the dialog opened with.
    d.findChild<QCheckBox*>("chkL_1")->click();
    d.findChild<QCheckBox*>("chkL_2")->click();
    EXPECT_EQ(links->Image(), vorherL);
    EXPECT_EQ(rechts->Image(), vorherR);
    // The plan's outlet is not touched before OK.
    int16_t pen = -1;
    LeiterFlags l{};
    netz->FindObject(2)->Get_Verschaltung(pen, l, 1);
    EXPECT_TRUE(l[1] && l[2] && l[3]);
    kptest::BildAblegen(einphasigL, QStringLiteral("frmZweig_vorschau_L1"));
    kptest::BildAblegen(vorherL, QStringLiteral("frmZweig_vorschau_L123"));
}

TEST_F(FrmZweigTest, ThreeWaysOutLeaveThePlan)
{
    zweigAnlegen(*netz, {klasse::Zaehler, klasse::Leitung});
    const std::string vorher = abbild(*netz);
    for (int weg = 0; weg < 3; ++weg) {
        SCOPED_TRACE(weg);
        frmZweig d;
        d.Init(netz, netz->FindObject(2), 1);
        d.show();
        // Some editing first: a fuse in front of the meter, the meter to the palette.
        EXPECT_TRUE(d.Zeile().Ablegen(QStringLiteral("pbE"), 7, 0));
        EXPECT_TRUE(d.Zeile().Ablegen(QStringLiteral("pb"), 1, std::nullopt));
        d.findChild<QLineEdit*>("txtBez")->setText("anders");
        if (weg == 0)
            d.findChild<QPushButton*>("cmdCancel")->click();
        else if (weg == 1)
            QTest::keyRelease(d.findChild<QLineEdit*>("txtBez"), Qt::Key_Escape);
        else
            d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.blnChanged);
        EXPECT_EQ(abbild(*netz), vorher);
    }
}

TEST_F(FrmZweigTest, TwoCablesWarnAndKeepOkOff)
{
    zweigAnlegen(*netz, {klasse::Leitung, klasse::Zaehler, klasse::Leitung});
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    ASSERT_FALSE(box.calls().empty());
    for (const kp::MsgBoxCall& c : box.calls()) {
        EXPECT_EQ(c.prompt, "Es darf nur eine Leitung je Netzzweig angeschlossen werden!");
        EXPECT_EQ(c.title, "Fehler");
        EXPECT_EQ(c.style, kp::mb::OKOnly | kp::mb::Exclamation);
    }
    EXPECT_FALSE(d.findChild<QPushButton*>("cmdOk")->isEnabled());
}

TEST_F(FrmZweigTest, CommitNewBranch)
{
    const int32_t vorherAnzahl = netz->colObjects.Count();
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    d.show();
    ASSERT_TRUE(d.Zeile().Ablegen(QStringLiteral("pbE"), 0, 0)); // meter in front of the cable
    const int32_t zaehler = d.Zeile().ElementID(1);
    const int32_t kabel = d.Zeile().ElementID(2);
    d.findChild<QLineEdit*>("txtBez")->setText("Keller");
    d.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_TRUE(d.blnChanged);
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(d.Zweig());
    const int32_t zweig = d.Zweig()->ID();
    EXPECT_EQ(d.Zweig()->Name(), "Keller");
    // Branch, end node and the two devices.
    EXPECT_EQ(netz->colObjects.Count(), vorherAnzahl + 4);
    int32_t belegt = -1;
    objektAls<clsVerteilung>(netz->FindObject(2))->Get_ConnectionAbgang(1, belegt);
    EXPECT_EQ(belegt, zweig);
    std::vector<int32_t> out, kl;
    d.Zweig()->Get_ConnectionsOUT(out, kl);
    ASSERT_EQ(out.size(), 1u);
    const NetzObjekt ende = netz->FindObject(out[0]);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->ClassID(), klasse::Verteilung);
    EXPECT_EQ(ende->AnzahlAbgaenge(), 1);
    std::vector<int32_t> ids;
    d.Zweig()->Get_ZweigObjects(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{zaehler, kabel}));
    EXPECT_EQ(netz->FindObject(zaehler)->ZweigID(), zweig);
    EXPECT_EQ(netz->FindObject(kabel)->ZweigID(), zweig);
    EXPECT_TRUE(box.calls().empty());
}

// A count the row cannot take stays in the field as pasted; committing then would store a row the field
// does not show.
TEST_F(FrmZweigTest, ACountBeyondOneToSixIsRefusedOnCommit)
{
    const struct {
        const char* text;
        bool gut;
    } faelle[] = {{"0", false}, {"7", false}, {"6", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const std::string vorher = abbild(*netz);
        frmZweig d;
        d.Init(netz, netz->FindObject(2), 1);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        auto* feld = d.findChild<kp::FpLongInteger*>("fpAnzahl");
        feld->setFocus();
        kptest::Einfuegen(feld, QString::fromUtf8(f.text));
        box.clear();
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        if (f.gut) {
            EXPECT_TRUE(box.calls().empty());
            ASSERT_TRUE(d.blnChanged);
            std::vector<int32_t> ids;
            d.Zweig()->Get_ZweigObjects(ids);
            EXPECT_EQ(ids.size(), 6u);
            continue;
        }
        ASSERT_EQ(box.calls().size(), 1u);
        EXPECT_EQ(box.calls()[0].prompt, "Die Anzahl muss zwischen 1 und 6 liegen!");
        EXPECT_EQ(box.calls()[0].title, "Zweig [Anzahl]");
        EXPECT_EQ(QApplication::focusWidget(), feld);
        EXPECT_FALSE(d.blnChanged);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Zeile().Anzahl(), 1);
        EXPECT_EQ(abbild(*netz), vorher);
    }
}

TEST_F(FrmZweigTest, CommitStoredBranchUnchanged)
{
    const Gespeichert g = zweigAnlegen(*netz, {klasse::Zaehler, klasse::Sicherung, klasse::Leitung});
    std::vector<int32_t> endeVorher, kl;
    netz->FindObject(g.zweig)->Get_ConnectionsOUT(endeVorher, kl);
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    d.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_TRUE(d.blnChanged);
    std::vector<int32_t> ids;
    netz->FindObject(g.zweig)->Get_ZweigObjects(ids);
    ASSERT_EQ(ids.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(ids[i], g.ids[i]);
        EXPECT_FALSE(netz->FindObject(g.ids[i])) << "original still in the plan";
        ASSERT_TRUE(netz->FindObject(ids[i]));
        EXPECT_EQ(netz->FindObject(ids[i])->ClassID(),
                  std::vector<int16_t>({klasse::Zaehler, klasse::Sicherung, klasse::Leitung})[i]);
        EXPECT_EQ(netz->FindObject(ids[i])->ZweigID(), g.zweig);
    }
    EXPECT_EQ(d.Zweig()->ID(), g.zweig);
    std::vector<int32_t> endeNachher;
    netz->FindObject(g.zweig)->Get_ConnectionsOUT(endeNachher, kl);
    EXPECT_EQ(endeNachher, endeVorher);
    EXPECT_TRUE(netz->FindObject(g.ende));
    int32_t belegt = -1;
    objektAls<clsVerteilung>(netz->FindObject(2))->Get_ConnectionAbgang(1, belegt);
    EXPECT_EQ(belegt, g.zweig);
    EXPECT_EQ(netz->FindObject(g.zweig)->Name(), "Zweig 1");
}

TEST_F(FrmZweigTest, EmptyPositionsAreStoredAsMinusOne)
{
    const Gespeichert g = zweigAnlegen(*netz, {0, klasse::Leitung, 0});
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    const int32_t kabel = d.Zeile().ElementID(2);
    d.findChild<QLineEdit*>("txtBez")->clear();
    d.findChild<QPushButton*>("cmdOk")->click();
    std::vector<int32_t> ids;
    netz->FindObject(g.zweig)->Get_ZweigObjects(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{-1, kabel, -1}));
    EXPECT_EQ(netz->FindObject(g.zweig)->Name(), "");
}

TEST_F(FrmZweigTest, AnInsertFailingHalfWayLeavesThePlan)
{
    const Gespeichert g = zweigAnlegen(*netz, {klasse::Zaehler, klasse::Sicherung, klasse::Leitung});
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    d.show();
    // Another element already holds the ID of the third copy, so that copy cannot go in.
    NetzObjekt fremd = netz->CreateObject(klasse::Klemme, QString(), d.Zeile().ElementID(3));
    ASSERT_GT(netz->InsertObject(fremd), 0);
    const std::string vorher = abbild(*netz);
    d.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_EQ(abbild(*netz), vorher);
    EXPECT_FALSE(d.blnChanged);
    EXPECT_TRUE(d.isVisible());
    ASSERT_FALSE(box.calls().empty());
    EXPECT_EQ(box.calls().back().prompt, "Fehler: Ein Objekt des Zweiges konnte dem Netz nicht hinzugefügt werden!");
    EXPECT_EQ(box.calls().back().style, kp::mb::OKOnly | kp::mb::Exclamation);
    for (int32_t id : g.ids)
        EXPECT_TRUE(netz->FindObject(id));
}

TEST_F(FrmZweigTest, AFailedNewBranchCommitLeavesThePlan)
{
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    d.show();
    // The outlet is taken behind the dialog's back: the branch cannot be connected.
    const int32_t verbraucher = netz->AddObject(klasse::Verbraucher);
    ASSERT_TRUE(netz->Connect(2, verbraucher, 1));
    const std::string vorher = abbild(*netz);
    d.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_EQ(abbild(*netz), vorher);
    EXPECT_FALSE(d.blnChanged);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Zweig());
    ASSERT_FALSE(box.calls().empty());
    EXPECT_EQ(box.calls().back().prompt,
              "Fehler: Das Zweigobjekt konnte nicht an die Verteilung angeschlossen werden!");
    d.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(abbild(*netz), vorher);
}

TEST_F(FrmZweigTest, FullRowInAGewerbebauPlan)
{
    const Gespeichert g = zweigAnlegen(*netz, {klasse::Zaehler, klasse::Fehlerstromschutzschalter, klasse::Schalter,
                                               klasse::Klemme, klasse::Sicherung, klasse::Leitung});
    netz->FindObject(g.zweig)->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, true, true}, 1);
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    EXPECT_EQ(d.Zeile().Anzahl(), 6);
    EXPECT_TRUE(d.findChild<QWidget*>("pbE_5")->isHidden());
    EXPECT_TRUE(d.findChild<QWidget*>("pbE_7")->isHidden());
    EXPECT_FALSE(d.findChild<QWidget*>("pbE_4")->isHidden());
    EXPECT_EQ(geo(d, "pbR").x(), 574);
    d.show();
    dialogtest::bild(d, "Netzzweig_voll");
}

TEST_F(FrmZweigTest, ResidentialPalette)
{
    blnGewerbebau = false;
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    EXPECT_TRUE(d.findChild<QWidget*>("pbE_4")->isHidden());
    EXPECT_FALSE(d.findChild<QWidget*>("pbE_5")->isHidden());
    d.show();
    dialogtest::bild(d, "Netzzweig_wohnungsbau");
}

} // namespace
