// What the editor control's host (the main window's context) lends it: the cable component the cable edits
// ask, whether the start-up Init writes its trace, and the open project file its plans are saved into and
// loaded from, with the plan's project number there (the information panel's cover-sheet grid). The host
// keeps the values current; the editor and its partner only read them.
#pragma once

#include "interfaces/IObject.h"
#include "platform/ado/Ado.h"

#include <cstdint>
#include <memory>

struct EditorUmgebung {
    // The cable component (ILintaro); null: a cable edit reports "no object".
    std::shared_ptr<kp::IObject> oLintaro;
    bool blnDebugMode = false;
    kp::ado::ConnectionPtr cnnProjektdatei;
    // The plan's row in the table Projekt; 0 while the plan was never saved.
    int32_t lngAktProjektID = 0;
};
