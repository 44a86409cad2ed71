// The three simulation stages (monotonicity, addition, product), driven
// through their real controls on the main window.
#include <QAction>
#include <QCategoryAxis>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QValueAxis>

#include "experimentswap.h"
#include "model/experiment.h"
#include "model/random.h"
#include "model/simulation.h"
#include "platform/convert.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "shell/dlgframe.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stages/incompatsimdlg.h"
#include "stages/indepsimdlg.h"
#include "support/guitest.h"

namespace {

const char* const kFrameNames[8] = {
    "CalcProbDialg1",      "GraphFreqDialog1",   "InclusionDialog1",    "InlcusionsSimDialog1",
    "IncompatibleDialog1", "IncompatSimDialog1", "IndependenceDialog1", "IndependenceSimDialog1"};

class SimStage : public FormsTest {
  protected:
    // Chooses the variant and walks to the stage, passing the judging
    // stages on the way as right answers would.
    void Reach(int variant, int stage) {
        ChooseVariant(variant);
        for (int s = 0; s < stage; ++s) {
            MainForm->CurrentFrame->Passed = true;
            PressNext();
        }
        frame = Find<QWidget>(MainForm, kFrameNames[stage]);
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
    std::vector<QStringList> Expected(std::uint32_t seed, char x, char y, const Cells& cells,
                                      int rows) const {
        SeedRandom(seed);
        std::vector<QStringList> out;
        for (int r = 1; r <= rows; ++r)
            out.push_back(cells(SimulatePair(Experiments[0], x, y, grid->Cells(0, r).toInt())));
        return out;
    }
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

    QWidget* frame = nullptr;
    TStringGrid* grid = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* run = nullptr;
};

QStringList PlainPair(const SimResult& r) {
    return {FormatFreq(r.FreqX), FormatFreq(r.FreqY)};
}
QStringList WithUnion(const SimResult& r) {
    return {FormatFreq(r.FreqX), FormatFreq(r.FreqY), FormatFreq(r.FreqX + r.FreqY - r.FreqXY)};
}
QStringList WithConditional(const SimResult& r) {
    return {FormatFreq(r.FreqX), FormatFreq(r.FreqY), FormatFreq(r.FreqXGivenY),
            FormatFreq(r.FreqYGivenX)};
}

QStringList Sizes(long long first, int rows, bool doubling) {
    QStringList l;
    for (int r = 1; r <= rows; ++r) l << QString::number(doubling ? first << (r - 1) : first * r);
    return l;
}

}  // namespace

// --- monotonicity ----------------------------------------------------------

TEST_F(SimStage, MonotonicityListsTheInclusionsAndRunsTheFirst) {
    Reach(1, 3);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(Items(), (QStringList{"B влечет A", "C влечет A", "D влечет A", "F влечет A"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    ASSERT_EQ(grid->RowCount(), 10);
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота B", "Частота A"}));
    EXPECT_EQ(Column(0), Sizes(20, 9, false));
    for (const QString& f : Column(1)) EXPECT_EQ(f.size(), 7) << f.toStdString();

    for (int k : {0, 1}) {
        combo->setCurrentIndex(k);
        SeedRandom(11);
        run->click();
        const char x = "BC"[k];
        EXPECT_EQ(Headers(), (QStringList{"Объем", QString("Частота ") + x, "Частота A"}));
        EXPECT_EQ(Rows(), Expected(11, x, 'A', PlainPair, 9)) << x;
    }
    EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(SimStage, MonotonicityAddedRowIsSkippedUntilTheNextActivationSizesIt) {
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
    auto rows = Rows();
    rows.pop_back();
    EXPECT_EQ(rows, Expected(3, 'B', 'A', PlainPair, 9));

    // Left and entered again (not passed): the sizes are back at 20 r,
    // the added row included, and a run fills it.
    PressPrev();
    PressNext();
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(Column(0), Sizes(20, 10, false));
    EXPECT_NE(Row(10), (QStringList{"", ""}));
}

TEST_F(SimStage, MonotonicityEmptyRowKeepsItsValuesAndBadRowStopsTheRun) {
    Reach(1, 3);
    const auto before = Rows();

    grid->SetCells(0, 4, "");
    grid->SetCells(0, 6, "0");  // no trial: the row is skipped and its values cleared
    SeedRandom(21);
    run->click();
    EXPECT_TRUE(RecordedExceptions().empty());
    EXPECT_EQ(Row(4), before[3]);
    EXPECT_EQ(Row(6), (QStringList{"", ""}));
    SeedRandom(21);
    for (int r : {1, 2, 3, 5, 7, 8, 9})
        EXPECT_EQ(Row(r), PlainPair(SimulatePair(Experiments[0], 'B', 'A', 20 * r))) << r;

    const auto second = Rows();
    grid->SetCells(0, 4, "80");
    grid->SetCells(0, 6, "120");
    grid->SetCells(0, 2, "x");
    SeedRandom(22);
    run->click();
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    EXPECT_EQ(RecordedExceptions()[0], "\"x\" — не целое число");
    SeedRandom(22);
    EXPECT_EQ(Row(1), PlainPair(SimulatePair(Experiments[0], 'B', 'A', 20)));
    for (int r = 2; r <= 9; ++r) EXPECT_EQ(Row(r), second[r - 1]) << r;
}

TEST_F(SimStage, MonotonicityDeletesTheCurrentRowButKeepsOne) {
    Reach(1, 3);
    auto* delRow = Find<QAction>(frame, "DelRow");
    grid->setCurrentCell(2, 0);  // grid row 3, size 60
    delRow->trigger();
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(Column(0), (QStringList{"20", "40", "80", "100", "120", "140", "160", "180"}));
    EXPECT_EQ(grid->Cells(0, 0), "Объем");
    for (int i = 0; i < 20; ++i) delRow->trigger();
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 0), "Объем");
}

TEST_F(SimStage, RowLongerThanOnePieceGivesTheFrequenciesOfOneSimulation) {
    // A long row is simulated in pieces, to show progress between them; the
    // draws and the frequencies must be those of one call for the whole row.
    Reach(1, 7);
    grid->SetCells(0, 1, "3000001");
    SeedRandom(17);
    run->click();
    SeedRandom(17);
    EXPECT_EQ(Row(1), WithConditional(SimulatePair(Experiments[0], 'C', 'D', 3000001)));
    EXPECT_EQ(Row(2), WithConditional(SimulatePair(Experiments[0], 'C', 'D', 400)));
}

// --- addition ----------------------------------------------------------------

TEST_F(SimStage, AdditionListsIncompatiblePairsAndShowsTheSum) {
    Reach(1, 5);
    auto* stage = static_cast<TIncompatSimDialog*>(frame);
    EXPECT_EQ(stage->Pairs, "BD|BE|DF|");
    EXPECT_EQ(Items(),
              (QStringList{"B несовместно с D", "B несовместно с E", "D несовместно с F"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота B", "Частота D", "Частота BUD"}));
    EXPECT_EQ(Column(0), Sizes(50, 9, false));
    EXPECT_EQ(frame->minimumSize(), QSize(369, 297));

    combo->setCurrentIndex(2);
    SeedRandom(8);
    run->click();
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота D", "Частота F", "Частота DUF"}));
    const auto expected = Expected(8, 'D', 'F', WithUnion, 9);
    EXPECT_EQ(Rows(), expected);
    // Incompatible: the union's frequency is the plain sum.
    SeedRandom(8);
    for (int r = 1; r <= 9; ++r) {
        const SimResult res = SimulatePair(Experiments[0], 'D', 'F', 50 * r);
        EXPECT_EQ(res.FreqXY, 0.0);
        EXPECT_EQ(grid->Cells(3, r), FormatFreq(res.FreqX + res.FreqY));
    }
}

TEST_F(SimStage, AdditionAddedEmptyRowIsAConversionErrorAfterTheOthers) {
    Reach(1, 5);
    Find<QAction>(frame, "AddRow")->trigger();
    SeedRandom(4);
    run->click();
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    EXPECT_EQ(RecordedExceptions()[0], "\"\" — не целое число");
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.back(), (QStringList{"", "", ""}));
    rows.pop_back();
    EXPECT_EQ(rows, Expected(4, 'B', 'D', WithUnion, 9));
}

TEST_F(SimStage, AdditionTakesOnlyAnExactZeroForIncompatible) {
    Reach(1, 5);
    auto* stage = static_cast<TIncompatSimDialog*>(frame);
    ExperimentSwap tiny(Experiments[0]);
    tiny.Set('B', 'D', 1e-12);
    PressPrev();
    PressNext();  // not passed: the activation rebuilds the list from the table
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(stage->Pairs, "BE|DF|");
    EXPECT_EQ(Items(), (QStringList{"B несовместно с E", "D несовместно с F"}));
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота B", "Частота E", "Частота BUE"}));
}

// --- product -------------------------------------------------------------------

TEST_F(SimStage, ProductListsIndependentThenDependentPairs) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    EXPECT_EQ(stage->Pairs, "CD|EF|AB\\AC\\AD\\AE\\AF\\BC\\BF\\CE\\CF\\DE\\");
    const QStringList items = Items();
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items.mid(0, 4), (QStringList{"C независимо от D", "E независимо от F",
                                            "A зависимо с B", "A зависимо с C"}));
    EXPECT_EQ(items.last(), "D зависимо с E");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(Headers(), (QStringList{"Объем", "Частота C", "Частота D", "Усл. частота C отн. D",
                                      "Усл. частота D отн. C"}));
    EXPECT_EQ(Column(0), Sizes(200, 9, true));
    EXPECT_EQ(frame->minimumSize(), QSize(550, 401));

    SeedRandom(13);
    run->click();
    EXPECT_EQ(Rows(), Expected(13, 'C', 'D', WithConditional, 9));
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
    EXPECT_EQ(chart->AxisLabels(), Sizes(200, 9, true));

    // A run fills the curves whichever view is shown.
    SeedRandom(31);
    run->click();
    const QColor colors[4] = {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0),
                              QColor(255, 255, 0)};
    const QStringList headers = Headers();
    ASSERT_EQ(chart->SeriesCount(), 4);
    SeedRandom(31);
    for (int r = 1; r <= 9; ++r) {
        const SimResult res = SimulatePair(Experiments[0], 'C', 'D', 100 << r);
        const double values[4] = {res.FreqX, res.FreqY, res.FreqXGivenY, res.FreqYGivenX};
        for (int i = 0; i < 4; ++i) {
            TChartSeries* s = stage->Series[i];
            ASSERT_EQ(s->Count(), 9);
            EXPECT_EQ(s->Value(r - 1), values[i]);
            EXPECT_EQ(s->Label(r - 1), grid->Cells(0, r));
            EXPECT_EQ(s->PointColor(r - 1), colors[i]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chart->Series(i), stage->Series[i]);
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
    const auto before = Rows();
    grid->SetCells(0, 6, "");
    run->click();
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    for (TChartSeries* s : stage->Series) EXPECT_EQ(s->Count(), 5);
    for (int r = 6; r <= 9; ++r) EXPECT_EQ(Row(r), before[r - 1]);
}

TEST_F(SimStage, ProductComingBackToThePassedStageKeepsResultsButResetsChoices) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    combo->setCurrentIndex(3);  // A зависимо с C
    grid->SetCells(0, 1, "300");
    run->click();
    const auto results = Rows();
    const QStringList headers = Headers();
    EXPECT_EQ(headers[1], "Частота A");

    PressNext();  // the last stage: the work is done
    EXPECT_TRUE(MainForm->FinalLabel->isVisible());
    // Rows added now get the default sizes on the way back: the doubling
    // goes on up to the largest size a run takes (row 20 would pass it),
    // later rows get that size, so a default row is never refused.
    for (int i = 0; i < 17; ++i) Find<QAction>(frame, "AddRow")->trigger();
    PressPrev();
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(Headers(), headers);
    auto rows = Rows();
    rows.resize(9);
    EXPECT_EQ(rows, results);
    EXPECT_EQ(stage->Series[0]->Count(), 9);
    EXPECT_EQ(stage->Series[0]->Label(0), "300");
    const QStringList sizes = Column(0);
    ASSERT_EQ(sizes.size(), 26);
    EXPECT_EQ(sizes.mid(0, 19), Sizes(200, 19, true));
    EXPECT_EQ(sizes[18], "52428800");
    for (int r = 19; r < 26; ++r) EXPECT_EQ(sizes[r], "100000000") << r;
    EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(SimStage, ProductConditionOnAnEventThatNeverOccurredShowsZero) {
    Reach(1, 7);
    // One trial per row: now and then X or Y does not occur, and the
    // frequency given it has no trial to count.
    for (int r = 1; r <= 9; ++r) grid->SetCells(0, r, "1");
    SeedRandom(2);
    run->click();
    int noY = 0, noX = 0;
    for (int r = 1; r <= 9; ++r) {
        if (grid->Cells(2, r) == "0.00000") {
            ++noY;
            EXPECT_EQ(grid->Cells(3, r), "0.00000") << r;
        }
        if (grid->Cells(1, r) == "0.00000") {
            ++noX;
            EXPECT_EQ(grid->Cells(4, r), "0.00000") << r;
        }
    }
    EXPECT_GT(noY, 0);
    EXPECT_GT(noX, 0);
    EXPECT_EQ(Rows(), Expected(2, 'C', 'D', WithConditional, 9));
}

TEST_F(SimStage, ProductGroupsPairsStrictlyAroundOneHundredMillionth) {
    Reach(1, 7);
    auto* stage = static_cast<TIndependenceSimDialog*>(frame);
    // P(F) = 1/4 and P(E) = 4e-8 make the product exactly the double 1e-8;
    // P(EF) then sets the difference: below 1e-8 independent, exactly 1e-8
    // neither, above it dependent (P(EF) itself is above 1e-8 each time).
    ASSERT_EQ(2e-8 - 4e-8 * 0.25, 1e-8);
    struct Case {
        double pEF;
        std::string entry;
        QString item;
    };
    const Case cases[] = {
        {1.5e-8, "EF|", "E независимо от F"},
        {2e-8, "", ""},
        {2.5e-8, "EF\\", "E зависимо с F"},
    };
    for (const Case& c : cases) {
        ExperimentSwap swapped(Experiments[0]);
        swapped.Set('E', 'E', 4e-8);
        swapped.Set('E', 'F', c.pEF);
        PressPrev();
        PressNext();
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        std::string entry;
        QStringList items;
        for (std::size_t i = 0; i + 3 <= stage->Pairs.size(); i += 3)
            if (stage->Pairs.compare(i, 2, "EF") == 0) {
                entry = stage->Pairs.substr(i, 3);
                items << combo->itemText(int(i / 3));
            }
        EXPECT_EQ(entry, c.entry) << c.pEF;
        EXPECT_EQ(items, c.item.isEmpty() ? QStringList() : QStringList{c.item}) << c.pEF;
        EXPECT_EQ(combo->count(), int(stage->Pairs.size() / 3));
    }
}

// --- every stage -------------------------------------------------------------

TEST_F(SimStage, OversizeIsReportedAndStopsTheRunInEveryStage) {
    for (int stage : {3, 5, 7}) {
        Reach(1, stage);
        const auto before = Rows();
        grid->SetCells(0, 3, "100000001");
        RecordedExceptions().clear();
        // A generator state other than the first run's, so that the rows
        // run again differ from it.
        SeedRandom(7);
        run->click();
        ASSERT_EQ(RecordedExceptions().size(), 1u) << stage;
        EXPECT_EQ(RecordedExceptions()[0],
                  "\"100000001\" — слишком большой объем выборки (не более 100000000)");
        EXPECT_NE(Row(2), before[1]) << stage;  // rows above were run
        for (int r = 3; r <= 9; ++r) EXPECT_EQ(Row(r), before[r - 1]) << stage;
        DestroyForms();
        CreateForms();
    }
}

TEST_F(SimStage, SizeBelowOneIsSkippedWithItsCellsClearedInTheStrictTables) {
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
        SeedRandom(9);
        QStringList labels;
        for (int r = 1; r <= 9; ++r) {
            if (r == 3 || r == 6) {
                EXPECT_EQ(Row(r), none) << c.stage << " row " << r;
                continue;
            }
            const int n = grid->Cells(0, r).toInt();
            EXPECT_EQ(Row(r), c.cells(SimulatePair(Experiments[0], c.x, c.y, n)))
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

TEST_F(SimStage, LongRunShowsAProgressDialogThatCancelsIt) {
    Reach(1, 3);
    // Count the progress dialogs that appear.
    struct Watch : QObject {
        int shown = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(o)) ++shown;
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);

    run->click();  // the default run is short: nothing shown
    EXPECT_EQ(watch.shown, 0);

    const auto before = Rows();
    for (int r = 1; r <= 9; ++r) grid->SetCells(0, r, "100000000");
    // A table of the largest rows now takes well under half a second on every core and longer
    // on a slow build: whichever it is here, a dialog that appears must cancel the run, and a run
    // without one must have done every row. (A watcher of our own, so that none is left armed
    // for the next test when no dialog comes.)
    bool cancelled = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!progress || cancelled) return;
        for (QPushButton* b : progress->findChildren<QPushButton*>())
            if (b->text() == "Отмена") {
                b->click();
                cancelled = true;
            }
    });
    answer.start(5);
    run->click();
    answer.stop();
    qApp->removeEventFilter(&watch);

    EXPECT_EQ(watch.shown, cancelled ? 1 : 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(RecordedExceptions().empty());
    // The rows done before a cancel are new, the rest as they were.
    int r = 1;
    while (r <= 9 && Row(r) != before[r - 1]) ++r;
    if (cancelled) {
        EXPECT_LT(r, 9);
    } else {
        EXPECT_EQ(r, 10) << "a run nobody cancelled fills every row";
    }
    for (; r <= 9; ++r) EXPECT_EQ(Row(r), before[r - 1]) << r;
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
