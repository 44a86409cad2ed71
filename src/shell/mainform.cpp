#include "shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <ctime>

#include "model/experiment.h"
#include "platform/designfont.h"
#include "platform/icons.h"
#include "platform/language.h"
#include "platform/readingorder.h"
#include "ratcalc/calcform.h"
#include "shell/aboutdlg.h"
#include "shell/experimenttext.h"
#include "shell/forms.h"
#include "shell/probdlg.h"
#include "shell/seed.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/inclsimdlg.h"
#include "stages/inclusiondlg.h"
#include "stages/incompatdlg.h"
#include "stages/incompatsimdlg.h"
#include "stages/indepdlg.h"
#include "stages/indepsimdlg.h"

namespace {

constexpr int kClientWidth = 796;
constexpr int kClientHeight = 629;
constexpr int kToolBarHeight = 29;
constexpr int kTreeWidth = 217;
constexpr int kStatusHeight = 19;
// Notes longer than this are cut in the tree; the item keeps the whole text.
constexpr int kLongestShownNote = 200;

const char* const kTaskNodes[4] = {
    "Задание 1. Вероятность события и частота.",
    "Задание 2. Изучение свойства монотонности.",
    "Задание 3. Изучение свойства несовместности.",
    "Задание 4. Изучение свойства независимости.",
};

const char* const kStageNodes[8] = {
    "Вычисление вероятности события",   "Зависимость частоты от числа опытов",
    "Отношение включения событий",      "Свойство монотонности частот",
    "Отношение несовместности событий", "Свойство сложения частот",
    "Отношение независимости событий",  "Свойство произведения частот",
};

// The aims of the four tasks; only the first is shown, for the whole work.
const char* const kAims[4] = {
    "Выясните отношение между частотой и вероятностью.",
    "Разберитесь со свойством монотонности вероятности",
    "Установите аналогию в свойстве аддитивности частоты и вероятности",
    "Выясните смыст независимости событий",
};

// Gives each node of the progress tree the height of its text wrapped to the
// tree's width, so that long node texts and verdicts are read whole.
class WrappingDelegate : public QStyledItemDelegate {
  public:
    explicit WrappingDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        int depth = 1;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
        const int margin = 2 * (tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        const int width =
            std::max(40, tree_->viewport()->width() - depth * tree_->indentation() - margin);
        const QRect r =
            QFontMetrics(o.font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, o.text);
        return QSize(width, r.height() + 2);
    }

  private:
    QTreeView* tree_;
};

// The calculator button shows no tooltip.
class NoToolTip : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

QAction* MakeAction(QWidget* owner, const char* name, const QString& caption, ActionPicture picture,
                    const QKeySequence& shortcut) {
    auto* a = new QAction(MakeIcon(picture), caption, owner);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(a);
    return a;
}

// A button's hint with the action's shortcut after it, e.g. "Выбор варианта (Ctrl+N)".
QString HintWithShortcut(const char* hint, const QAction* a) {
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(hint),
                                         a->shortcut().toString(QKeySequence::NativeText));
}

