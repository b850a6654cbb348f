// The branch row engine without widgets: drops, moves, count changes and the palette rules, as one table.
// A row is written one letter per position: Z meter, F residual-current device, S switch, K terminal,
// M motor protection, H house connection box, G fuse, T fuse switch-disconnector, B circuit breaker,
// A selective main breaker, L cable, - empty.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/dialoge/ZweigZeile.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"
#include "tests/FakeErrPtnr.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

// Letters of the row notation mapped to class IDs. The '-' for an empty position has no entry, so
// kKlasse.at would throw on it; Lauf skips it instead.
const std::map<char, int16_t> kKlasse = {{'Z', klasse::Zaehler},
                                         {'F', klasse::Fehlerstromschutzschalter},
                                         {'S', klasse::Schalter},
                                         {'K', klasse::Klemme},
                                         {'M', klasse::Motorschutzschalter},
                                         {'H', klasse::Hausanschlusskasten},
                                         {'G', klasse::Sicherung},
                                         {'T', klasse::Sicherungslasttrenner},
                                         {'B', klasse::Leitungsschutzschalter},
                                         {'A', klasse::SelektiverHauptschalter},
                                         {'L', klasse::Leitung}};

char buchstabe(int16_t intKlasse)
{
    // Reverse lookup by linear search. A negative class, which empty positions and positions past
    // the end report, becomes '-'; any other class without a letter becomes '?'.
    for (const auto& [c, k] : kKlasse)
        if (k == intKlasse)
            return c;
    return intKlasse < 0 ? '-' : '?';
}

// A row engine on a plan, with its callbacks recorded.
struct Lauf {
    std::shared_ptr<clsNetz> netz = std::make_shared<clsNetz>();
    std::unique_ptr<ZweigZeile> z;
    std::vector<std::string> meldungen;
    std::vector<std::string> fragen;
    std::vector<int> geschrieben;
    int okGesperrt = 0;
    bool antwortJa = true;

    // gewerbe selects the commercial plan; with false, the motor protection cell is never offered.
    Lauf(const std::string& zeile, bool gewerbe = true)
    {
        netz->Create();
        z = std::make_unique<ZweigZeile>(netz, gewerbe);
        // The engine reports through these callbacks only. Each is recorded so the cases can
        // compare messages, questions, written counts and OK locks.
        auto& r = z->rueckruf;
        // Messages are stored as "title: text", the form Fall::meldung is written in.
        r.meldung = [this](const QString& t, const QString& titel, bool) {
            meldungen.push_back((titel + QStringLiteral(": ") + t).toStdString());
        };
        r.frage = [this](const QString& t, const QString& titel) {
            fragen.push_back((titel + QStringLiteral(": ") + t).toStdString());
            return antwortJa;
        };
        // Counts the engine writes back into the count field; a refused lowering is checked here.
        r.anzahlSchreiben = [this](int n) { geschrieben.push_back(n); };
        r.okSperren = [this] { ++okGesperrt; };
        const int n = static_cast<int>(zeile.size());
        // The count is set first so the positions exist before Setzen fills them by 1-based
        // position.
        z->AnzahlAendern(n);
        for (int k = 1; k <= n; ++k)
            if (zeile[static_cast<size_t>(k - 1)] != '-')
                z->Setzen(k, netz->CreateObject(kKlasse.at(zeile[static_cast<size_t>(k - 1)])));
        // The palette refresh runs the row checks once for the start row. Its messages and any
        // counts written so far are then cleared, so each case sees only its own operation;
        // questions are not cleared.
        z->PaletteAktualisieren();
        meldungen.clear();
        geschrieben.clear();
    }

    // Renders the row in the letter notation and, along the way, checks that ID and object agree
    // with IstLeer at each position.
    std::string zeile() const
    {
        std::string s;
        for (int k = 1; k <= z->Anzahl(); ++k) {
            s += buchstabe(z->Klasse(k));
            // An empty position is ID -1 and no object; an occupied one carries its object's ID.
            EXPECT_EQ(z->ElementID(k), z->IstLeer(k) ? -1 : z->Element(k)->ID()) << k;
            EXPECT_EQ(z->IstLeer(k), !z->Element(k)) << k;
        }
        return s;
    }

