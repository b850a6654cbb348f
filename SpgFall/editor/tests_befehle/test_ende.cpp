// End to end with mouse clicks on the palettes and the plan: a small house plan built from an empty one,
// a subtree copied and moved, a branch deleted with its splice, check and calculation with the result
// palette and voltage labels, then saved into a project file made from the template and loaded again. And a
// checked plan from the file through a command taken back: its figures, labels, lists and saved rows as before.
#include "BefehlTest.h"

#include "SpgFall/ansichten/frmListen.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "SpgFall/testsupport/PruefPlan.h"
#include "SpgFall/testsupport/ZeichenTest.h"
#include "platform/ado/Ado.h"
#include "platform/controls/Grid.h"
#include "shared/modVkt.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QFile>

class EndeTest : public BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        const QString vorlage = QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb");
        ASSERT_TRUE(QFile::exists(vorlage));
        const QString datei = dir.file(QStringLiteral("Haus.mdb"));
        ASSERT_TRUE(QFile::copy(vorlage, datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(ADO_Open_AccessDatabase(datei, cnnProjektdatei, Dateiart::Projektdatei, QString(), QString(),
                                            QString(), false));
        cnnProjektdatei->Execute(QStringLiteral("Insert Into Projekt (ProjektID, ModulID, Bezeichnung, Gewerbebau) "
                                                "Values (3, 'SPGFALL', 'Haus Lindenweg', 0)"));
        // The main window's save: the plan under its project number.
        partner->speichernMit = [this] { EXPECT_TRUE(ctl->Speichern(3)); };
        // The consumer dialog's commit: a consumer of the name asked for next.
        partner->verbraucher = [this](const NetzObjekt& k, int32_t a, int32_t& id) {
            id = netz().AddObject(klasse::Verbraucher, naechsterName);
            auto v = objektAls<clsVerbraucher>(obj(id));
            v->Set_PNenn(naechsteLeistung);
            v->Set_Cos(0.95);
            v->Set_Anzahl(1);
            v->Set_Last(true);
            v->Set_SymbolID(0);
            v->Set_Sternpunkt(true);
            if (!netz().Connect(k->ID(), id, a))
                return false;
            v->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, true, true}, 1);
            return true;
        };
        // The branch dialog's commit: fuse and a 20 m 10 mm2 copper cable, an end node of one outlet.
        partner->zweig = [this](const NetzObjekt& k, int32_t a) {
            const int32_t z = netz().AddObject(klasse::Zweig, naechsterName);
            const int32_t s = geraet(7), l = geraet(2);
            objektAls<clsLeitung>(obj(l))->Set_Leitungtyp(QStringLiteral("NYM-J"), 10.0, 20.0, 1);
            objektAls<clsLeitung>(obj(l))->Set_Parameter(0.0366, 0.0016, 0.0366, 0.0016);
            obj(z)->Set_ZweigObjects({s, l});
            if (!netz().Connect(k->ID(), z, a))
                return false;
            obj(z)->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, true, true}, 1);
            const int32_t e = netz().AddObject(klasse::Verteilung, naechsterName + QStringLiteral(" UV"));
            obj(e)->AddAbgang();
            netz().Connect(z, e, 1);
            return true;
        };
    }
    void TearDown() override
    {
        if (cnnProjektdatei)
            cnnProjektdatei->Close();
        cnnProjektdatei.reset();
        BefehlTest::TearDown();
    }
    QPoint mitte(int32_t id, int32_t zusatz = 1)
    {
        float x = 0, y = 0;
        obj(id)->Get_Position(x, y, zusatz);
        int32_t x0, y0, w, h;
        netz().GetDrawParam(x0, y0, w, h);
        const int l = netz().RectL();
        return QPoint(int(x) - x0 + l / 2, int(y) - y0 + l / 2);
    }
    void klick(int32_t id, int32_t zusatz = 1, Qt::MouseButton b = Qt::LeftButton)
    {
        ctl->NetzZeichnen();
        gezeigt.clear();
        QTest::mouseClick(ctl->InhaltPicBox(), b, {}, mitte(id, zusatz));
        ASSERT_EQ(ctl->Zustand().lngSelectID, id);
        ASSERT_EQ(ctl->Zustand().lngZusatz, zusatz);
    }
    void zelle(fpBtn* palette, int i) { QTest::mouseClick(palette, Qt::LeftButton, {}, palette->cellRectPixels(i).center()); }
    // A context menu item of the menu the last right click opened.
    void menue(const char* name)
    {
        ASSERT_EQ(gezeigt.size(), 1u);
        QAction* a = gezeigt[0]->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    void neu(const QString& name, double leistung = 0)
    {
        naechsterName = name;
        naechsteLeistung = leistung;
    }

    kptest::TempDir dir;
    QString naechsterName;
    double naechsteLeistung = 0;
};

