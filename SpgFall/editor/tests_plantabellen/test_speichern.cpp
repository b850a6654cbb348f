// Saving a plan: the exact rows of a new plan, replacing a saved plan, the network data, a save that
// fails half-way (also when the user continues past the failure) leaving the file as it was, and a
// retried row written once.
#include "PlanDatei.h"

#include "SpgFall/editor/PlanTabellen.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/netz/clsNetz.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

const QString kObjekte = QStringLiteral("Select ObjektID, ClassID, Name, Nr From Objekt Order By ObjektID");

// supply 1 -> node 2 (outlets 1..3, only outlet 2 used) -> branch with a cable, a fuse at position 3 ->
// node "UV1" with one free outlet.
struct Zweigplan {
    int32_t zweig, kabel, sicherung, knoten;
};

Zweigplan baueZweig(clsNetz& netz)
{
    Zweigplan p{};
    EXPECT_TRUE(netz.Create());
    netz.GetObjectByID(2)->AddAbgang();
    netz.GetObjectByID(2)->AddAbgang();
    p.zweig = netz.AddObject(klasse::Zweig);
    p.kabel = netz.AddObject(klasse::Leitung);
    p.sicherung = netz.AddObject(klasse::Sicherung);
    p.knoten = netz.AddObject(klasse::Verteilung, QStringLiteral("UV1"));
    netz.GetObjectByID(p.knoten)->AddAbgang();
    netz.GetObjectByID(p.zweig)->Set_ZweigObjects({p.kabel, -1, p.sicherung, -1, -1, -1});
    EXPECT_TRUE(netz.Connect(2, p.zweig, 2));
    netz.GetObjectByID(p.zweig)->Set_Verschaltung(pen::PEN, LeiterFlags{false, false, true, false}, 1);
    EXPECT_TRUE(netz.Connect(p.zweig, p.knoten, 1));
    return p;
}

} // namespace

TEST_F(PlanDatei, NewPlanGivesExactlyItsRows)
{
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    EXPECT_TRUE(err.fake->reports.empty());

    EXPECT_EQ(zeilen(QStringLiteral("Select ProjektID, RootObjectID, Un, Ub, U_zul, Netz_System, TT_RA, Netz_SkQ, "
                                    "Trafo_Ur, Trafo_Sr, Trafo_uk, Trafo_Pk From SpgFall")),
              QStringList{QStringLiteral("7|1|400|420|3|TN|4|500|400|630|6|6.3")});
    EXPECT_EQ(zeilen(kObjekte), (QStringList{QStringLiteral("1|1|Netzeinspeisung|1"), QStringLiteral("2|4| |1")}));
    EXPECT_EQ(zeilen(QStringLiteral("Select InpObjektID, InpKlemme, OutObjektID, OutKlemme From Verbindung")),
              QStringList{QStringLiteral("2|1|1|1")});
    // Both carry the supply's assignment: N - PE with L1 to L3.
    EXPECT_EQ(zeilen(QStringLiteral("Select ObjektID, InOut, Klemme, L1, L2, L3, PEN From Verschaltung Order By ObjektID")),
              (QStringList{QStringLiteral("1|x|1|-1|-1|-1|0"), QStringLiteral("2|x|1|-1|-1|-1|0")}));
    for (const char* t : {"ZweigObjekt", "Verbraucher", "Leitung", "Zaehler", "Sicherung", "Motorschutz", "Schalter"})
        EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From %1").arg(QLatin1String(t))), 0) << t;
    // Every row carries the plan's key.
    const QString n = zeilen(QStringLiteral("Select SpgFallID From SpgFall")).value(0);
    for (const char* t : {"Objekt", "Verbindung", "Verschaltung"})
        EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From %1 Where SpgFallID <> %2").arg(QLatin1String(t), n)), 0);
}

