// The variant files at start-up: parsing and deriving the 18 built-ins (what
// the program does once, on the first use of the catalogue), against the
// same work on the largest built-in alone, and a space of a million outcomes
// (the limit the loader promises to enumerate). Compare the first with the
// start-up of bench_startup: `load_ms` is its share of the program's start.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/countingrule.h"
#include "model/experiment.h"
#include "model/variantfile.h"
#include "model/wrongmodels.h"

namespace {

std::vector<std::string> Sources() {
    std::vector<std::string> s;
    for (int n = 1; n <= VariantCount(); ++n) s.push_back(BuiltinSource(n));
    return s;
}

void BM_LoadTheBuiltins(benchmark::State& state) {
    const std::vector<std::string> sources = Sources();
    std::size_t outcomes = 0;
    for (auto _ : state) {
        outcomes = 0;
        for (const std::string& s : sources) {
            const TVariantLoad l = LoadVariant(s, "builtin");
            outcomes += l.Experiment->Outcomes.Items.size();
            benchmark::DoNotOptimize(l.Experiment);
        }
    }
    state.counters["variants"] = double(sources.size());
    state.counters["outcomes"] = double(outcomes);
}
BENCHMARK(BM_LoadTheBuiltins)->Unit(benchmark::kMillisecond);

void BM_LoadTheLargestBuiltin(benchmark::State& state) {
    // Variant 13: 1,600 outcomes, the largest of the built-ins.
    const std::string source = BuiltinSource(13);
    for (auto _ : state) benchmark::DoNotOptimize(LoadVariant(source, "13").Experiment);
    state.counters["outcomes"] = double(BuiltinVariant(13).Outcomes.Items.size());
}
BENCHMARK(BM_LoadTheLargestBuiltin)->Unit(benchmark::kMillisecond);

// The wrong models of every event of every built-in (each a definition
// loaded again with one thing changed): what the hints cost at most, once
// per event, set against BM_LoadTheBuiltins.
void BM_WrongModelsOfEveryBuiltinEvent(benchmark::State& state) {
    int models = 0;
    for (auto _ : state) {
        models = 0;
        for (int n = 1; n <= VariantCount(); ++n)
            for (char x = 'A'; x <= 'F'; ++x) {
                const TWrongModels m = DeriveWrongModels(BuiltinVariant(n), x);
                models += m.AtLeast.has_value() + m.Replacement.has_value() +
                          m.EqualOutcomes.has_value() + m.OneMore.has_value() +
                          m.OneLess.has_value();
                benchmark::DoNotOptimize(m);
            }
    }
    state.counters["models"] = double(models);
}
BENCHMARK(BM_WrongModelsOfEveryBuiltinEvent)->Unit(benchmark::kMillisecond);

// The counting rules of the worked solutions for every event of every
// built-in and the union and intersection of every pair: what the solutions
// cost at most, set against BM_LoadTheBuiltins.
void BM_CountingRulesOfEveryBuiltinEvent(benchmark::State& state) {
    std::vector<TEventSet> sets;
    for (char x = 'A'; x <= 'F'; ++x) {
        sets.push_back({std::string(1, x), {}});
        for (char y = char(x + 1); y <= 'F'; ++y) {
            sets.push_back({std::string{x, y}, {}});
            sets.push_back({{}, std::string{x, y}});
        }
    }
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (int n = 1; n <= VariantCount(); ++n)
            for (const TEventSet& set : sets)
                found += EventCountRule(BuiltinVariant(n).Outcomes, set).Found ? 1 : 0;
    }
    state.counters["rules"] = double(found);
    state.counters["sets"] = double(sets.size() * std::size_t(VariantCount()));
}
BENCHMARK(BM_CountingRulesOfEveryBuiltinEvent)->Unit(benchmark::kMillisecond);

const char kMillionDigits[] = R"(format = problab-variant 1
text = Шесть цифр.
space = 6 draws 0..9
A = a
A.rule = sum = 27
B = b
B.rule = x1 = 9
C = c
C.rule = x1 = 9 and x2 = 9
D = d
D.rule = x6 % 2 = 0
E = e
E.rule = alldiff
F = f
F.rule = count(9) >= 1
)";

void BM_EnumerateAMillion(benchmark::State& state) {
    const std::string source = kMillionDigits;
    std::size_t outcomes = 0;
    for (auto _ : state) {
        const TVariantLoad l = LoadVariant(source, "digits");
        outcomes = l.Experiment->Outcomes.Items.size();
        benchmark::DoNotOptimize(l.Experiment);
    }
    state.counters["outcomes"] = double(outcomes);
}
BENCHMARK(BM_EnumerateAMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst a solution's count costs: an event of the million digits that no
// rule counts (every group and set is tried up to the search's bound), and
// one that is a product of choices, set against BM_EnumerateAMillion.
void BM_CountingRuleOfAMillion(benchmark::State& state) {
    const TVariantLoad l = LoadVariant(kMillionDigits, "digits");
    const TOutcomes& space = l.Experiment->Outcomes;
    const TEventSet set{std::string(1, char(state.range(0))), {}};
    bool found = false;
    for (auto _ : state) {
        found = EventCountRule(space, set).Found;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found ? 1 : 0;
}
BENCHMARK(BM_CountingRuleOfAMillion)
    ->Arg('A')
    ->Arg('C')
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
