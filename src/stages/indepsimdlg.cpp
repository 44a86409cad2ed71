#include "stages/indepsimdlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/experiment.h"
#include "model/relations.h"
#include "platform/convert.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "stagekit/simrun.h"

namespace {

// The drawn geometry, now the least room the controls take.
constexpr int kFrameWidth = 550, kFrameHeight = 401;
constexpr int kGridHeight = 353;
constexpr int kChartHeight = 352;
// The least width of the table and the chart: on a narrow window the table
// scrolls sideways and the chart draws smaller rather than the whole stage
// standing wider than the room beside the progress tree.
constexpr int kLeastWidth = 420;
constexpr int kGroupWidth = 281, kGroupHeight = 32;
const int kColumnWidths[5] = {65, 94, 96, 144, 141};

// The four curves: the frequencies of X and Y and the conditional ones, in
// colours told apart by every reader and in line styles told apart without
// colour.
const QColor& CurveColor(int i) {
    static const QColor colors[4] = {ChartPalette()[1], ChartPalette()[2], ChartPalette()[0],
                                     ChartPalette()[3]};
    return colors[i];
}
const Qt::PenStyle kCurveStyles[4] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};

}  // namespace

TIndependenceSimDialog::TIndependenceSimDialog(QWidget* parent)
    : TInlcusionsSimDialog(StageKind::IndependenceRun, parent) {
    StringGrid1->SetColCount(5);
    // The drawn widths where the texts fit them; the size column takes the
    // largest size, and the two plain frequencies give up the room it needs.
    const int fitted[5] = {
        StringGrid1->WidthToHold({tr("Объем"), QString::number(kMaxSampleSize)}),
        StringGrid1->WidthToHold({tr("Частота W"), FormatFreq(0.5)}),
        StringGrid1->WidthToHold({tr("Частота W"), FormatFreq(0.5)}),
        StringGrid1->WidthToHold({tr("Усл. частота W отн. W"), FormatFreq(0.5)}),
        StringGrid1->WidthToHold({tr("Усл. частота W отн. W"), FormatFreq(0.5)}),
    };
    int widths[5];
    int extra = 0;
    for (int c = 0; c < 5; ++c) {
        widths[c] = std::max(kColumnWidths[c], fitted[c]);
        extra += widths[c] - kColumnWidths[c];
    }
    for (int c : {1, 2}) {
        const int give = std::min(extra, widths[c] - fitted[c]);
        widths[c] -= give;
        extra -= give;
    }
    for (int c = 0; c < 5; ++c) StringGrid1->SetColWidth(c, widths[c]);
    StringGrid1->setMinimumSize(kLeastWidth, kGridHeight);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setAccessibleName(tr("Показать результаты"));
    RadioGroup1->setMinimumSize(kGroupWidth, kGroupHeight);
    TableButton = new QRadioButton(tr("Таблица"), RadioGroup1);
    TableButton->setObjectName("TableButton");
    GraphButton = new QRadioButton(tr("График"), RadioGroup1);
    GraphButton->setObjectName("GraphButton");
    // Two columns of equal width, as a radio group lays out its items.
    auto* columns = new QHBoxLayout(RadioGroup1);
    columns->setContentsMargins(kFramePadding, 0, kFramePadding, 0);
    columns->addWidget(TableButton, 1);
    columns->addWidget(GraphButton, 1);
    TableButton->setChecked(true);
    connect(TableButton, &QRadioButton::toggled, this, &TIndependenceSimDialog::RadioGroup1Click);
    connect(TableButton, &QRadioButton::clicked, this, &TDialogFrame::StateChanged);
    connect(GraphButton, &QRadioButton::clicked, this, &TDialogFrame::StateChanged);

    Chart1 = new TLineChart(this);
    Chart1->setObjectName("Chart1");
    Chart1->SetTitle(tr("График зависимости частоты от числа опытов"));
    Chart1->NameFrequencyAxes();
    Chart1->SetLegendVisible(true);
    Chart1->SetLeastSize(kLeastWidth, kChartHeight);
    Chart1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (int i = 0; i < 4; ++i) {
        Series[i] = Chart1->AddSeries();
        Series[i]->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        Series[i]->SetColor(CurveColor(i));
        Series[i]->SetStyle(kCurveStyles[i]);
    }
    Chart1->hide();

    // The box and the button level with the middle of the radio group at
    // the right; the table and the chart share one place under them.
    TopRow->addWidget(RadioGroup1);
    Body->addWidget(Chart1, 0, 0);
    const QSize least = minimumSizeHint();
    resize(std::max(kFrameWidth, least.width()), std::max(kFrameHeight, least.height()));
    layout()->activate();
}

