// The network model: one installation plan in memory. It holds the network and short-circuit parameters
// of the supply, every element of the plan keyed by its ID, the root of the plan tree, the ID counter and
// the factory that makes an element from its class id; it joins and separates elements, deletes subtrees
// and walks the tree depth-first, raising ObjectFound for every element it reaches.
//
// It holds the model and what a calculation keeps for the next one, nothing of how it is shown: the screen
// drawing (zoom, origin, labels, surfaces) is a Planzeichner, the print pages and the list walk a Druckgang.
// The plan only refers to the painter its owner attached and to the print walk whose run is on, so that its
// elements draw, and are hit, where those say (RectL, GetDrawParam, IstSichtbar, PrintRun).
//
// Ownership: the plan editor creates one clsNetz and owns it (oNetzGlobal only refers to it), and owns the
// painter it attaches; a print run owns its print walk. clsNetz owns the elements through colObjects.
// Elements keep a non-owning back reference that expires with the model, so a call through an element whose
// model is gone raises "no object" (91) instead of touching freed memory.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/berechnung/Laufergebnis.h"
#include "SpgFall/berechnung/Pruefliste.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/BerechnungsFelder.h"
#include "SpgFall/netz/ObjektCollection.h"
#include "SpgFall/netz/Planzeichner.h"
#include "SpgFall/netz/Rechenstand.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kp {
class ErrTrap;
}
class Druckgang;
namespace modZkCalc {
struct ZkCalcLauf;
class RechenAnzeige;
} // namespace modZkCalc

// The plan's result state: no current results, after a calculation, after a check run.
namespace ergebnis {
enum Status : int16_t { Keine = 0, Berechnet = 1, Geprueft = 2 };
}

class KP_SPGFALL_KERN_EXPORT clsNetz {
public:
    clsNetz();
    ~clsNetz();
    clsNetz(const clsNetz&) = delete;
    clsNetz& operator=(const clsNetz&) = delete;

    // Every element of the plan; read directly by the plan editor when it saves the plan.
    ObjektCollection colObjects;

    int16_t ClassID() const { return klasse::Netz; }

    // --- network and short-circuit parameters
    QString NetzSystem();
    void setNetzSystem(const QString& strNetzSystem)
    {
        m_strNetzSystem = strNetzSystem;
        StrukturGeaendert();
    }
    double TT_RA() const { return m_dblTT_RA; }
    bool Get_Kurzschluss(QString& strNetz_System, double& dblNetz_SKQ, double& dblTrafo_Ur, double& dblTrafo_Sr,
                         double& dblTrafo_Uk, double& dblTrafo_Pk, double& dblTT_RA);
    bool Set_Kurzschluss(const QString& strNetz_System, double dblNetz_SKQ, double dblTrafo_Ur, double dblTrafo_Sr,
                         double dblTrafo_Uk, double dblTrafo_Pk, double dblTT_RA);
    // Plan type: true for a commercial building ("Gewerbebau"), the type of a new plan.
    bool Gewerbebau() const { return m_blnGewerbebau; }
    void setGewerbebau(bool blnGewerbebau)
    {
        m_blnGewerbebau = blnGewerbebau;
        StrukturGeaendert();
    }
    // Permitted voltage drop in %: the stored value in a Gewerbebau plan, otherwise always 3.
    double U_zul() const;
    void setU_zul(double dblU_zul) { m_dblU_zul = dblU_zul; }
    double Ub() const { return m_dblUb; }
    void setUb(double dblUb) { m_dblUb = dblUb; }
    double Ub0() const;
    double Un() const { return m_dblUn; }
    void setUn(double dblUn)
    {
        m_dblUn = dblUn;
        StrukturGeaendert();
    }
    double Un0() const;

    // --- plan
    // Resets parameters and counters and ends the hold of a print run; leaves the elements alone.
    void Init();
    // New plan: supply (ID 1) feeding the first distribution node (ID 2) with one outlet.
    bool Create();
    QString ClassIDName(int16_t intClassID);
    // A new element of the class, not yet in the plan; empty (with a message) for an unknown class id.
    NetzObjekt CreateObject(int16_t intClassID, const QString& strObjectname = {}, int32_t lngInitID = -1);
    // Adds the element to the plan with its running number; its ID, or -1 when it could not be added.
    int32_t InsertObject(const NetzObjekt& oNew);
    int32_t AddObject(int16_t intClassID, const QString& strObjectname = {}, int32_t lngInitID = -1);
    // Deletes the element and its whole subtree; 0, or -1 for an unknown ID or a failure.
    int32_t DelObject(int32_t lngID);
    bool DeleteAll();
    void ResetSelection();
    int32_t NextNoOfClass(int16_t intClassID);

    // --- connections
    // Outlet lngVonKlemme (-1: outlet 1) of lngIDVon feeds lngIDNach. On failure the target keeps the
    // connection it had before.
    bool Connect(int32_t lngIDVon, int32_t lngIDNach, int32_t lngVonKlemme);
    bool Disconnect(int32_t lngID);
    bool InitObjectVerschaltung(int32_t lngID, int32_t lngAbgangNr = -1);

