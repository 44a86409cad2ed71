/*
 * Pairs the ticks of a relation stage with six typed probabilities and has the record judge both
 * together. A check first makes sure that every field can be read, then passes ticks and texts on
 * in row order, and the verdict comes back as marks on the fields. Once a check has passed, its
 * journal entry rather than the fields is the source of the texts shown and reported. Saving and
 * restoring keep the texts as typed, matched to their rows by position alone.
 */
#include "stages/indepdlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QJsonArray>
#include <QLineEdit>

#include "platform/exprfield.h"
#include "stagekit/worktext.h"

namespace {

constexpr int kFrameWidth = 321;
constexpr int kFrameHeight = 205;
constexpr int kFieldWidth = 121;
// Counted in UTF-16 units as QString::size() does: a saved text of 32767 is accepted, one of 32768
// makes RestoreState refuse the state.
constexpr int kLongestText = 32767;

}  // namespace

TIndependenceDialog::TIndependenceDialog(QWidget* parent)
    : TRelationStage(StageKind::Independence,
                     tr("Отметьте все пары независимых событий и для каждой пары введите P(XY), "
                        "также для зависимых. Каждая проверка с ошибкой расходует одну из "
                        "трёх попыток."),
                     parent) {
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
        // Named by its pair once a task is shown.
        Edits[i]->setAccessibleName(tr("Вероятность пересечения %1").arg(i + 1));
    }
    Rows->setColumnStretch(2, 1);
    FinishLayout(kFrameWidth, kFrameHeight);
}

QString TIndependenceDialog::Caption(QChar x, QChar y) const {
    // For A and B the tail reads ",   P(AB)=", so the field beside it completes the equation.
    return Statement(x, y) + QStringLiteral(",   P(%1%2)=").arg(x).arg(y);
}

void TIndependenceDialog::CaptionsShown() {
    // Six fields asking the same: each is named by the pair of its row.
    for (int k = 0; k < 6; ++k)
        Edits[k]->setAccessibleName(QStringLiteral("P(%1%2)").arg(X(k)).arg(Y(k)));
}

void TIndependenceDialog::ClearAnswers() {
    TRelationStage::ClearAnswers();
    // Fields starts out as null pointers, so the test allows a call before the constructor has
    // filled the array.
    for (TExprField* f : Fields)
        if (f) f->Clear();
}

bool TIndependenceDialog::CheckAnswer() {
    if (Record().Task.Statements.size() != kStatementsText) return false;
    // Every field is told what it cannot read; the first takes the focus.
    // An empty field is no answer (under the first rules it was read as 0):
    // it is said so and nothing is judged.
    const bool refuseBlank = Work().Rules > kRulesTolerant;
    int unread = -1;
    // Counting down leaves the lowest failing row in unread: with rows 1 and 4 failing it is 4,
    // then 1. The loop has no early exit, because ReadyToJudge must run on each field.
    for (int k = 5; k >= 0; --k)
        if (!Fields[k]->ReadyToJudge() || (refuseBlank && !Fields[k]->Filled())) unread = k;
    if (unread >= 0) {
        Edits[unread]->setFocus();
        return false;
    }
    std::vector<std::string> texts;
    for (const TExprField* f : Fields) texts.push_back(f->Text().toStdString());
    const TCheckOutcome out = Work().CheckIndependence(StageNumber(), Ticks(), texts);
    // The caller gets the same false for "not judged" as for a wrong answer; here no field is
    // marked.
    if (!out.Judged) return false;
    if (out.Verdict.Kind == TVerdictKind::Close) {
        Fields[std::size_t(out.Verdict.Index)]->MarkWrong(CloseText());
    } else if (!out.Verdict.IsRight() && Work().Rules > kRulesTolerant) {
        // Every row whose value is wrong says so, with what it seems to be.
        for (int r : WrongValueRows(Work(), Work().Journal.back())) {
            const QString hint = HintText(WrongValueHint(Work(), Work().Journal.back(), r));
            Fields[std::size_t(r)]->MarkWrong(
                hint.isEmpty() ? tr("неправильный ответ") : tr("неправильный ответ. %1").arg(hint));
        }
    } else if (out.Verdict.Kind == TVerdictKind::WrongValue) {
        // Under kRulesTolerant or earlier rules only the row named by the verdict is marked.
        Fields[std::size_t(out.Verdict.Index)]->MarkWrong(tr("неправильный ответ"));
    }
    return out.Verdict.IsRight();
}

void TIndependenceDialog::ShowJudged(bool passed, const TJournalEntry* check) {
    TRelationStage::ShowJudged(passed, check);
    if (passed && check && check->Texts.size() == 6) {
        // Edited is wired to this dialog's StateChanged, so blocking the dialog keeps the refill
        // from being announced as an edit.
        const QSignalBlocker quiet(this);
        for (int k = 0; k < 6; ++k)
            Fields[std::size_t(k)]->SetText(QString::fromStdString(check->Texts[std::size_t(k)]));
    }
    for (int k = 0; k < 6; ++k) Edits[std::size_t(k)]->setReadOnly(passed);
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
    // All checks of the texts come before the base class restores anything, so a state refused
    // here leaves the stage as it was.
    if (!value.isArray() || texts.size() != 6) return false;
    for (const QJsonValue& t : texts)
        if (!t.isString() || t.toString().size() > kLongestText) return false;
    if (!TRelationStage::RestoreState(state)) return false;
    const QSignalBlocker quiet(this);
    for (int k = 0; k < 6; ++k) Fields[k]->SetText(texts[k].toString());
    ShowWhetherPassed();
    return true;
}

QString TIndependenceDialog::ReportColumnTitle() const {
    return tr("Введено P(XY)");
}

QString TIndependenceDialog::ReportCell(int k) const {
    // Falls back to the field's current text when there is no passing check or its entry lacks six
    // texts.
    const TJournalEntry* judged = Passed() ? PassingCheck() : nullptr;
    const QString typed = judged && judged->Texts.size() == 6
                              ? QString::fromStdString(judged->Texts[std::size_t(k)])
                              : Fields[k]->Text();
    // Spaces alone count as empty; other text is escaped, since a typed "<" would otherwise be
    // read as HTML.
    return typed.trimmed().isEmpty() ? tr("поле пусто") : typed.toHtmlEscaped();
}
