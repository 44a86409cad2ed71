#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/simulation.h"
#include "stagekit/dlgframe.h"

class QAction;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class TLineChart;
class QMenu;
class QPushButton;
class TSimRun;
class TStringGrid;

// Stage "Свойство монотонности частот": the student picks a statement
// "X влечет Y" of the variant; a run simulates a fresh series of trials for
// every size in the table and writes the frequencies of X and Y side by side.
// Also the base of the two other simulation stages, which keep its controls,
// handlers and run, and bring their own statements, columns and defaults.
class TInlcusionsSimDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TInlcusionsSimDialog(QWidget* parent = nullptr);
    // The stage of this kind: the incompatibility and independence runs are
    // made the same way.
    TInlcusionsSimDialog(StageKind kind, QWidget* parent);

    // Builds the statement list and the default sizes when the variant (or
    // its statements) changed since they were built, then activates. Coming
    // back to the stage keeps the statement chosen, the sizes typed and the
    // results of the last run.
    void Activate() override;
    // One run of the statement selected over the sizes as they stand;
    // nothing happens while a run goes on.
    void Setup() override;

    void OnButton1Click();
    // Adds an empty row at the bottom of the table.
    void OnAddRow();
    // Deletes the row of the current cell (the last row when no cell is
    // current); the header row and the last data row are never deleted.
    void OnDelRow();

    // Lets the student wait for a run going on or stop it.
    bool FinishRun() override;
    bool RunActive() const;

    QJsonObject SaveState() const override;
    bool RestoreState(const QJsonObject& state) override;
    QString ReportHtml() const override;
    bool RenderChart(QPainter& painter, const QRectF& target) const override;

    QComboBox* ComboBox1;
    QPushButton* Button1;
    TStringGrid* StringGrid1;
    QObject* ActionList1;
    QAction* AddRow;
    QAction* DelRow;
    QMenu* PopupMenu1;
    // The run loop of this stage.
    TSimRun* Run;
    // Beside the table of the monotonicity and addition runs: the exact
    // probabilities the frequencies tend to, and the two frequencies against
    // the sizes with their lines. None on the product stage, which has a
    // chart of its own.
    QLabel* ProbLabel = nullptr;
    TLineChart* SideChart = nullptr;

  protected:
    // One row of the last run: its table row, its size and its counts.
    struct RowCounts {
        int Row = 0;
        std::int64_t Trials = 0;
        PairCounts Counts;
    };

    // What a stage of this family brings of its own.
    // The statement entries of the current variant, "XY" and a terminator each.
    virtual std::string BuildPairs() const;
    virtual const std::string& StatementPairs() const { return inclusions_; }
    virtual void SetStatementPairs(const std::string& pairs) { inclusions_ = pairs; }
    // The statement of an entry, "B влечет A".
    virtual QString Statement(char x, char y, char terminator) const;
    // The default size of data row r.
    virtual long long DefaultSize(int row) const { return 20LL * row; }
    // An empty size cell is passed over (its row left empty) or stops the run.
    virtual bool SkipsEmptySizes() const { return true; }
    // The number of the task this stage belongs to, for exported names.
    virtual int Task() const { return 2; }
    // The header texts of the result columns for the pair X, Y.
    virtual QStringList ResultHeaders(char x, char y) const;
    // The texts of a row's result columns.
    virtual QStringList ResultCells(const RowCounts& row) const;
    // What a cell shows for a frequency that has no value (a condition that
    // never occurred).
    static QString UndefinedCell();
    // Shows the results of one row (in the table, and a chart if any).
    virtual void ShowRow(const RowCounts& row);
    // Forgets the results shown beyond the table's cells (a chart's curves).
    virtual void ClearResults() {}
    // The run's statement is now (x, y): a chart names it.
    virtual void RunStarted(char /*x*/, char /*y*/) {}

    // The letters of the selected statement's entry; false when none is.
    bool SelectedPair(char& x, char& y) const;
    void FillStatements();
    // Selects the statement of the pair the stage before asked about.
    void SelectPairOfStageBefore();
    void SetDefaultSizes();
    void LockInputs(bool locked);
    // Writes the headers, clears the result cells and shows `rows` again.
    void ShowRun(char x, char y, const std::vector<RowCounts>& rows);
    QString VariantNumber() const;
    // The side chart and the probabilities for the run of (x, y), and the
    // points of one row.
    void ShowProbabilities(char x, char y);
    void AddSidePoints(const RowCounts& row);

    // The top row (statement box and button) and the place of the table,
    // where the derived stages add their own controls.
    QHBoxLayout* TopRow = nullptr;
    QGridLayout* Body = nullptr;

    // The last run: its pair and rows, what the saved session and the
    // report hold. `lastX_` is 0 before any run.
    char lastX_ = 0, lastY_ = 0;
    QString lastStatement_;
    std::vector<RowCounts> lastRows_;

  private:
    std::string inclusions_;
    // A run stopped because the stage was put away: no note, no session save.
    const void* builtFor_ = nullptr;
    // The work the stage was last opened for.
    std::string openedFor_;
};
