#include "platform/stringgrid.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName("StringGrid1");
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing over a cell starts editing it, as in a sheet.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab goes on to the next control, as everywhere else in the window; the
    // arrows move between the cells, and Tab in an open cell editor still
    // moves on to the next cell.
    setTabKeyNavigation(false);
    // Compact rows, so that the stages' tables show all their rows in the
    // space they were drawn for.
    SetDefaultRowHeight(QFontMetrics(font()).height() + 4);
}

QString TStringGrid::Cells(int col, int row) const {
    if (col < 0 || col >= columnCount()) return {};
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* cell = item(row - 1, col);
    return cell ? cell->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount()) return;
    if (row == 0) {
        if (QTableWidgetItem* h = horizontalHeaderItem(col))
            h->setText(text);
        else
            setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem* cell = item(row - 1, col))
        cell->setText(text);
    else
        setItem(row - 1, col, new QTableWidgetItem(text));
}

void TStringGrid::SetRowCount(int rows) {
    setRowCount(std::max(0, rows - 1));
}

void TStringGrid::SetColCount(int cols) {
    const int old = columnCount();
    setColumnCount(std::max(0, cols));
    // A header item per column, so that an unnamed column reads as empty
    // rather than as its number.
    for (int c = old; c < cols; ++c) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

void TStringGrid::SetColWidth(int col, int width) {
    setColumnWidth(col, width);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setMinimumSectionSize(
        std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (!popup_) {
        QTableWidget::contextMenuEvent(event);
        return;
    }
    // A right click on a cell makes it current first, so that the menu's
    // actions apply to the row the student pointed at.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex at = indexAt(viewport()->mapFromGlobal(event->globalPos()));
        if (at.isValid()) setCurrentIndex(at);
    }
    popup_->popup(event->globalPos());
    event->accept();
}
