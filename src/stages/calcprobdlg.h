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

    // Draws the event and clears the answer field.
    void Setup() override;
    // Judges the field once it was read whole; a text it cannot read is
    // not judged and costs no attempt.
    bool CheckAnswer() override;

    QJsonObject SaveState() const override;
    bool RestoreState(const QJsonObject& state) override;
    QString ReportHtml() const override;

    QLabel* Label1;
    TExprField* Field1;
    QLineEdit* Edit1;
    // Asks for the check, as Next and Enter in the field do.
    QPushButton* CheckButton;
    // The event asked for is 'A' + EventIndex.
    std::int8_t EventIndex = 0;

  protected:
    void RenewTask() override;
    bool KeepsTaskWhenLeft() const override { return true; }

  private:
    void ShowQuestion();
};
