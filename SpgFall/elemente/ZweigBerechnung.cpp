// What the check run asks of a branch: cable impedances, voltage drop, disconnection time and trip
// current of its protective devices (through the protective-device component), grading, error text.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsMotorschutz.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/core/VbNum.h"
#include "shared/modKomplex.h"

#include <cmath>

namespace {

// The first cable of the branch's slots, none when there is none; a slot naming no element is "no object"
// (91) after the plan's message, an element of the cable class that is no cable a type mismatch (13).
clsLeitung* ersteLeitung(clsNetz& oNetz, const std::vector<int32_t>& alngSlots)
{
    for (int32_t id : alngSlots) {
        if (id <= 0)
            continue;
        INetzObjekt& o = oNetz.ObjektMitID(id);
        if (o.ClassID() == klasse::Leitung) {
            auto* p = alsKlasse<clsLeitung>(&o);
            if (!p)
                kp::raise(kp::err::TypeMismatch);
            return p;
        }
    }
    return nullptr;
}

// A failed answer of the protective-device component: never a figure a check may rely on.
[[noreturn]] void auswertungFehlgeschlagen(clsSicherung& s, const QString& strFrage)
{
    kp::raise(kp::err::InvalidCall, QStringLiteral("clsZweig"),
              QStringLiteral("Die Kennlinie der Schutzeinrichtung „%1“ (%2, Kennlinien-Nr. %3) konnte nicht "
                             "ausgewertet werden: %4 ist nicht bestimmbar.")
                  .arg(s.Name(), s.Bezeichnung(), QString::number(s.SicherungID()), strFrage));
}

bool istWert(double d)
{
    return std::isfinite(d) && d > 0.0;
}

// A protective device without a device key: its curve is unknown, so it gives no time and no current; the
// first such device is named to the caller that asks.
void merkeOhneKennlinie(clsSicherung& s, int32_t* plngOhneKennlinie)
{
    if (plngOhneKennlinie && *plngOhneKennlinie <= 0)
        *plngOhneKennlinie = s.ID();
}

} // namespace

std::shared_ptr<ISchutzKennlinie> clsZweig::SchutzKennlinie()
{
    auto k = kp::query<ISchutzKennlinie>(oSchutz);
    if (!k)
        kp::raise(kp::err::NoObject, QStringLiteral("clsZweig"),
                  QStringLiteral("Die Schutzorgan-Kennlinien stehen nicht zur Verfügung."));
    return k;
}

bool clsZweig::Get_Impedanzen(clsNetz& oNetz, std::vector<double>& dblR, std::vector<double>& dblX)
{
    dblR.assign(4, 0.0);
    dblX.assign(4, 0.0);
    if (clsLeitung* kabel = ersteLeitung(oNetz, m_alngSlots)) {
        double r = 0.0, x = 0.0, r0 = 0.0, x0 = 0.0;
        kabel->Get_Parameter(r, x, r0, x0);
        // The neutral carries the phase conductor's values.
        dblR.assign(4, r);
        dblX.assign(4, x);
    }
    return true;
}

bool clsZweig::GetImpedanzen(clsNetz& oNetz, double& dblR, double& dblX, double& dblR0, double& dblX0)
{
    dblR = dblX = dblR0 = dblX0 = 0.0;
    if (clsLeitung* kabel = ersteLeitung(oNetz, m_alngSlots))
        kabel->Get_Parameter(dblR, dblX, dblR0, dblX0);
    return true;
}

bool clsZweig::GetKurzschlussImpedanzen(clsNetz& oNetz, double& dblR, double& dblX, double& dblR0, double& dblX0)
{
    dblR = dblX = dblR0 = dblX0 = 0.0;
    if (clsLeitung* kabel = ersteLeitung(oNetz, m_alngSlots)) {
        if (kabel->Get_Parameter(dblR, dblX, dblR0, dblX0)) {
            // Conductor temperature at the end of a short circuit, and the return through the PE(N).
            dblR = dblR * 1.24;
            dblR0 = dblR0 * 4.96;
            dblX0 = dblX0 * 4.0;
        }
    }
    return true;
}

bool clsZweig::GetStrombegrenzung(double& dblStrombegrenzung)
{
    if (m_lngOut <= 0)
        return false;
    return objektAls<clsVerteilung>(Net().GetObjectByID(m_lngOut))->Get_Strombegrenzung(dblStrombegrenzung);
}

