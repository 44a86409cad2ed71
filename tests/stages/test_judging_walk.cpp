// A student who knows the answers walks a whole variant: every judging stage
// is answered from the variant's table, every observation stage passed on
// Next, until the work is done.
#include <QApplication>
#include <QDialog>

#include "judging.h"
#include "shell/forms.h"
#include "stages/calcprobdlg.h"
#include "stages/inclusiondlg.h"
#include "stages/incompatdlg.h"
#include "stages/indepdlg.h"

using namespace judging;

namespace {

using JudgingWalk = FormsTest;

// Reads the asked letter from the stage at the moment of answering, so the same function serves
// each variant in the walk.
void AnswerCalcProb() {
    QLineEdit* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    edit->clear();
    QTest::keyClicks(edit, FractionText(P(AskedLetter())));
    PressNext();
}

// Ticks the true statements and answers the input dialog.
template <class Truth>
void AnswerWithDialog(QWidget* frame, Truth truth) {
    TickTruth(frame, truth);
    bool asked = false;
    // The handler is set before Next is pressed, because the dialog is modal and has to be
    // answered while PressNext is still running. That also keeps the captured local alive when it
    // is written.
    AnswerNextModal([&asked](QWidget* d) {
        asked = true;
        AnswerDialogRight(d);
    });
    PressNext();
    // Catches a Next that went through without opening the dialog.
    EXPECT_TRUE(asked);
}

void AnswerIndependence(QWidget* frame) {
    TickTruth(frame, Independent);
    // The pair is taken from the caption of box k, so field k gets the probability for the letters
    // shown beside it, in whatever order the pairs stand.
    for (int k = 0; k < 6; ++k) {
        const QString c = Box(frame, k)->text();
        QLineEdit* edit = Edit(frame, k);
        edit->clear();
        QTest::keyClicks(edit, FractionText(P(FirstLetter(c), SecondLetter(c))));
    }
    PressNext();
}

}  // namespace

TEST_F(JudgingWalk, AStudentWhoKnowsTheAnswersFinishesTheWork) {
    for (int variant : {1, 5, 9, 12, 14, 16}) {
        SCOPED_TRACE(variant);
        ChooseVariant(variant);
        // Even stages are judged, odd ones only passed. The lambdas look up their frame when the
        // step runs, not when the table is built.
        const struct {
            int stage;
            std::function<void()> answer;
        } steps[] = {
            {0, AnswerCalcProb},
            {1, PressNext},
            {2, [] { AnswerWithDialog(MainForm->InclusionDialog1, Implies); }},
            {3, PressNext},
            {4, [] { AnswerWithDialog(MainForm->IncompatibleDialog1, Incompatible); }},
            {5, PressNext},
            {6, [] { AnswerIndependence(MainForm->IndependenceDialog1); }},
            {7, PressNext},
        };
        for (const auto& step : steps) {
            // Stops at the first stage out of step, since later answers would go to the wrong
            // frame.
            ASSERT_EQ(MainForm->Work.Stage, step.stage);
            step.answer();
            ASSERT_EQ(MainForm->Work.Stage, step.stage + 1) << "stuck on stage " << step.stage;
            if (step.stage % 2 == 0) {
                // One right answer, judged once.
                const QStringList v = Verdicts(step.stage);
                // Must be an ASSERT: v[0] below needs a non-empty list.
                ASSERT_EQ(v.size(), 1) << qPrintable(v.join(" / "));
                EXPECT_TRUE(IsRightVerdict(v[0])) << qPrintable(v[0]);
            }
        }
        // Stage is now 8, and the four tasks counted below are stages 0, 2, 4 and 6.
        EXPECT_FALSE(MainForm->FinalLabel->isHidden());
        EXPECT_EQ(MainForm->FinalLabel->text(), "Работа выполнена успешно!");
        EXPECT_EQ(MainForm->PanelText(1), "Выполнено 4 задания из 4");
        EXPECT_TRUE(RecordedExceptions().empty());
    }
}
