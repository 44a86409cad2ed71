// A work kept under the first rules (a file that names none) is read back
// under them and replays the same; the same journal claimed under the exact
// rules does not.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <cstdio>

#include "model/experiment.h"
#include "model/labwork.h"
#include "shell/workfile.h"

namespace {

// A work on variant 4 whose first task asks for a probability that four
// decimals cannot write exactly, answered with the rounded decimal: right
// under the first rules, only near under the exact ones.
TSavedWork RoundedWork(int rules) {
    for (std::uint32_t seed = 1;; ++seed) {
        TSavedWork saved;
        TLabWork& w = saved.Work;
        w.Clock = [] { return std::int64_t(5); };
        w.ChooseVariant(4, seed, {});
        w.Journal.front().Rules = rules;
        w.Rules = rules;
        std::uint32_t random = seed;
        w.Pose(0, random);
        const double p = Prob(w.Experiment(), w.Stages[0].Task.Event);
        if (std::fabs(p * 10000 - std::round(p * 10000)) < 1e-9) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", p);
        std::string comma = text;
        comma[comma.find('.')] = ',';
        w.CheckProbability(0, comma);
        saved.Random = random;
        return saved;
    }
}

QJsonObject WithoutRules(QJsonObject file) {
    file.remove("rules");
    QJsonArray journal = file.value("journal").toArray();
    QJsonObject first = journal[0].toObject();
    first.remove("rules");
    journal[0] = first;
    file.insert("journal", journal);
    return file;
}

}  // namespace

TEST(Rules, AFileThatNamesNoRulesIsReadUnderTheFirstAndReplaysTheSame) {
    const TSavedWork old = RoundedWork(kRulesTolerant);
    ASSERT_TRUE(old.Work.Stages[0].Passed) << "rounded, and right under the first rules";
    const QJsonObject file = WithoutRules(SavedWorkToJson(old));
    TSavedWork back;
    QString problem;
    ASSERT_TRUE(SavedWorkFromJson(file, back, &problem)) << qPrintable(problem);
    EXPECT_EQ(back.Work.Rules, kRulesTolerant);
    EXPECT_EQ(back.Work.Journal.front().Rules, kRulesTolerant);
    EXPECT_TRUE(back.Work.Stages[0].Passed);
    const TReplay r = Replay(back.Work.Journal, back.Work.Seed);
    EXPECT_TRUE(r.Same) << r.Why;
    // The same journal claimed under the exact rules: its check is not what
    // they give.
    std::vector<TJournalEntry> claimed = back.Work.Journal;
    claimed.front().Rules = kRules;
    const TReplay c = Replay(claimed, back.Work.Seed);
    EXPECT_FALSE(c.Same);
    ASSERT_GE(c.Entry, 0);
    EXPECT_EQ(claimed[std::size_t(c.Entry)].Kind, TEntryKind::Check);
}

TEST(Rules, AWorkBegunNowIsKeptUnderTheExactRules) {
    const TSavedWork now = RoundedWork(kRules);
    // The rounded decimal was only near: journaled, no attempt, not passed.
    EXPECT_FALSE(now.Work.Stages[0].Passed);
    EXPECT_EQ(now.Work.Stages[0].Attempts, 0);
    EXPECT_EQ(now.Work.Journal.back().Verdict.Kind, TVerdictKind::Close);
    const QJsonObject file = SavedWorkToJson(now);
    EXPECT_EQ(file.value("rules").toInt(), kRules);
    TSavedWork back;
    QString problem;
    ASSERT_TRUE(SavedWorkFromJson(file, back, &problem)) << qPrintable(problem);
    EXPECT_EQ(back.Work.Rules, kRules);
    EXPECT_EQ(back.Work.Journal.back().Verdict.Kind, TVerdictKind::Close);
    EXPECT_TRUE(Replay(back.Work.Journal, back.Work.Seed).Same);
    // Rules the program does not know are turned down.
    for (int bad : {0, kRules + 1}) {
        QJsonObject f = file;
        f.insert("rules", bad);
        TSavedWork w;
        EXPECT_FALSE(SavedWorkFromJson(f, w, &problem)) << bad;
    }
}
