// The inverter import: the file's keys and defaults, the elements it builds with their data from the
// consumer catalogue and the cable and device components, the conductor assignment with its messages,
// failures that leave the plan as it was, the preview dialog and the menu command.
#include "Shell2Test.h"

#include "Lintaro/Lintaro.h"
#include "Lintaro/clsLintaro.h"
#include "Schutz/QuenraSchutz.h"
#include "Schutz/clsKPSchutz.h"
#include "SpgFall/anwendung/frmParvionImport.h"
#include "SpgFall/anwendung/modParvion.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/ZeichenPlan.h"
#include "interfaces/ILintaro.h"
#include "platform/controls/Formular.h"
#include "platform/core/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A file's text in UTF-8 (with or without BOM) or Windows-1252.
enum class Kodierung { Utf8, Utf8Bom, Cp1252 };

QByteArray kodiert(const QString& text, Kodierung k)
{
    if (k == Kodierung::Cp1252) {
        QByteArray b;
        for (QChar c : text)
            b += c.unicode() < 256 ? char(c.unicode()) : '?';
        return b;
    }
    return (k == Kodierung::Utf8Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

const char* const kBeispiel = "[Allgemein]\r\nProjekt= Schule \r\nAnlage=Dach Süd\r\n[Anzahl]\r\nWechselrichter=3\r\n"
                              "Leitungen=1\r\n[Wechselrichter]\r\nImax=16\r\nTyp=2\r\n[Leitung]\r\nLänge=25,5\r\n"
                              "Querschnitt=4\r\nAdern=3\r\nVA_RV=A1\r\nTyp=NYM-J\r\n";

// The real cable component, recording what the import asks of it.
class AufzeichnendesLintaro : public clsLintaro {
public:
    struct Aufruf {
        QString bauart, verlegeart;
        double q = 0, l = 0;
        int32_t temp = 0, kreise = 0, anordnung = 0, anzahl = 0;
        int16_t betriebsart = 0, adern = 0;
        bool nurRechnen = false;
    };
    std::vector<Aufruf> aufrufe;
    QStringList typen;
    // Installation methods offered instead of the catalogue's (none: the catalogue's).
    QStringList verfahren;

    bool FormularKabelparamauswahl(QString& strBauartID, double& dblQuerschnitt, double& dblL, double& dblRStrich,
                                   double& dblXStrich, double& dblR0Strich, double& dblX0Strich,
                                   QString& strVerlegeArtID, int32_t& lngTempUmgID, int32_t& lngAnzahlStromkreise,
                                   int32_t& lngAnordnungId, double& dblStrom_zul, int32_t& lngAnzahl,
                                   int16_t intBetriebsart, int16_t intAdernBelastet, bool blnCalcOnly) override
    {
        aufrufe.push_back({strBauartID, strVerlegeArtID, dblQuerschnitt, dblL, lngTempUmgID, lngAnzahlStromkreise,
                           lngAnordnungId, lngAnzahl, intBetriebsart, intAdernBelastet, blnCalcOnly});
        return clsLintaro::FormularKabelparamauswahl(strBauartID, dblQuerschnitt, dblL, dblRStrich, dblXStrich,
                                                     dblR0Strich, dblX0Strich, strVerlegeArtID, lngTempUmgID,
                                                     lngAnzahlStromkreise, lngAnordnungId, dblStrom_zul, lngAnzahl,
                                                     intBetriebsart, intAdernBelastet, blnCalcOnly);
    }
    bool PARVIONGetKabelBauart(const QString& strTyp, int16_t intAdern, double dblQ, QString& strBauart) override
    {
        typen << strTyp;
        return clsLintaro::PARVIONGetKabelBauart(strTyp, intAdern, dblQ, strBauart);
    }
    bool ComboRefVA(kp::ListFill cmb, const QString& strRefVAID) override
    {
        if (verfahren.isEmpty())
            return clsLintaro::ComboRefVA(cmb, strRefVAID);
        cmb.Clear();
        for (const QString& v : verfahren)
            cmb.AddItem(v);
        return false;
    }
};

// The example file with one text replaced.
QString beispielMit(const QString& alt, const QString& neu)
{
    QString text = QString::fromUtf8(kBeispiel);
    EXPECT_TRUE(text.contains(alt)) << alt.toStdString();
    return text.replace(alt, neu);
}

struct Gebaut {
    int32_t zweig = -1, knoten = -1, verbraucher = -1;
    std::vector<int32_t> geraete;
};

class Parvion : public ::testing::Test {
protected:
    void SetUp() override
    {
        plan = std::make_shared<clsNetz>();
        oNetzGlobal = plan;
        bau = std::make_unique<PlanBau>(*plan);
        lintaro = std::make_shared<AufzeichnendesLintaro>();
        oLintaro = lintaro;
        ASSERT_TRUE(lintaro->OpenDatabase(QStringLiteral(KP_PROGRAM_DIR "/Datenbank")));
        oSchutz = CreateKPSchutz();
        // After the components, which set the program folder up for themselves.
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        strDatenbankPfad = QStringLiteral("\\Datenbank");
        strDatenPfad = QStringLiteral("\\Daten");
    }
    void TearDown() override
    {
        if (auto l = kp::query<ILintaro>(oLintaro))
            l->CloseDatabase();
        bau.reset();
        oNetzGlobal.reset();
        plan.reset();
        oLintaro.reset();
        lintaro.reset();
        oSchutz.reset();
    }
    // What the editor's host lends it: the cable component.
    EditorUmgebung umgebung;
    std::shared_ptr<kp::IObject>& oLintaro = umgebung.oLintaro;
    // The open plan, as the editor would own it.
    std::shared_ptr<clsNetz> plan;
    clsNetz& netz() { return *oNetzGlobal; }
    // A node with one free outlet, fed by a branch that carries the conductors given.
    int32_t knoten(const LeiterFlags& l)
    {
        int32_t z = -1;
        const int32_t k = bau->zweig(2, {}, true, &z);
        netz().GetObjectByID(z)->Set_Verschaltung(pen::N_PE, l, 1);
        if (netz().GetObjectByID(k)->AnzahlAbgaenge() == 0)
            netz().GetObjectByID(k)->AddAbgang();
        return k;
    }
    QString datei(const QString& text, Kodierung k = Kodierung::Utf8, const QString& name = QStringLiteral("pv.cfg"))
    {
        return dir.write(name, kodiert(text, k));
    }
    Gebaut gebaut(int32_t lngKnoten, int32_t lngAbgang = 1)
    {
        Gebaut g;
        std::vector<int32_t> out, kl;
        netz().GetObjectByID(lngKnoten)->Get_ConnectionsOUT(out, kl);
        g.zweig = out.at(size_t(lngAbgang - 1));
        if (g.zweig < 1)
            return g;
        netz().GetObjectByID(g.zweig)->Get_ZweigObjects(g.geraete);
        netz().GetObjectByID(g.zweig)->Get_ConnectionsOUT(out, kl);
        g.knoten = out.at(0);
        netz().GetObjectByID(g.knoten)->Get_ConnectionsOUT(out, kl);
        g.verbraucher = out.at(0);
        return g;
    }
    ObjRef<clsVerbraucher> verbraucher(const Gebaut& g) { return objektAls<clsVerbraucher>(netz().GetObjectByID(g.verbraucher)); }
    // Every element with its class, name and feed, and every node's outlets: the plan as a text.
    QStringList fingerabdruck()
    {
        QStringList s;
        for (const NetzObjekt& o : netz().colObjects.Elemente()) {
            QString z = QStringLiteral("%1:%2:%3").arg(o->ID()).arg(o->ClassID()).arg(o->Name());
            const int16_t c = o->ClassID();
            if (c == 3 || c == 4 || c == 9) {
                int32_t in = -1, kl = -1;
                o->Get_ConnectionIN(in, kl);
                z += QStringLiteral(" in %1/%2").arg(in).arg(kl);
            }
            if (c == 1 || c == 4 || c == 9) {
                std::vector<int32_t> out, kl;
                o->Get_ConnectionsOUT(out, kl);
                for (size_t i = 0; i < out.size(); ++i)
                    z += QStringLiteral(" out %1").arg(out[i]);
            }
            s << z;
        }
        s.sort();
        return s;
    }

    ErrPtnrScope err;
    kptest::TempDir dir;
    std::unique_ptr<PlanBau> bau;
    std::shared_ptr<AufzeichnendesLintaro> lintaro;
};

} // namespace

TEST(ParvionLeistung, PowerOfOneUnit)
{
    EXPECT_DOUBLE_EQ(ParvionLeistung(2, 16.0, -4600.0), 3680.0);
    // √3 · 400 V · 16 A = 11085.125 W
    EXPECT_NEAR(ParvionLeistung(3, 16.0, -4600.0), 11085.125, 0.001);
    EXPECT_DOUBLE_EQ(ParvionLeistung(1, 16.0, -4600.0), -4600.0);
    EXPECT_DOUBLE_EQ(ParvionLeistung(0, 16.0, -4600.0), -4600.0);
}

TEST(ParvionDateiText, LeadingEmptyLinesLeftOutAndEncodingsAlike)
{
    const QString text = QStringLiteral("\r\n\r\n[Leitung]\r\n\r\nLänge=12\r\n");
    const QString erwartet = QStringLiteral("[Leitung]\r\n\r\nLänge=12");
    EXPECT_EQ(ParvionDateiText(kodiert(text, Kodierung::Utf8)), erwartet);
    EXPECT_EQ(ParvionDateiText(kodiert(text, Kodierung::Utf8Bom)), erwartet);
    EXPECT_EQ(ParvionDateiText(kodiert(text, Kodierung::Cp1252)), erwartet);
    EXPECT_EQ(ParvionDateiText("a\nb\rc"), QStringLiteral("a\r\nb\r\nc"));
}

// The whole branch from the example file: fuse, meter, cable in that order, the end node with the
// consumer, and every value the import sets.
TEST_F(Parvion, BuildsTheBranchFromTheFile)
{
    const int32_t k = knoten({false, true, true, true});
    kp::MsgBoxRecorder mb;
    ASSERT_TRUE(Import_Parvion(oLintaro, k, 1, datei(QString::fromUtf8(kBeispiel))));
    EXPECT_TRUE(mb.calls().empty());
    EXPECT_TRUE(err.fake->reports.empty());
    const Gebaut g = gebaut(k);
    ASSERT_GT(g.zweig, 0);
    EXPECT_EQ(netz().GetObjectByID(g.zweig)->ClassID(), 9);
    ASSERT_EQ(g.geraete.size(), 3u);
    EXPECT_EQ(netz().GetObjectByID(g.geraete[0])->ClassID(), 7);
    EXPECT_EQ(netz().GetObjectByID(g.geraete[1])->ClassID(), 5);
    EXPECT_EQ(netz().GetObjectByID(g.geraete[2])->ClassID(), 2);
    auto endknoten = netz().GetObjectByID(g.knoten);
    EXPECT_EQ(endknoten->ClassID(), 4);
    EXPECT_EQ(endknoten->Name(), QStringLiteral("Solarnalage"));
    EXPECT_EQ(endknoten->AnzahlAbgaenge(), 1);

    auto v = verbraucher(g);
    EXPECT_EQ(v->Name(), QStringLiteral("Schule / Dach Süd"));
    EXPECT_EQ(v->Get_Titel(), QStringLiteral("Solaranlage"));
    EXPECT_EQ(v->Get_Anzahl(), 3);
    EXPECT_DOUBLE_EQ(v->Get_PNenn(), 3680.0);
    EXPECT_EQ(v->Get_VerbraucherID(), 201);
    EXPECT_EQ(v->Get_SymbolID(), 49);
    EXPECT_DOUBLE_EQ(v->Get_Cos(), 1.0); // catalogue row 200
    int16_t pen = -1;
    LeiterFlags l{};
    v->Get_Verschaltung(pen, l, 1);
    EXPECT_EQ(pen, pen::N_PE);
    EXPECT_EQ(l, (LeiterFlags{false, true, true, true}));

    // The smallest gL fuse of kind "F" for 16 A in the design that sorts first: D 16 A, device 5 of the
    // delivered device database, so that the checks can judge it.
    auto f = objektAls<clsSicherung>(netz().GetObjectByID(g.geraete[0]));
    EXPECT_EQ(f->Charakteristik(), QStringLiteral("gL"));
    EXPECT_EQ(f->Bauform(), QStringLiteral("D"));
    EXPECT_EQ(f->Nennstrom(), 16.0);
    EXPECT_EQ(f->SicherungID(), 5);
    EXPECT_EQ(objektAls<clsZaehler>(netz().GetObjectByID(g.geraete[1]))->intTyp, 0);

    auto c = objektAls<clsLeitung>(netz().GetObjectByID(g.geraete[2]));
    QString bauart, verlegeart;
    double q = 0, len = 0, r = 0, x = 0, r0 = 0, x0 = 0, izul = 0;
    int32_t anzahl = 0, temp = 0, kreise = 0, anordnung = -1;
    c->Get_Leitungtyp(bauart, q, len, anzahl);
    c->Get_Parameter(r, x, r0, x0);
    c->Get_Parameter2(verlegeart, temp, kreise, anordnung, izul);
    EXPECT_EQ(bauart, QStringLiteral("NYM-J 3x"));
    EXPECT_DOUBLE_EQ(q, 4.0);
    EXPECT_DOUBLE_EQ(len, 25.5);
    EXPECT_EQ(anzahl, 1);
    // The catalogue knows "A1", so it passes unchanged. NYM-J 4 mm², PVC, three loaded conductors, method
    // A1: 24 A (IEC 60364-5-52 Table B.52.4); at 20 °C ambient times 1.12 (Table B.52.14): 26.88 A.
    EXPECT_EQ(verlegeart, QStringLiteral("A1"));
    EXPECT_NEAR(izul, 26.88, 1e-9);
    EXPECT_EQ(temp, 20);
    EXPECT_EQ(kreise, 1);
    EXPECT_EQ(anordnung, 0);
    ASSERT_EQ(lintaro->aufrufe.size(), 1u);
    const auto& a = lintaro->aufrufe[0];
    EXPECT_EQ(a.bauart, QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(a.verlegeart, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(a.q, 4.0);
    EXPECT_DOUBLE_EQ(a.l, 25.5);
    EXPECT_EQ(a.temp, 20);
    EXPECT_EQ(a.kreise, 1);
    EXPECT_EQ(a.anordnung, 0);
    EXPECT_EQ(a.anzahl, 1);
    EXPECT_EQ(a.betriebsart, 3);
    EXPECT_EQ(a.adern, -1);
    EXPECT_TRUE(a.nurRechnen);
    // 4 mm² copper: about 4.6 Ω/km at 20 °C (IEC 60228), so 25.5 m give roughly 0.12 Ω.
    EXPECT_GT(r, 0.08);
    EXPECT_LT(r, 0.2);
}

// A very short cable (Länge=0,00005, which the run time's text writes as "5E-05") reaches the cable
// component's length field as a number it reads: no message, and the ampacity of the short run.
TEST_F(Parvion, AVeryShortCableGetsItsAmpacity)
{
    const int32_t k = knoten({false, true, true, true});
    kp::MsgBoxRecorder mb;
    ASSERT_TRUE(Import_Parvion(oLintaro, k, 1,
                               datei(beispielMit(QStringLiteral("Länge=25,5"), QStringLiteral("Länge=0,00005")))));
    EXPECT_TRUE(mb.calls().empty()) << (mb.calls().empty() ? "" : mb.calls()[0].prompt.toStdString());
    EXPECT_TRUE(err.fake->reports.empty());
    auto c = objektAls<clsLeitung>(netz().GetObjectByID(gebaut(k).geraete[2]));
    QString bauart, verlegeart;
    double q = 0, len = 0, izul = 0;
    int32_t anzahl = 0, temp = 0, kreise = 0, anordnung = -1;
    c->Get_Leitungtyp(bauart, q, len, anzahl);
    c->Get_Parameter2(verlegeart, temp, kreise, anordnung, izul);
    EXPECT_EQ(len, 0.00005);
    EXPECT_NEAR(izul, 26.88, 1e-9); // as for the 25,5 m of the example
}

// Keys, defaults and limits of the file, one case a row.
TEST_F(Parvion, KeysAndDefaults)
{
    struct Fall {
        const char* text;
        const char* name;
        int anzahl;
        double leistung; // < -1e8: the catalogue's
    };
    const double katalog = -1e9;
    kp::MsgBoxRecorder mb; // the notes on the keys each file lacks
    const Fall faelle[] = {
        {"", "Solaranlage", 1, katalog},
        {"[Allgemein]\nProjekt=A\nAnlage=B", "A / B", 1, katalog},
        {"[Allgemein]\nProjekt=  A  ", "A", 1, katalog},
        {"[Allgemein]\nAnlage=B", "B", 1, katalog},
        {"[anzahl]\nwechselrichter=250", "Solaranlage", 100, katalog},
        {"[Anzahl]\nWechselrichter=2,5", "Solaranlage", 2, katalog},
        {"[Anzahl]\nWechselrichter=", "Solaranlage", 1, katalog},
        {"[Wechselrichter]\nTyp=2\nImax=16", "Solaranlage", 1, 3680.0},
        {"[Wechselrichter]\nTyp=3\nImax=16", "Solaranlage", 1, 11085.125},
        {"[Wechselrichter]\nTyp=1\nImax=16", "Solaranlage", 1, katalog},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        const int32_t k = knoten({false, true, false, false});
        // Each with a cross-section, without which no file imports.
        ASSERT_TRUE(Import_Parvion(oLintaro, k, 1,
                                   datei(QString::fromUtf8(f.text) + QStringLiteral("\n[Leitung]\nQuerschnitt=2,5"),
                                         Kodierung::Utf8, QStringLiteral("f%1.cfg").arg(i++))))
            << f.text;
        auto v = verbraucher(gebaut(k));
        EXPECT_EQ(v->Name(), QString::fromUtf8(f.name)) << f.text;
        EXPECT_EQ(v->Get_Anzahl(), f.anzahl) << f.text;
        if (f.leistung < -1e8)
            EXPECT_DOUBLE_EQ(v->Get_PNenn(), -4600.0) << f.text; // P_Default of catalogue row 200
        else
            EXPECT_NEAR(v->Get_PNenn(), f.leistung, 0.001) << f.text;
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// The cable count is cut to 13; a file with only a cross-section builds a cable of length 0 without a
// type, and the fuse for 0 A; a file without sections has no cross-section and is refused.
TEST_F(Parvion, CableCountAndAnEmptyFile)
{
    kp::MsgBoxRecorder mb;
    const int32_t k = knoten({false, true, true, true});
    ASSERT_TRUE(Import_Parvion(oLintaro, k, 1,
                               datei(QStringLiteral("[Anzahl]\nLeitungen=20\n[Leitung]\nTyp=NYY-J\nAdern=5\n"
                                                    "Querschnitt=10\nLänge=30"))));
    auto c = objektAls<clsLeitung>(netz().GetObjectByID(gebaut(k).geraete[2]));
    QString bauart;
    double q = 0, len = 0;
    int32_t anzahl = 0;
    c->Get_Leitungtyp(bauart, q, len, anzahl);
    EXPECT_EQ(bauart, QStringLiteral("NYY-J 5x"));
    EXPECT_EQ(anzahl, 13);

    const int32_t k2 = knoten({false, true, true, true});
    {
        kp::MsgBoxRecorder leer;
        const QStringList vorher = fingerabdruck();
        EXPECT_FALSE(Import_Parvion(oLintaro, k2, 1,
                                    datei(QStringLiteral("nichts"), Kodierung::Utf8, QStringLiteral("leer.cfg"))));
        ASSERT_EQ(leer.calls().size(), 1u);
        EXPECT_EQ(leer.calls()[0].prompt, QStringLiteral("Fehler: Der Wert von [Leitung] Querschnitt fehlt: eine "
                                                         "Leitung braucht einen Querschnitt!"));
        EXPECT_EQ(fingerabdruck(), vorher);
    }
    ASSERT_TRUE(Import_Parvion(
        oLintaro, k2, 1,
        datei(QStringLiteral("[Leitung]\nQuerschnitt=2,5"), Kodierung::Utf8, QStringLiteral("querschnitt.cfg"))));
    const Gebaut g = gebaut(k2);
    auto c2 = objektAls<clsLeitung>(netz().GetObjectByID(g.geraete[2]));
    c2->Get_Leitungtyp(bauart, q, len, anzahl);
    EXPECT_TRUE(bauart.isEmpty());
    EXPECT_EQ(q, 2.5);
    EXPECT_EQ(len, 0.0);
    EXPECT_EQ(anzahl, 1);
    double r = -1, x = -1, r0 = -1, x0 = -1;
    c2->Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r, 0.0);
    auto f = objektAls<clsSicherung>(netz().GetObjectByID(g.geraete[0]));
    EXPECT_EQ(f->Charakteristik(), QStringLiteral("gL"));
    EXPECT_GT(f->Nennstrom(), 0.0);
    // Adern 5 and 0 with L1..L3 at the outlet: the single-phase road and its message, twice, each after
    // the note on the keys the file lacks.
    ASSERT_EQ(mb.calls().size(), 4u);
    EXPECT_TRUE(mb.calls()[3].prompt.contains(QStringLiteral("nicht eindeutig")));
    // Before it, the note on the keys the file lacks (all but the cross-section) and on its cable, for which
    // the catalogue has no type.
    EXPECT_EQ(mb.calls()[2].prompt,
              QStringLiteral("Hinweis zur Importdatei:\r\nFolgende Angaben fehlen oder sind leer, es gelten ihre "
                             "Vorgabewerte: [Allgemein] Projekt, [Allgemein] Anlage, [Anzahl] Wechselrichter, "
                             "[Anzahl] Leitungen, [Wechselrichter] Imax, [Wechselrichter] Typ, [Leitung] Länge, "
                             "[Leitung] Adern, [Leitung] VA_RV, [Leitung] Typ\r\nFür die Leitung „0 × 2,5 mm²“ (Typ, "
                             "Adern und Querschnitt der Datei) kennt der Leitungskatalog keine Leitungsart: sie wird "
                             "ohne Leitungsart, mit R = X = 0 Ω und dem zulässigen Strom 0 A angelegt. Wählen Sie "
                             "ihre Leitungsart im Dialog der Leitung."));
}

// Adern against the outlet's conductors: assignment, catalogue ID and message.
TEST_F(Parvion, ConductorAssignment)
{
    struct Fall {
        LeiterFlags abgang;
        int adern;
        LeiterFlags neu;
        int32_t id;
        const char* meldung;
    };
    const Fall faelle[] = {
        {{false, true, false, false}, 3, {false, true, true, true}, 201,
         "Die Zuordnung der Leiteranschlüsse ist fehlerhaft. Überprüfen und Ändern Sie die Anschlüsse des "
         "übergeordneten Zweiges."},
        {{false, true, true, true}, 3, {false, true, true, true}, 201, ""},
        {{false, true, true, true}, 5, {false, true, false, false}, 200,
         "Die Zuordnung der Leiteranschlüsse ist nicht eindeutig. Anschluss L1 wird benutzt. Sie können die "
         "Anschlusszuordnung in der Dialogbox des Zweiges ändern."},
        {{false, false, true, true}, 5, {false, false, true, false}, 200,
         "Die Zuordnung der Leiteranschlüsse ist nicht eindeutig. Anschluss L2 wird benutzt. Sie können die "
         "Anschlusszuordnung in der Dialogbox des Zweiges ändern."},
        {{false, false, true, false}, 5, {false, false, true, false}, 200, ""},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        const int32_t k = knoten(f.abgang);
        kp::MsgBoxRecorder mb;
        ASSERT_TRUE(
            Import_Parvion(oLintaro, k, 1,
                           datei(beispielMit(QStringLiteral("Adern=3"), QStringLiteral("Adern=%1").arg(f.adern)),
                                 Kodierung::Utf8, QStringLiteral("a%1.cfg").arg(i++))));
        const Gebaut g = gebaut(k);
        int16_t pen = -1;
        LeiterFlags l{};
        verbraucher(g)->Get_Verschaltung(pen, l, 1);
        EXPECT_EQ(l, f.neu) << i;
        netz().GetObjectByID(g.zweig)->Get_Verschaltung(pen, l, 1);
        EXPECT_EQ(l, f.neu) << i;
        EXPECT_EQ(verbraucher(g)->Get_VerbraucherID(), f.id) << i;
        if (*f.meldung) {
            ASSERT_EQ(mb.calls().size(), 1u) << i;
            EXPECT_EQ(mb.calls()[0].prompt, QString::fromUtf8(f.meldung));
            EXPECT_EQ(mb.calls()[0].style, kp::mb::OKOnly);
            EXPECT_EQ(mb.calls()[0].title, QStringLiteral("KorvalPro"));
        } else {
            EXPECT_TRUE(mb.calls().empty()) << i;
        }
    }
}

// Unit and cable counts below one are refused before anything is built.
TEST_F(Parvion, CountsBelowOneAreRefused)
{
    const int32_t k = knoten({false, true, true, true});
    const QStringList vorher = fingerabdruck();
    struct Fall {
        const char* text;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"[Anzahl]\nWechselrichter=-2", "Fehler: Die Anzahl der Wechselrichter (-2) ist ungültig!"},
        {"[Anzahl]\nLeitungen=0", "Fehler: Die Anzahl der Leitungen (0) ist ungültig!"},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        kp::MsgBoxRecorder mb;
        EXPECT_FALSE(Import_Parvion(
            oLintaro, k, 1, datei(QString::fromUtf8(f.text), Kodierung::Utf8, QStringLiteral("n%1.cfg").arg(i++))));
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QString::fromUtf8(f.meldung));
        EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation);
        EXPECT_EQ(fingerabdruck(), vorher);
    }
}

// A whole number beyond its field goes to the error trap as "modZkNetz.Import_Parvion".
TEST_F(Parvion, OverflowGoesToTheErrorTrap)
{
    const int32_t k = knoten({false, true, true, true});
    const QStringList vorher = fingerabdruck();
    EXPECT_FALSE(Import_Parvion(oLintaro, k, 1, datei(QStringLiteral("[Leitung]\nAdern=40000"))));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("modZkNetz.Import_Parvion"));
    EXPECT_EQ(err.fake->reports[0].number, 6);
    EXPECT_EQ(fingerabdruck(), vorher);
}

