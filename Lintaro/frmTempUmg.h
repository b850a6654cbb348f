// The ambient temperature picker: up to 10 temperatures of the catalogue as option buttons in two
// columns; with an insulation material only those that have a temperature factor for it can be chosen.
#pragma once

#include "Lintaro/LintaroExport.h"
#include "platform/controls/Formular.h"

#include <cstdint>

class QPushButton;
class QRadioButton;

class KP_LINTARO_TEST_EXPORT frmTempUmg final : public kp::Formular {
    Q_OBJECT
public:
    static constexpr int kOptionen = 10;

    explicit frmTempUmg(QWidget* parent = nullptr);
    ~frmTempUmg() override;

    void Init(int32_t lngInitIsoMaterialID);
    // The chosen temperature in °C, -1 for none.
    int32_t TempUmgID() const { return m_lngTempUmgID; }

    // index 0 takes over, 1 cancels.
    void cmdDefault_Click(int index);

protected:
    bool SchliessFeld() override;

private:
    void OptionenFuellen();

    // Controls; object names are the control names with the index in brackets (optT(0), cmdDefault(1)).
    QRadioButton* optT[kOptionen] = {};
    QPushButton* cmdDefault[2] = {};

    int32_t m_lngTempUmgID = -1;
    int32_t m_lngIsoMaterialID = -1;
};
