// Speed of the result views on a generated commercial plan of about 1,000 elements: the list window's
// Init for each list kind (walk, rows, sort, grid fill, column sizing), and one hover fill of the
// information grid per element kind.
//
// Plan: house connection (fuse, utility meter, cable) feeding sub-distributions (fuse and cable each); per
// sub-distribution four groups behind a residual-current device, per group six final circuits (breaker
// and cable) with two loads each. Results and check values are set directly on nodes and consumers.
#include "BenchHilfe.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/ansichten/frmListen.h"
#include "SpgFall/ansichten/modToolTipModul.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/controls/Grid.h"
#include "platform/core/MsgBox.h"

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>

namespace {

// The built plan and the ids of one element of each kind that BM_Hover looks up; baue overwrites
// the ids in each pass, so they belong to the last sub-distribution built.
struct Plan {
    std::shared_ptr<clsNetz> netz;
    int64_t elemente = 0;
    int32_t knoten = -1;      // a sub-distribution
    int32_t verbraucher = -1; // a load
    int32_t kabel = -1;
    int32_t sicherung = -1;
};

using bench::meldungen;

// The next running number after no.
int32_t neu(clsNetz& netz, int16_t cls, int32_t& no)
{
    // Pre-increments no, so with baue's start of 100 the first element gets running number 101 and
    // each later one the next.
    return bench::neuesElement(netz, cls, ++no);
}

// Sets a symmetric three-phase result: phase i has 228 V at angle -(i-1)·120° and current ia
// lagging by 0.3 rad. For i = 2 the voltage is about (-114, -197.5).
void ergebnis(INetzObjekt& o, double ia)
{
    const double w = 2.0 * M_PI / 3.0;
    for (int16_t i = 1; i <= 3; ++i) {
        o.Set_U(i, 228.0 * std::cos(-w * (i - 1)), 228.0 * std::sin(-w * (i - 1)));
        o.Set_I(i, ia * std::cos(-w * (i - 1) - 0.3), ia * std::sin(-w * (i - 1) - 0.3));
    }
}

// Per final circuit: branch, node, breaker, cable and two loads, which makes 6 elements. Per
// group: 2 + 1 + 6·6 = 39. Per sub-distribution: fuse, cable, branch, node and 4·39, which makes
// 160. The house connection adds 5. So baue(6) creates 965 elements, plus whatever Create puts in.
Plan baue(int32_t nUnterverteilungen)
{
    Plan p;
    p.netz = std::make_shared<clsNetz>();
    clsNetz& netz = *p.netz;
    oNetzGlobal = p.netz;
    netz.Create();
    int32_t no = 100;
    // Hands out the next free outlet of each node and adds an outlet to the node once all of its
    // outlets are taken.
    bench::Abgaenge abgang{netz, {}};
    const auto geraet = [&](int16_t cls, double In, const char* ch) {
        const int32_t id = neu(netz, cls, no);
        objektAls<clsSicherung>(netz.GetObjectByID(id))->Set_Parameter(1, In, QString::fromLatin1(ch), QStringLiteral("NH1"));
        return id;
    };
    const auto kabel = [&](double q, double L) {
        const int32_t id = neu(netz, 2, no);
        auto k = objektAls<clsLeitung>(netz.GetObjectByID(id));
        k->Set_Parameter(0.05, 0.005, 0.05, 0.005);
        k->Set_Leitungtyp(QStringLiteral("NYY-J 5x"), q, L, 1);
        k->Set_Parameter2(QStringLiteral("C"), 30, 1, 0, 27.0);
        return id;
    };
    const LeiterFlags L123{false, true, true, true};
    // Builds a branch that holds the given slot elements on the next free outlet of von, then a
    // node on the branch's outlet 1. It gives the node fixed results and check values so the views
    // have figures to show, and answers the node's id.
    const auto zweig = [&](int32_t von, std::vector<int32_t> alngSlots) {
        const int32_t z = neu(netz, 9, no);
        netz.GetObjectByID(z)->Set_ZweigObjects(alngSlots);
        netz.Connect(von, z, abgang(von));
        netz.GetObjectByID(z)->Set_Verschaltung(pen::N_PE, L123, 1);
        const int32_t k = neu(netz, 4, no);
        netz.Connect(z, k, 1);
        auto kn = objektAls<clsVerteilung>(netz.GetObjectByID(k));
        ergebnis(*kn, 12.0);
        kn->Set_Spannungsfall(3.0, 1.2, true);
        kn->Set_Strombegrenzung(16.0);
        kn->Set_Kurzschlussstrom(850.0, 990.0);
        kn->Set_Abschaltzeit(0.12);
        return k;
    };
    const int32_t zaehler = neu(netz, 5, no);
    objektAls<clsZaehler>(netz.GetObjectByID(zaehler))->Set_Parameter(0);
    const int32_t hak = zweig(2, {geraet(6, 250, "gL"), zaehler, kabel(95, 15)});
    for (int32_t u = 0; u < nUnterverteilungen; ++u) {
        // These are overwritten on every pass, so after the loop they hold the last
        // sub-distribution's fuse and cable.
        p.sicherung = geraet(7, 63, "gL");
        p.kabel = kabel(16, 30);
        const int32_t uv = zweig(hak, {p.sicherung, p.kabel});
        p.knoten = uv;
        for (int g = 0; g < 4; ++g) {
            const int32_t gruppe = zweig(uv, {geraet(8, 0.03, "A")});
            for (int e = 0; e < 6; ++e) {
                const int32_t ende = zweig(gruppe, {geraet(10, 16, "B"), kabel(2.5, 18)});
                for (int v = 0; v < 2; ++v) {
                    const int32_t id = neu(netz, 3, no);
                    netz.Connect(ende, id, abgang(ende));
                    auto c = objektAls<clsVerbraucher>(netz.GetObjectByID(id));
                    c->Set_PNenn(1500.0);
                    c->Set_Cos(0.95);
                    c->Set_Titel(QStringLiteral("Steckdose"));
                    c->Set_Verschaltung(pen::N_PE, L123, 1);
                    ergebnis(*c, 2.0);
                    p.verbraucher = id;
                }
            }
        }
    }
    // Counted from the collection after building, so the figure includes elements that Create
    // added as well as those made here.
    p.elemente = static_cast<int64_t>(netz.colObjects.Count());
    return p;
}

// The plan is built once, on the first call, and shared by all benchmarks. It is made the
// program-wide plan again on every call, not only the first.
Plan& plan()
{
    static Plan p = baue(6);
    oNetzGlobal = p.netz;
    return p;
}

// range(0) picks the list kind. The result status is set to match before timing. One window is
// reused, so each iteration times a repeated Init. Rows are read after the loop from the last
// Init. Because meldungen counts program-wide, a message from an earlier benchmark also skips this
// one.
void BM_ListenInit(benchmark::State& state)
{
    Plan& p = plan();
    const auto art = static_cast<int16_t>(state.range(0));
    p.netz->setErgebnisStatus(art);
    frmListen f;
    for (auto _ : state)
        f.Init(p.netz, art, true);
    state.counters["Zeilen"] = f.grdListe()->Rows();
    state.counters["Elemente"] = static_cast<double>(p.elemente);
    if (meldungen > 0)
        state.SkipWithError("Meldungen während des Aufbaus");
}
// 0 element list, 1 calculation results, 2 check results.
BENCHMARK(BM_ListenInit)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The grid is set up once outside the loop, so only the fill is timed. range(0) indexes ids: 0 is
// element 1, then node, load, cable and fuse. range(1) is the result status.
void BM_Hover(benchmark::State& state)
{
    Plan& p = plan();
    QWidget panel;
    panel.resize(1200, 140);
    kp::Grid info(&panel);
    InitToolTipGrid(info, 18000, 2010, 4835, 10);
    const int32_t ids[] = {1, p.knoten, p.verbraucher, p.kabel, p.sicherung};
    udtToolTip rec;
    rec.oObjekt = p.netz->GetObjectByID(ids[state.range(0)]);
    rec.lngClassID = rec.oObjekt->ClassID();
    rec.lngZusatz = 1;
    const ToolTipKontext k{p.netz.get(), static_cast<int16_t>(state.range(1)), true};
    p.netz->setErgebnisStatus(k.intErgebnisStatus);
    for (auto _ : state)
        if (!AktualisiereInfoGrid(info, rec, k))
            state.SkipWithError("Füllen fehlgeschlagen");
}
// Supply, node, consumer, cable, fuse; result states 0 and 2 (node and consumer also 1).
BENCHMARK(BM_Hover)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, so Qt picks the offscreen platform and needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Makes Qt's number formatting German, with a decimal comma, for everything that formats
    // numbers through the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Installed before any benchmark runs, so each message is counted and answered with OK instead
    // of waiting for input.
    bench::meldungenZaehlen();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Drops the shared plan while the QApplication still exists; app is destroyed only when main
    // returns.
    oNetzGlobal.reset();
    return 0;
}
