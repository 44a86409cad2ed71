// The string grid and the ordinal line chart of the platform layer, as
// widgets on their own.
#include <QCategoryAxis>
#include <QChart>
#include <QContextMenuEvent>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>
#include <memory>
#include <set>

#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "support/guitest.h"

namespace {

// The chart's remembered choices go to a folder of this test program's own.
const bool kSettingsIsolated = [] {
    // The folder is static so that it outlives the lambda: a plain local would be deleted on
    // return, leaving the settings path pointing at nothing. The lambda runs as the namespace
    // constant is initialised, before a test can open a QSettings.
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    return true;
}();

// Here rows counts the header, so MakeGrid(3, 4) gives three data rows. The grid is shown because
// cell rectangles, focus and editors, which the tests below use, need a laid-out widget.
std::unique_ptr<TStringGrid> MakeGrid(int cols, int rows) {
    auto g = std::make_unique<TStringGrid>();
    g->SetColCount(cols);
    g->SetRowCount(rows);
    g->resize(300, 200);
    g->show();
    return g;
}

// The events are processed before returning so that the show and resize have taken effect and the
// plot has its real geometry. The remembered settings shape a new chart, so a test that needs the
// defaults removes the "chart" group before calling this.
std::unique_ptr<TLineChart> MakeChart(int width, int height) {
    auto c = std::make_unique<TLineChart>();
    c->resize(width, height);
    c->show();
    QApplication::processEvents();
    return c;
}

// The points carry no size, only a label, so a chart filled this way spaces them evenly by
// ordinal. They all share one value, which suits tests that look at labels, counts or colours.
void AddPoints(TChartSeries* s, const QStringList& labels, double value = 0.5) {
    for (const QString& l : labels) s->AddPoint(value, l, s->Color());
}

}  // namespace

TEST(StringGrid, RowZeroIsTheHeaderAndDataRowsFollow) {
    auto g = MakeGrid(3, 4);
    // RowCount and ColCount speak in grid terms with the header as row 0, while Qt's own rowCount
    // covers the data rows alone. The two numberings differ by one throughout these tests.
    EXPECT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->ColCount(), 3);
    EXPECT_EQ(g->rowCount(), 3);  // the header row is not a table row

    g->SetCells(1, 0, "Частота B");
    g->SetCells(2, 3, "0.25000");
    EXPECT_EQ(g->Cells(1, 0), "Частота B");
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Частота B");
    // Cells takes column first and counts the header, whereas item takes row first and does not.
    // Grid cell (2, 3) is therefore item(2, 2): table row 3 - 1 = 2, column 2.
    EXPECT_EQ(g->Cells(2, 3), "0.25000");
    EXPECT_EQ(g->item(2, 2)->text(), "0.25000");
    // Columns never named read as empty, not as their number.
    EXPECT_EQ(g->Cells(0, 0), "");
    EXPECT_EQ(g->Cells(0, 1), "");

    // Outside the grid: nothing to read, nothing written.
    g->SetCells(3, 1, "x");
    // With 3 columns and 4 rows the last valid cell is (2, 3), so these writes probe one past the
    // right edge, one past the bottom and a negative column.
    g->SetCells(0, 4, "x");
    g->SetCells(-1, 1, "x");
    EXPECT_EQ(g->Cells(3, 1), "");
    EXPECT_EQ(g->Cells(0, 4), "");
    // The stray writes must not have grown the table either, so its dimensions are checked along
    // with its contents.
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
    // The editor is a child widget of the grid, so it is looked up there. The later keys go to it
    // directly because it now takes the input.
    auto* editor = g->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The cell held "40" beforehand, so "x7" shows that typing replaces the old text instead of
    // adding to it.
    EXPECT_EQ(g->Cells(0, 2), "x7");

    // A double click on the header opens no editor.
    QHeaderView* header = g->horizontalHeader();
    // Item views take mouse input on their viewport, so the click goes there, 5 pixels into
    // section 0 and halfway down the header.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                       QPoint(header->sectionPosition(0) + 5, header->height() / 2));
    QApplication::processEvents();
    // Visibility is tested instead of absence, since the editor closed above may still exist as a
    // hidden child awaiting deletion.
    for (QLineEdit* editor : g->findChildren<QLineEdit*>()) EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(g->Cells(0, 0), "Объем");
    // Blocking edits must leave the header usable: in Interactive mode the user can still drag the
    // column's width.
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST(StringGrid, RightClickMakesThePointedCellCurrentAndShowsThePopupMenu) {
    auto g = MakeGrid(2, 6);
    QMenu menu;
    QAction* add = menu.addAction("Добавить строку");
    g->SetPopupMenu(&menu);
    // The current cell starts in row 0, so finding row 3 current afterwards can only be the work
    // of the right click.
    g->setCurrentCell(0, 0);
    const QRect cell = g->visualRect(g->model()->index(3, 1));  // grid row 4
    // visualRect gives viewport coordinates, so the event is sent to the viewport, with the global
    // position mapped from that same point.
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            g->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(g->viewport(), &event);
    // This is reached only if the handler returns while the menu is still open. A handler that ran
    // the menu modally would hold up sendEvent until the menu was closed.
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

    // An assertion that stops the test, because the loop below indexes the line's points and would
    // run past the end if some were lost.
    ASSERT_EQ(s->Line()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->Line()->at(i).x(), i);
        // Exact comparison is right here: the value must pass into the line untouched, with no
        // arithmetic on the way.
        EXPECT_EQ(s->Line()->at(i).y(), values[i]);
        EXPECT_EQ(s->PointColor(i), QColor(0, 128, 0));
    }
    EXPECT_EQ(c->AxisLabels(), labels);
    // A QCategoryAxis wants its labels unique, so two plain "10" entries would collapse into one
    // and leave a count of 3.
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
    // At each ordinal the newest series that has a point there supplies the label: places 0 and 1
    // come from the second series, and place 2, which it does not reach, falls back to "c". The
    // extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(c->AxisLabels(), (QStringList{"x", "y", "c"}));
    EXPECT_EQ(c->chart()->series().size(), 2);

    // Clearing empties the series but keeps it in the chart, so Series(1) is still valid and the
    // axis goes back to the older series' labels.
    c->Series(1)->Clear();
    EXPECT_EQ(c->Series(1)->Count(), 0);
    EXPECT_EQ(c->Series(1)->Line()->count(), 0);
    EXPECT_EQ(c->AxisLabels(), (QStringList{"a", "b", "c"}));

    c->RemoveAllSeries();
    EXPECT_EQ(c->SeriesCount(), 0);
    EXPECT_TRUE(c->chart()->series().isEmpty());
    EXPECT_TRUE(c->AxisLabels().isEmpty());
}

