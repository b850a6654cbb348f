// A check-run test with the real device component and the delivered device database.
#pragma once

#include "SpgFall/testsupport/PruefPlan.h"

#include "Schutz/QuenraSchutz.h"
#include "Schutz/clsKPSchutzkennlinie.h"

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

    // The key of a device of the delivered database.
    int32_t schluessel(const char* bauform, const char* charakteristik, double In)
    {
        auto kl = komponente->oSchutzkennlinien();
        EXPECT_TRUE(kl->OpenKennlinienDatabase(strApplPfad));
        int32_t id = -1;
        for (auto rs = kl->rsSicherungen(QString::fromUtf8(bauform), QString::fromUtf8(charakteristik)); !rs->Eof();
             rs->MoveNext())
            if (rs->value(QStringLiteral("IBEMESSUNG")).toDouble() == In)
                id = rs->value(QStringLiteral("ID")).toInt();
        kl->CloseKennlinienDatabase();
        EXPECT_GT(id, 0) << bauform << " " << charakteristik << " " << In;
        return id;
    }

    std::shared_ptr<clsKPSchutz> komponente;
};
