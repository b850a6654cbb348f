// The cover-sheet dialog "Projektdaten": edits the project's cover sheet (table Deckblatt) and the user's
// address lines, and carries the new-project and save-as commands, which ask for a file name on OK.
//
// The caller makes the dialog, calls one entry procedure (InitDeckblatt, InitNeuesProjekt or
// InitSpeichernUnter), shows it with kp::ShowModal when that returned true, and afterwards reads
// frmDeckblatt::blnDeckblattOk, which outlives the dialog. The dialog closes itself after a successful OK
// and on Abbrechen; a failed OK leaves it open with the input. Reports as "frmDeckblatt".
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "platform/ado/Ado.h"
#include "platform/controls/Formular.h"

#include <QString>
#include <array>
#include <cstdint>

class Anwendung;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class KP_SPGFALL_TEST_EXPORT frmDeckblatt : public kp::Formular {
    Q_OBJECT
public:
    enum class Modus { Bearbeiten, NeuesProjekt, SpeichernUnter };

    // The dialog works on the context's project file and user data; the context must outlive it.
    explicit frmDeckblatt(Anwendung& anwendung, QWidget* parent = nullptr);

    // True when the last OK saved successfully; False after every entry procedure.
    static inline bool blnDeckblattOk = false;

    bool InitDeckblatt(int32_t lngAnlagenplanID);
    bool InitNeuesProjekt();
    bool InitSpeichernUnter();
    // Writes the address lines and the first cover-sheet row of the open project. A full disk or another
    // program using the file is told in a message box that lets the user try again.
    bool DeckblattSpeichern();

    // The file commands (frmDeckblattDatei.cpp).
    bool ProjektSpeichernUnter();
    bool ProjektSpeichernNeues();
    // Every plan record of the open project gets the two dates of the dialog (one date-only row when
    // there is none), in one transaction.
    bool ProjektErstelldatumSpeichern();
    void SchreibeDatenInIni();
    void LeseDatenAusIni();

    Modus modus() const { return m_modus; }

    // Handlers, public so that the main window and tests run them as the user would.
    void pbOk_Click();
    void pbAbbrechen_Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // One attempt of DeckblattSpeichern; a full disk or a file in use is raised to it.
    bool DeckblattSchreiben();
    bool InitDeckblattNeu();
    void setzeKopf();
    // The file dialog until a file is chosen that may be written; false when it was cancelled.
    bool WaehleZiel(bool blnNeu, QString& strZiel);
    void entlade();

    Anwendung& m_anwendung;
    Modus m_modus = Modus::Bearbeiten;

    // Controls, found by their object names ("lblKopf_0".., "txtKopf_0".., "lblDaten_0".., "txtDaten_0"..;
    // the others by their member names).
    std::array<QLabel*, 6> lblKopf{};
    std::array<QLineEdit*, 6> txtKopf{};
    std::array<QLabel*, 12> lblDaten{};
    std::array<QLineEdit*, 12> txtDaten{};
    QLabel* lblProjektDateiTitel = nullptr;
    QLabel* lblProjektDatei = nullptr;
    QGroupBox* fraKopf = nullptr;
    QGroupBox* fraDaten = nullptr;
    QPushButton* pbOk = nullptr;
    QPushButton* pbAbbrechen = nullptr;
};

// The three uses of the dialog as the main window's "&Projekt" menu needs them (also the save query's
// road with no project file open, which runs the save-as form): load, set up, show modally, unload.
// The new-project and save-as forms answer blnDeckblattOk.
KP_SPGFALL_TEST_EXPORT bool DeckblattNeuesProjekt(Anwendung& anwendung);
KP_SPGFALL_TEST_EXPORT bool DeckblattSpeichernUnter(Anwendung& anwendung);
KP_SPGFALL_TEST_EXPORT void DeckblattProjektdaten(Anwendung& anwendung, int32_t lngAktProjektID);
