// A test fixture with a project file: a copy of the delivered template "KorvalPro.mdb" of the program
// folder in a temporary folder, opened read-write, with the recording error component installed.
#pragma once

#include "SpgFall/testsupport/FakeErrPtnr.h"
#include "platform/ado/Ado.h"
#include "tests/TestSupport.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace kptest {

// Copies the delivered template "KorvalPro.mdb" of the program folder into dir as "Projekt.mdb" (datei),
// writable, and opens it as cnn. Fails the test when one of the steps fails.
void VorlageOeffnen(TempDir& dir, QString& datei, kp::ado::ConnectionPtr& cnn);

// The rows of a query, one text per row with the fields joined by "|" (a Null field as "NULL").
QStringList ZeilenTexte(const kp::ado::ConnectionPtr& cnn, const QString& sql);

// Makes table `tabelle` of the open file anew from its CREATE text as `aendern` changes it, keeping its
// rows and indexes: for what ALTER TABLE cannot change (a table constraint, a column's type).
void TabelleNeuAufbauen(const kp::ado::ConnectionPtr& cnn, const QString& tabelle,
                        const std::function<QString(QString)>& aendern);

class Projektdatei : public ::testing::Test {
protected:
    void SetUp() override;

    // The first column of the first row of a query, as a number.
    long zeilen(const QString& sql);

    ErrPtnrScope err;
    TempDir dir;
    QString datei;
    kp::ado::ConnectionPtr cnn;
};

} // namespace kptest
