// The painter (see Planzeichner.h): zoom and grid, the layout of the tree on the grid (the supply at the top
// left, the tree running to the right, the outlets of a node stacked downwards), the plan's extent for the
// canvas, the result labels by Labeltyp, and the copy of the finished off-screen picture into the editor's box.
#include "SpgFall/netz/Planzeichner.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/ZeichenHilfen.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modNetdraw.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modGDI.h"

#include <algorithm>
#include <cmath>

using namespace kp::gdi;

namespace {

using zeichenhilfen::fehlerText;
using zeichenhilfen::runde;

// Deeper than this the layout stops: only a plan whose connections form a ring gets there.
constexpr int kMaxTiefe = 20000;

// The painter is the plan's screen painter for the time of a layout or a drawing.
class Bindung {
public:
    Bindung(clsNetz& netz, Planzeichner* zeichner) : m_netz(netz), m_alt(netz.Zeichner())
    {
        m_netz.setZeichner(zeichner);
    }
    ~Bindung() { m_netz.setZeichner(m_alt); }
    Bindung(const Bindung&) = delete;
    Bindung& operator=(const Bindung&) = delete;

private:
    clsNetz& m_netz;
    Planzeichner* m_alt;
};

} // namespace

// What one screen drawing works with.
struct Planzeichner::Zeichnen {
    clsNetz& netz;
    DcHandle dc;
    float c = 60.0f;
    int32_t lngFlaecheBreite = 0;
    int32_t lngFlaecheHoehe = 0;
};

Planzeichner::~Planzeichner()
{
    FreigebenZeichenflaeche();
}

void Planzeichner::Init()
{
    m_sngZoomFaktor = 1.0f;
    m_sngCell = 60.0f;
    m_lngXLeft = 0;
    m_lngYTop = 0;
    m_lngCanvasW = 500;
    m_lngCanvasH = 500;
}

void Planzeichner::Freigeben()
{
    FreigebenZeichenflaeche();
    m_hTempDrawDc = {};
}

// --- zoom and grid

void Planzeichner::Zoom(int16_t intDirection)
{
    if (intDirection == 1) {
        if (m_sngZoomFaktor < 2.0f)
            m_sngZoomFaktor = static_cast<float>(static_cast<double>(m_sngZoomFaktor) * 1.1);
    } else if (intDirection == -1) {
        if (m_sngZoomFaktor > 0.1f)
            m_sngZoomFaktor = static_cast<float>(static_cast<double>(m_sngZoomFaktor) / 1.1);
    }
    m_sngCell = m_sngZoomFaktor * 60.0f;
}

void Planzeichner::setZoomFaktor(float sngZoomFaktor)
{
    m_sngZoomFaktor = sngZoomFaktor;
    m_sngCell = m_sngZoomFaktor * 60.0f;
}

// --- extent and canvas

void Planzeichner::DrawMargin(clsNetz& netz, int32_t lngXLeft, int32_t lngYTop)
{
    Bindung bindung(netz, this);
    m_lngXLeft = lngXLeft;
    m_lngYTop = lngYTop;
    BerechneAusdehnung(netz);
    // The plan's cell: a print run in progress keeps its own.
    const int32_t L = netz.RectL();
    m_lngCanvasW = L * m_lngSpalten;
    m_lngCanvasH = L * m_lngZeilen;
}

