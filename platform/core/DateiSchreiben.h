// Files written whole or not at all: new content replaces a file only once every byte is on the disk;
// otherwise the old file stays and the caller gets a German cause that names the file.
#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <functional>

class QImage;
class QSaveFile;

namespace kp {

// Writes `daten` to `pfad` in one piece. False, with the cause in `fehler` when given, if anything fails.
// Where the folder takes no new file (a shared program folder) but the file itself may be written, the
// file is rewritten in place (SchreibeDateiVorOrt with `fuellung`).
bool SchreibeDateiGanz(const QString& pfad, const QByteArray& daten, QString* fehler = nullptr, char fuellung = 0);

// Rewrites the existing file `pfad` in place with one write of the whole content, so that it holds the old
// content or the new one whole at every moment: a longer content has its space reserved first (a full
// disk leaves the file as it was); a shorter one is filled up to the old length with `fuellung`, a byte
// the file's readers pass over (a blank behind the last line of an INI file). Without one (0) a shorter
// content is written and the old tail cut off after it: between the two the file holds new text and old
// tail. A failure puts the old content back.
bool SchreibeDateiVorOrt(const QString& pfad, const QByteArray& daten, char fuellung, QString* fehler = nullptr);
// For tests: called with the file's path before each change of an in-place rewrite and once after it, so
// that a test sees what the file would hold if the program were killed there. Empty: none.
void SetzeVorOrtBeobachter(std::function<void(const QString&)> beobachter);

// Encodes `bild` in `format` ("BMP", "PNG") and writes it whole as with SchreibeDateiGanz.
bool SpeichereBildGanz(const QImage& bild, const QString& pfad, const char* format, QString* fehler = nullptr);

// Writes `daten` whole to the file `relativ` ("Unter/datei.txt") below the folder `basis`, making missing
// folders on the way, and never outside `basis`: every folder on the way is opened and where it really
// lies is checked before anything goes into it, and the file goes in by a rename inside the opened folder
// (a link in its place is replaced, not followed). A link or folder swapped in meanwhile cannot send the
// file elsewhere; such a place is refused with AusserhalbText and nothing is written.
bool SchreibeDateiUnter(const QString& basis, const QString& relativ, const QByteArray& daten,
                        QString* fehler = nullptr);
// Encodes `bild` in `format` and writes it as with SchreibeDateiUnter.
bool SpeichereBildUnter(const QImage& bild, const QString& basis, const QString& relativ, const char* format,
                        QString* fehler = nullptr);

// Appends `daten` to `pfad` (made when missing) in one piece: a failed append cuts the file back to the
// length it had, so no cut entry stays.
bool HaengeAnDatei(const QString& pfad, const QByteArray& daten, QString* fehler = nullptr);

// Finishes a QSaveFile that is open and written: flushes and checks before the commit (a commit alone
// answers true after a failed flush and puts the cut file in place), cancels on any failure.
bool SpeichereGanz(QSaveFile& f, QString* fehler = nullptr);

// "Die Datei „…“ kann nicht geschrieben werden: <cause>." for a failed system call's errno (0: no cause).
QString SchreibfehlerText(const QString& pfad, int fehlerNr);

// "„<pfad>“ liegt außerhalb des Verzeichnisses „<ordner>“: es wurde nichts geschrieben."
QString AusserhalbText(const QString& pfad, const QString& ordner);

} // namespace kp
