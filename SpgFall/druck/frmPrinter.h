// The printer choice "Druckerauswahl": the installed printers in a drop-down list; "&übernehmen" makes
// the chosen one the application's printer (the system's default printer is left alone).
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"

#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

class KP_SPGFALL_TEST_EXPORT frmPrinter : public kp::Formular {
    Q_OBJECT
public:
    explicit frmPrinter(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

    // Where the printer names come from (QPrinterInfo; tests give their own list).
    using DruckerQuelle = std::function<QStringList()>;
    static void setDruckerQuelle(DruckerQuelle quelle);
    static QStringList DruckerNamen();

private:
    QLabel* lblText;
    QComboBox* cboDrucker;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
