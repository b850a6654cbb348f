// The device selection dialog driven without showing it: the design -> characteristic -> rated current
// cascade (each choice from code runs its handler once), preselection by text and rated current, the
// kind titles, the incomplete-choice message, cancel, close box and Esc, and the drawn band. Rendered
// pictures of real devices go to KP_PNG_DIR when it is set.
#include "Schutz/KPSchutz.h"
#include "Schutz/QuenraSchutz.h"
#include "Schutz/Schutzkennlinie.h"
#include "Schutz/frmSicherung.h"
#include "Schutz/tests/SchutzTestSupport.h"
#include "platform/controls/CurvePlot.h"
#include "platform/core/MsgBox.h"
#include "tests/BildAblage.h"
#include "tests/Kind.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace schutz;

namespace {

// F: D0 with one characteristic (two devices share 16 A), NH00 with two (gG holds a device without a
// rating). LS: one design with B and C. FI: one design, ratings in mA.
const char* kGeraete = R"SQL(
CREATE TABLE SCHALTGERAETE_BAUFORM (GERAETEKENNUNG TEXT COLLATE NOCASE, BAUFORM TEXT COLLATE NOCASE);
CREATE TABLE SCHALTGERAETEBAUFORM (BAUFORMKENNUNG TEXT COLLATE NOCASE, GERATEKENNUNG TEXT COLLATE NOCASE);
CREATE TABLE SICHERUNG (ID INTEGER PRIMARY KEY, BAUFORMKENNUNG TEXT COLLATE NOCASE, CHARAKTERISTIK TEXT COLLATE NOCASE, IBEMESSUNG REAL);
CREATE TABLE KATALOG (ID INTEGER PRIMARY KEY, BAUFORMKENNUNG TEXT, CHARAKTERISTIK TEXT, IBEMESSUNG REAL);
CREATE TABLE Stuetzpunkt (ID INTEGER PRIMARY KEY, SicherungID INTEGER, I REAL, tMin REAL, tMax REAL);
INSERT INTO SCHALTGERAETE_BAUFORM VALUES ('F', 'D0'), ('F', 'NH00'), ('LS', 'LS'), ('FI', 'FI');
INSERT INTO SICHERUNG VALUES (1, 'D0', 'gL', 10), (2, 'D0', 'gL', 16), (3, 'D0', 'gL', 16),
  (4, 'NH00', 'gL', 16), (5, 'NH00', 'gG', 25), (6, 'NH00', 'gG', NULL),
  (7, 'LS', 'B', 16), (8, 'LS', 'C', 16), (9, 'LS', 'C', 10),
  (10, 'FI', 'A', 0.03), (11, 'FI', 'A', 0.3);
INSERT INTO Stuetzpunkt (SicherungID, I, tMin, tMax) VALUES
  (3, 20, 3600, NULL), (3, 33, 10, NULL), (3, 85, 0.1, NULL), (3, 1000, 0.001, NULL),
  (3, 25.6, NULL, 3600), (3, 65, NULL, 5), (3, 150, NULL, 0.1), (3, 1000, NULL, 0.00225),
  (2, 20, 3600, NULL), (2, 33, 10, NULL), (2, 85, 0.1, NULL), (2, 1000, 0.001, NULL),
  (2, 25.6, NULL, 3600), (2, 65, NULL, 5), (2, 150, NULL, 0.1), (2, 1000, NULL, 0.00225),
  (1, 13, 3600, NULL), (1, 21, 10, NULL), (1, 55, 0.1, NULL), (1, 600, 0.001, NULL),
  (1, 16, NULL, 3600), (1, 40, NULL, 5), (1, 95, NULL, 0.1), (1, 600, NULL, 0.00225),
  (6, 13, 3600, NULL), (6, 21, 10, NULL), (6, 55, 0.1, NULL), (6, 600, 0.001, NULL),
  (6, 16, NULL, 3600), (6, 40, NULL, 5), (6, 95, NULL, 0.1), (6, 600, NULL, 0.00225),
  (8, 18.1, 3600, NULL), (8, 23, 60, NULL), (8, 80, 5, NULL), (8, 80.1, 0.01, NULL), (8, 1000, 0.005, NULL),
  (8, 21.8, NULL, 3600), (8, 35, NULL, 60), (8, 160, NULL, 5), (8, 160.1, NULL, 0.01), (8, 1000, NULL, 0.01);
)SQL";

