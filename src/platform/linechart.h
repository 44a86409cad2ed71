#pragma once
// A line chart of frequencies against sample sizes, one point per table
// row, in row order. Points given their size stand at their true places on
// a logarithmic axis when the sizes span more than a factor of 20 (the
// student may keep them evenly spaced); otherwise each stands at its
// ordinal (0, 1, 2, ...) with its text label on the axis. The vertical axis
// is a frequency scale, 0 to 1 unless it is zoomed to the data (always, or
// by default for a rare or an almost sure event); dashed lines mark the
// probabilities the curves approach, each in a band of two standard errors.
// Only the newest few curves are chart series with a legend entry; older
// curves and the thin curves of many runs are drawn together as one cached
// layer, so that hundreds of runs cost what a few do. The chart takes its
// colours from the window's palette, saves itself as PNG or SVG and copies
// itself to the clipboard.

#include <QChartView>
#include <QColor>
#include <QList>
#include <QLocale>
#include <QPen>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "platform/contrast.h"

class QAction;
class QCategoryAxis;
class QImage;
class QLineSeries;
class QFontMetrics;
class QMenu;
class QPainter;
class QValueAxis;
class TLineChart;
class TReferenceLayer;
class TCurveLayer;

// Asks the student where to save a picture: the chosen path, or an empty
// text when they cancel. `suggested` is the path offered in the dialog.
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

// Replaces the file dialog (an empty chooser restores it); returns the
// previous chooser. Tests answer with a path of their own.
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

// The curve colours, from a palette that readers with any common colour
// vision deficiency tell apart, each at least 3:1 against the chart's white
// background (the palette's lighter hues darkened to get there). Curves take
// them in this order.
const std::array<QColor, 7>& ChartPalette();
// The same hues for a dark background, each at least 3:1 against it.
const std::array<QColor, 7>& ChartPaletteOnDark();
// The chart's background on the default light palette.
QColor ChartBackground();
// `color` made darker (on a light background) or lighter (on a dark one)
// until it stands `ratio` : 1 against `background`; unchanged when it does.
QColor WithContrast(const QColor& color, const QColor& background, double ratio);

// The frequency scale: its range, the step between ticks and the labels of
// the ticks, each with as many decimals as it takes for neighbours to
// differ. The range lies within [0, 1]: all of it, or with `zoom` the
// values with a little room (never narrower than a hundred-thousandth).
// `pixels` is the axis's height, which sets how many ticks fit.
struct TValueScale {
    double Min = 0;
    double Max = 1;
    double Step = 0.2;
    int Decimals = 1;
    std::vector<double> Ticks;
    QStringList Labels;
};
TValueScale ComputeValueScale(const std::vector<double>& values, bool zoom, double pixels,
                              const QLocale& locale = QLocale());

// A sample size as a label too wide for its place may be written: 1000 and
// more with the unit's letter, 2500 as "2,5k", 2147483647 as "2,1G" (in the
// locale's decimals); other texts as they are.
QString ShortSizeLabel(const QString& size, const QLocale& locale = QLocale());

// A probability the curves approach: a dashed line at `Value`, labelled
// ("P(B) = 5/16") and drawn in the colour of its curve, and the band of two
// standard errors around it at every ordinal, `HalfWidth[i]` wide on each
// side (none where the entry is not finite or past the end).
struct TChartReference {
    QString Label;
    double Value = 0;
    QColor Color;
    std::vector<double> HalfWidth;
};

// One curve of a TLineChart, owned by it.
class TChartSeries : public QObject {
    Q_OBJECT
  public:
    void SetTitle(const QString& title);
    QString Title() const;
    void SetColor(const QColor& color);
    QColor Color() const;
    // Solid, dashed, dotted, ...: what tells curves apart without colour.
    void SetStyle(Qt::PenStyle style);
    Qt::PenStyle Style() const;

    // Adds a point after the last one. A point coloured unlike its series
    // shows its own colour on its marker. `tip` is what hovering the point
    // shows (its size, count and frequency).
    // `size` is the sample size the point stands for, its place on a
    // logarithmic axis (none when not finite).
    void AddPoint(double value, const QString& label, const QColor& color,
                  const QString& tip = QString(),
                  double size = std::numeric_limits<double>::quiet_NaN());
    // Removes every point.
    void Clear();

    int Count() const { return int(values_.size()); }
    double Value(int i) const { return values_.at(i); }
    QString Label(int i) const { return labels_.at(i); }
    QColor PointColor(int i) const { return colors_.at(i); }
    QString Tip(int i) const { return tips_.at(i); }
    double Size(int i) const { return sizes_.at(std::size_t(i)); }

    // The chart series that draws this curve, with its points brought up to
    // date; none for a curve drawn in the chart's layer of older curves.
    QLineSeries* Line() const;
    // A thin curve: one of many runs, drawn in the layer, never in the legend.
    bool Thin() const { return thin_; }
    // Drawn as a chart series, with a legend entry: one of the newest few.
    bool Listed() const { return line_ != nullptr; }