template <class Frame>
Frame* MakeFrame(QWidget* owner, const char* name, int left, int top) {
    auto* f = new Frame(owner);
    f->setObjectName(name);
    SetReadingTabOrder(f);
    f->move(left, top);
    // Opaque, so that a frame shown over the final label hides it.
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
    setObjectName("MainForm");
    SetSessionSeed(static_cast<std::uint32_t>(std::time(nullptr)));
    // A fixed dialog border without the system buttons: the work is ended
    // with the exit action.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(
        QStringLiteral("Лабораторная работа по теории вероятностей - Выберите вариант."));
    setFont(SansFont(13));
    setWindowIcon(MakeIcon(ActionPicture::Program));

    WorkNew = MakeAction(this, "WorkNew", QStringLiteral("Выбрать вариант"), ActionPicture::Choose,
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    WorkExit = MakeAction(this, "WorkExit", QStringLiteral("Завершение работы"),
                          ActionPicture::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    NavigPrev = MakeAction(this, "NavigPrev", QStringLiteral("NavigPrev"), ActionPicture::Previous,
                           QKeySequence(Qt::ALT | Qt::Key_Left));
    NavigNext = MakeAction(this, "NavigNext", QStringLiteral("NavigNext"), ActionPicture::Next,
                           QKeySequence(Qt::ALT | Qt::Key_Right));
    CalcShow = MakeAction(this, "CalcShow", QStringLiteral("Вызов калькулятора"),
                          ActionPicture::Calculator, QKeySequence(Qt::Key_F2));
    WorkExit->setToolTip(HintWithShortcut("Завершение работы", WorkExit));
    WorkNew->setToolTip(HintWithShortcut("Выбор варианта", WorkNew));
    NavigPrev->setToolTip(HintWithShortcut("Переход к предыдущему этапу", NavigPrev));
    NavigNext->setToolTip(HintWithShortcut("Переход к следующему этапу", NavigNext));
    CalcShow->setStatusTip(
        QStringLiteral("Вызов калькулятора для вычислений с рациональными числами"));
    connect(WorkNew, &QAction::triggered, this, &TMainForm::WorkNewExecute);
    connect(WorkExit, &QAction::triggered, this, &TMainForm::WorkExitExecute);
    connect(NavigPrev, &QAction::triggered, this, &TMainForm::NavigPrevExecute);
    connect(NavigNext, &QAction::triggered, this, &TMainForm::NavigNextExecute);
    connect(CalcShow, &QAction::triggered, this, &TMainForm::CalcShowExecute);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    ToolBar1->addAction(WorkExit);
    ToolBar1->addAction(WorkNew);
    ToolBar1->addAction(CalcShow);
    ToolBar1->addSeparator();
    ToolBar1->addAction(NavigPrev);
    ToolBar1->addAction(NavigNext);
    ToolBar1->addSeparator();
    ToolBar1->addAction(MakeAboutAction(this));
    ToolBar1->addWidget(MakeLanguageButton(ToolBar1));
    for (QAction* a : {WorkExit, WorkNew, CalcShow, NavigPrev, NavigNext})
        ToolBar1->widgetForAction(a)->setObjectName(a->objectName() + "Button");
    ToolBar1->widgetForAction(CalcShow)->installEventFilter(new NoToolTip(this));
    // What a screen reader says for the buttons: the action's caption, and
    // the hint where the caption is only a name.
    for (QAction* a : {WorkExit, WorkNew, CalcShow})
        ToolBar1->widgetForAction(a)->setAccessibleName(a->text());
    ToolBar1->widgetForAction(NavigPrev)->setAccessibleName(
        QStringLiteral("Переход к предыдущему этапу"));
    ToolBar1->widgetForAction(NavigNext)->setAccessibleName(
        QStringLiteral("Переход к следующему этапу"));
    ToolBar1->widgetForAction(CalcShow)->setAccessibleDescription(CalcShow->statusTip());

    MainText = new QLabel(QStringLiteral("Текст задачи"), this);
    MainText->setObjectName("MainText");
    MainText->setTextFormat(Qt::PlainText);
    MainText->setWordWrap(true);
    MainText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MainText->setContentsMargins(4, 2, 4, 2);

    ProgressView = new QTreeWidget(this);
    ProgressView->setObjectName("ProgressView");
    ProgressView->setHeaderHidden(true);
    ProgressView->setAccessibleName(QStringLiteral("Ход работы"));
    ProgressView->setIndentation(19);
    ProgressView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Node texts and verdicts are longer than the tree is wide: wrap them
    // rather than cut them.
    ProgressView->setWordWrap(true);
    ProgressView->setUniformRowHeights(false);
    ProgressView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgressView->setItemDelegate(new WrappingDelegate(ProgressView));
    connect(ProgressView, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* item) {
        if (item) item->setExpanded(true);
    });

    FinalLabel = new QLabel(QStringLiteral("Работа выполнена успешно!"), this);
    FinalLabel->setObjectName("FinalLabel");
    FinalLabel->setAlignment(Qt::AlignCenter);
    FinalLabel->setFont(SansFont(29));
    FinalLabel->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    // Panel 0 holds the aim of the work, which is a little longer than its
    // 300 pixels in this font; the last panel takes the rest of the bar.
    const int aimWidth = QFontMetrics(font()).horizontalAdvance(QString::fromUtf8(kAims[0])) + 16;
    const int widths[3] = {std::max(300, aimWidth), 200, 0};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        if (widths[i] > 0) {
            panel->setFixedWidth(widths[i]);
            StatusBar1->addWidget(panel);
        } else {
            StatusBar1->addWidget(panel, 1);
        }
        Panels[i] = panel;
    }
    SetPanel(0, QStringLiteral("Начните работу с кнопки выбора варианта"));

    CalcProbDialg1 = MakeFrame<TCalcProbDialg>(this, "CalcProbDialg1", 224, 64);
    GraphFreqDialog1 = MakeFrame<TGraphFreqDialog>(this, "GraphFreqDialog1", 232, 56);
    InclusionDialog1 = MakeFrame<TInclusionDialog>(this, "InclusionDialog1", 223, 64);
    InlcusionsSimDialog1 = MakeFrame<TInlcusionsSimDialog>(this, "InlcusionsSimDialog1", 224, 80);
    IncompatibleDialog1 = MakeFrame<TIncompatibleDialog>(this, "IncompatibleDialog1", 232, 80);
    IncompatSimDialog1 = MakeFrame<TIncompatSimDialog>(this, "IncompatSimDialog1", 232, 88);
    IndependenceDialog1 = MakeFrame<TIndependenceDialog>(this, "IndependenceDialog1", 232, 72);
    IndependenceSimDialog1 =
        MakeFrame<TIndependenceSimDialog>(this, "IndependenceSimDialog1", 240, 88);
    Frames = {CalcProbDialg1,      GraphFreqDialog1,   InclusionDialog1,    InlcusionsSimDialog1,
              IncompatibleDialog1, IncompatSimDialog1, IndependenceDialog1, IndependenceSimDialog1};
    for (TDialogFrame* f : Frames)
        connect(f, &TDialogFrame::CheckRequested, this, [this, f] {
            if (f == CurrentFrame && StageIndex < 8) NavigNextExecute();
        });

    setFixedSize(kClientWidth, kClientHeight);
    LayOut();
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    NavigUpdate();
}

