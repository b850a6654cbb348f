// Distribution node: outlets, connections, conductor assignment per outlet and stored results.
#include "SpgFall/elemente/clsVerteilung.h"

#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/netz/modZkNetz.h"

// The list starts with one entry while the count is 0, so Klemmen() is 1 and outlet 1 can be
// addressed before any AddAbgang.
clsVerteilung::clsVerteilung() : m_abgaenge(1) {}

// Checks k against the list size, not against m_lngAnzahl. At count 0 outlet 1 is still valid, and
// an outlet past the count but inside the list is reachable.
clsVerteilung::udtAbgang& clsVerteilung::abgang(int32_t k)
{
    if (k < 1 || static_cast<size_t>(k) > m_abgaenge.size())
        kp::raise(kp::err::Subscript, QStringLiteral("clsVerteilung"));
    return m_abgaenge[static_cast<size_t>(k - 1)];
}

const clsVerteilung::udtAbgang& clsVerteilung::abgang(int32_t k) const
{
    // Shares the non-const range check, so both overloads raise the same subscript error.
    return const_cast<clsVerteilung*>(this)->abgang(k);
}

size_t clsVerteilung::leiterIndex(int16_t Index)
{
    // Index 0 is the voltage that Get_PQ takes the others against. Indices 1..3 are the remaining
    // conductors.
    if (Index < 0 || Index > 3)
        kp::raise(kp::err::Subscript, QStringLiteral("clsVerteilung"));
    return static_cast<size_t>(Index);
}

// --- position

void clsVerteilung::Set_Position(float X0, float Y0, int32_t lngZusatz)
{
    // A number above the count is ignored without error. A number below 1 passes this test and
    // raises in abgang.
    if (lngZusatz > m_lngAnzahl)
        return;
    udtAbgang& a = abgang(lngZusatz);
    // All outlets share one column X, so setting any outlet's position moves the whole bus
    // sideways. Only Y is kept per outlet.
    m_sngX[Lage()] = X0;
    a.sngY[Lage()] = Y0;
}

void clsVerteilung::Get_Position(float& X0, float& Y0, int32_t lngZusatz)
{
    // Callers can tell an outlet that is not in use from the (-1000, -1000) reply, without an
    // exception.
    if (lngZusatz > m_lngAnzahl) {
        X0 = -1000.0f;
        Y0 = -1000.0f;
        return;
    }
    const udtAbgang& a = abgang(lngZusatz);
    X0 = m_sngX[Lage()];
    Y0 = a.sngY[Lage()];
}

bool clsVerteilung::IsGridPosition(float X, float Y, int32_t* lngZusatz)
{
    // Each cell is RectL() wide and high. With X0 = 100, L = 20 and an outlet row at y = 40, the
    // point (120, 59) hits that outlet and (100, 60) does not.
    const float L = static_cast<float>(Net().RectL());
    const size_t lage = Lage();
    if (!(m_sngX[lage] <= X && X <= m_sngX[lage] + L))
        return false;
    // Rows are tested in outlet order and the first match wins. Only outlets up to the count are
    // tested, not every list entry.
    for (int32_t i = 1; i <= m_lngAnzahl; ++i) {
        const float y = m_abgaenge[static_cast<size_t>(i - 1)].sngY[lage];
        if (y <= Y && Y < y + L) {
            if (lngZusatz)
                *lngZusatz = i;
            return true;
        }
    }
    return false;
}

bool clsVerteilung::CopyParam(const NetzObjekt& oSrc)
{
    // Only the status is taken over. The outlets, connections, positions and results stay as they
    // are, and the reply is false in every case.
    StrukturGeaendert();
    intStatus = oSrc->intStatus;
    return false;
}

