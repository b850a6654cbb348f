// Component-wide state of the protective-device library: the error component that every error trap of
// the library reports to. clsKPSchutz::Init sets it; it stays empty until then.
#pragma once

#include "Schutz/QuenraSchutzExport.h"
#include "interfaces/IQuenraErrPtnr.h"

#include <memory>

namespace schutz {

inline constexpr const char* kModulKennlinie = "clsKPSchutzkennlinie";

KP_SCHUTZ_TEST_EXPORT IQuenraErrPtnr* errPtnr();
KP_SCHUTZ_TEST_EXPORT void setErrPtnr(std::shared_ptr<IQuenraErrPtnr> e);

} // namespace schutz
