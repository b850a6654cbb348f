// The element symbols: each class records its drawing on a 100 x 100 surface through clsMFPic, rebuilt
// on every request, and the common placement of a symbol in a dialog, a preview or a plan cell.
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsNetzeinspeisung.h"
#include "SpgFall/elemente/clsSchalter.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modNetdraw.h"
#include "shared/clsMFPic.h"

#include <cmath>

namespace {
int32_t pixel(float v)
{
    // Whole pixels, halves to even.
    return static_cast<int32_t>(std::nearbyint(v));
}

void linie(clsMFPic& mf, float x1, float y1, float x2, float y2)
{
    mf.mfMoveTo(x1, y1);
    mf.mfLineTo(x2, y2);
}
} // namespace

// --- common

clsMFPic& NetzElement::NeuesSymbol()
{
    m_symbol = std::make_unique<clsMFPic>();
    m_symbol->mfOpen(m_lngID, 100, 100);
    m_symbol->setMfLineColor(SymbolFarbe());
    m_symbol->setMfLineWidth(2);
    return *m_symbol;
}

void NetzElement::SpieleSymbol(kp::gdi::DcHandle hDc, float sngX0, float sngY0, int32_t lngWidth, int32_t lngHeight)
{
    if (!m_symbol)
        return;
    if (!HatNet() || lngWidth + lngHeight >= 0) {
        m_symbol->mfPlay(hDc, lngWidth, lngHeight, pixel(sngX0), pixel(sngY0));
        return;
    }
    // Plan drawing: the cell in picture coordinates, skipped when it lies outside the drawing area.
    clsNetz& netz = Net();
    int32_t lngXLeft = 0, lngYTop = 0, lngW = 0, lngH = 0;
    netz.GetDrawParam(lngXLeft, lngYTop, lngW, lngH);
    const int32_t s = netz.RectL();
    const int32_t x = pixel(sngX0) - lngXLeft;
    const int32_t y = pixel(sngY0) - lngYTop;
    if (netz.IstSichtbar(x, y, s, s))
        m_symbol->mfPlay(hDc, s, s, x, y);
}

kp::gdi::Picture NetzElement::Pic(int16_t intTyp)
{
    m_intTyp = intTyp;
    ErzeugeSymbol();
    return m_symbol ? m_symbol->mfCreatePicture(60, 60) : kp::gdi::Picture();
}

bool NetzElement::MetafileSymbolToPb(int32_t intTyp, kp::gdi::PictureBox* pb, int32_t)
{
    m_intTyp = intTyp;
    ErzeugeSymbol();
    return m_symbol ? m_symbol->mfToPictureBox(pb, -1) : false;
}

// --- supply: a transformer in a grey box

void clsNetzeinspeisung::ErzeugeSymbol()
{
    m_symbol = std::make_unique<clsMFPic>();
    clsMFPic& mf = *m_symbol;
    mf.mfOpen(m_lngID, 100, 100);
    // The box is outlined with the recording's default pen: no pen has been asked for yet.
    mf.setMfFillMode(0);
    mf.setMfFillColor(kp::gdi::rgb(230, 230, 230));
    mf.mfRectangle(10, 10, 95, 90);
    mf.setMfLineColor(SymbolFarbe());
    mf.setMfLineWidth(2);
    mf.setMfFillColor(0xFFFFFF);
    mf.setMfFillMode(5);
    mf.mfCircle(40, 50, 20);
    mf.mfCircle(65, 50, 20);
    linie(mf, 0, 50, 20, 50);
    linie(mf, 85, 50, 100, 50);
    mf.mfClose();
}

// --- distribution node: one outlet row of the bus