// Counts the list and curve queries the dialog makes, passing each on to the real object.
class ZaehlendeKennlinie : public clsKPSchutzkennlinie {
public:
    explicit ZaehlendeKennlinie(clsKPSchutzkennlinie& echt) : m(echt) {}
    int bauformen = 0, charakteristiken = 0, sicherungen = 0, kurvenMin = 0, kurvenMax = 0;

    void* QueryInterface(std::string_view iid) override { return m.QueryInterface(iid); }
    long GetAusloesestrom(double t, double& a, double& b, long id) override { return m.GetAusloesestrom(t, a, b, id); }
    bool OpenKennlinienDatabase(const QString& p) override { return m.OpenKennlinienDatabase(p); }
    void CloseKennlinienDatabase() override { m.CloseKennlinienDatabase(); }
    kp::ado::ConnectionPtr cnnKennlinien() const override { return m.cnnKennlinien(); }
    kp::ado::RecordsetPtr rsBauformen(const QString& a) override { ++bauformen; return m.rsBauformen(a); }
    kp::ado::RecordsetPtr rsCharakteristiken(const QString& b) override { ++charakteristiken; return m.rsCharakteristiken(b); }
    kp::ado::RecordsetPtr rsSicherungen(const QString& b, const QString& c) override { ++sicherungen; return m.rsSicherungen(b, c); }
    long InitKennlinieMin(long id, std::vector<double>& x, std::vector<double>& y) override { ++kurvenMin; return m.InitKennlinieMin(id, x, y); }
    long InitKennlinieMax(long id, std::vector<double>& x, std::vector<double>& y) override { ++kurvenMax; return m.InitKennlinieMax(id, x, y); }
    long GetAusschaltzeit(double i, double& a, double& b, long id) override { return m.GetAusschaltzeit(i, a, b, id); }
    double Ip_min_von() const override { return m.Ip_min_von(); }
    double Ip_min_bis() const override { return m.Ip_min_bis(); }
    double Ip_max_von() const override { return m.Ip_max_von(); }
    double Ip_max_bis() const override { return m.Ip_max_bis(); }
    double t_min_von() const override { return m.t_min_von(); }
    double t_min_bis() const override { return m.t_min_bis(); }
    double t_max_von() const override { return m.t_max_von(); }
    double t_max_bis() const override { return m.t_max_bis(); }
    bool PegasusMethode(double a, double b, double c, double d, double y, double xm, double& x) override { return m.PegasusMethode(a, b, c, d, y, xm, x); }
    bool SplineInterpolation(const std::vector<double>& T, const std::vector<double>& y, std::vector<double>& bs,
                             std::vector<double>& cs, std::vector<double>& dS, int16_t& n) override { return m.SplineInterpolation(T, y, bs, cs, dS, n); }
    bool PARVIONFindParamByImin(const QString& g, double i, const QString& c, QString& b, double& n, long& id) override { return m.PARVIONFindParamByImin(g, i, c, b, n, id); }

private:
    clsKPSchutzkennlinie& m;
};

// Controls of the dialog by name.
using kptest::knopf;
using kptest::liste;

kp::CurvePlot* kennlinien(const QWidget& d)
{
    return kptest::Kind<kp::CurvePlot>(d, "ctlKennlinien");
}

// The user's choice of an entry, as the combo box reports it.
void waehle(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QStringList eintraege(const QComboBox* combo)
{
    QStringList s;
    for (int i = 0; i < combo->count(); ++i)
        s << combo->itemText(i);
    return s;
}

class SicherungDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("Datenbank");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QDir(dir.path()).filePath("Datenbank/Schutzmodul.mdb").toUtf8().constData(), &db), SQLITE_OK);
        char* fehler = nullptr;
        ASSERT_EQ(sqlite3_exec(db, kGeraete, nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
        sqlite3_close(db);
        ASSERT_TRUE(echt.OpenKennlinienDatabase(dir.path()));
    }
    void TearDown() override { EXPECT_TRUE(e.fake->reports.empty()) << e.fake->reports.front().ort().toStdString(); }

    bool init(const QString& art, const QString& bauform, const QString& charakteristik, double nenn)
    {
        return dlg.Init(*schutz, kl, art, bauform, charakteristik, 99, nenn);
    }

    kptest::TempDir dir;
    ErrPtnrFixture e;
    Schutzkennlinie echt;
    ZaehlendeKennlinie kl{echt};
    std::shared_ptr<clsKPSchutz> schutz = CreateKPSchutz();
    frmSicherung dlg;
};

} // namespace

