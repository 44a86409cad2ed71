#pragma once
// The record of a work in words: the statements of the relation stages, why
// a true one holds, the verdicts and the other lines of the progress tree,
// each rendered from the journal in the language on screen. The stages show
// the same words, and the report prints them without any window.

#include <QChar>
#include <QString>
#include <QStringList>

#include "model/labwork.h"
#include "model/outcomes.h"

// "X влечет Y", "X несовместно с Y", "X не зависит от Y".
QString StatementText(StageKind kind, QChar x, QChar y);
// Why a true statement holds, in one line.
QString ReasonText(StageKind kind, const TExperiment& e, QChar x, QChar y);
// "P(B): 1/3 — неправильный ответ"; an empty answer is called empty.
QString AnswerVerdict(const QString& object, const QString& typed, bool right);
// The lines an entry adds under its stage in the progress tree (none for
// most entries: a move, a task posed at the start, a run that ended).
QStringList EntryLines(const TLabWork& work, const TJournalEntry& entry);
// The answer of a task in a line per true statement (for a table lent by a
// test, which has no outcomes to show).
QStringList TaskAnswerLines(StageKind kind, const TExperiment& e, const TTask& task);
// The worked solution of a task from the outcomes of the experiment: how
// each probability comes (the outcomes counted), why each statement is true
// or false (an outcome that shows it), the values the task asked for.
QStringList SolutionLines(const TLabWork& work, StageKind kind, const TTask& task);
// The same on the experiment as the task named its events.
QStringList SolutionLines(const TLabWork& work, const TExperiment& e, StageKind kind,
                          const TTask& task);
// An outcome and the legend of a space, in the language on screen.
QString OutcomeText(const TOutcomes& space, std::size_t index);
QString OutcomeLegend(const TOutcomes& space);
TExact ExactOf(const TOutcomes& space, const std::string& all);
// What a likely wrong value means, in one sentence; empty for none.
QString HintText(const TWrongValue& hint);
// The verdict on a value near the probability and not it.
QString CloseText();
// A question row's label with the union written ∪ ("B∪D").
QString UnionLabel(const std::string& label);
// The new task, as said when the task is renewed.
QString NewTaskLine(StageKind kind, const TTask& task);
