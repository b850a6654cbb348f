// Saving and loading the plan in the editor: the plan tables' writer and reader with the editor's steps
// around them. A load builds into a fresh model and takes it over only when it succeeded, so a failed
// load leaves the previous plan in the editor, editable.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/editor/PlanTabellenZugang.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/FpBtn.h"
#include "platform/core/ErrTrap.h"
#include "shared/modVkt.h"

#include <QScrollBar>
#include <optional>

bool ctlNetz::Speichern(int32_t lngProjektID)
{
    const PlanSpeichernFn& speichern = planTabellen().Speichern;
    if (!speichern || !oNetz)
        return false;
    // A failed save leaves the plan marked as changed, so that the save query still asks.
    if (!speichern(Umgebung().cnnProjektdatei, *oNetz, lngProjektID))
        return false;
    m_blnChanged = false;
    return true;
}

bool ctlNetz::Laden(int32_t lngSpgFallID)
{
    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("ctlNetz"), QStringLiteral("Laden"));
    lngEditorModus = ModusLaden;
    lngMarkiertID = -1;

    std::optional<bool> gewerbe;
    auto neu = std::make_shared<clsNetz>();
    PlanLadeHooks hooks;
    hooks.ZeileGefunden = [&] {
        MousePointerBusy();
        setStatusAktuell(false);
        pbNetz->setRahmenSichtbar(false);
    };
    // Elements that look at the plan type while they load see the plan's own type.
    hooks.SetGewerbeVersion = [&](bool b) {
        gewerbe = b;
        neu->setGewerbebau(b);
    };

    // Every way out that is not a success: the previous plan and its type stay, editing mode returns.
    auto zurueck = [&] {
        MousePointerDefault();
        lngEditorModus = ModusBearbeiten;
        ZeigeStatus();
        return false;
    };

    bool ok = false;
    const PlanLadenFn& laden = planTabellen().Laden;
    if (!trap.step([&] { ok = laden && laden(Umgebung().cnnProjektdatei, *neu, lngSpgFallID, hooks); }) || !ok)
        return zurueck();

    const std::shared_ptr<clsNetz> alt = oNetz;
    // The check selection is the user's, not the stored plan's: the loaded plan takes it over.
    if (alt)
        neu->Pruefpunkte() = alt->Pruefpunkte();
    oNetz = neu;
    oNetzGlobal = oNetz;
    // The loaded plan is shown at zoom 1 from the corner, with the element names.
    neu->setZeichner(m_zeichner.get());
    m_zeichner->Init();
    m_zeichner->setLabeltyp(Planzeichner::LabelKeine);
    if (alt) {
        alt->setZeichner(nullptr);
        alt->DeleteAll();
    }
    if (gewerbe)
        emit GewerbeVersion(*gewerbe);

    float f = 0.0f;
    const bool ansicht = trap.step([&] {
        MousePointerDefault();
        pbNetz->setVisible(false);
        lngSelectID = -1;
        lngSelectClassID = -1;
        oSelectObject = {};
        CheckParvionImportEnabled();
        int32_t x0 = 0, y0 = 0, W = 0, H = 0;
        Ansicht().GetDrawParam(x0, y0, W, H);
        Ansicht().DrawMargin(Netz(), x0, y0);
        HScroll->setValue(0);
        VScroll->setValue(0);
        // Releasing the action palette from code is no command.
        m_blnPaletteStill = true;
        struct Still {
            bool& f;
            ~Still() { f = false; }
        } still{m_blnPaletteStill};
        for (int i = 0; i < fpbZoom->CellCount(); ++i) {
            fpbZoom->setCellIndex(i);
            fpbZoom->setValue(false);
        }
    });
    if (!ansicht || !trap.step([&] { f = ZoomVollbild(); })) {
        MousePointerDefault();
        lngEditorModus = ModusBearbeiten;
        ZeigeStatus();
        return false;
    }
    if (f != 0.5f && f != 3.0f)
        emit ZoomChange(0);
    m_blnChanged = false;
    lngEditorModus = ModusBearbeiten;
    setStatusAktuell(false);
    return true;
}
