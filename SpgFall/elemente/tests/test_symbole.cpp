// Element symbols: what each symbol records (colours, lines, texts), where DrawMetafile places it, and a
// PNG of every symbol for looking at (written to $KP_SYMBOL_PNG_DIR when set).
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsNetzeinspeisung.h"
#include "SpgFall/elemente/clsSchalter.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/Flaeche.h"
#include "shared/clsMFPic.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QStringList aufzeichnung(INetzObjekt& o, int32_t intTyp = 0)
{
    o.Pic(static_cast<int16_t>(intTyp));
    return o.Metafile() ? kp::gdi::describeMetafile(o.Metafile()->mfHandle()) : QStringList();
}

bool enthaelt(const QStringList& rec, const QString& teil)
{
    for (const QString& z : rec)
        if (z.contains(teil, Qt::CaseInsensitive))
            return true;
    return false;
}

QString texte(const QStringList& rec)
{
    return rec.join(QStringLiteral("\n"));
}

int dunklePixel(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace

TEST(Symbole, SelectedMeterDrawsLinesInSelectionColourButKeepsTextColour)
{
    clsZaehler z;
    const QStringList normal = aufzeichnung(z);
    EXPECT_TRUE(enthaelt(normal, QStringLiteral("kWh"))) << texte(normal).toStdString();
    z.blnSelected = true;
    const QStringList markiert = aufzeichnung(z);
    // Colours are recorded as 0x00BBGGRR: the selection blue is #ff0000.
    EXPECT_TRUE(enthaelt(markiert, QStringLiteral("Pen solid 200 #ff0000"))) << texte(markiert).toStdString();
    // The text colour is not set by the meter: no record sets it to the selection colour.
    for (const QString& r : markiert) {
        if (r.startsWith(QStringLiteral("TextColor"), Qt::CaseInsensitive)) {
            EXPECT_FALSE(r.contains(QStringLiteral("#ff0000"), Qt::CaseInsensitive)) << r.toStdString();
        }
    }
}

TEST(Symbole, StatusColours)
{
    struct Fall {
        bool selected;
        int16_t status;
        const char* farbe;
    };
    // Colours are recorded as 0x00BBGGRR.
    for (const Fall& f : {Fall{false, 3, "Pen solid 200 #0000ff"}, Fall{false, -1, "Pen solid 200 #ababab"},
                          Fall{true, 5, "Pen solid 200 #ff0000"}, Fall{false, -2, "Pen solid 200 #000000"}}) {
        clsKlemme k;
        clsSchalter s;
        k.blnSelected = s.blnSelected = f.selected;
        k.intStatus = s.intStatus = f.status;
        EXPECT_TRUE(enthaelt(aufzeichnung(k), QString::fromLatin1(f.farbe))) << f.status;
        EXPECT_TRUE(enthaelt(aufzeichnung(s), QString::fromLatin1(f.farbe))) << f.status;
    }
}

TEST(Symbole, CableShowsLengthAndCountButNotAZeroLengthWhenPrinting)
{
    clsLeitung l;
    l.Set_Leitungtyp(QStringLiteral("NYY-J"), 16, 12.5, 3);
    const QStringList rec = aufzeichnung(l);
    EXPECT_TRUE(enthaelt(rec, QStringLiteral("12,5 m"))) << texte(rec).toStdString();
    EXPECT_TRUE(enthaelt(rec, QStringLiteral("3 x")));

    clsLeitung null;
    EXPECT_TRUE(enthaelt(aufzeichnung(null), QStringLiteral("0 m")));
    null.setPrintMode(true);
    EXPECT_FALSE(enthaelt(aufzeichnung(null), QStringLiteral("0 m")));
}

TEST(Symbole, NodeTicksFollowTheOutletsAssignment)
{
    clsVerteilung k;
    k.AddAbgang();
    k.Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, false, true}, 1);
    const QStringList rec = aufzeichnung(k); // Pic does not build the node's symbol
    EXPECT_TRUE(rec.isEmpty());
    Flaeche f(100, 100);
    k.DrawMetafile(1, f.dc, 0, 0, 100, 100);
    const QStringList mit = kp::gdi::describeMetafile(k.Metafile()->mfHandle());
    EXPECT_TRUE(enthaelt(mit, QStringLiteral("#b4b4b4"))) << texte(mit).toStdString(); // L2 missing: grey tick
    // The connector piece has neither dot nor ticks.
    k.DrawMetafile(-1, f.dc, 0, 0, 100, 100);
    const QStringList verbinder = kp::gdi::describeMetafile(k.Metafile()->mfHandle());
    EXPECT_FALSE(enthaelt(verbinder, QStringLiteral("Ellipse")));
    EXPECT_FALSE(enthaelt(verbinder, QStringLiteral("#b4b4b4")));
}

