#include "stages/graphfreqdlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "model/experiment.h"
#include "platform/announce.h"
#include "platform/application.h"
#include "platform/convert.h"
#include "platform/designfont.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "stagekit/onetrial.h"
#include "stagekit/simrun.h"

namespace {

const int kDefaultSizes[10] = {10, 50, 100, 500, 1000, 2500, 5000, 10000, 25000, 50000};
// The drawn geometry, now the least room the controls take.
constexpr int kFrameWidth = 387, kFrameHeight = 274;
constexpr int kBoxWidth = 145, kButtonWidth = 75, kButtonHeight = 25;
constexpr int kGridHeight = 249;
constexpr int kChartWidth = 281, kChartHeight = 242;
// The chart stands a little lower than the table, as drawn.
constexpr int kChartDrop = 8;
// Past the most piled curves a saved work holds (kMostCurves), the oldest
// are let go, a hundred at a time.
constexpr int kLetGo = 100;
// The funnel: as many runs as this at most, this many by default.
constexpr int kMostFunnelRuns = 100;
constexpr int kDefaultFunnelRuns = 20;
// The funnel's paths: one colour, this opaque over the band.
constexpr int kFunnelAlpha = 90;
// Single runs take the palette's colours and these dashes in turn.
const Qt::PenStyle kRunStyles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                    Qt::DashDotDotLine};

bool IsWholeNumber(const QJsonValue& v, double lo, double hi) {
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    return d >= lo && d <= hi && d == std::floor(d);
}

}  // namespace

