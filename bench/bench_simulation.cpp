// The trial simulation against its definition: the loop that draws one number after another
// and tests it against the real threshold. Both are timed in turn within each iteration, so the
// speed-up counters compare the two inside one run and hold on any machine; `threads` is the
// number of threads the fast runs used, `usable_cpus` in the context what the process may use.
#include <benchmark/benchmark.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <x86intrin.h>
#endif

#include <chrono>
#include <cstdint>
#include <iterator>
#include <string>
#include <thread>

#include "model/experiment.h"
#include "model/random.h"
#include "model/simblocks.h"
#include "model/simulation.h"
#include "model/threadpool.h"
#include "support/reference_simulation.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

constexpr std::int64_t kLongRow = 100'000'000;

// Pool size for a run: the benchmark's argument, 0 for every hardware thread.
class Threads {
  public:
    explicit Threads(const benchmark::State& state) {
        SetSimulationThreads(static_cast<unsigned>(state.range(0)));
    }
    ~Threads() { SetSimulationThreads(0); }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;
};

void Report(benchmark::State& state, Clock::duration reference, Clock::duration fast,
            std::int64_t trials) {
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(trials);
    state.counters["speedup"] = Seconds(reference) / Seconds(fast);
    state.counters["threads"] = SimulationThreads();
    state.counters["reference_trials_per_s"] = n / Seconds(reference);
    state.counters["fast_trials_per_s"] = n / Seconds(fast);
}

// SimulatePair on 10^8 trials against the one-by-one loop on the same generator state.
void BM_PairSpeedup(benchmark::State& state) {
    const Threads threads(state);
    Clock::duration reference{}, fast{};
    std::uint32_t seed = 1;
    for (auto _ : state) {
        std::uint32_t want = seed;
        const auto t0 = Clock::now();
        const PairCounts expected = ReferencePair(BuiltinVariant(1), 'C', 'E', kLongRow, want);
        const auto t1 = Clock::now();
        SeedRandom(seed);
        const SimResult r = SimulatePair(BuiltinVariant(1), 'C', 'E', kLongRow);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(r);
        reference += t1 - t0;
        fast += t2 - t1;
        if (r.FreqX != double(expected.X) / kLongRow || RandomState() != want) {
            state.SkipWithError("the fast run differs from the one-by-one loop");
            return;
        }
        seed = want;
    }
    Report(state, reference, fast, kLongRow);
}

// SimulateFrequency on 10^8 trials against the one-by-one loop.
void BM_FrequencySpeedup(benchmark::State& state) {
    const Threads threads(state);
    Clock::duration reference{}, fast{};
    std::uint32_t seed = 1;
    for (auto _ : state) {
        std::uint32_t want = seed;
        const auto t0 = Clock::now();
        const std::int64_t expected = ReferenceFrequency(BuiltinVariant(1), 'C', kLongRow, want);
        const auto t1 = Clock::now();
        SeedRandom(seed);
        const double f = SimulateFrequency(BuiltinVariant(1), 'C', kLongRow);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(f);
        reference += t1 - t0;
        fast += t2 - t1;
        if (f != double(expected) / kLongRow || RandomState() != want) {
            state.SkipWithError("the fast run differs from the one-by-one loop");
            return;
        }
        seed = want;
    }
    Report(state, reference, fast, kLongRow);
}

// One row of the largest size a stage accepts, 2^31 - 1 trials; the wall time is the figure.
void BM_PairRowOfMaxInt(benchmark::State& state) {
    const Threads threads(state);
    SeedRandom(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimulatePair(BuiltinVariant(1), 'C', 'E', 2147483647));
    }
    state.counters["threads"] = SimulationThreads();
    state.SetItemsProcessed(state.iterations() * 2147483647);
}

void BM_FrequencyRowOfMaxInt(benchmark::State& state) {
    const Threads threads(state);
    SeedRandom(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimulateFrequency(BuiltinVariant(1), 'C', 2147483647));
    }
    state.counters["threads"] = SimulationThreads();
    state.SetItemsProcessed(state.iterations() * 2147483647);
}

// Short rows, as the stages' default tables have them: these stay on the calling thread.
void BM_PairShortRow(benchmark::State& state) {
    const int trials = static_cast<int>(state.range(0));
    SeedRandom(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(SimulatePair(BuiltinVariant(1), 'C', 'E', trials));
    state.SetItemsProcessed(state.iterations() * trials);
}

// What handing a job to the pool costs its caller, against what the calling thread alone draws
// meanwhile: `break_even_draws` is the size of run below which waking the pool cannot pay, the
// scale of the cut-over. The job has one empty task per thread: the time is that of posting it,
// waking the workers and waiting for those that took a task. The argument is the pause before
// each job in ms: 0 for rows back to back, 2 for a pool asleep.
void BM_PoolWakeAgainstDraws(benchmark::State& state) {
    ThreadPool pool(0);
    const std::size_t jobs = pool.Threads();
    Clock::duration spread{};
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(state.range(0))));
        state.ResumeTiming();
        const auto t0 = Clock::now();
        pool.Run(jobs, [](std::size_t i) { benchmark::DoNotOptimize(i); });
        spread += Clock::now() - t0;
    }
    SetSimulationThreads(1);
    const std::int64_t draws = 4'000'000;
    std::uint32_t s = 1;
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(CountFrequency(BuiltinVariant(1), 'C', draws, s));
    const double drawsPerSecond = draws / Seconds(Clock::now() - t0);
    SetSimulationThreads(0);
    const double wakeSeconds = Seconds(spread) / static_cast<double>(state.iterations());
    state.counters["wake_us"] = wakeSeconds * 1e6;
    state.counters["one_thread_draws_per_s"] = drawsPerSecond;
    state.counters["break_even_draws"] = wakeSeconds * drawsPerSecond;
    state.counters["threads"] = static_cast<double>(jobs);
}

