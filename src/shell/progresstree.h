#pragma once
// The tree of the work's progress left of the stages: the four tasks, their
// two stages each, and under each stage the notes it made (verdicts, the
// student's mistakes), wrapped to the tree's width.

#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

class QTreeWidgetItem;

class TProgressTree : public QTreeWidget {
    Q_OBJECT
  public:
    explicit TProgressTree(QWidget* parent = nullptr);

    // Empties the tree and puts in the task and stage nodes of a new work.
    void BuildStageNodes();
    // The node of stage 0..7; null before a work is built.
    QTreeWidgetItem* NodeOfStage(int stage) const;
    // Opens and selects the node of `stage` and returns it; null (nothing
    // changed) when the tree holds no such node.
    QTreeWidgetItem* SelectStageNode(int stage);
    // A note under `node`, or, with no node (before a variant is chosen),
    // alone at the top. A long note is cut in view; the item keeps it whole.
    void AddNote(QTreeWidgetItem* node, const QString& text);
    // The lines right under the node of `stage`, in order, each note whole
    // where the tree cut it; empty when there is no such node.
    QStringList NotesOfStage(int stage) const;
    // How many times in a row the note of this row was made: a line made
    // again right after itself is one row that counts it.
    static int TimesMade(const QTreeWidgetItem* note);

  private:
    // Brings the newest note into view now and again once the tree has laid
    // out its rows.
    void ScrollToNewest(QTreeWidgetItem* item);
    // Moves the oldest notes of a node into a folded node of their own once
    // it holds too many: the lines in view stay few, so a new one costs the
    // same however long the work has gone on.
    void FoldOldNotes(QTreeWidgetItem* parent);

    QPersistentModelIndex newest_;
    bool scrollPending_ = false;
};
