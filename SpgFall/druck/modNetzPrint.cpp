// The print target of a run and the page primitives: text cut to a width, the page header, saving a
// bitmap page, the export list.
#include "SpgFall/druck/modNetzPrint.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/druck/ExportOrdner.h"
#include "platform/core/DateiSchreiben.h"
#include "platform/core/RuntimeError.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QDate>
#include <QImageReader>
#include <QPrinter>

namespace {

const QString kModul = QStringLiteral("modNetzPrint");

DruckLauf* g_lauf = nullptr;

Druckziel& ziel()
{
    return *LaufMitZiel().objDruckziel;
}

// The icon in the size the header shows (32 pixels), from a file with several sizes.
QImage kopfIcon(const QString& datei)
{
    QImageReader r(datei);
    QImage best;
    for (int i = 0, n = std::max(1, r.imageCount()); i < n; ++i) {
        if (i > 0 && !r.jumpToImage(i))
            break;
        QImage img = r.read();
        if (img.isNull())
            continue;
        if (best.isNull() || std::abs(img.width() - 32) < std::abs(best.width() - 32))
            best = img;
    }
    return best;
}

} // namespace

DruckLauf::DruckLauf() : m_vorher(g_lauf)
{
    g_lauf = this;
}

DruckLauf::~DruckLauf()
{
    // A run that ends out of order leaves the chain intact.
    if (g_lauf == this) {
        g_lauf = m_vorher;
        return;
    }
    for (DruckLauf* l = g_lauf; l; l = l->m_vorher)
        if (l->m_vorher == this) {
            l->m_vorher = m_vorher;
            return;
        }
}

DruckLauf* DruckLauf::aktuell()
{
    return g_lauf;
}

DruckLauf& LaufMitZiel()
{
    if (!g_lauf || !g_lauf->objDruckziel)
        kp::raise(kp::err::NoObject, kModul);
    return *g_lauf;
}

bool InitDruckziel(kp::gdi::PictureBox* picPufferBox, kp::gdi::PictureBox* picSeitenBox, int32_t lngModus)
{
    if (!g_lauf)
        return true;
    DruckLauf& lauf = *g_lauf;
    std::shared_ptr<Druckziel>& objDruckziel = lauf.objDruckziel;
    lauf.lngDruckmodus = lngModus;
    objDruckziel.reset();
    try {
        if (lngModus == DruckmodusDrucker) {
            if (!DruckerVorhanden())
                return true;
            auto drucker = std::make_shared<DruckzielDrucker>(AktuellerDrucker());
            drucker->setOrientation(Druckziel::Querformat);
            drucker->setSeiteFuellen(true);
            DruckzielSeitenbox::Einrichten(picSeitenBox);
            lauf.picSeite = picSeitenBox;
            objDruckziel = drucker;
        } else if (lngModus == DruckmodusSeitenbox) {
            DruckzielSeitenbox::Einrichten(picSeitenBox);
            objDruckziel = std::make_shared<DruckzielSeitenbox>(picSeitenBox);
        } else {
            return true;
        }
        objDruckziel->setFontName(QStringLiteral("Arial"));
        lauf.picPuffer = picPufferBox;
        if (lauf.picPuffer)
            lauf.picPuffer->setBackColor(0xFFFFFF);
        return false;
    } catch (const std::exception&) {
        objDruckziel.reset();
        return true;
    }
}

void SetzeDruckziel(std::shared_ptr<Druckziel> z, int32_t lngModus)
{
    if (!g_lauf)
        kp::raise(kp::err::NoObject, kModul);
    g_lauf->objDruckziel = std::move(z);
    g_lauf->lngDruckmodus = lngModus;
    if (g_lauf->objDruckziel)
        g_lauf->objDruckziel->setFontName(QStringLiteral("Arial"));
}

void DruckeText(QString strText, float sngX, float sngY, int16_t intGroesse, bool blnFett, float sngBreite,
                int32_t lngAusrichtung)
{
    Druckziel& z = ziel();
    z.setFontSize(intGroesse);
    z.setFontBold(blnFett);
    if (sngBreite > 0) {
        while (!strText.isEmpty() && z.TextWidth(strText) > sngBreite)
            strText.chop(1);
    }
    z.setCurrentY(sngY);
    switch (lngAusrichtung) {
    case AusrichtungLinks:
        z.setCurrentX(sngX);
        break;
    case AusrichtungRechts:
        z.setCurrentX(sngX + sngBreite - z.TextWidth(strText));
        break;
    case AusrichtungMitte:
        z.setCurrentX(sngX - z.TextWidth(strText) / 2.0);
        break;
    default:
        break;
    }
    z.Print(strText);
}

