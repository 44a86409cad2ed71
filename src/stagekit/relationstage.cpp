/*
 * Runs a stage in which the student ticks which of six statements about pairs of events hold, and
 * then answers a question in a dialog. CheckAnswer hands the ticks to the work and, if it lets the
 * check go on, CheckBeyondTicks opens the dialog, whose Judge callback passes the typed texts back
 * to the work. The task and the journal live in the record and the work, the current answer only
 * in the widgets. Once the stage is passed, the journaled check takes precedence over the widgets
 * in ShowJudged and ReportHtml.
 */
#include "stagekit/relationstage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/experiment.h"
#include "platform/convert.h"
#include "platform/exprfield.h"
#include "platform/layoutmetrics.h"
#include "stagekit/describe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/inputdlg.h"
#include "stagekit/outcomesview.h"
#include "stagekit/worktext.h"

namespace {

// The boxes were drawn 32 pixels apart.
constexpr int kBoxSpacing = kGroupSpacing;
// The longest field text RestoreState accepts; a longer one makes it refuse the whole state.
constexpr int kLongestText = 32767;

QString Ticked(bool ticked) {
    return ticked ? QCoreApplication::translate("TRelationStage", "да")
                  : QCoreApplication::translate("TRelationStage", "нет");
}

}  // namespace

TRelationStage::TRelationStage(StageKind kind, const QString& request, QWidget* parent)
    : TDialogFrame(kind, parent) {
    Label1 = new QLabel(request, this);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);

    Rows = new QGridLayout;
    Rows->setHorizontalSpacing(kControlSpacing);
    Rows->setVerticalSpacing(0);
    // The boxes take the even grid rows 0 to 10, which leaves an odd row free below each of the
    // first five.
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(QStringLiteral("CheckBox%1").arg(i + 1), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // Fires for changes made by code too, which is why ShowJudged and RestoreState block this
        // stage's signals while they set the boxes.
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
    OutcomesButton = MakeOutcomesButton(this);
    // The view opens at the first event of the first statement, or at 'A' while there are no
    // statements.
    connect(OutcomesButton, &QPushButton::clicked, this, [this] {
        const QChar x = X(0);
        ShowOutcomes(x.isNull() ? 'A' : char(x.unicode()));
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGroupSpacing);
    column->addWidget(Label1);
    column->addLayout(Rows);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kControlSpacing);
    buttons->addWidget(CheckButton);
    buttons->addWidget(OutcomesButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addWidget(VerdictLabel());
    column->addStretch(1);
    column->setSizeConstraint(QLayout::SetMinimumSize);
}

// Defined where TInputDialog is a complete type, which the unique_ptr needs to delete it.
TRelationStage::~TRelationStage() = default;

void TRelationStage::FinishLayout(int designWidth, int designHeight) {
    // Every box gets the width of the widest caption any pair can give, so
    // that no caption is cut and the frame keeps its width from task to task.
    const bool ordered = OrderedPairs(Kind());
    // Ordered pairs are tried with y after x only, 15 in all; otherwise both orders count, which
    // makes 30. The first box serves as the measure, so its text is overwritten here and put back
    // in the loop below.
    int widest = 0;
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = ordered ? char(x + 1) : 'A'; y <= 'F'; ++y) {
            if (x == y) continue;
            CheckBoxes[0]->setText(Caption(QChar(x), QChar(y)));
            widest = std::max(widest, CheckBoxes[0]->sizeHint().width());
        }
    for (int i = 0; i < 6; ++i) {
        CheckBoxes[i]->setText(QStringLiteral("CheckBox%1").arg(i + 1));
        CheckBoxes[i]->setMinimumWidth(widest);
    }
    GrowToHold(designWidth, designHeight);
    DescribeStage(this, Label1->text());
}

QString TRelationStage::Statements() const {
    return QString::fromLatin1(Record().Task.Statements.c_str());
}