bool clsZweig::StrombegrenzungSetzen(double dblStrombegrenzung)
{
    if (m_lngOut <= 0)
        return false;
    objektAls<clsVerteilung>(Net().GetObjectByID(m_lngOut))->Set_Strombegrenzung(dblStrombegrenzung);
    return true;
}

double clsZweig::GetSpannungsfall(clsNetz& oNetz, int16_t intRound)
{
    int16_t intPEN = 0;
    LeiterFlags ablnL{};
    Get_Verschaltung(intPEN, ablnL, 1);
    return Spannungsfall(oNetz, intRound, (ablnL[1] ? 1 : 0) + (ablnL[2] ? 1 : 0) + (ablnL[3] ? 1 : 0));
}

double clsZweig::GetSpannungsfallEinphasig(clsNetz& oNetz, int16_t intRound)
{
    return Spannungsfall(oNetz, intRound, 1);
}

// Drop at the current limit with the loop of k outer conductors.
double clsZweig::Spannungsfall(clsNetz& oNetz, int16_t intRound, int k)
{
    double R = 0.0, X = 0.0, R0 = 0.0, X0 = 0.0;
    GetImpedanzen(oNetz, R, X, R0, X0);
    const bool blnGrenze = GetStrombegrenzung(m_dblStrombegrenzung);
    if (R == 0.0 && (X == 0.0 || !blnGrenze))
        return 0.0;

    const udtKomplex Z = KomplexZahl(R, X);
    const udtKomplex Z0 = KomplexZahl(R0, X0);
    double Zs = 0.0;
    switch (k) {
    case 1: Zs = KomplexBetrag(KomplexAdd(Z, Z0)); break; // out on the phase, back on the neutral
    case 2: Zs = KomplexBetrag(KomplexAdd(Z, Z)); break;
    case 3: Zs = KomplexBetrag(Z); break;
    default: Zs = 0.0; break;
    }
    const double Un = oNetz.Un();
    if (Un == 0.0)
        kp::raise(kp::err::DivisionByZero, QStringLiteral("clsZweig"));
    const double d = m_dblStrombegrenzung * 100.0 * Zs / Un * std::sqrt(3.0);
    return kp::Round(kp::checkFinite(d, QStringLiteral("clsZweig")), intRound);
}

size_t clsZweig::SlotsBis(Fehlerort ort)
{
    if (ort == Fehlerort::UnterDemKnoten)
        return m_alngSlots.size();
    // A cable never filled in is no cable: the devices after it are not after a cable.
    size_t n = 0;
    for (; n < m_alngSlots.size(); ++n) {
        if (m_alngSlots[n] <= 0)
            continue;
        const NetzObjekt o = Net().GetObjectByID(m_alngSlots[n]);
        if (o->ClassID() == klasse::Leitung) {
            const auto* kabel = alsKlasse<clsLeitung>(o.get());
            if (!kabel || !kabel->NieErfasst())
                break;
        }
    }
    return n;
}

bool clsZweig::HatSchutzNachLeitung()
{
    for (size_t i = SlotsBis(Fehlerort::AmLeitungsende); i < m_alngSlots.size(); ++i)
        if (m_alngSlots[i] > 0 && klasse::istSchutzgeraet(Net().GetObjectByID(m_alngSlots[i])->ClassID()))
            return true;
    return false;
}

bool clsZweig::Get_Abschaltzeit(double dblKurzschlussstrom_min, double& dblAbschaltzeit_max, int32_t* plngOhneKennlinie,
                                Fehlerort ort)
{
    dblAbschaltzeit_max = -1.0;
    bool blnErgebnis = false;
    if (dblKurzschlussstrom_min <= 0.0)
        return false;
    const auto kennlinie = SchutzKennlinie();
    const size_t nSlots = SlotsBis(ort);
    for (size_t i = 0; i < nSlots; ++i) {
        const int32_t id = m_alngSlots[i];
        if (id <= 0)
            continue;
        NetzObjekt e = Net().GetObjectByID(id);
        if (!klasse::istSchutzgeraet(e->ClassID()))
            continue;
        if (e->ClassID() == klasse::Fehlerstromschutzschalter && !FehlerstromErkennbar())
            continue;
        auto s = objektAls<clsSicherung>(e);
        if (s->SicherungID() <= 0) {
            merkeOhneKennlinie(*s, plngOhneKennlinie);
            continue;
        }
        double tMin = -1.0, tMax = -1.0;
        const long r = kennlinie->GetAusschaltzeit(dblKurzschlussstrom_min, tMin, tMax, s->SicherungID());
        if (r != 0 || !istWert(tMax))
            auswertungFehlgeschlagen(*s,
                                     QStringLiteral("die Auslösezeit bei %1 A").arg(kp::CStr(dblKurzschlussstrom_min)));
        if (dblAbschaltzeit_max < 0.0) {
            blnErgebnis = true;
            dblAbschaltzeit_max = tMax;
        } else if (tMax < dblAbschaltzeit_max) {
            dblAbschaltzeit_max = tMax;
        }
    }
    return blnErgebnis;
}

