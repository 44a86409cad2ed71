// What a renewal costs after the third failure: on a student's own numbers
// the rules draw the variant again (each draw loaded as a definition) until
// the solution just shown does not answer the new task; on the catalogue's
// variant they only draw another task. Both on the probability stage of the
// same variant, timed within each iteration, so that `drawn_over_plain`
// holds on any machine; `per_renewal_ms` is a drawn renewal's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/variantdraw.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds of `renewals` renewals of stage 0, each after three wrong values.
double RenewalsSeconds(const TExperimentPtr& e, int variant, std::uint32_t seed, int renewals,
                       bool drawn) {
    TLabWork w;
    w.Clock = [] { return std::int64_t(0); };
    if (drawn)
        w.ChooseVariant(e, seed, {});
    else
        w.ChooseVariant(variant, seed, {});
    std::uint32_t random = seed;
    w.Pose(0, random);
    double seconds = 0;
    for (int i = 0; i < renewals; ++i) {
        for (int k = 0; k < 3; ++k) w.CheckProbability(0, "2");
        const auto start = Clock::now();
        const bool renewed = w.RenewIfSpent(0, random);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(renewed);
    }
    return seconds;
}

void BM_RenewalOnOwnNumbers(benchmark::State& state) {
    const int variant = int(state.range(0));
    constexpr int kRenewals = 20;
    const std::uint32_t seed = 20270105u;
    const auto d = DrawVariant(BuiltinSource(variant), variant, seed);
    if (!d) {
        state.SkipWithError("the variant does not draw");
        return;
    }
    double drawnSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        drawnSeconds += RenewalsSeconds(d->Experiment, variant, seed, kRenewals, true);
        plainSeconds += RenewalsSeconds(d->Experiment, variant, seed, kRenewals, false);
    }
    const double n = double(state.iterations()) * kRenewals;
    state.counters["per_renewal_ms"] = drawnSeconds / n * 1e3;
    state.counters["drawn_over_plain"] = plainSeconds > 0 ? drawnSeconds / plainSeconds : 0;
}

}  // namespace

// A coin, cards with digits, a combination lock.
BENCHMARK(BM_RenewalOnOwnNumbers)->Arg(1)->Arg(5)->Arg(13)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
