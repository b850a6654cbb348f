// The print window "Drucken": prints the picture of a picture box on one landscape page (280 x 190 mm)
// and offers the printer choice. Nothing in the program opens it; it is kept with the library.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"

class QPushButton;
namespace kp::gdi {
class PictureBox;
}

class KP_SPGFALL_TEST_EXPORT frmDrucken : public kp::Formular {
    Q_OBJECT
public:
    explicit frmDrucken(QWidget* parent = nullptr);

    // Keeps the box, saves its picture as "Bild_AC.bmp" in the program folder; false on any error.
    bool Init(kp::gdi::PictureBox* pb);

    void cmdDrucken_Click();
    void cmdEinrichten_Click();
    void cmdAbbrechen_Click();

private:
    kp::gdi::PictureBox* m_pb = nullptr;
    int m_scaleMode = 0;
    QPushButton* cmdDrucken;
    QPushButton* cmdEinrichten;
    QPushButton* cmdAbbrechen;
};
