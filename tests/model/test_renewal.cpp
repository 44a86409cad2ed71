// A renewal is a new question: over many seeds in every variant, the task
// that follows the third failure is never answered by the solution just
// shown. Where a relation has one true statement only, the events are named
// anew, and the work judges by the new names exactly as by the file's.
// (The stages before are passed in the record alone, so these journals do
// not replay; the played works of test_labwork and the windows' walks of
// e2e/test_record replay renewals that name the events anew.)
#include <gtest/gtest.h>

#include <set>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/random.h"
#include "model/relations.h"
#include "statementtruth.h"

namespace {

struct TAtStage {
    TLabWork Work;
    std::uint32_t Random;
    TAtStage(int variant, int stage, std::uint32_t seed, int rules) : Random(seed) {
        Work.Clock = [] { return std::int64_t(0); };
        Work.ChooseVariant(variant, seed, {});
        Work.Rules = rules;
        Work.Journal.front().Rules = rules;
        for (int s = 0; s < stage; ++s) Work.Stages[std::size_t(s)].Passed = true;
        Work.Stage = stage;
        Work.Pose(stage, Random);
    }
    // Three checks with every tick wrong, then the renewal.
    void FailThrice(int stage) {
        for (int i = 0; i < 3; ++i) {
            const StageKind kind = KindOf(stage);
            const std::string& s = Work.Stages[std::size_t(stage)].Task.Statements;
            const std::string ticks = WrongTicks(kind, Work.Experiment(), s);
            if (kind == StageKind::Independence)
                Work.CheckIndependence(stage, ticks, std::vector<std::string>(6, "0"));
            else
                Work.CheckTicks(stage, ticks);
        }
        ASSERT_TRUE(Work.RenewIfSpent(stage, Random));
    }
};

}  // namespace

TEST(Renewal, TheSolutionJustShownNeverAnswersTheNextTask) {
    int renamed = 0;
    for (int v = 1; v <= VariantCount(); ++v)
        for (int stage : {2, 4, 6})
            for (std::uint32_t seed = 1; seed <= 120; ++seed) {
                SCOPED_TRACE("variant " + std::to_string(v) + ", stage " + std::to_string(stage) +
                             ", seed " + std::to_string(seed));
                TAtStage at(v, stage, seed * 2654435761u, kRules);
                const StageKind kind = KindOf(stage);
                for (int round = 0; round < 2; ++round) {
                    const std::string old = at.Work.Stages[std::size_t(stage)].Task.Statements;
                    const std::set<std::string> shown = TrueOnes(kind, at.Work.Experiment(), old);
                    ASSERT_NO_FATAL_FAILURE(at.FailThrice(stage));
                    const TTask& now = at.Work.Stages[std::size_t(stage)].Task;
                    // The true statements as the work names the events now
                    // are not the ones the solution named.
                    EXPECT_NE(TrueOnes(kind, at.Work.Experiment(), now.Statements), shown)
                        << old << " -> " << now.Statements << " " << now.Letters;
                    renamed += !now.Letters.empty();
                }
                // Judged by the new names as by the file's.
                const TExperimentPtr file = at.Work.FileExperiment();
                const std::string& letters = at.Work.Letters;
                for (char x = 'A'; x <= 'F'; ++x)
                    for (char y = 'A'; y <= 'F'; ++y) {
                        const char fx = letters.empty() ? x : letters[std::size_t(x - 'A')];
                        const char fy = letters.empty() ? y : letters[std::size_t(y - 'A')];
                        ASSERT_EQ(ExactProb(at.Work.Experiment(), x, y), ExactProb(*file, fx, fy));
                    }
            }
    // Groups 2, 4 and 6 have one inclusion, groups 4 and 6 one independent
    // pair: those renewals name the events anew.
    EXPECT_GT(renamed, 0);
}

TEST(Renewal, TheExactRulesKeepTheFilesLetters) {
    // Works begun under the rules before replay as they were: a renewal
    // there never names the events anew.
    for (int v : {4, 10, 16})
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            TAtStage at(v, 2, seed, kRulesExact);
            ASSERT_NO_FATAL_FAILURE(at.FailThrice(2));
            EXPECT_TRUE(at.Work.Stages[2].Task.Letters.empty());
            EXPECT_TRUE(at.Work.Letters.empty());
        }
}
