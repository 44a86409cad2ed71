#pragma once
// The main window: problem text, progress tree, status bar and the eight
// stages, shown one at a time, with the navigation between them.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

#include "model/labwork.h"
#include "shell/progresstree.h"
#include "shell/sessionhost.h"
#include "shell/workfile.h"

class QAction;
class QGridLayout;
class QLabel;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTableWidget;
class QToolBar;
class QTreeWidgetItem;
class TDialogFrame;
class TFinishSummary;
class TSessionKeeper;
class TWindowPlacement;
class TCalcProbDialg;
class TGraphFreqDialog;
class TInclusionDialog;
class TInlcusionsSimDialog;
class TIncompatibleDialog;
class TIncompatSimDialog;
class TIndependenceDialog;
class TIndependenceSimDialog;

class TMainForm : public QWidget, public TSessionHost {
    Q_OBJECT
  public:
    // The window without its stages: CreateStages() adds them (CreateForms
    // does, once the window has been painted, which no stage is part of).
    explicit TMainForm(QWidget* parent = nullptr);
    void CreateStages();
    // The stages outlive the record as children of the window: they are let
    // go of it first, so that a run stopped as they go journals nowhere.
    ~TMainForm() override;

    void WorkNewExecute();
    // Starts the work afresh on built-in variant index + 1 (index 0..VariantCount()-1
    // ), as choosing it in the selection dialog does.
    void StartVariant(int index);
    // The same on an experiment a file gave (a teacher's variant).
    void StartExperiment(const TExperimentPtr& experiment);
    void WorkExitExecute();
    void NavigNextExecute();
    void NavigPrevExecute();
    void NavigUpdate();
    void CalcShowExecute();

    void SelectStageNode(int stage);
    void PlaceFrames();
    void ResetFrames();
    // A line of the evaluator's: journaled under the current stage, or alone
    // at the top of the tree before a variant is chosen.
    void AddProgressNote(const QString& text);

    // The text of status panel 0, 1 or 2.
    QString PanelText(int panel) const;
    // Panel 1 with `done` tasks done, panel 2 with `left` attempts left.
    static QString TasksDoneText(int done);
    static QString AttemptsLeftText(int left);

    // Gives the window the size and place it was left at in the last run,
    // or else its design size (the largest part of it the screen holds),
    // with room for the calculator beside it; always wholly inside the
    // available geometry of its screen. Called before the window is shown.
    void PlaceOnScreen();
    // Puts the calculator where the student last left it, or else beside
    // this window: right of it where the screen has room, otherwise over its
    // right edge, clear of the problem text and of the answer field.
    void PlaceCalculator();
    // Keeps this window's size, place, maximised state and splitter, and the
    // calculator's place when the student moved it, for the next run.
    void SaveWindowPlaces() const;
    // Brings this window and the calculator back wholly inside the available
    // geometry of the screen they are on (a screen changed or went away).
    void KeepOnScreen();

    // The saved session. Turns autosave on for the file at `path` and, when
    // an unfinished work is saved there, offers to go on with it; a file
    // that cannot be trusted is set aside with a message.
    void OpenSession(const QString& path);
    // The whole work as the session file holds it: the record, what the
    // stages show beyond it, the calculator and the generator.
    TSavedWork SavedWork() const;
    QJsonObject SessionState() const override;
    // Puts back a saved work without posing a task or drawing from the
    // generator. False, with the window back at its start, when the session
    // holds something impossible.
    bool RestoreWork(const TSavedWork& saved) override;
    bool RestoreSession(const QJsonObject& session);
    // Writes the session now, when autosave is on and a variant is chosen.
    void SaveSession();
    // What the session keeper is given of the window (TSessionHost).
    QWidget* SessionWindow() override { return this; }
    QStatusBar* SessionStatusBar() override { return StatusBar1; }
    bool WorkChosen() const override { return Work.Chosen(); }
    QString DoneText(int tasksDone) const override { return TasksDoneText(tasksDone); }
    void WatchSessionChanges(QObject* receiver, std::function<void()> changed) override;
    // What keeps the work in its file.
    TSessionKeeper* Keeper() const { return session_; }
    // What places the window and the calculator on the screen.
    TWindowPlacement* Placement() const { return placement_; }
    // A variant is chosen and not finished: ending now would leave it undone.
    bool WorkInProgress() const override;
    // Time spent on each task so far, the stage now open included.
    std::array<std::int64_t, kTaskCount> TaskTimes() const;

    // The lab report: saved as PDF or printed, after asking the student's
    // name once.
    void ReportSaveExecute();
    void ReportPrintExecute();
    // The report's pages as they would print, in a window to page through
    // and print from.
    void ReportPreviewExecute();
    // Writes the report of the work as it stands to `path`.
    bool SaveReport(const QString& path, QString* error = nullptr);
    // Hands the work in: its report, with the record inside, written under
    // the student's name and variant into a folder the student chooses
    // (remembered for the next time).
    void WorkHandInExecute();
    // "Иванов-ИИ-101-вариант-14.pdf": the file a handed-in work is written to.
    static QString HandInFileName(const TStudent& student, int variant);

