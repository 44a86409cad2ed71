// The frequency graph stage, driven through its real controls on the main
// window.
#include <QComboBox>
#include <QGraphicsLayout>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <set>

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
#include "stages/graphfreqdlg.h"
#include "support/guitest.h"
#include "support/reference_simulation.h"

namespace {

// Item i is the text of grid row i + 1, because row 0 holds the headings. The tests use the list
// both as the expected labels and, through toInt(), as the sizes to simulate again.
const QStringList kDefaultSizes = {"10",   "50",   "100",   "500",   "1000",
                                   "2500", "5000", "10000", "25000", "50000"};
// The chart's remembered choices go to a folder of this test program's own.
const bool kSettingsIsolated = [] {
    // Static, so that the folder outlives the lambda and is removed only when the program exits.
    // The lambda runs while kSettingsIsolated is initialised, ahead of the tests, and that order
    // matters: QSettings::setPath has no effect on settings objects that already exist.
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    return true;
}();

// The first curve's colour.
const QColor kFirst = ChartPalette()[0];

// Puts each test on the frequency graph stage of variant 1 with its controls looked up. GoogleTest
// makes a new fixture object for each test, so the pointers start null and are valid only once
// SetUp has run. The helpers read the page through the same widgets the student uses.
class GraphStage : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        ChooseVariant(1);
        // The probability stage may judge: pass it as a right answer would.
        MainForm->CurrentFrame->Record().Passed = true;
        PressNext();
        frame = Find<TGraphFreqDialog>(MainForm, "GraphFreqDialog1");
        // A fatal failure in SetUp keeps the test body from running, so a test never works on a
        // stage that did not open.
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        grid = Find<TStringGrid>(frame, "StringGrid1");
        chart = Find<TLineChart>(frame, "Chart1");
        combo = Find<QComboBox>(frame, "ComboBox1");
        replace = Find<QRadioButton>(frame, "ReplaceRuns");
        add = Find<QRadioButton>(frame, "AddRuns");
        run = Find<QPushButton>(frame, "Button1");
        many = Find<QPushButton>(frame, "ManyRuns");
        runCount = Find<QSpinBox>(frame, "RunCount");
    }

    // The newest curve is the last in the chart. With no curve the result is null, so a test that
    // dereferences it has to run something first; the tests ask again after a run instead of
    // holding on to the old pointer.
    TChartSeries* LastCurve() const {
        return chart->SeriesCount() ? chart->Series(chart->SeriesCount() - 1) : nullptr;
    }
    QStringList Labels(const TChartSeries* s) const {
        QStringList l;
        for (int i = 0; i < s->Count(); ++i) l << s->Label(i);
        return l;
    }
    // Writes all ten rows whatever the length of the list: QStringList::value gives an empty
    // string past the end. SetSizes({"10", "50"}) thus fills rows 1 and 2 and blanks rows 3 to 10,
    // so no size of an earlier case stays behind.
    void SetSizes(const QStringList& sizes) {
        for (int r = 1; r <= 10; ++r) grid->SetCells(0, r, sizes.value(r - 1));
    }

    // Leaves out the heading row, so grid row r is found at index r - 1. A row without a frequency
    // gives an empty string, which the tests use to tell which rows were run.
    QStringList FrequencyColumn() const {
        QStringList l;
        for (int r = 1; r < grid->RowCount(); ++r) l << grid->Cells(1, r);
        return l;
    }
    // Keeps the event loop turning while it waits, which a blocking wait would not do. It returns
    // true at once if no run is active and false if one is still going after 120 seconds, hence
    // the ASSERT_TRUE around its calls.
    bool WaitForRun() const {
        return QTest::qWaitFor([this] { return !frame->RunActive(); }, 120000);
    }

    TGraphFreqDialog* frame = nullptr;
    TStringGrid* grid = nullptr;
    TLineChart* chart = nullptr;
    QComboBox* combo = nullptr;
    QRadioButton* replace = nullptr;
    QRadioButton* add = nullptr;
    QPushButton* run = nullptr;
    QPushButton* many = nullptr;
    QSpinBox* runCount = nullptr;
};

}  // namespace