// A failure half-way (an outlet without an outer conductor for a single-phase inverter, or an outlet
// that cannot take the branch) removes everything the import added.
TEST_F(Parvion, FailureLeavesThePlanAsBefore)
{
    const int32_t k = knoten({false, false, false, false});
    const QStringList vorher = fingerabdruck();
    EXPECT_FALSE(Import_Parvion(
        oLintaro, k, 1,
        datei(QString::fromUtf8(kBeispiel).replace(QStringLiteral("Adern=3"), QStringLiteral("Adern=5")))));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("modZkNetz.Import_Parvion"));
    EXPECT_EQ(fingerabdruck(), vorher);
    EXPECT_EQ(gebaut(k).zweig, -1);

    // The outlet takes a good import; a second one on the same outlet cannot connect its branch.
    const int32_t k2 = knoten({false, true, true, true});
    ASSERT_TRUE(
        Import_Parvion(oLintaro, k2, 1, datei(QString::fromUtf8(kBeispiel), Kodierung::Utf8, QStringLiteral("b.cfg"))));
    const QStringList nachErstem = fingerabdruck();
    kp::MsgBoxRecorder mb;
    EXPECT_FALSE(
        Import_Parvion(oLintaro, k2, 1, datei(QString::fromUtf8(kBeispiel), Kodierung::Utf8, QStringLiteral("c.cfg"))));
    ASSERT_FALSE(mb.calls().empty());
    EXPECT_EQ(mb.calls().back().prompt,
              QStringLiteral("Fehler: Das Zweigobjekt konnte nicht an die Verteilung angeschlossen werden!"));
    EXPECT_EQ(mb.calls().back().style, kp::mb::Exclamation);
    EXPECT_EQ(fingerabdruck(), nachErstem);
}

