/*
 * Judges incompatibility and independence from Prob, and inclusion from a stored list; the pair
 * lists run those same tests over the letters in order.
 */
#include "model/relations.h"

#include <cmath>

#include "model/experiment.h"

bool Implies(const TExperiment& e, int x, int y) {
    const int i = EventCell(x).first;
    const int j = EventCell(y).first;
    const char pair[2] = {char('A' + i), char('A' + j)};
    // An entry is two letters and a separator, which the last may lack: in "AB|CD", k = 3 still
    // passes, as 4 < 5.
    for (std::size_t k = 0; k + 1 < e.Inclusions.size(); k += 3)
        if (e.Inclusions[k] == pair[0] && e.Inclusions[k + 1] == pair[1]) return true;
    return false;
}

bool AreIncompatible(const TExperiment& e, int x, int y) {
    return Prob(e, x, y) == 0.0;
}

bool AreIndependent(const TExperiment& e, int x, int y) {
    // A pair with P(XY) = 0 also passes when P(X) P(Y) is under 1e-8.
    return std::fabs(Prob(e, x, y) - Prob(e, x) * Prob(e, y)) < kIndependenceTolerance;
}

std::string IncompatiblePairs(const TExperiment& e) {
    std::string pairs;
    for (char x = 'A'; x <= 'E'; ++x)
        for (char y = char(x + 1); y <= 'F'; ++y)
            if (AreIncompatible(e, x, y)) pairs += {x, y, '|'};
    return pairs;
}

std::string IndependentPairs(const TExperiment& e) {
    std::string pairs;
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = x; y <= 'F'; ++y)
            if (AreIndependent(e, x, y)) pairs += {x, y, '|'};
    return pairs;
}
