// The main window and the selection dialog, driven through their actions.
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "calculator/calcform.h"
#include "model/experiment.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stagekit/dlgframe.h"
#include "stages/calcprobdlg.h"
#include "support/guitest.h"

namespace {

using MainWindow = FormsTest;

// The Russian form of "task" after 0..4.
const QString kTaskWord[5] = {"заданий", "задание", "задания", "задания", "задания"};

QString Caption() {
    return MainForm->windowTitle();
}

// Walks the whole Frames list instead of stopping at the first hit, so a second frame left on show
// fails the running test. The result is null when every frame is hidden, which the tests expect
// before a variant is chosen and after the last stage. isHidden() reads the frame's own hidden
// flag, so the answer does not depend on whether the main window itself is on screen.
TDialogFrame* VisibleFrame() {
    TDialogFrame* shown = nullptr;
    for (TDialogFrame* f : MainForm->Frames) {
        if (!f->isHidden()) {
            EXPECT_EQ(shown, nullptr) << "two stages shown at once";
            shown = f;
        }
    }
    return shown;
}

}  // namespace

TEST_F(MainWindow, BeforeAnyVariantOnlyTheStartHintIsShown) {
    EXPECT_EQ(Caption(), "Лабораторная работа по теории вероятностей - Выберите вариант.");
    EXPECT_FALSE(MainForm->NavigNext->isEnabled());
    EXPECT_FALSE(MainForm->NavigPrev->isEnabled());
    EXPECT_TRUE(MainForm->WorkNew->isEnabled());
    EXPECT_EQ(MainForm->PanelText(0), "Начните работу с кнопки выбора варианта");
    EXPECT_EQ(MainForm->PanelText(1), "");
    EXPECT_EQ(MainForm->PanelText(2), "");
    EXPECT_EQ(MainForm->MainText->text(), "Текст задачи");
    EXPECT_EQ(MainForm->ProgressView->topLevelItemCount(), 0);
    EXPECT_EQ(VisibleFrame(), nullptr);
    EXPECT_TRUE(MainForm->FinalLabel->isHidden());
    // The calculator is on screen from the start.
    EXPECT_TRUE(Form3->isVisible());
}

// With no variant chosen there is no stage node to hang the note on, so it becomes a top-level
// item of the tree. The third panel must stay empty, since a note is not a status message.
TEST_F(MainWindow, NoteBeforeAnyVariantStandsAloneAndLeavesStatusBar) {
    MainForm->AddProgressNote("неверные символы");
    ASSERT_EQ(MainForm->ProgressView->topLevelItemCount(), 1);
    EXPECT_EQ(MainForm->ProgressView->topLevelItem(0)->text(0), "неверные символы");
    EXPECT_EQ(MainForm->PanelText(2), "");
}

TEST_F(MainWindow, CancellingSelectionStartsVariantOne) {
    // The answer is arranged before the action is triggered, because the checks straight after
    // trigger() expect the dialog to be answered and the variant already started.
    AnswerNextModal([](QWidget* d) { d->findChild<QPushButton*>("CancelBtn")->click(); });
    MainForm->WorkNew->trigger();
    // Compares addresses, not contents: the work must refer to the built-in variant itself, so an
    // equal copy would fail here.
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(1));
    EXPECT_TRUE(Caption().endsWith("Вариант 1"));
    EXPECT_EQ(VisibleFrame(), MainForm->Frames[0]);
}

