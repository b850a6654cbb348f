// Damaged pages and the upgrade's row balance of a project file (see ProjektdateiPruefung.h).
#include "SpgFall/anwendung/ProjektdateiPruefung.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <utility>

using kp::ado::ConnectionPtr;

namespace {

thread_local Zeilenbilanz* t_bilanz = nullptr;

// The findings after which SQLite's check stops (its own default).
constexpr int kHoechstBefunde = 100;

// The table a data statement changes and the query that counts the rows it must change; both empty for
// any other statement. The upgrade's statements are an Update with an optional Where, or an Insert with
// a column list and a Select.
std::pair<QString, QString> zaehlung(const QString& strSQL)
{
    static const QRegularExpression update(
        QStringLiteral("^\\s*update\\s+(\\S+)\\s+set\\s+.+?(?:\\s+where\\s+(.+?))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression insert(
        QStringLiteral("^\\s*insert\\s+into\\s+(\\S+)\\s*\\([^)]*\\)\\s*(select\\s.+?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch m = update.match(strSQL);
    if (m.hasMatch()) {
        QString sql = QStringLiteral("Select Count(*) From ") + m.captured(1);
        if (!m.captured(2).isEmpty())
            sql += QStringLiteral(" Where ") + m.captured(2);
        return {m.captured(1), sql};
    }
    m = insert.match(strSQL);
    if (m.hasMatch())
        return {m.captured(1), QStringLiteral("Select Count(*) From (") + m.captured(2) + QStringLiteral(")")};
    return {};
}

} // namespace

bool PruefeIntegritaet(const ConnectionPtr& cnn, const QString& strDatei, QString& strGrund, const QString& strFolge)
{
    strGrund.clear();
    const QString strName = QDir::toNativeSeparators(strDatei);
    QStringList befunde;
    try {
        if (!cnn)
            kp::raise(kp::err::NoObject);
        // The full check: the quick one does not compare an index with its table, and a lying index makes
        // a plan load another plan's rows and a save move them.
        for (auto rs = cnn->Execute(QStringLiteral("PRAGMA integrity_check(%1)").arg(kHoechstBefunde));
             rs && !rs->Eof(); rs->MoveNext())
            befunde << rs->value(0).toString();
    } catch (const kp::RuntimeError& e) {
        // Damage the check cannot walk past ends it with the database's own German text. The check takes a
        // schema text beyond the value bound for a lack of memory; reading the schema names the real cause.
        QString strUrsache = e.Description;
        try {
            if (cnn)
                cnn->Execute(QStringLiteral("Select sql From sqlite_master"));
        } catch (const kp::RuntimeError& s) {
            if (s.Number == kp::ado::errWert)
                strUrsache = s.Description;
        }
        strGrund = strUrsache + QLatin1Char(' ') + strFolge;
        return false;
    }
    if (befunde == QStringList{QStringLiteral("ok")})
        return true;
    // The page checks come as one row, a finding a line, behind a line naming the database.
    qsizetype lngBefunde = 0;
    for (const QString& zeile : std::as_const(befunde))
        for (const QString& befund : zeile.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!befund.startsWith(QLatin1String("*** in database ")))
                ++lngBefunde;
    // The check stops at its limit: there may be more.
    const QString strAnzahl = lngBefunde >= kHoechstBefunde ? QStringLiteral("mindestens %1").arg(kHoechstBefunde)
                                                            : QString::number(std::max<qsizetype>(lngBefunde, 1));
    strGrund = QStringLiteral("Die Datenbank „%1“ ist beschädigt: die Prüfung fand %2 Fehler. %3")
                   .arg(strName, strAnzahl, strFolge);
    return false;
}

long long AngleichungSollZeilen(const ConnectionPtr& cnn, const QString& strSQL)
{
    const QString sql = zaehlung(strSQL).second;
    if (sql.isEmpty() || !cnn)
        return -1;
    try {
        auto rs = cnn->Execute(sql);
        return rs && !rs->Eof() ? rs->value(0).toLongLong() : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

Zeilenbilanz::Zeilenbilanz(QString strDatei) : m_strDatei(std::move(strDatei)), m_vorige(t_bilanz)
{
    t_bilanz = this;
}

Zeilenbilanz::~Zeilenbilanz()
{
    t_bilanz = m_vorige;
}

bool FuehreAngleichungAus(const ConnectionPtr& cnn, const QString& strSQL)
{
    Zeilenbilanz* bilanz = t_bilanz;
    if (bilanz && !bilanz->stimmt())
        return false;
    const long long lngSoll = bilanz ? AngleichungSollZeilen(cnn, strSQL) : -1;
    long lngGeaendert = 0;
    bool blnGelaufen = false;
    QString strUrsache; // the database's reason when the statement failed (a value too large, a condition)
    try {
        if (cnn) {
            cnn->Execute(strSQL, &lngGeaendert);
            blnGelaufen = true;
        }
    } catch (const kp::RuntimeError& e) {
        strUrsache = e.Description + QLatin1Char(' ');
    } catch (const std::exception&) {
    }
    if (lngSoll < 0 || lngGeaendert == lngSoll)
        return blnGelaufen;
    bilanz->m_strAbweichung = QStringLiteral("In der Datei „%1“ hat die Umrechnung der Tabelle „%2“ %3 von %4 Zeilen "
                                             "geändert. %5Die Datei bleibt unverändert.")
                                  .arg(QDir::toNativeSeparators(bilanz->m_strDatei), zaehlung(strSQL).first,
                                       QString::number(lngGeaendert), QString::number(lngSoll), strUrsache);
    return false;
}
