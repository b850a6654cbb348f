// "Stückliste bearbeiten, Sonstiges": the five texts of one free line of the parts list.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"

#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
namespace kp {
class Grid;
}

class KP_SPGFALL_TEST_EXPORT frmStueckSonst : public kp::Formular {
    Q_OBJECT
public:
    explicit frmStueckSonst(QWidget* parent = nullptr);

    // Labels from the grid's header cells, texts from the grid's row `lngZeile`.
    void Init(const kp::Grid& grd, int lngZeile);
    // 1 after "Ok", 2 after "Abbruch", the close box, or when never answered.
    int16_t CloseState() const { return m_closeState; }
    QString Text(int i) const;

protected:
    bool SchliessFeld() override;

private:
    // Controls, found by their object names ("lblInput0".."lblInput4", "txtInput0".., "cmdOk", "cmdAbbruch").
    QLabel* lblInput[5] = {};
    QLineEdit* txtInput[5] = {};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdAbbruch = nullptr;
    int16_t m_closeState = 2;
};
