// Speed of the load flow on generated radial plans of 100 to 100,000 consumers: the cost of one sweep per
// element, the building of the calculation arrays, and a whole calculation as the editor starts it; and the
// building of a plan in code through AddObject and Connect.
//
// Feeder plans (BM_Strang*): shaped like real low-voltage feeders. Every consumer hangs on its own node behind
// its own branch (three records per consumer); the nodes form laterals of 3 to 12 nodes hung on random
// earlier nodes, so that the deepest node lies 13 (1,000 consumers) to 25 (100,000) branches below the
// supply; a lateral turns two-wire (one phase and N) somewhere along its way, so that about half the
// branches are two-wire; about 15 % of the consumers are three-phase, half constant power, half constant
// impedance; the cables are scaled so that the far end sees about 6 % drop.
//
// What a user does, on the 1,000- and 10,000-load feeders: change one consumer's power and calculate; move one
// branch to another node and calculate; open the plan from a project file and calculate (the load itself is
// not timed in BM_StrangErsteBerechnung, only in BM_StrangOeffnen).
//
// Plan: distribution nodes in a tree of fan-out 4, each fed by a branch with one cable, eight consumers per
// node; two of three consumers single-phase (rotating over L1..L3), one of three three-phase star; half
// constant power, half constant impedance; 200 kW in total whatever the size, so that the sweep count
// stays comparable.
#include "BenchHilfe.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/berechnung/LastflussFelder.h"
#include "SpgFall/berechnung/ZkCalcIntern.h"
#include "SpgFall/berechnung/modZkCalc.h"
#include "SpgFall/editor/PlanTabellen.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/KlassenIds.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"

#include "StrangBaum.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

struct Plan {
    std::shared_ptr<clsNetz> netz;
    int64_t elemente = 0; // nodes, branches and consumers: the records the sweeps work on
    int32_t durchlaeufe = 0;
};

using bench::neuesElement;

Plan baue(int32_t nVerbraucher)
{
    Plan p;
    p.netz = bench::neuerPlan(false);
    clsNetz& netz = *p.netz;

    bench::Abgaenge abgang{netz, {}};

    const int32_t nKnoten = (nVerbraucher + 7) / 8;
    std::vector<int32_t> knoten{2};
    knoten.reserve(static_cast<size_t>(nKnoten));
    for (int32_t i = 1; i < nKnoten; ++i) {
        const int32_t von = knoten[static_cast<size_t>((i - 1) / 4)];
        const int32_t z = neuesElement(netz, 9, i);
        const int32_t c = neuesElement(netz, 2, i);
        objektAls<clsLeitung>(netz.GetObjectByID(c))->Set_Parameter(0.02, 0.01, 0.02, 0.01);
        netz.GetObjectByID(z)->Set_ZweigObjects({c});
        netz.Connect(von, z, abgang(von));
        netz.GetObjectByID(z)->Set_Verschaltung(pen::N_PE, LeiterFlags{false, true, true, true}, 1);
        const int32_t k = neuesElement(netz, 4, i + 1);
        netz.Connect(z, k, 1);
        knoten.push_back(k);
    }
    const double P = 200e3 / nVerbraucher;
    for (int32_t i = 0; i < nVerbraucher; ++i) {
        const int32_t k = knoten[static_cast<size_t>(i / 8)];
        const int32_t id = neuesElement(netz, 3, i + 1);
        netz.Connect(k, id, abgang(k));
        auto v = objektAls<clsVerbraucher>(netz.GetObjectByID(id));
        v->Set_Last(true);
        v->Set_PNenn(P);
        v->Set_Cos(0.9);
        v->Set_KonstLeistung(i % 2 == 0);
        v->Set_Sternpunkt(true);
        LeiterFlags L{};
        if (i % 3 == 0)
            L = {false, true, true, true};
        else
            L[static_cast<size_t>(1 + (i / 3) % 3)] = true;
        v->Set_Verschaltung(pen::N_PE, L, 1);
    }
    p.elemente = static_cast<int64_t>(nKnoten) * 2 - 1 + nVerbraucher;
    return p;
}

