#include "stages/inclusiondlg.h"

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
    return QString(x) + QStringLiteral(" влечет ") + y;
}

// Whether "XY|" is one of the experiment's inclusion pairs, X implying Y.
bool Implies(const std::string& inclusions, QChar x, QChar y) {
    for (std::size_t i = 0; i + 1 < inclusions.size(); i += 3)
        if (inclusions[i] == x.toLatin1() && inclusions[i + 1] == y.toLatin1()) return true;
    return false;
}

}  // namespace

TInclusionDialog::TInclusionDialog(QWidget* parent) : TDialogFrame(parent) {
    Label1 = new QLabel(QStringLiteral("Отметьте правильные утверждения"), this);
    Label1->setObjectName("Label1");
    Label1->move(0, 0);
    Label1->adjustSize();

    // The boxes were drawn 97 wide, which cuts "X влечет Y" in this font:
    // every box gets the width of the widest caption any pair can give.
    int width = 97;
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(QStringLiteral("CheckBox%1").arg(i + 1), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i] = box;
    }
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = 'A'; y <= 'F'; ++y) {
            CheckBoxes[0]->setText(Caption(QChar(x), QChar(y)));
            width = std::max(width, CheckBoxes[0]->sizeHint().width());
        }
    for (int i = 0; i < 6; ++i) {
        CheckBoxes[i]->setText(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i]->setGeometry(16, 40 + 32 * i, width, 17);
    }
    GrowToHold(183, 233);
}

TInclusionDialog::~TInclusionDialog() = default;

void TInclusionDialog::Setup() {
    Statements = DrawStatements(CurrentExperiment->Inclusions, false);
    for (int k = 0; k < 6; ++k)
        CheckBoxes[k]->setText(Caption(Statements[3 * k], Statements[3 * k + 1]));
}

bool TInclusionDialog::CheckAnswer() {
    TDialogFrame::CheckAnswer();
    InputDialog = std::make_unique<TInputDialog>(this);
    const std::string& inclusions = CurrentExperiment->Inclusions;
    for (int k = 0; k < 6; ++k) {
        const bool t = Implies(inclusions, Statements[3 * k], Statements[3 * k + 1]);
        if (t != CheckBoxes[k]->isChecked()) {
            AddProgressNote(QStringLiteral("Неверное утверждение: ") + CheckBoxes[k]->text());
            return false;
        }
    }
    const int j = NextRandom() % 6;
    const QChar x = Statements[3 * j], y = Statements[3 * j + 1];
    InputDialog->Request = QString(x) + ';' + FloatToStr(Prob(*CurrentExperiment, x.unicode())) +
                           '|' + y + ';' + FloatToStr(Prob(*CurrentExperiment, y.unicode())) + '|';
    int result = InputDialog->exec();
    while (result == TInputDialog::SomeWrong) {
        AddProgressNote(QStringLiteral("Неправильно вычислены вероятности"));
        result = InputDialog->exec();
    }
    if (result == TInputDialog::AllRight) {
        AddProgressNote(QStringLiteral("Правильный ответ"));
        return true;
    }
    return false;
}
