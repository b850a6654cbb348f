// The plan editor's main window: hosts the editor control, carries the menus of the project file, plan,
// extra, zoom and help commands, sets up the library when it loads, runs the open command on its first
// activation and shows the plan's name in its caption.
//
// The window is split by topic: frmSpannungsfall.cpp (load, menus, zoom, help, activation, close),
// frmSpannungsfallProjekt.cpp (the project file commands and the open road) and frmSpannungsfallPlan.cpp
// (save query, save, load, recent plans, plan type, information, extras, leaving). Every menu handler
// runs under a command guard, so no run-time error leaves a Qt slot. The window is handed the application
// context (Anwendung.h) it works in and enters itself there while it is loaded; when it ends it releases the
// context and the library-wide values, so a second window can start in the same process.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Schemastand.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class Anwendung;
class clsQuenraSpgFall;
class ctlNetz;
class QAction;
class QMenu;

class KP_SPGFALL_TEST_EXPORT frmSpannungsfall : public QMainWindow {
    Q_OBJECT
public:
    // Loads the window in the context (its load handler runs here); the context must outlive the window.
    explicit frmSpannungsfall(Anwendung& anwendung, QWidget* parent = nullptr);
    ~frmSpannungsfall() override;

    void Init(clsQuenraSpgFall* oEinstiegInit) { oEinstieg = oEinstiegInit; }

    // The plan name printed in page headers and on the cover sheet.
    QString strBezeichnung() const;
    ctlNetz& Netz() { return *m_ctlNetz; }
    // Rebuilds the recent-plans menu from the open project file.
    void InitAnlagenplanMenu();
    // The "&Speichern" command. True when the plan was saved; false when it was not (cancelled, refused or
    // failed: the file as it was, the plan still marked as changed).
    bool AnlagenplanSpeichern();

    // --- plan procedures
    void SpeichernAbfrage(bool& blnAbbruch);
    // True when the plan was handed to the editor and loaded; only then are ID, name and caption taken over.
    bool AnlagenplanLaden(int32_t lngProjektID, const QString& strName);
    bool LeseAnlagenplanBezeichnung(int32_t lngID, QString& strName);
    void SetGewerbeVersion(bool blnGewerbe);
    // True when the program is asked to end; false when the save query was cancelled.
    bool ProgrammBeenden();
    void setStrBezeichnung(const QString& s);
    // The context the window works in.
    Anwendung& Kontext() const { return m_anwendung; }

    // --- menu handlers ("&Projekt")
    void mnuDateiNeu_Click();
    void mnuLoad_Click();
    void mnuDateiSaveAs_Click();
    void mnuAnlagenplanDeckblatt_Click();
    void mnuDateiBeenden_Click();
    // --- "Anlagenplan"
    void mnuAnlagenplanNeu_Click();
    void mnuAnlagenplanSpeichern_Click();
    void mnuAnlagenplanSpeichernUnter_Click();
    void mnuAnlagenplanDrucken_Click();
    void mnuAnlagenplanInfo_Click();
    void mnuAnlagenplanVerwaltung_Click();
    void mnuAnlagenplanGewerbebau_Click();
    void mnuAnlagenplanPlan_Click(int index);
    // --- "&Extras", "&Strombelastbarkeit"
    void mnuExtrasListen_Click();
    void mnuExtrasStueckliste_Click(const QString& strTyp);
    void mnuExtrasPruefung_Click();
    void mnuExtrasParvion_Click();
    void mnuStrombelastbarkeit_Click();
    // --- "&Zoom", "&?"
    void mnuZoom_Click(int index);
    void mnuHilfeHandbuch_Click();
    void mnuHilfeBestellschein_Click();
    void mnuHilfeInfo_Click();
    void mnuHilfeInternet_Click();

    // --- editor events
    void ctlNetz_Beenden();
    void ctlNetz_ZoomChange(int32_t lngZoom);
    void ctlNetz_ParvionImportEnabled(bool blnValue);

    // The first activation's work (also run by the activation event).
    void Form_Activate();
    // The zoom item that a fitted zoom with factor f checks: "50%" and "300%" at the limits, else "Vollbild".
    static int VollbildHaken(float f);
    bool ErsterAufruf() const { return blnErsterAufruf; }

    // What the help items open (a test records instead of starting the desktop's application); it answers
    // true when the desktop took the file or address.
    static void setShellOeffner(std::function<bool(const QString&)> oeffner);

private:
    // --- controls
    ctlNetz* m_ctlNetz = nullptr;
    QMenu* mnuDatei = nullptr;
    QMenu* mnuAnlagenplan = nullptr;
    QMenu* mnuExtras = nullptr;
    QMenu* mnuZoomMenu = nullptr;
    QMenu* mnuHilfe = nullptr;
    QAction* mnuAnlagenplanGewerbebau = nullptr;
    QAction* mnuAnlagenplanDummy02 = nullptr;
    QAction* mnuExtrasParvion = nullptr;
    QAction* mnuStrombelastbarkeit = nullptr;
    // The recent-plans group: item 0 always, 1..4 made at run time.
    std::vector<QAction*> mnuAnlagenplanPlan;
    std::array<QAction*, 7> mnuZoom{};
    // Start folder of the project file dialog.
    QString dlgProjektInitDir;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void PlatziereEditor();
    void BaueMenues();
    void befehl(const char* proc, const std::function<void()>& f);
    bool ProjektdateiOffen() const;
    bool KeineProjektdatei();
    void NeuerPlan();
    void SetzeCaption(bool blnMitName);
    void Oeffne(const QString& pfad);
    // The save of "&Speichern" and "Speichern &unter..." with the record ID handed to the store.
    // A full disk or another program using the file is told in a message box that offers to try again.
    bool Speichere(int32_t lngID);
    // One try of that save: a full disk or another program using the file is raised.
    bool SpeichereEinmal(int32_t lngID);
    // False, reported with the open's reason, when the open file's schema was changed since the open into
    // one the open refuses; strVorhaben says what is not done ("gespeichert", "geladen").
    bool SchemaAngenommen(const QString& strVorhaben);

    Anwendung& m_anwendung;
    clsQuenraSpgFall* oEinstieg = nullptr;
    bool blnErsterAufruf = true;
    // Set while the editor's load reports the plan type.
    bool m_blnTypGemeldet = false;
};