  private:
    friend class TLineChart;
    friend class TCurveLayer;
    TChartSeries(TLineChart* chart, QLineSeries* line, bool thin);
    QPen Pen() const { return pen_; }

    TLineChart* chart_;
    QLineSeries* line_;  // null once the curve is drawn in the layer
    bool thin_ = false;
    bool pending_ = true;  // points not yet handed to the line
    QPen pen_;
    QString title_;
    std::vector<double> values_;
    std::vector<double> sizes_;
    QStringList labels_;
    QList<QColor> colors_;
    QStringList tips_;
};

class TLineChart : public QChartView {
    Q_OBJECT
  public:
    explicit TLineChart(QWidget* parent = nullptr);
    ~TLineChart() override;

    void SetTitle(const QString& title);
    QString Title() const;
    void SetBottomAxisTitle(const QString& title);
    void SetLeftAxisTitle(const QString& title);
    // The axes named as every chart of frequencies names them, on screen
    // and on a page: "Количество опытов", "Частота" (with ", шкала
    // приближена" while the scale is zoomed).
    void NameFrequencyAxes();
    void SetLegendVisible(bool visible);
    // The least size the chart is drawn at, in the drawing's pixels (those
    // of a 13-pixel text): it grows with the application's font, as the
    // texts in it do. In a scrolled view the chart is never larger than the
    // view (down to a floor), so that scrolling brings it in whole.
    void SetLeastSize(int width, int height);
    bool LegendVisible() const;
    // The left axis as a plain scale: no axis line, dashed grid lines.
    void SetLeftAxisLineVisible(bool visible);
    void SetLeftGridDashed(bool dashed);

    // A new, empty line series, owned by the chart and shown in it. A thin
    // one is drawn one pixel wide in the layer of older curves.
    TChartSeries* AddSeries(bool thin = false);
    // Curves kept as chart series with a legend entry; older ones are drawn
    // in the layer.
    static constexpr int kLiveCurves = 6;
    // A last legend entry for the curves it does not list ("ещё 40
    // запусков"), drawn with `pen`; none when `text` is empty.
    void SetLegendNote(const QString& text, const QPen& pen = QPen());
    QString LegendNote() const { return legendNote_; }
    // Brings the drawn chart up to date now rather than on the next frame:
    // a run calls it at its end.
    void UpdateNow();
    // Removes and destroys every series.
    void RemoveAllSeries();
    int SeriesCount() const { return int(series_.size()); }
    TChartSeries* Series(int i) const { return series_.at(i); }

    // The probabilities marked on the chart, replacing those shown.
    void SetReferences(std::vector<TChartReference> references);
    const std::vector<TChartReference>& References() const { return references_; }
    // Whether the lines (with their labels) and the bands are drawn; the
    // student's choice is remembered between runs of the program.
    bool ReferencesShown() const;
    bool BandsShown() const;
    // The frequency axis fitted to the values rather than 0 to 1.
    bool ZoomedToData() const;
    void SetZoomToData(bool zoom);
    // Whether the frequency axis is drawn zoomed now: fitted to the data by
    // choice, or to the band and the data of a probability below 0.1 or
    // above 0.9 while "RareZoom" is checked. The axis says so in its title.
    bool Zoomed();
    // The sizes at their true places on a logarithmic axis: the student's
    // choice, and whether the points shown are drawn so now.
    bool LogScaleChosen() const;
    void SetLogScale(bool log);
    bool LogScale();
    // The horizontal place of point `i` of `s` as plotted, in the axis's
    // own units (the ordinal, or the size's decimal logarithm).
    double XOf(const TChartSeries* s, int i);
    // The point in the view's pixels where value (x, y) is drawn.
    QPointF ViewPoint(double x, double y);

    // What the horizontal axis shows at ordinal 0, 1, ...: the label of the
    // newest series that has a point there (written short where that shows
    // more of them, see ShortSizeLabel), or an empty text where labels are
    // thinned out to stand whole; on the logarithmic axis, its powers of ten.
    QStringList AxisLabels();
    // The angle the labels are drawn at: 0, for they are never turned (a
    // turned label gets no more room than one side by side).
    int AxisLabelAngle();
    // The frequency axis as it is drawn now.
    TValueScale ValueScale();
    QValueAxis* LeftAxis() const { return valueAxis_; }
    QCategoryAxis* BottomAxis() const { return categoryAxis_; }
    // What the chart is drawn in, from the window's palette.
    QColor Background() const;
    QColor TextColor() const;
    // Curve colour i of the palette that suits the background.
    QColor CurveColor(int i) const;
    // The colour a label of a line in `lineColor` is written in: the same
    // hue, with a text's contrast against the background.
    QColor LabelColor(const QColor& lineColor) const;
    // What a screen reader says of the chart: its curves with their last
    // frequencies, and the probability lines.
    QString Description();

    // What hovering the view at `pos` shows: the tip of the nearest point
    // within a few pixels, newest curves first; empty elsewhere.
    QString TipAt(const QPoint& pos);

