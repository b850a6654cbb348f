// The application context of the plan editor's windows: the partner components the entry object was
// given, the user's data from the host, the open project file with the plan record in the editor, and the
// loaded main window. The entry object owns it and fills it (Init, BenutzerDaten), hands it to the main
// window it makes, and the end of either releases what it holds (Freigeben). Windows reach it through what
// they are handed: the main window passes it on (or the part a window needs); the editor control reads its
// EditorUmgebung, the print windows a Druckprojekt made from it. The open plan, the device and the error
// component are the library's (SpgFallGlobals.h), the printer is the print target's (druck/Druckziel.h),
// the file dialog and the message box are the platform's (platform/core), each with its one seam for tests.
//
// Windows that change the project file say so here; the main window follows (its recent-plans menu,
// the editor's project grid).
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/druck/Druckprojekt.h"
#include "SpgFall/editor/EditorUmgebung.h"

#include <QObject>
#include <QString>
#include <memory>

class IQuenraProjekt;
class IQuenraStrBel;
class frmSpannungsfall;

// The EditorUmgebung part holds the cable component (ILintaro), the start-up trace flag (the host asked
// for it), the open project file and the ProjektID of the plan in the editor (0 while it was never saved).
class KP_SPGFALL_TEST_EXPORT Anwendung : public QObject, public EditorUmgebung {
    Q_OBJECT
public:
    Anwendung();
    ~Anwendung() override;

    // The project store and the ampacity calculator (set by clsQuenraSpgFall::Init).
    std::shared_ptr<IQuenraProjekt> oProjekt;
    std::shared_ptr<IQuenraStrBel> oStrBel;
    // The full path of the open project file (cnnProjektdatei); KopiereLeereDatenbank opens a new one.
    QString strProjektdatei;
    // The name of the plan in the editor (the main window's strBezeichnung, printed in headers).
    QString strPlanBezeichnung;
    // The user's data (BenutzerDaten): company, name, street, town, telephone, fax, e-mail; the printed
    // pages show the company.
    QString strBenutzerFirma;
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

    // Releases what the context and the library hold for the run (the partner components, the project
    // connection, the plan, the user data) and sets the start values again; the main window's end and the
    // entry object's end run it.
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
