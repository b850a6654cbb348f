// The print window and the printer choice, driven without a modal loop and written to PNG (KP_PNG_DIR).
#include "SpgFall/druck/tests/DruckTest.h"

#include "SpgFall/druck/frmDrucken.h"
#include "SpgFall/druck/frmPrinter.h"
#include "platform/core/MsgBox.h"
#include "platform/gdi/PictureBox.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

class Fenster : public DruckTest {
protected:
    ~Fenster() override
    {
        frmPrinter::setDruckerQuelle(nullptr);
        setAktuellerDrucker(nullptr);
    }
};

TEST_F(Fenster, PrinterChoiceWithoutPrinters)
{
    frmPrinter::setDruckerQuelle([] { return QStringList(); });
    frmPrinter f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Druckerauswahl"));
    auto* cbo = f.findChild<QComboBox*>(QStringLiteral("cboDrucker"));
    ASSERT_TRUE(cbo);
    EXPECT_EQ(cbo->currentText(), QStringLiteral("<kein Drucker installiert>"));
    auto* ok = f.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(ok->text(), QStringLiteral("&übernehmen"));
    EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("lblText"))->text().contains(QStringLiteral("Standart-Drucker")));
    png(f, QStringLiteral("druck_frmPrinter_leer"));
}

TEST_F(Fenster, PrinterChoiceTakesTheChosenPrinterOrReportsAVanishedOne)
{
    QStringList namen{QStringLiteral("Büro Laser"), QStringLiteral("Plotter")};
    frmPrinter::setDruckerQuelle([&] { return namen; });
    frmPrinter f;
    auto* cbo = f.findChild<QComboBox*>(QStringLiteral("cboDrucker"));
    ASSERT_EQ(cbo->count(), 2);
    cbo->setCurrentIndex(1);
    png(f, QStringLiteral("druck_frmPrinter"));
    // The printer went away in the meantime.
    namen.clear();
    kp::MsgBoxRecorder rec;
    f.cmdOK_Click();
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Fehler bei der Einrichtung des Standarddruckers."));
    EXPECT_EQ(rec.calls()[0].title, QStringLiteral("Suchfehler"));
    const QPrinter* vorher = &AktuellerDrucker();
    namen = QStringList{QStringLiteral("Büro Laser"), QStringLiteral("Plotter")};
    f.cmdOK_Click();
    // The application's printer was replaced (a made-up name cannot be set on a real printer object).
    EXPECT_NE(&AktuellerDrucker(), vorher);
    EXPECT_EQ(rec.calls().size(), 1u);
}

TEST_F(Fenster, PrintWindowPrintsTheBoxOnOnePage)
{
    kp::gdi::PictureBox box;
    box.resize(400, 300);
    box.show();
    box.setBackColor(0xFFFFFF);
    frmDrucken f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Drucken"));
    ASSERT_TRUE(f.Init(&box));
    EXPECT_TRUE(QFile::exists(programm.file(QStringLiteral("Bild_AC.bmp"))));
    png(f, QStringLiteral("druck_frmDrucken"));
    {
        // No printer: the message of the window.
        kp::MsgBoxRecorder rec;
        auto leer = std::make_unique<QPrinter>();
        leer->setOutputFileName(QString());
        setAktuellerDrucker(std::move(leer));
        frmPrinter::setDruckerQuelle([] { return QStringList(); });
        if (!DruckerVorhanden()) {
            f.cmdDrucken_Click();
            ASSERT_EQ(rec.calls().size(), 1u);
            EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Es ist kein Drucker eingerichtet."));
        }
    }
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(export_.file(QStringLiteral("Fenster.pdf")));
    setAktuellerDrucker(std::move(pdf));
    kp::MsgBoxRecorder rec;
    f.cmdDrucken_Click();
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].prompt, QStringLiteral("Seite wurde gedruckt."));
    EXPECT_EQ(rec.calls()[0].title, QStringLiteral("Korval"));
    EXPECT_TRUE(QFile::exists(export_.file(QStringLiteral("Fenster.pdf"))));

    // A full disk: no page is reported as printed, and the file stays as it was.
    const QByteArray vorher = kptest::readAll(export_.file(QStringLiteral("Fenster.pdf")));
    const auto e = kptest::MitDateiGrenze(2000, [&](QString& text) {
        kp::MsgBoxRecorder voll;
        f.cmdDrucken_Click();
        for (const auto& c : voll.calls())
            text += c.prompt;
        return true;
    });
    ASSERT_TRUE(e.beendet);
    EXPECT_EQ(e.text, QStringLiteral("Es ist kein Drucker eingerichtet."));
    EXPECT_EQ(kptest::readAll(export_.file(QStringLiteral("Fenster.pdf"))), vorher);
}
