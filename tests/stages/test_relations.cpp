// The three relation stages (inclusion, incompatibility, independence),
// driven through their check boxes, edits and the input dialog.
#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include "experimentswap.h"
#include "judging.h"
#include "model/random.h"
#include "platform/convert.h"
#include "stages/inclusiondlg.h"
#include "stages/incompatdlg.h"
#include "stages/indepdlg.h"
#include "stages/inputdlg.h"

using namespace judging;

namespace {

using Relations = FormsTest;

// Makes `stage` current for `variant`, the stages before it counted as passed.
TDialogFrame* ReachStage(int variant, int stage) {
    ChooseVariant(variant);
    while (MainForm->StageIndex < stage) {
        MainForm->CurrentFrame->Passed = true;
        PressNext();
    }
    return MainForm->CurrentFrame;
}

// Poses the current (not passed) stage again with the generator at `seed`,
// the way a student who steps back and forth does.
void Repose(std::uint32_t seed) {
    SeedRandom(seed);
    PressPrev();
    PressNext();
}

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

// Answers the first modal dialog that opens while it lives with `first` (if
// given) and rejects and counts every other one, so that a dialog shown
// more often than it should be fails the test instead of blocking it.
class ModalTrap {
  public:
    explicit ModalTrap(std::function<void(QWidget*)> first = {}) : first_(std::move(first)) {
        timer_.callOnTimeout([this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            if (first_) {
                auto answer = std::move(first_);
                first_ = nullptr;
                answer(d);
                if (QApplication::activeModalWidget() != d) return;
            } else {
                ++extra;
            }
            d->reject();
        });
        timer_.start(5);
    }
    int extra = 0;

  private:
    std::function<void(QWidget*)> first_;
    QTimer timer_;
};

// Captions whole, boxes in a column, nothing overlapping, all on the frame.
void ExpectWholeCaptions(QWidget* frame) {
    for (int k = 0; k < 6; ++k) {
        QCheckBox* b = Box(frame, k);
        EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(b->text());
        EXPECT_TRUE(frame->rect().contains(b->geometry()));
        if (QLineEdit* e = Edit(frame, k)) {
            // The caption ends left of the edit beside it.
            EXPECT_LE(b->x() + b->sizeHint().width(), e->x()) << qPrintable(b->text());
            EXPECT_TRUE(frame->rect().contains(e->geometry()));
        }
        if (k > 0) {
            EXPECT_FALSE(b->geometry().intersects(Box(frame, k - 1)->geometry()));
        }
    }
}

// Checks the six statements: the caption pattern, two different letters in
// the order the stage allows, no pair twice, and the first one true.
template <class Truth>
void ExpectStatements(QWidget* frame, const QString& pattern, bool ordered, Truth truth) {
    const QRegularExpression re(QStringLiteral("^([A-F])") + pattern + QStringLiteral("$"));
    QSet<QString> pairs;
    for (int k = 0; k < 6; ++k) {
        const QString c = Box(frame, k)->text();
        const auto m = re.match(c);
        ASSERT_TRUE(m.hasMatch()) << qPrintable(c);
        const QChar x = FirstLetter(c), y = SecondLetter(c);
        EXPECT_NE(x, y);
        if (ordered) {
            EXPECT_LT(x, y) << qPrintable(c);
        }
        pairs.insert(QString(x) + y);
    }
    EXPECT_EQ(pairs.size(), 6);
    const QString first = Box(frame, 0)->text();
    EXPECT_TRUE(truth(FirstLetter(first), SecondLetter(first))) << qPrintable(first);
}

// Poses the independence stage again until a row asks for an impossible
// intersection, P(XY) = 0; returns that row.
int PoseWithZeroRow(QWidget* frame) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        Repose(seed);
        for (int k = 0; k < 6; ++k) {
            const QString c = Box(frame, k)->text();
            if (P(FirstLetter(c), SecondLetter(c)) == 0.0) return k;
        }
    }
    ADD_FAILURE() << "no impossible intersection drawn";
    return 0;
}

void AnswerIndependenceRight(QWidget* frame) {
    TickTruth(frame, Independent);
    for (int k = 0; k < 6; ++k) {
        const QString c = Box(frame, k)->text();
        Edit(frame, k)->setText(FractionText(P(FirstLetter(c), SecondLetter(c))));
    }
}

}  // namespace

