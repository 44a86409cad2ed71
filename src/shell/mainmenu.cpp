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

// The window's own action, shown in `menu` under the caption a menu gives
// its command. There is one action per command, so its key is claimed once
// and reaches it whatever has the focus, an open or just closed menu
// included; the tool bar keeps its own wording as the icon text.
void Show(QMenu* menu, QAction* action, const QString& caption) {
    action->setIconText(action->iconText());
    action->setText(caption);
    menu->addAction(action);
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
    Show(work, window->WorkNew, MainMenuText::tr("Новый вариант"));
    QAction* open = Command(window, "WorkOpen", MainMenuText::tr("Открыть работу…"),
                            QKeySequence(Qt::CTRL | Qt::Key_O));
    open->setStatusTip(MainMenuText::tr(
        "Открыть сохранённую работу: её файл, копию или отчёт в PDF с записью работы"));
    QObject::connect(open, &QAction::triggered, window, [window] { OpenWorkExecute(window); });
    work->addAction(open);
    // The works opened, copied or reported lately, as they are when the menu opens.
    QMenu* recent = work->addMenu(MainMenuText::tr("Недавние работы"));
    recent->setObjectName("RecentWorksMenu");
    QObject::connect(recent, &QMenu::aboutToShow, window,
                     [recent, window] { FillRecentWorksMenu(recent, window); });
    FillRecentWorksMenu(recent, window);
    QAction* copy = Command(window, "WorkSaveCopy", MainMenuText::tr("Сохранить копию…"),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copy->setStatusTip(MainMenuText::tr("Записать работу, как она есть, в файл по выбору"));
    QObject::connect(copy, &QAction::triggered, window, [window] { SaveCopyExecute(window); });
    work->addAction(copy);
    work->addSeparator();
    work->addAction(window->WorkHandIn);
    work->addAction(window->ReportSave);
    work->addAction(window->ReportPreview);
    work->addAction(window->ReportPrint);
    work->addSeparator();
    Show(work, window->WorkExit, MainMenuText::tr("Выход"));
    // A copy is of a work: there is none before a variant is chosen.
    const auto followWork = [copy, window] { copy->setEnabled(window->ReportSave->isEnabled()); };
    QObject::connect(window->ReportSave, &QAction::changed, copy, followWork);
    followWork();

    QMenu* stage = bar->addMenu(MainMenuText::tr("&Этап"));
    stage->setObjectName("StageMenu");
    Show(stage, window->NavigPrev, MainMenuText::tr("Предыдущий этап"));
    Show(stage, window->NavigNext, MainMenuText::tr("Следующий этап"));

    QMenu* view = bar->addMenu(MainMenuText::tr("&Вид"));
    view->setObjectName("ViewMenu");
    Show(view, window->CalcShow, MainMenuText::tr("Калькулятор"));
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
