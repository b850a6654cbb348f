// The parts-list window "Stücklisten": the list the builder puts into grdListe, the user's free lines in
// the block "Sonstiges" below it (stored in STUECKLISTE of the project file), the page selection for the
// list's page, and the text export.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/druck/Druckprojekt.h"
#include "SpgFall/druck/FreieZeilen.h"
#include "platform/ado/Ado.h"
#include "platform/controls/Formular.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class clsNetz;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
namespace kp {
class Grid;
}

class StuecklisteSpeicher;
// The free-line storage of the project's plan: its project file under the plan's project number (0 while
// the plan was never saved).
std::unique_ptr<StuecklisteSpeicher> StuecklistenSpeicher(const Druckprojekt& projekt);

// Fills the grid with the parts list of kind strTyp ("0" by installation, "1" overall), the "Sonstiges"
// heading and the free lines from `leser`; gives the heading's row and whether anything was worth listing.
// By default the parts-list builder (clsStuecklistenBau); tests may set another.
using StuecklistenBauer = std::function<void(kp::Grid& grd, clsNetz& netz, const QString& strTyp,
                                             FreieZeilenLeser* leser, int32_t& lngSonstigesZeile, bool& blnSinnvoll)>;
KP_SPGFALL_TEST_EXPORT void setStuecklistenBauer(StuecklistenBauer b);

class KP_SPGFALL_TEST_EXPORT frmStueck : public kp::Formular {
    Q_OBJECT
public:
    explicit frmStueck(QWidget* parent = nullptr);
    ~frmStueck() override;

    // Builds the list of kind strTypInit for the plan, with the free lines the project keeps for it; always
    // true. blnSinnvoll: something was worth listing.
    bool Init(std::shared_ptr<clsNetz> oNetzInit, const Druckprojekt& projekt, const QString& strTypInit,
              bool& blnSinnvoll);
    // The element selected in the editor (-1: none); a selected branch preselects its plan page on print.
    void setAuswahl(int32_t lngID) { m_lngAuswahlID = lngID; }

    kp::Grid* grdListe() const { return m_grd; }
    int32_t lngSonstigesZeile() const { return m_lngSonstigesZeile; }
    bool HaeltNetz() const { return m_oNetz != nullptr; }

    // Menu commands.
    void mnuNeu_Click();
    void mnuEinfuegen_Click();
    void mnuAendern_Click();
    void mnuLoeschen_Click();
    void mnuDrucken_Click();
    void mnuExport_Click();
    void cmdExportOK_Click();
    void cmdExportAbbrechen_Click();
    void mnuSchliessen_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int r) override;

private:
    void BaueListe();
    void Freigabe();
    void schreibeZeile(int r, const FreieZeile& z);
    // Opens the dialog over row r; true after "Ok" with the texts in z.
    bool dialog(int r, FreieZeile& z);
    void meldeFehler(const QString& text);
    void legeGroesseFest();

    // Controls, found by their object names (the member names).
    QAction* mnuAendern = nullptr;
    QAction* mnuEinfuegen = nullptr;
    QAction* mnuNeu = nullptr;
    QAction* mnuLoeschen = nullptr;
    QMenu* mnuBearbeiten = nullptr;
    QGroupBox* fraExport = nullptr;
    QLabel* lblExport = nullptr;
    QComboBox* ComboDir = nullptr;

    std::shared_ptr<clsNetz> m_oNetz;
    Druckprojekt m_projekt;
    QString m_strTyp;
    int32_t m_lngSonstigesZeile = -1;
    int32_t m_lngAuswahlID = -1;
    bool m_blnSinnvoll = false;
    QMenuBar* m_menu = nullptr;
    kp::Grid* m_grd = nullptr;
};
