// The real targets: every page kind printed to PDF (one file for all print jobs of a run) and exported as
// bitmap pages. With KP_PNG_DIR set the files go to <KP_PNG_DIR>/druck for a person to look at
// (pdftoppm turns the PDFs into pictures).
#include "SpgFall/druck/tests/DruckTest.h"

#include "SpgFall/druck/TabellenSammlung.h"
#include "SpgFall/netz/Druckgang.h"
#include "platform/gdi/PictureBox.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>

class Ausgabe : public DruckTest {
protected:
    Ausgabe()
    {
        ordner = bildOrdner().isEmpty() ? export_.path() : bildOrdner();
        for (const QString& f : QDir(ordner).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.BMP")}))
            QFile::remove(ordner + QLatin1Char('/') + f);
        auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdf->setOutputFormat(QPrinter::PdfFormat);
        pdf->setOutputFileName(ordner + QStringLiteral("/Druck.pdf"));
        setAktuellerDrucker(std::move(pdf));
        sql(QStringLiteral("INSERT INTO Deckblatt (Kunde1, Kunde2, Hersteller1, ProjektName, Projektnr, InstallationsOrt, "
                           "Verantwortlich, DatumErstellung, DatumBearbeitung) VALUES ('Familie Berger', "
                           "'Hauptstraße 4, 4020 Linz', 'Elektro Nord GmbH', 'Neubau Einfamilienhaus', 'P-2026-17', "
                           "'Linz', 'Ing. Huber', '2026-11-02', '2026-12-14')"));
        QFile::copy(QStringLiteral(KP_PROGRAM_DIR "/Korval.ico"), programm.file(QStringLiteral("Korval.ico")));
        baueHaus();
    }
    ~Ausgabe() override { setAktuellerDrucker(nullptr); }

    // A house: box branch from node 2, main distribution, sub-distributions with meters, circuits with
    // consumers, and enough circuits for a long parts list and a tables page with a break.
    void baueHaus()
    {
        hv = zweig(2, {6, 5, 2}, QStringLiteral("HV Keller"));
        geraet(hv.glieder[0], 10, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
        objektAls<clsZaehler>(obj(hv.glieder[1]))->Set_Parameter(0);
        kabel(hv.glieder[2], QStringLiteral("NYY-J 5x"), 16, 12);
        obj(hv.zweig)->setName(QStringLiteral("Hausanschluss"));
        for (int i = 0; i < 14; ++i) {
            const auto z = zweig(hv.ende, {10, 8, 2}, QStringLiteral("Stromkreis %1").arg(i + 1));
            geraet(z.glieder[0], 5, 10 + i, i % 2 ? QStringLiteral("C") : QStringLiteral("B"), QStringLiteral("LS"));
            geraet(z.glieder[1], 20, 0.03, QStringLiteral("A"), QStringLiteral("FI"));
            kabel(z.glieder[2], i % 3 ? QStringLiteral("NYM-J 3x") : QStringLiteral("NYM-J 5x"), 1.5 + i,
                  8.5 + 3 * i);
            const int32_t v = verbraucher(z.ende, QStringLiteral("Verbraucher %1").arg(i + 1), int16_t(1 + i % 3));
            objektAls<clsVerbraucher>(obj(v))->Set_PNenn(1000.0 * (i + 1));
            objektAls<clsVerbraucher>(obj(v))->Set_Titel(QStringLiteral("Allgemein"));
            if (i % 4 == 0)
                verbraucher(z.ende, QStringLiteral("Steckdosen %1").arg(i + 1), 4);
        }
        const auto uv = zweig(hv.ende, {7, 5, 2}, QStringLiteral("UV Garage mit Werkstatt und Lager"));
        geraet(uv.glieder[0], 11, 35, QStringLiteral("gG"), QStringLiteral("D02"));
        objektAls<clsZaehler>(obj(uv.glieder[1]))->Set_Parameter(0);
        kabel(uv.glieder[2], QStringLiteral("NYY-J 5x"), 10, 1250);
        obj(uv.zweig)->setName(QStringLiteral("Zuleitung Garage"));
        for (int i = 0; i < 6; ++i) {
            const auto z = zweig(uv.ende, {11, 2}, QStringLiteral("Motor %1").arg(i + 1));
            objektAls<clsMotorschutz>(obj(z.glieder[0]))->Set_Parameter(QStringLiteral("10A"), 4.0f, 6.3f, 5.5f);
            kabel(z.glieder[1], QStringLiteral("NYM-J 5x"), 2.5, 0.5 + i);
            verbraucher(z.ende, QStringLiteral("Maschine %1").arg(i + 1));
        }
    }

    // The pages of a PDF written by Qt (each page object is marked "/Type /Page").
    static int pdfSeiten(const QString& pdf)
    {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))));
    }

    PlanFixture::Zweig hv;
    QString ordner;
    kp::gdi::PictureBox puffer, seite;
};