TEST_F(MainWindow, ChoosingVariantSetsCaptionTextTreeAndPanels) {
    ChooseVariant(12);
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(12));
    EXPECT_EQ(Caption(), "Лабораторная работа по теории вероятностей. Вариант 12");
    // The built-in text ends with a line break that the label does not show, so one is added back
    // before comparing.
    EXPECT_EQ(MainForm->MainText->text() + "\n", QString::fromStdString(BuiltinVariant(12).Text));
    EXPECT_EQ(MainForm->PanelText(0), "Выясните отношение между частотой и вероятностью.");
    EXPECT_EQ(MainForm->PanelText(1), "Выполнено 0 заданий из 4");
    // Attempts are shown at once because stage 0 is a judging stage; the observation stage after
    // it leaves this panel empty.
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");
    EXPECT_TRUE(MainForm->NavigNext->isEnabled());
    EXPECT_TRUE(MainForm->NavigPrev->isEnabled());

    const QStringList tasks = {"Задание 1. Вероятность события и частота.",
                               "Задание 2. Изучение свойства монотонности.",
                               "Задание 3. Изучение свойства несовместности.",
                               "Задание 4. Изучение свойства независимости."};
    // A flat list in stage order, two stages to a task, so stage s of task t is at 2 * t + s: the
    // second stage of the second task (t = 1, s = 1) is entry 3, "Свойство монотонности частот".
    const QStringList stages = {
        "Вычисление вероятности события",   "Зависимость частоты от числа опытов",
        "Отношение включения событий",      "Свойство монотонности частот",
        "Отношение несовместности событий", "Свойство сложения частот",
        "Отношение независимости событий",  "Свойство произведения частот"};
    QTreeWidget* tree = MainForm->ProgressView;
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(tree->topLevelItem(t)->text(0), tasks[t]);
        ASSERT_EQ(tree->topLevelItem(t)->childCount(), 2);
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(tree->topLevelItem(t)->child(s)->text(0), stages[2 * t + s]);
    }
    // The tree's own selection and the form's CurrentNode are separate pieces of state and must
    // name the same item, here the first stage of the first task.
    EXPECT_EQ(tree->currentItem(), StageNode(0));
    EXPECT_EQ(MainForm->CurrentNode, StageNode(0));
    EXPECT_EQ(VisibleFrame(), MainForm->Frames[0]);
}

TEST_F(MainWindow, SelectionDialogListsEveryVariantWithItsFirstLine) {
    QListWidget* list = ProblemsDlg->ListBox1;
    ASSERT_EQ(list->count(), 18);
    for (int n = 1; n <= 18; ++n) {
        const QString text = QString::fromStdString(BuiltinVariant(n).Text);
        const QString prefix = QStringLiteral("Вариант %1: ").arg(n);
        // Rows count from 0 and variants from 1, so variant n sits in row n - 1. The row shows the
        // text up to its first line break, while Qt::UserRole carries the whole text behind the
        // same prefix.
        EXPECT_EQ(list->item(n - 1)->text(), prefix + text.section('\n', 0, 0));
        EXPECT_EQ(list->item(n - 1)->data(Qt::UserRole).toString(), prefix + text);
    }
    EXPECT_FALSE(ProblemsDlg->OKBtn->isEnabled());  // nothing selected yet
}

