// The menu bar of the main window through the real widgets: every command
// with its shortcut, each entry running its command, and the keys reaching
// the commands once, never claimed twice.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "calculator/calcform.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/manual.h"
#include "shell/probdlg.h"
#include "stagekit/dlgframe.h"
#include "support/guitest.h"

namespace {

using Menu = FormsTest;

// Checks the main window's menu bar against a table of expected menus and entries, then drives the
// same actions by trigger() and by key presses. Entry is a row of that table, and Entries() gives
// the real actions in the same order, so the two are compared by position. Tests that need a work
// in progress call ChooseVariant() first. Where a command opens a modal dialog, the answer is
// queued before the command runs, and the dialog's object name shows which command ran.
struct Entry {
    const char* name;
    const char* caption;
    QKeySequence keys;
};

// The entries of a menu, separators left out.
QList<QAction*> Entries(QMenu* menu) {
    QList<QAction*> entries;
    // Separators are actions too, so leaving them in would shift the positions compared with the
    // expected table.
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) entries << a;
    return entries;
}

// Activation is asynchronous, so this handles the pending events, asks for the window and waits
// until Qt reports it active. The ASSERT returns from this helper only: after a timeout the
// calling test is marked failed but still goes on.
void Activate(QWidget* window) {
    QCoreApplication::processEvents();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
}

}  // namespace