// Each statement takes three characters, its events at 3k and 3k + 1: statement 2 is read from
// characters 6 and 7. Where the text is too short, X and Y give a null character.
QChar TRelationStage::X(int k) const {
    const std::string& s = Record().Task.Statements;
    return std::size_t(3 * k) < s.size() ? QChar(s[std::size_t(3 * k)]) : QChar();
}

QChar TRelationStage::Y(int k) const {
    const std::string& s = Record().Task.Statements;
    return std::size_t(3 * k + 1) < s.size() ? QChar(s[std::size_t(3 * k + 1)]) : QChar();
}

QString TRelationStage::Statement(QChar x, QChar y) const {
    return StatementText(Kind(), x, y);
}

// The truth is worked out from the experiment at each call. Statement k must exist, or null
// characters would be passed on as events.
bool TRelationStage::Holds(int k) const {
    return Relation(Kind(), Work().Experiment(), char(X(k).unicode()), char(Y(k).unicode()));
}

// A true statement left unticked is as wrong as a false one ticked. The result counts from 0, and
// -1 means that all six boxes agree.
int TRelationStage::FirstWrongBox() const {
    for (int k = 0; k < 6; ++k)
        if (Holds(k) != CheckBoxes[k]->isChecked()) return k;
    return -1;
}

// One character per box in box order: with only the first and third ticked the result is "101000".
// Journaled ticks are read back by the same positions.
std::string TRelationStage::Ticks() const {
    std::string ticks;
    for (const QCheckBox* box : CheckBoxes) ticks += box->isChecked() ? '1' : '0';
    return ticks;
}

// Without a full set of statements the boxes keep the captions they have.
void TRelationStage::ShowCaptions() {
    if (Record().Task.Statements.size() != kStatementsText) return;
    for (int k = 0; k < 6; ++k) CheckBoxes[k]->setText(Caption(X(k), Y(k)));
    CaptionsShown();
}

void TRelationStage::ShowTask() {
    ShowCaptions();
    ClearAnswers();
}

void TRelationStage::ClearAnswers() {
    for (QCheckBox* box : CheckBoxes) box->setChecked(false);
    // The dialog goes with its texts and request, so nothing typed for one task turns up in the
    // next.
    InputDialog.reset();
    ShowJudged(false, nullptr);
}

// For a passed stage the boxes and fields are set to what was judged right, then locked; otherwise
// the answers stay as they are and the boxes are opened again. An entry without exactly six ticks
// is not copied.
void TRelationStage::ShowJudged(bool passed, const TJournalEntry* check) {
    if (passed && check && check->Ticks.size() == 6) {
        const QSignalBlocker quiet(this);
        for (int k = 0; k < 6; ++k) CheckBoxes[k]->setChecked(check->Ticks[std::size_t(k)] == '1');
        // The question's answers that were judged right, for the report.
        const int q = Record().Task.Question;
        if (Kind() != StageKind::Independence && q >= 0 && Record().Task.Statements.size() == 18) {
            if (!InputDialog) InputDialog = std::make_unique<TInputDialog>(this);
            // The dialog is filled without being shown. Its request has to be set first, as
            // FormActivate takes the rows from it.
            InputDialog->Request = DialogRequest(q);
            InputDialog->FormActivate();
            for (int i = 0; i < 3; ++i)
                InputDialog->Edits[i]->setText(std::size_t(i) < check->Texts.size()
                                                   ? QString::fromStdString(check->Texts[i])
                                                   : QString());
        }
    }
    for (QCheckBox* box : CheckBoxes) box->setEnabled(!passed);
    CheckButton->setEnabled(!passed);
}

bool TRelationStage::CheckAnswer() {
    const TCheckOutcome out = Work().CheckTicks(StageNumber(), Ticks());
    // A wrong tick is judged and journaled; nothing more is asked then.
    if (!out.GoesOn) return false;
    return CheckBeyondTicks();
}

