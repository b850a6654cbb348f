// Voltage drop, cable protection and consumer supply: three checks that judge the plan against the current
// limits the grading has just stored at every branch end node.
//  - voltage drop: the drops of the branches between a node and the building's supply point (utility meter
//    or house connection box) must stay within a limit set by that supply point; the branch feeding a
//    single-phase consumer counts out on one outer conductor and back on the neutral;
//  - cable protection: the cable feeding a node must carry the node's current limit, and a node that feeds
//    consumers needs a device on its path that disconnects on overcurrent;
//  - consumer supply: a consumer's rated current must not exceed its node's current limit.
// A check that could not be carried out for some element never reads as passed.
#include "SpgFall/berechnung/modZkCalc.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/elemente/clsZweig.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "shared/modVkt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace modZkCalc {

namespace st = fehlerstatus;

using namespace intern;

namespace {

// Permitted voltage drop (%) behind a house connection box of rated current In: by the connection's
// apparent power S = sqrt(3) In Un.
double GrenzwertHAK(double dblIn, double dblUn)
{
    const double S = std::sqrt(3.0) * dblIn * dblUn / 1000.0; // kVA
    if (S <= 100.0)
        return 0.5;
    if (S <= 250.0)
        return 1.0;
    if (S <= 400.0)
        return 1.25;
    return 1.5;
}

// Rated current of all consumers below node k (its own and those of every node under it); the socket flag
// set, and the walk ended, at the first socket outlet. False when a rated current cannot be determined.
bool SummeVerbraucherstroeme_Rekursion(ZkCalcLauf& L, int32_t k, double& dblSumme, bool& blnSteckdose)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("SummeVerbraucherstroeme_Rekursion"));
    bool blnUebergangen = false;
    bool blnBestimmbar = true;
    bool blnFertig = false;
    // Depth-first in outlet order, as the recursion would visit the nodes; every exit ends the whole walk.
    std::vector<int32_t> stapel{k};
    while (!stapel.empty() && !blnFertig) {
        const int32_t n = stapel.back();
        stapel.pop_back();
        double dblKnoten = 0.0; // added after the step, so that a repeated step counts nothing twice
        const bool weiter = schritt(trap, blnUebergangen, [&] {
            dblKnoten = 0.0;
            const udtKnoten& rk = L.aKnoten[static_cast<size_t>(n)];
            for (const int32_t v : rk.alngVerbraucher) {
                INetzObjekt& c = *L.aVerbraucher[static_cast<size_t>(v)].oVerbraucher;
                if (c.Get_Steckdose()) {
                    blnSteckdose = true;
                    blnFertig = true;
                    return;
                }
                if (c.IstVerbraucher()) {
                    double dblIb = 0.0;
                    if (!c.Bemessungsstrom(dblIb)) {
                        blnBestimmbar = false;
                        blnFertig = true;
                        return;
                    }
                    dblKnoten += c.Get_Anzahl() * dblIb;
                }
            }
            for (int32_t i = rk.nZweige - 1; i >= 0; --i) {
                const int32_t z = rk.alngZweige[static_cast<size_t>(i)];
                if (L.zweigHatEnde(z))
                    stapel.push_back(L.aZweige[static_cast<size_t>(z)].lngKnotenNach);
            }
        });
        if (!weiter || blnUebergangen || !blnBestimmbar)
            return false;
        dblSumme += dblKnoten;
    }
    return true;
}

