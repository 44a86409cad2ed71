#include "model/labwork.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "model/outcomes.h"
#include "model/random.h"
#include "model/relations.h"
#include "model/simulation.h"
#include "model/variantdraw.h"
#include "model/variantfile.h"
#include "model/wrongmodels.h"
#include "ratcalc/evaluator.h"
#include "ratcalc/ratcalc.h"

namespace {

// How far a typed value may stand from the probability and still count, by
// stage: the probability stage reads a value the student may have rounded,
// the question and the independence rows want the fraction.
constexpr double kProbabilityTolerance = 0.0001;
constexpr double kQuestionTolerance = 0.000001;
constexpr double kIndependenceValueTolerance = 1e-7;
// Under the exact rules a value this near the probability but not it is
// called near and not judged.
constexpr double kNearTolerance = 0.0001;

// A statement is a record of three characters, two event letters and a bar, so statement k of a
// task starts at 3 * k and six statements take 18 characters. The indexing below depends on this
// width.
std::string Pair(char x, char y) {
    return std::string{x, y, '|'};
}

// The nearest double to a value, for the first rules' tolerances and for
// nearness; a value with a zero denominator is no number.
double ToValue(const Rational& v) {
    std::int64_t n = 0, d = 1;
    if (v.GetSmall(n, d)) return d == 0 ? std::nan("") : ToDouble(v);
    const std::string text = ToString(v);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "/0") == 0) return std::nan("");
    return ToDouble(v);
}

// Exact equality of two values, neither of which has a zero denominator
// when they are equal.
bool SameValue(const Rational& a, const Rational& b) {
    std::int64_t an = 0, ad = 1, bn = 0, bd = 1;
    if (a.GetSmall(an, ad) && b.GetSmall(bn, bd)) return ad != 0 && an == bn && ad == bd;
    return ToString(a) == ToString(b);
}

Rational FromExact(const TExact& p) {
    return Rational::Fraction(std::int64_t(p.Num), std::int64_t(p.Den));
}

// The steady clock does not follow changes of the system time, so times taken from it never run
// backwards; Replay refuses an entry dated before the previous one.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

namespace {

bool IsPermutation(const std::string& letters) {
    if (letters.size() != std::size_t(kEvents)) return false;
    std::string sorted = letters;
    std::sort(sorted.begin(), sorted.end());
    return sorted == "ABCDEF";
}

// The file's letter of each event the work names `shown`.
char FileLetter(const std::string& letters, char shown) {
    return letters.empty() ? shown : letters[std::size_t(shown - 'A')];
}

char ShownLetter(const std::string& letters, char file) {
    const std::size_t at = letters.find(file);
    return at == std::string::npos ? file : char('A' + at);
}

}  // namespace

std::optional<Rational> ReadExact(const std::string& text) {
    EvalResult r = EvaluateWithNotes(text);
    if (!r.Notes.empty()) return std::nullopt;
    return std::move(r.Value);
}

std::optional<std::string> ReadAnswer(const std::string& text) {
    const std::optional<Rational> v = ReadExact(text);
    if (!v) return std::nullopt;
    return ToString(*v);
}

Rational FromJournal(const std::string& exact) {
    const std::size_t slash = exact.find('/');
    const std::string den = slash == std::string::npos ? "1" : exact.substr(slash + 1);
    return Rational(Verylong(exact.substr(0, slash)), Verylong(den));
}

TQuestionRow ExactRow(const std::string& label, const TExact& p) {
    return {label, FromExact(p), p.Value()};
}

// True for the symmetric relations, where XY and YX state the same thing and the pair is written
// with the lower letter first. An inclusion has a direction, so AB and BA are two different
// statements.
bool OrderedPairs(StageKind kind) {
    return kind != StageKind::Inclusion;
}

// The one place that decides whether a statement holds; drawing, judging and hints must agree with
// it. The stages that show frequencies have no relation, and asking for one is a programming
// error, hence the throw.
bool Relation(StageKind kind, const TExperiment& e, char x, char y) {
    switch (kind) {
        case StageKind::Inclusion:
            return Implies(e, x, y);
        case StageKind::Incompatibility:
            return AreIncompatible(e, x, y);
        case StageKind::Independence:
            return AreIndependent(e, x, y);
        default:
            throw std::logic_error("no relation on this stage");
    }
}

// The variant's true pairs as joined three-character records, so the size divided by 3 is their
// number; it may be empty.
std::string TruePairs(StageKind kind, const TExperiment& e) {
    switch (kind) {
        case StageKind::Inclusion:
            return e.Inclusions;
        case StageKind::Incompatibility:
            return IncompatiblePairs(e);
        case StageKind::Independence:
            return IndependentPairs(e);
        default:
            throw std::logic_error("no relation on this stage");
    }
}

std::string DrawStatements(const std::string& truePairs, bool ordered, std::uint32_t& random) {
    const int n = static_cast<int>(truePairs.size() / 3);
    const int r = NextRandom(random);
    std::string statements = n > 0 ? truePairs.substr(3 * std::size_t(r % n), 3) : std::string();
    while (statements.size() < kStatementsText) {
        const char first = char('A' + NextRandom(random) % (ordered ? kEvents - 1 : kEvents));
        char second;
        do second = char('A' + NextRandom(random) % kEvents);
        while (ordered ? second <= first : second == first);
        const std::string candidate = Pair(first, second);
        bool present = false;
        for (std::size_t i = 0; i < statements.size(); i += 3)
            present = present || statements.compare(i, 3, candidate) == 0;
        if (!present) statements += candidate;
    }
    // The true one changes places with the statement at a random place, so
    // that no box is true by its place alone.
    const std::size_t place = 3 * std::size_t(NextRandom(random) % kStatements);
    for (std::size_t i = 0; i < 3; ++i) std::swap(statements[i], statements[place + i]);
    return statements;
}

bool AreWellFormedStatements(const std::string& statements, bool ordered) {
    if (statements.size() != kStatementsText) return false;
    for (std::size_t k = 0; k < 6; ++k) {
        const char x = statements[3 * k], y = statements[3 * k + 1];
        if (x < 'A' || x > 'F' || y < 'A' || y > 'F' || statements[3 * k + 2] != '|') return false;
        if (ordered ? y <= x : y == x) return false;
        for (std::size_t j = 0; j < k; ++j)
            if (statements.compare(3 * j, 2, statements, 3 * k, 2) == 0) return false;
    }
    return true;
}

TTask PoseTask(StageKind kind, const TExperiment& e, std::uint32_t& random) {
    TTask t;
    if (kind == StageKind::Probability)
        t.Event = e.Ask[std::size_t(NextRandom(random)) % e.Ask.size()];
    else if (IsRelation(kind))
        t.Statements = DrawStatements(TruePairs(kind, e), OrderedPairs(kind), random);
    else
        throw std::logic_error("an observation stage poses no task");
    return t;
}

std::vector<TQuestionRow> QuestionRows(StageKind kind, const TExperiment& e, char x, char y) {
    std::vector<TQuestionRow> rows{ExactRow(std::string(1, x), ExactProb(e, x)),
                                   ExactRow(std::string(1, y), ExactProb(e, y))};
    if (kind == StageKind::Incompatibility) {
        TQuestionRow u = ExactRow(std::string{x, '+', y}, ExactUnion(e, x, y));
        // The first rules' tolerance was held against the sum of the doubles
        // less the joint one, as the table gave them.
        u.Expected = Prob(e, x) + Prob(e, y) - Prob(e, x, y);
        rows.push_back(std::move(u));
    }
    return rows;
}

