#include "stagekit/simrun.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLocale>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numeric>

#include "model/random.h"
#include "platform/application.h"
#include "platform/convert.h"
#include "platform/stringgrid.h"
#include "stagekit/dlgframe.h"

namespace {

// A piece of a row on the worker lasts about this long: short enough for a
// cancel to answer at once, long enough that a piece is worth handing to
// several cores. The piece size follows the speed measured on the pieces
// before, whatever the simulation's speed on this machine.
constexpr auto kPieceTime = std::chrono::milliseconds(8);
constexpr std::int64_t kFirstPiece = 1 << 18;
constexpr std::int64_t kMinPiece = 1 << 12;
constexpr std::int64_t kMaxPiece = std::int64_t(1) << 31;

// A run that lasts longer than this shows its progress dialog; the dialog
// follows the run at this pace.
constexpr int kShowAfterMs = 500;
constexpr int kTickMs = 40;
constexpr int kSteps = 10000;

}  // namespace

bool RoomForOneMore(int count, int most, const QString& refusal) {
    if (count < most) return true;
    HandleException(refusal);
    return false;
}

int ReadSampleSize(const QString& text) {
    const int n = StrToInt(text);
    if (n > kMaxSampleSize)
        throw EConvertError(QCoreApplication::translate(
                                "TSimRun", "\"%1\" — слишком большой объем выборки (не более %2)")
                                .arg(QuoteForMessage(text.trimmed()))
                                .arg(kMaxSampleSize)
                                .toStdString());
    return n;
}

double TRunPlan::Trials() const {
    double total = 0;
    for (const TRunRow& r : Rows) total += double(r.Trials);
    return total;
}

TRunPlan PlanRun(const TStringGrid& grid, bool skipEmpty) {
    TRunPlan plan;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString text = grid.Cells(0, r);
        if (text.isEmpty() && skipEmpty) continue;
        int n = 0;
        try {
            n = ReadSampleSize(text);
        } catch (const EConvertError& e) {
            plan.BadRow = r;
            plan.Error = QCoreApplication::translate("TSimRun", "строка %1: %2")
                             .arg(r)
                             .arg(QString::fromUtf8(e.what()));
            break;
        }
        if (n < 1) continue;
        plan.Rows.push_back({r, n});
    }
    return plan;
}

TSimRun::TSimRun(QWidget* owner) : QObject(owner), owner_(owner) {
    showTimer_ = new QTimer(this);
    showTimer_->setSingleShot(true);
    // Half a second means half a second: a coarse timer may fire early.
    showTimer_->setTimerType(Qt::PreciseTimer);
    connect(showTimer_, &QTimer::timeout, this, &TSimRun::ShowProgress);
    tickTimer_ = new QTimer(this);
    connect(tickTimer_, &QTimer::timeout, this, &TSimRun::UpdateProgress);
    if (owner_) owner_->installEventFilter(this);
}

bool TSimRun::eventFilter(QObject* watched, QEvent* event) {
    // A stage put away with a run going on (a variant chosen meanwhile) stops
    // it, so nothing draws from the generator behind the new task. A window
    // minimised keeps it.
    if (watched == owner_ && event->type() == QEvent::Hide && !event->spontaneous() && active_) {
        stoppingQuietly_ = true;
        Cancel();
        stoppingQuietly_ = false;
    }
    return QObject::eventFilter(watched, event);
}

TSimRun::~TSimRun() {
    // The window goes: the worker stops, and nothing is handed over.
    cancel_.store(true);
    WakeHeld();
    if (worker_.joinable()) worker_.join();
}