// The texts drawn under the plot, as they are drawn (whole or cut short by
// the axis), the axis's title left out.
QStringList DrawnSizeLabels(TLineChart* c) {
    // The order matters: first the chart brings its axes up to date, then the layout is activated,
    // then pending events run. Reading the items sooner could give the positions of an earlier
    // layout.
    c->UpdateNow();
    c->chart()->layout()->activate();
    QApplication::processEvents();
    QStringList drawn;
    const QRectF plot = c->chart()->plotArea();
    for (QGraphicsItem* item : c->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        const QRectF box = text->sceneBoundingRect();
        // Texts that begin above the plot's lower edge, such as the title or the labels beside the
        // left axis, are skipped. One pixel of slack allows for rounding.
        if (box.top() < plot.bottom() - 1) continue;
        QString t = text->toPlainText();
        if (t == c->BottomAxis()->titleText()) continue;
        // Drawn inside the view, not cut by its edges.
        EXPECT_GE(box.left(), -1) << t.toStdString();
        EXPECT_LE(box.right(), c->width() + 1) << t.toStdString();
        // Zero-width spaces are invisible when drawn, so they are stripped to let the text compare
        // equal to the plain label.
        drawn << t.remove(QChar(0x200B));
    }
    return drawn;
}

TEST(LineChart, ShortSizesKeepTwoFiguresAndTheirUnit) {
    // From 1000 up the number is scaled to k, M or G and rounded to two figures: 12800 is 12.8
    // thousand, hence "13k", and 2500 keeps a decimal as "2.5k". 999999 rounds up into the next
    // unit, "1M" and not "1000k". Smaller numbers, other text and the empty string pass through
    // unchanged, and the locale alters only the decimal mark.
    const struct {
        const char* size;
        const char* c;
        const char* ru;
    } cases[] = {{"999", "999", "999"},       {"1000", "1k", "1k"},
                 {"2500", "2.5k", "2,5k"},    {"12800", "13k", "13k"},
                 {"50000", "50k", "50k"},     {"999999", "1M", "1M"},
                 {"1600000", "1.6M", "1,6M"}, {"2147483647", "2.1G", "2,1G"},
                 {"abc", "abc", "abc"},       {"", "", ""}};
    for (const auto& k : cases) {
        EXPECT_EQ(ShortSizeLabel(k.size, QLocale::c()), k.c) << k.size;
        EXPECT_EQ(ShortSizeLabel(k.size, QLocale(QLocale::Russian)), k.ru) << k.size;
    }
}

// Every size label is drawn whole, on either scale, in a chart as small as a
// stage makes it and with the text twice as large (a desktop at 200 %): too
// many are thinned out, too wide ones written short, none cut to "…".
TEST(LineChart, SizeLabelsStandWholeThinnedOutOrWrittenShort) {
    // Earlier tests may have left choices behind, and a chart picks them up when it is made, so
    // the whole group is dropped before the first MakeChart.
    QSettings().remove("chart");
    const QStringList sizes = {"10",   "50",   "100",   "500",   "1000",
                               "2500", "5000", "10000", "25000", "50000"};
    const QStringList doubling = {"200",  "400",   "800",   "1600", "3200",
                                  "6400", "12800", "25600", "51200"};
    // Three equal ten-digit sizes in a row: the widest labels, repeated side by side, which is the
    // hardest case for a narrow axis.
    const QStringList huge = {"100", "2000", "2147483647", "2147483647", "2147483647"};
    const struct {
        QStringList labels;
        int width, height;
        double font;  // times the desktop's
        // True where the chart is wide enough for the labels to stand in full, with none dropped
        // and none shortened.
        bool allAsWritten;
    } cases[] = {{sizes, 281, 242, 1, false},   {sizes, 700, 300, 1, true},
                 {doubling, 550, 242, 1, true}, {huge, 281, 242, 1, false},
                 {huge, 180, 170, 1, false},    {sizes, 562, 484, 2, false},
                 {huge, 562, 484, 2, false},    {doubling, 400, 300, 2, false}};
    const QFont desktop = QApplication::font();
    for (const auto& k : cases) {
        QFont f = desktop;
        f.setPointSizeF(desktop.pointSizeF() * k.font);
        // The font is set for the whole application and before the chart is built, so the chart
        // measures its labels with it. It is put back at the end of each case, or the doubled size
        // would carry over into later charts.
        QApplication::setFont(f);
        auto c = MakeChart(k.width, k.height);
        TChartSeries* s = c->AddSeries();
        // The last argument is the numeric size. Without it the logarithmic scale could not take
        // effect and both passes of the loop below would test even spacing.
        for (const QString& l : k.labels) s->AddPoint(0.5, l, s->Color(), "", l.toDouble());
        for (bool log : {false, true}) {
            c->SetLogScale(log);
            const std::string where = QString("%1 at %2x%3, font x%4, %5")
                                          .arg(k.labels.join(' '))
                                          .arg(k.width)
                                          .arg(k.height)
                                          .arg(k.font)
                                          .arg(log ? "log" : "even")
                                          .toStdString();
            const QStringList shown = c->AxisLabels();
            QStringList expected;
            // An empty label marks a place that was thinned out, and nothing is drawn there.
            for (const QString& l : shown)
                if (!l.isEmpty()) expected << l;
            QStringList drawn = DrawnSizeLabels(c.get());
            // The scene does not list its items from left to right, so both lists are sorted
            // before they are compared. A label cut short by the axis would then differ from its
            // full text.
            drawn.sort();
            expected.sort();
            EXPECT_EQ(drawn.join('|').toStdString(), expected.join('|').toStdString()) << where;
            // Thinning must leave at least two labels, since a single one gives the reader no
            // sense of scale.
            EXPECT_GE(expected.size(), 2) << where;
            for (const QString& d : drawn) {
                // The ellipsis is looked for as the single character, as three dots and as the
                // vertical form U+22EE.
                EXPECT_FALSE(d.contains(QChar(0x2026)) || d.contains("...") ||
                             d.contains(QChar(0x22EE)))
                    << where << ": " << d.toStdString();
            }
            EXPECT_EQ(c->AxisLabelAngle(), 0) << where;
            // The checks below pair label i with point i, so they are made only where the points
            // are evenly spaced.
            if (c->LogScale()) continue;
            // Evenly spaced: each label stands at its point, as written or short.
            ASSERT_EQ(shown.size(), k.labels.size()) << where;
            for (int i = 0; i < shown.size(); ++i) {
                if (shown[i].isEmpty()) continue;
                EXPECT_TRUE(shown[i] == k.labels[i] || shown[i] == ShortSizeLabel(k.labels[i]))
                    << where << ": " << shown[i].toStdString();
            }
            EXPECT_FALSE(shown[0].isEmpty()) << where;
            if (k.allAsWritten) {
                EXPECT_EQ(shown, k.labels) << where;
            }
        }
        QApplication::setFont(desktop);
    }

    // Far too many points for the width: most labels go, the first stays.
    auto c = MakeChart(281, 242);
    c->SetLogScale(false);
    QStringList many;
    for (int i = 0; i < 60; ++i) many << QString::number(1000 * i);
    AddPoints(c->AddSeries(), many);
    QApplication::processEvents();
    const QStringList shown = c->AxisLabels();
    // Dropped labels stay in the list as empty strings, so there is still one entry for each of
    // the 60 points, and at most 29 of them may carry text.
    ASSERT_EQ(shown.size(), 60);
    EXPECT_EQ(shown[0], "0");
    EXPECT_EQ(shown[1], "");
    EXPECT_GT(shown.count(""), 30);
    EXPECT_FALSE(DrawnSizeLabels(c.get()).join("").contains(QChar(0x2026)));
    // The choice of scale is written to the settings, so it is turned back on here to keep it from
    // reaching charts made later.
    c->SetLogScale(true);
}

