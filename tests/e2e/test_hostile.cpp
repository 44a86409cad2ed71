// Hostile text through every text input of the program: the answer fields of
// the judging stages, the rows of the probability dialog, the calculator and
// the size cells of the four observation tables. Each text must give the
// message its rules state, never crash or freeze the window, and leave the
// field working: the right answer typed next is still accepted.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <iostream>  // the table evaluates a text while the program starts
#include <limits>

#include "calculator/calcform.h"
#include "model/random.h"
#include "model/simulation.h"
#include "platform/convert.h"
#include "platform/evalmessage.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "ratcalc/ratcalc.h"
#include "stagekit/inputdlg.h"
#include "stages/inclusiondlg.h"
#include "stages/judging.h"

using namespace judging;

namespace {

// How a text reaches a field.
enum class Way {
    Keys,        // typed key by key (printable ASCII)
    KeyEvents,   // key events carrying the characters, as an input method sends them
    Paste,       // through the clipboard, as text
    PasteBytes,  // through the clipboard, as raw bytes claimed to be UTF-8 text
    SetText,     // set whole, as a drop or an accessibility tool does
};

struct Hostile {
    const char* name;
    Way way;
    QString text;       // for PasteBytes the bytes decoded as the clipboard decodes them
    QByteArray bytes;   // PasteBytes only
    QStringList notes;  // what the evaluator reports for the text, in order
    double value;       // the value the evaluator gives it
    QString sizeError;  // the conversion error of a size cell holding it; empty: none
};

const QString kExample = QStringLiteral("Введите дробь или выражение, например 5/16 или 1-(1/2)^4");
const QString kInvalid = QString::fromUtf8(EvalMsgInvalidChars);
const QString kNumber = QString::fromUtf8(EvalMsgNumberExpected);
const QString kDeep = QString::fromUtf8(EvalMsgTooDeep);
const QString kBig = QString::fromUtf8(EvalMsgTooBig);
const QString kComplex = QString::fromUtf8(EvalMsgTooComplex);
const double kInf = std::numeric_limits<double>::infinity();

QString NotInteger(const QString& shown) {
    return QStringLiteral("\"%1\" — не целое число").arg(shown);
}
QString OutOfRange(const QString& shown) {
    return QStringLiteral("\"%1\" — число вне допустимого диапазона").arg(shown);
}
// A long text is quoted by its first 40 characters and an ellipsis.
QString Cut(const QString& text) {
    return text.left(40) + QChar(0x2026);
}
QString Repeat(const QString& piece, int times) {
    QString s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

const int kMiB = 1 << 20;

std::vector<Hostile> Table() {
    const QString sum = Repeat("1+", 4999) + "1";  // 9,999 characters, 5000 ones
    const QString parens = QString(1000, '(') + "1" + QString(1000, ')');
    const QString digits(kMiB, '7');
    const QString open(kMiB, '(');
    // Each term is 1 but costs two powers and a division of 2000-digit parts:
    // a few terms are past the work bound. Which construct the cut replaces
    // by 1 follows the evaluator's cost estimate, so the value is the one the
    // evaluator itself gives the text. The table is built before any window
    // exists, so this evaluation leaves no note.
    const QString costly = Repeat("10^1999/10^1999+", 20) + "1";
    const double costlyValue = ToDouble(EvaluateExpression(costly.toUtf8().constData()));
    // Cheap steps on a value of 1,700 digits: each is a few passes over all its digits, and a
    // field full of them is past the work bound too.
    const QString chain = "7^2000/3^3000" + Repeat("+1/2-1/2", 1248);
    const double chainValue = ToDouble(EvaluateExpression(chain.toUtf8().constData()));
    const QString nul = QStringLiteral("1/4") + QChar(0) + QStringLiteral("+1");
    const QString surrogate = QString(QChar(0xD800)) + QStringLiteral("1");
    const QByteArray badUtf8(
        "\xff\xfe"
        "1/4\xc3(",
        7);
    const QString badUtf8Text = QString::fromUtf8(badUtf8);
    const QString latin1 = QString::fromLatin1("1/4\xb5");
    const QString plus(30000, '+');
    const QString open30000(30000, '(');
    const QString invalid(10000, '#');

    return {
        {"Empty", Way::Keys, "", {}, {}, 0, NotInteger("")},
        {"Blanks", Way::Keys, "   ", {}, {}, 0, NotInteger("   ")},
        {"Minus", Way::Keys, "-", {}, {kNumber}, -1, NotInteger("-")},
        {"Zero", Way::Keys, "0", {}, {}, 0, ""},
        {"MinusOne", Way::Keys, "-1", {}, {}, -1, ""},
        {"IntMaxPlusOne", Way::Keys, "2147483648", {}, {}, 2147483648.0, OutOfRange("2147483648")},
        {"TwentyNines",
         Way::Keys,
         "99999999999999999999",
         {},
         {},
         1e20,
         OutOfRange("99999999999999999999")},
        {"Exponent", Way::Keys, "1e3", {}, {kInvalid}, 1, NotInteger("1e3")},
        {"Hex", Way::Keys, "0x10", {}, {kInvalid}, 0, NotInteger("0x10")},
        {"DecimalComma", Way::Keys, "1,5", {}, {}, 1.5, NotInteger("1,5")},
        {"ZeroToMinusOne", Way::Keys, "0^-1", {}, {}, kInf, NotInteger("0^-1")},
        {"HugePower", Way::Keys, "9^99999", {}, {kBig}, 1, NotInteger("9^99999")},
        {"Cyrillic", Way::KeyEvents, "один", {}, {kInvalid}, 0, NotInteger("один")},
        {"ArabicIndicDigits", Way::KeyEvents, "١٢٣", {}, {kInvalid}, 0, NotInteger("١٢٣")},
        {"FullwidthDigits", Way::KeyEvents, "１/４", {}, {kInvalid}, 0, NotInteger("１/４")},
        {"ControlCharacter", Way::Paste, "1/4\x01", {}, {kInvalid}, 0.25, NotInteger("1/4?")},
        {"LineFeed", Way::Paste, "1/4\n", {}, {kInvalid}, 0.25, NotInteger("1/4?")},
        {"TabsAndReturns", Way::Paste, "\t1\r+\t3\r", {}, {}, 4, NotInteger("?1?+?3?")},
        {"EmbeddedNul", Way::Paste, nul, {}, {kInvalid}, 0.25, NotInteger("1/4?+1")},
        {"InvalidUtf8",
         Way::PasteBytes,
         badUtf8Text,
         badUtf8,
         {kInvalid},
         0,
         NotInteger(badUtf8Text)},
        {"Latin1", Way::SetText, latin1, {}, {kInvalid}, 0.25, NotInteger(latin1)},
        {"LoneSurrogate", Way::SetText, surrogate, {}, {kInvalid}, 0, NotInteger("?1")},
        {"NestedParens1000", Way::SetText, parens, {}, {kDeep}, 1, NotInteger(Cut(parens))},
        {"Sum10000Chars", Way::SetText, sum, {}, {}, 5000, NotInteger(Cut(sum))},
        {"PastTheWorkBound",
         Way::SetText,
         costly,
         {},
         {kComplex},
         costlyValue,
         NotInteger(Cut(costly))},
        {"LongChainOnAHugeValue",
         Way::Paste,
         chain,
         {},
         {kComplex},
         chainValue,
         NotInteger(Cut(chain))},
        {"Digits1MiBPasted", Way::Paste, digits, {}, {kBig}, 1, OutOfRange(Cut(digits))},
        {"Parens1MiBSet", Way::SetText, open, {}, {kDeep}, 1, NotInteger(Cut(open))},
        // Floods pasted: one message at the field for each, however many notes.
        {"Plus30000Pasted",
         Way::Paste,
         plus,
         {},
         QStringList(30001, kNumber),
         30001,
         NotInteger(Cut(plus))},
        {"Open30000Pasted", Way::Paste, open30000, {}, {kDeep}, 1, NotInteger(Cut(open30000))},
        {"Invalid10000Pasted", Way::Paste, invalid, {}, {kInvalid}, 0, NotInteger(Cut(invalid))},
    };
}

const std::vector<Hostile>& Hostiles() {
    static const std::vector<Hostile> table = Table();
    return table;
}

// --- putting text into a field -------------------------------------------------

void Type(QLineEdit* edit, Way way, const QString& text, const QByteArray& bytes = {}) {
    switch (way) {
        case Way::Keys:
            QTest::keyClicks(edit, text);
            break;
        case Way::KeyEvents:
            for (QChar c : text)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            break;
        case Way::Paste: {
            // The clipboard keeps its text between pastes, as it does for a
            // student who pastes the same text into field after field.
            QClipboard* clipboard = QApplication::clipboard();
            if (clipboard->text() != text) clipboard->setText(text);
            edit->paste();
            break;
        }
        case Way::PasteBytes: {
            auto* data = new QMimeData;
            data->setData("text/plain", bytes);
            QApplication::clipboard()->setMimeData(data);
            edit->paste();
            break;
        }
        case Way::SetText:
            edit->setText(text);
            break;
    }
}

// Replaces the text of `edit` with the hostile one. A text typed key by key
// passes through its prefixes, each evaluated at once; `beforeLast` runs
// just before the change that completes the text, so that what follows it
// belongs to the whole text alone.
void Enter(QLineEdit* edit, const Hostile& h, const std::function<void()>& beforeLast = {}) {
    edit->setText(QStringLiteral("1"));
    edit->selectAll();
    const bool stepwise = h.way == Way::Keys || h.way == Way::KeyEvents;
    if (h.text.isEmpty()) {
        if (beforeLast) beforeLast();
        QTest::keyClick(edit, Qt::Key_Backspace);
        return;
    }
    if (stepwise) {
        Type(edit, h.way, h.text.chopped(1));
        if (beforeLast) beforeLast();
        Type(edit, h.way, h.text.right(1));
        return;
    }
    if (beforeLast) beforeLast();
    Type(edit, h.way, h.text, h.bytes);
}

// What a field holds after the text was put in: a single-line edit keeps at
// most its maximum length.
QString Held(const Hostile& h, const QLineEdit* edit) {
    return h.text.left(edit->maxLength());
}

void TypeAnswer(QLineEdit* edit, const QString& answer) {
    edit->selectAll();
    QTest::keyClicks(edit, answer);
    ASSERT_EQ(edit->text(), answer);
}

// Enters the hostile text into an answer field of the current stage and
// checks what the field shows: nothing in the progress tree, the value as
// the hint where the text is read whole, otherwise one message at the field.
void EnterIntoAnswerField(QLineEdit* edit, const Hostile& h, const QString& emptyHint = {}) {
    const QStringList notes = AllNotes();
    Enter(edit, h);
    EXPECT_EQ(edit->text(), Held(h, edit));
    EXPECT_EQ(AllNotes(), notes) << edit->objectName().toStdString();
    auto* message =
        edit->parentWidget()->findChild<QLabel*>(edit->objectName() + QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    std::vector<std::string> raw;
    for (const QString& n : h.notes) raw.push_back(n.toStdString());
    if (h.notes.isEmpty()) {
        EXPECT_EQ(edit->toolTip(), h.text.isEmpty() ? emptyHint : FloatToStr(h.value));
        EXPECT_TRUE(message->isHidden());
    } else {
        EXPECT_EQ(edit->toolTip(), EvalMessage(raw));
        EXPECT_EQ(message->text(), EvalMessage(raw));
        EXPECT_FALSE(message->isHidden());
        EXPECT_TRUE(edit->property("evalProblem").toBool());
    }
}

// Nothing but blanks: no answer at all.
bool Blank(const Hostile& h) {
    for (QChar c : h.text)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

// A text no check judges: one that cannot be read whole, or no answer at all.
bool Unjudged(const Hostile& h) {
    return !h.notes.isEmpty() || Blank(h);
}

// After a check that did not judge the field: the message with the example,
// or, for an empty field, that it was not checked.
void ExpectNotJudgedAt(QLineEdit* edit, const Hostile& h) {
    auto* message =
        edit->parentWidget()->findChild<QLabel*>(edit->objectName() + QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    if (h.notes.isEmpty() && Blank(h)) {
        EXPECT_EQ(message->text(), "не проверено: поле пусто");
        EXPECT_FALSE(message->isHidden());
        return;
    }
    std::vector<std::string> raw;
    for (const QString& n : h.notes) raw.push_back(n.toStdString());
    EXPECT_EQ(message->text(), EvalMessage(raw) + "\n" + kExample);
}

// The stage's own lines, without the evaluator's messages.
QStringList VerdictsOf(int stage) {
    static const QStringList evaluator = [] {
        QStringList all;
        for (const char* m : EvalMessages) all << QString::fromUtf8(m);
        return all;
    }();
    QStringList v;
    for (const QString& n : NotesOf(stage))
        if (!evaluator.contains(n)) v << n;
    return v;
}

// --- the probability dialog --------------------------------------------------------

// Answers every showing of the probability dialog while it lives: `fill`
// gets the dialog and the number of the showing (1, 2, ...) and presses OK.
// A showing past `most` is cancelled, so that a dialog shown
// more often than expected ends the check instead of blocking the test.
class DialogDriver {
  public:
    DialogDriver(int most, std::function<void(QWidget*, int)> fill)
        : most_(most), fill_(std::move(fill)) {
        timer_.callOnTimeout([this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            if (++shown_ > most_) {
                d->reject();
                return;
            }
            fill_(d, shown_);
            if (d->isVisible()) d->reject();
        });
        timer_.start(2);
    }
    int Shown() const { return shown_; }

  private:
    int most_;
    std::function<void(QWidget*, int)> fill_;
    int shown_ = 0;
    QTimer timer_;
};

QLineEdit* DialogEdit(QWidget* d, int row) {
    return d->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(row));
}
double DialogExpected(QWidget* d, int row) {
    return RowValue(d->findChild<QLabel*>(QStringLiteral("Label%1").arg(row))->text());
}

// Fills the visible rows of the dialog: the hostile text in `hostileRow`,
// right values elsewhere, and presses OK. A hostile text the dialog cannot
// read keeps it open with the message at the row; the row is then mended
// and OK pressed again. True when the rows were right.
bool FillDialog(QWidget* d, const Hostile& h, int hostileRow) {
    bool right = true;
    for (int row = 1; row <= 3; ++row) {
        QLineEdit* edit = DialogEdit(d, row);
        if (edit->isHidden()) continue;
        const double expected = DialogExpected(d, row);
        if (row == hostileRow) {
            EnterIntoAnswerField(edit, h);
            right = right && WithinTolerance(h.value, expected, 1e-6);
        } else {
            TypeAnswer(edit, FractionText(expected));
        }
    }
    QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    if (hostileRow == 0 || !Unjudged(h)) return right;
    EXPECT_TRUE(d->isVisible());
    ExpectNotJudgedAt(DialogEdit(d, hostileRow), h);
    TypeAnswer(DialogEdit(d, hostileRow), FractionText(DialogExpected(d, hostileRow)));
    QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    return true;
}

// --- the observation tables -----------------------------------------------------

// Types into a size cell through the grid's own editor and commits it with
// Enter, as a student does.
void EnterIntoCell(TStringGrid* grid, int row, const std::function<void(QLineEdit*)>& type) {
    grid->setCurrentCell(row - 1, 0);
    grid->editItem(grid->item(row - 1, 0));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row - 1, 0)));
    ASSERT_NE(editor, nullptr);
    type(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text and closes its editor on the next turn
    // of the event loop.
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->indexWidget(grid->model()->index(row - 1, 0)), nullptr);
}

QStringList GridRow(const TStringGrid* grid, int r) {
    QStringList l;
    for (int c = 1; c < grid->ColCount(); ++c) l << grid->Cells(c, r);
    return l;
}

// The shown frequencies of one simulated row of a simulation table.
QStringList Shown(const TStringGrid* grid, const SimResult& s) {
    QStringList l = {FormatFreq(s.FreqX), FormatFreq(s.FreqY)};
    if (grid->ColCount() == 4) l << FormatFreq(s.FreqX + s.FreqY - s.FreqXY);
    if (grid->ColCount() == 5) l << FormatFreq(s.FreqXGivenY) << FormatFreq(s.FreqYGivenX);
    return l;
}

// The last of the rows a run simulates from `seed` with these sizes, in
// order, for the pair the table's headers name.
SimResult Replay(const TStringGrid* grid, std::uint32_t seed, const std::vector<int>& sizes) {
    const char x = grid->Cells(1, 0).back().toLatin1(), y = grid->Cells(2, 0).back().toLatin1();
    SeedRandom(seed);
    SimResult s{};
    for (int n : sizes) s = SimulatePair(*ShownExperiment(), x, y, n);
    return s;
}

class HostileText : public FormsTest, public ::testing::WithParamInterface<int> {
  protected:
    const Hostile& H() const { return Hostiles()[GetParam()]; }

