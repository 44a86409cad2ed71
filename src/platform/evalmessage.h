#pragma once
// The notes of one evaluation as the student reads them: one message.

#include <QString>
#include <string>
#include <vector>

// The first note, translated, and how many more there are; empty for no notes.
QString EvalMessage(const std::vector<std::string>& notes);
