#include "stages/incompatsimdlg.h"

#include <QComboBox>

#include "model/experiment.h"
#include "platform/convert.h"
#include "platform/stringgrid.h"
#include "stages/statements.h"

TIncompatSimDialog::TIncompatSimDialog(QWidget* parent) : TInlcusionsSimDialog(parent) {
    StringGrid1->setGeometry(0, 40, 369, 257);
    StringGrid1->SetColCount(4);
    const int widths[4] = {83, 82, 84, 86};
    for (int c = 0; c < 4; ++c) StringGrid1->SetColWidth(c, widths[c]);
    GrowToHold(369, 297);
}

void TIncompatSimDialog::Activate() {
    Pairs = CurrentExperiment ? IncompatiblePairs(*CurrentExperiment) : std::string();
    FillStatements(Pairs, QStringLiteral(" несовместно с "));
    SetDefaultSizes([](int r) { return 50LL * r; });
    TDialogFrame::Activate();
}

void TIncompatSimDialog::Setup() {
    char x = 0, y = 0;
    if (running_ || !CurrentExperiment || !SelectedPair(Pairs, x, y)) return;
    StringGrid1->SetCells(1, 0, QStringLiteral("Частота %1").arg(QChar(x)));
    StringGrid1->SetCells(2, 0, QStringLiteral("Частота %1").arg(QChar(y)));
    StringGrid1->SetCells(3, 0, QStringLiteral("Частота %1U%2").arg(QChar(x), QChar(y)));
    RunRows(x, y, EmptySize::Error, [this](int row, int, const SimResult& res) {
        StringGrid1->SetCells(1, row, FormatFreq(res.FreqX));
        StringGrid1->SetCells(2, row, FormatFreq(res.FreqY));
        StringGrid1->SetCells(3, row, FormatFreq(res.FreqX + res.FreqY - res.FreqXY));
    });
}
