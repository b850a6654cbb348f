// What a plan keeps of its calculations: the calculation records of the last build with their counts and
// the node look-up a build uses, whether the records are those of the plan as it is, what the engine keeps
// with them, what the last run found and whether the elements hold the voltages of the last load flow.
// The plan holds one (clsNetz): its two builds fill the records (clsNetzBerechnung.cpp, clsNetzVorlesen.cpp),
// a run works on them (modZkCalc::ZkCalcLauf), and every setter a calculation depends on reports to it
// through the plan (StrukturGeaendert, VerbraucherGeaendert, StatusGeaendert).
#pragma once

#include "SpgFall/berechnung/Laufergebnis.h"
#include "SpgFall/netz/BerechnungsFelder.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace modZkCalc {
struct Rechenspeicher;
}

struct Rechenstand {
    Rechenstand();
    ~Rechenstand();
    Rechenstand(const Rechenstand&) = delete;
    Rechenstand& operator=(const Rechenstand&) = delete;

    // --- the records of the last build (one empty record each when nothing of the kind was found); the
    // engine works on them in place, so after a calculation they hold its voltages and currents.
    std::vector<udtKnoten> aKnoten;
    std::vector<udtZweig> aZweige;
    std::vector<udtVerbraucher> aVerbraucher;
    int32_t nKnoten = 0;
    int32_t nZweige = 0;
    int32_t nVerbraucher = 0;
    // The devices of the branch records.
    std::vector<udtGlied> aGlieder;
    // Node record by element ID during a build: by ID while the IDs are dense (the usual case: a vector),
    // else by a hash.
    std::vector<int32_t> knotenNachID;
    std::unordered_map<int32_t, int32_t> knotenIndex;

    // --- how current the records are
    // The records are those of the plan as it is: no structural change was reported and the collection is
    // at the stand of the build (lngFelderStand). Only plans of the library's own element classes are kept.
    bool blnFelderAktuell = false;
    uint64_t lngFelderStand = 0;
    // Consumer records whose values changed since the last calculation.
    std::vector<int32_t> geaenderteVerbraucher;
    // Counts the status changes of the plan's elements.
    uint64_t lngStatusStand = 0;
    // What the records hold of their elements for the conductor check (status, assignment, devices) is as
    // the elements are: only right after a complete build, while no status changed since (lngWerteStand)
    // and nothing was taken up into the records.
    bool blnWerteAktuell = false;
    uint64_t lngWerteStand = 0;
    // The consumer records' current models are the elements' since the build: no structural change since;
    // a consumer whose values changed has its record's model marked unread.
    bool blnModelleAktuell = false;

    // --- what the engine keeps with the records (none: the next run builds its own)
    std::unique_ptr<modZkCalc::Rechenspeicher> speicher;

    // --- what the last calculation or check found, and whether the elements hold the voltages of the
    // plan's last load flow, which succeeded (the engine clears it when a load flow starts and sets it when
    // one succeeds).
    modZkCalc::Laufergebnis letzterLauf;
    bool blnLastflussGueltig = false;

    bool FelderAktuell(uint64_t lngStand) const { return blnFelderAktuell && lngFelderStand == lngStand; }
    bool WerteAktuell() const { return blnWerteAktuell && lngWerteStand == lngStatusStand; }

    // The records are built anew by the next calculation.
    void StrukturGeaendert();
    // The consumer record lngIndex of the element changed its values: the next calculation takes it anew,
    // or builds anew when the record is not the element's or too many changed.
    void VerbraucherGeaendert(const INetzObjekt& oVerbraucher, int32_t lngIndex);
    // Back to one empty record each and no counts, holding no element, and nothing kept by the engine.
    void Verwerfen();

    // --- the steps both builds share
    // A build starts: no records, no devices, an empty node look-up (by ID below lngNextID when the IDs
    // are dense enough for a vector over nElemente elements). The records of the last build stay, to be
    // taken up again.
    void Beginnen(int32_t lngNextID, size_t nElemente);
    // A node's feeding branch and its index by ID, for node record r at index n.
    void KnotenEinordnen(udtKnoten& r, int32_t n, int32_t lngID);
    // Record n of a branch or consumer goes into the list of the node of element lngIN; the node's index,
    // -1 for none.
    int32_t AnKnotenHaengen(int32_t lngIN, bool blnZweig, int32_t n);
    // Index of the node record of that element, -1 when none.
    int32_t FindKnotenIndex(int32_t lngID) const;
    // A build ends: the records it did not reach are dropped, an array with none holds one empty record,
    // the node look-up goes. Complete: what the records hold of their elements is as the elements are;
    // otherwise the records are stale.
    void Abschliessen(bool blnVollstaendig);
};

// Inline: the builds call these for every record.
inline int32_t Rechenstand::FindKnotenIndex(int32_t lngID) const
{
    if (lngID >= 0 && static_cast<size_t>(lngID) < knotenNachID.size())
        return knotenNachID[static_cast<size_t>(lngID)];
    const auto it = knotenIndex.find(lngID);
    return it == knotenIndex.end() ? -1 : it->second;
}

inline void Rechenstand::KnotenEinordnen(udtKnoten& r, int32_t n, int32_t lngID)
{
    // The walk reaches a node right after the branch that feeds it.
    if (nZweige > 0) {
        r.lngZweigIN = nZweige - 1;
        aZweige[static_cast<size_t>(nZweige - 1)].lngKnotenNach = n;
    } else {
        r.lngZweigIN = -1;
    }
    if (lngID >= 0 && static_cast<size_t>(lngID) < knotenNachID.size())
        knotenNachID[static_cast<size_t>(lngID)] = n;
    else
        knotenIndex.emplace(lngID, n);
}

inline int32_t Rechenstand::AnKnotenHaengen(int32_t lngIN, bool blnZweig, int32_t n)
{
    // A branch on the supply's outlet has no node above it: it is linked to none.
    const int32_t k = FindKnotenIndex(lngIN);
    if (k >= 0) {
        udtKnoten& rk = aKnoten[static_cast<size_t>(k)];
        IndexListe& liste = blnZweig ? rk.alngZweige : rk.alngVerbraucher;
        liste.push_back(n);
        (blnZweig ? rk.nZweige : rk.nVerbraucher) = static_cast<int32_t>(liste.size());
    }
    return k;
}
