// A project file made from the delivered template with one project record, and helpers to read what
// a save left in it.
#pragma once

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/editor/PlanTabellen.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "SpgFall/testsupport/Projektdatei.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

class PlanDatei : public ::testing::Test {
protected:
    static constexpr int32_t kProjekt = 7;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(kptest::VorlageOeffnen(dir, datei, cnn));
        cnn->Execute(QStringLiteral("Insert Into Projekt (ProjektID, ModulID, Bezeichnung, Gewerbebau) "
                                    "Values (7, 'SPGFALL', 'Halle', -1)"));
        blnGewerbebau = true;
    }
    void TearDown() override { blnGewerbebau = true; }

    // The rows of a query, one text per row with the fields joined by "|".
    QStringList zeilen(const QString& sql) { return kptest::ZeilenTexte(cnn, sql); }
    long anzahl(const QString& sql) { return cnn->Execute(sql)->value(0).toLongLong(); }

    // Every row of every table, to show that a file did not change.
    QStringList inhalt()
    {
        QStringList out;
        for (const QString& t : zeilen(QStringLiteral("Select name From sqlite_master Where type = 'table' Order By name")))
            for (const QString& z : zeilen(QStringLiteral("Select * From \"%1\"").arg(t)))
                out << t + QLatin1Char(':') + z;
        return out;
    }

    // Plan 5 after sql does not load: one warning names the file and grund, nothing goes to the error
    // component, and the file stays as it was.
    void ladenAbgelehnt(const QString& sql, const QString& grund)
    {
        cnn->Execute(sql);
        const QStringList vorher = inhalt();
        kp::MsgBoxRecorder boxen;
        clsNetz netz;
        EXPECT_FALSE(PlanLaden(cnn, netz, 5));
        ASSERT_EQ(boxen.calls().size(), 1u);
        EXPECT_EQ(boxen.calls()[0].prompt, QStringLiteral("Der Anlagenplan kann nicht aus der Datei „%1“ geladen "
                                                          "werden: %2")
                                               .arg(QDir::toNativeSeparators(cnn->dataSource()), grund));
        EXPECT_EQ(boxen.calls()[0].style, kp::mb::Exclamation);
        EXPECT_TRUE(err.fake->reports.empty());
        EXPECT_EQ(inhalt(), vorher);
    }

    ErrPtnrScope err;
    kptest::TempDir dir;
    QString datei;
    kp::ado::ConnectionPtr cnn;
};