namespace {

bool Blank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

}  // namespace

bool IsDecimalText(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] == '.' || text[i] == ',') &&
            ((i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9') ||
             (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')))
            return true;
    return false;
}

TValueJudgement JudgeValue(int rules, StageKind kind, const std::string& text,
                           const Rational& value, const TQuestionRow& expected) {
    const double v = ToValue(value);
    if (rules <= kRulesTolerant)
        return ValueIsRight(kind, v, expected.Expected) ? TValueJudgement::Right
                                                        : TValueJudgement::Wrong;
    if (Blank(text)) return TValueJudgement::Wrong;
    // Right is exact; nearness only decides whether a wrong value is said
    // to be near (and, as before, by the doubles).
    if (SameValue(value, expected.Exact)) return TValueJudgement::Right;
    // A fraction typed is what the student counted: when it is not the
    // probability it is a miscount, however near.
    if (rules > kRulesExact && !IsDecimalText(text)) return TValueJudgement::Wrong;
    return std::fabs(v - expected.Expected) <= kNearTolerance ? TValueJudgement::Close
                                                              : TValueJudgement::Wrong;
}

// Lists every box whose tick disagrees with its statement, where FirstWrongTick stops at the
// first. The loop stops at the shorter of the two strings, so partial input gives a partial list
// and no reading past the end.
std::vector<int> WrongTicks(StageKind kind, const TExperiment& e, const std::string& statements,
                            const std::string& ticks) {
    std::vector<int> wrong;
    for (std::size_t k = 0; k < 6 && 3 * k + 1 < statements.size() && k < ticks.size(); ++k)
        if (Relation(kind, e, statements[3 * k], statements[3 * k + 1]) != (ticks[k] == '1'))
            wrong.push_back(int(k));
    return wrong;
}

namespace {

// The true statements of a task, and how many records two tasks share.
std::string TrueOnes(StageKind kind, const TExperiment& e, const std::string& statements) {
    // Records stay in the order of their boxes, as many as hold; the result is empty when none
    // does.
    std::string t;
    for (std::size_t k = 0; k + 2 < statements.size(); k += 3)
        if (Relation(kind, e, statements[k], statements[k + 1])) t += statements.substr(k, 3);
    return t;
}

bool Shares(const std::string& statements, const std::string& record) {
    for (std::size_t k = 0; k + 2 < statements.size(); k += 3)
        if (statements.compare(k, 3, record) == 0) return true;
    return false;
}

// A renewed relation task is a new question: where the variant has more
// than one true pair the set of its true statements is another, and the other
// statements are new too: none of the old ones among the 30 ordered pairs of
// an inclusion, at most two among the 15 pairs of the other relations (six
// new ones of fifteen are too few to draw from).
int StatementsKept(StageKind kind) {
    return OrderedPairs(kind) ? 2 : 0;
}

// The records of a task's statements in one order, so that two tasks with
// the same true statements in other places compare equal.
std::string Sorted(const std::string& records) {
    std::vector<std::string> r;
    for (std::size_t k = 0; k + 2 < records.size(); k += 3) r.push_back(records.substr(k, 3));
    std::sort(r.begin(), r.end());
    std::string out;
    for (const std::string& x : r) out += x;
    return out;
}

bool IsNewQuestion(StageKind kind, const TExperiment& e, const std::string& old,
                   const std::string& now, int rules) {
    std::string oldTrue = TrueOnes(kind, e, old);
    std::string nowTrue = TrueOnes(kind, e, now);
    // The exact rules compared them place by place, and their works replay
    // so; the same true statements in other places are the same answer.
    if (rules > kRulesExact) {
        oldTrue = Sorted(oldTrue);
        nowTrue = Sorted(nowTrue);
    }
    const bool several = TruePairs(kind, e).size() > 3;
    if (several && nowTrue == oldTrue) return false;
    int kept = 0;
    for (std::size_t k = 0; k + 2 < now.size(); k += 3) {
        const std::string record = now.substr(k, 3);
        // A true one may come back (an old task may have held them all);
        // the set of them is another.
        if (Relation(kind, e, record[0], record[1])) continue;
        if (Shares(old, record)) ++kept;
    }
    return kept <= StatementsKept(kind);
}

}  // namespace

TTask RenewTask(StageKind kind, const TExperiment& e, const TTask& previous, int rules,
                std::uint32_t& random) {
    if (rules <= kRulesTolerant) return PoseTask(kind, e, random);
    // Drawn again until it differs; the draws are the generator's, so a
    // replay draws the same. A bounded number of tries, the last one kept.
    constexpr int kTries = 200;
    TTask t;
    for (int i = 0; i < kTries; ++i) {
        t = PoseTask(kind, e, random);
        const bool differs = kind == StageKind::Probability
                                 ? t.Event != previous.Event
                                 : IsNewQuestion(kind, e, previous.Statements, t.Statements, rules);
        if (differs) break;
    }
    return t;
}

bool AnsweredBySolution(StageKind kind, const TExperiment& before, const TTask& previous,
                        const TExperiment& after, const TTask& next) {
    if (kind == StageKind::Probability)
        return previous.Event != 0 && next.Event != 0 &&
               SameValue(FromExact(ExactProb(before, previous.Event)),
                         FromExact(ExactProb(after, next.Event)));
    return Sorted(TrueOnes(kind, before, previous.Statements)) ==
           Sorted(TrueOnes(kind, after, next.Statements));
}

bool DrawsNewNumbers(const TLabWork& w) {
    if (w.Rules <= kRulesExact || w.Table || !w.JournaledFromStart() || w.Variant < 1 ||
        w.Variant > VariantCount())
        return false;
    const std::string& definition = w.Journal.front().Definition;
    if (definition.empty()) return false;
    // Only the built-in's own draw for this seed: a teacher's file is not
    // in the record as the parameters it was drawn from.
    const std::string& source = BuiltinSource(w.Variant);
    if (!HasParameters(source)) return false;
    const auto d = DrawVariant(source, w.Variant, w.Seed);
    return d && d->Definition == definition;
}

namespace {

// A seed of a new draw from the work's generator (15 bits a step); never 0,
// which says "no draw" in a task.
std::uint32_t DrawSeed(std::uint32_t& random) {
    for (;;) {
        const auto a = std::uint32_t(NextRandom(random));
        const auto b = std::uint32_t(NextRandom(random));
        const auto c = std::uint32_t(NextRandom(random));
        const std::uint32_t seed = a << 17 | b << 2 | (c & 3u);
        if (seed != 0) return seed;
    }
}

}  // namespace

TTask RenewTask(const TLabWork& w, int stage, const TTask& previous, std::uint32_t& random,
                std::string* definition) {
    const StageKind kind = KindOf(stage);
    const TExperiment& now = w.Experiment();
    if (DrawsNewNumbers(w)) {
        // New numbers, drawn until the solution just shown does not answer
        // the task posed on them; a bounded number of draws, after which the
        // letters are the way out, as for a variant with no parameters.
        const std::string& source = BuiltinSource(w.Variant);
        constexpr int kDraws = 64;
        for (int i = 0; i < kDraws; ++i) {
            const std::uint32_t seed = DrawSeed(random);
            const auto d = DrawVariant(source, w.Variant, seed);
            // The same numbers again would be no new draw.
            if (!d || d->Definition == now.Source) continue;
            TTask t = PoseTask(kind, *d->Experiment, random);
            if (AnsweredBySolution(kind, now, previous, *d->Experiment, t)) continue;
            t.Draw = seed;
            if (definition) *definition = d->Definition;
            return t;
        }
    }
    const std::string pairs = IsRelation(kind) ? TruePairs(kind, now) : std::string();
    const TExperimentPtr file = w.FileExperiment();
    if (w.Rules <= kRulesExact || pairs.size() != 3 || w.Table || !file || file->Source.empty())
        return RenewTask(kind, now, previous, w.Rules, random);
    // One true statement only: every task of the table holds it, and the
    // solution just shown has named it. The events are named anew, drawn
    // until the true statement is another in the new letters.
    const std::string current = w.Letters.empty() ? std::string("ABCDEF") : w.Letters;
    const char x = pairs[0], y = pairs[1];
    std::string letters = current;
    for (int tries = 0; tries < 200; ++tries) {
        std::string shown = "ABCDEF";
        for (int i = kEvents - 1; i > 0; --i)
            std::swap(shown[std::size_t(i)], shown[std::size_t(NextRandom(random) % (i + 1))]);
        // New letter i names the event the work called shown[i] so far.
        std::string next(std::size_t(kEvents), ' ');
        for (std::size_t i = 0; i < std::size_t(kEvents); ++i)
            next[i] = FileLetter(current, shown[i]);
        const char nx = ShownLetter(shown, x), ny = ShownLetter(shown, y);
        // An inclusion is a statement about an ordered pair; the other
        // relations' statements are about unordered ones.
        const bool directed = !OrderedPairs(kind);
        const bool same =
            directed ? nx == x && ny == y : (nx == x && ny == y) || (nx == y && ny == x);
        letters = next;
        if (!same) break;
    }
    const TExperimentPtr renamed = RelabeledExperiment(*file, letters);
    if (!renamed) return RenewTask(kind, now, previous, w.Rules, random);
    // The statements drawn on the events as now named, none of the old
    // false ones kept beyond what a new question allows.
    TTask t = RenewTask(kind, *renamed, previous, w.Rules, random);
    t.Letters = letters;
    return t;
}

// Judges by distance alone, with a tolerance chosen by stage. A value off by 0.00005 is right on
// the probability stage, where 0.0001 is allowed, and wrong on the inclusion and incompatibility
// questions, where 0.000001 is.
bool ValueIsRight(StageKind kind, double value, double expected) {
    const double tolerance = kind == StageKind::Probability    ? kProbabilityTolerance
                             : kind == StageKind::Independence ? kIndependenceValueTolerance
                                                               : kQuestionTolerance;
    // A value that is not a number (a zero denominator) is never within it.
    return std::fabs(value - expected) <= tolerance;
}

bool AsksAgainAfterWrongValue(StageKind kind, int rules) {
    return rules <= kRulesTolerant && kind == StageKind::Inclusion;
}

// The record.

int TLabWork::TasksDone() const {
    // A task counts once its closing stage is passed. Passing stage 0 alone adds nothing; passing
    // stage 1 completes the first task.
    int done = 0;
    for (int s = 0; s < kStageCount; ++s)
        if (ClosesTask(s) && Stages[std::size_t(s)].Passed) ++done;
    return done;
}

const TExperiment& TLabWork::Experiment() const {
    if (Table) return *Table;
    if (!Chosen()) throw std::logic_error("no variant chosen");
    if (relabeled_) return *relabeled_;
    if (Drawn) return *Drawn;
    if (Custom) return *Custom;
    return BuiltinVariant(Variant);
}

TExperimentPtr TLabWork::ExperimentPtr() const {
    // A table lent by a test is not owned: the pointer shares no ownership.
    if (Table) return TExperimentPtr(std::shared_ptr<void>(), Table);
    if (!Chosen()) return nullptr;
    if (relabeled_) return relabeled_;
    if (Drawn) return Drawn;
    return Custom ? Custom : BuiltinPtr(Variant);
}

bool TLabWork::UseDrawn(const std::string& definition) {
    const TExperimentPtr e = VariantFromDefinition(definition);
    if (!e) return false;
    // A draw names the events its own way: the letters start afresh.
    Drawn = e;
    Letters.clear();
    relabeled_ = nullptr;
    return true;
}

bool TLabWork::UseLetters(const std::string& letters) {
    if (letters.empty()) {
        Letters.clear();
        relabeled_ = nullptr;
        return true;
    }
    const TExperimentPtr file = FileExperiment();
    const TExperimentPtr renamed = file ? RelabeledExperiment(*file, letters) : nullptr;
    if (!renamed) return false;
    Letters = letters;
    relabeled_ = letters == "ABCDEF" ? nullptr : renamed;
    return true;
}

TExperimentPtr TLabWork::FileExperiment() const {
    if (!Chosen()) return nullptr;
    if (Drawn) return Drawn;
    return Custom ? Custom : BuiltinPtr(Variant);
}

TExperimentPtr RelabeledExperiment(const TExperiment& e, const std::string& letters) {
    if (!IsPermutation(letters) || e.Source.empty()) return nullptr;
    static std::mutex guard;
    static std::map<std::pair<std::string, std::string>, TExperimentPtr> kept;
    const std::lock_guard<std::mutex> lock(guard);
    const auto key = std::make_pair(e.Source, letters);
    if (const auto it = kept.find(key); it != kept.end()) return it->second;
    // The definition with each event's lines under its new letter, and the
    // letters of the inclusions' order and of the events asked renamed.
    std::istringstream in(e.Source);
    std::string text, line;
    while (std::getline(in, line)) {
        const std::size_t b = line.find_first_not_of(" \t");
        if (b != std::string::npos && line[b] >= 'A' && line[b] <= 'F' &&
            (b + 1 == line.size() || line[b + 1] == ' ' || line[b + 1] == '.' ||
             line[b + 1] == '='))
            line[b] = ShownLetter(letters, line[b]);
        else if (b != std::string::npos &&
                 (line.compare(b, 10, "inclusions") == 0 || line.compare(b, 3, "ask") == 0)) {
            const std::size_t eq = line.find('=');
            for (std::size_t i = eq == std::string::npos ? line.size() : eq + 1; i < line.size();
                 ++i)
                if (line[i] >= 'A' && line[i] <= 'F') line[i] = ShownLetter(letters, line[i]);
        }
        text += line + "\n";
    }
    const TVariantLoad load = LoadVariant(text, e.FileName);
    TExperimentPtr made;
    if (load.Experiment) {
        auto copy = std::make_shared<TExperiment>(*load.Experiment);
        copy->Builtin = e.Builtin;
        copy->Number = e.Number;
        made = copy;
    }
    kept.emplace(key, made);
    return made;
}

// A finished work has Stage equal to kStageCount, one past the array, so the last stage stands in
// for it.
const TStageRecord& TLabWork::Current() const {
    return Stages[std::size_t(std::min(Stage, kStageCount - 1))];
}

bool TLabWork::JournaledFromStart() const {
    return !Journal.empty() && Journal.front().Kind == TEntryKind::VariantChosen;
}

// The time of the work in milliseconds. A Clock set from outside wins; otherwise a negative
// clockStart_ means the clock is not running and the time stands at its base. After
// ResumeClockAt(5000), a call 200 ms later gives 5200.
std::int64_t TLabWork::Now() const {
    if (Clock) return Clock();
    if (clockStart_ < 0) return clockBase_;
    return clockBase_ + (SteadyMs() - clockStart_);
}

void TLabWork::ResumeClockAt(std::int64_t ms) {
    clockBase_ = ms;
    clockStart_ = SteadyMs();
}

// The entry is applied before it is filed because choosing a variant clears the journal; the other
// way round that entry would erase itself. OnEntry therefore sees the new state. Its argument
// refers into the journal vector, so it should not be kept beyond the next entry.
void TLabWork::Append(TJournalEntry entry) {
    Apply(entry);
    Journal.push_back(std::move(entry));
    if (OnEntry) OnEntry(Journal.back());
}

void TLabWork::Apply(const TJournalEntry& e) {
    TStageRecord* st = IsStage(e.Stage) ? &Stages[std::size_t(e.Stage)] : nullptr;
    switch (e.Kind) {
        case TEntryKind::VariantChosen: {
            Variant = e.Variant;
            Rules = e.Rules;
            Table = nullptr;
            Custom = e.Definition.empty() ? nullptr : VariantFromDefinition(e.Definition);
            // A definition that does not load leaves no variant (the
            // replay and the session's reader refuse such a work first).
            if (!e.Definition.empty() && !Custom) Variant = 0;
            Student = e.Student;
            Letters.clear();
            relabeled_ = nullptr;
            Drawn = nullptr;
            Seed = e.Before;
            Stage = 0;
            Stages = {};
            TaskMs = {};
            Journal.clear();
            break;
        }
        case TEntryKind::TaskPosed:
            if (!st) break;
            st->Posed = true;
            st->Task = e.Task;
            st->Attempts = 0;
            break;
        case TEntryKind::QuestionDrawn:
            if (st) st->Task.Question = e.Task.Question;
            break;
        case TEntryKind::Check:
            if (!st) break;
            if (!e.Again && e.Verdict.Kind != TVerdictKind::Close) {
                ++st->Attempts;
                ++st->AttemptsUsed;
            }
            if (e.Verdict.IsRight()) st->Passed = true;
            break;
        case TEntryKind::Renewal:
            if (!st) break;
            st->Task = e.Task;
            st->Attempts = 0;
            st->Posed = true;
            // The work goes on on the new numbers, and the events by their
            // new letters, from here on.
            if (!e.Definition.empty()) UseDrawn(e.Definition);
            if (!e.Task.Letters.empty()) UseLetters(e.Task.Letters);
            break;
        case TEntryKind::Run:
            if (st) st->Posed = true;
            break;
        case TEntryKind::Move: {
            // Going on from a stage that judges nothing passes it, as a
            // stage passed by its one look.
            if (st && e.To > e.Stage && !Judges(e.Stage) && !st->Passed) {
                st->Passed = true;
                ++st->Attempts;
                ++st->AttemptsUsed;
            }
            Stage = e.To;
            if (IsStage(e.To) && !Judges(e.To)) Stages[std::size_t(e.To)].Posed = true;
            break;
        }
        case TEntryKind::StudentChanged:
            Student = e.Student;
            break;
        case TEntryKind::ReportWritten:
        case TEntryKind::Note:
        case TEntryKind::Unjournaled:
        case TEntryKind::Count:
            break;
    }
}

void TLabWork::ChooseVariant(int variant, std::uint32_t seed, const TStudent& student) {
    ChooseVariant(BuiltinPtr(variant), seed, student);
}

void TLabWork::ChooseVariant(const TExperimentPtr& experiment, std::uint32_t seed,
                             const TStudent& student) {
    if (!experiment) throw std::invalid_argument("no experiment");
    ResumeClockAt(0);
    TJournalEntry e;
    e.Kind = TEntryKind::VariantChosen;
    e.Variant = std::max(1, experiment->Number);
    if (!experiment->Builtin) {
        RememberDefinition(experiment);
        e.Definition = experiment->Source;
        e.DefinitionHash = experiment->Hash;
    }
    e.AnswersHash = experiment->AnswersHash;
    e.Rules = kRules;
    e.Student = student;
    e.Before = e.After = seed;
    e.Ms = 0;
    Append(std::move(e));
}

void TLabWork::Pose(int stage, std::uint32_t& random) {
    if (!Judges(stage)) throw std::logic_error("only a judging stage poses a task");
    TJournalEntry e;
    e.Kind = TEntryKind::TaskPosed;
    e.Ms = Now();
    e.Stage = stage;
    e.Before = random;
    e.Task = PoseTask(KindOf(stage), Experiment(), random);
    // PoseTask has advanced random by now. Before had to be taken ahead of the draw, or a replay
    // could not start from the same state.
    e.After = random;
    Append(std::move(e));
}

int TLabWork::Question(int stage, std::uint32_t& random) {
    const TTask& task = Stages[std::size_t(stage)].Task;
    if (task.Question >= 0) return task.Question;
    TJournalEntry e;
    e.Kind = TEntryKind::QuestionDrawn;
    e.Ms = Now();
    e.Stage = stage;
    e.Before = random;
    e.Task.Question = NextRandom(random) % kStatements;
    e.After = random;
    const int q = e.Task.Question;
    Append(std::move(e));
    return q;
}

// The common end of the checks: the caller supplies the stage, the answer and the verdict, and
// this adds the time, the task and the attempt number. The number is taken before Append counts
// the attempt. With one attempt behind, a Close answer is filed as attempt 2, is not counted, and
// the next answer is attempt 2 again.
TCheckOutcome TLabWork::Judged(TJournalEntry e) {
    const TStageRecord& st = Stages[std::size_t(e.Stage)];
    e.Kind = TEntryKind::Check;
    e.Ms = Now();
    // The task judged goes with the check: a later renewal does not change
    // what this answer was about.
    e.Task = st.Task;
    e.Attempt = e.Again ? st.Attempts : st.Attempts + 1;
    TCheckOutcome out{true, e.Verdict};
    Append(std::move(e));
    return out;
}

TCheckOutcome TLabWork::CheckProbability(int stage, const std::string& text) {
    const TStageRecord& st = Stages[std::size_t(stage)];
    const std::optional<Rational> value = ReadExact(text);
    if (!value || st.Task.Event == 0) return {};
    TJournalEntry e;
    e.Stage = stage;
    e.Texts = {text};
    e.Values = {ToString(*value)};
    switch (JudgeValue(Rules, KindOf(stage), text, *value,
                       ExactRow({}, ExactProb(Experiment(), st.Task.Event)))) {
        case TValueJudgement::Right:
            break;
        case TValueJudgement::Wrong:
            e.Verdict = {TVerdictKind::WrongValue, 0};
            break;
        case TValueJudgement::Close:
            e.Verdict = {TVerdictKind::Close, 0};
            break;
    }
    return Judged(std::move(e));
}

namespace {

// Each text read as an exact fraction (and as the journal writes it);
// false when one cannot be read whole.
bool ReadAnswers(const std::vector<std::string>& texts, std::vector<Rational>& exact,
                 std::vector<std::string>& values) {
    for (const std::string& t : texts) {
        std::optional<Rational> v = ReadExact(t);
        if (!v) return false;
        values.push_back(ToString(*v));
        exact.push_back(std::move(*v));
    }
    return true;
}

// The first box whose tick disagrees with its statement, or -1.
int FirstWrongTick(StageKind kind, const TExperiment& ex, const std::string& statements,
                   const std::string& ticks) {
    for (std::size_t k = 0; k < 6; ++k) {
        const bool holds = Relation(kind, ex, statements[3 * k], statements[3 * k + 1]);
        if (holds != (ticks[k] == '1')) return int(k);
    }
    return -1;
}

// Exactly six characters, each 0 or 1. FirstWrongTick reads six of them without checking, so its
// callers have to test the form first.
bool WellFormedTicks(const std::string& ticks) {
    if (ticks.size() != 6) return false;
    for (char c : ticks)
        if (c != '0' && c != '1') return false;
    return true;
}

}  // namespace

TCheckOutcome TLabWork::CheckTicks(int stage, const std::string& ticks) {
    const TStageRecord& st = Stages[std::size_t(stage)];
    if (st.Task.Statements.size() != kStatementsText || !WellFormedTicks(ticks)) return {};
    const int wrong = FirstWrongTick(KindOf(stage), Experiment(), st.Task.Statements, ticks);
    if (wrong < 0) return {false, {}, true};
    TJournalEntry e;
    e.Stage = stage;
    e.Ticks = ticks;
    e.Verdict = {TVerdictKind::WrongTick, wrong};
    return Judged(std::move(e));
}

TCheckOutcome TLabWork::CheckQuestion(int stage, const std::string& ticks,
                                      const std::vector<std::string>& texts, bool again) {
    const TStageRecord& st = Stages[std::size_t(stage)];
    const TTask& task = st.Task;
    if (task.Statements.size() != kStatementsText || task.Question < 0 || !WellFormedTicks(ticks))
        return {};
    const char x = task.Statements[3 * std::size_t(task.Question)];
    const char y = task.Statements[3 * std::size_t(task.Question) + 1];
    const std::vector<TQuestionRow> rows = QuestionRows(KindOf(stage), Experiment(), x, y);
    if (texts.size() != rows.size()) return {};
    TJournalEntry e;
    e.Stage = stage;
    e.Ticks = ticks;
    e.Texts = texts;
    std::vector<Rational> exact;
    if (!ReadAnswers(texts, exact, e.Values)) return {};
    // A wrong row makes the answer wrong; a row only near its value leaves
    // it unjudged when nothing else is wrong.
    int near = -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TValueJudgement j = JudgeValue(Rules, KindOf(stage), texts[r], exact[r], rows[r]);
        if (j == TValueJudgement::Close && near < 0) near = int(r);
        if (j == TValueJudgement::Wrong) {
            e.Verdict = {TVerdictKind::WrongValue, int(r)};
            break;
        }
    }
    if (e.Verdict.IsRight() && near >= 0) e.Verdict = {TVerdictKind::Close, near};
    // Only the stage that asks the question again has a check within the
    // attempt before it.
    e.Again = again && AsksAgainAfterWrongValue(KindOf(stage), Rules) && st.Attempts > 0;
    return Judged(std::move(e));
}

TCheckOutcome TLabWork::CheckIndependence(int stage, const std::string& ticks,
                                          const std::vector<std::string>& texts) {
    const TStageRecord& st = Stages[std::size_t(stage)];
    const std::string& s = st.Task.Statements;
    if (s.size() != kStatementsText || !WellFormedTicks(ticks) || texts.size() != 6) return {};
    TJournalEntry e;
    e.Stage = stage;
    e.Ticks = ticks;
    e.Texts = texts;
    std::vector<Rational> exact;
    if (!ReadAnswers(texts, exact, e.Values)) return {};
    const TExperiment& ex = Experiment();
    // The ticks come first, as on the other relation stages: a value judged
    // beside a wrong tick would tell which rows are dependent.
    if (Rules > kRulesExact) {
        const int wrong = FirstWrongTick(StageKind::Independence, ex, s, ticks);
        if (wrong >= 0) {
            e.Verdict = {TVerdictKind::WrongTick, wrong};
            return Judged(std::move(e));
        }
    }
    int near = -1;
    for (std::size_t k = 0; k < 6; ++k) {
        const char x = s[3 * k], y = s[3 * k + 1];
        if (Relation(StageKind::Independence, ex, x, y) != (ticks[k] == '1')) {
            e.Verdict = {TVerdictKind::WrongTick, int(k)};
            break;
        }
        const TValueJudgement j = JudgeValue(Rules, StageKind::Independence, texts[k], exact[k],
                                             ExactRow({}, ExactProb(ex, x, y)));
        if (j == TValueJudgement::Close && near < 0) near = int(k);
        if (j == TValueJudgement::Wrong) {
            e.Verdict = {TVerdictKind::WrongValue, int(k)};
            break;
        }
    }
    if (e.Verdict.IsRight() && near >= 0) e.Verdict = {TVerdictKind::Close, near};
    return Judged(std::move(e));
}

namespace {

// The rows a check answered: their labels (the events, "XY" or "X+Y") and
// probabilities; empty when the check is not one about values.
std::vector<TQuestionRow> CheckedRows(const TLabWork& w, const TJournalEntry& c) {
    if (!IsStage(c.Stage) || !w.Chosen()) return {};
    const StageKind kind = KindOf(c.Stage);
    const TExperimentPtr at = ExperimentAt(w, c);
    const TExperiment& e = *at;
    const std::string& s = c.Task.Statements;
    if (kind == StageKind::Probability) {
        if (c.Task.Event < 'A' || c.Task.Event > 'F') return {};
        return {ExactRow(std::string(1, c.Task.Event), ExactProb(e, c.Task.Event))};
    }
    if (s.size() != kStatementsText) return {};
    if (kind == StageKind::Independence) {
        std::vector<TQuestionRow> rows;
        for (std::size_t k = 0; k < s.size(); k += 3)
            rows.push_back(ExactRow(s.substr(k, 2), ExactProb(e, s[k], s[k + 1])));
        return rows;
    }
    if (c.Task.Question < 0 || c.Texts.empty()) return {};
    const std::size_t q = 3 * std::size_t(c.Task.Question);
    return QuestionRows(kind, e, s[q], s[q + 1]);
}

}  // namespace

std::vector<int> WrongValueRows(const TLabWork& w, const TJournalEntry& c) {
    std::vector<int> wrong;
    // Under the newer rules nothing is said of a value beside a wrong tick.
    if (w.Rules > kRulesExact && c.Verdict.Kind == TVerdictKind::WrongTick) return wrong;
    const std::vector<TQuestionRow> rows = CheckedRows(w, c);
    for (std::size_t r = 0; r < rows.size() && r < c.Values.size() && r < c.Texts.size(); ++r)
        if (JudgeValue(w.Rules, KindOf(c.Stage), c.Texts[r], FromJournal(c.Values[r]), rows[r]) ==
            TValueJudgement::Wrong)
            wrong.push_back(int(r));
    return wrong;
}

TWrongValue WrongValueHint(const TLabWork& w, const TJournalEntry& c, int row) {
    const std::vector<TQuestionRow> rows = CheckedRows(w, c);
    if (row < 0 || std::size_t(row) >= rows.size() || std::size_t(row) >= c.Values.size())
        return {};
    const TQuestionRow& asked = rows[std::size_t(row)];
    const Rational v = FromJournal(c.Values[std::size_t(row)]);
    if (SameValue(v, asked.Exact)) return {};
    const TExperimentPtr at = ExperimentAt(w, c);
    const TExperiment& e = *at;
    const auto is = [&v](const Rational& p) { return SameValue(v, p); };
    const auto P = [&e](char a, char b = 0) { return FromExact(ExactProb(e, a, b ? b : -1)); };
    const std::string& label = asked.Label;
    const bool pair = label.size() == 2, sum = label.size() == 3;
    const char x = label[0], y = label.size() > 1 ? label.back() : 0;
    if (sum) {
        if (ExactProb(e, x, y).Num > 0 && is(P(x) + P(y))) return {THint::Sum};
        if (is(P(x, y))) return {THint::Intersection};
    }
    if (pair && !AreIndependent(e, x, y) && is(P(x) * P(y))) return {THint::Product, 0, x, y};
    if (!pair && !sum) {
        const Rational half = Rational::Fraction(1, 2);
        if (!SameValue(asked.Exact, half) && is(Rational::Integer(1) - asked.Exact))
            return {THint::Complement};
        if (w.Rules > kRulesExact && !w.Table) {
            const TWrongModels& m = WrongModelsOf(e, x);
            const auto equals = [&is](const std::optional<TExact>& p) {
                return p && is(FromExact(*p));
            };
            // The draws read the other way first: where that gives the same
            // value as outcomes taken as equally likely (an urn of equal
            // counts), it is the more particular mistake.
            if (equals(m.Replacement))
                return {m.WithoutReplacement ? THint::WithoutReplacement : THint::WithReplacement};
            if (equals(m.EqualOutcomes)) return {THint::EqualOutcomes};
            if (equals(m.AtLeast)) return {THint::AtLeast};
            if (equals(m.OneMore) || equals(m.OneLess)) return {THint::OneOutcomeOff};
        }
        if (w.Rules <= kRulesExact)
            for (char z = 'A'; z <= 'F'; ++z)
                if (z != x && !SameValue(P(z), asked.Exact) && is(P(z)))
                    return {THint::OtherEvent, z};
    }
    // A count of outcomes: the space is known only for the experiment's own
    // table, not for one a test lends.
    std::int64_t n = 0, d = 1;
    if (!w.Table && v.GetSmall(n, d) && d == 1 && n >= 0) {
        const TEventSet set = sum ? TEventSet{{}, std::string{x, y}} : TEventSet{label, {}};
        if (w.Rules <= kRulesExact || e.Outcomes.EquallyLikely) {
            if (std::uint64_t(n) == WeightOf(e.Outcomes, set)) return {THint::Count};
        } else {
            // A weight is no number of outcomes: what is counted here is
            // the outcomes themselves.
            std::uint64_t outcomes = 0;
            for (const TOutcome& o : e.Outcomes.Items) outcomes += Belongs(o, set);
            if (std::uint64_t(n) == outcomes) return {THint::OutcomesCounted};
        }
    }
    if (w.Rules > kRulesExact && !std::isnan(ToValue(v))) {
        // No probability at all, whatever was meant (a sum above 1 and a
        // count were named above).
        if (Rational::Integer(0) > v) return {THint::Negative};
        if (v > Rational::Integer(1)) return {THint::AboveOne};
    }
    // Another event's probability, last: it may be a slip of the letter or
    // a value that only happens to agree, so it is asked, not asserted.
    if (w.Rules > kRulesExact && !pair && !sum)
        for (char z = 'A'; z <= 'F'; ++z)
            if (z != x && !SameValue(P(z), asked.Exact) && is(P(z))) return {THint::OtherEvent, z};
    return {};
}

TExperimentPtr ExperimentAt(const TLabWork& w, const TJournalEntry& entry) {
    if (w.Table || (w.Letters.empty() && !w.Drawn)) return w.ExperimentPtr();
    // The numbers and the letters of the last renewals that gave them before
    // it: the entry found by its place in the journal, or a copy by its value.
    const auto before = [&w](const auto& isIt, TExperimentPtr& found) {
        TExperimentPtr numbers;
        std::string letters;
        for (const TJournalEntry& j : w.Journal) {
            if (isIt(j)) {
                const TExperimentPtr base =
                    numbers ? numbers : (w.Custom ? w.Custom : BuiltinPtr(w.Variant));
                found = letters.empty() || letters == "ABCDEF"
                            ? base
                            : RelabeledExperiment(*base, letters);
                return true;
            }
            if (j.Kind != TEntryKind::Renewal) continue;
            if (!j.Definition.empty()) {
                if (const TExperimentPtr drawn = VariantFromDefinition(j.Definition)) {
                    numbers = drawn;
                    letters.clear();
                }
            }
            if (!j.Task.Letters.empty()) letters = j.Task.Letters;
        }
        return false;
    };
    TExperimentPtr found;
    if (!before([&entry](const TJournalEntry& j) { return &j == &entry; }, found) &&
        !before([&entry](const TJournalEntry& j) { return j == entry; }, found))
        return w.ExperimentPtr();
    return found ? found : w.ExperimentPtr();
}

TExperimentPtr ExperimentOfStage(const TLabWork& w, int stage) {
    for (auto it = w.Journal.rbegin(); it != w.Journal.rend(); ++it)
        if (it->Kind == TEntryKind::Check && it->Stage == stage) return ExperimentAt(w, *it);
    return w.ExperimentPtr();
}

std::string ProbabilitiesStillAsked(const TLabWork& w) {
    std::string asked;
    if (!w.Chosen() || w.Rules <= kRulesExact) return asked;
    const TExperiment& e = w.Experiment();
    const auto add = [&asked](char c) {
        if (asked.find(c) == std::string::npos) asked += c;
    };
    for (int s = 0; s < kStageCount; ++s) {
        if (!Judges(s) || w.Stages[std::size_t(s)].Passed) continue;
        switch (KindOf(s)) {
            case StageKind::Probability:
                for (char c : e.Ask) add(c);
                break;
            case StageKind::Inclusion:
            case StageKind::Incompatibility:
                // The question may fall on any statement of a renewed task.
                for (char c = 'A'; c <= 'F'; ++c) add(c);
                break;
            default:
                // The independence stage asks the probabilities of pairs.
                break;
        }
    }
    std::sort(asked.begin(), asked.end());
    return asked;
}

bool TLabWork::RenewIfSpent(int stage, std::uint32_t& random) {
    const TStageRecord& st = Stages[std::size_t(stage)];
    if (!Judges(stage) || st.Passed || st.Attempts < kAttemptsPerTask) return false;
    TJournalEntry e;
    e.Kind = TEntryKind::Renewal;
    e.Ms = Now();
    e.Stage = stage;
    e.Previous = st.Task;
    e.Before = random;
    e.Task = RenewTask(*this, stage, st.Task, random, &e.Definition);
    if (!e.Definition.empty()) e.DefinitionHash = DefinitionHash(e.Definition);
    e.After = random;
    Append(std::move(e));
    return true;
}

// The run has been simulated by the caller, who passes the generator's state from before and after
// it. Both must be the real ones, since Replay counts the trials again from the first and expects
// to end at the second.
void TLabWork::RecordRun(int stage, char x, char y, bool pair, std::vector<TRunCount> rows,
                         int planned, bool quiet, std::uint32_t before, std::uint32_t after) {
    TJournalEntry e;
    e.Kind = TEntryKind::Run;
    e.Ms = Now();
    e.Stage = stage;
    e.X = x;
    e.Y = y;
    e.Pair = pair;
    e.Rows = std::move(rows);
    e.Planned = planned;
    e.Quiet = quiet;
    e.Before = before;
    e.After = after;
    Append(std::move(e));
}

// Files the step without testing whether it is allowed; Replay accepts a step of one stage,
// forward only from a stage that is passed or judges nothing.
void TLabWork::Move(int to) {
    TJournalEntry e;
    e.Kind = TEntryKind::Move;
    e.Ms = Now();
    e.Stage = Stage;
    e.To = to;
    Append(std::move(e));
}

void TLabWork::ChangeStudent(const TStudent& student) {
    TJournalEntry e;
    e.Kind = TEntryKind::StudentChanged;
    e.Ms = Now();
    e.Student = student;
    Append(std::move(e));
}

void TLabWork::ReportWritten(const std::string& file) {
    TJournalEntry e;
    e.Kind = TEntryKind::ReportWritten;
    e.Ms = Now();
    e.Text = file;
    Append(std::move(e));
}

void TLabWork::Note(const std::string& text) {
    TJournalEntry e;
    e.Kind = TEntryKind::Note;
    e.Ms = Now();
    // A note in a finished work is put on the last stage, and one written before a variant is
    // chosen gets -1, which is no stage.
    e.Stage = Chosen() ? std::min(Stage, kStageCount - 1) : -1;
    e.Text = text;
    Append(std::move(e));
}

// The replay.

namespace {

// The reasons are the program's texts, in its source language; the windows
// and the command line say them in the language on screen.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// The question comes back only right after a wrong value typed for it; the
// lines the windows file in between change nothing.
bool QuestionCameBack(const std::vector<TJournalEntry>& journal, int stage) {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
        if (it->Kind == TEntryKind::Note || it->Kind == TEntryKind::StudentChanged ||
            it->Kind == TEntryKind::ReportWritten)
            continue;
        return it->Kind == TEntryKind::Check && it->Stage == stage && !it->Texts.empty() &&
               it->Verdict.Kind == TVerdictKind::WrongValue;
    }
    return false;
}

// Re-derives the entry from the rules and the state the replay has come to;
// empty when it comes out as recorded.
// A check judged again on a copy of the record as it stands.
std::string RecheckCheck(const TLabWork& w, const TJournalEntry& e) {
    const bool onStage = IsStage(e.Stage);
    const TStageRecord* st = onStage ? &w.Stages[std::size_t(e.Stage)] : nullptr;
    if (!onStage || !Judges(e.Stage) || e.Stage != w.Stage)
        return QT_TRANSLATE_NOOP("Replay", "проверка на этапе, который не открыт");
    if (st->Passed) return QT_TRANSLATE_NOOP("Replay", "проверка на пройденном этапе");
    if (!st->Posed) return QT_TRANSLATE_NOOP("Replay", "проверка до выдачи задания");
    if (!e.Again && st->Attempts >= kAttemptsPerTask)
        return QT_TRANSLATE_NOOP("Replay", "четвёртая попытка без нового задания");
    if (e.Again && !QuestionCameBack(w.Journal, e.Stage))
        return QT_TRANSLATE_NOOP("Replay", "вопрос задан повторно без неверного значения");
    // Judged again on a copy of the record as it stands.
    TLabWork copy;
    copy.Variant = w.Variant;
    copy.Custom = w.Custom;
    copy.Drawn = w.Drawn;
    copy.Rules = w.Rules;
    copy.Stage = w.Stage;
    copy.Stages = w.Stages;
    copy.UseLetters(w.Letters);
    copy.Clock = [&e] { return e.Ms; };
    TCheckOutcome out;
    const StageKind kind = KindOf(e.Stage);
    if (kind == StageKind::Probability) {
        if (e.Texts.size() != 1) return QT_TRANSLATE_NOOP("Replay", "проверка без ответа");
        out = copy.CheckProbability(e.Stage, e.Texts[0]);
    } else if (kind == StageKind::Independence) {
        out = copy.CheckIndependence(e.Stage, e.Ticks, e.Texts);
    } else if (e.Texts.empty()) {
        out = copy.CheckTicks(e.Stage, e.Ticks);
    } else {
        if (e.Ticks.size() != 6 ||
            FirstWrongTick(kind, w.Experiment(), st->Task.Statements, e.Ticks) >= 0)
            return QT_TRANSLATE_NOOP("Replay", "на вопрос ответили при неверных отметках");
        out = copy.CheckQuestion(e.Stage, e.Ticks, e.Texts, e.Again);
    }
    if (!out.Judged || copy.Journal.empty())
        return QT_TRANSLATE_NOOP("Replay", "ответ, который правила не оценивают");
    const TJournalEntry& again = copy.Journal.back();
    if (again.Values != e.Values)
        return QT_TRANSLATE_NOOP("Replay", "значение не то, что даёт введённый текст");
    if (!(again.Task == e.Task))
        return QT_TRANSLATE_NOOP("Replay", "проверено не то задание, что выдано");
    if (!(again.Verdict == e.Verdict))
        return QT_TRANSLATE_NOOP("Replay", "оценка не та, что дают правила");
    if (again.Attempt != e.Attempt || again.Again != e.Again)
        return QT_TRANSLATE_NOOP("Replay", "номер попытки не тот, что даёт счёт");
    return {};
}

// A run counted again from the generator's state it started from.
std::string RecheckRun(const TLabWork& w, const TJournalEntry& e, std::uint32_t& random) {
    const bool onStage = IsStage(e.Stage);
    const auto stateAgrees = [&]() { return e.Before == random; };
    if (!onStage || Judges(e.Stage) || e.Stage != w.Stage)
        return QT_TRANSLATE_NOOP("Replay", "запуск на этапе, который не открыт");
    if (e.X < 'A' || e.X > 'F' || e.Y < 'A' || e.Y > 'F')
        return QT_TRANSLATE_NOOP("Replay", "запуск без события");
    if (int(e.Rows.size()) > e.Planned)
        return QT_TRANSLATE_NOOP("Replay", "строк больше, чем задано");
    if (!stateAgrees())
        return QT_TRANSLATE_NOOP("Replay", "генератор не там, где его оставила работа");
    const TExperiment& ex = w.Experiment();
    int lastRow = 0;
    for (const TRunCount& r : e.Rows) {
        // Row numbers start at 1 or higher and must rise, but may skip: 1, 2, 4 passes and 1, 3, 2
        // does not.
        if (r.Row <= lastRow || r.Trials < 1)
            return QT_TRANSLATE_NOOP("Replay", "строка не по порядку");
        lastRow = r.Row;
        if (e.Pair) {
            const PairCounts c = CountPair(ex, e.X, e.Y, r.Trials, random);
            if (c.X != r.X || c.Y != r.Y || c.XY != r.XY)
                return QT_TRANSLATE_NOOP("Replay", "счёт опытов не тот, что дают опыты");
        } else {
            // A run of a single event has no second or joint count, so those two must be zero.
            if (CountFrequency(ex, e.X, r.Trials, random) != r.X || r.Y != 0 || r.XY != 0)
                return QT_TRANSLATE_NOOP("Replay", "счёт опытов не тот, что дают опыты");
        }
    }
    if (random != e.After) return QT_TRANSLATE_NOOP("Replay", "генератор после запуска не тот");
    return {};
}

std::string Recheck(const TLabWork& w, const TJournalEntry& e, std::uint32_t& random) {
    const auto stateAgrees = [&]() { return e.Before == random; };
    if (e.Kind != TEntryKind::Note && e.Kind != TEntryKind::ReportWritten &&
        e.Kind != TEntryKind::StudentChanged && e.Kind != TEntryKind::VariantChosen) {
        if (!w.Chosen()) return QT_TRANSLATE_NOOP("Replay", "до неё не был выбран вариант");
    }
    const bool onStage = IsStage(e.Stage);
    const TStageRecord* st = onStage ? &w.Stages[std::size_t(e.Stage)] : nullptr;
    switch (e.Kind) {
        case TEntryKind::VariantChosen:
            return QT_TRANSLATE_NOOP("Replay", "второй выбор варианта");
        case TEntryKind::Unjournaled:
            return QT_TRANSLATE_NOOP("Replay", "работа записана не с начала");
        case TEntryKind::TaskPosed: {
            if (!Judges(e.Stage))
                return QT_TRANSLATE_NOOP("Replay", "задание на этапе, который заданий не выдаёт");
            if (e.Stage != w.Stage)
                return QT_TRANSLATE_NOOP("Replay", "задание выдано на этапе, который не открыт");
            if (st->Passed || st->Posed)
                return QT_TRANSLATE_NOOP("Replay", "задание выдано повторно");
            if (!stateAgrees())
                return QT_TRANSLATE_NOOP("Replay", "генератор не там, где его оставила работа");
            const TTask t = PoseTask(KindOf(e.Stage), w.Experiment(), random);
            if (!(t == e.Task))
                return QT_TRANSLATE_NOOP("Replay", "задание не то, что выдают правила");
            if (random != e.After)
                return QT_TRANSLATE_NOOP("Replay", "генератор после задания не тот");
            return {};
        }
        case TEntryKind::QuestionDrawn: {
            if (!onStage || !IsRelation(KindOf(e.Stage)) || st->Task.Statements.empty() ||
                st->Task.Question >= 0)
                return QT_TRANSLATE_NOOP("Replay", "вопрос выбран там, где его не задают");
            if (!stateAgrees())
                return QT_TRANSLATE_NOOP("Replay", "генератор не там, где его оставила работа");
            if (NextRandom(random) % kStatements != e.Task.Question)
                return QT_TRANSLATE_NOOP("Replay", "вопрос не тот, что выбран");
            if (random != e.After)
                return QT_TRANSLATE_NOOP("Replay", "генератор после вопроса не тот");
            return {};
        }
        case TEntryKind::Check:
            return RecheckCheck(w, e);
        case TEntryKind::Renewal: {
            if (!onStage || !Judges(e.Stage) || e.Stage != w.Stage || st->Passed)
                return QT_TRANSLATE_NOOP("Replay", "новое задание, когда оно не положено");
            if (st->Attempts < kAttemptsPerTask)
                return QT_TRANSLATE_NOOP("Replay", "новое задание до того, как попытки кончились");
            if (!(e.Previous == st->Task))
                return QT_TRANSLATE_NOOP("Replay", "оставленное задание не то, что было выдано");
            if (!stateAgrees())
                return QT_TRANSLATE_NOOP("Replay", "генератор не там, где его оставила работа");
            std::string definition;
            const TTask t = RenewTask(w, e.Stage, st->Task, random, &definition);
            if (!(t == e.Task))
                return QT_TRANSLATE_NOOP("Replay", "задание не то, что выдают правила");
            // New numbers are the ones the rules draw, as a variant's text
            // and its hash.
            if (e.Definition != definition ||
                (!definition.empty() && e.DefinitionHash != DefinitionHash(definition)))
                return QT_TRANSLATE_NOOP("Replay", "новые числа задания не те, что дают правила");
            if (random != e.After)
                return QT_TRANSLATE_NOOP("Replay", "генератор после задания не тот");
            return {};
        }
        case TEntryKind::Run:
            return RecheckRun(w, e, random);
        case TEntryKind::Move: {
            if (e.Stage != w.Stage)
                return QT_TRANSLATE_NOOP("Replay", "переход с этапа, который не открыт");
            const bool forward = e.To == e.Stage + 1;
            const bool back = e.To == e.Stage - 1 && e.To >= 0;
            if (!forward && !back) return QT_TRANSLATE_NOOP("Replay", "переход через этапы");
            if (forward && Judges(e.Stage) && !st->Passed)
                return QT_TRANSLATE_NOOP("Replay", "переход дальше с непройденного этапа");
            if (forward && !IsStage(e.Stage))
                return QT_TRANSLATE_NOOP("Replay", "переход за последний этап");
            return {};
        }
        case TEntryKind::StudentChanged:
        case TEntryKind::ReportWritten:
        case TEntryKind::Note:
            return {};
        case TEntryKind::Count:
            break;
    }
    return QT_TRANSLATE_NOOP("Replay", "запись неизвестного вида");
}

}  // namespace

