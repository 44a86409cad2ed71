// The frequency stage under many runs, through its real buttons, table and
// chart on the offscreen platform, with every pending update and a paint of
// the chart done after each click:
// - BM_PiledRuns: 500 single runs with "добавляется к прежним", the time of a
//   click at runs 1-10 against runs 491-500 ("late_over_early"), the memory
//   the process and its heap grew by between them and the saved session's
//   size;
// - BM_Funnel: one press of "20 запусков";
// - BM_TableOfLargeRows: ten rows of 10^8 trials, the whole fill of the table
//   and chart against the bare simulation of the same rows ("ratio").
// Run under `taskset -c 0` for the same on one core.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "model/experiment.h"
#include "model/random.h"
#include "model/simulation.h"
#include "platform/application.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stagekit/simrun.h"
#include "stages/graphfreqdlg.h"

namespace {

using Clock = std::chrono::steady_clock;

// The frequency stage of variant 1, reached once: a second new work would
// ask whether to drop the one going on.
TGraphFreqDialog* ReachGraph() {
    static TGraphFreqDialog* reached = nullptr;
    if (reached) {
        reached->ReplaceRuns->click();
        reached->Button1->click();  // one curve: what came before is gone
        QApplication::processEvents();
        return reached;
    }
    QTimer::singleShot(0, [] {
        ProblemsDlg->ListBox1->setCurrentRow(0);
        ProblemsDlg->accept();
    });
    MainForm->WorkNew->trigger();
    MainForm->CurrentFrame->Record().Passed = true;
    MainForm->NavigNext->trigger();
    QApplication::processEvents();
    reached = MainForm->GraphFreqDialog1;
    return reached;
}

// Resident memory of the process, in megabytes.
double ResidentMb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    if (fields.size() < 2) return 0;
    return fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the allocator hands out, in megabytes: the growth of the resident
// size without the pages it keeps back.
double HeapMb() {
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// The size of the saved session, and the time the autosave takes to make
// it from the work.
double SessionKb(double* ms = nullptr) {
    const auto t0 = Clock::now();
    const qsizetype size =
        QJsonDocument(MainForm->SessionState()).toJson(QJsonDocument::Compact).size();
    if (ms) *ms = 1e3 * std::chrono::duration<double>(Clock::now() - t0).count();
    return double(size) / 1024.0;
}

// A click as the student makes it, then what the window does before the
// next one: the pending updates and a paint of the chart.
double ClickMs(TGraphFreqDialog* stage, QPushButton* button) {
    const auto t0 = Clock::now();
    button->click();
    while (stage->RunActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QApplication::processEvents();
    // What the window's event loop does between two clicks and a bare
    // processEvents() outside it does not: the objects let go with
    // deleteLater() are deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stage->Chart1->repaint();
    return 1e3 * std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_PiledRuns(benchmark::State& state) {
    for (auto _ : state) {
        TGraphFreqDialog* stage = ReachGraph();
        MainForm->resize(1024, 700);
        MainForm->show();
        stage->AddRuns->click();
        SeedRandom(1);
        double early = 0, late = 0, memEarly = 0, heapEarly = 0, sessionEarly = 0, saveEarly = 0;
        for (int k = 1; k <= 500; ++k) {
            const double ms = ClickMs(stage, stage->Button1);
            if (k <= 10) early += ms;
            if (k > 490) late += ms;
            if (k == 10) {
                memEarly = ResidentMb();
                heapEarly = HeapMb();
                sessionEarly = SessionKb(&saveEarly);
            }
        }
        state.counters["early_ms"] = early / 10;
        state.counters["late_ms"] = late / 10;
        state.counters["late_over_early"] = late / early;
        state.counters["mem_growth_MB"] = ResidentMb() - memEarly;
        state.counters["heap_growth_MB"] = HeapMb() - heapEarly;
        state.counters["session_kb_10"] = sessionEarly;
        double saveLate = 0;
        state.counters["session_kb_500"] = SessionKb(&saveLate);
        state.counters["session_ms_10"] = saveEarly;
        state.counters["session_ms_500"] = saveLate;
    }
}

void BM_Funnel(benchmark::State& state) {
    TGraphFreqDialog* stage = ReachGraph();
    stage->ReplaceRuns->click();
    SeedRandom(1);
    double single = 0;
    for (auto _ : state) {
        const double funnel = ClickMs(stage, stage->ManyRuns);
        state.PauseTiming();
        single = ClickMs(stage, stage->Button1);
        state.ResumeTiming();
        state.counters["funnel_ms"] = funnel;
        state.counters["funnel_over_one_run"] = funnel / single;
    }
}

void BM_TableOfLargeRows(benchmark::State& state) {
    TGraphFreqDialog* stage = ReachGraph();
    stage->ReplaceRuns->click();
    for (int r = 1; r <= 10; ++r) stage->StringGrid1->SetCells(0, r, QStringLiteral("100000000"));
    SeedRandom(1);
    double whole = 0, bare = 0;
    for (auto _ : state) {
        whole += ClickMs(stage, stage->Button1);
        const auto t0 = Clock::now();
        for (int r = 0; r < 10; ++r)
            benchmark::DoNotOptimize(SimulateFrequency(BuiltinVariant(1), 'B', 100000000));
        bare += 1e3 * std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["fill_ms"] = whole / double(state.iterations());
    state.counters["compute_ms"] = bare / double(state.iterations());
    state.counters["ratio"] = whole / bare;
}

}  // namespace

BENCHMARK(BM_PiledRuns)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Funnel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TableOfLargeRows)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    SetExceptionHandler(
        [](const QString& m) { std::fprintf(stderr, "exception box: %s\n", qPrintable(m)); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CreateForms();
    benchmark::RunSpecifiedBenchmarks();
    DestroyForms();
    benchmark::Shutdown();
    return 0;
}