TEST(StringGrid, ColumnsFitTheLargestSizeAndLockedCellsOpenNoEditor) {
    auto g = MakeGrid(2, 3);
    // Starting far too narrow makes sure that the width measured next comes from FitColumn and not
    // from a default.
    g->SetColWidth(0, 20);
    const QString largest = "2147483647";
    g->FitColumn(0, {"Объем", largest});
    EXPECT_GE(g->ColWidth(0), g->fontMetrics().horizontalAdvance(largest) + 4);
    const int fitted = g->ColWidth(0);
    g->FitColumn(0, {"1"});  // never narrowed
    EXPECT_EQ(g->ColWidth(0), fitted);
    // The total is both frame edges plus the columns: with a frame of 1 and columns of 80 and 100
    // it would be 182.
    EXPECT_EQ(g->WidthOfColumns(), 2 * g->frameWidth() + g->ColWidth(0) + g->ColWidth(1));

    g->SetCells(0, 1, "10");
    g->SetEditable(false);
    EXPECT_FALSE(g->Editable());
    g->setFocus();
    g->setCurrentCell(0, 0);
    // F2 is the standard edit key of Qt's item views, so on an unlocked cell it would open an
    // editor.
    QTest::keyClick(g.get(), Qt::Key_F2);
    QApplication::processEvents();
    for (QLineEdit* editor : g->findChildren<QLineEdit*>()) EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(g->Cells(0, 1), "10");
    g->SetEditable(true);
    g->SetCells(0, 2, "20");
    g->setCurrentCell(1, 0);
    QTest::keyClick(g.get(), '7');
    // No editor was opened while the grid was locked, so the first one found belongs to this key
    // press.
    auto* editor = g->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(0, 2), "7");

    g->SetCells(1, 2, "0.5");
    // The row comes first here, the reverse of SetCells: this empties column 1 of grid row 2,
    // which was written just above.
    g->ClearRow(2, 1);
    EXPECT_EQ(g->Cells(1, 2), "");
}

// --- the frequency scale ------------------------------------------------------

namespace {

// Seventeen significant digits tell any two doubles apart, so a failure message shows the exact
// values even where they differ by 1e-4 or less.
QString Describe(const std::vector<double>& v, bool zoom, double pixels) {
    QStringList l;
    for (double x : v) l << QString::number(x, 'g', 17);
    return QString("{%1} zoom=%2 px=%3").arg(l.join(',')).arg(zoom).arg(pixels);
}

}  // namespace

