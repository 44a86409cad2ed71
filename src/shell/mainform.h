#pragma once
// The main window: problem text, progress tree, status bar and the eight
// stages, shown one at a time, with the navigation between them.

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "shell/progress.h"

class QAction;
class QLabel;
class QStatusBar;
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

    std::array<QLabel*, 3> Panels{};
};
