// The list of the six plan checks and the check run that drives them: conductor assignment first; without
// conductor errors the grading (always, as it gives the current limits the later checks use), voltage drop
// (judged by the load flow too, computed first unless the plan's results are current) and cable protection,
// consumer supply, short-circuit currents and the disconnection check as selected; then the redraw with the
// status colours and the check dialog in result mode.
#include "SpgFall/berechnung/modZkCalc.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/RechenAnzeige.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace modZkCalc {

namespace intern {

ObjRef<clsVerteilung> knotenObjekt(ZkCalcLauf& L, int32_t lngID)
{
    return objektAls<clsVerteilung>(L.netz.GetObjectByID(lngID));
}

ObjRef<clsZweig> zweigObjekt(ZkCalcLauf& L, int32_t lngID)
{
    return objektAls<clsZweig>(L.netz.GetObjectByID(lngID));
}

int32_t speisung(INetzObjekt& o)
{
    int32_t lngIN = -1, lngKlemme = -1;
    o.Get_ConnectionIN(lngIN, lngKlemme);
    return lngIN;
}

int32_t startKnoten(ZkCalcLauf& L, int32_t lngZweigID)
{
    return speisung(*L.netz.GetObjectByID(lngZweigID));
}

int32_t Geraetewege::naechster(int32_t v)
{
    clsNetz& n = m_L.netz;
    int32_t lngGefunden = 0;
    m_weg.clear();
    while (v > 2) {
        if (const auto it = m_naechster.find(v); it != m_naechster.end()) {
            lngGefunden = it->second;
            break;
        }
        const int32_t z = speisung(*n.GetObjectByID(v));
        if (z <= 1)
            break;
        zweigObjekt(m_L, z)->Get_ZweigObjects(m_slots);
        int32_t lngGeraet = 0;
        for (int32_t id : m_slots)
            if (id > 0 && m_passt(n.GetObjectByID(id)->ClassID())) {
                lngGeraet = id;
                break;
            }
        m_weg.push_back({v, lngGeraet});
        if (lngGeraet > 0)
            break;
        v = startKnoten(m_L, z);
    }
    for (auto it = m_weg.rbegin(); it != m_weg.rend(); ++it) {
        if (it->lngGeraet > 0)
            lngGefunden = it->lngGeraet;
        m_naechster.emplace(it->v, lngGefunden);
    }
    return lngGefunden;
}

namespace {

// A node or branch without a name of its own as the plan lets the user find it: a node by the name of the
// branch that feeds it, a branch by the name of its end node. Empty when that has no name either.
QString NameNebenan(clsNetz& netz, INetzObjekt& o)
{
    const int16_t intKlasse = o.ClassID();
    int32_t lngNachbar = -1;
    if (intKlasse == klasse::Verteilung) {
        lngNachbar = speisung(o);
    } else if (intKlasse == klasse::Zweig) {
        std::vector<int32_t> out, flags;
        if (o.Get_ConnectionsOUT(out, flags) && !out.empty())
            lngNachbar = out[0];
    }
    const NetzObjekt n = lngNachbar > 0 ? netz.FindObject(lngNachbar) : NetzObjekt();
    if (!n)
        return {};
    const QString strName = n->Name().trimmed();
    if (strName.isEmpty())
        return {};
    if (intKlasse == klasse::Verteilung && n->ClassID() == klasse::Zweig)
        return QStringLiteral("Endknoten des Zweigs „%1“").arg(strName);
    if (intKlasse == klasse::Zweig && n->ClassID() == klasse::Verteilung)
        return QStringLiteral("Zweig zum Knoten „%1“").arg(strName);
    return {};
}

} // namespace

QString Elementliste(ZkCalcLauf& L, const std::vector<int32_t>& ids, bool blnBezeichnung)
{
    constexpr size_t nMax = 10;
    QStringList zeilen;
    for (size_t i = 0; i < ids.size() && i < nMax; ++i) {
        QString strName, strBez, strNebenan;
        try {
            if (const NetzObjekt o = L.netz.FindObject(ids[i])) {
                strName = o->Name().trimmed();
                if (blnBezeichnung)
                    strBez = o->Bezeichnung();
                if (strName.isEmpty())
                    strNebenan = NameNebenan(L.netz, *o);
            }
        } catch (const kp::RuntimeError&) {
        }
        QString z = !strName.isEmpty()      ? QStringLiteral("„%1“").arg(strName)
                    : !strNebenan.isEmpty() ? strNebenan
                                            : QStringLiteral("ohne Namen");
        if (blnBezeichnung)
            z += QStringLiteral(" (%1)").arg(strBez);
        else if (strName.isEmpty() && strNebenan.isEmpty())
            z += QStringLiteral(" (ID %1)").arg(ids[i]);
        zeilen << z;
    }
    if (ids.size() > nMax)
        zeilen << QStringLiteral("und %1 weitere").arg(ids.size() - nMax);
    return zeilen.join(QStringLiteral("\r\n"));
}

} // namespace intern

