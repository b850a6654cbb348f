// The error component's interface: the one place where run-time errors of every library are shown,
// logged and answered.
//
// Start-up: the host creates the component, calls Initialize(folder, name, version) and registers its
// ExitProgram handler; then it hands the same object to every library it initialises. Libraries keep it
// as a shared reference and report from their error traps (see platform/core/ErrTrap.h).
#pragma once

#include "interfaces/IObject.h"
#include "interfaces/InterfaceExport.h"
#include "platform/core/Fehlermelder.h"

#include <QString>
#include <functional>

// OnError (showing an error and returning the user's continuation) comes from kp::Fehlermelder.
class KP_INTERFACE IQuenraErrPtnr : public kp::IObject, public kp::Fehlermelder {
public:
    static constexpr std::string_view IID = "{BD30E36A-2E07-49C9-9414-E5FD0808B913}";

    // Stores folder, name and version as given; always true.
    virtual bool Initialize(const QString& strAppPath, const QString& strAppName, const QString& strAppVersion) = 0;
    virtual QString VersionInfo() const = 0;
    virtual void setApplicationVersioninfo(const QString& text) = 0;

    // Raises ExitProgram.
    virtual void ProgrammBeenden() = 0;

    // The ExitProgram event: handlers run synchronously, in the order they were added.
    virtual void addExitProgramHandler(std::function<void()> handler) = 0;
};
