// The calculator window: the permissible current of a cable for a cross-section, or the smallest
// cross-section for a load current, from the cable catalogue's capacities and correction factors, with
// three capacity tables (by reference method, ambient temperature and number of circuits).
//
// Files: frmStromBelastNeu.cpp (controls, Init, input handlers), frmStromBelastNeuRechnen.cpp (input
// check, derating, calculation), frmStromBelastNeuTabellen.cpp (the three table builders).
//
// Every list choice from code runs the list's handler once (kp::ListSelect); the option buttons and the
// check box have setters that run theirs. A handler started by the user runs under kp::Befehl, so a
// run-time error is reported through the error component; handlers run by another handler's selection
// let their errors reach that handler, as the procedures with an error trap expect.
#pragma once

#include "Strombelastbarkeit/StrombelastbarkeitExport.h"
#include "platform/controls/Formular.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class IQuenraStrBel;
class ILintaro;
class IQuenraErrPtnr;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kp {
class Grid;
class ListSelect;
class UnitInput;
} // namespace kp

class KP_STRBEL_TEST_EXPORT frmStromBelastNeu : public kp::Formular {
    Q_OBJECT
public:
    // Builds the controls and runs the load step (size, icon, caption, result frames placed and hidden).
    explicit frmStromBelastNeu(QWidget* parent = nullptr);
    ~frmStromBelastNeu() override;

    // The component object; set by the opener before Init.
    IQuenraStrBel* oStrBel = nullptr;

    // Fills and presets every input and computes the first result.
    void Init();

    // --- procedures (public for the tests, which drive the window without a person)
    void RechenWeg();
    // first: a table may be built; second: the calculation may run.
    std::pair<bool, bool> PruefeEingaben();
    void FaktorenEinlesen(QString& strMeldung, bool& blnOk);
    void BerechnenStrom();
    void BerechnenQuer();
    void Init_grdRefVA();
    void Init_grdTemp();
    void Init_grdKreise();
    void TabelleZuruecksetzen(kp::Grid& grd);
    void HoleBauartParameter(const QString& strBauartID);
    void SetzeBetriebsart();
    void FuelleQuerschnitte(const QString& strBauartID);
    QString GibBauartID(int position) const;

    // Setters of the option buttons and the check box: they run the click handler as a user's click does.
    void setOptBerechnen(int index);
    void setChkGleichzeitigkeit(bool ticked);
    // Shows a tab and builds its table (the tab change handler), also when it is shown already.
    void setTab(int index);

    // Handlers of the buttons.
    void cmdInfoBauart_Click();
    void cmdInfoRefVA_Click();
    void cmdInfoAnordnung_Click();
    void cmdZurueck_Click();

    double dblFaktor() const { return m_dblFaktor; }
    double dblQuerschnitt() const { return m_dblQuerschnitt; }
    double dblStrom() const { return m_dblStrom; }
    bool blnInitFertig() const { return m_blnInitFertig; }
    const QStringList& astrBauartIDs() const { return m_astrBauartIDs; }
    // The arrangement list is locked (one circuit needs no arrangement).
    bool AnordnungGesperrt() const { return m_anordnungGesperrt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void baueSteuerelemente();
    void Form_Load();
    ILintaro& kabel() const;
    IQuenraErrPtnr* melder() const;
    // Runs a handler: under kp::Befehl when the user started it, directly when another handler did.
    void ereignis(const char* proc, const std::function<void()>& handler);

    void cboBauart_Click();
    void cboBetriebsart_Click();
    void cboRefVA_Click();
    void cboAnordnung_Click();
    void cboAnzKreise_Click();
    void cboTempUmg_Click();
    void cboQuerschnitt_Click();
    void optBerechnen_Click(int index);
    void tabTabellen_Click();
    void resizeEvent(QResizeEvent* e) override;
    void sperreAnordnung(bool gesperrt);
    void zeigeInfo(const QString& strArt, const QString& strID);
    // Item value of a list entry (0 when the list has none selected).
    static int32_t itemData(QComboBox* cbo, int index);

    // The table builders' shared frame.
    struct Tabelle;
    void baueTabelle(Tabelle& t);

    // Controls (object names are the control names; the options optBerechnen0 and optBerechnen1).
    QGroupBox* fraBerechnen = nullptr;
    QRadioButton* optBerechnen[2] = {};
    QGroupBox* fraBestimmung = nullptr;
    QFrame* fraQuerschnitt = nullptr;
    QComboBox* cboQuerschnitt = nullptr;
    QFrame* fraStrom = nullptr;
    kp::UnitInput* ucStrom = nullptr;
    QGroupBox* fraErgStrom = nullptr;
    QLabel* lblErgStrom = nullptr;
    QGroupBox* fraErgQuer = nullptr;
    QLabel* lblErgQuerschnitt = nullptr;
    QLabel* lblMeldung = nullptr;
    QGroupBox* fraBauart = nullptr;
    QComboBox* cboBauart = nullptr;
    QPushButton* cmdInfoBauart = nullptr;
    QComboBox* cboBetriebsart = nullptr;
    QLabel* lblCboBetriebsart = nullptr;
    QLabel* lblLeiterart = nullptr;
    QLabel* lblMaxLeiterTemp = nullptr;
    QGroupBox* fraRefVA = nullptr;
    QComboBox* cboRefVA = nullptr;
    QPushButton* cmdInfoRefVA = nullptr;
    QGroupBox* fraUmgebTemp = nullptr;
    QComboBox* cboTempUmg = nullptr;
    QGroupBox* fraAnordnung = nullptr;
    QComboBox* cboAnordnung = nullptr;
    QComboBox* cboAnzKreise = nullptr;
    QPushButton* cmdInfoAnordnung = nullptr;
    QCheckBox* chkGleichzeitigkeit = nullptr;
    QGroupBox* fraTabellen = nullptr;
    QTabWidget* tabTabellen = nullptr;
    kp::Grid* grdRefVA = nullptr;
    kp::Grid* grdTemp = nullptr;
    kp::Grid* grdKreise = nullptr;
    QPushButton* cmdZurueck = nullptr;

    // Selection from code (runs the list's handler once); object names as the members.
    kp::ListSelect* selBauart = nullptr;
    kp::ListSelect* selBetriebsart = nullptr;
    kp::ListSelect* selRefVA = nullptr;
    kp::ListSelect* selTempUmg = nullptr;
    kp::ListSelect* selAnordnung = nullptr;
    kp::ListSelect* selAnzKreise = nullptr;
    kp::ListSelect* selQuerschnitt = nullptr;

    QStringList m_astrBauartIDs;
    bool m_blnInitFertig = false;
    double m_dblFaktor = 0;
    double m_dblQuerschnitt = 0;
    double m_dblStrom = 0;
    bool m_blnAnordnungBehalten = false;
    bool m_anordnungGesperrt = false;
    QString m_anordnungTag;
    int m_tiefe = 0;
};
