// Shared procedures every library carries: resource texts, window helpers, mouse pointer, file tests
// and file-name splitting, the shell's open call, INI entries, database and recordset opening, and
// Null-safe field reading. They report nothing to the error component.
#pragma once

#include "platform/ado/Ado.h"

#include <QString>
#include <QVariant>

class QWidget;

// --- general (modVkt.cpp)
QString GibResourceString(long id, const QString& defaultText);
void CenterForm(QWidget* form);
void MousePointerBusy();
void MousePointerDefault();
bool FileExist(const QString& path);
void ZerlegeDateiname(const QString& path, QString& directory, QString& name, QString& extension);
// Opens a document or address with the desktop's default action; 33 when it was handed over, 2 when not
// (values above 32 mean success, as the shell's call answered).
long ShellExecuteFile(const QString& file, const QString& parameters = {}, long showCommand = 1,
                      const QString& directory = {}, const QString& operation = {}, QWidget* owner = nullptr);
inline long ShellAusfuehren(const QString& file, const QString& parameters = {}, long showCommand = 1,
                            const QString& directory = {}, const QString& operation = {}, QWidget* owner = nullptr)
{
    return ShellExecuteFile(file, parameters, showCommand, directory, operation, owner);
}

// --- INI (modVktIni.cpp)
bool SetIniEntry(const QString& iniFile, const QString& section, const QString& key, const QString& value);
QString GetIniEntry(const QString& iniFile, const QString& section, const QString& key, const QString& defaultValue);
QString GetIniString(const QString& iniFile, const QString& section, const QString& key, const QString& defaultValue);

// --- database (modVktDb.cpp)
// What a database file is to the program, which decides how far its schema is trusted.
enum class Dateiart {
    // A database the program delivers (cable, device, consumer catalogues): its views are its own and run.
    Katalog,
    // A project file, which the user brings: the connection distrusts its schema (Connection::distrustSchema),
    // so that no trigger or view of the file runs.
    Projektdatei,
};
// Opens cnn on sourceFile (read-only or read-write) as a file of kind art; False and no connection on
// failure, with the German description in *fehler when given.
bool ADO_Open_AccessDatabase(const QString& sourceFile, kp::ado::ConnectionPtr& cnn, Dateiart art,
                             const QString& systemDb, const QString& userId, const QString& password, bool readOnly,
                             QString* fehler = nullptr);
// The SELECT text ADO_Open_Recordset runs (exposed so that its exact form can be checked).
QString ADO_SelectText(const QString& table, const QString& fields, const QString& where, const QString& order);
// Opens a static recordset on the SELECT text; null on failure, with the run-time error's German
// description in *fehler when given.
kp::ado::RecordsetPtr ADO_Open_Recordset(const kp::ado::ConnectionPtr& cnn, const QString& table, const QString& fields,
                                         const QString& where, const QString& order, bool readOnly,
                                         QString* fehler = nullptr);
QString Auslesen(const QVariant& value);
double ZahlAuslesen(const QVariant& value, double defaultValue);
