// The three simulation stages (monotonicity, addition, product), driven
// through their real controls on the main window.
#include <QAction>
#include <QCategoryAxis>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <cmath>
#include <set>

#include "experimentswap.h"
#include "model/experiment.h"
#include "model/random.h"
#include "model/simulation.h"
#include "platform/convert.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stagekit/dlgframe.h"
#include "stagekit/simrun.h"
#include "stages/incompatsimdlg.h"
#include "stages/indepsimdlg.h"
#include "support/guitest.h"

namespace {

// The chart's remembered choices go to a folder of this test program's own.
const bool kSettingsIsolated = [] {
    // Runs during static initialisation, so the paths are redirected before any test can open its
    // settings. The directory object is static because QTemporaryDir deletes its folder when
    // destroyed; a plain local would take the folder away as soon as the lambda returned.
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    return true;
}();

// Indexed by stage number, 0 to 7, in the order in which Next walks through them. The strings are
// used for lookup by object name, so they must match letter for letter, spelling included. The
// tests of the simulation stages use indices 3, 5 and 7.
const char* const kFrameNames[8] = {
    "CalcProbDialg1",      "GraphFreqDialog1",   "InclusionDialog1",    "InlcusionsSimDialog1",
    "IncompatibleDialog1", "IncompatSimDialog1", "IndependenceDialog1", "IndependenceSimDialog1"};

// Common ground for the tests below. Reach has to be called before any helper that touches the
// grid, the combo box or the frame, since the pointers start null. The helpers number table rows
// from 1, row 0 being the headers.
class SimStage : public FormsTest {
  protected:
    // Chooses the variant and walks to the stage, passing the judging
    // stages on the way as right answers would.
    void Reach(int variant, int stage) {
        // Choosing a variant puts the main window back on stage 0, so the walk can count from 0
        // even when an earlier Reach in the same test ended on a later stage.
        ChooseVariant(variant);
        for (int s = 0; s < stage; ++s) {
            // The mark is set on the record of the frame now shown, so it must come before each
            // press of Next; the press then changes the current frame.
            MainForm->CurrentFrame->Record().Passed = true;
            PressNext();
        }
        // All three simulation frames are found through the base type they share. Tests that need
        // members of the addition or product stage cast this pointer down, which is valid only for
        // stage 5 or 7 respectively.
        frame = Find<TInlcusionsSimDialog>(MainForm, kFrameNames[stage]);
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        grid = Find<TStringGrid>(frame, "StringGrid1");
        combo = Find<QComboBox>(frame, "ComboBox1");
        run = Find<QPushButton>(frame, "Button1");
    }

    QStringList Items() const {
        QStringList l;
        for (int i = 0; i < combo->count(); ++i) l << combo->itemText(i);
        return l;
    }
    // One column without its header. Cells takes the column first and the row second.
    QStringList Column(int c) const {
        QStringList l;
        for (int r = 1; r < grid->RowCount(); ++r) l << grid->Cells(c, r);
        return l;
    }
    QStringList Headers() const {
        QStringList l;
        for (int c = 0; c < grid->ColCount(); ++c) l << grid->Cells(c, 0);
        return l;
    }
    // The table's frequency columns as a second run from `seed` gives them,
    // for the rows that have a size; `cells` picks the shown values.
    using Cells = std::function<QStringList(const SimResult&)>;
    // The generator is one shared state, so each row continues the draws of the row above: rows
    // must be simulated from 1 upwards without gaps, and the call leaves the generator moved on.
    // Sizes are read from the grid as it stands, so call this before changing them. An empty size
    // would be read as 0, hence the limit `rows`. The variant is fixed at 1.
    std::vector<QStringList> Expected(std::uint32_t seed, char x, char y, const Cells& cells,
                                      int rows) const {
        SeedRandom(seed);
        std::vector<QStringList> out;
        for (int r = 1; r <= rows; ++r)
            out.push_back(cells(SimulatePair(BuiltinVariant(1), x, y, grid->Cells(0, r).toInt())));
        return out;
    }
    // The frequency cells of one row; column 0, the size, is left out so that the list lines up
    // with what PlainPair, WithUnion and WithConditional return.
    QStringList Row(int r) const {
        QStringList l;
        for (int c = 1; c < grid->ColCount(); ++c) l << grid->Cells(c, r);
        return l;
    }
    std::vector<QStringList> Rows() const {
        std::vector<QStringList> out;
        for (int r = 1; r < grid->RowCount(); ++r) out.push_back(Row(r));
        return out;
    }

    // Turns the event loop until the run ends, for two minutes at most, and gives false on a
    // timeout. With no run active it returns true at once.
    bool WaitForRun() const {
        return QTest::qWaitFor([this] { return !frame->RunActive(); }, 120000);
    }
    // Fills the size column from the top. QStringList::value gives an empty string past the end of
    // the list, so a short list blanks the remaining rows instead of leaving their old sizes:
    // {"5"} leaves one sized row.
    void SetSizes(const QStringList& sizes) {
        for (int r = 1; r < grid->RowCount(); ++r) grid->SetCells(0, r, sizes.value(r - 1));
    }

    // Set by Reach and owned by the forms, not by the fixture. After DestroyForms all four point
    // at dead objects until the next Reach looks them up again.
    TInlcusionsSimDialog* frame = nullptr;
    TStringGrid* grid = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* run = nullptr;
};

// The cells of a monotonicity row, as text. Expected values pass through the same FormatFreq as is
// used throughout these checks, so the comparison is made at the precision the table shows.
QStringList PlainPair(const SimResult& r) {
    return {FormatFreq(r.FreqX), FormatFreq(r.FreqY)};
}
// The third cell is the frequency of the union by inclusion and exclusion. With 0.5, 0.25 and a
// joint frequency of 0.125 it is 0.625; for an incompatible pair the joint term is 0 and the plain
// sum remains.
QStringList WithUnion(const SimResult& r) {
    return {FormatFreq(r.FreqX), FormatFreq(r.FreqY), FormatFreq(r.FreqX + r.FreqY - r.FreqXY)};
}
// A frequency given an event that never occurred has no value.
QStringList WithConditional(const SimResult& r) {
    // Each conditional cell is guarded by the frequency of its condition, which is the other
    // event: X given Y needs Y to have occurred, Y given X needs X.
    return {FormatFreq(r.FreqX), FormatFreq(r.FreqY),
            r.FreqY > 0 ? FormatFreq(r.FreqXGivenY) : QStringLiteral("—"),
            r.FreqX > 0 ? FormatFreq(r.FreqYGivenX) : QStringLiteral("—")};
}

// The default size column of a stage. Without doubling it is a multiple of the row number, so
// first 20 gives 60 in row 3; with doubling it shifts, so first 200 gives 200 << 3 = 1600 in row
// 4. The arithmetic is in long long, wider than the int a run takes.
QStringList Sizes(long long first, int rows, bool doubling) {
    QStringList l;
    for (int r = 1; r <= rows; ++r) l << QString::number(doubling ? first << (r - 1) : first * r);
    return l;
}

}  // namespace

