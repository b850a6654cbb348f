// Shared helpers of the calculator's windows.
#include "Strombelastbarkeit/modStrBel.h"

#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"
#include "shared/modVktLintaro.h"

#include <QWidget>

void setzeSchrift(QWidget* w, double punkte, bool fett)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punkte);
    f.setBold(fett);
    w->setFont(f);
}

QString sqlText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString feldText(const QVariant& v)
{
    return FieldValueString(v);
}

int32_t ganzzahl(const QVariant& v)
{
    if (v.isNull())
        kp::raise(94, kModulStrBel, QStringLiteral("Unzulässige Verwendung von Null"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return kp::CLng(kp::CDblProgrammtext(v.toString()));
    return kp::CLng(d);
}

void schliesse(const kp::ado::RecordsetPtr& rs)
{
    try {
        if (rs && rs->State() == kp::ado::adStateOpen)
            rs->Close();
    } catch (const kp::RuntimeError&) {
    }
}
