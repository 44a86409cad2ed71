#pragma once
// The sample space of an experiment: every outcome one trial can have, with
// its weight and the events A..F that occur in it. P(X) is the weight of the
// outcomes in which X occurs over the weight of them all, exactly.
//
// A space is a product of parts, each part some positions of the outcome:
// independent draws from a set of symbols with weights (a coin, a die, a
// ball of an urn put back, a share of 30 %), or draws from an urn without
// putting back. An outcome is the sequence of its positions' symbols; its
// weight is an integer, the product of its draws' weights (the counts left
// in the urn for a draw without putting back), so that every probability
// is an exact fraction.
//
// Standard C++ only: the texts of an outcome come in both languages as
// data, and the windows show the one of the interface.
//
// Use:
//     const TOutcomes& space = experiment.Outcomes;
//     std::size_t i = DrawOutcome(space, state);          // one trial
//     bool b = Occurs(space.Items[i], 'B');               // did B happen

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/message.h"

// One symbol a position can take: its name (the one the rules use, and
// shown in Russian), its English form (the same when not given) and its
// weight among the symbols of its part.
struct TSymbol {
    std::string Ru;
    std::string En;
    std::uint64_t Weight = 1;
};

// Positions of an outcome drawn the same way.
struct TSpacePart {
    // Drawn from an urn without putting back: each symbol's Weight is how
    // many of it the urn holds. Otherwise independent draws with these
    // weights.
    bool Urn = false;
    int Count = 1;
    std::vector<TSymbol> Symbols;
};

struct TOutcome {
    // The outcome in a few characters ("ГГРГ", "3 5 6", "А 2 4 Б"); the
    // English form uses the English symbols ("HHTH"). Kept for spaces of up
    // to kNamedOutcomes outcomes; OutcomeText gives them for every space.
    std::string Ru;
    std::string En;
    // Its weight: 1 for equally likely outcomes.
    std::uint64_t Weight = 1;
    // Bit k set when event 'A' + k occurs in this outcome.
    std::uint8_t Events = 0;
};

inline constexpr std::size_t kNamedOutcomes = 100000;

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
    // How it was built: the parts, the text between two positions' symbols,
    // and each outcome's symbols (Positions codes an outcome).
    std::vector<TSpacePart> Parts;
    std::string Separator;
    int Positions = 0;
    std::vector<std::uint16_t> Codes;
    // The symbols of position p.
    const TSpacePart& PartOf(int position) const;
};

// Every outcome of the product of `parts`, in order (the first position
// changes slowest), with its weight and its symbols; no events yet. At most
// `limit` outcomes: more, and `error` says how many there would be.
bool EnumerateSpace(const std::vector<TSpacePart>& parts, const std::string& separator,
                    std::size_t limit, TOutcomes& space, TMessage& error);
// The outcome's text in one language.
std::string OutcomeText(const TOutcomes& space, std::size_t index, bool english);

// Whether event `event` ('A'..'F') occurs in `o`.
bool Occurs(const TOutcome& o, char event);

// An exact probability, reduced: Num / Den.
struct TExact {
    std::uint64_t Num = 0;
    std::uint64_t Den = 1;
    bool operator==(const TExact&) const = default;
    double Value() const;
    // "p/q", as the evaluator writes a fraction.
    std::string Text() const;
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

// One trial: an outcome drawn with the probability its weight gives, from
// the program's generator step NextRandom(state). Returns its index in
// space.Items. A space of up to 32768 weight units takes one value per draw
// (a value past the last whole multiple of Total is drawn again, so that
// every weight unit is equally likely); a larger one joins as many values
// as its total needs, the same way.
std::size_t DrawOutcome(const TOutcomes& space, std::uint32_t& state);
