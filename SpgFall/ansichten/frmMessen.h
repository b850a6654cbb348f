// The measurement window "Messen": the voltages and currents of one distribution node or consumer from
// the last calculation as a table of RMS values with active and reactive power, as two phasor diagrams
// or as an oscilloscope trace of the 50 Hz waveforms. It works on its own copy of the values it is given.
//
// The editor keeps one instance and only hides it between measurements, so the view chosen last stays.
// Escape, the close button and the close box hide the window; the close box also marks it as not
// initialised, so that the oscilloscope draws nothing until the next Init.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"
#include "shared/modKomplex.h"

#include <QColor>
#include <array>

class fpBtn;
class QFrame;
class QLabel;
class QPushButton;
namespace kp {
class CurvePlot;
class PhasorView;
class UnitLabel;
} // namespace kp

class KP_SPGFALL_TEST_EXPORT frmMessen : public kp::Formular {
    Q_OBJECT
public:
    // Loads the window (layout, pictures, colours); view 0, quantity 1, not initialised.
    explicit frmMessen(QWidget* parent = nullptr);
    ~frmMessen() override;

    // Real and imaginary parts of the voltages and currents, index 0 the neutral.
    void Init(const std::array<double, 4>& adblUre, const std::array<double, 4>& adblUim,
              const std::array<double, 4>& adblIre, const std::array<double, 4>& adblIim);

    // The view shown: the RMS table, the phasor diagrams or the oscilloscope.
    enum AnsichtArt : int { AnsichtWerte = 0, AnsichtZeiger = 1, AnsichtKurve = 2 };
    int Ansicht() const { return m_intAnsicht; }
    // Quantity of the oscilloscope: voltages or currents.
    enum GroesseArt : int { GroesseSpannung = 1, GroesseStrom = 2 };
    int Groesse() const { return m_intGroesse; }
    bool Initialisiert() const { return m_blnInit; }
    // U(1..3) against the neutral, U(0) the neutral's own voltage; I as received.
    const udtKomplex& U(int i) const { return m_U.at(size_t(i)); }
    const udtKomplex& I(int i) const { return m_I.at(size_t(i)); }

    static constexpr int MinBreite = 730;
    static constexpr int MinHoehe = 500;

protected:
    bool SchliessFeld() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void ZeigeAnsicht();
    void AnzeigeZeigerdiagramm();
    void AnzeigeOszilloskop();
    void Anordnen();
    void fpbMonitor_Click();
    void optAnzeige_Click(int index);
    // Pressed cells of fpbMonitor as the view: cell 0 phasors, cell 1 oscilloscope, cell 2 RMS values.
    void MonitorZellenAbgleichen();
    void Verbergen();

    std::array<udtKomplex, 4> m_U{};
    std::array<udtKomplex, 4> m_I{};
    std::array<QColor, 4> m_farbe;
    double m_Sqr2 = 0.0;
    bool m_blnInit = false;
    int m_intAnsicht = AnsichtWerte;
    int m_intGroesse = GroesseSpannung;
    bool m_abgleich = false;

    QWidget* pbMenu = nullptr;
    fpBtn* fpbMonitor = nullptr;
    std::array<QPushButton*, 2> optAnzeige{};
    fpBtn* fpbBeenden = nullptr;
    QFrame* fraWerte = nullptr;
    std::array<kp::UnitLabel*, 4> lblucU{};
    std::array<kp::UnitLabel*, 4> lblucI{};
    std::array<QLabel*, 4> lblTitelL{};
    kp::UnitLabel* lblucP = nullptr;
    kp::UnitLabel* lblucQ = nullptr;
    QLabel* pbSkizze = nullptr;
    kp::PhasorView* ctlZeigerU = nullptr;
    kp::PhasorView* ctlZeigerI = nullptr;
    QLabel* lblZeigerU = nullptr;
    QLabel* lblZeigerI = nullptr;
    kp::CurvePlot* ctlKurve = nullptr;
};