// --- monotonicity ----------------------------------------------------------

// Every stage that draws frequencies names its chart's axes alike, on
// screen as on a page.
TEST_F(SimStage, EveryChartHasTheSameAxisTitles) {
    ChooseVariant(1);
    int charts = 0;
    for (int stage = 0; stage < 8; ++stage) {
        auto* f = Find<QWidget>(MainForm, kFrameNames[stage]);
        ASSERT_EQ(MainForm->CurrentFrame, f) << stage;
        // The search gives null on a stage without a chart of this name, and such a stage is
        // passed over.
        if (auto* chart = f->findChild<TLineChart*>("Chart1")) {
            ++charts;
            EXPECT_EQ(chart->BottomAxis()->titleText(), "Количество опытов") << stage;
            EXPECT_EQ(chart->LeftAxis()->titleText(), "Частота") << stage;
        }
        MainForm->CurrentFrame->Record().Passed = true;
        // No press after the last stage, because Next there finishes the work instead of opening
        // another frame.
        if (stage < 7) PressNext();
    }
    // Without this count the test would pass even if no chart were found at all, as the title
    // checks sit inside the condition.
    EXPECT_EQ(charts, 4);
}

TEST_F(SimStage, MonotonicityListsTheInclusionsAndRunsTheFirst) {
    Reach(1, 3);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(Items(), (QStringList{"B влечет A", "C влечет A", "D влечет A", "F влечет A"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    ASSERT_EQ(grid->RowCount(), 10);
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота B", "Частота A"}));
    EXPECT_EQ(Column(0), Sizes(20, 9, false));
    // No run has been started by the test yet, so the page must open with its table already
    // filled. Seven characters is the width of a value such as "0.00000"; an empty cell would have
    // none.
    for (const QString& f : Column(1)) EXPECT_EQ(f.size(), 7) << f.toStdString();

    // The first statement is the one already chosen, the second needs a real change of the box. In
    // both cases the headers and the simulated pair must follow the choice.
    for (int k : {0, 1}) {
        combo->setCurrentIndex(k);
        SeedRandom(11);
        // A run of the default sizes is over by the time click returns, so the table can be read
        // on the next line without waiting.
        run->click();
        const char x = "BC"[k];
        EXPECT_EQ(Headers(), (QStringList{"Объем", QString("Частота ") + x, "Частота A"}));
        EXPECT_EQ(Rows(), Expected(11, x, 'A', PlainPair, 9)) << x;
    }
    EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(SimStage, MonotonicityAddedRowIsSkippedUntilANewVariantSizesIt) {
    Reach(1, 3);
    auto* menu = Find<QMenu>(frame, "PopupMenu1");
    auto* addRow = Find<QAction>(frame, "AddRow");
    auto* delRow = Find<QAction>(frame, "DelRow");
    EXPECT_EQ(menu->actions(), (QList<QAction*>{addRow, delRow}));
    EXPECT_EQ(addRow->text(), "Добавить строку");
    EXPECT_EQ(delRow->text(), "Удалить строку");
    EXPECT_EQ(grid->PopupMenu(), menu);

    addRow->trigger();
    ASSERT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Cells(0, 10), "");
    SeedRandom(3);
    run->click();
    EXPECT_TRUE(RecordedExceptions().empty());
    EXPECT_EQ(Row(10), (QStringList{"", ""}));
    // The added row has no size, and Expected would read it as a run of 0 trials. It is dropped so
    // that the nine sized rows can be compared as a whole.
    auto rows = Rows();
    rows.pop_back();
    EXPECT_EQ(rows, Expected(3, 'B', 'A', PlainPair, 9));

    // Left and entered again: the page is as the student left it, the
    // statement chosen and the sizes typed included.
    combo->setCurrentIndex(2);
    grid->SetCells(0, 2, "55");
    run->click();
    PressPrev();
    PressNext();
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(grid->Cells(0, 2), "55");
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота D", "Частота A"}));
    EXPECT_EQ(grid->Cells(0, 10), "");

    // A new variant starts the page afresh: 20 r in every row, the added
    // one included, and a run fills it.
    ChooseVariant(2);
    // The walk is written out instead of calling Reach so that the check below compares with the
    // frame pointer of the first variant: the same frame object serves the new variant and must
    // have been reset.
    for (int s = 0; s < 3; ++s) {
        MainForm->CurrentFrame->Record().Passed = true;
        PressNext();
    }
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(combo->currentIndex(), 0);
    // Ten rows, not nine: the row added under the old variant survives the change and is given 20
    // * 10 = 200.
    EXPECT_EQ(Column(0), Sizes(20, 10, false));
    EXPECT_NE(Row(10), (QStringList{"", ""}));
}

TEST_F(SimStage, MonotonicityEmptyRowIsClearedAndBadRowStopsTheRun) {
    Reach(1, 3);

    // Skipped, both: an empty size and one with no trial. The table shows
    // this run only, so neither keeps the numbers of the run before.
    grid->SetCells(0, 4, "");
    grid->SetCells(0, 6, "0");
    SeedRandom(21);
    run->click();
    EXPECT_TRUE(RecordedExceptions().empty());
    EXPECT_EQ(Row(4), (QStringList{"", ""}));
    EXPECT_EQ(Row(6), (QStringList{"", ""}));
    SeedRandom(21);
    // Skipped rows draw nothing from the generator, so row 5 continues directly from row 3 and row
    // 7 from row 5. The list therefore leaves out 4 and 6 altogether, and its order matters.
    for (int r : {1, 2, 3, 5, 7, 8, 9})
        EXPECT_EQ(Row(r), PlainPair(SimulatePair(BuiltinVariant(1), 'B', 'A', 20 * r))) << r;

    // The sizes of the two skipped rows go back to their defaults, 20 * 4 and 20 * 6, so that row
    // 2 is the only reason for the run to stop.
    grid->SetCells(0, 4, "80");
    grid->SetCells(0, 6, "120");
    grid->SetCells(0, 2, "x");
    SeedRandom(22);
    run->click();
    // One exception for the whole run: the first bad row ends it, and the message names that row
    // by its table number together with the text typed there.
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    EXPECT_EQ(RecordedExceptions()[0], "строка 2: \"x\" — не целое число");
    SeedRandom(22);
    // Row 1 was simulated before the bad row was reached, so it holds numbers of this run. The
    // seed is set again because the run has moved the generator.
    EXPECT_EQ(Row(1), PlainPair(SimulatePair(BuiltinVariant(1), 'B', 'A', 20)));
    // The bad row and those below it are left empty, not with older numbers.
    for (int r = 2; r <= 9; ++r) EXPECT_EQ(Row(r), (QStringList{"", ""})) << r;
}

TEST_F(SimStage, MonotonicityDeletesTheCurrentRowButKeepsOne) {
    Reach(1, 3);
    auto* delRow = Find<QAction>(frame, "DelRow");
    // The current cell counts data rows from 0, while Cells counts the header as row 0, so index 2
    // here is row 3 of the helpers.
    grid->setCurrentCell(2, 0);  // grid row 3, size 60
    delRow->trigger();
    EXPECT_EQ(grid->RowCount(), 9);
    // The sizes below the deleted row move up unchanged; they are not worked out again from their
    // new row numbers, which would have put 60 back.
    EXPECT_EQ(Column(0), (QStringList{"20", "40", "80", "100", "120", "140", "160", "180"}));
    EXPECT_EQ(grid->Cells(0, 0), "Объем");
    // Eight data rows are left at this point, so seven of these calls delete one and the other
    // thirteen must do nothing. A row count of 2 is the header and the one row that is kept.
    for (int i = 0; i < 20; ++i) delRow->trigger();
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 0), "Объем");
}

TEST_F(SimStage, RowLongerThanOnePieceGivesTheFrequenciesOfOneSimulation) {
    // A long row is simulated in pieces, to show progress between them; the
    // draws and the frequencies must be those of one call for the whole row.
    Reach(1, 7);
    // An odd number just over three million, so that it cannot divide evenly into round pieces and
    // a lost or repeated trial at the end of the row would show.
    grid->SetCells(0, 1, "3000001");
    SeedRandom(17);
    run->click();
    // This run may still be going when click returns. Seeding the generator again before it has
    // finished would change the draws of the rows still to come.
    ASSERT_TRUE(WaitForRun());
    SeedRandom(17);
    EXPECT_EQ(Row(1), WithConditional(SimulatePair(BuiltinVariant(1), 'C', 'D', 3000001)));
    // Row 2 starts from the state in which the long row left the generator, so this also checks
    // that simulating in pieces uses up exactly as many draws as one call.
    EXPECT_EQ(Row(2), WithConditional(SimulatePair(BuiltinVariant(1), 'C', 'D', 400)));
}

// --- addition ----------------------------------------------------------------

TEST_F(SimStage, AdditionListsIncompatiblePairsAndShowsTheSum) {
    Reach(1, 5);
    auto* stage = static_cast<TIncompatSimDialog*>(frame);
    // Each entry is two event letters followed by a mark, three characters in all, in the same
    // order as the items of the box.
    EXPECT_EQ(stage->Pairs, "BD|BE|DF|");
    EXPECT_EQ(Items(),
              (QStringList{"B несовместно с D", "B несовместно с E", "D несовместно с F"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота B", "Частота D", "Частота B∪D"}));
    EXPECT_EQ(Column(0), Sizes(50, 9, false));
    EXPECT_GE(frame->width(), 369);
    EXPECT_GE(frame->height(), 297);

    combo->setCurrentIndex(2);
    SeedRandom(8);
    run->click();
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота D", "Частота F", "Частота D∪F"}));
    const auto expected = Expected(8, 'D', 'F', WithUnion, 9);
    EXPECT_EQ(Rows(), expected);
    // Incompatible: the union's frequency is the plain sum.
    SeedRandom(8);
    // The same draws are made a second time from the same seed, now to look at the joint
    // frequency, which the table does not show. Exact comparison with 0.0 is right here: a joint
    // outcome that never occurs has a count of zero, with no rounding involved.
    for (int r = 1; r <= 9; ++r) {
        const SimResult res = SimulatePair(BuiltinVariant(1), 'D', 'F', 50 * r);
        EXPECT_EQ(res.FreqXY, 0.0);
        EXPECT_EQ(grid->Cells(3, r), FormatFreq(res.FreqX + res.FreqY));
    }
}

// An empty size is treated differently here than in the monotonicity table, which skips it. The
// row is refused only when its turn comes, so the nine rows above keep the results of this run and
// the added one stays blank.
TEST_F(SimStage, AdditionAddedEmptyRowIsAConversionErrorAfterTheOthers) {
    Reach(1, 5);
    Find<QAction>(frame, "AddRow")->trigger();
    SeedRandom(4);
    run->click();
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    EXPECT_EQ(RecordedExceptions()[0], "строка 10: \"\" — не целое число");
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.back(), (QStringList{"", "", ""}));
    rows.pop_back();
    EXPECT_EQ(rows, Expected(4, 'B', 'D', WithUnion, 9));
}

TEST_F(SimStage, AdditionTakesOnlyAnExactZeroForIncompatible) {
    Reach(1, 5);
    auto* stage = static_cast<TIncompatSimDialog*>(frame);
    ExperimentSwap tiny(BuiltinVariant(1));
    // Any joint probability above zero, however small, makes the pair compatible. BD must leave
    // the list, and the first entry, which is chosen by default, becomes BE; the headers checked
    // below follow from that.
    tiny.Set('B', 'D', 1e-12);
    PressPrev();
    PressNext();  // not passed: the activation rebuilds the list from the table
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(stage->Pairs, "BE|DF|");
    EXPECT_EQ(Items(), (QStringList{"B несовместно с E", "D несовместно с F"}));
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота B", "Частота E", "Частота B∪E"}));
}

// --- product -------------------------------------------------------------------

TEST_F(SimStage, ProductListsIndependentThenDependentPairs) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    // The mark tells the relation: a bar for an independent pair, one backslash for a dependent
    // one (doubled here only by the C++ literal). Six events make 15 pairs; BD, BE and DF are
    // absent, being the incompatible pairs of the addition stage, which leaves 12.
    EXPECT_EQ(stage->Pairs, "CD|EF|AB\\AC\\AD\\AE\\AF\\BC\\BF\\CE\\CF\\DE\\");
    const QStringList items = Items();
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items.mid(0, 4), (QStringList{"C независимо от D", "E независимо от F",
                                            "A зависит от B", "A зависит от C"}));
    EXPECT_EQ(items.last(), "D зависит от E");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота C", "Частота D", "Усл. частота C отн. D",
                                      "Усл. частота D отн. C"}));
    EXPECT_EQ(Column(0), Sizes(200, 9, true));
    EXPECT_GE(frame->width(), 550);
    EXPECT_GE(frame->height(), 401);

    SeedRandom(13);
    run->click();
    EXPECT_EQ(Rows(), Expected(13, 'C', 'D', WithConditional, 9));
    // Index 2 is the first dependent pair, AB, after the independent CD and EF.
    combo->setCurrentIndex(2);
    SeedRandom(14);
    run->click();
    EXPECT_EQ(Headers()[3], "Усл. частота A отн. B");
    EXPECT_EQ(Rows(), Expected(14, 'A', 'B', WithConditional, 9));
}

