// The print walk over one plan: the page drawing of a plan section (18 x 9 cells a page) with the
// continuation from one page to the next, the same pass in report mode (PrintObjectFound for a page's
// tables), and the list walk over the whole plan (ListObjectFound). Whoever prints a plan owns one (the
// print target's page printer, the list window, tests); it refers to the plan, which must outlive it.
//
// While a print run is on (setPrintRun), the plan hands the walk's cell, page origin and page size to its
// elements in place of the screen's (clsNetz::RectL, GetDrawParam, PrintRun), so that the element symbols
// draw onto the page; the end of the run, or of the walk, gives the screen back.
#pragma once

#include "SpgFall/QuenraSpgFallKernExport.h"
#include "SpgFall/elemente/INetzObjekt.h"
#include "SpgFall/netz/modNetdraw.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

class clsNetz;
namespace kp::gdi {
class PictureBox;
}

class KP_SPGFALL_KERN_EXPORT Druckgang {
public:
    explicit Druckgang(clsNetz& netz);
    ~Druckgang();
    Druckgang(const Druckgang&) = delete;
    Druckgang& operator=(const Druckgang&) = delete;

    clsNetz& Netz() const { return m_netz; }

    // True starts a print run (the page continuation starts afresh); False only ends it. While it is on,
    // the plan's RectL, GetDrawParam and element positions are those of the print page; the screen
    // positions stay as they are, and the hit tests always answer for the screen.
    void setPrintRun(bool blnPrintRun);
    bool PrintRun() const { return m_blnPrintRun; }
    // What the walk does with each element: draw it onto the page or only report it.
    enum PrintModusArt : int32_t { PrintZeichnen = 0, PrintMelden = 1 };
    int32_t PrintModus() const { return m_lngPrintModus; }
    void setPrintModus(int32_t lngPrintModus) { m_lngPrintModus = lngPrintModus; }

    // The print cell in whole pixels (halves to the even number, the default rounding mode of nearbyint), and
    // the page origin and size, of the page drawn last.
    int32_t RectL() const { return static_cast<int32_t>(std::nearbyint(m_sngPrintCell)); }
    void GetDrawParam(int32_t& lngXLeft, int32_t& lngYTop, int32_t& lngW, int32_t& lngH) const
    {
        lngXLeft = m_lngPrintXLeft;
        lngYTop = m_lngPrintYTop;
        lngW = m_lngPrintW;
        lngH = m_lngPrintH;
    }
    // The area the page drawing in progress draws into; outside one the default one.
    const Zeichenbereich& Flaeche() const { return m_flaeche; }

    // Draws (PrintZeichnen) or reports (PrintMelden) the next page of the plan section below outlet
    // lngStartKlemme of element lngStartID; true when the section is complete with this page.
    bool PrintNetzTeil(kp::gdi::PictureBox* pb, int32_t lngStartID, int32_t lngStartKlemme, int32_t lngXLeft,
                       int32_t lngYTop);
    void DrawNetTeil(kp::gdi::PictureBox* pb, const NetzObjekt& oStartObject, int32_t lngStartKlemme);

    // Raises ListObjectFound once for every element of the plan in tree order.
    void GetListen();
    // PrintObjectFound passes the level by reference; a handler's change of it does not reach the walk.
    using PrintObjectFoundHandler = std::function<void(int32_t lngID, int16_t intClassID, int32_t& lngEbene)>;
    using ListObjectFoundHandler = std::function<void(int32_t lngID, int16_t intClassID, int32_t lngEbene)>;
    int addPrintObjectFoundHandler(PrintObjectFoundHandler handler);
    void removePrintObjectFoundHandler(int handle);
    int addListObjectFoundHandler(ListObjectFoundHandler handler);
    void removeListObjectFoundHandler(int handle);

private:
    struct Druck;
    float PrintObjectRecursion(Druck& d, int32_t X, int32_t Y, int32_t lngID, int32_t lngStartID,
                               int32_t lngStartKlemme, int32_t n);
    void RaisePrintObjectFound(int32_t lngID, int16_t intClassID, int32_t lngEbene);

    clsNetz& m_netz;
    bool m_blnPrintRun = false;
    int32_t m_lngPrintModus = PrintZeichnen;
    // The page the elements are asked about while they draw.
    float m_sngPrintCell = 60.0f;
    int32_t m_lngPrintXLeft = 0;
    int32_t m_lngPrintYTop = 0;
    int32_t m_lngPrintW = 0;
    int32_t m_lngPrintH = 0;
    Zeichenbereich m_flaeche;
    // The continuation: whether the page drawn last (and the one before) ran full, and where the next
    // page goes on at the first and second level.
    bool m_blnSeiteVoll = false;
    bool m_blnVorherigeSeiteVoll = false;
    int32_t m_lngResume1 = 1;
    int32_t m_lngResumeKnoten2 = -1;
    int32_t m_lngResume2 = -1;
    std::map<int, PrintObjectFoundHandler> m_printHandlers;
    std::map<int, ListObjectFoundHandler> m_listHandlers;
    int m_nextHandler = 1;
};
