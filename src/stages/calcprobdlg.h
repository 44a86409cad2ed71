#pragma once

#include "shell/dlgframe.h"

// Stage "Вычисление вероятности события": keeps the base behaviour for now and shows its name.
class TCalcProbDialg : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TCalcProbDialg(QWidget* parent = nullptr);
};
