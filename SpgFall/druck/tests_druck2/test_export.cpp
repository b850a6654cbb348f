// Text export of the parts list and the export folder rules.
#include "SpgFall/druck/ExportOrdner.h"
#include "SpgFall/druck/StuecklisteText.h"
#include "platform/controls/Grid.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A grid as the builder leaves it: eight columns, a hidden placeholder row, a cable line, "Sonstiges" and a
// free line with an umlaut and a character Windows-1252 does not have.
void fuelle(kp::Grid& g)
{
    g.setRows(1);
    g.setCols(8);
    g.setFixedCols(0);
    // The leading '<' and '>' are alignment marks. The first test expects them stripped from the
    // exported header, and expects the second column header blank even though it repeats the
    // first.
    g.setFormatString(QStringLiteral("<Ort/Anlage|<Ort/Anlage|<Bezeichnung|<Daten|>Menge|K1|K2|K3"));
    g.AddItem(QStringLiteral("\t\t\t\t\t0\t\t\t"));
    // Hidden rows are still exported: the first test expects this one as a line of five empty
    // fields.
    g.setRowHidden(1, true);
    // The grid has eight fields here, but only the first five, through Menge, reach the export, so
    // K1 to K3 are dropped.
    g.AddItem(QStringLiteral("\tHAK 1\tLeitung\tNYM-J 5x2,5 mm²\t25,0 m\t1\t0\t2"));
    g.AddItem(QStringLiteral("Sonstiges\t\t\t\t\t2"));
    g.AddItem(QStringLiteral("Küche\t\tDose €\tΩ-Typ\t3\t2\t4"));
}

} // namespace

TEST(TextExport, LinesColumnsEncodingAndLineEnds)
{
    kp::Grid g;
    fuelle(g);
    const QByteArray b = StuecklisteAlsText(g);
    // Splitting on LF alone leaves a CR at the end of each piece, which is how the expectations
    // check for CR LF line ends.
    const QList<QByteArray> l = b.split('\n');
    ASSERT_EQ(l.size(), 6); // five lines and the empty rest after the last CR LF
    EXPECT_EQ(l[0], QByteArray("Ort/Anlage\t\tBezeichnung\tDaten\tMenge\r"));
    EXPECT_EQ(l[1], QByteArray("\t\t\t\t\r"));
    // The superscript two must come out as one byte of the single-byte code page, not as a
    // multi-byte UTF-8 sequence.
    EXPECT_EQ(l[2], QByteArray("\tHAK 1\tLeitung\tNYM-J 5x2,5 mm\xB2\t25,0 m\r"));
    // The umlaut and the euro sign each become one byte, and the omega, which the code page lacks,
    // becomes a question mark. The literal is split after \xFC because C++ hex escapes are greedy
    // and would otherwise swallow the "c" of "che".
    EXPECT_EQ(l[4], QByteArray("K\xFC" "che\t\tDose \x80\t?-Typ\t3\r"));
    EXPECT_TRUE(l[5].isEmpty());
}

TEST(TextExport, WritesAndReportsFolderAndFileErrors)
{
    kptest::TempDir t;
    kp::Grid g;
    fuelle(g);
    QString fehler;
    // Neither level of this two-level subfolder exists yet, so the write has to create both.
    const QString ordner = t.file(QStringLiteral("Export/Bau 1"));
    ASSERT_TRUE(
        SchreibeStuecklisteText(g, t.path(), QStringLiteral("Export/Bau 1"), QStringLiteral("gesamt.txt"), fehler));
    // The file holds exactly the bytes of the in-memory export, with no header added and no change
    // of encoding.
    EXPECT_EQ(kptest::readAll(ordner + QStringLiteral("/gesamt.txt")), StuecklisteAlsText(g));
    // A file where the folder should be.
    t.write(QStringLiteral("Datei"), "x");
    // "Datei" is a plain file, so the folder "Datei/Unter" cannot be created and the call must
    // fail with a folder message.
    EXPECT_FALSE(
        SchreibeStuecklisteText(g, t.path(), QStringLiteral("Datei/Unter"), QStringLiteral("einzel.txt"), fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Das Verzeichnis "))) << fehler.toStdString();
    // A folder where the file should be: the folder stays, nothing half-written.
    QDir().mkpath(ordner + QStringLiteral("/einzel.txt"));
    EXPECT_FALSE(
        SchreibeStuecklisteText(g, t.path(), QStringLiteral("Export/Bau 1"), QStringLiteral("einzel.txt"), fehler));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Datei "))) << fehler.toStdString();
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("/einzel.txt")).isDir());
    // Hidden files are listed too, so any temporary file left behind by the failed write would
    // show up here.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gesamt.txt")});
}

TEST(TextExport, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    kptest::TempDir t;
    kp::Grid g;
    fuelle(g);
    const QString datei = t.write(QStringLiteral("gesamt.txt"), "alte Liste");
    // The helper runs the export under a 50-byte file limit, fewer bytes than the five-line text
    // needs. The lambda hands the message string through so the helper can return it.
    const auto e = kptest::MitDateiGrenze(50, [&](QString& text) {
        // An empty folder name writes straight into the base folder, which is why the expected
        // message names the file directly under t.path().
        return SchreibeStuecklisteText(g, t.path(), QString(), QStringLiteral("gesamt.txt"), text);
    });
    ASSERT_TRUE(e.beendet);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.text, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: die Datei wird größer, als das System "
                                     "erlaubt.")
                          .arg(datei));
    // The old content survives, so the target must not be truncated or replaced before the whole
    // text has been written.
    EXPECT_EQ(kptest::readAll(datei), QByteArray("alte Liste"));
}

