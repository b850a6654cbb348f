// The auto-repeat button: one multi-cell button filling the control. While the user holds a cell (left
// mouse button, or space/return) it raises Proceed again and again with a growing step factor, a fixed
// pause apart, framed by ProcessStart and ProcessStopp. The pause is a re-armed single-shot timer, so the
// application keeps running between steps without a nested event loop.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/FpBtn.h"

#include <QTimer>
#include <QWidget>
#include <cstdint>

class KP_SPGFALL_TEST_EXPORT PressButton : public QWidget {
    Q_OBJECT
public:
    explicit PressButton(QWidget* parent = nullptr);
    ~PressButton() override;

    void CellConfig(int16_t intAnzahlX, int16_t intAnzahlY);
    void setBackcolor(long lngColor);
    int16_t CellIndex() const { return int16_t(CMD->CellIndex()); }
    void setCellIndex(int16_t intIndex) { CMD->setCellIndex(intIndex); }
    QString Caption() const { return CMD->Text(); }
    void setCaption(const QString& strCaption);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool blnEnabled);
    QString CellTag() const { return CMD->ToolTipText(); }
    void setCellTag(const QString& strTag) { CMD->setToolTipText(strTag); }
    void LoadButtonPicture(const QString& strFilename);
    void LoadButtonResPicture(long lngID);
    double TimerInterval() const { return m_dblTimerInterval; }
    void setTimerInterval(double dblMs) { m_dblTimerInterval = dblMs; }
    void Process_Activate(int16_t intCellIndex);
    void Process_Deactivate();

    bool laeuft() const { return m_blnLaeuft; }
    fpBtn* button() const { return CMD; }

signals:
    void Proceed(int16_t& intCellIndex, double& dblStepfactor);
    void ProcessStart(int16_t& intCellIndex);
    void ProcessStopp(int16_t& intCellIndex);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void CMD_Click();
    void timer_Timer();
    void Schritt(bool blnErster);
    void Ende();

    fpBtn* CMD;
    QTimer timer;   // starts a run after the click has been handled
    QTimer m_warte; // the pause between two steps
    bool m_blnLaeuft = false;
    bool m_blnInSchleife = false;
    bool m_blnStopp = true;
    int16_t m_intRepeatCell = -1;
    int32_t m_lngSchritte = 0;
    double m_dblTimerInterval = 100.0;
    double m_dblFaktor = 0.0;
    QString m_strCaption = QStringLiteral("PushBut");
};
