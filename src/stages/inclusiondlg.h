#pragma once

#include "stagekit/relationstage.h"

// Stage "Отношение включения событий": six statements "X влечет Y" to tick
// where true, then the probabilities of the two events of one of them.
class TInclusionDialog : public TRelationStage {
    Q_OBJECT
  public:
    explicit TInclusionDialog(QWidget* parent = nullptr);
};
