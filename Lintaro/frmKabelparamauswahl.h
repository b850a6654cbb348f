// The cable parameter dialog: cable type (narrowed by insulation, conductor type and material), cross-section
// with its per-km data, length and parallel count, and the installation conditions that decide the
// permissible current (reference method, arrangement, circuits, ambient temperature).
//
// The member FormularKabelparamauswahl makes one per call: Init, then ShowModal (or DatenUebernahme for a
// calculation only), then BauartID and GetParameter. Taking over and cancelling hide the dialog, which
// ends the modal show. Filling and selecting lists in code runs their handlers; three flags order them.
#pragma once

#include "Lintaro/LintaroExport.h"
#include "platform/controls/Formular.h"

#include <QString>
#include <cstdint>
#include <functional>

class ILintaro;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kp {
class Grid;
class ListSelect;
class UnitInput;
} // namespace kp

class KP_LINTARO_TEST_EXPORT frmKabelparamauswahl final : public kp::Formular {
    Q_OBJECT
public:
    // Builds the window and runs its load step; the lists come from `lintaro`.
    explicit frmKabelparamauswahl(ILintaro& lintaro, QWidget* parent = nullptr);
    ~frmKabelparamauswahl() override;

    void Init(const QString& strInitBauartID, double dblInitQuerschnitt, double dblInitL,
              const QString& strVerlegeArtID, int32_t lngTempUmgID, int32_t lngAnzahlStromkreise,
              int32_t lngAnordnungId, int32_t lngInitAnzahl, int16_t intInitBetriebsart,
              int16_t intInitAdernBelastet);
    QString BauartID() const { return m_strBauartID; }
    // The take-over button's action; true when a cable type and cross-section were taken over.
    bool DatenUebernahme();
    bool Uebernommen() const { return m_blnUebernommen; }
    void GetParameter(double& dblL, double& dblQuerschnitt, double& dblR, double& dblX, double& dblR0,
                      double& dblX0, QString& strVerlegeArtID, int32_t& lngTempUmgID,
                      int32_t& lngAnzahlStromkreise, int32_t& lngAnordnungId, double& dblStrom_zul,
                      int32_t& lngAnz) const;
    void RechenWeg();
    void BerechnenStrom();

    // Current of one cable (0 until computed) and the derating factor, for tests.
    double Iz() const { return m_dblIz; }
    // True while the arrangement list is locked (fewer than two circuits).
    bool AnordnungGesperrt() const { return m_blnAnordnungGesperrt; }

    // The cancel button's action (also Escape and the close box).
    void cmdAbbruch_Click();

protected:
    bool SchliessFeld() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Layout();
    void BauartenFuellen();
    void QuerschnitteFuellen();
    void QKopfSetzen();
    void ImpedanzenAnzeigen();
    bool EingabenPruefen();
    bool FaktorBerechnen(QString& strMeldung);
    void ErgebnisLoeschen();
    void AnordnungSperren(bool gesperrt);

    void grdBauart_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void grdQ_AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void cboRefVA_Click();
    void cboAnordnung_Click();
    void cboAnzKreise_Click();
    // Keeps a circuit count the list does not have, with nothing selected.
    void KreiseOhneEintrag(int32_t lngKreise);
    void cmbAnzahl_Click();
    void cboTempUmg_Click();
    void cmdUebernahme_Click();

    // Runs a handler: at the outermost level (the user's action) under the command guard, inside the
    // dialog's own code directly, so that a failure reaches the member that called it.
    void handler(const char* proc, const std::function<void()>& f);

    // Controls, and the code selection of the lists; object names are the member names, the titles
    // lblTitel(0) .. lblTitel(6).
    QComboBox* cmbIsoMaterial = nullptr;
    QComboBox* cmbLeitungsart = nullptr;
    QComboBox* cmbLeitermaterial = nullptr;
    kp::Grid* grdBauart = nullptr;
    kp::Grid* grdQ = nullptr;
    QGroupBox* fraParam = nullptr;
    QLabel* lblTitelL = nullptr;
    kp::UnitInput* ucLaenge = nullptr;
    QLabel* lblTitel5 = nullptr;
    QComboBox* cmbAnzahl = nullptr;
    QLabel* lblKommentar = nullptr;
    QLabel* lblTitelR = nullptr;
    QLabel* lblR = nullptr;
    QLabel* lblTitelX = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblTitelR0 = nullptr;
    QLabel* lblR0 = nullptr;
    QLabel* lblTitelX0 = nullptr;
    QLabel* lblX0 = nullptr;
    QGroupBox* fraParam2 = nullptr;
    QLabel* lblTitel3 = nullptr;
    QComboBox* cboRefVA = nullptr;
    QLabel* lblTitel2 = nullptr;
    QComboBox* cboAnzKreise = nullptr;
    QLabel* lblTitel0 = nullptr;
    QComboBox* cboTempUmg = nullptr;
    QLabel* lblTitel6 = nullptr;
    QLabel* lblBetriebsart = nullptr;
    QGroupBox* fraKabelAnordn = nullptr;
    QLabel* lblTitel1 = nullptr;
    QComboBox* cboAnordnung = nullptr;
    QGroupBox* fraErg = nullptr;
    QLabel* lblTitel4 = nullptr;
    QLabel* lblMeldung = nullptr;
    QWidget* fraErgStrom = nullptr;
    QLabel* lblErgStrom = nullptr;
    QPushButton* cmdUebernahme = nullptr;
    QPushButton* cmdAbbruch = nullptr;

    kp::ListSelect* lsIsoMaterial = nullptr;
    kp::ListSelect* lsLeitungsart = nullptr;
    kp::ListSelect* lsLeitermaterial = nullptr;
    kp::ListSelect* lsAnzahl = nullptr;
    kp::ListSelect* lsRefVA = nullptr;
    kp::ListSelect* lsAnzKreise = nullptr;
    kp::ListSelect* lsTempUmg = nullptr;
    kp::ListSelect* lsAnordnung = nullptr;

    ILintaro& m_lintaro;
    QString m_strBauartID;
    double m_dblQuerschnitt = -1;
    QString m_strRefVA;
    int32_t m_lngBetriebsart = 0;
    int16_t m_intAdernBelastet = -1;
    int32_t m_lngIsoMaterialID = -1;
    int32_t m_lngLeitungsartID = -1;
    int32_t m_lngLeitermaterialID = -1;
    int32_t m_lngAnordnungID = -1;
    int32_t m_lngAnzKreise = 0;
    int16_t m_intTempUmg = -1;
    double m_dblFaktor = -1;
    double m_dblIz = 0;
    int32_t m_lngAnzahl = 1;
    QString m_strKreiseText;
    bool m_blnListenBereit = false;
    bool m_blnInitialisiert = false;
    bool m_blnAnordnungUnterdrueckt = false;
    bool m_blnAnordnungGesperrt = false;
    bool m_blnUebernommen = false;
    int m_tiefe = 0;
};
