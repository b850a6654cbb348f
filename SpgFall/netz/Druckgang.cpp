// The print walk (see Druckgang.h): the section of a plan below one outlet of one node, page by page (18 x 9
// cells), with the continuation between the calls kept in the walk and marked by an arrow on the next page;
// the same pass in report mode raises PrintObjectFound for the page's tables. Also the list walk
// (ListObjectFound) over the whole plan.
#include "SpgFall/netz/Druckgang.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/ZeichenHilfen.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modNetdraw.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modGDI.h"

#include <algorithm>
#include <cmath>

using namespace kp::gdi;

namespace {

using zeichenhilfen::fehlerText;
using zeichenhilfen::runde;

} // namespace

// What one page drawing works with.
struct Druckgang::Druck {
    DcHandle dc;
    float c = 0.0f;
    int32_t lngBildBreite = 0;
    int32_t lngBildHoehe = 0;
    // Where this page continues a second-level node (its arrow).
    int32_t lngPfeilKnoten2 = -1;
    int32_t lngPfeilAbgang2 = -1;
};

// --- print run

Druckgang::Druckgang(clsNetz& netz) : m_netz(netz)
{
}

Druckgang::~Druckgang()
{
    // A run still on gives the plan back its screen; a walk that has ended does not touch the plan.
    if (m_blnPrintRun)
        setPrintRun(false);
}

void Druckgang::setPrintRun(bool blnPrintRun)
{
    m_blnPrintRun = blnPrintRun;
    if (blnPrintRun)
        m_netz.m_druckgang = this;
    else if (m_netz.m_druckgang == this)
        m_netz.m_druckgang = nullptr;
    if (blnPrintRun) {
        m_lngResume1 = 1;
        m_lngResumeKnoten2 = -1;
        m_lngResume2 = -1;
        m_blnSeiteVoll = false;
    }
}

bool Druckgang::PrintNetzTeil(PictureBox* pb, int32_t lngStartID, int32_t lngStartKlemme, int32_t lngXLeft,
                              int32_t lngYTop)
{
    if (lngXLeft >= 1080)
        kp::raise(kp::err::InvalidCall, QStringLiteral("clsNetz"),
                  QStringLiteral("Der linke Rand von %1 Pixeln lässt keinen Platz für die Druckseite.").arg(lngXLeft));
    m_lngPrintXLeft = lngXLeft;
    m_lngPrintYTop = lngYTop;
    m_sngPrintCell = 943.0f / float(1080 - lngXLeft) * 60.0f;
    m_lngPrintW = m_netz.RectL() * 18;
    m_lngPrintH = m_netz.RectL() * 9;
    m_blnVorherigeSeiteVoll = m_blnSeiteVoll;
    m_blnSeiteVoll = false;
    // A call after a complete page begins a section (or reports one): no continuation to carry over.
    if (!m_blnVorherigeSeiteVoll) {
        m_lngResume1 = 1;
        m_lngResumeKnoten2 = -1;
        m_lngResume2 = -1;
    }
    NetzObjekt oStart = m_netz.GetObjectByID(lngStartID);
    if (!oStart)
        kp::raise(kp::err::NoObject, QStringLiteral("clsNetz"));
    DrawNetTeil(pb, oStart, lngStartKlemme);
    return !m_blnSeiteVoll;
}

