// The plan editor control: the working surface of the plan editor. It owns the plan's network model,
// shows the plan in a drawing box with two scroll bars and a selection frame, offers the tool palettes,
// the information panel and the status bar, and keeps the selection, the marked subtree and the editor mode
// that every editing command shares (the result state is the plan's own).
//
// The main window carries one instance. Handlers of mouse, scroll bars, timers and palettes run under a
// command guard (module "ctlNetz"), so no run-time error reaches Qt. Windows that are built elsewhere
// (element dialogs, measurement window, information grids) are reached through EditorPartner, the main
// window through the control's signals; the plan tables through PlanTabellenZugang. What the host lends the
// editor (cable component, project file, trace) it reads from the host's EditorUmgebung.
//
// Sizes: the layout is computed in pixels and twips (15 per pixel) as the palettes' cells are.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/editor/EditorPartner.h"
#include "SpgFall/editor/EditorUmgebung.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PictureBox.h"

#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class clsNetz;
class Planzeichner;
class fpBtn;
class PressButton;
class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;
namespace kp {
class Grid;
}

// The drawing box: the plan's picture with the selection frame drawn over it, each pixel of the frame
// becoming not(screen XOR pen), so that the symbols under it stay visible.
class KP_SPGFALL_TEST_EXPORT NetzBildBox : public kp::gdi::PictureBox {
    Q_OBJECT
public:
    using PictureBox::PictureBox;

    // The selection frame shpRect (pixels of the box).
    struct Rahmen {
        bool Visible = false;
        QRect geometrie;
    };
    const Rahmen& shpRect() const { return m_shpRect; }
    void setRahmenSichtbar(bool on);
    void setRahmen(const QRect& r);

    static constexpr kp::gdi::Color kRahmenFarbe = 0x0000C0C0;
    static constexpr kp::gdi::Color kRahmenFuellung = 0x00C0FFFF;

signals:
    void MausGedrueckt(int button, int shift, float X, float Y);
    void MausBewegt(int button, int shift, float X, float Y);
    void DoppelKlick();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    Rahmen m_shpRect;
};

class KP_SPGFALL_TEST_EXPORT ctlNetz : public QWidget {
    Q_OBJECT
public:
    explicit ctlNetz(QWidget* parent = nullptr);
    ~ctlNetz() override;

    // --- public members
    // Fills the information panel from the open project and plan: the project grid, and the element under
    // the mouse's last place, as after an edit (the host calls it after a save, a load or a type change).
    void AktualisiereTooltip();
    void setInhaltPicBox(const QVariant& picDumm);
    void Init(bool blnStart = false);
    // What the host lends the editor; it stays the host's and must outlive the control or be unset. Without
    // one the editor has no cable component, no project file and no trace.
    void setUmgebung(const EditorUmgebung* umgebung) { m_umgebung = umgebung; }
    const EditorUmgebung& Umgebung() const;
    void setStatusAktuell(bool v);
    bool StatusAktuell() const { return m_blnStatusAktuell; }
    NetzBildBox* InhaltPicBox() const { return pbNetz; }
    void setChanged(bool v) { m_blnChanged = v; }
    bool Changed() const { return m_blnChanged; }
    void NetzZeichnen();
    void SelectObject(int32_t lngID, int32_t lngZusatz);
    void GetSelectObject(int32_t& lngID, int32_t& lngZusatz) const;
    float ZoomVollbild();
    void Zoom(int32_t lngZoom);
    void PositionierungControls();
    // The visible height, bounded by the top of the information panel.
    int32_t SichtBisInfofenster(int32_t lngHoehe) const;
    bool Speichern(int32_t lngProjektID);
    bool Laden(int32_t lngSpgFallID);
    void ResetControl();
    void setPBVisible(bool v);
    bool PBVisible() const;