// ---- inclusion ----

TEST_F(Relations, InclusionStatementsAreDrawnAsStated) {
    for (int variant : {1, 4, 7, 13, 16}) {
        SCOPED_TRACE(variant);
        QWidget* frame = ReachStage(variant, 2);
        ExpectStatements(frame, " влечет ([A-F])", false, Implies);
        ExpectWholeCaptions(frame);
        // Entry 0 is the inclusion pair the first draw picks.
        const std::string& inc = CurrentExperiment->Inclusions;
        SeedRandom(11);
        const int r = NextRandom();
        const std::string entry = inc.substr(3 * (r % (inc.size() / 3)), 2);
        Repose(11);
        EXPECT_EQ(Box(frame, 0)->text(), QString(QChar(entry[0])) + " влечет " + QChar(entry[1]));
        // The same seed poses the same question.
        const QStringList captions = Captions(frame);
        Repose(11);
        EXPECT_EQ(Captions(frame), captions);
    }
}

TEST_F(Relations, InclusionReportsOnlyTheFirstWrongBox) {
    QWidget* frame = ReachStage(1, 2);
    ModalTrap trap;
    TickTruth(frame, Implies);
    Box(frame, 3)->toggle();
    Box(frame, 5)->toggle();
    PressNext();
    EXPECT_EQ(Verdicts(2), QStringList({"Неверное утверждение: " + Box(frame, 3)->text()}));
    // The first box is always true: unticked, it is the one reported.
    TickTruth(frame, Implies);
    Box(frame, 0)->setChecked(false);
    PressNext();
    EXPECT_EQ(Verdicts(2).back(), "Неверное утверждение: " + Box(frame, 0)->text());
    EXPECT_EQ(trap.extra, 0);
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 1 попытка из 3");
}

