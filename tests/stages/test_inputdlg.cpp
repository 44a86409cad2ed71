// The probability input dialog, shown modally and answered through its own
// edits and buttons.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "calculator/calcform.h"
#include "judging.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stagekit/inputdlg.h"
#include "support/guitest.h"

namespace {

using InputDialog = FormsTest;

QLineEdit* EditOf(QWidget* d, int row) {
    return Find<QLineEdit>(d, QStringLiteral("Edit%1").arg(row).toLatin1().constData());
}
QLabel* LabelOf(QWidget* d, int row) {
    return Find<QLabel>(d, QStringLiteral("Label%1").arg(row).toLatin1().constData());
}

// Shows the dialog modally with `request`, types `answers` into its rows and
// presses OK; returns the modal result.
int Answer(TInputDialog& dialog, const QString& request, const QStringList& answers) {
    dialog.Request = request;
    AnswerNextModal([answers](QWidget* d) {
        for (int i = 0; i < answers.size(); ++i) {
            EditOf(d, i + 1)->clear();
            QTest::keyClicks(EditOf(d, i + 1), answers[i]);
        }
        QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    return dialog.exec();
}

// Which of the three rows are shown, as "110" for rows 1 and 2.
QString ShownRows(QWidget* d) {
    QString shown;
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(LabelOf(d, row)->isHidden(), EditOf(d, row)->isHidden());
        shown += EditOf(d, row)->isHidden() ? '0' : '1';
    }
    return shown;
}

class LocaleGuard {
  public:
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST_F(InputDialog, DrawnPlacesAndTexts) {
    TInputDialog d(MainForm);
    d.Request = "B;0.3125|D;0.25|B+D;0.5625|";
    d.show();
    EXPECT_EQ(d.objectName(), "InputDialog");
    EXPECT_EQ(d.windowTitle(), "Введите вероятности событий");
    EXPECT_EQ(d.windowModality(), Qt::WindowModal);
    EXPECT_GE(d.width(), 384);
    EXPECT_GE(d.height(), 144);
    QWidget* bevel = Find<QWidget>(&d, "Bevel1");
    EXPECT_GE(bevel->width(), 281);
    EXPECT_GE(bevel->height(), 129);
    auto* ok = Find<QPushButton>(&d, "OKBtn");
    auto* cancel = Find<QPushButton>(&d, "CancelBtn");
    // The rows inside the bevel, one under the other, each label left of its
    // field; the buttons right of the bevel, OK above Cancel.
    for (int row = 1; row <= 3; ++row) {
        QLabel* label = LabelOf(&d, row);
        QLineEdit* edit = EditOf(&d, row);
        EXPECT_TRUE(bevel->rect().contains(label->geometry()));
        EXPECT_TRUE(bevel->rect().contains(edit->geometry()));
        EXPECT_LT(label->geometry().right(), edit->x());
        EXPECT_GE(edit->width(), 121);
        EXPECT_GE(label->width(), label->sizeHint().width());
        if (row > 1) {
            EXPECT_GT(edit->y(), EditOf(&d, row - 1)->geometry().bottom());
        }
    }
    EXPECT_EQ(LabelOf(&d, 3)->text(), "Событие B+D");
    EXPECT_TRUE(Find<QLabel>(&d, "Label4")->isHidden());
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancel->text(), "Отмена");
    EXPECT_GT(ok->mapTo(&d, QPoint()).x(), bevel->geometry().right());
    EXPECT_LT(ok->geometry().bottom(), cancel->y());
    EXPECT_GE(ok->width(), ok->sizeHint().width());
    d.hide();
    EXPECT_TRUE(TInputDialog(MainForm).Request.isEmpty());
}

TEST_F(InputDialog, TwoRecordsShowTwoRowsAndJudgeOnlyThem) {
    TInputDialog d(MainForm);
    QString shown, label1, label2;
    d.Request = "B;0.3125|A;0.9375|";
    AnswerNextModal([&](QWidget* w) {
        shown = ShownRows(w);
        label1 = LabelOf(w, 1)->text();
        label2 = LabelOf(w, 2)->text();
        QTest::keyClicks(EditOf(w, 1), "5/16");
        QTest::keyClicks(EditOf(w, 2), "15/16");
        // The hidden third row is empty and must not matter.
        QTest::mouseClick(Find<QPushButton>(w, "OKBtn"), Qt::LeftButton);
    });
    EXPECT_EQ(d.exec(), 1);
    EXPECT_EQ(shown, "110");
    EXPECT_EQ(label1, "Событие B");
    EXPECT_EQ(label2, "Событие A");
    EXPECT_EQ(d.Expected[0], 0.3125);
    EXPECT_EQ(d.Expected[1], 0.9375);
}

TEST_F(InputDialog, ToleranceOfOneMillionth) {
    struct Case {
        const char* request;
        const char* typed;
        int result;
    };
    const Case cases[] = {
        {"A;0.9375|", "15/16", 1},
        {"A;0.9375|", "9375/10000", 1},
        {"A;0.9375|", "937/1000", 4},  // 0.0005 off
        {"A;0.5|", "5000009/10000000", 1},
        {"A;0.5|", "5000011/10000000", 4},
        // A difference of exactly 1e-6 in doubles passes, a hair more does not.
        {"A;0|", "1/1000000", 1},
        {"A;0|", "1000001/1000000000000", 4},
        {"A;0|", "", 1},  // empty counts as 0
        {"A;0.25|", "", 4},
        // A value that is not a number is never right.
        {"A;0.25|", "0^-1-0^-1", 4},
        // The first wrong row decides, wherever it stands.
        {"A;0.25|B;0.5|C;0.75|", "1/4,1/2,3/4", 1},
        {"A;0.25|B;0.5|C;0.75|", "1/4,1/2,1/4", 4},
        {"A;0.25|B;0.5|C;0.75|", "1/2,1/2,3/4", 4},
    };
    for (const Case& c : cases) {
        TInputDialog d(MainForm);
        const QStringList answers = QString(c.typed).split(',');
        EXPECT_EQ(Answer(d, c.request, answers), c.result) << c.request << " " << c.typed;
    }
}

TEST_F(InputDialog, CancelEscapeAndCloseBoxGiveTwo) {
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* d) { QTest::mouseClick(Find<QPushButton>(d, "CancelBtn"), Qt::LeftButton); },
        [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](QWidget* d) { d->close(); },
    };
    for (const auto& way : ways) {
        TInputDialog d(MainForm);
        d.Request = "A;0.25|";
        // A right answer is typed but not judged.
        AnswerNextModal([&way](QWidget* w) {
            QTest::keyClicks(EditOf(w, 1), "1/4");
            way(w);
        });
        EXPECT_EQ(d.exec(), 2);
        EXPECT_TRUE(d.isHidden());
    }
    TInputDialog d(MainForm);
    d.reject();
    EXPECT_EQ(d.result(), 2);
}

