// The network model's side of a calculation: the tree walk in mode 2 turns the plan into the flat
// calculation arrays (nodes, branches, consumers with index links), and Berechnung and Pruefung hand them
// to the calculation engine. A calculation keeps the arrays and what the engine built on them until an
// edit makes them stale: a consumer's values are taken anew into its record, anything else rebuilds.
// The walk also notes in the records what the conductor check and the load flow read of the elements
// (status, assignment, devices, current model), so that these need not reach every element again.
// Wherever the plan allows, the same records come from one read of the elements in memory order instead
// (clsNetzVorlesen.cpp); the walk builds when that gives up, and reports what it meets.
#include "SpgFall/netz/clsNetz.h"

#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/RechenAnzeige.h"
#include "SpgFall/berechnung/Rechenspeicher.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/ElementFabrik.h"
#include "SpgFall/netz/FeldEintraege.h"
#include "platform/core/ErrTrap.h"
#include "platform/core/MsgBox.h"

#include <algorithm>

namespace {

// Conductors present at an outlet of a node: [0] always, [1..3] the assignment of the outlet; all four
// when there is no node to ask.
void GetAbgangPhasen(INetzObjekt* oKnoten, int32_t lngAbgang, LeiterVorhanden& abln)
{
    if (!oKnoten) {
        abln = {true, true, true, true};
        return;
    }
    int16_t intPEN = 0;
    LeiterFlags ablnL{};
    oKnoten->Get_Verschaltung(intPEN, ablnL, lngAbgang);
    abln[0] = true;
    for (size_t l = 1; l < 4; ++l)
        abln[l] = ablnL[l];
}

// The element in hand; "no object" (91) when a failed step left none.
INetzObjekt& objekt(INetzObjekt* p)
{
    if (!p)
        kp::raise(kp::err::NoObject);
    return *p;
}

// What the conductor check reads of an element, read for its record; a read that fails leaves the record
// unread, and the check reaches the element itself and reports the failure there.
template <class F>
void lieseWerte(bool& blnGelesen, F&& lesen)
{
    try {
        blnGelesen = lesen();
    } catch (...) {
        blnGelesen = false;
    }
}

// The record at index n, cleared and naming o.
template <class T>
T& neuerEintrag(std::vector<T>& a, int32_t n, const NetzObjekt& o)
{
    T& r = feldeintraege::neuerEintrag(a, n);
    if (!(feldeintraege::element(r) == o))
        feldeintraege::element(r) = o;
    return r;
}

} // namespace

int32_t clsNetz::FindKnotenIndex(int32_t lngID) const
{
    if (lngID >= 0 && static_cast<size_t>(lngID) < m_knotenNachID.size())
        return m_knotenNachID[static_cast<size_t>(lngID)];
    const auto it = m_knotenIndex.find(lngID);
    return it == m_knotenIndex.end() ? -1 : it->second;
}

void clsNetz::KnotenEinordnen(udtKnoten& r, int32_t n, int32_t lngID)
{
    // The walk reaches a node right after the branch that feeds it.
    if (m_nZweige > 0) {
        r.lngZweigIN = m_nZweige - 1;
        m_aZweige[static_cast<size_t>(m_nZweige - 1)].lngKnotenNach = n;
    } else {
        r.lngZweigIN = -1;
    }
    if (lngID >= 0 && static_cast<size_t>(lngID) < m_knotenNachID.size())
        m_knotenNachID[static_cast<size_t>(lngID)] = n;
    else
        m_knotenIndex.emplace(lngID, n);
}

int32_t clsNetz::AnKnotenHaengen(int32_t lngIN, bool blnZweig, int32_t n)
{
    // A branch on the supply's outlet has no node above it: it is linked to none.
    const int32_t k = FindKnotenIndex(lngIN);
    if (k >= 0) {
        udtKnoten& rk = m_aKnoten[static_cast<size_t>(k)];
        IndexListe& liste = blnZweig ? rk.alngZweige : rk.alngVerbraucher;
        liste.push_back(n);
        (blnZweig ? rk.nZweige : rk.nVerbraucher) = static_cast<int32_t>(liste.size());
    }
    return k;
}

