// The project store's interface: the project records ("Projekt" rows) of a project database per
// calculation module, the dialogs to open, save and organise plans, and the user's address data.
//
// The host creates the component once (CreateProjekt() of Projekt/Projekt.h), opens project files with
// OpenDatabase, and hands the object to the protective-device, ampacity and plan editor libraries, which
// test it with kp::query<IQuenraProjekt>(). The plan editor calls Speichern, Laden and ModulRecordId with
// the module key "SPGFALL" and its own connection. The component keeps no connection: every member works
// on the connection the caller passes, and the caller owns and closes it. It reports no errors to the
// error component: a failing member raises kp::RuntimeError to its caller. The save dialog's OK step and
// the delete commands show their own messages. Before they write, they compare the file's schema with the
// one the caller noted on its connection (platform/ado/Schemastand.h) and refuse a change it refuses.
#pragma once

#include "interfaces/IObject.h"
#include "interfaces/InterfaceExport.h"
#include "platform/ado/Ado.h"

#include <QString>
#include <cstdint>

class KP_INTERFACE IQuenraProjekt : public kp::IObject {
public:
    static constexpr std::string_view IID = "{AE843ADD-850E-4512-A962-5BA89B4BBF8A}";

    // Makes cnnX an open connection: to the file strApplPfad (blnIstProjekt True) or to the template
    // "KorvalPro.mdb" in the database folder below the folder strApplPfad, read-only when asked, and adds
    // any missing module row (not when read-only: that opening never writes). True when cnnX is open
    // afterwards; an already open cnnX is kept as it is. A file that cannot be opened, or whose schema
    // version is newer than this program's, gives False and an empty cnnX (OpenDatabaseFehler says why);
    // an error reading the module rows closes cnnX and is raised.
    virtual bool OpenDatabase(const QString& strApplPfad, kp::ado::ConnectionPtr& cnnX, bool blnIstProjekt,
                              bool blnReadOnly) = 0;
    // The German description of why the last OpenDatabase failed; empty after one that succeeded.
    virtual QString OpenDatabaseFehler() const = 0;
    // Closes cnnX and empties it; never fails.
    virtual void CloseDatabase(kp::ado::ConnectionPtr& cnnX) = 0;
    // Always no connection: what a caller assigns to drop a connection whose opening failed.
    virtual kp::ado::ConnectionPtr cnnVelmora() const = 0;

    // The list dialog "Verwaltung" of the records of strModul: the opened record's ProjektID (name and
    // comment in the by-reference texts), or -1. blnGewerbeBau comes back as the working building type.
    virtual int32_t Laden(const QString& strModul, QString& strBezeichnung, QString& strKommentar,
                          kp::ado::ConnectionPtr& cnnX, bool& blnGewerbeBau) = 0;
    // Refreshes the record lngID (> 0) without a dialog, or creates one through the dialog
    // "Anlagenplan - Info" (texts prefilled from lngDefaultID, -1 for none). The record's ProjektID, or -1
    // when the user cancelled; after a cancel strBezeichnung and blnGewerbeBau are unchanged. Its writes
    // join a transaction the caller holds on cnnX (the plan editor holds one for the record and the plan),
    // so they are stored only with the caller's commit.
    virtual int32_t Speichern(const QString& strModul, int32_t lngID, QString& strBezeichnung,
                              kp::ado::ConnectionPtr& cnnX, bool& blnGewerbeBau, int32_t lngDefaultID) = 0;
    // The dialog "Projektorganisation" over every module: True when a record was opened (lngID its
    // ProjektID, strModul its module key); else False and lngID -1.
    virtual bool Organisation(QString& strModul, int32_t& lngID, kp::ado::ConnectionPtr cnnX) = 0;
    // The key of the module's own record of project record lngProjektID (for "SPGFALL" the SpgFallID of
    // the plan row); -1 when there is none or strModul is no module key.
    virtual int32_t ModulRecordId(const QString& strModul, int32_t lngProjektID, kp::ado::ConnectionPtr cnnX) = 0;

    // The user data file "KORVAL.INI", section Benutzer. CheckBenutzerDaten loads the held texts with the
    // caller's values as defaults (the company always from the caller); SaveBenutzerDaten writes them.
    // True when every write succeeded.
    virtual bool SaveBenutzerDaten(const QString& strOrt, const QString& strStrasse, const QString& strTelefon,
                                   const QString& strFax, const QString& strEmail) = 0;
    virtual bool CheckBenutzerDaten(const QString& strFirmaVorgabe, const QString& strNameVorgabe,
                                    const QString& strOrtVorgabe, const QString& strStrasseVorgabe,
                                    const QString& strTelefonVorgabe, const QString& strFaxVorgabe,
                                    const QString& strEmailVorgabe) = 0;
    virtual QString BenutzerFirma() const = 0;
    virtual QString BenutzerName() const = 0;
    virtual QString BenutzerOrt() const = 0;
    virtual QString BenutzerStrasse() const = 0;
    virtual QString BenutzerTelefon() const = 0;
    virtual QString BenutzerFax() const = 0;
    virtual QString BenutzerEmail() const = 0;
};