TEST(ValueScale, LabelsDifferStayWithinZeroToOneAndTellTheTicksTruly) {
    std::vector<double> near;  // 10^8 trials a row: differences of about 1e-4
    // The values run from 0.3125 - 1.1e-4 to 0.3125 + 0.9e-4, a spread of 2e-4, so labels with too
    // few decimals would repeat.
    for (double d : {0.9e-4, -0.4e-4, 0.2e-4, -1.1e-4, 0.5e-4}) near.push_back(0.3125 + d);
    const std::vector<std::vector<double>> sets = {
        {1e-5, 1e-5, 1e-5, 1e-5},  // all equal and tiny
        {0.0, 0.5, 1.0},           // spanning the whole scale
        {0.3125},                  // a single point
        {1.0, 1.0},                // a frequency of 1
        {0.0},                     // and of 0
        near,
        {},  // nothing run yet
    };
    for (const auto& values : sets) {
        for (bool zoom : {false, true}) {
            for (double pixels : {120.0, 170.0, 600.0}) {
                const TValueScale s = ComputeValueScale(values, zoom, pixels, QLocale::c());
                const std::string what = Describe(values, zoom, pixels).toStdString();
                ASSERT_GE(s.Labels.size(), 2) << what;
                EXPECT_EQ(s.Labels.size(), int(s.Ticks.size())) << what;
                // A set drops duplicates, so its size equals the label count only if all the
                // labels differ.
                EXPECT_EQ(std::set<QString>(s.Labels.begin(), s.Labels.end()).size(),
                          std::size_t(s.Labels.size()))
                    << what << " labels repeat: " << s.Labels.join(' ').toStdString();
                EXPECT_GE(s.Min, 0.0) << what;
                EXPECT_LE(s.Max, 1.0) << what;
                EXPECT_LT(s.Min, s.Max) << what;
                for (int i = 0; i < s.Labels.size(); ++i) {
                    bool ok = false;
                    const double shown = s.Labels[i].toDouble(&ok);
                    ASSERT_TRUE(ok) << what;
                    EXPECT_GE(shown, 0.0) << what;
                    EXPECT_LE(shown, 1.0) << what;
                    // The label is the tick, not a rounding of it.
                    EXPECT_NEAR(shown, s.Ticks[i], 1e-12) << what;
                    EXPECT_GE(s.Ticks[i], s.Min - 1e-12) << what;
                    EXPECT_LE(s.Ticks[i], s.Max + 1e-12) << what;
                }
                // With no values there is nothing to fit, so the zoomed scale falls back to 0..1
                // like the plain one. This branch also keeps minmax_element below from running on
                // an empty range.
                if (!zoom || values.empty()) {
                    EXPECT_EQ(s.Min, 0.0) << what;
                    EXPECT_EQ(s.Max, 1.0) << what;
                } else {
                    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
                    EXPECT_LE(s.Min, *lo) << what;
                    EXPECT_GE(s.Max, *hi) << what;
                    // Equal values have a spread of zero, and a scale fitted to them exactly would
                    // have no height. The span is therefore held to at least 1e-5, less a little
                    // for rounding.
                    EXPECT_GE(s.Max - s.Min, 1e-5 - 1e-12) << what;
                    // Fitted: far narrower than the whole scale where the
                    // values are close.
                    if (*hi - *lo < 0.01) {
                        // The near set spreads over 2e-4 and must get a span below 0.01, while {0,
                        // 0.5, 1} spreads over 1 and is exempt.
                        EXPECT_LT(s.Max - s.Min, 0.01) << what;
                    }
                }
            }
        }
    }
}

TEST(ValueScale, TheChartDrawsTheScaleOfItsMode) {
    QSettings().remove("chart");
    auto c = MakeChart(400, 300);
    EXPECT_FALSE(c->ZoomedToData());
    TChartSeries* s = c->AddSeries();
    for (double d : {1e-4, -0.5e-4, 0.3e-4}) s->AddPoint(0.3125 + d, "100000000", s->Color());
    QApplication::processEvents();
    TValueScale scale = c->ValueScale();
    EXPECT_EQ(c->LeftAxis()->min(), 0.0);
    EXPECT_EQ(c->LeftAxis()->max(), 1.0);

    // Triggering the action toggles it just as a menu click would, so this covers the action's
    // wiring as well as the zoom.
    c->ZoomToData->trigger();
    EXPECT_TRUE(c->ZoomedToData());
    scale = c->ValueScale();
    // Exact equality: the axis must take over the computed limits as they are, since its ticks and
    // labels were worked out for those limits.
    EXPECT_EQ(c->LeftAxis()->min(), scale.Min);
    EXPECT_EQ(c->LeftAxis()->max(), scale.Max);
    EXPECT_LT(scale.Max - scale.Min, 0.01);
    // Only %1 is filled in and the leading percent sign stays, so 5 decimals give the printf-style
    // format "%.5f".
    EXPECT_EQ(c->LeftAxis()->labelFormat(), QString("%.%1f").arg(scale.Decimals));
    EXPECT_EQ(c->LeftAxis()->tickInterval(), scale.Step);
    // Remembered: a chart made afterwards starts zoomed.
    EXPECT_TRUE(QSettings().value("chart/zoomToData").toBool());
    EXPECT_TRUE(MakeChart(300, 200)->ZoomedToData());
    // The second trigger undoes the first, and the stored value must follow it, or later charts
    // would start zoomed.
    c->ZoomToData->trigger();
    EXPECT_FALSE(QSettings().value("chart/zoomToData").toBool());
}

// --- the probability lines and their bands --------------------------------------

namespace {

// Counts pixels whose channel differences add up to at most the tolerance. Against (200, 30, 160)
// a pixel of (210, 40, 165) is 10 + 10 + 5 = 25 away and just misses the default of 24. Some slack
// is needed because antialiasing blends the edges of lines and text.
int PixelsOf(const QImage& image, const QColor& color, int tolerance = 24) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) +
                    std::abs(p.blue() - color.blue()) <=
                tolerance)
                ++n;
        }
    return n;
}

QImage Rendered(TLineChart* c) {
    QImage image(c->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled first. White is also the ground that
    // OverWhite assumes.
    image.fill(Qt::white);
    QPainter p(&image);
    c->Render(p, QRectF(QPointF(0, 0), c->size()));
    return image;
}

// The colour a band of `color` takes over white.
QColor OverWhite(const QColor& color, int alpha) {
    const auto mix = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
    return QColor(mix(color.red()), mix(color.green()), mix(color.blue()));
}

}  // namespace