    // The editor's state as one record, for reading: the selection, the marked subtree, the mode, the
    // view's size, the element under the mouse and the measurement window.
    struct EditorZustand {
        int32_t lngSelectID;
        int32_t lngSelectClassID;
        int32_t lngZusatz;
        float sngSelectX;
        float sngSelectY;
        int32_t lngMarkiertID;
        int32_t lngEditorModus;
        bool blnInitLaeuft;
        int32_t lngSichtBreite;
        int32_t lngSichtHoehe;
        udtObjektAuswahl udtHover;
        const IMessFenster* oMessen;
    };
    EditorZustand Zustand() const;
    // Editing, or a plan being loaded.
    enum EditorModus : int32_t { ModusBearbeiten = 0, ModusLaden = 4 };
    // The plan the control owns (none after ResetControl).
    clsNetz* Plan() const { return oNetz.get(); }

    // The painter the control draws its plan with and attaches to it: zoom, origin, labels.
    const Planzeichner& Zeichner() const { return *m_zeichner; }
    // The drawing surface made at creation (0 when that failed).
    kp::gdi::DcHandle hdcTemp() const { return m_hdcTemp; }
    // Size of the drawing surface the next control makes (a test makes it fail with 0).
    static void setTempDcGroesse(long lngBreite, long lngHoehe);

    // --- handlers (public so that the main window's modules and tests can run them as the user would)
    void Messen();
    void CheckParvionImportEnabled();
    void HScroll_Change();
    void VScroll_Change();
    void fpBerechnung_Click();
    void fpPruefung_Click();
    void fpbToolTip_Click();
    void pbNetz_MouseDown(int Button, int Shift, float X, float Y);
    void pbNetz_MouseMove(int Button, int Shift, float X, float Y);
    void pbMove_Proceed(int16_t intCellIndex, double dblStepfactor);
    bool IstImMarkiertenTeilnetz();
    // The subtree from oWurzel: every element marked (blnSelected), or collected in walk order.
    void MarkiereTeilnetz(const NetzObjekt& oWurzel);
    std::vector<NetzObjekt> SammleTeilnetz(const NetzObjekt& oWurzel);
    // Status bar text and result palettes by editor mode and result state (after a check or calculation).
    void ZeigeStatus();

    // How a context menu is shown: popup() at the mouse unless a test replaced it (empty: popup again).
    using MenueAnzeige = std::function<void(QMenu* menu, const QPoint& pos)>;
    static void setMenueAnzeige(MenueAnzeige anzeige);

    // --- editing commands (each run by its menu item, palette cell or double click under the undo guard)
    void VerteilungBearbeiten();
    void AbgangHinzufuegen();
    void VerbraucherAnschliessen();
    void ZweigAnschliessen();
    void NetzeinspeisungBearbeiten();
    void VerbraucherBearbeiten();
    void VerbraucherLoeschen();
    void ZweigEigenschaften();
    void ZweigBearbeiten();
    void TeilnetzLoeschen();
    void TeilnetzMarkieren(bool blnAnzeigen);
    void TeilnetzKopieren(bool blnVerschieben);
    void ZweigLoeschen();
    void InSichtScrollen();
    // Edits one element in the dialog of its class; true when it changed.
    bool ElementBearbeiten(NetzObjekt& obj, bool& blnCalcOnly);
    // Runs an editing command: a run-time error, or an error a model call reported and the user did not
    // retry, puts the plan and the editor's state back as they were before the command; the run-time
    // error then goes on to the command guard ("ctlNetz", the command's name).
    void mitRuecknahme(const std::function<void()>& f);
    // The command in a handler: guard and undo.
    void befehlRuecknahme(const char* proc, const std::function<void()>& f);

signals:
    void Beenden();
    void ZoomChange(int32_t lngZoom);
    void ParvionImportEnabled(bool blnValue);
    // A loaded plan brought its type (commercial building or not) for the main window's switch.
    void GewerbeVersion(bool blnGewerbe);
    // The edit palette's save cell: the main window's "&Speichern".
    void SpeichernAngefordert();

protected:
    // Commands of the palettes, the context menu and the double click.
    virtual void fpbMenu_Click();
    virtual void fpbZoom_Click();
    virtual void KontextMenue();
    virtual void pbNetz_DblClick();
    // One connection of a copy (a test refuses one here).
    virtual bool VerbindeKopie(int32_t lngIDVon, int32_t lngIDNach, int32_t lngKlemme);

    void resizeEvent(QResizeEvent* e) override;

private:
    // Tests set up states here that no single user step reaches.
    friend struct ctlNetzTestZugang;

