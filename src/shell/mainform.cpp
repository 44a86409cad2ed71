#include "shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QJsonArray>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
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
#include "shell/finishsummary.h"
#include "shell/forms.h"
#include "shell/probdlg.h"
#include "shell/report.h"
#include "shell/seed.h"
#include "shell/session.h"
#include "shell/sessionkeeper.h"
#include "shell/windowplace.h"
#include "shell/windowplacement.h"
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
// least as wide as its longest text.
constexpr int kPanelShares[3] = {300, 200, 50};
constexpr int kPanelPadding = 2 * kControlSpacing;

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
    session_ = new TSessionKeeper(this);

    createActions();
    createToolBar();
    createProblemText();
    createProgressTree();
    createStageArea();
    createStatusBar();
    createStages();
    createLayout();

    // What ClearWork puts back, exactly as the window started.
    startCaption_ = windowTitle();
    startText_ = MainText->text();
    for (int i = 0; i < 3; ++i) startPanels_[i] = PanelText(i);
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

    ReportSave = MakeAction(this, "ReportSave", tr("Сохранить отчёт…"), ActionPicture::Report,
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    ReportPrint = MakeAction(this, "ReportPrint", tr("Печать…"), ActionPicture::Print,
                             QKeySequence(Qt::CTRL | Qt::Key_P));
    ReportSave->setToolTip(HintWithShortcut(tr("Сохранить отчёт о работе в PDF"), ReportSave));
    ReportPrint->setToolTip(HintWithShortcut(tr("Напечатать отчёт о работе"), ReportPrint));
    connect(ReportSave, &QAction::triggered, this, &TMainForm::ReportSaveExecute);
    connect(ReportPrint, &QAction::triggered, this, &TMainForm::ReportPrintExecute);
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
    for (QAction* a : {ReportSave, ReportPrint}) {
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
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({kTreeWidth, TWindowPlacement::kDesignClient.width() - kTreeWidth});
}

void TMainForm::createStatusBar() {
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
}

void TMainForm::createStages() {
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
        stageStack_->addWidget(f, 0, 0);
        f->installEventFilter(this);
        connect(f, &TDialogFrame::CheckRequested, this, [this, f] {
            if (f == CurrentFrame && StageIndex < 8) NavigNextExecute();
        });
    }
    StageArea->setWidget(StagePane);

    // The summary of a finished work stands in the stages' cell, below them.
    FinishSummary = new TFinishSummary(ReportSave, ReportPrint, StagePane);
    FinalLabel = FinishSummary->FinalLabel;
    SummaryTable = FinishSummary->SummaryTable;
    stageStack_->addWidget(FinishSummary, 0, 0);
    FinishSummary->lower();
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
    if (placement_->CalculatorWhereWePutIt()) placement_->PlaceCalculatorBeside();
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
    // Before a variant is chosen there is no stage: the note stands alone.
    ProgressView->AddNote(CurrentNode, text);
    ShowAttemptsLeft();
}

void AddProgressNote(const QString& text) {
    if (MainForm) MainForm->AddProgressNote(text);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placement_->WatchScreens();
}

void TMainForm::PlaceOnScreen() {
    placement_->PlaceOnScreen();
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
        session_->Autosaving()
            ? tr("Ход работы сохранён: при следующем запуске её можно будет продолжить.")
            : QString());
}

void TMainForm::OpenSession(const QString& path) {
    session_->OpenSession(path);
}

void TMainForm::SaveSession() {
    session_->SaveSession();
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
        notes.append(QJsonArray::fromStringList(ProgressView->NotesOfStage(stage)));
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
    session_->SetRestoring(true);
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
        session_->SetRestoring(false);
        return false;
    }

    const QJsonArray notes = s.value(QStringLiteral("notes")).toArray();
    for (int stage = 0; stage < 8; ++stage) {
        CurrentNode = ProgressView->NodeOfStage(stage);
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

void TMainForm::ShowFinishSummary(bool shown) {
    if (shown) {
        std::array<QString, 4> titles;
        std::array<std::uint32_t, 4> attempts{};
        for (int t = 0; t < 4; ++t) {
            const QTreeWidgetItem* task = ProgressView->topLevelItem(t);
            titles[t] = task ? task->text(0) : tr("Задание %1").arg(t + 1);
            attempts[t] = Frames[2 * t]->AttemptsUsed;
        }
        FinishSummary->Fill(titles, attempts, TaskTimes());
    }
    FinishSummary->SetShown(shown);
}
