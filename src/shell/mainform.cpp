#include "shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "calculator/calcform.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "model/random.h"
#include "platform/announce.h"
#include "platform/designfont.h"
#include "platform/icons.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "platform/readingorder.h"
#include "shell/aboutdlg.h"
#include "shell/announcements.h"
#include "shell/experimenttext.h"
#include "shell/finishsummary.h"
#include "shell/forms.h"
#include "shell/mainmenu.h"
#include "shell/openwork.h"
#include "shell/probdlg.h"
#include "shell/report.h"
#include "shell/seed.h"
#include "shell/session.h"
#include "shell/sessionkeeper.h"
#include "shell/stagelist.h"
#include "shell/windowplace.h"
#include "shell/windowplacement.h"
#include "stagekit/worktext.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/inclsimdlg.h"
#include "stages/inclusiondlg.h"
#include "stages/incompatdlg.h"
#include "stages/incompatsimdlg.h"
#include "stages/indepdlg.h"
#include "stages/indepsimdlg.h"

namespace {

// The window's layout in one place. Its design size and its least size go
// with its place on the screen (TWindowPlacement).
constexpr int kToolBarHeight = 29;
constexpr QSize kToolIcon(20, 20);
constexpr int kTreeWidth = 217;
constexpr int kStageMinimumWidth = 260;
// The stages start this far under the problem text.
constexpr int kTextToStage = 10;
constexpr QMargins kTextMargins(kControlSpacing, 2, kControlSpacing, 2);
// Status panels 0, 1 and 2 share the bar in these proportions; each is at
// least as wide as its longest text (the aim, where the screen allows). The
// aim takes what room the counts leave it, so that it wraps only where the
// window is too narrow for it on one line.
constexpr int kPanelShares[3] = {1, 0, 0};
constexpr int kPanelPadding = 2 * kControlSpacing;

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

// Where the last report was saved, offered again for the next one.
QString LastReportFolder;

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

    placement_ = new TWindowPlacement(this, []() -> QWidget* { return Form3; });
    // The tree, the status bar and the autosave follow the record.
    Work.OnEntry = [this](const TJournalEntry& e) {
        // A renewal that drew new numbers or named the events anew: the
        // problem text says how.
        if (e.Kind == TEntryKind::Renewal && (!e.Task.Letters.empty() || !e.Definition.empty()))
            ShowProblemText(Work.Experiment());
        ShowEntry(e);
        Announce(EntryAnnouncement(Work, e), this);
    };
    session_ = new TSessionKeeper(this, this);

    createActions();
    createToolBar();
    createProblemText();
    createProgressTree();
    createStageArea();
    createStatusBar();
    createLayout();
    InstallMainMenu(this);
    AcceptDroppedWorks(this);

    // What ClearWork puts back, exactly as the window started.
    startCaption_ = windowTitle();
    startText_ = MainText->text();
    for (int i = 0; i < 3; ++i) startPanels_[i] = PanelText(i);
}

TMainForm::~TMainForm() {
    Work.OnEntry = nullptr;
    for (int s = 0; s < kStageCount; ++s)
        if (Frames[std::size_t(s)]) Frames[std::size_t(s)]->Bind(nullptr, s);
}