    // Sizes below 1 and empty cells skipped by the stage are no error.
    // The message names the row whose size does not read.
    QString ExpectedSizeError(bool skipsEmpty, const QString& held, int row) const {
        if (held.isEmpty() && skipsEmpty) return {};
        if (H().sizeError.isEmpty()) return {};
        return QStringLiteral("строка %1: %2").arg(row).arg(H().sizeError);
    }

    void ProbabilityStage() {
        const Hostile& h = H();
        auto* edit = Find<QLineEdit>(Find<QWidget>(MainForm, "CalcProbDialg1"), "Edit1");
        const QChar letter = AskedLetter();
        const double p = P(letter);
        EnterIntoAnswerField(edit, h);
        PressNext();
        if (Unjudged(h)) {
            // Not read whole, or empty: not judged, no attempt.
            EXPECT_TRUE(VerdictsOf(0).isEmpty());
            EXPECT_EQ(MainForm->CurrentFrame->Attempts(), 0);
            ExpectNotJudgedAt(edit, h);
        } else {
            const bool right = WithinTolerance(p, h.value, 0.0001);
            // A value that is no probability at all is told so; one with a
            // zero denominator is no number to compare.
            const std::optional<std::string> read = ReadAnswer(edit->text().toStdString());
            const bool noNumber =
                read && read->size() > 2 && read->compare(read->size() - 2, 2, "/0") == 0;
            const QString range = right || noNumber || (h.value >= 0 && h.value <= 1) ? QString()
                                  : h.value < 0
                                      ? QStringLiteral(". Вероятность не бывает меньше 0")
                                      : QStringLiteral(". Вероятность не бывает больше 1");
            EXPECT_EQ(VerdictsOf(0).back(), CalcVerdict(letter, edit->text(), right) + range);
            if (right) return;
        }
        ASSERT_EQ(MainForm->Work.Stage, 0);
        const QString answer = FractionText(P(AskedLetter()));
        TypeAnswer(edit, answer);
        PressNext();
        EXPECT_EQ(VerdictsOf(0).back(), CalcVerdict(AskedLetter(), answer, true));
    }

