// Helpers of the cover sheet and the project copies: the user address file and the date forms (see
// modProjektKopie.h).
#include "SpgFall/anwendung/modProjektKopie.h"

#include "SpgFall/SpgFallGlobals.h"
#include "shared/modVmGlobal.h"

#include <QFileInfo>
#include <QLocale>

#include <dlfcn.h>

namespace {

QString& iniUeberschrieben()
{
    static QString s;
    return s;
}

QString bibliotheksOrdner()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&bibliotheksOrdner), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return strApplPfad;
}

} // namespace

// --- address file and dates

QString BenutzerIniDatei()
{
    const QString& s = iniUeberschrieben();
    return s.isEmpty() ? bibliotheksOrdner() + QStringLiteral("/korvalpro.ini") : s;
}

void setBenutzerIniDatei(const QString& strDatei)
{
    iniUeberschrieben() = strDatei;
}

QDate DatumAusText(const QString& strText)
{
    const QString s = strText.trimmed();
    if (s.isEmpty())
        return {};
    if (s.size() == 10) {
        for (const char* f : {"yyyy-MM-dd", "dd.MM.yyyy"}) {
            const QDate d = QDate::fromString(s, QString::fromLatin1(f));
            if (d.isValid())
                return d;
        }
    }
    // An ISO date with a time ("yyyy-MM-dd HH:mm:ss" or with "T").
    if (s.size() > 10 && (s[10] == QLatin1Char(' ') || s[10] == QLatin1Char('T'))) {
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    QDate d = QDate::fromString(s, QStringLiteral("d.M.yyyy"));
    if (d.isValid())
        return d;
    d = QDate::fromString(s, QStringLiteral("d.M.yy"));
    if (d.isValid())
        return d.year() < 1950 ? d.addYears(100) : d;
    return QLocale().toDate(s, QLocale::ShortFormat);
}

QString DatumAnzeige(const QString& strGespeichert)
{
    const QDate d = DatumAusText(strGespeichert);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : strGespeichert;
}

QString DatumSpeichertext(const QString& strAnzeige)
{
    const QDate d = DatumAusText(strAnzeige);
    return d.isValid() ? d.toString(Qt::ISODate) : strAnzeige;
}

QString HeuteAnzeige()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}
