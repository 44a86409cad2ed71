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

    // The incompatible pairs of the current variant, "XY|" each, in the
    // order AB, AC, ..., EF.
    std::string Pairs;

  protected:
    std::string BuildPairs() const override;
    const std::string& StatementPairs() const override { return Pairs; }
    void SetStatementPairs(const std::string& pairs) override { Pairs = pairs; }
    QString Statement(char x, char y, char terminator) const override;
    long long DefaultSize(int row) const override { return 50LL * row; }
    bool SkipsEmptySizes() const override { return false; }
    int Task() const override { return 3; }
    QStringList ResultHeaders(char x, char y) const override;
    QStringList ResultCells(const RowCounts& row) const override;
};
