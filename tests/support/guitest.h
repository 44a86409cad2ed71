#pragma once

#include "model/experiment.h"
// Helpers for the tests that drive the real windows on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QTreeWidgetItem;
class QWidget;

// Messages that reached the exception box during the test (the box itself
// is replaced by a recorder for the whole test program).
std::vector<QString>& RecordedExceptions();

// Creates the program's windows as the program does and destroys them after
// the test. The generator is seeded after creation, so drawn tasks are known.
class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Answers the next modal dialog that opens: a repeating timer waits for it
// and calls `answer` with it once. When no dialog appears within `tries`
// ticks, the timer stops and the test that expected one fails on its own
// assertions; a dialog that `answer` leaves open is rejected, so nothing hangs.
void AnswerNextModal(std::function<void(QWidget* dialog)> answer, int tries = 200);

// Answers the question the main window asks before a work in progress is
// left (a new variant chosen, the program ended) with its agreeing button.
// Arm it just before the action that asks, inside a dialog's answer when the
// question follows that dialog.
// Answers armed with AnswerNextModal and neither used nor run out yet.
int PendingModalAnswers();

void AgreeToLeaveWork();

// Chooses variant `n` (1..18) through the selection dialog and its OK button;
// mid-work it agrees to leave the work in progress when asked.
void ChooseVariant(int n);
// The experiment of the main window's work, as the stages read it from the
// record; null before a variant is chosen.
const TExperiment* ShownExperiment();

// Leaves the current stage forward without answering it: a judging stage is
// marked passed first (as if answered right), an observation stage passes on
// its own, so the main window counts the tasks as it does for a student.
void AdvanceStage();

// Triggers Next / Prev on the main window.
void PressNext();
void PressPrev();

// The node of stage s (0..7) in the progress tree, and the notes under it.
QTreeWidgetItem* StageNode(int stage);
QStringList NotesOf(int stage);
// Every note, wherever it stands, in tree order.
QStringList AllNotes();

// What the stages show of their own, one line per field, read the same way
// before a session is saved and after it is restored: stage 0's question
// (Label1) and typed answer (Edit1), the captions and ticks of the six
// statements of each relation stage (CheckBox1..CheckBox6), and every cell of
// each observation stage's table (StringGrid1).
QStringList StageFields();

template <class T>
T* Find(QObject* root, const char* name) {
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no child named " << name;
    return w;
}

// Every text of `root` and the widgets under it that a user can see or hear
// (window titles, captions, labels, tooltips, accessible names, placeholder
// texts, items of lists, boxes and trees, actions) that holds a Cyrillic
// letter, each as "objectName: text". Under the English translation this is
// what is left untranslated.
QStringList TextsWithCyrillic(QWidget* root);
