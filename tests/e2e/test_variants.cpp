// A student works through the laboratory work as it is meant to be done:
// the variant is picked in the selection dialog, every stage is answered
// through its own controls and the tool bar, the input dialogs through their
// edits and OK, and the calculator beside the main window. The right answers
// come from the chosen variant's table, worked out here at test time.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>
#include <deque>
#include <limits>

#include "calculator/calcform.h"
#include "model/experiment.h"
#include "model/random.h"
#include "platform/convert.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "shell/probdlg.h"
#include "stagekit/inputdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/inclsimdlg.h"
#include "stages/inclusiondlg.h"
#include "stages/incompatdlg.h"
#include "stages/incompatsimdlg.h"
#include "stages/indepdlg.h"
#include "stages/indepsimdlg.h"
#include "stages/judging.h"

using namespace judging;

namespace {

using Answer = std::function<void(QWidget* dialog)>;

// Answers the modal dialogs in the order they open, one scripted answer
// each. A dialog beyond the script is rejected and counted, so that a dialog
// shown once too often fails the test instead of blocking it.
class ModalScript {
  public:
    ModalScript() {
        timer_.callOnTimeout([this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (answers_.empty()) {
                ++extra;
            } else {
                Answer answer = std::move(answers_.front());
                answers_.pop_front();
                ++answered;
                answer(modal);
            }
            if (QApplication::activeModalWidget() == modal)
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        });
        timer_.start(5);
    }
    void Then(Answer a) { answers_.push_back(std::move(a)); }
    // Scripted answers that no dialog came for.
    int Unused() const { return int(answers_.size()); }

    int answered = 0;
    int extra = 0;

  private:
    std::deque<Answer> answers_;
    QTimer timer_;
};

QAbstractButton* ToolButton(QAction* action) {
    return qobject_cast<QAbstractButton*>(MainForm->ToolBar1->widgetForAction(action));
}
void ClickNext() {
    QTest::mouseClick(ToolButton(MainForm->NavigNext), Qt::LeftButton);
}
void ClickPrev() {
    QTest::mouseClick(ToolButton(MainForm->NavigPrev), Qt::LeftButton);
}
void Click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// Picks variant n with the mouse in the selection dialog's list, then OK.
void ChooseWithMouse(ModalScript& modals, int n) {
    modals.Then([n](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("ListBox1");
        ASSERT_NE(list, nullptr);
        QListWidgetItem* item = list->item(n - 1);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->text().startsWith(QStringLiteral("Вариант %1: ").arg(n)));
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        Click(d->findChild<QPushButton*>("OKBtn"));
    });
    // Mid-work the window asks before the work is left: the student agrees.
    if (MainForm->WorkInProgress())
        modals.Then([](QWidget* box) { Click(box->findChild<QPushButton*>("ConfirmYes")); });
    Click(ToolButton(MainForm->WorkNew));
}

void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

QString Caption(QWidget* frame, int k) {
    return Box(frame, k)->text();
}
// Clicks the boxes whose tick disagrees with the truth of their statement.
template <class Truth>
void Tick(QWidget* frame, Truth truth) {
    for (int k = 0; k < 6; ++k) {
        QCheckBox* box = Box(frame, k);
        const QString c = box->text();
        if (box->isChecked() != truth(FirstLetter(c), SecondLetter(c))) box->click();
    }
}
// Types the intersection probability of every row of the independence stage.
void TypeIntersections(QWidget* frame) {
    for (int k = 0; k < 6; ++k) {
        const QString c = Caption(frame, k);
        Type(Edit(frame, k), FractionText(P(FirstLetter(c), SecondLetter(c))));
    }
}

// The right answers of the four judging stages, given through the widgets.
void PassProbability() {
    Type(Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1"), FractionText(P(AskedLetter())));
    ClickNext();
}
// Types the right values into the input dialog as AnswerDialogRight does,
// but leaves it with Enter in the last row instead of a click on OK.
void AnswerDialogRightWithEnter(QWidget* dialog) {
    QLineEdit* last = nullptr;
    for (int row = 1; row <= 3; ++row) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label%1").arg(row));
        if (edit->isHidden()) continue;
        Type(edit, FractionText(RowValue(label->text())));
        last = edit;
    }
    ASSERT_NE(last, nullptr);
    QTest::keyClick(last, Qt::Key_Return);
}
template <class Truth>
void PassWithDialog(ModalScript& modals, QWidget* frame, Truth truth, bool enter = false) {
    Tick(frame, truth);
    modals.Then(enter ? Answer(AnswerDialogRightWithEnter) : Answer(AnswerDialogRight));
    ClickNext();
}
void PassIndependence() {
    QWidget* frame = MainForm->IndependenceDialog1;
    Tick(frame, Independent);
    TypeIntersections(frame);
    ClickNext();
}

