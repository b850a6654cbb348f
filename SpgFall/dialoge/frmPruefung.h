// The plan check dialog: in parameter mode ("Prüfungsparameter") the user selects the checks a run
// performs; in result mode ("Prüfungsergebnisse") it shows per check whether it was selected, performed,
// passed or failed. It reads and writes the check list it is given (the plan's) directly; nothing is
// read back.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"

#include <array>

namespace modZkCalc {
class Pruefliste;
}
class QCheckBox;
class QLabel;
class QPushButton;

class KP_SPGFALL_TEST_EXPORT frmPruefung : public kp::Formular {
    Q_OBJECT
public:
    explicit frmPruefung(modZkCalc::Pruefliste& liste, QWidget* parent = nullptr);

    // True result mode, false parameter mode; always true.
    bool Init(bool blnErgebnisse);

    void cmdOk_Click();
    void cmdCancel_Click();

    // The marks of result mode: passed, failed, selected but not performed.
    static const QString kBestanden;
    static const QString kDurchgefallen;
    static const QString kNichtGeprueft;

private:
    modZkCalc::Pruefliste& m_liste;
    bool m_blnErgebnisse = false;
    std::array<QLabel*, 6> lblBez{};
    std::array<QCheckBox*, 6> cbPruefen{};
    std::array<QLabel*, 6> lblErgebnis{};
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};

// Parameter mode from the main window's menu, on the open plan's check list.
KP_SPGFALL_TEST_EXPORT void ZeigePruefungsparameter(modZkCalc::Pruefliste& liste);
