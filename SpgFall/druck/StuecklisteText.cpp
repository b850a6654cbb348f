// Text export of the parts list.
#include "SpgFall/druck/StuecklisteText.h"

#include "platform/controls/Grid.h"
#include "platform/core/DateiSchreiben.h"
#include "platform/profile/Cp1252.h"

QByteArray StuecklisteAlsText(const kp::Grid& grd)
{
    QString text;
    for (int r = 0; r < grd.Rows(); ++r) {
        QStringList felder;
        for (int c = 0; c <= 4; ++c)
            felder << (r == 0 && c == 1 ? QString() : grd.TextMatrix(r, c));
        text += felder.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return kp::profile::toCp1252(text);
}

bool SchreibeStuecklisteText(const kp::Grid& grd, const QString& basis, const QString& ordner, const QString& datei,
                             QString& fehler)
{
    fehler.clear();
    return kp::SchreibeDateiUnter(basis, ordner + QLatin1Char('/') + datei, StuecklisteAlsText(grd), &fehler);
}
