// The meter type dialog "Zähler-Typ Auswahl": 0 "EVU-Zähler", 1 "Zwischenzähler", -1 when cancelled.
// The caller shows it when Init answers true and reads the type with FetchData, which still answers after
// the dialog is gone.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

class KP_SPGFALL_TEST_EXPORT frmZaehler : public kp::Formular {
    Q_OBJECT
public:
    explicit frmZaehler(QWidget* parent = nullptr);

    // Fills the list and selects the type (entry 0 for -1). A type without entry is reported ("frmZaehler",
    // "Init") and the answer is false.
    bool Init(int16_t& intInitTyp);
    // The type of the last dialog: the initial type, the chosen one after "&Ok", -1 after "&Abbrechen".
    static void FetchData(int16_t& intTypRet);

    void cmdOk_Click();
    void cmdCancel_Click();

private:
    QLabel* lblTitel;
    QComboBox* cmbTyp;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
