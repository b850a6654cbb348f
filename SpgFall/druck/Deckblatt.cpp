// The cover sheet: the user's address block, customer, installation, manufacturer, project data and the
// dates of creation and last edit, from the open project file, the user-data INI file and the shell.
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/druck/modNetzPrint.h"
#include "SpgFall/druck/DeckblattDatum.h"
#include "platform/core/RuntimeError.h"
#include "shared/modVkt.h"
#include "shared/modVmGlobal.h"

#include <QDateTime>

namespace {

// Module name passed with the error raised when the project file is closed.
const QString kModul = QStringLiteral("modNetzPrint");

} // namespace

QString DeckblattDatum(const QString& strWert)
{
    // Trimmed only for parsing; the fallback at the end returns the untrimmed input.
    const QString s = strWert.trimmed();
    if (s.isEmpty())
        return {};
    // Tried in order, and the first valid parse wins. QDateTime::fromString needs the whole text
    // to match, so a text with a time is never taken by a date-only format. The d.M.yyyy forms
    // accept days and months with or without a leading zero.
    static const char* const formate[] = {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm",
                                          "yyyy-MM-dd HH:mm",    "yyyy-MM-dd",          "d.M.yyyy HH:mm:ss",
                                          "d.M.yyyy HH:mm",      "d.M.yyyy"};
    for (const char* f : formate) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid())
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    }
    // Last try, for ISO texts with fractions of seconds or a zone offset that the fixed formats do
    // not match.
    const QDateTime iso = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso.date().toString(QStringLiteral("dd.MM.yyyy"));
    // A text that is no date (typed into the cover-sheet data) is printed as it was stored.
    return strWert;
}

