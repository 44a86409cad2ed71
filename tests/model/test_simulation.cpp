#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/experiment.h"
#include "model/random.h"
#include "model/simulation.h"

namespace {

const TExperiment& Variant(int n) {
    return BuiltinVariant(n);
}

std::vector<int> Draw(int count) {
    std::vector<int> values;
    for (int k = 0; k < count; ++k) values.push_back(NextRandom());
    return values;
}

// The generator's next values after a run, against a fresh sequence skipped by `draws`: equal
// only when the run consumed exactly that many numbers.
void ExpectConsumed(std::uint32_t seed, long draws) {
    const std::vector<int> after = Draw(4);
    SeedRandom(seed);
    for (long k = 0; k < draws; ++k) NextRandom();
    EXPECT_EQ(after, Draw(4)) << draws << " draws expected";
}

}  // namespace

TEST(Generator, KnownSequences) {
    struct Case {
        std::uint32_t seed;
        std::vector<int> first;
    };
    // The last seeds catch a state that is not reduced modulo 2^32 or is kept signed.
    const Case cases[] = {
        {1, {346, 130, 10982}},
        {0xFFFFFFFFu, {32421, 561, 22046}},
        {123456789u, {11487, 30417, 18134}},
    };
    for (const Case& c : cases) {
        SeedRandom(c.seed);
        EXPECT_EQ(Draw(3), c.first) << "seed " << c.seed;
    }
}

TEST(Simulation, DrawsOnePerTrialForAFrequencyAndTwoPerTrialForAPair) {
    // An incompatible pair, an inclusion and a pair of neither kind: Y is drawn in every case.
    const char pairs[][2] = {{'B', 'D'}, {'B', 'A'}, {'A', 'E'}};
    for (int trials : {1, 7, 1000}) {
        SeedRandom(99);
        SimulateFrequency(Variant(1), 'C', trials);
        ExpectConsumed(99, trials);
        for (const auto& pair : pairs) {
            SeedRandom(99);
            SimulatePair(Variant(1), pair[0], pair[1], trials);
            ExpectConsumed(99, 2L * trials);
        }
    }
}

TEST(Simulation, CountsBelowOneDrawNothingAndGiveZeros) {
    for (int trials : {0, -5}) {
        SCOPED_TRACE(trials);
        SeedRandom(5);
        EXPECT_EQ(SimulateFrequency(Variant(1), 'A', trials), 0.0);
        const SimResult r = SimulatePair(Variant(1), 'C', 'E', trials);
        EXPECT_EQ(r.FreqX, 0.0);
        EXPECT_EQ(r.FreqY, 0.0);
        EXPECT_EQ(r.FreqXY, 0.0);
        EXPECT_EQ(r.FreqXGivenY, 0.0);
        EXPECT_EQ(r.FreqYGivenX, 0.0);
        ExpectConsumed(5, 0);
    }
}

TEST(Simulation, OneTrialGivesZeroOrOneAndAnUnmetConditionGivesZero) {
    int withX = 0, withY = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        const double f = SimulateFrequency(Variant(1), 'C', 1);
        EXPECT_TRUE(f == 0.0 || f == 1.0);
        const SimResult r = SimulatePair(Variant(1), 'C', 'E', 1);
        EXPECT_TRUE(r.FreqX == 0.0 || r.FreqX == 1.0);
        EXPECT_TRUE(r.FreqY == 0.0 || r.FreqY == 1.0);
        EXPECT_EQ(r.FreqXY, r.FreqX * r.FreqY);
        EXPECT_EQ(r.FreqXGivenY, r.FreqY == 1.0 ? r.FreqXY : 0.0);
        EXPECT_EQ(r.FreqYGivenX, r.FreqX == 1.0 ? r.FreqXY : 0.0);
        withX += r.FreqX == 1.0;
        withY += r.FreqY == 1.0;
    }
    // The seeds must show both outcomes of each event, or the checks above prove little.
    EXPECT_GT(withX, 0);
    EXPECT_LT(withX, 40);
    EXPECT_GT(withY, 0);
    EXPECT_LT(withY, 40);
}

