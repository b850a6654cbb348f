// The page selection "Druckseitenauswahl": the pages of the plan as a tree to tick, and the runs that
// produce them on the printer, as page bitmaps in a sub-folder of the export folder, or into a
// word-processor document. The window draws nothing itself: DruckeSeiten calls the page routines of the
// print binding (DruckAnbindung.h) over the plain page list.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/druck/DruckLauf.h"
#include "SpgFall/druck/Druckprojekt.h"
#include "platform/controls/Formular.h"

#include <QIcon>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace kp::gdi {
class PictureBox;
}

class KP_SPGFALL_TEST_EXPORT frmSelPrint : public kp::Formular {
    Q_OBJECT
public:
    explicit frmSelPrint(QWidget* parent = nullptr);
    ~frmSelPrint() override;

    // Keeps the plan and the project its pages show; always true. Call before the window loads: loading
    // builds the tree from the plan.
    bool Init(std::shared_ptr<clsNetz> oNetzInit, const Druckprojekt& projekt);
    // Builds the tree once (also done by the first setsPageID).
    void Laden();
    bool Geladen() const { return m_geladen; }
    // The page key to preselect; the first non-empty value ticks its page.
    void setsPageID(const QString& strPageID);

    // The run over the ticked pages: 1 a page produced, 0 none, -1 stopped on an error (message shown).
    int DruckeSeiten();

    // Commands (the buttons' handlers).
    void cmdPrint_Click();
    void Command1_Click();
    void cmdExportWord_Click();
    void cmdExportBMP_Click();
    void pbOK_Click();
    void pbAbbrechen_Click();
    void cmdOpt_Click(int index);
    void cmdBack_Click();
    void FreigabeSetzen(bool blnWert);

    // The page list as the tree shows it (insertion order).
    const SeitenListe& Seiten() const { return m_seiten; }
    SeitenListe& Seiten() { return m_seiten; }
    // A click on node i of the list.
    void KlickeSeite(int i);
    bool HaeltNetz() const { return m_oNetz != nullptr; }

    // The abort flag of the word-processor export (set by a close request).
    bool ExportAbbruch() const { return m_blnExportAbbruch; }

protected:
    bool SchliessFeld() override;

private:
    void baueBaum();
    void zeigeHaken();
    void meldung(const QString& text, bool rot = false);
    bool schliessen();

    std::shared_ptr<clsNetz> m_oNetz;
    Druckprojekt m_projekt;
    SeitenListe m_seiten;
    std::vector<QTreeWidgetItem*> m_items;
    QString m_strPageID;
    QString m_startVerzeichnis;
    bool m_geladen = false;
    bool m_blnExportAbbruch = false;
    QIcon m_haken[2]; // "UnChecked", "Checked"

    QGroupBox* fraSeiten = nullptr;
    QTreeWidget* TreePrint = nullptr;
    QGroupBox* fraMark = nullptr;
    QPushButton* cmdOpt[3] = {};
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdExportWord = nullptr;
    QPushButton* cmdExportBMP = nullptr;
    QPushButton* cmdBack = nullptr;
    QLabel* lblMeldung = nullptr;
    QGroupBox* fraExpPath = nullptr;
    QLabel* lblExport = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboDir = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbAbbrechen = nullptr;
    kp::gdi::PictureBox* picBuffer = nullptr;
    kp::gdi::PictureBox* picPrint = nullptr;
};
