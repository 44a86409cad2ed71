#include "platform/linechart.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QImage>
#include <QImageWriter>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/application.h"
#include "platform/designfont.h"
#include "platform/layoutmetrics.h"
#include "platform/wholefile.h"

namespace {

// Room left beyond the first and the last point, in steps between points,
// so that the labels at the ends are not cut by the plot's edges.
constexpr double kEndPad = 0.3;
// Room around the chart inside its view.
constexpr int kChartMargin = 2;
// The least a chart shrinks to in a view too small for its drawn size.
constexpr QSize kLeastShown(180, 150);
// Qt Charts pads each axis label this much on either side (a pixel more
// than it does, for rounding); labels stand at least this far apart.
constexpr double kLabelPadding = 5;
constexpr int kLabelGap = 6;
// A zoomed scale is never narrower than this: the tables show five decimals.
constexpr double kNarrowestSpan = 1e-5;
// Room around the values of a zoomed scale, as a share of their spread.
constexpr double kZoomRoom = 0.1;
// About one tick label per this many pixels of axis height.
constexpr double kPixelsPerTick = 40;
constexpr int kFewestTicks = 3;
constexpr int kMostTicks = 11;
// Hovering finds a point this close, in pixels.
constexpr double kHoverRadius = 8;
// Curves are drawn this wide; reference lines thinner.
constexpr qreal kCurveWidth = 2;
constexpr qreal kReferenceWidth = 1.5;
// The band's fill, over white.
constexpr int kBandAlpha = 38;

// Curves of many runs are drawn this wide.
constexpr qreal kThinWidth = 1;
// The chart is redrawn at most once in this many milliseconds while points
// come in: about one screen frame.
constexpr qint64 kFrameMs = 16;
// A probability below this, or above one less it, is zoomed to by default.
constexpr double kRareBelow = 0.1;
// The focus frame's width.
constexpr int kFocusWidth = 2;

const char* const kZoomKey = "chart/zoomToData";
const char* const kRareKey = "chart/zoomRare";
const char* const kLogKey = "chart/logSizes";
const char* const kReferencesKey = "chart/showProbability";
const char* const kBandsKey = "chart/showBand";

// The decimals that write the step exactly: 0.2 one, 0.25 two, 5e-6 six.
int DecimalsFor(double step) {
    for (int d = 0; d < 12; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * scaled) return d;
    }
    return 12;
}

bool HasRepeats(const QStringList& labels) {
    for (int i = 1; i < labels.size(); ++i)
        if (labels[i] == labels[i - 1]) return true;
    return false;
}

}  // namespace

// The lines at the probabilities and their bands: drawn over the plot's
// background and grid and under the curves, so no curve is ever hidden.
class TReferenceLayer : public QGraphicsItem {
  public:
    explicit TReferenceLayer(TLineChart* owner) : QGraphicsItem(owner->chart()), owner_(owner) {
        // Above the grid lines, below the axes' labels and the series.
        setZValue(2.5);
    }
    QRectF boundingRect() const override { return owner_->chart()->plotArea(); }
    void Refresh() {
        prepareGeometryChange();
        update();
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    // Where a value and an ordinal are drawn in the plot as the axes stand.
    struct Map {
        QRectF plot;
        double lo, hi, from, to;
        const TLineChart* owner;
        double Y(double v) const { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); }
        double X(std::size_t k) const {
            return plot.left() + (owner->OrdinalX(int(k)) - from) / (to - from) * plot.width();
        }
    };
    void PaintBand(QPainter& painter, const Map& map, const TChartReference& r) const;
    void PaintLines(QPainter& painter, const Map& map) const;

    TLineChart* owner_;
};

void TReferenceLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF plot = owner_->chart()->plotArea();
    const std::vector<TChartReference>& refs = owner_->references_;
    if (refs.empty() || plot.width() < 2 || plot.height() < 2) return;
    const bool lines = owner_->ReferencesShown();
    const bool bands = owner_->BandsShown();
    if (!lines && !bands) return;
    const Map map{plot,
                  owner_->valueAxis_->min(),
                  owner_->valueAxis_->max(),
                  owner_->categoryAxis_->min(),
                  owner_->categoryAxis_->max(),
                  owner_};
    if (!(map.hi > map.lo) || !(map.to > map.from)) return;
    painter->save();
    painter->setClipRect(plot);
    painter->setRenderHint(QPainter::Antialiasing);
    if (bands)
        for (const TChartReference& r : refs) PaintBand(*painter, map, r);
    if (lines) PaintLines(*painter, map);
    painter->restore();
}

void TReferenceLayer::PaintBand(QPainter& painter, const Map& map, const TChartReference& r) const {
    QColor fill = r.Color;
    fill.setAlpha(kBandAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const auto top = [&](std::size_t k) { return map.Y(std::min(1.0, r.Value + r.HalfWidth[k])); };
    const auto bottom = [&](std::size_t k) {
        return map.Y(std::max(0.0, r.Value - r.HalfWidth[k]));
    };
    // One polygon per stretch of ordinals that have a band.
    std::size_t i = 0;
    while (i < r.HalfWidth.size()) {
        while (i < r.HalfWidth.size() && !std::isfinite(r.HalfWidth[i])) ++i;
        std::size_t j = i;
        while (j < r.HalfWidth.size() && std::isfinite(r.HalfWidth[j])) ++j;
        if (j - i == 1) {
            // A band of one point is a short upright bar.
            const double x = map.X(i);
            painter.drawPolygon(
                QPolygonF(QRectF(QPointF(x - 3, top(i)), QPointF(x + 3, bottom(i)))));
        } else if (j > i) {
            QPolygonF band;
            for (std::size_t k = i; k < j; ++k) band << QPointF(map.X(k), top(k));
            for (std::size_t k = j; k-- > i;) band << QPointF(map.X(k), bottom(k));
            painter.drawPolygon(band);
        }
        i = j;
    }
}

void TReferenceLayer::PaintLines(QPainter& painter, const Map& map) const {
    // In the scene's own pixels, as the axes' labels are: a size in points
    // is taken at the resolution of the device the scene is drawn on (a
    // printer, a PDF page), and the labels would outgrow their boxes.
    QFont font = owner_->valueAxis_->labelsFont();
    if (font.pixelSize() <= 0) font.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    const QFontMetricsF fm(font);
    painter.setFont(font);
    // Labels at the right end, just above their lines, moved apart where
    // two would overlap.
    struct Placed {
        QRectF box;
        const TChartReference* ref;
    };
    std::vector<Placed> placed;
    const QRectF& plot = map.plot;
    for (const TChartReference& r : owner_->references_) {
        const double y = map.Y(r.Value);
        QPen pen(r.Color, kReferenceWidth, Qt::DashLine);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const QSizeF size(fm.horizontalAdvance(r.Label) + 6, fm.height() + 2);
        placed.push_back(
            {QRectF(QPointF(plot.right() - size.width() - 2, y - size.height()), size), &r});
    }
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.box.top() < b.box.top(); });
    for (std::size_t k = 0; k < placed.size(); ++k) {
        QRectF& box = placed[k].box;
        if (box.top() < plot.top()) box.moveTop(plot.top());
        if (k > 0 && box.top() < placed[k - 1].box.bottom())
            box.moveTop(placed[k - 1].box.bottom());
        if (box.bottom() > plot.bottom()) box.moveBottom(plot.bottom());
    }
    QColor under = owner_->Background();
    under.setAlpha(215);
    for (const Placed& p : placed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(under);
        painter.drawRect(p.box);
        painter.setPen(owner_->LabelColor(p.ref->Color));
        painter.drawText(p.box, Qt::AlignCenter, p.ref->Label);
    }
}

