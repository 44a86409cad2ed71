// A passed stage shows the answer that was judged and takes no other: the
// field and the boxes are closed to input, a session whose views were edited
// after the pass comes back with the judged answers, and the report prints
// the journal's answers, never what a field holds.
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/report.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/inputdlg.h"
#include "support/guitest.h"
#include "support/honestwork.h"

namespace {

using Judged = FormsTest;

QString StageHtml(int stage) {
    return CollectReport(MainForm->Work, MainForm->Frames).stages[std::size_t(stage)].html;
}

// Passes the first task's judging stage with `typed` (right) and the inclusion
// stage with its right ticks and answers, through the windows.
void PassTwoJudgingStages(const QString& typed) {
    TLabWork& w = MainForm->Work;
    Find<QLineEdit>(MainForm->Frames[0], "Edit1")->setText(typed);
    PressNext();
    ASSERT_TRUE(w.Stages[0].Passed);
    PressNext();  // the observation stage passes by going on
    ASSERT_EQ(w.Stage, 2);
    const TRightQuestionAnswers answerer;
    const TTask& task = w.Stages[2].Task;
    for (int k = 0; k < 6; ++k)
        Find<QCheckBox>(MainForm->Frames[2], QStringLiteral("CheckBox%1").arg(k + 1).toLatin1())
            ->setChecked(Relation(StageKind::Inclusion, w.Experiment(), task.Statements[3 * k],
                                  task.Statements[3 * k + 1]));
    PressNext();
    ASSERT_TRUE(w.Stages[2].Passed);
}

}  // namespace

TEST_F(Judged, APassedStageKeepsTheJudgedAnswerOnScreenInTheSessionAndInTheReport) {
    ChooseVariant(14);
    SeedRandom(7);
    TLabWork& w = MainForm->Work;
    const char event = w.Stages[0].Task.Event;
    ASSERT_NE(event, 0);
    // The probability written another way than the key writes it: right all the same.
    const QString typed =
        QStringLiteral("2*(%1)/2").arg(ProbabilityText(Prob(w.Experiment(), event)));
    PassTwoJudgingStages(typed);
    const TJournalEntry* passing = nullptr;
    for (const TJournalEntry& e : w.Journal)
        if (e.Kind == TEntryKind::Check && e.Stage == 2 && e.Verdict.IsRight()) passing = &e;
    ASSERT_NE(passing, nullptr);
    const std::string judgedTicks = passing->Ticks;
    ASSERT_EQ(judgedTicks.size(), 6u);
    ASSERT_FALSE(passing->Texts.empty());
    const QString reportedFirst = StageHtml(0), reportedThird = StageHtml(2);
    ASSERT_TRUE(reportedThird.contains(QString::fromStdString(passing->Texts.front())));

    // Back on the passed stages: nothing there takes input any more.
    for (int back = 0; back < 3; ++back) PressPrev();
    ASSERT_EQ(w.Stage, 0);
    auto* edit = Find<QLineEdit>(MainForm->Frames[0], "Edit1");
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(Find<QPushButton>(MainForm->Frames[0], "CheckButton")->isEnabled());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "+7/8");
    EXPECT_EQ(edit->text(), typed);
    for (int k = 1; k <= 6; ++k)
        EXPECT_FALSE(
            Find<QCheckBox>(MainForm->Frames[2], QStringLiteral("CheckBox%1").arg(k).toLatin1())
                ->isEnabled())
            << k;

    // Whatever a field is made to hold, the report prints the judged answer.
    edit->setText("7/8");
    EXPECT_TRUE(StageHtml(0).contains(typed.toHtmlEscaped())) << qPrintable(StageHtml(0));
    EXPECT_FALSE(StageHtml(0).contains("7/8"));

    // A session whose views were edited after the pass: the field and the
    // boxes come back as they were judged, and so does the report.
    QJsonObject session = MainForm->SessionState();
    QJsonArray views = session["views"].toArray();
    QJsonObject first = views[0].toObject();
    first["answer"] = "7/8";
    views[0] = first;
    QJsonObject third = views[2].toObject();
    QJsonArray ticks;
    for (int k = 0; k < 6; ++k) ticks.append(judgedTicks[std::size_t(k)] != '1');
    third["ticks"] = ticks;
    third["dialogTexts"] = QJsonArray{"1", "1", "1"};
    views[2] = third;
    session["views"] = views;
    ASSERT_TRUE(MainForm->RestoreSession(session));
    EXPECT_EQ(Find<QLineEdit>(MainForm->Frames[0], "Edit1")->text(), typed);
    EXPECT_TRUE(Find<QLineEdit>(MainForm->Frames[0], "Edit1")->isReadOnly());
    for (int k = 0; k < 6; ++k) {
        auto* box = Find<QCheckBox>(MainForm->Frames[2],
                                    QStringLiteral("CheckBox%1").arg(k + 1).toLatin1());
        EXPECT_EQ(box->isChecked(), judgedTicks[std::size_t(k)] == '1') << k;
        EXPECT_FALSE(box->isEnabled()) << k;
    }
    EXPECT_EQ(StageHtml(0), reportedFirst);
    EXPECT_EQ(StageHtml(2), reportedThird);
    const QJsonObject resaved = MainForm->SessionState();
    EXPECT_EQ(resaved["views"].toArray()[0].toObject()["answer"].toString(), typed);
}

TEST_F(Judged, ANewTaskOrAnotherWorkOpensTheFieldAgain) {
    ChooseVariant(3);
    SeedRandom(11);
    TLabWork& w = MainForm->Work;
    PassTwoJudgingStages(ProbabilityText(Prob(w.Experiment(), w.Stages[0].Task.Event)));
    ASSERT_TRUE(Find<QLineEdit>(MainForm->Frames[0], "Edit1")->isReadOnly());
    // A new variant: its first stage asks anew and takes an answer.
    ChooseVariant(5);
    auto* edit = Find<QLineEdit>(MainForm->Frames[0], "Edit1");
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(Find<QPushButton>(MainForm->Frames[0], "CheckButton")->isEnabled());
    EXPECT_EQ(edit->text(), "");
    for (int k = 1; k <= 6; ++k)
        EXPECT_TRUE(
            Find<QCheckBox>(MainForm->Frames[2], QStringLiteral("CheckBox%1").arg(k).toLatin1())
                ->isEnabled())
            << k;
}
