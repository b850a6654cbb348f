// Cost of what the plan editor does on screen, in the editor control itself, for generated plans of 100,
// 1,000 and 5,000 elements: a whole drawing with the scroll bars and the copy to the screen, one pan step,
// a selection click and a hover move (the last two redraw no plan; they only move the frame or fill the
// information grid).
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/netz/clsNetz.h"
#include "SpgFall/testsupport/EditorZugang.h"
#include "SpgFall/testsupport/ZeichenPlan.h"
#include "platform/controls/FpBtn.h"
#include "platform/controls/Grid.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

// Groups of ten elements on the main node: a branch with cable, fuse and breaker ending in a node with
// five consumers.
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

struct Editor {
    QWidget host;
    ctlNetz* ctl;
    explicit Editor(int64_t lngElemente)
    {
        host.setAttribute(Qt::WA_DontShowOnScreen);
        host.resize(1280, 900);
        ctl = new ctlNetz(&host);
        ctl->setGeometry(0, 0, 1280, 900);
        host.show();
        ctl->PositionierungControls();
        ctl->Init();
        baue(*ctl->Plan(), lngElemente);
        ctl->Zoom(100);
    }
    // The last consumer added whose cell lies in the visible part of the box.
    int32_t letzteSichtbare()
    {
        for (int32_t id = ctl->Plan()->colObjects.Count(); id > 2; --id) {
            NetzObjekt o = ctl->Plan()->FindObject(id);
            if (!o || o->ClassID() != klasse::Verbraucher)
                continue;
            const QPointF p = mitte(id);
            if (p.x() > 0 && p.y() > 0 && p.x() < ctl->Zustand().lngSichtBreite
                && p.y() < ctl->Zustand().lngSichtHoehe - 120)
                return id;
        }
        return 3;
    }
    // An element's cell centre on the drawing box.
    QPointF mitte(int32_t id)
    {
        float x = 0, y = 0;
        ctl->Plan()->GetObjectByID(id)->Get_Position(x, y, 1);
        int32_t x0, y0, w, h;
        ctl->Plan()->GetDrawParam(x0, y0, w, h);
        const int l = ctl->Plan()->RectL();
        return {x - x0 + l / 2.0, y - y0 + l / 2.0};
    }
};

void BM_EditorNetzZeichnen(benchmark::State& state)
{
    Editor e(state.range(0));
    for (auto _ : state) {
        e.ctl->NetzZeichnen();
        e.ctl->InhaltPicBox()->repaint();
    }
    state.counters["elemente"] = e.ctl->Plan()->colObjects.Count();
}
BENCHMARK(BM_EditorNetzZeichnen)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EditorPanSchritt(benchmark::State& state)
{
    Editor e(state.range(0));
    int16_t zelle = verschieben::Runter;
    for (auto _ : state) {
        e.ctl->pbMove_Proceed(zelle, 4.0);
        e.ctl->InhaltPicBox()->repaint();
        zelle = zelle == verschieben::Runter ? verschieben::Hoch : verschieben::Runter;
    }
}
BENCHMARK(BM_EditorPanSchritt)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EditorAuswahlKlick(benchmark::State& state)
{
    Editor e(state.range(0));
    // The hit test walks the elements in the order they were added: the last ones cost most, so the view
    // is scrolled to the end of the plan.
    kptest::leiste(*e.ctl, "VScroll")->setValue(kptest::leiste(*e.ctl, "VScroll")->maximum());
    const int32_t n = e.letzteSichtbare();
    const QPointF a = e.mitte(n), b = e.mitte(n - 1);
    bool erster = true;
    for (auto _ : state) {
        const QPointF p = erster ? a : b;
        e.ctl->pbNetz_MouseDown(1, 0, float(p.x()), float(p.y()));
        e.ctl->InhaltPicBox()->repaint();
        erster = !erster;
    }
}
BENCHMARK(BM_EditorAuswahlKlick)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_EditorHover(benchmark::State& state)
{
    Editor e(state.range(0));
    kptest::palette(*e.ctl, "fpbToolTip")->setCellIndex(infoZelle::Infofenster);
    kptest::palette(*e.ctl, "fpbToolTip")->setValue(true);
    kptest::leiste(*e.ctl, "VScroll")->setValue(kptest::leiste(*e.ctl, "VScroll")->maximum());
    const int32_t n = e.letzteSichtbare();
    const QPointF a = e.mitte(n), b = e.mitte(n - 1);
    bool erster = true;
    for (auto _ : state) {
        const QPointF p = erster ? a : b;
        e.ctl->pbNetz_MouseMove(0, 0, float(p.x()), float(p.y()));
        erster = !erster;
    }
}
BENCHMARK(BM_EditorHover)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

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