using namespace intern;

namespace {

// The network values the checks compare against that are not numbers in their range, one line each;
// empty when all are usable. A comparison with a value that is no number would pass silently.
QString UngueltigeNetzwerte(clsNetz& netz)
{
    const auto zahl = [](double d) {
        if (std::isnan(d))
            return QStringLiteral("keine Zahl");
        if (std::isinf(d))
            return QStringLiteral("unendlich");
        return kp::CStr(d);
    };
    QStringList fehler;
    const double Un = netz.Un();
    if (!std::isfinite(Un) || Un <= 0.0)
        fehler << QStringLiteral("Nennspannung Un: %1 V").arg(zahl(Un));
    const double dblU_zul = netz.U_zul();
    if (!std::isfinite(dblU_zul) || dblU_zul <= 0.0 || dblU_zul > 100.0)
        fehler << QStringLiteral("zulässiger Spannungsfall: %1 %").arg(zahl(dblU_zul));
    const double RA = netz.TT_RA();
    if (netz.NetzSystem() == QStringLiteral("TT") && (!std::isfinite(RA) || RA < 0.0))
        fehler << QStringLiteral("Erdungswiderstand RA: %1 Ohm").arg(zahl(RA));
    return fehler.join(QStringLiteral("\r\n"));
}

} // namespace

void Pruefliste::InitPruefpunkte()
{
    static const char* const titel[nPruefpunkte] = {
        "Leiterzuordnung",
        "Zulässiger Spannungsfall",
        "Staffelung der Schutzorgane",
        "Überstromschutz der Kabel und Leitungen",
        "Ausreichende Versorgung der Verbraucher",
        "Abschaltbedingung bei Kurzschluss",
    };
    for (size_t i = 0; i < nPruefpunkte; ++i) {
        m_punkte[i].blnGewaehlt = true;
        m_punkte[i].strBezeichnung = QString::fromUtf8(titel[i]);
    }
}

