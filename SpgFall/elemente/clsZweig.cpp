// Branch element: slots, positions and hit test, connections and conductor assignment.
#include "SpgFall/elemente/clsZweig.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"

// Slot X lives in the array of the current Lage(), so each Lage keeps its own slot places; slot 1
// is index 0, and 0 or 7 raise a subscript error.
float& clsZweig::slotX(int32_t lngSlot)
{
    std::array<float, 6>& x = m_asngX[Lage()];
    if (lngSlot < 1 || lngSlot > static_cast<int32_t>(x.size()))
        kp::raise(kp::err::Subscript, QStringLiteral("clsZweig"));
    return x[static_cast<size_t>(lngSlot - 1)];
}

void clsZweig::Set_Position(float X0, float Y0, int32_t lngZusatz)
{
    // Out-of-range slots return quietly; slot 7 within AnzahlObjekte still reaches slotX and
    // raises there, before Y is written.
    if (lngZusatz < 1 || lngZusatz > AnzahlObjekte())
        return;
    float& x = slotX(lngZusatz);
    m_sngY[Lage()] = Y0;
    x = X0;
}

void clsZweig::Get_Position(float& X0, float& Y0, int32_t lngZusatz)
{
    if (lngZusatz < 1 || lngZusatz > AnzahlObjekte())
        return;
    X0 = slotX(lngZusatz);
    Y0 = m_sngY[Lage()];
}

// Example with RectL 60, row Y 60 and slot 1 at X 120: (150, 120) hits slot 1, (180, 90) misses
// it. The first slot in order whose cell holds X wins.
bool clsZweig::IsGridPosition(float X, float Y, int32_t* lngZusatz)
{
    const float L = static_cast<float>(Net().RectL());
    const float y = m_sngY[Lage()];
    // Written as a negation so a NaN row or point never counts as inside.
    if (!(y <= Y && Y <= y + L))
        return false;
    for (int32_t i = 1; i <= AnzahlObjekte(); ++i) {
        const float x = slotX(i);
        if (x <= X && X < x + L) {
            if (lngZusatz)
                *lngZusatz = i;
            return true;
        }
    }
    return false;
}

bool clsZweig::CopyParam(const NetzObjekt& oSrc)
{
    StrukturGeaendert();
    const auto src = objektAls<clsZweig>(oSrc);
    intStatus = src->intStatus;
    nObjects = src->nObjects;
    return false;
}

bool clsZweig::KopiereAlles(const NetzObjekt& oSrc)
{
    CopyParam(oSrc);
    m_dblStrombegrenzung = objektAls<clsZweig>(oSrc)->m_dblStrombegrenzung;
    return false;
}

// The rule is asked with the source's class first; on refusal the old input stays.
bool clsZweig::ConnectIN(int32_t lngConnectID, int32_t lngConnectKlemme)
{
    StrukturGeaendert();
    NetzObjekt o = Net().GetObjectByID(lngConnectID);
    if (!PruefeVerbindung(o->ClassID(), klasse::Zweig))
        return false;
    m_lngIN = lngConnectID;
    m_lngINKlemme = lngConnectKlemme;
    return true;
}

// Other terminals are refused before the target is looked up.
bool clsZweig::ConnectOUT(int32_t lngConnectID, int32_t lngMeineKlemme)
{
    StrukturGeaendert();
    if (lngMeineKlemme != 1)
        return false;
    NetzObjekt o = Net().GetObjectByID(lngConnectID);
    if (!PruefeVerbindung(klasse::Zweig, o->ClassID()))
        return false;
    m_lngOutFlag = 1;
    m_lngOut = lngConnectID;
    return true;
}

// Only the ID is cleared; the stored terminal number stays.
bool clsZweig::DisconnectIN(int32_t lngDisconnectID)
{
    StrukturGeaendert();
    if (m_lngIN != lngDisconnectID)
        return false;
    m_lngIN = -1;
    return true;
}

bool clsZweig::DisconnectOUT(int32_t lngDisconnectID)
{
    StrukturGeaendert();
    if (m_lngOut != lngDisconnectID)
        return false;
    // The flag stays: it tells that an output was once made.
    m_lngOut = -1;
    return true;
}

bool clsZweig::Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme)
{
    lngIN = m_lngIN;
    lngKlemme = m_lngINKlemme;
    return true;
}

// Always one entry each: the output ID and the flag ConnectOUT sets to 1.
bool clsZweig::Get_ConnectionsOUT(std::vector<int32_t>& alngOut, std::vector<int32_t>& alngKlemme)
{
    alngOut.assign(1, m_lngOut);
    alngKlemme.assign(1, m_lngOutFlag);
    return true;
}

bool clsZweig::Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t lngKlemme)
{
    StrukturGeaendert();
    return m_verschaltung.Setzen(intPEN, ablnL, lngKlemme);
}

bool clsZweig::Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme)
{
    return m_verschaltung.Lesen(intPEN, ablnL, lngKlemme);
}

bool clsZweig::Get_Drehstrom() const
{
    return m_verschaltung.Anzahl() == 3;
}

// Slots take the input's length; IDs of 0 or below become -1 and are not counted, the others get
// this branch's ID. Example: {5, 0, 7} gives slots {5, -1, 7} and returns 2.
int32_t clsZweig::Set_ZweigObjects(const std::vector<int32_t>& alngID)
{
    StrukturGeaendert();
    m_alngSlots.assign(alngID.size(), -1);
    nObjects = 0;
    for (size_t i = 0; i < alngID.size(); ++i) {
        if (alngID[i] <= 0)
            continue;
        ++nObjects;
        m_alngSlots[i] = alngID[i];
        Net().GetObjectByID(alngID[i])->setZweigID(m_lngID);
    }
    return nObjects;
}

// Copies the whole slot list, empty slots as -1, but returns the occupied count.
int32_t clsZweig::Get_ZweigObjects(std::vector<int32_t>& alngID)
{
    alngID = m_alngSlots;
    return nObjects;
}

// Prefetches the slot storage; with blnGlieder and a net also each occupied slot's device that
// colObjects has a pointer for.
void clsZweig::Vorabruf(bool blnGlieder) const
{
    __builtin_prefetch(m_alngSlots.data());
    if (!blnGlieder || !HatNet())
        return;
    for (const int32_t id : m_alngSlots)
        if (id > 0)
            if (const INetzObjekt* p = Net().colObjects.Zeiger(id))
                VorabAbrufen(p);
}

int32_t clsZweig::Get_LeitungID()
{
    for (int32_t id : m_alngSlots) {
        if (id <= 0)
            continue;
        NetzObjekt o = Net().GetObjectByID(id);
        if (o->ClassID() == klasse::Leitung)
            return o->ID();
    }
    return -1;
}

// Counts through the passed net, not Net().
int32_t clsZweig::AnzahlLeitungen(clsNetz& oNetz)
{
    int32_t n = 0;
    for (int32_t id : m_alngSlots)
        if (id > 0 && oNetz.ObjektMitID(id).ClassID() == klasse::Leitung)
            ++n;
    return n;
}

// Unlike Get_LeitungID, no match gives 0.
int32_t clsZweig::FindClassID(clsNetz& oNetz, int16_t intClassID)
{
    for (int32_t id : m_alngSlots) {
        if (id <= 0)
            continue;
        NetzObjekt o = oNetz.GetObjectByID(id);
        if (o->ClassID() == intClassID)
            return o->ID();
    }
    return 0;
}
