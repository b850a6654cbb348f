// The application context of the plan editor's windows: the partner components the entry object was
// given, the user's data from the host, and the loaded main window. There is one per library: the entry
// object fills it (Init, BenutzerDaten), the main window enters itself while it is loaded, and the end of
// either releases it (Freigeben). The open plan, the project file and the plan record are the library's
// (SpgFallGlobals.h), the printer is the print target's (druck/Druckziel.h), the file dialog and the
// message box are the platform's (platform/core), each with its one seam for tests.
//
// Windows that change the project file say so here; the main window follows (its recent-plans menu,
// the editor's project grid).
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/druck/Druckprojekt.h"

#include <QObject>
#include <QString>
#include <memory>

class IQuenraProjekt;
class IQuenraStrBel;
class frmSpannungsfall;

class KP_SPGFALL_TEST_EXPORT Anwendung : public QObject {
    Q_OBJECT
public:
    // The project store and the ampacity calculator (set by clsQuenraSpgFall::Init).
    std::shared_ptr<IQuenraProjekt> oProjekt;
    std::shared_ptr<IQuenraStrBel> oStrBel;
    // The user's data (BenutzerDaten): name, street, town, telephone, fax, e-mail; the company is the
    // library's strBenutzerFirma, which the printed pages show.
    QString strBenutzerName;
    QString strBenutzerStrasse;
    QString strBenutzerOrt;
    QString strBenutzerTelefon;
    QString strBenutzerFax;
    QString strBenutzerEmail;

    // The loaded main window; null while none is loaded.
    frmSpannungsfall* Hauptfenster() const { return m_hauptfenster; }
    // The main window enters itself when it loads and leaves with null when it ends.
    void setHauptfenster(frmSpannungsfall* fenster) { m_hauptfenster = fenster; }

    // What the print windows show of the open project and plan.
    Druckprojekt Druckdaten() const;

    // Releases the library-wide values (the partner components, the project connection, the plan, the user
    // data) and sets the start values again; the main window's end and the entry object's end run it.
    void Freigeben();

signals:
    // The plans of the open project file changed, or another file was opened: the recent-plans menu is
    // rebuilt from it.
    void PlaeneGeaendert();
    // The cover sheet of the open project changed: the editor's project grid shows it again.
    void DeckblattGeaendert();

private:
    frmSpannungsfall* m_hauptfenster = nullptr;
};

// The library's one context.
KP_SPGFALL_TEST_EXPORT Anwendung& anwendung();