TEST_F(EndeTest, HausplanBauenKopierenSpleissenRechnenSpeichernLaden)
{
    // the house connection: branch on node 2, the distribution board "Haus UV"
    klick(2, 1);
    neu(QStringLiteral("Haus"));
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::ZweigAnschliessen);
    const int32_t haus = aufAbgang(2, 1);
    const int32_t uv = ende(haus);
    ASSERT_GT(uv, 0);
    EXPECT_EQ(ctl->Zustand().lngSelectID, uv);
    // light on outlet 1, a kitchen branch with the stove on outlet 2, a garage branch with a wallbox on 3
    neu(QStringLiteral("Licht"), 400);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::VerbraucherAnschliessen);
    klick(uv, 1);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::AbgangHinzufuegen);
    neu(QStringLiteral("Küche"));
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::ZweigAnschliessen);
    const int32_t kueche = aufAbgang(uv, 2);
    neu(QStringLiteral("Herd"), 6000);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::VerbraucherAnschliessen);
    klick(uv, 2);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::AbgangHinzufuegen);
    neu(QStringLiteral("Garage"));
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::ZweigAnschliessen);
    const int32_t garage = aufAbgang(uv, 3);
    neu(QStringLiteral("Wallbox"), 11000);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::VerbraucherAnschliessen);
    const int32_t wallbox = aufAbgang(ende(garage), 1);
    EXPECT_EQ(obj(wallbox)->Name(), QStringLiteral("Wallbox"));
    EXPECT_TRUE(box.calls().empty());

    // copy the kitchen to a new outlet 4, then move the original to a new outlet 5
    klick(uv, 2, Qt::RightButton);
    menue("mnuVerteilungMarkieren");
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, kueche);
    klick(uv, 3);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::AbgangHinzufuegen);
    klick(uv, 4, Qt::RightButton);
    menue("mnuVerteilungKopieren");
    const int32_t kopie = aufAbgang(uv, 4);
    ASSERT_GT(kopie, kueche);
    EXPECT_EQ(obj(kopie)->Name(), QStringLiteral("Küche"));
    EXPECT_EQ(obj(aufAbgang(ende(kopie), 1))->Name(), QStringLiteral("Herd"));
    png(ctl, QStringLiteral("ende_nach_kopie.png"));
    klick(uv, 4);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::AbgangHinzufuegen);
    klick(uv, 5, Qt::RightButton);
    menue("mnuVerteilungVerschieben");
    EXPECT_EQ(aufAbgang(uv, 2), -1);
    EXPECT_FALSE(netz().FindObject(kueche));
    ASSERT_GT(aufAbgang(uv, 5), 0);
    EXPECT_EQ(obj(aufAbgang(uv, 5))->Name(), QStringLiteral("Küche"));
    EXPECT_EQ(ctl->Zustand().lngMarkiertID, -1);
    // the free outlet 2 goes
    klick(uv, 2);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::TeilnetzLoeschen);
    EXPECT_EQ(obj(uv)->AnzahlAbgaenge(), 4);
    EXPECT_EQ(aufAbgang(uv, 2), garage);

    // delete the garage branch: its wallbox moves onto the board's outlet
    klick(garage, 1, Qt::RightButton);
    box.queue(kp::mb::Yes);
    menue("mnuZweigLoeschen");
    EXPECT_FALSE(netz().FindObject(garage));
    EXPECT_EQ(aufAbgang(uv, 2), wallbox);
    EXPECT_EQ(einspeisung(wallbox), uv);
    png(ctl, QStringLiteral("ende_nach_spleiss.png"));

    // check and calculation (the disconnection check needs the device component, which is not here)
    box.clear();
    netz().Pruefpunkte()[5].blnGewaehlt = false;
    zelle(kptest::palette(*ctl, "fpbZoom"), aktionZelle::Pruefung);
    EXPECT_EQ(netz().ErgebnisStatus(), 2);
    EXPECT_TRUE(kptest::palette(*ctl, "fpPruefung")->isVisibleTo(ctl));
    zelle(kptest::palette(*ctl, "fpbZoom"), aktionZelle::Berechnung);
    EXPECT_TRUE(box.calls().empty());
    EXPECT_EQ(netz().ErgebnisStatus(), 1);
    ASSERT_TRUE(kptest::palette(*ctl, "fpBerechnung")->isVisibleTo(ctl));
    zelle(kptest::palette(*ctl, "fpBerechnung"), berechnungZelle::Spannungen);
    EXPECT_GT(zeichner().Labeltyp(), 0);
    double re = 0, im = 0;
    obj(wallbox)->Get_U(1, re, im);
    // 23.4 kW at cos 0.95 on 420 V: 33.9 A through the 20 m 10 mm2 house cable (0.0366 ohm): 1.24 V less
    // than the 242.5 V of the supply's phase.
    EXPECT_NEAR(std::hypot(re, im), 242.5 - 1.24, 0.2);
    png(ctl, QStringLiteral("ende_berechnung.png"));

    // save and load
    const QStringList plan = bild();
    ctl->setChanged(true);
    zelle(kptest::palette(*ctl, "fpbZoom"), aktionZelle::Speichern);
    EXPECT_EQ(partner->speichern, 1);
    EXPECT_FALSE(ctl->Changed());
    const long spgFallID =
        cnnProjektdatei->Execute(QStringLiteral("Select SpgFallID From SpgFall Where ProjektID = 3"))->value(0).toLongLong();
    ctl->Init();
    EXPECT_NE(bild(), plan);
    ASSERT_TRUE(ctl->Laden(int32_t(spgFallID)));
    EXPECT_EQ(bild(), plan);
    EXPECT_TRUE(err.fake->reports.empty());
}

