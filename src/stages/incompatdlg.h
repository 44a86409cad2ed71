#pragma once

#include "stagekit/relationstage.h"

// Stage "Отношение несовместности событий": six statements "X несовместно с Y"
// to tick where true, then the probabilities of two events and of their sum.
class TIncompatibleDialog : public TRelationStage {
    Q_OBJECT
  public:
    explicit TIncompatibleDialog(QWidget* parent = nullptr);

  protected:
    bool Relation(QChar x, QChar y) const override;
    std::string TruePairs() const override;
    QString Statement(QChar x, QChar y) const override;
    QString Reason(QChar x, QChar y) const override;
    // The two events and their sum, P(X) + P(Y) - P(XY).
    QString DialogRequest(QChar x, QChar y) const override;
};