TEST_F(SimStage, ProductGraphShowsFourCurvesOfTheTableAndTableComesBack) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    auto* chart = Find<TLineChart>(frame, "Chart1");
    auto* tableItem = Find<QRadioButton>(frame, "TableButton");
    auto* graphItem = Find<QRadioButton>(frame, "GraphButton");
    EXPECT_TRUE(tableItem->isChecked());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(chart->isVisible());

    graphItem->click();
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->Title(), "График зависимости частоты от числа опытов");
    EXPECT_TRUE(chart->LegendVisible());
    EXPECT_EQ(chart->BottomAxis()->titleText(), "Количество опытов");
    EXPECT_EQ(chart->LeftAxis()->titleText(), "Частота");
    // The axis carries the sizes as the table writes them, one label per row, 200 up to 51200.
    EXPECT_EQ(chart->AxisLabels(), Sizes(200, 9, true));

    // A run fills the curves whichever view is shown.
    SeedRandom(31);
    run->click();
    // Four colours of the palette, and four line styles for a reader who
    // tells no colours apart.
    const QColor colors[4] = {ChartPalette()[1], ChartPalette()[2], ChartPalette()[0],
                              ChartPalette()[3]};
    std::set<int> styles;
    // A set keeps one copy of each style, so a size of 4 means that no two curves share one.
    for (TChartSeries* s : stage->Series) styles.insert(int(s->Style()));
    EXPECT_EQ(styles.size(), 4u);
    const QStringList headers = Headers();
    ASSERT_EQ(chart->SeriesCount(), 4);
    SeedRandom(31);
    for (int r = 1; r <= 9; ++r) {
        // 100 << r repeats the default sizes: 200 in row 1, 51200 in row 9. The results must be
        // made in row order, as each row goes on with the draws of the one before.
        const SimResult res = SimulatePair(BuiltinVariant(1), 'C', 'D', 100 << r);
        const double values[4] = {res.FreqX, res.FreqY, res.FreqXGivenY, res.FreqYGivenX};
        for (int i = 0; i < 4; ++i) {
            TChartSeries* s = stage->Series[i];
            ASSERT_EQ(s->Count(), 9);
            // The curve holds the frequency itself, not the rounded text of the cell. Exact
            // equality works because both sides come from the same counts.
            EXPECT_EQ(s->Value(r - 1), values[i]);
            EXPECT_EQ(s->Label(r - 1), grid->Cells(0, r));
            EXPECT_EQ(s->PointColor(r - 1), colors[i]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chart->Series(i), stage->Series[i]);
        // Header 0 is the size column, so curve i belongs to header i + 1.
        EXPECT_EQ(stage->Series[i]->Title(), headers[i + 1]);
        EXPECT_EQ(stage->Series[i]->Color(), colors[i]);
        EXPECT_EQ(stage->Series[i]->objectName(), QString("Series%1").arg(i + 1));
    }

    tableItem->click();
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(SimStage, ProductBadRowLeavesTheCurvesShorterThanTheTable) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    // In this table an empty size is an error, not a row to skip, so the run ends at row 6. No
    // seed is set, as only the number of rows and points is checked.
    grid->SetCells(0, 6, "");
    run->click();
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    EXPECT_EQ(RecordedExceptions()[0], "строка 6: \"\" — не целое число");
    // Table and chart agree: five rows, five points, the rest empty.
    for (TChartSeries* s : stage->Series) EXPECT_EQ(s->Count(), 5);
    for (int r = 6; r <= 9; ++r) EXPECT_EQ(Row(r), QStringList(4, QString())) << r;
}

