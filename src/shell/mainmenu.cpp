#include "shell/mainmenu.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "shell/mainform.h"
#include "shell/manual.h"
#include "shell/openwork.h"

namespace {

// The texts of this unit, for Qt's translation tools.
struct MainMenuText {
    Q_DECLARE_TR_FUNCTIONS(MainMenuText)
};

// An entry of its own caption that runs `target`, enabled as it is. It shows
// the target's shortcut, which stays the target's: the entry's own reaches
// no further than the open menu, so that the key is never claimed twice.
QAction* EntryFor(QMenu* menu, const char* name, const QString& caption, QAction* target) {
    auto* a = new QAction(target->icon(), caption, menu);
    a->setObjectName(name);
    a->setShortcut(target->shortcut());
    a->setShortcutContext(Qt::WidgetShortcut);
    a->setStatusTip(target->statusTip());
    a->setEnabled(target->isEnabled());
    QObject::connect(target, &QAction::changed, a, [a, target] {
        a->setEnabled(target->isEnabled());
        a->setShortcut(target->shortcut());
    });
    QObject::connect(a, &QAction::triggered, target, [target] { target->trigger(); });
    menu->addAction(a);
    return a;
}

// A command of the window that the tool bar does not have.
QAction* Command(TMainForm* window, const char* name, const QString& caption,
                 const QKeySequence& shortcut) {
    auto* a = new QAction(caption, window);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    window->addAction(a);
    return a;
}

}  // namespace

QMenuBar* InstallMainMenu(TMainForm* window) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName("MenuBar1");

    QMenu* work = bar->addMenu(MainMenuText::tr("&Работа"));
    work->setObjectName("WorkMenu");
    EntryFor(work, "MenuWorkNew", MainMenuText::tr("Новый вариант"), window->WorkNew);
    QAction* open = Command(window, "WorkOpen", MainMenuText::tr("Открыть работу…"),
                            QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setStatusTip(MainMenuText::tr(
        "Открыть сохранённую работу: её файл, копию или отчёт в PDF с записью работы"));
    QObject::connect(open, &QAction::triggered, window, [window] { OpenWorkExecute(window); });
    work->addAction(open);
    QAction* copy = Command(window, "WorkSaveCopy", MainMenuText::tr("Сохранить копию…"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copy->setStatusTip(MainMenuText::tr("Записать работу, как она есть, в файл по выбору"));
    QObject::connect(copy, &QAction::triggered, window, [window] { SaveCopyExecute(window); });
    work->addAction(copy);
    work->addSeparator();
    work->addAction(window->WorkHandIn);
    work->addAction(window->ReportSave);
    work->addAction(window->ReportPrint);
    work->addSeparator();
    EntryFor(work, "MenuWorkExit", MainMenuText::tr("Выход"), window->WorkExit);
    // A copy is of a work: there is none before a variant is chosen.
    const auto followWork = [copy, window] { copy->setEnabled(window->ReportSave->isEnabled()); };
    QObject::connect(window->ReportSave, &QAction::changed, copy, followWork);
    followWork();

    QMenu* stage = bar->addMenu(MainMenuText::tr("&Этап"));
    stage->setObjectName("StageMenu");
    EntryFor(stage, "MenuNavigPrev", MainMenuText::tr("Предыдущий этап"), window->NavigPrev);
    EntryFor(stage, "MenuNavigNext", MainMenuText::tr("Следующий этап"), window->NavigNext);

    QMenu* view = bar->addMenu(MainMenuText::tr("&Вид"));
    view->setObjectName("ViewMenu");
    EntryFor(view, "MenuCalcShow", MainMenuText::tr("Калькулятор"), window->CalcShow);
    // The tool bar's language menu, the same choices in the same menu.
    if (auto* languages = window->ToolBar1->findChild<QMenu*>(QStringLiteral("LanguageMenu"))) {
        languages->setTitle(MainMenuText::tr("&Язык"));
        view->addMenu(languages);
    }

    QMenu* help = bar->addMenu(MainMenuText::tr("&Справка"));
    help->setObjectName("HelpMenu");
    help->addAction(MakeManualAction(window));
    if (auto* about = window->findChild<QAction*>(QStringLiteral("HelpAbout")))
        help->addAction(about);

    // The menus stand on the tool bar's row, left of its buttons: the window
    // keeps all of its height for the problem and the stage, which a small
    // screen at a large scale has none to spare of.
    auto* row = new QWidget(window);
    row->setObjectName("MenuRow");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto* column = qobject_cast<QBoxLayout*>(window->layout());
    const int at = column->indexOf(window->ToolBar1);
    column->removeWidget(window->ToolBar1);
    line->addWidget(bar, 0, Qt::AlignVCenter);
    line->addWidget(window->ToolBar1, 1);
    column->insertWidget(at, row);
    return bar;
}
