// Entry of the protective-device library for the host: creates the component's main object.
#pragma once

#include "Schutz/QuenraSchutzExport.h"
#include "Schutz/clsKPSchutz.h"

#include <memory>

KP_SCHUTZ_EXPORT std::shared_ptr<clsKPSchutz> CreateKPSchutz();
