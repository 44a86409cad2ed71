// The charts of the observation stages on the screen they open on: run once
// per screen size and scale factor (ctest sets the offscreen platform's
// screen and QT_SCALE_FACTOR), so that 200 % on a 1366x768 laptop is looked
// at as well as a large screen.
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linechart.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stagekit/dlgframe.h"
#include "support/guitest.h"

namespace {

const bool kSettingsIsolated = [] {
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    return true;
}();

const char* const kFrameNames[8] = {
    "CalcProbDialg1",      "GraphFreqDialog1",   "InclusionDialog1",    "InlcusionsSimDialog1",
    "IncompatibleDialog1", "IncompatSimDialog1", "IndependenceDialog1", "IndependenceSimDialog1"};

using ChartFit = FormsTest;

QString Case() {
    const QRect a = MainForm->screen()->availableGeometry();
    return QStringLiteral("screen %1x%2 logical, scale %3")
        .arg(a.width())
        .arg(a.height())
        .arg(MainForm->screen()->devicePixelRatio());
}

// The texts the chart draws, as drawn: whole or cut short to an ellipsis.
QStringList DrawnTexts(TLineChart* chart) {
    QStringList texts;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && !text->toPlainText().isEmpty())
            texts << text->toPlainText();
    }
    return texts;
}

}  // namespace

// Every chart of the stages fits in the stage's visible area whole (the
// stage may scroll to it, but the chart itself is never wider or taller
// than the view), lies inside its stage, and draws every text whole.
TEST_F(ChartFit, EveryChartIsWholeInTheVisibleStage) {
    ChooseVariant(1);
    MainForm->show();
    auto* area = Find<QScrollArea>(MainForm, "StageArea");
    int charts = 0;
    for (int stage = 0; stage < 8; ++stage) {
        auto* f = Find<QWidget>(MainForm, kFrameNames[stage]);
        ASSERT_EQ(MainForm->CurrentFrame, f) << stage;
        if (auto* graph = f->findChild<QRadioButton*>("GraphButton")) graph->click();
        QApplication::processEvents();
        if (auto* chart = f->findChild<TLineChart*>("Chart1")) {
            ++charts;
            // A run of the default sizes puts the size labels under the points.
            Find<QPushButton>(f, "Button1")->click();
            ASSERT_TRUE(QTest::qWaitFor([chart] { return chart->SeriesCount() > 0; }, 60000));
            QTest::qWait(50);
            chart->UpdateNow();
            QApplication::processEvents();
            const std::string where = Case().toStdString() + ", stage " + std::to_string(stage);
            const QSize view = area->viewport()->size();
            EXPECT_LE(chart->width(), view.width()) << where;
            EXPECT_LE(chart->height(), view.height()) << where;
            EXPECT_GE(chart->width(), chart->minimumWidth()) << where;
            // Inside the stage's pane, so that scrolling brings all of it in.
            const QRect inPane(chart->mapTo(area->widget(), QPoint(0, 0)), chart->size());
            EXPECT_TRUE(area->widget()->rect().contains(inPane)) << where;
            // Scrolled to, its top left at the view's (or as far as the stage
            // goes), it is in view whole.
            area->verticalScrollBar()->setValue(inPane.top());
            area->horizontalScrollBar()->setValue(inPane.left());
            QApplication::processEvents();
            const QRect shown(chart->mapTo(area->viewport(), QPoint(0, 0)), chart->size());
            EXPECT_TRUE(area->viewport()->rect().contains(shown))
                << where << " shown at " << shown.x() << "," << shown.y() << " " << shown.width()
                << "x" << shown.height() << " in " << view.width() << "x" << view.height()
                << " pane " << area->widget()->height() << " bar "
                << area->verticalScrollBar()->maximum() << " at "
                << area->verticalScrollBar()->value();
            // On either scale.
            for (bool log : {true, false}) {
                chart->SetLogScale(log);
                chart->UpdateNow();
                QApplication::processEvents();
                int labels = 0;
                for (const QString& l : chart->AxisLabels()) labels += !l.isEmpty();
                EXPECT_GE(labels, 2) << where;
                for (const QString& t : DrawnTexts(chart))
                    EXPECT_FALSE(t.contains(QChar(0x2026)) || t.contains("..."))
                        << where << (log ? " log" : " even") << ": " << t.toStdString();
            }
            area->verticalScrollBar()->setValue(0);
            area->horizontalScrollBar()->setValue(0);
        }
        MainForm->CurrentFrame->Record().Passed = true;
        if (stage < 7) PressNext();
    }
    EXPECT_EQ(charts, 4);
}
