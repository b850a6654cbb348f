// A whole plan in memory, connected with conductor assignments, whose cable and meter rows are saved to
// and loaded from a project file made from the delivered template.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "SpgFall/testsupport/TestElemente.h"
#include "shared/modVkt.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using kptest::Projektdatei;

// Holds the IDs that the network hands out for the five devices that baue() creates. The tests use
// these IDs to find each device's row and to re-create the device under the same ID.
struct Plan {
    int32_t kabel1, zaehler, schalter, klemme, kabel2;
};

// supply 1 -> node 2; outlet 1: branch 20 (cable, meter, switch, terminal) -> node 30;
// outlet 2: branch 21 (cable) -> node 31; consumer 40 on node 30.
Plan baue(clsNetz& netz)
{
    Plan p{};
    EXPECT_TRUE(netz.Create());
    // The supply gets PEN with the flags at indexes 1 to 3 set on terminal 1. This is the
    // assignment that later reaches branch 20 and node 30's extra outlet.
    netz.GetObjectByID(1)->Set_Verschaltung(pen::PEN, LeiterFlags{false, true, true, true}, 1);
    // Node 2 gets a second outlet, so branch 21 can be connected on terminal 2 next to branch 20
    // on terminal 1.
    netz.GetObjectByID(2)->AddAbgang();
    EXPECT_EQ(fuegeEin<TestZweig>(netz, 20), 20);
    EXPECT_EQ(fuegeEin<TestZweig>(netz, 21), 21);
    EXPECT_EQ(netz.AddObject(klasse::Verteilung, QStringLiteral("UV1"), 30), 30);
    EXPECT_EQ(netz.AddObject(klasse::Verteilung, QStringLiteral("UV2"), 31), 31);
    netz.GetObjectByID(30)->AddAbgang();
    netz.GetObjectByID(31)->AddAbgang();
    // The devices are added without an ID, so the network picks each one. The Plan keeps them for
    // the tests.
    p.kabel1 = netz.AddObject(klasse::Leitung);
    p.zaehler = netz.AddObject(klasse::Zaehler);
    p.schalter = netz.AddObject(klasse::Schalter);
    p.klemme = netz.AddObject(klasse::Klemme, QStringLiteral("X1"));
    p.kabel2 = netz.AddObject(klasse::Leitung);
    // A branch has six slots, and -1 marks an empty one. Branch 20 holds cable, meter, switch and
    // terminal in that order, and branch 21 holds only the second cable.
    netz.GetObjectByID(20)->Set_ZweigObjects({p.kabel1, p.zaehler, p.schalter, p.klemme, -1, -1});
    netz.GetObjectByID(21)->Set_ZweigObjects({p.kabel2, -1, -1, -1, -1, -1});
    // As the branch dialog does: the free outlet's assignment (the supply's) goes to the new branch.
    int16_t intPEN = -1;
    LeiterFlags ablnL{};
    // The assignment is read from node 2's outlet 1 while that outlet is still free, and it is
    // copied onto branch 20 right after the connect.
    netz.GetObjectByID(2)->Get_Verschaltung(intPEN, ablnL, 1);
    EXPECT_TRUE(netz.Connect(2, 20, 1));
    netz.GetObjectByID(20)->Set_Verschaltung(intPEN, ablnL, 1);
    EXPECT_TRUE(netz.Connect(20, 30, 1));
    EXPECT_TRUE(netz.Connect(2, 21, 2));
    // The second branch carries L2 only.
    netz.GetObjectByID(21)->Set_Verschaltung(pen::N_PE, LeiterFlags{false, false, true, false}, 1);
    EXPECT_TRUE(netz.Connect(21, 31, 1));
    EXPECT_EQ(fuegeEin<TestVerbraucher>(netz, 40), 40);
    EXPECT_TRUE(netz.Connect(30, 40, 1));

    auto k1 = objektAls<clsLeitung>(netz.GetObjectByID(p.kabel1));
    // The cable's length of 42.5 and count of 2 come back as the Leitung columns l and Anzahl
    // after the save.
    k1->Set_Leitungtyp(QStringLiteral("NYY-J"), 16, 42.5, 2);
    k1->Set_Parameter(0.0482, 0.0034, 0.193, 0.0136);
    // TempUmgID reads 25 and Strom_zul reads 98.5 in the saved row.
    k1->Set_Parameter2(QStringLiteral("D1"), 25, 3, 2, 98.5);
    auto k2 = objektAls<clsLeitung>(netz.GetObjectByID(p.kabel2));
    // A length of 1500 is what later prints as "1,5 km".
    k2->Set_Leitungtyp(QStringLiteral("NYCWY.."), 95, 1500, 1);
    // Type 1 is non-zero, so a load that leaves the field alone can be told apart from the zero
    // default.
    objektAls<clsZaehler>(netz.GetObjectByID(p.zaehler))->Set_Parameter(1);
    return p;
}