void clsNetz::FeldEintrag(kp::ErrTrap& trap, const NetzObjekt& oGefunden, int32_t lngID, int16_t intClassID)
{
    switch (intClassID) {
    case klasse::Verteilung: {
        const int32_t n = m_nKnoten;
        if (!trap.step([&] {
                udtKnoten& r = neuerEintrag(m_aKnoten, n, oGefunden);
                KnotenEinordnen(r, n, lngID);
                lieseWerte(r.blnGelesen, [&] {
                    INetzObjekt& o = objekt(oGefunden.get());
                    r.intStatus = o.Status();
                    int32_t lngKlemme = -1;
                    o.Get_ConnectionIN(r.lngEingang, lngKlemme);
                    return true;
                });
            }))
            return;
        m_nKnoten = n + 1;
        break;
    }
    case klasse::Verbraucher: {
        const int32_t n = m_nVerbraucher;
        INetzObjekt* o = nullptr;
        int32_t lngIN = -1, lngKlemme = -1, k = -1;
        if (!trap.step([&] {
                udtVerbraucher& r = neuerEintrag(m_aVerbraucher, n, oGefunden);
                o = oGefunden.get();
                r.dblP = objekt(o).Get_PNenn();
                r.dblQ = objekt(o).Get_QNenn();
                lieseWerte(r.blnGelesen, [&] {
                    r.intStatus = o->Status();
                    return o->Get_Verschaltung(r.intPEN, r.Verschaltung, 1);
                });
                // The consumer names its record when it reports a change of its values.
                if (auto* v = alsKlasse<clsVerbraucher>(o)) {
                    v->setRechenIndex(n);
                    r.pElement = v;
                    lieseWerte(r.blnModellGelesen, [&] {
                        r.blnModell = v->StromModell(r.modell);
                        return true;
                    });
                }
            }))
            return;
        if (!trap.step([&] {
                objekt(o).Get_ConnectionIN(lngIN, lngKlemme);
                k = AnKnotenHaengen(lngIN, false, n);
                m_aVerbraucher[static_cast<size_t>(n)].lngKnoten = k;
            }))
            return;
        if (!trap.step([&] {
                GetAbgangPhasen(k >= 0 ? m_aKnoten[static_cast<size_t>(k)].oVerteilung.get() : nullptr, lngKlemme,
                                m_aVerbraucher[static_cast<size_t>(n)].Leiter);
            }))
            return;
        m_nVerbraucher = n + 1;
        break;
    }
    case klasse::Zweig: {
        const int32_t n = m_nZweige;
        INetzObjekt* o = nullptr;
        int32_t lngIN = -1, lngKlemme = -1, k = -1;
        if (!trap.step([&] {
                udtZweig& r = neuerEintrag(m_aZweige, n, oGefunden);
                o = oGefunden.get();
                r.lngID = lngID;
                r.lngGlied = static_cast<int32_t>(m_aGlieder.size());
                lieseWerte(r.blnGelesen, [&] {
                    r.intStatus = objekt(o).Status();
                    if (!o->Get_Verschaltung(r.intPEN, r.Verschaltung, 1))
                        return false;
                    static thread_local std::vector<int32_t> alngSlots;
                    alngSlots.clear();
                    o->Get_ZweigObjects(alngSlots);
                    for (const int32_t lngSlot : alngSlots) {
                        if (lngSlot <= 0)
                            continue;
                        INetzObjekt* g = colObjects.Zeiger(lngSlot);
                        if (!g)
                            return false;
                        m_aGlieder.push_back({lngSlot, g->Status()});
                    }
                    r.nGlieder = static_cast<int32_t>(m_aGlieder.size()) - r.lngGlied;
                    return true;
                });
                if (!r.blnGelesen)
                    m_aGlieder.resize(static_cast<size_t>(r.lngGlied));
            }))
            return;
        if (!trap.step([&] {
                // Kept from branch to branch: the walk meets thousands of them.
                static thread_local std::vector<double> dblR, dblX;
                objekt(o).Get_Impedanzen(*this, dblR, dblX);
                if (dblR.size() < 4 || dblX.size() < 4)
                    kp::raise(kp::err::Subscript, QStringLiteral("clsNetz"));
                udtZweig& r = m_aZweige[static_cast<size_t>(n)];
                for (size_t i = 0; i < 4; ++i)
                    r.Z[i] = KomplexZahl(dblR[i], dblX[i]);
            }))
            return;
        if (!trap.step([&] {
                objekt(o).Get_ConnectionIN(lngIN, lngKlemme);
                k = AnKnotenHaengen(lngIN, true, n);
                m_aZweige[static_cast<size_t>(n)].lngKnotenVon = k;
            }))
            return;
        if (!trap.step([&] {
                GetAbgangPhasen(k >= 0 ? m_aKnoten[static_cast<size_t>(k)].oVerteilung.get() : nullptr, lngKlemme,
                                m_aZweige[static_cast<size_t>(n)].Leiter);
            }))
            return;
        m_nZweige = n + 1;
        break;
    }
    default:
        break;
    }
}