Plan& plan(int32_t n)
{
    static std::map<int32_t, Plan> plaene;
    auto it = plaene.find(n);
    if (it == plaene.end()) {
        it = plaene.emplace(n, baue(n)).first;
        oNetzGlobal = it->second.netz;
        if (!it->second.netz->Berechnung())
            throw std::runtime_error("Plan konvergiert nicht");
        it->second.durchlaeufe = it->second.netz->LetzterLauf().lngDurchlaeufe;
    }
    oNetzGlobal = it->second.netz;
    return it->second;
}

// The sweeps and the write-back from the flat start, once per iteration, on the arrays of the plan with its
// conductor flags (the working arrays built once, before the first sweep). Answers the sweep count.
int32_t durchlaufMessen(benchmark::State& state, clsNetz& netz)
{
    netz.Berechnung();
    modZkCalc::ZkCalcLauf lauf(netz);
    lauf.lastflussFelder();
    const KomplexLeiter E = lauf.aKnoten[0].U;
    int32_t durchlaeufe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t k = 0; k < lauf.nKnoten; ++k)
            lauf.aKnoten[static_cast<size_t>(k)].U = E;
        state.ResumeTiming();
        if (!modZkCalc::intern::StarteBerechnung(lauf))
            state.SkipWithError("keine Konvergenz");
        durchlaeufe = lauf.ergebnis.lngDurchlaeufe;
    }
    return durchlaeufe;
}

// The sweeps from the flat start up to convergence, with the write-back counted as one more sweep.
void BM_Durchlauf(benchmark::State& state)
{
    Plan& p = plan(static_cast<int32_t>(state.range(0)));
    const int32_t durchlaeufe = durchlaufMessen(state, *p.netz);
    state.counters["Durchlaeufe"] = durchlaeufe;
    state.counters["Elemente"] = static_cast<double>(p.elemente);
    state.counters["ZeitProElementUndDurchlauf"] =
        bench::proStueck(static_cast<double>(p.elemente) * (durchlaeufe + 1));
}

// The check selection is the plan's, and the plans are shared: a benchmark that changes it gives it back,
// so that the benchmarks after it run as when started alone.
struct PruefAuswahl {
    clsNetz& netz;
    std::array<bool, modZkCalc::nPruefpunkte> vorher{};
    PruefAuswahl(clsNetz& n, bool blnGewaehlt) : netz(n)
    {
        for (size_t i = 0; i < vorher.size(); ++i) {
            vorher[i] = netz.Pruefpunkte()[i].blnGewaehlt;
            netz.Pruefpunkte()[i].blnGewaehlt = blnGewaehlt;
        }
    }
    ~PruefAuswahl()
    {
        for (size_t i = 0; i < vorher.size(); ++i)
            netz.Pruefpunkte()[i].blnGewaehlt = vorher[i];
    }
};

