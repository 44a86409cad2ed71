#pragma once
// The relations between two events of an experiment, judged from its exact
// table: inclusion, incompatibility and independence, all exact. The stages that ask
// about a relation and the stages that simulate it use these same rules.

#include <string>

struct TExperiment;

// Events by letter ('A'..'F') or index (0..5), as Prob takes them.
// X implies Y when the pair XY is listed among the experiment's inclusions.
bool Implies(const TExperiment& e, int x, int y);
// Incompatible means a joint probability of exactly zero: one that is tiny
// but not zero makes the events compatible. Independent means
// P(XY) = P(X) P(Y) as fractions.
bool AreIncompatible(const TExperiment& e, int x, int y);
bool AreIndependent(const TExperiment& e, int x, int y);

// The incompatible pairs X < Y, "XY|" each, in the order AB, AC, ..., EF.
std::string IncompatiblePairs(const TExperiment& e);
// The independent pairs X <= Y (an event with itself too), "XY|" each, in
// the order AA, AB, ..., FF.
std::string IndependentPairs(const TExperiment& e);
