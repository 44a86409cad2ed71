// The record of a lab work and its journal: a student played through every
// variant the way the windows drive the record, then the journal replayed from
// its seed; forged journals that the replay must turn down at the right entry;
// the judging of typed answers at its edges; attempts and the renewal of a task.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/experiment.h"
#include "model/labshape.h"
#include "model/labwork.h"
#include "model/random.h"
#include "model/simulation.h"

namespace {

// The row sizes an observation stage offers by default.
const std::vector<std::int64_t> kRunSizes{10, 50, 100, 500, 1000, 2500, 5000, 10000, 25000, 50000};

// Zero by default, written as 0/1 so that the denominator can be divided by.
struct TFraction {
    long long Num = 0;
    long long Den = 1;
};

// The catalogue's probabilities are fractions of small numbers held as doubles:
// the continued fraction finds the one the double stands for.
TFraction ToFraction(double p) {
    // The convergents are built by the usual recurrence h = a*h1 + h0, k = a*k1 + k0, which has to
    // start from 0/1 and 1/0. For 0.25 the first step has a = 0 and gives 0/1, the second has x =
    // 4 and gives (4*0+1)/(4*1+0) = 1/4.
    long long h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    double x = p;
    for (int i = 0; i < 40; ++i) {
        const long long a = static_cast<long long>(std::floor(x));
        const long long h2 = a * h1 + h0, k2 = a * k1 + k0;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        // The first convergent that gives the double back within 1e-13 is taken, so the
        // denominator stays small. A probability of 0 ends here on the first step as 0/1.
        if (std::fabs(double(h1) / double(k1) - p) < 1e-13) break;
        const double rest = x - double(a);
        // With next to nothing left the reciprocal below would blow up, and past a billion the
        // denominator is no longer that of a small fraction. Either way the last convergent is
        // returned as it is; RightText notices when it is not close enough.
        if (rest < 1e-15 || k1 > 1'000'000'000) break;
        x = 1 / rest;
    }
    return {h1, k1};
}

// The fraction is written as it comes, not reduced: WrongText relies on nothing more than the
// value.
std::string Text(TFraction f) {
    return std::to_string(f.Num) + "/" + std::to_string(f.Den);
}

// The fraction is compared with the double once more, because ToFraction also returns when it
// gives up. The expectation is not a fatal one, so the text comes back even then and the test goes
// on as failed.
std::string RightText(double p) {
    const TFraction f = ToFraction(p);
    EXPECT_NEAR(double(f.Num) / double(f.Den), p, 1e-10) << "no small fraction for " << p;
    return Text(f);
}

// A third away from the probability: wrong on every stage's tolerance, and
// still a fraction of the ordinary kind.
std::string WrongText(double p) {
    const TFraction f = ToFraction(p);
    // A third is added below one half and taken away from there on, so the result stays between 0
    // and 1. For 1/36 it is (3+36)/108 = 39/108, for 3/4 it is (9-4)/12 = 5/12, and for 0/1 it is
    // 1/3.
    return Text({p < 0.5 ? 3 * f.Num + f.Den : 3 * f.Num - f.Den, 3 * f.Den});
}

// The statements are six groups of three characters, two event letters and a bar, so box k reads
// its letters at 3k and 3k+1. In "DA|AB|..." box 1 is the pair at characters 3 and 4. The answer
// has one character a box, '1' where the relation holds.
std::string RightTicks(StageKind kind, const TExperiment& e, const std::string& statements) {
    std::string ticks;
    for (std::size_t k = 0; k < 6; ++k)
        ticks += Relation(kind, e, statements[3 * k], statements[3 * k + 1]) ? '1' : '0';
    return ticks;
}

// The ticks are taken by value, so the caller keeps the right ones. The box must be 0 to 5, as
// nothing here checks the index.
std::string Flip(std::string ticks, int box) {
    ticks[std::size_t(box)] = ticks[std::size_t(box)] == '1' ? '0' : '1';
    return ticks;
}

// A student at the windows: the record, the program's generator state, and
// the student's own dice, which are not the program's generator.
class TPlayer {
  public:
    // The player can touch Ms and Work in the body because all members are initialised by then,
    // whatever their order in the class. The dice are seeded apart from the program's seed, so the
    // same work can be played by different students.
    TPlayer(int variant, std::uint32_t seed, unsigned dice, double wrongRate, int rules = kRules)
        : Dice(dice), WrongRate(wrongRate) {
        // A clock of its own, shared by the copies of the record, so that the
        // journal's times are the same on every machine.
        Work.Clock = [ms = Ms] { return *ms += 7; };
        // The choice writes the journal's first entry, which the lines below change; they cannot
        // come before it.
        Work.ChooseVariant(variant, seed, {"Иванов", "П-21", "", ""});
        // A work begun under earlier rules, as its file gives it back.
        Work.Journal.front().Rules = rules;
        // The replay is given the journal and a seed and nothing else, so it can learn the rules
        // only from the entry. The record and its first entry must therefore name the same rules,
        // or the two would judge differently.
        Work.Rules = rules;
        // The generator starts from the seed the work was chosen with. Whatever draws on it later
        // must go through this one variable, since the tests compare its last state with the one
        // the replay reaches.
        Random = seed;
    }

    TLabWork Work;
    std::uint32_t Random = 0;
    // The student's choices are drawn here and not from Random: a draw taken from there would
    // shift the program's tasks and runs away from what the replay draws.
    std::mt19937 Dice;
    // The chance of a mistake at each answer; 0.0 makes a student who is never wrong.
    double WrongRate;
    // Held by pointer because the clock's lambda keeps its own share of it: a copied record goes
    // on counting from the same number, even after the player is gone.
    std::shared_ptr<std::int64_t> Ms = std::make_shared<std::int64_t>(0);

    const TExperiment& E() const { return Work.Experiment(); }
    // A reference into the record, not a copy: what a caller wants to compare with after a check
    // or a renewal has to be copied out first.
    const TStageRecord& St(int stage) const { return Work.Stages[std::size_t(stage)]; }
    // The draw is at least 0 and below 1, so a chance of 0 never comes up and a chance of 1 always
    // does. A die is used up in both cases.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(Dice) < p; }
    // Gives 0 to n - 1; n must be at least 1, since the distribution has no meaning for an empty
    // range.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Dice); }
    bool Wrong() { return Chance(WrongRate); }

    // The windows ask for a new task after every failed check; it comes only
    // once the third attempt is spent.
    void AfterFailure(int stage) {
        // The count and the task are copied before the call, because a renewal sets the one to 0
        // and replaces the other.
        const int attempts = St(stage).Attempts;
        const TTask before = St(stage).Task;
        const bool renewed = Work.RenewIfSpent(stage, Random);
        EXPECT_EQ(renewed, attempts == kAttemptsPerTask) << "stage " << stage;
        if (renewed) {
            EXPECT_EQ(St(stage).Attempts, 0);
            // The renewal is the journal's last entry and carries the task it replaced.
            EXPECT_EQ(Work.Journal.back().Previous, before);
        }
    }

    // One answer to the probability question: a wrong one, or the right value in one of three
    // spellings. Under kRules a four-digit decimal that does not equal the probability is expected
    // to be Close: 1/36 typed as 0,0278 is, 1/4 typed as 0,2500 is simply right.
    void CheckProbabilityOnce(int stage) {
        const double p = Prob(E(), St(stage).Task.Event);
        const bool wrong = Wrong();
        std::string text;
        if (wrong) {
            text = WrongText(p);
        } else {
            const TFraction f = ToFraction(p);
            const int form = Pick(3);
            char decimal[32];
            std::snprintf(decimal, sizeof decimal, "%.4f", p);
            std::string comma = decimal;
            comma[comma.find('.')] = ',';
            // For 1/4 the three forms are "1/4", "(2)/(2*4)" and "0,2500", so a plain fraction, an
            // expression and a decimal comma all reach the record.
            text = form == 0 ? Text(f)
                   : form == 1
                       ? "(" + std::to_string(2 * f.Num) + ")/(2*" + std::to_string(f.Den) + ")"
                       : comma;
        }
        // A rounded decimal is only near under the exact rules: not judged.
        const bool near = !wrong && Work.Rules == kRules && text != Text(ToFraction(p)) &&
                          text.find(',') != std::string::npos &&
                          std::fabs(std::stod(text.substr(0, text.find(','))) +
                                    std::stod("0." + text.substr(text.find(',') + 1)) - p) > 1e-15;
        // Kept for the Close case, which must leave the count where it was.
        const int attempts = St(stage).Attempts;
        const TCheckOutcome out = Work.CheckProbability(stage, text);
        ASSERT_TRUE(out.Judged) << text;
        // The stage is neither passed nor failed here, so there is no renewal to ask for. Judge
        // calls again, and new dice pick a new spelling.
        if (near) {
            EXPECT_EQ(out.Verdict, (TVerdict{TVerdictKind::Close, 0})) << text << " for " << p;
            EXPECT_EQ(St(stage).Attempts, attempts);
            return;
        }
        EXPECT_EQ(out.Verdict.IsRight(), !wrong) << text << " for " << p;
        if (wrong) AfterFailure(stage);
    }

    // The ticks, then (when they are right) the question; on the inclusion
    // stage a wrong value brings the question back within the same attempt,
    // until it is answered or put away.
    void CheckRelationOnce(int stage) {
        const StageKind kind = KindOf(stage);
        const std::string right = RightTicks(kind, E(), St(stage).Task.Statements);
        // A mistake in the ticks ends the round before a question is drawn. Just one box is
        // flipped, so there is no doubt which index the verdict has to name.
        if (Wrong()) {
            const int box = Pick(6);
            const TCheckOutcome out = Work.CheckTicks(stage, Flip(right, box));
            EXPECT_TRUE(out.Judged);
            EXPECT_EQ(out.Verdict, (TVerdict{TVerdictKind::WrongTick, box}));
            AfterFailure(stage);
            return;
        }
        // Right ticks alone are no judgement: they only open the question, and the journal must
        // not grow by them.
        const std::size_t entries = Work.Journal.size();
        const TCheckOutcome ticked = Work.CheckTicks(stage, right);
        EXPECT_FALSE(ticked.Judged);
        EXPECT_EQ(Work.Journal.size(), entries);
        // The draw may move the program's generator, so it is made on the player's Random. The
        // number it gives picks the statement whose letters stand at 3q and 3q+1.
        const int q = Work.Question(stage, Random);
        const std::string& s = St(stage).Task.Statements;
        // Worked out once for the whole round: the question stays the same while it is asked
        // again, and the task is not replaced before AfterFailure at the end.
        const auto rows = QuestionRows(kind, E(), s[3 * std::size_t(q)], s[3 * std::size_t(q) + 1]);
        bool again = false;
        // Each turn types all the rows afresh from the right values and then spoils at most one,
        // so an earlier mistake does not linger and the expected verdict is known.
        for (;;) {
            std::vector<std::string> texts;
            for (const TQuestionRow& r : rows) texts.push_back(RightText(r.Expected));
            const bool wrong = Wrong();
            // The row is drawn even when the answer will be right, so a turn takes the same kinds
            // of draw either way.
            const int row = Pick(int(rows.size()));
            if (wrong) texts[std::size_t(row)] = WrongText(rows[std::size_t(row)].Expected);
            const int attempts = St(stage).Attempts;
            const TCheckOutcome out = Work.CheckQuestion(stage, right, texts, again);
            ASSERT_TRUE(out.Judged);
            const TVerdict expected = wrong ? TVerdict{TVerdictKind::WrongValue, row} : TVerdict{};
            EXPECT_EQ(out.Verdict, expected);
            // The first submission costs an attempt, one that was asked again costs none.
            EXPECT_EQ(St(stage).Attempts, again ? attempts : attempts + 1);
            // The round ends on a right answer, under rules or on a stage where the question does
            // not come back, or, three times in ten, when the student puts it away.
            if (!wrong || !AsksAgainAfterWrongValue(kind, Work.Rules) || Chance(0.3)) break;
            again = true;
        }
        // Reached with the stage not passed only when the last answer was wrong. The failure is
        // settled here, after the repeats, because they all belong to one attempt.
        if (!St(stage).Passed) AfterFailure(stage);
    }

    // Ticks and values go in together as one submission. At most one box is spoiled, in its tick
    // or in its value, so the expected verdict holds whether the record goes box by box or looks
    // at all the ticks first.
    void CheckIndependenceOnce(int stage) {
        const std::string& s = St(stage).Task.Statements;
        std::string ticks = RightTicks(StageKind::Independence, E(), s);
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < 6; ++k)
            texts.push_back(RightText(Prob(E(), s[3 * k], s[3 * k + 1])));
        // A verdict left at its defaults is the right one.
        TVerdict expected;
        if (Wrong()) {
            const int box = Pick(6);
            if (Chance(0.5)) {
                ticks = Flip(ticks, box);
                expected = {TVerdictKind::WrongTick, box};
            } else {
                texts[std::size_t(box)] =
                    WrongText(Prob(E(), s[3 * std::size_t(box)], s[3 * std::size_t(box) + 1]));
                expected = {TVerdictKind::WrongValue, box};
            }
        }
        const TCheckOutcome out = Work.CheckIndependence(stage, ticks, texts);
        ASSERT_TRUE(out.Judged);
        EXPECT_EQ(out.Verdict, expected);
        if (!expected.IsRight()) AfterFailure(stage);
    }

    // Plays a judging stage until it is passed, whatever number of failures and renewals that
    // takes. The choice of helper follows the stage's kind; the default covers the inclusion and
    // incompatibility stages.
    void Judge(int stage) {
        // Some tests pose the task themselves, and a renewed task counts as posed too; posing
        // again would draw on the generator a second time.
        if (!St(stage).Posed) Work.Pose(stage, Random);
        // The bound turns a stage that can never be passed into the failed assertion below instead
        // of an endless loop.
        for (int guard = 0; !St(stage).Passed && guard < 200; ++guard) {
            switch (KindOf(stage)) {
                case StageKind::Probability:
                    CheckProbabilityOnce(stage);
                    break;
                case StageKind::Independence:
                    CheckIndependenceOnce(stage);
                    break;
                default:
                    CheckRelationOnce(stage);
                    break;
            }
            // A fatal assertion leaves only the function it stands in, so each caller has to ask
            // before going on.
            if (testing::Test::HasFatalFailure()) return;
            // Notes land between checks at random, so the replay also meets entries that have
            // nothing to do with the judging.
            if (Chance(0.1)) Work.Note("заметка");
            // A look back at the stage before and again forward, before the
            // stage is passed.
            if (!St(stage).Passed && stage > 0 && Chance(0.1)) {
                Work.Move(stage - 1);
                Work.Move(stage);
            }
        }
        ASSERT_TRUE(St(stage).Passed) << "stage " << stage << " never passed";
    }

    // A run of some of the default rows (`rows` of them, or as many as the
    // dice say), counted as the run loop counts them: row after row on the
    // work's generator state.
    void Run(int stage, int rows = -1) {
        // A frequency stage counts one event, the other observation stages count two and their
        // joint occurrences.
        const bool pair = KindOf(stage) != StageKind::Frequency;
        const char x = char('A' + Pick(6));
        char y = pair ? char('A' + Pick(6)) : 'A';
        // The two events of a pair must differ. Equal draws are moved apart without another die: C
        // and C become C and A, A and A become A and B.
        if (pair && y == x) y = x == 'A' ? 'B' : 'A';
        if (rows < 0) {
            // Three runs in ten stop after 0 to 10 rows, the rest mean to do all ten; the cap
            // below may still cut them to six. A run with no rows at all is possible and is
            // recorded like the others.
            const int done = Chance(0.3) ? Pick(int(kRunSizes.size()) + 1) : int(kRunSizes.size());
            // The long rows are left out now and then to keep the test quick.
            rows = std::min(done, Chance(0.5) ? 6 : 10);
        }
        // The state is noted before the first row. Together with the state after the last one it
        // lets the replay check where the run began and where it ended.
        const std::uint32_t before = Random;
        std::vector<TRunCount> counts;
        for (int r = 0; r < rows; ++r) {
            const std::int64_t n = kRunSizes[std::size_t(r)];
            // Rows are numbered from 1 in the order of kRunSizes, so row 3 has 100 trials.
            TRunCount c{r + 1, n};
            if (pair) {
                const PairCounts pc = CountPair(E(), x, y, n, Random);
                c.X = pc.X;
                c.Y = pc.Y;
                c.XY = pc.XY;
            } else {
                c.X = CountFrequency(E(), x, n, Random);
            }
            counts.push_back(c);
        }
        // The run is recorded after all its counting, with the number of rows offered and whether
        // fewer than that were done. Random has moved on by now, hence the copy in `before`.
        Work.RecordRun(stage, x, y, pair, counts, int(kRunSizes.size()),
                       rows < int(kRunSizes.size()), before, Random);
    }

    // An observation stage asks for nothing, so it may be left after no run at all. The stages
    // seen here are odd ones, so there is always a stage before to look back at.
    void Observe(int stage) {
        const int runs = Pick(3);
        for (int i = 0; i < runs; ++i) Run(stage);
        if (Chance(0.2)) {
            Work.Move(stage - 1);
            Work.Move(stage);
        }
    }

    void PlayToTheEnd() {
        while (!Work.Finished()) {
            // Read anew on each turn, since Move changes it, and kept in a local so that the steps
            // below speak of the same stage.
            const int stage = Work.Stage;
            if (Judges(stage)) {
                Judge(stage);
                // The stage was not passed, so there is nothing to move on from; the caller sees
                // the failure and stops too.
                if (testing::Test::HasFatalFailure()) return;
            } else {
                Observe(stage);
            }
            // The student's particulars may change in the middle of a work, and the replayed
            // record has to end up with the last ones.
            if (Chance(0.05)) Work.ChangeStudent({"Иванов", "П-22", "", ""});
            Work.Move(stage + 1);
        }
    }
};

// Judging stages are the even ones and observation stages the odd ones after them: task 3 has
// stages 6 and 7. Task 0 judges a probability, so it is the one task whose judging stage is no
// relation.
TEST(LabShape, FourTasksOfAJudgingThenAnObservationStage) {
    for (int task = 0; task < kTaskCount; ++task) {
        const int judging = FirstStageOf(task);
        EXPECT_EQ(judging, 2 * task);
        EXPECT_EQ(JudgingStageOf(task), judging);
        EXPECT_TRUE(Judges(judging));
        EXPECT_FALSE(Judges(judging + 1));
        EXPECT_EQ(TaskOf(judging), task);
        EXPECT_EQ(TaskOf(judging + 1), task);
        EXPECT_FALSE(ClosesTask(judging));
        EXPECT_TRUE(ClosesTask(judging + 1));
        EXPECT_EQ(IsRelation(KindOf(judging)), task > 0);
        EXPECT_FALSE(IsRelation(KindOf(judging + 1)));
    }
    // The stage numbers outside the work, before the first and after the last, must be answered as
    // well: neither judges or closes a task.
    EXPECT_FALSE(Judges(-1));
    EXPECT_FALSE(Judges(kWorkFinished));
    EXPECT_FALSE(ClosesTask(kWorkFinished));
    // The first stage of a task past the last is the end of the work, 2 * 4 = 8.
    EXPECT_EQ(FirstStageOf(kTaskCount), kStageCount);
}

// Each work is played with mistakes, looks back, notes and cut runs, then rebuilt from its journal
// and seed alone. Record, journal and generator state must all come out the same.
TEST(LabWork, EveryVariantPlayedToTheEndReplaysTheSame) {
    // A small seed, the largest one 32 bits hold, and an ordinary one.
    const std::uint32_t seeds[] = {1, 0xFFFFFFFFu, 20240917u};
    // What the table as a whole went through, so that a student who never
    // fails, never has the question back or never runs would show.
    int renewals = 0, again = 0, wrongChecks = 0, rows = 0, backs = 0;
    for (int rules : {kRulesTolerant, kRules})
        for (int variant = 1; variant <= VariantCount(); ++variant)
            for (std::uint32_t seed : seeds) {
                SCOPED_TRACE("variant " + std::to_string(variant) + ", seed " +
                             std::to_string(seed) + ", rules " + std::to_string(rules));
                // The dice get a seed of their own made from both numbers: seed 1 and variant 5
                // give 36. The product may pass 32 bits for the largest seed, which for unsigned
                // numbers simply wraps.
                TPlayer p(variant, seed, seed * 31u + unsigned(variant), 0.45, rules);
                p.PlayToTheEnd();
                if (HasFatalFailure()) return;
                EXPECT_TRUE(p.Work.Finished());
                EXPECT_EQ(p.Work.TasksDone(), kTaskCount);
                EXPECT_TRUE(p.Work.JournaledFromStart());
                const TReplay r = Replay(p.Work.Journal, p.Work.Seed);
                EXPECT_TRUE(r.Same) << "entry " << r.Entry << ": " << r.Why;
                // No entry is named when nothing differs.
                EXPECT_EQ(r.Entry, -1);
                EXPECT_EQ(RecordDifference(r.Work, p.Work), "");
                EXPECT_EQ(r.Work.Journal, p.Work.Journal);
                // Equal final states mean that the replay drew as much as the work did, and in the
                // same order.
                EXPECT_EQ(r.Random, p.Random);
                for (const TJournalEntry& e : p.Work.Journal) {
                    renewals += e.Kind == TEntryKind::Renewal;
                    again += e.Again;
                    // Only the first rules ask the question again within an attempt.
                    EXPECT_TRUE(!e.Again || rules == kRulesTolerant);
                    // Close verdicts are counted here too, since they are not right ones.
                    wrongChecks += e.Kind == TEntryKind::Check && !e.Verdict.IsRight();
                    rows += int(e.Rows.size());
                    backs += e.Kind == TEntryKind::Move && e.To < e.Stage;
                }
            }
    // These are lower bounds and not exact counts, because the standard distributions may turn the
    // same dice into different draws in another library.
    EXPECT_GT(renewals, 10);
    EXPECT_GT(again, 5);
    EXPECT_GT(wrongChecks, 100);
    EXPECT_GT(rows, 500);
    EXPECT_GT(backs, 10);
}

// A record must equal its copy, and a change in a single field must be reported. The replay tests
// lean on this function, so one that returned an empty text for everything would make them pass
// for nothing.
TEST(LabWork, RecordDifferenceNamesWhatDiffers) {
    TPlayer a(3, 77, 1, 0.0);
    a.PlayToTheEnd();
    TLabWork b = a.Work;
    EXPECT_EQ(RecordDifference(a.Work, b), "");
    // Each change starts from a fresh copy, so one difference cannot hide behind another.
    b.Stages[4].AttemptsUsed += 1;
    EXPECT_NE(RecordDifference(a.Work, b), "");
    b = a.Work;
    // The remainder keeps the question between 0 and 5: 5 becomes 0, so the changed record is
    // still a possible one.
    b.Stages[2].Task.Question = (b.Stages[2].Task.Question + 1) % 6;
    EXPECT_NE(RecordDifference(a.Work, b), "");
    b = a.Work;
    b.Seed += 1;
    EXPECT_NE(RecordDifference(a.Work, b), "");
}

// One honest work with every kind of entry at a known place: three wrong
// answers and a renewal on the first stage, a wrong tick and a question asked
// again on the inclusion stage, a wrong value on the incompatibility stage.
struct THonest {
    TLabWork Work;
    // The generator's state when the work was finished, for comparison with the replay's.
    std::uint32_t Random = 0;
};

THonest HonestWork() {
    // Kept under the first rules, whose question comes back within an
    // attempt: a journal of an earlier version.
    TPlayer p(5, 4242u, 9, 0.0, kRulesTolerant);
    // A reference to the player's own record, so that p.Run and p.Judge below act on the same work
    // as the direct calls.
    TLabWork& w = p.Work;
    w.Pose(0, p.Random);
    for (int i = 0; i < kAttemptsPerTask; ++i)
        w.CheckProbability(0, WrongText(Prob(p.E(), p.St(0).Task.Event)));
    w.RenewIfSpent(0, p.Random);
    // The event is read again here, because the renewal has replaced the task.
    w.CheckProbability(0, RightText(Prob(p.E(), p.St(0).Task.Event)));
    w.Move(1);
    // Four of the ten rows, so 10, 50, 100 and 500 trials. The forgery that repeats a row needs at
    // least two.
    p.Run(1, 4);
    w.Move(2);
    w.Pose(2, p.Random);
    for (int stage : {2, 4}) {
        if (stage == 4) {
            w.Move(3);
            p.Run(3, 4);
            w.Move(4);
            w.Pose(4, p.Random);
        }
        const StageKind kind = KindOf(stage);
        const std::string& s = p.St(stage).Task.Statements;
        const std::string ticks = RightTicks(kind, p.E(), s);
        // This makes the first failed check of stage 2 a tick, with no typed texts; its second,
        // the question, has them. The forgeries tell the two apart by that.
        if (stage == 2) w.CheckTicks(stage, Flip(ticks, 1));
        const int q = w.Question(stage, p.Random);
        std::vector<std::string> texts;
        for (const TQuestionRow& r :
             QuestionRows(kind, p.E(), s[3 * std::size_t(q)], s[3 * std::size_t(q) + 1]))
            texts.push_back(RightText(r.Expected));
        std::vector<std::string> wrong = texts;
        // The question's first row asks for the probability of the statement's first event, so
        // this is that row's answer moved by a third.
        wrong[0] = WrongText(Prob(p.E(), s[3 * std::size_t(q)]));
        w.CheckQuestion(stage, ticks, wrong, false);
        // On stage 2 this submission comes back within the same attempt: the tick is attempt 1,
        // and both answers are attempt 2. On stage 4 the question does not come back, so the wrong
        // answer is attempt 1 and the right one attempt 2.
        w.CheckQuestion(stage, ticks, texts, AsksAgainAfterWrongValue(kind, w.Rules));
    }
    w.Move(5);
    p.Run(5, 4);
    w.Move(6);
    // The player makes no mistakes, so one check passes the stage; a note may follow it at random.
    // Places in the journal are therefore looked up and not written as fixed numbers.
    p.Judge(6);
    w.Move(7);
    p.Run(7, 4);
    w.Move(8);
    return {w, p.Random};
}

// The index of the first entry from `from` on that fits, or -1. A caller must look at the sign
// before using it as an index.
int Find(const std::vector<TJournalEntry>& j, const std::function<bool(const TJournalEntry&)>& f,
         int from = 0) {
    for (std::size_t i = std::size_t(from); i < j.size(); ++i)
        if (f(j[i])) return int(i);
    return -1;
}

// With `right` false any verdict but a right one fits, and the first such check is returned.
int FindCheck(const std::vector<TJournalEntry>& j, int stage, bool right) {
    return Find(j, [&](const TJournalEntry& e) {
        return e.Kind == TEntryKind::Check && e.Stage == stage && e.Verdict.IsRight() == right;
    });
}

int FindKind(const std::vector<TJournalEntry>& j, TEntryKind kind, int stage) {
    return Find(j, [&](const TJournalEntry& e) { return e.Kind == kind && e.Stage == stage; });
}

TEST(LabWork, TheHonestWorkReplaysTheSame) {
    const THonest h = HonestWork();
    ASSERT_TRUE(h.Work.Finished());
    const std::vector<TJournalEntry>& j = h.Work.Journal;
    // The shape the forgeries below rely on.
    ASSERT_GE(FindKind(j, TEntryKind::Renewal, 0), 0);
    ASSERT_GE(FindCheck(j, 4, false), 0);
    ASSERT_GE(Find(j, [](const TJournalEntry& e) { return e.Again && e.Stage == 2; }), 0);
    const TReplay r = Replay(j, h.Work.Seed);
    EXPECT_TRUE(r.Same) << "entry " << r.Entry << ": " << r.Why;
    EXPECT_EQ(RecordDifference(r.Work, h.Work), "");
    EXPECT_EQ(r.Random, h.Random);
}

// Each case spoils a fresh copy of the honest journal in one respect and returns the index where
// the replay has to stop. It is not enough that the forgery is noticed: it must be noticed there
// and given a reason.
TEST(LabWork, ReplayTurnsDownEveryForgeryAtItsEntry) {
    const THonest h = HonestWork();
    struct Case {
        const char* name;
        // Changes the journal and says which entry the replay must stop at.
        std::function<int(std::vector<TJournalEntry>&, std::uint32_t& seed)> forge;
    };
    const Case cases[] = {
        {"another seed", [](auto&, std::uint32_t& seed) { return ++seed, 0; }},
        {"the choice's seed changed", [](auto& j, std::uint32_t&) { return j[0].Before ^= 1u, 0; }},
        {"another task posed",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::TaskPosed, 0);
             // Always another letter of the table: B for A, and A for all the rest.
             j[std::size_t(i)].Task.Event = j[std::size_t(i)].Task.Event == 'A' ? 'B' : 'A';
             return i;
         }},
        {"two statements of a task swapped",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::TaskPosed, 2);
             std::string& s = j[std::size_t(i)].Task.Statements;
             // "AB|CD|..." becomes "CD|AB|...". The statements are still six proper ones, and only
             // their order differs from the one the generator draws.
             s = s.substr(3, 3) + s.substr(0, 3) + s.substr(6);
             return i;
         }},
        {"another task on renewal",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Renewal, 0);
             char& c = j[std::size_t(i)].Task.Event;
             // One letter further, except that F steps back to E, so the event stays among the
             // six.
             c = c == 'F' ? 'E' : char(c + 1);
             return i;
         }},
        {"another question drawn",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::QuestionDrawn, 2);
             int& q = j[std::size_t(i)].Task.Question;
             q = (q + 1) % 6;
             return i;
         }},
        {"a typed text changed, its verdict kept",
         [](auto& j, std::uint32_t&) {
             const int i = FindCheck(j, 0, true);
             // The kept verdict is that of the right answer, so judging the changed text again has
             // to expose it.
             j[std::size_t(i)].Texts[0] = "1/1000";
             return i;
         }},
        {"a value changed",
         [](auto& j, std::uint32_t&) {
             const int i = FindCheck(j, 0, false);
             // The typed text stays as it was; what it reads as no longer agrees with the recorded
             // value.
             j[std::size_t(i)].Values[0] = "1/1000";
             return i;
         }},
        {"a wrong answer made right",
         [](auto& j, std::uint32_t&) {
             const int i = FindCheck(j, 0, false);
             j[std::size_t(i)].Verdict = {};
             return i;
         }},
        {"a right answer made wrong",
         [](auto& j, std::uint32_t&) {
             const int i = FindCheck(j, 6, true);
             j[std::size_t(i)].Verdict = {TVerdictKind::WrongValue, 0};
             return i;
         }},
        {"a wrong tick moved to another box",
         [](auto& j, std::uint32_t&) {
             const int i = FindCheck(j, 2, false);
             // The honest work flips box 1, so the verdict now blames box 2.
             j[std::size_t(i)].Verdict.Index = (j[std::size_t(i)].Verdict.Index + 1) % 6;
             return i;
         }},
        {"a check's attempt changed",
         [](auto& j, std::uint32_t&) {
             const int i = FindCheck(j, 4, true);
             j[std::size_t(i)].Attempt += 1;
             return i;
         }},
        {"a first submission passed off as asked again",
         [](auto& j, std::uint32_t&) {
             const int i = FindCheck(j, 2, false);
             const int q = Find(j, [](const TJournalEntry& e) {
                 // The condition on the texts skips the tick check, which typed none.
                 return e.Kind == TEntryKind::Check && e.Stage == 2 && !e.Texts.empty();
             });
             EXPECT_GT(q, i);
             // After the wrong tick the question's first answer is a new
             // attempt; marked as asked again it would cost none.
             j[std::size_t(q)].Again = true;
             // The honest number is 2, after the wrong tick; 1 is what it would be if the answer
             // had cost nothing. The entry agrees with itself, so only the order of events gives
             // it away.
             j[std::size_t(q)].Attempt -= 1;
             return q;
         }},
        {"the question come back on a stage that does not ask again",
         [](auto& j, std::uint32_t&) {
             const int i = FindCheck(j, 4, true);
             j[std::size_t(i)].Again = true;
             // From 2 to 1, so that the number fits the claim that the answer used no attempt.
             j[std::size_t(i)].Attempt -= 1;
             return i;
         }},
        {"the question's ticks cut short",
         [](auto& j, std::uint32_t&) {
             const int i = Find(j, [](const TJournalEntry& e) {
                 return e.Kind == TEntryKind::Check && e.Stage == 2 && !e.Texts.empty();
             });
             j[std::size_t(i)].Ticks.resize(2);
             return i;
         }},
        {"a run's count changed by one",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Run, 3);
             // The counts are made again from the recorded state, so even one occurrence too many
             // in the last row shows.
             j[std::size_t(i)].Rows.back().XY += 1;
             return i;
         }},
        {"a frequency run's count changed by one",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Run, 1);
             j[std::size_t(i)].Rows.front().X += 1;
             return i;
         }},
        {"a run started from another state",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Run, 5);
             // The run no longer starts where the previous draw left the generator.
             j[std::size_t(i)].Before += 1;
             return i;
         }},
        {"a run leaving another state",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Run, 7);
             j[std::size_t(i)].After += 1;
             return i;
         }},
        {"a row run twice",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Run, 7);
             auto& rows = j[std::size_t(i)].Rows;
             // Row 2 appears twice in a row. Inserting an element of the vector into itself is
             // allowed: the library has to take the value before it shifts the rest.
             rows.insert(rows.begin() + 1, rows[1]);
             return i;
         }},
        {"a judging stage passed with its checks removed",
         [](auto& j, std::uint32_t&) {
             std::erase_if(j, [](const TJournalEntry& e) {
                 return e.Stage == 0 &&
                        (e.Kind == TEntryKind::Check || e.Kind == TEntryKind::Renewal);
             });
             // Looked up after the removal, because the entries have moved. With no right check
             // left, the move from stage 0 to 1 is the first entry that cannot stand.
             return Find(j, [](const TJournalEntry& e) {
                 return e.Kind == TEntryKind::Move && e.Stage == 0 && e.To == 1;
             });
         }},
        {"a check after the third failure with no renewal",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Renewal, 0);
             // The entry that slides into this place is the check made on the new task, and it now
             // follows three failures directly.
             j.erase(j.begin() + i);
             return i;
         }},
        {"a renewal before the attempts ran out",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Renewal, 0);
             // A copy, since the entry is about to be erased.
             const TJournalEntry renewal = j[std::size_t(i)];
             j.erase(j.begin() + i);
             // One place earlier puts it ahead of the third wrong answer: with checks at 2, 3 and
             // 4 and the renewal at 5, it now stands at 4, after two failures.
             j.insert(j.begin() + (i - 1), renewal);
             return i - 1;
         }},
        {"a move over a stage",
         [](auto& j, std::uint32_t&) {
             const int i = Find(j, [](const TJournalEntry& e) {
                 return e.Kind == TEntryKind::Move && e.Stage == 1 && e.To == 2;
             });
             // Stage 2, a judging one, would be skipped.
             j[std::size_t(i)].To = 3;
             return i;
         }},
        {"a move back from the first stage",
         [](auto& j, std::uint32_t&) {
             TJournalEntry back;
             back.Kind = TEntryKind::Move;
             // The time is that of the entry just before the place it goes to, so the order of
             // times holds and the fault is in the target, -1.
             back.Ms = j[1].Ms;
             back.Stage = 0;
             back.To = -1;
             j.insert(j.begin() + 2, back);
             return 2;
         }},
        {"an entry earlier than the one before it",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Run, 3);
             // One millisecond before its neighbour is enough to break the order of times.
             j[std::size_t(i)].Ms = j[std::size_t(i) - 1].Ms - 1;
             return i;
         }},
        {"a second variant choice",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::TaskPosed, 2);
             TJournalEntry again = j[0];
             // The time is taken from the entry it pushes back, so that the order of times gives
             // no other reason to stop.
             again.Ms = j[std::size_t(i)].Ms;
             j.insert(j.begin() + i, again);
             return i;
         }},
        {"work saved without a journal before this entry",
         [](auto& j, std::uint32_t&) {
             const int i = FindKind(j, TEntryKind::Run, 3);
             TJournalEntry gap;
             gap.Kind = TEntryKind::Unjournaled;
             gap.Ms = j[std::size_t(i)].Ms;
             j.insert(j.begin() + i, gap);
             return i;
         }},
    };
    for (const Case& c : cases) {
        // Journal and seed are copied for each case, so the forgeries do not add up.
        std::vector<TJournalEntry> j = h.Work.Journal;
        std::uint32_t seed = h.Work.Seed;
        const int at = c.forge(j, seed);
        // A lookup that found nothing would give -1, which is also what an agreeing replay
        // reports; it must not pass for a place.
        ASSERT_GE(at, 0) << c.name;
        const TReplay r = Replay(j, seed);
        EXPECT_FALSE(r.Same) << c.name;
        EXPECT_EQ(r.Entry, at) << c.name << ": " << r.Why;
        EXPECT_FALSE(r.Why.empty()) << c.name;
    }
}

