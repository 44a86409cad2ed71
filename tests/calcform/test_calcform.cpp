// The calculator window, driven through its keypad, edits and history.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

#include "calculator/calcform.h"
#include "ratcalc/evaluator.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "support/guitest.h"

namespace {

class Calculator : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        edit = Find<QLineEdit>(Form3, "Edit1");
        result = Find<QLineEdit>(Form3, "Edit2");
        equals = Find<QPushButton>(Form3, "Button1");
        history = Find<QListWidget>(Form3, "ListBox1");
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        FormsTest::TearDown();
    }
    void Evaluate(const QString& text) {
        edit->setText(text);
        equals->click();
    }
    QPushButton* Key(int n) {
        return Find<QPushButton>(Form3, QStringLiteral("Button%1").arg(n).toLatin1().constData());
    }
    // Types the text on the keypad, one click per character, and presses "равно" with the
    // mouse. Every character must have its key.
    void KeypadEvaluate(const QString& text) {
        for (QChar c : text) {
            QPushButton* key = nullptr;
            for (int n = 2; n <= 18 && !key; ++n) {
                if (Key(n)->text() == QString(c)) key = Key(n);
            }
            ASSERT_NE(key, nullptr) << "no key for " << QString(c).toStdString();
            QTest::mouseClick(key, Qt::LeftButton);
        }
        QTest::mouseClick(equals, Qt::LeftButton);
    }
    // Makes the calculator the active window, so that focus and keys reach it.
    void Activate() {
        Form3->show();
        QCoreApplication::processEvents();
        Form3->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Form3; }));
    }
    QStringList History() const {
        QStringList items;
        for (int i = 0; i < history->count(); ++i) items << history->item(i)->text();
        return items;
    }
    bool ShowsError() const { return result->property("error").toBool(); }
    QLineEdit* edit = nullptr;
    QLineEdit* result = nullptr;
    QPushButton* equals = nullptr;
    QListWidget* history = nullptr;
};

// Qt's own formatting as the reference for the digits of a decimal, with the locale's point.
QString Decimal(double v, const QLocale& locale) {
    return QString::number(v, 'g', 15).replace(QChar('.'), locale.decimalPoint());
}

}  // namespace

TEST_F(Calculator, ShowsTheFractionAndItsDecimalAndKeepsEveryEvaluation) {
    Evaluate("");
    EXPECT_EQ(result->text(), "0");
    Evaluate("1/3");
    EXPECT_EQ(result->text(), "1/3 = 0.333333333333333");
    Evaluate("3/16");
    EXPECT_EQ(result->text(), "3/16 = 0.1875");
    equals->click();
    EXPECT_EQ(History(), (QStringList{"", "1/3", "3/16", "3/16"}));
    EXPECT_EQ(edit->text(), "3/16");  // the expression is not cleared
    EXPECT_TRUE(equals->isEnabled());
    EXPECT_FALSE(ShowsError());
}

