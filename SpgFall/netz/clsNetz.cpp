// The network model: container, factory, connections, look-ups, subtree walk and the grid values the
// elements ask for (from the screen painter or the print walk).
#include "SpgFall/netz/clsNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/netz/ElementFabrik.h"
#include "SpgFall/netz/modNetdraw.h"
#include "SpgFall/netz/modZkNetz.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"
#include "platform/core/VbNum.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
const QString modul = QStringLiteral("clsNetz");

// What a plan without a screen painter is drawn and hit with.
const Planzeichner kOhneZeichner;

// The attached painter, or the default one. File-local, so that the calls every element makes in every
// drawing and hit test go to it without a call through the library's symbol table.
const Planzeichner& zeichnerOderLeer(const Planzeichner* zeichner)
{
    return zeichner ? *zeichner : kOhneZeichner;
}

// Screen geometry for the scope of a hit test; the print walk comes back at its end.
struct BildschirmLage {
    const Druckgang*& druckgang;
    const Druckgang* vorher = druckgang;
    explicit BildschirmLage(const Druckgang*& d) : druckgang(d) { druckgang = nullptr; }
    ~BildschirmLage() { druckgang = vorher; }
    BildschirmLage(const BildschirmLage&) = delete;
    BildschirmLage& operator=(const BildschirmLage&) = delete;
};

bool istBaumKnoten(int16_t intClassID)
{
    return intClassID == klasse::Netzeinspeisung || intClassID == klasse::Verbraucher ||
           intClassID == klasse::Verteilung || intClassID == klasse::Zweig;
}

// Trims blanks only, as the plan's texts are compared.
QString ohneLeerzeichen(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ')
        ++a;
    while (b > a && s[b - 1] == u' ')
        --b;
    return s.mid(a, b - a);
}
// A calculation of a large plan needs several megabytes of arrays at once. Memory the process has never
// touched costs a page fault per page on its first write, which on a virtual machine makes the first
// calculation after opening a plan several times dearer than the next one. The large arrays are therefore
// taken from the heap, where the memory freed by the plan's load waits, instead of from fresh mappings, and
// freed memory is kept for the next calculation rather than handed back at once.
void GrosseFelderAusDemHeap()
{
#if defined(__GLIBC__)
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    });
#endif
}
} // namespace

clsNetz::clsNetz() : m_selbst(std::make_shared<clsNetz*>(this))
{
    GrosseFelderAusDemHeap();
    InitVerbindungsmatrix();
    InitSymbolObjekte();
    Init();
}

clsNetz::~clsNetz()
{
    DeleteAll();
    FreigebenSymbolObjekte();
    m_selbst.reset();
}

// --- parameters

QString clsNetz::NetzSystem()
{
    if (ohneLeerzeichen(m_strNetzSystem).isEmpty())
        m_strNetzSystem = QStringLiteral("TN");
    return m_strNetzSystem;
}

bool clsNetz::Get_Kurzschluss(QString& strNetz_System, double& dblNetz_SKQ, double& dblTrafo_Ur, double& dblTrafo_Sr,
                              double& dblTrafo_Uk, double& dblTrafo_Pk, double& dblTT_RA)
{
    if (m_strNetzSystem.isEmpty())
        KurzschlussVorgaben();
    strNetz_System = m_strNetzSystem;
    dblNetz_SKQ = m_dblSkQ;
    dblTrafo_Ur = m_dblUr;
    dblTrafo_Sr = m_dblSr;
    dblTrafo_Uk = m_dblUk;
    dblTrafo_Pk = m_dblPk;
    dblTT_RA = m_dblTT_RA;
    return true;
}

