#pragma once
// The probability of an event as the mistakes students make give it: the
// event's own experiment derived again with one thing read wrong (a count
// "at least" where the event says "exactly", the draws with replacement
// where they are without, or back), the outcomes taken as equally likely
// where they are not, one outcome too many or too few. A wrong answer equal
// to one of these is named as that mistake.
//
// Standard C++ only.

#include <optional>

#include "model/experiment.h"
#include "model/outcomes.h"

struct TWrongModels {
    // Every "count(S) = k" of the event's rule read as "count(S) >= k".
    std::optional<TExact> AtLeast;
    // The draws of the space made with replacement where they are without
    // (WithoutReplacement false), or without where they are with (true).
    std::optional<TExact> Replacement;
    bool WithoutReplacement = false;
    // A weighted space's outcomes taken as equally likely: the outcomes of
    // the event over all the outcomes.
    std::optional<TExact> EqualOutcomes;
    // An equally likely space: one outcome more, one less.
    std::optional<TExact> OneMore;
    std::optional<TExact> OneLess;
};

// The wrong models of event `event` ('A'..'F') of `e`, derived once per
// experiment and event and kept. A model that the variant does not allow
// (no "= k" in the rule, nothing drawn from an urn, a space too small to
// draw from without replacement) is absent, and so is one that gives the
// right probability.
const TWrongModels& WrongModelsOf(const TExperiment& e, char event);
// The same derived afresh, kept nowhere (what the first hint on an event
// costs).
TWrongModels DeriveWrongModels(const TExperiment& e, char event);
