/*
 * Derives facts about a work from its journal alone: the time spent on each task, signs of an
 * impossible pace, a text that stands for the answers given, and the name it was begun under. The
 * functions read the work without changing it and share no state. They take the journal in its
 * stored order, and its times are milliseconds from the start of the work.
 */
#include "model/workfacts.h"

#include <cstdio>

#include "model/classlist.h"

#ifndef QT_TRANSLATE_NOOP
// Where Qt has not defined the macro, the bare literal is used and the context dropped.
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// Each interval between neighbouring entries goes to the task of the stage that was open when it
// began.
std::array<std::int64_t, kTaskCount> JournalTaskMs(const TLabWork& w) {
    std::array<std::int64_t, kTaskCount> ms{};
    int stage = 0;
    for (std::size_t i = 1; i < w.Journal.size(); ++i) {
        const TJournalEntry& e = w.Journal[i];
        const std::int64_t step = e.Ms - w.Journal[i - 1].Ms;
        // Counted before the Move below takes effect, so the time up to a move belongs to the
        // stage being left. A step back in time adds nothing.
        if (IsStage(stage) && step > 0) ms[std::size_t(TaskOf(stage))] += step;
        if (e.Kind == TEntryKind::Move) stage = e.To;
    }
    return ms;
}

std::int64_t JournalTotalMs(const TLabWork& w) {
    std::int64_t total = 0;
    for (std::int64_t ms : JournalTaskMs(w)) total += ms;
    return total;
}

// Gives seconds since 1970 in UTC. A time without a numeric offset, with or without "Z", is taken
// as UTC already.
std::optional<std::int64_t> UtcSeconds(const std::string& iso) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char t = 0;
    int used = 0;
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &t, &h, &mi, &s,
                    &used) != 7 ||
        (t != 'T' && t != ' ') || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 ||
        s > 60)
        return std::nullopt;
    std::size_t at = std::size_t(used);
    if (at < iso.size() && iso[at] == '.')
        for (++at; at < iso.size() && iso[at] >= '0' && iso[at] <= '9';) ++at;
    std::int64_t offset = 0;
    if (at < iso.size() && (iso[at] == '+' || iso[at] == '-')) {
        int oh = 0, om = 0;
        if (std::sscanf(iso.c_str() + at + 1, "%2d:%2d", &oh, &om) != 2) return std::nullopt;
        // Local time is ahead of UTC by a positive offset, hence the subtraction at the end:
        // 12:00+03:00 becomes 09:00.
        offset = (iso[at] == '+' ? 1 : -1) * (oh * 3600 + om * 60);
    }
    // Days from the civil date (the proleptic Gregorian calendar).
    const int yy = y - (mo <= 2 ? 1 : 0);
    // Years run from March, so a leap day comes last. The -399 rounds down for a negative year: -1
    // gives era -1 and year 399 of it.
    const int era = (yy >= 0 ? yy : yy - 399) / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days separate 1 March of year 0 from 1970-01-01. For that date itself the era is 4
    // and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    const std::int64_t days = std::int64_t(era) * 146097 + doe - 719468;
    return days * 86400 + h * 3600 + mi * 60 + s - offset;
}

// Returns the first warning found, untranslated, or an empty string. If either time does not read,
// the first test is skipped.
std::string PaceWarning(const TLabWork& w, const std::string& savedAt) {
    if (!w.Journal.empty() && !savedAt.empty()) {
        const auto start = UtcSeconds(w.Started), saved = UtcSeconds(savedAt);
        // A second of slack each way: the two times are written in whole seconds.
        if (start && saved && *start + w.Journal.back().Ms / 1000 > *saved + 2)
            return QT_TRANSLATE_NOOP("Pace", "журнал длится дольше, чем прошло до сохранения");
    }
    std::array<std::int64_t, kStageCount> posedAt{};
    for (std::size_t i = 0; i < w.Journal.size(); ++i) {
        const TJournalEntry& e = w.Journal[i];
        if (i > 0 && e.Ms < w.Journal[i - 1].Ms)
            return QT_TRANSLATE_NOOP("Pace", "время в журнале идёт назад");
        if (!IsStage(e.Stage)) continue;
        const auto s = std::size_t(e.Stage);
        // A renewal restarts the clock, since there is a new task to read.
        if (e.Kind == TEntryKind::TaskPosed || e.Kind == TEntryKind::Renewal) posedAt[s] = e.Ms;
        if (e.Kind != TEntryKind::Check || !e.Verdict.IsRight()) continue;
        const std::int64_t statements = KindOf(e.Stage) == StageKind::Probability ? 1 : 6;
        if (e.Ms - posedAt[s] < statements * kReadingMsPerStatement)
            return QT_TRANSLATE_NOOP("Pace", "задание решено быстрее, чем его можно прочитать");
    }
    return {};
}

