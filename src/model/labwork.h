#pragma once
// The record of one lab work: who does it, on which variant, from which seed,
// the task each stage has posed, its attempts and whether it is passed, and
// the journal of everything that happened, in order. The record is the one
// home of the work: the windows show it and hand the student's input to it,
// the session file keeps it, the report prints it, and a replay of its
// journal from its seed says whether it is what the rules give.
//
// The rules live here too: posing a task from the generator, judging an
// answer, renewing a task after the third failure, counting a run. Each
// operation appends one entry to the journal and changes the record exactly
// as applying that entry does, so that the record is always the journal
// folded from its start.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/experiment.h"
#include "model/labshape.h"
#include "ratcalc/rational.h"

struct TStudent {
    std::string Name;
    std::string Group;
    // How the variant came to the student: empty when chosen freely, "name"
    // when derived from the name and the date, "code" when given by the
    // code of a class list.
    std::string Assignment;
    std::string Date;  // YYYY-MM-DD of an assignment by name
    // The text the variant was derived from, as typed (an assignment by
    // name), or the code given (an assignment by code).
    std::string AssignedAs;
    std::string Code;
    bool operator==(const TStudent&) const = default;
};

// The task a judging stage poses.
struct TTask {
    // The probability stage: the event asked for, 'A'..'F'.
    char Event = 0;
    // The relation stages: six records "XY|", statement k at 3k.
    std::string Statements;
    // The statement (0..5) the probability question is about: drawn at the
    // first right ticks and kept until the task changes; -1 until then.
    int Question = -1;
    // The letters the events go by from this task on, when a renewal gave
    // them new ones: the event shown as 'A' + i is the file's Letters[i].
    // Empty: the file's own letters.
    std::string Letters;
    // The seed of the new numbers a renewal drew for a student's own
    // variant (the renewal carries the definition they give); 0: the task
    // is on the numbers the work had.
    std::uint32_t Draw = 0;
    bool operator==(const TTask&) const = default;
};

struct TStageRecord {
    // A task posed (a judging stage) or the stage shown (an observation
    // stage) since the variant was chosen.
    bool Posed = false;
    bool Passed = false;
    // Answers judged on the task now posed, 0..3.
    int Attempts = 0;
    // Answers judged on this stage over every task it posed.
    std::uint32_t AttemptsUsed = 0;
    TTask Task;
    bool operator==(const TStageRecord&) const = default;
};

enum class TVerdictKind : std::uint8_t {
    Right,
    WrongValue,  // the value typed (row Index of several) is not the probability
    WrongTick,   // box Index disagrees with its statement
    // The value typed (row Index) is near the probability but not it, and
    // nothing else is wrong: not judged, no attempt used.
    Close,
};

struct TVerdict {
    TVerdictKind Kind = TVerdictKind::Right;
    int Index = -1;  // the box or the row; -1 for Right
    bool IsRight() const { return Kind == TVerdictKind::Right; }
    bool operator==(const TVerdict&) const = default;
};

// The rules a work is judged by, fixed when its variant is chosen, so that a
// journal kept under earlier rules replays under them.
//  1: a typed value counts when it is within the stage's tolerance of the
//     probability; an empty field reads as 0; the inclusion stage's question
//     comes back within its attempt after a wrong value; a renewed task is
//     drawn like the first.
//  2: a typed value counts only when it is the probability exactly; one near
//     it (within 0.0001) is not judged and uses no attempt; an empty field is
//     never right; every check with a wrong answer uses one attempt, the
//     question included; a renewed task differs from the one left wherever
//     the variant allows.
//  3: only a decimal may be near (a fraction that is not the probability is
//     wrong); the independence stage judges its values only once every tick
//     is right; the outcomes view counts no event whose probability a stage
//     still asks.
inline constexpr int kRulesTolerant = 1;
inline constexpr int kRulesExact = 2;
inline constexpr int kRules = 3;