TEST(SicherungDialogText, RatedCurrentsReadInMilliamperesBelowOneAmpere)
{
    const struct {
        double i;
        const char* text;
    } faelle[] = {{0.03, "30 mA"}, {0.3, "300 mA"}, {0.0005, "0 mA"}, {0.0015, "2 mA"}, {1, "1 A"},
                  {16, "16 A"}, {12.5, "12,5 A"}, {630, "630 A"}};
    for (const auto& f : faelle)
        EXPECT_EQ(frmSicherung::FormatNennstrom(f.i), QString::fromUtf8(f.text)) << f.i;
}

TEST_F(SicherungDialog, ANewFuseOffersTheDesignsAndChoosesNothing)
{
    ASSERT_TRUE(init("F", "", "", 0));
    EXPECT_EQ(dlg.windowTitle(), "Sicherung");
    EXPECT_EQ(kptest::Kind<QGroupBox>(dlg, "fraFrame")->title(), "Sicherung");
    EXPECT_FALSE(liste(dlg, "cmbBauform")->isHidden());
    EXPECT_EQ(eintraege(liste(dlg, "cmbBauform")), (QStringList{"D0", "NH00"}));
    EXPECT_EQ(liste(dlg, "cmbBauform")->currentIndex(), -1);
    EXPECT_EQ(liste(dlg, "cmbCharakteristik")->count(), 0);
    EXPECT_EQ(liste(dlg, "cmbNennstrom")->count(), 0);
    EXPECT_EQ(kennlinien(dlg)->CurveCount(), 0);
    EXPECT_EQ(kl.kurvenMin + kl.kurvenMax, 0);
    kptest::BildAblegen(dlg, "frmSicherung_leer.png");
}