TEST_F(PlanDatei, BranchRowsWithGapsFreeOutletsAndDefaultNames)
{
    clsNetz netz;
    const Zweigplan p = baueZweig(netz);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    EXPECT_TRUE(err.fake->reports.empty());

    EXPECT_EQ(zeilen(QStringLiteral("Select OutObjektID, OutKlemme, InpObjektID From Verbindung Where OutObjektID = 2")),
              QStringList{QStringLiteral("2|2|%1").arg(p.zweig)});
    // Outlets 1 and 3 are free and carry the assignment of the node's feeder (the supply).
    EXPECT_EQ(zeilen(QStringLiteral("Select Klemme, L1, L2, L3, PEN From Verschaltung Where ObjektID = 2 Order By Klemme")),
              (QStringList{QStringLiteral("1|-1|-1|-1|0"), QStringLiteral("2|0|-1|0|2"), QStringLiteral("3|-1|-1|-1|0")}));
    EXPECT_EQ(zeilen(QStringLiteral("Select ZweigID, ObjektID, Position From ZweigObjekt Order By Position")),
              (QStringList{QStringLiteral("%1|%2|1").arg(p.zweig).arg(p.kabel),
                           QStringLiteral("%1|%2|3").arg(p.zweig).arg(p.sicherung)}));
    EXPECT_EQ(zeilen(QStringLiteral("Select Name From Objekt Where ObjektID In (%1, %2, %3) Order By ObjektID")
                         .arg(p.kabel)
                         .arg(p.sicherung)
                         .arg(p.knoten)),
              (QStringList{QStringLiteral("Leitung"), QStringLiteral("Sicherung"), QStringLiteral("UV1")}));
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Leitung Where objektid = %1").arg(p.kabel)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Sicherung Where OBJEKTID = %1").arg(p.sicherung)), 1);
}

TEST_F(PlanDatei, SavingAgainKeepsThePlanKeyAndDropsDeletedElements)
{
    clsNetz netz;
    const Zweigplan p = baueZweig(netz);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    const QStringList id = zeilen(QStringLiteral("Select SpgFallID From SpgFall"));
    ASSERT_EQ(id.size(), 1);

    ASSERT_EQ(netz.DelObject(p.zweig), 0);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    EXPECT_EQ(zeilen(QStringLiteral("Select SpgFallID From SpgFall")), id);
    EXPECT_EQ(zeilen(kObjekte), (QStringList{QStringLiteral("1|1|Netzeinspeisung|1"), QStringLiteral("2|4| |1")}));
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Verbindung")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Verschaltung")), 4); // supply, node outlets 1 to 3
    for (const char* t : {"ZweigObjekt", "Leitung", "Sicherung"})
        EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From %1").arg(QLatin1String(t))), 0) << t;

    // Another project number is another plan; the first stays as it is.
    ASSERT_TRUE(PlanSpeichern(cnn, netz, 8));
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From SpgFall")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Objekt")), 4);
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(PlanDatei, NetworkDataAsTheModelHoldsThem)
{
    struct Fall {
        bool gewerbe;
        QString system;
        const char* erwartet; // Netz_System, TT_RA, Netz_SkQ, U_zul
    };
    // A residential plan stores 3 whatever the model holds; an empty system text stores the defaults
    // but the permitted voltage drop the model held before.
    const Fall faelle[] = {
        {false, QStringLiteral("TT"), "TT|12|250|3"},
        {true, QStringLiteral("TT"), "TT|12|250|5"},
        {true, QString(), "TN|4|500|5"},
    };
    int32_t projekt = 20;
    for (const Fall& f : faelle) {
        clsNetz netz;
        ASSERT_TRUE(netz.Create());
        netz.setGewerbebau(f.gewerbe);
        netz.setU_zul(5.0);
        netz.Set_Kurzschluss(f.system, 250, 400, 630, 6, 6.3, 12);
        ASSERT_TRUE(PlanSpeichern(cnn, netz, projekt));
        EXPECT_EQ(zeilen(QStringLiteral("Select Netz_System, TT_RA, Netz_SkQ, U_zul From SpgFall Where ProjektID = %1")
                             .arg(projekt)),
                  QStringList{QString::fromLatin1(f.erwartet)})
            << f.gewerbe << f.system.toStdString();
        ++projekt;
    }
}

