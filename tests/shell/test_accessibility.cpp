// What a screen reader hears and what a student with a large font or a dark
// desktop sees: announcements on the focused control, names and descriptions
// of the controls, colours checked against the palette, icons of the theme,
// fonts that follow the application font.
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <set>

#include "calculator/calcform.h"
#include "platform/announce.h"
#include "platform/contrast.h"
#include "platform/designfont.h"
#include "platform/exprfield.h"
#include "platform/icons.h"
#include "platform/stringgrid.h"
#include "shell/announcements.h"
#include "shell/finishsummary.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/progresstree.h"
#include "shell/stagelist.h"
#include "stagekit/outcomesview.h"
#include "stagekit/simrun.h"
#include "stages/calcprobdlg.h"
#include "stages/graphfreqdlg.h"
#include "stages/inclsimdlg.h"
#include "stages/indepdlg.h"
#include "stages/judging.h"
#include "support/guitest.h"

namespace {

class Accessibility : public FormsTest {
  protected:
    void SetUp() override {
        FormsTest::SetUp();
        QLocale::setDefault(QLocale::c());
    }
    static void Focus(QWidget* w) {
        MainForm->show();
        w->window()->show();
        QCoreApplication::processEvents();
        w->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w->window(); }));
        w->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
    }
    // What `w` says now as its description, once the event loop has turned
    // (the change of the description is what a screen reader is sent; the
    // AT-SPI test listens to it on the bus).
    static QString Said(QWidget* w) {
        QCoreApplication::processEvents();
        return w->accessibleDescription();
    }
};

}  // namespace

TEST_F(Accessibility, VerdictsAndTheirConsequencesAreSaidOnTheFocusedField) {
    ChooseVariant(1);
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    Focus(edit);
    const QChar event = QChar(MainForm->Work.Current().Task.Event);
    const QString right = judging::FractionText(judging::P(event));
    ASSERT_FALSE(right.isEmpty());
    const struct {
        QString typed;
        QStringList said;  // each of these, in this order
    } cases[] = {
        // Not readable: judged nothing, the field says why.
        {"1/2+", {"ожидалось число"}},
        {"7", {QStringLiteral("P(%1): 7 — неправильный ответ").arg(event), "Осталось попыток: 2."}},
        // The same wrong answer again is said again.
        {"7", {QStringLiteral("P(%1): 7 — неправильный ответ").arg(event), "Осталось попыток: 1."}},
        {right,
         {QStringLiteral("P(%1): %2 — правильный ответ").arg(event, right), "Этап пройден."}},
    };
    for (const auto& c : cases) {
        edit->setText(c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // A right answer moves on: the focus goes with it.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        const QString said = Said(focused);
        qsizetype from = 0;
        for (const QString& part : c.said) {
            const qsizetype at = said.indexOf(part, from);
            EXPECT_GE(at, 0) << c.typed.toStdString() << ": «" << part.toStdString() << "» not in «"
                             << said.toStdString() << "»";
            if (at >= 0) from = at + part.size();
        }
    }
    EXPECT_EQ(MainForm->Work.Stage, 1);
}

TEST_F(Accessibility, ARenewalIsSaidWithTheOldAnswerAndTheNewTask) {
    ChooseVariant(1);
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    Focus(edit);
    const QChar before = QChar(MainForm->Work.Current().Task.Event);
    QString said;
    for (int i = 0; i < 3; ++i) {
        edit->setText("7");
        QTest::keyClick(edit, Qt::Key_Return);
        said = Said(QApplication::focusWidget());
    }
    const QChar after = QChar(MainForm->Work.Current().Task.Event);
    EXPECT_TRUE(said.contains(QStringLiteral("P(%1): 7 — неправильный ответ").arg(before)))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Решение прежнего задания")) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Новое задание: вероятность события %1").arg(after)))
        << said.toStdString();
    // No attempts are counted down on a task that is gone.
    EXPECT_FALSE(said.contains("Осталось попыток")) << said.toStdString();
}

