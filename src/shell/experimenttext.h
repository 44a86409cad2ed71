#pragma once
// The problem text of a variant in the language on screen. The variant's
// file holds it in Russian and, where the teacher wrote one, in English.

#include <QString>

struct TExperiment;

// The text of the experiment, ending in a newline as the files' texts do:
// in English when the interface is and the file has it, else in Russian.
QString ExperimentText(const TExperiment& e);
// Whether the text shown is in Russian for want of an English one.
bool ShownInRussianOnly(const TExperiment& e);
