// Library-wide values of the plan editor: the reference to the open plan, the two components the core's
// elements and checks report to and ask (error and device component), and names kept for their callers as
// accessors of the open plan (plan type, consumer dialog flag). Set by the entry object and the editor. The
// network model, the elements and the calculation read none of the accessors: they ask their own plan. What
// only the windows read lives in their context (anwendung/Anwendung.h).
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "interfaces/IObject.h"
#include "interfaces/IQuenraErrPtnr.h"

#include <QString>

#include <cstdint>
#include <memory>

class clsNetz;

// The plan open in the editor. The editor control owns its plan and publishes it here; this reference
// owns nothing, so the plan goes with its owner and a stale plan is never kept alive behind its back.
class KP_SPGFALL_KERN_EXPORT OffenerPlan {
public:
    OffenerPlan& operator=(const std::shared_ptr<clsNetz>& plan)
    {
        m_plan = plan;
        return *this;
    }
    void reset() { m_plan.reset(); }
    // The plan, or empty when none is open.
    std::shared_ptr<clsNetz> lock() const { return m_plan.lock(); }
    clsNetz* get() const { return m_plan.lock().get(); }
    explicit operator bool() const { return !m_plan.expired(); }
    // The plan; "no object" (91) when none is open.
    clsNetz* operator->() const;
    clsNetz& operator*() const { return *operator->(); }
    bool operator==(const std::shared_ptr<clsNetz>& plan) const { return get() == plan.get(); }

private:
    std::weak_ptr<clsNetz> m_plan;
};
extern KP_SPGFALL_KERN_EXPORT OffenerPlan oNetzGlobal;
// The error component every error trap of this library reports to.
extern KP_SPGFALL_KERN_EXPORT std::shared_ptr<IQuenraErrPtnr> oErrPtnr;
// The protective-device component; set by the entry object before any check run.
extern KP_SPGFALL_KERN_EXPORT std::shared_ptr<kp::IObject> oSchutz;

// A yes/no value of the open plan (oNetzGlobal) under a library-wide name. Without an open plan it reads
// as in a new plan and a write changes nothing.
class KP_SPGFALL_KERN_EXPORT PlanSchalter {
public:
    using Lesen = bool (*)(const clsNetz&);
    using Schreiben = void (*)(clsNetz&, bool);
    PlanSchalter(Lesen lesen, Schreiben schreiben, bool blnOhnePlan)
        : m_lesen(lesen), m_schreiben(schreiben), m_blnOhnePlan(blnOhnePlan)
    {
    }
    PlanSchalter(const PlanSchalter&) = delete;
    operator bool() const;
    PlanSchalter& operator=(bool bln);

private:
    Lesen m_lesen;
    Schreiben m_schreiben;
    bool m_blnOhnePlan;
};

// Plan type of the open plan: true for a commercial building ("Gewerbebau"); clsNetz::Gewerbebau.
extern KP_SPGFALL_KERN_EXPORT PlanSchalter blnGewerbebau;
// True while the consumer dialog is loaded: the open plan's drawing option that draws consumer symbols
// black (clsNetz::Zeichenoptionen).
extern KP_SPGFALL_KERN_EXPORT PlanSchalter blnVerbraucherDialogGeladen;

// Releases what the library holds for the whole run, in this order: the reference to the open plan (the
// plan itself goes with the editor that owns it), the device component, and last the error component. The
// windows' context calls it when the main window or the entry object goes, so that nothing of the library is
// destroyed after Qt or by the static destructors.
KP_SPGFALL_KERN_EXPORT void SpgFallFreigeben();