namespace {

QString zahl(double x)
{
    return QString::number(x, 'g', 17);
}

// What the plan holds of its last check: the result state, the run's findings, the check list, and per
// element its status and, on nodes and consumers, every result figure; one line each.
std::string figuren(clsNetz& netz, const ctlNetz& ctl)
{
    const modZkCalc::Laufergebnis& lauf = netz.LetzterLauf();
    QStringList l{QStringLiteral("Ergebnis %1 aktuell %2 Lastfluss %3")
                      .arg(netz.ErgebnisStatus())
                      .arg(ctl.StatusAktuell())
                      .arg(netz.LastflussGueltig()),
                  QStringLiteral("Lauf %1%2%3%4 ZT %5 %6 Durchläufe %7")
                      .arg(lauf.leiter.FehlerKnoten)
                      .arg(lauf.leiter.FehlerVerbraucher)
                      .arg(lauf.leiter.FehlerSchutzleiter)
                      .arg(lauf.leiter.ParameterUndefiniert)
                      .arg(zahl(lauf.udtZTrafo.Re), zahl(lauf.udtZTrafo.Im))
                      .arg(lauf.lngDurchlaeufe)};
    for (size_t i = 0; i < size_t(modZkCalc::nPruefpunkte); ++i) {
        const auto& p = netz.Pruefpunkte()[i];
        l << QStringLiteral("Prüfung %1: %2%3%4").arg(i).arg(p.blnGewaehlt).arg(p.blnGeprueft).arg(p.blnOk);
    }
    for (const NetzObjekt& o : netz.colObjects.Elemente()) {
        QString s = QStringLiteral("%1:%2 Status %3").arg(o->ID()).arg(o->ClassID()).arg(o->intStatus);
        if (o->ClassID() == klasse::Verteilung || o->ClassID() == klasse::Verbraucher)
            for (int16_t i = 0; i < 4; ++i) {
                double ure = 0, uim = 0, ire = 0, iim = 0;
                o->Get_U(i, ure, uim);
                o->Get_I(i, ire, iim);
                s += QStringLiteral(" U%1 %2 %3 I%1 %4 %5").arg(i).arg(zahl(ure), zahl(uim), zahl(ire), zahl(iim));
            }
        if (o->ClassID() == klasse::Verteilung) {
            auto k = objektAls<clsVerteilung>(o);
            double grenz = 0, fall = 0, is = 0, ik1 = 0, ik2 = 0, t = 0;
            bool valid = false;
            k->Get_Spannungsfall(grenz, fall, valid);
            k->Get_Strombegrenzung(is);
            k->Get_Kurzschlussstrom(ik1, ik2);
            k->Get_Abschaltzeit(t);
            s += QStringLiteral(" Fall %1/%2 %3 Is %4 Ik %5/%6 t %7 Ia %8 Steckdose %9")
                     .arg(zahl(fall), zahl(grenz))
                     .arg(valid)
                     .arg(zahl(is), zahl(ik1), zahl(ik2), zahl(t), zahl(k->Ausloesestrom_min()))
                     .arg(k->Steckdose());
        }
        l << s;
    }
    l.sort();
    return l.join(QLatin1Char('\n')).toStdString();
}

// The list window as the main window opens it on the open plan: every cell, a row a line.
std::string liste()
{
    frmListen f;
    f.Init(oNetzGlobal.lock(), oNetzGlobal->ErgebnisStatus(), blnGewerbebau);
    QStringList l;
    for (int r = 0; r < f.grdListe()->Rows(); ++r) {
        QStringList zeile;
        for (int c = 0; c < frmListen::Spalten; ++c)
            zeile << f.grdListe()->TextMatrix(r, c);
        l << zeile.join(QLatin1Char('|'));
    }
    return l.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// A checked plan from the file and a command that fails half way and is taken back: the figures of the
// check and its run are as before and still current, the labels and the list window show them as before,
// and the plan saves every value as the file held it (a cable of three phases and without zero-sequence
// values among them).
TEST_F(EndeTest, RuecknahmeLaesstPruefungUndGespeicherteWerte)
{
    // the device component answers the disconnection check: the fuse trips in 0.1 s, at 175 A in 5 s
    auto schutz = std::make_shared<FakeSchutz>();
    schutz->zeit[1] = [](double) { return 0.1; };
    schutz->strom[1] = 175.0;
    oSchutz = schutz;
    struct SchutzWeg {
        ~SchutzWeg() { oSchutz.reset(); }
    } schutzWeg;

    // a commercial plan (no house connection box needed): the supply's node feeds the board "Haus UV" with
    // the stove, and a free outlet beside it
    cnnProjektdatei->Execute(QStringLiteral("Update Projekt Set Gewerbebau = -1 Where ProjektID = 3"));
    klick(2, 1);
    neu(QStringLiteral("Haus"));
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::ZweigAnschliessen);
    const int32_t uv = ende(aufAbgang(2, 1));
    ASSERT_GT(uv, 0);
    neu(QStringLiteral("Herd"), 6000);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::VerbraucherAnschliessen);
    klick(uv, 1);
    zelle(kptest::palette(*ctl, "fpbMenu"), menuZelle::AbgangHinzufuegen);
    ASSERT_EQ(obj(uv)->AnzahlAbgaenge(), 2);
    ASSERT_TRUE(ctl->Speichern(3));