// The frequency columns of a simulation table, row by row, as numbers; a
// frequency given an event that never occurred is read as NaN, and only
// where its condition's frequency (column 2 for column 3, 1 for 4) is zero.
std::vector<std::vector<double>> Frequencies(TStringGrid* grid) {
    std::vector<std::vector<double>> rows;
    for (int r = 1; r < grid->RowCount(); ++r) {
        std::vector<double> row;
        for (int c = 1; c < grid->ColCount(); ++c) {
            bool ok = false;
            const QString cell = grid->Cells(c, r).trimmed();
            if (cell == QStringLiteral("—")) {
                EXPECT_GE(c, 3) << "row " << r;
                EXPECT_EQ(QLocale().toDouble(grid->Cells(c == 3 ? 2 : 1, r).trimmed()), 0.0)
                    << "row " << r;
                row.push_back(std::numeric_limits<double>::quiet_NaN());
                continue;
            }
            EXPECT_TRUE(cell.contains(QLocale().decimalPoint())) << cell.toStdString();
            row.push_back(QLocale().toDouble(cell, &ok));
            EXPECT_TRUE(ok) << "cell " << c << "," << r << ": " << grid->Cells(c, r).toStdString();
        }
        rows.push_back(row);
    }
    return rows;
}
QStringList Headers(TStringGrid* grid) {
    QStringList h;
    for (int c = 0; c < grid->ColCount(); ++c) h << grid->Cells(c, 0);
    return h;
}
// Picks item k of a drop-down box from the keyboard.
void Select(QComboBox* combo, int k) {
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < k; ++i) QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), k);
}
QStringList Items(QComboBox* combo) {
    QStringList l;
    for (int i = 0; i < combo->count(); ++i) l << combo->itemText(i);
    return l;
}

// A shown frequency is rounded to five decimals.
constexpr double kShownRounding = 0.5e-5;

// Frequency graph: a run for the event asked in stage 0 draws one curve over
// the sample sizes, and at 50000 trials the frequency is near the probability.
void RunGraph(QChar event) {
    auto* frame = MainForm->GraphFreqDialog1;
    auto* combo = Find<QComboBox>(frame, "ComboBox1");
    auto* grid = Find<TStringGrid>(frame, "StringGrid1");
    auto* chart = Find<TLineChart>(frame, "Chart1");
    Select(combo, event.unicode() - 'A');
    Click(Find<QPushButton>(frame, "Button1"));
    ASSERT_EQ(chart->SeriesCount(), 1);  // "Обновлять" replaces the curve
    const TChartSeries* curve = chart->Series(0);
    ASSERT_EQ(curve->Count(), grid->RowCount() - 1);
    for (int i = 0; i < curve->Count(); ++i) {
        EXPECT_EQ(curve->Label(i), grid->Cells(0, i + 1));
        EXPECT_GE(curve->Value(i), 0.0);
        EXPECT_LE(curve->Value(i), 1.0);
    }
    const double p = P(event);
    const int n = grid->Cells(0, grid->RowCount() - 1).toInt();
    ASSERT_GE(n, 10000);
    // Five standard deviations of the frequency; the seed is fixed.
    EXPECT_NEAR(curve->Value(curve->Count() - 1), p, 5 * std::sqrt(p * (1 - p) / n)) << n;
}

// Monotonicity: the list holds the variant's inclusions; for each of them a
// run shows the frequency of the implying event never above the other's.
void RunMonotonicity() {
    auto* frame = MainForm->InlcusionsSimDialog1;
    auto* combo = Find<QComboBox>(frame, "ComboBox1");
    auto* grid = Find<TStringGrid>(frame, "StringGrid1");
    const std::string& inc = ShownExperiment()->Inclusions;
    QStringList expected;
    for (std::size_t i = 0; i + 2 < inc.size(); i += 3)
        expected << QString(QChar(inc[i])) + " влечет " + QChar(inc[i + 1]);
    ASSERT_EQ(Items(combo), expected);
    for (int k = 0; k < combo->count(); ++k) {
        Select(combo, k);
        Click(Find<QPushButton>(frame, "Button1"));
        const QChar x = expected[k].front(), y = expected[k].back();
        EXPECT_EQ(Headers(grid),
                  (QStringList{"Объем", QString("Частота ") + x, QString("Частота ") + y}));
        for (const auto& row : Frequencies(grid)) {
            ASSERT_EQ(row.size(), 2u);
            EXPECT_LE(row[0], row[1]) << qPrintable(expected[k]);
        }
    }
}

// Addition: the list holds the incompatible pairs; for each of them the
// union's frequency is the sum of the two.
void RunAddition() {
    auto* frame = MainForm->IncompatSimDialog1;
    auto* combo = Find<QComboBox>(frame, "ComboBox1");
    auto* grid = Find<TStringGrid>(frame, "StringGrid1");
    QStringList expected;
    for (char x = 'A'; x <= 'E'; ++x)
        for (char y = x + 1; y <= 'F'; ++y)
            if (Incompatible(QChar(x), QChar(y)))
                expected << QString(QChar(x)) + " несовместно с " + QChar(y);
    ASSERT_EQ(Items(combo), expected);
    for (int k = 0; k < combo->count(); ++k) {
        Select(combo, k);
        Click(Find<QPushButton>(frame, "Button1"));
        const QChar x = expected[k].front(), y = expected[k].back();
        EXPECT_EQ(Headers(grid).back(), QString("Частота ") + x + QChar(0x222A) + y);
        for (const auto& row : Frequencies(grid)) {
            ASSERT_EQ(row.size(), 3u);
            EXPECT_NEAR(row[2], row[0] + row[1], 3 * kShownRounding) << qPrintable(expected[k]);
        }
    }
}