void TIndependenceSimDialog::RadioGroup1Click() {
    const bool table = TableButton->isChecked();
    StringGrid1->setVisible(table);
    Chart1->setVisible(!table);
    // The chart stands where the table stood, in the Tab chain too: right
    // after it, so that Tab reaches whichever of the two is shown.
    QWidget::setTabOrder(StringGrid1, Chart1);
}

std::string TIndependenceSimDialog::BuildPairs() const {
    std::string pairs;
    if (!Experiment()) return pairs;
    const TExperiment& e = *Experiment();
    // An event is tested with itself as well; none of the catalogue is
    // independent of itself.
    pairs = IndependentPairs(e);
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = char(x + 1); y <= 'F'; ++y)
            if (!AreIncompatible(e, x, y) && !AreIndependent(e, x, y)) pairs += {x, y, '\\'};
    return pairs;
}

QString TIndependenceSimDialog::Statement(char x, char y, char terminator) const {
    return terminator == '|' ? tr("%1 независимо от %2").arg(QChar(x), QChar(y))
                             : tr("%1 зависит от %2").arg(QChar(x), QChar(y));
}

long long TIndependenceSimDialog::DefaultSize(int row) const {
    // The doubling stops at the largest size a run accepts: a row the
    // program fills itself must never be refused when the student presses
    // the button.
    return row < 31 ? std::min<long long>(100LL << row, kMaxSampleSize) : kMaxSampleSize;
}

QStringList TIndependenceSimDialog::ResultHeaders(char x, char y) const {
    return {tr("Частота %1").arg(QChar(x)), tr("Частота %1").arg(QChar(y)),
            tr("Усл. частота %1 отн. %2").arg(QChar(x), QChar(y)),
            tr("Усл. частота %1 отн. %2").arg(QChar(y), QChar(x))};
}

QStringList TIndependenceSimDialog::ResultCells(const RowCounts& row) const {
    const SimResult f = PairFrequencies(row.Counts, row.Trials);
    // A conditional frequency is undefined, not zero, where its condition
    // never occurred.
    return {FormatFreq(f.FreqX), FormatFreq(f.FreqY),
            row.Counts.Y > 0 ? FormatFreq(f.FreqXGivenY) : UndefinedCell(),
            row.Counts.X > 0 ? FormatFreq(f.FreqYGivenX) : UndefinedCell()};
}

void TIndependenceSimDialog::ClearResults() {
    for (TChartSeries* s : Series) s->Clear();
    Chart1->SetReferences({});
}

void TIndependenceSimDialog::RunStarted(char x, char y) {
    const QStringList headers = ResultHeaders(x, y);
    for (int i = 0; i < 4; ++i) {
        Series[i]->SetTitle(headers[i]);
        Series[i]->SetColor(CurveColor(i));
        Series[i]->SetStyle(kCurveStyles[i]);
    }
    const QString variant = VariantNumber();
    Chart1->SetExportTitle(
        tr("Вариант %1. Задание 4: %2; частоты и условные частоты").arg(variant, lastStatement_));
    Chart1->SetExportName(tr("вариант-%1-задание-4").arg(variant));
    ShowReferences();
}

