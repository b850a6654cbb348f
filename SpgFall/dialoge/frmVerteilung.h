// The name dialog of a distribution node or a terminal ("Knoten" / "Klemme"). The caller loads it, calls
// Init, shows it modally, reads blnChanged and deletes it; the dialog only hides itself.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "platform/controls/Formular.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

class KP_SPGFALL_TEST_EXPORT frmVerteilung : public kp::Formular {
    Q_OBJECT
public:
    explicit frmVerteilung(QWidget* parent = nullptr);
    ~frmVerteilung() override;

    // The element must be a node (blnIsVerteilung) or a terminal; another class is a run-time error.
    void Init(const std::shared_ptr<clsNetz>& oInitNetz, const NetzObjekt& oVerteilungOrKlemme, bool blnIsVerteilung);

    // True after "&Übernehmen" wrote the name back.
    bool blnChanged = false;

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool SchliessFeld() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<clsNetz> m_netz;
    NetzObjekt m_element;
    bool m_blnIsVerteilung = false;
    QLabel* lblBez;
    QLineEdit* txtBez;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