// Product: independent pairs first, then the dependent ones that can occur
// together; a run of each kind shows conditional frequencies that agree
// with the plain ones (both products give the frequency of XY).
void RunProduct() {
    auto* frame = MainForm->IndependenceSimDialog1;
    auto* combo = Find<QComboBox>(frame, "ComboBox1");
    auto* grid = Find<TStringGrid>(frame, "StringGrid1");
    QStringList independent, dependent;
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = x; y <= 'F'; ++y) {
            if (Independent(QChar(x), QChar(y)))
                independent << QString(QChar(x)) + " независимо от " + QChar(y);
            else if (x != y && !Incompatible(QChar(x), QChar(y)))
                dependent << QString(QChar(x)) + " зависит от " + QChar(y);
        }
    ASSERT_FALSE(independent.isEmpty());
    ASSERT_EQ(Items(combo), independent + dependent);
    for (int k : {0, int(combo->count()) - 1}) {
        Select(combo, k);
        Click(Find<QPushButton>(frame, "Button1"));
        for (const auto& row : Frequencies(grid)) {
            ASSERT_EQ(row.size(), 4u);
            const double fx = row[0], fy = row[1], xGivenY = row[2], yGivenX = row[3];
            for (double f : row) {
                if (std::isnan(f)) continue;
                EXPECT_GE(f, 0.0);
                EXPECT_LE(f, 1.0);
            }
            if (fx > 0 && fy > 0) {
                EXPECT_NEAR(xGivenY * fy, yGivenX * fx, 4 * kShownRounding)
                    << qPrintable(combo->itemText(k));
            }
        }
    }
}

// A widget's rectangle in the main window's coordinates, whichever pane holds it.
QRect InMainWindow(const QWidget* w) {
    return QRect(w->mapTo(MainForm, QPoint(0, 0)), w->size());
}

void ExpectStageShown(int s) {
    ASSERT_EQ(MainForm->Work.Stage, s);
    EXPECT_EQ(MainForm->CurrentFrame, MainForm->Frames[s]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(MainForm->Frames[i]->isVisible(), i == s) << i;
    EXPECT_EQ(MainForm->ProgressView->currentItem(), StageNode(s));
    // The whole frame can be seen and reached: under the problem text,
    // right of the tree, above the status bar, with its controls inside it.
    const QRect frame = InMainWindow(MainForm->Frames[s]);
    EXPECT_GT(frame.top(), InMainWindow(MainForm->MainText).bottom());
    EXPECT_GT(frame.left(), InMainWindow(MainForm->ProgressView).right());
    EXPECT_LT(frame.bottom(), InMainWindow(MainForm->StatusBar1).top());
    EXPECT_LE(frame.right(), MainForm->rect().right());
    EXPECT_TRUE(QRect(QPoint(0, 0), frame.size()).contains(MainForm->Frames[s]->childrenRect()));
}

void ExpectFinished() {
    EXPECT_EQ(MainForm->Work.Stage, 8);
    EXPECT_TRUE(MainForm->FinalLabel->isVisible());
    EXPECT_EQ(MainForm->FinalLabel->text(), "Работа выполнена успешно!");
    for (TDialogFrame* f : MainForm->Frames) EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(MainForm->Work.TasksDone(), 4);
    EXPECT_EQ(MainForm->PanelText(1), "Выполнено 4 задания из 4");
}

// Panel 1 and panel 2 with the counted word in its Russian form.
QString DoneText(int tasks) {
    static const char* const words[5] = {"заданий", "задание", "задания", "задания", "задания"};
    return QStringLiteral("Выполнено %1 %2 из 4").arg(tasks).arg(QString::fromUtf8(words[tasks]));
}
QString LeftText(int left) {
    static const char* const words[4] = {"попыток", "попытка", "попытки", "попытки"};
    // The verb agrees with one attempt: "Осталась 1 попытка".
    return QStringLiteral("%1 %2 %3 из 3")
        .arg(left == 1 ? QStringLiteral("Осталась") : QStringLiteral("Осталось"))
        .arg(left)
        .arg(QString::fromUtf8(words[left]));
}

// Walks from the current stage up to stage `to` (8: to the end) answering
// every judging stage right once and running every observation stage once,
// with the status bar and the verdicts checked after every step.
void WalkRight(ModalScript& modals, int to, bool enter = false) {
    const std::function<void()> steps[8] = {
        PassProbability,
        [] {
            // The graph of the event that stage 0 asked for (its question
            // stays on the passed stage).
            RunGraph(AskedLetter());
            ClickNext();
        },
        [&] { PassWithDialog(modals, MainForm->InclusionDialog1, Implies, enter); },
        [] {
            RunMonotonicity();
            ClickNext();
        },
        [&] { PassWithDialog(modals, MainForm->IncompatibleDialog1, Incompatible, enter); },
        [] {
            RunAddition();
            ClickNext();
        },
        PassIndependence,
        [] {
            RunProduct();
            ClickNext();
        },
    };
    for (int s = MainForm->Work.Stage; s < to; ++s) {
        SCOPED_TRACE(s);
        ExpectStageShown(s);
        steps[s]();
        ASSERT_EQ(MainForm->Work.Stage, s + 1) << "stuck: " << qPrintable(NotesOf(s).join(" / "));
        EXPECT_EQ(MainForm->PanelText(1), DoneText((s + 1) / 2));
        if (s % 2 == 0) {
            // One right answer, judged once.
            const QStringList v = Verdicts(s);
            ASSERT_EQ(v.size(), 1) << qPrintable(v.join(" / "));
            EXPECT_TRUE(IsRightVerdict(v[0])) << qPrintable(v[0]);
        } else {
            EXPECT_TRUE(NotesOf(s).isEmpty()) << qPrintable(NotesOf(s).join(" / "));
        }
        // Attempts are counted on a judging stage only: the panel is empty
        // on an observation stage and once the work is finished.
        EXPECT_EQ(MainForm->PanelText(2), (s + 1) % 2 == 0 && s < 7 ? LeftText(3) : QString());
    }
}

// A variant, and whether the student's regional settings are Russian (a
// decimal comma in every request, hint, table and result) or the C locale.
class Variant : public FormsTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
  protected:
    void SetUp() override {
        if (std::get<1>(GetParam()))
            QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FormsTest::SetUp();
    }
    void TearDown() override {
        FormsTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }
};

}  // namespace

