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

void clsNetz::FeldEintrag(kp::ErrTrap& trap, const NetzObjekt& oGefunden, int32_t lngID, int16_t intClassID)
{
    Rechenstand& stand = m_rechenstand;
    switch (intClassID) {
    case klasse::Verteilung: {
        const int32_t n = stand.nKnoten;
        if (!trap.step([&] {
                udtKnoten& r = neuerEintrag(stand.aKnoten, n, oGefunden);
                stand.KnotenEinordnen(r, n, lngID);
                lieseWerte(r.blnGelesen, [&] {
                    INetzObjekt& o = objekt(oGefunden.get());
                    r.intStatus = o.Status();
                    int32_t lngKlemme = -1;
                    o.Get_ConnectionIN(r.lngEingang, lngKlemme);
                    return true;
                });
            }))
            return;
        stand.nKnoten = n + 1;
        break;
    }
    case klasse::Verbraucher: {
        const int32_t n = stand.nVerbraucher;
        INetzObjekt* o = nullptr;
        int32_t lngIN = -1, lngKlemme = -1, k = -1;
        if (!trap.step([&] {
                udtVerbraucher& r = neuerEintrag(stand.aVerbraucher, n, oGefunden);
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
                k = stand.AnKnotenHaengen(lngIN, false, n);
                stand.aVerbraucher[static_cast<size_t>(n)].lngKnoten = k;
            }))
            return;
        if (!trap.step([&] {
                GetAbgangPhasen(k >= 0 ? stand.aKnoten[static_cast<size_t>(k)].oVerteilung.get() : nullptr, lngKlemme,
                                stand.aVerbraucher[static_cast<size_t>(n)].Leiter);
            }))
            return;
        stand.nVerbraucher = n + 1;
        break;
    }
    case klasse::Zweig: {
        const int32_t n = stand.nZweige;
        INetzObjekt* o = nullptr;
        int32_t lngIN = -1, lngKlemme = -1, k = -1;
        if (!trap.step([&] {
                udtZweig& r = neuerEintrag(stand.aZweige, n, oGefunden);
                o = oGefunden.get();
                r.lngID = lngID;
                r.lngGlied = static_cast<int32_t>(stand.aGlieder.size());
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
                        stand.aGlieder.push_back({lngSlot, g->Status()});
                    }
                    r.nGlieder = static_cast<int32_t>(stand.aGlieder.size()) - r.lngGlied;
                    return true;
                });
                if (!r.blnGelesen)
                    stand.aGlieder.resize(static_cast<size_t>(r.lngGlied));
            }))
            return;
        if (!trap.step([&] {
                // Kept from branch to branch: the walk meets thousands of them.
                static thread_local std::vector<double> dblR, dblX;
                objekt(o).Get_Impedanzen(*this, dblR, dblX);
                if (dblR.size() < 4 || dblX.size() < 4)
                    kp::raise(kp::err::Subscript, QStringLiteral("clsNetz"));
                udtZweig& r = stand.aZweige[static_cast<size_t>(n)];
                for (size_t i = 0; i < 4; ++i)
                    r.Z[i] = KomplexZahl(dblR[i], dblX[i]);
            }))
            return;
        if (!trap.step([&] {
                objekt(o).Get_ConnectionIN(lngIN, lngKlemme);
                k = stand.AnKnotenHaengen(lngIN, true, n);
                stand.aZweige[static_cast<size_t>(n)].lngKnotenVon = k;
            }))
            return;
        if (!trap.step([&] {
                GetAbgangPhasen(k >= 0 ? stand.aKnoten[static_cast<size_t>(k)].oVerteilung.get() : nullptr, lngKlemme,
                                stand.aZweige[static_cast<size_t>(n)].Leiter);
            }))
            return;
        stand.nZweige = n + 1;
        break;
    }
    default:
        break;
    }
}

void clsNetz::StrukturGeaendert()
{
    m_rechenstand.StrukturGeaendert();
}

void clsNetz::VerbraucherGeaendert(const INetzObjekt& oVerbraucher, int32_t lngIndex)
{
    m_rechenstand.VerbraucherGeaendert(oVerbraucher, lngIndex);
}

