// Consumer element: parameters and their texts, connection, conductor assignment, stored results,
// check status text and the saved row.
#include "SpgFall/elemente/clsVerbraucher.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/ElementZeile.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/core/VbNum.h"
#include "shared/UnitConvert.h"
#include "shared/modVkt.h"

#include <cmath>

clsVerbraucher::clsVerbraucher() = default;

void clsVerbraucher::leiterIndexFehler()
{
    kp::raise(kp::err::Subscript, QStringLiteral("clsVerbraucher"));
}

void clsVerbraucher::WerteGeaendert() const
{
    if (clsNetz* p = NetOderNichts())
        p->VerbraucherGeaendert(*this, m_lngRechenIndex);
}

bool clsVerbraucher::CopyParam(const NetzObjekt& oSrc)
{
    const auto src = objektAls<clsVerbraucher>(oSrc);
    m_blnAn = src->Get_An();
    m_blnAnlauf = src->Get_Anlauf();
    m_blnKonstLeistung = src->Get_KonstLeistung();
    m_blnLast = src->Get_Last();
    m_blnSteckdose = src->Get_Steckdose();
    m_blnSternpunkt = src->Get_Sternpunkt();
    m_blnUess = src->Get_Uess();
    // Taken as stored: no limit on the starting power factor here.
    m_dblAnlaufCos = src->Get_AnlaufCos();
    m_dblAnlaufStrom = src->Get_AnlaufStrom();
    m_dblCos = src->Get_Cos();
    m_dblPNenn = src->Get_PNenn();
    m_dblQNenn = src->Get_QNenn();
    m_intAnzahl = src->Get_Anzahl();
    m_dblSchutzpegel = src->Get_Schutzpegel();
    m_lngSymbolID = src->Get_SymbolID();
    m_lngVerbraucherID = src->Get_VerbraucherID();
    m_strAnforderung = src->Get_Anforderung();
    m_strTitel = src->Get_Titel();
    WerteGeaendert();
    return false;
}

bool clsVerbraucher::KopiereAlles(const NetzObjekt& oSrc)
{
    CopyParam(oSrc);
    const auto src = objektAls<clsVerbraucher>(oSrc);
    m_U = src->m_U;
    m_I = src->m_I;
    return false;
}

// --- texts

namespace {
// Value with unit prefix and one decimal ("1,5 kW"); empty for 0.
QString mitPraefix(double dblWert, const QString& strEinheit)
{
    if (dblWert == 0.0)
        return {};
    QString p;
    double f = 1.0;
    GetPrefix(dblWert, p, f);
    return kp::Format(dblWert / f, QStringLiteral("0.0")) + QLatin1Char(' ') + p + strEinheit;
}
} // namespace

QString clsVerbraucher::Get_PNennAsText() const
{
    return mitPraefix(m_dblPNenn, QStringLiteral("W"));
}

QString clsVerbraucher::Get_QNennAsText() const
{
    return mitPraefix(m_dblQNenn, QStringLiteral("var"));
}

QString clsVerbraucher::Get_CosAsText() const
{
    return m_dblCos == 0.0 ? QString() : kp::CStr(m_dblCos);
}

QString clsVerbraucher::Get_AnAsText() const
{
    return m_blnAn ? QStringLiteral("ja") : QStringLiteral("nein");
}

QString clsVerbraucher::Get_AnforderungsklasseAsText() const
{
    return m_dblSchutzpegel != 0.0 ? m_strAnforderung : QString();
}

QString clsVerbraucher::Get_SchutzpegelAsText() const
{
    return m_dblSchutzpegel == 0.0 ? QString() : kp::CStr(m_dblSchutzpegel) + QStringLiteral(" kV");
}

void clsVerbraucher::Set_AnlaufCos(double dblNewValue)
{
    if (std::isnan(dblNewValue) || dblNewValue < -1.0)
        m_dblAnlaufCos = -1.0;
    else if (dblNewValue > 1.0)
        m_dblAnlaufCos = 1.0;
    else
        m_dblAnlaufCos = dblNewValue;
    WerteGeaendert();
}

// --- connections

bool clsVerbraucher::ConnectIN(int32_t lngConnectID, int32_t lngConnectKlemme)
{
    NetzObjekt o = Net().GetObjectByID(lngConnectID);
    if (!PruefeVerbindung(o->ClassID(), klasse::Verbraucher))
        return false;
    m_lngIN = lngConnectID;
    m_lngINKlemme = lngConnectKlemme;
    StrukturGeaendert();
    return true;
}

