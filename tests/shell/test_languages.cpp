// The program in English and in Russian: the problem texts, the texts of the
// main window that are translated, the buttons of Qt's own dialogs, and the
// language menu.
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "calculator/calcform.h"
#include "model/experiment.h"
#include "platform/language.h"
#include "shell/aboutdlg.h"
#include "shell/experimenttext.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stages/calcprobdlg.h"
#include "support/guitest.h"

namespace {

bool HasCyrillic(const QString& text) {
    for (QChar c : text)
        if (c.script() == QChar::Script_Cyrillic) return true;
    return false;
}

QStringList EventLetters(const QString& text) {
    QStringList letters;
    for (const QString& line : text.split(QChar('\n')))
        if (line.size() > 2 && line[1] == QChar('=') && line[2] == QChar('"'))
            letters << line.left(1);
    return letters;
}

// The windows created in a language, and Russian again afterwards.
class InLanguage : public FormsTest {
  protected:
    void Start(const char* language) {
        InstallTranslators(QString::fromLatin1(language));
        FormsTest::SetUp();
    }
    void SetUp() override {}
    void TearDown() override {
        FormsTest::TearDown();
        InstallTranslators("ru");
    }
};

TEST(ExperimentTexts, RussianIsTheCatalogueAndEnglishIsWhole) {
    InstallTranslators("ru");
    EXPECT_EQ(UiLanguage(), "ru");
    for (int i = 0; i < VariantCount(); ++i)
        EXPECT_EQ(ExperimentText(BuiltinVariant(i + 1)),
                  QString::fromStdString(BuiltinVariant(i + 1).Text))
            << i + 1;
    InstallTranslators("en");
    EXPECT_EQ(UiLanguage(), "en");
    const QStringList events = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < VariantCount(); ++i) {
        const QString en = ExperimentText(BuiltinVariant(i + 1));
        SCOPED_TRACE("variant " + std::to_string(i + 1));
        EXPECT_FALSE(HasCyrillic(en)) << en.toStdString();
        EXPECT_TRUE(en.endsWith(QChar('\n')));
        EXPECT_FALSE(en.contains(QStringLiteral("\n\n")));
        // The six events, in order, each named once, as in the Russian text.
        EXPECT_EQ(EventLetters(en), events);
        EXPECT_TRUE(en.contains(QStringLiteral("Consider the events:\n")));
    }
    EXPECT_TRUE(ExperimentText(BuiltinVariant(1))
                    .startsWith(QStringLiteral("A fair coin is tossed 4 times.")));
    InstallTranslators("ru");
}

TEST(ExperimentTexts, AnUnknownLanguageFallsBackToRussian) {
    for (const char* l : {"de", "", "EN", "ru_RU"}) {
        InstallTranslators(QString::fromLatin1(l));
        EXPECT_EQ(UiLanguage(), "ru") << l;
        EXPECT_EQ(ExperimentText(BuiltinVariant(4)), QString::fromStdString(BuiltinVariant(4).Text))
            << l;
    }
}

TEST_F(InLanguage, TheMainWindowShowsTheEnglishProblemText) {
    Start("en");
    MainForm->StartVariant(15);
    const QString shown = MainForm->MainText->text();
    EXPECT_FALSE(HasCyrillic(shown)) << shown.toStdString();
    EXPECT_EQ(shown + QChar('\n'), ExperimentText(BuiltinVariant(16)));
    // The selection list shows the first line of each English text.
    for (int i = 0; i < VariantCount(); ++i) {
        const QString item = ProblemsDlg->ListBox1->item(i)->text();
        EXPECT_TRUE(item.endsWith(ExperimentText(BuiltinVariant(i + 1)).section(QChar('\n'), 0, 0)))
            << i + 1;
    }
}

TEST_F(InLanguage, TheTranslatedControlsOfTheMainWindowAndTheBoxesAreEnglish) {
    Start("en");
    auto* about = Find<QAction>(MainForm, "HelpAbout");
    auto* language = Find<QToolButton>(MainForm, "LanguageButton");
    ASSERT_TRUE(about && language);
    EXPECT_EQ(about->text(), "About ProbLab");
    EXPECT_EQ(language->text(), "Language");
    EXPECT_FALSE(HasCyrillic(about->toolTip()));
    EXPECT_FALSE(HasCyrillic(language->toolTip()));
    TAboutDlg box(MainForm);
    EXPECT_EQ(TextsWithCyrillic(&box), QStringList());
    EXPECT_EQ(box.Buttons->button(QDialogButtonBox::Close)->text(), "Close");
    auto* student = Find<QLabel>(ProblemsDlg, "StudentLabel");
    EXPECT_EQ(student->text(), "Student:");
    EXPECT_FALSE(HasCyrillic(ProblemsDlg->StudentEdit->placeholderText()));
}

// Every button of a dialog in the dialog's language, Qt's standard ones too.
TEST_F(InLanguage, StandardButtonsSpeakTheLanguageOfTheWindows) {
    const struct {
        const char* language;
        const char* close;
        const char* cancel;
    } cases[] = {{"ru", "Закрыть", "Отмена"}, {"en", "Close", "Cancel"}};
    for (const auto& c : cases) {
        Start(c.language);
        QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(QChar('&')),
                  QString::fromUtf8(c.close))
            << c.language;
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QChar('&')),
                  QString::fromUtf8(c.cancel))
            << c.language;
        {
            TAboutDlg box(MainForm);
            EXPECT_EQ(box.Buttons->button(QDialogButtonBox::Close)->text().remove(QChar('&')),
                      QString::fromUtf8(c.close));
        }
        TearDown();
    }
    Start("ru");
}