bool clsNetz::Set_Kurzschluss(const QString& strNetz_System, double dblNetz_SKQ, double dblTrafo_Ur,
                              double dblTrafo_Sr, double dblTrafo_Uk, double dblTrafo_Pk, double dblTT_RA)
{
    m_strNetzSystem = strNetz_System;
    m_dblSkQ = dblNetz_SKQ;
    m_dblUr = dblTrafo_Ur;
    m_dblSr = dblTrafo_Sr;
    m_dblUk = dblTrafo_Uk;
    m_dblPk = dblTrafo_Pk;
    m_dblTT_RA = dblTT_RA;
    StrukturGeaendert();
    return true;
}

double clsNetz::U_zul() const
{
    return m_blnGewerbebau ? m_dblU_zul : 3.0;
}

double clsNetz::Ub0() const
{
    return m_dblUb / std::sqrt(3.0);
}

double clsNetz::Un0() const
{
    return m_dblUn / std::sqrt(3.0);
}

// Defaults of the network system and short-circuit data (TN, 500 MVA, 630 kVA 400 V transformer).
void clsNetz::KurzschlussVorgaben()
{
    m_strNetzSystem = QStringLiteral("TN");
    m_dblSkQ = 500.0;
    m_dblUr = 400.0;
    m_dblSr = 630.0;
    m_dblUk = 6.0;
    m_dblPk = 6.3;
    m_dblTT_RA = 4.0;
    m_dblU_zul = 3.0;
}

// --- plan

void clsNetz::Init()
{
    m_dblUb = 420.0;
    m_dblUn = 400.0;
    KurzschlussVorgaben();
    m_druckgang = nullptr;
    m_lngNextID = 1;
    m_ObjectRoot = nullptr;
    StrukturGeaendert();
}

bool clsNetz::Create()
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("Create"));
    int32_t lngKnoten = -1;
    if (!trap.step([&] {
            DeleteAll();
            Init();
        }))
        return false;
    if (!trap.step([&] {
            NetzObjekt oEinspeisung = NeuesElement(klasse::Netzeinspeisung);
            oEinspeisung->setID(1);
            oEinspeisung->setNet(this);
            oEinspeisung->setNO(NextNoOfClass(klasse::Netzeinspeisung));
            oEinspeisung->setName(QStringLiteral("Netzeinspeisung"));
            colObjects.Add(oEinspeisung, 1);
            m_ObjectRoot = oEinspeisung;
            m_lngNextID = m_lngNextID + 1;
        }))
        return false;
    if (!trap.step([&] { lngKnoten = AddObject(klasse::Verteilung, QString(), -1); }))
        return false;
    if (lngKnoten <= 0)
        return false;
    bool verbunden = false;
    if (!trap.step([&] { verbunden = Connect(1, lngKnoten, 1); }))
        return false;
    if (!verbunden)
        return false;
    if (!trap.step([&] { InitObjectVerschaltung(lngKnoten, 1); }))
        return false;
    if (!trap.step([&] { GetObjectByID(lngKnoten)->AddAbgang(); }))
        return false;
    return true;
}

QString clsNetz::ClassIDName(int16_t intClassID)
{
    switch (intClassID) {
    case klasse::Netzeinspeisung: return QStringLiteral("Netzeinspeisung");
    case klasse::Leitung: return QStringLiteral("Leitung");
    case klasse::Verbraucher: return QStringLiteral("Verbraucher");
    case klasse::Verteilung: return QStringLiteral(" ");
    case klasse::Zaehler: return QStringLiteral("Zähler");
    case klasse::Hausanschlusskasten: return QStringLiteral("Hausanschlusskasten");
    case klasse::Sicherung: return QStringLiteral("Sicherung");
    case klasse::Fehlerstromschutzschalter: return QStringLiteral("Fehlerstromschutzschalter");
    case klasse::Zweig: return QStringLiteral("Zweig");
    case klasse::Leitungsschutzschalter: return QStringLiteral("Leitungsschutzschalter");
    case klasse::Motorschutzschalter: return QStringLiteral("Motorschutzschalter");
    case klasse::Sicherungslasttrenner: return QStringLiteral("Sicherungslasttrenner");
    case klasse::SelektiverHauptschalter: return QStringLiteral("Selektiver Hauptleitungsschutzschalter");
    default:
        kp::MsgBox(QStringLiteral("Unbekannter Objekt-Typ [%1] in Netzdaten!").arg(intClassID), kp::mb::Exclamation);
        return QStringLiteral("????");
    }
}