// Typed on the keypad under a Russian and a C locale: the exact fraction and its decimal in the
// general format with 15 significant digits and the locale's separator, an integer as itself,
// words for the values that are not finite, and every evaluation in the history in order.
TEST_F(Calculator, KeypadAndEqualsUnderRussianAndCLocales) {
    struct Case {
        const char* keys;
        const char* fraction;  // null for an integer or a word
        double value;          // the exact value as a double
        const char* word;      // the whole text where it is not a fraction and its decimal
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"", nullptr, 0, "0"},
        {"1/3", "1/3", 1.0 / 3.0, nullptr},
        {"3/16", "3/16", 3.0 / 16.0, nullptr},
        {"15/16", "15/16", 15.0 / 16.0, nullptr},
        {"1/6+1/6", "1/3", 1.0 / 3.0, nullptr},
        {"(5/6)^3", "125/216", 125.0 / 216.0, nullptr},
        {"1-(5/6)^3", "91/216", 91.0 / 216.0, nullptr},
        {"1/4*1/4+1/16", "1/8", 0.125, nullptr},
        {"2^-2", "1/4", 0.25, nullptr},
        {"-1/4", "-1/4", -0.25, nullptr},
        {"1-2-3", nullptr, 0, "-4"},
        {"2^3^2", nullptr, 0, "512"},
        {"6/3", nullptr, 0, "2"},
        {"2^70", nullptr, 0, "1180591620717411303424"},  // exact, past a double's digits
        {"1/3^40", "1/12157665459056928801", 1.0 / 12157665459056928801.0, nullptr},
        {"0^-1", nullptr, inf, "бесконечность"},
        {"-(0^-1)", nullptr, -inf, "-бесконечность"},
        {"(0^-1)*0", nullptr, 0, "не определено"},
    };
    const QLocale locales[] = {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()};
    QStringList typed;
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            edit->clear();
            KeypadEvaluate(QString::fromLatin1(c.keys));
            typed << QString::fromLatin1(c.keys);
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.keys));
            const QString expected =
                c.word ? QString::fromUtf8(c.word)
                       : QString::fromLatin1(c.fraction) + " = " + Decimal(c.value, locale);
            EXPECT_EQ(result->text(), expected)
                << c.keys << " under " << locale.name().toStdString();
            EXPECT_FALSE(ShowsError()) << c.keys;
            EXPECT_TRUE(equals->isEnabled());
        }
    }
    EXPECT_EQ(QLocale::c().decimalPoint(), ".");
    EXPECT_EQ(QLocale(QLocale::Russian, QLocale::Russia).decimalPoint(), ",");
    EXPECT_EQ(History(), typed);
}

// The decimal the calculator shows, typed back, is the same value again.
TEST_F(Calculator, TheDecimalShownReadsBackAsTheSameValue) {
    const QLocale locales[] = {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()};
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        for (const char* text : {"15/16", "5/16", "3/2", "-7/8", "1/1024"}) {
            Evaluate(QString::fromLatin1(text));
            const QString shown = result->text();
            const QString decimal = shown.section(" = ", 1);
            ASSERT_FALSE(decimal.isEmpty()) << shown.toStdString();
            Evaluate(decimal);
            EXPECT_EQ(result->text(), shown) << decimal.toStdString();
        }
    }
}

// Every single message fits the field whole; a value longer than the field shows its end (the
// decimal), and the whole text is its tooltip.
TEST_F(Calculator, MessagesFitAndLongValuesShowTheirDecimal) {
    const QFontMetrics metrics = result->fontMetrics();
    for (const char* m : EvalMessages) {
        EXPECT_LT(metrics.horizontalAdvance(QString::fromUtf8(m)), result->contentsRect().width())
            << m;
    }
    Evaluate("(2/3)^40");
    const QString text = result->text();
    EXPECT_EQ(text, "1099511627776/12157665459056928801 = " +
                        QString::number(1099511627776.0 / 12157665459056928801.0, 'g', 15));
    EXPECT_GT(metrics.horizontalAdvance(text), result->contentsRect().width());
    EXPECT_EQ(result->cursorPosition(), text.size());
    EXPECT_EQ(result->toolTip(), text);
}

TEST_F(Calculator, UsesTheLocaleDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Evaluate("3/16");
    EXPECT_EQ(result->text(), "3/16 = 0,1875");
    QLocale::setDefault(QLocale::c());
    Evaluate("3/16");
    EXPECT_EQ(result->text(), "3/16 = 0.1875");
}

TEST_F(Calculator, KeypadAppendsItsCaptionsAtTheEnd) {
    QTest::keyClicks(edit, "1+");
    edit->setCursorPosition(0);
    for (const char* name : {"Button2", "Button14", "Button3"})
        QTest::mouseClick(Find<QPushButton>(Form3, name), Qt::LeftButton);
    EXPECT_EQ(edit->text(), "1+7/8");
    // Every key types its own caption.
    const QString captions = "789456123(0)/*-+^";
    edit->clear();
    for (int n = 2; n <= 18; ++n) Key(n)->click();
    QString typed = edit->text();
    std::sort(typed.begin(), typed.end());
    QString expected = captions;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(typed, expected);
}

