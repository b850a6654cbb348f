// Office Open XML export of the page bitmaps (see WordExport.h). The package is read whole with QuaZip,
// changed in memory and written in one piece, so a failure leaves no half-written document.
#include "SpgFall/druck/WordExport.h"

#include "platform/core/DateiSchreiben.h"
#include "platform/core/MsgBox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <utility>

namespace {

// These are the only three parts that SpeichereDokument rewrites, and NeuesDokument refuses a
// template that lacks any of them. Every other template part is copied byte for byte.
const QString kDokumentTeil = QStringLiteral("word/document.xml");
const QString kBeziehungen = QStringLiteral("word/_rels/document.xml.rels");
const QString kInhaltstypen = QStringLiteral("[Content_Types].xml");

// toHtmlEscaped turns &, <, > and " into entities, so a title or caption containing them stays
// well-formed text inside a w:t element.
QString xmlText(const QString& s)
{
    return s.toHtmlEscaped();
}

// Run properties: Arial in the given half-points.
QString schrift(int halbpunkte, bool fett)
{
    // The same run properties go into the paragraph mark and into the run. When not bold, bold and
    // italic are switched off explicitly, so a template style that sets them does not show
    // through. For example, 24 half-points gives 12 pt.
    return QStringLiteral("<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>%1"
                          "<w:sz w:val=\"%2\"/><w:szCs w:val=\"%2\"/></w:rPr>")
        .arg(fett ? QStringLiteral("<w:b/>") : QStringLiteral("<w:b w:val=\"0\"/><w:i w:val=\"0\"/>"))
        .arg(halbpunkte);
}

// Raw XML in inhalt (the drawing) goes into the run unescaped; otherwise the text is escaped into
// a w:t. With both empty, an empty paragraph is still written. keepNext binds the paragraph to the
// following one.
QString absatz(const QString& text, const QString& ausrichtung, bool zusammen, int halbpunkte, bool fett,
               const QString& inhalt = {})
{
    const QString rpr = schrift(halbpunkte, fett);
    QString p = QStringLiteral("<w:p><w:pPr>%1<w:jc w:val=\"%2\"/>%3</w:pPr>")
                    .arg(zusammen ? QStringLiteral("<w:keepNext/>") : QString(), ausrichtung, rpr);
    if (!inhalt.isEmpty())
        p += QStringLiteral("<w:r>") + rpr + inhalt + QStringLiteral("</w:r>");
    else if (!text.isEmpty())
        p += QStringLiteral("<w:r>") + rpr + QStringLiteral("<w:t xml:space=\"preserve\">") + xmlText(text) +
             QStringLiteral("</w:t></w:r>");
    return p + QStringLiteral("</w:p>");
}

// An attribute value of the first element `element` in `xml` (0 when missing).
long attribut(const QString& xml, const QString& element, const QString& name)
{
    // \b keeps the element and attribute names whole, and [^>]* stays inside the opening tag.
    // Example: in <w:pgMar w:top="1417" w:right="1134" w:left="1134"/>, asking for w:left gives
    // 1134. A value that is not all digits counts as missing, so it gives 0.
    const QRegularExpression re(QStringLiteral("<%1\\b[^>]*\\b%2=\"(\\d+)\"").arg(QRegularExpression::escape(element),
                                                                               QRegularExpression::escape(name)));
    const auto m = re.match(xml);
    return m.hasMatch() ? m.captured(1).toLong() : 0;
}

// A template part, and all parts together, unpack to no more than this: a package that would unpack to
// gigabytes is refused before it fills the memory.
constexpr qint64 kMaxTeil = qint64(64) << 20;
// 64 MiB for one part, 256 MiB for the whole package, both in uncompressed bytes.
constexpr qint64 kMaxVorlage = qint64(256) << 20;

// Shows the limits in whole MB: 256 and 64.
QString zuGrossText(const QString& datei)
{
    return QStringLiteral("Die Dokumentvorlage %1 entpackt sich zu mehr als %2 MB (ein Teil höchstens %3 MB): sie wird "
                          "nicht verwendet.")
        .arg(datei, QString::number(kMaxVorlage >> 20), QString::number(kMaxTeil >> 20));
}

// A failure with grund left empty means the file could not be read as a zip package. A failure
// with grund set means a size limit was hit, and NeuesDokument reports grund instead of its
// generic message. Parts are collected in archive order; directory entries are skipped.
bool liesZip(const QString& datei, std::vector<std::pair<QString, QByteArray>>& teile, QString& grund)
{
    QuaZip zip(datei);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    qint64 gesamt = 0;
    quint64 angegeben = 0;
    for (bool weiter = zip.goToFirstFile(); weiter; weiter = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return false;
        // The declared sizes first; the reading below holds to the limits whatever a part really holds.
        angegeben += std::min(info.uncompressedSize, quint64(kMaxVorlage) + 1);
        // Each declared size counts at most one byte past the total limit, so a single huge
        // declared value cannot wrap the sum.
        if (info.uncompressedSize > quint64(kMaxTeil) || angegeben > quint64(kMaxVorlage)) {
            grund = zuGrossText(datei);
            return false;
        }
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QString name = zip.getCurrentFileName();
        QByteArray daten;
        for (;;) {
            // The data is read in 1 MiB blocks and the limits are checked after each block. A part
            // that declares 1 KB but inflates to 100 MB is stopped after its 65th block (65 MiB >
            // 64 MiB), whatever it declared.
            const QByteArray block = f.read(1 << 20);
            if (block.isEmpty())
                break;
            daten += block;
            gesamt += block.size();
            if (daten.size() > kMaxTeil || gesamt > kMaxVorlage) {
                grund = zuGrossText(datei);
                return false;
            }
        }
        f.close();
        // An error reported when the entry is closed fails the whole read, with grund left empty.
        if (f.getZipError() != UNZ_OK)
            return false;
        if (!name.endsWith(QLatin1Char('/')))
            teile.emplace_back(name, std::move(daten));
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

} // namespace

// Holds the template in memory from NeuesDokument, through FuegeBildEin, up to SpeichereDokument.
// The three rewritten parts are kept as text for editing; all other parts stay raw bytes until
// they are written back.
struct WordExport::Paket {
    std::vector<std::pair<QString, QByteArray>> teile; // template parts, in template order
    QString dokument;                                   // word/document.xml
    QString beziehungen;                                // word/_rels/document.xml.rels
    QString typen;                                      // [Content_Types].xml
    QString absaetze;                                   // appended paragraphs
    std::vector<std::pair<QString, QByteArray>> medien; // word/media/...
    // Set by NeuesDokument; it is the width of every inserted picture.
    long textbreiteEmu = 0;
    // Pre-incremented per picture, so the first picture gets id 9001.
    long naechsteId = 9000;

    // Exact-name linear search that returns the first match, or nullptr. The pointer points into
    // teile and holds only while teile is not resized.
    QByteArray* teil(const QString& name)
    {
        for (auto& t : teile)
            if (t.first == name)
                return &t.second;
        return nullptr;
    }
};

WordExport::WordExport(WordExportAuftrag auftrag) : m_a(std::move(auftrag)) {}
WordExport::~WordExport() = default;

// m_fehlerGemeldet reflects only the latest message, so a later progress text resets it.
// StartWinWord reads it to decide whether to clear the label.
void WordExport::Meldung(const QString& sMeldung, bool bFehler)
{
    m_fehlerGemeldet = bFehler;
    if (m_a.meldung)
        m_a.meldung(sMeldung, bFehler);
}

// processEvents lets the window repaint and deliver a pending abort click before the flag is
// asked. Without an abbruch function, the export never aborts.
bool WordExport::CheckAbort()
{
    QCoreApplication::processEvents();
    return m_a.abbruch ? m_a.abbruch() : false;
}

// Only regular files count; an empty name or a directory gives false.
bool WordExport::FileExists(const QString& dateiname)
{
    const QFileInfo fi(dateiname);
    return !dateiname.isEmpty() && fi.isFile();
}

bool WordExport::OeffneMitDesktop(const QString& datei)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
}

// Runs OeffneDokument and always releases the package afterwards. The result is true once the
// document is saved, even when no application opens it.
bool WordExport::StartWinWord()
{
    Meldung(QStringLiteral("Microsoft Word wird gestartet"));
    if (CheckAbort())
        return false;
    bool ergebnis = OeffneDokument();
    if (ergebnis) {
        m_paket.reset();
        // The job's opener if it brings one, else the desktop's.
        const auto oeffnen = m_a.oeffnen ? m_a.oeffnen : &WordExport::OeffneMitDesktop;
        // The user is told where the document is, also when nothing on this desktop opens it.
        const QString wo = QStringLiteral("Dokument gespeichert: ") + QDir::toNativeSeparators(m_dokument);
        if (!oeffnen(m_dokument))
            Meldung(wo + QStringLiteral(" (kann nicht geöffnet werden)"), true);
        else
            Meldung(wo);
        return ergebnis;
    }
    // Also frees the package's memory after a failed or aborted export.
    m_paket.reset();
    // Progress texts are cleared at the end; a red failure text stays for the user to read.
    if (!m_fehlerGemeldet)
        Meldung(QString());
    return ergebnis;
}

// The steps are: load the template (or create one when it is missing and the user agrees), insert
// every picture, then save. An abort is checked between the load and the pictures.
bool WordExport::OeffneDokument()
{
    Meldung(QStringLiteral("Öffne das Dokument"));
    // Drops any package left from an earlier call.
    m_paket.reset();
    if (FileExists(m_a.strVorlage)) {
        if (!NeuesDokument(m_a.strVorlage))
            return false;
    } else {
        const int antwort = kp::MsgBox(QStringLiteral("Die benötigte Dokumentvorlage ") + m_a.strVorlage +
                                           QStringLiteral(" existiert nicht. Soll eine neue erstellt werden?"),
                                       kp::mb::YesNo | kp::mb::Question, QStringLiteral("Rückfrage"));
        if (antwort != kp::mb::Yes) {
            Meldung(QStringLiteral("Dokumentvorlage ") + m_a.strVorlage + QStringLiteral(" nicht gefunden!"), true);
            return false;
        }
        if (!NeueVorlage())
            return false;
        Meldung(QStringLiteral("Erstelle eine leere Dokumentenvorlage"));
        // The empty template's file is copied byte for byte to strVorlage, so a later export finds
        // that template. Its contents were already loaded by NeueVorlage.
        QFile leer(m_a.strLeereVorlage);
        if (!leer.open(QIODevice::ReadOnly) || !DokumentSaveAs(m_a.strVorlage, leer.readAll()))
            return false;
    }
    if (CheckAbort())
        return false;
    if (!FuegeBilderEin())
        return false;
    return SpeichereDokument();
}

// The package is built locally and only becomes m_paket when every check passes. After a failure,
// m_paket stays as OeffneDokument reset it.
bool WordExport::NeuesDokument(const QString& sDatei)
{
    auto paket = std::make_unique<Paket>();
    QString grund;
    const bool gelesen = liesZip(sDatei, paket->teile, grund);
    if (!grund.isEmpty()) {
        Meldung(grund, true);
        return false;
    }
    QByteArray* dok = gelesen ? paket->teil(kDokumentTeil) : nullptr;
    QByteArray* rels = gelesen ? paket->teil(kBeziehungen) : nullptr;
    QByteArray* typen = gelesen ? paket->teil(kInhaltstypen) : nullptr;
    if (dok)
        paket->dokument = QString::fromUtf8(*dok);
    // A binary template or any file that is no Office Open XML package cannot be a document's base.
    if (!dok || !rels || !typen || paket->dokument.lastIndexOf(QStringLiteral("</w:body>")) < 0) {
        Meldung(QStringLiteral("Öffnen eines neuen Dokumentens ") + sDatei + QStringLiteral(" mißlungen!"), true);
        return false;
    }
    paket->beziehungen = QString::fromUtf8(*rels);
    paket->typen = QString::fromUtf8(*typen);
    // Text width of the last section: page width less both margins (twips), in EMU (635 per twip).
    const int sect = paket->dokument.lastIndexOf(QStringLiteral("<w:sectPr"));
    // The section properties run from the last "<w:sectPr" to the end of the part. When there are
    // none, every attribute reads 0 and the fallback width applies.
    const QString sectPr = sect >= 0 ? paket->dokument.mid(sect) : QString();
    long breite = attribut(sectPr, QStringLiteral("w:pgSz"), QStringLiteral("w:w")) -
                  attribut(sectPr, QStringLiteral("w:pgMar"), QStringLiteral("w:left")) -
                  attribut(sectPr, QStringLiteral("w:pgMar"), QStringLiteral("w:right"));
    // The width is zero or negative when the attributes are missing or the margins exceed the
    // page. Example: 11906 - 1134 - 1134 = 9638 twips, which is the fallback itself.
    if (breite <= 0)
        breite = 9638; // A4 with 2 cm margins
    // For example, 9638 twips × 635 = 6,120,130 EMU.
    paket->textbreiteEmu = breite * 635;
    m_paket = std::move(paket);
    return true;
}

bool WordExport::NeueVorlage()
{
    if (!FileExists(m_a.strLeereVorlage) || !NeuesDokument(m_a.strLeereVorlage)) {
        Meldung(QStringLiteral("Erstellen einer neuen Dokumentenvorlage mißlungen!"), true);
        return false;
    }
    return true;
}

// The failure text from SchreibeDateiGanz is shown as it is.
bool WordExport::DokumentSaveAs(const QString& sName, const QByteArray& daten)
{
    QString fehler;
    if (!kp::SchreibeDateiGanz(sName, daten, &fehler)) {
        Meldung(fehler, true);
        return false;
    }
    return true;
}

// Pictures are numbered from 1 in list order, and that number names their media part and
// relationship. An abort is checked before each picture, and the first failure stops the rest.
bool WordExport::FuegeBilderEin()
{
    const int anzahl = int(m_a.bilder.size());
    for (int i = 0; i < anzahl; ++i) {
        if (CheckAbort())
            return false;
        const WordBild& b = m_a.bilder[size_t(i)];
        Meldung(QStringLiteral("Bild ") + b.strDatei + QStringLiteral(" wird eingefügt"));
        if (!FuegeBildEin(b, i + 1))
            return false;
    }
    return true;
}

// Any format QImage can load is re-encoded to PNG in memory. The package must already exist, which
// OeffneDokument ensures before calling here.
bool WordExport::FuegeBildEin(const WordBild& b, int nr)
{
    QImage bild;
    QByteArray png;
    QBuffer puffer(&png);
    if (!bild.load(b.strDatei) || bild.isNull() || !puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, "PNG")) {
        Meldung(QStringLiteral("Einfügen des Bildes ") + b.strDatei + QStringLiteral(" in das Word-Dokument mißlungen!"),
                true);
        return false;
    }
    Paket& p = *m_paket;
    // The media file name and relationship id derive from nr, so each picture of one export gets
    // its own pair.
    const QString datei = QStringLiteral("korval_bild%1.png").arg(nr);
    const QString rid = QStringLiteral("rIdKorval%1").arg(nr);
    const long id = ++p.naechsteId;
    const long cx = p.textbreiteEmu;
    // The aspect ratio is kept and the result rounded. For example, a 2000 × 1000 bitmap at cx
    // 6,120,130 gives cy = 3,060,065. The width cannot be 0 here, since a null image was refused
    // above.
    const long cy = long(double(cx) * bild.height() / bild.width() + 0.5);
    p.medien.emplace_back(QStringLiteral("word/media/") + datei, png);
    // Added as the last relationship, just before the closing tag.
    p.beziehungen.insert(p.beziehungen.lastIndexOf(QStringLiteral("</Relationships>")),
                         QStringLiteral("<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/"
                                        "officeDocument/2006/relationships/image\" Target=\"media/%2\"/>")
                             .arg(rid, datei));
    // The docPr and cNvPr elements share id %3. The two-argument arg fills %5 with the file name
    // and %6 with the relationship id.
    const QString zeichnung =
        QStringLiteral(
            "<w:drawing><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
            "distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"%1\" cy=\"%2\"/>"
            "<wp:docPr id=\"%3\" name=\"Bild %4\"/><wp:cNvGraphicFramePr>"
            "<a:graphicFrameLocks xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" noChangeAspect=\"1\"/>"
            "</wp:cNvGraphicFramePr><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
            "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr>"
            "<pic:cNvPr id=\"%3\" name=\"%5\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
            "<a:blip xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:embed=\"%6\"/>"
            "<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
            "<a:ext cx=\"%1\" cy=\"%2\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
            "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>")
            .arg(cx)
            .arg(cy)
            .arg(id)
            .arg(nr)
            .arg(datei, rid);
    // Bold 12 pt title and centred picture, both keepNext, then a plain 12 pt caption without
    // keepNext. The three stay on one page and the next title starts a new group.
    p.absaetze += absatz(b.strTitel, QStringLiteral("center"), true, 24, true);
    p.absaetze += absatz(QString(), QStringLiteral("center"), true, 20, false, zeichnung);
    p.absaetze += absatz(b.strUnterschrift, QStringLiteral("left"), false, 24, false);
    return true;
}