void Planzeichner::BerechneAusdehnung(clsNetz& netz)
{
    // Rows are the outlet rows that end the tree (a consumer, a free outlet, a chain ending open), columns
    // the furthest column reached; one more of each for the margin below and to the right.
    int32_t lngZeilen = 1;
    int32_t lngSpalten = 0;
    struct Eintrag {
        int32_t lngID;
        int32_t k;
    };
    std::vector<Eintrag> stapel;
    if (const NetzObjekt oRoot = netz.ObjectRoot())
        stapel.push_back({oRoot->ID(), 1});
    std::vector<int32_t> out, flags, alngSlots;
    // A ring in a damaged plan must not make this endless.
    int64_t lngBesuche = int64_t(netz.colObjects.Count()) + 1;
    while (!stapel.empty() && lngBesuche-- > 0) {
        const Eintrag e = stapel.back();
        stapel.pop_back();
        NetzObjekt o = netz.colObjects.Item(e.lngID);
        if (!o)
            continue;
        int32_t k = e.k;
        switch (o->ClassID()) {
        case klasse::Netzeinspeisung:
            if (o->Get_ConnectionsOUT(out, flags)) {
                if (!out.empty() && out[0] > 0) {
                    stapel.push_back({out[0], k + 1});
                    k = k + 1;
                } else {
                    ++lngZeilen;
                }
            }
            break;
        case klasse::Zweig:
            o->Get_ZweigObjects(alngSlots);
            k += int32_t(alngSlots.size());
            if (o->Get_ConnectionsOUT(out, flags)) {
                if (!out.empty() && out[0] > 0)
                    stapel.push_back({out[0], k});
                else
                    ++lngZeilen;
            }
            break;
        case klasse::Verbraucher:
            ++lngZeilen;
            k = k + 1;
            break;
        case klasse::Verteilung:
            if (o->Get_ConnectionsOUT(out, flags)) {
                for (const int32_t lngOut : out) {
                    if (lngOut > 0)
                        stapel.push_back({lngOut, k + 1});
                    else
                        ++lngZeilen;
                }
            }
            k = k + 1;
            break;
        default: break;
        }
        lngSpalten = std::max(lngSpalten, k);
    }
    m_lngZeilen = lngZeilen + 1;
    m_lngSpalten = lngSpalten + 1;
}

void Planzeichner::SetzeBildgroesse(int32_t lngWidthPixel, int32_t lngHeightPixel)
{
    m_lngBildBreite = lngWidthPixel;
    m_lngBildHoehe = lngHeightPixel;
}

// --- drawing

void Planzeichner::FreigebenZeichenflaeche()
{
    if (!m_hGrossDc)
        return;
    if (m_hGrossVorher)
        selectBitmap(m_hGrossDc, m_hGrossVorher);
    deleteObject(m_hGrossBitmap);
    deleteDc(m_hGrossDc);
    m_hGrossDc = {};
    m_hGrossBitmap = {};
    m_hGrossVorher = {};
}

bool Planzeichner::DrawNet(clsNetz& netz, PictureBox* pb)
{
    if (!pb)
        return false;
    Bindung bindung(netz, this);
    pb->setScaleMode(PictureBox::ScalePixels);
    pb->setAutoRedraw(true);
    pb->Refresh();
    if (!m_hTempDrawDc || !isValidDc(m_hTempDrawDc)) {
        kp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"), kp::mb::Critical,
                   QStringLiteral("velmora [Kritischer Fehler]"));
        return false;
    }
    m_lngBildBreite = runde(pb->ScaleWidth());
    m_lngBildHoehe = runde(pb->ScaleHeight());

    // The editor's context covers its default area; a larger box gets a surface of its own size, so that
    // nothing the user placed is cut off.
    Zeichnen z{netz, m_hTempDrawDc};
    z.lngFlaecheBreite = deviceCaps(z.dc, DeviceCap::WidthPixels);
    z.lngFlaecheHoehe = deviceCaps(z.dc, DeviceCap::HeightPixels);
    if (m_lngBildBreite > z.lngFlaecheBreite || m_lngBildHoehe > z.lngFlaecheHoehe) {
        const int32_t w = std::max(m_lngBildBreite, lngZeichenBreite);
        const int32_t h = std::max(m_lngBildHoehe, lngZeichenHoehe);
        if (!m_hGrossDc || deviceCaps(m_hGrossDc, DeviceCap::WidthPixels) < w
            || deviceCaps(m_hGrossDc, DeviceCap::HeightPixels) < h) {
            FreigebenZeichenflaeche();
            m_hGrossDc = createMemoryDc({});
            m_hGrossBitmap = createCompatibleBitmap(m_hGrossDc, w, h);
            m_hGrossVorher = m_hGrossBitmap ? selectBitmap(m_hGrossDc, m_hGrossBitmap) : BitmapHandle{};
            if (!m_hGrossVorher) {
                deleteObject(m_hGrossBitmap);
                m_hGrossBitmap = {};
                deleteDc(m_hGrossDc);
                m_hGrossDc = {};
                kp::MsgBox(QStringLiteral("Das Netzbild ist mit %1 x %2 Pixeln zu groß zum Zeichnen. Bitte "
                                          "verkleinern Sie die Darstellung.")
                               .arg(m_lngBildBreite)
                               .arg(m_lngBildHoehe),
                           kp::mb::Critical, QStringLiteral("velmora [Kritischer Fehler]"));
                return false;
            }
        }
        z.dc = m_hGrossDc;
        z.lngFlaecheBreite = deviceCaps(z.dc, DeviceCap::WidthPixels);
        z.lngFlaecheHoehe = deviceCaps(z.dc, DeviceCap::HeightPixels);
    }
    Zeichenflaeche flaeche(m_flaeche, z.lngFlaecheBreite, z.lngFlaecheHoehe);

    gdiFillBackground(pb, z.dc, 0xFFFFFF);
    FontHandle hFont;
    const FontHandle hFontAlt = gdiSelectFont(z.dc, std::max(runde(double(m_sngZoomFaktor) * 16.0), 4), false, hFont);
    // Labels must not blank out the lines under them.
    const BkMode bkAlt = setBkMode(z.dc, BkMode::Transparent);

    z.c = m_sngCell;
    if (const NetzObjekt oRoot = netz.ObjectRoot()) {
        const int32_t lngStart = runde(double(m_sngCell));
        DrawObjectRecursion(z, lngStart, lngStart, oRoot->ID(), 0);
    }

    setMapMode(z.dc, MapMode::Text);
    setWindowExt(z.dc, m_lngBildBreite, m_lngBildHoehe);
    setViewportExt(z.dc, m_lngBildBreite, m_lngBildHoehe);
    setWindowOrg(z.dc, 0, 0);
    setViewportOrg(z.dc, 0, 0);
    copyBits(pb->hDC(), 0, 0, m_lngBildBreite, m_lngBildHoehe, z.dc, 0, 0);
    pb->Refresh();
    pb->setAutoRedraw(false);

    setBkMode(z.dc, bkAlt);
    if (hFontAlt)
        selectFont(z.dc, hFontAlt);
    if (hFont)
        deleteObject(hFont);
    return true;
}

