// The places of the windows are kept as soon as they settle after a change,
// not only when the program is closed: a logout or a kill forgets none.
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <functional>

#include "calculator/calcform.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/windowplace.h"
#include "shell/windowplacement.h"
#include "support/guitest.h"

namespace {

class WindowPlaces : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        MainForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
        Form3->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
        // What the start itself placed is settled and forgotten.
        QTest::qWait(800);
        QSettings().clear();
    }
};

QVariant Setting(const QString& key) {
    return QSettings().value(key);
}

// Drags the splitter's handle `dx` pixels as the mouse does.
void DragSplitter(int dx) {
    QSplitterHandle* handle = MainForm->Splitter1->handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(dx, 0)),
                     handle->mapToGlobal(QPointF(middle + QPoint(dx, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(dx, 0));
}

}  // namespace

TEST_F(WindowPlaces, EachChangeIsKeptOnceItSettlesWithoutAClose) {
    const struct {
        const char* change;
        std::function<void()> make;
        QString key;
        // What the setting must then hold, read from the windows.
        std::function<QVariant()> expected;
    } cases[] = {
        {"main window moved", [] { MainForm->move(MainForm->pos() + QPoint(17, 11)); },
         settingskey::kMainGeometry, [] { return QVariant(MainForm->normalGeometry()); }},
        {"main window resized", [] { MainForm->resize(MainForm->size() + QSize(-23, -19)); },
         settingskey::kMainGeometry, [] { return QVariant(MainForm->normalGeometry()); }},
        {"splitter dragged", [] { DragSplitter(40); }, settingskey::kMainSplitter,
         [] { return QVariant(MainForm->Splitter1->saveState()); }},
        {"calculator moved", [] { Form3->move(Form3->pos() + QPoint(-31, 13)); },
         settingskey::kCalculatorPosition, [] { return QVariant(Form3->pos()); }},
    };
    for (const auto& c : cases) {
        QSettings().clear();
        const QVariant before = c.expected();
        c.make();
        ASSERT_NE(c.expected(), before) << c.change << ": nothing changed";
        // Not at every event of a drag: a moment after the last.
        EXPECT_FALSE(QSettings().contains(c.key)) << c.change;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Setting(c.key) == c.expected(); }, 5000))
            << c.change;
        EXPECT_TRUE(MainForm->isVisible()) << c.change;
    }
}

// Under Wayland no window knows where it stands: the places are not kept
// (a size is, without a place), so that the next start, under X11 or on
// another screen, puts no title bar off the screen.
TEST_F(WindowPlaces, UnderWaylandThePlacesAreNotKept) {
    const struct {
        const char* platform;
        bool known;
    } platforms[] = {{"xcb", true},      {"offscreen", true},    {"windows", true},
                     {"wayland", false}, {"wayland-egl", false}, {"Wayland", false}};
    for (const auto& p : platforms)
        EXPECT_EQ(TWindowPlacement::PlacesKnown(QString::fromLatin1(p.platform)), p.known)
            << p.platform;

    MainForm->Placement()->UsePlatform(QStringLiteral("wayland"));
    MainForm->move(MainForm->pos() + QPoint(31, 7));
    Form3->move(Form3->pos() + QPoint(-13, 9));
    QTest::qWait(800);
    MainForm->SaveWindowPlaces();
    EXPECT_FALSE(QSettings().contains(settingskey::kCalculatorPosition));
    const QRect kept = Setting(settingskey::kMainGeometry).toRect();
    EXPECT_EQ(kept.topLeft(), QPoint(0, 0));
    EXPECT_EQ(kept.size(), MainForm->normalGeometry().size());
    EXPECT_TRUE(QSettings().contains(settingskey::kMainSplitter));

    // Back on a platform that knows places, they are kept again.
    MainForm->Placement()->UsePlatform(QStringLiteral("xcb"));
    MainForm->SaveWindowPlaces();
    EXPECT_EQ(Setting(settingskey::kMainGeometry).toRect(), MainForm->normalGeometry());
    EXPECT_EQ(Setting(settingskey::kCalculatorPosition).toPoint(), Form3->pos());
}

// The calculator the student put somewhere opens there at the next start, in
// the arrangement it had: a tall one stays tall, a wide one wide, whatever
// the window would have chosen itself on this screen.
TEST_F(WindowPlaces, TheCalculatorComesBackWhereAndAsTheStudentLeftIt) {
    for (const bool tall : {true, false}) {
        Form3->SetTall(tall);
        const QRect area = Form3->screen()->availableGeometry();
        const QPoint there = area.topLeft() + QPoint(37 + (tall ? 0 : 11), 29);
        Form3->move(there);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return Setting(settingskey::kCalculatorPosition) == QVariant(Form3->pos()); },
            5000));
        EXPECT_EQ(Setting(settingskey::kCalculatorTall).toBool(), tall);
        const QSize size = Form3->size();
        DestroyForms();
        CreateForms();
        EXPECT_EQ(Form3->Tall(), tall);
        EXPECT_EQ(Form3->pos(), there);
        EXPECT_EQ(Form3->size(), size);
        QTest::qWait(800);
    }
    // Put back beside the window by the window itself, it is chosen afresh.
    MainForm->Placement()->PlaceCalculatorBeside();
    MainForm->SaveWindowPlaces();
    EXPECT_FALSE(QSettings().contains(settingskey::kCalculatorPosition));
    EXPECT_FALSE(QSettings().contains(settingskey::kCalculatorTall));
}
