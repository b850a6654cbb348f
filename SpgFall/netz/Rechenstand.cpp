// What a plan keeps of its calculations: what makes its records stale, and the steps both builds share.
#include "SpgFall/netz/Rechenstand.h"

#include "SpgFall/berechnung/Rechenspeicher.h"

#include <algorithm>

Rechenstand::Rechenstand() = default;
Rechenstand::~Rechenstand() = default;

void Rechenstand::StrukturGeaendert()
{
    blnFelderAktuell = false;
    blnWerteAktuell = false;
    blnModelleAktuell = false;
    geaenderteVerbraucher.clear();
}

void Rechenstand::VerbraucherGeaendert(const INetzObjekt& oVerbraucher, int32_t lngIndex)
{
    if (!blnFelderAktuell)
        return;
    // A consumer outside the records, or so many changed that taking them one by one costs more than a
    // build, rebuilds the records.
    if (lngIndex < 0 || lngIndex >= nVerbraucher
        || aVerbraucher[static_cast<size_t>(lngIndex)].oVerbraucher.get() != &oVerbraucher
        || geaenderteVerbraucher.size() > 64 + static_cast<size_t>(nVerbraucher) / 4) {
        StrukturGeaendert();
        return;
    }
    geaenderteVerbraucher.push_back(lngIndex);
    aVerbraucher[static_cast<size_t>(lngIndex)].blnModellGelesen = false;
}

void Rechenstand::Verwerfen()
{
    StrukturGeaendert();
    speicher.reset();
    nKnoten = 0;
    nZweige = 0;
    nVerbraucher = 0;
    aKnoten.assign(1, udtKnoten{});
    aZweige.assign(1, udtZweig{});
    aVerbraucher.assign(1, udtVerbraucher{});
    knotenIndex.clear();
    knotenNachID.clear();
}

void Rechenstand::Beginnen(int32_t lngNextID, size_t nElemente)
{
    aGlieder.clear();
    nKnoten = 0;
    nZweige = 0;
    nVerbraucher = 0;
    knotenIndex.clear();
    knotenNachID.clear();
    // IDs run from 1 below lngNextID; only a plan of scattered IDs needs the hash.
    if (static_cast<int64_t>(lngNextID) <= 4 * static_cast<int64_t>(nElemente) + 1024)
        knotenNachID.assign(static_cast<size_t>(std::max(lngNextID, 1)), -1);
}

void Rechenstand::Abschliessen(bool blnVollstaendig)
{
    // A record begun but left after an error, or left over from the last build, is not part of the arrays;
    // an array with no record of this build holds one empty record.
    const auto kuerzen = [](auto& a, int32_t n) {
        if (n > 0)
            a.resize(static_cast<size_t>(n));
        else
            a.assign(1, {});
    };
    kuerzen(aKnoten, nKnoten);
    kuerzen(aZweige, nZweige);
    kuerzen(aVerbraucher, nVerbraucher);
    knotenIndex.clear();
    knotenNachID.clear();
    if (!blnVollstaendig) {
        StrukturGeaendert();
    } else {
        blnWerteAktuell = true;
        lngWerteStand = lngStatusStand;
        blnModelleAktuell = true;
    }
}
