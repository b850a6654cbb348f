// The project store's creatable class: implements IQuenraProjekt and nothing beyond it, but for the
// place of the user data file, which tests may move.
#pragma once

#include "Projekt/ProjektExport.h"
#include "interfaces/IQuenraProjekt.h"

class KP_PROJEKT_TEST_EXPORT clsQuenraProjekt : public IQuenraProjekt {
public:
    // iniPfad: the user data file; empty for "KORVAL.INI" beside the library.
    explicit clsQuenraProjekt(QString iniPfad = {});

    void* QueryInterface(std::string_view iid) override;

    bool OpenDatabase(const QString& strApplPfad, kp::ado::ConnectionPtr& cnnX, bool blnIstProjekt,
                      bool blnReadOnly) override;
    void CloseDatabase(kp::ado::ConnectionPtr& cnnX) override;
    QString OpenDatabaseFehler() const override { return m_strFehler; }
    kp::ado::ConnectionPtr cnnVelmora() const override { return nullptr; }
    int32_t Laden(const QString& strModul, QString& strBezeichnung, QString& strKommentar,
                  kp::ado::ConnectionPtr& cnnX, bool& blnGewerbeBau) override;
    int32_t Speichern(const QString& strModul, int32_t lngID, QString& strBezeichnung, kp::ado::ConnectionPtr& cnnX,
                      bool& blnGewerbeBau, int32_t lngDefaultID) override;
    bool Organisation(QString& strModul, int32_t& lngID, kp::ado::ConnectionPtr cnnX) override;
    int32_t ModulRecordId(const QString& strModul, int32_t lngProjektID, kp::ado::ConnectionPtr cnnX) override;
    bool SaveBenutzerDaten(const QString& strOrt, const QString& strStrasse, const QString& strTelefon,
                           const QString& strFax, const QString& strEmail) override;
    bool CheckBenutzerDaten(const QString& strFirmaVorgabe, const QString& strNameVorgabe, const QString& strOrtVorgabe,
                            const QString& strStrasseVorgabe, const QString& strTelefonVorgabe,
                            const QString& strFaxVorgabe, const QString& strEmailVorgabe) override;
    QString BenutzerFirma() const override { return m_strFirma; }
    QString BenutzerName() const override { return m_strName; }
    QString BenutzerOrt() const override { return m_strOrt; }
    QString BenutzerStrasse() const override { return m_strStrasse; }
    QString BenutzerTelefon() const override { return m_strTelefon; }
    QString BenutzerFax() const override { return m_strFax; }
    QString BenutzerEmail() const override { return m_strEmail; }

    QString iniPfad() const { return m_iniPfad; }

private:
    // Reads the module rows and, when schreiben, adds the ones the file lacks; existing rows stay as they are.
    void ModuleAnlegen(const kp::ado::ConnectionPtr& cnn, bool schreiben);
    // The schema version the file's table Programm names; empty when it names none.
    static QString DateiVersion(const kp::ado::ConnectionPtr& cnn);
    // Whether the dotted version is newer than bekannt, compared number by number.
    static bool VersionNeuer(const QString& version, const QString& bekannt);
    // Refreshes save time and building type of record lngID; False when it has no row.
    bool ProjektAktualisieren(int32_t lngID, QString& strBezeichnung, const kp::ado::ConnectionPtr& cnn);

    QString m_iniPfad;
    QString m_strFehler;
    QString m_strFirma, m_strName, m_strOrt, m_strStrasse, m_strTelefon, m_strFax, m_strEmail;
};
