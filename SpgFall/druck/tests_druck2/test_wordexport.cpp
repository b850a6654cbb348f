// The word-processor export: the document written from the delivered template (paragraphs, properties,
// embedded pictures, the template's other parts), its file name, and every failure and abort road with
// the label texts. A conversion with LibreOffice shows the result when it is installed.
#include "SpgFall/druck/WordExport.h"
#include "platform/core/MsgBox.h"
#include "tests/TestSupport.h"
#include "tests/BildAblage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// The delivered template is found through the build's program folder; every test starts from it.
const QString kVorlage = QStringLiteral(KP_PROGRAM_DIR "/WordVorl/Korval.dotx");

// Gives the unpacked bytes of one entry of a zip archive. It returns an empty array when the
// archive can't be opened, the entry is absent or it can't be read.
QByteArray zipTeil(const QString& zipDatei, const QString& teil)
{
    QuaZip zip(zipDatei);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(teil))
        return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Names of all entries in the archive, used to count the pictures under word/media/.
QStringList zipNamen(const QString& zipDatei)
{
    QuaZip zip(zipDatei);
    zip.open(QuaZip::mdUnzip);
    return zip.getFileNameList();
}

// One paragraph of the body as the test reads it.
struct Absatz {
    QString text;
    // Name of the run font taken from `w:ascii`; the later run in a paragraph wins.
    QString jc;
    bool keepNext = false;
    bool bold = false;
    QString font;
    // Run size in half-points: 20 is 10 pt, 24 is 12 pt.
    int sz = 0;
    QString blip; // relationship of an embedded picture
    // Width of the embedded picture in EMU, from `wp:extent`.
    long cx = 0;
};

// Walks `word/document.xml` and gives one entry per `w:p`. Bold, font and size count only inside a
// `w:r`, so paragraph-mark run properties are ignored. Texts of all `w:t` in a paragraph are
// joined. Elements before the first paragraph are skipped, so `vorSectPr` is set only by a
// `w:sectPr` that comes after at least one paragraph.
std::vector<Absatz> absaetze(const QByteArray& xml, bool* vorSectPr)
{
    std::vector<Absatz> out;
    QXmlStreamReader r(xml);
    bool inRun = false;
    *vorSectPr = false;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView n = r.qualifiedName();
        if (r.isStartElement()) {
            // `w:r` is tested before the empty check, so a run flag is kept even before the first
            // paragraph.
            if (n == u"w:p")
                out.emplace_back();
            else if (n == u"w:r")
                inRun = true;
            else if (out.empty())
                continue;
            else if (n == u"w:jc")
                out.back().jc = r.attributes().value(QStringLiteral("w:val")).toString();
            else if (n == u"w:keepNext")
                out.back().keepNext = true;
            else if (n == u"w:b" && inRun)
                out.back().bold = r.attributes().value(QStringLiteral("w:val")) != u"0";
            else if (n == u"w:rFonts" && inRun)
                out.back().font = r.attributes().value(QStringLiteral("w:ascii")).toString();
            else if (n == u"w:sz" && inRun)
                out.back().sz = r.attributes().value(QStringLiteral("w:val")).toInt();
            else if (n == u"w:t")
                out.back().text += r.readElementText();
            else if (n == u"a:blip")
                out.back().blip = r.attributes().value(QStringLiteral("r:embed")).toString();
            else if (n == u"wp:extent")
                out.back().cx = r.attributes().value(QStringLiteral("cx")).toLong();
            else if (n == u"w:sectPr")
                *vorSectPr = true;
        } else if (r.isEndElement() && n == u"w:r") {
            // Leaving the run ends the run-only properties, so a later `w:rPr` of the paragraph
            // mark is not counted.
            inRun = false;
        }
    }
    // A malformed part fails the calling test but still returns the paragraphs read so far.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