    void Calculator() {
        const Hostile& h = H();
        auto* edit = Find<QLineEdit>(Form3, "Edit1");
        auto* result = Find<QLineEdit>(Form3, "Edit2");
        auto* equals = Find<QPushButton>(Form3, "Button1");
        auto* history = Find<QListWidget>(Form3, "ListBox1");
        const int stage = MainForm->Work.Stage;
        Enter(edit, h);
        const qsizetype mark = NotesOf(stage).size();
        QTest::mouseClick(equals, Qt::LeftButton);
        // The calculator evaluates silently: its one message, or the value (the fraction
        // and its decimal, an integer as itself) in place of one.
        EXPECT_EQ(NotesOf(stage).mid(mark), QStringList());
        std::vector<std::string> notes;
        for (const QString& n : h.notes) notes.push_back(n.toStdString());
        if (notes.empty()) {
            // An integer shows all its digits, more than the decimal's fifteen.
            const QString shown = result->text().section(" = ", -1);
            EXPECT_TRUE(shown == FloatToStr(h.value) ||
                        FloatToStr(StrToFloat(shown)) == FloatToStr(h.value))
                << shown.toStdString();
        } else {
            EXPECT_EQ(result->text(), EvalMessage(notes));
        }
        ASSERT_GT(history->count(), 0);
        EXPECT_EQ(history->item(history->count() - 1)->text(), Held(h, edit));
        EXPECT_TRUE(equals->isEnabled());

        // A right answer of the question in view still gives its value.
        const double p = P(AskedLetter());
        TypeAnswer(edit, FractionText(p));
        const qsizetype clean = NotesOf(stage).size();
        QTest::mouseClick(equals, Qt::LeftButton);
        EXPECT_EQ(NotesOf(stage).size(), clean);
        EXPECT_NEAR(StrToFloat(result->text().section(" = ", -1)), p, 1e-12);
    }