TEST_F(SimStage, ProductComingBackToThePassedStageKeepsTheRunWithItsStatement) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    combo->setCurrentIndex(3);  // A зависит от C
    grid->SetCells(0, 1, "300");
    run->click();
    const auto results = Rows();
    const QStringList headers = Headers();
    EXPECT_EQ(headers[1], "Частота A");

    PressNext();  // the last stage: the work is done
    EXPECT_TRUE(MainForm->FinalLabel->isVisible());
    // The rows are added while the stage is not the current one, which makes 9 + 17 = 26. They
    // have no results, so the comparison below cuts the table back to nine rows and the curve
    // still has nine points.
    for (int i = 0; i < 17; ++i) Find<QAction>(frame, "AddRow")->trigger();
    PressPrev();
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    // The box names the pair the headers and results are of.
    EXPECT_EQ(combo->currentIndex(), 3);
    EXPECT_EQ(Headers(), headers);
    auto rows = Rows();
    rows.resize(9);
    EXPECT_EQ(rows, results);
    EXPECT_EQ(stage->Series[0]->Count(), 9);
    EXPECT_EQ(stage->Series[0]->Label(0), "300");
    EXPECT_EQ(grid->Cells(0, 1), "300");
    EXPECT_TRUE(RecordedExceptions().empty());

    // A new variant sizes every row: the doubling goes on up to the largest
    // size a run takes (row 25 would pass it), later rows get that size, so
    // a default row is never refused.
    Reach(2, 7);
    // Index i of this list is table row i + 1. Row 24 is 200 << 23 = 1677721600; doubling once
    // more gives 3355443200, above the limit of 2147483647, so rows 25 and 26 hold the limit
    // itself.
    const QStringList sizes = Column(0);
    ASSERT_EQ(sizes.size(), 26);
    EXPECT_EQ(sizes.mid(0, 24), Sizes(200, 24, true));
    EXPECT_EQ(sizes[23], "1677721600");
    for (int r = 24; r < 26; ++r) EXPECT_EQ(sizes[r], "2147483647") << r;
}

TEST_F(SimStage, ProductConditionOnAnEventThatNeverOccurredIsUndefinedAndNotPlotted) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    // One trial per row: now and then X or Y does not occur, and the
    // frequency given it has no trial to count.
    for (int r = 1; r <= 9; ++r) grid->SetCells(0, r, "1");
    // The seed has to produce a row without X and a row without Y among nine single trials, which
    // the two counts after the loop insist on. If the generator or the order of its draws changes,
    // another seed may be needed.
    SeedRandom(2);
    run->click();
    int noY = 0, noX = 0;
    for (int r = 1; r <= 9; ++r) {
        // Column c + 2 is conditioned on the event of column c.
        for (int c : {1, 2}) {
            // Column 3 is X given Y, so its condition is column 2; column 4 is Y given X, so its
            // condition is column 1.
            const int cond = c == 2 ? 3 : 4;
            // With a single trial a frequency is either 0 or 1, so this text means that the event
            // did not occur, not that a small value was rounded down.
            const bool never = grid->Cells(c, r) == "0.00000";
            (c == 2 ? noY : noX) += never;
            EXPECT_EQ(grid->Cells(cond, r) == "—", never) << r << " " << c;
            // Items count data rows from 0, hence r - 1 against the row r of Cells. A defined
            // value must have no tooltip.
            EXPECT_EQ(grid->item(r - 1, cond)->toolTip(),
                      never ? QString("условие ни разу не наступило") : QString())
                << r << " " << c;
            // No point for it: the curve has a gap there.
            EXPECT_EQ(std::isnan(stage->Series[cond - 1]->Value(r - 1)), never) << r << " " << c;
        }
    }
    // Makes sure the undefined case really came up for both conditions; otherwise the checks in
    // the loop would only ever have seen defined values.
    EXPECT_GT(noY, 0);
    EXPECT_GT(noX, 0);
    // The chart's own line holds only the defined points.
    EXPECT_EQ(stage->Series[2]->Line()->count(), 9 - noY);
    EXPECT_EQ(stage->Series[3]->Line()->count(), 9 - noX);
    EXPECT_EQ(Rows(), Expected(2, 'C', 'D', WithConditional, 9));
}