// Walk mode 2, the copy into the engine, the conductor check and the grading: a check run with every
// selectable check switched off (the short-circuit check needs the device component).
void BM_Felder(benchmark::State& state)
{
    Plan& p = plan(static_cast<int32_t>(state.range(0)));
    const PruefAuswahl keine(*p.netz, false);
    for (auto _ : state)
        p.netz->Pruefung();
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

// A whole calculation: arrays, conductor check, sweeps, write-back.
void BM_Berechnung(benchmark::State& state)
{
    Plan& p = plan(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        if (!p.netz->Berechnung())
            state.SkipWithError("Berechnung fehlgeschlagen");
    state.counters["Durchlaeufe"] = p.netz->LetzterLauf().lngDurchlaeufe;
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

BENCHMARK(BM_Durchlauf)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Felder)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Berechnung)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// --- feeder plans

struct Strang {
    std::shared_ptr<clsNetz> netz;
    int64_t elemente = 0;
    int32_t tiefe = 0;
    int32_t zweiLeiter = 0; // two-wire branches
    int32_t dreiphasig = 0; // three-phase consumers
    int32_t konstLeistung = 0;
    double spannungsfall = 0; // % at the far end
    int32_t durchlaeufe = 0;
    std::vector<int32_t> kabel;
};

// Largest drop of a phase voltage against Ub0 over the nodes of the last calculation, %.
double groessterFall(const clsNetz& netz)
{
    const double U0 = netz.Ub0();
    double m = 0;
    for (int32_t k = 0; k < netz.nKnoten(); ++k) {
        const udtKnoten& r = netz.aKnoten()[static_cast<size_t>(k)];
        for (size_t l = 1; l < 4; ++l)
            if (r.Leiter[l])
                m = std::max(m, (U0 - KomplexBetrag(KomplexSub(r.U[l], r.U[0]))) / U0 * 100.0);
    }
    return m;
}

Strang baueStrang(int32_t nVerbraucher)
{
    Strang p;
    p.netz = bench::neuerPlan(false);
    clsNetz& netz = *p.netz;
    Zufall z;

    int32_t no = 0;
    int32_t verbraucher = 0;
    const auto abgang = [&](StrangKnoten& k) {
        INetzObjekt& o = *netz.GetObjectByID(k.id);
        if (k.abgaenge >= o.AnzahlAbgaenge())
            o.AddAbgang();
        return ++k.abgaenge;
    };
    p.tiefe = baueStrangBaum(nVerbraucher, 2, z, [&](StrangKnoten& oben, int32_t phase, bool) {
        ++no;
        const NetzObjekt zo = netz.GetObjectByID(neuesElement(netz, klasse::Zweig, no));
        const NetzObjekt co = netz.GetObjectByID(neuesElement(netz, klasse::Leitung, no));
        objektAls<clsLeitung>(co)->Set_Parameter(1e-5, 0.4e-5, 1e-5, 0.4e-5);
        p.kabel.push_back(co->ID());
        zo->Set_ZweigObjects({co->ID()});
        netz.Connect(oben.id, zo->ID(), abgang(oben));
        LeiterFlags L{};
        if (phase == 0) {
            L = {false, true, true, true};
        } else {
            L[static_cast<size_t>(phase)] = true;
            ++p.zweiLeiter;
        }
        zo->Set_Verschaltung(pen::N_PE, L, 1);
        const int32_t ko = neuesElement(netz, klasse::Verteilung, no + 1);
        netz.Connect(zo->ID(), ko, 1);
        StrangKnoten k{ko, oben.tiefe + 1, phase, 0};

        // Its consumer: three-phase on three-phase nodes three times in ten (about 15 % in all).
        const int32_t vo = neuesElement(netz, klasse::Verbraucher, ++verbraucher);
        netz.Connect(k.id, vo, abgang(k));
        auto v = objektAls<clsVerbraucher>(netz.GetObjectByID(vo));
        v->Set_Last(true);
        LeiterFlags LV{};
        if (phase == 0 && z.bis(10) < 3) {
            LV = {false, true, true, true};
            v->Set_PNenn(z.gleich(4e3, 12e3));
            ++p.dreiphasig;
        } else {
            LV[static_cast<size_t>(phase != 0 ? phase : 1 + z.bis(3))] = true;
            v->Set_PNenn(z.gleich(0.5e3, 3e3));
        }
        v->Set_Cos(z.gleich(0.85, 1.0));
        const bool konst = z.bis(2) == 0;
        v->Set_KonstLeistung(konst);
        p.konstLeistung += konst ? 1 : 0;
        v->Set_Sternpunkt(true);
        v->Set_Verschaltung(pen::N_PE, LV, 1);
        return k;
    });
    p.elemente = static_cast<int64_t>(netz.nKnoten()) ; // set below from the arrays

    // Cables scaled so that the far end sees about 6 %: the drop is nearly proportional to the impedance.
    double faktor = 1e-5;
    for (int runde = 0; runde < 4; ++runde) {
        if (!netz.Berechnung())
            throw std::runtime_error("Strang: Berechnung fehlgeschlagen");
        const double fall = groessterFall(netz);
        if (std::fabs(fall - 6.0) < 0.05)
            break;
        faktor *= 6.0 / fall;
        for (const int32_t id : p.kabel)
            objektAls<clsLeitung>(netz.GetObjectByID(id))->Set_Parameter(faktor, 0.4 * faktor, faktor, 0.4 * faktor);
    }
    if (!netz.Berechnung())
        throw std::runtime_error("Strang: Berechnung fehlgeschlagen");
    p.spannungsfall = groessterFall(netz);
    p.durchlaeufe = netz.LetzterLauf().lngDurchlaeufe;
    p.elemente = static_cast<int64_t>(netz.nKnoten()) + netz.nZweige() + netz.nVerbraucher();
    return p;
}

// Sums of every node voltage and branch and consumer current of the last calculation, printed once per
// plan: two builds of the engine must print the same figures.
void druckePruefsummen(int32_t n, const clsNetz& netz)
{
    double u = 0, i = 0;
    for (int32_t k = 0; k < netz.nKnoten(); ++k)
        for (const udtKomplex& z : netz.aKnoten()[static_cast<size_t>(k)].U)
            u += std::fabs(z.Re) + std::fabs(z.Im);
    for (int32_t k = 0; k < netz.nZweige(); ++k)
        for (const udtKomplex& z : netz.aZweige()[static_cast<size_t>(k)].I)
            i += std::fabs(z.Re) + std::fabs(z.Im);
    for (int32_t k = 0; k < netz.nVerbraucher(); ++k)
        for (const udtKomplex& z : netz.aVerbraucher()[static_cast<size_t>(k)].I)
            i += std::fabs(z.Re) + std::fabs(z.Im);
    fprintf(stderr, "Strang %d: Summe |U| %.9f V, Summe |I| %.9f A, %d Durchläufe\n", n, u, i,
            netz.LetzterLauf().lngDurchlaeufe);
}

Strang& strang(int32_t n)
{
    static std::map<int32_t, Strang> plaene;
    auto it = plaene.find(n);
    if (it == plaene.end()) {
        it = plaene.emplace(n, baueStrang(n)).first;
        druckePruefsummen(n, *it->second.netz);
    }
    oNetzGlobal = it->second.netz;
    blnGewerbebau = false;
    return it->second;
}

void strangZaehler(benchmark::State& state, const Strang& p)
{
    state.counters["Elemente"] = static_cast<double>(p.elemente);
    state.counters["Tiefe"] = p.tiefe;
    state.counters["ZweiLeiter%"] = 100.0 * p.zweiLeiter / std::max<int64_t>(1, p.netz->nZweige());
    state.counters["Dreiphasig%"] = 100.0 * p.dreiphasig / std::max<int64_t>(1, p.netz->nVerbraucher());
    state.counters["KonstP%"] = 100.0 * p.konstLeistung / std::max<int64_t>(1, p.netz->nVerbraucher());
    state.counters["Fall%"] = p.spannungsfall;
}

// The sweeps from the flat start to convergence and the write-back into the arrays and the elements (counted
// as one more sweep).
void BM_StrangDurchlauf(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    const int32_t durchlaeufe = durchlaufMessen(state, *p.netz);
    strangZaehler(state, p);
    state.counters["Durchlaeufe"] = durchlaeufe;
    state.counters["ZeitProElementUndDurchlauf"] =
        bench::proStueck(static_cast<double>(p.elemente) * (durchlaeufe + 1));
}

// The sweeps alone, from the flat start to convergence, without the write-back into the arrays and elements:
// the time per element and sweep.
void BM_StrangNurDurchlaeufe(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    p.netz->Berechnung();
    modZkCalc::ZkCalcLauf lauf(*p.netz);
    modZkCalc::LastflussFelder& F = lauf.lastflussFelder();
    const KomplexLeiter E = lauf.aKnoten[0].U;
    KomplexLeiter IEinspeisung{};
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t k = 0; k < lauf.nKnoten; ++k)
            lauf.aKnoten[static_cast<size_t>(k)].U = E;
        state.ResumeTiming();
        if (modZkCalc::intern::Durchlaeufe(lauf, F, IEinspeisung) != modZkCalc::intern::Ausgang::Fertig)
            state.SkipWithError("keine Konvergenz");
    }
    if (lauf.ergebnis.lngDurchlaeufe != p.durchlaeufe)
        state.SkipWithError("andere Zahl der Durchläufe");
    strangZaehler(state, p);
    state.counters["Durchlaeufe"] = lauf.ergebnis.lngDurchlaeufe;
    state.counters["ZeitProElementUndDurchlauf"] =
        bench::proStueck(static_cast<double>(p.elemente) * lauf.ergebnis.lngDurchlaeufe);
}