// After a click on any key the expression has the focus again, so that what the student types
// next goes into it.
TEST_F(Calculator, EveryKeyGivesTheFocusBackToTheExpression) {
    Activate();
    for (int n = 1; n <= 20; ++n) {
        edit->setText("1");
        QTest::mouseClick(n == 1 ? equals : Key(n), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), edit) << "after Button" << n;
    }
    edit->clear();
    QTest::mouseClick(Key(8), Qt::LeftButton);   // "1"
    QTest::mouseClick(Key(14), Qt::LeftButton);  // "/"
    QTest::keyClicks(QApplication::focusWidget(), "4");
    QTest::mouseClick(equals, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), "+1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The equals click of the loop above, then the two typed expressions.
    EXPECT_EQ(History(), (QStringList{"1", "1/4", "1/4+1"}));
    EXPECT_EQ(result->text(), "5/4 = 1.25");
}

TEST_F(Calculator, ClearAndBackspaceKeys) {
    EXPECT_EQ(Key(19)->text(), "C");
    EXPECT_EQ(Key(20)->text(), "←");
    struct Case {
        QString before;
        QString after;
    };
    const Case backspace[] = {
        {"1/4+", "1/4"},
        {"1", ""},
        {"", ""},
        {QString::fromUtf8("2*\xF0\x9D\x9F\x99"), "2*"},  // one character of two code units
        {QString::fromUtf8("3\xD0\xB0"), "3"},
    };
    for (const Case& c : backspace) {
        edit->setText(c.before);
        Key(20)->click();
        EXPECT_EQ(edit->text(), c.after) << c.before.toStdString();
    }
    // Backspace takes the last character whatever the caret, as the keypad types at the end.
    edit->setText("12");
    edit->setCursorPosition(0);
    Key(20)->click();
    EXPECT_EQ(edit->text(), "1");
    Evaluate("1/2");
    ASSERT_EQ(result->text(), "1/2 = 0.5");
    Key(19)->click();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(result->text(), "");
    EXPECT_EQ(History(), QStringList{"1/2"});  // the history stays
}

// A text that cannot be read whole shows what is wrong instead of any value, and the
// evaluation is silent: nothing reaches the progress tree.
TEST_F(Calculator, ErrorShowsTheMessageInsteadOfAValue) {
    ChooseVariant(2);
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"2*", "ожидалось число"},
        {"1/0", "деление на ноль"},
        {"(1/2", "ожидалась закрывающая скобка «)»"},
        {"abc", "неверные символы"},
        {"1+x", "неверные символы (и ещё 1 замечание)"},
        {"(1+", "ожидалось число (и ещё 1 замечание)"},
        {"1/4 7", "лишние символы после выражения"},
        {"1/4)", "лишние символы после выражения"},
        {"0.", "неполное десятичное число"},
        {"2^0.5", "Рациональные степени не поддерживаются"},
        {"9^99999", "слишком большое число"},
    };
    QStringList typed;
    for (const auto& c : cases) {
        Evaluate(QString::fromUtf8(c.text));
        typed << QString::fromUtf8(c.text);
        EXPECT_EQ(result->text(), QString::fromUtf8(c.message)) << c.text;
        EXPECT_TRUE(ShowsError()) << c.text;
        EXPECT_EQ(result->cursorPosition(), 0) << c.text;  // read from its beginning
        EXPECT_EQ(result->toolTip(), result->text()) << c.text;
    }
    EXPECT_EQ(AllNotes(), QStringList());
    EXPECT_EQ(History(), typed);  // every evaluation is kept, the failed ones too
    // A message is shown in another colour than a value.
    const QColor errorText = result->palette().color(QPalette::Active, QPalette::Text);
    Evaluate("1/2");
    EXPECT_FALSE(ShowsError());
    EXPECT_NE(result->palette().color(QPalette::Active, QPalette::Text), errorText);
    EXPECT_EQ(result->text(), "1/2 = 0.5");
}

