// The windows on the screen they open on: run once per screen size and scale
// factor (ctest sets the offscreen platform's screen and QT_SCALE_FACTOR), so
// that a laptop at 125 % and a large screen at 200 % are both looked at.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "calculator/calcform.h"
#include "model/relations.h"
#include "platform/application.h"
#include "platform/language.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/windowplace.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "stagekit/inputdlg.h"
#include "stages/calcprobdlg.h"
#include "support/guitest.h"
#include "support/honestwork.h"

namespace {

using ScreenFit = FormsTest;

// The least client size the main window is made for; a screen smaller than
// it (a 1024x768 screen at 200 %) gets the window as large as it can be, with
// the stage scrolling, and is not held to the checks that need the room.
const QSize kLeast(760, 480);

QRect Area() {
    return MainForm->screen()->availableGeometry();
}

QString Case() {
    const QRect a = Area();
    return QStringLiteral("screen %1x%2 logical, scale %3")
        .arg(a.width())
        .arg(a.height())
        .arg(MainForm->screen()->devicePixelRatio());
}

bool ScreenHoldsTheLeastWindow() {
    const QSize frame = MainForm->frameGeometry().size() - MainForm->size();
    return Area().width() >= kLeast.width() + frame.width() &&
           Area().height() >= kLeast.height() + frame.height();
}

QRect Global(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The part of `w` that can be seen: cut by every parent up to its window.
QRect Seen(const QWidget* w) {
    QRect r = Global(w);
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= Global(p);
        if (p->isWindow()) break;
    }
    return r;
}

bool WhollySeen(const QWidget* w) {
    return w->isVisible() && Seen(w) == Global(w);
}

// The controls of a stage a student reads or uses: labels, buttons, fields,
// lists, tables and charts, each taken whole (a table's own scroll bars and
// a combo box's parts are the table's and the box's).
QList<QWidget*> Controls(QWidget* root) {
    QList<QWidget*> found;
    std::function<void(QWidget*)> walk = [&](QWidget* w) {
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isHidden() || c->isWindow()) continue;
            const bool leaf = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
                              qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
                              qobject_cast<QAbstractScrollArea*>(c);
            if (leaf) {
                if (!(qobject_cast<QLabel*>(c) && qobject_cast<QLabel*>(c)->text().isEmpty()))
                    found << c;
            } else {
                walk(c);
            }
        }
    };
    walk(root);
    return found;
}

// A text is elided or cut when its control is narrower (or, wrapped, lower)
// than the text needs.
std::string Cut(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QRect room = l->contentsRect();
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height()) return "wrapped text cut";
            return {};
        }
        const QSize need = l->fontMetrics().size(0, l->text());
        if (need.width() > room.width() || need.height() > room.height()) return "text cut";
        return {};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text().isEmpty()) return {};
        QStyle* style = b->style();
        int need = b->fontMetrics().horizontalAdvance(b->text());
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            need += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        else
            need += 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        if (b->width() < need) return "caption cut";
    }
    return {};
}

std::string Name(const QWidget* w) {
    return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName())
        .toStdString();
}

// No two of `controls` cover each other.
void ExpectApart(const QList<QWidget*>& controls, const std::string& where) {
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Global(controls[i]).intersects(Global(controls[j])))
                << where << " " << Name(controls[i]) << " overlaps " << Name(controls[j]);
}

// Every control of the current stage can be brought into view, has its text
// whole and covers no other. A stage still placed by coordinates keeps its
// drawn size: it is reached by scrolling where the room is smaller, and its
// controls stand where they were drawn; a stage on layouts is held to every
// control wholly in view and apart.
void ExpectStageWhole(const std::string& where, bool windowAsOpened = true) {
    QWidget* frame = MainForm->CurrentFrame;
    ASSERT_NE(frame, nullptr);
    const bool laidOut = frame->layout() != nullptr;
    const QList<QWidget*> controls = Controls(frame);
    ASSERT_FALSE(controls.isEmpty()) << where;
    // What the event loop would settle before the student sees the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* c : controls) {
        MainForm->StageArea->ensureWidgetVisible(c, 0, 0);
        const QRect seen = Seen(c);
        EXPECT_FALSE(seen.isEmpty()) << where << " " << Name(c) << " cannot be brought into view";
        if (laidOut || c->width() <= MainForm->StageArea->viewport()->width())
            EXPECT_EQ(seen.width(), c->width()) << where << " " << Name(c) << " is cut across";
        EXPECT_EQ(Cut(c), "") << where << " " << Name(c);
    }
    if (laidOut) ExpectApart(controls, where);
    // As the window opens, the stage scrolls only where it can grow no further.
    const bool scrolls = MainForm->StageArea->verticalScrollBar()->isVisible() ||
                         MainForm->StageArea->horizontalScrollBar()->isVisible();
    if (scrolls && windowAsOpened) {
        const QRect f = MainForm->frameGeometry();
        EXPECT_TRUE(f.height() == Area().height() || f.width() == Area().width())
            << where << ": the stage scrolls in a window that could still grow";
    }
}

