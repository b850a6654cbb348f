// Storage of the application shell's library-wide values and of its partners.
#include "SpgFall/anwendung/AnwendungGlobals.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/ShellPartner.h"
#include "SpgFall/netz/clsNetz.h"
#include "interfaces/IQuenraProjekt.h"
#include "interfaces/IQuenraStrBel.h"

// These partners are held shared at file scope and are dropped in AnwendungFreigeben.
std::shared_ptr<IQuenraProjekt> oProjekt;
std::shared_ptr<IQuenraStrBel> oStrBel;
// The user's data from the host; AnwendungFreigeben empties these along with the plan name and
// company.
QString strBenutzerName;
QString strBenutzerStrasse;
QString strBenutzerOrt;
QString strBenutzerTelefon;
QString strBenutzerFax;
QString strBenutzerEmail;

// The project connection is closed before it is dropped, the library's release runs next, and then
// the partners, the project id and the user strings are reset, so a next run starts from empty
// values.
void AnwendungFreigeben()
{
    if (cnnProjektdatei && cnnProjektdatei->isOpen())
        cnnProjektdatei->Close();
    cnnProjektdatei.reset();
    strProjektdatei.clear();
    oLintaro.reset();
    blnDebugMode = false;
    // The plan, the calculation's hooks, the device and the error component.
    SpgFallFreigeben();
    oProjekt.reset();
    oStrBel.reset();
    lngAktProjektID = 0;
    for (QString* s : {&strPlanBezeichnung, &strBenutzerFirma, &strBenutzerName, &strBenutzerStrasse,
                       &strBenutzerOrt, &strBenutzerTelefon, &strBenutzerFax, &strBenutzerEmail})
        s->clear();
}

namespace {

// This pointer does not own the window; it stays null until setHauptfenster enters one.
IHauptfenster* g_hauptfenster = nullptr;

// A function-local static makes the default partner on first use, whatever the order in which
// file-scope objects start.
std::shared_ptr<ShellPartner>& shell()
{
    static std::shared_ptr<ShellPartner> p = std::make_shared<ShellPartner>();
    return p;
}

std::shared_ptr<DruckPartner>& druck()
{
    static std::shared_ptr<DruckPartner> p = std::make_shared<DruckPartner>();
    return p;
}

} // namespace

ShellPartner& shellPartner()
{
    return *shell();
}

void setShellPartner(std::shared_ptr<ShellPartner> p)
{
    // A null argument puts back a new default partner, so shellPartner always has an object to
    // dereference.
    shell() = p ? std::move(p) : std::make_shared<ShellPartner>();
}

DruckPartner& druckPartner()
{
    return *druck();
}

void setDruckPartner(std::shared_ptr<DruckPartner> p)
{
    // As with the shell partner, null puts back a new default, so druckPartner never dereferences
    // null.
    druck() = p ? std::move(p) : std::make_shared<DruckPartner>();
}

IHauptfenster* hauptfenster()
{
    return g_hauptfenster;
}

void setHauptfenster(IHauptfenster* fenster)
{
    // The caller keeps ownership and enters null again when the window ends.
    g_hauptfenster = fenster;
}