bool clsVerteilung::KopiereAlles(const NetzObjekt& oSrc)
{
    CopyParam(oSrc);
    // The source is read as a clsVerteilung, so both objects must be distribution nodes.
    const auto src = objektAls<clsVerteilung>(oSrc);
    m_verschaltung = src->m_verschaltung;
    m_U = src->m_U;
    m_I = src->m_I;
    m_dblGrenzwert = src->m_dblGrenzwert;
    m_dblStrombegrenzung = src->m_dblStrombegrenzung;
    m_dblSpannungsfall = src->m_dblSpannungsfall;
    m_blnValid = src->m_blnValid;
    m_dblIk1min = src->m_dblIk1min;
    m_dblIk2min = src->m_dblIk2min;
    m_dblAbschaltzeit = src->m_dblAbschaltzeit;
    m_dblAusloesestrom_min = src->m_dblAusloesestrom_min;
    m_blnSteckdose = src->m_blnSteckdose;
    return false;
}

// --- outlets

int32_t clsVerteilung::AddAbgang()
{
    // The structure is marked as changed before anything else, including on the path where no new
    // entry is needed.
    StrukturGeaendert();
    ++m_lngAnzahl;
    // The list may already hold the entry: at count 0 the first call reuses entry 0 instead of
    // growing the list. The row Y of a reused entry is kept.
    if (static_cast<size_t>(m_lngAnzahl) > m_abgaenge.size())
        m_abgaenge.resize(static_cast<size_t>(m_lngAnzahl));
    udtAbgang& a = m_abgaenge[static_cast<size_t>(m_lngAnzahl - 1)];
    a.lngOut = -1;
    a.lngKlemme = -1;
    return m_lngAnzahl;
}

bool clsVerteilung::DelAbgang(int32_t lngNr)
{
    StrukturGeaendert();
    // The last remaining outlet can never be deleted, and an outlet with an element on it (lngOut
    // of 1 or more) is refused.
    if (m_lngAnzahl <= 1)
        return false;
    if (lngNr > m_lngAnzahl || lngNr <= 0)
        return false;
    if (abgang(lngNr).lngOut >= 1)
        return false;
    // The elements on the later outlets move up by one; the row positions stay with the list entries.
    for (int32_t k = lngNr + 1; k <= m_lngAnzahl; ++k) {
        // An empty later outlet gives e = -1. ConnectOUT(-1, k-1) then clears outlet k-1, so the
        // gap moves up with the rest. Example with count 3 and delete 1: the element on 2 goes to
        // 1 and the element on 3 goes to 2.
        int32_t e = -1;
        Get_ConnectionAbgang(k, e);
        DisconnectOUT(e);
        // The element is told its new terminal only if the node accepted it, so both sides hold
        // the same outlet number.
        if (ConnectOUT(e, k - 1))
            Net().GetObjectByID(e)->ConnectIN(m_lngID, k - 1);
    }
    --m_lngAnzahl;
    // The entry dropped here is the old last outlet, whose element has already moved up. The max
    // with 1 keeps the list at one entry or more.
    m_abgaenge.resize(static_cast<size_t>(std::max<int32_t>(m_lngAnzahl, 1)));
    return true;
}

bool clsVerteilung::Get_ConnectionAbgang(int32_t lngAbgang, int32_t& lngOut) const
{
    // The range is the count, not the list size, so outlet 1 at count 0 reports -1 and false.
    if (lngAbgang < 1 || lngAbgang > m_lngAnzahl) {
        lngOut = -1;
        return false;
    }
    lngOut = m_abgaenge[static_cast<size_t>(lngAbgang - 1)].lngOut;
    return true;
}

bool clsVerteilung::Get_AbgangNachID(int32_t lngOut, int32_t& lngAbgang) const
{
    // An ID found on no outlet leaves lngAbgang at -1. The reply is still true, so callers must
    // test lngAbgang.
    lngAbgang = -1;
    for (int32_t i = 1; i <= m_lngAnzahl; ++i) {
        if (m_abgaenge[static_cast<size_t>(i - 1)].lngOut == lngOut) {
            lngAbgang = i;
            break;
        }
    }
    return true;
}

