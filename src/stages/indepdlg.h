#pragma once

#include "shell/dlgframe.h"

// Stage "Отношение независимости событий": keeps the base behaviour for now and shows its name.
class TIndependenceDialog : public TDialogFrame {
    Q_OBJECT
  public:
    explicit TIndependenceDialog(QWidget* parent = nullptr);
};