TEST_F(Accessibility, TheEndOfARunIsSaidWithItsLastFrequency) {
    ChooseVariant(1);
    AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 1);
    auto* run = Find<QPushButton>(MainForm->GraphFreqDialog1, "Button1");
    Focus(run);
    run->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainForm->GraphFreqDialog1->Run->Active(); }));
    const QString said = Said(QApplication::focusWidget());
    auto* grid = Find<TStringGrid>(MainForm->GraphFreqDialog1, "StringGrid1");
    const QString trials = grid->Cells(0, 10);
    const double shown = QLocale::c().toDouble(grid->Cells(1, 10));
    const QRegularExpression line(
        QStringLiteral("Запуск завершён: (\\d+) опытов, частота "
                       "события ([A-F]) равна ([0-9.]+)"));
    const QRegularExpressionMatch m = line.match(said);
    ASSERT_TRUE(m.hasMatch()) << said.toStdString();
    EXPECT_EQ(m.captured(1), trials);
    EXPECT_EQ(m.captured(2),
              QString(QChar('A' + MainForm->GraphFreqDialog1->ComboBox1->currentIndex())));
    EXPECT_NEAR(QLocale::c().toDouble(m.captured(3)), shown, 1e-3);
}

TEST_F(Accessibility, TheCalculatorSaysItsResultAndItsHistoryHoldsTheValues) {
    Focus(Form3->Edit1);
    const struct {
        const char* typed;
        const char* said;
    } cases[] = {{"1/2+1/4", "3/4 = 0.75"}, {"2/0", "деление на ноль"}, {"4/2", "2"}};
    for (const auto& c : cases) {
        Form3->Edit1->setText(c.typed);
        QTest::keyClick(Form3->Edit1, Qt::Key_Return);
        EXPECT_EQ(Said(Form3->Edit1).section(QChar('\n'), 0, 0), QString::fromUtf8(c.said))
            << c.typed;
        QListWidgetItem* line = Form3->ListBox1->item(Form3->ListBox1->count() - 1);
        EXPECT_EQ(line->text(), c.typed);
        EXPECT_EQ(line->data(Qt::AccessibleTextRole).toString(),
                  QStringLiteral("%1, результат: %2").arg(c.typed, QString::fromUtf8(c.said)));
    }
    // Restored lines are given their values too.
    Form3->SetHistoryLines({"1/3*3", "("});
    EXPECT_EQ(Form3->ListBox1->item(0)->data(Qt::AccessibleTextRole).toString(),
              "1/3*3, результат: 1");
    EXPECT_TRUE(Form3->ListBox1->item(1)
                    ->data(Qt::AccessibleTextRole)
                    .toString()
                    .startsWith("(, результат: ожидалось число"));
    // The value is a Tab stop with the value as its text.
    EXPECT_TRUE(Form3->Edit2->isEnabled());
    EXPECT_TRUE(Form3->Edit2->focusPolicy() & Qt::TabFocus);
}

TEST_F(Accessibility, AFieldFocusedAgainSaysItsInstructionOnly) {
    ChooseVariant(1);
    auto* edit = Find<QLineEdit>(MainForm->CalcProbDialg1, "Edit1");
    auto* button = Find<QPushButton>(MainForm->CalcProbDialg1, "CheckButton");
    auto* question = Find<QLabel>(MainForm->CalcProbDialg1, "Label1");
    Focus(edit);
    // The field is named by the question above it, so the question is not
    // said again as its description; the check button is described by it.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name).simplified(), question->text().simplified());
    EXPECT_EQ(OwnDescription(edit), "");
    EXPECT_TRUE(OwnDescription(button).startsWith("Вычислите вероятность события"))
        << OwnDescription(button).toStdString();
    const struct {
        QWidget* control;
        QWidget* elsewhere;
    } cases[] = {{edit, button}, {button, edit}};
    for (const auto& c : cases) {
        Focus(c.control);
        edit->setText("7");
        QTest::keyClick(c.control, c.control == edit ? Qt::Key_Return : Qt::Key_Space);
        const QString said = Said(c.control);
        EXPECT_TRUE(said.contains("неправильный ответ")) << said.toStdString();
        EXPECT_TRUE(said.endsWith(OwnDescription(c.control))) << said.toStdString();
        // Focused again, the control says what it is for, not the verdict.
        c.elsewhere->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(c.control->accessibleDescription(), OwnDescription(c.control));
    }
}

