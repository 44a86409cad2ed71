#pragma once
// "Исходы опыта": every outcome of the experiment of a variant in a grid,
// those of the chosen event marked, with how many there are. A judging
// stage opens it from its button; the student picks the event to look at.

#include <QDialog>

#include "model/outcomes.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TOutcomesView : public QDialog {
    Q_OBJECT
  public:
    explicit TOutcomesView(QWidget* parent = nullptr);

    // Shows the outcomes of `variant` (1..18) with `event` ('A'..'F')
    // marked.
    void ShowVariant(int variant, char event);
    void SetEvent(char event);
    char Event() const { return event_; }
    int Variant() const { return variant_; }
    // Whether the cell of outcome i is marked.
    bool IsMarked(int i) const;

    QLabel* Legend;
    QComboBox* EventBox;
    QLabel* Count;
    QTableWidget* Grid;

  private:
    void Fill();
    void Mark();
    int variant_ = 0;
    char event_ = 'A';
};

// The button a judging stage shows to open the view.
QPushButton* MakeOutcomesButton(QWidget* parent);
