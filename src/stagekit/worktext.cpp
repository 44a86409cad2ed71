#include "stagekit/worktext.h"

#include <QCoreApplication>

#include "stagekit/fractiontext.h"

namespace {

// The texts keep the contexts of the stages that first said them, so that
// one translation serves the stage, the tree and the report.
QString translate(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

QChar Letter(const std::string& s, std::size_t i) {
    return QChar(s[i]);
}

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

QString StatementText(StageKind kind, QChar x, QChar y) {
    switch (kind) {
        case StageKind::Inclusion:
            return translate("TInclusionDialog", "%1 влечет %2").arg(x).arg(y);
        case StageKind::Incompatibility:
            return translate("TIncompatibleDialog", "%1 несовместно с %2").arg(x).arg(y);
        default:
            return translate("TIndependenceDialog", "%1 не зависит от %2").arg(x).arg(y);
    }
}

QString ReasonText(StageKind kind, const TExperiment& e, QChar x, QChar y) {
    switch (kind) {
        case StageKind::Inclusion:
            return translate("TInclusionDialog", "%1 влечет %2, так как P(%1%2) = P(%1)")
                .arg(x)
                .arg(y);
        case StageKind::Incompatibility:
            return translate("TIncompatibleDialog", "%1 и %2 несовместны: P(%1%2) = 0")
                .arg(x)
                .arg(y);
        default:
            return translate("TIndependenceDialog",
                             "%1 и %2 независимы: P(%1%2) = P(%1)·P(%2) = %3")
                .arg(x)
                .arg(y)
                .arg(ProbabilityText(Prob(e, x.unicode(), y.unicode())));
    }
}

QString AnswerVerdict(const QString& object, const QString& typed, bool right) {
    bool blank = true;
    for (QChar c : typed) blank = blank && (c == ' ' || c == '\t' || c == '\r');
    const QString shown = blank ? translate("TInputDialog", "поле пусто") : typed;
    return right ? translate("TInputDialog", "%1: %2 — правильный ответ").arg(object, shown)
                 : translate("TInputDialog", "%1: %2 — неправильный ответ").arg(object, shown);
}

QStringList TaskAnswerLines(StageKind kind, const TExperiment& e, const TTask& task) {
    QStringList lines;
    if (kind == StageKind::Probability) {
        if (task.Event == 0) return lines;
        lines << translate("TCalcProbDialg", "Ответ на прежнее задание: %1")
                     .arg(QStringLiteral("P(%1) = %2")
                              .arg(QChar(task.Event))
                              .arg(ProbabilityText(Prob(e, task.Event))));
        return lines;
    }
    for (std::size_t k = 0; k + 2 < task.Statements.size(); k += 3) {
        const char x = task.Statements[k], y = task.Statements[k + 1];
        if (Relation(kind, e, x, y))
            lines << translate("TRelationStage", "Ответ на прежнее задание: %1")
                         .arg(ReasonText(kind, e, QChar(x), QChar(y)));
    }
    return lines;
}

QString NewTaskLine(StageKind kind, const TTask& task) {
    if (kind == StageKind::Probability)
        return translate("TCalcProbDialg", "Новое задание: вероятность события %1")
            .arg(QChar(task.Event));
    QStringList posed;
    for (std::size_t k = 0; k + 2 < task.Statements.size(); k += 3)
        posed << StatementText(kind, Letter(task.Statements, k), Letter(task.Statements, k + 1));
    return translate("TRelationStage", "Новое задание: %1").arg(posed.join(QStringLiteral("; ")));
}

QStringList EntryLines(const TLabWork& work, const TJournalEntry& entry) {
    QStringList lines;
    const StageKind kind = IsStage(entry.Stage) ? KindOf(entry.Stage) : StageKind::Probability;
    switch (entry.Kind) {
        case TEntryKind::Check: {
            const TTask& task = entry.Task;
            const TVerdict& v = entry.Verdict;
            const auto typed = [&](int i) {
                return i >= 0 && i < int(entry.Texts.size()) ? FromUtf8(entry.Texts[std::size_t(i)])
                                                             : QString();
            };
            if (kind == StageKind::Probability) {
                lines << AnswerVerdict(QStringLiteral("P(%1)").arg(QChar(task.Event)), typed(0),
                                       v.IsRight());
                break;
            }
            if (v.Kind == TVerdictKind::WrongTick) {
                const std::size_t k = 3 * std::size_t(v.Index);
                const QString statement = k + 1 < task.Statements.size()
                                              ? StatementText(kind, Letter(task.Statements, k),
                                                              Letter(task.Statements, k + 1))
                                              : QString();
                const bool ticked = std::size_t(v.Index) < entry.Ticks.size() &&
                                    entry.Ticks[std::size_t(v.Index)] == '1';
                lines << (ticked
                              ? translate("TRelationStage", "Отмечено неверное утверждение: %1")
                              : translate("TRelationStage", "Не отмечено верное утверждение: %1"))
                             .arg(statement);
            } else if (v.Kind == TVerdictKind::WrongValue) {
                QString object;
                if (kind == StageKind::Independence) {
                    const std::size_t k = 3 * std::size_t(v.Index);
                    if (k + 1 < task.Statements.size())
                        object = QStringLiteral("P(%1%2)")
                                     .arg(Letter(task.Statements, k))
                                     .arg(Letter(task.Statements, k + 1));
                } else if (task.Question >= 0 && task.Statements.size() == 18) {
                    const std::size_t q = 3 * std::size_t(task.Question);
                    const std::vector<TQuestionRow> rows = QuestionRows(
                        kind, work.Experiment(), task.Statements[q], task.Statements[q + 1]);
                    if (std::size_t(v.Index) < rows.size())
                        object = QStringLiteral("P(%1)").arg(
                            QString::fromLatin1(rows[std::size_t(v.Index)].Label.c_str()));
                }
                lines << AnswerVerdict(object, typed(v.Index), false);
            } else {
                lines << (kind == StageKind::Independence
                              ? translate("TIndependenceDialog", "Правильный ответ")
                              : translate("TRelationStage", "Правильный ответ"));
            }
            break;
        }
        case TEntryKind::Renewal: {
            lines << TaskAnswerLines(kind, work.Experiment(), entry.Previous);
            lines << NewTaskLine(kind, entry.Task);
            break;
        }
        case TEntryKind::Run:
            if (!entry.Quiet && int(entry.Rows.size()) < entry.Planned)
                lines << (kind == StageKind::Frequency
                              ? translate("TGraphFreqDialog",
                                          "Запуск остановлен: готово строк %1 из %2")
                              : translate("TInlcusionsSimDialog",
                                          "Запуск остановлен: готово строк %1 из %2"))
                             .arg(entry.Rows.size())
                             .arg(entry.Planned);
            break;
        case TEntryKind::Note:
            lines << FromUtf8(entry.Text);
            break;
        default:
            break;
    }
    return lines;
}
