// The tables of a branch's tables page: collected from the print walk of a real plan (texts, wraps, rows,
// order), and printed (row heights, the indented block, pagination, captions and file names).
#include "SpgFall/druck/tests/DruckTest.h"

#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/druck/TabellenSammlung.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/gdi/PictureBox.h"

#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

TEST(VerbindeText, JoinsWithinTwentyCharacters)
{
    struct Fall {
        QString alt, neu, ergebnis;
    };
    const Fall faelle[] = {
        {QString(), QStringLiteral("2 kW"), QStringLiteral("2 kW")},
        {QStringLiteral("2 kW"), QString(), QStringLiteral("2 kW")},
        {QStringLiteral("2 kW"), QStringLiteral("0,5 kvar"), QStringLiteral("2 kW, 0,5 kvar")},
        // last word "abc" + ", " + 15 characters = 20: joined; 16: a new line
        {QStringLiteral("x abc"), QStringLiteral("123456789012345"), QStringLiteral("x abc, 123456789012345")},
        {QStringLiteral("x abc"), QStringLiteral("1234567890123456"), QStringLiteral("x abc\r\n1234567890123456")},
        // without a blank the whole old text is the last word
        {QStringLiteral("abcdefghij"), QStringLiteral("12345678"), QStringLiteral("abcdefghij, 12345678")},
        {QStringLiteral("abcdefghijk"), QStringLiteral("12345678"), QStringLiteral("abcdefghijk\r\n12345678")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(clsTabellenSammlung::VerbindeText(f.alt, f.neu), f.ergebnis) << f.alt.toStdString();
}

class Tabellen : public DruckTest {
protected:
    DruckTabelle ltg, verbr;
    kp::gdi::PictureBox box;

    // The print run's steps for the part below outlet K of node S.
    void sammle(int32_t S, int32_t K)
    {
        Druckgang druck(*netz);
        clsTabellenSammlung s(druck, ltg, verbr);
        s.TabellenVorbereiten();
        druck.setPrintRun(true);
        druck.setPrintModus(1);
        druck.PrintNetzTeil(&box, S, K, 0, -20);
        druck.setPrintRun(false);
        druck.setPrintModus(0);
        s.TabellenAbschliessen();
    }
    int zeileVon(const DruckTabelle& t, const QString& knoten) const
    {
        for (int r = 1; r < t.Rows(); ++r)
            if (t.Text(r, 0) == knoten)
                return r;
        return -1;
    }
};

TEST_F(Tabellen, HeadingsAreExact)
{
    zweig(2, {2}, QStringLiteral("UV"));
    sammle(2, 1);
    ASSERT_EQ(ltg.Spalten, 13);
    EXPECT_EQ(ltg.Text(0, 1), QStringLiteral("Leitung\r\n(qmm)"));
    EXPECT_EQ(ltg.Text(0, 3), QStringLiteral("Schutz-\r\neinrichtungen"));
    EXPECT_EQ(ltg.Text(0, 4), QStringLiteral("T\r\n(°C)"));
    EXPECT_EQ(ltg.Text(0, 10), QStringLiteral("Fehlerstatus"));
    EXPECT_EQ(ltg.Text(0, 11), QString());
    EXPECT_TRUE(ltg.ColHidden(11));
    EXPECT_TRUE(ltg.ColHidden(12));
    EXPECT_FALSE(ltg.ColHidden(10));
    // No consumer in the part: the consumer table is cut to its heading.
    EXPECT_EQ(verbr.Rows(), 1);
    EXPECT_EQ(verbr.Text(0, 3), QStringLiteral("Anz."));
}

TEST_F(Tabellen, CableRowsDevicesAndWraps)
{
    const auto a = zweig(2, {7, 8, 2}, QStringLiteral("UV Keller"));
    geraet(a.glieder[0], 11, 35, QStringLiteral("gG"), QStringLiteral("D02"));
    geraet(a.glieder[1], 20, 0.03, QStringLiteral("A"), QStringLiteral("FI"));
    kabel(a.glieder[2], QStringLiteral("NYY-J 5x16"), 16, 25); // 10 characters: with its cross-section
    objektAls<clsLeitung>(obj(a.glieder[2]))->Set_Parameter2(QStringLiteral("C"), 30, 1, 1, 76);
    const auto b = zweig(a.ende, {10, 10, 2}, QStringLiteral("Garage"));
    geraet(b.glieder[0], 5, 6, QStringLiteral("B"), QStringLiteral("LS"));
    geraet(b.glieder[1], 5, 6, QStringLiteral("C"), QStringLiteral("LS"));
    kabel(b.glieder[2], QStringLiteral("NYM-J 3x2,5"), 2.5, 12.5); // 11 characters: two lines
    const auto c = zweig(a.ende, {7, 2}, QStringLiteral("Garten"));
    geraet(c.glieder[0], 11, 16, QStringLiteral("gG"), QStringLiteral("D01"));
    kabel(c.glieder[1], QStringLiteral("NYM-J"), 1.5, 0); // no length

    sammle(2, 1);
    ASSERT_EQ(ltg.Rows(), 4);
    const int ra = zeileVon(ltg, QStringLiteral("UV Keller"));
    ASSERT_EQ(ra, 1); // the branch at the start node: level 1, sorts first
    EXPECT_EQ(ltg.Text(ra, 1), QStringLiteral("NYY-J 5x1616"));
    EXPECT_EQ(ltg.Text(ra, 2), QStringLiteral("25 m"));
    // "gG 35 A, A 30 mA" would be 16 characters: the second device on a new line.
    EXPECT_EQ(ltg.Text(ra, 3), QStringLiteral("gG 35 A\r\nA 30 mA"));
    EXPECT_EQ(ltg.Text(ra, 4), QStringLiteral("30"));
    EXPECT_EQ(ltg.Text(ra, 5), QStringLiteral("C"));
    EXPECT_EQ(ltg.Text(ra, 6), QStringLiteral("1"));
    EXPECT_EQ(ltg.Text(ra, 7), QStringLiteral("76,0"));
    EXPECT_EQ(ltg.Text(ra, 11), QStringLiteral("1"));
    EXPECT_EQ(ltg.Text(zeileVon(ltg, QStringLiteral("Garage")), 11), QStringLiteral("2"));
    const int rb = zeileVon(ltg, QStringLiteral("Garage"));
    ASSERT_GT(rb, 0);
    EXPECT_EQ(ltg.Text(rb, 1), QStringLiteral("NYM-J 3x2,5\r\n2,5"));
    EXPECT_EQ(ltg.Text(rb, 3), QStringLiteral("B 6 A, C 6 A")); // 12 characters: one line
    EXPECT_EQ(ltg.Text(rb, 7), QString());                     // permitted current not determined
    // A cable without length: empty cable cells and status, "-" for the devices after finishing.
    const int rc = zeileVon(ltg, QStringLiteral("Garten"));
    ASSERT_GT(rc, 0);
    EXPECT_EQ(ltg.Text(rc, 1), QString());
    EXPECT_EQ(ltg.Text(rc, 2), QString());
    EXPECT_EQ(ltg.Text(rc, 3), QStringLiteral("-"));
    EXPECT_EQ(ltg.Text(rc, 10), QString());
    EXPECT_EQ(ltg.Schluessel[size_t(rc)], c.zweig);
}

// A cable of length 0 is one never entered and prints no data, unless the check failed it: then its row
// shows it like any cable, with its devices and the failed status.
TEST_F(Tabellen, ZeroLengthCablePrintsItsRowOnlyWhenItsStatusFails)
{
    netz->setErgebnisStatus(ergebnis::Geprueft);
    const auto a = zweig(2, {10, 2}, QStringLiteral("Küche"));
    geraet(a.glieder[0], 5, 16, QStringLiteral("B"), QStringLiteral("LS"));
    kabel(a.glieder[1], QStringLiteral("NYM-J 3x"), 1.5, 0);
    objektAls<clsLeitung>(obj(a.glieder[1]))->Set_Parameter2(QStringLiteral("C"), 30, 1, 1, 10);
    obj(a.glieder[1])->setStatus(6);
    const auto b = zweig(a.ende, {10, 2}, QStringLiteral("Bad"));
    geraet(b.glieder[0], 5, 16, QStringLiteral("B"), QStringLiteral("LS"));

    sammle(2, 1);
    const int ra = zeileVon(ltg, QStringLiteral("Küche"));
    ASSERT_GT(ra, 0);
    EXPECT_EQ(ltg.Text(ra, 1), QStringLiteral("NYM-J 3x1,5"));
    EXPECT_EQ(ltg.Text(ra, 2), QStringLiteral("0 m"));
    EXPECT_EQ(ltg.Text(ra, 3), QStringLiteral("B 16 A"));
    EXPECT_EQ(ltg.Text(ra, 7), QStringLiteral("10,0"));
    EXPECT_EQ(ltg.Text(ra, 10), QStringLiteral("Überstromschutz"));
    // The cable never entered: no cable data, no status, "-" for the devices.
    const int rb = zeileVon(ltg, QStringLiteral("Bad"));
    ASSERT_GT(rb, 0);
    EXPECT_EQ(ltg.Text(rb, 1), QString());
    EXPECT_EQ(ltg.Text(rb, 2), QString());
    EXPECT_EQ(ltg.Text(rb, 3), QStringLiteral("-"));
    EXPECT_EQ(ltg.Text(rb, 10), QString());
}

// Iz, U and Is in the forms of the plan's labels (Iz "0.0", voltage drop "0.00", the current limit in the
// general number format), and no result of a run that an edit has made stale.
TEST_F(Tabellen, ResultColumnsFormattedAndOnlyWhileCurrent)
{
    const auto a = zweig(2, {2}, QStringLiteral("UV"));
    kabel(a.glieder[0], QStringLiteral("NYM-J 5x"), 10, 20);
    // A derated capacity: 63 A x 1.007 = 63.4409 A.
    objektAls<clsLeitung>(obj(a.glieder[0]))->Set_Parameter2(QStringLiteral("C"), 30, 1, 1, 63.4409);
    auto ende = objektAls<clsVerteilung>(obj(a.ende));
    ende->Set_Spannungsfall(3.0, 1.23456, true);
    ende->Set_Strombegrenzung(87.654);
    struct Fall {
        int16_t ergebnis;
        const char* u;
        const char* is;
    };
    const Fall faelle[] = {{0, "", ""}, {1, "", ""}, {2, "1,23", "87,654"}};
    for (const Fall& f : faelle) {
        netz->setErgebnisStatus(f.ergebnis);
        sammle(2, 1);
        const int r = zeileVon(ltg, QStringLiteral("UV"));
        ASSERT_GT(r, 0);
        EXPECT_EQ(ltg.Text(r, 7), QStringLiteral("63,4")) << f.ergebnis;
        EXPECT_EQ(ltg.Text(r, 8), QString::fromUtf8(f.u)) << f.ergebnis;
        EXPECT_EQ(ltg.Text(r, 9), QString::fromUtf8(f.is)) << f.ergebnis;
    }
}

// The current limit with every digit the check used, as the lists and the labels show it: a motor protection
// switch set to 0.22 A is not printed as 0.2 A.
TEST_F(Tabellen, CurrentLimitInTheGeneralNumberFormat)
{
    const auto a = zweig(2, {2}, QStringLiteral("UV"));
    auto ende = objektAls<clsVerteilung>(obj(a.ende));
    netz->setErgebnisStatus(ergebnis::Geprueft);
    struct Fall {
        double is;
        const char* text;
    };
    const Fall faelle[] = {{0.22, "0,22"}, {0.063, "0,063"}, {2.5, "2,5"}, {16.0, "16"}, {1250.0, "1250"}};
    for (const Fall& f : faelle) {
        ende->Set_Strombegrenzung(f.is);
        sammle(2, 1);
        const int r = zeileVon(ltg, QStringLiteral("UV"));
        ASSERT_GT(r, 0);
        EXPECT_EQ(ltg.Text(r, 9), QString::fromUtf8(f.text)) << f.is;
    }
}

// Only the check writes the voltage drop and the current limit: the page shows them while the check is
// current, never those of a check before an edit, not even after a calculation of the edited plan.
// A utility meter, a B16 and a three-phase Cu 2.5 mm2 cable (7.41 mOhm/m, IEC 60228) to a 3.68 kW
// single-phase load at constant power on L1; 400 V, Un0 = 230.94 V. The load flow, out on L1 and back on N:
//  - 40 m, 0.2964 ohm: U = 230.94 - 2 x 0.2964 x 3680 / U gives 221.07 V, 4.27 % (the balanced drop at
//    16 A, 16 x 100 x 0.2964 / 230.94 = 2.05 %, is the smaller);
//  - cut to 10 m, 0.0741 ohm: U = 228.55 V, 1.03 % (balanced 0.51 %).
TEST_F(Tabellen, ResultsOfTheCheckOnlyWhileItIsCurrent)
{
    netz->Pruefpunkte()[5].blnGewaehlt = false; // the disconnection check needs the device database
    netz->setUb(400.0);
    const auto a = zweig(2, {klasse::Zaehler, klasse::Leitungsschutzschalter, klasse::Leitung}, QStringLiteral("UV"));
    objektAls<clsZaehler>(obj(a.glieder[0]))->Set_Parameter(0);
    geraet(a.glieder[1], 0, 16, QStringLiteral("B"), QStringLiteral("LS"));
    auto leitung = objektAls<clsLeitung>(obj(a.glieder[2]));
    const auto laenge = [&](double m) {
        leitung->Set_Leitungtyp(QStringLiteral("NYM-J 5x"), 2.5, m, 1);
        leitung->Set_Parameter(0.00741 * m, 0.0, 0.00741 * m, 0.0);
    };
    laenge(40);
    leitung->Set_Parameter2(QStringLiteral("C"), 30, 1, 1, 27);
    const int32_t v = verbraucher(a.ende, QStringLiteral("Herd"));
    auto last = objektAls<clsVerbraucher>(obj(v));
    last->Set_Last(true);
    last->Set_PNenn(3680.0);
    last->Set_Cos(1.0);
    last->Set_KonstLeistung(true);
    last->Set_Sternpunkt(true);
    last->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, false, false}, 1);

    // What the editor's palette and its edits do to the plan's result state.
    const auto pruefe = [&] {
        ASSERT_TRUE(netz->Pruefung());
        netz->setErgebnisStatus(ergebnis::Geprueft);
    };
    const auto bearbeite = [&] {
        laenge(10);
        netz->setErgebnisStatus(ergebnis::Keine);
    };
    const auto berechne = [&] {
        ASSERT_TRUE(netz->Berechnung());
        netz->setErgebnisStatus(ergebnis::Berechnet);
    };
    struct Fall {
        const char* schritt;
        std::function<void()> tue;
        const char* laenge;
        const char* u;
        const char* is;
    };
    const Fall faelle[] = {
        {"geprüft", pruefe, "40 m", "4,27", "16"},
        {"bearbeitet", bearbeite, "10 m", "", ""},
        {"bearbeitet und berechnet", berechne, "10 m", "", ""},
        {"wieder geprüft", pruefe, "10 m", "1,03", "16"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritt);
        f.tue();
        sammle(2, 1);
        const int r = zeileVon(ltg, QStringLiteral("UV"));
        ASSERT_GT(r, 0);
        EXPECT_EQ(ltg.Text(r, 2), QString::fromUtf8(f.laenge));
        EXPECT_EQ(ltg.Text(r, 8), QString::fromUtf8(f.u));
        EXPECT_EQ(ltg.Text(r, 9), QString::fromUtf8(f.is));
    }
    EXPECT_TRUE(fehler->reports.empty());
}