TEST_F(MainWindow, LastSelectionBeforeOkWinsAndIsKeptForNextShowing) {
    AnswerNextModal([](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("ListBox1");
        list->setCurrentRow(4);
        // Row 4 is variant 5 and row 8 is variant 9. The first choice must leave no trace: only
        // the row current when OK is clicked counts.
        list->setCurrentRow(8);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(9));
    EXPECT_TRUE(Caption().endsWith("Вариант 9"));

    AnswerNextModal([](QWidget* d) {
        // No row is set this time, so finding row 8 proves that the dialog kept its selection
        // between showings. OK then has to start variant 9 over again from that kept row.
        EXPECT_EQ(d->findChild<QListWidget*>("ListBox1")->currentRow(), 8);
        AgreeToLeaveWork();  // variant 9 has just been started
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(9));
}

TEST_F(MainWindow, WalkingAllStagesCountsEachTaskOnce) {
    ChooseVariant(5);
    // The tasks done once stage s has been left, which is (s + 1) / 2 in whole numbers: leaving
    // stage 0 gives 0, stage 1 gives 1, stage 2 still 1, and stage 7 gives 4. A task counts when
    // its second stage is passed.
    const int expectedDone[8] = {0, 1, 1, 2, 2, 3, 3, 4};
    for (int s = 0; s < 8; ++s) {
        // Fatal on purpose: if a step did not move the work on by one, the checks below would
        // compare against the wrong frame and node for the rest of the walk.
        ASSERT_EQ(MainForm->Work.Stage, s);
        EXPECT_EQ(VisibleFrame(), MainForm->Frames[s]);
        EXPECT_EQ(MainForm->ProgressView->currentItem(), StageNode(s));
        AdvanceStage();
        EXPECT_EQ(MainForm->Work.TasksDone(), expectedDone[s]) << "after stage " << s;
        EXPECT_EQ(MainForm->PanelText(1), QStringLiteral("Выполнено %1 %2 из 4")
                                              .arg(expectedDone[s])
                                              .arg(kTaskWord[expectedDone[s]]));
        // Attempts are shown on the judging stages only, and not once finished.
        EXPECT_EQ(MainForm->PanelText(2).isEmpty(), s == 7 || (s + 1) % 2 == 1) << s;
    }
    // Stage 8 is one past the last frame and stands for finished work. It has no frame of its own,
    // so the final label is shown and all frames are hidden.
    EXPECT_EQ(MainForm->Work.Stage, 8);
    EXPECT_FALSE(MainForm->FinalLabel->isHidden());
    EXPECT_EQ(MainForm->FinalLabel->text(), "Работа выполнена успешно!");
    EXPECT_EQ(VisibleFrame(), nullptr);

    // Next once finished changes nothing.
    AdvanceStage();
    EXPECT_EQ(MainForm->Work.Stage, 8);
    EXPECT_EQ(MainForm->Work.TasksDone(), 4);

    // Prev from the finished state shows the last stage and selects its node.
    PressPrev();
    EXPECT_EQ(MainForm->Work.Stage, 7);
    EXPECT_EQ(VisibleFrame(), MainForm->Frames[7]);
    EXPECT_EQ(MainForm->ProgressView->currentItem(), StageNode(7));
    AdvanceStage();
    EXPECT_EQ(MainForm->Work.Stage, 8);
    EXPECT_EQ(MainForm->Work.TasksDone(), 4);
    EXPECT_EQ(MainForm->PanelText(1), "Выполнено 4 задания из 4");
    EXPECT_EQ(MainForm->PanelText(2), "");
}

TEST_F(MainWindow, ReturningToPassedObservationStageDoesNotCountAgain) {
    ChooseVariant(1);
    AdvanceStage();
    AdvanceStage();  // task 1 done, now on stage 2
    ASSERT_EQ(MainForm->Work.TasksDone(), 1);
    PressPrev();
    EXPECT_EQ(MainForm->Work.Stage, 1);
    EXPECT_EQ(VisibleFrame(), MainForm->Frames[1]);
    // Stage 1 is left forward for the second time here. The count must stay at 1, which means that
    // passing a stage again is not added up as another task.
    AdvanceStage();
    EXPECT_EQ(MainForm->Work.Stage, 2);
    EXPECT_EQ(MainForm->Work.TasksDone(), 1);
}

TEST_F(MainWindow, PrevOnFirstStageDoesNothing) {
    ChooseVariant(3);
    // Stage must stay at 0, since a step below it would leave no frame to show.
    PressPrev();
    EXPECT_EQ(MainForm->Work.Stage, 0);
    EXPECT_EQ(VisibleFrame(), MainForm->Frames[0]);
}

TEST_F(MainWindow, NewVariantMidWorkStartsAfresh) {
    ChooseVariant(2);
    for (int i = 0; i < 8; ++i) AdvanceStage();
    ASSERT_FALSE(MainForm->FinalLabel->isHidden());
    // Added while the work is finished, so that the new variant has an old note to clear away as
    // well as old progress.
    MainForm->AddProgressNote("старая запись");
    ChooseVariant(7);
    EXPECT_TRUE(MainForm->FinalLabel->isHidden());
    EXPECT_EQ(MainForm->Work.Stage, 0);
    EXPECT_EQ(MainForm->Work.TasksDone(), 0);
    EXPECT_EQ(MainForm->PanelText(1), "Выполнено 0 заданий из 4");
    EXPECT_TRUE(AllNotes().isEmpty());
    EXPECT_EQ(VisibleFrame(), MainForm->Frames[0]);
    for (int s = 1; s < 8; ++s) EXPECT_FALSE(MainForm->Frames[s]->Passed());
    // Midway through the work, a new choice hides the current stage.
    AdvanceStage();
    AdvanceStage();
    // The work stands at stage 2 here, and the same variant is chosen again, which must restart it
    // too. If the frame of stage 2 stayed on show beside the first one, VisibleFrame() would
    // report two stages at once.
    ChooseVariant(7);
    EXPECT_EQ(VisibleFrame(), MainForm->Frames[0]);
}

TEST_F(MainWindow, NotesGoUnderTheCurrentStage) {
    ChooseVariant(4);
    AdvanceStage();
    MainForm->AddProgressNote("первая");
    MainForm->AddProgressNote("вторая");
    EXPECT_EQ(NotesOf(1), (QStringList{"первая", "вторая"}));
    EXPECT_TRUE(NotesOf(0).isEmpty());
    // Nothing is judged on an observation stage: no attempts to count.
    EXPECT_EQ(MainForm->PanelText(2), "");
    // A very long note is cut in the tree but kept whole in the item.
    const QString longNote(100000, QChar('1'));
    MainForm->AddProgressNote(longNote);
    EXPECT_EQ(NotesOf(1).last(), longNote);
    // The two short notes are children 0 and 1, so the long one is child 2. Its displayed text
    // stays under 300 characters, while NotesOf() still gives back all 100000.
    EXPECT_LT(StageNode(1)->child(2)->text(0).size(), 300);
}

namespace {

// The widgets compared have different parents, so their own geometry() values would not share an
// origin. Mapping the top left corner into MainForm puts them in one coordinate system; mapTo()
// requires w to be a descendant of MainForm.
QRect InMainWindow(const QWidget* w) {
    return QRect(w->mapTo(MainForm, QPoint(0, 0)), w->size());
}

}  // namespace

TEST_F(MainWindow, StagesSitUnderTheTextAndAboveTheStatusBarForEveryVariant) {
    for (int n = 1; n <= 18; ++n) {
        ChooseVariant(n);
        for (int s = 0; s < 8; ++s) {
            SCOPED_TRACE(testing::Message() << "variant " << n << " stage " << s);
            // The rectangles are taken anew for each stage and before AdvanceStage(), while the
            // frame of stage s is still the one on show.
            const QRect text = InMainWindow(MainForm->MainText);
            const QRect tree = InMainWindow(MainForm->ProgressView);
            const QRect status = InMainWindow(MainForm->StatusBar1);
            const QRect g = InMainWindow(MainForm->Frames[s]);
            // Right of the tree, a little under the text, above the status bar.
            EXPECT_GT(g.left(), tree.right());
            // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row
            // below the text and + 10 is the gap. A text at top 50 with height 30 has its bottom
            // at 79, and the stage must start at 90.
            EXPECT_EQ(g.top(), text.bottom() + 1 + 10);
            EXPECT_LT(g.bottom(), status.top());
            // The stage takes the whole room the window gives it.
            const QRect room = InMainWindow(MainForm->StageArea->viewport());
            // The frame may end up to 8 pixels short of the viewport's right edge, but no more.
            EXPECT_GE(g.right() + 8, room.right());
            EXPECT_EQ(status.bottom(), MainForm->rect().bottom());
            AdvanceStage();
        }
        // The whole problem text is visible: the label is tall enough for it.
        EXPECT_GE(MainForm->MainText->height(),
                  MainForm->MainText->heightForWidth(MainForm->MainText->width()));
    }
}

TEST_F(MainWindow, CountedWordsTakeTheirRussianForms) {
    const struct {
        int n;
        const char* done;
        const char* left;
    } cases[] = {
        {0, "Выполнено 0 заданий из 4", "Осталось 0 попыток из 3"},
        {1, "Выполнено 1 задание из 4", "Осталась 1 попытка из 3"},
        {2, "Выполнено 2 задания из 4", "Осталось 2 попытки из 3"},
        {3, "Выполнено 3 задания из 4", "Осталось 3 попытки из 3"},
        {4, "Выполнено 4 задания из 4", nullptr},
    };
    // The verb changes along with the noun: 1 takes "Осталась", the other counts "Осталось".
    // Attempts go up to 3, so the row for 4 tasks has a null text and its attempts check is
    // skipped.
    for (const auto& c : cases) {
        EXPECT_EQ(TMainForm::TasksDoneText(c.n), QString::fromUtf8(c.done));
        if (c.left) EXPECT_EQ(TMainForm::AttemptsLeftText(c.n), QString::fromUtf8(c.left));
    }
}

TEST_F(MainWindow, AttemptsPanelFollowsTheWrongAnswersOfAJudgingStage) {
    ChooseVariant(1);
    ASSERT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");
    // Wrong answers on the probability stage: 2, 1 left, then a new task.
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    const char* expected[3] = {"Осталось 2 попытки из 3", "Осталась 1 попытка из 3",
                               "Осталось 3 попытки из 3"};
    // Each round is one wrong answer, and the panel reads 2, 1, then 3 again: the third refills
    // the count, so 0 is not shown. The stage must stay at 0 throughout, because a wrong answer
    // does not let the work move on.
    for (const char* e : expected) {
        edit->setText("7");  // never a probability
        PressNext();
        ASSERT_EQ(MainForm->Work.Stage, 0);
        EXPECT_EQ(MainForm->PanelText(2), QString::fromUtf8(e));
    }
}

TEST_F(MainWindow, ManyNotesFoldTheOldestAwayAndKeepEveryOne) {
    ChooseVariant(2);
    QStringList added;
    for (int i = 0; i < 450; ++i) {
        added << QStringLiteral("запись %1").arg(i);
        MainForm->AddProgressNote(added.last());
    }
    QTreeWidgetItem* node = StageNode(0);
    // Few lines stay in view under the stage: the newest, after one folded node.
    ASSERT_LE(node->childCount(), 201);
    QTreeWidgetItem* fold = node->child(0);
    EXPECT_FALSE(fold->isExpanded());
    // The fold is itself a child of the stage node but not a note, hence the - 1.
    EXPECT_EQ(fold->childCount() + node->childCount() - 1, 450);
    EXPECT_TRUE(fold->text(0).contains(QString::number(fold->childCount())));
    EXPECT_EQ(node->child(node->childCount() - 1)->text(0), added.last());
    // Every note is kept, in the order it came.
    EXPECT_EQ(AllNotes(), added);
    // Both helpers must look inside the fold as well, or they could not return the full list of
    // 450 in order.
    EXPECT_EQ(NotesOf(0), added);
}

TEST_F(MainWindow, EveryWindowAndStageCarriesItsName) {
    // Looked up as QObject because the list mixes widgets with actions, which are not widgets.
    // Other tests find their controls by these names, so renaming an object breaks them.
    for (const char* name :
         {"CalcProbDialg1", "GraphFreqDialog1", "InclusionDialog1", "InlcusionsSimDialog1",
          "IncompatibleDialog1", "IncompatSimDialog1", "IndependenceDialog1",
          "IndependenceSimDialog1", "ToolBar1", "MainText", "ProgressView", "FinalLabel",
          "StatusBar1", "WorkNew", "WorkExit", "NavigPrev", "NavigNext", "CalcShow"})
        EXPECT_NE(MainForm->findChild<QObject*>(name), nullptr) << name;
    EXPECT_EQ(MainForm->objectName(), "MainForm");
    EXPECT_EQ(ProblemsDlg->objectName(), "ProblemsDlg");
    EXPECT_EQ(Form3->objectName(), "Form3");
    EXPECT_EQ(ProblemsDlg->windowTitle(), "Выбор варианта");
}

// The tool bar's overflow button takes its arrows from the style only when it
// is first drawn: they are the style's own arrows all the same, in either
// direction, and the button still appears when the bar does not fit.
TEST_F(MainWindow, TheToolBarsOverflowButtonShowsTheStylesArrows) {
    auto* bar = MainForm->findChild<QToolBar*>("ToolBar1");
    ASSERT_NE(bar, nullptr);
    // This is the object name Qt gives the extension button inside a QToolBar.
    auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(more, nullptr);
    // QStyleFactory::create() hands ownership to the caller, hence the unique_ptr. This separate
    // Fusion style serves as the reference for the arrows.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap arrow :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        // The button is passed along so that the application's style knows which widget is asking;
        // the reference icon below is requested without one. Sizes and pixels must agree, in the
        // normal and the disabled state.
        const QIcon shown = QApplication::style()->standardIcon(arrow, nullptr, more);
        const QIcon own = fusion->standardIcon(arrow);
        ASSERT_FALSE(shown.isNull()) << arrow;
        EXPECT_EQ(shown.availableSizes(), own.availableSizes()) << arrow;
        EXPECT_EQ(shown.pixmap(QSize(16, 16)).toImage(), own.pixmap(QSize(16, 16)).toImage())
            << arrow;
        EXPECT_EQ(shown.pixmap(QSize(16, 16), QIcon::Disabled).toImage(),
                  own.pixmap(QSize(16, 16), QIcon::Disabled).toImage())
            << arrow;
    }
    EXPECT_EQ(more->icon().pixmap(QSize(16, 16)).toImage(),
              fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                  .pixmap(QSize(16, 16))
                  .toImage());
    // Too narrow for its buttons, the bar offers the rest behind the arrow.
    MainForm->setMinimumSize(0, 0);
    bar->setMinimumWidth(0);
    bar->setFixedWidth(bar->sizeHint().width() / 3);
    // Qt posts layout requests rather than handling them at once, so they are delivered here
    // before the button's visibility is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    EXPECT_TRUE(more->isVisible());
}

TEST_F(MainWindow, ExitActionAndCloseBoxEndTheProgramWithTheCalculatorStillOpen) {
    // The calculator stays visible, so ending the program must not wait for
    // its last window to close.
    const struct {
        const char* way;
        void (*end)();
    } cases[] = {
        {"WorkExit", [] { MainForm->WorkExit->trigger(); }},
        {"close box", [] { MainForm->close(); }},
    };
    for (const auto& c : cases) {
        // Shown again for each case, because the case before it has hidden the main window.
        MainForm->show();
        Form3->show();
        ASSERT_TRUE(Form3->isVisible());
        // Queued so that it runs inside exec(): an exit requested before the event loop starts
        // would have no effect. The guard is local to the round, so its timer cannot fire in the
        // next one.
        QTimer::singleShot(0, c.end);
        // A loop that nothing ends returns 1 here instead of hanging the test.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(3000);
        EXPECT_EQ(QCoreApplication::exec(), 0) << c.way;
        EXPECT_FALSE(MainForm->isVisible()) << c.way;
    }
}

TEST_F(MainWindow, CalculatorClosedIsShownAgainByItsAction) {
    // Closing must hide the calculator without destroying it, because Form3 is used again right
    // after.
    Form3->close();
    EXPECT_FALSE(Form3->isVisible());
    MainForm->CalcShow->trigger();
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(MainWindow, TheStatusBarAimFollowsTheTaskOnAndBack) {
    ChooseVariant(3);
    // The aims of the four tasks, as the status bar says them.
    const char* aims[] = {
        "Выясните отношение между частотой и вероятностью.",
        "Разберитесь со свойством монотонности вероятности.",
        "Установите аналогию в свойстве аддитивности частоты и вероятности.",
        "Выясните смысл независимости событий.",
    };
    QStringList seen;
    for (int stage = 0; stage < 8; ++stage) {
        ASSERT_EQ(MainForm->Work.Stage, stage);
        seen << MainForm->PanelText(0);
        // Marking the current stage's record as passed lets Next move on without giving a real
        // answer, so the walk does not depend on the tasks drawn.
        MainForm->CurrentFrame->Record().Passed = true;
        PressNext();
    }
    // One aim per task, the same on both stages of a task, four different.
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(seen[2 * t], QString::fromUtf8(aims[t])) << t;
        EXPECT_EQ(seen[2 * t + 1], QString::fromUtf8(aims[t])) << t;
    }
    // A set drops repeats, so the eight aims collected must shrink to four; two tasks sharing one
    // aim would leave fewer.
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 4);
    // Back to task 2: its aim again.
    while (MainForm->Work.Stage > 2) PressPrev();
    EXPECT_EQ(MainForm->PanelText(0), seen[2]);
}
