#pragma once

#include "stages/inclsimdlg.h"

// Stage "Свойство сложения частот": keeps the base behaviour for now and shows its name.
class TIncompatSimDialog : public TInlcusionsSimDialog {
    Q_OBJECT
  public:
    explicit TIncompatSimDialog(QWidget* parent = nullptr);
};
