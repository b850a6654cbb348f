// Speed of the ampacity calculator on the delivered catalogue: one input change recomputes the result
// and rebuilds the visible capacity table (tab 0 queries every reference method). Target: 10 ms.
#include "Lintaro/Lintaro.h"
#include "Strombelastbarkeit/frmStromBelastNeu.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraStrBel.h"
#include "platform/controls/ListSelect.h"
#include "tests/FakeErrPtnr.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

// The component object as the window needs it: the cable component and an error component.
class StrBel : public IQuenraStrBel {
public:
    std::shared_ptr<ILintaro> kabel;
    std::shared_ptr<IQuenraErrPtnr> err = std::make_shared<kptest::FakeErrPtnr>();
    void* QueryInterface(std::string_view iid) override
    {
        KP_QUERY_INTERFACE_BEGIN(iid)
        KP_QUERY_INTERFACE_ENTRY(iid, IQuenraStrBel)
        return nullptr;
    }
    bool Init(std::shared_ptr<kp::IObject>&, std::shared_ptr<kp::IObject>&, std::shared_ptr<kp::IObject>&) override
    {
        return false;
    }
    bool FormularStrombelastbarkeit() override { return false; }
    std::shared_ptr<ILintaro> oKabel() const override { return kabel; }
    std::shared_ptr<IQuenraErrPtnr> oErrPtnr() const override { return err; }
};

struct Rechner {
    std::shared_ptr<kp::IObject> obj = CreateLintaro();
    StrBel strBel;
    frmStromBelastNeu frm;
    Rechner()
    {
        strBel.kabel = kp::query<ILintaro>(obj);
        strBel.kabel->OpenDatabase(QDir(QCoreApplication::applicationDirPath()).filePath("../program/Datenbank"));
        frm.oStrBel = &strBel;
        frm.Init();
        waehle(wahl("selBauart"), "NYM-J 5x");
        waehle(wahl("selRefVA"), "C");
        waehle(wahl("selQuerschnitt"), "2,5 mm²");
        waehle(wahl("selTempUmg"), " 35 °C");
        waehle(wahl("selAnzKreise"), "2");
    }
    ~Rechner() { strBel.kabel->CloseDatabase(); }
    // The code selection of one of the window's lists.
    kp::ListSelect* wahl(const char* name) { return frm.findChild<kp::ListSelect*>(QLatin1String(name)); }
    static void waehle(kp::ListSelect* sel, const char* text)
    {
        sel->setListIndex(std::max(0, sel->combo()->findText(QString::fromUtf8(text))));
    }
};

void pruefe(benchmark::State& state, const Rechner& r)
{
    if (r.frm.dblStrom() <= 0 || !static_cast<kptest::FakeErrPtnr*>(r.strBel.err.get())->reports.empty())
        state.SkipWithError("no result");
}

// RechenWeg on tab 0: input check, factors, capacity lookup, tab 0 rebuilt over every method.
void BM_RechenWeg_Tab0(benchmark::State& state)
{
    Rechner r;
    for (auto _ : state)
        r.frm.RechenWeg();
    pruefe(state, r);
}
BENCHMARK(BM_RechenWeg_Tab0)->Unit(benchmark::kMillisecond);

// The user picks another ambient temperature: the list's handler and everything it runs.
void BM_Temperaturwahl_Tab0(benchmark::State& state)
{
    Rechner r;
    kp::ListSelect* temperatur = r.wahl("selTempUmg");
    int i = 0;
    for (auto _ : state)
        Rechner::waehle(temperatur, (++i & 1) ? " 40 °C" : " 35 °C");
    pruefe(state, r);
}
BENCHMARK(BM_Temperaturwahl_Tab0)->Unit(benchmark::kMillisecond);

// RechenWeg on the temperature and circuit tabs.
void BM_RechenWeg_Tab1und2(benchmark::State& state)
{
    Rechner r;
    r.frm.setTab(static_cast<int>(state.range(0)));
    for (auto _ : state)
        r.frm.RechenWeg();
    pruefe(state, r);
}
BENCHMARK(BM_RechenWeg_Tab1und2)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
