/*
 * Decides whether a command may write its outputs, checking one target or a list in order and
 * stopping at the first refusal; nothing is opened for writing here.
 */
#include "app/outputs.h"

#include <QCoreApplication>

#include "platform/wholefile.h"
#include "shell/session.h"

QString OutputProblem(const QString& target, const QStringList& inputs) {
    if (const QString problem = WriteTargetProblem(target); !problem.isEmpty()) return problem;
    // The saved work is refused even when the command does not read it, so callers need not list
    // it among the inputs.
    if (IsSameFile(target, SessionFilePath()))
        return QCoreApplication::translate("Outputs", "это файл сохранённой работы");
    for (const QString& input : inputs)
        if (IsSameFile(target, input))
            return QCoreApplication::translate("Outputs", "это файл, который команда читает");
    return {};
}

QString OutputsProblem(const QStringList& targets, const QStringList& inputs) {
    for (const QString& target : targets) {
        if (target.isEmpty()) continue;
        if (const QString problem = OutputProblem(target, inputs); !problem.isEmpty())
            return QStringLiteral("%1: %2").arg(target, problem);
    }
    return {};
}