TEST_F(GraphStage, OpensOnTheEventOfTheProbabilityStageWithTheDefaultSizesAndRunsNothing) {
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(0), "Событие A");
    EXPECT_EQ(combo->itemText(5), "Событие F");
    // The event whose probability the student has just computed.
    const char asked = MainForm->Work.Stages[0].Task.Event;
    // The next line builds the expected text from this letter, so it must first be known to be a
    // real event letter and not an unset character.
    ASSERT_GE(asked, 'A');
    EXPECT_EQ(combo->currentText(), QString("Событие %1").arg(QChar(asked)));
    EXPECT_TRUE(replace->isChecked());
    EXPECT_FALSE(add->isChecked());
    EXPECT_EQ(replace->accessibleName(), "Новый запуск заменяет прежние");
    EXPECT_EQ(add->accessibleName(), "Новый запуск добавляется к прежним");
    EXPECT_EQ(runCount->value(), 20);
    EXPECT_EQ(runCount->maximum(), 100);
    EXPECT_EQ(many->text(), "20 запусков");
    // 22 is chosen for the Russian plural: numbers ending in 2, except those ending in 12, take
    // "запуска", while 20 takes "запусков". The button text must therefore be worked out from the
    // number, not only have the number replaced.
    runCount->setValue(22);
    EXPECT_EQ(many->text(), "22 запуска");
    runCount->setValue(20);
    EXPECT_EQ(grid->toolTip(), "Укажите здесь, для каких объемов выборок надо посчитать частоту");
    EXPECT_EQ(run->text(), "Запуск");
    EXPECT_EQ(chart->Title(), "Зависимость частоты от числа экспериментов");
    EXPECT_FALSE(chart->LegendVisible());
    EXPECT_GE(frame->width(), 387);
    EXPECT_GE(frame->height(), 274);

    ASSERT_EQ(grid->RowCount(), 11);
    ASSERT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->Cells(0, 0), "Объем");
    EXPECT_EQ(grid->Cells(1, 0), "Частота");
    // The size column holds the largest size a run takes.
    EXPECT_GE(grid->ColWidth(0), grid->fontMetrics().horizontalAdvance("2147483647"));
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(grid->Cells(0, r), kDefaultSizes[r - 1]);

    // Nothing was run on the way in: no curve, no draw from the generator,
    // no run in the journal.
    EXPECT_EQ(chart->SeriesCount(), 0);
    EXPECT_TRUE(chart->References().empty());
    for (const TJournalEntry& e : MainForm->Work.Journal) EXPECT_NE(e.Kind, TEntryKind::Run);
    for (const QString& cell : FrequencyColumn()) EXPECT_TRUE(cell.isEmpty());

    combo->setCurrentIndex(1);
    // The ten default sizes add up to 94160 trials, few enough for the run to finish inside
    // click(). That is why the curve is read on the next line with no WaitForRun; tests with
    // larger sizes have to wait.
    run->click();
    ASSERT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(Labels(LastCurve()), kDefaultSizes);
    // 10 to 50000: the sizes at their true places, labelled by powers of ten,
    // written out up to a thousand and as 10⁴ past it, which fits its decade.
    EXPECT_TRUE(chart->LogScale());
    for (const QString& decade : {QString("10"), QString("100"), QString("1000"), QString("10⁴")})
        EXPECT_TRUE(chart->AxisLabels().contains(decade)) << decade.toStdString();
    chart->SetLogScale(false);
    EXPECT_FALSE(chart->LogScale());
    // Evenly spaced, each at its point: at least every other size, as
    // written or short, never cut.
    const QStringList even = chart->AxisLabels();
    // On the even scale the list has one entry per size, and a label left out for want of room is
    // an empty string. Index i therefore still matches kDefaultSizes[i] in the loop below.
    ASSERT_EQ(even.size(), kDefaultSizes.size());
    int shown = 0;
    for (int i = 0; i < even.size(); ++i) {
        if (even[i].isEmpty()) continue;
        ++shown;
        EXPECT_TRUE(even[i] == kDefaultSizes[i] || even[i] == ShortSizeLabel(kDefaultSizes[i]))
            << even[i].toStdString();
    }
    // With ten sizes at least five labels must be shown, which is what labelling every second
    // point gives.
    EXPECT_GE(shown, kDefaultSizes.size() / 2);
    chart->SetLogScale(true);
    EXPECT_EQ(LastCurve()->Color(), kFirst);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(LastCurve()->PointColor(i), kFirst);
        // The frequency column shows the curve's values.
        EXPECT_EQ(grid->Cells(1, i + 1), FormatFreq(LastCurve()->Value(i)));
    }
}

TEST_F(GraphStage, RunPlotsTheFrequenciesOfTheSelectedEventInRowOrder) {
    // The expected values come from a second run of the generator from the
    // same seed: the curve must be that simulation, size by size.
    for (int event : {1, 4}) {
        // The list index gives the letter by 'A' + index, so 1 is event B and 4 is event E.
        combo->setCurrentIndex(event);
        SeedRandom(77);
        run->click();
        // The run and SimulateFrequency draw from the same generator, so it is set back to the
        // seed before the comparison. Each call below goes on from where the one before stopped,
        // which means the sizes must be simulated in row order for the values to agree exactly.
        SeedRandom(77);
        const TChartSeries* curve = LastCurve();
        ASSERT_EQ(curve->Count(), 10);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(curve->Value(i), SimulateFrequency(BuiltinVariant(1), char('A' + event),
                                                         kDefaultSizes[i].toInt()))
                << "event " << event << " row " << i + 1;
    }
}

TEST_F(GraphStage, RowLongerThanOnePieceGivesTheFrequencyOfOneSimulation) {
    combo->setCurrentIndex(1);
    // The short second row is there for the generator's state: its frequency agrees with the
    // second simulation only if the long row used up exactly the draws of one undivided
    // simulation, no more and no fewer.
    SetSizes({"2500003", "10"});
    SeedRandom(19);
    run->click();
    ASSERT_TRUE(WaitForRun());
    SeedRandom(19);
    ASSERT_EQ(LastCurve()->Count(), 2);
    EXPECT_EQ(LastCurve()->Value(0), SimulateFrequency(BuiltinVariant(1), 'B', 2500003));
    EXPECT_EQ(LastCurve()->Value(1), SimulateFrequency(BuiltinVariant(1), 'B', 10));
}

