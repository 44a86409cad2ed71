#include "platform/linechart.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QImage>
#include <QImageWriter>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/application.h"
#include "platform/designfont.h"
#include "platform/layoutmetrics.h"

namespace {

// Room left beyond the first and the last point, in steps between points,
// so that the labels at the ends are not cut by the plot's edges.
constexpr double kEndPad = 0.3;
// Room around the chart inside its view.
constexpr int kChartMargin = 2;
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
// Saved and copied pictures have at least twice the pixels shown on screen.
constexpr qreal kExportScale = 2;
// A chart drawn into another shape than its own (a page's band) is laid out
// at least this wide, so that its labels keep their room.
constexpr qreal kLeastPageChartWidth = 560;

const char* const kZoomKey = "chart/zoomToData";
const char* const kReferencesKey = "chart/showProbability";
const char* const kBandsKey = "chart/showBand";

QString AskWithFileDialog(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("TLineChart", "Сохранить график"), suggested,
        QCoreApplication::translate("TLineChart", "Рисунок PNG (*.png);;Рисунок SVG (*.svg)"));
}

SaveFileChooser& Chooser() {
    static SaveFileChooser chooser;
    return chooser;
}

QString AskWhereToSave(QWidget* parent, const QString& suggested) {
    return Chooser() ? Chooser()(parent, suggested) : AskWithFileDialog(parent, suggested);
}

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
    TLineChart* owner_;
};

void TReferenceLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF plot = owner_->chart()->plotArea();
    const std::vector<TChartReference>& refs = owner_->references_;
    if (refs.empty() || plot.width() < 2 || plot.height() < 2) return;
    const bool lines = owner_->ReferencesShown();
    const bool bands = owner_->BandsShown();
    if (!lines && !bands) return;
    const double lo = owner_->valueAxis_->min(), hi = owner_->valueAxis_->max();
    const double from = owner_->categoryAxis_->min(), to = owner_->categoryAxis_->max();
    if (!(hi > lo) || !(to > from)) return;
    const auto yOf = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };
    const auto xOf = [&](double i) {
        return plot.left() + (i - from) / (to - from) * plot.width();
    };

    painter->save();
    painter->setClipRect(plot);
    painter->setRenderHint(QPainter::Antialiasing);
    if (bands) {
        for (const TChartReference& r : refs) {
            QColor fill = r.Color;
            fill.setAlpha(kBandAlpha);
            // One polygon per stretch of ordinals that have a band.
            std::size_t i = 0;
            while (i < r.HalfWidth.size()) {
                while (i < r.HalfWidth.size() && !std::isfinite(r.HalfWidth[i])) ++i;
                std::size_t j = i;
                while (j < r.HalfWidth.size() && std::isfinite(r.HalfWidth[j])) ++j;
                if (j > i) {
                    QPolygonF band;
                    for (std::size_t k = i; k < j; ++k)
                        band << QPointF(xOf(double(k)),
                                        yOf(std::min(1.0, r.Value + r.HalfWidth[k])));
                    for (std::size_t k = j; k-- > i;)
                        band << QPointF(xOf(double(k)),
                                        yOf(std::max(0.0, r.Value - r.HalfWidth[k])));
                    // A band of one point is a short upright bar.
                    if (j - i == 1) {
                        const double x = xOf(double(i));
                        const double top = yOf(std::min(1.0, r.Value + r.HalfWidth[i]));
                        const double bottom = yOf(std::max(0.0, r.Value - r.HalfWidth[i]));
                        band = QPolygonF(QRectF(QPointF(x - 3, top), QPointF(x + 3, bottom)));
                    }
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(fill);
                    painter->drawPolygon(band);
                }
                i = j;
            }
        }
    }
    if (lines) {
        // In the scene's own pixels, as the axes' labels are: a size in points
        // is taken at the resolution of the device the scene is drawn on (a
        // printer, a PDF page), and the labels would outgrow their boxes.
        QFont font = owner_->valueAxis_->labelsFont();
        if (font.pixelSize() <= 0) font.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
        const QFontMetricsF fm(font);
        painter->setFont(font);
        // Labels at the right end, just above their lines, moved apart where
        // two would overlap.
        struct Placed {
            QRectF box;
            const TChartReference* ref;
        };
        std::vector<Placed> placed;
        for (const TChartReference& r : refs) {
            const double y = yOf(r.Value);
            QPen pen(r.Color, kReferenceWidth, Qt::DashLine);
            pen.setCapStyle(Qt::FlatCap);
            painter->setPen(pen);
            painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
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
        for (const Placed& p : placed) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(255, 255, 255, 215));
            painter->drawRect(p.box);
            painter->setPen(p.ref->Color);
            painter->drawText(p.box, Qt::AlignCenter, p.ref->Label);
        }
    }
    painter->restore();
}

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser) {
    SaveFileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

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

QColor ChartBackground() {
    return Qt::white;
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

TChartSeries::TChartSeries(TLineChart* chart, QLineSeries* line)
    : QObject(chart), chart_(chart), line_(line) {}

void TChartSeries::SetTitle(const QString& title) {
    line_->setName(title);
}

QString TChartSeries::Title() const {
    return line_->name();
}

void TChartSeries::SetColor(const QColor& color) {
    QPen pen = line_->pen();
    pen.setColor(color);
    line_->setPen(pen);
}

QColor TChartSeries::Color() const {
    return line_->pen().color();
}

void TChartSeries::SetStyle(Qt::PenStyle style) {
    QPen pen = line_->pen();
    pen.setStyle(style);
    line_->setPen(pen);
}

Qt::PenStyle TChartSeries::Style() const {
    return line_->pen().style();
}

void TChartSeries::AddPoint(double value, const QString& label, const QColor& color,
                            const QString& tip) {
    const int index = Count();
    values_.push_back(value);
    labels_.append(label);
    colors_.append(color);
    tips_.append(tip);
    line_->append(index, value);
    if (color != Color())
        line_->setPointConfiguration(index, QXYSeries::PointConfiguration::Color, color);
    chart_->Changed();
}

void TChartSeries::Clear() {
    values_.clear();
    labels_.clear();
    colors_.clear();
    tips_.clear();
    line_->clear();
    line_->clearPointsConfiguration();
    chart_->Changed();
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
    c->setBackgroundBrush(ChartBackground());
    c->setPlotAreaBackgroundBrush(ChartBackground());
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
    connect(c, &QChart::plotAreaChanged, this, [this] { layer_->Refresh(); });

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
    ShowProbability = ChartMenu->addAction(tr("Линии вероятностей"));
    ShowProbability->setObjectName("ShowProbability");
    ShowProbability->setCheckable(true);
    ShowBand = ChartMenu->addAction(tr("Полосы ±2 стандартные ошибки"));
    ShowBand->setObjectName("ShowBand");
    ShowBand->setCheckable(true);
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
    remember(ShowProbability, kReferencesKey);
    remember(ShowBand, kBandsKey);
    UpdateAxes();
}

TLineChart::~TLineChart() = default;

void TLineChart::ReadSettings() {
    const QSettings settings;
    ZoomToData->setChecked(settings.value(QString::fromLatin1(kZoomKey), false).toBool());
    ShowProbability->setChecked(settings.value(QString::fromLatin1(kReferencesKey), true).toBool());
    ShowBand->setChecked(settings.value(QString::fromLatin1(kBandsKey), true).toBool());
}

void TLineChart::showEvent(QShowEvent* event) {
    QChartView::showEvent(event);
    // Another chart may have changed the remembered choices meanwhile.
    const bool zoom = ZoomToData->isChecked();
    const bool lines = ShowProbability->isChecked();
    const bool bands = ShowBand->isChecked();
    ReadSettings();
    if (zoom != ZoomToData->isChecked() || lines != ShowProbability->isChecked() ||
        bands != ShowBand->isChecked()) {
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
            const QPointF at = chart()->mapToPosition(QPointF(i, (*s)->Value(i)), (*s)->Line());
            const QPointF shown = mapFromScene(chart()->mapToScene(at));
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

void TLineChart::SetExportTitle(const QString& title) {
    exportTitle_ = title;
}

void TLineChart::SetExportName(const QString& name) {
    exportName_ = name;
}

QSize TLineChart::ExportSize() const {
    // A chart never laid out on screen (a view not yet chosen) is drawn at a
    // size a page can take.
    const QSize shown = size();
    if (shown.width() < 200 || shown.height() < 150) return QSize(560, 360);
    return shown;
}

int TLineChart::ExportTitleHeight(int width) const {
    if (exportTitle_.isEmpty()) return 0;
    QFont f = chart()->titleFont();
    f.setBold(true);
    const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, width - 2 * kFramePadding, 10000),
                                                 Qt::TextWordWrap, exportTitle_);
    return r.height() + 2 * kControlSpacing;
}

void TLineChart::DrawExportTitle(QPainter& painter, const QRectF& band) const {
    if (exportTitle_.isEmpty()) return;
    QFont f = chart()->titleFont();
    f.setBold(true);
    painter.save();
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(band.adjusted(kFramePadding, kControlSpacing, -kFramePadding, 0),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, exportTitle_);
    painter.restore();
}

void TLineChart::RenderOnPage(QPainter& painter, const QRectF& target) {
    if (target.width() <= 0 || target.height() <= 0) return;
    // A page shows the chart without the table beside it: axes the window
    // leaves unnamed are named there.
    const QString bottom = categoryAxis_->titleText(), left = valueAxis_->titleText();
    if (bottom.isEmpty()) categoryAxis_->setTitleText(pageBottomTitle_);
    if (left.isEmpty()) valueAxis_->setTitleText(pageLeftTitle_);
    // Its texts in the page's family at the window's sizes, whatever font
    // the desktop gives the window.
    QChart* c = chart();
    struct Font {
        std::function<QFont()> get;
        std::function<void(const QFont&)> set;
    };
    const Font fonts[] = {
        {[c] { return c->titleFont(); }, [c](const QFont& f) { c->setTitleFont(f); }},
        {[c] { return c->legend()->font(); }, [c](const QFont& f) { c->legend()->setFont(f); }},
        {[this] { return categoryAxis_->labelsFont(); },
         [this](const QFont& f) { categoryAxis_->setLabelsFont(f); }},
        {[this] { return categoryAxis_->titleFont(); },
         [this](const QFont& f) { categoryAxis_->setTitleFont(f); }},
        {[this] { return valueAxis_->labelsFont(); },
         [this](const QFont& f) { valueAxis_->setLabelsFont(f); }},
        {[this] { return valueAxis_->titleFont(); },
         [this](const QFont& f) { valueAxis_->setTitleFont(f); }},
    };
    std::vector<QFont> windowFonts;
    for (const Font& f : fonts) {
        windowFonts.push_back(f.get());
        f.set(PageFont(windowFonts.back()));
    }
    RenderAt(painter, target,
             QSizeF(kLeastPageChartWidth,
                    std::round(kLeastPageChartWidth * target.height() / target.width())));
    for (std::size_t i = 0; i < windowFonts.size(); ++i) fonts[i].set(windowFonts[i]);
    categoryAxis_->setTitleText(bottom);
    valueAxis_->setTitleText(left);
    chart()->layout()->activate();
}

void TLineChart::SetPageAxisTitles(const QString& bottom, const QString& left) {
    pageBottomTitle_ = bottom;
    pageLeftTitle_ = left;
}

void TLineChart::Render(QPainter& painter, const QRectF& target) {
    // Laid out in the target's shape, so that the chart fills it: a band of a
    // page is wider than the chart in the window.
    QSizeF layoutSize = ExportSize();
    if (target.width() > 0 && target.height() > 0 &&
        std::abs(target.height() / target.width() - layoutSize.height() / layoutSize.width()) >
            0.01) {
        const qreal w = std::max<qreal>(layoutSize.width(), kLeastPageChartWidth);
        layoutSize = QSizeF(w, std::round(w * target.height() / target.width()));
    }
    RenderAt(painter, target, layoutSize);
}

void TLineChart::RenderAt(QPainter& painter, const QRectF& target, const QSizeF& layoutSize) {
    const QSizeF old = chart()->size();
    const bool relaid = old != layoutSize;
    if (relaid) {
        chart()->resize(layoutSize);
        chart()->layout()->activate();
    }
    // The axes take their room from the plot area and change it in turn: a
    // second pass lays them out in the area the first one left, as a chart
    // shown in a window has had by the time it is drawn.
    for (int pass = 0; pass < 2; ++pass) {
        UpdateAxes();
        chart()->layout()->activate();
    }
    layer_->Refresh();
    scene()->render(&painter, target, QRectF(chart()->scenePos(), layoutSize), Qt::KeepAspectRatio);
    if (relaid) {
        chart()->resize(old);
        chart()->layout()->activate();
        UpdateAxes();
        layer_->Refresh();
    }
}

QImage TLineChart::ExportImage() {
    const QSize logical = ExportSize();
    const int title = ExportTitleHeight(logical.width());
    const qreal scale = std::max(kExportScale, devicePixelRatioF());
    QImage image(QSize(logical.width(), logical.height() + title) * scale,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(ChartBackground());
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawExportTitle(p, QRectF(0, 0, logical.width(), title));
        Render(p, QRectF(0, title, logical.width(), logical.height()));
    }
    if (!exportTitle_.isEmpty()) image.setText(QStringLiteral("Title"), exportTitle_);
    return image;
}

QString TLineChart::WritePicture(const QString& path) {
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        const QSize logical = ExportSize();
        const int title = ExportTitleHeight(logical.width());
        const QSize whole(logical.width(), logical.height() + title);
        {
            // The generator reports nothing on a file it cannot open: check
            // that the file can be written first.
            QFile probe(path);
            if (!probe.open(QIODevice::WriteOnly)) return probe.errorString();
        }
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(whole);
        svg.setViewBox(QRect(QPoint(0, 0), whole));
        // The generator writes these as they are, markup and all.
        svg.setTitle((exportTitle_.isEmpty() ? Title() : exportTitle_).toHtmlEscaped());
        svg.setDescription(Title().toHtmlEscaped());
        QPainter p;
        if (!p.begin(&svg)) return tr("запись рисунка SVG не удалась");
        p.fillRect(QRect(QPoint(0, 0), whole), ChartBackground());
        DrawExportTitle(p, QRectF(0, 0, logical.width(), title));
        Render(p, QRectF(0, title, logical.width(), logical.height()));
        p.end();
        return {};
    }
    QImageWriter writer(path, "png");
    if (!exportTitle_.isEmpty()) writer.setText(QStringLiteral("Title"), exportTitle_);
    if (!writer.write(ExportImage())) return writer.errorString();
    return {};
}

void TLineChart::SaveChartAs() {
    try {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QString suggested =
            (exportName_.isEmpty() ? tr("график") : exportName_) + QStringLiteral(".png");
        if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
            suggested = QDir(pictures).filePath(suggested);
        QString path;
        for (;;) {
            path = AskWhereToSave(this, suggested);
            if (path.isEmpty()) return;
            if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ||
                path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
                break;
            path += QStringLiteral(".png");
            // The dialog confirmed replacing the name as typed, not this one:
            // a picture of that name is offered again rather than overwritten.
            if (!QFileInfo::exists(path)) break;
            suggested = path;
        }
        const QString error = WritePicture(path);
        if (!error.isEmpty())
            HandleException(tr("Не удалось сохранить график в файл %1: %2")
                                .arg(QDir::toNativeSeparators(path), error));
    } catch (...) {
        HandleCurrentException();
    }
}

void TLineChart::CopyChartToClipboard() {
    QApplication::clipboard()->setImage(ExportImage());
}

void TLineChart::SetTitle(const QString& title) {
    chart()->setTitle(title);
    // A screen reader names the chart by its title.
    setAccessibleName(title);
}

QString TLineChart::Title() const {
    return chart()->title();
}

void TLineChart::SetBottomAxisTitle(const QString& title) {
    categoryAxis_->setTitleText(title);
}

void TLineChart::SetLeftAxisTitle(const QString& title) {
    valueAxis_->setTitleText(title);
}

void TLineChart::SetLegendVisible(bool visible) {
    chart()->legend()->setVisible(visible);
}

bool TLineChart::LegendVisible() const {
    return chart()->legend()->isVisible();
}

void TLineChart::SetLeftAxisLineVisible(bool visible) {
    valueAxis_->setLineVisible(visible);
}

void TLineChart::SetLeftGridDashed(bool dashed) {
    QPen pen = valueAxis_->gridLinePen();
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    valueAxis_->setGridLinePen(pen);
}

TChartSeries* TLineChart::AddSeries() {
    auto* line = new QLineSeries;
    line->setPointsVisible(false);
    line->setPointLabelsVisible(false);
    QPen pen = line->pen();
    pen.setWidthF(kCurveWidth);
    pen.setColor(ChartPalette()[series_.size() % ChartPalette().size()]);
    line->setPen(pen);
    chart()->addSeries(line);  // the chart owns the line from here on
    line->attachAxis(categoryAxis_);
    line->attachAxis(valueAxis_);
    auto* s = new TChartSeries(this, line);
    series_.push_back(s);
    Changed();
    return s;
}

void TLineChart::RemoveAllSeries() {
    chart()->removeAllSeries();  // destroys the lines
    for (TChartSeries* s : series_) delete s;
    series_.clear();
    Changed();
}

void TLineChart::Changed() {
    dirty_ = true;
    if (scheduled_) return;
    scheduled_ = true;
    // Many points are added in one run: the axes are rebuilt once after it.
    QTimer::singleShot(0, this, [this] {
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

void TLineChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    UpdateAxes();
}

void TLineChart::UpdateAxes() {
    dirty_ = false;

    // The labels: per ordinal, those of the newest series that reaches it.
    int points = 0;
    for (const TChartSeries* s : series_) points = std::max(points, s->Count());
    QStringList labels;
    labels.reserve(points);
    for (int i = 0; i < points; ++i) {
        for (auto s = series_.rbegin(); s != series_.rend(); ++s) {
            if (i < (*s)->Count()) {
                labels.append((*s)->Label(i));
                break;
            }
        }
    }

    // Horizontal labels when they fit between two points, turned upright
    // when they do not, and thinned out when even upright ones would touch.
    const QFontMetrics fm(categoryAxis_->labelsFont());
    int widest = 0;
    for (const QString& l : labels) widest = std::max(widest, fm.horizontalAdvance(l));
    const QRectF plot = chart()->plotArea();
    // Before the first layout the plot area is unknown: estimate it from the
    // view, less the room the left axis and its title take.
    const double plotWidth = plot.width() > 1 ? plot.width() : std::max(1, width() - 70);
    const double span = std::max(1, points - 1) + 2 * kEndPad;
    const double spacing = plotWidth / span;
    int angle = 0;
    int step = 1;
    if (points > 1 && widest + 6 > spacing) {
        angle = -90;
        step = std::max(1, int(std::ceil((fm.height() + 2) / spacing)));
    }
    if (categoryAxis_->labelsAngle() != angle) categoryAxis_->setLabelsAngle(angle);
    // The last label is centred on the last point: room at the right for
    // the half of it that reaches past the plot.
    int right = kChartMargin;
    if (points > 0 && angle == 0) {
        const double half = fm.horizontalAdvance(labels.last()) / 2.0 - kEndPad * spacing;
        right = std::max(kChartMargin, int(std::ceil(half)) + kChartMargin);
    }
    if (chart()->margins().right() != right) {
        QMargins m = chart()->margins();
        m.setRight(right);
        chart()->setMargins(m);
    }

    shownLabels_.clear();
    for (const QString& l : categoryAxis_->categoriesLabels()) categoryAxis_->remove(l);
    categoryAxis_->setStartValue(-kEndPad);
    for (int i = 0; i < points; ++i) {
        QString shown = i % step == 0 ? labels[i] : QString();
        shownLabels_.append(shown);
        // The axis keeps one category per distinct text, and equal sizes may
        // stand in several rows: invisible zero-width spaces keep them apart.
        shown.append(QString(i, QChar(0x200B)));
        categoryAxis_->append(shown, i);
    }
    categoryAxis_->setRange(-kEndPad, std::max(0, points - 1) + kEndPad);

    // The frequency scale: 0 to 1, or fitted to the values and to the
    // probabilities marked, so that a line the curve approaches stays in view.
    std::vector<double> values;
    for (const TChartSeries* s : series_)
        for (int i = 0; i < s->Count(); ++i) values.push_back(s->Value(i));
    if (ReferencesShown())
        for (const TChartReference& r : references_) values.push_back(r.Value);
    const double pixels = plot.height() > 1 ? plot.height() : std::max(1, height() - 60);
    scale_ = ComputeValueScale(values, ZoomedToData(), pixels, chart()->locale());
    // A wide interval while the range changes, so that no moment has the
    // old step over the new range (a million ticks to lay out).
    valueAxis_->setTickInterval(1);
    valueAxis_->setRange(scale_.Min, scale_.Max);
    valueAxis_->setTickAnchor(scale_.Ticks.empty() ? scale_.Min : scale_.Ticks.front());
    valueAxis_->setTickInterval(scale_.Step);
    valueAxis_->setLabelFormat(QStringLiteral("%.%1f").arg(scale_.Decimals));
    layer_->Refresh();
}