TEST_F(Accessibility, EveryControlSaysWhatItIsFor) {
    ChooseVariant(1);
    // The problem text is a Tab stop that can be read.
    EXPECT_TRUE(MainForm->MainText->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(MainForm->MainText->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_FALSE(MainForm->MainText->accessibleDescription().isEmpty());
    // An observation stage's controls are described by its title, and by
    // their own hint after it.
    auto* grid = Find<TStringGrid>(MainForm->GraphFreqDialog1, "StringGrid1");
    auto* run = Find<QPushButton>(MainForm->GraphFreqDialog1, "Button1");
    EXPECT_EQ(OwnDescription(run), StageNodeText(1));
    EXPECT_EQ(OwnDescription(grid), StageNodeText(1) + QChar('\n') + grid->toolTip());
    EXPECT_FALSE(grid->toolTip().isEmpty());
    // A combo box is named by its choice alone on the Linux accessibility
    // bus: what it asks reaches a reader as the label it is labelled by.
    const auto labelOf = [](QComboBox* box) -> QString {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        if (!a) return QStringLiteral("(no interface)");
        const auto labels = a->relations(QAccessible::Label);
        if (labels.size() != 1) return QStringLiteral("(%1 labels)").arg(labels.size());
        // Not shown: the box's items say on screen what it holds.
        EXPECT_FALSE(qobject_cast<QWidget*>(labels.front().first->object())->isVisible());
        return labels.front().first->text(QAccessible::Name);
    };
    AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 1);
    auto* eventBox = Find<QComboBox>(MainForm->GraphFreqDialog1, "ComboBox1");
    EXPECT_EQ(labelOf(eventBox), "Событие");
    AdvanceStage();
    AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 3);
    auto* statementBox = Find<QComboBox>(MainForm->InlcusionsSimDialog1, "ComboBox1");
    EXPECT_EQ(labelOf(statementBox), "Утверждение");
    for (int s = MainForm->Work.Stage; s < 6; ++s) AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 6);
    // Six fields asking the same are named by the pair of their statement.
    std::set<QString> names;
    for (int k = 0; k < 6; ++k) {
        auto* box = MainForm->IndependenceDialog1->CheckBoxes[std::size_t(k)];
        auto* edit = MainForm->IndependenceDialog1->Edits[std::size_t(k)];
        const QString pair = QStringLiteral("P(%1%2)")
                                 .arg(judging::FirstLetter(box->text()))
                                 .arg(judging::SecondLetter(box->text()));
        EXPECT_EQ(edit->accessibleName(), pair) << k;
        names.insert(edit->accessibleName());
        // The stage's instruction describes its boxes.
        EXPECT_TRUE(box->accessibleDescription().startsWith(
            MainForm->IndependenceDialog1->Label1->text().simplified()))
            << box->accessibleDescription().toStdString();
    }
    EXPECT_EQ(names.size(), 6u);
    AdvanceStage();
    AdvanceStage();
    ASSERT_TRUE(MainForm->Work.Finished());
    EXPECT_TRUE(MainForm->SummaryTable->focusPolicy() & Qt::TabFocus);
}

namespace {

// The three palettes a student meets: Fusion's own light one (Qt's default
// on a desktop that sets none), a dark one as dark desktop themes give, and
// the high-contrast one of desktops' accessibility settings (white and
// yellow on black, the selection in cyan).
QPalette Light() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}
QPalette Dark() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x6e, 0xb4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}
QPalette HighContrast() {
    QPalette p;
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::yellow);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, Qt::cyan);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// A frame as drawn: along the line of pixels from `outside` (the ground
// around the control) to `inside` (its fill), the pixel that stands out
// most from both; what it is measured by is the lesser of its two ratios.
struct DrawnFrame {
    QColor ground, frame, fill;
    double Least() const {
        return std::min(ContrastRatio(frame, ground), ContrastRatio(frame, fill));
    }
    std::string Said() const {
        return (frame.name() + " between " + ground.name() + " and " + fill.name()).toStdString();
    }
};

