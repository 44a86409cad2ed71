#include "platform/exprfield.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "platform/announce.h"
#include "platform/contrast.h"
#include "platform/convert.h"
#include "platform/evalmessage.h"
#include "platform/layoutmetrics.h"
#include "ratcalc/evaluator.h"

TExprField::TExprField(const QString& name, QWidget* parent) : QObject(parent) {
    setObjectName(name + QStringLiteral("Field"));
    Edit_ = new QLineEdit(parent);
    Edit_->setObjectName(name);
    Value_ = new QLabel(parent);
    Value_->setObjectName(name + QStringLiteral("Value"));
    Value_->setTextFormat(Qt::PlainText);
    // Wide enough for any value, so that the controls beside it keep their
    // place while the student types.
    Value_->setMinimumWidth(
        Value_->fontMetrics().horizontalAdvance(QStringLiteral("= 0,000000000000000")));
    Message_ = new QLabel(parent);
    Message_->setObjectName(name + QStringLiteral("Message"));
    Message_->setTextFormat(Qt::PlainText);
    // The message keeps its own lines (the note, then the example) and wraps
    // a long one to the width of the field and its value: a hint longer than
    // the stage is wide would otherwise widen the stage, and the window with it.
    Message_->setWordWrap(true);
    Message_->hide();
    // The value is secondary to the answer, a problem in red: both in the
    // shades of the palette on screen, and again when the desktop's changes.
    Recolour();
    parent->installEventFilter(this);

    connect(Edit_, &QLineEdit::textChanged, this, [this] {
        Evaluate();
        emit Edited();
    });
    connect(Edit_, &QLineEdit::returnPressed, this, &TExprField::EnterPressed);
    Evaluate();
}

bool TExprField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::PaletteChange) Recolour();
    return QObject::eventFilter(watched, event);
}

void TExprField::Recolour() {
    const QPalette ground = Edit_->parentWidget()->palette();
    QPalette value = Value_->palette();
    value.setColor(QPalette::WindowText, SecondaryTextColour(ground));
    Value_->setPalette(value);
    QPalette message = Message_->palette();
    message.setColor(QPalette::WindowText, ProblemTextColour(ground));
    Message_->setPalette(message);
    Edit_->setStyleSheet(QStringLiteral("QLineEdit[evalProblem=\"true\"] { border: 1px solid %1; "
                                        "border-radius: 2px; padding: 1px; }")
                             .arg(ProblemFrameColour(ground).name()));
}

void TExprField::AddTo(QGridLayout* grid, int row, int column) {
    grid->addWidget(Edit_, row, column);
    grid->addWidget(Value_, row, column + 1);
    grid->addWidget(Message_, row + 1, column, 1, 2);
}

void TExprField::SetShown(bool shown) {
    Edit_->setVisible(shown);
    Value_->setVisible(shown);
    Message_->setVisible(shown && IsMarked());
}

QString TExprField::Text() const {
    return Edit_->text();
}

void TExprField::SetText(const QString& text) {
    Edit_->setText(text);
}

void TExprField::Clear() {
    Edit_->clear();
    // A field cleared while already empty still loses its marks.
    Evaluate();
}

void TExprField::SetDesignHint(const QString& hint) {
    DesignHint_ = hint;
    if (IsBlank()) Edit_->setToolTip(hint);
}

double TExprField::ValueAsDouble() const {
    return ToDouble(Result_);
}

bool TExprField::IsBlank() const {
    for (QChar c : Edit_->text())
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

void TExprField::Evaluate() {
    // The evaluator reads UTF-8, every non-ASCII byte an invalid character,
    // and is given the length, so that a pasted NUL is one more invalid
    // character rather than the end of the text.
    const QByteArray utf8 = Edit_->text().toUtf8();
    EvalResult r = EvaluateWithNotes(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    Result_ = std::move(r.Value);
    Notes_ = std::move(r.Notes);
    if (!Notes_.empty()) {
        const QString message = EvalMessage(Notes_);
        Value_->clear();
        Edit_->setToolTip(message);
        SetMark(message);
        return;
    }
    SetMark(QString());
    if (Edit_->text().isEmpty()) {
        Value_->clear();
        Edit_->setToolTip(DesignHint_);
        return;
    }
    const QString value = FloatToStr(ToDouble(Result_));
    Value_->setText(IsBlank() ? QString() : QStringLiteral("= ") + value);
    Edit_->setToolTip(value);
}

void TExprField::SetMark(const QString& message) {
    const bool marked = !message.isEmpty();
    Message_->setText(message);
    Message_->setVisible(marked);
    if (Edit_->property("evalProblem").toBool() != marked) {
        Edit_->setProperty("evalProblem", marked);
        Edit_->style()->unpolish(Edit_);
        Edit_->style()->polish(Edit_);
        Edit_->update();
    }
}

bool TExprField::ReadyToJudge() {
    if (Notes_.empty()) return true;
    SetMark(EvalMessage(Notes_) + QChar('\n') + Example());
    Edit_->setFocus();
    // Nothing was judged, so nothing reaches the progress tree: the student
    // hears why here.
    Announce(Message_->text());
    return false;
}

bool TExprField::Filled() {
    if (!IsBlank()) return true;
    SetMark(tr("не проверено: поле пусто"));
    Edit_->setFocus();
    Announce(Message_->text());
    return false;
}

void TExprField::MarkWrong(const QString& text) {
    SetMark(text);
}

bool TExprField::IsMarked() const {
    return Edit_->property("evalProblem").toBool();
}

QString TExprField::Example() {
    return tr("Введите дробь или выражение, например 5/16 или 1-(1/2)^4");
}
