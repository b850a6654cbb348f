// Symbols of the protective devices, the motor protection switch and the branch: what each records, its
// colour by definedness and status, and a PNG sheet of every symbol for looking at (written to
// $KP_SYMBOL_PNG_DIR when set).
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/Flaeche.h"
#include "shared/clsMFPic.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Builds the symbol with Pic(0) and returns its metafile records as one text, one record per line;
// without a metafile the text is empty.
QString aufzeichnung(INetzObjekt& o)
{
    o.Pic(0);
    return o.Metafile() ? kp::gdi::describeMetafile(o.Metafile()->mfHandle()).join(QStringLiteral("\n")) : QString();
}

// Counts occurrences of a word in the whole recording, ignoring case, so a word that appears twice
// in one record counts twice.
int anzahl(const QString& rec, const QString& wort)
{
    return static_cast<int>(rec.count(wort, Qt::CaseInsensitive));
}

// Makes a device outside any plan; its characteristic decides whether it counts as defined, which
// sets the symbol's colour.
std::shared_ptr<clsSicherung> geraet(int16_t classId, const char* charakteristik)
{
    auto s = std::make_shared<clsSicherung>();
    s->setClassID(classId);
    s->setCharakteristik(QString::fromUtf8(charakteristik));
    return s;
}

} // namespace

// Each case gives the number of rectangles in the kind's symbol and whether the symbol contains
// the quoted text "S".
TEST(GeraeteSymbole, EachKindRecordsItsOwnDrawing)
{
    struct Fall {
        int16_t classId;
        int rechtecke;
        bool text;
    };
    // HAK and fuse are boxes; breaker, RCD and selective breaker blades; only the selective one has its "S".
    for (const Fall& f : {Fall{6, 1, false}, Fall{7, 1, false}, Fall{8, 0, false}, Fall{10, 0, false},
                          Fall{12, 0, false}, Fall{13, 1, true}}) {
        auto s = geraet(f.classId, "gL");
        const QString rec = aufzeichnung(*s);
        ASSERT_FALSE(rec.isEmpty()) << f.classId;
        EXPECT_EQ(anzahl(rec, QStringLiteral("Rectangle")), f.rechtecke) << f.classId << "\n" << rec.toStdString();
        EXPECT_EQ(rec.contains(QStringLiteral("\"S\"")), f.text) << f.classId << "\n" << rec.toStdString();
    }
    // The fuse switch-disconnector has its contact circle; the RCD two more strokes than the breaker.
    EXPECT_EQ(anzahl(aufzeichnung(*geraet(klasse::Sicherungslasttrenner, "gG")), QStringLiteral("Ellipse")), 1);
    // The RCD's symbol and the breaker's symbol are compared by their LineTo records; the RCD must
    // have exactly two more.
    EXPECT_EQ(anzahl(aufzeichnung(*geraet(klasse::Fehlerstromschutzschalter, "A")), QStringLiteral("LineTo")) -
                  anzahl(aufzeichnung(*geraet(klasse::Leitungsschutzschalter, "B")), QStringLiteral("LineTo")),
              2);
}

// An empty or blank characteristic draws grey whatever the status; a defined device draws black at
// -1 and red (#0000ff in BGR) at status 5; selection draws blue even when the device is undefined.
TEST(GeraeteSymbole, ColourFollowsDefinednessStatusAndSelection)
{
    struct Fall {
        const char* charakteristik;
        int16_t status;
        bool selected;
        const char* farbe; // recorded as 0x00BBGGRR
    };
    for (const Fall& f : {Fall{"", 0, false, "#ababab"}, Fall{"  ", -2, false, "#ababab"},
                          Fall{"gL", -1, false, "#000000"}, Fall{"gL", 5, false, "#0000ff"},
                          Fall{"", 5, true, "#ff0000"}}) {
        auto s = geraet(klasse::Sicherung, f.charakteristik);
        s->intStatus = f.status;
        s->blnSelected = f.selected;
        EXPECT_TRUE(aufzeichnung(*s).contains(QStringLiteral("Pen solid 200 %1").arg(QString::fromUtf8(f.farbe))))
            << f.charakteristik << " " << f.status;
        clsMotorschutz m;
        // The switch gets its class from the same text, trimmed, so a blank characteristic becomes
        // an empty class and the same colour is expected.
        m.strKlasse = QString::fromUtf8(f.charakteristik).trimmed();
        m.intStatus = f.status;
        m.blnSelected = f.selected;
        EXPECT_TRUE(aufzeichnung(m).contains(QStringLiteral("Pen solid 200 %1").arg(QString::fromUtf8(f.farbe))))
            << f.charakteristik << " " << f.status;
    }
}

