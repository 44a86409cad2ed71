/*
 * Runs a series of simulated trials for each size in a table and shows the resulting frequencies
 * of a chosen pair of events as numbers, curves and a report. Activate fills the statement list
 * and the default sizes; Setup then plans the run and hands it to TSimRun, whose callbacks append
 * each finished row to lastRows_ and draw it with ShowRow. The last run, held in lastX_, lastY_,
 * lastStatement_ and lastRows_, is the source for redrawing, saving and reporting, so these four
 * must change together. Virtual methods supply statements, headers, cells and defaults, which lets
 * derived stages reuse the same flow.
 */
#include "stages/inclsimdlg.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "model/experiment.h"
#include "platform/announce.h"
#include "platform/application.h"
#include "platform/convert.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "stagekit/simrun.h"

namespace {

// The drawn geometry, now the least room the controls take.
constexpr int kFrameWidth = 249, kFrameHeight = 233;
constexpr int kBoxWidth = 145, kButtonWidth = 75, kButtonHeight = 25;
constexpr int kGridWidth = 249, kGridHeight = 177;
// The least room of the chart beside the table.
constexpr int kSideChartWidth = 180, kSideChartHeight = 170;

bool IsWholeNumber(const QJsonValue& v, double lo, double hi) {
    if (!v.isDouble()) return false;
    const double d = v.toDouble();
    return d >= lo && d <= hi && d == std::floor(d);
}

}  // namespace

TInlcusionsSimDialog::TInlcusionsSimDialog(QWidget* parent)
    : TInlcusionsSimDialog(StageKind::InclusionRun, parent) {}

