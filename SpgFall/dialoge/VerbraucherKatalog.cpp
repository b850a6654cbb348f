// Consumer catalogue access.
#include "SpgFall/dialoge/VerbraucherKatalog.h"

#include "SpgFall/SpgFallGlobals.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

namespace verbraucherkatalog {

QString KatalogPfad()
{
    return ProgrammPfad(strDatenbankPfad + QStringLiteral("\\Verbraucher.mdb"));
}

bool OpenVerbraucherDB(kp::ado::ConnectionPtr& cnn)
{
    QString pfad;
    bool offen = false;
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("frmVerbraucher"), QStringLiteral("OpenVerbraucherDB"));
    if (!trap.step([&] { pfad = KatalogPfad(); }))
        return false;
    if (!trap.step([&] { offen = ADO_Open_AccessDatabase(pfad, cnn, Dateiart::Katalog, {}, {}, {}, true); }))
        return false;
    if (offen)
        return true;
    cnn.reset();
    kp::MsgBox(QStringLiteral("Die Datenbank '") + pfad + QStringLiteral("'\r\nkann nicht geöffnet werden!"),
               kp::mb::Exclamation | kp::mb::OKOnly);
    return false;
}

QString SchutzleiterText(int intPEN)
{
    switch (intPEN) {
    case 0:
        return QStringLiteral("N-PE");
    case 1:
        return QStringLiteral("PE");
    case 2:
        return QStringLiteral("PEN");
    default:
        return {};
    }
}

std::vector<TypEintrag> TypListe(const kp::ado::ConnectionPtr& cnn, const QString& strNetzSystem, int intLeiter,
                                 int intPEN, bool blnGewerbebau)
{
    QString sql = QStringLiteral("Select ID, NAME From VERBRAUCHER Where NETZFORM=? and LEITERANZ=? "
                                 "and SCHUTZLEITER=? and SYMBOL > -1");
    if (!blnGewerbebau)
        sql += QStringLiteral(" and SYMBOL not in (5,48)");
    auto rs = std::make_shared<kp::ado::Recordset>();
    rs->Open(sql, {strNetzSystem, intLeiter, SchutzleiterText(intPEN)}, cnn, kp::ado::adOpenForwardOnly,
             kp::ado::adLockReadOnly);
    std::vector<TypEintrag> liste;
    for (; !rs->Eof(); rs->MoveNext()) {
        const double id = ZahlAuslesen(rs->value(QStringLiteral("ID")), -2);
        TypEintrag e;
        e.id = (id >= -32768 && id <= 32767) ? static_cast<int16_t>(id) : int16_t(-2);
        e.name = Auslesen(rs->value(QStringLiteral("NAME")));
        liste.push_back(e);
    }
    rs->Close();
    return liste;
}

namespace {

[[noreturn]] void katalogFehler(int32_t id, const QString& was)
{
    throw kp::RuntimeError(kp::err::InvalidCall, QStringLiteral("frmVerbraucher"),
                           QStringLiteral("Der Verbraucherkatalog ist fehlerhaft: Verbrauchertyp %1, %2.").arg(id).arg(was));
}

int16_t pflichtZahl(const kp::ado::Recordset& rs, const char* feld, int32_t id)
{
    const QVariant v = rs.value(QLatin1String(feld));
    if (v.isNull())
        katalogFehler(id, QStringLiteral("Feld %1 ist leer").arg(QLatin1String(feld)));
    bool ok = false;
    const int x = v.toInt(&ok);
    if (!ok || x < -32768 || x > 32767)
        katalogFehler(id, QStringLiteral("Feld %1 ist ungültig").arg(QLatin1String(feld)));
    return static_cast<int16_t>(x);
}

bool pflichtJaNein(const kp::ado::Recordset& rs, const char* feld, int32_t id)
{
    const QVariant v = rs.value(QLatin1String(feld));
    if (v.isNull())
        katalogFehler(id, QStringLiteral("Feld %1 ist leer").arg(QLatin1String(feld)));
    return v.toInt() != 0;
}

double zahl(const kp::ado::Recordset& rs, const char* feld)
{
    return ZahlAuslesen(rs.value(QLatin1String(feld)), 0);
}

} // namespace

Vorlage LeseVorlage(const kp::ado::ConnectionPtr& cnn, int32_t lngID)
{
    auto rs = std::make_shared<kp::ado::Recordset>();
    rs->Open(QStringLiteral("Select * From VERBRAUCHERTAB Where ID = ?"), {lngID}, cnn, kp::ado::adOpenForwardOnly,
             kp::ado::adLockReadOnly);
    if (rs->Eof()) {
        rs->Close();
        katalogFehler(lngID, QStringLiteral("keine Vorlage"));
    }
    Vorlage v;
    v.P_Default = zahl(*rs, "P_Default");
    v.Q_Default = zahl(*rs, "Q_Default");
    v.Cos_Default = zahl(*rs, "Cos_Default");
    v.Anlaufstrom_Default = zahl(*rs, "Anlaufstrom_Default");
    v.ANLAUFCOS_Default = zahl(*rs, "ANLAUFCOS_Default");
    v.SCHUTZPEGEL_Default = zahl(*rs, "SCHUTZPEGEL_Default");
    v.ANFORDERUNG_Default = Auslesen(rs->value(QStringLiteral("ANFORDERUNG_Default"))).trimmed();
    v.Steckdose_Default = pflichtJaNein(*rs, "Steckdose_Default", lngID);
    v.ANLAUF_Default = pflichtJaNein(*rs, "ANLAUF_Default", lngID);
    v.SCHALTER_Default = pflichtJaNein(*rs, "SCHALTER_Default", lngID);
    v.P_Status = pflichtZahl(*rs, "P_Status", lngID);
    v.Q_Status = pflichtZahl(*rs, "Q_Status", lngID);
    v.Cos_Status = pflichtZahl(*rs, "Cos_Status", lngID);
    v.Steckdose_Status = pflichtZahl(*rs, "Steckdose_Status", lngID);
    v.ANFORDERUNG_Status = pflichtZahl(*rs, "ANFORDERUNG_Status", lngID);
    v.SCHUTZPEGEL_Status = pflichtZahl(*rs, "SCHUTZPEGEL_Status", lngID);
    v.Anlaufstrom_Status = static_cast<int16_t>(zahl(*rs, "Anlaufstrom_Status"));
    v.ANLAUFCOS_Status = static_cast<int16_t>(zahl(*rs, "ANLAUFCOS_Status"));
    v.ANLAUF_Status = static_cast<int16_t>(zahl(*rs, "ANLAUF_Status"));
    v.SCHALTER_Status = static_cast<int16_t>(zahl(*rs, "SCHALTER_Status"));
    v.Symbol = static_cast<int32_t>(zahl(*rs, "Symbol"));
    v.KONSTLEISTUNG = pflichtJaNein(*rs, "KONSTLEISTUNG", lngID);
    v.STERNPUNKT = pflichtJaNein(*rs, "STERNPUNKT", lngID);
    v.Last = pflichtJaNein(*rs, "Last", lngID);
    v.uess = pflichtJaNein(*rs, "uess", lngID);
    rs->Close();
    return v;
}

} // namespace verbraucherkatalog
