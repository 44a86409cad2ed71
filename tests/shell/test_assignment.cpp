// A variant per student in the selection dialog, the seed of the session and
// the About box that shows it, and what identifies the program to the desktop.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "calculator/calcform.h"
#include "model/assign.h"
#include "model/experiment.h"
#include "model/random.h"
#include "shell/aboutdlg.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "shell/seed.h"
#include "stages/calcprobdlg.h"
#include "support/guitest.h"

namespace {

using Assignment = FormsTest;

// Variant and seed are worked out from the name together with the date, so the dialog and the
// direct AssignVariant call must be given this same day.
constexpr const char* kDate = "2025-09-01";

// Opens the selection dialog, types the name and presses OK; returns what the
// dialog showed before OK.
struct Seen {
    // The starting values are ones the checks reject: if the answer never runs, row -1 matches no
    // variant and an enabled list fails the test.
    int row = -1;
    bool listEnabled = true;
    QString assigned;
};

// The answer is registered before the action is triggered, and it fills `seen` by reference while
// the dialog is up. A failed ASSERT inside it leaves only the lambda, so the caller may get a
// partly filled result.
Seen ChooseAsStudent(const QString& name) {
    Seen seen;
    ProblemsDlg->AssignmentDate = QString::fromLatin1(kDate);
    // Mid-work the main window asks before the work is left: agree.
    const bool asks = MainForm->WorkInProgress();
    AnswerNextModal([&](QWidget* d) {
        auto* edit = d->findChild<QLineEdit*>("StudentEdit");
        ASSERT_NE(edit, nullptr);
        // Typed as a whole: the key helpers know only Latin keys.
        edit->setText(name);
        // Read after the name is set and before OK, so these are the dialog's reaction to the name
        // alone.
        seen.row = d->findChild<QListWidget*>("ListBox1")->currentRow();
        seen.listEnabled = d->findChild<QListWidget*>("ListBox1")->isEnabled();
        seen.assigned = d->findChild<QLabel*>("AssignedLabel")->text();
        // Arranged before the click, because the question comes up while OK is being handled.
        if (asks) AgreeToLeaveWork();
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
    return seen;
}

TEST_F(Assignment, AStudentsNameAssignsTheVariantAndTheSeed) {
    const char* const names[] = {"Иванов И. И., 101", "Петрова А. С., 101", "Smith J., 7"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const auto expected = AssignVariant(name, kDate);
        ASSERT_TRUE(expected);
        const Seen seen = ChooseAsStudent(QString::fromUtf8(name));
        EXPECT_EQ(seen.row, expected->Variant - 1);
        EXPECT_FALSE(seen.listEnabled);
        EXPECT_TRUE(seen.assigned.contains(QStringLiteral("вариант %1 ").arg(expected->Variant)))
            << seen.assigned.toStdString();
        EXPECT_TRUE(seen.assigned.contains(QString::fromLatin1(kDate)));
        EXPECT_EQ(ShownExperiment(), &BuiltinVariant(expected->Variant));
        EXPECT_EQ(SessionSeed(), expected->Seed);
        EXPECT_EQ(SessionStudent(), QString::fromUtf8(name));
        EXPECT_EQ(SessionDate(), kDate);
    }
}

TEST_F(Assignment, TheSameStudentGetsTheSameFirstTaskAgain) {
    const QString name = QStringLiteral("Кузнецова Е. В., 102");
    ChooseAsStudent(name);
    const QString first = MainForm->CalcProbDialg1->Label1->text();
    const std::uint32_t seed = SessionSeed();
    // Some other work in between moves the generator on.
    for (int i = 0; i < 50; ++i) NextRandom();
    MainForm->StartVariant(0);
    ChooseAsStudent(name);
    // An equal seed and an equal task text together show that the choice restarts the generator
    // from the seed instead of going on after the 50 draws.
    EXPECT_EQ(SessionSeed(), seed);
    EXPECT_EQ(MainForm->CalcProbDialg1->Label1->text(), first);
}

TEST_F(Assignment, WithoutANameTheChoiceIsFreeAndTheSeedStays) {
    ChooseAsStudent(QStringLiteral("Иванов И. И., 101"));
    const std::uint32_t assignedSeed = SessionSeed();
    int row = -1;
    AnswerNextModal([&](QWidget* d) {
        auto* edit = d->findChild<QLineEdit*>("StudentEdit");
        auto* list = d->findChild<QListWidget*>("ListBox1");
        edit->clear();
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(d->findChild<QLabel*>("AssignedLabel")->text(), QString());
        list->setCurrentRow(row = (list->currentRow() + 5) % 18);
        AgreeToLeaveWork();
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
    EXPECT_EQ(ShownExperiment(), &BuiltinVariant(row + 1));
    EXPECT_EQ(SessionStudent(), QString());
    EXPECT_EQ(SessionSeed(), assignedSeed);  // not drawn afresh by a free choice
    // Blanks alone are no name.
    AnswerNextModal([&](QWidget* d) {
        QTest::keyClicks(d->findChild<QLineEdit*>("StudentEdit"), "   ");
        EXPECT_TRUE(d->findChild<QListWidget*>("ListBox1")->isEnabled());
        d->findChild<QPushButton*>("CancelBtn")->click();
    });
    MainForm->WorkNew->trigger();
}

// The dialog says before a name is typed that it assigns the variant; a
// variant the student picked in the list stays when a name follows, until
// the student asks the name to assign it.
TEST_F(Assignment, ANameKeepsAVariantPickedByHandUnlessAsked) {
    const char* name = "Иванов И. И., 101";
    const auto assigned = AssignVariant(name, kDate);
    ASSERT_TRUE(assigned);
    const int picked = assigned->Variant % 18;  // another variant than the name's
    const std::uint32_t seedBefore = SessionSeed();
    ProblemsDlg->AssignmentDate = QString::fromLatin1(kDate);
    struct {
        bool saidBefore = false, keptAfterName = false, listFree = false;
        QString keptText;
        int rowAsked = -1;
        bool listLockedAsked = false;
    } seen;
    AnswerNextModal([&](QWidget* d) {
        auto* box = Find<QCheckBox>(d, "AssignByName");
        auto* list = Find<QListWidget>(d, "ListBox1");
        auto* edit = Find<QLineEdit>(d, "StudentEdit");
        // Said before it happens, on the dialog itself.
        seen.saidBefore = box->isVisible() && box->isChecked() && box->text().contains("вариант");
        list->setCurrentRow(picked);
        edit->setText(QString::fromUtf8(name));
        seen.keptAfterName = list->currentRow() == picked && !box->isChecked();
        seen.listFree = list->isEnabled();
        seen.keptText = Find<QLabel>(d, "AssignedLabel")->text();
        // Asked for: the name assigns, and the list follows it.
        box->click();
        seen.rowAsked = list->currentRow();
        seen.listLockedAsked = !list->isEnabled();
        // Unticked again, the list is the student's once more and OK takes its row.
        box->click();
        list->setCurrentRow(picked);
        Find<QPushButton>(d, "OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
    EXPECT_TRUE(seen.saidBefore);
    EXPECT_TRUE(seen.keptAfterName);
    EXPECT_TRUE(seen.listFree);
    EXPECT_EQ(seen.keptText,
              QStringLiteral("Вариант %1 выбран в списке; имя его не меняет").arg(picked + 1));
    EXPECT_EQ(seen.rowAsked, assigned->Variant - 1);
    EXPECT_TRUE(seen.listLockedAsked);
    // The student's pick, as a free choice: no assignment, no new seed.
    EXPECT_EQ(MainForm->Work.Variant, picked + 1);
    EXPECT_EQ(SessionStudent(), QString());
    EXPECT_EQ(SessionSeed(), seedBefore);

    // The next time the dialog opens, a name assigns again until a pick.
    const Seen next = ChooseAsStudent(QString::fromUtf8(name));
    EXPECT_EQ(next.row, assigned->Variant - 1);
    EXPECT_EQ(SessionStudent(), QString::fromUtf8(name));
}

// With a 20-point font the variant dialog grows with it: its rows stand one
// under the other, and every control is whole inside the dialog.
TEST_F(Assignment, TheVariantDialogGrowsWithALargeFont) {
    DestroyForms();
    const QFont original = QApplication::font();
    QFont big = original;
    big.setPointSizeF(20);
    QApplication::setFont(big);
    CreateForms();
    ProblemsDlg->show();
    QCoreApplication::processEvents();
    QListWidget* list = ProblemsDlg->ListBox1;
    for (int i = 0; i + 1 < list->count(); ++i) {
        const QRect a = list->visualItemRect(list->item(i));
        const QRect b = list->visualItemRect(list->item(i + 1));
        ASSERT_GE(a.height(), QFontMetrics(list->font()).height()) << i;
        EXPECT_FALSE(a.intersects(b)) << i;
    }
    for (QWidget* w :
         {static_cast<QWidget*>(ProblemsDlg->OKBtn), static_cast<QWidget*>(ProblemsDlg->CancelBtn),
          static_cast<QWidget*>(ProblemsDlg->StudentEdit),
          static_cast<QWidget*>(ProblemsDlg->CodeEdit),
          static_cast<QWidget*>(ProblemsDlg->AssignByName)}) {
        const QRect r(w->mapTo(ProblemsDlg, QPoint(0, 0)), w->size());
        EXPECT_TRUE(ProblemsDlg->rect().contains(r)) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
    }
    ProblemsDlg->hide();
    DestroyForms();
    QApplication::setFont(original);
    CreateForms();
}

TEST_F(Assignment, TheAboutBoxShowsVersionSeedStudentAndLicence) {
    SetSessionSeed(305419896);
    SetSessionStudent(QString(), QString());
    QString version, seed, licence, title;
    AnswerNextModal([&](QWidget* d) {
        title = d->windowTitle();
        version = d->findChild<QLabel*>("VersionLabel")->text();
        seed = d->findChild<QLabel*>("SeedLabel")->text();
        licence = d->findChild<QLabel*>("LicenceLabel")->text();
        d->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Close)->click();
    });
    Find<QAction>(MainForm, "HelpAbout")->trigger();
    EXPECT_EQ(title, "О программе");
    EXPECT_EQ(version, "Версия " + ProgramVersion());
    EXPECT_TRUE(
        QRegularExpression("^[0-9]+\\.[0-9]+\\.[0-9]+$").match(ProgramVersion()).hasMatch());
    EXPECT_EQ(seed, "Начальное значение генератора: 305419896");
    EXPECT_TRUE(licence.contains("GNU GPL") && licence.contains("версии 3"))
        << licence.toStdString();

    SetSessionSeed(7);
    SetSessionStudent(QStringLiteral("Иванов И. И., 101"), QStringLiteral("2025-09-01"));
    TAboutDlg box(MainForm);
    // The program's icon beside the title, drawn for the size shown, and no
    // web address anywhere in the box.
    ASSERT_NE(box.IconLabel, nullptr);
    const QPixmap icon = box.IconLabel->pixmap();
    ASSERT_FALSE(icon.isNull());
    EXPECT_GE(icon.deviceIndependentSize().height(), box.TitleLabel->fontMetrics().height());
    for (QLabel* l : box.findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains("://"));
    EXPECT_EQ(box.SeedLabel->text(),
              "Начальное значение генератора: 7\n"
              "Вариант назначен по имени «Иванов И. И., 101» на 2025-09-01");
    SetSessionStudent(QString(), QString());
}

TEST_F(Assignment, EveryWindowHasTheProgramIconAndTheDesktopEntryIsNamed) {
    SetProgramIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.problab.ProbLab");
    EXPECT_EQ(QCoreApplication::applicationName(), "problab");
    EXPECT_EQ(QCoreApplication::applicationVersion(), ProgramVersion());
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(MainForm), static_cast<QWidget*>(ProblemsDlg),
                       static_cast<QWidget*>(Form3)}) {
        EXPECT_FALSE(w->windowIcon().isNull()) << w->objectName().toStdString();
        // An icon can be non-null and still yield no picture, so one is drawn at a real size too.
        EXPECT_FALSE(w->windowIcon().pixmap(32, 32).isNull()) << w->objectName().toStdString();
    }
    TAboutDlg box(MainForm);
    EXPECT_FALSE(box.windowIcon().isNull());
}

}  // namespace
