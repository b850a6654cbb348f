// Cost of the editing commands' safety net and of a copy, for generated plans of 100, 1,000 and 5,000
// elements: the full copy of the plan every command takes before it changes anything, and a copy of a
// ten-element subtree (branch with three devices, end node, five consumers) run as the menu runs it.
#include "SpgFall/editor/PlanAbbild.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/EditorZugang.h"
#include "SpgFall/testsupport/ZeichenPlan.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void baue(clsNetz& netz, int64_t lngElemente)
{
    netz.DeleteAll();
    PlanBau plan(netz);
    for (int64_t n = 2; n + 10 <= lngElemente; n += 10) {
        const int32_t k = plan.zweig(2, {2, 7, 10}, true);
        for (int i = 0; i < 5; ++i)
            plan.verbraucher(k, i);
    }
}

void BM_PlanAbbild(benchmark::State& state)
{
    clsNetz netz;
    baue(netz, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(KopiereNetz(netz));
    state.counters["elemente"] = netz.colObjects.Count();
}
BENCHMARK(BM_PlanAbbild)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_TeilnetzKopieren(benchmark::State& state)
{
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(1280, 900);
    auto* ctl = new ctlNetz(&host);
    ctl->setGeometry(0, 0, 1280, 900);
    host.show();
    ctl->PositionierungControls();
    ctl->Init();
    baue(*ctl->Plan(), state.range(0));
    std::vector<int32_t> out, kl;
    ctl->Plan()->GetObjectByID(2)->Get_ConnectionsOUT(out, kl);
    ctlNetzTestZugang::setMarkiert(*ctl, out[0]);
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t lngAbgang = ctl->Plan()->GetObjectByID(2)->AddAbgang();
        ctl->SelectObject(2, lngAbgang);
        state.ResumeTiming();
        ctl->mitRuecknahme([&] { ctl->TeilnetzKopieren(false); });
    }
    state.counters["elemente"] = state.range(0);
    delete ctl;
}
BENCHMARK(BM_TeilnetzKopieren)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