TEST_F(SimStage, ProductGroupsPairsByTheExactProduct) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    struct Case {
        double pEF;
        std::string entry;
        QString item;
    };
    // P(E) = 4e-8 and P(F) = 1/4: independent exactly at 1e-8, dependent a
    // hair away (the tolerance of doubles took both for independent).
    const Case cases[] = {
        {1e-8, "EF|", "E независимо от F"},
        {1.00000001e-8, "EF\\", "E зависит от F"},
        {0.99999999e-8, "EF\\", "E зависит от F"},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        ExperimentSwap swapped(BuiltinVariant(1));
        // Setting an event paired with itself sets its own probability. The product with P(F) is
        // then 4e-8 * 0.25 = 1e-8, which the joint values of the cases are measured against.
        swapped.Set('E', 'E', 4e-8);
        swapped.Set('E', 'F', c.pEF);
        // Leaving the stage and entering it again makes it rebuild its list from the changed
        // table; it has not been passed, so it does not keep the old one.
        PressPrev();
        PressNext();
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        std::string entry;
        QStringList items;
        // Walks the entries three characters at a time, and i / 3 is the position of the same pair
        // in the box. Every match adds an item, so a pair listed twice would fail the comparison
        // of items.
        for (std::size_t i = 0; i + 3 <= stage->Pairs.size(); i += 3)
            if (stage->Pairs.compare(i, 2, "EF") == 0) {
                entry = stage->Pairs.substr(i, 3);
                items << combo->itemText(int(i / 3));
            }
        EXPECT_EQ(entry, c.entry) << c.pEF;
        // A joint probability of 0 makes the pair incompatible, and it must then be absent
        // altogether, listed neither as independent nor as dependent.
        EXPECT_EQ(items, c.item.isEmpty() ? QStringList() : QStringList{c.item}) << c.pEF;
        EXPECT_EQ(combo->count(), int(stage->Pairs.size() / 3));
    }
}

// --- every stage -------------------------------------------------------------

TEST_F(SimStage, OversizeIsReportedAndStopsTheRunInEveryStage) {
    for (int stage : {3, 5, 7}) {
        Reach(1, stage);
        const auto before = Rows();
        // 2147483648 is 2 to the power 31, one more than the largest int. It is a well-formed
        // number, so the message speaks of the range and not of a bad integer.
        grid->SetCells(0, 3, "2147483648");
        RecordedExceptions().clear();
        // A generator state other than the first run's, so that the rows
        // run again differ from it.
        SeedRandom(7);
        run->click();
        ASSERT_EQ(RecordedExceptions().size(), 1u) << stage;
        EXPECT_EQ(RecordedExceptions()[0],
                  "строка 3: \"2147483648\" — число вне допустимого диапазона");
        EXPECT_NE(Row(2), before[1]) << stage;  // rows above were run
        for (int r = 3; r <= 9; ++r)
            EXPECT_EQ(Row(r), QStringList(grid->ColCount() - 1, QString())) << stage;
        // The next stage starts from new forms, free of the typed size. The fixture's pointers are
        // stale from here until Reach runs at the top of the loop.
        DestroyForms();
        CreateForms();
    }
}

TEST_F(SimStage, SizeBelowOneIsSkippedWithItsCellsClearedInTheStrictTables) {
    // These two tables refuse an empty size but skip a number below one. Both 0 and a negative
    // value are tried, since each is a valid integer that gives no trials.
    const struct {
        int stage;
        char x, y;
        Cells cells;
    } cases[] = {{5, 'B', 'D', WithUnion}, {7, 'C', 'D', WithConditional}};
    for (const auto& c : cases) {
        Reach(1, c.stage);
        grid->SetCells(0, 3, "0");
        grid->SetCells(0, 6, "-5");
        SeedRandom(9);
        run->click();
        EXPECT_TRUE(RecordedExceptions().empty()) << c.stage;
        const QStringList none(grid->ColCount() - 1, QString());
        // Seeded once before the loop, not per row: the skipped rows use no draws, so row 4
        // continues from row 2 and row 7 from row 5.
        SeedRandom(9);
        QStringList labels;
        for (int r = 1; r <= 9; ++r) {
            if (r == 3 || r == 6) {
                EXPECT_EQ(Row(r), none) << c.stage << " row " << r;
                continue;
            }
            const int n = grid->Cells(0, r).toInt();
            EXPECT_EQ(Row(r), c.cells(SimulatePair(BuiltinVariant(1), c.x, c.y, n)))
                << c.stage << " row " << r;
            labels << QString::number(n);
        }
        if (c.stage == 7) {
            // The skipped rows have no point on the curves either.
            for (TChartSeries* s : static_cast<TIndependenceSimDialog*>(frame)->Series) {
                QStringList shown;
                for (int i = 0; i < s->Count(); ++i) shown << s->Label(i);
                EXPECT_EQ(shown, labels);
            }
        }
        DestroyForms();
        CreateForms();
    }
}

namespace {

// The runs that must outlast a wait run on one thread: on every core a row of
// the largest size is over in a tenth of a second.
struct OneSimulationThread {
    // Pins the simulation to one thread for the life of the object. The setting is global, so it
    // is undone in the destructor, which also runs when an ASSERT leaves the test early. Copying
    // is deleted because a second object would undo it too soon.
    OneSimulationThread() { SetSimulationThreads(1); }
    ~OneSimulationThread() { SetSimulationThreads(0); }
    OneSimulationThread(const OneSimulationThread&) = delete;
    OneSimulationThread& operator=(const OneSimulationThread&) = delete;
};

}  // namespace