void clsVerteilung::CheckVerbraucher(bool& blnVerbraucher, bool& blnSteckdose)
{
    blnVerbraucher = false;
    blnSteckdose = false;
    for (int32_t i = 1; i <= m_lngAnzahl; ++i) {
        const int32_t lngOut = m_abgaenge[static_cast<size_t>(i - 1)].lngOut;
        // Only outlets with an ID above 0 are looked up. Branches on outlets are ignored; only
        // objects of class Verbraucher count.
        if (lngOut > 0) {
            NetzObjekt o = Net().GetObjectByID(lngOut);
            if (o->ClassID() == klasse::Verbraucher) {
                blnVerbraucher = true;
                // One socket outlet makes the node a socket node, wherever it stands among the outlets.
                blnSteckdose = blnSteckdose || o->Get_Steckdose();
            }
        }
    }
}

// --- connections

bool clsVerteilung::ConnectIN(int32_t lngConnectID, int32_t lngConnectKlemme)
{
    StrukturGeaendert();
    NetzObjekt o = Net().GetObjectByID(lngConnectID);
    // If the feeder's class cannot feed a node, nothing changes and the old feeder stays.
    if (!PruefeVerbindung(o->ClassID(), klasse::Verteilung))
        return false;
    m_lngIN = lngConnectID;
    m_lngINKlemme = lngConnectKlemme;
    return true;
}

bool clsVerteilung::ConnectOUT(int32_t lngConnectID, int32_t lngMeineKlemme)
{
    StrukturGeaendert();
    // A negative ID is the way to empty an outlet. It clears outlet lngMeineKlemme, which must lie
    // in the list, and reports false.
    if (lngConnectID < 0) {
        udtAbgang& a = abgang(lngMeineKlemme);
        a.lngOut = -1;
        a.lngKlemme = -1;
        return false;
    }
    NetzObjekt o = Net().GetObjectByID(lngConnectID);
    // This check uses the count, while the negative-ID path above only uses the list range.
    if (lngMeineKlemme < 1 || lngMeineKlemme > m_lngAnzahl)
        return false;
    udtAbgang& a = abgang(lngMeineKlemme);
    // Any lngOut of 0 or more counts as occupied, so an element must be disconnected before it is
    // replaced.
    if (a.lngOut >= 0)
        return false;
    if (PruefeVerbindung(klasse::Verteilung, o->ClassID())) {
        a.lngOut = lngConnectID;
        // The element's own terminal is always recorded as 1.
        a.lngKlemme = 1;
        return true;
    }
    a.lngOut = -1;
    a.lngKlemme = -1;
    return false;
}

bool clsVerteilung::DisconnectIN(int32_t lngDisconnectID)
{
    StrukturGeaendert();
    // Only the current feeder is removed. Its terminal number stays stored in m_lngINKlemme.
    if (m_lngIN != lngDisconnectID)
        return false;
    m_lngIN = -1;
    return true;
}

bool clsVerteilung::DisconnectOUT(int32_t lngDisconnectID)
{
    StrukturGeaendert();
    // Only the first outlet holding the ID is cleared, and its lngKlemme is left as it was.
    for (int32_t i = 1; i <= m_lngAnzahl; ++i) {
        udtAbgang& a = m_abgaenge[static_cast<size_t>(i - 1)];
        if (a.lngOut == lngDisconnectID) {
            a.lngOut = -1;
            return true;
        }
    }
    return false;
}

bool clsVerteilung::Get_ConnectionIN(int32_t& lngIN, int32_t& lngKlemme)
{
    lngIN = m_lngIN;
    lngKlemme = m_lngINKlemme;
    return true;
}

void clsVerteilung::Vorabruf(bool blnGlieder) const
{
    // This is only a cache hint with no effect on any value. The elements on the outlets are
    // fetched only when asked for and when the node has a plan.
    __builtin_prefetch(m_abgaenge.data());
    if (!blnGlieder || !HatNet())
        return;
    for (int32_t k = 0; k < m_lngAnzahl && static_cast<size_t>(k) < m_abgaenge.size(); ++k)
        if (m_abgaenge[static_cast<size_t>(k)].lngOut > 0)
            if (const INetzObjekt* p = Net().colObjects.Zeiger(m_abgaenge[static_cast<size_t>(k)].lngOut))
                VorabAbrufen(p);
}