TEST_F(Relations, InclusionAsksAgainAfterWrongProbabilitiesWithinOneAttempt) {
    QWidget* frame = ReachStage(1, 2);
    TickTruth(frame, Implies);
    QString shown, label1, label2, kept1, kept2;
    AnswerNextModal([&](QWidget* d) {
        shown = QString::number(Find<QLineEdit>(d, "Edit3")->isHidden());
        label1 = Find<QLabel>(d, "Label1")->text();
        label2 = Find<QLabel>(d, "Label2")->text();
        QTest::keyClicks(Find<QLineEdit>(d, "Edit1"), "7/3");
        QTest::keyClicks(Find<QLineEdit>(d, "Edit2"), FractionText(RowValue(label2)));
        AnswerNextModal([&](QWidget* again) {
            kept1 = Find<QLineEdit>(again, "Edit1")->text();
            kept2 = Find<QLineEdit>(again, "Edit2")->text();
            AnswerDialogRight(again);
        });
        QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    PressNext();
    EXPECT_EQ(shown, "1");
    // The question is about the two events of one of the six statements.
    const QString pair = label1.right(1) + " влечет " + label2.right(1);
    EXPECT_TRUE(Captions(frame).contains(pair)) << qPrintable(pair);
    EXPECT_EQ(kept1, "7/3");
    EXPECT_EQ(kept2, FractionText(RowValue(label2)));
    EXPECT_EQ(Verdicts(2), QStringList({"Неправильно вычислены вероятности", "Правильный ответ"}));
    EXPECT_EQ(MainForm->StageIndex, 3);
    EXPECT_EQ(MainForm->InclusionDialog1->Attempts, 1);
}

TEST_F(Relations, InclusionCancelFailsSilentlyAndTheNextCheckAsksAgain) {
    QWidget* frame = ReachStage(1, 2);
    TickTruth(frame, Implies);
    AnswerNextModal([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    PressNext();
    EXPECT_TRUE(Verdicts(2).isEmpty());
    EXPECT_EQ(MainForm->StageIndex, 2);
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 2 попытки из 3");
    bool askedAgain = false;
    AnswerNextModal([&](QWidget* d) {
        askedAgain = true;
        AnswerDialogRight(d);
    });
    PressNext();
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(Verdicts(2), QStringList({"Правильный ответ"}));
    // Each check made its own dialog; the earlier one is gone.
    EXPECT_EQ(frame->findChildren<TInputDialog*>().size(), 1);
}

TEST_F(Relations, InclusionThreeFailuresChangeCaptionsButKeepTicks) {
    QWidget* frame = ReachStage(1, 2);
    const QList<bool> ticks = {false, true, false, true, true, false};
    for (int k = 0; k < 6; ++k) Box(frame, k)->setChecked(ticks[k]);
    const QStringList before = Captions(frame);
    PressNext();
    PressNext();
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 1 попытка из 3");
    PressNext();
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");
    EXPECT_EQ(Verdicts(2), QStringList(3, "Неверное утверждение: " + before[0]));
    EXPECT_NE(Captions(frame), before);
    ExpectStatements(frame, " влечет ([A-F])", false, Implies);
    EXPECT_EQ(Ticks(frame), ticks);
}

// ---- incompatibility ----

TEST_F(Relations, IncompatibleStatementsAreOrderedPairs) {
    for (int variant : {1, 4, 7, 10, 13, 16}) {
        SCOPED_TRACE(variant);
        QWidget* frame = ReachStage(variant, 4);
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            Repose(seed);
            ExpectStatements(frame, " несовместно с ([A-F])", true, Incompatible);
        }
        ExpectWholeCaptions(frame);
    }
    // Variant 1: the pairs of probability 0 are BD, BE and DF.
    QWidget* frame = MainForm->IncompatibleDialog1;
    ReachStage(1, 4);
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Repose(seed);
        EXPECT_TRUE(QStringList({"B несовместно с D", "B несовместно с E", "D несовместно с F"})
                        .contains(Box(frame, 0)->text()));
    }
}

TEST_F(Relations, IncompatibleAsksForBothEventsAndTheirSum) {
    for (int variant : {1, 7, 13}) {
        SCOPED_TRACE(variant);
        QWidget* frame = ReachStage(variant, 4);
        TickTruth(frame, Incompatible);
        QString request, labels, shown;
        AnswerNextModal([&](QWidget* d) {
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
        const double s = P(x) + P(y);
        EXPECT_EQ(request, QString(x) + ';' + FloatToStr(P(x)) + '|' + y + ';' + FloatToStr(P(y)) +
                               '|' + x + '+' + y + ';' + FloatToStr(s - P(x, y)) + '|');
        EXPECT_EQ(labels, QString("Событие %1;Событие %2;Событие %1+%2;").arg(x).arg(y));
        EXPECT_EQ(shown, "111");
        EXPECT_TRUE(Captions(frame).contains(QString(x) + " несовместно с " + y));
        EXPECT_EQ(Verdicts(4), QStringList({"Правильный ответ"}));
        EXPECT_EQ(MainForm->StageIndex, 5);
    }
}

TEST_F(Relations, IncompatibleWrongValueOrCancelFailsOnceWithOneMessage) {
    QWidget* frame = ReachStage(1, 4);
    TickTruth(frame, Incompatible);
    const std::function<void(QWidget*)> answers[] = {
        [](QWidget* d) {
            QTest::keyClicks(Find<QLineEdit>(d, "Edit1"), "7/3");
            QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
        },
        [](QWidget* d) { QTest::mouseClick(Find<QPushButton>(d, "CancelBtn"), Qt::LeftButton); },
        [](QWidget* d) { d->close(); },
    };
    int attempt = 0;
    for (const auto& answer : answers) {
        ++attempt;
        // Once per check: a second showing would be rejected and counted.
        ModalTrap trap(answer);
        PressNext();
        EXPECT_EQ(trap.extra, 0);
        EXPECT_EQ(Verdicts(4), QStringList(attempt, "Неверно вычислены вероятности"));
        EXPECT_EQ(MainForm->StageIndex, 4);
    }
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");
}

TEST_F(Relations, IncompatibleReportsOnlyTheFirstWrongBox) {
    QWidget* frame = ReachStage(1, 4);
    ModalTrap trap;
    TickTruth(frame, Incompatible);
    Box(frame, 1)->toggle();
    Box(frame, 4)->toggle();
    PressNext();
    EXPECT_EQ(Verdicts(4), QStringList({"Неверное утверждение: " + Box(frame, 1)->text()}));
    EXPECT_EQ(trap.extra, 0);
}

TEST_F(Relations, IncompatibilityIsExactZero) {
    QWidget* frame = ReachStage(1, 4);
    // Variant 1 with P(BD) tiny but not zero: B and D are compatible now.
    ExperimentSwap tiny(Experiments[0]);
    tiny.Set('B', 'D', 1e-300);
    const QString bd = "B несовместно с D";
    int shownAt = -1;
    for (std::uint32_t seed = 1; seed <= 200 && shownAt < 0; ++seed) {
        Repose(seed);
        EXPECT_NE(Box(frame, 0)->text(), bd);
        shownAt = int(Captions(frame).indexOf(bd));
    }
    ASSERT_GT(shownAt, 0);
    ModalTrap trap;
    TickTruth(frame, Incompatible);
    ASSERT_FALSE(Box(frame, shownAt)->isChecked());
    Box(frame, shownAt)->setChecked(true);
    PressNext();
    EXPECT_EQ(Verdicts(4), QStringList({"Неверное утверждение: " + bd}));
}

// ---- independence ----

TEST_F(Relations, IndependenceRowsCaptionsHintsAndGeometry) {
    for (int variant : {1, 4, 7, 10, 13, 16}) {
        SCOPED_TRACE(variant);
        QWidget* frame = ReachStage(variant, 6);
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            Repose(seed);
            ExpectStatements(frame, QStringLiteral(" не зависит от ([A-F]),   P\\(\\1\\2\\)="),
                             true, Independent);
        }
        ExpectWholeCaptions(frame);
    }
    QWidget* frame = MainForm->IndependenceDialog1;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(Box(frame, k)->toolTip(), "Отметьте, если утверждение верно");
        EXPECT_EQ(Edit(frame, k)->toolTip(), "Введите вероятность пересечения");
        EXPECT_EQ(Edit(frame, k)->size(), QSize(121, 21));
    }
    QTest::keyClicks(Edit(frame, 2), "1/16");
    EXPECT_EQ(Edit(frame, 2)->toolTip(), "0.0625");
    EXPECT_EQ(Edit(frame, 3)->toolTip(), "Введите вероятность пересечения");
}

TEST_F(Relations, IndependenceFirstRowOfVariantOneIsCDOrEF) {
    QWidget* frame = ReachStage(1, 6);
    QSet<QString> firsts;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Repose(seed);
        firsts.insert(Box(frame, 0)->text());
    }
    EXPECT_EQ(firsts,
              QSet<QString>({"C не зависит от D,   P(CD)=", "E не зависит от F,   P(EF)="}));
}

TEST_F(Relations, IndependenceOnTheTableWithinOneHundredMillionth) {
    QWidget* frame = ReachStage(1, 6);
    // P(F) = 1/4. With P(E) = 1/4, moving P(EF) off 1/16 by less than 1e-8
    // keeps E and F independent, by more makes them dependent. With
    // P(E) = 4e-8 the product is exactly the double 1e-8, so P(EF) = 2e-8
    // differs from it by exactly 1e-8: that is not less, so not independent.
    ASSERT_EQ(2e-8 - 4e-8 * 0.25, 1e-8);
    const QSet<QString> both = {"C не зависит от D,   P(CD)=", "E не зависит от F,   P(EF)="};
    const QSet<QString> cdOnly = {"C не зависит от D,   P(CD)="};
    struct Case {
        double pE, pEF;
        QSet<QString> firsts;
    };
    const Case cases[] = {
        {0.25, 0.0625 + 5e-9, both},
        {0.25, 0.0625 + 2e-8, cdOnly},
        {4e-8, 1.5e-8, both},
        {4e-8, 2e-8, cdOnly},
    };
    for (const Case& c : cases) {
        ExperimentSwap shifted(Experiments[0]);
        shifted.Set('E', 'E', c.pE);
        shifted.Set('E', 'F', c.pEF);
        QSet<QString> firsts;
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            Repose(seed);
            firsts.insert(Box(frame, 0)->text());
        }
        EXPECT_EQ(firsts, c.firsts) << c.pE << " " << c.pEF;
    }
}

