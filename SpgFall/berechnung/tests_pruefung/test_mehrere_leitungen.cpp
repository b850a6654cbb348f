// A branch that holds two cables, as a stored plan may: the calculations count only the first, so the
// check must not judge the branch by it. The branch's end node fails the voltage drop, the cable protection
// and the disconnection check, the node below it the drop and the disconnection, with one message naming
// the branch; a calculation gives a note. Real curves of the delivered device database.
//
// The plan: TN, 400 V, 500 MVA, 630 kVA, uk 6 %, Pk 6.3 kW; a branch "Garage" on the first node with a
// utility meter, a B16 and 1 m Cu 2.5 mm2 on L1 (R = 7.41 mOhm, X = 0.08 mOhm, Iz 27 A), a 2 kW socket
// outlet at its end; below it a B10 and 5 m of the same cable to a 500 W consumer. By the first cable every
// check passes: 16 A x 2 x 7.41 mOhm = 0.10 % of 230.94 V behind the meter's 3 %, 0.42 % at the node below;
// Iz 27 A above 16 A and 10 A; some 2 kA of short-circuit current trip both breakers at once. The second
// cable of 300 m (R = 2.223 ohm) would drop 16 A x 4.45 ohm = 71 V and leave some 50 A of short-circuit
// current, which a B16 does not trip within 0.4 s.
#include "GeraeteTest.h"

#include "platform/core/MsgBox.h"

namespace {

constexpr int32_t kLS_B10 = 49;
constexpr int32_t kLS_B16 = 51;

Kabel cu25(double laenge)
{
    const double R = 7.41e-3 * laenge, X = 0.08e-3 * laenge;
    return Kabel{R, X, R, X, laenge, 27};
}

class MehrereLeitungen : public GeraeteTest {
protected:
    void baue(bool blnZweiteLeitung)
    {
        netz->Set_Kurzschluss(QStringLiteral("TN"), 500, 400, 630, 6, 6.3, 0);
        garage = strang(knoten0, {Zaehler(0), LS(16, kLS_B16)}, cu25(1), L1);
        obj(garage.zweig)->setName(QStringLiteral("Garage"));
        last(garage.ende, 2000.0, L1, true);
        werkbank = strang(garage.ende, {LS(10, kLS_B10)}, cu25(5), L1);
        last(werkbank.ende, 500.0, L1);
        if (!blnZweiteLeitung)
            return;
        zweite = netz->AddObject(klasse::Leitung);
        const Kabel k = cu25(300);
        auto l = objektAls<clsLeitung>(obj(zweite));
        l->Set_Parameter(k.R, k.X, k.R0, k.X0);
        l->Set_Leitungtyp(QStringLiteral("NYM-J"), 2.5, k.laenge, 1);
        l->Set_Parameter2(QStringLiteral("C"), 1, 1, 0, k.Iz);
        std::vector<int32_t> positionen = garage.geraete;
        positionen.push_back(garage.kabel);
        positionen.push_back(zweite);
        obj(garage.zweig)->Set_ZweigObjects(positionen);
    }