QString WordExport::freierName() const
{
    QString name = m_a.strPlanName.trimmed();
    static const QRegularExpression verboten(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(verboten, QStringLiteral("_"));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Anlagenplan");
    const QDir ziel(m_a.strZielOrdner);
    QString pfad = ziel.filePath(name + QStringLiteral(".docx"));
    // A link of that name, also one that leads nowhere, is somebody's: it is left alone.
    const auto belegt = [](const QString& p) { return QFileInfo::exists(p) || QFileInfo(p).isSymLink(); };
    for (int n = 2; belegt(pfad); ++n)
        pfad = ziel.filePath(QStringLiteral("%1 (%2).docx").arg(name, QString::number(n)));
    return pfad;
}

bool WordExport::SpeichereDokument()
{
    Paket& p = *m_paket;
    // The body's content goes before its closing section properties (or at its end when it has none).
    QString dok = p.dokument;
    // The last "<w:sectPr" before </w:body> is used only when it lies inside the body; otherwise
    // the paragraphs go directly before </w:body>.
    const int ende = dok.lastIndexOf(QStringLiteral("</w:body>"));
    const int sect = dok.lastIndexOf(QStringLiteral("<w:sectPr"), ende);
    const int bodyStart = dok.indexOf(QStringLiteral("<w:body"));
    dok.insert(sect > bodyStart ? sect : ende, p.absaetze);
    QString typen = p.typen;
    // A template's main content type becomes a document's, so a .dotx saves as a .docx. A .docx
    // template passes unchanged.
    typen.replace(QStringLiteral("wordprocessingml.template.main+xml"), QStringLiteral("wordprocessingml.document.main+xml"));
    // A png Default is added only when none exists, compared case-insensitively.
    if (!typen.contains(QStringLiteral("Extension=\"png\""), Qt::CaseInsensitive))
        typen.insert(typen.lastIndexOf(QStringLiteral("</Types>")),
                     QStringLiteral("<Default Extension=\"png\" ContentType=\"image/png\"/>"));

    // The whole package is built in this buffer. Nothing reaches the disk until it is complete.
    QByteArray zipDaten;
    {
        QBuffer puffer(&zipDaten);
        QuaZip zip(&puffer);
        bool ok = zip.open(QuaZip::mdCreate);
        // ok is sticky: after the first failed part, all later writes are skipped, and the failure
        // is reported once below.
        auto schreibe = [&](const QString& name, const QByteArray& daten) {
            if (!ok)
                return;
            QuaZipFile f(&zip);
            ok = f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) && f.write(daten) == daten.size();
            f.close();
            ok = ok && f.getZipError() == ZIP_OK;
        };
        // Template parts keep their template order, with the three edited parts substituted. New
        // media follow after them.
        for (const auto& [name, daten] : p.teile) {
            if (name == kDokumentTeil)
                schreibe(name, dok.toUtf8());
            else if (name == kBeziehungen)
                schreibe(name, p.beziehungen.toUtf8());
            else if (name == kInhaltstypen)
                schreibe(name, typen.toUtf8());
            else
                schreibe(name, daten);
        }
        for (const auto& [name, daten] : p.medien)
            schreibe(name, daten);
        zip.close();
        if (!ok || zip.getZipError() != ZIP_OK) {
            Meldung(QStringLiteral("Speichern der Datei ") + freierName() + QStringLiteral(" mißlungen!"), true);
            return false;
        }
    }
    // The export folder is created when missing. The name in the failure message is the one the
    // file would have received.
    if (!QDir().mkpath(m_a.strZielOrdner)) {
        Meldung(QStringLiteral("Speichern der Datei ") + freierName() + QStringLiteral(" mißlungen!"), true);
        return false;
    }
    // The free name is found only after the folder exists. Only its file name part is passed on,
    // together with the folder.
    const QString ziel = freierName();
    // Written into the opened export folder: a link or folder swapped in meanwhile cannot send it elsewhere.
    QString fehler;
    if (!kp::SchreibeDateiUnter(m_a.strZielOrdner, QFileInfo(ziel).fileName(), zipDaten, &fehler)) {
        Meldung(fehler, true);
        return false;
    }
    // Set only after a successful write, so Dokument() stays empty after any failure.
    m_dokument = ziel;
    return true;
}
