// Texts, settings, protocol and error log of the error component.
#include "QuenraErrPtnr/modErrPtnr.h"

#include "platform/core/DateiSchreiben.h"
#include "platform/profile/Profile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <dlfcn.h>

namespace errptnr {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Lines of a printed protocol longer than this continue on the next line.
constexpr int kPrintWidth = 73;
const QString kPrintIndent(20, QLatin1Char(' '));

// The entry `name` of folder `dir` in the spelling it has on disk; `name` itself when there is none.
QString findEntry(const QString& dir, const QString& name)
{
    const QDir d(dir);
    if (QFileInfo::exists(d.filePath(name)))
        return d.filePath(name);
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return d.filePath(name);
}

QString inErrLog(const QString& base, const QString& ext)
{
    return findEntry(errLogFolder(), base + ext);
}

// Line breaks of a value in any spelling become CR LF, so that the protocol has one kind only.
QString crlfLines(QString s)
{
    s.replace(kCrLf, QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), kCrLf);
    return s;
}

} // namespace

QString buttonText(int index)
{
    static const char* const texts[] = {"&Beenden", "&Fortsetzen", "&Drucken", "S&peichern", "&EMail"};
    return index >= 0 && index < 5 ? QString::fromUtf8(texts[index]) : QString();
}

QString messageText(int index)
{
    switch (index) {
    case MsgAbbruch: return QStringLiteral("Abbruch durch den Benutzer!");
    case MsgUeberschreiben: return QStringLiteral("Vorhandene Datei '%1' überschreiben ?");
    case MsgEMailHinweis:
        return QStringLiteral("Es wird jetzt Ihr Standard-Email-Programm aufgerufen. Die Fehlerbeschreibung sowie das "
                              "Fehlerprotokoll\r\n"
                              "wurden zu Ihrer Bequemlichkeit in die Zwischenablage kopiert.\r\n"
                              "\r\n"
                              "Bitte fügen Sie den Inhalt der Zwischenablage in Ihre Email ein, indem Sie in Ihrem "
                              "Email-Programm\r\n"
                              "die Tasten [Strg] und [Einfg] gleichzeitig betätigen. Alternativ können Sie den Inhalt "
                              "in die EMail\r\n"
                              "einfügen, indem Sie den Befehl 'Einfügen' aus dem Menü 'Bearbeiten' ausführen.");
    case MsgGeschrieben: return QStringLiteral("Das Fehlerprotokoll wurde in die Datei '%1' geschrieben !");
    default: return {};
    }
}

QString fieldLabel(int index)
{
    static const char* const texts[] = {"Fehler-Nr:", "Quelle:", "Beschreibung:", "Modul:", "Prozedur:"};
    return index >= 0 && index < 5 ? QString::fromUtf8(texts[index]) : QString();
}

Settings& settings()
{
    static Settings s;
    return s;
}

void resetSettings()
{
    Settings& s = settings();
    s.strAppName = QStringLiteral("?UNKNOWN?");
    s.strAppVersion = QStringLiteral("?.?.?");
    s.strAppPath = ownFolder();
}

QString ownFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) && info.dli_fname && *info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString supportAddress()
{
    const QString ini = findEntry(settings().strAppPath, QString::fromLatin1(kSupportIni));
    return kp::profile::readString(ini, QString::fromLatin1(kSupportSection), QString::fromLatin1(kSupportKey))
        .value_or(QString())
        .trimmed();
}

QString errLogFolder()
{
    QString path = settings().strAppPath;
    if (path.isEmpty())
        path = QStringLiteral(".");
    return findEntry(path, QStringLiteral("ErrLog"));
}

QString errLogFile()
{
    return inErrLog(QStringLiteral("ErrLog"), QStringLiteral(".ept"));
}

QString protocolFile()
{
    return inErrLog(QStringLiteral("ErrPtnr_Log"), QStringLiteral(".err"));
}

QString screenShotFile()
{
    return inErrLog(QStringLiteral("ErrPtnr_Log"), QStringLiteral(".bmp"));
}

bool ensureErrLogFolder()
{
    const QString folder = errLogFolder();
    return QFileInfo(folder).isDir() || QDir().mkpath(folder);
}

QString FesteBreite(const QString& strText, short intWidth)
{
    if (intWidth < 0)
        return strText;
    if (strText.size() < intWidth)
        return strText.leftJustified(intWidth, QLatin1Char(' '));
    if (strText.size() > intWidth)
        return strText.left(intWidth);
    return strText;
}

QString Computername()
{
    return QSysInfo::machineHostName();
}

QString Betriebssystem()
{
    const QString name = QSysInfo::prettyProductName().trimmed();
    const QString kernel = QSysInfo::kernelVersion().trimmed();
    if (kernel.isEmpty())
        return name;
    return name.isEmpty() ? QStringLiteral("Kernel ") + kernel : name + QStringLiteral(", Kernel ") + kernel;
}

void WarteSekunden(float sngSekunden)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 waitMs = static_cast<qint64>(sngSekunden * 1000.0f);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    } while (clock.elapsed() <= waitMs);
}

QString buildProtocol(const ProtocolFields& fields)
{
    const Settings& s = settings();
    const QString rule(70, QLatin1Char('-'));
    const QDateTime now = QDateTime::currentDateTime();
    QString p;
    p += rule + kCrLf;
    p += now.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + now.toString(QStringLiteral("HH:mm:ss"))
        + QLatin1Char(' ') + s.strAppName + kCrLf;
    p += rule + kCrLf;
    p += kCrLf;
    p += crlfLines(s.strAppVersionText) + kCrLf;
    p += QStringLiteral("Path: ") + s.strAppPath + kCrLf;
    p += kCrLf;
    for (int i = 0; i < 5; ++i)
        p += FesteBreite(fields.labels[i], 15) + crlfLines(fields.values[i]) + kCrLf;
    p += FesteBreite(fields.platformLabel, 15) + Computername() + QStringLiteral(" (") + Betriebssystem()
        + QStringLiteral(")") + kCrLf;
    return p;
}

bool appendErrorLog(const QString& protocol)
{
    try {
        ensureErrLogFolder();
        // An entry is in the log whole or not at all: a failed append leaves the log as it was.
        return kp::HaengeAnDatei(errLogFile(), (protocol + kCrLf).toUtf8());
    } catch (...) {
        return false;
    }
}

QStringList wrapForPrint(const QString& protocol)
{
    QStringList out;
    const QString text = protocol + kCrLf;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(kCrLf, start);
        if (end < 0)
            break;
        const QString line = text.mid(start, end - start) + QLatin1Char(' ');
        start = end + kCrLf.size();

        QString outLine;
        qsizetype count = 0;
        qsizetype pos = 0;
        while (pos < line.size()) {
            const qsizetype blank = line.indexOf(QLatin1Char(' '), pos);
            const QString word = line.mid(pos, blank - pos + 1);
            pos = blank + 1;
            if (count + word.size() > kPrintWidth) {
                if (!outLine.isEmpty()) {
                    out << outLine;
                    outLine = kPrintIndent;
                }
                count = word.size();
            } else {
                count += word.size();
            }
            outLine += word;
        }
        if (!outLine.isEmpty())
            out << outLine;
    }
    return out;
}

} // namespace errptnr
