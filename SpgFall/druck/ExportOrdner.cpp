// Export folder names and the page bitmaps an export may delete.
#include "SpgFall/druck/ExportOrdner.h"

#include "shared/modVmGlobal.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

bool IstGueltigerOrdnername(const QString& name, bool leerErlaubt)
{
    if (name.isEmpty())
        return leerErlaubt;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString ExportBasisPfad()
{
    return ProgrammPfad(QStringLiteral("\\Export")) + QLatin1Char('/');
}

namespace {

// Where `pfad` ends up once every symbolic link is followed; the part that does not exist yet is taken as
// written. Empty for a loop of links.
QString aufgeloest(const QString& pfad)
{
    QString p = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    QStringList rest;
    for (int n = 0; n < 256; ++n) {
        const QFileInfo fi(p);
        if (fi.exists()) {
            const QString k = fi.canonicalFilePath();
            return rest.isEmpty() ? k : QDir::cleanPath(k + QLatin1Char('/') + rest.join(QLatin1Char('/')));
        }
        if (fi.isSymLink()) {
            p = QDir::cleanPath(fi.symLinkTarget());
            continue;
        }
        const qsizetype schnitt = p.lastIndexOf(QLatin1Char('/'));
        if (schnitt < 0)
            return {};
        rest.prepend(p.mid(schnitt + 1));
        p = schnitt == 0 ? QStringLiteral("/") : p.left(schnitt);
    }
    return {};
}

} // namespace

bool LiegtIn(const QString& pfad, const QString& ordner)
{
    const QString a = aufgeloest(pfad);
    const QString b = aufgeloest(ordner);
    if (a.isEmpty() || b.isEmpty())
        return false;
    return a == b || a.startsWith(b.endsWith(QLatin1Char('/')) ? b : b + QLatin1Char('/'));
}

bool IstSeitenbild(const QString& dateiname)
{
    static const QRegularExpression muster(
        QStringLiteral("^(Deckblatt|Bild \\d+_Stuecklisten \\d+|NetzTabelle_[\\d_]+|Bild \\d+_Teilbaum.*)\\.bmp$"),
        QRegularExpression::CaseInsensitiveOption);
    return muster.match(dateiname).hasMatch();
}

bool LoescheSeitenbilder(const QString& ordner)
{
    bool ok = true;
    const QDir dir(ordner);
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (IstSeitenbild(fi.fileName()) && !QFile::remove(fi.filePath()))
            ok = false;
    return ok;
}