bool AnlagenplanPruefung(clsNetz& netz, const QString& strTitel, int32_t lngKnoten, int32_t lngZweige,
                         int32_t lngVerbraucher, std::vector<udtKnoten>& alKnoten, std::vector<udtZweig>& alZweige,
                         std::vector<udtVerbraucher>& alVerbraucher, RechenAnzeige& anzeige, Laufergebnis& ergebnis)
{
    kp::ErrTrap trap(oErrPtnr.get(), modulName(), QStringLiteral("AnlagenplanPruefung"));
    bool blnErgebnis = false;
    // A step the user went on after leaves the run not gone through.
    bool blnUebergangen = false;

    Pruefliste& pruefung = netz.Pruefpunkte();
    for (udtPruefpunkt& p : pruefung) {
        p.blnOk = true;
        p.blnGeprueft = false;
    }
    ergebnis = {};
    std::optional<ZkCalcLauf> lauf;
    const Abgabe abgabe{lauf, ergebnis};
    if (!schritt(trap, blnUebergangen,
                 [&] {
                     lauf.emplace(netz, oErrPtnr, lngKnoten, lngZweige, lngVerbraucher, alKnoten, alZweige,
                                  alVerbraucher);
                 }) ||
        blnUebergangen || !lauf)
        return false; // without the arrays there is nothing to check
    ZkCalcLauf& L = *lauf;
    // Asked before anything else: a run that does not compute the load flow must not leave an old one
    // looking current.
    const bool blnLastflussAktuell = LastflussAktuell(L.netz);

    MousePointerBusy();
    const bool blnLeiter = LeiterPruefen(L);
    MousePointerDefault();
    if (!blnLeiter)
        return false;

    if (L.ergebnis.leiter.ParameterUndefiniert) {
        kp::MsgBox(QStringLiteral("Die Parameter der grau hinterlegten Objekte sind noch nicht definiert!"),
                   kp::mb::Information, strTitel);
        return false;
    }

    // Checked once here rather than failing, or passing, node by node.
    QString strNetzwerte;
    if (!schritt(trap, blnUebergangen, [&] { strNetzwerte = UngueltigeNetzwerte(L.netz); }) || blnUebergangen)
        return false;
    if (!strNetzwerte.isEmpty()) {
        kp::MsgBox(QStringLiteral("Die Netzdaten sind nicht vollständig definiert:\r\n%1\r\n"
                                  "Die Prüfung wird nicht ausgeführt.")
                       .arg(strNetzwerte),
                   kp::mb::Information, strTitel);
        return false;
    }

    blnErgebnis = true;
    pruefung[0].blnGeprueft = true;
    if (L.ergebnis.leiter.Leiterfehler()) {
        pruefung[0].blnOk = false;
        MeldeLeiterfehler(L.ergebnis.leiter);
    } else {
        pruefung[0].blnOk = true;
    }

    for (int32_t i = 0; i < L.nKnoten; ++i)
        if (!schritt(trap, blnUebergangen,
                     [&] {
                         objektAls<clsVerteilung>(L.aKnoten[static_cast<size_t>(i)].oVerteilung)->ResetErgebnisse();
                     }))
            return false;

    // Each check is run whatever the ones before it answered; a False from any makes the run's result False.
    const auto und = [&](bool blnCheck) { blnErgebnis = blnErgebnis && blnCheck; };
    if (pruefung[0].blnOk) {
        pruefung[2].blnGeprueft = true;
        const bool blnStaffelung = SelektivitaetPruefen(L);
        und(blnStaffelung);

        // Behind badly graded devices the current limits, and with them the drops, mean nothing.
        if (pruefung[2].blnGewaehlt && !pruefung[2].blnOk) {
            pruefung[1].blnGewaehlt = false;
            pruefung[1].blnGeprueft = false;
        }
        // A grading stopped by an error left nodes without current limits: the checks that rest on them
        // are not performed rather than judged against nothing.
        if (blnStaffelung && (pruefung[1].blnGewaehlt || pruefung[3].blnGewaehlt)) {
            pruefung[1].blnGeprueft = true;
            pruefung[3].blnGeprueft = true;
            // The drop is judged by the load flow as well; without one (its message has said why) the drop
            // check cannot be completed.
            if (pruefung[1].blnGewaehlt) {
                L.blnLastfluss = blnLastflussAktuell || LastflussImLauf(L);
                if (!L.blnLastfluss)
                    pruefung[1].blnOk = false;
                und(L.blnLastfluss);
            }
            und(SpannungsFallPruefen(L));
        }
        if (blnStaffelung && pruefung[4].blnGewaehlt) {
            pruefung[4].blnGeprueft = true;
            und(VerbraucherPruefen(L));
        }
        if (KurzschlussstromBerechnen(L) && pruefung[5].blnGewaehlt) {
            pruefung[5].blnGeprueft = true;
            if (SetzeSteckdosen(L)) {
                QString strSystem;
                if (!schritt(trap, blnUebergangen, [&] { strSystem = L.netz.NetzSystem(); }))
                    return false;
                if (strSystem == QStringLiteral("TT"))
                    und(TT_Kurzschlussschutz(L));
                else
                    und(TN_Kurzschlussschutz(L));
            } else {
                // Without the socket marks the permitted times are unknown.
                pruefung[5].blnOk = false;
                und(false);
            }
        }
        und(MehrereLeitungenPruefen(L));
    }

    if (!schritt(trap, blnUebergangen, [&] { anzeige.NetzZeichnen(); }))
        return false;
    if (!schritt(trap, blnUebergangen, [&] { anzeige.PruefungsErgebnisse(pruefung); }))
        return false;
    return blnErgebnis && !blnUebergangen;
}

} // namespace modZkCalc
