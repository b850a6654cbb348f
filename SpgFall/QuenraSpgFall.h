// Entry of the plan editor library for the host: creates the entry object.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "interfaces/IObject.h"

#include <memory>

// A new entry object (it implements IQuenraSpgFall); it holds nothing until its Init.
KP_SPGFALL_EXPORT std::shared_ptr<kp::IObject> CreateQuenraSpgFall();
