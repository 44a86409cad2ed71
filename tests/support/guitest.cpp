/*
 * Drives the main window from tests and reads back what it shows. The fixture creates fresh forms
 * for each test, the helpers press the window's own actions, and the readers turn its trees, grids
 * and labels into plain string lists to compare. Modal dialogs are answered from a timer that has
 * to be armed before the action that opens them. Nearly all of it works through the global
 * MainForm, so it needs the forms to exist.
 */
#include "support/guitest.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>

#include "model/random.h"
#include "platform/application.h"
#include "platform/stringgrid.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "shell/progresstree.h"
#include "shell/windowplace.h"
#include "stagekit/dlgframe.h"

// The list is built on first use and handed out by reference, so whoever records a message and the
// test that reads it share one list.
std::vector<QString>& RecordedExceptions() {
    static std::vector<QString> messages;
    return messages;
}

void FormsTest::SetUp() {
    RecordedExceptions().clear();
    // Every test opens the windows as on a first run.
    UseProgramSettings();
    QSettings().clear();
    CreateForms();
    // Seeded after the forms are made, so a test's random sequence starts at the same point
    // whatever their creation may have drawn.
    SeedRandom(1);
}

void FormsTest::TearDown() {
    DestroyForms();
}

namespace {

// Timers still waiting for a dialog: raised when one is armed, lowered once when it answers or
// gives up. Zero therefore does not prove that a dialog was answered.
int pendingAnswers = 0;

}  // namespace

int PendingModalAnswers() {
    return pendingAnswers;
}

// Returns at once; the timer fires inside the dialog's own event loop, while the call that opened
// it is still blocked. It looks every 5 ms, so 200 tries last about a second.
void AnswerNextModal(std::function<void(QWidget*)> answer, int tries) {
    auto* timer = new QTimer;
    // The lambda's copies are const, so the countdown lives behind a pointer it can change
    // through.
    auto left = std::make_shared<int>(tries);
    ++pendingAnswers;
    QObject::connect(timer, &QTimer::timeout, [timer, left, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog just closed may still be listed as modal until its hiding
        // has been processed: it is not the one awaited.
        if (modal && !modal->isVisible()) modal = nullptr;
        if (modal) {
            // Stopped before answering: the answer may run an event loop of its own, where this
            // timer would fire again. deleteLater() is needed because the running lambda belongs
            // to the timer's connection.
            timer->stop();
            timer->deleteLater();
            --pendingAnswers;
            answer(modal);
            // Whatever the answer left open would block the test for ever.
            if (QApplication::activeModalWidget() == modal)
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            return;
        }
        // Counted after the look, so even tries = 0 looks once; with 3, the third empty look ends
        // the wait.
        if (--*left <= 0) {
            timer->stop();
            timer->deleteLater();
            --pendingAnswers;
        }
    });
    timer->start(5);
}

void AgreeToLeaveWork() {
    AnswerNextModal([](QWidget* box) {
        auto* yes = box->findChild<QPushButton*>("ConfirmYes");
        ASSERT_NE(yes, nullptr) << "no question before the work is left";
        yes->click();
    });
}

