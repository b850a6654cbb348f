// The consumer symbols: what a drawing records (lead-in, figures, fills, count label), the colour rule
// with the consumer dialog open, symbol numbers without a drawing, and a sheet of all symbols as PNG
// (written to $KP_SYMBOL_PNG_DIR when set).
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/Flaeche.h"
#include "shared/clsMFPic.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Draws symbol intTyp into the consumer's metafile with Pic and returns that metafile's records as
// text lines; when no metafile exists the list is empty, so finde then gives -1 and zaehle gives
// 0.
QStringList aufzeichnung(clsVerbraucher& v, int16_t intTyp)
{
    v.Pic(intTyp);
    return v.Metafile() ? kp::gdi::describeMetafile(v.Metafile()->mfHandle()) : QStringList();
}

// Returns the index of the first line at or after ab that contains teil, ignoring case, or -1;
// tests compare these indices to check the order of records, such as a fill that must come after
// the box it follows.
int finde(const QStringList& rec, const QString& teil, int ab = 0)
{
    for (int i = ab; i < rec.size(); ++i)
        if (rec[i].contains(teil, Qt::CaseInsensitive))
            return i;
    return -1;
}

// Unlike finde, this matches only at the start of a line and is case-sensitive, so "Ellipse"
// counts only records that begin with that word.
int zaehle(const QStringList& rec, const QString& anfang)
{
    int n = 0;
    for (const QString& z : rec)
        n += z.startsWith(anfang) ? 1 : 0;
    return n;
}

std::string texte(const QStringList& rec)
{
    return rec.join(QStringLiteral("\n")).toStdString();
}

// Keeps the global dialog flag from construction and writes it back on destruction, so a test that
// changes it leaves later tests with the old value.
struct DialogFlag {
    DialogFlag() : alt(blnVerbraucherDialogGeladen) {}
    ~DialogFlag() { blnVerbraucherDialogGeladen = alt; }
    bool alt;
};

} // namespace

TEST(VerbraucherSymbole, NumbersWithoutDrawingGiveAnEmptyCell)
{
    // Negative numbers and numbers above 40, such as 41, 51 and 200, must record no line, text or
    // rectangle.
    for (int16_t nr : {int16_t(-1), int16_t(41), int16_t(51), int16_t(-5), int16_t(200)}) {
        clsVerbraucher v;
        const QStringList rec = aufzeichnung(v, nr);
        EXPECT_EQ(finde(rec, QStringLiteral("LineTo")), -1) << nr << texte(rec);
        EXPECT_EQ(finde(rec, QStringLiteral("Text")), -1) << nr;
        EXPECT_EQ(finde(rec, QStringLiteral("Rectangle")), -1) << nr;
    }
}

TEST(VerbraucherSymbole, BoxWithLeadInAndCountLabel)
{
    clsVerbraucher v;
    const QStringList rec = aufzeichnung(v, 7);
    // Coordinates are recorded in hundredths.
    const int lead = finde(rec, QStringLiteral("MoveTo 0 5000"));
    ASSERT_GE(lead, 0) << texte(rec);
    // The end of the lead-in must be the record right after its MoveTo, checked by prefix only.
    EXPECT_TRUE(rec[lead + 1].startsWith(QStringLiteral("LineTo 2000 5000"))) << texte(rec);
    const int box = finde(rec, QStringLiteral("Rectangle 2000 3000 8000 7000"));
    ASSERT_GT(box, lead);
    // White fill for the box, black line, width 2.
    EXPECT_GE(finde(rec, QStringLiteral("Brush solid #ffffff")), 0);
    // A result below zero means no black brush record at all, so symbol 7 uses only the white
    // fill.
    EXPECT_LT(finde(rec, QStringLiteral("Brush solid #000000")), 0);
    EXPECT_GE(finde(rec, QStringLiteral("Pen solid 200 #000000")), 0);
    // Label box A, one unit.
    const int label = finde(rec, QStringLiteral("\"x 1\""));
    // The count label must follow the box, so it is drawn over it and not hidden by the white
    // fill.
    ASSERT_GT(label, box);
    EXPECT_TRUE(rec[label].contains(QStringLiteral("1500 500 9000 4000"))) << rec[label].toStdString();

    // With twelve units the label reads "x 12", and symbol 9 places it in a narrower box than
    // symbol 7.
    v.Set_Anzahl(12);
    const QStringList zwoelf = aufzeichnung(v, 9);
    const int l2 = finde(zwoelf, QStringLiteral("\"x 12\""));
    ASSERT_GE(l2, 0) << texte(zwoelf);
    // Label box B.
    EXPECT_TRUE(zwoelf[l2].contains(QStringLiteral("1000 500 7000 4000"))) << zwoelf[l2].toStdString();
}

TEST(VerbraucherSymbole, FillsChangeWhereTheDrawingSaysSo)
{
    clsVerbraucher v;
    // Symbol 9: a white box, then three black dots.
    QStringList rec = aufzeichnung(v, 9);
    const int box = finde(rec, QStringLiteral("Rectangle 2000 3000 6000 7000"));
    const int schwarz = finde(rec, QStringLiteral("Brush solid #000000"));
    ASSERT_GE(box, 0) << texte(rec);
    // The black brush must appear only after the box, so the box keeps its white fill and only the
    // dots are black.
    EXPECT_GT(schwarz, box);
    EXPECT_EQ(zaehle(rec, QStringLiteral("Ellipse")), 3);
    EXPECT_GT(finde(rec, QStringLiteral("Ellipse 3600 3800 4400 4600")), schwarz);
    // Symbol 18: circle and box both white, four diagonals from the corners.
    rec = aufzeichnung(v, 18);
    EXPECT_LT(finde(rec, QStringLiteral("Brush solid #000000")), 0) << texte(rec);
    EXPECT_GE(finde(rec, QStringLiteral("Ellipse 2800 3800 5200 6200")), 0);
    EXPECT_EQ(zaehle(rec, QStringLiteral("LineTo")), 5);
    // Symbol 22: three waves of fourteen black pixels.
    rec = aufzeichnung(v, 22);
    // 3 waves of 14 pixels give 42 pixel records.
    EXPECT_EQ(zaehle(rec, QStringLiteral("Pixel")), 42);
    EXPECT_GE(finde(rec, QStringLiteral("Pixel 3500 4300 #000000")), 0) << texte(rec);
}

