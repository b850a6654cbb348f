// A plan with every element kind, several levels and more outlets than fit on a printed page, drawn with
// result labels at three zoom factors and printed page by page. The pictures go to the folder named by
// KP_ZEICHNEN_AUSGABE (to be looked at), otherwise to a temporary folder.
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/testsupport/ZeichenTest.h"

#include <QPainter>
#include <QPdfWriter>
#include <QtMath>
#include <cmath>

namespace {

// Three-phase results: phase voltages a little below 230 V and currents lagging by 25 degrees.
void setzeErgebnisse(INetzObjekt& o, double dblFaktor, double dblStrom)
{
    o.Set_U(0, 0, 0);
    o.Set_I(0, 0, 0);
    for (int16_t i = 1; i <= 3; ++i) {
        const double w = qDegreesToRadians(-120.0 * (i - 1));
        const double u = 230.0 * dblFaktor * (1.0 - 0.004 * i);
        o.Set_U(i, u * std::cos(w), u * std::sin(w));
        const double wi = w - qDegreesToRadians(25.0);
        o.Set_I(i, dblStrom * std::cos(wi), dblStrom * std::sin(wi));
    }
}

} // namespace

class Beispielplan : public ZeichenTest {
protected:
    void SetUp() override
    {
        ZeichenTest::SetUp();
        m_ordner = kptest::AusgabeOrdner("KP_ZEICHNEN_AUSGABE", m_temp.path());

        netz.GetObjectByID(2)->setName(QStringLiteral("HV"));
        setzeErgebnisse(*netz.GetObjectByID(2), 1.0, 120);
        const int32_t uv1 = plan.zweig(
            2, {klasse::Hausanschlusskasten, klasse::Zaehler, klasse::SelektiverHauptschalter, klasse::Leitung}, true,
            nullptr, QStringLiteral("UV1"));
        setzeErgebnisse(*netz.GetObjectByID(uv1), 0.99, 60);
        for (int i = 0; i < 12; ++i)
            verbraucher(uv1, i, 0.985, 5);
        const int32_t uv2 = plan.zweig(2,
                                       {klasse::Sicherungslasttrenner, klasse::Leitung,
                                        klasse::Fehlerstromschutzschalter, klasse::Leitungsschutzschalter},
                                       true, nullptr, QStringLiteral("UV2"));
        setzeErgebnisse(*netz.GetObjectByID(uv2), 0.99, 40);
        const int32_t uv3 =
            plan.zweig(uv2, {klasse::Sicherung, klasse::Leitung, klasse::Motorschutzschalter, klasse::Schalter}, true,
                       nullptr, QStringLiteral("UV3"));
        setzeErgebnisse(*netz.GetObjectByID(uv3), 0.98, 20);
        for (int i = 12; i < 15; ++i)
            verbraucher(uv3, i, 0.975, 6);
        verbraucher(uv2, 20, 0.985, 8);
        const int32_t uv4 = plan.zweig(uv2, {klasse::Leitungsschutzschalter, klasse::Leitung, klasse::Klemme}, true,
                                       nullptr, QStringLiteral("UV4"));
        setzeErgebnisse(*netz.GetObjectByID(uv4), 0.98, 10);
        verbraucher(uv4, 30, 0.975, 5);
        verbraucher(uv4, 40, 0.975, 5);
        verbraucher(2, 45, 0.995, 16);
    }

    void verbraucher(int32_t k, int32_t symbol, double f, double strom)
    {
        const int32_t v = plan.verbraucher(k, symbol, QStringLiteral("V%1").arg(symbol + 1));
        setzeErgebnisse(*netz.GetObjectByID(v), f, strom);
    }

    // The whole plan at the zoom factor with the labels of the kind.
    QImage ganz(float zoom, int16_t labeltyp)
    {
        maler.setZoomFaktor(zoom);
        maler.setLabeltyp(labeltyp);
        maler.DrawMargin(netz, 0, 0);
        int32_t x0, y0, w, h;
        netz.GetDrawParam(x0, y0, w, h);
        pb.resize(w, h);
        return zeichne();
    }

    QString m_ordner;
    kptest::TempDir m_temp;
};

TEST_F(Beispielplan, DrawnAtThreeZoomsWithLabels)
{
    struct Bild {
        float zoom;
        int16_t labeltyp;
        const char* datei;
    };
    for (const Bild& b : {Bild{0.7f, Planzeichner::LabelLeistungP, "plan_070_leistung.png"},
                          Bild{1.0f, Planzeichner::LabelSpannung, "plan_100_spannung.png"},
                          Bild{1.5f, Planzeichner::LabelStrom, "plan_150_strom.png"},
                          Bild{1.21f, Planzeichner::LabelKeine, "plan_121_namen.png"}}) {
        const QImage img = ganz(b.zoom, b.labeltyp);
        EXPECT_GT(blaue(img), 0) << b.datei;
        // Nothing is cut off: the last consumer's cell lies inside and is drawn.
        float x = 0, y = 0;
        netz.GetObjectByID(netz.colObjects.ItemAt(netz.colObjects.Count())->ID())->Get_Position(x, y, 1);
        const int L = netz.RectL();
        EXPECT_GT(dunkle(img, QRect(int(x), int(y), L, L)), 0) << b.datei;
        EXPECT_TRUE(img.save(m_ordner + QStringLiteral("/") + QString::fromLatin1(b.datei)));
    }
}

TEST_F(Beispielplan, PrintedPageByPage)
{
    pb.resize(1000, 600);
    QPdfWriter pdf(m_ordner + QStringLiteral("/plan_druck.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setResolution(150);
    QPainter maler(&pdf);

    std::vector<int> seiten;
    int nr = 0;
    // One run for both sections, as the print selection drives it.
    Druckgang druck(netz);
    druck.setPrintRun(true);
    for (const int32_t abgang : {1, 2}) {
        druck.setPrintModus(Druckgang::PrintZeichnen);
        int n = 0;
        bool fertig = false;
        while (!fertig && n < 10) {
            fertig = druck.PrintNetzTeil(&pb, 2, abgang, 0, abgang == 1 ? -20 : -90);
            ++n;
            const QImage img = pb.Image();
            EXPECT_GT(dunkle(img, img.rect()), 0);
            img.save(m_ordner + QStringLiteral("/seite_%1.png").arg(++nr));
            if (nr > 1)
                pdf.newPage();
            const QRect r = maler.viewport();
            maler.drawImage(QRect(r.left(), r.top(), r.width(), r.width() * img.height() / img.width()), img);
        }
        druck.setPrintModus(Druckgang::PrintMelden);
        EXPECT_TRUE(druck.PrintNetzTeil(&pb, 2, abgang, 0, -20));
        seiten.push_back(n);
    }
    druck.setPrintRun(false);
    maler.end();
    // UV1's twelve outlets need two pages, UV2 with its nodes fits on one.
    EXPECT_EQ(seiten, (std::vector<int>{2, 1}));
}