TEST_P(Variant, CompletedThroughTheWindows) {
    const int n = std::get<0>(GetParam());
    // Every other student answers the input dialogs with Enter.
    const bool enter = n % 2 == 1;
    ModalScript modals;
    ChooseWithMouse(modals, n);
    ASSERT_EQ(ShownExperiment(), &BuiltinVariant(n));
    EXPECT_EQ(MainForm->windowTitle(),
              QStringLiteral("Лабораторная работа по теории вероятностей. Вариант %1").arg(n));
    EXPECT_EQ(MainForm->MainText->text().trimmed(),
              QString::fromStdString(BuiltinVariant(n).Text).trimmed());
    EXPECT_EQ(MainForm->PanelText(1), DoneText(0));
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");

    WalkRight(modals, 8, enter);
    ExpectFinished();
    EXPECT_EQ(modals.answered, 3);  // the selection and the two input dialogs
    EXPECT_EQ(modals.extra, 0);
    EXPECT_TRUE(RecordedExceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(AllEighteen, Variant,
                         ::testing::Combine(::testing::Range(1, 19), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return "Variant" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Russian" : "C");
                         });

namespace {

// What the student has entered in a stage: the ticks and the edit texts of
// the frame's own controls (an input dialog's edits are not the frame's).
QStringList Inputs(QWidget* frame) {
    QStringList in;
    for (auto* box : frame->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
        in << box->objectName() + (box->isChecked() ? "+" : "-");
    for (auto* edit : frame->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        in << edit->objectName() + "=" + edit->text();
    return in;
}

// One wrong try at a judging stage: what the student enters, and the verdict
// line it must give (none when empty), worked out before Next is pressed.
struct WrongTry {
    std::function<void()> enter;
    std::function<QString()> verdict;
    // The verdict is known only once the check has run (the dialog's row).
    bool verdictAfter = false;
};

// The asked event of the question that the draw r poses, and the one shown
// now; a relation stage shows its six statements, which a new task changes
// (its true statement stands anywhere), and has no posedBy.
struct Question {
    std::function<QString(int r)> posedBy;
    std::function<QString()> shown;
};

// Seeds the generator so that the next question differs from the one shown
// (where the variant has another), and returns what it will show.
QString SeedForNewQuestion(const Question& q) {
    const QString now = q.shown();
    if (!q.posedBy) return QString();
    QString next;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        SeedRandom(seed);
        next = q.posedBy(NextRandom());
        SeedRandom(seed);
        if (next != now) break;
    }
    return next;
}

// Three wrong tries on the current stage: the attempts panel counts down,
// the question stays for the first two, and the third poses a new one with
// the student's inputs cleared.
void FailThreeTimes(const WrongTry (&tries)[3], const Question& q) {
    const int stage = MainForm->Work.Stage;
    QWidget* frame = MainForm->CurrentFrame;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        tries[i].enter();
        QString verdict = tries[i].verdictAfter ? QString() : tries[i].verdict();
        const QStringList before = Verdicts(stage);
        const QString question = q.shown();
        const QString renewed = i == 2 ? SeedForNewQuestion(q) : question;
        // The variant has several candidates for every first statement.
        if (i == 2) {
            EXPECT_NE(renewed, question);
        }
        QStringList inputs = Inputs(frame);
        ClickNext();
        ASSERT_EQ(MainForm->Work.Stage, stage);
        EXPECT_TRUE(frame->isVisible());
        if (tries[i].verdictAfter) verdict = tries[i].verdict();
        const QStringList now = Verdicts(stage);
        // The verdict, perhaps with a sentence on what the value seems to be.
        EXPECT_EQ(now.mid(0, before.size()), before);
        ASSERT_GT(now.size(), before.size());
        EXPECT_TRUE(now.at(before.size()).startsWith(verdict))
            << qPrintable(now.at(before.size())) << " / " << qPrintable(verdict);
        // The third failure adds the worked solution and the new task.
        if (i == 2) {
            EXPECT_TRUE(now.back().startsWith("Новое задание: ")) << qPrintable(now.back());
            EXPECT_TRUE(now.contains("Попытки кончились. Решение прежнего задания:"));
            EXPECT_TRUE(now.at(now.size() - 2).startsWith("Исходы: "));
        } else {
            EXPECT_EQ(now.size(), before.size() + 1);
        }
        EXPECT_EQ(MainForm->CurrentFrame->Attempts(), i == 2 ? 0 : i + 1);
        EXPECT_EQ(MainForm->PanelText(2), LeftText(i == 2 ? 3 : 2 - i));
        if (q.posedBy) {
            EXPECT_EQ(q.shown(), renewed);
        } else if (i == 2) {
            EXPECT_NE(q.shown(), question);
        } else {
            EXPECT_EQ(q.shown(), question);
        }
        if (i == 2)
            for (QString& in : inputs)
                in = in.contains('=') ? in.section('=', 0, 0) + '=' : in.chopped(1) + '-';
        EXPECT_EQ(Inputs(frame), inputs);
    }
}

// The verdict on one box ticked the wrong way: it counts the wrong boxes and
// names none of them.
QString WrongStatement(QWidget*, int) {
    return "Неверно отмечено утверждений: 1 из 6";
}
// The six statements a relation stage shows.
QString AllCaptions(QWidget* frame) {
    QStringList c;
    for (int k = 0; k < 6; ++k) c << Caption(frame, k);
    return c.join(" / ");
}
// Ticks the true statements, then box k the wrong way.
template <class Truth>
void TickAllButOne(QWidget* frame, Truth truth, int k) {
    Tick(frame, truth);
    Box(frame, k)->click();
}

// Types the right values into the visible rows of the input dialog except
// row `wrong` (1..3), which gets one more than its value; returns that text.
QString AnswerDialogWrongInRow(QWidget* dialog, int wrong) {
    QString typed;
    for (int row = 1; row <= 3; ++row) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label%1").arg(row));
        if (edit->isHidden()) continue;
        QString text = FractionText(RowValue(label->text()));
        if (row == wrong) typed = text += "+1";
        Type(edit, text);
    }
    Click(dialog->findChild<QPushButton*>("OKBtn"));
    return typed;
}

QString EventQuestion(int r) {
    return QString(QChar('A' + r % 6));
}

using FailingFirst = FormsTest;

}  // namespace

TEST_F(FailingFirst, EachJudgingStageRenewsAfterThreeWrongTriesAndTheWalkBackCountsNothingTwice) {
    // Variant 7 has three inclusions, four incompatible and two independent
    // pairs: every renewed question can show another first statement.
    ModalScript modals;
    ChooseWithMouse(modals, 7);
    ASSERT_EQ(ShownExperiment(), &BuiltinVariant(7));
    const std::string& inc = ShownExperiment()->Inclusions;
    QStringList inclusions, incompatible, independent;
    for (std::size_t i = 0; i + 2 < inc.size(); i += 3)
        inclusions << QString::fromLatin1(inc.substr(i, 2));
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = x; y <= 'F'; ++y) {
            const QString xy = QString(QChar(x)) + QChar(y);
            if (x != y && Incompatible(QChar(x), QChar(y))) incompatible << xy;
            if (Independent(QChar(x), QChar(y))) independent << xy;
        }

    // Stage 0: a value half the probability, twice it, one too much (an
    // empty field is no try: it costs nothing).
    {
        auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
        const auto wrongAnswer = [edit](std::function<QString()> text) {
            return WrongTry{[edit, text] { Type(edit, text()); },
                            [edit] { return CalcVerdict(AskedLetter(), edit->text(), false); }};
        };
        FailThreeTimes({wrongAnswer([] { return FractionText(P(AskedLetter()) / 2); }),
                        wrongAnswer([] { return FractionText(P(AskedLetter())) + "*2"; }),
                        wrongAnswer([] { return FractionText(P(AskedLetter())) + "+1"; })},
                       {EventQuestion, [] { return QString(AskedLetter()); }});
        PassProbability();
    }
    ClickNext();

    // Stage 2: a wrong value in the dialog, which closes it and uses the
    // attempt; then two wrong ticks.
    {
        QWidget* frame = MainForm->InclusionDialog1;
        auto typed = std::make_shared<QString>();
        auto event = std::make_shared<QString>();
        const WrongTry tries[3] = {
            {[&] {
                 Tick(frame, Implies);
                 modals.Then([typed, event](QWidget* d) {
                     *typed = AnswerDialogWrongInRow(d, 1);
                     *event = static_cast<TInputDialog*>(d)->Events[0];
                 });
             },
             [=] { return "P(" + *event + "): " + *typed + " — неправильный ответ"; }, true},
            {[&] { TickAllButOne(frame, Implies, 5); }, [&] { return WrongStatement(frame, 5); }},
            {[&] { TickAllButOne(frame, Implies, 0); }, [&] { return WrongStatement(frame, 0); }},
        };
        FailThreeTimes(tries, {nullptr, [&] { return AllCaptions(frame); }});
        PassWithDialog(modals, frame, Implies);
    }
    ClickNext();

    // Stage 4: a wrong sum in the dialog, a cancelled dialog, a wrong tick.
    {
        QWidget* frame = MainForm->IncompatibleDialog1;
        auto typed = std::make_shared<QString>();
        auto event = std::make_shared<QString>();
        const WrongTry tries[3] = {
            {[&] {
                 Tick(frame, Incompatible);
                 modals.Then([=](QWidget* d) {
                     *typed = AnswerDialogWrongInRow(d, 3);
                     *event = static_cast<TInputDialog*>(d)->Events[2];
                 });
             },
             [=] { return "P(" + *event + "): " + *typed + " — неправильный ответ"; }, true},
            // A cancelled question judges nothing; a wrong tick then does.
            {[&] {
                 Tick(frame, Incompatible);
                 modals.Then([](QWidget* d) { Click(d->findChild<QPushButton*>("CancelBtn")); });
                 ClickNext();
                 EXPECT_EQ(MainForm->CurrentFrame->Attempts(), 1);
                 TickAllButOne(frame, Incompatible, 5);
             },
             [&] { return WrongStatement(frame, 5); }},
            {[&] { TickAllButOne(frame, Incompatible, 0); },
             [&] { return WrongStatement(frame, 0); }},
        };
        FailThreeTimes(tries, {nullptr, [&] { return AllCaptions(frame); }});
        PassWithDialog(modals, frame, Incompatible);
    }
    ClickNext();

    // Stage 6: a wrong intersection in row 4 behind right ticks, then two
    // wrong ticks.
    {
        QWidget* frame = MainForm->IndependenceDialog1;
        const WrongTry tries[3] = {
            {[&] {
                 Tick(frame, Independent);
                 TypeIntersections(frame);
                 Type(Edit(frame, 3), Edit(frame, 3)->text() + "+1");
             },
             [&] {
                 const QString c = Caption(frame, 3);
                 return QString("P(%1%2): ").arg(FirstLetter(c)).arg(SecondLetter(c)) +
                        Edit(frame, 3)->text() + " — неправильный ответ";
             }},
            {[&] {
                 TypeIntersections(frame);
                 TickAllButOne(frame, Independent, 5);
             },
             [&] { return WrongStatement(frame, 5); }},
            {[&] { TickAllButOne(frame, Independent, 0); },
             [&] { return WrongStatement(frame, 0); }},
        };
        FailThreeTimes(tries, {nullptr, [&] { return AllCaptions(frame); }});
        PassIndependence();
    }
    ClickNext();
    ExpectFinished();
    for (int s = 0; s < 8; s += 2) {
        const QStringList v = Verdicts(s);
        ASSERT_FALSE(v.isEmpty()) << s;
        EXPECT_TRUE(IsRightVerdict(v.back())) << s << qPrintable(v.back());
    }

    // Back through all eight stages and forward again: every stage is shown
    // as it was left, nothing is judged again and no task counted twice.
    const QStringList notes = AllNotes();
    const QString question = Find<QLabel>(MainForm->CalcProbDialg1, "Label1")->text();
    const QString answer = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1")->text();
    for (int s = 7; s >= 0; --s) {
        SCOPED_TRACE(s);
        ClickPrev();
        ExpectStageShown(s);
        EXPECT_EQ(MainForm->PanelText(1), DoneText(4));
    }
    EXPECT_EQ(Find<QLabel>(MainForm->CalcProbDialg1, "Label1")->text(), question);
    EXPECT_EQ(Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1")->text(), answer);
    ClickPrev();  // nothing before the first stage
    ExpectStageShown(0);
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        ExpectStageShown(s);
        ClickNext();
        EXPECT_EQ(MainForm->Work.TasksDone(), 4);
        EXPECT_EQ(MainForm->PanelText(1), DoneText(4));
    }
    ExpectFinished();
    ClickNext();  // finished: nothing more happens
    ExpectFinished();
    EXPECT_EQ(AllNotes(), notes);
    // The selection, two inclusion dialogs and the right one, three
    // incompatibility dialogs (wrong, cancelled, right); none on the way back.
    // The wrong value closes the inclusion dialog: it does not come back.
    EXPECT_EQ(modals.answered, 6);
    EXPECT_EQ(modals.Unused(), 0);
    EXPECT_EQ(modals.extra, 0);
    EXPECT_TRUE(RecordedExceptions().empty());
}