TGraphFreqDialog::TGraphFreqDialog(QWidget* parent) : TDialogFrame(StageKind::Frequency, parent) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // A fixed list: some event is always selected.
    ComboBox1->setEditable(false);
    for (char c = 'A'; c <= 'F'; ++c) ComboBox1->addItem(tr("Событие %1").arg(QChar(c)));
    ComboBox1->setCurrentIndex(1);
    ComboBox1->setMinimumWidth(kBoxWidth);
    // No label stands before the box: its name says what is chosen in it.
    ComboBox1->setAccessibleName(tr("Событие"));
    SayChoices(ComboBox1);
    connect(ComboBox1, &QComboBox::activated, this, &TGraphFreqDialog::EventChanged);
    connect(ComboBox1, &QComboBox::activated, this, &TDialogFrame::StateChanged);

    RunModeLabel = new QLabel(tr("Новый запуск"), this);
    RunModeLabel->setObjectName("RunModeLabel");
    ReplaceRuns = new QRadioButton(tr("заменяет прежние"), this);
    ReplaceRuns->setObjectName("ReplaceRuns");
    ReplaceRuns->setAccessibleName(tr("Новый запуск заменяет прежние"));
    ReplaceRuns->setToolTip(tr("На графике остаются только кривые нового запуска"));
    AddRuns = new QRadioButton(tr("добавляется к прежним"), this);
    AddRuns->setObjectName("AddRuns");
    AddRuns->setAccessibleName(tr("Новый запуск добавляется к прежним"));
    AddRuns->setToolTip(tr("Кривые прежних запусков остаются на графике рядом с новыми"));
    auto* modes = new QButtonGroup(this);
    modes->addButton(ReplaceRuns);
    modes->addButton(AddRuns);
    ReplaceRuns->setChecked(true);
    connect(ReplaceRuns, &QRadioButton::clicked, this, &TDialogFrame::StateChanged);
    connect(AddRuns, &QRadioButton::clicked, this, &TDialogFrame::StateChanged);

    Button1 = new QPushButton(tr("Запуск"), this);
    Button1->setObjectName("Button1");
    Button1->setMinimumSize(kButtonWidth, kButtonHeight);
    connect(Button1, &QPushButton::clicked, this, &TGraphFreqDialog::Button1Click);

    RunCount = new QSpinBox(this);
    RunCount->setObjectName("RunCount");
    RunCount->setRange(2, kMostFunnelRuns);
    RunCount->setValue(kDefaultFunnelRuns);
    RunCount->setAccessibleName(tr("Число запусков"));
    RunCount->setToolTip(
        tr("Сколько запусков рисует кнопка рядом, от 2 до %1").arg(kMostFunnelRuns));
    ManyRuns = new QPushButton(this);
    ManyRuns->setObjectName("ManyRuns");
    ManyRuns->setMinimumHeight(kButtonHeight);
    ManyRuns->setToolTip(tr("Много запусков сразу: тонкие линии сходятся к вероятности"));
    connect(RunCount, &QSpinBox::valueChanged, this, &TGraphFreqDialog::ShowManyRunsText);
    connect(ManyRuns, &QPushButton::clicked, this, &TGraphFreqDialog::ManyRunsClick);
    ShowManyRunsText();

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetColCount(2);
    StringGrid1->SetRowCount(11);
    StringGrid1->setToolTip(tr("Укажите здесь, для каких объемов выборок надо посчитать частоту"));
    StringGrid1->SetCells(0, 0, tr("Объем"));
    StringGrid1->SetCells(1, 0, tr("Частота"));
    for (int r = 1; r <= 10; ++r)
        StringGrid1->SetCells(0, r, QString::number(kDefaultSizes[r - 1]));
    // Wide enough for the largest size a run takes and for a frequency.
    StringGrid1->SetColWidth(
        0, StringGrid1->WidthToHold({StringGrid1->Cells(0, 0), QString::number(kMaxSampleSize)}));
    StringGrid1->SetColWidth(1,
                             StringGrid1->WidthToHold({StringGrid1->Cells(1, 0), FormatFreq(0.5)}));
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setMinimumSize(StringGrid1->WidthOfColumns(), kGridHeight);
    StringGrid1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            &TDialogFrame::StateChanged);

    Chart1 = new TLineChart(this);
    Chart1->setObjectName("Chart1");
    Chart1->SetTitle(tr("Зависимость частоты от числа экспериментов"));
    Chart1->NameFrequencyAxes();
    Chart1->SetLegendVisible(false);
    Chart1->SetLeftAxisLineVisible(false);
    Chart1->SetLeftGridDashed(true);
    Chart1->SetLeastSize(kChartWidth, kChartHeight);
    Chart1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    Run = new TSimRun(this);

    // One trial at a time, under the table: an outcome, the events it holds
    // and the count they add to, before the runs of thousands.
    Trial = new TOneTrialPanel(this);
    Trial->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The panel counts the event the box shows, however it came to show it.
    connect(ComboBox1, &QComboBox::currentIndexChanged, Trial,
            [this](int index) { Trial->SetEvent(char('A' + std::max(0, index))); });
    Trial->setMaximumWidth(StringGrid1->minimumWidth());
    // Where the stage has the room, the table shows its ten rows whole above
    // the panel; at the stage's least size the two share the table's drawn
    // height, and the table scrolls.
    const int row = StringGrid1->verticalHeader()->defaultSectionSize();
    const int header = StringGrid1->horizontalHeader()->sizeHint().height();
    StringGrid1->setMinimumHeight(
        std::max(header + 4 * row + 2 * StringGrid1->frameWidth(),
                 kGridHeight - Trial->sizeHint().height() - kControlSpacing));

    // The event, the refresh box and the button in a row; the table under
    // them and the chart beside it, taking the room there is.
    auto* top = new QHBoxLayout;
    top->setSpacing(kGroupSpacing);
    top->addWidget(ComboBox1);
    top->addStretch(1);
    top->addWidget(RunCount);
    top->addWidget(ManyRuns);
    top->addWidget(Button1);
    auto* mode = new QHBoxLayout;
    mode->setSpacing(kGroupSpacing);
    mode->addWidget(RunModeLabel);
    mode->addWidget(ReplaceRuns);
    mode->addWidget(AddRuns);
    mode->addStretch(1);
    auto* chartColumn = new QVBoxLayout;
    chartColumn->setContentsMargins(0, kChartDrop, 0, 0);
    chartColumn->addWidget(Chart1);
    auto* body = new QHBoxLayout;
    body->setSpacing(kControlSpacing);
    // The table over the one-trial panel, which takes the room the table's
    // ten rows leave under them.
    auto* tableColumn = new QVBoxLayout;
    tableColumn->setSpacing(kControlSpacing);
    tableColumn->addWidget(StringGrid1, 1);
    tableColumn->addWidget(Trial);
    body->addLayout(tableColumn);
    body->addLayout(chartColumn, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(top);
    outer->addLayout(mode);
    outer->addLayout(body, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QSize least = minimumSizeHint();
    resize(std::max(kFrameWidth, least.width()), std::max(kFrameHeight, least.height()));
    layout()->activate();
}

void TGraphFreqDialog::Button1Click() {
    Setup();
}

void TGraphFreqDialog::ShowManyRunsText() {
    const int n = RunCount->value();
    ManyRuns->setText(
        tr("%1 %2").arg(n).arg(Plural(n, tr("запуск"), tr("запуска"), tr("запусков"))));
    // The caption with the margins the style gives a button, whatever its
    // own size hint leaves.
    const int margin = ManyRuns->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, ManyRuns);
    ManyRuns->setMinimumWidth(
        std::max(kButtonWidth,
                 ManyRuns->fontMetrics().horizontalAdvance(ManyRuns->text()) + 2 * margin + 4));
}