TEST_F(Menu, EveryCommandIsAnEntryWithItsShortcut) {
    auto* bar = Find<QMenuBar>(MainForm, "MenuBar1");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    const struct {
        const char* menu;
        const char* title;
        std::vector<Entry> entries;
    } menus[] = {
        {"WorkMenu",
         "&Работа",
         {{"WorkNew", "Новый вариант", QKeySequence(Qt::CTRL | Qt::Key_N)},
          {"WorkOpen", "Открыть работу…", QKeySequence(Qt::CTRL | Qt::Key_O)},
          // A submenu: the works opened, copied or reported lately.
          {"", "Недавние работы", QKeySequence()},
          {"WorkSaveCopy", "Сохранить копию…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
          {"WorkHandIn", "Сдать работу…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
          {"ReportSave", "Сохранить отчёт…", QKeySequence(Qt::CTRL | Qt::Key_S)},
          {"ReportPreview", "Предварительный просмотр…",
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
          {"ReportPrint", "Печать…", QKeySequence(Qt::CTRL | Qt::Key_P)},
          {"WorkExit", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q)}}},
        {"StageMenu",
         "&Этап",
         {{"NavigPrev", "Предыдущий этап", QKeySequence(Qt::ALT | Qt::Key_Left)},
          {"NavigNext", "Следующий этап", QKeySequence(Qt::ALT | Qt::Key_Right)}}},
        {"ViewMenu",
         "&Вид",
         {{"CalcShow", "Калькулятор", QKeySequence(Qt::Key_F2)},
          // A submenu: reached by its letter.
          {"", "&Язык", QKeySequence()}}},
        {"HelpMenu",
         "&Справка",
         {{"HelpManual", "Руководство", QKeySequence(Qt::Key_F1)},
          {"HelpAbout", "О программе", QKeySequence()}}},
    };
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    ASSERT_EQ(titles.size(), int(std::size(menus)));
    QList<QChar> letters;
    for (int m = 0; m < int(std::size(menus)); ++m) {
        const auto& expected = menus[m];
        SCOPED_TRACE(expected.menu);
        EXPECT_EQ(titles[m], QString::fromUtf8(expected.title));
        // Each menu opens by a letter of its own, Alt and that letter.
        const QChar letter = titles[m].at(titles[m].indexOf('&') + 1).toLower();
        EXPECT_FALSE(letters.contains(letter));
        letters << letter;
        auto* menu = Find<QMenu>(MainForm, expected.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(bar->actions()[m], menu->menuAction());
        const QList<QAction*> entries = Entries(menu);
        ASSERT_EQ(entries.size(), int(expected.entries.size()));
        for (int i = 0; i < entries.size(); ++i) {
            const Entry& e = expected.entries[std::size_t(i)];
            SCOPED_TRACE(e.caption);
            EXPECT_EQ(entries[i]->text(), QString::fromUtf8(e.caption));
            if (*e.name) {
                EXPECT_EQ(entries[i]->objectName(), e.name);
            }
            EXPECT_EQ(entries[i]->shortcut(), e.keys);
        }
    }
    // The language submenu is the tool bar's, with both languages.
    auto* languages = Find<QMenu>(MainForm, "ViewMenu")->actions().last()->menu();
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->objectName(), "LanguageMenu");
    QStringList choices;
    for (QAction* a : languages->actions()) choices << a->objectName();
    EXPECT_EQ(choices, QStringList({"Language_ru", "Language_en"}));
    // The tool bar stays, with the commands it had.
    for (QAction* a : {MainForm->WorkExit, MainForm->WorkNew, MainForm->CalcShow,
                       MainForm->NavigPrev, MainForm->NavigNext, MainForm->ReportSave})
        EXPECT_TRUE(MainForm->ToolBar1->widgetForAction(a)->isVisible())
            << a->objectName().toStdString();
}

TEST_F(Menu, EntriesAreEnabledAsTheirCommandsAre) {
    const char* workEntries[] = {"NavigPrev",  "NavigNext",   "WorkSaveCopy", "WorkHandIn",
                                 "ReportSave", "ReportPrint", "ReportPreview"};
    for (const char* name : workEntries)
        EXPECT_FALSE(Find<QAction>(MainForm, name)->isEnabled()) << name;
    for (const char* name : {"WorkNew", "WorkOpen", "CalcShow", "WorkExit", "HelpManual"})
        EXPECT_TRUE(Find<QAction>(MainForm, name)->isEnabled()) << name;
    ChooseVariant(1);
    for (const char* name : workEntries)
        EXPECT_TRUE(Find<QAction>(MainForm, name)->isEnabled()) << name;
}

TEST_F(Menu, EachEntryRunsItsCommand) {
    ChooseVariant(1);
    MainForm->CurrentFrame->Record().Passed = true;
    // Named, so that the report's commands ask for no name first.
    MainForm->Work.Student.Name = "Иванов И. И.";
    const struct {
        const char* entry;
        std::function<void()> before;
        std::function<bool()> done;
    } cases[] = {
        {"NavigNext", [] {}, [] { return MainForm->Work.Stage == 1; }},
        {"NavigPrev", [] {}, [] { return MainForm->Work.Stage == 0; }},
        {"CalcShow", [] { Form3->hide(); }, [] { return Form3->isVisible(); }},
        {"HelpManual", [] {},
         [] {
             auto* w = MainForm->findChild<TManualWindow*>("ManualWindow");
             return w && w->isVisible();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        c.before();
        ASSERT_FALSE(c.done());
        Find<QAction>(MainForm, c.entry)->trigger();
        EXPECT_TRUE(c.done());
    }

    // The entries that open a window of their own: the dialog that comes is theirs.
    const struct {
        const char* entry;
        const char* dialog;
    } dialogs[] = {
        {"WorkNew", "ProblemsDlg"},
        {"WorkOpen", "OpenWorkDialog"},
        {"WorkSaveCopy", "SaveCopyDialog"},
        {"HelpAbout", "AboutDlg"},
        {"ReportPreview", "PrintPreviewDialog"},
        // Mid-work, the exit asks first; refused, the work goes on.
        {"WorkExit", "ConfirmBox"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.entry);
        QString seen;
        AnswerNextModal([&seen](QWidget* w) {
            seen = w->objectName();
            if (auto* no = w->findChild<QPushButton*>("ConfirmNo")) no->click();
        });
        Find<QAction>(MainForm, d.entry)->trigger();
        EXPECT_EQ(seen, d.dialog);
    }
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(MainForm->Work.Variant, 1);
}

TEST_F(Menu, EachNewKeyReachesItsCommandOnceFromTheWindow) {
    ChooseVariant(1);
    const struct {
        const char* action;
        QKeySequence keys;
        const char* dialog;
    } cases[] = {
        {"WorkOpen", QKeySequence(Qt::CTRL | Qt::Key_O), "OpenWorkDialog"},
        {"WorkSaveCopy", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "SaveCopyDialog"},
        {"HelpManual", QKeySequence(Qt::Key_F1), nullptr},
        // The tool bar's keys, now shown by the menu's entries as well.
        {"WorkNew", QKeySequence(Qt::CTRL | Qt::Key_N), "ProblemsDlg"},
        {"CalcShow", QKeySequence(Qt::Key_F2), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Repeated for each case, since an earlier key may have opened another window, such as the
        // manual, and taken the activation from the main one.
        Activate(MainForm);
        auto* action = Find<QAction>(MainForm, c.action);
        // A new spy for each case counts from zero, so exactly one trigger belongs to this key
        // press.
        QSignalSpy triggered(action, &QAction::triggered);
        QString seen;
        // Queued only where a dialog is expected; with a null dialog name no modal would come to
        // use the answer up.
        if (c.dialog) AnswerNextModal([&seen](QWidget* w) { seen = w->objectName(); });
        QTest::keySequence(MainForm, c.keys);
        // A key claimed twice would trigger neither of its actions.
        EXPECT_EQ(triggered.count(), 1);
        if (c.dialog) {
            EXPECT_EQ(seen, c.dialog);
        }
    }
}

// A menu opened from the menu bar and closed with Escape leaves the bar in
// its keyboard mode, with the focus: every key of the window must still
// reach its one command, each time, from there.
TEST_F(Menu, EveryShortcutWorksAfterAMenuIsClosedWithEscape) {
    ChooseVariant(1);
    MainForm->CurrentFrame->Record().Passed = true;
    auto* bar = Find<QMenuBar>(MainForm, "MenuBar1");
    ASSERT_NE(bar, nullptr);
    const struct {
        const char* action;
        QKeySequence keys;
    } cases[] = {
        {"WorkNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"WorkOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"WorkSaveCopy", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"WorkHandIn", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"ReportSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"ReportPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"ReportPreview", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        // Mid-work the exit asks first; refused, the work goes on.
        {"WorkExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"NavigNext", QKeySequence(Qt::ALT | Qt::Key_Right)},
        {"NavigPrev", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {"CalcShow", QKeySequence(Qt::Key_F2)},
        {"HelpManual", QKeySequence(Qt::Key_F1)},
    };
    for (const char* menuName : {"WorkMenu", "StageMenu", "ViewMenu", "HelpMenu"}) {
        auto* menu = Find<QMenu>(MainForm, menuName);
        ASSERT_NE(menu, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(menuName) + " " + c.action);
            Activate(MainForm);
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(menu->menuAction()).center());
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
            QTest::keyClick(menu, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
            QWidget* focus = QApplication::focusWidget();
            auto* action = Find<QAction>(MainForm, c.action);
            QSignalSpy triggered(action, &QAction::triggered);
            // Whatever the command opens is turned down, so that the next
            // key finds the window as it was.
            AnswerNextModal(
                [](QWidget* w) {
                    if (auto* no = w->findChild<QPushButton*>("ConfirmNo")) no->click();
                },
                20);
            QTest::keySequence(focus ? focus : MainForm, c.keys);
            EXPECT_EQ(triggered.count(), 1);
            ASSERT_TRUE(QTest::qWaitFor([] { return PendingModalAnswers() == 0; }));
        }
        EXPECT_EQ(MainForm->Work.Variant, 1);
        EXPECT_EQ(MainForm->Work.Stage, 0);
        EXPECT_TRUE(MainForm->isVisible());
    }
}

// The preview shows the report's pages, as they would print.
TEST_F(Menu, ThePrintPreviewShowsTheReportsPages) {
    ChooseVariant(2);
    MainForm->Work.Student.Name = "Иванов И. И.";
    int pages = 0;
    QString title;
    AnswerNextModal([&](QWidget* d) {
        title = d->windowTitle();
        auto* preview = d->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        preview->updatePreview();
        pages = preview->pageCount();
    });
    Find<QAction>(MainForm, "ReportPreview")->trigger();
    EXPECT_EQ(title, "Предварительный просмотр отчёта");
    EXPECT_GE(pages, 1);
}

TEST_F(Menu, TheGuideOpensFromTheCalculatorToo) {
    // The calculator must be shown first, as a hidden window cannot become the active one that
    // Activate() waits for.
    Form3->show();
    Activate(Form3);
    QTest::keyClick(Form3, Qt::Key_F1);
    // The key goes to the calculator, yet the manual is looked up among the main window's
    // children. A null result means it was never created there.
    auto* manual = MainForm->findChild<TManualWindow*>("ManualWindow");
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->isVisible());
}
