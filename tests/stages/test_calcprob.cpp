// The probability calculation stage, driven through its edit and the main
// window's Next action.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "experimentswap.h"
#include "judging.h"
#include "model/experiment.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stages/calcprobdlg.h"
#include "support/guitest.h"

namespace {

using CalcProb = FormsTest;

QString Question(QChar letter) {
    return QStringLiteral(
               "Вычислите вероятность события %1 \nи введите ответ в виде арифметического "
               "выражения\nили в виде рациональной дроби")
        .arg(letter);
}

// The event the first draw after SeedRandom(seed) names.
QChar DrawnLetter(std::uint32_t seed) {
    SeedRandom(seed);
    return QChar('A' + NextRandom() % 6);
}

// A seed whose first draw names `letter`, other than `besides`.
std::uint32_t SeedFor(QChar letter, std::uint32_t besides = 0) {
    std::uint32_t seed = 1;
    while (DrawnLetter(seed) != letter || seed == besides) ++seed;
    return seed;
}

// Chooses the variant so that the stage asks for `letter`.
void Pose(int variant, QChar letter) {
    SeedRandom(SeedFor(letter));
    ChooseVariant(variant);
}

QLabel* Question() {
    return Find<QLabel>(MainForm->CalcProbDialg1, "Label1");
}
QLineEdit* Edit1() {
    return Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
}

}  // namespace

TEST_F(CalcProb, QuestionNamesTheFirstDrawnEvent) {
    const QChar expected = DrawnLetter(1);
    SeedRandom(1);
    ChooseVariant(1);
    EXPECT_EQ(Question()->text(), Question(expected));
    EXPECT_EQ(MainForm->CalcProbDialg1->EventIndex, expected.unicode() - 'A');
    // The whole question is on the frame, with the field under it.
    const QRect frame = MainForm->CalcProbDialg1->rect();
    EXPECT_TRUE(frame.contains(Question()->geometry()));
    EXPECT_GE(Question()->width(), Question()->sizeHint().width());
    EXPECT_EQ(Edit1()->geometry(), QRect(0, 80, 121, 21));
    EXPECT_LE(Question()->geometry().bottom(), 80);
}

TEST_F(CalcProb, AnswersJudgedWithinOneTenThousandth) {
    struct Case {
        int variant;
        char letter;
        const char* typed;
        bool right;
    };
    const Case cases[] = {
        {1, 'B', "5/16", true},  // P(B) = 5/16
        {1, 'B', "10/32", true},
        {1, 'B', "1/4+1/16", true},
        {1, 'B', "1/3", false},
        {1, 'B', "0.3125", false},  // the point is no character of an expression
        {1, 'B', "", false},
        {1, 'E', "2501/10000", true},     // 1/4 + 1e-4
        {1, 'E', "25011/100000", false},  // 1/4 + 1.1e-4
        {4, 'B', "139/10000", true},      // P(B) = 1/72, 1.1e-5 off
        {4, 'B', "7/500", false},         // 1.1e-4 off
        {1, 'B', "0^-1-0^-1", false},     // not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " for " + c.letter);
        Pose(c.variant, QChar(c.letter));
        ASSERT_EQ(Question()->text(), Question(QChar(c.letter)));
        Edit1()->setText(QString::fromUtf8(c.typed));
        PressNext();
        const QString verdict = (c.right ? QStringLiteral("Правильный ответ: ")
                                         : QStringLiteral("Неправильный ответ: ")) +
                                QString::fromUtf8(c.typed);
        ASSERT_FALSE(NotesOf(0).isEmpty());
        EXPECT_EQ(NotesOf(0).back(), verdict);
        EXPECT_EQ(NotesOf(0).count(verdict), 1);
        EXPECT_EQ(MainForm->StageIndex, c.right ? 1 : 0);
        if (!c.right) {
            EXPECT_EQ(MainForm->PanelText(2), "Осталось 2 попытки из 3");
        }
    }
}

