// The stage contract, with a small frame whose judgement the test decides.
#include <gtest/gtest.h>

#include "stagekit/dlgframe.h"

namespace {

class ScriptedFrame : public TDialogFrame {
  public:
    bool answerIsRight = false;
    int setups = 0;
    int checks = 0;
    void Setup() override { ++setups; }
    bool CheckAnswer() override {
        ++checks;
        TDialogFrame::CheckAnswer();
        attemptsSeenByVerdict.push_back(Attempts);
        return answerIsRight;
    }
    std::vector<int> attemptsSeenByVerdict;
};

// A judging stage: its task stays when it is left unpassed.
class KeepingFrame : public ScriptedFrame {
  protected:
    bool KeepsTaskWhenLeft() const override { return true; }
};

}  // namespace

TEST(DialogFrame, ObservationStagePassesOnFirstNext) {
    TDialogFrame frame;
    frame.Activate();
    EXPECT_TRUE(frame.isVisible() || !frame.isHidden());
    EXPECT_TRUE(frame.TryFinish());
    EXPECT_TRUE(frame.Passed);
    EXPECT_TRUE(frame.isHidden());
    EXPECT_EQ(frame.Attempts, 1);
}

TEST(DialogFrame, ThirdWrongAnswerPosesNewTask) {
    ScriptedFrame frame;
    frame.Activate();
    ASSERT_EQ(frame.setups, 1);
    EXPECT_FALSE(frame.TryFinish());
    EXPECT_EQ(frame.Attempts, 1);
    EXPECT_FALSE(frame.TryFinish());
    EXPECT_EQ(frame.Attempts, 2);
    EXPECT_EQ(frame.setups, 1);
    EXPECT_FALSE(frame.TryFinish());
    // The verdict of the third answer saw 3 attempts; then the task was renewed.
    EXPECT_EQ(frame.attemptsSeenByVerdict, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(frame.Attempts, 0);
    EXPECT_EQ(frame.setups, 2);
    EXPECT_FALSE(frame.isHidden());
    EXPECT_FALSE(frame.Passed);
}

TEST(DialogFrame, RightAnswerOnThirdAttemptPasses) {
    ScriptedFrame frame;
    frame.Activate();
    EXPECT_FALSE(frame.TryFinish());
    EXPECT_FALSE(frame.TryFinish());
    frame.answerIsRight = true;
    EXPECT_TRUE(frame.TryFinish());
    EXPECT_EQ(frame.setups, 1);
    EXPECT_TRUE(frame.Passed);
}

TEST(DialogFrame, PassedStageIsShownAsLeftAndNotJudgedAgain) {
    ScriptedFrame frame;
    frame.answerIsRight = true;
    frame.Activate();
    ASSERT_TRUE(frame.TryFinish());
    frame.Activate();
    EXPECT_EQ(frame.setups, 1);
    EXPECT_EQ(frame.Attempts, 1);
    EXPECT_TRUE(frame.TryFinish());
    EXPECT_EQ(frame.checks, 1);
    EXPECT_TRUE(frame.isHidden());
}

TEST(DialogFrame, ResetStagePosesFreshTaskOnNextActivation) {
    ScriptedFrame frame;
    frame.answerIsRight = true;
    frame.Activate();
    ASSERT_TRUE(frame.TryFinish());
    frame.ResetStage();
    EXPECT_FALSE(frame.Passed);
    EXPECT_EQ(frame.Attempts, 1);  // untouched until the next activation
    frame.Activate();
    EXPECT_EQ(frame.setups, 2);
    EXPECT_EQ(frame.Attempts, 0);
}

TEST(DialogFrame, LeavingUnpassedStageAndReturningPosesNewTask) {
    ScriptedFrame frame;
    frame.Activate();
    EXPECT_FALSE(frame.TryFinish());
    frame.hide();
    frame.Activate();
    EXPECT_EQ(frame.setups, 2);
    EXPECT_EQ(frame.Attempts, 0);
}

TEST(DialogFrame, AJudgingStageKeepsItsTaskAndAttemptsWhenLeftUntilReset) {
    KeepingFrame frame;
    frame.Activate();
    EXPECT_FALSE(frame.TryFinish());
    EXPECT_FALSE(frame.TryFinish());
    frame.hide();
    frame.Activate();
    EXPECT_EQ(frame.setups, 1);
    EXPECT_EQ(frame.Attempts, 2);
    // The third wrong answer still renews the task.
    EXPECT_FALSE(frame.TryFinish());
    EXPECT_EQ(frame.setups, 2);
    EXPECT_EQ(frame.Attempts, 0);
    frame.hide();
    frame.Activate();
    EXPECT_EQ(frame.setups, 2);
    // A variant chosen again poses afresh.
    frame.ResetStage();
    frame.Activate();
    EXPECT_EQ(frame.setups, 3);
    EXPECT_EQ(frame.Attempts, 0);
}