void clsNetz::StrukturGeaendert()
{
    m_blnFelderAktuell = false;
    m_blnWerteAktuell = false;
    m_blnModelleAktuell = false;
    m_geaenderteVerbraucher.clear();
}

void clsNetz::VerbraucherGeaendert(const INetzObjekt& oVerbraucher, int32_t lngIndex)
{
    if (!m_blnFelderAktuell)
        return;
    // A consumer outside the records, or so many changed that taking them one by one costs more than a
    // build, rebuilds the records.
    if (lngIndex < 0 || lngIndex >= m_nVerbraucher ||
        m_aVerbraucher[static_cast<size_t>(lngIndex)].oVerbraucher.get() != &oVerbraucher ||
        m_geaenderteVerbraucher.size() > 64 + static_cast<size_t>(m_nVerbraucher) / 4) {
        StrukturGeaendert();
        return;
    }
    m_geaenderteVerbraucher.push_back(lngIndex);
    m_aVerbraucher[static_cast<size_t>(lngIndex)].blnModellGelesen = false;
}

void clsNetz::VerwerfeFelder()
{
    StrukturGeaendert();
    m_speicher.reset();
    m_nKnoten = 0;
    m_nZweige = 0;
    m_nVerbraucher = 0;
    m_aKnoten.assign(1, udtKnoten{});
    m_aZweige.assign(1, udtZweig{});
    m_aVerbraucher.assign(1, udtVerbraucher{});
    m_knotenIndex.clear();
    m_knotenNachID.clear();
}

bool clsNetz::BaueKnotenZweigStruktur()
{
    // What the engine built on the last records goes with them. The records count as current from here: a
    // change reported during the walk, an element of a class that does not report its changes, or a
    // failed walk makes them stale again.
    m_speicher.reset();
    m_blnFelderAktuell = true;
    m_lngFelderStand = colObjects.Stand();
    m_geaenderteVerbraucher.clear();
    m_blnWerteAktuell = false;
    m_blnModelleAktuell = false;
    // The records of the last build are taken up again one by one; what this build does not reach is
    // dropped at its end.
    const auto beginnen = [this] {
        m_aGlieder.clear();
        m_nKnoten = 0;
        m_nZweige = 0;
        m_nVerbraucher = 0;
        m_knotenIndex.clear();
        m_knotenNachID.clear();
        // IDs run from 1 below m_lngNextID; only a plan of scattered IDs needs the hash.
        if (static_cast<int64_t>(m_lngNextID) <= 4 * static_cast<int64_t>(colObjects.Count()) + 1024)
            m_knotenNachID.assign(static_cast<size_t>(std::max(m_lngNextID, 1)), -1);
    };
    beginnen();
    const long lngFehlerVorher = kp::ErrTrap::unresolvedReports();
    if (!BaueAusVorgelesenem()) {
        beginnen();
        m_lngWalkMode = WalkBerechnung;
        struct ModusZurueck {
            int32_t& mode;
            ~ModusZurueck() { mode = WalkNurEreignisse; }
        } zurueck{m_lngWalkMode};
        CollectSubtree(m_ObjectRoot);
    }
    // A record begun but left after an error, or left over from the last build, is not part of the arrays;
    // an array with no record of this build holds one empty record.
    const auto kuerzen = [](auto& a, int32_t n) {
        if (n > 0)
            a.resize(static_cast<size_t>(n));
        else
            a.assign(1, {});
    };
    kuerzen(m_aKnoten, m_nKnoten);
    kuerzen(m_aZweige, m_nZweige);
    kuerzen(m_aVerbraucher, m_nVerbraucher);
    m_knotenIndex.clear();
    m_knotenNachID.clear();
    // An error the user skipped or left during the walk means elements are missing from the arrays: results
    // computed from them would look complete and be wrong.
    const bool blnVollstaendig = kp::ErrTrap::unresolvedReports() == lngFehlerVorher;
    if (!blnVollstaendig) {
        StrukturGeaendert();
    } else {
        m_blnWerteAktuell = true;
        m_lngWerteStand = m_lngStatusStand;
        m_blnModelleAktuell = true;
    }
    return blnVollstaendig;
}

