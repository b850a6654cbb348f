// INI files: case-blind lookup, writes that keep every foreign line, encodings and line ends kept,
// and writes that fail without touching the file.
#include "platform/core/DateiSchreiben.h"
#include "platform/profile/Profile.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace kp::profile;

namespace {

const QByteArray kFixture =
    "; Benutzerdaten\n"
    "orphan=before any section\n"
    "[Benutzer]\n"
    "Name = Erika Muster  \n"
    "# a hash comment\n"
    "Firma=\"  Muster GmbH  \"\n"
    "Leer=\n"
    "\n"
    "[UserDaten]\n"
    "Zeile1=Hauptstr. 1\n"
    "[benutzer]\n"
    "Name=second section of the same name\n";

} // namespace

TEST(Profile, ReadsWithoutRegardToCase)
{
    kptest::TempDir dir;
    const QString ini = dir.write("k.ini", kFixture);
    struct Case { const char* section; const char* key; std::optional<QString> expected; } cases[] = {
        {"Benutzer", "Name", QStringLiteral("Erika Muster")},
        {"BENUTZER", "name", QStringLiteral("Erika Muster")},      // first section of that name wins
        {" benutzer ", " NAME ", QStringLiteral("Erika Muster")},
        {"Benutzer", "Firma", QStringLiteral("  Muster GmbH  ")},  // quotes removed, blanks inside kept
        {"Benutzer", "Leer", QString()},
        {"Benutzer", "Zeile1", std::nullopt},                       // key of another section
        {"Benutzer", "# a hash comment", std::nullopt},
        {"UserDaten", "Zeile1", QStringLiteral("Hauptstr. 1")},
        {"Fehlt", "Name", std::nullopt},
        {"", "orphan", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = readString(ini, c.section, c.key);
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.section << "/" << c.key;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.section << "/" << c.key;
        }
    }
    EXPECT_FALSE(readString(dir.file("missing.ini"), "Benutzer", "Name").has_value());
    EXPECT_EQ(sections(ini), QStringList({"Benutzer", "UserDaten", "benutzer"}));
    EXPECT_EQ(keys(ini, "BENUTZER"), QStringList({"Name", "Firma", "Leer"}));
    EXPECT_TRUE(sections(dir.file("missing.ini")).isEmpty());
}

