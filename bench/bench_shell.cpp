// Speed of the application shell: from creating the six components to the main window shown; the open
// command on a project file with a plan of about 1,000 and 100,000 elements (file dialog and plan choice
// answered); "&Speichern" of a plan of about 1,000 elements into its existing record.
#include "BenchHilfe.h"
#include "Lintaro/Lintaro.h"
#include "Projekt/Projekt.h"
#include "QuenraErrPtnr/QuenraErrPtnr.h"
#include "Schutz/QuenraSchutz.h"
#include "SpgFall/QuenraSpgFall.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/anwendung/Anwendung.h"
#include "SpgFall/anwendung/clsQuenraSpgFall.h"
#include "SpgFall/anwendung/frmSpannungsfall.h"
#include "SpgFall/editor/PlanTabellen.h"
#include "SpgFall/editor/ctlNetz.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/netz/clsNetz.h"
#include "Strombelastbarkeit/Strombelastbarkeit.h"
#include "interfaces/ILintaro.h"
#include "interfaces/IQuenraErrPtnr.h"
#include "tests/ProjektStummel.h"
#include "interfaces/IQuenraSpgFall.h"
#include "platform/core/DateiDialog.h"
#include "platform/core/MsgBox.h"
#include "shared/modVkt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString g_programm;
using bench::meldungen;

// The project store's plan choice answers with one record; saving refreshes that record.
class Store : public kptest::ProjektStummel {
public:
    int32_t id = 1;
    int32_t Laden(const QString&, QString& b, QString&, kp::ado::ConnectionPtr&, bool&) override
    {
        b = QStringLiteral("Bench");
        return id;
    }
    int32_t Speichern(const QString&, int32_t lngID, QString& b, kp::ado::ConnectionPtr& cnn, bool&, int32_t) override
    {
        cnn->Execute(QStringLiteral("Update Projekt Set ZuletztGespeichert = datetime('now') Where ProjektID = ?"), {lngID});
        b = QStringLiteral("Bench");
        return lngID;
    }
    int32_t ModulRecordId(const QString&, int32_t p, kp::ado::ConnectionPtr cnn) override
    {
        auto rs = cnn->Execute(QStringLiteral("Select SpgFallID From SpgFall Where ProjektID = ?"), {p});
        return rs->Eof() ? -1 : rs->value(0).toInt();
    }
};

// A plan of about n elements: supply, main node, and per outlet a branch to a sub-node with one consumer.
void baue(clsNetz& netz, int n)
{
    netz.Create();
    const int abgaenge = (n - 2) / 3;
    for (int i = 1; i < abgaenge; ++i)
        netz.GetObjectByID(2)->AddAbgang();
    for (int i = 0; i < abgaenge; ++i) {
        const int32_t z = netz.AddObject(klasse::Zweig);
        const int32_t u = netz.AddObject(klasse::Verteilung);
        const int32_t v = netz.AddObject(klasse::Verbraucher);
        netz.GetObjectByID(u)->AddAbgang();
        netz.Connect(2, z, i + 1);
        netz.Connect(z, u, 1);
        netz.Connect(u, v, 1);
        objektAls<clsVerbraucher>(netz.GetObjectByID(v))->Set_PNenn(1500);
    }
}

// A project file in `dir` holding record 1 with a plan of n elements.
QString projektDatei(const QTemporaryDir& dir, int n)
{
    const QString pfad = dir.filePath(QStringLiteral("Bench.mdb"));
    QFile::copy(g_programm + QStringLiteral("/Datenbank/KorvalPro.mdb"), pfad);
    QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    kp::ado::ConnectionPtr cnn;
    ADO_Open_AccessDatabase(pfad, cnn, Dateiart::Projektdatei, {}, {}, {}, false);
    cnn->Execute(QStringLiteral("Insert Into Projekt (ProjektID, ModulID, Bezeichnung, Gewerbebau) Values (1, 'SPGFALL', 'Bench', -1)"));
    clsNetz netz;
    baue(netz, n);
    PlanSpeichern(cnn, netz, 1);
    cnn->Close();
    return pfad;
}

void BM_StartBisFenster(benchmark::State& state)
{
    kp::setDateiDialogAnswerer([](const kp::DateiDialogAufruf&) { return std::optional<QString>(); });
    for (auto _ : state) {
        std::shared_ptr<kp::IObject> err = CreateQuenraErrPtnr();
        kp::query<IQuenraErrPtnr>(err)->Initialize(g_programm, QStringLiteral("KorvalPro"), QStringLiteral("1.0.12"));
        std::shared_ptr<kp::IObject> kabel = CreateLintaro();
        kp::query<ILintaro>(kabel)->OpenDatabase(g_programm + QStringLiteral("/Datenbank"));
        std::shared_ptr<kp::IObject> projekt = CreateProjekt();
        auto schutz = CreateKPSchutz();
        schutz->Init(err, projekt);
        std::shared_ptr<kp::IObject> schutzObj = schutz;
        std::shared_ptr<kp::IObject> strBel = CreateQuenraStrBel();
        std::shared_ptr<kp::IObject> spgObj = CreateQuenraSpgFall();
        auto spg = kp::query<IQuenraSpgFall>(spgObj);
        spg->Init(err, kabel, projekt, schutzObj, strBel);
        bool debug = false;
        spg->FormularSpannungsfall(debug);
        QCoreApplication::processEvents();
        state.PauseTiming();
        spg.reset();
        spgObj.reset();
        kp::query<ILintaro>(kabel)->CloseDatabase();
        state.ResumeTiming();
    }
    kp::setDateiDialogAnswerer({});
}

struct Fenster {
    QTemporaryDir dir;
    QString datei;
    // The windows' context the main window works in.
    Anwendung kontext;
    std::unique_ptr<frmSpannungsfall> frm;
    explicit Fenster(int n)
    {
        datei = projektDatei(dir, n);
        kontext.oProjekt = std::make_shared<Store>();
        frm = std::make_unique<frmSpannungsfall>(kontext);
        kp::setDateiDialogAnswerer([this](const kp::DateiDialogAufruf&) { return std::optional<QString>(datei); });
    }
    ~Fenster()
    {
        kp::setDateiDialogAnswerer({});
        frm.reset();
    }
};

void BM_Oeffnen(benchmark::State& state)
{
    Fenster f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.frm->Netz().setChanged(false);
        f.frm->mnuLoad_Click();
        if (f.kontext.lngAktProjektID != 1)
            state.SkipWithError("plan not loaded");
    }
    state.counters["Elemente"] = f.frm->Netz().Plan()->colObjects.Count();
}

void BM_Speichern(benchmark::State& state)
{
    Fenster f(static_cast<int>(state.range(0)));
    f.frm->mnuLoad_Click();
    if (f.kontext.lngAktProjektID != 1) {
        state.SkipWithError("plan not loaded");
        return;
    }
    for (auto _ : state) {
        f.frm->Netz().setChanged(true);
        f.frm->mnuAnlagenplanSpeichern_Click();
    }
    state.counters["Elemente"] = f.frm->Netz().Plan()->colObjects.Count();
}

BENCHMARK(BM_StartBisFenster)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Oeffnen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichern)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::meldungenZaehlen();
    g_programm = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + QStringLiteral("/../program");
    if (!QFile::exists(g_programm + QStringLiteral("/Datenbank/KorvalPro.mdb"))) {
        fprintf(stderr, "Vorlage fehlt in %s\n", g_programm.toStdString().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return meldungen == 0 ? 0 : 1;
}
