// Folders and files of the exports below the program's "Export" folder: the check of a typed sub-folder
// name, and which files of a folder are this program's page bitmaps (the only files an export deletes).
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/core/DateiSchreiben.h"

#include <QString>

// True when `name` is one path component: no "/" or "\", not "." or "..", no control character. An empty
// name is valid only when `leerErlaubt`.
KP_SPGFALL_TEST_EXPORT bool IstGueltigerOrdnername(const QString& name, bool leerErlaubt);

// The export folder of the program folder, with a closing separator.
QString ExportBasisPfad();

// True when `pfad` (existing or not) resolves to `ordner` itself or a place below it, symbolic links on
// the way followed: a link inside the export folder must not send a file elsewhere.
KP_SPGFALL_TEST_EXPORT bool LiegtIn(const QString& pfad, const QString& ordner);

// The message for a path refused by LiegtIn (the writer's own).
using kp::AusserhalbText;

// True for the page bitmaps a print run writes: "Deckblatt.BMP", "Bild <n>_Stuecklisten <k>.BMP",
// "NetzTabelle_<...>.BMP", "Bild <n>_Teilbaum<...>.BMP" (extension without regard to case).
bool IstSeitenbild(const QString& dateiname);

// Deletes the page bitmaps of `ordner` and nothing else; false when one could not be deleted.
KP_SPGFALL_TEST_EXPORT bool LoescheSeitenbilder(const QString& ordner);

// The message for a name refused by IstGueltigerOrdnername.
inline const char* const kOrdnernameUngueltig = "Der angegebene Verzeichnisname ist ungültig.";