TEST_F(CalcProb, ADifferenceEqualToTheTolerancePasses) {
    // No table value lies exactly 1e-4 from a short fraction, so B gets
    // 2e-4: 1/10000 is then exactly the double 1e-4 away.
    ASSERT_EQ(2e-4 - 1e-4, 1e-4);
    Pose(1, 'B');
    ExperimentSwap swapped(Experiments[0]);
    swapped.Set('B', 'B', 2e-4);
    const struct {
        const char* typed;
        bool right;
    } cases[] = {
        // The right answer last: it passes the stage.
        {"99999/1000000000", false},
        {"30001/100000000", false},
        {"1/10000", true},
    };
    for (const auto& c : cases) {
        Edit1()->setText(c.typed);
        PressNext();
        EXPECT_EQ(NotesOf(0).back(), (c.right ? QStringLiteral("Правильный ответ: ")
                                              : QStringLiteral("Неправильный ответ: ")) +
                                         c.typed);
    }
    EXPECT_EQ(MainForm->StageIndex, 1);
}

TEST_F(CalcProb, DecimalAnswerGetsTheEvaluatorNoteThenTheVerdict) {
    Pose(1, 'B');
    Edit1()->setText("0.3125");
    PressNext();
    EXPECT_EQ(NotesOf(0),
              QStringList({"неверные символы", "неверные символы", "Неправильный ответ: 0.3125"}));
}

TEST_F(CalcProb, VerdictQuotesTheTextExactlyAsTyped) {
    Pose(1, 'B');
    // Blanks, and a text longer than the tree shows.
    QString longText = "5/16";
    for (int i = 0; i < 150; ++i) longText += "+0";
    for (const QString& typed : {QStringLiteral("  1/3 "), QStringLiteral("1 / 3")}) {
        Edit1()->setText(typed);
        PressNext();
        EXPECT_EQ(NotesOf(0).back(), "Неправильный ответ: " + typed);
    }
    Edit1()->setText(longText);
    PressNext();
    EXPECT_EQ(NotesOf(0).back(), "Правильный ответ: " + longText);
}

TEST_F(CalcProb, TypingKeyByKeyShowsEachValueAndOneNoteForHalfAnExpression) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Pose(1, 'B');
    QStringList hints;
    for (const char* key : {"1", "/", "4"}) {
        QTest::keyClicks(Edit1(), key);
        hints << Edit1()->toolTip();
    }
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(hints, QStringList({"1", "1", "0,25"}));
    EXPECT_EQ(NotesOf(0), QStringList({"ожидалось число"}));
    EXPECT_EQ(Edit1()->text(), "1/4");
}

TEST_F(CalcProb, ThreeWrongAnswersPoseANewEventAndKeepTheText) {
    Pose(1, 'B');
    Edit1()->setText("1/3");
    PressNext();
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 2 попытки из 3");
    PressNext();
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 1 попытка из 3");
    // The renewal draws the next question from the generator.
    const std::uint32_t seed = SeedFor('D');
    SeedRandom(seed);
    PressNext();
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");
    EXPECT_EQ(Question()->text(), Question(QChar('D')));
    EXPECT_EQ(Edit1()->text(), "1/3");
    EXPECT_EQ(NotesOf(0), QStringList(3, "Неправильный ответ: 1/3"));
    // The new question is judged against the new event: P(D) = 1/4.
    Edit1()->setText("1/4");
    PressNext();
    EXPECT_EQ(NotesOf(0).back(), "Правильный ответ: 1/4");
    EXPECT_EQ(MainForm->StageIndex, 1);
}

TEST_F(CalcProb, RightAnswerOnTheThirdAttemptPasses) {
    Pose(1, 'B');
    Edit1()->setText("1/3");
    PressNext();
    PressNext();
    Edit1()->setText("5/16");
    PressNext();
    EXPECT_EQ(MainForm->StageIndex, 1);
    EXPECT_TRUE(MainForm->CalcProbDialg1->Passed);
    // Coming back shows the same question and answer; Next passes unjudged.
    PressPrev();
    EXPECT_EQ(Question()->text(), Question(QChar('B')));
    EXPECT_EQ(Edit1()->text(), "5/16");
    const int notes = NotesOf(0).size();
    PressNext();
    EXPECT_EQ(NotesOf(0).size(), notes);
    EXPECT_EQ(MainForm->StageIndex, 1);
}