TEST_F(InputDialog, ShownAgainKeepsTextsAndRereadsRequest) {
    TInputDialog d(MainForm);
    EXPECT_EQ(Answer(d, "A;0.25|B;0.5|", {"1/4", "1/3"}), 4);
    // The same instance with a three-record request: the typed texts stay.
    QString kept1, kept2, label3, shown;
    d.Request = "B;0.3125|D;0.25|B+D;0.5625|";
    AnswerNextModal([&](QWidget* w) {
        kept1 = EditOf(w, 1)->text();
        kept2 = EditOf(w, 2)->text();
        label3 = LabelOf(w, 3)->text();
        shown = ShownRows(w);
        w->close();
    });
    EXPECT_EQ(d.exec(), 2);
    EXPECT_EQ(kept1, "1/4");
    EXPECT_EQ(kept2, "1/3");
    EXPECT_EQ(label3, "Событие B+D");
    EXPECT_EQ(shown, "111");
    EXPECT_EQ(d.Expected[2], 0.5625);
}

TEST_F(InputDialog, HintIsTheValueTypedSoFarWithLocaleSeparator) {
    LocaleGuard russian(QLocale(QLocale::Russian, QLocale::Russia));
    TInputDialog d(MainForm);
    QStringList hints;
    d.Request = "B;0,3125|";
    AnswerNextModal([&](QWidget* w) {
        for (const char* key : {"5", "/", "1", "6"}) {
            QTest::keyClicks(EditOf(w, 1), key);
            hints << EditOf(w, 1)->toolTip();
        }
        QTest::mouseClick(Find<QPushButton>(w, "OKBtn"), Qt::LeftButton);
    });
    // The expected value is read with the Russian decimal comma.
    EXPECT_EQ(d.exec(), 1);
    EXPECT_EQ(d.Expected[0], 0.3125);
    // "5/" cannot be read whole: its hint is the evaluator's note.
    EXPECT_EQ(hints, QStringList({"5", "ожидалось число", "5", "0,3125"}));
    // Typing files nothing in the progress tree.
    EXPECT_TRUE(AllNotes().isEmpty());
}

