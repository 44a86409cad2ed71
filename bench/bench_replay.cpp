// What a replay of a work's journal costs: the check the program makes when
// it opens a saved work, before the student sees it. Two journals: a finished
// work whose observation stages ran every default row (10 to 50,000 trials),
// where the recount of the trials is most of the cost, and one of about 2,000
// entries, nearly all of them checks, where judging again is. The recount of
// the same runs alone is timed within each iteration of the first, so that
// `replay_over_recount` says what the replay adds to the trials and holds on
// any machine; `per_entry` is the replay's time per journal entry.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/experiment.h"
#include "model/labshape.h"
#include "model/labwork.h"
#include "model/random.h"
#include "model/relations.h"
#include "model/simulation.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::int64_t kRunSizes[] = {10, 50, 100, 500, 1000, 2500, 5000, 10000, 25000, 50000};

// The fraction a catalogue probability stands for (they are fractions of
// small numbers), as a student would type it.
std::string FractionText(double p) {
    long long h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    double x = p;
    for (int i = 0; i < 40; ++i) {
        const long long a = static_cast<long long>(std::floor(x));
        const long long h2 = a * h1 + h0, k2 = a * k1 + k0;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        const double rest = x - double(a);
        if (std::fabs(double(h1) / double(k1) - p) < 1e-13 || rest < 1e-15) break;
        x = 1 / rest;
    }
    return std::to_string(h1) + "/" + std::to_string(k1);
}

std::string RightTicks(StageKind kind, const TExperiment& e, const std::string& s) {
    std::string ticks;
    for (std::size_t k = 0; k < 6; ++k)
        ticks += Relation(kind, e, s[3 * k], s[3 * k + 1]) ? '1' : '0';
    return ticks;
}

struct TBuilt {
    TLabWork Work;
    std::uint32_t Random = 0;
};

void PassJudging(TBuilt& b, int stage) {
    TLabWork& w = b.Work;
    const TExperiment& e = w.Experiment();
    w.Pose(stage, b.Random);
    const TTask& t = w.Stages[std::size_t(stage)].Task;
    const StageKind kind = KindOf(stage);
    if (kind == StageKind::Probability) {
        w.CheckProbability(stage, FractionText(Prob(e, t.Event)));
        return;
    }
    const std::string ticks = RightTicks(kind, e, t.Statements);
    if (kind == StageKind::Independence) {
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < 6; ++k)
            texts.push_back(FractionText(Prob(e, t.Statements[3 * k], t.Statements[3 * k + 1])));
        w.CheckIndependence(stage, ticks, texts);
        return;
    }
    const std::size_t q = std::size_t(w.Question(stage, b.Random));
    std::vector<std::string> texts;
    for (const TQuestionRow& r :
         QuestionRows(kind, e, t.Statements[3 * q], t.Statements[3 * q + 1]))
        texts.push_back(FractionText(r.Expected));
    w.CheckQuestion(stage, ticks, texts, false);
}

// Every default row, counted as the run loop counts them.
void RunAll(TBuilt& b, int stage) {
    const TExperiment& e = b.Work.Experiment();
    const bool pair = KindOf(stage) != StageKind::Frequency;
    const std::uint32_t before = b.Random;
    std::vector<TRunCount> rows;
    int row = 0;
    for (std::int64_t n : kRunSizes) {
        TRunCount c{++row, n};
        if (pair) {
            const PairCounts p = CountPair(e, 'A', 'B', n, b.Random);
            c.X = p.X;
            c.Y = p.Y;
            c.XY = p.XY;
        } else {
            c.X = CountFrequency(e, 'A', n, b.Random);
        }
        rows.push_back(c);
    }
    b.Work.RecordRun(stage, 'A', pair ? 'B' : 'A', pair, rows, row, false, before, b.Random);
}

TBuilt Start() {
    TBuilt b;
    std::int64_t ms = 0;
    b.Work.Clock = [ms]() mutable { return ms += 5; };
    b.Work.ChooseVariant(15, 20240917u, {"Иванов", "П-21", "", ""});
    b.Random = b.Work.Seed;
    return b;
}

