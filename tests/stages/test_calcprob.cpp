// The probability calculation stage, driven through its field, its check
// button and the main window's Next action.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "experimentswap.h"
#include "judging.h"
#include "model/experiment.h"
#include "model/random.h"
#include "ratcalc/evaluator.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stages/calcprobdlg.h"
#include "support/guitest.h"

using namespace judging;

namespace {

using CalcProb = FormsTest;

const QString kExample = QStringLiteral("Введите дробь или выражение, например 5/16 или 1-(1/2)^4");

QString Question(QChar letter) {
    return QStringLiteral(
               "Вычислите вероятность события %1 \nи введите ответ в виде арифметического "
               "выражения\nили в виде рациональной дроби")
        .arg(letter);
}

// A seed whose first draw names `letter`: found by trying the generator,
// and checked by the question the stage then shows.
std::uint32_t SeedFor(QChar letter) {
    std::uint32_t seed = 1;
    for (;; ++seed) {
        SeedRandom(seed);
        if (QChar('A' + NextRandom() % 6) == letter) return seed;
    }
}

// Chooses the variant so that the stage asks for `letter`.
void Pose(int variant, QChar letter) {
    SeedRandom(SeedFor(letter));
    ChooseVariant(variant);
    ASSERT_EQ(Find<QLabel>(MainForm->CalcProbDialg1, "Label1")->text(), Question(letter));
}

QLabel* QuestionLabel() {
    return Find<QLabel>(MainForm->CalcProbDialg1, "Label1");
}
QLineEdit* Edit1() {
    return Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
}
QLabel* Message() {
    return Find<QLabel>(MainForm->CalcProbDialg1, "Edit1Message");
}
QLabel* ValueShown() {
    return Find<QLabel>(MainForm->CalcProbDialg1, "Edit1Value");
}

// What the evaluator on this build can read: the rows that need more wait
// for it rather than fail.

}  // namespace