    // the file's cable: three phases, no zero-sequence values
    cnnProjektdatei->Execute(QStringLiteral("Update Leitung Set Phasen = 3, r0 = 0, X0 = 0"));
    const auto zeilen = [this] {
        QStringList l;
        for (const char* t :
             {"Objekt", "Verbindung", "Verschaltung", "ZweigObjekt", "Leitung", "Verbraucher", "Sicherung", "SpgFall"})
            l << kptest::ZeilenTexte(cnnProjektdatei, QStringLiteral("Select * From %1").arg(QLatin1String(t)));
        l.sort();
        return l.join(QLatin1Char('\n')).toStdString();
    };
    const std::string gespeichert = zeilen();
    const auto phasen = [this] {
        return cnnProjektdatei->Execute(QStringLiteral("Select Phasen From Leitung"))->value(0).toInt();
    };
    ASSERT_EQ(phasen(), 3);
    const long spgFallID = cnnProjektdatei->Execute(QStringLiteral("Select SpgFallID From SpgFall Where ProjektID = 3"))
                               ->value(0)
                               .toLongLong();
    ctl->Init();
    ASSERT_TRUE(ctl->Laden(int32_t(spgFallID)));

    box.clear();
    zelle(kptest::palette(*ctl, "fpbZoom"), aktionZelle::Pruefung);
    ASSERT_EQ(netz().ErgebnisStatus(), ergebnis::Geprueft);
    ASSERT_TRUE(ctl->StatusAktuell());
    const std::string geprueft = figuren(netz(), *ctl);
    const std::string listeGeprueft = liste();
    double ik1 = 0, ik2 = 0, t = 0;
    objektAls<clsVerteilung>(obj(uv))->Get_Kurzschlussstrom(ik1, ik2);
    objektAls<clsVerteilung>(obj(uv))->Get_Abschaltzeit(t);
    EXPECT_GT(ik1, 100.0);
    EXPECT_EQ(t, 0.1);