TEST_F(GraphStage, EmptyAndNonPositiveSizesAreSkippedAndOrderIsKept) {
    combo->setCurrentIndex(1);
    // The sizes are typed from row 1 down and the labels are what the curve must have. Rows
    // skipped leave no gap in the curve, a falling order is not sorted, and the same size typed
    // twice gives two points.
    struct Case {
        QStringList sizes;
        QStringList labels;
    } cases[] = {
        {{"10", "50", "", "500", "0", "2500", "5000", "10000", "25000", "50000"},
         {"10", "50", "500", "2500", "5000", "10000", "25000", "50000"}},
        {{"5000", "1000", "100", "10", "-3"}, {"5000", "1000", "100", "10"}},
        {{" 20 ", "", "", "20"}, {"20", "20"}},  // blanks around a size are allowed
        {{"", "0", "-1"}, {}},                   // no valid size: an empty curve
    };
    for (const Case& k : cases) {
        SetSizes(k.sizes);
        run->click();
        // The default choice replaces the old curve, so the count stays at one from case to case.
        // The last case has no valid size and still leaves one curve, with no points in it.
        ASSERT_EQ(chart->SeriesCount(), 1);
        EXPECT_EQ(Labels(LastCurve()), k.labels) << k.sizes.join(',').toStdString();
    }
    EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(GraphStage, BadSizeShowsTheErrorAndEndsTheRunAtItsRow) {
    struct Case {
        // The grid row, counted from 1 as in the message. The rows above it hold valid default
        // sizes, so the curve gets row - 1 points: a bad row 4 leaves three.
        int row;
        QString text;
        QString message;
        int points;
    } cases[] = {
        {4, "abc", "строка 4: \"abc\" — не целое число", 3},
        {2, "1e3", "строка 2: \"1e3\" — не целое число", 1},
        {6, "2147483648", "строка 6: \"2147483648\" — число вне допустимого диапазона", 5},
    };
    for (const Case& k : cases) {
        SetSizes(kDefaultSizes);
        grid->SetCells(0, k.row, k.text);
        // The list collects errors across runs, so without this the second case would find two of
        // them where one is expected.
        RecordedExceptions().clear();
        run->click();
        ASSERT_EQ(RecordedExceptions().size(), 1u) << k.text.toStdString();
        EXPECT_EQ(RecordedExceptions()[0], k.message);
        ASSERT_EQ(chart->SeriesCount(), 1);
        EXPECT_EQ(Labels(LastCurve()), kDefaultSizes.mid(0, k.points));
        // The column holds this run only: the bad row and those below are empty.
        const QStringList column = FrequencyColumn();
        for (int r = 1; r <= 10; ++r)
            EXPECT_EQ(column[r - 1].isEmpty(), r > k.points) << k.text.toStdString() << " " << r;
    }
}

TEST_F(GraphStage, RefreshReplacesTheCurveAndClearingItPilesCurvesUp) {
    combo->setCurrentIndex(1);
    run->click();
    run->click();
    EXPECT_EQ(chart->SeriesCount(), 1);
    // The QChart underneath is counted as well, so that a replaced curve does not linger there.
    // The count also shows that the probability line and its band are not series of the QChart.
    EXPECT_EQ(chart->chart()->series().size(), 1);

    add->click();
    ASSERT_FALSE(replace->isChecked());
    SetSizes({"10", "20", "30"});
    run->click();
    combo->setCurrentIndex(3);
    run->click();
    ASSERT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(chart->chart()->series().size(), 3);
    EXPECT_EQ(LastCurve()->Count(), 3);
    EXPECT_EQ(chart->Series(0)->Count(), 10);  // the earlier curve is kept whole
    // Piled curves: each its own colour, and a legend that names event and run.
    std::set<QRgb> colors;
    for (int i = 0; i < 3; ++i) colors.insert(chart->Series(i)->Color().rgb());
    EXPECT_EQ(colors.size(), 3u);
    // Run numbers count the curves kept, not the clicks: the button was pressed twice before
    // piling began, but the second run replaced the first, so the one left is number 1.
    EXPECT_EQ(chart->Series(0)->Title(), "B, запуск 1");
    EXPECT_EQ(chart->Series(1)->Title(), "B, запуск 2");
    EXPECT_EQ(chart->Series(2)->Title(), "D, запуск 3");
    EXPECT_TRUE(chart->LegendVisible());
    QStringList legend;
    for (QLegendMarker* m : chart->chart()->legend()->markers()) legend << m->label();
    EXPECT_EQ(legend, (QStringList{"B, запуск 1", "B, запуск 2", "D, запуск 3"}));
    // One probability line per event, in the colour of its newest curve.
    ASSERT_EQ(chart->References().size(), 2u);
    // The newest event comes first. D was run last, and B takes the colour of curve 1, its later
    // run, not that of curve 0.
    EXPECT_EQ(chart->References()[0].Label, "P(D) = 1/4");
    EXPECT_EQ(chart->References()[0].Color, chart->Series(2)->Color());
    EXPECT_EQ(chart->References()[1].Label, "P(B) = 5/16");
    EXPECT_EQ(chart->References()[1].Color, chart->Series(1)->Color());
    // The column shows the newest run.
    EXPECT_EQ(FrequencyColumn().mid(0, 3),
              (QStringList{FormatFreq(LastCurve()->Value(0)), FormatFreq(LastCurve()->Value(1)),
                           FormatFreq(LastCurve()->Value(2))}));

    // Switching the choice back is followed by a run, which takes the three curves down to one.
    // The colours start over with it, so the new curve has the first colour of the palette again.
    replace->click();  // one curve again
    run->click();
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(LastCurve()->Color(), kFirst);
    EXPECT_FALSE(chart->LegendVisible());
}

TEST_F(GraphStage, ChosenEventAndTypedSizesStayWhenTheStageIsLeftAndEntered) {
    combo->setCurrentIndex(4);
    // A bad size in row 2 makes any run visible: it records one error and gives a curve of one
    // point, the size 10 of row 1.
    grid->SetCells(0, 2, "abc");
    PressPrev();
    EXPECT_TRUE(frame->isHidden());
    // Seeded before the stage is entered, not before the run. If entering drew even one number,
    // the frequency of the later run would no longer match the simulation from seed 5.
    SeedRandom(5);
    RecordedExceptions().clear();
    PressNext();  // entered again: the choices stay, and nothing runs
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(combo->currentText(), "Событие E");
    EXPECT_EQ(grid->Cells(0, 2), "abc");
    EXPECT_TRUE(RecordedExceptions().empty());
    EXPECT_EQ(chart->SeriesCount(), 0);
    run->click();
    // The error of the run reaches the box, not the main window.
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    ASSERT_EQ(LastCurve()->Count(), 1);
    SeedRandom(5);
    EXPECT_EQ(LastCurve()->Value(0), SimulateFrequency(BuiltinVariant(1), 'E', 10));

    // Passed and entered again: the curve is as it was.
    PressNext();
    PressPrev();
    EXPECT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(LastCurve()->Count(), 1);
    // Row 2 still holds "abc", so a run started by coming back would have recorded a second error.
    EXPECT_EQ(RecordedExceptions().size(), 1u);
}

TEST_F(GraphStage, TheProbabilityLineAndItsBandNarrowingWithTheSize) {
    for (int event : {1, 3}) {
        combo->setCurrentIndex(event);
        run->click();
        const char letter = char('A' + event);
        const double p = Prob(BuiltinVariant(1), letter);
        // One line although two events are run in turn: the second run replaces the curve of the
        // first, and the old event's line goes with it.
        ASSERT_EQ(chart->References().size(), 1u);
        const TChartReference& ref = chart->References()[0];
        EXPECT_EQ(ref.Value, p);
        EXPECT_EQ(ref.Label,
                  QString("P(%1) = %2").arg(QChar(letter)).arg(event == 1 ? "5/16" : "1/4"));
        EXPECT_EQ(ref.Color, LastCurve()->Color());
        ASSERT_EQ(ref.HalfWidth.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const double n = kDefaultSizes[i].toDouble();
            // The band is two standard deviations of a frequency over n trials to each side. For
            // B, p = 5/16 gives p(1 - p) = 0.2148, so the half width is about 0.293 at n = 10 and
            // about 0.0041 at n = 50000.
            EXPECT_DOUBLE_EQ(ref.HalfWidth[i], 2 * std::sqrt(p * (1 - p) / n)) << i;
            if (i > 0) {
                EXPECT_LT(ref.HalfWidth[i], ref.HalfWidth[i - 1]) << "the band narrows";
            }
        }
    }
    // Hidden on request, and the choice holds for the next run too.
    chart->ShowProbability->trigger();
    chart->ShowBand->trigger();
    run->click();
    EXPECT_FALSE(chart->ReferencesShown());
    EXPECT_FALSE(chart->BandsShown());
    EXPECT_FALSE(QSettings().value("chart/showProbability").toBool());
    // Both choices are turned on again because the settings folder is shared by the whole program;
    // left off, they would carry over to the tests that run after this one.
    chart->ShowProbability->trigger();
    chart->ShowBand->trigger();
    EXPECT_TRUE(chart->ReferencesShown());
}

TEST_F(GraphStage, HoveringAPointTellsItsSizeCountAndFrequency) {
    combo->setCurrentIndex(1);
    SetSizes({"50", "1000"});
    run->click();
    // Lets the chart lay itself out before it is asked for positions further down.
    QCoreApplication::processEvents();
    const TChartSeries* curve = LastCurve();
    ASSERT_EQ(curve->Count(), 2);
    const double f = curve->Value(1);
    // Gets the whole number of occurrences back from the frequency. Rounding is needed, as the
    // product may fall just short of a whole number. The Russian form depends on this count: 322
    // takes "раза", but 312 takes "раз", because numbers ending in 12 to 14 are excepted.
    const long long count = std::llround(f * 1000);
    EXPECT_EQ(curve->Tip(1),
              QString("n = 1000\nсобытие B: %1 %2\nчастота %3")
                  .arg(count)
                  .arg(count % 10 >= 2 && count % 10 <= 4 && (count % 100 < 12 || count % 100 > 14)
                           ? "раза"
                           : "раз")
                  .arg(FormatFreq(f).trimmed()));
    const QPoint pos = chart->ViewPoint(chart->XOf(curve, 1), f).toPoint();
    EXPECT_EQ(chart->TipAt(pos), curve->Tip(1));
    // The point drawn by the chart's own series stands where the tip is.
    const QPointF drawn =
        chart->chart()->mapToPosition(QPointF(chart->XOf(curve, 1), f), curve->Line());
    // The drawn point goes from chart to scene to view coordinates, since pos is in the view's.
    // Rounding pos to whole pixels can alone move it by about 0.7 pixel, which the limit of 1.5
    // allows for.
    EXPECT_LT(QLineF(chart->mapFromScene(chart->chart()->mapToScene(drawn)), pos).length(), 1.5);
}

TEST_F(GraphStage, PrevKeepsTheLastRunWithItsEvent) {
    combo->setCurrentIndex(4);
    run->click();
    const TChartSeries* curve = LastCurve();
    // The values are copied out before the stage is left, so the later comparison is against the
    // numbers themselves and not against a curve object that may have changed.
    std::vector<double> values;
    for (int i = 0; i < curve->Count(); ++i) values.push_back(curve->Value(i));
    const QStringList column = FrequencyColumn();
    PressNext();
    ASSERT_NE(MainForm->CurrentFrame, frame);
    PressPrev();
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(combo->currentText(), "Событие E");
    ASSERT_EQ(chart->SeriesCount(), 1);
    std::vector<double> shown;
    for (int i = 0; i < LastCurve()->Count(); ++i) shown.push_back(LastCurve()->Value(i));
    EXPECT_EQ(shown, values);
    EXPECT_EQ(FrequencyColumn(), column);
    ASSERT_EQ(chart->References().size(), 1u);
    EXPECT_TRUE(chart->References()[0].Label.startsWith("P(E) = "));
}

TEST_F(GraphStage, TheSessionHoldsThePageAndPutsItBackWithoutDrawing) {
    run->click();
    add->click();  // pile two curves
    combo->setCurrentIndex(2);
    // The bad row makes the second curve stop after two points, so the saved state has curves of
    // different lengths as well as a cell that is not a number.
    grid->SetCells(0, 3, "abc");  // what the student typed stays typed
    run->click();
    const QJsonObject saved = frame->SaveState();
    const std::uint32_t state = RandomState();
    std::vector<std::vector<double>> curves;
    for (int s = 0; s < chart->SeriesCount(); ++s) {
        curves.emplace_back();
        for (int i = 0; i < chart->Series(s)->Count(); ++i)
            curves.back().push_back(chart->Series(s)->Value(i));
    }
    const QStringList column = FrequencyColumn();
    const QString report = frame->ReportHtml();

    // The page changes, then the saved state comes back.
    replace->click();
    combo->setCurrentIndex(0);
    SetSizes({"7"});
    run->click();
    // Read right before the restore, because the run above has moved the generator on. The curves
    // must come back from the saved numbers and not from a new simulation.
    const std::uint32_t before = RandomState();
    ASSERT_TRUE(frame->RestoreState(saved));
    EXPECT_EQ(RandomState(), before) << "restoring draws nothing";
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(add->isChecked());
    EXPECT_EQ(grid->Cells(0, 3), "abc");
    ASSERT_EQ(chart->SeriesCount(), int(curves.size()));
    for (int s = 0; s < chart->SeriesCount(); ++s) {
        std::vector<double> v;
        for (int i = 0; i < chart->Series(s)->Count(); ++i) v.push_back(chart->Series(s)->Value(i));
        EXPECT_EQ(v, curves[s]) << s;
    }
    EXPECT_EQ(FrequencyColumn(), column);
    EXPECT_EQ(frame->ReportHtml(), report);
    EXPECT_NE(state, 0u);

    // Impossible values are refused, and the page stays as it is.
    const auto with = [&](const std::function<void(QJsonObject&)>& change) {
        QJsonObject s = saved;
        change(s);
        return s;
    };
    // Puts p, which reads as row, size and occurrences, in place of the first curve's points.
    // toArray and toObject return copies, so each level has to be written back into the one above
    // or the change would be lost.
    const auto point = [](QJsonObject& s, const QJsonArray& p) {
        QJsonArray curves = s["curves"].toArray();
        QJsonObject c = curves[0].toObject();
        c["points"] = QJsonArray{p};
        curves[0] = c;
        s["curves"] = curves;
    };
    // Each entry breaks one rule, mostly just past its limit: event 6 follows the last list index
    // 5, row 11 follows the tenth size row, and 11 occurrences are one more than 10 trials can
    // give.
    const struct {
        const char* what;
        QJsonObject state;
    } bad[] = {
        {"event past F", with([](QJsonObject& s) { s["event"] = 6; })},
        {"event not a number", with([](QJsonObject& s) { s["event"] = "B"; })},
        {"sizes of another table", with([](QJsonObject& s) { s["sizes"] = QJsonArray{"10"}; })},
        {"a size not a text", with([](QJsonObject& s) {
             QJsonArray a = s["sizes"].toArray();
             a[0] = 10;
             s["sizes"] = a;
         })},
        {"a variant past 18", with([](QJsonObject& s) {
             QJsonArray curves = s["curves"].toArray();
             QJsonObject c = curves[0].toObject();
             c["variant"] = 18;
             curves[0] = c;
             s["curves"] = curves;
         })},
        {"more occurrences than trials", with([&](QJsonObject& s) {
             point(s, QJsonArray{1, 10, 11});
         })},
        {"a size past the largest", with([&](QJsonObject& s) {
             // One more than 2147483647, the largest size a run takes. It is written as a double
             // because the value does not fit an int.
             point(s, QJsonArray{1, 2147483648.0, 1});
         })},
        {"a row outside the table", with([&](QJsonObject& s) {
             point(s, QJsonArray{11, 10, 1});
         })},
        {"a fractional count", with([&](QJsonObject& s) {
             point(s, QJsonArray{1, 10, 1.5});
         })},
    };
    // The states are tried one after another on the same page, so a state refused only after part
    // of it had been applied would show in the event or in the number of curves.
    for (const auto& b : bad) {
        EXPECT_FALSE(frame->RestoreState(b.state)) << b.what;
        EXPECT_EQ(combo->currentIndex(), 2) << b.what;
        EXPECT_EQ(chart->SeriesCount(), int(curves.size())) << b.what;
    }
}

TEST_F(GraphStage, TheReportHasTheTableAndTheChartDrawsForIt) {
    combo->setCurrentIndex(1);
    SetSizes({"10", "50"});
    run->click();
    const QString html = frame->ReportHtml();
    EXPECT_TRUE(html.contains("P(B) = 5/16")) << html.toStdString();
    EXPECT_TRUE(html.contains("<td align=\"right\">50</td>"));
    EXPECT_TRUE(html.contains(FormatFreq(LastCurve()->Value(1)).trimmed()));
    // One heading row and one row for each of the two sizes; the eight empty rows of the grid do
    // not reach the report.
    EXPECT_EQ(html.count("<tr>"), 3);

    QImage image(640, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ASSERT_TRUE(frame->RenderChart(painter, QRectF(0, 0, 640, 400)));
    painter.end();
    int curve = 0;
    // Counts only pixels of exactly the curve's colour. Smoothed edges are blends with the
    // background and do not match, so the limit of 20 is kept far below the number of pixels a
    // line across the picture covers.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) curve += image.pixelColor(x, y) == kFirst;
    EXPECT_GT(curve, 20);

    TGraphFreqDialog fresh;  // nothing run
    EXPECT_TRUE(fresh.ReportHtml().isEmpty());
    QPainter other(&image);
    EXPECT_FALSE(fresh.RenderChart(other, QRectF(0, 0, 10, 10)));
}

TEST_F(GraphStage, ARunTellsTheSessionWhenItEnds) {
    QSignalSpy changed(frame, &TDialogFrame::StateChanged);
    run->click();
    EXPECT_EQ(changed.size(), 1);
    // Calls the signal as the list does when the student picks an entry. The counts show one
    // notice for each act: the end of the run, the change of event and the change of the replace
    // or add choice.
    combo->activated(3);
    EXPECT_EQ(changed.size(), 2);
    add->click();
    EXPECT_EQ(changed.size(), 3);
}

// --- long runs ----------------------------------------------------------------------

TEST_F(GraphStage, ALongRunLeavesTheWindowResponsiveAndGivesTheSameNumbers) {
    combo->setCurrentIndex(1);
    // Longer than a run done at once: it goes on the worker.
    SetSizes({"1500000", "10", "700001"});
    SeedRandom(23);
    bool firedDuringRun = false;
    // A zero timer fires when the event loop next turns, which happens here while waiting. Had the
    // run held this thread to its end, RunActive() would be false by then and so would the flag.
    QTimer::singleShot(0, [&] { firedDuringRun = frame->RunActive(); });
    run->click();
    EXPECT_TRUE(frame->RunActive());
    // The inputs wait for the run.
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(grid->Editable());
    ASSERT_TRUE(WaitForRun());
    EXPECT_TRUE(firedDuringRun) << "the event loop turned while the run went on";
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_TRUE(grid->Editable());
    // Taken before the generator is seeded again. After the three simulations below, made in row
    // order, the generator must stand at the same state, so the worker has to hand its state back
    // when the run ends.
    const std::uint32_t after = RandomState();
    SeedRandom(23);
    ASSERT_EQ(LastCurve()->Count(), 3);
    EXPECT_EQ(LastCurve()->Value(0), SimulateFrequency(BuiltinVariant(1), 'B', 1500000));
    EXPECT_EQ(LastCurve()->Value(1), SimulateFrequency(BuiltinVariant(1), 'B', 10));
    EXPECT_EQ(LastCurve()->Value(2), SimulateFrequency(BuiltinVariant(1), 'B', 700001));
    EXPECT_EQ(RandomState(), after) << "the generator goes on where the run left it";
}

TEST_F(GraphStage, CancellingKeepsTheRowsDoneAndLeavesTheOthersEmpty) {
    combo->setCurrentIndex(1);
    SetSizes({"100", "2000", "2147483647", "2147483647", "2147483647"});
    // The worker waits inside the third row, a piece of it drawn, however
    // fast the rows go and however late this thread comes round to cancel.
    frame->Run->HoldInRow(2);
    SeedRandom(4);
    run->click();
    ASSERT_TRUE(frame->RunActive());
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->Run->RowsDone() >= 2; }, 60000));
    // The first two rows make 100 + 2000 = 2100 trials, so a larger number proves that part of the
    // third row has been drawn. Without this wait the check that such a part is dropped could pass
    // with nothing to drop.
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->Run->TrialsDone() > 2100; }, 60000));
    frame->Run->Cancel();
    // There is no wait after Cancel(): by the time it returns, the run is over and the curve and
    // the column can be read.
    EXPECT_FALSE(frame->RunActive());
    const int done = LastCurve()->Count();
    ASSERT_EQ(done, 2);
    const QStringList column = FrequencyColumn();
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(column[r - 1].isEmpty(), r > done) << r;
    // The generator stays where the last row done left it: the piece of the
    // third row drawn is dropped with it.
    const std::uint32_t after = RandomState();
    SeedRandom(4);
    EXPECT_EQ(LastCurve()->Value(0), SimulateFrequency(BuiltinVariant(1), 'B', 100));
    EXPECT_EQ(LastCurve()->Value(1), SimulateFrequency(BuiltinVariant(1), 'B', 2000));
    EXPECT_EQ(after, RandomState());
    EXPECT_TRUE(NotesOf(1).last().startsWith("Запуск остановлен: готово строк"))
        << NotesOf(1).join('|').toStdString();
    EXPECT_TRUE(RecordedExceptions().empty());
}

