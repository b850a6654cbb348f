// Draws every curve family of the delivered database on one sheet (log-log, minimum blue, maximum
// green); the sheet goes to Schutz_Kennlinienblatt.png in the folder KP_PNG_DIR names, when it is set,
// to be looked at after a data change.
#include "Schutz/Schutzkennlinie.h"
#include "Schutz/tests/SchutzTestSupport.h"
#include "tests/BildAblage.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>

using namespace schutz;

namespace {

struct Familie {
    QString titel;
    QString bauformen; // regular expression over BAUFORMKENNUNG
    QString charakteristik;
    double iVon, iBis; // current axis, A
};

} // namespace

TEST(Kennlinienblatt, DrawsEveryFamily)
{
    ErrPtnrFixture e;
    Schutzkennlinie kl;
    ASSERT_TRUE(kl.OpenKennlinienDatabase(programmOrdner()));
    const std::vector<Familie> familien = {
        {"gL D/D0 2-63 A", "^D0?$", "gL", 1, 1e5},     {"gL NH 6-630 A", "^NH", "gL", 1, 1e5},
        {"LS B 6-63 A", "^LS$", "B", 1, 1e5},          {"LS C 6-63 A", "^LS$", "C", 1, 1e5},
        {"LS D 6-63 A", "^LS$", "D", 1, 1e5},          {"FI A 10-500 mA", "^FI$", "A", 1e-3, 1e5},
        {"FI S 100-500 mA", "^FI$", "S", 1e-3, 1e5},   {"SLS E 16-100 A", "^SLS$", "E", 1, 1e5},
    };
    const double tVon = 1e-3, tBis = 1e4;
    const int spalten = 2, zeilen = 4, bw = 700, bh = 520, rand = 60;
    QImage bild(spalten * bw, zeilen * bh, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    auto rs = kl.cnnKennlinien()->Execute("Select ID, BAUFORMKENNUNG, CHARAKTERISTIK From SICHERUNG Order By IBEMESSUNG");
    std::vector<std::tuple<long, QString, QString>> geraete;
    for (; !rs->Eof(); rs->MoveNext())
        geraete.emplace_back(rs->value("ID").toLongLong(), rs->value("BAUFORMKENNUNG").toString(),
                             rs->value("CHARAKTERISTIK").toString());
    int gezeichnet = 0;
    for (std::size_t f = 0; f < familien.size(); ++f) {
        const Familie& fam = familien[f];
        const QRectF feld((f % spalten) * bw + rand, (f / spalten) * bh + 30, bw - rand - 20, bh - 30 - rand);
        auto px = [&](double i) { return feld.left() + feld.width() * std::log10(i / fam.iVon) / std::log10(fam.iBis / fam.iVon); };
        auto py = [&](double t) { return feld.bottom() - feld.height() * std::log10(t / tVon) / std::log10(tBis / tVon); };
        p.setPen(QColor(220, 220, 220));
        for (double i = fam.iVon; i <= fam.iBis * 1.001; i *= 10)
            p.drawLine(QPointF(px(i), feld.top()), QPointF(px(i), feld.bottom()));
        for (double t = tVon; t <= tBis * 1.001; t *= 10)
            p.drawLine(QPointF(feld.left(), py(t)), QPointF(feld.right(), py(t)));
        p.setPen(Qt::black);
        p.drawRect(feld);
        p.drawText(QPointF(feld.left(), feld.top() - 8), fam.titel);
        for (double i = fam.iVon; i <= fam.iBis * 1.001; i *= 10)
            p.drawText(QPointF(px(i) - 15, feld.bottom() + 18), QString::number(i, 'g', 3) + " A");
        for (double t = tVon; t <= tBis * 1.001; t *= 10)
            p.drawText(QPointF(feld.left() - 55, py(t) + 5), QString::number(t, 'g', 3) + " s");
        p.setClipRect(feld);
        const QRegularExpression re(fam.bauformen);
        for (const auto& [id, bauform, charakteristik] : geraete) {
            if (!re.match(bauform).hasMatch() || charakteristik != fam.charakteristik)
                continue;
            const auto band = kl.PunkteLaden(id);
            ASSERT_TRUE(band);
            for (bool maximum : {false, true}) {
                const auto& k = maximum ? band->udtKennlinieMax : band->udtKennlinieMin;
                const auto& pts = maximum ? band->audtPunkteMax : band->audtPunkteMin;
                QPainterPath pfad;
                bool erster = true;
                for (double i = pts.front().dblI; i <= pts.back().dblI * 1.0001; i *= 1.01) {
                    double t = 0;
                    ASSERT_TRUE(Get_t(k, std::min(i, pts.back().dblI), t));
                    const QPointF q(px(i), py(std::max(t, tVon / 10)));
                    erster ? pfad.moveTo(q) : pfad.lineTo(q);
                    erster = false;
                }
                p.setPen(QPen(maximum ? QColor(0, 160, 0) : QColor(0, 0, 255), 1.2));
                p.drawPath(pfad);
            }
            ++gezeichnet;
        }
        p.setClipping(false);
    }
    p.end();
    EXPECT_EQ(gezeichnet, 107);
    kptest::BildAblegen(bild, "Schutz_Kennlinienblatt.png");
}