    // One digit per palette cell, '1' where the cell is offered. Cell order in the table: 0 meter,
    // 1 RCD, 2 switch, 3 terminal, 4 motor protection, 5 placeholder, 6 to 10 the cells a fuse
    // hides.
    std::string palette() const
    {
        std::string s;
        for (int i = 0; i < ZweigZeile::AnzahlZellen; ++i)
            s += z->ZelleAngeboten(i) ? '1' : '0';
        return s;
    }

    // Devices by pointer identity, used to count which of the start row's objects are gone after
    // the case.
    std::set<INetzObjekt*> objekte() const
    {
        std::set<INetzObjekt*> o;
        for (int k = 1; k <= z->Anzahl(); ++k)
            if (z->Element(k))
                o.insert(z->Element(k).get());
        return o;
    }
};

const std::string kVoll = "Einfügen nicht möglich! Maximale Anzahl erreicht.";
const std::string kEntfernen = "Entfernen Sie bitte zuerst ein Element.";

class ZweigZeileTest : public ::testing::Test {
protected:
    void SetUp() override { oErrPtnr = err; }
    void TearDown() override { oErrPtnr.reset(); }
    std::shared_ptr<kptest::FakeErrPtnr> err = std::make_shared<kptest::FakeErrPtnr>();
    kp::MsgBoxRecorder box;
};

// Palette drops a palette cell on a picture, Ziehen moves a picture within the row, AufPalette
// drags a picture out to the palette, Anzahl sets a new count, and Nichts only checks the start
// row.
enum class Op { Palette, Ziehen, AufPalette, Anzahl, Nichts };

struct Fall {
    const char* name;
    bool gewerbe;
    std::string start;
    Op op;
    int a; // palette cell, dragged picture or new count
    int b; // target picture
    std::string ergebnis;
    // The expected return of Ablegen; it is not checked for count changes.
    bool geaendert;
    std::string meldung; // "Titel: Text" or empty
    int verloren;        // devices of the start row that are gone afterwards
    const char* palette; // offered cells afterwards, or nullptr
};

