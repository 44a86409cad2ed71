#include "stages/calcprobdlg.h"

#include <QGridLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/experiment.h"
#include "model/random.h"
#include "platform/exprfield.h"
#include "platform/layoutmetrics.h"
#include "stagekit/inputdlg.h"
#include "stagekit/progress.h"
#include "stagekit/statements.h"

namespace {

constexpr double kTolerance = 0.0001;
// The drawn frame and field.
constexpr int kFrameWidth = 121;
constexpr int kFrameHeight = 101;
constexpr int kFieldWidth = 121;
// The field stood 80 pixels down the frame, under a question of three lines.
constexpr int kQuestionToField = kGroupSpacing;
// A field holds at most this much: whatever is pasted beyond it is cut.
constexpr int kLongestText = 32767;

QString Object(int eventIndex) {
    return QStringLiteral("P(%1)").arg(QChar('A' + eventIndex));
}

}  // namespace

TCalcProbDialg::TCalcProbDialg(QWidget* parent) : TDialogFrame(parent) {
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

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kControlSpacing);
    grid->setVerticalSpacing(kControlSpacing);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->setRowMinimumHeight(1, kQuestionToField - kControlSpacing);
    Field1->AddTo(grid, 2, 0);
    grid->addWidget(CheckButton, 4, 0, Qt::AlignLeft);
    // The room left goes beside the value, not into the field.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    grid->setSizeConstraint(QLayout::SetMinimumSize);

    GrowToHold(kFrameWidth, kFrameHeight);
}

void TCalcProbDialg::ShowQuestion() {
    Label1->setText(tr("Вычислите вероятность события %1 \n"
                       "и введите ответ в виде арифметического выражения\n"
                       "или в виде рациональной дроби")
                        .arg(QChar('A' + EventIndex)));
    // The question is wider than the field under it.
    GrowToHold(kFrameWidth, kFrameHeight);
}

void TCalcProbDialg::Setup() {
    EventIndex = static_cast<std::int8_t>(NextRandom() % 6);
    ShowQuestion();
    // A new question starts with an empty field: the answer to the last one
    // says nothing about this one.
    Field1->Clear();
}

void TCalcProbDialg::RenewTask() {
    const QString previous = QStringLiteral("%1 = %2").arg(
        Object(EventIndex), ProbabilityText(Prob(*CurrentExperiment, EventIndex)));
    TDialogFrame::RenewTask();
    AddProgressNote(tr("Ответ на прежнее задание: %1").arg(previous));
    AddProgressNote(tr("Новое задание: вероятность события %1").arg(QChar('A' + EventIndex)));
}

bool TCalcProbDialg::CheckAnswer() {
    if (!Field1->ReadyToJudge()) return false;
    TDialogFrame::CheckAnswer();
    const double p = Prob(*CurrentExperiment, EventIndex);
    const bool right = WithinTolerance(p, Field1->ValueAsDouble(), kTolerance);
    AddProgressNote(AnswerVerdict(Object(EventIndex), Field1->Text(), right));
    if (!right) Field1->MarkWrong(tr("неправильный ответ"));
    return right;
}

QJsonObject TCalcProbDialg::SaveState() const {
    QJsonObject state = TDialogFrame::SaveState();
    if (Posed) state.insert(QStringLiteral("event"), QString(QChar('A' + EventIndex)));
    state.insert(QStringLiteral("answer"), Field1->Text());
    return state;
}

bool TCalcProbDialg::RestoreState(const QJsonObject& state) {
    const QJsonValue event = state.value(QStringLiteral("event"));
    const QJsonValue answer = state.value(QStringLiteral("answer"));
    const QString letter = event.toString();
    const bool hasEvent = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'F';
    if (!event.isUndefined() && !hasEvent) return false;
    if (!answer.isString() || answer.toString().size() > kLongestText) return false;
    // A stage that holds a task must say which, and only then.
    if (state.value(QStringLiteral("posed")).toBool(false) != hasEvent) return false;
    if (!TDialogFrame::RestoreState(state)) return false;
    const QSignalBlocker quiet(this);
    if (hasEvent) {
        EventIndex = static_cast<std::int8_t>(letter[0].unicode() - 'A');
        ShowQuestion();
    }
    Field1->SetText(answer.toString());
    return true;
}

QString TCalcProbDialg::ReportHtml() const {
    if (!Posed) return {};
    const QString typed = Field1->Text();
    return tr("<p>Вычислить вероятность события %1.</p><p>Ответ: %2</p>")
        .arg(QChar('A' + EventIndex))
        .arg(typed.trimmed().isEmpty()
                 ? tr("поле пусто")
                 : QStringLiteral("<code>%1</code>").arg(typed.toHtmlEscaped()));
}