TEST(ChartReferences, LinesAndBandsAreDrawnAndHideOnRequest) {
    QSettings().remove("chart");
    auto c = MakeChart(500, 340);
    TChartSeries* s = c->AddSeries();
    s->SetColor(QColor(0, 0, 0));
    // The curve is black and lies at 0.9, well away from the reference at 0.3125, so it adds
    // nothing to the pixel counts of the line or its band.
    for (int i = 0; i < 5; ++i) s->AddPoint(0.9, QString::number(10 << i), s->Color());
    const QColor line(200, 30, 160);  // a colour nothing else on the chart has
    TChartReference ref;
    ref.Label = "P(B) = 5/16";
    ref.Value = 0.3125;
    ref.Color = line;
    // One half-width for each point, shrinking from 0.2 to 0.04, so the band narrows from left to
    // right around 0.3125.
    for (int i = 0; i < 5; ++i) ref.HalfWidth.push_back(0.2 / (i + 1));
    c->SetReferences({ref});
    QApplication::processEvents();
    ASSERT_EQ(c->References().size(), 1u);
    EXPECT_EQ(c->References()[0].Label, "P(B) = 5/16");
    EXPECT_TRUE(c->ReferencesShown());
    EXPECT_TRUE(c->BandsShown());

    // The alpha has to match the one the chart paints its bands with. For (200, 30, 160) at 38 the
    // mix is (246, 221, 240): the red channel, for one, is (200 * 38 + 255 * 217) / 255 = 246 in
    // whole numbers.
    const QColor band = OverWhite(line, 38);
    QImage shown = Rendered(c.get());
    EXPECT_GT(PixelsOf(shown, line, 60), 40) << "the dashed line and its label";
    EXPECT_GT(PixelsOf(shown, band, 6), 500) << "the band";

    // Hiding the band must leave the line in place. The limit below is 50 and not 0, since blended
    // pixels can happen to match so pale a colour.
    c->ShowBand->trigger();
    EXPECT_FALSE(c->BandsShown());
    QImage noBand = Rendered(c.get());
    EXPECT_LT(PixelsOf(noBand, band, 6), 50);
    EXPECT_GT(PixelsOf(noBand, line, 60), 40);

    c->ShowProbability->trigger();
    QImage none = Rendered(c.get());
    EXPECT_LT(PixelsOf(none, line, 60), 5);
    // Both actions are toggled back, and the band must return, which shows that hiding it did not
    // discard the references.
    c->ShowBand->trigger();
    c->ShowProbability->trigger();
    EXPECT_GT(PixelsOf(Rendered(c.get()), band, 6), 500);
}

