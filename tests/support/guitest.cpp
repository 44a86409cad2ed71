#include "support/guitest.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "model/random.h"
#include "platform/application.h"
#include "shell/dlgframe.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"

std::vector<QString>& RecordedExceptions() {
    static std::vector<QString> messages;
    return messages;
}

void FormsTest::SetUp() {
    RecordedExceptions().clear();
    CreateForms();
    SeedRandom(1);
}

void FormsTest::TearDown() {
    DestroyForms();
}

void AnswerNextModal(std::function<void(QWidget*)> answer, int tries) {
    auto* timer = new QTimer;
    auto left = std::make_shared<int>(tries);
    QObject::connect(timer, &QTimer::timeout, [timer, left, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog just closed may still be listed as modal until its hiding
        // has been processed: it is not the one awaited.
        if (modal && !modal->isVisible()) modal = nullptr;
        if (modal) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
            // Whatever the answer left open would block the test for ever.
            if (QApplication::activeModalWidget() == modal)
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            return;
        }
        if (--*left <= 0) {
            timer->stop();
            timer->deleteLater();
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
        if (asks) AgreeToLeaveWork();
        dialog->findChild<QPushButton*>("OKBtn")->click();
    });
    MainForm->WorkNew->trigger();
}

void AdvanceStage() {
    if (MainForm->StageIndex < 8 && MainForm->StageIndex % 2 == 0)
        MainForm->CurrentFrame->Passed = true;
    PressNext();
}

void PressNext() {
    MainForm->NavigNext->trigger();
}
void PressPrev() {
    MainForm->NavigPrev->trigger();
}

QTreeWidgetItem* StageNode(int stage) {
    QTreeWidgetItem* task = MainForm->ProgressView->topLevelItem(stage / 2);
    return task ? task->child(stage % 2) : nullptr;
}

QStringList NotesOf(int stage) {
    QStringList notes;
    if (QTreeWidgetItem* node = StageNode(stage))
        for (int i = 0; i < node->childCount(); ++i)
            notes << node->child(i)->data(0, Qt::UserRole).toString();
    return notes;
}

QStringList AllNotes() {
    QStringList notes;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        const QVariant note = item->data(0, Qt::UserRole);
        if (note.isValid()) notes << note.toString();
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    QTreeWidget* tree = MainForm->ProgressView;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
    return notes;
}