TEST(Profile, OnePairOfDoubleOrSingleQuotesIsDropped)
{
    kptest::TempDir dir;
    const QString ini = dir.write("q.ini", "[S]\nA=' Ort '\nB=\"x\"\nC='halb\"\nD=''\nE='\n");
    struct Case { const char* key; const char* expected; } cases[] = {
        {"A", " Ort "}, {"B", "x"}, {"C", "'halb\""}, {"D", ""}, {"E", "'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readString(ini, "S", c.key).value_or("<missing>"), QString::fromUtf8(c.expected)) << c.key;
}

TEST(Profile, WriteKeepsEveryOtherLine)
{
    kptest::TempDir dir;
    const QString ini = dir.write("k.ini", kFixture);
    ASSERT_TRUE(writeString(ini, "BENUTZER", "name", "Max Muster"));    // replaces the line in place
    ASSERT_TRUE(writeString(ini, "benutzer", "Telefon", "0123"));       // appended to the section
    ASSERT_TRUE(writeString(ini, "Neu", "Wert", "1"));                  // new section at the end
    EXPECT_EQ(kptest::readAll(ini),
              QByteArray("; Benutzerdaten\n"
                         "orphan=before any section\n"
                         "[Benutzer]\n"
                         "name=Max Muster\n"
                         "# a hash comment\n"
                         "Firma=\"  Muster GmbH  \"\n"
                         "Leer=\n"
                         "Telefon=0123\n"
                         "\n"
                         "[UserDaten]\n"
                         "Zeile1=Hauptstr. 1\n"
                         "[benutzer]\n"
                         "Name=second section of the same name\n"
                         "\n"
                         "[Neu]\n"
                         "Wert=1\n"));
}

TEST(Profile, WriteCreatesFileAndValuesReadBack)
{
    kptest::TempDir dir;
    const QString ini = dir.file("neu.ini");
    const QString values[] = {"einfach", "  Blanks  ", "\"quoted\"", "'single'", "a=b;c", "Größe €", ""};
    for (const QString& v : values) {
        ASSERT_TRUE(writeString(ini, "S", "K", v));
        EXPECT_EQ(readString(ini, "s", "k").value_or("<missing>"), v);
    }
    EXPECT_EQ(sections(ini), QStringList({"S"}));
    EXPECT_EQ(keys(ini, "S"), QStringList({"K"}));
}

TEST(Profile, Windows1252IsReadAndKept)
{
    kptest::TempDir dir;
    const QString ini = dir.write("alt.ini", "[Adresse]\r\nOrt=M\xFCnchen\r\nStra\xDF" "e=Gro\xDF" "e Gasse \x80\r\n");
    EXPECT_EQ(readString(ini, "adresse", "ort").value(), QStringLiteral("München"));
    EXPECT_EQ(readString(ini, "Adresse", "Straße").value(), QStringLiteral("Große Gasse €"));

    ASSERT_TRUE(writeString(ini, "Adresse", "Land", "Österreich"));
    EXPECT_EQ(kptest::readAll(ini),
              QByteArray("[Adresse]\r\nOrt=M\xFCnchen\r\nStra\xDF" "e=Gro\xDF" "e Gasse \x80\r\nLand=\xD6sterreich\r\n"));

    // A character Windows-1252 lacks turns the file into UTF-8 rather than losing it.
    ASSERT_TRUE(writeString(ini, "Adresse", "Einheit", "Ω"));
    EXPECT_EQ(readString(ini, "Adresse", "Einheit").value(), QStringLiteral("Ω"));
    EXPECT_EQ(readString(ini, "Adresse", "Ort").value(), QStringLiteral("München"));
    EXPECT_TRUE(kptest::readAll(ini).contains("M\xC3\xBCnchen\r\n"));
}

TEST(Profile, Utf8WithByteOrderMarkIsKept)
{
    kptest::TempDir dir;
    const QString ini = dir.write("bom.ini", "\xEF\xBB\xBF[A]\nOrt=K\xC3\xB6ln\n");
    EXPECT_EQ(readString(ini, "A", "Ort").value(), QStringLiteral("Köln"));
    ASSERT_TRUE(writeString(ini, "A", "Ort", "Düren"));
    EXPECT_EQ(kptest::readAll(ini), QByteArray("\xEF\xBB\xBF[A]\nOrt=D\xC3\xBCren\n"));
}

TEST(Profile, RefusedWritesLeaveTheFileAlone)
{
    kptest::TempDir dir;
    const QString ini = dir.write("k.ini", kFixture);
    struct Case { const char* section; const char* key; const char* value; } cases[] = {
        {"Benutzer", "Name", "zwei\nZeilen"},
        {"Benutzer", "Name", "zwei\r\n[Zeilen]"},
        {"Benutzer", "a=b", "x"},
        {"Benutzer", "", "x"},
        {"Benutzer", ";Kommentar", "x"},
        {"Ben]utzer", "Name", "x"},
        {"Ben\nutzer", "Name", "x"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(writeString(ini, c.section, c.key, QString::fromUtf8(c.value))) << c.section << "/" << c.key;
    EXPECT_EQ(kptest::readAll(ini), kFixture);

    const QString inMissingFolder = dir.file("fehlt/k.ini");
    EXPECT_FALSE(writeString(inMissingFolder, "A", "B", "C"));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"k.ini"})); // no temporary left behind

    // Something that is there but cannot be read is never replaced by a file of one entry.
    QDir(dir.path()).mkdir("ordner.ini");
    const QString notAFile = dir.file("ordner.ini");
    EXPECT_FALSE(writeString(notAFile, "A", "B", "C"));
    EXPECT_FALSE(deleteKey(notAFile, "A", "B"));
    EXPECT_FALSE(deleteSection(notAFile, "A"));
    EXPECT_TRUE(QFileInfo(notAFile).isDir());
}

TEST(Profile, AFullDiskKeepsTheOldFile)
{
    kptest::TempDir dir;
    const QString ini = dir.write("k.ini", kFixture);
    // The file would grow past the limit: the write fails at the flush, and the file stays as it was.
    const auto e = kptest::MitDateiGrenze(kFixture.size() + 10, [&](QString&) {
        return writeString(ini, "Benutzer", "Neu", QString(100, QLatin1Char('x')));
    });
    ASSERT_TRUE(e.beendet);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(kptest::readAll(ini), kFixture);
}

namespace {

// A folder that takes no new file while the object lives.
class OhneSchreibrecht {
public:
    explicit OhneSchreibrecht(const QString& ordner) : m_ordner(ordner), m_frei(QFile::permissions(ordner))
    {
        m_gesetzt = QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~OhneSchreibrecht() { QFile::setPermissions(m_ordner, m_frei); }
    OhneSchreibrecht(const OhneSchreibrecht&) = delete;
    OhneSchreibrecht& operator=(const OhneSchreibrecht&) = delete;
    bool gesetzt() const { return m_gesetzt; }
    // False where the rights in force ignore file permissions (root).
    bool wirkt() const { return !QFileInfo(m_ordner).isWritable(); }

private:
    QString m_ordner;
    QFile::Permissions m_frei;
    bool m_gesetzt = false;
};

} // namespace

TEST(Profile, AWritableFileInAFolderWithoutWriteRightsIsWrittenInPlace)
{
    kptest::TempDir dir;
    const QString ini = dir.write("k.ini", kFixture);
    OhneSchreibrecht zu(dir.path());
    ASSERT_TRUE(zu.gesetzt());
    if (!zu.wirkt())
        GTEST_SKIP() << "running with rights that ignore file permissions";

    EXPECT_TRUE(writeString(ini, "Benutzer", "Ort", "Linz"));
    EXPECT_TRUE(writeString(ini, "UserDaten", "Zeile1", "Weg 2"));
    EXPECT_EQ(readString(ini, "Benutzer", "Ort"), QStringLiteral("Linz"));
    EXPECT_EQ(readString(ini, "UserDaten", "Zeile1"), QStringLiteral("Weg 2"));
    EXPECT_TRUE(deleteKey(ini, "Benutzer", "Ort"));
    EXPECT_EQ(readString(ini, "Benutzer", "Ort"), std::nullopt);
    const QByteArray vorher = kptest::readAll(ini);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("k.ini")});

    // A full disk there leaves the file as it was, shorter or longer.
    for (const int laenge : {100, 5000}) {
        const auto e = kptest::MitDateiGrenze(vorher.size() + 10, [&](QString&) {
            return writeString(ini, "Benutzer", "Neu", QString(laenge, QLatin1Char('x')));
        });
        ASSERT_TRUE(e.beendet);
        EXPECT_FALSE(e.ok) << laenge;
        EXPECT_EQ(kptest::readAll(ini), vorher) << laenge;
    }
}