DrawnFrame FrameAcross(const QImage& image, QPoint outside, QPoint inside) {
    DrawnFrame d{image.pixelColor(outside), {}, image.pixelColor(inside)};
    const QPoint step((inside.x() > outside.x()) - (inside.x() < outside.x()),
                      (inside.y() > outside.y()) - (inside.y() < outside.y()));
    double best = 0;
    for (QPoint at = outside + step; at != inside; at += step) {
        const QColor c = image.pixelColor(at);
        const double least = std::min(ContrastRatio(c, d.ground), ContrastRatio(c, d.fill));
        if (least > best) best = least, d.frame = c;
    }
    return d;
}

// The control and a margin of its parent around it, as on screen.
QImage Shot(QWidget* w, int margin) {
    QCoreApplication::processEvents();
    return w->parentWidget()
        ->grab(w->geometry().adjusted(-margin, -margin, margin, margin))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void KeepShot(const QImage& image, const QString& name) {
    // PROBLAB_FRAME_SHOTS=DIR keeps the pictures measured, to be looked at.
    const QString dir = qEnvironmentVariable("PROBLAB_FRAME_SHOTS");
    if (!dir.isEmpty()) image.save(QDir(dir).filePath(name + ".png"));
}

}  // namespace

TEST(Contrast, RatiosOfKnownPairs) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},  // the lightest grey text on white
        {QColor(0x00, 0x00, 0xff), Qt::white, 8.59},
        {QColor(0xff, 0x00, 0x00), Qt::white, 4.00},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
}

TEST(Contrast, ReadableReachesTheBoundOnAnyGroundAndKeepsAColourThatDoes) {
    for (int grey = 0; grey <= 255; grey += 15)
        for (const QColor wanted :
             {QColor(0xb0, 0x00, 0x20), QColor(0x50, 0x50, 0x50), QColor(0x80, 0x80, 0xff)})
            for (double bound : {kLineContrast, kTextContrast}) {
                const QColor ground(grey, grey, grey);
                const QColor got = Readable(wanted, ground, bound);
                EXPECT_GE(ContrastRatio(got, ground), bound)
                    << wanted.name().toStdString() << " on " << ground.name().toStdString();
                if (ContrastRatio(wanted, ground) >= bound) {
                    EXPECT_EQ(got, wanted.toRgb());
                }
            }
    // Darker on light, lighter on dark: the red stays a red.
    const QColor onDark = Readable(QColor(0xb0, 0x00, 0x20), QColor(0x2d, 0x2d, 0x2d), 4.5);
    EXPECT_GT(onDark.red(), onDark.green());
    EXPECT_GT(onDark.lightness(), QColor(0xb0, 0x00, 0x20).lightness());
}

// A frame between a fill and a ground: 3:1 against both where any shade of
// it reaches that, its own colour where it does already.
TEST(Contrast, AFrameStandsOutFromBothItsFillAndItsGround) {
    const struct {
        QColor wanted, inside, outside;
    } cases[] = {
        {QColor(0xab, 0xab, 0xab), Qt::white, QColor(0xef, 0xef, 0xef)},                 // light
        {QColor(0x20, 0x20, 0x20), QColor(0x1e, 0x1e, 0x1e), QColor(0x2d, 0x2d, 0x2d)},  // dark
        {Qt::black, Qt::black, Qt::black},                 // high contrast
        {QColor(0x26, 0x70, 0x9e), Qt::black, Qt::black},  // the focus on black
        {QColor(0x80, 0x80, 0x80), Qt::white, Qt::black},  // a light field on black
        {QColor(0x30, 0x30, 0x30), QColor(0xf0, 0xf0, 0xf0), QColor(0x20, 0x20, 0x20)},
    };
    for (const auto& c : cases) {
        const QColor got = FrameColour(c.wanted, c.inside, c.outside);
        EXPECT_GE(ContrastRatio(got, c.inside), kLineContrast) << c.wanted.name().toStdString();
        EXPECT_GE(ContrastRatio(got, c.outside), kLineContrast) << c.wanted.name().toStdString();
    }
    // Already standing out: kept as it is.
    EXPECT_EQ(FrameColour(QColor(0x60, 0x60, 0x60), Qt::white, QColor(0xef, 0xef, 0xef)),
              QColor(0x60, 0x60, 0x60));
    // A hue kept: the focus stays blue, only lighter, on black.
    const QColor focus = FrameColour(QColor(0x26, 0x70, 0x9e), Qt::black, Qt::black);
    EXPECT_GT(focus.blue(), focus.red());
}

