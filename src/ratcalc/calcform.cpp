/*
 * Builds a fixed-size calculator window and handles its input. Typed text, keypad captions and
 * recalled history entries all end up in Edit1, which is the only source of the expression. Enter
 * or the equals button passes that text to the exact evaluator, converts the fraction to a double
 * for Edit2 and appends the text to ListBox1. The list widget itself is the history store: saving
 * reads its rows and restoring replaces them.
 */
#include "ratcalc/calcform.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/convert.h"
#include "platform/designfont.h"
#include "ratcalc/ratcalc.h"

namespace {

// `number` is both the index into Keys and the suffix of the object name, so the entry {2, "7", 0,
// 80} becomes Keys[2], named "Button2". The caption is also the text a click appends, so it has to
// be something the evaluator reads.
struct Key {
    int number;
    const char* caption;
    int left;
    int top;
};

// The keypad in button order.
constexpr Key kKeys[] = {
    {2, "7", 0, 80},    {3, "8", 32, 80},    {4, "9", 64, 80},    {5, "4", 0, 112},
    {6, "5", 32, 112},  {7, "6", 64, 112},   {8, "1", 0, 144},    {9, "2", 32, 144},
    {10, "3", 64, 144}, {11, "(", 136, 112}, {12, "0", 32, 176},  {13, ")", 136, 144},
    {14, "/", 104, 80}, {15, "*", 104, 112}, {16, "-", 104, 144}, {17, "+", 104, 176},
    {18, "^", 136, 80},
};

}  // namespace

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName("Form3");
    setWindowTitle(QStringLiteral("Калькулятор"));
    setFont(SansFont(-11));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(0, 16, 201, 24);
    Edit1->setFont(MonoFont(-13));
    // Enter in the expression works as the equals button.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setGeometry(56, 48, 145, 22);
    Edit2->setReadOnly(true);
    Edit2->setEnabled(false);
    Edit2->setFont(SansFont(-11));
    // Light tooltip-coloured digits on the desktop colour, also while disabled.
    QPalette result = Edit2->palette();
    // A disabled widget paints from the Disabled group, so setting only the active colours would
    // leave this field grey.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        result.setColor(g, QPalette::Base, QColor(0x3a, 0x6e, 0xa5));
        result.setColor(g, QPalette::Text, QColor(0xff, 0xff, 0xe1));
    }
    Edit2->setPalette(result);

    Button1 = new QPushButton(QStringLiteral("равно"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(0, 48, 49, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    for (const Key& k : kKeys) {
        auto* b = new QPushButton(QString::fromLatin1(k.caption), this);
        b->setObjectName(QStringLiteral("Button%1").arg(k.number));
        b->setGeometry(k.left, k.top, 25, 25);
        connect(b, &QPushButton::clicked, this, [this, b] { Button12Click(b); });
        Keys[k.number] = b;
    }

    GroupBox1 = new QGroupBox(QStringLiteral("Предыдущие  выражения "), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(208, 0, 225, 201);

    // The list is a sibling of the group box, not its child, so its position is in window
    // coordinates: x = 216 is 8 pixels inside the box that starts at 208.
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(216, 16, 209, 177);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setTextElideMode(Qt::ElideRight);
    ListBox1->raise();
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });

    // The reading order of the window: the result, equals, the keypad, the
    // expression, the history.
    setTabOrder(Edit2, Button1);
    QWidget* previous = Button1;
    // Relies on kKeys having filled every index from 2 to 18; indices 0 and 1 stay null.
    for (int n = 2; n <= 18; ++n) {
        setTabOrder(previous, Keys[n]);
        previous = Keys[n];
    }
    setTabOrder(previous, Edit1);
    setTabOrder(Edit1, ListBox1);

    Edit1->setAccessibleName(QStringLiteral("Выражение"));
    Edit2->setAccessibleName(QStringLiteral("Значение"));
    ListBox1->setAccessibleName(QStringLiteral("Предыдущие выражения"));

    setFixedSize(433, 201);
    move(214, 333);
}

// Errors do not stop this path: the evaluator puts 1 in place of a failed construct, so "1/0"
// shows the value 1 and still enters the history, as do empty and repeated texts.
void TForm3::Button1Click() {
    Button1->setEnabled(false);
    // The whole text with its length: a pasted NUL is no end of it for the
    // student, and the evaluator reports it as an invalid character.
    const QByteArray utf8 = Edit1->text().toUtf8();
    const double value =
        ToDouble(EvaluateExpression(std::string_view(utf8.constData(), utf8.size())));
    Button1->setEnabled(true);
    Edit2->setText(FloatToStr(value));
    ListBox1->addItem(Edit1->text());
    // Emitted after the append, so a slot that calls HistoryLines() already finds the new entry.
    emit HistoryChanged();
}

QStringList TForm3::HistoryLines() const {
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i) lines << ListBox1->item(i)->text();
    return lines;
}

// Replaces the whole history without emitting HistoryChanged.
void TForm3::SetHistoryLines(const QStringList& lines) {
    ListBox1->clear();
    ListBox1->addItems(lines);
}

// Appends at the end of the text, wherever the cursor stands.
void TForm3::Button12Click(QPushButton* sender) {
    Edit1->setText(Edit1->text() + sender->text());
}

void TForm3::ListBox1DblClick() {
    // A double click that selects nothing (an empty list, or below the last
    // entry) leaves the expression alone.
    QListWidgetItem* item = ListBox1->currentItem();
    // The current item can outlast its selection, so a null check alone is not enough.
    if (!item || !item->isSelected()) return;
    Edit1->setText(item->text());
}