// Takes the kind as a parameter and tests it directly, since virtual calls made here would still
// reach this class's versions and not those of a derived stage. A derived constructor runs after
// this one and may change the controls built here.
TInlcusionsSimDialog::TInlcusionsSimDialog(StageKind kind, QWidget* parent)
    : TDialogFrame(kind, parent) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // A fixed list: a statement is always selected once the list is filled.
    ComboBox1->setEditable(false);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->setMinimumWidth(kBoxWidth);
    // Its name for a screen reader; the statements are its items.
    ComboBox1->setAccessibleName(tr("Утверждение"));
    SayChoices(ComboBox1);
    // No label stands before the box or the table: their names say what they hold.
    ComboBox1->setAccessibleName(tr("Утверждение"));
    // The activated signal comes from the user's own choice, so the setCurrentIndex calls made
    // while filling or restoring the list do not report a change of state.
    connect(ComboBox1, &QComboBox::activated, this, &TDialogFrame::StateChanged);

    Button1 = new QPushButton(tr("Запуск"), this);
    Button1->setObjectName("Button1");
    Button1->setMinimumSize(kButtonWidth, kButtonHeight);
    connect(Button1, &QPushButton::clicked, this, &TInlcusionsSimDialog::OnButton1Click);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->SetColCount(3);
    // The count includes the header row, so 10 gives nine data rows, numbered 1 to 9 in SetCells
    // and Cells.
    StringGrid1->SetRowCount(10);
    StringGrid1->setAccessibleName(tr("Таблица частот"));
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setMinimumSize(kGridWidth, kGridHeight);
    StringGrid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // commitData is emitted when a cell editor hands over its text. Results written by the run
    // through SetCells don't pass through an editor, so they raise no change here.
    connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            &TDialogFrame::StateChanged);

    // A plain QObject serves as the parent of the two actions, so they are destroyed along with it
    // and the dialog.
    ActionList1 = new QObject(this);
    ActionList1->setObjectName("ActionList1");
    AddRow = new QAction(tr("Добавить строку"), ActionList1);
    AddRow->setObjectName("AddRow");
    connect(AddRow, &QAction::triggered, this, &TInlcusionsSimDialog::OnAddRow);
    DelRow = new QAction(tr("Удалить строку"), ActionList1);
    DelRow->setObjectName("DelRow");
    connect(DelRow, &QAction::triggered, this, &TInlcusionsSimDialog::OnDelRow);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addAction(AddRow);
    PopupMenu1->addAction(DelRow);
    StringGrid1->SetPopupMenu(PopupMenu1);

    // Columns as wide as the largest size and the headers will need.
    StringGrid1->SetColWidth(
        0, StringGrid1->WidthToHold({tr("Объем"), QString::number(kMaxSampleSize)}));
    for (int c = 1; c < 3; ++c)
        StringGrid1->SetColWidth(c, StringGrid1->WidthToHold({tr("Частота W"), FormatFreq(0.5)}));

    Run = new TSimRun(this);

    TopRow = new QHBoxLayout;
    TopRow->setSpacing(kGroupSpacing);
    TopRow->addWidget(ComboBox1);
    TopRow->addWidget(Button1);
    TopRow->addStretch(1);
    Body = new QGridLayout;
    Body->setContentsMargins(0, 0, 0, 0);
    Body->addWidget(StringGrid1, 0, 0);
    // Other kinds leave ProbLabel and SideChart null. The methods that use them test SideChart
    // first, and the label exists exactly when the chart does.
    if (kind == StageKind::InclusionRun || kind == StageKind::IncompatibilityRun) {
        ProbLabel = new QLabel(this);
        ProbLabel->setObjectName("ProbLabel");
        ProbLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        SideChart = new TLineChart(this);
        SideChart->setObjectName("Chart1");
        SideChart->SetTitle(tr("Частоты и вероятности"));
        SideChart->NameFrequencyAxes();
        // Each curve is named by its line's label, in its colour: a legend
        // would take the little room there is.
        SideChart->SetLegendVisible(false);
        SideChart->SetLeftGridDashed(true);
        SideChart->SetLeastSize(kSideChartWidth, kSideChartHeight);
        SideChart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* side = new QVBoxLayout;
        side->setContentsMargins(0, 0, 0, 0);
        side->setSpacing(kControlSpacing);
        side->addWidget(ProbLabel);
        side->addWidget(SideChart, 1);
        Body->addLayout(side, 0, 1);
        Body->setColumnStretch(0, 1);
        Body->setColumnStretch(1, 1);
        Body->setHorizontalSpacing(kControlSpacing);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(kGroupSpacing);
    outer->addLayout(TopRow);
    outer->addLayout(Body, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Measured after the controls and layouts are in place, so that the hint covers them; the
    // dialog opens at the drawn size or at this one, whichever is larger in each direction.
    const QSize least = minimumSizeHint();
    resize(std::max(kFrameWidth, least.width()), std::max(kFrameHeight, least.height()));
    layout()->activate();
}

// Without an experiment the result is empty, which leaves the statement list empty and makes
// SelectedPair fail, so no run can start.
std::string TInlcusionsSimDialog::BuildPairs() const {
    return Experiment() ? Experiment()->Inclusions : std::string();
}

QString TInlcusionsSimDialog::Statement(char x, char y, char) const {
    return tr("%1 влечет %2").arg(QChar(x), QChar(y));
}

QStringList TInlcusionsSimDialog::ResultHeaders(char x, char y) const {
    return {tr("Частота %1").arg(QChar(x)), tr("Частота %1").arg(QChar(y))};
}

QStringList TInlcusionsSimDialog::ResultCells(const RowCounts& row) const {
    const SimResult f = PairFrequencies(row.Counts, row.Trials);
    return {FormatFreq(f.FreqX), FormatFreq(f.FreqY)};
}

QString TInlcusionsSimDialog::UndefinedCell() {
    return QStringLiteral("—");
}

// Rebuilds the side chart from nothing for the pair: the old curves go, empty ones are added and
// the exact probabilities become reference lines. A pair of 0 only clears the label and the chart.
// lastStatement_ must already belong to this pair, because the export title quotes it.
void TInlcusionsSimDialog::ShowProbabilities(char x, char y) {
    if (!SideChart) return;
    SideChart->RemoveAllSeries();
    if (!x || !Experiment()) {
        ProbLabel->clear();
        SideChart->SetReferences({});
        return;
    }
    const TExperiment& e = *Experiment();
    const double px = Prob(e, x), py = Prob(e, y);
    QStringList lines = {tr("P(%1) = %2").arg(QChar(x)).arg(ProbabilityText(px)),
                         tr("P(%1) = %2").arg(QChar(y)).arg(ProbabilityText(py))};
    // The union is found by inclusion and exclusion: with P(X) = 0.5, P(Y) = 0.25 and no common
    // outcomes it is 0.5 + 0.25 - 0 = 0.75.
    if (Kind() == StageKind::IncompatibilityRun)
        lines << tr("P(%1∪%2) = %3")
                     .arg(QChar(x), QChar(y))
                     .arg(ProbabilityText(px + py - Prob(e, x, y)));
    ProbLabel->setText(lines.join(QLatin1Char('\n')));
    ProbLabel->setAccessibleName(lines.join(QStringLiteral("; ")));
    const QStringList headers = ResultHeaders(x, y);
    // Two events, and for an incompatible pair their union too: the curve
    // the task is about, settling on P(X) + P(Y).
    const int curves = Kind() == StageKind::IncompatibilityRun ? 3 : 2;
    const Qt::PenStyle styles[3] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine};
    // The index i ties together the header, colour and line style of a curve, and below them its
    // reference line. ResultHeaders must therefore return at least as many texts as there are
    // curves, three for the incompatibility run.
    for (int i = 0; i < curves; ++i) {
        TChartSeries* s = SideChart->AddSeries();
        s->SetTitle(headers[i]);
        s->SetColor(SideChart->CurveColor(i));
        s->SetStyle(styles[i]);
    }
    SideChart->SetExportTitle(tr("Вариант %1. Задание %2: %3; частоты и вероятности")
                                  .arg(VariantNumber())
                                  .arg(Task())
                                  .arg(lastStatement_));
    SideChart->SetExportName(tr("вариант-%1-задание-%2").arg(VariantNumber()).arg(Task()));
    // The references start without half widths; AddSidePoints appends one for each row shown, so
    // they have to be renewed whenever the curves are.
    std::vector<TChartReference> refs(static_cast<std::size_t>(curves));
    const double p[3] = {px, py, px + py - Prob(e, x, y)};
    for (int i = 0; i < curves; ++i) {
        refs[std::size_t(i)].Label = lines[i];
        refs[std::size_t(i)].Value = p[i];
        refs[std::size_t(i)].Color = SideChart->CurveColor(i);
    }
    SideChart->SetReferences(std::move(refs));
}