bool clsVerteilung::Get_ConnectionsOUT(std::vector<int32_t>& alngOut, std::vector<int32_t>& alngKlemme)
{
    // At count 0 callers still get one entry of -1, so they never receive empty vectors.
    if (m_lngAnzahl <= 0) {
        alngOut.assign(1, -1);
        alngKlemme.assign(1, -1);
        return true;
    }
    alngOut.resize(static_cast<size_t>(m_lngAnzahl));
    alngKlemme.resize(static_cast<size_t>(m_lngAnzahl));
    for (size_t i = 0; i < alngOut.size(); ++i) {
        alngOut[i] = m_abgaenge[i].lngOut;
        alngKlemme[i] = m_abgaenge[i].lngKlemme;
    }
    return true;
}

// --- conductor assignment

bool clsVerteilung::Set_Verschaltung(int16_t intPEN, const LeiterFlags& ablnL, int32_t)
{
    StrukturGeaendert();
    // The node keeps one assignment of its own, whatever outlet is named.
    return m_verschaltung.Setzen(intPEN, ablnL, 1);
}

int32_t clsVerteilung::VerschaltungsQuelle(int32_t lngKlemme) const
{
    const udtAbgang& a = abgang(lngKlemme);
    // An element ID of 0 still counts as the source, while a feeder is used only with an ID above
    // 0. Either source is asked for its terminal-1 assignment, whatever outlet was named.
    if (a.lngOut >= 0)
        return a.lngOut;
    return m_lngIN > 0 ? m_lngIN : -1;
}

bool clsVerteilung::Get_Verschaltung(int16_t& intPEN, LeiterFlags& ablnL, int32_t lngKlemme)
{
    const int32_t lngQuelle = VerschaltungsQuelle(lngKlemme);
    if (lngQuelle >= 0)
        Net().ObjektMitID(lngQuelle).Get_Verschaltung(intPEN, ablnL, 1);
    else
        m_verschaltung.Lesen(intPEN, ablnL, 1);
    return true;
}

// --- results

void clsVerteilung::Set_U(int16_t Index, double dblURe, double dblUIm)
{
    // leiterIndex raises outside 0..3 before anything is stored.
    m_U[leiterIndex(Index)] = KomplexZahl(dblURe, dblUIm);
}

void clsVerteilung::Get_U(int16_t Index, double& dblURe, double& dblUIm)
{
    const udtKomplex& u = m_U[leiterIndex(Index)];
    dblURe = u.Re;
    dblUIm = u.Im;
}

void clsVerteilung::Set_I(int16_t Index, double dblIRe, double dblIIm)
{
    m_I[leiterIndex(Index)] = KomplexZahl(dblIRe, dblIIm);
}

void clsVerteilung::Get_I(int16_t Index, double& dblIRe, double& dblIIm)
{
    const udtKomplex& i = m_I[leiterIndex(Index)];
    dblIRe = i.Re;
    dblIIm = i.Im;
}

bool clsVerteilung::Get_PQ(int16_t Index, double& dblP, double& dblQ)
{
    // A negative index is a subscript error, while an index above 3 only gives false. Index 0
    // always gives P = Q = 0, because U(0) - U(0) is 0.
    if (Index < 0)
        kp::raise(kp::err::Subscript, QStringLiteral("clsVerteilung"));
    if (Index > 3)
        return false;
    const udtKomplex dU = KomplexSub(m_U[static_cast<size_t>(Index)], m_U[0]);
    const udtKomplex S = KomplexMul(dU, KomplexKonj(m_I[static_cast<size_t>(Index)]));
    dblP = S.Re;
    dblQ = S.Im;
    return true;
}

bool clsVerteilung::Set_Spannungsfall(double dblGrenzwert, double dblSpannungsfall, bool blnValid)
{
    m_dblGrenzwert = dblGrenzwert;
    m_dblSpannungsfall = dblSpannungsfall;
    m_blnValid = blnValid;
    return true;
}

