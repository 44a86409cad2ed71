#include "stages/simrun.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/convert.h"
#include "platform/stringgrid.h"

namespace {

// Trials per piece of a long row: a few milliseconds of simulation, so the
// dialog stays responsive.
constexpr int kPiece = 1 << 20;
// How long a run goes before it counts as long, and how early its dialog is
// prepared (so that a short run never builds one).
constexpr qint64 kShowAfterMs = 500;
constexpr qint64 kPrepareAfterMs = 50;
constexpr int kSteps = 10000;

// A piece's count from its frequency: exact, since a piece has far fewer
// than 2^53 trials.
long long Count(double frequency, int trials) {
    return std::llround(frequency * trials);
}

}  // namespace

int ReadSampleSize(const QString& text) {
    const int n = StrToInt(text);
    if (n > kMaxSampleSize)
        throw EConvertError(QStringLiteral("\"%1\" — слишком большой объем выборки (не более %2)")
                                .arg(QuoteForMessage(text.trimmed()))
                                .arg(kMaxSampleSize)
                                .toStdString());
    return n;
}

double TrialsAhead(const TStringGrid& grid, bool skipEmpty) {
    double total = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString text = grid.Cells(0, r);
        if (text.isEmpty() && skipEmpty) continue;
        try {
            total += std::max(0, ReadSampleSize(text));
        } catch (const std::exception&) {
            break;
        }
    }
    return total;
}

TRunProgress::TRunProgress(QWidget* owner, double totalTrials)
    : owner_(owner), total_(std::max(1.0, totalTrials)) {
    clock_.start();
}

TRunProgress::~TRunProgress() = default;

bool TRunProgress::Advance(double trials) {
    done_ += trials;
    if (cancelled_) return false;
    const qint64 elapsed = clock_.elapsed();
    if (!dialog_ && elapsed >= kPrepareAfterMs && done_ < total_) {
        dialog_ = std::make_unique<QProgressDialog>(QStringLiteral("Идет моделирование опытов…"),
                                                    QStringLiteral("Отмена"), 0, kSteps,
                                                    owner_ ? owner_->window() : nullptr);
        dialog_->setObjectName("ProgressDialog");
        dialog_->setWindowTitle(QStringLiteral("Запуск"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // The run has already gone on for a while: the dialog appears when
        // it has lasted half a second in all.
        dialog_->setMinimumDuration(int(std::max<qint64>(0, kShowAfterMs - elapsed)));
        dialog_->setValue(0);
    }
    if (dialog_) {
        dialog_->setValue(int(std::min(1.0, done_ / total_) * kSteps));
        // The dialog handles its own events only when its value moves; the
        // cancel button must answer between pieces of one long row as well.
        if (dialog_->isVisible()) QCoreApplication::processEvents();
        if (dialog_->wasCanceled()) cancelled_ = true;
    }
    return !cancelled_;
}

std::optional<double> RunFrequency(const TExperiment& e, char letter, int trials,
                                   TRunProgress& progress) {
    if (trials <= kPiece) {
        const double f = SimulateFrequency(e, letter, trials);
        progress.Advance(std::max(0, trials));
        return f;
    }
    long long count = 0;
    for (int left = trials; left > 0;) {
        const int piece = std::min(left, kPiece);
        count += Count(SimulateFrequency(e, letter, piece), piece);
        left -= piece;
        if (!progress.Advance(piece) && left > 0) return std::nullopt;
    }
    return static_cast<double>(count) / trials;
}

std::optional<SimResult> RunPair(const TExperiment& e, char first, char second, int trials,
                                 TRunProgress& progress) {
    if (trials <= kPiece) {
        const SimResult r = SimulatePair(e, first, second, trials);
        progress.Advance(std::max(0, trials));
        return r;
    }
    long long nX = 0, nY = 0, nXY = 0;
    for (int left = trials; left > 0;) {
        const int piece = std::min(left, kPiece);
        const SimResult r = SimulatePair(e, first, second, piece);
        nX += Count(r.FreqX, piece);
        nY += Count(r.FreqY, piece);
        nXY += Count(r.FreqXY, piece);
        left -= piece;
        if (!progress.Advance(piece) && left > 0) return std::nullopt;
    }
    // The same quotients as one call of SimulatePair for the whole count.
    const double n = trials;
    return SimResult{double(nX) / n, double(nY) / n, double(nXY) / n,
                     nY > 0 ? double(nXY) / double(nY) : 0.0,
                     nX > 0 ? double(nXY) / double(nX) : 0.0};
}
