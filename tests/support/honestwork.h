#pragma once
// A student who goes on from the stage now open to the finish through the
// real windows, answering right (one wrong answer first on the probability
// stage, so that the journal holds a verdict of each kind); the session as
// the program would save it.

#include <QApplication>
#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/relations.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/inputdlg.h"
#include "support/guitest.h"

// While it lives, answers every dialog of a probability question right.
class TRightQuestionAnswers {
  public:
    TRightQuestionAnswers() {
        timer_.callOnTimeout([] {
            auto* d = qobject_cast<TInputDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            for (int r = 0; r < 3; ++r)
                if (!d->Edits[std::size_t(r)]->isHidden())
                    d->Edits[std::size_t(r)]->setText(ProbabilityText(d->Expected[std::size_t(r)]));
            d->OKBtn->click();
        });
        timer_.start(2);
    }

  private:
    QTimer timer_;
};

// The student begins as a class list has it: the name and the code typed
// into the selection dialog (leaving a work in progress, if any).
inline void BeginFromCode(const QString& student, const QString& code) {
    AnswerNextModal([&](QWidget* d) {
        Find<QLineEdit>(d, "StudentEdit")->setText(student);
        Find<QLineEdit>(d, "CodeEdit")->setText(code);
        if (MainForm->Work.InProgress()) AgreeToLeaveWork();
        Find<QPushButton>(d, "OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
}

// How the student goes: one wrong answer first on the probability stage (so
// that the journal holds a verdict of each kind), a run asked for on the
// frequency stage, as far as the stage `StopAt`.
struct THonestWalk {
    bool WrongFirst = true;
    bool RunFrequency = true;
    int StopAt = kWorkFinished;
};

inline QJsonObject HonestWorkFromHere(const THonestWalk& how = {}) {
    const TRightQuestionAnswers answerer;
    TLabWork& w = MainForm->Work;
    for (int guard = 0; w.Stage < how.StopAt && !w.Finished() && guard < 100; ++guard) {
        const int s = w.Stage;
        QWidget* frame = MainForm->Frames[std::size_t(s)];
        const TTask& task = w.Stages[std::size_t(s)].Task;
        if (Judges(s) && KindOf(s) == StageKind::Probability) {
            if (how.WrongFirst) {
                Find<QLineEdit>(frame, "Edit1")->setText("0");
                PressNext();
            }
            Find<QLineEdit>(frame, "Edit1")
                ->setText(ProbabilityText(Prob(w.Experiment(), w.Stages[0].Task.Event)));
        } else if (KindOf(s) == StageKind::Frequency && how.RunFrequency) {
            // The frequency stage runs when the student asks.
            Find<QPushButton>(frame, "Button1")->click();
        } else if (Judges(s)) {
            for (int k = 0; k < 6; ++k) {
                const char x = task.Statements[std::size_t(3 * k)];
                const char y = task.Statements[std::size_t(3 * k + 1)];
                Find<QCheckBox>(frame, QStringLiteral("CheckBox%1").arg(k + 1).toLatin1())
                    ->setChecked(Relation(KindOf(s), w.Experiment(), x, y));
                if (KindOf(s) == StageKind::Independence)
                    Find<QLineEdit>(frame, QStringLiteral("Edit%1").arg(k + 1).toLatin1())
                        ->setText(ProbabilityText(Prob(w.Experiment(), x, y)));
            }
        }
        PressNext();
    }
    EXPECT_EQ(w.Stage, how.StopAt);
    return MainForm->SessionState();
}

// A student who errs: every tick the other way, a value no probability has,
// three times on each judging stage (so that the worked solution comes), then
// right; on an observation stage a run asked for. `after` is called after
// each step, with what was done.
inline void WalkErring(const std::function<void(const std::string&)>& after) {
    const TRightQuestionAnswers answerer;
    TLabWork& w = MainForm->Work;
    for (int guard = 0; !w.Finished() && guard < 40; ++guard) {
        const int s = w.Stage;
        QWidget* frame = MainForm->Frames[std::size_t(s)];
        const std::string at = "stage " + std::to_string(s);
        if (!Judges(s)) {
            if (auto* run = frame->findChild<QPushButton*>("Button1")) {
                run->click();
                after(at + " run");
            }
            PressNext();
            after(at + " left");
            continue;
        }
        for (int attempt = 0; attempt < 4 && w.Stage == s; ++attempt) {
            const TTask& task = w.Stages[std::size_t(s)].Task;
            const bool right = attempt == 3;
            if (KindOf(s) == StageKind::Probability) {
                Find<QLineEdit>(frame, "Edit1")
                    ->setText(right ? ProbabilityText(Prob(w.Experiment(), task.Event))
                                    : QStringLiteral("2"));
            } else {
                for (int k = 0; k < 6; ++k) {
                    const char x = task.Statements[std::size_t(3 * k)];
                    const char y = task.Statements[std::size_t(3 * k + 1)];
                    Find<QCheckBox>(frame, QStringLiteral("CheckBox%1").arg(k + 1).toLatin1())
                        ->setChecked(Relation(KindOf(s), w.Experiment(), x, y) == right);
                    if (KindOf(s) == StageKind::Independence)
                        Find<QLineEdit>(frame, QStringLiteral("Edit%1").arg(k + 1).toLatin1())
                            ->setText(ProbabilityText(Prob(w.Experiment(), x, y)));
                }
            }
            PressNext();
            after(at + (right ? " right" : " wrong ") + std::to_string(attempt + 1));
        }
    }
}
