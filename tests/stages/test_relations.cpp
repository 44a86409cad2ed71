// The three relation stages (inclusion, incompatibility, independence),
// driven through their check boxes, fields, check buttons and the input
// dialog.
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>

#include "experimentswap.h"
#include "judging.h"
#include "model/outcomes.h"
#include "model/random.h"
#include "platform/convert.h"
#include "stagekit/inputdlg.h"
#include "stagekit/worktext.h"
#include "stages/inclusiondlg.h"
#include "stages/incompatdlg.h"
#include "stages/indepdlg.h"

using namespace judging;

namespace {

using Relations = FormsTest;

// A field whose text cannot be read shows its own complaint first and this hint on the line after
// it. The test compares only the end of the message, so the wording of the complaint stays free.
const QString kExample = QStringLiteral("Введите дробь или выражение, например 5/16 или 1-(1/2)^4");

// Makes `stage` current for `variant`, the stages before it counted as
// passed, with the generator at `seed` when the stage poses its task.
TRelationStage* ReachStage(int variant, int stage, std::uint32_t seed = 1) {
    ChooseVariant(variant);
    // Marking the current record passed lets PressNext leave the stage without an answer being
    // worked out, so the walk costs no attempts and writes no verdicts for the stages it crosses.
    while (MainForm->Work.Stage < stage) {
        MainForm->CurrentFrame->Record().Passed = true;
        // The seed is set only before the last step, so whatever the stages on the way draw cannot
        // shift the sequence. For stage 2 this happens while stage 1 is current. If the wanted
        // stage is already current, the loop does not run and `seed` has no effect.
        if (MainForm->Work.Stage + 1 == stage) SeedRandom(seed);
        PressNext();
    }
    // The cast is unchecked, so `stage` has to be one of the three relation stages; the tests here
    // pass 2, 4 or 6.
    return static_cast<TRelationStage*>(MainForm->CurrentFrame);
}

// Poses the current stage's task again from `seed`, as choosing the
// variant again does for it.
// The stage's record emptied, as a new variant leaves it, and its task posed
// again from `seed`.
void Repose(TDialogFrame* frame, std::uint32_t seed) {
    // A stage that is returned to keeps the task in its record, so the record is emptied first and
    // Activate then has to draw anew. The seed goes in last, directly before that draw, to make it
    // repeatable.
    frame->Record() = TStageRecord();
    SeedRandom(seed);
    frame->Activate();
}

// The list follows the order of the boxes, so a position in it can be used directly as the `k` of
// Box and Edit.
QStringList Captions(QWidget* frame) {
    QStringList c;
    for (int k = 0; k < 6; ++k) c << Box(frame, k)->text();
    return c;
}
QList<bool> Ticks(QWidget* frame) {
    QList<bool> t;
    for (int k = 0; k < 6; ++k) t << Box(frame, k)->isChecked();
    return t;
}
QString Label1Text(QWidget* frame) {
    return Find<QLabel>(frame, "Label1")->text();
}
// Only the independence stage has a field beside each box. On the other two Edit gives null, so
// this may be called on stage 6 only.
QStringList Texts(QWidget* frame) {
    QStringList t;
    for (int k = 0; k < 6; ++k) t << Edit(frame, k)->text();
    return t;
}

// Answers the first modal dialog that opens while it lives with `first` (if
// given) and rejects and counts every other one, so that a dialog shown
// more often than it should be fails the test instead of blocking it.
class ModalTrap {
  public:
    // A modal dialog holds its caller in a nested event loop, so the code after PressNext cannot
    // reach it. A timer still fires in that loop, which is why the dialog is looked for by
    // polling. The trap has to exist before the key press or click that opens the dialog.
    explicit ModalTrap(std::function<void(QWidget*)> first = {}) : first_(std::move(first)) {
        timer_.callOnTimeout([this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            if (first_) {
                // The answer is taken out of `first_` before it runs, so it can be given to one
                // dialog only. A moved-from std::function has no guaranteed content, hence the
                // explicit reset that the test above relies on.
                auto answer = std::move(first_);
                first_ = nullptr;
                answer(d);
                // An answer that closed its dialog is finished. One that left it open falls
                // through to reject(), so a forgotten OK click ends the dialog instead of hanging
                // the test; that case is not added to `extra`.
                if (QApplication::activeModalWidget() != d) return;
            } else {
                ++extra;
            }
            d->reject();
        });
        timer_.start(5);
    }
    // Counts the dialogs rejected without an answer. In a trap built without `first` the very
    // first dialog counts too, so 0 there means that no dialog appeared at all.
    int extra = 0;

  private:
    std::function<void(QWidget*)> first_;
    // The callback holds `this`, so polling must end with the trap. As a member the timer is
    // destroyed with it, and being a QObject it also keeps the trap from being copied, which would
    // leave the callback on the wrong object.
    QTimer timer_;
};

// Captions whole, boxes in a column, nothing overlapping, all on the frame,
// the check button under the boxes.
void ExpectWholeCaptions(QWidget* frame) {
    for (int k = 0; k < 6; ++k) {
        QCheckBox* b = Box(frame, k);
        // A check box narrower than its size hint would cut its caption, so comparing the two
        // finds clipped text without looking at pixels.
        EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text());
        EXPECT_TRUE(frame->rect().contains(b->geometry()));
        // Edit gives null on the stages without fields, and the checks of the field are skipped
        // there.
        if (QLineEdit* e = Edit(frame, k)) {
            // The caption ends left of the edit beside it.
            EXPECT_LE(b->x() + b->sizeHint().width(), e->x()) << qPrintable(b->text());
            EXPECT_TRUE(frame->rect().contains(e->geometry()));
            EXPECT_GE(e->width(), 121);
        }
        if (k > 0) {
            // QRect::bottom() is y + height - 1, so a box may start right where the one above
            // ends: with a box at 0 of height 20, bottom is 19 and a next box at 20 passes while
            // one at 19 fails.
            EXPECT_GT(b->y(), Box(frame, k - 1)->geometry().bottom());
        }
    }
    auto* check = Find<QPushButton>(frame, "CheckButton");
    EXPECT_EQ(check->text(), "Проверить");
    EXPECT_TRUE(check->isVisible());
    EXPECT_TRUE(frame->rect().contains(check->geometry()));
    EXPECT_GT(check->y(), Box(frame, 5)->geometry().bottom());
}

