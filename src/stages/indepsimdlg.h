#pragma once

#include "stages/inclsimdlg.h"

// Stage "Свойство произведения частот": keeps the base behaviour for now and shows its name.
class TIndependenceSimDialog : public TInlcusionsSimDialog {
    Q_OBJECT
  public:
    explicit TIndependenceSimDialog(QWidget* parent = nullptr);
};