TEST(LabWork, AJournalNotStartingAtTheVariantChoiceIsNotJournaledFromItsStart) {
    const THonest h = HonestWork();
    std::vector<TJournalEntry> j = h.Work.Journal;
    TJournalEntry gap;
    gap.Kind = TEntryKind::Unjournaled;
    // Everything after the gap is honest, yet the replay stops at entry 0, having no variant
    // choice to build a record from.
    j.insert(j.begin(), gap);
    const TReplay r = Replay(j, h.Work.Seed);
    EXPECT_FALSE(r.Same);
    EXPECT_EQ(r.Entry, 0);
    EXPECT_NE(r.Why.find("записана не с начала"), std::string::npos) << r.Why;
    EXPECT_FALSE(Replay({}, h.Work.Seed).Same);

    TLabWork w;
    // A record with no entries does not count as journaled from its start, nor does one whose
    // first entry is a gap.
    EXPECT_FALSE(w.JournaledFromStart());
    w.Append(gap);
    EXPECT_FALSE(w.JournaledFromStart());
}

// A work on the probability stage of `variant` with the task posed: the event
// asked for, whose probability is `p`.
struct TProbabilityStage {
    TPlayer P;
    double Value = 0;
    // The player must exist before the body poses the task, and the value can be read only once
    // the event has been drawn.
    explicit TProbabilityStage(int variant, int rules = kRules) : P(variant, 1234u, 0, 0.0, rules) {
        P.Work.Pose(0, P.Random);
        Value = Prob(P.E(), P.St(0).Task.Event);
    }
};

