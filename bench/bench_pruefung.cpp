// Speed of a whole check run on a calculated plan (conductor assignment, grading, voltage drop, cable protection, consumer
// supply, short-circuit currents, TN disconnection with the device database opened and closed) on generated
// plans with real devices of the delivered device database: shallow commercial plans of about 1,000 and
// 10,000 elements, and residential feeders of 1,000 to 100,000 consumers 13 to 25 branches deep, on which
// the cost per element must not grow with the depth.
//
// Plan: house connection (NH3 gL 630 A, utility meter) feeding sub-distributions (NH1 gL 160 A fuse and cable each); per
// sub-distribution four groups behind a 30 mA residual-current device, per group six final circuits (B16
// breaker and cable) with a socket outlet and a load each.
//
// Feeder (BM_PruefungStrang): the shape of the load-flow feeders (StrangBaum.h) below a house connection
// (NH3 gL 630 A, utility meter); a lateral off the connection's node starts with an NH1 gL 160 A fuse, any
// other with a B16 breaker; every branch has a cable, every node one consumer, every fifth consumer on a
// breaker's lateral is a socket outlet. BM_PruefungStrangTT runs the same feeders as a TT system.
//
// The larger plans' loads are lightened so that every plan passes every check, the drop judged by the load
// flow included.
#include "BenchHilfe.h"
#include "Schutz/KPSchutz.h"
#include "Schutz/QuenraSchutz.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"
#include "shared/modVmGlobal.h"

#include "StrangBaum.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

// Device keys of the delivered database.
constexpr int32_t kNH3_630 = 47;
constexpr int32_t kNH1_160 = 35;
constexpr int32_t kFI_A30mA = 79;
constexpr int32_t kLS_B16 = 51;

struct Plan {
    std::shared_ptr<clsNetz> netz;
    int64_t elemente = 0;
    int32_t tiefe = 0; // branches from the supply to the deepest node
};

using bench::meldungen;

// The next running number after no.
int32_t neu(clsNetz& netz, int16_t cls, int32_t& no)
{
    return bench::neuesElement(netz, cls, ++no);
}

// A protective device of class cls with the database key and rated current given.
int32_t neuesGeraet(clsNetz& netz, int32_t& no, int16_t cls, int32_t key, double In, const char* ch)
{
    const int32_t id = neu(netz, cls, no);
    objektAls<clsSicherung>(netz.GetObjectByID(id))->Set_Parameter(key, In, QString::fromLatin1(ch), QStringLiteral("B"));
    return id;
}

// An NYY-J cable of resistance R (X = xFaktor R), cross-section q and permitted current Iz.
int32_t neuesKabel(clsNetz& netz, int32_t& no, double R, double xFaktor, double q, double Iz)
{
    const int32_t id = neu(netz, 2, no);
    auto k = objektAls<clsLeitung>(netz.GetObjectByID(id));
    k->Set_Parameter(R, R * xFaktor, R, R * xFaktor);
    k->Set_Leitungtyp(QStringLiteral("NYY-J"), q, 20.0, 1);
    k->Set_Parameter2(QStringLiteral("C"), 1, 1, 0, Iz);
    return id;
}

Plan baue(int32_t nUnterverteilungen)
{
    Plan p;
    p.netz = bench::neuerPlan(true);
    clsNetz& netz = *p.netz;
    int32_t no = 100;

    bench::Abgaenge abgang{netz, {}};
    const auto geraet = [&](int16_t cls, int32_t key, double In, const char* ch) {
        return neuesGeraet(netz, no, cls, key, In, ch);
    };
    const auto kabel = [&](double R, double Iz) { return neuesKabel(netz, no, R, 0.1, 2.5, Iz); };
    const auto zweig = [&](int32_t von, std::vector<int32_t> alngSlots, LeiterFlags L) {
        const int32_t z = neu(netz, 9, no);
        netz.GetObjectByID(z)->Set_ZweigObjects(alngSlots);
        netz.Connect(von, z, abgang(von));
        netz.GetObjectByID(z)->Set_Verschaltung(pen::N_PE, L, 1);
        const int32_t k = neu(netz, 4, no);
        netz.Connect(z, k, 1);
        return k;
    };
    const LeiterFlags L123{false, true, true, true};
    // Beyond six sub-distributions the consumers share the load six draw in full, which the house
    // connection's fuse carries within the permitted drop.
    const double last = std::min(1.0, 6.0 / nUnterverteilungen);

    const int32_t zaehler = neu(netz, 5, no); // utility meter: 3 % permitted behind it
    const int32_t hak = zweig(2, {geraet(6, kNH3_630, 630, "gL"), zaehler, kabel(0.001, 700)}, L123);
    for (int32_t u = 0; u < nUnterverteilungen; ++u) {
        const int32_t uv = zweig(hak, {geraet(7, kNH1_160, 160, "gL"), kabel(0.005, 200)}, L123);
        for (int g = 0; g < 4; ++g) {
            const int32_t gruppe = zweig(uv, {geraet(8, kFI_A30mA, 0.03, "A")}, L123);
            for (int e = 0; e < 6; ++e) {
                LeiterFlags L{};
                L[static_cast<size_t>(1 + e % 3)] = true;
                const int32_t ende = zweig(gruppe, {geraet(10, kLS_B16, 16, "B"), kabel(0.08, 27)}, L);
                for (int v = 0; v < 2; ++v) {
                    const int32_t id = neu(netz, 3, no);
                    netz.Connect(ende, id, abgang(ende));
                    auto c = objektAls<clsVerbraucher>(netz.GetObjectByID(id));
                    c->Set_Last(true);
                    c->Set_An(true);
                    c->Set_PNenn(last * (v == 0 ? 1000.0 : 1500.0));
                    c->Set_Cos(1.0);
                    c->Set_Steckdose(v == 0);
                    c->Set_Verschaltung(pen::N_PE, L, 1);
                }
            }
        }
    }
    p.elemente = static_cast<int64_t>(netz.colObjects.Count());
    return p;
}