namespace {

using CalculatorBeside = FormsTest;

// Brings the main window to the front, as a click on it would. A dialog
// that has just closed may still be the active window until the platform's
// activation events have been handled, and shortcuts go to the active one.
void ActivateMain() {
    MainForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == MainForm; }));
}

}  // namespace

TEST_F(CalculatorBeside, ItsErrorsStayInTheCalculatorAndTheWorkGoesOn) {
    ModalScript modals;
    ChooseWithMouse(modals, 16);
    auto* edit = Find<QLineEdit>(Form3, "Edit1");
    auto* result = Find<QLineEdit>(Form3, "Edit2");
    auto* equals = Find<QPushButton>(Form3, "Button1");
    auto* history = Find<QListWidget>(Form3, "ListBox1");
    const auto key = [](const char* name) { Click(Find<QPushButton>(Form3, name)); };
    Form3->close();  // out of the way until it is needed
    ASSERT_FALSE(Form3->isVisible());

    // Stage 0: the answer worked out on the calculator, opened with F2, agrees
    // with the table and leaves no note; then it is typed into the stage.
    ActivateMain();
    QTest::keyClick(MainForm, Qt::Key_F2);
    ASSERT_TRUE(Form3->isVisible());
    const QString answer = FractionText(P(AskedLetter()));
    Type(edit, answer);
    Click(equals);
    EXPECT_EQ(result->text().section(" = ", -1), FloatToStr(P(AskedLetter())));
    EXPECT_TRUE(NotesOf(0).isEmpty());
    PassProbability();
    ClickNext();
    PassWithDialog(modals, MainForm->InclusionDialog1, Implies);

    // Stage 3, an observation stage: "2*" from the keypad. The message is shown in the
    // calculator in place of a value; the progress tree keeps to the work.
    ASSERT_EQ(MainForm->Work.Stage, 3);
    QStringList before = AllNotes();
    edit->clear();
    key("Button9");
    key("Button15");
    ASSERT_EQ(edit->text(), "2*");
    Click(equals);
    EXPECT_EQ(result->text(), "ожидалось число");
    EXPECT_EQ(NotesOf(3), QStringList());
    EXPECT_EQ(AllNotes(), before);
    ClickNext();
    PassWithDialog(modals, MainForm->IncompatibleDialog1, Incompatible);
    ClickNext();

    // Stage 6, a judging stage, the calculator reopened from the tool bar:
    // "(1/0" divides by zero inside an unclosed parenthesis.
    ASSERT_EQ(MainForm->Work.Stage, 6);
    Form3->close();
    Click(ToolButton(MainForm->CalcShow));
    ASSERT_TRUE(Form3->isVisible());
    EXPECT_EQ(edit->text(), "2*");  // closing only hid it
    before = AllNotes();
    edit->clear();
    for (const char* name : {"Button11", "Button8", "Button14", "Button12"}) key(name);
    ASSERT_EQ(edit->text(), "(1/0");
    Click(equals);
    EXPECT_EQ(result->text(), "деление на ноль (и ещё 1 замечание)");
    EXPECT_EQ(NotesOf(6), QStringList());
    EXPECT_EQ(AllNotes(), before);
    EXPECT_EQ(MainForm->PanelText(2), LeftText(3));  // a note is no attempt
    EXPECT_EQ(history->count(), 3);

    PassIndependence();
    ClickNext();
    ExpectFinished();
    for (int s = 0; s < 8; s += 2) {
        const QStringList v = Verdicts(s);
        ASSERT_EQ(v.size(), 1) << s << qPrintable(v.join(" / "));
        EXPECT_TRUE(IsRightVerdict(v[0])) << s;
    }
    EXPECT_EQ(modals.extra, 0);
    EXPECT_TRUE(RecordedExceptions().empty());
}