    // Every size cell of the graph stage takes the text in turn, then its
    // own size again.
    void GraphStage() {
        QWidget* frame = Find<QWidget>(MainForm, "GraphFreqDialog1");
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        auto* grid = Find<TStringGrid>(frame, "StringGrid1");
        for (int row = 1; row < grid->RowCount(); ++row) GraphCell(frame, grid, row);
    }

    void GraphCell(QWidget* frame, TStringGrid* grid, int row) {
        const Hostile& h = H();
        auto* chart = Find<TLineChart>(frame, "Chart1");
        auto* run = Find<QPushButton>(frame, "Button1");
        const QString size = grid->Cells(0, row);
        QStringList sizes;
        for (int r = 1; r < grid->RowCount(); ++r) sizes << grid->Cells(0, r);

        RecordedExceptions().clear();
        QString held;
        EnterIntoCell(grid, row, [&](QLineEdit* e) {
            Enter(e, h);
            held = e->text();
        });
        EXPECT_EQ(grid->Cells(0, row), held);
        run->click();
        const QString error = ExpectedSizeError(true, held, row);
        QStringList labels;
        if (error.isEmpty()) {
            // Skipped: an empty cell or a size below 1.
            EXPECT_TRUE(RecordedExceptions().empty()) << "row " << row;
            labels = sizes;
            labels.removeAt(row - 1);
        } else {
            EXPECT_EQ(RecordedExceptions(), std::vector<QString>{error}) << "row " << row;
            labels = sizes.mid(0, row - 1);
        }
        ASSERT_EQ(chart->SeriesCount(), 1);
        QStringList shown;
        for (int i = 0; i < chart->Series(0)->Count(); ++i) shown << chart->Series(0)->Label(i);
        EXPECT_EQ(shown, labels) << "row " << row;

        // The size typed again is run again, drawn as the simulation draws it.
        RecordedExceptions().clear();
        EnterIntoCell(grid, row, [&](QLineEdit* e) { TypeAnswer(e, size); });
        SeedRandom(7);
        run->click();
        EXPECT_TRUE(RecordedExceptions().empty()) << "row " << row;
        const TChartSeries* curve = chart->Series(0);
        ASSERT_EQ(curve->Count(), sizes.size());
        const char letter = char('A' + Find<QComboBox>(frame, "ComboBox1")->currentIndex());
        SeedRandom(7);
        double f = 0;
        for (int r = 1; r <= row; ++r)
            f = SimulateFrequency(*ShownExperiment(), letter, sizes[r - 1].toInt());
        EXPECT_EQ(curve->Value(row - 1), f) << "row " << row;
        EXPECT_EQ(curve->Label(row - 1), size);
    }