Plan baueStrang(int32_t nVerbraucher)
{
    Plan p;
    p.netz = bench::neuerPlan(false);
    clsNetz& netz = *p.netz;
    int32_t no = 100;
    Zufall z;

    const auto abgang = [&](StrangKnoten& k) {
        INetzObjekt& o = *netz.GetObjectByID(k.id);
        if (k.abgaenge >= o.AnzahlAbgaenge())
            o.AddAbgang();
        return ++k.abgaenge;
    };
    const auto geraet = [&](int16_t cls, int32_t key, double In, const char* ch) {
        return neuesGeraet(netz, no, cls, key, In, ch);
    };
    const auto kabel = [&](double R, double Iz) { return neuesKabel(netz, no, R, 0.4, 10.0, Iz); };
    const auto knoten = [&](StrangKnoten& von, const std::vector<int32_t>& alngSlots, int32_t phase) {
        const int32_t zw = neu(netz, 9, no);
        netz.GetObjectByID(zw)->Set_ZweigObjects(alngSlots);
        netz.Connect(von.id, zw, abgang(von));
        LeiterFlags L{false, true, true, true};
        if (phase != 0) {
            L = LeiterFlags{};
            L[static_cast<size_t>(phase)] = true;
        }
        netz.GetObjectByID(zw)->Set_Verschaltung(pen::N_PE, L, 1);
        StrangKnoten k{neu(netz, 4, no), von.tiefe + 1, phase, 0};
        netz.Connect(zw, k.id, 1);
        return k;
    };

    StrangKnoten wurzel{2, 0, 0, 0};
    const int32_t zaehler = neu(netz, 5, no);
    const StrangKnoten hak = knoten(wurzel, {geraet(6, kNH3_630, 630, "gL"), zaehler, kabel(0.001, 700)}, 0);
    std::unordered_map<int32_t, bool> hinterLS; // nodes on a breaker's lateral
    // Beyond a hundred consumers they share the load a hundred draw in full (about 200 kW), which the house
    // connection's fuse and the breakers' laterals carry within the permitted drop.
    const double last = std::min(1.0, 100.0 / nVerbraucher);
    int32_t steckdosen = 0;
    p.tiefe = 1 + baueStrangBaum(nVerbraucher, hak.id, z, [&](StrangKnoten& oben, int32_t phase, bool astAnfang) {
        const bool ls = astAnfang ? oben.id != hak.id : hinterLS[oben.id];
        std::vector<int32_t> inhalt;
        if (astAnfang)
            inhalt.push_back(ls ? geraet(10, kLS_B16, 16, "B") : geraet(7, kNH1_160, 160, "gL"));
        inhalt.push_back(ls ? kabel(0.004, 27) : kabel(0.0005, 200));
        StrangKnoten k = knoten(oben, inhalt, phase);
        hinterLS[k.id] = ls;

        const int32_t id = neu(netz, 3, no);
        netz.Connect(k.id, id, abgang(k));
        auto c = objektAls<clsVerbraucher>(netz.GetObjectByID(id));
        LeiterFlags L{};
        if (phase == 0 && z.bis(10) < 3) {
            L = {false, true, true, true};
            c->Set_PNenn(last * z.gleich(4e3, 8e3));
        } else {
            L[static_cast<size_t>(phase != 0 ? phase : 1 + z.bis(3))] = true;
            c->Set_PNenn(last * z.gleich(0.5e3, 3e3));
        }
        c->Set_Last(true);
        c->Set_An(true);
        c->Set_Cos(1.0);
        c->Set_Steckdose(ls && ++steckdosen % 5 == 0);
        c->Set_Verschaltung(pen::N_PE, L, 1);
        return k;
    });
    p.elemente = static_cast<int64_t>(netz.colObjects.Count());
    return p;
}

