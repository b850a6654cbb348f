// The conductor assignment check: walks the plan from node 0, checks that every branch and consumer uses
// only outer conductors available where it is connected and that the kind of protective/neutral conductor
// changes only in the permitted direction for TN or TT, marks nodes, branches, devices and consumers with
// their status, and raises the error flags the calculation and the plan check read.
//
// The walk keeps one path flag for the whole plan: a branch that uses a missing conductor turns it off,
// everything entered while it is off is marked, and finishing a node turns it on again. The walk uses an
// explicit stack so that the order of marks is that of a depth-first recursion without its stack depth.
//
// Right after a build the check reads statuses and assignments from the records, which the build filled as
// it met the elements: on a large plan most elements are then reached only when their status changes.
#include "SpgFall/berechnung/modZkCalc.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"

namespace modZkCalc {

namespace st = fehlerstatus;

using namespace intern;

namespace {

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

// An element's status as the check reads and sets it: through the copy its record holds, reaching the
// element only to change it; or, without a copy, through the element itself. A device is looked up by its
// ID only when it is reached.
class StatusVon {
public:
    StatusVon(INetzObjekt* o, int16_t* pKopie) : m_o(o), m_pKopie(pKopie) {}
    StatusVon(clsNetz& netz, int32_t lngID, int16_t* pKopie) : m_netz(&netz), m_lngID(lngID), m_pKopie(pKopie) {}
    int16_t Status() { return m_pKopie ? *m_pKopie : objekt().Status(); }
    void setStatus(int16_t intStatus)
    {
        if (m_pKopie) {
            if (*m_pKopie == intStatus)
                return;
            *m_pKopie = intStatus;
        }
        objekt().setStatus(intStatus);
    }

private:
    INetzObjekt& objekt()
    {
        if (!m_o)
            m_o = &m_netz->ObjektMitID(m_lngID);
        return *m_o;
    }
    INetzObjekt* m_o = nullptr;
    clsNetz* m_netz = nullptr;
    int32_t m_lngID = 0;
    int16_t* m_pKopie = nullptr;
};

} // namespace

bool LeiterPruefen(ZkCalcLauf& L)
{
    std::vector<udtKnoten>& aKnoten = L.aKnoten;
    const std::vector<udtZweig>& aZweige = L.aZweige;
    bool& FehlerKnoten = L.ergebnis.leiter.FehlerKnoten;
    bool& FehlerVerbraucher = L.ergebnis.leiter.FehlerVerbraucher;
    bool& FehlerSchutzleiter = L.ergebnis.leiter.FehlerSchutzleiter;
    bool& ParameterUndefiniert = L.ergebnis.leiter.ParameterUndefiniert;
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
            blnGewaehlt = L.pruefliste[0].blnGewaehlt;
            blnTT = L.netz.NetzSystem() == QStringLiteral("TT");
            if (L.nKnoten < 1)
                kp::raise(kp::err::NoObject, modulName());
        }))
        return false;

    // What the records hold of their elements, when it is as the elements are.
    std::vector<udtGlied>* const pGlieder = L.werteDerElemente();

    bool blnPfad = true;
    std::vector<Ebene> stapel;
    std::vector<int32_t> alngSlots;

    // Entering a node: its available conductors and its own status.
    const auto betrete = [&](Ebene e) {
        const bool weiter = trap.step([&] {
            udtKnoten& rk = aKnoten[static_cast<size_t>(e.k)];
            for (size_t l = 1; l < 4; ++l)
                rk.Leiter[l] = e.verfuegbar[l];
            StatusVon(&*rk.oVerteilung, pGlieder && rk.blnGelesen ? &rk.intStatus : nullptr)
                .setStatus((!blnPfad && blnGewaehlt) ? st::Leiter : st::Ok);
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
        udtZweig& rz = L.aZweige[static_cast<size_t>(z)];
        const bool blnZweigWerte = pGlieder && rz.blnGelesen;
        // Reading the records alone, the check reaches an element only to change its status.
        if (!pGlieder && static_cast<size_t>(z) + vorlauf < static_cast<size_t>(L.nZweige)) {
            const udtZweig& voraus = aZweige[static_cast<size_t>(z) + vorlauf];
            vorabrufen(voraus.oZweig);
            if (voraus.lngKnotenNach > 0 && voraus.lngKnotenNach < L.nKnoten)
                vorabrufen(aKnoten[static_cast<size_t>(voraus.lngKnotenNach)].oVerteilung);
        }
        if (!pGlieder && static_cast<size_t>(z) + vorlauf / 2 < static_cast<size_t>(L.nZweige))
            vorabrufenListen(aZweige[static_cast<size_t>(z) + vorlauf / 2].oZweig, false);
        if (!pGlieder && static_cast<size_t>(z) + vorlauf / 4 < static_cast<size_t>(L.nZweige))
            vorabrufenListen(aZweige[static_cast<size_t>(z) + vorlauf / 4].oZweig, true);
        bool blnLevelWeiter = true;

        // Branch status and rules.
        blnLevelWeiter = trap.step([&] {
            INetzObjekt& oElement = *rz.oZweig;
            StatusVon oZweig(&oElement, blnZweigWerte ? &rz.intStatus : nullptr);
            if (oZweig.Status() == st::Undefiniert)
                ParameterUndefiniert = true;
            else
                oZweig.setStatus(st::Ok);
            if (!blnGewaehlt)
                return;
            if (blnPfad) {
                if (blnZweigWerte) {
                    e.intPENZweig = rz.intPEN;
                    for (size_t l = 1; l < 4; ++l)
                        e.zweigL[l] = rz.Verschaltung[l];
                } else {
                    oElement.Get_Verschaltung(e.intPENZweig, e.zweigL, 1);
                }
                for (size_t l = 1; l < 4; ++l) {
                    if (e.zweigL[l] && !e.verfuegbar[l])
                        blnPfad = false;
                    e.zweigL[l] = e.zweigL[l] && e.verfuegbar[l];
                }
            }
            e.blnVertraeglich = SchutzleiterVertraeglich(blnTT, e.intPENOben, e.intPENZweig);
            // The branch's own mark counts as an error too, also when the branch holds no device.
            if (!blnPfad) {
                oZweig.setStatus(st::Leiter);
                FehlerKnoten = true;
            }
            if (!e.blnVertraeglich) {
                oZweig.setStatus(blnPfad ? st::Schutzleiter : st::LeiterUndSchutzleiter);
                FehlerSchutzleiter = true;
            }
        });

        // Devices in the branch.
        const auto geraet = [&](StatusVon o) {
            blnLevelWeiter = trap.step([&] {
                if (o.Status() == st::Undefiniert) {
                    ParameterUndefiniert = true;
                } else if (!blnGewaehlt) {
                    o.setStatus(st::Ok);
                } else if (!blnPfad) {
                    FehlerKnoten = true;
                    if (!e.blnVertraeglich) {
                        o.setStatus(st::LeiterUndSchutzleiter);
                        FehlerSchutzleiter = true;
                    } else {
                        o.setStatus(st::Leiter);
                    }
                } else if (!e.blnVertraeglich) {
                    o.setStatus(st::Schutzleiter);
                    FehlerSchutzleiter = true;
                } else {
                    o.setStatus(st::Ok);
                }
            });
        };
        if (blnLevelWeiter && blnZweigWerte) {
            for (int32_t i = 0; blnLevelWeiter && i < rz.nGlieder; ++i) {
                udtGlied& g = (*pGlieder)[static_cast<size_t>(rz.lngGlied + i)];
                geraet(StatusVon(L.netz, g.lngID, &g.intStatus));
            }
        } else if (blnLevelWeiter) {
            alngSlots.clear();
            blnLevelWeiter = trap.step([&] { rz.oZweig->Get_ZweigObjects(alngSlots); });
            for (size_t s = 0; blnLevelWeiter && s < alngSlots.size(); ++s)
                if (alngSlots[s] > 0)
                    geraet(StatusVon(L.netz, alngSlots[s], nullptr));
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
        udtVerbraucher& rv = L.aVerbraucher[static_cast<size_t>(v)];
        if (!pGlieder && static_cast<size_t>(v) + vorlauf < static_cast<size_t>(L.nVerbraucher)) {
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
                INetzObjekt& oElement = *rv.oVerbraucher;
                const bool blnWerte = pGlieder && rv.blnGelesen;
                int16_t intPEN = 0;
                LeiterFlags ablnL{};
                if (blnWerte) {
                    intPEN = rv.intPEN;
                    ablnL = rv.Verschaltung;
                } else {
                    oElement.Get_Verschaltung(intPEN, ablnL, 1);
                }
                StatusVon oV(&oElement, blnWerte ? &rv.intStatus : nullptr);
                if (oV.Status() == st::Undefiniert) {
                    ParameterUndefiniert = true;
                    return;
                }
                if (!blnGewaehlt) {
                    oV.setStatus(st::Ok);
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
                if (pGlieder && rk.blnGelesen)
                    lngIN = rk.lngEingang;
                else
                    oKnoten->Get_ConnectionIN(lngIN, lngKlemme);
                const udtZweig* pz = rk.lngZweigIN >= 0 ? &L.aZweige[static_cast<size_t>(rk.lngZweigIN)] : nullptr;
                const bool blnZweigWerte = pz && pGlieder && pz->blnGelesen;
                const bool blnVomZweig =
                    pz && pz->oZweig && (blnZweigWerte ? pz->lngID : pz->oZweig->ID()) == lngIN;
                int16_t intPENOben = 0;
                LeiterFlags ablnOben{};
                if (blnVomZweig && blnZweigWerte) {
                    intPENOben = pz->intPEN;
                    ablnOben = pz->Verschaltung;
                } else {
                    INetzObjekt& oSpeisung = blnVomZweig ? *pz->oZweig : n.ObjektMitID(lngIN);
                    oSpeisung.Get_Verschaltung(intPENOben, ablnOben, 1);
                }
                const bool blnVertraeglich = SchutzleiterVertraeglich(blnTT, intPENOben, intPEN);
                // A consumer on one outer conductor returns its current on the neutral: where the plan
                // says there is none, the conductor it needs is missing.
                const int nAussen = int(ablnL[1]) + int(ablnL[2]) + int(ablnL[3]);
                if (nAussen == 1 && (intPEN == pen::PE || intPENOben == pen::PE))
                    blnLeiterFalsch = true;

                if (blnLeiterFalsch) {
                    FehlerVerbraucher = true;
                    if (!blnVertraeglich) {
                        oV.setStatus(st::LeiterUndSchutzleiter);
                        FehlerSchutzleiter = true;
                    } else {
                        oV.setStatus(st::Leiter);
                    }
                } else if (!blnVertraeglich) {
                    oV.setStatus(st::Schutzleiter);
                    FehlerSchutzleiter = true;
                } else {
                    oV.setStatus(st::Ok);
                }
            }))
            return false;
    }
    return !blnFehler;
}

void MeldeLeiterfehler(const Leiterbefund& befund)
{
    const QString titel = QStringLiteral("KorvalPro");
    if (befund.FehlerKnoten)
        kp::MsgBox(QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Knoten.\r\n"
                                  "Prüfen Sie den Anschluss der Leiter!"),
                   kp::mb::Information, titel);
    if (befund.FehlerVerbraucher)
        kp::MsgBox(QStringLiteral("Fehler beim Anschluss der Leiter an die markierten Verbraucher.\r\n"
                                  "Prüfen Sie den Anschluss der Leiter!"),
                   kp::mb::Information, titel);
    if (befund.FehlerSchutzleiter)
        kp::MsgBox(QStringLiteral("Fehler bei der Definition des Null- oder Schutzleiters (PEN, N-PE, PE).\r\n"
                                  "Prüfen Sie die Definition dieser Leiter!"),
                   kp::mb::Information, titel);
}

} // namespace modZkCalc
