// What the teacher's table reads from a journal beside its verdict: the
// times, the pace, the answers that tell a copy, the name it was begun under.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/workfacts.h"

namespace {

TStudent Who(const std::string& name, const std::string& group) {
    TStudent s;
    s.Name = name;
    s.Group = group;
    return s;
}

// A work on variant 2 begun by `name`, its first task answered wrong and
// then right, each entry `step` ms after the one before.
TLabWork Answered(const std::string& name, std::int64_t step, const std::string& wrong = "0") {
    TLabWork w;
    auto ms = std::make_shared<std::int64_t>(-step);
    w.Clock = [ms, step] { return *ms += step; };
    w.ChooseVariant(2, 99, Who(name, "101"));
    std::uint32_t random = 99;
    w.Pose(0, random);
    w.CheckProbability(0, wrong);
    w.CheckProbability(0, ExactProb(w.Experiment(), w.Stages[0].Task.Event).Text());
    w.Move(1);
    return w;
}

}  // namespace

TEST(WorkFacts, TheTimeOfATaskIsTheJournalsBetweenItsEntries) {
    TLabWork w = Answered("Иванов И. И.", 10000);
    // From the choice to the move on, all of it on the first task.
    const std::int64_t first = w.Journal.back().Ms - w.Journal.front().Ms;
    ASSERT_GE(first, 30000);
    // Then 10 s on its run, and the move to the second task and one entry
    // there, 10 s more each.
    w.Move(2);
    std::uint32_t random = 5;
    w.Pose(2, random);
    const auto ms = JournalTaskMs(w);
    EXPECT_EQ(ms[0], first + 10000);
    EXPECT_EQ(ms[1], 10000);
    EXPECT_EQ(ms[2] + ms[3], 0);
    EXPECT_EQ(JournalTotalMs(w), first + 20000);
}

TEST(WorkFacts, APaceNoStudentKeepsIsMarkedAndAStudentsIsNot) {
    EXPECT_EQ(PaceWarning(Answered("Иванов И. И.", 10000)), "");
    // Right 4 s after it was posed: the first check 2 s in, the right one 4 s.
    EXPECT_EQ(PaceWarning(Answered("Иванов И. И.", kReadingMsPerStatement / 2 - 1)),
              "задание решено быстрее, чем его можно прочитать");
    TLabWork back = Answered("Иванов И. И.", 10000);
    back.Journal[3].Ms = back.Journal[2].Ms - 1;
    EXPECT_EQ(PaceWarning(back), "время в журнале идёт назад");
    // The journal's clock runs only while the work is open: it cannot end
    // after the file was written.
    TLabWork w = Answered("Иванов И. И.", 10000);
    w.Started = "2026-12-01T10:00:00Z";
    const std::int64_t last = w.Journal.back().Ms / 1000;
    const auto at = [](std::int64_t s, const char* zone) {
        char text[40];
        std::snprintf(text, sizeof text, "2026-12-01T%02d:%02d:%02d%s", int(s / 3600),
                      int(s / 60 % 60), int(s % 60), zone);
        return std::string(text);
    };
    EXPECT_EQ(PaceWarning(w, at(36000 + last, "Z")), "");
    EXPECT_EQ(PaceWarning(w, at(36000 + last - 5, "Z")),
              "журнал длится дольше, чем прошло до сохранения");
    EXPECT_EQ(PaceWarning(w, at(36000 + 3 * 3600 + last - 5, "+03:00")),
              "журнал длится дольше, чем прошло до сохранения");
    EXPECT_EQ(PaceWarning(w, at(36000 + 3 * 3600 + last, "+03:00")), "");
    EXPECT_EQ(UtcSeconds("2026-12-01T10:00:00Z"), 1796119200);
    EXPECT_FALSE(UtcSeconds("вчера"));
}

TEST(WorkFacts, TheFingerprintIsTheAnswersAndNotWhoOrWhenOrTheNotes) {
    const TLabWork a = Answered("Иванов И. И.", 10000);
    TLabWork renamed = Answered("Петров П. П.", 30000);
    renamed.ChangeStudent(Who("Сидоров С. С.", "102"));
    renamed.Note("a note");
    renamed.ReportWritten("x.pdf");
    ASSERT_FALSE(AnswersFingerprint(a).empty());
    EXPECT_EQ(AnswersFingerprint(a), AnswersFingerprint(renamed));
    // Another answer typed is another work.
    EXPECT_NE(AnswersFingerprint(a), AnswersFingerprint(Answered("Иванов И. И.", 10000, "1")));
    // A work with nothing answered is nobody's copy.
    TLabWork begun;
    begun.ChooseVariant(2, 99, Who("Иванов И. И.", "101"));
    std::uint32_t random = 99;
    begun.Pose(0, random);
    EXPECT_EQ(AnswersFingerprint(begun), "");
}

TEST(WorkFacts, AWorkHandedInUnderAnotherNameSaysWhoBeganIt) {
    TLabWork w = Answered("Иванов И. И.", 10000);
    EXPECT_EQ(BegunUnderOtherName(w), "");
    w.ChangeStudent(Who("ИВАНОВ И.И.", "101"));
    EXPECT_EQ(BegunUnderOtherName(w), "");
    w.ChangeStudent(Who("Петров П. П.", "101"));
    EXPECT_EQ(BegunUnderOtherName(w), "Иванов И. И., 101");
    // Begun without a name, named for the report: no one else's.
    TLabWork free = Answered("", 10000);
    free.ChangeStudent(Who("Петров П. П.", "101"));
    EXPECT_EQ(BegunUnderOtherName(free), "");
}