// The counts of one row of a run.
struct TRunCount {
    int Row = 0;  // its row in the stage's table, 1 = the first
    std::int64_t Trials = 0;
    std::int64_t X = 0;   // trials in which the first event occurred
    std::int64_t Y = 0;   // ... the second (a pair run)
    std::int64_t XY = 0;  // ... both
    bool operator==(const TRunCount&) const = default;
};

enum class TEntryKind : std::uint8_t {
    VariantChosen,   // Variant, Student, Rules, Before = the seed
    TaskPosed,       // Stage, Task, Before/After
    QuestionDrawn,   // Stage, Task.Question, Before/After
    Check,           // Stage, Task (the one judged), Texts, Values, Ticks, Verdict, Attempt, Again
    Renewal,         // Stage, Previous (the task left), Task, Before/After, Definition(Hash)
    Run,             // Stage, X, Y, Pair, Rows, Planned, Quiet, Before/After
    Move,            // Stage (from), To
    StudentChanged,  // Student
    ReportWritten,   // Text: the file
    Note,            // Stage (or -1), Text: a line for the progress tree
    Unjournaled,     // the work before this entry was saved without a journal
    Count            // not a kind: how many there are
};

// Each kind's name in the session file, in the order of the kinds: a kind
// added without its name does not build.
inline constexpr const char* kEntryKindNames[] = {
    "variantChosen", "taskPosed",      "questionDrawn", "check", "renewal",    "run",
    "move",          "studentChanged", "reportWritten", "note",  "unjournaled"};
static_assert(std::size(kEntryKindNames) == std::size_t(TEntryKind::Count),
              "every kind of journal entry has its name in the session file");

struct TJournalEntry {
    TEntryKind Kind = TEntryKind::Note;
    // Milliseconds since the work began.
    std::int64_t Ms = 0;
    int Stage = -1;
    int Variant = 0;
    // The variant choice: the rules of the work.
    int Rules = kRules;
    TStudent Student;
    // The variant choice: a teacher's variant's file, whole (the record
    // carries its definition) with the hash of its text, and the hash of
    // the answers the work was begun on (a built-in's too, so that a work
    // begun on a built-in since changed is known).
    std::string Definition;
    std::string DefinitionHash;
    std::string AnswersHash;
    // The generator's state before and after the entry's draws.
    std::uint32_t Before = 0;
    std::uint32_t After = 0;
    TTask Task;
    TTask Previous;
    // A check: the texts typed, field by field, and each read as an exact
    // fraction ("5/16"); the ticks as '0'/'1', box by box.
    std::vector<std::string> Texts;
    std::vector<std::string> Values;
    std::string Ticks;
    TVerdict Verdict;
    // The attempt the check used (1..3); a check that goes on within the
    // attempt before it (the question asked again) has Again.
    int Attempt = 0;
    bool Again = false;
    // A run: its events, its rows done and the rows it had planned; Quiet
    // when it was stopped because its stage was put away.
    char X = 0;
    char Y = 0;
    bool Pair = false;
    std::vector<TRunCount> Rows;
    int Planned = 0;
    bool Quiet = false;
    int To = 0;
    std::string Text;
    bool operator==(const TJournalEntry&) const = default;
};

// What a check came to.
struct TCheckOutcome {
    // The answer was read and judged: an attempt was used (or the check
    // went on within one). False when a text could not be read whole.
    bool Judged = false;
    TVerdict Verdict;
    // Right ticks of a relation stage: not judged yet, the question follows.
    bool GoesOn = false;
};

// The exact value of a typed answer, or nothing when the text cannot be
// read whole (the evaluator has a note about it): as the fraction, and as
// the journal writes it ("p/q").
std::optional<Rational> ReadExact(const std::string& text);
std::optional<std::string> ReadAnswer(const std::string& text);