bool clsNetz::AktualisiereFelder()
{
    if (!FelderAktuell())
        return BaueKnotenZweigStruktur();
    // The records are taken up as they are: the elements may have changed since in ways they hold.
    m_blnWerteAktuell = false;
    // Only consumer values changed: their records take the rated powers anew; the engine takes their
    // current models anew.
    for (const int32_t v : m_geaenderteVerbraucher) {
        udtVerbraucher& r = m_aVerbraucher[static_cast<size_t>(v)];
        r.dblP = r.oVerbraucher->Get_PNenn();
        r.dblQ = r.oVerbraucher->Get_QNenn();
    }
    if (!m_speicher)
        m_speicher = std::make_unique<modZkCalc::Rechenspeicher>();
    auto& ziel = m_speicher->geaenderteVerbraucher;
    ziel.insert(ziel.end(), m_geaenderteVerbraucher.begin(), m_geaenderteVerbraucher.end());
    m_geaenderteVerbraucher.clear();
    return true;
}

namespace {
void MeldeUnvollstaendig(const QString& strTitel, const QString& strWas)
{
    kp::MsgBox(QStringLiteral("Der Anlagenplan konnte nicht vollständig gelesen werden.\r\n%1 wird nicht ausgeführt.")
                   .arg(strWas),
               kp::mb::Exclamation, strTitel);
}
} // namespace

bool clsNetz::Berechnung(modZkCalc::RechenAnzeige* anzeige)
{
    modZkCalc::RechenAnzeige keine;
    m_letzterLauf = {};
    try {
        if (!AktualisiereFelder()) {
            MeldeUnvollstaendig(QStringLiteral("KorvalPro - Berechnung"), QStringLiteral("Die Berechnung"));
            return false;
        }
        // A plan with elements that do not report their changes is calculated from scratch every time.
        if (m_blnFelderAktuell && !m_speicher)
            m_speicher = std::make_unique<modZkCalc::Rechenspeicher>();
        return modZkCalc::Berechnung(*this, QStringLiteral("KorvalPro - Berechnung"), m_nKnoten, m_nZweige,
                                     m_nVerbraucher, m_aKnoten, m_aZweige, m_aVerbraucher, anzeige ? *anzeige : keine,
                                     m_letzterLauf, m_blnFelderAktuell ? m_speicher.get() : nullptr);
    } catch (const kp::RuntimeError& e) {
        kp::MsgBox(e.Description);
    } catch (const std::exception& e) {
        kp::MsgBox(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool clsNetz::Pruefung(modZkCalc::RechenAnzeige* anzeige)
{
    modZkCalc::RechenAnzeige keine;
    m_letzterLauf = {};
    std::array<bool, modZkCalc::nPruefpunkte> gewaehlt{};
    for (size_t i = 0; i < gewaehlt.size(); ++i)
        gewaehlt[i] = m_pruefpunkte[i].blnGewaehlt;
    bool r = false;
    try {
        if (!BaueKnotenZweigStruktur()) {
            MeldeUnvollstaendig(QStringLiteral("KorvalPro - Prüfung"), QStringLiteral("Die Prüfung"));
            r = false;
        } else {
            r = modZkCalc::AnlagenplanPruefung(*this, QStringLiteral("KorvalPro - Prüfung"), m_nKnoten, m_nZweige,
                                               m_nVerbraucher, m_aKnoten, m_aZweige, m_aVerbraucher,
                                               anzeige ? *anzeige : keine, m_letzterLauf);
        }
    } catch (const kp::RuntimeError& e) {
        kp::MsgBox(e.Description);
        r = false;
    } catch (const std::exception& e) {
        kp::MsgBox(QString::fromLocal8Bit(e.what()));
        r = false;
    }
    for (size_t i = 0; i < gewaehlt.size(); ++i)
        m_pruefpunkte[i].blnGewaehlt = gewaehlt[i];
    // The check run works on the records in its own way: the next calculation starts from a new build.
    StrukturGeaendert();
    m_speicher.reset();
    return r;
}
