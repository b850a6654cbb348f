// Tests of the list window: headers of the three list kinds by plan type and network system, the
// element, result and check rows of a small plan, the key order, row heights, the window size rule, and
// the two guarded cases (a consumer on the node fed by the supply, a branch on level 0).
#include "SpgFall/ansichten/ListenTexte.h"
#include "SpgFall/ansichten/frmListen.h"
#include "SpgFall/ansichten/tests/PlanFixture.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/Druckgang.h"
#include "platform/controls/Grid.h"

namespace {

class Listen : public PlanFixture {
protected:
    // Visible header texts, left to right.
    QStringList koepfe() const
    {
        QStringList k;
        for (int c = 0; c < frmListen::Spalten; ++c)
            if (!f.grdListe()->ColHidden(c))
                k << f.grdListe()->TextMatrix(0, c);
        return k;
    }
    QString zelle(int r, int c) const { return f.grdListe()->TextMatrix(r, c); }
    int zeilen() const { return f.grdListe()->Rows(); }
    void zeige(const QString& name)
    {
        f.show();
        png(f, name);
        f.hide();
    }

    frmListen f;
};

} // namespace

TEST_F(Listen, HeadersByKindPlanTypeAndSystem)
{
    struct Fall {
        int16_t status;
        bool gewerbe;
        const char* system;
        QStringList koepfe;
        int statusSpalte;
    } faelle[] = {
        {ergebnis::Keine, false, "TN", {"Ort/Anlage", "Bezeichnung", "Daten"}, -1},
        {ergebnis::Berechnet,
         false,
         "TN",
         {"Bezeichnung", "Name", "U L1\r\n[V]", "U L2\r\n[V]", "U L3\r\n[V]", "U L0\r\n[V]", "I L1\r\n[A]",
          "I L2\r\n[A]", "I L3\r\n[A]", "I L0\r\n[A]", "P\r\n[W]", "Q\r\n[var]"},
         -1},
        {ergebnis::Geprueft, false, "TN", {"Knoten", "u%", "Is", "Fehlerstatus"}, 6},
        {ergebnis::Geprueft, true, "TN", {"Knoten", "u%", "Is", "Ik min", "min (T max)", "Fehlerstatus"}, 8},
        {ergebnis::Geprueft, true, "TT", {"Knoten", "u%", "Is", "min (Ia max)", "Fehlerstatus"}, 7},
    };
    for (const Fall& c : faelle) {
        netz->setNetzSystem(QString::fromLatin1(c.system));
        ASSERT_TRUE(f.Init(netz, c.status, c.gewerbe));
        EXPECT_EQ(koepfe(), c.koepfe) << c.status << c.gewerbe << c.system;
        if (c.status == ergebnis::Geprueft) {
            EXPECT_EQ(f.StatusSpalte(), c.statusSpalte);
        }
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Liste"));
    }
}

TEST_F(Listen, SupplyAndFirstNodeOnlyGiveHeaderRowAnd405PixelsHigh)
{
    for (int16_t s : {ergebnis::Keine, ergebnis::Berechnet, ergebnis::Geprueft}) {
        f.Init(netz, s, true);
        EXPECT_EQ(zeilen(), 1) << s;
        EXPECT_EQ(f.height(), 405) << s;
        EXPECT_GE(f.width(), 200) << s;
    }
}