TEST_F(InputDialog, MalformedRequestsNeverCrashNorPassAnUnreadableRow) {
    struct Case {
        const char* request;
        const char* shown;
        int resultWithEmptyEdits;
    };
    const Case cases[] = {
        {"", "000", 1},                  // no rows, nothing wrong
        {"A;0", "000", 1},               // unterminated: not a record
        {"A|", "100", 4},                // no ';': the row can never be right
        {"A;x|", "100", 4},              // not a number
        {"A;|", "100", 4},               // no number at all
        {"||", "110", 4},                // empty records
        {"A;0|B;0|C;0|D;0|", "111", 1},  // a fourth record is ignored
        {";0|", "100", 1},               // an empty label is still a row
    };
    for (const Case& c : cases) {
        TInputDialog d(MainForm);
        d.Request = c.request;
        QString shown;
        AnswerNextModal([&](QWidget* w) {
            shown = ShownRows(w);
            QTest::mouseClick(Find<QPushButton>(w, "OKBtn"), Qt::LeftButton);
        });
        EXPECT_EQ(d.exec(), c.resultWithEmptyEdits) << c.request;
        EXPECT_EQ(shown, c.shown) << c.request;
    }
    EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(InputDialog, ARowThatCannotBeReadKeepsTheDialogOpenAndNothingIsJudged) {
    TInputDialog d(MainForm);
    d.Request = "B;0.3125|D;0.25|";
    bool stayed = false;
    QString message, second;
    AnswerNextModal([&](QWidget* w) {
        QTest::keyClicks(EditOf(w, 1), "5/16+");
        QTest::keyClicks(EditOf(w, 2), "1/4");
        QTest::mouseClick(Find<QPushButton>(w, "OKBtn"), Qt::LeftButton);
        stayed = w->isVisible();
        message = Find<QLabel>(w, "Edit1Message")->text();
        second = Find<QLabel>(w, "Edit2Message")->isVisible() ? "shown" : "hidden";
        EXPECT_TRUE(EditOf(w, 1)->property("evalProblem").toBool());
        EXPECT_EQ(w->focusWidget(), EditOf(w, 1));
        // Mended, the rows are judged.
        EditOf(w, 1)->setText("5/16");
        QTest::keyClick(EditOf(w, 2), Qt::Key_Return);
    });
    EXPECT_EQ(d.exec(), 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(message,
              "ожидалось число\nВведите дробь или выражение, например 5/16 или "
              "1-(1/2)^4");
    EXPECT_EQ(second, "hidden");
    EXPECT_EQ(d.WrongRow, -1);
}

TEST_F(InputDialog, TheWrongRowIsMarkedAndNamedAndAnEmptyOneCalledEmpty) {
    struct Case {
        QStringList typed;
        int wrongRow;
        QString verdict;
    };
    const Case cases[] = {
        {{"5/16", "1/3", "9/16"}, 1, "P(D): 1/3 — неправильный ответ"},
        {{"5/16", "1/4", ""}, 2, "P(B+D): поле пусто — неправильный ответ"},
        {{"1/2", "1/3", "1"}, 0, "P(B): 1/2 — неправильный ответ"},
        {{"10/32", "1/4", "5/16+1/4"}, -1, ""},
    };
    for (const Case& c : cases) {
        TInputDialog d(MainForm);
        const int result = Answer(d, "B;0.3125|D;0.25|B+D;0.5625|", c.typed);
        EXPECT_EQ(result, c.wrongRow < 0 ? 1 : 4);
        EXPECT_EQ(d.WrongRow, c.wrongRow);
        EXPECT_EQ(d.WrongRowVerdict(), c.verdict);
        for (int row = 1; row <= 3; ++row) {
            auto* message = Find<QLabel>(&d, QStringLiteral("Edit%1Message").arg(row).toLatin1());
            EXPECT_EQ(message->text(), row - 1 == c.wrongRow ? "неправильный ответ" : "") << row;
        }
    }
}

namespace {

// Types `text` into `window` as the window system delivers keys, to the
// focus widget of that window; a window blocked by a modal one drops them.
void TypeIntoWindow(QWidget* window, QWidget* focus, const QString& text) {
    focus->setFocus();
    for (QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
}

}  // namespace

TEST_F(InputDialog, TheCalculatorTakesKeysWhileTheDialogWaitsAndTheMainWindowDoesNot) {
    ChooseVariant(1);
    QLineEdit* answer = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    QLineEdit* expression = Find<QLineEdit>(Form3, "Edit1");
    // As it is now, a window of its own, and as a tool window of the main
    // window beside it.
    for (bool tool : {false, true}) {
        SCOPED_TRACE(tool ? "tool window" : "window of its own");
        if (tool) {
            Form3->setParent(MainForm, Qt::Tool);
            Form3->show();
            ASSERT_EQ(Form3->windowHandle()->transientParent(), MainForm->windowHandle());
        }
        expression->clear();
        answer->clear();
        TInputDialog d(MainForm->CalcProbDialg1);
        d.Request = "B;0.3125|";
        QString inCalculator, inMain, inDialog;
        AnswerNextModal([&](QWidget* w) {
            TypeIntoWindow(Form3, expression, "1/2+1/4");
            inCalculator = expression->text();
            TypeIntoWindow(MainForm, answer, "7");
            inMain = answer->text();
            inDialog = EditOf(w, 1)->text();
            QTest::mouseClick(Find<QPushButton>(w, "CancelBtn"), Qt::LeftButton);
        });
        EXPECT_EQ(d.exec(), 2);
        EXPECT_EQ(inCalculator, "1/2+1/4");
        EXPECT_EQ(inMain, "");
        EXPECT_EQ(inDialog, "");
        if (tool) {
            // Closed, the dialog leaves the calculator where it hung.
            EXPECT_EQ(Form3->windowHandle()->transientParent(), MainForm->windowHandle());
        }
    }
}
