// Project files for the project store's tests: built from the template's SQL sources, filled and read
// back through SQLite directly, so that the checks do not go through the code under test.
#pragma once

#include "Projekt/clsQuenraProjekt.h"
#include "platform/controls/Formular.h"
#include "Projekt/modProjekt.h"
#include "platform/core/MsgBox.h"
#include "platform/controls/Grid.h"
#include "tests/Kind.h"
#include "tests/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace kptest {

// The template's SQL sources, in name order, as one script in one transaction (a file sync per
// statement would make each fixture take a second).
inline QString templateSql()
{
    QDir dir(QStringLiteral(KP_SOURCE_DIR "/data/projekt"));
    QString all = QStringLiteral("BEGIN;\n");
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        all += QString::fromUtf8(readAll(dir.filePath(f))) + QStringLiteral("\n");
    return all + QStringLiteral("COMMIT;\n");
}

// Runs SQL on a file (created when missing); fails the test on an error.
inline void sql(const QString& file, const QString& text)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, &msg);
    const QString err = msg ? QString::fromUtf8(msg) : QString();
    sqlite3_free(msg);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << err.toStdString();
}

// The first column of every row of a query.
inline std::vector<QVariant> column(const QString& file, const QString& query)
{
    std::vector<QVariant> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, query.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_NULL: out.emplace_back(); break;
        case SQLITE_INTEGER: out.emplace_back(static_cast<qlonglong>(sqlite3_column_int64(st, 0))); break;
        case SQLITE_FLOAT: out.emplace_back(sqlite3_column_double(st, 0)); break;
        default: out.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

inline QVariant scalar(const QString& file, const QString& query)
{
    const auto c = column(file, query);
    return c.empty() ? QVariant() : c.front();
}

inline long long count(const QString& file, const QString& table, const QString& where = {})
{
    return scalar(file, QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toLongLong();
}

// Controls of the dialogs by name.
inline QPushButton* knopf(const QWidget& d, const char* name)
{
    return Kind<QPushButton>(d, name);
}

inline kp::Grid* liste(const QWidget& d)
{
    return Kind<kp::Grid>(d, "grid");
}

inline QLineEdit* textFeld(const QWidget& d, const char* name)
{
    return Kind<QLineEdit>(d, name);
}

inline QPlainTextEdit* kommentarFeld(const QWidget& d)
{
    return Kind<QPlainTextEdit>(d, "txtKommentar");
}

// The building type option: 0 "Wohnungsbau", 1 "Gewerbebau".
inline QRadioButton* anlagenTyp(const QWidget& d, int index)
{
    return Kind<QRadioButton>(d, QStringLiteral("optAnlagenTyp_%1").arg(index));
}

inline QComboBox* module(const QWidget& d)
{
    return Kind<QComboBox>(d, "cmbModul");
}

// A fresh project file per test and a project store whose user data file lies in the same folder.
class ProjektTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.file(QStringLiteral("Anlage.mdb"));
        sql(file, templateSql());
        blnAktGewerbebau = false;
    }
    void TearDown() override
    {
        kp::setModalDriver({});
        store.CloseDatabase(cnn);
    }
    // Opens the test file read-write through the store.
    void open()
    {
        ASSERT_TRUE(store.OpenDatabase(file, cnn, true, false));
        ASSERT_TRUE(cnn);
    }
    // A Projekt row written directly; returns its ProjektID.
    long long addProjekt(const QString& modul, const QString& name, const QString& saved, bool gewerbe = false,
                         const QString& kommentar = {}, const QString& anwender = {})
    {
        sql(file, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, Kommentar, Anwender, Erstellt, "
                                 "ZuletztGespeichert, Gewerbebau) VALUES ('%1', '%2', '%3', '%4', '2025-01-02 08:00:00', "
                                 "'%5', %6)")
                      .arg(modul, name, kommentar, anwender, saved)
                      .arg(gewerbe ? -1 : 0));
        return scalar(file, QStringLiteral("SELECT MAX(ProjektID) FROM Projekt")).toLongLong();
    }

    TempDir dir;
    QString file;
    clsQuenraProjekt store{dir.file(QStringLiteral("KORVAL.INI"))};
    kp::ado::ConnectionPtr cnn;
};

} // namespace kptest