// The curves that are not chart series: older runs and the thin curves of
// many runs, drawn together under the live curves and cached as one picture
// that is redrawn only when they or the axes change.
class TCurveLayer : public QGraphicsItem {
  public:
    explicit TCurveLayer(TLineChart* owner) : QGraphicsItem(owner->chart()), owner_(owner) {
        setZValue(2.7);
    }
    QRectF boundingRect() const override { return owner_->chart()->plotArea(); }
    // Everything drawn anew on the next paint (curves gone or restyled).
    void Refresh() {
        cached_ = QPixmap();
        drawn_.clear();
        prepareGeometryChange();
        update();
    }
    // Whether some of the curve's points are on the picture kept.
    bool Drew(const TChartSeries* s) const {
        const auto it = drawn_.find(s);
        return it != drawn_.end() && it->second > 0;
    }
    // Points or curves added: only they are drawn onto the picture kept,
    // unless the axes moved meanwhile.
    void Extend() {
        prepareGeometryChange();
        update();
    }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QRectF plot = owner_->chart()->plotArea();
        if (plot.width() < 2 || plot.height() < 2) return;
        // A picture for the screen is kept and drawn again as it is; a
        // vector device (a page, an SVG file) gets the lines themselves.
        const QPaintDevice* device = painter->device();
        const bool raster = device && (device->devType() == QInternal::Widget ||
                                       device->devType() == QInternal::Pixmap ||
                                       device->devType() == QInternal::Image);
        if (!raster) {
            DrawCurves(*painter, plot, plot.topLeft(), nullptr);
            return;
        }
        const qreal dpr = device->devicePixelRatioF();
        const QSize pixels = (plot.size() * dpr).toSize();
        const double key[6] = {owner_->valueAxis_->min(),
                               owner_->valueAxis_->max(),
                               owner_->categoryAxis_->min(),
                               owner_->categoryAxis_->max(),
                               dpr,
                               owner_->log_ ? 1.0 : 0.0};
        if (cached_.isNull() || cached_.size() != pixels || cachedRect_ != plot ||
            !std::equal(std::begin(key), std::end(key), std::begin(cachedKey_))) {
            cached_ = QPixmap(pixels);
            cached_.setDevicePixelRatio(dpr);
            cached_.fill(Qt::transparent);
            drawn_.clear();
            cachedRect_ = plot;
            std::copy(std::begin(key), std::end(key), std::begin(cachedKey_));
        }
        {
            QPainter p(&cached_);
            DrawCurves(p, plot, QPointF(0, 0), &drawn_);
        }
        painter->drawPixmap(plot.topLeft(), cached_);
    }

  private:
    // The older and the thin curves, with the plot's top left at `origin`;
    // with `drawn`, only the points past those it counts, which it then
    // counts too.
    void DrawCurves(QPainter& painter, const QRectF& plot, const QPointF& origin,
                    std::unordered_map<const TChartSeries*, int>* drawn) {
        const double lo = owner_->valueAxis_->min(), hi = owner_->valueAxis_->max();
        const double from = owner_->categoryAxis_->min(), to = owner_->categoryAxis_->max();
        if (!(hi > lo) || !(to > from)) return;
        painter.save();
        painter.setClipRect(QRectF(origin, plot.size()));
        painter.setRenderHint(QPainter::Antialiasing);
        for (const TChartSeries* s : owner_->series_) {
            if (s->line_ || s->Count() == 0) continue;
            int first = 0;
            if (drawn) {
                int& done = (*drawn)[s];
                if (done >= s->Count()) continue;
                // The segment to the first new point starts at the last one drawn.
                first = std::max(0, done - 1);
                done = s->Count();
            }
            painter.setPen(s->Pen());
            QPolygonF line;
            const auto flush = [&] {
                if (line.size() > 1)
                    painter.drawPolyline(line);
                else if (line.size() == 1)
                    painter.drawPoint(line.front());
                line.clear();
            };
            for (int i = first; i < s->Count(); ++i) {
                const double v = s->Value(i);
                if (!std::isfinite(v)) {
                    flush();
                    continue;
                }
                line << QPointF(origin.x() + (PlacedX(s, i) - from) / (to - from) * plot.width(),
                                origin.y() + plot.height() - (v - lo) / (hi - lo) * plot.height());
            }
            flush();
        }
        painter.restore();
    }

    // As the axes stand now: never brings them up to date, which would
    // throw away the picture being drawn.
    double PlacedX(const TChartSeries* s, int i) const {
        return owner_->log_ ? std::log10(s->Size(i)) : double(i);
    }

    TLineChart* owner_;
    QPixmap cached_;
    std::unordered_map<const TChartSeries*, int> drawn_;
    QRectF cachedRect_;
    double cachedKey_[6] = {};
};

const std::array<QColor, 7>& ChartPalette() {
    // The hues of the Okabe–Ito palette; orange, sky blue and reddish purple
    // darkened just enough to stand out from white.
    static const std::array<QColor, 7> palette = {
        QColor(0x00, 0x9E, 0x73),  // bluish green
        QColor(0x00, 0x72, 0xB2),  // blue
        QColor(0xD5, 0x5E, 0x00),  // vermillion
        QColor(0xC3, 0x74, 0xA0),  // reddish purple
        QColor(0xBC, 0x82, 0x00),  // orange
        QColor(0x47, 0x95, 0xC1),  // sky blue
        QColor(0x00, 0x00, 0x00),  // black
    };
    return palette;
}