// The rules, as functions of the experiment and the generator.
// A new task of a judging stage, drawn from `random`.
TTask PoseTask(StageKind kind, const TExperiment& e, std::uint32_t& random);
// The six statements of a relation task: one true pair of `truePairs` (when
// there is one), further random ones, the true one put at a random place.
std::string DrawStatements(const std::string& truePairs, bool ordered, std::uint32_t& random);
// Whether `statements` are six well-formed distinct records for this kind.
bool AreWellFormedStatements(const std::string& statements, bool ordered);
// The relation of a relation stage between two events.
bool Relation(StageKind kind, const TExperiment& e, char x, char y);
// The pairs for which the relation holds, "XY|" each.
std::string TruePairs(StageKind kind, const TExperiment& e);
// Statements about unordered pairs are written with X before Y.
bool OrderedPairs(StageKind kind);
// The question after right ticks: the rows asked ("B", "D", "B+D") and their
// probabilities.
struct TQuestionRow {
    std::string Label;
    // The probability exactly, and as the nearest double (for the first
    // rules' tolerances and for nearness).
    Rational Exact;
    double Expected = 0;
};
// The row of one probability: P(label) = p.
TQuestionRow ExactRow(const std::string& label, const TExact& p);
std::vector<TQuestionRow> QuestionRows(StageKind kind, const TExperiment& e, char x, char y);
// Whether a typed value counts as the probability `expected`, the
// tolerance that of the stage (the first rules).
bool ValueIsRight(StageKind kind, double value, double expected);
// How a typed value (its text and its exact reading) stands to the
// probability, under `rules`.
enum class TValueJudgement : std::uint8_t { Right, Wrong, Close };
TValueJudgement JudgeValue(int rules, StageKind kind, const std::string& text,
                           const Rational& value, const TQuestionRow& expected);
// Whether a text is written with a decimal point: only such a value can be
// a rounding of the probability.
bool IsDecimalText(const std::string& text);
// The events the outcomes view may not count yet: those whose probability a
// judging stage not yet passed still asks ("ABD"); none under the rules
// before the third.
class TLabWork;
std::string ProbabilitiesStillAsked(const TLabWork& w);
// A value as the journal keeps it ("p/q") read back exactly.
Rational FromJournal(const std::string& value);
// The question comes back after a wrong value within the same check.
bool AsksAgainAfterWrongValue(StageKind kind, int rules = kRulesTolerant);
// The task posed after the third failure on `previous`, under `rules`.
TTask RenewTask(StageKind kind, const TExperiment& e, const TTask& previous, int rules,
                std::uint32_t& random);
class TLabWork;
// The same on the work's stage: from the third rules on, a student's own
// variant of a built-in (see DrawsNewNumbers) is asked again on numbers
// drawn anew, `definition` set to the drawn variant's; otherwise a relation
// whose table has one true statement only is asked again with the events'
// letters permuted. Either way the solution just shown does not answer it.
TTask RenewTask(const TLabWork& w, int stage, const TTask& previous, std::uint32_t& random,
                std::string* definition = nullptr);
// Whether the work's renewals draw new numbers: a work under the third
// rules on the variant a built-in's parameters give for the work's seed
// (what a code of a student's own numbers begins).
bool DrawsNewNumbers(const TLabWork& w);
// Whether `next` (on `after`) is answered by the solution of `previous` (on
// `before`): the same value asked, or the same true statements.
bool AnsweredBySolution(StageKind kind, const TExperiment& before, const TTask& previous,
                        const TExperiment& after, const TTask& next);
// The experiment with its events named by `letters` (see TTask::Letters);
// null when the definition does not load so.
TExperimentPtr RelabeledExperiment(const TExperiment& e, const std::string& letters);
// The boxes whose ticks disagree with their statements, in order.
std::vector<int> WrongTicks(StageKind kind, const TExperiment& e, const std::string& statements,
                            const std::string& ticks);

