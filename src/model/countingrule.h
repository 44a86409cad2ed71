#pragma once
// How a count comes by a rule, as a student is taught to write it: |Ω| as
// the product of the positions' choices (a falling product for an urn), and
// |E| where the event allows it as
//
//   - a product of choices, position by position, each position having as
//     many choices whatever the earlier ones were (x1 = x3: 2·2·1·2·2);
//   - k of n alike positions holding one of a symbols, the others one of b:
//     C(n, k)·a^k·b^(n−k), times the choices of the other positions;
//   - a sum of such terms for disjoint cases, or the outcomes left out of
//     the space when those are counted so more simply.
//
// Every rule is found from the enumerated outcomes themselves, not from the
// text of the event's rule, and is kept only when its product evaluates to
// the enumerated count: a rule shown is a rule that holds. Where none holds
// the count stays the enumerated one. Standard C++ only.

#include <cstdint>
#include <vector>

#include "model/outcomes.h"

// One product: C(N, K)·A^K·B^(N−K) when N > 0, times Factors.
struct TCountTerm {
    int N = 0;
    int K = 0;
    std::uint64_t A = 0;
    std::uint64_t B = 0;
    // The choices of the positions the binomial does not cover, in the
    // order of the positions.
    std::vector<std::uint64_t> Factors;
    // Its value; 0 where it would not fit 64 bits.
    std::uint64_t Value() const;
};

struct TCountRule {
    // No rule found: the count is the enumerated one.
    bool Found = false;
    // The terms count the outcomes outside the event: |E| = |Ω| − their sum.
    bool Complement = false;
    std::vector<TCountTerm> Terms;
    // The count the rule gives (the enumerated one whenever Found).
    std::uint64_t Count = 0;
    // |Ω| where Complement: what the terms are taken from.
    std::uint64_t Whole = 0;
};

// The binomial coefficient; 0 where it would not fit 64 bits.
std::uint64_t Binomial(int n, int k);

// |Ω| by its rule: one factor per position, the number of its symbols for a
// draw (an urn's balls counted apart, less one each draw). Weighted draws
// that are not an urn count their symbols: the outcomes, not equally likely.
struct TSpaceRule {
    std::vector<std::uint64_t> Factors;
    std::uint64_t Count = 0;
    // An urn's balls are told apart: the outcomes listed are their colours.
    bool BallsApart = false;
};
TSpaceRule SpaceCountRule(const TOutcomes& space);

// |E| of the outcomes in `set` by a rule, in a space of equally likely
// outcomes; Found false where the space's outcomes are not equally likely,
// where the event has fewer than two outcomes or where no rule holds.
TCountRule EventCountRule(const TOutcomes& space, const TEventSet& set);

// An urn drawn from without putting back, where order does not matter: the
// event is "k of the m balls drawn are of the colours in a set, for k in
// some set", and P = Σ C(a, k)·C(b, m − k) / C(a + b, m), a balls of those
// colours and b of the others. Found only where the event is exactly that
// and the sum gives its probability.
struct TUrnTerm {
    int A = 0, K = 0, B = 0, L = 0;  // C(A, K)·C(B, L)
};
struct TUrnRule {
    bool Found = false;
    std::vector<TUrnTerm> Terms;
    int N = 0, M = 0;  // over C(N, M)
    // Σ C(A, K)·C(B, L) and C(N, M).
    std::uint64_t Ways = 0;
    std::uint64_t All = 0;
};
TUrnRule UrnCountRule(const TOutcomes& space, const TEventSet& set);
