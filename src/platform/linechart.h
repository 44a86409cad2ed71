#pragma once
// A line chart whose points stand at their ordinal (0, 1, 2, ...) along the
// horizontal axis, each with a text label shown on that axis: the stages
// plot frequencies against sample sizes that are not evenly spaced, one
// point per table row, in row order.

#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QCategoryAxis;
class QLineSeries;
class QMenu;
class QValueAxis;
class TLineChart;

// Asks the student where to save a picture: the chosen path, or an empty
// text when they cancel. `suggested` is the path offered in the dialog.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

// Replaces the file dialog (an empty chooser restores it); returns the
// previous chooser. Tests answer with a path of their own.
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

// One curve of a TLineChart, owned by it.
class TChartSeries : public QObject {
    Q_OBJECT
  public:
    void SetTitle(const QString& title);
    QString Title() const;
    void SetColor(const QColor& color);
    QColor Color() const;

    // Adds a point after the last one. A point coloured unlike its series
    // shows its own colour on its marker.
    void AddPoint(double value, const QString& label, const QColor& color);
    // Removes every point.
    void Clear();

    int Count() const { return int(values_.size()); }
    double Value(int i) const { return values_.at(i); }
    QString Label(int i) const { return labels_.at(i); }
    QColor PointColor(int i) const { return colors_.at(i); }

    QLineSeries* Line() const { return line_; }

  private:
    friend class TLineChart;
    TChartSeries(TLineChart* chart, QLineSeries* line);

    TLineChart* chart_;
    QLineSeries* line_;
    std::vector<double> values_;
    QStringList labels_;
    QList<QColor> colors_;
};

class TLineChart : public QChartView {
    Q_OBJECT
  public:
    explicit TLineChart(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const;
    void SetBottomAxisTitle(const QString& title);
    void SetLeftAxisTitle(const QString& title);
    void SetLegendVisible(bool visible);
    bool LegendVisible() const;
    // The left axis as a plain scale: no axis line, dashed grid lines.
    void SetLeftAxisLineVisible(bool visible);
    void SetLeftGridDashed(bool dashed);

    // A new, empty line series, owned by the chart and shown in it.
    TChartSeries* AddSeries();
    // Removes and destroys every series.
    void RemoveAllSeries();
    int SeriesCount() const { return int(series_.size()); }
    TChartSeries* Series(int i) const { return series_.at(i); }

    // What the horizontal axis shows at ordinal 0, 1, ...: the label of the
    // newest series that has a point there, or an empty text where labels
    // are thinned out to stay readable.
    QStringList AxisLabels();
    // 0 for horizontal labels, -90 when they are turned to fit.
    int AxisLabelAngle();
    QValueAxis* LeftAxis() const { return valueAxis_; }
    QCategoryAxis* BottomAxis() const { return categoryAxis_; }

    // The chart's context menu and its one item, "Сохранить график…".
    QMenu* ChartMenu;
    QAction* SaveChart;
    // Asks for a file and writes the chart as it is shown into it, as PNG.
    // Nothing is written unless the student chooses a file; a file that
    // cannot be written is reported in the exception box.
    void SaveChartAs();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    friend class TChartSeries;
    // Points were added or removed: the axes follow on the next pass of the
    // event loop, or at once when asked for.
    void Changed();
    void UpdateAxes();

    std::vector<TChartSeries*> series_;
    QCategoryAxis* categoryAxis_;
    QValueAxis* valueAxis_;
    QStringList shownLabels_;
    bool dirty_ = false;
    bool scheduled_ = false;
};
