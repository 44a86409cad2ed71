#pragma once
// One trial at a time, beside an observation stage's table: a button draws
// one outcome of the experiment from its sample space, the panel says what
// fell ("Выпало: Г Р Г Г"), which of the events A..F happened, and keeps a
// running count and frequency of the stage's event, so that the student can
// follow an outcome to a count and a count to a frequency before the large
// runs. Holding the button down repeats the trial at a pace one can read.
//
// The trials draw from a generator of the panel's own, seeded from the
// work's seed: they leave the program's generator, and so the journaled
// runs and their replay, untouched.

#include <QGroupBox>
#include <array>
#include <cstdint>

#include "model/experiment.h"

class QLabel;
class QPushButton;

class TOneTrialPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit TOneTrialPanel(QWidget* parent = nullptr);

    // The experiment (null for none: the button is disabled) and the seed
    // the panel's generator starts from. Clears the counts.
    void SetExperiment(TExperimentPtr experiment, std::uint32_t seed);
    // A built-in variant by its number (0 or one out of range for none).
    void SetVariant(int variant, std::uint32_t seed);
    // The event whose count and frequency are shown ('A'..'F'); the counts
    // of every event are kept, so switching shows the new one at once.
    void SetEvent(char event);

    // One trial, as the button does it.
    void Trial();
    // Back to no trial.
    void Clear();

    std::int64_t Trials() const { return trials_; }
    std::int64_t CountOf(char event) const;
    // The index of the last outcome in the variant's sample space, -1 before
    // the first trial.
    int LastOutcome() const { return last_; }

    QPushButton* TrialButton;
    QPushButton* ClearButton;
    QLabel* OutcomeLabel;
    QLabel* EventsLabel;
    QLabel* CountLabel;

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowState();
    // The lines under the button keep the height of their longest texts at
    // this width, so that the panel, and the button on it, never moves as
    // the texts change from trial to trial.
    void HoldLineHeights();

    TExperimentPtr experiment_;
    char event_ = 'A';
    std::uint32_t state_ = 0;
    std::int64_t trials_ = 0;
    std::array<std::int64_t, 6> counts_{};
    int last_ = -1;
};