TEST_F(PlanDatei, FailureHalfWayLeavesTheFileAsItWas)
{
    clsNetz netz;
    const Zweigplan p = baueZweig(netz);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    objektAls<clsLeitung>(netz.GetObjectByID(p.kabel))->Set_Leitungtyp(QStringLiteral("NYY-J"), 16, 40, 1);
    netz.DelObject(p.knoten);

    struct Fall {
        const char* trigger;
        short antwort;
    };
    // The connection rows fail after the plan row and the elements were rewritten; the cable row fails in
    // the last pass; a trigger that rolls back ends the transaction under the save.
    const Fall faelle[] = {
        {"Before Insert On Verschaltung Begin Select Raise(Abort, 'Testfehler'); End", 2},
        {"Before Insert On Leitung Begin Select Raise(Abort, 'Testfehler'); End", 2},
        {"Before Insert On Leitung Begin Select Raise(Abort, 'Testfehler'); End", 1},
        {"Before Insert On Verbindung Begin Select Raise(Rollback, 'Testfehler'); End", 1},
        {"Before Insert On Verbindung Begin Select Raise(Rollback, 'Testfehler'); End", 0},
    };
    for (const Fall& f : faelle) {
        cnn->Execute(QStringLiteral("Create Trigger Testfehler %1").arg(QLatin1String(f.trigger)));
        const QStringList vorher = inhalt();
        const QByteArray bytes = kptest::readAll(datei);
        err.fake->reports.clear();
        err.fake->fallback = f.antwort;
        // A retry finds the same failure; give up after a few.
        if (f.antwort == 0)
            err.fake->answers = {0, 0, 2};
        EXPECT_FALSE(PlanSpeichern(cnn, netz, kProjekt)) << f.trigger;
        EXPECT_FALSE(cnn->inTransaction());
        EXPECT_FALSE(err.fake->reports.empty());
        EXPECT_EQ(inhalt(), vorher) << f.trigger << " " << f.antwort;
        EXPECT_EQ(kptest::readAll(datei), bytes) << f.trigger << " " << f.antwort;
        cnn->Execute(QStringLiteral("Drop Trigger Testfehler"));
    }
    // The element that was not written is named in the plan's own report.
    EXPECT_EQ(err.fake->reports.back().ort(), QStringLiteral("ctlNetz.Speichern"));

    // Without the fault the same save goes through.
    err.fake->reports.clear();
    EXPECT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(zeilen(QStringLiteral("Select Bauart From Leitung")), QStringList{QStringLiteral("NYY-J")});
}

namespace {

// The plan of baueZweig, saved, then grown by a second branch (on the node's free outlet 3) with a cable
// and a node feeding a consumer behind it.
struct Gewachsen {
    Zweigplan p;
    int32_t zweig2, kabel2, knoten2, verbraucher;
    int32_t gespeichert; // elements of the plan the file holds
};

Gewachsen speichernUndWachsen(clsNetz& netz, const kp::ado::ConnectionPtr& cnn, int32_t lngProjektID)
{
    Gewachsen g{};
    g.p = baueZweig(netz);
    EXPECT_TRUE(PlanSpeichern(cnn, netz, lngProjektID));
    g.gespeichert = netz.colObjects.Count();
    g.zweig2 = netz.AddObject(klasse::Zweig);
    g.kabel2 = netz.AddObject(klasse::Leitung);
    g.knoten2 = netz.AddObject(klasse::Verteilung, QStringLiteral("UV2"));
    g.verbraucher = netz.AddObject(klasse::Verbraucher, QStringLiteral("Pumpe"));
    netz.GetObjectByID(g.knoten2)->AddAbgang();
    netz.GetObjectByID(g.zweig2)->Set_ZweigObjects({g.kabel2});
    EXPECT_TRUE(netz.Connect(2, g.zweig2, 3));
    EXPECT_TRUE(netz.Connect(g.zweig2, g.knoten2, 1));
    EXPECT_TRUE(netz.Connect(g.knoten2, g.verbraucher, 1));
    return g;
}

} // namespace

