// Conductor assignment check: the protective-conductor rule for TN and TT, the path flag that marks
// everything below a faulty branch, consumers against their node and feeder, the deselected check,
// undefined parameters, the messages, and a faulty branch without devices that must stop the calculation.
#include "SpgFall/berechnung/RechenAnzeige.h"
#include "SpgFall/testsupport/RechenPlan.h"

namespace {

// Every element's status, and the check's four flags.
struct Befund {
    std::map<int32_t, int16_t> status;
    modZkCalc::Leiterbefund flags;
    bool operator==(const Befund&) const = default;
};

Befund befund(clsNetz& netz, const modZkCalc::Leiterbefund& flags)
{
    Befund b;
    netz.colObjects.forEach([&](const NetzObjekt& o) {
        b.status[o->ID()] = o->Status();
        return true;
    });
    b.flags = flags;
    return b;
}

void setzeZurueck(clsNetz& netz, const Befund& b)
{
    for (const auto& [id, s] : b.status)
        netz.GetObjectByID(id)->setStatus(s);
}

// The check as a calculation runs it on records just built (it reads what the records hold of the
// elements), and then on its own on the arrays of the plan check's build, reading the elements; both from
// the same statuses, and with the same findings, which go to flags. The check run's messages are not what
// these tests look at, and its disconnection check needs the device component, which is not here.
bool pruefeLeiterAuf(clsNetz& netz, modZkCalc::Leiterbefund& flags)
{
    const Befund vorher = befund(netz, {});
    Befund ausFeldern;
    {
        kp::MsgBoxRecorder stumm;
        netz.StrukturGeaendert();
        netz.Berechnung();
        ausFeldern = befund(netz, netz.LetzterLauf().leiter);
        setzeZurueck(netz, vorher);
        const bool blnAbschaltung = netz.Pruefpunkte()[5].blnGewaehlt;
        netz.Pruefpunkte()[5].blnGewaehlt = false;
        netz.Pruefung();
        netz.Pruefpunkte()[5].blnGewaehlt = blnAbschaltung;
        setzeZurueck(netz, vorher);
    }
    modZkCalc::ZkCalcLauf lauf(netz);
    const bool r = modZkCalc::LeiterPruefen(lauf);
    flags = lauf.ergebnis.leiter;
    EXPECT_TRUE(ausFeldern == befund(netz, flags)) << "the check on the records found otherwise than on the elements";
    return r;
}

class Leiterpruefung : public PlanTest {
protected:
    bool pruefeLeiter() { return pruefeLeiterAuf(*netz, flags); }
    // What the last check of pruefeLeiter found.
    modZkCalc::Leiterbefund flags;
};

struct PENFall {
    const char* system;
    int16_t oben;
    int16_t unten;
    bool erlaubt;
};

class Schutzleiterregel : public Leiterpruefung, public ::testing::WithParamInterface<PENFall> {};

TEST_P(Schutzleiterregel, ZweigHinterZweig)
{
    const PENFall& f = GetParam();
    netz->Set_Kurzschluss(QString::fromLatin1(f.system), 500, 400, 630, 6, 6.3, 4);
    const ZweigIds oben = zweig(knoten0, 0.1, 0.0, L123, f.oben);
    const ZweigIds unten = zweig(oben.ende, 0.1, 0.0, L123, f.unten);
    ASSERT_TRUE(pruefeLeiter());
    const int16_t erwartet = f.erlaubt ? 0 : 11;
    EXPECT_EQ(status(unten.zweig), erwartet);
    EXPECT_EQ(status(unten.kabel), erwartet);
    EXPECT_EQ(status(unten.ende), 0);
    EXPECT_FALSE(flags.FehlerKnoten);
    EXPECT_EQ(flags.FehlerSchutzleiter, !f.erlaubt || (f.oben == pen::PEN && f.system == std::string("TT")));
}

INSTANTIATE_TEST_SUITE_P(
    TN_TT, Schutzleiterregel,
    ::testing::Values(PENFall{"TN", 0, 0, true}, PENFall{"TN", 0, 1, true}, PENFall{"TN", 0, 2, false},
                      PENFall{"TN", 0, -1, false}, PENFall{"TN", 1, 1, true}, PENFall{"TN", 1, 0, false},
                      PENFall{"TN", 1, 2, false}, PENFall{"TN", 2, 0, true}, PENFall{"TN", 2, 2, true},
                      PENFall{"TN", 2, -1, true}, PENFall{"TN", -1, 2, true}, PENFall{"TT", 0, 1, true},
                      PENFall{"TT", 0, 2, false}, PENFall{"TT", 1, 0, false}, PENFall{"TT", -1, 0, true},
                      PENFall{"TT", -1, 2, false}, PENFall{"tt", -1, 2, true}));

// Branches on node 0 are judged against "none chosen": in TT a PEN branch fails there already.
TEST_F(Leiterpruefung, PENZweigAmErstenKnotenImTT)
{
    netz->Set_Kurzschluss(QStringLiteral("TT"), 500, 400, 630, 6, 6.3, 4);
    const ZweigIds z = zweig(knoten0, 0.1, 0.0, L123, pen::PEN);
    ASSERT_TRUE(pruefeLeiter());
    EXPECT_EQ(status(z.zweig), 11);
    EXPECT_EQ(status(z.kabel), 11);
    EXPECT_TRUE(flags.FehlerSchutzleiter);
}

// Node 0 -> z1 (L1 only) -> B; B -> z2 (L1-L3, uses what B lacks) -> C; C -> z3 -> D and C -> z4 (L1) -> E;
// B -> z5 (L1) -> F. Below the faulty z2 the chain of first branches is marked without being read; C's
// second branch is judged by its own assignment against what z2 carried (L1).
TEST_F(Leiterpruefung, PfadflagMarkiertDieKetteDerErstenZweige)
{
    const ZweigIds z1 = zweig(knoten0, 0.1, 0.0, L1);
    const ZweigIds z2 = zweig(z1.ende, 0.1, 0.0, L123);
    const ZweigIds z3 = zweig(z2.ende, 0.1, 0.0, L1);
    const ZweigIds z4 = zweig(z2.ende, 0.1, 0.0, L1);
    const ZweigIds z5 = zweig(z1.ende, 0.1, 0.0, L1);
    ASSERT_TRUE(pruefeLeiter());

    EXPECT_EQ(status(knoten0), 0);
    EXPECT_EQ(status(z1.zweig), 0);
    EXPECT_EQ(status(z1.ende), 0);
    EXPECT_EQ(status(z2.zweig), 1);
    EXPECT_EQ(status(z2.kabel), 1);
    EXPECT_EQ(status(z2.ende), 1);
    EXPECT_EQ(status(z3.zweig), 1);
    EXPECT_EQ(status(z3.kabel), 1);
    EXPECT_EQ(status(z3.ende), 1);
    EXPECT_EQ(status(z4.zweig), 0);
    EXPECT_EQ(status(z4.ende), 0);
    EXPECT_EQ(status(z5.zweig), 0);
    EXPECT_TRUE(flags.FehlerKnoten);
    EXPECT_FALSE(flags.FehlerVerbraucher);
    EXPECT_FALSE(flags.FehlerSchutzleiter);

    // What the run found available where.
    const udtKnoten& c = netz->aKnoten()[2];
    EXPECT_TRUE(c.Leiter[1]);
    EXPECT_FALSE(c.Leiter[2]);
    EXPECT_FALSE(c.Leiter[3]);
}

// A faulty branch that holds no device: it and its end node are marked, and it counts as a conductor
// error, so the calculation is refused with the message on nodes and runs no sweep.
TEST_F(Leiterpruefung, FehlerAmZweigOhneGeraeteVerhindertDieBerechnung)
{
    const ZweigIds z1 = zweig(knoten0, 0.1, 0.0, L1);
    const ZweigIds z2 = zweig(z1.ende, 0.1, 0.0, L123);
    obj(z2.zweig)->Set_ZweigObjects({});
    struct : modZkCalc::RechenAnzeige {
        int neuGezeichnet = 0;
        void NetzZeichnen() override { ++neuGezeichnet; }
    } anzeige;

    kp::MsgBoxRecorder boxen;
    EXPECT_FALSE(netz->Berechnung(&anzeige));
    EXPECT_EQ(status(z2.zweig), 1);
    EXPECT_EQ(status(z2.ende), 1);
    EXPECT_TRUE(netz->LetzterLauf().leiter.FehlerKnoten);
    EXPECT_EQ(anzeige.neuGezeichnet, 1);
    ASSERT_EQ(boxen.calls().size(), 1u);
    EXPECT_EQ(boxen.calls()[0].prompt,
              QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Knoten.\r\n"
                             "Prüfen Sie den Anschluss der Leiter!"));
    EXPECT_EQ(boxen.calls()[0].title, QStringLiteral("KorvalPro"));
    EXPECT_EQ(U(z1.ende, 1).Re, 0.0); // no sweep, nothing written
}