TEST_F(InLanguage, RussianTextsStayAsTheyWere) {
    Start("ru");
    auto* about = Find<QAction>(MainForm, "HelpAbout");
    EXPECT_EQ(about->text(), "О программе");
    EXPECT_EQ(Find<QToolButton>(MainForm, "LanguageButton")->text(), "Язык");
    MainForm->StartVariant(2);
    EXPECT_EQ(MainForm->MainText->text() + "\n", QString::fromStdString(BuiltinVariant(3).Text));
}

class LanguageMenu : public InLanguage {
  protected:
    void SetUp() override {
        ASSERT_TRUE(settings_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QSettings().clear();
    }
    QTemporaryDir settings_;
};

TEST_F(LanguageMenu, AChoiceIsRememberedAndTakesEffectAtTheNextStart) {
    Start("ru");
    EXPECT_EQ(SavedLanguage(), QString());
    auto* button = Find<QToolButton>(MainForm, "LanguageButton");
    auto* english = Find<QAction>(button->menu(), "Language_en");
    auto* russian = Find<QAction>(button->menu(), "Language_ru");
    EXPECT_TRUE(russian->isChecked());
    EXPECT_FALSE(english->isChecked());
    QString notice;
    AnswerNextModal([&](QWidget* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d)) notice = box->text();
        if (auto* box = qobject_cast<QMessageBox*>(d)) box->accept();
    });
    english->trigger();
    EXPECT_EQ(notice, "Язык будет изменён при следующем запуске программы.");
    EXPECT_TRUE(english->isChecked());
    EXPECT_EQ(SavedLanguage(), "en");
    // The windows keep their language until then.
    EXPECT_EQ(UiLanguage(), "ru");
    // The saved choice beats the locale, and the command line beats both.
    qunsetenv("PROBLAB_LANG");
    EXPECT_EQ(StartupLanguage(), "en");
    EXPECT_EQ(StartupLanguage("ru"), "ru");
    // Choosing the language on screen says nothing more.
    bool boxShown = false;
    // (A box would block trigger() until answered; the watch gives up after
    // ten ticks, well within the wait, so it does not outlive the test.)
    AnswerNextModal([&](QWidget*) { boxShown = true; }, 10);
    russian->trigger();
    QTest::qWait(500);
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(SavedLanguage(), "ru");
}

TEST_F(LanguageMenu, WithoutAChoiceTheLanguageFollowsTheEnvironmentThenTheLocale) {
    Start("ru");
    qputenv("PROBLAB_LANG", "en");
    EXPECT_EQ(StartupLanguage(), "en");
    qputenv("PROBLAB_LANG", "fr");
    EXPECT_EQ(StartupLanguage(), SystemLanguage());
    qunsetenv("PROBLAB_LANG");
    EXPECT_EQ(StartupLanguage(), SystemLanguage());
    EXPECT_EQ(StartupLanguage("xx"), SystemLanguage());
}

}  // namespace

// A whole variant in English: every stage as shown, with a wrong answer, a
// text that cannot be read and a renewed task in the tree, the calculator's
// message and the summary of the finished work. Nothing on screen is Russian
// but the language menu's "Русский", which names the language in itself.
QStringList RussianOnScreen(QWidget* root) {
    QStringList found = TextsWithCyrillic(root);
    found.removeAll(QStringLiteral("Language_ru: Русский"));
    return found;
}

TEST_F(InLanguage, EveryStageTheCalculatorAndTheSummaryAreEnglish) {
    Start("en");
    MainForm->StartVariant(0);
    auto* answer = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    // 7 is no probability: three wrong answers renew the task.
    for (int i = 0; i < 3; ++i) {
        answer->setText("7");
        PressNext();
    }
    answer->setText("1/2+");
    PressNext();
    EXPECT_EQ(MainForm->Work.Stage, 0);
    EXPECT_GE(AllNotes().size(), 5);
    for (int stage = 0; stage < 8; ++stage) {
        ASSERT_EQ(MainForm->Work.Stage, stage);
        EXPECT_EQ(RussianOnScreen(MainForm), QStringList()) << "stage " << stage;
        AdvanceStage();
    }
    ASSERT_EQ(MainForm->Work.Stage, 8);
    EXPECT_EQ(RussianOnScreen(MainForm), QStringList()) << "the summary";

    Form3->Edit1->setText("1/0");
    Form3->Button1->click();
    EXPECT_FALSE(Form3->Edit2->text().isEmpty());
    EXPECT_EQ(RussianOnScreen(Form3), QStringList());
}

TEST_F(InLanguage, TheCountsOfTheStatusBarReadAsEnglishDoes) {
    Start("en");
    const struct {
        int n;
        const char* done;
        const char* left;
    } cases[] = {
        {0, "0 of 4 tasks done", "0 of 3 attempts left"},
        {1, "1 of 4 tasks done", "1 of 3 attempts left"},
        {3, "3 of 4 tasks done", "3 of 3 attempts left"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TMainForm::TasksDoneText(c.n), QString::fromUtf8(c.done));
        EXPECT_EQ(TMainForm::AttemptsLeftText(c.n), QString::fromUtf8(c.left));
    }
}

TEST_F(InLanguage, NumbersAreWrittenAsTheLanguageOnScreenWritesThem) {
    // Whatever the system's locale (the tests run under C): a decimal point
    // in English, a comma in Russian.
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        InstallTranslators(QString::fromLatin1(language));
        UseLanguageNumbers();
        FormsTest::SetUp();
        ChooseVariant(1);
        auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
        QTest::keyClicks(edit, "1/16");
        const QString value = Find<QLabel>(MainForm->CalcProbDialg1, "Edit1Value")->text();
        EXPECT_EQ(value, QString::fromLatin1(language) == "en" ? "= 0.0625" : "= 0,0625");
        FormsTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }
    FormsTest::SetUp();  // for the fixture's own tear-down
}