const std::array<QColor, 7>& ChartPaletteOnDark() {
    // Okabe–Ito as they are (they stand out from a dark ground), blue and
    // vermillion lightened, and white for black.
    static const std::array<QColor, 7> palette = {
        QColor(0x00, 0x9E, 0x73), QColor(0x3D, 0x9B, 0xE0), QColor(0xF0, 0x72, 0x1A),
        QColor(0xCC, 0x79, 0xA7), QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
        QColor(0xFF, 0xFF, 0xFF),
    };
    return palette;
}

QColor ChartBackground() {
    return Qt::white;
}

namespace {

// A size on the logarithmic axis: written out up to 5000, as m·10ⁿ past it,
// so that a label stays as narrow as the decade it marks.
QString PowerLabel(int m, int power) {
    if (power < 4) return QString::number(qint64(std::llround(m * std::pow(10.0, power))));
    static const char16_t kSuperscript[10] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074,
                                              0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    QString exponent;
    for (const QChar c : QString::number(power)) exponent += QChar(kSuperscript[c.digitValue()]);
    return (m == 1 ? QString() : QString::number(m) + QChar(0x00B7)) + "10" + exponent;
}

double Luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

bool IsDark(const QColor& background) {
    return Luminance(background) < 0.18;
}

}  // namespace

QColor WithContrast(const QColor& color, const QColor& background, double ratio) {
    if (ContrastRatio(color, background) >= ratio) return color;
    // Towards the far end from the background, in small steps of the mix.
    const QColor end = Luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int k = 1; k <= 20; ++k) {
        const double t = k / 20.0;
        const QColor mixed =
            QColor::fromRgbF(float(color.redF() * (1 - t) + end.redF() * t),
                             float(color.greenF() * (1 - t) + end.greenF() * t),
                             float(color.blueF() * (1 - t) + end.blueF() * t), color.alphaF());
        if (ContrastRatio(mixed, background) >= ratio) return mixed;
    }
    return end;
}

TValueScale ComputeValueScale(const std::vector<double>& values, bool zoom, double pixels,
                              const QLocale& locale) {
    TValueScale s;
    double lo = 0, hi = 1;
    if (zoom) {
        bool any = false;
        for (double v : values) {
            if (!std::isfinite(v)) continue;
            v = std::clamp(v, 0.0, 1.0);
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
        if (!any) {
            lo = 0;
            hi = 1;
        } else {
            const double room = std::max((hi - lo) * kZoomRoom, (kNarrowestSpan - (hi - lo)) / 2);
            lo -= std::max(0.0, room);
            hi += std::max(0.0, room);
            // Kept inside [0, 1] by sliding, so the span stays.
            if (lo < 0) hi = std::min(1.0, hi - lo), lo = 0;
            if (hi > 1) lo = std::max(0.0, lo - (hi - 1)), hi = 1;
        }
    }
    const int wanted = std::clamp(int(std::floor(std::max(0.0, pixels) / kPixelsPerTick)) + 1,
                                  kFewestTicks, kMostTicks);
    const double span = hi - lo;
    const double raw = span / (wanted - 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (span / (m * magnitude) <= wanted - 1 + 1e-9) {
            step = m * magnitude;
            break;
        }
    }
    // The range runs from tick to tick where that stays within [0, 1].
    s.Min = std::max(0.0, std::floor(lo / step + 1e-9) * step);
    s.Max = std::min(1.0, std::ceil(hi / step - 1e-9) * step);
    // Rounding of the multiples must not cut off the values themselves.
    s.Min = std::max(0.0, std::min(s.Min, lo));
    s.Max = std::min(1.0, std::max(s.Max, hi));
    if (!(s.Max > s.Min)) s.Max = std::min(1.0, s.Min + step);
    if (!(s.Max > s.Min)) s.Min = std::max(0.0, s.Max - step);
    s.Step = step;
    for (long long k = static_cast<long long>(std::ceil(s.Min / step - 1e-9));; ++k) {
        const double t = double(k) * step;
        if (t > s.Max + step * 1e-6) break;
        s.Ticks.push_back(std::clamp(t, 0.0, 1.0));
    }
    // Enough decimals for the step, and more should rounding still make two
    // neighbours read alike.
    for (s.Decimals = DecimalsFor(step); s.Decimals <= 12; ++s.Decimals) {
        s.Labels.clear();
        for (double t : s.Ticks) s.Labels << locale.toString(t, 'f', s.Decimals);
        if (!HasRepeats(s.Labels)) break;
    }
    return s;
}

TChartSeries::TChartSeries(TLineChart* chart, QLineSeries* line, bool thin)
    : QObject(chart), chart_(chart), line_(line), thin_(thin) {
    if (line_) pen_ = line_->pen();
}

void TChartSeries::SetTitle(const QString& title) {
    title_ = title;
    if (line_) line_->setName(title);
}

QString TChartSeries::Title() const {
    return title_;
}

void TChartSeries::SetColor(const QColor& color) {
    if (!line_ && chart_->curves_->Drew(this)) chart_->curves_->Refresh();
    pen_.setColor(color);
    if (line_) line_->setPen(pen_);
    chart_->Changed();
}

QColor TChartSeries::Color() const {
    return pen_.color();
}

void TChartSeries::SetStyle(Qt::PenStyle style) {
    if (!line_ && chart_->curves_->Drew(this)) chart_->curves_->Refresh();
    pen_.setStyle(style);
    if (line_) line_->setPen(pen_);
    chart_->Changed();
}

Qt::PenStyle TChartSeries::Style() const {
    return pen_.style();
}

void TChartSeries::AddPoint(double value, const QString& label, const QColor& color,
                            const QString& tip, double size) {
    values_.push_back(value);
    sizes_.push_back(size);
    labels_.append(label);
    colors_.append(color);
    tips_.append(tip);
    // Handed to the line once per frame: a run of many rows rebuilds the
    // chart's items once, not per row.
    pending_ = true;
    chart_->Changed();
}

void TChartSeries::Clear() {
    chart_->curves_->Refresh();
    values_.clear();
    sizes_.clear();
    labels_.clear();
    colors_.clear();
    tips_.clear();
    pending_ = true;
    chart_->Changed();
}

QLineSeries* TChartSeries::Line() const {
    if (pending_ || chart_->dirty_) chart_->UpdateAxes();
    return line_;
}

TLineChart::TLineChart(QWidget* parent) : QChartView(parent) {
    setObjectName("Chart1");
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);

    QChart* c = chart();
    c->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    c->setBackgroundRoundness(0);
    c->setPlotAreaBackgroundVisible(true);
    c->setDropShadowEnabled(false);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setLocalizeNumbers(true);
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setTitleFont(font());
    c->legend()->setFont(font());
    // The legend draws each curve's line, dashes and all.
    c->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    // A name cut for room is read whole on hovering it.
    c->legend()->setShowToolTips(true);
    c->legend()->hide();

    CreateAxes();

    // Read by the keyboard too: the focus shows as a frame.
    setFocusPolicy(Qt::StrongFocus);
    ApplyPalette();

    CreateMenu();
    RememberChoices();
    UpdateAxes();
}

