// Cost of the trial simulation per trial, against the floor set by the generator itself: a bare
// loop of the same number of NextRandom() draws. The ratio counters compare the two inside one
// run, so they hold on any machine.
#include <benchmark/benchmark.h>

#include <chrono>

#include "model/experiment.h"
#include "model/random.h"
#include "model/simulation.h"

namespace {

constexpr int kTrials = 100000;

int BareDraws(int draws) {
    int sum = 0;
    for (int k = 0; k < draws; ++k) sum += NextRandom();
    return sum;
}

void SetPerTrial(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kTrials);
}

void BM_BareTwoDrawsPerTrial(benchmark::State& state) {
    SeedRandom(1);
    for (auto _ : state) benchmark::DoNotOptimize(BareDraws(2 * kTrials));
    SetPerTrial(state);
}

void BM_SimulatePair(benchmark::State& state) {
    SeedRandom(1);
    for (auto _ : state) benchmark::DoNotOptimize(SimulatePair(Experiments[0], 'C', 'E', kTrials));
    SetPerTrial(state);
}

void BM_BareOneDrawPerTrial(benchmark::State& state) {
    SeedRandom(1);
    for (auto _ : state) benchmark::DoNotOptimize(BareDraws(kTrials));
    SetPerTrial(state);
}

void BM_SimulateFrequency(benchmark::State& state) {
    SeedRandom(1);
    for (auto _ : state) benchmark::DoNotOptimize(SimulateFrequency(Experiments[0], 'C', kTrials));
    SetPerTrial(state);
}

// Both loops timed in turn within each iteration, so that the ratio is not skewed by a change of
// clock speed between two separate benchmarks.
template <class Simulate>
void Ratio(benchmark::State& state, int drawsPerTrial, Simulate simulate) {
    using Clock = std::chrono::steady_clock;
    SeedRandom(1);
    Clock::duration bare{}, simulated{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(BareDraws(drawsPerTrial * kTrials));
        const auto t1 = Clock::now();
        simulate();
        const auto t2 = Clock::now();
        bare += t1 - t0;
        simulated += t2 - t1;
    }
    state.counters["ratio"] = std::chrono::duration<double>(simulated).count() /
                              std::chrono::duration<double>(bare).count();
}

void BM_RatioPairToBareDraws(benchmark::State& state) {
    Ratio(state, 2,
          [] { benchmark::DoNotOptimize(SimulatePair(Experiments[0], 'C', 'E', kTrials)); });
}

void BM_RatioFrequencyToBareDraws(benchmark::State& state) {
    Ratio(state, 1,
          [] { benchmark::DoNotOptimize(SimulateFrequency(Experiments[0], 'C', kTrials)); });
}

}  // namespace

BENCHMARK(BM_BareTwoDrawsPerTrial);
BENCHMARK(BM_SimulatePair);
BENCHMARK(BM_BareOneDrawPerTrial);
BENCHMARK(BM_SimulateFrequency);
BENCHMARK(BM_RatioPairToBareDraws);
BENCHMARK(BM_RatioFrequencyToBareDraws);

BENCHMARK_MAIN();
