#pragma once

#include <cstdint>

#include "stagekit/dlgframe.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TExprField;

// Stage "Вычисление вероятности события": names one of the six events and
// asks for its probability, typed as an expression or a fraction.
class TCalcProbDialg : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TCalcProbDialg(QWidget* parent = nullptr);

    // Shows the event of the record's task and clears the answer field.
    void ShowTask() override;
    // Hands the field to the record's rules once it was read whole; a text
    // it cannot read is not judged and costs no attempt.
    bool CheckAnswer() override;

    QJsonObject SaveState() const override;
    bool RestoreState(const QJsonObject& state) override;
    QString ReportHtml() const override;

    QLabel* Label1;
    TExprField* Field1;
    QLineEdit* Edit1;
    // Asks for the check, as Next and Enter in the field do.
    QPushButton* CheckButton;
    // Opens the outcomes of the experiment, the asked event marked.
    QPushButton* OutcomesButton;
    // The event asked for, 0..5 for A..F (0 before a task is posed).
    int EventIndex() const;

  protected:
    void ShowJudged(bool passed, const TJournalEntry* check) override;

  private:
    void ShowQuestion();
};