// Plans by size: sub-distributions (n > 0) or feeder consumers (-n).
Plan& plan(int32_t n)
{
    static std::map<int32_t, Plan> plaene;
    auto it = plaene.find(n);
    if (it == plaene.end())
        it = plaene.emplace(n, n > 0 ? baue(n) : baueStrang(-n)).first;
    oNetzGlobal = it->second.netz;
    blnGewerbebau = it->second.netz->Gewerbebau();
    return it->second;
}

// What the check run left on the nodes, to stderr: a change that is only meant to be faster must leave it
// identical.
void pruefsumme(clsNetz& netz)
{
    QString strSystem;
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0;
    netz.Get_Kurzschluss(strSystem, d0, d1, d2, d3, d4, d5);
    double t = 0.0, Ia = 0.0, Ik = 0.0;
    int64_t status = 0;
    netz.colObjects.forEach([&](const NetzObjekt& o) {
        status += static_cast<int64_t>(o->Status()) * o->ID();
        if (auto k = std::dynamic_pointer_cast<clsVerteilung>(o.shared())) {
            double d = 0.0;
            k->Get_Abschaltzeit(d);
            t += d;
            Ia += k->Ausloesestrom_min();
            Ik += k->Kurzschlussstrom_min();
        }
        return true;
    });
    fprintf(stderr, "Prüfung %s, %d Elemente: Summe t %.9f Summe Ia %.9f Summe Ik %.9f Status %lld\n",
            strSystem.toStdString().c_str(), netz.colObjects.Count(), t, Ia, Ik, static_cast<long long>(status));
}

// A whole check run as the editor starts it on a calculated plan: arrays, all six checks, the device database
// opened and closed. The load flow runs once before, as the editor's calculate command leaves it.
void pruefe(benchmark::State& state, Plan& p)
{
    meldungen = 0;
    if (!p.netz->Berechnung()) {
        state.SkipWithError("Berechnung fehlgeschlagen");
        return;
    }
    p.netz->setErgebnisStatus(1);
    for (auto _ : state)
        if (!p.netz->Pruefung())
            state.SkipWithError("Prüfung fehlgeschlagen");
    if (meldungen > 0)
        state.SkipWithError("Meldungen während der Prüfung");
    for (int i = 0; i < modZkCalc::nPruefpunkte; ++i)
        if (!p.netz->Pruefpunkte()[static_cast<size_t>(i)].blnOk) {
            fprintf(stderr, "nicht bestanden: %s\n",
                    p.netz->Pruefpunkte()[static_cast<size_t>(i)].strBezeichnung.toStdString().c_str());
            state.SkipWithError("Der erzeugte Plan besteht nicht alle Prüfungen");
        }
    pruefsumme(*p.netz);
    state.counters["Elemente"] = static_cast<double>(p.elemente);
    if (p.tiefe > 0)
        state.counters["Tiefe"] = p.tiefe;
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
    p.netz->setErgebnisStatus(0);
}

void BM_Pruefung(benchmark::State& state)
{
    pruefe(state, plan(static_cast<int32_t>(state.range(0))));
}

void BM_PruefungStrang(benchmark::State& state)
{
    pruefe(state, plan(-static_cast<int32_t>(state.range(0))));
}

// The same feeders as a TT system (an earth electrode of 1 mOhm, so that the 630 A box passes): the
// touch-voltage check in place of the disconnection times. The plan goes back to TN afterwards.
void BM_PruefungStrangTT(benchmark::State& state)
{
    Plan& p = plan(-static_cast<int32_t>(state.range(0)));
    QString strSystem;
    double SkQ = 0, Ur = 0, Sr = 0, uk = 0, Pk = 0, RA = 0;
    p.netz->Get_Kurzschluss(strSystem, SkQ, Ur, Sr, uk, Pk, RA);
    p.netz->Set_Kurzschluss(QStringLiteral("TT"), SkQ, Ur, Sr, uk, Pk, 0.001);
    pruefe(state, p);
    p.netz->Set_Kurzschluss(strSystem, SkQ, Ur, Sr, uk, Pk, RA);
}

// 6 and 62 sub-distributions: 967 and 9,927 elements.
BENCHMARK(BM_Pruefung)->Arg(6)->Arg(62)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PruefungStrang)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PruefungStrangTT)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Nothing may wait for a person; a message would mean the plan or the database is broken.
    bench::meldungenZaehlen();
    std::shared_ptr<clsKPSchutz> schutz = CreateKPSchutz();
    oSchutz = schutz;
    strApplPfad = schutz::KPSchutz::ProgrammOrdner(); // the delivered database lies below the library's folder
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    oNetzGlobal.reset();
    oSchutz.reset();
    return 0;
}
