// What the windows let a student make, the session file takes and gives
// back: the most curves on the frequency chart, the longest table, thousands
// of answers; one more curve or row than that is refused where it is made.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "model/experiment.h"
#include "model/random.h"
#include "platform/linechart.h"
#include "platform/stringgrid.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/report.h"
#include "shell/session.h"
#include "stagekit/dlgframe.h"
#include "stagekit/simrun.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/inclsimdlg.h"
#include "support/guitest.h"

namespace {

class Largest : public FormsTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("session.json");
        SetSessionMessageHandler([this](const QString& m) { messages << m; });
        FormsTest::SetUp();
    }
    void TearDown() override {
        FormsTest::TearDown();
        SetSessionMessageHandler({});
    }
    QTemporaryDir dir;
    QString path;
    QStringList messages;
};

// Runs of the frequency stage with the chart kept, each of ten rows of a
// few trials, until the chart holds `curves`.
void RunCurves(TGraphFreqDialog* frame, int curves) {
    auto* grid = Find<TStringGrid>(frame, "StringGrid1");
    for (int r = 1; r < grid->RowCount(); ++r) grid->SetCells(0, r, QString::number(r));
    Find<QRadioButton>(frame, "AddRuns")->setChecked(true);
    auto* run = Find<QPushButton>(frame, "Button1");
    auto* chart = Find<TLineChart>(frame, "Chart1");
    for (int i = 0; i < curves && chart->SeriesCount() < curves; ++i) run->click();
    ASSERT_EQ(chart->SeriesCount(), curves);
}

// The rows of the inclusion table made up to `rows`, each of a few trials.
void LengthenTable(TInlcusionsSimDialog* frame, int rows) {
    auto* grid = Find<TStringGrid>(frame, "StringGrid1");
    auto* add = Find<QAction>(frame, "AddRow");
    while (grid->RowCount() - 1 < rows) add->trigger();
    for (int r = 1; r < grid->RowCount(); ++r) grid->SetCells(0, r, QString::number(r % 7 + 1));
}

QStringList ReportLines() {
    const ReportContent c = CollectReport(MainForm->Work, MainForm->Frames);
    QStringList lines;
    for (const ReportStage& s : c.stages) lines << s.notes;
    return lines;
}

}  // namespace

TEST_F(Largest, OneCurveOrRowMoreThanAWorkHoldsIsRefusedWithAMessage) {
    ChooseVariant(1);
    AdvanceStage();
    auto* graph = Find<TGraphFreqDialog>(MainForm, "GraphFreqDialog1");
    auto* chart = Find<TLineChart>(graph, "Chart1");
    RunCurves(graph, kMostCurves);
    ASSERT_EQ(chart->SeriesCount(), kMostCurves);
    ASSERT_TRUE(RecordedExceptions().empty());
    // The chart never holds more than a saved work does: the run past the
    // most lets the oldest curves go, and the newest is drawn.
    Find<QPushButton>(graph, "Button1")->click();
    EXPECT_LE(chart->SeriesCount(), kMostCurves);
    EXPECT_GT(chart->SeriesCount(), kMostCurves / 2);
    EXPECT_TRUE(RecordedExceptions().empty());
    // A run that replaces the earlier ones starts the chart afresh.
    Find<QRadioButton>(graph, "ReplaceRuns")->setChecked(true);
    Find<QPushButton>(graph, "Button1")->click();
    EXPECT_EQ(chart->SeriesCount(), 1);
    EXPECT_TRUE(RecordedExceptions().empty());

    AdvanceStage();
    AdvanceStage();
    auto* inclusions = Find<TInlcusionsSimDialog>(MainForm, "InlcusionsSimDialog1");
    ASSERT_EQ(MainForm->CurrentFrame, inclusions);
    auto* grid = Find<TStringGrid>(inclusions, "StringGrid1");
    LengthenTable(inclusions, kMostTableRows);
    ASSERT_EQ(grid->RowCount() - 1, kMostTableRows);
    EXPECT_TRUE(RecordedExceptions().empty());
    Find<QAction>(inclusions, "AddRow")->trigger();
    EXPECT_EQ(grid->RowCount() - 1, kMostTableRows);
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    EXPECT_TRUE(RecordedExceptions()[0].contains(QString::number(kMostTableRows)))
        << qPrintable(RecordedExceptions()[0]);
}

TEST_F(Largest, TheLargestWorkIsWrittenAndResumedWhole) {
    MainForm->OpenSession(path);
    ChooseVariant(1);
    // Two thousand answers, wrong ones, each task renewed as its attempts run out.
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    for (int i = 0; i < 2000; ++i) {
        edit->setText(QStringLiteral("%1/1000").arg(1000 - i % 7));
        PressNext();
    }
    ASSERT_EQ(MainForm->Work.Stage, 0);
    AdvanceStage();
    RunCurves(Find<TGraphFreqDialog>(MainForm, "GraphFreqDialog1"), kMostCurves);
    AdvanceStage();
    AdvanceStage();
    auto* inclusions = Find<TInlcusionsSimDialog>(MainForm, "InlcusionsSimDialog1");
    LengthenTable(inclusions, kMostTableRows);
    // One run over the whole table.
    Find<QPushButton>(inclusions, "Button1")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inclusions->RunActive(); }, 120000));
    ASSERT_TRUE(RecordedExceptions().empty()) << qPrintable(RecordedExceptions()[0]);
    MainForm->SaveSession();
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" / "));

    const QStringList fields = StageFields();
    const QStringList notes = AllNotes();
    const QStringList report = ReportLines();
    const std::size_t entries = MainForm->Work.Journal.size();
    // The tree folds its older lines away: every one of them is still there.
    ASSERT_GT(NotesOf(0).size(), 2000);
    ASSERT_GT(report.size(), 2000);

    DestroyForms();
    CreateForms();
    AnswerNextModal([](QWidget* box) {
        auto* resume = box->findChild<QPushButton*>("ResumeButton");
        ASSERT_NE(resume, nullptr) << qPrintable(box->objectName());
        resume->click();
    });
    MainForm->OpenSession(path);
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(" / "));
    EXPECT_EQ(MainForm->Work.Stage, 3);
    EXPECT_EQ(MainForm->Work.Journal.size(), entries);
    EXPECT_EQ(Find<TLineChart>(MainForm->GraphFreqDialog1, "Chart1")->SeriesCount(), kMostCurves);
    EXPECT_EQ(
        Find<TStringGrid>(inclusions = MainForm->InlcusionsSimDialog1, "StringGrid1")->RowCount() -
            1,
        kMostTableRows);
    EXPECT_TRUE(StageFields() == fields) << "the stages' fields differ";
    EXPECT_TRUE(AllNotes() == notes) << "the tree's lines differ";
    EXPECT_TRUE(ReportLines() == report) << "the report's lines differ";
}
