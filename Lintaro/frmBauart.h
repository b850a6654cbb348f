// The cable type chooser: every cable type of the catalogue in a grid, narrowed by insulation, conductor
// type and conductor material. FormularKabelwahl and FormularKabelVorausWahl make one per call: Init,
// ShowModal, BauartID. Taking over and cancelling hide the window, which ends the modal show.
#pragma once

#include "Lintaro/LintaroExport.h"
#include "platform/controls/Formular.h"

#include <QString>
#include <functional>

class ILintaro;
class QComboBox;
class QLabel;
class QPushButton;

namespace kp {
class Grid;
class ListSelect;
} // namespace kp

class KP_LINTARO_TEST_EXPORT frmBauart final : public kp::Formular {
    Q_OBJECT
public:
    explicit frmBauart(ILintaro& lintaro, QWidget* parent = nullptr);
    ~frmBauart() override;

    // Presets pick the last filter entry whose text begins with them; an empty one or none that matches
    // picks "[alle]".
    void Init(const QString& strInitRefVA, const QString& strInitBauartID, const QString& strIsoMat,
              const QString& strLeitungsArt, const QString& strLeitermat);
    QString BauartID() const { return m_strBauartID; }

    void cmdUebernahme_Click();
    void cmdAbbruch_Click();

protected:
    bool SchliessFeld() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void GridFuellen(const QString& strBauartID);
    void Vorbelegen(QComboBox* cmb, kp::ListSelect* ls, const QString& strVorgabe);
    void befehl(const char* proc, const std::function<void()>& f);

    // Controls, and the code selection of the filter lists; object names are the member names.
    QLabel* lblTITIsoMaterial = nullptr;
    QComboBox* cmbIsoMaterial = nullptr;
    QLabel* lblTITLeitungsart = nullptr;
    QComboBox* cmbLeitungsart = nullptr;
    QLabel* lblTITLeiterart = nullptr;
    QComboBox* cmbLeitermaterial = nullptr;
    kp::Grid* grdBauart = nullptr;
    QPushButton* cmdUebernahme = nullptr;
    QPushButton* cmdAbbruch = nullptr;

    kp::ListSelect* lsIsoMaterial = nullptr;
    kp::ListSelect* lsLeitungsart = nullptr;
    kp::ListSelect* lsLeitermaterial = nullptr;

    ILintaro& m_lintaro;
    QString m_strBauartID;
    QString m_strRefVA;
    int m_tiefe = 0;
};