void TMainForm::createActions() {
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

    WorkHandIn = MakeAction(this, "WorkHandIn", tr("Сдать работу…"), ActionPicture::Report,
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    WorkHandIn->setToolTip(
        HintWithShortcut(tr("Сдать работу: отчёт в PDF с записью хода работы внутри"), WorkHandIn));
    connect(WorkHandIn, &QAction::triggered, this, &TMainForm::WorkHandInExecute);
    ReportSave = MakeAction(this, "ReportSave", tr("Сохранить отчёт…"), ActionPicture::Report,
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    ReportPrint = MakeAction(this, "ReportPrint", tr("Печать…"), ActionPicture::Print,
                             QKeySequence(Qt::CTRL | Qt::Key_P));
    ReportSave->setToolTip(HintWithShortcut(tr("Сохранить отчёт о работе в PDF"), ReportSave));
    ReportPrint->setToolTip(HintWithShortcut(tr("Напечатать отчёт о работе"), ReportPrint));
    connect(ReportSave, &QAction::triggered, this, &TMainForm::ReportSaveExecute);
    connect(ReportPrint, &QAction::triggered, this, &TMainForm::ReportPrintExecute);
    ReportPreview =
        MakeAction(this, "ReportPreview", tr("Предварительный просмотр…"), ActionPicture::Print,
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    ReportPreview->setStatusTip(tr("Страницы отчёта, как они будут напечатаны"));
    connect(ReportPreview, &QAction::triggered, this, &TMainForm::ReportPreviewExecute);
}

void TMainForm::createToolBar() {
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
    ToolBar1->addSeparator();
    for (QAction* a : {WorkHandIn, ReportSave, ReportPrint}) {
        ToolBar1->addAction(a);
        QWidget* button = ToolBar1->widgetForAction(a);
        button->setObjectName(a->objectName() + "Button");
        button->setAccessibleName(a->text());
    }
}

void TMainForm::createProblemText() {
    MainText = new QLabel(tr("Текст задачи"), this);
    MainText->setObjectName("MainText");
    MainText->setTextFormat(Qt::PlainText);
    MainText->setWordWrap(true);
    MainText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MainText->setContentsMargins(kTextMargins);
    MainText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    MakeReadableText(MainText, tr("Условие задачи"));
}

void TMainForm::createProgressTree() {
    // The tree on the left of the splitter, the stage area right of it.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setChildrenCollapsible(false);

    ProgressView = new TProgressTree(Splitter1);
}

void TMainForm::createStageArea() {
    StageArea = new QScrollArea(Splitter1);
    StageArea->setObjectName("StageArea");
    StageArea->setFrameShape(QFrame::NoFrame);
    StageArea->setWidgetResizable(true);
    StageArea->setFocusPolicy(Qt::NoFocus);
    StageArea->setMinimumWidth(kStageMinimumWidth);
    StagePane = new QWidget;
    StagePane->setObjectName("StagePane");
    stageStack_ = new QGridLayout(StagePane);
    stageStack_->setContentsMargins(kControlSpacing, kTextToStage, kFramePadding, kFramePadding);

    Splitter1->addWidget(ProgressView);
    Splitter1->addWidget(StageArea);
    // The tree may fold away where the screen is too narrow for it beside
    // the stage; the stage never does.
    Splitter1->setCollapsible(0, true);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The tree's drawn width grows with a larger font, as its lines do.
    const int tree = static_cast<int>(kTreeWidth * std::max(1.0, DesignScale(13)));
    Splitter1->setSizes({tree, TWindowPlacement::kDesignClient.width() - kTreeWidth});
}

void TMainForm::createStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    // Each panel is at least as wide as the longest text it shows.
    const QFontMetrics fm(font());
    QStringList longest[3];
    for (int t = 0; t < kTaskCount; ++t) longest[0] << TaskAimText(t);
    for (int n = 0; n <= 4; ++n) longest[1] << TasksDoneText(n);
    for (int n = 1; n <= 3; ++n) longest[2] << AttemptsLeftText(n);
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setTextFormat(Qt::PlainText);
        int width = 0;
        for (const QString& t : longest[i]) width = std::max(width, fm.horizontalAdvance(t));
        panel->setMinimumWidth(width + kPanelPadding);
        // The aim, the longest of them, wraps onto a second line where the
        // window is too narrow for all three side by side (a small screen at
        // 200 %), rather than run under the next panel.
        if (i == 0) {
            panel->setWordWrap(true);
            panel->setProperty("wholeWidth", width + kPanelPadding);
        }
        StatusBar1->addWidget(panel, kPanelShares[i]);
        Panels[i] = panel;
    }
    SetPanel(0, tr("Начните работу с кнопки выбора варианта"));
}

void TMainForm::createStages() {
    Frames = MakeStageViews(StagePane);
    CalcProbDialg1 = static_cast<TCalcProbDialg*>(Frames[StageOf(StageKind::Probability)]);
    GraphFreqDialog1 = static_cast<TGraphFreqDialog*>(Frames[StageOf(StageKind::Frequency)]);
    InclusionDialog1 = static_cast<TInclusionDialog*>(Frames[StageOf(StageKind::Inclusion)]);
    InlcusionsSimDialog1 =
        static_cast<TInlcusionsSimDialog*>(Frames[StageOf(StageKind::InclusionRun)]);
    IncompatibleDialog1 =
        static_cast<TIncompatibleDialog*>(Frames[StageOf(StageKind::Incompatibility)]);
    IncompatSimDialog1 =
        static_cast<TIncompatSimDialog*>(Frames[StageOf(StageKind::IncompatibilityRun)]);
    IndependenceDialog1 =
        static_cast<TIndependenceDialog*>(Frames[StageOf(StageKind::Independence)]);
    IndependenceSimDialog1 =
        static_cast<TIndependenceSimDialog*>(Frames[StageOf(StageKind::IndependenceRun)]);
    for (int s = 0; s < kStageCount; ++s) {
        TDialogFrame* f = Frames[std::size_t(s)];
        f->Bind(&Work, s);
        stageStack_->addWidget(f, 0, 0);
        f->installEventFilter(this);
        connect(f, &TDialogFrame::CheckRequested, this, [this, f] {
            if (f == CurrentFrame && !Work.Finished()) NavigNextExecute();
        });
    }
    StageArea->setWidget(StagePane);

    // The summary of a finished work stands in the stages' cell, below them.
    FinishSummary = new TFinishSummary(WorkHandIn, ReportSave, ReportPrint, StagePane);
    FinalLabel = FinishSummary->FinalLabel;
    SummaryTable = FinishSummary->SummaryTable;
    stageStack_->addWidget(FinishSummary, 0, 0);
    FinishSummary->lower();
}

void TMainForm::CreateStages() {
    if (Frames[0]) return;
    createStages();
    LayOut();
}

void TMainForm::createLayout() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ToolBar1);
    column->addWidget(MainText);
    column->addWidget(Splitter1, 1);
    column->addWidget(StatusBar1);

    resize(TWindowPlacement::kDesignClient);
    LayOut();
    NavigUpdate();
}

