// Working without the mouse: shortcuts, the selection dialog's keys, tab
// order, and names for screen readers.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "calculator/calcform.h"
#include "model/experiment.h"
#include "model/random.h"
#include "platform/application.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stagekit/dlgframe.h"
#include "stagekit/inputdlg.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/inclusiondlg.h"
#include "stages/indepdlg.h"
#include "stages/indepsimdlg.h"
#include "support/guitest.h"

namespace {

using Keyboard = FormsTest;

// Makes `window` the active one, so that shortcuts and Tab reach it. The
// activation of a dialog that has just closed may still be on its way, and
// the offscreen platform would hand it the activation afterwards: it is let
// through first.
void Activate(QWidget* window) {
    QCoreApplication::processEvents();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
}

void ActivateMain() {
    Activate(MainForm);
}

}  // namespace

TEST_F(Keyboard, ToolBarActionsHaveShortcutsShownInTheirTooltips) {
    const struct {
        QAction* action;
        QKeySequence keys;
        const char* hint;
    } cases[] = {
        {MainForm->WorkNew, QKeySequence(Qt::CTRL | Qt::Key_N), "Выбор варианта"},
        {MainForm->WorkExit, QKeySequence(Qt::CTRL | Qt::Key_Q), "Завершение работы"},
        {MainForm->NavigPrev, QKeySequence(Qt::ALT | Qt::Key_Left), "Переход к предыдущему этапу"},
        {MainForm->NavigNext, QKeySequence(Qt::ALT | Qt::Key_Right), "Переход к следующему этапу"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.action->shortcut(), c.keys);
        const QString tip = MainForm->ToolBar1->widgetForAction(c.action)->toolTip();
        EXPECT_TRUE(tip.startsWith(QString::fromUtf8(c.hint))) << tip.toStdString();
        EXPECT_TRUE(tip.contains(c.keys.toString(QKeySequence::NativeText))) << tip.toStdString();
    }
    EXPECT_EQ(MainForm->CalcShow->shortcut(), QKeySequence(Qt::Key_F2));
}

TEST_F(Keyboard, SelectionDialogOpensWithListFocusedAndEnterAccepts) {
    ActivateMain();
    bool listHadFocus = false;
    int chosenRow = -1;
    AnswerNextModal([&](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("ListBox1");
        // The dialog's own focus: under load the window may not be the
        // active one yet when the answer comes.
        listHadFocus = d->focusWidget() == list;
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        chosenRow = list->currentRow();
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::keyClick(MainForm, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(listHadFocus);
    ASSERT_GE(chosenRow, 1);
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(chosenRow + 1));
    EXPECT_TRUE(MainForm->windowTitle().endsWith(QStringLiteral("Вариант %1").arg(chosenRow + 1)));
}

TEST_F(Keyboard, NavigationAndCalculatorFromTheKeyboard) {
    ChooseVariant(1);
    ActivateMain();
    MainForm->CurrentFrame->Record().Passed = true;  // let the first stage go without judging
    QTest::keyClick(MainForm, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(MainForm->Work.Stage, 1);
    QTest::keyClick(MainForm, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(MainForm->Work.Stage, 0);
    Form3->hide();
    QTest::keyClick(MainForm, Qt::Key_F2);
    EXPECT_TRUE(Form3->isVisible());
}

namespace {

// A widget inside a compound control (an edit's buttons, a combo box's list
// popup) is read as part of that control.
bool InnerPart(QWidget* w, QWidget* window) {
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<QLineEdit*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QAbstractSpinBox*>(p))
            return true;
    return false;
}

void ExpectEveryControlNamed(QWidget* window) {
    window->ensurePolished();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w);
        if (!control || w->focusPolicy() == Qt::NoFocus || InnerPart(w, window)) continue;
        w->ensurePolished();
        EXPECT_FALSE(NameToBeRead(w).isEmpty())
            << window->objectName().toStdString() << "/" << w->objectName().toStdString() << " ("
            << w->metaObject()->className() << ")";
    }
}

}  // namespace

TEST_F(Keyboard, EveryControlHasANameToBeRead) {
    ChooseVariant(16);
    // Visit every stage, so that every frame's controls have been shown.
    for (int s = 0; s < 8; ++s) AdvanceStage();
    for (QWidget* window : {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(ProblemsDlg),
                            static_cast<QWidget*>(Form3)})
        ExpectEveryControlNamed(window);

    TInputDialog dialog(MainForm);
    dialog.Request = QStringLiteral("B;0.3125|D;0.25|B+D;0.5625|");
    dialog.show();
    ExpectEveryControlNamed(&dialog);
    // Each field is read with the event it asks for, as the label beside it says.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(NameToBeRead(dialog.Edits[i]), dialog.Labels[i]->text());
    EXPECT_EQ(NameToBeRead(dialog.Edits[2]), QStringLiteral("Событие B+D"));
}

TEST_F(Keyboard, NamesFollowTheTextsTheStagesRewrite) {
    ChooseVariant(1);
    AdvanceStage();
    AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 2);
    // The answer field is read with the question of its label, a statement
    // box with its statement; both change when a new task is posed.
    const struct {
        TDialogFrame* stage;
        const char* control;
        std::function<QString()> text;
    } cases[] = {
        {MainForm->CalcProbDialg1, "Edit1",
         [] { return Find<QLabel>(MainForm->CalcProbDialg1, "Label1")->text(); }},
        {MainForm->InclusionDialog1, "CheckBox1",
         [] { return Find<QCheckBox>(MainForm->InclusionDialog1, "CheckBox1")->text(); }},
    };
    for (const auto& c : cases) {
        auto* control = Find<QWidget>(c.stage, c.control);
        const QString first = c.text();
        for (int i = 0; i < 20 && c.text() == first; ++i) {
            // A new task posed on the stage's record, and shown.
            std::uint32_t random = RandomState();
            c.stage->Work().Pose(c.stage->StageNumber(), random);
            SeedRandom(random);
            c.stage->ShowTask();
        }
        ASSERT_NE(c.text(), first) << c.control;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name), c.text()) << c.control;
        EXPECT_EQ(NameToBeRead(control), c.text().trimmed()) << c.control;
    }
}

