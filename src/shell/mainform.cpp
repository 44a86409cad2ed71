#include "shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <ctime>

#include "calculator/calcform.h"
#include "model/experiment.h"
#include "model/random.h"
#include "platform/designfont.h"
#include "platform/icons.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "platform/readingorder.h"
#include "shell/aboutdlg.h"
#include "shell/experimenttext.h"
#include "shell/forms.h"
#include "shell/probdlg.h"
#include "shell/report.h"
#include "shell/seed.h"
#include "shell/session.h"
#include "shell/windowplace.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/inclsimdlg.h"
#include "stages/inclusiondlg.h"
#include "stages/incompatdlg.h"
#include "stages/incompatsimdlg.h"
#include "stages/indepdlg.h"
#include "stages/indepsimdlg.h"

namespace {

// The window's layout in one place. The design geometry gives the default
// size and proportions; the minimums keep every part usable on a small or
// strongly scaled screen.
constexpr QSize kDesignClient(796, 629);
constexpr QSize kMinimumClient(760, 480);
constexpr int kToolBarHeight = 29;
constexpr QSize kToolIcon(20, 20);
constexpr int kTreeWidth = 217;
constexpr int kTreeMinimumWidth = 150;
constexpr int kTreeIndent = 19;
constexpr int kStageMinimumWidth = 260;
// The stages start this far under the problem text.
constexpr int kTextToStage = 10;
constexpr QMargins kTextMargins(kControlSpacing, 2, kControlSpacing, 2);
// Status panels 0, 1 and 2 share the bar in these proportions; each is at
// least as wide as its longest text.
constexpr int kPanelShares[3] = {300, 200, 50};
constexpr int kPanelPadding = 2 * kControlSpacing;
// Between the main window and the calculator beside it.
constexpr int kWindowGap = kControlSpacing;
// Notes longer than this are cut in the tree; the item keeps the whole text.
constexpr int kLongestShownNote = 200;
// A node shows at most this many notes; older ones are folded away under it.
constexpr int kShownNotes = 200;
// Marks the node that holds a stage's older notes.
constexpr int kFoldRole = Qt::UserRole + 1;

const char* const kTaskNodes[4] = {
    QT_TRANSLATE_NOOP("TMainForm", "Задание 1. Вероятность события и частота."),
    QT_TRANSLATE_NOOP("TMainForm", "Задание 2. Изучение свойства монотонности."),
    QT_TRANSLATE_NOOP("TMainForm", "Задание 3. Изучение свойства несовместности."),
    QT_TRANSLATE_NOOP("TMainForm", "Задание 4. Изучение свойства независимости."),
};

const char* const kStageNodes[8] = {
    QT_TRANSLATE_NOOP("TMainForm", "Вычисление вероятности события"),
    QT_TRANSLATE_NOOP("TMainForm", "Зависимость частоты от числа опытов"),
    QT_TRANSLATE_NOOP("TMainForm", "Отношение включения событий"),
    QT_TRANSLATE_NOOP("TMainForm", "Свойство монотонности частот"),
    QT_TRANSLATE_NOOP("TMainForm", "Отношение несовместности событий"),
    QT_TRANSLATE_NOOP("TMainForm", "Свойство сложения частот"),
    QT_TRANSLATE_NOOP("TMainForm", "Отношение независимости событий"),
    QT_TRANSLATE_NOOP("TMainForm", "Свойство произведения частот"),
};

// The aims of the four tasks; only the first is shown, for the whole work.
const char* const kAims[4] = {
    QT_TRANSLATE_NOOP("TMainForm", "Выясните отношение между частотой и вероятностью."),
    QT_TRANSLATE_NOOP("TMainForm", "Разберитесь со свойством монотонности вероятности"),
    QT_TRANSLATE_NOOP("TMainForm",
                      "Установите аналогию в свойстве аддитивности частоты и вероятности"),
    QT_TRANSLATE_NOOP("TMainForm", "Выясните смыст независимости событий"),
};

QString Tr(const char* text) {
    return QCoreApplication::translate("TMainForm", text);
}

// Gives each node of the progress tree the height of its text wrapped to the
// tree's width, so that long node texts and verdicts are read whole. A
// height is worked out once per text and width: the tree asks again for
// every line in view whenever it lays itself out.
class WrappingDelegate : public QStyledItemDelegate {
  public:
    explicit WrappingDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        int depth = 1;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
        const int margin =
            2 * (tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + kControlSpacing;
        const int width =
            std::max(40, tree_->viewport()->width() - depth * tree_->indentation() - margin);
        const QString text = index.data(Qt::DisplayRole).toString();
        const Key key{index.internalPointer(), width};
        const auto known = heights_.constFind(key);
        if (known != heights_.constEnd() && known->text == text) return QSize(width, known->height);
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QRect r =
            QFontMetrics(o.font).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
        // The cache holds the lines of a few widths; a new width starts it afresh.
        if (heights_.size() > 4 * kShownNotes * 8) heights_.clear();
        heights_.insert(key, {text, r.height() + 2});
        return QSize(width, r.height() + 2);
    }

  private:
    struct Key {
        const void* item;
        int width;
        bool operator==(const Key& o) const { return item == o.item && width == o.width; }
    };
    struct Known {
        QString text;
        int height;
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.item, k.width); }
    QTreeView* tree_;
    mutable QHash<Key, Known> heights_;
};

// The tree keeps the row heights it measured until it lays itself out
// again: a new width (the window or the splitter moved) wraps the texts anew.
class RelayoutOnWidth : public QObject {
  public:
    explicit RelayoutOnWidth(QTreeView* tree) : QObject(tree), tree_(tree) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* resize = static_cast<QResizeEvent*>(event);
            if (resize->size().width() != resize->oldSize().width()) tree_->doItemsLayout();
        }
        return false;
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
QString HintWithShortcut(const QString& hint, const QAction* a) {
    return QStringLiteral("%1 (%2)").arg(hint, a->shortcut().toString(QKeySequence::NativeText));
}