// Builds the text the dialog reads its rows from. The closing bar follows every record, the last
// one included.
QString TRelationStage::DialogRequest(int k) const {
    QString request;
    for (const TQuestionRow& row :
         QuestionRows(Kind(), Work().Experiment(), char(X(k).unicode()), char(Y(k).unicode())))
        request += UnionLabel(row.Label) + ';' + FloatToStr(row.Expected) + '|';
    return request;
}

bool TRelationStage::CheckBeyondTicks() {
    // The statement asked about is drawn once, at the first right ticks, and
    // kept until the task changes, so that cancelling the question cannot
    // trade it for an easier one.
    const int q = WithGenerator(
        [this](std::uint32_t& random) { return Work().Question(StageNumber(), random); });
    // The dialog outlives the check, so that SaveState and ReportHtml can still read its fields.
    if (!InputDialog) InputDialog = std::make_unique<TInputDialog>(this);
    InputDialog->Request = DialogRequest(q);
    InputDialog->RefuseBlank = Work().Rules > kRulesTolerant;
    // One check is one attempt, however often the question comes back; a
    // question cancelled before anything was judged costs none.
    const std::string ticks = Ticks();
    // Becomes true once an answer was judged and stays so while the question is repeated;
    // CheckQuestion gets it with each further answer.
    bool again = false;
    // Returns what the dialog expects: the wrong row, kNear plus the row for a close value, or -1
    // when no value is wrong.
    InputDialog->Judge = [this, ticks, &again](const QStringList& texts) {
        std::vector<std::string> typed;
        for (const QString& t : texts) typed.push_back(t.toStdString());
        const TCheckOutcome out = Work().CheckQuestion(StageNumber(), ticks, typed, again);
        // A close value in row 1 returns 101 and the dialog stays open. This comes before the flag
        // is updated, so it does not turn the next answer into a repeated one.
        if (out.Verdict.Kind == TVerdictKind::Close) {
            emit StateChanged();
            return TInputDialog::kNear + out.Verdict.Index;
        }
        again = again || out.Judged;
        if (out.Verdict.Kind != TVerdictKind::WrongValue) return -1;
        // Must follow CheckQuestion, because the hint is drawn from the last journal entry.
        const QString hint =
            HintText(WrongValueHint(Work(), Work().Journal.back(), out.Verdict.Index));
        // Set at each wrong value, even to nothing, so that an earlier hint is not shown again;
        // the dialog then uses its own words.
        InputDialog->RowMessage =
            hint.isEmpty() ? QString() : tr("неправильный ответ. %1").arg(hint);
        return out.Verdict.Index;
    };
    int result = InputDialog->exec();
    // A wrong value brings the question back only where the kind of stage and the rules allow it;
    // otherwise the check fails at once. Cancelling or a right answer ends the loop.
    while (result == TInputDialog::SomeWrong) {
        emit StateChanged();
        if (!AsksAgainAfterWrongValue(Kind(), Work().Rules)) break;
        result = InputDialog->exec();
    }
    // The judge refers to a local variable of this call and must not outlive it.
    if (InputDialog) InputDialog->Judge = nullptr;
    return result == TInputDialog::AllRight;
}

QJsonObject TRelationStage::SaveState() const {
    QJsonObject state;
    QJsonArray ticks;
    for (QCheckBox* box : CheckBoxes) ticks.append(box->isChecked());
    state.insert(QStringLiteral("ticks"), ticks);
    // The key is written only when there is a dialog, so that RestoreState can tell no dialog from
    // one with empty fields.
    if (InputDialog) {
        QJsonArray typed;
        for (QLineEdit* e : InputDialog->Edits) typed.append(e->text());
        state.insert(QStringLiteral("dialogTexts"), typed);
    }
    return state;
}

