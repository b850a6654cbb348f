// Device keys against the delivered device database (see SchutzGeraeteSchluessel.h).
#include "SpgFall/elemente/SchutzGeraeteSchluessel.h"

#include "platform/core/VbNum.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QDir>
#include <exception>

using kp::ado::ConnectionPtr;

namespace {

const QString kSchutzGeraete = QStringLiteral("SchutzGeraete");

// The condition on the copy's device g.
QString passt(const QString& strBauform, const QString& strCharakteristik, const QString& strNennstrom)
{
    return QStringLiteral("g.BAUFORM = %1 and g.CHARAKTERISTIK = %2 and abs(g.IBEMESSUNG - %3) < 1e-6")
        .arg(strBauform, strCharakteristik, strNennstrom);
}

} // namespace

QString SchutzGeraetSQL(const QString& strBauform, const QString& strCharakteristik, const QString& strNennstrom)
{
    return QStringLiteral("(select g.ID from temp.%1 g where %2)")
        .arg(kSchutzGeraete, passt(strBauform, strCharakteristik, strNennstrom));
}

QString SchluesselPasstSQL(const QString& strSchluessel, const QString& strBauform, const QString& strCharakteristik,
                           const QString& strNennstrom)
{
    return QStringLiteral("exists (select 1 from temp.%1 g where g.ID = %2 and %3)")
        .arg(kSchutzGeraete, strSchluessel, passt(strBauform, strCharakteristik, strNennstrom));
}

QString GeraeteCharakteristikSQL(const QString& strCharakteristik)
{
    return QStringLiteral("(case when upper(%1) = 'FI' then 'A' else %1 end)").arg(strCharakteristik);
}

bool SchutzGeraeteBereitstellen(const ConnectionPtr& cnn, QString* strFehler)
{
    if (!cnn)
        return false;
    cnn->Execute(QStringLiteral("Drop Table If Exists temp.%1").arg(kSchutzGeraete));
    cnn->Execute(QStringLiteral("Create Temp Table %1 (ID INTEGER, BAUFORM TEXT COLLATE NOCASE, "
                                "CHARAKTERISTIK TEXT COLLATE NOCASE, IBEMESSUNG REAL)")
                     .arg(kSchutzGeraete));
    const QString strGeraeteDB = ProgrammPfad(strDatenbankPfad + QStringLiteral("\\Schutzmodul.mdb"));
    ConnectionPtr cnnGeraete;
    bool blnOk =
        ADO_Open_AccessDatabase(strGeraeteDB, cnnGeraete, Dateiart::Katalog, QString(), QString(), QString(), true);
    if (blnOk) {
        blnOk = false;
        try {
            auto rs = cnnGeraete->Execute(
                QStringLiteral("Select ID, BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG From SICHERUNG"));
            for (; rs && !rs->Eof(); rs->MoveNext()) {
                cnn->Execute(
                    QStringLiteral("Insert Into temp.%1 (ID, BAUFORM, CHARAKTERISTIK, IBEMESSUNG) Values (?, ?, ?, ?)")
                        .arg(kSchutzGeraete),
                    {rs->value(0), rs->value(1), rs->value(2), rs->value(3)});
                // A database without a single device is as good as none.
                blnOk = true;
            }
        } catch (const std::exception&) {
            blnOk = false;
        }
        try {
            cnnGeraete->Close();
        } catch (...) {
        }
    }
    if (!blnOk) {
        // Half a list would key some devices and leave others without a key for no reason.
        try {
            cnn->Execute(QStringLiteral("Delete From temp.%1").arg(kSchutzGeraete));
        } catch (const std::exception&) {
        }
        if (strFehler)
            *strFehler = QStringLiteral("Die Gerätedatenbank „%1“ konnte nicht gelesen werden. Die Datei bleibt "
                                        "unverändert.")
                             .arg(QDir::toNativeSeparators(strGeraeteDB));
    }
    return blnOk;
}

QString SchutzGeraetEintrag(const QString& strBauform, const QString& strCharakteristik, double dblNennstrom,
                            qint64 lngAnzahl)
{
    return QStringLiteral("%1 %2 %3 A (%4 %5)")
        .arg(strBauform, strCharakteristik, kp::CStr(dblNennstrom), QString::number(lngAnzahl),
             lngAnzahl == 1 ? QStringLiteral("Gerät") : QStringLiteral("Geräte"));
}

QString SchutzGeraeteOhneSchluesselHinweis(const QStringList& geraete)
{
    if (geraete.isEmpty())
        return {};
    return QStringLiteral(
               "Folgenden Schutzgeräten der Datei ist kein Gerät der Gerätedatenbank zugeordnet, weil sie "
               "keines dieser Bauform, Charakteristik und Bemessung enthält: %1. An ihren Knoten ist die "
               "Abschaltbedingung nicht berechenbar, bis im Zweig ein Gerät der Gerätedatenbank gewählt ist.")
        .arg(geraete.join(QStringLiteral(", ")));
}
