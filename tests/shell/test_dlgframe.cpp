// A stage on its own: a view bound to a record of its own, with the record's
// journal as the recorder of what the stage handed to the rules. No main
// window, no progress tree, no hunted seed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "model/countingrule.h"
#include "model/experiment.h"
#include "model/random.h"
#include "platform/exprfield.h"
#include "stagekit/worktext.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "support/guitest.h"

namespace {

// A work on variant 1 from a known seed, the stage's view bound to it, and
// every entry the record journals kept in order.
class StageAlone : public ::testing::Test {
  protected:
    void SetUp() override {
        SeedRandom(kSeed);
        work.OnEntry = [this](const TJournalEntry& e) { recorded.push_back(e); };
        work.ChooseVariant(1, RandomState(), {});
    }

    std::vector<TEntryKind> Kinds() const {
        std::vector<TEntryKind> k;
        for (const TJournalEntry& e : recorded) k.push_back(e.Kind);
        return k;
    }
    static void Type(QLineEdit* edit, const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // A fraction that is not P(event).
    static QString WrongAnswer(char event) {
        return Prob(BuiltinVariant(1), event) == 0.5 ? QStringLiteral("1/3")
                                                     : QStringLiteral("1/2");
    }

    static constexpr std::uint32_t kSeed = 7;
    TLabWork work;
    std::vector<TJournalEntry> recorded;
};

}  // namespace

TEST_F(StageAlone, TheProbabilityStageShowsTheRecordsTaskAndHandsItsAnswerToTheRules) {
    TCalcProbDialg stage;
    stage.Bind(&work, 0);
    stage.Activate();
    ASSERT_EQ(Kinds(), (std::vector{TEntryKind::VariantChosen, TEntryKind::TaskPosed}));
    const char event = work.Stages[0].Task.Event;
    ASSERT_GE(event, 'A');
    EXPECT_TRUE(stage.Label1->text().contains(QChar(event)));

    // An answer that cannot be read is not judged: no entry, no attempt.
    Type(stage.Edit1, "1/");
    EXPECT_FALSE(stage.TryFinish());
    EXPECT_EQ(recorded.size(), 2u);
    EXPECT_EQ(stage.Attempts(), 0);

    // Three wrong answers, each journaled with its text and exact value;
    // the third renews the task and the field is emptied for the new one.
    for (int i = 1; i <= 3; ++i) {
        Type(stage.Edit1, WrongAnswer(work.Stages[0].Task.Event));
        EXPECT_FALSE(stage.TryFinish());
        const TJournalEntry& check = recorded[std::size_t(1 + i)];
        ASSERT_EQ(check.Kind, TEntryKind::Check);
        EXPECT_EQ(check.Attempt, i);
        EXPECT_EQ(check.Verdict.Kind, TVerdictKind::WrongValue);
        EXPECT_EQ(check.Texts, std::vector<std::string>{WrongAnswer(event).toStdString()});
    }
    ASSERT_EQ(recorded.back().Kind, TEntryKind::Renewal);
    EXPECT_EQ(recorded.back().Previous.Event, event);
    EXPECT_EQ(stage.Attempts(), 0);
    EXPECT_EQ(stage.AttemptsUsed(), 3u);
    EXPECT_TRUE(stage.Edit1->text().isEmpty());
    const char renewed = work.Stages[0].Task.Event;
    EXPECT_TRUE(stage.Label1->text().contains(QChar(renewed)));
    // The tree's words for the renewal: the worked solution of the old task
    // from the outcomes (how they are counted, where a rule counts them),
    // what they mean, and the new task.
    const QStringList lines = EntryLines(work, recorded.back());
    const bool counted =
        EventCountRule(BuiltinVariant(1).Outcomes, {std::string(1, event), {}}).Found;
    ASSERT_EQ(lines.size(), counted ? 6 : 5);
    EXPECT_EQ(lines[0], "Попытки кончились. Решение прежнего задания:");
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("P(%1) = |%1| / |Ω| = ").arg(QChar(event))))
        << qPrintable(lines[1]);
    if (counted) {
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("|%1| = ").arg(QChar(event))))
            << qPrintable(lines[2]);
    }
    EXPECT_EQ(lines[lines.size() - 3], "|Ω| = 2·2·2·2 = 16");
    EXPECT_TRUE(lines[lines.size() - 2].startsWith("Исходы: Г — герб"))
        << qPrintable(lines[lines.size() - 2]);
    EXPECT_TRUE(lines.back().endsWith(QChar(renewed))) << qPrintable(lines.back());

    // The exact answer passes, and the journal replays from the seed.
    Type(stage.Edit1, QString::number(Prob(BuiltinVariant(1), renewed), 'g', 17));
    EXPECT_TRUE(stage.TryFinish());
    EXPECT_TRUE(stage.Passed());
    EXPECT_TRUE(recorded.back().Verdict.IsRight());
    const TReplay replay = Replay(work.Journal, kSeed);
    EXPECT_TRUE(replay.Same) << replay.Entry << ": " << replay.Why;
    EXPECT_EQ(replay.Random, RandomState());
}

TEST_F(StageAlone, AJudgingStageKeepsItsTaskAndAttemptsWhenLeftAndEnteredAgain) {
    TCalcProbDialg stage;
    stage.Bind(&work, 0);
    stage.Activate();
    Type(stage.Edit1, WrongAnswer(work.Stages[0].Task.Event));
    EXPECT_FALSE(stage.TryFinish());
    const TTask posed = work.Stages[0].Task;
    stage.hide();
    stage.Activate();
    EXPECT_EQ(work.Stages[0].Task, posed);
    EXPECT_EQ(stage.Attempts(), 1);
    EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(),
                            [](const TJournalEntry& e) { return e.Kind == TEntryKind::TaskPosed; }),
              1);
}

TEST_F(StageAlone, AnObservationStageJournalsItsRunWithTheGeneratorAroundIt) {
    TGraphFreqDialog stage;
    stage.Bind(&work, 1);
    work.Stage = 1;
    const std::uint32_t before = RandomState();
    const std::size_t entries = recorded.size();
    stage.Activate();
    // Opening the stage runs nothing: the student starts the run.
    EXPECT_EQ(recorded.size(), entries);
    EXPECT_EQ(RandomState(), before);
    stage.Button1->click();
    ASSERT_FALSE(stage.RunActive());
    ASSERT_EQ(recorded.back().Kind, TEntryKind::Run);
    const TJournalEntry& run = recorded.back();
    EXPECT_EQ(run.Before, before);
    EXPECT_EQ(run.After, RandomState());
    EXPECT_EQ(int(run.Rows.size()), run.Planned);
    EXPECT_EQ(run.Rows.size(), 10u);
    // The counts are those the table shows.
    for (const TRunCount& r : run.Rows) EXPECT_LE(r.X, r.Trials);
    // Going on passes it: the record's move, not the view, says so.
    EXPECT_TRUE(stage.TryFinish());
    EXPECT_FALSE(stage.Passed());
    work.Move(2);
    EXPECT_TRUE(work.Stages[1].Passed);
}
