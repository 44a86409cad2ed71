// The chart's legend: shown or not, the note that counts the curves not
// listed by name as its last entry, and the width it keeps beside the plot.
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "platform/linechart.h"

void TLineChart::SetLegendNote(const QString& text, const QPen& pen) {
    if (text == legendNote_ && pen == notePen_ && (note_ != nullptr) == !text.isEmpty()) return;
    const bool placed = note_ != nullptr && !text.isEmpty();
    legendNote_ = text;
    notePen_ = pen;
    if (placed) {
        // Already the legend's last entry: only what it says changes.
        note_->setName(legendNote_);
        note_->setPen(notePen_);
        return;
    }
    PlaceLegendNote();
}

void TLineChart::PlaceLegendNote() {
    if (legendNote_.isEmpty()) {
        if (note_) {
            chart()->removeSeries(note_);
            delete note_;
            note_ = nullptr;
        }
        return;
    }
    if (!note_) {
        note_ = new QLineSeries;
        note_->setPointsVisible(false);
    } else {
        // Taken out and put back: the note stays the legend's last entry.
        chart()->removeSeries(note_);
    }
    note_->setName(legendNote_);
    note_->setPen(notePen_);
    chart()->addSeries(note_);
    note_->attachAxis(categoryAxis_);
    note_->attachAxis(valueAxis_);
}

void TLineChart::SetLegendVisible(bool visible) {
    chart()->legend()->setVisible(visible);
    Changed();
}

bool TLineChart::LegendVisible() const {
    return chart()->legend()->isVisible();
}

namespace {

// The legend stands beside the plot while the plot keeps the rest of the
// chart's width but this share; below it otherwise.
constexpr qreal kLegendShare = 0.25;

// An entry whole, a little more than it takes: its marker, its text and the
// legend's margins.
qreal EntryWidth(const QFontMetricsF& fm, const QString& label) {
    return fm.horizontalAdvance(label) + 2.5 * fm.height() + 16;
}

}  // namespace

qreal TLineChart::LegendEntryWidth() const {
    const QLegend* legend = chart()->legend();
    const QFontMetricsF lfm(legend->font());
    qreal widest = 0;
    for (const QLegendMarker* m : legend->markers())
        widest = std::max(widest, EntryWidth(lfm, m->label()));
    return widest;
}

void TLineChart::PlaceLegend() {
    QLegend* legend = chart()->legend();
    // A legend keeps the widest it has been: a new entry a little narrower
    // does not move the plot, which would draw every older curve anew.
    if (legend->isVisible()) legendWidest_ = std::max(legendWidest_, LegendEntryWidth());
    const qreal chartWidth = chart()->size().width() > 1 ? chart()->size().width() : width();
    // The room beside the plot that the axis's labels and the margins take
    // already, as the chart is laid out now.
    const QRectF plot = chart()->plotArea();
    const qreal taken = plot.width() > 1 ? plot.left() + chart()->margins().right() + 4 : 60;
    qreal below = 0;
    if (!legend->isVisible() || legendWidest_ + taken <= kLegendShare * chartWidth) {
        if (!legend->isAttachedToChart()) legend->attachToChart();
        if (legend->alignment() != Qt::AlignRight) legend->setAlignment(Qt::AlignRight);
        legend->setMinimumWidth(legend->isVisible() ? legendWidest_ : 0);
        legend->setPreferredWidth(legend->isVisible() ? legendWidest_ : 0);
    } else {
        below = PlaceLegendBelow(chartWidth);
    }
    QMargins m = chart()->margins();
    const int bottom = kLegendMargin + int(std::ceil(below));
    if (m.bottom() != bottom) {
        m.setBottom(bottom);
        chart()->setMargins(m);
    }
}

qreal TLineChart::PlaceLegendBelow(qreal chartWidth) {
    // Under the axis's title, across the chart, in as many rows as the
    // entries take: detached from the chart's layout, which would put them
    // all in one row and cut their texts, with the room kept for it by the
    // chart's bottom margin.
    QLegend* legend = chart()->legend();
    if (legend->isAttachedToChart()) legend->detachFromChart();
    if (legend->alignment() != Qt::AlignTop) legend->setAlignment(Qt::AlignTop);
    legend->setMinimumWidth(0);
    legend->setPreferredWidth(-1);
    const QFontMetricsF lfm(legend->font());
    const qreal across = std::max<qreal>(1, chartWidth - 2 * kLegendMargin);
    // The rows as the legend fills them: an entry goes on while the row
    // would still hold one as wide after it.
    int rows = 1;
    qreal x = 0;
    const QList<QLegendMarker*> markers = legend->markers();
    for (int i = 0; i < markers.size(); ++i) {
        const qreal w = EntryWidth(lfm, markers[i]->label());
        x += w;
        if (x + w > across && i + 1 < markers.size()) {
            x = 0;
            ++rows;
        }
    }
    const qreal height = rows * (lfm.height() + 10) + 8;
    const qreal chartHeight =
        chart()->size().height() > 1 ? chart()->size().height() : this->height();
    legend->setGeometry(
        QRectF(kLegendMargin, chartHeight - kLegendMargin - height, across, height));
    legend->update();
    return height;
}
