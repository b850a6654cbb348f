// Cost of redrawing a whole plan as the editor does after every edit (extent, layout, symbols, labels and
// the copy into the box), for generated plans of 100, 1,000 and 5,000 elements; and of the print pass
// that reports a plan section for the page tables.
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/testsupport/ZeichenPlan.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modGDI.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace kp::gdi;

namespace {

// Groups of ten elements on the main node: a branch with cable, fuse and breaker ending in a node with
// five consumers.
void baue(clsNetz& netz, int64_t lngElemente)
{
    PlanBau plan(netz);
    for (int64_t n = 2; n + 10 <= lngElemente; n += 10) {
        const int32_t k = plan.zweig(2, {2, 7, 10}, true);
        for (int i = 0; i < 5; ++i)
            plan.verbraucher(k, i);
    }
}

struct Editor {
    DcHandle screen = screenDc();
    BitmapHandle bmp, prev;
    DcHandle dc = gdiCreateMemDC(1600, 1200, screen, bmp, prev);
    PictureBox pb;
    Editor()
    {
        pb.setAttribute(Qt::WA_DontShowOnScreen);
        pb.show();
        pb.resize(1600, 1200);
    }
    ~Editor() { gdiReleaseMemDC(prev, dc, screen); }
};

void BM_DrawNet(benchmark::State& state)
{
    Editor e;
    clsNetz netz;
    baue(netz, state.range(0));
    Planzeichner maler;
    netz.setZeichner(&maler);
    maler.setTempDrawDc(e.dc);
    maler.setLabeltyp(int16_t(state.range(1)));
    for (auto _ : state) {
        maler.DrawMargin(netz, 0, 0);
        maler.DrawNet(netz, &e.pb);
    }
    state.counters["elemente"] = netz.colObjects.Count();
    state.SetComplexityN(netz.colObjects.Count());
}
BENCHMARK(BM_DrawNet)
    ->ArgsProduct({{100, 1000, 5000}, {0}})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_DrawNetScrolled(benchmark::State& state)
{
    // The view scrolled to the middle of the plan.
    Editor e;
    clsNetz netz;
    baue(netz, state.range(0));
    Planzeichner maler;
    netz.setZeichner(&maler);
    maler.setTempDrawDc(e.dc);
    maler.DrawMargin(netz, 0, 0);
    int32_t x0, y0, w, h;
    maler.GetDrawParam(x0, y0, w, h);
    for (auto _ : state) {
        maler.DrawMargin(netz, 0, h / 2);
        maler.DrawNet(netz, &e.pb);
    }
    state.SetComplexityN(netz.colObjects.Count());
}
BENCHMARK(BM_DrawNetScrolled)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PrintReport(benchmark::State& state)
{
    Editor e;
    clsNetz netz;
    baue(netz, state.range(0));
    Druckgang druck(netz);
    for (auto _ : state) {
        druck.setPrintRun(true);
        druck.setPrintModus(1);
        druck.PrintNetzTeil(&e.pb, 2, 1, 0, -20);
        druck.setPrintRun(false);
    }
}
BENCHMARK(BM_PrintReport)->Arg(1000)->Unit(benchmark::kMillisecond);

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