TEST_F(Tabellen, ThreeConsumersOnOneNode)
{
    const auto a = zweig(2, {2}, QStringLiteral("UV"));
    kabel(a.glieder[0], QStringLiteral("NYY-J"), 10, 20);
    const int32_t v1 = verbraucher(a.ende, QStringLiteral(" Herd "));
    verbraucher(a.ende, QStringLiteral("Backofen"), 2);
    verbraucher(a.ende, QStringLiteral("Licht"));
    objektAls<clsVerbraucher>(obj(v1))->Set_Titel(QStringLiteral("Elektroherd"));
    sammle(2, 1);
    ASSERT_EQ(verbr.Rows(), 4);
    EXPECT_EQ(verbr.Text(1, 0), QStringLiteral("UV"));
    EXPECT_EQ(verbr.Text(1, 1), QStringLiteral("Herd"));
    EXPECT_EQ(verbr.Text(1, 2), QStringLiteral("Elektroherd"));
    for (int r = 2; r <= 3; ++r) {
        EXPECT_EQ(verbr.Text(r, 0), QString());
        EXPECT_EQ(verbr.Text(r, 7), verbr.Text(1, 7));
    }
    EXPECT_EQ(verbr.Text(2, 1), QStringLiteral("Backofen"));
    EXPECT_EQ(verbr.Text(2, 3), QStringLiteral("2"));
    EXPECT_EQ(verbr.Text(3, 1), QStringLiteral("Licht"));
    EXPECT_TRUE(verbr.ColHidden(7));
    EXPECT_TRUE(verbr.ColHidden(8));
}