template <class Frame>
Frame* MakeFrame(QWidget* owner, const char* name) {
    auto* f = new Frame(owner);
    f->setObjectName(name);
    SetReadingTabOrder(f);
    // A frame laid out by coordinates needs at least its drawn size.
    if (!f->layout()) f->setMinimumSize(f->size());
    // Opaque, so that a frame shown over the final label hides it.
    f->setAutoFillBackground(true);
    f->hide();
    return f;
}

QSize Outer(const QMargins& m) {
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The client area of the smallest window: the design minimum, or less on a
// screen too small for it.
QSize MinimumClient(const QRect& area, const QMargins& frame, const QSize& content) {
    return kMinimumClient.expandedTo(content).boundedTo(area.size() - Outer(frame));
}

QRect Global(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
    setObjectName("MainForm");
    SetSessionSeed(static_cast<std::uint32_t>(std::time(nullptr)));
    // A normal window: resizable, with the system buttons; the close box
    // ends the work as the exit action does.
    setWindowFlags(Qt::Window);
    setWindowTitle(tr("Лабораторная работа по теории вероятностей - Выберите вариант."));
    setFont(SansFont(13));
    setWindowIcon(MakeIcon(ActionPicture::Program));

    WorkNew = MakeAction(this, "WorkNew", tr("Выбрать вариант"), ActionPicture::Choose,
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    WorkExit = MakeAction(this, "WorkExit", tr("Завершение работы"), ActionPicture::Exit,
                          QKeySequence(Qt::CTRL | Qt::Key_Q));
    NavigPrev = MakeAction(this, "NavigPrev", QStringLiteral("NavigPrev"), ActionPicture::Previous,
                           QKeySequence(Qt::ALT | Qt::Key_Left));
    NavigNext = MakeAction(this, "NavigNext", QStringLiteral("NavigNext"), ActionPicture::Next,
                           QKeySequence(Qt::ALT | Qt::Key_Right));
    CalcShow = MakeAction(this, "CalcShow", tr("Вызов калькулятора"), ActionPicture::Calculator,
                          QKeySequence(Qt::Key_F2));
    WorkExit->setToolTip(HintWithShortcut(tr("Завершение работы"), WorkExit));
    WorkNew->setToolTip(HintWithShortcut(tr("Выбор варианта"), WorkNew));
    NavigPrev->setToolTip(HintWithShortcut(tr("Переход к предыдущему этапу"), NavigPrev));
    NavigNext->setToolTip(HintWithShortcut(tr("Переход к следующему этапу"), NavigNext));
    CalcShow->setStatusTip(tr("Вызов калькулятора для вычислений с рациональными числами"));
    connect(WorkNew, &QAction::triggered, this, &TMainForm::WorkNewExecute);
    connect(WorkExit, &QAction::triggered, this, &TMainForm::WorkExitExecute);
    connect(NavigPrev, &QAction::triggered, this, &TMainForm::NavigPrevExecute);
    connect(NavigNext, &QAction::triggered, this, &TMainForm::NavigNextExecute);
    connect(CalcShow, &QAction::triggered, this, &TMainForm::CalcShowExecute);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(kToolIcon);
    ToolBar1->setMinimumHeight(kToolBarHeight);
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
    ToolBar1->widgetForAction(NavigPrev)->setAccessibleName(tr("Переход к предыдущему этапу"));
    ToolBar1->widgetForAction(NavigNext)->setAccessibleName(tr("Переход к следующему этапу"));
    ToolBar1->widgetForAction(CalcShow)->setAccessibleDescription(CalcShow->statusTip());

    MainText = new QLabel(tr("Текст задачи"), this);
    MainText->setObjectName("MainText");
    MainText->setTextFormat(Qt::PlainText);
    MainText->setWordWrap(true);
    MainText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MainText->setContentsMargins(kTextMargins);
    MainText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setChildrenCollapsible(false);

    ProgressView = new QTreeWidget(Splitter1);
    ProgressView->setObjectName("ProgressView");
    ProgressView->setHeaderHidden(true);
    ProgressView->setAccessibleName(tr("Ход работы"));
    ProgressView->setIndentation(kTreeIndent);
    ProgressView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProgressView->setMinimumWidth(kTreeMinimumWidth);
    // Node texts and verdicts are longer than the tree is wide: wrap them
    // rather than cut them.
    ProgressView->setWordWrap(true);
    ProgressView->setUniformRowHeights(false);
    ProgressView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ProgressView->setItemDelegate(new WrappingDelegate(ProgressView));
    ProgressView->viewport()->installEventFilter(new RelayoutOnWidth(ProgressView));
    connect(ProgressView, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* item) {
        if (item) item->setExpanded(true);
    });

    StageArea = new QScrollArea(Splitter1);
    StageArea->setObjectName("StageArea");
    StageArea->setFrameShape(QFrame::NoFrame);
    StageArea->setWidgetResizable(true);
    StageArea->setFocusPolicy(Qt::NoFocus);
    StageArea->setMinimumWidth(kStageMinimumWidth);
    StagePane = new QWidget;
    StagePane->setObjectName("StagePane");
    auto* stack = new QGridLayout(StagePane);
    stack->setContentsMargins(kControlSpacing, kTextToStage, kFramePadding, kFramePadding);

    FinalLabel = new QLabel(tr("Работа выполнена успешно!"), StagePane);
    FinalLabel->setObjectName("FinalLabel");
    FinalLabel->setAlignment(Qt::AlignCenter);
    FinalLabel->setWordWrap(true);
    FinalLabel->setFont(SansFont(29));
    FinalLabel->hide();
    stack->addWidget(FinalLabel, 0, 0);

    Splitter1->addWidget(ProgressView);
    Splitter1->addWidget(StageArea);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kTreeWidth, kDesignClient.width() - kTreeWidth});

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    // Each panel is at least as wide as the longest text it shows.
    const QFontMetrics fm(font());
    QStringList longest[3];
    for (const char* aim : kAims) longest[0] << Tr(aim);
    for (int n = 0; n <= 4; ++n) longest[1] << TasksDoneText(n);
    for (int n = 1; n <= 3; ++n) longest[2] << AttemptsLeftText(n);
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        int width = 0;
        for (const QString& t : longest[i]) width = std::max(width, fm.horizontalAdvance(t));
        panel->setMinimumWidth(width + kPanelPadding);
        StatusBar1->addWidget(panel, kPanelShares[i]);
        Panels[i] = panel;
    }
    SetPanel(0, tr("Начните работу с кнопки выбора варианта"));

    CalcProbDialg1 = MakeFrame<TCalcProbDialg>(StagePane, "CalcProbDialg1");
    GraphFreqDialog1 = MakeFrame<TGraphFreqDialog>(StagePane, "GraphFreqDialog1");
    InclusionDialog1 = MakeFrame<TInclusionDialog>(StagePane, "InclusionDialog1");
    InlcusionsSimDialog1 = MakeFrame<TInlcusionsSimDialog>(StagePane, "InlcusionsSimDialog1");
    IncompatibleDialog1 = MakeFrame<TIncompatibleDialog>(StagePane, "IncompatibleDialog1");
    IncompatSimDialog1 = MakeFrame<TIncompatSimDialog>(StagePane, "IncompatSimDialog1");
    IndependenceDialog1 = MakeFrame<TIndependenceDialog>(StagePane, "IndependenceDialog1");
    IndependenceSimDialog1 = MakeFrame<TIndependenceSimDialog>(StagePane, "IndependenceSimDialog1");
    Frames = {CalcProbDialg1,      GraphFreqDialog1,   InclusionDialog1,    InlcusionsSimDialog1,
              IncompatibleDialog1, IncompatSimDialog1, IndependenceDialog1, IndependenceSimDialog1};
    for (TDialogFrame* f : Frames) {
        stack->addWidget(f, 0, 0);
        f->installEventFilter(this);
        connect(f, &TDialogFrame::CheckRequested, this, [this, f] {
            if (f == CurrentFrame && StageIndex < 8) NavigNextExecute();
        });
    }
    StageArea->setWidget(StagePane);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ToolBar1);
    column->addWidget(MainText);
    column->addWidget(Splitter1, 1);
    column->addWidget(StatusBar1);

    resize(kDesignClient);
    LayOut();
    NavigUpdate();
    BuildSessionParts();
}