// One failed row, the user answering "continue": the save ends and reports it, the file keeps the plan
// saved before, byte for byte, and that plan loads whole. Each plan table, an element row and the plan row.
TEST_F(PlanDatei, ContinuingPastAFailedRowEndsTheSave)
{
    clsNetz netz;
    const Gewachsen g = speichernUndWachsen(netz, cnn, kProjekt);
    const int32_t lngSpgFallID = zeilen(QStringLiteral("Select SpgFallID From SpgFall")).value(0).toInt();
    const QString kFehler = QStringLiteral("Begin Select Raise(Abort, 'Testfehler'); End");
    const QString faelle[] = {
        QStringLiteral("Before Insert On Objekt When New.ObjektID = %1").arg(g.zweig2),
        QStringLiteral("Before Insert On Verbindung When New.InpObjektID = %1").arg(g.zweig2),
        QStringLiteral("Before Insert On Verschaltung When New.ObjektID = %1").arg(g.verbraucher),
        QStringLiteral("Before Insert On ZweigObjekt When New.ObjektID = %1").arg(g.kabel2),
        QStringLiteral("Before Insert On Leitung When New.objektid = %1").arg(g.kabel2),
        QStringLiteral("Before Update On SpgFall"),
    };
    err.fake->fallback = 1;
    for (const QString& f : faelle) {
        SCOPED_TRACE(f.toStdString());
        cnn->Execute(QStringLiteral("Create Trigger Testfehler %1 %2").arg(f, kFehler));
        const QStringList vorher = inhalt();
        const QByteArray bytes = kptest::readAll(datei);
        err.fake->reports.clear();
        EXPECT_FALSE(PlanSpeichern(cnn, netz, kProjekt));
        EXPECT_FALSE(cnn->inTransaction());
        EXPECT_EQ(err.fake->reports.size(), 2u);
        ASSERT_FALSE(err.fake->reports.empty());
        EXPECT_TRUE(err.fake->reports.front().description.contains(QStringLiteral("Testfehler")));
        EXPECT_EQ(err.fake->reports.back().ort(), QStringLiteral("ctlNetz.Speichern"));
        EXPECT_TRUE(err.fake->reports.back().description.endsWith(
            QStringLiteral("Der Anlagenplan wurde nicht gespeichert; die Datei enthält ihn unverändert wie vorher.")))
            << err.fake->reports.back().description.toStdString();
        EXPECT_EQ(inhalt(), vorher);
        EXPECT_EQ(kptest::readAll(datei), bytes);
        cnn->Execute(QStringLiteral("Drop Trigger Testfehler"));
        clsNetz geladen;
        EXPECT_TRUE(PlanLaden(cnn, geladen, lngSpgFallID));
        EXPECT_EQ(geladen.colObjects.Count(), g.gespeichert);
    }

    // Without the fault the same save goes through and the grown plan loads whole.
    err.fake->reports.clear();
    EXPECT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    EXPECT_TRUE(err.fake->reports.empty());
    clsNetz geladen;
    EXPECT_TRUE(PlanLaden(cnn, geladen, lngSpgFallID));
    EXPECT_EQ(geladen.colObjects.Count(), netz.colObjects.Count());
    EXPECT_EQ(geladen.colObjects.Count(), g.gespeichert + 4);
}

// A plan the file did not hold before is not said to be in it when its first save fails.
TEST_F(PlanDatei, AFailedFirstSaveDoesNotSayTheFileHoldsThePlan)
{
    clsNetz netz;
    baueZweig(netz);
    cnn->Execute(QStringLiteral("Create Trigger Testfehler Before Insert On Verschaltung Begin "
                                "Select Raise(Abort, 'Testfehler'); End"));
    const QByteArray bytes = kptest::readAll(datei);
    err.fake->fallback = 1;
    EXPECT_FALSE(PlanSpeichern(cnn, netz, kProjekt));
    ASSERT_EQ(err.fake->reports.size(), 2u);
    EXPECT_TRUE(err.fake->reports.back().description.endsWith(
        QStringLiteral("Der Anlagenplan wurde nicht gespeichert; die Datei ist unverändert.")))
        << err.fake->reports.back().description.toStdString();
    EXPECT_EQ(kptest::readAll(datei), bytes);
}