// Checks the six statements: the caption pattern, two different letters in
// the order the stage allows, no pair twice, at least one true.
template <class Truth>
void ExpectStatements(QWidget* frame, const QString& pattern, bool ordered, Truth truth) {
    // The first letter is group 1 and the stage's pattern supplies group 2. The independence
    // pattern refers back to both with \1\2, so a caption that asks for P(CE) beside a statement
    // about C and D does not match.
    const QRegularExpression re(QStringLiteral("^([A-F])") + pattern + QStringLiteral("$"));
    QSet<QString> pairs;
    int trueOnes = 0;
    for (int k = 0; k < 6; ++k) {
        const QString c = Box(frame, k)->text();
        // A fatal assertion in a helper leaves only the helper; the calling test goes on with its
        // next seed.
        ASSERT_TRUE(re.match(c).hasMatch()) << qPrintable(c);
        const QChar x = FirstLetter(c), y = SecondLetter(c);
        EXPECT_NE(x, y);
        // Incompatibility and independence are symmetric, so their pairs must stand in
        // alphabetical order, and a pair turned round cannot slip in as a second statement.
        // Inclusion has a direction, so there E, F and F, E are two different statements.
        if (ordered) {
            EXPECT_LT(x, y) << qPrintable(c);
        }
        pairs.insert(QString(x) + y);
        trueOnes += truth(x, y) ? 1 : 0;
    }
    // The set drops repeats, so fewer than six entries means that a pair was posed twice.
    EXPECT_EQ(pairs.size(), 6);
    EXPECT_GE(trueOnes, 1);
}

// Ticks and values are both derived from the captions now on the frame, so this fits whichever
// task was drawn. Tests call it again to undo a planted mistake, since it rewrites the six boxes
// and the six fields.
void AnswerIndependenceRight(QWidget* frame) {
    TickTruth(frame, Independent);
    for (int k = 0; k < 6; ++k) {
        const QString c = Box(frame, k)->text();
        Edit(frame, k)->setText(FractionText(P(FirstLetter(c), SecondLetter(c))));
    }
}

// Poses the independence stage again until a row asks for an impossible
// intersection, P(XY) = 0; returns that row.
int PoseWithZeroRow(TDialogFrame* frame) {
    // On success the frame is left showing the task that has the row, so callers can work on it
    // directly without posing it again.
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        Repose(frame, seed);
        for (int k = 0; k < 6; ++k) {
            const QString c = Box(frame, k)->text();
            if (P(FirstLetter(c), SecondLetter(c)) == 0.0) return k;
        }
    }
    // The function returns a value, so a fatal failure cannot be used here. The test is marked
    // failed and carries on with row 0.
    ADD_FAILURE() << "no impossible intersection drawn";
    return 0;
}

}  // namespace

// ---- the statements drawn ----

TEST_F(Relations, KnownSeedsPoseTheseStatements) {
    // Worked out by hand from the generator (state * 22695477 + 1, the bits
    // 16..30 of the state): a true pair, random pairs, then the true one
    // changes places with the one at the last draw's place.
    const struct {
        int variant, stage;
        std::uint32_t seed;
        QStringList captions;
    } cases[] = {
        {1,
         2,
         11,
         {"C влечет A", "E влечет F", "D влечет C", "F влечет E", "C влечет F", "B влечет F"}},
        {4,
         2,
         3,
         {"B влечет C", "B влечет E", "F влечет C", "D влечет F", "E влечет D", "E влечет C"}},
        {1,
         4,
         5,
         {"C несовместно с F", "B несовместно с E", "E несовместно с F", "B несовместно с D",
          "A несовместно с E", "B несовместно с C"}},
        {1,
         6,
         42,
         {"C не зависит от E,   P(CE)=", "B не зависит от D,   P(BD)=",
          "A не зависит от C,   P(AC)=", "C не зависит от F,   P(CF)=",
          "E не зависит от F,   P(EF)=", "C не зависит от D,   P(CD)="}},
    };
    // Each case is posed twice by different routes, first by walking to the stage and then by
    // Repose. Equal captions show that the task depends on the seed alone and not on how the stage
    // was reached.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " stage " << c.stage);
        QWidget* frame = ReachStage(c.variant, c.stage, c.seed);
        EXPECT_EQ(Captions(frame), c.captions);
        // The same seed poses the same task.
        Repose(MainForm->CurrentFrame, c.seed);
        EXPECT_EQ(Captions(frame), c.captions);
        ExpectWholeCaptions(frame);
    }
}

// The drawing rules are checked over 3 stages, 6 variants and 4 seeds without expected captions:
// the form, the order, the absence of repeats and the presence of a true statement are worked out
// from the captions and the model.
TEST_F(Relations, StatementsAreWellFormedForManyVariantsAndSeeds) {
    const struct {
        int stage;
        QString pattern;
        bool ordered;
        bool (*truth)(QChar, QChar);
    } stages[] = {
        {2, " влечет ([A-F])", false, Implies},
        {4, " несовместно с ([A-F])", true, Incompatible},
        {6, " не зависит от ([A-F]),   P\\(\\1\\2\\)=", true, Independent},
    };
    for (const auto& s : stages) {
        for (int variant : {1, 4, 7, 10, 13, 16}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " stage " << s.stage);
            TDialogFrame* frame = ReachStage(variant, s.stage);
            for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
                Repose(frame, seed);
                ExpectStatements(frame, s.pattern, s.ordered, s.truth);
            }
            // The layout is measured once per variant, on the captions left by the last seed.
            ExpectWholeCaptions(frame);
        }
    }
}