// --- many runs ------------------------------------------------------------------------

TEST_F(GraphStage, TheFunnelIsThatManyRunsOfTheOneDrawLoopFromTheSameSeed) {
    // The smaller number comes second on purpose: the chart must then hold 2 curves, not 22,
    // because a new set of runs replaces the old one under the default choice.
    for (int runs : {20, 2}) {
        combo->setCurrentIndex(3);
        runCount->setValue(runs);
        SeedRandom(31);
        many->click();
        ASSERT_TRUE(WaitForRun());
        ASSERT_EQ(chart->SeriesCount(), runs);
        // The reference keeps its own generator state, which each ReferenceFrequency call moves
        // on. It is never set back between runs, so the runs must follow one another in a single
        // sequence from seed 31.
        std::uint32_t state = 31;
        for (int k = 0; k < runs; ++k) {
            const TChartSeries* s = chart->Series(k);
            EXPECT_TRUE(s->Thin()) << k;
            ASSERT_EQ(s->Count(), 10) << k;
            for (int i = 0; i < 10; ++i) {
                const std::int64_t n = kDefaultSizes[i].toLongLong();
                const std::int64_t expected = ReferenceFrequency(BuiltinVariant(1), 'D', n, state);
                // ReferenceFrequency returns a number of occurrences, so the curve's frequency is
                // multiplied by n and rounded. Comparing whole numbers avoids the rounding error
                // of the division.
                EXPECT_EQ(std::llround(s->Value(i) * double(n)), expected)
                    << runs << " runs, run " << k << " row " << i;
            }
        }
        EXPECT_EQ(RandomState(), state) << "the generator goes on after the last run";
        // One journal entry per run, each from where the one before left.
        int journaled = 0;
        for (const TJournalEntry& e : MainForm->Work.Journal)
            journaled += e.Kind == TEntryKind::Run;
        // At least, not exactly: the loop counts the whole journal, and on the second pass that
        // still includes the 20 entries of the first.
        EXPECT_GE(journaled, runs);
    }
    // Thin paths in one colour with transparency, and one probability line.
    const QColor first = chart->Series(0)->Color();
    EXPECT_LT(first.alpha(), 255);
    EXPECT_EQ(chart->Series(1)->Color(), first);
    ASSERT_EQ(chart->References().size(), 1u);
    EXPECT_EQ(chart->References()[0].Label, "P(D) = 1/4");
}