TEST(ChartPalette, EveryColourStandsOutFromTheBackgroundAndFromTheOthers) {
    // Contrast as the accessibility guidelines define it, from relative
    // luminance.
    const auto luminance = [](const QColor& c) {
        const auto lin = [](double v) {
            v /= 255;
            // Channel values are not proportional to light, so they are linearised before
            // weighting: a grey of 128 comes out near 0.216 and not 0.5.
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
    };
    const double background = luminance(ChartBackground());
    std::set<QRgb> seen;
    for (const QColor& c : ChartPalette()) {
        const double l = luminance(c);
        // The lighter of the two goes on top, so the ratio is at least 1 whichever is the
        // background. Black on white gives 1.05 / 0.05 = 21.
        const double contrast = (std::max(l, background) + 0.05) / (std::min(l, background) + 0.05);
        EXPECT_GE(contrast, 3.0) << c.name().toStdString();
        // The insertion reports false for a colour already in the set, so an exact repeat in the
        // palette fails here.
        EXPECT_TRUE(seen.insert(c.rgb()).second) << c.name().toStdString();
    }
    // New series take the palette in turn.
    auto chart = MakeChart(300, 200);
    for (std::size_t i = 0; i < ChartPalette().size(); ++i)
        EXPECT_EQ(chart->AddSeries()->Color(), ChartPalette()[i]);
}

TEST(LineChart, HoveringAPointShowsItsTip) {
    auto c = MakeChart(400, 300);
    TChartSeries* s = c->AddSeries();
    s->AddPoint(0.2, "10", s->Color(), "n = 10");
    s->AddPoint(0.6, "50", s->Color(), "n = 50");
    s->SetStyle(Qt::DashLine);
    EXPECT_EQ(s->Style(), Qt::DashLine);
    EXPECT_EQ(s->Line()->pen().style(), Qt::DashLine);
    QApplication::processEvents();
    // The data point passes through three systems, from chart to scene to view, because TipAt
    // works in the view's pixels. The points have no size, so the second one stands at x = 1.
    const QPointF at = c->chart()->mapToPosition(QPointF(1, 0.6), s->Line());
    const QPoint pos = c->mapFromScene(c->chart()->mapToScene(at));
    EXPECT_EQ(c->TipAt(pos), "n = 50");
    EXPECT_EQ(c->TipAt(pos + QPoint(3, -2)), "n = 50");
    // A few pixels off still counts as pointing at the point, but 60 pixels away must give an
    // empty tip.
    EXPECT_EQ(c->TipAt(pos + QPoint(0, 60)), "");

    QTest::mouseMove(c->viewport(), pos);
    QApplication::processEvents();
    // The tip may come up a little after the move, so the test waits for it, for two seconds at
    // most.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), "n = 50");
    // Tooltips are shared by the whole application, so this one is hidden lest a later test find
    // it.
    QToolTip::hideText();
}

// --- the size axis, rare events, many curves ------------------------------------

namespace {

// Contrast as the accessibility guidelines define it, worked out here apart
// from the chart's own helper.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto lin = [](double v) {
            v /= 255;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void AddSized(TChartSeries* s, const std::vector<double>& sizes, double value = 0.3) {
    // The size goes through a 64-bit integer for its label because a double would be written with
    // an exponent once large: 2147483647 would become "2.14748e+09".
    for (double n : sizes) s->AddPoint(value, QString::number(qint64(n)), s->Color(), "", n);
}

}  // namespace

TEST(SizeAxis, PowersOfTenStandAtEqualStepsAndTheEvenSpacingStaysAChoice) {
    QSettings().remove("chart");
    auto c = MakeChart(500, 300);
    // LogScaleChosen is the user's choice and LogScale is what is in effect. The two can differ,
    // since the sizes may not allow a logarithmic axis.
    EXPECT_TRUE(c->LogScaleChosen());
    TChartSeries* s = c->AddSeries();
    AddSized(s, {10, 50, 100, 500, 1000});
    ASSERT_TRUE(c->LogScale());
    // x of the points 10, 100, 1000 (ordinals 0, 2, 4) in the view's pixels.
    const double x10 = c->ViewPoint(c->XOf(s, 0), 0.3).x();
    const double x100 = c->ViewPoint(c->XOf(s, 2), 0.3).x();
    const double x1000 = c->ViewPoint(c->XOf(s, 4), 0.3).x();
    // A minimum distance comes first, as the equality of steps below would also hold if the points
    // all fell on one spot.
    EXPECT_GT(x100 - x10, 20);
    EXPECT_NEAR(x1000 - x100, x100 - x10, 1.5);
    // 50 stands at its true place between them, past the middle of a decade.
    const double x50 = c->ViewPoint(c->XOf(s, 1), 0.3).x();
    // The share of the decade is log10(50) - log10(10) = log10(5), about 0.699.
    EXPECT_NEAR((x50 - x10) / (x100 - x10), std::log10(5.0), 0.01);
    // The chart's own line is drawn there too.
    const QPointF drawn = c->chart()->mapToPosition(s->Line()->at(2), s->Line());
    EXPECT_NEAR(c->mapFromScene(c->chart()->mapToScene(drawn)).x(), x100, 1.0);
    for (const char* decade : {"10", "100", "1000"})
        EXPECT_TRUE(c->AxisLabels().contains(decade)) << decade;

    // Evenly spaced on request, remembered; and always where the sizes span
    // a factor of 20 or less, or a point has no size.
    c->SetLogScale(false);
    EXPECT_FALSE(c->LogScale());
    EXPECT_EQ(c->AxisLabels(), (QStringList{"10", "50", "100", "500", "1000"}));
    QApplication::processEvents();
    const auto xAt = [&](int i) { return c->ViewPoint(c->XOf(s, i), 0.3).x(); };
    // In whole pixels of the view.
    EXPECT_NEAR(xAt(2) - xAt(1), xAt(1) - xAt(0), 1.5);
    EXPECT_NEAR(xAt(4) - xAt(3), xAt(1) - xAt(0), 1.5);
    // Read before the scale is switched back, which would overwrite the stored value. The switch
    // itself is needed for the cases below, where the choice is on and the sizes alone decide.
    EXPECT_FALSE(QSettings().value("chart/logSizes").toBool());
    c->SetLogScale(true);
    const struct {
        std::vector<double> sizes;
        bool log;
    } cases[] = {
        {{10, 200}, false}, {{10, 201}, true}, {{7, 7, 7}, false}, {{1, 2147483647}, true}};
    // The boundary is sharp: 200 / 10 is exactly 20 and stays even, while 201 / 10 = 20.1 turns
    // logarithmic. Equal sizes have a factor of 1 and stay even too.
    for (const auto& k : cases) {
        c->RemoveAllSeries();
        AddSized(c->AddSeries(), k.sizes);
        EXPECT_EQ(c->LogScale(), k.log) << k.sizes.back();
    }
    // The last case left sizes 1 and 2147483647 in the chart, which alone would give a logarithmic
    // axis, so one sizeless point in another series is enough to turn it off.
    c->AddSeries()->AddPoint(0.5, "x", Qt::black);  // no size
    EXPECT_FALSE(c->LogScale());
}

// A chart that shows no axis titles on screen (the narrow ones beside a
// table) still names the scale its zoom note is about: its page's title.
TEST(RareEvents, TheZoomNoteNamesTheFrequencyWhereTheScreenHasNoTitle) {
    QSettings().remove("chart");
    auto c = MakeChart(400, 300);
    c->SetPageAxisTitles("Количество опытов", "Частота");
    TChartSeries* s = c->AddSeries();
    TChartReference r;
    r.Value = 1.0 / 72;
    r.Label = "P";
    r.Color = s->Color();
    for (double n : {100.0, 1000.0, 10000.0, 50000.0}) {
        s->AddPoint(r.Value * 1.1, QString::number(qint64(n)), s->Color(), "", n);
        // Two standard deviations of a frequency over n trials. For p = 1/72 and n = 100 that is
        // about 0.023, more than p itself, so the band would reach below zero.
        r.HalfWidth.push_back(2 * std::sqrt(r.Value * (1 - r.Value) / n));
    }
    c->SetReferences({r});
    ASSERT_TRUE(c->Zoomed());
    EXPECT_EQ(c->LeftAxis()->titleText(), "Частота, шкала приближена");
}

TEST(RareEvents, TheFrequencyAxisZoomsToTheBandAndSaysSo) {
    QSettings().remove("chart");
    auto c = MakeChart(400, 300);
    c->SetLeftAxisTitle("Частота");
    const std::vector<double> sizes = {10, 50, 100, 500, 1000, 2500, 5000, 10000, 25000, 50000};
    const struct {
        double p;
        bool zoomed;
    } cases[] = {{1.0 / 72, true}, {0.95, true}, {0.3, false}, {0.1, false}, {0.0999, true}};
    // The lower limit is strict: 0.0999 zooms and 0.1 does not. 0.95 stands for the other end,
    // where the event is nearly certain.
    for (const auto& k : cases) {
        c->RemoveAllSeries();
        TChartSeries* s = c->AddSeries();
        TChartReference r;
        r.Value = k.p;
        r.Label = "P";
        r.Color = s->Color();
        // The observed frequency lies a little off the probability but must stay within 0..1. For
        // 0.95 the factor 1.1 would give 1.045, so a small amount is subtracted instead.
        const double f = k.p < 0.5 ? k.p * 1.1 : k.p - 0.01;
        for (double n : sizes) {
            s->AddPoint(f, QString::number(qint64(n)), s->Color(), "", n);
            r.HalfWidth.push_back(2 * std::sqrt(k.p * (1 - k.p) / n));
        }
        c->SetReferences({r});
        EXPECT_EQ(c->Zoomed(), k.zoomed) << k.p;
        const double lo = c->LeftAxis()->min(), hi = c->LeftAxis()->max();
        if (k.zoomed) {
            // The whole band and every point in view, on a scale far from 0..1.
            for (double h : r.HalfWidth) {
                // The band is cut to 0..1 before comparing, as a frequency cannot leave that
                // range. For p = 0.95 and n = 10 the half-width is about 0.138, so the upper edge
                // of 1.088 counts as 1.
                EXPECT_LE(lo, std::max(0.0, k.p - h) + 1e-12) << k.p;
                EXPECT_GE(hi, std::min(1.0, k.p + h) - 1e-12) << k.p;
            }
            EXPECT_LE(lo, f);
            EXPECT_GE(hi, f);
            EXPECT_LT(hi - lo, 0.9) << k.p;
            EXPECT_EQ(c->LeftAxis()->titleText(), "Частота, шкала приближена");
        } else {
            EXPECT_EQ(lo, 0.0) << k.p;
            EXPECT_EQ(hi, 1.0) << k.p;
            EXPECT_EQ(c->LeftAxis()->titleText(), "Частота");
        }
    }
    // The 0..1 axis as a choice, remembered.
    c->RareZoom->trigger();
    EXPECT_FALSE(c->Zoomed());
    EXPECT_EQ(c->LeftAxis()->min(), 0.0);
    EXPECT_EQ(c->LeftAxis()->max(), 1.0);
    EXPECT_FALSE(QSettings().value("chart/zoomRare").toBool());
    // Toggled back on so that the stored choice does not affect later charts.
    c->RareZoom->trigger();
}

TEST(ManyCurves, OnlyTheNewestAreSeriesAndTheOthersAreStillDrawn) {
    auto c = MakeChart(500, 320);
    // Four curves more than the chart keeps as live series, so exactly runs 0 to 3 must be let go.
    const int total = TLineChart::kLiveCurves + 4;
    for (int k = 0; k < total; ++k) {
        TChartSeries* s = c->AddSeries();
        s->SetTitle(QString("run %1").arg(k));
        // The oldest curve in a colour of its own, far from the others.
        s->SetColor(k == 0 ? QColor(255, 0, 255) : QColor(0, 0, 0));
        AddPoints(s, {"1", "2", "3"}, k == 0 ? 0.8 : 0.2);
    }
    // Adding with true makes a curve that is never listed, even though it is the newest. It takes
    // no live place from the ordinary runs.
    c->AddSeries(true)->AddPoint(0.5, "1", Qt::red);
    QApplication::processEvents();
    EXPECT_EQ(c->SeriesCount(), total + 1);
    // Counted before the legend note is set, because the note brings a line series of its own into
    // the chart.
    EXPECT_EQ(int(c->chart()->series().size()), TLineChart::kLiveCurves);
    for (int k = 0; k < total + 1; ++k)
        EXPECT_EQ(c->Series(k)->Listed(), k >= total - TLineChart::kLiveCurves && k < total) << k;
    c->SetLegendNote("ещё 5");
    QStringList legend;
    for (QLegendMarker* m : c->chart()->legend()->markers()) legend << m->label();
    EXPECT_EQ(legend.last(), "ещё 5");
    // Runs 0 to 3 have left the legend, so its first entry is "run 4".
    EXPECT_EQ(legend.first(), QString("run %1").arg(total - TLineChart::kLiveCurves));
    // A curve let go by the legend is still on the picture.
    const QImage shot = c->grab().toImage();
    int magenta = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor p = shot.pixelColor(x, y);
            // Each match adds 1. The limits are loose enough to take in magenta softened by
            // antialiasing, and no other curve here comes near them.
            magenta += p.red() > 200 && p.blue() > 200 && p.green() < 80;
        }
    EXPECT_GT(magenta, 20);
    // The values of every curve stay readable.
    EXPECT_EQ(c->Series(0)->Value(0), 0.8);
    EXPECT_EQ(c->Series(0)->Count(), 3);
}