void TLineChart::CreateAxes() {
    QChart* c = chart();
    categoryAxis_ = new QCategoryAxis(this);
    categoryAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categoryAxis_->setLabelsFont(font());
    categoryAxis_->setTitleFont(font());
    categoryAxis_->setGridLineVisible(false);
    valueAxis_ = new QValueAxis(this);
    valueAxis_->setLabelsFont(font());
    valueAxis_->setTitleFont(font());
    valueAxis_->setTickType(QValueAxis::TicksDynamic);
    c->addAxis(categoryAxis_, Qt::AlignBottom);
    c->addAxis(valueAxis_, Qt::AlignLeft);
    layer_ = new TReferenceLayer(this);
    curves_ = new TCurveLayer(this);
    connect(c, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
        // The labels of the size axis are laid out for the plot's width.
        if (std::abs(plot.width() - laidOutWidth_) > 1) Changed();
        layer_->Refresh();
        curves_->Refresh();
    });
}

void TLineChart::CreateMenu() {
    ChartMenu = new QMenu(this);
    ChartMenu->setObjectName("ChartMenu");
    SaveChart = ChartMenu->addAction(tr("Сохранить график…"));
    SaveChart->setObjectName("SaveChart");
    connect(SaveChart, &QAction::triggered, this, &TLineChart::SaveChartAs);
    CopyChart = ChartMenu->addAction(tr("Копировать график"));
    CopyChart->setObjectName("CopyChart");
    connect(CopyChart, &QAction::triggered, this, &TLineChart::CopyChartToClipboard);
    ChartMenu->addSeparator();
    ZoomToData = ChartMenu->addAction(tr("Масштаб по данным"));
    ZoomToData->setObjectName("ZoomToData");
    ZoomToData->setCheckable(true);
    RareZoom = ChartMenu->addAction(tr("Приближать редкие события"));
    RareZoom->setObjectName("RareZoom");
    RareZoom->setCheckable(true);
    RareZoom->setToolTip(
        tr("Шкала частоты по полосе и данным, когда вероятность меньше 0,1 или больше 0,9"));
    LogAxis = ChartMenu->addAction(tr("Логарифмическая шкала объемов"));
    LogAxis->setObjectName("LogAxis");
    LogAxis->setCheckable(true);
    ShowProbability = ChartMenu->addAction(tr("Линии вероятностей"));
    ShowProbability->setObjectName("ShowProbability");
    ShowProbability->setCheckable(true);
    ShowBand = ChartMenu->addAction(tr("Полосы ±2 стандартные ошибки"));
    ShowBand->setObjectName("ShowBand");
    ShowBand->setCheckable(true);
}

void TLineChart::RememberChoices() {
    ReadSettings();
    // The student's choices hold for every chart and the next start.
    const auto remember = [this](QAction* a, const char* key) {
        connect(a, &QAction::triggered, this, [this, key](bool on) {
            QSettings().setValue(QString::fromLatin1(key), on);
            UpdateAxes();
            layer_->Refresh();
        });
    };
    remember(ZoomToData, kZoomKey);
    remember(RareZoom, kRareKey);
    remember(LogAxis, kLogKey);
    remember(ShowProbability, kReferencesKey);
    remember(ShowBand, kBandsKey);
}

TLineChart::~TLineChart() = default;

void TLineChart::SetLeastSize(int width, int height) {
    leastSize_ = QSize(width, height);
    ApplyLeastSize();
}

void TLineChart::ApplyLeastSize() {
    if (leastSize_.isEmpty()) return;
    FitTheView();
}

void TLineChart::WatchTheView() {
    if (view_) return;
    for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            view_ = area->viewport();
            view_->installEventFilter(this);
            // Gone with the view: nothing is watched after it.
            connect(view_, &QObject::destroyed, this, [this] { view_ = nullptr; });
            break;
        }
    }
    FitTheView();
}

void TLineChart::FitTheView() {
    // No larger than the view right of and below where the chart begins (a
    // stage that has the room is never made to scroll), and never larger
    // than the view at its least size: scrolling brings it in whole.
    const auto* area = view_ ? qobject_cast<QScrollArea*>(view_->parentWidget()) : nullptr;
    const QWidget* pane = area ? area->widget() : nullptr;
    const QPoint at = pane && pane->isAncestorOf(this) ? mapTo(pane, QPoint(0, 0)) : QPoint();

    const QSize room = view_ ? view_->size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize free(room.width() - at.x() - kChartMargin, room.height() - at.y() - kChartMargin);
    // The least size as drawn, at the font's scale; in a view too small for
    // it (200 % on a laptop) as small as the view, down to a floor.
    const double scale = std::max(1.0, DesignScale(13));
    const QSize drawn(int(std::lround(leastSize_.width() * scale)),
                      int(std::lround(leastSize_.height() * scale)));
    if (!leastSize_.isEmpty()) {
        const QSize floor(std::min(drawn.width(), int(std::lround(kLeastShown.width() * scale))),
                          std::min(drawn.height(), int(std::lround(kLeastShown.height() * scale))));
        const QSize view = room - QSize(2 * kChartMargin, 2 * kChartMargin);
        setMinimumSize(std::clamp(view.width() - at.x(), floor.width(), drawn.width()),
                       std::clamp(view.height(), floor.height(), drawn.height()));
    }
    // Held in only where the view is smaller than the chart as drawn: where
    // it has the room, the stage's layout alone sizes it.
    const bool small = view_ && (free.width() < drawn.width() || free.height() < drawn.height());
    if (small)
        setMaximumSize(std::max(minimumWidth(), free.width()),
                       std::max(minimumHeight(), free.height()));
    else if (maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool TLineChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Resize) FitTheView();
    return QChartView::eventFilter(watched, event);
}