// Each answer is typed as the first one of a fresh work under each of the three rule sets. The
// test follows the verdict into the count of attempts, the journal entry and the replay.
TEST(LabWork, ProbabilityAnswersAtTheirEdges) {
    // Near: within 0.0001 of the probability and not it, which the exact
    // rules do not judge.
    enum class Expect { Right, Wrong, NotJudged, AsReadAnswerSays, Near };
    struct Case {
        const char* name;
        // Made from the probability and not written out, because the event, and so its
        // probability, is drawn.
        std::function<std::string(double p)> text;
        Expect expect;  // under the first rules
        Expect exact;   // under the exact ones
        // Under the third rules, where only a decimal may be near: as under
        // the exact ones unless given.
        std::optional<Expect> third = std::nullopt;
    };
    // Four digits with a decimal comma. For 1/36 an offset of 0 gives "0,0278" and an offset of
    // 0.001 gives "0,0288", which is too far off under any of the rules.
    const auto comma = [](double p, double offset) {
        char s[32];
        std::snprintf(s, sizeof s, "%.4f", p + offset);
        std::string t = s;
        t[t.find('.')] = ',';
        return t;
    };
    const Case cases[] = {
        {"the exact fraction", [](double p) { return RightText(p); }, Expect::Right, Expect::Right},
        {"an expression of it",
         [](double p) {
             const TFraction f = ToFraction(p);
             // Read from left to right, 1/2 times 2n/d is n/d again: for 1/36 the text is
             // "1/2*2/36".
             return "1/2*" + std::to_string(2 * f.Num) + "/" + std::to_string(f.Den);
         },
         Expect::Right, Expect::Right},
        {"a decimal with a comma, rounded", [&](double p) { return comma(p, 0); }, Expect::Right,
         Expect::Near},
        {"a decimal a thousandth off", [&](double p) { return comma(p, 0.001); }, Expect::Wrong,
         Expect::Wrong},
        {"another fraction", [](double p) { return WrongText(p); }, Expect::Wrong, Expect::Wrong},
        {"unreadable", [](double) { return std::string("1/+"); }, Expect::NotJudged,
         Expect::NotJudged},
        {"letters", [](double) { return std::string("abc"); }, Expect::NotJudged,
         Expect::NotJudged},
        {"a division by zero", [](double) { return std::string("1/0"); }, Expect::NotJudged,
         Expect::NotJudged},
        {"a zero denominator without a division", [](double) { return std::string("0^(-1)"); },
         Expect::AsReadAnswerSays, Expect::AsReadAnswerSays},
        // Numbers past the range of a double are still values, and far from
        // any probability.
        {"a huge number", [](double) { return std::string("10^400"); }, Expect::Wrong,
         Expect::Wrong},
        {"a huge fraction near the probability",
         [](double p) {
             // The value is the probability plus 1/(d*10^400), a difference no double can show.
             // The tolerant rules take it as right, the exact ones still see that it is not equal,
             // and under the third rules a fraction gets no allowance for being near.
             const TFraction f = ToFraction(p);
             return "(" + std::to_string(f.Num) + "*10^400+1)/(" + std::to_string(f.Den) +
                    "*10^400)";
         },
         Expect::Right, Expect::Near, Expect::Wrong},
        // A fraction one count off, as a miscount gives it: no free retry.
        {"a fraction a count off",
         [](double p) {
             // For 1/36 this is 999/36000 = 0.02775, about 0.00003 below the probability and so
             // within the 0.0001 that makes it near.
             const TFraction f = ToFraction(p);
             return std::to_string(1000 * f.Num - 1) + "/" + std::to_string(1000 * f.Den);
         },
         Expect::Right, Expect::Near, Expect::Wrong},
        {"a decimal with a point, rounded",
         [](double p) {
             // A point is read like a comma. Five digits are at most 0.000005 off, so the answer
             // is near wherever it is not exact.
             char t[32];
             std::snprintf(t, sizeof t, "%.5f", p);
             return std::string(t);
         },
         Expect::Right, Expect::Near, Expect::Near},
    };
    for (int rules : {kRulesTolerant, kRulesExact, kRules})
        for (const Case& c : cases) {
            // A work of its own for each answer, so the attempts start at 0 and the seed poses the
            // same task every time.
            TProbabilityStage s(7, rules);
            const std::string text = c.text(s.Value);
            SCOPED_TRACE(std::string(c.name) + ": \"" + text + "\", rules " +
                         std::to_string(rules));
            const std::size_t entries = s.P.Work.Journal.size();
            Expect expect = rules == kRulesTolerant ? c.expect
                            : rules == kRulesExact  ? c.exact
                                                    : c.third.value_or(c.exact);
            // The same reading is used below as the value the journal must hold.
            const std::optional<std::string> read = ReadAnswer(text);
            if (expect == Expect::NotJudged) {
                EXPECT_FALSE(read.has_value());
            }
            if (expect == Expect::AsReadAnswerSays) {
                // A value with a zero denominator is no number at all: wrong
                // when it is read, not judged when it comes with a note.
                if (read) {
                    EXPECT_EQ(read->substr(read->find('/')), "/0");
                }
                expect = read ? Expect::Wrong : Expect::NotJudged;
            }
            TCheckOutcome out;
            // Huge numbers and divisions by zero have to end in an outcome and not in an
            // exception.
            EXPECT_NO_THROW(out = s.P.Work.CheckProbability(0, text));
            const TStageRecord& st = s.P.St(0);
            if (expect == Expect::NotJudged) {
                EXPECT_FALSE(out.Judged);
                // An answer that was not judged leaves no trace: no entry, no attempt, nothing for
                // a replay to repeat.
                EXPECT_EQ(s.P.Work.Journal.size(), entries);
                EXPECT_EQ(st.Attempts, 0);
                continue;
            }
            ASSERT_TRUE(out.Judged);
            ASSERT_EQ(s.P.Work.Journal.size(), entries + 1);
            const TJournalEntry& e = s.P.Work.Journal.back();
            EXPECT_EQ(e.Texts, std::vector<std::string>{text});
            EXPECT_EQ(e.Values, std::vector<std::string>{*read});
            // The entry bears the number of the attempt it was made in, so a near answer is marked
            // 1 as well, though the count stays at 0.
            EXPECT_EQ(e.Attempt, 1);
            // A value only near is journaled and uses no attempt.
            EXPECT_EQ(st.Attempts, expect == Expect::Near ? 0 : 1);
            EXPECT_EQ(st.Passed, expect == Expect::Right);
            const TVerdict verdict = expect == Expect::Right ? TVerdict{}
                                     : expect == Expect::Near
                                         ? TVerdict{TVerdictKind::Close, 0}
                                         : TVerdict{TVerdictKind::WrongValue, 0};
            EXPECT_EQ(out.Verdict, verdict);
            // Near and wrong answers must replay too, under the rules the journal's first entry
            // names.
            const TReplay r = Replay(s.P.Work.Journal, s.P.Work.Seed);
            EXPECT_TRUE(r.Same) << r.Why;
        }
}