// Consumers: against the conductors of their node and the kind of what feeds the node (the supply for
// node 0, else the feeding branch).
TEST_F(Leiterpruefung, VerbraucherGegenKnotenUndEinspeisung)
{
    const ZweigIds z1 = zweig(knoten0, 0.1, 0.0, L1, pen::N_PE);
    const int32_t aufL2 = verbraucher(z1.ende, 100, L2, false);
    const int32_t ohneLeiter = verbraucher(z1.ende, 100, LeiterFlags{}, false);
    const int32_t mitPE = verbraucher(z1.ende, 100, L1, false, 1.0, pen::PE);
    const int32_t l2UndPEN = verbraucher(z1.ende, 100, L2, false, 1.0, pen::PEN);
    const int32_t amKnoten0 = verbraucher(knoten0, 100, L123, false, 1.0, pen::PEN);
    ASSERT_TRUE(pruefeLeiter());
    EXPECT_EQ(status(aufL2), 1);
    EXPECT_EQ(status(ohneLeiter), 0);
    EXPECT_EQ(status(mitPE), 1); // on one outer conductor without a neutral: nothing to return on
    EXPECT_EQ(status(l2UndPEN), 12);
    EXPECT_EQ(status(amKnoten0), 11); // the supply is N - PE
    EXPECT_TRUE(flags.FehlerVerbraucher);
    EXPECT_TRUE(flags.FehlerSchutzleiter);
    EXPECT_FALSE(flags.FehlerKnoten);

    // Messages in their order: consumers before the protective conductor.
    kp::MsgBoxRecorder boxen;
    modZkCalc::MeldeLeiterfehler(flags);
    ASSERT_EQ(boxen.calls().size(), 2u);
    EXPECT_TRUE(boxen.calls()[0].prompt.startsWith(QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Verbraucher.")));
    EXPECT_EQ(boxen.calls()[1].prompt,
              QStringLiteral("Fehler bei der Definition des Null- oder Schutzleiters (PEN, N-PE, PE).\r\n"
                             "Prüfen Sie die Definition dieser Leiter!"));
}

// Deselected: every element gets 0, statuses of an earlier run are cleared, -1 on a device stays.
TEST_F(Leiterpruefung, AbgewaehltSetztAllesAufOk)
{
    const ZweigIds z1 = zweig(knoten0, 0.1, 0.0, L1);
    const ZweigIds z2 = zweig(z1.ende, 0.1, 0.0, L123, pen::PEN);
    const int32_t v = verbraucher(z1.ende, 100, L2, false);
    ASSERT_TRUE(pruefeLeiter());
    ASSERT_EQ(status(z2.zweig), 12);

    obj(z2.kabel)->setStatus(-1);
    netz->Pruefpunkte()[0].blnGewaehlt = false;
    ASSERT_TRUE(pruefeLeiter());
    EXPECT_EQ(status(z2.zweig), 0);
    EXPECT_EQ(status(z2.ende), 0);
    EXPECT_EQ(status(v), 0);
    EXPECT_EQ(status(z2.kabel), -1);
    EXPECT_TRUE(flags.ParameterUndefiniert);
    EXPECT_FALSE(flags.FehlerKnoten || flags.FehlerVerbraucher || flags.FehlerSchutzleiter);
}

// A branch with -1 is overwritten when it fails; a device or consumer with -1 keeps it. Undefined
// parameters alone do not stop the calculation.
TEST_F(Leiterpruefung, UndefinierteParameter)
{
    const ZweigIds z1 = zweig(knoten0, 0.1, 0.0, L1);
    const ZweigIds z2 = zweig(z1.ende, 0.1, 0.0, L123);
    obj(z2.zweig)->setStatus(-1);
    obj(z2.kabel)->setStatus(-1);
    ASSERT_TRUE(pruefeLeiter());
    EXPECT_EQ(status(z2.zweig), 1);
    EXPECT_EQ(status(z2.kabel), -1);
    EXPECT_TRUE(flags.ParameterUndefiniert);

    obj(z2.zweig)->Set_Verschaltung(pen::N_PE, L1, 1);
    obj(z2.zweig)->setStatus(-1);
    const int32_t v = verbraucher(z2.ende, 100, L1, false);
    obj(v)->setStatus(-1);
    ASSERT_TRUE(netz->Berechnung());
    EXPECT_EQ(status(z2.zweig), -1);
    EXPECT_EQ(status(v), -1);
    EXPECT_GT(U(z2.ende, 1).Re, 200.0);
}

} // namespace