// Fixture with two page bitmaps, a cover and a parts list, both 947×613. The callbacks record each
// message with its red flag and each document the export tries to open.
class WordExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kVorlage));
        for (int i = 0; i < 2; ++i) {
            // Drawn instead of loaded, so the test needs only the template on disk; the size is
            // checked again on the PNG inside the document.
            QImage bild(947, 613, QImage::Format_RGB32);
            bild.fill(Qt::white);
            QPainter p(&bild);
            p.setFont(QFont(QStringLiteral("Liberation Sans"), 40));
            p.drawRect(20, 20, 900, 570);
            p.drawText(bild.rect(), Qt::AlignCenter, i == 0 ? QStringLiteral("Deckblatt") : QStringLiteral("Stückliste"));
            p.end();
            const QString datei = t.file(i == 0 ? QStringLiteral("Deckblatt.BMP") : QStringLiteral("Bild 1_Stuecklisten 1.BMP"));
            ASSERT_TRUE(bild.save(datei, "BMP"));
            // The second field is the bitmap file and the third the caption expected under the
            // picture; the first stays empty here.
            auftrag.bilder.push_back({QString(), datei, i == 0 ? QStringLiteral("Deckblatt") : QStringLiteral("Stückliste (Gesamt)")});
        }
        auftrag.strVorlage = kVorlage;
        auftrag.strLeereVorlage = kVorlage;
        auftrag.strZielOrdner = t.file(QStringLiteral("Export"));
        auftrag.strPlanName = QStringLiteral("Halle 1");
        auftrag.meldung = [this](const QString& s, bool rot) { meldungen.push_back({s, rot}); };
        // Records the path and answers with `oeffnenGelingt`, so a test can make opening fail.
        auftrag.oeffnen = [this](const QString& d) {
            geoeffnet << d;
            return oeffnenGelingt;
        };
    }
    QStringList texte() const
    {
        QStringList l;
        for (const auto& m : meldungen)
            l << m.first;
        return l;
    }

    kptest::TempDir t;
    WordExportAuftrag auftrag;
    std::vector<std::pair<QString, bool>> meldungen;
    QStringList geoeffnet;
    bool oeffnenGelingt = true;
};

} // namespace