// The note counting the curves the legend lets go changes its words in the
// entry it has: rebuilt each time, the chart would pile up what every
// earlier entry left behind over hundreds of runs.
TEST(ManyCurves, TheLegendNoteKeepsItsEntryAndStaysLast) {
    auto c = MakeChart(500, 320);
    c->SetLegendVisible(true);
    for (int k = 0; k < 3; ++k) AddPoints(c->AddSeries(), {"1", "2"}, 0.3);
    // A lambda, so that each use asks the legend anew: the list of markers changes as curves and
    // notes come and go.
    const auto markers = [&] { return c->chart()->legend()->markers(); };
    c->SetLegendNote("ещё 1", QPen(Qt::red, 1));
    QApplication::processEvents();
    ASSERT_FALSE(markers().isEmpty());
    // The pointer is kept to compare identity: equal text alone would not tell a reworded entry
    // from a rebuilt one.
    QLegendMarker* const note = markers().last();
    EXPECT_EQ(note->label(), "ещё 1");
    struct Step {
        const char* text;
        QColor color;
    } steps[] = {{"ещё 2", Qt::red}, {"ещё 2", Qt::blue}, {"ещё 3 запуска", Qt::blue}};
    // The steps change the text alone, then the colour alone, then the text to a longer one, so an
    // update that handles only one of the two is caught.
    for (const Step& step : steps) {
        c->SetLegendNote(step.text, QPen(step.color, 1));
        QApplication::processEvents();
        ASSERT_EQ(int(markers().size()), 4) << step.text;
        EXPECT_EQ(markers().last(), note) << step.text;
        EXPECT_EQ(note->label(), step.text);
        // The note's legend entry belongs to a line series placed last in the chart, and that
        // line's pen carries the note's colour.
        auto* line = qobject_cast<QLineSeries*>(c->chart()->series().last());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->pen().color(), step.color) << step.text;
    }
    // A curve added later still stands before the note.
    AddPoints(c->AddSeries(), {"1", "2"}, 0.6);
    c->Series(3)->SetTitle("новая");
    // The note is set again after the new curve so that it moves behind it. Only the labels are
    // compared here, as the entry need not be the same object once a curve has been added.
    c->SetLegendNote("ещё 4", QPen(Qt::blue, 1));
    QApplication::processEvents();
    ASSERT_EQ(int(markers().size()), 5);
    EXPECT_EQ(markers().last()->label(), "ещё 4");
    EXPECT_EQ(markers()[3]->label(), "новая");
    // No note: its entry goes, and a new one comes back last.
    c->SetLegendNote(QString());
    QApplication::processEvents();
    EXPECT_EQ(int(markers().size()), 4);
    EXPECT_EQ(markers().last()->label(), "новая");
    c->SetLegendNote("ещё 5", QPen(Qt::red, 1));
    QApplication::processEvents();
    ASSERT_EQ(int(markers().size()), 5);
    EXPECT_EQ(markers().last()->label(), "ещё 5");
}