// Plays the perfect student up to `stage`, its task posed.
TPlayer AtStage(int variant, int stage, int rules = kRules) {
    // The seed depends on the stage, so tests at different stages work on different draws.
    TPlayer p(variant, 555u + unsigned(stage), 3, 0.0, rules);
    while (p.Work.Stage < stage) {
        const int s = p.Work.Stage;
        if (Judges(s)) p.Judge(s);
        // Observation stages on the way are left without a run.
        p.Work.Move(s + 1);
    }
    if (Judges(stage)) p.Work.Pose(stage, p.Random);
    return p;
}

TEST(LabWork, RightTicksAreNotJudgedYet) {
    for (int stage : {2, 4}) {
        TPlayer p = AtStage(11, stage);
        const std::size_t entries = p.Work.Journal.size();
        const TCheckOutcome out =
            p.Work.CheckTicks(stage, RightTicks(KindOf(stage), p.E(), p.St(stage).Task.Statements));
        // Not judged and yet right: a caller has to look at both fields, since the verdict alone
        // would read as a passed check.
        EXPECT_FALSE(out.Judged);
        EXPECT_TRUE(out.Verdict.IsRight());
        EXPECT_EQ(p.Work.Journal.size(), entries);
        EXPECT_EQ(p.St(stage).Attempts, 0);
        EXPECT_FALSE(p.St(stage).Passed);
        // Ticks that are no six boxes are not judged either.
        EXPECT_FALSE(p.Work.CheckTicks(stage, "10").Judged);
        EXPECT_EQ(p.Work.Journal.size(), entries);
    }
}