    // The consumer dialog fails half way, once with each of the check's labels on the plan.
    partner->verbraucher = [this](const NetzObjekt& k, int32_t a, int32_t&) -> bool {
        const int32_t id = netz().AddObject(klasse::Verbraucher, QStringLiteral("halb"));
        netz().Connect(k->ID(), id, a);
        kp::raise(kp::err::Subscript, QStringLiteral("Test"));
    };
    for (const int label : {pruefungZelle::Spannungsfall, pruefungZelle::Strombegrenzung,
                            pruefungZelle::Kurzschlussstrom, pruefungZelle::Abschaltzeit}) {
        SCOPED_TRACE(label);
        zelle(kptest::palette(*ctl, "fpPruefung"), label);
        klick(uv, 2, Qt::RightButton);
        const QImage vorher = ctl->InhaltPicBox()->Image();
        EXPECT_GT(blaue(vorher), 0);
        err.fake->answers.push_back(2);
        menue("mnuVerteilungVerbraucher");
        EXPECT_EQ(aufAbgang(uv, 2), -1);
        EXPECT_EQ(figuren(netz(), *ctl), geprueft);
        EXPECT_TRUE(ctl->InhaltPicBox()->Image() == vorher);
        if (label == pruefungZelle::Kurzschlussstrom)
            png(ctl, QStringLiteral("ruecknahme_ik.png"));
    }
    EXPECT_EQ(err.fake->reports.size(), 4u);
    EXPECT_EQ(liste(), listeGeprueft);

    // saved again: the rows the file held
    ASSERT_TRUE(ctl->Speichern(3));
    EXPECT_EQ(zeilen(), gespeichert);
    EXPECT_EQ(phasen(), 3);
}