    // The title the saved and copied pictures carry above the chart (the
    // variant, the task, the events), and the file name offered for them,
    // without extension.
    void SetExportTitle(const QString& title);
    QString ExportTitle() const { return exportTitle_; }
    void SetExportName(const QString& name);
    QString ExportName() const { return exportName_; }

    // The picture with its title, at twice the size on screen or more.
    QImage ExportImage();
    // Writes the picture to `path` as PNG or as SVG (by the extension); the
    // error text is empty on success.
    QString WritePicture(const QString& path);
    // Draws the chart, laid out at its size on screen, into `target`,
    // keeping its proportions; vector on a vector device.
    void Render(QPainter& painter, const QRectF& target);
    // The same for a page: laid out at a width of its own in the target's
    // shape, whatever the chart's size in the window, so that a report
    // shows the same chart from a maximised window, a small one or none.
    void RenderOnPage(QPainter& painter, const QRectF& target);
    // The axis titles a page gives a chart whose axes the window leaves
    // unnamed (the window's room goes to the points).
    void SetPageAxisTitles(const QString& bottom, const QString& left);

    // The chart's context menu: "Сохранить график…", "Копировать график",
    // then the three checkable choices of what is shown.
    QMenu* ChartMenu;
    QAction* SaveChart;
    QAction* CopyChart;
    QAction* ZoomToData;
    QAction* RareZoom;
    QAction* LogAxis;
    QAction* ShowProbability;
    QAction* ShowBand;
    // Asks for a file and writes the chart into it, as PNG or SVG. Nothing
    // is written unless the student chooses a file; a file that cannot be
    // written is reported in the exception box.
    void SaveChartAs();
    void CopyChartToClipboard();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    friend class TChartSeries;
    friend class TReferenceLayer;
    friend class TCurveLayer;
    void Retire();
    void ApplyPalette();
    void PlaceLegendNote();
    bool RareReference() const;
    // The horizontal place of ordinal k: itself, or the decimal logarithm of
    // the size the newest series reaching it has there.
    double OrdinalX(int k) const;
    QString pageBottomTitle_, pageLeftTitle_;
    void RenderAt(QPainter& painter, const QRectF& target, const QSizeF& layoutSize);
    // The probability lines and bands drawn again (after a layout).
    void RefreshReferences();
    // Points were added or removed: the axes follow on the next pass of the
    // event loop, or at once when asked for.
    void Changed();
    void UpdateAxes();
    // The parts of UpdateAxes, each a concern of its own: whether the sizes
    // stand on the logarithmic axis (and their range), the points handed to
    // the live curves, the ordinals' labels, the size axis on either scale
    // (each returning the right margin its last label needs), the
    // frequency scale with its title, the legend's place, the title.
    bool ChooseLogScale(double& least, double& most) const;
    void RefreshCurves(bool modeChanged);
    QStringList OrdinalLabels();
    int LayOutDecades(double least, double most, double plotWidth, const QFontMetrics& fm);
    int LayOutOrdinals(const QStringList& labels, double plotWidth, const QFontMetrics& fm);
    void UpdateValueScale(int points, const QRectF& plot);
    // The legend beside the plot where that leaves the plot most of the
    // chart's width, below it otherwise; the room it takes at the bottom.
    void PlaceLegend();
    qreal PlaceLegendBelow(qreal chartWidth);
    qreal LegendEntryWidth() const;
    // Room around the chart inside its view.
    static constexpr int kLegendMargin = 2;
    void FitTitle();
    // The parts of the constructor: the axes with the layers drawn over
    // the plot, the context menu, and the menu's choices read and kept.
    void CreateAxes();
    void CreateMenu();
    void RememberChoices();
    void ReadSettings();
    void ApplyLeastSize();
    // No larger than the scrolled view it stands in, watched from its first
    // showing on.
    void WatchTheView();
    void FitTheView();
    QSize leastSize_;
    QWidget* view_ = nullptr;
    QSize ExportSize() const;
    void DrawExportTitle(QPainter& painter, const QRectF& band) const;
    int ExportTitleHeight(int width) const;

    std::vector<TChartSeries*> series_;
    std::vector<TChartReference> references_;
    QCategoryAxis* categoryAxis_;
    QValueAxis* valueAxis_;
    TReferenceLayer* layer_;
    TCurveLayer* curves_;
    QLineSeries* note_ = nullptr;
    QString legendNote_;
    QPen notePen_;
    QString leftTitle_;
    std::vector<double> ordinalX_;
    bool log_ = false;  // the points are placed on the logarithmic axis
    bool zoomed_ = false;
    qreal legendWidest_ = 0;
    qreal laidOutWidth_ = 0;
    QString title_;
    qint64 lastFlush_ = 0;
    TValueScale scale_;
    QStringList shownLabels_;
    QString exportTitle_;
    QString exportName_;
    bool dirty_ = false;
    bool scheduled_ = false;
};
