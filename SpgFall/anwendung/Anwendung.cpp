// The application context of the plan editor's windows.
#include "SpgFall/anwendung/Anwendung.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/netz/clsNetz.h"
#include "interfaces/IQuenraProjekt.h"
#include "interfaces/IQuenraStrBel.h"

Anwendung::Anwendung() = default;

Anwendung::~Anwendung() = default;

Druckprojekt Anwendung::Druckdaten() const
{
    return {cnnProjektdatei, lngAktProjektID, strPlanBezeichnung, strBenutzerFirma};
}

void Anwendung::Freigeben()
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
    for (QString* s : {&strPlanBezeichnung, &strBenutzerFirma, &strBenutzerName, &strBenutzerStrasse, &strBenutzerOrt,
                       &strBenutzerTelefon, &strBenutzerFax, &strBenutzerEmail})
        s->clear();
}
