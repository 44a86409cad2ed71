#include "model/simulation.h"

#include "model/random.h"

namespace {

// The largest value a draw takes, and its square.
constexpr double kScale = 32767;
constexpr double kScaleSquared = 1073676289;

// One step of the program's generator on a state of the caller's.
inline int Draw(std::uint32_t& state) {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace

std::int64_t CountFrequency(const TExperiment& e, char letter, std::int64_t trials,
                            std::uint32_t& state) {
    const double p = Prob(e, letter);
    constexpr double kReciprocal = 1 / kScale;
    std::int64_t count = 0;
    for (std::int64_t k = 0; k < trials; ++k) {
        if (Draw(state) * kReciprocal < p) {
            ++count;
        }
    }
    return count;
}

PairCounts CountPair(const TExperiment& e, char first, char second, std::int64_t trials,
                     std::uint32_t& state) {
    const double pX = Prob(e, first);
    const double pY = Prob(e, second);
    const double pXY = Prob(e, first, second);
    const double tX = pX * kScale;
    const double tY = pY * kScale;
    // 32767 times the probability of Y given X, and given not X. They depend on the pair only, so
    // they are computed once; a trial merely picks one. Should X have probability 1, "not X" is
    // left with the single draw 32767 and no conditional law: Y then keeps its own probability
    // instead of a threshold of 0 / 0.
    const double tYGivenX = pXY * kScaleSquared / tX;
    const double tYGivenNotX = tX < kScale ? (tY - pXY * kScale) * kScale / (kScale - tX) : tY;

    PairCounts c;
    for (std::int64_t k = 0; k < trials; ++k) {
        // Both numbers are drawn whatever the outcome, so every trial consumes exactly two.
        const bool x = Draw(state) < tX;
        const double tYThisTrial = x ? tYGivenX : tYGivenNotX;
        const bool y = Draw(state) < tYThisTrial;
        c.X += x;
        c.Y += y;
        c.XY += x && y;
    }
    return c;
}

SimResult PairFrequencies(const PairCounts& c, std::int64_t trials) {
    if (trials < 1) {
        return {0, 0, 0, 0, 0};
    }
    const double n = static_cast<double>(trials);
    return {static_cast<double>(c.X) / n, static_cast<double>(c.Y) / n,
            static_cast<double>(c.XY) / n,
            c.Y > 0 ? static_cast<double>(c.XY) / static_cast<double>(c.Y) : 0.0,
            c.X > 0 ? static_cast<double>(c.XY) / static_cast<double>(c.X) : 0.0};
}

double SimulateFrequency(const TExperiment& e, char letter, int trials) {
    // Check the letter before an empty run returns, as a run of any length does.
    (void)Prob(e, letter);
    if (trials < 1) {
        return 0;
    }
    std::uint32_t state = RandomState();
    const std::int64_t count = CountFrequency(e, letter, trials, state);
    SeedRandom(state);
    return static_cast<double>(count) / trials;
}

SimResult SimulatePair(const TExperiment& e, char first, char second, int trials) {
    (void)Prob(e, first, second);
    (void)Prob(e, first);
    (void)Prob(e, second);
    if (trials < 1) {
        return {0, 0, 0, 0, 0};
    }
    std::uint32_t state = RandomState();
    const PairCounts c = CountPair(e, first, second, trials, state);
    SeedRandom(state);
    return PairFrequencies(c, trials);
}
