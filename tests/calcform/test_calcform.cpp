// The calculator window, driven through its keypad, edits and history.
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <limits>

#include "ratcalc/calcform.h"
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
    // Types the text on the keypad, one click per character, and presses "равно" with the
    // mouse. Every character must have its key.
    void KeypadEvaluate(const QString& text) {
        for (QChar c : text) {
            QPushButton* key = nullptr;
            for (int n = 2; n <= 18 && !key; ++n) {
                auto* b = Form3->findChild<QPushButton*>(QStringLiteral("Button%1").arg(n));
                if (b && b->text() == QString(c)) key = b;
            }
            ASSERT_NE(key, nullptr) << "no key for " << QString(c).toStdString();
            QTest::mouseClick(key, Qt::LeftButton);
        }
        QTest::mouseClick(equals, Qt::LeftButton);
    }
    QStringList History() const {
        QStringList items;
        for (int i = 0; i < history->count(); ++i) items << history->item(i)->text();
        return items;
    }
    QLineEdit* edit = nullptr;
    QLineEdit* result = nullptr;
    QPushButton* equals = nullptr;
    QListWidget* history = nullptr;
};

}  // namespace

TEST_F(Calculator, ShowsDecimalValueAndKeepsEveryEvaluation) {
    Evaluate("");
    EXPECT_EQ(result->text(), "0");
    Evaluate("1/3");
    EXPECT_EQ(result->text(), "0.333333333333333");
    Evaluate("3/16");
    EXPECT_EQ(result->text(), "0.1875");
    equals->click();
    EXPECT_EQ(History(), (QStringList{"", "1/3", "3/16", "3/16"}));
    EXPECT_EQ(edit->text(), "3/16");  // the expression is not cleared
    EXPECT_TRUE(equals->isEnabled());
}

// Typed on the keypad under a Russian and a C locale: the value in the general format with 15
// significant digits and the locale's separator, words for the values that are not finite, and
// every evaluation in the history in order.
TEST_F(Calculator, KeypadAndEqualsUnderRussianAndCLocales) {
    struct Case {
        const char* keys;
        double value;  // the exact value as a double; NaN / infinities for the words
        const char* word;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"", 0.0, nullptr},
        {"1/3", 1.0 / 3.0, nullptr},
        {"3/16", 3.0 / 16.0, nullptr},
        {"1/6+1/6", 1.0 / 3.0, nullptr},
        {"(5/6)^3", 125.0 / 216.0, nullptr},
        {"1-(5/6)^3", 91.0 / 216.0, nullptr},
        {"1/4*1/4+1/16", 0.125, nullptr},
        {"2^-2", 0.25, nullptr},
        {"1-2-3", -4.0, nullptr},
        {"2^3^2", 512.0, nullptr},
        {"7/8", 0.875, nullptr},
        {"2*", 2.0, nullptr},  // an error still shows the evaluator's value
        {"0^-1", inf, "бесконечность"},
        {"-(0^-1)", -inf, "-бесконечность"},
        {"(0^-1)*0", std::numeric_limits<double>::quiet_NaN(), "не определено"},
    };
    const QLocale locales[] = {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()};
    QStringList typed;
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        const QString point = locale.decimalPoint();
        for (const Case& c : cases) {
            edit->clear();
            KeypadEvaluate(QString::fromLatin1(c.keys));
            typed << QString::fromLatin1(c.keys);
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.keys));
            // Qt's own formatting as the reference for the digits, with the locale's point.
            const QString expected =
                c.word ? QString::fromUtf8(c.word)
                       : QString::number(c.value, 'g', 15).replace(QChar('.'), point);
            EXPECT_EQ(result->text(), expected)
                << c.keys << " under " << locale.name().toStdString();
            EXPECT_FALSE(result->text().contains("inf") || result->text().contains("nan"));
            EXPECT_TRUE(equals->isEnabled());
        }
    }
    EXPECT_EQ(QLocale::c().decimalPoint(), ".");
    EXPECT_EQ(QLocale(QLocale::Russian, QLocale::Russia).decimalPoint(), ",");
    EXPECT_EQ(History(), typed);
}

TEST_F(Calculator, UsesTheLocaleDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Evaluate("3/16");
    EXPECT_EQ(result->text(), "0,1875");
    QLocale::setDefault(QLocale::c());
    Evaluate("3/16");
    EXPECT_EQ(result->text(), "0.1875");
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
    for (int n = 2; n <= 18; ++n)
        Find<QPushButton>(Form3, QStringLiteral("Button%1").arg(n).toLatin1().constData())->click();
    QString typed = edit->text();
    std::sort(typed.begin(), typed.end());
    QString expected = captions;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(typed, expected);
}

TEST_F(Calculator, InvalidExpressionStillShowsValueAndNotesReachTheStage) {
    ChooseVariant(2);
    KeypadEvaluate("2*");
    EXPECT_EQ(result->text(), "2");
    EXPECT_EQ(History(), QStringList{"2*"});
    EXPECT_EQ(NotesOf(0), QStringList{"ожидалось число"});
    // Typed on the keyboard: each message of one evaluation is a note of its own, in order.
    edit->clear();
    QTest::keyClicks(edit, "1+x");
    QTest::mouseClick(equals, Qt::LeftButton);
    EXPECT_EQ(result->text(), "2");
    EXPECT_EQ(NotesOf(0), (QStringList{"ожидалось число", "неверные символы", "ожидалось число"}));
    EXPECT_EQ(History(), (QStringList{"2*", "1+x"}));
}

