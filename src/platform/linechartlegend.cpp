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
}

bool TLineChart::LegendVisible() const {
    return chart()->legend()->isVisible();
}

void TLineChart::HoldLegendWidth() {
    // A legend beside the plot keeps the widest it has been: a new entry a
    // little narrower does not move the plot, which would draw every older
    // curve anew.
    QLegend* legend = chart()->legend();
    if (!legend->isVisible() || !(legend->alignment() & (Qt::AlignLeft | Qt::AlignRight))) return;
    // Each entry whole: its marker, its text and the legend's margins.
    const QFontMetricsF lfm(legend->font());
    qreal natural = 0;
    for (const QLegendMarker* m : legend->markers())
        natural = std::max(natural, lfm.horizontalAdvance(m->label()));
    natural += 2.5 * lfm.height() + 16;
    legendWidest_ = std::max(legendWidest_, natural);
    legend->setMinimumWidth(legendWidest_);
    legend->setPreferredWidth(legendWidest_);
}