TEST_F(Relations, IndependenceTypedIntersectionWithinOneTenMillionth) {
    QWidget* frame = ReachStage(1, 6);
    const int zeroRow = PoseWithZeroRow(frame);
    AnswerIndependenceRight(frame);
    struct Case {
        const char* typed;
        bool right;
    };
    const Case cases[] = {
        {"1/9999999", false},  // a hair over 1e-7
        {"2/10000000", false},
        {"1/10000000", true},  // exactly 1e-7 in doubles
    };
    for (const Case& c : cases) {
        Edit(frame, zeroRow)->setText(c.typed);
        PressNext();
        EXPECT_EQ(Verdicts(6).back(), c.right
                                          ? QString("Правильный ответ")
                                          : QString("Неверно вычислена вероятность: ") + c.typed);
    }
    EXPECT_EQ(MainForm->StageIndex, 7);
}

TEST_F(Relations, IndependenceAnEmptyEditCountsAsZero) {
    QWidget* frame = ReachStage(1, 6);
    const int zeroRow = PoseWithZeroRow(frame);
    AnswerIndependenceRight(frame);
    Edit(frame, zeroRow)->clear();
    PressNext();
    EXPECT_EQ(Verdicts(6), QStringList({"Правильный ответ"}));
}

TEST_F(Relations, IndependenceJudgesRowsInOrderTickBeforeValue) {
    QWidget* frame = ReachStage(1, 6);
    // Wrong ticks in rows 2 and 5, a wrong value in row 3: row 2 is reported.
    AnswerIndependenceRight(frame);
    Box(frame, 1)->toggle();
    Box(frame, 4)->toggle();
    Edit(frame, 2)->setText("7/3");
    PressNext();
    EXPECT_EQ(Verdicts(6).back(), "Неверное утверждение: " + Box(frame, 1)->text());
    // A row with both its tick and its value wrong: the tick is reported.
    AnswerIndependenceRight(frame);
    Box(frame, 3)->toggle();
    Edit(frame, 3)->setText("7/3");
    PressNext();
    EXPECT_EQ(Verdicts(6).back(), "Неверное утверждение: " + Box(frame, 3)->text());
    EXPECT_EQ(Verdicts(6).size(), 2);
}

