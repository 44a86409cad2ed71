#pragma once
// The trials as the program defines them, one draw after another: what the
// fast simulation must equal bit for bit, and what its speed is measured
// against. Written here, apart from the code under test.

#include <cstdint>

#include "model/experiment.h"
#include "model/simulation.h"

inline int Step(std::uint32_t& state) {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

inline std::int64_t ReferenceFrequency(const TExperiment& e, char letter, std::int64_t trials,
                                       std::uint32_t& state) {
    const double p = Prob(e, letter);
    std::int64_t count = 0;
    for (std::int64_t k = 0; k < trials; ++k) {
        if (Step(state) * (1 / 32767.0) < p) ++count;
    }
    return count;
}

inline PairCounts ReferencePair(const TExperiment& e, char first, char second, std::int64_t trials,
                                std::uint32_t& state) {
    const double pX = Prob(e, first), pY = Prob(e, second), pXY = Prob(e, first, second);
    const double tX = pX * 32767, tY = pY * 32767;
    const double tYGivenX = pXY * 1073676289 / tX;
    const double tYGivenNotX = tX < 32767 ? (tY - pXY * 32767) * 32767 / (32767 - tX) : tY;
    PairCounts c;
    for (std::int64_t k = 0; k < trials; ++k) {
        const bool x = Step(state) < tX;
        const bool y = Step(state) < (x ? tYGivenX : tYGivenNotX);
        c.X += x;
        c.Y += y;
        c.XY += x && y;
    }
    return c;
}