void ChooseVariant(int n) {
    // Mid-work the main window asks before the work is left: agree.
    const bool asks = MainForm->WorkInProgress();
    AnswerNextModal([n, asks](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>("ListBox1");
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(n - 1);
        // Armed only now: a second timer waiting from the start would take the variant list itself
        // for the question.
        if (asks) AgreeToLeaveWork();
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
}

void AdvanceStage() {
    // Marks a judged stage as passed directly, with no answer entered or checked.
    if (Judges(MainForm->Work.Stage)) MainForm->CurrentFrame->Record().Passed = true;
    PressNext();
}

void PressNext() {
    MainForm->NavigNext->trigger();
}
void PressPrev() {
    MainForm->NavigPrev->trigger();
}

// Two stages to a task: stage 5 is child 1 of top-level item 2. Null when the tree has no such
// item.
QTreeWidgetItem* StageNode(int stage) {
    QTreeWidgetItem* task = MainForm->ProgressView->topLevelItem(stage / 2);
    return task ? task->child(stage % 2) : nullptr;
}

// Gives a note made n times as n equal entries, folded ones ahead of their parent's own; a missing
// stage gives an empty list.
QStringList NotesOf(int stage) {
    QStringList notes;
    if (QTreeWidgetItem* node = StageNode(stage))
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem* child = node->child(i);
            // A long list keeps its oldest notes folded in a node of their own.
            for (int j = 0; j < child->childCount(); ++j)
                for (int n = TProgressTree::TimesMade(child->child(j)); n > 0; --n)
                    notes << child->child(j)->data(0, Qt::UserRole).toString();
            const QVariant note = child->data(0, Qt::UserRole);
            if (note.isValid())
                for (int n = TProgressTree::TimesMade(child); n > 0; --n) notes << note.toString();
        }
    return notes;
}

QStringList AllNotes() {
    QStringList notes;
    // A std::function, since the lambda has to call itself by name.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        const QVariant note = item->data(0, Qt::UserRole);
        if (note.isValid())
            for (int n = TProgressTree::TimesMade(item); n > 0; --n) notes << note.toString();
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    QTreeWidget* tree = MainForm->ProgressView;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
    return notes;
}

QStringList TextsWithCyrillic(QWidget* root) {
    QStringList found;
    // Reports a text once, as "objectName: text", at its first Cyrillic letter.
    const auto check = [&found](const QObject* o, const QString& text) {
        for (QChar c : text)
            if (c.script() == QChar::Script_Cyrillic) {
                found << o->objectName() + QStringLiteral(": ") + text;
                return;
            }
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren() leaves out the root itself.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w->isWindow()) check(w, w->windowTitle());
        check(w, w->toolTip());
        check(w, w->accessibleName());
        if (auto* l = qobject_cast<QLabel*>(w)) check(w, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(w, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) check(w, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) check(w, e->placeholderText());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) check(w, c->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i) check(w, list->item(i)->text());
        if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
                check(w, item->text(0));
                for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
            };
            for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
        }
        for (QAction* a : w->actions()) {
            check(a, a->text());
            // An action with no tooltip of its own returns its text here, so one Cyrillic text may
            // be listed twice.
            check(a, a->toolTip());
        }
    }
    return found;
}

// A snapshot of the fields as text: question 0, the check boxes of stages 2, 4 and 6, then the
// grids of the odd stages. A ticked box ends in [x].
QStringList StageFields() {
    QStringList fields;
    TDialogFrame* question = MainForm->Frames[0];
    fields << "Label1: " + Find<QLabel>(question, "Label1")->text()
           << "Edit1: " + Find<QLineEdit>(question, "Edit1")->text();
    for (int s = 2; s < 8; s += 2)
        for (int i = 1; i <= 6; ++i) {
            const QByteArray name = QByteArray("CheckBox") + QByteArray::number(i);
            const QCheckBox* box = Find<QCheckBox>(MainForm->Frames[s], name.constData());
            if (!box) continue;
            // The name, text and mark go in through one arg() call, so a "%3" inside a box's text
            // is not taken for a placeholder.
            fields << QStringLiteral("%1 %2: %3 [%4]")
                          .arg(s)
                          .arg(QLatin1String(name), box->text(), box->isChecked() ? "x" : " ");
        }
    for (int s = 1; s < 8; s += 2) {
        const TStringGrid* grid = Find<TStringGrid>(MainForm->Frames[s], "StringGrid1");
        if (!grid) continue;
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->ColCount(); ++c) row << grid->Cells(c, r);
            fields << QStringLiteral("%1 row %2: %3").arg(s).arg(r).arg(row.join(" | "));
        }
    }
    return fields;
}

// Null until the form exists and a variant is chosen; the form is tested first because the second
// test reads through it.
const TExperiment* ShownExperiment() {
    return MainForm && MainForm->Work.Chosen() ? &MainForm->Work.Experiment() : nullptr;
}
