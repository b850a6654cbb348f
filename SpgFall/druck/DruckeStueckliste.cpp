// The parts-list pages: the list built by a builder of their own into a grid that is never shown, printed
// as ruled rows of 7 mm, 15 rows to a printed page and 20 to a bitmap page.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/druck/StuecklistenBau.h"
#include "SpgFall/druck/modNetzPrint.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/Grid.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"

#include <algorithm>

int16_t DruckeStueckliste(clsNetz* oNetz, const QString& strListenTyp, int16_t& intSeite, FreieZeilenLeser* pLeser)
{
    DruckLauf& lauf = LaufMitZiel();
    clsNetz* netz = oNetz ? oNetz : oNetzGlobal.get();
    if (!netz)
        kp::raise(kp::err::NoObject, QStringLiteral("modNetzPrint"));
    Druckziel& z = *lauf.objDruckziel;
    const double D = kSeitenTiefe;
    const bool blnDrucker = lauf.lngDruckmodus == DruckmodusDrucker;
    const QString strArt = strListenTyp == QLatin1String("0") ? QStringLiteral("(nach Anlagen)") : QStringLiteral("(Gesamt)");
    const auto beschriftung = [&] { return QStringLiteral("Stückliste ") + strArt + QLatin1Char(' ') + QString::number(intSeite); };
    const auto dateiname = [&] {
        return QStringLiteral("Bild ") + QString::number(intSeite) + QStringLiteral("_Stuecklisten ") + strListenTyp;
    };

    const int intAusrichtung = z.Orientation();
    if (blnDrucker)
        z.setOrientation(Druckziel::Querformat);
    DruckeKopfzeile();

    // A list of its own: an open parts-list window is never rebuilt or closed by printing.
    kp::Grid grd;
    clsStuecklistenBau bau(grd);
    const bool blnSinnvoll = bau.Baue(*netz, strListenTyp, pLeser);
    double y = 20;
    bool blnUmbruch = false;

    if (!blnSinnvoll) {
        DruckeText(QStringLiteral("Kein HAK bzw. Zähler gefunden!"), 1, 20, 12, true, 0, 0);
    } else {
        double b = 0;
        for (int r = 1; r < grd.Rows(); ++r)
            b = std::max(b, z.TextWidth(grd.TextMatrix(r, 1)));
        b = kp::Round(b);
        for (int i = 0; i < grd.Rows(); ++i) {
            // On paper a page is closed when the next row would reach the caption's line at D - 10.
            if (blnDrucker && y + 7 > D - 12) {
                DruckeText(beschriftung(), 1, float(D - 10), 12, true, 0, 0);
                y = D + 1;
            }
            if (y > D) {
                if (blnDrucker)
                    z.NewPage();
                else
                    SpeichereSeiteBMP(dateiname(), QString(), beschriftung());
                blnUmbruch = true;
                ++intSeite;
                DruckeKopfzeile();
                y = 20;
            }
            z.Line(0, y, 245, 7, true, true);
            for (int k = 3; k <= 5; ++k)
                z.Line(SpaltenPosStk(k) - 1, y, 0, 7, true, false);
            const float yt = float(y + 2);
            for (int j = 0; j < grd.Cols(); ++j) {
                if (grd.ColHidden(j))
                    continue;
                const QString t = grd.TextMatrix(i, j).trimmed();
                if (j == 0)
                    DruckeText(t, 1, yt, 9, false, SpaltenPosStk(2) - SpaltenPosStk(1), 0);
                else if (j == 1) {
                    if (i >= 1)
                        DruckeText(t, float(90 - b - 7), yt, 9, false, 0, 0);
                } else if (j <= 4)
                    DruckeText(t, SpaltenPosStk(j + 1), yt, 9, false,
                               SpaltenPosStk(j + 2) - SpaltenPosStk(j + 1) - 3, AusrichtungRechts);
            }
            y += 7;
        }
    }

    if (blnDrucker) {
        DruckeText(beschriftung(), 1, float(D - 10), 12, true, 0, 0);
        z.EndDoc();
        z.setOrientation(intAusrichtung);
    } else {
        QString strBeschriftung = QStringLiteral("Stückliste ") + strArt;
        if (blnUmbruch)
            strBeschriftung += QLatin1Char(' ') + QString::number(intSeite);
        SpeichereSeiteBMP(dateiname(), QString(), strBeschriftung);
    }
    return 0;
}
