// The calculator window, driven through its keypad, edits and history.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>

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
    Evaluate("2*");
    EXPECT_EQ(result->text(), "2");
    EXPECT_EQ(History(), QStringList{"2*"});
    EXPECT_EQ(NotesOf(0), QStringList{"ожидалось число"});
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
    EXPECT_EQ(History(), QStringList{"1/2"});
}