    // --- look-ups
    // The element with that ID; when there is none, a message names the ID and the result is empty.
    NetzObjekt GetObjectByID(int32_t lngID);
    // The same for a call on the element right away, without taking a share of it: when there is none, the
    // message and then "no object" (91), as a call through the empty reference would give.
    INetzObjekt& ObjektMitID(int32_t lngID)
    {
        if (INetzObjekt* p = colObjects.Zeiger(lngID))
            return *p;
        return *GetObjectByID(lngID);
    }
    // The element with that ID or an empty reference, silently.
    NetzObjekt FindObject(int32_t lngID) const { return colObjects.Item(lngID); }
    int32_t GetObjectIDByPos(float X0, float Y0, int32_t* lngZusatz = nullptr);
    NetzObjekt GetObjectByPos(float X0, float Y0, int32_t* lngZusatz = nullptr);
    NetzObjekt ObjectRoot() const { return m_ObjectRoot; }
    void setObjectRoot(const NetzObjekt& o)
    {
        m_ObjectRoot = o;
        StrukturGeaendert();
    }

    // --- tree walk
    using ObjectFoundHandler = std::function<void(int32_t lngID, int16_t intClassID, int32_t lngEbene)>;
    // Walks depth-first from oStart (level 0) and hands every element it reaches to this walk's visitor
    // (when given) and then to the ObjectFound handlers; always 0. A visitor acts only on its own walk.
    int32_t CollectSubtree(const NetzObjekt& oStart, const ObjectFoundHandler& besucher = {});
    // Handlers run synchronously inside every walk, in the order they were added; they must not change the plan.
    int addObjectFoundHandler(ObjectFoundHandler handler);
    void removeObjectFoundHandler(int handle);

    // --- result state (an ergebnis::Status): set by the editor after a calculation or a check run and back
    // to Keine by an edit; the elements' error texts and the reuse of a load flow read it.
    int16_t ErgebnisStatus() const { return m_intErgebnisStatus; }
    void setErgebnisStatus(int16_t intStatus) { m_intErgebnisStatus = intStatus; }

    // --- the drawing the elements draw for and are hit in: the screen painter the plan's owner attached
    // (the editor its own; none: zoom 1 at the corner), or the print walk whose run is on. Neither is owned
    // by the plan.
    void setZeichner(Planzeichner* zeichner) { m_zeichner = zeichner; }
    Planzeichner* Zeichner() const { return m_zeichner; }
    // Cell edge in whole pixels (the print cell during a print run).
    int32_t RectL() const;
    // Drawing origin and canvas size (page origin and page size during a print run).
    void GetDrawParam(int32_t& lngXLeft, int32_t& lngYTop, int32_t& lngW, int32_t& lngH) const;
    // True when the cell (x, y, w, h) touches the area the drawing in progress draws into (Zeichenbereich).
    bool IstSichtbar(int32_t x, int32_t y, int32_t w, int32_t h) const;
    // A print walk's run is on (Druckgang::setPrintRun): RectL, GetDrawParam and the element positions are
    // those of its print page; the hit tests still answer for the screen.
    bool PrintRun() const { return m_druckgang != nullptr; }
    // The screen painter's options for the element symbols.
    const Planzeichner::ZeichenOptionen& Zeichenoptionen() const { return Bildschirm().Zeichenoptionen(); }

    // --- calculation (clsNetzBerechnung.cpp): both build the calculation arrays, then hand them to the engine
    // with what the run shows through the windows (the editor's redraw and check dialog; none: nothing shown)
    // Load flow; false after the engine's messages or a failure.
    bool Berechnung(modZkCalc::RechenAnzeige* anzeige = nullptr);
    // Plan check; the user's selection of checks is the same afterwards.
    bool Pruefung(modZkCalc::RechenAnzeige* anzeige = nullptr);
    // The plan's checks: the user's selection (every check in a new plan) and the last check run's outcome.
    modZkCalc::Pruefliste& Pruefpunkte() { return m_pruefpunkte; }
    const modZkCalc::Pruefliste& Pruefpunkte() const { return m_pruefpunkte; }
    // What the run of the last calculation or check found (conductor flags, transformer impedance, sweeps);
    // nothing found when the arrays could not be built.
    const modZkCalc::Laufergebnis& LetzterLauf() const { return m_rechenstand.letzterLauf; }
    void setLetzterLauf(const modZkCalc::Laufergebnis& lauf) { m_rechenstand.letzterLauf = lauf; }
    // The elements hold the voltages of the plan's last load flow, which succeeded (set by the engine; a
    // load flow that starts clears it, one that succeeds sets it).
    bool LastflussGueltig() const { return m_rechenstand.blnLastflussGueltig; }
    void setLastflussGueltig(bool bln) { m_rechenstand.blnLastflussGueltig = bln; }
    // The arrays of the last build (one empty record each when nothing of the kind was found); the engine
    // works on them in place, so after a calculation they hold its voltages and currents.
    const std::vector<udtKnoten>& aKnoten() const { return m_rechenstand.aKnoten; }
    const std::vector<udtZweig>& aZweige() const { return m_rechenstand.aZweige; }
    const std::vector<udtVerbraucher>& aVerbraucher() const { return m_rechenstand.aVerbraucher; }
    const std::vector<udtGlied>& aGlieder() const { return m_rechenstand.aGlieder; }
    int32_t nKnoten() const { return m_rechenstand.nKnoten; }
    int32_t nZweige() const { return m_rechenstand.nZweige; }
    int32_t nVerbraucher() const { return m_rechenstand.nVerbraucher; }

