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

TEST(Rules, AJournalEntryOfAKindThisProgramDoesNotKnowIsRefusedByItsName) {
    const QJsonObject file = SavedWorkToJson(RoundedWork(kRules));
    for (const char* kind : {"hint", "", "Check"}) {
        QJsonObject f = file;
        QJsonArray journal = f.value("journal").toArray();
        QJsonObject last = journal.last().toObject();
        last.insert("kind", QString::fromLatin1(kind));
        journal.append(last);
        f.insert("journal", journal);
        TSavedWork w;
        QString problem;
        EXPECT_FALSE(SavedWorkFromJson(f, w, &problem)) << kind;
        EXPECT_EQ(problem, QString("запись журнала неизвестного вида «%1»").arg(kind)) << kind;
    }
    // Every kind is written by its own name, and read back as that kind.
    for (std::size_t k = 0; k < std::size(kEntryKindNames); ++k) {
        TJournalEntry e;
        e.Kind = TEntryKind(k);
        e.Stage = e.Kind == TEntryKind::Note || e.Kind == TEntryKind::StudentChanged ||
                          e.Kind == TEntryKind::ReportWritten || e.Kind == TEntryKind::Unjournaled
                      ? -1
                      : 0;
        EXPECT_EQ(EntryToJson(e).value("kind").toString(), QLatin1String(kEntryKindNames[k]));
    }
}

TEST(Rules, TheRulesAreThoseTheWorkBeganWithAndAResumedWorkKeepsThem) {
    TSavedWork now = RoundedWork(kRules);
    now.Work.Started = "2027-01-04T09:00:00Z";
    const QJsonObject file = SavedWorkToJson(now);
    TSavedWork back;
    QString problem;
    ASSERT_TRUE(SavedWorkFromJson(file, back, &problem)) << qPrintable(problem);
    // Lowered or taken out on a work begun under the exact rules: the file
    // is not taken, neither to go on with nor to be verified.
    for (const QJsonObject& edited : {WithoutRules(file), [&] {
                                          QJsonObject f = file;
                                          f.insert("rules", kRulesTolerant);
                                          QJsonArray journal = f.value("journal").toArray();
                                          QJsonObject first = journal[0].toObject();
                                          first.insert("rules", kRulesTolerant);
                                          journal[0] = first;
                                          f.insert("journal", journal);
                                          return f;
                                      }()}) {
        TSavedWork w;
        problem.clear();
        EXPECT_FALSE(SavedWorkFromJson(edited, w, &problem));
        EXPECT_EQ(problem, "работа начата, когда прежних правил уже не было");
    }
    // The file's rules beside its journal's: changed by hand.
    QJsonObject beside = file;
    beside.insert("rules", kRulesTolerant);
    TSavedWork w;
    EXPECT_FALSE(SavedWorkFromJson(beside, w, &problem));
    // A work begun before the exact rules keeps the first.
    TSavedWork old = RoundedWork(kRulesTolerant);
    old.Work.Started = "2026-12-20T09:00:00Z";
    ASSERT_TRUE(SavedWorkFromJson(WithoutRules(SavedWorkToJson(old)), w, &problem))
        << qPrintable(problem);
    EXPECT_EQ(w.Work.Rules, kRulesTolerant);
}

TEST(Rules, EachEarlierRulesVersionFitsOnlyAWorkBegunBeforeItWasLeft) {
    // The exact rules were left for the third on kThirdRulesSince: a work
    // under them begun before goes on and verifies, one begun since was not
    // begun by the program.
    const struct {
        int rules;
        const char* started;
        bool taken;
    } cases[] = {
        {kRulesExact, "2027-01-05T23:59:59Z", true},
        {kRulesExact, "2027-01-06T00:00:00Z", false},
        {kRulesTolerant, "2026-12-22T10:00:00Z", true},
        {kRulesTolerant, "2026-12-23T00:00:00Z", false},
        {kRules, "2030-01-01T00:00:00Z", true},
    };
    for (const auto& c : cases) {
        TSavedWork w = RoundedWork(c.rules);
        w.Work.Started = c.started;
        TSavedWork back;
        QString problem;
        EXPECT_EQ(SavedWorkFromJson(SavedWorkToJson(w), back, &problem), c.taken)
            << c.rules << " " << c.started << " " << qPrintable(problem);
    }
}
