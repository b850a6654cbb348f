// The print target's primitives: text cut to a width and aligned, the page header, saving bitmap pages
// into the export list, choosing the target.
#include "SpgFall/druck/tests/DruckTest.h"

#include "platform/core/RuntimeError.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modVmGlobal.h"

#include <QDate>
#include <QImage>

using Seite = AufzeichnungsZiel::Seite;

namespace {

const AufzeichnungsZiel::Text& letzter(const AufzeichnungsZiel& z)
{
    return z.seiten.back().texte.back();
}

} // namespace

class Primitive : public DruckTest {};

TEST_F(Primitive, TextIsCutFromItsEndToTheWidth)
{
    struct Fall {
        QString text;
        float breite;
        QString gedruckt;
    };
    // 8 point: 1.6 mm a character.
    const Fall faelle[] = {
        {QStringLiteral("ABCDEFGHIJ"), 0, QStringLiteral("ABCDEFGHIJ")}, // width 0 never cuts
        {QStringLiteral("ABCDEFGHIJ"), 5, QStringLiteral("ABC")},        // 4.8 fits, 6.4 does not
        {QStringLiteral("ABCDEFGHIJ"), 16, QStringLiteral("ABCDEFGHIJ")}, // exactly the width
        {QStringLiteral("W"), 1, QString()},                             // the first character alone is too wide
    };
    for (const Fall& f : faelle) {
        DruckeText(f.text, 10, 20, 8, false, f.breite, 0);
        EXPECT_EQ(letzter(*ziel).text, f.gedruckt) << f.text.toStdString() << " / " << f.breite;
        EXPECT_DOUBLE_EQ(letzter(*ziel).x, 10);
        EXPECT_DOUBLE_EQ(letzter(*ziel).y, 20);
    }
}

TEST_F(Primitive, RightAlignmentEndsAtXPlusWidthAndCentringIsOnX)
{
    for (const QString& t : {QStringLiteral("1"), QStringLiteral("12.12.2026"), QStringLiteral("Elektro Muster GmbH")}) {
        DruckeText(t, 180, 1, 8, true, 69, 1);
        EXPECT_NEAR(letzter(*ziel).ende, 249.0, 1e-9) << t.toStdString();
        EXPECT_TRUE(letzter(*ziel).fett);
    }
    // Centred on x itself, not on the middle of x and x + width.
    DruckeText(QStringLiteral("abcd"), 100, 5, 8, false, 50, 2);
    EXPECT_NEAR(letzter(*ziel).x, 100 - 3.2, 1e-9);
    // Any other alignment leaves x where it was.
    ziel->setCurrentX(33);
    DruckeText(QStringLiteral("x"), 100, 5, 8, false, 0, 7);
    EXPECT_NEAR(letzter(*ziel).x, 33, 1e-9);
}

TEST_F(Primitive, AddBackslash)
{
    EXPECT_EQ(AddBackslash(QString()), QStringLiteral("/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/tmp/x/")), QStringLiteral("/tmp/x/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x/"));
}