namespace {

using ChangingVariant = FormsTest;

}  // namespace

TEST_F(ChangingVariant, ANewChoiceMidWorkStartsAfreshAndThatVariantCanBeFinished) {
    ModalScript modals;
    // Cancelled: the work starts on variant 1.
    modals.Then([](QWidget* d) { Click(d->findChild<QPushButton*>("CancelBtn")); });
    Click(ToolButton(MainForm->WorkNew));
    ASSERT_EQ(ShownExperiment(), &BuiltinVariant(1));
    EXPECT_TRUE(MainForm->windowTitle().endsWith("Вариант 1"));
    WalkRight(modals, 5);
    ASSERT_EQ(MainForm->Work.TasksDone(), 2);

    ChooseWithMouse(modals, 13);
    ASSERT_EQ(ShownExperiment(), &BuiltinVariant(13));
    EXPECT_TRUE(MainForm->windowTitle().endsWith("Вариант 13"));
    ExpectStageShown(0);
    EXPECT_EQ(MainForm->Work.TasksDone(), 0);
    EXPECT_EQ(MainForm->PanelText(1), DoneText(0));
    EXPECT_TRUE(AllNotes().isEmpty()) << qPrintable(AllNotes().join(" / "));
    EXPECT_FALSE(MainForm->FinalLabel->isVisible());
    for (TDialogFrame* f : MainForm->Frames) EXPECT_FALSE(f->Passed());
    WalkRight(modals, 8);
    ExpectFinished();

    // The dialog opens on the variant chosen before; OK without touching the
    // list restarts that variant from its first stage.
    modals.Then([](QWidget* d) {
        EXPECT_EQ(d->findChild<QListWidget*>("ListBox1")->currentRow(), 12);
        Click(d->findChild<QPushButton*>("OKBtn"));
    });
    Click(ToolButton(MainForm->WorkNew));
    ASSERT_EQ(ShownExperiment(), &BuiltinVariant(13));
    ExpectStageShown(0);
    EXPECT_FALSE(MainForm->FinalLabel->isVisible());
    EXPECT_EQ(MainForm->PanelText(1), DoneText(0));
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");
    WalkRight(modals, 8);
    ExpectFinished();
    EXPECT_EQ(modals.Unused(), 0);
    EXPECT_EQ(modals.extra, 0);
    EXPECT_TRUE(RecordedExceptions().empty());
}