double clsVerteilung::Get_Spannungsfall(double& dblGrenzwert, double& dblSpannungsfall, bool& blnValid) const
{
    dblGrenzwert = m_dblGrenzwert;
    dblSpannungsfall = m_dblSpannungsfall;
    blnValid = m_blnValid;
    // This reply carries no data; the three arguments carry the result.
    return -1.0;
}

bool clsVerteilung::Set_Strombegrenzung(double dblStrombegrenzung)
{
    m_dblStrombegrenzung = dblStrombegrenzung;
    return true;
}

bool clsVerteilung::Get_Strombegrenzung(double& dblStrombegrenzung) const
{
    dblStrombegrenzung = m_dblStrombegrenzung;
    return true;
}

bool clsVerteilung::Set_Kurzschlussstrom(double dblKurzschlussstrom_1pol_min, double dblKurzschlussstrom_2pol_min)
{
    m_dblIk1min = dblKurzschlussstrom_1pol_min;
    m_dblIk2min = dblKurzschlussstrom_2pol_min;
    return true;
}

bool clsVerteilung::Get_Kurzschlussstrom(double& dblKurzschlussstrom_1pol_min,
                                         double& dblKurzschlussstrom_2pol_min) const
{
    dblKurzschlussstrom_1pol_min = m_dblIk1min;
    dblKurzschlussstrom_2pol_min = m_dblIk2min;
    return true;
}

double clsVerteilung::Kurzschlussstrom_min() const
{
    // A missing 2-pole value falls back to the 1-pole one; of two values the smaller wins.
    if (m_dblIk2min > 0.0 && m_dblIk2min <= m_dblIk1min)
        return m_dblIk2min;
    return m_dblIk1min;
}

void clsVerteilung::Set_Abschaltzeit(double dblAbschaltzeit)
{
    m_dblAbschaltzeit = dblAbschaltzeit;
}

void clsVerteilung::Get_Abschaltzeit(double& dblAbschaltzeit)
{
    dblAbschaltzeit = m_dblAbschaltzeit;
}

void clsVerteilung::ResetErgebnisse()
{
    // -1 marks every figure as not computed, as the Ik fields start. The socket mark is set to
    // true, not cleared.
    m_dblGrenzwert = -1.0;
    m_dblStrombegrenzung = -1.0;
    m_dblSpannungsfall = -1.0;
    m_dblIk1min = -1.0;
    m_dblIk2min = -1.0;
    m_dblAbschaltzeit = -1.0;
    m_dblAusloesestrom_min = -1.0;
    m_blnValid = false;
    m_blnSteckdose = true;
}

// --- drawing

void clsVerteilung::PrintMode(bool blnPrintModeVal, int16_t intSymbolTypPrintVal)
{
    // The print settings last for the next DrawMetafile only, because DrawMetafile turns print
    // mode off after drawing.
    m_blnPrintMode = blnPrintModeVal;
    m_intSymbolTypPrint = intSymbolTypPrintVal;
}

int16_t clsVerteilung::SymbolTyp(int32_t lngKlemme) const
{
    // Order matters: the test for 1 comes first, so a single outlet gives AbgangEinzeln. With a
    // count of 3, outlets 1, 2 and 3 give Erster, Mitte and Letzter, and 0 or -1 gives Verbinder.
    if (lngKlemme == 1 && m_lngAnzahl == 1)
        return AbgangEinzeln;
    if (lngKlemme == 1)
        return AbgangErster;
    if (lngKlemme <= 0)
        return AbgangVerbinder;
    if (lngKlemme >= m_lngAnzahl)
        return AbgangLetzter;
    return AbgangMitte;
}

void clsVerteilung::DrawMetafile(int32_t lngKlemme, kp::gdi::DcHandle hDc, float sngX0, float sngY0,
                                 int32_t lngWidth, int32_t lngHeight)
{
    // ErzeugeSymbol reads the outlet to draw from m_lngKlemmeZeichnen, so it must be set before
    // the symbol is built.
    m_lngKlemmeZeichnen = lngKlemme;
    ErzeugeSymbol();
    SpieleSymbol(hDc, sngX0, sngY0, lngWidth, lngHeight);
    m_blnPrintMode = false;
}
