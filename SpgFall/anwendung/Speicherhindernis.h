// What a write to the project file does when a full disk or another program using the file keeps it
// from the file: no fault of the program, so the user is told once in a message box and may try again,
// rather than in the error window, whose "Beenden" would end the program and drop unsaved work.
#pragma once

#include "platform/core/RuntimeError.h"

#include <QString>

// True for a failure the user can mend: a full disk, or the file in use by another program.
bool IstSpeicherhindernis(const kp::RuntimeError& e);

// Tells such a failure: the database's text, then strNichtGespeichert ("Der Anlagenplan wurde nicht
// gespeichert"), what to do, and where "Abbrechen" goes back to (strZurueck, "zum Anlagenplan"). True
// when the user chose "Wiederholen".
bool SpeicherhindernisWiederholen(const kp::RuntimeError& e, const QString& strNichtGespeichert,
                                  const QString& strZurueck, const QString& strTitel);
