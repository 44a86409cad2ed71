#include "model/relations.h"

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
    return ExactProb(e, x, y).Num == 0;
}

bool AreIndependent(const TExperiment& e, int x, int y) {
    // P(XY) = P(X) P(Y) exactly. The product (c/d)(f/g) of two reduced
    // fractions is reduced once c is reduced against g and f against d, and
    // two reduced fractions are equal when their parts are. A product of
    // two parts is compared by division, so that nothing overflows.
    const TExact xy = ExactProb(e, x, y), px = ExactProb(e, x), py = ExactProb(e, y);
    if (px.Num == 0 || py.Num == 0) return xy.Num == 0;
    const TExact a = Reduced(px.Num, py.Den), b = Reduced(py.Num, px.Den);
    const auto isProduct = [](std::uint64_t n, std::uint64_t f, std::uint64_t g) {
        return n % f == 0 && n / f == g;  // f > 0: a numerator here, or a denominator
    };
    return isProduct(xy.Num, a.Num, b.Num) && isProduct(xy.Den, a.Den, b.Den);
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
