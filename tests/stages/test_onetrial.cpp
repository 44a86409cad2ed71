// One trial at a time: the panel beside the frequency stage's table, driven
// through its own buttons.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <cmath>

#include "model/outcomes.h"
#include "model/random.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "stagekit/onetrial.h"
#include "stages/graphfreqdlg.h"
#include "support/guitest.h"

namespace {

// The letters the events line names, "Наступили события: A, C" -> "AC".
QString NamedEvents(const QLabel* label) {
    const QString text = label->text();
    const auto colon = text.indexOf(':');
    if (colon < 0) return QString();
    QString letters;
    for (const QChar c : text.mid(colon + 1))
        if (c >= 'A' && c <= 'F') letters += c;
    return letters;
}

TEST(OneTrial, EachTrialShowsAnOutcomeAndTheEventsItHolds) {
    TOneTrialPanel panel;
    panel.SetVariant(15, 7);
    const TOutcomes& space = BuiltinVariant(15).Outcomes;
    for (int t = 1; t <= 300; ++t) {
        panel.TrialButton->click();
        ASSERT_EQ(panel.Trials(), t);
        ASSERT_GE(panel.LastOutcome(), 0);
        const TOutcome& o = space.Items[static_cast<std::size_t>(panel.LastOutcome())];
        QString expected;
        for (char e = 'A'; e <= 'F'; ++e)
            if (Occurs(o, e)) expected += QChar(e);
        ASSERT_EQ(NamedEvents(panel.EventsLabel), expected)
            << panel.EventsLabel->text().toStdString();
        // The outcome is said in its own letters, blanks aside.
        QString shown = panel.OutcomeLabel->text().mid(panel.OutcomeLabel->text().indexOf(':') + 1);
        shown.remove(' ');
        ASSERT_EQ(shown, QString::fromUtf8(o.Ru.c_str()).remove(' '));
    }
}

// Over 10,000 trials of variant 1 each event comes within four standard
// deviations of n·P, and the count line says the chosen event's count.
TEST(OneTrial, CountsFollowTheProbabilities) {
    TOneTrialPanel panel;
    panel.SetVariant(1, 12345);
    constexpr int n = 10000;
    for (int t = 0; t < n; ++t) panel.Trial();
    ASSERT_EQ(panel.Trials(), n);
    for (char e = 'A'; e <= 'F'; ++e) {
        const double p = ExactProb(BuiltinVariant(1), e).Value();
        const double sigma = std::sqrt(n * p * (1 - p));
        EXPECT_LE(std::fabs(double(panel.CountOf(e)) - n * p), 4 * sigma + 1e-9) << e;
        panel.SetEvent(e);
        EXPECT_TRUE(panel.CountLabel->text().contains(QString::number(panel.CountOf(e))))
            << panel.CountLabel->text().toStdString();
    }
}

// The panel draws from a generator of its own: the program's generator, from
// which the journaled runs are replayed, does not move.
TEST(OneTrial, LeavesTheProgramsGeneratorAlone) {
    SeedRandom(99);
    const std::uint32_t before = RandomState();
    TOneTrialPanel panel;
    panel.SetVariant(4, 99);
    for (int t = 0; t < 50; ++t) panel.Trial();
    EXPECT_EQ(RandomState(), before);
}

TEST(OneTrial, ClearAndNoVariant) {
    TOneTrialPanel panel;
    EXPECT_FALSE(panel.TrialButton->isEnabled());
    panel.Trial();
    EXPECT_EQ(panel.Trials(), 0);
    panel.SetVariant(2, 1);
    ASSERT_TRUE(panel.TrialButton->isEnabled());
    panel.Trial();
    panel.Trial();
    ASSERT_TRUE(panel.ClearButton->isEnabled());
    panel.ClearButton->click();
    EXPECT_EQ(panel.Trials(), 0);
    EXPECT_EQ(panel.LastOutcome(), -1);
    for (char e = 'A'; e <= 'F'; ++e) EXPECT_EQ(panel.CountOf(e), 0);
    // The same seed gives the same trials again.
    TOneTrialPanel a, b;
    a.SetVariant(9, 5);
    b.SetVariant(9, 5);
    for (int t = 0; t < 20; ++t) {
        a.Trial();
        b.Trial();
        ASSERT_EQ(a.LastOutcome(), b.LastOutcome());
    }
}

// On the frequency stage the panel counts for the work's variant and the
// event the stage shows.
class OneTrialStage : public FormsTest {};

TEST_F(OneTrialStage, CountsTheStagesEventForTheWorksVariant) {
    ChooseVariant(4);
    AdvanceStage();
    TGraphFreqDialog* stage = MainForm->GraphFreqDialog1;
    auto* panel = stage->findChild<TOneTrialPanel*>("OneTrialPanel");
    ASSERT_NE(panel, nullptr);
    auto* button = stage->findChild<QPushButton*>("OneTrialButton");
    ASSERT_TRUE(button && button->isEnabled());
    const QChar shown = QChar('A' + stage->ComboBox1->currentIndex());
    for (int t = 0; t < 40; ++t) button->click();
    EXPECT_EQ(panel->Trials(), 40);
    EXPECT_TRUE(panel->CountLabel->text().startsWith(shown))
        << panel->CountLabel->text().toStdString();
    // Variant 4's outcomes: three dice, 216 of them.
    ASSERT_GE(panel->LastOutcome(), 0);
    EXPECT_LT(panel->LastOutcome(), int(BuiltinVariant(4).Outcomes.Items.size()));
    EXPECT_EQ(BuiltinVariant(4).Outcomes.Items.size(), 216u);
    stage->ComboBox1->setCurrentIndex(3);
    EXPECT_TRUE(panel->CountLabel->text().startsWith('D'))
        << panel->CountLabel->text().toStdString();
    EXPECT_TRUE(panel->CountLabel->text().contains(QString::number(panel->CountOf('D'))));
}

// Clicked again and again on one spot, the button is still there: the texts
// under it change their length from trial to trial (no event, all six, a
// growing count), not the place of the panel. Variant 16 has the longest
// outcomes; the main window is laid out as on a screen after each click.
TEST_F(OneTrialStage, TheButtonStaysPutAsTheTextsUnderItChange) {
    for (int variant : {1, 16}) {
        SCOPED_TRACE(variant);
        ChooseVariant(variant);
        AdvanceStage();
        MainForm->show();
        TGraphFreqDialog* stage = MainForm->GraphFreqDialog1;
        auto* button = stage->findChild<QPushButton*>("OneTrialButton");
        ASSERT_NE(button, nullptr);
        QCoreApplication::processEvents();
        const QPoint at = button->mapTo(MainForm, QPoint(0, 0));
        QStringList texts;
        for (int t = 0; t < 60; ++t) {
            button->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            ASSERT_EQ(button->mapTo(MainForm, QPoint(0, 0)), at) << "trial " << t + 1;
            texts << stage->findChild<QLabel*>("OneTrialEvents")->text();
        }
        // The texts did change, so the check above had something to hold.
        texts.removeDuplicates();
        EXPECT_GT(texts.size(), 2);
    }
}

}  // namespace
