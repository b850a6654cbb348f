// Speed of the printed pages on a generated plan of about 1,000 elements: both parts lists built and drawn
// (bitmap pages, PDF), every tables page of the plan collected from the print walk and drawn, and the page
// selection's run over every page.
//
// Plan: a house connection (box, utility meter, cable) from node 2 feeding six sub-distributions (fuse,
// utility meter, cable), each with four groups behind a residual-current device, each group six final
// circuits (breaker and cable) with two loads.
#include "BenchHilfe.h"
#include "SpgFall/SpgFallGlobals.h"
#include "SpgFall/druck/DruckAnbindung.h"
#include "SpgFall/druck/DruckLauf.h"
#include "SpgFall/druck/TabellenSammlung.h"
#include "SpgFall/druck/modNetzPrint.h"
#include "SpgFall/elemente/clsLeitung.h"
#include "SpgFall/elemente/clsSicherung.h"
#include "SpgFall/elemente/clsVerbraucher.h"
#include "SpgFall/elemente/clsVerteilung.h"
#include "SpgFall/elemente/clsZaehler.h"
#include "SpgFall/netz/Druckgang.h"
#include "SpgFall/netz/clsNetz.h"
#include "platform/core/MsgBox.h"
#include "platform/gdi/PictureBox.h"
#include "shared/modVmGlobal.h"
#include "tests/FakeErrPtnr.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unordered_map>

namespace {

using bench::meldungen;
bool planGebaut = false;

struct Plan {
    std::shared_ptr<clsNetz> netz;
    int64_t elemente = 0;
    // Start node and outlet of every branch that has a tables page.
    std::vector<std::pair<int32_t, int32_t>> seiten;
};

Plan baue()
{
    planGebaut = true;
    Plan p;
    p.netz = std::make_shared<clsNetz>();
    clsNetz& netz = *p.netz;
    oNetzGlobal = p.netz;
    netz.Create();
    bench::Abgaenge abgang{netz, {}};
    const auto geraet = [&](int16_t cls, double In, const char* ch) {
        const int32_t id = netz.AddObject(cls);
        objektAls<clsSicherung>(netz.GetObjectByID(id))->Set_Parameter(1, In, QString::fromLatin1(ch), QStringLiteral("NH1"));
        return id;
    };
    const auto zaehler = [&] {
        const int32_t id = netz.AddObject(klasse::Zaehler);
        objektAls<clsZaehler>(netz.GetObjectByID(id))->Set_Parameter(0);
        return id;
    };
    const auto kabel = [&](double q, double L) {
        const int32_t id = netz.AddObject(klasse::Leitung);
        auto k = objektAls<clsLeitung>(netz.GetObjectByID(id));
        k->Set_Leitungtyp(QStringLiteral("NYY-J 5x"), q, L, 1);
        k->Set_Parameter2(QStringLiteral("C"), 30, 1, 0, 27.0);
        return id;
    };
    const LeiterFlags L123{false, true, true, true};
    const auto zweig = [&](int32_t von, std::vector<int32_t> glieder, bool seite) {
        const int32_t z = netz.AddObject(klasse::Zweig);
        netz.GetObjectByID(z)->Set_ZweigObjects(glieder);
        const int32_t a = abgang(von);
        netz.Connect(von, z, a);
        netz.GetObjectByID(z)->Set_Verschaltung(pen::N_PE, L123, 1);
        const int32_t k = netz.AddObject(klasse::Verteilung, QStringLiteral("Verteiler %1").arg(z));
        netz.Connect(z, k, 1);
        objektAls<clsVerteilung>(netz.GetObjectByID(k))->Set_Spannungsfall(3.0, 1.2, true);
        if (seite)
            p.seiten.emplace_back(von, a);
        return k;
    };
    const int32_t hak = zweig(2, {geraet(6, 250, "gL"), zaehler(), kabel(95, 15)}, true);
    for (int u = 0; u < 6; ++u) {
        const int32_t uv = zweig(hak, {geraet(7, 63, "gL"), zaehler(), kabel(16, 30 + u)}, true);
        for (int g = 0; g < 4; ++g) {
            const int32_t gruppe = zweig(uv, {geraet(8, 0.03, "A")}, true);
            for (int e = 0; e < 6; ++e) {
                const int32_t ende = zweig(gruppe, {geraet(10, 16, e % 2 ? "B" : "C"), kabel(2.5, 10 + e)}, false);
                for (int v = 0; v < 2; ++v) {
                    const int32_t id = netz.AddObject(klasse::Verbraucher, QStringLiteral("Last %1").arg(v + 1));
                    netz.Connect(ende, id, abgang(ende));
                    auto c = objektAls<clsVerbraucher>(netz.GetObjectByID(id));
                    c->Set_PNenn(1500.0);
                    c->Set_Cos(0.95);
                    c->Set_Titel(QStringLiteral("Steckdose"));
                    c->Set_Verschaltung(pen::N_PE, L123, 1);
                }
            }
        }
    }
    p.elemente = static_cast<int64_t>(netz.colObjects.Count());
    return p;
}

Plan& plan()
{
    static Plan p = baue();
    oNetzGlobal = p.netz;
    return p;
}

// Project file, export folder and shell values the page header reads.
struct Umgebung {
    QTemporaryDir dir;
    kp::gdi::PictureBox puffer, seite;
    // The run the page routines draw into (the binding's benchmark starts runs of its own).
    DruckLauf lauf;
    Umgebung()
    {
        oErrPtnr = std::make_shared<kptest::FakeErrPtnr>();
        strApplPfad = dir.path();
        lauf.strExportPfad = dir.path();
        druckAnbindung().setExportPfad(dir.path());
        const QString datei = dir.filePath(QStringLiteral("projekt.mdb"));
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../program/Datenbank/KorvalPro.mdb"), datei);
        QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        lauf.projekt.cnnProjektdatei = std::make_shared<kp::ado::Connection>();
        lauf.projekt.cnnProjektdatei->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + datei);
        auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdf->setOutputFormat(QPrinter::PdfFormat);
        pdf->setOutputFileName(dir.filePath(QStringLiteral("Druck.pdf")));
        setAktuellerDrucker(std::move(pdf));
    }
    ~Umgebung()
    {
        lauf.objDruckziel.reset();
        lauf.projekt.cnnProjektdatei.reset();
        setAktuellerDrucker(nullptr);
        oErrPtnr.reset();
    }
    void aufraeumen()
    {
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("*.BMP"), QStringLiteral("*.pdf")}))
            QFile::remove(dir.filePath(f));
        lauf.ExportBilder = udtExportBilder{};
    }
};