NetzObjekt clsNetz::CreateObject(int16_t intClassID, const QString& strObjectname, int32_t lngInitID)
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("CreateObject"));
    if (!IstElementKlasse(intClassID)) {
        kp::MsgBox(QStringLiteral("Unbekannter Objekt-Typ [%1]!").arg(intClassID), kp::mb::Exclamation);
        return nullptr;
    }
    NetzObjekt o;
    if (!trap.step([&] { o = NeuesElement(intClassID); }))
        return nullptr;
    // Without an object the following steps have nothing to work on, and no counter may change.
    if (!o)
        return nullptr;
    if (!trap.step([&] { o->setID(lngInitID > 0 ? lngInitID : m_lngNextID); }))
        return nullptr;
    if (!trap.step([&] {
            o->setNet(this);
            o->setNO(-1);
        }))
        return nullptr;
    if (!trap.step([&] { o->setName(strObjectname.isEmpty() ? QStringLiteral(" ") : strObjectname); }))
        return nullptr;
    if (!trap.step([&] {
            const int32_t lngID = o->ID();
            const int32_t lngBasis = lngID > m_lngNextID ? lngID : m_lngNextID;
            // The counter cannot pass the largest ID: an overflow, never a wrap to negative IDs.
            if (lngBasis == INT32_MAX)
                kp::raise(kp::err::Overflow, modul);
            m_lngNextID = lngBasis + 1;
        }))
        return nullptr;
    return o;
}

int32_t clsNetz::InsertObject(const NetzObjekt& oNew)
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("InsertObject"));
    int32_t lngResult = -1;
    if (!trap.step([&] { oNew->setNO(NextNoOfClass(oNew->ClassID())); }))
        return -1;
    // The ID is the result only when the element really went into the plan: continuing after a
    // failed insertion (a duplicate ID) must not look like success.
    if (!trap.step([&] {
            const int32_t lngID = oNew->ID();
            const bool blnAktuell = m_nummern.stand == colObjects.Stand();
            colObjects.Add(oNew, lngID);
            lngResult = lngID;
            const int16_t c = oNew->ClassID();
            if (blnAktuell && c >= 0 && static_cast<size_t>(c) < m_nummern.max.size()) {
                int32_t& m = m_nummern.max[static_cast<size_t>(c)];
                m = std::max(m, oNew->NO());
                m_nummern.stand = colObjects.Stand();
            }
        }))
        return -1;
    return lngResult;
}

int32_t clsNetz::AddObject(int16_t intClassID, const QString& strObjectname, int32_t lngInitID)
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("AddObject"));
    NetzObjekt o;
    if (!trap.step([&] { o = CreateObject(intClassID, strObjectname, lngInitID); }))
        return -1;
    if (!o)
        return -1;
    int32_t lngID = -1;
    if (!trap.step([&] { lngID = InsertObject(o); }))
        return -1;
    return lngID;
}