TEST(VerbraucherSymbole, PicDrawsTheAskedNumberAndKeepsTheStoredOne)
{
    clsVerbraucher v;
    v.Set_SymbolID(9);
    // Pic draws the number it is given (5, found by its "M" text and its circle), not the stored
    // 9, which stays unchanged.
    const QStringList rec = aufzeichnung(v, 5);
    EXPECT_GE(finde(rec, QStringLiteral("\"M\"")), 0) << texte(rec);
    EXPECT_GE(finde(rec, QStringLiteral("Ellipse 2500 2500 7500 7500")), 0);
    EXPECT_EQ(v.Get_SymbolID(), 9);
}

TEST(VerbraucherSymbole, ColourRuleWithTheDialogOpen)
{
    DialogFlag flag;
    struct Fall {
        bool dialog, selected;
        int16_t status;
        const char* stift;
    };
    // Colours are recorded as 0x00BBGGRR values.
    const std::vector<Fall> faelle = {
        {false, true, 4, "Pen solid 200 #ff0000"},  {false, false, 4, "Pen solid 200 #0000ff"},
        {false, false, -1, "Pen solid 200 #ababab"}, {false, false, -2, "Pen solid 200 #000000"},
        {true, true, 4, "Pen solid 200 #000000"},   {true, false, 4, "Pen solid 200 #000000"},
        {true, false, -1, "Pen solid 200 #000000"},
    };
    // The flag reaches the symbols as a drawing option of the open plan's painter.
    Planzeichner maler;
    auto netz = std::make_shared<clsNetz>();
    netz->setZeichner(&maler);
    oNetzGlobal = netz;
    for (const Fall& f : faelle) {
        blnVerbraucherDialogGeladen = f.dialog;
        EXPECT_EQ(maler.Zeichenoptionen().blnVerbraucherSchwarz, f.dialog);
        clsVerbraucher v;
        // Links the consumer to the plan whose painter carries the option.
        v.setNet(netz.get());
        v.blnSelected = f.selected;
        v.intStatus = f.status;
        const QStringList rec = aufzeichnung(v, 5);
        // With the dialog closed, selection, then status 4, -1 and -2 each give their own pen
        // colour; with it open, every case draws black.
        EXPECT_GE(finde(rec, QString::fromLatin1(f.stift)), 0) << f.dialog << f.selected << f.status << texte(rec);
        // Texts stay black whatever the line colour.
        for (const QString& z : rec) {
            if (z.startsWith(QStringLiteral("TextColor"))) {
                EXPECT_TRUE(z.endsWith(QStringLiteral("#000000"))) << z.toStdString();
            }
        }
    }
    oNetzGlobal.reset();
}

TEST(VerbraucherSymbole, RenderEverySymbolToPng)
{
    DialogFlag flag;
    // Switches the dialog flag off so the sheet shows the colours of the closed-dialog rule.
    blnVerbraucherDialogGeladen = false;
    ErrPtnrScope err;
    kptest::TempDir tmp;
    const QString ziel = kptest::AusgabeOrdner("KP_SYMBOL_PNG_DIR", tmp.path());

    // 52 cells of 120 pixels: symbols 0..50 and, last, symbol 7 selected, 9 in error, 5 three units.
    const int zelle = 120, spalten = 8;
    const int n = 51 + 3;
    // Rows are rounded up: (54 + 7) / 8 gives 7 rows of 140 pixels (a 120-pixel cell plus 20 for
    // the name), so the sheet is 960 by 980.
    Flaeche f(spalten * zelle, ((n + spalten - 1) / spalten) * (zelle + 20));
    for (int k = 0; k < n; ++k) {
        clsVerbraucher v;
        int16_t nr = static_cast<int16_t>(k);
        QString name = QString::number(k);
        if (k == 51) {
            nr = 7;
            v.blnSelected = true;
            name = QStringLiteral("7 markiert");
        } else if (k == 52) {
            nr = 9;
            v.intStatus = 3;
            name = QStringLiteral("9 Fehler");
        } else if (k == 53) {
            nr = 5;
            v.Set_Anzahl(3);
            name = QStringLiteral("5 x 3");
        }
        // For k = 53 this gives column 5 and row 6, so x = 600 and y = 840.
        const int x = (k % spalten) * zelle;
        const int y = (k / spalten) * (zelle + 20);
        kp::gdi::textOut(f.dc, x + 4, y + 2, name);
        // A thin frame shows the cell the symbol fills.
        kp::gdi::rectangle(f.dc, x + 9, y + 19, x + 111, y + 121);
        // The symbol fills 100 by 100 pixels one pixel inside the frame drawn just before it.
        v.DrawMetafile(nr, f.dc, x + 10, y + 20, 100, 100);
    }
    const QImage bild = f.bild();
    ASSERT_FALSE(bild.isNull());
    // ziel is the folder from KP_SYMBOL_PNG_DIR when set, otherwise the temporary folder.
    EXPECT_TRUE(bild.save(ziel + QStringLiteral("/verbraucher_symbole.png")));
    EXPECT_TRUE(err.fake->reports.empty());
}