void BM_Stueckliste(benchmark::State& state)
{
    Plan& p = plan();
    Umgebung u;
    const QString typ = QString::number(state.range(0));
    const int32_t modus = int32_t(state.range(1));
    int seiten = 0;
    for (auto _ : state) {
        state.PauseTiming();
        u.aufraeumen();
        state.ResumeTiming();
        if (InitDruckziel(&u.puffer, &u.seite, modus))
            state.SkipWithError("kein Druckziel");
        int16_t n = 1;
        DruckeStueckliste(p.netz.get(), typ, n);
        seiten = n;
    }
    state.counters["Seiten"] = seiten;
    state.counters["Elemente"] = static_cast<double>(p.elemente);
    if (meldungen > 0)
        state.SkipWithError("Meldungen");
}
// List kind 0 (by installation) and 1 (overall); mode 1 PDF, 2 bitmap pages.
BENCHMARK(BM_Stueckliste)->Args({0, 2})->Args({1, 2})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

void BM_Tabellenseiten(benchmark::State& state)
{
    Plan& p = plan();
    Umgebung u;
    const int32_t modus = int32_t(state.range(0));
    DruckTabelle ltg, verbr;
    int zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        u.aufraeumen();
        state.ResumeTiming();
        if (InitDruckziel(&u.puffer, &u.seite, modus))
            state.SkipWithError("kein Druckziel");
        zeilen = 0;
        for (size_t i = 0; i < p.seiten.size(); ++i) {
            Druckgang druck(*p.netz);
            clsTabellenSammlung s(druck, ltg, verbr);
            s.TabellenVorbereiten();
            druck.setPrintRun(true);
            druck.setPrintModus(1);
            druck.PrintNetzTeil(&u.seite, p.seiten[i].first, p.seiten[i].second, 0, -20);
            druck.setPrintRun(false);
            druck.setPrintModus(0);
            s.TabellenAbschliessen();
            DruckeTabellen(ltg, verbr, QStringLiteral("HV"), int16_t(i + 1));
            zeilen += ltg.Rows() + verbr.Rows();
        }
    }
    state.counters["Seiten"] = static_cast<double>(p.seiten.size());
    state.counters["Zeilen"] = zeilen;
    if (meldungen > 0)
        state.SkipWithError("Meldungen");
}
// Mode 1 PDF, 2 bitmap pages: every tables page of the plan in one go.
BENCHMARK(BM_Tabellenseiten)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

// The page selection's run with every page ticked (cover, both parts lists, plan and tables page of every
// branch in the tree) through the print binding; the time per iteration over "Seiten" is the time per page.
void BM_DruckeSeiten(benchmark::State& state)
{
    Plan& p = plan();
    Umgebung u;
    const int32_t modus = int32_t(state.range(0));
    SeitenListe seiten = BaueSeitenbaum(*p.netz);
    WaehleSeiten(seiten, 0, {});
    int blaetter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        u.aufraeumen();
        state.ResumeTiming();
        if (druckAnbindung().InitDruckziel(&u.puffer, &u.seite, modus, u.lauf.projekt))
            state.SkipWithError("kein Druckziel");
        if (DruckeSeiten(seiten, druckAnbindung().SeitenDrucker(*p.netz)) != 1)
            state.SkipWithError("Lauf fehlgeschlagen");
        blaetter = modus == 2 ? int(druckAnbindung().ExportBilder().size())
                              : int(QDir(u.dir.path()).entryList({QStringLiteral("*.pdf")}).size());
        druckAnbindung().LeereSeiten();
    }
    int n = 0;
    for (const SeitenKnoten& k : seiten)
        n += k.IstSeite();
    state.counters["Seiten"] = n;
    state.counters["Blaetter"] = blaetter;
    // Seconds per sheet: the iteration's time over its sheets.
    state.counters["s_pro_Blatt"] =
        bench::proStueck(blaetter);
    if (meldungen > 0)
        state.SkipWithError("Meldungen");
}
// Mode 1 PDF (a file per job), 2 bitmap pages.
BENCHMARK(BM_DruckeSeiten)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    bench::meldungenZaehlen();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    oNetzGlobal.reset();
    // The plan's symbols belong to the drawing layer, whose own statics may be gone at exit.
    if (planGebaut)
        plan().netz.reset();
    oNetzGlobal.reset();
    return 0;
}