void TLineChart::ReadSettings() {
    const QSettings settings;
    ZoomToData->setChecked(settings.value(QString::fromLatin1(kZoomKey), false).toBool());
    RareZoom->setChecked(settings.value(QString::fromLatin1(kRareKey), true).toBool());
    LogAxis->setChecked(settings.value(QString::fromLatin1(kLogKey), true).toBool());
    ShowProbability->setChecked(settings.value(QString::fromLatin1(kReferencesKey), true).toBool());
    ShowBand->setChecked(settings.value(QString::fromLatin1(kBandsKey), true).toBool());
}

void TLineChart::showEvent(QShowEvent* event) {
    QChartView::showEvent(event);
    WatchTheView();
    // Another chart may have changed the remembered choices meanwhile.
    const bool zoom = ZoomToData->isChecked();
    const bool rare = RareZoom->isChecked();
    const bool log = LogAxis->isChecked();
    const bool lines = ShowProbability->isChecked();
    const bool bands = ShowBand->isChecked();
    ReadSettings();
    if (zoom != ZoomToData->isChecked() || lines != ShowProbability->isChecked() ||
        bands != ShowBand->isChecked() || rare != RareZoom->isChecked() ||
        log != LogAxis->isChecked()) {
        UpdateAxes();
        layer_->Refresh();
    }
}

bool TLineChart::ReferencesShown() const {
    return ShowProbability->isChecked();
}

bool TLineChart::BandsShown() const {
    return ShowBand->isChecked();
}

bool TLineChart::ZoomedToData() const {
    return ZoomToData->isChecked();
}

void TLineChart::SetZoomToData(bool zoom) {
    if (ZoomToData->isChecked() != zoom) ZoomToData->trigger();
}

bool TLineChart::Zoomed() {
    if (dirty_) UpdateAxes();
    return zoomed_;
}

bool TLineChart::LogScaleChosen() const {
    return LogAxis->isChecked();
}

void TLineChart::SetLogScale(bool log) {
    if (LogAxis->isChecked() != log) LogAxis->trigger();
}

bool TLineChart::LogScale() {
    if (dirty_) UpdateAxes();
    return log_;
}

bool TLineChart::RareReference() const {
    for (const TChartReference& r : references_)
        if (r.Value < kRareBelow || r.Value > 1 - kRareBelow) return true;
    return false;
}

double TLineChart::OrdinalX(int k) const {
    if (k >= 0 && std::size_t(k) < ordinalX_.size()) return ordinalX_[std::size_t(k)];
    return double(k);
}

double TLineChart::XOf(const TChartSeries* s, int i) {
    if (dirty_) UpdateAxes();
    if (log_ && i >= 0 && i < s->Count()) return std::log10(s->Size(i));
    return double(i);
}

QPointF TLineChart::ViewPoint(double x, double y) {
    if (dirty_) UpdateAxes();
    const QRectF plot = chart()->plotArea();
    const double lo = valueAxis_->min(), hi = valueAxis_->max();
    const double from = categoryAxis_->min(), to = categoryAxis_->max();
    const QPointF at(plot.left() + (x - from) / (to - from) * plot.width(),
                     plot.bottom() - (y - lo) / (hi - lo) * plot.height());
    return mapFromScene(chart()->mapToScene(at));
}

QColor TLineChart::Background() const {
    return palette().color(QPalette::Base);
}

QColor TLineChart::TextColor() const {
    return WithContrast(palette().color(QPalette::Text), Background(), 4.5);
}

QColor TLineChart::CurveColor(int i) const {
    const auto& colors = IsDark(Background()) ? ChartPaletteOnDark() : ChartPalette();
    const QColor c = colors[std::size_t(i) % colors.size()];
    return WithContrast(c, Background(), 3);
}

QColor TLineChart::LabelColor(const QColor& lineColor) const {
    return WithContrast(lineColor, Background(), 4.5);
}

void TLineChart::ApplyPalette() {
    QChart* c = chart();
    const QColor bg = Background(), text = TextColor();
    // The grid lines and the axis line: quiet, still 3:1 on the ground.
    QColor line = palette().color(QPalette::Mid);
    line = WithContrast(line, bg, 3);
    c->setBackgroundBrush(bg);
    c->setPlotAreaBackgroundBrush(bg);
    c->setTitleBrush(text);
    c->legend()->setLabelColor(text);
    for (QAbstractAxis* a :
         {static_cast<QAbstractAxis*>(categoryAxis_), static_cast<QAbstractAxis*>(valueAxis_)}) {
        a->setLabelsColor(text);
        a->setTitleBrush(text);
        QPen axisPen = a->linePen();
        axisPen.setColor(line);
        a->setLinePen(axisPen);
        QPen grid = a->gridLinePen();
        grid.setColor(line);
        a->setGridLinePen(grid);
    }
    layer_->Refresh();
    curves_->Refresh();
}

void TLineChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ApplyPalette();
    if (event->type() == QEvent::FontChange) ApplyLeastSize();
}

void TLineChart::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    viewport()->update();
}

void TLineChart::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    viewport()->update();
}

void TLineChart::paintEvent(QPaintEvent* event) {
    // Drawn as it stands, even before the frame's update comes round (a
    // picture taken of the window at once).
    if (dirty_) UpdateAxes();
    QChartView::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(viewport());
    const QColor frame = WithContrast(palette().color(QPalette::Highlight), Background(), 3);
    p.setPen(QPen(frame, kFocusWidth));
    p.setBrush(Qt::NoBrush);
    const int h = kFocusWidth / 2;
    p.drawRect(viewport()->rect().adjusted(h, h, -h, -h));
}

