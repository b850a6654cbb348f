// Entry of the project store for the host: creates the one object of the component.
#pragma once

#include "Projekt/ProjektExport.h"
#include "interfaces/IObject.h"

#include <memory>

// A new project store object; it implements IQuenraProjekt.
KP_PROJEKT_EXPORT std::shared_ptr<kp::IObject> CreateProjekt();
