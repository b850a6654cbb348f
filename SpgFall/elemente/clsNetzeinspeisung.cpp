// Supply element: output, connections and conductor assignment.
#include "SpgFall/elemente/clsNetzeinspeisung.h"

#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"

bool clsNetzeinspeisung::ConnectIN(int32_t, int32_t)
{
    StrukturGeaendert();
    return false;
}

bool clsNetzeinspeisung::ConnectOUT(int32_t lngConnectID, int32_t lngMeineKlemme)
{
    StrukturGeaendert();
    if (lngMeineKlemme != 1)
        return false;
    NetzObjekt o = Net().GetObjectByID(lngConnectID);
    if (!PruefeVerbindung(klasse::Netzeinspeisung, o->ClassID()))
        return false;
    m_lngOutState = 1;
    m_lngOut = lngConnectID;
    return true;
}

bool clsNetzeinspeisung::DisconnectIN(int32_t)
{
    StrukturGeaendert();
    return false;
}

bool clsNetzeinspeisung::DisconnectOUT(int32_t lngDisconnectID)
{
    StrukturGeaendert();
    if (m_lngOut != lngDisconnectID)
        return false;
    m_lngOut = -1;
    return true;
}

bool clsNetzeinspeisung::Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme)
{
    lngKlemme = -1;
    return Get_ConnectionIN(lngIN);
}

bool clsNetzeinspeisung::Get_ConnectionIN(int32_t& lngIN)
{
    lngIN = -1;
    return false;
}

bool clsNetzeinspeisung::Get_ConnectionsOUT(std::vector<int32_t>& alngOut, std::vector<int32_t>& alngKlemme)
{
    alngOut.assign(1, m_lngOut);
    alngKlemme.assign(1, m_lngOutState);
    return true;
}

bool clsNetzeinspeisung::Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t lngKlemme)
{
    StrukturGeaendert();
    return m_verschaltung.Setzen(intPEN, ablnL, lngKlemme);
}

bool clsNetzeinspeisung::Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme)
{
    return m_verschaltung.Lesen(intPEN, ablnL, lngKlemme);
}
