// The message box of a write kept from the project file (see Speicherhindernis.h).
#include "SpgFall/anwendung/Speicherhindernis.h"

#include "platform/ado/Ado.h"
#include "platform/core/MsgBox.h"

bool IstSpeicherhindernis(const kp::RuntimeError& e)
{
    return kp::ado::hindernis(e) != kp::ado::Hindernis::Keins;
}

bool SpeicherhindernisWiederholen(const kp::RuntimeError& e, const QString& strNichtGespeichert,
                                  const QString& strZurueck, const QString& strTitel)
{
    const QString strAbhilfe = kp::ado::hindernis(e) == kp::ado::Hindernis::DatentraegerVoll
                                   ? QStringLiteral("Schaffen Sie Platz auf dem Datenträger")
                                   : QStringLiteral("Warten Sie, bis das andere Programm die Datei freigibt");
    return kp::MsgBox(e.Description
                          + QStringLiteral("\n\n%1; die Datei ist unverändert. %2 und wählen Sie „Wiederholen“, "
                                           "oder „Abbrechen“, um %3 zurückzukehren.")
                                .arg(strNichtGespeichert, strAbhilfe, strZurueck),
                      kp::mb::RetryCancel | kp::mb::Exclamation, strTitel)
           == kp::mb::Retry;
}
