// Connection rules, status texts and result formats of the network model.
#include "SpgFall/netz/modZkNetz.h"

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
    switch (intStatus) {
    case 0: return QStringLiteral("Ok");
    case 1: return QStringLiteral("Leiterzuordnung");
    case 2: return QStringLiteral("Keine Spannungsfall-Prüf.");
    case 3: return QStringLiteral("Keine Sicherung gefunden");
    case 4: return QStringLiteral("Spannungsfall");
    case 5: return QStringLiteral("Staffelung der Schutzorg.");
    case 6: return QStringLiteral("Überstromschutz");
    case 7: return QStringLiteral("Strombelastung undef.");
    case 8: return QStringLiteral("Verbraucherstromversorg.");
    case 9: return QStringLiteral("Kurzschlussschutz");
    case 10: return QStringLiteral("Spgfall, Kurzschlussschutz");
    case 11: return QStringLiteral("Null-, Schutzleiter");
    case 12: return QStringLiteral("Leiter, Null-, Schutzl.");
    case 13: return QStringLiteral("Kein HAK/Zähler gefunden");
    case -1: return QStringLiteral("undefiniert");
    case -2: return QStringLiteral("geprüft");
    case -4: return QStringLiteral("Keine Prüfung");
    case -5: return QStringLiteral("ok (Verbraucher-Prüfung)");
    case -99: return QString();
    default: return QStringLiteral("unbekannt");
    }
}

QString FehlerstatusTextZweizeilig(int16_t intStatus)
{
    if (intStatus == 10)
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