// Windows-1252 and UTF-8 files (with or without BOM) give the same plan; "Länge" matches in all. The
// Windows-1252 file gets a note naming the lines that are no UTF-8.
TEST_F(Parvion, EncodingsGiveTheSamePlan)
{
    QStringList ergebnisse;
    int i = 0;
    for (Kodierung kod : {Kodierung::Utf8, Kodierung::Utf8Bom, Kodierung::Cp1252}) {
        kp::MsgBoxRecorder mb;
        const int32_t k = knoten({false, true, true, true});
        ASSERT_TRUE(Import_Parvion(oLintaro, k, 1,
                                   datei(QString::fromUtf8(kBeispiel), kod, QStringLiteral("e%1.cfg").arg(i++))));
        const Gebaut g = gebaut(k);
        QString bauart;
        double q = 0, len = 0;
        int32_t anzahl = 0;
        objektAls<clsLeitung>(netz().GetObjectByID(g.geraete[2]))->Get_Leitungtyp(bauart, q, len, anzahl);
        ergebnisse << QStringLiteral("%1|%2|%3|%4").arg(verbraucher(g)->Name(), bauart).arg(len).arg(q);
        if (kod == Kodierung::Cp1252) {
            ASSERT_EQ(mb.calls().size(), 1u);
            EXPECT_EQ(mb.calls()[0].prompt,
                      QStringLiteral("Hinweis zur Importdatei:\r\nFolgende Angaben sind kein gültiger UTF-8-Text, "
                                     "die Datei wurde als Windows-1252 gelesen: [Allgemein] Anlage, [Leitung] Länge"));
            EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation | kp::mb::OKOnly);
        } else {
            EXPECT_TRUE(mb.calls().empty());
        }
    }
    EXPECT_EQ(ergebnisse[0], QStringLiteral("Schule / Dach Süd|NYM-J 3x|25.5|4"));
    EXPECT_EQ(ergebnisse[1], ergebnisse[0]);
    EXPECT_EQ(ergebnisse[2], ergebnisse[0]);
}