// Adds the point of one row to each curve, placed by its number of trials. The series must have
// been made by ShowProbabilities beforehand, otherwise nothing is added. Trials must be above
// zero, as the band's width divides by it.
void TInlcusionsSimDialog::AddSidePoints(const RowCounts& row) {
    if (!SideChart || SideChart->SeriesCount() < 2) return;
    const SimResult f = PairFrequencies(row.Counts, row.Trials);
    const QString n = QString::number(row.Trials);
    SideChart->Series(0)->AddPoint(f.FreqX, n, SideChart->Series(0)->Color(), QString(),
                                   double(row.Trials));
    SideChart->Series(1)->AddPoint(f.FreqY, n, SideChart->Series(1)->Color(), QString(),
                                   double(row.Trials));
    // The third curve exists for the incompatibility run alone. Subtracting FreqXY keeps trials in
    // which both events came from being counted twice.
    if (SideChart->SeriesCount() >= 3)
        SideChart->Series(2)->AddPoint(f.FreqX + f.FreqY - f.FreqXY, n,
                                       SideChart->Series(2)->Color(), QString(),
                                       double(row.Trials));
    // The bands of two standard errors at the sizes run.
    std::vector<TChartReference> refs = SideChart->References();
    // Each line gains one half width per row, in step with the points. For a probability of 0.5
    // and 100 trials it is 2 * sqrt(0.25 / 100) = 0.1, and with 400 trials it narrows to 0.05.
    for (TChartReference& r : refs)
        r.HalfWidth.push_back(2 * std::sqrt(r.Value * (1 - r.Value) / double(row.Trials)));
    SideChart->SetReferences(std::move(refs));
}

void TInlcusionsSimDialog::ShowRow(const RowCounts& row) {
    AddSidePoints(row);
    const QStringList cells = ResultCells(row);
    for (int c = 0; c < cells.size(); ++c) {
        // Column 0 holds the size, so result c goes to column c + 1. SetCells counts the header as
        // row 0 while item() does not, hence the row.Row - 1 below for the same cell.
        StringGrid1->SetCells(c + 1, row.Row, cells[c]);
        // A frequency among trials that never came has no value: the cell
        // says why it shows none.
        if (QTableWidgetItem* item = StringGrid1->item(row.Row - 1, c + 1))
            item->setToolTip(cells[c] == UndefinedCell() ? tr("условие ни разу не наступило")
                                                         : QString());
    }
}

