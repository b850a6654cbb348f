// Program globals every library shares: the program folder and its sub-folders, the program icon and
// zoom cursor, standard sizes and colours of the user interface, and the one-line debug log.
// Colours are the run time's RGB values 0x00BBGGRR (red in the low byte).
#pragma once

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QString>

#include <cstdint>

class QWidget;

// The program folder (folder of the executable, no closing separator) and the sub-folders relative to
// it, stored in their original spelling ("\Bilder"); build real paths with ProgrammPfad.
extern QString strApplPfad;
extern QString strBilderPfad;
extern QString strDatenPfad;
extern QString strDatenbankPfad;
extern QString strDokumentePfad;

// The folder InitGlobal and ProgrammPfad start from: the executable's folder unless another one is set
// (tests set their own temporary folder, so that what the program writes beside itself stays theirs).
// An empty folder goes back to the executable's.
void SetProgrammOrdner(const QString& ordner);
QString ProgrammOrdner();

// Sets the five folder globals; blnRunTime False puts "\.." in, as for a development tree.
void InitGlobal(bool blnRunTime);

// A path in the program's notation ("\" or "/" as separator) as a real path of this platform: "\"
// becomes "/", "." and ".." are resolved, and each part that exists under another case is found
// without regard to case. Path components that do not exist keep their spelling.
QString NativePfad(const QString& path);
// NativePfad(strApplPfad + relative), e.g. ProgrammPfad(strDatenbankPfad + "\\ZkKabel.mdb").
QString ProgrammPfad(const QString& relative = {});

QIcon ProgrammIcon();
// The zoom cursor: a magnifying glass with its hot spot in the middle of the lens.
QCursor ZoomCursor();

// Twips of the window layer: 15 per pixel.
inline constexpr long TwipsPerPixel = 15;
int TwipsZuPixel(long twips);

long ButtonBackcolor();
long lngSelectedSymbolColor();
long lngUndefinedSymbolColor();
long lngErrorSymbolColor();
// Colour of a conductor: 0 N, 1..3 L1..L3, dark grey for any other index.
long PhasenFarbe(int16_t intLeiter);

// 0x00BBGGRR to QColor and back. Values outside 0..0xFFFFFF (no plain RGB value) give an invalid
// QColor; an invalid QColor gives -1. Alpha is not kept.
QColor VbColorToQColor(long lngFarbe);
long QColorToVbColor(const QColor& color);

// Unless the window is minimised or maximised: the size of the screen's work area (with room for a
// menu bar, less a caption), moved to left/top in twips on the window's screen.
void Form_StandardSize(QWidget* form, long lngLeft, long lngTop);

// Always True: there is no development environment to run inside.
bool RunTime(QWidget* form = nullptr);

// Replaces "KorvalPro.log" in the program folder with one line: date and time, place, number, message
// (tab-separated). Never fails.
void LogMeldung(const QString& strOrt, long lngNr, const QString& strMeldung);
