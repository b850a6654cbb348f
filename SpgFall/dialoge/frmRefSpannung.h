// The network settings dialog "Einstellungen": nominal and operating voltage, network system with the
// short-circuit data of the upstream network and the transformer or the earth electrode, permitted
// voltage drop. Reads the plan's model in Init and writes it back only on "&Übernehmen"; the caller
// reads blnExitOk after the modal show and deletes the dialog.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"

#include <array>
#include <memory>

class clsNetz;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

class KP_SPGFALL_TEST_EXPORT frmRefSpannung : public kp::Formular {
    Q_OBJECT
public:
    explicit frmRefSpannung(QWidget* parent = nullptr);
    ~frmRefSpannung() override;

    void Init(const std::shared_ptr<clsNetz>& oInitNetz);

    // True when the dialog was closed with "&Übernehmen".
    bool blnExitOk = false;

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdNenn_Click();

    // The operating voltage in % of the nominal voltage the slider stands for.
    int ProzentBetriebsspannung() const;

protected:
    bool SchliessFeld() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SliderGeaendert();
    void NetzSystemGewaehlt();
    // The field check of a number field: true when its text is a number above 0; otherwise the message.
    bool ZahlPruefen(QLineEdit* feld);
    void UnGeaendert();

    std::shared_ptr<clsNetz> m_netz;
    bool m_blnInit = false;
    // The field whose check failed and which took the focus back; a click it interrupted does nothing.
    QLineEdit* m_fehlerFeld = nullptr;
    bool m_klickVerworfen = false;
    bool m_fokusZurueck = false;

    QTabWidget* tabSpannung;
    std::array<QLineEdit*, 2> txtUn{};
    std::array<QLineEdit*, 2> txtUb{};
    QSlider* sldPu;
    QPushButton* cmdNenn;
    std::array<QRadioButton*, 2> optNetz_System{};
    QLabel* lblNetz_SKQ;
    QLineEdit* txtNetz_SKQ;
    QLabel* lblNetz_SKQEinheit;
    QGroupBox* fraOrtsnetztrafo;
    QLineEdit* txtTrafo_Ur;
    QLineEdit* txtTrafo_Sr;
    QLineEdit* txtTrafo_Uk;
    QLineEdit* txtTrafo_Pk;
    QLabel* lblTT_RA;
    QLineEdit* txtTT_RA;
    QLabel* lblTT_RAEinheit;
    QLineEdit* txtSpannungsfall_max;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    std::array<QLineEdit*, 8> m_geprueft{};
};