void speichere(clsNetz& netz, const kp::ado::ConnectionPtr& cnn, int32_t plan)
{
    // Every element of the plan is visited, but Save is called only for those whose class ID is 2
    // or 5. The streamed ID names the element whose save failed.
    netz.colObjects.forEach([&](const NetzObjekt& o) {
        const int16_t c = o->ClassID();
        if (c == 2 || c == 5) {
            EXPECT_TRUE(o->Save(cnn, plan)) << o->ID();
        }
        return true;
    });
}

} // namespace

TEST_F(Projektdatei, TemplateIsAnEmptyProjectDatabaseOfTheCurrentVersion)
{
    auto rs = cnn->Execute(QStringLiteral("Select Wert From Programm Where Eintrag = 'Version'"));
    // The template must report exactly this program version and name in its Programm table.
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("1.0.12"));
    rs = cnn->Execute(QStringLiteral("Select Wert From Programm Where Eintrag = 'name'"));
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("KorvalPro"));
    // Among the listed tables only Modul holds rows, exactly 5. Every other table is empty, so a
    // new project starts without plans or elements.
    for (const char* t : {"SpgFall", "Objekt", "Verbindung", "Verschaltung", "ZweigObjekt", "Verbraucher", "Leitung",
                          "Zaehler", "Sicherung", "Motorschutz", "Schalter", "Deckblatt", "STUECKLISTE", "HAK", "FI",
                          "SicherungLS", "SicherungNH", "Projekt", "Modul"})
        EXPECT_EQ(zeilen(QStringLiteral("Select Count(*) From %1").arg(QString::fromLatin1(t))), t == QByteArray("Modul") ? 5 : 0)
            << t;
}