void clsVerteilung::ErzeugeSymbol()
{
    const int32_t k = m_lngKlemmeZeichnen;
    int16_t t = SymbolTyp(k);
    if (m_blnPrintMode)
        t = m_intSymbolTypPrint;
    else
        m_blnPfeil = false;

    m_symbol = std::make_unique<clsMFPic>();
    clsMFPic& mf = *m_symbol;
    mf.mfOpen(m_lngID, 100, 100);
    mf.setMfLineColor(SymbolFarbe());
    mf.setMfLineWidth(2);
    mf.setMfLineStyle(0);
    switch (t) {
    case AbgangMitte:
        linie(mf, 50, 50, 100, 50);
        linie(mf, 50, 0, 50, 100);
        break;
    case AbgangLetzter:
        linie(mf, 50, 50, 100, 50);
        linie(mf, 50, 0, 50, 70);
        break;
    case AbgangVerbinder:
        linie(mf, 50, 0, 50, 100);
        if (m_blnPfeil) {
            linie(mf, 50, 0, 50, 15);
            linie(mf, 50, 0, 46, 15);
            linie(mf, 50, 0, 54, 15);
        }
        break;
    case AbgangErster:
        linie(mf, 0, 50, 100, 50);
        linie(mf, 50, 30, 50, 100);
        break;
    case AbgangEinzeln:
        linie(mf, 0, 50, 100, 50);
        linie(mf, 50, 30, 50, 70);
        break;
    default:
        break;
    }
    if (t != AbgangVerbinder) {
        if (m_blnPfeil) {
            linie(mf, 50, 15, 50, 30);
            linie(mf, 50, 15, 46, 30);
            linie(mf, 50, 15, 54, 30);
        }
        mf.setMfFillColor(0);
        mf.setMfFillMode(0);
        mf.mfCircle(50, 50, 5);
        if (k > 0) {
            // Conductor ticks: which of L1..L3 reach this outlet.
            mf.setMfLineWidth(2);
            int16_t intPEN = 0;
            LeiterFlags ablnL{};
            Get_Verschaltung(intPEN, ablnL, k);
            const float xs[] = {60, 67, 74};
            for (int i = 1; i <= 3; ++i) {
                if (ablnL[static_cast<size_t>(i)]) {
                    mf.setMfLineStyle(0);
                    mf.setMfLineColor(0);
                } else {
                    mf.setMfLineStyle(2);
                    mf.setMfLineColor(kp::gdi::rgb(180, 180, 180));
                }
                const float x = xs[i - 1];
                linie(mf, x, 59, x + 10, 41);
            }
        }
    }
    mf.mfClose();
}

kp::gdi::Picture clsVerteilung::Pic(int16_t)
{
    // The node gives its last built symbol without rebuilding it.
    return m_symbol ? m_symbol->mfCreatePicture(60, 60) : kp::gdi::Picture();
}

bool clsVerteilung::MetafileSymbolToPb(int32_t lngKlemme, kp::gdi::PictureBox* pb, int32_t lngBackColor)
{
    m_lngKlemmeZeichnen = lngKlemme;
    ErzeugeSymbol();
    return m_symbol->mfToPictureBox(pb, lngBackColor);
}

// --- cable: a line with its length above it

void clsLeitung::ErzeugeSymbol()
{
    clsMFPic& mf = NeuesSymbol();
    linie(mf, 0, 50, 100, 50);
    if (!(m_blnPrintMode && m_dblL == 0.0)) {
        mf.mfTextOut(10, 20, 90, 50, Get_LenAsText(), QStringLiteral("C"), 8, false, 0);
        if (m_lngAnzahl > 1)
            mf.mfTextOut(10, 55, 90, 80, QStringLiteral("%1 x").arg(m_lngAnzahl), QStringLiteral("C"), 8, false, 0);
    }
    mf.mfClose();
}

// --- meter: a "kWh" box

void clsZaehler::ErzeugeSymbol()
{
    clsMFPic& mf = NeuesSymbol();
    mf.setMfFillColor(m_lngFillColor);
    mf.mfRectangle(15, 15, 85, 85);
    linie(mf, 15, 30, 85, 30);
    linie(mf, 0, 50, 15, 50);
    linie(mf, 85, 50, 100, 50);
    mf.mfTextOut(10, 40, 90, 85, QStringLiteral("kWh"), QStringLiteral("C"), 10, false, -1);
    mf.mfClose();
}

// --- switch: an open blade; terminal: a terminal point

void clsSchalter::ErzeugeSymbol()
{
    clsMFPic& mf = NeuesSymbol();
    linie(mf, 0, 50, 35, 50);
    linie(mf, 85, 50, 100, 50);
    linie(mf, 35, 50, 85, 35);
    mf.mfClose();
}

void clsKlemme::ErzeugeSymbol()
{
    clsMFPic& mf = NeuesSymbol();
    linie(mf, 0, 50, 48, 50);
    linie(mf, 55, 50, 100, 50);
    // No fill requested: the recording's default brush fills the point.
    mf.mfCircle(50, 50, 5);
    mf.mfClose();
}