// The second case tells the orders apart. With a wrong value in box 2 and a wrong tick in box 4,
// going box by box meets the value first, while looking at all the ticks first finds box 4.
TEST(LabWork, IndependenceJudgesEachBoxTickFirst) {
    // Under the exact rules box by box; from the third on every tick first,
    // so that no value is judged beside a wrong tick.
    struct Case {
        int wrongTick;  // -1: none
        int wrongValue;
        TVerdict expected;
        TVerdict third;
    };
    const Case cases[] = {
        {2, 4, {TVerdictKind::WrongTick, 2}, {TVerdictKind::WrongTick, 2}},
        {4, 2, {TVerdictKind::WrongValue, 2}, {TVerdictKind::WrongTick, 4}},
        {3, 3, {TVerdictKind::WrongTick, 3}, {TVerdictKind::WrongTick, 3}},
        {-1, 5, {TVerdictKind::WrongValue, 5}, {TVerdictKind::WrongValue, 5}},
        {0, -1, {TVerdictKind::WrongTick, 0}, {TVerdictKind::WrongTick, 0}},
        {-1, -1, {}, {}},
    };
    for (int rules : {kRulesExact, kRules})
        for (const Case& c0 : cases) {
            // A copy, because the expected verdict is replaced under the third rules and the table
            // is used again.
            Case c = c0;
            if (rules == kRules) c.expected = c.third;
            SCOPED_TRACE("tick " + std::to_string(c.wrongTick) + ", value " +
                         std::to_string(c.wrongValue) + ", rules " + std::to_string(rules));
            TPlayer p = AtStage(9, 6, rules);
            const std::string& s = p.St(6).Task.Statements;
            std::string ticks = RightTicks(StageKind::Independence, p.E(), s);
            std::vector<std::string> texts;
            for (std::size_t k = 0; k < 6; ++k) {
                const double pxy = Prob(p.E(), s[3 * k], s[3 * k + 1]);
                texts.push_back(int(k) == c.wrongValue ? WrongText(pxy) : RightText(pxy));
            }
            if (c.wrongTick >= 0) ticks = Flip(ticks, c.wrongTick);
            const TCheckOutcome out = p.Work.CheckIndependence(6, ticks, texts);
            EXPECT_TRUE(out.Judged);
            EXPECT_EQ(out.Verdict, c.expected);
            EXPECT_EQ(p.St(6).Passed, c.expected.IsRight());
            // One submission is one attempt, even with two mistakes in it.
            EXPECT_EQ(p.St(6).Attempts, 1);
            EXPECT_TRUE(Replay(p.Work.Journal, p.Work.Seed).Same);
        }
}