void TGraphFreqDialog::Activate() {
    // Afresh for this variant: the event is the one whose probability the
    // student has just computed.
    const std::string work = WorkKey();
    if (trialFor_ != work) {
        trialFor_ = work;
        Trial->SetExperiment(Work().ExperimentPtr(), Work().Seed);
        Trial->SetEvent(char('A' + std::max(0, ComboBox1->currentIndex())));
    }
    if (openedFor_ != work && !Passed()) {
        openedFor_ = work;
        const char event = Work().Stages[0].Task.Event;
        if (event >= 'A' && event <= 'F' && ComboBox1->currentIndex() != event - 'A') {
            ComboBox1->setCurrentIndex(event - 'A');
            EventChanged();
        }
    }
    show();
    emit StateChanged();
}

std::string TGraphFreqDialog::WorkKey() const {
    // A work is told from another by its variant, its seed and its start.
    const TLabWork& w = Work();
    return std::to_string(w.Variant) + '/' + std::to_string(w.Seed) + '/' + w.Started;
}

void TGraphFreqDialog::EventChanged() {
    // What was shown belongs to the event before: the column always, and
    // the chart when a new run would replace it anyway.
    for (int r = 1; r < StringGrid1->RowCount(); ++r) StringGrid1->ClearRow(r, 1);
    if (ReplaceRuns->isChecked() && !Run->Active()) {
        curves_.clear();
        runs_ = 0;
        Chart1->RemoveAllSeries();
        ShowReferences();
    }
}

bool TGraphFreqDialog::RunActive() const {
    return Run->Active();
}

bool TGraphFreqDialog::FinishRun() {
    return Run->Finish();
}

void TGraphFreqDialog::LockInputs(bool locked) {
    ComboBox1->setEnabled(!locked);
    ReplaceRuns->setEnabled(!locked);
    AddRuns->setEnabled(!locked);
    RunCount->setEnabled(!locked);
    ManyRuns->setEnabled(!locked);
    Button1->setEnabled(!locked);
    StringGrid1->SetEditable(!locked);
}

QString TGraphFreqDialog::CurveTitle(const Curve& c) const {
    // The variant is named only where curves of several variants pile up.
    bool mixed = false;
    for (const Curve& other : curves_) mixed = mixed || other.Variant != c.Variant;
    if (mixed)
        return tr("%1 (вариант %2), запуск %3")
            .arg(QChar(c.Event))
            .arg(c.Variant + 1)
            .arg(c.Number);
    return tr("%1, запуск %2").arg(QChar(c.Event)).arg(c.Number);
}

void TGraphFreqDialog::AddCurveToChart(const Curve& c, int index) {
    TChartSeries* s = Chart1->AddSeries(c.Funnel);
    if (c.Funnel) {
        QColor color = Chart1->CurveColor(0);
        color.setAlpha(kFunnelAlpha);
        s->SetColor(color);
    } else {
        // Single runs in turn through the colours and the dashes, the paths
        // of a funnel not counted.
        int k = 0;
        for (int i = 0; i < index; ++i) k += !curves_[std::size_t(i)].Funnel;
        s->SetColor(Chart1->CurveColor(k));
        s->SetStyle(kRunStyles[k % 5]);
    }
    s->SetTitle(CurveTitle(c));
    for (const Point& p : c.Points) AddPointToChart(c, p, index);
}