int32_t clsNetz::DelObject(int32_t lngID)
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("DelObject"));
    NetzObjekt o;
    if (!trap.step([&] { o = GetObjectByID(lngID); }))
        return -1;
    if (!o)
        return -1;
    if (!trap.step([&] {
            if (istBaumKnoten(o->ClassID()))
                Disconnect(lngID);
        }))
        return -1;
    int32_t lngResult = -1;
    const bool gesammelt = trap.step([&] {
        m_colDelete.clear();
        m_lngWalkMode = WalkLoeschen;
        struct ModusZurueck {
            int32_t& mode;
            ~ModusZurueck() { mode = WalkNurEreignisse; }
        } zurueck{m_lngWalkMode};
        lngResult = CollectSubtree(o);
    });
    if (!gesammelt)
        return -1;
    // The arrays of the last calculation name the elements going now; they must not keep them alive.
    m_rechenstand.Verwerfen();
    while (!m_colDelete.empty()) {
        const auto it = m_colDelete.begin();
        const int32_t lngKey = it->first;
        const NetzObjekt oWeg = it->second;
        m_colDelete.erase(it);
        if (!trap.step([&] {
                if (m_ObjectRoot == oWeg)
                    m_ObjectRoot = nullptr;
                // An element below its class's largest number leaves that number as it is.
                const int16_t c = oWeg->ClassID();
                const bool blnAktuell = m_nummern.stand == colObjects.Stand() && c >= 0 &&
                                        static_cast<size_t>(c) < m_nummern.max.size() &&
                                        oWeg->NO() < m_nummern.max[static_cast<size_t>(c)];
                colObjects.Remove(lngKey);
                if (blnAktuell)
                    m_nummern.stand = colObjects.Stand();
            }))
            return -1;
    }
    return lngResult;
}

bool clsNetz::DeleteAll()
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("DeleteAll"));
    m_rechenstand.Verwerfen();
    if (!trap.step([&] { LeereCollection(colObjects); }))
        return false;
    m_lngNextID = 1;
    m_ObjectRoot = nullptr;
    return true;
}

void clsNetz::ResetSelection()
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("ResetSelection"));
    for (const NetzObjekt& o : colObjects.Elemente())
        if (!trap.step([&] { o->blnSelected = false; }))
            return;
}

void clsNetz::AktualisiereNummern()
{
    m_nummern.max.fill(0);
    colObjects.forEach([&](const NetzObjekt& o) {
        const int16_t c = o->ClassID();
        if (c >= 0 && static_cast<size_t>(c) < m_nummern.max.size())
            m_nummern.max[static_cast<size_t>(c)] = std::max(m_nummern.max[static_cast<size_t>(c)], o->NO());
        return true;
    });
    m_nummern.stand = colObjects.Stand();
}

int32_t clsNetz::NextNoOfClass(int16_t intClassID)
{
    if (intClassID >= 0 && static_cast<size_t>(intClassID) < m_nummern.max.size()) {
        if (m_nummern.stand != colObjects.Stand())
            AktualisiereNummern();
        return m_nummern.max[static_cast<size_t>(intClassID)] + 1;
    }
    int32_t lngMax = 0;
    colObjects.forEach([&](const NetzObjekt& o) {
        if (o->ClassID() == intClassID && o->NO() > lngMax)
            lngMax = o->NO();
        return true;
    });
    return lngMax + 1;
}

// --- connections

bool clsNetz::Connect(int32_t lngIDVon, int32_t lngIDNach, int32_t lngVonKlemme)
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("Connect"));
    NetzObjekt oVon, oNach;
    if (!trap.step([&] {
            oVon = GetObjectByID(lngIDVon);
            oNach = GetObjectByID(lngIDNach);
        }))
        return false;
    const int32_t lngKlemme = lngVonKlemme == -1 ? 1 : lngVonKlemme;
    StrukturGeaendert();

    // What the target is connected to now, to put it back when the source refuses.
    int32_t lngAlteQuelle = -1, lngAlteKlemme = -1;
    if (oNach) {
        try {
            if (!oNach->Get_ConnectionIN(lngAlteQuelle, lngAlteKlemme))
                lngAlteQuelle = -1;
        } catch (const kp::RuntimeError&) {
            lngAlteQuelle = -1; // a class without input: ConnectIN reports it below
        }
    }

    bool blnOk = false;
    if (!trap.step([&] { blnOk = oNach->ConnectIN(lngIDVon, lngKlemme); }))
        return false;
    if (!blnOk)
        return false;
    if (!trap.step([&] { blnOk = oVon->ConnectOUT(lngIDNach, lngKlemme); }))
        return false;
    if (blnOk)
        return true;
    trap.step([&] {
        oNach->DisconnectIN(lngIDVon);
        if (lngAlteQuelle > 0)
            oNach->ConnectIN(lngAlteQuelle, lngAlteKlemme);
    });
    return false;
}