// Every colour the windows set themselves, on a light, a dark and a high
// contrast palette, read from the real controls after the palette changed.
TEST_F(Accessibility, EveryColourSetInTheCodeIsReadableOnEachPalette) {
    const QPalette original = QApplication::palette();
    ChooseVariant(1);
    TExprField* field = MainForm->CalcProbDialg1->Field1;
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {{"light", Light()}, {"dark", Dark()}, {"high contrast", HighContrast()}};
    for (const auto& p : palettes) {
        QApplication::setPalette(p.palette);
        QCoreApplication::processEvents();
        const QColor window = field->Edit()->parentWidget()->palette().color(QPalette::Window);
        ASSERT_EQ(window, p.palette.color(QPalette::Window)) << p.name;
        field->SetText("1/2+");
        ASSERT_TRUE(field->IsMarked());
        const QColor message = field->Message()->palette().color(QPalette::WindowText);
        EXPECT_GE(ContrastRatio(message, window), kTextContrast) << p.name;
        field->SetText("5/16");
        const QColor value = field->ValueLabel()->palette().color(QPalette::WindowText);
        EXPECT_GE(ContrastRatio(value, window), kTextContrast) << p.name;
        // The value is told apart from the answer: not the text colour itself.
        EXPECT_NE(value, p.palette.color(QPalette::WindowText)) << p.name;
        // The frame of a marked field, against the field and the window.
        const QRegularExpression border(QStringLiteral("border: 1px solid (#[0-9a-f]{6})"));
        const QRegularExpressionMatch m = border.match(field->Edit()->styleSheet());
        ASSERT_TRUE(m.hasMatch()) << field->Edit()->styleSheet().toStdString();
        const QColor frame(m.captured(1));
        EXPECT_GE(ContrastRatio(frame, p.palette.color(QPalette::Base)), kLineContrast) << p.name;
        EXPECT_GE(ContrastRatio(frame, window), kLineContrast) << p.name;

        // The calculator's value and message in the field's colours.
        Form3->Edit1->setText("1/2");
        Form3->Button1Click();
        QPalette calc = Form3->Edit2->palette();
        EXPECT_EQ(calc.color(QPalette::Base), p.palette.color(QPalette::Base)) << p.name;
        EXPECT_GE(ContrastRatio(calc.color(QPalette::Text), calc.color(QPalette::Base)),
                  kTextContrast)
            << p.name;
        Form3->Edit1->setText("1/");
        Form3->Button1Click();
        calc = Form3->Edit2->palette();
        EXPECT_GE(ContrastRatio(calc.color(QPalette::Text), calc.color(QPalette::Base)),
                  kTextContrast)
            << p.name;
        EXPECT_NE(calc.color(QPalette::Text), p.palette.color(QPalette::Text)) << p.name;

        // The drawn icons' outlines in the palette's text colour.
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            DrawnIcon(ActionPicture::Choose).paint(&painter, picture.rect());
        }
        EXPECT_EQ(QColor(picture.pixel(5, 16)).rgb() & 0xffffff,
                  p.palette.color(QPalette::WindowText).rgb() & 0xffffff)
            << p.name;
    }
    QApplication::setPalette(original);
}