TEST_F(SicherungDialog, TheCascadeWithOneCharacteristicEndsInTheChosenDevicesBand)
{
    ASSERT_TRUE(init("F", "", "", 0));
    waehle(liste(dlg, "cmbBauform"), 0); // D0: its only characteristic is taken at once
    EXPECT_EQ(liste(dlg, "cmbCharakteristik")->currentText(), "gL");
    EXPECT_FALSE(liste(dlg, "cmbCharakteristik")->isEnabled());
    EXPECT_EQ(eintraege(liste(dlg, "cmbNennstrom")), (QStringList{"10 A", "16 A", "16 A"}));
    EXPECT_EQ(liste(dlg, "cmbNennstrom")->currentIndex(), -1);
    EXPECT_EQ(kennlinien(dlg)->CurveCount(), 0);

    waehle(liste(dlg, "cmbNennstrom"), 1);
    EXPECT_EQ(kennlinien(dlg)->CurveNames(), (QStringList{"gL 16 A min", "gL 16 A max"}));
    EXPECT_EQ(kennlinien(dlg)->CurveColor("gL 16 A min"), QColor(0, 0, 255));
    EXPECT_EQ(kennlinien(dlg)->CurveColor("gL 16 A max"), QColor(0, 255, 0));
    // The axes are fitted to the band (20 A .. 1000 A, 1 ms .. 1 h).
    EXPECT_DOUBLE_EQ(kennlinien(dlg)->XMin(), 10);
    EXPECT_DOUBLE_EQ(kennlinien(dlg)->XMax(), 1000);
    EXPECT_DOUBLE_EQ(kennlinien(dlg)->YMin(), 0.001);
    EXPECT_DOUBLE_EQ(kennlinien(dlg)->YMax(), 10000);

    QSignalSpy fertig(&dlg, &QDialog::finished);
    dlg.cmdOk_Click();
    EXPECT_EQ(fertig.count(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    QString bauform, charakteristik;
    long id = -5;
    double nenn = -5;
    EXPECT_TRUE(dlg.FetchData(bauform, charakteristik, id, nenn));
    EXPECT_EQ(bauform, "D0");
    EXPECT_EQ(charakteristik, "gL");
    EXPECT_EQ(id, 2);
    EXPECT_EQ(nenn, 16);
}

TEST_F(SicherungDialog, PreselectionByTextAndRatedCurrentRunsEachHandlerOnce)
{
    // One design, chosen by itself; the characteristic and the rating found by text and value.
    ASSERT_TRUE(init("LS", "LS", "C", 16));
    EXPECT_TRUE(liste(dlg, "cmbBauform")->isHidden());
    EXPECT_TRUE(kptest::Kind<QLabel>(dlg, "lblBauform")->isHidden());
    EXPECT_EQ(dlg.AuswahlBauform(), "LS");
    EXPECT_TRUE(liste(dlg, "cmbCharakteristik")->isEnabled());
    EXPECT_EQ(liste(dlg, "cmbCharakteristik")->currentText(), "C");
    EXPECT_EQ(eintraege(liste(dlg, "cmbNennstrom")), (QStringList{"10 A", "16 A"}));
    EXPECT_EQ(liste(dlg, "cmbNennstrom")->currentText(), "16 A");
    EXPECT_EQ(kennlinien(dlg)->CurveNames(), (QStringList{"C 16 A min", "C 16 A max"}));
    EXPECT_EQ(dlg.windowTitle(), "Leitungsschutzschalter");
    // Design list once; characteristics by the design's choice and by Init; ratings by the
    // characteristic's choice and by Init; the band by the rating's choice and by Init. A handler that
    // ran twice for one choice from code would show here.
    EXPECT_EQ(kl.bauformen, 1);
    EXPECT_EQ(kl.charakteristiken, 2);
    EXPECT_EQ(kl.sicherungen, 2);
    EXPECT_EQ(kl.kurvenMin, 2);
    EXPECT_EQ(kl.kurvenMax, 2);

    QString bauform, charakteristik;
    long id = 0;
    double nenn = 0;
    EXPECT_TRUE(dlg.FetchData(bauform, charakteristik, id, nenn));
    EXPECT_EQ(id, 8);
}

TEST_F(SicherungDialog, ASharedRatedCurrentPreselectsTheLaterDevice)
{
    ASSERT_TRUE(init("F", "D0", "gL", 16));
    EXPECT_EQ(liste(dlg, "cmbBauform")->currentText(), "D0");
    EXPECT_EQ(liste(dlg, "cmbNennstrom")->currentIndex(), 2);
    QString bauform, charakteristik;
    long id = 0;
    double nenn = 0;
    ASSERT_TRUE(dlg.FetchData(bauform, charakteristik, id, nenn));
    EXPECT_EQ(id, 3);
}

TEST_F(SicherungDialog, AStoredCharacteristicTheDesignDoesNotOfferChoosesNothing)
{
    ASSERT_TRUE(init("F", "NH00", "gX", 16));
    EXPECT_EQ(liste(dlg, "cmbBauform")->currentText(), "NH00");
    EXPECT_EQ(liste(dlg, "cmbCharakteristik")->count(), 2);
    EXPECT_EQ(liste(dlg, "cmbCharakteristik")->currentIndex(), -1);
    EXPECT_EQ(liste(dlg, "cmbNennstrom")->count(), 0);
    EXPECT_EQ(kennlinien(dlg)->CurveCount(), 0);
    EXPECT_EQ(dlg.AuswahlCharakteristik(), "");

    // Choosing gG lists its ratings; the device without a rating reads 0 mA and, as a new
    // characteristic asks for the rating 0, it is the one chosen.
    waehle(liste(dlg, "cmbCharakteristik"), static_cast<int>(eintraege(liste(dlg, "cmbCharakteristik")).indexOf("gG")));
    EXPECT_EQ(eintraege(liste(dlg, "cmbNennstrom")), (QStringList{"0 mA", "25 A"}));
    EXPECT_EQ(liste(dlg, "cmbNennstrom")->currentIndex(), 0);
}

TEST_F(SicherungDialog, ResidualCurrentDevicesShowTheirCurrentInMilliamperes)
{
    ASSERT_TRUE(init("FI", "FI", "A", 0.03));
    EXPECT_EQ(kptest::Kind<QLabel>(dlg, "Label3")->text(), "Fehlerstrom:");
    EXPECT_EQ(dlg.windowTitle(), "Fehlerstromsschutzschalter");
    EXPECT_EQ(eintraege(liste(dlg, "cmbNennstrom")), (QStringList{"30 mA", "300 mA"}));
    EXPECT_EQ(liste(dlg, "cmbNennstrom")->currentText(), "30 mA");
    EXPECT_FALSE(liste(dlg, "cmbCharakteristik")->isEnabled());
    // No support points for this device: its band cannot be loaded and nothing is drawn. The load
    // failure is the characteristic object's report, not the dialog's.
    EXPECT_EQ(kennlinien(dlg)->CurveCount(), 0);
    for (const auto& r : e.fake->reports)
        EXPECT_TRUE(r.ort().startsWith("clsKPSchutzkennlinie.")) << r.ort().toStdString();
    e.fake->reports.clear();
}

TEST_F(SicherungDialog, AnUnknownKindShowsNoDesignList)
{
    ASSERT_TRUE(init("?", "", "", 0));
    EXPECT_EQ(dlg.windowTitle(), "unbekannt");
    EXPECT_TRUE(liste(dlg, "cmbBauform")->isHidden());
    EXPECT_EQ(liste(dlg, "cmbBauform")->count(), 0);
    EXPECT_EQ(kptest::Kind<QLabel>(dlg, "Label3")->text(), "Nennstrom:");
}

TEST_F(SicherungDialog, OkWithoutRatedCurrentAsksForTheRestAndStaysOpen)
{
    ASSERT_TRUE(init("F", "D0", "gL", 0));
    kp::MsgBoxRecorder mb;
    QSignalSpy fertig(&dlg, &QDialog::finished);
    dlg.cmdOk_Click();
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, "Die Angaben sind nicht vollständig!");
    EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation);
    EXPECT_EQ(mb.calls()[0].title, "KorvalPro");
    EXPECT_EQ(fertig.count(), 0);
}