void TIndependenceSimDialog::ShowRow(const RowCounts& row) {
    TInlcusionsSimDialog::ShowRow(row);
    const SimResult f = PairFrequencies(row.Counts, row.Trials);
    // An undefined conditional frequency has no point on its curve.
    const double none = std::numeric_limits<double>::quiet_NaN();
    const double values[4] = {f.FreqX, f.FreqY, row.Counts.Y > 0 ? f.FreqXGivenY : none,
                              row.Counts.X > 0 ? f.FreqYGivenX : none};
    const QChar x(lastX_), y(lastY_);
    const auto times = [this](std::int64_t k) {
        return Plural(k, tr("раз"), tr("раза"), tr("раз"));
    };
    const QString n = QString::number(row.Trials);
    const QString tips[4] = {
        tr("n = %1\nсобытие %2: %3 %4\nчастота %5")
            .arg(n, x)
            .arg(row.Counts.X)
            .arg(times(row.Counts.X), FormatFreq(values[0]).trimmed()),
        tr("n = %1\nсобытие %2: %3 %4\nчастота %5")
            .arg(n, y)
            .arg(row.Counts.Y)
            .arg(times(row.Counts.Y), FormatFreq(values[1]).trimmed()),
        tr("n = %1\nопытов с событием %2: %3, из них с %4: %5\nчастота %6")
            .arg(n, y)
            .arg(row.Counts.Y)
            .arg(x)
            .arg(row.Counts.XY)
            .arg(FormatFreq(values[2]).trimmed()),
        tr("n = %1\nопытов с событием %2: %3, из них с %4: %5\nчастота %6")
            .arg(n, x)
            .arg(row.Counts.X)
            .arg(y)
            .arg(row.Counts.XY)
            .arg(FormatFreq(values[3]).trimmed()),
    };
    for (int i = 0; i < 4; ++i) Series[i]->AddPoint(values[i], n, CurveColor(i), tips[i]);
    ShowReferences();
}

void TIndependenceSimDialog::ShowReferences() {
    if (!lastX_ || !Experiment()) {
        Chart1->SetReferences({});
        return;
    }
    const TExperiment& e = *Experiment();
    const char x = lastX_, y = lastY_;
    const double px = Prob(e, x), py = Prob(e, y), pxy = Prob(e, x, y);
    // The conditional probabilities exactly, from the fractions of the table.
    const auto conditional = [&](double joint, double given) -> QString {
        const auto a = NearestFraction(joint), b = NearestFraction(given);
        if (a && b)
            if (const auto q = Divide(*a, *b)) return FractionText(*q);
        return ProbabilityText(joint / given);
    };
    struct Line {
        QString label;
        double value;
        double given;  // the share of trials a frequency is counted over
        bool shown;
    };
    const Line lines[4] = {
        {tr("P(%1) = %2").arg(QChar(x)).arg(ProbabilityText(px)), px, 1.0, true},
        {tr("P(%1) = %2").arg(QChar(y)).arg(ProbabilityText(py)), py, 1.0, true},
        {tr("P(%1|%2) = %3").arg(QChar(x), QChar(y)).arg(py > 0 ? conditional(pxy, py) : QString()),
         py > 0 ? pxy / py : 0.0, py, py > 0},
        {tr("P(%1|%2) = %3").arg(QChar(y), QChar(x)).arg(px > 0 ? conditional(pxy, px) : QString()),
         px > 0 ? pxy / px : 0.0, px, px > 0},
    };
    std::vector<TChartReference> refs;
    for (int i = 0; i < 4; ++i) {
        if (!lines[i].shown) continue;
        TChartReference r;
        r.Label = lines[i].label;
        r.Value = lines[i].value;
        r.Color = CurveColor(i);
        // A conditional frequency counts only the trials with its condition,
        // about n times its probability of them.
        const double p = r.Value;
        for (const RowCounts& row : lastRows_)
            r.HalfWidth.push_back(2 *
                                  std::sqrt(p * (1 - p) / (double(row.Trials) * lines[i].given)));
        refs.push_back(std::move(r));
    }
    Chart1->SetReferences(std::move(refs));
}

QJsonObject TIndependenceSimDialog::SaveState() const {
    QJsonObject state = TInlcusionsSimDialog::SaveState();
    state.insert(QStringLiteral("view"),
                 GraphButton->isChecked() ? QStringLiteral("graph") : QStringLiteral("table"));
    return state;
}

bool TIndependenceSimDialog::RestoreState(const QJsonObject& state) {
    const QString view = state.value(QStringLiteral("view")).toString();
    if (view != QStringLiteral("graph") && view != QStringLiteral("table")) return false;
    if (!TInlcusionsSimDialog::RestoreState(state)) return false;
    (view == QStringLiteral("graph") ? GraphButton : TableButton)->setChecked(true);
    return true;
}

QString TIndependenceSimDialog::ReportHtml() const {
    return TInlcusionsSimDialog::ReportHtml();
}

bool TIndependenceSimDialog::RenderChart(QPainter& painter, const QRectF& target) const {
    if (!lastX_) return false;
    Chart1->RenderOnPage(painter, target);
    return true;
}