void Druckgang::DrawNetTeil(PictureBox* pb, const NetzObjekt& oStartObject, int32_t lngStartKlemme)
{
    if (!pb)
        kp::raise(kp::err::NoObject, QStringLiteral("clsNetz"));
    pb->setScaleMode(PictureBox::ScalePixels);
    pb->setAutoRedraw(true);
    pb->Refresh();

    Druck d;
    d.lngBildBreite = runde(pb->ScaleWidth());
    d.lngBildHoehe = runde(pb->ScaleHeight());
    // The default area, or the box's size when that is larger: a page is never cut off.
    const int32_t lngBreite = std::max(lngZeichenBreite, d.lngBildBreite);
    const int32_t lngHoehe = std::max(lngZeichenHoehe, d.lngBildHoehe);
    // Compatible with the box: a box with a finer raster (a page for a document) gets as fine a drawing.
    DcHandle hScreen = windowDc(pb);
    BitmapHandle hBitmap, hVorher;
    d.dc = gdiCreateMemDC(lngBreite, lngHoehe, hScreen, hBitmap, hVorher);
    if (!d.dc) {
        releaseDc(hScreen);
        kp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"), kp::mb::Critical,
                   QStringLiteral("Korval Pro [Kritischer Fehler]"));
        return;
    }
    Zeichenflaeche flaeche(m_flaeche, lngBreite, lngHoehe);
    gdiFillBackground(pb, d.dc, 0xFFFFFF);
    FontHandle hFont;
    const FontHandle hFontAlt = gdiSelectFont(d.dc, 14, false, hFont);
    setBkMode(d.dc, BkMode::Transparent);
    const auto aufraeumen = [&] {
        if (hFontAlt)
            selectFont(d.dc, hFontAlt);
        if (hFont)
            deleteObject(hFont);
        gdiReleaseMemDC(hVorher, d.dc, hScreen);
    };

    try {
        d.c = m_sngPrintCell;
        const int32_t lngStart = runde(m_sngPrintCell);
        PrintObjectRecursion(d, lngStart, lngStart, oStartObject->ID(), oStartObject->ID(), lngStartKlemme, 0);
        setMapMode(d.dc, MapMode::Text);
        setWindowExt(d.dc, d.lngBildBreite, d.lngBildHoehe);
        setViewportExt(d.dc, d.lngBildBreite, d.lngBildHoehe);
        setWindowOrg(d.dc, 0, 0);
        setViewportOrg(d.dc, 0, 0);
        copyBits(pb->hDC(), 0, 0, d.lngBildBreite, d.lngBildHoehe, d.dc, 0, 0);
        pb->Refresh();
        pb->setAutoRedraw(false);
    } catch (...) {
        aufraeumen();
        throw;
    }
    aufraeumen();
}

namespace {

void ZeichneLabelDruck(DcHandle dc, int32_t L, int32_t lngXLeft, int32_t lngYTop, int32_t lngBildBreite,
                       int32_t lngBildHoehe, float x, float y, const QString& strText, Color lngFarbe)
{
    if (L < 40 || strText.isEmpty())
        return;
    const int32_t xs = runde(x) - lngXLeft;
    const int32_t ys = runde(y) - lngYTop;
    setMapMode(dc, MapMode::Text);
    setViewportExt(dc, lngBildBreite, lngBildHoehe);
    setViewportOrg(dc, 0, 0);
    setWindowOrg(dc, 0, 0);
    setTextColor(dc, lngFarbe);
    drawText(dc, strText, QRect(xs - 100, ys - 5, L + 200, runde(L / 2.0)), dt::Center | dt::NoClip);
}

} // namespace

