// Texts, settings and helpers of the error component: the German text tables, the component-wide
// application settings, the error protocol, the error log and the word wrap of the printed protocol.
#pragma once

#include "QuenraErrPtnr/QuenraErrPtnrExport.h"

#include <QString>
#include <QStringList>

namespace errptnr {

// Text tables, by index.
enum ButtonText { BtnBeenden = 0, BtnFortsetzen = 1, BtnDrucken = 2, BtnSpeichern = 3, BtnEMail = 4 };
enum MessageText { MsgAbbruch = 0, MsgUeberschreiben = 1, MsgEMailHinweis = 2, MsgGeschrieben = 3 };
QString buttonText(int index);
QString messageText(int index);

// Label texts put on the dialog when it loads.
inline constexpr const char* kLblProgramm = "Programm:";
inline constexpr const char* kLblFehlermeldung = "Fehlermeldung:";
inline constexpr const char* kCaptionSuffix = " - Fehlermeldung";
inline constexpr const char* kLblPlattform = "Plattform:";
inline constexpr const char* kChkScreenShot = "mit Bildschirmausdruck";
QString fieldLabel(int index); // "Fehler-Nr:", "Quelle:", "Beschreibung:", "Modul:", "Prozedur:"

// Component-wide settings: one set per loaded library, shared by every instance of the component.
struct Settings {
    QString strAppName;
    QString strAppVersion;
    QString strAppPath;
    QString strAppVersionText;
};
KP_ERRPTNR_TEST_EXPORT Settings& settings();
// Name, version and folder as a freshly created component has them.
void resetSettings();
// The folder of this library (the component's own folder).
KP_ERRPTNR_TEST_EXPORT QString ownFolder();

// Where the support mail address is kept: an INI file in the application folder.
inline constexpr const char* kSupportIni = "QuenraErrPtnr.ini";
inline constexpr const char* kSupportSection = "Support";
inline constexpr const char* kSupportKey = "EMail";
// The support address (surrounding blanks removed); empty when none is set.
QString supportAddress();

// The files of the error folder below the application folder, found without regard to case.
QString errLogFolder();
KP_ERRPTNR_TEST_EXPORT QString errLogFile(); // ErrLog/ErrLog.ept
QString protocolFile();     // ErrLog/ErrPtnr_Log.err
QString screenShotFile();   // ErrLog/ErrPtnr_Log.bmp
// Creates the error folder when it is missing; false when it cannot be created.
bool ensureErrLogFolder();

// The text padded with blanks or cut to width characters.
KP_ERRPTNR_TEST_EXPORT QString FesteBreite(const QString& strText, short intWidth);
// The computer's name, or the empty text.
QString Computername();
// The operating system's name and version as one text.
QString Betriebssystem();
// Waits the given time while window events are processed.
void WarteSekunden(float sngSekunden);

// The fields of one error as the dialog shows them: five labels and five values, index 0 to 4.
struct ProtocolFields {
    QString labels[5];
    QString values[5];
    QString platformLabel = kLblPlattform;
};
// The protocol text, every line ended by CR LF.
QString buildProtocol(const ProtocolFields& fields);
// Appends the protocol and one more CR LF to the error log. Never throws; false when the log could not
// be written.
bool appendErrorLog(const QString& protocol);

// The lines the printer receives for the protocol: each protocol line taken apart into words (every
// blank ends a word), lines longer than 73 characters continued on lines indented by 20 blanks.
KP_ERRPTNR_TEST_EXPORT QStringList wrapForPrint(const QString& protocol);

} // namespace errptnr
