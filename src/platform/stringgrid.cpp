#include "platform/stringgrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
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
    SetEditable(true);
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

int TStringGrid::WidthToHold(const QStringList& texts) const {
    // A cell's text has the style's margins on both sides, and a header its
    // own; a few pixels more keep the widest text from being elided.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const QFontMetrics cell(font());
    const QFontMetrics header(horizontalHeader()->font());
    int width = 0;
    for (const QString& t : texts)
        width = std::max({width, cell.horizontalAdvance(t), header.horizontalAdvance(t)});
    return width + margin + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
}

void TStringGrid::FitColumn(int col, const QStringList& texts) {
    if (col < 0 || col >= columnCount()) return;
    setColumnWidth(col, std::max(columnWidth(col), WidthToHold(texts)));
}

int TStringGrid::WidthOfColumns() const {
    int width = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
    return width;
}

void TStringGrid::SetEditable(bool editable) {
    editable_ = editable;
    if (!editable && state() == QAbstractItemView::EditingState) {
        // An editor open on a cell the run is about to write keeps what the
        // student typed.
        QWidget* editor = QApplication::focusWidget();
        if (editor && viewport()->isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    setEditTriggers(editable
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                        : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::ClearRow(int row, int fromCol) {
    for (int c = std::max(0, fromCol); c < columnCount(); ++c)
        if (Cells(c, row).size() > 0) SetCells(c, row, QString());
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