bool clsNetz::Disconnect(int32_t lngID)
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("Disconnect"));
    NetzObjekt o;
    if (!trap.step([&] { o = GetObjectByID(lngID); }))
        return false;
    if (!o)
        return false;
    int32_t lngIN = -1, lngKlemme = -1;
    if (!trap.step([&] { o->Get_ConnectionIN(lngIN, lngKlemme); }))
        return false;
    if (lngIN <= 0)
        return false;
    StrukturGeaendert();
    if (!trap.step([&] { o->DisconnectIN(lngIN); }))
        return false;
    NetzObjekt oFeeder;
    if (!trap.step([&] { oFeeder = GetObjectByID(lngIN); }))
        return false;
    if (!oFeeder)
        return false;
    if (!trap.step([&] { oFeeder->DisconnectOUT(lngID); }))
        return false;
    return true;
}

bool clsNetz::InitObjectVerschaltung(int32_t lngID, int32_t lngAbgangNr)
{
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("InitObjectVerschaltung"));
    // The look-up comes first, so that an invalid ID is shown to the user like any unknown one.
    NetzObjekt o;
    if (!trap.step([&] { o = GetObjectByID(lngID); }))
        return false;
    if (lngID <= 0)
        return false;
    int32_t lngIN = -1, lngKlemme = -1;
    bool blnOk = false;
    if (!trap.step([&] { blnOk = o->Get_ConnectionIN(lngIN, lngKlemme); }))
        return false;
    if (!blnOk)
        return false;
    NetzObjekt oFeeder;
    if (!trap.step([&] { oFeeder = GetObjectByID(lngIN); }))
        return false;
    if (!oFeeder)
        return false;
    bool blnKnoten = false;
    if (!trap.step([&] { blnKnoten = o->ClassID() == klasse::Verteilung; }))
        return false;
    // A node keeps the assignment of its own outlets.
    if (blnKnoten)
        return true;
    int16_t intPEN = 0;
    LeiterFlags ablnL{};
    if (!trap.step([&] { oFeeder->Get_Verschaltung(intPEN, ablnL, lngKlemme); }))
        return false;
    if (!trap.step([&] { o->Set_Verschaltung(intPEN, ablnL, lngAbgangNr >= 0 ? lngAbgangNr : 1); }))
        return false;
    return true;
}

// --- look-ups

NetzObjekt clsNetz::GetObjectByID(int32_t lngID)
{
    NetzObjekt o = colObjects.Item(lngID);
    if (!o)
        kp::MsgBox(kp::standardDescription(kp::err::InvalidCall) + QStringLiteral("\r\nObjekt-ID = %1").arg(lngID),
                   kp::mb::Exclamation, QStringLiteral("clsNetz GetObjectByID"));
    return o;
}

int32_t clsNetz::GetObjectIDByPos(float X0, float Y0, int32_t* lngZusatz)
{
    // The hit test answers for the screen, also in the middle of a print run.
    BildschirmLage bildschirm{m_druckgang};
    int32_t lngResult = -1;
    try {
        colObjects.forEach([&](const NetzObjekt& o) {
            if (o->IsGridPosition(X0, Y0, lngZusatz)) {
                lngResult = o->ID();
                return false;
            }
            return true;
        });
    } catch (const kp::RuntimeError& e) {
        kp::MsgBox(e.Description + QStringLiteral("\r\nObjekt-Position = [%1,%2]").arg(kp::CStr(X0), kp::CStr(Y0)),
                   kp::mb::Exclamation, QStringLiteral("clsNetz GetObjectByPos"));
        return -1;
    }
    return lngResult;
}