QString TLineChart::Description() {
    if (dirty_) UpdateAxes();
    QStringList parts;
    int thin = 0;
    for (auto it = series_.rbegin(); it != series_.rend(); ++it) {
        const TChartSeries* s = *it;
        if (s->Thin() || !s->line_) {
            ++thin;
            continue;
        }
        int last = s->Count() - 1;
        while (last >= 0 && !std::isfinite(s->Value(last))) --last;
        if (last < 0)
            parts << tr("%1: нет точек").arg(s->Title());
        else
            parts << tr("%1: последняя частота %2 при %3")
                         .arg(s->Title(), chart()->locale().toString(s->Value(last), 'f', 5),
                              s->Label(last));
    }
    if (thin > 0)
        parts << (legendNote_.isEmpty() ? tr("других кривых: %1").arg(thin) : legendNote_);
    for (const TChartReference& r : references_) parts << tr("линия %1").arg(r.Label);
    if (parts.isEmpty()) return tr("График пуст");
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

void TLineChart::UpdateNow() {
    UpdateAxes();
}

void TLineChart::SetReferences(std::vector<TChartReference> references) {
    references_ = std::move(references);
    Changed();
    layer_->Refresh();
}

void TLineChart::contextMenuEvent(QContextMenuEvent* event) {
    ChartMenu->exec(event->globalPos());
    event->accept();
}

void TLineChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    const QString tip = TipAt(event->position().toPoint());
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
}

QString TLineChart::TipAt(const QPoint& pos) {
    if (dirty_) UpdateAxes();
    double best = kHoverRadius * kHoverRadius;
    QString tip;
    for (auto s = series_.rbegin(); s != series_.rend(); ++s) {
        for (int i = 0; i < (*s)->Count(); ++i) {
            if ((*s)->Tip(i).isEmpty() || !std::isfinite((*s)->Value(i))) continue;
            const QPointF shown = ViewPoint(XOf(*s, i), (*s)->Value(i));
            const QPointF d = shown - QPointF(pos);
            const double dist = d.x() * d.x() + d.y() * d.y();
            if (dist < best) {
                best = dist;
                tip = (*s)->Tip(i);
            }
        }
    }
    return tip;
}

void TLineChart::RefreshReferences() {
    layer_->Refresh();
}

void TLineChart::SetTitle(const QString& title) {
    title_ = title;
    chart()->setTitle(title);
    Changed();
    // A screen reader names the chart by its title.
    setAccessibleName(title);
}

QString TLineChart::Title() const {
    return title_;
}

void TLineChart::SetBottomAxisTitle(const QString& title) {
    categoryAxis_->setTitleText(title);
}

void TLineChart::SetLeftAxisTitle(const QString& title) {
    leftTitle_ = title;
    // Shown at once; the next layout adds the zoom's note where it is due.
    valueAxis_->setTitleText(title);
    Changed();
}

void TLineChart::NameFrequencyAxes() {
    const QString sizes = tr("Количество опытов"), frequency = tr("Частота");
    SetBottomAxisTitle(sizes);
    SetLeftAxisTitle(frequency);
    SetPageAxisTitles(sizes, frequency);
}

void TLineChart::SetLeftAxisLineVisible(bool visible) {
    valueAxis_->setLineVisible(visible);
}

void TLineChart::SetLeftGridDashed(bool dashed) {
    QPen pen = valueAxis_->gridLinePen();
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    valueAxis_->setGridLinePen(pen);
}

TChartSeries* TLineChart::AddSeries(bool thin) {
    QLineSeries* line = nullptr;
    QPen pen;
    pen.setWidthF(thin ? kThinWidth : kCurveWidth);
    pen.setColor(CurveColor(int(series_.size())));
    if (!thin) {
        line = new QLineSeries;
        line->setPointsVisible(false);
        line->setPointLabelsVisible(false);
        line->setPen(pen);
        chart()->addSeries(line);  // the chart owns the line from here on
        line->attachAxis(categoryAxis_);
        line->attachAxis(valueAxis_);
    }
    auto* s = new TChartSeries(this, line, thin);
    s->pen_ = pen;
    series_.push_back(s);
    Retire();
    // A new entry in the legend: the note is put back after it.
    if (note_ && line) PlaceLegendNote();
    Changed();
    return s;
}

void TLineChart::Retire() {
    int live = 0;
    for (const TChartSeries* s : series_) live += s->line_ != nullptr;
    for (TChartSeries* s : series_) {
        if (live <= kLiveCurves) break;
        if (!s->line_) continue;
        // From here on drawn in the layer with the rest of the older curves.
        chart()->removeSeries(s->line_);
        delete s->line_;
        s->line_ = nullptr;
        --live;
    }
}

void TLineChart::RemoveAllSeries() {
    curves_->Refresh();
    legendWidest_ = 0;
    chart()->legend()->setMinimumWidth(0);
    chart()->removeAllSeries();  // destroys the lines and the note
    note_ = nullptr;
    legendNote_.clear();
    for (TChartSeries* s : series_) delete s;
    series_.clear();
    Changed();
}

void TLineChart::Changed() {
    dirty_ = true;
    if (scheduled_) return;
    scheduled_ = true;
    // Many points are added in one run: the chart is rebuilt once after
    // them, and no more often than once a frame while a long run goes on.
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - lastFlush_;
    const int wait = int(std::clamp<qint64>(kFrameMs - since, 0, kFrameMs));
    QTimer::singleShot(wait, this, [this] {
        scheduled_ = false;
        if (dirty_) UpdateAxes();
    });
}

QStringList TLineChart::AxisLabels() {
    if (dirty_) UpdateAxes();
    return shownLabels_;
}

int TLineChart::AxisLabelAngle() {
    if (dirty_) UpdateAxes();
    return categoryAxis_->labelsAngle();
}

TValueScale TLineChart::ValueScale() {
    if (dirty_) UpdateAxes();
    return scale_;
}

void TLineChart::moveEvent(QMoveEvent* event) {
    QChartView::moveEvent(event);
    FitTheView();
}

void TLineChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    UpdateAxes();
}

void TLineChart::UpdateAxes() {
    dirty_ = false;
    lastFlush_ = QDateTime::currentMSecsSinceEpoch();
    double least = 0, most = 0;
    const bool log = ChooseLogScale(least, most);
    const bool modeChanged = log != log_;
    log_ = log;
    RefreshCurves(modeChanged);
    const QStringList labels = OrdinalLabels();
    const int points = int(labels.size());

    const QFontMetrics fm(categoryAxis_->labelsFont());
    const QRectF plot = chart()->plotArea();
    // Before the first layout the plot area is unknown: estimate it from the
    // view, less the room the left axis and its title take.
    const double plotWidth = plot.width() > 1 ? plot.width() : std::max(1, width() - 70);
    laidOutWidth_ = plot.width();
    shownLabels_.clear();
    for (const QString& l : categoryAxis_->categoriesLabels()) categoryAxis_->remove(l);
    const int right =
        log_ ? LayOutDecades(least, most, plotWidth, fm) : LayOutOrdinals(labels, plotWidth, fm);
    if (chart()->margins().right() != right) {
        QMargins m = chart()->margins();
        m.setRight(right);
        chart()->setMargins(m);
    }
    UpdateValueScale(points, plot);
    PlaceLegend();
    FitTitle();
    layer_->Refresh();
    curves_->Extend();
    setAccessibleDescription(Description());
}

