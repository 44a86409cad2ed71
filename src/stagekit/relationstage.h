#pragma once
// What the three relation stages (inclusion, incompatibility, independence)
// share: six statements about pairs of events, one box each to tick where the
// statement is true, the first wrong box named in the verdict, the question
// about probabilities that follows right ticks, and the renewal of the task
// after the third wrong answer with the right answer of the task left.

#include <QString>
#include <array>
#include <memory>
#include <string>

#include "stagekit/dlgframe.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class TInputDialog;

class TRelationStage : public TDialogFrame {
    Q_OBJECT
  public:
    // `request` is what the stage asks the student to tick; `ordered`: the
    // statements are about unordered pairs, written with X before Y.
    TRelationStage(const QString& request, bool ordered, QWidget* parent);
    ~TRelationStage() override;

    // Draws six statements (the true one at a random place) and clears the
    // ticks and whatever else was answered.
    void Setup() override;
    // The first box ticked wrongly is reported; right ticks lead to the
    // question about probabilities. What could not be read, or a question
    // cancelled, is not judged and costs no attempt.
    bool CheckAnswer() override;

    QJsonObject SaveState() const override;
    bool RestoreState(const QJsonObject& state) override;
    QString ReportHtml() const override;

    // The letters of statement k (0..5).
    QChar X(int k) const { return Statements[3 * k]; }
    QChar Y(int k) const { return Statements[3 * k + 1]; }
    // Whether statement k holds in the current experiment.
    bool Holds(int k) const;
    // The first box whose tick disagrees with its statement, or -1.
    int FirstWrongBox() const;
    // The line for box k ticked wrongly: a false statement ticked, or a true
    // one left unticked.
    QString TickVerdict(int k) const;

    QLabel* Label1;
    std::array<QCheckBox*, 6> CheckBoxes{};
    QPushButton* CheckButton;
    // Six entries "XY|", entry k on CheckBoxes[k].
    QString Statements;
    // The statement (0..5) the probability question of this task is about:
    // drawn once, at the first right ticks, and kept until the task changes,
    // so that cancelling the question cannot trade it for an easier one.
    int DialogStatement = -1;
    // The question of this task; it keeps what was typed in it.
    std::unique_ptr<TInputDialog> InputDialog;

  protected:
    // The relation and its texts.
    virtual bool Relation(QChar x, QChar y) const = 0;
    virtual std::string TruePairs() const = 0;
    // "X влечет Y": how a statement is named in verdicts and new tasks.
    virtual QString Statement(QChar x, QChar y) const = 0;
    // What the box shows; the statement itself unless the stage adds to it.
    virtual QString Caption(QChar x, QChar y) const { return Statement(x, y); }
    // Why a true statement holds, in one line.
    virtual QString Reason(QChar x, QChar y) const = 0;
    // The records the probability question asks about the statement: the
    // two events; the incompatibility stage adds their sum.
    virtual QString DialogRequest(QChar x, QChar y) const;
    // After a wrong value, the question comes back within the same check.
    virtual bool AsksAgainAfterWrongValue() const { return false; }
    // The part of the check after right ticks: the probability question.
    virtual bool CheckBeyondTicks();
    // Clears the ticks and the question of the task that ends.
    virtual void ClearAnswers();
    // A further column of the report's table (the independence stage's
    // typed probabilities); empty for none.
    virtual QString ReportColumnTitle() const { return {}; }
    virtual QString ReportCell(int) const { return {}; }

    void RenewTask() override;
    bool KeepsTaskWhenLeft() const override { return true; }
    // Sizes the boxes for the widest caption any pair gives and the frame
    // for its drawn size; called by each stage once its controls are in.
    void FinishLayout(int designWidth, int designHeight);

    // Box k stands at row 2k, column 0; the row under it holds a message of
    // whatever stands beside the box.
    QGridLayout* Rows;
    const bool Ordered;

  private:
    void ShowCaptions();
};
