#pragma once
// The sample space of each experiment of the catalogue: every outcome one
// trial can have, with the events A..F that occur in it. The catalogue's
// table is what this enumeration gives: P(X) is the weight of the outcomes
// in which X occurs over the weight of them all.
//
// Most experiments have equally likely outcomes (weight 1 each). Two groups
// have trials whose two or three results are not equally likely (a ball
// white with probability 2/5, a category of 0.3, 0.5 and 0.2); there each
// outcome carries its integer weight, the product of the weights of its
// results (2 and 3 out of 5; 3, 5 and 2 out of 10), so that the space stays
// small (32 and 27 outcomes) and every probability stays an exact fraction.
//
// Standard C++ only: the texts of an outcome come in both languages as
// data, and the windows show the one of the interface.
//
// Use:
//     const TOutcomes& space = OutcomesOf(variant);       // 1..18
//     std::size_t i = DrawOutcome(space, state);          // one trial
//     bool b = Occurs(space.Items[i], 'B');               // did B happen
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TOutcome {
    // The outcome in a few characters ("ГГРГ", "3 5 6", "А 2 4 Б"); the
    // English form uses the English letters ("HHTH").
    std::string Ru;
    std::string En;
    // Its weight: 1 for equally likely outcomes.
    std::uint32_t Weight = 1;
    // Bit k set when event 'A' + k occurs in this outcome.
    std::uint8_t Events = 0;
};

struct TOutcomes {
    std::vector<TOutcome> Items;
    // The sum of the weights: |Ω| for equally likely outcomes.
    std::uint64_t Total = 0;
    // All weights are 1.
    bool EquallyLikely = true;
    // How many outcomes a row of a grid of them holds naturally (the results
    // of the last trial change along a row).
    int Columns = 1;
    // What one result of a trial means, in words, one line each language
    // ("Г — герб, Р — решка").
    std::string LegendRu;
    std::string LegendEn;
};

// The sample space of variant 1..18 (built once, on first use).
const TOutcomes& OutcomesOf(int variant);

// Whether event `event` ('A'..'F') occurs in `o`.
bool Occurs(const TOutcome& o, char event);

// An exact probability, reduced: Num / Den.
struct TExact {
    std::uint64_t Num = 0;
    std::uint64_t Den = 1;
    bool operator==(const TExact&) const = default;
    double Value() const { return double(Num) / double(Den); }
};
TExact Reduced(std::uint64_t num, std::uint64_t den);

// Which outcomes count: the intersection of the events in `all` (letters,
// "B", "BE"), or, with `any`, the union of those in it.
struct TEventSet {
    std::string All;
    std::string Any;
};
bool Belongs(const TOutcome& o, const TEventSet& set);
// The weight of the outcomes in `set`, and the probability of it.
std::uint64_t WeightOf(const TOutcomes& space, const TEventSet& set);
TExact ProbabilityOf(const TOutcomes& space, const TEventSet& set);
// P(X), P(XY) (y != 0) and P(X ∪ Y).
TExact ExactProb(int variant, char x, char y = 0);
TExact ExactUnion(int variant, char x, char y);

// One trial: an outcome drawn with the probability its weight gives, from
// the program's generator step NextRandom(state). Returns its index in
// space.Items. Draws one or more values (a value past the last whole
// multiple of Total is drawn again, so that every weight unit is equally
// likely).
std::size_t DrawOutcome(const TOutcomes& space, std::uint32_t& state);
