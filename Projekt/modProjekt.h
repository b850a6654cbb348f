// State and procedures the project store's class and dialogs share: the working building type, the
// module keys with their record tables, the modal display, the project list filling of both list
// dialogs and the deletion of a project record with its rows.
#pragma once

#include "Projekt/ProjektExport.h"
#include "platform/ado/Ado.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QDialog;
class QFont;
class QWidget;

namespace kp {
class Grid;
}

// Building type of the plan being saved or loaded, one for the whole library: True "Gewerbebau".
extern KP_PROJEKT_TEST_EXPORT bool blnAktGewerbebau;

namespace projekt {

// The schema version of project files this program writes; a file naming a newer one is not opened.
inline constexpr const char* SchemaVersion = "1.0.12";

struct ModulEintrag {
    const char* id;          // ModulID
    const char* bezeichnung; // Modul.Bezeichnung
    const char* tabelle;     // table of the module's own records
    const char* schluessel;  // its key column
};
// The five module keys in their seeding order.
const std::vector<ModulEintrag>& Module();
// The entry of a module key, compared exactly; nullptr for any other text.
const ModulEintrag* FindeModul(const QString& modulID);

// The date of a stored date-and-time text in the user's short date format; empty when none.
QString KurzDatum(const QVariant& value);
// A stored Boolean (-1/0, or any other number) as bool.
bool IstWahr(const QVariant& value);

// Arial at the given size (the program's dialog font).
QFont Schrift(double points, bool bold = false);

// Fills a project list: one heading row, the headings (a further hidden column holding ModulID when
// mitModulSpalte), one row per Projekt row of the module with its ProjektID as row data, widths fitted.
// Newest first when nachDatum. The first data row becomes current when there is one. Returns the
// number of data rows.
int FuelleProjektListe(kp::Grid& grid, const kp::ado::ConnectionPtr& cnn, const QString& modulID,
                       const QStringList& ueberschriften, bool mitModulSpalte, bool nachDatum);

enum class LoeschArt {
    Liste,        // the project list "Verwaltung"
    Organisation, // the organisation dialog, which clears the older device tables too
};
// Deletes project record projektID of module modulID with the rows that belong to it, in one
// transaction, once the file's schema is the one its opener noted (platform/ado/Schemastand.h). On failure
// nothing is deleted, the message "Fehler beim Löschen des Projekts!" with the database's description is
// shown, and False comes back.
bool ProjektLoeschen(const kp::ado::ConnectionPtr& cnn, const QString& modulID, int32_t projektID, LoeschArt art);

} // namespace projekt