void ExpectBarsWhole() {
    const QRect window = Global(MainForm);
    // The parts of the main window stand apart.
    ExpectApart({MainForm->ToolBar1, MainForm->MainText, MainForm->ProgressView,
                 MainForm->StageArea, MainForm->StatusBar1},
                "main window");
    for (QWidget* bar :
         {static_cast<QWidget*>(MainForm->ToolBar1), static_cast<QWidget*>(MainForm->StatusBar1)}) {
        EXPECT_TRUE(WhollySeen(bar)) << Name(bar);
        EXPECT_TRUE(window.contains(Global(bar))) << Name(bar);
    }
    for (QAction* a : {MainForm->WorkExit, MainForm->WorkNew, MainForm->CalcShow,
                       MainForm->NavigPrev, MainForm->NavigNext}) {
        QWidget* button = MainForm->ToolBar1->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(WhollySeen(button)) << a->objectName().toStdString();
    }
    // The three panels of the status bar, their texts whole.
    for (int i = 0; i < 3; ++i) {
        auto* panel =
            Find<QLabel>(MainForm->StatusBar1, qPrintable(QStringLiteral("StatusPanel%1").arg(i)));
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(WhollySeen(panel)) << i;
        EXPECT_EQ(Cut(panel), "") << "panel " << i << ": " << panel->text().toStdString();
    }
}

}  // namespace