bool clsNetz::BaueKnotenZweigStruktur()
{
    Rechenstand& stand = m_rechenstand;
    // What the engine built on the last records goes with them. The records count as current from here: a
    // change reported during the walk, an element of a class that does not report its changes, or a
    // failed walk makes them stale again.
    stand.speicher.reset();
    stand.blnFelderAktuell = true;
    stand.lngFelderStand = colObjects.Stand();
    stand.geaenderteVerbraucher.clear();
    stand.blnWerteAktuell = false;
    stand.blnModelleAktuell = false;
    // The records of the last build are taken up again one by one; what this build does not reach is
    // dropped at its end.
    stand.Beginnen(m_lngNextID, colObjects.Count());
    const long lngFehlerVorher = kp::ErrTrap::unresolvedReports();
    if (!BaueAusVorgelesenem()) {
        stand.Beginnen(m_lngNextID, colObjects.Count());
        m_lngWalkMode = WalkBerechnung;
        struct ModusZurueck {
            int32_t& mode;
            ~ModusZurueck() { mode = WalkNurEreignisse; }
        } zurueck{m_lngWalkMode};
        CollectSubtree(m_ObjectRoot);
    }
    // An error the user skipped or left during the walk means elements are missing from the arrays: results
    // computed from them would look complete and be wrong.
    const bool blnVollstaendig = kp::ErrTrap::unresolvedReports() == lngFehlerVorher;
    stand.Abschliessen(blnVollstaendig);
    return blnVollstaendig;
}

bool clsNetz::AktualisiereFelder()
{
    Rechenstand& stand = m_rechenstand;
    if (!stand.FelderAktuell(colObjects.Stand()))
        return BaueKnotenZweigStruktur();
    // The records are taken up as they are: the elements may have changed since in ways they hold.
    stand.blnWerteAktuell = false;
    // Only consumer values changed: their records take the rated powers anew; the engine takes their
    // current models anew.
    for (const int32_t v : stand.geaenderteVerbraucher) {
        udtVerbraucher& r = stand.aVerbraucher[static_cast<size_t>(v)];
        r.dblP = r.oVerbraucher->Get_PNenn();
        r.dblQ = r.oVerbraucher->Get_QNenn();
    }
    if (!stand.speicher)
        stand.speicher = std::make_unique<modZkCalc::Rechenspeicher>();
    auto& ziel = stand.speicher->geaenderteVerbraucher;
    ziel.insert(ziel.end(), stand.geaenderteVerbraucher.begin(), stand.geaenderteVerbraucher.end());
    stand.geaenderteVerbraucher.clear();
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
    m_rechenstand.letzterLauf = {};
    try {
        if (!AktualisiereFelder()) {
            MeldeUnvollstaendig(QStringLiteral("KorvalPro - Berechnung"), QStringLiteral("Die Berechnung"));
            return false;
        }
        // A plan with elements that do not report their changes is calculated from scratch every time.
        Rechenstand& stand = m_rechenstand;
        if (stand.blnFelderAktuell && !stand.speicher)
            stand.speicher = std::make_unique<modZkCalc::Rechenspeicher>();
        return modZkCalc::Berechnung(*this, QStringLiteral("KorvalPro - Berechnung"), stand.nKnoten, stand.nZweige,
                                     stand.nVerbraucher, stand.aKnoten, stand.aZweige, stand.aVerbraucher,
                                     anzeige ? *anzeige : keine, stand.letzterLauf,
                                     stand.blnFelderAktuell ? stand.speicher.get() : nullptr);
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
    m_rechenstand.letzterLauf = {};
    std::array<bool, modZkCalc::nPruefpunkte> gewaehlt{};
    for (size_t i = 0; i < gewaehlt.size(); ++i)
        gewaehlt[i] = m_pruefpunkte[i].blnGewaehlt;
    bool r = false;
    try {
        if (!BaueKnotenZweigStruktur()) {
            MeldeUnvollstaendig(QStringLiteral("KorvalPro - Prüfung"), QStringLiteral("Die Prüfung"));
            r = false;
        } else {
            Rechenstand& stand = m_rechenstand;
            r = modZkCalc::AnlagenplanPruefung(*this, QStringLiteral("KorvalPro - Prüfung"), stand.nKnoten,
                                               stand.nZweige, stand.nVerbraucher, stand.aKnoten, stand.aZweige,
                                               stand.aVerbraucher, anzeige ? *anzeige : keine, stand.letzterLauf);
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
    m_rechenstand.speicher.reset();
    return r;
}