// What a wrong value is most likely to be, so that the verdict can say what
// went wrong: no probability at all (below 0, above 1), the probability of
// the opposite event, the event's probability under a wrong model of the
// experiment (outcomes taken as equally likely, "at least" for "exactly",
// the draws with replacement for without or back, one outcome too many or
// too few), the product P(X)P(Y) of a dependent pair, the sum P(X) + P(Y)
// of compatible events, the intersection typed for the union, a count of
// outcomes not made a probability, and last the probability of another
// event, which is only asked about, never said to be it.
enum class THint : std::uint8_t {
    None,
    Complement,
    OtherEvent,
    Product,
    Sum,
    Intersection,
    Count,
    Negative,
    AboveOne,
    EqualOutcomes,
    AtLeast,
    WithReplacement,
    WithoutReplacement,
    OneOutcomeOff,
    OutcomesCounted,  // a weighted space: the number of the event's outcomes
};
struct TWrongValue {
    THint Hint = THint::None;
    char Other = 0;  // the other event, for OtherEvent
    // The row's events, for Product.
    char X = 0;
    char Y = 0;
};
class TLabWork;
TWrongValue WrongValueHint(const TLabWork& w, const TJournalEntry& check, int row);
// The experiment as the work had it when `entry` was made (a renewal:
// before it), with the numbers and the letters of the renewals before it,
// `entry` one of the work's journal; the work's own when no renewal gave it
// new ones.
TExperimentPtr ExperimentAt(const TLabWork& w, const TJournalEntry& entry);
// The same for the task of `stage` as it stands: at its last check.
TExperimentPtr ExperimentOfStage(const TLabWork& w, int stage);
// The rows of a check whose values are wrong (under the work's rules), in
// order: the rows of the question or of the independence stage, row 0 of
// the probability stage.
std::vector<int> WrongValueRows(const TLabWork& w, const TJournalEntry& check);

class TLabWork {
  public:
    // The variant's number (a built-in's 1..VariantCount()); 0 until a
    // variant is chosen.
    int Variant = 0;
    // A teacher's variant, made from the definition the record carries;
    // null for a built-in.
    TExperimentPtr Custom;
    // The rules the work is judged by (kRules for a work begun now).
    int Rules = kRules;
    TStudent Student;
    // The generator's state when the variant was chosen: seeded with it, the
    // same answers give the same tasks.
    std::uint32_t Seed = 0;
    // 0..7 the current stage; kWorkFinished once the last has been passed.
    int Stage = 0;
    std::array<TStageRecord, kStageCount> Stages{};
    // When the variant was chosen, by the wall clock: ISO 8601 in UTC
    // ("2026-12-22T10:48:42Z"), given by the program; the journal's times
    // count from it.
    std::string Started;
    // Time spent on each task, for the summary and the report.
    std::array<std::int64_t, kTaskCount> TaskMs{};
    // Append-only; the first entry is the variant choice.
    std::vector<TJournalEntry> Journal;
    // The table the rules judge by: null for the catalogue's table of the
    // variant, which is what a replay uses. A test may lend a changed copy
    // to reach the edges of a comparison.
    const TExperiment* Table = nullptr;
    // The letters the events go by since a renewal permuted them (see
    // TTask::Letters); empty: the file's.
    std::string Letters;
    // The variant a renewal drew new numbers for (see TTask::Draw), which
    // the work goes on from; null: Custom's (or the built-in's).
    TExperimentPtr Drawn;

    bool Chosen() const { return Variant > 0; }
    bool Finished() const { return Stage == kWorkFinished; }
    // Chosen and not finished: leaving now would leave work undone.
    bool InProgress() const { return Chosen() && !Finished(); }
    // Tasks done: exactly the stages closing a task that have been passed.
    int TasksDone() const;
    const TExperiment& Experiment() const;
    // The same, to keep (a view that outlives a change of variant keeps
    // the one it shows); null until a variant is chosen.
    TExperimentPtr ExperimentPtr() const;
    // The record of the stage now open (the last one once finished).
    const TStageRecord& Current() const;
    // The journal was kept from the variant choice on.
    bool JournaledFromStart() const;

    // The clock of the journal: milliseconds since the work began, going on
    // from where a resumed work left off. Tests may set their own.
    std::function<std::int64_t()> Clock;
    std::int64_t Now() const;
    // Says that every later entry is to be timed from `ms` on.
    void ResumeClockAt(std::int64_t ms);

