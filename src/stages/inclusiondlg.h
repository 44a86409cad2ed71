#pragma once

#include "stagekit/relationstage.h"

// Stage "Отношение включения событий": six statements "X влечет Y" to tick
// where true, then the probabilities of the two events of one of them.
class TInclusionDialog : public TRelationStage {
    Q_OBJECT
  public:
    explicit TInclusionDialog(QWidget* parent = nullptr);

  protected:
    bool Relation(QChar x, QChar y) const override;
    std::string TruePairs() const override;
    QString Statement(QChar x, QChar y) const override;
    QString Reason(QChar x, QChar y) const override;
    bool AsksAgainAfterWrongValue() const override { return true; }
};