bool clsVerbraucher::ConnectOUT(int32_t, int32_t)
{
    return false;
}

bool clsVerbraucher::DisconnectIN(int32_t lngDisconnectID)
{
    if (lngDisconnectID != m_lngIN)
        return false;
    // The outlet number stays; only the feeder is gone.
    m_lngIN = -1;
    StrukturGeaendert();
    return true;
}

bool clsVerbraucher::DisconnectOUT(int32_t)
{
    return false;
}

bool clsVerbraucher::Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme)
{
    lngIN = m_lngIN;
    lngKlemme = m_lngINKlemme;
    return true;
}

// --- conductor assignment

bool clsVerbraucher::Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t lngKlemme)
{
    // The assignment decides the conductors of the consumer's record and its conductor check.
    StrukturGeaendert();
    return m_verschaltung.Setzen(intPEN, ablnL, lngKlemme);
}

bool clsVerbraucher::Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme)
{
    return m_verschaltung.Lesen(intPEN, ablnL, lngKlemme);
}

int16_t clsVerbraucher::LeiterAnz() const
{
    return m_verschaltung.Anzahl();
}

// --- results

void clsVerbraucher::Set_U(int16_t Index, double dblURe, double dblUIm)
{
    m_U[leiterIndex(Index)] = KomplexZahl(dblURe, dblUIm);
}

void clsVerbraucher::Get_U(int16_t Index, double& dblURe, double& dblUIm)
{
    const udtKomplex& u = m_U[leiterIndex(Index)];
    dblURe = u.Re;
    dblUIm = u.Im;
}

void clsVerbraucher::Set_I(int16_t Index, double dblIRe, double dblIIm)
{
    m_I[leiterIndex(Index)] = KomplexZahl(dblIRe, dblIIm);
}

void clsVerbraucher::Get_I(int16_t Index, double& dblIRe, double& dblIIm)
{
    const udtKomplex& i = m_I[leiterIndex(Index)];
    dblIRe = i.Re;
    dblIIm = i.Im;
}

bool clsVerbraucher::Get_PQ(int16_t Index, double& dblP, double& dblQ)
{
    if (Index < 0)
        kp::raise(kp::err::Subscript, QStringLiteral("clsVerbraucher"));
    if (Index > 3)
        return false;
    const udtKomplex dU = KomplexSub(m_U[static_cast<size_t>(Index)], m_U[0]);
    const udtKomplex& I = m_I[static_cast<size_t>(Index)];
    dblP = dU.Re * I.Re + dU.Im * I.Im;
    dblQ = dU.Im * I.Re - dU.Re * I.Im;
    return true;
}

// --- status

QString clsVerbraucher::Fehlerstatus()
{
    if (!HatNet() || Net().ErgebnisStatus() != ergebnis::Geprueft)
        return QStringLiteral("nicht geprüft");
    QString t;
    if (fehlerstatus::istFehler(Status()))
        t = FehlerstatusTextZweizeilig(Status());
    if (m_lngIN > 0) {
        const auto knoten = objektAls<clsVerteilung>(Net().GetObjectByID(m_lngIN));
        const int16_t s = knoten->Status();
        if (fehlerstatus::istFehler(s)) {
            const QString n = FehlerstatusTextZweizeilig(s);
            // The node's text is added unless it already says what the consumer's says.
            if (t.isEmpty())
                t = n;
            else if (!n.contains(t))
                t += QStringLiteral("\r\n") + n;
        }
    }
    return t.isEmpty() ? QStringLiteral("Ok") : t;
}

// --- saved row