int16_t DruckeDeckblatt()
{
    // The current print run and its target; in printer mode the page is turned to landscape before
    // the header is drawn.
    DruckLauf& lauf = LaufMitZiel();
    Druckziel& z = *lauf.objDruckziel;
    if (lauf.lngDruckmodus == DruckmodusDrucker)
        z.setOrientation(Druckziel::Querformat);
    DruckeKopfzeile();

    z.Line(5, 17, z.ScaleWidth() - 10, 20, true, true);
    // Fixed labels: contact labels at x 150 and project labels at x 35. Their values are drawn
    // further down, at x 165 and x 80 respectively.
    DruckeText(QStringLiteral("Tel.: "), 150, 20, 10, false, 0, 0);
    DruckeText(QStringLiteral("Fax.: "), 150, 25, 10, false, 0, 0);
    DruckeText(QStringLiteral("e-mail:"), 150, 30, 10, false, 0, 0);
    DruckeText(QStringLiteral("Kunde:"), 35, 50, 12, false, 0, 0);
    DruckeText(QStringLiteral("Anlagenbezeichnung:"), 35, 65, 12, false, 0, 0);
    DruckeText(QStringLiteral("Hersteller / Firma:"), 35, 85, 10, false, 0, 0);
    DruckeText(QStringLiteral("Projektname:"), 35, 104, 12, true, 0, 0);
    DruckeText(QStringLiteral("Projektnummer:"), 35, 110, 12, true, 0, 0);
    DruckeText(QStringLiteral("Installationsort:"), 35, 120, 10, false, 0, 0);
    DruckeText(QStringLiteral("Projektverantwortlicher:"), 35, 125, 10, false, 0, 0);
    DruckeText(QStringLiteral("Erstellt:"), 35, 140, 10, false, 0, 0);
    DruckeText(QStringLiteral("Bearbeitet:"), 35, 145, 10, false, 0, 0);

    const Druckprojekt& projekt = lauf.projekt;
    // Without an open project file nothing can be read, and the cover sheet is aborted with an
    // error.
    if (!projekt.cnnProjektdatei || !projekt.cnnProjektdatei->isOpen())
        kp::raise(kp::err::NoObject, kModul, QStringLiteral("Die Projektdatei ist nicht geöffnet."));
    // A plan without its project row, or a file without cover-sheet data, still gets a whole page: the
    // missing values print empty, and the page is ended like any other.
    QString strErstellt, strBearbeitet;
    // Dates from the project row come first. IDs below 1 skip the query and leave both dates
    // empty.
    if (projekt.lngAktProjektID >= 1) {
        auto rs = projekt.cnnProjektdatei->Execute(QStringLiteral("SELECT * FROM Projekt WHERE ProjektID = ?"),
                                                   {QVariant(projekt.lngAktProjektID)});
        if (rs && !rs->Eof()) {
            strErstellt = DeckblattDatum(Auslesen(rs->value(QStringLiteral("Erstellt"))));
            strBearbeitet = DeckblattDatum(Auslesen(rs->value(QStringLiteral("zuletztGespeichert"))));
        }
    }
    // Only the first row of the cover-sheet table is read; when the table is empty every field
    // prints empty.
    auto rsDeck = projekt.cnnProjektdatei->Execute(QStringLiteral("SELECT * FROM Deckblatt"));
    const bool blnDeck = rsDeck && !rsDeck->Eof();
    const auto feld = [&](const char* name) {
        return blnDeck ? Auslesen(rsDeck->value(QLatin1String(name))) : QString();
    };

    // Contact details come from the UserDaten section of korvalpro.ini in the program folder; a
    // missing key gives an empty value.
    const QString strIni = ProgrammPfad(QStringLiteral("\\korvalpro.ini"));
    const auto ini = [&](const char* key) {
        return GetIniEntry(strIni, QStringLiteral("UserDaten"), QLatin1String(key), QString());
    };
    DruckeText(projekt.strBenutzerFirma, 10, 20, 12, true, 90, 0);
    DruckeText(ini("Strasse"), 10, 25, 10, false, 90, 0);
    DruckeText(ini("Ort"), 10, 30, 10, false, 90, 0);
    DruckeText(ini("Telefon"), 165, 20, 10, false, 60, 0);
    DruckeText(ini("Fax"), 165, 25, 10, false, 60, 0);
    DruckeText(ini("eMail"), 165, 30, 10, false, 60, 0);
    DruckeText(feld("Kunde1"), 80, 50, 12, false, 105, 0);
    DruckeText(feld("Kunde2"), 80, 55, 12, false, 105, 0);
    DruckeText(projekt.strPlanBezeichnung, 80, 65, 12, false, 105, 0);
    DruckeText(feld("Hersteller1"), 80, 85, 10, false, 105, 0);
    DruckeText(feld("Hersteller2"), 80, 90, 10, false, 105, 0);
    DruckeText(feld("Hersteller3"), 80, 95, 10, false, 105, 0);
    DruckeText(feld("ProjektName"), 80, 104, 12, true, 105, 0);
    DruckeText(feld("Projektnr"), 80, 110, 12, true, 105, 0);
    DruckeText(feld("InstallationsOrt"), 80, 120, 10, false, 105, 0);
    DruckeText(feld("Verantwortlich"), 80, 125, 10, false, 105, 0);
    // Only when the project row gave no creation date are both dates taken from the cover-sheet
    // data, so in that case an edit date from the project row is replaced as well.
    if (strErstellt.isEmpty()) {
        strErstellt = DeckblattDatum(feld("DatumErstellung"));
        strBearbeitet = DeckblattDatum(feld("DatumBearbeitung"));
    }
    DruckeText(strErstellt, 80, 140, 10, false, 105, 0);
    DruckeText(strBearbeitet, 80, 145, 10, false, 105, 0);

    // A printed cover sheet ends the document; in the other modes the page is saved as a bitmap
    // named Deckblatt.
    if (lauf.lngDruckmodus == DruckmodusDrucker)
        z.EndDoc();
    else
        SpeichereSeiteBMP(QStringLiteral("Deckblatt"), QString(), QStringLiteral("Deckblatt"));
    // Always returns 0; failures leave through the raised error.
    return 0;
}
