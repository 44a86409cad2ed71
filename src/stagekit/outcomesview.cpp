/*
 * Shows the outcomes of an experiment in a grid and marks those that belong to a chosen event. A
 * new experiment goes through Fill, which creates the cells, and then through SetEvent to Mark,
 * which styles them and writes the count; another event, or another set of uncounted ones, runs
 * Mark alone. Outcome i sits at row i / columns and column i % columns, a rule that Fill, Mark and
 * IsMarked share and must change together. Fill and Mark do nothing without an experiment.
 */
#include "stagekit/outcomesview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/announce.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "stagekit/worktext.h"

namespace {

// The mark is kept as data in the item, so that IsMarked does not have to infer it from a font or
// a colour.
constexpr int kMarkedRole = Qt::UserRole + 1;

}  // namespace

TOutcomesView::TOutcomesView(QWidget* parent) : QDialog(parent) {
    setObjectName("OutcomesView");
    setWindowTitle(tr("Исходы опыта"));
    // A window of its own beside the stage, not in the way of its checks.
    setWindowFlag(Qt::Tool, true);
    setModal(false);

    Legend = new QLabel(this);
    Legend->setObjectName("Legend");
    Legend->setWordWrap(true);
    // Plain text, so that a character such as "<" in a legend is not taken for markup.
    Legend->setTextFormat(Qt::PlainText);

    auto* eventLabel = new QLabel(tr("Событие:"), this);
    EventBox = new QComboBox(this);
    EventBox->setObjectName("EventBox");
    for (char e = 'A'; e <= 'F'; ++e) EventBox->addItem(QString(QChar(e)));
    SayChoices(EventBox);
    eventLabel->setBuddy(EventBox);
    // Connected after the items are added, because the first addItem moves the index from -1 to 0
    // and would already emit the signal.
    connect(EventBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) SetEvent(char('A' + i));
    });

    Count = new QLabel(this);
    Count->setObjectName("Count");
    Count->setTextFormat(Qt::PlainText);

    Grid = new QTableWidget(this);
    Grid->setObjectName("OutcomeGrid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setAccessibleName(tr("Исходы опыта"));
    // Tab leaves the grid; the arrows go through its cells.
    Grid->setTabKeyNavigation(false);

    auto* top = new QHBoxLayout;
    top->addWidget(eventLabel);
    top->addWidget(EventBox);
    top->addSpacing(kGroupSpacing);
    top->addWidget(Count, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Legend);
    column->addLayout(top);
    column->addWidget(Grid, 1);
}

// Fill has to come before SetEvent, since Mark styles the items that Fill creates.
void TOutcomesView::ShowExperiment(TExperimentPtr experiment, char event) {
    experiment_ = std::move(experiment);
    Fill();
    SetEvent(event);
}

void TOutcomesView::ShowVariant(int variant, char event) {
    ShowExperiment(variant >= 1 && variant <= VariantCount() ? BuiltinPtr(variant) : nullptr,
                   event);
}

// A letter outside 'A'..'F' falls back to 'A'. The box is moved with its signals blocked: its
// handler calls this method, and Mark would run twice. When the call comes from the box itself,
// the index already agrees and is left alone.
void TOutcomesView::SetEvent(char event) {
    if (event < 'A' || event > 'F') event = 'A';
    event_ = event;
    if (EventBox->currentIndex() != event - 'A') {
        const QSignalBlocker quiet(EventBox);
        EventBox->setCurrentIndex(event - 'A');
    }
    Mark();
}

// The letters are looked up one by one: "BD" withholds the figures of B and of D. Marking again
// brings the line above the grid up to date at once.
void TOutcomesView::SetUncounted(std::string events) {
    uncounted_ = std::move(events);
    Mark();
}

// Before the first Fill the grid has no columns, and the test keeps the division from failing.
// With 8 columns, outcome 19 is looked up at row 2, column 3; an index past the grid finds no item
// and counts as unmarked.
bool TOutcomesView::IsMarked(int i) const {
    const int columns = Grid->columnCount();
    if (columns == 0 || i < 0) return false;
    const QTableWidgetItem* item = Grid->item(i / columns, i % columns);
    return item && item->data(kMarkedRole).toBool();
}

int TOutcomesView::Shown() const {
    if (!experiment_) return 0;
    const TOutcomes& space = experiment_->Outcomes;
    return int(std::min(space.Items.size(), kShownOutcomes));
}

