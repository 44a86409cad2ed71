#pragma once
// The notes of one evaluation as the student reads them: one message.

#include <QString>
#include <string>
#include <vector>

// The first note, translated, and how many more there are; empty for no notes.
QString EvalMessage(const std::vector<std::string>& notes);

// The evaluator's messages as they are marked for translation (context "Evaluator"): the
// evaluator itself is standard C++ and cannot mark them.
std::vector<const char*> MarkedEvaluatorMessages();
