// Run-time error type and the standard texts of its numbers.
#include "platform/core/RuntimeError.h"

#include <cmath>

namespace kp {

RuntimeError::RuntimeError(long number, QString source, QString description)
    : Number(number), Source(std::move(source)), Description(std::move(description))
{
    if (Description.isEmpty())
        Description = standardDescription(number);
    m_what = QStringLiteral("%1: %2").arg(Number).arg(Description).toStdString();
}

QString standardDescription(long number)
{
    switch (number) {
    case 0: return {};
    case err::InvalidCall: return QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument");
    case err::Overflow: return QStringLiteral("Überlauf");
    case err::OutOfMemory: return QStringLiteral("Nicht genügend Speicher");
    case err::Subscript: return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case err::DivisionByZero: return QStringLiteral("Division durch Null");
    case err::TypeMismatch: return QStringLiteral("Typen unverträglich");
    case err::BadFileNameOrNumber: return QStringLiteral("Dateiname oder -nummer falsch");
    case err::FileNotFound: return QStringLiteral("Datei nicht gefunden");
    case err::PermissionDenied: return QStringLiteral("Zugriff verweigert");
    case err::PathFileAccess: return QStringLiteral("Fehler beim Zugriff auf Pfad/Datei");
    case err::PathNotFound: return QStringLiteral("Pfad nicht gefunden");
    case err::NoObject: return QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt");
    case err::MemberNotSupported: return QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht");
    case err::ItemNotFound:
        return QStringLiteral("Das Objekt wurde in der Auflistung, die dem angeforderten Namen bzw. Ordinalwert "
                              "entspricht, nicht gefunden.");
    case err::DialogCancelled: return QStringLiteral("Abbruch durch den Benutzer");
    default: return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

void raise(long number, const QString& source, const QString& description)
{
    throw RuntimeError(number, source, description);
}

} // namespace kp
