// Loading a plan: a plan with every element kind comes back as it was saved; stored rows that the save
// does not write (Nulls, gaps, missing rows) load as the editor expects.
#include "PlanDatei.h"

#include "SpgFall/dialoge/frmZweig.h"
#include "SpgFall/editor/PlanTabellen.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"
#include "shared/modVmGlobal.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QString flags(int16_t intPEN, const LeiterFlags& l)
{
    return QStringLiteral("%1%2%3/%4").arg(int(l[1])).arg(int(l[2])).arg(int(l[3])).arg(intPEN);
}

QString ids(const std::vector<int32_t>& v)
{
    QStringList s;
    for (int32_t i : v)
        s << QString::number(i);
    return s.join(QLatin1Char(','));
}

// Everything of an element that the plan tables and element rows carry.
QString beschreibe(clsNetz& netz, const NetzObjekt& o)
{
    QString t;
    QTextStream s(&t);
    const int16_t c = o->ClassID();
    s << c << " #" << o->ID() << " '" << o->Name() << "' no" << o->NO();
    if (c == 1 || c == 3 || c == 4 || c == 9) {
        int32_t in = 0, kl = 0;
        o->Get_ConnectionIN(in, kl);
        s << " in" << in << ':' << kl;
    }
    if (c == 1 || c == 4 || c == 9) {
        std::vector<int32_t> out, frei;
        o->Get_ConnectionsOUT(out, frei);
        s << " out[" << ids(out) << ']';
    }
    const int32_t n = c == 4 ? o->AnzahlAbgaenge() : (c == 1 || c == 3 || c == 9) ? 1 : 0;
    for (int32_t k = 1; k <= n; ++k) {
        int16_t p = -1;
        LeiterFlags l{};
        o->Get_Verschaltung(p, l, k);
        s << " v" << k << '=' << flags(p, l);
    }
    if (c == 9) {
        std::vector<int32_t> pos;
        o->Get_ZweigObjects(pos);
        s << " pos[" << ids(pos) << ']';
    }
    if (c == 2 || c == 5 || (c >= 6 && c <= 8) || (c >= 10 && c <= 15))
        s << " zweig" << o->ZweigID();
    if (c == 2) {
        auto k = objektAls<clsLeitung>(o);
        QString b, va;
        double q = 0, l = 0, r = 0, x = 0, r0 = 0, x0 = 0, iz = 0;
        int32_t a = 0, tu = 0, sk = 0, an = 0;
        k->Get_Leitungtyp(b, q, l, a);
        k->Get_Parameter(r, x, r0, x0);
        k->Get_Parameter2(va, tu, sk, an, iz);
        s << ' ' << b << ' ' << q << ' ' << l << ' ' << a << ' ' << r << ' ' << x << ' ' << r0 << ' ' << x0 << ' ' << va
          << ' ' << tu << ' ' << sk << ' ' << an << ' ' << iz;
    } else if (c == 3) {
        auto v = objektAls<clsVerbraucher>(o);
        s << ' ' << v->Get_Titel() << ' ' << v->Get_VerbraucherID() << ' ' << v->Get_SymbolID() << ' ' << v->Get_PNenn()
          << ' ' << v->Get_QNenn() << ' ' << v->Get_Cos() << ' ' << v->Get_Anzahl() << ' ' << v->Get_An() << ' '
          << v->Get_Anlauf() << ' ' << v->Get_AnlaufStrom() << ' ' << v->Get_Steckdose() << ' ' << v->Get_Anforderung();
    } else if (c == 5) {
        int16_t typ = -1;
        objektAls<clsZaehler>(o)->Get_Parameter(typ);
        s << " typ" << typ;
    } else if (c == 11) {
        QString k;
        float a = 0, b = 0, w = 0;
        objektAls<clsMotorschutz>(o)->Get_Parameter(k, a, b, w);
        s << ' ' << k << ' ' << a << ' ' << b << ' ' << w;
    } else if ((c >= 6 && c <= 8) || c == 10 || c == 12 || c == 13) {
        auto f = objektAls<clsSicherung>(o);
        s << ' ' << f->SicherungID() << ' ' << f->Nennstrom() << ' ' << f->Charakteristik() << ' ' << f->Bauform();
    }
    Q_UNUSED(netz);
    return t;
}

QStringList beschreibe(clsNetz& netz)
{
    QStringList out;
    for (const NetzObjekt& o : netz.colObjects.Elemente())
        out << beschreibe(netz, o);
    out.sort();
    out << QStringLiteral("root %1").arg(netz.ObjectRoot() ? netz.ObjectRoot()->ID() : -1);
    return out;
}