void TGraphFreqDialog::ShowLegend() {
    // The legend lists the newest curves the chart keeps as series; the
    // others are counted in its last entry.
    int listed = 0;
    for (int i = 0; i < Chart1->SeriesCount(); ++i) listed += Chart1->Series(i)->Listed();
    const int others = int(curves_.size()) - listed;
    if (others > 0) {
        QColor color = Chart1->CurveColor(0);
        color.setAlpha(kFunnelAlpha);
        // "ещё" only after runs listed by name: a funnel alone is its runs.
        const QString count = tr("%1 %2").arg(others).arg(
            Plural(others, tr("запуск"), tr("запуска"), tr("запусков")));
        Chart1->SetLegendNote(listed > 0 ? tr("ещё %1").arg(count) : count, QPen(color, 1));
    } else {
        Chart1->SetLegendNote(QString());
    }
    Chart1->SetLegendVisible(curves_.size() > 1);
}

void TGraphFreqDialog::RebuildChart() {
    Chart1->RemoveAllSeries();
    for (int i = 0; i < int(curves_.size()); ++i) AddCurveToChart(curves_[std::size_t(i)], i);
}

void TGraphFreqDialog::ForgetOldestCurves() {
    if (int(curves_.size()) < kMostCurves) return;
    curves_.erase(curves_.begin(), curves_.begin() + kLetGo);
    RebuildChart();
}

void TGraphFreqDialog::AddPointToChart(const Curve& c, const Point& p, int index) {
    TChartSeries* s = Chart1->Series(index);
    const double f = double(p.Count) / double(p.Trials);
    const QString tip = tr("n = %1\nсобытие %2: %3 %4\nчастота %5")
                            .arg(p.Trials)
                            .arg(QChar(c.Event))
                            .arg(p.Count)
                            .arg(Plural(p.Count, tr("раз"), tr("раза"), tr("раз")))
                            .arg(FormatFreq(f).trimmed());
    s->AddPoint(f, QString::number(p.Trials), s->Color(), tip, double(p.Trials));
}

void TGraphFreqDialog::ShowReferences() {
    // One line per event and variant plotted, in the colour of its newest
    // curve, with the band of that curve's sizes.
    std::vector<TChartReference> refs;
    std::vector<std::pair<int, char>> done;
    for (int i = int(curves_.size()) - 1; i >= 0; --i) {
        const Curve& c = curves_[i];
        const std::pair<int, char> key(c.Variant, c.Event);
        if (std::find(done.begin(), done.end(), key) != done.end()) continue;
        done.push_back(key);
        const double p = c.P;
        TChartReference r;
        r.Value = p;
        r.Color = Chart1->Series(i)->Thin() ? Chart1->CurveColor(0) : Chart1->Series(i)->Color();
        r.Label = tr("P(%1) = %2").arg(QChar(c.Event)).arg(ProbabilityText(p));
        for (const Point& pt : c.Points)
            r.HalfWidth.push_back(2 * std::sqrt(p * (1 - p) / double(pt.Trials)));
        refs.push_back(std::move(r));
    }
    Chart1->SetReferences(std::move(refs));
    ShowLegend();
}

void TGraphFreqDialog::ShowFrequencyColumn() {
    for (int r = 1; r < StringGrid1->RowCount(); ++r) StringGrid1->ClearRow(r, 1);
    if (curves_.empty()) return;
    for (const Point& p : curves_.back().Points)
        StringGrid1->SetCells(1, p.Row, FormatFreq(double(p.Count) / double(p.Trials)));
}

void TGraphFreqDialog::SetExportNames() {
    if (curves_.empty()) return;
    const Curve& c = curves_.back();
    QString events;
    for (const Curve& other : curves_)
        if (!events.contains(QChar(other.Event)))
            events += (events.isEmpty() ? QString() : QStringLiteral(", ")) + QChar(other.Event);
    Chart1->SetExportTitle(tr("Вариант %1. Задание 1: частота события %2 и число опытов")
                               .arg(c.Variant + 1)
                               .arg(events));
    Chart1->SetExportName(tr("вариант-%1-задание-1").arg(c.Variant + 1));
}

void TGraphFreqDialog::Setup() {
    if (!Experiment() || Run->Active()) return;
    funnelLeft_ = 0;
    StartRun(false);
}

void TGraphFreqDialog::ManyRunsClick() {
    if (!Experiment() || Run->Active()) return;
    funnelLeft_ = RunCount->value();
    StartRun(true);
}