// Cable protection of node i's feeding branch. False when the cable is left with status 6 or 7, and when
// the check failed with an error: a cable that could not be checked is not protected as far as we know.
bool PruefeUeberstromschutzLeitung(ZkCalcLauf& L, int32_t i, clsZweig& oZweig)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("PruefeUeberstromschutzLeitung"));
    bool blnUebergangen = false;
    bool blnFertig = false;
    ObjRef<clsLeitung> oKabel;
    double In = 0.0, Iz = -1.0;
    if (!schritt(trap, blnUebergangen, [&] {
            clsNetz& n = L.netz;
            const int32_t lngKabel = oZweig.FindClassID(n, klasse::Leitung);
            if (lngKabel <= 0) {
                blnFertig = true;
                return;
            }
            // Checked whatever its length: what the cable carries against what its device lets through
            // does not depend on it. A cable never filled in is no cable to check.
            oKabel = objektAls<clsLeitung>(n.GetObjectByID(lngKabel));
            if (oKabel->NieErfasst()) {
                oKabel->setStatus(st::NichtGeprueft);
                blnFertig = true;
                return;
            }
            oZweig.GetStrombegrenzung(In);
            QString strVerlegeArt;
            int32_t lngTemp = 0, lngKreise = 0, lngAnordnung = 0;
            oKabel->Get_Parameter2(strVerlegeArt, lngTemp, lngKreise, lngAnordnung, Iz);
        }))
        return false;
    if (blnUebergangen)
        return false;
    if (blnFertig)
        return true;
    if (kp::Round(Iz, 0) >= kp::Round(In, 0))
        return true;
    if (!(Iz > 0.0)) {
        schritt(trap, blnUebergangen, [&] { oKabel->setStatus(st::LeitungUndefiniert); });
        return false;
    }
    if (!schritt(trap, blnUebergangen, [&] { oKabel->setStatus(st::Leitung); }))
        return false;
    if (L.netz.Gewerbebau()) {
        // A cable below its device is acceptable when what hangs below it cannot draw more than it carries;
        // a socket outlet below can draw anything.
        double dblSumme = 0.0;
        bool blnSteckdose = false;
        if (SummeVerbraucherstroeme_Rekursion(L, i, dblSumme, blnSteckdose) && !blnSteckdose &&
            kp::Round(Iz, 0) >= kp::Round(dblSumme, 0)) {
            if (!schritt(trap, blnUebergangen, [&] { oKabel->setStatus(st::LeitungReicht); }))
                return false;
            return !blnUebergangen;
        }
    }
    return false;
}

} // namespace

namespace {

// One step of the path search at branch z, the path holding intAnzahl branches up to z: the supply point
// found in z (a utility meter before a house connection box; an intermediate meter lets the path go on),
// or 0 and the next branch up in lngNaechster. True when the path ends at z.
bool HAKSchritt(ZkCalcLauf& L, int32_t z, int16_t intAnzahl, int32_t& lngVersorgung, int32_t& lngNaechster)
{
    clsNetz& n = L.netz;
    ObjRef<clsZweig> oZweig = zweigObjekt(L, z);
    lngVersorgung = oZweig->FindClassID(n, klasse::Zaehler);
    if (lngVersorgung > 0) {
        int16_t intTyp = 0;
        objektAls<clsZaehler>(n.GetObjectByID(lngVersorgung))->Get_Parameter(intTyp);
        if (intTyp <= 0)
            return true;
    }
    lngVersorgung = oZweig->FindClassID(n, klasse::Hausanschlusskasten);
    if (lngVersorgung > 0)
        return true;
    lngVersorgung = 0;
    lngNaechster = speisung(*n.GetObjectByID(startKnoten(L, z)));
    if (lngNaechster <= 1)
        return true;
    if (intAnzahl == INT16_MAX)
        kp::raise(kp::err::Overflow, modulName());
    return false;
}

// The first step of the path search: the branch feeding node lngID, -1 for a node on the supply.
int32_t HAKAnfang(ZkCalcLauf& L, int32_t lngID)
{
    return speisung(*L.netz.GetObjectByID(lngID));
}

// What the path search and the voltage-drop sum found from a branch up to the end of its path, each
// gathered once per check. A search from a node goes up until a branch whose path is known, with the same
// steps, traps and errors as a search to the end; a search that failed leaves nothing behind.
class Versorgungswege {
public:
    struct Weg {
        int32_t lngVersorgung = 0; // supply point at the end of the path
        int32_t lngLaenge = 0;     // branches from this one to the end
        int32_t lngWeiter = -1;    // next branch of the path, -1 at its end
        int32_t lngLetzter = -1;   // the last branch of the path
        bool blnSumme = false;     // the drop sum below is gathered
        bool blnBegrenzung = false;
        double dblSumme = 0.0; // drops of the branches with a current limit, unrounded
    };

    explicit Versorgungswege(ZkCalcLauf& L) : m_L(L) {}

