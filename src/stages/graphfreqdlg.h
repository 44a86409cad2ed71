#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stagekit/dlgframe.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TLineChart;
class TOneTrialPanel;
class TSimRun;
class TStringGrid;

// Stage "Зависимость частоты от числа опытов": the student picks an event and
// lists sample sizes; a run simulates a fresh series of trials for every
// size and plots the event's frequency against the sizes, in table order,
// beside a line at the event's probability and its band of two standard
// errors. Many runs at once draw a funnel of thin paths closing in on the
// probability. The stage opens on the event of the probability stage and
// runs nothing until the student asks. The table's second column holds the
// frequencies of the last run.
class TGraphFreqDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TGraphFreqDialog(QWidget* parent = nullptr);

    // Shows the stage on the event of the probability stage when it opens
    // afresh for the variant; runs nothing.
    void Activate() override;
    // One run: a new curve, replacing the shown ones while "ReplaceRuns" is
    // chosen. Nothing happens while a run goes on.
    void Setup() override;
    void Button1Click();
    // RunCount->value() runs at once, each a thin path of the funnel; the
    // earlier curves are replaced or kept as for one run.
    void ManyRunsClick();

    // Lets the student wait for a run going on or stop it.
    bool FinishRun() override;
    bool RunActive() const;

    QJsonObject SaveState() const override;
    bool RestoreState(const QJsonObject& state) override;
    QString ReportHtml() const override;
    bool RenderChart(QPainter& painter, const QRectF& target) const override;

    QComboBox* ComboBox1;
    QPushButton* Button1;
    // What a new run does to the curves shown: replaces them, or is added.
    QLabel* RunModeLabel;
    QRadioButton* ReplaceRuns;
    QRadioButton* AddRuns;
    // How many runs the funnel draws, and its button.
    QSpinBox* RunCount;
    QPushButton* ManyRuns;
    TStringGrid* StringGrid1;
    TLineChart* Chart1;
    // The run loop of this stage.
    TSimRun* Run;
    // One trial at a time beside the runs.
    TOneTrialPanel* Trial;

  private:
    // One point of a curve: its table row, its size and the trials in which
    // the event occurred.
    struct Point {
        int Row = 0;
        std::int64_t Trials = 0;
        std::int64_t Count = 0;
    };
    // One curve as it was run: the chart, the frequency column, the saved
    // session and the report are all made from these.
    struct Curve {
        int Variant = 0;  // index in the catalogue, -1 for a table of no variant
        char Event = 'A';
        double P = 0;         // the event's probability
        int Number = 1;       // the run's number among those piled up
        bool Funnel = false;  // one of many runs drawn at once
        std::vector<Point> Points;
    };

    void StartRun(bool funnel);
    void AddCurveToChart(const Curve& c, int index);
    void AddPointToChart(const Curve& c, const Point& p, int index);
    void ShowLegend();
    void EventChanged();
    void ForgetOldestCurves();
    void RebuildChart();
    void ShowManyRunsText();
    void ShowReferences();
    void ShowFrequencyColumn();
    void SetExportNames();
    void LockInputs(bool locked);
    QString CurveTitle(const Curve& c) const;

    std::vector<Curve> curves_;
    int runs_ = 0;
    std::string WorkKey() const;
    // The work the stage was last opened for: a new one opens on its event.
    std::string openedFor_;
    // The work the one-trial panel counts for.
    std::string trialFor_;
    // Funnel runs still to start after the one going on.
    int funnelLeft_ = 0;
    // A run stopped because the stage was put away: no note, no session save.
};