TEST_F(CalcProb, QuestionNamesTheFirstDrawnEventAboveItsFieldAndCheckButton) {
    // Seeded with 1 the generator gives 346 first: 346 mod 6 = 4, event E.
    SeedRandom(1);
    ChooseVariant(1);
    EXPECT_EQ(QuestionLabel()->text(), Question('E'));
    EXPECT_EQ(MainForm->CalcProbDialg1->EventIndex(), 4);
    QWidget* frame = MainForm->CalcProbDialg1;
    auto* check = Find<QPushButton>(frame, "CheckButton");
    EXPECT_EQ(check->text(), "Проверить");
    EXPECT_TRUE(check->isVisible());
    // The whole question, the field under it, the button under the field,
    // all on the frame.
    for (QWidget* w : {static_cast<QWidget*>(QuestionLabel()), static_cast<QWidget*>(Edit1()),
                       static_cast<QWidget*>(check)})
        EXPECT_TRUE(frame->rect().contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_GE(QuestionLabel()->width(), QuestionLabel()->sizeHint().width());
    EXPECT_GE(QuestionLabel()->height(), QuestionLabel()->heightForWidth(QuestionLabel()->width()));
    EXPECT_GE(Edit1()->width(), 121);
    EXPECT_LT(QuestionLabel()->geometry().bottom(), Edit1()->y());
    EXPECT_LT(Edit1()->geometry().bottom(), check->y());
    EXPECT_GT(ValueShown()->x(), Edit1()->geometry().right());
}

namespace {

// What a text typed for P(B) = 5/16 of variant 1 comes to at a check.
struct AnswerCase {
    const char* name;
    const char* typed;
    bool judged;  // false: the text was not read whole, or is empty, and is not judged
    bool right;
};

const AnswerCase kAnswers[] = {
    {"Fraction", "5/16", true, true},
    {"EqualFraction", "10/32", true, true},
    {"Expression", "1/4+1/16", true, true},
    {"Power", "1-(1/2)^4-5/8", true, true},
    {"DecimalPoint", "0.3125", true, true},
    {"DecimalComma", "0,3125", true, true},
    {"WrongFraction", "1/3", true, false},
    {"WrongDecimal", "0.3", true, false},
    // No answer at all: said at the field, and it costs nothing.
    {"Empty", "", false, false},
    {"Blanks", "   ", false, false},
    {"LettersAfter", "5/16abc", false, false},
    {"EqualsAfter", "5/16=", false, false},
    {"ParenAfter", "5/16)", false, false},
    {"NumberAfter", "5/16 7", false, false},
    {"HalfTyped", "5/", false, false},
    {"Unbalanced", "(5/16", false, false},
    {"DivisionByZero", "5/0", false, false},
    {"OverTheBound", "9^99999", false, false},
    {"Cyrillic", "пять шестнадцатых", false, false},
};

class CalcProbAnswer : public FormsTest, public ::testing::WithParamInterface<AnswerCase> {};

}  // namespace

TEST_P(CalcProbAnswer, IsJudgedOnlyWhenReadWhole) {
    const AnswerCase& c = GetParam();
    Pose(1, 'B');
    const QString typed = QString::fromUtf8(c.typed);
    Edit1()->setText(typed);
    // Typing files nothing in the tree.
    EXPECT_TRUE(AllNotes().isEmpty());
    PressNext();
    TDialogFrame* stage = MainForm->CalcProbDialg1;
    if (!c.judged) {
        EXPECT_TRUE(NotesOf(0).isEmpty()) << qPrintable(NotesOf(0).join(" / "));
        EXPECT_EQ(stage->Attempts(), 0);
        EXPECT_EQ(stage->AttemptsUsed(), 0u);
        EXPECT_EQ(MainForm->Work.Stage, 0);
        EXPECT_TRUE(Message()->isVisible());
        EXPECT_TRUE(Edit1()->property("evalProblem").toBool());
        EXPECT_EQ(Edit1()->text(), typed);
        if (typed.trimmed().isEmpty()) {
            EXPECT_EQ(Message()->text(), "не проверено: поле пусто");
            // Nothing judged, so nothing under the stage either.
            EXPECT_TRUE(Find<QLabel>(stage, "StageVerdict")->isHidden());
            return;
        }
        // One message at the field: the evaluator's first note, and the example.
        const QStringList lines = Message()->text().split('\n');
        ASSERT_EQ(lines.size(), 2) << qPrintable(Message()->text());
        EXPECT_FALSE(lines[0].isEmpty());
        EXPECT_EQ(lines[1], kExample);
        EXPECT_TRUE(Edit1()->property("evalProblem").toBool());
        EXPECT_EQ(Edit1()->text(), typed);
        EXPECT_TRUE(ValueShown()->text().isEmpty());
        return;
    }
    EXPECT_EQ(NotesOf(0), QStringList{CalcVerdict('B', typed, c.right)});
    EXPECT_EQ(stage->AttemptsUsed(), 1u);
    EXPECT_EQ(MainForm->Work.Stage, c.right ? 1 : 0);
    if (!c.right) {
        EXPECT_EQ(stage->Attempts(), 1);
        // The field says so too, until the answer is changed.
        EXPECT_EQ(Message()->text(), "неправильный ответ");
        QTest::keyClick(Edit1(), Qt::Key_End);
        QTest::keyClicks(Edit1(), "0");
        EXPECT_FALSE(Message()->text() == "неправильный ответ" && Message()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CalcProbAnswer, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CalcProb, OnlyTheExactValueIsRightAndOnlyANearDecimalIsNotJudged) {
    enum Kind { Right, Wrong, Near };
    struct Case {
        int variant;
        char letter;
        const char* typed;
        Kind kind;
    };
    const Case cases[] = {
        // A fraction is what was counted: near or not, it is wrong.
        {1, 'E', "2501/10000", Wrong},                                  // 1/4 + 1e-4
        {1, 'E', "0,2501", Near},                                       // the same as a decimal
        {1, 'E', "25011/100000", Wrong},                                // 1/4 + 1.1e-4
        {1, 'E', "0,25011", Wrong},      {4, 'B', "139/10000", Wrong},  // P(B) = 1/72, 1.1e-5 off
        {5, 'A', "374/27000", Wrong},                                   // a miscount of 375/27000
        {4, 'B', "7/500", Wrong},                                       // 1.1e-4 off
        {1, 'B', "0^-1-0^-1", Wrong},  // read whole, but not a number
        {4, 'D', "0,0278", Near},      // P(D) = 1/36 rounded
        {4, 'D', "1/36", Right},         {4, 'D', "1-35/36", Right},
        {4, 'A', "0,4167", Near},  // 5/12 rounded
        {1, 'E', "0,25", Right},   // a finite decimal read exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " for " + c.letter);
        Pose(c.variant, QChar(c.letter));
        Edit1()->setText(QString::fromUtf8(c.typed));
        PressNext();
        const QString line =
            c.kind == Near
                ? QStringLiteral(
                      "P(%1): %2 — близко, но не точно: введите точное значение, "
                      "например дробью")
                      .arg(QChar(c.letter))
                      .arg(QString::fromUtf8(c.typed))
                : CalcVerdict(QChar(c.letter), QString::fromUtf8(c.typed), c.kind == Right);
        EXPECT_EQ(NotesOf(0), QStringList{line});
        EXPECT_EQ(MainForm->Work.Stage, c.kind == Right ? 1 : 0);
        // A near value uses no attempt, and the field says what to do.
        EXPECT_EQ(MainForm->CalcProbDialg1->Attempts(), c.kind == Near ? 0 : 1);
        if (c.kind == Near) {
            EXPECT_EQ(Message()->text(),
                      "Близко, но не точно: введите точное значение, например дробью");
        }
    }
}

TEST_F(CalcProb, ADifferenceEqualToTheNearToleranceIsNearAndTheExactValuePasses) {
    // No table value lies exactly 1e-4 from a short fraction, so B gets
    // 2e-4 = 1/5000: 0,0001 is then exactly the double 1e-4 away. Only a
    // decimal can be near.
    ASSERT_EQ(2e-4 - 1e-4, 1e-4);
    Pose(1, 'B');
    ExperimentSwap swapped(BuiltinVariant(1));
    swapped.Set('B', 'B', 2e-4);
    const struct {
        const char* typed;
        bool near;
        int attempts;
    } cases[] = {
        {"0,000099999", false, 1},
        {"0,00030001", false, 2},
        {"0,0001", true, 2},
    };
    for (const auto& c : cases) {
        Edit1()->setText(c.typed);
        PressNext();
        EXPECT_EQ(NotesOf(0).back().contains("близко, но не точно"), c.near)
            << qPrintable(NotesOf(0).back());
        EXPECT_EQ(MainForm->CalcProbDialg1->Attempts(), c.attempts);
    }
    Edit1()->setText("1/5000");
    PressNext();
    EXPECT_EQ(NotesOf(0).back(), CalcVerdict('B', "1/5000", true));
    EXPECT_EQ(MainForm->Work.Stage, 1);
}

TEST_F(CalcProb, VerdictQuotesTheTextExactlyAsTyped) {
    Pose(1, 'B');
    QString longText = "5/16";
    for (int i = 0; i < 150; ++i) longText += "+0";
    for (const QString& typed : {QStringLiteral("  1/3 "), QStringLiteral("1 / 3")}) {
        Edit1()->setText(typed);
        PressNext();
        EXPECT_EQ(NotesOf(0).back(), "P(B): " + typed + " — неправильный ответ");
    }
    Edit1()->setText(longText);
    PressNext();
    EXPECT_EQ(NotesOf(0).back(), "P(B): " + longText + " — правильный ответ");
}

TEST_F(CalcProb, TypingKeyByKeyShowsEachValueOrProblemAtTheFieldAndNothingInTheTree) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Pose(1, 'B');
    struct Step {
        QString text, value, hint;
        bool problem;
    };
    QList<Step> steps;
    const QString expression = "1-(1/2)^4";
    for (int i = 0; i < expression.size(); ++i) {
        QTest::keyClicks(Edit1(), expression.mid(i, 1));
        steps.push_back({Edit1()->text(), ValueShown()->text(), Edit1()->toolTip(),
                         Edit1()->property("evalProblem").toBool()});
    }
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(AllNotes().isEmpty()) << qPrintable(AllNotes().join(" / "));
    // Each half-typed text shows the first of its notes and how many more.
    const QString number = "ожидалось число", paren = "ожидалась закрывающая скобка «)»";
    const QString both = number + " (и ещё 1 замечание)";
    const QList<bool> problems = {false, true, true, true, true, true, false, true, false};
    const QStringList hints = {"1", number, both, paren, both, paren, "0,5", number, "0,9375"};
    ASSERT_EQ(steps.size(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(steps[i].text.toStdString());
        EXPECT_EQ(steps[i].problem, problems[i]);
        EXPECT_EQ(steps[i].hint, hints[i]);
        EXPECT_EQ(steps[i].value, problems[i] ? QString() : "= " + hints[i]);
    }
    EXPECT_FALSE(Message()->isVisible());
}

TEST_F(CalcProb, EnterInTheFieldAndTheCheckButtonCheckLikeNext) {
    Pose(1, 'B');
    QTest::keyClicks(Edit1(), "1/3");
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(NotesOf(0), QStringList{CalcVerdict('B', "1/3", false)});
    QTest::mouseClick(Find<QPushButton>(MainForm->CalcProbDialg1, "CheckButton"), Qt::LeftButton);
    EXPECT_EQ(NotesOf(0), QStringList(2, CalcVerdict('B', "1/3", false)));
    EXPECT_EQ(MainForm->CalcProbDialg1->Attempts(), 2);
    Edit1()->clear();
    QTest::keyClicks(Edit1(), "5/16");
    QTest::keyClick(Edit1(), Qt::Key_Enter);
    EXPECT_EQ(NotesOf(0).back(), CalcVerdict('B', "5/16", true));
    EXPECT_EQ(MainForm->Work.Stage, 1);
    // On a passed stage Enter moves on without judging again.
    PressPrev();
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(NotesOf(0).size(), 3);
}

TEST_F(CalcProb, ThirdWrongAnswerPostsTheRightAnswerAndTheNewTaskAndClearsTheField) {
    Pose(1, 'B');
    Edit1()->setText("1/3");
    PressNext();
    PressNext();
    // The renewal draws the next question from the generator: seeded so
    // that it names D.
    SeedRandom(SeedFor('D'));
    PressNext();
    EXPECT_EQ(MainForm->CalcProbDialg1->Attempts(), 0);
    EXPECT_EQ(MainForm->CalcProbDialg1->AttemptsUsed(), 3u);
    EXPECT_EQ(QuestionLabel()->text(), Question('D'));
    EXPECT_EQ(Edit1()->text(), "");
    EXPECT_FALSE(Message()->isVisible());
    // The worked solution counts the outcomes of B, more heads than tails:
    // three heads or four, and the space by its rule.
    EXPECT_EQ(
        NotesOf(0),
        (QStringList{CalcVerdict('B', "1/3", false), CalcVerdict('B', "1/3", false),
                     CalcVerdict('B', "1/3", false), "Попытки кончились. Решение прежнего задания:",
                     "P(B) = |B| / |Ω| = 5/16: B = {ГГГГ, ГГГР, ГГРГ, ГРГГ, РГГГ}",
                     "|B| = C₄³·1³·1 + C₄⁴·1⁴ = 4 + 1 = 5", "|Ω| = 2·2·2·2 = 16",
                     "Исходы: Г — герб, Р — решка", "Новое задание: вероятность события D"}));
    // The new question is judged against the new event: P(D) = 1/4.
    Edit1()->setText("1/4");
    PressNext();
    EXPECT_EQ(NotesOf(0).back(), CalcVerdict('D', "1/4", true));
    EXPECT_EQ(MainForm->Work.Stage, 1);
}

TEST_F(CalcProb, RenewalNamesTheRightAnswerAsAnExactFraction) {
    // Variant 4: P(B) = 1/72.
    Pose(4, 'B');
    Edit1()->setText("1/3");
    for (int i = 0; i < 3; ++i) PressNext();
    // Three throws of a die summing to 17, of 216: an outcome's own spaces
    // do not break, so that a wrapped line never splits it.
    EXPECT_TRUE(NotesOf(0).contains(
        "P(B) = |B| / |Ω| = 3/216 = 1/72: B = {5\u00A06\u00A06, 6\u00A05\u00A06, 6\u00A06\u00A05}"))
        << qPrintable(NotesOf(0).join(" / "));
    EXPECT_TRUE(NotesOf(0).contains("|Ω| = 6·6·6 = 216")) << qPrintable(NotesOf(0).join(" / "));
}

TEST_F(CalcProb, RightAnswerOnTheThirdAttemptPassesAndIsKeptOnReturn) {
    Pose(1, 'B');
    Edit1()->setText("1/3");
    PressNext();
    PressNext();
    Edit1()->setText("5/16");
    PressNext();
    EXPECT_EQ(MainForm->Work.Stage, 1);
    EXPECT_TRUE(MainForm->CalcProbDialg1->Passed());
    // Coming back shows the same question and answer; Next passes unjudged.
    PressPrev();
    EXPECT_EQ(QuestionLabel()->text(), Question(QChar('B')));
    EXPECT_EQ(Edit1()->text(), "5/16");
    const qsizetype notes = NotesOf(0).size();
    PressNext();
    EXPECT_EQ(NotesOf(0).size(), notes);
    EXPECT_EQ(MainForm->Work.Stage, 1);
}

TEST_F(CalcProb, ANewVariantStartsWithAnEmptyField) {
    Pose(1, 'B');
    Edit1()->setText("(5/10)^3");
    PressNext();
    ChooseVariant(14);
    EXPECT_EQ(Edit1()->text(), "");
    EXPECT_EQ(MainForm->CalcProbDialg1->Attempts(), 0);
    EXPECT_EQ(MainForm->CalcProbDialg1->AttemptsUsed(), 0u);
    EXPECT_FALSE(Message()->isVisible());
}

TEST_F(CalcProb, StateChangesAreSignalledAndTheStateComesBack) {
    Pose(1, 'B');
    TCalcProbDialg* stage = MainForm->CalcProbDialg1;
    QSignalSpy changed(stage, &TDialogFrame::StateChanged);
    QTest::keyClicks(Edit1(), "1/3");
    EXPECT_EQ(changed.count(), 3);
    PressNext();
    EXPECT_EQ(changed.count(), 4);
    // The stage keeps only what it shows beyond the record: the answer
    // typed. The event asked and the attempts are the record's.
    const QJsonObject view = stage->SaveState();
    EXPECT_EQ(view, (QJsonObject{{"answer", "1/3"}}));
    EXPECT_EQ(MainForm->Work.Stages[0].Task.Event, 'B');
    const QJsonObject saved = MainForm->SessionState();

    // Another variant, then the saved work put back: no draw, no signal.
    ChooseVariant(1);
    SeedRandom(77);
    const std::uint32_t savedRandom = std::uint32_t(saved["random"].toDouble());
    changed.clear();
    ASSERT_TRUE(MainForm->RestoreSession(saved));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(RandomState(), savedRandom);
    EXPECT_EQ(QuestionLabel()->text(), Question('B'));
    EXPECT_EQ(Edit1()->text(), "1/3");
    EXPECT_EQ(stage->Attempts(), 1);
    EXPECT_TRUE(stage->Posed());
    EXPECT_EQ(stage->SaveState(), view);
    const QString html = stage->ReportHtml();
    EXPECT_TRUE(html.contains("события B")) << qPrintable(html);
    EXPECT_TRUE(html.contains("<code>1/3</code>")) << qPrintable(html);
    Edit1()->setText("<b>&");
    EXPECT_TRUE(stage->ReportHtml().contains("&lt;b&gt;&amp;"));
}

TEST_F(CalcProb, ImpossibleSavedStatesAreRefusedAndChangeNothing) {
    Pose(1, 'B');
    TCalcProbDialg* stage = MainForm->CalcProbDialg1;
    Edit1()->setText("1/3");
    PressNext();
    const QJsonObject good = stage->SaveState();
    const QJsonObject bad[] = {
        {{"answer", 5}},
        {{"answer", QString(40000, '1')}},
        {{"answer", QJsonValue()}},
        {},
    };
    for (const QJsonObject& state : bad) {
        EXPECT_FALSE(stage->RestoreState(state)) << QJsonDocument(state).toJson().toStdString();
        EXPECT_EQ(stage->SaveState(), good);
    }
}