TEST_F(SimStage, LongRunShowsAProgressDialogWhoseCancelKeepsTheRowsDone) {
    const OneSimulationThread slow;
    Reach(1, 3);
    // Count the progress dialogs that appear.
    struct Watch : QObject {
        int shown = 0;
        // Returning false lets every event go on to its receiver, so the filter counts without
        // changing behaviour. It sits on the application object and therefore sees the events of
        // all widgets.
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(o)) ++shown;
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);

    run->click();  // the default run is short: done at once, nothing shown
    EXPECT_FALSE(frame->RunActive());
    EXPECT_EQ(watch.shown, 0);

    // Two short rows, then rows longer than any wait.
    SetSizes({"1000", "2000", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
              "2147483647", "2147483647"});
    SeedRandom(12);
    run->click();
    ASSERT_TRUE(frame->RunActive());
    QProgressDialog* progress = nullptr;
    // The dialog comes up only after the run has gone on for some time, so it is waited for. A
    // dialog of this name may exist without being shown, which is why visibility is checked as
    // well.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto* d : MainForm->findChildren<QProgressDialog*>("ProgressDialog"))
                if (d->isVisible()) progress = d;
            return progress != nullptr;
        },
        30000));
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.shown, 1);
    // Not modal: the table stays in view as it fills, and nothing else waits on it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(progress->windowTitle(), "Запуск");
    QPushButton* cancel = nullptr;
    for (QPushButton* b : progress->findChildren<QPushButton*>())
        if (b->text() == "Отмена") cancel = b;
    ASSERT_NE(cancel, nullptr);
    // The cancel takes effect within the click: the run is inactive and the dialog gone on the
    // very next lines, without turning the event loop.
    cancel->click();
    EXPECT_FALSE(frame->RunActive());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(RecordedExceptions().empty());

    // The rows done before the cancel are new, the rest empty.
    int done = 0;
    while (done < 9 && !Row(done + 1)[0].isEmpty()) ++done;
    // `done` counts filled rows from the top. At least the two short rows must be there, and not
    // all nine, or the cancel would have stopped nothing.
    ASSERT_GE(done, 2);
    EXPECT_LT(done, 9);
    for (int r = done + 1; r <= 9; ++r) EXPECT_EQ(Row(r), (QStringList{"", ""})) << r;
    SeedRandom(12);
    // A cancelled run leaves valid rows: these two equal a fresh simulation from the same seed, in
    // the same order.
    EXPECT_EQ(Row(1), PlainPair(SimulatePair(BuiltinVariant(1), 'B', 'A', 1000)));
    EXPECT_EQ(Row(2), PlainPair(SimulatePair(BuiltinVariant(1), 'B', 'A', 2000)));
    EXPECT_TRUE(NotesOf(3).last().startsWith("Запуск остановлен: готово строк"));
}

TEST_F(SimStage, ALongRunKeepsTheEventLoopTurningAndTheChartFillsRowByRow) {
    const OneSimulationThread slow;
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    Find<QRadioButton>(frame, "GraphButton")->click();
    SetSizes({"3000", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
              "2147483647", "2147483647", "2147483647"});
    int ticks = 0, ticksWhileRunning = 0;
    QTimer timer;
    timer.setInterval(5);
    // A timeout is delivered only when the event loop turns. Counting those that arrive while the
    // run is active shows that the run gives control back in the middle of its work and does not
    // block until a row is done.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (frame->RunActive()) ++ticksWhileRunning;
    });
    timer.start();
    run->click();
    ASSERT_TRUE(frame->RunActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticksWhileRunning >= 5; }, 30000));
    // The first row is in the table and on the chart while the rest go on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage->Series[0]->Count() >= 1; }, 30000));
    EXPECT_FALSE(Row(1)[0].isEmpty());
    EXPECT_TRUE(frame->RunActive());
    // The inputs wait for the run, the choice of view does not.
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(Find<QAction>(frame, "AddRow")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>(frame, "TableButton")->isEnabled());
    frame->Run->Cancel();
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_TRUE(Find<QAction>(frame, "AddRow")->isEnabled());
    // Cancelling leaves each curve with one point per finished row. No size here is below one, so
    // no skipped row can make the two numbers differ.
    for (TChartSeries* s : stage->Series) EXPECT_EQ(s->Count(), frame->Run->RowsDone());
}

TEST_F(SimStage, NextDuringARunAsksAndDoesWhatTheStudentChose) {
    const OneSimulationThread slow;
    // `leaves` tells whether the answer moves on from stage 5 to 6, `allRows` whether the run is
    // completed first. Staying changes nothing, so the run must still be active afterwards.
    const struct {
        const char* button;
        bool leaves;
        bool allRows;
    } cases[] = {
        {"StopButton", true, false},
        {"StayButton", false, false},
        {"WaitButton", true, true},
    };
    for (const auto& c : cases) {
        Reach(1, 5);
        // Waiting must end in a few seconds even on the one-draw loop.
        if (QString(c.button) == "WaitButton")
            SetSizes({"100", "300000000", "300000000", "300000000", "300000000", "300000000",
                      "300000000", "300000000", "300000000"});
        else
            SetSizes({"100", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
                      "2147483647", "2147483647", "2147483647"});
        SeedRandom(3);
        run->click();
        ASSERT_TRUE(frame->RunActive()) << c.button;
        // Row 1 must be finished before Next is pressed, because the stop and stay cases compare
        // its numbers below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Run->RowsDone() >= 1; }, 30000));
        QString text;
        // The answer has to be arranged before Next is pressed: the box is modal, so control does
        // not come back here until it is closed. If no box came up, `text` would stay empty and
        // the check after the press would fail.
        AnswerNextModal([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), "FinishRunBox");
            text = box->text();
            Find<QAbstractButton>(box, c.button)->click();
        });
        PressNext();
        EXPECT_TRUE(text.startsWith("Моделирование опытов ещё идет")) << text.toStdString();
        EXPECT_EQ(MainForm->Work.Stage, c.leaves ? 6 : 5) << c.button;
        EXPECT_EQ(frame->RunActive(), !c.leaves) << c.button;
        if (c.allRows) {
            for (int r = 1; r <= 9; ++r) EXPECT_FALSE(Row(r)[0].isEmpty()) << r;
            SeedRandom(3);
            // Row 9 depends on the draws of all the rows above it, so the whole table is simulated
            // again and only its last row, index 8, is compared.
            EXPECT_EQ(Row(9), Expected(3, 'B', 'D', WithUnion, 9)[8]);
        } else {
            SeedRandom(3);
            EXPECT_EQ(Row(1), WithUnion(SimulatePair(BuiltinVariant(1), 'B', 'D', 100)));
            EXPECT_TRUE(Row(9)[0].isEmpty());
        }
        // After the answer to stay, the run is still going and is ended here, before its forms are
        // destroyed.
        if (frame->RunActive()) frame->Run->Cancel();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        DestroyForms();
        CreateForms();
    }
}

TEST_F(SimStage, ProductMarksTheFourProbabilitiesWithTheirBands) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    auto* chart = Find<TLineChart>(frame, "Chart1");
    const auto& refs = chart->References();
    ASSERT_EQ(refs.size(), 4u);
    const QStringList labels = {"P(C) = 1/2", "P(D) = 1/4", "P(C|D) = 1/2", "P(D|C) = 1/4"};
    const double pC = Prob(BuiltinVariant(1), 'C'), pD = Prob(BuiltinVariant(1), 'D');
    const double pCD = Prob(BuiltinVariant(1), 'C', 'D');
    // In the order of the curves: X, Y, X given Y, Y given X. A conditional probability is the
    // joint one divided by that of its condition.
    const double values[4] = {pC, pD, pCD / pD, pCD / pC};
    // A conditional frequency counts the trials with its condition only.
    const double share[4] = {1, 1, pD, pC};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(refs[i].Label, labels[i]);
        EXPECT_DOUBLE_EQ(refs[i].Value, values[i]);
        EXPECT_EQ(refs[i].Color, stage->Series[i]->Color());
        ASSERT_EQ(refs[i].HalfWidth.size(), 9u);
        for (int r = 0; r < 9; ++r) {
            // The band is two standard deviations of a frequency over the trials that count for
            // it. For P(C|D) in row 1 that is 200 * 1/4 = 50 trials, so 2 * sqrt(0.25 / 50), about
            // 0.141; for P(C) all 200 count and it is about 0.071.
            const double n = double(200 << r);
            EXPECT_DOUBLE_EQ(refs[i].HalfWidth[r],
                             2 * std::sqrt(values[i] * (1 - values[i]) / (n * share[i])));
        }
    }
}

