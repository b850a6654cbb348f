// What the editor control needs of windows that are built elsewhere: the measurement window, the
// project and hover grids of the information panel, the element dialogs and the check dialog. This base answers
// silently (no window, nothing changed); the library's own partner, in use until another is set, opens the real dialogs
// and views, and tests install scripted ones. The main window hears the editor through the control's signals.
#pragma once

#include "SpgFall/QuenraSpgFallExport.h"
#include "SpgFall/editor/EditorUmgebung.h"
#include "SpgFall/elemente/INetzObjekt.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class clsNetz;
namespace kp {
class Grid;
}
namespace modZkCalc {
class Pruefliste;
}

// One element on the plan as the editor refers to it (selection, element under the mouse).
struct udtObjektAuswahl {
    float sngX = -1000.0f;
    float sngY = -1000.0f;
    int32_t lngID = -1;
    NetzObjekt oObjekt;
    int32_t lngClassID = -1;
    int32_t lngZusatz = 0;
};

// The measurement window of one element: voltages and currents per conductor (index 0 N, 1..3 L1..L3).
class IMessFenster {
public:
    virtual ~IMessFenster() = default;
    virtual void Init(const std::array<double, 4>& U_re, const std::array<double, 4>& U_im,
                      const std::array<double, 4>& I_re, const std::array<double, 4>& I_im) = 0;
    virtual void ShowModal() = 0;
};

class EditorPartner {
public:
    virtual ~EditorPartner() = default;

    // A new measurement window (the editor keeps it until its reset); null when none can be made.
    virtual std::unique_ptr<IMessFenster> NeuesMessFenster() { return nullptr; }

    // Grids of the information panel.
    virtual void InitProjektGrid(kp::Grid* /*grd*/) {}
    virtual void InitToolTipGrid(kp::Grid* /*grd*/, int /*lngWidth*/, int /*lngHeight*/, int /*lngLeft*/,
                                 int /*lngTop*/)
    {
    }
    // The cover-sheet grid of the host's project file and plan.
    virtual void FuelleDeckblattDaten(kp::Grid* /*grd*/, const EditorUmgebung& /*umgebung*/) {}
    virtual void FuelleToolTip(kp::Grid* /*grd*/, const udtObjektAuswahl& /*udtObjekt*/) {}
    virtual void FuelleNameStatus(kp::Grid* /*grd*/, const QString& /*strName*/, int16_t /*intStatus*/) {}
    virtual void LoescheBeschriftung(kp::Grid* /*grd*/) {}
    // The ten value cells emptied (empty texts in colour 0).
    virtual void LoescheGridInfo(kp::Grid* /*grd*/) {}

    // Element dialogs: each loads its dialog, fills it, shows it modally, reads its result and unloads it.
    // Name of a node (blnIsVerteilung) or a terminal; true when the name was written back.
    virtual bool VerteilungDialog(const std::shared_ptr<clsNetz>& /*netz*/, const NetzObjekt& /*element*/,
                                  bool /*blnIsVerteilung*/)
    {
        return false;
    }
    // Meter type: false when the dialog could not be filled (not shown); otherwise intTyp is the type
    // chosen (the initial one after Esc, -1 after "Abbrechen").
    virtual bool ZaehlerDialog(int16_t& /*intTyp*/) { return false; }
    // Network settings; true after "Übernehmen" wrote them into the model.
    virtual bool EinstellungenDialog(const std::shared_ptr<clsNetz>& /*netz*/) { return false; }
    // Consumer on the node's outlet (new or existing); true when it was created or changed, and then
    // lngVerbraucherID is its element ID.
    virtual bool VerbraucherDialog(const std::shared_ptr<clsNetz>& /*netz*/, const NetzObjekt& /*knoten*/,
                                   int32_t /*lngAbgangNr*/, int32_t& /*lngVerbraucherID*/)
    {
        return false;
    }
    // Branch on the node's outlet (new with its end node, or existing), its cable edited through the host's
    // cable component; true after a commit.
    virtual bool ZweigDialog(const std::shared_ptr<clsNetz>& /*netz*/, const NetzObjekt& /*knoten*/,
                             int32_t /*lngAbgangNr*/, const EditorUmgebung& /*umgebung*/)
    {
        return false;
    }

    // The check dialog in result mode after a check run of the plan, on its check list.
    virtual void PruefungsErgebnisse(modZkCalc::Pruefliste& /*liste*/) {}
};

// The partner in use (never null: the library's own until one is set). Setting null restores it.
KP_SPGFALL_TEST_EXPORT EditorPartner& editorPartner();
KP_SPGFALL_TEST_EXPORT void setEditorPartner(std::shared_ptr<EditorPartner> partner);
