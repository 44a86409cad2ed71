#pragma once
// "Исходы опыта": every outcome of the experiment of a variant in a grid,
// those of the chosen event marked, with how many there are once no stage
// still asks for that event's probability. A judging
// stage opens it from its button; the student picks the event to look at.

#include <QDialog>
#include <string>

#include "model/experiment.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TOutcomesView : public QDialog {
    Q_OBJECT
  public:
    explicit TOutcomesView(QWidget* parent = nullptr);

    // Shows the outcomes of the experiment with `event` ('A'..'F') marked.
    void ShowExperiment(TExperimentPtr experiment, char event);
    // The same for a built-in variant by its number.
    void ShowVariant(int variant, char event);
    void SetEvent(char event);
    // The events ('A'..'F') whose count and probability are not shown:
    // those a stage still asks, which the student is to count.
    void SetUncounted(std::string events);
    char Event() const { return event_; }
    int Variant() const { return experiment_ ? experiment_->Number : 0; }
    // Whether the cell of outcome i is marked.
    bool IsMarked(int i) const;

    QLabel* Legend;
    QComboBox* EventBox;
    QLabel* Count;
    QTableWidget* Grid;

    // How many outcomes the grid holds at most: a larger space shows its
    // first ones and says how many there are.
    static constexpr std::size_t kShownOutcomes = 4096;

  private:
    int Shown() const;
    void Fill();
    void Mark();
    TExperimentPtr experiment_;
    char event_ = 'A';
    std::string uncounted_;
};

// The button a judging stage shows to open the view.
QPushButton* MakeOutcomesButton(QWidget* parent);