    // As HAK_or_Zaehler without the path: its length, the supply point and its first branch.
    bool suche(int32_t lngID, int16_t& intAnzahl, int32_t& lngVersorgung, int32_t& lngErster)
    {
        kp::ErrTrap trap(m_L.oErrPtnr.get(), modulName(), QStringLiteral("HAK_or_Zaehler"));
        bool blnUebergangen = false;
        intAnzahl = 0;
        lngErster = -1;
        if (!schritt(trap, blnUebergangen, [&] { lngErster = HAKAnfang(m_L, lngID); }) || blnUebergangen)
            return false;
        if (lngErster <= 1) {
            intAnzahl = -1;
            lngVersorgung = -1;
            return true;
        }
        intAnzahl = 1;

        kp::ErrTrap trapR(m_L.oErrPtnr.get(), modulName(), QStringLiteral("HAK_or_Zaehler_Rekursion"));
        m_kette.clear();
        int32_t z = lngErster;
        const Weg* oben = nullptr;
        for (;;) {
            if (z < 0)
                return false;
            if (const auto it = m_wege.find(z);
                it != m_wege.end() && intAnzahl - 1 + it->second.lngLaenge <= INT16_MAX) {
                oben = &it->second;
                break;
            }
            int32_t lngNaechster = -1;
            bool blnEnde = false;
            if (!schritt(trapR, blnUebergangen,
                         [&] { blnEnde = HAKSchritt(m_L, z, intAnzahl, lngVersorgung, lngNaechster); }) ||
                blnUebergangen)
                return false;
            m_kette.push_back({z, blnEnde ? -1 : lngNaechster, lngVersorgung});
            if (blnEnde)
                break;
            z = lngNaechster;
            ++intAnzahl;
        }
        Weg w = oben ? *oben : Weg{};
        for (auto it = m_kette.rbegin(); it != m_kette.rend(); ++it) {
            Weg neu;
            if (it->lngWeiter < 0) {
                neu.lngVersorgung = it->lngVersorgung;
                neu.lngLaenge = 1;
                neu.lngLetzter = it->z;
            } else {
                neu.lngVersorgung = w.lngVersorgung;
                neu.lngLaenge = w.lngLaenge + 1;
                neu.lngWeiter = it->lngWeiter;
                neu.lngLetzter = w.lngLetzter;
            }
            m_wege.emplace(it->z, neu);
            w = neu;
        }
        lngVersorgung = w.lngVersorgung;
        intAnzahl = static_cast<int16_t>(w.lngLaenge);
        return true;
    }

    // The last branch of the path from branch z (found by suche).
    int32_t letzter(int32_t z) const { return m_wege.at(z).lngLetzter; }