float Druckgang::PrintObjectRecursion(Druck& d, int32_t X, int32_t Y, int32_t lngID, int32_t lngStartID,
                                      int32_t lngStartKlemme, int32_t n)
{
    const float c = d.c;
    float y = float(Y);
    const bool zeichnen = m_lngPrintModus == PrintZeichnen;
    const bool melden = m_lngPrintModus == PrintMelden;
    try {
        NetzObjekt o = m_netz.GetObjectByID(lngID);
        const auto label = [&](float x, float yl, const QString& text) {
            ZeichneLabelDruck(d.dc, m_netz.RectL(), m_lngPrintXLeft, m_lngPrintYTop, d.lngBildBreite, d.lngBildHoehe, x,
                              yl, text, 0xFF0000);
        };
        const auto haengtAmStart = [&](const NetzObjekt& e) {
            int32_t lngIN = -1, lngKlemme = -1;
            e->Get_ConnectionIN(lngIN, lngKlemme);
            return lngIN == lngStartID && lngKlemme == lngStartKlemme;
        };
        std::vector<int32_t> out, flags;
        switch (o->ClassID()) {
        case klasse::Netzeinspeisung:
            o->Set_Position(float(X), y, 1);
            if (n < 3 && zeichnen)
                o->DrawMetafile(0, d.dc, float(X), y);
            X = runde(X + c);
            if (o->Get_ConnectionsOUT(out, flags) && !out.empty() && out[0] >= 1)
                return PrintObjectRecursion(d, X, runde(y), out[0], lngStartID, lngStartKlemme, n);
            return y;
        case klasse::Zweig: {
            const bool teil =
                n == 0 || (n == 1 && haengtAmStart(o) && !m_blnVorherigeSeiteVoll) || (n == 2 && m_lngResume2 == -1);
            if (melden && teil)
                RaisePrintObjectFound(o->ID(), 9, n);
            std::vector<int32_t> alngSlots;
            o->Get_ZweigObjects(alngSlots);
            for (int32_t i = 1; i <= int32_t(alngSlots.size()); ++i) {
                o->Set_Position(float(X), y, i);
                const int32_t lngSlot = alngSlots[size_t(i - 1)];
                if (lngSlot <= 0) {
                    if (zeichnen && teil)
                        o->DrawMetafile(0, d.dc, float(X), y);
                } else {
                    NetzObjekt e = m_netz.GetObjectByID(lngSlot);
                    e->Set_Position(float(X), y, 1);
                    if (teil && zeichnen) {
                        if (e->ClassID() == klasse::Leitung) {
                            e->setPrintMode(true);
                            e->DrawMetafile(0, d.dc, float(X), y);
                            e->setPrintMode(false);
                        } else {
                            e->DrawMetafile(0, d.dc, float(X), y);
                        }
                        if (e->ClassID() == klasse::Klemme)
                            label(float(X), y - m_netz.RectL() / 8.0f, e->Name());
                    } else if (teil && melden) {
                        RaisePrintObjectFound(e->ID(), e->ClassID(), n);
                    }
                }
                X = runde(X + c);
            }
            if (o->Get_ConnectionsOUT(out, flags) && !out.empty() && out[0] >= 1)
                return PrintObjectRecursion(d, X, runde(y), out[0], lngStartID, lngStartKlemme, n);
            return y;
        }
        case klasse::Verbraucher: {
            const bool teil = n == 2 || n == 3 || (n == 1 && haengtAmStart(o)) || (n == 0 && !m_blnVorherigeSeiteVoll);
            o->Set_Position(float(X), y, 1);
            if (teil && zeichnen) {
                o->DrawMetafile(o->Get_SymbolID(), d.dc, float(X), y);
                label(float(X) + m_netz.RectL() / 2.0f, y - m_netz.RectL() / 8.0f, o->Name());
            } else if (teil && melden) {
                RaisePrintObjectFound(o->ID(), 3, n);
            }
            return y + c;
        }
        case klasse::Verteilung: {
            if (!o->Get_ConnectionsOUT(out, flags))
                return y;
            const int32_t lngAnzahl = int32_t(out.size());
            const bool blnStart = o->ID() == lngStartID;
            float p = 0.0f;
            bool blnPfeilOffen = true;
            bool blnNameGezeichnet = false;
            for (int32_t i = 1; i <= lngAnzahl; ++i) {
                // Page check: the row after the ninth starts the next page.
                if (zeichnen) {
                    if (y / c > 9.0f && !m_blnSeiteVoll) {
                        if (n == 1) {
                            m_lngResume1 = i;
                            m_blnSeiteVoll = true;
                        } else if (n == 2) {
                            m_lngResumeKnoten2 = o->ID();
                            m_lngResume2 = i;
                            m_blnSeiteVoll = true;
                        }
                    } else if (y / c <= 9.0f && !m_blnSeiteVoll) {
                        if (n == 2 && i == lngAnzahl && o->ID() == m_lngResumeKnoten2) {
                            d.lngPfeilKnoten2 = m_lngResumeKnoten2;
                            d.lngPfeilAbgang2 = m_lngResume2;
                            m_lngResumeKnoten2 = -1;
                            m_lngResume2 = -1;
                        } else if (n == 1) {
                            m_lngResume1 = std::max(m_lngResume1, i);
                        }
                    }
                    if (m_lngResumeKnoten2 != -1) {
                        d.lngPfeilKnoten2 = m_lngResumeKnoten2;
                        d.lngPfeilAbgang2 = m_lngResume2;
                    }
                }
                // Which outlets belong to this page.
                bool blnGezeigt = n == 1 || n == 2 || (n == 0 && blnStart && i == lngStartKlemme);
                if (zeichnen && blnGezeigt) {
                    if (m_blnSeiteVoll)
                        blnGezeigt = false;
                    else if (n == 1 && i < m_lngResume1)
                        blnGezeigt = false;
                    else if (n == 2 && o->ID() == m_lngResumeKnoten2 && i < m_lngResume2)
                        blnGezeigt = false;
                }
                // A hidden outlet keeps its row, but nothing of it is drawn.
                const bool blnVersteckt = zeichnen
                                          && ((n == 1 && m_lngResume2 != -1 && m_blnVorherigeSeiteVoll)
                                              || (n == 0 && m_blnVorherigeSeiteVoll));
                o->Set_Position(float(X), y, i);
                if (i > 1) {
                    p = p + c;
                    while (p + c * 0.5f < y) {
                        if (blnGezeigt && zeichnen) {
                            if (i == m_lngResume1 && blnPfeilOffen && !blnVersteckt) {
                                o->setPfeil(true);
                                o->PrintMode(true, clsVerteilung::AbgangVerbinder);
                                blnPfeilOffen = false;
                            }
                            // A piece reaches down to the next one, the last to the outlet row (see the
                            // screen drawing).
                            const float pNext = p + c;
                            const int32_t lngOben = runde(p) - 1;
                            const int32_t lngUnten = runde(pNext + c * 0.5f >= y ? y : pNext) + 1;
                            o->DrawMetafile(-1, d.dc, float(X - m_lngPrintXLeft), float(lngOben - m_lngPrintYTop),
                                            m_netz.RectL(), std::max(lngUnten - lngOben, 1));
                        }
                        p = p + c;
                    }
                }
                if (blnGezeigt && melden) {
                    RaisePrintObjectFound(o->ID(), klasse::Verteilung, n);
                } else if (blnGezeigt && zeichnen) {
                    if (i == 1) {
                        if (!blnVersteckt)
                            blnPfeilOffen = false;
                    } else if (n == 0 && i == lngStartKlemme) {
                        // Only for a drawing that follows: a print symbol left set would show on the screen.
                        if (!blnVersteckt)
                            o->PrintMode(true, clsVerteilung::AbgangEinzeln);
                    } else if (n == 2 && o->ID() == d.lngPfeilKnoten2 && i == d.lngPfeilAbgang2) {
                        o->setPfeil(true);
                        o->PrintMode(true, i == o->AnzahlAbgaenge() ? clsVerteilung::AbgangEinzeln
                                                                    : clsVerteilung::AbgangErster);
                    } else if (n == 1 && i == m_lngResume1 && blnPfeilOffen && !blnVersteckt) {
                        o->setPfeil(true);
                        blnPfeilOffen = false;
                        o->PrintMode(true, i == o->AnzahlAbgaenge() ? clsVerteilung::AbgangEinzeln
                                                                    : clsVerteilung::AbgangErster);
                    }
                    if (!blnVersteckt) {
                        // The name stands once above the node's first row.
                        if (!blnNameGezeichnet)
                            label(float(X), Y - m_netz.RectL() / 8.0f, o->Name());
                        blnNameGezeichnet = true;
                        o->DrawMetafile(i, d.dc, float(X), y);
                    }
                }
                p = y;
                const int32_t lngOut = out[size_t(i - 1)];
                bool blnFolgen = lngOut >= 1 && (i == lngStartKlemme || !blnStart) && n < 3 && blnGezeigt;
                if (blnFolgen && n == 2)
                    blnFolgen = m_netz.GetObjectByID(lngOut)->ClassID() == klasse::Verbraucher;
                if (blnFolgen) {
                    // A chain that ends open gives back the row it started on: it takes one row.
                    const int32_t yKind = runde(y);
                    const float r =
                        PrintObjectRecursion(d, runde(X + c), yKind, lngOut, lngStartID, lngStartKlemme, n + 1);
                    y = r != float(yKind) ? r : y + c;
                } else if (blnGezeigt) {
                    y = y + c;
                }
            }
            return y;
        }
        default: return y;
        }
    } catch (const std::exception& e) {
        kp::MsgBox(fehlerText(e), kp::mb::OKOnly);
        return y;
    }
}

