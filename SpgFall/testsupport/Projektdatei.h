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

// While it lives (and `aus` holds), SQLite loads a schema row whatever kind its type names, as an SQLite
// built without its extra schema checks does: only the program's own check then stands between such a row
// and the program.
class OhneSQLiteSchemaPruefung {
public:
    explicit OhneSQLiteSchemaPruefung(bool aus = true);
    ~OhneSQLiteSchemaPruefung();
    OhneSQLiteSchemaPruefung(const OhneSQLiteSchemaPruefung&) = delete;
    OhneSQLiteSchemaPruefung& operator=(const OhneSQLiteSchemaPruefung&) = delete;

private:
    bool m_aus;
};

// SQL that writes a row of type `art` straight into the schema table, as a tool that edits it does.
QString SchemaZeileSQL(const char* art, const char* name, const char* tabelle, const char* sql);
// SQL that spells the type of the schema row `name` as `art`.
QString SchemaTypSQL(const char* name, const char* art);

// Makes index `index` of file `datei` lie about its table, as a damaged or doctored file can: for a while the
// index is a table of its own (its columns, then "zeile" for the row it points at) and `aendern`, an UPDATE
// of it, rewrites its entries; then it is the index again, its pages as the update left them. SQLite's quick
// check still finds the file sound.
void IndexVerfaelschen(const QString& datei, const char* index, const QString& aendern);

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
