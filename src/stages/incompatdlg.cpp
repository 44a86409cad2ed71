#include "stages/incompatdlg.h"

#include <QCheckBox>
#include <QLabel>

#include "model/experiment.h"
#include "model/random.h"
#include "platform/convert.h"
#include "shell/progress.h"
#include "stages/inputdlg.h"
#include "stages/statements.h"

namespace {

QString Caption(QChar x, QChar y) {
    return QString(x) + QStringLiteral(" несовместно с ") + y;
}

bool Incompatible(QChar x, QChar y) {
    return AreIncompatible(*CurrentExperiment, x.unicode(), y.unicode());
}

}  // namespace

TIncompatibleDialog::TIncompatibleDialog(QWidget* parent) : TDialogFrame(parent) {
    Label1 = new QLabel(QStringLiteral("Отметьте пары несовместных событий"), this);
    Label1->setObjectName("Label1");
    Label1->move(0, 0);
    Label1->adjustSize();

    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(QStringLiteral("CheckBox%1").arg(i + 1), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i] = box;
    }
    // Wide enough for the widest caption any pair can give.
    int needed = 0;
    for (char x = 'A'; x <= 'E'; ++x)
        for (char y = x + 1; y <= 'F'; ++y) {
            CheckBoxes[0]->setText(Caption(QChar(x), QChar(y)));
            needed = std::max(needed, CheckBoxes[0]->sizeHint().width());
        }
    for (int i = 0; i < 6; ++i) {
        CheckBoxes[i]->setText(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i]->setGeometry(0, 32 + 32 * i, std::max(i == 5 ? 209 : 201, needed), 17);
    }
    GrowToHold(209, 225);
}

TIncompatibleDialog::~TIncompatibleDialog() = default;

void TIncompatibleDialog::Setup() {
    Statements = DrawStatements(IncompatiblePairs(*CurrentExperiment), true);
    for (int k = 0; k < 6; ++k)
        CheckBoxes[k]->setText(Caption(Statements[3 * k], Statements[3 * k + 1]));
}

bool TIncompatibleDialog::CheckAnswer() {
    TDialogFrame::CheckAnswer();
    InputDialog = std::make_unique<TInputDialog>(this);
    for (int k = 0; k < 6; ++k) {
        if (Incompatible(Statements[3 * k], Statements[3 * k + 1]) != CheckBoxes[k]->isChecked()) {
            AddProgressNote(QStringLiteral("Неверное утверждение: ") + CheckBoxes[k]->text());
            return false;
        }
    }
    const int j = NextRandom() % 6;
    const QChar x = Statements[3 * j], y = Statements[3 * j + 1];
    const double px = Prob(*CurrentExperiment, x.unicode());
    const double py = Prob(*CurrentExperiment, y.unicode());
    // The sum is rounded to a double before the joint probability comes off.
    const double s = px + py;
    const double sum = s - Prob(*CurrentExperiment, x.unicode(), y.unicode());
    InputDialog->Request = QString(x) + ';' + FloatToStr(px) + '|' + y + ';' + FloatToStr(py) +
                           '|' + x + '+' + y + ';' + FloatToStr(sum) + '|';
    if (InputDialog->exec() == TInputDialog::AllRight) {
        AddProgressNote(QStringLiteral("Правильный ответ"));
        return true;
    }
    AddProgressNote(QStringLiteral("Неверно вычислены вероятности"));
    return false;
}