// Everything is verified before the first widget is touched, so a refused state leaves the stage
// as it was.
bool TRelationStage::RestoreState(const QJsonObject& state) {
    const QJsonArray ticks = state.value(QStringLiteral("ticks")).toArray();
    if (ticks.size() != 6) return false;
    for (const QJsonValue& t : ticks)
        if (!t.isBool()) return false;
    const QJsonValue texts = state.value(QStringLiteral("dialogTexts"));
    if (!texts.isUndefined()) {
        const QJsonArray typed = texts.toArray();
        // toArray turns a value of another type into an empty array, so the type and the size are
        // both tested.
        if (!texts.isArray() || typed.size() != 3) return false;
        for (const QJsonValue& t : typed)
            if (!t.isString() || t.toString().size() > kLongestText) return false;
    }

    const QSignalBlocker quiet(this);
    ShowCaptions();
    for (int k = 0; k < 6; ++k) CheckBoxes[k]->setChecked(ticks[k].toBool());
    InputDialog.reset();
    if (!texts.isUndefined()) {
        InputDialog = std::make_unique<TInputDialog>(this);
        const QJsonArray typed = texts.toArray();
        for (int i = 0; i < 3; ++i) InputDialog->Edits[i]->setText(typed[i].toString());
        const int q = Record().Task.Question;
        // The request can be built only from a drawn question, a full set of statements and a
        // chosen experiment. Failing that, the texts are kept but no rows are set up for them.
        if (q >= 0 && Record().Task.Statements.size() == kStatementsText && Work().Chosen()) {
            InputDialog->Request = DialogRequest(q);
            InputDialog->FormActivate();
        }
    }
    ShowWhetherPassed();
    return true;
}

QString TRelationStage::ReportHtml() const {
    // Nothing is reported before a task with all its statements is posed.
    if (!Posed() || Record().Task.Statements.size() != kStatementsText) return {};
    QString html = QStringLiteral("<p>%1</p>").arg(Label1->text().toHtmlEscaped());
    const QString extra = ReportColumnTitle();
    html += QStringLiteral(
                "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr><th>%1</th>"
                "<th>%2</th>")
                .arg(tr("Утверждение"), tr("Отмечено"));
    if (!extra.isEmpty()) html += QStringLiteral("<th>%1</th>").arg(extra.toHtmlEscaped());
    // The header row comes again on a page the table goes on to.
    html += QStringLiteral("</tr></thead>");
    // A passed stage reports the ticks and the answers judged, whatever the
    // boxes and fields hold.
    const TJournalEntry* judged = Passed() ? PassingCheck() : nullptr;
    // An entry without six ticks cannot be read box by box, so the report falls back on the
    // widgets.
    if (judged && judged->Ticks.size() != 6) judged = nullptr;
    for (int k = 0; k < 6; ++k) {
        const bool ticked =
            judged ? judged->Ticks[std::size_t(k)] == '1' : CheckBoxes[k]->isChecked();
        html += QStringLiteral("<tr><td>%1</td><td>%2</td>")
                    .arg(Statement(X(k), Y(k)).toHtmlEscaped(), Ticked(ticked));
        // The cell goes in as it is, unlike the escaped column title, so ReportCell has to return
        // HTML.
        if (!extra.isEmpty()) html += QStringLiteral("<td>%1</td>").arg(ReportCell(k));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (InputDialog && Record().Task.Question >= 0) {
        QStringList rows;
        for (int i = 0; i < 3; ++i) {
            // A row without an event was not asked for.
            if (InputDialog->Events[i].isEmpty()) continue;
            // Without a judged check the field's present text is taken. If the journal holds fewer
            // texts than there are rows, the rest are reported as empty.
            const QString typed = !judged ? InputDialog->Edits[i]->text()
                                  : std::size_t(i) < judged->Texts.size()
                                      ? QString::fromStdString(judged->Texts[std::size_t(i)])
                                      : QString();
            // Both values go in with a single arg call, so a "%1" typed by the student stays as
            // typed.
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