namespace {

using SteppingBack = FormsTest;

}  // namespace

TEST_F(SteppingBack, LeavingAStageUnpassedKeepsItsTaskAndAttemptsAndCountsNothing) {
    ModalScript modals;
    ChooseWithMouse(modals, 2);
    WalkRight(modals, 4);
    QWidget* frame = MainForm->IncompatibleDialog1;
    TickAllButOne(frame, Incompatible, 0);
    const QString wrong = WrongStatement(frame, 0);
    ClickNext();
    ASSERT_EQ(MainForm->Work.Stage, 4);
    EXPECT_EQ(Verdicts(4), QStringList{wrong});
    EXPECT_EQ(MainForm->PanelText(2), LeftText(2));

    // Stepping away and back neither buys a new task nor fresh attempts.
    const QString captions = AllCaptions(frame);
    const QStringList inputs = Inputs(frame);
    ClickPrev();
    ExpectStageShown(3);
    SeedRandom(99);
    ClickNext();  // the observation stage was passed: nothing is counted again
    ExpectStageShown(4);
    EXPECT_EQ(MainForm->Work.TasksDone(), 2);
    EXPECT_EQ(MainForm->PanelText(1), DoneText(2));
    EXPECT_EQ(MainForm->CurrentFrame->Attempts(), 1);
    EXPECT_EQ(MainForm->PanelText(2), LeftText(2));
    EXPECT_EQ(AllCaptions(frame), captions);
    EXPECT_EQ(Inputs(frame), inputs);

    PassWithDialog(modals, frame, Incompatible);
    ASSERT_EQ(MainForm->Work.Stage, 5);
    EXPECT_EQ(Verdicts(4), (QStringList{wrong, "Правильный ответ"}));
    WalkRight(modals, 8);
    ExpectFinished();
    EXPECT_EQ(modals.extra, 0);
    EXPECT_TRUE(RecordedExceptions().empty());
}