TEST(Simulation, IncompatibleEventsNeverOccurTogether) {
    SeedRandom(7);
    for (int v = 1; v <= 18; ++v) {
        for (int x = 'A'; x <= 'F'; ++x) {
            for (int y = 'A'; y <= 'F'; ++y) {
                if (x == y || Prob(Variant(v), x, y) != 0.0) continue;
                const SimResult r = SimulatePair(Variant(v), x, y, 5000);
                SCOPED_TRACE("variant " + std::to_string(v) + " pair " + char(x) + char(y));
                EXPECT_GT(r.FreqX, 0.0);
                EXPECT_GT(r.FreqY, 0.0);
                EXPECT_EQ(r.FreqXY, 0.0);
                EXPECT_EQ(r.FreqXGivenY, 0.0);
                EXPECT_EQ(r.FreqYGivenX, 0.0);
            }
        }
    }
}

// For X included in Y the threshold for Y after X is 32767 (exactly so for B and A of variant 1),
// so Y can fail after X only on the draw 32767.
TEST(Simulation, AfterXAnIncludingEventFailsOnlyOnTheDraw32767) {
    // Seed 33429 draws 9542 (B occurs) and then 32767 (A fails) in its first trial.
    SeedRandom(33429);
    const SimResult first = SimulatePair(Variant(1), 'B', 'A', 1);
    EXPECT_EQ(first.FreqX, 1.0);
    EXPECT_EQ(first.FreqY, 0.0);
    EXPECT_EQ(first.FreqYGivenX, 0.0);

    const int trials = 50000;
    bool sawFailure = false, sawNone = false;
    for (int v = 1; v <= 18; ++v) {
        const TExperiment& e = Variant(v);
        for (std::size_t k = 0; k < e.Inclusions.size(); k += 3) {
            const char x = e.Inclusions[k], y = e.Inclusions[k + 1];
            SCOPED_TRACE("variant " + std::to_string(v) + " " + x + " in " + y);
            for (std::uint32_t seed : {33429u, 1u}) {
                // Replay the draws: trials with X, and those of them whose second draw is 32767.
                SeedRandom(seed);
                const double tX = Prob(e, x) * 32767;
                long nX = 0, onMax = 0;
                for (int t = 0; t < trials; ++t) {
                    const bool occurs = NextRandom() < tX;
                    const bool max = NextRandom() == 32767;
                    nX += occurs;
                    onMax += occurs && max;
                }
                SeedRandom(seed);
                const SimResult r = SimulatePair(e, x, y, trials);
                ASSERT_EQ(r.FreqX, static_cast<double>(nX) / trials);
                const long failures = nX - std::lround(r.FreqXY * trials);
                EXPECT_GE(failures, 0);
                EXPECT_LE(failures, onMax);
                if (v == 1 && x == 'B') {
                    EXPECT_EQ(failures, onMax);
                    EXPECT_EQ(r.FreqYGivenX, static_cast<double>(nX - onMax) / nX);
                    (onMax > 0 ? sawFailure : sawNone) = true;
                }
            }
        }
    }
    EXPECT_TRUE(sawFailure && sawNone) << "the seeds must give runs with and without a failure";
}

namespace {

// Five standard deviations of the frequency of an event of probability p in n trials, plus two
// steps of 1/32768 for the thresholds falling between drawn integers. The variance is taken at
// least as large as that of a probability one step from 0 or 1, since an inclusion makes Y
// after X fail on the draw 32767.
void ExpectClose(double frequency, double p, double n, const std::string& what) {
    const double variance = std::max(p * (1 - p), 1.0 / 32768);
    EXPECT_NEAR(frequency, p, 5 * std::sqrt(variance / n) + 2.0 / 32768) << what;
}

}  // namespace

TEST(Simulation, FrequenciesOfEveryVariantApproachItsTable) {
    const int n = 200000;
    SeedRandom(20240601);
    for (int v = 1; v <= 18; ++v) {
        const TExperiment& e = Variant(v);
        const std::string variant = "variant " + std::to_string(v) + " ";
        for (char x = 'A'; x <= 'F'; ++x) {
            ExpectClose(SimulateFrequency(e, x, n), Prob(e, x), n, variant + x);
            for (char y = 'A'; y <= 'F'; ++y) {
                if (x == y) continue;
                const std::string pair = variant + x + y;
                const double pX = Prob(e, x), pY = Prob(e, y), pXY = Prob(e, x, y);
                const SimResult r = SimulatePair(e, x, y, n);
                ExpectClose(r.FreqX, pX, n, pair + " X");
                ExpectClose(r.FreqY, pY, n, pair + " Y");
                ExpectClose(r.FreqXY, pXY, n, pair + " XY");
                ExpectClose(r.FreqXGivenY, pXY / pY, n * pY, pair + " X|Y");
                ExpectClose(r.FreqYGivenX, pXY / pX, n * pX, pair + " Y|X");
            }
        }
    }
}