TEST_F(Listen, ElementListRowsUnderTheirNode)
{
    // Branch with fuse, breaker, cable (in that slot order), a motor protection switch without class, a
    // utility meter and an intermediate meter; a second branch with a cable of length 0 only.
    auto z = zweig(2,
                   {klasse::Sicherung, klasse::Leitungsschutzschalter, klasse::Leitung, klasse::Motorschutzschalter,
                    klasse::Zaehler, klasse::Zaehler},
                   "UV1");
    geraet(z.glieder[0], 12, 35.0, "gG", "NH00");
    geraet(z.glieder[1], 20, 16.0, "B", "");
    kabel(z.glieder[2], "NYM-J 5x", 2.5, 12.5);
    objektAls<clsZaehler>(obj(z.glieder[4]))->Set_Parameter(0);
    objektAls<clsZaehler>(obj(z.glieder[5]))->Set_Parameter(1);
    auto z2 = zweig(z.ende, {klasse::Leitung, klasse::Fehlerstromschutzschalter}, "UV2");
    geraet(z2.glieder[1], -1, 0.0, "", "");
    verbraucher(z.ende, "Herd", 2);
    f.Init(netz, ergebnis::Keine, false);
    ASSERT_EQ(zeilen(), 1 + 5 + 2);
    EXPECT_EQ(zelle(1, 0), QStringLiteral("UV1"));
    EXPECT_TRUE(f.grdListe()->CellFontBold(1, 0));
    EXPECT_EQ(f.grdListe()->CellBackColor(1, 3), QColor(230, 230, 230));
    EXPECT_EQ(f.grdListe()->RowData(1).toInt(), z.ende);
    // Cable, meter, fuse, breaker: ordered by class id whatever the slot order; no motor switch, no
    // intermediate meter, no consumer.
    EXPECT_EQ(zelle(2, 2), QStringLiteral("Leitung"));
    EXPECT_EQ(zelle(2, 3), QStringLiteral("12,5 m, NYM-J 5x2,5 mm²"));
    EXPECT_EQ(zelle(3, 2), QStringLiteral("Zähler"));
    EXPECT_EQ(zelle(3, 3), QStringLiteral("EVU-Zähler"));
    EXPECT_EQ(zelle(4, 2), QStringLiteral("Sicherung"));
    EXPECT_EQ(zelle(4, 3).left(5), QStringLiteral("NH00 "));
    EXPECT_EQ(zelle(5, 2), QStringLiteral("Leitungsschutzschalter"));
    EXPECT_TRUE(zelle(2, 0).isEmpty());
    // Second node one level deeper: three blanks; its cable of length 0 is left out, the residual-current
    // device without data shows "undefiniert".
    EXPECT_EQ(zelle(6, 0), QStringLiteral("   UV2"));
    EXPECT_EQ(zelle(7, 2), QStringLiteral("Fehlerstromschutzschalter"));
    EXPECT_EQ(zelle(7, 3), QStringLiteral("undefiniert"));
    zeige("liste_elemente");
}

// A cable of length 0 is one never entered and has no row, unless the check failed it: then the user finds
// it in the list. Which is told by the cable's status alone.
TEST_F(Listen, ZeroLengthCableIsListedOnlyWhenItsStatusFails)
{
    struct Fall {
        int16_t status;
        bool gelistet;
    } faelle[] = {{6, true}, {7, true}, {-1, false}, {-4, false}, {0, false}};
    for (const Fall& c : faelle) {
        netz = std::make_shared<clsNetz>();
        oNetzGlobal = netz;
        ASSERT_TRUE(netz->Create());
        auto z = zweig(2, {klasse::Leitung, klasse::Leitungsschutzschalter}, "UV");
        kabel(z.glieder[0], "NYM-J 3x", 1.5, 0);
        geraet(z.glieder[1], 20, 16.0, "B", "");
        obj(z.glieder[0])->setStatus(c.status);
        f.Init(netz, ergebnis::Keine, false);
        ASSERT_EQ(zeilen(), c.gelistet ? 4 : 3) << c.status;
        EXPECT_EQ(zelle(2, 2), c.gelistet ? QStringLiteral("Leitung") : QStringLiteral("Leitungsschutzschalter"))
            << c.status;
        if (c.gelistet) {
            EXPECT_EQ(zelle(2, 3), QStringLiteral("0,0 m, NYM-J 3x1,5 mm²"));
        }
    }
}

