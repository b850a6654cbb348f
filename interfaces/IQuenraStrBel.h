// The ampacity calculator's interface (deliverable Strombelastbarkeit, class clsQuenraStrBel).
//
// Start-up: the host creates the component (CreateQuenraStrBel() of Strombelastbarkeit/) and hands it to
// the plan editor's entry object (IQuenraSpgFall::Init), which tests it with kp::query<IQuenraStrBel>()
// and then calls Init once with its error component, project store and cable component, in this order.
// Init may hand back other objects through its by-reference arguments; the caller keeps what comes back.
// Until the plan editor's entry calls Init, the host does.
//
// Who calls it: the plan editor's main window runs FormularStrombelastbarkeit from its menu item
// "&Strombelastbarkeit" and ignores the result; the calculator's own windows read oKabel and oErrPtnr.
//
// Ownership: the component keeps shared references to the three objects until it is released.
//
// Failures: Init shows a message box (title "QuenraStrBel") for a wrong object and answers false.
// FormularStrombelastbarkeit reports its own errors through the error component and always answers false.
#pragma once

#include "interfaces/IObject.h"
#include "interfaces/InterfaceExport.h"

#include <memory>

class IQuenraErrPtnr;
class ILintaro;

class KP_INTERFACE IQuenraStrBel : public kp::IObject {
public:
    static constexpr std::string_view IID = "{81EC5DA7-97E3-4B57-B5D9-AAE6C91B135B}";

    // True when the three objects implement IQuenraErrPtnr, IQuenraProjekt and ILintaro; each is kept as
    // soon as it passed its test.
    virtual bool Init(std::shared_ptr<kp::IObject>& oErrPtnr, std::shared_ptr<kp::IObject>& oProjekt,
                      std::shared_ptr<kp::IObject>& oKabel) = 0;
    // Opens the calculator window modally; always false.
    virtual bool FormularStrombelastbarkeit() = 0;
    // The kept cable component (null before Init accepted it).
    virtual std::shared_ptr<ILintaro> oKabel() const = 0;
    // The kept error component (null before Init accepted it).
    virtual std::shared_ptr<IQuenraErrPtnr> oErrPtnr() const = 0;
};
