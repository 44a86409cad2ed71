// A default run of each observation stage ("Запуск" with the sizes the stage
// starts with), through the real button, table and chart on the offscreen
// platform, with the pending paint and chart updates processed. Each
// iteration also times the bare simulation of the same rows, so that the
// "ratio" counter (whole run / bare simulation) holds on any machine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>

#include "model/experiment.h"
#include "model/random.h"
#include "model/simulation.h"
#include "platform/application.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stagekit/dlgframe.h"
#include "variantchoice.h"

namespace {

using Clock = std::chrono::steady_clock;

// Chooses variant 1 as a student does and walks to `stage`, the stages
// before it passed.
TDialogFrame* Reach(int stage) {
    // From the second benchmark on a work is under way: the question that
    // follows the choice is answered too.
    ChooseVariantAnswered(1);
    for (int s = 0; s < stage; ++s) {
        MainForm->CurrentFrame->Record().Passed = true;
        MainForm->NavigNext->trigger();
    }
    QApplication::processEvents();
    return MainForm->CurrentFrame;
}

// The rows of a default run, simulated without the window.
void BareFrequency() {
    for (int n : {10, 50, 100, 500, 1000, 2500, 5000, 10000, 25000, 50000})
        benchmark::DoNotOptimize(SimulateFrequency(BuiltinVariant(1), 'B', n));
}
void BarePairs(char x, char y, int first, bool doubling) {
    for (int r = 1; r <= 9; ++r)
        benchmark::DoNotOptimize(
            SimulatePair(BuiltinVariant(1), x, y, doubling ? first << (r - 1) : first * r));
}

void Run(benchmark::State& state, int stage, const std::function<void()>& bare,
         bool chart = false) {
    TDialogFrame* frame = Reach(stage);
    if (chart) frame->findChild<QRadioButton*>("GraphButton")->click();
    auto* button = frame->findChild<QPushButton*>("Button1");
    SeedRandom(1);
    Clock::duration whole{}, simulated{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        button->click();
        QApplication::processEvents();
        const auto t1 = Clock::now();
        bare();
        const auto t2 = Clock::now();
        whole += t1 - t0;
        simulated += t2 - t1;
    }
    state.counters["run_ms"] =
        1e3 * std::chrono::duration<double>(whole).count() / double(state.iterations());
    state.counters["ratio"] = std::chrono::duration<double>(whole).count() /
                              std::chrono::duration<double>(simulated).count();
}

void BM_FrequencyGraphRun(benchmark::State& state) {
    Run(state, 1, BareFrequency);
}
void BM_MonotonicityRun(benchmark::State& state) {
    Run(state, 3, [] { BarePairs('B', 'A', 20, false); });
}
void BM_AdditionRun(benchmark::State& state) {
    Run(state, 5, [] { BarePairs('B', 'D', 50, false); });
}
void BM_ProductRunTableShown(benchmark::State& state) {
    Run(state, 7, [] { BarePairs('C', 'D', 200, true); });
}
void BM_ProductRunChartShown(benchmark::State& state) {
    Run(
        state, 7, [] { BarePairs('C', 'D', 200, true); }, true);
}

}  // namespace

BENCHMARK(BM_FrequencyGraphRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonotonicityRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdditionRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductRunTableShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductRunChartShown)->Unit(benchmark::kMillisecond);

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
