#pragma once
// The main window: problem text, progress tree, status bar and the eight
// stages, shown one at a time, with the navigation between them.

#include <QElapsedTimer>
#include <QJsonObject>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "shell/progress.h"

class QAction;
class QLabel;
class QStatusBar;
class QTableWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TDialogFrame;
class TCalcProbDialg;
class TGraphFreqDialog;
class TInclusionDialog;
class TInlcusionsSimDialog;
class TIncompatibleDialog;
class TIncompatSimDialog;
class TIndependenceDialog;
class TIndependenceSimDialog;

class TMainForm : public QWidget {
    Q_OBJECT
  public:
    explicit TMainForm(QWidget* parent = nullptr);

    void WorkNewExecute();
    // Starts the work afresh on this variant (index 0..17 in the catalogue),
    // as choosing it in the selection dialog does.
    void StartVariant(int index);
    void WorkExitExecute();
    void NavigNextExecute();
    void NavigPrevExecute();
    void NavigUpdate();
    void CalcShowExecute();

    void SelectStageNode(int stage);
    void PlaceFrames();
    void ResetFrames();
    void AddProgressNote(const QString& text);

    // The text of status panel 0, 1 or 2.
    QString PanelText(int panel) const;

    // The saved session. Turns autosave on for the file at `path` and, when
    // an unfinished work is saved there, offers to go on with it; a file
    // that cannot be trusted is set aside with a message.
    void OpenSession(const QString& path);
    // The whole work as the session file holds it.
    QJsonObject SessionState() const;
    // Puts back a work from SessionState without posing a task or drawing
    // from the generator. False, with the window back at its start, when the
    // session holds something impossible.
    bool RestoreSession(const QJsonObject& session);
    // Writes the session now, when autosave is on and a variant is chosen.
    void SaveSession();
    // A variant is chosen and not finished: ending now would leave it undone.
    bool WorkInProgress() const;
    // Time spent on each task so far, the stage now open included.
    std::array<std::int64_t, 4> TaskTimes() const;

    // The lab report: saved as PDF or printed, after asking the student's
    // name once.
    void ReportSaveExecute();
    void ReportPrintExecute();
    // Writes the report of the work as it stands to `path`.
    bool SaveReport(const QString& path, QString* error = nullptr);

    QAction* ReportSave = nullptr;
    QAction* ReportPrint = nullptr;
    // In place of the bare final label once the work is finished: FinalLabel
    // as its heading, each task's attempts and time, the report buttons.
    QWidget* FinishSummary = nullptr;
    QTableWidget* SummaryTable = nullptr;

    QString StudentName;
    QString StudentGroup;
    // The generator's state when the variant was chosen: seeded with it, the
    // same choices give the same tasks.
    std::uint32_t SessionSeed = 0;

    QAction* WorkNew;
    QAction* WorkExit;
    QAction* NavigPrev;
    QAction* NavigNext;
    QAction* CalcShow;

    QToolBar* ToolBar1;
    QLabel* MainText;
    QTreeWidget* ProgressView;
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
    std::array<TDialogFrame*, 8> Frames{};

    // 0..7 the current stage; 8 once the last stage has been passed.
    std::int8_t StageIndex = 0;
    std::int8_t TasksDone = 0;
    QTreeWidgetItem* CurrentNode = nullptr;
    TDialogFrame* CurrentFrame = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void SetPanel(int panel, const QString& text);
    void ShowAttemptsLeft(const char* format);
    void LayOut();

    // What StartVariant does before the first stage poses its task.
    void PrepareVariant(int index);
    void BuildSessionParts();
    void BuildFinishSummary();
    void ShowFinishSummary(bool shown);
    void FillFinishSummary();
    // Asks before the work in progress is left; true when the student agrees
    // (or when nothing would be left undone).
    bool ConfirmLeavingWork(const QString& question, const QString& yes, const QString& note);
    bool ConfirmExit();
    bool OfferResume(const QJsonObject& session);
    void RejectSessionFile(const QString& path, const QString& problem);
    void ScheduleSave();
    void ChargeTime();
    // Back to the state of start-up: no variant, nothing shown.
    void ClearWork();
    bool AskStudent();

    QString sessionPath_;
    QTimer* saveTimer_ = nullptr;
    QTimer* clockSaveTimer_ = nullptr;
    bool restoring_ = false;
    bool saveFailureShown_ = false;
    QElapsedTimer stageClock_;
    std::array<std::int64_t, 4> taskMs_{};
    QString startCaption_;
    QString startText_;
    std::array<QString, 3> startPanels_;

    std::array<QLabel*, 3> Panels{};
};
