// Storage of the library-wide values of the plan editor.
#include "SpgFall/SpgFallGlobals.h"

#include "SpgFall/netz/clsNetz.h"
#include "platform/core/RuntimeError.h"

OffenerPlan oNetzGlobal;
std::shared_ptr<IQuenraErrPtnr> oErrPtnr;
std::shared_ptr<kp::IObject> oSchutz;

clsNetz* OffenerPlan::operator->() const
{
    clsNetz* p = get();
    if (!p)
        kp::raise(kp::err::NoObject, QStringLiteral("oNetzGlobal"));
    return p;
}

PlanSchalter::operator bool() const
{
    const std::shared_ptr<clsNetz> plan = oNetzGlobal.lock();
    return plan ? m_lesen(*plan) : m_blnOhnePlan;
}

PlanSchalter& PlanSchalter::operator=(bool bln)
{
    if (const std::shared_ptr<clsNetz> plan = oNetzGlobal.lock())
        m_schreiben(*plan, bln);
    return *this;
}

PlanSchalter blnGewerbebau([](const clsNetz& n) { return n.Gewerbebau(); },
                           [](clsNetz& n, bool b) { n.setGewerbebau(b); }, true);

PlanSchalter blnVerbraucherDialogGeladen([](const clsNetz& n) { return n.Zeichenoptionen().blnVerbraucherSchwarz; },
                                         [](clsNetz& n, bool b) {
                                             // An option of the plan's screen painter; a plan drawn by no painter has
                                             // none to set.
                                             if (Planzeichner* z = n.Zeichner()) {
                                                 Planzeichner::ZeichenOptionen o = z->Zeichenoptionen();
                                                 o.blnVerbraucherSchwarz = b;
                                                 z->setZeichenoptionen(o);
                                             }
                                         },
                                         false);

void SpgFallFreigeben()
{
    oNetzGlobal.reset();
    oSchutz.reset();
    oErrPtnr.reset();
}
