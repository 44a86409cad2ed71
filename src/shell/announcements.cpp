/*
 * Turns a journal entry into text, one statement per line. EntryAnnouncement starts from the lines
 * of EntryLines and adds an outcome that depends on the entry's kind: the result of a check, the
 * frequencies of a completed run, or the stage moved to.
 */
#include "shell/announcements.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/convert.h"
#include "shell/stagelist.h"
#include "stagekit/worktext.h"

namespace {

// Zero trials give 0 instead of a division by zero; 3 of 8 gives 0.375.
QString Frequency(std::int64_t count, std::int64_t trials) {
    return FloatToStr(trials > 0 ? double(count) / double(trials) : 0.0);
}

QString RunEnd(const TJournalEntry& e) {
    if (e.Rows.empty()) return {};
    const TRunCount& last = e.Rows.back();
    if (!e.Pair)
        return QCoreApplication::translate(
                   "Announcements", "Запуск завершён: %1 опытов, частота события %2 равна %3")
            .arg(last.Trials)
            .arg(QChar(e.X))
            .arg(Frequency(last.X, last.Trials));
    // Each arg fills the lowest marker left wherever it occurs, so X and Y, given once, also name
    // the pair: 'A' and 'B' make "AB".
    return QCoreApplication::translate(
               "Announcements", "Запуск завершён: %1 опытов, частоты: %2 — %3, %4 — %5, %2%4 — %6")
        .arg(last.Trials)
        .arg(QChar(e.X))
        .arg(Frequency(last.X, last.Trials))
        .arg(QChar(e.Y))
        .arg(Frequency(last.Y, last.Trials))
        .arg(Frequency(last.XY, last.Trials));
}

}  // namespace

QString EntryAnnouncement(const TLabWork& work, const TJournalEntry& e) {
    QStringList said = EntryLines(work, e);
    switch (e.Kind) {
        case TEntryKind::Check: {
            // Stage indexes work.Stages below, so a value that is no stage must leave here.
            if (!IsStage(e.Stage)) break;
            const TStageRecord& st = work.Stages[std::size_t(e.Stage)];
            if (e.Verdict.IsRight()) {
                said << QCoreApplication::translate("Announcements", "Этап пройден.");
            } else if (st.Attempts < kAttemptsPerTask) {
                said << QCoreApplication::translate("Announcements", "Осталось попыток: %1.")
                            .arg(kAttemptsPerTask - st.Attempts);
            }
            break;
        }
        // Planned counts rows, not trials: 3 rows of 5 planned add nothing here.
        case TEntryKind::Run:
            // A run stopped says so in its tree line; one that ran out says
            // what it found.
            if (!e.Quiet && int(e.Rows.size()) == e.Planned) said << RunEnd(e);
            break;
        case TEntryKind::Move:
            if (IsStage(e.To))
                said << StageNodeText(e.To);
            else if (e.To == kWorkFinished)
                said << QCoreApplication::translate(
                    "Announcements",
                    "Работа выполнена: все четыре задания пройдены. Итоги на экране; сдать "
                    "работу — Ctrl+Shift+S.");
            break;
        default:
            break;
    }
    // RunEnd returns an empty string for a run without rows; dropping it avoids a blank line.
    said.removeAll(QString());
    return said.join(QChar('\n'));
}
