#include "stagekit/relationstage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/experiment.h"
#include "model/random.h"
#include "platform/convert.h"
#include "platform/exprfield.h"
#include "platform/layoutmetrics.h"
#include "stagekit/inputdlg.h"
#include "stagekit/progress.h"
#include "stagekit/statements.h"

namespace {

// The boxes were drawn 32 pixels apart.
constexpr int kBoxSpacing = kGroupSpacing;
constexpr int kLongestText = 32767;

QString Ticked(bool ticked) {
    return ticked ? QCoreApplication::translate("TRelationStage", "да")
                  : QCoreApplication::translate("TRelationStage", "нет");
}

}  // namespace

TRelationStage::TRelationStage(const QString& request, bool ordered, QWidget* parent)
    : TDialogFrame(parent), Ordered(ordered) {
    Label1 = new QLabel(request, this);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);

    Rows = new QGridLayout;
    Rows->setHorizontalSpacing(kControlSpacing);
    Rows->setVerticalSpacing(0);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(QStringLiteral("CheckBox%1").arg(i + 1), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        connect(box, &QCheckBox::toggled, this, &TDialogFrame::StateChanged);
        CheckBoxes[i] = box;
        Rows->addWidget(box, 2 * i, 0, Qt::AlignTop);
        // The space between two statements, or the message of the row.
        if (i < 5) Rows->setRowMinimumHeight(2 * i + 1, kBoxSpacing);
    }

    CheckButton = new QPushButton(tr("Проверить"), this);
    CheckButton->setObjectName("CheckButton");
    CheckButton->setAutoDefault(false);
    connect(CheckButton, &QPushButton::clicked, this, &TDialogFrame::CheckRequested);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGroupSpacing);
    column->addWidget(Label1);
    column->addLayout(Rows);
    column->addWidget(CheckButton, 0, Qt::AlignLeft);
    column->addStretch(1);
    column->setSizeConstraint(QLayout::SetMinimumSize);
}

TRelationStage::~TRelationStage() = default;

void TRelationStage::FinishLayout(int designWidth, int designHeight) {
    // Every box gets the width of the widest caption any pair can give, so
    // that no caption is cut and the frame keeps its width from task to task.
    int widest = 0;
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = Ordered ? char(x + 1) : 'A'; y <= 'F'; ++y) {
            if (x == y) continue;
            CheckBoxes[0]->setText(Caption(QChar(x), QChar(y)));
            widest = std::max(widest, CheckBoxes[0]->sizeHint().width());
        }
    for (int i = 0; i < 6; ++i) {
        CheckBoxes[i]->setText(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i]->setMinimumWidth(widest);
    }
    GrowToHold(designWidth, designHeight);
}

bool TRelationStage::Holds(int k) const {
    return Relation(X(k), Y(k));
}

int TRelationStage::FirstWrongBox() const {
    for (int k = 0; k < 6; ++k)
        if (Holds(k) != CheckBoxes[k]->isChecked()) return k;
    return -1;
}

QString TRelationStage::TickVerdict(int k) const {
    const QString statement = Statement(X(k), Y(k));
    return CheckBoxes[k]->isChecked() ? tr("Отмечено неверное утверждение: %1").arg(statement)
                                      : tr("Не отмечено верное утверждение: %1").arg(statement);
}

void TRelationStage::ShowCaptions() {
    for (int k = 0; k < 6; ++k) CheckBoxes[k]->setText(Caption(X(k), Y(k)));
}

void TRelationStage::Setup() {
    Statements = DrawStatements(TruePairs(), Ordered);
    ShowCaptions();
    ClearAnswers();
}

void TRelationStage::ClearAnswers() {
    for (QCheckBox* box : CheckBoxes) box->setChecked(false);
    DialogStatement = -1;
    InputDialog.reset();
}

void TRelationStage::RenewTask() {
    QStringList answers;
    for (int k = 0; k < 6; ++k)
        if (Holds(k)) answers << Reason(X(k), Y(k));
    TDialogFrame::RenewTask();
    for (const QString& a : answers) AddProgressNote(tr("Ответ на прежнее задание: %1").arg(a));
    QStringList posed;
    for (int k = 0; k < 6; ++k) posed << Statement(X(k), Y(k));
    AddProgressNote(tr("Новое задание: %1").arg(posed.join(QStringLiteral("; "))));
}

bool TRelationStage::CheckAnswer() {
    if (Statements.size() != 18) return false;
    const int wrong = FirstWrongBox();
    if (wrong >= 0) {
        TDialogFrame::CheckAnswer();
        AddProgressNote(TickVerdict(wrong));
        return false;
    }
    return CheckBeyondTicks();
}

QString TRelationStage::DialogRequest(QChar x, QChar y) const {
    return QString(x) + ';' + FloatToStr(Prob(*CurrentExperiment, x.unicode())) + '|' + y + ';' +
           FloatToStr(Prob(*CurrentExperiment, y.unicode())) + '|';
}

