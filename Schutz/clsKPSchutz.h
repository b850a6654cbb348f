// The protective-device component's main object: the host creates it (CreateKPSchutz in
// Schutz/QuenraSchutz.h), calls Init once with the error component and the project store, and hands it to
// the plan editor library, which keeps it for its lifetime.
//
// Header-only interface. The object owns one characteristic object (oSchutzkennlinien, the same at every
// call); the selection dialogs and every caller share it, and with it the database connection.
#pragma once

#include "Schutz/QuenraSchutzExport.h"
#include "Schutz/clsKPSchutzkennlinie.h"
#include "interfaces/IQuenraSchutz.h"

#include <memory>

class KP_SCHUTZ_EXPORT clsKPSchutz : public IQuenraSchutz {
public:
    virtual std::shared_ptr<clsKPSchutzkennlinie> oSchutzkennlinien() const = 0;
};