// A row that fails once and succeeds when retried: the retry writes that row, and only once, so the file
// holds the rows a save without the fault writes: no row twice, and the plan row with the new network data.
TEST_F(PlanDatei, RetryingAFailedRowWritesItOnce)
{
    clsNetz netz;
    const Gewachsen g = speichernUndWachsen(netz, cnn, kProjekt);
    // The network data before and after the change: TN and 630 kVA, then TT, RA 1 ohm and 1000 kVA.
    auto netzdaten = [&](bool neu) {
        if (neu)
            netz.Set_Kurzschluss(QStringLiteral("TT"), 500, 400, 1000, 6, 6.3, 1);
        else
            netz.Set_Kurzschluss(QStringLiteral("TN"), 500, 400, 630, 6, 6.3, 4);
    };
    netzdaten(true);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    const QStringList sauber = inhalt();
    ASSERT_EQ(zeilen(QStringLiteral("Select Netz_System, TT_RA, Trafo_Sr From SpgFall")),
              QStringList{QStringLiteral("TT|1|1000")});
    const int32_t lngSpgFallID = zeilen(QStringLiteral("Select SpgFallID From SpgFall")).value(0).toInt();

    err.fake->vorher = [&] { cnn->Execute(QStringLiteral("Drop Trigger If Exists Testfehler")); };
    // Each the second row its step wrote before: node 2's outlet 3, the first branch's position 3, the
    // node's outlet 2; and the plan row with the network data.
    const QString faelle[] = {
        QStringLiteral("Before Insert On Verbindung When New.InpObjektID = %1").arg(g.zweig2),
        QStringLiteral("Before Insert On ZweigObjekt When New.ObjektID = %1").arg(g.p.sicherung),
        QStringLiteral("Before Insert On Verschaltung When New.ObjektID = 2 And New.Klemme = 2"),
        QStringLiteral("Before Update On SpgFall"),
    };
    for (const QString& f : faelle) {
        SCOPED_TRACE(f.toStdString());
        // The file holds the old network data; the save brings the new ones.
        netzdaten(false);
        ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
        netzdaten(true);
        cnn->Execute(
            QStringLiteral("Create Trigger Testfehler %1 Begin Select Raise(Abort, 'Testfehler'); End").arg(f));
        err.fake->reports.clear();
        err.fake->answers = {0};
        EXPECT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
        EXPECT_EQ(err.fake->reports.size(), 1u);
        EXPECT_EQ(inhalt(), sauber);
        clsNetz geladen;
        EXPECT_TRUE(PlanLaden(cnn, geladen, lngSpgFallID));
        EXPECT_EQ(geladen.colObjects.Count(), netz.colObjects.Count());
    }
}

// A program that only reads the file holds its shared lock through an open read: the save's commit is
// refused, the report says the file is in use, and the file keeps its plan. Once the reader is done the
// same save goes through.
TEST_F(PlanDatei, AReaderBlockingTheCommitIsToldAsTheFileInUse)
{
    clsNetz netz;
    baueZweig(netz);
    const QStringList vorher = inhalt();
    const QByteArray bytes = kptest::readAll(datei);
    sqlite3* leser = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(datei).constData(), &leser, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(leser, "BEGIN; SELECT count(*) FROM Objekt;", nullptr, nullptr, nullptr), SQLITE_OK);

    // Told by the caller, who offers to try again: raised, not reported.
    kp::RuntimeError fehler;
    try {
        PlanSpeichern(cnn, netz, kProjekt);
        ADD_FAILURE() << "the save went through";
    } catch (const kp::RuntimeError& e) {
        fehler = e;
    }
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(kp::ado::hindernis(fehler), kp::ado::Hindernis::DateiBenutzt);
    EXPECT_EQ(fehler.Description,
              QStringLiteral("Die Datei „%1“ wird gerade von einem anderen Programm benutzt. Bitte später noch einmal "
                             "versuchen.")
                  .arg(QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath())));
    EXPECT_FALSE(cnn->inTransaction());
    sqlite3_exec(leser, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(leser);
    EXPECT_EQ(inhalt(), vorher);
    EXPECT_EQ(kptest::readAll(datei), bytes);

    err.fake->reports.clear();
    EXPECT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    EXPECT_TRUE(err.fake->reports.empty());
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Objekt")), netz.colObjects.Count());
}

namespace {
int zaehleZeile(unsigned, void* n, void*, void*)
{
    ++*static_cast<long*>(n);
    return 0;
}
} // namespace

// Appending an element row must not fetch the rows saved before it: the rows read grow with the plan,
// not with its square.
TEST_F(PlanDatei, ElementRowsAreAppendedWithoutReadingTheTable)
{
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    const int n = 80;
    for (int i = 0; i < n; ++i) {
        const int32_t z = netz.AddObject(klasse::Zweig);
        const int32_t k = netz.AddObject(klasse::Leitung);
        netz.GetObjectByID(z)->Set_ZweigObjects({k});
    }
    long gelesen = 0;
    sqlite3_trace_v2(cnn->handle(), SQLITE_TRACE_ROW, &zaehleZeile, &gelesen);
    ASSERT_TRUE(PlanSpeichern(cnn, netz, kProjekt));
    sqlite3_trace_v2(cnn->handle(), 0, nullptr, nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("Select Count(*) From Leitung")), n);
    EXPECT_LT(gelesen, 3 * n);
}