TEST(GeraeteSymbole, RenderEverySymbolToPng)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    auto hak = geraet(klasse::Hausanschlusskasten, "gG");
    hak->setFillColor(0xC0C0C0);
    auto f = geraet(klasse::Sicherung, "gL");
    auto fi = geraet(klasse::Fehlerstromschutzschalter, "A");
    auto ls = geraet(klasse::Leitungsschutzschalter, "B");
    auto flt = geraet(klasse::Sicherungslasttrenner, "gG");
    auto shls = geraet(klasse::SelektiverHauptschalter, "E");
    auto mss = std::make_shared<clsMotorschutz>();
    mss->Set_Parameter(QStringLiteral("10A"), 0.4f, 0.63f, 0.5f);
    auto fUndef = geraet(klasse::Sicherung, "");
    auto lsFehler = geraet(klasse::Leitungsschutzschalter, "B");
    lsFehler->intStatus = 5;
    auto fiMarkiert = geraet(klasse::Fehlerstromschutzschalter, "A");
    fiMarkiert->blnSelected = true;
    NetzObjekt zweig = netz.GetObjectByID(netz.AddObject(klasse::Zweig));

    kptest::TempDir tmp;
    // The output folder is taken from KP_SYMBOL_PNG_DIR when it is set, otherwise the temporary
    // directory is used, so the test also runs without it.
    const QString ziel = kptest::AusgabeOrdner("KP_SYMBOL_PNG_DIR", tmp.path());

    struct Eintrag {
        NetzObjekt o;
        QString name;
    };
    const std::vector<Eintrag> eintraege = {
        {NetzObjekt(hak), "HAK (grau gefüllt)"}, {NetzObjekt(f), "Sicherung"},
        {NetzObjekt(fi), "FI"},                  {NetzObjekt(ls), "LS"},
        {NetzObjekt(flt), "Sicherungslasttrenner"}, {NetzObjekt(shls), "SHLS"},
        {NetzObjekt(mss), "Motorschutzschalter"}, {zweig, "Zweig (leerer Platz)"},
        {NetzObjekt(fUndef), "Sicherung undefiniert"}, {NetzObjekt(lsFehler), "LS Status 5"},
        {NetzObjekt(fiMarkiert), "FI markiert"},
    };
    // Each entry gets a 220-pixel row: the symbol at plan-cell size 60 x 60, then at 200 x 200,
    // then its name at x = 320.
    const int zeilenHoehe = 220;
    Flaeche blatt(560, zeilenHoehe * static_cast<int>(eintraege.size()));
    int y = 0;
    for (const auto& e : eintraege) {
        e.o->DrawMetafile(0, blatt.dc, 10, y + 10, 60, 60);
        e.o->DrawMetafile(0, blatt.dc, 100, y + 10, 200, 200);
        kp::gdi::textOut(blatt.dc, 320, y + 100, e.name);
        y += zeilenHoehe;
    }
    EXPECT_TRUE(blatt.bild().save(ziel + QStringLiteral("/geraete.png")));

    // A branch row as the plan joins it: HAK, fuse, empty slot (branch line), RCD, breaker, MSS, FLT, SHLS.
    Flaeche reihe(500, 80);
    int x = 10;
    // The symbols are drawn side by side at 60-pixel steps from x = 10, including the branch
    // element as an empty slot, to show how they join in a plan.
    for (const NetzObjekt& o : {NetzObjekt(hak), NetzObjekt(f), zweig, NetzObjekt(fi), NetzObjekt(ls),
                                NetzObjekt(mss), NetzObjekt(flt), NetzObjekt(shls)}) {
        o->DrawMetafile(0, reihe.dc, x, 10, 60, 60);
        x += 60;
    }
    const QImage r = reihe.bild();
    EXPECT_TRUE(r.save(ziel + QStringLiteral("/geraetereihe.png")));
    // The connection line on y = 50 % reaches both edges of every cell.
    for (int px = 10; px < 490; px += 60) {
        EXPECT_LT(qGray(r.pixel(px + 2, 40)), 160) << px;
        EXPECT_LT(qGray(r.pixel(px + 58, 40)), 160) << px;
    }
}
