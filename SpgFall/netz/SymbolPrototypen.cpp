// The symbol prototypes: one element object per class, belonging to no plan, with which the branch editor,
// the palettes and the consumer dialog draw a class's symbol. The one protective-device prototype serves
// all six device kinds; its kind is set before each use.
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/ElementFabrik.h"
#include "SpgFall/netz/modNetdraw.h"

#include <array>

namespace {

// Prototype slots by class; the protective-device kinds share the slot of klasse::Sicherung (slot 5).
constexpr std::array<int16_t, 10> kKlassen{
    klasse::Netzeinspeisung, klasse::Leitung, klasse::Verbraucher,         klasse::Verteilung, klasse::Zaehler,
    klasse::Sicherung,       klasse::Zweig,   klasse::Motorschutzschalter, klasse::Schalter,   klasse::Klemme};

std::array<NetzObjekt, 10>& prototypen()
{
    // Never destroyed: a model released during program exit still finds the array to empty.
    static auto* a = new std::array<NetzObjekt, 10>();
    return *a;
}

int slotVon(int16_t intClassID)
{
    if (klasse::istSchutzgeraet(intClassID))
        return 5;
    for (size_t i = 0; i < kKlassen.size(); ++i)
        if (kKlassen[i] == intClassID)
            return int(i);
    return -1;
}

// The prototype of the class; made when missing, so that a symbol can be drawn also while no plan model
// exists (the prototypes go with the model that made them).
const NetzObjekt& prototyp(int16_t intClassID)
{
    NetzObjekt& o = prototypen()[size_t(slotVon(intClassID))];
    if (!o)
        o = NeuesElement(kKlassen[size_t(slotVon(intClassID))]);
    return o;
}

} // namespace

void InitSymbolObjekte()
{
    FreigebenSymbolObjekte();
    for (size_t i = 0; i < kKlassen.size(); ++i)
        prototypen()[i] = NeuesElement(kKlassen[i]);
}

void FreigebenSymbolObjekte()
{
    for (NetzObjekt& o : prototypen())
        o = nullptr;
}

bool ZeichneSymbol(int16_t intClassID, kp::gdi::DcHandle hDC, int16_t intTyp, int16_t, int32_t lngWidth,
                   int32_t lngHeight, const NetzObjekt& oQuelle)
{
    if (intTyp < 0)
        intTyp = 0;
    if (intClassID < klasse::Netzeinspeisung || intClassID > klasse::Klemme)
        return false;
    const NetzObjekt& o = prototyp(intClassID);
    // The protective devices share one prototype, which takes the kind to draw; supply, consumer, node,
    // switch and terminal are drawn as they are.
    if (klasse::istSchutzgeraet(intClassID))
        o->setClassID(intClassID);
    if (oQuelle && (klasse::istSchutzgeraet(intClassID) || intClassID == klasse::Leitung ||
                    intClassID == klasse::Zaehler || intClassID == klasse::Zweig ||
                    intClassID == klasse::Motorschutzschalter))
        o->CopyParam(oQuelle);
    // For the node intTyp is the outlet to draw.
    o->DrawMetafile(intTyp, hDC, 0.0f, 0.0f, lngWidth, lngHeight);
    return true;
}

kp::gdi::Picture GibSymbolBild(int16_t intClassID, bool& blnOk, int16_t intTyp, int16_t intAnzahl)
{
    blnOk = false;
    if (intTyp < 0)
        intTyp = 0;
    if (intClassID < klasse::Netzeinspeisung || intClassID > klasse::Klemme)
        return {};
    const NetzObjekt& o = prototyp(intClassID);
    if (intClassID == klasse::Verbraucher)
        objektAls<clsVerbraucher>(o)->Set_Anzahl(intAnzahl);
    else if (klasse::istSchutzgeraet(intClassID))
        o->setClassID(intClassID);
    kp::gdi::Picture bild = o->Pic(intTyp);
    blnOk = true;
    return bild;
}