// The cable type name is a bound value: a quote finds no type and breaks nothing; no gL fuse large
// enough still imports.
TEST_F(Parvion, OddValuesOfTheFile)
{
    kp::MsgBoxRecorder mb; // the note on the keys the file lacks
    const int32_t k = knoten({false, true, true, true});
    ASSERT_TRUE(Import_Parvion(oLintaro, k, 1,
                               datei(QStringLiteral("[Wechselrichter]\nImax=5000\n[Leitung]\nAdern=3\n"
                                                    "Querschnitt=4\nTyp=NYM-J' OR '1'='1\nVA_RV=a1"))));
    EXPECT_TRUE(err.fake->reports.empty());
    const Gebaut g = gebaut(k);
    auto c = objektAls<clsLeitung>(netz().GetObjectByID(g.geraete[2]));
    QString bauart, verlegeart;
    double q = 0, len = 0, izul = -1;
    int32_t anzahl = 0, temp = 0, kreise = 0, anordnung = 0;
    c->Get_Leitungtyp(bauart, q, len, anzahl);
    c->Get_Parameter2(verlegeart, temp, kreise, anordnung, izul);
    EXPECT_TRUE(bauart.isEmpty());
    EXPECT_EQ(verlegeart, QStringLiteral("a1"));
    EXPECT_EQ(izul, 0.0);
    auto f = objektAls<clsSicherung>(netz().GetObjectByID(g.geraete[0]));
    EXPECT_TRUE(f->Bauform().isEmpty());
    EXPECT_TRUE(f->Charakteristik().isEmpty());
    EXPECT_EQ(f->Nennstrom(), 0.0);
    EXPECT_EQ(f->SicherungID(), 0);
    EXPECT_EQ(lintaro->typen.first(), QStringLiteral("NYM-J' OR '1'='1"));
    EXPECT_TRUE(lintaro->aufrufe.empty());
}

