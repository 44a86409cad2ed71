#include "platform/quietlist.h"

void TQuietList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (hasFocus()) {
        QListWidget::currentChanged(current, previous);
        return;
    }
    // The list view's own step is the focus event for the new row; the rest
    // (the row drawn as current, its place kept in view) is the item view's.
    QAbstractItemView::currentChanged(current, previous);
}