// Every element kind: supply 1 -> node 2 (4 outlets: branch A, consumer, two free) ; branch A (cable at 1,
// fuse at 3, meter at 5 and three other devices) -> node "UV1" (outlets: branch B, free, consumer) ; branch B
// with the other devices and a gap -> node "UV2".
void baueAlles(clsNetz& netz)
{
    ASSERT_TRUE(netz.Create());
    for (int i = 0; i < 3; ++i)
        netz.GetObjectByID(2)->AddAbgang();
    const int32_t a = netz.AddObject(klasse::Zweig, QStringLiteral("Zweig A"));
    const int32_t kabel = netz.AddObject(klasse::Leitung);
    const int32_t sich = netz.AddObject(klasse::Sicherung);
    const int32_t zaehler = netz.AddObject(klasse::Zaehler, QStringLiteral("Z1"));
    const int32_t uv1 = netz.AddObject(klasse::Verteilung, QStringLiteral("UV1"));
    const int32_t v1 = netz.AddObject(klasse::Verbraucher, QStringLiteral("Herd"));
    const int32_t b = netz.AddObject(klasse::Zweig);
    std::vector<int32_t> geraeteB;
    for (int16_t c : {6, 8, 10, 11, 12, 13, 14, 15})
        geraeteB.push_back(netz.AddObject(c, c == 15 ? QStringLiteral("X1") : QString()));
    const int32_t uv2 = netz.AddObject(klasse::Verteilung, QStringLiteral("UV2"));
    const int32_t v2 = netz.AddObject(klasse::Verbraucher);
    for (int i = 0; i < 3; ++i)
        netz.GetObjectByID(uv1)->AddAbgang();
    netz.GetObjectByID(uv2)->AddAbgang();

    // Six positions each, the most a branch has: A holds switch, terminal and selective main breaker
    // between its own devices, B has a gap.
    netz.GetObjectByID(a)->Set_ZweigObjects({kabel, geraeteB[6], sich, geraeteB[7], zaehler, geraeteB[5]});
    geraeteB.insert(geraeteB.begin() + 2, -1);
    netz.GetObjectByID(b)->Set_ZweigObjects(std::vector<int32_t>(geraeteB.begin(), geraeteB.begin() + 6));
    ASSERT_TRUE(netz.Connect(2, a, 1));
    ASSERT_TRUE(netz.Connect(a, uv1, 1));
    ASSERT_TRUE(netz.Connect(2, v1, 2));
    ASSERT_TRUE(netz.Connect(uv1, b, 1));
    ASSERT_TRUE(netz.Connect(uv1, v2, 3));
    ASSERT_TRUE(netz.Connect(b, uv2, 1));
    netz.GetObjectByID(a)->Set_Verschaltung(pen::PEN, LeiterFlags{false, true, true, true}, 1);
    netz.GetObjectByID(b)->Set_Verschaltung(pen::PE, LeiterFlags{false, false, true, false}, 1);
    netz.GetObjectByID(v1)->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, false, false}, 1);
    netz.GetObjectByID(v2)->Set_Verschaltung(pen::PE, LeiterFlags{false, false, true, false}, 1);

    auto k = objektAls<clsLeitung>(netz.GetObjectByID(kabel));
    k->Set_Leitungtyp(QStringLiteral("NYY-J"), 16, 42.5, 2);
    k->Set_Parameter(0.0482, 0.0034, 0.193, 0.0136);
    k->Set_Parameter2(QStringLiteral("D1"), 25, 3, 2, 98.5);
    objektAls<clsSicherung>(netz.GetObjectByID(sich))->Set_Parameter(17, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
    objektAls<clsZaehler>(netz.GetObjectByID(zaehler))->Set_Parameter(1);
    objektAls<clsMotorschutz>(netz.GetObjectByID(geraeteB[4]))->Set_Parameter(QStringLiteral("10A"), 6.3f, 10, 8);
    // Devices and consumers with texts: an empty text is stored as one blank and read back so.
    const char* bauform[] = {"NH1", "FI", "", "LS", "", "NH00", "SLS"};
    const char* kennlinie[] = {"gG", "FI", "", "B", "", "gG", "E"};
    for (size_t i : {0u, 1u, 3u, 5u, 6u})
        objektAls<clsSicherung>(netz.GetObjectByID(geraeteB[i]))
            ->Set_Parameter(static_cast<int32_t>(60 + i), 16.0 * (i + 1), QString::fromLatin1(kennlinie[i]),
                            QString::fromLatin1(bauform[i]));
    objektAls<clsVerbraucher>(netz.GetObjectByID(v2))->Set_Titel(QStringLiteral("Licht"));
    objektAls<clsVerbraucher>(netz.GetObjectByID(v2))->Set_Anforderung(QStringLiteral("A"));
    auto v = objektAls<clsVerbraucher>(netz.GetObjectByID(v1));
    v->Set_Titel(QStringLiteral("Küche"));
    v->Set_VerbraucherID(12);
    v->Set_SymbolID(3);
    v->Set_PNenn(10800);
    v->Set_Cos(0.95);
    v->Set_Anzahl(2);
    v->Set_An(false);
    v->Set_Anforderung(QStringLiteral("B"));
    netz.setUn(690);
    netz.setUb(700);
    netz.setU_zul(4);
    netz.Set_Kurzschluss(QStringLiteral("TT"), 250, 690, 1000, 6, 10.5, 12);
}

} // namespace