TEST(LabWork, TheInclusionQuestionAskedAgainUsesNoAttemptUnderTheFirstRules) {
    TPlayer p = AtStage(2, 2, kRulesTolerant);
    const std::string& s = p.St(2).Task.Statements;
    const std::string ticks = RightTicks(StageKind::Inclusion, p.E(), s);
    const int q = p.Work.Question(2, p.Random);
    EXPECT_EQ(p.Work.Question(2, p.Random), q) << "the question is kept";
    const auto rows =
        QuestionRows(StageKind::Inclusion, p.E(), s[3 * std::size_t(q)], s[3 * std::size_t(q) + 1]);
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<std::string> right{RightText(rows[0].Expected), RightText(rows[1].Expected)};
    // The first row is right and the second wrong, so the verdict must name row 1 and not merely
    // the first row.
    const std::vector<std::string> wrong{right[0], WrongText(rows[1].Expected)};

    TCheckOutcome out = p.Work.CheckQuestion(2, ticks, wrong, false);
    EXPECT_EQ(out.Verdict, (TVerdict{TVerdictKind::WrongValue, 1}));
    EXPECT_FALSE(p.Work.Journal.back().Again);
    EXPECT_EQ(p.Work.Journal.back().Attempt, 1);
    // Asked again twice, first with the wrong value and then with the right one. Both belong to
    // attempt 1, and the second passes the stage.
    for (const auto& texts : {wrong, right}) {
        out = p.Work.CheckQuestion(2, ticks, texts, true);
        EXPECT_TRUE(out.Judged);
        EXPECT_TRUE(p.Work.Journal.back().Again);
        EXPECT_EQ(p.Work.Journal.back().Attempt, 1);
        EXPECT_EQ(p.St(2).Attempts, 1);
        EXPECT_EQ(p.St(2).AttemptsUsed, 1u);
    }
    EXPECT_TRUE(p.St(2).Passed);
    // The question is only asked again after it was answered once.
    TPlayer fresh = AtStage(2, 2, kRulesTolerant);
    // This question has been drawn but not answered, so the "again" passed below has nothing to
    // refer to: the submission is recorded as a first one and costs an attempt.
    fresh.Work.Question(2, fresh.Random);
    fresh.Work.CheckQuestion(
        2, RightTicks(StageKind::Inclusion, fresh.E(), fresh.St(2).Task.Statements),
        {"1/1000", "1/1000"}, true);
    EXPECT_FALSE(fresh.Work.Journal.back().Again);
    EXPECT_EQ(fresh.St(2).Attempts, 1);
    const TReplay r = Replay(p.Work.Journal, p.Work.Seed);
    EXPECT_TRUE(r.Same) << r.Why;
}

