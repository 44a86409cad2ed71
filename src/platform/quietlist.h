#pragma once
// A list whose current row another control may change (a name typed that
// assigns a variant): a screen reader follows the focus to a list's current
// row whenever it changes, so this list says so only while it has the focus
// itself, and the student typing elsewhere stays where they are.

#include <QListWidget>

class TQuietList : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
