// Shared set-up of the printing tests: a plan of real elements (the result views' fixture), a project file
// from the delivered template as the run's project, a program folder of its own (icon and user-data INI only
// when a test writes them), an export folder, and a print run on a recording target. KP_PNG_DIR asks for
// the pictures.
#pragma once

#include "SpgFall/ansichten/tests/PlanFixture.h"
#include "SpgFall/druck/modNetzPrint.h"
#include "SpgFall/druck/tests/AufzeichnungsZiel.h"
#include "tests/BildAblage.h"

#include <QDir>
#include <QFile>

class DruckTest : public PlanFixture {
protected:
    DruckTest()
    {
        strApplPfad = programm.path();
        QDir().mkpath(export_.path());
        strExportPfad = export_.path();
        const QString datei = daten.file(QStringLiteral("projekt.mdb"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Datenbank/KorvalPro.mdb"), datei));
        QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        cnnProjektdatei = std::make_shared<kp::ado::Connection>();
        cnnProjektdatei->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + datei);
        lngAktProjektID = 0;
        strBenutzerFirma = QStringLiteral("Elektro Muster GmbH");
        strPlanBezeichnung = QStringLiteral("Wohnhaus Süd");
        ziel = std::make_shared<AufzeichnungsZiel>();
        SetzeDruckziel(ziel, 1);
    }
    ~DruckTest() override
    {
        objDruckziel.reset();
        cnnProjektdatei.reset();
    }

    void sql(const QString& text, const std::vector<QVariant>& params = {})
    {
        cnnProjektdatei->Execute(text, params);
    }

    // Folder for pictures a person looks at; empty when KP_PNG_DIR is not set.
    static QString bildOrdner() { return kptest::BildOrdner(QStringLiteral("druck")); }

    kptest::TempDir programm;
    kptest::TempDir daten;
    kptest::TempDir export_;
    std::shared_ptr<AufzeichnungsZiel> ziel;
    // The run the page routines work on, and its state under the names the tests use.
    DruckLauf lauf;
    std::shared_ptr<Druckziel>& objDruckziel = lauf.objDruckziel;
    int32_t& lngDruckmodus = lauf.lngDruckmodus;
    QString& strExportPfad = lauf.strExportPfad;
    udtExportBilder& ExportBilder = lauf.ExportBilder;
    // The project the run prints, also handed to the print windows.
    Druckprojekt& projekt = lauf.projekt;
    kp::ado::ConnectionPtr& cnnProjektdatei = lauf.projekt.cnnProjektdatei;
    int32_t& lngAktProjektID = lauf.projekt.lngAktProjektID;
    QString& strBenutzerFirma = lauf.projekt.strBenutzerFirma;
    QString& strPlanBezeichnung = lauf.projekt.strPlanBezeichnung;
};