// The installation method passes unchanged when the catalogue offers it; "A1" becomes "A" and "B1"
// becomes "B" only for a catalogue that offers those and not the original (compared exactly). The cable
// keeps the method the cable component hands back: none for one the catalogue does not know.
TEST_F(Parvion, InstallationMethodAsTheCatalogueKnowsIt)
{
    struct Fall {
        QStringList angebot; // empty: the delivered catalogue (A1, A2, B1, B2, C, D, E, F, G)
        const char* datei;
        const char* verfahren;
        const char* gespeichert = nullptr; // with the delivered catalogue
    };
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const Fall faelle[] = {
        {{}, "A1", "A1", "A1"}, {{}, "B1", "B1", "B1"}, {{}, "B2", "B2", "B2"}, {{}, "a1", "a1", ""},
        {ab, "A1", "A"},        {ab, "B1", "B"},        {ab, "a1", "a1"},       {ab, "B2", "B2"},
        {{QStringLiteral("A"), QStringLiteral("A1")}, "A1", "A1"},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " -> " + f.verfahren);
        lintaro->verfahren = f.angebot;
        lintaro->aufrufe.clear();
        const int32_t k = knoten({false, true, true, true});
        ASSERT_TRUE(Import_Parvion(
            oLintaro, k, 1,
            datei(beispielMit(QStringLiteral("VA_RV=A1"), QStringLiteral("VA_RV=") + QString::fromLatin1(f.datei)),
                  Kodierung::Utf8, QStringLiteral("v%1.cfg").arg(i++))));
        ASSERT_EQ(lintaro->aufrufe.size(), 1u);
        EXPECT_EQ(lintaro->aufrufe[0].verlegeart, QString::fromLatin1(f.verfahren));
        QString verlegeart;
        int32_t temp = 0, kreise = 0, anordnung = 0;
        double izul = -1;
        objektAls<clsLeitung>(netz().GetObjectByID(gebaut(k).geraete[2]))
            ->Get_Parameter2(verlegeart, temp, kreise, anordnung, izul);
        if (f.gespeichert) {
            EXPECT_EQ(verlegeart, QString::fromLatin1(f.gespeichert));
        }
    }
}

