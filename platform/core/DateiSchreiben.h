// Files written whole or not at all: new content replaces a file only once every byte is on the disk;
// otherwise the old file stays and the caller gets a German cause that names the file.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;
class QSaveFile;

namespace kp {

// Writes `daten` to `pfad` in one piece. False, with the cause in `fehler` when given, if anything fails.
bool SchreibeDateiGanz(const QString& pfad, const QByteArray& daten, QString* fehler = nullptr);

// Encodes `bild` in `format` ("BMP", "PNG") and writes it whole as with SchreibeDateiGanz.
bool SpeichereBildGanz(const QImage& bild, const QString& pfad, const char* format, QString* fehler = nullptr);

// Finishes a QSaveFile that is open and written: flushes and checks before the commit (a commit alone
// answers true after a failed flush and puts the cut file in place), cancels on any failure.
bool SpeichereGanz(QSaveFile& f, QString* fehler = nullptr);

// "Die Datei „…“ kann nicht geschrieben werden: <cause>." for a failed system call's errno (0: no cause).
QString SchreibfehlerText(const QString& pfad, int fehlerNr);

} // namespace kp
