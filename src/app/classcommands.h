#pragma once
// What a teacher runs without a window: the check of handed-in works and the
// answer key.

#include <QString>
#include <QStringList>

// Checks each file and prints one line for it, "FILE: проверено" or "FILE:
// не проверено: <why>", in the language on screen. Returns 0 when every
// file is verified, 3 when any is not, 1 when a file cannot be read.
int RunVerifyCommand(const QStringList& files);

// Prints each variant's probabilities, inclusions, incompatible and
// independent pairs (only `variant`'s, 1..18, when not 0). Returns 0.
int RunKeyCommand(int variant);

// The answer key of one variant, as the command prints it.
QString AnswerKeyText(int variant);