TEST_F(Calculator, NoteBeforeAnyVariantStandsAlone) {
    Evaluate("abc");
    EXPECT_EQ(AllNotes(), QStringList{"неверные символы"});
    EXPECT_EQ(result->text(), "0");
}

TEST_F(Calculator, ValuesThatAreNotFiniteAreShownAsWords) {
    Evaluate("0^-1");
    EXPECT_FALSE(result->text().contains("inf"));
    EXPECT_FALSE(result->text().contains("nan"));
    EXPECT_TRUE(result->text() == "бесконечность" || result->text() == "не определено")
        << result->text().toStdString();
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
    EXPECT_EQ(result->text(), "0.416666666666667");  // Edit2 keeps the value of 5/12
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
    EXPECT_EQ(result->text(), "0.125");
    EXPECT_EQ(History(), QStringList{"1/4*1/4+1/16"});
}

TEST_F(Calculator, ClosingOnlyHidesTheWindowWithItsContents) {
    Evaluate("1/2");
    Form3->close();
    EXPECT_FALSE(Form3->isVisible());
    MainForm->CalcShow->trigger();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(edit->text(), "1/2");
    EXPECT_EQ(result->text(), "0.5");
    EXPECT_EQ(History(), QStringList{"1/2"});
    EXPECT_EQ(Find<QLineEdit>(Form3, "Edit1"), edit);  // the same window, not a new one
}

// The window as drawn: 22 components directly on the form, at their places, in the reading
// order of the tab key.
TEST_F(Calculator, ComponentsPlacesAndTabOrder) {
    EXPECT_EQ(Form3->windowTitle(), "Калькулятор");
    EXPECT_EQ(Form3->size(), QSize(433, 201));
    EXPECT_EQ(Form3->minimumSize(), Form3->maximumSize());  // fixed size
    // Opened beside the main window, wholly on its screen.
    EXPECT_TRUE(Form3->screen()->availableGeometry().contains(Form3->frameGeometry()));
    EXPECT_TRUE(Form3->isVisible());

    struct Place {
        const char* name;
        const char* caption;  // null for the edits and the list
        QRect geometry;
    };
    const Place places[] = {
        {"Edit1", nullptr, {0, 16, 201, 24}},
        {"Edit2", nullptr, {56, 48, 145, 22}},
        {"Button1", "равно", {0, 48, 49, 25}},
        {"Button2", "7", {0, 80, 25, 25}},
        {"Button3", "8", {32, 80, 25, 25}},
        {"Button4", "9", {64, 80, 25, 25}},
        {"Button14", "/", {104, 80, 25, 25}},
        {"Button18", "^", {136, 80, 25, 25}},
        {"Button5", "4", {0, 112, 25, 25}},
        {"Button6", "5", {32, 112, 25, 25}},
        {"Button7", "6", {64, 112, 25, 25}},
        {"Button15", "*", {104, 112, 25, 25}},
        {"Button11", "(", {136, 112, 25, 25}},
        {"Button8", "1", {0, 144, 25, 25}},
        {"Button9", "2", {32, 144, 25, 25}},
        {"Button10", "3", {64, 144, 25, 25}},
        {"Button16", "-", {104, 144, 25, 25}},
        {"Button13", ")", {136, 144, 25, 25}},
        {"Button12", "0", {32, 176, 25, 25}},
        {"Button17", "+", {104, 176, 25, 25}},
        {"GroupBox1", "Предыдущие  выражения ", {208, 0, 225, 201}},
        {"ListBox1", nullptr, {216, 16, 209, 177}},
    };
    const QList<QWidget*> direct = Form3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(direct.size(), 22);
    for (const Place& p : places) {
        QWidget* w =
            Form3->findChild<QWidget*>(QString::fromLatin1(p.name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(b->text(), p.caption) << p.name;
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            EXPECT_EQ(g->title(), p.caption);
        }
    }
    // The list is drawn over its frame.
    EXPECT_GT(direct.indexOf(history), direct.indexOf(Find<QGroupBox>(Form3, "GroupBox1")));
    EXPECT_EQ(history->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(result->isReadOnly());
    EXPECT_FALSE(result->isEnabled());
    EXPECT_TRUE(edit->text().isEmpty() && result->text().isEmpty() && history->count() == 0);
    // Light digits on the dark desktop colour, the same while disabled.
    const QPalette pal = result->palette();
    EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::Text),
              pal.color(QPalette::Active, QPalette::Text));
    EXPECT_GT(pal.color(QPalette::Disabled, QPalette::Text).lightness(),
              pal.color(QPalette::Disabled, QPalette::Base).lightness() + 100);

    QStringList order;
    QStringList expected{"Edit2", "Button1"};
    for (int n = 2; n <= 18; ++n) expected << QStringLiteral("Button%1").arg(n);
    // The group box takes no focus, so the tab key never stops on it.
    expected << "Edit1"
             << "ListBox1";
    EXPECT_EQ(Find<QGroupBox>(Form3, "GroupBox1")->focusPolicy(), Qt::NoFocus);
    QWidget* w = result;
    do {
        if (w->parentWidget() == Form3 && w->focusPolicy() != Qt::NoFocus) order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != result && order.size() < 40);
    EXPECT_EQ(order.join(' ').toStdString(), expected.join(' ').toStdString());
}