    StrangIds garage, werkbank;
    int32_t zweite = -1;
};

TEST_F(MehrereLeitungen, DieKnotenUnterDemZweigSindNichtBeurteilbar)
{
    const QString zweig = QStringLiteral("die Berechnung zählt in jedem Zweig nur die erste Leitung. Dieser Zweig "
                                         "trägt mehr als eine:\r\n„Garage“\r\nLegen Sie ihn mit einer Leitung neu an.");
    struct Fall {
        const char* name;
        bool blnZweiteLeitung;
        std::initializer_list<int> gewaehlt;
        std::array<bool, 6> ok;
        int16_t garage, werkbank; // statuses of the two nodes
        bool blnKabel;            // both cables of "Garage" marked as not protected
        QString meldung;
    };
    // clang-format off
    const Fall faelle[] = {
        {"alle Prüfungen", true, {0, 1, 2, 3, 4, 5}, {true, false, true, false, true, false}, 10, 10, true,
         QStringLiteral("Der Spannungsfall, der Überstromschutz der Kabel und Leitungen und die Abschaltbedingung "
                        "sind an 2 Knoten nicht beurteilbar: ") + zweig},
        {"Überstromschutz", true, {0, 3}, {true, true, true, false, true, true}, 0, 0, true,
         QStringLiteral("Der Überstromschutz der Kabel und Leitungen ist an 1 Knoten nicht beurteilbar: ") + zweig},
        {"Abschaltbedingung", true, {0, 5}, {true, true, true, true, true, false}, 9, 9, false,
         QStringLiteral("Die Abschaltbedingung ist an 2 Knoten nicht beurteilbar: ") + zweig},
        // Control: the branch with its 1 m of cable alone passes every check.
        {"eine Leitung", false, {0, 1, 2, 3, 4, 5}, {true, true, true, true, true, true}, -2, -2, false, QString()},
    };
    // clang-format on
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        baue(f.blnZweiteLeitung);
        nurPruefung(f.gewaehlt);
        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(ok(static_cast<int>(i)), f.ok[i]) << i;
        EXPECT_EQ(status(garage.ende), f.garage);
        EXPECT_EQ(status(werkbank.ende), f.werkbank);
        EXPECT_EQ(status(garage.kabel) == 6, f.blnKabel);
        if (f.blnZweiteLeitung) {
            EXPECT_EQ(status(zweite) == 6, f.blnKabel);
        }
        EXPECT_NE(status(werkbank.kabel), 6);
        ASSERT_EQ(mb.calls().size(), f.meldung.isEmpty() ? 0u : 1u);
        if (!f.meldung.isEmpty()) {
            EXPECT_EQ(mb.calls()[0].prompt, f.meldung);
            EXPECT_EQ(mb.calls()[0].title, QStringLiteral("KorvalPro"));
        }
        // No figure of the first cable alone stays to be read at the nodes below it.
        for (int32_t k : {garage.ende, werkbank.ende}) {
            if (f.blnZweiteLeitung) {
                EXPECT_EQ(spannungsfall(k), -1.0) << k;
                EXPECT_EQ(knoten(k)->Kurzschlussstrom_min(), -1.0) << k;
                EXPECT_EQ(abschaltzeit(k), -1.0) << k;
            } else {
                EXPECT_GT(spannungsfall(k), 0.0) << k;
                EXPECT_GT(abschaltzeit(k), 0.0) << k;
            }
        }
        netz->DelObject(garage.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A branch without a name is named by its end node; the calculation gives its results with a note.
TEST_F(MehrereLeitungen, DieBerechnungNenntDenZweig)
{
    for (bool blnZweiteLeitung : {true, false}) {
        SCOPED_TRACE(blnZweiteLeitung);
        baue(blnZweiteLeitung);
        obj(garage.zweig)->setName(QString());
        obj(garage.ende)->setName(QStringLiteral("UV Garage"));
        kp::MsgBoxRecorder mb;
        EXPECT_TRUE(netz->Berechnung());
        if (blnZweiteLeitung) {
            ASSERT_EQ(mb.calls().size(), 1u);
            EXPECT_EQ(mb.calls()[0].prompt,
                      QStringLiteral("Die Berechnung zählt in jedem Zweig nur die erste Leitung. Dieser Zweig trägt "
                                     "mehr als eine:\r\nZweig zum Knoten „UV Garage“\r\nDie Spannungen an den Knoten "
                                     "unter ihm können deshalb zu hoch berechnet sein. Legen Sie ihn mit einer "
                                     "Leitung neu an."));
        } else {
            EXPECT_TRUE(mb.calls().empty());
        }
        // Again on the same records: the same note.
        EXPECT_TRUE(netz->Berechnung());
        EXPECT_EQ(mb.calls().size(), blnZweiteLeitung ? 2u : 0u);
        netz->DelObject(garage.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

// A branch name that holds "%1" or "%5" stands in both messages as typed, and the messages end as written.
TEST_F(MehrereLeitungen, DerZweignameStehtWieGetipptInDenMeldungen)
{
    for (const QString& name : {QStringLiteral("Licht %1"), QStringLiteral("%2 Garage %5")}) {
        SCOPED_TRACE(name.toStdString());
        baue(true);
        obj(garage.zweig)->setName(name);
        kp::MsgBoxRecorder mb;
        nurPruefung({0, 3});
        EXPECT_TRUE(netz->Pruefung(&anzeige));
        EXPECT_TRUE(netz->Berechnung());
        ASSERT_EQ(mb.calls().size(), 2u);
        EXPECT_EQ(mb.calls()[0].prompt,
                  QStringLiteral("Der Überstromschutz der Kabel und Leitungen ist an 1 Knoten nicht beurteilbar: die "
                                 "Berechnung zählt in jedem Zweig nur die erste Leitung. Dieser Zweig trägt mehr als "
                                 "eine:\r\n„%1“\r\nLegen Sie ihn mit einer Leitung neu an.")
                      .arg(name));
        EXPECT_EQ(mb.calls()[1].prompt,
                  QStringLiteral("Die Berechnung zählt in jedem Zweig nur die erste Leitung. Dieser Zweig trägt mehr "
                                 "als eine:\r\n„%1“\r\nDie Spannungen an den Knoten unter ihm können deshalb zu hoch "
                                 "berechnet sein. Legen Sie ihn mit einer Leitung neu an.")
                      .arg(name));
        netz->DelObject(garage.zweig);
    }
    EXPECT_TRUE(err.fake->reports.empty());
}

} // namespace
