#include "shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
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
#include <ctime>

#include "model/experiment.h"
#include "model/random.h"
#include "platform/designfont.h"
#include "platform/icons.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "platform/readingorder.h"
#include "ratcalc/calcform.h"
#include "shell/forms.h"
#include "shell/probdlg.h"
#include "shell/report.h"
#include "shell/session.h"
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
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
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
    BuildSessionParts();
}

void TMainForm::LayOut() {
    const int w = width();
    MainText->setGeometry(0, kToolBarHeight, w, MainText->heightForWidth(w));
    ToolBar1->setGeometry(0, 0, w, kToolBarHeight);
    const int top = MainText->geometry().bottom() + 1;
    const int statusTop = height() - kStatusHeight;
    ProgressView->setGeometry(0, top, kTreeWidth, statusTop - top);
    (FinishSummary ? FinishSummary : static_cast<QWidget*>(FinalLabel))
        ->setGeometry(kTreeWidth, top, w - kTreeWidth, statusTop - top);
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
    SessionSeed = RandomState();
    taskMs_ = {};
    stageClock_.start();

    SelectStageNode(0);

    CurrentFrame->Activate();

    SetPanel(0, QString::fromUtf8(kAims[0]));
    SetPanel(1, QStringLiteral("Выполнено 0 заданий из 4"));
    ShowAttemptsLeft("Осталось %d попытки из 3");
    TasksDone = 0;
    NavigUpdate();
    SaveSession();
}

void TMainForm::PrepareVariant(int index) {
    CurrentExperiment = &Experiments[index];
    const int number = int(CurrentExperiment - Experiments) + 1;
    setWindowTitle(
        QStringLiteral("Лабораторная работа по теории вероятностей. Вариант %1").arg(number));

    if (CurrentFrame) CurrentFrame->hide();
    StageIndex = 0;
    CurrentFrame = Frames[0];

    // The final line feed of the problem text would only add an empty line.
    QString text = QString::fromStdString(CurrentExperiment->Text);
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
        SetPanel(1, QStringLiteral("Выполнено %1 заданий из 4").arg(int(TasksDone)));
    }
    ShowAttemptsLeft("%d попытки из 3");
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
    ShowFinishSummary(false);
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

QString TasksDoneText(int n) {
    return TMainForm::tr("Выполнено %1 %2 из 4")
        .arg(n)
        .arg(Plural(n, TMainForm::tr("задание"), TMainForm::tr("задания"),
                    TMainForm::tr("заданий")));
}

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
    s.insert(QStringLiteral("seed"), double(SessionSeed));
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
    SessionSeed = std::uint32_t(s.value(QStringLiteral("seed")).toDouble());
    const QJsonArray times = s.value(QStringLiteral("taskMs")).toArray();
    for (int t = 0; t < 4; ++t) taskMs_[t] = std::int64_t(times[t].toDouble());
    stageClock_.start();
    if (Form3) {
        QStringList history;
        for (const QJsonValue& line : s.value(QStringLiteral("calculator")).toArray())
            history << line.toString();
        Form3->SetHistoryLines(history);
    }

    SetPanel(0, QString::fromUtf8(kAims[0]));
    SetPanel(1, QStringLiteral("Выполнено %1 заданий из 4").arg(int(TasksDone)));
    ShowAttemptsLeft("%d попытки из 3");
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
