#include "model/relations.h"

#include "model/experiment.h"

bool Implies(const TExperiment& e, int x, int y) {
    const int i = EventCell(x).first;
    const int j = EventCell(y).first;
    const char pair[2] = {char('A' + i), char('A' + j)};
    for (std::size_t k = 0; k + 1 < e.Inclusions.size(); k += 3)
        if (e.Inclusions[k] == pair[0] && e.Inclusions[k + 1] == pair[1]) return true;
    return false;
}

bool AreIncompatible(const TExperiment& e, int x, int y) {
    return ExactProb(e, x, y).Num == 0;
}

bool AreIndependent(const TExperiment& e, int x, int y) {
    // P(XY) = P(X) P(Y) exactly. The product (c/d)(f/g) of two reduced
    // fractions is reduced once c is reduced against g and f against d, and
    // two reduced fractions are equal when their parts are; the parts are
    // below 2^60, their products fit in 128 bits.
    const TExact xy = ExactProb(e, x, y), px = ExactProb(e, x), py = ExactProb(e, y);
    using Wide = unsigned __int128;
    if (px.Num == 0 || py.Num == 0) return xy.Num == 0;
    const TExact a = Reduced(px.Num, py.Den), b = Reduced(py.Num, px.Den);
    return Wide(a.Num) * b.Num == Wide(xy.Num) && Wide(a.Den) * b.Den == Wide(xy.Den);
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