namespace {

// The label of a node by the label kind; empty when the kind shows none.
QString KnotenLabel(int32_t lngLabeltyp, const NetzObjekt& o)
{
    switch (lngLabeltyp) {
    case Planzeichner::LabelSpannung: return SpannungText(*o);
    case Planzeichner::LabelStrom: return StromText(*o);
    case Planzeichner::LabelLeistungP: return LeistungPText(*o);
    case Planzeichner::LabelLeistungQ: return LeistungQText(*o);
    default: break;
    }
    if (lngLabeltyp < Planzeichner::LabelSpannungsfall || lngLabeltyp > Planzeichner::LabelAusloesestrom)
        return {};
    const auto v = objektAls<clsVerteilung>(o);
    switch (lngLabeltyp) {
    case Planzeichner::LabelSpannungsfall: {
        double dblGrenzwert = 0, dblSpannungsfall = 0, dblStrom = 0;
        bool blnValid = false;
        v->Get_Spannungsfall(dblGrenzwert, dblSpannungsfall, blnValid);
        v->Get_Strombegrenzung(dblStrom);
        if (blnValid && dblStrom > 0)
            return kp::Format(dblSpannungsfall, QStringLiteral("0.00")) + QStringLiteral(" %");
        return {};
    }
    case Planzeichner::LabelStrombegrenzung: {
        double dblStrom = 0;
        v->Get_Strombegrenzung(dblStrom);
        return dblStrom > 0 ? kp::CStr(dblStrom) + QStringLiteral(" A") : QString();
    }
    case Planzeichner::LabelKurzschlussstrom: {
        const double dblIk = v->Kurzschlussstrom_min();
        return dblIk == -1.0 ? QString() : kp::Format(dblIk, QStringLiteral("0")) + QStringLiteral(" A");
    }
    case Planzeichner::LabelAbschaltzeit: {
        double dblZeit = 0;
        v->Get_Abschaltzeit(dblZeit);
        return ZeitText(dblZeit);
    }
    default: return StromAText(v->Ausloesestrom_min());
    }
}

// A label centred on the cell at (x, y) of the plan, drawn in the picture's text mapping. Above a cell (a node's
// or a terminal's label) its line ends at y instead of starting there, so that it clears the unit counts and
// symbols of the cell's row and reaches no further up than their row above ends.
void ZeichneLabel(DcHandle dc, int32_t L, int32_t lngXLeft, int32_t lngYTop, int32_t lngBildBreite,
                  int32_t lngBildHoehe, int32_t lngFlaecheBreite, int32_t lngFlaecheHoehe, float x, float y,
                  const QString& strText, Color lngFarbe, bool blnUeber = false)
{
    if (L < 40 || strText.isEmpty())
        return;
    const int32_t xs = runde(x) - lngXLeft;
    const int32_t ys = runde(y) - lngYTop;
    setMapMode(dc, MapMode::Text);
    const int32_t h = blnUeber ? textExtent(dc, strText).height() : 0;
    const QRect box =
        blnUeber ? QRect(xs - 100, ys - h, L + 200, h) : QRect(xs - 100, ys - 5, L + 200, runde(L / 2.0) - 5 + 5);
    // Outside the surface there is nothing to draw.
    if (box.right() < -L || box.left() > lngFlaecheBreite + L || box.bottom() < -L || box.top() > lngFlaecheHoehe + L)
        return;
    setMapMode(dc, MapMode::Text);
    setViewportExt(dc, lngBildBreite, lngBildHoehe);
    setViewportOrg(dc, 0, 0);
    setWindowOrg(dc, 0, 0);
    setTextColor(dc, lngFarbe);
    // Not clipped: a long result text stays whole and centred at large zoom factors.
    drawText(dc, strText, box, kp::gdi::dt::Center | kp::gdi::dt::NoClip);
}

} // namespace

