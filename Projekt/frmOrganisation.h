// The organisation dialog "Projektorganisation": a module chosen from table Modul, its project records,
// and the commands to open or delete one.
#pragma once

#include "Projekt/ProjektExport.h"
#include "platform/ado/Ado.h"

#include "platform/controls/Formular.h"
#include <QStringList>
#include <cstdint>

class QComboBox;
class QPushButton;
namespace kp {
class Grid;
}

class KP_PROJEKT_TEST_EXPORT frmOrganisation : public kp::Formular {
    Q_OBJECT
public:
    explicit frmOrganisation(QWidget* parent = nullptr);

    // strModul empty starts with the first module; otherwise the module whose key or name it is.
    void Init(const QString& strModul, const kp::ado::ConnectionPtr& cnn);
    int32_t ProjektID() const;
    QString ModulID() const { return m_strModulID; }

    void FuelleModulCombo();
    void FuelleProjektListe();

    void cmbModul_Click();
    void cmdOpen_Click();
    void cmdClose_Click();
    void cmdDel_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Controls; object names are the control names.
    QComboBox* cmbModul = nullptr;
    kp::Grid* grid = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdClose = nullptr;

    QString m_strModulID;
    QString m_strProjektID = QStringLiteral("-1");
    QStringList m_astrModulID;
    kp::ado::ConnectionPtr m_cnn;
};