bool TRelationStage::CheckBeyondTicks() {
    if (DialogStatement < 0) DialogStatement = NextRandom() % 6;
    if (!InputDialog) InputDialog = std::make_unique<TInputDialog>(this);
    InputDialog->Request = DialogRequest(X(DialogStatement), Y(DialogStatement));
    // One check is one attempt, however often the question comes back; a
    // question cancelled before anything was judged costs none.
    bool judged = false;
    int result = InputDialog->exec();
    while (result == TInputDialog::SomeWrong) {
        if (!judged) TDialogFrame::CheckAnswer();
        judged = true;
        AddProgressNote(InputDialog->WrongRowVerdict());
        emit StateChanged();
        if (!AsksAgainAfterWrongValue()) return false;
        result = InputDialog->exec();
    }
    if (result != TInputDialog::AllRight) return false;
    if (!judged) TDialogFrame::CheckAnswer();
    AddProgressNote(tr("Правильный ответ"));
    return true;
}

QJsonObject TRelationStage::SaveState() const {
    QJsonObject state = TDialogFrame::SaveState();
    if (Posed) state.insert(QStringLiteral("statements"), Statements);
    QJsonArray ticks;
    for (QCheckBox* box : CheckBoxes) ticks.append(box->isChecked());
    state.insert(QStringLiteral("ticks"), ticks);
    state.insert(QStringLiteral("dialogStatement"), DialogStatement);
    if (InputDialog) {
        QJsonArray typed;
        for (QLineEdit* e : InputDialog->Edits) typed.append(e->text());
        state.insert(QStringLiteral("dialogTexts"), typed);
    }
    return state;
}

bool TRelationStage::RestoreState(const QJsonObject& state) {
    const QJsonValue statements = state.value(QStringLiteral("statements"));
    const bool hasTask = !statements.isUndefined();
    if (hasTask && !AreWellFormedStatements(statements.toString(), Ordered)) return false;
    if (state.value(QStringLiteral("posed")).toBool(false) != hasTask) return false;
    const QJsonArray ticks = state.value(QStringLiteral("ticks")).toArray();
    if (ticks.size() != 6) return false;
    for (const QJsonValue& t : ticks)
        if (!t.isBool()) return false;
    const QJsonValue asked = state.value(QStringLiteral("dialogStatement"));
    const double j = asked.toDouble(-2);
    if (!asked.isDouble() || j != int(j) || j < -1 || j > 5) return false;
    if (!hasTask && j >= 0) return false;
    const QJsonValue texts = state.value(QStringLiteral("dialogTexts"));
    if (!texts.isUndefined()) {
        const QJsonArray typed = texts.toArray();
        if (!texts.isArray() || typed.size() != 3) return false;
        for (const QJsonValue& t : typed)
            if (!t.isString() || t.toString().size() > kLongestText) return false;
    }
    if (!TDialogFrame::RestoreState(state)) return false;

    const QSignalBlocker quiet(this);
    Statements = hasTask ? statements.toString() : QString();
    if (hasTask) ShowCaptions();
    for (int k = 0; k < 6; ++k) CheckBoxes[k]->setChecked(ticks[k].toBool());
    DialogStatement = int(j);
    InputDialog.reset();
    if (!texts.isUndefined()) {
        InputDialog = std::make_unique<TInputDialog>(this);
        const QJsonArray typed = texts.toArray();
        for (int i = 0; i < 3; ++i) InputDialog->Edits[i]->setText(typed[i].toString());
        if (hasTask && DialogStatement >= 0 && CurrentExperiment) {
            InputDialog->Request = DialogRequest(X(DialogStatement), Y(DialogStatement));
            InputDialog->FormActivate();
        }
    }
    return true;
}

QString TRelationStage::ReportHtml() const {
    if (!Posed || Statements.size() != 18) return {};
    QString html = QStringLiteral("<p>%1</p>").arg(Label1->text().toHtmlEscaped());
    const QString extra = ReportColumnTitle();
    html += QStringLiteral(
                "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>%1</th>"
                "<th>%2</th>")
                .arg(tr("Утверждение"), tr("Отмечено"));
    if (!extra.isEmpty()) html += QStringLiteral("<th>%1</th>").arg(extra.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (int k = 0; k < 6; ++k) {
        html += QStringLiteral("<tr><td>%1</td><td>%2</td>")
                    .arg(Statement(X(k), Y(k)).toHtmlEscaped(), Ticked(CheckBoxes[k]->isChecked()));
        if (!extra.isEmpty()) html += QStringLiteral("<td>%1</td>").arg(ReportCell(k));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (InputDialog && DialogStatement >= 0) {
        QStringList rows;
        for (int i = 0; i < 3; ++i) {
            if (InputDialog->Events[i].isEmpty()) continue;
            const QString typed = InputDialog->Edits[i]->text();
            rows << QStringLiteral("P(%1): %2")
                        .arg(InputDialog->Events[i].toHtmlEscaped(),
                             typed.trimmed().isEmpty() ? tr("поле пусто") : typed.toHtmlEscaped());
        }
        if (!rows.isEmpty())
            html += QStringLiteral("<p>%1 %2</p>")
                        .arg(tr("Вероятности:"), rows.join(QStringLiteral("; ")));
    }
    return html;
}
