// How long the window goes without turning its event loop while an observation stage runs a
// table whose every row is 10^8 trials, with the process held to one processor, to two, and
// free on all of them (as `taskset -c 0`, `taskset -c 0,1` would hold it). A precise 1 ms timer
// on the window's thread can only fire when the thread gets the processor, so the longest gap
// between its ticks is the longest stall a student would see. The same timer with no run gives
// the gap of an idle loop on this machine; the counters compare the stall with it and with a
// frame of 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "model/simulation.h"
#include "model/threadpool.h"
#include "platform/application.h"
#include "platform/stringgrid.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stagekit/dlgframe.h"
#include "stagekit/simrun.h"
#include "variantchoice.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
NullBuffer nullBuffer;

constexpr double kFrameMs = 16;

// The longest gap between the ticks of a 1 ms timer on this thread.
class GapWatch {
  public:
    GapWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.callOnTimeout([this] { Tick(); });
    }
    void Start() {
        clock_.start();
        last_ = 0;
        worst_ = 0;
        timer_.start(1);
    }
    double Stop() {
        Tick();
        timer_.stop();
        return worst_;
    }

  private:
    void Tick() {
        const double now = double(clock_.nsecsElapsed()) / 1e6;
        worst_ = std::max(worst_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0, worst_ = 0;
};

// The processors the process had at start, in order.
std::vector<int> allCpus;

// Holds this thread, and every thread it starts from now on (the run's thread, the pool's new
// workers), to the first `n` processors; 0 = all of them, and all of them too on a machine
// with fewer than `n`.
bool HoldTo(std::size_t n) {
#if defined(__linux__)
    if (n == 0 || n > allCpus.size()) n = allCpus.size();
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t i = 0; i < n; ++i) CPU_SET(allCpus[i], &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) return false;
    // The pool reads the processors again and starts its workers under the new mask.
    SetSimulationThreads(0);
    return true;
#else
    return n == 0;
#endif
}

// The first table stage (the inclusions observed), reached with the stages before it passed.
constexpr int kTableStage = 3;

void BM_StallDuringRowsOf1e8(benchmark::State& state) {
    const auto cpus = static_cast<std::size_t>(state.range(0));
    if (!HoldTo(cpus)) {
        state.SkipWithError("the processors could not be restricted");
        return;
    }
    while (MainForm->Work.Stage < kTableStage) {
        if (MainForm->Work.Stage % 2 == 0) MainForm->CurrentFrame->Record().Passed = true;
        MainForm->NavigNext->trigger();
    }
    auto* frame = MainForm->findChild<QWidget*>("InlcusionsSimDialog1");
    auto* grid = frame->findChild<TStringGrid*>("StringGrid1");
    auto* run = frame->findChild<QPushButton*>("Button1");
    auto* loop = frame->findChild<TSimRun*>();
    for (int r = 1; r < grid->RowCount(); ++r) grid->SetCells(0, r, QStringLiteral("100000000"));

    GapWatch watch;
    double worst = 0, worstIdle = 0, runMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        watch.Start();
        clock.start();
        run->click();
        // The loop sleeps between events as the program's own does (processEvents with a time
        // limit would spin instead, and make the window's thread a rival of the run's).
        while (loop->Active()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        worst = std::max(worst, watch.Stop());
        runMs += ms;
        // The same loop for as long with nothing running: what this machine's timer gives.
        state.PauseTiming();
        watch.Start();
        clock.restart();
        while (clock.elapsed() < qint64(ms))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        worstIdle = std::max(worstIdle, watch.Stop());
        state.ResumeTiming();
    }
    state.counters["cpus"] = double(ThreadPool::UsableCpus());
    state.counters["threads"] = SimulationThreads();
    state.counters["run_ms"] = runMs / double(state.iterations());
    state.counters["trials"] = loop->TrialsPlanned();
    state.counters["longest_stall_ms"] = worst;
    state.counters["idle_gap_ms"] = worstIdle;
    state.counters["x_frame"] = worst / kFrameMs;
    state.counters["x_idle"] = worstIdle > 0 ? worst / worstIdle : 0;
    HoldTo(0);
}
// 1 and 2 processors, then all of them (0).
BENCHMARK(BM_StallDuringRowsOf1e8)
    ->ArgName("cpus")
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) allCpus.push_back(c);
#endif
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    std::cerr.rdbuf(&nullBuffer);
    // A message box would stop the run; none is expected.
    SetExceptionHandler(
        [](const QString& m) { std::cout << "error: " << m.toStdString() << '\n'; });
    CreateForms();
    ChooseVariantAnswered(1);
    benchmark::AddCustomContext("usable_cpus", std::to_string(ThreadPool::UsableCpus()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
