#pragma once
// The progress tree as the stages see it: they add their verdicts and notes
// under the current stage without knowing the main window.

#include <QString>

// Adds a line under the current stage's node of the progress tree and
// refreshes the attempts panel. Does nothing while no main window exists.
void AddProgressNote(const QString& text);