TEST(ExportOrdner, FolderNamesAreOnePathComponent)
{
    struct Fall {
        QString name;
        bool leer;
        bool gueltig;
    } faelle[] = {
        {QStringLiteral("Bau 1"), false, true},     {QStringLiteral("Anlage-ü.2"), false, true},
        {QString(), true, true},                    {QString(), false, false},
        {QStringLiteral("../x"), false, false},     {QStringLiteral(".."), true, false},
        {QStringLiteral("."), true, false},         {QStringLiteral("a/b"), false, false},
        {QStringLiteral("a\\b"), false, false},     {QStringLiteral("/tmp"), false, false},
        {QStringLiteral("a\tb"), false, false},     {QStringLiteral("a\nb"), false, false},
    };
    // The second argument allows an empty name: the empty string passes only with true, while "."
    // and ".." fail even then. Separators of either kind, an absolute path and control characters
    // are refused; umlauts, dots and hyphens inside a name are accepted.
    for (const Fall& f : faelle)
        EXPECT_EQ(IstGueltigerOrdnername(f.name, f.leer), f.gueltig) << f.name.toStdString();
}

TEST(ExportOrdner, OnlyOurPageBitmapsAreDeleted)
{
    kptest::TempDir t;
    // Extensions match in either case, and the numbers in a name may have one digit or several.
    const QStringList unsere{"Deckblatt.BMP", "Bild 1_Stuecklisten 0.BMP", "Bild 12_Stuecklisten 1.bmp",
                             "NetzTabelle_1_2.BMP", "NetzTabelle_12.BMP", "Bild 3_TeilbaumG12_0.BMP"};
    // Each of these differs from a page bitmap name only in its extension, a prefix that is not a
    // page name, or an added suffix, so the match has to cover the whole file name.
    const QStringList fremde{"Deckblatt.txt", "Urlaub.BMP", "Bild 1_Stuecklisten 1.png", "Bilder.BMP",
                             "gesamt.txt", "Deckblatt.BMP.bak"};
    for (const QString& n : unsere + fremde)
        t.write(n, "x");
    // A directory whose name starts like a page bitmap must not make the deletion fail.
    QDir().mkpath(t.file(QStringLiteral("Deckblatt.BMP.d")));
    EXPECT_TRUE(LoescheSeitenbilder(t.path()));
    // Only files are listed, so the directory made above is not counted.
    QStringList uebrig = QDir(t.path()).entryList(QDir::Files);
    uebrig.sort();
    QStringList erwartet = fremde;
    erwartet.sort();
    EXPECT_EQ(uebrig, erwartet);
}

TEST(ExportOrdner, LinksAreFollowedToWhereTheyLead)
{
    kptest::TempDir t;
    kptest::TempDir aussen;
    const QString exp = t.file(QStringLiteral("Export"));
    QDir().mkpath(exp + QStringLiteral("/Bau"));
    ASSERT_TRUE(QFile::link(aussen.path(), exp + QStringLiteral("/raus")));
    ASSERT_TRUE(QFile::link(exp + QStringLiteral("/Bau"), exp + QStringLiteral("/innen")));
    // gesamt.txt is a link to an existing file outside, tot.txt points to an outside path that
    // does not exist yet, and kreis points to itself.
    ASSERT_TRUE(QFile::link(aussen.write(QStringLiteral("fremd.txt"), "x"), exp + QStringLiteral("/Bau/gesamt.txt")));
    ASSERT_TRUE(QFile::link(aussen.file(QStringLiteral("neu.txt")), exp + QStringLiteral("/Bau/tot.txt")));
    ASSERT_TRUE(QFile::link(exp + QStringLiteral("/Bau/kreis"), exp + QStringLiteral("/Bau/kreis")));
    struct Fall {
        const char* pfad;
        bool drin;
    } faelle[] = {
        {"Bau", true},           {"Bau/einzel.txt", true}, {"Neu/Unter/a.txt", true}, {"innen/einzel.txt", true},
        {"raus", false},         {"raus/gesamt.txt", false}, {"raus/neu/a.txt", false},
        {"Bau/gesamt.txt", false}, // a link to a file outside
        {"Bau/tot.txt", false},    // a link to a file outside that does not exist yet
        {"Bau/kreis", false},      {"../Export2/a.txt", false},
    };
    // The base ends in a slash so that the sibling Export2, whose path begins with the same
    // characters, is not taken as inside. Links must be followed along the whole path, also into
    // parts that do not exist yet, and a link loop counts as outside.
    for (const Fall& f : faelle)
        EXPECT_EQ(LiegtIn(exp + QLatin1Char('/') + QLatin1String(f.pfad), exp + QLatin1Char('/')), f.drin) << f.pfad;
}