void TGraphFreqDialog::StartRun(bool funnel) {
    try {
        const char letter = char('A' + std::max(0, ComboBox1->currentIndex()));
        const TRunPlan plan = PlanRun(*StringGrid1, true);
        // The first run of a press replaces what was shown, when so chosen.
        const bool first = !funnel || funnelLeft_ == RunCount->value();
        if (funnel) --funnelLeft_;
        if (first && ReplaceRuns->isChecked()) {
            curves_.clear();
            Chart1->RemoveAllSeries();
            runs_ = 0;
        }
        ForgetOldestCurves();
        Curve c;
        c.Variant = Work().Variant - 1;
        c.Event = letter;
        c.P = Prob(*Experiment(), letter);
        c.Number = ++runs_;
        c.Funnel = funnel;
        curves_.push_back(c);
        AddCurveToChart(curves_.back(), int(curves_.size()) - 1);
        ShowFrequencyColumn();
        ShowReferences();
        SetExportNames();

        const int index = int(curves_.size()) - 1;
        const auto onRow = [this, index](const TRowResult& r) {
            if (index >= int(curves_.size())) return;
            Curve& curve = curves_[std::size_t(index)];
            const Point p{r.Row.Row, r.Row.Trials, r.Counts.X};
            curve.Points.push_back(p);
            AddPointToChart(curve, p, index);
            StringGrid1->SetCells(1, p.Row, FormatFreq(double(p.Count) / double(p.Trials)));
            ShowReferences();
        };
        const auto onEnd = [this, plan](bool cancelled) {
            if (!cancelled && !plan.BadRow && funnelLeft_ > 0 && !Run->StoppingQuietly()) {
                // The next path of the funnel goes on from where this one
                // left the generator.
                StartRun(true);
                return;
            }
            funnelLeft_ = 0;
            LockInputs(false);
            Chart1->UpdateNow();
            if (Run->StoppingQuietly()) return;
            // A run stopped midway is said in the tree, from the journal.
            if (!cancelled && plan.BadRow) HandleException(plan.Error);
            emit StateChanged();
        };
        Run->Start(*Experiment(), TSimRun::Kind::Frequency, letter, letter, plan.Rows, onRow,
                   onEnd);
        if (Run->Active()) LockInputs(true);
    } catch (...) {
        funnelLeft_ = 0;
        LockInputs(false);
        HandleCurrentException();
    }
}

QJsonObject TGraphFreqDialog::SaveState() const {
    QJsonObject state;
    state.insert(QStringLiteral("event"), ComboBox1->currentIndex());
    state.insert(QStringLiteral("refresh"), ReplaceRuns->isChecked());
    QJsonArray sizes;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) sizes.append(StringGrid1->Cells(0, r));
    state.insert(QStringLiteral("sizes"), sizes);
    state.insert(QStringLiteral("runs"), runs_);
    QJsonArray curves;
    for (const Curve& c : curves_) {
        QJsonArray points;
        for (const Point& p : c.Points)
            points.append(QJsonArray{p.Row, double(p.Trials), double(p.Count)});
        QJsonObject o{{QStringLiteral("variant"), c.Variant},
                      {QStringLiteral("event"), QString(QChar(c.Event))},
                      {QStringLiteral("run"), c.Number},
                      {QStringLiteral("points"), points}};
        if (c.Funnel) o.insert(QStringLiteral("funnel"), true);
        curves.append(o);
    }
    state.insert(QStringLiteral("curves"), curves);
    return state;
}