TEST(LabWork, ThreeFailuresRenewTheTask) {
    for (int ruleSet : {kRulesTolerant, kRules})
        for (int stage : {0, 2, 4, 6}) {
            SCOPED_TRACE("stage " + std::to_string(stage) + ", rules " + std::to_string(ruleSet));
            TPlayer p = AtStage(13, stage, ruleSet);
            // A copy, needed after the renewal has overwritten the task in the record.
            const TTask first = p.St(stage).Task;
            for (int i = 1; i <= kAttemptsPerTask; ++i) {
                // Each stage is failed by its own kind of check. At the independence stage box 0
                // has both a wrong tick and perhaps a wrong value, which is no matter: the verdict
                // is wrong in any case.
                const TCheckOutcome out =
                    stage == 0 ? p.Work.CheckProbability(stage, WrongText(Prob(p.E(), first.Event)))
                    : stage == 6
                        ? p.Work.CheckIndependence(
                              stage, Flip(RightTicks(KindOf(stage), p.E(), first.Statements), 0),
                              std::vector<std::string>(6, "0"))
                        : p.Work.CheckTicks(
                              stage, Flip(RightTicks(KindOf(stage), p.E(), first.Statements), 5));
                EXPECT_TRUE(out.Judged);
                EXPECT_FALSE(out.Verdict.IsRight());
                EXPECT_EQ(p.St(stage).Attempts, i);
                EXPECT_EQ(p.Work.Journal.back().Attempt, i);
                if (i < kAttemptsPerTask) {
                    EXPECT_FALSE(p.Work.RenewIfSpent(stage, p.Random));
                }
            }
            const std::uint32_t before = p.Random;
            // Despite its name this is a copy of the generator's state, and `ruleSet` holds the
            // rules. RenewTask runs on the copy to tell in advance which task the record must draw
            // and what state it must leave behind.
            std::uint32_t rules = before;
            const TTask expected = RenewTask(KindOf(stage), p.E(), first, ruleSet, rules);
            EXPECT_TRUE(p.Work.RenewIfSpent(stage, p.Random));
            EXPECT_EQ(p.St(stage).Attempts, 0);
            EXPECT_EQ(p.St(stage).AttemptsUsed, 3u);
            EXPECT_EQ(p.St(stage).Task, expected);
            // No question has been drawn for the new task yet.
            EXPECT_EQ(p.St(stage).Task.Question, -1);
            EXPECT_EQ(p.Random, rules);
            const TJournalEntry& e = p.Work.Journal.back();
            EXPECT_EQ(e.Kind, TEntryKind::Renewal);
            EXPECT_EQ(e.Previous, first);
            EXPECT_EQ(e.Task, expected);
            EXPECT_EQ(e.Before, before);
            EXPECT_EQ(e.After, rules);
            // Nothing more to renew until the new task is failed in its turn.
            EXPECT_FALSE(p.Work.RenewIfSpent(stage, p.Random));
            p.Judge(stage);
            // Three failures and one right answer: AttemptsUsed goes on across the renewal, while
            // Attempts started again from 0.
            EXPECT_EQ(p.St(stage).AttemptsUsed, 4u);
            EXPECT_FALSE(p.Work.RenewIfSpent(stage, p.Random));
            EXPECT_TRUE(Replay(p.Work.Journal, p.Work.Seed).Same);
        }
}

TEST(LabWork, TasksDoneCountsThePassedObservationStages) {
    TPlayer p(17, 99u, 5, 0.0);
    for (int stage = 0; stage < kStageCount; ++stage) {
        const int before = p.Work.TasksDone();
        // Integer division: at stage 5 two tasks are done, the third being still open.
        EXPECT_EQ(before, stage / 2);
        if (Judges(stage)) {
            p.Judge(stage);
            EXPECT_EQ(p.Work.TasksDone(), before) << "a judging stage closes no task";
        } else {
            p.Run(stage);
            EXPECT_EQ(p.Work.TasksDone(), before) << "a run alone does not pass its stage";
            // Back and forth passes the stage once.
            p.Work.Move(stage - 1);
            p.Work.Move(stage);
            EXPECT_EQ(p.Work.TasksDone(), before);
        }
        p.Work.Move(stage + 1);
        // The count goes up on leaving an observation stage forward, and not when a judging stage
        // is left.
        EXPECT_EQ(p.Work.TasksDone(), before + (Judges(stage) ? 0 : 1));
    }
    EXPECT_TRUE(p.Work.Finished());
    EXPECT_EQ(p.Work.TasksDone(), kTaskCount);
    // Stage 1 was gone back from and returned to, but passed forward once, and that counts as one
    // attempt.
    EXPECT_EQ(p.St(1).AttemptsUsed, 1u);
}

}  // namespace

