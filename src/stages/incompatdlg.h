#pragma once

#include "stagekit/relationstage.h"

// Stage "Отношение несовместности событий": six statements "X несовместно с Y"
// to tick where true, then the probabilities of two events and of their sum.
class TIncompatibleDialog : public TRelationStage {
    Q_OBJECT
  public:
    explicit TIncompatibleDialog(QWidget* parent = nullptr);
};