TEST_F(Tabellen, FurtherConsumersStayBelowTheirNode)
{
    const auto hv = zweig(2, {2}, QStringLiteral("HV"));
    for (const QString& n : {QStringLiteral("A"), QStringLiteral("B")}) {
        const auto z = zweig(hv.ende, {2}, QStringLiteral("UV ") + n);
        kabel(z.glieder[0], QStringLiteral("NYM-J 5x"), 2.5, 20);
        verbraucher(z.ende, n + QStringLiteral("1"));
        verbraucher(z.ende, n + QStringLiteral("2"));
    }
    sammle(2, 1);
    ASSERT_EQ(verbr.Rows(), 6);
    EXPECT_EQ(verbr.Text(1, 0), QStringLiteral("HV"));
    const QStringList erwartet{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"), QStringLiteral("B2")};
    for (int r = 2; r <= 5; ++r)
        EXPECT_EQ(verbr.Text(r, 1), erwartet[r - 2]) << r;
    EXPECT_EQ(verbr.Text(4, 0), QStringLiteral("UV B"));
}

TEST_F(Tabellen, AMemberWithoutItsBranchRowIsSkipped)
{
    const auto a = zweig(2, {7, 2}, QStringLiteral("UV"));
    Druckgang druck(*netz);
    clsTabellenSammlung s(druck, ltg, verbr);
    s.TabellenVorbereiten();
    int32_t ebene = 0;
    // Reported without their branch first: nothing is written, nothing is read out of range.
    s.oNetz_PrintObjectFound(a.glieder[0], 7, ebene);
    s.oNetz_PrintObjectFound(a.glieder[1], 2, ebene);
    const int32_t v = verbraucher(a.ende, QStringLiteral("Herd"));
    s.oNetz_PrintObjectFound(v, 3, ebene);
    s.TabellenAbschliessen();
    EXPECT_EQ(ltg.Rows(), 1);
    EXPECT_EQ(verbr.Rows(), 1);
}

// --- printing

class TabellenSeite : public DruckTest {
protected:
    DruckTabelle ltg, verbr;

    void kopf()
    {
        ltg.Leeren(13);
        ltg.AddItem(QStringLiteral("Knoten\tLeitung\r\n(qmm)\tLänge\tSchutz-\r\neinrichtungen\tT\r\n(°C)\tVerlege-\r\nart\t"
                                   "An-\r\nzahl\tIz\r\n(A)\tU\r\n(%)\tIs\r\n(A)\tFehlerstatus"));
        ltg.Versteckt[11] = ltg.Versteckt[12] = true;
        verbr.Leeren(9);
        verbr.AddItem(QStringLiteral("Knoten\tVerbraucher\tTyp\tAnz.\tEin\tParameter\tFehlerstatus"));
        verbr.Versteckt[7] = verbr.Versteckt[8] = true;
    }
    void ltgZeile(const QString& knoten, const QString& ebene, const QString& schutz = QStringLiteral("-"))
    {
        const int r = ltg.AddItem(knoten + QStringLiteral("\tNYM-J2,5\t12 m\t") + schutz);
        ltg.Text(r, 11) = ebene;
    }
    void verbrZeile(const QString& knoten, const QString& ebene)
    {
        const int r = verbr.AddItem(knoten + QStringLiteral("\tHerd\tHerd\t1\tja\t2 kW"));
        verbr.Text(r, 7) = ebene;
    }
    static std::vector<AufzeichnungsZiel::Linie> waagrecht(const AufzeichnungsZiel::Seite& s)
    {
        std::vector<AufzeichnungsZiel::Linie> l;
        for (const auto& x : s.linien)
            if (!x.box && x.y1 == x.y2 && x.x1 == 0 && x.x2 == 245)
                l.push_back(x);
        return l;
    }
};

TEST_F(TabellenSeite, HeadingBoxTwoLineRowAndIndentedBlock)
{
    kopf();
    ltgZeile(QString(40, QLatin1Char('N')), QStringLiteral("0"), QStringLiteral("gG 35 A\r\nA 30 mA"));
    ltgZeile(QString(40, QLatin1Char('K')), QStringLiteral("21"));
    ltgZeile(QStringLiteral("Dritter"), QStringLiteral("3"));
    DruckeTabellen(ltg, verbr, QStringLiteral("HV / UV"), 3);
    const auto seiten = ziel->fertig();
    ASSERT_EQ(seiten.size(), 1u);
    const auto& s = seiten[0];
    const auto* titel = AufzeichnungsZiel::finde(s, QStringLiteral("Leitung"));
    ASSERT_TRUE(titel);
    EXPECT_DOUBLE_EQ(titel->y, 20);
    EXPECT_EQ(titel->groesse, 12);
    // Heading box 14 mm at y 30, its three-line cells at +2, +6.
    bool kopfbox = false;
    for (const auto& l : s.linien)
        kopfbox |= l.box && l.y1 == 30 && l.y2 == 44 && l.x2 == 245;
    EXPECT_TRUE(kopfbox);
    const auto* zweizeilig = AufzeichnungsZiel::finde(s, QStringLiteral("einrichtungen"));
    ASSERT_TRUE(zweizeilig);
    EXPECT_DOUBLE_EQ(zweizeilig->y, 36);
    // First row: two lines, h = 10, its bottom line at 44 + 12.
    const auto w = waagrecht(s);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_DOUBLE_EQ(w[0].y1, 56);
    EXPECT_DOUBLE_EQ(w[1].y1, 63);
    const auto* a30 = AufzeichnungsZiel::finde(s, QStringLiteral("A 30 mA"));
    ASSERT_TRUE(a30);
    EXPECT_DOUBLE_EQ(a30->y, 44 + 2 + 4);
    // Block width: 40 characters at 8 point = 64 mm > 53, so 45: the indented name at 60 - 45 - 7 = 8,
    // cut to 52 mm (28 characters of 1.8 mm at 9 point).
    const auto* block = AufzeichnungsZiel::finde(s, QString(28, QLatin1Char('K')));
    ASSERT_TRUE(block);
    EXPECT_DOUBLE_EQ(block->x, 8);
    // A level "3" is not indented, a level "0" neither; its name is cut to 56 mm (31 characters).
    const auto* dritter = AufzeichnungsZiel::finde(s, QStringLiteral("Dritter"));
    ASSERT_TRUE(dritter);
    EXPECT_DOUBLE_EQ(dritter->x, 1);
    EXPECT_TRUE(AufzeichnungsZiel::finde(s, QString(31, QLatin1Char('N'))));
    // Printed: the caption always carries the sub-page number.
    EXPECT_TRUE(AufzeichnungsZiel::finde(s, QStringLiteral("Tabelle  3.1 HV / UV")));
    EXPECT_EQ(s.ende, QStringLiteral("Ende"));
    // Without consumers nothing of the consumer part is printed.
    EXPECT_FALSE(AufzeichnungsZiel::finde(s, QStringLiteral("Verbraucher")));
}

// On paper the rows run down to the caption's line (153.33 - 12 = 141.33 mm): below the heading box
// (30 to 44) one-line rows of 7 mm start at 44, 51, ... 128 and end at 135, thirteen rows on one page; a
// fourteenth (start 135, end 142) goes to the next.
TEST_F(TabellenSeite, PrintedRowsFillThePageDownToTheCaption)
{
    kopf();
    for (int i = 0; i < 13; ++i)
        ltgZeile(QStringLiteral("K%1").arg(i), QStringLiteral("1"));
    DruckeTabellen(ltg, verbr, QStringLiteral("HV"), 1);
    auto seiten = ziel->fertig();
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_DOUBLE_EQ(waagrecht(seiten[0]).back().y1, 135);
    EXPECT_TRUE(AufzeichnungsZiel::finde(seiten[0], QStringLiteral("Tabelle  1.1 HV")));

    ziel = std::make_shared<AufzeichnungsZiel>();
    SetzeDruckziel(ziel, 1);
    ltgZeile(QStringLiteral("K13"), QStringLiteral("1"));
    DruckeTabellen(ltg, verbr, QStringLiteral("HV"), 1);
    seiten = ziel->fertig();
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_EQ(seiten[0].ende, QStringLiteral("NeueSeite"));
    EXPECT_TRUE(AufzeichnungsZiel::finde(seiten[1], QStringLiteral("K13")));
}

// The first row of a continuation page gets its upper line and its own height, not a 7 mm box whose lower
// line would cross a row of two lines.
TEST_F(TabellenSeite, ContinuationPageRulesItsFirstRowAtItsOwnHeight)
{
    kopf();
    for (int i = 0; i < 13; ++i)
        ltgZeile(QStringLiteral("K%1").arg(i), QStringLiteral("1"));
    ltgZeile(QStringLiteral("K13"), QStringLiteral("1"), QStringLiteral("gG 35 A\r\nA 30 mA"));
    DruckeTabellen(ltg, verbr, QStringLiteral("HV"), 1);
    const auto seiten = ziel->fertig();
    ASSERT_EQ(seiten.size(), 2u);
    for (const auto& l : seiten[1].linien)
        EXPECT_FALSE(l.box) << l.y1 << " " << l.y2;
    const auto w = waagrecht(seiten[1]);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_DOUBLE_EQ(w[0].y1, 20);
    EXPECT_DOUBLE_EQ(w[1].y1, 32);
}

TEST_F(TabellenSeite, ConsumerTableMovesToANewPageAndRepeatsItsTitle)
{
    kopf();
    for (int i = 0; i < 8; ++i)
        ltgZeile(QStringLiteral("K%1").arg(i), QStringLiteral("0"));
    for (int i = 0; i < 30; ++i)
        verbrZeile(i == 0 ? QStringLiteral("K0") : QString(), QStringLiteral("0"));
    SetzeDruckziel(ziel, 2);
    DruckeTabellen(ltg, verbr, QStringLiteral("HV"), 2);
    const auto seiten = ziel->fertig();
    ASSERT_EQ(seiten.size(), 3u);
    // Page 1: cable table only, "Leitung" once.
    EXPECT_TRUE(AufzeichnungsZiel::finde(seiten[0], QStringLiteral("Leitung")));
    EXPECT_FALSE(AufzeichnungsZiel::finde(seiten[0], QStringLiteral("Verbraucher")));
    // Page 2: the consumer table from y 30 with its title at y 20; page 3 repeats the title, not "Leitung".
    for (size_t p : {size_t(1), size_t(2)}) {
        const auto* v = AufzeichnungsZiel::finde(seiten[p], QStringLiteral("Verbraucher"));
        ASSERT_TRUE(v) << p;
        EXPECT_DOUBLE_EQ(v->y, 20);
        EXPECT_FALSE(AufzeichnungsZiel::finde(seiten[p], QStringLiteral("Leitung")));
    }
    // The heading row once.
    EXPECT_TRUE(AufzeichnungsZiel::finde(seiten[1], QStringLiteral("Fehlerstatus")));
    EXPECT_FALSE(AufzeichnungsZiel::finde(seiten[2], QStringLiteral("Fehlerstatus")));
    ASSERT_EQ(ExportBilder.Anzahl, 3);
    EXPECT_TRUE(ExportBilder.Datei[0].endsWith(QStringLiteral("/NetzTabelle_2_1.BMP")));
    EXPECT_TRUE(ExportBilder.Datei[2].endsWith(QStringLiteral("/NetzTabelle_2_3.BMP")));
    EXPECT_EQ(ExportBilder.Beschriftung[0], QStringLiteral("Tabelle  2.1 HV"));
    EXPECT_EQ(ExportBilder.Beschriftung[2], QStringLiteral("Tabelle  2.3 HV"));
}

TEST_F(TabellenSeite, OnePageBitmapCaptionAndSeparatedFileNumbers)
{
    kopf();
    ltgZeile(QStringLiteral("UV"), QStringLiteral("0"));
    SetzeDruckziel(ziel, 2);
    DruckeTabellen(ltg, verbr, QStringLiteral("UV"), 1);
    ASSERT_EQ(ExportBilder.Anzahl, 1);
    EXPECT_EQ(ExportBilder.Beschriftung[0], QStringLiteral("Tabelle  1 UV"));
    EXPECT_TRUE(ExportBilder.Datei[0].endsWith(QStringLiteral("/NetzTabelle_1_1.BMP")));
}

// Every status text of the plan (and that of a plan not checked) stays inside the table's right border at
// 245 mm, in both tables, on the real page: the last column reaches to 255 mm, its ruled border does not.
TEST_F(TabellenSeite, StatusTextsStayInsideTheRightBorder)
{
    kopf();
    QStringList texte{QStringLiteral("nicht geprüft")};
    for (int16_t s = fehlerstatus::Keiner; s <= fehlerstatus::HAKOhneNennstrom; ++s)
        if (const QString t = FehlerstatusTextZweizeilig(s); !t.isEmpty() && t != QLatin1String("unbekannt"))
            texte << t;
    for (const QString& t : texte) {
        ltgZeile(QStringLiteral("UV"), QStringLiteral("1"));
        ltg.Text(ltg.Rows() - 1, 10) = t;
        verbrZeile(QStringLiteral("UV"), QStringLiteral("1"));
        verbr.Text(verbr.Rows() - 1, 6) = t;
    }
    kp::gdi::PictureBox puffer, seite;
    ASSERT_FALSE(InitDruckziel(&puffer, &seite, 2));
    DruckeTabellen(ltg, verbr, QStringLiteral("HV"), 5);
    ASSERT_GE(ExportBilder.Anzahl, 2);
    // 96 dpi pages: from just right of the border line to the page's edge, between header and caption.
    const double proMm = 96.0 / 25.4;
    const QRect rechts(int(std::ceil(246.5 * proMm)), int(12 * proMm), 100, int((kSeitenTiefe - 24) * proMm));
    for (int i = 0; i < ExportBilder.Anzahl; ++i) {
        const QImage bild(ExportBilder.Datei[size_t(i)], "BMP");
        ASSERT_TRUE(kptest::ZeigtEtwas(bild)) << i;
        EXPECT_EQ(kptest::Tinte(bild, rechts), 0) << ExportBilder.Datei[size_t(i)].toStdString();
        if (!bildOrdner().isEmpty())
            bild.save(bildOrdner() + QStringLiteral("/tabelle_status_%1.png").arg(i + 1));
    }
}
