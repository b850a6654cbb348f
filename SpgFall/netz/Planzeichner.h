// The screen drawing of a plan: zoom and cell, the drawing origin and canvas, the result labels, the
// drawing options, the editor's drawing context and a larger surface for a larger box, and the plan's
// extent. The editor control owns one and attaches it to its plan (clsNetz::setZeichner), so that the
// elements draw, and are hit, at its cell; whoever else draws a plan (tests, benchmarks) makes its own.
// None of it is stored with the plan.
//
// DrawMargin and DrawNet take the plan they lay out; for their time the plan's elements see this painter
// even where another one (or none) is attached.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/netz/modNetdraw.h"
#include "platform/gdi/Gdi.h"

#include <cmath>
#include <cstdint>

class clsNetz;
namespace kp::gdi {
class PictureBox;
}

class KP_SPGFALL_KERN_EXPORT Planzeichner {
public:
    Planzeichner() = default;
    ~Planzeichner();
    Planzeichner(const Planzeichner&) = delete;
    Planzeichner& operator=(const Planzeichner&) = delete;

    // What a new plan is shown with: zoom 1, the origin at the corner, a 500 x 500 canvas.
    void Init();

    // --- zoom and grid
    void Zoom(int16_t intDirection);
    float ZoomFaktor() const { return m_sngZoomFaktor; }
    void setZoomFaktor(float sngZoomFaktor);
    // Cell edge in whole pixels, halves to the even number (the default rounding mode of nearbyint). Inline,
    // as the two below: every element asks them in every drawing and hit test.
    int32_t RectL() const { return static_cast<int32_t>(std::nearbyint(m_sngCell)); }
    // Drawing origin and canvas size.
    void GetDrawParam(int32_t& lngXLeft, int32_t& lngYTop, int32_t& lngW, int32_t& lngH) const
    {
        lngXLeft = m_lngXLeft;
        lngYTop = m_lngYTop;
        lngW = m_lngCanvasW;
        lngH = m_lngCanvasH;
    }

    // The result label at each node (Labeltyp); LabelKeine shows the element names.
    enum LabelArt : int16_t {
        LabelKeine = 0,
        LabelSpannung = 1,
        LabelStrom = 2,
        LabelLeistungP = 3,
        LabelLeistungQ = 4,
        LabelSpannungsfall = 5,
        LabelStrombegrenzung = 6,
        LabelKurzschlussstrom = 7,
        LabelAbschaltzeit = 8,
        LabelAusloesestrom = 9
    };
    int16_t Labeltyp() const { return m_intLabeltyp; }
    void setLabeltyp(int16_t intLabeltyp) { m_intLabeltyp = intLabeltyp; }
    // Options of the screen drawing the element symbols read.
    struct ZeichenOptionen {
        bool blnVerbraucherSchwarz = false; // consumer symbols black (while the consumer dialog is loaded)
    };
    const ZeichenOptionen& Zeichenoptionen() const { return m_zeichenOptionen; }
    void setZeichenoptionen(const ZeichenOptionen& o) { m_zeichenOptionen = o; }

    // --- drawing
    // Sets the drawing origin and recomputes the plan's extent and the canvas size.
    void DrawMargin(clsNetz& netz, int32_t lngXLeft, int32_t lngYTop);
    void SetzeBildgroesse(int32_t lngWidthPixel, int32_t lngHeightPixel);
    // The editor's memory drawing context (1600 x 1200) the plan is drawn into.
    void setTempDrawDc(kp::gdi::DcHandle hDc) { m_hTempDrawDc = hDc; }
    kp::gdi::DcHandle TempDrawDc() const { return m_hTempDrawDc; }
    // Lays the whole plan out on the grid and draws it, with the labels of Labeltyp, into the box's
    // visible part; a box larger than the drawing context gets a drawing surface of its own size. False
    // when nothing could be drawn.
    bool DrawNet(clsNetz& netz, kp::gdi::PictureBox* pb);
    // Forgets the drawing context and releases the surface made for a larger box.
    void Freigeben();

    // The area the drawing in progress draws into; outside a drawing the default one.
    Zeichenbereich& Flaeche() { return m_flaeche; }
    const Zeichenbereich& Flaeche() const { return m_flaeche; }

private:
    struct Zeichnen;
    float DrawObjectRecursion(Zeichnen& z, int32_t X, int32_t Y, int32_t lngID, int lngTiefe);
    void BerechneAusdehnung(clsNetz& netz);
    void FreigebenZeichenflaeche();

    float m_sngZoomFaktor = 1.0f;
    float m_sngCell = 60.0f;
    int32_t m_lngXLeft = 0;
    int32_t m_lngYTop = 0;
    int32_t m_lngCanvasW = 500;
    int32_t m_lngCanvasH = 500;
    int16_t m_intLabeltyp = LabelKeine;
    ZeichenOptionen m_zeichenOptionen;
    kp::gdi::DcHandle m_hTempDrawDc;
    Zeichenbereich m_flaeche;
    // The plan's extent in cells, and the box's size, of the last layout.
    int32_t m_lngSpalten = 0;
    int32_t m_lngZeilen = 0;
    int32_t m_lngBildBreite = 0;
    int32_t m_lngBildHoehe = 0;
    // Drawing surface for a box larger than the editor's context, kept for the next drawing.
    kp::gdi::DcHandle m_hGrossDc;
    kp::gdi::BitmapHandle m_hGrossBitmap;
    kp::gdi::BitmapHandle m_hGrossVorher;
};
