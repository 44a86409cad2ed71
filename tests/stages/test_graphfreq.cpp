// The frequency graph stage, driven through its real controls on the main
// window.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "model/experiment.h"
#include "model/random.h"
#include "model/simulation.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "shell/dlgframe.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "support/guitest.h"

namespace {

const QStringList kDefaultSizes = {"10",   "50",   "100",   "500",   "1000",
                                   "2500", "5000", "10000", "25000", "50000"};
const QColor kGreen(0, 128, 0);

class GraphStage : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        ChooseVariant(1);
        // The probability stage may judge: pass it as a right answer would.
        MainForm->CurrentFrame->Passed = true;
        PressNext();
        frame = Find<QWidget>(MainForm, "GraphFreqDialog1");
        ASSERT_EQ(MainForm->CurrentFrame, frame);
        grid = Find<TStringGrid>(frame, "StringGrid1");
        chart = Find<TLineChart>(frame, "Chart1");
        combo = Find<QComboBox>(frame, "ComboBox1");
        refresh = Find<QCheckBox>(frame, "CheckBox1");
        run = Find<QPushButton>(frame, "Button1");
    }

    TChartSeries* LastCurve() const {
        return chart->SeriesCount() ? chart->Series(chart->SeriesCount() - 1) : nullptr;
    }
    QStringList Labels(const TChartSeries* s) const {
        QStringList l;
        for (int i = 0; i < s->Count(); ++i) l << s->Label(i);
        return l;
    }
    void SetSizes(const QStringList& sizes) {
        for (int r = 1; r <= 10; ++r) grid->SetCells(0, r, sizes.value(r - 1));
    }

    QWidget* frame = nullptr;
    TStringGrid* grid = nullptr;
    TLineChart* chart = nullptr;
    QComboBox* combo = nullptr;
    QCheckBox* refresh = nullptr;
    QPushButton* run = nullptr;
};

}  // namespace

TEST_F(GraphStage, StartsWithEventBTheDefaultSizesAndOneCurve) {
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 6);
    EXPECT_EQ(combo->itemText(0), "Событие A");
    EXPECT_EQ(combo->itemText(5), "Событие F");
    EXPECT_EQ(combo->currentText(), "Событие B");
    EXPECT_TRUE(refresh->isChecked());
    EXPECT_EQ(refresh->toolTip(),
              "Управляет сохранением результатов предыдущих результатов на графике");
    EXPECT_EQ(grid->toolTip(), "Укажите здесь, для каких объемов выборок надо посчитать частоту");
    EXPECT_EQ(run->text(), "Запуск");
    EXPECT_EQ(chart->Title(), "Зависимость частоты от числа экспериментов");
    EXPECT_FALSE(chart->LegendVisible());
    EXPECT_EQ(frame->minimumSize(), QSize(387, 274));

    ASSERT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->Cells(0, 0), "Объем");
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(grid->Cells(0, r), kDefaultSizes[r - 1]);

    // The activation drew the first curve at once.
    ASSERT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(Labels(LastCurve()), kDefaultSizes);
    EXPECT_EQ(chart->AxisLabels(), kDefaultSizes);
    EXPECT_EQ(LastCurve()->Color(), kGreen);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(LastCurve()->PointColor(i), kGreen);
}

TEST_F(GraphStage, RunPlotsTheFrequenciesOfTheSelectedEventInRowOrder) {
    // The expected values come from a second run of the generator from the
    // same seed: the curve must be that simulation, size by size.
    for (int event : {1, 4}) {
        combo->setCurrentIndex(event);
        SeedRandom(77);
        run->click();
        SeedRandom(77);
        const TChartSeries* curve = LastCurve();
        ASSERT_EQ(curve->Count(), 10);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(curve->Value(i), SimulateFrequency(Experiments[0], char('A' + event),
                                                         kDefaultSizes[i].toInt()))
                << "event " << event << " row " << i + 1;
    }
}

TEST_F(GraphStage, RowLongerThanOnePieceGivesTheFrequencyOfOneSimulation) {
    SetSizes({"2500003", "10"});
    SeedRandom(19);
    run->click();
    SeedRandom(19);
    ASSERT_EQ(LastCurve()->Count(), 2);
    EXPECT_EQ(LastCurve()->Value(0), SimulateFrequency(Experiments[0], 'B', 2500003));
    EXPECT_EQ(LastCurve()->Value(1), SimulateFrequency(Experiments[0], 'B', 10));
}

TEST_F(GraphStage, EmptyAndNonPositiveSizesAreSkippedAndOrderIsKept) {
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
        ASSERT_EQ(chart->SeriesCount(), 1);
        EXPECT_EQ(Labels(LastCurve()), k.labels) << k.sizes.join(',').toStdString();
    }
    EXPECT_TRUE(RecordedExceptions().empty());
}

TEST_F(GraphStage, BadSizeShowsTheErrorAndEndsTheRunAtItsRow) {
    struct Case {
        int row;
        QString text;
        QString message;
        int points;
    } cases[] = {
        {4, "abc", "\"abc\" — не целое число", 3},
        {2, "1e3", "\"1e3\" — не целое число", 1},
        {6, "200000000", "\"200000000\" — слишком большой объем выборки (не более 100000000)", 5},
    };
    for (const Case& k : cases) {
        SetSizes(kDefaultSizes);
        grid->SetCells(0, k.row, k.text);
        RecordedExceptions().clear();
        run->click();
        ASSERT_EQ(RecordedExceptions().size(), 1u) << k.text.toStdString();
        EXPECT_EQ(RecordedExceptions()[0], k.message);
        ASSERT_EQ(chart->SeriesCount(), 1);
        EXPECT_EQ(Labels(LastCurve()), kDefaultSizes.mid(0, k.points));
    }
}

TEST_F(GraphStage, RefreshReplacesTheCurveAndClearingItPilesCurvesUp) {
    run->click();
    run->click();
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(chart->chart()->series().size(), 1);

    refresh->click();  // cleared
    ASSERT_FALSE(refresh->isChecked());
    SetSizes({"10", "20", "30"});
    run->click();
    combo->setCurrentIndex(3);
    run->click();
    ASSERT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(chart->chart()->series().size(), 3);
    EXPECT_EQ(LastCurve()->Count(), 3);
    EXPECT_EQ(chart->Series(0)->Count(), 10);  // the earlier curve is kept whole
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chart->Series(i)->Color(), kGreen);

    refresh->click();  // checked again: one curve
    run->click();
    EXPECT_EQ(chart->SeriesCount(), 1);
}

TEST_F(GraphStage, ChosenEventAndTypedSizesStayWhenTheStageIsLeftAndEntered) {
    combo->setCurrentIndex(4);
    grid->SetCells(0, 2, "abc");
    PressPrev();
    EXPECT_TRUE(frame->isHidden());
    SeedRandom(5);
    RecordedExceptions().clear();
    PressNext();  // the stage was not passed: its activation runs again
    ASSERT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(combo->currentText(), "Событие E");
    EXPECT_EQ(grid->Cells(0, 2), "abc");
    // The error of the activation's run reaches the box, not the main window.
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    ASSERT_EQ(LastCurve()->Count(), 1);
    SeedRandom(5);
    EXPECT_EQ(LastCurve()->Value(0), SimulateFrequency(Experiments[0], 'E', 10));

    // Passed and entered again: the curve is as it was.
    PressNext();
    PressPrev();
    EXPECT_EQ(MainForm->CurrentFrame, frame);
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(LastCurve()->Count(), 1);
    EXPECT_EQ(RecordedExceptions().size(), 1u);
}
