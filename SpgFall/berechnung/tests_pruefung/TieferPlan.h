// A residential plan 19 branches deep for the check run: a house connection box with an intermediate
// meter and a long graded fuse chain (one pair graded wrongly half-way down), a utility-meter feeder whose
// drops add up past 3 %, a lateral behind a second utility meter, one behind a box without rated current,
// and one with neither meter nor box. Cables of zero length, too small or undefined permitted current,
// single-phase branches and socket outlets far down. Trip times depend on the current, so that the
// disconnection check weighs every device of a path.
#pragma once

#include "SpgFall/testsupport/PruefPlan.h"

#include <cmath>

class TieferPlanTest : public PruefTest {
protected:
    void SetUp() override
    {
        PruefTest::SetUp();
        blnGewerbebau = false;
        netz->setGewerbebau(false);
    }

    // Device key of a fuse (1000 + In) or breaker (2000 + In); every key gets a current-dependent time
    // and a 5 s trip current.
    int32_t sichKey(double In) { return kennlinie(1000 + static_cast<int32_t>(In), In, 2.5); }
    int32_t lsKey(double In) { return kennlinie(2000 + static_cast<int32_t>(In), In, 5.0); }
    int32_t kennlinie(int32_t key, double In, double k)
    {
        schutz->zeit[key] = [In, k](double I) { return std::min(20.0, 0.1 * std::pow(k * In / I, 2.0)); };
        schutz->strom[key] = k * In;
        return key;
    }

    StrangIds merke(const StrangIds& s)
    {
        knotenIds.push_back(s.ende);
        sonstige.push_back(s.zweig);
        for (int32_t g : s.geraete)
            sonstige.push_back(g);
        if (s.kabel > 0)
            sonstige.push_back(s.kabel);
        return s;
    }
    void verbraucherAn(int32_t k, double P, LeiterFlags L, bool steckdose, int16_t anzahl = 1)
    {
        sonstige.push_back(last(k, P, L, steckdose, anzahl));
    }

    // falsch: a 50 A fuse below a 35 A one half-way down the long chain.
    void baue(bool falsch = false)
    {
        // House connection box 250 A, intermediate meter, then 17 levels; a fuse every third level from
        // 160 A down, breakers on the single-phase end.
        const StrangIds hak = merke(strang(knoten0, {HAK(250, sichKey(250))}, Kabel{0.004, 0.002, 0.016, 0.008, 20, 300}));
        int32_t von = merke(strang(hak.ende, {Zaehler(1)}, Kabel{0.003, 0.001, 0.012, 0.004, 15, 250})).ende;
        const double nenn[] = {160, 125, 100, 63, 50, 35, falsch ? 50.0 : 35.0, 32, 25, 20, 16};
        int32_t sich = 0;
        for (int e = 0; e < 17; ++e) {
            std::vector<Geraet> g;
            if (e % 3 == 0 || e > 13) {
                const double In = nenn[std::min(sich++, 10)];
                g.push_back(e > 13 ? LS(In, lsKey(In)) : Sich(In, sichKey(In)));
            }
            if (e == 10)
                g.push_back(FI(0.03));
            const double R = 0.004 + 0.002 * e;
            Kabel k{R, R / 3, 4 * R, R, e == 5 ? 0.0 : 12.0 + e, e == 12 ? 0.0 : (e == 7 ? 30.0 : 200.0 - 8 * e)};
            von = merke(strang(von, g, k, e >= 13 ? L2 : L123)).ende;
            if (e >= 9)
                verbraucherAn(von, 400.0 + 150.0 * e, e >= 13 ? L2 : L3, e % 2 == 0, static_cast<int16_t>(1 + e % 3));
            if (e == 4)
                seiteMitZaehler(von);
            if (e == 8)
                seiteOhneNennstrom(von);
        }
        tief = von;

        // Utility meter and a 100 A fuse, then 18 levels of breakers that stay graded; the drops of the
        // long cables exceed 3 % about half-way.
        von = merke(strang(knoten0, {Zaehler(0), Sich(100, sichKey(100))}, Kabel{0.01, 0.004, 0.04, 0.016, 30, 150})).ende;
        for (int e = 0; e < 18; ++e) {
            std::vector<Geraet> g;
            if (e % 4 == 1)
                g.push_back(LS(e < 9 ? 63 : 32, lsKey(e < 9 ? 63 : 32)));
            von = merke(strang(von, g, Kabel{0.02, 0.005, 0.08, 0.02, 25, 70}, e >= 14 ? L1 : L123)).ende;
            if (e % 3 == 2)
                verbraucherAn(von, 2000.0 + 100.0 * e, e >= 14 ? L1 : L123, e % 2 == 1);
        }

        // Neither meter nor box: status 2 all the way down, and no protective device for the socket outlet
        // at the end.
        von = knoten0;
        for (int e = 0; e < 4; ++e)
            von = merke(strang(von, {}, Kabel{0.01, 0.002, 0.04, 0.008, 10, 50})).ende;
        verbraucherAn(von, 1000.0, L1, true);
    }

    void seiteMitZaehler(int32_t von)
    {
        von = merke(strang(von, {Zaehler(0), Sich(63, sichKey(63))}, Kabel{0.01, 0.003, 0.04, 0.012, 10, 80})).ende;
        for (int e = 0; e < 6; ++e) {
            const double In = e < 3 ? 40 : 20;
            von = merke(strang(von, {LS(In, lsKey(In))}, Kabel{0.015, 0.004, 0.06, 0.016, 8, e == 4 ? 15.0 : 45.0})).ende;
            verbraucherAn(von, 3000.0, L123, e == 5, static_cast<int16_t>(e == 3 ? 3 : 1));
        }
    }

    void seiteOhneNennstrom(int32_t von)
    {
        von = merke(strang(von, {HAK(0)}, Kabel{0.01, 0.003, 0.04, 0.012, 10, 80})).ende;
        for (int e = 0; e < 3; ++e)
            von = merke(strang(von, {}, Kabel{0.03, 0.01, 0.12, 0.04, 10, 27})).ende;
        verbraucherAn(von, 1500.0, L1, true);
    }

    std::vector<int32_t> knotenIds;// end nodes in the order built
    std::vector<int32_t> sonstige; // branches, devices, cables and consumers in the order built
    int32_t tief = 0;
};
