#include "stages/graphfreqdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "model/experiment.h"
#include "platform/application.h"
#include "platform/convert.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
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
    connect(ComboBox1, &QComboBox::activated, this, &TDialogFrame::StateChanged);

    CheckBox1 = new QCheckBox(tr("Обновлять"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    CheckBox1->setToolTip(
        tr("Управляет сохранением результатов предыдущих результатов на графике"));
    connect(CheckBox1, &QCheckBox::clicked, this, &TDialogFrame::StateChanged);

    Button1 = new QPushButton(tr("Запуск"), this);
    Button1->setObjectName("Button1");
    Button1->setMinimumSize(kButtonWidth, kButtonHeight);
    connect(Button1, &QPushButton::clicked, this, &TGraphFreqDialog::Button1Click);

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
    Chart1->SetPageAxisTitles(
        QCoreApplication::translate("TIndependenceSimDialog", "Количество опытов"),
        QCoreApplication::translate("TIndependenceSimDialog", "Частота"));
    Chart1->SetLegendVisible(false);
    Chart1->SetLeftAxisLineVisible(false);
    Chart1->SetLeftGridDashed(true);
    Chart1->setMinimumSize(kChartWidth, kChartHeight);
    Chart1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    Run = new TSimRun(this);

    // The event, the refresh box and the button in a row; the table under
    // them and the chart beside it, taking the room there is.
    auto* top = new QHBoxLayout;
    top->setSpacing(kGroupSpacing);
    top->addWidget(ComboBox1);
    top->addWidget(CheckBox1);
    top->addStretch(1);
    top->addWidget(Button1);
    auto* chartColumn = new QVBoxLayout;
    chartColumn->setContentsMargins(0, kChartDrop, 0, 0);
    chartColumn->addWidget(Chart1);
    auto* body = new QHBoxLayout;
    body->setSpacing(kControlSpacing);
    body->addWidget(StringGrid1);
    body->addLayout(chartColumn, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(top);
    outer->addLayout(body, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QSize least = minimumSizeHint();
    resize(std::max(kFrameWidth, least.width()), std::max(kFrameHeight, least.height()));
    layout()->activate();
}

void TGraphFreqDialog::Button1Click() {
    Setup();
}

bool TGraphFreqDialog::RunActive() const {
    return Run->Active();
}

bool TGraphFreqDialog::FinishRun() {
    return Run->Finish();
}

void TGraphFreqDialog::LockInputs(bool locked) {
    ComboBox1->setEnabled(!locked);
    CheckBox1->setEnabled(!locked);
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
    TChartSeries* s = Chart1->AddSeries();
    s->SetColor(ChartPalette()[index % ChartPalette().size()]);
    s->SetTitle(CurveTitle(c));
    for (const Point& p : c.Points) AddPointToChart(c, p, index);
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
    s->AddPoint(f, QString::number(p.Trials), s->Color(), tip);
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
        r.Color = ChartPalette()[i % ChartPalette().size()];
        r.Label = tr("P(%1) = %2").arg(QChar(c.Event)).arg(ProbabilityText(p));
        for (const Point& pt : c.Points)
            r.HalfWidth.push_back(2 * std::sqrt(p * (1 - p) / double(pt.Trials)));
        refs.push_back(std::move(r));
    }
    Chart1->SetReferences(std::move(refs));
    Chart1->SetLegendVisible(curves_.size() > 1);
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
    if (!CurrentExperiment || Run->Active()) return;
    try {
        const char letter = char('A' + std::max(0, ComboBox1->currentIndex()));
        const TRunPlan plan = PlanRun(*StringGrid1, true);
        if (CheckBox1->isChecked()) {
            curves_.clear();
            Chart1->RemoveAllSeries();
            runs_ = 0;
        }
        // A chart of more curves than a saved work holds is not drawn: the
        // work could not be put back at the next start.
        if (!RoomForOneMore(int(curves_.size()), kMostCurves,
                            tr("На графике уже %1 кривых, больше он не вмещает. Отметьте "
                               "«Обновлять», чтобы следующий опыт начал график заново.")
                                .arg(kMostCurves)))
            return;
        Curve c;
        c.Variant = CurrentVariantIndex();
        c.Event = letter;
        c.P = Prob(*CurrentExperiment, letter);
        c.Number = ++runs_;
        curves_.push_back(c);
        AddCurveToChart(curves_.back(), int(curves_.size()) - 1);
        ShowFrequencyColumn();
        ShowReferences();
        SetExportNames();

        const int index = int(curves_.size()) - 1;
        const auto onRow = [this, index](const TRowResult& r) {
            if (index >= int(curves_.size())) return;
            Curve& curve = curves_[index];
            const Point p{r.Row.Row, r.Row.Trials, r.Counts.X};
            curve.Points.push_back(p);
            AddPointToChart(curve, p, index);
            StringGrid1->SetCells(1, p.Row, FormatFreq(double(p.Count) / double(p.Trials)));
            ShowReferences();
        };
        const auto onEnd = [this, plan](bool cancelled) {
            LockInputs(false);
            if (Run->StoppingQuietly()) return;
            // A run stopped midway is said in the tree, from the journal.
            if (!cancelled && plan.BadRow) HandleException(plan.Error);
            emit StateChanged();
        };
        Run->Start(*CurrentExperiment, TSimRun::Kind::Frequency, letter, letter, plan.Rows, onRow,
                   onEnd);
        if (Run->Active()) LockInputs(true);
    } catch (...) {
        HandleCurrentException();
    }
}

QJsonObject TGraphFreqDialog::SaveState() const {
    QJsonObject state;
    state.insert(QStringLiteral("event"), ComboBox1->currentIndex());
    state.insert(QStringLiteral("refresh"), CheckBox1->isChecked());
    QJsonArray sizes;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) sizes.append(StringGrid1->Cells(0, r));
    state.insert(QStringLiteral("sizes"), sizes);
    state.insert(QStringLiteral("runs"), runs_);
    QJsonArray curves;
    for (const Curve& c : curves_) {
        QJsonArray points;
        for (const Point& p : c.Points)
            points.append(QJsonArray{p.Row, double(p.Trials), double(p.Count)});
        curves.append(QJsonObject{{QStringLiteral("variant"), c.Variant},
                                  {QStringLiteral("event"), QString(QChar(c.Event))},
                                  {QStringLiteral("run"), c.Number},
                                  {QStringLiteral("points"), points}});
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
        if (!IsWholeNumber(o.value(QStringLiteral("variant")), 0, 17) || letter.size() != 1 ||
            letter[0] < QChar('A') || letter[0] > QChar('F') ||
            !IsWholeNumber(o.value(QStringLiteral("run")), 1, runs) ||
            !o.value(QStringLiteral("points")).isArray())
            return false;
        Curve c;
        c.Variant = o.value(QStringLiteral("variant")).toInt();
        c.Event = char(letter[0].unicode());
        c.P = Prob(Experiments[c.Variant], c.Event);
        c.Number = o.value(QStringLiteral("run")).toInt();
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
    CheckBox1->setChecked(refresh.toBool());
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(0, r, sizes[r - 1].toString());
    runs_ = runs;
    curves_ = std::move(curves);
    Chart1->RemoveAllSeries();
    for (int i = 0; i < int(curves_.size()); ++i) AddCurveToChart(curves_[i], i);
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
