// The check run as a whole: undefined parameters, conductor errors, the order and selection of the checks,
// the grading that hides the voltage drop, incomplete network data, the choice of TN or TT, the redraw and
// the result dialog, and the device database that is opened and closed around the disconnection check on
// every way out, errors included.
#include "SpgFall/testsupport/PruefPlan.h"

#include <cmath>

namespace {

using Ablauf = PruefTest;

TEST_F(Ablauf, UndefinierteParameterBeendenDenLaufOhneZeichnenUndDialog)
{
    strang(knoten0, {{7, 16.0, 0, ""}}); // a fuse without characteristic
    kp::MsgBoxRecorder mb;
    EXPECT_FALSE(netz->Pruefung(&anzeige));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, "Die Parameter der grau hinterlegten Objekte sind noch nicht definiert!");
    EXPECT_EQ(mb.calls()[0].title, "KorvalPro - Prüfung");
    EXPECT_EQ(mb.calls()[0].style, kp::mb::Information);
    EXPECT_EQ(gezeichnet, 0);
    EXPECT_EQ(dialogGezeigt, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(ok(i)) << i;
        EXPECT_FALSE(geprueft(i)) << i;
    }
    EXPECT_EQ(schutz->oeffnen, 0);
}

TEST_F(Ablauf, LeiterfehlerStoppenDieUebrigenPruefungen)
{
    const StrangIds oben = strang(knoten0, {LS(25, 1)}, Kabel{0.1, 0, 0.1, 0}, L1);
    const StrangIds unten = strang(oben.ende, {LS(16, 2)}, Kabel{0.1, 0, 0.1, 0}, L123);
    knoten(unten.ende)->Set_Kurzschlussstrom(500.0, 400.0); // left from an earlier run
    knoten(unten.ende)->Set_Strombegrenzung(16.0);

    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt,
              "Fehler beim Anschluss der Leiter an die markierten Knoten.\r\nPrüfen Sie den Anschluss der Leiter!");
    EXPECT_EQ(status(unten.geraete[0]), 1);
    // Every node's results were cleared, and nothing computed them again.
    EXPECT_EQ(knoten(unten.ende)->Kurzschlussstrom_min(), -1.0);
    EXPECT_EQ(strombegrenzung(unten.ende), -1.0);
    EXPECT_EQ(gezeichnet, 1);
    EXPECT_EQ(dialogGezeigt, 1);
    EXPECT_TRUE(imDialog[0].blnGeprueft);
    EXPECT_FALSE(imDialog[0].blnOk);
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(imDialog[static_cast<size_t>(i)].blnGeprueft) << i;
    EXPECT_EQ(schutz->oeffnen, 0);
}

// Only the cable check selected: the voltage-drop procedure runs for it, and in a residential plan it still
// marks a node without utility meter or house connection box and fails entry 1.
TEST_F(Ablauf, NurLeitungsschutzGewaehlt)
{
    blnGewerbebau = false;
    nurPruefung({0, 3});
    const StrangIds s = strang(knoten0, {LS(16, 1)}, Kabel{0.1, 0, 0.1, 0, 10.0, 10.0});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(s.ende), 2);
    EXPECT_TRUE(imDialog[1].blnGeprueft);
    EXPECT_FALSE(imDialog[1].blnGewaehlt);
    EXPECT_FALSE(imDialog[1].blnOk);
    EXPECT_TRUE(imDialog[3].blnGeprueft);
    EXPECT_TRUE(imDialog[3].blnOk); // no supply point: the cable is not judged either
    EXPECT_FALSE(imDialog[5].blnGeprueft);
    EXPECT_EQ(schutz->oeffnen, 0);
}

// A failed grading makes the current limits, and so the voltage drops, meaningless: entry 1 is shown as not
// selected in this run's result, and the user's selection is back afterwards.
TEST_F(Ablauf, FehlerhafteStaffelungBlendetDenSpannungsfallAus)
{
    nurPruefung({0, 1, 2, 3, 4});
    const StrangIds oben = strang(knoten0, {HAK(63), LS(25)}, Kabel{0.01, 0, 0.01, 0});
    const StrangIds unten = strang(oben.ende, {Sich(35)}, Kabel{0.5, 0, 0.5, 0});
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(status(unten.geraete[0]), 5);
    EXPECT_FALSE(imDialog[2].blnOk);
    EXPECT_FALSE(imDialog[1].blnGewaehlt);
    EXPECT_EQ(grenzwert(unten.ende), -1.0); // not judged
    EXPECT_TRUE(netz->Pruefpunkte()[1].blnGewaehlt);
}

