// The simulation computed in blocks, streams and threads against the plain definition: one
// generator step after another, each draw tested against the real threshold. Every count and the
// generator state afterwards must agree exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "model/experiment.h"
#include "model/random.h"
#include "model/simblocks.h"
#include "model/simulation.h"
#include "model/threadpool.h"
#include "support/reference_simulation.h"

// The long runs are scaled down where every memory access is checked, so that the suite stays
// quick there; the seams they cross are the same.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PROBLAB_CHECKED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PROBLAB_CHECKED_BUILD 1
#endif
#endif
#ifdef PROBLAB_CHECKED_BUILD
constexpr std::int64_t kLongRun = 10'000'019;
#else
constexpr std::int64_t kLongRun = 100'000'000;
#endif

namespace {

// ---- Experiments ----

// A table from the six probabilities and the joint ones; a pair not listed gets the product.
struct Joint {
    int x, y;
    double p;
};
TExperiment Table(const std::vector<double>& single, const std::vector<Joint>& joint) {
    ProbTable t{};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) ProbAt(t, i, j) = i == j ? single[i] : single[i] * single[j];
    }
    for (const Joint& j : joint)
        ProbAt(t, j.x - 'A', j.y - 'A') = ProbAt(t, j.y - 'A', j.x - 'A') = j.p;
    TExperiment e;
    e.Prob = t;
    return e;
}

// A is certain, B impossible, C and D independent, E certain as well, F overlaps C.
const TExperiment& Extremes() {
    static const TExperiment e = Table({1, 0, 0.3, 0.6, 1, 0.45}, {{'A', 'C', 0.3},
                                                                   {'A', 'D', 0.6},
                                                                   {'A', 'F', 0.45},
                                                                   {'B', 'C', 0},
                                                                   {'B', 'D', 0},
                                                                   {'B', 'E', 0},
                                                                   {'B', 'F', 0},
                                                                   {'C', 'F', 0.1},
                                                                   {'D', 'F', 0.2}});
    return e;
}

const TExperiment& Variant1() {
    return BuiltinVariant(1);
}

struct PairCase {
    const char* kind;
    const TExperiment& (*experiment)();
    char x, y;
};

// One pair of every relation between two events, and the extreme probabilities at either place.
const PairCase kPairs[] = {
    {"X included in Y", Variant1, 'B', 'A'},
    {"Y included in X", Variant1, 'A', 'B'},
    {"incompatible, P(XY) = 0", Variant1, 'B', 'D'},
    {"independent", Variant1, 'C', 'D'},
    {"neither", Variant1, 'A', 'E'},
    {"P(X) = 1", Extremes, 'A', 'C'},
    {"P(X) = 0", Extremes, 'B', 'C'},
    {"P(Y) = 1", Extremes, 'C', 'E'},
    {"P(Y) = 0", Extremes, 'C', 'B'},
    {"both certain", Extremes, 'A', 'E'},
    {"both impossible", Extremes, 'B', 'B'},
    {"the same event", Variant1, 'C', 'C'},
};

// The counts where the run changes its way: the streams' width, a block, the cut-over to the
// pool for a pair and for a frequency, with one more and one fewer; several blocks; and an odd
// count of many blocks.
std::vector<std::int64_t> SeamCounts() {
    using namespace simblocks;
    std::set<std::int64_t> counts = {0,
                                     1,
                                     2,
                                     7,
                                     kBlockTrials - 1,
                                     kBlockTrials,
                                     kBlockTrials + 1,
                                     kCutoverDraws / 2 - 1,
                                     kCutoverDraws / 2,
                                     kCutoverDraws / 2 + 1,
                                     kCutoverDraws - 1,
                                     kCutoverDraws,
                                     kCutoverDraws + 1,
                                     5 * kBlockTrials - 1,
                                     1'000'003};
    for (std::int64_t lanes : {kFrequencyLanes, kPairLanes, kWideFrequencyLanes, kWidePairLanes}) {
        // A whole number of rounds and one more or fewer trial, in the first block and in
        // the last of several.
        for (std::int64_t n :
             {lanes - 1, lanes, lanes + 1, 2 * lanes, 3 * lanes + 5, kBlockTrials - lanes,
              kBlockTrials - lanes + 1, kBlockTrials + lanes - 1, kBlockTrials + lanes,
              2 * kBlockTrials + lanes + 1, 3 * kBlockTrials - 1 - lanes}) {
            counts.insert(n);
        }
    }
    // Many blocks, above the cut-over for both kinds of run.
    counts.insert(3 * kCutoverDraws + 5);
    return {counts.begin(), counts.end()};
}

