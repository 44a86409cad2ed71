#include "stages/indepdlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "model/experiment.h"
#include "shell/progress.h"
#include "stages/inputdlg.h"
#include "stages/statements.h"

namespace {

constexpr double kTolerance = 1e-7;

const int kBoxTops[6] = {31, 61, 92, 123, 154, 185};
const int kEditTops[6] = {31, 62, 93, 123, 153, 184};

QString Caption(QChar x, QChar y) {
    return QString(x) + QStringLiteral(" не зависит от ") + y + QStringLiteral(",   P(") + x + y +
           QStringLiteral(")=");
}

double Joint(QChar x, QChar y) {
    return Prob(*CurrentExperiment, x.unicode(), y.unicode());
}

bool Independent(QChar x, QChar y) {
    return AreIndependent(*CurrentExperiment, x.unicode(), y.unicode());
}

}  // namespace

TIndependenceDialog::TIndependenceDialog(QWidget* parent) : TDialogFrame(parent) {
    Label1 = new QLabel(QStringLiteral("Отметьте все пары независимых событий"), this);
    Label1->setObjectName("Label1");
    Label1->move(0, 0);
    Label1->adjustSize();

    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(QStringLiteral("CheckBox%1").arg(i + 1), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        box->setToolTip(QStringLiteral("Отметьте, если утверждение верно"));
        CheckBoxes[i] = box;

        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setToolTip(QStringLiteral("Введите вероятность пересечения"));
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { Edit1Change(edit); });
        Edits[i] = edit;
    }
    // The captions were drawn 201 wide, with the edits overlapping their last
    // pixel; in this font "X не зависит от Y,   P(XY)=" needs more, so the
    // boxes take the widest caption any pair can give and the edits stand
    // just right of them.
    int boxWidth = 201;
    for (char x = 'A'; x <= 'E'; ++x)
        for (char y = x + 1; y <= 'F'; ++y) {
            CheckBoxes[0]->setText(Caption(QChar(x), QChar(y)));
            boxWidth = std::max(boxWidth, CheckBoxes[0]->sizeHint().width());
        }
    const int editLeft = boxWidth > 201 ? boxWidth : 200;
    for (int i = 0; i < 6; ++i) {
        CheckBoxes[i]->setText(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i]->setGeometry(0, kBoxTops[i], boxWidth, 17);
        Edits[i]->setGeometry(editLeft, kEditTops[i], 121, 21);
    }
    GrowToHold(321, 205);
}

void TIndependenceDialog::Setup() {
    Statements = DrawStatements(IndependentPairs(*CurrentExperiment), true);
    for (int k = 0; k < 6; ++k)
        CheckBoxes[k]->setText(Caption(Statements[3 * k], Statements[3 * k + 1]));
}

bool TIndependenceDialog::CheckAnswer() {
    TDialogFrame::CheckAnswer();
    for (int k = 0; k < 6; ++k) {
        const QChar x = Statements[3 * k], y = Statements[3 * k + 1];
        if (Independent(x, y) != CheckBoxes[k]->isChecked()) {
            AddProgressNote(QStringLiteral("Неверное утверждение: ") + CheckBoxes[k]->text());
            return false;
        }
        const QString typed = Edits[k]->text();
        if (!WithinTolerance(Joint(x, y), TypedValue(typed), kTolerance)) {
            AddProgressNote(QStringLiteral("Неверно вычислена вероятность: ") + typed);
            return false;
        }
    }
    AddProgressNote(QStringLiteral("Правильный ответ"));
    return true;
}

void TIndependenceDialog::Edit1Change(QLineEdit* sender) {
    ShowValueAsHint(sender);
}