NetzObjekt clsNetz::GetObjectByPos(float X0, float Y0, int32_t* lngZusatz)
{
    // The hit test answers for the screen, also in the middle of a print run.
    BildschirmLage bildschirm{m_druckgang};
    NetzObjekt oTreffer;
    try {
        colObjects.forEach([&](const NetzObjekt& o) {
            if (o->IsGridPosition(X0, Y0, lngZusatz)) {
                oTreffer = o;
                // Where a branch and one of its devices are both hit, the device wins.
                if (o->ClassID() != klasse::Zweig)
                    return false;
            }
            return true;
        });
    } catch (const kp::RuntimeError& e) {
        kp::MsgBox(e.Description + QStringLiteral("\r\nObjekt-Position = [%1,%2]").arg(kp::CStr(X0), kp::CStr(Y0)),
                   kp::mb::Exclamation, QStringLiteral("clsNetz GetObjectByPos"));
        return nullptr;
    }
    return oTreffer;
}

// --- tree walk

int32_t clsNetz::CollectSubtree(const NetzObjekt& oStart, const ObjectFoundHandler& besucher)
{
    RecursionSubtree(oStart, 0, besucher);
    return 0;
}

void clsNetz::RecursionSubtree(const NetzObjekt& oStart, int32_t lngEbene, const ObjectFoundHandler& besucher)
{
    // Depth-first in tree order with an explicit stack, so that long chains of branches and nodes cannot
    // exhaust the call stack. The stack holds IDs: an element waiting on it is only asked to be fetched
    // into the cache, so that the walk waits for several elements at once instead of one after the other.
    struct Eintrag {
        int32_t lngID;
        int32_t lngEbene;
    };
    std::vector<Eintrag> stapel;
    kp::ErrTrap trap(oErrPtnr.get(), modul, QStringLiteral("RecursionSubtree"));
    // The walk-mode action's trap, one for the whole walk: a trap keeps nothing from one report that the
    // next step would see.
    kp::ErrTrap aktion(oErrPtnr.get(), modul, QStringLiteral("On_ObjectFound"));
    std::vector<int32_t> alngOut, alngKlemme, alngSlots;
    std::vector<Eintrag> kinder;
    // An ID that names no element gives the look-up's message where the walk meets it, and no entry.
    const auto vormerken = [&](std::vector<Eintrag>& ziel, int32_t lngID, int32_t lngEbeneKind) {
        if (const INetzObjekt* p = colObjects.Zeiger(lngID)) {
            __builtin_prefetch(p);
            ziel.push_back({lngID, lngEbeneKind});
        } else {
            GetObjectByID(lngID);
        }
    };
    const auto besuche = [&](const NetzObjekt& oElement, int32_t lngEbeneHier) {
        INetzObjekt& o = *oElement;
        ObjektGefunden(aktion, oElement, lngEbeneHier, besucher);
        switch (o.ClassID()) {
        case klasse::Netzeinspeisung:
            if (o.Get_ConnectionsOUT(alngOut, alngKlemme) && !alngOut.empty() && alngOut[0] >= 1)
                vormerken(stapel, alngOut[0], lngEbeneHier);
            break;
        case klasse::Zweig:
            o.Get_ZweigObjects(alngSlots);
            for (const int32_t lngSlot : alngSlots) {
                if (lngSlot > 0) {
                    NetzObjekt oSlot = GetObjectByID(lngSlot);
                    if (oSlot)
                        ObjektGefunden(aktion, oSlot, lngEbeneHier, besucher);
                }
            }
            if (o.Get_ConnectionsOUT(alngOut, alngKlemme) && !alngOut.empty() && alngOut[0] >= 1)
                vormerken(stapel, alngOut[0], lngEbeneHier);
            break;
        case klasse::Verteilung:
            if (o.Get_ConnectionsOUT(alngOut, alngKlemme)) {
                // The level grows with every occupied outlet of the node; children are pushed in
                // reverse so that outlet 1 is walked first.
                kinder.clear();
                int32_t lngEbeneKind = lngEbeneHier;
                for (const int32_t lngOut : alngOut) {
                    if (lngOut >= 1) {
                        ++lngEbeneKind;
                        vormerken(kinder, lngOut, lngEbeneKind);
                    }
                }
                stapel.insert(stapel.end(), kinder.rbegin(), kinder.rend());
            }
            break;
        default:
            break;
        }
    };

    if (!oStart)
        return;
    if (!trap.step([&] { besuche(oStart, lngEbene); }))
        return;
    while (!stapel.empty()) {
        const Eintrag e = stapel.back();
        stapel.pop_back();
        // Found when it was put on the stack; handlers must not change the plan, but an element gone
        // since is passed over rather than reached through a stale reference.
        const NetzObjekt o = colObjects.Item(e.lngID);
        if (!o)
            continue;
        // The next element waits in the cache by now: its lists and what they name are asked for while
        // this one is visited.
        if (!stapel.empty())
            if (const INetzObjekt* pNaechstes = colObjects.Zeiger(stapel.back().lngID))
                pNaechstes->Vorabruf(true);
        if (!trap.step([&] { besuche(o, e.lngEbene); }))
            return;
    }
}