namespace {

// The names of the controls that Tab reaches one after another, starting
// from `start` and pressing Tab `presses` times (Shift+Tab when `back`).
std::string TabWalk(QWidget* start, int presses, bool back = false) {
    Activate(start->window());
    start->setFocus(Qt::TabFocusReason);
    QStringList names{QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QString()};
    for (int i = 0; i < presses; ++i) {
        QWidget* now = QApplication::focusWidget();
        if (!now) break;
        QTest::keyClick(now, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QString());
    }
    return names.join(' ').toStdString();
}

std::string Reversed(QStringList names) {
    std::reverse(names.begin(), names.end());
    return names.join(' ').toStdString();
}

}  // namespace

TEST_F(Keyboard, TabFollowsTheReadingOrderOfAStage) {
    ChooseVariant(1);
    AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 1);
    ActivateMain();
    // The event box, the number of runs, the two run buttons along the top,
    // the choice of what a new run does under them, then the sizes on the
    // left, the chart beside them and the one-trial button beside the chart
    // (its "start over" waits for a trial); past the last control Tab leaves the
    // stage for the problem text and the progress tree, not for a hidden
    // stage.
    const QStringList row = {"ComboBox1",   "RunCount",    "ManyRuns", "Button1",
                             "ReplaceRuns", "StringGrid1", "Chart1",   "OneTrialButton"};
    auto* combo = Find<QWidget>(MainForm->GraphFreqDialog1, "ComboBox1");
    EXPECT_EQ(TabWalk(combo, 9),
              (row + QStringList{"MainText", "ProgressView"}).join(' ').toStdString());
    auto* last = Find<QWidget>(MainForm->GraphFreqDialog1, "OneTrialButton");
    EXPECT_EQ(TabWalk(last, 7, true), Reversed(row));

    // The independence stage reads each statement and then its probability.
    for (int s = 1; s < 6; ++s) AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 6);
    QStringList pairs;
    for (int k = 1; k <= 6; ++k)
        pairs << QStringLiteral("CheckBox%1").arg(k) << QStringLiteral("Edit%1").arg(k);
    auto* first = Find<QWidget>(MainForm->IndependenceDialog1, "CheckBox1");
    EXPECT_EQ(TabWalk(first, 11), pairs.join(' ').toStdString());

    // The last stage: the statement, the run button, the two views, the table.
    AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 7);
    auto* statement = Find<QWidget>(MainForm->IndependenceSimDialog1, "ComboBox1");
    EXPECT_EQ(TabWalk(statement, 3), "ComboBox1 Button1 TableButton StringGrid1");
    // The chart in place of the table is in the chain where the table was,
    // after the group of the two views.
    Find<QAbstractButton>(MainForm->IndependenceSimDialog1, "GraphButton")->click();
    const QStringList walk = QString::fromStdString(TabWalk(statement, 3)).split(' ');
    ASSERT_EQ(walk.size(), 4);
    EXPECT_EQ(walk.mid(0, 2), QStringList({"ComboBox1", "Button1"}));
    EXPECT_TRUE(walk[2] == "TableButton" || walk[2] == "GraphButton") << walk[2].toStdString();
    EXPECT_EQ(walk[3], "Chart1");
}

TEST_F(Keyboard, TabFollowsTheReadingOrderOfTheDialogs) {
    // The probability dialog: its three fields inside the bevel, then its buttons.
    TInputDialog dialog(MainForm);
    dialog.Request = QStringLiteral("B;0.3125|D;0.25|B+D;0.5625|");
    dialog.show();
    Activate(&dialog);
    const QStringList order = {"Edit1", "Edit2", "Edit3", "OKBtn", "CancelBtn"};
    EXPECT_EQ(TabWalk(dialog.Edits[0], 5), (order + QStringList{"Edit1"}).join(' ').toStdString());
    EXPECT_EQ(TabWalk(dialog.CancelBtn, 4, true), Reversed(order));
    dialog.hide();

    // The calculator keeps its own order: the result, equals, the keypad by
    // number, the expression, the history.
    Form3->show();
    Activate(Form3);
    QStringList calculator = {"Button1"};
    for (int n = 2; n <= 20; ++n) calculator << QStringLiteral("Button%1").arg(n);
    calculator << "Edit1"
               << "ListBox1"
               << "Edit2";
    EXPECT_EQ(TabWalk(Form3->Button1, 22), calculator.join(' ').toStdString());
}

TEST_F(Keyboard, TabInTheSelectionDialogGoesFromTheListToItsButtons) {
    std::string walk;
    AnswerNextModal([&](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("ListBox1");
        list->setCurrentRow(3);  // OK is offered once a variant is chosen
        walk = TabWalk(list, 6);
    });
    MainForm->WorkNew->trigger();
    // The student's field under the list, whether the name assigns, and the
    // code come last.
    EXPECT_EQ(walk, "ListBox1 OKBtn CancelBtn StudentEdit AssignByName CodeEdit ListBox1");
}