// The processor's clock as this thread sees it now: a chain of dependent additions, one cycle
// each on any x86-64 made in this century. 0 where it cannot be measured so.
double ClockHz() {
#if defined(__x86_64__) && defined(__GNUC__)
    constexpr std::int64_t kRounds = 20'000'000;
    std::uint64_t x = 0;
    const auto t0 = Clock::now();
    for (std::int64_t i = 0; i < kRounds; ++i) {
        asm volatile(
            "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
            "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0"
            : "+r"(x));
    }
    const double seconds = Seconds(Clock::now() - t0);
    benchmark::DoNotOptimize(x);
    return 8.0 * double(kRounds) / seconds;
#else
    return 0;
#endif
}

// The processor's time-stamp counter, 0 where there is none.
std::uint64_t Ticks() {
#if defined(__x86_64__) && defined(__GNUC__)
    return __rdtsc();
#else
    return 0;
#endif
}

// The block loops on one core, in processor cycles a trial: the trials per second of a long
// run on the calling thread alone, and the clock measured just before and after it, for each
// build of the loops this processor runs. The vector bound is what the arithmetic itself needs
// at four vector operations a cycle on the build's lanes (16 for AVX-512, 8 for AVX2, 4 for
// SSE2 and for the portable loop, which the compiler may put in SSE2 registers): a frequency's
// multiply, add, compare and count a lane (1 / lanes cycles a trial); a pair's two draws, two
// compares, the choice of the second threshold and three counts, eleven operations with the
// and of two mask registers under AVX-512 and twelve elsewhere. `x_bound` is the figure over
// that bound.
double Lanes(simblocks::Loops loops) {
    switch (loops) {
        case simblocks::Loops::Avx512:
            return 16;
        case simblocks::Loops::Avx2:
            return 8;
        default:
            return 4;
    }
}

double FrequencyBound(simblocks::Loops loops) {
    return 4 / (4 * Lanes(loops));
}

double PairBound(simblocks::Loops loops) {
    return (loops == simblocks::Loops::Avx512 ? 11 : 12) / (4 * Lanes(loops));
}

template <class Count>
void CyclesPerTrial(benchmark::State& state, simblocks::Loops loops, double bound, Count count) {
    SetSimulationThreads(1);
    const simblocks::Loops before = simblocks::LoopsInUse();
    simblocks::UseLoops(loops);
    constexpr std::int64_t kTrials = 200'000'000;
    std::uint32_t s = 1;
    double cycles = 0, seconds = 0, ticks = 0;
    for (auto _ : state) {
        const double hzBefore = ClockHz();
        const std::uint64_t tick0 = Ticks();
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(count(kTrials, s));
        const double run = Seconds(Clock::now() - t0);
        ticks += double(Ticks() - tick0);
        const double hzAfter = ClockHz();
        seconds += run;
        cycles += run * (hzBefore + hzAfter) / 2;
    }
    simblocks::UseLoops(before);
    SetSimulationThreads(0);
    const double trials = double(kTrials) * double(state.iterations());
    state.counters["trials_per_s"] = trials / seconds;
    state.counters["ghz"] = cycles / seconds / 1e9;
    state.counters["bound"] = bound;
    // The time-stamp counter beside it: a fixed rate, not the core's clock, so a second
    // opinion on the run's length that a turbo clock does not move.
    if (ticks > 0) state.counters["tsc_ghz"] = ticks / seconds / 1e9;
    if (cycles > 0) {
        state.counters["cycles_per_trial"] = cycles / trials;
        state.counters["x_bound"] = cycles / trials / bound;
    }
}

void FrequencyCyclesPerTrial(benchmark::State& state, simblocks::Loops loops) {
    CyclesPerTrial(state, loops, FrequencyBound(loops), [](std::int64_t n, std::uint32_t& s) {
        return CountFrequency(BuiltinVariant(1), 'C', n, s);
    });
}

void PairCyclesPerTrial(benchmark::State& state, simblocks::Loops loops) {
    CyclesPerTrial(state, loops, PairBound(loops), [](std::int64_t n, std::uint32_t& s) {
        return CountPair(BuiltinVariant(1), 'C', 'E', n, s).XY;
    });
}

}  // namespace

// 0 = every hardware thread, 1 = the calling thread only.
BENCHMARK(BM_PairSpeedup)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrequencySpeedup)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairRowOfMaxInt)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrequencyRowOfMaxInt)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairShortRow)->Arg(100)->Arg(10000)->Arg(100000);
// The argument is the pause before each job in ms: 0 for rows back to back, 2 for a pool asleep.
BENCHMARK(BM_PoolWakeAgainstDraws)->Arg(0)->Arg(2)->Iterations(200)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The cycles a trial of every build of the loops that runs here, the widest first.
    for (auto l = std::rbegin(simblocks::kAllLoops); l != std::rend(simblocks::kAllLoops); ++l) {
        if (!simblocks::LoopsRun(*l)) continue;
        const std::string name(simblocks::LoopsName(*l));
        benchmark::RegisterBenchmark(("BM_FrequencyCyclesPerTrial/" + name).c_str(),
                                     FrequencyCyclesPerTrial, *l)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PairCyclesPerTrial/" + name).c_str(), PairCyclesPerTrial,
                                     *l)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::AddCustomContext("usable_cpus", std::to_string(ThreadPool::UsableCpus()));
    benchmark::AddCustomContext("default_threads", std::to_string(ThreadPool::DefaultThreads()));
    benchmark::AddCustomContext("loops",
                                std::string(simblocks::LoopsName(simblocks::LoopsInUse())));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
