// The device selection dialog: design, characteristic and rated current of one device kind from the
// device database, with the chosen device's minimum and maximum time-current curves in a log-log plot.
// The facade (FormularSicherung) makes one per call: Init, ShowModal, FetchData.
#pragma once

#include "Schutz/QuenraSchutzExport.h"

#include "platform/controls/Formular.h"

#include <QString>
#include <vector>

class clsKPSchutz;
class clsKPSchutzkennlinie;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kp {
class CurvePlot;
class ListSelect;
} // namespace kp

namespace schutz {

class KP_SCHUTZ_TEST_EXPORT frmSicherung final : public kp::Formular {
    Q_OBJECT
public:
    struct udtSicherung {
        long lngSicherungID = 0;
        double dblNennstrom = 0.0;
    };

    // Builds the window and runs its load step (icon, centred, button captions).
    explicit frmSicherung(QWidget* parent = nullptr);
    ~frmSicherung() override;

    bool Init(clsKPSchutz& ObjSchutz, clsKPSchutzkennlinie& objKennlinien, const QString& strGeraetekennung,
              const QString& strBauform, const QString& strCharakteristik, long lngSicherungID, double dblNennstrom);
    void ShowModal();
    bool FetchData(QString& strBauform, QString& strCharakteristik, long& lngSicherungID, double& dblNennstrom);

    // Text of a rated current: below 1 A whole milliamperes ("30 mA"), else amperes ("16 A").
    static QString FormatNennstrom(double dblI);

    // The buttons' handlers, also for tests that drive the dialog without showing it.
    void cmdOk_Click();
    void cmdCancel_Click();

    QString AuswahlBauform() const { return strAuswahlBauform; }
    QString AuswahlCharakteristik() const { return strAuswahlCharakteristik; }
    int AuswahlSicherung() const { return intAuswahlSicherung; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    bool Fill_ComboBauform(const QString& strGeraetekennung);
    bool Fill_ComboCharakteristik(const QString& strWunsch);
    bool Fill_ComboNennstrom(double dblWunsch);
    bool ZeichneKennlinie();
    void cmbBauform_Click();
    void cmbCharakteristik_Click();
    void cmbNennstrom_Click();

    // Controls (object names are the control names).
    QGroupBox* fraFrame = nullptr;
    QLabel* lblBauform = nullptr;
    QComboBox* cmbBauform = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmbCharakteristik = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cmbNennstrom = nullptr;
    kp::CurvePlot* ctlKennlinien = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    kp::ListSelect* m_bauform = nullptr;
    kp::ListSelect* m_charakteristik = nullptr;
    kp::ListSelect* m_nennstrom = nullptr;

    clsKPSchutz* ObjSchutz = nullptr;
    clsKPSchutzkennlinie* objKennlinien = nullptr;
    QString strAuswahlBauform;
    QString strAuswahlCharakteristik;
    int intAnzahlCharakteristik = 0;
    int intAuswahlSicherung = -1;
    std::vector<udtSicherung> audtSicherung;
};

} // namespace schutz