TEST_F(SicherungDialog, CancelAfterAnotherDesignKeepsTheDeviceButReturnsTheNewDesign)
{
    ASSERT_TRUE(init("F", "D0", "gL", 16));
    waehle(liste(dlg, "cmbBauform"), 1); // NH00: two characteristics, none chosen, ratings emptied
    EXPECT_EQ(liste(dlg, "cmbNennstrom")->count(), 0);
    EXPECT_EQ(kennlinien(dlg)->CurveCount(), 0);
    dlg.cmdCancel_Click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    QString bauform = "alt", charakteristik = "alt";
    long id = 77;
    double nenn = 77;
    EXPECT_FALSE(dlg.FetchData(bauform, charakteristik, id, nenn));
    EXPECT_EQ(bauform, "NH00");
    EXPECT_EQ(charakteristik, "");
    EXPECT_EQ(id, 77);
    EXPECT_EQ(nenn, 77);
}

TEST_F(SicherungDialog, CloseBoxAndEscKeepTheChoice)
{
    ASSERT_TRUE(init("F", "D0", "gL", 0));
    waehle(liste(dlg, "cmbNennstrom"), 0);
    dlg.close();
    QString bauform, charakteristik;
    long id = 0;
    double nenn = 0;
    EXPECT_TRUE(dlg.FetchData(bauform, charakteristik, id, nenn));
    EXPECT_EQ(id, 1);

    frmSicherung zweiter;
    ASSERT_TRUE(zweiter.Init(*schutz, kl, "F", "D0", "gL", 0, 16));
    QSignalSpy fertig(&zweiter, &QDialog::finished);
    QTest::keyClick(&zweiter, Qt::Key_Escape);
    EXPECT_EQ(fertig.count(), 1);
    EXPECT_TRUE(zweiter.FetchData(bauform, charakteristik, id, nenn));
    EXPECT_EQ(id, 3);
}

// The window does not preview keys: while a control has the focus, Esc and Ctrl+C are the control's
// keys and the window stays open.
TEST_F(SicherungDialog, EscAndCtrlCInAControlLeaveTheWindowOpen)
{
    ASSERT_TRUE(init("F", "D0", "gL", 16));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QSignalSpy fertig(&dlg, &QDialog::finished);
    for (QWidget* w : std::initializer_list<QWidget*>{liste(dlg, "cmbBauform"), liste(dlg, "cmbNennstrom"),
                                                      knopf(dlg, "cmdOk"), knopf(dlg, "cmdCancel")}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(fertig.count(), 0) << w->metaObject()->className();
    }
    EXPECT_TRUE(dlg.isVisible());
    dlg.hide();
}

