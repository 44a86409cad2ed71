// The probability input dialog, shown modally and answered through its own
// edits and buttons.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "judging.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stages/inputdlg.h"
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

TEST_F(InputDialog, DesignGeometryAndTexts) {
    TInputDialog d(MainForm);
    EXPECT_EQ(d.objectName(), "InputDialog");
    EXPECT_EQ(d.windowTitle(), "Введите вероятности событий");
    EXPECT_EQ(d.size(), QSize(384, 144));
    EXPECT_EQ(Find<QWidget>(&d, "Bevel1")->geometry(), QRect(8, 8, 281, 129));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(LabelOf(&d, row)->pos(), QPoint(24, 24 + 40 * (row - 1)));
        EXPECT_EQ(LabelOf(&d, row)->text(), "Событие");
        EXPECT_EQ(EditOf(&d, row)->geometry(), QRect(152, 24 + 40 * (row - 1), 121, 21));
    }
    auto* ok = Find<QPushButton>(&d, "OKBtn");
    auto* cancel = Find<QPushButton>(&d, "CancelBtn");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), QRect(300, 8, 75, 25));
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(cancel->geometry(), QRect(300, 38, 75, 25));
    EXPECT_TRUE(d.Request.isEmpty());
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
    EXPECT_EQ(hints, QStringList({"5", "5", "5", "0,3125"}));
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