// The loops keep the state shifted up a bit, its top bit lost: seeds that differ in that bit
// alone draw the same numbers and must still end in their own states.
const std::uint32_t kSeeds[] = {1u, 0xFFFFFFFFu, 20240601u, 0x80000000u, 0x7FFFFFFFu, 0u};

void ExpectSameCounts(const PairCounts& got, const PairCounts& want) {
    EXPECT_EQ(got.X, want.X);
    EXPECT_EQ(got.Y, want.Y);
    EXPECT_EQ(got.XY, want.XY);
}

// Every build of the block loops this processor runs, the loops in use put back afterwards.
class EachLoops {
  public:
    EachLoops() : before_(simblocks::LoopsInUse()) {
        for (simblocks::Loops l : simblocks::kAllLoops) {
            if (simblocks::LoopsRun(l)) loops_.push_back(l);
        }
    }
    ~EachLoops() { simblocks::UseLoops(before_); }
    EachLoops(const EachLoops&) = delete;
    EachLoops& operator=(const EachLoops&) = delete;
    // Calls f() with each build in use in turn, the build's name in the failure messages.
    template <class F>
    void ForEach(F f) const {
        for (simblocks::Loops l : loops_) {
            EXPECT_TRUE(simblocks::UseLoops(l));
            SCOPED_TRACE(std::string("loops ") + std::string(simblocks::LoopsName(l)));
            f();
        }
    }

  private:
    simblocks::Loops before_;
    std::vector<simblocks::Loops> loops_;
};

// Runs the simulation on every thread count in turn, restoring all cores afterwards.
class ThreadCounts : public ::testing::Test {
  protected:
    void TearDown() override { SetSimulationThreads(0); }
};

}  // namespace

// Every build of the loops the processor runs, on every seam, seed and pair.
TEST(SimulationBlocks, PairCountsAndStateEqualTheOneByOneLoop) {
    const EachLoops loops;
    for (const PairCase& c : kPairs) {
        const TExperiment& e = c.experiment();
        for (std::uint32_t seed : kSeeds) {
            for (std::int64_t n : SeamCounts()) {
                SCOPED_TRACE(std::string(c.kind) + ", seed " + std::to_string(seed) + ", " +
                             std::to_string(n) + " trials");
                std::uint32_t want = seed;
                const PairCounts expected = ReferencePair(e, c.x, c.y, n, want);
                loops.ForEach([&] {
                    std::uint32_t got = seed;
                    ExpectSameCounts(CountPair(e, c.x, c.y, n, got), expected);
                    EXPECT_EQ(got, want);
                });
            }
        }
    }
}

TEST(SimulationBlocks, FrequencyCountsAndStateEqualTheOneByOneLoop) {
    const EachLoops loops;
    const char letters[] = {'A', 'B', 'C', 'D', 'E', 'F'};
    const TExperiment* const experiments[] = {&Variant1(), &Extremes(), &BuiltinVariant(6)};
    for (const TExperiment* e : experiments) {
        for (char letter : letters) {
            for (std::uint32_t seed : kSeeds) {
                for (std::int64_t n : SeamCounts()) {
                    SCOPED_TRACE(std::string(1, letter) + ", seed " + std::to_string(seed) + ", " +
                                 std::to_string(n) + " trials");
                    std::uint32_t want = seed;
                    const std::int64_t expected = ReferenceFrequency(*e, letter, n, want);
                    loops.ForEach([&] {
                        std::uint32_t got = seed;
                        EXPECT_EQ(CountFrequency(*e, letter, n, got), expected);
                        EXPECT_EQ(got, want);
                    });
                }
            }
        }
    }
}