void TOutcomesView::Fill() {
    if (!experiment_) return;
    const TOutcomes& space = experiment_->Outcomes;
    const int shown = Shown();
    QString legend = tr("Исходы: %1").arg(OutcomeLegend(space));
    if (std::size_t(shown) < space.Items.size())
        legend += "\n" + tr("Показаны первые %1 исходов из %2.").arg(shown).arg(space.Items.size());
    Legend->setText(legend);
    const int columns = space.Columns;
    // Rounded up, so that a last row only partly filled is still there: 36 outcomes in 8 columns
    // give (36 + 7) / 8 = 5 rows.
    const int rows = (shown + columns - 1) / columns;
    Grid->clear();
    Grid->setColumnCount(columns);
    Grid->setRowCount(rows);
    for (int i = 0; i < shown; ++i) {
        const TOutcome& o = space.Items[std::size_t(i)];
        auto* item = new QTableWidgetItem(::OutcomeText(space, std::size_t(i)));
        item->setTextAlignment(Qt::AlignCenter);
        // Only unequal outcomes need a probability each; it is the outcome's weight over the
        // total.
        if (!space.EquallyLikely)
            item->setToolTip(tr("вероятность %1/%2").arg(o.Weight).arg(space.Total));
        Grid->setItem(i / columns, i % columns, item);
    }
    Grid->resizeColumnsToContents();
    Grid->resizeRowsToContents();
    // Wide enough for a row of the grid where the screen allows.
    int width = Grid->frameWidth() * 2;
    for (int c = 0; c < columns; ++c) width += Grid->columnWidth(c);
    // Some spare width is added and the sum is capped: cells and frame of 300 pixels ask for 324,
    // those of 1000 for 900.
    Grid->setMinimumWidth(std::min(width + 24, 900));
    // At most twelve rows are asked for; a longer grid scrolls.
    Grid->setMinimumHeight(std::min(rows, 12) * Grid->rowHeight(0) + Grid->frameWidth() * 2);
}

void TOutcomesView::Mark() {
    if (!experiment_) return;
    const TOutcomes& space = experiment_->Outcomes;
    const int columns = space.Columns;
    QFont bold = Grid->font();
    bold.setBold(true);
    const QColor marked = palette().color(QPalette::Highlight);
    const QColor markedText = palette().color(QPalette::HighlightedText);
    int n = 0;
    // Counted over the whole space, not just the cells shown, so that n stays right when the grid
    // holds only the first outcomes.
    for (int i = 0; i < int(space.Items.size()); ++i)
        n += Occurs(space.Items[std::size_t(i)], event_);
    for (int i = 0; i < Shown(); ++i) {
        QTableWidgetItem* item = Grid->item(i / columns, i % columns);
        if (!item) continue;
        const bool in = Occurs(space.Items[std::size_t(i)], event_);
        item->setData(kMarkedRole, in);
        item->setFont(in ? bold : Grid->font());
        // An empty brush takes back the colour left by the event marked before.
        item->setBackground(in ? QBrush(marked) : QBrush());
        item->setForeground(in ? QBrush(markedText) : QBrush());
        // The colour and the bold face are not heard: each cell says
        // whether its outcome belongs to the event.
        const QString belongs =
            in ? tr("входит в %1").arg(QChar(event_)) : tr("не входит в %1").arg(QChar(event_));
        item->setData(Qt::AccessibleTextRole,
                      ::OutcomeText(space, std::size_t(i)) + QStringLiteral(": ") + belongs);
        item->setData(Qt::AccessibleDescriptionRole, belongs);
    }
    // A marked cell is bold, and wider: no outcome is cut.
    Grid->resizeColumnsToContents();
    // Leaves before n or the probability can reach the label.
    if (uncounted_.find(event_) != std::string::npos) {
        // The marks are the outcomes; counting them is the task.
        Count->setText(tr("Отмечены исходы события %1; их число и P(%1) даются после этапа, "
                          "который их спрашивает")
                           .arg(QChar(event_)));
        return;
    }
    const TExact p = ProbabilityOf(space, {std::string(1, event_), {}});
    // A denominator of 1 is dropped, so an impossible event reads 0 and a certain one 1.
    const QString fraction =
        p.Den == 1 ? QString::number(p.Num) : QStringLiteral("%1/%2").arg(p.Num).arg(p.Den);
    // With unequal weights the number of outcomes over their total is not the probability, so the
    // second wording keeps the count and P apart.
    Count->setText(space.EquallyLikely ? tr("|%1| = %2 из |Ω| = %3, P(%1) = %4")
                                             .arg(QChar(event_))
                                             .arg(n)
                                             .arg(space.Total)
                                             .arg(fraction)
                                       : tr("исходов %1: %2 из %3, P(%1) = %4")
                                             .arg(QChar(event_))
                                             .arg(n)
                                             .arg(space.Items.size())
                                             .arg(fraction));
}

namespace {

// A button as wide as its caption with the style's margins on both sides,
// whatever the style's own hint leaves.
class TCaptionButton : public QPushButton {
  public:
    using QPushButton::QPushButton;
    // The wider of two widths wins: a caption of 100 pixels with a margin of 6 and a frame of 2
    // needs 116, which replaces a style's hint of 110.
    QSize sizeHint() const override {
        QSize hint = QPushButton::sizeHint();
        const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        hint.setWidth(
            std::max(hint.width(), fontMetrics().horizontalAdvance(text()) + 2 * (margin + frame)));
        return hint;
    }
    // The minimum equals the hint, so a tight layout does not squeeze the caption.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

QPushButton* MakeOutcomesButton(QWidget* parent) {
    auto* b =
        new TCaptionButton(QCoreApplication::translate("TOutcomesView", "Исходы опыта"), parent);
    b->setObjectName("OutcomesButton");
    // Enter pressed elsewhere in a dialog must not open the outcomes.
    b->setAutoDefault(false);
    return b;
}