bool TSimRun::Start(const TExperiment& e, Kind kind, char x, char y, std::vector<TRunRow> rows,
                    RowHandler onRow, EndHandler onEnd) {
    if (active_) return false;
    // Checks the letters here, where a bad one is reported as any error of
    // the stage is, rather than on the worker.
    (void)Prob(e, x, kind == Kind::Pair ? y : -1);
    // The run counts from the table only: the outcomes stay behind.
    experiment_ = TExperiment{};
    experiment_.Prob = e.Prob;
    experiment_.Exact = e.Exact;
    experiment_.Inclusions = e.Inclusions;
    kind_ = kind;
    x_ = x;
    y_ = y;
    rows_ = std::move(rows);
    onRow_ = std::move(onRow);
    onEnd_ = std::move(onEnd);
    trialsPlanned_ = 0;
    for (const TRunRow& r : rows_) trialsPlanned_ += double(r.Trials);
    startState_ = RandomState();
    doneState_ = startState_;
    done_.clear();
    rowsDone_ = 0;
    trialsDone_.store(0);
    cancel_.store(false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        results_.clear();
        workDone_ = false;
        drainPosted_ = false;
    }
    active_ = true;
    inline_ = trialsPlanned_ <= double(kInlineTrials);
    if (inline_) {
        Work();
        Drain();
        return true;
    }
    worker_ = std::thread([this] { Work(); });
    showTimer_->start(kShowAfterMs);
    tickTimer_->start(kTickMs);
    return true;
}

void TSimRun::Work() {
    using Clock = std::chrono::steady_clock;
    std::uint32_t state = startState_;
    std::int64_t piece = kFirstPiece;
    int index = 0;
    for (const TRunRow& row : rows_) {
        PairCounts counts;
        const bool hold = index++ == holdRow_ && !inline_;
        for (std::int64_t left = row.Trials; left > 0;) {
            if (cancel_.load(std::memory_order_relaxed)) {
                std::lock_guard<std::mutex> lock(mutex_);
                workDone_ = true;
                return ScheduleDrain();
            }
            const std::int64_t n = std::min(left, piece);
            const auto t0 = Clock::now();
            if (kind_ == Kind::Frequency) {
                counts.X += CountFrequency(experiment_, x_, n, state);
            } else {
                const PairCounts c = CountPair(experiment_, x_, y_, n, state);
                counts.X += c.X;
                counts.Y += c.Y;
                counts.XY += c.XY;
            }
            const auto took = Clock::now() - t0;
            left -= n;
            trialsDone_.fetch_add(n, std::memory_order_relaxed);
            if (hold && left > 0) {
                std::unique_lock<std::mutex> lock(mutex_);
                held_.wait(lock, [this] { return cancel_.load(); });
            }
            if (n == piece) {
                if (took < kPieceTime / 2)
                    piece = std::min(piece * 2, kMaxPiece);
                else if (took > kPieceTime)
                    piece = std::max(piece / 2, kMinPiece);
            }
        }
        std::lock_guard<std::mutex> lock(mutex_);
        results_.push_back({row, counts, state});
        ScheduleDrain();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    workDone_ = true;
    ScheduleDrain();
}

void TSimRun::WakeHeld() {
    // Taken once, so that a worker about to wait sees the cancel or is
    // already waiting when it is woken.
    { const std::lock_guard<std::mutex> lock(mutex_); }
    held_.notify_all();
}

// Called with the mutex held.
void TSimRun::ScheduleDrain() {
    if (inline_ || drainPosted_) return;
    drainPosted_ = true;
    QMetaObject::invokeMethod(this, &TSimRun::Drain, Qt::QueuedConnection);
}

void TSimRun::Drain() {
    std::deque<TRowResult> ready;
    bool done = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        drainPosted_ = false;
        ready.swap(results_);
        done = workDone_;
    }
    if (!active_) return;
    for (const TRowResult& r : ready) {
        // The generator goes on from where this row left it, as if the row
        // had been drawn here.
        SeedRandom(r.State);
        ++rowsDone_;
        done_.push_back({r.Row.Row, r.Row.Trials, r.Counts.X, r.Counts.Y, r.Counts.XY});
        doneState_ = r.State;
        if (onRow_) onRow_(r);
    }
    if (done) {
        if (worker_.joinable()) worker_.join();
        End(rowsDone_ < int(rows_.size()));
    }
}

void TSimRun::Cancel() {
    if (!active_) return;
    cancel_.store(true);
    WakeHeld();
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        workDone_ = true;
    }
    Drain();
}