bool TGraphFreqDialog::RestoreState(const QJsonObject& state) {
    if (Run->Active()) Run->Cancel();
    // A stage not yet reached since the variant was chosen holds no task nor
    // run: there is only the frame's own part to put back.
    if (!Posed() && !Passed()) return true;
    const QJsonValue event = state.value(QStringLiteral("event"));
    const QJsonValue refresh = state.value(QStringLiteral("refresh"));
    const QJsonValue sizesValue = state.value(QStringLiteral("sizes"));
    const QJsonValue runsValue = state.value(QStringLiteral("runs"));
    const QJsonValue curvesValue = state.value(QStringLiteral("curves"));
    if (!IsWholeNumber(event, 0, 5) || !refresh.isBool() || !sizesValue.isArray() ||
        !IsWholeNumber(runsValue, 0, 1e9) || !curvesValue.isArray())
        return false;
    const QJsonArray sizes = sizesValue.toArray();
    if (sizes.size() != StringGrid1->RowCount() - 1) return false;
    for (const QJsonValue& s : sizes)
        if (!s.isString()) return false;
    const int runs = runsValue.toInt();

    std::vector<Curve> curves;
    const QJsonArray list = curvesValue.toArray();
    if (list.size() > kMostCurves) return false;
    for (const QJsonValue& v : list) {
        if (!v.isObject()) return false;
        const QJsonObject o = v.toObject();
        const QString letter = o.value(QStringLiteral("event")).toString();
        if (!IsWholeNumber(o.value(QStringLiteral("variant")), 0, 9998) || letter.size() != 1 ||
            letter[0] < QChar('A') || letter[0] > QChar('F') ||
            !IsWholeNumber(o.value(QStringLiteral("run")), 1, runs) ||
            !o.value(QStringLiteral("points")).isArray())
            return false;
        Curve c;
        c.Variant = o.value(QStringLiteral("variant")).toInt();
        c.Event = char(letter[0].unicode());
        // A curve of the work's own variant draws its line from the record;
        // one of an earlier built-in variant from that variant.
        if (c.Variant + 1 == Work().Variant && Work().Chosen())
            c.P = Prob(Work().Experiment(), c.Event);
        else if (c.Variant < VariantCount())
            c.P = Prob(BuiltinVariant(c.Variant + 1), c.Event);
        else
            return false;
        c.Number = o.value(QStringLiteral("run")).toInt();
        const QJsonValue funnel = o.value(QStringLiteral("funnel"));
        if (!funnel.isUndefined() && !funnel.isBool()) return false;
        c.Funnel = funnel.toBool(false);
        int lastRow = 0;
        for (const QJsonValue& pv : o.value(QStringLiteral("points")).toArray()) {
            const QJsonArray p = pv.toArray();
            if (p.size() != 3 || !IsWholeNumber(p[0], lastRow + 1, StringGrid1->RowCount() - 1) ||
                !IsWholeNumber(p[1], 1, kMaxSampleSize) || !IsWholeNumber(p[2], 0, p[1].toDouble()))
                return false;
            lastRow = p[0].toInt();
            c.Points.push_back(
                {lastRow, std::int64_t(p[1].toDouble()), std::int64_t(p[2].toDouble())});
        }
        curves.push_back(std::move(c));
    }

    ComboBox1->setCurrentIndex(event.toInt());
    openedFor_ = WorkKey();
    (refresh.toBool() ? ReplaceRuns : AddRuns)->setChecked(true);
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(0, r, sizes[r - 1].toString());
    runs_ = runs;
    curves_ = std::move(curves);
    RebuildChart();
    ShowFrequencyColumn();
    ShowReferences();
    SetExportNames();
    return true;
}

QString TGraphFreqDialog::ReportHtml() const {
    if (curves_.empty()) return {};
    const Curve& c = curves_.back();
    const double p = c.P;
    QString html = QStringLiteral("<p>%1</p>")
                       .arg(tr("Событие %1, вероятность P(%1) = %2")
                                .arg(QChar(c.Event))
                                .arg(ProbabilityText(p))
                                .toHtmlEscaped());
    html += QStringLiteral(
                "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr><th>%1</th>"
                "<th>%2</th><th>%3</th></tr></thead>")
                .arg(tr("Объем").toHtmlEscaped(), tr("Наступило").toHtmlEscaped(),
                     tr("Частота").toHtmlEscaped());
    for (const Point& pt : c.Points)
        html += QStringLiteral(
                    "<tr><td align=\"right\">%1</td><td align=\"right\">%2</td>"
                    "<td align=\"right\">%3</td></tr>")
                    .arg(pt.Trials)
                    .arg(pt.Count)
                    .arg(FormatFreq(double(pt.Count) / double(pt.Trials)).trimmed());
    html += QStringLiteral("</table>");
    return html;
}

bool TGraphFreqDialog::RenderChart(QPainter& painter, const QRectF& target) const {
    if (curves_.empty()) return false;
    Chart1->RenderOnPage(painter, target);
    return true;
}