TEST_F(Ablauf, UnvollstaendigeKurzschlussparameter)
{
    netz->Set_Kurzschluss(QStringLiteral("TN"), 0.0, 400, 630, 6, 6.3, 4);
    const StrangIds s = strang(knoten0, {LS(16, 1)}, Kabel{0.1, 0, 0.1, 0});
    kp::MsgBoxRecorder mb;
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    ASSERT_EQ(mb.calls().size(), 1u);
    EXPECT_EQ(mb.calls()[0].prompt, "Die Kurzschlussparameter des Netzes sind noch nicht vollständig definiert!");
    EXPECT_EQ(mb.calls()[0].title, "KorvalPro");
    EXPECT_EQ(mb.calls()[0].style, kp::mb::OKOnly);
    EXPECT_FALSE(imDialog[5].blnGeprueft);
    EXPECT_EQ(knoten(s.ende)->Kurzschlussstrom_min(), -1.0);
    EXPECT_EQ(schutz->oeffnen, 0);
}

// Only exactly "TT" selects the TT check: it writes the trip current, the TN check the disconnection time.
TEST_F(Ablauf, NetzsystemWaehltDieAbschaltpruefung)
{
    struct Fall {
        const char* system;
        bool tt;
    };
    for (const Fall f : {Fall{"TT", true}, Fall{"tt", false}, Fall{"TN", false}}) {
        SCOPED_TRACE(f.system);
        netz->Set_Kurzschluss(QString::fromLatin1(f.system), 500, 400, 630, 6, 6.3, 4);
        const StrangIds s = strang(knoten0, {LS(16, 51)}, Kabel{0.1, 0, 0.1, 0});
        last(s.ende, 100.0);
        schutz->zeit[51] = [](double) { return 0.01; };
        schutz->strom[51] = 80.0; // the B16's instantaneous trip
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_EQ(knoten(s.ende)->Ausloesestrom_min() == 80.0, f.tt);
        EXPECT_EQ(abschaltzeit(s.ende) == 0.01, !f.tt);
        EXPECT_EQ(schutz->oeffnen, schutz->schliessen);
        EXPECT_FALSE(schutz->offen);
        netz->DelObject(s.zweig);
    }
}

TEST_F(Ablauf, GeraetedatenbankWirdGeoeffnetUndGeschlossen)
{
    strApplPfad = QStringLiteral("/programm");
    const StrangIds s = strang(knoten0, {LS(16, 51)}, Kabel{0.1, 0, 0.1, 0});
    last(s.ende, 100.0);
    schutz->zeit[51] = [](double) { return 0.01; };
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    EXPECT_EQ(schutz->oeffnen, 1);
    EXPECT_EQ(schutz->schliessen, 1);
    EXPECT_EQ(schutz->pfad, "/programm");
    // Asked while open, at the node's minimum short-circuit current.
    ASSERT_EQ(schutz->fragenZeit.size(), 1u);
    EXPECT_DOUBLE_EQ(schutz->fragenZeit[0].second, knoten(s.ende)->Kurzschlussstrom_min());
    EXPECT_TRUE(err.fake->reports.empty());
}

TEST_F(Ablauf, GeraetedatenbankNichtZuOeffnen)
{
    const StrangIds s = strang(knoten0, {LS(16, 51)}, Kabel{0.1, 0, 0.1, 0});
    last(s.ende, 100.0);
    schutz->oeffnenGelingt = false;
    EXPECT_FALSE(netz->Pruefung(&anzeige));
    EXPECT_FALSE(schutz->offen);
    EXPECT_TRUE(imDialog[5].blnGeprueft);
    EXPECT_FALSE(imDialog[5].blnOk);
    EXPECT_EQ(abschaltzeit(s.ende), -1.0); // not judged
    EXPECT_EQ(dialogGezeigt, 1);
}

// A trip time the device component could not compute: the node fails (when the user goes on) or the check
// stops (when the user leaves it); either way the check does not pass and the database is closed.
TEST_F(Ablauf, NichtBerechenbareAusloesezeitLaesstKeinenKnotenBestehen)
{
    struct Fall {
        short antwort;
        bool lauf;
        int16_t status;
    };
    for (const Fall f : {Fall{1, false, 9}, Fall{2, false, -2}}) {
        SCOPED_TRACE(f.antwort);
        schutz->oeffnen = schutz->schliessen = 0;
        err.fake->reports.clear();
        err.fake->answers = {f.antwort};
        const StrangIds s = strang(knoten0, {LS(16, 4711)}, Kabel{0.1, 0, 0.1, 0}); // no curve for 4711
        last(s.ende, 100.0);
        EXPECT_EQ(netz->Pruefung(&anzeige), f.lauf);
        ASSERT_EQ(err.fake->reports.size(), 1u);
        EXPECT_EQ(err.fake->reports[0].proc, "TN_Kurzschlussschutz");
        EXPECT_FALSE(ok(5));
        EXPECT_EQ(status(s.ende), f.status);
        EXPECT_EQ(schutz->oeffnen, 1);
        EXPECT_EQ(schutz->schliessen, 1);
        EXPECT_FALSE(schutz->offen);
        netz->DelObject(s.zweig);
    }
}

