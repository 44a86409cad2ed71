/*
 * Turns a saved work and its journal into JSON and reads them back, refusing what could not have
 * been written. On the way out SavedWorkToJson writes the work's facts and views and passes each
 * journal entry to EntryToJson, which mostly leaves out fields at their defaults; on the way in
 * SavedWorkFromJson and EntryFromJson take a left-out field as that default and range-check
 * numbers before converting them. Version 1 files are brought into the same structures, so both
 * layouts then share the checks on rules, stages and tasks. Those cross-checks need the journal
 * and stage records filled first. A failure returns false, names the field through the problem
 * pointer if there is one, and leaves the output partly filled.
 */
#include "shell/workfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "model/classlist.h"
#include "model/variantfile.h"
#include "shell/report.h"
#include "shell/session.h"
#include "shell/workcheck.h"
#include "stagekit/simrun.h"

namespace {

// A field typed by hand holds no more than this (what an answer field takes).
constexpr qsizetype kLongestText = 32767;
// Counted in UTF-16 units, as QString counts them; it bounds each student field, the optional ones
// too.
constexpr qsizetype kLongestName = 200;
// No table of a run has more rows than the longest table.
constexpr qsizetype kMostRows = kMostTableRows;
// More entries than a student could make in years of clicking: a longer
// journal is not one of ours.
constexpr qsizetype kMostEntries = 1000000;
// A hundred years in milliseconds, 3,153,600,000,000. The product starts from a double, so it does
// not overflow an int, and it stays far below 2^53, so a time up to it converts to a 64-bit
// integer exactly.
constexpr double kLongestTime = 100.0 * 365 * 24 * 3600 * 1000;
// The ceiling on the trials of one run row, the largest signed 32-bit value; the row's other
// counts are bounded by its own trials instead.
constexpr double kLargestSize = 2147483647.0;
// A variant file is at most a megabyte (what the loader takes).
constexpr qsizetype kLongestDefinition = 1000000;

// The field's name goes in after the translation is looked up, so a translated text has to keep
// the %1.
QString BadField(const QString& field) {
    return QCoreApplication::translate("SessionText", "недопустимое значение поля «%1»").arg(field);
}

// JSON numbers arrive as doubles, and converting one that does not fit the integer type is
// undefined behaviour, so callers test here before they cast. Both bounds are inclusive: with 0
// and 5, the values 0, 5 and 3.0 pass, while 3.5, 6, the string "3" and a missing value fail.
bool IsWhole(const QJsonValue& v, double low, double high) {
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::floor(d) && d >= low && d <= high;
}

// The length is passed explicitly, so a zero byte inside the text does not cut it short.
QString Str(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The result is UTF-8, so its size counts bytes, not characters: one Cyrillic letter has length 1
// in the QString and 2 here. Checks made on either side of this call can therefore differ.
std::string Std(const QString& s) {
    return s.toStdString();
}

// The size is tested before the first character is read, and the range A to F is plain ASCII, so
// the narrowing to char loses nothing. On false the letter is left as it was.
bool ReadLetter(const QJsonValue& v, char& letter) {
    const QString s = v.toString();
    if (!v.isString() || s.size() != 1 || s[0] < QChar('A') || s[0] > QChar('F')) return false;
    letter = char(s[0].unicode());
    return true;
}

// The limit is inclusive and applies to the QString, before the conversion to UTF-8. An empty
// string is accepted; a missing value, null or number is not. On false the output is untouched.
bool ReadString(const QJsonValue& v, std::string& out, qsizetype longest = kLongestText) {
    if (!v.isString() || v.toString().size() > longest) return false;
    out = Std(v.toString());
    return true;
}

// Takes up to six strings, and an empty array too. The output is cleared first and filled as it
// goes, so after a false it may hold the strings before the bad one.
bool ReadStrings(const QJsonValue& v, std::vector<std::string>& out) {
    if (!v.isArray() || v.toArray().size() > 6) return false;
    out.clear();
    for (const QJsonValue& item : v.toArray()) {
        std::string s;
        if (!ReadString(item, s)) return false;
        out.push_back(std::move(s));
    }
    return true;
}

QJsonArray Strings(const std::vector<std::string>& v) {
    QJsonArray a;
    for (const std::string& s : v) a.append(Str(s));
    return a;
}

// The position of a name is the number of its TVerdictKind: EntryToJson indexes the table by the
// kind, and ReadCheck casts the found position back. The order must follow the enum, and changing
// a name makes saved journals unreadable.
const char* const kVerdicts[] = {"right", "wrongValue", "wrongTick", "close"};

// Name and group are written even when empty, because StudentFromJson requires both; the other
// fields appear only when they have text.
QJsonObject StudentToJson(const TStudent& s) {
    QJsonObject o{{QStringLiteral("name"), Str(s.Name)}, {QStringLiteral("group"), Str(s.Group)}};
    if (!s.Assignment.empty()) o.insert(QStringLiteral("assignment"), Str(s.Assignment));
    if (!s.Date.empty()) o.insert(QStringLiteral("date"), Str(s.Date));
    if (!s.AssignedAs.empty()) o.insert(QStringLiteral("assignedAs"), Str(s.AssignedAs));
    if (!s.Code.empty()) o.insert(QStringLiteral("code"), Str(s.Code));
    return o;
}

// An optional field that is absent leaves its member alone, so callers pass a student that has
// just been reset.
bool StudentFromJson(const QJsonValue& v, TStudent& s) {
    if (!v.isObject()) return false;
    const QJsonObject o = v.toObject();
    if (!ReadString(o.value(QStringLiteral("name")), s.Name, kLongestName) ||
        !ReadString(o.value(QStringLiteral("group")), s.Group, kLongestName))
        return false;
    // Only the first element spells out std::pair: the list's type is deduced from it and the
    // braced ones after it convert to that type.
    for (const auto& [field, out] : {std::pair{"assignment", &s.Assignment},
                                     {"date", &s.Date},
                                     {"assignedAs", &s.AssignedAs},
                                     {"code", &s.Code}}) {
        const QJsonValue f = o.value(QLatin1String(field));
        // Absent is fine, but a JSON null is not the same as undefined and is refused, as is any
        // value that is not a string.
        if (!f.isUndefined() && !ReadString(f, *out, kLongestName)) return false;
    }
    return true;
}

// Writes only what is set, so an empty task becomes an empty object, which TaskFromJson reads back
// as an empty task. Question 0 is a real one, hence the test for not negative, while a draw of 0
// means there was none.
QJsonObject TaskToJson(const TTask& t) {
    QJsonObject o;
    if (t.Event) o.insert(QStringLiteral("event"), QString(QChar(t.Event)));
    if (!t.Statements.empty()) o.insert(QStringLiteral("statements"), Str(t.Statements));
    if (t.Question >= 0) o.insert(QStringLiteral("question"), t.Question);
    if (!t.Letters.empty()) o.insert(QStringLiteral("letters"), Str(t.Letters));
    // A double holds every 32-bit unsigned value exactly, so the seed survives the trip through
    // JSON.
    if (t.Draw != 0) o.insert(QStringLiteral("draw"), double(t.Draw));
    return o;
}

// A task as the stage of `stage` could pose it; an absent one is empty.
bool TaskFromJson(const QJsonValue& v, int stage, TTask& t) {
    // Reset before anything is read, so that a field the object leaves out takes its default and
    // not a value from an earlier use.
    t = TTask();
    if (v.isUndefined()) return true;
    if (!v.isObject()) return false;
    const QJsonObject o = v.toObject();
    const QJsonValue event = o.value(QStringLiteral("event"));
    const QJsonValue statements = o.value(QStringLiteral("statements"));
    const QJsonValue question = o.value(QStringLiteral("question"));
    if (!event.isUndefined() && !ReadLetter(event, t.Event)) return false;
    if (!statements.isUndefined()) {
        // The statements are read before the question and the letters, since both of those are
        // refused on a task that has no statements.
        if (!ReadString(statements, t.Statements, qsizetype(kStatementsText))) return false;
        // Only a relation stage has statements, and whether its pairs are ordered decides which
        // texts are well formed. IsStage comes first, so that KindOf is asked only about a real
        // stage.
        if (!IsStage(stage) || !IsRelation(KindOf(stage)) ||
            !AreWellFormedStatements(t.Statements, OrderedPairs(KindOf(stage))))
            return false;
    }
    if (!question.isUndefined()) {
        // The number picks one of six, counted from 0, so 6 is already out of range.
        if (!IsWhole(question, 0, 5) || t.Statements.empty()) return false;
        t.Question = question.toInt();
    }
    // The reverse case, a posed probability stage with no event, is not caught here; HoldsTask
    // settles it once the stage record is complete.
    if (t.Event && (!IsStage(stage) || KindOf(stage) != StageKind::Probability)) return false;
    const QJsonValue letters = o.value(QStringLiteral("letters"));
    if (!letters.isUndefined()) {
        // The six letters, each once: what the events are named by.
        if (!ReadString(letters, t.Letters, 6) || t.Letters.size() != 6 || t.Statements.empty())
            return false;
        // Sorting a copy proves the letters are a permutation while the task keeps their order:
        // "CABFED" sorts to "ABCDEF" and passes, "AABCDE" stays as it is and fails.
        std::string sorted = t.Letters;
        std::sort(sorted.begin(), sorted.end());
        if (sorted != "ABCDEF") return false;
    }
    // The seed of new numbers a renewal drew: a judging stage's, never 0.
    const QJsonValue draw = o.value(QStringLiteral("draw"));
    if (!draw.isUndefined()) {
        // The upper bound is the largest unsigned 32-bit value, so the cast below cannot go out of
        // range. A written 0 is refused because TaskToJson leaves that value out.
        if (!IsWhole(draw, 1, 4294967295.0) || !IsStage(stage) || !Judges(stage)) return false;
        t.Draw = std::uint32_t(draw.toDouble());
    }
    return true;
}

// The task a stage holds once posed: the probability stage an event, a
// relation stage its statements.
bool HoldsTask(int stage, const TTask& t) {
    // A stage that does not judge has nothing to pose, so for it the answer is whether the task is
    // empty. For the others both fields are looked at, so a task mixing an event with statements
    // belongs to neither kind.
    if (!Judges(stage)) return t == TTask();
    return KindOf(stage) == StageKind::Probability ? t.Event != 0 && t.Statements.empty()
                                                   : t.Event == 0 && !t.Statements.empty();
}

}  // namespace

// Writes the kind, the time and the stage, then the fields of that kind. EntryFromJson must accept
// whatever is written here, so a field added or renamed on one side has to change on the other.
QJsonObject EntryToJson(const TJournalEntry& e) {
    QJsonObject o;
    if (std::size_t(e.Kind) >= std::size(kEntryKindNames))
        throw std::logic_error("a journal entry of no kind");
    // Stored by name and not by number, so the file depends on the texts of the table; the test
    // above keeps the index inside it.
    o.insert(QStringLiteral("kind"), QLatin1String(kEntryKindNames[std::size_t(e.Kind)]));
    o.insert(QStringLiteral("ms"), double(e.Ms));
    // A negative stage means the entry belongs to none. EntryFromJson then finds no stage and
    // refuses the kinds that need one.
    if (e.Stage >= 0) o.insert(QStringLiteral("stage"), e.Stage);
    switch (e.Kind) {
        case TEntryKind::VariantChosen:
            o.insert(QStringLiteral("variant"), e.Variant);
            // For this kind Before carries the work's seed, and it is written under that name; the
            // reader puts the value in both Before and After.
            o.insert(QStringLiteral("seed"), double(e.Before));
            o.insert(QStringLiteral("rules"), e.Rules);
            o.insert(QStringLiteral("student"), StudentToJson(e.Student));
            // A teacher's variant goes with the work, so that it resumes and
            // verifies where the file is not.
            if (!e.Definition.empty()) {
                // The hash is written only beside its definition, under the same condition.
                o.insert(QStringLiteral("definition"), Str(e.Definition));
                o.insert(QStringLiteral("definitionHash"), Str(e.DefinitionHash));
            }
            if (!e.AnswersHash.empty()) o.insert(QStringLiteral("answersHash"), Str(e.AnswersHash));
            break;
        case TEntryKind::TaskPosed:
        case TEntryKind::QuestionDrawn:
        case TEntryKind::Renewal:
            // A drawn question is stored as its number alone; the reader puts it into a task that
            // is otherwise empty.
            if (e.Kind == TEntryKind::QuestionDrawn)
                o.insert(QStringLiteral("question"), e.Task.Question);
            else
                o.insert(QStringLiteral("task"), TaskToJson(e.Task));
            if (e.Kind == TEntryKind::Renewal) {
                // Both tasks are stored, the new one above and the one it replaced here.
                o.insert(QStringLiteral("previous"), TaskToJson(e.Previous));
                // New numbers go with the work, so that it resumes on them.
                if (!e.Definition.empty()) {
                    o.insert(QStringLiteral("definition"), Str(e.Definition));
                    o.insert(QStringLiteral("definitionHash"), Str(e.DefinitionHash));
                }
            }
            o.insert(QStringLiteral("before"), double(e.Before));
            o.insert(QStringLiteral("after"), double(e.After));
            break;
        case TEntryKind::Check:
            o.insert(QStringLiteral("task"), TaskToJson(e.Task));
            if (!e.Texts.empty()) o.insert(QStringLiteral("texts"), Strings(e.Texts));
            if (!e.Values.empty()) o.insert(QStringLiteral("values"), Strings(e.Values));
            if (!e.Ticks.empty()) o.insert(QStringLiteral("ticks"), Str(e.Ticks));
            // The index below goes with a verdict other than right: ReadCheck demands it there and
            // refuses it on a right answer.
            o.insert(QStringLiteral("verdict"), QLatin1String(kVerdicts[int(e.Verdict.Kind)]));
            if (e.Verdict.Index >= 0) o.insert(QStringLiteral("index"), e.Verdict.Index);
            o.insert(QStringLiteral("attempt"), e.Attempt);
            if (e.Again) o.insert(QStringLiteral("again"), true);
            break;
        case TEntryKind::Run: {
            o.insert(QStringLiteral("x"), QString(QChar(e.X)));
            o.insert(QStringLiteral("y"), QString(QChar(e.Y)));
            o.insert(QStringLiteral("pair"), e.Pair);
            QJsonArray rows;
            // A row is an array whose positions are its format, and ReadRun reads it by position:
            // row number, trials, then the counts of X, Y and both. So [2, 100, 40, 30, 12] is row
            // 2 with 100 trials and the counts 40, 30 and 12.
            for (const TRunCount& r : e.Rows)
                rows.append(
                    QJsonArray{r.Row, double(r.Trials), double(r.X), double(r.Y), double(r.XY)});
            o.insert(QStringLiteral("rows"), rows);
            // Written apart from the rows, because it may be larger than their number.
            o.insert(QStringLiteral("planned"), e.Planned);
            // Written only when true, like "again" of a check; an absent flag reads as false.
            if (e.Quiet) o.insert(QStringLiteral("quiet"), true);
            o.insert(QStringLiteral("before"), double(e.Before));
            o.insert(QStringLiteral("after"), double(e.After));
            break;
        }
        case TEntryKind::Move:
            o.insert(QStringLiteral("to"), e.To);
            break;
        case TEntryKind::StudentChanged:
            o.insert(QStringLiteral("student"), StudentToJson(e.Student));
            break;
        case TEntryKind::ReportWritten:
        case TEntryKind::Note:
            o.insert(QStringLiteral("text"), Str(e.Text));
            break;
        // Nothing to add for these: the kind, the time and any stage are already in the object.
        case TEntryKind::Unjournaled:
        case TEntryKind::Count:
            break;
    }
    return o;
}

namespace {

// The fields of a check; false, with the field named, on a bad one.
bool ReadCheck(const QJsonObject& o, TJournalEntry& e,
               const std::function<bool(const char*)>& bad) {
    // The task is checked against the entry's stage, so the stage must have been read before this
    // is called.
    if (!TaskFromJson(o.value(QStringLiteral("task")), e.Stage, e.Task)) return bad("task");
    const QJsonValue texts = o.value(QStringLiteral("texts"));
    const QJsonValue values = o.value(QStringLiteral("values"));
    if (!texts.isUndefined() && !ReadStrings(texts, e.Texts)) return bad("texts");
    if (!values.isUndefined() && !ReadStrings(values, e.Values)) return bad("values");
    const QJsonValue ticks = o.value(QStringLiteral("ticks"));
    if (!ticks.isUndefined()) {
        // Two length tests, because the first counts UTF-16 units and allows fewer than six, while
        // the second wants exactly six bytes. A valid value looks like "010010".
        if (!ReadString(ticks, e.Ticks, 6) || e.Ticks.size() != 6) return bad("ticks");
        for (char c : e.Ticks)
            if (c != '0' && c != '1') return bad("ticks");
    }
    const QString verdict = o.value(QStringLiteral("verdict")).toString();
    // The position found becomes the kind. If the loop runs to the end no name matched, which is
    // also what happens to a missing verdict, since it reads as an empty string.
    int v = 0;
    for (; v < int(std::size(kVerdicts)); ++v)
        if (verdict == QLatin1String(kVerdicts[v])) break;
    if (v == int(std::size(kVerdicts))) return bad("verdict");
    e.Verdict.Kind = TVerdictKind(v);
    const QJsonValue index = o.value(QStringLiteral("index"));
    // A right answer has no place to point at, so an index beside it is a contradiction; the other
    // verdicts must name one of the six places, 0 to 5.
    if (e.Verdict.Kind == TVerdictKind::Right) {
        if (!index.isUndefined()) return bad("index");
    } else {
        if (!IsWhole(index, 0, 5)) return bad("index");
        e.Verdict.Index = index.toInt();
    }
    // Attempts count from 1 here, unlike the attempts of a stage record, which may be 0.
    if (!IsWhole(o.value(QStringLiteral("attempt")), 1, kAttemptsPerTask)) return bad("attempt");
    e.Attempt = o.value(QStringLiteral("attempt")).toInt();
    const QJsonValue again = o.value(QStringLiteral("again"));
    // Tested before toBool, which would quietly turn a number or a string into the default false.
    if (!again.isUndefined() && !again.isBool()) return bad("again");
    e.Again = again.toBool(false);
    return true;
}

// The fields of a run; false, with the field named, on a bad one.
bool ReadRun(const QJsonObject& o, TJournalEntry& e, const std::function<bool(const char*)>& bad,
             const std::function<bool(const char*, std::uint32_t&)>& state) {
    if (!ReadLetter(o.value(QStringLiteral("x")), e.X) ||
        !ReadLetter(o.value(QStringLiteral("y")), e.Y))
        return bad("x");
    // Required, since EntryToJson writes it for every run, unlike the quiet flag further down.
    if (!o.value(QStringLiteral("pair")).isBool()) return bad("pair");
    e.Pair = o.value(QStringLiteral("pair")).toBool();
    const QJsonValue rows = o.value(QStringLiteral("rows"));
    // The size is bounded before the loop, so an oversized array is refused without reading its
    // rows.
    if (!rows.isArray() || rows.toArray().size() > kMostRows) return bad("rows");
    for (const QJsonValue& rv : rows.toArray()) {
        // A value that is not an array becomes an empty one here and then fails the test for five
        // elements.
        const QJsonArray r = rv.toArray();
        if (r.size() != 5 || !IsWhole(r[0], 1, double(kMostRows)) ||
            !IsWhole(r[1], 1, kLargestSize))
            return bad("rows");
        const double n = r[1].toDouble();
        // Each count is bounded by the trials of its own row: with 100 trials a count of 100
        // passes and 101 does not.
        for (int i = 2; i < 5; ++i)
            if (!IsWhole(r[i], 0, n)) return bad("rows");
        e.Rows.push_back({r[0].toInt(), std::int64_t(n), std::int64_t(r[2].toDouble()),
                          std::int64_t(r[3].toDouble()), std::int64_t(r[4].toDouble())});
    }
    // The rows kept may be fewer than planned but not more: 3 rows with 5 planned are accepted, 3
    // rows with 2 planned are refused.
    if (!IsWhole(o.value(QStringLiteral("planned")), double(e.Rows.size()), double(kMostRows)))
        return bad("planned");
    e.Planned = o.value(QStringLiteral("planned")).toInt();
    const QJsonValue quiet = o.value(QStringLiteral("quiet"));
    if (!quiet.isUndefined() && !quiet.isBool()) return bad("quiet");
    e.Quiet = quiet.toBool(false);
    if (!state("before", e.Before) || !state("after", e.After)) return bad("before");
    return true;
}

}  // namespace

// Resets the entry, reads the kind, time and stage that the rest depends on, then the fields of
// that kind. The problem pointer may be null, in which case only the result tells of a failure.
bool EntryFromJson(const QJsonObject& o, TJournalEntry& e, QString* problem) {
    e = TJournalEntry();
    // Returns false in every case, so that a failed check can set the message and leave in one
    // statement. ReadCheck and ReadRun are handed it for the same use.
    const auto bad = [&](const char* field) {
        if (problem) *problem = BadField(QStringLiteral("journal: %1").arg(QLatin1String(field)));
        return false;
    };
    const QString kind = o.value(QStringLiteral("kind")).toString();
    std::size_t k = 0;
    // The position of the name in the table is the value of the enum, so the search result is cast
    // straight to the kind below.
    for (; k < std::size(kEntryKindNames); ++k)
        if (kind == QLatin1String(kEntryKindNames[k])) break;
    if (k == std::size(kEntryKindNames)) {
        // An unknown kind gets its own message, with the name cut to 40 characters because the
        // file can hold one of any length.
        if (problem)
            *problem =
                QCoreApplication::translate("SessionText", "запись журнала неизвестного вида «%1»")
                    .arg(kind.left(40));
        return false;
    }
    // Set before the stage is read, because the range allowed for the stage depends on the kind.
    e.Kind = TEntryKind(k);
    if (!IsWhole(o.value(QStringLiteral("ms")), 0, kLongestTime)) return bad("ms");
    e.Ms = std::int64_t(o.value(QStringLiteral("ms")).toDouble());
    // A move may start from the finished work, past the last stage.
    const QJsonValue stage = o.value(QStringLiteral("stage"));
    if (!stage.isUndefined()) {
        // Only a move gets the wider range; for the other kinds the last valid stage is one less
        // than the number of stages.
        if (!IsWhole(stage, 0, e.Kind == TEntryKind::Move ? kWorkFinished : kStageCount - 1))
            return bad("stage");
        e.Stage = stage.toInt();
    }
    // Reads a required unsigned 32-bit number: a missing field is undefined, not a double, and so
    // fails like one out of range. It sets no message, leaving the caller to name the field.
    const auto state = [&](const char* field, std::uint32_t& out) {
        const QJsonValue v = o.value(QLatin1String(field));
        if (!IsWhole(v, 0, 4294967295.0)) return false;
        out = std::uint32_t(v.toDouble());
        return true;
    };
    // Entries about a stage name it.
    const bool needsStage = e.Kind == TEntryKind::TaskPosed ||
                            e.Kind == TEntryKind::QuestionDrawn || e.Kind == TEntryKind::Check ||
                            e.Kind == TEntryKind::Renewal || e.Kind == TEntryKind::Run ||
                            e.Kind == TEntryKind::Move;
    // An absent stage is still negative from the reset. It is refused here, before the task
    // readers use it.
    if (needsStage && e.Stage < 0) return bad("stage");
    switch (e.Kind) {
        case TEntryKind::VariantChosen:
            // The wide bound covers teachers' variants as well; the tighter one for built-in
            // variants waits until it is known whether a definition came along.
            if (!IsWhole(o.value(QStringLiteral("variant")), 1, kMaxVariantNumber))
                return bad("variant");
            e.Variant = o.value(QStringLiteral("variant")).toInt();
            // All three may be absent, and each has its own length limit. The first tuple is
            // written out in full because the type of the list is deduced from it.
            for (const auto& [field, out, longest] :
                 {std::tuple{"definition", &e.Definition, kLongestDefinition},
                  {"definitionHash", &e.DefinitionHash, qsizetype(16)},
                  {"answersHash", &e.AnswersHash, qsizetype(16)}}) {
                const QJsonValue v = o.value(QLatin1String(field));
                if (!v.isUndefined() && !ReadString(v, *out, longest)) return bad(field);
            }
            // A built-in is one this program has; a teacher's variant is
            // its definition, which must load.
            if (e.Definition.empty() ? e.Variant > VariantCount()
                                     : !VariantFromDefinition(e.Definition))
                return bad(e.Definition.empty() ? "variant" : "definition");
            if (!state("seed", e.Before)) return bad("seed");
            // The file holds a single number for this entry, so both ends take the seed.
            e.After = e.Before;
            // A journal written before the rules were named was kept under the first.
            if (o.value(QStringLiteral("rules")).isUndefined())
                e.Rules = kRulesTolerant;
            else if (IsWhole(o.value(QStringLiteral("rules")), kRulesTolerant, kRules))
                e.Rules = o.value(QStringLiteral("rules")).toInt();
            else
                return bad("rules");
            if (!StudentFromJson(o.value(QStringLiteral("student")), e.Student))
                return bad("student");
            break;
        case TEntryKind::TaskPosed:
        case TEntryKind::QuestionDrawn:
        case TEntryKind::Renewal:
            // Only the number is in the file for this kind, so the rest of the task stays empty;
            // the other two kinds carry a whole task, checked against the stage.
            if (e.Kind == TEntryKind::QuestionDrawn) {
                if (!IsWhole(o.value(QStringLiteral("question")), 0, 5)) return bad("question");
                e.Task.Question = o.value(QStringLiteral("question")).toInt();
            } else if (!TaskFromJson(o.value(QStringLiteral("task")), e.Stage, e.Task)) {
                return bad("task");
            }
            if (e.Kind == TEntryKind::Renewal &&
                !TaskFromJson(o.value(QStringLiteral("previous")), e.Stage, e.Previous))
                return bad("previous");
            // Only a renewal can bring new numbers. A draw without a definition is refused below,
            // and so is a definition without a draw, so a renewal that merely poses another task
            // must have neither.
            if (e.Kind == TEntryKind::Renewal) {
                for (const auto& [field, out, longest] :
                     {std::tuple{"definition", &e.Definition, kLongestDefinition},
                      {"definitionHash", &e.DefinitionHash, qsizetype(16)}}) {
                    const QJsonValue v = o.value(QLatin1String(field));
                    if (!v.isUndefined() && !ReadString(v, *out, longest)) return bad(field);
                }
                // New numbers come with their definition, which must load, and
                // only with it.
                if ((e.Task.Draw != 0) != !e.Definition.empty() ||
                    (!e.Definition.empty() && !VariantFromDefinition(e.Definition)))
                    return bad("definition");
            }
            if (!state("before", e.Before) || !state("after", e.After)) return bad("before");
            break;
        case TEntryKind::Check:
            // The reader has already named the bad field through the function it was given, so
            // only the result is passed on.
            if (!ReadCheck(o, e, bad)) return false;
            break;
        case TEntryKind::Run:
            if (!ReadRun(o, e, bad, state)) return false;
            break;
        case TEntryKind::Move:
            // The target may be the finished work, one past the stages, just as a move may start
            // there.
            if (!IsWhole(o.value(QStringLiteral("to")), 0, kWorkFinished)) return bad("to");
            e.To = o.value(QStringLiteral("to")).toInt();
            break;
        case TEntryKind::StudentChanged:
            if (!StudentFromJson(o.value(QStringLiteral("student")), e.Student))
                return bad("student");
            break;
        case TEntryKind::ReportWritten:
        case TEntryKind::Note:
            // The text must be present but may be empty.
            if (!ReadString(o.value(QStringLiteral("text")), e.Text)) return bad("text");
            break;
        case TEntryKind::Unjournaled:
        case TEntryKind::Count:
            break;
    }
    return true;
}

// A journal passed in is written as it stands and the work's own entries are not converted, which
// spares doing the whole journal again. The caller has to keep it in step with the work: the
// reader compares its first entry with the variant, seed and rules written here.
QJsonObject SavedWorkToJson(const TSavedWork& saved, const QJsonArray* journal) {
    const TLabWork& w = saved.Work;
    QJsonObject s;
    s.insert(QStringLiteral("format"), QLatin1String(kSessionFormat));
    s.insert(QStringLiteral("version"), kSessionVersion);
    s.insert(QStringLiteral("program"), ProgramTitle());
    s.insert(QStringLiteral("saved"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    s.insert(QStringLiteral("variant"), w.Variant);
    s.insert(QStringLiteral("stage"), w.Stage);
    // Derived from the stage records; the reader works it out again and refuses a file where the
    // two differ.
    s.insert(QStringLiteral("tasksDone"), w.TasksDone());
    s.insert(QStringLiteral("seed"), double(w.Seed));
    s.insert(QStringLiteral("rules"), w.Rules);
    // Left out when empty, because the reader accepts an absent start but refuses a text that is
    // not a valid ISO date.
    if (!w.Started.empty()) s.insert(QStringLiteral("started"), Str(w.Started));
    s.insert(QStringLiteral("random"), double(saved.Random));
    s.insert(QStringLiteral("student"), StudentToJson(w.Student));
    QJsonArray times;
    for (std::int64_t t : w.TaskMs) times.append(double(t));
    s.insert(QStringLiteral("taskMs"), times);
    QJsonArray stages, views;
    // The stages and views are parallel arrays, with element i of each belonging to stage i. Every
    // stage gets an element, reached or not, because the reader insists on the full count.
    for (int i = 0; i < kStageCount; ++i) {
        const TStageRecord& st = w.Stages[std::size_t(i)];
        QJsonObject o{{QStringLiteral("posed"), st.Posed},
                      {QStringLiteral("passed"), st.Passed},
                      {QStringLiteral("attempts"), st.Attempts},
                      {QStringLiteral("attemptsUsed"), double(st.AttemptsUsed)}};
        // An empty task is left out, and TaskFromJson turns the absent field back into an empty
        // one.
        if (!(st.Task == TTask())) o.insert(QStringLiteral("task"), TaskToJson(st.Task));
        stages.append(o);
        views.append(saved.Views[std::size_t(i)]);
    }
    s.insert(QStringLiteral("stages"), stages);
    s.insert(QStringLiteral("views"), views);
    if (journal) {
        s.insert(QStringLiteral("journal"), *journal);
    } else {
        QJsonArray entries;
        for (const TJournalEntry& e : w.Journal) entries.append(EntryToJson(e));
        s.insert(QStringLiteral("journal"), entries);
    }
    s.insert(QStringLiteral("calculator"), QJsonArray::fromStringList(saved.Calculator));
    return s;
}

namespace {

// A stage's facts as version 1 kept them, inside the stage's own object.
bool StageFromVersion1(const QJsonObject& f, int stage, TStageRecord& st) {
    // The required facts are all checked before any is stored. A missing frame arrives as an empty
    // object and fails at once, since it has no attempts.
    const QJsonValue attempts = f.value(QStringLiteral("attempts"));
    const QJsonValue passed = f.value(QStringLiteral("passed"));
    if (!IsWhole(attempts, 0, kAttemptsPerTask) || !passed.isBool()) return false;
    const QJsonValue used = f.value(QStringLiteral("attemptsUsed"));
    if (!IsWhole(used, 0, 4294967295.0)) return false;
    const QJsonValue posed = f.value(QStringLiteral("posed"));
    // May be absent, in which case the stage counts as not posed; a value of another type is
    // refused.
    if (!posed.isUndefined() && !posed.isBool()) return false;
    st.Attempts = attempts.toInt();
    st.Passed = passed.toBool();
    st.AttemptsUsed = std::uint32_t(used.toDouble());
    st.Posed = posed.toBool(false);
    // The task fields of a judging stage; an observation stage's fields of
    // the same names ("event": the event chosen in its list) are its view's.
    if (!Judges(stage)) return true;
    // The old fields are gathered into an object of the present layout, so that TaskFromJson
    // applies the same checks to both versions.
    QJsonObject task;
    if (KindOf(stage) == StageKind::Probability) {
        if (f.contains(QStringLiteral("event"))) task.insert(QStringLiteral("event"), f["event"]);
    } else {
        if (f.contains(QStringLiteral("statements")))
            task.insert(QStringLiteral("statements"), f["statements"]);
        const QJsonValue question = f.value(QStringLiteral("dialogStatement"));
        if (!question.isUndefined()) {
            // Here -1 stands for no question and is dropped, since the present layout leaves the
            // field out instead; 0 to 5 are carried over under the new name.
            if (!IsWhole(question, -1, 5)) return false;
            if (question.toInt() >= 0) task.insert(QStringLiteral("question"), question);
        }
    }
    // A judging stage without task fields passes here with an empty task. Whether it should have
    // had one is decided later, when its posed flag is compared with HoldsTask.
    if (!task.isEmpty() && !TaskFromJson(task, stage, st.Task)) return false;
    return true;
}

}  // namespace

// Reads the plain fields first, then the stages and journal by version, then the rules and the
// variant, and only then compares the facts with one another. The output is filled along the way,
// so after a false it must not be used.
bool SavedWorkFromJson(const QJsonObject& s, TSavedWork& saved, QString* problem) {
    const auto bad = [&](const QString& field) {
        if (problem) *problem = BadField(field);
        return false;
    };
    saved = TSavedWork();
    TLabWork& w = saved.Work;
    const int version = s.value(QStringLiteral("version")).toInt();
    w.Variant = s.value(QStringLiteral("variant")).toInt();
    w.Stage = s.value(QStringLiteral("stage")).toInt();
    w.Seed = std::uint32_t(s.value(QStringLiteral("seed")).toDouble());
    saved.Random = std::uint32_t(s.value(QStringLiteral("random")).toDouble());
    if (!StudentFromJson(s.value(QStringLiteral("student")), w.Student)) return bad("student");
    const QJsonValue started = s.value(QStringLiteral("started"));
    if (!started.isUndefined()) {
        // A start that is present must be a valid date, whereas the time of saving, read at the
        // end, is simply left empty when it is not.
        if (!started.isString() ||
            !QDateTime::fromString(started.toString(), Qt::ISODate).isValid())
            return bad("started");
        w.Started = Std(started.toString());
    }
    // The array is const, so indexing past its end gives an undefined value, which reads as 0. A
    // short or missing list leaves the remaining times at 0, and extra elements are ignored.
    const QJsonArray times = s.value(QStringLiteral("taskMs")).toArray();
    for (int t = 0; t < kTaskCount; ++t)
        w.TaskMs[std::size_t(t)] = std::int64_t(times[t].toDouble());
    for (const QJsonValue& line : s.value(QStringLiteral("calculator")).toArray())
        saved.Calculator << line.toString();

    // Only version 1 takes this branch; any other number is read in the present layout.
    if (version == 1) {
        const QJsonArray frames = s.value(QStringLiteral("frames")).toArray();
        const QJsonArray notes = s.value(QStringLiteral("notes")).toArray();
        for (int i = 0; i < kStageCount; ++i) {
            const QJsonObject f = frames[i].toObject();
            if (!StageFromVersion1(f, i, w.Stages[std::size_t(i)]))
                return bad(QStringLiteral("frames"));
            // In this version the view and the facts share one object, so the whole frame is kept
            // as the view, and Version1Problem later looks in it for curves and runs.
            saved.Views[std::size_t(i)] = f;
        }
        // What was done before is known only by its outcome: the journal
        // says so, then keeps the tree's lines as they were.
        TJournalEntry first;
        first.Kind = TEntryKind::Unjournaled;
        w.Journal.push_back(first);
        // The notes are held per stage, so they enter the journal stage by stage: all lines of
        // stage 0, then those of stage 1, and so on.
        for (int i = 0; i < kStageCount; ++i)
            for (const QJsonValue& line : notes[i].toArray()) {
                TJournalEntry note;
                note.Kind = TEntryKind::Note;
                note.Stage = i;
                note.Text = Std(line.toString());
                w.Journal.push_back(std::move(note));
            }
    } else {
        const QJsonValue stages = s.value(QStringLiteral("stages"));
        const QJsonValue views = s.value(QStringLiteral("views"));
        const QJsonValue journal = s.value(QStringLiteral("journal"));
        // The exact count is required, so the loop below can index every stage in both arrays.
        if (!stages.isArray() || stages.toArray().size() != kStageCount) return bad("stages");
        if (!views.isArray() || views.toArray().size() != kStageCount) return bad("views");
        // The length is bounded before any entry is parsed.
        if (!journal.isArray() || journal.toArray().size() > kMostEntries) return bad("journal");
        for (int i = 0; i < kStageCount; ++i) {
            const QJsonObject o = stages.toArray()[i].toObject();
            TStageRecord& st = w.Stages[std::size_t(i)];
            const QJsonValue posed = o.value(QStringLiteral("posed"));
            const QJsonValue passed = o.value(QStringLiteral("passed"));
            if (!posed.isBool() || !passed.isBool() ||
                !IsWhole(o.value(QStringLiteral("attempts")), 0, kAttemptsPerTask) ||
                !IsWhole(o.value(QStringLiteral("attemptsUsed")), 0, 4294967295.0) ||
                !TaskFromJson(o.value(QStringLiteral("task")), i, st.Task))
                return bad("stages");
            st.Posed = posed.toBool();
            st.Passed = passed.toBool();
            st.Attempts = o.value(QStringLiteral("attempts")).toInt();
            st.AttemptsUsed = std::uint32_t(o.value(QStringLiteral("attemptsUsed")).toDouble());
            if (!views.toArray()[i].isObject()) return bad("views");
            saved.Views[std::size_t(i)] = views.toArray()[i].toObject();
        }
        for (const QJsonValue& v : journal.toArray()) {
            TJournalEntry e;
            if (!v.isObject() || !EntryFromJson(v.toObject(), e, problem)) {
                // EntryFromJson sets its own message. An element that is not an object never gets
                // that far, so the general one is given if the text is still empty.
                if (problem && problem->isEmpty()) *problem = BadField(QStringLiteral("journal"));
                return false;
            }
            w.Journal.push_back(std::move(e));
        }
        // A built-in variant is one this program has.
        const bool teachers = w.JournaledFromStart() && !w.Journal.front().Definition.empty();
        // A teacher's variant may have a number beyond the built-in ones, because its definition
        // comes with the journal.
        if (!teachers && w.Variant > VariantCount()) return bad("variant");
        // A journal kept from the start begins with its variant and seed.
        if (w.JournaledFromStart() &&
            (w.Journal.front().Variant != w.Variant || w.Journal.front().Before != w.Seed))
            return bad("journal");
    }
    // The rules the work is judged by: its journal's, or the file's; a file
    // that names none was written under the first.
    const QJsonValue rules = s.value(QStringLiteral("rules"));
    // Absent is allowed, but a number outside the known range is refused, since the work could not
    // be judged by it.
    if (!rules.isUndefined() && !IsWhole(rules, kRulesTolerant, kRules)) return bad("rules");
    w.Rules = rules.isUndefined() ? kRulesTolerant : rules.toInt();
    if (w.JournaledFromStart()) {
        // The rules were set as the work began: a file that says otherwise
        // beside its journal was changed by hand.
        if (!rules.isUndefined() && w.Rules != w.Journal.front().Rules) return bad("rules");
        // This matters for a file that names no rules: the line above gave it the first ones, and
        // the journal's opening entry overrides that.
        w.Rules = w.Journal.front().Rules;
    }
    // Nor can they be changed with the beginning: a resumed work is judged
    // under the rules it was begun with, or not taken.
    if (const std::string misfit = RulesMisfit(w); !misfit.empty()) {
        // The misfit comes back as a source text and is looked up in the "Replay" context, so it
        // replaces the usual message about a bad field.
        if (problem) *problem = QCoreApplication::translate("Replay", misfit.c_str());
        return false;
    }
    // A teacher's variant is the one its record carries; a built-in one this
    // program has.
    if (w.JournaledFromStart() && !w.Journal.front().Definition.empty()) {
        // The definition was loaded once already to check the entry; here the variant made from it
        // is kept with the work.
        w.Custom = VariantFromDefinition(w.Journal.front().Definition);
        if (!w.Custom) return bad("definition");
    } else if (w.Variant > VariantCount()) {
        return bad("variant");
    }
    // The numbers and the letters the events go by: those of the journal's
    // last renewals that drew them anew.
    for (const TJournalEntry& e : w.Journal) {
        // Renewals are applied in journal order, so a later one takes the place of an earlier one.
        // One that brought neither numbers nor letters changes nothing here.
        if (e.Kind != TEntryKind::Renewal) continue;
        if (!e.Definition.empty() && !w.UseDrawn(e.Definition)) return bad("journal");
        if (!e.Task.Letters.empty() && !w.UseLetters(e.Task.Letters)) return bad("journal");
    }

    // The facts agree with one another: a judging stage holds a task exactly
    // when it was posed, every stage before the current one was passed, and
    // the tasks done are the tasks whose last stage was.
    for (int i = 0; i < kStageCount; ++i) {
        const TStageRecord& st = w.Stages[std::size_t(i)];
        // The comparison works both ways: a stage marked posed with no task is refused, and so is
        // a task on a stage not marked posed.
        if (Judges(i) && st.Posed != HoldsTask(i, st.Task)) return bad(QStringLiteral("stages"));
        if (!Judges(i) && !(st.Task == TTask())) return bad(QStringLiteral("stages"));
        // With the work at stage 3, stages 0, 1 and 2 must be passed; stage 3 itself may be
        // either.
        if (i < w.Stage && !st.Passed) return bad(QStringLiteral("stage"));
    }
    // Compared with the number worked out from the stages just checked, so the written figure
    // cannot disagree with them.
    if (s.value(QStringLiteral("tasksDone")).toInt() != w.TasksDone())
        return bad(QStringLiteral("tasksDone"));
    // A first-version work has no journal to replay: its fields must agree.
    if (version == 1) {
        // Comes last because it reads the variant, the stage records and the views together. It
        // returns the name of the field at fault, or an empty string when the work is possible.
        const QString field = Version1Problem(saved);
        if (!field.isEmpty()) return bad(field);
    }
    // The clock goes on from the time of the last entry, the latest in journal order. The test
    // guards back(), which must not be called on an empty journal.
    if (!w.Journal.empty()) w.ResumeClockAt(w.Journal.back().Ms);
    // Not needed to resume the work, so a missing or unreadable time does not cause a refusal.
    const QJsonValue savedAt = s.value(QStringLiteral("saved"));
    if (savedAt.isString() && QDateTime::fromString(savedAt.toString(), Qt::ISODate).isValid())
        saved.SavedAt = Std(savedAt.toString());
    return true;
}
