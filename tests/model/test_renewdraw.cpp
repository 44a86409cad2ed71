// A renewal of a student's own variant draws new numbers: over many seeds in
// every built-in variant with parameters, the task that follows the third
// failure is on a new draw of the variant, which the solution just shown
// does not answer; earlier checks keep the numbers they were judged on; the
// journal replays, and a renewal whose numbers are not the rules' is caught.
// Works on a variant as the catalogue has it renew as before.
#include <gtest/gtest.h>

#include <set>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/relations.h"
#include "model/variantdraw.h"
#include "model/variantfile.h"
#include "statementtruth.h"

namespace {

std::vector<int> VariedVariants() {
    std::vector<int> v;
    for (int n = 1; n <= VariantCount(); ++n)
        if (HasParameters(BuiltinSource(n))) v.push_back(n);
    return v;
}

// A work begun on the student's own draw of variant `v` for `seed`, as a
// varied code begins it, at `stage` (the stages before passed in the record
// alone, so that only a work at stage 0 replays).
struct TVaried {
    TLabWork Work;
    std::uint32_t Random;
    TVaried(int v, int stage, std::uint32_t seed) : Random(seed) {
        Work.Clock = [] { return std::int64_t(0); };
        const auto d = DrawVariant(BuiltinSource(v), v, seed);
        EXPECT_TRUE(d);
        if (!d) return;
        Work.ChooseVariant(d->Experiment, seed, {});
        for (int s = 0; s < stage; ++s) Work.Stages[std::size_t(s)].Passed = true;
        Work.Stage = stage;
        Work.Pose(stage, Random);
    }
    // Three wrong answers, then the renewal.
    void FailThrice(int stage) {
        const StageKind kind = KindOf(stage);
        for (int i = 0; i < 3; ++i) {
            const std::string& s = Work.Stages[std::size_t(stage)].Task.Statements;
            if (kind == StageKind::Probability)
                Work.CheckProbability(stage, "2");
            else if (kind == StageKind::Independence)
                Work.CheckIndependence(stage, WrongTicks(kind, Work.Experiment(), s),
                                       std::vector<std::string>(6, "0"));
            else
                Work.CheckTicks(stage, WrongTicks(kind, Work.Experiment(), s));
        }
        ASSERT_TRUE(Work.RenewIfSpent(stage, Random));
    }
};

}  // namespace

TEST(RenewDraw, EveryBuiltInVariantWithParametersHasThem) {
    // Else the test below would pass on nothing.
    EXPECT_GE(VariedVariants().size(), 12u);
}

TEST(RenewDraw, ANewDrawIsNeverAnsweredByTheSolutionJustShown) {
    int numbersChanged = 0, renewals = 0;
    for (int v : VariedVariants())
        for (int stage : {0, 2, 4, 6})
            for (std::uint32_t seed = 1; seed <= 60; ++seed) {
                SCOPED_TRACE("variant " + std::to_string(v) + ", stage " + std::to_string(stage) +
                             ", seed " + std::to_string(seed));
                TVaried at(v, stage, seed * 2654435761u);
                ASSERT_TRUE(DrawsNewNumbers(at.Work));
                const StageKind kind = KindOf(stage);
                for (int round = 0; round < 2; ++round) {
                    const TExperimentPtr before = at.Work.ExperimentPtr();
                    const TTask old = at.Work.Stages[std::size_t(stage)].Task;
                    ASSERT_NO_FATAL_FAILURE(at.FailThrice(stage));
                    ++renewals;
                    const TJournalEntry& renewal = at.Work.Journal.back();
                    const TTask& now = at.Work.Stages[std::size_t(stage)].Task;
                    // The renewal carries the draw its seed gives, and the
                    // work goes on on it.
                    ASSERT_NE(now.Draw, 0u);
                    const auto d = DrawVariant(BuiltinSource(v), v, now.Draw);
                    ASSERT_TRUE(d);
                    EXPECT_EQ(renewal.Definition, d->Definition);
                    EXPECT_EQ(renewal.DefinitionHash, DefinitionHash(d->Definition));
                    EXPECT_EQ(at.Work.Experiment().Source, d->Definition);
                    EXPECT_TRUE(now.Letters.empty());
                    numbersChanged += before->Source != at.Work.Experiment().Source;
                    const TExperiment& after = at.Work.Experiment();
                    if (kind == StageKind::Probability) {
                        EXPECT_NE(ExactProb(*before, old.Event).Text(),
                                  ExactProb(after, now.Event).Text())
                            << old.Event << " -> " << now.Event;
                    } else {
                        EXPECT_NE(TrueOnes(kind, after, now.Statements),
                                  TrueOnes(kind, *before, old.Statements))
                            << old.Statements << " -> " << now.Statements;
                    }
                    // The checks before it were judged on the numbers before.
                    for (const TJournalEntry& e : at.Work.Journal) {
                        if (&e != &renewal && e.Kind == TEntryKind::Check &&
                            e.Task == renewal.Previous) {
                            EXPECT_EQ(ExperimentAt(at.Work, e)->Source, before->Source);
                        }
                    }
                    EXPECT_EQ(ExperimentAt(at.Work, renewal)->Source, before->Source);
                }
            }
    EXPECT_EQ(numbersChanged, renewals);
}