    // Every size cell of a simulation table takes the text in turn, then its
    // own size again.
    void SimulationStage(const char* name, bool skipsEmpty) {
        QWidget* frame = Find<QWidget>(MainForm, name);
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        auto* grid = Find<TStringGrid>(frame, "StringGrid1");
        auto* run = Find<QPushButton>(frame, "Button1");
        for (int row = 1; row < grid->RowCount(); ++row)
            SimulationCell(grid, run, row, skipsEmpty, name);
    }

    void SimulationCell(TStringGrid* grid, QPushButton* run, int row, bool skipsEmpty,
                        const char* name) {
        const Hostile& h = H();
        const QString size = grid->Cells(0, row);

        RecordedExceptions().clear();
        QString held;
        EnterIntoCell(grid, row, [&](QLineEdit* e) {
            Enter(e, h);
            held = e->text();
        });
        SeedRandom(9);
        run->click();
        const QString error = ExpectedSizeError(skipsEmpty, held, row);
        if (!error.isEmpty()) {
            EXPECT_EQ(RecordedExceptions(), std::vector<QString>{error}) << name << " row " << row;
            // The run stops at the row: it and the rows below are left empty,
            // so the table holds this run only.
            for (int r = row; r < grid->RowCount(); ++r)
                EXPECT_EQ(GridRow(grid, r), QStringList(grid->ColCount() - 1, QString()))
                    << name << " row " << r;
        } else {
            EXPECT_TRUE(RecordedExceptions().empty()) << name << " row " << row;
            // Skipped (empty, or a size below 1): no trial, nothing to show.
            EXPECT_EQ(GridRow(grid, row), QStringList(grid->ColCount() - 1, QString()))
                << name << " row " << row;
            // The run goes on past the row, which drew no trial.
            if (row + 1 < grid->RowCount()) {
                std::vector<int> drawn;
                for (int r = 1; r <= row + 1; ++r)
                    if (r != row) drawn.push_back(grid->Cells(0, r).toInt());
                EXPECT_EQ(GridRow(grid, row + 1), Shown(grid, Replay(grid, 9, drawn)))
                    << name << " row " << row + 1;
            }
        }

        // The size typed again: the row shows the frequencies of its trials.
        RecordedExceptions().clear();
        EnterIntoCell(grid, row, [&](QLineEdit* e) { TypeAnswer(e, size); });
        SeedRandom(10);
        run->click();
        EXPECT_TRUE(RecordedExceptions().empty()) << name << " row " << row;
        std::vector<int> drawn;
        for (int r = 1; r <= row; ++r) drawn.push_back(grid->Cells(0, r).toInt());
        EXPECT_EQ(GridRow(grid, row), Shown(grid, Replay(grid, 10, drawn)))
            << name << " row " << row;
    }