    // The drops of the branches with a current limit on the path from branch z (found by suche), and
    // whether any has one. Goes up to the first branch whose sum is known, asking the branches in the
    // order of the path; the sums are added from the end of the path down.
    void spannungsfall(int32_t z, double& dblSumme, bool& blnBegrenzung)
    {
        clsNetz& n = m_L.netz;
        m_faelle.clear();
        Weg oben;
        while (z >= 0) {
            const Weg& w = m_wege.at(z);
            if (w.blnSumme) {
                oben = w;
                break;
            }
            ObjRef<clsZweig> oZweig = zweigObjekt(m_L, z);
            double dblI = 0.0;
            Fall f{z, false, 0.0};
            if (oZweig->GetStrombegrenzung(dblI)) {
                f.blnBegrenzung = true;
                f.dblFall = oZweig->GetSpannungsfall(n, 2);
            }
            m_faelle.push_back(f);
            z = w.lngWeiter;
        }
        for (auto it = m_faelle.rbegin(); it != m_faelle.rend(); ++it) {
            if (it->blnBegrenzung) {
                oben.dblSumme = it->dblFall + oben.dblSumme;
                oben.blnBegrenzung = true;
            }
            Weg& w = m_wege.at(it->z);
            w.blnSumme = true;
            w.dblSumme = oben.dblSumme;
            w.blnBegrenzung = oben.blnBegrenzung;
        }
        dblSumme = oben.dblSumme;
        blnBegrenzung = oben.blnBegrenzung;
    }

private:
    struct Glied {
        int32_t z;
        int32_t lngWeiter;
        int32_t lngVersorgung;
    };
    struct Fall {
        int32_t z;
        bool blnBegrenzung;
        double dblFall;
    };
    ZkCalcLauf& m_L;
    std::unordered_map<int32_t, Weg> m_wege;
    std::vector<Glied> m_kette;
    std::vector<Fall> m_faelle;
};

// What the drop of a node's feeding branch grows by where the node feeds a single-phase consumer of its own:
// its current limit may flow on one outer conductor and back on the neutral, not spread over the branch's
// outer conductors. 0 where the branch has no current limit or no consumer of the node is single-phase.
double EinphasigerMehrfall(ZkCalcLauf& L, const udtKnoten& rk, clsZweig& oZweig)
{
    const bool blnEinphasig = std::any_of(rk.alngVerbraucher.begin(), rk.alngVerbraucher.end(), [&L](int32_t v) {
        int16_t intPEN = 0;
        LeiterFlags ablnL{};
        L.aVerbraucher[static_cast<size_t>(v)].oVerbraucher->Get_Verschaltung(intPEN, ablnL, 1);
        return int(ablnL[1]) + int(ablnL[2]) + int(ablnL[3]) == 1;
    });
    double dblI = 0.0;
    if (!blnEinphasig || !oZweig.GetStrombegrenzung(dblI))
        return 0.0;
    clsNetz& n = L.netz;
    return std::max(0.0, oZweig.GetSpannungsfallEinphasig(n, 2) - oZweig.GetSpannungsfall(n, 2));
}

// Phase-to-neutral voltage magnitudes of node o in the last load flow (index 1..3).
std::array<double, 4> Strangspannungen(INetzObjekt& o)
{
    std::array<double, 4> b{};
    udtKomplex N;
    o.Get_U(0, N.Re, N.Im);
    for (int16_t l = 1; l <= 3; ++l) {
        udtKomplex U;
        o.Get_U(l, U.Re, U.Im);
        b[static_cast<size_t>(l)] = KomplexBetrag(KomplexSub(U, N));
    }
    return b;
}

// The load flow's drop from the start of a node's path down to the node: the largest fall of a
// phase-to-neutral voltage over the phases the node has, in % of Un0 (the voltage the branches' drops are
// reckoned in), rounded as they are.
double Lastflussfall(const udtKnoten& rk, const std::array<double, 4>& oben, double dblUn0)
{
    const std::array<double, 4> unten = Strangspannungen(*rk.oVerteilung);
    double dblMax = 0.0;
    for (size_t l = 1; l <= 3; ++l)
        if (rk.Leiter[l])
            dblMax = std::max(dblMax, (oben[l] - unten[l]) / dblUn0 * 100.0);
    return kp::Round(kp::checkFinite(dblMax, modulName()), 2);
}

// Cable protection of the nodes below the first that feed consumers of their own with nothing on their path
// that disconnects on overcurrent (a residual-current device alone, or no device): overload and a short
// circuit between the outer conductor and the neutral would not be cut off. Such a node cannot be judged
// and does not pass; one message names them. False when a node could not be read.
bool KnotenOhneUeberstromschutz(ZkCalcLauf& L)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("SpannungsFallPruefen"));
    bool blnUebergangen = false;
    Geraetewege wege(L, klasse::istUeberstromschutz);
    std::vector<int32_t> ohneSchutz;
    for (int32_t i = 0; i < L.nKnoten; ++i) {
        const udtKnoten& rk = L.aKnoten[static_cast<size_t>(i)];
        if (rk.alngVerbraucher.empty())
            continue;
        if (!schritt(trap, blnUebergangen, [&] {
                ObjRef<clsVerteilung> oV = objektAls<clsVerteilung>(rk.oVerteilung);
                // The first node has no cable of the plan above it to judge.
                const int32_t v = oV->ID();
                if (v <= 2 || wege.naechster(v) > 0)
                    return;
                // A fault a check found already stays what the node shows.
                if (!st::istFehler(oV->Status()))
                    oV->setStatus(st::KeineBegrenzung);
                ohneSchutz.push_back(v);
            }))
            return false;
    }
    if (!ohneSchutz.empty()) {
        L.pruefliste[3].blnOk = false;
        kp::MsgBox(QStringLiteral("Der Überstromschutz der Kabel und Leitungen ist an %1 Knoten nicht "
                                  "beurteilbar: auf dem Weg dieser Knoten zur Einspeisung liegt keine "
                                  "Überstrom-Schutzeinrichtung:\r\n%2")
                       .arg(ohneSchutz.size())
                       .arg(Elementliste(L, ohneSchutz, false)),
                   kp::mb::Information, QStringLiteral("KorvalPro"));
    }
    return !blnUebergangen;
}

} // namespace

