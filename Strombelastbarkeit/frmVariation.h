// The variation tables window: capacities of the chosen cable over every ambient temperature
// (InitTemp) or every tabulated cross-section (InitQuer). No command of the program opens it.
#pragma once

#include "Strombelastbarkeit/StrombelastbarkeitExport.h"
#include "platform/controls/Formular.h"

class IQuenraStrBel;
class QFrame;
class QLabel;
class QPushButton;

namespace kp {
class Grid;
}

class KP_STRBEL_TEST_EXPORT frmVariation : public kp::Formular {
    Q_OBJECT
public:
    // Load step: centred on the screen, icon, button caption and place.
    explicit frmVariation(QWidget* parent = nullptr);

    IQuenraStrBel* oStrBel = nullptr;

    void InitTemp();
    void InitQuer();

private:
    // Columns, widths (twips) and headings; the grid centred in the frame.
    void richteGridEin(const QList<int>& breiten, const QStringList& koepfe, int breite);
    // The number before the first blank of lblQuerschnitt's caption as text (empty when it has none).
    QString querschnittText() const;

    // Controls; object names are the control names.
    QLabel* lblIsolation = nullptr;
    QLabel* lblLeitungsart = nullptr;
    QLabel* lblLeitermaterial = nullptr;
    QLabel* lblBetriebsart = nullptr;
    QLabel* lblQuerschnitt = nullptr;
    QLabel* lblRefVA = nullptr;
    QLabel* lblKabelanordnung = nullptr;
    QLabel* lblAnzStromkreise = nullptr;
    QFrame* fraRahmen = nullptr;
    kp::Grid* grdVariation = nullptr;
    QPushButton* cmdZurueck = nullptr;
};