QString TMainForm::TasksDoneText(int done) {
    return tr("Выполнено %1 %2 из 4")
        .arg(done)
        .arg(Plural(done, tr("задание"), tr("задания"), tr("заданий")));
}

QString TMainForm::AttemptsLeftText(int left) {
    return tr("Осталось %1 %2 из 3")
        .arg(left)
        .arg(Plural(left, tr("попытка"), tr("попытки"), tr("попыток")));
}

void TMainForm::LayOut() {
    if (layingOut_) return;
    layingOut_ = true;
    // Whatever a frame shown or a new text asked for is settled now, so the
    // geometry is final when the handler returns.
    for (TDialogFrame* f : Frames)
        if (f && !f->isHidden()) GiveRoom(f);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    // A stage that resized itself (a new task, wider texts) is given the
    // whole room again.
    StagePane->layout()->invalidate();
    StagePane->layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The stage shown lays its controls out in the room it now has, also
    // when that room came while this handler held its resize back.
    for (TDialogFrame* f : Frames)
        if (f && !f->isHidden() && f->layout()) {
            f->layout()->invalidate();
            f->layout()->setGeometry(f->rect());
        }
    layingOut_ = false;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && !layingOut_) {
        auto* frame = static_cast<TDialogFrame*>(watched);
        if (!frame->isHidden()) LayOut();
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::GrowToHoldStage() {
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    const QSize need = StagePane->minimumSizeHint().expandedTo(StagePane->minimumSize());
    const QSize more = (need - StageArea->maximumViewportSize()).expandedTo(QSize(0, 0));
    if (more.isNull()) return;
    // The window grows as far as its screen lets it; a stage still larger
    // than that scrolls.
    const QMargins frame = FrameMargins(this);
    const QRect grown = frameGeometry().adjusted(0, 0, more.width(), more.height());
    setGeometry(FitInto(grown, AvailableAreaOf(this)).marginsRemoved(frame));
    LayOut();
}

void TMainForm::GiveRoom(TDialogFrame* frame) {
    if (frame->layout()) return;
    const QRect r = frame->childrenRect();
    frame->setMinimumSize(frame->minimumSize().expandedTo(QSize(r.right() + 1, r.bottom() + 1)));
}

void TMainForm::SetPanel(int panel, const QString& text) {
    Panels[panel]->setText(text);
}

QString TMainForm::PanelText(int panel) const {
    return Panels[panel]->text();
}

void TMainForm::ShowAttemptsLeft() {
    // Only a judging stage (an even one) has attempts to count.
    if (!CurrentFrame || StageIndex >= 8 || StageIndex % 2 == 1) {
        SetPanel(2, QString());
        return;
    }
    SetPanel(2, AttemptsLeftText(3 - int(CurrentFrame->Attempts)));
}

void TMainForm::ShowTasksDone() {
    SetPanel(1, TasksDoneText(TasksDone));
}

void TMainForm::WorkNewExecute() {
    if (CurrentFrame && !CurrentFrame->FinishRun()) return;
    const bool chosen = ProblemsDlg->exec() == QDialog::Accepted && ProblemsDlg->SelectedExperiment;
    // Cancelled once a variant is on: the work goes on as it was. Before the
    // first choice the work starts on variant 1.
    if (!chosen && CurrentExperiment) return;
    const int index = chosen ? int(ProblemsDlg->SelectedExperiment - Experiments) : 0;
    if (!ConfirmLeavingWork(
            tr("Начать работу над вариантом %1? Сделанное в варианте %2 будет "
               "потеряно.")
                .arg(index + 1)
                .arg(CurrentExperiment ? int(CurrentExperiment - Experiments) + 1 : 0),
            tr("Начать вариант %1").arg(index + 1), QString()))
        return;
    StartVariant(index);
}

void TMainForm::StartVariant(int index) {
    PrepareVariant(index);
    WorkSeed = RandomState();
    taskMs_ = {};
    stageClock_.start();

    SelectStageNode(0);

    CurrentFrame->Activate();
    LayOut();
    GrowToHoldStage();

    TasksDone = 0;
    SetPanel(0, Tr(kAims[0]));
    ShowTasksDone();
    ShowAttemptsLeft();
    NavigUpdate();
    // The calculator the window placed itself may now stand over a longer
    // problem text: it is placed again, unless the student has moved it.
    if (CalculatorWhereWePutIt()) PlaceCalculatorBeside();
    SaveSession();
}

void TMainForm::PrepareVariant(int index) {
    CurrentExperiment = &Experiments[index];
    const int number = int(CurrentExperiment - Experiments) + 1;
    setWindowTitle(tr("Лабораторная работа по теории вероятностей. Вариант %1").arg(number));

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
        auto* task = new QTreeWidgetItem(ProgressView, QStringList(Tr(kTaskNodes[t])));
        for (int s = 0; s < 2; ++s)
            new QTreeWidgetItem(task, QStringList(Tr(kStageNodes[2 * t + s])));
    }
    CurrentNode = nullptr;
}

