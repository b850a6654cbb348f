// Connection rules, status texts and result formats of the network model.
#include "SpgFall/netz/modZkNetz.h"

#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/ObjektCollection.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/UnitConvert.h"
#include "shared/modKomplex.h"

#include <array>
#include <cmath>

namespace {
constexpr int nKlassen = 12; // ClassIDs 0..11
std::array<std::array<bool, nKlassen>, nKlassen> Verbindungsmatrix{};
bool matrixBereit = false;

} // namespace

udtKomplex SpannungVon(INetzObjekt& o, int16_t i)
{
    udtKomplex z;
    o.Get_U(i, z.Re, z.Im);
    return z;
}

udtKomplex StromVon(INetzObjekt& o, int16_t i)
{
    udtKomplex z;
    o.Get_I(i, z.Re, z.Im);
    return z;
}

void InitVerbindungsmatrix()
{
    for (auto& zeile : Verbindungsmatrix)
        zeile.fill(false);
    Verbindungsmatrix[klasse::Netzeinspeisung][klasse::Verteilung] = true; // supply feeds a distribution node
    Verbindungsmatrix[klasse::Netzeinspeisung][klasse::Zweig] = true;      // supply feeds a branch
    Verbindungsmatrix[klasse::Verteilung][klasse::Zweig] = true;           // node outlet feeds a branch
    Verbindungsmatrix[klasse::Verteilung][klasse::Verbraucher] = true;     // node outlet feeds a consumer
    Verbindungsmatrix[klasse::Zweig][klasse::Verteilung] = true;           // branch ends in a node
    matrixBereit = true;
}

bool VerbindungErlaubt(int16_t intClassVon, int16_t intClassNach)
{
    if (!matrixBereit)
        InitVerbindungsmatrix();
    if (intClassVon < 0 || intClassVon >= nKlassen || intClassNach < 0 || intClassNach >= nKlassen)
        return false;
    return Verbindungsmatrix[intClassVon][intClassNach];
}

bool PruefeVerbindung(int16_t intClassVon, int16_t intClassNach)
{
    if (!matrixBereit)
        InitVerbindungsmatrix();
    if (intClassVon < 0 || intClassVon >= nKlassen || intClassNach < 0 || intClassNach >= nKlassen)
        kp::raise(kp::err::Subscript, QStringLiteral("PruefeVerbindung"));
    if (Verbindungsmatrix[intClassVon][intClassNach])
        return true;
    kp::MsgBox(QStringLiteral("Invalid Connection!"), kp::mb::OKOnly);
    return false;
}

QString FehlerstatusText(int16_t intStatus)
{
    namespace st = fehlerstatus;
    switch (intStatus) {
    case st::Ok: return QStringLiteral("Ok");
    case st::Leiter: return QStringLiteral("Leiterzuordnung");
    case st::KeinHAK: return QStringLiteral("Keine Spannungsfall-Prüf.");
    case st::KeineBegrenzung: return QStringLiteral("Keine Sicherung gefunden");
    case st::Spannungsfall: return QStringLiteral("Spannungsfall");
    case st::Staffelung: return QStringLiteral("Staffelung der Schutzorg.");
    case st::Leitung: return QStringLiteral("Überstromschutz");
    case st::LeitungUndefiniert: return QStringLiteral("Strombelastung undef.");
    case st::Verbraucher: return QStringLiteral("Verbraucherstromversorg.");
    case st::Abschaltung: return QStringLiteral("Kurzschlussschutz");
    case st::AbschaltungUndSpannung: return QStringLiteral("Spgfall, Kurzschlussschutz");
    case st::Schutzleiter: return QStringLiteral("Null-, Schutzleiter");
    case st::LeiterUndSchutzleiter: return QStringLiteral("Leiter, Null-, Schutzl.");
    case st::HAKOhneNennstrom: return QStringLiteral("Kein HAK/Zähler gefunden");
    case st::Undefiniert: return QStringLiteral("undefiniert");
    case st::Geprueft: return QStringLiteral("geprüft");
    case st::NichtGeprueft: return QStringLiteral("Keine Prüfung");
    case st::LeitungReicht: return QStringLiteral("ok (Verbraucher-Prüfung)");
    case st::Keiner: return QString();
    default: return QStringLiteral("unbekannt");
    }
}

