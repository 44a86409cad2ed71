#pragma once

#include "shell/dlgframe.h"

// Stage "Зависимость частоты от числа опытов": keeps the base behaviour for now and shows its name.
class TGraphFreqDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TGraphFreqDialog(QWidget* parent = nullptr);
};