// A funnel alone is counted as its runs, with no "ещё" before them.
// The legend of many runs stands beside the plot or below it, never over
// it, and leaves the plot most of the chart's width, in a window of either
// common size.
TEST_F(GraphStage, TheLegendLeavesThePlotItsWidth) {
    combo->setCurrentIndex(1);
    add->click();
    // Enough single runs to fill the legend with names, and then a set of 20 on top, so that the
    // legend is at its longest when its room is measured.
    for (int k = 0; k < TLineChart::kLiveCurves; ++k) run->click();
    runCount->setValue(20);
    many->click();
    ASSERT_TRUE(WaitForRun());
    QLegend* legend = chart->chart()->legend();
    ASSERT_TRUE(legend->isVisible());
    std::set<bool> besides;
    for (const QSize window : {QSize(1093, 614), QSize(1366, 768), QSize(1920, 1080)}) {
        MainForm->resize(window);
        QApplication::processEvents();
        chart->UpdateNow();
        // Carries out a pending layout now. Without it the rectangles below could still be those
        // of the previous window size.
        chart->chart()->layout()->activate();
        QApplication::processEvents();
        // The plot area is in the chart's coordinates and the legend's rectangle in the legend's
        // own, so all three are brought to the scene before they are compared.
        const QRectF plot = chart->chart()->mapRectToScene(chart->chart()->plotArea());
        const QRectF box = legend->mapRectToScene(legend->rect());
        const QRectF whole = chart->chart()->mapRectToScene(chart->chart()->rect());
        const std::string where =
            std::to_string(window.width()) + " px wide, chart " + std::to_string(chart->width());
        EXPECT_FALSE(box.intersects(plot)) << where;
        EXPECT_GE(plot.width(), 0.75 * whole.width()) << where;
        EXPECT_TRUE(whole.adjusted(-1, -1, 1, 1).contains(box)) << where;
        // A legend squeezed to almost nothing would meet the checks on overlap and plot width, so
        // it must also keep a size in which something can be read.
        EXPECT_GE(box.height(), 10) << where;
        EXPECT_GE(box.width(), 40) << where;
        // Beside: right of the plot; below: under it and its axis.
        const bool beside = box.left() >= plot.right();
        EXPECT_TRUE(beside || box.top() >= plot.bottom()) << where;
        besides.insert(beside);
    }
    // Across the three window sizes both placements must have occurred, or one of the two would go
    // unchecked above.
    EXPECT_TRUE(besides.count(false)) << "a narrow chart has its legend below";
    EXPECT_TRUE(besides.count(true)) << "a wide one beside the plot";
}