void DruckeKopfzeile()
{
    DruckLauf& lauf = LaufMitZiel();
    Druckziel& z = *lauf.objDruckziel;
    z.setFontName(QStringLiteral("Arial"));
    const QString strIcon = ProgrammPfad(QStringLiteral("\\Korval.ico"));
    if (FileExist(strIcon)) {
        const QImage icon = kopfIcon(strIcon);
        if (lauf.picPuffer)
            lauf.picPuffer->setBackColor(0xFFFFFF);
        z.PaintPicture(icon, 0, 0);
    }
    if (!oErrPtnr)
        kp::raise(kp::err::NoObject, kModul);
    DruckeText(QStringLiteral("KorvalPro") + QStringLiteral(", Version ") + oErrPtnr->VersionInfo(), 10, 2, 10, true,
               0, 0);
    DruckeText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), 180, 1, 8, true, 69, AusrichtungRechts);
    DruckeText(QStringLiteral("Projekt: "), 60, 1, 8, true, 0, 0);
    const Druckprojekt& projekt = lauf.projekt;
    if (!projekt.cnnProjektdatei || !projekt.cnnProjektdatei->isOpen())
        kp::raise(kp::err::NoObject, kModul, QStringLiteral("Die Projektdatei ist nicht geöffnet."));
    QString strProjekt;
    if (auto rs = projekt.cnnProjektdatei->Execute(QStringLiteral("SELECT * FROM Deckblatt")); rs && !rs->Eof())
        strProjekt = Auslesen(rs->value(QStringLiteral("ProjektName")));
    DruckeText(strProjekt, 80, 1, 8, true, 100, 0);
    DruckeText(QStringLiteral("Anlage: "), 60, 5, 8, true, 0, 0);
    DruckeText(projekt.strPlanBezeichnung, 80, 5, 8, true, 100, 0);
    DruckeText(projekt.strBenutzerFirma, 180, 5, 8, true, 69, AusrichtungRechts);
    const int alt = z.DrawWidth();
    z.setDrawWidth(1);
    z.Line(0, 10, z.ScaleWidth(), 10);
    z.setDrawWidth(alt);
    z.setFontSize(8);
    z.setFontBold(true);
}

QString AddBackslash(const QString& strPfad)
{
    if (strPfad.endsWith(QLatin1Char('/')))
        return strPfad;
    return strPfad + QLatin1Char('/');
}

void ExportBildAnfuegen(const QString& strDatei, const QString& strTitel, const QString& strBeschriftung)
{
    if (!g_lauf)
        kp::raise(kp::err::NoObject, kModul);
    udtExportBilder& ExportBilder = g_lauf->ExportBilder;
    ExportBilder.Anzahl = int16_t(ExportBilder.Anzahl + 1);
    const size_t n = size_t(ExportBilder.Anzahl);
    ExportBilder.Titel.resize(n);
    ExportBilder.Datei.resize(n);
    ExportBilder.Beschriftung.resize(n);
    ExportBilder.Datei[n - 1] = strDatei;
    ExportBilder.Titel[n - 1] = strTitel;
    ExportBilder.Beschriftung[n - 1] = strBeschriftung;
}

bool SpeichereSeiteBMP(const QString& strName, const QString& strTitel, const QString& strBeschriftung)
{
    DruckLauf& lauf = LaufMitZiel();
    Druckziel& z = *lauf.objDruckziel;
    const QString& strExportPfad = lauf.strExportPfad;
    z.Refresh();
    const QString strPfad = AddBackslash(strExportPfad) + strName + QStringLiteral(".BMP");
    // Neither a link of that name nor a folder swapped on the way may send the page out of the folder
    // the run must stay in.
    const QString strBasis = AddBackslash(lauf.strExportBasis.isEmpty() ? strExportPfad : lauf.strExportBasis);
    if (!strPfad.startsWith(strBasis) || !LiegtIn(strPfad, strBasis))
        kp::raise(kp::err::PathFileAccess, kModul, AusserhalbText(strPfad, strBasis));
    const QImage bild = z.Image().convertToFormat(QImage::Format_RGB888);
    // A page that is not written must stop the run: the next page would be drawn over it.
    QString fehler;
    if (!kp::SpeichereBildUnter(bild, strBasis, strPfad.mid(strBasis.size()), "BMP", &fehler))
        kp::raise(kp::err::PathFileAccess, kModul, fehler);
    ExportBildAnfuegen(strPfad, strTitel, strBeschriftung);
    z.Cls();
    return false;
}

float SpaltenPosStk(int k)
{
    static constexpr float pos[] = {0, 1, 90, 90, 145, 220, 245};
    if (k < 1 || k > 6)
        kp::raise(kp::err::Subscript, kModul);
    return pos[k];
}

float SpaltenPosLtg(int k)
{
    static constexpr float pos[] = {1, 60, 90, 110, 137, 145, 160, 170, 185, 200, 215, 255};
    if (k < 0 || k > 11)
        kp::raise(kp::err::Subscript, kModul);
    return pos[k];
}

float SpaltenPosVerbr(int k)
{
    static constexpr float pos[] = {1, 70, 110, 150, 160, 170, 215, 255};
    if (k < 0 || k > 7)
        kp::raise(kp::err::Subscript, kModul);
    return pos[k];
}
