// Shared set-up of the result-view tests: the recording error component, the program folder of the build
// (for the pictures) and the PNG output a person can look at (KP_PNG_DIR).
#pragma once

#include "tests/BildAblage.h"
#include "SpgFall/SpgFallGlobals.h"
#include "shared/modVmGlobal.h"
#include "tests/FakeErrPtnr.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

class AnsichtenTest : public ::testing::Test {
protected:
    // Before the fixture's windows are made: they load their pictures and report through oErrPtnr.
    AnsichtenTest() : fehler(std::make_shared<kptest::FakeErrPtnr>())
    {
        oErrPtnr = fehler;
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
        strBilderPfad = QStringLiteral("\\Bilder");
    }
    void TearDown() override
    {
        oErrPtnr.reset();
        oNetzGlobal.reset();
    }

    // Writes the widget as <name>.png into KP_PNG_DIR when that is set.
    static void png(QWidget& w, const QString& name) { kptest::BildAblegen(w, name); }

    std::shared_ptr<kptest::FakeErrPtnr> fehler;
};