void TMainForm::WorkExitExecute() {
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (CurrentFrame && !CurrentFrame->FinishRun()) {
        event->ignore();
        return;
    }
    if (!ConfirmExit()) {
        event->ignore();
        return;
    }
    SaveSession();
    event->accept();
    SaveWindowPlaces();
    // The calculator may still be open: closing the main window ends the program.
    QCoreApplication::quit();
}

void TMainForm::NavigNextExecute() {
    if (!CurrentFrame || !CurrentFrame->FinishRun()) return;
    ChargeTime();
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
            ShowFinishSummary(true);
        }
        ShowTasksDone();
    }
    LayOut();
    GrowToHoldStage();
    ShowAttemptsLeft();
    SaveSession();
}

void TMainForm::NavigPrevExecute() {
    if (!CurrentFrame || StageIndex == 0 || !CurrentFrame->FinishRun()) return;
    ChargeTime();
    CurrentFrame->hide();
    if (StageIndex == 8) {
        // The summary would show around the last stage's frame.
        ShowFinishSummary(false);
        StageIndex = 7;
    } else {
        --StageIndex;
        CurrentFrame = Frames[StageIndex];
    }
    CurrentFrame->Activate();
    SelectStageNode(StageIndex);
    LayOut();
    GrowToHoldStage();
    ShowAttemptsLeft();
    SaveSession();
}

void TMainForm::NavigUpdate() {
    const bool enabled = CurrentExperiment != nullptr;
    NavigPrev->setEnabled(enabled);
    NavigNext->setEnabled(enabled);
    // A report can be made at any moment of a work, not before one.
    for (QAction* a : {ReportSave, ReportPrint})
        if (a) a->setEnabled(enabled);
}

void TMainForm::CalcShowExecute() {
    Form3->show();
    KeepOnScreen();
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
    // The stages stand under the problem text in the stage area: the layout
    // gives them their place once the new text is measured.
    LayOut();
}

void TMainForm::ResetFrames() {
    ShowFinishSummary(false);
    for (TDialogFrame* f : Frames) f->ResetStage();
}

void TMainForm::AddProgressNote(const QString& text) {
    QString shown = text;
    if (shown.size() > kLongestShownNote) shown = shown.left(kLongestShownNote) + QChar(0x2026);
    auto* item = new QTreeWidgetItem(QStringList(shown));
    item->setData(0, Qt::UserRole, text);
    item->setToolTip(0, shown);
    // Before a variant is chosen there is no stage: the note stands alone.
    QTreeWidgetItem* parent = CurrentNode ? CurrentNode : ProgressView->invisibleRootItem();
    parent->addChild(item);
    if (CurrentNode) CurrentNode->setExpanded(true);
    FoldOldNotes(parent);
    ProgressView->scrollToItem(item);
    ShowAttemptsLeft();
}

void TMainForm::FoldOldNotes(QTreeWidgetItem* parent) {
    QTreeWidgetItem* fold = parent->childCount() > 0 ? parent->child(0) : nullptr;
    const bool folded = fold && fold->data(0, kFoldRole).toBool();
    if (parent->childCount() - (folded ? 1 : 0) <= kShownNotes) return;
    if (!folded) {
        fold = new QTreeWidgetItem;
        fold->setData(0, kFoldRole, true);
        parent->insertChild(0, fold);
    }
    // Inserting into a folded node leaves the lines in view as they are.
    fold->addChild(parent->takeChild(1));
    fold->setText(0, tr("Предыдущие записи: %1").arg(fold->childCount()));
}

void AddProgressNote(const QString& text) {
    if (MainForm) MainForm->AddProgressNote(text);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (screenWatched_ || !windowHandle()) return;
    screenWatched_ = true;
    // A window taken to another screen, or a screen that changed its size
    // or went away, must not leave the window or the calculator off it.
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* s) {
        if (s)
            connect(s, &QScreen::availableGeometryChanged, this, &TMainForm::KeepOnScreen,
                    Qt::UniqueConnection);
        QTimer::singleShot(0, this, &TMainForm::KeepOnScreen);
    });
    if (QScreen* s = windowHandle()->screen())
        connect(s, &QScreen::availableGeometryChanged, this, &TMainForm::KeepOnScreen,
                Qt::UniqueConnection);
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this] { QTimer::singleShot(0, this, &TMainForm::KeepOnScreen); });
}

