#pragma once

#include <array>

#include "stagekit/relationstage.h"

class QLineEdit;
class TExprField;

// Stage "Отношение независимости событий": six rows "X не зависит от Y,
// P(XY)=" to tick where true, each with the probability of the intersection.
class TIndependenceDialog : public TRelationStage {
    Q_OBJECT
  public:
    explicit TIndependenceDialog(QWidget* parent = nullptr);

    // The ticks and the six values go to the record's rules together, which
    // judge the rows in order, the tick of a row before its value; nothing is
    // judged while any of the six fields holds a text it cannot read.
    bool CheckAnswer() override;

    QJsonObject SaveState() const override;
    bool RestoreState(const QJsonObject& state) override;

    std::array<TExprField*, 6> Fields{};
    std::array<QLineEdit*, 6> Edits{};

  protected:
    QString Caption(QChar x, QChar y) const override;
    void CaptionsShown() override;
    void ClearAnswers() override;
    void ShowJudged(bool passed, const TJournalEntry* check) override;
    QString ReportColumnTitle() const override;
    QString ReportCell(int k) const override;
};
