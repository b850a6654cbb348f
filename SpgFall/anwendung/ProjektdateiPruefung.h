// Checks of a project file that decide whether the program works on it at all: damaged pages, which the
// open must not load and the upgrade must not stamp over; and the balance of the upgrade's data
// conversion, whose statements pass over failures and so must show by their row counts that they
// converted every row. (What the file's schema holds beyond the program's is found in Schemavergleich.h.)
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <QStringList>

// Runs SQLite's integrity check (the pages, and every index against its table). False with a German reason
// naming strDatei when it finds damage (with the number of findings) or cannot run; the reason ends with
// strFolge, what becomes of the file.
KP_SPGFALL_TEST_EXPORT bool PruefeIntegritaet(const kp::ado::ConnectionPtr& cnn, const QString& strDatei,
                                              QString& strGrund, const QString& strFolge);

// The rows a data statement of the upgrade (an Update, or an Insert from a Select) must change, counted
// before it runs; -1 for any other statement or when the count cannot be made (the statement then fails
// the same way).
KP_SPGFALL_TEST_EXPORT long long AngleichungSollZeilen(const kp::ado::ConnectionPtr& cnn, const QString& strSQL);

// The row balance of one upgrade run: while it lives, FuehreAngleichungAus compares every data statement's
// changed rows with the rows it had to change and keeps the first difference. After a difference the
// further statements are not run.
class Zeilenbilanz {
public:
    explicit Zeilenbilanz(QString strDatei);
    ~Zeilenbilanz();
    Zeilenbilanz(const Zeilenbilanz&) = delete;
    Zeilenbilanz& operator=(const Zeilenbilanz&) = delete;

    bool stimmt() const { return m_strAbweichung.isEmpty(); }
    // German: which table's conversion changed how many of how many rows, with the database's reason when
    // its statement failed; empty while all agree.
    const QString& abweichung() const { return m_strAbweichung; }

private:
    friend bool FuehreAngleichungAus(const kp::ado::ConnectionPtr& cnn, const QString& strSQL);
    QString m_strDatei;
    QString m_strAbweichung;
    Zeilenbilanz* m_vorige;
};

// Runs one statement of the upgrade as FuehreSQLAus does (any error swallowed), weighed by the running
// Zeilenbilanz. False when the statement failed, changed other than its rows, or was not run after an
// earlier difference.
bool FuehreAngleichungAus(const kp::ado::ConnectionPtr& cnn, const QString& strSQL);