    // --- state
    // The plan; the control owns it and publishes it as the library's open plan (oNetzGlobal).
    std::shared_ptr<clsNetz> oNetz;
    int32_t lngSelectID = -1;
    NetzObjekt oSelectObject;
    int32_t lngSelectClassID = -1;
    int32_t lngZusatz = 0;
    float sngSelectX = -1000.0f;
    float sngSelectY = -1000.0f;
    int32_t lngMarkiertID = -1;
    int32_t lngEditorModus = ModusBearbeiten;
    bool blnInitLaeuft = false;
    int32_t lngSichtBreite = 0;
    int32_t lngSichtHoehe = 0;
    udtObjektAuswahl udtHover;
    std::unique_ptr<IMessFenster> oMessen;

    // --- constituents
    QWidget* pbMenu;
    fpBtn* fpbMenu;
    fpBtn* fpbZoom;
    fpBtn* fpPruefung;
    fpBtn* fpBerechnung;
    fpBtn* fpbToolTip;
    PressButton* pbMove;
    NetzBildBox* pbNetz;
    QScrollBar* VScroll;
    QScrollBar* HScroll;
    QStatusBar* statBar;
    QLabel* statBarPanel1;
    QWidget* picToolTip;
    kp::Grid* grdDeckblatt;
    kp::Grid* grdInfo;

    // --- context menus (hidden; their items pop up at the mouse)
    QMenu* mnuVerteilung;
    QMenu* mnuVerbraucher;
    QMenu* mnuZweig;
    QMenu* mnuNetzeinspeisung;
    QAction* mnuVerteilungLoeschen;
    QAction* mnuVerteilungMarkieren;
    QAction* mnuVerteilungVerschieben;
    QAction* mnuVerteilungKopieren;
    QAction* mnuZweigLoeschen;

    const EditorUmgebung* m_umgebung = nullptr;

    void InitPruefungPalette();
    void ErzeugeMenues();
    // Cell 1 of the edit palette: the element in the selected slot of a branch, or the node's name.
    void NetzelementBearbeiten();
    // Marks the marked subtree again after a refused delete.
    void MarkierungZeigen();
    // Walks the subtree from oWurzel and does tun with each element it reaches; an element tun fails on is
    // reported and the walk goes on.
    void BesucheTeilnetz(const NetzObjekt& oWurzel, const std::function<void(NetzObjekt)>& tun);
    void SelectObjectByPos(float X, float Y);
    bool HoverObjectByPos(float X, float Y);
    void SetSelectRect(float X, float Y);
    void ResultPaletteClick(fpBtn* palette, bool blnPruefung);
    bool ErzeugeTempDC();
    void LoescheTempDC();
    void KopiereAuswahl();
    // Fills the information panel again for the element under the mouse's last place on the plan, so that
    // it shows the plan as a command left it.
    void InfoErneuern();
    // Places the information panel on the status bar across a plan view lngBildBreite pixels wide, and
    // lays out its grids anew when blnGridsNeu or when its size changed.
    void PlatziereInfofenster(int lngBildBreite, bool blnGridsNeu);
    void NeuesNetz();
    // The plan; "no object" (91) when there is none.
    clsNetz& Netz() const;
    // The plan's painter; "no object" (91) when there is no plan, as for the plan itself.
    Planzeichner& Ansicht() const;
    // Runs a handler without a trap of its own under the command guard.
    void befehl(const char* proc, const std::function<void()>& f);

    bool m_blnStatusAktuell = false;
    bool m_blnChanged = false;
    bool m_blnZeichnetGerade = false;
    bool m_blnProceedLaeuft = false;
    // While code releases the action palette, its click is no command.
    bool m_blnPaletteStill = false;
    // The mouse's last place on the drawing box (pixels); none before the first move.
    std::optional<QPointF> m_mausZuletzt;

    std::unique_ptr<Planzeichner> m_zeichner;
    kp::gdi::DcHandle m_hdcBildschirm;
    kp::gdi::DcHandle m_hdcTemp;
    kp::gdi::BitmapHandle m_hbmTemp;
    kp::gdi::BitmapHandle m_hbmAlt;
};