void TMainForm::LayOut() {
    const int w = width();
    MainText->setGeometry(0, kToolBarHeight, w, MainText->heightForWidth(w));
    ToolBar1->setGeometry(0, 0, w, kToolBarHeight);
    const int top = MainText->geometry().bottom() + 1;
    const int statusTop = height() - kStatusHeight;
    ProgressView->setGeometry(0, top, kTreeWidth, statusTop - top);
    FinalLabel->setGeometry(kTreeWidth, top, w - kTreeWidth, statusTop - top);
    StatusBar1->setGeometry(0, statusTop, w, kStatusHeight);
}

void TMainForm::SetPanel(int panel, const QString& text) {
    Panels[panel]->setText(text);
}

QString TMainForm::PanelText(int panel) const {
    return Panels[panel]->text();
}

void TMainForm::ShowAttemptsLeft(const char* format) {
    if (!CurrentFrame) return;
    SetPanel(2, QString::asprintf(format, 3 - int(CurrentFrame->Attempts)));
}

void TMainForm::WorkNewExecute() {
    if (CurrentFrame && !CurrentFrame->FinishRun()) return;
    const bool chosen = ProblemsDlg->exec() == QDialog::Accepted && ProblemsDlg->SelectedExperiment;
    StartVariant(chosen ? int(ProblemsDlg->SelectedExperiment - Experiments) : 0);
}

void TMainForm::StartVariant(int index) {
    CurrentExperiment = &Experiments[index];
    const int number = int(CurrentExperiment - Experiments) + 1;
    setWindowTitle(
        QStringLiteral("Лабораторная работа по теории вероятностей. Вариант %1").arg(number));

    if (CurrentFrame) CurrentFrame->hide();
    StageIndex = 0;
    CurrentFrame = Frames[0];

    // The final line feed of the problem text would only add an empty line.
    QString text = ExperimentText(int(CurrentExperiment - Experiments));
    if (text.endsWith(QChar('\n'))) text.chop(1);
    MainText->setText(text);
    PlaceFrames();
    ResetFrames();

    ProgressView->clear();
    for (int t = 0; t < 4; ++t) {
        auto* task =
            new QTreeWidgetItem(ProgressView, QStringList(QString::fromUtf8(kTaskNodes[t])));
        for (int s = 0; s < 2; ++s)
            new QTreeWidgetItem(task, QStringList(QString::fromUtf8(kStageNodes[2 * t + s])));
    }
    CurrentNode = nullptr;
    SelectStageNode(0);

    CurrentFrame->Activate();

    SetPanel(0, QString::fromUtf8(kAims[0]));
    SetPanel(1, QStringLiteral("Выполнено 0 заданий из 4"));
    ShowAttemptsLeft("Осталось %d попытки из 3");
    TasksDone = 0;
    NavigUpdate();
}

