// INI reader and writer. The file is read whole into lines; a write changes or inserts one line (or
// removes lines) and saves the whole file through a temporary file, so that a failed write leaves the
// old file as it was; where its folder takes no temporary, in place in one write, a shorter text filled
// up with blanks behind its last line (which the reader drops). Encoding and line ends of an existing
// file are kept.
#include "platform/profile/Profile.h"
#include "platform/profile/Cp1252.h"
#include "platform/core/DateiSchreiben.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace kp::profile {

namespace {

enum class Encoding { Utf8, Utf8Bom, Cp1252 };

struct IniFile {
    QStringList lines;
    Encoding encoding = Encoding::Utf8;
    QString eol = QStringLiteral("\n");
    bool unreadable = false; // there, but not readable: a write would lose its lines
};

IniFile load(const QString& path)
{
    IniFile f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        f.unreadable = QFileInfo::exists(path);
        return f;
    }
    QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        f.encoding = Encoding::Utf8Bom;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8.decode(bytes);
    if (utf8.hasError()) {
        f.encoding = Encoding::Cp1252;
        text = decodeCp1252(bytes);
    }
    // A rewrite in place fills a shorter text up to the old length with blanks behind its last line end.
    const qsizetype nachLetzterZeile = text.lastIndexOf(u'\n') + 1;
    if (std::all_of(text.cbegin() + nachLetzterZeile, text.cend(), [](QChar c) { return c == u' '; }))
        text.truncate(nachLetzterZeile);
    const int firstNl = text.indexOf(u'\n');
    if (firstNl > 0 && text[firstNl - 1] == u'\r')
        f.eol = QStringLiteral("\r\n");
    if (text.isEmpty())
        return f;
    f.lines = text.split(u'\n');
    if (f.lines.last().isEmpty())
        f.lines.removeLast(); // the file's closing line end
    for (QString& l : f.lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return f;
}

bool save(const QString& path, const IniFile& f)
{
    if (f.unreadable)
        return false;
    QString text;
    for (const QString& l : f.lines)
        text += l + f.eol;
    QByteArray bytes;
    if (f.encoding == Encoding::Cp1252) {
        // A value without a Windows-1252 byte would be lost: the file becomes UTF-8 instead.
        if (!encodeCp1252(text, bytes))
            bytes = text.toUtf8();
    } else {
        bytes = text.toUtf8();
        if (f.encoding == Encoding::Utf8Bom)
            bytes.prepend("\xEF\xBB\xBF");
    }
    return kp::SchreibeDateiGanz(path, bytes, nullptr, ' ');
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The section name of a "[name]" line, or a null string for other lines.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const int close = t.indexOf(u']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// The key of a "key=value" line, or a null string for other lines.
QString keyName(const QString& line, QString* value = nullptr)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u'[') || isComment(t))
        return {};
    const int eq = t.indexOf(u'=');
    if (eq < 0)
        return {};
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return t.left(eq).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line range [first, end) of the body of the first section named `section`; first = -1 when missing.
struct Range {
    int header = -1;
    int end = -1;
};

Range findSection(const QStringList& lines, const QString& section)
{
    Range r;
    const QString wanted = section.trimmed();
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (name.isNull())
            continue;
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(name, wanted))
            r.header = i;
    }
    if (r.header >= 0)
        r.end = lines.size();
    return r;
}

int findKey(const QStringList& lines, const Range& r, const QString& key, QString* value = nullptr)
{
    const QString wanted = key.trimmed();
    for (int i = r.header + 1; i < r.end; ++i) {
        const QString k = keyName(lines[i], value);
        if (!k.isNull() && sameName(k, wanted))
            return i;
    }
    return -1;
}

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// The platform's reader drops one pair of enclosing double or single quotes.
bool isQuoted(const QString& v)
{
    return v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
}

} // namespace

std::optional<QString> readString(const QString& file, const QString& section, const QString& key)
{
    const IniFile f = load(file);
    const Range r = findSection(f.lines, section);
    if (r.header < 0)
        return std::nullopt;
    QString value;
    if (findKey(f.lines, r, key, &value) < 0)
        return std::nullopt;
    if (isQuoted(value))
        value = value.mid(1, value.size() - 2);
    return value;
}

bool writeString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    // A line break, or a key that cannot be read back, would change the file's structure.
    const QString k = key.trimmed();
    const QString s = section.trimmed();
    if (k.isEmpty() || k.contains(u'=') || k.startsWith(u'[') || isComment(k) || hasLineBreak(k)
        || hasLineBreak(s) || s.contains(u']') || hasLineBreak(value))
        return false;
    // The reader strips blanks and one pair of quotes: such values are quoted so that they read back.
    QString stored = value;
    if (value != value.trimmed() || isQuoted(value))
        stored = u'"' + value + u'"';
    const QString line = k + u'=' + stored;

    IniFile f = load(file);
    const Range r = findSection(f.lines, s);
    if (r.header < 0) {
        if (!f.lines.isEmpty() && !f.lines.last().trimmed().isEmpty())
            f.lines << QString();
        f.lines << u'[' + s + u']' << line;
    } else {
        const int at = findKey(f.lines, r, k);
        if (at >= 0) {
            f.lines[at] = line;
        } else {
            // After the section's last non-blank line, so that a blank line before the next section stays.
            int insertAt = r.end;
            while (insertAt - 1 > r.header && f.lines[insertAt - 1].trimmed().isEmpty())
                --insertAt;
            f.lines.insert(insertAt, line);
        }
    }
    return save(file, f);
}

bool deleteKey(const QString& file, const QString& section, const QString& key)
{
    IniFile f = load(file);
    if (f.unreadable)
        return false;
    const Range r = findSection(f.lines, section);
    if (r.header < 0)
        return true;
    const int at = findKey(f.lines, r, key);
    if (at < 0)
        return true;
    f.lines.removeAt(at);
    return save(file, f);
}

bool deleteSection(const QString& file, const QString& section)
{
    IniFile f = load(file);
    if (f.unreadable)
        return false;
    const Range r = findSection(f.lines, section);
    if (r.header < 0)
        return true;
    f.lines.remove(r.header, r.end - r.header);
    return save(file, f);
}

QStringList sections(const QString& file)
{
    QStringList out;
    for (const QString& l : load(file).lines) {
        const QString name = sectionName(l);
        if (!name.isNull())
            out << name;
    }
    return out;
}

QStringList keys(const QString& file, const QString& section)
{
    const IniFile f = load(file);
    const Range r = findSection(f.lines, section);
    QStringList out;
    if (r.header < 0)
        return out;
    for (int i = r.header + 1; i < r.end; ++i) {
        const QString k = keyName(f.lines[i]);
        if (!k.isNull())
            out << k;
    }
    return out;
}

QString decodeText(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(b);
    return utf8.hasError() ? decodeCp1252(b) : text;
}

} // namespace kp::profile
