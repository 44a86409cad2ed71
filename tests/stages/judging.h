#pragma once
// What a student who knows the answers does on the judging stages: the
// answers come from the current experiment's table at test time.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <ostream>
#include <string>

#include "model/experiment.h"
#include "ratcalc/evaluator.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stagekit/dlgframe.h"
#include "stages/calcprobdlg.h"
#include "support/guitest.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace judging {

inline double P(QChar x) {
    return Prob(*ShownExperiment(), x.unicode());
}
inline double P(QChar x, QChar y) {
    return Prob(*ShownExperiment(), x.unicode(), y.unicode());
}

// A fraction the evaluator reads, worth p within 1e-12 (every table cell is
// a fraction with a denominator of at most 10^5).
inline QString FractionText(double p) {
    for (long long d = 1; d <= 100000; ++d) {
        const double n = std::round(p * double(d));
        if (std::fabs(n / double(d) - p) < 1e-12)
            return QStringLiteral("%1/%2").arg(static_cast<long long>(n)).arg(d);
    }
    ADD_FAILURE() << "no short fraction for " << p;
    return QString();
}

// The two letters a statement caption names: the first character, and the
// letter after the verb ("X влечет Y", "X несовместно с Y",
// "X не зависит от Y,   P(XY)=").
inline QChar FirstLetter(const QString& caption) {
    return caption.at(0);
}
inline QChar SecondLetter(const QString& caption) {
    const qsizetype p = caption.indexOf(QStringLiteral("P("));
    return p >= 0 ? caption.at(p + 3) : caption.back();
}

inline bool Implies(QChar x, QChar y) {
    const std::string& inc = ShownExperiment()->Inclusions;
    for (std::size_t i = 0; i + 1 < inc.size(); i += 3)
        if (inc[i] == x.toLatin1() && inc[i + 1] == y.toLatin1()) return true;
    return false;
}
inline bool Incompatible(QChar x, QChar y) {
    return P(x, y) == 0.0;
}
inline bool Independent(QChar x, QChar y) {
    return std::fabs(P(x, y) - P(x) * P(y)) < 1e-8;
}

inline QCheckBox* Box(QWidget* frame, int k) {
    return frame->findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(k + 1));
}
inline QLineEdit* Edit(QWidget* frame, int k) {
    return frame->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(k + 1));
}

// Ticks exactly the boxes whose statement is true.
template <class Truth>
void TickTruth(QWidget* frame, Truth truth) {
    for (int k = 0; k < 6; ++k) {
        QCheckBox* box = Box(frame, k);
        const QString c = box->text();
        box->setChecked(truth(FirstLetter(c), SecondLetter(c)));
    }
}

// The right value of an input dialog row labelled "Событие X" or "Событие X∪Y".
inline double RowValue(const QString& label) {
    const QString event = label.mid(QStringLiteral("Событие ").size());
    if (event.size() == 3 && event.at(1) == QChar(0x222A)) {
        const QChar x = event.at(0), y = event.at(2);
        return P(x) + P(y) - P(x, y);
    }
    EXPECT_EQ(event.size(), 1) << qPrintable(label);
    return P(event.at(0));
}

// Types the right value into every visible row of the input dialog, as a
// student does, and presses OK.
inline void AnswerDialogRight(QWidget* dialog) {
    for (int row = 1; row <= 3; ++row) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label%1").arg(row));
        ASSERT_TRUE(edit && label);
        if (edit->isHidden()) continue;
        edit->clear();
        QTest::keyClicks(edit, FractionText(RowValue(label->text())));
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
}

// Types into row 1 its value rounded to four decimals (with a comma), the
// right values into the other rows, and presses OK.
inline void AnswerDialogRightExceptNear(QWidget* dialog) {
    for (int row = 1; row <= 3; ++row) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("Label%1").arg(row));
        ASSERT_TRUE(edit && label);
        if (edit->isHidden()) continue;
        edit->clear();
        const double v = RowValue(label->text());
        QTest::keyClicks(edit,
                         row == 1 ? QString::number(v, 'f', 4).replace('.', ',') : FractionText(v));
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
}

// The event letter of the probability stage's question.
inline QChar AskedLetter() {
    const QString q = Find<QLabel>(MainForm->CalcProbDialg1, "Label1")->text();
    const QString lead = QStringLiteral("Вычислите вероятность события ");
    EXPECT_TRUE(q.startsWith(lead)) << qPrintable(q);
    return q.at(lead.size());
}

// The lines of a stage in the progress tree without the calculator's notes:
// its verdicts and renewals (the answer fields evaluate as the student types
// without filing anything there).
inline QStringList Verdicts(int stage) {
    static const QStringList evaluator = {
        EvalMsgInvalidChars,  EvalMsgParenExpected, EvalMsgNumberExpected, EvalMsgDivisionByZero,
        EvalMsgRationalPower, EvalMsgTooDeep,       EvalMsgTooBig,         EvalMsgTooComplex};
    QStringList v;
    for (const QString& n : NotesOf(stage))
        if (!evaluator.contains(n)) v << n;
    return v;
}

// A verdict that passes a stage: "P(B): 5/16 — правильный ответ" on the
// probability stage, "Правильный ответ" on the relation stages.
inline bool IsRightVerdict(const QString& v) {
    return v == QStringLiteral("Правильный ответ") ||
           (v.startsWith(QStringLiteral("P(")) &&
            v.endsWith(QStringLiteral(" — правильный ответ")));
}

// The verdict on `typed` as the answer about `object` ("P(B)", "P(B+D)"):
// an empty answer is called empty.
inline QString AnswerLine(const QString& object, const QString& typed, bool right) {
    return QStringLiteral("%1: %2 — %3")
        .arg(object)
        .arg(typed.trimmed().isEmpty() ? QStringLiteral("поле пусто") : typed)
        .arg(right ? QStringLiteral("правильный ответ") : QStringLiteral("неправильный ответ"));
}

// The probability stage's verdict on `typed` for the event `letter`.
inline QString CalcVerdict(QChar letter, const QString& typed, bool right) {
    return AnswerLine(QStringLiteral("P(%1)").arg(letter), typed, right);
}

}  // namespace judging
