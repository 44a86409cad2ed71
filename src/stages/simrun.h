#pragma once
// What the four observation stages share for a run: reading a sample size
// from the table and the work it holds, the progress dialog of a long run,
// and the simulation of one row in pieces so that a long row can show
// progress and be cancelled.

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <optional>

#include "model/simulation.h"

class QProgressDialog;
class QWidget;
class TStringGrid;

// The largest sample size a run accepts: a row of that size takes about a
// second, and larger counts would only keep the window busy for minutes.
constexpr int kMaxSampleSize = 100000000;

// The size typed in a table cell. Text that is not an integer raises the
// platform's conversion error (EConvertError), and so does a size above
// kMaxSampleSize; sizes below 1 are returned as they are.
int ReadSampleSize(const QString& text);

// The trials a run over the sizes in column 0 of the grid's data rows has
// ahead of it, for its progress dialog: the rows up to the first one whose
// size does not read, where the run stops. A size below 1 counts nothing; an
// empty cell is passed over with `skipEmpty`, and stops the run otherwise.
double TrialsAhead(const TStringGrid& grid, bool skipEmpty);

// Progress of one run, counted in trials. Nothing is shown for a short run;
// once a run has gone on for half a second a modal progress dialog with a
// cancel button appears, so the student sees the window is busy and may
// stop it. The dialog goes when the run ends.
class TRunProgress {
  public:
    TRunProgress(QWidget* owner, double totalTrials);
    ~TRunProgress();
    TRunProgress(const TRunProgress&) = delete;
    TRunProgress& operator=(const TRunProgress&) = delete;

    // Counts trials done; false once the student has cancelled the run.
    bool Advance(double trials);
    bool Cancelled() const { return cancelled_; }

  private:
    QWidget* owner_;
    double total_;
    double done_ = 0;
    bool cancelled_ = false;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};

// SimulateFrequency and SimulatePair over `trials` trials, run in pieces
// with the progress counted after each: the draws and the result are those
// of one call for the whole count. Empty when the run was cancelled before
// the row was done.
std::optional<double> RunFrequency(const TExperiment& e, char letter, int trials,
                                   TRunProgress& progress);
std::optional<SimResult> RunPair(const TExperiment& e, char first, char second, int trials,
                                 TRunProgress& progress);