// The frames that show where a field, a check box and the focus are, as
// drawn on screen on each palette: 3:1 against the window around them and
// the fill inside, and the focus frame against the selection it is on.
TEST_F(Accessibility, FramesOfFieldsBoxesAndTheFocusStandOutOnEachPalette) {
    const QPalette original = QApplication::palette();
    ChooseVariant(1);
    Form3->show();
    constexpr int kMargin = 3;
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {{"light", Light()}, {"dark", Dark()}, {"high contrast", HighContrast()}};
    // The right and the top edge of a control at `box` (in the picture),
    // each from the ground outside to a pixel of the fill away from any text
    // (the caret and the hint stand at the left).
    const auto edges = [](const QImage& shot, const QRect& box, const std::string& what) {
        const int midRow = box.top() + box.height() / 2;
        const DrawnFrame right =
            FrameAcross(shot, QPoint(box.right() + 1, midRow), QPoint(box.right() - 3, midRow));
        const int column = box.right() - std::min(box.width() / 2, 6);
        const DrawnFrame top =
            FrameAcross(shot, QPoint(column, box.top() - 1), QPoint(column, box.top() + 3));
        EXPECT_GE(right.Least(), kLineContrast) << what << ", right: " << right.Said();
        EXPECT_GE(top.Least(), kLineContrast) << what << ", top: " << top.Said();
    };
    const auto field = [&](QLineEdit* edit, const char* palette, bool focused) {
        const std::string what = (edit->window()->objectName() + QChar(' ') + edit->objectName() +
                                  " on " + palette + (focused ? ", focused" : ""))
                                     .toStdString();
        if (focused) {
            Focus(edit);
        } else if (edit->hasFocus()) {
            edit->clearFocus();
        }
        const QImage shot = Shot(edit, kMargin);
        KeepShot(shot, QString::fromStdString(what));
        edges(shot, QRect(kMargin, kMargin, edit->width(), edit->height()), what);
    };
    const auto box = [&](QCheckBox* check, const char* palette, bool focused) {
        const std::string what = (check->window()->objectName() + QChar(' ') + check->objectName() +
                                  " on " + palette + (focused ? ", focused" : ""))
                                     .toStdString();
        check->setChecked(false);
        if (focused) {
            // Reached by Tab: the style draws a box's focus only then.
            Focus(check);
            QTest::keyClick(check, Qt::Key_Backtab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(check->hasFocus());
            ASSERT_TRUE(check->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        } else if (check->hasFocus()) {
            check->clearFocus();
        }
        QStyleOptionButton option;
        option.initFrom(check);
        const QRect indicator =
            check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        const QImage shot = Shot(check, kMargin);
        KeepShot(shot, QString::fromStdString(what));
        edges(shot, indicator.translated(kMargin, kMargin), what);
    };

    for (const auto& p : palettes) {
        QApplication::setPalette(p.palette);
        QCoreApplication::processEvents();
        for (bool focused : {false, true}) {
            field(MainForm->CalcProbDialg1->Field1->Edit(), p.name, focused);
            Form3->Edit1->clear();
            field(Form3->Edit1, p.name, focused);
            Form3->Edit2->clear();
            field(Form3->Edit2, p.name, focused);
        }
    }
    for (int s = 0; s < 6; ++s) AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, 6);
    for (const auto& p : palettes) {
        QApplication::setPalette(p.palette);
        QCoreApplication::processEvents();
        for (bool focused : {false, true}) {
            field(MainForm->IndependenceDialog1->Edits[0], p.name, focused);
            box(MainForm->IndependenceDialog1->CheckBoxes[0], p.name, focused);
        }
        // The progress tree's focus frame, on the selected line.
        TProgressTree* tree = MainForm->ProgressView;
        QTreeWidgetItem* node = tree->SelectStageNode(6);
        ASSERT_NE(node, nullptr);
        tree->setCurrentItem(node);
        Focus(tree);
        tree->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QRect row = tree->visualItemRect(node);
        const QImage shot =
            tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        KeepShot(shot, QStringLiteral("tree on ") + p.name);
        // Down the line at its end, where no text is: the frame is the pixel
        // that stands out most from the selection around it, on the top edge
        // and on the bottom edge.
        const int column = std::min(row.right(), shot.width() - 1) - 4;
        // The selection as drawn (the style shades it a little).
        const QColor selection = shot.pixelColor(column, row.center().y());
        ASSERT_LT(ContrastRatio(selection, p.palette.color(QPalette::Highlight)), 1.05) << p.name;
        for (const int edge : {row.top(), row.bottom()}) {
            double best = 0;
            QColor frame;
            for (int y = std::max(0, edge - 2); y <= std::min(shot.height() - 1, edge + 2); ++y)
                if (row.contains(column, y) &&
                    ContrastRatio(shot.pixelColor(column, y), selection) > best)
                    best = ContrastRatio(shot.pixelColor(column, y), selection),
                    frame = shot.pixelColor(column, y);
            EXPECT_GE(best, kLineContrast) << p.name << ": " << frame.name().toStdString() << " on "
                                           << selection.name().toStdString();
        }
    }
    QApplication::setPalette(original);
}

TEST(Icons, TheThemeIconWhereTheThemeHasOneTheDrawnOneOtherwise) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("probe/16x16/actions"));
    {
        QFile index(root.filePath("probe/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=probe\nDirectories=16x16/actions\n\n"
            "[16x16/actions]\nSize=16\nType=Fixed\n");
        QImage png(16, 16, QImage::Format_ARGB32);
        png.fill(Qt::red);
        ASSERT_TRUE(png.save(root.filePath("probe/16x16/actions/go-next.png")));
    }
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setThemeName("probe");
    EXPECT_EQ(MakeIcon(ActionPicture::Next).name(), "go-next");
    EXPECT_EQ(MakeIcon(ActionPicture::Next).pixmap(16, 16).toImage().pixelColor(8, 8),
              QColor(Qt::red));
    // Not in the theme: drawn, never empty.
    const QIcon drawn = MakeIcon(ActionPicture::Previous);
    EXPECT_TRUE(drawn.name().isEmpty());
    EXPECT_FALSE(drawn.pixmap(16, 16).isNull());
    EXPECT_TRUE(MakeIcon(ActionPicture::Program).name().isEmpty());
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
}

