#pragma once
// What the four observation stages share for a run: reading the sample sizes
// of the table once, the exact probabilities shown beside the frequencies,
// and the one run loop that simulates the rows off the window's thread, with
// its progress dialog, its cancel and the question asked when the student
// leaves the stage while it goes on.

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/simulation.h"
#include "stagekit/fractiontext.h"

class QMessageBox;
class QProgressDialog;
class QTimer;
class QWidget;
class TStringGrid;

// The largest sample size a run accepts: the integer range of a size cell.
constexpr int kMaxSampleSize = 2147483647;

// What an observation stage holds at most, while working as in a saved
// work: the curves of the frequency chart and the data rows of a table a
// student may lengthen. A work within them is always read back.
constexpr int kMostCurves = 1000;
constexpr int kMostTableRows = 10000;

// Whether one more curve or row may be added to the `count` there are,
// `most` at most; when not, the student is told why (the exception box,
// `refusal` being the whole message) and nothing is to be added.
bool RoomForOneMore(int count, int most, const QString& refusal);

// The size typed in a table cell. Text that is not an integer raises the
// platform's conversion error (EConvertError), and so does a size above
// kMaxSampleSize; sizes below 1 are returned as they are.
int ReadSampleSize(const QString& text);

// One row a run simulates: its row in the table (1 = the first data row)
// and its size.
struct TRunRow {
    int Row = 0;
    std::int64_t Trials = 0;
};

// The size column read once, before a run: the rows to simulate in table
// order, up to the first row whose size does not read. Empty cells are
// passed over with `skipEmpty`, and stop the run otherwise; sizes below 1
// are passed over (they have no trial to count).
struct TRunPlan {
    std::vector<TRunRow> Rows;
    // The row whose size does not read (0: none) and what is wrong with it,
    // naming the row: «строка 3: "abc" — не целое число».
    int BadRow = 0;
    QString Error;
    double Trials() const;
};
TRunPlan PlanRun(const TStringGrid& grid, bool skipEmpty);

// The counts of one row, with the generator's state after it.
struct TRowResult {
    TRunRow Row;
    PairCounts Counts;  // X only for a run of one event
    std::uint32_t State = 0;
};

// The run loop of the observation stages. A run is journaled in the work of
// the stage that owns it once it ends, with its rows and the generator's
// state before and after. A run simulates its rows in
// order from the generator's state as it stands; each row continues from the
// state the row before left, and the state is handed back to the generator
// as each row completes, so the same seed gives the same numbers whether the
// rows run here or on the worker thread. Runs of a few milliseconds are done
// before Start returns; longer ones go on a worker thread in pieces of a few
// milliseconds, so that the window stays responsive, the table and chart
// fill row by row and a cancel stops within a piece. A run that lasts over
// half a second shows a progress dialog with a cancel button.
class TSimRun : public QObject {
    Q_OBJECT
  public:
    enum class Kind { Frequency, Pair };
    using RowHandler = std::function<void(const TRowResult&)>;
    // `cancelled`: the student stopped the run before its last row.
    using EndHandler = std::function<void(bool cancelled)>;

    // `owner` is the stage: the progress dialog and the question stand over
    // its window.
    explicit TSimRun(QWidget* owner);
    ~TSimRun() override;

    // Starts a run of the rows on a copy of the experiment: `x` alone for a
    // frequency, the pair `x`, `y` otherwise. `onRow` gets each row as it
    // completes and `onEnd` the end of the run, both on the window's thread.
    // Refused (false) while a run goes on.
    bool Start(const TExperiment& e, Kind kind, char x, char y, std::vector<TRunRow> rows,
               RowHandler onRow, EndHandler onEnd);
    bool Active() const { return active_; }
    // Stops the run: the rows already done stay, with their results handed
    // over before this returns; the row in progress is dropped, and the
    // generator stays where the last row done left it.
    void Cancel();
    // Navigation away from the stage: with no run going on, true at once.
    // Otherwise the student is asked to wait for the run (the progress
    // dialog shows until it ends), to stop it (its rows done stay), or to
    // stay on the stage (false, and the run goes on).
    bool Finish();
    // True while a run is being stopped because its stage was put away (a
    // variant chosen meanwhile): the stage then says nothing of it, the main
    // window may be going away.
    bool StoppingQuietly() const { return stoppingQuietly_; }

    int RowsDone() const { return rowsDone_; }
    int RowsPlanned() const { return int(rows_.size()); }
    double TrialsDone() const { return double(trialsDone_.load(std::memory_order_relaxed)); }
    double TrialsPlanned() const { return trialsPlanned_; }

    // Runs with at most this many trials are done before Start returns.
    static constexpr std::int64_t kInlineTrials = 1 << 20;

    // For tests: the worker of every later run stops after the first piece
    // of row `row` (0-based; -1: never) and waits there until the run is
    // cancelled, so that a cancel meets a row half drawn however fast the
    // rows before it went and however late the window's thread comes round.
    void HoldInRow(int row) { holdRow_ = row; }

  signals:
    // The progress dialog of a long run appeared.
    void ProgressShown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Work();
    void ScheduleDrain();
    void WakeHeld();
    void Drain();
    void End(bool cancelled);
    void ShowProgress();
    void UpdateProgress();
    QProgressDialog* Dialog();

    QWidget* owner_;
    TExperiment experiment_;
    Kind kind_ = Kind::Frequency;
    char x_ = 'A', y_ = 'A';
    std::vector<TRunRow> rows_;
    RowHandler onRow_;
    EndHandler onEnd_;
    std::uint32_t startState_ = 0;
    double trialsPlanned_ = 0;
    int rowsDone_ = 0;
    bool active_ = false;
    bool inline_ = false;
    bool stoppingQuietly_ = false;

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<std::int64_t> trialsDone_{0};
    std::mutex mutex_;
    std::deque<TRowResult> results_;  // rows done, not yet handed over
    // The rows handed over, for the journal of the work, and the generator's
    // state after the last of them.
    std::vector<TRunCount> done_;
    std::uint32_t doneState_ = 0;
    bool workDone_ = false;  // the worker has left its loop
    bool drainPosted_ = false;
    int holdRow_ = -1;
    std::condition_variable held_;  // wakes a held worker when cancelled

    QProgressDialog* dialog_ = nullptr;
    QTimer* showTimer_ = nullptr;
    QTimer* tickTimer_ = nullptr;
    QMessageBox* question_ = nullptr;
};