TEST_F(Calculator, NothingReachesTheTreeBeforeAVariantEither) {
    Evaluate("abc");
    EXPECT_EQ(result->text(), "неверные символы");
    EXPECT_EQ(AllNotes(), QStringList());
}

// What a student may paste: one message each, the whole text in the history.
TEST_F(Calculator, HostilePastesGiveOneMessage) {
    ChooseVariant(1);
    const struct {
        QString text;
        QString message;
    } cases[] = {
        // A missing number before each '+' and after the last one.
        {QString(30000, '+'), "ожидалось число (и ещё 30000 замечаний)"},
        {QString(30000, '('), "слишком глубокая вложенность"},
        {QString(10000, QChar(0x0430)), "неверные символы"},
        {QString(10000, '#'), "неверные символы"},
    };
    for (const auto& c : cases) {
        edit->setText(c.text);
        QTest::mouseClick(equals, Qt::LeftButton);
        EXPECT_EQ(result->text(), c.message);
        EXPECT_EQ(history->item(history->count() - 1)->text(), c.text);
    }
    EXPECT_EQ(AllNotes(), QStringList());
    EXPECT_EQ(history->count(), 4);
}

TEST_F(Calculator, DoubleClickTakesTheEntryBackAndOnlyASelectedOne) {
    Evaluate("1/6+1/6");
    Evaluate("5/12");
    history->clearSelection();
    history->setCurrentRow(-1);
    // Nothing selected: a double click on the empty part leaves Edit1 alone.
    QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(edit->text(), "5/12");
    const QRect first = history->visualItemRect(history->item(0));
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(edit->text(), "1/6+1/6");
    EXPECT_EQ(result->text(), "5/12 = 0.416666666666667");  // Edit2 keeps the value of 5/12
}

TEST_F(Calculator, EnterOnAHistoryLineTakesItBack) {
    Evaluate("1/2");
    Evaluate("3/8");
    Evaluate("7/8");
    Activate();
    history->setFocus();
    QTest::keyClick(history, Qt::Key_Home);
    QTest::keyClick(history, Qt::Key_Down);
    ASSERT_EQ(history->currentRow(), 1);
    QTest::keyClick(history, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "3/8");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(result->text(), "7/8 = 0.875");  // not evaluated again until equals
    EXPECT_EQ(History().size(), 3);
}

