// How tests and benchmarks reach the plan editor control's insides: its constituents by their object
// names, its state through its read-only record, and the few states they set up directly that no single
// user step reaches (a view narrower than the control can be laid out, a subtree marked at any element,
// a mode held, no selection left).
#pragma once

#include "SpgFall/editor/PalettenZellen.h"
#include "SpgFall/editor/PressButton.h"
#include "SpgFall/editor/ctlNetz.h"
#include "platform/controls/FpBtn.h"
#include "tests/Kind.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>

struct ctlNetzTestZugang {
    static void setSichtBreite(ctlNetz& c, int32_t lngBreite) { c.lngSichtBreite = lngBreite; }
    static void setSichtHoehe(ctlNetz& c, int32_t lngHoehe) { c.lngSichtHoehe = lngHoehe; }
    static void setMarkiert(ctlNetz& c, int32_t lngID) { c.lngMarkiertID = lngID; }
    static void setEditorModus(ctlNetz& c, int32_t lngModus) { c.lngEditorModus = lngModus; }
    static void setInitLaeuft(ctlNetz& c, bool bln) { c.blnInitLaeuft = bln; }
    // The selected ID alone, the rest of the selection as it was.
    static void setSelectID(ctlNetz& c, int32_t lngID) { c.lngSelectID = lngID; }
};

namespace kptest {

// The palettes fpbMenu, fpbZoom, fpPruefung, fpBerechnung and fpbToolTip.
inline fpBtn* palette(const ctlNetz& c, const char* name)
{
    return Kind<fpBtn>(c, name);
}

// VScroll and HScroll.
inline QScrollBar* leiste(const ctlNetz& c, const char* name)
{
    return Kind<QScrollBar>(c, name);
}

inline PressButton* pbMove(const ctlNetz& c)
{
    return Kind<PressButton>(c, "pbMove");
}

inline QStatusBar* statBar(const ctlNetz& c)
{
    return Kind<QStatusBar>(c, "statBar");
}

// The palette column pbMenu and the information panel picToolTip.
inline QWidget* teil(const ctlNetz& c, const char* name)
{
    return Kind<QWidget>(c, name);
}

// The context menus (mnuVerteilung, mnuVerbraucher, mnuZweig, mnuNetzeinspeisung) and their items.
inline QMenu* menue(const ctlNetz& c, const char* name)
{
    return Kind<QMenu>(c, name);
}

inline QAction* eintrag(const ctlNetz& c, const char* name)
{
    return Kind<QAction>(c, name);
}

} // namespace kptest
