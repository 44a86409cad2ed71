// The string grid and the ordinal line chart of the platform layer, as
// widgets on their own.
#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QTest>
#include <QValueAxis>
#include <memory>

#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "support/guitest.h"

namespace {

std::unique_ptr<TStringGrid> MakeGrid(int cols, int rows) {
    auto g = std::make_unique<TStringGrid>();
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->resize(300, 200);
    g->show();
    return g;
}

std::unique_ptr<TLineChart> MakeChart(int width, int height) {
    auto c = std::make_unique<TLineChart>();
    c->resize(width, height);
    c->show();
    QApplication::processEvents();
    return c;
}

void AddPoints(TChartSeries* s, const QStringList& labels, double value = 0.5) {
    for (const QString& l : labels) s->AddPoint(value, l, s->Color());
}

}  // namespace

TEST(StringGrid, RowZeroIsTheHeaderAndDataRowsFollow) {
    auto g = MakeGrid(3, 4);
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->ColCount(), 3);
    EXPECT_EQ(g->rowCount(), 3);  // the header row is not a table row

    g->SetCells(1, 0, "Частота B");
    g->SetCells(2, 3, "0.25000");
    EXPECT_EQ(g->Cells(1, 0), "Частота B");
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Частота B");
    EXPECT_EQ(g->Cells(2, 3), "0.25000");
    EXPECT_EQ(g->item(2, 2)->text(), "0.25000");
    // Columns never named read as empty, not as their number.
    EXPECT_EQ(g->Cells(0, 0), "");
    EXPECT_EQ(g->Cells(0, 1), "");

    // Outside the grid: nothing to read, nothing written.
    g->SetCells(3, 1, "x");
    g->SetCells(0, 4, "x");
    g->SetCells(-1, 1, "x");
    EXPECT_EQ(g->Cells(3, 1), "");
    EXPECT_EQ(g->Cells(0, 4), "");
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->columnCount(), 3);

    // Growing keeps the cells; the new row is empty.
    g->SetRowCount(5);
    EXPECT_EQ(g->Cells(2, 3), "0.25000");
    EXPECT_EQ(g->Cells(0, 4), "");
    EXPECT_EQ(g->Cells(1, 0), "Частота B");
}

TEST(StringGrid, TypingEditsDataCellsButNotTheHeader) {
    auto g = MakeGrid(2, 3);
    g->SetCells(0, 0, "Объем");
    g->SetCells(0, 2, "40");
    g->setFocus();
    g->setCurrentCell(1, 0);  // grid row 2
    // The first key opens an editor over the cell, holding that key.
    QTest::keyClick(g.get(), 'x');
    auto* editor = g->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(0, 2), "x7");

    // A double click on the header opens no editor.
    QHeaderView* header = g->horizontalHeader();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionPosition(0) + 5, header->height() / 2));
    QApplication::processEvents();
    for (QLineEdit* editor : g->findChildren<QLineEdit*>()) EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(g->Cells(0, 0), "Объем");
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST(StringGrid, RightClickMakesThePointedCellCurrentAndShowsThePopupMenu) {
    auto g = MakeGrid(2, 6);
    QMenu menu;
    QAction* add = menu.addAction("Добавить строку");
    g->SetPopupMenu(&menu);
    g->setCurrentCell(0, 0);
    const QRect cell = g->visualRect(g->model()->index(3, 1));  // grid row 4
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            g->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(g->viewport(), &event);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(g->currentRow(), 3);
    EXPECT_EQ(menu.actions(), QList<QAction*>{add});
    menu.hide();
}

TEST(LineChart, PointsStandAtTheirOrdinalWithTheirLabels) {
    auto c = MakeChart(400, 300);
    TChartSeries* s = c->AddSeries();
    s->SetColor(QColor(0, 128, 0));
    const double values[4] = {0.3, 0.1, 0.7, 0.2};
    const QStringList labels = {"500", "10", "10", "50000"};  // unsorted, with a repeat
    for (int i = 0; i < 4; ++i) s->AddPoint(values[i], labels[i], QColor(0, 128, 0));

    ASSERT_EQ(s->Line()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->Line()->at(i).x(), i);
        EXPECT_EQ(s->Line()->at(i).y(), values[i]);
        EXPECT_EQ(s->PointColor(i), QColor(0, 128, 0));
    }
    EXPECT_EQ(c->AxisLabels(), labels);
    EXPECT_EQ(c->BottomAxis()->count(), 4);  // the repeated label has its own place
    // The scale holds every point and, for values that are not negative,
    // does not go below zero.
    EXPECT_LE(c->LeftAxis()->min(), 0.1);
    EXPECT_GE(c->LeftAxis()->min(), 0.0);
    EXPECT_GE(c->LeftAxis()->max(), 0.7);
}

TEST(LineChart, AxisShowsTheNewestSeriesLabelsWherePilesDiffer) {
    auto c = MakeChart(400, 300);
    AddPoints(c->AddSeries(), {"a", "b", "c"});
    AddPoints(c->AddSeries(), {"x", "y"});
    EXPECT_EQ(c->AxisLabels(), (QStringList{"x", "y", "c"}));
    EXPECT_EQ(c->chart()->series().size(), 2);

    c->Series(1)->Clear();
    EXPECT_EQ(c->Series(1)->Count(), 0);
    EXPECT_EQ(c->Series(1)->Line()->count(), 0);
    EXPECT_EQ(c->AxisLabels(), (QStringList{"a", "b", "c"}));

    c->RemoveAllSeries();
    EXPECT_EQ(c->SeriesCount(), 0);
    EXPECT_TRUE(c->chart()->series().isEmpty());
    EXPECT_TRUE(c->AxisLabels().isEmpty());
}

TEST(LineChart, LabelsTurnOrThinOutRatherThanOverlap) {
    const QStringList sizes = {"10",   "50",   "100",   "500",   "1000",
                               "2500", "5000", "10000", "25000", "50000"};
    const QStringList doubling = {"200",  "400",   "800",   "1600", "3200",
                                  "6400", "12800", "25600", "51200"};
    struct Case {
        int width;
        QStringList labels;
        bool turned;
    } cases[] = {{281, sizes, true}, {550, doubling, false}};
    for (const Case& k : cases) {
        auto c = MakeChart(k.width, 242);
        AddPoints(c->AddSeries(), k.labels);
        QApplication::processEvents();
        EXPECT_EQ(c->AxisLabelAngle() != 0, k.turned) << k.width;
        EXPECT_EQ(c->AxisLabels(), k.labels) << k.width;  // all shown
    }

    // Far too many points for the width: every other label (at least) goes.
    auto c = MakeChart(281, 242);
    QStringList many;
    for (int i = 0; i < 60; ++i) many << QString::number(1000 * i);
    AddPoints(c->AddSeries(), many);
    QApplication::processEvents();
    const QStringList shown = c->AxisLabels();
    ASSERT_EQ(shown.size(), 60);
    EXPECT_EQ(shown[0], "0");
    EXPECT_EQ(shown[1], "");
    EXPECT_GT(shown.count(""), 30);
}