bool HAK_or_Zaehler(ZkCalcLauf& L, int32_t lngID, std::vector<int32_t>& alngPfad, int16_t& intAnzahl,
                    int32_t& lngVersorgung)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("HAK_or_Zaehler"));
    // A path that was only partly found is no path, also when the user went on after the error.
    bool blnUebergangen = false;
    intAnzahl = 0;
    alngPfad.clear();
    int32_t lngZweig = -1;
    if (!schritt(trap, blnUebergangen, [&] { lngZweig = HAKAnfang(L, lngID); }) || blnUebergangen)
        return false;
    if (lngZweig <= 1) {
        intAnzahl = -1;
        lngVersorgung = -1;
        return true;
    }
    alngPfad.push_back(lngZweig);
    intAnzahl = 1;

    kp::ErrTrap trapR(L.oErrPtnr.get(), modulName(), QStringLiteral("HAK_or_Zaehler_Rekursion"));
    for (;;) {
        const int32_t z = alngPfad.back();
        if (z < 0)
            return false;
        int32_t lngNaechster = -1;
        bool blnEnde = false;
        if (!schritt(trapR, blnUebergangen,
                     [&] { blnEnde = HAKSchritt(L, z, intAnzahl, lngVersorgung, lngNaechster); }) ||
            blnUebergangen)
            return false;
        if (blnEnde)
            return true;
        alngPfad.push_back(lngNaechster);
        ++intAnzahl;
    }
}

bool SpannungsFallPruefen(ZkCalcLauf& L)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("SpannungsFallPruefen"));
    // A node that could not be judged leaves both checks unproven.
    bool blnUebergangen = false;
    const auto nichtBestanden = [&L] {
        L.pruefliste[1].blnOk = false;
        L.pruefliste[3].blnOk = false;
    };
    MousePointerBusy();
    Versorgungswege wege(L);
    // Voltages at the start of each path (by its last branch), read once.
    std::unordered_map<int32_t, std::array<double, 4>> anfang;
    for (int32_t i = 0; i < L.nKnoten; ++i) {
        const NetzObjekt& oKnoten = L.aKnoten[static_cast<size_t>(i)].oVerteilung;
        int32_t v = 0;
        if (!schritt(trap, blnUebergangen, [&] { v = oKnoten->ID(); })) {
            nichtBestanden();
            return false;
        }
        if (v <= 0)
            continue;

        int16_t intAnzahl = 0;
        int32_t lngVersorgung = 0;
        int32_t lngErster = -1;
        if (!wege.suche(v, intAnzahl, lngVersorgung, lngErster)) {
            // The nodes from here on cannot be checked; say so instead of letting them read as passed.
            nichtBestanden();
            QString strName;
            schritt(trap, blnUebergangen, [&] { strName = oKnoten->Name().trimmed(); });
            kp::MsgBox(QStringLiteral("Der Spannungsfall und der Überstromschutz der Leitungen konnten nicht für "
                                      "alle Knoten geprüft werden:\r\nder Weg von Knoten %1 (ID %2) zur "
                                      "Einspeisung ist nicht bestimmbar.")
                           .arg(strName.isEmpty() ? QStringLiteral("ohne Namen") : QStringLiteral("„%1“").arg(strName),
                                QString::number(v)),
                       kp::mb::Information, QStringLiteral("KorvalPro"));
            MousePointerDefault();
            return false;
        }

        if (!schritt(trap, blnUebergangen, [&] {
                clsNetz& n = L.netz;
                ObjRef<clsVerteilung> oV = objektAls<clsVerteilung>(oKnoten);
                if (lngVersorgung == 0 && !L.netz.Gewerbebau()) {
                    oV->setStatus(st::KeinHAK);
                    L.pruefliste[1].blnOk = false;
                }
                if (!(lngVersorgung > 0 || L.netz.Gewerbebau()))
                    return;

                double dblSumme = 0.0;
                bool blnBegrenzung = false;
                if (intAnzahl > 0) {
                    wege.spannungsfall(lngErster, dblSumme, blnBegrenzung);
                    dblSumme += EinphasigerMehrfall(L, L.aKnoten[static_cast<size_t>(i)], *zweigObjekt(L, lngErster));
                }
                // The drops are whole hundredths; the sum is made one too, so that a sum equal to the limit
                // passes whatever the binary rounding (and order) of the additions.
                dblSumme = kp::Round(dblSumme, 2);

                if (!blnBegrenzung) {
                    if (v > 2) {
                        oV->setStatus(st::KeineBegrenzung);
                        L.pruefliste[1].blnOk = false;
                        L.pruefliste[3].blnOk = false;
                    }
                    return;
                }
                if (L.pruefliste[1].blnGewaehlt) {
                    bool blnGrenze = true;
                    double dblGrenze = 0.0;
                    if (lngVersorgung > 0) {
                        NetzObjekt oVersorgung = n.GetObjectByID(lngVersorgung);
                        if (oVersorgung->ClassID() == klasse::Zaehler) {
                            dblGrenze = n.U_zul();
                        } else {
                            const double In = oVersorgung->Nennstrom();
                            if (In > 0.0)
                                dblGrenze = GrenzwertHAK(In, n.Un());
                            else
                                blnGrenze = false;
                        }
                    } else {
                        dblGrenze = n.U_zul();
                    }
                    if (!blnGrenze) {
                        if (v > 2)
                            oV->setStatus(st::HAKOhneNennstrom);
                    } else {
                        // The branches' drops count each branch as balanced; where a three-phase branch
                        // carries single- or two-phase load the load flow shows more.
                        if (L.blnLastfluss) {
                            const int32_t lngLetzter = wege.letzter(lngErster);
                            auto it = anfang.find(lngLetzter);
                            if (it == anfang.end())
                                it = anfang
                                         .emplace(lngLetzter,
                                                  Strangspannungen(*knotenObjekt(L, startKnoten(L, lngLetzter))))
                                         .first;
                            dblSumme = std::max(
                                dblSumme, Lastflussfall(L.aKnoten[static_cast<size_t>(i)], it->second, n.Un0()));
                        }
                        if (dblSumme > dblGrenze) {
                            oV->setStatus(st::Spannungsfall);
                            L.pruefliste[1].blnOk = false;
                            oV->Set_Spannungsfall(dblGrenze, dblSumme, true);
                        } else if (!L.blnLastfluss) {
                            // Without a load flow of the plan as it is the branches' drops are a lower
                            // bound only: within the limit they show nothing, and the node is not judged.
                            oV->setStatus(st::NichtGeprueft);
                        } else {
                            oV->setStatus(st::Geprueft);
                            oV->Set_Spannungsfall(dblGrenze, dblSumme, true);
                        }
                    }
                }
                if (L.pruefliste[3].blnGewaehlt) {
                    if (!PruefeUeberstromschutzLeitung(L, i, *zweigObjekt(L, lngErster)))
                        L.pruefliste[3].blnOk = false;
                }
            })) {
            nichtBestanden();
            return false;
        }
    }
    if (L.pruefliste[3].blnGewaehlt && !blnUebergangen && !KnotenOhneUeberstromschutz(L))
        blnUebergangen = true;
    if (blnUebergangen)
        nichtBestanden();
    MousePointerDefault();
    return !blnUebergangen;
}