TEST(SimulationLoops, TheWidestLoopsTheProcessorRunsAreTheDefault) {
    using simblocks::Loops;
    EXPECT_TRUE(simblocks::LoopsRun(Loops::Portable));
    EXPECT_TRUE(simblocks::LoopsRun(simblocks::WidestLoops()));
#if defined(__x86_64__) && defined(__GNUC__)
    EXPECT_TRUE(simblocks::LoopsRun(Loops::Sse2));
    EXPECT_EQ(simblocks::LoopsRun(Loops::Avx2), bool(__builtin_cpu_supports("avx2")));
    EXPECT_EQ(simblocks::LoopsRun(Loops::Avx512), bool(__builtin_cpu_supports("avx512f")));
    const Loops widest = __builtin_cpu_supports("avx512f") ? Loops::Avx512
                         : __builtin_cpu_supports("avx2")  ? Loops::Avx2
                                                           : Loops::Sse2;
#else
    EXPECT_FALSE(simblocks::LoopsRun(Loops::Sse2));
    EXPECT_FALSE(simblocks::LoopsRun(Loops::Avx512));
    const Loops widest = Loops::Portable;
#endif
    EXPECT_EQ(simblocks::WidestLoops(), widest);
    // Without PROBLAB_SIM_LOOPS (or with a build that does not run here) runs take the widest.
    const char* named = std::getenv("PROBLAB_SIM_LOOPS");
    const std::optional<Loops> asked = named ? simblocks::LoopsNamed(named) : std::nullopt;
    EXPECT_EQ(simblocks::LoopsInUse(),
              asked && simblocks::LoopsRun(*asked) ? *asked : simblocks::WidestLoops());
}

TEST(SimulationLoops, OnlyLoopsThatRunHereAreTakenAndEachNameIsItsOwn) {
    const EachLoops restore;
    std::set<std::string_view> names;
    for (simblocks::Loops l : simblocks::kAllLoops) {
        const std::string_view name = simblocks::LoopsName(l);
        names.insert(name);
        EXPECT_EQ(simblocks::LoopsNamed(name), l) << name;
        const simblocks::Loops before = simblocks::LoopsInUse();
        EXPECT_EQ(simblocks::UseLoops(l), simblocks::LoopsRun(l)) << name;
        EXPECT_EQ(simblocks::LoopsInUse(), simblocks::LoopsRun(l) ? l : before) << name;
    }
    EXPECT_EQ(names.size(), std::size(simblocks::kAllLoops));
    for (const char* bad : {"", "AVX2", "avx", "avx512f", "sse2 "})
        EXPECT_EQ(simblocks::LoopsNamed(bad), std::nullopt) << '"' << bad << '"';
}

namespace {

// The first draw the plain test of a frequency trial fails, 32768 if none: where an integer
// threshold must fall for this probability.
int FirstFailingDraw(double p) {
    for (int r = 0; r < 32768; ++r) {
        if (!(r * (1 / 32767.0) < p)) return r;
    }
    return 32768;
}

// Probabilities on and just beside k / 32767, where the product r * (1 / 32767) and the quotient
// k / 32767 round apart; the ends of the range; values outside it and no value at all.
std::vector<double> ThresholdProbabilities() {
    std::vector<double> ps = {
        0, 1, 0.5, 1.5, -0.25, std::numeric_limits<double>::quiet_NaN(), 1e-9, 1 - 1e-12};
    for (int k : {1, 2, 3, 1000, 16383, 16384, 16385, 21845, 32766, 32767}) {
        for (double p : {k / 32767.0, k * (1 / 32767.0), (k + 0.5) / 32767}) {
            ps.push_back(p);
            ps.push_back(std::nextafter(p, 0.0));
            ps.push_back(std::nextafter(p, 2.0));
        }
    }
    return ps;
}

}  // namespace

