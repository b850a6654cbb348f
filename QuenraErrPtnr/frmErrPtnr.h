// The error dialog: shows one run-time error, offers to continue or to quit, and prints, saves or mails
// the error protocol, optionally with a capture of the screen. One dialog per component, loaded at the
// first error and kept hidden between errors.
#pragma once

#include "QuenraErrPtnr/QuenraErrPtnrExport.h"
#include "platform/controls/Formular.h"
#include <QImage>
#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

class KP_ERRPTNR_TEST_EXPORT frmErrPtnr : public kp::Formular {
    Q_OBJECT
public:
    // The one dialog, loaded hidden when it is not loaded yet.
    static frmErrPtnr& Load();
    // The loaded dialog, or nullptr.
    static frmErrPtnr* Loaded();
    static void Unload();

    // The reported error, copied in by the component before the dialog fills itself.
    qint32 ErrorNumber = 0;
    QString ErrorSource;
    QString ErrorDescription;
    // Index of the continuation button last clicked (1 or 3); 0 until the first click, never reset.
    short Continuation = 0;

    // Fills and arranges the dialog for the current error and appends the protocol to the error log.
    // Never fails because the log cannot be written.
    void OnError(const QString& AktModul, const QString& AktProc, short ContBits);
    // Shows the dialog modally until a continuation button hides it.
    void ShowModal();

    // The error protocol of what the dialog shows, built at this moment.
    QString Protokoll() const;

    // The three protocol actions of the buttons "&Drucken", "S&peichern" and "&EMail".
    void Drucken();
    void Speichern();
    void EMail();

    // Captures the screen: "PRN" draws it onto the printer page below y (and moves y below it),
    // "FILE" saves it as ErrLog/ErrPtnr_Log.bmp; any other mode draws nothing.
    void ScreenShot(const QString& strMode, QPainter* prn = nullptr, QPrinter* printer = nullptr, int* prnY = nullptr);

    // Off-screen buffer of the saved screen capture, 1024 x 768 pixels.
    QImage pbBuffer;

    // For tests: print into this PDF file instead of the default printer; empty for the printer.
    static void setPrintTarget(const QString& pdfFile);

protected:
    // Escape and the window manager's close must not end the wait with a stale answer.
    void reject() override {}
    bool SchliessFeld() override { return false; }
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    frmErrPtnr();
    void cmdContinue_Click(short index);
    void cmdProtocol_Click(int index);
    void focusBeenden();
    QImage grabScreen();

    // Controls, by the indices the program uses; cmdContinue has only the indices 1 and 3. Object names
    // are the control names, with "_" and the index for an indexed one (cmdContinue_1, lblError_0).
    QGroupBox* framFehler = nullptr;
    QGroupBox* framProtocol = nullptr;
    QGroupBox* framContinue = nullptr;
    QLabel* lblErrTitel[5] = {};
    QLabel* lblError[5] = {};
    QPlainTextEdit* dfError2 = nullptr;
    QPushButton* cmdProtocol[3] = {};
    QPushButton* cmdContinue[4] = {};
    QCheckBox* chkScreenShot = nullptr;

    QString m_strCaptionPrefix;
    QString m_strCaptionSuffix;
    QString m_strProtocolLabel;
};
