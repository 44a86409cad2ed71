#pragma once

#include <array>
#include <string>

#include "stages/inclsimdlg.h"

class QGroupBox;
class QRadioButton;
class TChartSeries;
class TLineChart;

// Stage "Свойство произведения частот": for a statement "X независимо от Y" or
// "X зависимо с Y" a run shows, per sample size, the frequencies of X and Y
// and their conditional frequencies given the other event, as a table and
// as four curves; for independent events the two kinds stay close.
class TIndependenceSimDialog : public TInlcusionsSimDialog {
    Q_OBJECT
  public:
    explicit TIndependenceSimDialog(QWidget* parent = nullptr);

    // Rebuilds Pairs, the statement list and the default sizes, then
    // activates as every stage does.
    void Activate() override;
    void Setup() override;
    // Shows the table or the chart, as the radio group says.
    void RadioGroup1Click();

    QGroupBox* RadioGroup1;
    QRadioButton* TableButton;
    QRadioButton* GraphButton;
    TLineChart* Chart1;
    std::array<TChartSeries*, 4> Series{};

    // The statement pairs of the current variant: "XY|" for an independent
    // pair, "XY\" for a dependent one, the independent ones first.
    std::string Pairs;
};