void TMainForm::PlaceOnScreen() {
    UseProgramSettings();
    QSettings settings;
    // The platform window exists from here on, so that its frame is known
    // where the platform tells it before the window is shown.
    winId();
    const QMargins frame = FrameMargins(this);
    const QRect saved = settings.value(settingskey::kMainGeometry).toRect();
    QRect area = saved.isValid() ? AvailableAreaHolding(saved.marginsAdded(frame)) : QRect();
    QRect client;
    if (!area.isNull()) {
        client = saved;
    } else {
        area = AvailableAreaOf(this);
        // The design size where it fits; else the largest that fits.
        const QSize size = kDesignClient.boundedTo(area.size() - Outer(frame));
        const QSize outer = size + Outer(frame);
        // Centred with the calculator beside it where both fit; else the
        // window stands at the left, leaving the calculator most room.
        const int pair = outer.width() + kWindowGap +
                         (Form3 ? Form3->width() + Outer(FrameMargins(Form3)).width() : 0);
        const int left = area.left() + std::max(0, (area.width() - pair) / 2);
        const int top = area.top() + std::max(0, (area.height() - outer.height()) / 2);
        client = QRect(QPoint(left, top) + QPoint(frame.left(), frame.top()), size);
    }
    setMinimumSize(MinimumClient(area, frame, QSize(0, 0)));
    const QRect fitted = FitInto(client.marginsAdded(frame), area).marginsRemoved(frame);
    setGeometry(QRect(fitted.topLeft(), fitted.size().expandedTo(minimumSize())));

    const QByteArray splitter = settings.value(settingskey::kMainSplitter).toByteArray();
    if (!splitter.isEmpty()) Splitter1->restoreState(splitter);
    if (settings.value(settingskey::kMainMaximized).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    LayOut();
}

QList<QRect> TMainForm::CalculatorKeepsClear() const {
    // The tool bar and the status bar are the student's way on and the
    // attempts left.
    QList<QRect> clear{Global(MainText), Global(ToolBar1), Global(StatusBar1)};
    // The answer fields of the probability stage where they stand, or, while
    // another stage is shown, where they stand once it is shown: at the top
    // of the stage area, the stage at its least size.
    TDialogFrame* stage = CalcProbDialg1;
    QPoint origin = stage->mapToGlobal(QPoint(0, 0));
    if (stage->isHidden()) {
        const QMargins pad = StagePane->layout()->contentsMargins();
        origin = StagePane->mapToGlobal(QPoint(pad.left(), pad.top()));
        if (QLayout* own = stage->layout()) {
            stage->resize(stage->minimumSizeHint().expandedTo(stage->minimumSize()));
            own->activate();
        }
    }
    for (QLineEdit* e : stage->findChildren<QLineEdit*>())
        if (!e->isHidden()) clear << QRect(origin + e->mapTo(stage, QPoint(0, 0)), e->size());
    return clear;
}

QRect TMainForm::CalculatorBeside() const {
    const QRect owner = frameGeometry();
    const QRect area = AvailableAreaOf(this);
    const QSize size = Form3->size() + Outer(FrameMargins(Form3));
    const QRect stage = Global(StageArea);
    const QList<QRect> candidates = {
        // Right of the window, level with its top.
        QRect(QPoint(owner.right() + 1 + kWindowGap, owner.top()), size),
        // Over its right edge, at the foot of the stage area.
        QRect(QPoint(owner.right() + 1 - size.width(), stage.bottom() + 1 - size.height()), size),
        // Over its right edge, just under the problem text.
        QRect(QPoint(owner.right() + 1 - size.width(), stage.top()), size),
        // The screen's lower right corner.
        QRect(QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height()), size),
        // Over the foot of the tree.
        QRect(QPoint(owner.left(), stage.bottom() + 1 - size.height()), size),
    };
    return ChoosePlace(candidates, owner, CalculatorKeepsClear(), area);
}

void TMainForm::PlaceCalculator() {
    if (!Form3) return;
    FitCalculatorToScreen();
    UseProgramSettings();
    const QVariant saved = QSettings().value(settingskey::kCalculatorPosition);
    if (saved.isValid()) {
        const QRect there(saved.toPoint(), Form3->size() + Outer(FrameMargins(Form3)));
        const QRect area = AvailableAreaHolding(there);
        if (!area.isNull()) {
            Form3->move(FitInto(there, area).topLeft());
            calculatorAuto_ = false;
            return;
        }
    }
    PlaceCalculatorBeside();
}

void TMainForm::FitCalculatorToScreen() {
    // On a screen smaller than the calculator's least size (a small screen
    // at a large scale) it is squeezed into the screen, as the main window
    // is, rather than left partly off it.
    const QRect area = AvailableAreaOf(this);
    if (area.isEmpty()) return;
    const QSize outer = Outer(FrameMargins(Form3));
    const QSize room = area.size() - outer;
    const QSize least = Form3->minimumSizeHint().expandedTo(Form3->minimumSize());
    if (least.width() <= room.width() && least.height() <= room.height()) return;
    Form3->setMinimumSize(least.boundedTo(room));
    Form3->resize(Form3->size().boundedTo(room));
}

void TMainForm::PlaceCalculatorBeside() {
    Form3->move(CalculatorBeside().topLeft());
    calculatorAuto_ = true;
    calculatorPlaced_ = Form3->pos();
}

bool TMainForm::CalculatorWhereWePutIt() const {
    return Form3 && calculatorAuto_ && Form3->pos() == calculatorPlaced_;
}

void TMainForm::SaveWindowPlaces() const {
    UseProgramSettings();
    QSettings settings;
    settings.setValue(settingskey::kMainGeometry, normalGeometry());
    settings.setValue(settingskey::kMainMaximized, isMaximized());
    settings.setValue(settingskey::kMainSplitter, Splitter1->saveState());
    // A place the window chose itself is chosen afresh next time, beside
    // the window wherever that then stands.
    if (!Form3) return;
    if (CalculatorWhereWePutIt())
        settings.remove(settingskey::kCalculatorPosition);
    else
        settings.setValue(settingskey::kCalculatorPosition, Form3->pos());
}

void TMainForm::KeepOnScreen() {
    const QRect area = AvailableAreaOf(this);
    if (area.isEmpty()) return;
    const QMargins frame = FrameMargins(this);
    setMinimumSize(MinimumClient(area, frame, QSize(0, 0)));
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        !area.contains(frameGeometry()))
        setGeometry(FitInto(frameGeometry(), area).marginsRemoved(frame));
    if (Form3 && Form3->isVisible()) {
        const QRect calc = Form3->frameGeometry();
        const QRect calcArea = AvailableAreaOf(Form3);
        if (!calcArea.contains(calc)) {
            const bool ours = CalculatorWhereWePutIt();
            Form3->move(FitInto(calc, calcArea).topLeft());
            if (ours) calculatorPlaced_ = Form3->pos();
        }
    }
}

// The saved session, the question before work is left, the lab report and
// the summary of a finished work.

namespace {

// Changes come in bursts while the student types: they are written together,
// this long after the first of them, so an abrupt end loses at most the last
// quarter of a second. Verdicts, moves between stages and a variant chosen
// are written at once.
constexpr int kSaveDelayMs = 250;
// The time spent is written this often even when nothing else changes.
constexpr int kClockSaveMs = 30000;

QTreeWidgetItem* NodeOfStage(QTreeWidget* tree, int stage) {
    QTreeWidgetItem* task = tree->topLevelItem(stage / 2);
    return task ? task->child(stage % 2) : nullptr;
}

QString LastReportFolder;

}  // namespace

