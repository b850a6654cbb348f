// Entry of the error component for the host: creates the one object of the component.
#pragma once

#include "QuenraErrPtnr/QuenraErrPtnrExport.h"
#include "interfaces/IObject.h"

#include <memory>

// A new error component object; it implements IQuenraErrPtnr.
KP_ERRPTNR_EXPORT std::shared_ptr<kp::IObject> CreateQuenraErrPtnr();
