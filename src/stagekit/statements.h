#pragma once
// The statements of the relation stages: pairs of event letters kept as
// "XY|" records in one string, six of them per task. The relations they state
// are judged by the rules of model/relations.h.

#include <QString>
#include <string>

#include "model/relations.h"
#include "stagekit/fractiontext.h"

struct TExperiment;

// Draws further pairs from the program's generator until `statements` holds
// six, skipping a pair that is already there. With `ordered` the first letter
// is drawn from A..E and the second is redrawn until it follows the first;
// otherwise both come from A..F and the second is redrawn until it differs.
void AddRandomStatements(QString& statements, bool ordered);

// The six statements of a new task: one drawn from `truePairs` (the pairs,
// "XY|" each, for which the statement holds), so that at least one is true,
// then further ones as AddRandomStatements adds them; all six are random
// when no pair holds. A last draw puts the true one at any of the six places
// (it changes places with the statement there), so that no box is true by
// its place alone.
QString DrawStatements(const std::string& truePairs, bool ordered);

// Whether `statements` is six records "XY|" of letters A..F, X and Y
// different (X before Y when `ordered`), no pair twice: what a saved task
// must be before it is trusted.
bool AreWellFormedStatements(const QString& statements, bool ordered);