float Planzeichner::DrawObjectRecursion(Zeichnen& z, int32_t X, int32_t Y, int32_t lngID, int lngTiefe)
{
    // The walk keeps the nodes whose outlets it is drawing on a stack of its own, so that a deep plan
    // cannot exhaust the call stack; the supply and a branch hand on to their one follower in place.
    struct OffenerKnoten {
        NetzObjekt o;
        std::vector<int32_t> out;
        int32_t X = 0;
        int32_t Y = 0;
        int tiefe = 0;
        float y = 0.0f;    // the next free row
        float p = 0.0f;    // the row of the outlet drawn last
        int32_t i = 0;     // that outlet (1-based)
        int32_t yKind = 0; // the row the chain of that outlet started on
    };
    std::vector<OffenerKnoten> offen;
    clsNetz& netz = z.netz;
    const float c = z.c;
    const auto label = [&](float x, float yl, const QString& text) {
        ZeichneLabel(z.dc, netz.RectL(), m_lngXLeft, m_lngYTop, m_lngBildBreite, m_lngBildHoehe, z.lngFlaecheBreite,
                     z.lngFlaecheHoehe, x, yl, text, 0xFF0000);
    };
    // The label of a node or terminal whose cell's top is y: its line ends a thirtieth of a cell above.
    const auto labelUeber = [&](float x, float yZelle, const QString& text) {
        ZeichneLabel(z.dc, netz.RectL(), m_lngXLeft, m_lngYTop, m_lngBildBreite, m_lngBildHoehe, z.lngFlaecheBreite,
                     z.lngFlaecheHoehe, x, yZelle - netz.RectL() / 30.0f, text, 0xFF0000, true);
    };
    std::vector<int32_t> out, flags;
    float r = 0.0f; // the rows of the element finished last
    for (;;) {
        // The element at (X, Y) with the chain that follows it, up to its end or the next node.
        bool knotenOffen = false;
        for (bool folgt = true; folgt;) {
            folgt = false;
            const float y = float(Y);
            r = y;
            if (lngTiefe > kMaxTiefe) {
                // Only a ring gets here, and it would come round again at every outlet: one message ends it.
                kp::MsgBox(QStringLiteral("Der Anlagenplan ist zu tief verschachtelt (Element-ID %1).").arg(lngID),
                           kp::mb::OKOnly);
                return r;
            }
            try {
                NetzObjekt o = netz.GetObjectByID(lngID);
                switch (o->ClassID()) {
                case klasse::Netzeinspeisung:
                    o->Set_Position(float(X), y, 1);
                    o->DrawMetafile(0, z.dc, float(X), y);
                    X = runde(X + c);
                    folgt = o->Get_ConnectionsOUT(out, flags) && !out.empty() && out[0] >= 1;
                    break;
                case klasse::Zweig: {
                    std::vector<int32_t> alngSlots;
                    o->Get_ZweigObjects(alngSlots);
                    for (int32_t i = 1; i <= int32_t(alngSlots.size()); ++i) {
                        o->Set_Position(float(X), y, i);
                        const int32_t lngSlot = alngSlots[size_t(i - 1)];
                        if (lngSlot <= 0) {
                            o->DrawMetafile(0, z.dc, float(X), y);
                        } else {
                            NetzObjekt e = netz.GetObjectByID(lngSlot);
                            e->Set_Position(float(X), y, 1);
                            e->DrawMetafile(0, z.dc, float(X), y);
                            if (e->ClassID() == klasse::Klemme && m_intLabeltyp == LabelKeine)
                                labelUeber(float(X), y, e->Name());
                        }
                        X = runde(X + c);
                    }
                    folgt = o->Get_ConnectionsOUT(out, flags) && !out.empty() && out[0] >= 1;
                    break;
                }
                case klasse::Verbraucher:
                    o->Set_Position(float(X), y, 1);
                    o->DrawMetafile(o->Get_SymbolID(), z.dc, float(X), y);
                    if (m_intLabeltyp == LabelLeistungP || m_intLabeltyp == LabelLeistungQ) {
                        const int32_t L = netz.RectL();
                        label(float(X + L), float(Y + runde(L / 3.0)),
                              m_intLabeltyp == LabelLeistungP ? LeistungPText(*o) : LeistungQText(*o));
                    }
                    r = y + c;
                    break;
                case klasse::Verteilung: {
                    const QString text = m_intLabeltyp == LabelKeine ? o->Name() : KnotenLabel(m_intLabeltyp, o);
                    labelUeber(float(X), float(Y), text);
                    if (o->Get_ConnectionsOUT(out, flags)) {
                        offen.push_back({o, out, X, Y, lngTiefe, y});
                        knotenOffen = true;
                    }
                    break;
                }
                default: break;
                }
            } catch (const std::exception& e) {
                kp::MsgBox(fehlerText(e), kp::mb::OKOnly);
                // The rows taken so far stay taken, so that the elements after it do not overlap.
                folgt = false;
                knotenOffen = false;
            }
            if (folgt) {
                Y = runde(y);
                lngID = out[0];
                ++lngTiefe;
            }
        }

        // The open nodes take the rows of what finished and draw their next outlets, until one starts a
        // chain.
        bool ergebnis = !knotenOffen;
        bool kette = false;
        while (!kette && !offen.empty()) {
            OffenerKnoten& k = offen.back();
            if (ergebnis) {
                // A chain that ends open gives back the row it started on: it takes one row.
                k.y = r != float(k.yKind) ? r : k.y + c;
                ergebnis = false;
            }
            try {
                if (++k.i > int32_t(k.out.size())) {
                    r = k.y;
                    offen.pop_back();
                    ergebnis = true;
                    continue;
                }
                const NetzObjekt& o = k.o;
                const int32_t i = k.i;
                o->Set_Position(float(k.X), k.y, i);
                if (i > 1) {
                    for (;;) {
                        k.p = k.p + c;
                        if (k.p + c * 0.5f >= k.y)
                            break;
                        // With a fractional cell the rows drift off the pieces' grid by the rounding of
                        // each row: a piece reaches down to the next one, the last to the outlet row.
                        const float pNext = k.p + c;
                        const int32_t lngOben = runde(k.p) - 1;
                        const int32_t lngUnten = runde(pNext + c * 0.5f >= k.y ? k.y : pNext) + 1;
                        o->DrawMetafile(-1, z.dc, float(k.X - m_lngXLeft), float(lngOben - m_lngYTop), netz.RectL(),
                                        std::max(lngUnten - lngOben, 1));
                    }
                }
                o->DrawMetafile(i, z.dc, float(k.X), k.y);
                k.p = k.y;
                const int32_t lngOut = k.out[size_t(i - 1)];
                if (lngOut < 1) {
                    k.y = k.y + c;
                } else {
                    k.yKind = runde(k.y);
                    X = runde(k.X + c);
                    Y = k.yKind;
                    lngID = lngOut;
                    lngTiefe = k.tiefe + 1;
                    kette = true;
                }
            } catch (const std::exception& e) {
                kp::MsgBox(fehlerText(e), kp::mb::OKOnly);
                r = k.y;
                offen.pop_back();
                ergebnis = true;
            }
        }
        if (!kette)
            return r;
    }
}