namespace {

// Keys go where the keyboard sends them: to the focused control of the
// active window.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}
// A window that has just opened takes the keyboard once the platform has
// activated it.
void WaitActive(QWidget* window) {
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        << qPrintable(window->objectName());
}
void Keys(const QString& text) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), text);
}
// Presses Tab until `target` has the focus, as a student who cannot use the
// mouse does.
void TabTo(QWidget* target) {
    for (int i = 0; i < 60 && QApplication::focusWidget() != target; ++i) Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), target)
        << "Tab does not reach " << qPrintable(target->objectName()) << ", stuck at "
        << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QString("nothing"));
}
void TypeInto(QLineEdit* edit, const QString& text) {
    TabTo(edit);
    Key(Qt::Key_A, Qt::ControlModifier);  // typing replaces what the field held
    Keys(text);
    ASSERT_EQ(edit->text(), text);
}
template <class Truth>
void TickWithSpace(QWidget* frame, Truth truth) {
    for (int k = 0; k < 6; ++k) {
        QCheckBox* box = Box(frame, k);
        const QString c = box->text();
        TabTo(box);
        if (box->isChecked() != truth(FirstLetter(c), SecondLetter(c))) Key(Qt::Key_Space);
    }
}
void AnswerDialogFromTheKeyboard(QWidget* dialog) {
    WaitActive(dialog);
    for (int row = 1; row <= 3; ++row) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label%1").arg(row));
        if (edit->isHidden()) continue;
        TypeInto(edit, FractionText(RowValue(label->text())));
    }
    Key(Qt::Key_Return);
}
void NextByKey() {
    Key(Qt::Key_Right, Qt::AltModifier);
}
// On a desktop the window manager gives the keyboard back to the main window
// when a dialog closes; the offscreen platform leaves no window active.
void BackFromDialog() {
    ActivateMain();
}

using KeyboardOnly = FormsTest;

}  // namespace

TEST_F(KeyboardOnly, AVariantIsCompletedWithoutTheMouse) {
    const int n = 9;
    ModalScript modals;
    modals.Then([n](QWidget* dialog) {
        WaitActive(dialog);
        Key(Qt::Key_Home);
        for (int i = 1; i < n; ++i) Key(Qt::Key_Down);
        Key(Qt::Key_Return);
    });
    ActivateMain();
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(ShownExperiment(), &BuiltinVariant(n));
    BackFromDialog();

    const std::function<void()> steps[8] = {
        [] {
            TypeInto(Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1"),
                     FractionText(P(AskedLetter())));
            NextByKey();
        },
        [] {
            auto* chart = Find<TLineChart>(MainForm->GraphFreqDialog1, "Chart1");
            const auto curve = [chart] {
                std::vector<double> v;
                for (int i = 0; i < chart->Series(0)->Count(); ++i)
                    v.push_back(chart->Series(0)->Value(i));
                return v;
            };
            // Nothing is run until the student asks.
            ASSERT_EQ(chart->SeriesCount(), 0);
            TabTo(Find<QPushButton>(MainForm->GraphFreqDialog1, "Button1"));
            Key(Qt::Key_Space);
            ASSERT_EQ(chart->SeriesCount(), 1);
            const auto before = curve();
            Key(Qt::Key_Space);
            ASSERT_EQ(chart->SeriesCount(), 1);
            EXPECT_NE(curve(), before);  // a fresh series of trials
            NextByKey();
        },
        [&] {
            TickWithSpace(MainForm->InclusionDialog1, Implies);
            modals.Then(AnswerDialogFromTheKeyboard);
            NextByKey();
            BackFromDialog();
        },
        [] {
            auto* grid = Find<TStringGrid>(MainForm->InlcusionsSimDialog1, "StringGrid1");
            const auto before = Frequencies(grid);
            TabTo(Find<QPushButton>(MainForm->InlcusionsSimDialog1, "Button1"));
            Key(Qt::Key_Space);
            EXPECT_NE(Frequencies(grid), before);
            NextByKey();
        },
        [&] {
            TickWithSpace(MainForm->IncompatibleDialog1, Incompatible);
            modals.Then(AnswerDialogFromTheKeyboard);
            NextByKey();
            BackFromDialog();
        },
        NextByKey,
        [] {
            QWidget* frame = MainForm->IndependenceDialog1;
            TickWithSpace(frame, Independent);
            for (int k = 0; k < 6; ++k) {
                const QString c = Caption(frame, k);
                TypeInto(Edit(frame, k), FractionText(P(FirstLetter(c), SecondLetter(c))));
            }
            NextByKey();
        },
        NextByKey,
    };
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        ExpectStageShown(s);
        steps[s]();
        ASSERT_EQ(MainForm->Work.Stage, s + 1) << "stuck: " << qPrintable(NotesOf(s).join(" / "));
        if (s % 2 == 0) {
            EXPECT_EQ(Verdicts(s).size(), 1);
            EXPECT_TRUE(IsRightVerdict(Verdicts(s).value(0)));
        }
    }
    ExpectFinished();
    EXPECT_EQ(modals.answered, 3);
    EXPECT_EQ(modals.Unused(), 0);
    EXPECT_EQ(modals.extra, 0);
    EXPECT_TRUE(RecordedExceptions().empty());
}