    // --- what a calculation keeps for the next one: its records, the conductor check's findings and the
    // load flow's working arrays. Every setter that a calculation depends on reports here.
    // The records are built anew by the next calculation: the plan's structure, a conductor assignment, an
    // impedance, a device or a parameter of the plan changed.
    void StrukturGeaendert();
    // A consumer's values changed: the next calculation takes its record and current model anew, without a
    // walk and without the conductor check. lngIndex is the consumer record the element was given by the
    // last build (-1 none).
    void VerbraucherGeaendert(const INetzObjekt& oVerbraucher, int32_t lngIndex);
    // An element's status changed: the next calculation runs the conductor check again.
    void StatusGeaendert() { ++m_rechenstand.lngStatusStand; }
    uint64_t StatusStand() const { return m_rechenstand.lngStatusStand; }

    // The liveness token elements keep as their back reference.
    std::weak_ptr<clsNetz*> selbst() const { return m_selbst; }

protected:
    // Walk modes.
    enum WalkMode : int32_t { WalkNurEreignisse = 0, WalkBerechnung = 2, WalkLoeschen = 3 };
    int32_t m_lngWalkMode = WalkNurEreignisse;

private:
    // A run on the records of the last build takes them by reference.
    friend struct modZkCalc::ZkCalcLauf;

    void KurzschlussVorgaben();
    void RecursionSubtree(const NetzObjekt& oStart, int32_t lngEbene, const ObjectFoundHandler& besucher);
    // Hands the element to the visitor and raises ObjectFound, then does the walk-mode action under the
    // walk's action trap.
    void ObjektGefunden(kp::ErrTrap& aktion, const NetzObjekt& o, int32_t lngEbene, const ObjectFoundHandler& besucher);
    void On_ObjectFound(kp::ErrTrap& trap, const NetzObjekt& o, int32_t lngID, int16_t intClassID, int32_t lngEbene);
    // Walk mode 2: the record of one node, branch or consumer.
    void FeldEintrag(kp::ErrTrap& trap, const NetzObjekt& o, int32_t lngID, int16_t intClassID);
    bool BaueKnotenZweigStruktur();
    // The records from one read of every element in the collection's order, close to their order in
    // memory, and a walk over what was read (clsNetzVorlesen.cpp). False, with nothing reported, when the
    // walk itself must meet the plan: a read that fails, a reference to nothing, an element of a class of
    // its own, a handler to call. The tree walk then builds and reports what it finds.
    bool BaueAusVorgelesenem();
    struct Vorgelesen;
    // The records made current for a calculation: built anew, or only the changed consumers taken anew.
    bool AktualisiereFelder();

    std::shared_ptr<clsNetz*> m_selbst;

    int32_t m_lngNextID = 1;
    NetzObjekt m_ObjectRoot;

    // Largest running number per class, valid while the collection is at stand `stand`: the running numbers
    // are given only by InsertObject, so a new element's number is found without a search over the plan.
    struct LaufendeNummern {
        uint64_t stand = UINT64_MAX;
        std::array<int32_t, 16> max{};
    };
    LaufendeNummern m_nummern;
    // The table above made current by one walk over the plan when the collection changed behind it.
    void AktualisiereNummern();

    QString m_strNetzSystem = QStringLiteral("TN");
    double m_dblUn = 400.0;
    double m_dblUb = 420.0;
    double m_dblTT_RA = 4.0;
    double m_dblSkQ = 500.0;
    double m_dblUr = 400.0;
    double m_dblSr = 630.0;
    double m_dblUk = 6.0;
    double m_dblPk = 6.3;
    double m_dblU_zul = 3.0;
    bool m_blnGewerbebau = true;
    int16_t m_intErgebnisStatus = ergebnis::Keine;

    // The plan's checks, and what its calculations keep: records, how current they are, the engine's store,
    // the last run's findings.
    modZkCalc::Pruefliste m_pruefpunkte;
    Rechenstand m_rechenstand;

    // Elements collected for deletion, keyed by ID.
    std::map<int32_t, NetzObjekt> m_colDelete;

    std::map<int, ObjectFoundHandler> m_handlers;
    int m_nextHandler = 1;

    // The screen painter, and the print walk whose run is on (it sets and clears this itself).
    Planzeichner* m_zeichner = nullptr;
    const Planzeichner& Bildschirm() const;
    friend class Druckgang;
    const Druckgang* m_druckgang = nullptr;
};
