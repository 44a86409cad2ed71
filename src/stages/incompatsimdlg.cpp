/*
 * Adapts the simulation stage to incompatible pairs by adding a fourth column with the frequency
 * of the union of the two events. The base class keeps control of the run and calls the overrides
 * here for the statements, headers and cell texts. Headers and cells must keep the order X, Y,
 * union, which the base's curves and table columns follow.
 */
#include "stages/incompatsimdlg.h"

#include <QComboBox>
#include <QLayout>
#include <algorithm>

#include "model/experiment.h"
#include "model/relations.h"
#include "platform/convert.h"
#include "platform/stringgrid.h"
#include "stagekit/simrun.h"

namespace {

// The drawn geometry, now the least room the table takes.
constexpr int kGridWidth = 369, kGridHeight = 257;
constexpr int kFrameWidth = 369, kFrameHeight = 297;
const int kColumnWidths[4] = {83, 82, 84, 86};

}  // namespace

TIncompatSimDialog::TIncompatSimDialog(QWidget* parent)
    : TInlcusionsSimDialog(StageKind::IncompatibilityRun, parent) {
    // Widens the base's three-column table, so the least size and the dialog's size have to be
    // worked out again below.
    StringGrid1->SetColCount(4);
    for (int c = 0; c < 4; ++c) StringGrid1->SetColWidth(c, kColumnWidths[c]);
    StringGrid1->FitColumn(0, {tr("Объем"), QString::number(kMaxSampleSize)});
    for (int c = 1; c < 3; ++c) StringGrid1->FitColumn(c, {tr("Частота W"), FormatFreq(0.5)});
    StringGrid1->FitColumn(3, {tr("Частота WUW"), FormatFreq(0.5)});
    // At its least the table scrolls sideways rather than the stage standing
    // wider than the room beside the progress tree.
    StringGrid1->setMinimumSize(kGridWidth, kGridHeight);
    const QSize least = minimumSizeHint();
    resize(std::max(kFrameWidth, least.width()), std::max(kFrameHeight, least.height()));
    layout()->activate();
}

std::string TIncompatSimDialog::BuildPairs() const {
    return Experiment() ? IncompatiblePairs(*Experiment()) : std::string();
}

QString TIncompatSimDialog::Statement(char x, char y, char) const {
    return tr("%1 несовместно с %2").arg(QChar(x), QChar(y));
}

QStringList TIncompatSimDialog::ResultHeaders(char x, char y) const {
    // The base names its third curve by the third text, so it can't be left out.
    return {tr("Частота %1").arg(QChar(x)), tr("Частота %1").arg(QChar(y)),
            tr("Частота %1∪%2").arg(QChar(x), QChar(y))};
}

QStringList TIncompatSimDialog::ResultCells(const RowCounts& row) const {
    // With 50 trials of X, 30 of Y and none of both in 100, the last cell shows 0.5 + 0.3 - 0 =
    // 0.8.
    const SimResult f = PairFrequencies(row.Counts, row.Trials);
    return {FormatFreq(f.FreqX), FormatFreq(f.FreqY), FormatFreq(f.FreqX + f.FreqY - f.FreqXY)};
}