bool VerbraucherPruefen(ZkCalcLauf& L)
{
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("VerbraucherPruefen"));
    // A consumer that could not be judged leaves the check unproven.
    bool blnUebergangen = false;
    MousePointerBusy();
    for (int32_t j = 0; j < L.nVerbraucher; ++j) {
        if (!schritt(trap, blnUebergangen, [&] {
                INetzObjekt& c = *L.aVerbraucher[static_cast<size_t>(j)].oVerbraucher;
                double dblGrenze = -1.0;
                knotenObjekt(L, speisung(c))->Get_Strombegrenzung(dblGrenze);
                if (!(dblGrenze > 0.0))
                    return;
                if (!c.Get_An() && L.netz.Gewerbebau())
                    return;
                double dblIb = 0.0;
                if (c.Bemessungsstrom(dblIb)) {
                    if (kp::Round(dblGrenze, 1) < kp::Round(c.Get_Anzahl() * dblIb, 1)) {
                        c.setStatus(st::Verbraucher);
                        L.pruefliste[4].blnOk = false;
                    } else {
                        c.setStatus(st::Geprueft);
                    }
                } else {
                    // Its own message has said why; a consumer that could not be checked is not supplied
                    // as far as we know.
                    c.setStatus(st::NichtGeprueft);
                    L.pruefliste[4].blnOk = false;
                }
            })) {
            L.pruefliste[4].blnOk = false;
            return false;
        }
    }
    if (blnUebergangen)
        L.pruefliste[4].blnOk = false;
    MousePointerDefault();
    return !blnUebergangen;
}

} // namespace modZkCalc
