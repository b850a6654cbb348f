// The project list "Verwaltung": the records of one module, newest first, to open, edit (through the save
// dialog) or delete with their rows.
#pragma once

#include "Projekt/ProjektExport.h"
#include "platform/ado/Ado.h"

#include "platform/controls/Formular.h"
#include <cstdint>
#include <memory>

class QPushButton;
class frmSpeichern;
namespace kp {
class Grid;
}

class KP_PROJEKT_TEST_EXPORT frmLaden : public kp::Formular {
    Q_OBJECT
public:
    explicit frmLaden(QWidget* parent = nullptr);
    ~frmLaden() override;

    void Init(const QString& strModul, const kp::ado::ConnectionPtr& cnn);
    // The chosen record's number; -1 when none was opened.
    int32_t ProjektID() const;
    // Name and comment of the current row; empty when there is none.
    void Get_Param(QString& strBezeichnung, QString& strKommentar) const;
    void FuelleProjektListe();

    void cmdOpen_Click();
    void cmdCancel_Click();
    void cmdDel_Click();
    void cmdEdit_Click();
    void grid_DblClick();

    // The save dialog the edit command shows; created on first use.
    frmSpeichern& SpeichernDialog();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool DatenZeile() const;

    // Controls; object names are the control names.
    kp::Grid* grid = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdEdit = nullptr;

    QString m_strModul;
    QString m_strProjektID = QStringLiteral("-1");
    kp::ado::ConnectionPtr m_cnn;
    std::unique_ptr<frmSpeichern> m_frmSpeichern;
};
