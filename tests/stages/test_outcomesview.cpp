// The window of a variant's outcomes, opened from the judging stages' button:
// the grid holds every outcome once, the cells of the chosen event are
// marked, and the count says how many.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>

#include "judging.h"
#include "model/experiment.h"
#include "model/outcomes.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stagekit/outcomesview.h"
#include "support/guitest.h"

namespace {

using OutcomesWindow = FormsTest;

// Opens the window from the current stage's button.
TOutcomesView* OpenFromStage() {
    QWidget* frame = MainForm->CurrentFrame;
    auto* button = Find<QPushButton>(frame, "OutcomesButton");
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // The window of this stage: another stage's may still be open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "OutcomesView" && w->isVisible() && w->parent() == frame)
            return static_cast<TOutcomesView*>(w);
    return nullptr;
}

QStringList MarkedTexts(TOutcomesView* v) {
    QStringList marked;
    auto* grid = Find<QTableWidget>(v, "OutcomeGrid");
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c) && grid->item(r, c)->font().bold())
                marked << grid->item(r, c)->text();
    return marked;
}

int Cells(TOutcomesView* v) {
    auto* grid = Find<QTableWidget>(v, "OutcomeGrid");
    int n = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) n += grid->item(r, c) != nullptr;
    return n;
}

void Choose(TOutcomesView* v, char event) {
    Find<QComboBox>(v, "EventBox")->setCurrentIndex(event - 'A');
}

// Passes every stage before `stage` as the record says, and opens it.
void PassUpTo(int stage) {
    while (MainForm->Work.Stage < stage) {
        MainForm->CurrentFrame->Record().Passed = true;
        PressNext();
    }
}

QString Uncounted(char event) {
    return QStringLiteral(
               "Отмечены исходы события %1; их число и P(%1) даются после этапа, который их "
               "спрашивает")
        .arg(QChar(event));
}

}  // namespace

TEST_F(OutcomesWindow, VariantOneShowsSixteenTossesAndMarksTheAskedEvent) {
    ChooseVariant(1);
    const char asked = MainForm->Work.Stages[0].Task.Event;
    TOutcomesView* v = OpenFromStage();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Исходы опыта");
    EXPECT_EQ(Cells(v), 16);
    EXPECT_EQ(Find<QComboBox>(v, "EventBox")->currentText(), QString(QChar(asked)));
    EXPECT_TRUE(Find<QLabel>(v, "Legend")->text().contains("Г — герб, Р — решка"));
    // Worked out by hand from the words of the events.
    const struct {
        char event;
        QStringList marked;
    } cases[] = {
        {'B', {"ГГГГ", "ГГГР", "ГГРГ", "ГРГГ", "РГГГ"}},
        {'D', {"ГРРР", "РГРР", "РРГР", "РРРГ"}},
        {'E', {"РГГР", "РГРР", "РРГР", "РРРР"}},
        {'A', {}},  // all but РРРР: checked by count below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Choose(v, c.event);
        const QStringList marked = MarkedTexts(v);
        // Every probability is still asked: marked, not counted.
        EXPECT_EQ(Find<QLabel>(v, "Count")->text(), Uncounted(c.event));
        if (c.event == 'A') {
            EXPECT_EQ(marked.size(), 15);
            EXPECT_FALSE(marked.contains("РРРР"));
        } else {
            EXPECT_EQ(QSet<QString>(marked.begin(), marked.end()),
                      QSet<QString>(c.marked.begin(), c.marked.end()));
        }
    }
    // The same window comes up again from the button.
    EXPECT_EQ(OpenFromStage(), v);
    // Once no stage asks a probability of one event, the view counts.
    PassUpTo(6);
    v = OpenFromStage();
    ASSERT_TRUE(v);
    Choose(v, 'A');
    EXPECT_EQ(Find<QLabel>(v, "Count")->text(), "|A| = 15 из |Ω| = 16, P(A) = 15/16");
    Choose(v, 'B');
    EXPECT_EQ(Find<QLabel>(v, "Count")->text(), "|B| = 5 из |Ω| = 16, P(B) = 5/16");
}

TEST_F(OutcomesWindow, AnEventIsCountedOnlyOnceNoStageStillAsksItsProbability) {
    ChooseVariant(4);
    const std::string ask = MainForm->Work.Experiment().Ask;
    // The probability stage passed, the relation stages' questions may still
    // fall on any event; past them, every count is shown.
    const struct {
        int stage;
        bool counted;
    } cases[] = {{0, false}, {2, false}, {4, false}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        PassUpTo(c.stage);
        TOutcomesView* v = OpenFromStage();
        ASSERT_TRUE(v);
        for (char e = 'A'; e <= 'F'; ++e) {
            Choose(v, e);
            const QString count = Find<QLabel>(v, "Count")->text();
            EXPECT_EQ(count == Uncounted(e), !c.counted) << e << " " << qPrintable(count);
            EXPECT_EQ(count.contains("P(" + QString(QChar(e)) + ") ="), c.counted) << e;
        }
    }
    // A work begun under the rules before keeps its counts from the start.
    ChooseVariant(4);
    MainForm->Work.Rules = kRulesExact;
    TOutcomesView* v = OpenFromStage();
    ASSERT_TRUE(v);
    Choose(v, ask[0]);
    EXPECT_TRUE(Find<QLabel>(v, "Count")->text().contains(" = "))
        << qPrintable(Find<QLabel>(v, "Count")->text());
}

TEST_F(OutcomesWindow, VariantFifteenShowsSixteenHundredTripsFromARelationStage) {
    ChooseVariant(15);
    PassUpTo(6);
    TOutcomesView* v = OpenFromStage();
    ASSERT_TRUE(v);
    EXPECT_EQ(Cells(v), 1600);
    // F: the bus of route 77 both ways.
    Choose(v, 'F');
    const QStringList f = MarkedTexts(v);
    EXPECT_EQ(f.size(), 25);
    for (const QString& t : f)
        EXPECT_TRUE(t.startsWith("77-") && t.endsWith("-77")) << qPrintable(t);
    EXPECT_EQ(Find<QLabel>(v, "Count")->text(), "|F| = 25 из |Ω| = 1600, P(F) = 1/64");
    // D: the tram there one more than the tram back.
    Choose(v, 'D');
    const QStringList d = MarkedTexts(v);
    EXPECT_EQ(d.size(), 4 * 64);
    for (const QString& t : d) {
        const QStringList parts = t.split('-');
        ASSERT_EQ(parts.size(), 4);
        EXPECT_EQ(parts[1].toInt(), parts[2].toInt() + 1) << qPrintable(t);
    }
}

TEST_F(OutcomesWindow, UnequalOutcomesSayTheirProbabilities) {
    ChooseVariant(10);
    PassUpTo(6);
    TOutcomesView* v = OpenFromStage();
    ASSERT_TRUE(v);
    EXPECT_EQ(Cells(v), 32);
    Choose(v, 'C');  // all balls of one colour
    const QStringList marked = MarkedTexts(v);
    EXPECT_EQ(QSet<QString>(marked.begin(), marked.end()), (QSet<QString>{"БББББ", "ЧЧЧЧЧ"}));
    EXPECT_EQ(Find<QLabel>(v, "Count")->text(), "исходов C: 2 из 32, P(C) = 11/125");
    auto* grid = Find<QTableWidget>(v, "OutcomeGrid");
    EXPECT_EQ(grid->item(0, 0)->toolTip(), "вероятность 32/3125");
}