bool clsZweig::Get_Ausloesestrom(double& dblIa_min, int32_t* plngOhneKennlinie, Fehlerort ort)
{
    const auto kennlinie = SchutzKennlinie();
    dblIa_min = -1.0;
    bool blnErgebnis = false;
    const size_t nSlots = SlotsBis(ort);
    for (size_t i = 0; i < nSlots; ++i) {
        const int32_t id = m_alngSlots[i];
        if (id <= 0)
            continue;
        NetzObjekt e = Net().GetObjectByID(id);
        double b = -1.0;
        switch (e->ClassID()) {
        case klasse::Hausanschlusskasten:
        case klasse::Sicherung:
        case klasse::Sicherungslasttrenner:
        case klasse::Leitungsschutzschalter:
        case klasse::SelektiverHauptschalter: {
            // A breaker disconnects within 5 s only at its instantaneous trip (k x In), not at In: its
            // curve is asked like a fuse's. Without a device key nothing is known of when it trips.
            auto s = objektAls<clsSicherung>(e);
            if (s->SicherungID() <= 0) {
                merkeOhneKennlinie(*s, plngOhneKennlinie);
            } else {
                double iMin = -1.0, iMax = -1.0;
                const long r = kennlinie->GetAusloesestrom(5.0, iMin, iMax, s->SicherungID());
                if (r != 0 || !istWert(iMax))
                    auswertungFehlgeschlagen(*s, QStringLiteral("der Auslösestrom bei 5 s"));
                b = iMax;
            }
            break;
        }
        case klasse::Fehlerstromschutzschalter:
            if (FehlerstromErkennbar())
                b = e->Nennstrom();
            break;
        default: break;
        }
        if (b > 0.0) {
            if (dblIa_min > 0.0) {
                if (b < dblIa_min)
                    dblIa_min = b;
            } else {
                dblIa_min = b;
                blnErgebnis = true;
            }
        }
    }
    return blnErgebnis;
}

bool clsZweig::SelektivitaetPruefung(clsNetz& oNetz, double& dblStrom, double& dblMinStrom, int32_t& lngIDStart)
{
    for (auto it = m_alngSlots.rbegin(); it != m_alngSlots.rend(); ++it) {
        if (*it <= 0)
            continue;
        NetzObjekt d = oNetz.GetObjectByID(*it);
        // The residual-current device takes no part; the motor protection switch does.
        if (!klasse::istUeberstromschutz(d->ClassID()))
            continue;
        if (dblStrom <= 0.0) {
            dblStrom = d->Nennstrom();
            lngIDStart = d->ID();
            dblMinStrom = dblStrom;
            continue;
        }
        const double N = d->Nennstrom();
        if (dblMinStrom == 0.0 || dblStrom < dblMinStrom)
            dblMinStrom = dblStrom;
        if (N < dblStrom) {
            oNetz.GetObjectByID(lngIDStart)->setStatus(fehlerstatus::Staffelung);
            return false;
        }
        dblStrom = N;
    }
    return true;
}

QString clsZweig::Fehlerstatus()
{
    if (!HatNet() || Net().ErgebnisStatus() != ergebnis::Geprueft)
        return QStringLiteral("nicht geprüft");
    QString t;
    auto sammle = [&t](int16_t s) {
        if (!fehlerstatus::istFehler(s))
            return;
        const QString u = FehlerstatusTextZweizeilig(s);
        if (t.isEmpty())
            t = u;
        else if (!u.contains(t, Qt::CaseSensitive))
            t = t + QStringLiteral("\r\n") + u;
    };
    if (fehlerstatus::istFehler(Status()))
        t = FehlerstatusTextZweizeilig(Status());
    for (auto it = m_alngSlots.rbegin(); it != m_alngSlots.rend(); ++it) {
        if (*it <= 0)
            continue;
        sammle(Net().GetObjectByID(*it)->Status());
    }
    if (m_lngOut > 0)
        sammle(Net().GetObjectByID(m_lngOut)->Status());
    return t.isEmpty() ? QStringLiteral("Ok") : t;
}
