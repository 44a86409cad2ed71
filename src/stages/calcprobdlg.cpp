#include "stages/calcprobdlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/experiment.h"
#include "platform/exprfield.h"
#include "platform/layoutmetrics.h"
#include "stagekit/describe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/outcomesview.h"
#include "stagekit/worktext.h"

namespace {

// The drawn frame and field.
constexpr int kFrameWidth = 121;
constexpr int kFrameHeight = 101;
constexpr int kFieldWidth = 121;
// The field stood 80 pixels down the frame, under a question of three lines.
constexpr int kQuestionToField = kGroupSpacing;
// A field holds at most this much: whatever is pasted beyond it is cut.
constexpr int kLongestText = 32767;

}  // namespace

TCalcProbDialg::TCalcProbDialg(QWidget* parent) : TDialogFrame(StageKind::Probability, parent) {
    Label1 = new QLabel(tr("событие"), this);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);

    Field1 = new TExprField(QStringLiteral("Edit1"), this);
    Edit1 = Field1->Edit();
    Edit1->setMinimumWidth(kFieldWidth);
    // A screen reader names the field with the question above it, as it
    // stands at the time.
    Label1->setBuddy(Edit1);
    connect(Field1, &TExprField::Edited, this, &TDialogFrame::StateChanged);
    connect(Field1, &TExprField::EnterPressed, this, &TDialogFrame::CheckRequested);

    CheckButton = new QPushButton(tr("Проверить"), this);
    CheckButton->setObjectName("CheckButton");
    CheckButton->setAutoDefault(false);
    connect(CheckButton, &QPushButton::clicked, this, &TDialogFrame::CheckRequested);
    OutcomesButton = MakeOutcomesButton(this);
    connect(OutcomesButton, &QPushButton::clicked, this,
            [this] { ShowOutcomes(char('A' + EventIndex())); });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kControlSpacing);
    grid->setVerticalSpacing(kControlSpacing);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->setRowMinimumHeight(1, kQuestionToField - kControlSpacing);
    Field1->AddTo(grid, 2, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kControlSpacing);
    buttons->addWidget(CheckButton);
    buttons->addWidget(OutcomesButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->addWidget(VerdictLabel(), 5, 0, 1, 3);
    // The room left goes beside the value, not into the field.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    grid->setSizeConstraint(QLayout::SetMinimumSize);

    GrowToHold(kFrameWidth, kFrameHeight);
}

int TCalcProbDialg::EventIndex() const {
    const char e = Record().Task.Event;
    return e >= 'A' && e <= 'F' ? e - 'A' : 0;
}

void TCalcProbDialg::ShowQuestion() {
    Label1->setText(tr("Вычислите вероятность события %1 \n"
                       "и введите ответ в виде арифметического выражения\n"
                       "или в виде рациональной дроби")
                        .arg(QChar('A' + EventIndex())));
    // The question is wider than the field under it.
    GrowToHold(kFrameWidth, kFrameHeight);
    DescribeStage(this, Label1->text());
}

void TCalcProbDialg::ShowTask() {
    ShowQuestion();
    // A new question starts with an empty field: the answer to the last one
    // says nothing about this one.
    Field1->Clear();
    ShowJudged(false, nullptr);
}

void TCalcProbDialg::ShowJudged(bool passed, const TJournalEntry* check) {
    if (passed && check && !check->Texts.empty()) {
        const QSignalBlocker quiet(this);
        Field1->SetText(QString::fromStdString(check->Texts.front()));
    }
    Edit1->setReadOnly(passed);
    CheckButton->setEnabled(!passed);
}

bool TCalcProbDialg::CheckAnswer() {
    if (!Field1->ReadyToJudge()) return false;
    // An empty field is no answer: under the first rules it was read as 0.
    if (Work().Rules > kRulesTolerant && !Field1->Filled()) return false;
    const TCheckOutcome out = Work().CheckProbability(StageNumber(), Field1->Text().toStdString());
    if (!out.Judged) return false;
    if (out.Verdict.Kind == TVerdictKind::Close) {
        Field1->MarkWrong(CloseText());
    } else if (!out.Verdict.IsRight()) {
        const QString hint = HintText(WrongValueHint(Work(), Work().Journal.back(), 0));
        Field1->MarkWrong(hint.isEmpty() ? tr("неправильный ответ")
                                         : tr("неправильный ответ. %1").arg(hint));
    }
    return out.Verdict.IsRight();
}

QJsonObject TCalcProbDialg::SaveState() const {
    QJsonObject state;
    state.insert(QStringLiteral("answer"), Field1->Text());
    return state;
}

bool TCalcProbDialg::RestoreState(const QJsonObject& state) {
    const QJsonValue answer = state.value(QStringLiteral("answer"));
    if (!answer.isString() || answer.toString().size() > kLongestText) return false;
    const QSignalBlocker quiet(this);
    if (Posed()) ShowQuestion();
    Field1->SetText(answer.toString());
    ShowWhetherPassed();
    return true;
}

QString TCalcProbDialg::ReportHtml() const {
    if (!Posed()) return {};
    // A passed stage reports the answer judged, whatever the field holds.
    const TJournalEntry* judged = Passed() ? PassingCheck() : nullptr;
    const QString typed = judged && !judged->Texts.empty()
                              ? QString::fromStdString(judged->Texts.front())
                              : Field1->Text();
    return tr("<p>Вычислить вероятность события %1.</p><p>Ответ: %2</p>")
        .arg(QChar('A' + EventIndex()))
        .arg(typed.trimmed().isEmpty()
                 ? tr("поле пусто")
                 : QStringLiteral("<code>%1</code>").arg(typed.toHtmlEscaped()));
}