TEST_F(Relations, TheTrueStatementTakesEveryPlace) {
    // Variant 4 has one inclusion, E implies C: exactly one box is true.
    TDialogFrame* frame = ReachStage(4, 2);
    // Collects the places where the single true statement turned up. The final comparison needs
    // all six, so a draw that never moved it, or left out one end of the column, would fail.
    QSet<int> places;
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        Repose(frame, seed);
        // indexOf gives -1 if the statement is not on the frame. As this variant has no other true
        // inclusion, that would mean a task without a true statement.
        const int at = int(Captions(frame).indexOf("E влечет C"));
        ASSERT_GE(at, 0) << seed;
        EXPECT_EQ(Ticks(frame), QList<bool>(6, false));
        places.insert(at);
    }
    EXPECT_EQ(places, QSet<int>({0, 1, 2, 3, 4, 5}));

    // The other two stages: every box is true for some seed and false for
    // another.
    for (int stage : {4, 6}) {
        SCOPED_TRACE(stage);
        frame = ReachStage(1, stage);
        // Several of the six statements can be true on these stages, so no single caption can be
        // followed. Instead each place is filed under true or false for each seed, and both sets
        // must end up holding all six places.
        const auto truth = stage == 4 ? Incompatible : Independent;
        QSet<int> trueAt, falseAt;
        for (std::uint32_t seed = 1; seed <= 120; ++seed) {
            Repose(frame, seed);
            for (int k = 0; k < 6; ++k) {
                const QString c = Box(frame, k)->text();
                (truth(FirstLetter(c), SecondLetter(c)) ? trueAt : falseAt).insert(k);
            }
        }
        EXPECT_EQ(trueAt, QSet<int>({0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(falseAt, QSet<int>({0, 1, 2, 3, 4, 5}));
    }
}

// ---- ticks ----

TEST_F(Relations, AWrongBoxIsCountedAndNotNamed) {
    for (int stage : {2, 4, 6}) {
        SCOPED_TRACE(stage);
        TRelationStage* frame = ReachStage(1, stage, 11);
        // With a box wrong the check must stop at the ticks. The trap has no answer to give, so a
        // probability question opened here would be rejected and show up in `extra`.
        ModalTrap trap;
        const auto truth = stage == 2 ? Implies : stage == 4 ? Incompatible : Independent;
        // The fields are filled in correctly first, so that the one wrong tick is the only thing
        // the verdict can be about.
        if (stage == 6) AnswerIndependenceRight(frame);
        // A true box and a false one of the task: each left wrong alone is
        // reported in its own words.
        int t = -1, f = -1;
        for (int k = 0; k < 6; ++k) {
            const QString c = Box(frame, k)->text();
            const bool holds = truth(FirstLetter(c), SecondLetter(c));
            if (holds && t < 0) t = k;
            if (!holds && f < 0) f = k;
        }
        ASSERT_GE(t, 0);
        ASSERT_GE(f, 0);
        // TickTruth puts every box right again, so each of the two checks sees exactly one wrong
        // box. Two failed checks are still below the limit of three, so the task is not renewed
        // and `t` and `f` keep pointing at the same statements.
        TickTruth(frame, truth);
        Box(frame, t)->setChecked(false);
        PressNext();
        TickTruth(frame, truth);
        Box(frame, f)->setChecked(true);
        PressNext();
        // An independence caption goes on after a comma with the probability asked for. Cutting
        // there leaves the bare statement; the other captions have no comma and stay whole.
        const auto statement = [&](int k) { return Box(frame, k)->text().section(',', 0, 0); };
        // Counted, neither named: the student has to find them.
        EXPECT_EQ(Verdicts(stage), (QStringList{"Неверно отмечено утверждений: 1 из 6",
                                                "Неверно отмечено утверждений: 1 из 6"}));
        for (const QString& v : Verdicts(stage)) {
            EXPECT_FALSE(v.contains(statement(t)) || v.contains(statement(f))) << qPrintable(v);
        }
        EXPECT_EQ(frame->Attempts(), 2);
        EXPECT_EQ(trap.extra, 0);
    }
}

// Where the student looks after «Проверить»: the verdict in words under the
// stage's own buttons, with what the try cost, then the new task once the
// attempts are spent, and the right answer at the end.
TEST_F(Relations, TheStageSaysItsVerdictUnderItsButtons) {
    for (int stage : {2, 4, 6}) {
        SCOPED_TRACE(stage);
        TRelationStage* frame = ReachStage(1, stage, 11);
        const auto truth = stage == 2 ? Implies : stage == 4 ? Incompatible : Independent;
        auto* verdict = Find<QLabel>(frame, "StageVerdict");
        ASSERT_NE(verdict, nullptr);
        EXPECT_TRUE(verdict->isHidden());
        const QStringList left = {"Осталось 2 попытки из 3", "Осталась 1 попытка из 3"};
        {
            ModalTrap none;
            for (int i = 0; i < 3; ++i) {
                if (stage == 6) AnswerIndependenceRight(frame);
                TickTruth(frame, truth);
                Box(frame, 0)->toggle();
                PressNext();
                QCoreApplication::processEvents();
                EXPECT_TRUE(verdict->isVisible());
                const QStringList lines = verdict->text().split('\n');
                ASSERT_GE(lines.size(), 2) << qPrintable(verdict->text());
                EXPECT_EQ(lines[0], "Неверно отмечено утверждений: 1 из 6");
                if (i < 2) {
                    EXPECT_EQ(lines[1], left[i]);
                } else {
                    // Spent: the solution stays in the tree, the stage names the new task.
                    EXPECT_FALSE(verdict->text().contains("попыт")) << qPrintable(verdict->text());
                    EXPECT_TRUE(lines.last().startsWith("Новое задание: "))
                        << qPrintable(lines.last());
                }
                // Under the buttons, inside the frame, where the stage is in view.
                EXPECT_GE(verdict->geometry().top(), frame->CheckButton->geometry().bottom());
                EXPECT_LE(verdict->geometry().bottom(), frame->height());
            }
            EXPECT_EQ(none.extra, 0);
        }
        if (stage == 6) {
            AnswerIndependenceRight(frame);
            PressNext();
        } else {
            TickTruth(frame, truth);
            ModalTrap right([](QWidget* d) { AnswerDialogRight(d); });
            PressNext();
        }
        EXPECT_EQ(verdict->text(), "Правильный ответ");
        // Back on it later, the stage passed says so, and no attempts are counted.
        PressPrev();
        EXPECT_EQ(MainForm->PanelText(2), "Этап пройден");
        EXPECT_EQ(verdict->text(), "Правильный ответ");
    }
}

TEST_F(Relations, TwoWrongBoxesAreCountedInOneVerdict) {
    for (int stage : {2, 4}) {
        TRelationStage* frame = ReachStage(1, stage);
        ModalTrap trap;
        TickTruth(frame, stage == 2 ? Implies : Incompatible);
        // Toggling after TickTruth makes a box wrong whether its statement is true or false, so
        // places 3 and 5 can be used without looking at what was drawn.
        Box(frame, 3)->toggle();
        Box(frame, 5)->toggle();
        PressNext();
        ASSERT_EQ(Verdicts(stage).size(), 1);
        EXPECT_EQ(Verdicts(stage)[0], "Неверно отмечено утверждений: 2 из 6");
        EXPECT_FALSE(Verdicts(stage)[0].contains(Box(frame, 3)->text()));
        // The attempt belongs to the check and not to the mistake: two wrong boxes use one.
        EXPECT_EQ(frame->Attempts(), 1);
        EXPECT_EQ(trap.extra, 0);
    }
}

// ---- the probability question ----

TEST_F(Relations, AWrongRowOfTheInclusionQuestionUsesItsAttemptAndTheNextCheckAsksAgain) {
    TRelationStage* frame = ReachStage(1, 2);
    TickTruth(frame, Implies);
    QString shown, label1, label2, kept1, kept2, mark1;
    AnswerNextModal([&](QWidget* d) {
        shown = QString::number(Find<QLineEdit>(d, "Edit3")->isHidden());
        label1 = Find<QLabel>(d, "Label1")->text();
        label2 = Find<QLabel>(d, "Label2")->text();
        QTest::keyClicks(Find<QLineEdit>(d, "Edit1"), "7/3");
        QTest::keyClicks(Find<QLineEdit>(d, "Edit2"), FractionText(RowValue(label2)));
        QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    PressNext();
    EXPECT_EQ(shown, "1");
    // The wrong value closed the dialog and used the attempt.
    EXPECT_EQ(MainForm->Work.Stage, 2);
    EXPECT_EQ(frame->Attempts(), 1);
    // The question is about the two events of one of the six statements.
    const QString pair = label1.right(1) + " влечет " + label2.right(1);
    EXPECT_TRUE(Captions(frame).contains(pair)) << qPrintable(pair);
    // The next check asks the same question with the texts kept, the wrong
    // row marked.
    AnswerNextModal([&](QWidget* again) {
        kept1 = Find<QLineEdit>(again, "Edit1")->text();
        kept2 = Find<QLineEdit>(again, "Edit2")->text();
        mark1 = Find<QLabel>(again, "Edit1Message")->text();
        AnswerDialogRight(again);
    });
    PressNext();
    EXPECT_EQ(kept1, "7/3");
    EXPECT_EQ(kept2, FractionText(RowValue(label2)));
    EXPECT_TRUE(mark1.startsWith("неправильный ответ")) << qPrintable(mark1);
    EXPECT_EQ(Verdicts(2), (QStringList{"P(" + label1.right(1) +
                                            "): 7/3 — неправильный ответ. Вероятность не "
                                            "бывает больше 1",
                                        "Правильный ответ"}));
    EXPECT_EQ(MainForm->Work.Stage, 3);
    EXPECT_EQ(frame->AttemptsUsed(), 2u);
}

TEST_F(Relations, CancellingTheQuestionJudgesNothingAndTheQuestionStaysTheTasks) {
    for (int stage : {2, 4}) {
        SCOPED_TRACE(stage);
        TRelationStage* frame = ReachStage(1, stage);
        TickTruth(frame, stage == 2 ? Implies : Incompatible);
        // Three ways of leaving the question without confirming it, by the button, by Escape and
        // by closing the window. Only the first types something, so the later rounds can show that
        // it was kept.
        const std::function<void(QWidget*)> ways[] = {
            [](QWidget* d) {
                QTest::keyClicks(Find<QLineEdit>(d, "Edit1"), "1/7");
                QTest::mouseClick(Find<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
            },
            [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); },
            [](QWidget* d) { d->close(); },
        };
        QStringList requests, kept;
        for (const auto& way : ways) {
            ModalTrap trap([&](QWidget* d) {
                requests << static_cast<TInputDialog*>(d)->Request;
                // Read before `way` acts, so each round records what the round before it left:
                // nothing at first, then 1/7 twice.
                kept << Find<QLineEdit>(d, "Edit1")->text();
                way(d);
            });
            PressNext();
            EXPECT_EQ(trap.extra, 0);
        }
        EXPECT_TRUE(Verdicts(stage).isEmpty()) << qPrintable(Verdicts(stage).join(" / "));
        EXPECT_EQ(frame->Attempts(), 0);
        EXPECT_EQ(frame->AttemptsUsed(), 0u);
        EXPECT_EQ(MainForm->Work.Stage, stage);
        // Asked about the same statement each time, with what was typed kept.
        ASSERT_EQ(requests.size(), 3);
        EXPECT_EQ(requests[1], requests[0]);
        EXPECT_EQ(requests[2], requests[0]);
        EXPECT_EQ(kept, (QStringList{"", "1/7", "1/7"}));
        // The question is one dialog owned by the frame and reused. A new one for each check would
        // pile up as children and would lose the typed text.
        EXPECT_EQ(frame->findChildren<TInputDialog*>().size(), 1);
    }
}

TEST_F(Relations, IncompatibleAsksForBothEventsAndTheirSum) {
    for (int variant : {1, 7, 13}) {
        SCOPED_TRACE(variant);
        QWidget* frame = ReachStage(variant, 4);
        TickTruth(frame, Incompatible);
        QString request, labels, shown;
        AnswerNextModal([&](QWidget* d) {
            // The request is a list of rows, each a label, a semicolon, a value and a closing bar.
            // The test takes the two events back out of it, the first letter and the one after the
            // first bar, and then rebuilds the whole string from the model.
            request = static_cast<TInputDialog*>(d)->Request;
            for (int row = 1; row <= 3; ++row) {
                labels += Find<QLabel>(d, QStringLiteral("Label%1").arg(row).toLatin1().constData())
                              ->text() +
                          ";";
                shown +=
                    Find<QLineEdit>(d, QStringLiteral("Edit%1").arg(row).toLatin1().constData())
                            ->isHidden()
                        ? '0'
                        : '1';
            }
            AnswerDialogRight(d);
        });
        PressNext();
        ASSERT_FALSE(request.isEmpty());
        const QChar x = request.at(0), y = request.at(request.indexOf('|') + 1);
        // The question can fall on a false statement of the six, so P(XY) need not be 0 and has to
        // be subtracted from the sum to give the probability of the union.
        const double s = P(x) + P(y);
        EXPECT_EQ(request, QString(x) + ';' + FloatToStr(P(x)) + '|' + y + ';' + FloatToStr(P(y)) +
                               '|' + x + QStringLiteral("∪") + y + ';' + FloatToStr(s - P(x, y)) +
                               '|');
        EXPECT_EQ(labels, QString("Событие %1;Событие %2;Событие %1∪%2;").arg(x).arg(y));
        EXPECT_EQ(shown, "111");
        EXPECT_TRUE(Captions(frame).contains(QString(x) + " несовместно с " + y));
        EXPECT_EQ(Verdicts(4), QStringList({"Правильный ответ"}));
        EXPECT_EQ(MainForm->Work.Stage, 5);
    }
}

TEST_F(Relations, IncompatibleWrongRowFailsTheCheckOnceAndNamesTheRow) {
    TRelationStage* frame = ReachStage(1, 4);
    TickTruth(frame, Incompatible);
    QString sumLabel;
    ModalTrap trap([&](QWidget* d) {
        sumLabel = Find<QLabel>(d, "Label3")->text().mid(QStringLiteral("Событие ").size());
        for (int row = 1; row <= 2; ++row)
            QTest::keyClicks(
                Find<QLineEdit>(d, QStringLiteral("Edit%1").arg(row).toLatin1()),
                FractionText(RowValue(
                    Find<QLabel>(d, QStringLiteral("Label%1").arg(row).toLatin1())->text())));
        // The union left empty is no answer: the dialog stays, saying so under
        // the row, and nothing is judged.
        QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Find<QLabel>(d, "Edit3Message")->text(), "не проверено: поле пусто");
        EXPECT_EQ(frame->Attempts(), 0);
        QTest::keyClicks(Find<QLineEdit>(d, "Edit3"), "0");
        QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    PressNext();
    EXPECT_EQ(trap.extra, 0);
    const QStringList verdicts = Verdicts(4);
    ASSERT_EQ(verdicts.size(), 1);
    EXPECT_TRUE(verdicts[0].startsWith("P(" + sumLabel + "): 0 — неправильный ответ"))
        << qPrintable(verdicts[0]);
    EXPECT_EQ(frame->Attempts(), 1);
    EXPECT_EQ(MainForm->Work.Stage, 4);
}

TEST_F(Relations, IncompatibilityIsExactZero) {
    TDialogFrame* frame = ReachStage(1, 4);
    // Variant 1 with P(BD) tiny but not zero: B and D are compatible now.
    ExperimentSwap tiny(BuiltinVariant(1));
    tiny.Set('B', 'D', 1e-300);
    const QString bd = "B несовместно с D";
    int shownAt = -1;
    for (std::uint32_t seed = 1; seed <= 200 && shownAt < 0; ++seed) {
        Repose(frame, seed);
        shownAt = int(Captions(frame).indexOf(bd));
    }
    ASSERT_GE(shownAt, 0);
    ModalTrap trap;
    TickTruth(frame, Incompatible);
    ASSERT_FALSE(Box(frame, shownAt)->isChecked());
    Box(frame, shownAt)->setChecked(true);
    PressNext();
    EXPECT_EQ(Verdicts(4), QStringList({"Неверно отмечено утверждений: 1 из 6"}));
}

TEST_F(Relations, ProbabilityQuestionIsOnTheStatementOfTheNextDraw) {
    for (int stage : {2, 4}) {
        for (bool russian : {false, true}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " russian " << russian);
            // The default locale is changed before the expected text is built, so both the test
            // and the stage write their numbers with the same separator.
            QLocale::setDefault(russian ? QLocale(QLocale::Russian, QLocale::Russia)
                                        : QLocale::c());
            QWidget* frame = ReachStage(1, stage);
            TickTruth(frame, stage == 2 ? Implies : Incompatible);
            // The test makes the stage's draw itself to learn which statement will be asked about,
            // then sets the same seed again before PressNext. The stage has to take its index from
            // its first draw after the check begins; an extra draw before it would change the
            // question. The seeds are 9 for stage 2 and 11 for stage 4.
            SeedRandom(7 + stage);
            const QString pair = Captions(frame)[NextRandom() % 6];
            const QChar x = FirstLetter(pair), y = SecondLetter(pair);
            QString expected =
                QString(x) + ';' + FloatToStr(P(x)) + '|' + y + ';' + FloatToStr(P(y)) + '|';
            if (stage == 4) {
                const double s = P(x) + P(y);
                expected +=
                    QString(x) + QStringLiteral("∪") + y + ';' + FloatToStr(s - P(x, y)) + '|';
            }
            QString request;
            AnswerNextModal([&](QWidget* d) {
                request = static_cast<TInputDialog*>(d)->Request;
                AnswerDialogRight(d);
            });
            SeedRandom(7 + stage);
            PressNext();
            // The locale is shared by the whole process, so it goes back before the comparisons
            // and the next round.
            QLocale::setDefault(QLocale::c());
            EXPECT_EQ(request, expected);
            // No probability of the catalogue is 0 or 1: every value has a
            // decimal separator, the user's.
            EXPECT_EQ(request.contains(','), russian);
            EXPECT_EQ(Verdicts(stage), QStringList({"Правильный ответ"}));
        }
    }
}

// ---- independence ----

TEST_F(Relations, IndependenceHintsAndTheValueBesideTheField) {
    QWidget* frame = ReachStage(1, 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(Box(frame, k)->toolTip(), "Отметьте, если утверждение верно");
        EXPECT_EQ(Edit(frame, k)->toolTip(), "Введите вероятность пересечения");
    }
    // Rows count from 0 in Edit and from 1 in the object names, so Edit(frame, 2) belongs to
    // Edit3Value. 1/16 is 0.0625, shown both as the tool tip and beside the field.
    QTest::keyClicks(Edit(frame, 2), "1/16");
    EXPECT_EQ(Edit(frame, 2)->toolTip(), "0.0625");
    EXPECT_EQ(Find<QLabel>(frame, "Edit3Value")->text(), "= 0.0625");
    // The neighbouring field keeps its hint, so the value goes only to the row that was typed in.
    EXPECT_EQ(Edit(frame, 3)->toolTip(), "Введите вероятность пересечения");
    Edit(frame, 2)->clear();
    EXPECT_EQ(Edit(frame, 2)->toolTip(), "Введите вероятность пересечения");
    EXPECT_EQ(Find<QLabel>(frame, "Edit3Value")->text(), "");
}

TEST_F(Relations, IndependenceAnIntersectionNearZeroIsNotZero) {
    TDialogFrame* frame = ReachStage(1, 6);
    const int zeroRow = PoseWithZeroRow(frame);
    AnswerIndependenceRight(frame);
    const QString c = Box(frame, zeroRow)->text();
    const QString object = QStringLiteral("P(%1%2)").arg(FirstLetter(c)).arg(SecondLetter(c));
    struct Case {
        const char* typed;
        const char* verdict;
    };
    // A decimal near zero is only near: not judged, no attempt, whatever the
    // old tolerance of 1e-7 said; a fraction near it is a miscount, and
    // 1/1000 is wrong.
    const Case cases[] = {
        {"0,0000001", " — близко, но не точно: введите точное значение, например дробью"},
        {"0,00000001", " — близко, но не точно: введите точное значение, например дробью"},
        {"1/9999999", " — неправильный ответ"},
        {"1/1000", " — неправильный ответ"},
    };
    for (const Case& c : cases) {
        Edit(frame, zeroRow)->setText(c.typed);
        PressNext();
        EXPECT_EQ(Verdicts(6).back(), object + ": " + c.typed + QString::fromUtf8(c.verdict));
    }
    EXPECT_EQ(frame->Attempts(), 2);
    Edit(frame, zeroRow)->setText("0");
    PressNext();
    EXPECT_EQ(Verdicts(6).back(), "Правильный ответ");
    EXPECT_EQ(MainForm->Work.Stage, 7);
}

TEST_F(Relations, IndependenceAnEmptyEditIsNotJudgedAndCostsNothing) {
    TDialogFrame* frame = ReachStage(1, 6);
    const int zeroRow = PoseWithZeroRow(frame);
    // Every row wants its value, the one whose intersection is impossible
    // included: an empty one is said to be empty, and the check judges
    // nothing and costs no attempt.
    for (int empty : {zeroRow, (zeroRow + 1) % 6}) {
        SCOPED_TRACE(empty);
        AnswerIndependenceRight(frame);
        const qsizetype before = Verdicts(6).size();
        Edit(frame, empty)->clear();
        PressNext();
        EXPECT_EQ(Verdicts(6).size(), before);
        EXPECT_EQ(
            Find<QLabel>(frame, QStringLiteral("Edit%1Message").arg(empty + 1).toLatin1())->text(),
            "не проверено: поле пусто");
        EXPECT_EQ(frame->Attempts(), 0);
        EXPECT_EQ(MainForm->Work.Stage, 6);
    }
    AnswerIndependenceRight(frame);
    PressNext();
    EXPECT_EQ(Verdicts(6).back(), "Правильный ответ");
    EXPECT_EQ(MainForm->Work.Stage, 7);
}

TEST_F(Relations, IndependenceCountsTheWrongTicksAndNamesNoRowUntilTheyAreRight) {
    QWidget* frame = ReachStage(1, 6);
    const auto object = [&](int k) {
        const QString c = Box(frame, k)->text();
        return QStringLiteral("P(%1%2)").arg(FirstLetter(c)).arg(SecondLetter(c));
    };
    const auto marked = [&](int k) {
        return Find<QLabel>(frame, QStringLiteral("Edit%1Message").arg(k + 1).toLatin1())->text();
    };
    // Wrong ticks in rows 2 and 5, a wrong value in row 3: only the ticks
    // are counted; naming the wrong value's row beside them would tell
    // which rows are dependent.
    AnswerIndependenceRight(frame);
    Box(frame, 1)->toggle();
    Box(frame, 4)->toggle();
    Edit(frame, 2)->setText("7/3");
    PressNext();
    EXPECT_EQ(Verdicts(6), (QStringList{"Неверно отмечено утверждений: 2 из 6"}));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(marked(k), "") << k;
    // The ticks right: the wrong value's row is named.
    AnswerIndependenceRight(frame);
    Edit(frame, 3)->setText("7/3");
    PressNext();
    EXPECT_EQ(
        Verdicts(6).mid(1),
        (QStringList{object(3) + ": 7/3 — неправильный ответ. Вероятность не бывает больше 1"}));
    EXPECT_EQ(marked(3), "неправильный ответ. Вероятность не бывает больше 1");
    EXPECT_EQ(MainForm->CurrentFrame->Attempts(), 2);
    // Every box ticked and P(X)·P(Y) typed in every row: the dependent
    // rows are wrong twice over, and still not one row is named.
    for (int k = 0; k < 6; ++k) {
        const QString c = Box(frame, k)->text();
        Box(frame, k)->setChecked(true);
        const TExact px = ExactProb(MainForm->Work.Experiment(), char(FirstLetter(c).unicode()));
        const TExact py = ExactProb(MainForm->Work.Experiment(), char(SecondLetter(c).unicode()));
        Edit(frame, k)->setText(QStringLiteral("%1/%2").arg(px.Num * py.Num).arg(px.Den * py.Den));
    }
    PressNext();
    // The third failure renews the task: its solution follows the count,
    // with no row's value named before it.
    ASSERT_GE(Verdicts(6).size(), 4);
    EXPECT_TRUE(Verdicts(6)[2].startsWith("Неверно отмечено утверждений: "));
    EXPECT_EQ(Verdicts(6)[3], "Попытки кончились. Решение прежнего задания:");
}

TEST_F(Relations, IndependenceAFieldThatCannotBeReadStopsTheCheckWithoutAnAttempt) {
    QWidget* frame = ReachStage(1, 6);
    AnswerIndependenceRight(frame);
    Edit(frame, 4)->setText("1/");
    // Field 4 was spoilt before field 1, yet focus must end on field 1: it goes to the first
    // unreadable row from the top and not to the last one edited. Both rows still get their
    // message.
    Edit(frame, 1)->setText("2^0.5x");
    PressNext();
    EXPECT_TRUE(Verdicts(6).isEmpty());
    EXPECT_EQ(MainForm->IndependenceDialog1->Attempts(), 0);
    for (int k : {1, 4}) {
        auto* message = Find<QLabel>(frame, QStringLiteral("Edit%1Message").arg(k + 1).toLatin1());
        EXPECT_TRUE(message->isVisible());
        EXPECT_TRUE(message->text().endsWith("\n" + kExample)) << qPrintable(message->text());
    }
    EXPECT_FALSE(Find<QLabel>(frame, "Edit1Message")->isVisible());
    EXPECT_EQ(MainForm->focusWidget(), Edit(frame, 1));
    // Enter in a field checks as Next does.
    AnswerIndependenceRight(frame);
    // The unreadable texts used no attempt and changed no task, so correcting them is enough for
    // the check to pass.
    QTest::keyClick(Edit(frame, 4), Qt::Key_Return);
    EXPECT_EQ(Verdicts(6), QStringList{"Правильный ответ"});
}

// ---- tasks ----

TEST_F(Relations, PrevAndNextKeepTheTaskItsTicksTextsAndAttempts) {
    for (int stage : {2, 4, 6}) {
        SCOPED_TRACE(stage);
        TRelationStage* frame = ReachStage(1, stage);
        ModalTrap trap;
        // Every box ticked: some statement is false, each check fails.
        for (int k = 0; k < 6; ++k) Box(frame, k)->setChecked(true);
        // The six fields get different texts, 1/2 to 1/7, so a row restored in the wrong place
        // would be noticed.
        if (stage == 6)
            for (int k = 0; k < 6; ++k) Edit(frame, k)->setText(QString("1/%1").arg(k + 2));
        PressNext();
        PressNext();
        const QStringList captions = Captions(frame);
        const QStringList texts = stage == 6 ? Texts(frame) : QStringList();
        PressPrev();
        ASSERT_EQ(MainForm->Work.Stage, stage - 1);
        // A fresh seed before going back in makes a mistaken new draw show up as other captions.
        // The same seed also serves the renewal after the third failure.
        SeedRandom(12345);
        PressNext();
        ASSERT_EQ(MainForm->Work.Stage, stage);
        EXPECT_EQ(Captions(frame), captions);
        EXPECT_EQ(Ticks(frame), QList<bool>(6, true));
        if (stage == 6) {
            EXPECT_EQ(Texts(frame), texts);
        }
        EXPECT_EQ(frame->Attempts(), 2);
        EXPECT_EQ(MainForm->PanelText(2), "Осталась 1 попытка из 3");
        // The third failure still renews the task.
        PressNext();
        EXPECT_NE(Captions(frame), captions);
        EXPECT_EQ(frame->Attempts(), 0);
        // Attempts counts the failures on the present task and returns to 0 with a new one, while
        // AttemptsUsed runs on over the whole stage and so stays at 3.
        EXPECT_EQ(frame->AttemptsUsed(), 3u);
    }
}

// A probability as the solution writes it: 0 without a denominator.
QString Written(double p) {
    // FractionText gives zero with a denominator, as 0/1; other fractions are passed on unchanged.
    const QString f = FractionText(p);
    return f == "0/1" ? QStringLiteral("0") : f;
}

// The outcome of variant 1 written `name` in the tree.
const TOutcome* OutcomeNamed(const QString& name) {
    for (const TOutcome& o : BuiltinVariant(1).Outcomes.Items)
        if (QString::fromStdString(o.Ru) == name) return &o;
    return nullptr;
}

TEST_F(Relations, TheThirdFailurePostsTheWorkedSolutionAndTheNewTaskAndClearsTheAnswers) {
    for (int stage : {2, 4, 6}) {
        SCOPED_TRACE(stage);
        TRelationStage* frame = ReachStage(1, stage, 11);
        ModalTrap trap;
        const StageKind kind = KindOf(stage);
        const auto truth = stage == 2 ? Implies : stage == 4 ? Incompatible : Independent;
        for (int k = 0; k < 6; ++k) Box(frame, k)->setChecked(true);
        if (stage == 6)
            for (int k = 0; k < 6; ++k) Edit(frame, k)->setText("1/2");
        QList<QPair<QChar, QChar>> old;
        for (int k = 0; k < 6; ++k) {
            const QString cap = Box(frame, k)->text();
            old << qMakePair(FirstLetter(cap), SecondLetter(cap));
        }
        for (int i = 0; i < 3; ++i) PressNext();
        QStringList posed;
        for (int k = 0; k < 6; ++k) {
            const QString cap = Box(frame, k)->text();
            posed << StatementText(kind, FirstLetter(cap), SecondLetter(cap));
        }
        const QStringList lines = Verdicts(stage);
        // Three verdicts (one line each, or a line per wrong row on task 4),
        // then the solution: a line per statement, the legend, the new task.
        const int at = int(lines.indexOf("Попытки кончились. Решение прежнего задания:"));
        ASSERT_GE(at, 3) << qPrintable(lines.join(" / "));
        ASSERT_EQ(lines.size(), at + 1 + 6 + 2) << qPrintable(lines.join(" / "));
        // Each statement of the task left, true or false, and why, checked
        // against the outcomes of the experiment.
        for (int k = 0; k < 6; ++k) {
            const QChar x = old[k].first, y = old[k].second;
            const char cx = char(x.unicode()), cy = char(y.unicode());
            const QString line = lines[at + 1 + k];
            const bool holds = truth(x, y);
            EXPECT_TRUE(line.startsWith(StatementText(kind, x, y) +
                                        (holds ? " — верно: " : " — неверно: ")))
                << qPrintable(line);
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("исход (\\S+)")).match(line);
            if (kind == StageKind::Inclusion) {
                if (holds) {
                    EXPECT_TRUE(
                        line.endsWith(QString("каждый исход %1 входит в %2").arg(x).arg(y)));
                } else {
                    ASSERT_TRUE(m.hasMatch()) << qPrintable(line);
                    const TOutcome* o = OutcomeNamed(m.captured(1));
                    ASSERT_TRUE(o) << qPrintable(m.captured(1));
                    EXPECT_TRUE(Occurs(*o, cx) && !Occurs(*o, cy)) << qPrintable(line);
                }
            } else if (kind == StageKind::Incompatibility) {
                if (holds) {
                    EXPECT_TRUE(line.endsWith("общих исходов нет"));
                } else {
                    ASSERT_TRUE(m.hasMatch()) << qPrintable(line);
                    const TOutcome* o = OutcomeNamed(m.captured(1));
                    ASSERT_TRUE(o) << qPrintable(m.captured(1));
                    EXPECT_TRUE(Occurs(*o, cx) && Occurs(*o, cy)) << qPrintable(line);
                }
            } else {
                // The three probabilities, which the rows asked for, and the
                // product worked out.
                const QString values =
                    QString(holds ? "P(%1%2) = %3 и P(%1)·P(%2) = %4·%5 = %6"
                                  : "P(%1%2) = %3, а P(%1)·P(%2) = %4·%5 = %6")
                        .arg(x)
                        .arg(y)
                        .arg(Written(P(x, y)), Written(P(x)), Written(P(y)), Written(P(x) * P(y)));
                EXPECT_TRUE(line.endsWith(values))
                    << qPrintable(line) << " / " << qPrintable(values);
            }
        }
        EXPECT_EQ(lines[at + 7], "Исходы: Г — герб, Р — решка");
        EXPECT_EQ(lines[at + 8], "Новое задание: " + posed.join("; "));
        EXPECT_EQ(Ticks(frame), QList<bool>(6, false));
        if (stage == 6) {
            EXPECT_EQ(Texts(frame), QStringList(6, QString()));
        }
        EXPECT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");
    }
}

TEST_F(Relations, ANewVariantStartsWithNoTicksAndEmptyFields) {
    TRelationStage* frame = ReachStage(1, 6);
    for (int k = 0; k < 6; ++k) {
        Box(frame, k)->setChecked(true);
        Edit(frame, k)->setText("1/4");
    }
    // The walk goes through the choice of another variant, so empty boxes and fields here mean
    // that nothing was carried over from the work on variant 1.
    frame = ReachStage(14, 6);
    EXPECT_EQ(Ticks(frame), QList<bool>(6, false));
    EXPECT_EQ(Texts(frame), QStringList(6, QString()));
}

TEST_F(Relations, TypingKeyByKeyFilesNothingInTheTree) {
    QWidget* frame = ReachStage(1, 6);
    QStringList hints;
    // The hint is read after each key. The middle state, 1 and a slash, is not yet a number and
    // must say so in the tool tip alone, as a half-typed value is no mistake to be filed.
    for (const char* key : {"1", "/", "4"}) {
        QTest::keyClicks(Edit(frame, 3), key);
        hints << Edit(frame, 3)->toolTip();
    }
    EXPECT_EQ(hints, QStringList({"1", "ожидалось число", "0.25"}));
    frame = ReachStage(1, 2);
    TickTruth(frame, Implies);
    hints.clear();
    AnswerNextModal([&](QWidget* d) {
        auto* edit = Find<QLineEdit>(d, "Edit2");
        for (const char* key : {"1", "/", "4"}) {
            QTest::keyClicks(edit, key);
            hints << edit->toolTip();
        }
        QTest::mouseClick(Find<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
    });
    PressNext();
    EXPECT_EQ(hints, QStringList({"1", "ожидалось число", "0.25"}));
    // The dialog was cancelled and the fields were never checked, so nothing in this test may have
    // left a note.
    EXPECT_TRUE(AllNotes().isEmpty()) << qPrintable(AllNotes().join(" / "));
}

TEST_F(Relations, TheCheckButtonChecksLikeNext) {
    for (int stage : {2, 4, 6}) {
        TRelationStage* frame = ReachStage(1, stage);
        if (stage == 6)
            AnswerIndependenceRight(frame);
        else
            TickTruth(frame, stage == 2 ? Implies : Incompatible);
        // The independence stage has its values in its own fields and opens no question, so a
        // handler is set up only for the other two.
        if (stage != 6) AnswerNextModal([](QWidget* d) { AnswerDialogRight(d); });
        QTest::mouseClick(Find<QPushButton>(frame, "CheckButton"), Qt::LeftButton);
        EXPECT_EQ(Verdicts(stage), QStringList{"Правильный ответ"});
        EXPECT_EQ(MainForm->Work.Stage, stage + 1);
    }
}

// ---- the saved stage ----

TEST_F(Relations, TheSavedStageComesBackWithoutADrawAndItsReportShowsIt) {
    for (int stage : {2, 4, 6}) {
        SCOPED_TRACE(stage);
        TRelationStage* frame = ReachStage(1, stage, 5);
        QSignalSpy changed(frame, &TDialogFrame::StateChanged);
        Box(frame, 1)->setChecked(true);
        EXPECT_EQ(changed.count(), 1);
        if (stage == 6) {
            Edit(frame, 2)->setText("1/16");
            // Characters with a meaning in HTML, to show that the report escapes what the student
            // typed.
            Edit(frame, 5)->setText("<&>");
        } else {
            // The question of the task, answered in part and cancelled.
            TickTruth(frame, stage == 2 ? Implies : Incompatible);
            AnswerNextModal([](QWidget* d) {
                Find<QLineEdit>(d, "Edit2")->setText("1/9");
                d->close();
            });
            PressNext();
        }
        // The state, the report and the captions are all taken before the variant is chosen again,
        // as they are what the restored stage is measured against.
        const QJsonObject view = frame->SaveState();
        const QJsonObject saved = MainForm->SessionState();
        const QStringList captions = Captions(frame);
        const QList<bool> ticks = Ticks(frame);
        const QStringList texts = stage == 6 ? Texts(frame) : QStringList();
        const QString report = frame->ReportHtml();
        EXPECT_TRUE(report.contains(Label1Text(frame))) << qPrintable(report);
        for (int k = 0; k < 6; ++k) {
            const QString statement = captions[k].section(',', 0, 0);
            EXPECT_TRUE(report.contains("<td>" + statement + "</td><td>" +
                                        (ticks[k] ? "да" : "нет") + "</td>"))
                << qPrintable(statement);
        }
        if (stage == 6) {
            EXPECT_TRUE(report.contains("<td>1/16</td>"));
            EXPECT_TRUE(report.contains("<td>&lt;&amp;&gt;</td>"));
        } else {
            EXPECT_TRUE(report.contains(": 1/9")) << qPrintable(report);
        }

        // Another variant, then the saved work put back: no draw, no signal.
        ChooseVariant(1);
        // Moves the generator away from the saved state, so the comparison after the restore can
        // only hold if the state was put back and nothing was drawn since.
        SeedRandom(31);
        // Choosing the variant may have signalled changes of its own; the count starts again so
        // that only the restore is measured.
        changed.clear();
        ASSERT_TRUE(MainForm->RestoreSession(saved));
        EXPECT_EQ(changed.count(), 0);
        // JSON keeps numbers as doubles, which hold every 32-bit integer exactly, so the state
        // survives the trip without rounding.
        EXPECT_EQ(RandomState(), std::uint32_t(saved["random"].toDouble()));
        EXPECT_EQ(Captions(frame), captions);
        EXPECT_EQ(Ticks(frame), ticks);
        if (stage == 6) {
            EXPECT_EQ(Texts(frame), texts);
        }
        EXPECT_EQ(frame->SaveState(), view);
        EXPECT_EQ(frame->ReportHtml(), report);
    }
}

TEST_F(Relations, ImpossibleSavedStagesAreRefusedAndChangeNothing) {
    for (int stage : {2, 4, 6}) {
        SCOPED_TRACE(stage);
        TRelationStage* frame = ReachStage(1, stage, 5);
        Box(frame, 0)->setChecked(true);
        const QJsonObject good = frame->SaveState();
        // Makes a copy of the good state with one key replaced, or removed when the value is
        // undefined, so each bad state has a single thing wrong with it.
        const auto with = [&good](const char* key, const QJsonValue& v) {
            QJsonObject o = good;
            if (v.isUndefined())
                o.remove(key);
            else
                o.insert(key, v);
            return o;
        };
        QJsonArray fiveTicks = good.value("ticks").toArray();
        fiveTicks.removeLast();
        QJsonArray numberTick = good.value("ticks").toArray();
        numberTick[2] = 1;
        // The stage's own part only: the task and the attempts are the
        // record's, refused by the session file's reader.
        std::vector<QJsonObject> bad = {
            with("ticks", fiveTicks),
            with("ticks", numberTick),
            with("ticks", "all"),
            with("ticks", QJsonValue::Undefined),
            with("dialogTexts", QJsonArray{"1", "2"}),
            with("dialogTexts", QJsonArray{1, "2", "3"}),
        };
        if (stage == 6) {
            bad.push_back(with("texts", QJsonArray{"1", "2"}));
            bad.push_back(with("texts", QJsonValue::Undefined));
            // The number of texts is right here, so the refusal has to come from the 40000
            // brackets in the last one.
            bad.push_back(with("texts", QJsonArray{"", "", "", "", "", QString(40000, '(')}));
        }
        for (const QJsonObject& state : bad) {
            EXPECT_FALSE(frame->RestoreState(state)) << QJsonDocument(state).toJson().toStdString();
            // Compared after each refusal: a state that was rejected halfway must not leave its
            // first part applied. The next round also relies on the frame still being in the good
            // state.
            EXPECT_EQ(frame->SaveState(), good);
        }
    }
}

TEST_F(Relations, ANearValueInTheDialogKeepsItOpenAndUsesNoAttempt) {
    // Variant 4 (three dice): a value written to four decimals is near, not
    // the probability, for every event but C (1/8).
    int near = 0;
    for (int stage : {2, 4}) {
        SCOPED_TRACE(stage);
        TRelationStage* frame = ReachStage(4, stage);
        TickTruth(frame, stage == 2 ? Implies : Incompatible);
        QString message, verdicts;
        bool stayed = false;
        AnswerNextModal([&](QWidget* d) {
            // The values written to four decimals are tried first. The dialog must stay open on
            // them, and whether it did is noted before the exact answers close it.
            AnswerDialogRightExceptNear(d);
            stayed = d->isVisible();
            message = Find<QLabel>(d, "Edit1Message")->text();
            // Then the exact values pass.
            AnswerDialogRight(d);
        });
        PressNext();
        // Row 1 was C, whose 1/8 four decimals write exactly: right at once.
        if (!stayed && message.isEmpty() && MainForm->Work.Stage == stage + 1) continue;
        ++near;
        EXPECT_TRUE(stayed);
        EXPECT_EQ(message, "Близко, но не точно: введите точное значение, например дробью");
        const QStringList v = Verdicts(stage);
        ASSERT_EQ(v.size(), 2);
        EXPECT_TRUE(v[0].contains("близко, но не точно")) << qPrintable(v[0]);
        EXPECT_EQ(v[1], "Правильный ответ");
        EXPECT_EQ(MainForm->Work.Stage, stage + 1);
        // Two verdicts but one attempt used: the near value was only reported, and the check that
        // passed is the one counted.
        EXPECT_EQ(frame->AttemptsUsed(), 1u);
    }
    // Both stages could skip the checks above if C was in the first row each time. This makes sure
    // that the near case was really met at least once.
    EXPECT_GE(near, 1) << "no stage asked a value four decimals miss";
}

TEST_F(Relations, ARenewalOfTheOneTrueInclusionNamesTheEventsAnewInTheProblemText) {
    // Variant 4 has one inclusion: every task holds it, and the third
    // failure's solution has just named it.
    TDialogFrame* frame = ReachStage(4, 2);
    const QString before = MainForm->MainText->text();
    const auto lineOf = [](const QString& text, QChar letter) {
        for (const QString& l : text.split('\n'))
            if (l.startsWith(QString(letter) + "=«")) return l.mid(1);
        return QString();
    };
    for (int i = 0; i < 3; ++i) {
        const std::string& s = frame->Record().Task.Statements;
        for (int k = 0; k < 6; ++k)
            Box(frame, k)->setChecked(!Relation(StageKind::Inclusion, MainForm->Work.Experiment(),
                                                s[3 * std::size_t(k)], s[3 * std::size_t(k) + 1]));
        PressNext();
    }
    const std::string letters = MainForm->Work.Letters;
    ASSERT_EQ(letters.size(), 6u);
    EXPECT_TRUE(
        Verdicts(2).contains("События названы новыми буквами: условие над этапами "
                             "показывает, какое событие теперь какой буквой"));
    // Each event's words now under its new letter.
    const QString after = MainForm->MainText->text();
    EXPECT_NE(after, before);
    for (int i = 0; i < 6; ++i) {
        const QChar now('A' + i), was(letters[std::size_t(i)]);
        EXPECT_EQ(lineOf(after, now), lineOf(before, was)) << i;
        EXPECT_FALSE(lineOf(after, now).isEmpty()) << i;
    }
    // The one inclusion goes by other letters than the solution gave it.
    EXPECT_NE(MainForm->Work.Experiment().Inclusions, BuiltinVariant(4).Inclusions);
}