TEST_F(Relations, IndependenceThreeFailuresChangeCaptionsKeepTicksAndTexts) {
    QWidget* frame = ReachStage(1, 6);
    // Row 1 is always true: unticked, every check fails.
    const QList<bool> ticks = {false, false, true, true, false, false};
    const QStringList texts = {"1/16", "", "1/3+", "0", "2^-4", "x"};
    for (int k = 0; k < 6; ++k) {
        Box(frame, k)->setChecked(ticks[k]);
        Edit(frame, k)->setText(texts[k]);
    }
    const QStringList before = Captions(frame);
    PressNext();
    PressNext();
    PressNext();
    EXPECT_EQ(MainForm->PanelText(2), "Осталось 3 попытки из 3");
    EXPECT_EQ(Verdicts(6).size(), 3);
    EXPECT_NE(Captions(frame), before);
    EXPECT_EQ(Ticks(frame), ticks);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Edit(frame, k)->text(), texts[k]);
}

// ---- all three ----

namespace {

// The six statements a stage poses from `seed`, drawn the way the stages
// draw them: entry 0 from the list of true pairs, then random candidates
// (first letter mod `firstMod`, second mod 6, redrawn while it is not
// allowed), a candidate already present drawing both letters again.
QStringList DrawnPairs(std::uint32_t seed, const QString& truePairs, int firstMod, bool ordered) {
    SeedRandom(seed);
    const int n = int(truePairs.size() / 3);
    QString st = truePairs.mid(3 * (NextRandom() % n), 3);
    while (st.size() < 18) {
        const QChar a = QChar('A' + NextRandom() % firstMod);
        QChar b;
        do b = QChar('A' + NextRandom() % 6);
        while (ordered ? b <= a : b == a);
        const QString candidate = QString(a) + b + '|';
        if (!st.contains(candidate)) st += candidate;
    }
    QStringList pairs;
    for (int k = 0; k < 6; ++k) pairs << st.mid(3 * k, 2);
    return pairs;
}

// The true pairs of a stage in the order its list walks them.
QString TruePairs(int stage) {
    if (stage == 2) return QString::fromLatin1(CurrentExperiment->Inclusions);
    QString l;
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = stage == 6 ? x : char(x + 1); y <= 'F'; ++y)
            if (stage == 4 ? Incompatible(QChar(x), QChar(y)) : Independent(QChar(x), QChar(y)))
                l += QString(QChar(x)) + QChar(y) + '|';
    return l;
}

