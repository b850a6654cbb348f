// Entry of the ampacity calculator library for the host: creates the component object.
#pragma once

#include "Strombelastbarkeit/StrombelastbarkeitExport.h"
#include "interfaces/IObject.h"

#include <memory>

// A new calculator component (it implements IQuenraStrBel); it holds nothing until its Init.
KP_STRBEL_EXPORT std::shared_ptr<kp::IObject> CreateQuenraStrBel();
