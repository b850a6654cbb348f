// Helpers shared by the parts of the calculation engine (load flow, conductor check, check list); not for
// use outside SpgFall/berechnung.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/berechnung/ZkCalcLauf.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "platform/core/ErrTrap.h"

#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

class clsNetz;
class clsVerteilung;
class clsZweig;

namespace modZkCalc::intern {

inline const QString& modulName()
{
    static const QString name = QStringLiteral("modZkCalc");
    return name;
}

// Runs one step of a check in its trap. True when the procedure goes on; blnUebergangen is set when the step
// failed and the user chose to go on after it, so that the check cannot count as passed. A repeated step
// that then succeeds is no failure.
template <class F>
bool schritt(kp::ErrTrap& trap, bool& blnUebergangen, F&& f)
{
    bool blnOffen = false;
    const bool weiter = trap.step([&] {
        blnOffen = true;
        f();
        blnOffen = false;
    });
    if (weiter && blnOffen)
        blnUebergangen = true;
    return weiter;
}

// Hands the result of an entry's run to the entry's caller when the entry ends, however it ends.
struct Abgabe {
    std::optional<ZkCalcLauf>& lauf;
    Laufergebnis& ziel;
    ~Abgabe()
    {
        if (lauf)
            ziel = lauf->ergebnis;
    }
};

// The sweep loop from the voltages in the run's arrays, and the write-back on success.
KP_SPGFALL_KERN_TEST_EXPORT bool StarteBerechnung(ZkCalcLauf& L);
// The load flow on a check run's arrays (its conductor check has run) from a flat start at the plan's Ub0;
// False after the load flow's own messages.
bool LastflussImLauf(ZkCalcLauf& L);
// True when the plan's elements hold the voltages of its last load flow, which succeeded, and the editor's
// result state says nothing changed since; otherwise forgets that load flow.
bool LastflussAktuell(clsNetz& netz);

// How the sweeps ended: converged or out of sweeps (the run's sweep count tells), a consumer's current could not be
// computed (reported already), or a value overflowed.
enum class Ausgang { Fertig, Abbruch, Ueberlauf };
// The sweeps alone, from the voltages in the run's arrays, on the run's working arrays; errors other than
// an overflow are raised to the caller's trap. Nothing is written back.
KP_SPGFALL_KERN_TEST_EXPORT Ausgang Durchlaeufe(ZkCalcLauf& L, LastflussFelder& F, KomplexLeiter& IEinspeisung);

// --- look-ups of the checks: the element with that ID as node or branch; an ID the plan does not hold
// warns (GetObjectByID) and is "no object" (91), an element of another class a type mismatch (13).
ObjRef<clsVerteilung> knotenObjekt(ZkCalcLauf& L, int32_t lngID);
ObjRef<clsZweig> zweigObjekt(ZkCalcLauf& L, int32_t lngID);
// The ID of the element feeding o (-1 none).
int32_t speisung(INetzObjekt& o);
// The start node of the branch with that ID.
int32_t startKnoten(ZkCalcLauf& L, int32_t lngZweigID);
// The device nearest to each node on its path up to the first node whose class id `passt`, 0 when there
// is none; gathered once per check for every node a walk passes. A walk up from a node ends at the first
// node whose answer is known, making the same calls as a walk to the end up to there.
class Geraetewege {
public:
    using Praedikat = bool (*)(int16_t);
    Geraetewege(ZkCalcLauf& L, Praedikat passt) : m_L(L), m_passt(passt) {}
    int32_t naechster(int32_t v);

private:
    struct Stufe {
        int32_t v;
        int32_t lngGeraet;
    };
    ZkCalcLauf& m_L;
    Praedikat m_passt;
    std::unordered_map<int32_t, int32_t> m_naechster;
    std::vector<Stufe> m_weg;
    std::vector<int32_t> m_slots;
};

// The branches (indexes into the run's records) that end in a node and hold more than one cable; read
// once per plan build when the run has the plan's store.
std::vector<int32_t> ZweigeMitMehrerenLeitungen(ZkCalcLauf& L);
// After a calculation: a note naming those branches, whose further cables the load flow does not count.
void HinweisMehrereLeitungen(ZkCalcLauf& L);

// The elements of a check's message, one a line by name (with their designation when blnBezeichnung); a node
// without a name by the branch that feeds it, a branch without one by its end node, and with the ID only
// where that has no name either and no designation is asked; the first ten and "und N weitere".
QString Elementliste(ZkCalcLauf& L, const std::vector<int32_t>& ids, bool blnBezeichnung);

} // namespace modZkCalc::intern
