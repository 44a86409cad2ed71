#include "stages/indepdlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QLineEdit>

#include "model/experiment.h"
#include "model/relations.h"
#include "platform/exprfield.h"
#include "stagekit/inputdlg.h"
#include "stagekit/progress.h"
#include "stagekit/statements.h"

namespace {

constexpr double kTolerance = 1e-7;
constexpr int kFrameWidth = 321;
constexpr int kFrameHeight = 205;
constexpr int kFieldWidth = 121;
constexpr int kLongestText = 32767;

double Joint(QChar x, QChar y) {
    return Prob(*CurrentExperiment, x.unicode(), y.unicode());
}

}  // namespace

TIndependenceDialog::TIndependenceDialog(QWidget* parent)
    : TRelationStage(tr("Отметьте все пары независимых событий"), true, parent) {
    for (int i = 0; i < 6; ++i) {
        CheckBoxes[i]->setToolTip(tr("Отметьте, если утверждение верно"));
        auto* field = new TExprField(QStringLiteral("Edit%1").arg(i + 1), this);
        field->SetDesignHint(tr("Введите вероятность пересечения"));
        field->Edit()->setMinimumWidth(kFieldWidth);
        field->AddTo(Rows, 2 * i, 1);
        connect(field, &TExprField::Edited, this, &TDialogFrame::StateChanged);
        connect(field, &TExprField::EnterPressed, this, &TDialogFrame::CheckRequested);
        Fields[i] = field;
        Edits[i] = field->Edit();
    }
    Rows->setColumnStretch(2, 1);
    FinishLayout(kFrameWidth, kFrameHeight);
}

bool TIndependenceDialog::Relation(QChar x, QChar y) const {
    return AreIndependent(*CurrentExperiment, x.unicode(), y.unicode());
}

std::string TIndependenceDialog::TruePairs() const {
    return IndependentPairs(*CurrentExperiment);
}

QString TIndependenceDialog::Statement(QChar x, QChar y) const {
    return tr("%1 не зависит от %2").arg(x).arg(y);
}

QString TIndependenceDialog::Caption(QChar x, QChar y) const {
    return Statement(x, y) + QStringLiteral(",   P(%1%2)=").arg(x).arg(y);
}

QString TIndependenceDialog::Reason(QChar x, QChar y) const {
    return tr("%1 и %2 независимы: P(%1%2) = P(%1)·P(%2) = %3")
        .arg(x)
        .arg(y)
        .arg(ProbabilityText(Joint(x, y)));
}

void TIndependenceDialog::ClearAnswers() {
    TRelationStage::ClearAnswers();
    for (TExprField* f : Fields)
        if (f) f->Clear();
}

bool TIndependenceDialog::CheckAnswer() {
    if (Statements.size() != 18) return false;
    // Every field is told what it cannot read; the first takes the focus.
    int unread = -1;
    for (int k = 5; k >= 0; --k)
        if (!Fields[k]->ReadyToJudge()) unread = k;
    if (unread >= 0) {
        Edits[unread]->setFocus();
        return false;
    }
    TDialogFrame::CheckAnswer();
    for (int k = 0; k < 6; ++k) {
        if (Holds(k) != CheckBoxes[k]->isChecked()) {
            AddProgressNote(TickVerdict(k));
            return false;
        }
        if (!WithinTolerance(Joint(X(k), Y(k)), Fields[k]->ValueAsDouble(), kTolerance)) {
            AddProgressNote(AnswerVerdict(QStringLiteral("P(%1%2)").arg(X(k)).arg(Y(k)),
                                          Fields[k]->Text(), false));
            Fields[k]->MarkWrong(tr("неправильный ответ"));
            return false;
        }
    }
    AddProgressNote(tr("Правильный ответ"));
    return true;
}

QJsonObject TIndependenceDialog::SaveState() const {
    QJsonObject state = TRelationStage::SaveState();
    QJsonArray texts;
    for (const TExprField* f : Fields) texts.append(f->Text());
    state.insert(QStringLiteral("texts"), texts);
    return state;
}

bool TIndependenceDialog::RestoreState(const QJsonObject& state) {
    const QJsonValue value = state.value(QStringLiteral("texts"));
    const QJsonArray texts = value.toArray();
    if (!value.isArray() || texts.size() != 6) return false;
    for (const QJsonValue& t : texts)
        if (!t.isString() || t.toString().size() > kLongestText) return false;
    if (!TRelationStage::RestoreState(state)) return false;
    const QSignalBlocker quiet(this);
    for (int k = 0; k < 6; ++k) Fields[k]->SetText(texts[k].toString());
    return true;
}

QString TIndependenceDialog::ReportColumnTitle() const {
    return tr("Введено P(XY)");
}

QString TIndependenceDialog::ReportCell(int k) const {
    const QString typed = Fields[k]->Text();
    return typed.trimmed().isEmpty() ? tr("поле пусто") : typed.toHtmlEscaped();
}