TEST_F(ZweigZeileTest, TheRowRules)
{
    const std::string zweigAnzahl = "Zweig [Anzahl]: " + kEntfernen;
    const std::string zweigVoll = "Zweig [Element einfügen]: " + kVoll;
    // Pictures and cells are 0-based, positions 1-based. For example, ZFS- with cell 3 (terminal)
    // dropped on picture 1 (F) inserts K in front of F and uses up the trailing empty position,
    // giving ZKFS. Without an empty position, as in ZFL, the row grows instead, so cell 2 on
    // picture 0 gives SZFL.
    const Fall faelle[] = {
        {"meter dropped on the cable of a new branch", true, "L", Op::Palette, 0, 0, "ZL", true, "", 0, nullptr},
        {"kind dropped on an empty position fills it", true, "Z-L", Op::Palette, 2, 1, "ZSL", true, "", 0, nullptr},
        {"A, empty, B, cable: X on B", true, "Z-FL", Op::Palette, 2, 2, "ZFSL", true, "", 0, nullptr},
        {"A, B, C, empty: X on B", true, "ZFS-", Op::Palette, 3, 1, "ZKFS", true, "", 0, nullptr},
        {"kind dropped on the cable goes in front of it", true, "Z-L", Op::Palette, 2, 2, "ZSL", true, "", 0, nullptr},
        {"full row grows by one", true, "ZFL", Op::Palette, 2, 0, "SZFL", true, "", 0, nullptr},
        {"move 1 to 3", true, "ZFSL", Op::Ziehen, 0, 2, "FSZL", true, "", 0, nullptr},
        {"move 3 to 1", true, "ZFSL", Op::Ziehen, 2, 0, "SZFL", true, "", 0, nullptr},
        {"move onto an empty position", true, "Z-FL", Op::Ziehen, 0, 1, "-ZFL", true, "", 0, nullptr},
        {"an empty position moved to the front", true, "Z-FL", Op::Ziehen, 1, 0, "-ZFL", true, "", 0, nullptr},
        {"the cable is not dragged", true, "ZL", Op::Ziehen, 1, 0, "ZL", false, "", 0, nullptr},
        {"nothing from the row onto the cable", true, "ZSL", Op::Ziehen, 0, 2, "ZSL", false, "", 0, nullptr},
        {"a position onto itself", true, "ZSL", Op::Ziehen, 1, 1, "ZSL", false, "", 0, nullptr},
        {"B dragged to the palette goes without a question", true, "ZFL", Op::AufPalette, 1, 0, "ZL", true, "", 1,
         nullptr},
        {"placeholder on 1", true, "ZL", Op::Palette, 5, 0, "-ZL", true, "", 0, nullptr},
        {"full row of six", true, "ZFSKML", Op::Palette, 6, 0, "ZFSKML", false, zweigVoll, 0, "00000011111"},
        {"count 2 to 3 moves the cable last", true, "ZL", Op::Anzahl, 3, 0, "Z-L", true, "", 0, nullptr},
        {"count 2 to 5 leaves 3 to 5 empty", true, "ZL", Op::Anzahl, 5, 0, "ZL---", true, "", 0, nullptr},
        {"lowering with every position occupied is refused", true, "ZFL", Op::Anzahl, 2, 0, "ZFL", false, zweigAnzahl,
         0, nullptr},
        {"lowering by three with three empty keeps every device", true, "Z-F--L", Op::Anzahl, 3, 0, "ZFL", true, "",
         0, nullptr},
        {"lowering by two with one empty is refused", true, "Z-FSL", Op::Anzahl, 3, 0, "Z-FSL", false, zweigAnzahl, 0,
         nullptr},
        {"the only position onto the palette does nothing", true, "Z", Op::AufPalette, 0, 0, "Z", false, "", 0,
         nullptr},
        {"palette drop onto a cable in position 1 does nothing", true, "L-", Op::Palette, 0, 0, "L-", false, "", 0,
         nullptr},
        {"placeholder onto a cable in position 1 does nothing", true, "LZ", Op::Palette, 5, 0, "LZ", false, "", 0,
         nullptr},
        {"fuse hides the whole fuse group, not the RCD", true, "GL", Op::Nichts, 0, 0, "GL", false, "", 0,
         "11111100000"},
        {"removing the fuse offers the group again", true, "GL", Op::AufPalette, 0, 0, "L", true, "", 1,
         "11111111111"},
        {"RCD leaves the fuse group offered", true, "FL", Op::Nichts, 0, 0, "FL", false, "", 0, "10111111111"},
        {"meter hides the meter cell", true, "ZL", Op::Nichts, 0, 0, "ZL", false, "", 0, "01111111111"},
        {"residential plan never offers motor protection", false, "L", Op::Nichts, 0, 0, "L", false, "", 0,
         "11110111111"},
        {"placeholder hidden at six", true, "-----L", Op::Nichts, 0, 0, "-----L", false, "", 0, "11111011111"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l(f.start, f.gewerbe);
        const auto vorher = l.objekte();
        bool r = false;
        switch (f.op) {
        case Op::Palette: r = l.z->Ablegen(QStringLiteral("pbE"), f.a, f.b); break;
        case Op::Ziehen: r = l.z->Ablegen(QStringLiteral("pb"), f.a, f.b); break;
        // nullopt as target stands for the palette; a row of a single position is left as it is.
        case Op::AufPalette: r = l.z->Ablegen(QStringLiteral("pb"), f.a, std::nullopt); break;
        // Lowering works only when enough positions are empty. Z-F--L lowered to 3 drops its three
        // empty positions to give ZFL, while Z-FSL lowered to 3 needs two empty positions, has
        // one, and is refused.
        case Op::Anzahl: l.z->AnzahlAendern(f.a); break;
        case Op::Nichts: break;
        }
        EXPECT_EQ(l.zeile(), f.ergebnis);
        // The count field mirrors the row length after each case, refused ones included.
        EXPECT_EQ(l.z->AnzahlFeld(), static_cast<int>(f.ergebnis.size()));
        if (f.op != Op::Anzahl && f.op != Op::Nichts) {
            EXPECT_EQ(r, f.geaendert);
        }
        if (f.meldung.empty()) {
            // front() is streamed only when the check fails, which is when the list is not empty.
            EXPECT_TRUE(l.meldungen.empty()) << l.meldungen.front();
        } else {
            EXPECT_EQ(l.meldungen, std::vector<std::string>{f.meldung});
        }
        // No case here replaces an occupied position, so no question is expected.
        EXPECT_TRUE(l.fragen.empty());
        std::set<INetzObjekt*> nachher = l.objekte();
        // Counts start-row devices missing afterwards; a device that only moved still counts as
        // kept.
        int verloren = 0;
        for (INetzObjekt* o : vorher)
            verloren += nachher.count(o) ? 0 : 1;
        EXPECT_EQ(verloren, f.verloren);
        if (f.palette) {
            EXPECT_EQ(l.palette(), f.palette);
        }
        // A refused lowering writes the old count back into the field.
        if (f.op == Op::Anzahl && !f.meldung.empty()) {
            EXPECT_EQ(l.geschrieben, std::vector<int>{static_cast<int>(f.start.size())});
        }
    }
}

TEST_F(ZweigZeileTest, FillingAnOccupiedPositionAsksFirst)
{
    for (bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        Lauf l("ZL");
        l.antwortJa = ja;
        // With no, the meter stays and false is returned; with yes, it is replaced. Either way,
        // the question names the device that would be deleted.
        const bool r = l.z->PositionBelegen(7, 1);
        EXPECT_EQ(r, ja);
        EXPECT_EQ(l.zeile(), ja ? "GL" : "ZL");
        EXPECT_EQ(l.fragen, std::vector<std::string>{"Netzzweig bearbeiten: Zähler löschen?"});
    }
}

TEST_F(ZweigZeileTest, AnUnknownClassLeavesThePositionEmpty)
{
    Lauf l("-L");
    // A class the engine cannot create leaves the empty position as it was and returns false.
    EXPECT_FALSE(l.z->PositionBelegen(99, 1));
    EXPECT_EQ(l.zeile(), "-L");
}

TEST_F(ZweigZeileTest, TwoCablesWarnAtEveryPaletteRefresh)
{
    // The constructor's own refresh warned as well, but its messages were cleared, so exactly the
    // two refreshes here are counted.
    Lauf l("L-L");
    l.z->PaletteAktualisieren();
    l.z->PaletteAktualisieren();
    EXPECT_EQ(l.meldungen.size(), 2u);
    EXPECT_EQ(l.meldungen.front(), "Fehler: Es darf nur eine Leitung je Netzzweig angeschlossen werden!");
    // At least two locks are expected, since the constructor's refresh may also lock OK and
    // okGesperrt is not reset.
    EXPECT_GE(l.okGesperrt, 2);
    // LeitungAnzeigen returns the number of cables in the row.
    EXPECT_EQ(l.z->LeitungAnzeigen(), 2);
}

TEST_F(ZweigZeileTest, DoubleClickTargets)
{
    struct Fall {
        const char* name;
        std::string zeile;
        int p;
        int16_t klasse;
        int objektAn; // position whose object is edited, 0 none
    };
    const Fall faelle[] = {
        {"an empty position edits the cable at the end", "Z-L", 2, klasse::Zweig, 3},
        {"an empty position without a cable at the end does nothing", "Z-", 2, klasse::Zweig, 0},
        {"a device edits itself", "Z-L", 1, klasse::Zaehler, 1},
        {"the cable edits itself", "Z-L", 3, klasse::Leitung, 3},
        {"outside the row", "ZL", 3, -1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l(f.zeile);
        int16_t intKlasse = 0;
        // Positions are 1-based here. An empty position reports the branch class and hands out the
        // cable at the row's end if there is one; a position past the end gives class -1 and no
        // object.
        const NetzObjekt o = l.z->DialogObjekt(f.p, intKlasse);
        EXPECT_EQ(intKlasse, f.klasse);
        if (f.objektAn == 0) {
            EXPECT_FALSE(o);
        } else {
            EXPECT_EQ(o, l.z->Element(f.objektAn));
        }
    }
}

TEST_F(ZweigZeileTest, CableValuesForTheDialog)
{
    Lauf l("ZL");
    auto k = objektAls<clsLeitung>(l.z->Element(2));
    k->Set_Leitungtyp(QStringLiteral("NYY-J"), 16.0, 42.0, 2);
    k->Set_Parameter(0.1, 0.02, 0.4, 0.08);
    // Returns the cable count, 1, after copying the cable's values into udtKabel; loaded cores
    // stay 0.
    EXPECT_EQ(l.z->LeitungAnzeigen(), 1);
    const udtKabelWerte& w = l.z->udtKabel;
    EXPECT_EQ(w.strBauartID, "NYY-J");
    EXPECT_DOUBLE_EQ(w.dblQuerschnitt, 16.0);
    EXPECT_DOUBLE_EQ(w.dblLaenge, 42.0);
    EXPECT_EQ(w.lngAnzahl, 2);
    EXPECT_DOUBLE_EQ(w.dblR, 0.1);
    EXPECT_DOUBLE_EQ(w.dblX0, 0.08);
    EXPECT_EQ(w.intAdernBelastet, 0);
    EXPECT_TRUE(l.meldungen.empty());
}

} // namespace