TEST_F(Primitive, HeaderWithoutIconAndItsPositions)
{
    sql(QStringLiteral("INSERT INTO Deckblatt (ProjektName) VALUES ('Neubau Ringstraße')"));
    DruckeKopfzeile();
    const Seite& s = ziel->seiten.back();
    EXPECT_EQ(s.bilder, 0);
    const auto* prog = AufzeichnungsZiel::finde(s, QStringLiteral("KorvalPro, Version "));
    ASSERT_TRUE(prog);
    EXPECT_DOUBLE_EQ(prog->x, 10);
    EXPECT_DOUBLE_EQ(prog->y, 2);
    EXPECT_EQ(prog->groesse, 10);
    const auto* datum = AufzeichnungsZiel::finde(s, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    ASSERT_TRUE(datum);
    EXPECT_NEAR(datum->ende, 249, 1e-9);
    EXPECT_DOUBLE_EQ(datum->y, 1);
    const auto* projekt = AufzeichnungsZiel::finde(s, QStringLiteral("Neubau Ringstraße"));
    ASSERT_TRUE(projekt);
    EXPECT_DOUBLE_EQ(projekt->x, 80);
    EXPECT_DOUBLE_EQ(projekt->y, 1);
    const auto* anlage = AufzeichnungsZiel::finde(s, QStringLiteral("Wohnhaus Süd"));
    ASSERT_TRUE(anlage);
    EXPECT_DOUBLE_EQ(anlage->x, 80);
    EXPECT_DOUBLE_EQ(anlage->y, 5);
    const auto* firma = AufzeichnungsZiel::finde(s, QStringLiteral("Elektro Muster GmbH"));
    ASSERT_TRUE(firma);
    EXPECT_NEAR(firma->ende, 249, 1e-9);
    EXPECT_DOUBLE_EQ(firma->y, 5);
    for (const auto& t : s.texte)
        EXPECT_TRUE(t.fett) << t.text.toStdString();
    ASSERT_EQ(s.linien.size(), 1u);
    EXPECT_DOUBLE_EQ(s.linien[0].y1, 10);
    EXPECT_DOUBLE_EQ(s.linien[0].x2, ziel->breite);
    // What the pages measure with next.
    EXPECT_EQ(ziel->FontSize(), 8);
    EXPECT_TRUE(ziel->FontBold());
}

TEST_F(Primitive, HeaderCutsLongNamesAndShowsTheIconWhenThere)
{
    strPlanBezeichnung = QString(80, QLatin1Char('X')); // 128 mm at 8 point
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    ASSERT_TRUE(icon.save(programm.file(QStringLiteral("Korval.ico")), "ICO"));
    DruckeKopfzeile();
    const Seite& s = ziel->seiten.back();
    EXPECT_EQ(s.bilder, 1);
    const auto* anlage = AufzeichnungsZiel::finde(s, QString(62, QLatin1Char('X'))); // 99.2 mm
    EXPECT_TRUE(anlage);
}

TEST_F(Primitive, HeaderWithoutOpenProjectFileIsAnError)
{
    cnnProjektdatei.reset();
    EXPECT_EQ(kptest::errorNumber([] { DruckeKopfzeile(); }), kp::err::NoObject);
}

TEST_F(Primitive, SavedPagesAreListedAndCleared)
{
    DruckeText(QStringLiteral("x"), 1, 1, 8, false, 0, 0);
    EXPECT_FALSE(SpeichereSeiteBMP(QStringLiteral("Seite A"), QStringLiteral("T"), QStringLiteral("Beschriftung A")));
    ASSERT_EQ(ExportBilder.Anzahl, 1);
    EXPECT_EQ(ExportBilder.Datei[0], AddBackslash(strExportPfad) + QStringLiteral("Seite A.BMP"));
    EXPECT_EQ(ExportBilder.Titel[0], QStringLiteral("T"));
    EXPECT_EQ(ExportBilder.Beschriftung[0], QStringLiteral("Beschriftung A"));
    EXPECT_TRUE(QFile::exists(ExportBilder.Datei[0]));
    EXPECT_EQ(ziel->seiten[0].ende, QStringLiteral("Cls"));
    // Count set back to 0: the next page cuts the lists to one entry.
    SpeichereSeiteBMP(QStringLiteral("Seite B"), {}, QStringLiteral("B"));
    ExportBilder.Anzahl = 0;
    SpeichereSeiteBMP(QStringLiteral("Seite C"), {}, QStringLiteral("C"));
    ASSERT_EQ(ExportBilder.Anzahl, 1);
    EXPECT_EQ(ExportBilder.Datei.size(), 1u);
    EXPECT_EQ(ExportBilder.Beschriftung[0], QStringLiteral("C"));
}

TEST_F(Primitive, AFailedSaveStopsTheRunAndKeepsThePage)
{
    strExportPfad = export_.file(QStringLiteral("gibt es nicht"));
    DruckeText(QStringLiteral("x"), 1, 1, 8, false, 0, 0);
    EXPECT_EQ(kptest::errorNumber([] { SpeichereSeiteBMP(QStringLiteral("Seite"), {}, {}); }),
              kp::err::PathFileAccess);
    EXPECT_EQ(ExportBilder.Anzahl, 0);
    ASSERT_EQ(ziel->seiten.size(), 1u); // not cleared
    EXPECT_EQ(ziel->seiten[0].texte.size(), 1u);
}

TEST_F(Primitive, APageIsNotWrittenThroughALinkOutOfTheFolder)
{
    kptest::TempDir aussen;
    const QString fremd = aussen.write(QStringLiteral("fremd.bmp"), "fremd");
    ASSERT_TRUE(QFile::link(fremd, AddBackslash(strExportPfad) + QStringLiteral("Seite.BMP")));
    DruckeText(QStringLiteral("x"), 1, 1, 8, false, 0, 0);
    EXPECT_EQ(kptest::errorNumber([] { SpeichereSeiteBMP(QStringLiteral("Seite"), {}, {}); }), kp::err::PathFileAccess);
    EXPECT_EQ(kptest::readAll(fremd), QByteArray("fremd"));
    EXPECT_EQ(ExportBilder.Anzahl, 0);
}

TEST_F(Primitive, AFullDiskKeepsTheOldPageAndStopsTheRun)
{
    const QString datei = AddBackslash(strExportPfad) + QStringLiteral("Seite.BMP");
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    DruckeText(QStringLiteral("x"), 1, 1, 8, false, 0, 0);
    // The recording target's page takes some hundred bytes.
    const auto e = kptest::MitDateiGrenze(100, [](QString& text) {
        try {
            SpeichereSeiteBMP(QStringLiteral("Seite"), {}, {});
            return true;
        } catch (const kp::RuntimeError& r) {
            text = QString::number(r.Number) + QLatin1Char('|') + r.Description;
            return false;
        }
    });
    ASSERT_TRUE(e.beendet);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.text, QString::number(kp::err::PathFileAccess) + QStringLiteral("|Die Datei „%1“ kann nicht geschrieben "
                                                                                "werden: die Datei wird größer, als "
                                                                                "das System erlaubt.")
                                                                     .arg(datei));
    EXPECT_EQ(kptest::readAll(datei), QByteArray("alt"));
}