void TSimRun::End(bool cancelled) {
    active_ = false;
    showTimer_->stop();
    tickTimer_->stop();
    if (dialog_) {
        dialog_->hide();
        dialog_->reset();
        dialog_->setWindowModality(Qt::NonModal);
    }
    if (question_) question_->done(QDialog::Accepted);
    onRow_ = nullptr;
    // The run goes into the record before the stage hears of its end, so
    // that what the stage then saves holds it.
    if (auto* frame = qobject_cast<TDialogFrame*>(owner_))
        frame->Work().RecordRun(frame->StageNumber(), x_, kind_ == Kind::Pair ? y_ : x_,
                                kind_ == Kind::Pair, std::move(done_), int(rows_.size()),
                                stoppingQuietly_, startState_, doneState_);
    done_.clear();
    EndHandler end = std::move(onEnd_);
    onEnd_ = nullptr;
    if (end) end(cancelled);
}

QProgressDialog* TSimRun::Dialog() {
    if (dialog_) return dialog_;
    dialog_ = new QProgressDialog(tr("Идет моделирование опытов…"), tr("Отмена"), 0, kSteps,
                                  owner_ ? owner_->window() : nullptr);
    dialog_->setObjectName("ProgressDialog");
    dialog_->setWindowTitle(tr("Запуск"));
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // The dialog is shown by the run itself, never by its own timer.
    dialog_->reset();
    dialog_->hide();
    // Not modal: the table and the chart stay in view as they fill, and the
    // student may still switch between them or leave the stage (and is then
    // asked what becomes of the run).
    dialog_->setWindowModality(Qt::NonModal);
    connect(dialog_, &QProgressDialog::canceled, this, &TSimRun::Cancel);
    return dialog_;
}

void TSimRun::UpdateProgress() {
    if (!dialog_ || !dialog_->isVisible()) return;
    const double share = trialsPlanned_ > 0 ? TrialsDone() / trialsPlanned_ : 1.0;
    dialog_->setLabelText(
        tr("Идет моделирование опытов…\nГотово строк: %1 из %2").arg(rowsDone_).arg(rows_.size()));
    dialog_->setValue(int(std::clamp(share, 0.0, 1.0) * kSteps));
}

void TSimRun::ShowProgress() {
    if (!active_) return;
    QProgressDialog* d = Dialog();
    d->show();
    UpdateProgress();
    emit ProgressShown();
}

bool TSimRun::Finish() {
    if (!active_) return true;
    QMessageBox box(QMessageBox::Question, tr("Запуск"),
                    tr("Моделирование опытов ещё идет (готово строк: %1 из %2).\n"
                       "Дождаться его окончания или остановить? Готовые строки останутся "
                       "в таблице.")
                        .arg(rowsDone_)
                        .arg(rows_.size()),
                    QMessageBox::NoButton, owner_ ? owner_->window() : nullptr);
    box.setObjectName("FinishRunBox");
    QAbstractButton* wait = box.addButton(tr("Дождаться"), QMessageBox::AcceptRole);
    wait->setObjectName("WaitButton");
    QAbstractButton* stop = box.addButton(tr("Остановить"), QMessageBox::DestructiveRole);
    stop->setObjectName("StopButton");
    QAbstractButton* stay = box.addButton(tr("Остаться"), QMessageBox::RejectRole);
    stay->setObjectName("StayButton");
    box.setDefaultButton(static_cast<QPushButton*>(wait));
    box.setEscapeButton(stay);
    question_ = &box;
    box.exec();
    question_ = nullptr;
    // The run ended while the question stood: nothing is left to decide.
    if (!active_) return box.clickedButton() != stay;
    if (box.clickedButton() == stop) {
        Cancel();
        return true;
    }
    if (box.clickedButton() != wait) return false;

    // Waiting: the progress dialog shows (modal now, so nothing else starts)
    // until the run ends; its cancel button stops the run instead.
    QProgressDialog* d = Dialog();
    showTimer_->stop();
    d->hide();
    d->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    auto ended = std::make_shared<bool>(false);
    const EndHandler previous = onEnd_;
    onEnd_ = [previous, &loop, ended](bool cancelled) {
        if (previous) previous(cancelled);
        *ended = true;
        loop.quit();
    };
    d->show();
    UpdateProgress();
    emit ProgressShown();
    if (!*ended && active_) loop.exec();
    return true;
}