// Each entry takes three characters, two event letters and a terminator, so "AB|AC|" gives two
// items and an incomplete tail is passed over. Item k of the box is the entry starting at 3 * k,
// which SelectedPair relies on; the box must not be sorted or added to separately.
void TInlcusionsSimDialog::FillStatements() {
    const std::string& pairs = StatementPairs();
    ComboBox1->clear();
    for (std::size_t i = 0; i + 3 <= pairs.size(); i += 3)
        ComboBox1->addItem(Statement(pairs[i], pairs[i + 1], pairs[i + 2]));
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

// Turns the box's index back into letters: index 1 reads characters 3 and 4. When nothing is
// selected, or the index reaches past the entries, it returns false and leaves x and y as they
// were.
bool TInlcusionsSimDialog::SelectedPair(char& x, char& y) const {
    const std::string& pairs = StatementPairs();
    const int k = ComboBox1->currentIndex();
    if (k < 0 || std::size_t(3 * k + 3) > pairs.size()) return false;
    x = pairs[3 * k];
    y = pairs[3 * k + 1];
    return true;
}

// Overwrites the size of every data row the table has at the moment, including rows the student
// added. With this class's DefaultSize, rows 1, 2 and 3 get 20, 40 and 60.
void TInlcusionsSimDialog::SetDefaultSizes() {
    StringGrid1->SetCells(0, 0, tr("Объем"));
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(0, r, QString::number(DefaultSize(r)));
}

QString TInlcusionsSimDialog::VariantNumber() const {
    return QString::number(Work().Variant);
}

void TInlcusionsSimDialog::Activate() {
    // The list is built anew for a new variant, or when the statements it
    // lists are no longer those of the table. Otherwise the student finds
    // the stage as they left it.
    const std::string pairs = BuildPairs();
    // Compares addresses: builtFor_ is kept as an identity and is never dereferenced.
    const bool newVariant = builtFor_ != Experiment();
    // Refilling moves the selection to the first statement, so it is done only when needed. The
    // count is tested as well, because an empty list can match equally empty pairs.
    if (newVariant || pairs != StatementPairs() || ComboBox1->count() == 0) {
        SetStatementPairs(pairs);
        FillStatements();
    }
    if (newVariant) SetDefaultSizes();
    builtFor_ = Experiment();
    // A new work (of this variant or another) opens on the pair the stage
    // before asked about.
    const TLabWork& w = Work();
    const std::string work =
        std::to_string(w.Variant) + '/' + std::to_string(w.Seed) + '/' + w.Started;
    // Has to follow FillStatements, which would reset the selection made here. A passed stage
    // keeps its own choice, but the key is recorded either way.
    if (openedFor_ != work && !Passed()) SelectPairOfStageBefore();
    openedFor_ = work;
    TDialogFrame::Activate();
}

void TInlcusionsSimDialog::SelectPairOfStageBefore() {
    // The statement the question of the stage before was about, when this
    // list has it: the pair whose probabilities the student has just found.
    if (StageNumber() < 1) return;
    const TTask& task = Work().Stages[std::size_t(StageNumber() - 1)].Task;
    // Entries here have the same three-character form: question 2 has its letters at 6 and 7, so
    // at least 8 characters are required. A negative question means there is no pair to look for.
    if (task.Question < 0 || std::size_t(3 * task.Question + 2) > task.Statements.size()) return;
    const char x = task.Statements[std::size_t(3 * task.Question)];
    const char y = task.Statements[std::size_t(3 * task.Question + 1)];
    const std::string& pairs = StatementPairs();
    // The pair in its given order is sought through the whole list before the swapped one, since
    // for inclusion the order of the letters changes the statement. If neither is listed, the
    // selection stays as it is.
    for (bool swapped : {false, true}) {
        const char a = swapped ? y : x, b = swapped ? x : y;
        for (std::size_t i = 0; i + 3 <= pairs.size(); i += 3) {
            if (pairs[i] == a && pairs[i + 1] == b) {
                ComboBox1->setCurrentIndex(int(i / 3));
                return;
            }
        }
    }
}

bool TInlcusionsSimDialog::RunActive() const {
    return Run->Active();
}

bool TInlcusionsSimDialog::FinishRun() {
    return Run->Finish();
}

// Sizes and rows stay fixed during a run, because its results are written back by row number. The
// end callback given in Setup unlocks the inputs.
void TInlcusionsSimDialog::LockInputs(bool locked) {
    ComboBox1->setEnabled(!locked);
    Button1->setEnabled(!locked);
    AddRow->setEnabled(!locked);
    DelRow->setEnabled(!locked);
    StringGrid1->SetEditable(!locked);
}

// Draws a run from its counts alone, so Setup, OnDelRow and RestoreState share it. An empty list
// of rows prepares the table and chart for results still to come. The curves must be made before
// the loop, since ShowRow adds points to them.
void TInlcusionsSimDialog::ShowRun(char x, char y, const std::vector<RowCounts>& rows) {
    const QStringList headers = ResultHeaders(x, y);
    for (int c = 0; c < headers.size(); ++c) StringGrid1->SetCells(c + 1, 0, headers[c]);
    // The table holds this run only: rows it does not reach stay empty.
    for (int r = 1; r < StringGrid1->RowCount(); ++r) StringGrid1->ClearRow(r, 1);
    ClearResults();
    ShowProbabilities(x, y);
    RunStarted(x, y);
    for (const RowCounts& row : rows) ShowRow(row);
}

void TInlcusionsSimDialog::Setup() {
    char x = 0, y = 0;
    if (Run->Active() || !Experiment() || !SelectedPair(x, y)) return;
    try {
        // Planned before the last run is touched: if this throws, the former results stay both on
        // screen and in the members.
        const TRunPlan plan = PlanRun(*StringGrid1, SkipsEmptySizes());
        lastX_ = x;
        lastY_ = y;
        // Stored as text, so the report and export title keep the wording of the run even when
        // another statement is selected later.
        lastStatement_ = ComboBox1->currentText();
        lastRows_.clear();
        ShowRun(x, y, lastRows_);
        // The row is stored before it is drawn, so lastRows_ holds each result shown, even when
        // the run is stopped midway.
        const auto onRow = [this](const TRowResult& r) {
            lastRows_.push_back({r.Row.Row, r.Row.Trials, r.Counts});
            ShowRow(lastRows_.back());
        };
        // The plan is captured by copy because this callback can be called after Setup has
        // returned. Inputs are unlocked first, whatever the reason for the end; a quiet stop then
        // leaves without a message or a change signal.
        const auto onEnd = [this, plan](bool cancelled) {
            LockInputs(false);
            // An unusable size is reported here, after the rows planned before it have run and
            // kept their results.
            if (Run->StoppingQuietly()) return;
            // A run stopped midway is said in the tree, from the journal.
            if (!cancelled && plan.BadRow) HandleException(plan.Error);
            emit StateChanged();
        };
        Run->Start(*Experiment(), TSimRun::Kind::Pair, x, y, plan.Rows, onRow, onEnd);
        // Locks only if the run is still going once Start returns. Had it ended already, onEnd
        // would have unlocked the inputs and nothing would release a lock set now.
        if (Run->Active()) LockInputs(true);
    } catch (...) {
        HandleCurrentException();
    }
}

void TInlcusionsSimDialog::OnButton1Click() {
    Setup();
}

void TInlcusionsSimDialog::OnAddRow() {
    if (Run->Active()) return;
    // No longer than a saved work's table, so that the work is put back.
    if (!RoomForOneMore(
            StringGrid1->RowCount() - 1, kMostTableRows,
            tr("В таблице уже %1 строк, больше строк в ней не бывает.").arg(kMostTableRows)))
        return;
    StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
    emit StateChanged();
}

void TInlcusionsSimDialog::OnDelRow() {
    // RowCount includes the header, so 2 means a single data row, which must stay.
    if (Run->Active() || StringGrid1->RowCount() <= 2) return;
    // currentRow and rowCount leave out the header, unlike RowCount: in a table of nine data rows
    // the last has index 8 here and number 9 in RowCounts.
    const int current = StringGrid1->currentRow();
    const int row = current >= 0 ? current : StringGrid1->rowCount() - 1;
    StringGrid1->removeRow(row);
    // The rows of the last run below it moved up one.
    const int gone = row + 1;
    std::vector<RowCounts> kept;
    // Renumbers copies of the rows. Deleting row 3 when results stand in rows 2, 3 and 5 leaves
    // them in 2 and 4, matching the sizes that moved up.
    for (RowCounts r : lastRows_) {
        if (r.Row == gone) continue;
        if (r.Row > gone) --r.Row;
        kept.push_back(r);
    }
    lastRows_ = std::move(kept);
    // Drawn again from the counts, so the deleted row's point and band leave the chart too.
    if (lastX_) ShowRun(lastX_, lastY_, lastRows_);
    emit StateChanged();
}

// Sizes are saved as typed, even when empty or not a number, while results are saved as counts,
// from which the frequencies are worked out again. The "last" part is written only after a run,
// and RestoreState takes its absence to mean none was made.
QJsonObject TInlcusionsSimDialog::SaveState() const {
    QJsonObject state;
    state.insert(QStringLiteral("statement"), ComboBox1->currentIndex());
    QJsonArray sizes;
    for (int r = 1; r < StringGrid1->RowCount(); ++r) sizes.append(StringGrid1->Cells(0, r));
    state.insert(QStringLiteral("sizes"), sizes);
    if (lastX_) {
        QJsonArray rows;
        // The order is row, trials, X, Y, XY, and RestoreState reads the fields by these
        // positions. The counts go through double, which holds whole numbers exactly up to 2^53.
        for (const RowCounts& r : lastRows_)
            rows.append(QJsonArray{r.Row, double(r.Trials), double(r.Counts.X), double(r.Counts.Y),
                                   double(r.Counts.XY)});
        state.insert(QStringLiteral("last"),
                     QJsonObject{{QStringLiteral("pair"), QString(QChar(lastX_)) + QChar(lastY_)},
                                 {QStringLiteral("statement"), lastStatement_},
                                 {QStringLiteral("rows"), rows}});
    }
    return state;
}

// Checks the whole saved state into local variables before changing any control or member of the
// last run, so a false return leaves the table and results standing. A run going on is cancelled
// first, as its callbacks would add rows to the state being replaced.
bool TInlcusionsSimDialog::RestoreState(const QJsonObject& state) {
    if (Run->Active()) Run->Cancel();
    // A stage not yet reached since the variant was chosen holds no task nor
    // run: there is only the frame's own part to put back.
    if (!Posed() && !Passed()) return true;
    // The statements are those of the variant chosen: the session puts the
    // variant back first.
    const std::string pairs = BuildPairs();
    const int statements = int(pairs.size() / 3);
    const QJsonValue statement = state.value(QStringLiteral("statement"));
    const QJsonValue sizesValue = state.value(QStringLiteral("sizes"));
    // With 15 statements the index may be 0 to 14. With none, both bounds are -1, the index an
    // empty box reports and SaveState writes.
    if (!IsWholeNumber(statement, statements ? 0 : -1, statements - 1) || !sizesValue.isArray())
        return false;
    const QJsonArray sizes = sizesValue.toArray();
    if (sizes.isEmpty() || sizes.size() > kMostTableRows) return false;
    for (const QJsonValue& s : sizes)
        if (!s.isString()) return false;

    char x = 0, y = 0;
    std::vector<RowCounts> rows;
    QString statementText;
    if (state.contains(QStringLiteral("last"))) {
        const QJsonObject last = state.value(QStringLiteral("last")).toObject();
        const QString pair = last.value(QStringLiteral("pair")).toString();
        if (pair.size() != 2) return false;
        x = char(pair[0].unicode());
        y = char(pair[1].unicode());
        // The pair must be one of the variant's statements.
        bool listed = false;
        for (std::size_t i = 0; i + 3 <= pairs.size(); i += 3)
            listed = listed || (pairs[i] == x && pairs[i + 1] == y);
        if (!listed || !last.value(QStringLiteral("statement")).isString() ||
            !last.value(QStringLiteral("rows")).isArray())
            return false;
        // Row numbers must rise strictly and stay within the table: 1, 2, 4 passes with four
        // sizes, while 2, 2 fails. No table row can thus receive two results.
        int lastRow = 0;
        for (const QJsonValue& v : last.value(QStringLiteral("rows")).toArray()) {
            const QJsonArray r = v.toArray();
            if (r.size() != 5 ||
                !IsWholeNumber(r[0], lastRow + 1, static_cast<double>(sizes.size())) ||
                !IsWholeNumber(r[1], 1, kMaxSampleSize))
                return false;
            const double n = r[1].toDouble();
            // Neither event can occur more often than there were trials, nor both together more
            // often than the rarer one: with 100 trials, X = 12 and Y = 30, XY may be at most 12.
            if (!IsWholeNumber(r[2], 0, n) || !IsWholeNumber(r[3], 0, n) ||
                !IsWholeNumber(r[4], 0, std::min(r[2].toDouble(), r[3].toDouble())))
                return false;
            lastRow = r[0].toInt();
            rows.push_back({lastRow, std::int64_t(n),
                            PairCounts{std::int64_t(r[2].toDouble()), std::int64_t(r[3].toDouble()),
                                       std::int64_t(r[4].toDouble())}});
        }
        statementText = last.value(QStringLiteral("statement")).toString();
    }
    lastStatement_ = statementText;

    // The order matters: FillStatements reads the pairs just set and selects the first item, so
    // the saved index is applied after it.
    SetStatementPairs(pairs);
    FillStatements();
    // Marks the list and sizes as built for this experiment; otherwise the next Activate would
    // replace the restored sizes with defaults.
    builtFor_ = Experiment();
    {
        // What the student had chosen stays chosen when the stage opens.
        const TLabWork& w = Work();
        // Must be composed exactly as in Activate, which compares the two strings.
        openedFor_ = std::to_string(w.Variant) + '/' + std::to_string(w.Seed) + '/' + w.Started;
    }
    ComboBox1->setCurrentIndex(statement.toInt());
    // One more than the sizes, for the header row; sizes[r - 1] below undoes the same shift.
    StringGrid1->SetRowCount(int(sizes.size()) + 1);
    StringGrid1->SetCells(0, 0, tr("Объем"));
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->SetCells(0, r, sizes[r - 1].toString());
    lastX_ = x;
    lastY_ = y;
    lastRows_ = std::move(rows);
    if (lastX_) {
        ShowRun(lastX_, lastY_, lastRows_);
    } else {
        // With no run to show, the result headers, cells and curves of whatever stood here before
        // are removed, so they can't be taken for the restored work.
        for (int c = 1; c < StringGrid1->ColCount(); ++c) StringGrid1->SetCells(c, 0, QString());
        for (int r = 1; r < StringGrid1->RowCount(); ++r) StringGrid1->ClearRow(r, 1);
        ClearResults();
        ShowProbabilities(0, 0);
    }
    return true;
}

// Returns false without painting when there has been no run or the stage has no side chart.
bool TInlcusionsSimDialog::RenderChart(QPainter& painter, const QRectF& target) const {
    if (!lastX_ || !SideChart) return false;
    SideChart->RenderOnPage(painter, target);
    return true;
}

// Built from the stored run and not from the table's cells, so sizes edited since then do not
// alter it. Before any run the text is empty. ResultHeaders and ResultCells must agree in number
// for the columns to line up.
QString TInlcusionsSimDialog::ReportHtml() const {
    if (!lastX_) return {};
    QString html = QStringLiteral("<p>%1</p>").arg(lastStatement_.toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>");
    html += QStringLiteral("<th>%1</th>").arg(tr("Объем").toHtmlEscaped());
    for (const QString& h : ResultHeaders(lastX_, lastY_))
        html += QStringLiteral("<th>%1</th>").arg(h.toHtmlEscaped());
    // The header row comes again on a page the table goes on to.
    html += QStringLiteral("</tr></thead>");
    for (const RowCounts& r : lastRows_) {
        html += QStringLiteral("<tr><td align=\"right\">%1</td>").arg(r.Trials);
        for (const QString& cell : ResultCells(r))
            html +=
                QStringLiteral("<td align=\"right\">%1</td>").arg(cell.trimmed().toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}