QString TMainForm::TasksDoneText(int done) {
    // Whole sentences per form, so that each language orders its words.
    return Plural(done, tr("Выполнено %1 задание из 4"), tr("Выполнено %1 задания из 4"),
                  tr("Выполнено %1 заданий из 4"))
        .arg(done);
}

QString TMainForm::AttemptsLeftText(int left) {
    // "Осталась 1 попытка", "Осталось 2 попытки": the verb agrees too.
    return Plural(left, tr("Осталась %1 попытка из 3"), tr("Осталось %1 попытки из 3"),
                  tr("Осталось %1 попыток из 3"))
        .arg(left);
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

void TMainForm::FitAimPanel() {
    // The aim keeps one line where the window at its least width holds it
    // beside the other two panels; on a screen that allows no such window,
    // it takes what is left, down to half its width, and wraps.
    QLabel* aim = Panels[0];
    const int whole = aim->property("wholeWidth").toInt();
    const int spacing = StatusBar1->layout() ? StatusBar1->layout()->spacing() : 0;
    const int grip = StatusBar1->isSizeGripEnabled() ? StatusBar1->sizeHint().height() : 0;
    const int left = minimumWidth() - Panels[1]->minimumWidth() - Panels[2]->minimumWidth() -
                     4 * std::max(0, spacing) - grip;
    const int width = std::clamp(left, (whole + 1) / 2, whole);
    if (aim->minimumWidth() != width) aim->setMinimumWidth(width);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && !layingOut_) {
        auto* frame = static_cast<TDialogFrame*>(watched);
        if (!frame->isHidden()) LayOut();
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::GrowToHoldStages() {
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    // Every stage of the work at its least size, not only the one shown:
    // the window takes its size once, as the variant's problem text is set,
    // and keeps it while the student goes from stage to stage. A verdict
    // longer than the room wraps, or the stage scrolls down to it.
    QSize need = StagePane->minimumSizeHint().expandedTo(StagePane->minimumSize());
    const QMargins pad = stageStack_->contentsMargins();
    const QSize padding(pad.left() + pad.right(), pad.top() + pad.bottom());
    for (const TDialogFrame* f : Frames)
        if (f) need = need.expandedTo(f->minimumSizeHint().expandedTo(f->minimumSize()) + padding);
    // A stage taller than its room scrolls down, and the scroll bar takes
    // its width from the room.
    const auto wanted = [this, need] {
        const QSize room = StageArea->maximumViewportSize();
        const int bar =
            need.height() > room.height() ? StageArea->verticalScrollBar()->sizeHint().width() : 0;
        return QSize(need.width() + bar, need.height());
    };
    for (int pass = 0; pass < 2; ++pass) {
        const QSize more = (wanted() - StageArea->maximumViewportSize()).expandedTo(QSize(0, 0));
        if (more.isNull()) return;
        // The window grows as far as its screen lets it.
        const QMargins frame = FrameMargins(this);
        const QRect grown = frameGeometry().adjusted(0, 0, more.width(), more.height());
        setGeometry(FitInto(grown, AvailableAreaOf(this)).marginsRemoved(frame));
        LayOut();
    }
    // A stage still wider than its room (a small screen at 200 %) would
    // scroll both ways: the tree makes way for it, as narrow as it can be
    // or folded to the splitter's edge, from where the student drags it back.
    const int lacking = wanted().width() - StageArea->maximumViewportSize().width();
    QList<int> sizes = Splitter1->sizes();
    if (lacking <= 0 || sizes.size() != 2 || sizes[0] == 0) return;
    const int tree = sizes[0] - lacking >= ProgressView->minimumWidth() ? sizes[0] - lacking : 0;
    Splitter1->setSizes({tree, sizes[0] + sizes[1] - tree});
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
    // The aim shown is the one of the task the student is on.
    if (Work.Chosen()) SetPanel(0, TaskAimText(TaskOf(std::min(Work.Stage, kStageCount - 1))));
    // Only a judging stage has attempts to count.
    if (!CurrentFrame || !Work.Chosen() || !Judges(Work.Stage)) {
        SetPanel(2, QString());
        return;
    }
    // A stage passed has nothing left to spend.
    if (Work.Current().Passed) {
        SetPanel(2, tr("Этап пройден"));
        return;
    }
    SetPanel(2, AttemptsLeftText(kAttemptsPerTask - Work.Current().Attempts));
}

void TMainForm::ShowTasksDone() {
    SetPanel(1, TasksDoneText(Work.TasksDone()));
}

void TMainForm::ShowEntry(const TJournalEntry& e) {
    QTreeWidgetItem* node = IsStage(e.Stage) ? ProgressView->NodeOfStage(e.Stage) : nullptr;
    const QStringList lines = EntryLines(Work, e);
    for (const QString& line : lines) ProgressView->AddNote(node, line);
    if (IsStage(e.Stage) && Judges(e.Stage) && Frames[std::size_t(e.Stage)])
        ShowStageVerdict(e, lines);
    ShowAttemptsLeft();
}

void TMainForm::ShowStageVerdict(const TJournalEntry& e, const QStringList& lines) {
    TDialogFrame* frame = Frames[std::size_t(e.Stage)];
    const TStageRecord& record = Work.Stages[std::size_t(e.Stage)];
    if (e.Kind == TEntryKind::Check) {
        QStringList said = lines;
        // What the wrong answer cost, while attempts are left: the status
        // bar says it too, far from where the student looks.
        const int left = kAttemptsPerTask - int(record.Attempts);
        if (!e.Verdict.IsRight() && e.Verdict.Kind != TVerdictKind::Close && !record.Passed &&
            left > 0)
            said << AttemptsLeftText(left);
        frame->ShowVerdict(said.join(QChar('\n')));
    } else if (e.Kind == TEntryKind::Renewal) {
        // The worked solution is long: it stays in the tree, the stage says
        // where to find it and what is asked now.
        QStringList said{frame->VerdictText().section(QChar('\n'), 0, 0),
                         tr("Попытки кончились: решение прежнего задания — в ходе работы слева."),
                         NewTaskLine(KindOf(e.Stage), e.Task)};
        said.removeAll(QString());
        frame->ShowVerdict(said.join(QChar('\n')));
    }
}

void TMainForm::ResetWork(const TLabWork& work) {
    auto observer = std::move(Work.OnEntry);
    Work = work;
    Work.OnEntry = std::move(observer);
}

void TMainForm::WorkNewExecute() {
    if (CurrentFrame && !CurrentFrame->FinishRun()) return;
    HoldButtonCaptions(ProblemsDlg);
    const bool chosen = ProblemsDlg->exec() == QDialog::Accepted && ProblemsDlg->SelectedExperiment;
    // Cancelled once a variant is on: the work goes on as it was. Before the
    // first choice the work starts on variant 1.
    if (!chosen && Work.Chosen()) return;
    const int index = chosen ? ProblemsDlg->SelectedExperiment->Number - 1 : 0;
    if (!ConfirmLeavingWork(tr("Начать работу над вариантом %1? Сделанное в варианте %2 будет "
                               "потеряно.")
                                .arg(index + 1)
                                .arg(Work.Chosen() ? Work.Variant : 0),
                            tr("Начать вариант %1").arg(index + 1), QString()))
        return;
    // A code of the student's own numbers gives a variant drawn for them.
    if (chosen && ProblemsDlg->DrawnExperiment &&
        ProblemsDlg->SelectedExperiment == ProblemsDlg->DrawnExperiment.get())
        StartExperiment(ProblemsDlg->DrawnExperiment);
    else
        StartVariant(index);
}

void TMainForm::StartVariant(int index) {
    StartExperiment(BuiltinPtr(index + 1));
}

void TMainForm::StartExperiment(const TExperimentPtr& experiment) {
    PrepareVariant(*experiment);
    Work.ChooseVariant(experiment, RandomState(), StudentOfNewWork());
    Work.Started = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    stageClock_.start();

    SelectStageNode(0);

    CurrentFrame->Activate();
    LayOut();
    GrowToHoldStages();

    SetPanel(0, TaskAimText(0));
    ShowTasksDone();
    ShowAttemptsLeft();
    NavigUpdate();
    // The calculator the window placed itself may now stand over a longer
    // problem text: it is placed again, unless the student has moved it.
    if (placement_->CalculatorWhereWePutIt()) placement_->PlaceCalculatorBeside();
    SaveSession();
}

TStudent TMainForm::StudentOfNewWork() const {
    // A variant assigned by name: the name, as "Фамилия И. О., группа", is the
    // student's, and what the assignment was derived from is kept to check it.
    const QString assigned = SessionStudent();
    if (!assigned.isEmpty()) {
        TStudent s;
        const TNameAndGroup who = SplitNameAndGroup(assigned.toStdString());
        s.Name = who.Name;
        s.Group = who.Group;
        s.AssignedAs = assigned.toStdString();
        if (!SessionCode().isEmpty()) {
            s.Assignment = "code";
            s.Code = SessionCode().toStdString();
        } else {
            s.Assignment = "name";
            s.Date = SessionDate().toStdString();
        }
        return s;
    }
    // A free choice: the student stays who they were, the name asked for a
    // report serving every variant of the session.
    TStudent s;
    s.Name = Work.Student.Name;
    s.Group = Work.Student.Group;
    return s;
}

void TMainForm::ShowProblemText(const TExperiment& experiment) {
    // The final line feed of the problem text would only add an empty line.
    QString text = ExperimentText(experiment);
    if (text.endsWith(QChar('\n'))) text.chop(1);
    if (ShownInRussianOnly(experiment))
        text = tr("(В файле варианта нет английского текста: условие дано по-русски.)") +
               QChar('\n') + text;
    MainText->setText(text);
}

void TMainForm::PrepareVariant(const TExperiment& experiment) {
    QString title = tr("Лабораторная работа по теории вероятностей. Вариант %1")
                        .arg(std::max(1, experiment.Number));
    if (!experiment.Builtin) {
        const std::string& name = UiLanguage() == QLatin1String("en") && !experiment.TitleEn.empty()
                                      ? experiment.TitleEn
                                      : experiment.TitleRu;
        if (!name.empty()) title += QStringLiteral(" — ") + QString::fromStdString(name);
    }
    setWindowTitle(title);

    // Hidden first: a run going on stops before the record is renewed.
    if (CurrentFrame) CurrentFrame->hide();
    CurrentFrame = Frames[0];

    ShowProblemText(experiment);
    PlaceFrames();
    ResetFrames();

    ProgressView->BuildStageNodes();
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
    if (CurrentFrame->TryFinish()) {
        // Once finished, the summary stays: there is no stage after the last.
        if (Work.Finished())
            ShowFinishSummary(true);
        else
            MoveTo(Work.Stage + 1);
    }
    LayOut();
    ShowAttemptsLeft();
    SaveSession();
}

void TMainForm::NavigPrevExecute() {
    if (!CurrentFrame || Work.Stage == 0 || !CurrentFrame->FinishRun()) return;
    ChargeTime();
    CurrentFrame->hide();
    // The summary would show around the last stage's frame.
    if (Work.Finished()) ShowFinishSummary(false);
    MoveTo(Work.Stage - 1);
    LayOut();
    ShowAttemptsLeft();
    SaveSession();
}

void TMainForm::MoveTo(int to) {
    Work.Move(to);
    if (Work.Finished()) {
        ShowFinishSummary(true);
    } else {
        CurrentFrame = Frames[std::size_t(Work.Stage)];
        CurrentFrame->Activate();
        SelectStageNode(Work.Stage);
    }
    ShowTasksDone();
}

void TMainForm::NavigUpdate() {
    const bool enabled = Work.Chosen();
    NavigPrev->setEnabled(enabled);
    NavigNext->setEnabled(enabled);
    // A report can be made at any moment of a work, not before one.
    for (QAction* a : {WorkHandIn, ReportSave, ReportPrint, ReportPreview})
        if (a) a->setEnabled(enabled);
}

void TMainForm::CalcShowExecute() {
    Form3->show();
    KeepOnScreen();
    Form3->raise();
    Form3->activateWindow();
}

void TMainForm::SelectStageNode(int stage) {
    if (QTreeWidgetItem* node = ProgressView->SelectStageNode(stage)) CurrentNode = node;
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
    if (Work.Chosen()) {
        Work.Note(text.toStdString());
        return;
    }
    // Before a variant is chosen there is no stage and no work to keep the
    // line: it stands alone at the top of the tree.
    ProgressView->AddNote(nullptr, text);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placement_->WatchScreens();
}

void TMainForm::PlaceOnScreen() {
    placement_->PlaceOnScreen();
    FitAimPanel();
    LayOut();
}

void TMainForm::PlaceCalculator() {
    placement_->PlaceCalculator();
}

void TMainForm::SaveWindowPlaces() const {
    placement_->SaveWindowPlaces();
}

void TMainForm::KeepOnScreen() {
    placement_->KeepOnScreen();
    FitAimPanel();
}

bool TMainForm::WorkInProgress() const {
    return Work.InProgress();
}

bool TMainForm::ConfirmLeavingWork(const QString& question, const QString& yes,
                                   const QString& note) {
    if (!WorkInProgress()) return true;
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    TasksDoneText(Work.TasksDone()) + QStringLiteral(". ") + question,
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
    // A larger font widens the captions beyond the style's own margins.
    HoldButtonCaptions(&box);
    box.exec();
    return box.clickedButton() == agree;
}

bool TMainForm::ConfirmExit() {
    // The note below says the work is saved only when its last write, made
    // now, reached the file.
    if (session_->Autosaving() && Work.Chosen()) session_->SaveSession();
    if (session_->SaveFailed() && Work.Chosen()) return session_->ConfirmExitUnsaved();
    // A work handed in is not one to come back to: the note says it was
    // handed in rather than promising to go on with it.
    const bool handedIn =
        std::any_of(Work.Journal.begin(), Work.Journal.end(),
                    [](const TJournalEntry& e) { return e.Kind == TEntryKind::ReportWritten; });
    QString note;
    if (handedIn)
        note = session_->Autosaving() ? tr("Отчёт о работе уже записан; ход работы сохранён.")
                                      : tr("Отчёт о работе уже записан.");
    else if (session_->Autosaving())
        note = tr("Ход работы сохранён: при следующем запуске её можно будет продолжить.");
    return ConfirmLeavingWork(tr("Завершить работу?"), tr("Завершить работу"), note);
}

void TMainForm::WatchSessionChanges(QObject* receiver, std::function<void()> changed) {
    for (TDialogFrame* f : Frames)
        if (f) connect(f, &TDialogFrame::StateChanged, receiver, changed);
    if (Form3) connect(Form3, &TForm3::HistoryChanged, receiver, changed);
    connect(ProgressView->model(), &QAbstractItemModel::rowsInserted, receiver,
            [changed] { changed(); });
}

void TMainForm::OpenSession(const QString& path) {
    session_->OpenSession(path);
}

void TMainForm::SaveSession() {
    session_->SaveSession();
}

TSavedWork TMainForm::SavedWork() const {
    TSavedWork saved;
    saved.Work = Work;
    saved.Work.TaskMs = TaskTimes();
    for (int s = 0; s < kStageCount; ++s)
        saved.Views[std::size_t(s)] = Frames[std::size_t(s)]->SaveState();
    if (Form3) saved.Calculator = Form3->HistoryLines();
    saved.Random = RandomState();
    return saved;
}

QJsonObject TMainForm::SessionState() const {
    // The journal only grows while a work goes on; a new or restored work
    // starts it afresh.
    const auto& journal = Work.Journal;
    if (journalJson_.size() > qsizetype(journal.size()) ||
        (!journal.empty() && !journalJson_.isEmpty() &&
         journalJson_.first().toObject() != EntryToJson(journal.front())))
        journalJson_ = QJsonArray();
    for (auto i = std::size_t(journalJson_.size()); i < journal.size(); ++i)
        journalJson_.append(EntryToJson(journal[i]));
    return SavedWorkToJson(SavedWork(), &journalJson_);
}

bool TMainForm::RestoreSession(const QJsonObject& s) {
    TSavedWork saved;
    if (!SessionProblem(s).isEmpty() || !SavedWorkFromJson(s, saved, nullptr)) return false;
    return RestoreWork(saved);
}

bool TMainForm::RestoreWork(const TSavedWork& saved) {
    session_->SetRestoring(true);
    PrepareVariant(saved.Work.Experiment());
    ResetWork(saved.Work);
    bool ok = true;
    for (int i = 0; i < kStageCount && ok; ++i)
        ok = Frames[std::size_t(i)]->RestoreState(saved.Views[std::size_t(i)]);
    if (!ok) {
        ClearWork();
        session_->SetRestoring(false);
        return false;
    }
    // The tree is the journal in words.
    for (const TJournalEntry& e : Work.Journal) ShowEntry(e);
    const int shown = std::min(Work.Stage, kStageCount - 1);
    CurrentFrame = Frames[std::size_t(shown)];
    SelectStageNode(shown);
    if (Work.Finished())
        ShowFinishSummary(true);
    else
        CurrentFrame->show();

    stageClock_.start();
    if (Form3) Form3->SetHistoryLines(saved.Calculator);

    SetPanel(0, TaskAimText(0));
    ShowTasksDone();
    ShowAttemptsLeft();
    LayOut();
    NavigUpdate();
    // Last, so that whatever the stages did while being put back, the next
    // draws are those the saved work would have made.
    SeedRandom(saved.Random);
    session_->SetRestoring(false);
    session_->CancelScheduledSave();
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
    ResetWork(TLabWork());
    setWindowTitle(startCaption_);
    MainText->setText(startText_);
    for (int i = 0; i < 3; ++i) SetPanel(i, startPanels_[i]);
    PlaceFrames();
    NavigUpdate();
}

void TMainForm::ChargeTime() {
    const std::int64_t elapsed = stageClock_.isValid() ? stageClock_.restart() : 0;
    if (!stageClock_.isValid()) stageClock_.start();
    if (WorkInProgress()) Work.TaskMs[std::size_t(TaskOf(Work.Stage))] += elapsed;
}

std::array<std::int64_t, kTaskCount> TMainForm::TaskTimes() const {
    std::array<std::int64_t, kTaskCount> times = Work.TaskMs;
    if (WorkInProgress() && stageClock_.isValid())
        times[std::size_t(TaskOf(Work.Stage))] += stageClock_.elapsed();
    return times;
}

bool TMainForm::AskStudent() {
    QString name = QString::fromStdString(Work.Student.Name);
    QString group = QString::fromStdString(Work.Student.Group);
    if (!AskStudentName(this, name, group)) return false;
    TStudent student = Work.Student;
    student.Name = name.toStdString();
    student.Group = group.toStdString();
    // A correction is journaled; the name as it was stays in the journal.
    if (!(student == Work.Student)) Work.ChangeStudent(student);
    SaveSession();
    return true;
}

bool TMainForm::SaveReport(const QString& path, QString* error) {
    TLabWork timed = Work;
    timed.TaskMs = TaskTimes();
    ReportContent content = CollectReport(timed, Frames);
    // The report carries the work it reports, for the teacher's check.
    content.record = QJsonDocument(SessionState()).toJson(QJsonDocument::Compact);
    if (!WriteReportPdf(content, path, error)) return false;
    Work.ReportWritten(QFileInfo(path).fileName().toStdString());
    // A report carries the work: it opens again from the recent works.
    AddRecentWork(path);
    return true;
}

void TMainForm::ReportSaveExecute() {
    if (!Work.Chosen()) return;
    if (Work.Student.Name.empty() && !AskStudent()) return;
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
    dialog.selectFile(tr("Отчёт, вариант %1.pdf").arg(Work.Variant));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    LastReportFolder = QFileInfo(path).absolutePath();
    QString error;
    if (!SaveReport(path, &error))
        ShowSessionMessage(
            tr("Не удалось записать отчёт %1: %2.").arg(QDir::toNativeSeparators(path), error));
}

QString TMainForm::HandInFileName(const TStudent& student, int variant) {
    // The surname, the initials run together, the group: the teacher's
    // folder sorts by them, and no two students of a class share them.
    const QStringList words =
        QString::fromStdString(student.Name)
            .split(QRegularExpression(QStringLiteral("[\\s.]+")), Qt::SkipEmptyParts);
    QStringList parts;
    if (!words.isEmpty()) parts << words.first();
    QString initials;
    for (qsizetype i = 1; i < words.size(); ++i) initials += words[i].left(1);
    if (!initials.isEmpty()) parts << initials;
    const QString group = QString::fromStdString(student.Group).simplified();
    if (!group.isEmpty()) parts << group;
    parts << tr("вариант-%1").arg(variant);
    QString name = parts.join(QChar('-')) + QStringLiteral(".pdf");
    // What no file system takes in a name.
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]")), QStringLiteral("_"));
    return name;
}

void TMainForm::WorkHandInExecute() {
    if (!Work.Chosen()) return;
    // The name and group the work goes in under, to be looked at once more
    // and corrected where the assignment spelled them otherwise.
    if (!AskStudent()) return;
    UseProgramSettings();
    QSettings settings;
    QString folder = settings.value(settingskey::kHandInFolder).toString();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(this, tr("Папка, в которую сдаётся работа"));
    dialog.setObjectName("HandInFolderDialog");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    folder = dialog.selectedFiles().constFirst();
    settings.setValue(settingskey::kHandInFolder, folder);
    const QString path = QDir(folder).filePath(HandInFileName(Work.Student, Work.Variant));
    QString error;
    if (!SaveReport(path, &error)) {
        ShowSessionMessage(
            tr("Не удалось записать отчёт %1: %2.").arg(QDir::toNativeSeparators(path), error));
        return;
    }
    QMessageBox box(QMessageBox::Information, windowTitle(),
                    tr("Работа сдана: %1").arg(QDir::toNativeSeparators(path)), QMessageBox::Ok,
                    this);
    box.setObjectName("HandInBox");
    HoldButtonCaptions(&box);
    box.exec();
}

void TMainForm::ReportPrintExecute() {
    if (!Work.Chosen()) return;
    if (Work.Student.Name.empty() && !AskStudent()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(tr("Отчёт, вариант %1").arg(Work.Variant));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    if (dialog.exec() != QDialog::Accepted) return;
    TLabWork timed = Work;
    timed.TaskMs = TaskTimes();
    PaintReport(CollectReport(timed, Frames), printer);
}

void TMainForm::ReportPreviewExecute() {
    if (!Work.Chosen()) return;
    if (Work.Student.Name.empty() && !AskStudent()) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(tr("Отчёт, вариант %1").arg(Work.Variant));
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName("PrintPreviewDialog");
    dialog.setWindowTitle(tr("Предварительный просмотр отчёта"));
    TLabWork timed = Work;
    timed.TaskMs = TaskTimes();
    const ReportContent content = CollectReport(timed, Frames);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&content](QPrinter* target) { PaintReport(content, *target); });
    dialog.exec();
}

void TMainForm::ShowFinishSummary(bool shown) {
    if (shown) {
        std::array<QString, kTaskCount> titles;
        std::array<std::uint32_t, kTaskCount> attempts{};
        for (int t = 0; t < kTaskCount; ++t) {
            titles[std::size_t(t)] = TaskNodeText(t);
            attempts[std::size_t(t)] = Work.Stages[std::size_t(JudgingStageOf(t))].AttemptsUsed;
        }
        FinishSummary->Fill(titles, attempts, TaskTimes());
    }
    FinishSummary->SetShown(shown);
}