TEST(ChartLooks, DrawnInThePalettesColoursWithTheContrastText) {
    struct Look {
        const char* name;
        QColor base, text, highlight;
    } looks[] = {
        {"light", Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6)},
        {"dark", QColor(0x2b, 0x2b, 0x2b), QColor(0xe6, 0xe6, 0xe6), QColor(0x2a, 0x82, 0xda)},
        {"high contrast", Qt::black, Qt::white, QColor(0x00, 0xff, 0xff)},
        {"high contrast light", Qt::white, Qt::black, QColor(0x00, 0x00, 0x80)},
    };
    for (const Look& look : looks) {
        auto c = MakeChart(420, 300);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Base, look.base);
        pal.setColor(QPalette::Text, look.text);
        pal.setColor(QPalette::WindowText, look.text);
        pal.setColor(QPalette::Highlight, look.highlight);
        // The palette is set before any curve is added, so the colours checked below are those
        // chosen against this ground.
        c->setPalette(pal);
        c->SetTitle("Заголовок");
        std::vector<TChartReference> refs;
        for (int i = 0; i < 7; ++i) {
            TChartSeries* s = c->AddSeries();
            AddPoints(s, {"1", "2"}, 0.1 * (i + 1));
            const QColor color = c->CurveColor(i);
            EXPECT_EQ(s->Color(), color) << look.name << " " << i;
            // Two thresholds apply: curves and grid lines need a contrast of 3, while text needs
            // 4.5. A curve's own colour may therefore be too faint for its label, which takes
            // LabelColor instead.
            EXPECT_GE(Contrast(color, look.base), 3.0) << look.name << " curve " << i;
            EXPECT_GE(Contrast(c->LabelColor(color), look.base), 4.5) << look.name << " " << i;
            // The half-widths are left empty, so these references are lines without a band.
            refs.push_back({QString("P%1").arg(i), 0.1 * (i + 1), color, {}});
        }
        c->SetReferences(refs);
        QApplication::processEvents();
        EXPECT_EQ(c->Background(), look.base) << look.name;
        EXPECT_GE(Contrast(c->chart()->titleBrush().color(), look.base), 4.5) << look.name;
        EXPECT_GE(Contrast(c->LeftAxis()->labelsColor(), look.base), 4.5) << look.name;
        EXPECT_GE(Contrast(c->BottomAxis()->labelsColor(), look.base), 4.5) << look.name;
        EXPECT_GE(Contrast(c->LeftAxis()->gridLinePen().color(), look.base), 3.0) << look.name;
        // The picture itself: the ground is the palette's.
        const QImage shot = c->grab().toImage();
        // The sample lies 5 pixels below the top edge at mid-width and must match exactly, since
        // plain background has no blending.
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, 5).rgb(), look.base.rgb()) << look.name;
    }
}

TEST(ChartLooks, FocusShowsAFrameAndTheChartIsNamedAndDescribed) {
    auto c = MakeChart(400, 300);
    c->SetTitle("Зависимость частоты");
    TChartSeries* s = c->AddSeries();
    s->SetTitle("B, запуск 1");
    s->AddPoint(0.25, "10", s->Color());
    s->AddPoint(0.3125, "100", s->Color());
    c->SetReferences({{"P(B) = 5/16", 0.3125, s->Color(), {}}});
    // The description follows the chart once it is drawn anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->accessibleDescription().contains("5/16"); }, 2000));
    EXPECT_EQ(c->accessibleName(), "Зависимость частоты");
    const QString said = c->accessibleDescription();
    EXPECT_TRUE(said.contains("B, запуск 1")) << said.toStdString();
    // The value is expected in the user's locale with five decimals, so 0.3125 reads "0.31250" or
    // "0,31250".
    EXPECT_TRUE(said.contains(QLocale().toString(0.3125, 'f', 5))) << said.toStdString();
    EXPECT_TRUE(said.contains("P(B) = 5/16")) << said.toStdString();

    EXPECT_EQ(c->focusPolicy(), Qt::StrongFocus);
    // The picture without focus is taken first, as the reference that the frame is found against.
    c->clearFocus();
    QApplication::processEvents();
    const QImage plain = c->grab().toImage();
    // A widget gets keyboard focus only in the active window, so the window is activated first,
    // and the wait below allows for the window system's delay.
    c->activateWindow();
    c->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->hasFocus(); }, 2000));
    const QImage focused = c->grab().toImage();
    // The frame runs along the edge, in a colour that stands out.
    int framed = 0;
    for (int x = 10; x < focused.width() - 10; x += 10) {
        const QColor edge = focused.pixelColor(x, 0);
        // A sample counts only if the pixel changed with the focus and also stands out from the
        // background, so a faint frame would not pass.
        framed += edge != plain.pixelColor(x, 0) && Contrast(edge, c->Background()) >= 3.0;
    }
    // At a width of 400 the loop takes 38 samples, from x = 10 to 380, and the bound is 36, so at
    // most one of them may miss.
    EXPECT_GT(framed, (focused.width() - 20) / 10 - 2);
}