// --- events

void Druckgang::RaisePrintObjectFound(int32_t lngID, int16_t intClassID, int32_t lngEbene)
{
    for (const auto& [handle, handler] : m_printHandlers) {
        int32_t lngKopie = lngEbene;
        handler(lngID, intClassID, lngKopie);
    }
}

int Druckgang::addPrintObjectFoundHandler(PrintObjectFoundHandler handler)
{
    const int handle = m_nextHandler++;
    m_printHandlers.emplace(handle, std::move(handler));
    return handle;
}

void Druckgang::removePrintObjectFoundHandler(int handle)
{
    m_printHandlers.erase(handle);
}

int Druckgang::addListObjectFoundHandler(ListObjectFoundHandler handler)
{
    const int handle = m_nextHandler++;
    m_listHandlers.emplace(handle, std::move(handler));
    return handle;
}

void Druckgang::removeListObjectFoundHandler(int handle)
{
    m_listHandlers.erase(handle);
}

// --- list walk

void Druckgang::GetListen()
{
    const int32_t lngModusAlt = m_lngPrintModus;
    m_lngPrintModus = PrintMelden;
    struct ModusZurueck {
        int32_t& modus;
        int32_t alt;
        ~ModusZurueck() { modus = alt; }
    } zurueck{m_lngPrintModus, lngModusAlt};

    kp::ErrTrap trap(oErrPtnr.get(), QStringLiteral("clsNetz"), QStringLiteral("GetListeObject_Next"));
    // Depth-first with an explicit stack, so that long chains cannot exhaust the call stack.
    struct Eintrag {
        int32_t lngID;
        int32_t lngEbene;
    };
    std::vector<Eintrag> stapel;
    if (const NetzObjekt oRoot = m_netz.ObjectRoot())
        stapel.push_back({oRoot->ID(), 0});
    const auto melde = [&](int32_t lngID, int16_t intClassID, int32_t lngEbene) {
        for (const auto& [handle, handler] : m_listHandlers)
            handler(lngID, intClassID, lngEbene);
    };
    std::vector<int32_t> out, flags, alngSlots;
    int64_t lngBesuche = int64_t(m_netz.colObjects.Count()) + 1;
    while (!stapel.empty() && lngBesuche-- > 0) {
        const Eintrag e = stapel.back();
        stapel.pop_back();
        NetzObjekt o;
        int16_t intClassID = 0;
        if (!trap.step([&] {
                o = m_netz.GetObjectByID(e.lngID);
                if (o)
                    intClassID = o->ClassID();
            }))
            return;
        if (!o)
            continue;
        if (intClassID != klasse::Netzeinspeisung && intClassID != klasse::Verbraucher
            && intClassID != klasse::Verteilung && intClassID != klasse::Zweig)
            continue;
        if (!trap.step([&] { melde(e.lngID, intClassID, e.lngEbene); }))
            return;
        if (intClassID == klasse::Zweig) {
            alngSlots.clear();
            if (!trap.step([&] { o->Get_ZweigObjects(alngSlots); }))
                return;
            for (const int32_t lngSlot : alngSlots) {
                if (lngSlot <= 0)
                    continue;
                if (!trap.step([&] {
                        NetzObjekt oSlot = m_netz.GetObjectByID(lngSlot);
                        if (oSlot)
                            melde(lngSlot, oSlot->ClassID(), e.lngEbene);
                    }))
                    return;
            }
        }
        if (intClassID == klasse::Verbraucher)
            continue;
        out.clear();
        bool blnOk = false;
        if (!trap.step([&] { blnOk = o->Get_ConnectionsOUT(out, flags); }))
            return;
        if (!blnOk)
            continue;
        if (intClassID == klasse::Verteilung) {
            // Outlet 1 first: children go on the stack in reverse.
            for (auto it = out.rbegin(); it != out.rend(); ++it)
                if (*it >= 1)
                    stapel.push_back({*it, e.lngEbene + 1});
        } else if (!out.empty() && out[0] >= 1) {
            stapel.push_back({out[0], e.lngEbene});
        }
    }
}
