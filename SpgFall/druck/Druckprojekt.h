// What the printed pages show of the project and plan in the editor: the open project file, the plan's project
// number, its name and the user's company. The main window hands it to the print windows; a print run keeps
// its own copy.
#pragma once

#include "platform/ado/Ado.h"

#include <QString>
#include <cstdint>

struct Druckprojekt {
    kp::ado::ConnectionPtr cnnProjektdatei;
    // The plan's row in the table Projekt; 0 while the plan was never saved.
    int32_t lngAktProjektID = 0;
    // The plan's name (page headers, cover sheet, the Word document's file name).
    QString strPlanBezeichnung;
    QString strBenutzerFirma;
};