// A finished work: each judging stage passed, each observation stage run on
// every default row once and then once more, as a student comparing two runs.
TBuilt FinishedWork() {
    TBuilt b = Start();
    for (int stage = 0; stage < kStageCount; ++stage) {
        if (Judges(stage)) {
            PassJudging(b, stage);
        } else {
            RunAll(b, stage);
            RunAll(b, stage);
        }
        b.Work.Note("переход");
        b.Work.Move(stage + 1);
    }
    return b;
}

// About 2,000 entries: the probability task failed and renewed again and
// again, then the inclusion question answered wrong, renewed, over and over.
TBuilt LongJournal() {
    TBuilt b = Start();
    TLabWork& w = b.Work;
    const TExperiment& e = w.Experiment();
    w.Pose(0, b.Random);
    while (w.Journal.size() < 1000) {
        const double p = Prob(e, w.Stages[0].Task.Event);
        w.CheckProbability(0, p < 0.5 ? "99/100" : "1/100");
        w.RenewIfSpent(0, b.Random);
    }
    w.CheckProbability(0, FractionText(Prob(e, w.Stages[0].Task.Event)));
    w.Move(1);
    w.Move(2);
    w.Pose(2, b.Random);
    // Each wrong answer uses an attempt: the third renews the task, whose
    // question is drawn afresh at its first right ticks.
    while (w.Journal.size() < 2000) {
        const TTask& t = w.Stages[2].Task;
        const std::string ticks = RightTicks(StageKind::Inclusion, e, t.Statements);
        const std::size_t q = std::size_t(w.Question(2, b.Random));
        const auto rows =
            QuestionRows(StageKind::Inclusion, e, t.Statements[3 * q], t.Statements[3 * q + 1]);
        const std::vector<std::string> wrong{FractionText(rows[0].Expected),
                                             rows[1].Expected < 0.5 ? "99/100" : "1/100"};
        w.CheckQuestion(2, ticks, wrong, false);
        w.RenewIfSpent(2, b.Random);
    }
    return b;
}

void Expect(bool ok, benchmark::State& state, const char* what) {
    if (!ok) state.SkipWithError(what);
}

void BM_ReplayFinishedWork(benchmark::State& state) {
    const TBuilt b = FinishedWork();
    const std::vector<TJournalEntry>& journal = b.Work.Journal;
    Expect(Replay(journal, b.Work.Seed).Same, state, "the built work does not replay the same");
    double replaySeconds = 0, recountSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        TReplay r = Replay(journal, b.Work.Seed);
        benchmark::DoNotOptimize(r.Random);
        const Clock::time_point t1 = Clock::now();
        // The trials alone, from the same states.
        std::int64_t sum = 0;
        for (const TJournalEntry& e : journal) {
            if (e.Kind != TEntryKind::Run) continue;
            std::uint32_t random = e.Before;
            for (const TRunCount& row : e.Rows)
                sum += e.Pair ? CountPair(BuiltinVariant(15), e.X, e.Y, row.Trials, random).XY
                              : CountFrequency(BuiltinVariant(15), e.X, row.Trials, random);
        }
        benchmark::DoNotOptimize(sum);
        const Clock::time_point t2 = Clock::now();
        replaySeconds += std::chrono::duration<double>(t1 - t0).count();
        recountSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["entries"] = double(journal.size());
    state.counters["per_entry"] =
        benchmark::Counter(double(journal.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["replay_over_recount"] = recountSeconds > 0 ? replaySeconds / recountSeconds : 0;
}

void BM_ReplayLongJournal(benchmark::State& state) {
    const TBuilt b = LongJournal();
    const std::vector<TJournalEntry>& journal = b.Work.Journal;
    Expect(Replay(journal, b.Work.Seed).Same, state, "the built journal does not replay the same");
    for (auto _ : state) {
        TReplay r = Replay(journal, b.Work.Seed);
        benchmark::DoNotOptimize(r.Random);
    }
    state.counters["entries"] = double(journal.size());
    state.counters["per_entry"] =
        benchmark::Counter(double(journal.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

BENCHMARK(BM_ReplayFinishedWork)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayLongJournal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