TEST(SimulationBlocks, ThresholdsOnTheEdgeOfADrawCountAsTheRealTestDoes) {
    const EachLoops loops;
    const std::int64_t n = 1'000'003;
    for (double p : ThresholdProbabilities()) {
        SCOPED_TRACE(testing::Message() << "p = " << std::hexfloat << p);
        const TExperiment e = Table({p, 0.5, 0.5, 0.5, 0.5, 0.5}, {{'A', 'B', p / 2}});
        std::uint32_t frequencyState = 12345, abState = 777, baState = 777;
        const std::int64_t hits = ReferenceFrequency(e, 'A', n, frequencyState);
        // As X, and as Y both after X and after no X.
        const PairCounts ab = ReferencePair(e, 'A', 'B', n, abState);
        const PairCounts ba = ReferencePair(e, 'B', 'A', n, baState);
        loops.ForEach([&] {
            std::uint32_t got = 12345;
            EXPECT_EQ(CountFrequency(e, 'A', n, got), hits);
            EXPECT_EQ(got, frequencyState);
            got = 777;
            ExpectSameCounts(CountPair(e, 'A', 'B', n, got), ab);
            EXPECT_EQ(got, abState);
            got = 777;
            ExpectSameCounts(CountPair(e, 'B', 'A', n, got), ba);
            EXPECT_EQ(got, baState);
        });

        // The run must draw both sides of the edge, or the equality above proves little for it.
        const int edge = FirstFailingDraw(p);
        std::uint32_t state = 12345;
        bool below = edge == 0, at = edge == 32768;
        for (std::int64_t k = 0; k < n; ++k) {
            const int r = Step(state);
            below = below || r == edge - 1;
            at = at || r == edge;
        }
        EXPECT_TRUE(below && at) << "edge " << edge;
    }
}

TEST(SimulationBlocks, LongRunEqualsTheOneByOneLoop) {
    std::uint32_t want = 4242, got = 4242;
    const PairCounts expected = ReferencePair(Variant1(), 'C', 'E', kLongRun, want);
    ExpectSameCounts(CountPair(Variant1(), 'C', 'E', kLongRun, got), expected);
    EXPECT_EQ(got, want);

    want = got = 99;
    EXPECT_EQ(CountFrequency(Variant1(), 'B', kLongRun, got),
              ReferenceFrequency(Variant1(), 'B', kLongRun, want));
    EXPECT_EQ(got, want);
}

TEST(SimulationBlocks, GlobalGeneratorRunsGiveTheLoopsFrequenciesAndNextDraw) {
    const int counts[] = {1,
                          7,
                          simblocks::kPairLanes + 1,
                          simblocks::kFrequencyLanes + 1,
                          int(simblocks::kBlockTrials) + 1,
                          3 * int(simblocks::kBlockTrials) + 5,
                          int(simblocks::kCutoverDraws) + 1};
    for (const PairCase& c : kPairs) {
        const TExperiment& e = c.experiment();
        for (std::uint32_t seed : {3u, 0xDEADBEEFu}) {
            for (int n : counts) {
                SCOPED_TRACE(std::string(c.kind) + ", seed " + std::to_string(seed) + ", " +
                             std::to_string(n) + " trials");
                std::uint32_t state = seed;
                const PairCounts k = ReferencePair(e, c.x, c.y, n, state);
                const int next = Step(state);
                SeedRandom(seed);
                const SimResult r = SimulatePair(e, c.x, c.y, n);
                EXPECT_EQ(NextRandom(), next);
                EXPECT_EQ(r.FreqX, double(k.X) / n);
                EXPECT_EQ(r.FreqY, double(k.Y) / n);
                EXPECT_EQ(r.FreqXY, double(k.XY) / n);
                EXPECT_EQ(r.FreqXGivenY, k.Y ? double(k.XY) / double(k.Y) : 0.0);
                EXPECT_EQ(r.FreqYGivenX, k.X ? double(k.XY) / double(k.X) : 0.0);

                state = seed;
                const std::int64_t hits = ReferenceFrequency(e, c.x, n, state);
                const int nextAfterFrequency = Step(state);
                SeedRandom(seed);
                EXPECT_EQ(SimulateFrequency(e, c.x, n), double(hits) / n);
                EXPECT_EQ(NextRandom(), nextAfterFrequency);
            }
        }
    }
}