// Rewritten in place, the file is read as the old text or the new one whole at every step, were the
// program killed there; a shorter text is filled up with blanks that read as nothing.
TEST(Profile, InAFolderWithoutWriteRightsNoStepLeavesAMixedFile)
{
    kptest::TempDir dir;
    const QString ini = dir.write("k.ini", kFixture);
    OhneSchreibrecht zu(dir.path());
    ASSERT_TRUE(zu.gesetzt());
    if (!zu.wirkt())
        GTEST_SKIP() << "running with rights that ignore file permissions";
    struct OhneBeobachter {
        ~OhneBeobachter() { kp::SetzeVorOrtBeobachter({}); }
    } ohneBeobachter;

    // What the file says: every section with its keys and values.
    auto inhalt = [&] {
        QStringList out;
        for (const QString& s : sections(ini))
            for (const QString& k : keys(ini, s))
                out << s + QLatin1Char('/') + k + QLatin1Char('=')
                           + readString(ini, s, k).value_or(QStringLiteral("?"));
        return out;
    };
    QList<QStringList> gesehen;
    kp::SetzeVorOrtBeobachter([&](const QString&) { gesehen << inhalt(); });
    struct Schritt {
        const char* name;
        std::function<bool()> schreibe;
    } schritte[] = {
        {"shorter value", [&] { return writeString(ini, "UserDaten", "Zeile1", "Weg"); }},
        {"key removed", [&] { return deleteKey(ini, "Benutzer", "Firma"); }},
        {"longer", [&] { return writeString(ini, "Benutzer", "Ort", QString(6000, QLatin1Char('x'))); }},
        {"section removed", [&] { return deleteSection(ini, "Benutzer"); }},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        const QStringList vorher = inhalt();
        const qint64 laenge = QFileInfo(ini).size();
        gesehen.clear();
        ASSERT_TRUE(s.schreibe());
        const QStringList nachher = inhalt();
        EXPECT_NE(nachher, vorher);
        ASSERT_FALSE(gesehen.isEmpty());
        for (const QStringList& g : gesehen)
            EXPECT_TRUE(g == vorher || g == nachher) << g.join(QLatin1Char(' ')).left(300).toStdString();
        // Never cut: what was shorter was filled up behind its last line.
        const QByteArray bytes = kptest::readAll(ini);
        EXPECT_GE(bytes.size(), laenge);
        const QByteArray rest = bytes.mid(bytes.lastIndexOf('\n') + 1);
        EXPECT_EQ(rest, QByteArray(rest.size(), ' '));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("k.ini")});
}

