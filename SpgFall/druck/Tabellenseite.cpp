// The tables page of a branch (cable table, then consumer table, ruled and paginated, rows as high as
// their tallest cell) and the plan page (the plan picture with header and caption).
#include "SpgFall/druck/Druckziel.h"
#include "SpgFall/druck/TabellenSammlung.h"
#include "SpgFall/druck/modNetzPrint.h"
#include "platform/core/RuntimeError.h"
#include "platform/core/VbNum.h"
#include "platform/gdi/PictureBox.h"

#include <QStringList>
#include <algorithm>

namespace {

QStringList zeilen(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

int zeilenZahl(const DruckTabelle& t, int r, int bisSpalte)
{
    int n = 1;
    for (int c = 0; c <= bisSpalte && c < t.Spalten; ++c)
        n = std::max(n, int(zeilen(t.Text(r, c)).size()));
    return n;
}

bool eingerueckt(const QString& strEbene)
{
    return strEbene.startsWith(QLatin1Char('2'));
}

// The lines of a cell at the row position, cut to the column less 3 mm.
void zelle(const QString& text, float x, float breite, double y)
{
    const QStringList z = zeilen(text);
    for (int n = 0; n < z.size(); ++n)
        DruckeText(z[n], x, float(y + 2 + 4 * n), 9, false, breite, 0);
}

// The rows' right border; the last column reaches beyond it to 255 mm.
constexpr float kRechterRand = 245;

// The text broken into lines no wider than `breite` in the target's current font: after a blank or a
// hyphen where one fits, else a word too long for a line is cut with a hyphen where it fits.
QString umbrochen(Druckziel& z, const QString& text, double breite)
{
    QStringList aus;
    for (QString rest : zeilen(text)) {
        while (rest.size() > 1 && z.TextWidth(rest) > breite) {
            int ende = 0;
            int weiter = 0;
            for (int i = int(rest.size()) - 1; i > 0 && ende == 0; --i) {
                const bool blank = rest[i] == QLatin1Char(' ');
                const bool bindestrich = rest[i - 1] == QLatin1Char('-') && rest[i].isLetter();
                if ((blank || bindestrich) && z.TextWidth(rest.left(i)) <= breite) {
                    ende = i;
                    weiter = blank ? i + 1 : i;
                }
            }
            if (ende == 0) {
                int n = int(rest.size()) - 1;
                while (n > 1 && z.TextWidth(rest.left(n) + QLatin1Char('-')) > breite)
                    --n;
                // Between two consonants where there are such ("strom-versorg."), not in "ch" or "sch".
                const auto konsonant = [](QChar c) {
                    return c.isLetter() && !QStringLiteral("aeiouyäöüAEIOUYÄÖÜc").contains(c);
                };
                for (int k = n; k >= std::max(3, n / 2); --k) {
                    if (konsonant(rest[k - 1]) && konsonant(rest[k])) {
                        n = k;
                        break;
                    }
                }
                aus << rest.left(n) + QLatin1Char('-');
                rest = rest.mid(n);
                continue;
            }
            aus << rest.left(ende);
            rest = rest.mid(weiter);
        }
        aus << rest;
    }
    return aus.join(QStringLiteral("\r\n"));
}

// The table with the cells of its last printed column, below the heading, broken to end 2 mm inside the
// rows' border, as every other cell ends 2 mm before its column's line.
DruckTabelle imRand(Druckziel& z, const DruckTabelle& t, int spalte, float x)
{
    DruckTabelle u = t;
    z.setFontSize(9);
    z.setFontBold(false);
    for (int r = 1; r < u.Rows(); ++r)
        u.Text(r, spalte) = umbrochen(z, u.Text(r, spalte), kRechterRand - 2 - x);
    return u;
}

} // namespace

int16_t DruckeTabellen(const DruckTabelle& tabLtg, const DruckTabelle& tabVerbr, const QString& strTitel,
                       int16_t intSeite)
{
    DruckLauf& lauf = LaufMitZiel();
    Druckziel& z = *lauf.objDruckziel;
    const double D = kSeitenTiefe;
    const bool blnDrucker = lauf.lngDruckmodus == DruckmodusDrucker;
    int s = 1;
    bool blnUmbruch = false;
    const auto beschriftung = [&](bool mitS) {
        QString t = QStringLiteral("Tabelle  ") + QString::number(intSeite);
        if (mitS)
            t += QLatin1Char('.') + QString::number(s);
        return t + QLatin1Char(' ') + strTitel;
    };
    // Page number and sub-page number kept apart, so that no two tables pages share a file.
    const auto dateiname = [&] {
        return QStringLiteral("NetzTabelle_") + QString::number(intSeite) + QLatin1Char('_') + QString::number(s);
    };

    const int intAusrichtung = z.Orientation();
    if (blnDrucker) {
        if (lauf.picSeite)
            DruckzielSeitenbox::Einrichten(lauf.picSeite);
        z.setOrientation(Druckziel::Querformat);
    } else if (auto* box = dynamic_cast<DruckzielSeitenbox*>(&z)) {
        DruckzielSeitenbox::Einrichten(box->Box());
    }
    DruckeKopfzeile();

    double b = 0;
    for (int r = 1; r < tabLtg.Rows(); ++r)
        b = std::max(b, z.TextWidth(tabLtg.Text(r, 0)));
    b = kp::Round(b);
    if (b > SpaltenPosLtg(1) - 7)
        b = SpaltenPosLtg(1) - 15;
    // The status texts, each table's last column, wrap within the border instead of running past it.
    const DruckTabelle grdTabLtg = imRand(z, tabLtg, 10, SpaltenPosLtg(10));
    const DruckTabelle grdTabVerbr = imRand(z, tabVerbr, 6, SpaltenPosVerbr(6));

    const auto umbruch = [&] {
        if (blnDrucker)
            z.NewPage();
        else
            SpeichereSeiteBMP(dateiname(), QString(), beschriftung(true));
        blnUmbruch = true;
        ++s;
        DruckeKopfzeile();
    };

    // On paper a page is closed when the next row would reach the caption's line at D - 10, not before.
    const double DZeilen = D - 12;
    DruckeText(QStringLiteral("Leitung"), 1, 20, 12, true, 0, 0);
    double y = 30;
    for (int i = 0; i < grdTabLtg.Rows(); ++i) {
        const double h = 5.0 * zeilenZahl(grdTabLtg, i, 10);
        if (blnDrucker && y + (i == 0 ? 14 : h + 2) > DZeilen) {
            DruckeText(beschriftung(true), 1, float(D - 10), 12, true, 0, 0);
            y = D + 1;
        }
        if (y + h - 5 > D) {
            umbruch();
            y = 20;
            // The first row's upper line: the row draws the rest at its own height.
            z.Line(0, 20, 245, 20);
        }
        if (i == 0) {
            z.Line(0, y, 245, 14, true, true);
            for (int k = 1; k <= 11; ++k)
                if (!grdTabLtg.ColHidden(k))
                    z.Line(SpaltenPosLtg(k) - 1, y, 0, 14, true, false);
        } else {
            z.Line(0, y + h + 2, 245, y + h + 2);
            z.Line(0, y, 0, h + 2, true, false);
            z.Line(245, y, 0, h + 2, true, false);
            for (int k = 1; k <= 11; ++k)
                if (!grdTabLtg.ColHidden(k))
                    z.Line(SpaltenPosLtg(k) - 1, y, 0, h + 2, true, false);
        }
        for (int m = 0; m <= 10; ++m) {
            if (grdTabLtg.ColHidden(m))
                continue;
            const float x = SpaltenPosLtg(m);
            const float w = SpaltenPosLtg(m + 1) - x;
            if (i == 0) {
                const QStringList t = zeilen(grdTabLtg.Text(0, m));
                for (int n = 0; n < t.size() && n < 3; ++n)
                    DruckeText(t[n], x, float(y + 2 + 4 * n), 9, false, w, 0);
            } else if (m == 0 && eingerueckt(grdTabLtg.Text(i, 11))) {
                DruckeText(zeilen(grdTabLtg.Text(i, 0)).value(0), float(SpaltenPosLtg(1) - b - 7), float(y + 2), 9,
                           false, float(b + 7), 0);
            } else {
                zelle(grdTabLtg.Text(i, m), x, w - 3, y);
            }
        }
        y = i == 0 ? y + 14 : y + h + 2;
    }

    if (grdTabVerbr.Rows() > 1) {
        y += 10;
        const int n = grdTabVerbr.Rows();
        for (int i = 0; i < n; ++i) {
            const double h = 5.0 * zeilenZahl(grdTabVerbr, i, 6);
            // The table starts on a new page when it would not fit below at 7 mm a row (on paper: its title
            // and rows above the caption).
            if (blnDrucker && (y + h + 2 > DZeilen || (i == 0 && y + 10 + 7.0 * n > DZeilen))) {
                DruckeText(beschriftung(true), 1, float(D - 10), 12, true, 0, 0);
                y = D + 1;
            }
            if (y + h - 5 > D || (i == 0 && y + 7.0 * (n - 1) > D)) {
                umbruch();
                DruckeText(QStringLiteral("Verbraucher"), 1, 20, 12, true, 0, 0);
                y = 30;
                z.Line(0, 30, 245, 30);
            } else if (i == 0) {
                DruckeText(QStringLiteral("Verbraucher"), 1, float(y), 12, true, 0, 0);
                y += 10;
            }
            if (i == 0) {
                z.Line(0, y, 245, 7, true, true);
            } else {
                z.Line(0, y + h + 2, 245, y + h + 2);
                z.Line(0, y, 0, h + 2, true, false);
                z.Line(245, y, 0, h + 2, true, false);
            }
            for (int k = 1; k <= 6; ++k)
                z.Line(SpaltenPosVerbr(k) - 1, y, 0, h + 2, true, false);
            for (int m = 0; m <= 6; ++m) {
                if (grdTabVerbr.ColHidden(m))
                    continue;
                const float x = SpaltenPosVerbr(m);
                const float w = SpaltenPosVerbr(m + 1) - x;
                if (i > 0 && m == 0 && eingerueckt(grdTabVerbr.Text(i, 7)))
                    DruckeText(grdTabVerbr.Text(i, 0), float(SpaltenPosVerbr(1) - b - 7), float(y + 2), 9, false,
                               float(b + 7), 0);
                else
                    zelle(grdTabVerbr.Text(i, m), x, w - 3, y);
            }
            y += h + 2;
        }
    }

    if (blnDrucker) {
        DruckeText(beschriftung(true), 1, float(D - 10), 12, true, 0, 0);
        z.EndDoc();
        z.setOrientation(intAusrichtung);
    } else {
        SpeichereSeiteBMP(dateiname(), QString(), beschriftung(blnUmbruch));
    }
    return 0;
}

int16_t DruckeTeilbaum(const QString& strName, const QString& strBeschriftung, int16_t intBild)
{
    DruckLauf& lauf = LaufMitZiel();
    Druckziel& z = *lauf.objDruckziel;
    if (lauf.lngDruckmodus == DruckmodusDrucker) {
        if (!lauf.picSeite)
            kp::raise(kp::err::NoObject, QStringLiteral("modNetzPrint"));
        lauf.picSeite->Refresh();
        z.setOrientation(Druckziel::Querformat);
        // Picture, header and caption share the corner of the printable area on this page.
        z.setRandVersatz(false);
        z.PaintPicture(lauf.picSeite->Image(), 0, 0);
        DruckeKopfzeile();
        DruckeText(strBeschriftung, 1, float(kSeitenTiefe - 10), 12, true, 0, 0);
        z.EndDoc();
        // The next job of the run is laid out like every other page again.
        z.setRandVersatz(true);
    } else {
        z.Refresh();
        DruckeKopfzeile();
        z.Refresh();
        SpeichereSeiteBMP(QStringLiteral("Bild ") + QString::number(intBild) + QStringLiteral("_Teilbaum") + strName,
                          QString(), strBeschriftung);
    }
    return 0;
}