TEST_F(PlanDatei, PlanWithEveryKindRoundTrips)
{
    clsNetz netz;
    baueAlles(netz);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    ASSERT_TRUE(err.fake->reports.empty());
    const QStringList vorher = beschreibe(netz);
    // Switch and terminal have their Objekt and ZweigObjekt rows and no element row.
    EXPECT_EQ(zeilen(QStringLiteral("Select o.ClassID, z.Position From Objekt o Join ZweigObjekt z On z.ObjektID = "
                                    "o.ObjektID Where o.ClassID In (14, 15) Order By o.ClassID")),
              (QStringList{QStringLiteral("14|2"), QStringLiteral("15|4")}));
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Schalter")), 0);
    // The stored running numbers are not read back.
    cnn->Execute(QStringLiteral("Update Objekt Set Nr = 99"));
    const int32_t n = zeilen(QStringLiteral("Select SpgFallID From SpgFall")).value(0).toInt();

    clsNetz geladen;
    ASSERT_TRUE(geladen.Create());
    std::vector<QString> ablauf;
    PlanLadeHooks hooks;
    hooks.ZeileGefunden = [&] { ablauf.push_back(QStringLiteral("zeile")); };
    hooks.SetGewerbeVersion = [&](bool g) {
        ablauf.push_back(QStringLiteral("gewerbe %1 bei %2 Elementen").arg(int(g)).arg(geladen.colObjects.Count()));
    };
    ASSERT_TRUE(PlanLaden(cnn, geladen, n, hooks));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(ablauf, (std::vector<QString>{QStringLiteral("zeile"), QStringLiteral("gewerbe 1 bei 0 Elementen")}));
    EXPECT_EQ(beschreibe(geladen), vorher);
    EXPECT_EQ(geladen.Un(), 690);
    EXPECT_EQ(geladen.Ub(), 700);
    EXPECT_EQ(geladen.U_zul(), 4);
    QString sys;
    double skq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0;
    geladen.Get_Kurzschluss(sys, skq, ur, sr, uk, pk, ra);
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(sys).arg(skq).arg(ur).arg(sr).arg(uk).arg(pk).arg(ra),
              QStringLiteral("TT 250 690 1000 6 10.5 12"));

    // Saved again, the file holds the same rows (the meter table numbers its rows itself).
    auto zeilenOhneNummern = [&] {
        QStringList z;
        for (const QString& r : inhalt())
            if (!r.startsWith(QLatin1String("Zaehler:")) && !r.startsWith(QLatin1String("sqlite_sequence:")))
                z << r;
        z << zeilen(QStringLiteral("Select SpgFallID, objektid, Typ From Zaehler"));
        z.sort();
        return z;
    };
    const QStringList zeilenVorher = zeilenOhneNummern();
    ASSERT_TRUE(PlanSpeichern(cnn, geladen, kProjekt));
    cnn->Execute(QStringLiteral("Update Objekt Set Nr = 99"));
    EXPECT_EQ(zeilenOhneNummern(), zeilenVorher);
}

TEST_F(PlanDatei, RowsTheSaveDoesNotWriteLoadAsExpected)
{
    // A hand-written plan: Nulls in the network data, a node whose outlets come only from Verbindung,
    // a branch with positions 1 and 3, and a second branch whose positions start afresh.
    cnn->Execute(QStringLiteral("Insert Into SpgFall (SpgFallID, ProjektID, RootObjectID, Un) Values (5, 7, 1, 230)"));
    cnn->Execute(QStringLiteral("Insert Into Objekt (SpgFallID, ObjektID, ClassID, Name, Nr) Values "
                                "(5, 1, 1, 'Netzeinspeisung', 1), (5, 2, 4, '', 1), (5, 3, 9, 'A', 1), (5, 4, 9, 'B', 2), "
                                "(5, 5, 14, '', 1), (5, 6, 15, 'X', 1), (5, 7, 14, '', 2), (5, 8, 4, 'N', 2)"));
    cnn->Execute(QStringLiteral("Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values "
                                "(5, 2, 1, 1, 1), (5, 3, 1, 2, 1), (5, 4, 1, 2, 3), (5, 8, 1, 3, 1)"));
    cnn->Execute(QStringLiteral("Insert Into ZweigObjekt (SpgFallID, ZweigID, ObjektID, Position) Values "
                                "(5, 4, 7, 2), (5, 3, 6, 3), (5, 3, 5, 1)"));
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    ASSERT_TRUE(PlanLaden(cnn, netz, 5));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(netz.Un(), 230);
    EXPECT_DOUBLE_EQ(netz.Ub(), 241.5);
    EXPECT_EQ(netz.U_zul(), 3);
    EXPECT_EQ(netz.TT_RA(), 0);
    // Netz_System Null reached the model as an empty text: asking for the data now gives the defaults.
    QString sys;
    double skq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0;
    netz.Get_Kurzschluss(sys, skq, ur, sr, uk, pk, ra);
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(sys).arg(skq).arg(ra), QStringLiteral("TN 500 4"));
    EXPECT_EQ(netz.GetObjectByID(2)->Name(), QStringLiteral(" "));
    EXPECT_EQ(netz.GetObjectByID(2)->AnzahlAbgaenge(), 3);
    std::vector<int32_t> out, frei;
    netz.GetObjectByID(2)->Get_ConnectionsOUT(out, frei);
    EXPECT_EQ(out, (std::vector<int32_t>{3, -1, 4}));
    std::vector<int32_t> pos;
    netz.GetObjectByID(3)->Get_ZweigObjects(pos);
    EXPECT_EQ(pos, (std::vector<int32_t>{5, -1, 6}));
    netz.GetObjectByID(4)->Get_ZweigObjects(pos);
    EXPECT_EQ(pos, (std::vector<int32_t>{-1, 7}));
    EXPECT_EQ(netz.GetObjectByID(7)->ZweigID(), 4);
    EXPECT_EQ(netz.GetObjectByID(6)->ZweigID(), 3);
    EXPECT_EQ(netz.GetObjectByID(7)->NO(), 2);

    // Un and Ub both Null: 400 and 420.
    cnn->Execute(QStringLiteral("Update SpgFall Set Un = Null"));
    ASSERT_TRUE(PlanLaden(cnn, netz, 5));
    EXPECT_EQ(netz.Un(), 400);
    EXPECT_DOUBLE_EQ(netz.Ub(), 420);
}

