#pragma once

#include <array>
#include <string>

#include "stages/inclsimdlg.h"

class QGroupBox;
class QRadioButton;
class TChartSeries;
class TLineChart;

// Stage "Свойство произведения частот": for a statement "X независимо от Y" or
// "X зависит от Y" a run shows, per sample size, the frequencies of X and Y
// and their conditional frequencies given the other event, as a table and
// as four curves, each beside a line at its probability; for independent
// events the two kinds approach the same line.
class TIndependenceSimDialog : public TInlcusionsSimDialog {
    Q_OBJECT
  public:
    explicit TIndependenceSimDialog(QWidget* parent = nullptr);

    // Shows the table or the chart, as the radio group says.
    void RadioGroup1Click();

    QJsonObject SaveState() const override;
    bool RestoreState(const QJsonObject& state) override;
    QString ReportHtml() const override;
    bool RenderChart(QPainter& painter, const QRectF& target) const override;

    QGroupBox* RadioGroup1;
    QRadioButton* TableButton;
    QRadioButton* GraphButton;
    TLineChart* Chart1;
    std::array<TChartSeries*, 4> Series{};

    // The statement pairs of the current variant: "XY|" for an independent
    // pair, "XY\" for a dependent one, the independent ones first.
    std::string Pairs;

  protected:
    std::string BuildPairs() const override;
    const std::string& StatementPairs() const override { return Pairs; }
    void SetStatementPairs(const std::string& pairs) override { Pairs = pairs; }
    QString Statement(char x, char y, char terminator) const override;
    long long DefaultSize(int row) const override;
    bool SkipsEmptySizes() const override { return false; }
    int Task() const override { return 4; }
    QStringList ResultHeaders(char x, char y) const override;
    QStringList ResultCells(const RowCounts& row) const override;
    void ShowRow(const RowCounts& row) override;
    void ClearResults() override;
    void RunStarted(char x, char y) override;

  private:
    void ShowReferences();
};