// The point of task 3: the union of an incompatible pair is drawn with the
// two events, each curve with its probability, the union's P(X) + P(Y);
// task 2's chart keeps its two events.
TEST_F(SimStage, TheIncompatibilityChartDrawsTheUnionWithItsProbability) {
    for (int stageIndex : {3, 5}) {
        SCOPED_TRACE(stageIndex);
        Reach(1, stageIndex);
        TLineChart* chart = static_cast<TInlcusionsSimDialog*>(frame)->SideChart;
        ASSERT_NE(chart, nullptr);
        run->click();
        // The pair the table's headers name, "Частота B".
        const char x = grid->Cells(1, 0).back().toLatin1(), y = grid->Cells(2, 0).back().toLatin1();
        const bool union_ = stageIndex == 5;
        ASSERT_EQ(chart->SeriesCount(), union_ ? 3 : 2);
        const auto& refs = chart->References();
        ASSERT_EQ(refs.size(), union_ ? 3u : 2u);
        if (!union_) continue;
        const TExperiment& e = BuiltinVariant(1);
        // The general formula is used for the expected value; for the incompatible pair of this
        // stage the joint term is 0, which makes it the plain sum.
        const double pu = Prob(e, x) + Prob(e, y) - Prob(e, x, y);
        EXPECT_EQ(chart->Series(2)->Title(), QStringLiteral("Частота %1∪%2").arg(x).arg(y));
        EXPECT_TRUE(refs[2].Label.startsWith(QStringLiteral("P(%1∪%2) = ").arg(x).arg(y)))
            << qPrintable(refs[2].Label);
        EXPECT_DOUBLE_EQ(refs[2].Value, pu);
        EXPECT_EQ(refs[2].Color, chart->Series(2)->Color());
        // Each point is the table's union column, row by row.
        const int points = chart->Series(2)->Count();
        ASSERT_GT(points, 0);
        EXPECT_EQ(int(refs[2].HalfWidth.size()), points);
        for (int i = 0; i < points; ++i)
            EXPECT_EQ(FormatFreq(chart->Series(2)->Value(i)), grid->Cells(3, i + 1)) << i;
    }
}

TEST_F(SimStage, TheSessionHoldsTheTableAndThePairAndPutsThemBack) {
    for (int stageIndex : {3, 5, 7}) {
        Reach(1, stageIndex);
        // Both the statement and one size are moved off their defaults, so that a restore which
        // merely reset the page could not pass.
        combo->setCurrentIndex(1);
        grid->SetCells(0, 2, "77");
        run->click();
        if (stageIndex == 7) Find<QRadioButton>(frame, "GraphButton")->click();
        const QJsonObject saved = frame->SaveState();
        const auto rows = Rows();
        const QStringList headers = Headers();
        const QString report = frame->ReportHtml();
        EXPECT_TRUE(report.contains(combo->currentText())) << report.toStdString();
        EXPECT_TRUE(report.contains(headers[1])) << report.toStdString();
        EXPECT_TRUE(report.contains(grid->Cells(1, 2).trimmed())) << report.toStdString();

        combo->setCurrentIndex(0);
        // Replaces the saved content with something clearly different: only row 1 has a size now.
        // In the strict tables the blank row 2 ends this run with an error, which does no harm
        // here, as recorded exceptions are not checked in this test.
        SetSizes({"5"});
        run->click();
        if (stageIndex == 7) Find<QRadioButton>(frame, "TableButton")->click();
        const std::uint32_t before = RandomState();
        ASSERT_TRUE(frame->RestoreState(saved)) << stageIndex;
        // An unchanged generator shows that restoring draws nothing: the rows come back from the
        // saved counts and are not simulated again.
        EXPECT_EQ(RandomState(), before);
        EXPECT_EQ(combo->currentIndex(), 1) << stageIndex;
        EXPECT_EQ(grid->Cells(0, 2), "77");
        EXPECT_EQ(Rows(), rows) << stageIndex;
        EXPECT_EQ(Headers(), headers) << stageIndex;
        EXPECT_EQ(frame->ReportHtml(), report);
        if (stageIndex == 7) {
            auto* stage = static_cast<TIndependenceSimDialog*>(frame);
            EXPECT_TRUE(stage->GraphButton->isChecked());
            EXPECT_EQ(stage->Series[3]->Count(), 9);
            EXPECT_EQ(stage->Chart1->References().size(), 4u);
        }

        // Gives a copy of the good state with one change applied. Each bad state below therefore
        // differs from an acceptable one in a single respect, and `saved` itself stays as it was.
        const auto with = [&](const std::function<void(QJsonObject&)>& change) {
            QJsonObject s = saved;
            change(s);
            return s;
        };
        const auto last = [](QJsonObject& s, const char* key, const QJsonValue& v) {
            // toObject returns a copy, so the changed inner object has to be written back under
            // "last".
            QJsonObject l = s["last"].toObject();
            l[key] = v;
            s["last"] = l;
        };
        const auto row = [&](QJsonObject& s, const QJsonArray& r) {
            // Replaces all saved rows by one. Its numbers are the table row, the trials, and the
            // counts of X, of Y and of both together, as the cases below use them: 1, 10, 2, 5, 3
            // claims both events 3 times although X occurred only twice.
            last(s, "rows", QJsonArray{r});
        };
        const struct {
            const char* what;
            QJsonObject state;
        } bad[] = {
            {"no such statement", with([](QJsonObject& s) { s["statement"] = 40; })},
            {"a pair not of the variant", with([&](QJsonObject& s) { last(s, "pair", "FF"); })},
            {"a pair of one letter", with([&](QJsonObject& s) { last(s, "pair", "B"); })},
            {"more of X than trials", with([&](QJsonObject& s) {
                 row(s, QJsonArray{1, 10, 11, 0, 0});
             })},
            {"both more often than one", with([&](QJsonObject& s) {
                 row(s, QJsonArray{1, 10, 2, 5, 3});
             })},
            {"a row past the table", with([&](QJsonObject& s) {
                 row(s, QJsonArray{10, 10, 1, 1, 0});
             })},
            {"no trials", with([&](QJsonObject& s) {
                 row(s, QJsonArray{1, 0, 0, 0, 0});
             })},
            {"no sizes", with([](QJsonObject& s) { s["sizes"] = QJsonArray{}; })},
            {"a negative count", with([&](QJsonObject& s) {
                 row(s, QJsonArray{1, 10, -1, 0, 0});
             })},
        };
        for (const auto& b : bad) {
            EXPECT_FALSE(frame->RestoreState(b.state)) << stageIndex << " " << b.what;
            // A refused state must leave the table as it was, so everything has to be checked
            // before any of it is applied.
            EXPECT_EQ(Rows(), rows) << stageIndex << " " << b.what;
        }
        if (stageIndex == 7) {
            // Only the product stage is tried with an unknown view, being the one where the choice
            // between table and graph is made here.
            EXPECT_FALSE(frame->RestoreState(with([](QJsonObject& s) { s["view"] = "pie"; })));
        }
        DestroyForms();
        CreateForms();
    }
}