namespace {

// "ab", "c" gives "2:ab1:c", while "a", "bc" gives "1:a2:bc".
void Add(std::string& out, const std::string& field) {
    // Each field with its length, so that no two sequences read alike.
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

void Add(std::string& out, std::int64_t n) {
    Add(out, std::to_string(n));
}

void AddTask(std::string& out, const TTask& t) {
    // Made a string because a bare char would go to the integer overload and be written as its
    // code.
    Add(out, std::string(1, t.Event));
    Add(out, t.Statements);
    Add(out, t.Question);
}

}  // namespace

// Leaves out times and the student, so equal answers read alike whatever the pace or name.
// Changing the fields or their order makes new fingerprints differ from earlier ones.
std::string AnswersFingerprint(const TLabWork& w) {
    std::string out;
    bool answered = false;
    for (const TJournalEntry& e : w.Journal) {
        switch (e.Kind) {
            case TEntryKind::VariantChosen:
                Add(out, "v");
                Add(out, e.Variant);
                Add(out, e.Before);
                Add(out, e.Rules);
                break;
            case TEntryKind::TaskPosed:
            case TEntryKind::QuestionDrawn:
            case TEntryKind::Renewal:
                Add(out, "t");
                Add(out, int(e.Kind));
                Add(out, e.Stage);
                AddTask(out, e.Task);
                break;
            case TEntryKind::Check:
                answered = true;
                Add(out, "c");
                Add(out, e.Stage);
                AddTask(out, e.Task);
                // The count comes first, so the end of the list cannot be confused with the fields
                // after it.
                Add(out, std::int64_t(e.Texts.size()));
                for (const std::string& t : e.Texts) Add(out, t);
                Add(out, e.Ticks);
                Add(out, int(e.Verdict.Kind));
                Add(out, e.Verdict.Index);
                Add(out, e.Attempt);
                Add(out, e.Again ? 1 : 0);
                break;
            case TEntryKind::Run:
                Add(out, "r");
                Add(out, e.Stage);
                Add(out, std::string{e.X, e.Y});
                Add(out, e.Before);
                Add(out, std::int64_t(e.Rows.size()));
                for (const TRunCount& r : e.Rows) {
                    Add(out, r.Row);
                    Add(out, r.Trials);
                    Add(out, r.X);
                    Add(out, r.Y);
                    Add(out, r.XY);
                }
                break;
            case TEntryKind::Move:
            case TEntryKind::StudentChanged:
            case TEntryKind::ReportWritten:
            case TEntryKind::Note:
            case TEntryKind::Unjournaled:
            case TEntryKind::Count:
                break;
        }
    }
    // Works that only opened the same variant could otherwise match without any answer.
    return answered ? out : std::string();
}

std::string BegunUnderOtherName(const TLabWork& w) {
    // Only a journal that opens with the choice of a variant is taken to show who began the work.
    if (w.Journal.empty() || w.Journal.front().Kind != TEntryKind::VariantChosen) return {};
    const TStudent& first = w.Journal.front().Student;
    // A work begun without a name gets one for its first report.
    if (IdentityKey(first.Name).empty()) return {};
    if (SameStudent(first.Name, first.Group, w.Student.Name, w.Student.Group)) return {};
    return first.Group.empty() ? first.Name : first.Name + ", " + first.Group;
}