TEST(SimulationBlocks, ARunInPiecesEqualsOneRun) {
    // Pieces that end inside a stream round and on a block's seam, short ones and one for the pool.
    const std::int64_t pieces[] = {5,
                                   simblocks::kBlockTrials - 5,
                                   1,
                                   3 * simblocks::kBlockTrials + 17,
                                   simblocks::kPairLanes,
                                   simblocks::kCutoverDraws};
    std::int64_t total = 0;
    for (std::int64_t p : pieces) total += p;
    std::uint32_t whole = 31337, pieced = 31337;
    const PairCounts once = CountPair(Variant1(), 'D', 'F', total, whole);
    PairCounts sum;
    for (std::int64_t p : pieces) {
        const PairCounts c = CountPair(Variant1(), 'D', 'F', p, pieced);
        sum.X += c.X;
        sum.Y += c.Y;
        sum.XY += c.XY;
    }
    ExpectSameCounts(sum, once);
    EXPECT_EQ(pieced, whole);
    std::uint32_t reference = 31337;
    ExpectSameCounts(once, ReferencePair(Variant1(), 'D', 'F', total, reference));
    EXPECT_EQ(whole, reference);
}

TEST_F(ThreadCounts, EveryThreadCountGivesTheSameCounts) {
    // Enough blocks for every thread, above the cut-over to the pool for both kinds of run.
    const std::int64_t n = 3 * simblocks::kCutoverDraws + 7;
    std::uint32_t want = 5150;
    const PairCounts expected = ReferencePair(Variant1(), 'C', 'F', n, want);
    std::uint32_t wantFrequency = 5150;
    const std::int64_t hits = ReferenceFrequency(Variant1(), 'C', n, wantFrequency);
    for (unsigned threads : {1u, 2u, 3u, 8u, 0u}) {
        SCOPED_TRACE(threads);
        SetSimulationThreads(threads);
        EXPECT_EQ(SimulationThreads(), threads == 0 ? ThreadPool::DefaultThreads() : threads);
        std::uint32_t got = 5150;
        ExpectSameCounts(CountPair(Variant1(), 'C', 'F', n, got), expected);
        EXPECT_EQ(got, want);
        got = 5150;
        EXPECT_EQ(CountFrequency(Variant1(), 'C', n, got), hits);
        EXPECT_EQ(got, wantFrequency);
    }
}

TEST_F(ThreadCounts, RunsFromSeveralThreadsAtOnceEachGetTheirOwnCounts) {
    // Long runs, so that they meet on the pool, from threads of their own while another thread
    // changes the pool's size.
    const std::int64_t n = simblocks::kCutoverDraws + 9;
    struct Run {
        std::uint32_t seed;
        char x, y;
        PairCounts got;
        std::uint32_t state = 0;
    };
    std::vector<Run> runs = {
        {11, 'A', 'B', {}}, {12, 'B', 'D', {}}, {13, 'C', 'D', {}}, {14, 'E', 'F', {}}};
    std::vector<std::thread> threads;
    for (Run& r : runs) {
        threads.emplace_back([&r, n] {
            r.state = r.seed;
            for (int k = 0; k < 3; ++k) {
                const PairCounts c = CountPair(Variant1(), r.x, r.y, n, r.state);
                r.got.X += c.X;
                r.got.Y += c.Y;
                r.got.XY += c.XY;
            }
        });
    }
    threads.emplace_back([] {
        for (unsigned t : {2u, 5u, 0u}) SetSimulationThreads(t);
    });
    for (std::thread& t : threads) t.join();
    for (const Run& r : runs) {
        SCOPED_TRACE(r.seed);
        std::uint32_t want = r.seed;
        const PairCounts expected = ReferencePair(Variant1(), r.x, r.y, 3 * n, want);
        ExpectSameCounts(r.got, expected);
        EXPECT_EQ(r.state, want);
    }
}

TEST(SimulationBlocks, UnknownEventsThrowWhateverTheCount) {
    for (std::int64_t n : {std::int64_t{0}, std::int64_t{5}, 3 * simblocks::kBlockTrials}) {
        std::uint32_t state = 8;
        EXPECT_THROW(CountFrequency(Variant1(), 'G', n, state), std::out_of_range);
        EXPECT_THROW(CountPair(Variant1(), 'A', 'Z', n, state), std::out_of_range);
        EXPECT_THROW(CountPair(Variant1(), '@', 'A', n, state), std::out_of_range);
        EXPECT_EQ(state, 8u) << "a refused run must not move the generator";
    }
}
