// The plan information window: name, comment, user and the creation and last-saved dates of the plan
// record in the editor, read-only.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"
#include "platform/controls/Formular.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class KP_SPGFALL_TEST_EXPORT frmNetzInfo : public kp::Formular {
    Q_OBJECT
public:
    explicit frmNetzInfo(QWidget* parent = nullptr);

    // Fills the window from the record lngAnlagenplanID of the project file; true also when there is no
    // such record (the fields stay empty); false when reading failed or a date is missing.
    bool Init(const kp::ado::ConnectionPtr& cnnProjektdatei, int32_t lngAnlagenplanID);

private:
    // Controls, found by their object names (the member names).
    QLabel* lblBezeichnung;
    QLineEdit* txtBezeichnung;
    QLabel* lblKommentar;
    QPlainTextEdit* txtKommentar;
    QLabel* lblAnwender;
    QLineEdit* txtAnwender;
    QLabel* lblErstellt;
    QPlainTextEdit* txtErstellt;
    QLabel* lblLetzteBearbeitung;
    QPlainTextEdit* txtZuletzt;
    QPushButton* cmdCancel;
};

// "am: 03.03.2007" CR LF "um: 09:05 Uhr" of a stored date and time; empty for a value that is no date.
KP_SPGFALL_TEST_EXPORT QString NetzInfoDatum(const QVariant& wert);