TEST_F(PlanDatei, MissingRowsAndNullsEndTheLoad)
{
    clsNetz netz;
    baueAlles(netz);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    const int32_t n = zeilen(QStringLiteral("Select SpgFallID From SpgFall")).value(0).toInt();

    // No plan row: the model is untouched.
    clsNetz ziel;
    ASSERT_TRUE(ziel.Create());
    bool gerufen = false;
    PlanLadeHooks hooks;
    hooks.ZeileGefunden = [&] { gerufen = true; };
    EXPECT_FALSE(PlanLaden(cnn, ziel, n + 1, hooks));
    EXPECT_FALSE(gerufen);
    EXPECT_EQ(ziel.colObjects.Count(), 2);

    // No project record: the model is left empty.
    cnn->Execute(QStringLiteral("Delete From Projekt"));
    EXPECT_FALSE(PlanLaden(cnn, ziel, n));
    EXPECT_EQ(ziel.colObjects.Count(), 0);
    EXPECT_TRUE(ziel.ObjectRoot().isNothing());
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(PlanDatei, AnErrorDuringTheLoadEndsItWhateverTheAnswer)
{
    // Going on past a row that could not be read would load a plan that is not the stored one, and the
    // next save would write it over the stored one.
    clsNetz netz;
    baueAlles(netz);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    const int32_t n = zeilen(QStringLiteral("Select SpgFallID From SpgFall")).value(0).toInt();
    struct Fall {
        const char* name;
        const char* sql;
        const char* ort;
    };
    const Fall faelle[] = {
        // A device key beyond 32 bits: the element's own load reports it.
        {"element row", "Update Sicherung Set SICHERUNGID = 1e12 Where NENNSTROM = 63", "clsSicherung.Load"},
        // A column the load reads is missing.
        {"plan table", "Alter Table ZweigObjekt Drop Column Position", "ctlNetz.Laden"},
    };
    for (const Fall& f : faelle) {
        for (short antwort : {short(1), short(2), short(3)}) {
            SCOPED_TRACE(std::string(f.name) + " answer " + std::to_string(antwort));
            cnn->Execute(QStringLiteral("Savepoint fall"));
            cnn->Execute(QString::fromLatin1(f.sql));
            const QStringList vorher = inhalt();
            err.fake->reports.clear();
            err.fake->fallback = antwort;
            kp::MsgBoxRecorder boxen;
            clsNetz geladen;
            EXPECT_FALSE(PlanLaden(cnn, geladen, n));
            ASSERT_EQ(err.fake->reports.size(), 1u);
            EXPECT_EQ(err.fake->reports[0].ort(), QString::fromLatin1(f.ort));
            EXPECT_TRUE(boxen.calls().empty());
            EXPECT_EQ(inhalt(), vorher);
            cnn->Execute(QStringLiteral("Rollback To fall; Release fall"));
        }
    }
    // Retried after the cause is gone, the same load succeeds.
    err.fake->reports.clear();
    clsNetz geladen;
    EXPECT_TRUE(PlanLaden(cnn, geladen, n));
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(PlanDatei, RowsNoSaveWritesEndTheLoadWithOneMessage)
{
    // Supply 1 -> node 2 -> branch 3 (fuse 6 at position 1) -> node 4 -> consumer 5; then one kind of row
    // that no save writes. Growing outlets or positions to the numbers named would never end; thousands of
    // refused rows must not become thousands of messages.
    const QString plan = QStringLiteral(
        "Delete From SpgFall; Delete From Objekt; Delete From Verbindung; Delete From Verschaltung; "
        "Delete From ZweigObjekt;"
        "Insert Into SpgFall (SpgFallID, ProjektID, RootObjectID) Values (5, 7, 1);"
        "Insert Into Objekt (SpgFallID, ObjektID, ClassID, Name, Nr) Values (5, 1, 1, 'E', 1), (5, 2, 4, '', 1), "
        "(5, 3, 9, 'Z', 1), (5, 4, 4, 'UV', 2), (5, 5, 3, 'V', 1), (5, 6, 7, '', 1);"
        "Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values "
        "(5, 2, 1, 1, 1), (5, 3, 1, 2, 1), (5, 4, 1, 3, 1), (5, 5, 1, 4, 1);"
        "Insert Into ZweigObjekt (SpgFallID, ZweigID, ObjektID, Position) Values (5, 3, 6, 1);");
    const QString viele = QStringLiteral(
        "With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 10000) "
        "Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) "
        "Select 5, 5, 1, 3, 1 From n;");
    struct Fall {
        const char* name;
        QString zusatz;
        QString grund;
    };
    const Fall faelle[] = {
        {"outlet of a connection",
         QStringLiteral("Update Verbindung Set OutKlemme = 2000000000 Where InpObjektID = 5;"),
         QStringLiteral(
             "Die Verteilung 4 soll einen Abgang 2000000000 haben; so viele Abgänge kann der Plan mit seinen "
             "6 Zeilen nicht enthalten.")},
        {"outlet of an assignment",
         QStringLiteral("Insert Into Verschaltung (SpgFallID, ObjektID, InOut, Klemme, L1, L2, L3, PEN) Values "
                        "(5, 2, 'x', 2000000000, -1, -1, -1, 0);"),
         QStringLiteral(
             "Die Verteilung 2 soll einen Abgang 2000000000 haben; so viele Abgänge kann der Plan mit seinen "
             "7 Zeilen nicht enthalten.")},
        {"position", QStringLiteral("Update ZweigObjekt Set Position = 2000000000;"),
         QStringLiteral("Der Zweig 3 soll eine Position 2000000000 haben; ein Zweig hat höchstens 6 Positionen.")},
        {"position 7", QStringLiteral("Update ZweigObjekt Set Position = 7;"),
         QStringLiteral("Der Zweig 3 soll eine Position 7 haben; ein Zweig hat höchstens 6 Positionen.")},
        {"branch feeds consumers", viele, QStringLiteral("Das Element 3 kann das Element 5 nicht speisen.")},
        {"unknown element", QStringLiteral("Update Verbindung Set InpObjektID = 99 Where InpObjektID = 5;"),
         QStringLiteral("Das Element 99 gibt es im Plan nicht.")},
        {"unknown class", QStringLiteral("Update Objekt Set ClassID = 77 Where ObjektID = 6;"),
         QStringLiteral("Das Element 6 hat die unbekannte Klasse 77.")},
        {"element twice", QStringLiteral("Insert Into Objekt (SpgFallID, ObjektID, ClassID, Nr) Values (5, 5, 3, 2);"),
         QStringLiteral("Das Element 5 steht mehrmals in der Datei.")},
        {"outlet taken twice",
         QStringLiteral("Insert Into Objekt (SpgFallID, ObjektID, ClassID, Nr) Values (5, 8, 3, 2);"
                        "Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values "
                        "(5, 8, 1, 4, 1);"),
         QStringLiteral("Das Element 8 kann nicht an Abgang 1 von Element 4 angeschlossen werden.")},
        // The load flow would count the consumer twice.
        {"fed twice",
         QStringLiteral("Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values "
                        "(5, 5, 1, 2, 2);"),
         QStringLiteral("Das Element 5 wird zweimal gespeist: über das Element 4 und über das Element 2.")},
        {"loop apart from the supply",
         QStringLiteral("Insert Into Objekt (SpgFallID, ObjektID, ClassID, Nr) Values (5, 7, 4, 3), (5, 8, 9, 2);"
                        "Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values "
                        "(5, 8, 1, 7, 1), (5, 7, 1, 8, 1);"),
         QStringLiteral("Die Elemente 7, 8 speisen einander im Kreis.")},
        // Every calculation starts at the root.
        {"root is a branch", QStringLiteral("Update SpgFall Set RootObjectID = 3;"),
         QStringLiteral("Der Plan geht vom Element 3 aus, das keine Netzeinspeisung ist.")},
        {"unknown root", QStringLiteral("Update SpgFall Set RootObjectID = 99;"),
         QStringLiteral("Das Element 99, von dem der Plan ausgeht, gibt es im Plan nicht.")},
        {"second supply", QStringLiteral("Insert Into Objekt (SpgFallID, ObjektID, ClassID, Nr) Values (5, 7, 1, 2);"),
         QStringLiteral("Der Plan hat zwei Netzeinspeisungen, die Elemente 1 und 7.")},
        // Values that a direct conversion refuses with a run-time error.
        {"Null element", QStringLiteral("Update Verbindung Set InpObjektID = Null Where InpObjektID = 5;"),
         QStringLiteral("In der Tabelle „Verbindung“ fehlt ein Wert der Spalte „InpObjektID“.")},
        {"Null outlet", QStringLiteral("Update Verbindung Set OutKlemme = Null Where InpObjektID = 2;"),
         QStringLiteral("In der Tabelle „Verbindung“ fehlt ein Wert der Spalte „OutKlemme“.")},
        {"Null class", QStringLiteral("Update Objekt Set ClassID = Null Where ObjektID = 5;"),
         QStringLiteral("In der Tabelle „Objekt“ fehlt ein Wert der Spalte „ClassID“.")},
        {"Null root", QStringLiteral("Update SpgFall Set RootObjectID = Null;"),
         QStringLiteral("In der Tabelle „SpgFall“ fehlt ein Wert der Spalte „RootObjectID“.")},
        {"ID beyond 32 bits", QStringLiteral("Update Objekt Set ObjektID = 3000000000 Where ObjektID = 6;"),
         QStringLiteral("In der Tabelle „Objekt“ hat die Spalte „ObjektID“ den ungültigen Wert „3000000000“.")},
        {"largest ID", QStringLiteral("Update Objekt Set ObjektID = 2147483647 Where ObjektID = 6;"),
         QStringLiteral("In der Tabelle „Objekt“ hat die Spalte „ObjektID“ den ungültigen Wert „2147483647“.")},
        {"negative ID", QStringLiteral("Update Objekt Set ObjektID = -4 Where ObjektID = 6;"),
         QStringLiteral("In der Tabelle „Objekt“ hat die Spalte „ObjektID“ den ungültigen Wert „-4“.")},
        {"text for an ID", QStringLiteral("Update Verbindung Set OutObjektID = 'vier' Where InpObjektID = 5;"),
         QStringLiteral("In der Tabelle „Verbindung“ hat die Spalte „OutObjektID“ den ungültigen Wert „vier“.")},
        {"negative position", QStringLiteral("Update ZweigObjekt Set Position = -1;"),
         QStringLiteral("In der Tabelle „ZweigObjekt“ hat die Spalte „Position“ den ungültigen Wert „-1“.")},
        {"Null position", QStringLiteral("Update ZweigObjekt Set Position = Null;"),
         QStringLiteral("In der Tabelle „ZweigObjekt“ fehlt ein Wert der Spalte „Position“.")},
        {"fraction of a position", QStringLiteral("Update ZweigObjekt Set Position = 1.5;"),
         QStringLiteral("In der Tabelle „ZweigObjekt“ hat die Spalte „Position“ den ungültigen Wert „1.5“.")},
        {"negative outlet", QStringLiteral("Update Verbindung Set OutKlemme = -1 Where InpObjektID = 5;"),
         QStringLiteral("In der Tabelle „Verbindung“ hat die Spalte „OutKlemme“ den ungültigen Wert „-1“.")},
        // A branch holds devices only, each device in one position.
        {"branch holds a node", QStringLiteral("Update ZweigObjekt Set ObjektID = 4;"),
         QStringLiteral("Der Zweig 3 soll das Element 4 tragen, das kein Gerät eines Zweigs ist.")},
        {"branch holds a consumer", QStringLiteral("Update ZweigObjekt Set ObjektID = 5;"),
         QStringLiteral("Der Zweig 3 soll das Element 5 tragen, das kein Gerät eines Zweigs ist.")},
        {"branch holds itself", QStringLiteral("Update ZweigObjekt Set ObjektID = 3;"),
         QStringLiteral("Der Zweig 3 soll das Element 3 tragen, das kein Gerät eines Zweigs ist.")},
        {"device twice",
         QStringLiteral("Insert Into ZweigObjekt (SpgFallID, ZweigID, ObjektID, Position) Values (5, 3, 6, 2);"),
         QStringLiteral(
             "Das Gerät 6 steht zweimal im Plan: in Position 1 des Zweigs 3 und in Position 2 des Zweigs 3.")},
        {"position taken twice",
         QStringLiteral("Insert Into Objekt (SpgFallID, ObjektID, ClassID, Nr) Values (5, 7, 14, 1);"
                        "Insert Into ZweigObjekt (SpgFallID, ZweigID, ObjektID, Position) Values (5, 3, 7, 1);"),
         QStringLiteral("Die Position 1 des Zweigs 3 ist zweimal belegt.")},
        {"assignment of a device",
         QStringLiteral("Insert Into Verschaltung (SpgFallID, ObjektID, InOut, Klemme, L1, L2, L3, PEN) Values "
                        "(5, 6, 'x', 1, -1, -1, -1, 0);"),
         QStringLiteral("Das Element 6 hat keine Leiterzuordnung; die Datei gibt ihm eine.")},
    };
    // Whatever the user would answer to an error dialog: none is shown, and the load is refused.
    err.fake->fallback = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ladenAbgelehnt(plan + f.zusatz, f.grund);
    }
    // The same plan without the hostile row loads.
    cnn->Execute(plan);
    kp::MsgBoxRecorder boxen;
    clsNetz netz;
    EXPECT_TRUE(PlanLaden(cnn, netz, 5));
    EXPECT_TRUE(boxen.calls().empty());
    EXPECT_EQ(netz.colObjects.Count(), 6);
}

namespace {

// Supply 1 -> node 2 -> branch 3 (fuse 6, cable 7) -> node 4 -> consumer 5.
const QString kEinKabel = QStringLiteral(
    "Delete From SpgFall; Delete From Objekt; Delete From Verbindung; Delete From Verschaltung; "
    "Delete From ZweigObjekt; Delete From Leitung;"
    "Insert Into SpgFall (SpgFallID, ProjektID, RootObjectID) Values (5, 7, 1);"
    "Insert Into Objekt (SpgFallID, ObjektID, ClassID, Name, Nr) Values (5, 1, 1, 'E', 1), (5, 2, 4, '', 1), "
    "(5, 3, 9, 'Z', 1), (5, 4, 4, 'UV', 2), (5, 5, 3, 'V', 1), (5, 6, 7, '', 1), (5, 7, 2, '', 1);"
    "Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values "
    "(5, 2, 1, 1, 1), (5, 3, 1, 2, 1), (5, 4, 1, 3, 1), (5, 5, 1, 4, 1);"
    "Insert Into ZweigObjekt (SpgFallID, ZweigID, ObjektID, Position) Values (5, 3, 6, 1), (5, 3, 7, 2);"
    "Insert Into Leitung (SpgFallID, objektid, r, X, r0, X0, l, Bauart, Querschnitt) Values "
    "(5, 7, 0.0724, 0.0008, 0.2896, 0.0032, 10, 'NYM-J 3x', 2.5);");

// The same branch with 1 m of cable and then 300 m more in position 3: only the 1 m counts in the
// calculations.
const QString kZweiKabel =
    kEinKabel
    + QStringLiteral("Insert Into Objekt (SpgFallID, ObjektID, ClassID, Nr) Values (5, 8, 2, 2);"
                     "Insert Into ZweigObjekt (SpgFallID, ZweigID, ObjektID, Position) Values (5, 3, 8, 3);"
                     "Insert Into Leitung (SpgFallID, objektid, r, X, r0, X0, l, Bauart, Querschnitt) Values "
                     "(5, 8, 2.172, 0.024, 8.688, 0.096, 300, 'NYM-J 3x', 2.5);"
                     "Update Leitung Set l = 1, r = 0.00724 Where objektid = 7;");

} // namespace

// A branch with a second cable loads as stored, so that the user can open and mend the plan: a save writes
// it back as it was, and the branch dialog warns and lets the user only cancel.
TEST_F(PlanDatei, ABranchWithTwoCablesLoadsAndSavesAsStored)
{
    cnn->Execute(kZweiKabel);
    auto netz = std::make_shared<clsNetz>();
    {
        kp::MsgBoxRecorder boxen;
        ASSERT_TRUE(PlanLaden(cnn, *netz, 5));
        EXPECT_TRUE(boxen.calls().empty());
    }
    EXPECT_TRUE(err.fake->reports.empty());
    // The branch and its cables (empty texts of the other rows come back as one blank after a save).
    const auto zweigUndKabel = [](clsNetz& n) {
        QStringList z = beschreibe(n).filter(QRegularExpression(QStringLiteral("^[29] ")));
        EXPECT_EQ(z.size(), 3);
        return z;
    };
    const QStringList geladen = zweigUndKabel(*netz);
    std::vector<int32_t> positionen;
    netz->GetObjectByID(3)->Get_ZweigObjects(positionen);
    EXPECT_EQ(positionen, (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(objektAls<clsZweig>(netz->GetObjectByID(3))->AnzahlLeitungen(*netz), 2);
    EXPECT_EQ(objektAls<clsZweig>(netz->GetObjectByID(3))->Get_LeitungID(), 7);
    QString bauart;
    double q = 0, l = -1;
    int32_t anzahl = 0;
    objektAls<clsLeitung>(netz->GetObjectByID(8))->Get_Leitungtyp(bauart, q, l, anzahl);
    EXPECT_EQ(l, 300.0);

    ASSERT_TRUE(PlanSpeichern(cnn, *netz, kProjekt));
    EXPECT_EQ(zeilen(QStringLiteral("Select ZweigID, ObjektID, Position From ZweigObjekt Order By Position")),
              (QStringList{QStringLiteral("3|6|1"), QStringLiteral("3|7|2"), QStringLiteral("3|8|3")}));
    const int32_t n = zeilen(QStringLiteral("Select SpgFallID From SpgFall")).value(0).toInt();
    clsNetz wieder;
    ASSERT_TRUE(PlanLaden(cnn, wieder, n));
    EXPECT_EQ(zweigUndKabel(wieder), geladen);
    EXPECT_TRUE(err.fake->reports.empty());

    // The branch dialog on the loaded branch: the warning, and no way to commit it.
    oNetzGlobal = netz;
    struct Zurueck {
        ~Zurueck() { oNetzGlobal.reset(); }
    } zurueck;
    kp::MsgBoxRecorder boxen;
    frmZweig d;
    d.Init(netz, netz->FindObject(2), 1);
    ASSERT_FALSE(boxen.calls().empty());
    for (const kp::MsgBoxCall& c : boxen.calls()) {
        EXPECT_EQ(c.prompt, QStringLiteral("Es darf nur eine Leitung je Netzzweig angeschlossen werden!"));
        EXPECT_EQ(c.title, QStringLiteral("Fehler"));
    }
    EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdOk"))->isEnabled());
    EXPECT_TRUE(err.fake->reports.empty());
}

// Cable rows no cable dialog writes end the load with one message: a resistance, reactance or length that
// is negative or not finite. A length and resistances of 0 load: the cable dialog takes 0 m.
TEST_F(PlanDatei, CablesNoDialogMakesEndTheLoad)
{
    const QString& plan = kEinKabel;
    struct Fall {
        const char* name;
        QString zusatz;
        QString grund;
    };
    auto wert = [](const char* spalte, const char* w) {
        return QStringLiteral("In der Tabelle „Leitung“ hat die Spalte „%1“ der Leitung 7 den ungültigen Wert „%2“.")
            .arg(QLatin1String(spalte), QLatin1String(w));
    };
    const Fall faelle[] = {
        // A negative resistance raises the short-circuit current downstream.
        {"negative r", QStringLiteral("Update Leitung Set r = -0.5;"), wert("r", "-0.5")},
        {"negative X", QStringLiteral("Update Leitung Set X = -0.01;"), wert("X", "-0.01")},
        {"negative r0", QStringLiteral("Update Leitung Set r0 = -1;"), wert("r0", "-1")},
        {"negative X0", QStringLiteral("Update Leitung Set X0 = -0.003;"), wert("X0", "-0.003")},
        {"negative length", QStringLiteral("Update Leitung Set l = -10;"), wert("l", "-10")},
        {"infinite r", QStringLiteral("Update Leitung Set r = 9e999;"), wert("r", "inf")},
        {"infinite length", QStringLiteral("Update Leitung Set l = -9e999;"), wert("l", "-inf")},
        {"infinite X0", QStringLiteral("Update Leitung Set X0 = 9e999;"), wert("X0", "inf")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ladenAbgelehnt(plan + f.zusatz, f.grund);
    }
    // Controls: the plan as written, a cable of 0 m with no resistance, and one cable in each of two
    // branches load.
    const QString zweiZweige = QStringLiteral(
        "Insert Into Objekt (SpgFallID, ObjektID, ClassID, Nr) Values (5, 8, 9, 2), (5, 9, 2, 2), (5, 10, 4, 3);"
        "Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values "
        "(5, 8, 1, 4, 2), (5, 10, 1, 8, 1);"
        "Insert Into ZweigObjekt (SpgFallID, ZweigID, ObjektID, Position) Values (5, 8, 9, 1);"
        "Insert Into Leitung (SpgFallID, objektid, r, X, r0, X0, l, Bauart, Querschnitt) Values "
        "(5, 9, 0.0724, 0.0008, 0.2896, 0.0032, 10, 'NYM-J 3x', 2.5);");
    const QString null = QStringLiteral("Update Leitung Set r = 0, X = 0, r0 = 0, X0 = 0, l = 0;");
    for (const QString& zusatz : {QString(), null, zweiZweige}) {
        SCOPED_TRACE(zusatz.toStdString());
        cnn->Execute(plan + zusatz);
        kp::MsgBoxRecorder boxen;
        clsNetz netz;
        EXPECT_TRUE(PlanLaden(cnn, netz, 5));
        EXPECT_TRUE(boxen.calls().empty());
        EXPECT_TRUE(err.fake->reports.empty());
        QString bauart;
        double q = 0, l = -1;
        int32_t n = 0;
        objektAls<clsLeitung>(netz.GetObjectByID(7))->Get_Leitungtyp(bauart, q, l, n);
        EXPECT_EQ(l, zusatz == null ? 0.0 : 10.0);
    }
}

// Device keys an earlier program wrote name devices of another device database. At the load a key that
// names a device of another design, characteristic or rating (or none) is keyed again by these three, or
// left without a key and named in one note; a key that fits, and a device without one, stay as they are.
// The file is not written; a save then stores the new keys, and the next load says nothing.
TEST_F(PlanDatei, DeviceKeysNamingAnotherDeviceAreKeyedAgainAtTheLoad)
{
    // The delivered device database of the program folder.
    struct Ordner {
        QString appl = strApplPfad, datenbank = strDatenbankPfad;
        ~Ordner()
        {
            strApplPfad = appl;
            strDatenbankPfad = datenbank;
        }
    } ordner;
    strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
    strDatenbankPfad = QStringLiteral("\\Datenbank");

    // Supply 1 -> node 2 -> branch 3 (devices 6 to 11) -> node 4 -> consumer 5. There, 67 is LS C 63 A,
    // 33 NH1 gL 100 A, 51 LS B 16 A, 79 the residual-current device A of 30 mA; no NH1 fuse of 224 A.
    cnn->Execute(QStringLiteral(
        "Insert Into SpgFall (SpgFallID, ProjektID, RootObjectID) Values (5, 7, 1);"
        "Insert Into Objekt (SpgFallID, ObjektID, ClassID, Name, Nr) Values (5, 1, 1, 'E', 1), (5, 2, 4, '', 1), "
        "(5, 3, 9, 'Z', 1), (5, 4, 4, 'UV', 2), (5, 5, 3, 'V', 1), (5, 6, 8, '', 1), (5, 7, 6, '', 1), "
        "(5, 8, 10, '', 1), (5, 9, 7, '', 1), (5, 10, 10, '', 2), (5, 11, 7, '', 2);"
        "Insert Into Verbindung (SpgFallID, InpObjektID, InpKlemme, OutObjektID, OutKlemme) Values "
        "(5, 2, 1, 1, 1), (5, 3, 1, 2, 1), (5, 4, 1, 3, 1), (5, 5, 1, 4, 1);"
        "Insert Into ZweigObjekt (SpgFallID, ZweigID, ObjektID, Position) Values (5, 3, 6, 1), (5, 3, 7, 2), "
        "(5, 3, 8, 3), (5, 3, 9, 4), (5, 3, 10, 5), (5, 3, 11, 6);"
        "Insert Into Sicherung (SPGFALLID, OBJEKTID, BAUFORM, CHARAKTERISTIK, SICHERUNGID, NENNSTROM) Values "
        "(5, 6, 'FI', 'FI', 67, 0.03), (5, 7, 'NH1', 'gL', 33, 224), (5, 8, 'LS', 'B', 51, 16), "
        "(5, 9, 'NH1', 'gL', 33, 100), (5, 10, 'LS', 'C', 9999, 63), (5, 11, 'D', 'gL', 0, 16);"));
    auto schluessel = [](clsNetz& netz) {
        QStringList s;
        for (int32_t id = 6; id <= 11; ++id)
            s << QString::number(objektAls<clsSicherung>(netz.GetObjectByID(id))->SicherungID());
        return s.join(QLatin1Char(','));
    };
    const QStringList vorher = inhalt();
    {
        kp::MsgBoxRecorder boxen;
        clsNetz netz;
        ASSERT_TRUE(PlanLaden(cnn, netz, 5));
        EXPECT_TRUE(err.fake->reports.empty());
        EXPECT_EQ(schluessel(netz), QStringLiteral("79,0,51,33,67,0"));
        ASSERT_EQ(boxen.calls().size(), 1u);
        EXPECT_EQ(boxen.calls()[0].prompt,
                  QStringLiteral("Folgenden Schutzgeräten der Datei ist kein Gerät der Gerätedatenbank zugeordnet, "
                                 "weil sie keines dieser Bauform, Charakteristik und Bemessung enthält: NH1 gL 224 A "
                                 "(1 Gerät). An ihren Knoten ist die Abschaltbedingung nicht berechenbar, bis im "
                                 "Zweig ein Gerät der Gerätedatenbank gewählt ist."));
        EXPECT_EQ(boxen.calls()[0].style, kp::mb::Information | kp::mb::OKOnly);
        EXPECT_EQ(inhalt(), vorher);
        ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    }
    kp::MsgBoxRecorder boxen;
    clsNetz netz;
    ASSERT_TRUE(PlanLaden(cnn, netz, 5));
    EXPECT_EQ(schluessel(netz), QStringLiteral("79,0,51,33,67,0"));
    EXPECT_TRUE(boxen.calls().empty());
    EXPECT_TRUE(err.fake->reports.empty());
}