    // Called with each entry once it is applied: the windows that show the
    // record (the progress tree, the status bar, the autosave) observe it.
    std::function<void(const TJournalEntry&)> OnEntry;

    // What happens in a work. Each appends its entry and applies it;
    // `random` is the generator the task is drawn from, left where the draws
    // leave it.
    // Starts the work afresh: the journal begins here.
    void ChooseVariant(int variant, std::uint32_t seed, const TStudent& student);
    // The same on a teacher's variant (or any experiment a file gave).
    void ChooseVariant(const TExperimentPtr& experiment, std::uint32_t seed,
                       const TStudent& student);
    // Poses the task of a judging stage.
    void Pose(int stage, std::uint32_t& random);
    // The statement the question of a relation task is about, drawn at the
    // first right ticks and kept.
    int Question(int stage, std::uint32_t& random);
    // The probability stage's answer.
    TCheckOutcome CheckProbability(int stage, const std::string& text);
    // The ticks of a relation stage. A wrong tick is a check; right ticks
    // are not judged yet (Judged false, the verdict Right): the question
    // about probabilities follows.
    TCheckOutcome CheckTicks(int stage, const std::string& ticks);
    // The answers to the question after right ticks; `again` when the
    // question came back within the check before.
    TCheckOutcome CheckQuestion(int stage, const std::string& ticks,
                                const std::vector<std::string>& texts, bool again);
    // The independence stage: the ticks and the six values P(XY) at once.
    TCheckOutcome CheckIndependence(int stage, const std::string& ticks,
                                    const std::vector<std::string>& texts);
    // After a failed check: once the attempts are used up, the task is
    // renewed (true).
    bool RenewIfSpent(int stage, std::uint32_t& random);
    // A run of an observation stage, as it went: from `before`, these rows.
    void RecordRun(int stage, char x, char y, bool pair, std::vector<TRunCount> rows, int planned,
                   bool quiet, std::uint32_t before, std::uint32_t after);
    // A move between stages: forward from a passed stage (an observation
    // stage passes by it) or back; to kWorkFinished from the last stage.
    void Move(int to);
    void ChangeStudent(const TStudent& student);
    void ReportWritten(const std::string& file);
    // A free line under the current stage (a message of the evaluator).
    void Note(const std::string& text);

    // Appends an entry made elsewhere (a replay, an older file read) and
    // applies it.
    void Append(TJournalEntry entry);

    // The experiment with the file's letters, whatever the work calls them
    // (on the numbers of the last draw).
    TExperimentPtr FileExperiment() const;
    // Goes on on the variant `definition` gives (a renewal's draw), with its
    // own letters; false, and nothing changed, when it does not load.
    bool UseDrawn(const std::string& definition);
    // Names the events by `letters` from now on (see TTask::Letters); false,
    // and nothing changed, when the definition does not load so.
    bool UseLetters(const std::string& letters);

  private:
    void Apply(const TJournalEntry& e);
    TCheckOutcome Judged(TJournalEntry e);
    TExperimentPtr relabeled_;
    std::int64_t clockBase_ = 0;
    std::int64_t clockStart_ = -1;
};

// A replay of a journal: every task posed again from the seed, every answer
// judged again, every run counted again.
struct TReplay {
    bool Same = false;
    // The first entry that did not come out the same (its index), and how.
    int Entry = -1;
    std::string Why;
    // The record the journal builds, and the generator's state at its end.
    TLabWork Work;
    std::uint32_t Random = 0;
};
TReplay Replay(const std::vector<TJournalEntry>& journal, std::uint32_t seed);
// Why the variant a work was begun on (its first entry) cannot be had or is
// not the one it names; null when it can.
const char* VariantProblem(const TJournalEntry& first);

// Where two records differ in their facts (variant, student, seed, stage,
// each stage's task, attempts and passing), in words; empty when they agree.
std::string RecordDifference(const TLabWork& a, const TLabWork& b);
