#include "platform/linechart.h"

#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QImageWriter>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/application.h"

namespace {

// Room left beyond the first and the last point, in steps between points,
// so that the labels at the ends are not cut by the plot's edges.
constexpr double kEndPad = 0.3;

QString AskWithFileDialog(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить график"), suggested,
                                        QStringLiteral("Изображения PNG (*.png)"));
}

SaveFileChooser& Chooser() {
    static SaveFileChooser chooser;
    return chooser;
}

QString AskWhereToSave(QWidget* parent, const QString& suggested) {
    return Chooser() ? Chooser()(parent, suggested) : AskWithFileDialog(parent, suggested);
}

}  // namespace

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser) {
    SaveFileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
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
    line_->setColor(color);
}

QColor TChartSeries::Color() const {
    return line_->color();
}

void TChartSeries::AddPoint(double value, const QString& label, const QColor& color) {
    const int index = Count();
    values_.push_back(value);
    labels_.append(label);
    colors_.append(color);
    line_->append(index, value);
    if (color != line_->color())
        line_->setPointConfiguration(index, QXYSeries::PointConfiguration::Color, color);
    chart_->Changed();
}

void TChartSeries::Clear() {
    values_.clear();
    labels_.clear();
    colors_.clear();
    line_->clear();
    line_->clearPointsConfiguration();
    chart_->Changed();
}

TLineChart::TLineChart(QWidget* parent) : QChartView(parent) {
    setObjectName("Chart1");
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setRubberBand(QChartView::NoRubberBand);

    QChart* c = chart();
    c->setMargins(QMargins(2, 2, 2, 2));
    c->setBackgroundRoundness(0);
    c->setBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(true);
    c->setDropShadowEnabled(false);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setLocalizeNumbers(true);
    c->layout()->setContentsMargins(0, 0, 0, 0);
    c->setTitleFont(font());
    c->legend()->setFont(font());
    c->legend()->hide();

    categoryAxis_ = new QCategoryAxis(this);
    categoryAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    categoryAxis_->setLabelsFont(font());
    categoryAxis_->setTitleFont(font());
    categoryAxis_->setGridLineVisible(false);
    valueAxis_ = new QValueAxis(this);
    valueAxis_->setLabelsFont(font());
    valueAxis_->setTitleFont(font());
    valueAxis_->setTickCount(5);
    valueAxis_->setLabelFormat("%.2f");
    c->addAxis(categoryAxis_, Qt::AlignBottom);
    c->addAxis(valueAxis_, Qt::AlignLeft);
    UpdateAxes();

    ChartMenu = new QMenu(this);
    ChartMenu->setObjectName("ChartMenu");
    SaveChart = ChartMenu->addAction(QStringLiteral("Сохранить график…"));
    SaveChart->setObjectName("SaveChart");
    connect(SaveChart, &QAction::triggered, this, &TLineChart::SaveChartAs);
}

void TLineChart::contextMenuEvent(QContextMenuEvent* event) {
    ChartMenu->exec(event->globalPos());
    event->accept();
}

void TLineChart::SaveChartAs() {
    try {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QString suggested = QStringLiteral("график.png");
        if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
            suggested = QDir(pictures).filePath(suggested);
        QString path;
        for (;;) {
            path = AskWhereToSave(this, suggested);
            if (path.isEmpty()) return;
            if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) break;
            path += QStringLiteral(".png");
            // The dialog confirmed replacing the name as typed, not this one:
            // a picture of that name is offered again rather than overwritten.
            if (!QFileInfo::exists(path)) break;
            suggested = path;
        }
        QImageWriter writer(path, "png");
        if (!writer.write(grab().toImage()))
            HandleException(QStringLiteral("Не удалось сохранить график в файл %1: %2")
                                .arg(QDir::toNativeSeparators(path), writer.errorString()));
    } catch (...) {
        HandleCurrentException();
    }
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

    // The value axis spans the points with a little room, never below zero
    // for values that are not.
    double lo = 0, hi = 1;
    bool any = false;
    for (const TChartSeries* s : series_) {
        for (int i = 0; i < s->Count(); ++i) {
            const double v = s->Value(i);
            if (!std::isfinite(v)) continue;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    }
    if (!any) {
        lo = 0;
        hi = 1;
    }
    const double pad = hi > lo ? (hi - lo) * 0.08 : std::max(0.05, std::abs(hi) * 0.05);
    double from = lo - pad;
    if (lo >= 0 && from < 0) from = 0;
    valueAxis_->setRange(from, hi + pad);
    valueAxis_->applyNiceNumbers();
    if (lo >= 0 && valueAxis_->min() < 0) valueAxis_->setMin(0);
}
