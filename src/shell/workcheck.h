#pragma once
// Whether a work saved by the first version of the session file could have
// happened. That version kept each stage's outcome and view but no journal
// to replay, so its fields are checked against one another: the stages in
// their order, a stage passed only on a task, and every run's counts
// against the experiment it was run on.

#include <QString>

#include "shell/workfile.h"

// Empty when the work is possible, else the field that cannot be.
QString Version1Problem(const TSavedWork& saved);