QString FehlerstatusTextZweizeilig(int16_t intStatus)
{
    if (intStatus == fehlerstatus::AbschaltungUndSpannung)
        return QStringLiteral("Spannungsfall\r\nKurzschlussschutz");
    return FehlerstatusText(intStatus);
}

QString SpannungText(INetzObjekt& oObjekt)
{
    const udtKomplex u0 = SpannungVon(oObjekt, 0);
    QStringList teile;
    for (int16_t i = 1; i <= 3; ++i)
        teile << kp::Format(KomplexBetrag(KomplexSub(SpannungVon(oObjekt, i), u0)), QStringLiteral("0.0"));
    return QStringLiteral("[") + teile.join(QStringLiteral(" ; ")) + QStringLiteral("] V");
}

QString StromText(INetzObjekt& oObjekt)
{
    QStringList teile;
    for (int16_t i = 1; i <= 3; ++i)
        teile << kp::Format(KomplexBetrag(StromVon(oObjekt, i)), QStringLiteral("0.0"));
    return QStringLiteral("[") + teile.join(QStringLiteral(" ; ")) + QStringLiteral("] A");
}

QString LeistungPText(INetzObjekt& oObjekt)
{
    double P = 0.0;
    for (int16_t i = 1; i <= 3; ++i) {
        double p = 0.0, q = 0.0;
        oObjekt.Get_PQ(i, p, q);
        P += p;
    }
    QString prefix;
    double faktor = 1.0;
    GetPrefix(P, prefix, faktor);
    return kp::Format(P / faktor, QStringLiteral("0.0")) + QStringLiteral(" ") + prefix + QStringLiteral("W");
}

QString LeistungQText(INetzObjekt& oObjekt)
{
    double Q = 0.0;
    for (int16_t i = 1; i <= 3; ++i) {
        double p = 0.0, q = 0.0;
        oObjekt.Get_PQ(i, p, q);
        Q += q;
    }
    QString prefix;
    double faktor = 1.0;
    GetPrefix(Q, prefix, faktor);
    // Reactive power below 1 var is shown as 0, never with the prefixes m, µ, n or p.
    if (faktor >= 1.0)
        return kp::Format(Q / faktor, QStringLiteral("0.0")) + QStringLiteral(" ") + prefix + QStringLiteral("var");
    return kp::Format(0.0, QStringLiteral("0.0")) + QStringLiteral(" var");
}

QString ZeitText(double dblZeit)
{
    if (!(dblZeit > 0.0))
        return QString();
    if (dblZeit > 3599.0)
        return QStringLiteral("> 1h");
    if (dblZeit < 0.01)
        return QStringLiteral("< 0.01s");
    int d = 0;
    if (kp::Round(dblZeit, 2) < 0.1)
        d = 2;
    else if (kp::Round(dblZeit, 1) < 1.0)
        d = 1;
    return kp::CStr(kp::Round(dblZeit, d)) + QStringLiteral("s");
}

QString StromAText(double dblStrom)
{
    if (!(dblStrom > 0.0))
        return QString();
    QString muster;
    if (dblStrom >= 1.0)
        muster = QStringLiteral("0");
    else if (dblStrom >= 0.1)
        muster = QStringLiteral("0.0");
    else if (dblStrom >= 0.01)
        muster = QStringLiteral("0.00");
    else
        muster = QStringLiteral("0.000");
    return kp::Format(dblStrom, muster) + QStringLiteral(" A");
}

void LeereCollection(ObjektCollection& col)
{
    col.Clear();
}

bool IstNull(double dblWert)
{
    return std::fabs(dblWert) < 1e-20;
}
