// Whole-or-nothing file writes over QSaveFile (see DateiSchreiben.h).
#include "platform/core/DateiSchreiben.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSaveFile>

#include <cerrno>

namespace kp {

namespace {

QString ursache(int fehlerNr)
{
    switch (fehlerNr) {
    case 0: return {};
    case ENOSPC: return QStringLiteral("der Datenträger ist voll");
    case EDQUOT: return QStringLiteral("das Speicherkontingent ist erschöpft");
    case EFBIG: return QStringLiteral("die Datei wird größer, als das System erlaubt");
    case EACCES:
    case EPERM: return QStringLiteral("keine Schreibberechtigung");
    case EROFS: return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("das Verzeichnis existiert nicht");
    case EISDIR: return QStringLiteral("unter diesem Namen steht ein Verzeichnis");
    case ENAMETOOLONG: return QStringLiteral("der Name ist zu lang");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    default: return QStringLiteral("Systemfehler %1").arg(fehlerNr);
    }
}

bool scheitert(QSaveFile& f, int fehlerNr, QString* fehler)
{
    f.cancelWriting();
    if (fehler)
        *fehler = SchreibfehlerText(f.fileName(), fehlerNr);
    return false;
}

} // namespace

QString SchreibfehlerText(const QString& pfad, int fehlerNr)
{
    const QString grund = ursache(fehlerNr);
    QString text = QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden").arg(QDir::toNativeSeparators(pfad));
    if (!grund.isEmpty())
        text += QStringLiteral(": ") + grund;
    return text + QLatin1Char('.');
}

bool SpeichereGanz(QSaveFile& f, QString* fehler)
{
    errno = 0;
    if (!f.isOpen() || f.error() != QFileDevice::NoError)
        return scheitert(f, errno, fehler);
    errno = 0;
    if (!f.flush())
        return scheitert(f, errno, fehler);
    errno = 0;
    if (!f.commit())
        return scheitert(f, errno, fehler);
    return true;
}

bool SchreibeDateiGanz(const QString& pfad, const QByteArray& daten, QString* fehler)
{
    QSaveFile f(pfad);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        return scheitert(f, errno, fehler);
    errno = 0;
    if (f.write(daten) != daten.size())
        return scheitert(f, errno, fehler);
    return SpeichereGanz(f, fehler);
}

bool SpeichereBildGanz(const QImage& bild, const QString& pfad, const char* format, QString* fehler)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    if (bild.isNull() || !puffer.open(QIODevice::WriteOnly) || !bild.save(&puffer, format)) {
        if (fehler)
            *fehler = QStringLiteral("Das Bild für die Datei „%1“ kann nicht erzeugt werden.").arg(QDir::toNativeSeparators(pfad));
        return false;
    }
    return SchreibeDateiGanz(pfad, daten, fehler);
}

} // namespace kp
