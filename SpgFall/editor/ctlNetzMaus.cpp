// Mouse on the drawing box and the pan button: a press selects the element under the pointer (a right
// press then opens the context menu); the pan button's steps move the drawing origin.
#include "SpgFall/editor/ctlNetz.h"

#include "SpgFall/editor/PalettenZellen.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/VbNum.h"

#include <algorithm>

void ctlNetz::pbNetz_MouseDown(int Button, int, float X, float Y)
{
    if (lngEditorModus != ModusBearbeiten)
        return;
    SelectObjectByPos(X, Y);
    if (Button == 2)
        KontextMenue();
    CheckParvionImportEnabled();
}

void ctlNetz::pbMove_Proceed(int16_t intCellIndex, double dblStepfactor)
{
    if (m_blnProceedLaeuft || !oNetz)
        return;
    m_blnProceedLaeuft = true;
    struct Zurueck {
        bool& f;
        ~Zurueck() { f = false; }
    } zurueck{m_blnProceedLaeuft};

    int32_t x0 = 0, y0 = 0, W = 0, H = 0;
    Ansicht().GetDrawParam(x0, y0, W, H);
    const int32_t step = 5 * kp::CLng(std::min(dblStepfactor, 20.0));
    bool geaendert = true;
    switch (intCellIndex) {
    case verschieben::Links: x0 = std::max(x0 - step, 0); break;
    case verschieben::Rechts:
        x0 += step;
        if (x0 + lngSichtBreite > W) {
            if (lngSichtBreite < W)
                x0 = W - lngSichtBreite;
            else
                geaendert = false;
        }
        break;
    case verschieben::Hoch: y0 = std::max(y0 - step, 0); break;
    case verschieben::Runter:
        y0 += step;
        if (y0 + lngSichtHoehe > H) {
            if (lngSichtHoehe < H)
                y0 = H - lngSichtHoehe;
            else
                geaendert = false;
        }
        break;
    default: geaendert = false; break;
    }
    if (geaendert) {
        Ansicht().DrawMargin(Netz(), x0, y0);
        NetzZeichnen();
    }
}
