// Entry of the cable component library for the host: creates the component object.
#pragma once

#include "Lintaro/LintaroExport.h"
#include "interfaces/IObject.h"

#include <memory>

// A new cable component (it implements ILintaro). It becomes the library's own reference, which keeps
// it alive until the next one is created or the library is unloaded.
KP_LINTARO_EXPORT std::shared_ptr<kp::IObject> CreateLintaro();