    QAction* WorkHandIn = nullptr;
    QAction* ReportSave = nullptr;
    QAction* ReportPrint = nullptr;
    QAction* ReportPreview = nullptr;
    // In place of the bare final label once the work is finished: FinalLabel
    // as its heading, each task's attempts and time, the report buttons.
    TFinishSummary* FinishSummary = nullptr;
    QTableWidget* SummaryTable = nullptr;

    // The work: every fact of it, which the stages, the tree, the status bar,
    // the session file and the report show.
    TLabWork Work;

    QAction* WorkNew;
    QAction* WorkExit;
    QAction* NavigPrev;
    QAction* NavigNext;
    QAction* CalcShow;

    QToolBar* ToolBar1;
    QLabel* MainText;
    // The tree on the left, the stage area on the right; the student may
    // move the border between them.
    QSplitter* Splitter1;
    TProgressTree* ProgressView;
    // The room of the current stage, under the problem text right of the
    // tree. The frames and the finish summary all stand in one cell of its
    // pane, so the one shown takes the whole room; a stage larger than the
    // room scrolls.
    QScrollArea* StageArea;
    QWidget* StagePane;
    QLabel* FinalLabel;
    QStatusBar* StatusBar1;

    TCalcProbDialg* CalcProbDialg1;
    TGraphFreqDialog* GraphFreqDialog1;
    TInclusionDialog* InclusionDialog1;
    TInlcusionsSimDialog* InlcusionsSimDialog1;
    TIncompatibleDialog* IncompatibleDialog1;
    TIncompatSimDialog* IncompatSimDialog1;
    TIndependenceDialog* IndependenceDialog1;
    TIndependenceSimDialog* IndependenceSimDialog1;
    // The stages in their order.
    std::array<TDialogFrame*, kStageCount> Frames{};

    QTreeWidgetItem* CurrentNode = nullptr;
    TDialogFrame* CurrentFrame = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A stage that resizes itself is laid out in its room again.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The parts of the window, made in this order: the widgets' order is
    // also the order Tab goes through them.
    void createActions();
    void createToolBar();
    void createProblemText();
    void createProgressTree();
    void createStageArea();
    void createStatusBar();
    void createStages();
    void createLayout();

    void SetPanel(int panel, const QString& text);
    // The aim's panel as wide as the status bar leaves it.
    void FitAimPanel();
    // Panel 2: the attempts left on a judging stage; empty on an
    // observation stage, once the work is finished and before it starts.
    void ShowAttemptsLeft();
    void ShowTasksDone();
    void LayOut();
    // Where a stage of the new work needs more room than the window gives
    // it, the window grows (within its screen) to hold them all; it is not
    // resized again as the student goes from stage to stage.
    void GrowToHoldStages();
    // A stage laid out by coordinates keeps at least the room its controls take.
    void GiveRoom(TDialogFrame* frame);

    // What StartVariant does before the first stage poses its task.
    // The problem text of the experiment, as the events are named now.
    void ShowProblemText(const TExperiment& experiment);
    void PrepareVariant(const TExperiment& experiment);
    // Who does the new work: the student the variant was assigned to, or
    // the one of the work before.
    TStudent StudentOfNewWork() const;
    // The record changed: the tree gets the entry's lines, the status bar
    // its counts.
    void ShowEntry(const TJournalEntry& entry);
    // A check's verdict, or the task renewed after it, under the stage's
    // own controls.
    void ShowStageVerdict(const TJournalEntry& entry, const QStringList& lines);
    // Goes to stage `to` (kWorkFinished: the summary), through the record.
    void MoveTo(int to);
    // Empties the record, keeping who observes it.
    void ResetWork(const TLabWork& work);
    // The summary, filled with the work as it stands, or put away.
    void ShowFinishSummary(bool shown);
    // Asks before the work in progress is left; true when the student agrees
    // (or when nothing would be left undone).
    bool ConfirmLeavingWork(const QString& question, const QString& yes, const QString& note);
    bool ConfirmExit();
    void ChargeTime();
    // Back to the state of start-up: no variant, nothing shown.
    void ClearWork();
    bool AskStudent();

    TWindowPlacement* placement_ = nullptr;
    TSessionKeeper* session_ = nullptr;
    // The one cell of the stage pane the stages and the summary share.
    QGridLayout* stageStack_ = nullptr;
    QElapsedTimer stageClock_;
    // The journal in the session file's form, kept entry by entry.
    mutable QJsonArray journalJson_;
    QString startCaption_;
    QString startText_;
    std::array<QString, 3> startPanels_;

    std::array<QLabel*, 3> Panels{};
    bool layingOut_ = false;
};
