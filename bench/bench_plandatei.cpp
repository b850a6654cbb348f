// Speed of saving a plan into a project file on disk and loading it back, for plans of about 100, 1,000
// and 5,000 elements. The cost should grow linearly with the element count.
//
// Plan: supply and main node; per outlet of the main node a branch (cable, fuse) to a sub-node with one
// consumer: five elements per outlet, with element rows for cable, fuse and consumer.
#include "BenchHilfe.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/editor/PlanTabellen.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

QString g_vorlage;
using bench::meldungen;

void baue(clsNetz& netz, int64_t n)
{
    netz.Create();
    const int64_t abgaenge = (n - 2) / 5;
    for (int64_t i = 1; i < abgaenge; ++i)
        netz.GetObjectByID(2)->AddAbgang();
    for (int64_t i = 0; i < abgaenge; ++i) {
        const int32_t z = netz.AddObject(klasse::Zweig);
        const int32_t k = netz.AddObject(klasse::Leitung);
        const int32_t f = netz.AddObject(klasse::Leitungsschutzschalter);
        const int32_t u = netz.AddObject(klasse::Verteilung);
        const int32_t v = netz.AddObject(klasse::Verbraucher);
        netz.GetObjectByID(u)->AddAbgang();
        netz.GetObjectByID(z)->Set_ZweigObjects({f, k, -1, -1, -1, -1});
        netz.Connect(2, z, static_cast<int32_t>(i + 1));
        netz.Connect(z, u, 1);
        netz.Connect(u, v, 1);
        auto kabel = objektAls<clsLeitung>(netz.GetObjectByID(k));
        kabel->Set_Leitungtyp(QStringLiteral("NYM-J"), 2.5, 20, 1);
        kabel->Set_Parameter(0.151, 0.0017, 0.6, 0.007);
        objektAls<clsSicherung>(netz.GetObjectByID(f))->Set_Parameter(51, 16, QStringLiteral("B"), QStringLiteral("LS"));
        objektAls<clsVerbraucher>(netz.GetObjectByID(v))->Set_PNenn(2000);
    }
}

struct Datei {
    QTemporaryDir dir;
    QString pfad;
    kp::ado::ConnectionPtr cnn;
    explicit Datei()
    {
        pfad = dir.filePath(QStringLiteral("Plan.mdb"));
        QFile::copy(g_vorlage, pfad);
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
        ADO_Open_AccessDatabase(pfad, cnn, Dateiart::Projektdatei, QString(), QString(), QString(), false);
        if (cnn)
            cnn->Execute(QStringLiteral("Insert Into Projekt (ProjektID, ModulID, Gewerbebau) Values (1, 'SPGFALL', -1)"));
    }
};

void BM_Speichern(benchmark::State& state)
{
    Datei d;
    if (!d.cnn) {
        state.SkipWithError("no project file");
        return;
    }
    clsNetz netz;
    baue(netz, state.range(0));
    for (auto _ : state)
        if (!PlanSpeichern(d.cnn, netz, 1))
            state.SkipWithError("save failed");
    state.counters["Elemente"] = netz.colObjects.Count();
}

void BM_Laden(benchmark::State& state)
{
    Datei d;
    if (!d.cnn) {
        state.SkipWithError("no project file");
        return;
    }
    int32_t n = 0;
    {
        clsNetz netz;
        baue(netz, state.range(0));
        PlanSpeichern(d.cnn, netz, 1);
        n = d.cnn->Execute(QStringLiteral("Select SpgFallID From SpgFall"))->value(0).toInt();
    }
    clsNetz netz;
    for (auto _ : state)
        if (!PlanLaden(d.cnn, netz, n))
            state.SkipWithError("load failed");
    state.counters["Elemente"] = netz.colObjects.Count();
}

BENCHMARK(BM_Speichern)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laden)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::meldungenZaehlen();
    // The template of the build's program folder, beside the bench folder.
    g_vorlage = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + QStringLiteral("/../program/Datenbank/KorvalPro.mdb");
    if (!QFile::exists(g_vorlage)) {
        fprintf(stderr, "Vorlage fehlt: %s\n", g_vorlage.toStdString().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return meldungen == 0 ? 0 : 1;
}