TEST(Fonts, TextsGrowWithTheApplicationFont) {
    const QFont original = QApplication::font();
    const struct { double points; } cases[] = {{9}, {14}, {20}};
    for (const auto& c : cases) {
        QFont f = original;
        f.setPointSizeF(c.points);
        QApplication::setFont(f);
        // The common text of the drawing (a cell of 13) and the large title
        // keep their proportion to the application font.
        EXPECT_NEAR(SansFont(13).pointSizeF(), c.points * 11 / 12, 0.05) << c.points;
        EXPECT_NEAR(SansFont(29).pointSizeF() / SansFont(13).pointSizeF(), 25.0 / 11, 0.01);
        EXPECT_NEAR(MonoFont(-13).pointSizeF(), c.points * 13 / 12, 0.05) << c.points;
        EXPECT_EQ(SansFont(13).family(), f.family());
        EXPECT_TRUE(SansFont(13, true).bold());
    }
    QApplication::setFont(original);
}

// What is said as an entry joins the journal, for the entries beyond the
// verdicts (those are heard in the stages above).
TEST(Announcements, RunsAndMovesAreSaid) {
    TLabWork work;
    work.ChooseVariant(1, 7, TStudent());
    std::vector<TJournalEntry> heard;
    work.OnEntry = [&heard](const TJournalEntry& e) { heard.push_back(e); };
    const auto last = [&] { return EntryAnnouncement(work, heard.back()); };

    // A pair run that ran out: its last row's three frequencies.
    work.RecordRun(3, 'B', 'D', true, {{1, 10, 5, 3, 2}, {2, 200, 100, 40, 30}}, 2, false, 1, 2);
    EXPECT_EQ(last(), "Запуск завершён: 200 опытов, частоты: B — 0.5, D — 0.2, BD — 0.15");
    // A run of one event.
    work.RecordRun(1, 'C', 'C', false, {{1, 8, 2, 0, 0}}, 1, false, 1, 2);
    EXPECT_EQ(last(), "Запуск завершён: 8 опытов, частота события C равна 0.25");
    // Stopped by the student: only that it stopped, no frequency of a run
    // not done.
    work.RecordRun(1, 'C', 'C', false, {{1, 8, 2, 0, 0}}, 4, false, 1, 2);
    EXPECT_EQ(last(), "Запуск остановлен: готово строк 1 из 4");
    // Stopped because its stage was put away: nothing is said.
    work.RecordRun(1, 'C', 'C', false, {{1, 8, 2, 0, 0}}, 4, true, 1, 2);
    EXPECT_EQ(last(), "");
    // A move says the stage moved to.
    work.Move(1);
    EXPECT_EQ(last(), StageNodeText(1));
    // The end of the work is said, with where to hand it in.
    for (int s = 0; s < kStageCount; ++s) work.Stages[std::size_t(s)].Passed = true;
    work.Move(kWorkFinished);
    EXPECT_TRUE(last().startsWith("Работа выполнена")) << last().toStdString();
    EXPECT_TRUE(last().contains("Ctrl+Shift+S")) << last().toStdString();
}