TEST(Symbole, DrawMetafilePlacement)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    NetzObjekt s = netz.GetObjectByID(netz.AddObject(klasse::Schalter));

    // With sizes given the symbol goes where it is told, also for an element of a plan.
    {
        Flaeche f(200, 200);
        s->DrawMetafile(0, f.dc, 100, 100, 40, 40);
        const QImage img = f.bild();
        EXPECT_LT(qGray(img.pixel(105, 120)), 128); // the line on y = 50 %
        EXPECT_EQ(dunklePixel(img.copy(0, 0, 100, 100)), 0);
    }
    // Plan drawing: into the cell (60 x 60 at factor 1), nothing when the cell lies outside 1600 x 1200.
    {
        Flaeche f(200, 200);
        s->DrawMetafile(0, f.dc, 60, 60);
        EXPECT_LT(qGray(f.bild().pixel(65, 90)), 128);
        Flaeche leer(200, 200);
        s->DrawMetafile(0, leer.dc, 1700, 60);
        EXPECT_EQ(dunklePixel(leer.bild()), 0);
    }
}

TEST(Symbole, RenderEverySymbolToPng)
{
    ErrPtnrScope err;
    clsNetz netz;
    ASSERT_TRUE(netz.Create());
    auto node = netz.GetObjectByID(2);
    node->AddAbgang();
    node->AddAbgang();
    netz.GetObjectByID(1)->Set_Verschaltung(pen::PEN, LeiterFlags{false, true, false, true}, 1);
    auto kabel = objektAls<clsLeitung>(netz.GetObjectByID(netz.AddObject(klasse::Leitung)));
    kabel->Set_Leitungtyp(QStringLiteral("NYY-J"), 16, 42.5, 2);
    auto zaehler = objektAls<clsZaehler>(netz.GetObjectByID(netz.AddObject(klasse::Zaehler)));
    auto zaehlerGrau = objektAls<clsZaehler>(netz.GetObjectByID(netz.AddObject(klasse::Zaehler)));
    zaehlerGrau->setFillColor(0xC0C0C0);
    zaehlerGrau->blnSelected = true;
    auto schalter = netz.GetObjectByID(netz.AddObject(klasse::Schalter));
    auto klemme = netz.GetObjectByID(netz.AddObject(klasse::Klemme));
    auto klemmeFehler = netz.GetObjectByID(netz.AddObject(klasse::Klemme));
    klemmeFehler->intStatus = 3;

    kptest::TempDir tmp;
    const QString ziel = kptest::AusgabeOrdner("KP_SYMBOL_PNG_DIR", tmp.path());

    // One sheet: each symbol at 60 x 60 (the plan's cell) and at 200 x 200.
    struct Eintrag {
        NetzObjekt o;
        int32_t typ;
        QString name;
    };
    const std::vector<Eintrag> eintraege = {
        {netz.GetObjectByID(1), 0, "Netzeinspeisung"},
        {node, 1, "Verteilung Abgang 1 von 3"},
        {node, -1, "Verteilung Verbinder"},
        {node, 2, "Verteilung Abgang 2"},
        {node, 3, "Verteilung Abgang 3"},
        {kabel, 0, "Leitung"},
        {zaehler, 0, "Zaehler"},
        {zaehlerGrau, 0, "Zaehler markiert"},
        {schalter, 0, "Schalter"},
        {klemme, 0, "Klemme"},
        {klemmeFehler, 0, "Klemme Status 3"},
    };
    const int zeilenHoehe = 220;
    Flaeche f(560, zeilenHoehe * static_cast<int>(eintraege.size()));
    int y = 0;
    for (const auto& e : eintraege) {
        e.o->DrawMetafile(e.typ, f.dc, 10, y + 10, 60, 60);
        e.o->DrawMetafile(e.typ, f.dc, 100, y + 10, 200, 200);
        kp::gdi::textOut(f.dc, 320, y + 100, e.name);
        y += zeilenHoehe;
    }
    QImage bild = f.bild();
    ASSERT_FALSE(bild.isNull());
    EXPECT_GT(dunklePixel(bild), 1000);
    EXPECT_TRUE(bild.save(ziel + QStringLiteral("/symbole.png")));

    // A plan branch row as it joins: cable, meter, switch, terminal side by side at 60 pixels.
    Flaeche reihe(300, 80);
    int x = 10;
    for (const NetzObjekt& o : {NetzObjekt(kabel), NetzObjekt(zaehler), schalter, klemme}) {
        o->DrawMetafile(0, reihe.dc, x, 10, 60, 60);
        x += 60;
    }
    const QImage r = reihe.bild();
    EXPECT_TRUE(r.save(ziel + QStringLiteral("/zweigreihe.png")));
    // The connection line on y = 50 % runs through from the first to the last cell.
    for (int px : {12, 68, 72, 128, 132, 188, 192, 248})
        EXPECT_LT(qGray(r.pixel(px, 40)), 160) << px;
}