const char* VariantProblem(const TJournalEntry& first) {
    if (!first.Definition.empty()) {
        // A teacher's variant: the record carries it, and its hash says
        // whether it is the one the work was begun on.
        if (!first.DefinitionHash.empty() &&
            first.DefinitionHash != DefinitionHash(first.Definition))
            return QT_TRANSLATE_NOOP("Replay", "определение варианта изменено после начала работы");
        const TExperimentPtr e = VariantFromDefinition(first.Definition);
        if (!e) return QT_TRANSLATE_NOOP("Replay", "определение варианта не читается");
        if (!first.AnswersHash.empty() && first.AnswersHash != e->AnswersHash)
            return QT_TRANSLATE_NOOP("Replay", "определение варианта изменено после начала работы");
        return nullptr;
    }
    if (first.Variant < 1 || first.Variant > VariantCount())
        return QT_TRANSLATE_NOOP("Replay", "такого варианта нет");
    // A work begun before the hash was kept is on the built-in of its
    // number as it was; one that keeps it must meet the same definition.
    if (!first.AnswersHash.empty() &&
        first.AnswersHash != BuiltinVariant(first.Variant).AnswersHash)
        return QT_TRANSLATE_NOOP("Replay",
                                 "вариант начат по другому определению, чем у этой программы");
    return nullptr;
}

