#pragma once
// A grid of text cells addressed (column, row), as the stages' tables are
// written: row 0 is the fixed header row, rows 1 .. RowCount() - 1 hold the
// data. The header row is the table's own horizontal header, so it looks
// like a header, stays in place when the data scroll and cannot be edited.

#include <QString>
#include <QTableWidget>

class QMenu;

class TStringGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Text of a cell; row 0 is the header. Reading outside the grid gives an
    // empty text, writing outside it is ignored.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    // Rows including the header row; at least 1.
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int rows);
    int ColCount() const { return columnCount(); }
    void SetColCount(int cols);

    int ColWidth(int col) const { return columnWidth(col); }
    void SetColWidth(int col, int width);

    // The height of every data row; the header row follows the font.
    void SetDefaultRowHeight(int height);

    // The width column `col` needs to show each of `texts` whole, in a data
    // cell or in the header.
    int WidthToHold(const QStringList& texts) const;
    // Widens column `col` to that width (never narrows it).
    void FitColumn(int col, const QStringList& texts);
    // The width that shows every column whole, without a scroll bar.
    int WidthOfColumns() const;

    // Whether the student may type into the cells (not while a run fills them).
    void SetEditable(bool editable);
    bool Editable() const { return editable_; }

    // Empties the cells of data row `row` from column `fromCol` on.
    void ClearRow(int row, int fromCol);

    // The menu shown on a right click in the cells (none by default).
    void SetPopupMenu(QMenu* menu) { popup_ = menu; }
    QMenu* PopupMenu() const { return popup_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QMenu* popup_ = nullptr;
    bool editable_ = true;
};
