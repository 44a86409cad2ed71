#pragma once

#include <functional>
#include <string>

#include "model/simulation.h"
#include "shell/dlgframe.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class TStringGrid;

// Stage "Свойство монотонности частот": the student picks a statement
// "X влечет Y" of the variant; a run simulates a fresh series of trials for
// every size in the table and writes the frequencies of X and Y side by side.
// Also the base of the two other simulation stages, which keep its controls
// and handlers and bring their own statements, columns and runs.
class TInlcusionsSimDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TInlcusionsSimDialog(QWidget* parent = nullptr);

    // Rebuilds the statement list and the default sizes, then activates.
    void Activate() override;
    void Setup() override;

    void OnButton1Click();
    // Adds an empty row at the bottom of the table.
    void OnAddRow();
    // Deletes the row of the current cell (the last row when no cell is
    // current); the header row and the last data row are never deleted.
    void OnDelRow();

    QComboBox* ComboBox1;
    QPushButton* Button1;
    TStringGrid* StringGrid1;
    QObject* ActionList1;
    QAction* AddRow;
    QAction* DelRow;
    QMenu* PopupMenu1;

  protected:
    // Fills the statement box with the entries of `pairs` (two letters and a
    // terminator each), the letters joined by `joinBar` for an entry ending
    // in '|' and by `joinOther` otherwise, and selects the first statement.
    void FillStatements(const std::string& pairs, const QString& joinBar,
                        const QString& joinOther = QString());
    // The letters of the selected statement's entry; false when none is.
    bool SelectedPair(const std::string& pairs, char& x, char& y) const;
    // Writes "Объем" and the default size of every data row.
    void SetDefaultSizes(const std::function<long long(int row)>& size);

    enum class EmptySize { Skip, Error };
    // One run over the data rows: reads each size, simulates the pair and
    // hands the result to `show`. A size below 1 is skipped with its
    // frequency cells cleared; an empty size is skipped (its cells keep
    // their values) or is a conversion error. A conversion error is shown
    // in the exception box and ends the run at its row; so does cancelling
    // a long run.
    void RunRows(char x, char y, EmptySize empty,
                 const std::function<void(int row, int n, const SimResult&)>& show);

    // True while a run goes on; a run handles the events of its progress
    // dialog, and nothing may start a second run inside it.
    bool running_ = false;
};