// Values that are no number, or that the plan cannot hold, are refused with the key's name, before
// anything is built.
TEST_F(Parvion, ValuesThatAreNoNumberOrOutOfRangeAreRefusedWithTheirKey)
{
    const int32_t k = knoten({false, true, true, true});
    const QStringList vorher = fingerabdruck();
    struct Fall {
        const char* alt;
        const char* neu;
        const char* meldung;
    };
    const Fall faelle[] = {
        // 230 V x 1e300 A is far beyond the 1 000 000 W a consumer unit may have.
        {"Imax=16", "Imax=1e300",
         "Fehler: Der Wert „1e300“ von [Wechselrichter] Imax ist ungültig: er ergibt mehr als 1.000.000 W je "
         "Wechselrichter!"},
        {"Imax=16", "Imax=-3",
         "Fehler: Der Wert „-3“ von [Wechselrichter] Imax ist ungültig: ein Strom kann nicht negativ sein!"},
        {"Querschnitt=4", "Querschnitt=-4",
         "Fehler: Der Wert „-4“ von [Leitung] Querschnitt ist ungültig: ein Querschnitt kann nicht negativ sein!"},
        // No conductor, and one beyond the catalogue's largest cross-section of 300 mm².
        {"Querschnitt=4", "Querschnitt=0",
         "Fehler: Der Wert „0“ von [Leitung] Querschnitt ist ungültig: eine Leitung braucht einen Querschnitt!"},
        // A missing or empty key is no value of the file: its default 0 is not named as one.
        {"Querschnitt=4\r\n", "",
         "Fehler: Der Wert von [Leitung] Querschnitt fehlt: eine Leitung braucht einen Querschnitt!"},
        {"Querschnitt=4",
         "Querschnitt=", "Fehler: Der Wert von [Leitung] Querschnitt fehlt: eine Leitung braucht einen Querschnitt!"},
        {"Querschnitt=4", "Querschnitt=300,5",
         "Fehler: Der Wert „300,5“ von [Leitung] Querschnitt ist ungültig: der Leitungskatalog reicht bis 300 mm²!"},
        {"Länge=25,5", "Länge=1500",
         "Fehler: Der Wert „1500“ von [Leitung] Länge ist ungültig: zulässig sind 0 bis 1000 m!"},
        {"Länge=25,5", "Länge=-1",
         "Fehler: Der Wert „-1“ von [Leitung] Länge ist ungültig: zulässig sind 0 bis 1000 m!"},
        {"Wechselrichter=3", "Wechselrichter=abc",
         "Fehler: Der Wert „abc“ von [Anzahl] Wechselrichter ist ungültig: er ist keine Zahl!"},
        {"Leitungen=1", "Leitungen=eins",
         "Fehler: Der Wert „eins“ von [Anzahl] Leitungen ist ungültig: er ist keine Zahl!"},
        {"Imax=16", "Imax=16 A", "Fehler: Der Wert „16 A“ von [Wechselrichter] Imax ist ungültig: er ist keine Zahl!"},
        {"Typ=2", "Typ=zwei", "Fehler: Der Wert „zwei“ von [Wechselrichter] Typ ist ungültig: er ist keine Zahl!"},
        {"Länge=25,5", "Länge=1.025,5",
         "Fehler: Der Wert „1.025,5“ von [Leitung] Länge ist ungültig: er ist keine Zahl!"},
        {"Querschnitt=4", "Querschnitt=4mm²",
         "Fehler: Der Wert „4mm²“ von [Leitung] Querschnitt ist ungültig: er ist keine Zahl!"},
        {"Adern=3", "Adern=3x", "Fehler: Der Wert „3x“ von [Leitung] Adern ist ungültig: er ist keine Zahl!"},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        kp::MsgBoxRecorder mb;
        EXPECT_FALSE(Import_Parvion(oLintaro, k, 1,
                                    datei(beispielMit(QString::fromUtf8(f.alt), QString::fromUtf8(f.neu)),
                                          Kodierung::Utf8, QStringLiteral("g%1.cfg").arg(i++))));
        ASSERT_EQ(mb.calls().size(), 1u) << f.neu;
        EXPECT_EQ(mb.calls()[0].prompt, QString::fromUtf8(f.meldung));
        EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation);
        EXPECT_EQ(fingerabdruck(), vorher);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A cable whose type, cores and cross-section the catalogue's mapping lacks is built without a type and
// named in the import's one note; a mapped cable and the catalogue's largest cross-section import without
// a note. A file that is missing or cannot be read imports nothing and says so.
TEST_F(Parvion, WhatTheImportCannotTakeIsNamed)
{
    {
        // The mapping has NYM-J with 3 and 5 cores only.
        kp::MsgBoxRecorder mb;
        const int32_t k = knoten({false, true, false, false});
        ASSERT_TRUE(
            Import_Parvion(oLintaro, k, 1,
                           datei(beispielMit(QStringLiteral("Adern=3"), QStringLiteral("Adern=4"))
                                     .replace(QStringLiteral("Querschnitt=4"), QStringLiteral("Querschnitt=2,5")),
                                 Kodierung::Utf8, QStringLiteral("nym4.cfg"))));
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt,
                  QStringLiteral("Hinweis zur Importdatei:\r\nFür die Leitung „NYM-J 4 × 2,5 mm²“ (Typ, Adern und "
                                 "Querschnitt der Datei) kennt der Leitungskatalog keine Leitungsart: sie wird ohne "
                                 "Leitungsart, mit R = X = 0 Ω und dem zulässigen Strom 0 A angelegt. Wählen Sie ihre "
                                 "Leitungsart im Dialog der Leitung."));
        EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation | kp::mb::OKOnly);
        QString bauart;
        double q = 0, len = 0;
        int32_t anzahl = 0;
        objektAls<clsLeitung>(netz().GetObjectByID(gebaut(k).geraete[2]))->Get_Leitungtyp(bauart, q, len, anzahl);
        EXPECT_TRUE(bauart.isEmpty());
        EXPECT_EQ(q, 2.5);
    }
    struct Kontrolle {
        QString text;
        LeiterFlags leiter;
        const char* bauart;
    };
    const Kontrolle kontrollen[] = {
        {QString::fromUtf8(kBeispiel), {false, true, true, true}, "NYM-J 3x"},
        {beispielMit(QStringLiteral("Typ=NYM-J"), QStringLiteral("Typ=NYY-O"))
             .replace(QStringLiteral("Adern=3"), QStringLiteral("Adern=1"))
             .replace(QStringLiteral("Querschnitt=4"), QStringLiteral("Querschnitt=300")),
         {false, true, false, false},
         "NYY-O 1x"},
    };
    int i = 0;
    for (const Kontrolle& f : kontrollen) {
        SCOPED_TRACE(f.bauart);
        kp::MsgBoxRecorder mb;
        const int32_t k = knoten(f.leiter);
        ASSERT_TRUE(Import_Parvion(oLintaro, k, 1, datei(f.text, Kodierung::Utf8, QStringLiteral("k%1.cfg").arg(i++))));
        EXPECT_TRUE(mb.calls().empty());
        QString bauart;
        double q = 0, len = 0;
        int32_t anzahl = 0;
        objektAls<clsLeitung>(netz().GetObjectByID(gebaut(k).geraete[2]))->Get_Leitungtyp(bauart, q, len, anzahl);
        EXPECT_EQ(bauart, QString::fromLatin1(f.bauart));
    }

    const int32_t k = knoten({false, true, true, true});
    const QStringList vorher = fingerabdruck();
    for (const QString& pfad : {dir.file(QStringLiteral("fehlt.cfg")), dir.path()}) {
        SCOPED_TRACE(pfad.toStdString());
        kp::MsgBoxRecorder mb;
        EXPECT_FALSE(Import_Parvion(oLintaro, k, 1, pfad));
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Fehler: Die Datei „%1“ kann nicht gelesen werden!").arg(pfad));
        EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation);
        EXPECT_EQ(fingerabdruck(), vorher);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A number of the file reads alike with a decimal comma or point, whatever the user's locale.