TEST_F(Calculator, DoubleClickOnTheEmptyHistoryDoesNothing) {
    edit->setText("3/8");
    QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(edit->text(), "3/8");
    EXPECT_EQ(result->text(), "");
    EXPECT_EQ(history->count(), 0);
    EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(Calculator, EnterInTheExpressionEvaluates) {
    edit->setText("1/4*1/4+1/16");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(result->text(), "1/8 = 0.125");
    EXPECT_EQ(History(), QStringList{"1/4*1/4+1/16"});
}

TEST_F(Calculator, EscapeHidesTheWindowWithItsContents) {
    Evaluate("1/2");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(Form3->isVisible());
    MainForm->CalcShow->trigger();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(edit->text(), "1/2");
    EXPECT_EQ(result->text(), "1/2 = 0.5");
    EXPECT_EQ(History(), QStringList{"1/2"});
    // From the history list as well.
    QTest::keyClick(history, Qt::Key_Escape);
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(Calculator, ClosingOnlyHidesTheWindowWithItsContents) {
    Evaluate("1/2");
    Form3->close();
    EXPECT_FALSE(Form3->isVisible());
    MainForm->CalcShow->trigger();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(edit->text(), "1/2");
    EXPECT_EQ(result->text(), "1/2 = 0.5");
    EXPECT_EQ(History(), QStringList{"1/2"});
    EXPECT_EQ(Find<QLineEdit>(Form3, "Edit1"), edit);  // the same window, not a new one
}

// The history for the saved session: read, replaced, and a signal whenever it changes.
TEST_F(Calculator, HistoryLinesAndTheirSignal) {
    QSignalSpy changed(Form3, &TForm3::HistoryChanged);
    Evaluate("1/2");
    Evaluate("2*");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(Form3->HistoryLines(), (QStringList{"1/2", "2*"}));
    const QStringList restored{"3/16", "", "1-(1/2)^4"};
    Form3->SetHistoryLines(restored);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(History(), restored);
    EXPECT_EQ(Form3->HistoryLines(), restored);
    Form3->SetHistoryLines(restored);  // the same lines: nothing changed
    EXPECT_EQ(changed.count(), 3);
    // A restored line goes back into the expression like any other.
    const QRect last = history->visualItemRect(history->item(2));
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, last.center());
    QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(edit->text(), "1-(1/2)^4");
    Form3->SetHistoryLines({});
    EXPECT_EQ(history->count(), 0);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(Find<QLineEdit>(Form3, "Edit1"), edit);
}

// Given a parent, the calculator is a tool window of it; without one, a window of its own.
TEST_F(Calculator, ToolWindowOfAParent) {
    QWidget owner;
    owner.show();
    TForm3 tool(&owner);
    EXPECT_TRUE(tool.isWindow());
    EXPECT_EQ(tool.windowType(), Qt::Tool);
    EXPECT_EQ(tool.parentWidget(), &owner);
    tool.show();
    tool.Edit1->setText("3/4+1/4");
    tool.Button1->click();
    EXPECT_EQ(tool.Edit2->text(), "1");
    EXPECT_EQ(tool.HistoryLines(), QStringList{"3/4+1/4"});
    EXPECT_EQ(Form3->windowType() == Qt::Tool, Form3->parentWidget() != nullptr);
    TForm3 alone;
    EXPECT_EQ(alone.windowType(), Qt::Window);
    EXPECT_FALSE(alone.windowIcon().isNull());
}

// The window on layouts: every component with its caption, in the places of the drawing
// relative to each other, none over another, at least at its drawn size; the window resizable,
// the history taking the room it gains; the reading order of the tab key.
TEST_F(Calculator, LaidOutAsDrawnAndResizable) {
    EXPECT_EQ(Form3->windowTitle(), "Калькулятор");
    EXPECT_FALSE(Form3->windowIcon().isNull());
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_GE(Form3->width(), 433);
    EXPECT_GE(Form3->height(), 201);
    EXPECT_NE(Form3->minimumSize(), Form3->maximumSize());  // not of a fixed size
    // Opened beside the main window, wholly on its screen.
    EXPECT_TRUE(Form3->screen()->availableGeometry().contains(Form3->frameGeometry()));

    const struct {
        const char* name;
        const char* caption;  // null for the edits and the list
    } components[] = {
        {"Edit1", nullptr}, {"Edit2", nullptr},    {"Button1", "равно"},
        {"Button2", "7"},   {"Button3", "8"},      {"Button4", "9"},
        {"Button5", "4"},   {"Button6", "5"},      {"Button7", "6"},
        {"Button8", "1"},   {"Button9", "2"},      {"Button10", "3"},
        {"Button11", "("},  {"Button12", "0"},     {"Button13", ")"},
        {"Button14", "/"},  {"Button15", "*"},     {"Button16", "-"},
        {"Button17", "+"},  {"Button18", "^"},     {"Button19", "C"},
        {"Button20", "←"},  {"ListBox1", nullptr}, {"GroupBox1", "Предыдущие  выражения "},
    };
    QList<QWidget*> controls;
    for (const auto& c : components) {
        auto* w = Form3->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_TRUE(w->isVisible()) << c.name;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
            EXPECT_GE(b->width(), 25) << c.name;
            EXPECT_GE(b->height(), 25) << c.name;
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << c.name;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            EXPECT_EQ(g->title(), QString::fromUtf8(c.caption));
        }
        if (w != history && qobject_cast<QGroupBox*>(w) == nullptr) controls << w;
    }
    auto rect = [](QWidget* w) { return QRect(w->mapTo(Form3, QPoint(0, 0)), w->size()); };
    // No control over another, and all within the window.
    for (int i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(Form3->rect().contains(rect(controls[i])))
            << controls[i]->objectName().toStdString();
        for (int j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(rect(controls[i]).intersects(rect(controls[j])))
                << controls[i]->objectName().toStdString() << " / "
                << controls[j]->objectName().toStdString();
        }
    }
    auto leftOf = [&](QWidget* a, QWidget* b) { return rect(a).right() < rect(b).left(); };
    auto above = [&](QWidget* a, QWidget* b) { return rect(a).bottom() < rect(b).top(); };
    // The expression on top; equals left of the value under it; the keypad in rows below.
    EXPECT_TRUE(above(edit, equals));
    EXPECT_TRUE(leftOf(equals, result));
    EXPECT_TRUE(above(equals, Key(2)));
    const int rows[4][5] = {
        {2, 3, 4, 14, 18}, {5, 6, 7, 15, 11}, {8, 9, 10, 16, 13}, {19, 12, 20, 17, 0}};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (rows[r][c] == 0) continue;
            if (c + 1 < 5 && rows[r][c + 1] != 0) {
                EXPECT_TRUE(leftOf(Key(rows[r][c]), Key(rows[r][c + 1])))
                    << rows[r][c] << " / " << rows[r][c + 1];
            }
            if (r + 1 < 4 && rows[r + 1][c] != 0) {
                EXPECT_TRUE(above(Key(rows[r][c]), Key(rows[r + 1][c])))
                    << rows[r][c] << " / " << rows[r + 1][c];
            }
        }
    }
    // The operators stand apart from the digits.
    const int digitGap = rect(Key(3)).left() - rect(Key(2)).right();
    const int groupGap = rect(Key(14)).left() - rect(Key(4)).right();
    EXPECT_GT(groupGap, digitGap);
    // The history in its frame, right of everything else.
    auto* frame = Find<QGroupBox>(Form3, "GroupBox1");
    EXPECT_TRUE(rect(frame).contains(rect(history)));
    for (QWidget* w : controls) {
        EXPECT_TRUE(leftOf(w, frame)) << w->objectName().toStdString();
    }
    EXPECT_EQ(history->selectionMode(), QAbstractItemView::SingleSelection);
    // The result is read-only, yet a Tab stop a screen reader reads.
    EXPECT_TRUE(result->isReadOnly());
    EXPECT_TRUE(result->isEnabled());
    EXPECT_TRUE(result->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(edit->text().isEmpty() && result->text().isEmpty() && history->count() == 0);
    // A value in the field colours of the palette on screen.
    const QPalette pal = result->palette();
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::Text), Form3->palette().color(QPalette::Text));
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::Base), Form3->palette().color(QPalette::Base));

    // Grown, the window gives its room to the history.
    const QSize historyBefore = history->size();
    Form3->resize(Form3->size() + QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_GT(history->width(), historyBefore.width() + 200);
    EXPECT_GT(history->height(), historyBefore.height() + 150);

    QStringList order;
    QStringList expected{"Edit2", "Button1"};
    for (int n = 2; n <= 20; ++n) expected << QStringLiteral("Button%1").arg(n);
    // The group box takes no focus, so the tab key never stops on it.
    expected << "Edit1"
             << "ListBox1";
    EXPECT_EQ(frame->focusPolicy(), Qt::NoFocus);
    QWidget* w = result;
    do {
        if (w->window() == Form3 && w->focusPolicy() != Qt::NoFocus) order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != result && order.size() < 40);
    EXPECT_EQ(order.join(' ').toStdString(), expected.join(' ').toStdString());
}