TEST(RenewDraw, AVariedWorkWithRenewalsReplaysAndATamperedDrawIsCaught) {
    for (int v : VariedVariants()) {
        SCOPED_TRACE("variant " + std::to_string(v));
        const std::uint32_t seed = 977u * std::uint32_t(v) + 5u;
        TVaried at(v, 0, seed);
        ASSERT_NO_FATAL_FAILURE(at.FailThrice(0));
        ASSERT_NO_FATAL_FAILURE(at.FailThrice(0));
        // Answered right on the second draw's numbers.
        const char asked = at.Work.Stages[0].Task.Event;
        ASSERT_TRUE(at.Work.CheckProbability(0, ExactProb(at.Work.Experiment(), asked).Text())
                        .Verdict.IsRight());
        const TReplay r = Replay(at.Work.Journal, seed);
        ASSERT_TRUE(r.Same) << r.Entry << ": " << r.Why;
        EXPECT_EQ(r.Random, at.Random);
        EXPECT_EQ(r.Work.Experiment().Source, at.Work.Experiment().Source);
        EXPECT_EQ(RecordDifference(r.Work, at.Work), "");

        std::size_t renewal = 0;
        for (std::size_t i = 0; i < at.Work.Journal.size(); ++i)
            if (at.Work.Journal[i].Kind == TEntryKind::Renewal) renewal = i;
        ASSERT_GT(renewal, 0u);
        // Another draw's numbers, hash and all; the right text under a
        // wrong hash; a renewal with its definition dropped.
        const TJournalEntry honest = at.Work.Journal[renewal];
        std::optional<TDrawnVariant> other;
        for (std::uint32_t k = 1; k < 50 && (!other || other->Definition == honest.Definition); ++k)
            other = DrawVariant(BuiltinSource(v), v, honest.Task.Draw + k);
        ASSERT_TRUE(other);
        ASSERT_NE(other->Definition, honest.Definition);
        std::vector<TJournalEntry> swapped = at.Work.Journal;
        swapped[renewal].Definition = other->Definition;
        swapped[renewal].DefinitionHash = DefinitionHash(other->Definition);
        std::vector<TJournalEntry> rehashed = at.Work.Journal;
        rehashed[renewal].DefinitionHash = DefinitionHash(honest.Definition + " ");
        std::vector<TJournalEntry> dropped = at.Work.Journal;
        dropped[renewal].Definition.clear();
        dropped[renewal].DefinitionHash.clear();
        for (const auto* journal : {&swapped, &rehashed, &dropped}) {
            const TReplay t = Replay(*journal, seed);
            EXPECT_FALSE(t.Same);
            EXPECT_EQ(t.Entry, int(renewal));
            EXPECT_EQ(t.Why, "новые числа задания не те, что дают правила");
        }
    }
}

TEST(RenewDraw, AVariantAsTheCatalogueHasItRenewsAsBefore) {
    // The built-in with no draw, and a drawn definition begun under another
    // seed than its own (a teacher's file that happens to be one): neither
    // draws new numbers.
    for (int v : VariedVariants()) {
        TLabWork plain;
        plain.Clock = [] { return std::int64_t(0); };
        plain.ChooseVariant(v, 7, {});
        EXPECT_FALSE(DrawsNewNumbers(plain));
        const auto d = DrawVariant(BuiltinSource(v), v, 7);
        ASSERT_TRUE(d);
        TLabWork file;
        file.Clock = [] { return std::int64_t(0); };
        file.ChooseVariant(d->Experiment, 8, {});
        EXPECT_FALSE(DrawsNewNumbers(file));
        std::uint32_t random = 8;
        file.Pose(0, random);
        for (int i = 0; i < 3; ++i) file.CheckProbability(0, "2");
        ASSERT_TRUE(file.RenewIfSpent(0, random));
        EXPECT_EQ(file.Stages[0].Task.Draw, 0u);
        EXPECT_TRUE(file.Journal.back().Definition.empty());
        EXPECT_EQ(file.Experiment().Source, d->Definition);
    }
}