TEST(Profile, BlanksBehindTheLastLineAreNoLine)
{
    kptest::TempDir dir;
    const QString ini = dir.write("k.ini", "[S]\nA=1\n      ");
    EXPECT_EQ(keys(ini, "S"), QStringList{"A"});
    ASSERT_TRUE(writeString(ini, "S", "B", "2"));
    EXPECT_EQ(kptest::readAll(ini), QByteArray("[S]\nA=1\nB=2\n"));
    // A last line with other text, or blanks before a line end, is a line and stays.
    const QString andere = dir.write("l.ini", "[S]\nA=1\n   \nB=2");
    ASSERT_TRUE(writeString(andere, "S", "C", "3"));
    EXPECT_EQ(kptest::readAll(andere), QByteArray("[S]\nA=1\n   \nB=2\nC=3\n"));
}

TEST(Profile, DeleteKeyAndSection)
{
    kptest::TempDir dir;
    const QString ini = dir.write("k.ini", kFixture);
    ASSERT_TRUE(deleteKey(ini, "benutzer", "FIRMA"));
    ASSERT_TRUE(deleteKey(ini, "Benutzer", "gibt es nicht"));
    ASSERT_TRUE(deleteSection(ini, "userdaten"));
    EXPECT_EQ(kptest::readAll(ini),
              QByteArray("; Benutzerdaten\n"
                         "orphan=before any section\n"
                         "[Benutzer]\n"
                         "Name = Erika Muster  \n"
                         "# a hash comment\n"
                         "Leer=\n"
                         "\n"
                         "[benutzer]\n"
                         "Name=second section of the same name\n"));
    const QString missing = dir.file("missing.ini");
    EXPECT_TRUE(deleteKey(missing, "A", "B"));
    EXPECT_TRUE(deleteSection(missing, "A"));
    EXPECT_FALSE(QFile::exists(missing));
}