void TMainForm::WorkExitExecute() {
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (CurrentFrame && !CurrentFrame->FinishRun()) {
        event->ignore();
        return;
    }
    event->accept();
    // The calculator may still be open: closing the main window ends the program.
    QCoreApplication::quit();
}

void TMainForm::NavigNextExecute() {
    if (!CurrentFrame || !CurrentFrame->FinishRun()) return;
    const bool wasPassed = CurrentFrame->Passed;
    if (CurrentFrame->TryFinish()) {
        if (StageIndex % 2 == 1 && !wasPassed) ++TasksDone;
        if (StageIndex < 7) {
            ++StageIndex;
            CurrentFrame = Frames[StageIndex];
            CurrentFrame->Activate();
            SelectStageNode(StageIndex);
        } else {
            StageIndex = 8;
            FinalLabel->show();
        }
        SetPanel(1, QStringLiteral("Выполнено %1 заданий из 4").arg(int(TasksDone)));
    }
    ShowAttemptsLeft("%d попытки из 3");
}

void TMainForm::NavigPrevExecute() {
    if (!CurrentFrame || StageIndex == 0 || !CurrentFrame->FinishRun()) return;
    CurrentFrame->hide();
    if (StageIndex == 8) {
        StageIndex = 7;
    } else {
        --StageIndex;
        CurrentFrame = Frames[StageIndex];
    }
    CurrentFrame->Activate();
    SelectStageNode(StageIndex);
}

void TMainForm::NavigUpdate() {
    const bool enabled = CurrentExperiment != nullptr;
    NavigPrev->setEnabled(enabled);
    NavigNext->setEnabled(enabled);
}

void TMainForm::CalcShowExecute() {
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void TMainForm::SelectStageNode(int stage) {
    QTreeWidgetItem* task = ProgressView->topLevelItem(0);
    if (!task) return;
    task->setExpanded(true);
    task = ProgressView->topLevelItem(stage / 2);
    QTreeWidgetItem* node = task ? task->child(stage % 2) : nullptr;
    if (!node) return;
    CurrentNode = node;
    node->setExpanded(true);
    ProgressView->setCurrentItem(node);
}

void TMainForm::PlaceFrames() {
    LayOut();
    const int top = MainText->geometry().bottom() + 1 + 10;
    int bottom = 0;
    for (TDialogFrame* f : Frames) {
        f->move(f->x(), top);
        bottom = std::max(bottom, top + f->height());
    }
    // A long problem text pushes the tallest stage under the status bar:
    // then the window grows just enough to hold it.
    const int needed = std::max(kClientHeight, bottom + 6 + kStatusHeight);
    if (needed != height()) {
        setFixedSize(kClientWidth, needed);
        LayOut();
    }
}

void TMainForm::ResetFrames() {
    FinalLabel->hide();
    for (TDialogFrame* f : Frames) f->ResetStage();
}

void TMainForm::AddProgressNote(const QString& text) {
    QString shown = text;
    if (shown.size() > kLongestShownNote) shown = shown.left(kLongestShownNote) + QChar(0x2026);
    auto* item = new QTreeWidgetItem(QStringList(shown));
    item->setData(0, Qt::UserRole, text);
    item->setToolTip(0, shown);
    if (CurrentNode) {
        CurrentNode->addChild(item);
        CurrentNode->setExpanded(true);
    } else {
        // Before a variant is chosen there is no stage: the note stands alone.
        ProgressView->addTopLevelItem(item);
    }
    ProgressView->scrollToItem(item);
    ShowAttemptsLeft("%d попытки из 3");
}

void AddProgressNote(const QString& text) {
    if (MainForm) MainForm->AddProgressNote(text);
}