TReplay Replay(const std::vector<TJournalEntry>& journal, std::uint32_t seed) {
    TReplay r;
    if (journal.empty() || journal.front().Kind != TEntryKind::VariantChosen) {
        r.Entry = 0;
        r.Why = QT_TRANSLATE_NOOP("Replay", "работа записана не с начала");
        return r;
    }
    const TJournalEntry& first = journal.front();
    if (first.Before != seed) {
        r.Entry = 0;
        r.Why = QT_TRANSLATE_NOOP("Replay", "начальное состояние генератора не то, что у работы");
        return r;
    }
    if (const char* why = VariantProblem(first)) {
        r.Entry = 0;
        r.Why = why;
        return r;
    }
    std::uint32_t random = seed;
    std::int64_t lastMs = 0;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        const TJournalEntry& e = journal[i];
        std::string why = i == 0 ? std::string() : Recheck(r.Work, e, random);
        if (why.empty() && e.Ms < lastMs)
            why = QT_TRANSLATE_NOOP("Replay", "запись раньше предыдущей");
        if (!why.empty()) {
            r.Entry = int(i);
            r.Why = why;
            r.Random = random;
            return r;
        }
        lastMs = e.Ms;
        r.Work.Append(e);
    }
    r.Same = true;
    r.Random = random;
    return r;
}

