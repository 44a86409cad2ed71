#pragma once

#include <string>

#include "stages/inclsimdlg.h"

// Stage "Свойство сложения частот": for a statement "X несовместно с Y" a run
// shows, per sample size, the frequencies of X, of Y and of "X or Y", which
// for incompatible events is the sum of the two.
class TIncompatSimDialog : public TInlcusionsSimDialog {
    Q_OBJECT
  public:
    explicit TIncompatSimDialog(QWidget* parent = nullptr);

    // Rebuilds Pairs, the statement list and the default sizes, then
    // activates as every stage does.
    void Activate() override;
    void Setup() override;

    // The incompatible pairs of the current variant, "XY|" each, in the
    // order AB, AC, ..., EF.
    std::string Pairs;
};
