// The save dialog "Anlagenplan - Info": name, comment, user and building type of a plan's project
// record. Init creates a new record on OK (texts prefilled from another record), Init2 edits an
// existing one. OK writes in one transaction; a failure is shown and leaves the file as it was.
#pragma once

#include "Projekt/ProjektExport.h"
#include "platform/ado/Ado.h"

#include "platform/controls/Formular.h"
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class KP_PROJEKT_TEST_EXPORT frmSpeichern : public kp::Formular {
    Q_OBJECT
public:
    explicit frmSpeichern(QWidget* parent = nullptr);

    void Init(const QString& strInitModulID, int32_t lngInitProjektID, const kp::ado::ConnectionPtr& cnnInit);
    void Init2(const QString& strInitModulID, int32_t lngInitProjektID, const kp::ado::ConnectionPtr& cnnInit);

    // The record's number after OK; -1 while there is none and after a cancel.
    int32_t ProjektID() const;
    // The name entered, handed back after OK; empty after a cancel.
    QString Projektbezeichnung() const { return m_strProjektbezeichnung; }

    void cmdOk_Click();
    void cmdCancel_Click();

    static constexpr int MaxKommentar = 250;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Eintragen(const QString& strInitModulID, int32_t lngInitProjektID, const kp::ado::ConnectionPtr& cnnInit);

    // Controls; object names are the control names (optAnlagenTyp_0, optAnlagenTyp_1 for the options).
    QLabel* lblBezeichnung = nullptr;
    QLineEdit* txtBezeichnung = nullptr;
    QLabel* lblKommentar = nullptr;
    QPlainTextEdit* txtKommentar = nullptr;
    QLabel* lblAnwender = nullptr;
    QLineEdit* txtAnwender = nullptr;
    QGroupBox* fraAnlagenTyp = nullptr;
    QRadioButton* optAnlagenTyp[2] = {};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    QString m_strModulID;
    QString m_strProjektID = QStringLiteral("-1");
    QString m_strProjektbezeichnung;
    kp::ado::ConnectionPtr m_cnn;
};