TEST_F(ScreenFit, WindowsLieInsideTheAvailableGeometry) {
    SCOPED_TRACE(Case().toStdString());
    EXPECT_TRUE(Area().contains(MainForm->frameGeometry()));
    EXPECT_TRUE(Area().contains(Form3->frameGeometry()));
    // The window opens at its design size where the screen holds it.
    const QSize outer = MainForm->frameGeometry().size() - MainForm->size();
    const QSize design(796, 629);
    if (Area().width() >= design.width() + outer.width())
        EXPECT_GE(MainForm->width(), design.width());
    else
        EXPECT_EQ(MainForm->frameGeometry().width(), Area().width());
    if (Area().height() >= design.height() + outer.height())
        EXPECT_GE(MainForm->height(), design.height());
    else
        EXPECT_EQ(MainForm->frameGeometry().height(), Area().height());
    // Resizable and with the system buttons, never smaller than the screen allows.
    EXPECT_LT(MainForm->minimumWidth(), MainForm->maximumWidth());
    EXPECT_TRUE(MainForm->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(MainForm->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_LE(MainForm->minimumWidth() + outer.width(), Area().width());
    EXPECT_LE(MainForm->minimumHeight() + outer.height(), Area().height());
    // The calculator is a tool window of the main window, with the program's icon.
    EXPECT_EQ(Form3->parentWidget(), MainForm);
    EXPECT_EQ(Form3->windowType(), Qt::Tool);
    EXPECT_FALSE(Form3->windowIcon().isNull());

    // Every variant's stages keep both windows on the screen.
    for (int n : {1, 16}) {
        ChooseVariant(n);
        for (int s = 0; s < 8; ++s) {
            EXPECT_TRUE(Area().contains(MainForm->frameGeometry())) << n << "/" << s;
            EXPECT_TRUE(Area().contains(Form3->frameGeometry())) << n << "/" << s;
            AdvanceStage();
        }
    }
}

TEST_F(ScreenFit, ToolBarStatusBarAndEveryStageControlAreWhole) {
    SCOPED_TRACE(Case().toStdString());
    if (!ScreenHoldsTheLeastWindow()) {
        // The window still has its bars and the way on, whole.
        for (QAction* a : {MainForm->NavigPrev, MainForm->NavigNext})
            EXPECT_TRUE(WhollySeen(MainForm->ToolBar1->widgetForAction(a)));
        EXPECT_TRUE(WhollySeen(MainForm->StatusBar1));
        GTEST_SKIP() << "the screen is smaller than the window's least size";
    }
    ExpectBarsWhole();
    for (int n : {1, 16}) {
        ChooseVariant(n);
        for (int s = 0; s < 8; ++s) {
            const std::string where =
                "variant " + std::to_string(n) + " stage " + std::to_string(s);
            ExpectStageWhole(where);
            ExpectBarsWhole();
            EXPECT_TRUE(WhollySeen(MainForm->MainText)) << where;
            EXPECT_EQ(Cut(MainForm->MainText), "") << where;
            AdvanceStage();
        }
        EXPECT_TRUE(WhollySeen(MainForm->FinalLabel));
        EXPECT_EQ(Cut(MainForm->FinalLabel), "");
    }
}

TEST_F(ScreenFit, CalculatorControlsAreWhole) {
    SCOPED_TRACE(Case().toStdString());
    Form3->show();
    QCoreApplication::processEvents();
    const QList<QWidget*> controls = Controls(Form3);
    ASSERT_GE(controls.size(), 23);
    for (QWidget* c : controls) {
        EXPECT_TRUE(WhollySeen(c)) << Name(c);
        EXPECT_EQ(Cut(c), "") << Name(c);
    }
}

TEST_F(ScreenFit, CalculatorLeavesTheProblemTextAndTheAnswerFieldClear) {
    SCOPED_TRACE(Case().toStdString());
    // A screen narrower than the window's design width (1024x768 at 150 %)
    // has no place for the calculator clear of both: it takes the place that
    // covers the least of them.
    if (!ScreenHoldsTheLeastWindow() || Area().width() < 796)
        GTEST_SKIP() << "the screen is narrower than the window's design width";
    for (int n : {1, 16}) {
        ChooseVariant(n);
        ASSERT_EQ(MainForm->Work.Stage, 0);
        auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
        const QRect calculator = Form3->frameGeometry();
        EXPECT_FALSE(calculator.intersects(Global(edit))) << "variant " << n;
        EXPECT_FALSE(calculator.intersects(Global(MainForm->MainText))) << "variant " << n;
        // Where the screen has room right of the window, it stands there.
        if (Area().right() - MainForm->frameGeometry().right() >= calculator.width())
            EXPECT_FALSE(calculator.intersects(MainForm->frameGeometry()));
    }
}

TEST_F(ScreenFit, ResizingFromTheLeastSizeGrowsTheStageAndKeepsItsControls) {
    SCOPED_TRACE(Case().toStdString());
    if (!ScreenHoldsTheLeastWindow()) GTEST_SKIP() << "the screen is smaller than the window";
    ChooseVariant(1);
    for (int s = 0; s < 8; ++s) {
        const std::string where = "stage " + std::to_string(s);
        QWidget* frame = MainForm->CurrentFrame;
        // The order Tab takes and the names read stay as they are.
        QStringList order, names;
        for (QWidget* c : Controls(frame)) {
            names << NameToBeRead(c);
            if (c->focusPolicy() & Qt::TabFocus) order << c->objectName();
        }
        MainForm->resize(MainForm->minimumSize());
        QCoreApplication::processEvents();
        const QSize small = MainForm->StageArea->viewport()->size();
        const QSize smallFrame = frame->size();
        MainForm->resize(1920, 1080);
        QCoreApplication::processEvents();
        const QSize large = MainForm->StageArea->viewport()->size();
        EXPECT_GT(large.width(), small.width()) << where;
        EXPECT_GT(large.height(), small.height()) << where;
        // The stage takes the room it is given.
        EXPECT_GT(frame->width(), smallFrame.width()) << where;
        EXPECT_GT(frame->height(), smallFrame.height()) << where;
        // With the room of a large screen every control is wholly in view.
        for (QWidget* c : Controls(frame)) EXPECT_TRUE(WhollySeen(c)) << where << " " << Name(c);
        QStringList orderAfter, namesAfter;
        for (QWidget* c : Controls(frame)) {
            namesAfter << NameToBeRead(c);
            if (c->focusPolicy() & Qt::TabFocus) orderAfter << c->objectName();
        }
        EXPECT_EQ(orderAfter, order) << where;
        EXPECT_EQ(namesAfter, names) << where;
        MainForm->resize(MainForm->minimumSize());
        QCoreApplication::processEvents();
        ExpectStageWhole(where + " at the least size", false);
        AdvanceStage();
    }
}

namespace {

// The windows again as at the next start, with what the settings hold then.
void Restart(const std::function<void(QSettings&)>& write) {
    DestroyForms();
    {
        QSettings settings;
        write(settings);
    }
    CreateForms();
}

}  // namespace

TEST_F(ScreenFit, PlacesAreKeptBetweenRunsAndNeverRestoredOffTheScreen) {
    SCOPED_TRACE(Case().toStdString());
    if (!ScreenHoldsTheLeastWindow()) GTEST_SKIP() << "the screen is smaller than the window";
    const QRect area = Area();
    // A place the student chose comes back as it was.
    const QRect chosen(area.topLeft() + QPoint(20, 20), kLeast + QSize(10, 10));
    MainForm->setGeometry(chosen);
    MainForm->Splitter1->setSizes({300, chosen.width() - 300});
    const QList<int> splitter = MainForm->Splitter1->sizes();
    Form3->move(area.topLeft() + QPoint(5, area.height() - Form3->frameGeometry().height() - 5));
    const QPoint calculator = Form3->pos();
    MainForm->SaveWindowPlaces();
    Restart([](QSettings&) {});
    EXPECT_EQ(MainForm->geometry(), chosen);
    EXPECT_EQ(MainForm->Splitter1->sizes(), splitter);
    EXPECT_EQ(Form3->pos(), calculator);

    // Places no screen holds any more, or larger than the screen: brought
    // back inside it.
    const struct {
        const char* name;
        QRect main;
        QPoint calculator;
    } cases[] = {
        {"monitor gone right", QRect(area.right() + 2000, 100, 796, 629),
         QPoint(area.right() + 2500, 50)},
        {"monitor gone above", QRect(100, -3000, 796, 629), QPoint(50, -2600)},
        {"larger than the screen", QRect(area.topLeft(), area.size() * 2), area.bottomRight()},
        // What a Wayland session once read back: the title bars above the top.
        {"title bars above the screen", QRect(area.left() - 3, area.top() - 30, 796, 629),
         area.topLeft() + QPoint(-3, -30)},
    };
    for (const auto& c : cases) {
        Restart([&](QSettings& s) {
            s.setValue(settingskey::kMainGeometry, c.main);
            s.setValue(settingskey::kCalculatorPosition, c.calculator);
        });
        EXPECT_TRUE(area.contains(MainForm->frameGeometry())) << c.name;
        EXPECT_TRUE(area.contains(Form3->frameGeometry())) << c.name;
        EXPECT_GE(MainForm->width(), MainForm->minimumWidth()) << c.name;
    }

    // A maximised window opens maximised again.
    Restart([](QSettings& s) { s.setValue(settingskey::kMainMaximized, true); });
    EXPECT_TRUE(MainForm->windowState() & Qt::WindowMaximized);
    // A calculator the window placed itself is placed afresh next time.
    Restart([](QSettings& s) { s.clear(); });
    MainForm->SaveWindowPlaces();
    EXPECT_FALSE(QSettings().contains(settingskey::kCalculatorPosition));
}

// The window keeps the size it was given while the student goes through the
// work: a verdict, a worked solution, a run or a new stage never widens it.
TEST_F(ScreenFit, TheWindowKeepsItsSizeThroughTheWork) {
    SCOPED_TRACE(Case().toStdString());
    for (const char* language : {"ru", "en"}) {
        DestroyForms();
        InstallTranslators(QString::fromLatin1(language));
        QSettings().clear();
        CreateForms();
        // The tallest stages, the longest hint under the answer field, the
        // longest problem text.
        for (int n : {2, 11, 16}) {
            ChooseVariant(n);
            QCoreApplication::processEvents();
            const QSize size = MainForm->size();
            WalkErring([&](const std::string& step) {
                QCoreApplication::processEvents();
                EXPECT_EQ(MainForm->size(), size)
                    << language << " variant " << n << ", " << step << "; stage pane needs "
                    << MainForm->StagePane->minimumSizeHint().width() << "x"
                    << MainForm->StagePane->minimumSizeHint().height();
            });
            EXPECT_TRUE(MainForm->Work.Finished()) << n;
        }
    }
    InstallTranslators("ru");
}

// The calculator opens beside the work wherever the screen has room for it
// there in one of its arrangements (tall on a laptop at 125 %), in either
// language, and stays there as the student goes through the stages.
TEST_F(ScreenFit, TheCalculatorOpensBesideTheWorkWhereTheScreenHasRoom) {
    SCOPED_TRACE(Case().toStdString());
    for (const char* language : {"ru", "en"}) {
        DestroyForms();
        InstallTranslators(QString::fromLatin1(language));
        QSettings().clear();
        CreateForms();
        // The narrowest the calculator can be, frame included.
        const int frame = Form3->frameGeometry().width() - Form3->width();
        TForm3 narrow;
        narrow.SetTall(true);
        const int least = narrow.width() + frame;
        EXPECT_LT(narrow.width(), TForm3().width()) << language;
        const QRect area = Area();
        const bool room = area.right() - MainForm->frameGeometry().right() >= least + 6 ||
                          MainForm->frameGeometry().left() - area.left() >= least + 6;
        if (!room) {
            // Nowhere beside the work: it opens by itself only where it
            // leaves the problem text and the bars clear and covers at most
            // half of the stage (not on 1366x768 at 200 %); F2 brings it.
            if (Form3->isVisible()) {
                const QRect calculator = Form3->frameGeometry();
                for (QWidget* w : {static_cast<QWidget*>(MainForm->MainText),
                                   static_cast<QWidget*>(MainForm->ToolBar1),
                                   static_cast<QWidget*>(MainForm->StatusBar1)})
                    EXPECT_FALSE(calculator.intersects(Global(w))) << language << " " << Name(w);
                const QRect stage = Global(MainForm->StageArea);
                const QRect covered = calculator & stage;
                EXPECT_LE(2 * covered.width() * covered.height(), stage.width() * stage.height())
                    << language;
            }
            MainForm->CalcShow->trigger();
            EXPECT_TRUE(Form3->isVisible()) << language;
            EXPECT_TRUE(area.contains(Form3->frameGeometry())) << language;
            continue;
        }
        for (int n : {1, 16}) {
            ChooseVariant(n);
            for (int s = 0; s < 8; ++s) {
                QCoreApplication::processEvents();
                const std::string where = std::string(language) + " variant " + std::to_string(n) +
                                          " stage " + std::to_string(s);
                EXPECT_TRUE(area.contains(Form3->frameGeometry())) << where;
                EXPECT_FALSE(Form3->frameGeometry().intersects(MainForm->frameGeometry())) << where;
                // Its own controls whole, a message under the value included.
                for (QWidget* c : Controls(Form3)) {
                    EXPECT_TRUE(WhollySeen(c)) << where << " " << Name(c);
                    EXPECT_EQ(Cut(c), "") << where << " " << Name(c);
                }
                AdvanceStage();
            }
        }
        // Where only the tall one stands beside the work, a message is read
        // whole under its narrow value field.
        if (Form3->Tall()) {
            Form3->Edit1->setText(QStringLiteral("1/(2-2)+)"));
            Form3->Button1->click();
            QCoreApplication::processEvents();
            EXPECT_TRUE(WhollySeen(Form3->ResultMessage)) << language;
            EXPECT_EQ(Form3->ResultMessage->text(), Form3->Edit2->text());
            EXPECT_EQ(Cut(Form3->ResultMessage), "") << language;
        }
    }
    InstallTranslators("ru");
}

// A small screen at a large scale (1366x768 at 200 %): each stage scrolls
// down only, never across, and no text of it, of the problem or of the bars
// is cut. The tree makes way for the stage where both do not fit.
TEST_F(ScreenFit, AStageScrollsOneWayOnlyAndNoTextIsCut) {
    SCOPED_TRACE(Case().toStdString());
    // Narrower than this (1024x768 at 200 %) the widest stage has no room
    // even alone.
    if (Area().width() < 683) GTEST_SKIP() << "the screen is narrower than the widest stage";
    for (const char* language : {"ru", "en"}) {
        DestroyForms();
        InstallTranslators(QString::fromLatin1(language));
        QSettings().clear();
        CreateForms();
        for (int n : {1, 16}) {
            ChooseVariant(n);
            for (int s = 0; s < 8; ++s) {
                QCoreApplication::processEvents();
                const std::string where = std::string(language) + " variant " + std::to_string(n) +
                                          " stage " + std::to_string(s);
                EXPECT_FALSE(MainForm->StageArea->horizontalScrollBar()->isVisible()) << where;
                EXPECT_LE(MainForm->StagePane->minimumSizeHint().width(),
                          MainForm->StageArea->viewport()->width())
                    << where;
                QList<QWidget*> texts = Controls(MainForm->CurrentFrame);
                texts << MainForm->MainText;
                for (int i = 0; i < 3; ++i)
                    texts << Find<QLabel>(MainForm->StatusBar1,
                                          qPrintable(QStringLiteral("StatusPanel%1").arg(i)));
                for (QWidget* c : texts) {
                    if (qobject_cast<QLabel*>(c)) {
                        EXPECT_EQ(Cut(c), "") << where << " " << Name(c);
                    }
                }
                // The bars' panels stand apart; the aim is one line where the
                // screen holds the window at its least size.
                auto* aim = MainForm->StatusBar1->findChild<QLabel*>("StatusPanel0");
                ExpectApart({aim, MainForm->StatusBar1->findChild<QLabel*>("StatusPanel1")}, where);
                if (ScreenHoldsTheLeastWindow()) {
                    EXPECT_LT(aim->heightForWidth(aim->width()),
                              2 * aim->fontMetrics().lineSpacing())
                        << where << " " << aim->text().toStdString();
                }
                AdvanceStage();
            }
        }
    }
    InstallTranslators("ru");
}

namespace {

// A dialog as it opens: on the screen, and every text, field and button of
// it whole, in view and apart from the others.
void ExpectDialogWhole(QWidget* dialog, const std::string& where) {
    ASSERT_NE(dialog, nullptr) << where << ": no dialog opened";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Area().contains(dialog->frameGeometry())) << where;
    EXPECT_GE(dialog->width(), dialog->minimumSizeHint().width()) << where;
    EXPECT_GE(dialog->height(), dialog->minimumSizeHint().height()) << where;
    const QList<QWidget*> controls = Controls(dialog);
    EXPECT_FALSE(controls.isEmpty()) << where;
    for (QWidget* c : controls) {
        EXPECT_TRUE(WhollySeen(c)) << where << " " << Name(c);
        EXPECT_EQ(Cut(c), "") << where << " " << Name(c);
    }
    ExpectApart(controls, where);
}

}  // namespace

// Every dialog of the work grows with the application font (a 20-point
// desktop font included): none cuts a text or lays one control over another.
TEST_F(ScreenFit, EveryDialogHoldsItsControlsWhole) {
    SCOPED_TRACE(Case().toStdString());
    if (!ScreenHoldsTheLeastWindow()) GTEST_SKIP() << "the screen is smaller than the window";
    const auto modal = [](const std::string& name, const std::function<void()>& open) {
        bool seen = false;
        AnswerNextModal([&](QWidget* dialog) {
            seen = true;
            ExpectDialogWhole(dialog, name);
            if (auto* box = qobject_cast<QDialog*>(dialog)) box->reject();
        });
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 3000)) << name;
    };
    modal("the variant selection", [] { MainForm->WorkNew->trigger(); });
    QAction* about = MainForm->findChild<QAction*>("HelpAbout");
    ASSERT_NE(about, nullptr);
    modal("the About box", [about] { about->trigger(); });
    ChooseVariant(16);
    modal("the student's name for the report", [] { MainForm->ReportSave->trigger(); });
    modal("the question before the work is left", [] { MainForm->WorkExit->trigger(); });
    ASSERT_TRUE(MainForm->isVisible());
    // The outcomes of the experiment, beside the stage.
    Find<QPushButton>(MainForm->CurrentFrame, "OutcomesButton")->click();
    QDialog* outcomes = MainForm->CurrentFrame->findChild<QDialog*>();
    ExpectDialogWhole(outcomes, "the outcomes view");
    if (outcomes) outcomes->hide();
    // The question on the probabilities of a relation stage, asked once its
    // ticks are right.
    AdvanceStage();
    AdvanceStage();
    TLabWork& w = MainForm->Work;
    const TTask& task = w.Stages[std::size_t(w.Stage)].Task;
    for (int k = 0; k < 6; ++k)
        Find<QCheckBox>(MainForm->CurrentFrame, QStringLiteral("CheckBox%1").arg(k + 1).toLatin1())
            ->setChecked(Relation(KindOf(w.Stage), w.Experiment(),
                                  task.Statements[std::size_t(3 * k)],
                                  task.Statements[std::size_t(3 * k + 1)]));
    bool asked = false;
    AnswerNextModal([&](QWidget* dialog) {
        asked = true;
        ExpectDialogWhole(dialog, "the question on probabilities");
        auto* d = qobject_cast<TInputDialog*>(dialog);
        ASSERT_NE(d, nullptr);
        for (int r = 0; r < 3; ++r)
            if (!d->Edits[std::size_t(r)]->isHidden())
                d->Edits[std::size_t(r)]->setText(ProbabilityText(d->Expected[std::size_t(r)]));
        d->OKBtn->click();
    });
    PressNext();
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }, 3000));
}