TEST_F(Primitive, InitDruckziel)
{
    kp::gdi::PictureBox puffer, seite;
    EXPECT_TRUE(InitDruckziel(&puffer, &seite, 3));
    EXPECT_FALSE(objDruckziel);
    EXPECT_FALSE(InitDruckziel(&puffer, &seite, 2));
    ASSERT_TRUE(objDruckziel);
    EXPECT_EQ(lngDruckmodus, 2);
    EXPECT_EQ(seite.width(), 947);
    EXPECT_EQ(seite.height(), 613);
    EXPECT_EQ(objDruckziel->FontName(), QStringLiteral("Arial"));
    // A page box page saves as a 24-bit bitmap of the box's size.
    DruckeText(QStringLiteral("Probe"), 10, 10, 12, true, 0, 0);
    SpeichereSeiteBMP(QStringLiteral("Probe"), {}, {});
    QImage bild(ExportBilder.Datei[0]);
    EXPECT_EQ(bild.size(), QSize(947, 613));
    // The whole page is white paper, also beyond the size the hidden box had before.
    EXPECT_EQ(bild.pixelColor(940, 605), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(700, 500), QColor(Qt::white));
    const QByteArray kopf = kptest::readAll(ExportBilder.Datei[0]).left(30);
    EXPECT_EQ(int(uchar(kopf[28])), 24); // bits per pixel in the bitmap header
}

// The page routines work on the run that is current; without one there is no target (error 91). A run
// that ends returns the current place to the one before it, also when runs end out of order, and a
// page saved goes into the current run's list only.
TEST(DruckLaufKette, CurrentRunFollowsTheRunsAlive)
{
    ASSERT_EQ(DruckLauf::aktuell(), nullptr);
    try {
        DruckeText(QStringLiteral("x"), 0, 0, 8, false, 0, 0);
        ADD_FAILURE() << "no run, no error";
    } catch (const kp::RuntimeError& e) {
        EXPECT_EQ(e.Number, 91);
    }
    kp::gdi::PictureBox puffer, seite;
    EXPECT_TRUE(InitDruckziel(&puffer, &seite, 2)); // nothing to set up without a run

    auto a = std::make_unique<DruckLauf>();
    auto b = std::make_unique<DruckLauf>();
    EXPECT_EQ(DruckLauf::aktuell(), b.get());
    ExportBildAnfuegen(QStringLiteral("b.BMP"), {}, {});
    EXPECT_EQ(b->ExportBilder.Anzahl, 1);
    EXPECT_EQ(a->ExportBilder.Anzahl, 0);
    auto c = std::make_unique<DruckLauf>();
    b.reset(); // out of order: c stays current, a comes after it
    EXPECT_EQ(DruckLauf::aktuell(), c.get());
    c.reset();
    EXPECT_EQ(DruckLauf::aktuell(), a.get());
    a.reset();
    EXPECT_EQ(DruckLauf::aktuell(), nullptr);
}