TEST_F(GraphStage, AFunnelAloneIsCountedWithoutMore) {
    combo->setCurrentIndex(1);
    runCount->setValue(20);
    many->click();
    ASSERT_TRUE(WaitForRun());
    QStringList legend;
    for (QLegendMarker* m : chart->chart()->legend()->markers()) legend << m->label();
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_EQ(legend.last(), "20 запусков");
    for (const QString& label : legend)
        EXPECT_FALSE(label.startsWith("ещё")) << label.toStdString();
}

TEST_F(GraphStage, TheLegendHoldsTheNewestRunsAndCountsTheOthers) {
    combo->setCurrentIndex(1);
    add->click();
    SetSizes({"10", "100", "1000"});
    // Nine runs more than the legend names. The names therefore begin at run 10, as runs -
    // kLiveCurves + 1 = 10, and the last entry counts the nine before it.
    const int runs = TLineChart::kLiveCurves + 9;
    for (int k = 0; k < runs; ++k) run->click();
    ASSERT_EQ(chart->SeriesCount(), runs);
    QStringList legend;
    for (QLegendMarker* m : chart->chart()->legend()->markers()) legend << m->label();
    ASSERT_EQ(legend.size(), TLineChart::kLiveCurves + 1);
    // The newest runs by name, then the count of the rest.
    EXPECT_EQ(legend.first(), QString("B, запуск %1").arg(runs - TLineChart::kLiveCurves + 1));
    EXPECT_EQ(legend[TLineChart::kLiveCurves - 1], QString("B, запуск %1").arg(runs));
    EXPECT_EQ(legend.last(), "ещё 9 запусков");
    // Single runs differ by colour or by dash, in turn.
    std::set<std::pair<QRgb, int>> looks;
    for (int k = 0; k < runs; ++k)
        looks.insert({chart->Series(k)->Color().rgb(), int(chart->Series(k)->Style())});
    // A set drops equal pairs, so its size equals the number of runs only if no two curves share
    // both colour and dash.
    EXPECT_EQ(int(looks.size()), runs);
    // A funnel on top: its paths are counted, not listed.
    runCount->setValue(20);
    many->click();
    ASSERT_TRUE(WaitForRun());
    legend.clear();
    for (QLegendMarker* m : chart->chart()->legend()->markers()) legend << m->label();
    // The nine older single runs and the 20 new paths make 29. The named entries stay with the
    // single runs even though the paths are newer.
    EXPECT_EQ(legend.last(), "ещё 29 запусков");
    // The QChart holds fewer series than there are curves once the named ones are used up, so its
    // count is no measure of the curves; SeriesCount() is.
    EXPECT_EQ(int(chart->chart()->series().size()), TLineChart::kLiveCurves + 1);
    // The screen reader hears the newest curves, their last frequencies and
    // the probability.
    const QString said = chart->accessibleDescription();
    EXPECT_TRUE(said.contains(QString("B, запуск %1").arg(runs))) << said.toStdString();
    EXPECT_TRUE(said.contains("ещё 29 запусков")) << said.toStdString();
    EXPECT_TRUE(said.contains("P(B) = 5/16")) << said.toStdString();
}