bool TLineChart::ChooseLogScale(double& least, double& most) const {
    // The sizes at their true places when every point has one and they
    // span more than a factor of 20.
    bool log = LogAxis->isChecked();
    least = std::numeric_limits<double>::infinity();
    most = 0;
    bool anySize = false;
    for (const TChartSeries* s : series_) {
        for (int i = 0; i < s->Count() && log; ++i) {
            const double n = s->Size(i);
            if (!(std::isfinite(n) && n > 0)) {
                log = false;
                break;
            }
            least = std::min(least, n);
            most = std::max(most, n);
            anySize = true;
        }
    }
    return log && anySize && most > 20 * least;
}

void TLineChart::RefreshCurves(bool modeChanged) {
    // The points of the live curves, those not plotted (an undefined
    // frequency) left out.
    for (TChartSeries* s : series_) {
        if (s->line_ && (s->pending_ || modeChanged)) {
            QList<QPointF> points;
            QList<int> recoloured;
            points.reserve(s->Count());
            for (int i = 0; i < s->Count(); ++i) {
                if (!std::isfinite(s->Value(i))) continue;
                if (s->PointColor(i) != s->Color()) recoloured.append(int(points.size()));
                points.append(QPointF(log_ ? std::log10(s->Size(i)) : double(i), s->Value(i)));
            }
            s->line_->replace(points);
            s->line_->clearPointsConfiguration();
            int k = 0;
            for (int i = 0; i < s->Count(); ++i) {
                if (!std::isfinite(s->Value(i))) continue;
                if (s->PointColor(i) != s->Color())
                    s->line_->setPointConfiguration(k, QXYSeries::PointConfiguration::Color,
                                                    s->PointColor(i));
                ++k;
            }
        }
        s->pending_ = false;
    }
}

QStringList TLineChart::OrdinalLabels() {
    // The labels: per ordinal, those of the newest series that reaches it.
    int points = 0;
    for (const TChartSeries* s : series_) points = std::max(points, s->Count());
    QStringList labels;
    labels.reserve(points);
    ordinalX_.assign(std::size_t(points), 0.0);
    for (int i = 0; i < points; ++i) {
        for (auto s = series_.rbegin(); s != series_.rend(); ++s) {
            if (i < (*s)->Count()) {
                labels.append((*s)->Label(i));
                ordinalX_[std::size_t(i)] = log_ ? std::log10((*s)->Size(i)) : double(i);
                break;
            }
        }
    }
    return labels;
}

namespace {

// The room Qt Charts gives each label of an axis that has `count` of them:
// an equal share of the axis's width, less its padding on either side. A
// label any wider is cut down to an ellipsis.
double LabelSlot(double axisWidth, int count) {
    return axisWidth / (count + 1) - 2 * kLabelPadding;
}

int Widest(const QStringList& texts, const QFontMetrics& fm) {
    int widest = 0;
    for (const QString& t : texts) widest = std::max(widest, fm.horizontalAdvance(t));
    return widest;
}

// The least step at which every step-th of `texts`, `spacing` pixels apart,
// stands whole in its slot and clear of its neighbours.
int StepToFit(const QStringList& texts, double axisWidth, double spacing, const QFontMetrics& fm) {
    const int points = int(texts.size());
    const int widest = Widest(texts, fm);
    for (int step = 1; step < points; ++step) {
        const int shown = (points + step - 1) / step;
        if (widest + kLabelGap <= step * spacing && widest <= LabelSlot(axisWidth, shown))
            return step;
    }
    return std::max(1, points);
}

}  // namespace

QString ShortSizeLabel(const QString& size, const QLocale& locale) {
    bool ok = false;
    const qlonglong n = size.toLongLong(&ok);
    if (!ok || n < 1000) return size;
    static const char* const kUnits[] = {QT_TRANSLATE_NOOP("TLineChart", "%1k"),
                                         QT_TRANSLATE_NOOP("TLineChart", "%1M"),
                                         QT_TRANSLATE_NOOP("TLineChart", "%1G")};
    double unit = 1000;
    for (std::size_t u = 0; u < std::size(kUnits); ++u, unit *= 1000) {
        const double v = double(n) / unit;
        // Two figures at least: 2,5k and 12k, 2,1G.
        const int decimals = v < 10 ? 1 : 0;
        const double scale = decimals ? 10.0 : 1.0;
        const double rounded = std::round(v * scale) / scale;
        if (rounded >= 1000 && u + 1 < std::size(kUnits)) continue;
        const bool whole = rounded == std::floor(rounded);
        return QCoreApplication::translate("TLineChart", kUnits[u])
            .arg(locale.toString(rounded, 'f', whole ? 0 : decimals));
    }
    return size;
}