// One picture takes three paragraphs: title, picture and caption. Two pictures give six.
TEST_F(WordExportTest, CoverAndPartsListGiveSixParagraphsAndTwoPictures)
{
    WordExport w(auftrag);
    ASSERT_TRUE(w.StartWinWord()) << texte().join(QLatin1Char('|')).toStdString();
    const QString dok = t.file(QStringLiteral("Export/Halle 1.docx"));
    EXPECT_EQ(w.Dokument(), dok);
    EXPECT_EQ(geoeffnet, QStringList{dok});
    // The messages come in this order, with one insertion message per bitmap and the saved path
    // last.
    EXPECT_EQ(texte(), (QStringList{"Microsoft Word wird gestartet", "Öffne das Dokument",
                                    "Bild " + auftrag.bilder[0].strDatei + " wird eingefügt",
                                    "Bild " + auftrag.bilder[1].strDatei + " wird eingefügt",
                                    "Dokument gespeichert: " + dok}));
    EXPECT_FALSE(meldungen.back().second);

    bool vorSectPr = false;
    const auto p = absaetze(zipTeil(dok, QStringLiteral("word/document.xml")), &vorSectPr);
    // The section properties of the template stay behind the inserted paragraphs.
    EXPECT_TRUE(vorSectPr);
    ASSERT_EQ(p.size(), 6u);
    // The picture fills the text width: 11906 minus two margins of 1134 is 9638 twips; at 635 EMU
    // per twip that is 6120130 EMU.
    const long textbreite = (11906 - 1134 - 1134) * 635L;
    for (int i = 0; i < 2; ++i) {
        const Absatz& titel = p[size_t(3 * i)];
        const Absatz& bild = p[size_t(3 * i + 1)];
        const Absatz& unter = p[size_t(3 * i + 2)];
        EXPECT_EQ(titel.jc, QStringLiteral("center"));
        EXPECT_TRUE(titel.keepNext);
        EXPECT_TRUE(titel.text.isEmpty()); // the page routines give no title
        EXPECT_EQ(bild.jc, QStringLiteral("center"));
        EXPECT_TRUE(bild.keepNext);
        EXPECT_EQ(bild.font, QStringLiteral("Arial"));
        EXPECT_EQ(bild.sz, 20);
        EXPECT_FALSE(bild.bold);
        EXPECT_EQ(bild.cx, textbreite);
        EXPECT_EQ(unter.jc, QStringLiteral("left"));
        EXPECT_FALSE(unter.keepNext);
        EXPECT_EQ(unter.font, QStringLiteral("Arial"));
        EXPECT_EQ(unter.sz, 24);
        EXPECT_FALSE(unter.bold);
        EXPECT_EQ(unter.text, auftrag.bilder[size_t(i)].strUnterschrift);
        // The picture the relationship names is the page, as PNG.
        const QString rels = QString::fromUtf8(zipTeil(dok, QStringLiteral("word/_rels/document.xml.rels")));
        // Finds the relationship with the picture's Id and captures its target, a path relative to
        // `word/`.
        const QRegularExpression re(QStringLiteral("Id=\"%1\"[^>]*Target=\"([^\"]+)\"").arg(bild.blip));
        const auto m = re.match(rels);
        ASSERT_TRUE(m.hasMatch()) << bild.blip.toStdString();
        QImage png;
        ASSERT_TRUE(png.loadFromData(zipTeil(dok, QStringLiteral("word/") + m.captured(1)), "PNG"));
        EXPECT_EQ(png.size(), QSize(947, 613));
    }
    // Each page has its own picture part.
    EXPECT_NE(p[1].blip, p[4].blip);
    // A title with text is Arial 12 bold.
    {
        // One page with a title holding `&`, `<` and `>`: read back unescaped, it must equal what
        // was typed.
        auftrag.bilder.resize(1);
        auftrag.bilder[0].strTitel = QStringLiteral("Titel & <Seite>");
        WordExport w2(auftrag);
        ASSERT_TRUE(w2.StartWinWord());
        // The first document already exists, so the second one of the same plan gets " (2)".
        EXPECT_EQ(w2.Dokument(), t.file(QStringLiteral("Export/Halle 1 (2).docx")));
        const auto q = absaetze(zipTeil(w2.Dokument(), QStringLiteral("word/document.xml")), &vorSectPr);
        ASSERT_EQ(q.size(), 3u);
        EXPECT_EQ(q[0].text, QStringLiteral("Titel & <Seite>"));
        EXPECT_TRUE(q[0].bold);
        EXPECT_EQ(q[0].sz, 24);
        EXPECT_EQ(q[0].font, QStringLiteral("Arial"));
    }
    // The template's other parts come over unchanged; the main part is a document now.
    EXPECT_EQ(zipTeil(dok, QStringLiteral("word/styles.xml")), zipTeil(kVorlage, QStringLiteral("word/styles.xml")));
    EXPECT_EQ(zipTeil(dok, QStringLiteral("word/header1.xml")), zipTeil(kVorlage, QStringLiteral("word/header1.xml")));
    const QByteArray typen = zipTeil(dok, QStringLiteral("[Content_Types].xml"));
    // The content type is changed from template to document, and PNG is registered for the
    // pictures.
    EXPECT_TRUE(typen.contains("wordprocessingml.document.main+xml"));
    EXPECT_FALSE(typen.contains("template.main"));
    EXPECT_TRUE(typen.contains("Extension=\"png\""));
    // Counted in the first document, which holds two pictures.
    EXPECT_EQ(zipNamen(dok).filter(QStringLiteral("word/media/")).size(), 2);
}