// The load flow's working arrays of a run (walk order, branch impedances, consumer models) from the plan's
// arrays.
void BM_StrangLastflussFelder(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    p.netz->Berechnung();
    for (auto _ : state) {
        modZkCalc::ZkCalcLauf lauf(*p.netz);
        benchmark::DoNotOptimize(&lauf.lastflussFelder());
    }
    strangZaehler(state, p);
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

// The arrays: walk mode 2 over the plan and the copy into the records.
void BM_StrangFelder(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    const PruefAuswahl keine(*p.netz, false);
    for (auto _ : state)
        p.netz->Pruefung();
    strangZaehler(state, p);
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

// A whole calculation: arrays, conductor check, sweeps, write-back.
void BM_StrangBerechnung(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        if (!p.netz->Berechnung())
            state.SkipWithError("Berechnung fehlgeschlagen");
    if (p.netz->LetzterLauf().lngDurchlaeufe != p.durchlaeufe)
        state.SkipWithError("andere Zahl der Durchläufe");
    strangZaehler(state, p);
    state.counters["Durchlaeufe"] = p.netz->LetzterLauf().lngDurchlaeufe;
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

// The walk over the whole plan with no walk-mode action: what every walk of the editor, the lists and the
// array build pay for reaching the elements.
void BM_StrangRundgang(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    int64_t gefunden = 0;
    const int h = p.netz->addObjectFoundHandler([&](int32_t, int16_t, int32_t) { ++gefunden; });
    for (auto _ : state)
        p.netz->CollectSubtree(p.netz->ObjectRoot());
    p.netz->removeObjectFoundHandler(h);
    strangZaehler(state, p);
    state.counters["Gefunden"] = static_cast<double>(gefunden) / static_cast<double>(state.iterations());
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.netz->colObjects.Count()));
}

// A run on the plan's arrays (index checks, walk order of the nodes) and its conductor check with the check
// selected, as every calculation starts.
void BM_StrangLeiterPruefen(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    const PruefAuswahl auswahl(*p.netz, false);
    p.netz->Pruefpunkte()[0].blnGewaehlt = true;
    p.netz->Berechnung();
    for (auto _ : state) {
        modZkCalc::ZkCalcLauf lauf(*p.netz);
        if (!modZkCalc::LeiterPruefen(lauf) || lauf.ergebnis.leiter.Leiterfehler())
            state.SkipWithError("Leiterprüfung fehlgeschlagen");
    }
    strangZaehler(state, p);
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

// --- what a user does

// One consumer's power changed, then a calculation: the consumer in the middle of the consumer records,
// its power switched between two values from one iteration to the next.
void BM_StrangVerbraucherAendern(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    clsNetz& netz = *p.netz;
    netz.Berechnung();
    const auto v = objektAls<clsVerbraucher>(netz.aVerbraucher()[static_cast<size_t>(netz.nVerbraucher() / 2)].oVerbraucher);
    const double P = v->Get_PNenn();
    bool blnHoch = false;
    for (auto _ : state) {
        blnHoch = !blnHoch;
        v->Set_PNenn(blnHoch ? 1.5 * P : P);
        if (!netz.Berechnung())
            state.SkipWithError("Berechnung fehlgeschlagen");
    }
    v->Set_PNenn(P);
    netz.Berechnung();
    if (netz.LetzterLauf().lngDurchlaeufe != p.durchlaeufe)
        state.SkipWithError("andere Zahl der Durchläufe");
    strangZaehler(state, p);
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

// One branch moved, then a calculation: a branch whose end node feeds no further branch goes from its node to
// a new outlet of the first node and back, one move per iteration.
void BM_StrangZweigVersetzen(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    clsNetz& netz = *p.netz;
    netz.Berechnung();
    int32_t lngZweig = -1, lngVon = -1, lngVonKlemme = -1;
    for (int32_t z = netz.nZweige() / 2; z < netz.nZweige() && lngZweig < 0; ++z) {
        const udtZweig& r = netz.aZweige()[static_cast<size_t>(z)];
        if (r.lngKnotenVon <= 0 || netz.aKnoten()[static_cast<size_t>(r.lngKnotenNach)].nZweige != 0)
            continue;
        lngZweig = r.oZweig->ID();
        r.oZweig->Get_ConnectionIN(lngVon, lngVonKlemme);
    }
    const int32_t lngErster = netz.aKnoten()[0].oVerteilung->ID();
    const int32_t lngNeueKlemme = netz.GetObjectByID(lngErster)->AddAbgang();
    bool blnVersetzt = false;
    for (auto _ : state) {
        blnVersetzt = !blnVersetzt;
        netz.Disconnect(lngZweig);
        if (!(blnVersetzt ? netz.Connect(lngErster, lngZweig, lngNeueKlemme) : netz.Connect(lngVon, lngZweig, lngVonKlemme)))
            state.SkipWithError("Verbinden fehlgeschlagen");
        if (!netz.Berechnung())
            state.SkipWithError("Berechnung fehlgeschlagen");
    }
    if (blnVersetzt) {
        netz.Disconnect(lngZweig);
        netz.Connect(lngVon, lngZweig, lngVonKlemme);
    }
    netz.Berechnung();
    if (netz.LetzterLauf().lngDurchlaeufe != p.durchlaeufe)
        state.SkipWithError("andere Zahl der Durchläufe");
    strangZaehler(state, p);
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

// The empty project file of the build's program folder, beside the bench folder.
QString g_vorlage;

// The feeder plan saved in a project file of its own, once per size.
struct StrangDatei {
    QTemporaryDir dir;
    kp::ado::ConnectionPtr cnn;
    int32_t lngSpgFallID = 0;
};

StrangDatei& strangDatei(int32_t n)
{
    static std::map<int32_t, std::unique_ptr<StrangDatei>> dateien;
    auto& d = dateien[n];
    if (!d) {
        d = std::make_unique<StrangDatei>();
        const QString pfad = d->dir.filePath(QStringLiteral("Plan.mdb"));
        QFile::copy(g_vorlage, pfad);
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
        ADO_Open_AccessDatabase(pfad, d->cnn, Dateiart::Projektdatei, QString(), QString(), QString(), false);
        if (!d->cnn)
            throw std::runtime_error("keine Projektdatei");
        d->cnn->Execute(QStringLiteral("Insert Into Projekt (ProjektID, ModulID, Gewerbebau) Values (1, 'SPGFALL', 0)"));
        if (!PlanSpeichern(d->cnn, *strang(n).netz, 1))
            throw std::runtime_error("Speichern fehlgeschlagen");
        d->lngSpgFallID = d->cnn->Execute(QStringLiteral("Select SpgFallID From SpgFall"))->value(0).toInt();
    }
    return *d;
}

// The plan read from the project file into a new model, as the editor opens it.
std::shared_ptr<clsNetz> oeffne(StrangDatei& d)
{
    auto netz = std::make_shared<clsNetz>();
    oNetzGlobal = netz;
    PlanLadeHooks hooks;
    hooks.SetGewerbeVersion = [&](bool blnGewerbe) { netz->setGewerbebau(blnGewerbe); };
    if (!PlanLaden(d.cnn, *netz, d.lngSpgFallID, hooks))
        throw std::runtime_error("Laden fehlgeschlagen");
    return netz;
}

// The end of a benchmark on a plan read from the file: the sweep count must be the generated plan's; the
// read plan goes, and the generated one is the current plan again.
void geladenAbschliessen(benchmark::State& state, const Strang& p, std::shared_ptr<clsNetz>& netz)
{
    if (netz->LetzterLauf().lngDurchlaeufe != p.durchlaeufe)
        state.SkipWithError("andere Zahl der Durchläufe");
    netz.reset();
    strang(static_cast<int32_t>(state.range(0)));
    strangZaehler(state, p);
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(p.elemente));
}

// Open a plan and calculate: the load from the file and the first calculation.
void BM_StrangOeffnen(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    StrangDatei& d = strangDatei(static_cast<int32_t>(state.range(0)));
    std::shared_ptr<clsNetz> netz;
    int32_t durchlaeufe = 0;
    for (auto _ : state) {
        netz = oeffne(d);
        if (!netz->Berechnung())
            state.SkipWithError("Berechnung fehlgeschlagen");
        state.PauseTiming();
        durchlaeufe = netz->LetzterLauf().lngDurchlaeufe;
        netz.reset();
        oNetzGlobal.reset();
        state.ResumeTiming();
    }
    if (durchlaeufe != p.durchlaeufe)
        state.SkipWithError("andere Zahl der Durchläufe");
    strangZaehler(state, p);
}

// The first calculation of a plan just read from the project file (the load is not timed).
void BM_StrangErsteBerechnung(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    StrangDatei& d = strangDatei(static_cast<int32_t>(state.range(0)));
    std::shared_ptr<clsNetz> netz;
    for (auto _ : state) {
        state.PauseTiming();
        netz.reset();
        netz = oeffne(d);
        state.ResumeTiming();
        if (!netz->Berechnung())
            state.SkipWithError("Berechnung fehlgeschlagen");
    }
    geladenAbschliessen(state, p, netz);
}

// A calculation after a structural edit of a plan read from the project file (its first calculation not
// timed): every record built anew from the element objects as the load laid them out in memory. Against
// BM_StrangErsteBerechnung it tells what the first calculation pays for being the first, and against
// BM_StrangZweigVersetzen what the load's layout of the objects costs the walk.
void BM_StrangNeuaufbauGeladen(benchmark::State& state)
{
    Strang& p = strang(static_cast<int32_t>(state.range(0)));
    StrangDatei& d = strangDatei(static_cast<int32_t>(state.range(0)));
    std::shared_ptr<clsNetz> netz = oeffne(d);
    if (!netz->Berechnung())
        state.SkipWithError("Berechnung fehlgeschlagen");
    for (auto _ : state) {
        netz->StrukturGeaendert();
        if (!netz->Berechnung())
            state.SkipWithError("Berechnung fehlgeschlagen");
    }
    geladenAbschliessen(state, p, netz);
}

// Building a plan in code as an importer or the editor's loader would: AddObject and Connect per element,
// a branch with one cable, its node and a consumer per step, hung in chains of ten.
void BM_PlanBauen(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0)); // elements
    int64_t elemente = 0;
    for (auto _ : state) {
        auto netz = std::make_shared<clsNetz>();
        oNetzGlobal = netz;
        netz->Create();
        int32_t oben = 2, tiefe = 0;
        std::vector<int32_t> frei; // nodes with an outlet left
        while (netz->colObjects.Count() < n) {
            const int32_t zw = netz->AddObject(klasse::Zweig);
            const int32_t ka = netz->AddObject(klasse::Leitung);
            netz->GetObjectByID(zw)->Set_ZweigObjects({ka});
            INetzObjekt& o = *netz->GetObjectByID(oben);
            netz->Connect(oben, zw, o.AddAbgang());
            const int32_t kn = netz->AddObject(klasse::Verteilung);
            netz->Connect(zw, kn, 1);
            const int32_t ve = netz->AddObject(klasse::Verbraucher);
            netz->Connect(kn, ve, 1);
            oben = ++tiefe % 10 == 0 ? 2 : kn;
        }
        elemente = netz->colObjects.Count();
        state.PauseTiming();
        netz.reset();
        oNetzGlobal.reset();
        state.ResumeTiming();
    }
    state.counters["Elemente"] = static_cast<double>(elemente);
    state.counters["ZeitProElement"] = bench::proStueck(static_cast<double>(elemente));
}

BENCHMARK(BM_StrangNurDurchlaeufe)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangDurchlauf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangLastflussFelder)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangFelder)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangRundgang)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangLeiterPruefen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangBerechnung)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangVerbraucherAendern)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangZweigVersetzen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangErsteBerechnung)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangNeuaufbauGeladen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrangOeffnen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanBauen)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Nothing may wait for a person; a message would mean the plan is broken.
    bench::meldungenZaehlen();
    g_vorlage = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() +
                QStringLiteral("/../program/Datenbank/KorvalPro.mdb");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    oNetzGlobal.reset();
    return 0;
}