TEST_F(Listen, ResultRowsFollowTheirNode)
{
    auto z = zweig(2, {klasse::Leitung}, "UV1");
    kabel(z.glieder[0], "NYM-J 5x", 2.5, 12.5);
    const int32_t herd = verbraucher(z.ende, "Herd", 2);
    const int32_t licht = verbraucher(z.ende, "Licht", 1);
    ergebnis(z.ende, 10.0);
    ergebnis(herd, 6.0);
    ergebnis(licht, 4.0);
    // A neutral voltage: columns 4..6 are line-to-neutral, the neutral's current counts in no power.
    obj(licht)->Set_U(0, 5.0, 0.0);
    obj(licht)->Set_I(0, 1.0, 0.0);
    f.Init(netz, ergebnis::Berechnet, false);
    ASSERT_EQ(zeilen(), 4);
    EXPECT_EQ(zelle(1, 2), QStringLiteral("Knoten"));
    EXPECT_EQ(zelle(1, 3), QStringLiteral("UV1"));
    EXPECT_EQ(zelle(2, 3), QStringLiteral("2x Herd"));
    EXPECT_EQ(zelle(3, 3), QStringLiteral("1x Licht"));
    EXPECT_EQ(zelle(2, 2), QStringLiteral("   Verbraucher")); // one level below its node
    EXPECT_EQ(zelle(1, 4), QStringLiteral("230,0"));
    EXPECT_EQ(zelle(1, 8), QStringLiteral("10,000"));
    EXPECT_EQ(zelle(1, 12), QStringLiteral("6900,0")); // 3 x 230 V x 10 A
    EXPECT_EQ(zelle(1, 13), QStringLiteral("0,0"));
    EXPECT_EQ(zelle(3, 4), QStringLiteral("225,0"));
    EXPECT_EQ(zelle(3, 7), QStringLiteral("5,0"));
    EXPECT_EQ(zelle(3, 11), QStringLiteral("1,000"));
    // P = sum over L1..L3 of (U(i) - U0) * conj I(i): 225 * 4 + 2 * Re((U2 - 5) * conj I2) ...
    const double p = 225.0 * 4.0 + 2.0 * (230.0 * 4.0 - 5.0 * 4.0 * std::cos(2.0 * M_PI / 3.0));
    EXPECT_EQ(zelle(3, 12), QString::number(p, 'f', 1).replace('.', ','));
    EXPECT_EQ(f.grdListe()->CellBackColor(1, 2), QColor(230, 230, 230));
    EXPECT_NE(f.grdListe()->CellBackColor(2, 2), QColor(230, 230, 230));
    zeige("liste_ergebnisse");
}

TEST_F(Listen, CheckRowsWithStatusLines)
{
    netz->setErgebnisStatus(ergebnis::Geprueft);
    netz->setNetzSystem("TN");
    auto z = zweig(2, {klasse::Leitung, klasse::Sicherung}, "UV1");
    kabel(z.glieder[0], "NYM-J 5x", 2.5, 12.5);
    auto k = knoten(z.ende);
    k->Set_Spannungsfall(3.0, 1.234, true);
    k->Set_Strombegrenzung(16.0);
    k->Set_Kurzschlussstrom(812.4, 950.0);
    k->Set_Abschaltzeit(0.35);
    auto z2 = zweig(z.ende, {klasse::Leitung}, "UV2");
    kabel(z2.glieder[0], "NYY-J 5x", 16, 40);
    knoten(z2.ende)->Set_Strombegrenzung(-1.0);
    // Branch 1 fails on voltage drop and short-circuit protection (two lines) and its cable on overcurrent.
    obj(z.zweig)->setStatus(10);
    obj(z.glieder[0])->setStatus(6);
    f.Init(netz, ergebnis::Geprueft, true);
    ASSERT_EQ(zeilen(), 3);
    EXPECT_EQ(zelle(1, 3), QStringLiteral("UV1"));
    EXPECT_EQ(zelle(1, 4), QStringLiteral("1,23"));
    EXPECT_EQ(zelle(1, 5), QStringLiteral("16 A"));
    EXPECT_EQ(zelle(1, 6), QStringLiteral("812 A"));
    EXPECT_EQ(zelle(1, 8), QStringLiteral("Spannungsfall\r\nKurzschlussschutz\r\nÜberstromschutz"));
    EXPECT_EQ(zelle(2, 3), QStringLiteral("   UV2"));
    EXPECT_TRUE(zelle(2, 5).isEmpty());
    EXPECT_EQ(zelle(2, 8), QStringLiteral("Ok"));
    EXPECT_EQ(f.grdListe()->RowHeight(1), 3 * f.grdListe()->RowHeight(2));
    zeige("liste_pruefung");
}

