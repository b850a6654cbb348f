// What the cover-sheet dialog and the inverter import need from outside: the common file dialog (open
// and save forms, answerable by tests), the main window's recent-plans menu and the editor's project grid,
// and the user data the host gave the library. The main window installs the real hooks; until then the
// hooks do nothing and the user data is empty.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"

#include <QString>
#include <array>
#include <functional>

// The settings of one common file dialog.
struct DateiDialogAnfrage {
    bool blnSpeichern = false; // save form; else open form
    QString strTitel;
    QString strOrdner;    // start folder
    QString strFilter;    // "Text (*.x)|*.x" pairs
    QString strDateiname; // proposed name
};

// Shows the dialog; true with the chosen path in strDatei, false when it was cancelled or failed.
using DateiDialogFunktion = std::function<bool(const DateiDialogAnfrage&, QString& strDatei)>;
bool ZeigeDateiDialog(const DateiDialogAnfrage& anfrage, QString& strDatei);
// Replaces the dialog (an empty function brings the Qt dialog back).
void setDateiDialog(DateiDialogFunktion f);

// For tests: answers every file dialog for its lifetime, then the one before comes back.
class KP_SPGFALL_TEST_EXPORT DateiDialogTreiber {
public:
    explicit DateiDialogTreiber(DateiDialogFunktion f);
    ~DateiDialogTreiber();
    DateiDialogTreiber(const DateiDialogTreiber&) = delete;
    DateiDialogTreiber& operator=(const DateiDialogTreiber&) = delete;

private:
    DateiDialogFunktion m_vorher;
};

struct DeckblattUmgebung {
    // The main window's recent-plans menu, rebuilt from the open project file.
    std::function<void()> InitAnlagenplanMenu;
    // The editor's project grid refreshed from the open project.
    std::function<void()> AktualisiereTooltip;
    // The user's company and name as the host gave them.
    std::function<QString()> BenutzerFirma;
    std::function<QString()> BenutzerName;
    // The address lines (street, town, telephone, fax, e-mail) the dialog just wrote to the address file.
    std::function<void(const std::array<QString, 5>&)> AdresseGeschrieben;
};
KP_SPGFALL_TEST_EXPORT DeckblattUmgebung& deckblattUmgebung();