// The delivered database: a 16 A gL fuse and a C 16 circuit breaker, each drawn as an electrician
// expects the band (minimum below maximum, long times at small currents).
TEST(SicherungDialogBild, RealDevicesDrawTheirBands)
{
    ErrPtnrFixture e;
    auto kps = CreateKPSchutz();
    auto kl = kps->oSchutzkennlinien();
    ASSERT_TRUE(kl->OpenKennlinienDatabase(programmOrdner()));
    const struct {
        const char* art;
        const char* bauform;
        const char* charakteristik;
        const char* datei;
        const char* kurve;
    } faelle[] = {{"F", "D0", "gL", "frmSicherung_gL16.png", "gL 16 A"},
                  {"LS", "LS", "C", "frmSicherung_C16.png", "C 16 A"}};
    for (const auto& f : faelle) {
        frmSicherung dlg;
        ASSERT_TRUE(dlg.Init(*kps, *kl, f.art, f.bauform, f.charakteristik, 0, 16));
        ASSERT_EQ(kennlinien(dlg)->CurveNames(), (QStringList{QString(f.kurve) + " min", QString(f.kurve) + " max"}));
        // 16 A lies inside the current axis; the band runs from at least an hour down to 10 ms.
        EXPECT_LE(kennlinien(dlg)->XMin(), 16);
        EXPECT_GE(kennlinien(dlg)->XMax(), 160);
        EXPECT_GE(kennlinien(dlg)->YMax(), 3600);
        EXPECT_LE(kennlinien(dlg)->YMin(), 0.01);
        const QImage bild = dlg.grab().toImage();
        EXPECT_EQ(bild.size(), QSize(514, 582));
        kptest::BildAblegen(bild, f.datei);
    }
    kl->CloseKennlinienDatabase();
    EXPECT_TRUE(e.fake->reports.empty());
}

// Through the facade: the dialog is the one FormularSicherung shows, and closing it with a chosen device
// answers true with that device.
TEST(SicherungDialogFassade, FormularSicherungShowsTheDialogAndReturnsTheChoice)
{
    ErrPtnrFixture e;
    auto kps = CreateKPSchutz();
    QString bauform = "D0", charakteristik = "gL";
    long id = 0;
    double nenn = 16;
    kp::ModalTreiber treiber([](QDialog& d) {
        auto* w = dynamic_cast<frmSicherung*>(&d);
        ASSERT_NE(w, nullptr);
        w->cmdOk_Click();
    });
    EXPECT_TRUE(kps->FormularSicherung("F", bauform, charakteristik, id, nenn));
    EXPECT_EQ(treiber.anzahl(), 1);
    EXPECT_EQ(bauform, "D0");
    EXPECT_EQ(nenn, 16);
    EXPECT_GT(id, 0);
    EXPECT_FALSE(kps->oSchutzkennlinien()->cnnKennlinien());
}

// The window can be made larger: the chart takes the room, the buttons keep to the bottom corners.
TEST(SicherungDialogGroesse, TheChartGrowsWithTheWindow)
{
    frmSicherung dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QRect plot = kennlinien(dlg)->geometry();
    const int okAbstand = dlg.height() - knopf(dlg, "cmdOk")->y();
    const int cancelRechts = dlg.width() - knopf(dlg, "cmdCancel")->geometry().right();
    dlg.resize(dlg.width() + 200, dlg.height() + 100);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(kennlinien(dlg)->geometry(), plot.adjusted(0, 0, 200, 100));
    EXPECT_EQ(dlg.height() - knopf(dlg, "cmdOk")->y(), okAbstand);
    EXPECT_EQ(dlg.width() - knopf(dlg, "cmdCancel")->geometry().right(), cancelRechts);
    EXPECT_EQ(knopf(dlg, "cmdOk")->x(), plot.x() + 4);
}
// Of the keys that reach the window itself, only Esc and Ctrl+C close it; other copy keys do not.
TEST_F(SicherungDialog, OnlyEscAndCtrlCCloseTheWindow)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mod;
        bool schliesst;
    } faelle[] = {{Qt::Key_Escape, Qt::NoModifier, true},   {Qt::Key_C, Qt::ControlModifier, true},
                  {Qt::Key_Insert, Qt::ControlModifier, false},
                  {Qt::Key_F16, Qt::NoModifier, false},      {Qt::Key_C, Qt::NoModifier, false}};
    for (const auto& f : faelle) {
        frmSicherung d;
        ASSERT_TRUE(d.Init(*schutz, kl, "F", "D0", "gL", 0, 16));
        QSignalSpy fertig(&d, &QDialog::finished);
        QTest::keyClick(&d, f.key, f.mod);
        EXPECT_EQ(fertig.count(), f.schliesst ? 1 : 0) << f.key;
    }
}