void TMainForm::BuildSessionParts() {
    // What ClearWork puts back, exactly as the window started.
    startCaption_ = windowTitle();
    startText_ = MainText->text();
    for (int i = 0; i < 3; ++i) startPanels_[i] = PanelText(i);

    ReportSave = MakeAction(this, "ReportSave", tr("Сохранить отчёт…"), ActionPicture::Report,
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    ReportPrint = MakeAction(this, "ReportPrint", tr("Печать…"), ActionPicture::Print,
                             QKeySequence(Qt::CTRL | Qt::Key_P));
    ReportSave->setToolTip(
        QStringLiteral("%1 (%2)").arg(tr("Сохранить отчёт о работе в PDF"),
                                      ReportSave->shortcut().toString(QKeySequence::NativeText)));
    ReportPrint->setToolTip(
        QStringLiteral("%1 (%2)").arg(tr("Напечатать отчёт о работе"),
                                      ReportPrint->shortcut().toString(QKeySequence::NativeText)));
    connect(ReportSave, &QAction::triggered, this, &TMainForm::ReportSaveExecute);
    connect(ReportPrint, &QAction::triggered, this, &TMainForm::ReportPrintExecute);
    ToolBar1->addSeparator();
    for (QAction* a : {ReportSave, ReportPrint}) {
        ToolBar1->addAction(a);
        QWidget* button = ToolBar1->widgetForAction(a);
        button->setObjectName(a->objectName() + "Button");
        button->setAccessibleName(a->text());
    }

    saveTimer_ = new QTimer(this);
    saveTimer_->setSingleShot(true);
    saveTimer_->setInterval(kSaveDelayMs);
    connect(saveTimer_, &QTimer::timeout, this, &TMainForm::SaveSession);
    clockSaveTimer_ = new QTimer(this);
    clockSaveTimer_->setInterval(kClockSaveMs);
    connect(clockSaveTimer_, &QTimer::timeout, this, [this] {
        if (WorkInProgress()) SaveSession();
    });

    BuildFinishSummary();
    LayOut();
    NavigUpdate();
}

bool TMainForm::WorkInProgress() const {
    return CurrentExperiment && StageIndex < 8;
}

bool TMainForm::ConfirmLeavingWork(const QString& question, const QString& yes,
                                   const QString& note) {
    if (!WorkInProgress()) return true;
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    TasksDoneText(TasksDone) + QStringLiteral(". ") + question,
                    QMessageBox::NoButton, this);
    box.setObjectName("ConfirmBox");
    if (!note.isEmpty()) box.setInformativeText(note);
    QPushButton* agree = box.addButton(yes, QMessageBox::AcceptRole);
    agree->setObjectName("ConfirmYes");
    QPushButton* stay = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
    stay->setObjectName("ConfirmNo");
    // Enter or Escape pressed by habit keeps the work.
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() == agree;
}

bool TMainForm::ConfirmExit() {
    return ConfirmLeavingWork(
        tr("Завершить работу?"), tr("Завершить работу"),
        sessionPath_.isEmpty()
            ? QString()
            : tr("Ход работы сохранён: при следующем запуске её можно будет продолжить."));
}

void TMainForm::OpenSession(const QString& path) {
    // Nothing is written while the saved work is being looked at.
    sessionPath_.clear();
    const SessionFile file = ReadSessionFile(path);
    if (file.status == SessionFile::Status::Untrusted) {
        RejectSessionFile(path, file.problem);
    } else if (file.status == SessionFile::Status::Valid &&
               file.session.value(QStringLiteral("stage")).toInt() < 8) {
        if (OfferResume(file.session) && !RestoreSession(file.session))
            RejectSessionFile(path, tr("в нём сохранено состояние этапа, которого не бывает"));
    }
    // A finished work, or one the student chose not to go on with, stays in
    // the file until a new variant is chosen.
    const bool hooked = clockSaveTimer_->isActive();
    sessionPath_ = path;
    if (hooked) return;
    for (TDialogFrame* f : Frames)
        connect(f, &TDialogFrame::StateChanged, this, &TMainForm::ScheduleSave);
    if (Form3) connect(Form3, &TForm3::HistoryChanged, this, &TMainForm::ScheduleSave);
    connect(ProgressView->model(), &QAbstractItemModel::rowsInserted, this,
            &TMainForm::ScheduleSave);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TMainForm::SaveSession);
    clockSaveTimer_->start();
}

