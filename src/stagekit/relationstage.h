#pragma once
// What the three relation stages (inclusion, incompatibility, independence)
// share: six statements about pairs of events of the record's task, one box
// each to tick where the statement is true, and the question about
// probabilities that follows right ticks. The verdicts and the renewal of the
// task are the record's.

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
    // `request` is what the stage asks the student to tick.
    TRelationStage(StageKind kind, const QString& request, QWidget* parent);
    ~TRelationStage() override;

    // Shows the six statements of the record's task and clears the ticks
    // and whatever else was answered.
    void ShowTask() override;
    // Hands the ticks to the record's rules: the first box ticked wrongly is
    // the verdict; right ticks lead to the question about probabilities.
    // What could not be read, or a question cancelled, is not judged and
    // costs no attempt.
    bool CheckAnswer() override;

    QJsonObject SaveState() const override;
    bool RestoreState(const QJsonObject& state) override;
    QString ReportHtml() const override;

    // The statements of the task posed, six records "XY|".
    QString Statements() const;
    // The letters of statement k (0..5).
    QChar X(int k) const;
    QChar Y(int k) const;
    // Whether statement k holds in the experiment of the work.
    bool Holds(int k) const;
    // The first box whose tick disagrees with its statement, or -1.
    int FirstWrongBox() const;
    // The ticks as the record takes them, '0' or '1' box by box.
    std::string Ticks() const;

    QLabel* Label1;
    std::array<QCheckBox*, 6> CheckBoxes{};
    QPushButton* CheckButton;
    // Opens the outcomes of the experiment.
    QPushButton* OutcomesButton;
    // The question of this task; it keeps what was typed in it.
    std::unique_ptr<TInputDialog> InputDialog;

  protected:
    // "X влечет Y": how a statement is named in verdicts and new tasks.
    QString Statement(QChar x, QChar y) const;
    // What the box shows; the statement itself unless the stage adds to it.
    virtual QString Caption(QChar x, QChar y) const { return Statement(x, y); }
    // The statements of a task are on the boxes (names of what stands
    // beside them may follow them).
    virtual void CaptionsShown() {}
    // The part of the check after right ticks: the probability question.
    virtual bool CheckBeyondTicks();
    // Clears the ticks and the question of the task that ends.
    virtual void ClearAnswers();
    // The ticks and the question's answers that passed the stage, not to be
    // changed; the independence stage adds its fields.
    void ShowJudged(bool passed, const TJournalEntry* check) override;
    // A further column of the report's table (the independence stage's
    // typed probabilities); empty for none.
    virtual QString ReportColumnTitle() const { return {}; }
    virtual QString ReportCell(int) const { return {}; }

    // Sizes the boxes for the widest caption any pair gives and the frame
    // for its drawn size; called by each stage once its controls are in.
    void FinishLayout(int designWidth, int designHeight);

    // Box k stands at row 2k, column 0; the row under it holds a message of
    // whatever stands beside the box.
    QGridLayout* Rows;

  private:
    void ShowCaptions();
    // The question's rows for statement k, as the dialog reads them.
    QString DialogRequest(int k) const;
};
