#pragma once
// The statements of the relation stages: pairs of event letters kept as
// "XY|" records in one string, six of them per task.

#include <QString>

// Draws further pairs from the program's generator until `statements` holds
// six, skipping a pair that is already there. With `ordered` the first letter
// is drawn from A..E and the second is redrawn until it follows the first;
// otherwise both come from A..F and the second is redrawn until it differs.
void AddRandomStatements(QString& statements, bool ordered);