// The user repeats the failed question and it succeeds: nothing failed.
TEST_F(Ablauf, WiederholteFrageDieGelingtIstKeinFehler)
{
    err.fake->answers = {0};
    schutz->fehlschlaege = 1;
    schutz->zeit[51] = [](double) { return 0.01; };
    const StrangIds s = strang(knoten0, {LS(16, 51)}, Kabel{0.1, 0, 0.1, 0});
    last(s.ende, 100.0);
    EXPECT_TRUE(netz->Pruefung(&anzeige));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_TRUE(ok(5));
    EXPECT_EQ(abschaltzeit(s.ende), 0.01);
    EXPECT_EQ(status(s.ende), -2);
}

// The same in TT: a fuse whose 5 s current cannot be computed fails its node.
TEST_F(Ablauf, NichtBerechenbarerAusloesestromLaesstKeinenKnotenBestehen)
{
    netz->Set_Kurzschluss(QStringLiteral("TT"), 500, 400, 630, 6, 6.3, 4);
    err.fake->answers = {1};
    const StrangIds s = strang(knoten0, {FI(0.03), Sich(16, 4711)}, Kabel{0.1, 0, 0.1, 0});
    last(s.ende, 100.0);
    EXPECT_FALSE(netz->Pruefung(&anzeige));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].proc, "TT_Kurzschlussschutz");
    EXPECT_EQ(status(s.ende), 9); // although the 30 mA device alone would pass
    EXPECT_FALSE(ok(5));
    EXPECT_FALSE(schutz->offen);
}

// A device high up whose answer cannot be computed fails every node below it, each with its own report,
// also past a level without devices; a node beside it is judged as usual.
TEST_F(Ablauf, NichtBerechenbaresGeraetObenLaesstJedenKnotenDarunterDurchfallen)
{
    for (const bool tt : {false, true}) {
        SCOPED_TRACE(tt ? "TT" : "TN");
        err.fake->reports.clear();
        err.fake->answers = {1, 1, 1, 1};
        netz->Set_Kurzschluss(tt ? QStringLiteral("TT") : QStringLiteral("TN"), 500, 400, 630, 6, 6.3, 0.1);
        const StrangIds oben = strang(knoten0, {Sich(63, 4711)}, Kabel{0.01, 0, 0.01, 0}); // no curve for 4711
        const StrangIds mitte = strang(oben.ende, {}, Kabel{0.01, 0, 0.01, 0});
        const StrangIds unten = strang(mitte.ende, {LS(16, 51)}, Kabel{0.01, 0, 0.01, 0});
        const StrangIds daneben = strang(knoten0, {LS(16, 51)}, Kabel{0.01, 0, 0.01, 0});
        last(unten.ende, 100.0);
        last(daneben.ende, 100.0);
        schutz->zeit[51] = [](double) { return 0.01; };
        schutz->strom[51] = 80.0; // 0.1 ohm x 80 A = 8 V
        EXPECT_FALSE(netz->Pruefung(&anzeige));
        ASSERT_EQ(err.fake->reports.size(), 3u);
        for (const auto& r : err.fake->reports)
            EXPECT_EQ(r.proc, tt ? "TT_Kurzschlussschutz" : "TN_Kurzschlussschutz");
        for (const int32_t k : {oben.ende, mitte.ende, unten.ende})
            EXPECT_EQ(status(k), 9) << k;
        EXPECT_NE(status(daneben.ende), 9);
        if (tt)
            EXPECT_EQ(knoten(daneben.ende)->Ausloesestrom_min(), 80.0);
        else
            EXPECT_EQ(abschaltzeit(daneben.ende), 0.01);
        EXPECT_FALSE(ok(5));
        EXPECT_FALSE(schutz->offen);
        netz->DelObject(oben.zweig);
        netz->DelObject(daneben.zweig);
    }
}

TEST_F(Ablauf, OhneGeraetekomponenteEinFehlerUndKeinBestehen)
{
    oSchutz.reset();
    const StrangIds s = strang(knoten0, {LS(16, 51)}, Kabel{0.1, 0, 0.1, 0});
    last(s.ende, 100.0);
    EXPECT_FALSE(netz->Pruefung(&anzeige));
    ASSERT_EQ(err.fake->reports.size(), 1u);
    EXPECT_EQ(err.fake->reports[0].number, kp::err::NoObject);
    EXPECT_FALSE(ok(5));
}

} // namespace