TEST(ParvionZahl, CommaOrPointWhateverTheLocale)
{
    struct Fall {
        const char* text;
        std::optional<double> zahl;
    };
    const Fall faelle[] = {
        {"25,5", 25.5},
        {"25.5", 25.5},
        {" 25.5 ", 25.5},
        {"16", 16.0},
        {"-3", -3.0},
        {"+2,5", 2.5},
        {",5", 0.5},
        {"4.", 4.0},
        {"1e300", 1e300},
        {"2,5E1", 25.0},
        {"abc", std::nullopt},
        {"1.000,5", std::nullopt},
        {"1,000,000", std::nullopt},
        {"12 A", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (const Fall& f : faelle)
            EXPECT_EQ(ParvionZahl(QString::fromUtf8(f.text)), f.zahl) << f.text << " " << locale.name().toStdString();
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// The same file gives the same plan under a German, an English and the C locale: decimals with a point
// and with a comma both count, none drops to 0.
TEST_F(Parvion, SameFileUnderTwoLocalesGivesTheSamePlan)
{
    struct Zurueck {
        ~Zurueck() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    } zurueck;
    const QString text = beispielMit(QStringLiteral("Imax=16"), QStringLiteral("Imax=13.5"))
                             .replace(QStringLiteral("Querschnitt=4"), QStringLiteral("Querschnitt=2,5"))
                             .replace(QStringLiteral("Länge=25,5"), QStringLiteral("Länge=25.5"));
    QStringList plaene;
    int i = 0;
    for (const auto& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        kp::MsgBoxRecorder mb;
        const int32_t k = knoten({false, true, true, true});
        ASSERT_TRUE(Import_Parvion(oLintaro, k, 1, datei(text, Kodierung::Utf8, QStringLiteral("l%1.cfg").arg(i++))));
        EXPECT_TRUE(mb.calls().empty());
        const Gebaut g = gebaut(k);
        QString bauart, verlegeart;
        double q = 0, len = 0, r = 0, x = 0, r0 = 0, x0 = 0, izul = 0;
        int32_t anzahl = 0, temp = 0, kreise = 0, anordnung = 0;
        auto c = objektAls<clsLeitung>(netz().GetObjectByID(g.geraete[2]));
        c->Get_Leitungtyp(bauart, q, len, anzahl);
        c->Get_Parameter(r, x, r0, x0);
        c->Get_Parameter2(verlegeart, temp, kreise, anordnung, izul);
        auto f = objektAls<clsSicherung>(netz().GetObjectByID(g.geraete[0]));
        plaene << QStringLiteral("%1 %2 mm² %3 m R %4 X %5 Iz %6 | P %7 | %8 %9 A")
                      .arg(bauart)
                      .arg(q)
                      .arg(len)
                      .arg(r, 0, 'g', 17)
                      .arg(x, 0, 'g', 17)
                      .arg(izul, 0, 'g', 17)
                      .arg(verbraucher(g)->Get_PNenn(), 0, 'g', 17)
                      .arg(f->Bauform())
                      .arg(f->Nennstrom());
    }
    ASSERT_EQ(plaene.size(), 3);
    EXPECT_TRUE(plaene[0].startsWith(QStringLiteral("NYM-J 3x 2.5 mm² 25.5 m R "))) << plaene[0].toStdString();
    EXPECT_TRUE(plaene[0].contains(QStringLiteral("| P 3105 | D 16 A"))) << plaene[0].toStdString();
    EXPECT_EQ(plaene[1], plaene[0]);
    EXPECT_EQ(plaene[2], plaene[0]);
    EXPECT_TRUE(err.fake->reports.empty());
}

// A key that is missing or empty, and a line that is no UTF-8, are named in one note; the import goes
// on with what it read. A file in UTF-8 with one Windows-1252 byte is read as Windows-1252 as a whole,
// so its UTF-8 "Länge" is not found either.
TEST_F(Parvion, MissingKeysAndTextThatIsNoUtf8AreNamedInOneNote)
{
    struct Fall {
        QByteArray inhalt;
        const char* hinweis;
        double laenge;
    };
    const Fall faelle[] = {
        {beispielMit(QStringLiteral("Länge=25,5\r\n"), QString()).toUtf8(),
         "Hinweis zur Importdatei:\r\nFolgende Angaben fehlen oder sind leer, es gelten ihre Vorgabewerte: "
         "[Leitung] Länge",
         0.0},
        {beispielMit(QStringLiteral("Anlage=Dach Süd"), QStringLiteral("Anlage=")).toUtf8(),
         "Hinweis zur Importdatei:\r\nFolgende Angaben fehlen oder sind leer, es gelten ihre Vorgabewerte: "
         "[Allgemein] Anlage",
         25.5},
        {QString::fromUtf8(kBeispiel).toUtf8().replace("S\xC3\xBC"
                                                       "d",
                                                       "S\xFC"
                                                       "d"),
         "Hinweis zur Importdatei:\r\nFolgende Angaben fehlen oder sind leer, es gelten ihre Vorgabewerte: "
         "[Leitung] Länge\r\nFolgende Angaben sind kein gültiger UTF-8-Text, die Datei wurde als Windows-1252 "
         "gelesen: [Allgemein] Anlage",
         0.0},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        kp::MsgBoxRecorder mb;
        const int32_t k = knoten({false, true, true, true});
        ASSERT_TRUE(Import_Parvion(oLintaro, k, 1, dir.write(QStringLiteral("h%1.cfg").arg(i++), f.inhalt)));
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt, QString::fromUtf8(f.hinweis));
        EXPECT_EQ(mb.calls()[0].style, kp::mb::Exclamation | kp::mb::OKOnly);
        EXPECT_EQ(mb.calls()[0].title, QStringLiteral("KorvalPro"));
        QString bauart;
        double q = 0, len = -1;
        int32_t anzahl = 0;
        objektAls<clsLeitung>(netz().GetObjectByID(gebaut(k).geraete[2]))->Get_Leitungtyp(bauart, q, len, anzahl);
        EXPECT_EQ(len, f.laenge);
    }
}

// The preview: the file's text, start and cancel, the close box and Esc only hide it.
TEST_F(Parvion, PreviewDialog)
{
    const QString d = datei(QStringLiteral("\n\n[Allgemein]\nProjekt=Schule\n\n[Leitung]\nLänge=12\n"), Kodierung::Cp1252);
    frmParvionImport dlg;
    ASSERT_TRUE(dlg.Init(d));
    EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("txtDatei"))->text(), d);
    EXPECT_TRUE(dlg.findChild<QLineEdit*>(QStringLiteral("txtDatei"))->isReadOnly());
    EXPECT_EQ(dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtText"))->toPlainText(), QStringLiteral("[Allgemein]\nProjekt=Schule\n\n[Leitung]\nLänge=12"));
    EXPECT_EQ(dlg.size(), QSize(kp::tw(7440), kp::tw(8190)));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Parvion-Import"));
    shell2::bild(dlg, QStringLiteral("parvion_vorschau"));

    {
        kp::ModalTreiber t([](QDialog& x) { x.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click(); });
        kp::ShowModal(dlg);
        EXPECT_TRUE(dlg.blnStart);
    }
    ASSERT_TRUE(dlg.Init(d));
    EXPECT_FALSE(dlg.blnStart);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // Esc while a control has the focus does nothing; on the window itself it cancels.
    dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtText"))->setFocus();
    QTest::keyClick(dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtText")), Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    dlg.findChild<QPlainTextEdit*>(QStringLiteral("txtText"))->clearFocus();
    dlg.setFocus();
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &los);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.blnStart);
    // The close box hides.
    dlg.show();
    EXPECT_FALSE(dlg.close());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.blnStart);

    EXPECT_NE(kptest::errorNumber([&] { dlg.Init(dir.file(QStringLiteral("fehlt.cfg"))); }), 0);
}