TEST_F(Listen, GuardedCases)
{
    // A consumer on node 2 (fed by the supply) has no node row: no row, no failure.
    verbraucher(2, "Steckdose");
    f.Init(netz, ergebnis::Berechnet, false);
    EXPECT_EQ(zeilen(), 1);
    EXPECT_TRUE(fehler->reports.empty());
    // A branch straight on the supply walks on level 0: its node is not indented below 0.
    auto n = std::make_shared<clsNetz>();
    oNetzGlobal = n;
    n->Create();
    n->DelObject(2);
    const int32_t zw = n->AddObject(klasse::Zweig);
    const int32_t ende = n->AddObject(klasse::Verteilung, "HV");
    n->GetObjectByID(ende)->AddAbgang();
    ASSERT_TRUE(n->Connect(1, zw, 1));
    ASSERT_TRUE(n->Connect(zw, ende, 1));
    f.Init(n, 0, false);
    ASSERT_EQ(zeilen(), 2);
    EXPECT_EQ(zelle(1, 0), QStringLiteral("HV"));
    EXPECT_TRUE(fehler->reports.empty());
}

TEST_F(Listen, WindowIsCappedAndReleasesTheModel)
{
    auto z = zweig(2, {klasse::Leitung}, "UV");
    int32_t k = z.ende;
    for (int i = 0; i < 60; ++i)
        k = zweig(k, {klasse::Leitung}, QStringLiteral("Knoten mit einem recht langen Namen %1").arg(i)).ende;
    f.Init(netz, ergebnis::Berechnet, false);
    EXPECT_EQ(f.width(), 850 + 2 + 17); // both scroll bars
    EXPECT_EQ(f.height(), 708);
    EXPECT_TRUE(f.HaeltNetz());
    // A list walk started elsewhere adds no rows.
    EXPECT_EQ(f.GesammelteZeilen(), size_t(zeilen() - 1));
    Druckgang anderer(*netz);
    anderer.GetListen();
    EXPECT_EQ(f.GesammelteZeilen(), size_t(zeilen() - 1));
    f.reject();
    EXPECT_FALSE(f.HaeltNetz());
}

TEST_F(Listen, ColumnsAreSizedAsTheGridsAutoSize)
{
    auto z = zweig(2, {klasse::Leitung, klasse::Sicherung}, "Unterverteilung Halle");
    kabel(z.glieder[0], "NYM-J 5x", 2.5, 12.5);
    verbraucher(z.ende, "Herd", 2);
    ergebnis(z.ende, 10.0);
    for (int16_t s : {ergebnis::Keine, ergebnis::Berechnet}) {
        f.Init(netz, s, false);
        std::vector<int> eigen;
        for (int c = 0; c <= 13; ++c)
            eigen.push_back(f.grdListe()->ColWidth(c));
        f.grdListe()->AutoSize(0, 13);
        for (int c = 0; c <= 13; ++c)
            EXPECT_EQ(eigen[size_t(c)], f.grdListe()->ColWidth(c)) << s << " " << c;
    }
}

TEST(ZaehlerTypText, ByMeterType)
{
    clsZaehler z;
    QString t;
    bool evu = true;
    for (const auto& [typ, text, e] : {std::tuple{int16_t(0), "EVU-Zähler", true}, {int16_t(1), "Zwischenzähler", false},
                                       {int16_t(-1), "undefiniert", false}}) {
        z.Set_Parameter(typ);
        ZaehlerTypText(z, t, evu);
        EXPECT_EQ(t, QString::fromUtf8(text));
        EXPECT_EQ(evu, e);
    }
}