    // The inclusion stage asks once per check, as every stage does: the
    // hostile text goes into row 1, at the next check into row 2, then both
    // rows are answered right. A text the dialog cannot read is mended at
    // once and judges nothing; a wrong one uses its attempt.
    void InclusionStage() {
        const Hostile& h = H();
        QWidget* frame = Find<QWidget>(MainForm, "InclusionDialog1");
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        TickTruth(frame, Implies);
        QStringList expected;
        bool done = false;
        for (int row : {1, 2, 0}) {
            DialogDriver driver(1, [&](QWidget* d, int) {
                EXPECT_TRUE(DialogEdit(d, 3)->isHidden());
                const QString event =
                    row ? static_cast<TInputDialog*>(d)->Events[row - 1] : QString();
                const bool right = FillDialog(d, h, row);
                if (!right)
                    expected << AnswerLine("P(" + event + ")", DialogEdit(d, row)->text(), false);
                else
                    expected << QStringLiteral("Правильный ответ");
                done = right;
            });
            PressNext();
            EXPECT_EQ(driver.Shown(), 1);
            if (done) break;
        }
        EXPECT_TRUE(done);
        // Each verdict, perhaps with a sentence on what the value seems to be.
        const QStringList verdicts = VerdictsOf(2);
        ASSERT_EQ(verdicts.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(verdicts[i].startsWith(expected[i])) << qPrintable(verdicts[i]);
        EXPECT_EQ(MainForm->Work.Stage, 3);
        EXPECT_EQ(MainForm->InclusionDialog1->AttemptsUsed(), std::uint32_t(expected.size()));
    }

    // The incompatibility stage asks once per check: the hostile text goes
    // into row 3 (the union), then a second check is answered right.
    void IncompatibilityStage() {
        const Hostile& h = H();
        QWidget* frame = Find<QWidget>(MainForm, "IncompatibleDialog1");
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        TickTruth(frame, Incompatible);
        bool right = false;
        QString verdict;
        {
            DialogDriver driver(1, [&](QWidget* d, int) {
                EXPECT_FALSE(DialogEdit(d, 3)->isHidden());
                const QString event = static_cast<TInputDialog*>(d)->Events[2];
                right = FillDialog(d, h, 3);
                verdict = right ? QStringLiteral("Правильный ответ")
                                : AnswerLine("P(" + event + ")", DialogEdit(d, 3)->text(), false);
            });
            PressNext();
            EXPECT_EQ(driver.Shown(), 1);
        }
        EXPECT_TRUE(VerdictsOf(4).back().startsWith(verdict)) << qPrintable(VerdictsOf(4).back());
        if (right) return;
        DialogDriver driver(1, [&](QWidget* d, int) { EXPECT_TRUE(FillDialog(d, h, 0)); });
        PressNext();
        EXPECT_EQ(VerdictsOf(4).back(), QStringLiteral("Правильный ответ"));
        EXPECT_EQ(MainForm->Work.Stage, 5);
    }

    // Every edit of the independence stage takes the hostile text; the check
    // names the first row whose value it misses, or judges nothing while a
    // field cannot be read. Then the right values.
    void IndependenceStage() {
        const Hostile& h = H();
        QWidget* frame = Find<QWidget>(MainForm, "IndependenceDialog1");
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        TickTruth(frame, Independent);
        // Every row whose value is not the intersection's is named; with an
        // empty row nothing is judged.
        QStringList expected;
        for (int k = 0; k < 6; ++k) {
            QLineEdit* edit = judging::Edit(frame, k);
            EnterIntoAnswerField(edit, h, QStringLiteral("Введите вероятность пересечения"));
            const QString c = Box(frame, k)->text();
            if (edit->text().trimmed().isEmpty() ||
                !WithinTolerance(P(FirstLetter(c), SecondLetter(c)), h.value, 1e-12))
                expected << AnswerLine(
                    QStringLiteral("P(%1%2)").arg(FirstLetter(c)).arg(SecondLetter(c)),
                    edit->text(), false);
        }
        if (expected.isEmpty()) expected << QStringLiteral("Правильный ответ");
        PressNext();
        if (Unjudged(h)) {
            EXPECT_TRUE(VerdictsOf(6).isEmpty());
            EXPECT_EQ(MainForm->CurrentFrame->Attempts(), 0);
            for (int k = 0; k < 6; ++k) ExpectNotJudgedAt(judging::Edit(frame, k), h);
        } else {
            const QStringList verdicts = VerdictsOf(6);
            ASSERT_EQ(verdicts.size(), expected.size());
            for (int i = 0; i < expected.size(); ++i)
                EXPECT_TRUE(verdicts[i].startsWith(expected[i])) << qPrintable(verdicts[i]);
        }
        if (MainForm->Work.Stage != 6) return;
        for (int k = 0; k < 6; ++k) {
            const QString c = Box(frame, k)->text();
            TypeAnswer(judging::Edit(frame, k), FractionText(P(FirstLetter(c), SecondLetter(c))));
        }
        PressNext();
        EXPECT_EQ(VerdictsOf(6).back(), QStringLiteral("Правильный ответ"));
        EXPECT_EQ(MainForm->Work.Stage, 7);
    }
};

// One whole work per text: every field of every stage takes it in turn, and
// the work still ends as it should.
TEST_P(HostileText, EveryFieldReportsItAndThenTakesTheRightAnswer) {
    ChooseVariant(GetParam() % 18 + 1);
    ASSERT_EQ(MainForm->Work.Stage, 0);
    Calculator();
    ProbabilityStage();
    ASSERT_EQ(MainForm->Work.Stage, 1);
    GraphStage();
    PressNext();
    InclusionStage();
    ASSERT_EQ(MainForm->Work.Stage, 3);
    SimulationStage("InlcusionsSimDialog1", true);
    PressNext();
    IncompatibilityStage();
    ASSERT_EQ(MainForm->Work.Stage, 5);
    SimulationStage("IncompatSimDialog1", false);
    PressNext();
    IndependenceStage();
    ASSERT_EQ(MainForm->Work.Stage, 7);
    SimulationStage("IndependenceSimDialog1", false);
    Calculator();
    PressNext();
    EXPECT_EQ(MainForm->Work.Stage, 8);
    EXPECT_EQ(MainForm->Work.TasksDone(), 4);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileText, ::testing::Range(0, int(Hostiles().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Hostiles()[info.param].name);
                         });

}  // namespace
