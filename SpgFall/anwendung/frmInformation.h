// The about box: the product picture with the application version; closes on any character key or a
// mouse button pressed on it.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"

class QLabel;

class KP_SPGFALL_TEST_EXPORT frmInformation : public kp::Formular {
    Q_OBJECT
public:
    explicit frmInformation(QWidget* parent = nullptr);

    // True when the picture file was found and drawn.
    bool HatBild() const { return !m_bild.isNull(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QLabel* lblVersion;
    QPixmap m_bild;
};
