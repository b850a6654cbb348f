// The cross-section picker: up to 20 nominal cross-sections of the catalogue as option buttons in two
// columns; with a cable type only those the type has can be chosen.
#pragma once

#include "Lintaro/LintaroExport.h"
#include "platform/controls/Formular.h"

#include <QString>

class QPushButton;
class QRadioButton;

class KP_LINTARO_TEST_EXPORT frmQuerschnitte final : public kp::Formular {
    Q_OBJECT
public:
    static constexpr int kOptionen = 20;

    explicit frmQuerschnitte(QWidget* parent = nullptr);
    ~frmQuerschnitte() override;

    void Init(const QString& strBauartID);
    // The chosen cross-section in mm², -1 for none.
    double Querschnitt() const { return m_dblQuerschnitt; }

    // index 0 takes over, 1 cancels.
    void cmdDefault_Click(int index);

protected:
    bool SchliessFeld() override;

private:
    void OptionenFuellen();

    // Controls; object names are the control names with the index in brackets (optQ(0), cmdDefault(1)).
    QRadioButton* optQ[kOptionen] = {};
    QPushButton* cmdDefault[2] = {};

    double m_dblQuerschnitt = -1;
    QString m_strBauartID;
};
