// The plan editor's entry interface (deliverable QuenraSpgFall, class clsQuenraSpgFall).
//
// Start-up, as the host runs it: create the six components; initialise the error component, open the cable
// catalogue and initialise the protective-device component; then on this object call Init with the error
// component, cable component, project store, protective-device component and ampacity calculator;
// BenutzerDaten whenever the user's data are known; FormularSpannungsfall once. The main window then runs
// modeless until the error component raises ExitProgram.
//
// Init tests the five objects in the fixed order error component, cable component, protective-device
// component (IQuenraSchutz), project store, ampacity calculator; each passing object is kept at once, the
// first failing one gets a message box (title "QuenraSpgFall") and false. Afterwards it initialises the
// ampacity calculator with its error component, project store and cable component and keeps what comes back.
//
// Ownership: the library keeps shared references to the five objects until its globals are released
// (when the entry object or its main window goes).
//
// Failures: FormularSpannungsfall shows the error's description in a message box and answers false when
// the main window could not be loaded; the other members never fail.
#pragma once

#include "interfaces/IObject.h"
#include "interfaces/InterfaceExport.h"

#include <QString>
#include <memory>

class KP_INTERFACE IQuenraSpgFall : public kp::IObject {
public:
    static constexpr std::string_view IID = "{88B3C557-BBD6-473A-9FA7-DD109F28E56E}";

    virtual bool Init(std::shared_ptr<kp::IObject>& oInitErrPtnr, std::shared_ptr<kp::IObject>& oInitLintaro,
                      std::shared_ptr<kp::IObject>& oInitProjekt, std::shared_ptr<kp::IObject>& oInitSchutz,
                      std::shared_ptr<kp::IObject>& oInitStrBel) = 0;
    // Loads and shows the main window modeless; true when it is shown.
    virtual bool FormularSpannungsfall(bool& blnDebugMode) = 0;
    // The user's company, name, street, town, telephone, fax and e-mail; each call replaces all seven.
    virtual void BenutzerDaten(const QString& strFirma, const QString& strName, const QString& strAdresse3,
                               const QString& strAdresse2, const QString& strTelefon, const QString& strFax,
                               const QString& strEmail) = 0;
};
