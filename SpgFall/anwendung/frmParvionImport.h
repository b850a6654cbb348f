// The preview of an inverter import file: shows the path and the file's text and lets the user start
// the import ("Import starten") or cancel. The caller makes it, calls Init, shows it with kp::ShowModal
// and reads blnStart; the close box and Esc only hide it.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/controls/Formular.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class KP_SPGFALL_TEST_EXPORT frmParvionImport : public kp::Formular {
    Q_OBJECT
public:
    explicit frmParvionImport(QWidget* parent = nullptr);

    // Reads the file into the text box (empty lines at its start left out). A file that cannot be read
    // raises a run-time error for the caller's trap. Always True otherwise.
    bool Init(const QString& strDateiInit);

    // True when "Import starten" ended the dialog.
    bool blnStart = false;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool SchliessFeld() override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // Controls, found by their object names (the member names).
    QLineEdit* txtDatei = nullptr;
    QPlainTextEdit* txtText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QString m_strDatei;
};

// The text of an import file, decoded as UTF-8 (with or without BOM) or, when it is not valid UTF-8,
// as Windows-1252; lines joined by CR LF.
KP_SPGFALL_TEST_EXPORT QString ParvionDateiText(const QByteArray& bytes);
// The keys ("[Abschnitt] Schlüssel") of the lines of an import file that are not valid UTF-8.
QStringList ParvionZeilenOhneUtf8(const QByteArray& bytes);
