// The record against the windows: a student who answers right and wrong at
// random, lets tasks be renewed, runs the observation stages again and steps
// back and forth works through the real windows of every variant. The record
// the windows built must be what a replay of its journal from its seed
// builds, entry for entry, and the progress tree must be that journal in
// words.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <random>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/inputdlg.h"
#include "stagekit/worktext.h"
#include "support/guitest.h"

namespace {

class Student {
  public:
    explicit Student(std::uint32_t seed) : rng_(seed) {
        // The question after right ticks is answered wherever it opens.
        timer_.callOnTimeout([this] {
            auto* dialog = qobject_cast<TInputDialog*>(QApplication::activeModalWidget());
            if (dialog) AnswerQuestion(dialog);
        });
        timer_.start(2);
    }

    bool Chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }

    // One action on the stage now open; true once the work is finished.
    bool Act() {
        TLabWork& w = MainForm->Work;
        if (w.Finished()) return true;
        const int s = w.Stage;
        const TExperiment& e = w.Experiment();
        TDialogFrame* frame = MainForm->Frames[std::size_t(s)];
        if (s > 0 && Chance(0.1)) {
            PressPrev();
            return false;
        }
        if (!Judges(s) || w.Stages[std::size_t(s)].Passed) {
            // An observation stage runs once the student asks, and again
            // now and then.
            if (!Judges(s)) {
                bool ran = false;
                for (const TJournalEntry& e : w.Journal)
                    ran = ran || (e.Kind == TEntryKind::Run && e.Stage == s);
                if (!ran || Chance(0.3)) Find<QPushButton>(frame, "Button1")->click();
            }
            PressNext();
            return false;
        }
        const TTask& task = w.Stages[std::size_t(s)].Task;
        switch (KindOf(s)) {
            case StageKind::Probability: {
                const double p = Prob(e, task.Event);
                Find<QLineEdit>(frame, "Edit1")
                    ->setText(Chance(0.5) ? ProbabilityText(p) : Wrong(p));
                break;
            }
            case StageKind::Independence:
                for (int k = 0; k < 6; ++k) {
                    const char x = task.Statements[std::size_t(3 * k)];
                    const char y = task.Statements[std::size_t(3 * k + 1)];
                    Box(frame, k)->setChecked(Relation(KindOf(s), e, x, y) != Chance(0.1));
                    const double p = Prob(e, x, y);
                    Find<QLineEdit>(frame, QStringLiteral("Edit%1").arg(k + 1).toLatin1())
                        ->setText(Chance(0.9) ? ProbabilityText(p) : Wrong(p));
                }
                break;
            default:
                for (int k = 0; k < 6; ++k) {
                    const char x = task.Statements[std::size_t(3 * k)];
                    const char y = task.Statements[std::size_t(3 * k + 1)];
                    Box(frame, k)->setChecked(Relation(KindOf(s), e, x, y) != Chance(0.15));
                }
                break;
        }
        PressNext();
        return false;
    }

    int questions = 0;

  private:
    static QCheckBox* Box(QWidget* frame, int k) {
        return Find<QCheckBox>(frame, QStringLiteral("CheckBox%1").arg(k + 1).toLatin1());
    }
    static QString Wrong(double p) {
        return p == 0.5 ? QStringLiteral("1/3") : QStringLiteral("1/2");
    }

    void AnswerQuestion(TInputDialog* dialog) {
        ++questions;
        if (Chance(0.1)) {
            dialog->reject();
            return;
        }
        for (int row = 0; row < 3; ++row) {
            if (dialog->Edits[std::size_t(row)]->isHidden()) continue;
            const double p = dialog->Expected[std::size_t(row)];
            dialog->Edits[std::size_t(row)]->setText(Chance(0.8) ? ProbabilityText(p) : Wrong(p));
        }
        dialog->OKBtn->click();
    }

    std::mt19937 rng_;
    QTimer timer_;
};

// What the tree shows under every stage, and what the journal says.
QStringList TreeLines() {
    QStringList lines;
    for (int s = 0; s < kStageCount; ++s) lines << NotesOf(s);
    return lines;
}
QStringList JournalLines(const TLabWork& w) {
    std::array<QStringList, kStageCount> by;
    for (const TJournalEntry& e : w.Journal)
        if (IsStage(e.Stage)) by[std::size_t(e.Stage)] << EntryLines(w, e);
    QStringList lines;
    for (const QStringList& l : by) lines << l;
    return lines;
}

void ExpectReplayed(const char* when) {
    const TLabWork& w = MainForm->Work;
    const TReplay replay = Replay(w.Journal, w.Seed);
    ASSERT_TRUE(replay.Same) << when << ": entry " << replay.Entry << ": " << replay.Why;
    EXPECT_EQ(RecordDifference(replay.Work, w), "") << when;
    EXPECT_EQ(replay.Random, RandomState()) << when;
    EXPECT_EQ(replay.Work.Journal, w.Journal) << when;
    EXPECT_EQ(TreeLines(), JournalLines(w)) << when;
}

class RecordAgainstWindows : public FormsTest,
                             public ::testing::WithParamInterface<std::tuple<int, std::uint32_t>> {
};

}  // namespace

TEST_P(RecordAgainstWindows, AReplayOfTheJournalBuildsTheRecordTheWindowsBuilt) {
    const auto [variant, seed] = GetParam();
    SeedRandom(seed);
    ChooseVariant(variant);
    Student student(std::uint32_t(variant) * 7919u + seed);
    int actions = 0;
    bool resumed = false;
    while (!student.Act()) {
        ASSERT_LT(++actions, 2000) << "the walk does not end";
        // Half way the work is saved and put back, as a restart does: the
        // journal goes on where it left off.
        if (!resumed && MainForm->Work.Stage == 4) {
            resumed = true;
            ExpectReplayed("before the save");
            const QJsonObject saved = MainForm->SessionState();
            ChooseVariant(variant == 1 ? 2 : 1);
            ASSERT_TRUE(MainForm->RestoreSession(saved));
        }
    }
    EXPECT_TRUE(resumed);
    ExpectReplayed("at the finish");
    // The walk judged answers both ways and renewed a task somewhere.
    int checks = 0, wrong = 0, runs = 0;
    for (const TJournalEntry& e : MainForm->Work.Journal) {
        checks += e.Kind == TEntryKind::Check;
        wrong += e.Kind == TEntryKind::Check && !e.Verdict.IsRight();
        runs += e.Kind == TEntryKind::Run;
    }
    EXPECT_GE(checks, 4);
    EXPECT_GT(wrong, 0);
    EXPECT_GE(runs, 4);
    EXPECT_GT(student.questions, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, RecordAgainstWindows,
                         ::testing::Combine(::testing::Range(1, VariantCount() + 1),
                                            ::testing::Values(1u, 20261222u)));
