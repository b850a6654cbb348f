// Shared state and procedures of the project store: module keys, modal display, project lists and the
// deletion of a project record with its rows.
#include "Projekt/modProjekt.h"

#include "platform/ado/Schemastand.h"
#include "platform/ado/Transaktion.h"
#include "platform/controls/Grid.h"
#include "platform/core/MsgBox.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVkt.h"

#include <QDialog>
#include <QFont>
#include <QLocale>

using kp::ado::ConnectionPtr;
using kp::ado::Recordset;

// Starts false; the save dialog reads it to preselect an option and writes it on OK.
bool blnAktGewerbebau = false;

namespace projekt {

const std::vector<ModulEintrag>& Module()
{
    // A function-local static is built on the first call and lives for the whole program, so
    // FindeModul can return pointers into it.
    static const std::vector<ModulEintrag> module = {
        {"SCHUTZ", "Schutz", "Schutz", "SchutzID"},
        {"STRBEL", "Strombelastbarkeit", "StrBel", "StrBelID"},
        {"ZAEHLER", "Energiemessung", "Zaehler", "ZaehlerID"},
        {"KBS", "Köpergefährdende Berührungsspannungen", "BerSpg", "BerSpgID"},
        {"SPGFALL", "Spannungsfall", "SpgFall", "SpgFallID"},
    };
    return module;
}

const ModulEintrag* FindeModul(const QString& modulID)
{
    // Linear, case-sensitive search: "spgfall" gives nullptr.
    for (const ModulEintrag& m : Module())
        if (modulID == QLatin1String(m.id))
            return &m;
    return nullptr;
}

QString KurzDatum(const QVariant& value)
{
    // Tries the exact text form "yyyy-MM-dd HH:mm:ss", then ISO, then the first ten characters as
    // a date; e.g. "2025-03-01 10:00:00" becomes "01.03.2025", and text matching none of them
    // comes back trimmed as it was.
    const QString text = Auslesen(value).trimmed();
    if (text.isEmpty())
        return {};
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    QDate d = dt.isValid() ? dt.date() : QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    // The German short date, as every other date of the program reads (the system's locale may be another).
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : text;
}

// Any non-zero number counts as true, so -1 and 1 both read as Gewerbebau.
bool IstWahr(const QVariant& value) { return ZahlAuslesen(value, 0) != 0; }

QFont Schrift(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

int FuelleProjektListe(kp::Grid& grid, const ConnectionPtr& cnn, const QString& modulID,
                       const QStringList& ueberschriften, bool mitModulSpalte, bool nachDatum)
{
    // Six headings with the module column give 7 columns, the last one hidden.
    const int cols = static_cast<int>(ueberschriften.size()) + (mitModulSpalte ? 1 : 0);
    grid.setRedraw(false);
    // The grid is cut back to the heading row and every column is unhidden first, so a refill
    // leaves no old rows and no column stays hidden from an earlier call.
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setCols(cols);
    grid.setFixedCols(0);
    for (int c = 0; c < cols; ++c)
        grid.setColHidden(c, false);
    if (mitModulSpalte)
        grid.setColHidden(cols - 1, true);
    for (int c = 0; c < ueberschriften.size(); ++c)
        grid.setTextMatrix(0, c, ueberschriften[c]);
    grid.setSelectionMode(kp::Grid::SelectionByRow);

    // A missing connection raises only after the grid has been reset to its headings.
    if (!cnn)
        kp::raise(kp::err::NoObject, QStringLiteral("Projekt"));
    Recordset rs;
    QString sql = QStringLiteral("Select * From Projekt Where ModulID = ?");
    if (nachDatum)
        sql += QStringLiteral(" order by ZuletztGespeichert DESC");
    rs.Open(sql, {modulID}, cnn, kp::ado::adOpenStatic, kp::ado::adLockReadOnly);
    int n = 0;
    while (!rs.Eof()) {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        // The ProjektID travels as row data, not as a visible cell.
        grid.setRowData(r, static_cast<int>(ZahlAuslesen(rs.value(QStringLiteral("ProjektID")), 0)));
        grid.setTextMatrix(r, 0, Auslesen(rs.value(QStringLiteral("Bezeichnung"))));
        // Gewerbebau shows as "G", anything else as "W".
        grid.setTextMatrix(r, 1, IstWahr(rs.value(QStringLiteral("Gewerbebau"))) ? QStringLiteral("G") : QStringLiteral("W"));
        grid.setTextMatrix(r, 2, Auslesen(rs.value(QStringLiteral("Anwender"))));
        grid.setTextMatrix(r, 3, KurzDatum(rs.value(QStringLiteral("Erstellt"))));
        grid.setTextMatrix(r, 4, KurzDatum(rs.value(QStringLiteral("ZuletztGespeichert"))));
        grid.setTextMatrix(r, 5, Auslesen(rs.value(QStringLiteral("Kommentar"))));
        // The cell positions are fixed: texts and the type letter go in columns 0 to 5, and
        // ModulID in column 6.
        if (mitModulSpalte)
            grid.setTextMatrix(r, 6, Auslesen(rs.value(QStringLiteral("ModulID"))));
        ++n;
        rs.MoveNext();
    }
    rs.Close();
    grid.AutoSize(0, cols - 1);
    grid.setRedraw(true);
    // Row 1 is the first data row under the fixed heading row; with no records no row is chosen.
    if (n > 0)
        grid.setRow(1);
    return n;
}

namespace {

void ausfuehren(const ConnectionPtr& cnn, const QString& sql, int32_t wert)
{
    cnn->Execute(sql, {QVariant(static_cast<qlonglong>(wert))});
}

// The plan key of project record n; -1 when the record has no plan row.
int32_t SpgFallIdVon(const ConnectionPtr& cnn, int32_t n)
{
    Recordset rs;
    rs.Open(QStringLiteral("Select SpgFallId From SpgFall Where ProjektID = ?"), {QVariant(static_cast<qlonglong>(n))},
            cnn, kp::ado::adOpenForwardOnly, kp::ado::adLockReadOnly);
    int32_t s = -1;
    if (!rs.Eof()) {
        const QVariant v = rs.value(0);
        bool ok = false;
        const qlonglong x = v.toLongLong(&ok);
        // Only the first row counts; a NULL, non-numeric or out-of-range key raises a type error
        // instead of being used in a delete.
        if (v.isNull() || !ok || x < INT32_MIN || x > INT32_MAX)
            kp::raise(kp::err::TypeMismatch, QStringLiteral("Projekt"));
        s = static_cast<int32_t>(x);
    }
    rs.Close();
    return s;
}

// The module's rows are deleted first and the Projekt row last; STRBEL and any unknown key delete
// only the Projekt row.
void LoescheZeilen(const ConnectionPtr& cnn, const QString& modulID, int32_t n, LoeschArt art)
{
    if (modulID == QLatin1String("SCHUTZ")) {
        ausfuehren(cnn, QStringLiteral("Delete From Schutz Where ProjektID = ?"), n);
    } else if (modulID == QLatin1String("ZAEHLER")) {
        ausfuehren(cnn, QStringLiteral("Delete From Zaehler Where ProjektID = ?"), n);
    } else if (modulID == QLatin1String("KBS")) {
        ausfuehren(cnn, QStringLiteral("Delete From BerSpg Where ProjektID = ?"), n);
    } else if (modulID == QLatin1String("SPGFALL")) {
        // Plan rows hang on the plan key, so it is read before any statement below removes the
        // SpgFall row; without a plan row it is -1, and the deletes by key then reach only rows
        // keyed -1.
        const int32_t s = SpgFallIdVon(cnn, n);
        static const char* const planTabellen[] = {"Objekt", "Verschaltung", "Verbindung", "Zweigobjekt",
                                                   "Verbraucher", "Leitung", "Schalter"};
        for (const char* t : planTabellen)
            ausfuehren(cnn, QStringLiteral("Delete From %1 Where SpgFallID = ?").arg(QLatin1String(t)), s);
        // Liste removes the plan by its key; Organisation also clears the older device tables, the
        // parts list and the plan's meters, and removes every SpgFall row of the project.
        if (art == LoeschArt::Liste) {
            ausfuehren(cnn, QStringLiteral("Delete From SpgFall Where SpgFallID = ?"), s);
            ausfuehren(cnn, QStringLiteral("Delete From BerSpg Where ProjektID = ?"), n);
        } else {
            static const char* const alteTabellen[] = {"FI", "HAK", "Motorschutz", "SicherungLS", "SicherungNH"};
            for (const char* t : alteTabellen)
                ausfuehren(cnn, QStringLiteral("Delete From %1 Where SpgFallID = ?").arg(QLatin1String(t)), s);
            ausfuehren(cnn, QStringLiteral("Delete From Stueckliste Where ProjektID = ?"), n);
            ausfuehren(cnn, QStringLiteral("Delete From Zaehler Where SpgFallID = ?"), s);
            ausfuehren(cnn, QStringLiteral("Delete From BerSpg Where ProjektID = ?"), n);
            ausfuehren(cnn, QStringLiteral("Delete From SpgFall Where ProjektID = ?"), n);
        }
    }
    ausfuehren(cnn, QStringLiteral("Delete From Projekt Where ProjektID = ?"), n);
}

} // namespace

bool ProjektLoeschen(const ConnectionPtr& cnn, const QString& modulID, int32_t projektID, LoeschArt art)
{
    // A caller's open transaction takes these statements in; otherwise they get one of their own.
    try {
        if (!cnn)
            kp::raise(kp::err::NoObject, QStringLiteral("Projekt"));
        kp::ado::Transaktion t(cnn);
        // The schema is checked before the first delete, so a mismatch deletes nothing.
        kp::ado::pruefeSchemastand(cnn, QStringLiteral("das Projekt wird nicht gelöscht."));
        LoescheZeilen(cnn, modulID, projektID, art);
        t.commit();
        return true;
    } catch (const kp::RuntimeError& e) {
        kp::MsgBox(QStringLiteral("Fehler beim Löschen des Projekts!\r\n") + e.Description,
                   kp::mb::Exclamation | kp::mb::OKOnly, QStringLiteral("KorvalPro"));
        // False comes back only after the message has been shown.
        return false;
    }
}

} // namespace projekt