TEST_F(Projektdatei, WholePlanRowsRoundTrip)
{
    clsNetz netz;
    const Plan p = baue(netz);
    ASSERT_TRUE(err.fake->reports.empty());

    // The supply's assignment reached branch 20 and, through its end node's free outlet, the level below;
    // the node reports each outlet's assignment from the element on it.
    int16_t pen = -1;
    LeiterFlags l{};
    netz.GetObjectByID(20)->Get_Verschaltung(pen, l, 1);
    // The branch holds exactly what was read from the supply's free outlet in baue().
    EXPECT_EQ(pen, pen::PEN);
    EXPECT_EQ(l, (LeiterFlags{false, true, true, true}));
    // The node's new second outlet is still free, so it reports the assignment that arrives at the
    // node, which is PEN with the flags at indexes 1 to 3.
    netz.GetObjectByID(30)->AddAbgang();
    netz.GetObjectByID(30)->Get_Verschaltung(pen, l, 2);
    EXPECT_EQ(pen, pen::PEN);
    EXPECT_EQ(l, (LeiterFlags{false, true, true, true}));
    // Outlet 2 of node 2 reports the assignment that was set on branch 21, not the supply's,
    // because the element on it answers.
    netz.GetObjectByID(2)->Get_Verschaltung(pen, l, 2);
    EXPECT_EQ(pen, pen::N_PE);
    EXPECT_EQ(l, (LeiterFlags{false, false, true, false}));
    netz.GetObjectByID(31)->Get_Verschaltung(pen, l, 1);
    EXPECT_EQ(l, (LeiterFlags{false, false, true, false}));
    EXPECT_EQ(netz.GetObjectByID(p.kabel1)->ZweigID(), 20);
    EXPECT_EQ(netz.GetObjectByID(p.klemme)->Name(), QStringLiteral("X1"));

    // Plan 7 gets the rows of every element that speichere saves.
    speichere(netz, cnn, 7);
    // Two rows for the two cables and one for the meter, which shows each element writes exactly
    // one row per plan.
    EXPECT_EQ(zeilen(QStringLiteral("Select Count(*) From Leitung Where SpgFallID = 7")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("Select Count(*) From Zaehler Where SpgFallID = 7")), 1);
    auto rs = cnn->Execute(QStringLiteral("Select Bauart, Querschnitt, l, Anzahl, Strom_zul, Phasen, TempUmgID From "
                                          "Leitung Where ObjektID = %1")
                               .arg(p.kabel1));
    EXPECT_EQ(rs->value(QStringLiteral("Bauart")).toString(), QStringLiteral("NYY-J"));
    EXPECT_EQ(rs->value(QStringLiteral("l")).toDouble(), 42.5);
    EXPECT_EQ(rs->value(QStringLiteral("Anzahl")).toInt(), 2);
    EXPECT_EQ(rs->value(QStringLiteral("Strom_zul")).toDouble(), 98.5);
    EXPECT_EQ(rs->value(QStringLiteral("Phasen")).toInt(), 1);
    EXPECT_EQ(rs->value(QStringLiteral("TempUmgID")).toInt(), 25);

    // The loader rebuilds the elements with their saved IDs, then every element loads its row.
    clsNetz geladen;
    ASSERT_TRUE(geladen.Create());
    // The elements must be re-created with their saved IDs, because Load finds its row by plan and
    // object ID.
    for (int32_t id : {p.kabel1, p.kabel2})
        ASSERT_EQ(geladen.AddObject(klasse::Leitung, QString(), id), id);
    ASSERT_EQ(geladen.AddObject(klasse::Zaehler, QString(), p.zaehler), p.zaehler);
    for (int32_t id : {p.kabel1, p.kabel2, p.zaehler})
        EXPECT_TRUE(geladen.GetObjectByID(id)->Load(cnn, 7)) << id;

    auto a = objektAls<clsLeitung>(netz.GetObjectByID(p.kabel1));
    auto b = objektAls<clsLeitung>(geladen.GetObjectByID(p.kabel1));
    QString s1, s2, v1, v2;
    double q1, q2, l1, l2, st1, st2;
    int32_t n1, n2, t1, t2, k1, k2, o1, o2;
    a->Get_Leitungtyp(s1, q1, l1, n1);
    b->Get_Leitungtyp(s2, q2, l2, n2);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(q1, q2);
    EXPECT_EQ(l1, l2);
    EXPECT_EQ(n1, n2);
    double r[4], r2[4];
    a->Get_Parameter(r[0], r[1], r[2], r[3]);
    b->Get_Parameter(r2[0], r2[1], r2[2], r2[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r[i], r2[i]) << i;
    a->Get_Parameter2(v1, t1, k1, o1, st1);
    b->Get_Parameter2(v2, t2, k2, o2, st2);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(k1, k2);
    EXPECT_EQ(o1, o2);
    EXPECT_EQ(st1, st2);
    // The loaded length of 1500 prints in kilometres with a decimal comma.
    EXPECT_EQ(objektAls<clsLeitung>(geladen.GetObjectByID(p.kabel2))->Get_LenAsText(), QStringLiteral("1,5 km"));
    int16_t typ = -1;
    objektAls<clsZaehler>(geladen.GetObjectByID(p.zaehler))->Get_Parameter(typ);
    EXPECT_EQ(typ, 1);
    EXPECT_TRUE(err.fake->reports.empty());

    // Rows of another plan are not read.
    auto fremd = objektAls<clsZaehler>(geladen.GetObjectByID(p.zaehler));
    // Zero is set first, so a false Load that leaves it at 0 proves nothing was taken from plan
    // 7's row.
    fremd->Set_Parameter(0);
    EXPECT_FALSE(fremd->Load(cnn, 8));
    fremd->Get_Parameter(typ);
    EXPECT_EQ(typ, 0);
}

TEST_F(Projektdatei, TextsAreStoredAsTheyAreNotAsSql)
{
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    auto k = objektAls<clsLeitung>(netz.GetObjectByID(netz.AddObject(klasse::Leitung)));
    // The type text holds a quote, a statement separator and a comment marker. The test needs it
    // back unchanged, and it needs the Leitung table to still be there afterwards.
    const QString bauart = QStringLiteral("NYM'; Drop Table Leitung; --");
    k->Set_Leitungtyp(bauart, 1.5, 3, 1);
    ASSERT_TRUE(k->Save(cnn, 3));
    auto l = objektAls<clsLeitung>(netz.GetObjectByID(netz.AddObject(klasse::Leitung, QString(), 77)));
    // The saved row is moved to ID 77, so a different element (l) loads it. Only the stored text
    // can then carry the value over.
    cnn->Execute(QStringLiteral("Update Leitung Set objektid = 77"));
    ASSERT_TRUE(l->Load(cnn, 3));
    QString s;
    double q, laenge;
    int32_t n;
    l->Get_Leitungtyp(s, q, laenge, n);
    EXPECT_EQ(s, bauart);
}

// Cable type keys of earlier catalogues ("NYM-J 3") load as the current ones, whose designation reads
// "NYM-J 3x1,5"; every catalogue key and any other text load as stored.
TEST_F(Projektdatei, EarlierCableTypeKeysLoadAsTheCurrentOnes)
{
    kp::ado::ConnectionPtr katalog;
    // The cable catalogue shipped with the program is opened to read every current type key.
    ASSERT_TRUE(ADO_Open_AccessDatabase(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/ZkKabel.mdb"), katalog,
                                        Dateiart::Katalog, {}, {}, {}, true));
    QStringList schluessel;
    for (auto rs = katalog->Execute(QStringLiteral("Select BauartID From Bauart")); !rs->Eof(); rs->MoveNext())
        schluessel << rs->value(0).toString();
    katalog->Close();
    // The catalogue holds 16 keys, and each one maps to itself.
    ASSERT_EQ(schluessel.size(), 16);
    for (const QString& k : schluessel)
        EXPECT_EQ(clsLeitung::AktuelleBauart(k), k);
    const char* const frueher[] = {"NYM-J 3",  "NYM-J 5",  "NYY-J 3",   "NYY-J 4",   "NYY-J 5",   "N2XY-J 3",
                                   "N2XY-J 4", "N2XY-J 5", "NAYY-J 4",  "NA2XY-J 4", "H07RN-F 3", "H07RN-F 5",
                                   "NYY-O 1",  "N2XY-O 1", "H07V-U",    "H07V-K",    "nym-j 3"};
    // These 17 earlier keys, including one in lower case, must all map onto a key that is in the
    // catalogue.
    for (const char* k : frueher)
        EXPECT_TRUE(schluessel.contains(clsLeitung::AktuelleBauart(QString::fromLatin1(k)))) << k;
    EXPECT_EQ(clsLeitung::AktuelleBauart(QStringLiteral("NYM-J 3")), QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(clsLeitung::AktuelleBauart(QStringLiteral("H07RN-F 5")), QStringLiteral("H07RN-F 5G"));
    // A text that is not an earlier key, such as the type used in baue(), comes back as stored.
    EXPECT_EQ(clsLeitung::AktuelleBauart(QStringLiteral("NYCWY..")), QStringLiteral("NYCWY.."));

    // A row of an earlier file.
    cnn->Execute(QStringLiteral("Insert Into Leitung (SpgFallID, objektid, Bauart, Querschnitt, l, Anzahl) "
                                "Values (5, 3, 'NYM-J 3', 1.5, 12, 1)"));
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    ASSERT_EQ(netz.AddObject(klasse::Leitung), 3);
    auto k = objektAls<clsLeitung>(netz.GetObjectByID(3));
    ASSERT_TRUE(k->Load(cnn, 5));
    QString bez, quer;
    double laenge = 0;
    int32_t anzahl = 0;
    k->Get_LeitungBez(bez, quer, laenge, anzahl);
    // The designation and the cross-section are joined. "NYM-J 3x" and "1,5" give the catalogue's
    // "NYM-J 3x1,5".
    EXPECT_EQ(bez + quer, QStringLiteral("NYM-J 3x1,5"));
}

TEST_F(Projektdatei, NullColumnsLoadWithTheirDefaults)
{
    // Only the key columns are set, so every other column of the row is Null or its table default.
    cnn->Execute(QStringLiteral("Insert Into Leitung (SpgFallID, objektid) Values (5, 3)"));
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    ASSERT_EQ(netz.AddObject(klasse::Leitung), 3);
    auto k = objektAls<clsLeitung>(netz.GetObjectByID(3));
    ASSERT_TRUE(k->Load(cnn, 5));
    QString bauart, verlegeart;
    // The outputs start at -9 or another value that is not their default, so each assertion proves
    // Load wrote the field.
    double q = -9, laenge = -9, strom = 0;
    int32_t anzahl = 0, temp = -9, kreise = 0, anordnung = -9;
    k->Get_Leitungtyp(bauart, q, laenge, anzahl);
    k->Get_Parameter2(verlegeart, temp, kreise, anordnung, strom);
    EXPECT_EQ(bauart, QString());
    EXPECT_EQ(q, 0.0);
    EXPECT_EQ(laenge, 0.0);
    // A Null count loads as 1, a Null rated current as -1 and a Null number of circuits as 1. The
    // other numbers load as 0.
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(strom, -1.0);
    EXPECT_EQ(temp, 0);
    EXPECT_EQ(kreise, 1);
    EXPECT_EQ(anordnung, 0);
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(Projektdatei, ElementWithoutRowKeepsItsValues)
{
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    auto z = objektAls<clsZaehler>(netz.GetObjectByID(netz.AddObject(klasse::Zaehler)));
    // Plan 1 has no rows in the empty template, so Load returns false and the meter's type keeps
    // its default of 0.
    EXPECT_FALSE(z->Load(cnn, 1));
    EXPECT_EQ(z->intTyp, 0);
    auto k = objektAls<clsLeitung>(netz.GetObjectByID(netz.AddObject(klasse::Leitung)));
    EXPECT_FALSE(k->Load(cnn, 1));
    EXPECT_EQ(k->Get_LenAsText(), QStringLiteral("0 m"));
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(Projektdatei, NullMeterTypeGoesToTheErrorTrap)
{
    // The Typ column accepts Null here, and reading it raises error 94 inside Load.
    cnn->Execute(QStringLiteral("Insert Into Zaehler (SpgFallID, objektid, Typ) Values (5, 3, Null)"));
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    ASSERT_EQ(netz.AddObject(klasse::Zaehler), 3);
    auto z = objektAls<clsZaehler>(netz.GetObjectByID(3));
    z->Set_Parameter(1);

    // The error trap is answered 1, so Load goes on after the failing read, returns true and keeps
    // the type of 1 set before.
    err.fake->answers = {1}; // go on after the failing statement
    EXPECT_TRUE(z->Load(cnn, 5));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].modul, QStringLiteral("clsZaehler"));
    EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("Load"));
    EXPECT_EQ(err.fake->reports[0].number, 94);
    EXPECT_EQ(z->intTyp, 1);

    // With answer 2 the same read makes Load leave and return false.
    err.fake->answers = {2}; // leave
    EXPECT_FALSE(z->Load(cnn, 5));
}

TEST_F(Projektdatei, FailedSaveWritesNothing)
{
    cnn->Execute(QStringLiteral("Drop Table Zaehler"));
    // The table is rebuilt with only its keys, so the meter's insert must fail.
    cnn->Execute(QStringLiteral("Create Table Zaehler (SpgFallID INTEGER, objektid INTEGER)"));
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    auto z = objektAls<clsZaehler>(netz.GetObjectByID(netz.AddObject(klasse::Zaehler)));
    err.fake->answers = {2};
    EXPECT_FALSE(z->Save(cnn, 5));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].proc, QStringLiteral("Save"));
    // With answer 2, Save reports once and the table stays empty, which shows no partial row is
    // left behind.
    EXPECT_EQ(zeilen(QStringLiteral("Select Count(*) From Zaehler")), 0);
}
