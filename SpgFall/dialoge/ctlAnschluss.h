// The phase connection control: shows and edits one conductor assignment (outer conductors L1 to L3 and
// the kind of neutral/protective conductor). The consumer and branch dialogs place one each, load an
// assignment with InitVerschaltung, read it back and listen to PENChange / PhasenChange.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

class KP_SPGFALL_TEST_EXPORT ctlAnschluss : public QWidget {
    Q_OBJECT
public:
    explicit ctlAnschluss(QWidget* parent = nullptr);

    // Selects option intPEN (0 "N - PE", 1 "PE", 2 "PEN"), then sets the three phase boxes. An intPEN
    // outside 0..2 is a run-time error raised before anything changed.
    void InitVerschaltung(int intPEN, bool blnL1, bool blnL2, bool blnL3);
    // The first selected option (-1 when none) and the three phase boxes.
    void GetVerschaltung(int16_t& intPEN, bool& blnL1, bool& blnL2, bool& blnL3) const;
    int16_t PEN() const;
    // Outer conductor Index (1..3) connected; another index is a run-time error.
    bool l(int Index) const;

signals:
    // A state changed, by the user or from code; never for a state set to what it was.
    void PENChange();
    void PhasenChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* lblTitel;
    std::array<QCheckBox*, 3> chkL{};
    std::array<QRadioButton*, 3> optPEN{};
    QButtonGroup* m_pen;
};