TEST_F(GraphStage, AnotherEventClearsWhatBelongsToTheOldOne) {
    combo->setCurrentIndex(1);
    run->click();
    ASSERT_EQ(chart->SeriesCount(), 1);
    // Chosen as the student does: the list's own signal.
    combo->setCurrentIndex(3);
    // setCurrentIndex changes the shown entry but does not send activated, which Qt keeps for a
    // choice made by the user. The test has to send it for the stage to clear the old event's
    // curve, line and column.
    emit combo->activated(3);
    EXPECT_EQ(chart->SeriesCount(), 0);
    EXPECT_TRUE(chart->References().empty());
    for (const QString& cell : FrequencyColumn()) EXPECT_TRUE(cell.isEmpty());
    run->click();
    ASSERT_EQ(chart->References().size(), 1u);
    EXPECT_EQ(chart->References()[0].Label, "P(D) = 1/4");

    // Piling up: the curves stay, labelled by their events; the column,
    // which is one run's, is cleared.
    add->click();
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // The same act that emptied the chart above now leaves the curve of D in place, because the
    // add choice is on; only the column is cleared in both cases.
    EXPECT_EQ(chart->SeriesCount(), 1);
    for (const QString& cell : FrequencyColumn()) EXPECT_TRUE(cell.isEmpty());
}
