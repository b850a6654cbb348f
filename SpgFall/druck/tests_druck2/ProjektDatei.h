// A project file made from the delivered template, the program folder of the build, the recording error
// component, and PNG output for a person to look at (KP_PNG_DIR).
#pragma once

#include "tests/BildAblage.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"
#include "tests/FakeErrPtnr.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

class ProjektDatei : public ::testing::Test {
protected:
    static constexpr int32_t kProjekt = 7;

    ProjektDatei() : fehler(std::make_shared<kptest::FakeErrPtnr>())
    {
        oErrPtnr = fehler;
        strApplPfad = QStringLiteral(KP_PROGRAM_DIR);
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(kptest::VorlageOeffnen(dir, datei, cnn));
        cnn->Execute(QStringLiteral("Insert Into Projekt (ProjektID, ModulID, Bezeichnung, Gewerbebau) "
                                    "Values (7, 'SPGFALL', 'Halle', -1)"));
    }
    void TearDown() override
    {
        oErrPtnr.reset();
        oNetzGlobal.reset();
        if (cnn)
            cnn->Close();
    }

    // The rows of a query, one text per row with the fields joined by "|".
    QStringList zeilen(const QString& sql) { return kptest::ZeilenTexte(cnn, sql); }
    QStringList gespeichert(int32_t projekt = kProjekt)
    {
        return zeilen(QStringLiteral("SELECT PositionNr, Bezeichnung FROM STUECKLISTE WHERE ProjektID = %1 "
                                     "ORDER BY PositionNr")
                          .arg(projekt));
    }

    // Writes the widget as <name>.png into KP_PNG_DIR when that is set.
    static void png(QWidget& w, const QString& name) { kptest::BildAblegen(w, name); }

    std::shared_ptr<kptest::FakeErrPtnr> fehler;
    kptest::TempDir dir;
    QString datei;
    kp::ado::ConnectionPtr cnn;
};
