#include "stages/calcprobdlg.h"

#include <QLabel>
#include <QLineEdit>

#include "model/experiment.h"
#include "model/random.h"
#include "shell/progress.h"
#include "stages/inputdlg.h"

namespace {

constexpr double kTolerance = 0.0001;

}  // namespace

TCalcProbDialg::TCalcProbDialg(QWidget* parent) : TDialogFrame(parent) {
    Label1 = new QLabel(QStringLiteral("событие"), this);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(0, 0);
    Label1->adjustSize();

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(0, 80, 121, 21);
    connect(Edit1, &QLineEdit::textChanged, this, &TCalcProbDialg::Edit1Change);

    GrowToHold(121, 101);
}

void TCalcProbDialg::Setup() {
    EventIndex = static_cast<std::int8_t>(NextRandom() % 6);
    Label1->setText(QStringLiteral("Вычислите вероятность события %1 \n"
                                   "и введите ответ в виде арифметического выражения\n"
                                   "или в виде рациональной дроби")
                        .arg(QChar('A' + EventIndex)));
    Label1->adjustSize();
    // The question is wider than the field under it.
    GrowToHold(121, 101);
}

bool TCalcProbDialg::CheckAnswer() {
    TDialogFrame::CheckAnswer();
    const double p = Prob(*CurrentExperiment, EventIndex);
    const QString typed = Edit1->text();
    if (!WithinTolerance(p, TypedValue(typed), kTolerance)) {
        AddProgressNote(QStringLiteral("Неправильный ответ: ") + typed);
        return false;
    }
    AddProgressNote(QStringLiteral("Правильный ответ: ") + typed);
    return true;
}

void TCalcProbDialg::Edit1Change() {
    ShowValueAsHint(Edit1);
}