// Names the first field in which two works differ, or returns an empty text when the fields
// compared agree. The journals and clocks are not among them, so works reached by different
// entries can still compare equal.
std::string RecordDifference(const TLabWork& a, const TLabWork& b) {
    if (a.Variant != b.Variant) return QT_TRANSLATE_NOOP("Replay", "вариант");
    if (a.Seed != b.Seed) return QT_TRANSLATE_NOOP("Replay", "начальное состояние генератора");
    if (!(a.Student == b.Student)) return QT_TRANSLATE_NOOP("Replay", "студент");
    if (a.Stage != b.Stage) return QT_TRANSLATE_NOOP("Replay", "текущий этап");
    for (int s = 0; s < kStageCount; ++s) {
        const TStageRecord& x = a.Stages[std::size_t(s)];
        const TStageRecord& y = b.Stages[std::size_t(s)];
        if (!(x.Task == y.Task)) return QT_TRANSLATE_NOOP("Replay", "задание этапа");
        if (x.Attempts != y.Attempts || x.AttemptsUsed != y.AttemptsUsed)
            return QT_TRANSLATE_NOOP("Replay", "попытки этапа");
        if (x.Passed != y.Passed) return QT_TRANSLATE_NOOP("Replay", "пройден ли этап");
        if (x.Posed != y.Posed) return QT_TRANSLATE_NOOP("Replay", "начат ли этап");
    }
    return {};
}
