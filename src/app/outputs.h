#pragma once
// The files a teacher's command writes, looked at before it writes any: each
// a regular file or a new name (never a device, a pipe, a link or a folder),
// and none of them the saved work or one of the files the command reads.

#include <QString>
#include <QStringList>

// Why the command may not write `target`: empty when it may. `inputs` are
// the files the command reads; the program's own session file is never
// written over either.
QString OutputProblem(const QString& target, const QStringList& inputs);

// The first of `targets` (empty ones passed over) that may not be written,
// as "TARGET: reason"; empty when all may.
QString OutputsProblem(const QStringList& targets, const QStringList& inputs);
