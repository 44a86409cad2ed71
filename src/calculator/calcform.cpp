#include "calculator/calcform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/announce.h"
#include "platform/contrast.h"
#include "platform/convert.h"
#include "platform/designfont.h"
#include "platform/evalmessage.h"
#include "platform/icons.h"
#include "platform/layoutmetrics.h"
#include "ratcalc/ratcalc.h"

namespace {

// The window as drawn: its client area is the default size, and the controls keep their drawn
// sizes as their least.
constexpr QSize kDesignSize(433, 201);
constexpr QPoint kDesignPlace(214, 333);
constexpr int kExpressionWidth = 201;  // the expression, and the column of the keypad under it
constexpr int kEqualsWidth = 49;
constexpr QSize kKeySize(25, 25);
constexpr QSize kHistorySize(209, 177);
constexpr int kResultTextMargins = 16;  // the frame of a line edit and its text margins

struct Key {
    int number;
    const char* caption;
    int row;
    int column;  // column 3 is the gap between the digits and the operators
};

// The keypad in button order, at the rows and columns of the drawing; "C" and "←" fill the
// free places of the bottom row beside "0".
constexpr Key kKeys[] = {
    {2, "7", 0, 0},  {3, "8", 0, 1},  {4, "9", 0, 2},  {5, "4", 1, 0},  {6, "5", 1, 1},
    {7, "6", 1, 2},  {8, "1", 2, 0},  {9, "2", 2, 1},  {10, "3", 2, 2}, {11, "(", 1, 5},
    {12, "0", 3, 1}, {13, ")", 2, 5}, {14, "/", 0, 4}, {15, "*", 1, 4}, {16, "-", 2, 4},
    {17, "+", 3, 4}, {18, "^", 0, 5}, {19, "C", 3, 0}, {20, "←", 3, 2},
};
constexpr int kGapColumn = 3;

// What Edit2 shows for a value read whole: the exact fraction and its decimal, an integer as
// itself, and the word of FloatToStr for the value with a zero denominator (zero to a negative
// power), which has no fraction to show.
QString ResultText(const Rational& value) {
    if (value.GetDenominator().IsZero()) return FloatToStr(ToDouble(value));
    const QString numerator = QString::fromStdString(ToString(value.GetNumerator()));
    if (value.IsInteger()) return numerator;
    return QCoreApplication::translate("TForm3", "%1/%2 = %3")
        .arg(numerator, QString::fromStdString(ToString(value.GetDenominator())),
             FloatToStr(ToDouble(value)));
}

// What Edit2 shows for `expression`: its value or the evaluator's message.
QString Evaluated(const QString& expression) {
    const QByteArray utf8 = expression.toUtf8();
    const EvalResult r = EvaluateWithNotes(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    return r.Notes.empty() ? ResultText(r.Value) : EvalMessage(r.Notes);
}

// A history line shows the expression, which a double click takes back; a
// screen reader and the tooltip give it with its result.
class HistoryItem : public QListWidgetItem {
  public:
    HistoryItem(const QString& expression, const QString& result, QListWidget* list)
        : QListWidgetItem(expression, list), result_(result) {}

    QVariant data(int role) const override {
        if (role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
            return QListWidgetItem::data(role);
        const QString expression = text();
        if (result_.isEmpty()) result_ = Evaluated(expression);
        return QCoreApplication::translate("TForm3", "%1, результат: %2").arg(expression, result_);
    }

  private:
    mutable QString result_;
};

}  // namespace

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, (parent ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("Form3");
    setWindowTitle(tr("Калькулятор"));
    setWindowIcon(MakeIcon(ActionPicture::Program));
    setFont(SansFont(-11));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setFont(MonoFont(-13));
    Edit1->setMinimumWidth(kExpressionWidth);
    // Enter in the expression works as the equals button.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    // Read-only but a Tab stop: a screen reader reads the value there, and
    // it can be selected and copied.
    Edit2->setReadOnly(true);
    Edit2->setFont(SansFont(-11));
    // Wide enough for any one message of the evaluator in the language on screen, so that what
    // went wrong is read whole; a longer value starts at its beginning and is whole in the
    // tooltip.
    int longest = 0;
    for (const char* m : MarkedEvaluatorMessages()) {
        longest = std::max(longest, Edit2->fontMetrics().horizontalAdvance(
                                        QCoreApplication::translate("Evaluator", m)));
    }
    messageWidth_ = longest + kResultTextMargins;
    Edit2->setMinimumWidth(messageWidth_);
    ResultMessage = new QLabel(this);
    ResultMessage->setObjectName("ResultMessage");
    ResultMessage->setTextFormat(Qt::PlainText);
    ResultMessage->setWordWrap(true);
    ResultMessage->hide();
    ShowResult(QString(), false);

    Button1 = new QPushButton(tr("равно"), this);
    Button1->setObjectName("Button1");
    Button1->setMinimumSize(kEqualsWidth, kKeySize.height());
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    for (const Key& k : kKeys) {
        auto* b = new QPushButton(QString::fromUtf8(k.caption), this);
        b->setObjectName(QStringLiteral("Button%1").arg(k.number));
        b->setMinimumSize(kKeySize);
        // The keys share the width of the expression above them, whatever the style would
        // make of a button of one character.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        Keys[static_cast<std::size_t>(k.number)] = b;
    }
    for (int n = 2; n <= 18; ++n) {
        QPushButton* b = Keys[static_cast<std::size_t>(n)];
        connect(b, &QPushButton::clicked, this, [this, b] { Button12Click(b); });
    }
    connect(Keys[19], &QPushButton::clicked, this, &TForm3::Button19Click);
    connect(Keys[20], &QPushButton::clicked, this, &TForm3::Button20Click);
    Keys[19]->setToolTip(tr("Очистить выражение"));
    Keys[19]->setAccessibleName(tr("Очистить выражение"));
    Keys[20]->setToolTip(tr("Стереть последний символ"));
    Keys[20]->setAccessibleName(tr("Стереть последний символ"));

    GroupBox1 = new QGroupBox(tr("Предыдущие  выражения "), this);
    GroupBox1->setObjectName("GroupBox1");

    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName("ListBox1");
    // Half its drawn size at the least, so that the window fits a small screen at a large scale.
    ListBox1->setMinimumSize(kHistorySize / 2);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setTextElideMode(Qt::ElideRight);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    // Enter on a history line (and whatever else the style counts as activating it).
    connect(ListBox1, &QListWidget::itemActivated, this, [this] { ListBox1DblClick(); });

    // The expression on top of the left column, equals and the value under it, the keypad
    // below; the history in its frame to the right, taking what room the window gains.
    auto* result = new QHBoxLayout;
    result->setSpacing(kControlSpacing);
    result->addWidget(Button1);
    result->addWidget(Edit2, 1);

    auto* keypad = new QGridLayout;
    keypad->setSpacing(kControlSpacing);
    // The operators apart from the digits, as drawn.
    keypad->addItem(new QSpacerItem(kGroupSpacing - kControlSpacing, 0, QSizePolicy::Fixed), 0,
                    kGapColumn);
    for (const Key& k : kKeys) {
        keypad->addWidget(Keys[static_cast<std::size_t>(k.number)], k.row, k.column);
    }
    for (int c = 0; c < 6; ++c) keypad->setColumnStretch(c, c == kGapColumn ? 0 : 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(kControlSpacing);
    left->addWidget(Edit1);
    left->addLayout(result);
    left->addWidget(ResultMessage);
    left->addSpacing(kControlSpacing);
    left->addLayout(keypad);
    left->addStretch(1);

    auto* history = new QVBoxLayout(GroupBox1);
    history->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    history->addWidget(ListBox1);

    root_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    root_->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    root_->setSpacing(kGroupSpacing);
    root_->addLayout(left, 0);
    root_->addWidget(GroupBox1, 1);

    // The reading order of the window: the result, equals, the keypad, the
    // expression, the history.
    setTabOrder(Edit2, Button1);
    QWidget* previous = Button1;
    for (int n = 2; n <= 20; ++n) {
        setTabOrder(previous, Keys[static_cast<std::size_t>(n)]);
        previous = Keys[static_cast<std::size_t>(n)];
    }
    setTabOrder(previous, Edit1);
    setTabOrder(Edit1, ListBox1);

    Edit1->setAccessibleName(tr("Выражение"));
    Edit2->setAccessibleName(tr("Значение"));
    ListBox1->setAccessibleName(tr("Предыдущие выражения"));

    // At a large font the drawn widths no longer hold the captions.
    HoldButtonCaptions(this);
    // As small as the drawing allows: the calculator stands beside the work, not over it.
    resize(layout()->minimumSize().expandedTo(kDesignSize));
    move(kDesignPlace);
    Edit1->setFocus();
}

void TForm3::SetTall(bool tall) {
    if (tall == tall_) return;
    tall_ = tall;
    root_->setDirection(tall ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Tall, the column is as wide as the keypad.
    Edit2->setMinimumWidth(tall ? 0 : messageWidth_);
    ShowMessageWhole();
    setMinimumSize(0, 0);
    layout()->activate();
    const QSize least = layout()->minimumSize();
    resize(tall ? least.expandedTo(QSize(least.width(), kDesignSize.height() * 2))
                : least.expandedTo(kDesignSize));
}

void TForm3::ShowMessageWhole() {
    // The field of the tall window is narrower than most messages: what went
    // wrong is read whole under it.
    const bool error = Edit2->property("error").toBool() && !Edit2->text().isEmpty();
    ResultMessage->setText(error ? Edit2->text() : QString());
    ResultMessage->setVisible(tall_ && error);
}

void TForm3::ColourResult() {
    // A value in the field's own colours; a message in red on the same
    // ground, so that it is never read as a value.
    const bool error = Edit2->property("error").toBool();
    QPalette p = palette();
    if (error) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, QPalette::Text, ProblemFieldTextColour(p));
    }
    Edit2->setPalette(p);
    QPalette message = palette();
    message.setColor(QPalette::WindowText, ProblemTextColour(palette()));
    ResultMessage->setPalette(message);
}

void TForm3::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ColourResult();
}

void TForm3::ShowResult(const QString& text, bool error) {
    Edit2->setProperty("error", error);
    ColourResult();
    Edit2->setText(text);
    // A message is read from its beginning; a value too long for the field shows its end, the
    // decimal, and the whole fraction is in the tooltip.
    Edit2->setCursorPosition(error ? 0 : static_cast<int>(text.size()));
    Edit2->setToolTip(text);
    ShowMessageWhole();
}

void TForm3::Button1Click() {
    Button1->setEnabled(false);
    // The whole text with its length: a pasted NUL is no end of it for the
    // student, and the evaluator reports it as an invalid character.
    const QByteArray utf8 = Edit1->text().toUtf8();
    const EvalResult r = EvaluateWithNotes(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    Button1->setEnabled(true);
    // A text that was not read whole has no value to show: only what was wrong with it.
    const QString result = r.Notes.empty() ? ResultText(r.Value) : EvalMessage(r.Notes);
    ShowResult(result, !r.Notes.empty());
    AddHistoryLine(Edit1->text(), result);
    emit HistoryChanged();
    Edit1->setFocus();
    Announce(result, this);
}

void TForm3::AddHistoryLine(const QString& expression, const QString& result) {
    new HistoryItem(expression, result, ListBox1);
}

void TForm3::Button12Click(QPushButton* sender) {
    Edit1->setText(Edit1->text() + sender->text());
    // The student goes on typing where the keypad left off.
    Edit1->setFocus();
}

void TForm3::Button19Click() {
    Edit1->clear();
    ShowResult(QString(), false);
    Edit1->setFocus();
}

void TForm3::Button20Click() {
    QString text = Edit1->text();
    if (!text.isEmpty()) {
        // A character outside the basic plane is two code units; it goes as one.
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() &&
                          text.at(text.size() - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
        Edit1->setText(text);
    }
    Edit1->setFocus();
}

void TForm3::ListBox1DblClick() {
    // A double click that selects nothing (an empty list, or below the last
    // entry) leaves the expression alone.
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->isSelected()) return;
    Edit1->setText(item->text());
    Edit1->setFocus();
}

QStringList TForm3::HistoryLines() const {
    QStringList lines;
    lines.reserve(ListBox1->count());
    for (int i = 0; i < ListBox1->count(); ++i) lines << ListBox1->item(i)->text();
    return lines;
}

void TForm3::SetHistoryLines(const QStringList& lines) {
    if (lines == HistoryLines()) return;
    ListBox1->clear();
    // A restored line is evaluated only when it is read: a long history
    // costs nothing at start.
    for (const QString& line : lines) AddHistoryLine(line, QString());
    emit HistoryChanged();
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // Escape puts the calculator away, as it does any tool window; the main window's action
    // brings it back with its contents.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