QString CaptionOf(int stage, const QString& pair) {
    const QChar x = pair[0], y = pair[1];
    if (stage == 2) return QString(x) + " влечет " + y;
    if (stage == 4) return QString(x) + " несовместно с " + y;
    return QString(x) + " не зависит от " + y + ",   P(" + x + y + ")=";
}

}  // namespace

TEST_F(Relations, StatementsFollowTheGeneratorDrawByDraw) {
    const struct {
        int stage, firstMod;
        bool ordered;
    } stages[] = {{2, 6, false}, {4, 5, true}, {6, 5, true}};
    for (int variant : {1, 16}) {
        for (const auto& s : stages) {
            QWidget* frame = ReachStage(variant, s.stage);
            for (std::uint32_t seed : {1u, 5u, 42u}) {
                SCOPED_TRACE(testing::Message()
                             << "variant " << variant << " stage " << s.stage << " seed " << seed);
                QStringList expected;
                for (const QString& pair :
                     DrawnPairs(seed, TruePairs(s.stage), s.firstMod, s.ordered))
                    expected << CaptionOf(s.stage, pair);
                Repose(seed);
                EXPECT_EQ(Captions(frame), expected);
            }
        }
    }
}

TEST_F(Relations, ProbabilityQuestionIsOnTheStatementOfTheNextDraw) {
    for (int stage : {2, 4}) {
        for (bool russian : {false, true}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " russian " << russian);
            QLocale::setDefault(russian ? QLocale(QLocale::Russian, QLocale::Russia)
                                        : QLocale::c());
            QWidget* frame = ReachStage(1, stage);
            TickTruth(frame, stage == 2 ? Implies : Incompatible);
            SeedRandom(7 + stage);
            const QString pair = Captions(frame)[NextRandom() % 6];
            const QChar x = FirstLetter(pair), y = SecondLetter(pair);
            QString expected =
                QString(x) + ';' + FloatToStr(P(x)) + '|' + y + ';' + FloatToStr(P(y)) + '|';
            if (stage == 4) {
                const double s = P(x) + P(y);
                expected += QString(x) + '+' + y + ';' + FloatToStr(s - P(x, y)) + '|';
            }
            QString request;
            AnswerNextModal([&](QWidget* d) {
                request = static_cast<TInputDialog*>(d)->Request;
                AnswerDialogRight(d);
            });
            SeedRandom(7 + stage);
            PressNext();
            QLocale::setDefault(QLocale::c());
            EXPECT_EQ(request, expected);
            // No probability of the catalogue is 0 or 1: every value has a
            // decimal separator, the user's.
            EXPECT_EQ(request.contains(','), russian);
            EXPECT_EQ(Verdicts(stage), QStringList({"Правильный ответ"}));
        }
    }
}

TEST_F(Relations, TypingOneQuarterKeyByKeyLeavesOneNoteForHalfAnExpression) {
    const QStringList keys = {"1", "/", "4"};
    const QStringList values = {"1", "1", "0.25"};
    // An edit of the independence stage.
    QWidget* frame = ReachStage(1, 6);
    QStringList hints;
    for (const QString& key : keys) {
        QTest::keyClicks(Edit(frame, 3), key);
        hints << Edit(frame, 3)->toolTip();
    }
    EXPECT_EQ(hints, values);
    EXPECT_EQ(NotesOf(6), QStringList({"ожидалось число"}));

    // A row of the input dialog: the note goes under the stage that asked.
    frame = ReachStage(1, 2);
    TickTruth(frame, Implies);
    hints.clear();
    AnswerNextModal([&](QWidget* d) {
        auto* edit = Find<QLineEdit>(d, "Edit2");
        for (const QString& key : keys) {
            QTest::keyClicks(edit, key);
            hints << edit->toolTip();
        }
        QTest::mouseClick(Find<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
    });
    PressNext();
    EXPECT_EQ(hints, values);
    EXPECT_EQ(NotesOf(2), QStringList({"ожидалось число"}));
}
