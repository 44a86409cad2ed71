#pragma once
// The statements of the relation stages: pairs of event letters kept as
// "XY|" records in one string, six of them per task; and the relations they
// state, judged the same way by the stage that asks about a relation and by
// the stage that simulates it.

#include <QString>
#include <string>

struct TExperiment;

// How far P(XY) may stand from P(X) P(Y) for the events to count as
// independent: the tabled probabilities and their product are rounded doubles.
constexpr double kIndependenceTolerance = 1e-8;

// Events by letter or index, as Prob takes them. Incompatible means a joint
// probability of exactly zero: one that is tiny but not zero makes the events
// compatible.
bool AreIncompatible(const TExperiment& e, int x, int y);
bool AreIndependent(const TExperiment& e, int x, int y);

// The incompatible pairs X < Y, "XY|" each, in the order AB, AC, ..., EF.
std::string IncompatiblePairs(const TExperiment& e);
// The independent pairs X <= Y (an event with itself too), "XY|" each, in
// the order AA, AB, ..., FF.
std::string IndependentPairs(const TExperiment& e);

// Draws further pairs from the program's generator until `statements` holds
// six, skipping a pair that is already there. With `ordered` the first letter
// is drawn from A..E and the second is redrawn until it follows the first;
// otherwise both come from A..F and the second is redrawn until it differs.
void AddRandomStatements(QString& statements, bool ordered);

// The six statements of a new task: one drawn from `truePairs` (the pairs,
// "XY|" each, for which the statement holds), so that at least one is true,
// then further ones as AddRandomStatements adds them; all six are random
// when no pair holds.
QString DrawStatements(const std::string& truePairs, bool ordered);
