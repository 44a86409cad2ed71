// The counts a run could give: every run the generator makes passes, counts
// an experiment rules out or no run comes near are refused.
#include <gtest/gtest.h>

#include "model/experiment.h"
#include "model/relations.h"
#include "model/simulation.h"

namespace {

// The tests wrap this in std::string before looping, which drops the terminating zero; ranging
// over the array itself would also pass '\0' as an event.
const char kEvents[] = "ABCDEF";

}  // namespace

// Pairs of an event with itself are run too, since x and y each go through all six letters.
TEST(RunPlausible, EveryRunOfEveryVariantAndPairPasses) {
    for (int v = 0; v < VariantCount(); ++v)
        for (char x : std::string(kEvents))
            for (char y : std::string(kEvents))
                for (std::int64_t n : {1, 7, 1000, 200000}) {
                    // The seed is fixed by the case, so a failure repeats: variant index 0, 'A',
                    // 'B' and n = 1 give 0 + 65 * 31 + 66 + 1 = 2082.
                    std::uint32_t state = std::uint32_t(v * 977 + x * 31 + y + n);
                    const PairCounts c = CountPair(BuiltinVariant(v + 1), x, y, n, state);
                    EXPECT_TRUE(PairCountsPlausible(BuiltinVariant(v + 1), x, y, n, c))
                        << "variant " << v + 1 << " " << x << y << " n=" << n << ": " << c.X << " "
                        << c.Y << " " << c.XY;
                    // The state goes on from where the pair run left it, so this run has draws of
                    // its own.
                    const std::int64_t k = CountFrequency(BuiltinVariant(v + 1), x, n, state);
                    EXPECT_TRUE(FrequencyCountPlausible(BuiltinVariant(v + 1), x, n, k))
                        << "variant " << v + 1 << " " << x << " n=" << n << ": " << k;
                }
}

TEST(RunPlausible, WhatNoRunGivesIsRefused) {
    // Pairs of each relation, found in the catalogue.
    int inclV = -1, incompV = -1;
    char ix = 0, iy = 0, cx = 0, cy = 0;
    for (int v = 0; v < VariantCount(); ++v)
        for (char x : std::string(kEvents))
            for (char y : std::string(kEvents)) {
                if (x == y) continue;
                // The inclusion must be strict, so Y can occur without X, and the bounds keep out
                // a very rare X and a nearly certain Y. Only the first match is kept.
                if (inclV < 0 && Implies(BuiltinVariant(v + 1), x, y) &&
                    !Implies(BuiltinVariant(v + 1), y, x) &&
                    Prob(BuiltinVariant(v + 1), x) > 0.05 &&
                    Prob(BuiltinVariant(v + 1), y) < 0.95) {
                    inclV = v, ix = x, iy = y;
                }
                // Both events must be possible: an impossible one never meets any other, and the
                // pair would show nothing.
                if (incompV < 0 && AreIncompatible(BuiltinVariant(v + 1), x, y) &&
                    Prob(BuiltinVariant(v + 1), x) > 0 && Prob(BuiltinVariant(v + 1), y) > 0) {
                    incompV = v, cx = x, cy = y;
                }
            }
    // With nothing found the index stays -1 and would ask for variant 0, while variants count from
    // 1.
    ASSERT_GE(inclV, 0);
    ASSERT_GE(incompV, 0);
    const TExperiment& incl = BuiltinVariant(inclV + 1);
    const TExperiment& incomp = BuiltinVariant(incompV + 1);
    // Counts stand in the order X, Y, XY. In the long run 20000 - 18000 = 2000 trials have X
    // without Y, a tenth of those with X.
    const struct {
        const char* what;
        const TExperiment* e;
        char x, y;
        std::int64_t n;
        PairCounts c;
    } pairs[] = {
        {"inclusion: X twenty times, Y never", &incl, ix, iy, 20, {20, 0, 0}},
        {"inclusion: X without Y in a tenth of a long run",
         &incl,
         ix,
         iy,
         100000,
         {20000, 30000, 18000}},
        {"incompatible pair together once", &incomp, cx, cy, 50, {15, 15, 1}},
        {"both more often than the first", &incl, ix, iy, 100, {10, 50, 11}},
        {"a count above the trials", &incl, ix, iy, 100, {101, 101, 101}},
        {"a negative count", &incl, ix, iy, 100, {-1, 10, 0}},
    };
    for (const auto& p : pairs)
        EXPECT_FALSE(PairCountsPlausible(*p.e, p.x, p.y, p.n, p.c)) << p.what;
    // An event of probability about a half never in a long run, or in every trial.
    int half = -1;
    char hx = 0;
    // The break below leaves only the loop over letters; the test of half ends the outer one.
    for (int v = 0; v < VariantCount() && half < 0; ++v)
        for (char x : std::string(kEvents))
            if (Prob(BuiltinVariant(v + 1), x) > 0.3 && Prob(BuiltinVariant(v + 1), x) < 0.7) {
                half = v, hx = x;
                break;
            }
    ASSERT_GE(half, 0);
    // Even at probability 0.3 a thousand misses have a chance of 0.7^1000, about 1e-155, while ten
    // misses have 0.7^10, about 0.03.
    EXPECT_FALSE(FrequencyCountPlausible(BuiltinVariant(half + 1), hx, 1000, 0));
    EXPECT_FALSE(FrequencyCountPlausible(BuiltinVariant(half + 1), hx, 1000, 1000));
    EXPECT_FALSE(FrequencyCountPlausible(BuiltinVariant(half + 1), hx, 10, 11));
    // Rare outcomes that a run does give stay possible.
    EXPECT_TRUE(FrequencyCountPlausible(BuiltinVariant(half + 1), hx, 10, 0));
    // Y can fail after an X included in it on the draw 32767, so a single such trial must be
    // accepted, unlike twenty in a row.
    EXPECT_TRUE(PairCountsPlausible(incl, ix, iy, 1, {1, 0, 0}));
}
