// Shared implementation of the element protocol: identity, name, grid cell, hit test, symbol colour.
#include "SpgFall/elemente/NetzElement.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/Fehlerstatus.h"
#include "SpgFall/netz/clsNetz.h"
#include "shared/clsMFPic.h"
#include "shared/modVmGlobal.h"

NetzElement::NetzElement() = default;
NetzElement::~NetzElement() = default;

QString OhneLeerzeichen(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}

void NetzElement::setNet(clsNetz* oNetz)
{
    StrukturGeaendert();
    m_net = oNetz ? oNetz->selbst() : std::weak_ptr<clsNetz*>();
    m_pNetz = oNetz;
    StrukturGeaendert();
}

void NetzElement::StrukturGeaendert() const
{
    if (clsNetz* p = NetOderNichts())
        p->StrukturGeaendert();
}

void NetzElement::StatusGeaendert() const
{
    if (clsNetz* p = NetOderNichts())
        p->StatusGeaendert();
}

clsNetz* NetzElement::NetOderNichts() const
{
    // The token tells whether the plan still lives; everything runs on one thread, so the plan cannot go
    // between this test and the caller's use. Cheaper than a lock in the load flow's inner loop.
    return m_net.expired() ? nullptr : m_pNetz;
}

bool NetzElement::HatNet() const
{
    return !m_net.expired();
}

clsNetz& NetzElement::Net() const
{
    clsNetz* p = NetOderNichts();
    if (!p)
        kp::raise(kp::err::NoObject, QStringLiteral("Net"));
    return *p;
}

size_t NetzElement::Lage() const
{
    const clsNetz* p = NetOderNichts();
    return p && p->PrintRun() ? 1 : 0;
}

bool NetzElement::Gewerbebau() const
{
    const clsNetz* p = NetOderNichts();
    return p ? p->Gewerbebau() : true;
}

QString NetzElement::Name() const
{
    const QString standard = StandardName();
    if (!standard.isEmpty() && OhneLeerzeichen(m_strName).isEmpty())
        return standard;
    return m_strName;
}

void NetzElement::Set_Position(float X0, float Y0, int32_t)
{
    m_sngX0[Lage()] = X0;
    m_sngY0[Lage()] = Y0;
}

void NetzElement::Get_Position(float& X0, float& Y0, int32_t)
{
    X0 = m_sngX0[Lage()];
    Y0 = m_sngY0[Lage()];
}

bool NetzElement::IsGridPosition(float X, float Y, int32_t*)
{
    const int32_t L = Net().RectL();
    // The far edges are formed in single precision; all four comparisons are strict.
    const size_t i = Lage();
    const float xEnde = m_sngX0[i] + static_cast<float>(L);
    const float yEnde = m_sngY0[i] + static_cast<float>(L);
    return m_sngX0[i] < X && X < xEnde && m_sngY0[i] < Y && Y < yEnde;
}

long NetzElement::SymbolFarbe() const
{
    if (blnSelected)
        return lngSelectedSymbolColor();
    if (intStatus == fehlerstatus::Undefiniert)
        return lngUndefinedSymbolColor();
    // A printed page marks a check's faults only while that check is current, as its tables do.
    if (fehlerstatus::istFehler(intStatus)
        && !(HatNet() && Net().PrintRun() && Net().ErgebnisStatus() != ergebnis::Geprueft))
        return lngErrorSymbolColor();
    return 0;
}

void NetzElement::DrawMetafile(int32_t intTyp, kp::gdi::DcHandle hDc, float sngX0, float sngY0, int32_t lngWidth,
                               int32_t lngHeight)
{
    m_intTyp = intTyp;
    ErzeugeSymbol();
    SpieleSymbol(hDc, sngX0, sngY0, lngWidth, lngHeight);
}

bool Verschaltung::Setzen(int16_t intPENNeu, const LeiterFlags& ablnL, int32_t lngKlemme)
{
    if (lngKlemme != 1)
        return false;
    intPEN = intPENNeu;
    for (size_t l = 1; l < 4; ++l)
        L[l] = ablnL[l];
    return true;
}

bool Verschaltung::Lesen(int16_t& intPENAus, LeiterFlags& ablnL, int32_t lngKlemme) const
{
    if (lngKlemme != 1)
        return false;
    intPENAus = intPEN;
    for (size_t l = 1; l < 4; ++l)
        ablnL[l] = L[l];
    return true;
}