// The menu command: the voltage gate, the file dialog, the preview, and the editor marked changed.
TEST_F(Parvion, MenuCommand)
{
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(1000, 700);
    auto* ctl = new ctlNetz(&host);
    ctl->setUmgebung(&umgebung);
    ctl->setGeometry(0, 0, 1000, 700);
    host.show();
    ctl->PositionierungControls();
    ctl->Init(true);
    ctl->Plan()->DeleteAll();
    bau = std::make_unique<PlanBau>(*ctl->Plan());
    ASSERT_EQ(oNetzGlobal.get(), ctl->Plan());
    const int32_t k = knoten({false, true, true, true});
    QAction mnu(QStringLiteral("Parvion-Import"));
    const QString d = datei(QString::fromUtf8(kBeispiel));
    int dialoge = 0;
    kp::DateiDialogTreiber dd([&](const kp::DateiDialogAufruf& a) {
        ++dialoge;
        EXPECT_FALSE(a.blnSpeichern);
        EXPECT_EQ(a.strFilter, QStringLiteral("Parvion (*.cfg)|*.cfg"));
        return std::optional<QString>(d);
    });
    bool starten = false;
    kp::ModalTreiber mt([&](QDialog& x) {
        x.findChild<QPushButton*>(starten ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"))->click();
    });
    struct Fall {
        double un;
        const char* meldung;
    };
    const Fall gate[] = {{395.9, "Parvion-Import nicht möglich! Nennspannung=395,9 V"},
                         {404.1, "Parvion-Import nicht möglich! Nennspannung=404,1 V"},
                         {396.0, ""},
                         {404.0, ""}};
    for (const Fall& f : gate) {
        kp::MsgBoxRecorder mb;
        dialoge = 0;
        ctl->Plan()->setUn(f.un);
        ParvionImportBefehl(*ctl, &mnu);
        if (*f.meldung) {
            ASSERT_EQ(mb.calls().size(), 1u);
            EXPECT_EQ(mb.calls()[0].prompt, QString::fromUtf8(f.meldung));
            EXPECT_EQ(dialoge, 0);
        } else {
            EXPECT_TRUE(mb.calls().empty());
            EXPECT_EQ(dialoge, 1);
        }
    }
    EXPECT_EQ(gebaut(k).zweig, -1);

    // A file the preview cannot read goes to the command's error trap.
    {
        kp::DateiDialogTreiber fehlt(
            [&](const kp::DateiDialogAufruf&) { return std::optional<QString>(dir.file(QStringLiteral("fehlt.cfg"))); });
        ParvionImportBefehl(*ctl, &mnu);
        ASSERT_EQ(err.fake->reports.size(), 1u);
        EXPECT_EQ(err.fake->reports[0].ort(), QStringLiteral("frmSpannungsfall.mnuParvionImport_Click"));
    }

    ctl->Plan()->setUn(400.0);
    ctl->SelectObject(k, 1);
    ctl->setChanged(false);
    starten = true;
    kp::MsgBoxRecorder mb;
    ParvionImportBefehl(*ctl, &mnu);
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, QStringLiteral("Parvion-Import erfolgreich!"));
    EXPECT_TRUE(ctl->Changed());
    EXPECT_FALSE(ctl->StatusAktuell());
    EXPECT_FALSE(mnu.isEnabled());
    EXPECT_GT(gebaut(k).verbraucher, 0);
    ctl->ZoomVollbild();
    ctl->NetzZeichnen();
    shell2::bild(host, QStringLiteral("parvion_plan"));

    // The outlet is taken now: the import fails and the plan stays as it is.
    const QStringList vorher = fingerabdruck();
    mb.clear();
    ParvionImportBefehl(*ctl, &mnu);
    ASSERT_FALSE(mb.calls().empty());
    EXPECT_EQ(mb.calls().back().prompt, QStringLiteral("Parvion-Import fehlgeschlagen!"));
    EXPECT_EQ(fingerabdruck(), vorher);
    bau.reset();
    delete ctl;
}