bool TMainForm::OfferResume(const QJsonObject& session) {
    const int done = session.value(QStringLiteral("tasksDone")).toInt();
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("Найдена незавершённая работа: вариант %1, %2.")
                        .arg(session.value(QStringLiteral("variant")).toInt())
                        .arg(TasksDoneText(done).toLower()),
                    QMessageBox::NoButton, this);
    box.setObjectName("ResumeBox");
    const QDateTime saved =
        QDateTime::fromString(session.value(QStringLiteral("saved")).toString(), Qt::ISODate);
    if (saved.isValid())
        box.setInformativeText(
            tr("Сохранена %1.")
                .arg(QLocale().toString(saved.toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm"))));
    QPushButton* resume = box.addButton(tr("Продолжить работу"), QMessageBox::AcceptRole);
    resume->setObjectName("ResumeButton");
    QPushButton* restart = box.addButton(tr("Начать заново"), QMessageBox::RejectRole);
    restart->setObjectName("RestartButton");
    box.setDefaultButton(resume);
    // Starting afresh loses nothing yet: the saved work stays until a new
    // variant is chosen.
    box.setEscapeButton(restart);
    box.exec();
    return box.clickedButton() == resume;
}

void TMainForm::RejectSessionFile(const QString& path, const QString& problem) {
    const QString moved = SetAsideSessionFile(path);
    QString text = tr("Сохранённую работу продолжить нельзя: %1.").arg(problem) + QChar('\n');
    if (moved.isEmpty())
        text += tr("Файл %1 убрать не удалось; новая работа будет записана на его место.")
                    .arg(QDir::toNativeSeparators(path));
    else
        text += tr("Файл отложен как %1.").arg(QDir::toNativeSeparators(moved));
    text += QChar('\n') + tr("Работа начинается заново.");
    ShowSessionMessage(text);
}

QJsonObject TMainForm::SessionState() const {
    QJsonObject s;
    s.insert(QStringLiteral("format"), QLatin1String(kSessionFormat));
    s.insert(QStringLiteral("version"), kSessionVersion);
    s.insert(QStringLiteral("program"), ProgramTitle());
    s.insert(QStringLiteral("saved"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    s.insert(QStringLiteral("variant"),
             CurrentExperiment ? int(CurrentExperiment - Experiments) + 1 : 0);
    s.insert(QStringLiteral("stage"), int(StageIndex));
    s.insert(QStringLiteral("tasksDone"), int(TasksDone));
    s.insert(QStringLiteral("seed"), double(WorkSeed));
    s.insert(QStringLiteral("random"), double(RandomState()));
    s.insert(QStringLiteral("student"), QJsonObject{{QStringLiteral("name"), StudentName},
                                                    {QStringLiteral("group"), StudentGroup}});
    QJsonArray times;
    for (std::int64_t t : TaskTimes()) times.append(double(t));
    s.insert(QStringLiteral("taskMs"), times);
    QJsonArray notes, frames;
    for (int stage = 0; stage < 8; ++stage) {
        QJsonArray lines;
        if (QTreeWidgetItem* node = NodeOfStage(ProgressView, stage))
            for (int i = 0; i < node->childCount(); ++i) {
                const QVariant whole = node->child(i)->data(0, Qt::UserRole);
                lines.append(whole.isValid() ? whole.toString() : node->child(i)->text(0));
            }
        notes.append(lines);
        frames.append(Frames[stage]->SaveState());
    }
    s.insert(QStringLiteral("notes"), notes);
    s.insert(QStringLiteral("frames"), frames);
    s.insert(QStringLiteral("calculator"),
             QJsonArray::fromStringList(Form3 ? Form3->HistoryLines() : QStringList()));
    return s;
}

bool TMainForm::RestoreSession(const QJsonObject& s) {
    if (!SessionProblem(s).isEmpty()) return false;
    restoring_ = true;
    PrepareVariant(s.value(QStringLiteral("variant")).toInt() - 1);
    const QJsonArray frames = s.value(QStringLiteral("frames")).toArray();
    bool ok = true;
    for (int i = 0; i < 8 && ok; ++i) ok = Frames[i]->RestoreState(frames[i].toObject());
    StageIndex = static_cast<std::int8_t>(s.value(QStringLiteral("stage")).toInt());
    TasksDone = static_cast<std::int8_t>(s.value(QStringLiteral("tasksDone")).toInt());
    // Every stage before the current one has been passed, and a task is done
    // exactly when its second stage has been.
    int passedTasks = 0;
    for (int i = 0; i < 8 && ok; ++i) {
        if (i < StageIndex && !Frames[i]->Passed) ok = false;
        if (i % 2 == 1 && Frames[i]->Passed) ++passedTasks;
    }
    if (!ok || passedTasks != TasksDone) {
        ClearWork();
        restoring_ = false;
        return false;
    }

    const QJsonArray notes = s.value(QStringLiteral("notes")).toArray();
    for (int stage = 0; stage < 8; ++stage) {
        CurrentNode = NodeOfStage(ProgressView, stage);
        for (const QJsonValue& line : notes[stage].toArray()) AddProgressNote(line.toString());
    }
    CurrentFrame = Frames[std::min<int>(StageIndex, 7)];
    SelectStageNode(std::min<int>(StageIndex, 7));
    if (StageIndex < 8)
        CurrentFrame->show();
    else
        ShowFinishSummary(true);

    const QJsonObject student = s.value(QStringLiteral("student")).toObject();
    StudentName = student.value(QStringLiteral("name")).toString();
    StudentGroup = student.value(QStringLiteral("group")).toString();
    WorkSeed = std::uint32_t(s.value(QStringLiteral("seed")).toDouble());
    const QJsonArray times = s.value(QStringLiteral("taskMs")).toArray();
    for (int t = 0; t < 4; ++t) taskMs_[t] = std::int64_t(times[t].toDouble());
    stageClock_.start();
    if (Form3) {
        QStringList history;
        for (const QJsonValue& line : s.value(QStringLiteral("calculator")).toArray())
            history << line.toString();
        Form3->SetHistoryLines(history);
    }

    SetPanel(0, Tr(kAims[0]));
    ShowTasksDone();
    ShowAttemptsLeft();
    LayOut();
    NavigUpdate();
    // Last, so that whatever the stages did while being put back, the next
    // draws are those the saved work would have made.
    SeedRandom(std::uint32_t(s.value(QStringLiteral("random")).toDouble()));
    restoring_ = false;
    saveTimer_->stop();
    return true;
}

void TMainForm::ClearWork() {
    for (TDialogFrame* f : Frames) {
        f->hide();
        f->ResetStage();
    }
    ShowFinishSummary(false);
    ProgressView->clear();
    CurrentNode = nullptr;
    CurrentFrame = nullptr;
    CurrentExperiment = nullptr;
    StageIndex = 0;
    TasksDone = 0;
    taskMs_ = {};
    setWindowTitle(startCaption_);
    MainText->setText(startText_);
    for (int i = 0; i < 3; ++i) SetPanel(i, startPanels_[i]);
    PlaceFrames();
    NavigUpdate();
}

void TMainForm::SaveSession() {
    if (saveTimer_) saveTimer_->stop();
    if (sessionPath_.isEmpty() || restoring_ || !CurrentExperiment) return;
    QString error;
    if (WriteSessionFile(sessionPath_, SessionState(), &error)) {
        saveFailureShown_ = false;
        return;
    }
    // Said once, not at every keystroke, until a save works again.
    if (saveFailureShown_) return;
    saveFailureShown_ = true;
    ShowSessionMessage(tr("Не удалось сохранить ход работы в %1: %2. Работа продолжается, но при "
                          "сбое сделанное после этого будет потеряно.")
                           .arg(QDir::toNativeSeparators(sessionPath_), error));
}

void TMainForm::ScheduleSave() {
    if (sessionPath_.isEmpty() || restoring_ || !CurrentExperiment) return;
    if (!saveTimer_->isActive()) saveTimer_->start();
}

void TMainForm::ChargeTime() {
    const std::int64_t elapsed = stageClock_.isValid() ? stageClock_.restart() : 0;
    if (!stageClock_.isValid()) stageClock_.start();
    if (WorkInProgress()) taskMs_[StageIndex / 2] += elapsed;
}

std::array<std::int64_t, 4> TMainForm::TaskTimes() const {
    std::array<std::int64_t, 4> times = taskMs_;
    if (WorkInProgress() && stageClock_.isValid()) times[StageIndex / 2] += stageClock_.elapsed();
    return times;
}

bool TMainForm::AskStudent() {
    if (!AskStudentName(this, StudentName, StudentGroup)) return false;
    SaveSession();
    return true;
}

bool TMainForm::SaveReport(const QString& path, QString* error) {
    return WriteReportPdf(CollectReport(*this), path, error);
}

void TMainForm::ReportSaveExecute() {
    if (!CurrentExperiment) return;
    if (StudentName.isEmpty() && !AskStudent()) return;
    QFileDialog dialog(this, tr("Сохранить отчёт"));
    dialog.setObjectName("ReportFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Документ PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    QString folder = LastReportFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists()) folder = QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(tr("Отчёт, вариант %1.pdf").arg(int(CurrentExperiment - Experiments) + 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    LastReportFolder = QFileInfo(path).absolutePath();
    QString error;
    if (!SaveReport(path, &error))
        ShowSessionMessage(
            tr("Не удалось записать отчёт %1: %2.").arg(QDir::toNativeSeparators(path), error));
}

void TMainForm::ReportPrintExecute() {
    if (!CurrentExperiment) return;
    if (StudentName.isEmpty() && !AskStudent()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(tr("Отчёт, вариант %1").arg(int(CurrentExperiment - Experiments) + 1));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    if (dialog.exec() != QDialog::Accepted) return;
    PaintReport(CollectReport(*this), printer);
}

void TMainForm::BuildFinishSummary() {
    // The summary takes the label's place, in whatever layout holds it.
    QWidget* holder = FinalLabel->parentWidget();
    FinishSummary = new QWidget(holder);
    FinishSummary->setObjectName("FinishSummary");
    FinishSummary->setAutoFillBackground(true);
    if (QLayout* l = holder->layout()) delete l->replaceWidget(FinalLabel, FinishSummary);
    auto* column = new QVBoxLayout(FinishSummary);
    column->setContentsMargins(kFramePadding, kGroupSpacing, kFramePadding, kFramePadding);
    column->setSpacing(kGroupSpacing);
    FinalLabel->setParent(FinishSummary);
    FinalLabel->setWordWrap(true);
    column->addWidget(FinalLabel);

    SummaryTable = new QTableWidget(5, 3, FinishSummary);
    SummaryTable->setObjectName("SummaryTable");
    SummaryTable->setAccessibleName(tr("Итоги заданий"));
    SummaryTable->setHorizontalHeaderLabels({tr("Задание"), tr("Попытки"), tr("Время")});
    SummaryTable->verticalHeader()->hide();
    SummaryTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SummaryTable->setSelectionMode(QAbstractItemView::NoSelection);
    SummaryTable->setFocusPolicy(Qt::NoFocus);
    SummaryTable->setWordWrap(true);
    SummaryTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SummaryTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SummaryTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    SummaryTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SummaryTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    SummaryTable->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    SummaryTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    SummaryTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SummaryTable->setItem(r, c, item);
        }
    column->addWidget(SummaryTable);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kControlSpacing);
    buttons->addStretch(1);
    auto* save = new QPushButton(ReportSave->icon(), tr("Сохранить отчёт…"), FinishSummary);
    save->setObjectName("SummarySaveButton");
    connect(save, &QPushButton::clicked, ReportSave, &QAction::trigger);
    auto* print = new QPushButton(ReportPrint->icon(), tr("Печать…"), FinishSummary);
    print->setObjectName("SummaryPrintButton");
    connect(print, &QPushButton::clicked, ReportPrint, &QAction::trigger);
    buttons->addWidget(save);
    buttons->addWidget(print);
    column->addLayout(buttons);
    column->addStretch(1);

    FinishSummary->hide();
    FinalLabel->hide();
    // Below the stages, as the label was.
    FinishSummary->lower();
}

void TMainForm::FillFinishSummary() {
    if (!SummaryTable) return;
    const std::array<std::int64_t, 4> times = TaskTimes();
    std::int64_t totalTime = 0;
    std::uint32_t totalAttempts = 0;
    auto attemptsText = [](std::uint32_t n) {
        return QStringLiteral("%1 %2").arg(n).arg(
            Plural(n, tr("попытка"), tr("попытки"), tr("попыток")));
    };
    for (int t = 0; t < 4; ++t) {
        const QTreeWidgetItem* task = ProgressView->topLevelItem(t);
        const std::uint32_t attempts = Frames[2 * t]->AttemptsUsed;
        SummaryTable->item(t, 0)->setText(task ? task->text(0) : tr("Задание %1").arg(t + 1));
        SummaryTable->item(t, 1)->setText(attemptsText(attempts));
        SummaryTable->item(t, 2)->setText(DurationText(times[t]));
        totalTime += times[t];
        totalAttempts += attempts;
    }
    SummaryTable->item(4, 0)->setText(tr("Всего"));
    SummaryTable->item(4, 1)->setText(attemptsText(totalAttempts));
    SummaryTable->item(4, 2)->setText(DurationText(totalTime));
    for (int c = 0; c < 3; ++c) {
        QFont bold = SummaryTable->font();
        bold.setBold(true);
        SummaryTable->item(4, c)->setFont(bold);
    }
    SummaryTable->resizeRowsToContents();
}

void TMainForm::ShowFinishSummary(bool shown) {
    if (shown) FillFinishSummary();
    if (FinishSummary) FinishSummary->setVisible(shown);
    FinalLabel->setVisible(shown);
}