// The end of a work is heard where the focus is, the summary's table lets
// Tab go on to "Сдать работу…" and Shift+Tab back, and nothing keeps Tab in.
TEST_F(Accessibility, TheEndIsSaidAndTabLeavesTheSummary) {
    ChooseVariant(1);
    while (MainForm->Work.Stage < kStageCount - 1) AdvanceStage();
    // Finished from the keyboard: the focus on the tool bar's Next.
    QWidget* next = MainForm->ToolBar1->widgetForAction(MainForm->NavigNext);
    Focus(next);
    AdvanceStage();
    ASSERT_EQ(MainForm->Work.Stage, kWorkFinished);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(Said(focused).contains("Работа выполнена")) << Said(focused).toStdString();

    QTableWidget* table = MainForm->SummaryTable;
    Focus(table);
    QTest::keyClick(table, Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, table);
    EXPECT_TRUE(MainForm->FinishSummary->isAncestorOf(after)) << after->objectName().toStdString();
    Focus(table);
    QTest::keyClick(table, Qt::Key_Backtab);
    EXPECT_NE(QApplication::focusWidget(), table);
    // "Сдать работу…" is a Tab stop from the table on.
    Focus(table);
    QStringList walk;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            walk << b->text();
    }
    EXPECT_TRUE(walk.contains("Сдать работу…")) << walk.join(" | ").toStdString();
}

// The cells of the outcomes say whether their outcome belongs to the event
// chosen, in words; a new event changes what they say.
TEST_F(Accessibility, EachOutcomeSaysWhetherItBelongsToTheEvent) {
    ChooseVariant(1);
    MainForm->CalcProbDialg1->ShowOutcomes('B');
    TOutcomesView* view = MainForm->CalcProbDialg1->OutcomesWindow();
    ASSERT_NE(view, nullptr);
    auto* grid = Find<QTableWidget>(view, "OutcomeGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->tabKeyNavigation());
    for (char event : {'B', 'D'}) {
        SCOPED_TRACE(event);
        Find<QComboBox>(view, "EventBox")->setCurrentIndex(event - 'A');
        int in = 0, out = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                QTableWidgetItem* item = grid->item(r, c);
                if (!item) continue;
                const QString said = item->data(Qt::AccessibleTextRole).toString();
                const bool marked = item->font().bold();
                EXPECT_TRUE(said.startsWith(item->text() + ": ")) << said.toStdString();
                EXPECT_TRUE(said.endsWith(marked ? QStringLiteral("входит в %1").arg(event)
                                                 : QStringLiteral("не входит в %1").arg(event)))
                    << said.toStdString();
                (marked ? in : out)++;
            }
        EXPECT_GT(in, 0);
        EXPECT_GT(out, 0);
    }
}

// A stage's choice changed with the arrows on the closed box is said; the
// box has a name of its own.
TEST_F(Accessibility, AComboBoxChangedFromTheKeyboardIsSaid) {
    ChooseVariant(1);
    AdvanceStage();
    for (int stage : {1, 3}) {
        SCOPED_TRACE(stage);
        while (MainForm->Work.Stage < stage) AdvanceStage();
        auto* box = Find<QComboBox>(MainForm->CurrentFrame, "ComboBox1");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->accessibleName().isEmpty());
        Focus(box);
        const int before = box->currentIndex();
        QTest::keyClick(box, before + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(box->currentIndex(), before);
        EXPECT_TRUE(Said(box).startsWith(box->currentText())) << Said(box).toStdString();
    }
}
