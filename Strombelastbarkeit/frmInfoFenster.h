// The information window of the calculator: texts and sketches of a reference installation method or
// of a cable arrangement, from the cable catalogue. Modal, shows information only; its button and the
// Escape key close it.
#pragma once

#include "Strombelastbarkeit/StrombelastbarkeitExport.h"
#include "platform/controls/Formular.h"

#include <QSize>
#include <QString>

class IQuenraStrBel;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class KP_STRBEL_TEST_EXPORT frmInfoFenster : public kp::Formular {
    Q_OBJECT
public:
    // Load step: centred over a calculator window of the given size (which stands at the screen's
    // top-left corner), icon, captions.
    explicit frmInfoFenster(const QSize& rechnerGroesse, QWidget* parent = nullptr);

    // The calculator component; set before Init.
    IQuenraStrBel* oStrBel = nullptr;

    // strMitgift: "RefVA" or "Anordnung"; "[keine]" comes back when there is nothing to show.
    // strID: the method's id, or the arrangement's list text.
    void Init(QString& strMitgift, const QString& strID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Controls; object names are the control names.
    QGroupBox* fraRefVA = nullptr;
    QLabel* lblRefVA = nullptr;
    QLabel* picBild1 = nullptr;
    QLabel* picBild2 = nullptr;
    QPlainTextEdit* txtErl1 = nullptr;
    QPlainTextEdit* txtErl2 = nullptr;
    QGroupBox* fraAnordnung = nullptr;
    QLabel* lblAnordnung = nullptr;
    QLabel* picAnordnung = nullptr;
    QPlainTextEdit* txtAnordErl = nullptr;
    QPushButton* cmdZurueck = nullptr;
};