void clsNetz::ObjektGefunden(kp::ErrTrap& aktion, const NetzObjekt& o, int32_t lngEbene,
                             const ObjectFoundHandler& besucher)
{
    const int32_t lngID = o->ID();
    const int16_t intClassID = o->ClassID();
    if (besucher)
        besucher(lngID, intClassID, lngEbene);
    for (const auto& [handle, handler] : m_handlers)
        handler(lngID, intClassID, lngEbene);
    On_ObjectFound(aktion, o, lngID, intClassID, lngEbene);
}

void clsNetz::On_ObjectFound(kp::ErrTrap& trap, const NetzObjekt& o, int32_t lngID, int16_t intClassID,
                             int32_t /*lngEbene*/)
{
    switch (m_lngWalkMode) {
    case WalkLoeschen:
        trap.step([&] {
            NetzObjekt o = colObjects.Item(lngID);
            if (o)
                m_colDelete.emplace(lngID, o);
        });
        break;
    case WalkBerechnung:
        if (!IstFabrikElement(*o))
            m_rechenstand.blnFelderAktuell = false;
        FeldEintrag(trap, o, lngID, intClassID);
        break;
    default:
        break;
    }
}

int clsNetz::addObjectFoundHandler(ObjectFoundHandler handler)
{
    const int handle = m_nextHandler++;
    m_handlers.emplace(handle, std::move(handler));
    return handle;
}

void clsNetz::removeObjectFoundHandler(int handle)
{
    m_handlers.erase(handle);
}

// --- grid as far as the elements need it

const Planzeichner& clsNetz::Bildschirm() const
{
    return zeichnerOderLeer(m_zeichner);
}

int32_t clsNetz::RectL() const
{
    if (m_druckgang)
        return m_druckgang->RectL();
    return zeichnerOderLeer(m_zeichner).RectL();
}

void clsNetz::GetDrawParam(int32_t& lngXLeft, int32_t& lngYTop, int32_t& lngW, int32_t& lngH) const
{
    if (m_druckgang)
        m_druckgang->GetDrawParam(lngXLeft, lngYTop, lngW, lngH);
    else
        zeichnerOderLeer(m_zeichner).GetDrawParam(lngXLeft, lngYTop, lngW, lngH);
}

bool clsNetz::IstSichtbar(int32_t x, int32_t y, int32_t w, int32_t h) const
{
    if (m_druckgang)
        return m_druckgang->Flaeche().IstSichtbar(x, y, w, h);
    return zeichnerOderLeer(m_zeichner).Flaeche().IstSichtbar(x, y, w, h);
}
