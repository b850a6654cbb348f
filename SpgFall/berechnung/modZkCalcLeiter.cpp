// The conductor assignment check: walks the plan from node 0, checks that every branch and consumer uses
// only outer conductors available where it is connected and that the kind of protective/neutral conductor
// changes only in the permitted direction for TN or TT, marks nodes, branches, devices and consumers with
// their status, and raises the error flags the calculation and the plan check read.
//
// The walk keeps one path flag for the whole plan: a branch that uses a missing conductor turns it off,
// everything entered while it is off is marked, and finishing a node turns it on again. The walk uses an
// explicit stack so that the order of marks is that of a depth-first recursion without its stack depth.
#include "SpgFall/berechnung/modZkCalc.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"

namespace modZkCalc {

bool FehlerKnoten = false;
bool FehlerVerbraucher = false;
bool FehlerSchutzleiter = false;
bool ParameterUndefiniert = false;

using namespace intern;

namespace {

// Status codes of this check.
constexpr int16_t stOk = 0;
constexpr int16_t stLeiter = 1;
constexpr int16_t stSchutzleiter = 11;
constexpr int16_t stBeides = 12;
constexpr int16_t stUndefiniert = -1;

// May the downstream kind follow the upstream kind? A separated neutral never merges back into a PEN,
// a system without neutral never gains one, and a TT system carries no PEN at all.
bool SchutzleiterVertraeglich(bool blnTT, int16_t intOben, int16_t intUnten)
{
    if (blnTT && intUnten == pen::PEN)
        return false;
    switch (intOben) {
    case pen::N_PE: return intUnten == pen::N_PE || intUnten == pen::PE;
    case pen::PE: return intUnten == pen::PE;
    default: return true;
    }
}

// One level of the walk: a node and the branch in hand.
struct Ebene {
    int32_t k = 0;
    LeiterFlags verfuegbar{};  // 1..3: conductors available at the node
    int16_t intPENOben = -1;   // kind handed down to the node
    int32_t lngNaechster = 0;  // position in alngZweige of the next branch
    int16_t intPENZweig = 0;   // kind of the branch in hand (0 until one is read)
    LeiterFlags zweigL{};      // conductors of the branch in hand (none until one is read)
    bool blnVertraeglich = true;
    bool blnErgebnis = true;
};

// The check meets the records in the order of their indexes, so it asks the cache for what it will read a
// few records ahead: the elements first, then (once they are there) their lists, then what the lists name.
constexpr size_t vorlauf = 16;
inline void vorabrufen(const NetzObjekt& o)
{
    if (o)
        VorabAbrufen(o.get());
}
inline void vorabrufenListen(const NetzObjekt& o, bool blnGlieder)
{
    if (o)
        o.get()->Vorabruf(blnGlieder);
}

} // namespace

bool LeiterPruefen(ZkCalcLauf& L)
{
    std::vector<udtKnoten>& aKnoten = L.aKnoten;
    const std::vector<udtZweig>& aZweige = L.aZweige;
    bool& FehlerKnoten = L.FehlerKnoten;
    bool& FehlerVerbraucher = L.FehlerVerbraucher;
    bool& FehlerSchutzleiter = L.FehlerSchutzleiter;
    bool& ParameterUndefiniert = L.ParameterUndefiniert;
    // The flags stay readable after the run, however the check ends.
    struct Veroeffentlichen {
        const ZkCalcLauf& L;
        ~Veroeffentlichen()
        {
            modZkCalc::FehlerKnoten = L.FehlerKnoten;
            modZkCalc::FehlerVerbraucher = L.FehlerVerbraucher;
            modZkCalc::FehlerSchutzleiter = L.FehlerSchutzleiter;
            modZkCalc::ParameterUndefiniert = L.ParameterUndefiniert;
        }
    } veroeffentlichen{L};
    kp::ErrTrap trap(L.oErrPtnr.get(), modulName(), QStringLiteral("LeiterPruefen"));
    bool blnFehler = false;
    trap.onError = [&] { blnFehler = true; };

    FehlerKnoten = false;
    ParameterUndefiniert = false;
    FehlerVerbraucher = false;
    FehlerSchutzleiter = false;

    bool blnGewaehlt = false;
    bool blnTT = false;
    if (!trap.step([&] {
            blnGewaehlt = udtPruefung[0].blnGewaehlt;
            blnTT = L.netz.NetzSystem() == QStringLiteral("TT");
            if (L.nKnoten < 1)
                kp::raise(kp::err::NoObject, modulName());
        }))
        return false;

    bool blnPfad = true;
    std::vector<Ebene> stapel;
    std::vector<int32_t> alngSlots;

    // Entering a node: its available conductors and its own status.
    const auto betrete = [&](Ebene e) {
        const bool weiter = trap.step([&] {
            udtKnoten& rk = aKnoten[static_cast<size_t>(e.k)];
            for (size_t l = 1; l < 4; ++l)
                rk.Leiter[l] = e.verfuegbar[l];
            rk.oVerteilung->setStatus((!blnPfad && blnGewaehlt) ? stLeiter : stOk);
        });
        if (!weiter)
            e.blnErgebnis = false;
        stapel.push_back(e);
        return weiter;
    };
    // Leaving a node; a level left through an error hands False up without re-arming the path flag.
    const auto verlasse = [&](bool blnNormal) {
        const bool blnErgebnis = stapel.back().blnErgebnis && blnNormal;
        stapel.pop_back();
        if (blnNormal)
            blnPfad = true;
        if (!stapel.empty())
            stapel.back().blnErgebnis = stapel.back().blnErgebnis && blnErgebnis;
        return blnErgebnis;
    };

    Ebene start;
    start.k = 0;
    start.verfuegbar = {false, true, true, true};
    start.intPENOben = -1;
    bool blnWalk = true;
    if (!betrete(start))
        blnWalk = verlasse(false);

    while (!stapel.empty()) {
        Ebene& e = stapel.back();
        const udtKnoten& rk = aKnoten[static_cast<size_t>(e.k)];
        if (e.lngNaechster >= rk.nZweige) {
            const bool r = verlasse(true);
            if (stapel.empty())
                blnWalk = r;
            continue;
        }
        const int32_t z = rk.alngZweige[static_cast<size_t>(e.lngNaechster++)];
        const udtZweig& rz = aZweige[static_cast<size_t>(z)];
        if (static_cast<size_t>(z) + vorlauf < static_cast<size_t>(L.nZweige)) {
            const udtZweig& voraus = aZweige[static_cast<size_t>(z) + vorlauf];
            vorabrufen(voraus.oZweig);
            if (voraus.lngKnotenNach > 0 && voraus.lngKnotenNach < L.nKnoten)
                vorabrufen(aKnoten[static_cast<size_t>(voraus.lngKnotenNach)].oVerteilung);
        }
        if (static_cast<size_t>(z) + vorlauf / 2 < static_cast<size_t>(L.nZweige))
            vorabrufenListen(aZweige[static_cast<size_t>(z) + vorlauf / 2].oZweig, false);
        if (static_cast<size_t>(z) + vorlauf / 4 < static_cast<size_t>(L.nZweige))
            vorabrufenListen(aZweige[static_cast<size_t>(z) + vorlauf / 4].oZweig, true);
        bool blnLevelWeiter = true;

        // Branch status and rules.
        blnLevelWeiter = trap.step([&] {
            INetzObjekt& oZweig = *rz.oZweig;
            if (oZweig.Status() == stUndefiniert)
                ParameterUndefiniert = true;
            else
                oZweig.setStatus(stOk);
            if (!blnGewaehlt)
                return;
            if (blnPfad) {
                oZweig.Get_Verschaltung(e.intPENZweig, e.zweigL, 1);
                for (size_t l = 1; l < 4; ++l) {
                    if (e.zweigL[l] && !e.verfuegbar[l])
                        blnPfad = false;
                    e.zweigL[l] = e.zweigL[l] && e.verfuegbar[l];
                }
            }
            e.blnVertraeglich = SchutzleiterVertraeglich(blnTT, e.intPENOben, e.intPENZweig);
            // The branch's own mark counts as an error too, also when the branch holds no device.
            if (!blnPfad) {
                oZweig.setStatus(stLeiter);
                FehlerKnoten = true;
            }
            if (!e.blnVertraeglich) {
                oZweig.setStatus(blnPfad ? stSchutzleiter : stBeides);
                FehlerSchutzleiter = true;
            }
        });

        // Devices in the branch.
        if (blnLevelWeiter) {
            alngSlots.clear();
            blnLevelWeiter = trap.step([&] { rz.oZweig->Get_ZweigObjects(alngSlots); });
            for (size_t s = 0; blnLevelWeiter && s < alngSlots.size(); ++s) {
                const int32_t lngID = alngSlots[s];
                if (lngID <= 0)
                    continue;
                blnLevelWeiter = trap.step([&] {
                    INetzObjekt* o = &L.netz.ObjektMitID(lngID);
                    if (o->Status() == stUndefiniert) {
                        ParameterUndefiniert = true;
                    } else if (!blnGewaehlt) {
                        o->setStatus(stOk);
                    } else if (!blnPfad) {
                        FehlerKnoten = true;
                        if (!e.blnVertraeglich) {
                            o->setStatus(stBeides);
                            FehlerSchutzleiter = true;
                        } else {
                            o->setStatus(stLeiter);
                        }
                    } else if (!e.blnVertraeglich) {
                        o->setStatus(stSchutzleiter);
                        FehlerSchutzleiter = true;
                    } else {
                        o->setStatus(stOk);
                    }
                });
            }
        }

        if (!blnLevelWeiter) {
            const bool r = verlasse(false);
            if (stapel.empty())
                blnWalk = r;
            continue;
        }

        // Into the end node, with what the branch carries. A branch whose output is free has none.
        if (L.zweigHatEnde(z)) {
            Ebene kind;
            kind.k = rz.lngKnotenNach;
            kind.verfuegbar = e.zweigL;
            kind.intPENOben = e.intPENZweig;
            if (!betrete(kind)) {
                const bool r = verlasse(false);
                if (stapel.empty())
                    blnWalk = r;
            }
        } else {
            // Back at the start node as after finishing an end node: later branches are judged on their own.
            blnPfad = true;
        }
    }
    if (!blnWalk || blnFehler)
        return false;

    // Consumers, each against its node and the kind of what feeds that node.
    for (int32_t v = 0; v < L.nVerbraucher; ++v) {
        const udtVerbraucher& rv = L.aVerbraucher[static_cast<size_t>(v)];
        if (static_cast<size_t>(v) + vorlauf < static_cast<size_t>(L.nVerbraucher)) {
            const udtVerbraucher& voraus = L.aVerbraucher[static_cast<size_t>(v) + vorlauf];
            vorabrufen(voraus.oVerbraucher);
            if (voraus.lngKnoten >= 0 && voraus.lngKnoten < L.nKnoten) {
                const udtKnoten& rk = aKnoten[static_cast<size_t>(voraus.lngKnoten)];
                vorabrufen(rk.oVerteilung);
                if (rk.lngZweigIN >= 0 && rk.lngZweigIN < L.nZweige)
                    vorabrufen(aZweige[static_cast<size_t>(rk.lngZweigIN)].oZweig);
            }
        }
        if (!trap.step([&] {
                INetzObjekt& oV = *rv.oVerbraucher;
                int16_t intPEN = 0;
                LeiterFlags ablnL{};
                oV.Get_Verschaltung(intPEN, ablnL, 1);
                if (oV.Status() == stUndefiniert) {
                    ParameterUndefiniert = true;
                    return;
                }
                if (!blnGewaehlt) {
                    oV.setStatus(stOk);
                    return;
                }
                const udtKnoten& rk = aKnoten[static_cast<size_t>(rv.lngKnoten)];
                bool blnLeiterFalsch = false;
                for (size_t l = 1; l < 4; ++l)
                    if (ablnL[l] && !rk.Leiter[l])
                        blnLeiterFalsch = true;

                // The node and its feeding branch are in the arrays already; only an element that is not
                // there is looked up by its ID.
                clsNetz& n = L.netz;
                const NetzObjekt& oKnoten = rk.oVerteilung;
                int32_t lngIN = -1, lngKlemme = -1;
                oKnoten->Get_ConnectionIN(lngIN, lngKlemme);
                const udtZweig* pz = rk.lngZweigIN >= 0 ? &L.aZweige[static_cast<size_t>(rk.lngZweigIN)] : nullptr;
                INetzObjekt& oSpeisung =
                    pz && pz->oZweig && pz->oZweig->ID() == lngIN ? *pz->oZweig : n.ObjektMitID(lngIN);
                int16_t intPENOben = 0;
                LeiterFlags ablnOben{};
                oSpeisung.Get_Verschaltung(intPENOben, ablnOben, 1);
                const bool blnVertraeglich = SchutzleiterVertraeglich(blnTT, intPENOben, intPEN);

                if (blnLeiterFalsch) {
                    FehlerVerbraucher = true;
                    if (!blnVertraeglich) {
                        oV.setStatus(stBeides);
                        FehlerSchutzleiter = true;
                    } else {
                        oV.setStatus(stLeiter);
                    }
                } else if (!blnVertraeglich) {
                    oV.setStatus(stSchutzleiter);
                    FehlerSchutzleiter = true;
                } else {
                    oV.setStatus(stOk);
                }
            }))
            return false;
    }
    return !blnFehler;
}

void MeldeLeiterfehler()
{
    const QString titel = QStringLiteral("KorvalPro");
    if (FehlerKnoten)
        kp::MsgBox(QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Knoten.\r\n"
                                  "Prüfen Sie den Anschluss der Leiter!"),
                   kp::mb::Information, titel);
    if (FehlerVerbraucher)
        kp::MsgBox(QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Verbraucher.\r\n"
                                  "Prüfen Sie den Anschluss der Leiter!"),
                   kp::mb::Information, titel);
    if (FehlerSchutzleiter)
        kp::MsgBox(QStringLiteral("Fehler bei der Definition des Null- oder Schutzleiters (PEN, N-PE, PE).\r\n"
                                  "Prüfen Sie die Definition dieser Leiter!"),
                   kp::mb::Information, titel);
}

} // namespace modZkCalc