// Each failure gives a red last message, and no document is left behind or opened.
TEST_F(WordExportTest, FailuresAreRedAndWriteNothing)
{
    // A binary ".dot" is no package.
    const QString dot = t.write(QStringLiteral("Korval.dot"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 binary", 16));
    // A file that is not a zip package is refused when it is opened as the template.
    auftrag.strVorlage = dot;
    {
        WordExport w(auftrag);
        EXPECT_FALSE(w.StartWinWord());
        ASSERT_FALSE(meldungen.empty());
        EXPECT_EQ(meldungen.back(), std::make_pair("Öffnen eines neuen Dokumentens " + dot + " mißlungen!", true));
    }
    // A page bitmap that is gone.
    meldungen.clear();
    auftrag.strVorlage = kVorlage;
    // The second bitmap is deleted, so the export fails only when it reaches that picture.
    QFile::remove(auftrag.bilder[1].strDatei);
    {
        WordExport w(auftrag);
        EXPECT_FALSE(w.StartWinWord());
        EXPECT_EQ(meldungen.back(),
                  std::make_pair("Einfügen des Bildes " + auftrag.bilder[1].strDatei + " in das Word-Dokument mißlungen!", true));
    }
    // Neither failed run tried to open a document or left a file in the target folder.
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(QDir(auftrag.strZielOrdner).entryList(QDir::Files).isEmpty());
    // Nothing opens the document: it is written all the same.
    meldungen.clear();
    auftrag.bilder.resize(1);
    // Opening fails, but the document is saved and the red message gives its path.
    oeffnenGelingt = false;
    {
        WordExport w(auftrag);
        EXPECT_TRUE(w.StartWinWord());
        // The user learns where it is.
        EXPECT_EQ(meldungen.back(),
                  std::make_pair("Dokument gespeichert: " + w.Dokument() + " (kann nicht geöffnet werden)", true));
        EXPECT_TRUE(QFile::exists(w.Dokument()));
    }
}

namespace {

// The delivered template with parts added whose headers declare `groesse` bytes each: a few stored bytes
// stand for a part that would unpack to that much.
QString vorlageMitTeilen(const kptest::TempDir& t, const QString& name, int anzahl, quint64 groesse)
{
    const QString datei = t.file(name);
    QuaZip quelle(kVorlage);
    QuaZip ziel(datei);
    if (!quelle.open(QuaZip::mdUnzip) || !ziel.open(QuaZip::mdCreate))
        return {};
    for (bool weiter = quelle.goToFirstFile(); weiter; weiter = quelle.goToNextFile()) {
        QuaZipFile ein(&quelle);
        ein.open(QIODevice::ReadOnly);
        QuaZipFile aus(&ziel);
        aus.open(QIODevice::WriteOnly, QuaZipNewInfo(quelle.getCurrentFileName()));
        aus.write(ein.readAll());
    }
    for (int i = 0; i < anzahl; ++i) {
        QuaZipNewInfo info(QStringLiteral("word/media/gross%1.bin").arg(i));
        info.uncompressedSize = groesse;
        QuaZipFile aus(&ziel);
        // Method 0 and the final `true` select raw stored writing, which keeps
        // `info.uncompressedSize` as given.
        if (!aus.open(QIODevice::WriteOnly, info, nullptr, 0x12345678u, 0, 0, true))
            return {};
        aus.write("abc");
    }
    ziel.close();
    return ziel.getZipError() == ZIP_OK ? datei : QString();
}

} // namespace

TEST_F(WordExportTest, ATemplateThatWouldUnpackToGigabytesIsRefused)
{
    // One 3 GB part exceeds the 64 MB per-part limit. Five parts of 60 MB (60 << 20 = 62914560
    // bytes) each pass that limit, but together they make 300 MB, over the 256 MB total.
    struct Fall {
        const char* name;
        int anzahl;
        quint64 groesse;
    } faelle[] = {
        {"ein_teil.dotx", 1, 3000000000ull},   // one part of 3 GB
        {"viele_teile.dotx", 5, 60ull << 20},  // five parts of 60 MB each, 300 MB together
    };
    for (const Fall& f : faelle) {
        const QString vorlage = vorlageMitTeilen(t, QLatin1String(f.name), f.anzahl, f.groesse);
        ASSERT_FALSE(vorlage.isEmpty()) << f.name;
        meldungen.clear();
        auftrag.strVorlage = vorlage;
        WordExport w(auftrag);
        EXPECT_FALSE(w.StartWinWord()) << f.name;
        ASSERT_FALSE(meldungen.empty());
        EXPECT_EQ(meldungen.back(), std::make_pair("Die Dokumentvorlage " + vorlage +
                                                       " entpackt sich zu mehr als 256 MB (ein Teil höchstens 64 MB): sie "
                                                       "wird nicht verwendet.",
                                                   true));
        EXPECT_TRUE(geoeffnet.isEmpty());
        // The target folder is either absent or empty: the template is refused before anything is
        // written.
        EXPECT_FALSE(QDir(auftrag.strZielOrdner).exists() && !QDir(auftrag.strZielOrdner).isEmpty());
    }
    // Parts of a sane size are taken over.
    auftrag.strVorlage = vorlageMitTeilen(t, QStringLiteral("klein.dotx"), 0, 0);
    WordExport w(auftrag);
    EXPECT_TRUE(w.StartWinWord()) << texte().join(QLatin1Char('|')).toStdString();
}

// The export runs inside `MitDateiGrenze` with a 4096-byte limit. The lambda hands back its result
// and the last message through its return value and `text`.
TEST_F(WordExportTest, AFullDiskGivesNoDocumentAndSaysWhy)
{
    // The document is far larger than 4 KB: the disk fills while it is written.
    const auto e = kptest::MitDateiGrenze(4096, [&](QString& text) {
        WordExport w(auftrag);
        const bool ok = w.StartWinWord();
        text = meldungen.empty() ? QString() : meldungen.back().first;
        return ok;
    });
    ASSERT_TRUE(e.beendet);
    EXPECT_FALSE(e.ok);
    const QString dok = t.file(QStringLiteral("Export/Halle 1.docx"));
    EXPECT_EQ(e.text, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: die Datei wird größer, als das System "
                                     "erlaubt.")
                          .arg(dok));
    EXPECT_FALSE(QFile::exists(dok));
    // Hidden files count too, so no half-written temporary file may stay.
    EXPECT_TRUE(QDir(auftrag.strZielOrdner).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A dangling link under the first document name must not be written through. The export takes the
// next free name and leaves the link as it was.
TEST_F(WordExportTest, ALinkNamedLikeTheDocumentSendsNothingOutside)
{
    kptest::TempDir aussen;
    QDir().mkpath(auftrag.strZielOrdner);
    // A link that leads nowhere yet, under the document's name.
    const QString link = t.file(QStringLiteral("Export/Halle 1.docx"));
    ASSERT_TRUE(QFile::link(aussen.file(QStringLiteral("raus.docx")), link));
    WordExport w(auftrag);
    ASSERT_TRUE(w.StartWinWord()) << texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w.Dokument(), t.file(QStringLiteral("Export/Halle 1 (2).docx")));
    EXPECT_TRUE(zipNamen(w.Dokument()).contains(QStringLiteral("word/document.xml")));
    EXPECT_TRUE(QDir(aussen.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// A plan name or a template name that holds "%1" or "%2" stands as typed: in the names of the plan's
// documents, the second one too, and in the template's refusal.
TEST_F(WordExportTest, NamesWithAPercentSignStayAsTyped)
{
    // A literal "%1" in the plan name must not be taken as a placeholder, neither in the first
    // name nor in the " (2)" one.
    auftrag.bilder.resize(1);
    auftrag.strPlanName = QStringLiteral("Halle %1");
    for (const QString& name : {QStringLiteral("Export/Halle %1.docx"), QStringLiteral("Export/Halle %1 (2).docx")}) {
        WordExport w(auftrag);
        ASSERT_TRUE(w.StartWinWord()) << texte().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.Dokument(), t.file(name));
    }
    // A template name with "%2 %3" and a 3 GB part: the refusal must quote the name as typed.
    auftrag.strVorlage = vorlageMitTeilen(t, QStringLiteral("Vorlage %2 %3.dotx"), 1, 3000000000ull);
    ASSERT_FALSE(auftrag.strVorlage.isEmpty());
    WordExport w(auftrag);
    EXPECT_FALSE(w.StartWinWord());
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().first, "Die Dokumentvorlage " + auftrag.strVorlage
                                          + " entpackt sich zu mehr als 256 MB (ein Teil höchstens 64 MB): sie wird "
                                            "nicht verwendet.");
}

// A missing template triggers one yes/no question. "No" ends the export with a red message; "Yes"
// creates the template from the empty one and goes on.
TEST_F(WordExportTest, MissingTemplateNoOrYes)
{
    const QString fehlt = t.file(QStringLiteral("Vorlagen/Meine.dotx"));
    QDir().mkpath(t.file(QStringLiteral("Vorlagen")));
    auftrag.strVorlage = fehlt;
    {
        kp::MsgBoxRecorder mb;
        mb.queue(kp::mb::No);
        WordExport w(auftrag);
        EXPECT_FALSE(w.StartWinWord());
        ASSERT_EQ(mb.calls().size(), 1u);
        EXPECT_EQ(mb.calls()[0].prompt,
                  "Die benötigte Dokumentvorlage " + fehlt + " existiert nicht. Soll eine neue erstellt werden?");
        EXPECT_EQ(mb.calls()[0].style, kp::mb::YesNo | kp::mb::Question);
        EXPECT_EQ(mb.calls()[0].title, QStringLiteral("Rückfrage"));
        EXPECT_EQ(meldungen.back(), std::make_pair("Dokumentvorlage " + fehlt + " nicht gefunden!", true));
        EXPECT_FALSE(QFile::exists(fehlt));
    }
    meldungen.clear();
    {
        kp::MsgBoxRecorder mb;
        mb.queue(kp::mb::Yes);
        WordExport w(auftrag);
        EXPECT_TRUE(w.StartWinWord());
        EXPECT_TRUE(texte().contains(QStringLiteral("Erstelle eine leere Dokumentenvorlage")));
        // The empty template is `kVorlage` in this fixture, so the new file is its byte-for-byte
        // copy.
        EXPECT_EQ(kptest::readAll(fehlt), kptest::readAll(kVorlage)); // the program's empty template
        bool vorSectPr = false;
        EXPECT_EQ(absaetze(zipTeil(w.Dokument(), QStringLiteral("word/document.xml")), &vorSectPr).size(), 6u);
    }
}

// The abort callback returns true on its fourth call, which comes before the second picture. So
// exactly one picture is inserted, and the run ends without a document.
TEST_F(WordExportTest, AbortAfterOnePictureWritesNothing)
{
    int pruefungen = 0;
    // Checks: before opening, after opening, before picture 1, before picture 2.
    auftrag.abbruch = [&] { return ++pruefungen >= 4; };
    WordExport w(auftrag);
    EXPECT_FALSE(w.StartWinWord());
    EXPECT_EQ(pruefungen, 4);
    EXPECT_EQ(texte().filter(QStringLiteral("wird eingefügt")).size(), 1);
    // An abort ends with an empty message that is not red.
    EXPECT_EQ(meldungen.back(), std::make_pair(QString(), false));
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_FALSE(QDir(auftrag.strZielOrdner).exists() && !QDir(auftrag.strZielOrdner).isEmpty());
    // Abort before anything: no further text.
    meldungen.clear();
    // An abort at the first check stops after the start message.
    auftrag.abbruch = [] { return true; };
    WordExport w2(auftrag);
    EXPECT_FALSE(w2.StartWinWord());
    EXPECT_EQ(texte(), QStringList{"Microsoft Word wird gestartet"});
}

TEST_F(WordExportTest, LibreOfficeConvertsTheDocument)
{
    // The test runs only where a `soffice` executable is on the path.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    WordExport w(auftrag);
    ASSERT_TRUE(w.StartWinWord());
    QProcess p;
    // A profile folder inside the temp dir keeps the conversion away from any existing user
    // profile. The PDF is written next to it and named after the document.
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + t.file(QStringLiteral("lo")),
                      QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), t.path(), w.Dokument()});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString pdf = t.file(QStringLiteral("Halle 1.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    // If a picture folder is configured, the PDF is also rendered to PNG at 50 dpi there for
    // viewing.
    if (const QString d = kptest::BildOrdner(); !d.isEmpty()) {
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), pdf,
                                                       d + QStringLiteral("/wordexport")});
    }
}
