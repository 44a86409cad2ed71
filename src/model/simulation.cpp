#include "model/simulation.h"

#include "model/random.h"

namespace {

// The largest value NextRandom() returns, and its square.
constexpr double kScale = 32767;
constexpr double kScaleSquared = 1073676289;

}  // namespace

double SimulateFrequency(const TExperiment& e, char letter, int trials) {
    const double p = Prob(e, letter);
    if (trials < 1) {
        return 0;
    }
    constexpr double kReciprocal = 1 / kScale;
    int count = 0;
    for (int k = 0; k < trials; ++k) {
        if (NextRandom() * kReciprocal < p) {
            ++count;
        }
    }
    return static_cast<double>(count) / trials;
}

SimResult SimulatePair(const TExperiment& e, char first, char second, int trials) {
    const double pX = Prob(e, first);
    const double pY = Prob(e, second);
    const double pXY = Prob(e, first, second);
    if (trials < 1) {
        return {0, 0, 0, 0, 0};
    }
    const double tX = pX * kScale;
    const double tY = pY * kScale;
    // 32767 times the probability of Y given X, and given not X. They depend on the pair only, so
    // they are computed once; a trial merely picks one. Should X have probability 1, "not X" is
    // left with the single draw 32767 and no conditional law: Y then keeps its own probability
    // instead of a threshold of 0 / 0.
    const double tYGivenX = pXY * kScaleSquared / tX;
    const double tYGivenNotX = tX < kScale ? (tY - pXY * kScale) * kScale / (kScale - tX) : tY;

    int nX = 0;
    int nY = 0;
    int nXY = 0;
    for (int k = 0; k < trials; ++k) {
        // Both numbers are drawn whatever the outcome, so every trial consumes exactly two.
        const bool x = NextRandom() < tX;
        const double tYThisTrial = x ? tYGivenX : tYGivenNotX;
        const bool y = NextRandom() < tYThisTrial;
        nX += x;
        nY += y;
        nXY += x && y;
    }
    const double n = trials;
    return {nX / n, nY / n, nXY / n, nY > 0 ? nXY / static_cast<double>(nY) : 0.0,
            nX > 0 ? nXY / static_cast<double>(nX) : 0.0};
}