// Under the current rules a wrong value costs the same on the three stages where values go with
// ticks: three of them spend the task, and the renewal follows.
TEST(LabWork, EveryWrongValueUsesAnAttemptOnEveryStage) {
    // Task 2's question, task 3's question and task 4's rows: the same count.
    for (int stage : {2, 4, 6}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        TPlayer p = AtStage(8, stage);
        const StageKind kind = KindOf(stage);
        const std::string& s = p.St(stage).Task.Statements;
        const std::string ticks = RightTicks(kind, p.E(), s);
        for (int i = 1; i <= kAttemptsPerTask; ++i) {
            TCheckOutcome out;
            if (kind == StageKind::Independence) {
                std::vector<std::string> texts;
                for (std::size_t k = 0; k < 6; ++k)
                    texts.push_back(RightText(Prob(p.E(), s[3 * k], s[3 * k + 1])));
                // Box 3 has its letters at 9 and 10, so this is its own joint probability moved by
                // a third.
                texts[3] = WrongText(Prob(p.E(), s[9], s[10]));
                out = p.Work.CheckIndependence(stage, ticks, texts);
            } else {
                const int q = p.Work.Question(stage, p.Random);
                std::vector<std::string> texts;
                for (const TQuestionRow& r :
                     QuestionRows(kind, p.E(), s[3 * std::size_t(q)], s[3 * std::size_t(q) + 1]))
                    texts.push_back(RightText(r.Expected));
                // The question's second row asks for the statement's second event.
                texts[1] = WrongText(Prob(p.E(), s[3 * std::size_t(q) + 1]));
                // Asked "again" by a window that still thinks so: no matter.
                out = p.Work.CheckQuestion(stage, ticks, texts, i > 1);
            }
            EXPECT_TRUE(out.Judged);
            EXPECT_EQ(out.Verdict.Kind, TVerdictKind::WrongValue);
            // From the second round on the call says the question was asked again; the record
            // decides by its rules and enters a plain new attempt.
            EXPECT_FALSE(p.Work.Journal.back().Again);
            EXPECT_EQ(p.St(stage).Attempts, i);
            EXPECT_EQ(p.Work.Journal.back().Attempt, i);
        }
        EXPECT_TRUE(p.Work.RenewIfSpent(stage, p.Random));
        EXPECT_TRUE(Replay(p.Work.Journal, p.Work.Seed).Same);
    }
}

// The same eight answers are tried wherever P(D) is asked for. 1/36 is 0.02777..., so 0,0278 is
// about 0.00002 off and near, while 0,028 is about 0.0002 off and wrong. An empty field is judged
// as a wrong value, unlike an unreadable text.
TEST(LabWork, ExactMeansExactInEveryStage) {
    // Variant 4: P(D) = 1/36, and 1/36 is where a rounded decimal is only near.
    struct Case {
        const char* text;
        TVerdictKind kind;
    };
    const Case cases[] = {
        {"1/36", TVerdictKind::Right},      {"1-35/36", TVerdictKind::Right},
        {"2/72", TVerdictKind::Right},      {"0,0278", TVerdictKind::Close},
        {"0,02778", TVerdictKind::Close},   {"0,028", TVerdictKind::WrongValue},
        {"1/35", TVerdictKind::WrongValue}, {"", TVerdictKind::WrongValue},
    };
    const std::string dOnly = "D";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The probability stage, with the task set to D.
        {
            TPlayer p = AtStage(4, 0);
            // The task is set behind the journal's back, so this work could not be replayed
            // against its entries; the test looks at the verdict and the count alone.
            p.Work.Stages[0].Task.Event = 'D';
            const TCheckOutcome out = p.Work.CheckProbability(0, c.text);
            EXPECT_TRUE(out.Judged);
            EXPECT_EQ(out.Verdict.Kind, c.kind);
            EXPECT_EQ(p.St(0).Attempts, c.kind == TVerdictKind::Close ? 0 : 1);
        }
        // The question of tasks 2 and 3 about a statement on D, row 1.
        for (int stage : {2, 4}) {
            TPlayer p = AtStage(4, stage);
            TTask& t = p.Work.Stages[std::size_t(stage)].Task;
            // Inclusion has a direction and may put D first, as in DA. Pairs without a direction
            // are written in letter order, so there D comes second, in AD. That is why the answer
            // on D goes into row 0 on stage 2 and row 1 on stage 4 below.
            t.Statements = stage == 2 ? "DA|AB|AC|AE|AF|BA|" : "AD|AB|AC|AE|AF|BC|";
            // Set by hand in place of a draw, so that the question is about the statement with D.
            t.Question = 0;
            const StageKind kind = KindOf(stage);
            // Taken from the statements just put in; ticks for the drawn ones would be judged
            // wrong before any value.
            const std::string ticks = RightTicks(kind, p.E(), t.Statements);
            std::vector<std::string> texts;
            for (const TQuestionRow& r :
                 QuestionRows(kind, p.E(), t.Statements[0], t.Statements[1]))
                texts.push_back(RightText(r.Expected));
            texts[stage == 2 ? 0 : 1] = c.text;
            const TCheckOutcome out = p.Work.CheckQuestion(stage, ticks, texts, false);
            EXPECT_TRUE(out.Judged) << "stage " << stage;
            EXPECT_EQ(out.Verdict.Kind, c.kind) << "stage " << stage;
            EXPECT_EQ(p.St(stage).Attempts, c.kind == TVerdictKind::Close ? 0 : 1);
        }
    }
    // Task 4: a row whose P(XY) is 0 is not right when left empty.
    TPlayer p = AtStage(1, 6);
    TTask& t = p.Work.Stages[6].Task;
    t.Statements = "BD|CD|AB|AC|AD|AE|";  // P(BD) = 0 in variant 1
    const std::string ticks = RightTicks(StageKind::Independence, p.E(), t.Statements);
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < 6; ++k)
        texts.push_back(RightText(Prob(p.E(), t.Statements[3 * k], t.Statements[3 * k + 1])));
    // Makes sure the row really has probability 0; otherwise an empty field would be wrong for an
    // ordinary reason.
    ASSERT_EQ(texts[0], "0/1");
    texts[0] = "";
    EXPECT_EQ(p.Work.CheckIndependence(6, ticks, texts).Verdict,
              (TVerdict{TVerdictKind::WrongValue, 0}));
    // The same stage again with a typed zero: the empty field alone had made the first submission
    // wrong.
    texts[0] = "0";
    EXPECT_TRUE(p.Work.CheckIndependence(6, ticks, texts).Verdict.IsRight());
}

// Renews a task for forty generator states at every judging stage of every variant, and compares
// the new task with the old one through the table's own relations.
TEST(LabWork, ARenewedTaskIsANewQuestion) {
    for (int variant = 1; variant <= VariantCount(); ++variant)
        for (int stage : {0, 2, 4, 6}) {
            SCOPED_TRACE("variant " + std::to_string(variant) + ", stage " + std::to_string(stage));
            const StageKind kind = KindOf(stage);
            const TExperiment& e = BuiltinVariant(variant);
            // The demand for another set of true statements is made where the table has more than
            // three true pairs of the kind.
            const bool several = IsRelation(kind) && TruePairs(kind, e).size() > 3;
            for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                // The factor is odd and the product wraps at 32 bits, so the forty seeds give
                // forty different states.
                std::uint32_t random = seed * 2654435761u;
                const TTask old = PoseTask(kind, e, random);
                // The renewal draws on from the state the posing left, as it does in a work.
                const TTask now = RenewTask(kind, e, old, kRules, random);
                if (kind == StageKind::Probability) {
                    // A probability task has no statements, so a different event is all there is
                    // to ask.
                    EXPECT_NE(now.Event, old.Event);
                    continue;
                }
                // Fatal, because the loop below cuts the text into threes and looks the letters
                // up.
                ASSERT_TRUE(AreWellFormedStatements(now.Statements, OrderedPairs(kind)));
                std::string oldTrue, nowTrue;
                int shared = 0;
                // Eighteen characters, six statements of three. The true ones are strung together
                // in their order in the task.
                for (std::size_t k = 0; k < 18; k += 3) {
                    const std::string a = old.Statements.substr(k, 3);
                    const std::string b = now.Statements.substr(k, 3);
                    if (Relation(kind, e, a[0], a[1])) oldTrue += a;
                    if (Relation(kind, e, b[0], b[1])) nowTrue += b;
                    const bool bTrue = Relation(kind, e, b[0], b[1]);
                    // Counts the false statements of the new task that the old one had too. The
                    // bar is part of the searched text, so a match can start only where a
                    // statement starts: "AB|" is not found across two neighbours.
                    if (old.Statements.find(b) != std::string::npos && !bTrue) ++shared;
                }
                // A task with nothing to tick must not come out of a renewal.
                EXPECT_FALSE(nowTrue.empty());
                // Another true statement where the table has more than one;
                // no other statement of the old task again.
                if (several) {
                    EXPECT_NE(nowTrue, oldTrue) << old.Statements << " -> " << now.Statements;
                }
                // Of 30 ordered pairs none comes back; of 15, two at most.
                EXPECT_LE(shared, OrderedPairs(kind) ? 2 : 0)
                    << old.Statements << " -> " << now.Statements;
            }
        }
}