TEST_F(Ausgabe, PdfOneFileForTheRunAndBitmapPages)
{
    ASSERT_FALSE(InitDruckziel(&puffer, &seite, 1));
    DruckeDeckblatt();
    int16_t n = 1;
    DruckeStueckliste(netz.get(), QStringLiteral("1"), n);
    n = 2;
    DruckeStueckliste(netz.get(), QStringLiteral("0"), n);

    DruckTabelle ltg, verbr;
    Druckgang druck(*netz);
    {
        clsTabellenSammlung s(druck, ltg, verbr);
        s.TabellenVorbereiten();
        druck.setPrintRun(true);
        druck.setPrintModus(1);
        druck.PrintNetzTeil(&seite, 2, 1, 0, -20);
        druck.setPrintModus(0);
        s.TabellenAbschliessen();
    }
    EXPECT_GT(ltg.Rows(), 15);
    DruckeTabellen(ltg, verbr, QStringLiteral("HV Keller"), 3);

    druck.setPrintModus(0);
    int blatt = 0;
    bool fertig = false;
    while (!fertig && blatt < 5) {
        fertig = druck.PrintNetzTeil(&seite, 2, 1, 0, -20);
        DruckeTeilbaum(QStringLiteral("G%1%2").arg(hv.zweig).arg(blatt),
                       QStringLiteral("Plan 4.%1 HV Keller").arg(blatt + 1), 1);
        ++blatt;
    }
    druck.setPrintRun(false);
    const int jobs = 4 + blatt;
    auto* drucker = dynamic_cast<DruckzielDrucker*>(objDruckziel.get());
    ASSERT_NE(drucker, nullptr);
    EXPECT_EQ(drucker->Auftraege(), jobs);
    objDruckziel->EndeLauf();
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.pdf")}), QStringList{QStringLiteral("Druck.pdf")});
    // Every job on pages of its own; the tables page breaks once at least.
    EXPECT_GE(pdfSeiten(ordner + QStringLiteral("/Druck.pdf")), jobs + 1);

    // The same pages as bitmaps.
    strExportPfad = ordner;
    ASSERT_FALSE(InitDruckziel(&puffer, &seite, 2));
    DruckeDeckblatt();
    n = 1;
    DruckeStueckliste(netz.get(), QStringLiteral("1"), n);
    DruckeTabellen(ltg, verbr, QStringLiteral("HV Keller"), 3);
    druck.setPrintRun(true);
    druck.setPrintModus(0);
    fertig = druck.PrintNetzTeil(&seite, 2, 1, 0, -20);
    DruckeTeilbaum(QStringLiteral("G%1%2").arg(hv.zweig).arg(0), QStringLiteral("Plan 4 HV Keller"), 1);
    druck.setPrintRun(false);
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/Deckblatt.BMP")));
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/Bild 1_Stuecklisten 1.BMP")));
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/NetzTabelle_3_1.BMP")));
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/Bild 1_TeilbaumG%1%2.BMP").arg(hv.zweig).arg(0)));
    EXPECT_GE(ExportBilder.Anzahl, 4);
    const QImage deck(ordner + QStringLiteral("/Deckblatt.BMP"));
    EXPECT_EQ(deck.size(), QSize(947, 613));
    // The rule of the header at y = 10 mm (38 pixels) is drawn, the paper below it is white.
    const int y = int(10 * 96 / 25.4);
    EXPECT_TRUE(deck.pixelColor(200, y).black() > 200 || deck.pixelColor(200, y - 1).black() > 200 ||
                deck.pixelColor(200, y + 1).black() > 200);
    EXPECT_EQ(deck.pixelColor(900, 600), QColor(Qt::white));
}