bool clsVerbraucher::Save(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    // An empty text is written as one blank, so the column is never empty.
    auto text = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    const ZeilenSpalten spalten = {
        {QStringLiteral("Titel"), text(m_strTitel)},
        {QStringLiteral("VerbraucherID"), QVariant(m_lngVerbraucherID)},
        {QStringLiteral("SymbolID"), QVariant(m_lngSymbolID)},
        {QStringLiteral("typLast"), QVariant(m_blnLast)},
        {QStringLiteral("TypUess"), QVariant(m_blnUess)},
        {QStringLiteral("STERNPUNKT"), QVariant(m_blnSternpunkt)},
        {QStringLiteral("KONSTLEISTUNG"), QVariant(m_blnKonstLeistung)},
        {QStringLiteral("Steckdose"), QVariant(m_blnSteckdose)},
        {QStringLiteral("Cos"), m_dblCos},
        {QStringLiteral("AnlaufStrom"), m_dblAnlaufStrom},
        {QStringLiteral("AnlaufCos"), m_dblAnlaufCos},
        {QStringLiteral("Anlauf"), QVariant(m_blnAnlauf)},
        {QStringLiteral("an"), QVariant(m_blnAn)},
        {QStringLiteral("Anforderung"), text(m_strAnforderung)},
        {QStringLiteral("Schutzpegel"), m_dblSchutzpegel},
        {QStringLiteral("PNenn"), m_dblPNenn},
        {QStringLiteral("QNenn"), m_dblQNenn},
        {QStringLiteral("Anzahl"), QVariant(static_cast<int>(m_intAnzahl))},
    };
    return SpeichereElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Verbraucher"),
                                 QStringLiteral("clsVerbraucher"), spalten);
}

bool clsVerbraucher::Load(const kp::ado::ConnectionPtr& cnn, int32_t lngNetzID)
{
    auto zahl = [](const kp::ado::Recordset& rs, const char* spalte) {
        return ZahlAuslesen(rs.value(QString::fromLatin1(spalte)), 0.0);
    };
    // Yes/No columns have no default: a Null there is an error for the trap.
    auto janein = [](const kp::ado::Recordset& rs, const char* spalte) {
        return ZahlOhneNull(rs, QString::fromLatin1(spalte)) != 0.0;
    };
    const ZeilenLeser leser = {
        [&](kp::ado::Recordset& rs) { m_lngVerbraucherID = kp::CLng(zahl(rs, "VerbraucherID")); },
        [&](kp::ado::Recordset& rs) { m_lngSymbolID = kp::CLng(zahl(rs, "SymbolID")); },
        [&](kp::ado::Recordset& rs) { m_blnLast = janein(rs, "typLast"); },
        [&](kp::ado::Recordset& rs) { m_blnUess = janein(rs, "TypUess"); },
        [&](kp::ado::Recordset& rs) { m_blnSternpunkt = janein(rs, "STERNPUNKT"); },
        [&](kp::ado::Recordset& rs) { m_blnKonstLeistung = janein(rs, "KONSTLEISTUNG"); },
        [&](kp::ado::Recordset& rs) { m_blnSteckdose = janein(rs, "Steckdose"); },
        [&](kp::ado::Recordset& rs) { m_dblCos = zahl(rs, "Cos"); },
        [&](kp::ado::Recordset& rs) { m_dblAnlaufStrom = zahl(rs, "AnlaufStrom"); },
        [&](kp::ado::Recordset& rs) { m_dblAnlaufCos = zahl(rs, "AnlaufCos"); },
        [&](kp::ado::Recordset& rs) { m_blnAnlauf = janein(rs, "Anlauf"); },
        [&](kp::ado::Recordset& rs) { m_blnAn = janein(rs, "an"); },
        [&](kp::ado::Recordset& rs) { m_strAnforderung = Auslesen(rs.value(QStringLiteral("Anforderung"))); },
        [&](kp::ado::Recordset& rs) { m_dblSchutzpegel = zahl(rs, "Schutzpegel"); },
        [&](kp::ado::Recordset& rs) { m_dblPNenn = zahl(rs, "PNenn"); },
        [&](kp::ado::Recordset& rs) { m_dblQNenn = zahl(rs, "QNenn"); },
        // A count that was never written means one unit: none would silently drop the load from every check.
        [&](kp::ado::Recordset& rs) { m_intAnzahl = kp::CInt(ZahlAuslesen(rs.value(QStringLiteral("Anzahl")), 1.0)); },
        [&](kp::ado::Recordset& rs) { m_strTitel = Auslesen(rs.value(QStringLiteral("Titel"))); },
    };
    const bool blnOk = LadeElementZeile(cnn, lngNetzID, m_lngID, QStringLiteral("Verbraucher"),
                                        QStringLiteral("clsVerbraucher"), leser);
    WerteGeaendert();
    return blnOk;
}
