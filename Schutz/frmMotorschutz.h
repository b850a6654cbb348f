// The motor-protection dialog: trip class, adjustable current range and set current of a motor
// protection switch. The facade (FormularMotorSchutz) makes one per call: Init, ShowModal, FetchData.
#pragma once

#include "Schutz/QuenraSchutzExport.h"

#include "platform/controls/Formular.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace kp {
class UnitInput;
}

namespace schutz {

class KP_SCHUTZ_TEST_EXPORT frmMotorschutz final : public kp::Formular {
    Q_OBJECT
public:
    // Builds the window and runs its load step (icon, caption, centred, button captions).
    explicit frmMotorschutz(QWidget* parent = nullptr);
    ~frmMotorschutz() override;

    bool Init(QString& strInitKlasse, float& sngInitMin, float& sngInitMax, float& sngInitWert);
    void ShowModal();
    // Writes the result of the last successful OK (an empty class and zeros otherwise); always false.
    bool FetchData(QString& strRetKlasse, float& sngRetMin, float& sngRetMax, float& sngRetWert);

    // The buttons' handlers, also for tests that drive the dialog without showing it.
    void cmdOk_Click();
    void cmdCancel_Click();

    bool WertEditiert() const { return m_blnWertEditiert; }

private:
    void Form_Load();

    // Controls (object names are the control names; the captions lblTitel_0 .. lblTitel_4).
    QLabel* lblTitel[5] = {};
    QComboBox* cmbKlasse = nullptr;
    kp::UnitInput* ucMin = nullptr;
    kp::UnitInput* ucMax = nullptr;
    kp::UnitInput* ucWert = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    QString m_strKlasse;
    float m_sngMin = 0;
    float m_sngMax = 0;
    float m_sngWert = 0;
    bool m_blnWertEditiert = false;
};

} // namespace schutz