TEST_F(SimStage, TheProductChartDrawsForTheReportAndTheTablesGrowWithTheRoom) {
    Reach(1, 7);
    QImage image(800, 500, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ASSERT_TRUE(frame->RenderChart(painter, QRectF(0, 0, 800, 500)));
    // Painting has to be finished before the pixels are read from the image.
    painter.end();
    int curve = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            curve += image.pixelColor(x, y) == ChartPalette()[1];
    // Counts pixels of exactly the first curve's colour. Blended edge pixels do not match, so the
    // threshold asks only for enough to show that a curve was drawn.
    EXPECT_GT(curve, 20);

    // Sized here, not by the main window, which lays its current stage out
    // afresh whenever it is resized.
    frame->hide();
    for (int stageIndex : {1, 3, 5, 7}) {
        auto* f = Find<QWidget>(MainForm, kFrameNames[stageIndex]);
        auto* g = Find<TStringGrid>(f, "StringGrid1");
        auto* chart = f->findChild<TLineChart*>("Chart1");
        // Starts from the smallest size the layout allows and then adds 400 by 300, so growth is
        // measured from the tightest arrangement.
        const QSize least = f->minimumSizeHint();
        // A hidden frame lays out on its next resize event: lay it out now.
        f->resize(least);
        f->layout()->setGeometry(f->rect());
        const QSize gridBefore = g->size();
        const QSize chartBefore = chart ? chart->size() : QSize();
        f->resize(least + QSize(400, 300));
        f->layout()->setGeometry(f->rect());
        EXPECT_GT(g->height(), gridBefore.height()) << kFrameNames[stageIndex];
        // On stage 1 only the height of the table has to grow; for the width, the chart is checked
        // below instead.
        if (stageIndex != 1) {
            EXPECT_GT(g->width(), gridBefore.width()) << kFrameNames[stageIndex];
        }
        if (chart && stageIndex == 1) {
            EXPECT_GT(chart->width(), chartBefore.width());
            EXPECT_GT(chart->height(), chartBefore.height());
        }
        for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Child windows such as dialogs and menus have positions of their own, and hidden
            // children are not placed by the layout, so neither can be held against the frame's
            // rectangle.
            if (w->isWindow() || w->isHidden()) continue;
            EXPECT_TRUE(QRect(QPoint(0, 0), f->size()).contains(w->geometry()))
                << kFrameNames[stageIndex] << " " << w->objectName().toStdString();
        }
    }
}

TEST_F(SimStage, FramesKeepTheirControlsInsideAndAboveTheStatusBar) {
    for (int variant : {1, 16}) {
        ChooseVariant(variant);
        for (int stage : {1, 3, 5, 7}) {
            auto* f = Find<QWidget>(MainForm, kFrameNames[stage]);
            const QRect inside(QPoint(0, 0), f->size());
            for (QWidget* w : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (w->isWindow()) continue;
                EXPECT_TRUE(inside.contains(w->geometry()))
                    << kFrameNames[stage] << " " << w->objectName().toStdString();
            }
            // The two rectangles can be compared directly only if they are in the same
            // coordinates, so the frame and the status bar are both taken relative to the parent
            // they are placed in.
            EXPECT_LE(f->geometry().bottom(), MainForm->StatusBar1->geometry().top())
                << kFrameNames[stage] << " variant " << variant;
            EXPECT_LE(f->geometry().right(), MainForm->width());
        }
    }
    // The longest statement fits its box.
    Reach(1, 7);
    EXPECT_LE(combo->sizeHint().width(), combo->width());
    EXPECT_LE(combo->geometry().right(), run->geometry().left());
}

TEST_F(SimStage, AVariantChosenMidRunStopsTheRunBeforeTheNewTaskDraws) {
    Reach(1, 3);
    SetSizes({"100", "2147483647", "2147483647", "2147483647", "2147483647", "2147483647",
              "2147483647", "2147483647", "2147483647"});
    run->click();
    // At least one row must be done and a huge one under way, so that the change of variant falls
    // in the middle of a run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->Run->RowsDone() >= 1; }, 30000));
    MainForm->StartVariant(1);
    EXPECT_FALSE(frame->RunActive());
    EXPECT_TRUE(frame->isHidden());
    // The new task's draws are not overwritten by a row finishing later.
    const std::uint32_t state = RandomState();
    // Turns the event loop for a while, which gives a leftover piece of the old run the chance to
    // draw. The state taken before must still be there afterwards.
    QTest::qWait(50);
    EXPECT_EQ(RandomState(), state);
    // Unlike a cancel from the progress dialog, this stop must leave no note about a halted run.
    for (const QString& note : AllNotes()) EXPECT_FALSE(note.startsWith("Запуск остановлен"));
    EXPECT_TRUE(combo->isEnabled());
}

TEST_F(SimStage, APairStageOpensOnThePairTheStageBeforeAskedAbout) {
    // Variant 1: the monotonicity stage lists "B влечет A", "C влечет A",
    // "D влечет A", "F влечет A"; the addition stage its incompatible pairs.
    const struct {
        int stage;
        std::string statement;  // the question's pair in the stage before, as drawn
    } cases[] = {{3, "DA|"}, {3, "CA|"}, {5, "BD|"}, {5, "DB|"}};
    for (const auto& k : cases) {
        ChooseVariant(1);
        for (int s = 0; s < k.stage; ++s) {
            if (s == k.stage - 1) {
                // The question of the relation stage was about this pair.
                TTask& task = MainForm->Work.Stages[std::size_t(s)].Task;
                // Five other pairs come first, so the wanted one is entry 5 counting from 0, at
                // character 15 of the string. A stage that ignored Question and took the first
                // pair would be caught.
                task.Statements = std::string("AB|CD|EF|AC|BE|") + k.statement;
                task.Question = 5;
            }
            MainForm->CurrentFrame->Record().Passed = true;
            PressNext();
        }
        // This test walks the stages itself and does not call Reach, so the fixture's pointers are
        // not set; the local variable stands in for the member of the same name.
        auto* combo = Find<QComboBox>(MainForm->CurrentFrame, "ComboBox1");
        const QString x(QChar(k.statement[0])), y(QChar(k.statement[1]));
        const QString shown = combo->currentText();
        // The pair itself, in either order where the list has it so.
        EXPECT_TRUE(shown.startsWith(x) || shown.startsWith(y)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(x) || shown.endsWith(y)) << shown.toStdString();
        EXPECT_NE(combo->currentIndex(), -1);
        // Implication has a direction, so here the order of the letters must be kept: "DA" has to
        // open as "D влечет A". Incompatibility is symmetric, which is why "DB" may open on the
        // entry written B and D.
        if (k.stage == 3) EXPECT_EQ(shown, x + " влечет " + y);
    }
}
