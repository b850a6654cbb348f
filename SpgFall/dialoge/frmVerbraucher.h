// The consumer dialog "Verbraucher": connects a new consumer to a free outlet of a node, or edits the
// consumer on an outlet. The phase assignment and the plan's network system choose the fitting catalogue
// types; the chosen type decides which fields show, their defaults, the symbol and the model flags. The
// plan changes only on "&Übernehmen". The caller loads it, calls Init, shows it modally, reads blnChanged
// (and VerbraucherID) and deletes it.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "platform/ado/Ado.h"
#include "platform/controls/Formular.h"

#include <array>
#include <memory>

class clsNetz;
class clsVerbraucher;
class clsVerteilung;
class ctlAnschluss;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace kp {
class FpDoubleSingle;
class FpLongInteger;
class ListSelect;
class UnitInput;
namespace gdi {
class PictureBox;
}
} // namespace kp

class KP_SPGFALL_TEST_EXPORT frmVerbraucher : public kp::Formular {
    Q_OBJECT
public:
    explicit frmVerbraucher(QWidget* parent = nullptr);
    ~frmVerbraucher() override;

    // The result of filling the type list; false also when the catalogue could not be opened.
    bool Init(const std::shared_ptr<clsNetz>& oInitNetz, const NetzObjekt& oInitVerteilung, int32_t lngInitAbgangNr);
    // The commit of "&Übernehmen".
    void GetDaten();
    void VerbaucherObjektDatenLaden();
    // The element ID of the consumer (after a commit).
    int32_t VerbraucherID() const;
    bool blnChanged = false;

    void cmdCancel_Click();

protected:
    bool SchliessFeld() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormLayout();
    bool Fill_ComboVerbraucher(int16_t intID);
    void cmbVerbraucher_Click();
    void VerbraucherTypLaden(int32_t lngID);
    static bool FeldStatusSetzen(QWidget* feld, QWidget* label, int16_t intStatus);
    void ZeigeSymbol(int32_t lngSymbol);
    void Vorschau();
    void PENChange();
    void PhasenChange();
    void AnzahlChange();
    double ZahlVon(const kp::FpDoubleSingle* feld) const;
    void setzeZahl(kp::FpDoubleSingle* feld, double x);
    // Removes a consumer this dialog added when its connection was refused.
    void NeuenVerbraucherEntfernen(int32_t id);
    // True when every number field the user can edit holds a value within its limits; otherwise the
    // first one that does not is refused with its message.
    bool FelderPruefen();

    std::shared_ptr<clsNetz> oNetz;
    ObjRef<clsVerteilung> oVerteilung;
    int32_t lngAbgangNr = 0;
    ObjRef<clsVerbraucher> oVerbraucher;
    NetzObjekt oVorschau;
    kp::ado::ConnectionPtr cnnVerbraucher;
    QString strTabelle;
    int16_t intPEN = 0;
    LeiterFlags ablnL{};
    bool blnInitOk = false;
    int32_t lngTypID = -1;
    int32_t lngTypIDAlt = -1;
    int16_t intTypIndex = -1;
    int32_t lngSymbolID = -1;
    bool blnLast = false;
    bool blnUess = false;
    bool m_blnBearbeiten = false;
    QChar m_dezimal = QLatin1Char(',');

    ctlAnschluss* ctlAnschluss_ = nullptr;
    QLabel* lblVerbrauchertyp;
    QComboBox* cmbVerbraucher;
    kp::ListSelect* m_typAuswahl;
    QLabel* lblBez;
    QLineEdit* txtBez;
    QLabel* lblAnzahl;
    kp::FpLongInteger* fpAnzahl;
    QGroupBox* fraVorschau;
    kp::gdi::PictureBox* pbVerteilung;
    QLabel* pbSymbol;
    QGroupBox* fraSchalter;
    std::array<QRadioButton*, 2> optSchalter{};
    QCheckBox* chkSteckdose;
    QCheckBox* chkAnlauf;
    QCheckBox* chkSternpunkt;
    QCheckBox* chkKonstLeistung;
    QWidget* fraPQ;
    QLabel* lblP;
    kp::UnitInput* ucvP;
    QLabel* lblQ;
    kp::UnitInput* ucvQ;
    QLabel* lblCos;
    kp::FpDoubleSingle* fpCos;
    QLabel* lblAnlaufstrom;
    kp::FpDoubleSingle* fpAnlaufstrom;
    QLabel* lblAnlaufcos;
    kp::FpDoubleSingle* fpAnlaufcos;
    QWidget* fraSonst;
    QLabel* lblAnforderung;
    QComboBox* cmbAnforderung;
    QLabel* lblSchutzP;
    kp::FpDoubleSingle* fpSchutzP;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
