// Shared database procedures: opening a database file (a project file with its schema distrusted),
// opening a SELECT recordset, and reading field values without tripping over Null. They swallow every
// error and answer with their default (the openings hand its description to a caller that asks for it).
#include "shared/modVkt.h"

#include "platform/core/VbNum.h"

#include <exception>

using namespace kp::ado;

bool ADO_Open_AccessDatabase(const QString& sourceFile, ConnectionPtr& cnn, Dateiart art, const QString& systemDb,
                             const QString& userId, const QString& password, bool readOnly, QString* fehler)
{
    if (fehler)
        fehler->clear();
    try {
        cnn = std::make_shared<Connection>();
        // Quoted, so that a ";" or "=" in the path cannot end the value and name another file or mode.
        QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + QStringLiteral("Data Source=")
                       + connectionStringQuote(sourceFile) + QStringLiteral(";");
        text += readOnly ? QStringLiteral("Mode=Read;") : QStringLiteral("Mode=ReadWrite|Share Deny None;");
        if (!systemDb.isEmpty())
            text += QStringLiteral("User ID=") + connectionStringQuote(userId) + QStringLiteral("; Password=")
                    + connectionStringQuote(password) + QStringLiteral(";") + QStringLiteral("Jet OLEDB:System database=")
                    + connectionStringQuote(systemDb);
        cnn->ConnectionString = text;
        cnn->Open(text, QString(), QString());
        if (art == Dateiart::Projektdatei)
            cnn->distrustSchema();
        return true;
    } catch (const kp::RuntimeError& e) {
        if (fehler)
            *fehler = e.Description;
        cnn.reset();
        return false;
    } catch (...) {
        cnn.reset();
        return false;
    }
}

QString ADO_SelectText(const QString& table, const QString& fields, const QString& where, const QString& order)
{
    QString sql = QStringLiteral("SELECT ") + fields + QStringLiteral(" From ") + table + QStringLiteral(" ");
    if (!where.isEmpty())
        sql += QStringLiteral("Where ") + where + QStringLiteral(" ");
    if (!order.isEmpty())
        sql += QStringLiteral("Order By ") + order + QStringLiteral(" ");
    return sql;
}

RecordsetPtr ADO_Open_Recordset(const ConnectionPtr& cnn, const QString& table, const QString& fields,
                                const QString& where, const QString& order, bool readOnly, QString* fehler)
{
    if (fehler)
        fehler->clear();
    try {
        auto rs = std::make_shared<Recordset>();
        rs->CursorLocation_ = adUseClient;
        rs->Open(ADO_SelectText(table, fields, where, order), cnn, adOpenStatic,
                 readOnly ? adLockReadOnly : adLockPessimistic);
        return rs;
    } catch (const kp::RuntimeError& e) {
        if (fehler)
            *fehler = e.Description;
        return nullptr;
    } catch (...) {
        return nullptr;
    }
}

QString Auslesen(const QVariant& value)
{
    try {
        if (!value.isValid() || value.isNull())
            return {};
        switch (value.typeId()) {
        case QMetaType::Double:
            return kp::CStr(value.toDouble());
        case QMetaType::Float:
            return kp::CStr(value.toFloat());
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.canConvert<QString>() ? value.toString() : QString();
        }
    } catch (...) {
        return {};
    }
}

double ZahlAuslesen(const QVariant& value, double defaultValue)
{
    try {
        if (!value.isValid() || value.isNull())
            return defaultValue;
        switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? -1.0 : 0.0;
        case QMetaType::QString: return kp::CDblProgrammtext(value.toString());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        default:
            return defaultValue;
        }
    } catch (...) {
        return defaultValue;
    }
}