int TLineChart::LayOutDecades(double least, double most, double plotWidth, const QFontMetrics& fm) {
    // Powers of ten at equal steps, with 2 and 5 between them where the
    // decades are wide enough, every second (third ...) decade where even
    // they are too many for their labels to stand whole.
    const double lo = std::log10(least), hi = std::log10(most);
    const double pad = std::max(0.04 * (hi - lo), 0.08);
    const double from = lo - pad, to = hi + pad;
    const double decade = plotWidth / (to - from);
    const auto ticks = [&](const std::vector<double>& mults, int every) {
        std::vector<std::pair<QString, double>> t;
        for (int d = int(std::floor(from)); d <= int(std::ceil(to)); ++d) {
            if (d % every != 0) continue;
            for (double m : mults) {
                const double v = m * std::pow(10.0, d);
                const double x = std::log10(v);
                if (v >= 1 && x >= from && x <= to) t.emplace_back(PowerLabel(int(m), d), x);
            }
        }
        return t;
    };
    const auto fits = [&](const std::vector<std::pair<QString, double>>& t, double apart) {
        QStringList texts;
        for (const auto& [text, x] : t) texts << text;
        const int widest = Widest(texts, fm);
        return widest + kLabelGap <= apart && widest <= LabelSlot(plotWidth, int(t.size()));
    };
    // 2 and 5 stand 0.3 and 0.4 of a decade from their neighbours.
    std::vector<std::pair<QString, double>> chosen = ticks({1, 2, 5}, 1);
    if (!fits(chosen, 0.3 * decade)) {
        for (int every = 1; every <= 64; every *= 2) {
            chosen = ticks({1}, every);
            if (fits(chosen, every * decade)) break;
        }
    }
    categoryAxis_->setStartValue(from);
    int right = kChartMargin;
    for (const auto& [text, x] : chosen) {
        shownLabels_.append(text);
        categoryAxis_->append(text, x);
        // A label near the right end reaches past the plot by half.
        const double past = fm.horizontalAdvance(text) / 2.0 - (to - x) * decade;
        right = std::max(right, int(std::ceil(past)) + kChartMargin);
    }
    if (categoryAxis_->labelsAngle() != 0) categoryAxis_->setLabelsAngle(0);
    categoryAxis_->setRange(from, to);
    return right;
}

int TLineChart::LayOutOrdinals(const QStringList& labels, double plotWidth,
                               const QFontMetrics& fm) {
    // Side by side, each whole in the room the axis gives it: every label
    // as written where they fit, else every second (third ...) one, written
    // short (10k, 2,5M) where that shows more of them.
    const int points = int(labels.size());
    const double spacing = plotWidth / (std::max(1, points - 1) + 2 * kEndPad);
    QStringList texts = labels;
    int step = StepToFit(labels, plotWidth, spacing, fm);
    if (step > 1) {
        QStringList shortened;
        for (const QString& l : labels) shortened << ShortSizeLabel(l, chart()->locale());
        const int shortStep = StepToFit(shortened, plotWidth, spacing, fm);
        if (shortStep < step) {
            texts = shortened;
            step = shortStep;
        }
    }
    if (categoryAxis_->labelsAngle() != 0) categoryAxis_->setLabelsAngle(0);
    categoryAxis_->setStartValue(-kEndPad);
    int last = -1;
    for (int i = 0; i < points; ++i) {
        QString shown = i % step == 0 ? texts[i] : QString();
        shownLabels_.append(shown);
        // Thinned out, each label takes the room back to the one before it.
        if (shown.isEmpty()) continue;
        last = i;
        // The axis keeps one category per distinct text, and equal sizes may
        // stand in several rows: invisible zero-width spaces keep them apart.
        shown.append(QString(i, QChar(0x200B)));
        categoryAxis_->append(shown, i);
    }
    categoryAxis_->setRange(-kEndPad, std::max(0, points - 1) + kEndPad);
    // The last label is centred on its point: room at the right for the
    // half of it that reaches past the plot.
    if (last < 0) return kChartMargin;
    const double half =
        fm.horizontalAdvance(texts[last]) / 2.0 - (kEndPad + (points - 1 - last)) * spacing;
    return std::max(kChartMargin, int(std::ceil(half)) + kChartMargin);
}

void TLineChart::UpdateValueScale(int points, const QRectF& plot) {
    // The frequency scale: 0 to 1, or fitted to the values and to the
    // probabilities marked (with their bands), so that a line the curve
    // approaches stays in view. A rare event is zoomed to by default.
    zoomed_ = ZoomedToData() || (RareZoom->isChecked() && RareReference());
    std::vector<double> values;
    for (const TChartSeries* s : series_)
        for (int i = 0; i < s->Count(); ++i) values.push_back(s->Value(i));
    if (ReferencesShown() || zoomed_)
        for (const TChartReference& r : references_) values.push_back(r.Value);
    if (zoomed_ && BandsShown()) {
        for (const TChartReference& r : references_) {
            for (std::size_t k = 0; k < r.HalfWidth.size() && int(k) < std::max(points, 1); ++k) {
                if (!std::isfinite(r.HalfWidth[k])) continue;
                values.push_back(std::clamp(r.Value - r.HalfWidth[k], 0.0, 1.0));
                values.push_back(std::clamp(r.Value + r.HalfWidth[k], 0.0, 1.0));
            }
        }
    }
    const double pixels = plot.height() > 1 ? plot.height() : std::max(1, height() - 60);
    scale_ = ComputeValueScale(values, zoomed_, pixels, chart()->locale());
    // A wide interval while the range changes, so that no moment has the
    // old step over the new range (a million ticks to lay out).
    valueAxis_->setTickInterval(1);
    valueAxis_->setRange(scale_.Min, scale_.Max);
    valueAxis_->setTickAnchor(scale_.Ticks.empty() ? scale_.Min : scale_.Ticks.front());
    valueAxis_->setTickInterval(scale_.Step);
    valueAxis_->setLabelFormat(QStringLiteral("%.%1f").arg(scale_.Decimals));
    // The axis says that it does not run from 0 to 1, naming the scale it is
    // about: a chart whose screen shows no axis title takes its page's, so
    // every chart says "Частота" with it.
    QString left = leftTitle_;
    if (zoomed_ && (scale_.Min > 0 || scale_.Max < 1)) {
        const QString scale = left.isEmpty() ? pageLeftTitle_ : left;
        left = scale.isEmpty() ? tr("шкала приближена") : tr("%1, шкала приближена").arg(scale);
    }
    if (valueAxis_->titleText() != left) valueAxis_->setTitleText(left);
}

void TLineChart::FitTitle() {
    // A title too long for the chart's width goes on two lines.
    const QFontMetricsF tfm(chart()->titleFont());
    const qreal room = std::max<qreal>(1, width() - 2 * kChartMargin - 8);
    QString shown = title_;
    if (tfm.horizontalAdvance(title_) > room) {
        const qsizetype middle = title_.size() / 2;
        qsizetype cut = title_.lastIndexOf(QLatin1Char(' '), middle);
        const qsizetype after = title_.indexOf(QLatin1Char(' '), middle);
        if (cut < 0 || (after >= 0 && after - middle < middle - cut)) cut = after;
        if (cut > 0)
            shown = title_.left(cut).toHtmlEscaped() + QStringLiteral("<br>") +
                    title_.mid(cut + 1).toHtmlEscaped();
    }
    if (chart()->title() != shown) chart()->setTitle(shown);
}
