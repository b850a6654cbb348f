// A check-run test with the real device component and the delivered device database.
#pragma once

#include "SpgFall/testsupport/PruefPlan.h"

#include "Schutz/QuenraSchutz.h"

#include <memory>

class GeraeteTest : public PruefTest {
protected:
    void SetUp() override
    {
        PruefTest::SetUp();
        komponente = CreateKPSchutz();
        oSchutz = komponente;
        // The component sets the program folder to the test's own; the database lies in the build's.
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        blnGewerbebau = false;
    }
    void TearDown() override
    {
        oSchutz.reset();
        komponente.reset();
        PruefTest::TearDown();
    }

    std::shared_ptr<clsKPSchutz> komponente;
};
